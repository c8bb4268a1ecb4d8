#pragma once

// Zeiger und Zeigergeräte von X11 und Wayland. LinuxCursor nennt zu jeder Zeigerart die Namen der
// Zeigerthemen (erst der CSS-Name heutiger Themen, dann der alte X11-Name; die Rückenden nehmen den
// ersten, den das Thema hat) und die Glyphe der X11-Zeigerschrift. LinuxZeiger übersetzt Knöpfe,
// Radschritte und Modifikatormasken beider Rückenden.

#include <cstdint>
#include <span>
#include <string_view>
#include <tuple>

#include "graphics/BitmapSource.h"
#include "ui/core/Cursor.h"
#include "ui/core/EingabeEreignis.h"

namespace velmor::ui {

class LinuxCursor {
 public:
  LinuxCursor() = delete;
  // Arten jenseits der Tabelle geben die Namen des Pfeils.
  static std::span<const std::string_view> Namen(CursorArt art) noexcept;
  // -1 für None: kein sichtbarer Zeiger.
  static std::int32_t Glyphe(CursorArt art) noexcept;
  // Alle Pixel des Bilds, unverändert, oder nichts, wenn der Puffer zu klein ist; true, wenn kopiert.
  static bool Kopiere(const graphics::BitmapSource& bild, std::uint32_t* ziel,
                      std::int64_t zielLaenge) noexcept;
};

class LinuxZeiger {
 public:
  static constexpr std::uint32_t kShiftMask = 1, kLockMask = 2, kControlMask = 4, kMod1Mask = 8,
                                 kMod2Mask = 16, kMod4Mask = 64, kButton1Mask = 0x100, kButton2Mask = 0x200,
                                 kButton3Mask = 0x400;
  static constexpr double kMaxRasten = 1000;

  struct Rad {
    bool Gueltig = false;
    double Dx = 0;
    double Dy = 0;
    friend bool operator==(const Rad&, const Rad&) = default;
  };

  LinuxZeiger() = delete;
  static ZeigerTasten TasteAusEvdev(std::uint32_t code) noexcept;
  static ZeigerTasten TasteAusX11(std::uint32_t knopf) noexcept;
  static Rad RadAusX11(std::uint32_t knopf) noexcept;
  // Positives dy rollt nach oben, anders als Waylands senkrechte Achse.
  static Rad RadAusWayland(std::uint32_t achse, bool alsHundertzwanzigstel, double wert) noexcept;
  static ModifierKeys ModifikatorenAusX11(std::uint32_t zustand) noexcept;
  // X11 meldet den Zustand vor dem Ereignis; das Ergebnis ist der danach.
  static ZeigerTasten TastenNachX11(std::uint32_t zustand, std::uint32_t knopf, bool gedrueckt) noexcept;
  static ModifierKeys Modifikatoren(bool umschalt, bool strg, bool alt, bool super) noexcept;
};

}  // namespace velmor::ui
