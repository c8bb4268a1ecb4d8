#pragma once

// Wie viele Zellen ein Codepunkt einnimmt (0, 1 oder 2). Emulator und Ansicht rufen dieselbe
// Funktion mit derselben Einstellung, damit beide jedes Zeichen an dieselbe Stelle setzen.

namespace velmor::terminal {

class Zeichenbreite {
 public:
  // breiteMehrdeutige: griechische und kyrillische Buchstaben sowie Satz- und Kastenzeichen
  // (U+2010..U+266F) nehmen zwei Zellen ein.
  static int Von(char32_t cp, bool breiteMehrdeutige = false) noexcept {
    // Der häufige Fall mit zwei Vergleichen.
    if (cp < 0x300)
      return (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) ? 0 : 1;
    return VonSelten(cp, breiteMehrdeutige);
  }

 private:
  static int VonSelten(char32_t cp, bool breiteMehrdeutige) noexcept;
};

}  // namespace velmor::terminal
