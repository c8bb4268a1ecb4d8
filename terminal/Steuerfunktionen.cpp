// Was jedes Steuerzeichen, jede Escape- und jede Steuerfolge tut: Cursorbewegung, Einfügen und
// Löschen, Rollen, Tabulatoren, Zeichensätze, Zeilengröße und Wiederholung. Merkmale und Modi
// stehen in Modi.cpp, Berichte und Zeichenketten in Zeichenketten.cpp.

#include <algorithm>

#include "terminal/Emulator.h"

namespace velmor::terminal {

void Emulator::Steuerzeichen(char32_t c) {
  switch (c) {
    case 0x07:
      Melde(glocke_);
      break;
    case 0x08:
      // With 80 columns filled, the cursor stands at 79 with a wrap pending; backspace drops the
      // wrap and steps to 78. At column 0 it stays put and does not climb to the previous row.
      umbruchAnstehend_ = false;
      if (cursorSpalte_ > 0)
        --cursorSpalte_;
      break;
    case 0x09:
      Tabulator(1);
      break;
    case 0x0A:
    case 0x0B:
    case 0x0C:
      Zeilenvorschub();
      if (zeilenvorschubmodus_)
        cursorSpalte_ = 0;
      break;
    case 0x0D:
      cursorSpalte_ = 0;
      umbruchAnstehend_ = false;
      break;
    case 0x0E:
      gl_ = 1;
      break;
    case 0x0F:
      gl_ = 0;
      break;
    default:
      break;
  }
}

// Handles the 8-bit controls, whose codes are the final byte of the matching ESC pair plus 0x40:
// 0x84 equals ESC D because D is 0x44. The string and CSI introducers open a new sequence and
// switch zustand_.
void Emulator::C1(char32_t c) {
  switch (c) {
    case 0x84:
      Zeilenvorschub();
      break;
    case 0x85:
      Zeilenvorschub();
      cursorSpalte_ = 0;
      break;
    case 0x88:
      tabulatoren_[std::size_t(cursorSpalte_)] = true;
      break;
    case 0x8D:
      UmgekehrterZeilenvorschub();
      break;
    case 0x90:
      NeueFolge();
      zustand_ = Zustand::DcsZeichenkette;
      break;
    case 0x98:
    case 0x9E:
    case 0x9F:
      NeueFolge();
      zustand_ = Zustand::IgnorierteZeichenkette;
      break;
    case 0x9B:
      NeueFolge();
      zustand_ = Zustand::CsiAnfang;
      break;
    case 0x9D:
      NeueFolge();
      zustand_ = Zustand::OscZeichenkette;
      break;
    default:
      break;
  }
}

void Emulator::Escape(char32_t c) {
  switch (c) {
    case U'7':
      SpeichereCursor();
      break;
    case U'8':
      StelleCursorHer();
      break;
    case U'=':
      ziffernblock_ = true;
      break;
    case U'>':
      ziffernblock_ = false;
      break;
    case U'D':
      Zeilenvorschub();
      break;
    case U'E':
      Zeilenvorschub();
      cursorSpalte_ = 0;
      break;
    case U'H':
      tabulatoren_[std::size_t(cursorSpalte_)] = true;
      break;
    case U'M':
      UmgekehrterZeilenvorschub();
      break;
    case U'N':
      // Single shifts pick set 2 or 3 for the next character and leave gl_ alone, whereas ESC n
      // and ESC o change gl_ itself.
      einzelumschaltung_ = 2;
      break;
    case U'O':
      einzelumschaltung_ = 3;
      break;
    case U'P':
      zustand_ = Zustand::DcsZeichenkette;
      break;
    case U'X':
    case U'^':
    case U'_':
      zustand_ = Zustand::IgnorierteZeichenkette;
      break;
    case U'[':
      zustand_ = Zustand::CsiAnfang;
      break;
    case U']':
      zustand_ = Zustand::OscZeichenkette;
      break;
    case U'c':
      Zuruecksetzen();
      break;
    case U'n':
      gl_ = 2;
      break;
    case U'o':
      gl_ = 3;
      break;
    default:
      break;
  }
}

// For the character sets the intermediate character picks the slot, and the final byte is stored
// undecoded in saetze_; an unknown byte is therefore not rejected here.
void Emulator::EscapeMitZwischen(char32_t zwischen, char32_t c) {
  switch (zwischen) {
    case U'(':
      saetze_[0] = c;
      break;
    case U')':
    case U'-':
      saetze_[1] = c;
      break;
    case U'*':
    case U'.':
      saetze_[2] = c;
      break;
    case U'+':
    case U'/':
      saetze_[3] = c;
      break;
    case U'#':
      switch (c) {
        case U'3':
          // The stored number is not the digit of the sequence: 3 and 4 give the halves of double
          // height as 2 and 3, 5 gives normal as 0, 6 gives double width as 1.
          CursorZeileObjekt().Groesse = 2;
          break;
        case U'4':
          CursorZeileObjekt().Groesse = 3;
          break;
        case U'5':
          CursorZeileObjekt().Groesse = 0;
          break;
        case U'6':
          CursorZeileObjekt().Groesse = 1;
          break;
        case U'8':
          Bildschirmtest();
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

void Emulator::Bildschirmtest() {
  const Zelle e{U'E', Merkmal::Keine, {}, {}, 0};
  for (auto& zeile : AktuellerBildschirm()) {
    std::fill(zeile->Zellen.begin(), zeile->Zellen.end(), e);
    // Combining marks are kept outside the cells, so overwriting the cells alone would leave old
    // accents on the new E characters. The map is emptied but stays allocated.
    if (zeile->Zusaetze)
      zeile->Zusaetze->clear();
  }
  randOben_ = 0;
  randUnten_ = zeilen_ - 1;
  cursorSpalte_ = cursorZeile_ = 0;
  umbruchAnstehend_ = false;
}

// Runs a complete control sequence in three stages: with an intermediate character, with a private
// marker, then plain. The first two stages return even when nothing matched, so that an unknown
// variant such as CSI > 5 A is not mistaken for a plain cursor move.
void Emulator::Csi(char32_t c) {
  // 1. mit Zwischenzeichen
  if (zwischen_ != 0) {
    if (zwischen_ == U' ' && c == U'q')
      Cursorstil(Parameter(0, 0));
    else if (zwischen_ == U'!' && c == U'p')
      SanftZuruecksetzen();
    else if (zwischen_ == U'"' && c == U'q')
      Zeichenschutz(Parameter(0, 0));
    else if (zwischen_ == U'$' && c == U'p')
      Modusbericht(privat_ == U'?');
    return;
  }
  // 2. bis 5. mit privater Marke
  if (privat_ != 0) {
    if (privat_ == U'?' && (c == U'h' || c == U'l')) {
      if (anzahl_ == 0)
        PrivatModus(0, c == U'h');
      for (int i = 0; i < anzahl_; ++i)
        PrivatModus(parameter_[std::size_t(i)], c == U'h');
    } else if ((privat_ == U'>' || privat_ == U'=') && c == U'c') {
      Geraeteattribute(privat_);
    } else if (privat_ == U'?' && c == U'J') {
      LoescheBildschirm(Parameter(0, 0), true);
    } else if (privat_ == U'?' && c == U'K') {
      LoescheZeile(Parameter(0, 0), true);
    } else if (privat_ == U'?' && c == U'n') {
      Statusbericht(true);
    }
    return;
  }
  // 6. ohne Marke
  const int n = Parameter(0, 1);
  // n is the first parameter with 1 as its default, which suits moves and repeat counts. Cases
  // where an omitted value means 0, such as J, K, c and g, read Parameter(0, 0) again.
  switch (c) {
    case U'@':
      EinfuegenZeichen(n);
      break;
    case U'A': {
      // A cursor at or below the upper margin stops there; one already above it may go up to row
      // 0. With randOben_ 5, moving up 10 from row 7 ends at 5, from row 3 at 0.
      const int grenze = cursorZeile_ >= randOben_ ? randOben_ : 0;
      cursorZeile_ = std::max(cursorZeile_ - n, grenze);
      umbruchAnstehend_ = false;
      break;
    }
    case U'B':
    case U'e': {
      const int grenze = cursorZeile_ <= randUnten_ ? randUnten_ : zeilen_ - 1;
      cursorZeile_ = std::min(cursorZeile_ + n, grenze);
      umbruchAnstehend_ = false;
      break;
    }
    case U'C':
    case U'a':
      cursorSpalte_ = std::min(cursorSpalte_ + n, spalten_ - 1);
      umbruchAnstehend_ = false;
      break;
    case U'D':
      cursorSpalte_ = std::max(cursorSpalte_ - n, 0);
      umbruchAnstehend_ = false;
      break;
    case U'E': {
      const int grenze = cursorZeile_ <= randUnten_ ? randUnten_ : zeilen_ - 1;
      cursorZeile_ = std::min(cursorZeile_ + n, grenze);
      cursorSpalte_ = 0;
      umbruchAnstehend_ = false;
      break;
    }
    case U'F': {
      const int grenze = cursorZeile_ >= randOben_ ? randOben_ : 0;
      cursorZeile_ = std::max(cursorZeile_ - n, grenze);
      cursorSpalte_ = 0;
      umbruchAnstehend_ = false;
      break;
    }
    case U'G':
    case U'`':
      cursorSpalte_ = std::clamp(n - 1, 0, spalten_ - 1);
      umbruchAnstehend_ = false;
      break;
    case U'H':
    case U'f':
      // The sequence gives row then column, both from 1, while SetzeCursor takes the column first:
      // CSI 5;7 H becomes SetzeCursor(6, 4).
      SetzeCursor(Parameter(1, 1) - 1, n - 1);
      break;
    case U'I':
      Tabulator(n);
      break;
    case U'J':
      LoescheBildschirm(Parameter(0, 0), false);
      break;
    case U'K':
      LoescheZeile(Parameter(0, 0), false);
      break;
    case U'L':
      FuegeZeilenEin(n);
      break;
    case U'M':
      EntferneZeilen(n);
      break;
    case U'P':
      LoescheZeichen(n);
      break;
    case U'S':
      RolleHoch(n);
      break;
    case U'T':
      // With two or more parameters the same final letter is xterm's highlight tracking, which
      // must not scroll.
      if (anzahl_ < 2)
        RolleRunter(n);
      break;
    case U'X':
      CursorZeileObjekt().Loesche(cursorSpalte_, cursorSpalte_ + n, hintergrund_);
      break;
    case U'Z':
      TabulatorZurueck(n);
      break;
    case U'b': {
      // The cap keeps one short sequence from printing for a very long time. The character is
      // copied first, so every pass prints the same one whatever Druck does to letztesZeichen_.
      const int wiederholung = std::min(n, kMaxWiederholung);
      const char32_t zeichen = letztesZeichen_;
      for (int i = 0; i < wiederholung; ++i)
        Druck(zeichen);
      break;
    }
    case U'c':
      if (Parameter(0, 0) == 0)
        Geraeteattribute(0);
      break;
    case U'd':
      // In origin mode rows count from the upper margin and stay inside the region: with margins 5
      // and 10, n = 3 gives row 7 and n = 20 gives row 10.
      if (ursprungsmodus_)
        cursorZeile_ = std::clamp(randOben_ + n - 1, randOben_, randUnten_);
      else
        cursorZeile_ = std::clamp(n - 1, 0, zeilen_ - 1);
      umbruchAnstehend_ = false;
      break;
    case U'g': {
      const int modus = Parameter(0, 0);
      if (modus == 0)
        tabulatoren_[std::size_t(cursorSpalte_)] = false;
      else if (modus == 3)
        std::fill(tabulatoren_.begin(), tabulatoren_.end(), false);
      break;
    }
    case U'h':
    case U'l':
      for (int i = 0; i < anzahl_; ++i)
        AnsiModus(parameter_[std::size_t(i)], c == U'h');
      break;
    case U'm':
      Sgr();
      break;
    case U'n':
      Statusbericht(false);
      break;
    case U'r': {
      const int oben = Parameter(0, 1);
      const int unten = Parameter(1, zeilen_);
      // A region needs at least two rows and must fit the screen; otherwise the request is dropped
      // whole, not clamped. On 24 rows CSI 6;11 r stores 5 and 10 and sends the cursor home, while
      // CSI 2;30 r changes nothing.
      if (oben < unten && unten <= zeilen_) {
        randOben_ = oben - 1;
        randUnten_ = unten - 1;
        SetzeCursor(0, 0);
      }
      break;
    }
    case U's':
      SpeichereCursor();
      break;
    case U't':
      Fensterbefehl();
      break;
    case U'u':
      StelleCursorHer();
      break;
    default:
      break;
  }
}

// Opens a gap of n blank cells at the cursor; cells pushed past the right edge are lost. The
// target overlaps the source on its right, so the copy must run backwards. In a 10-column row with
// the cursor at 3 and n = 2, cells 3 to 7 move to 5 to 9, and cells 3 and 4 are blanked.
void Emulator::EinfuegenZeichen(int n) {
  Zeile& zeile = CursorZeileObjekt();
  n = std::clamp(n, 0, spalten_ - cursorSpalte_);
  auto& zellen = zeile.Zellen;
  std::move_backward(zellen.begin() + cursorSpalte_, zellen.end() - n, zellen.end());
  std::fill(zellen.begin() + cursorSpalte_, zellen.begin() + cursorSpalte_ + n, Zelle::Leer(hintergrund_));
  umbruchAnstehend_ = false;
}

void Emulator::LoescheZeichen(int n) {
  Zeile& zeile = CursorZeileObjekt();
  // Without the clamp a large n would put the iterators outside the vector. This relies on the row
  // being exactly spalten_ cells wide.
  n = std::clamp(n, 0, spalten_ - cursorSpalte_);
  auto& zellen = zeile.Zellen;
  std::move(zellen.begin() + cursorSpalte_ + n, zellen.end(), zellen.begin() + cursorSpalte_);
  std::fill(zellen.end() - n, zellen.end(), Zelle::Leer(hintergrund_));
  umbruchAnstehend_ = false;
}

// Rolls only the rows from the cursor down to the lower margin. With the cursor outside the
// margins nothing happens, and the column is kept too.
void Emulator::FuegeZeilenEin(int n) {
  if (cursorZeile_ < randOben_ || cursorZeile_ > randUnten_)
    return;
  RolleBereich(cursorZeile_, randUnten_, n, false, false);
  cursorSpalte_ = 0;
  umbruchAnstehend_ = false;
}

void Emulator::EntferneZeilen(int n) {
  if (cursorZeile_ < randOben_ || cursorZeile_ > randUnten_)
    return;
  RolleBereich(cursorZeile_, randUnten_, n, true, false);
  cursorSpalte_ = 0;
  umbruchAnstehend_ = false;
}

void Emulator::LoescheZeile(int modus, bool selektiv) {
  Zeile& zeile = CursorZeileObjekt();
  switch (modus) {
    case 0:
      zeile.Loesche(cursorSpalte_, spalten_, hintergrund_, selektiv);
      // The flag goes because the end of the row, where its text ran on into the next one, is now
      // blank. Mode 1 works from the left and leaves the flag alone.
      zeile.Umgebrochen = false;
      break;
    case 1:
      // The cell under the cursor belongs to both partial modes, hence the exclusive end lies one
      // past it.
      zeile.Loesche(0, cursorSpalte_ + 1, hintergrund_, selektiv);
      break;
    case 2:
      zeile.Loesche(0, spalten_, hintergrund_, selektiv);
      zeile.Umgebrochen = false;
      break;
    default:
      break;
  }
  umbruchAnstehend_ = false;
}

void Emulator::LoescheBildschirm(int modus, bool selektiv) {
  auto& bild = AktuellerBildschirm();
  switch (modus) {
    case 0:
      // LoescheZeile handles the cursor row, which is cleared only in part, and drops the pending
      // wrap; the loop then clears the rows below whole.
      LoescheZeile(0, selektiv);
      for (int i = cursorZeile_ + 1; i < zeilen_; ++i) {
        bild[std::size_t(i)]->Loesche(0, spalten_, hintergrund_, selektiv);
        bild[std::size_t(i)]->Umgebrochen = false;
      }
      break;
    case 1:
      for (int i = 0; i < cursorZeile_; ++i)
        bild[std::size_t(i)]->Loesche(0, spalten_, hintergrund_, selektiv);
      LoescheZeile(1, selektiv);
      break;
    case 2:
      for (auto& zeile : bild) {
        zeile->Loesche(0, spalten_, hintergrund_, selektiv);
        zeile->Umgebrochen = false;
      }
      break;
    case 3:
      LoescheRueckblick();
      break;
    default:
      break;
  }
}

}  // namespace velmor::terminal
