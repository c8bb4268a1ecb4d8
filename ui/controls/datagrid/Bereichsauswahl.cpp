/*
 * Stores a row selection as a sorted list of half-open ranges [Von, Bis) that neither overlap nor
 * touch, limited to maxBereiche_ entries. Public operations check the thread, mostly read the
 * current row count, call Oeffne, change the list and end with Schliesse, which raises one
 * combined change event. Nimm, Lass, ErsetzeAlles and the row shifting below them keep the total
 * and the added and removed counts in step with the list. The current row and the anchor are
 * tracked separately, with -1 for none. An operation that would need too many ranges is refused
 * before anything changes, except when rows are inserted.
 */
#include "ui/controls/datagrid/Bereichsauswahl.h"

#include <algorithm>
#include <ostream>

#include "base/Fehler.h"
#include "ui/core/Anwendung.h"
#include "ui/core/VelmorObject.h"

namespace velmor::ui {

namespace {

// True if at least one bit is shared, so a mask of several keys matches when any one of them is
// held.
bool Hat(ModifierKeys tasten, ModifierKeys t) noexcept {
  return (static_cast<std::uint8_t>(tasten) & static_cast<std::uint8_t>(t)) != 0;
}

}  // namespace

std::string Druckform(const Zeilenbereich& b) {
  return "Zeilenbereich { Von = " + std::to_string(b.Von) + ", Bis = " + std::to_string(b.Bis) + " }";
}
std::ostream& operator<<(std::ostream& aus, const Zeilenbereich& b) {
  return aus << Druckform(b);
}
std::string Druckform(const AuswahlAenderung& a) {
  return "AuswahlAenderung { Hinzugekommen = " + std::to_string(a.Hinzugekommen) +
         ", Weggefallen = " + std::to_string(a.Weggefallen) + " }";
}
std::ostream& operator<<(std::ostream& aus, const AuswahlAenderung& a) {
  return aus << Druckform(a);
}

// The reference points into the live list, so it must not be kept across a change of the
// selection.
const Zeilenbereich& Bereichsauswahl::Ansicht::operator[](std::int32_t index) const {
  if (index < 0 || index >= Count())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  return auswahl_->bereiche_[static_cast<std::size_t>(index)];
}

// The callback is moved into the member first, so the null check has to test the member and not
// the emptied parameter. The constructing thread becomes the owner that Pruefe compares against.
Bereichsauswahl::Bereichsauswahl(Zaehler anzahl, std::int32_t maxBereiche)
    : anzahl_(std::move(anzahl)), maxBereiche_(maxBereiche), besitzer_(VelmorObject::AktuellerThread()) {
  if (!anzahl_)
    throw base::ArgumentNullFehler("anzahl");
  if (maxBereiche < 1 || maxBereiche > kMaxBereiche)
    throw base::ArgumentBereichFehler("maxBereiche", std::to_string(maxBereiche));
  bereiche_.reserve(static_cast<std::size_t>(std::min(4, maxBereiche)));
}

void Bereichsauswahl::Pruefe() const {
  if (VelmorObject::AktuellerThread() != besitzer_) [[unlikely]]
    throw base::UngueltigeOperationFehler(kFremderThread);
}

// A negative count is treated as 0. If the callback throws, the error goes to the application;
// when that reports it handled, the result is nullopt and callers leave the selection alone, which
// differs from a count of 0. Otherwise the error is rethrown.
std::optional<std::int32_t> Bereichsauswahl::Lies() const {
  try {
    return std::max(anzahl_(), 0);
  } catch (...) {
    if (Anwendung::Melde(std::current_exception()))
      return std::nullopt;
    throw;
  }
}

// With [2,5) and [8,9), index 5 skips the first range because its end is exclusive, finds the
// second and fails against its start of 8.
bool Bereichsauswahl::IstAusgewaehlt(std::int32_t index) const noexcept {
  const std::int32_t p = ErsterMitBisUeber(index);
  return p < static_cast<std::int32_t>(bereiche_.size()) &&
         index >= bereiche_[static_cast<std::size_t>(p)].Von;
}

// Binary search that relies on the sorted, disjoint list; returns the list size if no range
// qualifies. The 64-bit parameter lets Nimm pass one row beyond either end without overflow.
std::int32_t Bereichsauswahl::ErsterMitBisUeber(std::int64_t x) const noexcept {
  const auto it = std::partition_point(bereiche_.begin(), bereiche_.end(),
                                       [x](const Zeilenbereich& b) { return b.Bis <= x; });
  return static_cast<std::int32_t>(it - bereiche_.begin());
}

// Counterpart for the start. For a block [von, bis), the positions from ErsterMitBisUeber(von) up
// to, but not including, ErsterMitVonAb(bis) are the ranges it cuts.
std::int32_t Bereichsauswahl::ErsterMitVonAb(std::int64_t x) const noexcept {
  const auto it = std::partition_point(bereiche_.begin(), bereiche_.end(),
                                       [x](const Zeilenbereich& b) { return b.Von < x; });
  return static_cast<std::int32_t>(it - bereiche_.begin());
}

// Counts the selected rows within [von, bis). With [2,5) and [8,9), the block [4,9) gives 1 + 1 =
// 2.
std::int64_t Bereichsauswahl::Schnitt(std::int64_t von, std::int64_t bis) const noexcept {
  std::int64_t summe = 0;
  for (std::size_t p = static_cast<std::size_t>(ErsterMitBisUeber(von));
       p < bereiche_.size() && bereiche_[p].Von < bis; ++p)
    summe += std::min<std::int64_t>(bis, bereiche_[p].Bis) - std::max<std::int64_t>(von, bereiche_[p].Von);
  return summe;
}

// Replaces a run of ranges but leaves the counters to the caller. The new ranges must not lie
// inside the list itself, since growing or overwriting it would destroy them; callers here pass
// local copies.
void Bereichsauswahl::Ersetze(std::int32_t position, std::int32_t entfernt, const Zeilenbereich* neue,
                              std::int32_t anzahl) {
  const std::size_t neuAnzahl =
      bereiche_.size() - static_cast<std::size_t>(entfernt) + static_cast<std::size_t>(anzahl);
  if (neuAnzahl > bereiche_.capacity()) {
    // Verdoppeln, gedeckelt bei maxBereiche.
    const std::size_t ziel = std::min<std::size_t>(static_cast<std::size_t>(maxBereiche_),
                                                   std::max(neuAnzahl, 2 * bereiche_.capacity()));
    bereiche_.reserve(std::max(ziel, neuAnzahl));
  }
  // Taken only after the reserve, which may move the storage and invalidate earlier iterators.
  const auto anfang = bereiche_.begin() + position;
  // The common part is overwritten in place and only the difference is erased or inserted.
  // Replacing three ranges with one copies one and erases two.
  const std::int32_t gemeinsam = std::min(entfernt, anzahl);
  std::copy(neue, neue + gemeinsam, anfang);
  if (entfernt > anzahl)
    bereiche_.erase(anfang + anzahl, anfang + entfernt);
  else if (anzahl > entfernt)
    bereiche_.insert(anfang + entfernt, neue + entfernt, neue + anzahl);
}

// Only real differences are counted. Going from [2,5) to [4,8) leaves one row in common, so 3 are
// added and 2 removed. The overlap must be measured before the list is cleared. With von >= bis
// the selection becomes empty.
void Bereichsauswahl::ErsetzeAlles(std::int32_t von, std::int32_t bis) {
  const std::int64_t k = von < bis ? Schnitt(von, bis) : 0;
  const std::int64_t laenge = von < bis ? std::int64_t{bis} - von : 0;
  hinzu_ += laenge - k;
  weg_ += anzahlGewaehlt_ - k;
  anzahlGewaehlt_ = static_cast<std::int32_t>(laenge);
  bereiche_.clear();
  if (von < bis)
    bereiche_.push_back({von, bis});
}

// The search is widened by one row on each side so that touching ranges merge too: [2,5) plus
// [5,7) becomes [2,7). Only a block without any neighbour adds an entry, so only that case can hit
// the limit and return false.
bool Bereichsauswahl::Nimm(std::int32_t von, std::int32_t bis) {
  const std::int32_t a = ErsterMitBisUeber(std::int64_t{von} - 1);
  const std::int32_t b = ErsterMitVonAb(std::int64_t{bis} + 1);
  if (a >= b) {
    if (static_cast<std::int32_t>(bereiche_.size()) >= maxBereiche_)
      return false;
    const Zeilenbereich neu{von, bis};
    Ersetze(a, 0, &neu, 1);
    anzahlGewaehlt_ += bis - von;
    hinzu_ += bis - von;
    return true;
  }
  // Rows already selected must be counted before the list is changed, otherwise they would be
  // reported as added.
  const std::int64_t schon = Schnitt(von, bis);
  const Zeilenbereich neu{std::min(von, bereiche_[static_cast<std::size_t>(a)].Von),
                          std::max(bis, bereiche_[static_cast<std::size_t>(b - 1)].Bis)};
  Ersetze(a, b - a, &neu, 1);
  const std::int64_t zuwachs = (std::int64_t{bis} - von) - schon;
  anzahlGewaehlt_ += static_cast<std::int32_t>(zuwachs);
  hinzu_ += zuwachs;
  return true;
}

// Removing [4,6) from [2,9) leaves [2,4) and [6,9), so deselecting can need one range more and
// fail at the limit. A block that meets no range counts as success.
bool Bereichsauswahl::Lass(std::int32_t von, std::int32_t bis) {
  const std::int32_t a = ErsterMitBisUeber(von);
  const std::int32_t b = ErsterMitVonAb(bis);
  if (a >= b)
    return true;
  Zeilenbereich teile[2];
  std::int32_t n = 0;
  // Copies, because Ersetze overwrites these entries.
  const Zeilenbereich erster = bereiche_[static_cast<std::size_t>(a)];
  const Zeilenbereich letzter = bereiche_[static_cast<std::size_t>(b - 1)];
  if (erster.Von < von)
    teile[n++] = {erster.Von, von};
  if (letzter.Bis > bis)
    teile[n++] = {bis, letzter.Bis};
  if (static_cast<std::int64_t>(bereiche_.size()) + n - (b - a) > maxBereiche_)
    return false;
  const std::int64_t weg = Schnitt(von, bis);
  Ersetze(a, b - a, teile, n);
  anzahlGewaehlt_ -= static_cast<std::int32_t>(weg);
  weg_ += weg;
  return true;
}

void Bereichsauswahl::Setze(std::int32_t index) {
  if (bereiche_.size() == 1 && bereiche_[0] == Zeilenbereich{index, index + 1})
    return;
  ErsetzeAlles(index, index + 1);
}

// Can fail in both directions: selecting may add a range, and deselecting from the middle splits
// one.
bool Bereichsauswahl::Schalte(std::int32_t index) {
  return IstAusgewaehlt(index) ? Lass(index, index + 1) : Nimm(index, index + 1);
}

// Both ends are included, so anchor 7 and index 3 give [3,8). The anchor is pulled back to the
// last row in case the count has shrunk since it was set; n must be at least 1, which both callers
// ensure.
bool Bereichsauswahl::Bereich(std::int32_t anker, std::int32_t index, std::int32_t n, bool hinzu) {
  anker = std::min(anker, n - 1);
  const std::int32_t von = std::min(anker, index);
  const std::int32_t bis = std::max(anker, index) + 1;
  if (hinzu)
    return Nimm(von, bis);
  ErsetzeAlles(von, bis);
  return true;
}

// The counts are taken out and zeroed before the event is raised, so changes made by a handler
// start from their own counts.
void Bereichsauswahl::Schliesse() {
  const std::int64_t hinzu = std::exchange(hinzu_, 0);
  const std::int64_t weg = std::exchange(weg_, 0);
  if ((hinzu == 0 && weg == 0) || !geaendert_.HatAbonnenten())
    return;
  geaendert_.LoeseGesammelt(
      AuswahlAenderung{static_cast<std::int32_t>(hinzu), static_cast<std::int32_t>(weg)});
}

void Bereichsauswahl::SetModus(SelectionMode modus) {
  Pruefe();
  if (static_cast<std::uint8_t>(modus) > 2)
    throw base::ArgumentBereichFehler("value", std::to_string(static_cast<int>(modus)));
  modus_ = modus;
  // Single mode allows one row, so a larger selection is cut down to the row returned by Erste.
  // The new mode is already stored when the event is raised.
  if (modus == SelectionMode::Single && anzahlGewaehlt_ > 1) {
    Oeffne();
    const std::int32_t erste = Erste();
    ErsetzeAlles(erste, erste + 1);
    Schliesse();
  }
}

// In Extended mode Shift selects from the anchor to the clicked row, and Control adds that range
// instead of replacing the selection. Without an anchor, Shift has no effect of its own.
void Bereichsauswahl::Klicke(std::int32_t index, ModifierKeys tasten) {
  Pruefe();
  const auto n = Lies();
  if (!n || index < 0 || index >= *n)
    return;
  Oeffne();
  const bool strg = Hat(tasten, ModifierKeys::Control);
  const bool shift = Hat(tasten, ModifierKeys::Shift);
  bool ok = true;
  bool ankerBleibt = false;
  switch (modus_) {
    case SelectionMode::Single:
      if (strg && IstAusgewaehlt(index))
        ErsetzeAlles(0, 0);
      else
        Setze(index);
      break;
    case SelectionMode::Multiple:
      ok = Schalte(index);
      break;
    case SelectionMode::Extended:
      if (shift && anker_ >= 0) {
        ok = Bereich(anker_, index, *n, strg);
        // The anchor stays put so that further Shift clicks span from the same row.
        ankerBleibt = true;
      } else if (strg) {
        ok = Schalte(index);
      } else {
        Setze(index);
      }
      break;
  }
  // At the range limit the click is dropped as a whole: current row and anchor stay as they were
  // and no event is raised.
  if (!ok)
    return;
  aktuell_ = index;
  if (!ankerBleibt)
    anker_ = index;
  Schliesse();
}

void Bereichsauswahl::Navigiere(std::int32_t index, ModifierKeys tasten) {
  Pruefe();
  const auto n = Lies();
  if (!n || *n == 0)
    return;
  // Clamping lets a caller pass a position before the first or past the last row, for example when
  // paging.
  index = std::clamp(index, 0, *n - 1);
  Oeffne();
  const bool strg = Hat(tasten, ModifierKeys::Control);
  const bool shift = Hat(tasten, ModifierKeys::Shift);
  bool ok = true;
  switch (modus_) {
    case SelectionMode::Single:
      Setze(index);
      anker_ = index;
      break;
    case SelectionMode::Extended:
      if (shift && anker_ >= 0) {
        // Control alone selects nothing here and keeps the anchor; only the current row moves on
        // below, ready for Leertaste.
        ok = Bereich(anker_, index, *n, strg);
      } else if (!strg) {
        Setze(index);
        anker_ = index;
      }
      break;
    case SelectionMode::Multiple:
      // Moving in Multiple mode does not change the selection; rows are toggled by click or
      // Leertaste.
      if (!shift)
        anker_ = index;
      break;
  }
  if (!ok)
    return;
  aktuell_ = index;
  Schliesse();
}

// The current row is checked against the fresh count, because rows may have gone since it was set.
// It toggles in Multiple mode, or in Extended mode with Control; otherwise the row becomes the
// whole selection.
void Bereichsauswahl::Leertaste(ModifierKeys tasten) {
  Pruefe();
  const auto n = Lies();
  if (!n || aktuell_ < 0 || aktuell_ >= *n)
    return;
  Oeffne();
  bool ok = true;
  if (modus_ == SelectionMode::Multiple ||
      (modus_ == SelectionMode::Extended && Hat(tasten, ModifierKeys::Control)))
    ok = Schalte(aktuell_);
  else
    Setze(aktuell_);
  if (!ok)
    return;
  anker_ = aktuell_;
  Schliesse();
}

void Bereichsauswahl::AlleAuswaehlen() {
  Pruefe();
  const auto n = Lies();
  if (!n)
    return;
  Oeffne();
  // Current row and anchor are left alone. In Single mode and with no rows the selection stays as
  // it is.
  if (modus_ != SelectionMode::Single && *n > 0)
    ErsetzeAlles(0, *n);
  Schliesse();
}

void Bereichsauswahl::Leere() {
  Pruefe();
  Oeffne();
  ErsetzeAlles(0, 0);
  Schliesse();
}

void Bereichsauswahl::Waehle(std::int32_t index) {
  Pruefe();
  const auto n = Lies();
  if (!n || index < 0 || index >= *n)
    return;
  Oeffne();
  Setze(index);
  aktuell_ = index;
  anker_ = index;
  Schliesse();
}

// The block is clipped to the existing rows, and in Single mode only its first row is taken.
// Current row and anchor do not move.
void Bereichsauswahl::Fuege(std::int32_t von, std::int32_t bis) {
  Pruefe();
  const auto n = Lies();
  if (!n)
    return;
  von = std::max(von, 0);
  bis = std::min(bis, *n);
  if (von >= bis)
    return;
  Oeffne();
  if (modus_ == SelectionMode::Single)
    Setze(von);
  else if (!Nimm(von, bis))
    return;
  Schliesse();
}

// Needs no row count: a block reaching past the end only cuts ranges that exist.
void Bereichsauswahl::Entferne(std::int32_t von, std::int32_t bis) {
  Pruefe();
  von = std::max(von, 0);
  if (von >= bis)
    return;
  Oeffne();
  if (!Lass(von, bis))
    return;
  Schliesse();
}

void Bereichsauswahl::SetzeAktuell(std::int32_t index) {
  Pruefe();
  const auto n = Lies();
  if (!n)
    return;
  // An index outside the rows means none. The selection is not touched, so there is no event.
  aktuell_ = index >= 0 && index < *n ? index : -1;
}

void Bereichsauswahl::SetzeAnker(std::int32_t index) {
  Pruefe();
  const auto n = Lies();
  if (!n)
    return;
  anker_ = index >= 0 && index < *n ? index : -1;
}

// Moves the ranges from position onwards by delta and keeps them below kGrenze. Because the list
// is sorted, the first range that starts at or past the limit ends the work: it and its successors
// are dropped and counted as removed.
void Bereichsauswahl::Rueck(std::int32_t position, std::int64_t delta) {
  for (std::size_t p = static_cast<std::size_t>(position); p < bereiche_.size(); ++p) {
    Zeilenbereich& b = bereiche_[p];
    const std::int64_t von = std::int64_t{b.Von} + delta;
    std::int64_t bis = std::int64_t{b.Bis} + delta;
    if (von >= kGrenze) {
      std::int64_t weg = 0;
      for (std::size_t q = p; q < bereiche_.size(); ++q)
        weg += std::int64_t{bereiche_[q].Bis} - bereiche_[q].Von;
      bereiche_.resize(p);
      anzahlGewaehlt_ -= static_cast<std::int32_t>(weg);
      weg_ += weg;
      return;
    }
    // A range that only sticks out is shortened; an end 3 rows past the limit costs 3 selected
    // rows.
    if (bis > kGrenze) {
      anzahlGewaehlt_ -= static_cast<std::int32_t>(bis - kGrenze);
      weg_ += bis - kGrenze;
      bis = kGrenze;
    }
    b = {static_cast<std::int32_t>(von), static_cast<std::int32_t>(bis)};
  }
}

// New rows arrive unselected. Inserting 3 rows at 4 into [2,6) splits it into [2,4) and [7,9),
// while a range that starts exactly at 4 moves as a whole.
void Bereichsauswahl::Einfuegen(std::int32_t start, std::int32_t delta) {
  const std::int32_t p = ErsterMitBisUeber(start);
  const auto pu = static_cast<std::size_t>(p);
  if (pu < bereiche_.size() && bereiche_[pu].Von < start) {
    if (static_cast<std::int32_t>(bereiche_.size()) >= maxBereiche_) {
      // An der Grenze wächst der Bereich, statt sich zu teilen: die neuen Zeilen sind gewählt.
      const std::int64_t bis = std::min<std::int64_t>(std::int64_t{bereiche_[pu].Bis} + delta, kGrenze);
      const std::int64_t zuwachs = bis - bereiche_[pu].Bis;
      bereiche_[pu].Bis = static_cast<std::int32_t>(bis);
      anzahlGewaehlt_ += static_cast<std::int32_t>(zuwachs);
      hinzu_ += zuwachs;
      Rueck(p + 1, delta);
      return;
    }
    const Zeilenbereich teile[2] = {{bereiche_[pu].Von, start}, {start, bereiche_[pu].Bis}};
    // The two halves touch for a moment; the shift of the second one in the next step opens the
    // gap.
    Ersetze(p, 1, teile, 2);
    Rueck(p + 1, delta);
    return;
  }
  Rueck(p, delta);
}

// Here delta is negative and the removed block is [start, start - delta). With start 4 and delta
// -2, [2,9) loses 2 rows and becomes [2,7).
void Bereichsauswahl::Entfernen(std::int32_t start, std::int32_t delta) {
  const std::int64_t ende = std::min<std::int64_t>(std::int64_t{start} - delta, kGrenze);
  const std::int32_t a = ErsterMitBisUeber(start);
  const std::int32_t b = ErsterMitVonAb(ende);
  std::int32_t danach = a;
  if (a < b) {
    const std::int64_t weg = Schnitt(start, ende);
    const Zeilenbereich erster = bereiche_[static_cast<std::size_t>(a)];
    const Zeilenbereich letzter = bereiche_[static_cast<std::size_t>(b - 1)];
    const bool links = erster.Von < start;
    const bool rechts = letzter.Bis > ende;
    // The remains on both sides close up into one range, whose end is already in the new
    // numbering. That is why danach skips it, as shifting it again would move it twice.
    const Zeilenbereich verbunden{links ? erster.Von : start,
                                  rechts ? static_cast<std::int32_t>(start + (letzter.Bis - ende)) : start};
    const std::int32_t anzahl = links || rechts ? 1 : 0;
    Ersetze(a, b - a, &verbunden, anzahl);
    anzahlGewaehlt_ -= static_cast<std::int32_t>(weg);
    weg_ += weg;
    danach = a + anzahl;
  }
  Rueck(danach, std::int64_t{start} - ende);
  // Nach dem Zusammenrücken können sich an der Stelle des Blocks zwei Bereiche berühren.
  for (std::int32_t k = a - 1; k <= a; ++k) {
    if (k < 0 || k + 1 >= static_cast<std::int32_t>(bereiche_.size()))
      continue;
    auto& l = bereiche_[static_cast<std::size_t>(k)];
    const auto& r = bereiche_[static_cast<std::size_t>(k + 1)];
    if (l.Bis == r.Von) {
      const Zeilenbereich eins{l.Von, r.Bis};
      Ersetze(k, 2, &eins, 1);
      break;
    }
  }
}

// Adjusts the selection after rows were inserted (delta > 0) or removed (delta < 0) at index. The
// row count is not read; the upper bound is kGrenze.
void Bereichsauswahl::Verschiebe(std::int32_t index, std::int32_t delta) {
  Pruefe();
  if (delta == 0)
    return;
  const std::int32_t start = std::max(index, 0);
  Oeffne();
  if (delta > 0)
    Einfuegen(start, delta);
  else
    Entfernen(start, delta);
  const std::int64_t nachEnde = std::int64_t{start} - delta;
  // Moves a single row along with its data. With start 4 and delta -2, row 7 becomes 5, while row
  // 5, which was removed, falls back to 3. If the block began at row 0 the result is -1, meaning
  // none.
  auto rueck = [&](std::int32_t& wert) {
    if (wert < start)
      return;
    if (delta > 0) {
      const std::int64_t neu = std::int64_t{wert} + delta;
      wert = neu > kGrenze ? -1 : static_cast<std::int32_t>(neu);
    } else if (wert >= nachEnde) {
      wert = static_cast<std::int32_t>(std::int64_t{wert} + delta);
    } else {
      wert = start - 1;
    }
  };
  rueck(aktuell_);
  rueck(anker_);
  Schliesse();
}

void Bereichsauswahl::Begrenze() {
  Pruefe();
  const auto n = Lies();
  if (!n)
    return;
  Oeffne();
  // The result can be ignored: ranges end at kGrenze at the latest, so no right-hand remainder
  // arises and the list cannot grow.
  Lass(*n, kGrenze);
  // With no rows left, current row and anchor become -1.
  if (aktuell_ >= *n)
    aktuell_ = *n - 1;
  if (anker_ >= *n)
    anker_ = *n - 1;
  Schliesse();
}

}  // namespace velmor::ui
