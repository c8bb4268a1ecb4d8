// Steuerfolgen, die Zustand setzen statt den Bildschirm zu ändern: SGR, DEC-private und ANSI-Modi,
// Cursorstil, Zeichenschutz und sanfter Neustart.

#include <algorithm>

#include "terminal/Emulator.h"

namespace velmor::terminal {

// Parameters apply from left to right, so 1;22 ends without bold. An empty list counts as a reset.
// Both reset paths mask with Geschuetzt instead of zeroing merkmale_, because that bit is set by
// Zeichenschutz and has to survive a reset of colours and styles.
void Emulator::Sgr() {
  if (anzahl_ == 0) {
    merkmale_ &= Merkmal::Geschuetzt;
    vordergrund_ = hintergrund_ = Farbe::Vorgabe();
    return;
  }
  for (int i = 0; i < anzahl_; ++i) {
    const int p = parameter_[std::size_t(i)];
    switch (p) {
      case 0:
        merkmale_ &= Merkmal::Geschuetzt;
        vordergrund_ = hintergrund_ = Farbe::Vorgabe();
        break;
      case 1:
        merkmale_ |= Merkmal::Fett;
        break;
      case 2:
        merkmale_ |= Merkmal::Schwach;
        break;
      case 3:
        merkmale_ |= Merkmal::Kursiv;
        break;
      case 4:
        // A mark on the next parameter means a colon joined it to the 4. In 4:3 the 3 picks an
        // underline style and ++i consumes it; in 4;3 it stays for the next round and switches on
        // italics.
        if (i + 1 < anzahl_ && marken_[std::size_t(i + 1)]) {
          ++i;
          merkmale_ &= ~(Merkmal::Unterstrichen | Merkmal::DoppeltUnterstrichen);
          const int art = parameter_[std::size_t(i)];
          if (art == 2)
            merkmale_ |= Merkmal::DoppeltUnterstrichen;
          else if (art != 0)
            merkmale_ |= Merkmal::Unterstrichen;
        } else {
          merkmale_ |= Merkmal::Unterstrichen;
        }
        break;
      case 5:
      case 6:
        merkmale_ |= Merkmal::Blinkend;
        break;
      case 7:
        merkmale_ |= Merkmal::Umgekehrt;
        break;
      case 8:
        merkmale_ |= Merkmal::Verborgen;
        break;
      case 9:
        merkmale_ |= Merkmal::Durchgestrichen;
        break;
      case 21:
        merkmale_ |= Merkmal::DoppeltUnterstrichen;
        break;
      case 22:
        merkmale_ &= ~(Merkmal::Fett | Merkmal::Schwach);
        break;
      case 23:
        merkmale_ &= ~Merkmal::Kursiv;
        break;
      case 24:
        merkmale_ &= ~(Merkmal::Unterstrichen | Merkmal::DoppeltUnterstrichen);
        break;
      case 25:
        merkmale_ &= ~Merkmal::Blinkend;
        break;
      case 27:
        merkmale_ &= ~Merkmal::Umgekehrt;
        break;
      case 28:
        merkmale_ &= ~Merkmal::Verborgen;
        break;
      case 29:
        merkmale_ &= ~Merkmal::Durchgestrichen;
        break;
      case 38:
        // The index jumps to the last parameter the colour used. With 38;5;196;1 the call returns
        // 2, ++i makes it 3, and the 1 is read as bold; without the jump the 5 would switch on
        // blinking.
        i = ErweiterteFarbe(i, vordergrund_);
        break;
      case 39:
        vordergrund_ = Farbe::Vorgabe();
        break;
      case 48:
        i = ErweiterteFarbe(i, hintergrund_);
        break;
      case 49:
        hintergrund_ = Farbe::Vorgabe();
        break;
      case 53:
        merkmale_ |= Merkmal::Ueberstrichen;
        break;
      case 55:
        merkmale_ &= ~Merkmal::Ueberstrichen;
        break;
      default:
        if (p >= 30 && p <= 37)
          vordergrund_ = Farbe::Palette(std::uint8_t(p - 30));
        else if (p >= 40 && p <= 47)
          hintergrund_ = Farbe::Palette(std::uint8_t(p - 40));
        else if (p >= 90 && p <= 97)
          vordergrund_ = Farbe::Palette(std::uint8_t(p - 90 + 8));
        else if (p >= 100 && p <= 107)
          hintergrund_ = Farbe::Palette(std::uint8_t(p - 100 + 8));
        break;
    }
  }
}

// Liest die Farbe hinter 38 oder 48 an Stelle i und gibt die Stelle des letzten verbrauchten
// Parameters zurück.
int Emulator::ErweiterteFarbe(int i, Farbe& farbe) {
  farbe = Farbe::Vorgabe();
  if (i + 1 >= anzahl_)
    return i;
  const int art = parameter_[std::size_t(i + 1)];
  if (art == 5 && i + 2 < anzahl_) {
    // The limit comes before the cast to eight bits: 300 becomes 255, whereas a bare cast would
    // wrap it to 44.
    farbe = Farbe::Palette(std::uint8_t(std::min(parameter_[std::size_t(i + 2)], 255)));
    return i + 2;
  }
  if (art == 2) {
    int rot = i + 2;
    // 38:2:Farbraum:r:g:b, erkennbar an sechs Parametern in Doppelpunktform.
    if (marken_[std::size_t(i + 1)] && i + 5 < anzahl_ && marken_[std::size_t(i + 5)])
      rot = i + 3;
    // An incomplete colour swallows the rest of the list. For 38;2;1;4 this returns 3, so the 1
    // and the 4 are not taken for bold and underline.
    if (rot + 2 >= anzahl_)
      return anzahl_ - 1;
    // With 38:2:0:255:128:0 and i = 0, rot is 3 and 5 is returned. 38:2:255:128:0 has one
    // parameter fewer, so rot stays 2 and 4 is returned.
    farbe = Farbe::Direkt(std::uint8_t(parameter_[std::size_t(rot)] & 0xFF),
                          std::uint8_t(parameter_[std::size_t(rot + 1)] & 0xFF),
                          std::uint8_t(parameter_[std::size_t(rot + 2)] & 0xFF));
    return rot + 2;
  }
  return i;
}

void Emulator::PrivatModus(int modus, bool setzen) {
  switch (modus) {
    case 1:
      cursortasten_ = setzen;
      break;
    case 3:
      // Setting and resetting alike clear the screen and send the cursor home. The width is not
      // changed here, just passed to Melde as 132 or 80.
      LoescheBildschirm(2, false);
      SetzeCursor(0, 0);
      Melde(groesseAngefragt_, setzen ? 132 : 80, zeilen_);
      break;
    case 5:
      umgekehrtesBild_ = setzen;
      break;
    case 6:
      ursprungsmodus_ = setzen;
      SetzeCursor(0, 0);
      break;
    case 7:
      autoumbruch_ = setzen;
      break;
    case 9:
      // One field holds the mouse mode, 2 to 4 standing for 1000, 1002 and 1003. The last one set
      // wins, and resetting any of them writes 0 whichever was active.
      mausmodus_ = setzen ? 1 : 0;
      break;
    case 12:
      cursorBlinkt_ = setzen;
      break;
    case 25:
      cursorSichtbar_ = setzen;
      break;
    case 47:
    case 1047:
      WechsleBildschirm(setzen, false);
      break;
    case 1000:
      mausmodus_ = setzen ? 2 : 0;
      break;
    case 1002:
      mausmodus_ = setzen ? 3 : 0;
      break;
    case 1003:
      mausmodus_ = setzen ? 4 : 0;
      break;
    case 1004:
      fokusMelden_ = setzen;
      break;
    case 1006:
      mausSgr_ = setzen;
      break;
    case 1048:
      if (setzen)
        SpeichereCursor();
      else
        StelleCursorHer();
      break;
    case 1049:
      if (setzen) {
        // Saving comes before the switch and restoring after the switch back, so the position kept
        // is the one from before the alternate screen.
        SpeichereCursor();
        WechsleBildschirm(true, true);
      } else {
        WechsleBildschirm(false, false);
        StelleCursorHer();
      }
      break;
    case 2004:
      klammerEinfuegen_ = setzen;
      break;
    default:
      break;
  }
}

// Answers a mode query: 1 means set, 2 reset, 0 that the mode has no case here. Mouse modes
// compare for the exact level, so with 1003 active a query for 1000 yields 2.
int Emulator::PrivatModusWert(int modus) const noexcept {
  auto wert = [](bool an) { return an ? 1 : 2; };
  switch (modus) {
    case 1:
      return wert(cursortasten_);
    case 5:
      return wert(umgekehrtesBild_);
    case 6:
      return wert(ursprungsmodus_);
    case 7:
      return wert(autoumbruch_);
    case 25:
      return wert(cursorSichtbar_);
    case 47:
    case 1047:
    case 1049:
      return wert(alternativAktiv_);
    case 1000:
      return wert(mausmodus_ == 2);
    case 1002:
      return wert(mausmodus_ == 3);
    case 1003:
      return wert(mausmodus_ == 4);
    case 1004:
      return wert(fokusMelden_);
    case 1006:
      return wert(mausSgr_);
    case 2004:
      return wert(klammerEinfuegen_);
    default:
      return 0;
  }
}

void Emulator::AnsiModus(int modus, bool setzen) {
  if (modus == 4)
    einfuegemodus_ = setzen;
  else if (modus == 20)
    zeilenvorschubmodus_ = setzen;
}

int Emulator::AnsiModusWert(int modus) const noexcept {
  if (modus == 4)
    return einfuegemodus_ ? 1 : 2;
  if (modus == 20)
    return zeilenvorschubmodus_ ? 1 : 2;
  return 0;
}

// Numbers go in pairs, the odd one blinking: 3 gives form 1 blinking, 4 gives form 1 steady. 0
// acts like 1, and values above 5 are form 2 without blinking.
void Emulator::Cursorstil(int ps) {
  if (ps <= 2)
    cursorForm_ = 0;
  else if (ps <= 4)
    cursorForm_ = 1;
  else
    cursorForm_ = 2;
  cursorBlinkt_ = ps == 0 || (ps <= 5 && ps % 2 == 1);
}

void Emulator::Zeichenschutz(int ps) {
  if (ps == 1)
    merkmale_ |= Merkmal::Geschuetzt;
  else
    merkmale_ &= ~Merkmal::Geschuetzt;
}

// Resets the writing state but leaves the screen contents, the mouse mode and klammerEinfuegen_ as
// they are.
void Emulator::SanftZuruecksetzen() {
  cursorSichtbar_ = true;
  ursprungsmodus_ = einfuegemodus_ = false;
  autoumbruch_ = true;
  randOben_ = 0;
  randUnten_ = zeilen_ - 1;
  // Unlike the reset in Sgr, this also drops Geschuetzt.
  merkmale_ = Merkmal::Keine;
  vordergrund_ = hintergrund_ = Farbe::Vorgabe();
  ziffernblock_ = cursortasten_ = false;
  gespeichert_[0] = GespeicherterCursor{};
}

}  // namespace velmor::terminal
