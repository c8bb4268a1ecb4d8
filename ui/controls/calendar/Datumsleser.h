#pragma once

// Liest getippte Daten und Uhrzeiten zurück. Ein Datum wird nach der Reihenfolge von Tag, Monat
// und Jahr gelesen, die ein Muster zeigt, mit den Monats- und Wochentagsnamen eines Formats; eine
// Uhrzeit mit den Kennungen für Vor- und Nachmittag. Die Leser werfen nie für schlechten Text:
// jedes Problem ist ein Leseergebnis mit seiner Art und Stelle. Stellen und Längen zählen
// UTF-16-Einheiten, wie der Text eines Textfelds. Gelesen wird ohne Speicher anzulegen.

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/DateTime.h"

namespace velmor::ui {

class Kalenderformat;

struct Leseergebnis {
  enum class Ergebnisart : std::uint8_t {
    Gelesen = 0,
    Leer = 1,
    ZuLang = 2,
    Unlesbar = 3,
    TagFalsch = 4,
    MonatFalsch = 5,
    JahrFalsch = 6,
    ZeitFalsch = 7,
  };

  bool IstZeit = false;
  Ergebnisart Art = Ergebnisart::Gelesen;
  // Beim Erfolg die Länge des Textes, sonst die Stelle des Problems.
  std::int32_t Stelle = 0;

  bool Erfolg() const noexcept { return Art == Ergebnisart::Gelesen; }
  // Die Meldung in der Sprache der Steuerelementtexte; leer beim Erfolg.
  std::string_view Text() const noexcept;

  friend bool operator==(const Leseergebnis&, const Leseergebnis&) = default;
};

class Datumsleser {
 public:
  Datumsleser() = delete;

  static constexpr int kMaxText = 256;
  static constexpr int kMaxTeile = 16;
  static constexpr std::int64_t kZahlHoechstens = 1'000'000;

  // Liest ein Datum. Ohne Reihenfolgemuster gilt das kurze Datum des Formats; heute liefert das
  // fehlende Jahr und das Jahrhundert zweistelliger Jahre. ergebnis wird zuerst geleert und nur
  // beim Erfolg gesetzt (Mitternacht, Art unbestimmt). Ein fehlendes Format ist ein
  // ArgumentNullFehler („format“).
  static Leseergebnis LiesDatumNachMuster(std::u16string_view text, const Kalenderformat* format,
                                          std::optional<std::string_view> reihenfolge, base::DateTime heute,
                                          base::DateTime& ergebnis);
  static Leseergebnis LiesDatumNachMuster(std::string_view text, const Kalenderformat* format,
                                          std::optional<std::string_view> reihenfolge, base::DateTime heute,
                                          base::DateTime& ergebnis);

  // Liest eine Uhrzeit als Zeitspanne ab Mitternacht; ergebnis wird nur beim Erfolg gesetzt.
  static Leseergebnis LiesZeit(std::u16string_view text, const Kalenderformat* format,
                               base::TimeSpan& ergebnis);
  static Leseergebnis LiesZeit(std::string_view text, const Kalenderformat* format, base::TimeSpan& ergebnis);

  // Das volle Jahr zu zwei Ziffern: der erste solche Tag am oder nach heute vor 80 Jahren.
  static int ZweistelligesJahr(int zweiZiffern, int tag, int monat, base::DateTime heute) noexcept;

  enum class Kennung : std::uint8_t { Keine, Vormittag, Nachmittag };
  // Vor- oder Nachmittag zu einem getippten Wort (Punkte zählen nicht).
  static Kennung KennungVon(std::u16string_view wort, const Kalenderformat& format) noexcept;
};

}  // namespace velmor::ui
