/*
 * Pins down the tables that turn Linux key input into Key and ModifierKeys. AusSymbol goes by the
 * character or function a keysym names, AusEvdev by the position of the key on the board. The two
 * belong together: where the symbol gives Key::None, the caller is meant to fall back to the
 * position. Modifikator reads the same evdev codes but answers only which modifier a key stands
 * for.
 */
#include "ui/hosts/linux/LinuxTasten.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace velmor::ui {
namespace {

// Steps through the enum by number, which works only as long as F1 to F24 follow each other
// without a gap.
Key Plus(Key k, int n) {
  return static_cast<Key>(static_cast<int>(k) + n);
}

// Upper and lower case give the same key, and so do variants of one key: 0xFF0D and 0xFF8D are
// both Enter. The None rows matter as much as the others, since a wrong hit there would block the
// fallback to the position.
TEST(LinuxTasten, Symbole) {
  struct Fall {
    std::uint32_t Symbol;
    Key Erwartet;
  };
  const Fall faelle[] = {
      {0x0061, Key::A},
      {0x0041, Key::A},
      {0x007A, Key::Z},
      {0x005A, Key::Z},
      {0x0020, Key::Space},
      {0x0030, Key::D0},
      {0x0039, Key::D9},
      {0xFF08, Key::Back},
      {0xFF09, Key::Tab},
      {0xFE20, Key::Tab},
      {0xFF0D, Key::Enter},
      {0xFF8D, Key::Enter},
      {0xFF1B, Key::Escape},
      {0xFF50, Key::Home},
      {0xFF57, Key::End},
      {0xFF95, Key::Home},
      {0xFF96, Key::Left},
      {0xFF9C, Key::End},
      {0xFF63, Key::Insert},
      {0xFF9E, Key::Insert},
      {0xFFFF, Key::Delete},
      {0xFF9F, Key::Delete},
      {0xFF61, Key::PrintScreen},
      {0xFF15, Key::PrintScreen},
      {0xFF13, Key::Pause},
      {0xFF14, Key::Scroll},
      {0xFF7F, Key::NumLock},
      {0xFFE5, Key::CapsLock},
      {0xFF67, Key::Apps},
      {0xFFAA, Key::Multiply},
      {0xFFAC, Key::Separator},
      {0xFFAF, Key::Divide},
      {0xFFB0, Key::NumPad0},
      {0xFFB9, Key::NumPad9},
      {0xFFE1, Key::LeftShift},
      {0xFFE4, Key::RightCtrl},
      {0xFFE9, Key::LeftAlt},
      {0xFFE7, Key::LeftAlt},
      {0xFFEA, Key::RightAlt},
      {0xFFE8, Key::RightAlt},
      {0xFE03, Key::RightAlt},
      {0xFFEB, Key::LWin},
      {0xFFEC, Key::RWin},
      // „ö“ und „Ö“ einer deutschen Belegung sind die Taste, die Kürzel „Ö“ nennen.
      {0x00F6, Key::OemTilde},
      {0x00D6, Key::OemTilde},
      // Satzzeichen und alles Ungelistete: die Lage der Taste entscheidet.
      {0x002C, Key::None},
      {0x0040, Key::None},
      {0x005B, Key::None},
      {0x00E9, Key::None},
      {0xFFBD, Key::None},
      {0xFFD6, Key::None},
      {0xFFE6, Key::None},
      {0, Key::None},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(LinuxTasten::AusSymbol(f.Symbol), f.Erwartet) << std::hex << f.Symbol;
  // Covers 0xFFBE to 0xFFD5. The table above holds the neighbours on both sides, 0xFFBD and
  // 0xFFD6, which must stay None.
  for (int i = 0; i < 24; ++i)
    EXPECT_EQ(LinuxTasten::AusSymbol(0xFFBE + i), Plus(Key::F1, i)) << "F" << i + 1;
}

// The codes name places as on a US board, whatever the layout prints on them: 16 is Q and 44 is Z.
TEST(LinuxTasten, Tastencodes) {
  struct Fall {
    std::uint32_t Code;
    Key Erwartet;
  };
  // Several runs are broken, so a plain offset from the code does not work throughout. D1 to D9
  // are 2 to 10 but D0 comes after them at 11, and the function keys sit in three ranges: 59 to
  // 68, 87 and 88, and 183 to 194. Rows such as 101, 112 and 195 lie just outside a run and guard
  // its edges.
  const Fall faelle[] = {
      {1, Key::Escape},
      {2, Key::D1},
      {10, Key::D9},
      {11, Key::D0},
      {12, Key::OemMinus},
      {13, Key::OemPlus},
      {14, Key::Back},
      {15, Key::Tab},
      {16, Key::Q},
      {25, Key::P},
      {26, Key::OemOpenBrackets},
      {27, Key::OemCloseBrackets},
      {28, Key::Enter},
      {96, Key::Enter},
      {29, Key::LeftCtrl},
      {97, Key::RightCtrl},
      {30, Key::A},
      {38, Key::L},
      {39, Key::OemSemicolon},
      {40, Key::OemQuotes},
      {41, Key::OemTilde},
      {42, Key::LeftShift},
      {43, Key::OemPipe},
      {44, Key::Z},
      {50, Key::M},
      {51, Key::OemComma},
      {52, Key::OemPeriod},
      {53, Key::OemQuestion},
      {54, Key::RightShift},
      {55, Key::Multiply},
      {56, Key::LeftAlt},
      {100, Key::RightAlt},
      {57, Key::Space},
      {58, Key::CapsLock},
      {59, Key::F1},
      {68, Key::F10},
      {69, Key::NumLock},
      {70, Key::Scroll},
      {71, Key::NumPad7},
      {74, Key::Subtract},
      {78, Key::Add},
      {82, Key::NumPad0},
      {83, Key::Decimal},
      {86, Key::OemBackslash},
      {87, Key::F11},
      {88, Key::F12},
      {98, Key::Divide},
      {99, Key::PrintScreen},
      {102, Key::Home},
      {105, Key::Left},
      {108, Key::Down},
      {111, Key::Delete},
      {119, Key::Pause},
      {125, Key::LWin},
      {126, Key::RWin},
      {127, Key::Apps},
      {183, Key::F13},
      {194, Key::F24},
      {0, Key::None},
      {84, Key::None},
      {85, Key::None},
      {101, Key::None},
      {112, Key::None},
      {195, Key::None},
      {272, Key::None},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(LinuxTasten::AusEvdev(f.Code), f.Erwartet) << f.Code;
  // Der Weg der Rückenden: ein Komma-Keysym fällt auf die Lage zurück.
  EXPECT_EQ(LinuxTasten::AusSymbol(0x2C), Key::None);
  EXPECT_EQ(LinuxTasten::AusEvdev(51), Key::OemComma);
}

// Left and right keys fold into one flag, so 42 and 54 are both Shift. CapsLock, code 58, is a key
// of its own but no modifier here, and neither is a letter.
TEST(LinuxTasten, Modifikatoren) {
  struct Fall {
    std::uint32_t Code;
    ModifierKeys Erwartet;
  };
  const Fall faelle[] = {
      {42, ModifierKeys::Shift},    {54, ModifierKeys::Shift},    {29, ModifierKeys::Control},
      {97, ModifierKeys::Control},  {56, ModifierKeys::Alt},      {100, ModifierKeys::Alt},
      {125, ModifierKeys::Windows}, {126, ModifierKeys::Windows}, {30, ModifierKeys::None},
      {58, ModifierKeys::None},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(LinuxTasten::Modifikator(f.Code), f.Erwartet) << f.Code;
}

}  // namespace
}  // namespace velmor::ui
