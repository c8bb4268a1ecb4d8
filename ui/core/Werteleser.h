#pragma once

// Liest Text aus Markup oder einem Eigenschaftseditor als Wert eines Werttyps, den der Aufrufer nur
// über seine Wertbeschreibung kennt. Der Text wird beschnitten (Leerraum an beiden Enden), nur ein
// Text als Ziel nimmt ihn unverändert; eine optionale Form liest ihren Grundtyp. Eingebaut sind
// Text, Boolean, Int32, Double, Thickness, CornerRadius, Color, Pinsel (als Vollfarbe) und die
// Aufzählungen dieser Bibliothek; Bibliotheken darüber melden ihre Aufzählungen mit
// RegistriereAufzaehlung an. Ein Format-, Bereichs- oder Argumentfehler gibt false, nie eine Ausnahme.
//
// Threads: Anmelden und Lesen gehen von jedem Thread (eine Sperre um die Tafel der Leser).

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "ui/core/VelmorProperty.h"

namespace velmor::ui {

class Werteleser {
 public:
  using Leser = std::function<bool(std::string_view text, std::any& wert)>;

  // kontext ist für Leser, die einen Namensraum oder eine Kultur brauchen; heute keiner.
  static bool TryLies(std::string_view text, const Wertbeschreibung& typ, const void* kontext,
                      std::any& wert);

  // Meldet den Leser eines Typs an; ein zweiter ersetzt den ersten.
  static void Registriere(const std::type_info& typ, Leser leser);

  // Eine Aufzählung über die Namen ihrer Mitglieder (MitgliedsName, gross und klein egal) oder ihre
  // Zahl.
  template <class T>
  requires std::is_enum_v<T>
  static void RegistriereAufzaehlung() {
    Registriere(typeid(T), [](std::string_view text, std::any& wert) {
      using U = std::underlying_type_t<T>;
      constexpr std::int64_t kHoechstens = sizeof(U) == 1 ? 255 : 4096;
      for (std::int64_t i = 0; !text.empty() && i <= kHoechstens; ++i) {
        const T kandidat = static_cast<T>(static_cast<U>(i));
        if (GleichOhneFall(MitgliedsName(kandidat), text)) {
          wert = kandidat;
          return true;
        }
      }
      std::int64_t zahl = 0;
      if (!LiesGanzzahl(text, zahl) || zahl < 0 || zahl > kHoechstens ||
          MitgliedsName(static_cast<T>(static_cast<U>(zahl))).empty())
        return false;
      wert = static_cast<T>(static_cast<U>(zahl));
      return true;
    });
  }

  static bool GleichOhneFall(std::string_view a, std::string_view b) noexcept;
  static bool LiesGanzzahl(std::string_view text, std::int64_t& zahl) noexcept;
  static bool LiesZahl(std::string_view text, double& zahl) noexcept;
};

}  // namespace velmor::ui
