// Die Hilfen der Zerleger als Tabellen: Zahlen, Zeichenketten, Suchen nach dem Ende, Wörter,
// Klammer danach und Wortmengen.

#include <gtest/gtest.h>

#include <string>

#include "base/Unicode.h"
#include "ui/controls/code/languages/Lexerhilfe.h"

namespace velmor::ui::test {
namespace {

// Tests the scanning helpers one by one on short texts. The scanners take a start index and return
// the index just past what they read, counted from the beginning of the text, not from the start.
// Later tests cover word sets with and without case, and compare the character classes with the
// Unicode tables.
TEST(Lexerhilfe, Zahl) {
  struct Fall {
    std::u16string_view Text, Suffixe;
    std::size_t Start, Ende;
  };
  // A point needs a digit after it, so “1.e5” ends at 1. An exponent needs a digit or a sign:
  // “1e_5” ends at 1, “1e+” at 3. Digits are not checked against the base, so “0b102” is read
  // whole.
  const Fall faelle[] = {{u"0x1F_ab", u"", 0, 7},
                         {u"0b102", u"", 0, 5},
                         {u"1.e5", u"", 0, 1},
                         {u"1e+", u"", 0, 3},
                         {u"10n", u"n", 0, 3},
                         {u"10n", u"", 0, 2},
                         {u"1_000.5_0e-12x", u"", 0, 13},
                         {u".5f", u"fF", 0, 3},
                         {u"0", u"", 0, 1},
                         {u"1e_5", u"", 0, 1},
                         {u"0X", u"", 0, 2},
                         {u"3.14.15", u"", 0, 4},
                         {u"a12", u"", 1, 3},
                         {u"7ulUL", u"uUlL", 0, 5}};
  for (const Fall& f : faelle)
    EXPECT_EQ(Lexerhilfe::Zahl(f.Text, f.Start, f.Suffixe), f.Ende)
        << std::string(f.Text.begin(), f.Text.end()) << " ab " << f.Start;
}

TEST(Lexerhilfe, EndenUndWoerter) {
  EXPECT_EQ(Lexerhilfe::StringEnde(u"ab\\\"", 0, u'"'), 4u);
  // The first backslash escapes the second, so the quote at index 3 is a real end.
  EXPECT_EQ(Lexerhilfe::StringEnde(u"a\\\\\"b", 0, u'"'), 4u);
  EXPECT_EQ(Lexerhilfe::StringEnde(u"x'y'z", 2, u'\''), 4u);
  // A backslash as the last character must not push the result past the length.
  EXPECT_EQ(Lexerhilfe::StringEnde(u"ab\\", 0, u'"'), 3u);

  // Starts as true to show that a failed search resets it.
  bool gefunden = true;
  EXPECT_EQ(Lexerhilfe::BisEnde(u"abc", 3, u"*/", gefunden), 3u);
  EXPECT_FALSE(gefunden);
  EXPECT_EQ(Lexerhilfe::BisEnde(u"a */ b */", 0, u"*/", gefunden), 4u);
  EXPECT_TRUE(gefunden);
  EXPECT_EQ(Lexerhilfe::BisEnde(u"x --> y", 0, u"-->", gefunden), 5u);
  EXPECT_EQ(Lexerhilfe::BisEnde(u"a END b", 0, u"end", gefunden), 7u);
  EXPECT_FALSE(gefunden);
  EXPECT_EQ(Lexerhilfe::BisEnde(u"a END b", 0, u"end", gefunden, Textvergleich::OhneFall), 5u);
  EXPECT_TRUE(gefunden);

  EXPECT_EQ(Lexerhilfe::WortEnde(u"größe_2+x", 0, u""), 7u);
  EXPECT_EQ(Lexerhilfe::WortEnde(u"a-b c", 0, u"-"), 3u);
  EXPECT_EQ(Lexerhilfe::WortEnde(u"+a", 0, u""), 0u);
  // A start beyond the text gives the length, 2.
  EXPECT_EQ(Lexerhilfe::WortEnde(u"ab", 5, u""), 2u);

  EXPECT_TRUE(Lexerhilfe::VorKlammer(u"f   (", 1));
  EXPECT_FALSE(Lexerhilfe::VorKlammer(u"f   ", 1));
  EXPECT_FALSE(Lexerhilfe::VorKlammer(u"f x(", 1));
  EXPECT_FALSE(Lexerhilfe::VorKlammer(u"f", 1));

  EXPECT_TRUE(Lexerhilfe::IstLeerraum(u'\u00A0'));
  EXPECT_TRUE(Lexerhilfe::IstZiffer(u'\u0663'));
  EXPECT_FALSE(Lexerhilfe::IstAsciiZiffer(u'\u0663'));
  // Half of a surrogate pair is no letter by itself, as the test looks at single UTF-16 units.
  EXPECT_FALSE(Lexerhilfe::IstBuchstabe(char16_t(0xD835)));
}

TEST(Lexerhilfe, Menge) {
  // Extra blanks must not create an empty word, and the second “if” adds nothing, which leaves 3.
  const Wortmenge m = Lexerhilfe::Menge(u"  if  else if while ");
  EXPECT_EQ(m.size(), 3u);
  EXPECT_FALSE(m.contains(u""));
  EXPECT_TRUE(m.contains(std::u16string_view(u"while")));
  EXPECT_FALSE(m.contains(std::u16string_view(u"While")));
  const Wortmenge sql = Lexerhilfe::Menge(u"SELECT from", Textvergleich::OhneFall);
  const std::u16string_view zeile = u"select * FROM t";
  // Pieces of a line are looked up as views, whatever their case.
  EXPECT_TRUE(sql.contains(zeile.substr(0, 6)));
  EXPECT_TRUE(sql.contains(zeile.substr(9, 4)));
  EXPECT_FALSE(sql.contains(zeile.substr(0, 5)));
}

}  // namespace
}  // namespace velmor::ui::test

