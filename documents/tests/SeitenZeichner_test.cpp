/*
 * Feeds small display lists to the page painter and checks the recorded drawing commands instead
 * of pixels. The helpers build elements, paint them on a page 200 wide and by default 100 high,
 * and reduce the result to its sequence of command kinds. Input y runs upwards and output y
 * downwards, so many expected values are 100 minus the input. Content that cannot be shown must
 * not throw; it appears as a counted message in the findings. The font tests also depend on state
 * that outlives a single call, namely the table of typefaces made for embedded fonts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "base/Fehler.h"
#include "documents/SeitenZeichner.h"
#include "documents/tests/Testbild.h"
#include "graphics/BitmapSource.h"
#include "graphics/Brush.h"
#include "graphics/DrawingCommand.h"
#include "graphics/GlyphRun.h"
#include "graphics/Pen.h"

namespace velmor::documents {
namespace {

using graphics::DrawingCommandKind;
using K = DrawingCommandKind;

template <class T>
std::shared_ptr<T> Neu(AnzeigeStil stil = {}) {
  return std::make_shared<T>(0, std::move(stil));
}

Zahlenliste Zahlen(std::vector<double> w) {
  return std::make_shared<const std::vector<double>>(std::move(w));
}

// The display list is a local that dies on return, so the painted page must own everything the
// tests read from it afterwards.
GezeichneteSeite Male(std::vector<std::shared_ptr<const AnzeigeElement>> elemente, double h = 100) {
  Anzeigeliste liste;
  liste.Breite = 200;
  liste.Hoehe = h;
  liste.Elemente = std::move(elemente);
  return SeitenZeichner::Zeichne(&liste);
}

// Pushes and pops are kept in order, so comparing the sequence also checks nesting and balance.
std::vector<K> Arten(const GezeichneteSeite& s) {
  std::vector<K> arten;
  for (const auto& b : s.Zeichnung->Commands())
    arten.push_back(b.Kind);
  return arten;
}

std::shared_ptr<AnzeigeForm> Rechteck(double x, double y, double w, double h, bool fuellen, bool konturieren,
                                      AnzeigeStil stil = {}) {
  auto f = Neu<AnzeigeForm>(std::move(stil));
  f->Art = AnzeigeFormArt::Rechteck;
  f->Werte = Zahlen({x, y, w, h});
  f->Fuellen = fuellen, f->Konturieren = konturieren;
  return f;
}

TEST(SeitenZeichner, ClipsBleibenAusgeglichen) {
  auto clip = Neu<AnzeigeBeschneidung>();
  clip->Art = AnzeigeFormArt::Rechteck;
  clip->Werte = Zahlen({0, 0, 10, 10});
  // Three clips face four group ends. The open depth runs 1, 2, 1, then the rectangle, then 2, 1,
  // 0; the last end finds nothing open and must not produce a Pop.
  const auto seite = Male({clip, clip, Neu<AnzeigeGruppenEnde>(), Rechteck(0, 0, 1, 1, true, false), clip,
                           Neu<AnzeigeGruppenEnde>(), Neu<AnzeigeGruppenEnde>(), Neu<AnzeigeGruppenEnde>()});
  EXPECT_EQ(Arten(seite),
            (std::vector<K>{K::PushClip, K::PushClip, K::Pop, K::DrawGeometry, K::PushClip, K::Pop, K::Pop}));
  // Clips still open at the end of the list are closed by the painter, otherwise they would reach
  // beyond the page.
  const auto offen = Male({clip, clip});
  EXPECT_EQ(Arten(offen), (std::vector<K>{K::PushClip, K::PushClip, K::Pop, K::Pop}));
  // The casts choose the overload, as a bare nullptr would fit both pointer types.
  EXPECT_THROW(SeitenZeichner::Zeichne(static_cast<const Anzeigeliste*>(nullptr)), base::ArgumentNullFehler);
  EXPECT_THROW(SeitenZeichner::Zeichne(static_cast<const Seitenszene*>(nullptr)), base::ArgumentNullFehler);
}

TEST(SeitenZeichner, FormenUndStifte) {
  // Ein Rechteck mit negativer Breite und Höhe deckt dasselbe wie seine normale Form.
  const auto a = Male({Rechteck(10, 20, -5, -8, true, false)});
  // The corner moves by the negative size: 10 − 5 = 5 and 20 − 8 = 12, with the size made
  // positive.
  const auto b = Male({Rechteck(5, 12, 5, 8, true, false)});
  EXPECT_EQ(a.Zeichnung->Commands()[0].Geometry->EngeGrenzen(),
            b.Zeichnung->Commands()[0].Geometry->EngeGrenzen());
  // Flipping turns the lower edge 12 and height 8 into the top edge 100 − 12 − 8 = 80.
  EXPECT_EQ(b.Zeichnung->Commands()[0].Geometry->EngeGrenzen(), (graphics::Rect{5, 80, 5, 8}));

  auto linie = Neu<AnzeigeForm>();
  linie->Art = AnzeigeFormArt::Linie;
  linie->Werte = Zahlen({0, 0, 10, 10});
  // A line encloses no area, so filling alone yields no command at all. Only the stroke below
  // makes it visible.
  linie->Fuellen = true;
  EXPECT_TRUE(Arten(Male({linie})).empty());
  linie->Konturieren = true;
  EXPECT_EQ(Arten(Male({linie})), std::vector<K>{K::DrawGeometry});

  AnzeigeStil stil;
  stil.Linienbreite = 2;
  // Negative and non-numeric lengths become 0 but keep their place. Dropping them would shift the
  // alternation of dashes and gaps.
  stil.Strichelung = Zahlen({4, -1, NAN, 6});
  stil.StrichPhase = 3;
  stil.Linienende = LineCap::Round;
  stil.Linienstoss = LineJoin::Bevel;
  const auto gestrichelt = Male({Rechteck(0, 0, 5, 5, false, true, stil)});
  const auto& stift = *gestrichelt.Zeichnung->Commands()[0].Pen;
  // In Linienbreiten: 4 / 2, 0, 0, 6 / 2 und die Phase 3 / 2.
  EXPECT_EQ(stift.DashArray(), (std::vector<double>{2, 0, 0, 3}));
  EXPECT_EQ(stift.DashOffset(), 1.5);
  // The style sets no miter limit here, so this pins the default.
  EXPECT_EQ(stift.MiterLimit(), 10);
  EXPECT_EQ(stift.LineCap(), graphics::PenLineCap::Round);
  EXPECT_EQ(stift.LineJoin(), graphics::PenLineJoin::Bevel);

  // A width that is not a number removes only the outline. The fill must survive in a single
  // command without a pen.
  stil.Linienbreite = NAN;
  const auto ohneKontur = Male({Rechteck(0, 0, 5, 5, true, true, stil)});
  ASSERT_EQ(ohneKontur.Zeichnung->Commands().size(), 1u);
  EXPECT_FALSE(ohneKontur.Zeichnung->Commands()[0].Pen);
  EXPECT_TRUE(ohneKontur.Zeichnung->Commands()[0].Brush);
}

TEST(SeitenZeichner, MischmodiMatrixUndDeckkraft) {
  struct Fall {
    std::optional<std::string> modus;
    bool schicht;
  };
  // Mode names are matched with their exact case, so the lower-case spelling opens no layer. A
  // number given as text does count as a mode. Normal, unknown and absent modes are painted
  // directly without a layer.
  const Fall faelle[] = {{"Multiply", true}, {"multiply", false}, {"Normal", false},
                         {"Quatsch", false}, {"1", true},         {std::nullopt, false}};
  for (const auto& f : faelle) {
    AnzeigeStil stil;
    stil.Mischmodus = f.modus;
    const auto arten = Arten(Male({Rechteck(0, 0, 1, 1, true, false, stil)}));
    EXPECT_EQ(arten.front() == K::PushBlendMode, f.schicht) << f.modus.value_or("-");
  }
  AnzeigeStil stil;
  stil.Matrix = AnzeigeMatrix{2, 0, 0, 2, 5, 7};
  stil.Deckkraft = 0.5;
  stil.Mischmodus = "Screen";
  const auto seite = Male({Rechteck(0, 0, 1, 1, true, false, stil)});
  // The order is part of the contract: the matrix lies outside, then blending, then opacity, and
  // each needs its own Pop after the shape.
  EXPECT_EQ(Arten(seite), (std::vector<K>{K::PushTransform, K::PushBlendMode, K::PushOpacity, K::DrawGeometry,
                                          K::Pop, K::Pop, K::Pop}));
  // Spiegeln, Seitenmatrix, zurückspiegeln: (x, y) → (2x + 5, 100 − (2(100 − y) + 7)).
  const auto& m = seite.Zeichnung->Commands()[0].Transform;
  // For (1, 10) this gives x = 2 · 1 + 5 = 7 and y = 100 − (2 · 90 + 7) = −87.
  EXPECT_EQ(m.Transform(graphics::Point{1, 10}), (graphics::Point{7, -87}));
}

TEST(SeitenZeichner, VerlaeufeUndFlaechen) {
  auto kreis = std::make_shared<AnzeigeKreisVerlauf>();
  kreis->Halte = std::make_shared<const std::vector<AnzeigeHalt>>(
      std::vector<AnzeigeHalt>{{0, {255, 0, 0}}, {0.25, {0, 255, 0}}, {1, {0, 0, 255}}});
  // The start radius is larger than the end radius, so the painter must turn the gradient round.
  // An offset t becomes 1 − t: the stop at 0.25 moves to 0.75, and the blue one at 1 becomes the
  // first.
  kreis->X0 = 10, kreis->Y0 = 20, kreis->R0 = 10, kreis->R1 = 0;
  kreis->ErweiterungAnfang = false;
  AnzeigeStil stil;
  stil.FuellVerlauf = kreis;
  const auto seite = Male({Rechteck(0, 0, 30, 30, true, true, stil)});
  ASSERT_EQ(seite.Zeichnung->Commands().size(), 2u);
  const auto* pinsel =
      dynamic_cast<const graphics::RadialGradientBrush*>(seite.Zeichnung->Commands()[0].Brush.get());
  ASSERT_TRUE(pinsel);
  // The centre comes from the larger circle, which was the start: (10, 20) flips to (10, 80).
  EXPECT_EQ(pinsel->Center(), (graphics::Point{10, 80}));
  EXPECT_EQ(pinsel->RadiusX(), 10);
  EXPECT_EQ(pinsel->Stops().front().Offset, 0);
  // Colours here carry alpha first, so this value is opaque blue.
  EXPECT_EQ(pinsel->Stops().front().Color, (graphics::Color{255, 0, 0, 255}));
  EXPECT_EQ(pinsel->Stops()[1].Offset, 0.75);
  // The extension flags change places together with the stops. The switched-off start therefore
  // appears as a switched-off end.
  EXPECT_TRUE(pinsel->ExtendStart());
  EXPECT_FALSE(pinsel->ExtendEnd());
  EXPECT_TRUE(seite.Zeichnung->Commands()[1].Pen);

  // With both radii 0 there is no circle left to paint. The fill is dropped, while the outline is
  // still drawn.
  kreis->R0 = 0;
  auto nullKreis = std::make_shared<AnzeigeKreisVerlauf>(*kreis);
  stil.FuellVerlauf = nullKreis;
  const auto ohne = Male({Rechteck(0, 0, 30, 30, true, true, stil)});
  ASSERT_EQ(ohne.Zeichnung->Commands().size(), 1u);
  EXPECT_TRUE(ohne.Zeichnung->Commands()[0].Pen);

  auto gitter = std::make_shared<AnzeigeGitterVerlauf>();
  // Each corner holds x, y and three colour components. The third corner (0, 10) flips to (0, 90),
  // which is checked below.
  gitter->Dreiecke = std::make_shared<const std::vector<GitterDreieck>>(
      std::vector<GitterDreieck>{{{0, 0, 1, 2, 3}, {10, 0, 4, 5, 6}, {0, 10, 7, 8, 9}}});
  auto flaeche = Neu<AnzeigeVerlaufsFlaeche>();
  flaeche->Verlauf = gitter;
  const auto g = Male({flaeche});
  ASSERT_EQ(g.Zeichnung->Commands().size(), 1u);
  const auto* netz = dynamic_cast<const graphics::MeshGradientBrush*>(g.Zeichnung->Commands()[0].Brush.get());
  ASSERT_TRUE(netz);
  EXPECT_EQ(netz->Triangles()[0].C, (graphics::Point{0, 90}));
  // A gradient area has no shape of its own, so it covers the whole page, far beyond the small
  // triangle.
  EXPECT_EQ(g.Zeichnung->Commands()[0].Geometry->EngeGrenzen(), (graphics::Rect{0, 0, 200, 100}));
}

TEST(SeitenZeichner, MusterKacheln) {
  auto muster = std::make_shared<AnzeigeMuster>();
  muster->Inhalt = std::make_shared<const std::vector<std::shared_ptr<const AnzeigeElement>>>(
      std::vector<std::shared_ptr<const AnzeigeElement>>{Rechteck(0, 0, 1, 1, true, false)});
  muster->Breite = muster->Hoehe = 10;
  muster->SchrittX = muster->SchrittY = 10;
  AnzeigeStil stil;
  stil.FuellMuster = muster;
  // The rectangle flips to the square from 0 to 20 in both directions. Step 10 needs two tiles per
  // axis, and one more on each side makes 4 · 4 = 16.
  const auto seite = Male({Rechteck(0, 80, 20, 20, true, false, stil)});
  std::size_t kacheln = 0;
  for (const auto& b : seite.Zeichnung->Commands())
    kacheln += b.Kind == K::DrawGeometry && b.Brush;
  // Spalten −1 … 2 und Zeilen −1 … 2 überdecken den Bereich.
  EXPECT_EQ(kacheln, 16u);
  // The clip comes first because the outer tiles reach past the shape and must be cut off.
  EXPECT_EQ(seite.Zeichnung->Commands().front().Kind, K::PushClip);

  // The style holds the same pattern object, so the change takes effect without setting it again.
  // Step 0.01 over a length of 20 means 2000 tiles per axis, about four million in all, and a
  // finding replaces them.
  muster->SchrittX = muster->SchrittY = 0.01;
  const auto zuViele = Male({Rechteck(0, 0, 20, 20, true, false, stil)});
  EXPECT_EQ(zuViele.Funde.at("Kachelmuster mit zu vielen Kacheln in der Vorschau nicht gezeigt"), 1);
  // Dividing 1e300 by 1e-300 overflows a double to infinity. The tile count must cope with that
  // before it is turned into a whole number.
  muster->SchrittX = muster->SchrittY = 1e-300;
  EXPECT_NO_THROW(Male({Rechteck(0, 0, 1e300, 1e300, true, false, stil)}));
}

TEST(SeitenZeichner, TextMitErsatzschriften) {
  // A width of 0 leaves the text at its natural width; other values stretch it to that length.
  auto text = [](fonts::StandardFont f, double breite = 0) {
    auto t = Neu<AnzeigeText>();
    t->Text = "Hi";
    t->X = 5, t->Grundlinie = 10, t->Groesse = 20;
    t->Standard = f;
    t->Breite = breite;
    return t;
  };
  auto fett = Male({text(fonts::StandardFont::HelveticaBoldOblique)});
  // Bold is imitated by painting the same run three times, and slant by the transform around the
  // runs.
  ASSERT_EQ(Arten(fett),
            (std::vector<K>{K::PushTransform, K::DrawGlyphRun, K::DrawGlyphRun, K::DrawGlyphRun, K::Pop}));
  const auto befehle = fett.Zeichnung->Commands();
  EXPECT_DOUBLE_EQ(befehle[0].Transform.M21, -SeitenZeichner::kSchraegNormal);
  EXPECT_DOUBLE_EQ(befehle[1].GlyphRun->OriginX(), 5);
  // The copies are shifted by half and by all of 2.5 percent of the size. At size 20 that is 0.25
  // and 0.5, so the runs start at 5, 5.25 and 5.5.
  EXPECT_DOUBLE_EQ(befehle[2].GlyphRun->OriginX(), 5 + 20 * 0.025 * 0.5);
  EXPECT_DOUBLE_EQ(befehle[3].GlyphRun->OriginX(), 5 + 20 * 0.025);
  EXPECT_DOUBLE_EQ(befehle[1].GlyphRun->OriginY(), 90);
  // H in Helvetica ist 722/1000 breit.
  EXPECT_DOUBLE_EQ(befehle[1].GlyphRun->Positions()[1].X, 14.44);
  // Glyph 0 stands for a missing character, so the substitute font must really contain the H.
  EXPECT_NE(befehle[1].GlyphRun->GlyphIds()[0], 0u);

  // A slanted font that is not bold gets a single run, and Times has its own slant constant.
  auto kursiv = Male({text(fonts::StandardFont::TimesItalic)});
  ASSERT_EQ(Arten(kursiv), (std::vector<K>{K::PushTransform, K::DrawGlyphRun, K::Pop}));
  EXPECT_DOUBLE_EQ(kursiv.Zeichnung->Commands()[0].Transform.M21, -SeitenZeichner::kSchraegTimes);

  const double breite = fonts::Standard14Fonts::Measure(fonts::StandardFont::Courier, u"Hi", 20);
  // All Courier glyphs are equally wide, 12 at size 20, so the word measures 24. Stretched to 48,
  // its second glyph starts at 24, exactly the natural width.
  auto gedehnt = Male({text(fonts::StandardFont::Courier, breite * 2)});
  EXPECT_DOUBLE_EQ(gedehnt.Zeichnung->Commands()[0].GlyphRun->Positions()[1].X, breite);

  // Invisible text is left out on purpose and is no defect, so it must not leave a finding either.
  auto unsichtbar = text(fonts::StandardFont::Courier);
  unsichtbar->Darstellung = TextRenderMode::Invisible;
  const auto leer = Male({unsichtbar});
  EXPECT_TRUE(Arten(leer).empty());
  EXPECT_TRUE(leer.Funde.empty());
}

TEST(SeitenZeichner, EingebetteteSchriftLebtMitDemSchriftobjekt) {
  std::ifstream datei("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
  if (!datei)
    GTEST_SKIP() << "fonts-dejavu-core fehlt";
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(datei), {}};
  auto tt = fonts::TrueTypeFont::Parse(bytes);
  // Only a weak pointer leaves the block below. It shows whether the typeface is still held
  // without keeping it alive itself.
  std::weak_ptr<graphics::IGlyphTypeface> schwach;
  {
    auto t = Neu<AnzeigeText>();
    t->Text = "ab";
    t->Groesse = 10;
    t->Schrift = std::make_shared<const fonts::PhysicalFont>(fonts::PhysicalFont::Eingebettet(tt));
    const auto a = Male({t});
    const auto b = Male({t});
    ASSERT_EQ(Arten(a), std::vector<K>{K::DrawGlyphRun});
    // Einmal je Schriftobjekt gemacht.
    EXPECT_EQ(a.Zeichnung->Commands()[0].GlyphRun->Typeface(),
              b.Zeichnung->Commands()[0].GlyphRun->Typeface());
    schwach = a.Zeichnung->Commands()[0].GlyphRun->Typeface();
    // The advance is given in font units, so it is multiplied by the size 10 and divided by the
    // units per em.
    EXPECT_EQ(a.Zeichnung->Commands()[0].GlyphRun->Positions()[1].X,
              tt->AdvanceWidth(tt->GidForCodepoint('a')) * 10.0 / tt->UnitsPerEm());
  }
  // The text element and both pages are gone by now, so this releases the test's last hold on the
  // font.
  tt.reset();
  // Die nächste Abfrage räumt den Eintrag der verschwundenen Schrift ab.
  auto t = Neu<AnzeigeText>();
  t->Text = "x";
  t->Groesse = 10;
  // Parsing the same bytes again gives a different font object. Entries belong to the object and
  // not to the content, so this lookup cannot revive the old one.
  auto anderes = fonts::TrueTypeFont::Parse(bytes);
  t->Schrift = std::make_shared<const fonts::PhysicalFont>(fonts::PhysicalFont::Eingebettet(anderes));
  Male({t});
  EXPECT_TRUE(schwach.expired());
}

// Ersatzschriften und die Tabelle der eingebetteten Schriften teilen alle Threads.
TEST(SeitenZeichner, SchriftenAusMehrerenThreads) {
  std::ifstream datei("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(datei), {}};
  // Without the font file the test still runs, but with the substitute fonts alone.
  const auto tt = bytes.empty() ? nullptr : fonts::TrueTypeFont::Parse(bytes);
  std::vector<std::thread> threads;
  // Every thread writes only to its own slot, and the slots are read after all joins, so the
  // counters need no lock.
  std::vector<std::size_t> laeufe(4);
  for (int i = 0; i < 4; ++i)
    threads.emplace_back([&, i] {
      for (int k = 0; k < 20; ++k) {
        auto t = Neu<AnzeigeText>();
        t->Text = "Wort";
        t->Groesse = 12;
        // Threads start three fonts apart, and 20 rounds pass through all 12 values. The threads
        // thus meet the same fonts at different moments.
        t->Standard = fonts::StandardFont((i * 3 + k) % 12);
        if (tt && k % 2)
          t->Schrift = std::make_shared<const fonts::PhysicalFont>(fonts::PhysicalFont::Eingebettet(tt));
        laeufe[std::size_t(i)] += Male({t}).Zeichnung->Commands().size();
      }
    });
  for (auto& t : threads)
    t.join();
  for (std::size_t n : laeufe)
    EXPECT_GE(n, 20u);
}

TEST(SeitenZeichner, BilderUndGespiegelteKontexte) {
  auto bild = Neu<AnzeigeBild>();
  bild->Bytes = Bytebereich::Ganz(testbild::Png2x1());
  bild->Platzierung = ImagePlacement::Frame(0, 0, 10, 10);
  // To cover a square of 10 by 10, the image of 2 by 1 grows to 20 by 10. The overhang is why a
  // clip surrounds the image.
  bild->Platzierung.Fit = ImageFit::Cover;
  const auto normal = Male({bild});
  ASSERT_EQ(Arten(normal), (std::vector<K>{K::PushClip, K::DrawImage, K::Pop}));
  const auto* quelle =
      dynamic_cast<const graphics::BitmapSource*>(normal.Zeichnung->Commands()[1].Image.get());
  ASSERT_TRUE(quelle);
  // Im gespiegelten Kontext wird jede Zeile umgedreht, damit die Seite das Bild richtig zeigt.
  AnzeigeStil spiegel;
  // The matrix maps x to 10 − x, which lays the frame from 0 to 10 onto itself, only mirrored.
  spiegel.Matrix = AnzeigeMatrix{-1, 0, 0, 1, 10, 0};
  auto gespiegelt = Neu<AnzeigeBild>(spiegel);
  gespiegelt->Bytes = bild->Bytes;
  gespiegelt->Platzierung = bild->Platzierung;
  const auto s = Male({gespiegelt});
  const graphics::BitmapSource* umgedreht = nullptr;
  for (const auto& b : s.Zeichnung->Commands())
    if (b.Kind == K::DrawImage)
      umgedreht = dynamic_cast<const graphics::BitmapSource*>(b.Image.get());
  ASSERT_TRUE(umgedreht);
  EXPECT_EQ(umgedreht->Pixels()[0], quelle->Pixels()[1]);
  EXPECT_EQ(umgedreht->Pixels()[1], quelle->Pixels()[0]);

  auto kaputt = Neu<AnzeigeBild>();
  // Three bytes of value 7 are no image. The element is skipped, and the finding names the class
  // of the error.
  kaputt->Bytes = Bytebereich::Ganz(std::make_shared<const std::vector<std::uint8_t>>(3, 7));
  kaputt->Platzierung = ImagePlacement::Frame(0, 0, 10, 10);
  const auto k = Male({kaputt});
  EXPECT_TRUE(Arten(k).empty());
  ASSERT_EQ(k.Funde.size(), 1u);
  EXPECT_EQ(k.Funde.begin()->first, "Bild nicht lesbar, ausgelassen: FormatFehler");
}

TEST(SeitenZeichner, SvgUndGrauerRahmen) {
  auto svg = [](std::string_view text) {
    auto e = Neu<AnzeigeSvg>();
    e->Bytes = Bytebereich::Ganz(std::make_shared<const std::vector<std::uint8_t>>(text.begin(), text.end()));
    e->X = 10, e->Y = 10, e->Breite = 50, e->Hoehe = 40;
    return e;
  };
  const auto kaputt = Male({svg("<svg")});
  ASSERT_EQ(Arten(kaputt), std::vector<K>{K::DrawGeometry});
  const auto& rahmen = kaputt.Zeichnung->Commands()[0];
  EXPECT_FALSE(rahmen.Brush);
  EXPECT_EQ(rahmen.Pen->Thickness(), 0.5);
  EXPECT_EQ(dynamic_cast<const graphics::SolidColorBrush&>(*rahmen.Pen->Brush()).Color(),
            (graphics::Color{255, 160, 160, 160}));
  // The frame flips to the top edge 100 − 10 − 40 = 50 and keeps its full size.
  EXPECT_EQ(rahmen.Geometry->EngeGrenzen(), (graphics::Rect{10, 50, 50, 40}));
  EXPECT_EQ(kaputt.Funde.at("SVG-Grafik nicht lesbar, nur ihr Rahmen gezeigt"), 1);

  const auto gut =
      Male({svg("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' "
                "height='10' fill='red'/><foo/></svg>")});
  // An unknown element costs only itself: it is reported by name, while the rectangle beside it is
  // still painted.
  EXPECT_EQ(gut.Funde.at("SVG: Das Element <foo> wird nicht unterstützt und wurde übergangen."), 1);
  std::size_t flaechen = 0;
  for (const auto& b : gut.Zeichnung->Commands())
    flaechen += b.Kind == K::DrawGeometry;
  EXPECT_EQ(flaechen, 1u);
}

}  // namespace
}  // namespace velmor::documents
