/*
 * Checks how text is divided into words and characters, with all positions counted in UTF-16
 * units. Two tables run single steps and word lookups, a third test fixes the class of single
 * characters, and the last uses runs of thousands of units to show that length does not change the
 * result. The functions are static and the tests share no state, so a row can be added or moved
 * freely.
 */
#include "ui/controls/text/Wortgrenzen.h"

#include <gtest/gtest.h>

#include <string>

namespace velmor::ui {
namespace {

using W = Wortgrenzen;

// Names the function a row calls, so that four functions share one table.
enum class Op { VorigesWort, NaechstesWort, NaechsteGrenze, VorigeGrenze };

TEST(Wortgrenzen, BewegungenAlsTabelle) {
  struct Fall {
    std::u16string text;
    Op op;
    int von;
    int erwartet;
  };
  // Moving forward takes the blanks after a word along but stops before a line break: in "abc
  // \ndef" 0 leads to 5, and a further step crosses to 6. CR LF counts as one step. A base letter
  // with three marks is one character, as is a surrogate pair, while a lone half is one unit by
  // itself. Positions outside the text are clamped: 99 in "abc def" acts like 7 and gives 4.
  const Fall faelle[] = {
      {u"abc def", Op::VorigesWort, 7, 4},
      {u"abc def", Op::VorigesWort, 4, 0},
      {u"abc def", Op::NaechstesWort, 0, 4},
      {u"abc def", Op::NaechstesWort, 4, 7},
      {u"a.b", Op::VorigesWort, 3, 2},
      {u"ab\ncd", Op::VorigesWort, 3, 2},
      {u"ab\ncd", Op::VorigesWort, 2, 0},
      {u"ab\n  cd", Op::VorigesWort, 5, 3},
      {u"abc  \ndef", Op::NaechstesWort, 0, 5},
      {u"abc  \ndef", Op::NaechstesWort, 5, 6},
      {u"ab\r\ncd", Op::NaechstesWort, 2, 4},
      {u"ab\r\ncd", Op::VorigesWort, 4, 2},
      {u"a\u0301\u0302\u0303b", Op::NaechsteGrenze, 0, 4},
      {u"a\u0301\u0302\u0303b", Op::VorigeGrenze, 4, 0},
      {u"x\U00010400y", Op::NaechsteGrenze, 1, 3},
      {u"x\U00010400y", Op::VorigeGrenze, 3, 1},
      {u"x\xD800y", Op::NaechsteGrenze, 1, 2},
      {u"x\xDC00y", Op::VorigeGrenze, 2, 1},
      {u"ab\r\ncd", Op::VorigeGrenze, 4, 2},
      {u"abc", Op::NaechsteGrenze, 9, 3},
      {u"abc", Op::VorigeGrenze, -4, 0},
      {u"abc def", Op::VorigesWort, 99, 4},
      {u"abc def", Op::NaechstesWort, -3, 4},
      {u"foo_bar1 + x", Op::NaechstesWort, 0, 9},
      {u"foo_bar1 + x", Op::VorigesWort, 11, 9},
      {u"", Op::VorigesWort, 0, 0},
      {u"", Op::NaechstesWort, 0, 0},
  };
  // By reference, because the case number in the message is the distance of f from the start of
  // the array.
  for (const auto& f : faelle) {
    int ist = 0;
    switch (f.op) {
      case Op::VorigesWort:
        ist = W::VorigesWort(f.text, f.von);
        break;
      case Op::NaechstesWort:
        ist = W::NaechstesWort(f.text, f.von);
        break;
      case Op::NaechsteGrenze:
        ist = W::NaechsteGrenze(f.text, f.von);
        break;
      case Op::VorigeGrenze:
        ist = W::VorigeGrenze(f.text, f.von);
        break;
    }
    EXPECT_EQ(ist, f.erwartet) << "Fall " << (&f - faelle);
  }
}

TEST(Wortgrenzen, WortBeiAlsTabelle) {
  struct Fall {
    std::u16string text;
    int bei;
    std::pair<int, int> erwartet;
  };
  // Pairs are start and end, with the end excluded. Position 7 in "abc def" is the end of the text
  // and still yields the last word. In the last row position 3 lies inside a surrogate pair, and
  // the result covers both pairs, 2 to 6.
  const Fall faelle[] = {
      {u"abc def", 5, {4, 7}},  {u"abc def", 3, {3, 4}}, {u"abc def", 7, {4, 7}},
      {u"ab\n\ncd", 3, {2, 2}}, {u"ab\ncd", 2, {0, 2}},  {u"", 0, {0, 0}},
      {u"a..b", 2, {1, 3}},     {u"\n", 0, {0, 0}},      {u"x \U00010400\U00010401", 3, {2, 6}},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(W::WortBei(f.text, f.bei), f.erwartet) << "Fall " << (&f - faelle);
}

TEST(Wortgrenzen, Klassen) {
  EXPECT_EQ(W::Von(U'\r'), W::Klasse::Zeilenumbruch);
  // The paragraph separator counts as blank space here, not as a line break like CR.
  EXPECT_EQ(W::Von(U'\u2029'), W::Klasse::Leerraum);
  EXPECT_EQ(W::Von(U'\u00A0'), W::Klasse::Leerraum);
  EXPECT_EQ(W::Von(U'_'), W::Klasse::Wort);
  EXPECT_EQ(W::Von(U'\u200D'), W::Klasse::Wort);  // Cf
  EXPECT_EQ(W::Von(U'\u0663'), W::Klasse::Wort);  // arabisch-indische Ziffer
  EXPECT_EQ(W::Von(U'+'), W::Klasse::Satzzeichen);
  EXPECT_EQ(W::Von(U'\x01'), W::Klasse::Satzzeichen);
  // Art reads from a text at an index, so unlike a code point passed to Von it can meet a lone
  // half.
  EXPECT_EQ(W::Art(u"\xDC00", 0), W::Klasse::Satzzeichen);
}

// Strecken über mehrere Fenster: die Suche setzt Durchgang für Durchgang fort.
TEST(Wortgrenzen, LangeStreckenUeberMehrereFenster) {
  std::u16string text(5000, u'a');
  text += u"   ";
  EXPECT_EQ(W::VorigesWort(text, static_cast<int>(text.size())), 0);
  // The x is at 0, the blanks at 1 to 4000 and the y at 4001.
  std::u16string leer = u"x" + std::u16string(4000, u' ') + u"y";
  EXPECT_EQ(W::VorigesWort(leer, 4001), 0);
  EXPECT_EQ(W::NaechstesWort(leer, 1), 4001);
  // Ein Umbruch weit hinten im Fenster ist ein sicherer Neuanfang.
  std::u16string zeilen = std::u16string(3000, u'b') + u"\r\n" + std::u16string(10, u'c');
  // CR is at 3000 and LF at 3001, so one step back from 3002 crosses both.
  EXPECT_EQ(W::VorigeGrenze(zeilen, 3002), 3000);
  EXPECT_EQ(W::VorigesWort(zeilen, 3002), 3000);
  // Starts in the middle, so the search has to run far in both directions.
  EXPECT_EQ(W::WortBei(zeilen, 1500), std::make_pair(0, 3000));
}

}  // namespace
}  // namespace velmor::ui
