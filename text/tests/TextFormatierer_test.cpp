/*
 * Checks the paragraph layout: line breaks, alignment, justification, caret and hit positions,
 * selection and font fallback. Expected widths come from shaping the same words directly with the
 * font and summing their advances, so the layout is measured against a second path and not against
 * fixed pixel numbers. The fonts are static and shared by the tests, while the formatter belongs
 * to a single test, so a setting such as the base direction ends with the test that made it.
 */
#include "text/TextFormatierer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "text/tests/Paketschriften.h"

namespace velmor::text {
namespace {

using test::kDejaVu;
using test::kNoto;

constexpr double kGroesse = 16;
constexpr double kUnendlich = std::numeric_limits<double>::infinity();

std::shared_ptr<Schrift> Lade(const std::string& pfad) {
  Schriftbibliothek b(Schriftbibliothek::kStandardDateibytes, 1, 1);
  auto bytes = b.LeseDatei(pfad);
  return bytes ? Schrift::Laden(bytes) : nullptr;
}

std::u16string U(std::string_view t) {
  return base::Utf8ZuUtf16(t);
}

class TextFormatiererTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    latein_ = Lade(kDejaVu + "DejaVuSans.ttf");
    arabisch_ = Lade(kNoto + "NotoSansArabic-Regular.ttf");
    hebraeisch_ = Lade(kNoto + "NotoSansHebrew-Regular.ttf");
    devanagari_ = Lade(kNoto + "NotoSansDevanagari-Regular.ttf");
  }
  static void TearDownTestSuite() { latein_ = arabisch_ = hebraeisch_ = devanagari_ = nullptr; }
  void SetUp() override {
    if (!latein_ || !arabisch_ || !hebraeisch_ || !devanagari_)
      GTEST_SKIP() << "fonts-dejavu-core oder fonts-noto-core fehlt";
  }

  // Die Summe der geformten Vorschübe eines Textstücks in Pixeln: der Massstab der Breiten.
  static double Vorschub(const std::shared_ptr<Schrift>& s, std::u16string_view text, int richtung = 0,
                         double groesse = kGroesse) {
    std::vector<std::int32_t> cp;
    for (std::size_t i = 0; i < text.size(); ++i) {
      char32_t c = text[i];
      // Surrogate pairs become one codepoint: for U+1F600 the units D83D DE00 give 0x10000 + (0x3D
      // << 10) + 0x200 = 0x1F600. The text must hold well-formed pairs, since a high unit takes
      // whatever follows it as its second half.
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size())
        c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
      cp.push_back(static_cast<std::int32_t>(c));
    }
    double summe = 0;
    for (const ShapedGlyph& g : *s->Forme(cp, richtung))
      summe += g.XAdvance;
    // Advances are in font units: a sum of 1024 at size 16 in a font with 2048 units per em gives
    // 8 pixels.
    return summe * groesse / s->UnitsPerEm();
  }

  // The default font is read anew at each call, so it is the one SetUpTestSuite loaded, not the
  // null pointer from before.
  std::shared_ptr<TextLayout> Setze(std::u16string_view text, double breite = kUnendlich,
                                    TextAusrichtung a = TextAusrichtung::Links,
                                    const std::shared_ptr<Schrift>& s = latein_) {
    return f_.Formatiere(text, s, a, kGroesse, breite);
  }

  // Line gap, ascent and descent are fractions of the em; the descent is subtracted because it
  // counts as negative below the baseline.
  static double Zeilenhoehe(const Schrift& s, double groesse = kGroesse) {
    return (s.Zeilenabstand() + s.Aufstieg() - s.Abstieg()) * groesse;
  }

  inline static std::shared_ptr<Schrift> latein_, arabisch_, hebraeisch_, devanagari_;
  TextFormatierer f_;
};

