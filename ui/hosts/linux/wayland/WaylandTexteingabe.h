#pragma once

// Was die Verbindung dem Compositor über text-input v3 sagt, wenn sich Fokus oder Zustand der
// Texteingabe ändern: eingeschaltet wird nur für das Fenster, das den Texteingabefokus hat und
// zuletzt einen aktiven Zustand mit Eingabemethode setzte. Ein Kennwortfeld meldet sich als
// Kennwort mit verborgenem, vertraulichem Text, damit die Eingabemethode es weder zeigt noch lernt
// oder vorschlägt; jedes andere Feld als gewöhnlicher Text.

#include <array>
#include <cstdint>
#include <optional>

#include "graphics/Rect.h"
#include "ui/core/EingabeEreignis.h"

namespace velmor::ui {

class WaylandTexteingabe {
 public:
  // Die Werte von zwp_text_input_v3.
  static constexpr std::uint32_t kZweckNormal = 0, kZweckKennwort = 8;
  static constexpr std::uint32_t kHinweisVerborgen = 0x40, kHinweisVertraulich = 0x80;
  static constexpr double kMaxKoordinate = 1000000;

  struct Anfragen {
    bool Einschalten = false;  // enable
    bool Inhaltsart = false;   // set_content_type
    std::uint32_t Hinweise = 0, Zweck = 0;
    std::optional<std::array<std::int32_t, 4>> Rechteck;  // set_cursor_rectangle
    bool Ausschalten = false;                             // disable
    bool Uebergeben = false;                              // commit
    bool An = false;                                      // texteingabeAn danach
    friend bool operator==(const Anfragen&, const Anfragen&) = default;
  };

  WaylandTexteingabe() = delete;

  // fokus: das Fenster mit Texteingabefokus ist das, das den Zustand setzte.
  static Anfragen Plane(bool fokus, const std::optional<TexteingabeZustand>& zustand, bool an) noexcept;
  // Gerundet (halbe zur geraden Zahl), Unendliches und NaN als 0, auf ±1000000 begrenzt, Breite und
  // Höhe mindestens 1; nichts, wenn x oder y nicht endlich ist.
  static std::optional<std::array<std::int32_t, 4>> Rechteck(const graphics::Rect& caret) noexcept;
};

}  // namespace velmor::ui
