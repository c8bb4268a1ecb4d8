/*
 * Turns a stream of terminal bytes into two grids of cells, a main and an alternate screen, plus a
 * history of lines that scrolled off the main one. Schreibe decodes bytes to UTF-16 units, joins
 * surrogate pairs and sends code points to the parser, while runs of printable ASCII take a short
 * cut straight to DruckeAscii. Printing, line feeds and scrolling share the cursor, the margins
 * and the pending wrap flag. Rows are owned through unique_ptr, so scrolling moves pointers and
 * recycles one spare row. Writing and resizing hold the same lock, and stand_ grows with each
 * change they report.
 */
#include "terminal/Emulator.h"

#include <algorithm>

#include "base/ThreadPool.h"
#include "terminal/Zeichenbreite.h"

namespace velmor::terminal {

namespace {

// DEC Special Graphics für 0x5F..0x7E.
constexpr char16_t kLinienzeichen[32] = {
    0x00A0, 0x25C6, 0x2592, 0x2409, 0x240C, 0x240D, 0x240A, 0x00B0, 0x00B1, 0x2424, 0x240B,
    0x2518, 0x2510, 0x250C, 0x2514, 0x253C, 0x23BA, 0x23BB, 0x2500, 0x23BC, 0x23BD, 0x251C,
    0x2524, 0x2534, 0x252C, 0x2502, 0x2264, 0x2265, 0x03C0, 0x2260, 0x00A3, 0x00B7,
};

}  // namespace

// Sizes are clamped before the body runs, because NeuerBildschirm and SetzeTabulatoren read them.
// A negative history length becomes 0, which means no history is kept.
Emulator::Emulator(int spalten, int zeilen, int rueckblick)
    : puffer_(std::make_unique<char16_t[]>(kPuffergroesse + 1)),
      spalten_(std::clamp(spalten, kMinSpalten, kMaxSpalten)),
      zeilen_(std::clamp(zeilen, kMinZeilen, kMaxZeilen)),
      maxRueckblick_(std::max(rueckblick, 0)) {
  haupt_ = NeuerBildschirm(zeilen_);
  alternativ_ = NeuerBildschirm(zeilen_);
  randUnten_ = zeilen_ - 1;
  SetzeTabulatoren();
  zeichenkette_.reserve(256);
}

Emulator::~Emulator() = default;

void Emulator::SetzeFehlerziel(Fehlerziel ziel) {
  std::lock_guard sperre(sperre_);
  fehlerziel_ = std::move(ziel);
}

// If the error target itself throws, its exception replaces the one being reported and goes to the
// thread pool handler instead. Nothing may escape, since the method is noexcept.
void Emulator::MeldeFehler(std::exception_ptr fehler) noexcept {
  try {
    if (fehlerziel_) {
      fehlerziel_(std::move(fehler));
      return;
    }
  } catch (...) {
    fehler = std::current_exception();
  }
  base::ThreadPool::MeldeUnbehandelt(std::move(fehler));
}

// ---------------------------------------------------------------- Schreiben

void Emulator::Schreibe(std::string_view bytes) {
  std::lock_guard sperre(sperre_);
  // The destructor raises stand_ once per call, even if processing throws halfway. It is declared
  // after the lock and therefore runs before the lock is released.
  struct StandErhoehen {
    std::uint64_t& stand;
    ~StandErhoehen() { ++stand; }
  } erhoehen{stand_};
  while (!bytes.empty()) {
    const std::size_t n = std::min(bytes.size(), kPortion);
    const std::size_t einheiten = dekodierer_.Dekodiere(bytes.substr(0, n), puffer_.get());
    bytes.remove_prefix(n);
    VerarbeiteEinheiten(puffer_.get(), einheiten);
  }
}

// Splits units into ASCII runs and single code points. The high surrogate is kept in a member, so
// a pair may be cut between two portions or calls.
void Emulator::VerarbeiteEinheiten(const char16_t* e, std::size_t anzahl) {
  std::size_t i = 0;
  while (i < anzahl) {
    const char16_t u = e[i];
    if (u >= 0x20 && u < 0x7F && zustand_ == Zustand::Grund && !nurAllgemein_) {
      // Ein Lauf druckbarer ASCII-Zeichen im Grundzustand braucht den Parser nicht.
      std::size_t j = i + 1;
      while (j < anzahl && e[j] >= 0x20 && e[j] < 0x7F)
        ++j;
      hohesSurrogat_ = 0;
      DruckeAscii(e + i, j - i);
      i = j;
      continue;
    }
    ++i;
    if (u >= 0xD800 && u <= 0xDBFF) {
      hohesSurrogat_ = u;
      continue;
    }
    if (u >= 0xDC00 && u <= 0xDFFF && hohesSurrogat_ != 0) {
      // Example: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      const char32_t cp = 0x10000 + ((char32_t(hohesSurrogat_) - 0xD800) << 10) + (char32_t(u) - 0xDC00);
      hohesSurrogat_ = 0;
      Verarbeite(cp);
      continue;
    }
    if (!(u >= 0xDC00 && u <= 0xDFFF))
      hohesSurrogat_ = 0;
    Verarbeite(u);
  }
}

// ---------------------------------------------------------------- Drucken

void Emulator::DruckeAscii(const char16_t* text, std::size_t anzahl) {
  const char32_t satz = saetze_[std::size_t(gl_)];
  // These cases need work for each character: a single shift applies to one character only, insert
  // mode moves cells, and the sets 0 and A translate some characters.
  if (einzelumschaltung_ != 0 || einfuegemodus_ || satz == U'0' || satz == U'A') {
    for (std::size_t k = 0; k < anzahl; ++k)
      Druck(text[k]);
    return;
  }
  // Derselbe Weg wie Druck für Zeichen der Breite 1 ohne Übersetzung, ohne die Prüfungen je Zeichen.
  const Zelle vorlage{0, merkmale_, vordergrund_, hintergrund_, verweis_};
  // Each pass fills at most one row. With 80 columns, 200 characters starting at column 0 take
  // passes of 80, 80 and 40, and the wrap left pending by one pass is carried out at the start of
  // the next.
  for (std::size_t k = 0; k < anzahl;) {
    if (umbruchAnstehend_) {
      if (autoumbruch_) {
        CursorZeileObjekt().Umgebrochen = true;
        Zeilenvorschub();
        cursorSpalte_ = 0;
      }
      umbruchAnstehend_ = false;
    }
    // Fetched again in each pass, because the line feed moves the cursor to another row or scrolls
    // a new one under it.
    Zeile& zeile = CursorZeileObjekt();
    Zelle* zellen = zeile.Zellen.data();
    const bool zusaetze = zeile.Zusaetze && !zeile.Zusaetze->empty();
    int spalte = cursorSpalte_;
    const int letzte = spalten_ - 1;
    for (; k < anzahl; ++k) {
      if (zellen[spalte].Zeichen == Zelle::kRechteHaelfte ||
          (spalte < letzte && zellen[spalte + 1].Zeichen == Zelle::kRechteHaelfte))
        LoeseBreiteZeichen(zeile, spalte);
      if (zusaetze)
        zeile.EntferneZusatz(spalte);
      Zelle& z = zellen[spalte];
      z = vorlage;
      z.Zeichen = text[k];
      if (spalte < letzte) {
        ++spalte;
      } else {
        // The cursor stays on the last column and the wrap waits for the next character, so a full
        // row does not scroll by itself. The break skips the loop's own increment, hence the extra
        // ++k; without it this character would be printed twice.
        umbruchAnstehend_ = true;
        ++k;
        break;
      }
    }
    cursorSpalte_ = spalte;
    letztesZeichen_ = text[k - 1];
  }
}

// Prints one code point in order: translate it, determine its width, attach it if the width is 0,
// carry out a pending wrap, then write one or two cells.
void Emulator::Druck(char32_t cp) {
  // 1. und 2.: Zeichensatz wählen und übersetzen.
  const int satzIndex = einzelumschaltung_ != 0 ? einzelumschaltung_ : gl_;
  einzelumschaltung_ = 0;
  const char32_t satz = saetze_[std::size_t(satzIndex)];
  if (satz == U'0' && cp >= 0x5F && cp <= 0x7E)
    cp = kLinienzeichen[cp - 0x5F];
  else if (satz == U'A' && cp == 0x23)
    cp = 0xA3;

  const int w = Zeichenbreite::Von(cp, breiteMehrdeutige_);
  if (w == 0) {
    // A character of width 0 joins the one printed before it. That is normally the cell left of
    // the cursor, but with a wrap pending the cursor still stands on that cell. At column 0 there
    // is nothing to join and the character is dropped.
    int ziel = umbruchAnstehend_ ? cursorSpalte_ : cursorSpalte_ - 1;
    if (ziel < 0)
      return;
    Zeile& zeile = CursorZeileObjekt();
    // After a wide character in columns 4 and 5 the cursor is at 6 and the target would be 5, its
    // right half; the addition belongs to the left half at 4.
    if (ziel > 0 && zeile.Zellen[std::size_t(ziel)].Zeichen == Zelle::kRechteHaelfte)
      --ziel;
    zeile.HaengeZusatzAn(ziel, cp);
    return;
  }

  if (umbruchAnstehend_ && autoumbruch_) {
    CursorZeileObjekt().Umgebrochen = true;
    Zeilenvorschub();
    cursorSpalte_ = 0;
  }
  umbruchAnstehend_ = false;

  // A wide character does not fit into the last column. With autowrap that column is blanked and
  // the character starts the next row; without it the character is dropped.
  if (w == 2 && cursorSpalte_ == spalten_ - 1) {
    if (!autoumbruch_)
      return;
    Zeile& zeile = CursorZeileObjekt();
    LoeseBreiteZeichen(zeile, cursorSpalte_);
    zeile.Loesche(cursorSpalte_, cursorSpalte_ + 1, hintergrund_);
    zeile.Umgebrochen = true;
    Zeilenvorschub();
    cursorSpalte_ = 0;
  }

  Zeile& zeile = CursorZeileObjekt();
  auto& zellen = zeile.Zellen;
  const int spalte = cursorSpalte_;
  if (einfuegemodus_) {
    // Opens a gap of w cells by moving the rest to the right. In a row of 10 with the cursor at 3
    // and w = 2, cells 3 to 7 go to 5 to 9 and the old 8 and 9 fall off.
    std::move_backward(zellen.begin() + spalte, zellen.end() - w, zellen.end());
  }
  // Beide Spalten vor dem Schreiben reparieren, damit die Reparatur der zweiten nie die eben
  // geschriebene erste leert.
  LoeseBreiteZeichen(zeile, spalte);
  if (w == 2)
    LoeseBreiteZeichen(zeile, spalte + 1);
  zeile.EntferneZusatz(spalte);
  const Zelle zelle{std::int32_t(cp), merkmale_, vordergrund_, hintergrund_, verweis_};
  zellen[std::size_t(spalte)] = zelle;
  if (w == 2) {
    zeile.EntferneZusatz(spalte + 1);
    Zelle rechts = zelle;
    rechts.Zeichen = Zelle::kRechteHaelfte;
    zellen[std::size_t(spalte + 1)] = rechts;
  }
  letztesZeichen_ = cp;
  // In 80 columns, a wide character at 78 gives 80, so the cursor stays at 79 with a wrap pending
  // instead of leaving the row.
  if (spalte + w < spalten_) {
    cursorSpalte_ = spalte + w;
  } else {
    cursorSpalte_ = spalten_ - 1;
    umbruchAnstehend_ = true;
  }
}

// Called before a cell is overwritten, so that no half of a wide character is left without its
// partner. It blanks only the partner, keeping that cell's background; the cell at spalte itself
// is left to the caller.
void Emulator::LoeseBreiteZeichen(Zeile& zeile, int spalte) {
  if (spalte < 0 || spalte >= spalten_ || spalte >= zeile.Breite())
    return;
  auto& zellen = zeile.Zellen;
  const bool rechts = zellen[std::size_t(spalte)].Zeichen == Zelle::kRechteHaelfte;
  if (rechts && spalte > 0) {
    Zelle& links = zellen[std::size_t(spalte - 1)];
    links = Zelle::Leer(links.Hintergrund);
  }
  if (spalte + 1 < zeile.Breite() && !rechts &&
      zellen[std::size_t(spalte + 1)].Zeichen == Zelle::kRechteHaelfte) {
    Zelle& naechste = zellen[std::size_t(spalte + 1)];
    naechste = Zelle::Leer(naechste.Hintergrund);
  }
}

// ---------------------------------------------------------------- Zeilenvorschub und Rollen

void Emulator::Zeilenvorschub() {
  umbruchAnstehend_ = false;
  // Only the bottom margin scrolls. Below the margin the cursor moves down as far as the last row
  // and then stays; the column never changes here.
  if (cursorZeile_ == randUnten_)
    RolleHoch(1);
  else if (cursorZeile_ < zeilen_ - 1)
    ++cursorZeile_;
}

void Emulator::UmgekehrterZeilenvorschub() {
  umbruchAnstehend_ = false;
  if (cursorZeile_ == randOben_)
    RolleRunter(1);
  else if (cursorZeile_ > 0)
    --cursorZeile_;
}

void Emulator::RolleHoch(int n) {
  // Lines enter the history only from the main screen and only if the region starts at row 0; the
  // bottom margin plays no part.
  RolleBereich(randOben_, randUnten_, n, true, randOben_ == 0 && !alternativAktiv_);
}

void Emulator::RolleRunter(int n) {
  RolleBereich(randOben_, randUnten_, n, false, false);
}

void Emulator::Leere(Zeile& zeile, Farbe hintergrund) {
  // A recycled row may still have the width from before a resize, so the width is set before the
  // cells are cleared.
  zeile.SetzeBreite(spalten_);
  zeile.Loesche(0, spalten_, hintergrund);
  if (zeile.Zusaetze)
    zeile.Zusaetze->clear();
  zeile.Umgebrochen = false;
  zeile.Groesse = 0;
}

std::unique_ptr<Zeile> Emulator::NeueZeile(Farbe hintergrund) {
  // Moving out of reserve_ leaves it empty, so a spare row is used once and the next call
  // allocates.
  if (reserve_) {
    auto zeile = std::move(reserve_);
    Leere(*zeile, hintergrund);
    return zeile;
  }
  auto zeile = std::make_unique<Zeile>(spalten_);
  if (hintergrund.Wert() != 0)
    zeile->Loesche(0, spalten_, hintergrund);
  return zeile;
}

void Emulator::RolleBereich(int oben, int unten, int n, bool hoch, bool inRueckblick) {
  // More lines than the region holds simply clear it, and a negative count does nothing.
  n = std::clamp(n, 0, unten - oben + 1);
  if (n == 0)
    return;
  auto& bild = AktuellerBildschirm();
  const auto anfang = bild.begin() + oben;
  const auto ende = bild.begin() + unten + 1;
  // Die herausgeschobenen Zeilen wandern in ihrer Reihenfolge an die frei werdende Seite.
  std::rotate(anfang, hoch ? anfang + n : ende - n, ende);
  // Rows A B C D E scrolled up by 2 become C D E A B. The freed part at the end is A B, oldest
  // first, which is the order the history needs. Scrolled down by 2 they become D E A B C, and the
  // freed part is at the start.
  const auto frei = hoch ? ende - n : anfang;
  for (auto it = frei; it != frei + n; ++it) {
    if (inRueckblick) {
      InRueckblick(std::move(*it));
      *it = NeueZeile(hintergrund_);
    } else {
      Leere(**it, hintergrund_);
    }
  }
}

void Emulator::InRueckblick(std::unique_ptr<Zeile> zeile) {
  // Without a history the row becomes the spare at once, and the NeueZeile call that follows in
  // RolleBereich clears and reuses it.
  if (maxRueckblick_ == 0) {
    reserve_ = std::move(zeile);
    return;
  }
  rueckblick_.push_back(std::move(zeile));
  ++rueckblickGesamt_;
  if (rueckblick_.size() - rueckblickAnfang_ > std::size_t(maxRueckblick_)) {
    // Die älteste lebende Zeile scheidet aus, ohne die Liste zu verschieben; ihr Objekt wird die
    // nächste neue Zeile.
    reserve_ = std::move(rueckblick_[rueckblickAnfang_]);
    ++rueckblickAnfang_;
    // Entries before rueckblickAnfang_ are emptied pointers. They are erased only once they exceed
    // both kVerdichtung and half the list, so the cost of shifting is spread over many lines.
    if (rueckblickAnfang_ > kVerdichtung && rueckblickAnfang_ > rueckblick_.size() / 2) {
      rueckblick_.erase(rueckblick_.begin(), rueckblick_.begin() + std::ptrdiff_t(rueckblickAnfang_));
      rueckblickAnfang_ = 0;
    }
  }
}

void Emulator::LoescheRueckblick() {
  rueckblick_.clear();
  rueckblickAnfang_ = 0;
  // rueckblickStand_ changes here and when a resize takes lines back, but not when the oldest line
  // drops out.
  ++rueckblickStand_;
  ++stand_;
}

// ---------------------------------------------------------------- Cursor

void Emulator::SetzeCursor(int spalte, int zeile) {
  umbruchAnstehend_ = false;
  cursorSpalte_ = std::clamp(spalte, 0, spalten_ - 1);
  // In origin mode the row counts from the top margin and cannot leave the region: with margins 5
  // and 10, row 0 becomes 5 and row 20 becomes 10.
  if (ursprungsmodus_)
    cursorZeile_ = std::clamp(zeile + randOben_, randOben_, randUnten_);
  else
    cursorZeile_ = std::clamp(zeile, 0, zeilen_ - 1);
}

// Each screen has its own slot, so saving on the alternate screen does not overwrite what the main
// screen saved.
void Emulator::SpeichereCursor() {
  auto& s = gespeichert_[alternativAktiv_ ? 1 : 0];
  s.Spalte = cursorSpalte_;
  s.Zeile = cursorZeile_;
  s.Merkmale = merkmale_;
  s.Vordergrund = vordergrund_;
  s.Hintergrund = hintergrund_;
  s.Gl = gl_;
  s.Saetze = saetze_;
  s.Ursprungsmodus = ursprungsmodus_;
  s.UmbruchAnstehend = umbruchAnstehend_;
}

void Emulator::StelleCursorHer() {
  const auto& s = gespeichert_[alternativAktiv_ ? 1 : 0];
  // The screen may have shrunk since the cursor was saved, so the position is clamped again.
  cursorSpalte_ = std::clamp(s.Spalte, 0, spalten_ - 1);
  cursorZeile_ = std::clamp(s.Zeile, 0, zeilen_ - 1);
  merkmale_ = s.Merkmale;
  vordergrund_ = s.Vordergrund;
  hintergrund_ = s.Hintergrund;
  gl_ = s.Gl;
  for (std::size_t i = 0; i < 4; ++i)
    saetze_[i] = s.Saetze[i] == 0 ? U'B' : s.Saetze[i];
  ursprungsmodus_ = s.Ursprungsmodus;
  umbruchAnstehend_ = s.UmbruchAnstehend;
}

// ---------------------------------------------------------------- Tabulatoren

void Emulator::SetzeTabulatoren() {
  // Stops lie at 8, 16, 24 and so on; column 0 gets none.
  tabulatoren_.assign(std::size_t(spalten_), false);
  for (int i = 8; i < spalten_; i += 8)
    tabulatoren_[std::size_t(i)] = true;
}

void Emulator::Tabulator(int n) {
  umbruchAnstehend_ = false;
  const int letzte = spalten_ - 1;
  for (int k = 0; k < n && cursorSpalte_ < letzte; ++k) {
    // The first step leaves a stop the cursor may already stand on. From column 3, two tabs lead
    // to 8 and 16; without a further stop the cursor ends in the last column.
    ++cursorSpalte_;
    while (cursorSpalte_ < letzte && !tabulatoren_[std::size_t(cursorSpalte_)])
      ++cursorSpalte_;
  }
}

void Emulator::TabulatorZurueck(int n) {
  umbruchAnstehend_ = false;
  for (int k = 0; k < n && cursorSpalte_ > 0; ++k) {
    --cursorSpalte_;
    while (cursorSpalte_ > 0 && !tabulatoren_[std::size_t(cursorSpalte_)])
      --cursorSpalte_;
  }
}

// ---------------------------------------------------------------- Bildschirme

Emulator::Zeilenliste Emulator::NeuerBildschirm(int zeilen) const {
  Zeilenliste bild;
  bild.reserve(std::size_t(zeilen));
  for (int i = 0; i < zeilen; ++i)
    bild.push_back(std::make_unique<Zeile>(spalten_));
  return bild;
}

// Switching to the screen already active does nothing, not even clearing. The main screen's rows
// stay untouched, so its content is there again after switching back.
void Emulator::WechsleBildschirm(bool alternativ, bool leeren) {
  if (alternativ == alternativAktiv_)
    return;
  alternativAktiv_ = alternativ;
  if (alternativ && leeren)
    for (auto& zeile : alternativ_) {
      zeile->Loesche(0, spalten_, Farbe::Vorgabe());
      zeile->Umgebrochen = false;
    }
  umbruchAnstehend_ = false;
}

// Resets screens, margins, attributes, modes, tab stops and both cursor slots, but keeps the size
// and the history.
void Emulator::Zuruecksetzen() {
  haupt_ = NeuerBildschirm(zeilen_);
  alternativ_ = NeuerBildschirm(zeilen_);
  alternativAktiv_ = false;
  cursorSpalte_ = cursorZeile_ = 0;
  randOben_ = 0;
  randUnten_ = zeilen_ - 1;
  merkmale_ = Merkmal::Keine;
  vordergrund_ = hintergrund_ = Farbe::Vorgabe();
  verweis_ = 0;
  ursprungsmodus_ = einfuegemodus_ = false;
  gl_ = 0;
  einzelumschaltung_ = 0;
  saetze_ = {U'B', U'B', U'B', U'B'};
  umbruchAnstehend_ = false;
  autoumbruch_ = true;
  cursorSichtbar_ = true;
  cursorForm_ = 0;
  cursorBlinkt_ = true;
  klammerEinfuegen_ = fokusMelden_ = mausSgr_ = umgekehrtesBild_ = false;
  ziffernblock_ = cursortasten_ = false;
  mausmodus_ = 0;
  SetzeTabulatoren();
  gespeichert_[0] = gespeichert_[1] = GespeicherterCursor{};
}

// ---------------------------------------------------------------- Größe

void Emulator::SetzeGroesse(int spalten, int zeilen) {
  std::lock_guard sperre(sperre_);
  const int c = std::clamp(spalten, kMinSpalten, kMaxSpalten);
  const int r = std::clamp(zeilen, kMinZeilen, kMaxZeilen);
  if (c == spalten_ && r == zeilen_)
    return;
  const int alteSpalten = spalten_;
  const int alteZeilen = zeilen_;
  spalten_ = c;  // neue Zeilen haben schon die neue Breite
  for (auto* bild : {&haupt_, &alternativ_})
    for (auto& zeile : *bild)
      zeile->SetzeBreite(c);

  // Shrinking pushes out just enough top rows to keep the cursor visible. From 24 to 10 rows with
  // the cursor at 20, p is 20 - 9 = 11: rows 0 to 10 go to the history, 11 to 20 stay, 21 to 23
  // are dropped and the cursor lands on 9.
  const int p = std::max(0, cursorZeile_ - (r - 1));
  for (int i = 0; i < p; ++i)
    InRueckblick(std::move(haupt_[std::size_t(i)]));
  // Growing brings history lines back at the top. From 24 to 30 rows with 4 lines in the history,
  // q is 4: they fill rows 0 to 3, the old rows follow, two new ones end the screen and the cursor
  // moves down by 4. p and q are never both above 0, since one needs a smaller and the other a
  // larger screen.
  const int q = alternativAktiv_ ? 0 : std::min(RueckblickLebend(), std::max(0, r - alteZeilen));

  Zeilenliste haupt;
  haupt.reserve(std::size_t(r));
  const std::size_t laenge = rueckblick_.size();
  for (int i = 0; i < r; ++i) {
    if (i < q) {
      auto zeile = std::move(rueckblick_[laenge - std::size_t(q) + std::size_t(i)]);
      // History lines were not part of the width change above, so they are adjusted only when they
      // return.
      zeile->SetzeBreite(c);
      haupt.push_back(std::move(zeile));
    } else if (const int alt = i - q + p; alt < alteZeilen) {
      haupt.push_back(std::move(haupt_[std::size_t(alt)]));
    } else {
      haupt.push_back(std::make_unique<Zeile>(c));
    }
  }
  Zeilenliste alternativ;
  alternativ.reserve(std::size_t(r));
  for (int i = 0; i < r; ++i)
    alternativ.push_back(i < alteZeilen ? std::move(alternativ_[std::size_t(i)])
                                        : std::make_unique<Zeile>(c));
  if (q > 0) {
    // Cuts off the pointers just moved out, which would otherwise stay in the history as empty
    // entries.
    rueckblick_.resize(laenge - std::size_t(q));
    ++rueckblickStand_;
    rueckblickZurueck_ += std::uint64_t(q);
  }
  haupt_ = std::move(haupt);
  alternativ_ = std::move(alternativ);

  cursorZeile_ = std::clamp(cursorZeile_ - p + q, 0, r - 1);
  cursorSpalte_ = std::clamp(cursorSpalte_, 0, c - 1);
  gespeichert_[0].Zeile = std::clamp(gespeichert_[0].Zeile, 0, r - 1);
  zeilen_ = r;
  randOben_ = 0;
  randUnten_ = r - 1;

  std::vector<bool> tabulatoren(std::size_t(c), false);
  // Old columns keep their stops, including changed ones; only added columns get the default of
  // every eighth.
  for (int i = 0; i < c; ++i)
    tabulatoren[std::size_t(i)] = i < alteSpalten ? bool(tabulatoren_[std::size_t(i)]) : (i % 8 == 0);
  tabulatoren_ = std::move(tabulatoren);
  umbruchAnstehend_ = false;
  ++stand_;
}

}  // namespace velmor::terminal