TEST_F(TextFormatiererTest, Argumentfehler) {
  // Turns a call into text, parameter name and message for an ArgumentFehler or "kein Fehler"
  // otherwise, so a single comparison covers both the blamed argument and the wording.
  const auto name = [&](auto&& f) {
    try {
      f();
    } catch (const base::ArgumentFehler& e) {
      return e.Parameter() + ": " + e.what();
    }
    return std::string("kein Fehler");
  };
  const double nan = std::nan("");
  const auto mit = [&](std::vector<TextAbschnitt> a, double breite = 100) {
    return name([&] { f_.Formatiere(u"ab", a, TextAusrichtung::Links, breite); });
  };
  EXPECT_EQ(mit({}), "abschnitte: Es braucht mindestens einen Abschnitt.");
  EXPECT_EQ(mit({{1, nullptr, 10, 0}}), "abschnitte: Ein Abschnitt hat keine Schrift.");
  EXPECT_EQ(mit({{-1, latein_, 10, 0}}), "abschnitte: Eine Abschnittslänge ist negativ.");
  EXPECT_EQ(mit({{1, latein_, nan, 0}}), "abschnitte: Die Grösse muss grösser als 0 und höchstens 1e6 sein.");
  EXPECT_EQ(mit({{1, latein_, 10, 0}}, nan), "maxBreite: Die Breite darf nicht NaN sein.");
  // NaN stands in the list because it fails every ordered comparison: a check written as g <= 0 ||
  // g > 1e6 would let it through.
  for (double g : {nan, 0.0, -1.0, 1e6 + 1})
    EXPECT_EQ(name([&] { f_.Formatiere(u"a", latein_, TextAusrichtung::Links, g, 1); }),
              "groesse: Die Grösse muss grösser als 0 und höchstens 1e6 sein.");
  EXPECT_EQ(name([&] { f_.Formatiere(u"a", nullptr, TextAusrichtung::Links, 10, 1); }).substr(0, 8),
            "schrift:");
  // The upper bound 1e6 is itself allowed, and a negative width is no error, unlike NaN.
  EXPECT_EQ(name([&] { f_.Formatiere(u"a", latein_, TextAusrichtung::Links, 1e6, -5); }), "kein Fehler");
}

TEST_F(TextFormatiererTest, AbsaetzeUndLeereZeilen) {
  const double h = Zeilenhoehe(*latein_);
  // Empty text still gives one line of full height, so the caret has a place to stand.
  const auto leer = Setze(u"");
  ASSERT_EQ(leer->Zeilen().size(), 1u);
  EXPECT_EQ(leer->Zeilen()[0].Breite, 0);
  EXPECT_DOUBLE_EQ(leer->Hoehe(), h);
  EXPECT_EQ(leer->Caret(0).Height, leer->Zeilen()[0].Hoehe);

  struct Fall {
    std::u16string text;
    std::vector<std::pair<int, int>> zeilen;  // Start, Laenge
  };
  // A break belongs to the line it ends, and CR LF counts once: "ab\r\ncd" gives a line of 4 from
  // 0 and one of 2 from 4. A break at the very end opens an empty line after it, hence {3, 0} for
  // "ab\n".
  const std::vector<Fall> faelle = {
      {u"ab\n", {{0, 3}, {3, 0}}},
      {u"ab\r\ncd", {{0, 4}, {4, 2}}},
      {u"\n\n", {{0, 1}, {1, 1}, {2, 0}}},
      {u"a\rb\u2028c\u2029", {{0, 2}, {2, 2}, {4, 2}, {6, 0}}},
  };
  for (const Fall& f : faelle) {
    const auto l = Setze(f.text);
    std::vector<std::pair<int, int>> ist;
    for (const TextZeile& z : l->Zeilen())
      ist.emplace_back(z.Start, z.Laenge);
    EXPECT_EQ(ist, f.zeilen);
    EXPECT_DOUBLE_EQ(l->Hoehe(), h * static_cast<double>(f.zeilen.size()));
  }
}

