/*
 * Checks the pure lookup and conversion functions behind cursors and pointer input, mostly with
 * tables of input and expected result. Cursor kinds map to theme names and glyph numbers, and
 * images are copied into a caller's buffer. Button codes, wheel steps and modifier bits from
 * evdev, X11 and Wayland are turned into one common form. No display connection is opened here.
 */
#include "ui/hosts/linux/LinuxCursor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace velmor::ui {
namespace {

TEST(LinuxCursor, NamenUndGlyphen) {
  struct Fall {
    CursorArt Art;
    std::vector<std::string_view> Namen;
    std::int32_t Glyphe;
  };
  // The last two rows are the special cases. None has no names and glyph -1, because 0 is already
  // a real glyph, the one for No. The cast value 200 gets the same answer as Arrow.
  const Fall faelle[] = {
      {CursorArt::Arrow, {"default", "left_ptr"}, 68},
      {CursorArt::IBeam, {"text", "xterm"}, 152},
      {CursorArt::Hand, {"pointer", "hand2"}, 60},
      {CursorArt::AppStarting, {"progress", "left_ptr_watch"}, 150},
      {CursorArt::No, {"not-allowed", "crossed_circle"}, 0},
      {CursorArt::SizeNESW, {"nesw-resize", "fd_double_arrow"}, 12},
      {CursorArt::SizeNWSE, {"nwse-resize", "bd_double_arrow"}, 14},
      {CursorArt::None, {}, -1},
      {static_cast<CursorArt>(200), {"default", "left_ptr"}, 68},
  };
  for (const auto& f : faelle) {
    const auto namen = LinuxCursor::Namen(f.Art);
    // Copied into a vector so that names are compared by content and order, the preferred name
    // first.
    EXPECT_EQ(std::vector<std::string_view>(namen.begin(), namen.end()), f.Namen) << int(f.Art);
    EXPECT_EQ(LinuxCursor::Glyphe(f.Art), f.Glyphe) << int(f.Art);
  }
}

TEST(LinuxCursor, KopiereNurInEinenPufferDerPasst) {
  std::vector<std::uint32_t> pixel(32 * 32);
  // Each pixel gets its own value, so a shifted or swapped one would show up.
  for (std::size_t i = 0; i < pixel.size(); ++i)
    pixel[i] = 0xFF000000u | static_cast<std::uint32_t>(i);
  const graphics::BitmapSource bild(32, 32, pixel, 96, 96);
  std::vector<std::uint32_t> ziel(1024, 7);
  // The size counts pixels, not bytes: 32 * 32 = 1024, so 1023 is one short. The filler 7 then
  // proves that a refused copy writes nothing at all.
  EXPECT_FALSE(LinuxCursor::Kopiere(bild, ziel.data(), 1023));
  EXPECT_EQ(ziel, std::vector<std::uint32_t>(1024, 7));
  EXPECT_TRUE(LinuxCursor::Kopiere(bild, ziel.data(), 1024));
  EXPECT_EQ(ziel, pixel);
}

TEST(LinuxZeiger, KnoepfeUndRaeder) {
  using T = ZeigerTasten;
  struct Knopf {
    std::uint32_t Code;
    T Evdev;
    T X11;
  };
  // Every code goes through both functions, since a number valid in one scheme means nothing in
  // the other. The order differs too: evdev has right before middle, X11 middle before right. X11
  // code 4 is a wheel step and so yields no button.
  const Knopf knoepfe[] = {
      {272, T::Links, T::Keine}, {273, T::Rechts, T::Keine}, {274, T::Mitte, T::Keine},
      {275, T::X1, T::Keine},    {278, T::X1, T::Keine},     {276, T::X2, T::Keine},
      {277, T::X2, T::Keine},    {1, T::Keine, T::Links},    {2, T::Keine, T::Mitte},
      {3, T::Keine, T::Rechts},  {8, T::Keine, T::X1},       {9, T::Keine, T::X2},
      {4, T::Keine, T::Keine},   {279, T::Keine, T::Keine},
  };
  for (const auto& k : knoepfe) {
    EXPECT_EQ(LinuxZeiger::TasteAusEvdev(k.Code), k.Evdev) << k.Code;
    EXPECT_EQ(LinuxZeiger::TasteAusX11(k.Code), k.X11) << k.Code;
  }

  using R = LinuxZeiger::Rad;
  EXPECT_EQ(LinuxZeiger::RadAusX11(4), (R{true, 0, 1}));
  EXPECT_EQ(LinuxZeiger::RadAusX11(5), (R{true, 0, -1}));
  EXPECT_EQ(LinuxZeiger::RadAusX11(6), (R{true, -1, 0}));
  EXPECT_EQ(LinuxZeiger::RadAusX11(7), (R{true, 1, 0}));
  // An ordinary button gives the default value, which differs from a wheel event with zero
  // movement.
  EXPECT_EQ(LinuxZeiger::RadAusX11(1), R{});

  struct Welle {
    std::uint32_t Achse;
    bool Hundertzwanzigstel;
    double Wert;
    R Erwartet;
  };
  // A step is 10 units, or 120 when the flag is set, and the vertical sign is flipped: 10.0 on
  // axis 0 gives -1, while -240 on axis 1 gives -2. 50000 would be 5000 steps and is capped at
  // 1000. Unknown axes, NaN and infinity are rejected, not capped.
  const Welle wellen[] = {
      {0, false, 10.0, {true, 0, -1}},
      {1, true, -240, {true, -2, 0}},
      {0, false, 50000, {true, 0, -1000}},
      {0, true, -1e9, {true, 0, 1000}},
      {0, true, 0, {true, 0, 0}},
      {2, false, 10, {}},
      {0, false, std::numeric_limits<double>::quiet_NaN(), {}},
      {1, true, std::numeric_limits<double>::infinity(), {}},
  };
  for (const auto& w : wellen)
    EXPECT_EQ(LinuxZeiger::RadAusWayland(w.Achse, w.Hundertzwanzigstel, w.Wert), w.Erwartet) << w.Wert;
  // Flipping the sign of zero can give -0.0, which compares equal to 0, so the table cannot notice
  // it.
  EXPECT_FALSE(std::signbit(LinuxZeiger::RadAusWayland(0, true, 0).Dy));
}

TEST(LinuxZeiger, ZustandUndModifikatoren) {
  using T = ZeigerTasten;
  struct Fall {
    std::uint32_t Zustand, Knopf;
    bool Gedrueckt;
    T Erwartet;
  };
  // X11 reports the button state from before the event, so the event's own button must be added or
  // removed. Releasing 2 with 2 and 3 held leaves the right button; pressing wheel code 4 changes
  // nothing.
  const Fall faelle[] = {
      {LinuxZeiger::kButton1Mask, 1, false, T::Keine},
      {0, 3, true, T::Rechts},
      {LinuxZeiger::kButton1Mask, 4, true, T::Links},
      {LinuxZeiger::kButton1Mask | LinuxZeiger::kButton2Mask, 3, true, T::Links | T::Mitte | T::Rechts},
      {LinuxZeiger::kButton3Mask | LinuxZeiger::kButton2Mask, 2, false, T::Rechts},
      {0, 9, true, T::X2},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(LinuxZeiger::TastenNachX11(f.Zustand, f.Knopf, f.Gedrueckt), f.Erwartet) << f.Knopf;

  using M = ModifierKeys;
  // Lock states such as Caps Lock must not count as modifiers.
  EXPECT_EQ(LinuxZeiger::ModifikatorenAusX11(LinuxZeiger::kShiftMask | LinuxZeiger::kLockMask |
                                             LinuxZeiger::kMod2Mask),
            M::Shift);
  EXPECT_EQ(
      LinuxZeiger::ModifikatorenAusX11(LinuxZeiger::kControlMask | LinuxZeiger::kMod1Mask |
                                       LinuxZeiger::kMod4Mask | LinuxZeiger::kButton1Mask | 0x20 | 0x80),
      M::Control | M::Alt | M::Windows);
  // The first and third flags give Shift and Alt, the second and fourth Control and Windows.
  EXPECT_EQ(LinuxZeiger::Modifikatoren(true, false, true, false), M::Shift | M::Alt);
  EXPECT_EQ(LinuxZeiger::Modifikatoren(false, true, false, true), M::Control | M::Windows);
}

}  // namespace
}  // namespace velmor::ui
