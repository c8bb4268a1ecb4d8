// Der Laufzeitleser unter Last, jeweils neben demselben Ergebnis in Code. Bau: eine Ansicht aus 1000
// Elementen (250 Zeilen aus Stapel, Textblock, Textfeld und Kontrollkästchen) mit 500 Bindungen an
// ein Datenobjekt, dessen Texte Wörter der GPL 3 aus Debians base-files sind (Ziel: unter 20 ms),
// daneben derselbe Baum mit Neu und SetValue. Aktualisieren: 10000 Textblöcke an 10000 Schlüsseln,
// ein Ersetzen des ganzen Inhalts der Wurzel, das jede Bindung erreicht (Ziel: unter 10 ms), daneben
// die 10000 SetText selbst.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/Gpl3Woerter.h"
#include "studio/app/JsonBruecke.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/layout/StackPanel.h"
#include "ui/markup/VxamlLaufzeitLeser.h"

namespace velmor::ui {
namespace {

// Times the runtime markup reader against hand-written code that produces the same controls and
// texts. One pair builds a form from generated markup and row data, the other pushes new texts
// into a long list of text blocks, once by replacing the bound data and once by setting each text.
// Words come from a list that wraps around by index, so both sides of a pair can name the same
// word by the same number. The offsets added to that number must therefore stay equal on both
// sides.
const std::string& Wort(std::size_t i) {
  const auto& w = bench::Gpl3Woerter();
  return w[i % w.size()];
}

// Row i lies under the key "z" + i, which the binding paths of the form spell out, as in z3.titel.
// The flag is true for even rows, so z3.an is false.
VxamlObjektRef Zeilendaten(std::size_t zeilen) {
  auto daten = VxamlObjekt::Neu();
  for (std::size_t i = 0; i < zeilen; ++i) {
    auto zeile = VxamlObjekt::Neu();
    zeile->Setze("titel", Wort(i));
    zeile->Setze("an", i % 2 == 0);
    daten->Setze("z" + std::to_string(i), zeile);
  }
  return daten;
}

std::string Attribut(const std::string& text) {
  std::string aus;
  // Each source character is looked at once, so the ampersand of an inserted entity is not escaped
  // again: a<b becomes a&lt;b.
  for (char c : text) {
    if (c == '<')
      aus += "&lt;";
    else if (c == '&')
      aus += "&amp;";
    else if (c == '"')
      aus += "&quot;";
    else
      aus += c;
  }
  return aus.starts_with("{") ? "{}" + aus : aus;  // wörtlich, keine Bindung
}

// 250 Zeilen zu je vier Elementen: 1000 Elemente, je zwei Bindungen.
std::string Formular(std::size_t zeilen) {
  std::string m = "<StackPanel>";
  for (std::size_t i = 0; i < zeilen; ++i) {
    const std::string z = "z" + std::to_string(i);
    m += "<StackPanel Orientation=\"Horizontal\"><TextBlock Text=\"{Binding " + z + ".titel}\"/>";
    // The text field carries a literal word instead of a binding, which leaves two bindings per
    // row. The shift by 7 recurs in the code-built version.
    m += "<TextBox Width=\"120\" Text=\"" + Attribut(Wort(i + 7)) + "\"/><CheckBox IsChecked=\"{Binding " +
         z + ".an}\"/></StackPanel>";
  }
  return m + "</StackPanel>";
}

void Vorbereiten() {
  // The comma expression makes the registration run on the first call only; later calls find the
  // static already initialised.
  static const bool einmal = (Textanzeige::TrageEin(), true);
  (void)einmal;
}

void BM_BauAusMarkup(benchmark::State& state) {
  Vorbereiten();
  const std::string markup = Formular(250);
  const auto daten = Zeilendaten(250);
  for (auto _ : state) {
    auto e = VxamlLaufzeitLeser::Lies(markup, daten, {});
    if (!e->Meldungen().empty() || !e->Wurzel()) {
      // An empty message list with no root also counts as failure and gets its own text. The break
      // leaves the loop after the error is reported.
      state.SkipWithError(e->Meldungen().empty() ? "Das Formular baut nicht."
                                                 : e->Meldungen()[0].Text.c_str());
      break;
    }
    benchmark::DoNotOptimize(e);
  }
}
BENCHMARK(BM_BauAusMarkup)->Unit(benchmark::kMillisecond);

void BM_BauInCode(benchmark::State& state) {
  Vorbereiten();
  const auto daten = Zeilendaten(250);
  for (auto _ : state) {
    auto wurzel = Neu<StackPanel>();
    for (std::size_t i = 0; i < 250; ++i) {
      // The double dereference below relies on the data holding an object under each of these 250
      // keys, as Zeilendaten fills them.
      const auto* zeile = VxamlDatenGrenzen::AlsObjekt((*daten)["z" + std::to_string(i)]);
      auto reihe = Neu<StackPanel>();
      reihe->SetOrientation(Orientation::Horizontal);
      auto t = Neu<TextBlock>();
      // any_cast needs the exact stored type, a std::string here and a bool for the flag; another
      // type in the row data would throw.
      t->SetText(std::any_cast<std::string>((**zeile)["titel"]));
      auto f = Neu<TextBox>();
      f->SetWidth(120);
      f->SetText(Wort(i + 7));
      auto c = Neu<CheckBox>();
      c->SetIsChecked(std::any_cast<bool>((**zeile)["an"]));
      reihe->Children().Add(t);
      reihe->Children().Add(f);
      reihe->Children().Add(c);
      wurzel->Children().Add(reihe);
    }
    benchmark::DoNotOptimize(wurzel);
  }
}
BENCHMARK(BM_BauInCode)->Unit(benchmark::kMillisecond);

constexpr std::size_t kWerte = 10000;

void BM_WurzelErsetzen(benchmark::State& state) {
  Vorbereiten();
  auto daten = VxamlObjekt::Neu();
  std::string m = "<StackPanel>";
  for (std::size_t i = 0; i < kWerte; ++i) {
    daten->Setze("k" + std::to_string(i), Wort(i));
    m += "<TextBlock Text=\"{Binding k" + std::to_string(i) + "}\"/>";
  }
  m += "</StackPanel>";
  auto e = VxamlLaufzeitLeser::Lies(m, daten, {});
  // Both replacements are built before timing and shift the words by one and by two, so successive
  // rounds hand each key the word of a neighbouring index.
  std::vector<VxamlObjektRef> neue(2);
  for (std::size_t n = 0; n < 2; ++n) {
    neue[n] = VxamlObjekt::Neu();
    for (std::size_t i = 0; i < kWerte; ++i)
      neue[n]->Setze("k" + std::to_string(i), Wort(i + n + 1));
  }
  std::size_t runde = 0;
  for (auto _ : state) {
    studio::app::JsonBruecke::Setze(daten, "", neue[runde++ % 2]);
  }
  auto wurzel = std::dynamic_pointer_cast<StackPanel>(e->Wurzel());
  // The last round used index (runde - 1) % 2, whose first word is that index plus 1: after 3
  // rounds index 0 and Wort(1). Checking runde > 0 first keeps the unsigned subtraction from
  // wrapping when no round ran. The first block stands in for all of them.
  if (runde > 0 &&
      std::dynamic_pointer_cast<TextBlock>(wurzel->Children()[0])->Text() != Wort((runde - 1) % 2 + 1))
    state.SkipWithError("Die Bindungen folgen nicht.");
}
BENCHMARK(BM_WurzelErsetzen)->Unit(benchmark::kMillisecond);

void BM_TexteSetzen(benchmark::State& state) {
  Vorbereiten();
  auto wurzel = Neu<StackPanel>();
  // Keeping the handles here lets the timed loop reach the blocks without going through the
  // panel's children.
  std::vector<Ref<TextBlock>> bloecke;
  for (std::size_t i = 0; i < kWerte; ++i) {
    bloecke.push_back(Neu<TextBlock>());
    wurzel->Children().Add(bloecke.back());
  }
  std::size_t runde = 0;
  for (auto _ : state) {
    ++runde;
    for (std::size_t i = 0; i < kWerte; ++i)
      bloecke[i]->SetText(Wort(i + runde % 2 + 1));
  }
}
BENCHMARK(BM_TexteSetzen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor::ui
