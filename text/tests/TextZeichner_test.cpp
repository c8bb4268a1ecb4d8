// Ein gesetzter Absatz, vom Rasterisierer gezeichnet: einmal schlicht und einmal in einem
// gespiegelten Element, Pixel für Pixel gegen ein Goldbild. Im gespiegelten Element steht jede Zeile
// an der gespiegelten Stelle, ihre Glyphen aber lesbar: dasselbe Bild wie schlicht an dieser Stelle.
//
// VELMOR_GOLD_NEU=1 schreibt das Goldbild neu in den Datenordner der Quellen und besteht.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "graphics/Rasterisierer.h"
#include "text/TextFormatierer.h"
#include "text/tests/Goldbild.h"
#include "text/tests/Paketschriften.h"

namespace velmor::text {
namespace {

constexpr int kBreite = 320, kHoehe = 140;

std::shared_ptr<Schrift> Lade(const std::string& pfad) {
  Schriftbibliothek b(Schriftbibliothek::kStandardDateibytes, 1, 1);
  auto bytes = b.LeseDatei(pfad);
  return bytes ? Schrift::Laden(bytes) : nullptr;
}

graphics::PixelFlaeche Male(const std::shared_ptr<graphics::DrawingList>& liste) {
  graphics::PixelFlaeche f(kBreite, kHoehe);
  std::fill(f.Pixel().begin(), f.Pixel().end(), 0xffffffffu);
  graphics::Rasterisierer r;
  r.Zeichne(liste.get(), &f, f.Gesamt(), 1);
  return f;
}

class TextZeichnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    latein_ = Lade(test::kDejaVu + "DejaVuSans.ttf");
    hebraeisch_ = Lade(test::kNoto + "NotoSansHebrew-Regular.ttf");
    if (!latein_ || !hebraeisch_)
      GTEST_SKIP() << "fonts-dejavu-core oder fonts-noto-core fehlt";
    const std::u16string text = u"Grüße aus der Werkstatt: " + base::Utf8ZuUtf16("שלום עולם") + u" und ffi.";
    const TextAbschnitt abschnitte[] = {{25, latein_, 18, 0}, {9, hebraeisch_, 18, 1}, {8, latein_, 18, 0}};
    layout_ = TextFormatierer().Formatiere(text, abschnitte, TextAusrichtung::Mitte, 200);
  }

  std::shared_ptr<Schrift> latein_, hebraeisch_;
  std::shared_ptr<TextLayout> layout_;
  const std::shared_ptr<graphics::Brush> schwarz_ =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 0, 0, 0});
  const std::shared_ptr<graphics::Brush> blau_ =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 0, 0, 200});
};

TEST_F(TextZeichnerTest, AbsatzSchlichtUndGespiegeltGleichDemGoldbild) {
  ASSERT_GE(layout_->Zeilen().size(), 2u);
  graphics::DrawingContext k;
  const std::shared_ptr<graphics::Brush> pinsel[] = {schwarz_, blau_};
  TextZeichner::DrawTextLayout(&k, pinsel, layout_.get(), 10, 4);
  // Das gespiegelte Element: seine Breite ist die der Fläche, seine Ursprungsachse rechts.
  k.PushTransform(graphics::Matrix{-1, 0, 0, 1, kBreite, 70});
  ASSERT_TRUE(k.IstGespiegelt());
  TextZeichner::DrawTextLayout(&k, pinsel, layout_.get(), 10, 0);
  k.Pop();
  const graphics::PixelFlaeche ist = Male(k.Close());

  int abweichend = 0;
  if (!test::VergleicheGoldbild("textabsatz.png", ist,
                                [&](std::uint32_t soll, std::uint32_t wert) { abweichend += soll != wert; }))
    return;
  EXPECT_EQ(abweichend, 0);
}

TEST_F(TextZeichnerTest, GespiegeltStehtJedeZeileLesbarAnDerGespiegeltenStelle) {
  // Gespiegelt bei x = 10 ist schlicht bei Breite − 10 − Layoutbreite, Zeile für Zeile, weil jede
  // Zeile um ihre eigene Mitte zurückgespiegelt wird und die Layoutbreite die verfügbare ist.
  graphics::DrawingContext gespiegelt, schlicht;
  gespiegelt.PushTransform(graphics::Matrix{-1, 0, 0, 1, kBreite, 0});
  TextZeichner::DrawTextLayout(&gespiegelt, schwarz_, layout_.get(), 10, 0);
  gespiegelt.Pop();
  // Mitte ausgerichtet: jede Zeile liegt symmetrisch in den 200 Pixeln, gespiegelt an derselben Stelle.
  TextZeichner::DrawTextLayout(&schlicht, schwarz_, layout_.get(), kBreite - 10 - 200, 0);
  const graphics::PixelFlaeche a = Male(gespiegelt.Close()), b = Male(schlicht.Close());
  int grob = 0, gedeckt = 0;
  for (int y = 0; y < kHoehe; ++y)
    for (int x = 0; x < kBreite; ++x) {
      grob += std::abs(int(a(x, y) & 0xff) - int(b(x, y) & 0xff)) > 2;
      gedeckt += (b(x, y) & 0xff) < 128;
    }
  EXPECT_GT(gedeckt, 500);
  EXPECT_EQ(grob, 0);
}

