/*
 * Translates pointer shapes and the raw button, wheel and modifier numbers of X11 and Wayland into
 * the toolkit's own values. Shapes are looked up in one constant table indexed by the numeric
 * value of CursorArt, so a new shape needs its row at the same position. The input functions hold
 * no state and answer unknown codes with an empty result instead of an error.
 */
#include "ui/hosts/linux/LinuxCursor.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velmor::ui {

namespace {

using namespace std::string_view_literals;

struct Zeile {
  std::array<std::string_view, 2> Namen;
  std::int32_t Glyphe;
};

// In der Reihenfolge von CursorArt; die Glyphen sind die der X11-Zeigerschrift.
constexpr std::array<Zeile, 14> kTabelle{{
    {{"default"sv, "left_ptr"sv}, 68},
    {{"text"sv, "xterm"sv}, 152},
    {{"pointer"sv, "hand2"sv}, 60},
    {{"wait"sv, "watch"sv}, 150},
    {{"progress"sv, "left_ptr_watch"sv}, 150},
    {{"crosshair"sv, "cross"sv}, 34},
    {{"help"sv, "question_arrow"sv}, 92},
    {{"not-allowed"sv, "crossed_circle"sv}, 0},
    {{"move"sv, "fleur"sv}, 52},
    {{"ns-resize"sv, "sb_v_double_arrow"sv}, 116},
    {{"ew-resize"sv, "sb_h_double_arrow"sv}, 108},
    {{"nesw-resize"sv, "fd_double_arrow"sv}, 12},
    {{"nwse-resize"sv, "bd_double_arrow"sv}, 14},
    {{}, -1},
}};

}  // namespace

std::span<const std::string_view> LinuxCursor::Namen(CursorArt art) noexcept {
  // None has a table row too, but with two empty names; leaving early gives callers an empty span
  // instead of names no theme could have.
  if (art == CursorArt::None)
    return {};
  const auto i = static_cast<std::size_t>(art);
  return i < kTabelle.size() ? std::span<const std::string_view>(kTabelle[i].Namen) : kTabelle[0].Namen;
}

std::int32_t LinuxCursor::Glyphe(CursorArt art) noexcept {
  const auto i = static_cast<std::size_t>(art);
  return i < kTabelle.size() ? kTabelle[i].Glyphe : 68;
}

bool LinuxCursor::Kopiere(const graphics::BitmapSource& bild, std::uint32_t* ziel,
                          std::int64_t zielLaenge) noexcept {
  const auto& pixel = bild.Pixels();
  // zielLaenge counts 32-bit pixels, not bytes. The sign is tested before the cast, because -1
  // would turn into a huge unsigned length and pass the size check.
  if (!ziel || zielLaenge < 0 || static_cast<std::uint64_t>(zielLaenge) < pixel.size())
    return false;
  std::copy(pixel.begin(), pixel.end(), ziel);
  return true;
}

ZeigerTasten LinuxZeiger::TasteAusEvdev(std::uint32_t code) noexcept {
  // evdev numbers the right button before the middle one, the reverse of X11, and four side codes
  // fold onto X1 and X2.
  switch (code) {
    case 272:
      return ZeigerTasten::Links;
    case 273:
      return ZeigerTasten::Rechts;
    case 274:
      return ZeigerTasten::Mitte;
    case 275:
    case 278:
      return ZeigerTasten::X1;
    case 276:
    case 277:
      return ZeigerTasten::X2;
    default:
      return ZeigerTasten::Keine;
  }
}

ZeigerTasten LinuxZeiger::TasteAusX11(std::uint32_t knopf) noexcept {
  switch (knopf) {
    case 1:
      return ZeigerTasten::Links;
    case 2:
      return ZeigerTasten::Mitte;
    case 3:
      return ZeigerTasten::Rechts;
    case 8:
      return ZeigerTasten::X1;
    case 9:
      return ZeigerTasten::X2;
    default:
      return ZeigerTasten::Keine;
  }
}

// X11 reports wheel steps as presses of buttons 4 to 7, one notch each. For other buttons Gueltig
// stays false, which tells them apart from a wheel step.
LinuxZeiger::Rad LinuxZeiger::RadAusX11(std::uint32_t knopf) noexcept {
  switch (knopf) {
    case 4:
      return {true, 0, 1};
    case 5:
      return {true, 0, -1};
    case 6:
      return {true, -1, 0};
    case 7:
      return {true, 1, 0};
    default:
      return {};
  }
}

LinuxZeiger::Rad LinuxZeiger::RadAusWayland(std::uint32_t achse, bool alsHundertzwanzigstel,
                                            double wert) noexcept {
  if (!std::isfinite(wert) || achse > 1)
    return {};
  // A notch is 120 in the fine unit and 10 otherwise: 180 in the fine unit is 1.5 notches, which
  // on axis 0 becomes Dy -1.5.
  const double rasten = std::clamp(wert / (alsHundertzwanzigstel ? 120.0 : 10.0), -kMaxRasten, kMaxRasten);
  // -0.0 wäre ein Rollen ohne Richtung; 0 bleibt 0.
  return achse == 1 ? Rad{true, rasten, 0} : Rad{true, 0, rasten == 0 ? 0 : -rasten};
}

ModifierKeys LinuxZeiger::ModifikatorenAusX11(std::uint32_t z) noexcept {
  return Modifikatoren((z & kShiftMask) != 0, (z & kControlMask) != 0, (z & kMod1Mask) != 0,
                       (z & kMod4Mask) != 0);
}

ZeigerTasten LinuxZeiger::TastenNachX11(std::uint32_t z, std::uint32_t knopf, bool gedrueckt) noexcept {
  ZeigerTasten t = ZeigerTasten::Keine;
  if (z & kButton1Mask)
    t = t | ZeigerTasten::Links;
  if (z & kButton2Mask)
    t = t | ZeigerTasten::Mitte;
  if (z & kButton3Mask)
    t = t | ZeigerTasten::Rechts;
  const ZeigerTasten taste = TasteAusX11(knopf);
  // Releasing button 1 while kButton1Mask is set gives Links without Links, so Keine. Wheel
  // buttons map to Keine and leave the set as it was.
  return gedrueckt ? t | taste : t & ~taste;
}

ModifierKeys LinuxZeiger::Modifikatoren(bool umschalt, bool strg, bool alt, bool super) noexcept {
  ModifierKeys m = ModifierKeys::None;
  if (umschalt)
    m = m | ModifierKeys::Shift;
  if (strg)
    m = m | ModifierKeys::Control;
  if (alt)
    m = m | ModifierKeys::Alt;
  if (super)
    m = m | ModifierKeys::Windows;
  return m;
}

}  // namespace velmor::ui
