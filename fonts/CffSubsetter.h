#pragma once

// Verkleinert das Schriftprogramm einer OpenType-Schrift mit CFF-Umrissen zum Einbetten in PDF und
// liest die beiden Angaben einer CID-geschlüsselten CFF-Schrift, die der PDF-Schreiber braucht. Die
// Glyphnummern bleiben: der CharStrings-INDEX behält seine Länge, nicht benutzte Glyphen werden zu
// einem einzigen endchar. Die Subr-INDEXe behalten ihre Anzahl (Nummern und Bias bleiben, keine
// Zeichenfolge wird umgeschrieben); ein Unterprogramm, das keine behaltene Glyphe aufruft, wird ein
// leeres Objekt. Lokale Unterprogramme werden gelesen, wo der Subrs-Offset ihres Private DICT hinzeigt, und
// stehen im Ausschnitt direkt hinter ihm. Eine CID-geschlüsselte Schrift behält nur die Font DICTs
// ihrer behaltenen Glyphen, mit einem neuen FDSelect im Format 3; charset, Namen, Zeichenketten und
// alle übrigen DICT-Einträge bleiben Byte für Byte. Eine benutzte Glyphe in seac-Form lässt das
// Ganze scheitern. Das sfnt um die neue Tabelle wird ohne die Layout-Tabellen neu gebaut.
//
// Jede Ablehnung ist ein FormatFehler mit einer Meldung, die mit "CFF: " beginnt; Aufrufer betten
// dann die ganze Schrift ein.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fonts/TrueTypeFont.h"

namespace velmor::fonts {

class CffSubsetter {
 public:
  CffSubsetter() = delete;

  static constexpr int kMaxTiefe = 60;
  static constexpr int kStapel = 48;
  // Höchstens so viele Operatoren und Operanden prüft der seac-Lauf je Glyphe; tief verschachtelte
  // Unterprogramme mit mehreren Aufrufen je Ebene kosteten sonst exponentiell viel Zeit.
  static constexpr std::int64_t kMaxSchritte = 1'000'000;

  struct Bereich {
    std::int32_t Offset = 0;
    std::int32_t Length = 0;
    friend bool operator==(const Bereich&, const Bereich&) = default;
  };

  struct DictEntry {
    std::int32_t Operator = 0;  // 0 … 21, oder 1200 + zweites Byte
    std::vector<std::vector<std::uint8_t>> OperandBytes;
    std::vector<std::pair<bool, std::int64_t>> OperandValues;  // (ganze Zahl, Wert); reelle Zahl: (false, 0)
    friend bool operator==(const DictEntry&, const DictEntry&) = default;
  };

  struct CidFontDict {
    std::vector<DictEntry> Dict;
    std::vector<std::uint8_t> PrivBytes;
    std::vector<std::uint8_t> LsubrBytes;
    std::vector<Bereich> LocalSubrItems;
    friend bool operator==(const CidFontDict&, const CidFontDict&) = default;
  };

  struct CidSystemInfo {
    bool Found = false;
    std::string Registry, Ordering;
    std::int32_t Supplement = 0;
    friend bool operator==(const CidSystemInfo&, const CidSystemInfo&) = default;
  };

  // Eine ganze sfnt-Datei; keine Schrift ist ein ArgumentNullFehler („font“).
  static std::vector<std::uint8_t> Subset(const TrueTypeFont* font, std::span<const int> usedGlyphIds);
  // Nur die CFF-Tabelle einer CID-geschlüsselten Schrift für ein PDF-Schriftprogramm
  // (CIDFontType0C): Glyphe 0 und die benutzten Glyphen in ihrer Folge, neu durchgezählt; das charset
  // (Format 0) nennt ihre CIDs, über die ein PDF sie findet. Eine namensgeschlüsselte Schrift ist
  // ein FormatFehler.
  static std::vector<std::uint8_t> SubsetCidDicht(const TrueTypeFont* font,
                                                  std::span<const int> usedGlyphIds);
  static std::optional<std::vector<std::int32_t>> TryReadGidToCid(const TrueTypeFont* font);
  static CidSystemInfo TryReadCidSystemInfo(const TrueTypeFont* font);

  // Die Schritte, für Tests sichtbar.
  static std::vector<std::uint8_t> SubsetCff(std::span<const std::uint8_t> tabelle,
                                             std::span<const int> benutzt, int glyphen);
  static std::vector<Bereich> ReadIndex(std::span<const std::uint8_t> tabelle, std::int64_t position,
                                        std::int64_t& ende);
  static std::vector<DictEntry> ParseDict(std::span<const std::uint8_t> bytes);
  static std::vector<std::uint8_t> EncodeIndex(const std::vector<std::vector<std::uint8_t>>& objekte);
  static std::vector<std::uint8_t> Reassemble(const TrueTypeFont& font, std::span<const std::uint8_t> cff);
  static int Bias(std::size_t anzahl) noexcept;
};

}  // namespace velmor::fonts
