// Die Zeichentabelle: Folgen Seite für Seite gegen Set Codepunkt für Codepunkt (zufällige, sich
// überlagernde Folgen, auch über U+10FFFF und über den Überlauf der Glyphennummern hinaus), und eine
// Schrift, deren Teiltabelle im Format 12 erst beim ersten Zugriff eingetragen wird, aus mehreren
// Threads zugleich gefragt.

#include "fonts/CharacterMap.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "base/Zufallsfolge.h"
#include "fonts/TrueTypeCollection.h"
#include "fonts/tests/Schriftbau.h"

namespace velmor::fonts {
namespace {

std::string Abbild(const CharacterMap& k) {
  std::string a = std::to_string(k.Count()) + ":";
  k.ForEach(
      [&](std::uint32_t c, std::uint32_t g) { a += std::to_string(c) + "=" + std::to_string(g) + " "; });
  return a;
}

TEST(CharacterMap, FolgeGleichSetJeCodepunkt) {
  base::Zufallsfolge z(6201);
  for (int fall = 0; fall < 300; ++fall) {
    CharacterMap folge, einzeln;
    for (int i = 0; i < 8; ++i) {
      // Mal mitten in der Basisebene, mal am oberen Ende, mal mit Glyphen nahe 2^32.
      const std::uint32_t anfang = z.Naechste() >> 62 == 0 ? 0x10FF00 + std::uint32_t(z.Naechste() % 0x200)
                                                           : std::uint32_t(z.Naechste() % 0x3000);
      const std::uint64_t anzahl = z.Naechste() % 700;
      const std::uint32_t glyphe = z.Naechste() >> 62 == 0 ? 0xFFFFFF00u + std::uint32_t(z.Naechste() % 0x100)
                                                           : std::uint32_t(z.Naechste() % 70000);
      folge.SetzeFolge(anfang, anzahl, glyphe);
      for (std::uint64_t k = 0; k < anzahl; ++k)
        einzeln.Set(static_cast<std::uint32_t>(anfang + k), glyphe + static_cast<std::uint32_t>(k));
      if (z.Naechste() >> 63) {  // dazwischen einzelne Einträge
        const std::uint32_t c = std::uint32_t(z.Naechste() % 0x3000), g = std::uint32_t(z.Naechste() % 100);
        folge.Set(c, g);
        einzeln.Set(c, g);
      }
    }
    ASSERT_EQ(Abbild(folge), Abbild(einzeln)) << "Fall " << fall;
    for (std::uint32_t c : {0u, 0x41u, 0x2FFFu, 0x10FFFFu, 0x110000u})
      ASSERT_EQ(folge.Lookup(c), einzeln.Lookup(c));
  }
}

TEST(CharacterMap, SpaeteTeiltabelleAusMehrerenThreads) {
  VELMOR_SCHRIFT_ODER_UEBERSPRINGE(daten, "NotoSansCJK-Regular.ttc", "fonts-noto-cjk");
  const auto datei = std::make_shared<const test::Puffer>(daten);
  const auto erwartet = Abbild(TrueTypeCollection::ParseFont(datei, 0)->Cmap());
  const auto schrift = TrueTypeCollection::ParseFont(datei, 0);
  std::vector<int> glyphen(8);
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&, i] { glyphen[std::size_t(i)] = schrift->GidForCodepoint(0x6C34); });
  for (auto& t : threads)
    t.join();
  for (int g : glyphen)
    EXPECT_EQ(g, glyphen[0]);
  EXPECT_NE(glyphen[0], 0);
  EXPECT_EQ(Abbild(schrift->Cmap()), erwartet);
}

}  // namespace
}  // namespace velmor::fonts
