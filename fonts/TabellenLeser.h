#pragma once

// Geprüftes Lesen der Layout- und Farbtabellen. Jeder Lesezugriff jenseits der Schriftbytes wirft
// LesenBeendet; ebenso, wenn ein Leser sein Budget an gelesenen Einträgen verbraucht hat. Ein
// Budget braucht es, weil Tabellen Teiltabellen über Offsets teilen dürfen: eine kleine Schrift, in
// der tausend Lookups dieselbe große Teiltabelle nennen, verlangte sonst beliebig viel Zeit und
// Speicher, obwohl jeder einzelne Zugriff in der Datei liegt. Die Leser fangen LesenBeendet und
// behalten, was sie bis dahin gelesen haben.

#include <cstdint>
#include <ostream>
#include <string>

#include "base/Fehler.h"
#include "fonts/Bytes.h"
#include "fonts/TrueTypeFont.h"

namespace velmor::fonts {

class LesenBeendet : public base::FormatFehler {
 public:
  LesenBeendet() : base::FormatFehler("sfnt: Lesezugriff jenseits der Datei.") {}
};

class TabellenLeser {
 public:
  TabellenLeser(ByteSpan daten, std::int64_t budget) noexcept : daten_(daten), budget_(budget) {}

  ByteSpan Daten() const noexcept { return daten_; }
  bool Innen(std::int64_t pos, std::int64_t anzahl) const noexcept { return LiegtInnen(daten_, pos, anzahl); }
  void Pruefe(std::int64_t pos, std::int64_t anzahl) const {
    if (!Innen(pos, anzahl))
      throw LesenBeendet();
  }

  int U8(std::int64_t pos) const {
    Pruefe(pos, 1);
    return daten_[static_cast<std::size_t>(pos)];
  }
  int U16(std::int64_t pos) const {
    Pruefe(pos, 2);
    return LeseU16(daten_.data() + pos);
  }
  int S16(std::int64_t pos) const {
    Pruefe(pos, 2);
    return LeseS16(daten_.data() + pos);
  }
  std::int64_t U24(std::int64_t pos) const {
    Pruefe(pos, 3);
    const std::uint8_t* p = daten_.data() + pos;
    return (std::int64_t{p[0]} << 16) | (std::int64_t{p[1]} << 8) | p[2];
  }
  std::uint32_t U32(std::int64_t pos) const {
    Pruefe(pos, 4);
    return LeseU32(daten_.data() + pos);
  }
  std::int32_t S32(std::int64_t pos) const { return static_cast<std::int32_t>(U32(pos)); }
  double F2Dot14(std::int64_t pos) const { return S16(pos) / 16384.0; }
  double Fixed(std::int64_t pos) const { return S32(pos) / 65536.0; }
  std::string Tag(std::int64_t pos) const {
    Pruefe(pos, 4);
    return TagText(daten_.data() + pos);
  }

  // Zieht anzahl Einträge vom Budget ab; ist es verbraucht, endet das Lesen.
  void Verbrauche(std::int64_t anzahl) {
    budget_ -= anzahl;
    if (budget_ < 0)
      throw LesenBeendet();
  }
  std::int64_t Budget() const noexcept { return budget_; }

 private:
  ByteSpan daten_;
  std::int64_t budget_;
};

// Die Schrift eines Farbglyphenlesers; ArgumentNullFehler "font" ohne Schrift.
inline const TrueTypeFont& SchriftOderWirf(const TrueTypeFont* font) {
  if (!font)
    throw base::ArgumentNullFehler("font");
  return *font;
}

// Die Tabelle, wenn die Schrift sie an einem nicht negativen Offset hat.
inline bool HatTabelle(const TrueTypeFont& font, const char* tag, TableEntry& e) noexcept {
  return font.TryGetTable(tag, e) && e.Offset >= 0;
}

// Textformen der Datensätze: Folgen als [a, b], Zuordnungen als {k: w}.
template <typename Folge>
void SchreibeFolge(std::ostream& aus, const Folge& folge) {
  aus << '[';
  bool erstes = true;
  for (const auto& w : folge) {
    aus << (erstes ? "" : ", ") << w;
    erstes = false;
  }
  aus << ']';
}

template <typename Zuordnung>
void SchreibeZuordnung(std::ostream& aus, const Zuordnung& z) {
  aus << '{';
  bool erstes = true;
  for (const auto& [k, w] : z) {
    aus << (erstes ? "" : ", ") << k << ": " << w;
    erstes = false;
  }
  aus << '}';
}

}  // namespace velmor::fonts
