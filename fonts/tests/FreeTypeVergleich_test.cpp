// Vergleich mit FreeType als zweiter Meinung: Zeichentabelle, Vorschübe, Umrisse und Rahmen echter
// Schriften. FreeType bindet nur dieses Testprogramm.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H

#include <gtest/gtest.h>

#include <cmath>

#include "fonts/GlyphBoundsReader.h"
#include "fonts/TrueTypeCollection.h"
#include "fonts/tests/Schriftbau.h"

namespace velmor::fonts {
namespace {

using test::Puffer;

// One drawing step without its start point, which is the end of the previous step. 'L' carries 2
// values, 'Q' 4 and 'C' 6.
struct Segment {
  char art;
  std::vector<double> werte;  // Kontrollpunkte und Endpunkt
};
using Kontur = std::vector<Segment>;

// Sammelt Konturen; lässt Linien der Länge 0 weg und schließt offene Konturen mit einer Linie,
// damit beide Seiten gleich aussehen.
class Sammler : public IGlyphOutlineSink, public IQuadraticGlyphOutlineSink {
 public:
  std::vector<Kontur> konturen;

  // Closes the previous contour first, while start_ and aktuell_ still belong to it.
  void MoveTo(double x, double y) override {
    Schliesse();
    start_[0] = aktuell_[0] = x;
    start_[1] = aktuell_[1] = y;
    offen_ = true;
    konturen.emplace_back();
  }
  // Needs an open contour, since it appends to the last one. Schliesse uses it too, so a closing
  // line of length 0 vanishes as well.
  void LineTo(double x, double y) override {
    if (x != aktuell_[0] || y != aktuell_[1])
      konturen.back().push_back({'L', {x, y}});
    aktuell_[0] = x;
    aktuell_[1] = y;
  }
  void QuadraticTo(double cx, double cy, double x, double y) override {
    konturen.back().push_back({'Q', {cx, cy, x, y}});
    aktuell_[0] = x;
    aktuell_[1] = y;
  }
  void CubicTo(double x1, double y1, double x2, double y2, double x, double y) override {
    konturen.back().push_back({'C', {x1, y1, x2, y2, x, y}});
    aktuell_[0] = x;
    aktuell_[1] = y;
  }
  // Must also be called after the last contour, because no further MoveTo will close it. A contour
  // left without segments, such as a lone point, is removed. A second call does nothing.
  void Schliesse() {
    if (!offen_)
      return;
    LineTo(start_[0], start_[1]);
    if (konturen.back().empty())
      konturen.pop_back();
    offen_ = false;
  }

