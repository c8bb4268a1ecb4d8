#pragma once

// Die Nutzdaten, die libwayland jedem Zuhörer mitgibt. Ein Zeiger auf den Besitzer könnte
// baumeln, wenn ein Ereignis nach dessen Ende ankommt; deshalb geht nur eine Nummer hinaus, die
// hier zu einem lebenden Besitzer der erwarteten Art aufgelöst wird. Nummern werden nie wieder
// vergeben; ein freigegebener Griff löst zu nichts auf.

#include <cstdint>

namespace velmor::ui {

enum class WaylandArt : std::uint8_t { Verbindung = 1, Fenster = 2, Puffer = 3 };

class WaylandGriff {
 public:
  WaylandGriff() = delete;
  // Ein neuer Griff für den Besitzer (nie nullptr).
  static void* Neu(WaylandArt art, void* besitzer);
  // Der Besitzer, wenn der Griff lebt und die Art stimmt, sonst nullptr.
  static void* Ziel(WaylandArt art, void* griff) noexcept;
  static void Frei(void* griff) noexcept;
  static std::size_t Anzahl() noexcept;
};

}  // namespace velmor::ui
