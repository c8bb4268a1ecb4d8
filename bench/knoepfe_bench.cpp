// Knöpfe unter Last. Druck und Loslassen eines Knopfs 32 Ebenen tief mit Click-Handlern auf jeder
// Ebene und einem Befehl (Ziel: nach dem ersten Klick keine Zuteilung), neben demselben Druck auf
// ein blosses Element in derselben Tiefe. Ein Optionsfeld nach dem anderen angekreuzt in einer
// benannten Gruppe aus 1000 Feldern in einem Baum aus 100 000 Elementen (Ziel: unter einem Bild bei
// 60 Hz, 16,7 ms), neben der direkten Liste der Mitglieder. Ein Wiederholknopf über 1000 Bilder
// gehalten (Ziel: keine Zuteilung je Takt), neben einem blossen Takt-Teilnehmer.

#include <benchmark/benchmark.h>

#include "bench/Zeitsammler.h"
#include "bench/Zuteilungen.h"

#include <vector>

#include "ui/controls/basic/RadioButton.h"
#include "ui/controls/basic/RepeatButton.h"
#include "ui/core/Border.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/layout/Canvas.h"

namespace velmor::ui {
namespace {

constexpr int kEbenen = 32;

EingabeEreignis Zeiger(EingabeArt art, double x, double y) {
  const ZeigerTasten t = art == EingabeArt::ZeigerGedrueckt ? ZeigerTasten::Links : ZeigerTasten::Keine;
  return EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus, t, ZeigerTasten::Links, ModifierKeys::None, 0, x, y,
                                 0.5f);
}

// Eine Vorlage, die überall trifft.
const ControlTemplateRef& Flaeche() {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<ButtonBase>([](ButtonBase&, VorlagenKontext&) {
        auto r = Neu<Border>();
        r->SetBackground(
            std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, 255, 255, 255)));
        return r;
      });
  return vorlage;
}

// 31 Rahmen übereinander, innen der Knopf (oder ein blosser Rahmen), alle 100 × 100.
struct Tiefe {
  Ref<Border> wurzel = Neu<Border>();
  std::unique_ptr<EingabeVerwaltung> verwaltung;
  std::shared_ptr<RelayCommand> befehl;
  std::int64_t klicks = 0, befehle = 0, drucke = 0;

  explicit Tiefe(bool mitKnopf) {
    ButtonBase::KlassenTyp().StelleInitialisiert();
    Ref<Border> innen = wurzel;
    for (int i = 1; i < kEbenen - 1; ++i) {
      auto r = Neu<Border>();
      innen->SetChild(r);
      innen = r;
    }
    for (Ref<Border> r = wurzel; r;) {
      if (mitKnopf)
        r->AddHandler(ButtonBase::ClickEvent, RoutedEventHandler<RoutedEventArgs>(
                                                  [this](VelmorObject&, RoutedEventArgs&) { ++klicks; }));
      else
        r->AddHandler(
            UIElement::PointerReleasedEvent,
            RoutedEventHandler<PointerEventArgs>([this](VelmorObject&, PointerEventArgs&) { ++drucke; }));
      auto kind = std::dynamic_pointer_cast<Border>(r->Child());
      r = kind;
    }
    if (mitKnopf) {
      auto knopf = Neu<ButtonBase>();
      knopf->SetTemplate(Flaeche());
      befehl = std::make_shared<RelayCommand>([this] { ++befehle; });
      knopf->SetCommand(befehl);
      innen->SetChild(knopf);
    } else {
      auto blatt = Neu<Border>();
      blatt->SetBackground(
          std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, 0, 0, 0)));
      innen->SetChild(blatt);
    }
    LayoutManager::Aktualisiere(wurzel.get(), 100, 100);
    verwaltung = std::make_unique<EingabeVerwaltung>(wurzel);
  }
  void Klick() {
    verwaltung->Verarbeite(Zeiger(EingabeArt::ZeigerGedrueckt, 50, 50));
    verwaltung->Verarbeite(Zeiger(EingabeArt::ZeigerLosgelassen, 50, 50));
  }
};

void Klicke(benchmark::State& state, bool mitKnopf) {
  Tiefe t(mitKnopf);
  for (int i = 0; i < 4; ++i)  // füllt Stapel, Ketten und das geteilte Argument
    t.Klick();
  const auto vorher = bench::gZuteilungen.load();
  for (auto _ : state)
    t.Klick();
  state.counters["Zuteilungen"] = double(bench::gZuteilungen.load() - vorher) / double(state.iterations());
  if (mitKnopf &&
      (t.klicks != (state.iterations() + 4) * (kEbenen - 1) || t.befehle != state.iterations() + 4))
    state.SkipWithError("Klicks oder Befehle fehlen");
}

void BM_KnopfDurch32Ebenen(benchmark::State& state) {
  Klicke(state, true);
}
BENCHMARK(BM_KnopfDurch32Ebenen)->Unit(benchmark::kMicrosecond);

void BM_DruckOhneKnopf(benchmark::State& state) {
  Klicke(state, false);
}
BENCHMARK(BM_DruckOhneKnopf)->Unit(benchmark::kMicrosecond);

// 100 Behälter mit je 10 Optionsfeldern der Gruppe „Ansicht“ und 989 blossen Elementen: 100 001
// Elemente mit der Wurzel, die Grenze der Durchläufe.
constexpr int kBehaelter = 100;
constexpr int kFelderJe = 10;
constexpr int kFuellungJe = 989;

