/*
 * Turns folded ranges into a sorted list of hidden line spans and converts between document lines
 * and visible rows by walking that list. Setze builds it anew; the queries stop early or bisect,
 * which gives right answers only while the spans stay ascending and disjoint.
 */
#include "ui/controls/code/CodeVerborgen.h"

#include <algorithm>

namespace velmor::ui {

void CodeVerborgen::Setze(std::span<const CodeFaltbereich> bereiche) {
  bereiche_.clear();
  std::vector<CodeFaltbereich> geordnet(bereiche.begin(), bereiche.end());
  std::stable_sort(geordnet.begin(), geordnet.end(), [](const CodeFaltbereich& a, const CodeFaltbereich& b) {
    return a.ErsteZeile < b.ErsteZeile;
  });
  for (const CodeFaltbereich& b : geordnet) {
    if (b.ErsteZeile >= b.LetzteZeile)
      continue;
    const std::int32_t von = b.ErsteZeile + 1, bis = b.LetzteZeile;
    // Overlapping, nested or touching spans become one: folds 2–5 and 5–8 hide 3–5 and 6–8, stored
    // as 3–8. The sum is 64-bit because a span may end at INT32_MAX.
    if (!bereiche_.empty() && std::int64_t(bereiche_.back().second) + 1 >= von)
      bereiche_.back().second = std::max(bereiche_.back().second, bis);
    else
      bereiche_.emplace_back(von, bis);
  }
}

std::int32_t CodeVerborgen::Reihen(std::int32_t zeilen) const noexcept {
  std::int64_t verborgen = 0;
  for (const auto& [von, bis] : bereiche_) {
    if (von >= zeilen)
      break;
    verborgen += std::min(bis, zeilen - 1) - von + 1;
  }
  return static_cast<std::int32_t>(std::max<std::int64_t>(1, zeilen - verborgen));
}

std::int32_t CodeVerborgen::ReiheVon(std::int32_t zeile) const noexcept {
  std::int32_t verborgen = 0;
  for (const auto& [von, bis] : bereiche_) {
    if (zeile < von)
      break;
    if (zeile <= bis)
      return von - 1 - verborgen;
    verborgen += bis - von + 1;
  }
  return zeile - verborgen;
}

std::int32_t CodeVerborgen::ZeileVon(std::int32_t reihe) const noexcept {
  std::int64_t zeile = reihe;
  for (const auto& [von, bis] : bereiche_) {
    if (zeile < von)
      break;
    zeile += bis - von + 1;
  }
  return static_cast<std::int32_t>(std::min<std::int64_t>(zeile, INT32_MAX));
}

std::int32_t CodeVerborgen::Suche(std::int32_t zeile) const noexcept {
  const auto it = std::partition_point(bereiche_.begin(), bereiche_.end(),
                                       [&](const auto& b) { return b.second < zeile; });
  if (it == bereiche_.end() || it->first > zeile)
    return -1;
  return static_cast<std::int32_t>(it - bereiche_.begin());
}

}  // namespace velmor::ui
