// Eine Zeile aus drei Schriften (DejaVu Sans, Noto Sans Arabic, Noto Color Emoji), von ihren
// Schriften geformt und vom Rasterisierer gezeichnet: Pixel für Pixel gegen ein Goldbild, und die
// Umrissglyphen gegen FreeTypes Bild derselben Glyphen an denselben Stellen.
//
// VELMOR_GOLD_NEU=1 schreibt das Goldbild neu in den Datenordner der Quellen und besteht.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fonts/tests/FreeTypeGesicht.h"
#include "fonts/tests/Schriftbau.h"
#include "graphics/DrawingContext.h"
#include "graphics/GlyphRun.h"
#include "graphics/PngDecoder.h"
#include "graphics/Rasterisierer.h"
#include "graphics/tests/PngSchreiber.h"
#include "text/Schrift.h"
#include "text/tests/Goldbild.h"

#include FT_OUTLINE_H

namespace velmor::text {
namespace {

constexpr double kGroesse = 24, kGrundlinie = 30;
constexpr int kBreite = 440, kHoehe = 40;

struct Stueck {
  std::shared_ptr<Schrift> schrift;
  std::vector<std::int32_t> text;
  int richtung;
};

struct Gesetzt {
  std::shared_ptr<Schrift> schrift;
  std::vector<std::uint32_t> glyphen;
  std::vector<graphics::Point> stellen;  // in Pixeln, relativ zum Ursprung des Laufs
  double ursprung = 0;
};

// Setzt die Stücke nach dem Stiftmodell hintereinander.
std::vector<Gesetzt> Setze(const std::vector<Stueck>& stuecke) {
  std::vector<Gesetzt> laeufe;
  double stift = 4;
  for (const Stueck& s : stuecke) {
    Gesetzt g{s.schrift, {}, {}, stift};
    const double je = kGroesse / s.schrift->UnitsPerEm();
    double x = 0;
    for (const ShapedGlyph& sg : *s.schrift->Forme(s.text, s.richtung)) {
      g.glyphen.push_back(static_cast<std::uint32_t>(sg.Glyph));
      g.stellen.push_back({(x + sg.XOffset) * je, -sg.YOffset * je});
      x += sg.XAdvance;
    }
    stift += x * je;
    laeufe.push_back(std::move(g));
  }
  return laeufe;
}

graphics::PixelFlaeche Male(const std::vector<Gesetzt>& laeufe, std::uint32_t grund) {
  graphics::DrawingContext k;
  const auto schwarz = std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 0, 0, 0});
  for (const Gesetzt& g : laeufe)
    k.DrawGlyphRun(schwarz, std::make_shared<graphics::GlyphRun>(g.schrift, g.glyphen, g.stellen, kGroesse,
                                                                 g.ursprung, kGrundlinie));
  graphics::PixelFlaeche f(kBreite, kHoehe);
  std::fill(f.Pixel().begin(), f.Pixel().end(), grund);
  graphics::Rasterisierer r;
  r.Zeichne(k.Close().get(), &f, f.Gesamt(), 1);
  return f;
}

std::shared_ptr<Schrift> Lade(const char* name) {
  const auto pfad = fonts::test::FindeSchrift(name);
  const auto daten = pfad ? fonts::test::LiesDatei(*pfad) : std::nullopt;
  return daten ? Schrift::Laden(*daten) : nullptr;
}

std::vector<std::int32_t> Codepunkte(std::u32string_view t) {
  return {t.begin(), t.end()};
}

class TextzeileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    latein_ = Lade("DejaVuSans.ttf");
    arabisch_ = Lade("NotoSansArabic-Regular.ttf");
    emoji_ = Lade("NotoColorEmoji.ttf");
    if (!latein_ || !arabisch_ || !emoji_)
      GTEST_SKIP() << "DejaVu Sans, Noto Sans Arabic oder Noto Color Emoji fehlt (fonts-dejavu-core, "
                      "fonts-noto-core, fonts-noto-color-emoji)";
  }
  std::shared_ptr<Schrift> latein_, arabisch_, emoji_;
};

