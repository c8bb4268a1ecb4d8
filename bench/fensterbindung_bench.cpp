// Ein Bild eines Fensters von 1920 × 1080 durch Fensterbindung und Darstellung, in dem 5 % der
// Fläche schmutzig sind (32 Kacheln werden neu gezeichnet), neben dem blossen Abspielen derselben
// aufgenommenen Liste mit Rasterisierer::Zeichne in dasselbe Rechteck (der Vergleich; Ziel: die
// Bindung kostet höchstens 10 % mehr). Der Baum: das Sway-Hintergrundbild über das ganze Fenster und
// 32 × 20 Kacheln mit einem halb durchsichtigen Feld und einem Symbol aus /usr/share/icons.
// Dazu ein Bild mit einer einzigen geänderten Kachel auf dem Headless-Host neben demselben Bild am
// Fenster, das nichts tut: der Unterschied ist, was das Headless-Fenster kopiert (Ziel: nur die
// geänderten Bereiche, also fast nichts).

#include <benchmark/benchmark.h>

#include "bench/Zeitsammler.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "graphics/Bilddatei.h"
#include "graphics/Brush.h"
#include "ui/core/FrameworkElement.h"
#include "ui/hosts/Darstellung.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"

namespace velmor::ui {
namespace {

namespace fs = std::filesystem;
using graphics::Rect;

constexpr int kSpalten = 32, kZeilen = 20;
constexpr double kKachelB = 60, kKachelH = 54;          // 32 × 20 Kacheln füllen 1920 × 1080
constexpr int kSchmutzSpalten = 8, kSchmutzZeilen = 4;  // 480 × 216: 5 % der Fläche

using Bild = std::shared_ptr<graphics::ImageSource>;

// A missing or unreadable picture becomes null instead of ending the run, so callers have to test
// the result before drawing it.
Bild Lade(const fs::path& pfad) {
  try {
    // The cast drops const because Bild points to a mutable ImageSource; here the picture is only
    // drawn.
    return std::const_pointer_cast<graphics::BitmapSource>(graphics::Bilddatei::Lade(pfad));
  } catch (...) {
    return nullptr;
  }
}

// Only PNG files exactly two levels below a 32x32 folder count, such as 32x32/apps/a.png; one
// lying directly in 32x32 does not.
std::vector<Bild> Symbole() {
  std::vector<fs::path> pfade;
  std::error_code f;
  // With the error code, a missing icon folder gives an empty walk instead of an exception, and an
  // error on the way ends it with the paths found so far.
  for (auto it = fs::recursive_directory_iterator("/usr/share/icons", f); !f && it != fs::end(it);
       it.increment(f))
    if (it->is_regular_file() && it->path().extension() == ".png" &&
        it->path().parent_path().parent_path().filename() == "32x32")
      pfade.push_back(it->path());
  // Directory order is unspecified; sorting gives each tile the same symbol on every run with the
  // same icons installed.
  std::sort(pfade.begin(), pfade.end());
  std::vector<Bild> bilder;
  // Pictures that fail to load are skipped, and at most 640 are kept, one per tile.
  for (const auto& p : pfade)
    if (auto b = Lade(p); b && bilder.size() < kSpalten * kZeilen)
      bilder.push_back(std::move(b));
  return bilder;
}

// Feld and Symbol are set while the board is built, before the first frame; Symbol may stay null.
class Kachel : public FrameworkElement {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Kachel", &FrameworkElement::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  std::shared_ptr<graphics::Brush> Feld;
  Bild Symbol;

 protected:
  void OnRender(graphics::DrawingContext& k) override {
    // The field leaves 2 units free on each side, so a 60 × 54 tile paints 56 × 50.
    k.DrawRoundedRectangle(Feld, nullptr, Rect{2, 2, Lage().Width - 4, Lage().Height - 4}, 4, 4);
    // A 32 × 32 symbol sits centred in the tile: (60 - 32) / 2 = 14 and (54 - 32) / 2 = 11.
    if (Symbol)
      k.DrawImage(Symbol, Rect{14, 11, 32, 32}, graphics::BitmapScalingMode::Linear);
  }
};

// Each tile is held twice: as a visual child, and in Kacheln, whose order fixes its place in the
// grid.
class Tafel : public FrameworkElement {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Tafel", &FrameworkElement::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  Bild Hintergrund;
  std::vector<Ref<Kachel>> Kacheln;

