/*
 * Finds the best-scoring way to match a pattern as an ordered subsequence of a text and reports
 * the matched positions. The tables are filled row by row, one row per pattern character, and each
 * row needs the finished previous one. A cell extends a match either directly from the
 * neighbouring column or by a jump over at least one character. The best cell of the last row
 * gives the score, and the back references lead from there to the positions.
 */
#pragma once

// Die Bewertung der Befehlspalette in ihrer geraden Form: drei volle Tafeln (Punkte, Rückverweis,
// Laufbonus) über Muster × Text, jede Zelle wie beschrieben. Tests, Fuzz-Ziel und Benchmark
// vergleichen die schnelle Form damit.

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "ui/controls/dialogs/CommandPalette.h"

namespace velmor::ui::test {

inline std::int32_t BewerteDreitafeln(std::u16string_view musterRoh, std::u16string_view textRoh,
                                      std::vector<std::int32_t>& stellen) {
  using P = CommandPalette;
  constexpr std::int32_t keine = P::kKeine;
  stellen.clear();
  const std::u16string_view muster = P::Suchmuster(musterRoh);
  const std::u16string_view text = P::Kuerze(textRoh, P::kTextEinheiten);
  const auto m = static_cast<std::int32_t>(muster.size()), n = static_cast<std::int32_t>(text.size());
  if (m == 0)
    return 1;
  if (m > n)
    return -1;
  const auto at = [n](std::int32_t i, std::int32_t j) { return static_cast<std::size_t>(i * n + j); };
  std::vector<std::int32_t> S(static_cast<std::size_t>(m * n), keine), B(S.size(), 0), R(S.size(), 0);
  for (std::int32_t i = 0; i < m; ++i) {
    std::int32_t G = keine, g = -1;
    for (std::int32_t j = 0; j < n; ++j) {
      // Running maximum of the previous row up to column j - 2. It must be updated before the
      // mismatch check below, or columns without a hit would be lost for later jumps.
      if (i > 0 && j >= 2 && S[at(i - 1, j - 2)] > G) {
        G = S[at(i - 1, j - 2)];
        g = j - 2;
      }
      if (P::Falte(muster[static_cast<std::size_t>(i)]) != P::Falte(text[static_cast<std::size_t>(j)]))
        continue;
      const std::int32_t e = P::Wortanfang(text, j) ? 8 : 0;
      if (i == 0) {
        S[at(0, j)] = 16 + e - std::min(j, 10) / 5;
        B[at(0, j)] = -1;
        R[at(0, j)] = e;
        continue;
      }
      const bool mitSprung = G != keine;
      const std::int32_t sprung = mitSprung ? G + e + 13 : keine;
      const bool mitLauf = j >= 1 && S[at(i - 1, j - 1)] != keine;
      if (!mitSprung && !mitLauf)
        continue;
      if (mitLauf) {
        // A run inherits its bonus. After a first hit with score 24 and bonus 8, the next
        // character scores 24 + 8 + 16 = 48; a jump without a word start would give 24 + 13 = 37.
        const std::int32_t h = std::max(e, std::max(R[at(i - 1, j - 1)], 4));
        const std::int32_t lauf = S[at(i - 1, j - 1)] + h + 16;
        if (!mitSprung || lauf >= sprung) {
          S[at(i, j)] = lauf;
          B[at(i, j)] = j - 1;
          R[at(i, j)] = h;
          continue;
        }
      }
      S[at(i, j)] = sprung;
      B[at(i, j)] = g;
      R[at(i, j)] = e;
    }
  }
  std::int32_t beste = keine, stelle = -1;
  // The strict comparison keeps the leftmost of equally good ends.
  for (std::int32_t j = 0; j < n; ++j)
    if (S[at(m - 1, j)] > beste) {
      beste = S[at(m - 1, j)];
      stelle = j;
    }
  if (stelle < 0)
    return -1;
  stellen.assign(static_cast<std::size_t>(m), 0);
  for (std::int32_t i = m - 1, j = stelle; i >= 0; --i) {
    stellen[static_cast<std::size_t>(i)] = j;
    j = B[at(i, j)];
  }
  return std::max(beste, 1);
}

}  // namespace velmor::ui::test