namespace velmor::ui::test {
namespace {

// Der schnelle Weg für ASCII gibt dasselbe wie die Unicode-Tafeln.
TEST(Lexerhilfe, ZeichenklassenWieDieTafeln) {
  for (char32_t c = 0; c < 0x300; ++c) {
    const auto z = static_cast<char16_t>(c);
    EXPECT_EQ(Lexerhilfe::IstLeerraum(z), base::IstLeerraum(c)) << static_cast<int>(c);
    EXPECT_EQ(Lexerhilfe::IstBuchstabe(z), base::IstBuchstabe(c)) << static_cast<int>(c);
    EXPECT_EQ(Lexerhilfe::IstZiffer(z), base::IstZiffer(c)) << static_cast<int>(c);
  }
  // Ohne Fall: zwei Zeichen sind gleich, wenn ihre einfachen Kleinbuchstaben es sind, und gleiche
  // Wörter haben denselben Hash.
  const WortGleich gleich{Textvergleich::OhneFall};
  const WortHash hash{Textvergleich::OhneFall};
  // The range of b goes beyond ASCII because a character there can have an ASCII lowercase: U+0130
  // maps to “i” in Unicode.
  for (char32_t a = 0; a < 0x80; ++a)
    for (char32_t b = 0; b < 0x180; ++b) {
      const std::u16string x(1, static_cast<char16_t>(a)), y(1, static_cast<char16_t>(b));
      const bool soll = base::KleinEinfach(a) == base::KleinEinfach(b);
      ASSERT_EQ(gleich(x, y), soll) << static_cast<int>(a) << " " << static_cast<int>(b);
      // Only equal words must share a hash; unequal ones may collide.
      if (soll) {
        ASSERT_EQ(hash(x), hash(y));
      }
    }
}

}  // namespace
}  // namespace velmor::ui::test
