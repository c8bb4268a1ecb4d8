// Zeilenköpfe und Zellbereiche. In den Zelleinheiten (SelectionUnit Cell und CellOrRowHeader) hält
// das Gitter eine Liste rechteckiger Zellbereiche (höchstens 1 000; ein weiterer ersetzt den
// letzten) und leitet die Zeilenauswahl daraus ab; der Zellanker ist der Ausgangspunkt der
// Umschaltgesten. Quelländerungen verschieben die Bereiche wie die Zeilenauswahl.

#include <algorithm>
#include <limits>
#include <ostream>

#include "base/Fehler.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridZeilenbereich.h"
#include "ui/controls/datagrid/DataGridZeilenkoepfe.h"

namespace velmor::ui {

namespace {

// True as soon as one bit is shared, so Control+Shift satisfies a test for either key.
bool Hat(ModifierKeys m, ModifierKeys t) noexcept {
  return (static_cast<std::uint8_t>(m) & static_cast<std::uint8_t>(t)) != 0;
}

}  // namespace

std::string Druckform(const DataGridCellRange& b) {
  return "DataGridCellRange { VonZeile = " + std::to_string(b.VonZeile) +
         ", BisZeile = " + std::to_string(b.BisZeile) + ", VonStelle = " + std::to_string(b.VonStelle) +
         ", BisStelle = " + std::to_string(b.BisStelle) + " }";
}

std::ostream& operator<<(std::ostream& aus, const DataGridCellRange& b) {
  return aus << Druckform(b);
}

// ----- Zeilenköpfe -----

Ref<FrameworkElement> DataGrid::ErzeugeZeilenkoepfe() {
  if (!zeilenbereich_)
    return nullptr;
  return Neu<DataGridZeilenkoepfe>(*this, *zeilenbereich_);
}

double DataGrid::ZeilenkoepfeBreite() const {
  // Without a row area, or if its header strip is of another type, the width is 0.
  auto* k =
      zeilenbereich_ ? dynamic_cast<DataGridZeilenkoepfe*>(zeilenbereich_->Zeilenkoepfe().get()) : nullptr;
  return k ? k->Breite() : 0;
}

void DataGrid::AuffrischenUndZeigen() {
  Auffrischen();
  ScrolleZurAktuellen(false);
}

void DataGrid::KlickeZeilenkopf(std::int32_t zeile, ModifierKeys modifikatoren) {
  PruefeZugriff();
  if (!gezeigt_ || zeile < 0 || zeile >= ZaehleZeilen())
    return;
  switch (SelectionUnit()) {
    case DataGridSelectionUnit::Cell:
      return;
    case DataGridSelectionUnit::FullRow:
      KlickeZelle(zeile, -1, false, modifikatoren, false);
      return;
    case DataGridSelectionUnit::CellOrRowHeader:
      break;
  }
  // An open edit must end first. If it refuses, the selection stays as it is and focus returns to
  // the editor.
  if (BearbeiteteZeile() >= 0 && !BeendeBearbeitung()) {
    FokusZumEditor();
    return;
  }
  // Counted again after the edit has ended, so that a row gone by then is not selected.
  if (zeile >= ZaehleZeilen())
    return;
  try {
    SichereSpalte();
    auswahl_->SetzeAktuell(zeile);
    WaehleZeilenAlsZellen(zeile, modifikatoren);
  } catch (...) {
    // The view is refreshed even on failure, because the current row or the ranges may already
    // have changed when the exception arrives.
    AuffrischenUndZeigen();
    throw;
  }
  AuffrischenUndZeigen();
}

void DataGrid::ZieheZeilenkopf(std::int32_t zeile) {
  PruefeZugriff();
  const std::int32_t n = gezeigt_ ? ZaehleZeilen() : 0;
  if (n <= 0 || SelectionUnit() == DataGridSelectionUnit::Cell || BearbeiteteZeile() >= 0)
    return;
  // Dragging past either end holds at the first or last row. Moves within the current row stop
  // below and cause no new selection.
  zeile = std::clamp(zeile, 0, n - 1);
  if (zeile == auswahl_->Aktuell())
    return;
  try {
    if (SelectionUnit() == DataGridSelectionUnit::CellOrRowHeader) {
      auswahl_->SetzeAktuell(zeile);
      // Shift makes the last range run from the anchor to this row, so dragging back shrinks it
      // again.
      WaehleZeilenAlsZellen(zeile, ModifierKeys::Shift);
    } else {
      auswahl_->Klicke(zeile, ModifierKeys::Shift);
    }
  } catch (...) {
    AuffrischenUndZeigen();
    throw;
  }
  AuffrischenUndZeigen();
}

// ----- Zellbereiche -----

std::int32_t DataGrid::StelleVon(const DataGridColumn* spalte) const {
  if (!spalte || spalte->DataGrid() != this)
    return -1;
  const std::int32_t i = spalten_.IndexOf(spalte);
  // Gives the place in the display order, not the column index: with folge_ {2, 0, 1}, column 0
  // stands at 1. Foreign or unlisted columns give -1, which IstStelleGewaehlt treats as not
  // selected.
  const auto it = std::find(folge_.begin(), folge_.end(), i);
  return i < 0 || it == folge_.end() ? -1 : static_cast<std::int32_t>(it - folge_.begin());
}

bool DataGrid::IstZelleGewaehlt(std::int32_t zeile, const DataGridColumn* spalte) const {
  if (!spalte)
    throw base::ArgumentNullFehler("spalte");
  if (SelectionUnit() == DataGridSelectionUnit::FullRow)
    return auswahl_->IstAusgewaehlt(zeile);
  return IstStelleGewaehlt(zeile, StelleVon(spalte));
}

bool DataGrid::IstStelleGewaehlt(std::int32_t zeile, std::int32_t stelle) const {
  if (stelle < 0)
    return false;
  for (const DataGridCellRange& b : Zellbereiche())
    if (b.Enthaelt(zeile, stelle))
      return true;
  return false;
}

void DataGrid::NeuerZellbereich(const DataGridCellRange& bereich, bool leeren) {
  if (leeren)
    zellbereiche_.clear();
  if (zellbereiche_.size() >= static_cast<std::size_t>(kMaxZellbereiche))
    zellbereiche_.back() = bereich;
  else
    zellbereiche_.push_back(bereich);
}

void DataGrid::WaehleZeilenAlsZellen(std::int32_t zeile, ModifierKeys modifikatoren) {
  const std::int32_t c = spalten_.Count();
  if (c == 0)
    return;
  const bool mehrere = GetSelectionMode() != SelectionMode::Single;
  // Shift reshapes the last range and leaves the anchor alone. Anchor 5 and a click on 2 give rows
  // 2 up to but excluding 6, across all columns. In Single mode modifiers have no effect.
  if (mehrere && Hat(modifikatoren, ModifierKeys::Shift) && zellAnker_.Zeile >= 0 && !zellbereiche_.empty()) {
    zellbereiche_.back() = {std::min(zellAnker_.Zeile, zeile), std::max(zellAnker_.Zeile, zeile) + 1, 0, c};
    ZeilenAusZellen();
    return;
  }
  zellAnker_ = {zeile, 0};
  // Control adds a range beside the others; without it, or in Single mode, the old ranges are
  // cleared first.
  NeuerZellbereich({zeile, zeile + 1, 0, c}, !(mehrere && Hat(modifikatoren, ModifierKeys::Control)));
  ZeilenAusZellen();
}

// Works from the current row and column, so both must be set before the call. Shift spans a
// rectangle from the anchor; otherwise the current cell becomes the new anchor and a range of one.
void DataGrid::WaehleZellen(ModifierKeys modifikatoren) {
  const std::int32_t a = auswahl_->Aktuell();
  const std::int32_t b = StelleVon(aktuelleSpalte_);
  if (a < 0 || b < 0)
    return;
  const bool mehrere = GetSelectionMode() != SelectionMode::Single;
  if (mehrere && Hat(modifikatoren, ModifierKeys::Shift) && zellAnker_.Zeile >= 0 && !zellbereiche_.empty()) {
    zellbereiche_.back() = DataGridCellRange::Aus(zellAnker_.Zeile, zellAnker_.Stelle, a, b);
    ZeilenAusZellen();
    return;
  }
  zellAnker_ = {a, b};
  NeuerZellbereich({a, a + 1, b, b + 1}, !(mehrere && Hat(modifikatoren, ModifierKeys::Control)));
  ZeilenAusZellen();
}

void DataGrid::WaehleAlleZellen() {
  zellbereiche_.clear();
  const std::int32_t n = ZaehleZeilen();
  const std::int32_t c = spalten_.Count();
  if (n > 0 && c > 0)
    zellbereiche_.push_back({0, n, 0, c});
  // Also runs when there are no rows or columns, so that the row selection is emptied together
  // with the ranges.
  ZeilenAusZellen();
}

void DataGrid::ZieheZelle(std::int32_t zeile, std::int32_t spalte) {
  if (SelectionUnit() == DataGridSelectionUnit::FullRow || !gezeigt_ || zeile < 0 ||
      zeile >= ZaehleZeilen() || spalte < 0 || spalte >= spalten_.Count() || zellAnker_.Zeile < 0 ||
      zellbereiche_.empty())
    return;
  DataGridColumn* c = spalten_[spalte].get();
  const DataGridCellRange neu =
      DataGridCellRange::Aus(zellAnker_.Zeile, zellAnker_.Stelle, zeile, StelleVon(c));
  // Many pointer moves stay within one cell; returning here spares a rebuild, a notification and a
  // refresh for each of them.
  if (neu == zellbereiche_.back())
    return;
  zellbereiche_.back() = neu;
  aktuelleSpalte_ = c;
  auswahl_->SetzeAktuell(zeile);
  ZeilenAusZellen();
  Auffrischen();
  ScrolleZurAktuellen(true);
}

// Rebuilds the row selection from the ranges, so it must be called after they change. A row counts
// as selected as soon as one range touches it, whatever its columns.
void DataGrid::ZeilenAusZellen() {
  const std::int32_t vorher = auswahl_->AnzahlGewaehlt();
  {
    // Restored to its former value on both paths, so a nested call does not lift an outer lock and
    // an exception does not leave it set.
    const bool alt = std::exchange(wiederSperre_, true);
    try {
      auswahl_->Leere();
      for (const DataGridCellRange& b : zellbereiche_)
        if (b.BisZeile > b.VonZeile)
          auswahl_->Fuege(b.VonZeile, b.BisZeile);
    } catch (...) {
      wiederSperre_ = alt;
      throw;
    }
    wiederSperre_ = alt;
  }
  const std::int32_t nachher = auswahl_->AnzahlGewaehlt();
  // Only empty before and after stays silent. Equal counts still notify, since other rows or other
  // cells may be selected.
  if (vorher == 0 && nachher == 0)
    return;
  letzteAenderung_ = AuswahlAenderung{nachher, vorher};
  AuswahlGeaendert();
}

// Rows before index stay put. Removing 3 rows at 4 moves row 9 to 6, while removed row 5 lands on
// 4. The sum is formed in 64 bits and held at the int32 maximum.
std::int32_t DataGrid::Verschiebe(std::int32_t zeile, std::int32_t index, std::int32_t delta) noexcept {
  if (delta == 0 || zeile < index)
    return zeile;
  const std::int64_t r = static_cast<std::int64_t>(zeile) + delta;
  if (delta > 0)
    return static_cast<std::int32_t>(std::min<std::int64_t>(r, std::numeric_limits<std::int32_t>::max()));
  return static_cast<std::int32_t>(std::max<std::int64_t>(r, index));
}

// Expects the source to have its new length already, since the ends are clamped to the current row
// count. It adjusts the ranges only and does not rebuild the row selection.
void DataGrid::ZellenNachQuelle(std::int32_t index, std::int32_t delta) {
  if (zellbereiche_.empty())
    return;
  const std::int32_t n = std::max(ZaehleZeilen(), 0);
  const std::int32_t c = spalten_.Count();
  // Runs backwards so that erasing an entry does not shift those still to be visited.
  for (std::size_t k = zellbereiche_.size(); k-- > 0;) {
    DataGridCellRange b = zellbereiche_[k];
    b.VonZeile = std::clamp(Verschiebe(b.VonZeile, index, delta), 0, n);
    // Das Ende zählt ausschliesslich: eine Einfügung direkt dahinter verlängert den Bereich nicht.
    const std::int32_t bis =
        delta > 0 && b.BisZeile == index ? b.BisZeile : Verschiebe(b.BisZeile, index, delta);
    b.BisZeile = std::clamp(bis, 0, n);
    b.BisStelle = std::min(b.BisStelle, c);
    // Removing 2 rows at 5 turns rows 3 to 7 (end excluded) into 3 to 5, while 5 to 7 becomes
    // empty and is erased.
    if (b.VonZeile >= b.BisZeile || b.VonStelle >= b.BisStelle)
      zellbereiche_.erase(zellbereiche_.begin() + static_cast<std::ptrdiff_t>(k));
    else
      zellbereiche_[k] = b;
  }
  if (zellAnker_.Zeile >= n)
    zellAnker_ = {};
}

void DataGrid::ZellauswahlZuruecksetzen() {
  zellbereiche_.clear();
  zellAnker_ = {};
}

// Unlike ZellauswahlZuruecksetzen this clears the row selection too, so nothing selected under the
// former unit carries over.
void DataGrid::EinheitGeaendert() {
  zellbereiche_.clear();
  zellAnker_ = {};
  auswahl_->Leere();
  Auffrischen();
}

}  // namespace velmor::ui
