/*
 * Checks the conversion between a line/character position and an index into the text, both counted
 * in UTF-16 units even when the text is UTF-8. The table tests go through two helpers that run
 * each call on the UTF-8 text and on its UTF-16 copy and expect equal results. LF, CR and CR LF
 * each count as one line break, and input out of range is clamped instead of rejected.
 */
#include "protocols/LspPositionen.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Utf.h"

namespace velmor::protocols {
namespace {

// Beide Textformen müssen dasselbe ergeben.
std::size_t Index(const std::string& text, Position p) {
  const std::size_t utf8 = LspPositionen::Index(text, p);
  EXPECT_EQ(utf8, LspPositionen::Index(base::Utf8ZuUtf16(text), p)) << text;
  return utf8;
}

Position Pos(const std::string& text, std::int64_t stelle) {
  const Position utf8 = LspPositionen::Position(text, stelle);
  EXPECT_EQ(utf8, LspPositionen::Position(base::Utf8ZuUtf16(text), stelle)) << text;
  return utf8;
}

const std::string kEmoji = "\xF0\x9F\x98\x80";  // zwei Einheiten

TEST(LspPositionen, IndexEinerPosition) {
  struct Fall {
    std::string text;
    Position position;
    std::size_t index;
  };
  const Fall faelle[] = {
      {"abc", {0, 0}, 0},
      {"abc", {0, 2}, 2},
      {"abc", {0, 99}, 3},
      {"abc\ndef", {0, 99}, 3},  // nie auf die nächste Zeile
      {"abc\ndef", {1, 1}, 5},
      {"abc\ndef", {7, 0}, 7},
      {"a\r\nb", {1, 0}, 3},
      {"a\rb", {1, 0}, 2},
      {"a\n\rb", {2, 0}, 3},
      {"abc\ndef", {-1, 2}, 0},
      {"abc\ndef", {1, -5}, 4},
      {"\xC3\xA4" + kEmoji + "x\ny", {0, 3}, 3},
      {"\xC3\xA4" + kEmoji + "x\ny", {0, 99}, 4},
      {"\xC3\xA4" + kEmoji + "x\ny", {1, 1}, 6},
      {"a\xE2\x80\xA8"
       "b",
       {1, 0},
       3},  // U+2028 ist kein Umbruch
      {"", {0, 5}, 0},
      {"\xFF\xFE\n", {0, 9}, 2},  // zwei Ersatzzeichen
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Index(f.text, f.position), f.index) << f.text << " " << f.position;
}

TEST(LspPositionen, PositionEinerStelle) {
  struct Fall {
    std::string text;
    std::int64_t stelle;
    Position position;
  };
  const Fall faelle[] = {
      {"abc\n", 4, {1, 0}},
      {"a\nb\n", 4, {2, 0}},
      {"a\r\nb", 2, {0, 1}},  // zwischen CR und LF
      {"a\r\nb", 3, {1, 0}},
      {"a\rb", 2, {1, 0}},
      {"a\r", 2, {1, 0}},  // ein CR am Ende bricht
      {"abc", -4, {0, 0}},
      {"ab\ncd", 99, {1, 2}},
      {kEmoji + "x", 1, {0, 1}},  // mitten im Paar: Einheiten, wie sie sind
      {kEmoji + "x\n" + kEmoji, 6, {1, 2}},
      {"", 0, {0, 0}},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Pos(f.text, f.stelle), f.position) << f.text << " @" << f.stelle;
}

TEST(LspPositionen, HinUndZurueck) {
  const std::string text = "a\xC3\xA4\r\n" + kEmoji + "\n\rz\r\r\n\n" + kEmoji;
  const std::u16string u16 = base::Utf8ZuUtf16(text);
  for (std::size_t i = 0; i <= u16.size(); ++i) {
    // The index between CR and LF has no position of its own: 3 becomes {0, 2}, which leads back
    // to 2. This skips 3 and 11; 10 stays in, because the CR before it is a break by itself.
    if (i > 0 && u16[i - 1] == u'\r' && i < u16.size() && u16[i] == u'\n')
      continue;
    EXPECT_EQ(Index(text, Pos(text, static_cast<std::int64_t>(i))), i) << i;
  }
}

TEST(LspPositionen, BereichUndZeilenEnde) {
  const std::string text = "ab\r\n" + kEmoji + "c\nd";
  EXPECT_EQ(LspPositionen::Bereich(text, 1, 7), (Range{{0, 1}, {1, 3}}));
  struct Fall {
    std::size_t index, ende;
  };
  // Units: a 0, b 1, CR 2, LF 3, emoji 4 and 5, c 6, LF 7, d 8. The end lies before the break, so
  // 4 gives 7; 3 is already inside CR LF and stays 3.
  const Fall faelle[] = {{0, 2}, {2, 2}, {3, 3}, {4, 7}, {5, 7}, {8, 9}, {99, 9}};
  for (const auto& f : faelle) {
    EXPECT_EQ(LspPositionen::ZeilenEnde(text, f.index), f.ende) << f.index;
    EXPECT_EQ(LspPositionen::ZeilenEnde(base::Utf8ZuUtf16(text), f.index), f.ende) << f.index;
  }
}

TEST(LspPositionen, RiesigeZeilennummerBleibtImBereich) {
  const std::string text(10, '\n');
  EXPECT_EQ(Index(text, {std::numeric_limits<std::int32_t>::max(), 3}), 10u);
  EXPECT_EQ(Pos(text, std::numeric_limits<std::int64_t>::max()), (Position{10, 0}));
}

}  // namespace
}  // namespace velmor::protocols
