// Stile unter Last: 10000 Elemente bauen, deren Themestil 10 Setter (zwei über Ressourcenschlüssel)
// und 2 Trigger hat (Ziel: höchstens doppelt so lang wie dieselben Werte direkt mit SetValue zu
// schreiben); eine Triggerbedingung an allen umschalten; das Theme einer Wurzel über ihnen
// wechseln (Ziel: innerhalb eines Bilds bei 60 Hz); eine Ressource 32 Ebenen tief suchen.
//
// Themewechsel, zehn Paare abwechselnd auf einem Kern (Last 4 bis 5): 11,75 → 9,30 ms, über 300
// Elemente, die im Cache bleiben, 237,5 → 240,5 µs. Je Element also rund 0,8 µs Rechnen; bei 10000
// kam das Warten auf den Speicher mit 0,38 µs dazu, nach dem Vorabladen der Kinder beim Vererben
// noch 0,13 µs. Damit liegen die 8 ms schon beim Rechnen allein: Stilzustand und Wertspeicher eines
// Elements dicht in einen Block zu legen, nähme höchstens den Rest des Wartens und blieb ungebaut.
// Versucht und verworfen (nicht schneller): weiter voraus laden (4/3/2, 6/4/2, 9/6/3 Kinder statt
// 3/2/1), die Speicher erst in den L2 oder zum Schreiben holen, drei statt zwei Zeilen je Speicher.
//
// Danach weniger Rechnen je Element: der alte Wert zieht beim Schreiben nach alt um, der neue wird
// nur für vorhandene Rückrufe kopiert, feste Setterwerte gehen ohne Kopie hinüber, die Runde über die
// alten Werte entfällt, wenn der neue Stil dieselben Eigenschaften an denselben Stellen setzt, und die
// beiden Schlüssel suchen über die rohen Elternzeiger und das Theme im eigenen Speicher. Callgrind:
// ein Wechsel über 300 Elemente 2,05 → 1,88 Mio. Befehle. Zeiten abwechselnd mit dem alten Programm
// auf einem Kern, Mediane: drei Runden bei Last 15 im Cache 236 → 210 µs, über 10000 Elemente 9,23 →
// 8,30 ms; zwölf Runden bei Last 11 235 → 226 µs und 9,60 → 9,06 ms (je Paar 0,96 und 0,95, in elf
// von zwölf schneller); zwölf bei Last 22 (alle Kerne belegt) 233 → 223 µs und 9,22 → 9,07 ms.
// Verworfen: die Suche nach dem Speicher ohne Sprünge (langsamer: die Sprünge fallen hier bei jedem
// Element gleich und werden richtig geraten, die Ladekette ohne sie wartet), das Theme und der
// geerbte Wert ohne Kopie an die Kinder (nicht messbar).
//
// Dann die Suche nach den Speichern (etwa 11 % der Befehle): der Zustand eines Stils merkt sich je
// Stilwert (die ersten 16) den Speicher seiner Eigenschaft am Element und schreibt über
// VelmorObject::SetValueIn mit denselben Prüfungen, aber ohne Binärsuche; ein Eintrag gilt, solange
// der Index des Speichers der seiner Eigenschaft ist, also auch nach einem Wechsel auf einen Stil mit
// denselben Eigenschaften. Dazu teilt das Standardtheme der Suche den Besitz mit seinem Wörterbuch,
// statt es noch einmal zu zählen, und der Themewechsel kopiert alt und neu nicht mehr (weniger
// atomare Zählungen). StilZustand::SetzeOhneGemerkteSpeicher gibt die gerade Form. Callgrind je
// Wechsel: 300 Elemente 1,746 → 1,613 Mio. Befehle (−7,6 %), 10000 Elemente 58,8 → 55,4 Mio.
// (−5,7 %, ohne den ersten Wechsel, der die Themespeicher der Kinder anlegt). Zeiten abwechselnd mit
// dem alten Programm auf einem Kern, alle Kerne belegt, Mediane aus je fünf Wiederholungen: zwölf
// Runden bei Last 20 bis 22 8,81 → 8,33 ms (je Paar 0,926, in neun von zwölf schneller), im Cache
// 210,5 → 189,8 µs (0,893, elf von zwölf); zehn Runden bei Last 25 8,10 → 7,43 ms (0,951, acht von
// zehn), 202,6 → 183,7 µs (0,887, alle zehn); acht Runden bei Last 15 bis 19 8,42 → 7,90 ms (0,956);
// zehn bei Last 15 bis 16 8,30 → 8,04 ms (0,954, neun von zehn), 197,7 → 190,4 µs (0,934).
// Im Cache sind es nun 0,61 µs je Element; bei 10000 wartet jedes unter Last noch etwa 0,18 µs, und das
// erste Lesen eines Speichers (nun die Prüfung seines Index) bleibt die teuerste Stelle, obwohl die
// Runde die Speicher ein Kind voraus holt. Übrig: die zwei Bedingungen der Trigger (GetValue mit
// Binärsuche, etwa 3 %), der Weg der zwei Schlüssel nach oben samt Typprüfungen (etwa 14 %), das
// Markieren des Layouts bis zur Wurzel bei jeder Änderung (4 %), StilFuer mit seiner Streutafel.
// Versucht und verworfen: auch die Speicher der Wahrheitsbedingungen merken und die Trigger ohne
// GetValue prüfen (1,613 → 1,600 Mio. Befehle, unter Last nicht messbar; vermutlich zieht das
// erste Lesen der Speicherliste nur zum Themespeicher weiter).

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/Zeitsammler.h"
#include "graphics/Brush.h"
#include "ui/core/StilZustand.h"
#include "ui/core/Style.h"
#include "ui/core/Theme.h"

