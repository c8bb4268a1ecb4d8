#pragma once

// Das Rad eines Wayland-Zeigers. Ab Version 5 schliesst der Sitz zusammengehörige Achsenereignisse
// mit frame ab: die Werte eines Rahmens werden summiert und ergeben höchstens ein Radereignis. Ein
// Compositor, der im selben Rahmen stetige Werte und value120 schickt, meint dasselbe Rollen
// zweimal; value120 gilt dann allein. Darunter gibt es keine Rahmen, und jedes Ereignis gilt sofort.

#include <cstdint>
#include <optional>

#include "ui/hosts/linux/LinuxCursor.h"

namespace velmor::ui {

class WaylandRad {
 public:
  static constexpr std::uint32_t kRahmenAbVersion = 5;

  // Ein axis- (stetig, in Flächeneinheiten) oder axis_value120-Ereignis; die Deltas, die sofort zu
  // senden sind, sonst nichts.
  std::optional<LinuxZeiger::Rad> Achse(std::uint32_t achse, bool in120steln, double wert,
                                        std::uint32_t sitzVersion) noexcept;
  // Das frame-Ereignis: die Deltas des Rahmens, nichts, wenn beide 0 sind.
  std::optional<LinuxZeiger::Rad> Rahmen() noexcept;

  double radStetigX = 0, radStetigY = 0, rad120X = 0, rad120Y = 0;
  bool rad120Gesehen = false;
};

}  // namespace velmor::ui