// Bricht um, wie es die Breiten der geformten Wörter verlangen.
TEST_F(TextFormatiererTest, UmbruchNachLeerraumMitGetrimmtenBreiten) {
  const std::u16string text = u"Grüße aus der Werkstatt, liebe Welt";
  const auto l = Setze(text, 100);
  ASSERT_GT(l->Zeilen().size(), 2u);
  double y = 0;
  for (const TextZeile& z : l->Zeilen()) {
    const std::u16string zeile = text.substr(std::size_t(z.Start), std::size_t(z.Laenge));
    // Trailing spaces count in Laenge but not in Breite, so a line "aus der " is measured as "aus
    // der".
    const std::u16string getrimmt = zeile.substr(0, zeile.find_last_not_of(u' ') + 1);
    EXPECT_NE(zeile.front(), u' ');
    EXPECT_NEAR(z.Breite, Vorschub(latein_, getrimmt), 1e-9) << base::Utf16ZuUtf8(zeile);
    EXPECT_LE(z.Breite, 100);
    EXPECT_EQ(z.Y, y);
    y += z.Hoehe;
    // Das nächste Wort hätte nicht mehr gepasst.
    const std::size_t ende = std::size_t(z.Start + z.Laenge);
    if (ende < text.size()) {
      // ende is the first letter of the next word and the search finds the space after it. For the
      // last word find gives npos, and substr cuts the oversized count at the end of the text.
      const std::u16string mitNaechstem =
          text.substr(std::size_t(z.Start), text.find(u' ', ende) - std::size_t(z.Start));
      EXPECT_GT(Vorschub(latein_, mitNaechstem), 100) << base::Utf16ZuUtf8(mitNaechstem);
    }
  }
  EXPECT_EQ(Setze(text)->Zeilen().size(), 1u);
  EXPECT_NEAR(Setze(text)->Breite(), Vorschub(latein_, text), 1e-9);
}

// Ein weiches Trennzeichen zeichnet nichts und rückt nicht vor; bricht die Zeile an ihm, steht dort
// ein Bindestrich, der zur Breite der Zeile zählt.
TEST_F(TextFormatiererTest, WeichesTrennzeichenNurAmUmbruch) {
  const std::u16string text = u"Silben\u00ADtrennung";
  const auto ganz = Setze(text);
  ASSERT_EQ(ganz->Zeilen().size(), 1u);
  EXPECT_NEAR(ganz->Breite(), Vorschub(latein_, u"Silbentrennung"), 1e-9);
  // The glyph of '-' serves as a marker: it must be absent from the unbroken line and be the last
  // glyph of the broken one.
  const std::uint32_t strich = static_cast<std::uint32_t>(latein_->Font()->GidForCodepoint('-'));
  for (const GlyphenLauf& lauf : ganz->Zeilen()[0].Laeufe)
    for (std::uint32_t g : lauf.Glyphen)
      EXPECT_NE(g, strich);

  const double silben = Vorschub(latein_, u"Silben-");
  // Halfway between the two widths the first part fits with its hyphen while the whole word does
  // not, so the break must fall at the soft hyphen.
  const auto gebrochen = Setze(text, (silben + Vorschub(latein_, u"Silbentrennung")) / 2);
  ASSERT_EQ(gebrochen->Zeilen().size(), 2u);
  const TextZeile& erste = gebrochen->Zeilen()[0];
  // Six letters and the soft hyphen; the drawn hyphen adds width but no character of its own.
  EXPECT_EQ(erste.Laenge, 7);
  EXPECT_NEAR(erste.Breite, silben, 1e-9);
  ASSERT_FALSE(erste.Laeufe.empty());
  EXPECT_EQ(erste.Laeufe.back().Glyphen.back(), strich);
  EXPECT_NEAR(gebrochen->Zeilen()[1].Breite, Vorschub(latein_, u"trennung"), 1e-9);
}

TEST_F(TextFormatiererTest, LangeWoerterBrechenZwischenGraphemgruppen) {
  // e mit Akut als zwei Codepunkte; bei Breite 0 eine Graphemgruppe je Zeile samt folgendem Leerraum.
  const auto l = Setze(u"e\u0301e\u0301 x", 0);
  std::vector<std::pair<int, int>> ist;
  for (const TextZeile& z : l->Zeilen())
    ist.emplace_back(z.Start, z.Laenge);
  EXPECT_EQ(ist, (std::vector<std::pair<int, int>>{{0, 2}, {2, 3}, {5, 1}}));
  // Devanagari: नमस्ते hat drei Graphemgruppen (न, म, स्ते).
  const auto d = Setze(U("नमस्ते"), 0, TextAusrichtung::Links, devanagari_);
  ist.clear();
  for (const TextZeile& z : d->Zeilen())
    ist.emplace_back(z.Start, z.Laenge);
  EXPECT_EQ(ist, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {2, 4}}));
  // The last group spans codepoints 2 to 5, so 4 leads back to 2, while 6 is the end of the text
  // and stays. A caret inside a group stands at the group's start.
  EXPECT_EQ(d->GraphemAnfang(4), 2);
  EXPECT_EQ(d->GraphemAnfang(6), 6);
  EXPECT_EQ(d->Caret(4).X, d->Caret(2).X);
  // Ein Wort, das nicht passt, bricht so spät wie möglich.
  const std::u16string wort = u"Donaudampfschifffahrt";
  const auto w = Setze(wort, 60);
  ASSERT_GT(w->Zeilen().size(), 1u);
  const TextZeile& erste = w->Zeilen()[0];
  EXPECT_LE(erste.Breite, 60);
  EXPECT_GT(Vorschub(latein_, wort.substr(0, std::size_t(erste.Laenge) + 1)), 60);
}