// Unter-, Durch- und Überstrich laufen in der Farbe ihres Laufs über seine ganze Breite, auch über
// den von rechts nach links; ein Lauf ohne Linien bekommt keine.
TEST_F(TextZeichnerTest, LinienUeberDieBreiteJedesLaufs) {
  const std::u16string text = u"Linien " + base::Utf8ZuUtf16("שלום עולם") + u" ohne";
  const TextAbschnitt abschnitte[] = {{7, latein_, 18, 0}, {9, hebraeisch_, 18, 1}, {5, latein_, 18, 2}};
  const auto layout = TextFormatierer().Formatiere(text, abschnitte, TextAusrichtung::Links,
                                                   std::numeric_limits<double>::infinity());
  ASSERT_EQ(layout->Zeilen().size(), 1u);
  const TextZeile& z = layout->Zeilen()[0];
  const std::shared_ptr<graphics::Brush> pinsel[] = {schwarz_, blau_, schwarz_};
  const std::uint8_t arten[] = {kUnterstrichen, kDurchgestrichen | kUeberstrichen, 0};
  constexpr double x0 = 10, y0 = 20;
  for (const bool mit : {false, true}) {
    graphics::DrawingContext k;
    TextZeichner::DrawTextLayout(
        &k, pinsel, layout.get(), x0, y0,
        mit ? std::span<const std::uint8_t>(arten) : std::span<const std::uint8_t>());
    const graphics::PixelFlaeche f = Male(k.Close());
    for (const GlyphenLauf& l : z.Laeufe) {
      const Schrift& s = *l.Schrift;
      const double lagen[] = {s.Unterstrich().Lage, s.Durchstrich().Lage,
                              s.Aufstieg() - s.Unterstrich().Dicke / 2};
      for (int i = 0; i < 3; ++i) {
        const int y = static_cast<int>(std::floor(y0 + z.Grundlinie - lagen[i] * l.Groesse));
        const int von = static_cast<int>(std::ceil(x0 + z.X + l.X + 1));
        const int bis = static_cast<int>(std::floor(x0 + z.X + l.X + l.Breite - 1));
        ASSERT_LT(von, bis);
        int gemalt = 0;
        for (int x = von; x < bis; ++x)
          gemalt += f(x, y) != 0xffffffffu;
        const bool erwartet = mit && (arten[l.Kennung] & (1 << i)) != 0;
        EXPECT_EQ(gemalt == bis - von, erwartet)
            << "Lauf " << l.Kennung << ", Linie " << i << ": " << gemalt << " von " << bis - von;
      }
    }
  }
}

TEST_F(TextZeichnerTest, GlyphRunsWerdenJeUrsprungBehalten) {
  const GlyphenLauf& lauf = layout_->Zeilen()[0].Laeufe[0];
  const auto a = lauf.AlsGlyphRun(1, 2);
  EXPECT_EQ(lauf.AlsGlyphRun(1, 2), a);
  const double nan = std::nan("");
  const auto n = lauf.AlsGlyphRun(nan, 2);
  EXPECT_EQ(lauf.AlsGlyphRun(nan, 2), n);
  for (int i = 0; i < 4; ++i)
    lauf.AlsGlyphRun(100 + i, 0);
  EXPECT_NE(lauf.AlsGlyphRun(1, 2), a);  // nach vier anderen verdrängt
  EXPECT_EQ(a->Count(), static_cast<std::int32_t>(lauf.Glyphen.size()));
  EXPECT_EQ(a->EmSize(), 18);

  graphics::DrawingContext k;
  EXPECT_THROW(TextZeichner::DrawTextLayout(nullptr, schwarz_, layout_.get(), 0, 0),
               base::ArgumentNullFehler);
  EXPECT_THROW(TextZeichner::DrawTextLayout(&k, nullptr, layout_.get(), 0, 0), base::ArgumentNullFehler);
  EXPECT_THROW(TextZeichner::DrawTextLayout(&k, schwarz_, nullptr, 0, 0), base::ArgumentNullFehler);
  EXPECT_FALSE(TextZeichner::Zurueck(k, 0, 10));
  k.PushTransform(graphics::Matrix{-1, 0, 0, 1, 0, 0});
  EXPECT_FALSE(TextZeichner::Zurueck(k, std::nan(""), 10));
  EXPECT_TRUE(TextZeichner::Zurueck(k, 0, 10));
  EXPECT_FALSE(k.IstGespiegelt());
  k.Pop();
  k.Pop();
  // Eine leere Pinselliste zeichnet nichts.
  TextZeichner::DrawTextLayout(&k, std::span<const std::shared_ptr<graphics::Brush>>(), layout_.get(), 0, 0);
  EXPECT_EQ(k.Tiefe(), 0);
}

}  // namespace
}  // namespace velmor::text