 protected:
  // The tiles are measured at their fixed size, but the board asks for no room itself; its extent
  // is what ArrangeOverride receives.
  graphics::Size MeasureOverride(double, double) override {
    for (auto& k : Kacheln)
      k->Measure(kKachelB, kKachelH);
    return {};
  }
  // Places the tiles row by row. Tile 33 has column 33 % 32 = 1 and row 33 / 32 = 1, so it lands
  // at (60, 54). The division must stay in integers, or rows would get fractional offsets.
  graphics::Size ArrangeOverride(double b, double h) override {
    for (std::size_t i = 0; i < Kacheln.size(); ++i)
      Kacheln[i]->Arrange(double(i % kSpalten) * kKachelB, double(i / kSpalten) * kKachelH, kKachelB,
                          kKachelH);
    return {b, h};
  }
  void OnRender(graphics::DrawingContext& k) override {
    if (Hintergrund)
      k.DrawImage(Hintergrund, Rect{0, 0, Lage().Width, Lage().Height}, graphics::BitmapScalingMode::Linear);
  }
};

Ref<Tafel> BaueTafel() {
  auto tafel = Neu<Tafel>();
  tafel->Hintergrund = Lade("/usr/share/backgrounds/sway/Sway_Wallpaper_Blue_1920x1080.png");
  const auto symbole = Symbole();
  for (int i = 0; i < kSpalten * kZeilen; ++i) {
    auto k = Neu<Kachel>();
    // The casts to uint8_t wrap: i = 37 gives 259, stored as 3. Neighbouring tiles therefore
    // differ in colour, while the first value, 160, stays the same for all of them.
    k->Feld = std::make_shared<graphics::SolidColorBrush>(
        graphics::Color{160, std::uint8_t(i * 7), std::uint8_t(255 - i % 256), 200});
    // With fewer than 640 symbols they repeat in turn. The check for an empty list also keeps the
    // modulo from dividing by zero.
    if (!symbole.empty())
      k->Symbol = symbole[std::size_t(i) % symbole.size()];
    tafel->AddVisualChild(k);
    tafel->Kacheln.push_back(k);
  }
  return tafel;
}

// Marks the block at the top left, using the row order of ArrangeOverride: z = 1, s = 0 is tile
// 32, the first of the second row. The tiles touch, so a single rectangle of 480 × 216 can cover
// them.
void MacheSchmutzig(Tafel& t) {
  for (int z = 0; z < kSchmutzZeilen; ++z)
    for (int s = 0; s < kSchmutzSpalten; ++s)
      t.Kacheln[std::size_t(z * kSpalten + s)]->InvalidateVisual();
}

// Ein Host-Fenster, das zeigt, ohne etwas zu tun: gemessen wird die Bindung, nicht ein Bildschirm.
class Bankfenster final : public IHostWindow {
 public:
  void Dispose() override {
    FensterAenderung a{FensterAenderungsArt::Geschlossen, Groesse(), 1};
    geaendert_.Loese(a);
  }
  graphics::Size Groesse() const override { return {1920, 1080}; }
  // At scale 1 a layout unit is a pixel, so tile edges fall on whole pixels.
  double Skalierung() const override { return 1; }
  void ZeigeBereiche(std::span<const graphics::PixelRechteck> bereiche,
                     const graphics::PixelFlaeche&) override {
    // Only the first region is kept. The pixel share and the replay rectangle both rest on it, so
    // they stand for the whole dirty area only when it arrives as one rectangle.
    Gezeigt = bereiche.empty() ? graphics::PixelRechteck{} : bereiche[0];
  }
  // Requests for a frame are ignored; a frame beat comes only from Takt, which leaves the pace to
  // the benchmark loop.
  void FordereBildAn() override {}
  void Zeige() override {}
  base::Abonnierbar<EingabeEreignis&>& Eingabe() override { return eingabe_; }
  base::Abonnierbar<FensterAenderung&>& Geaendert() override { return geaendert_; }
  base::Abonnierbar<std::int64_t>& BildTakt() override { return takt_; }
  base::Abonnierbar<CancelEventArgs&, IHostWindow&>& SchliessenAngefragt() override { return schliessen_; }
  void SetzeTitel(const std::optional<std::string>&) override {}
  void SetzeGroesse(double, double) override {}
  void SetzeZustand(WindowState) override {}
  void SetzeBesitzer(const std::shared_ptr<IHostWindow>&) override {}
  void SetzeEingabeGesperrt(bool) override {}
  void* Angebot(Fensterdienst) override { return nullptr; }

  // Callers read Gezeigt right after this returns, so the frame has to be drawn and shown within
  // the call.
  void Takt(std::int64_t zeit) { takt_.Loese(zeit); }
  graphics::PixelRechteck Gezeigt;