TEST_F(TextFormatiererTest, AusrichtungInBeidenRichtungen) {
  const std::u16string latein = u"abc", hebr = U("אבג");
  const double wl = Vorschub(latein_, latein), wh = Vorschub(hebraeisch_, hebr, 1);
  struct Fall {
    TextAusrichtung a;
    double ltr, rtl;  // Anteil des Rests als Versatz
  };
  // The factors apply to the free space, 200 minus the text width. Anfang and Ende change sides
  // with the direction, Links and Rechts do not; Blocksatz acts like Anfang here because a single
  // line is the last of its paragraph and is not stretched.
  const std::vector<Fall> faelle = {{TextAusrichtung::Links, 0, 0},  {TextAusrichtung::Mitte, 0.5, 0.5},
                                    {TextAusrichtung::Rechts, 1, 1}, {TextAusrichtung::Anfang, 0, 1},
                                    {TextAusrichtung::Ende, 1, 0},   {TextAusrichtung::Blocksatz, 0, 1}};
  for (const Fall& f : faelle) {
    const auto l = Setze(latein, 200, f.a);
    EXPECT_NEAR(l->Zeilen()[0].X, f.ltr * (200 - wl), 1e-9) << int(f.a);
    const auto r = Setze(hebr, 200, f.a, hebraeisch_);
    EXPECT_TRUE(r->Zeilen()[0].RechtsNachLinks);
    EXPECT_NEAR(r->Zeilen()[0].X, f.rtl * (200 - wh), 1e-9) << int(f.a);
  }
  // Ohne Grenze ist die breiteste Zeile der Massstab.
  const auto zwei = Setze(u"a\nabc", kUnendlich, TextAusrichtung::Rechts);
  EXPECT_NEAR(zwei->Zeilen()[0].X + zwei->Zeilen()[0].Breite, zwei->Breite(), 1e-9);
  f_.RechtsNachLinks = true;
  const auto erzwungen = Setze(latein, 200, TextAusrichtung::Anfang);
  EXPECT_NEAR(erzwungen->Zeilen()[0].X, 200 - wl, 1e-9);
  EXPECT_TRUE(erzwungen->Zeilen()[0].RechtsNachLinks);
}

TEST_F(TextFormatiererTest, Blocksatz) {
  const std::u16string text = u"ein zwei drei vier fünf sechs sieben\nacht neun";
  const auto l = Setze(text, 120, TextAusrichtung::Blocksatz);
  ASSERT_GE(l->Zeilen().size(), 4u);
  const auto zeilen = l->Zeilen();
  for (std::size_t k = 0; k < zeilen.size(); ++k) {
    const TextZeile& z = zeilen[k];
    // A line ends its paragraph if it is the last one or its final character is the line break;
    // such lines keep their natural width.
    const bool letzteDesAbsatzes =
        k + 1 == zeilen.size() || text[std::size_t(z.Start + z.Laenge - 1)] == u'\n';
    if (letzteDesAbsatzes) {
      EXPECT_EQ(z.X, 0);
      EXPECT_LT(z.Breite, 120);
    } else {
      EXPECT_EQ(z.X, 0);
      EXPECT_DOUBLE_EQ(z.Breite, 120);
      // Der letzte sichtbare Codepunkt endet genau an der Kante.
      int letzter = z.Start + z.Laenge - 1;
      // Trailing spaces do not count in the width, so the edge check has to step back to the last
      // visible letter.
      while (text[std::size_t(letzter)] == u' ')
        --letzter;
      EXPECT_NEAR(l->RechteKante()[std::size_t(letzter)], 120, 1e-9);
      // The added space must lie inside the runs themselves, so that their widths too add up to
      // 120.
      double laeufe = 0;
      for (const GlyphenLauf& g : z.Laeufe)
        laeufe += g.Breite;
      EXPECT_NEAR(laeufe, 120, 1e-9);
    }
  }
  // Eine umgebrochene Zeile ohne Leerraum steht am Anfang.
  const auto ohne = Setze(u"Donaudampfschifffahrt", 60, TextAusrichtung::Blocksatz);
  ASSERT_GT(ohne->Zeilen().size(), 1u);
  EXPECT_EQ(ohne->Zeilen()[0].X, 0);
  EXPECT_LT(ohne->Zeilen()[0].Breite, 60);
}