struct Gruppenbaum {
  Ref<Canvas> wurzel = Neu<Canvas>();
  std::vector<Ref<RadioButton>> felder;

  Gruppenbaum() {
    for (int b = 0; b < kBehaelter; ++b) {
      auto behaelter = Neu<Canvas>();
      for (int i = 0; i < kFuellungJe + kFelderJe; ++i) {
        if (i % 100 == 50) {
          auto f = Neu<RadioButton>();
          f->SetGroupName("Ansicht");
          felder.push_back(f);
          behaelter->FuegeHinzu(f);
        } else {
          behaelter->FuegeHinzu(Neu<FrameworkElement>());
        }
      }
      wurzel->FuegeHinzu(behaelter);
    }
  }
};

Gruppenbaum& DerGruppenbaum() {
  static Gruppenbaum baum;
  return baum;
}

// Angekreuzt werden die ersten kReihum Felder der Gruppe reihum; jedes einmal vorher, weil der
// erste Klick eines Knopfs sein Argument und seine Speicher anlegt.
constexpr std::size_t kReihum = 50;

void BM_OptionsfeldInGruppe(benchmark::State& state) {
  auto& baum = DerGruppenbaum();
  for (std::size_t i = 0; i < kReihum; ++i)
    baum.felder[i]->OnClick();
  std::size_t i = 0;
  const auto vorher = bench::gZuteilungen.load();
  for (auto _ : state)
    baum.felder[++i % kReihum]->OnClick();
  state.counters["Zuteilungen"] = double(bench::gZuteilungen.load() - vorher) / double(state.iterations());
  state.counters["Elemente"] = kBehaelter * (kFuellungJe + kFelderJe + 1) + 1;
}
BENCHMARK(BM_OptionsfeldInGruppe)->Unit(benchmark::kMillisecond);

// Der Vergleich: 1000 blosse Umschalter als fertige Liste, ohne Baum abgehakt und mit Tabstopps.
void BM_DirekteListe(benchmark::State& state) {
  std::vector<Ref<ToggleButton>> liste;
  for (int i = 0; i < kBehaelter * kFelderJe; ++i)
    liste.push_back(Neu<ToggleButton>());
  std::size_t i = 0;
  for (auto _ : state) {
    const ToggleButton* quelle = liste[++i % kReihum].get();
    for (auto& f : liste)
      f->SetValue(ToggleButton::IsCheckedProperty, std::optional<bool>(f.get() == quelle), Vorrang::Lokal);
    for (auto& f : liste)
      f->SetValue(UIElement::IsTabStopProperty, f.get() == quelle, Vorrang::Theme);
  }
}
BENCHMARK(BM_DirekteListe)->Unit(benchmark::kMillisecond);

constexpr int kBilder = 1000;

struct Halter {
  Ref<Canvas> wurzel = Neu<Canvas>();
  Ref<RepeatButton> knopf = Neu<RepeatButton>();
  std::unique_ptr<EingabeVerwaltung> verwaltung;
  std::int64_t klicks = 0;
  std::int64_t zeit = 0;

  Halter() {
    knopf->SetTemplate(Flaeche());
    knopf->SetWidth(100);
    knopf->SetHeight(100);
    knopf->AddHandler(ButtonBase::ClickEvent, RoutedEventHandler<RoutedEventArgs>(
                                                  [this](VelmorObject&, RoutedEventArgs&) { ++klicks; }));
    wurzel->FuegeHinzu(knopf);
    LayoutManager::Aktualisiere(wurzel.get(), 200, 200);
    verwaltung = std::make_unique<EingabeVerwaltung>(wurzel);
  }
  void Halte() {
    verwaltung->Verarbeite(Zeiger(EingabeArt::ZeigerGedrueckt, 50, 50));
    for (int i = 0; i < kBilder; ++i)
      verwaltung->Takt(zeit += 16);
    verwaltung->Verarbeite(Zeiger(EingabeArt::ZeigerLosgelassen, 50, 50));
    verwaltung->Takt(zeit += 16);
  }
};

void BM_WiederholknopfGehalten(benchmark::State& state) {
  Halter h;
  h.Halte();
  const auto vorher = bench::gZuteilungen.load();
  for (auto _ : state)
    h.Halte();
  state.counters["Zuteilungen"] = double(bench::gZuteilungen.load() - vorher) / double(state.iterations());
  state.counters["Klicks"] = double(h.klicks) / double(state.iterations() + 1);
}
BENCHMARK(BM_WiederholknopfGehalten)->Unit(benchmark::kMicrosecond);

// Der Vergleich: ein Teilnehmer, der nur zählt, über dieselben Bilder.
class Zaehler : public ITaktTeilnehmer {
 public:
  bool Takt(std::int64_t) override { return ++n % (kBilder + 1) != 0; }
  std::int64_t n = 0;
};

void BM_BlosserTeilnehmer(benchmark::State& state) {
  Halter h;
  auto z = std::make_shared<Zaehler>();
  for (auto _ : state) {
    h.verwaltung->MeldeAnimation(z);
    for (int i = 0; i <= kBilder; ++i)
      h.verwaltung->Takt(h.zeit += 16);
  }
}
BENCHMARK(BM_BlosserTeilnehmer)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BM_KnopfDurch32Ebenen", "BM_DruckOhneKnopf");
    s.Verhaeltnis("BM_OptionsfeldInGruppe", "BM_DirekteListe");
    s.Verhaeltnis("BM_WiederholknopfGehalten", "BM_BlosserTeilnehmer");
  });
}
