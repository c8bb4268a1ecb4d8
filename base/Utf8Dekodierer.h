#pragma once

// UTF-8 zu UTF-16 in Stücken: Eine am Ende eines Stücks abgeschnittene Folge bleibt im Dekodierer
// und wird vom nächsten Stück vollendet. Ungültige Bytes werden wie bei LiesCodepunkt durch
// U+FFFD ersetzt, je größtem gültigem Anfangsstück eines; die Ausgabe aller Stücke ist also
// dieselbe wie die von Utf8ZuUtf16 über den zusammengesetzten Text.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velmor::base {

namespace utf8_detail {

// Was ein Anfangsbyte verspricht: wie viele Folgebytes, die Bits des Werts und den erlaubten
// Bereich des ersten Folgebytes (keine überlangen Formen, keine Surrogate, nichts über U+10FFFF).
// folge 0 bei ASCII; -1 bei einem Byte, das nichts anfangen kann.
struct Anfang {
  int folge;
  char32_t wert;
  unsigned char unten, oben;
};

constexpr Anfang LiesAnfang(unsigned char b0) noexcept {
  if (b0 < 0x80)
    return {0, b0, 0x80, 0xBF};
  if (b0 >= 0xC2 && b0 <= 0xDF)
    return {1, char32_t(b0 & 0x1F), 0x80, 0xBF};
  if (b0 >= 0xE0 && b0 <= 0xEF)
    return {2, char32_t(b0 & 0x0F), (unsigned char)(b0 == 0xE0 ? 0xA0 : 0x80),
            (unsigned char)(b0 == 0xED ? 0x9F : 0xBF)};
  if (b0 >= 0xF0 && b0 <= 0xF4)
    return {3, char32_t(b0 & 0x07), (unsigned char)(b0 == 0xF0 ? 0x90 : 0x80),
            (unsigned char)(b0 == 0xF4 ? 0x8F : 0xBF)};
  return {-1, 0, 0, 0};
}

}  // namespace utf8_detail

class Utf8Dekodierer {
 public:
  // Dekodiert bytes nach ziel und gibt die Zahl der geschriebenen Einheiten zurück. ziel muss
  // Platz für bytes.size() + 1 Einheiten haben: jedes Byte ergibt höchstens eine Einheit, nur das
  // Byte, das eine offene Vier-Byte-Folge vollendet, zwei.
  std::size_t Dekodiere(std::string_view bytes, char16_t* ziel) noexcept;

  // Schließt eine offene Folge als U+FFFD ab (höchstens eine Einheit) und beginnt von vorn.
  std::size_t Beende(char16_t* ziel) noexcept;

  bool HatOffeneFolge() const noexcept { return fehlend_ != 0; }
  void Zuruecksetzen() noexcept { fehlend_ = 0; }

 private:
  char32_t wert_ = 0;
  std::uint8_t fehlend_ = 0;                 // noch erwartete Folgebytes
  std::uint8_t unten_ = 0x80, oben_ = 0xBF;  // erlaubter Bereich des nächsten Folgebytes
};

}  // namespace velmor::base
