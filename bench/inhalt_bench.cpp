// Inhaltssteuerelemente unter Last: 2000 Steuerelemente mit Text als Inhalt, jedes in einem Rahmen
// mit runden Ecken, untereinander in einem Stapel. Gemessen wird das erste Bild (Vorlagen, Layout,
// Aufnahme der Zeichnung) und ein Bild nach der Änderung eines Inhalts, jeweils neben demselben
// Baum ohne Vorlagen (Rahmen mit dem Textelement direkt darin). Die Texte sind die Zeilen der GPL 3
// aus dem Debian-Paket base-files, reihum. Das Textelement ist einmal ein Stellvertreter, der nur
// ein Rechteck zeichnet (das zeigt die Kosten der Vorlagen allein), einmal der echte Textblock mit
// DejaVu Sans aus fonts-dejavu-core. Der Zähler OnRender nennt die Aufrufe je Bild (Ziel: nach
// einer Änderung nur das geänderte Textelement; das Bild unter einem Bild von 60 Hz).
//
// Stand des ersten Bilds, Befehle des gemessenen Teils (callgrind, --toggle-collect auf
// LayoutManager::Aktualisiere und Visual::Zeichne, eine Runde), vorher -> nachher: Stellvertreter
// mit Vorlagen 153,3 -> 146,0 Mio., ohne 42,2 -> 41,6 Mio. (Verhältnis 3,63 -> 3,51, der Anteil der
// Vorlagen 111,0 -> 104,5 Mio.); echter Text mit Vorlagen 551,8 -> 544,4 Mio., ohne 422,2 -> 421,5
// Mio. (Verhältnis 1,31 -> 1,29). Die Zeiten schwanken auf der geteilten Maschine stärker als das:
// echter Text 1,25 bis 1,56 mal der Baum ohne Vorlagen bei Last 2 bis 12, meist 1,4 bis 2,3 mal bei
// Last 28 bis 40 (Median von fünf Läufen, gepinnt, abwechselnd). Von den Befehlen des Überschusses
// gehen etwa die Hälfte an den Bau der Vorlage (fünf Bindungen mit sechs Abonnements je
// Steuerelement, die meisten Zuteilungen), der Rest an Presenter und Textelement, die zwei Ebenen
// mehr durch Messen, Anordnen und Zeichnen.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "bench/Zeitsammler.h"
#include "graphics/DrawingList.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/tests/Inhaltsproben.h"
#include "ui/core/tests/Teststapel.h"

namespace velmor::ui {
namespace {

using test::Stapel;
using test::Textprobe;

constexpr int kSteuerelemente = 2000;
constexpr double kBreite = 800;

// Ein Rahmen oder Textblock, der seine OnRender-Aufrufe mitzählt (über alle Elemente).
inline std::int64_t gezaehlteRenders = 0;

template <class Basis>
class Gezaehlt : public Basis {
 public:
  static const Typ& KlassenTyp();
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }

 protected:
  void OnRender(graphics::DrawingContext& k) override {
    ++gezaehlteRenders;
    Basis::OnRender(k);
  }
};
template <>
const Typ& Gezaehlt<Border>::KlassenTyp() {
  static const Typ typ("Zaehlrahmen", &Border::KlassenTyp());
  return typ;
}
template <>
const Typ& Gezaehlt<TextBlock>::KlassenTyp() {
  static const Typ typ("Zaehltext", &TextBlock::KlassenTyp());
  return typ;
}
using Zaehlrahmen = Gezaehlt<Border>;
using Zaehltext = Gezaehlt<TextBlock>;

std::int64_t Renders() {
  return gezaehlteRenders + Textprobe::RendersGesamt;
}

enum class Textart { Probe, Echt };

// Trägt das Textelement ein, das der Presenter für Text nimmt.
void TrageTextEin(Textart art) {
  test::TrageInhaltsprobenEin();
  if (art == Textart::Echt)
    ContentPresenter::TextHaken() = {
        .Neu = []() -> Ref<UIElement> { return Neu<Zaehltext>(); },
        .SetzeText = [](UIElement& e, const std::string& t) { e.SetValue(TextBlock::TextProperty, t); }};
}

const VelmorProperty<std::string>* TextEigenschaft(Textart art) {
  // Registriert beim ersten Gebrauch der Klasse: auch wenn dieser Lauf allein gefiltert ist.
  TextBlock::KlassenTyp().StelleInitialisiert();
  Textprobe::KlassenTyp().StelleInitialisiert();
  return art == Textart::Echt ? TextBlock::TextProperty : Textprobe::TextProperty;
}

const std::vector<std::string>& Zeilen() {
  static const std::vector<std::string> zeilen = [] {
    std::vector<std::string> z;
    std::ifstream datei("/usr/share/common-licenses/GPL-3");
    for (std::string zeile; std::getline(datei, zeile);)
      if (!zeile.empty())
        z.push_back(zeile);
    if (z.empty())
      z.push_back("GNU GENERAL PUBLIC LICENSE");
    return z;
  }();
  return zeilen;
}

struct Baum {
  Ref<Stapel> Wurzel = Neu<Stapel>();
  std::vector<Ref<ContentControl>> Steuerelemente;
  std::vector<Ref<FrameworkElement>> Texte;
  const VelmorProperty<std::string>* Texteigenschaft;
  std::shared_ptr<graphics::DrawingList> Liste = graphics::DrawingList::CreateReusable();
  graphics::DrawingContext Kontext;