 private:
  base::Ereignis<EingabeEreignis&> eingabe_;
  base::Ereignis<FensterAenderung&> geaendert_;
  base::Ereignis<std::int64_t> takt_;
  base::Ereignis<CancelEventArgs&, IHostWindow&> schliessen_;
};

void Fensterbindung_Bild(benchmark::State& state) {
  auto tafel = BaueTafel();
  auto fenster = std::make_shared<Bankfenster>();
  auto bindung = Fensterbindung::Erzeuge(fenster, tafel, std::nullopt);
  // The first frame paints the whole window and stays outside the measured loop.
  fenster->Takt(0);
  std::int64_t zeit = 0;
  for (auto _ : state) {
    MacheSchmutzig(*tafel);
    fenster->Takt(++zeit);
  }
  const auto& g = fenster->Gezeigt;
  // Taken from the last frame: 480 × 216 of 1920 × 1080 pixels would be 0.05.
  state.counters["Pixelanteil"] = double(g.Breite) * g.Hoehe / (1920.0 * 1080.0);
  bindung->Dispose();
}
BENCHMARK(Fensterbindung_Bild)->Unit(benchmark::kMicrosecond);

// Der Vergleich: dieselbe Liste, abgespielt in dasselbe Rechteck derselben Fläche.
void Rasterisierer_Abspielen(benchmark::State& state) {
  auto tafel = BaueTafel();
  auto fenster = std::make_shared<Bankfenster>();
  auto bindung = Fensterbindung::Erzeuge(fenster, tafel, std::nullopt);
  fenster->Takt(0);
  // This second, partial frame is needed for its rectangle; after the first one Gezeigt would
  // still describe the initial full picture.
  MacheSchmutzig(*tafel);
  fenster->Takt(1);
  const graphics::PixelRechteck bereich = fenster->Gezeigt;
  graphics::DrawingContext kontext;
  auto liste = graphics::DrawingList::CreateReusable();
  // The whole tree is recorded once, before the loop, so the measured time holds only the replay,
  // limited to bereich.
  kontext.Open(liste);
  bindung->Fensterwurzel()->Zeichne(&kontext);
  kontext.Close();
  graphics::PixelFlaeche flaeche(1920, 1080);
  graphics::Rasterisierer raster;
  for (auto _ : state) {
    raster.Zeichne(liste.get(), &flaeche, bereich, 1);
    // Keeps the compiler from dropping the drawing as unused work.
    benchmark::DoNotOptimize(flaeche.Pixel().data());
  }
  bindung->Dispose();
}
BENCHMARK(Rasterisierer_Abspielen)->Unit(benchmark::kMicrosecond);

// Ein Bild, in dem sich eine Kachel ändert (jedes Mal eine andere), am Fenster ohne Arbeit und am
// Headless-Fenster.
void EineAenderung(benchmark::State& state, const std::shared_ptr<IHostWindow>& fenster,
                   const std::function<void(std::int64_t)>& takt) {
  // The beat comes in as a function because IHostWindow has no Takt; each caller passes that of
  // its concrete window.
  auto tafel = BaueTafel();
  auto bindung = Fensterbindung::Erzeuge(fenster, tafel, std::nullopt);
  takt(0);
  std::int64_t zeit = 0;
  for (auto _ : state) {
    // The index runs from 0 to 639 and starts over, so two frames in a row never change the same
    // tile.
    tafel->Kacheln[std::size_t(zeit % (kSpalten * kZeilen))]->InvalidateVisual();
    takt(++zeit);
  }
  bindung->Dispose();
}
void Bankfenster_EineAenderung(benchmark::State& state) {
  auto fenster = std::make_shared<Bankfenster>();
  EineAenderung(state, fenster, [&](std::int64_t t) { fenster->Takt(t); });
}
void Headless_EineAenderung(benchmark::State& state) {
  HeadlessHost host;
  // The same 1920 × 1080 as Bankfenster, so both runs draw equally large pictures.
  FensterOptionen o{std::nullopt, 1920, 1080, true};
  auto fenster = host.ErzeugeHeadlessFenster(&o);
  EineAenderung(state, fenster, [&](std::int64_t t) { fenster->Takt(t); });
}
BENCHMARK(Bankfenster_EineAenderung)->Unit(benchmark::kMicrosecond);
BENCHMARK(Headless_EineAenderung)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    // The names must match the functions registered with BENCHMARK; renaming one means changing it
    // here too.
    s.Verhaeltnis("Fensterbindung_Bild", "Rasterisierer_Abspielen");
    s.Verhaeltnis("Headless_EineAenderung", "Bankfenster_EineAenderung");
  });
}
