/*
 * Draws small command lists onto small surfaces and checks pixels as well as the sizes of the
 * rasteriser's pools, glyph cache and edge buffers. Nimm records a list through a DrawingContext,
 * and Bild ties a surface to a rasteriser that lives on from one Male call to the next, so new
 * drawing goes on top of the old and retained buffers can be observed. Where two ways of drawing
 * are compared, a fresh rasteriser or a changed figure supplies the reference instead of fixed
 * pixel values.
 */
#include "graphics/Rasterisierer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "base/Fehler.h"
#include "graphics/DrawingContext.h"
#include "graphics/GlyphRun.h"
#include "graphics/PathBuilder.h"
#include "graphics/tests/Testschrift.h"

namespace velmor::graphics {
namespace {

// Surface words are ARGB with premultiplied colour channels: half-covered red is 0x80800000, not
// 0x80ff0000.
constexpr std::uint32_t kSchwarz = 0xff000000, kRot = 0xffff0000;

std::shared_ptr<Brush> Pinsel(Color c) {
  return std::make_shared<SolidColorBrush>(c);
}
// Color takes alpha first and then unmultiplied channels, unlike the surface words above.
const Color kRotF{255, 255, 0, 0}, kWeissF{255, 255, 255, 255};

std::shared_ptr<DrawingList> Nimm(const std::function<void(DrawingContext&)>& malen) {
  DrawingContext k;
  malen(k);
  return k.Close();
}

// The surface is filled once, in the constructor. A test that needs a clean background between two
// Male calls has to refill it itself.
struct Bild {
  PixelFlaeche flaeche;
  Rasterisierer raster;
  explicit Bild(int w, int h, std::uint32_t grund = 0) : flaeche(w, h) {
    std::fill(flaeche.Pixel().begin(), flaeche.Pixel().end(), grund);
  }
  void Male(const std::function<void(DrawingContext&)>& malen, double skalierung = 1) {
    // The list returned by Nimm is a temporary that lives until the end of this statement, so the
    // raw pointer stays valid for the whole call.
    raster.Zeichne(Nimm(malen).get(), &flaeche, flaeche.Gesamt(), skalierung);
  }
  std::uint32_t operator()(int x, int y) const { return flaeche(x, y); }
};

TEST(Rasterisierer, Argumente) {
  Rasterisierer r;
  PixelFlaeche f(4, 4);
  const auto liste = DrawingList::Empty();
  struct Fall {
    const DrawingList* liste;
    PixelFlaeche* ziel;
    double skalierung;
    const char* parameter;
  };
  // Each row breaks exactly one argument, so the reported parameter name is unambiguous. NaN has
  // its own row because a plain "<= 0" comparison is false for it.
  const Fall faelle[] = {{nullptr, &f, 1, "liste"},
                         {liste.get(), nullptr, 1, "ziel"},
                         {liste.get(), &f, 0, "skalierung"},
                         {liste.get(), &f, -2, "skalierung"},
                         {liste.get(), &f, std::nan(""), "skalierung"},
                         {liste.get(), &f, std::numeric_limits<double>::infinity(), "skalierung"}};
  for (const auto& fall : faelle) {
    try {
      r.Zeichne(fall.liste, fall.ziel, f.Gesamt(), fall.skalierung);
      // Reached only if nothing was thrown; the failure is recorded and the remaining rows still
      // run.
      ADD_FAILURE() << fall.parameter;
    } catch (const base::ArgumentFehler& e) {
      EXPECT_EQ(e.Parameter(), fall.parameter);
      if (std::string(fall.parameter) == "skalierung") {
        EXPECT_EQ(e.Meldung(), "Die Skalierung muss endlich und grösser als 0 sein.");
      }
    }
  }
}

TEST(Rasterisierer, RechteckUndDeckung) {
  const auto rot = Pinsel(kRotF);
  struct Fall {
    const char* name;
    Rect form;
    PixelRechteck rechteck;
    int x, y;
    std::uint32_t erwartet;
  };
  // Half a pixel gives 255 / 2, rounded to 128, in alpha and red. At 1/1024 coverage the value is
  // about 0.25 and rounds to 0. The rectangle {2, 2, 3, 3} is origin and size, so it spans pixels
  // 2 to 4 and (4, 4) is its last one.
  const Fall faelle[] = {
      {"ganzes Pixel", {1, 1, 2, 2}, {0, 0, 8, 8}, 1, 1, kRot},
      {"halbes Pixel", {1, 1, 0.5, 1}, {0, 0, 8, 8}, 1, 1, 0x80800000},
      {"1/1024 bleibt", {1, 1, 1.0 / 1024, 1}, {0, 0, 8, 8}, 1, 1, 0},
      {"ausserhalb des Rechtecks", {0, 0, 8, 8}, {2, 2, 3, 3}, 1, 1, 0},
      {"innerhalb des Rechtecks", {0, 0, 8, 8}, {2, 2, 3, 3}, 4, 4, kRot},
      {"Rechteck über den Rand hinaus", {0, 0, 8, 8}, {6, 6, 30, 30}, 7, 7, kRot},
      {"Rechteck ganz draussen", {0, 0, 8, 8}, {20, 20, 5, 5}, 7, 7, 0},
  };
  // Eine Figur aus vier Punkten mit achsenparallelen Kanten, aber ohne Fläche, malt nichts.
  {
    // The path runs out to (5, 5) and back along the same edge. Its bounding box is 5 by 5, so a
    // shortcut that took four axis-parallel points for a rectangle would colour pixel (2, 2).
    PixelFlaeche flaeche(8, 8);
    Rasterisierer r;
    const auto g =
        PathBuilder().MoveTo(0, 0).LineTo(5, 0).LineTo(5, 5).LineTo(5, 0).Close().Build(FillRule::Nonzero);
    r.Zeichne(Nimm([&](DrawingContext& k) { k.DrawGeometry(rot, nullptr, g); }).get(), &flaeche,
              flaeche.Gesamt(), 1);
    EXPECT_EQ(flaeche(2, 2), 0u);
  }
  for (const auto& f : faelle) {
    PixelFlaeche flaeche(8, 8);
    Rasterisierer r;
    r.Zeichne(Nimm([&](DrawingContext& k) { k.DrawRectangle(rot, nullptr, f.form); }).get(), &flaeche,
              f.rechteck, 1);
    EXPECT_EQ(flaeche(f.x, f.y), f.erwartet) << f.name << std::hex << " " << flaeche(f.x, f.y);
  }
  // A surface of width 0 has no pixel to check; the test passes if the call returns without
  // throwing or touching memory outside it.
  PixelFlaeche leer(0, 5);
  Rasterisierer r;
  r.Zeichne(Nimm([&](DrawingContext& k) {
              k.DrawRectangle(rot, nullptr, {0, 0, 8, 8});
            }).get(),
            &leer, PixelRechteck{0, 0, 10, 10}, 1);
}

TEST(Rasterisierer, SkalierungUndStrich) {
  Bild b(40, 40, kSchwarz);
  const auto pen = std::make_shared<Pen>(Pinsel(kWeissF), 2);
  // The pen scales along with the geometry: width 2 around y 5 covers 4 to 6, and doubled 8 to 12.
  // The ends are not lengthened by the pen, so pixel 3 stays black.
  b.Male([&](DrawingContext& k) { k.DrawLine(pen, 2, 5, 18, 5); }, 2);
  // Doppelte Skalierung: die Linie von x 4 bis 36, y 8 bis 12.
  EXPECT_EQ(b(4, 8), 0xffffffffu);
  EXPECT_EQ(b(35, 11), 0xffffffffu);
  EXPECT_EQ(b(3, 10), kSchwarz);
  EXPECT_EQ(b(20, 12), kSchwarz);
  EXPECT_EQ(b(20, 7), kSchwarz);
}

TEST(Rasterisierer, EbenenUndDeckkraft) {
  Bild b(4, 4, kSchwarz);
  b.Male([&](DrawingContext& k) {
    k.PushOpacity(0.5);
    k.DrawRectangle(Pinsel(kWeissF), nullptr, {0, 0, 2, 4});
    k.Pop();
  });
  // White at opacity 0.5 over black gives 127.5, rounded to 0x80; alpha stays full because the
  // background is opaque.
  EXPECT_EQ(b(0, 0), 0xff808080u);
  EXPECT_EQ(b(3, 0), kSchwarz);
  // After Pop the layer's surface is back in the pool, where it can be counted.
  EXPECT_EQ(b.raster.Ebenenpool(), 1u);

  // Eine leere Ebene bekommt keine Fläche.
  Bild leer(4, 4, kSchwarz);
  leer.Male([&](DrawingContext& k) {
    k.PushOpacity(0.5);
    k.Pop();
  });
  EXPECT_EQ(leer.raster.Ebenenpool(), 0u);
  EXPECT_EQ(leer(0, 0), kSchwarz);

  // Mischmodus: Multiply mit halbem Grau über Rot.
  Bild m(4, 4, kRot);
  m.Male([&](DrawingContext& k) {
    k.PushBlendMode(BlendMode::Multiply);
    k.DrawRectangle(Pinsel(Color{255, 128, 128, 128}), nullptr, {0, 0, 4, 4});
    k.Pop();
  });
  // Multiply works per channel: red is 255 * 128 / 255 = 128, and green and blue stay 0 because
  // the background has none.
  EXPECT_EQ(m(1, 1), 0xff800000u);
}

TEST(Rasterisierer, Beschneidung) {
  Bild b(8, 8);
  b.Male([&](DrawingContext& k) {
    // A path without points clips everything away. If this first rectangle got through, pixels (5,
    // 0) and (0, 5) would be red below, since the later clips do not reach them.
    k.PushClip(
        std::make_shared<PathGeometry>(std::vector<PathVerb>{}, std::vector<Point>{}, FillRule::Nonzero));
    k.DrawRectangle(Pinsel(kRotF), nullptr, {0, 0, 8, 8});
    k.Pop();
    // Nested clips intersect. Both have an edge in the middle of a pixel, so each needs a coverage
    // mask instead of just narrower bounds.
    k.PushClip(Rect{0, 0, 4.5, 8});
    k.PushClip(Rect{0, 0, 8, 4.5});
    k.DrawRectangle(Pinsel(kRotF), nullptr, {0, 0, 8, 8});
    k.Pop();
    k.Pop();
  });
  EXPECT_EQ(b(0, 0), kRot);
  EXPECT_EQ(b(5, 0), 0u);
  EXPECT_EQ(b(0, 5), 0u);
  EXPECT_EQ(b(4, 0), 0x80800000u);
  // Zwei halbe Ränder am selben Pixel: etwa ein Viertel.
  EXPECT_NEAR(double(b(4, 4) >> 24), 64, 1);
  EXPECT_EQ(b.raster.Maskenpool(), 2u);  // die leere Beschneidung braucht keine, die halben je eine
}

TEST(Rasterisierer, Deckkraftmaske) {
  struct Fall {
    Color farbe;
    OpacityMaskKind art;
    std::uint32_t erwartet;
  };
  // Luminosity weights brightness with alpha, so white at alpha 128 lets half through. With Alpha
  // the colour does not matter: black at 128 gives the same half.
  const Fall faelle[] = {
      {kWeissF, OpacityMaskKind::Luminosity, kRot},
      {Color{128, 255, 255, 255}, OpacityMaskKind::Luminosity, 0xff800000},
      {Color{128, 0, 0, 0}, OpacityMaskKind::Alpha, 0xff800000},
  };
  for (const auto& f : faelle) {
    auto maske = std::make_shared<OpacityMask>();
    maske->Kind = f.art;
    maske->Drawing = Nimm([&](DrawingContext& k) {
      k.DrawRectangle(Pinsel(f.farbe), nullptr, {0, 0, 2, 4});
    });
    Bild b(4, 4, kSchwarz);
    b.Male(
        [&](DrawingContext& k) {
          // The transform in force at the push also moves the mask: its 0 to 2 lands on pixels 1
          // and 2. The red rectangle, shifted from -1 to 0, covers the full width, so pixel 3
          // stays black only because of the mask.
          k.PushTransform(Matrix::CreateTranslation(1, 0));
          k.PushOpacityMask(maske);
          k.DrawRectangle(Pinsel(kRotF), nullptr, {-1, 0, 4, 4});
          k.Pop();
          k.Pop();
        },
        1);
    EXPECT_EQ(b(1, 0), f.erwartet) << int(f.art);
    EXPECT_EQ(b(2, 3), f.erwartet);
    EXPECT_EQ(b(0, 0), kSchwarz);  // links der Ebene
    EXPECT_EQ(b(3, 0), kSchwarz);  // ausserhalb der Maske
  }
}

TEST(Rasterisierer, TiefeStapelUndUnausgeglichenes) {
  Bild b(4, 4);
  b.Male([&](DrawingContext& k) {
    // Forty steps of 0.05 add up to 2, which brings the rectangle from -2 to 0.
    for (int i = 0; i < 40; ++i)
      k.PushTransform(Matrix::CreateTranslation(0.05, 0));
    k.DrawRectangle(Pinsel(kRotF), nullptr, {-2, 0, 3, 1});
    for (int i = 0; i < 40; ++i)
      k.Pop();
    // Checks that the Pops restored the initial transform: a leftover shift would push part of
    // this square out of pixel (3, 3) and lower its coverage.
    k.DrawRectangle(Pinsel(kRotF), nullptr, {3, 3, 1, 1});
  });
  EXPECT_EQ(b(0, 0), kRot);
  EXPECT_EQ(b(3, 3), kRot);
  EXPECT_GE(b.raster.Stapelkapazitaet(), 40u);

  const auto liste = DrawingList::CreateReusable();
  DrawingCommand pop;
  pop.Kind = DrawingCommandKind::Pop;
  DrawingCommand ebene;
  ebene.Kind = DrawingCommandKind::PushOpacity;
  DrawingCommand malen;
  malen.Brush = Pinsel(kRotF);
  malen.Geometry = PathGeometry::Rectangle(0, 0, 1, 1);
  // The first Pop closes the layer; the second finds nothing left to close and must throw.
  const DrawingCommand befehle[] = {ebene, malen, pop, pop};
  liste->Uebernimm(befehle);
  EXPECT_THROW(b.raster.Zeichne(liste.get(), &b.flaeche, b.flaeche.Gesamt(), 1),
               base::UngueltigeOperationFehler);
  // Eine offene Ebene am Ende wird verworfen, ihre Fläche kommt in den Pool zurück.
  const DrawingCommand offen[] = {ebene, malen};
  liste->Uebernimm(offen);
  // A new rasteriser, so that the pool count below comes from this list alone; the one in b has
  // already used a layer. Uebernimm must have replaced the earlier commands, or the surplus Pop
  // would throw here too.
  Bild c(4, 4);
  c.raster.Zeichne(liste.get(), &c.flaeche, c.flaeche.Gesamt(), 1);
  EXPECT_EQ(c(0, 0), 0u);
  EXPECT_EQ(c.raster.Ebenenpool(), 1u);
}

TEST(Rasterisierer, Bilder) {
  const auto bild =
      std::make_shared<BitmapSource>(2, 1, std::vector<std::uint32_t>{kSchwarz, 0xffffffff}, 96, 96);
  struct Fall {
    BitmapScalingMode modus;
    std::uint32_t bei2, bei3;
  };
  // Each source pixel spans three target pixels. For Linear, the centre of pixel 2 lies at 2.5 / 3
  // - 0.5 = 1/3 of the way from black to white, giving 85 = 0x55; pixel 3 lies at 2/3, giving 170
  // = 0xaa.
  const Fall faelle[] = {{BitmapScalingMode::NearestNeighbor, kSchwarz, 0xffffffff},
                         {BitmapScalingMode::Linear, 0xff555555, 0xffaaaaaa}};
  for (const auto& f : faelle) {
    Bild b(6, 3);
    b.Male([&](DrawingContext& k) { k.DrawImage(bild, {0, 0, 6, 3}, f.modus); });
    EXPECT_EQ(b(2, 1), f.bei2) << int(f.modus) << std::hex << " " << b(2, 1);
    EXPECT_EQ(b(3, 1), f.bei3) << int(f.modus) << std::hex << " " << b(3, 1);
    // The outer pixel centres lie beyond the centres of the source pixels. The edge colour must
    // continue there, not fade to transparent.
    EXPECT_EQ(b(0, 0), kSchwarz);
    EXPECT_EQ(b(5, 2), 0xffffffffu);
  }
}

TEST(Rasterisierer, GlyphenAusDemCache) {
  auto schrift = std::make_shared<testhilfe::Testschrift>();
  const auto lauf = [&](double x, double y) {
    const std::uint32_t ids[] = {1, 2};
    const Point stellen[] = {{0, 0}, {20, 0}};
    return std::make_shared<GlyphRun>(schrift, ids, stellen, 10, x, y);
  };
  Bild b(40, 40);
  b.Male([&](DrawingContext& k) { k.DrawGlyphRun(Pinsel(kRotF), lauf(10, 20)); });
  // Glyphe 1: x 11 bis 16, y 13 bis 20 (Em 10, y nach oben).
  EXPECT_EQ(b(11, 13), kRot);
  EXPECT_EQ(b(15, 19), kRot);
  EXPECT_EQ(b(16, 19), 0u);
  EXPECT_EQ(b(11, 12), 0u);
  // Two masks but one outline counted: glyph 2, the space, does not raise the counter.
  EXPECT_EQ(schrift->umrisse, 1);
  EXPECT_EQ(b.raster.Cache()->Anzahl(), 2u);  // das Leerzeichen als leere Maske
  struct Fall {
    double x, y;
    std::size_t masken;
  };
  // 10,0 10,3 10,6 10,9 nehmen die Stufen 0, 1, 2 von Pixel 10 und 0 von Pixel 11; y rundet.
  const Fall faelle[] = {{10.0, 20.4, 2}, {10.3, 20.6, 4}, {10.6, 20, 6}, {10.9, 20, 6}, {10, 20, 6}};
  for (const auto& f : faelle) {
    b.Male([&](DrawingContext& k) { k.DrawGlyphRun(Pinsel(kRotF), lauf(f.x, f.y)); });
    EXPECT_EQ(b.raster.Cache()->Anzahl(), f.masken) << f.x;
  }
  // One outline for each of the three steps; repeated steps and other y positions fetch none.
  EXPECT_EQ(schrift->umrisse, 3);
  // Gedreht: aus dem Umriss, jedes Mal.
  Bild d(40, 40);
  d.Male([&](DrawingContext& k) {
    k.PushTransform(Matrix::CreateRotation(10));
    k.DrawGlyphRun(Pinsel(kRotF), lauf(10, 20));
    k.Pop();
  });
  // The font is shared with b, so its counter goes on from 3, while d has a cache of its own that
  // stays empty.
  EXPECT_EQ(schrift->umrisse, 4);
  EXPECT_EQ(d.raster.Cache()->Anzahl(), 0u);
}

TEST(Rasterisierer, FarbglyphenUndOhneCache) {
  auto schrift = std::make_shared<testhilfe::Testschrift>();
  schrift->farbbild = std::make_shared<BitmapSource>(1, 1, std::vector<std::uint32_t>{0xff00ff00}, 96, 96);
  const std::uint32_t ids[] = {3, 4};
  const Point stellen[] = {{0, 0}, {10, 0}};
  const auto lauf = std::make_shared<GlyphRun>(schrift, ids, stellen, 10, 0, 10);
  Bild b(20, 12);
  b.Male([&](DrawingContext& k) { k.DrawGlyphRun(Pinsel(kRotF), lauf); });
  EXPECT_EQ(b(1, 1), kRot);          // Ebene ohne Pinsel: der Pinsel des Laufs
  EXPECT_EQ(b(1, 8), 0xff0000ffu);   // Ebene mit eigenem Pinsel unten links
  EXPECT_EQ(b(15, 5), 0xff00ff00u);  // Farbbild
  // The baseline is at y 10, so the colour image ends above this row.
  EXPECT_EQ(b(15, 11), 0u);

  // With nullptr the rasteriser has no glyph cache and must still draw the glyph, straight from
  // its outline.
  Rasterisierer ohne(nullptr);
  PixelFlaeche f(20, 12);
  const std::uint32_t eins[] = {1};
  const Point null[] = {{0, 0}};
  ohne.Zeichne(Nimm([&](DrawingContext& k) {
                 k.DrawGlyphRun(Pinsel(kRotF), std::make_shared<GlyphRun>(schrift, eins, null, 10, 0, 10));
               }).get(),
               &f, f.Gesamt(), 1);
  EXPECT_EQ(f(2, 5), kRot);
  // The colour run above did not raise the counter; the single fetch belongs to the drawing
  // without cache.
  EXPECT_EQ(schrift->umrisse, 1);
}

class WerfendeSchrift final : public IGlyphTypeface {
 public:
  std::int32_t UnitsPerEm() override { return 1000; }
  bool TryGetGlyphOutline(std::uint32_t, std::shared_ptr<PathGeometry>&) override {
    throw base::FormatFehler("Test", "kaputte Glyphe.");
  }
  // Reporting no colour layers sends the rasteriser on to the outline, which is where the
  // exception comes from.
  bool TryGetFarbebenen(std::uint32_t, std::vector<Farbebene>& e) override {
    e.clear();
    return false;
  }
};

// Ein Fehler mitten in der Liste räumt den Stapel ab: offene Ebenen und Masken gehen in die Pools,
// und der nächste Aufruf zeichnet wieder normal.
TEST(Rasterisierer, FehlerRaeumtAuf) {
  Bild b(8, 8);
  const std::uint32_t ids[] = {1};
  const Point stellen[] = {{0, 0}};
  const auto lauf = std::make_shared<GlyphRun>(std::make_shared<WerfendeSchrift>(), ids, stellen, 400, 0, 8);
  const auto liste = Nimm([&](DrawingContext& k) {
    // Nicht auf ganzen Pixeln: sonst verengt die Beschneidung nur die Grenzen, ohne Maske.
    k.PushClip(Rect{0, 0, 4.5, 8});
    k.PushOpacity(0.5);
    k.DrawRectangle(Pinsel(kRotF), nullptr, {0, 0, 8, 8});
    // Throws while the clip and the layer are both open, so the two Pops below are recorded but
    // not reached in drawing.
    k.DrawGlyphRun(Pinsel(kRotF), lauf);
    k.Pop();
    k.Pop();
  });
  EXPECT_THROW(b.raster.Zeichne(liste.get(), &b.flaeche, b.flaeche.Gesamt(), 1), base::FormatFehler);
  EXPECT_EQ(b(0, 0), 0u);  // die offene Ebene wird verworfen
  EXPECT_EQ(b.raster.Ebenenpool(), 1u);
  EXPECT_EQ(b.raster.Maskenpool(), 1u);
  // Pixel (7, 7) lies outside the clip of the failed list. Full red there shows that neither its
  // clip nor its opacity is still in force.
  b.Male([&](DrawingContext& k) { k.DrawRectangle(Pinsel(kRotF), nullptr, {0, 0, 8, 8}); });
  EXPECT_EQ(b(7, 7), kRot);
}

// Die Kantenpuffer wachsen mit der grössten Füllung und schrumpfen nach sehr grossen wieder, aber
// nie unter das, was die laufende braucht: eine mittlere Figur nach einer sehr grossen schrieb
// früher über ihr Ende hinaus. Jedes Bild muss dem eines frischen Rasterisierers gleichen.
TEST(Rasterisierer, KantenpufferSchrumpfenNachGrossenFuellungen) {
  // Every segment crosses the figure from one side to the other, with y running from 0 to just
  // below 64. The number of points thus sets the number of edges while the figure keeps its size.
  const auto zickzack = [](int punkte, double x0, double x1) {
    PathBuilder p;
    p.MoveTo(x0, 0);
    for (int i = 1; i < punkte; ++i)
      p.LineTo(i % 2 ? x1 : x0, i * 64.0 / punkte);
    return p.Build(FillRule::EvenOdd);
  };
  PathBuilder dreieck;
  dreieck.MoveTo(3.5, 60.25);
  dreieck.LineTo(40.75, 2.5);
  dreieck.LineTo(61, 50);
  struct Fall {
    std::shared_ptr<PathGeometry> figur;
    std::size_t kapazitaetMin, kapazitaetMax;
  };
  // The order matters, since each row starts with the buffer left by the one before. After the
  // medium figure the triangle may keep up to 16384 entries, but directly after the huge one the
  // capacity must fall to exactly 4096, which is also the lower limit for its few edges.
  const Fall faelle[] = {
      {zickzack(70000, 0, 64), 70000, std::numeric_limits<std::size_t>::max()},
      {zickzack(10000, 5.5, 50.25), 10000, 16384},
      {dreieck.Build(FillRule::Nonzero), 4096, 16384},
      {zickzack(70000, 0, 64), 70000, std::numeric_limits<std::size_t>::max()},
      {dreieck.Build(FillRule::Nonzero), 4096, 4096},
  };
  Bild b(64, 64);
  for (std::size_t i = 0; i < std::size(faelle); ++i) {
    const auto& f = faelle[i];
    // The rasteriser is kept on purpose, but the surface must be emptied, because otherwise the
    // previous figure would show in the comparison with the fresh image.
    std::fill(b.flaeche.Pixel().begin(), b.flaeche.Pixel().end(), 0u);
    b.Male([&](DrawingContext& k) { k.DrawGeometry(Pinsel(kRotF), nullptr, f.figur); });
    Bild frisch(64, 64);
    frisch.Male([&](DrawingContext& k) { k.DrawGeometry(Pinsel(kRotF), nullptr, f.figur); });
    EXPECT_TRUE(b.flaeche.Pixel() == frisch.flaeche.Pixel()) << i;
    EXPECT_GE(b.raster.Kantenkapazitaet(), f.kapazitaetMin) << i;
    EXPECT_LE(b.raster.Kantenkapazitaet(), f.kapazitaetMax) << i;
  }
}

// Zwei Figuren mit entgegengesetztem Umlauf, die in einem Pixel aneinanderstossen, lassen dort
// keine helle Naht: rechtwinklig und schräg, unter beiden Füllregeln.
TEST(Rasterisierer, GegenlaeufigeFigurenOhneNaht) {
  struct Fall {
    const char* name;
    std::vector<std::vector<Point>> figuren;
    int x, y;
  };
  // In the first row both figures cover half of pixel 9, with opposite signs. Merely adding signed
  // areas would give 0.5 - 0.5 = 0, although the pixel is full. In the second row the edge at 7.25
  // splits pixel 7 into 0.25 and 0.75; in the third the slanted edge crosses pixel (10, 7).
  const Fall faelle[] = {
      {"senkrecht", {{{2, 2}, {9.5, 2}, {9.5, 14}, {2, 14}}, {{9.5, 2}, {9.5, 14}, {18, 14}, {18, 2}}}, 9, 8},
      {"waagerecht",
       {{{2, 2}, {18, 2}, {18, 7.25}, {2, 7.25}}, {{2, 7.25}, {2, 14}, {18, 14}, {18, 7.25}}},
       9,
       7},
      {"schräg", {{{2, 2}, {18, 2}, {2, 14}}, {{18, 2}, {2, 14}, {18, 14}}}, 10, 7},
  };
  for (const auto& f : faelle)
    for (const FillRule regel : {FillRule::Nonzero, FillRule::EvenOdd}) {
      Bild b(20, 16);
      PathBuilder p;
      for (const auto& figur : f.figuren) {
        p.MoveTo(figur[0].X, figur[0].Y);
        for (std::size_t i = 1; i < figur.size(); ++i)
          p.LineTo(figur[i].X, figur[i].Y);
        p.Close();
      }
      // The figures touch but do not overlap, so both fill rules must give the same full pixel.
      const auto g = p.Build(regel);
      b.Male([&](DrawingContext& k) { k.DrawGeometry(Pinsel(kRotF), nullptr, g); });
      EXPECT_EQ(b(f.x, f.y), kRot) << f.name << std::hex << " " << b(f.x, f.y);
    }
}

// Rechtwinklige Figuren nehmen einen eigenen Weg ohne Zellenraster. Dieselbe Figur mit einem
// schrägen Dreieck rechts daneben (gleiche Höhe, Koordinaten in Vierteln, damit die Verschiebung
// des Füllrechtecks nichts rundet) geht den allgemeinen Weg: die Pixel der Figur müssen gleich sein.
TEST(Rasterisierer, RechtwinkligWieAllgemein) {
  struct Fall {
    const char* name;
    std::vector<std::vector<Point>> figuren;
    FillRule regel;
  };
  // Takes two opposite corners, not origin and size as Rect does. The points run clockwise on the
  // screen; overlapping rectangles therefore add up to winding 2, which EvenOdd leaves empty and
  // Nonzero fills.
  const auto rechteck = [](double x0, double y0, double x1, double y1) {
    return std::vector<Point>{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  };
  const Fall faelle[] = {
      {"Rechteck", {rechteck(3.25, 2.75, 20.5, 30.25)}, FillRule::Nonzero},
      {"schmales Rechteck", {rechteck(3.25, 2.75, 4, 30.25)}, FillRule::Nonzero},
      {"Rahmen",
       {rechteck(2.25, 1.75, 30.5, 3.25), rechteck(2.25, 28.75, 30.5, 30.25),
        rechteck(2.25, 3.25, 3.75, 28.75), rechteck(29, 3.25, 30.5, 28.75)},
       FillRule::Nonzero},
      {"L-Form",
       {{{2.5, 2.5}, {12.25, 2.5}, {12.25, 20.75}, {25.5, 20.75}, {25.5, 30.5}, {2.5, 30.5}}},
       FillRule::EvenOdd},
      {"Überlagert, gleich umlaufend",
       {rechteck(2.5, 2.5, 20.25, 20.25), rechteck(10.75, 10.75, 28.5, 31)},
       FillRule::EvenOdd},
      {"Überlagert, Nonzero",
       {rechteck(2.5, 2.5, 20.25, 20.25), rechteck(10.75, 10.75, 28.5, 31)},
       FillRule::Nonzero},
      {"Rand ausserhalb", {rechteck(-5.5, -3.25, 20.5, 50.75)}, FillRule::Nonzero},
      {"gegenläufig aneinander",
       {rechteck(2.5, 2.5, 12.25, 30.5), {{12.25, 2.5}, {12.25, 30.5}, {25.5, 30.5}, {25.5, 2.5}}},
       FillRule::Nonzero},
  };
  for (const auto& f : faelle) {
    // Only the first 40 columns are kept. The triangle starts at x 50, so it changes the path
    // taken but not a compared pixel. Both arrays are completely filled by the loop below before
    // they are read.
    std::uint32_t ohne[40][40], mit[40][40];
    for (const bool dreieck : {false, true}) {
      Bild b(64, 40);
      PathBuilder p;
      for (const auto& figur : f.figuren) {
        p.MoveTo(figur[0].X, figur[0].Y);
        for (std::size_t i = 1; i < figur.size(); ++i)
          p.LineTo(figur[i].X, figur[i].Y);
        p.Close();
      }
      if (dreieck)
        p.MoveTo(50, 1.75).LineTo(60.5, 20.25).LineTo(52.25, 30.25).Close();
      const auto g = p.Build(f.regel);
      b.Male([&](DrawingContext& k) {
        // A half-transparent colour over white also reveals areas painted twice: where rectangles
        // of one figure touch or overlap, a second blend would give a different colour.
        k.DrawRectangle(Pinsel(kWeissF), nullptr, {0, 0, 64, 40});
        k.DrawGeometry(Pinsel(Color{200, 30, 90, 160}), nullptr, g);
      });
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
          (dreieck ? mit : ohne)[y][x] = b(x, y);
    }
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        ASSERT_EQ(ohne[y][x], mit[y][x]) << f.name << " bei " << x << ", " << y;
  }
}

}  // namespace
}  // namespace velmor::graphics