  Baum(bool mitVorlagen, Textart art) : Texteigenschaft(TextEigenschaft(art)) {
    static const auto rand = std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 120, 120, 120});
    static const auto grund =
        std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 250, 250, 250});
    if (art == Textart::Echt) {
      static const auto bibliothek = test::Bibliothek({test::kDejaVuSans});
      TextElement::SetSchriftbibliothek(*Wurzel, bibliothek);
      TextElement::SetFontFamily(*Wurzel, "DejaVu Sans");
    }
    const auto& zeilen = Zeilen();
    for (int i = 0; i < kSteuerelemente; ++i) {
      auto rahmen = Neu<Zaehlrahmen>();
      rahmen->SetCornerRadius(CornerRadius{4, 4, 4, 4});
      rahmen->SetBorderThickness(Thickness{1, 1, 1, 1});
      rahmen->SetPadding(Thickness{4, 2, 4, 2});
      rahmen->SetBorderBrush(rand);
      rahmen->SetBackground(grund);
      const std::string& text = zeilen[static_cast<std::size_t>(i) % zeilen.size()];
      if (mitVorlagen) {
        auto c = Neu<ContentControl>();
        c->SetContent(text);
        rahmen->SetChild(c);
        Steuerelemente.push_back(std::move(c));
      } else {
        Ref<FrameworkElement> t;
        if (art == Textart::Echt)
          t = Neu<Zaehltext>();
        else
          t = Neu<Textprobe>();
        t->SetValue(Texteigenschaft, text);
        rahmen->SetChild(t);
        Texte.push_back(std::move(t));
      }
      Wurzel->AddVisualChild(rahmen);
    }
  }

  void Aendere(std::size_t i, const std::string& text) {
    if (!Steuerelemente.empty())
      Steuerelemente[i]->SetContent(text);
    else
      Texte[i]->SetValue(Texteigenschaft, text);
  }

  void Bild() {
    LayoutManager::Aktualisiere(Wurzel.get(), kBreite, 1e6);
    benchmark::DoNotOptimize(Wurzel->NimmSchmutzBereich());
    Kontext.Open(Liste);
    Wurzel->Zeichne(&Kontext);
    benchmark::DoNotOptimize(Kontext.Close().get());
  }
};

void Zaehle(benchmark::State& state, std::int64_t renders, std::int64_t bilder) {
  state.counters["OnRender"] = static_cast<double>(renders) / static_cast<double>(bilder);
}

void ErstesBild(benchmark::State& state, bool mitVorlagen, Textart art) {
  TrageTextEin(art);
  std::int64_t renders = 0, bilder = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto baum = std::make_unique<Baum>(mitVorlagen, art);
    const std::int64_t vorher = Renders();
    state.ResumeTiming();
    baum->Bild();
    state.PauseTiming();
    renders += Renders() - vorher;
    ++bilder;
    baum.reset();
    state.ResumeTiming();
  }
  Zaehle(state, renders, bilder);
}

// Ein Inhalt in der Mitte wechselt zwischen zwei Texten, dann ein Bild.
void EineAenderung(benchmark::State& state, bool mitVorlagen, Textart art) {
  TrageTextEin(art);
  Baum baum(mitVorlagen, art);
  baum.Bild();
  const std::size_t mitte = kSteuerelemente / 2;
  const std::string texte[] = {"Geändert", "Noch einmal geändert"};
  std::int64_t renders = 0, bilder = 0;
  for (auto _ : state) {
    const std::int64_t vorher = Renders();
    baum.Aendere(mitte, texte[bilder % 2]);
    baum.Bild();
    renders += Renders() - vorher;
    ++bilder;
  }
  Zaehle(state, renders, bilder);
}

#define VELMOR_INHALT_BENCH(TEXT)                                              \
  void BM_ErstesBildMitVorlagen##TEXT(benchmark::State& state) {               \
    ErstesBild(state, true, Textart::TEXT);                                    \
  }                                                                            \
  BENCHMARK(BM_ErstesBildMitVorlagen##TEXT)->Unit(benchmark::kMillisecond);    \
  void BM_ErstesBildOhneVorlagen##TEXT(benchmark::State& state) {              \
    ErstesBild(state, false, Textart::TEXT);                                   \
  }                                                                            \
  BENCHMARK(BM_ErstesBildOhneVorlagen##TEXT)->Unit(benchmark::kMillisecond);   \
  void BM_EineAenderungMitVorlagen##TEXT(benchmark::State& state) {            \
    EineAenderung(state, true, Textart::TEXT);                                 \
  }                                                                            \
  BENCHMARK(BM_EineAenderungMitVorlagen##TEXT)->Unit(benchmark::kMicrosecond); \
  void BM_EineAenderungOhneVorlagen##TEXT(benchmark::State& state) {           \
    EineAenderung(state, false, Textart::TEXT);                                \
  }                                                                            \
  BENCHMARK(BM_EineAenderungOhneVorlagen##TEXT)->Unit(benchmark::kMicrosecond);
VELMOR_INHALT_BENCH(Probe)
VELMOR_INHALT_BENCH(Echt)
#undef VELMOR_INHALT_BENCH

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    for (const char* text : {"Probe", "Echt"}) {
      const std::string t = text;
      s.Verhaeltnis("BM_ErstesBildMitVorlagen" + t, "BM_ErstesBildOhneVorlagen" + t);
      s.Verhaeltnis("BM_EineAenderungMitVorlagen" + t, "BM_EineAenderungOhneVorlagen" + t);
    }
  });
}