namespace velmor::ui {
namespace {

constexpr int kElemente = 10000;

class Probe : public FrameworkElement {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<bool>* Gedrueckt;
  static inline const VelmorProperty<bool>* Ueber;
  static inline const VelmorProperty<PinselRef>* Hintergrund;
  static inline const VelmorProperty<PinselRef>* Vordergrund;
  static inline const VelmorProperty<CornerRadius>* Ecken;
  static inline const VelmorProperty<std::int32_t>* Stufe;
  static void Einrichten() {
    Gedrueckt = VelmorProperty<>::Register<Probe, bool>("Gedrueckt");
    Ueber = VelmorProperty<>::Register<Probe, bool>("Ueber");
    Hintergrund = VelmorProperty<>::Register<Probe, PinselRef>("Hintergrund");
    Vordergrund = VelmorProperty<>::Register<Probe, PinselRef>("Vordergrund");
    Ecken = VelmorProperty<>::Register<Probe, CornerRadius>("Ecken");
    Stufe = VelmorProperty<>::Register<Probe, std::int32_t>("Stufe");
  }
};
const Typ& Probe::KlassenTyp() {
  static const Typ typ("Probe", &FrameworkElement::KlassenTyp(), &Probe::Einrichten);
  return typ;
}

const RessourcenSchluessel<PinselRef> kHintergrund("Hintergrund");
const RessourcenSchluessel<Thickness> kRand("Rand");
const RessourcenSchluessel<PinselRef> kGedrueckt("Gedrueckt");

PinselRef Farbe(std::uint8_t r) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, r, 0, 0));
}

Ref<Theme> BaueTheme(const char* name, std::uint8_t ton) {
  Probe::KlassenTyp().StelleInitialisiert();
  auto t = Neu<Theme>(name);
  t->Resources().Setze(&kHintergrund, Farbe(ton));
  t->Resources().Setze(&kRand, Thickness(ton % 7));
  t->Resources().Setze(&kGedrueckt, Farbe(static_cast<std::uint8_t>(ton + 1)));
  auto s = Neu<Style>(&Probe::KlassenTyp());
  s->Setze(Probe::Hintergrund, &kHintergrund)
      .Setze(FrameworkElement::MarginProperty, &kRand)
      .Setze(Probe::Vordergrund, Farbe(3))
      .Setze(Probe::Ecken, CornerRadius(4))
      .Setze(Probe::Stufe, 2)
      .Setze(FrameworkElement::WidthProperty, 100.0)
      .Setze(FrameworkElement::HeightProperty, 24.0)
      .Setze(FrameworkElement::MinWidthProperty, double(ton))
      .Setze(FrameworkElement::HorizontalAlignmentProperty, HorizontalAlignment::Left)
      .Setze(FrameworkElement::VerticalAlignmentProperty, VerticalAlignment::Center);
  auto t1 = Neu<Trigger>();
  t1->Und(Probe::Gedrueckt, true).Setze(Probe::Hintergrund, &kGedrueckt);
  auto t2 = Neu<Trigger>();
  t2->Und(Probe::Ueber, true).Setze(Probe::Stufe, 3);
  s->Triggers.Add(t1);
  s->Triggers.Add(t2);
  t->SetzeStil(&Probe::KlassenTyp(), s);
  t->Resources().FriereEin();
  return t;
}

Ref<Theme>& Standard() {
  static Ref<Theme> t = BaueTheme("Hell", 10);
  return t;
}

