// Eine Seitenansicht mit 200 A4-Seiten in einer Rollansicht von 900 × 700, je Bild um ein Zehntel
// einer Seite weitergerollt: Layout, Aufnahme des Baums und Rastern. Jede Seite trägt Text in
// Standardschriften (die Wörter der GPL-3 aus base-files), Flächen und ein Sinnbild aus
// adwaita-icon-theme. Daneben dasselbe Bild, in das nur die Zeichnungen der sichtbaren Seiten
// (Schatten, Blatt, Beschnitt, Transformation) direkt aufgenommen und gerastert werden.
// Ziel: höchstens 1,5-mal so lang wie der Vergleich.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "bench/Gpl3Woerter.h"
#include "bench/Zeitsammler.h"
#include "documents/SvgZeichnung.h"
#include "graphics/Brush.h"
#include "graphics/DrawingContext.h"
#include "graphics/PixelFlaeche.h"
#include "graphics/Rasterisierer.h"
#include "ui/controls/pages/Seitenansicht.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui {
namespace {

constexpr int kSeiten = 200;
constexpr std::int32_t kBreite = 900, kHoehe = 700;
// A4 in points: 210 mm / 25.4 * 72 = 595.2756 and 297 mm / 25.4 * 72 = 841.8898.
constexpr double kSeiteB = 595.2756, kSeiteH = 841.8898;

// A file that cannot be opened gives an empty string and no error.
std::string Lies(const char* pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

std::shared_ptr<const documents::Seitenszene> Seite(int n, const std::string& sinnbild) {
  documents::AufzeichnendeZeichenflaeche f(documents::Seitenmass{kSeiteB, kSeiteH});
  const auto& woerter = bench::Gpl3Woerter();
  // A page uses 40 lines of 10 words, which is 400, so page n + 1 goes on where page n stopped.
  // The modulo below starts the word list over when it runs out.
  std::size_t w = static_cast<std::size_t>(n) * 400;
  f.SetFillColor(documents::Liste({0.9, 0.93, 1}));
  f.ClipRectangle(0, 0, kSeiteB, kSeiteH);
  f.MoveTo(40, 700).LineTo(555, 700).LineTo(555, 800).LineTo(40, 800).ClosePath().FillPath();
  for (int zeile = 0; zeile < 40; ++zeile) {
    std::string text;
    for (int i = 0; i < 10; ++i)
      text += woerter[w++ % woerter.size()] + " ";
    // The baselines run from 660 down to 75 in steps of 15 and so stay clear of the filled box
    // between 700 and 800.
    f.DrawText(text, fonts::StandardFont::TimesRoman, documents::Liste({0, 0, 0}), 40, 660 - zeile * 15, 11);
  }
  documents::SvgZeichnung::Zeichne(sinnbild, &f, true, nullptr, 470, 720, 64, 64);
  return f.Szene();
}

// Each benchmark builds its own instance, so both begin at scroll position 0 and go through the
// same sequence of positions.
struct Aufbau {
  Ref<ScrollViewer> rollen = Neu<ScrollViewer>();
  Ref<Seitenansicht> ansicht = Neu<Seitenansicht>();
  graphics::PixelFlaeche flaeche{kBreite, kHoehe};
  graphics::DrawingContext kontext;
  std::shared_ptr<graphics::DrawingList> liste = graphics::DrawingList::CreateReusable();
  graphics::Rasterisierer raster;
  double oben = 0;

  Aufbau() {
    const std::string svg = Lies("/usr/share/icons/Adwaita/scalable/actions/document-print-symbolic.svg");
    auto szenen = std::make_shared<Szenenliste>();
    for (int i = 0; i < kSeiten; ++i)
      szenen->push_back(Seite(i, svg));
    ansicht->SetSzenen(szenen);
    rollen->SetContent(ansicht);
    // The comparison benchmark never runs a layout itself. The scale and page positions it reads
    // rest on this one pass.
    LayoutManager::Aktualisiere(rollen.get(), kBreite, kHoehe);
  }
  // Ein Zehntel einer Seite weiter, am Ende wieder von vorn.
  double Weiter() {
    // The step covers the scaled page and its gap. With a scale of 1 and a gap of 20 it would be
    // (841.89 + 20) / 10, about 86.2.
    const double schritt = (kSeiteH * ansicht->Massstab() + ansicht->Seitenabstand()) / 10;
    oben += schritt;
    // The furthest useful position is the content height less the window height; beyond it the
    // window would show space after the last page.
    if (oben > ansicht->Bedarf().Height - kHoehe)
      oben = 0;
    return oben;
  }
  // Close ends the recording and hands over the list to draw, so each call needs a kontext.Open
  // before it.
  void Raster() {
    const auto l = kontext.Close();
    raster.Zeichne(l.get(), &flaeche, {0, 0, kBreite, kHoehe}, 1.0);
  }
};

void BM_SeitenansichtRollen(benchmark::State& state) {
  Aufbau a;
  for (auto _ : state) {
    a.rollen->ScrolleZu(0, a.Weiter());
    // The layout has to follow the scroll and precede the recording, so that the frame is recorded
    // at the new position.
    LayoutManager::Aktualisiere(a.rollen.get(), kBreite, kHoehe);
    a.kontext.Open(a.liste);
    a.rollen->Zeichne(&a.kontext, graphics::PixelRechteck{0, 0, kBreite, kHoehe}, 1.0);
    a.Raster();
  }
  state.counters["Seiten"] = static_cast<double>(a.ansicht->Seiten().size());
}
BENCHMARK(BM_SeitenansichtRollen)->Unit(benchmark::kMillisecond);

// Der Vergleich: nur die sichtbaren Seiten, mit denselben gemalten Zeichnungen.
void BM_NurSichtbareZeichnungen(benchmark::State& state) {
  Aufbau a;
  // Both brushes are made before the loop, so creating them does not count towards the comparison
  // time.
  const auto schatten = std::make_shared<graphics::SolidColorBrush>(graphics::Color{60, 0, 0, 0});
  const auto blatt = std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 255, 255, 255});
  const auto& seiten = a.ansicht->Seiten();
  const double s = a.ansicht->Massstab();
  std::int32_t gezeichnet = 0;
  for (auto _ : state) {
    const double oben = a.Weiter();
    a.kontext.Open(a.liste);
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(seiten.size()); ++i) {
      const graphics::Rect r = *a.ansicht->Seitenlage(i);
      // Seitenlage gives the place within the whole document; subtracting the scroll position
      // turns it into window coordinates. The view itself is not scrolled here.
      const double y = r.Y - oben;
      // The 2 is the offset of the shadow. A page of height 841.89 at y = -843 has left the
      // window, but its shadow still reaches 0.89, so it is drawn.
      if (y + r.Height + 2 < 0 || y > kHoehe)
        continue;
      ++gezeichnet;
      a.kontext.DrawRectangle(schatten, nullptr, {r.X + 2, y + 2, r.Width, r.Height});
      a.kontext.DrawRectangle(blatt, nullptr, {r.X, y, r.Width, r.Height});
      a.kontext.PushClip(graphics::Rect{r.X, y, r.Width, r.Height});
      // Scales by s and moves the page origin to (r.X, y). With s = 0.5, r.X = 150 and y = 20, the
      // page point (100, 40) lands at (200, 40).
      a.kontext.PushTransform(graphics::Matrix{s, 0, 0, s, r.X, y});
      a.kontext.DrawDrawing(seiten[static_cast<std::size_t>(i)].Zeichnung);
      // Two pops for two pushes, transform first and then clip. With one missing, the next page
      // would be drawn under this page's clip.
      a.kontext.Pop();
      a.kontext.Pop();
    }
    a.Raster();
  }
  // An average over the frames, since the number of visible pages changes with the scroll
  // position.
  state.counters["Seiten je Bild"] =
      static_cast<double>(gezeichnet) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NurSichtbareZeichnungen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BM_SeitenansichtRollen", "BM_NurSichtbareZeichnungen");
  });
}
