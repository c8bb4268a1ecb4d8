#include "base/GenullterSpeicher.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <new>

namespace velmor::base {
namespace {

// Klein (calloc) und über der Grenze der grossen Seiten (eigene Abbildung): genullt, beschreibbar
// bis zum letzten Element, und freigegeben mit der Art, aus der er kam.
TEST(GenullterSpeicher, GenulltUndBeschreibbarInBeidenArten) {
  for (const std::size_t n :
       {std::size_t{1}, std::size_t{1000}, (std::size_t{2} << 20) / 4, (std::size_t{5} << 20) / 4 + 3}) {
    auto feld = Genullt<std::uint32_t>(n);
    ASSERT_NE(feld.get(), nullptr);
    EXPECT_EQ(feld.get_deleter().abgebildet != 0, n * 4 >= (std::size_t{2} << 20)) << n;
    std::uint64_t summe = 0;
    for (std::size_t i = 0; i < n; i += 997)
      summe += feld[i];
    summe += feld[n - 1];
    EXPECT_EQ(summe, 0u) << n;
    feld[0] = 1;
    feld[n - 1] = 2;
    EXPECT_EQ(feld[n - 1], 2u);
  }
}

TEST(GenullterSpeicher, UeberlaufWirftStattZuKurzemSpeicher) {
  EXPECT_THROW(Genullt<std::uint64_t>(std::numeric_limits<std::size_t>::max() / 4), std::bad_alloc);
}

}  // namespace
}  // namespace velmor::base
