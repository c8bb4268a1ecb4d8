#pragma once

// Die Zeichentabelle einer Schrift: Codepunkt → Glyphennummer, in Seiten zu 256 Codepunkten, damit
// das Nachschlagen zwei Feldzugriffe kostet und eine CJK-Schrift mit zehntausenden Einträgen
// ohne Streuspeicher auskommt. Codepunkte reichen bis U+10FFFF.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace velmor::fonts {

class CharacterMap {
 public:
  static constexpr std::uint32_t kHoechsterCodepunkt = 0x10FFFF;

  // Setzt oder ersetzt den Eintrag; Codepunkte über U+10FFFF werden übergangen.
  void Set(std::uint32_t codepoint, std::uint32_t glyph);
  // Wie Set(anfang + i, glyph + i) für i von 0 bis anzahl − 1 (Glyphen modulo 2^32), Seite für Seite.
  void SetzeFolge(std::uint32_t anfang, std::uint64_t anzahl, std::uint32_t glyph);

  // Die Glyphe oder 0 ohne Eintrag.
  std::uint32_t Lookup(std::uint32_t codepoint) const noexcept {
    if (codepoint > kHoechsterCodepunkt)
      return 0;
    const std::int32_t seite = seiten_[codepoint >> 8];
    if (seite < 0)
      return 0;
    const std::uint32_t wert = inhalt_[seite][codepoint & 0xFF];
    return wert == kLeer ? 0 : wert;
  }

  bool Contains(std::uint32_t codepoint) const noexcept;
  std::size_t Count() const noexcept { return anzahl_; }
  bool Empty() const noexcept { return anzahl_ == 0; }

  // Alle Einträge in aufsteigender Folge der Codepunkte.
  void ForEach(const std::function<void(std::uint32_t codepoint, std::uint32_t glyph)>& besuch) const;

 private:
  static constexpr std::uint32_t kLeer = 0xFFFFFFFF;
  using Seite = std::array<std::uint32_t, 256>;

  std::array<std::int32_t, (kHoechsterCodepunkt + 1) / 256> seiten_ = MacheLeer();
  std::vector<Seite> inhalt_;
  std::size_t anzahl_ = 0;

  static std::array<std::int32_t, (kHoechsterCodepunkt + 1) / 256> MacheLeer() {
    std::array<std::int32_t, (kHoechsterCodepunkt + 1) / 256> a;
    a.fill(-1);
    return a;
  }
};

}  // namespace velmor::fonts