 private:
  double start_[2] = {0, 0};
  double aktuell_[2] = {0, 0};
  bool offen_ = false;
};

// The kind must match exactly; the tolerance applies to each coordinate separately, not to the
// distance between points.
bool Gleich(const Segment& a, const Segment& b, double toleranz) {
  if (a.art != b.art || a.werte.size() != b.werte.size())
    return false;
  for (std::size_t i = 0; i < a.werte.size(); ++i)
    if (std::abs(a.werte[i] - b.werte[i]) > toleranz)
      return false;
  return true;
}

// Gleich bis auf den Anfangspunkt der Kontur.
bool GleichBisAufDrehung(const Kontur& a, const Kontur& b, double toleranz) {
  if (a.size() != b.size())
    return false;
  // Tries each segment of b as the partner of a[0]. With d = 1 and three segments, a[0], a[1],
  // a[2] meet b[1], b[2], b[0]. Direction still matters: a reversed contour does not match.
  for (std::size_t d = 0; d < b.size(); ++d) {
    bool alle = true;
    for (std::size_t i = 0; i < a.size() && alle; ++i)
      alle = Gleich(a[i], b[(i + d) % b.size()], toleranz);
    if (alle)
      return true;
  }
  // Two empty contours skip the loop and count as equal; otherwise no rotation fitted.
  return a.empty();
}

Sammler FreeTypeUmriss(FT_Outline& umriss) {
  Sammler s;
  // Zeroing also sets shift and delta to 0, so FreeType passes coordinates on unchanged.
  FT_Outline_Funcs f{};
  // Lambdas without captures convert to the C function pointers FreeType expects; the collector
  // arrives through the user pointer. Returning 0 lets the decomposition continue.
  f.move_to = [](const FT_Vector* p, void* u) {
    static_cast<Sammler*>(u)->MoveTo(p->x, p->y);
    return 0;
  };
  f.line_to = [](const FT_Vector* p, void* u) {
    static_cast<Sammler*>(u)->LineTo(p->x, p->y);
    return 0;
  };
  f.conic_to = [](const FT_Vector* c, const FT_Vector* p, void* u) {
    static_cast<Sammler*>(u)->QuadraticTo(c->x, c->y, p->x, p->y);
    return 0;
  };
  f.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* p, void* u) {
    static_cast<Sammler*>(u)->CubicTo(c1->x, c1->y, c2->x, c2->y, p->x, p->y);
    return 0;
  };
  FT_Outline_Decompose(&umriss, &f, &s);
  s.Schliesse();
  return s;
}

class FreeTypeVergleich : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(FT_Init_FreeType(&bibliothek_), 0); }
  void TearDown() override { FT_Done_FreeType(bibliothek_); }

  // Prüft jede schritt-te Glyphe und die ganze Zeichentabelle.
  void Vergleiche(const Puffer& daten, int index, int schritt, double toleranz) {
    const auto schrift = TrueTypeCollection::ParseFont(daten, index);
    FT_Face face = nullptr;
    // FreeType does not copy the buffer, so daten must stay alive as long as the face is in use.
    ASSERT_EQ(FT_New_Memory_Face(bibliothek_, daten.data(), static_cast<FT_Long>(daten.size()), index, &face),
              0);
    ASSERT_EQ(schrift->GlyphCount(), face->num_glyphs);
    ASSERT_EQ(schrift->UnitsPerEm(), face->units_per_EM);

    FT_UInt gid = 0;
    int zeichen = 0, falscheZeichen = 0;
    // FreeType signals the end of the character map with glyph 0, not with a special code point.
    for (FT_ULong cp = FT_Get_First_Char(face, &gid); gid != 0; cp = FT_Get_Next_Char(face, cp, &gid)) {
      ++zeichen;
      // The comparison adds 0 or 1, so one total is reported at the end instead of one message per
      // character.
      falscheZeichen += schrift->GidForCodepoint(static_cast<std::uint32_t>(cp)) != static_cast<int>(gid);
    }
    EXPECT_GT(zeichen, 200);
    EXPECT_EQ(falscheZeichen, 0);

    const auto leser = GlyphBoundsReader::Create(schrift);
    int geprueft = 0;
    for (int g = 0; g < schrift->GlyphCount(); g += schritt) {
      // Font units without hinting or bitmaps, so that the raw outline and advance are comparable.
      ASSERT_EQ(FT_Load_Glyph(face, g, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP), 0) << g;
      EXPECT_EQ(schrift->AdvanceWidth(g), face->glyph->metrics.horiAdvance) << g;
      Sammler unser;
      const bool hat = leser.TryGetOutline(g, unser);
      unser.Schliesse();
      const Sammler ihr = FreeTypeUmriss(face->glyph->outline);
      EXPECT_EQ(hat, !ihr.konturen.empty()) << g;
      // Stops here on a mismatch, because the loop below indexes both lists with the same k.
      ASSERT_EQ(unser.konturen.size(), ihr.konturen.size()) << "Glyphe " << g;
      for (std::size_t k = 0; k < ihr.konturen.size(); ++k)
        EXPECT_TRUE(GleichBisAufDrehung(unser.konturen[k], ihr.konturen[k], toleranz))
            << "Glyphe " << g << " Kontur " << k;
      if (hat) {
        // glyf: der gespeicherte Rahmen der Punkte; CFF: der genaue Rahmen der Kurven.
        FT_BBox box;
        if (leser.ReadsCff())
          FT_Outline_Get_BBox(&face->glyph->outline, &box);
        else
          FT_Outline_Get_CBox(&face->glyph->outline, &box);
        GlyphBounds r;
        ASSERT_TRUE(leser.TryGetBounds(g, r)) << g;
        EXPECT_NEAR(r.XMin, box.xMin, 1) << g;
        EXPECT_NEAR(r.YMin, box.yMin, 1) << g;
        EXPECT_NEAR(r.XMax, box.xMax, 1) << g;
        EXPECT_NEAR(r.YMax, box.yMax, 1) << g;
      }
      ++geprueft;
    }
    // Guards against a step so large that hardly any glyph is compared.
    EXPECT_GT(geprueft, 100);
    // If an ASSERT above returns early, FT_Done_FreeType in TearDown releases the face along with
    // the library.
    FT_Done_Face(face);
  }

  FT_Library bibliothek_ = nullptr;
};

TEST_F(FreeTypeVergleich, GlyfMitZusammengesetztenGlyphen) {
  VELMOR_SCHRIFT_ODER_UEBERSPRINGE(daten, "DejaVuSans.ttf", "fonts-dejavu-core");
  // Implizite Mittelpunkte rundet FreeType auf ganze Einheiten.
  Vergleiche(daten, 0, 7, 0.5);
}

TEST_F(FreeTypeVergleich, NamensgeschluesseltesCff) {
  VELMOR_SCHRIFT_ODER_UEBERSPRINGE(daten, "NimbusSans-Regular.otf", "fonts-urw-base35");
  Vergleiche(daten, 0, 3, 1);
}

TEST_F(FreeTypeVergleich, CidCffAusEinerSammlung) {
  VELMOR_SCHRIFT_ODER_UEBERSPRINGE(daten, "NotoSansCJK-Regular.ttc", "fonts-noto-cjk");
  // Reads font 2 of the collection on both sides; the step of 97 keeps the run over a very large
  // glyph set short.
  Vergleiche(daten, 2, 97, 1);
}

}  // namespace
}  // namespace velmor::fonts
