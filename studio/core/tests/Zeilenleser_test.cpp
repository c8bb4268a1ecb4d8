/*
 * Feeds Zeilenleser byte sequences and compares the lines it hands to its callback with fixed
 * expectations. Zerlege turns a list of pieces into a list of lines, and PruefeJedeTeilung repeats
 * that for many cuts of the same input. The first test covers line ends and broken UTF-8, the
 * second the length limit.
 */
#include "studio/core/Zeilenleser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Utf.h"

namespace velmor::studio::core {
namespace {

std::vector<std::string> Zerlege(const std::vector<std::string_view>& stuecke) {
  std::vector<std::string> zeilen;
  // The reader reports through the callback, so zeilen has to be declared first and outlive it.
  Zeilenleser leser([&](std::string z) { zeilen.push_back(std::move(z)); });
  for (auto s : stuecke)
    leser.Fuege(s);
  // A last line without a line end comes out here; "a\nb" would otherwise yield only "a".
  leser.Ende();
  return zeilen;
}

// Jede Eingabe wird einmal am Stück und an jeder Stelle in zwei und in drei Teile geschnitten
// gelesen; das Ergebnis darf nie davon abhängen, wo ein Lesevorgang endete.
void PruefeJedeTeilung(const std::string& eingabe, const std::vector<std::string>& erwartet) {
  EXPECT_EQ(Zerlege({eingabe}), erwartet);
  const std::string_view e = eingabe;
  for (std::size_t i = 0; i <= e.size(); ++i) {
    // ASSERT leaves this helper at the first bad cut, so one fault does not print a message for
    // each position.
    ASSERT_EQ(Zerlege({e.substr(0, i), e.substr(i)}), erwartet) << "geteilt bei " << i;
    // Cuts grow with the square of the length, hence the bound: 63 bytes already give 2080 pairs.
    // Equal i and j produce an empty middle piece, which must change nothing.
    for (std::size_t j = i; j <= e.size() && e.size() < 64; ++j)
      ASSERT_EQ(Zerlege({e.substr(0, i), e.substr(i, j - i), e.substr(j)}), erwartet) << i << "," << j;
  }
}

TEST(Zeilenleser, ZeilenendenUndUtf8UeberStueckgrenzen) {
  struct Fall {
    std::string eingabe;
    std::vector<std::string> zeilen;
  };
  // In "x\r\r\ny" the first \r ends "x" and the following \r\n ends one empty line. Some literals
  // are split because a hex escape would swallow the next "a" as a digit.
  const Fall faelle[] = {
      {"", {}},
      {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
      {"\r\n\r\n", {"", ""}},
      {"\n\r\r\n\n", {"", "", "", ""}},
      {"x\r\r\ny", {"x", "", "y"}},
      {"ä€𝄞\n", {"ä€𝄞"}},
      // Jeder größte ungültige Teil ein U+FFFD.
      {"\xff"
       "a\xc3\n",
       {"\xef\xbf\xbd"
        "a\xef\xbf\xbd"}},
      {"\xe2\x82\n", {"\xef\xbf\xbd"}},
      {"\xe2\x82"
       "a",
       {"\xef\xbf\xbd"
        "a"}},
      {"\xf0\x9d\x84", {"\xef\xbf\xbd"}},
      {"\xed\xa0\x80!", {"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd!"}},
      {"\xe0\x80\xaf", {"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"}},
      {"\xf4\x90\x80\x80", {"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"}},
      {"\xc0\xaf\r", {"\xef\xbf\xbd\xef\xbf\xbd"}},
      {"\xc3\r\n", {"\xef\xbf\xbd"}},
  };
  for (const auto& f : faelle) {
    // The checks run in a helper, so the trace names the input that failed.
    SCOPED_TRACE(f.eingabe);
    PruefeJedeTeilung(f.eingabe, f.zeilen);
  }
}

TEST(Zeilenleser, LangeZeilenWerdenGekappt) {
  const std::size_t max = Zeilenleser::kMaxZeile;
  const std::string gekappt = std::string(max, 'x') + "…";
  struct Fall {
    std::string eingabe;
    std::vector<std::string> zeilen;
  };
  const Fall faelle[] = {
      {std::string(20000, 'x') + "\nnach", {gekappt, "nach"}},
      {std::string(max, 'x') + "\n", {std::string(max, 'x')}},
      {std::string(max + 1, 'x'), {gekappt}},
      // Nicht-ASCII zählt in UTF-16-Einheiten: ein Zeichen außerhalb der BMP zählt doppelt.
      {std::string(max - 1, 'x') + "𝄞\r\n", {std::string(max - 1, 'x') + "…"}},
      {std::string(max - 2, 'x') + "𝄞ä\n", {std::string(max - 2, 'x') + "𝄞…"}},
      {std::string(max - 1, 'x') + "\xffz", {std::string(max - 1, 'x') + "\xef\xbf\xbd…"}},
  };
  for (const auto& f : faelle) {
    const auto zeilen = Zerlege({f.eingabe});
    EXPECT_EQ(zeilen, f.zeilen);
    // One unit above the limit is allowed for the appended "…".
    for (const auto& z : zeilen)
      EXPECT_LE(base::Utf16Laenge(z), max + 1);
  }
  // Die Grenze hält auch, wenn die Zeile in vielen kleinen Stücken kommt.
  std::vector<std::string> zeilen;
  Zeilenleser leser([&](std::string z) { zeilen.push_back(std::move(z)); });
  // Each piece counts 4 units, 20000 in total, as many as in the first case above.
  for (int i = 0; i < 5000; ++i)
    leser.Fuege("äbcd");
  leser.Fuege("\n");
  // ASSERT, because the next lines access zeilen[0].
  ASSERT_EQ(zeilen.size(), 1u);
  EXPECT_EQ(base::Utf16Laenge(zeilen[0]), max + 1);
  EXPECT_TRUE(zeilen[0].ends_with("…"));
}

}  // namespace
}  // namespace velmor::studio::core
