#pragma once

// Die kleinen Werte, aus denen Bildschirme und Rückblick bestehen: Farbe, Merkmal und Zelle. Alle
// drei sind einfache Werte ohne Zeiger, damit eine Zeile ein zusammenhängendes Feld von Zellen ist,
// das ein Leser ohne Speicheranforderung vergleicht und kopiert.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>

namespace velmor::terminal {

// Eine Farbe in 32 Bits, nach dem obersten Byte gelesen: unter 0x01000000 die Vorgabe der Rolle
// (Vorder- oder Hintergrund), 0x01000000 + i Palettenfarbe i, 0x02000000 + 0xRRGGBB eine direkte
// Farbe.
class Farbe {
 public:
  constexpr Farbe() noexcept = default;
  constexpr explicit Farbe(std::uint32_t wert) noexcept : wert_(wert) {}

  static constexpr Farbe Vorgabe() noexcept { return Farbe(); }
  static constexpr Farbe Palette(std::uint8_t index) noexcept { return Farbe(0x01000000u + index); }
  static constexpr Farbe Direkt(std::uint8_t rot, std::uint8_t gruen, std::uint8_t blau) noexcept {
    return Farbe(0x02000000u | (std::uint32_t(rot) << 16) | (std::uint32_t(gruen) << 8) | blau);
  }

  constexpr std::uint32_t Wert() const noexcept { return wert_; }
  constexpr bool IstVorgabe() const noexcept { return wert_ < 0x01000000u; }
  constexpr bool IstPalette() const noexcept { return (wert_ >> 24) == 1; }
  constexpr bool IstRgb() const noexcept { return (wert_ >> 24) == 2; }
  constexpr std::uint32_t Index() const noexcept { return wert_ & 0xFFu; }
  constexpr std::int32_t Rgb() const noexcept { return std::int32_t(wert_ & 0xFFFFFFu); }

  constexpr bool operator==(const Farbe&) const noexcept = default;

 private:
  std::uint32_t wert_ = 0;
};

std::ostream& operator<<(std::ostream& aus, Farbe farbe);

// Die Zeichenmerkmale als Bitmenge.
enum class Merkmal : std::uint16_t {
  Keine = 0,
  Fett = 1,
  Schwach = 2,
  Kursiv = 4,
  Unterstrichen = 8,
  Blinkend = 16,
  Umgekehrt = 32,
  Verborgen = 64,
  Durchgestrichen = 128,
  DoppeltUnterstrichen = 256,
  Ueberstrichen = 512,
  // Von den selektiven Löschungen (DECSED, DECSEL) verschont; SGR 0 lässt es stehen.
  Geschuetzt = 1024,
};

constexpr Merkmal operator|(Merkmal a, Merkmal b) noexcept {
  return Merkmal(std::uint16_t(a) | std::uint16_t(b));
}
constexpr Merkmal operator&(Merkmal a, Merkmal b) noexcept {
  return Merkmal(std::uint16_t(a) & std::uint16_t(b));
}
constexpr Merkmal operator~(Merkmal a) noexcept {
  return Merkmal(std::uint16_t(~std::uint16_t(a)));
}
constexpr Merkmal& operator|=(Merkmal& a, Merkmal b) noexcept {
  return a = a | b;
}
constexpr Merkmal& operator&=(Merkmal& a, Merkmal b) noexcept {
  return a = a & b;
}
constexpr bool Hat(Merkmal menge, Merkmal m) noexcept {
  return (std::uint16_t(menge) & std::uint16_t(m)) != 0;
}

// Eine Zeichenzelle. Zeichen 0 ist leer, -1 die rechte Hälfte eines doppelt breiten Zeichens, die
// Merkmale, Farben und Verweis ihrer linken Hälfte trägt. Verweis n ist der n-te aufgezeichnete
// Hyperlink, 0 keiner.
struct Zelle {
  static constexpr std::int32_t kRechteHaelfte = -1;

  std::int32_t Zeichen = 0;
  Merkmal Merkmale = Merkmal::Keine;
  Farbe Vordergrund;
  Farbe Hintergrund;
  std::int32_t Verweis = 0;

  constexpr bool operator==(const Zelle&) const noexcept = default;

  // Eine geleerte Zelle: alles null außer dem Hintergrund (Löschen mit der Hintergrundfarbe).
  static constexpr Zelle Leer(Farbe hintergrund) noexcept {
    return Zelle{0, Merkmal::Keine, {}, hintergrund, 0};
  }
};

std::ostream& operator<<(std::ostream& aus, const Zelle& zelle);

}  // namespace velmor::terminal

template <>
struct std::hash<velmor::terminal::Farbe> {
  std::size_t operator()(velmor::terminal::Farbe f) const noexcept { return f.Wert(); }
};

template <>
struct std::hash<velmor::terminal::Zelle> {
  std::size_t operator()(const velmor::terminal::Zelle& z) const noexcept {
    std::uint64_t h = std::uint32_t(z.Zeichen);
    for (std::uint64_t teil : {std::uint64_t(z.Merkmale), std::uint64_t(z.Vordergrund.Wert()),
                               std::uint64_t(z.Hintergrund.Wert()), std::uint64_t(std::uint32_t(z.Verweis))})
      h = (h ^ teil) * 0x100000001B3ULL + 0x9E3779B97F4A7C15ULL;
    return std::size_t(h);
  }
};