TEST_F(TextFormatiererTest, CaretUndTrefferUeberZeilen) {
  const auto l = Setze(u"ab\ncd");
  const auto& z = l->Zeilen();
  ASSERT_EQ(z.size(), 2u);
  EXPECT_EQ(l->Caret(3).X, 0);
  EXPECT_EQ(l->Caret(3).Y, z[1].Y);
  EXPECT_EQ(l->IndexBei(-50, 1), 0);
  EXPECT_EQ(l->IndexBei(1000, 1), 2);  // nie hinter dem Zeilenvorschub
  EXPECT_EQ(l->IndexBei(1000, z[1].Y + 1), 5);
  // The huge y falls to the last line and the NaN x counts as its start, index 3.
  EXPECT_EQ(l->IndexBei(std::nan(""), 1e9), 3);
  EXPECT_EQ(l->IndexBei(-1e300, -1e300), 0);
  // Indices outside the text are clamped, here to 0 and to its length 5.
  EXPECT_EQ(l->Caret(-7).X, l->Caret(0).X);
  EXPECT_EQ(l->Caret(99).X, l->Caret(5).X);

  const auto w = Setze(u"hello world", Vorschub(latein_, u"hello w"));
  ASSERT_EQ(w->Zeilen().size(), 2u);
  EXPECT_EQ(w->Zeilen()[1].Start, 6);
  EXPECT_EQ(w->IndexBei(1000, 1), 5);  // vor dem Leerzeichen, nicht der Anfang der nächsten Zeile
  EXPECT_EQ(w->ZeileVonCp(5), 0);
  EXPECT_EQ(w->ZeileVonCp(6), 1);
  EXPECT_EQ(w->ZeileVonCp(-3), 0);
  // Die Stelle eines Carets führt zurück zu ihm.
  for (int i = 0; i <= 11; ++i) {
    const auto c = w->Caret(i);
    // Half the caret height down lies well inside its line, so the hit test picks that line for
    // the positions 0 to 11, the end included.
    EXPECT_EQ(w->IndexBei(c.X, c.Y + c.Height / 2), i) << i;
  }
}

TEST_F(TextFormatiererTest, CaretAnRichtungsgrenzen) {
  const auto r = Setze(U("אבג"), kUnendlich, TextAusrichtung::Links, hebraeisch_);
  EXPECT_NEAR(r->Caret(0).X, r->Zeilen()[0].Breite, 1e-9);
  EXPECT_NEAR(r->Caret(3).X, 0, 1e-9);

  const std::u16string text = u"abc " + U("אבג");
  TextAbschnitt a[] = {{4, latein_, kGroesse, 0}, {3, hebraeisch_, kGroesse, 1}};
  const auto l = f_.Formatiere(text, a, TextAusrichtung::Links, kUnendlich);
  const double latein = Vorschub(latein_, u"abc "), hebr = Vorschub(hebraeisch_, U("אבג"), 1);
  ASSERT_EQ(l->Zeilen()[0].Laeufe.size(), 2u);
  EXPECT_FALSE(l->Zeilen()[0].RechtsNachLinks);
  EXPECT_EQ(l->Zeilen()[0].Laeufe[1].Kennung, 1);
  EXPECT_NEAR(l->Caret(4).X, latein + hebr, 1e-9);  // rechte Kante des hebräischen Worts
  // The end of the text, index 7, stands at the left edge of its last letter and so in the middle
  // of the line, where the Latin part ends.
  EXPECT_NEAR(l->Caret(7).X, l->LinkeKante()[6], 1e-9);
  EXPECT_NEAR(l->Caret(7).X, latein, 1e-9);
  std::vector<graphics::Rect> rechtecke;
  l->Auswahl(0, 7, &rechtecke);
  ASSERT_EQ(rechtecke.size(), 2u);
  EXPECT_NEAR(rechtecke[0].X, 0, 1e-9);
  EXPECT_NEAR(rechtecke[0].Width, latein, 1e-9);
  EXPECT_NEAR(rechtecke[1].X, latein, 1e-9);
  EXPECT_NEAR(rechtecke[1].Width, hebr, 1e-9);
  std::vector<graphics::Rect> vor, rueck;
  l->Auswahl(2, 5, &vor);
  l->Auswahl(5, 2, &rueck);
  EXPECT_EQ(vor.size(), rueck.size());
  for (std::size_t i = 0; i < vor.size(); ++i)
    EXPECT_TRUE(vor[i].X == rueck[i].X && vor[i].Width == rueck[i].Width);
  // Auswahl appends to the list. An empty range and one lying wholly before the text must add
  // nothing, so the count stays that of the earlier call.
  l->Auswahl(3, 3, &vor);
  l->Auswahl(-9, -2, &vor);
  EXPECT_EQ(vor.size(), rueck.size());
  EXPECT_THROW(l->Auswahl(0, 1, nullptr), base::ArgumentNullFehler);
}

