/*
 * Turns wheel axis events into scroll deltas. From seat version 5 on, Achse only adds to the sums
 * and Rahmen hands them out and resets them; below that, Achse returns each delta at once and the
 * sums stay untouched.
 */
#include "ui/hosts/linux/wayland/WaylandRad.h"

namespace velmor::ui {

std::optional<LinuxZeiger::Rad> WaylandRad::Achse(std::uint32_t achse, bool in120steln, double wert,
                                                  std::uint32_t sitzVersion) noexcept {
  // An event that yields no valid delta is dropped before it can touch the sums or the flag.
  const LinuxZeiger::Rad rad = LinuxZeiger::RadAusWayland(achse, in120steln, wert);
  if (!rad.Gueltig)
    return std::nullopt;
  if (sitzVersion < kRahmenAbVersion)
    return rad;
  if (in120steln) {
    rad120X += rad.Dx;
    rad120Y += rad.Dy;
    rad120Gesehen = true;
  } else {
    radStetigX += rad.Dx;
    radStetigY += rad.Dy;
  }
  return std::nullopt;
}

std::optional<LinuxZeiger::Rad> WaylandRad::Rahmen() noexcept {
  // The flag decides, not the size of the sum. If 120-step values cancel out to 0, the frame
  // yields nothing instead of falling back to the continuous values.
  const double dx = rad120Gesehen ? rad120X : radStetigX;
  const double dy = rad120Gesehen ? rad120Y : radStetigY;
  // The reset comes before the test for zero, so a frame without a result also leaves nothing
  // behind for the next one.
  radStetigX = radStetigY = rad120X = rad120Y = 0;
  rad120Gesehen = false;
  if (dx == 0 && dy == 0)
    return std::nullopt;
  return LinuxZeiger::Rad{true, dx, dy};
}

}  // namespace velmor::ui
