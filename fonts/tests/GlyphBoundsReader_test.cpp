/*
 * Checks GlyphBoundsReader against glyphs whose outlines, bounds and component placements are
 * known in advance. Two builders encode simple and composite glyphs as glyf bytes, Schrift packs
 * them into an in-memory font, and a reader made from that font replays outlines into recording
 * sinks. The recorded steps are then compared as text or counted. Further tests push the limits on
 * points, nesting and total work, read a real font with damaged glyph data, and share one reader
 * between threads.
 */
#include "fonts/GlyphBoundsReader.h"

#include <gtest/gtest.h>

#include <thread>

#include "base/Fehler.h"
#include "fonts/tests/Schriftbau.h"

namespace velmor::fonts {
namespace {

using test::Puffer;
using Kontur = std::vector<std::tuple<int, int, bool>>;

// Eine einfache Glyphe mit 16-Bit-Koordinaten, Rahmen wie angegeben.
Puffer Einfach(const std::vector<Kontur>& konturen, std::array<int, 4> rahmen = {0, 0, 100, 100}) {
  Puffer g;
  test::U16(g, static_cast<int>(konturen.size()));
  for (int v : rahmen)
    test::U16(g, v & 0xFFFF);
  // Contour ends are stored as inclusive point indices, hence the start at -1: contours of 5 and 3
  // points give 4 and 7.
  int ende = -1;
  for (const Kontur& k : konturen) {
    ende += static_cast<int>(k.size());
    test::U16(g, ende);
  }
  test::U16(g, 0);
  // Only the on-curve bit is ever set. With the short and repeat bits clear, a reader must take
  // each coordinate as a signed 16-bit delta, which is what the next loop writes: all x values
  // first, then all y values.
  for (const Kontur& k : konturen)
    for (const auto& [x, y, an] : k)
      g.push_back(an ? 1 : 0);
  for (int achse = 0; achse < 2; ++achse) {
    // Reset per axis but not per contour, because deltas run on across contour boundaries. If one
    // contour ends at y 20 and the next starts at y 0, the stored delta is -20, written as 0xFFEC.
    int vorher = 0;
    for (const Kontur& k : konturen)
      for (const auto& [x, y, an] : k) {
        const int v = achse == 0 ? x : y;
        test::U16(g, (v - vorher) & 0xFFFF);
        vorher = v;
      }
  }
  return g;
}

// One component of a composite glyph. With xy true, a1 and a2 are an offset; otherwise a1 is a
// point number in the parent assembled so far and a2 one in the child.
struct Teil {
  int glyphe;
  int a1, a2;
  bool xy = true;
  double skala = 1;
};

Puffer Zusammen(const std::vector<Teil>& teile, std::array<int, 4> rahmen = {0, 0, 10, 10}) {
  Puffer g;
  // A contour count of -1 marks the glyph as composite.
  test::U16(g, 0xFFFF);
  for (int v : rahmen)
    test::U16(g, v & 0xFFFF);
  for (std::size_t i = 0; i < teile.size(); ++i) {
    const Teil& t = teile[i];
    // Arguments are always written as words. The 0x0020 bit announces another record, so it must
    // be missing on the last one, or a reader would run on past the glyph.
    const int flags =
        0x0001 | (t.xy ? 0x0002 : 0) | (i + 1 < teile.size() ? 0x0020 : 0) | (t.skala != 1 ? 0x0008 : 0);
    test::U16(g, flags);
    test::U16(g, t.glyphe);
    test::U16(g, t.a1 & 0xFFFF);
    test::U16(g, t.a2 & 0xFFFF);
    // The scale is a 2.14 fixed-point number and is present only when its flag is set: 0.5 becomes
    // 8192. Values must stay below 2, since 2.0 would wrap to -2.
    if (t.skala != 1)
      test::U16(g, static_cast<int>(t.skala * 16384) & 0xFFFF);
  }
  return g;
}

// A glyph's position in the vector is its glyph number, which components use to refer to one
// another.
std::shared_ptr<const TrueTypeFont> Schrift(const std::vector<Puffer>& glyphen) {
  return TrueTypeFont::Parse(
      test::BaueSchrift(test::GlyfTabellen(glyphen), static_cast<int>(glyphen.size()), 1, 1000, 1));
}

const Kontur kDreieck = {{0, 0, true}, {100, 0, true}, {50, 80, true}};

TEST(GlyphBoundsReader, KonturenAusKurvenpunkten) {
  // With no point on the curve, the outline starts midway between the last and first points: (0,
  // 100) and (0, 0) give (0, 50). The cubic form moves two thirds of the way towards the control
  // point, so y goes from 50 to 16.6667.
  const Kontur nurAus = {{0, 0, false}, {100, 0, false}, {100, 100, false}, {0, 100, false}};
  const Kontur gemischt = {{0, 0, false}, {10, 0, true}, {20, 10, false}, {20, 20, false}, {0, 20, true}};
  const auto s = Schrift({{}, Einfach({nurAus}), Einfach({gemischt, kDreieck})});
  const auto leser = GlyphBoundsReader::Create(s);
  struct Fall {
    int glyphe;
    bool quadratisch;
    std::string erwartet;
  };
  const Fall faelle[] = {
      {1, true, "M 0 50 Q 0 0 50 0 Q 100 0 100 50 Q 100 100 50 100 Q 0 100 0 50"},
      {1, false,
       "M 0 50 C 0 16.6667 16.6667 0 50 0 C 83.3333 0 100 16.6667 100 50 C 100 83.3333 83.3333 100 50 100 "
       "C 16.6667 100 0 83.3333 0 50"},
      // Beginn beim ersten Punkt auf der Kurve; zwei Kontrollpunkte ergeben eine Mitte; zurück zum Start.
      {2, true, "M 10 0 Q 20 10 20 15 Q 20 20 0 20 Q 0 0 10 0 M 0 0 L 100 0 L 50 80 L 0 0"},
  };
  for (const Fall& f : faelle) {
    test::Aufzeichnung q;
    test::KubischeAufzeichnung k;
    // The cast gives both branches of the conditional one common type; the sink not chosen stays
    // empty.
    ASSERT_TRUE(leser.TryGetOutline(f.glyphe, f.quadratisch ? static_cast<IGlyphOutlineSink&>(q) : k));
    EXPECT_EQ(f.quadratisch ? q.Text() : k.Text(), f.erwartet);
  }
  test::Aufzeichnung a;
  GlyphBounds r;
  EXPECT_FALSE(leser.TryGetOutline(0, a));  // leer
  EXPECT_FALSE(leser.TryGetBounds(0, r));
  EXPECT_FALSE(leser.TryGetOutline(3, a));
  EXPECT_FALSE(leser.TryGetOutline(-1, a));
  // The points reach only y = 80, so a top of 100 shows that the stored frame is returned.
  ASSERT_TRUE(leser.TryGetBounds(2, r));
  EXPECT_EQ(r, (GlyphBounds{0, 0, 100, 100}));
  EXPECT_TRUE(a.schritte.empty());
  EXPECT_THROW(GlyphBoundsReader::Create(nullptr), base::ArgumentNullFehler);
}

TEST(GlyphBoundsReader, PunktgrenzeEinerGlyphe) {
  const auto viele = [](int n) {
    Kontur k;
    for (int i = 0; i < n; ++i)
      k.emplace_back(i % 50, i / 50, true);
    return Einfach({k});
  };
  const auto s = Schrift({viele(20000), viele(20001)});
  const auto leser = GlyphBoundsReader::Create(s);
  test::Aufzeichnung a, b;
  EXPECT_TRUE(leser.TryGetOutline(0, a));
  // One MoveTo, 19999 LineTo and the closing LineTo back to the start.
  EXPECT_EQ(a.schritte.size(), 20001u);
  EXPECT_FALSE(leser.TryGetOutline(1, b));
}

TEST(GlyphBoundsReader, ZusammengesetzteGlyphen) {
  Puffer abgeschnitten = Zusammen({{1, 5, 5}, {1, 7, 7}});
  // Each record takes eight bytes here, so the cut leaves the second one incomplete. The outline
  // below still succeeds, with the first component alone.
  abgeschnitten.resize(abgeschnitten.size() - 3);
  const std::vector<Puffer> glyphen = {
      {},
      Einfach({kDreieck}),
      // Punktabgleich: Elternpunkt 2 (50, 80) auf Kindpunkt 0; ein Punkt jenseits ergibt (0, 0).
      Zusammen({{1, 0, 0}, {1, 2, 0, false, 0.5}, {1, 9, 0, false}}, {-500, -500, 5000, 5000}),
      Zusammen({{3, 0, 0}, {1, 1, 0}}),  // verweist auf sich selbst
      abgeschnitten,
  };
  const auto s = Schrift(glyphen);
  const auto leser = GlyphBoundsReader::Create(s);

  const auto lage = leser.ResolveComposite(2);
  ASSERT_EQ(lage.size(), 3u);
  // The child's point 0 lies at the origin even after scaling, so the offset equals parent point
  // 2. CompositeParts must arrive at the same placement, though it lists the offset before the
  // matrix.
  EXPECT_EQ(lage[1], (ComponentPlacement{1, 0.5, 0, 0, 0.5, 50, 80}));
  EXPECT_EQ(lage[2].Dx, 0);
  EXPECT_EQ(lage[2].Dy, 0);
  const auto teile = s->CompositeParts(2);
  ASSERT_EQ(teile.size(), 3u);
  EXPECT_EQ(teile[1], (GlyphComponent{1, 50, 80, 0.5, 0, 0, 0.5}));
  EXPECT_TRUE(leser.ResolveComposite(1).empty());

  test::Aufzeichnung a;
  ASSERT_TRUE(leser.TryGetOutline(2, a));
  EXPECT_EQ(a.Text(),
            "M 0 0 L 100 0 L 50 80 L 0 0 M 50 80 L 100 80 L 75 120 L 50 80 M 0 0 L 100 0 L 50 80 L 0 0");
  GlyphBounds r;
  ASSERT_TRUE(leser.TryGetBounds(2, r));
  EXPECT_EQ(r, (GlyphBounds{-500, -500, 5000, 5000}));  // wie gespeichert

  // Selbstverweis endet bei Tiefe 10: Glyphe 1 einmal je erreichter Ebene.
  test::Aufzeichnung selbst;
  ASSERT_TRUE(leser.TryGetOutline(3, selbst));
  int figuren = 0;
  // Every triangle opens with exactly one MoveTo, so counting them counts the levels that drew
  // glyph 1.
  for (const std::string& schritt : selbst.schritte)
    figuren += schritt[0] == 'M';
  EXPECT_EQ(figuren, 10);

  test::Aufzeichnung teil;
  ASSERT_TRUE(leser.TryGetOutline(4, teil));
  EXPECT_EQ(teil.Text(), "M 5 5 L 105 5 L 55 85 L 5 5");
}

TEST(GlyphBoundsReader, ArbeitJeGlypheIstBegrenzt) {
  // Zehn Ebenen zu je acht Teilen verlangten 8^10 Dreiecke; die Summe der Teile stoppt das.
  std::vector<Puffer> glyphen = {{}};
  for (int ebene = 0; ebene < 10; ++ebene) {
    // Glyph n refers eight times to glyph n + 1; glyph 10 ends at the triangle, glyph 11.
    std::vector<Teil> teile(8, Teil{ebene + 2, 1, 1});
    glyphen.push_back(Zusammen(teile));
  }
  glyphen.push_back(Einfach({kDreieck}));
  const auto s = Schrift(glyphen);
  const auto leser = GlyphBoundsReader::Create(s);
  test::Aufzeichnung a;
  // Unlike the depth limit, which merely ends a branch, exceeding the work limit makes the whole
  // call fail.
  EXPECT_FALSE(leser.TryGetOutline(1, a));
  test::Aufzeichnung b;
  EXPECT_TRUE(leser.TryGetOutline(9, b));  // drei Ebenen: 64 Dreiecke
  EXPECT_EQ(b.schritte.size(), 64u * 4);
  // Only direct components are resolved, so the limit does not apply here.
  EXPECT_EQ(leser.ResolveComposite(1).size(), 8u);
}

TEST(GlyphBoundsReader, EchteSchriftUndAbgeschnitteneGlyphen) {
  VELMOR_SCHRIFT_ODER_UEBERSPRINGE(daten, "DejaVuSans.ttf", "fonts-dejavu-core");
  auto s = TrueTypeFont::Parse(daten);
  const auto leser = GlyphBoundsReader::Create(s);
  const int aUmlaut = s->GidForCodepoint(0x00C4);
  ASSERT_FALSE(s->CompositeParts(aUmlaut).empty());
  test::Aufzeichnung a;
  EXPECT_TRUE(leser.TryGetOutline(aUmlaut, a));
  test::Aufzeichnung leer;
  EXPECT_FALSE(leser.TryGetOutline(s->GidForCodepoint(' '), leer));
  // Jede Glyphe einer beschädigten Kopie: kein Absturz, nur true oder false.
  Puffer kaputt = daten;
  TableEntry glyf;
  ASSERT_TRUE(s->TryGetTable("glyf", glyf));
  // Only glyf bytes are altered; the tables that locate glyphs stay intact, so lookups still lead
  // into the damaged data.
  for (std::int64_t i = glyf.Offset; i < glyf.Offset + glyf.Length; i += 97)
    kaputt[i] ^= 0x5A;
  s = TrueTypeFont::Parse(kaputt);
  const auto kaputtLeser = GlyphBoundsReader::Create(s);
  for (int g = 0; g < s->GlyphCount(); g += 3) {
    test::KubischeAufzeichnung k;
    GlyphBounds r;
    // Results are ignored because either answer is acceptable; an escaping exception would fail
    // the test.
    kaputtLeser.TryGetOutline(g, k);
    kaputtLeser.TryGetBounds(g, r);
    kaputtLeser.ResolveComposite(g);
  }
}

TEST(GlyphBoundsReader, EinLeserAusMehrerenThreads) {
  VELMOR_SCHRIFT_ODER_UEBERSPRINGE(daten, "DejaVuSans.ttf", "fonts-dejavu-core");
  const auto s = TrueTypeFont::Parse(daten);
  const auto leser = GlyphBoundsReader::Create(s);
  const auto lies = [&](int anfang) {
    std::string alles;
    for (int g = anfang; g < s->GlyphCount(); g += 40) {
      test::Aufzeichnung a;
      leser.TryGetOutline(g, a);
      alles += a.Text() + std::to_string(s->AdvanceWidth(g)) + std::to_string(s->GidForCodepoint(g));
    }
    return alles;
  };
  // Sized before the threads start, so that no element moves while each thread writes its own.
  std::vector<std::string> ergebnisse(4);
  std::vector<std::thread> threads;
  // Threads 0 and 2 read the same glyphs, 1 and 3 the ones shifted by one, so equal and different
  // requests overlap on one reader. The index is captured by value because the loop goes on
  // changing it.
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] { ergebnisse[t] = lies(t % 2); });
  for (std::thread& t : threads)
    t.join();
  // The reference is read on this thread after all joins, without competition.
  EXPECT_EQ(ergebnisse[0], lies(0));
  EXPECT_EQ(ergebnisse[2], ergebnisse[0]);
  EXPECT_EQ(ergebnisse[1], ergebnisse[3]);
}

}  // namespace
}  // namespace velmor::fonts