TEST_F(TextzeileTest, GleichDemGoldbild) {
  const auto laeufe = Setze({{latein_, Codepunkte(U"Grüße, Welt ffi "), 0},
                             {arabisch_, Codepunkte(U"مرحبا بالعالم"), 1},
                             {emoji_, Codepunkte(U" \U0001F600\U0001F308"), 0}});
  const graphics::PixelFlaeche ist = Male(laeufe, 0xffffffff);
  int abweichend = 0, farbig = 0;
  if (!test::VergleicheGoldbild("textzeile.png", ist, [&](std::uint32_t soll, std::uint32_t wert) {
        abweichend += soll != wert;
        farbig += ((wert >> 16) & 0xff) != (wert & 0xff);
      }))
    return;
  EXPECT_EQ(abweichend, 0);
  // Die Emoji sind farbig gezeichnet, nicht als Umriss.
  EXPECT_GT(farbig, 100);
}

// FreeTypes Graustufenbild der Glyphen an denselben Stellen (ohne Hinting), Deckung je Pixel.
std::vector<int> FreeTypeBild(const std::vector<Gesetzt>& laeufe,
                              const std::vector<const fonts::test::Gesicht*>& ft) {
  std::vector<int> deckung(std::size_t(kBreite) * kHoehe, 0);
  for (std::size_t l = 0; l < laeufe.size(); ++l) {
    FT_Face face = ft[l]->face;
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(kGroesse * 64), 72, 72);
    for (std::size_t i = 0; i < laeufe[l].glyphen.size(); ++i) {
      if (FT_Load_Glyph(face, laeufe[l].glyphen[i], FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
          face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        continue;
      FT_Outline& o = face->glyph->outline;
      const double x = laeufe[l].ursprung + laeufe[l].stellen[i].X;
      const double y = kHoehe - (kGrundlinie + laeufe[l].stellen[i].Y);  // y nach oben, 0 unten
      FT_Outline_Translate(&o, std::lround(x * 64), std::lround(y * 64));
      std::vector<unsigned char> puffer(std::size_t(kBreite) * kHoehe, 0);
      FT_Bitmap b{};
      b.rows = kHoehe, b.width = kBreite, b.pitch = kBreite, b.buffer = puffer.data();
      b.num_grays = 256, b.pixel_mode = FT_PIXEL_MODE_GRAY;
      FT_Outline_Get_Bitmap(ft[l]->bib, &o, &b);
      for (std::size_t p = 0; p < puffer.size(); ++p)
        deckung[p] = std::min(255, deckung[p] + puffer[p]);
    }
  }
  return deckung;
}

TEST_F(TextzeileTest, UmrissglyphenWieFreeType) {
  // Nur Umrissschriften; die Glyphen der Zeile liegen nicht übereinander.
  const auto laeufe =
      Setze({{latein_, Codepunkte(U"Grüße, Welt ffi "), 0}, {arabisch_, Codepunkte(U"مرحبا بالعالم"), 1}});
  const graphics::PixelFlaeche ist = Male(laeufe, 0);
  const auto lateinDaten = fonts::test::LiesDatei(*fonts::test::FindeSchrift("DejaVuSans.ttf"));
  const auto arabischDaten = fonts::test::LiesDatei(*fonts::test::FindeSchrift("NotoSansArabic-Regular.ttf"));
  const fonts::test::Gesicht a(*lateinDaten), b(*arabischDaten);
  ASSERT_TRUE(a.face && b.face);
  const std::vector<int> soll = FreeTypeBild(laeufe, {&a, &b});
  long summe = 0, gedeckt = 0;
  int groesste = 0, grob = 0;
  for (int y = 0; y < kHoehe; ++y)
    for (int x = 0; x < kBreite; ++x) {
      const int unsere = static_cast<int>(ist(x, y) >> 24),
                ihre = soll[std::size_t(y) * kBreite + std::size_t(x)];
      const int d = std::abs(unsere - ihre);
      summe += d;
      gedeckt += ihre > 0;
      groesste = std::max(groesste, d);
      grob += d > 48;
    }
  ASSERT_GT(gedeckt, 1000);
  // Zugelassen: im Mittel 1 % Deckung je Pixel, und nur Kantenpixel weichen um mehr als 48 von 255 ab
  // (höchstens 0,5 % der gedeckten Pixel); FreeType rundet die Umrisse auf 1/64 Pixel.
  EXPECT_LT(static_cast<double>(summe) / (kBreite * kHoehe), 2.55);
  EXPECT_LE(grob, gedeckt / 200);
  EXPECT_LE(groesste, 128);
}

}  // namespace
}  // namespace velmor::text
