/*
 * Decides which text-input requests are due and fills them into a plain value, sending nothing
 * itself. Plane compares the wanted state with the current one and gets the caret from Rechteck,
 * which rounds through Koordinate.
 */
#include "ui/hosts/linux/wayland/WaylandTexteingabe.h"

#include <algorithm>
#include <cmath>

namespace velmor::ui {

namespace {

std::int32_t Koordinate(double wert, std::int32_t mindestens) noexcept {
  // NaN passes through std::clamp unchanged and its cast to an integer is undefined, so it becomes
  // 0 first. A width of 0.3 rounds to 0 and is then raised to the minimum 1.
  if (!std::isfinite(wert))
    wert = 0;
  // nearbyint rundet in der voreingestellten Art: halbe zur geraden Zahl.
  const double g = std::nearbyint(
      std::clamp(wert, -WaylandTexteingabe::kMaxKoordinate, WaylandTexteingabe::kMaxKoordinate));
  return std::max(static_cast<std::int32_t>(g), mindestens);
}

}  // namespace

std::optional<std::array<std::int32_t, 4>> WaylandTexteingabe::Rechteck(const graphics::Rect& c) noexcept {
  if (!std::isfinite(c.X) || !std::isfinite(c.Y))
    return std::nullopt;
  constexpr std::int32_t kKein = -static_cast<std::int32_t>(kMaxKoordinate);
  return std::array<std::int32_t, 4>{Koordinate(c.X, kKein), Koordinate(c.Y, kKein), Koordinate(c.Width, 1),
                                     Koordinate(c.Height, 1)};
}

WaylandTexteingabe::Anfragen WaylandTexteingabe::Plane(bool fokus,
                                                       const std::optional<TexteingabeZustand>& zustand,
                                                       bool an) noexcept {
  Anfragen a;
  a.An = fokus && zustand && zustand->Aktiv && zustand->ImeErlaubt;
  if (a.An) {
    // While input stays on, content type and rectangle go out again without another enable.
    a.Einschalten = !an;
    a.Inhaltsart = true;
    if (zustand->Kennwort) {
      a.Zweck = kZweckKennwort;
      a.Hinweise = kHinweisVerborgen | kHinweisVertraulich;
    }
    a.Rechteck = Rechteck(zustand->Caret);
    a.Uebergeben = true;
  } else if (an) {
    a.Ausschalten = true;
    a.Uebergeben = true;
  }
  return a;
}

}  // namespace velmor::ui
