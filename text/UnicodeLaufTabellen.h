#pragma once

// Unicode-Eigenschaften des Textsatzes als Lauftabellen: Base64-Text aus der Anzahl N der Läufe
// (LEB128), N Abständen der Laufanfänge (LEB128, der erste Lauf beginnt bei 0) und N Werten zu
// einem oder zwei Bytes (höherwertiges zuerst). Die Texte erzeugt tools/unicode/erzeuge.js; sie
// werden beim ersten Gebrauch einmal dekodiert und danach nur gelesen. Für die ersten zwei Ebenen
// (bis U+1FFFF) schreibt der Bau die Werte zudem je 256 Codepunkte in Seiten aus (gleiche Seiten
// nur einmal), so dass ein Wert dort ein Feldzugriff statt einer Suche über die Läufe ist.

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
  std::uint16_t Wert(std::int64_t cp) const noexcept {
    if (static_cast<std::uint64_t>(cp) < kSeitenEnde && !seiten_.empty())
      return bloecke_[seiten_[static_cast<std::size_t>(cp) >> 8] + (static_cast<std::size_t>(cp) & 255)];
    return WertGesucht(cp);
  }
  // Derselbe Wert über die binäre Suche in den Läufen (jenseits der Seiten und zum Vergleich).
  std::uint16_t WertGesucht(std::int64_t cp) const noexcept;
  std::size_t Laeufe() const noexcept { return anfaenge_.size(); }

 private:
  static constexpr std::uint64_t kSeitenEnde = 0x20000;
  std::vector<std::uint32_t> anfaenge_;
  std::vector<std::uint16_t> werte_;
  std::vector<std::uint32_t> seiten_;   // je 256 Codepunkte der Anfang ihres Blocks in bloecke_
  std::vector<std::uint16_t> bloecke_;  // die verschiedenen Seiten, je 256 Werte
};

}  // namespace velmor::text
