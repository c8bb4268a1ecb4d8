/*
 * Turns keys, mouse events and pasted text into the strings a terminal program reads. Each
 * function works from its arguments alone and keeps no state, so calls may come in any order. A
 * key is tried in stages: fixed keys through the switch, then function keys, then the number pad,
 * and last the Control rule. Key and mouse sequences are built by two small helpers for the CSI
 * and SS3 prefixes, with Alt expressed either as a leading ESC or as part of a modifier number.
 */
#include "ui/controls/terminal/TerminalEingabe.h"

#include <algorithm>

#include "base/Utf.h"

namespace velmor::ui {

namespace {

constexpr char kEsc = '\x1b';

bool Hat(ModifierKeys m, ModifierKeys f) noexcept {
  return (static_cast<int>(m) & static_cast<int>(f)) != 0;
}

std::string Csi(std::string_view rest) {
  return std::string("\x1b[") + std::string(rest);
}

std::string Ss3(char x) {
  return std::string("\x1bO") + x;
}

// Die Regel der Steuertaste: ohne Control nichts.
std::string Steuerregel(Key taste, bool strg, const std::string& p) {
  if (!strg)
    return {};
  const int k = static_cast<int>(taste);
  // Relies on A to Z following each other in Key: C lies 2 behind A and gives the byte 3.
  if (k >= static_cast<int>(Key::A) && k <= static_cast<int>(Key::Z))
    return p + char(1 + k - static_cast<int>(Key::A));
  switch (taste) {
    case Key::D2:
      // Appending a char adds a real NUL byte, so the result has length 1 and is not mistaken for
      // a key that sends nothing.
      return p + '\0';
    case Key::D6:
      return p + '\x1e';
    case Key::OemMinus:
    case Key::OemQuestion:
      return p + '\x1f';
    case Key::OemOpenBrackets:
      return p + kEsc;
    case Key::OemPipe:
    case Key::OemBackslash:
      return p + '\x1c';
    case Key::OemCloseBrackets:
      return p + '\x1d';
    default:
      return {};
  }
}

}  // namespace

std::string TerminalEingabe::Tastenfolge(Key taste, ModifierKeys mod, bool cursortasten, bool ziffernblock,
                                         bool ruecktasteAlsSteuerH) {
  const bool shift = Hat(mod, ModifierKeys::Shift), alt = Hat(mod, ModifierKeys::Alt),
             strg = Hat(mod, ModifierKeys::Control);
  // The modifiers form one number, 1 plus 1, 2 and 4: Control with Shift gives 6, so Up becomes
  // CSI "1;6A". Without modifiers Up is SS3 "A" or CSI "A", depending on cursortasten.
  const int m = 1 + (shift ? 1 : 0) + (alt ? 2 : 0) + (strg ? 4 : 0);
  const std::string p = alt ? std::string(1, kEsc) : std::string();
  auto cursor = [&](char x) {
    if (m == 1)
      return cursortasten ? Ss3(x) : Csi(std::string(1, x));
    return Csi("1;" + std::to_string(m) + x);
  };
  auto tilde = [&](int n) {
    if (m == 1)
      return Csi(std::to_string(n) + "~");
    return Csi(std::to_string(n) + ";" + std::to_string(m) + "~");
  };
  const int k = static_cast<int>(taste);
  switch (taste) {
    case Key::Back:
      // Control swaps the two bytes and so does ruecktasteAlsSteuerH; both together cancel out and
      // give 0x7F.
      return p + ((strg != ruecktasteAlsSteuerH) ? '\x08' : '\x7f');
    case Key::Tab:
      if (strg)
        return {};
      return shift ? Csi("Z") : p + '\t';
    case Key::Enter:
      return p + '\r';
    case Key::Escape:
      return p + kEsc;
    case Key::Space:
      return strg ? p + '\0' : std::string();
    case Key::Up:
      return cursor('A');
    case Key::Down:
      return cursor('B');
    case Key::Right:
      return cursor('C');
    case Key::Left:
      return cursor('D');
    case Key::Home:
      return cursor('H');
    case Key::End:
      return cursor('F');
    case Key::Insert:
      return tilde(2);
    case Key::Delete:
      return tilde(3);
    case Key::PageUp:
      return tilde(5);
    case Key::PageDown:
      return tilde(6);
    default:
      break;
  }
  if (k >= static_cast<int>(Key::F1) && k <= static_cast<int>(Key::F4)) {
    const char x = char('P' + k - static_cast<int>(Key::F1));
    return m == 1 ? Ss3(x) : Csi("1;" + std::to_string(m) + x);
  }
  if (k >= static_cast<int>(Key::F5) && k <= static_cast<int>(Key::F12)) {
    static constexpr int kNummern[] = {15, 17, 18, 19, 20, 21, 23, 24};
    return tilde(kNummern[k - static_cast<int>(Key::F5)]);
  }
  // Any modifier turns the number pad mode off for that key; 5 alone gives SS3 "u".
  if (ziffernblock && m == 1) {
    if (k >= static_cast<int>(Key::NumPad0) && k <= static_cast<int>(Key::NumPad9))
      return Ss3(char('p' + k - static_cast<int>(Key::NumPad0)));
    if (k >= static_cast<int>(Key::Multiply) && k <= static_cast<int>(Key::Divide))
      return Ss3(char('j' + k - static_cast<int>(Key::Multiply)));
  }
  return Steuerregel(taste, strg, p);
}

std::string TerminalEingabe::Mausfolge(int b, int spalte, int zeile, bool gedrueckt, ModifierKeys mod,
                                       bool bewegung, bool sgr) {
  b += (Hat(mod, ModifierKeys::Shift) ? 4 : 0) + (Hat(mod, ModifierKeys::Alt) ? 8 : 0) +
       (Hat(mod, ModifierKeys::Control) ? 16 : 0) + (bewegung ? 32 : 0);
  if (sgr)
    return Csi("<" + std::to_string(b) + ";" + std::to_string(spalte + 1) + ";" + std::to_string(zeile + 1) +
               (gedrueckt ? "M" : "m"));
  // Die drei Zeichen sind Codepunkte: ab Spalte oder Zeile 96 liegen sie über 127 und werden in UTF-8
  // zwei Bytes, wie jeder andere Text an das Programm.
  std::string t = Csi("M");
  // A release keeps the modifier bits but sets the low two to 3, so the button is lost: button 2
  // with Control is 18, its release 19, sent as 32 + 19 = 51.
  base::HaengeUtf8An(t, static_cast<char32_t>(32 + (gedrueckt ? b : (b & ~3) + 3)));
  base::HaengeUtf8An(t, static_cast<char32_t>(32 + std::clamp(spalte + 1, 1, 223)));
  base::HaengeUtf8An(t, static_cast<char32_t>(32 + std::clamp(zeile + 1, 1, 223)));
  return t;
}

std::string TerminalEingabe::Einfuegetext(std::string_view text, bool klammern) {
  std::string aus;
  aus.reserve(text.size() + (klammern ? 12 : 0));
  if (klammern)
    aus += "\x1b[200~";
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t cp = base::LiesCodepunkt(text, pos);
    if (cp == U'\r' && pos < text.size() && text[pos] == '\n') {
      ++pos;
      aus += '\r';
      continue;
    }
    if (cp == U'\n' || cp == U'\r') {
      aus += '\r';
      continue;
    }
    if (cp == U'\t') {
      aus += '\t';
      continue;
    }
    // A pasted ESC falls away here, so an end bracket inside the text arrives as plain characters
    // and does not end the framing early.
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F))
      continue;
    base::HaengeUtf8An(aus, cp);
  }
  if (klammern)
    aus += "\x1b[201~";
  return aus;
}

}  // namespace velmor::ui
