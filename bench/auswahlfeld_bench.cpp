// Das Auswahlfeld über 100 000 echten Wörtern (die deutsche Wortliste aus wngerman): ein erster
// Buchstabe im schreibgeschützten Feld, ein getippter Text, der erst das letzte Element trifft, und
// eine Einfügung vor der Auswahl. Daneben die blosse Schleife mit demselben Vergleich über dieselben
// Texte. Ziel: jedes in einem Bild von 60 Hz; die Einfügung fragt kein anderes Element nach seinem
// Text (Zähler „Texte“).

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "base/Unicode.h"
#include "base/Utf.h"
#include "ui/controls/basic/DomainUpDown.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/Zeichenkette.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {
namespace {

constexpr std::size_t kWoerter = 100000;

const std::vector<std::string>& Woerter() {
  static const std::vector<std::string> woerter = [] {
    std::vector<std::string> w;
    std::ifstream datei("/usr/share/dict/ngerman");
    for (std::string zeile; w.size() < kWoerter && std::getline(datei, zeile);)
      w.push_back(zeile);
    return w;
  }();
  return woerter;
}

// Ein Wort, das zählt, wie oft es nach seinem Text gefragt wird.
std::int64_t gTexte = 0;
class Wort final : public VelmorObject {
  VELMOR_TYP()
 public:
  explicit Wort(std::string text) : text_(std::move(text)) {}
  std::string ToString() const override {
    ++gTexte;
    return text_;
  }

 private:
  std::string text_;
};

const Typ& Wort::KlassenTyp() {
  static const Typ t("Wort", &VelmorObject::KlassenTyp(), nullptr);
  return t;
}

struct Feld {
  Ref<StackPanel> inhalt = Neu<StackPanel>();
  Ref<DomainUpDown> feld = Neu<DomainUpDown>();
  Ref<Fensterwurzel> wurzel;
  std::unique_ptr<test::Testfenster> fenster;

  // Mit gezaehlt die zählenden Wörter, sonst Zeichenketten, wie Aufrufer sie meist geben.
  explicit Feld(bool gezaehlt = false) {
    Textanzeige::TrageEin();
    std::vector<ObjektRef> v;
    for (const auto& w : Woerter())
      v.push_back(gezaehlt ? ObjektRef(Neu<Wort>(w)) : ObjektRef(Neu<Zeichenkette>(w)));
    feld->Items().Ersetze(std::move(v));
    feld->SetWidth(300);
    feld->SetHeight(30);
    inhalt->FuegeHinzu(feld);
    wurzel = Fensterwurzel::Erzeuge(inhalt);
    fenster = std::make_unique<test::Testfenster>(wurzel, 800, 600);
    LayoutManager::Aktualisiere(wurzel.get(), 800, 600);
    fenster->Bild();
  }
  TextBox& Text() { return *feld->GetTemplateChild<TextBox>("PART_Text", true); }
};

bool Bereit(benchmark::State& state) {
  if (Woerter().size() < kWoerter) {
    state.SkipWithError("/usr/share/dict/ngerman fehlt (Paket wngerman)");
    return false;
  }
  return true;
}

// Ein Buchstabe, den erst ein spätes Wort trägt: das Feld sucht ab der Auswahl fast die ganze Liste
// ab. Die Auswahl springt je Durchgang zurück auf das erste Wort.
char32_t SpaeterBuchstabe() {
  std::size_t pos = 0;
  return base::GrossEinfach(base::LiesCodepunkt(Woerter().back(), pos));
}

void ErsterBuchstabe(benchmark::State& state) {
  if (!Bereit(state))
    return;
  Feld f;
  f.feld->SetReadOnly(true);
  f.fenster->Eingabe().Fokussiere(&f.Text());
  const char32_t zeichen = SpaeterBuchstabe();
  const auto ereignis = EingabeEreignis::Text(static_cast<std::int32_t>(zeichen), ModifierKeys::None, 0);
  for (auto _ : state) {
    f.feld->SetSelectedIndex(0);
    f.fenster->Sende(ereignis);
    LayoutManager::Aktualisiere(f.wurzel.get(), 800, 600);
    f.fenster->Bild();
  }
  state.counters["Index"] = f.feld->SelectedIndex();
}
BENCHMARK(ErsterBuchstabe)->Unit(benchmark::kMicrosecond);

void ErsterBuchstabeSchleife(benchmark::State& state) {
  if (!Bereit(state))
    return;
  const char32_t zeichen = SpaeterBuchstabe();
  std::int64_t index = -1;
  for (auto _ : state) {
    for (std::size_t i = 1; i < Woerter().size(); ++i) {
      const std::string& w = Woerter()[i];
      std::size_t pos = 0;
      if (!w.empty() && base::GrossEinfach(base::LiesCodepunkt(w, pos)) == zeichen) {
        index = static_cast<std::int64_t>(i);
        break;
      }
    }
    benchmark::DoNotOptimize(index);
  }
  state.counters["Index"] = static_cast<double>(index);
}
BENCHMARK(ErsterBuchstabeSchleife)->Unit(benchmark::kMicrosecond);

void TextFuerDasLetzte(benchmark::State& state) {
  if (!Bereit(state))
    return;
  Feld f;
  f.fenster->Eingabe().Fokussiere(&f.Text());
  const std::string letztes = Woerter().back();
  for (auto _ : state) {
    f.feld->SetSelectedIndex(0);
    f.Text().SetText(letztes);
    f.feld->Uebernimm();
    LayoutManager::Aktualisiere(f.wurzel.get(), 800, 600);
    f.fenster->Bild();
  }
  state.counters["Index"] = f.feld->SelectedIndex();
}
BENCHMARK(TextFuerDasLetzte)->Unit(benchmark::kMicrosecond);

void TextFuerDasLetzteSchleife(benchmark::State& state) {
  if (!Bereit(state))
    return;
  const std::string letztes = Woerter().back();
  std::int64_t index = -1;
  for (auto _ : state) {
    for (std::size_t i = 0; i < Woerter().size(); ++i)
      if (DomainUpDown::BeginntMitOhneFall(Woerter()[i], letztes)) {
        index = static_cast<std::int64_t>(i);
        break;
      }
    benchmark::DoNotOptimize(index);
  }
  state.counters["Index"] = static_cast<double>(index);
}
BENCHMARK(TextFuerDasLetzteSchleife)->Unit(benchmark::kMicrosecond);

// Einfügen vor dem gewählten letzten Wort und wieder entfernen: die Auswahl wandert nur im Index.
void EinfuegenVorDerAuswahl(benchmark::State& state) {
  if (!Bereit(state))
    return;
  Feld f(true);
  f.feld->SetSelectedIndex(static_cast<std::int32_t>(kWoerter - 1));
  const ObjektRef neu = Neu<Wort>("Einschub");
  std::int64_t texte = 0;
  for (auto _ : state) {
    const std::int64_t vorher = gTexte;
    f.feld->Items().Insert(0, neu);
    texte += gTexte - vorher;
    f.feld->Items().RemoveAt(0);
    LayoutManager::Aktualisiere(f.wurzel.get(), 800, 600);
    f.fenster->Bild();
  }
  state.counters["Texte"] = static_cast<double>(texte);
  state.counters["Index"] = f.feld->SelectedIndex();
}
BENCHMARK(EinfuegenVorDerAuswahl)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmor::ui
