// Die Fensterbindung an einem aufzeichnenden Host-Fenster: Grössen und Rechtecke des Zeichnens,
// wann ganz neu gemalt wird, der Bildtakt mit seiner Wache über das Layout, Sichtbarkeit und
// Speicher, Einzüge, Dienste, Barrierebaum und Menüleiste über ihre Anschlüsse, der Aufbau, der
// sich bei einem Fehler zurücknimmt. Die Pixel eines kleinen Baums prüft der Test des Headless-Hosts
// an einem echten Headless-Fenster.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "base/Fehler.h"
#include "base/Zufallsfolge.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/tests/Aufzeichnungsfenster.h"
#include "ui/hosts/tests/Ersatzklassen.h"
#include "ui/hosts/tests/Testfeld.h"

namespace velmor::ui {
namespace {

using graphics::Color;
using graphics::PixelRechteck;
using graphics::Rect;
using test::Aufzeichnungsfenster;
using test::Testfeld;

// Ties a test tree of Testfeld elements to a recording host window and checks what reaches each
// side. Aufbau creates window, content and Fensterbindung; a test then changes the tree or reports
// a window event, lets a tick run through Bild and compares the pixel rectangles shown.
// Darstellung is also tested alone, without a window, for its arithmetic and its choice between
// partial and full painting. Accessibility tree and menu bar come in through functions registered
// with Anschluesse. That registration outlives the window, so tests which use it remove it again
// at the end.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kUnendlich = std::numeric_limits<double>::infinity();
constexpr Color kRot{255, 255, 0, 0};
constexpr Color kBlau{255, 0, 0, 255};

EingabeEreignis Zurueck() {
  EingabeEreignis e;
  e.Art = EingabeArt::Zurueck;
  return e;
}

// Common starting point: a window of 200 × 100 units at scale 1 unless stated otherwise, with a
// red child at 10,10 of 20 × 10.
struct Aufbau {
  explicit Aufbau(std::set<Fensterdienst> dienste = {}, graphics::Size groesse = {200, 100},
                  double skalierung = 1)
      : Fenster(std::make_shared<Aufzeichnungsfenster>(groesse, skalierung, std::move(dienste))),
        Inhalt(Neu<Testfeld>()) {
    Kind = Inhalt->Kind(Rect{10, 10, 20, 10}, kRot);
    Bindung = Fensterbindung::Erzeuge(Fenster, Inhalt, std::nullopt);
  }
  ~Aufbau() {
    // A test may have let go of the binding already, so the pointer can be null. Disposing here
    // releases the content even when a test stops early.
    if (Bindung)
      Bindung->Dispose();
  }
  // Ein Takt; die Rechtecke, die er zeigte.
  std::vector<PixelRechteck> Bild(std::int64_t zeit = 0) {
    // Forgets earlier rectangles first, so the result belongs to this tick alone; empty means that
    // nothing was shown.
    Fenster->Gezeigt.clear();
    Fenster->Takt(zeit);
    return Fenster->Gezeigt;
  }

