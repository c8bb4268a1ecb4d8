#pragma once

// Unicode-Eigenschaften des Textsatzes als Lauftabellen: Base64-Text aus der Anzahl N der Läufe
// (LEB128), N Abständen der Laufanfänge (LEB128, der erste Lauf beginnt bei 0) und N Werten zu
// einem oder zwei Bytes (höherwertiges zuerst). Die Texte erzeugt tools/unicode/erzeuge.js; sie
// werden beim ersten Gebrauch einmal dekodiert und danach nur gelesen.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace velmor::text {

namespace tabellen {

struct Klammerpaar {
  char32_t oeffnend;
  char32_t schliessend;
};

extern const std::string_view kBidiKlassen;
extern const std::string_view kSkripte;
extern const std::string_view kVerbindungsarten;
extern const std::string_view kIndischeKategorien;
extern const Klammerpaar kKlammerpaare[64];

// Ein Zeichen mit seinem Spiegelbild (Bidi_Mirroring_Glyph), nach zeichen geordnet.
struct Spiegelpaar {
  char32_t zeichen;
  char32_t spiegel;
};
extern const Spiegelpaar kSpiegelbilder[];
extern const std::size_t kAnzahlSpiegelbilder;

}  // namespace tabellen

class Lauftabelle {
 public:
  Lauftabelle(std::string_view base64, int bytesJeWert);

  // Der Wert des letzten Laufs, der bei cp oder davor beginnt; außerhalb von 0 bis U+10FFFF 0.
  std::uint16_t Wert(std::int64_t cp) const noexcept;
  std::size_t Laeufe() const noexcept { return anfaenge_.size(); }

 private:
  std::vector<std::uint32_t> anfaenge_;
  std::vector<std::uint16_t> werte_;
};

}  // namespace velmor::text
