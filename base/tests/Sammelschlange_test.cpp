// Die Schlange für viele Schreiber: vier Schreiber gegen einen Leser, der währenddessen nimmt (jeder
// Wert genau einmal, je Schreiber in seiner Folge; läuft auch unter ThreadSanitizer), und Werte,
// die sich nur verschieben lassen und beim Abbau der Schlange noch darin liegen (ASan meldet
// verlorene Knoten).

#include "base/Sammelschlange.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace velmor::base {
namespace {

TEST(Sammelschlange, VieleSchreiberEinLeser) {
  constexpr int kSchreiber = 4;
  constexpr std::uint32_t kJe = 100000;
  Sammelschlange<std::uint64_t> schlange;
  std::atomic<int> fertig{0};
  std::vector<std::jthread> schreiber;
  for (int s = 0; s < kSchreiber; ++s)
    schreiber.emplace_back([&, s] {
      for (std::uint32_t i = 0; i < kJe; ++i)
        schlange.Fuege((std::uint64_t(s) << 32) | i);
      fertig.fetch_add(1, std::memory_order_release);
    });
  std::vector<std::uint32_t> naechster(kSchreiber, 0);
  std::uint64_t gelesen = 0;
  for (;;) {
    const bool alleFertig = fertig.load(std::memory_order_acquire) == kSchreiber;
    while (auto w = schlange.Nimm()) {
      const auto s = std::size_t(*w >> 32);
      ASSERT_LT(s, std::size_t(kSchreiber));
      ASSERT_EQ(std::uint32_t(*w), naechster[s]) << "Schreiber " << s;
      ++naechster[s];
      ++gelesen;
    }
    if (alleFertig)
      break;
  }
  EXPECT_EQ(gelesen, std::uint64_t(kSchreiber) * kJe);
  EXPECT_TRUE(schlange.Leer());
  EXPECT_FALSE(schlange.Nimm());
}

TEST(Sammelschlange, NurVerschiebbarUndRestBeimAbbau) {
  Sammelschlange<std::unique_ptr<std::string>> schlange;
  EXPECT_TRUE(schlange.Leer());
  EXPECT_FALSE(schlange.Nimm());
  schlange.Fuege(std::make_unique<std::string>("eins"));
  schlange.Fuege(nullptr);
  schlange.Fuege(std::make_unique<std::string>("drei"));
  auto a = schlange.Nimm();
  ASSERT_TRUE(a && *a);
  EXPECT_EQ(**a, "eins");
  auto b = schlange.Nimm();
  ASSERT_TRUE(b);
  EXPECT_EQ(*b, nullptr);
  EXPECT_FALSE(schlange.Leer());
  // „drei“ und ein weiterer bleiben liegen; der Abbau gibt sie frei.
  schlange.Fuege(std::make_unique<std::string>(std::string(1000, 'x')));
}

}  // namespace
}  // namespace velmor::base