TEST_F(TextFormatiererTest, KantenTeilenLigaturenUndArabisch) {
  // "ffi" ist in DejaVu Sans eine Ligatur: drei gleiche Teile ihrer Spanne.
  const auto l = Setze(u"ffi");
  ASSERT_EQ(l->Zeilen()[0].Laeufe[0].Glyphen.size(), 1u);
  const double w = Vorschub(latein_, u"ffi");
  // At a ligature width of 12 the letters get 0 to 4, 4 to 8 and 8 to 12, so a caret can stand
  // inside the glyph.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(l->LinkeKante()[i], w * double(i) / 3, 1e-9);
    EXPECT_NEAR(l->RechteKante()[i], w * double(i + 1) / 3, 1e-9);
  }
  // Lam-Alif: eine Glyphe für zwei Codepunkte, von rechts nach links geteilt.
  const std::u16string text = U("لا");
  const auto a = Setze(text, kUnendlich, TextAusrichtung::Links, arabisch_);
  const auto& lauf = a->Zeilen()[0].Laeufe[0];
  const double breite = a->Zeilen()[0].Breite;
  EXPECT_NEAR(breite, Vorschub(arabisch_, text, 1), 1e-9);
  EXPECT_TRUE(a->RechtsNachLinks()[0]);
  // The halves are checked if the font joins both letters in one glyph: the first codepoint then
  // owns the right half. The outer carets below hold in either case.
  if (lauf.Glyphen.size() == 1) {
    EXPECT_NEAR(a->RechteKante()[0], breite, 1e-9);
    EXPECT_NEAR(a->LinkeKante()[0], breite / 2, 1e-9);
    EXPECT_NEAR(a->RechteKante()[1], breite / 2, 1e-9);
    EXPECT_NEAR(a->LinkeKante()[1], 0, 1e-9);
  }
  EXPECT_NEAR(a->Caret(0).X, breite, 1e-9);
  EXPECT_NEAR(a->Caret(2).X, 0, 1e-9);
  // Ein gemischter Absatz: arabische Wörter in einem lateinischen, gemessen wie geformt.
  const std::u16string gemischt = u"Hallo " + U("مرحبا بالعالم") + u" Welt";
  TextAbschnitt ab[] = {{6, latein_, kGroesse, 0}, {13, arabisch_, kGroesse, 1}, {5, latein_, kGroesse, 0}};
  const auto m = f_.Formatiere(gemischt, ab, TextAusrichtung::Links, kUnendlich);
  EXPECT_NEAR(
      m->Breite(),
      Vorschub(latein_, u"Hallo ") + Vorschub(arabisch_, U("مرحبا بالعالم"), 1) + Vorschub(latein_, u" Welt"),
      1e-9);
  for (int i = 0; i <= int(gemischt.size()); ++i) {
    const auto c = m->Caret(i);
    // Where directions meet, two indices can share one place, so X is compared and not the index.
    EXPECT_EQ(m->Caret(m->IndexBei(c.X, c.Y + 1)).X, c.X) << i;
  }
}

