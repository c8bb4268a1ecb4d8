/*
 * Feeds program output to the line joiner in pieces and checks the lines it gives back. Nimm
 * returns the lines completed by a piece and keeps the unfinished rest, which Schliesse hands over
 * at the end.
 */
#include "studio/core/Ausgabefuge.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace velmor::studio::core {
namespace {

TEST(Ausgabefuge, ZeilenWieDasProgrammSieSchrieb) {
  using Ereignis = std::pair<std::string, std::string>;  // Kategorie, Text
  struct Fall {
    const char* name;
    std::vector<Ereignis> ereignisse;
    std::vector<std::string> zeilen;  // samt dem, was Schliesse noch abgibt
  };
  // A CR at the end of a piece waits for the next one: y\r and then \nz\r give y and z, with the
  // last CR dropped at closing. A change from stdout to stderr ends the open line.
  const Fall faelle[] = {
      {"Stücke einer Zeile", {{"stdout", "summe"}, {"stdout", " 6"}, {"stdout", "\n"}}, {"summe 6\n"}},
      {"mehrere Zeilen, leere bleiben", {{"stdout", "a\n\nb\nc"}}, {"a\n", "\n", "b\n", "c\n"}},
      {"CR LF, auch geteilt", {{"stdout", "x\r\ny\r"}, {"stdout", "\nz\r"}}, {"x\n", "y\n", "z\n"}},
      {"CR allein bleibt", {{"stdout", "a\rb\n"}}, {"a\rb\n"}},
      {"Wechsel der Kategorie schliesst",
       {{"stdout", "halb"}, {"stderr", "fehler\n"}, {"stdout", "neu"}},
       {"halb\n", "fehler\n", "neu\n"}},
      {"leere Ereignisse", {{"stdout", ""}, {"stdout", ""}}, {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Ausgabefuge fuge;
    std::vector<std::string> zeilen;
    for (const auto& [kategorie, text] : f.ereignisse)
      for (auto& z : fuge.Nimm(kategorie, text))
        zeilen.push_back(std::move(z));
    if (auto rest = fuge.Schliesse())
      zeilen.push_back(std::move(*rest));
    EXPECT_EQ(zeilen, f.zeilen);
    EXPECT_EQ(fuge.Schliesse(), std::nullopt);
  }
}

TEST(Ausgabefuge, OhneZeilenendeWaechstNichts) {
  Ausgabefuge fuge;
  EXPECT_TRUE(fuge.Nimm("stdout", std::string(Ausgabefuge::kMaxRest, 'a')).empty());
  const auto zeilen = fuge.Nimm("stdout", "b");
  ASSERT_EQ(zeilen.size(), 1u);
  // kMaxRest characters are still held; one more forces the line out, so its length is kMaxRest +
  // 1 plus the added line end.
  EXPECT_EQ(zeilen[0].size(), Ausgabefuge::kMaxRest + 2);
  EXPECT_EQ(fuge.Schliesse(), std::nullopt);
}

}  // namespace
}  // namespace velmor::studio::core
