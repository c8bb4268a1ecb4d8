/*
 * Writes and walks a two-level codepoint table: the bits above the low eight pick a directory
 * slot, and the slot holds the number of a 256-entry page that is created on the first write into
 * its range. A negative slot means no page and kLeer in a page means no entry, so readers test
 * both. The two writers keep the entry count in step by counting a cell just when it was empty
 * before.
 */
#include "fonts/CharacterMap.h"

#include <algorithm>

namespace velmor::fonts {

void CharacterMap::Set(std::uint32_t codepoint, std::uint32_t glyph) {
  if (codepoint > kHoechsterCodepunkt)
    return;
  std::int32_t& seite = seiten_[codepoint >> 8];
  if (seite < 0) {
    seite = static_cast<std::int32_t>(inhalt_.size());
    inhalt_.emplace_back().fill(kLeer);
  }
  std::uint32_t& wert = inhalt_[seite][codepoint & 0xFF];
  if (wert == kLeer)
    ++anzahl_;
  // Glyphennummern über 0xFFFFFFFE gibt es in keiner Schrift (höchstens 65535 Glyphen).
  wert = glyph == kLeer ? kLeer - 1 : glyph;
}

void CharacterMap::SetzeFolge(std::uint32_t anfang, std::uint64_t anzahl, std::uint32_t glyph) {
  // Clipped to one past U+10FFFF, which keeps the directory index in range; a start beyond that
  // leaves the loop empty.
  const std::uint64_t grenze =
      std::min<std::uint64_t>(std::uint64_t{anfang} + anzahl, kHoechsterCodepunkt + 1);
  for (std::uint64_t code = anfang; code < grenze;) {
    std::int32_t& seite = seiten_[code >> 8];
    if (seite < 0) {
      seite = static_cast<std::int32_t>(inhalt_.size());
      inhalt_.emplace_back().fill(kLeer);
    }
    Seite& werte = inhalt_[std::size_t(seite)];
    // (code | 0xFF) + 1 is the first codepoint of the next page: from 0x1F0 it gives 0x200.
    const std::uint64_t bis = std::min<std::uint64_t>(grenze, (code | 0xFF) + 1);
    for (; code < bis; ++code) {
      std::uint32_t& wert = werte[code & 0xFF];
      anzahl_ += wert == kLeer;
      const std::uint32_t g = glyph + static_cast<std::uint32_t>(code - anfang);
      wert = g == kLeer ? kLeer - 1 : g;
    }
  }
}

bool CharacterMap::Contains(std::uint32_t codepoint) const noexcept {
  if (codepoint > kHoechsterCodepunkt)
    return false;
  const std::int32_t seite = seiten_[codepoint >> 8];
  return seite >= 0 && inhalt_[seite][codepoint & 0xFF] != kLeer;
}

void CharacterMap::ForEach(const std::function<void(std::uint32_t, std::uint32_t)>& besuch) const {
  for (std::uint32_t s = 0; s < seiten_.size(); ++s) {
    if (seiten_[s] < 0)
      continue;
    const Seite& seite = inhalt_[seiten_[s]];
    for (std::uint32_t i = 0; i < 256; ++i)
      if (seite[i] != kLeer)
        besuch((s << 8) | i, seite[i]);
  }
}

}  // namespace velmor::fonts