TEST_F(TextFormatiererTest, ErsatzschriftenUndAbschnitte) {
  const auto b = test::BibliothekAus(test::Kettenschriften());
  if (!b)
    GTEST_SKIP() << "Schriften der Ersatzkette fehlen";
  f_.Bibliothek = b;
  const auto l = Setze(u"a中b");
  const auto& laeufe = l->Zeilen()[0].Laeufe;
  ASSERT_EQ(laeufe.size(), 3u);
  EXPECT_EQ(laeufe[1].Schrift->Familie(), "Noto Sans CJK SC");
  EXPECT_EQ(laeufe[0].Schrift, latein_);
  // Glyph 0 stands for a missing character, so another number shows that the substitute font
  // really has it.
  EXPECT_NE(laeufe[1].Glyphen[0], 0u);
  EXPECT_DOUBLE_EQ(l->Zeilen()[0].Hoehe, Zeilenhoehe(*latein_));
  // Eine Marke bleibt bei der Schrift ihres Grundzeichens, auch wenn die Kette sie anders hätte.
  const auto marke = Setze(u"\u4E2D\u0301");
  EXPECT_EQ(marke->Zeilen()[0].Laeufe.size(), 1u);

  // Abschnitte, die nicht bis zum Ende reichen: der Rest nimmt den letzten.
  f_.Bibliothek = nullptr;
  // The last section has length 1 but stretches over codepoints 1 to 3. The empty one in the
  // middle leaves no run, and its size 50 does not count for the line height, which follows size
  // 20.
  TextAbschnitt a[] = {{1, latein_, 10, 3}, {0, arabisch_, 50, 9}, {1, latein_, 20, 4}};
  const auto s = f_.Formatiere(u"abcd", a, TextAusrichtung::Links, kUnendlich);
  ASSERT_EQ(s->Zeilen()[0].Laeufe.size(), 2u);
  EXPECT_EQ(s->Zeilen()[0].Laeufe[1].Kennung, 4);
  EXPECT_EQ(s->Zeilen()[0].Laeufe[1].Groesse, 20);
  EXPECT_EQ(s->Zeilen()[0].Laeufe[1].Cluster, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_DOUBLE_EQ(s->Zeilen()[0].Hoehe, Zeilenhoehe(*latein_, 20));
  // Ein Surrogatpaar ist ein Codepunkt; ein einzelnes Surrogat wird U+FFFD.
  const std::u16string paar = u"a\U0001F600\xD800";
  // The units are a, the two halves of the pair and the single surrogate: 4 units, 3 codepoints.
  // Both tables carry an extra entry for the end, and units 1 and 2 both map to codepoint 1.
  const auto p = Setze(paar);
  EXPECT_EQ(p->AnzahlCodepunkte(), 3);
  EXPECT_EQ(std::vector<int>(p->TextindexVonCp().begin(), p->TextindexVonCp().end()),
            (std::vector<int>{0, 1, 3, 4}));
  EXPECT_EQ(std::vector<int>(p->CpVonTextindex().begin(), p->CpVonTextindex().end()),
            (std::vector<int>{0, 1, 1, 2, 3}));
  // Caret takes a UTF-16 index; 2 lies inside the pair and falls back to its start.
  EXPECT_EQ(p->Caret(2).X, p->Caret(1).X);
}

TEST_F(TextFormatiererTest, UnveraenderterTextFormtNichtNeu) {
  const std::u16string text = u"Ein Absatz, der zweimal gesetzt wird.";
  const auto a = Setze(text, 150);
  const auto b = Setze(text, 150);
  ASSERT_EQ(a->Zeilen().size(), b->Zeilen().size());
  for (std::size_t k = 0; k < a->Zeilen().size(); ++k)
    EXPECT_EQ(a->Zeilen()[k].Laeufe[0].Glyphen, b->Zeilen()[k].Laeufe[0].Glyphen);
  std::ostringstream aus;
  aus << TextAbschnitt{3, latein_, 12, 1};
  EXPECT_EQ(aus.str(), "TextAbschnitt { Laenge = 3, Schrift = DejaVu Sans, Groesse = 12, Kennung = 1 }");
  // Two NaN sizes count as equal here, which a plain comparison of doubles would deny.
  EXPECT_EQ((TextAbschnitt{1, latein_, std::nan(""), 0}), (TextAbschnitt{1, latein_, std::nan(""), 0}));
  EXPECT_FALSE((TextAbschnitt{1, latein_, 1, 0}) == (TextAbschnitt{1, arabisch_, 1, 0}));
}

}  // namespace
}  // namespace velmor::text
