// Ziehen über ein Farbrad von 300 × 300 in der gestapelten Farbansicht, deren Kanalseite also
// mitläuft: je Zeigerbewegung die Farbänderung, das Verteilen an alle Teile (Regler, Zahlenfelder,
// Hex-Feld, Palette) und das nächste Bild (Layout, Aufnahme, Rastern des Schmutzbereichs). Daneben
// dieselben HsvColor-Werte auf eine blosse Farbfläche samt Bild. Ziel: höchstens das Dreifache und
// unter 2 ms je Bewegung auf einem Kern. Die Texte der Zahlenfelder setzen echte Schriften der
// Debian-Pakete (DejaVu, Liberation). Der Zähler „Pixel“ ist die neu gemalte Fläche je Bild.
//
// Stand: die blosse Fläche meldet beim Ziehen nur den alten und neuen Platz der Marke und braucht
// etwa 0,5 ms (vorher 6,2 bis 7,8 ms für das ganze Rad). Die Ansicht meldet die Marke, den Regler
// der dritten Grösse, die Kanalzeilen und das Farbfeld als getrennte Teile des Schmutzbereichs, die
// je für sich gezeichnet werden: etwa 69 000 statt 475 000 Pixel je Bild (samt dem, was Texte über
// ihre Fläche hinaus malen und erst im nächsten Bild neu gemalt wird), 1,5 bis 1,8 ms für das Rad
// (2,2 bis 2,8 × die blosse Fläche; als ein Rechteck waren es 7,5 bis 9 ms) und 0,6 bis 1 ms für den
// Kasten.
//
// Ein einmal gemaltes Bild des Rads kann die Keile nicht ersetzen, ohne Pixel zu ändern: die Keile
// überlappen sich geglättet, und wo sie schmaler als ein Pixel sind (bis etwa 95 Pixel um die Mitte)
// und am Rand scheint der Grund durch; von den rund 71000 Pixeln des Rads hängen etwa 15000 davon
// ab, was darunter liegt.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "ui/controls/colour/ColorView.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/tests/Eingabebaum.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/Canvas.h"

namespace velmor::ui {
namespace {

constexpr int kBreite = 460, kHoehe = 1100;
constexpr int kSchritte = 720;

// Die Zeigerwege: eine Spirale vom Rand zur Mitte und zurück, jeder Punkt eine andere Farbe.
std::vector<graphics::Point> Weg(double mitteX, double mitteY, double radius) {
  std::vector<graphics::Point> punkte;
  for (int i = 0; i < kSchritte; ++i) {
    const double t = i * 2 * std::numbers::pi / 90;
    const double r = radius * (0.2 + 0.75 * std::abs(std::sin(i * std::numbers::pi / kSchritte)));
    punkte.push_back({mitteX + r * std::cos(t), mitteY - r * std::sin(t)});
  }
  return punkte;
}

struct Tafel {
  Ref<Canvas> wurzel = Neu<Canvas>();
  std::unique_ptr<test::Testfenster> fenster;
  Tafel() {
    Textanzeige::TrageEin();
    wurzel->SetWidth(kBreite);
    wurzel->SetHeight(kHoehe);
    fenster = std::make_unique<test::Testfenster>(wurzel, kBreite, kHoehe);
    fenster->Eingabe();
  }
  void Lege(const Ref<FrameworkElement>& e, double breite, double hoehe) {
    e->SetWidth(breite);
    e->SetHeight(hoehe);
    Canvas::SetLeft(e.get(), 10);
    Canvas::SetTop(e.get(), 10);
    wurzel->FuegeHinzu(e);
    Bild();
  }
  // Die Zahl der neu gemalten Pixel.
  std::int64_t Bild() {
    LayoutManager::Aktualisiere(wurzel.get(), kBreite, kHoehe);
    fenster->Bild();
    return fenster->GemaltePixel;
  }
};

void Ziehen(benchmark::State& state, ColorSpectrumShape form) {
  Tafel t;
  auto v = Neu<ColorView>();
  v->SetLayout(ColorViewLayout::Stacked);
  v->SetColorSpectrumShape(form);
  v->SetColor(graphics::Color{255, 200, 40, 40});
  t.Lege(v, 440, 1080);
  const Ref<ColorSpectrum>& s = v->Spektrumteil();
  s->SetWidth(300);
  s->SetHeight(300);
  t.Bild();
  const graphics::Point mitte = s->LokalZuWurzel().Transform(graphics::Point{150, 150});
  const std::vector<graphics::Point> weg = Weg(mitte.X, mitte.Y, 150);
  t.fenster->Sende(test::Druck(mitte.X, mitte.Y));
  std::size_t i = 0;
  std::int64_t meldungen = 0, pixel = 0;
  base::Abonnement abo =
      v->ColorChanged().Abonniere([&](VelmorObject&, const ColorChangedEventArgs&) { ++meldungen; });
  for (auto _ : state) {
    const graphics::Point p = weg[i++ % weg.size()];
    t.fenster->Sende(test::Zeig(EingabeArt::ZeigerBewegt, p.X, p.Y, 1, ZeigerArt::Maus, ZeigerTasten::Links));
    pixel += t.Bild();
  }
  t.fenster->Sende(test::Los(mitte.X, mitte.Y));
  state.counters["Meldungen"] = double(meldungen) / double(state.iterations());
  state.counters["Pixel"] = double(pixel) / double(state.iterations());
}

void BM_ZiehenImFarbradDerAnsicht(benchmark::State& state) {
  Ziehen(state, ColorSpectrumShape::Ring);
}
BENCHMARK(BM_ZiehenImFarbradDerAnsicht)->Unit(benchmark::kMicrosecond);

// Zum Vergleich der Kasten aus Sättigung und Helligkeit: drei Flächen statt 360 Keilen.
void BM_ZiehenImKastenDerAnsicht(benchmark::State& state) {
  Ziehen(state, ColorSpectrumShape::Box);
}
BENCHMARK(BM_ZiehenImKastenDerAnsicht)->Unit(benchmark::kMicrosecond);

// Der Vergleich: die Werte, die der Zug setzt, direkt auf eine blosse Farbfläche, samt Bild.
void BM_HsvAufBlosserFarbflaeche(benchmark::State& state) {
  Tafel t;
  auto s = Neu<ColorSpectrum>();
  s->SetShape(ColorSpectrumShape::Ring);
  t.Lege(s, 300, 300);
  std::vector<graphics::HsvColor> werte;
  {
    // Dieselben Farben wie der Zug über das Rad.
    auto probe = Neu<ColorSpectrum>();
    probe->SetShape(ColorSpectrumShape::Ring);
    probe->SetHsvColor(graphics::HsvColor{1, 0, 0.8, 200.0 / 255});
    probe->Measure(300, 300);
    probe->Arrange(0, 0, 300, 300);
    for (const graphics::Point p : Weg(150, 150, 150)) {
      probe->Setze(p.X, p.Y);
      werte.push_back(probe->HsvColor());
    }
  }
  std::size_t i = 0;
  std::int64_t pixel = 0;
  for (auto _ : state) {
    s->SetHsvColor(werte[i++ % werte.size()]);
    pixel += t.Bild();
  }
  state.counters["Pixel"] = double(pixel) / double(state.iterations());
}
BENCHMARK(BM_HsvAufBlosserFarbflaeche)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmor::ui