  std::shared_ptr<Aufzeichnungsfenster> Fenster;
  Ref<Testfeld> Inhalt;
  Ref<Testfeld> Kind;
  std::shared_ptr<Fensterbindung> Bindung;
};

TEST(Darstellung, GroessenUndRechtecke) {
  struct Mass {
    double B, H;
    Darstellung::Pixelgroesse Erwartet;
  };
  // Halves go to the even number: 2.5 becomes 2 and 3.5 becomes 4. A side ends at 65536, even for
  // infinity, while NaN and negative values give 0. The area is limited too: 20000 × 20000 keeps
  // its width, but the height falls to 6635 although that side alone would be allowed.
  const Mass masse[] = {
      {1000, 750, {1000, 750}},   {20000, 20000, {20000, 6635}},
      {2.5, 3.5, {2, 4}},         {70000, 1, {65536, 1}},
      {kNaN, -3, {0, 0}},         {kUnendlich, 10, {65536, 10}},
      {132710400, 1, {65536, 1}}, {0.4, 0.6, {0, 1}},
  };
  for (const auto& m : masse)
    EXPECT_EQ(Darstellung::Pixelmass(m.B, m.H), m.Erwartet) << m.B << " × " << m.H;

  // Unlike the pixel measure above, infinity becomes 0 here and not the upper limit; finite values
  // end at 100000.
  for (const auto& [x, erwartet] : std::vector<std::pair<double, double>>{
           {5, 5}, {0, 0}, {-1, 0}, {kNaN, 0}, {kUnendlich, 0}, {250000, 100000}})
    EXPECT_EQ(Darstellung::Endlich(x), erwartet) << x;

  struct Fall {
    Rect R;
    double S;
    PixelRechteck Erwartet;
  };
  // Edges are rounded outwards and widened by one pixel. At scale 1, 10.2 to 15.2 becomes 10 to 16
  // and then 9 to 17, so 8 wide; at scale 2, 20.4 to 30.4 becomes 19 to 32, so 13. An unusable
  // origin yields the whole range of ±1048576, since the place of the damage is unknown. Empty or
  // NaN widths and places beyond the range give nothing.
  const Fall faelle[] = {
      {{10.2, 10.2, 5, 5}, 1, {9, 9, 8, 8}},
      {{10.2, 10.2, 5, 5}, 2, {19, 19, 13, 13}},
      {{0, 0, 0, 5}, 1, {}},
      {{0, 0, kNaN, 5}, 1, {}},
      {{kNaN, 0, 5, 5}, 1, {-1048576, -1048576, 2097152, 2097152}},
      {{-kUnendlich, 0, kUnendlich, 5}, 1, {-1048576, -1048576, 2097152, 2097152}},
      {{0, 0, kUnendlich, 5}, 1, {-1, -1, 1048577, 7}},
      {{2e6, 0, 5, 5}, 1, {}},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Darstellung::InPixel(f.R, f.S), f.Erwartet) << f.R.X << "," << f.R.Width << " @" << f.S;
}

TEST(Darstellung, FlaecheNachSkalierung) {
  struct Fall {
    double Breite, Hoehe, Skalierung;
    std::int32_t B, H;
  };
  // The scale is held between 0.25 and 16: 0.1 turns 800 into 200, and 40 turns 100 into 1600. NaN
  // counts as 1. A NaN width gives a surface without columns.
  for (const Fall f :
       {Fall{800, 600, 1.25, 1000, 750}, Fall{800, 600, 0.1, 200, 150}, Fall{800, 600, kNaN, 800, 600},
        Fall{100, 60, 40, 1600, 960}, Fall{kNaN, 60, 1, 0, 60}}) {
    auto wurzel = Neu<Testfeld>();
    Darstellung d(wurzel, std::nullopt);
    const auto r = d.Zeichne(f.Breite, f.Hoehe, f.Skalierung);
    ASSERT_NE(d.Flaeche(), nullptr);
    EXPECT_EQ(d.Flaeche()->Breite(), f.B) << f.Skalierung;
    EXPECT_EQ(d.Flaeche()->Hoehe(), f.H) << f.Skalierung;
    // The first picture is one rectangle over the whole surface, unless there are no pixels to
    // show.
    ASSERT_EQ(r.size(), f.B > 0 ? 1u : 0u);
    if (!r.empty()) {
      EXPECT_EQ(r[0], d.Flaeche()->Gesamt());
    }
  }
}

// Das Füllen eines Rechtecks gegen std::fill Pixel für Pixel: ungerade Breiten (jede Zeile beginnt an
// einer anderen Ausrichtung), Rechtecke jeder Breite bis zum Rand, die Pixel daneben unberührt.
TEST(Darstellung, FuellenWieEinzeln) {
  // A fixed seed, so a failing round can be repeated.
  base::Zufallsfolge zufall(122);
  for (int runde = 0; runde < 300; ++runde) {
    const auto b = static_cast<std::int32_t>(1 + zufall.Naechste() % 45);
    const auto h = static_cast<std::int32_t>(1 + zufall.Naechste() % 6);
    graphics::PixelFlaeche flaeche(b, h), erwartet(b, h);
    // Both surfaces start with the same random pixels, so a write beside the rectangle shows up in
    // the comparison.
    for (std::size_t i = 0; i < flaeche.Pixel().size(); ++i)
      flaeche.Pixel()[i] = erwartet.Pixel()[i] = static_cast<std::uint32_t>(zufall.Naechste());
    PixelRechteck r;
    r.X = static_cast<std::int32_t>(zufall.Naechste() % static_cast<std::uint64_t>(b));
    r.Y = static_cast<std::int32_t>(zufall.Naechste() % static_cast<std::uint64_t>(h));
    // The remainder runs from 0 to b - X, so the rectangle may be empty or reach the edge exactly
    // but never pass it. With b = 45 and X = 40 the width is 0 to 5.
    r.Breite = static_cast<std::int32_t>(zufall.Naechste() % static_cast<std::uint64_t>(b - r.X + 1));
    r.Hoehe = static_cast<std::int32_t>(zufall.Naechste() % static_cast<std::uint64_t>(h - r.Y + 1));
    const auto wort = static_cast<std::uint32_t>(zufall.Naechste());
    Darstellung::Fuelle(flaeche, r, wort);
    // The reference writes row by row; a row begins at y * b because the rows follow each other
    // without gaps.
    for (std::int32_t y = r.Y; y < r.Unten(); ++y)
      std::fill_n(erwartet.Pixel().begin() + y * b + r.X, r.Breite, wort);
    ASSERT_EQ(flaeche.Pixel(), erwartet.Pixel())
        << b << " × " << h << " bei " << r.X << "," << r.Y << " " << r.Breite << " × " << r.Hoehe;
  }
}

TEST(Darstellung, WannAllesNeuGemaltWird) {
  auto wurzel = Neu<Testfeld>();
  auto kind = wurzel->Kind(Rect{10.2, 10.2, 5, 5}, kRot);
  // Without layout rounding the child keeps its place at 10.2, so the outward rounding of the
  // damage can be seen.
  wurzel->SetValue(UIElement::UseLayoutRoundingProperty, false);
  Darstellung d(wurzel, Color{255, 0, 255, 0});
  // Returns the first rectangle, or an empty one if nothing was painted.
  const auto bild = [&](double b, double h, double s) {
    const auto r = d.Zeichne(b, h, s);
    return r.empty() ? PixelRechteck{} : r[0];
  };
  EXPECT_EQ(bild(100, 50, 1), (PixelRechteck{0, 0, 100, 50}));
  EXPECT_EQ(bild(100, 50, 1), PixelRechteck{});  // nichts geändert
  kind->InvalidateVisual();
  EXPECT_EQ(bild(100, 50, 1), (PixelRechteck{9, 9, 8, 8}));
  EXPECT_EQ(bild(120, 50, 1), (PixelRechteck{0, 0, 120, 50}));   // Grösse
  EXPECT_EQ(bild(120, 50, 2), (PixelRechteck{0, 0, 240, 100}));  // Skalierung
  // The scale is also passed to the root of the tree as a property, where elements can read it.
  EXPECT_EQ(wurzel->GetValue(UIElement::SkalierungProperty), 2);

  d.Entlaste();
  // Entlaste keeps the surface, so the next picture has nothing to paint. GibFrei below gives up
  // surface and layer pool, and the next picture must be complete.
  EXPECT_NE(d.Flaeche(), nullptr);
  EXPECT_EQ(bild(120, 50, 2), PixelRechteck{});
  d.GibFrei();
  EXPECT_EQ(d.Flaeche(), nullptr);
  EXPECT_EQ(d.Raster().Ebenenpool(), 0u);
  EXPECT_EQ(bild(120, 50, 2), (PixelRechteck{0, 0, 240, 100}));

  // Ein Fehler beim Zeichnen: einmal gemeldet, ohne Rechteck, danach alles neu.
  Fehlersenke senke;
  kind->BeimRendern = [](graphics::DrawingContext&) {
    throw base::UngueltigeOperationFehler("Pinsel kaputt");
  };
  kind->InvalidateVisual();
  // The failed picture reports no rectangle, so the host is not told to show a surface that may be
  // half painted.
  EXPECT_EQ(bild(120, 50, 2), PixelRechteck{});
  EXPECT_EQ(senke.Meldungen(), std::vector<std::string>{"Pinsel kaputt"});
  kind->BeimRendern = nullptr;
  kind->InvalidateVisual();
  // Just the child was invalidated, yet the whole surface is repainted: after an error the old
  // content no longer counts as a base.
  EXPECT_EQ(bild(120, 50, 2), (PixelRechteck{0, 0, 240, 100}));

  // Unausgeglichene Push verderben den Aufnahmekontext; ein neuer nimmt das nächste Bild auf.
  kind->BeimRendern = [](graphics::DrawingContext& k) { k.PushOpacity(0.5); };
  kind->InvalidateVisual();
  // The sink already holds the message from above, so the new one is counted relative to this
  // number.
  const auto meldungen = senke.Anzahl();
  EXPECT_EQ(bild(120, 50, 2), PixelRechteck{});
  EXPECT_EQ(senke.Anzahl(), meldungen + 1);
  kind->BeimRendern = nullptr;
  kind->InvalidateVisual();
  EXPECT_EQ(bild(120, 50, 2), (PixelRechteck{0, 0, 240, 100}));
  // At scale 2, pixel 25 lies at 12.5 units, inside the child from 10.2 to 15.2, and is red. Pixel
  // 1,1 shows the green background. The word holds alpha, red, green, blue from the top.
  EXPECT_EQ(d.Flaeche()->operator()(25, 25), 0xFFFF0000u);
  EXPECT_EQ(d.Flaeche()->operator()(1, 1), 0xFF00FF00u);

  // Ohne behandelnden Handler verlässt der Fehler Zeichne.
  senke.Behandle(false);
  kind->BeimRendern = [](graphics::DrawingContext&) {
    throw base::UngueltigeOperationFehler("wieder kaputt");
  };
  kind->InvalidateVisual();
  EXPECT_THROW(d.Zeichne(120, 50, 2), base::UngueltigeOperationFehler);
  // The mark for a full repaint survives the exception, so a later call does not build on the
  // broken picture.
  EXPECT_TRUE(d.AllesNeu());
}

// Änderungen an getrennten Stellen kommen als eigene Rechtecke; was in Pixeln zusammen nicht
// grösser ist als getrennt, als eines. Die Fläche gleicht danach einem ganz neu gemalten Bild.
TEST(Darstellung, GetrennteAenderungenAlsEigeneRechtecke) {
  // Builds the same tree twice, once for painting step by step and once for a full picture to
  // compare with.
  const auto baue = [] {
    auto wurzel = Neu<Testfeld>();
    wurzel->SetValue(UIElement::UseLayoutRoundingProperty, false);
    std::vector<Ref<Testfeld>> kinder;
    for (const Rect& r :
         {Rect{10.2, 10.2, 5, 5}, Rect{80, 30, 10, 10}, Rect{16, 10.2, 5, 5}, Rect{50, 5, 4, 4}})
      kinder.push_back(wurzel->Kind(r, kRot));
    return std::pair{wurzel, kinder};
  };
  auto [wurzel, kinder] = baue();
  Darstellung d(wurzel, Color{255, 0, 255, 0});
  // Sorted, because the order in which the rectangles arrive is not part of what is checked.
  const auto sortiert = [](std::span<const PixelRechteck> r) {
    std::vector<PixelRechteck> v(r.begin(), r.end());
    std::sort(v.begin(), v.end(), [](const PixelRechteck& a, const PixelRechteck& b) {
      return std::tie(a.X, a.Y, a.Breite, a.Hoehe) < std::tie(b.X, b.Y, b.Breite, b.Hoehe);
    });
    return v;
  };
  EXPECT_EQ(d.Zeichne(100, 50, 1).size(), 1u);
  const auto faerbe = [&](std::size_t i, Color farbe) {
    kinder[i]->SetzeFarbe(farbe);
    kinder[i]->InvalidateVisual();
  };
  faerbe(0, Color{255, 0, 0, 255});
  faerbe(1, Color{255, 0, 0, 255});
  // A common rectangle would run from 9,9 to 91,41 and cover 2624 pixels, against 64 + 144 apart,
  // so two are reported.
  EXPECT_EQ(sortiert(d.Zeichne(100, 50, 1)), (std::vector<PixelRechteck>{{9, 9, 8, 8}, {79, 29, 12, 12}}));
  // In Einheiten getrennt, in Pixeln überlappend: ein Rechteck.
  faerbe(0, Color{255, 255, 255, 0});
  faerbe(2, Color{255, 255, 255, 0});
  // The children end at 15.2 and begin at 16, but in pixels they cover 9 to 17 and 15 to 22.
  // Together that is 13 × 8 = 104 pixels, less than 64 + 56 = 120 apart, so they are joined.
  EXPECT_EQ(sortiert(d.Zeichne(100, 50, 1)), (std::vector<PixelRechteck>{{9, 9, 13, 8}}));
  faerbe(1, Color{255, 0, 255, 255});
  faerbe(2, Color{255, 0, 0, 0});
  faerbe(3, Color{255, 255, 0, 255});
  EXPECT_EQ(d.Zeichne(100, 50, 2).size(), 1u) << "neue Skalierung: alles";
  faerbe(0, Color{255, 10, 20, 30});
  faerbe(3, Color{255, 40, 50, 60});
  // Same rule at scale 2: child 3 spans 100 to 108 and 10 to 18 pixels, widened by one on each
  // side to 10 × 10 at 99,9.
  EXPECT_EQ(sortiert(d.Zeichne(100, 50, 2)), (std::vector<PixelRechteck>{{19, 19, 13, 13}, {99, 9, 10, 10}}));

  auto [frisch, frischeKinder] = baue();
  // The last colour each child received above, in the order of the children; a change to a faerbe
  // call above may need one here.
  const Color farben[] = {{255, 10, 20, 30}, {255, 0, 255, 255}, {255, 0, 0, 0}, {255, 40, 50, 60}};
  for (std::size_t i = 0; i < frischeKinder.size(); ++i)
    frischeKinder[i]->SetzeFarbe(farben[i]);
  Darstellung ganz(frisch, Color{255, 0, 255, 0});
  ganz.Zeichne(100, 50, 2);
  // Compares the pixels of the surface painted in pieces with those painted at once. A missed or
  // too small rectangle would leave old pixels behind.
  EXPECT_EQ(d.Flaeche()->Pixel(), ganz.Flaeche()->Pixel());
}

TEST(Fensterbindung, RuhigesFensterKostetNichts) {
  Aufbau a;
  EXPECT_EQ(a.Fenster->Anforderungen, 1);  // das erste Bild
  EXPECT_EQ(a.Bild().size(), 1u);
  EXPECT_FALSE(a.Fenster->Angefordert());
  // The return value says whether a picture was due; without a request the tick does nothing.
  EXPECT_FALSE(a.Fenster->Takt());

  a.Kind->InvalidateVisual();
  EXPECT_TRUE(a.Fenster->Angefordert());
  // The child spans 10 to 30 and 10 to 20; one pixel more on each side gives 22 × 12 at 9,9.
  EXPECT_EQ(a.Bild(), (std::vector<PixelRechteck>{{9, 9, 22, 12}}));
  EXPECT_FALSE(a.Fenster->Angefordert());

  // Ein Takt ohne Änderung zeigt nichts und fordert nichts an.
  a.Fenster->FordereBildAn();
  // Taken after the test's own request, so that just requests made by the binding during the tick
  // would raise it.
  const auto anforderungen = a.Fenster->Anforderungen;
  EXPECT_TRUE(a.Bild().empty());
  EXPECT_EQ(a.Fenster->Anforderungen, anforderungen);
}

TEST(Fensterbindung, LayoutOhneRuhe) {
  Fehlersenke senke;
  Aufbau a;
  // Arranging makes the measure invalid again, so this layout can never settle and would ask for
  // pictures without end.
  a.Inhalt->BeimAnordnen = [&] { a.Inhalt->InvalidateMeasure(); };
  a.Inhalt->InvalidateMeasure();
  EXPECT_TRUE(a.Fenster->Takt());
  EXPECT_FALSE(a.Bindung->Angehalten());
  EXPECT_TRUE(a.Fenster->Takt());  // zweimal gezeichnet, dann Ruhe
  // After two pictures in a row with an invalid layout the binding stops asking. The window goes
  // quiet, although the content is still invalid.
  EXPECT_TRUE(a.Bindung->Angehalten());
  EXPECT_FALSE(a.Fenster->Takt());
  EXPECT_EQ(senke.Meldungen(), std::vector<std::string>{Fensterbindung::kLayoutMeldung});

  // Eine Taste fängt wieder an; die Meldung kommt nicht noch einmal.
  a.Fenster->Sende(EingabeEreignis::Taste(true, Key::A, ModifierKeys::None, false, 1));
  // Input lifts the halt and requests a picture, so the user can get out of the state. Two more
  // bad pictures stop it again.
  EXPECT_FALSE(a.Bindung->Angehalten());
  EXPECT_TRUE(a.Fenster->Angefordert());
  a.Bild();
  a.Bild();
  EXPECT_TRUE(a.Bindung->Angehalten());
  EXPECT_EQ(senke.Anzahl(), 1u);

  // Kommt das Layout zur Ruhe, darf ein späteres Problem wieder gemeldet werden.
  a.Inhalt->BeimAnordnen = nullptr;
  // A change of size starts the pictures again after the halt. With the handler gone the layout
  // settles, and the count of invalid pictures returns to 0.
  a.Fenster->Melde(FensterAenderungsArt::Groesse);
  a.Bild();
  EXPECT_EQ(a.Bindung->UngueltigeBilder(), 0);
  a.Inhalt->BeimAnordnen = [&] { a.Inhalt->InvalidateMeasure(); };
  a.Inhalt->InvalidateMeasure();
  a.Bild();
  a.Bild();
  // The quiet picture in between has armed the message again; without it the count would stay at
  // 1.
  EXPECT_EQ(senke.Anzahl(), 2u);
  // The handler refers to the local a and must not run again while that is taken down.
  a.Inhalt->BeimAnordnen = nullptr;
}

TEST(Fensterbindung, VerborgenSpeicherknappSichtbar) {
  Aufbau a;
  a.Bild();
  a.Fenster->Melde(FensterAenderungsArt::Speicherknapp);  // sichtbar: nur entlasten
  // A visible window keeps its surface under memory pressure; hidden, it gives the surface up at
  // once, as the next step shows.
  EXPECT_NE(a.Bindung->Darstellung().Flaeche(), nullptr);

  a.Fenster->Melde(FensterAenderungsArt::Verborgen);
  EXPECT_TRUE(a.Bindung->Verborgen());
  EXPECT_EQ(a.Bindung->Darstellung().Flaeche(), nullptr);
  a.Kind->InvalidateVisual();
  a.Fenster->Melde(FensterAenderungsArt::Groesse);
  a.Fenster->Melde(FensterAenderungsArt::Speicherknapp);
  // Neither damage in the tree nor window messages request pictures while the window is hidden.
  EXPECT_FALSE(a.Fenster->Angefordert());
  // Forces a tick that the binding did not ask for, to show that the tick itself checks the hidden
  // state as well.
  a.Fenster->FordereBildAn();
  EXPECT_TRUE(a.Bild().empty());  // verborgen zeichnet nicht
  EXPECT_EQ(a.Bindung->Darstellung().Flaeche(), nullptr);

  a.Fenster->Melde(FensterAenderungsArt::Sichtbar);
  EXPECT_TRUE(a.Fenster->Angefordert());
  // The surface was given up, so the return needs the full picture and not just the child damaged
  // meanwhile.
  EXPECT_EQ(a.Bild(), (std::vector<PixelRechteck>{{0, 0, 200, 100}}));
}

TEST(Fenstereinzuege, Begrenzt) {
  struct Fall {
    Thickness Einzuege, Tastatur;
    graphics::Size Groesse;
    Thickness ErwarteteEinzuege, ErwarteteTastatur;
  };
  // Order is left, top, right, bottom. Negative, NaN and infinite values become 0. Opposite sides
  // must fit the window together, with left and top served first: in a width of 40, left 30 stays
  // and right 50 shrinks to 10. With a NaN width no room is left for the sides. A value ends at
  // 100000, and the keyboard is limited on its own.
  const Fall faelle[] = {
      {{-5, kNaN, 30, 20}, {}, {40, 10}, {0, 0, 30, 10}, {}},
      {{30, 0, 50, 0}, {0, 0, 0, 8}, {40, 10}, {30, 0, 10, 0}, {0, 0, 0, 8}},
      {{kUnendlich, 4, 4, 4}, {0, 0, 0, 20}, {kNaN, 10}, {0, 4, 0, 4}, {0, 0, 0, 10}},
      {{2e5, 2e5, 0, 0}, {}, {3e5, 3e5}, {1e5, 1e5, 0, 0}, {}},
  };
  for (const auto& f : faelle) {
    const auto b = Fenstereinzuege::Begrenzt(f.Einzuege, f.Tastatur, f.Groesse);
    EXPECT_EQ(b.Einzuege, f.ErwarteteEinzuege);
    EXPECT_EQ(b.Tastatur, f.ErwarteteTastatur);
  }

  // Die Bindung reicht sie bereinigt an die Wurzel, beim Bau und bei jeder Änderung.
  Aufbau a({Fensterdienst::Einzuege}, {40, 10});
  // At construction the recording window has no insets yet; the raw values set next arrive at the
  // root already limited.
  EXPECT_EQ(a.Bindung->Fensterwurzel()->Sicher(), Thickness{});
  a.Fenster->Rand = {-5, kNaN, 30, 20};
  a.Fenster->Melde(FensterAenderungsArt::Einzuege);
  EXPECT_EQ(a.Bindung->Fensterwurzel()->Sicher(), (Thickness{0, 0, 30, 10}));
}

TEST(Fensterbindung, ScheiternderBauGibtDenInhaltFrei) {
  auto fenster = std::make_shared<Aufzeichnungsfenster>(
      graphics::Size{200, 100}, 1, std::set<Fensterdienst>{Fensterdienst::Barriere, Fensterdienst::Ablage});
  // The accessibility service fails during construction, so subscriptions and services set up
  // before it have to be undone.
  fenster->BarriereScheitert = true;
  auto inhalt = Neu<Testfeld>();
  EXPECT_THROW(Fensterbindung::Erzeuge(fenster, inhalt, std::nullopt), base::UngueltigeOperationFehler);
  EXPECT_EQ(inhalt->VisualParent(), nullptr);
  EXPECT_FALSE(fenster->Eingabe().HatAbonnenten());
  EXPECT_FALSE(fenster->Geaendert().HatAbonnenten());
  EXPECT_FALSE(fenster->BildTakt().HatAbonnenten());
  EXPECT_EQ(fenster->Verwaltung, nullptr);
  // The local variable is the one owner left, so nothing from the failed attempt still holds the
  // window.
  EXPECT_EQ(fenster.use_count(), 1);  // keine Dienste mehr bei einer toten Eingabeverwaltung

  // The same window and content can be bound again, which would not work if the first attempt
  // still held them.
  auto zweite = Fensterbindung::Erzeuge(fenster, inhalt, std::nullopt);
  EXPECT_EQ(inhalt->VisualParent(), zweite->Fensterwurzel());
  zweite->Dispose();

  EXPECT_THROW(Fensterbindung::Erzeuge(nullptr, inhalt, std::nullopt), base::ArgumentNullFehler);
  EXPECT_THROW(Fensterbindung::Erzeuge(fenster, nullptr, std::nullopt), base::ArgumentNullFehler);
}

TEST(Fensterbindung, DiensteHinUndZurueck) {
  const std::set<Fensterdienst> alle = {Fensterdienst::Texteingabe,  Fensterdienst::Cursor,
                                        Fensterdienst::Ablage,       Fensterdienst::Ziehen,
                                        Fensterdienst::Dateiauswahl, Fensterdienst::Druckdienst,
                                        Fensterdienst::Pipette,      Fensterdienst::Systemansichten,
                                        Fensterdienst::Einzuege,     Fensterdienst::Barriere};
  Aufbau a(alle);
  auto& e = a.Bindung->Eingabe();
  // The window receives the input manager of this binding by address; on disposal the pointer is
  // cleared again.
  EXPECT_EQ(a.Fenster->Verwaltung, &e);
  EXPECT_EQ(e.Zwischenablage.get(), a.Fenster->Biete<IHostAblage>());
  for (const bool da :
       {!!e.ZiehenHinaus, !!e.Dateiauswahl, !!e.Druckdienst, !!e.Pipette, !!e.Systemansichten})
    EXPECT_TRUE(da);
  // The window is told once even without a tree, with null; disposal makes a second call out of
  // it.
  EXPECT_EQ(a.Fenster->BaumGesetzt, 1);  // ohne Anschluss der Barrierefreiheit: kein Baum
  EXPECT_EQ(a.Fenster->Baum, nullptr);

  // Texteingabe: an das Fenster, und mit offener Tastatur holt die Wurzel den Fokus ins Bild.
  a.Bild();
  // The element needs the focus first, since showing the focus refers to it. The pictures before
  // and after use up pending requests, so the check further down sees just what the text input
  // causes.
  a.Kind->SetValue(UIElement::FocusableProperty, true);
  ASSERT_TRUE(a.Kind->Focus());
  a.Bild();
  e.MeldeTexteingabe(a.Kind.get(), true, Tastaturart::Text, Eingabeaktion::Standard, false, false, 0, 0, 1,
                     10);
  ASSERT_EQ(a.Fenster->Texteingaben.size(), 1u);
  EXPECT_TRUE(a.Fenster->Texteingaben[0].Aktiv);
  EXPECT_FALSE(a.Bindung->Fensterwurzel()->FokusZeigen());  // keine Tastatur offen
  EXPECT_FALSE(a.Fenster->Angefordert());
  a.Fenster->Tastatur = {0, 0, 0, 40};
  a.Fenster->Melde(FensterAenderungsArt::Einzuege);
  // Uses up the picture requested for the insets; otherwise the final check for a request would
  // prove nothing about the text input.
  a.Bild();
  e.MeldeTexteingabe(a.Kind.get(), true, Tastaturart::Text, Eingabeaktion::Standard, false, false, 2, 0, 1,
                     10);
  ASSERT_EQ(a.Fenster->Texteingaben.size(), 2u);
  // The keyboard is now 40 high, so the same report also makes the root bring the focused element
  // into view and requests a picture.
  EXPECT_TRUE(a.Bindung->Fensterwurzel()->FokusZeigen());
  EXPECT_TRUE(a.Fenster->Angefordert());

  // Ein Dienst, den jemand anders eingesetzt hat, bleibt beim Abbau.
  auto fremd = std::make_shared<Aufzeichnungsfenster>(graphics::Size{1, 1}, 1,
                                                      std::set<Fensterdienst>{Fensterdienst::Ablage});
  // Replaces the clipboard that the binding had set. On disposal it may remove just what is still
  // its own, so this one has to stay while the other services go.
  e.Zwischenablage = fremd->BieteGeteilt<IHostAblage>();
  const Ref<Testfeld> inhalt = a.Inhalt;
  a.Bindung->Dispose();
  EXPECT_EQ(e.Zwischenablage.get(), fremd->Biete<IHostAblage>());
  for (const bool da :
       {!!e.ZiehenHinaus, !!e.Dateiauswahl, !!e.Druckdienst, !!e.Pipette, !!e.Systemansichten})
    EXPECT_FALSE(da);
  EXPECT_EQ(a.Fenster->Verwaltung, nullptr);
  EXPECT_EQ(a.Fenster->BaumGesetzt, 2);
  EXPECT_EQ(inhalt->VisualParent(), nullptr);
  EXPECT_FALSE(a.Fenster->Eingabe().HatAbonnenten());
  e.Zwischenablage.reset();
}

TEST(Fensterbindung, ZurueckUndSchliessen) {
  Aufbau a({Fensterdienst::Zurueck});
  a.Bild();
  std::int32_t geschlossen = 0;
  auto abo = a.Bindung->Geschlossen().Abonniere([&] { ++geschlossen; });

  // Ein Schliesshandler, der abbricht, hält das Fenster offen.
  auto halten =
      a.Fenster->SchliessenAngefragt().Abonniere([](CancelEventArgs& s, IHostWindow&) { s.Cancel = true; });
  // The back input is not handled by the content, so the binding passes it to the host window.
  // That one asks before closing, and the handler refuses.
  a.Fenster->Sende(Zurueck());
  EXPECT_EQ(a.Fenster->Zurueck, 1);
  EXPECT_FALSE(a.Fenster->Zu());
  EXPECT_FALSE(a.Bindung->Verworfen());

  // With the refusing handler gone, the same input closes the window, disposes the binding and
  // frees the content.
  halten.Beende();
  a.Fenster->Sende(Zurueck());
  EXPECT_TRUE(a.Fenster->Zu());
  EXPECT_TRUE(a.Bindung->Verworfen());
  EXPECT_EQ(geschlossen, 1);
  EXPECT_EQ(a.Inhalt->VisualParent(), nullptr);
  // A late message from the host must not raise the event a second time.
  a.Fenster->Melde(FensterAenderungsArt::Geschlossen);
  EXPECT_EQ(geschlossen, 1);
}

// Ein Teilnehmer, der im Takt etwas tut; true hält die Bilder am Laufen.
struct Taktgeber final : ITaktTeilnehmer {
  // Has to be set before the first tick, because an empty function would throw when called.
  std::function<bool(std::int64_t)> Tue;
  bool Takt(std::int64_t zeit) override { return Tue(zeit); }
};

TEST(Fensterbindung, AnimationenUndSchliessenImTakt) {
  Aufbau a;
  a.Bild();
  auto geber = std::make_shared<Taktgeber>();
  std::vector<std::int64_t> zeiten;
  // Returns true for the first two calls and false for the third, after which no further picture
  // is requested.
  geber->Tue = [&](std::int64_t z) {
    zeiten.push_back(z);
    return zeiten.size() < 3;
  };
  a.Bindung->Eingabe().MeldeAnimation(geber);
  EXPECT_TRUE(a.Fenster->Angefordert());
  // Times grow with the number of calls so far: 16, 32, 48. The fourth tick finds no request and
  // ends the loop.
  while (a.Fenster->Takt(16 * std::int64_t(zeiten.size() + 1))) {
  }
  EXPECT_EQ(zeiten, (std::vector<std::int64_t>{16, 32, 48}));

  // Schliesst ein Teilnehmer das Fenster und lässt ein Handler die Bindung fallen, endet der Takt
  // ohne sie anzufassen.
  auto abo = a.Bindung->Geschlossen().Abonniere([&] { a.Bindung.reset(); });
  // Observes the binding without keeping it alive, so the check below can tell whether it was
  // really destroyed.
  const std::weak_ptr<Fensterbindung> schwach = a.Bindung;
  geber->Tue = [&](std::int64_t) {
    a.Fenster->Dispose();
    return true;
  };
  a.Bindung->Eingabe().MeldeAnimation(geber);
  a.Fenster->Gezeigt.clear();
  // The tick did run, hence true, even though the window was closed during it.
  EXPECT_TRUE(a.Fenster->Takt(100));
  EXPECT_TRUE(a.Fenster->Gezeigt.empty());  // einem geschlossenen Fenster wird nichts mehr gezeigt
  EXPECT_TRUE(schwach.expired());
  EXPECT_EQ(a.Inhalt->VisualParent(), nullptr);
  EXPECT_FALSE(a.Fenster->BildTakt().HatAbonnenten());
}

TEST(Fensterbindung, BarrierebaumUeberSeinenAnschluss) {
  auto anschluss = std::make_shared<BarriereAnschluss>();
  std::int32_t erzeugt = 0;
  // Called once per binding with its root; the counter shows that the tree is not built again
  // later.
  anschluss->Erzeuge = [&](const std::shared_ptr<Fensterwurzel>& w) {
    EXPECT_NE(w, nullptr);
    ++erzeugt;
    return std::make_shared<Barrierebaum>();
  };
  anschluss->Aktiv = [](const Barrierebaum& b) { return b.Aktiv; };
  anschluss->MarkiereNeubau = [](Barrierebaum& b) { ++b.Neubauten; };
  anschluss->Aktualisiere = [](Barrierebaum& b) {
    ++b.Abgleiche;
    return true;
  };
  // The explicit return type is needed: without it the lambda would return a copy of the event
  // instead of a reference to it.
  anschluss->AktualisierungAngefordert = [](Barrierebaum& b) -> base::Abonnierbar<>& {
    return b.Angefordert;
  };
  anschluss->Deaktiviere = [](Barrierebaum& b) {
    ++b.Deaktivierungen;
    b.Aktiv = false;
  };
  Anschluesse::Registriere(anschluss);
  {
    // Stands in its own block so that the window is gone before the registration is removed.
    Aufbau a({Fensterdienst::Barriere});
    const auto baum = a.Fenster->Baum;
    ASSERT_NE(baum, nullptr);
    EXPECT_EQ(a.Bindung->Barriere(), baum);
    EXPECT_EQ(erzeugt, 1);

    a.Bild();  // inaktiv: kein Abgleich
    EXPECT_EQ(baum->Abgleiche, 0);
    baum->Aktiv = true;
    baum->Angefordert.Loese();
    // A request from the tree has to bring about a picture, because the comparison happens during
    // the tick.
    EXPECT_TRUE(a.Fenster->Angefordert());
    a.Bild();  // nichts gemalt: Abgleich ohne Neubau
    EXPECT_EQ(baum->Abgleiche, 1);
    // The tick painted nothing, so the existing structure is compared but not marked for
    // rebuilding. After the child is painted, both happen.
    EXPECT_EQ(baum->Neubauten, 0);
    a.Kind->InvalidateVisual();
    a.Bild();
    EXPECT_EQ(baum->Abgleiche, 2);
    EXPECT_EQ(baum->Neubauten, 1);

    // Disposal deactivates the tree, takes it from the window and ends the subscription, although
    // the test still holds the tree itself.
    a.Bindung->Dispose();
    EXPECT_EQ(baum->Deaktivierungen, 1);
    EXPECT_EQ(a.Fenster->Baum, nullptr);
    EXPECT_EQ(a.Bindung->Barriere(), nullptr);
    EXPECT_FALSE(baum->Angefordert.HatAbonnenten());
  }
  // An object whose functions are not set is refused on registration, not later when a window uses
  // it.
  EXPECT_THROW(Anschluesse::Registriere(std::make_shared<BarriereAnschluss>()), base::ArgumentFehler);
  // The typed null removes the entry of this kind; it is shared by later tests in the same
  // program.
  Anschluesse::Registriere(std::shared_ptr<const BarriereAnschluss>());
}

TEST(Anschluesse, EintragenUndLesenAusVerschiedenenThreads) {
  auto anschluss = std::make_shared<MenueAnschluss>();
  std::atomic<std::int32_t> gefragt = 0;
  anschluss->Systemmenue = [&](Fensterwurzel&) -> std::shared_ptr<Menu> {
    ++gefragt;
    // Answers that there is no menu, so the window must not hold one at the end, however the
    // threads interleave.
    return nullptr;
  };
  anschluss->SetzeImSystem = [](Menu&, bool) {};
  // Written by one thread and read by the other, hence atomic.
  std::atomic<bool> fertig = false;
  std::thread eintragen([&] {
    while (!fertig) {
      Anschluesse::Registriere(anschluss);
      // Each round ends without a registration, so nothing is left over once the thread has been
      // joined.
      Anschluesse::Registriere(std::shared_ptr<const MenueAnschluss>());
    }
  });
  Aufbau a({Fensterdienst::Menueleiste});
  for (int i = 0; i < 200; ++i) {
    // The menu is asked for after a layout run, so the layout is made invalid before each tick.
    a.Inhalt->InvalidateMeasure();
    a.Bild();
  }
  fertig = true;
  // Joined while the connection and the flag still exist, since the thread refers to both.
  eintragen.join();
  EXPECT_EQ(a.Fenster->Menue, nullptr);
  // Just an upper bound: one question at most for the construction and one for each of the 200
  // pictures. Many may find no registration and go uncounted.
  EXPECT_LE(gefragt.load(), 201);
}

TEST(Fensterbindung, NativeMenueleiste) {
  auto anschluss = std::make_shared<MenueAnschluss>();
  std::shared_ptr<Menu> gewuenscht = std::make_shared<Menu>();
  std::vector<std::pair<Menu*, bool>> imSystem;
  // Captures by reference, so assigning another menu to gewuenscht changes the answer of the
  // registered function.
  anschluss->Systemmenue = [&](Fensterwurzel&) { return gewuenscht; };
  anschluss->SetzeImSystem = [&](Menu& m, bool ja) { imSystem.emplace_back(&m, ja); };
  Anschluesse::Registriere(anschluss);
  {
    Aufbau a({Fensterdienst::Menueleiste});
    // Keeps the first menu alive after the change, so its address stays valid for the comparison
    // and cannot be reused by the second.
    const auto erstes = gewuenscht;
    a.Bild();
    EXPECT_EQ(a.Fenster->Menue, erstes);
    a.Kind->InvalidateVisual();
    a.Bild();  // das Layout war gültig: keine Prüfung
    EXPECT_EQ(a.Fenster->MenueGesetzt, 1);

    gewuenscht = std::make_shared<Menu>();
    // The new wish alone is not noticed; a layout run is what makes the binding ask again.
    a.Inhalt->InvalidateMeasure();
    a.Bild();
    EXPECT_EQ(a.Fenster->Menue, gewuenscht);
    // The old menu is released before the new one is marked, so the two are never marked at the
    // same time.
    EXPECT_EQ(imSystem, (std::vector<std::pair<Menu*, bool>>{
                            {erstes.get(), true}, {erstes.get(), false}, {gewuenscht.get(), true}}));
    a.Bindung->Dispose();
    // On disposal the mark is taken back as well; otherwise the menu would still count as shown by
    // the system.
    EXPECT_EQ(imSystem.back(), (std::pair<Menu*, bool>{gewuenscht.get(), false}));
    EXPECT_EQ(a.Fenster->Menue, nullptr);
  }
  Anschluesse::Registriere(std::shared_ptr<const MenueAnschluss>());
}

}  // namespace
}  // namespace velmor::ui
