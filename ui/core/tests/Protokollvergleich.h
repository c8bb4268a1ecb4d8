#pragma once

// Vergleich zweier Formen über zufällige Läufe: lauf(saat, gerade) schreibt je Schritt eine Zeile
// ins Protokoll; die abgekürzte Form muss für jeden Startwert Zeile für Zeile dasselbe schreiben.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace velmor::ui::test {

template <class Lauf>
void VergleicheProtokolle(std::uint64_t saaten, const Lauf& lauf) {
  for (std::uint64_t saat = 1; saat <= saaten; ++saat) {
    SCOPED_TRACE(saat);
    const std::vector<std::string> gerade = lauf(saat, true);
    const std::vector<std::string> kurz = lauf(saat, false);
    ASSERT_EQ(kurz.size(), gerade.size());
    for (std::size_t i = 0; i < gerade.size(); ++i)
      ASSERT_EQ(kurz[i], gerade[i]) << "Zeile " << i;
  }
}

}  // namespace velmor::ui::test