void BM_BauenMitThemestil(benchmark::State& state) {
  Theme::SetzeStandardLieferant([] { return Standard(); });
  std::vector<Ref<Probe>> elemente;
  elemente.reserve(kElemente);
  for (auto _ : state) {
    for (int i = 0; i < kElemente; ++i)
      elemente.push_back(Neu<Probe>());
    benchmark::DoNotOptimize(elemente.back().get());
    state.PauseTiming();
    elemente.clear();
    state.ResumeTiming();
  }
  Theme::SetzeStandardLieferant(nullptr);
}
BENCHMARK(BM_BauenMitThemestil)->Unit(benchmark::kMillisecond);

// Der Vergleich: dieselben zehn Werte direkt geschrieben, ohne Stil.
void BM_BauenMitSetValue(benchmark::State& state) {
  Standard();
  const auto hintergrund = Farbe(10);
  const auto vordergrund = Farbe(3);
  std::vector<Ref<Probe>> elemente;
  elemente.reserve(kElemente);
  for (auto _ : state) {
    for (int i = 0; i < kElemente; ++i) {
      auto e = Neu<Probe>();
      e->SetValue(Probe::Hintergrund, hintergrund, Vorrang::Theme);
      e->SetValue(FrameworkElement::MarginProperty, Thickness(3), Vorrang::Theme);
      e->SetValue(Probe::Vordergrund, vordergrund, Vorrang::Theme);
      e->SetValue(Probe::Ecken, CornerRadius(4), Vorrang::Theme);
      e->SetValue(Probe::Stufe, 2, Vorrang::Theme);
      e->SetValue(FrameworkElement::WidthProperty, 100.0, Vorrang::Theme);
      e->SetValue(FrameworkElement::HeightProperty, 24.0, Vorrang::Theme);
      e->SetValue(FrameworkElement::MinWidthProperty, 10.0, Vorrang::Theme);
      e->SetValue(FrameworkElement::HorizontalAlignmentProperty, HorizontalAlignment::Left, Vorrang::Theme);
      e->SetValue(FrameworkElement::VerticalAlignmentProperty, VerticalAlignment::Center, Vorrang::Theme);
      elemente.push_back(std::move(e));
    }
    benchmark::DoNotOptimize(elemente.back().get());
    state.PauseTiming();
    elemente.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BauenMitSetValue)->Unit(benchmark::kMillisecond);

struct Baum {
  explicit Baum(int anzahl = kElemente) {
    Theme::SetzeStandardLieferant([] { return Standard(); });
    for (int i = 0; i < anzahl; ++i) {
      auto e = Neu<Probe>();
      wurzel->AddVisualChild(e);
      elemente.push_back(e);
    }
  }
  ~Baum() { Theme::SetzeStandardLieferant(nullptr); }
  Ref<Probe> wurzel = Neu<Probe>();
  std::vector<Ref<Probe>> elemente;
};

void BM_TriggerUmschalten(benchmark::State& state) {
  Baum b;
  bool an = true;
  for (auto _ : state) {
    for (const auto& e : b.elemente)
      e->SetValue(Probe::Gedrueckt, an);
    an = !an;
  }
}
BENCHMARK(BM_TriggerUmschalten)->Unit(benchmark::kMillisecond);

void Wechsle(benchmark::State& state, int anzahl) {
  Baum b(anzahl);
  const auto dunkel = BaueTheme("Dunkel", 20);
  bool wechsel = true;
  for (auto _ : state) {
    b.wurzel->SetTheme(wechsel ? dunkel : nullptr);
    wechsel = !wechsel;
  }
  state.SetItemsProcessed(state.iterations() * anzahl);
}

void BM_ThemeWechsel(benchmark::State& state) {
  Wechsle(state, kElemente);
}
BENCHMARK(BM_ThemeWechsel)->Unit(benchmark::kMillisecond);

// Derselbe Wechsel über so wenige Elemente, dass alles im Cache bleibt: die Elemente je Sekunde
// beider Zeilen trennen das Rechnen vom Warten auf den Speicher.
void BM_ThemeWechselImCache(benchmark::State& state) {
  Wechsle(state, 300);
}
BENCHMARK(BM_ThemeWechselImCache)->Unit(benchmark::kMicrosecond);

void BM_SucheZweiunddreissigEbenen(benchmark::State& state) {
  Standard();
  std::vector<Ref<Probe>> kette{Neu<Probe>()};
  kette.front()->Resources().Setze(&kRand, Thickness(1));
  for (int i = 0; i < 32; ++i) {
    auto e = Neu<Probe>();
    kette.back()->AddVisualChild(e);
    kette.push_back(e);
  }
  Thickness t;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kette.back()->TryFindResource(&kRand, t));
  }
}
BENCHMARK(BM_SucheZweiunddreissigEbenen);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BM_BauenMitThemestil", "BM_BauenMitSetValue");
  });
}
