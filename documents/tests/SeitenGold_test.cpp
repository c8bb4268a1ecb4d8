// Goldbilder der eigenen Regeln des Seitenmalers: nachgemachtes Fett und Schräg, Musterkacheln,
// Deckkraft je Kind einer Gruppe, der graue Rahmen einer kaputten SVG-Grafik, der vertauschte
// Kreisverlauf und ein Bild im gespiegelten Kontext. Gemalt und gerastert wird wie in der
// Seitenansicht; verglichen wird Pixelwort für Pixelwort mit PNG-Dateien unter tests/data/gold.
// VELMOR_GOLD_NEU=1 schreibt die Bilder neu und besteht.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "base/tests/Orte.h"
#include "documents/SeitenZeichner.h"
#include "documents/tests/Testbild.h"
#include "graphics/PixelFlaeche.h"
#include "graphics/PngDecoder.h"
#include "graphics/Rasterisierer.h"
#include "graphics/tests/PngSchreiber.h"

namespace velmor::documents {
namespace {

template <class T>
std::shared_ptr<T> Neu(AnzeigeStil stil = {}) {
  return std::make_shared<T>(0, std::move(stil));
}

Zahlenliste Zahlen(std::vector<double> w) {
  return std::make_shared<const std::vector<double>>(std::move(w));
}

// The colour is written into the by-value style, so a style shared by the caller stays as it was.
// Scenes that fill with a pattern or gradient pass an empty colour and set the special fill in the
// style.
std::shared_ptr<AnzeigeForm> Rechteck(double x, double y, double w, double h, AnzeigeFarbe farbe,
                                      AnzeigeStil stil = {}) {
  stil.Fuellung = farbe;
  auto f = Neu<AnzeigeForm>(std::move(stil));
  f->Art = AnzeigeFormArt::Rechteck;
  f->Werte = Zahlen({x, y, w, h});
  f->Fuellen = true;
  return f;
}

// Copies the text into a vector owned by the element, because the string view itself keeps nothing
// alive while the page is drawn.
std::shared_ptr<AnzeigeSvg> Svg(std::string_view text, double x, double y, double w, double h) {
  auto e = Neu<AnzeigeSvg>();
  e->Bytes = Bytebereich::Ganz(std::make_shared<const std::vector<std::uint8_t>>(text.begin(), text.end()));
  e->X = x, e->Y = y, e->Breite = w, e->Hoehe = h;
  e->Einpassen = true;
  return e;
}

// The name doubles as the stem of the gold file, so renaming a scene orphans its picture. Width
// and height are later cut to int for the pixel surface and should therefore be whole numbers.
// Elements come from a function, so each call builds them fresh.
struct Szene {
  std::string name;
  double breite, hoehe;
  std::function<std::vector<std::shared_ptr<const AnzeigeElement>>()> elemente;
};

std::vector<Szene> Szenen() {
  std::vector<Szene> s;
  s.push_back({"seite_fett_schraeg", 90, 40, [] {
                 std::vector<std::shared_ptr<const AnzeigeElement>> v;
                 const fonts::StandardFont schriften[] = {fonts::StandardFont::HelveticaBoldOblique,
                                                          fonts::StandardFont::TimesItalic};
                 for (int i = 0; i < 2; ++i) {
                   auto t = Neu<AnzeigeText>();
                   t->Text = "Agx";
                   // Page y runs upwards: the baselines 24 and 6 on a page 40 high end up 16 and
                   // 34 pixels below the top edge, so the two samples stand under each other.
                   t->X = 4, t->Grundlinie = 24 - i * 18, t->Groesse = 16;
                   t->Standard = schriften[i];
                   v.push_back(t);
                 }
                 return v;
               }});
  s.push_back({"seite_kacheln", 40, 40, [] {
                 auto muster = std::make_shared<AnzeigeMuster>();
                 // With y counted from the bottom of the 40 high page, the square from 36 to 40
                 // lies 0 to 4 below the top. The step equals the cell size, so neighbouring cells
                 // meet without gap or overlap.
                 muster->Inhalt = std::make_shared<const std::vector<std::shared_ptr<const AnzeigeElement>>>(
                     std::vector<std::shared_ptr<const AnzeigeElement>>{Rechteck(0, 36, 4, 4, {200, 0, 0})});
                 muster->Breite = muster->Hoehe = 8;
                 muster->SchrittX = muster->SchrittY = 8;
                 AnzeigeStil stil;
                 stil.FuellMuster = muster;
                 // A side of 30 is no multiple of the step 8, so tiles are cut at the edge of the
                 // shape and the clipping shows in the picture.
                 return std::vector<std::shared_ptr<const AnzeigeElement>>{Rechteck(3, 3, 30, 30, {}, stil)};
               }});
  s.push_back({"seite_deckkraft_je_kind", 40, 40, [] {
                 // The rectangles overlap from 15 to 25 in both directions. With opacity applied
                 // to each child, blue shines through red there; if the group were blended as a
                 // whole, the overlap would look like the rest of the red square.
                 return std::vector<std::shared_ptr<const AnzeigeElement>>{Svg(
                     "<svg xmlns='http://www.w3.org/2000/svg' width='40pt' height='40pt' viewBox='0 0 40 40'>"
                     "<g opacity='0.5'><rect width='25' height='25' fill='blue'/>"
                     "<rect x='15' y='15' width='25' height='25' fill='red'/></g></svg>",
                     0, 0, 40, 40)};
               }});
  // The text breaks off inside the tag and cannot be parsed, so the frame is what gets painted.
  // The margin of 5 on all sides keeps its whole outline inside the picture.
  s.push_back({"seite_grauer_rahmen", 40, 30,
               [] { return std::vector<std::shared_ptr<const AnzeigeElement>>{Svg("<svg", 5, 5, 30, 20)}; }});
  s.push_back({"seite_kreis_vertauscht", 40, 40, [] {
                 auto kreis = std::make_shared<AnzeigeKreisVerlauf>();
                 kreis->Halte = std::make_shared<const std::vector<AnzeigeHalt>>(
                     std::vector<AnzeigeHalt>{{0, {255, 255, 0}}, {1, {0, 0, 160}}});
                 // The start circle is the larger one, which makes the painter swap the two ends.
                 // The end point (14, 14) is about 8.5 away from the centre (20, 20) and so lies
                 // inside the radius 15, but off centre.
                 kreis->X0 = 20, kreis->Y0 = 20, kreis->R0 = 15, kreis->R1 = 0;
                 kreis->X1 = 14, kreis->Y1 = 14;
                 AnzeigeStil stil;
                 stil.FuellVerlauf = kreis;
                 return std::vector<std::shared_ptr<const AnzeigeElement>>{Rechteck(0, 0, 40, 40, {}, stil)};
               }});
  s.push_back({"seite_bild_gespiegelt", 40, 20, [] {
                 // Im gespiegelten Kontext bleibt die Reihenfolge der beiden Pixel wie im Original.
                 std::vector<std::shared_ptr<const AnzeigeElement>> v;
                 for (int i = 0; i < 2; ++i) {
                   AnzeigeStil stil;
                   // The matrix maps x to 40 − x: the frame from 2 to 18 lands at 22 to 38, beside
                   // the first image and not on it.
                   if (i == 1)
                     stil.Matrix = AnzeigeMatrix{-1, 0, 0, 1, 40, 0};
                   auto b = Neu<AnzeigeBild>(stil);
                   b->Bytes = Bytebereich::Ganz(testbild::Png2x1());
                   b->Platzierung = ImagePlacement::Frame(2, i == 0 ? 11 : 1, 16, 8);
                   // The frame of 16 by 8 has the same proportions as the image of 2 by 1, so each
                   // source pixel fills a square of 8 by 8.
                   b->Platzierung.Fit = ImageFit::Stretch;
                   v.push_back(b);
                 }
                 return v;
               }});
  return s;
}

// Runs a scene through the painter and the rasteriser, with one pixel per page unit. The drawing
// is handed over as a raw pointer, so the painted page has to stay alive until rasterising is
// done.
graphics::PixelFlaeche Male(const Szene& s) {
  Anzeigeliste liste;
  liste.Breite = s.breite, liste.Hoehe = s.hoehe;
  liste.Elemente = s.elemente();
  const auto seite = SeitenZeichner::Zeichne(&liste);
  graphics::PixelFlaeche flaeche(int(s.breite), int(s.hoehe));
  graphics::Rasterisierer r;
  r.Zeichne(seite.Zeichnung.get(), &flaeche, flaeche.Gesamt(), 1);
  return flaeche;
}

TEST(SeitenGold, GleichDenGoldbildern) {
  const auto ordner = ::velmor::base::test::Testdaten() / "gold";
  const char* neu = std::getenv("VELMOR_GOLD_NEU");
  for (const auto& s : Szenen()) {
    const auto ist = Male(s);
    const auto pfad = ordner / (s.name + ".png");
    // Only the exact value 1 rewrites the pictures; an empty value or 0 still compares. The
    // continue skips every check for the scene, so such a run says nothing about correctness.
    if (neu && std::string(neu) == "1") {
      std::filesystem::create_directories(ordner);
      graphics::testhilfe::SchreibePng(pfad, ist);
      continue;
    }
    ASSERT_TRUE(std::filesystem::exists(pfad)) << s.name << " fehlt (mit VELMOR_GOLD_NEU=1 erzeugen)";
    std::ifstream ein(pfad, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(ein), {}};
    const auto soll = graphics::PngDecoder::Decode(bytes);
    // Sizes must agree before the pixel loop, since the index into the decoded bytes is computed
    // with the width of the fresh picture and could otherwise run past the end.
    ASSERT_EQ(soll.Width(), ist.Breite()) << s.name;
    ASSERT_EQ(soll.Height(), ist.Hoehe()) << s.name;
    int abweichend = 0;
    for (int y = 0; y < ist.Hoehe(); ++y)
      for (int x = 0; x < ist.Breite(); ++x) {
        const std::uint8_t* p =
            soll.Rgba().data() + (std::size_t(y) * std::size_t(ist.Breite()) + std::size_t(x)) * 4;
        // The decoder delivers the bytes R, G, B, A while the surface holds words with alpha on
        // top. Bytes 200, 0, 0, 255 become 0xFFC80000.
        const std::uint32_t w =
            std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
        abweichend += w != ist(x, y);
      }
    // Differences are counted first and reported once per scene, and EXPECT lets the remaining
    // scenes run as well.
    EXPECT_EQ(abweichend, 0) << s.name;
  }
}

}  // namespace
}  // namespace velmor::documents
