#include "ui/hosts/linux/LinuxTasten.h"

#include <array>

namespace velmor::ui {

namespace {

constexpr Key Plus(Key anfang, std::uint32_t abstand) noexcept {
  return static_cast<Key>(static_cast<std::uint32_t>(anfang) + abstand);
}

// Home, Left, Up, Right, Down, PageUp, PageDown, End: die Folge von 0xFF50 und 0xFF95.
constexpr std::array kNavigation{Key::Home, Key::Left,   Key::Up,       Key::Right,
                                 Key::Down, Key::PageUp, Key::PageDown, Key::End};
constexpr std::array kRechenzeichen{Key::Multiply, Key::Add,     Key::Separator,
                                    Key::Subtract, Key::Decimal, Key::Divide};
// Die Codes 71 bis 83: der Ziffernblock in der Reihenfolge seiner Reihen.
constexpr std::array kZiffernblock{Key::NumPad7, Key::NumPad8, Key::NumPad9, Key::Subtract, Key::NumPad4,
                                   Key::NumPad5, Key::NumPad6, Key::Add,     Key::NumPad1,  Key::NumPad2,
                                   Key::NumPad3, Key::NumPad0, Key::Decimal};
// Die Codes 102 bis 111.
constexpr std::array kBlock{Key::Home, Key::Up,   Key::PageUp,   Key::Left,   Key::Right,
                            Key::End,  Key::Down, Key::PageDown, Key::Insert, Key::Delete};

// Die Buchstaben nach ihrem evdev-Code ab 16 (Q) bis 50 (M); None für Codes dazwischen, die keine
// Buchstaben sind.
constexpr Key Buchstabe(std::uint32_t code) noexcept {
  constexpr char kReihen[] = "QWERTYUIOP....ASDFGHJKL.....ZXCVBNM";
  if (code < 16 || code > 50)
    return Key::None;
  const char c = kReihen[code - 16];
  return c == '.' ? Key::None : Plus(Key::A, static_cast<std::uint32_t>(c - 'A'));
}

}  // namespace

Key LinuxTasten::AusSymbol(std::uint32_t s) noexcept {
  if (s == 0x20)
    return Key::Space;
  if (s >= 0x30 && s <= 0x39)
    return Plus(Key::D0, s - 0x30);
  if (s >= 0x41 && s <= 0x5A)
    return Plus(Key::A, s - 0x41);
  if (s >= 0x61 && s <= 0x7A)
    return Plus(Key::A, s - 0x61);
  if (s >= 0xFF50 && s <= 0xFF57)
    return kNavigation[s - 0xFF50];
  if (s >= 0xFF95 && s <= 0xFF9C)
    return kNavigation[s - 0xFF95];
  if (s >= 0xFFAA && s <= 0xFFAF)
    return kRechenzeichen[s - 0xFFAA];
  if (s >= 0xFFB0 && s <= 0xFFB9)
    return Plus(Key::NumPad0, s - 0xFFB0);
  if (s >= 0xFFBE && s <= 0xFFD5)
    return Plus(Key::F1, s - 0xFFBE);
  switch (s) {
    case 0x00F6:
    case 0x00D6:
      return Key::OemTilde;
    case 0xFF08:
      return Key::Back;
    case 0xFF09:
    case 0xFE20:
      return Key::Tab;
    case 0xFF0D:
    case 0xFF8D:
      return Key::Enter;
    case 0xFF1B:
      return Key::Escape;
    case 0xFF63:
    case 0xFF9E:
      return Key::Insert;
    case 0xFFFF:
    case 0xFF9F:
      return Key::Delete;
    case 0xFF61:
    case 0xFF15:
      return Key::PrintScreen;
    case 0xFF13:
      return Key::Pause;
    case 0xFF14:
      return Key::Scroll;
    case 0xFF7F:
      return Key::NumLock;
    case 0xFFE5:
      return Key::CapsLock;
    case 0xFF67:
      return Key::Apps;
    case 0xFFE1:
      return Key::LeftShift;
    case 0xFFE2:
      return Key::RightShift;
    case 0xFFE3:
      return Key::LeftCtrl;
    case 0xFFE4:
      return Key::RightCtrl;
    case 0xFFE9:
    case 0xFFE7:
      return Key::LeftAlt;
    case 0xFFEA:
    case 0xFFE8:
    case 0xFE03:
      return Key::RightAlt;
    case 0xFFEB:
      return Key::LWin;
    case 0xFFEC:
      return Key::RWin;
    default:
      return Key::None;
  }
}

Key LinuxTasten::AusEvdev(std::uint32_t c) noexcept {
  if (c >= 2 && c <= 10)
    return Plus(Key::D1, c - 2);
  if (c >= 59 && c <= 68)
    return Plus(Key::F1, c - 59);
  if (c >= 71 && c <= 83)
    return kZiffernblock[c - 71];
  if (c >= 102 && c <= 111)
    return kBlock[c - 102];
  if (c >= 183 && c <= 194)
    return Plus(Key::F13, c - 183);
  if (const Key b = Buchstabe(c); b != Key::None)
    return b;
  switch (c) {
    case 1:
      return Key::Escape;
    case 11:
      return Key::D0;
    case 12:
      return Key::OemMinus;
    case 13:
      return Key::OemPlus;
    case 14:
      return Key::Back;
    case 15:
      return Key::Tab;
    case 26:
      return Key::OemOpenBrackets;
    case 27:
      return Key::OemCloseBrackets;
    case 28:
    case 96:
      return Key::Enter;
    case 29:
      return Key::LeftCtrl;
    case 97:
      return Key::RightCtrl;
    case 39:
      return Key::OemSemicolon;
    case 40:
      return Key::OemQuotes;
    case 41:
      return Key::OemTilde;
    case 42:
      return Key::LeftShift;
    case 54:
      return Key::RightShift;
    case 43:
      return Key::OemPipe;
    case 51:
      return Key::OemComma;
    case 52:
      return Key::OemPeriod;
    case 53:
      return Key::OemQuestion;
    case 55:
      return Key::Multiply;
    case 56:
      return Key::LeftAlt;
    case 100:
      return Key::RightAlt;
    case 57:
      return Key::Space;
    case 58:
      return Key::CapsLock;
    case 69:
      return Key::NumLock;
    case 70:
      return Key::Scroll;
    case 86:
      return Key::OemBackslash;
    case 87:
      return Key::F11;
    case 88:
      return Key::F12;
    case 98:
      return Key::Divide;
    case 99:
      return Key::PrintScreen;
    case 119:
      return Key::Pause;
    case 125:
      return Key::LWin;
    case 126:
      return Key::RWin;
    case 127:
      return Key::Apps;
    default:
      return Key::None;
  }
}

ModifierKeys LinuxTasten::Modifikator(std::uint32_t code) noexcept {
  switch (code) {
    case 42:
    case 54:
      return ModifierKeys::Shift;
    case 29:
    case 97:
      return ModifierKeys::Control;
    case 56:
    case 100:
      return ModifierKeys::Alt;
    case 125:
    case 126:
      return ModifierKeys::Windows;
    default:
      return ModifierKeys::None;
  }
}

}  // namespace velmor::ui
