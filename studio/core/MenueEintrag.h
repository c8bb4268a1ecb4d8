#pragma once

// Ein gebauter Menüeintrag: ein Befehl, ein Untermenü mit Kindern oder ein Trenner. Ein Wert mit
// Inhaltsgleichheit, auch über die Kinder.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace velmor::studio::core {

struct MenueEintrag {
  std::string Titel;
  std::optional<std::string> Befehl;
  // Das Kürzel, das neben dem Titel steht.
  std::optional<std::string> Kuerzel;
  std::vector<MenueEintrag> Kinder;
  bool IstTrenner = false;
  bool Freigegeben = true;

  // Der eine Trenner: ohne Titel, Befehl, Kürzel und Kinder, freigegeben.
  static const MenueEintrag& Trenner();

  friend bool operator==(const MenueEintrag&, const MenueEintrag&) = default;
};

// "MenueEintrag { Titel = Datei, Befehl = , Kuerzel = , Kinder = MenueEintrag[2], IstTrenner = False,
// Freigegeben = True }"
std::string Druckform(const MenueEintrag& eintrag);
std::ostream& operator<<(std::ostream& aus, const MenueEintrag& eintrag);

}  // namespace velmor::studio::core
