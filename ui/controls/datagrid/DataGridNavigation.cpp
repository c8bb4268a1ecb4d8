// Aktuelle Zelle, Zeilenauswahl und Navigation des Gitters: Klicks, Tasten, Tab, Fokus und der
// Abgleich von SelectedIndex mit der Auswahl.

#include <algorithm>
#include <cmath>

#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridZeilenbereich.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/KeyGesture.h"

namespace velmor::ui {

namespace {

// True when m and t share at least one bit, so a combined mask in t would match on either key; the
// callers here pass one modifier at a time.
bool Hat(ModifierKeys m, ModifierKeys t) noexcept {
  return (static_cast<std::uint8_t>(m) & static_cast<std::uint8_t>(t)) != 0;
}

ModifierKeys Ohne(ModifierKeys m, ModifierKeys t) noexcept {
  return static_cast<ModifierKeys>(static_cast<std::uint8_t>(m) & ~static_cast<std::uint8_t>(t));
}

}  // namespace

// Without a current row the result is the empty cell, even if aktuelleSpalte_ still points to a
// column.
DataGridCellInfo DataGrid::CurrentCell() const {
  const std::int32_t z = auswahl_->Aktuell();
  if (z < 0)
    return {};
  return {aktuelleSpalte_, z};
}

// A column counts as valid when it belongs to this grid and is visible; hiding the current column
// therefore makes PruefeAktuelleSpalte pick another.
bool DataGrid::SpalteGueltig(const DataGridColumn* spalte) const {
  return spalte && spalte->DataGrid() == this && spalte->Visibility() == ui::Visibility::Visible;
}

void DataGrid::SelectAll() {
  if (SelectionUnit() != DataGridSelectionUnit::FullRow)
    WaehleAlleZellen();
  else
    auswahl_->AlleAuswaehlen();
}

void DataGrid::FuegeZeileZurAuswahl(std::int32_t zeile) {
  // Ranges in the selection are half open: row 4 is passed as 4 to 5.
  auswahl_->Fuege(zeile, zeile + 1);
  Auffrischen();
}

void DataGrid::EntferneZeileAusAuswahl(std::int32_t zeile) {
  auswahl_->Entferne(zeile, zeile + 1);
  Auffrischen();
}

// Makes SelectedIndex follow the first selected row, not the current one. The write runs under
// syncSperre_, so that SelectedIndexGesetzt does not take it for a request and reduce a selection
// of several rows to one. The previous lock value is put back, also on an exception, because calls
// can nest.
void DataGrid::SyncIndex() {
  const std::int32_t erste = auswahl_->Erste();
  if (SelectedIndex() == erste)
    return;
  const bool vorher = std::exchange(syncSperre_, true);
  try {
    SetValue(SelectedIndexProperty, erste, Vorrang::Lokal);
  } catch (...) {
    syncSperre_ = vorher;
    throw;
  }
  syncSperre_ = vorher;
}

void DataGrid::SynchronisiereSelectedIndex() {
  SyncIndex();
  ZelleMelden();
}

// The common last step after a change to selection or current cell: first the rows show the new
// state, then SelectedIndex follows, then the cell change is reported. Handlers of that event thus
// find the display and the property already up to date.
void DataGrid::Auffrischen() {
  zeilenbereich_->AktualisiereAuswahl();
  SyncIndex();
  ZelleMelden();
}

// Applies an index set from outside. A negative value clears the selection, a valid row becomes
// the selection, and a value past the end changes nothing.
void DataGrid::SelectedIndexGesetzt() {
  if (syncSperre_)
    return;
  const std::int32_t wert = SelectedIndex();
  if (wert < 0)
    auswahl_->Leere();
  else if (wert < ZaehleZeilen())
    auswahl_->Waehle(wert);
  // Puts the property back to the real first selected row when the value was refused: with 5 rows,
  // setting 9 leaves the selection alone and the index returns to its former row.
  SyncIndex();
  Auffrischen();
}

void DataGrid::ZelleMelden() {
  const DataGridCellInfo jetzt = CurrentCell();
  if (jetzt == gemeldet_)
    return;
  // Remembered before the event is raised, so a handler that leads back here with the same cell
  // ends at the comparison above instead of reporting again.
  gemeldet_ = jetzt;
  PruefeBearbeitenZelle();
  // Ein Argumentobjekt wird wieder benutzt; wer während des Meldens meldet, bekommt ein neues.
  std::unique_ptr<RoutedEventArgs> args = std::move(zellArgs_);
  if (!args)
    args = std::make_unique<RoutedEventArgs>(CurrentCellChangedEvent);
  args->Source = nullptr;
  args->Handled = false;
  RaiseEvent(args.get());
  // Die Quelle hielte das Gitter sonst über sein eigenes Argumentobjekt fest.
  args->Source = nullptr;
  zellArgs_ = std::move(args);
}

// Reuses its argument object as ZelleMelden does: it is moved out for the duration of the event,
// so a nested report finds the member empty and builds its own instead of overwriting the counts a
// handler is still reading.
void DataGrid::MeldeAuswahl(const AuswahlAenderung& aenderung) {
  std::unique_ptr<DataGridSelectionChangedEventArgs> args = std::move(auswahlArgs_);
  if (!args)
    args = std::make_unique<DataGridSelectionChangedEventArgs>(SelectionChangedEvent);
  args->Source = nullptr;
  args->Handled = false;
  args->Hinzugekommen = aenderung.Hinzugekommen;
  args->Weggefallen = aenderung.Weggefallen;
  RaiseEvent(args.get());
  args->Source = nullptr;
  auswahlArgs_ = std::move(args);
}

// Finds the next visible column in display order, where folge_ holds indices into spalten_. With
// folge_ = {2, 0, 1}, column 0 stands at place 1, and a step of +1 leads to column 1. A null or
// foreign column starts outside the range, so +1 yields the first visible column and -1 the last;
// null comes back when none is left in that direction.
DataGridColumn* DataGrid::NachbarSpalte(const DataGridColumn* spalte, std::int32_t schritt) {
  const auto n = static_cast<std::int32_t>(folge_.size());
  std::int32_t stelle = schritt > 0 ? -1 : n;
  if (spalte && spalte->DataGrid() == this) {
    const std::int32_t i = spalten_.IndexOf(spalte);
    const auto it = std::find(folge_.begin(), folge_.end(), i);
    if (i >= 0 && it != folge_.end())
      stelle = static_cast<std::int32_t>(it - folge_.begin());
  }
  for (stelle += schritt; stelle >= 0 && stelle < n; stelle += schritt) {
    DataGridColumn* c = spalten_[folge_[static_cast<std::size_t>(stelle)]].get();
    if (c && c->Visibility() == ui::Visibility::Visible)
      return c;
  }
  return nullptr;
}

// The place among visible columns, which differs from the index in spalten_ once columns are
// hidden or reordered; -1 for a foreign or hidden column.
std::int32_t DataGrid::SichtbarePosition(const DataGridColumn* spalte) {
  if (!spalte || spalte->DataGrid() != this)
    return -1;
  const auto& sichtbar = SichtbareSpalten();
  const auto it = std::find(sichtbar.begin(), sichtbar.end(), spalte);
  return it == sichtbar.end() ? -1 : static_cast<std::int32_t>(it - sichtbar.begin());
}

// Keeps a valid current column and otherwise takes the first visible one. The result can still be
// null when no column is visible, so callers must allow for that.
void DataGrid::SichereSpalte() {
  if (!SpalteGueltig(aktuelleSpalte_))
    aktuelleSpalte_ = NachbarSpalte(nullptr, +1);
}

void DataGrid::SichereAktuelle() {
  if (auswahl_->Aktuell() < 0)
    auswahl_->SetzeAktuell(0);
  SichereSpalte();
}

// Repairs the current column after columns have changed. A valid column stays and nothing is
// reported; otherwise the first visible one takes over and the new cell is reported.
void DataGrid::PruefeAktuelleSpalte() {
  if (!Zellbereiche().empty()) {
    ZellenNachQuelle(0, 0);
  }
  if (SpalteGueltig(aktuelleSpalte_))
    return;
  aktuelleSpalte_ = NachbarSpalte(nullptr, +1);
  SyncIndex();
  ZelleMelden();
}

void DataGrid::ScrolleZurAktuellen(bool mitSpalte) {
  const std::int32_t z = auswahl_->Aktuell();
  if (z < 0)
    return;
  std::int32_t spalte = -1;
  if (mitSpalte && aktuelleSpalte_)
    spalte = spalten_.IndexOf(aktuelleSpalte_);
  zeilenbereich_->RolleInsBild(z, spalte);
}

// The number of rows for PageUp and PageDown: one less than fit, so that one row stays in view as
// a link between pages, and at least 1. Ten fully visible rows give 9.
std::int32_t DataGrid::Seite() const {
  const std::int32_t ganz = zeilenbereich_->GanzSichtbareZeilen();
  if (ganz > 0)
    return std::clamp(ganz - 1, 1, kMaxSeite);
  // Fallback while no row is fully visible: a height of 200 with rows of 24 gives floor(8.33) - 1
  // = 7. The test is written as !(zeile > 0) so that NaN also ends in a page of one row.
  const double h = zeilenbereich_->Sichthoehe();
  const double zeile = ZeilenHoehe();
  if (!std::isfinite(h) || !(zeile > 0))
    return 1;
  const double seite = std::floor(h / zeile) - 1;
  return static_cast<std::int32_t>(std::clamp(seite, 1.0, static_cast<double>(kMaxSeite)));
}

// Handles a click on a cell in a fixed order: finish a running edit, move the current cell, change
// the selection, refresh, scroll, and last toggle the value. An index outside the columns means a
// click without a column.
void DataGrid::KlickeZelle(std::int32_t zeile, std::int32_t spalte, bool sekundaer,
                           ModifierKeys modifikatoren, bool mitSpalte) {
  if (!gezeigt_ || zeile < 0 || zeile >= ZaehleZeilen())
    return;
  DataGridColumn* c = spalte >= 0 && spalte < spalten_.Count() ? spalten_[spalte].get() : nullptr;
  if (BearbeiteteZeile() >= 0) {
    if (BearbeiteteZeile() == zeile && BearbeiteteSpalte() == c)
      return;
    // If the edit cannot be ended, the click is dropped and the focus goes back to the editor, so
    // the current cell does not leave an unfinished input.
    if (!BeendeBearbeitung()) {
      FokusZumEditor();
      return;
    }
    // Ending the edit can change the number of rows, so the row is checked a second time.
    if (zeile >= ZaehleZeilen())
      return;
  }
  // Must be worked out before the current cell moves below: a click toggles the value only if the
  // cell was current already. The first click on another cell merely makes it current.
  const bool schalten = !sekundaer && modifikatoren == ModifierKeys::None && c && c->IstSofortSchalter() &&
                        auswahl_->Aktuell() == zeile && aktuelleSpalte_ == c;
  if (c)
    aktuelleSpalte_ = c;
  else
    SichereSpalte();
  if (SelectionUnit() != DataGridSelectionUnit::FullRow) {
    auswahl_->SetzeAktuell(zeile);
    // A secondary click on a cell already selected keeps the whole selection, so that an action on
    // several cells remains possible; on an unselected cell it selects that cell alone. The row
    // branch below follows the same rule.
    if (!sekundaer)
      WaehleZellen(modifikatoren);
    else if (!c || !IstZelleGewaehlt(zeile, c))
      WaehleZellen(ModifierKeys::None);
  } else if (sekundaer) {
    if (auswahl_->IstAusgewaehlt(zeile))
      auswahl_->SetzeAktuell(zeile);
    else
      auswahl_->Klicke(zeile, ModifierKeys::None);
  } else {
    auswahl_->Klicke(zeile, modifikatoren);
  }
  Auffrischen();
  ScrolleZurAktuellen(mitSpalte);
  if (schalten)
    SchreibeSofort();
}

// Gives the grid a current cell when it receives the focus itself, not through a child, and has
// none yet. It acts only on keyboard focus, since a click sets its own cell through KlickeZelle.
void DataGrid::FokusErhalten(RoutedEventArgs& args) {
  if (args.Source.get() != this || auswahl_->Aktuell() >= 0 || ZaehleZeilen() <= 0)
    return;
  const EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this);
  if (!eingabe || !eingabe->TastaturFokus())
    return;
  SichereAktuelle();
  Auffrischen();
  ScrolleZurAktuellen(true);
}

// Moves the current cell and returns whether Tab was used up; refreshing and scrolling are left to
// Ende in the caller. On false the key stays unhandled, so the focus can leave the grid.
bool DataGrid::Tab(bool rueckwaerts) {
  const std::int32_t n = ZaehleZeilen();
  if (n <= 0 || spalten_.Count() == 0 || !NachbarSpalte(nullptr, +1))
    return false;
  if (auswahl_->Aktuell() < 0) {
    SichereAktuelle();
    return true;
  }
  SichereSpalte();
  const std::int32_t schritt = rueckwaerts ? -1 : +1;
  if (DataGridColumn* naechste = NachbarSpalte(aktuelleSpalte_, schritt)) {
    aktuelleSpalte_ = naechste;
    return true;
  }
  const std::int32_t ziel = auswahl_->Aktuell() + schritt;
  // Tab past the last cell: with 5 rows, row 4 plus 1 equals n, and a new row is begun if the user
  // may add rows. Otherwise the range test below returns false.
  if (ziel == n && GetValue(CanUserAddRowsProperty))
    return AddNewRow();
  if (ziel < 0 || ziel >= n)
    return false;
  // At a row change the column wraps to the opposite edge: forwards to the first visible one,
  // backwards to the last.
  aktuelleSpalte_ = NachbarSpalte(nullptr, rueckwaerts ? -1 : +1);
  auswahl_->Navigiere(ziel, ModifierKeys::None);
  return true;
}

void DataGrid::Ende(KeyEventArgs& args) {
  args.Handled = true;
  Auffrischen();
  ScrolleZurAktuellen(true);
}

void DataGrid::TasteRunter(KeyEventArgs& args) {
  if (args.Handled || Hat(args.Modifikatoren, ModifierKeys::Alt))
    return;
  // During an edit the editing code alone decides about keys; what it does not use stays unhandled
  // and does not move the current cell.
  if (BearbeiteteZeile() >= 0) {
    if (BearbeitenTaste(args))
      args.Handled = true;
    return;
  }
  // From here on the translated key counts, not args.Key, so Left and Right follow the writing
  // direction of the grid.
  const Key key = Schreibrichtung::Waagrecht(this, args.Key);
  // The Windows key is taken out so that the exact comparisons with None or Control below do not
  // fail because of it.
  const ModifierKeys m = Ohne(args.Modifikatoren, ModifierKeys::Windows);
  const bool strg = Hat(m, ModifierKeys::Control);
  const bool umschalt = Hat(m, ModifierKeys::Shift);
  const bool zellen = SelectionUnit() != DataGridSelectionUnit::FullRow;
  const std::int32_t n = ZaehleZeilen();
  const std::int32_t cur = auswahl_->Aktuell();
  const std::int32_t letzte = n - 1;
  const ModifierKeys nurUmschalt = umschalt ? ModifierKeys::Shift : ModifierKeys::None;

  // A null target, as at the edge of the row, leaves the column as it is, yet the key is still
  // marked as handled through Ende.
  auto waagrecht = [&](DataGridColumn* ziel) {
    SichereAktuelle();
    if (ziel)
      aktuelleSpalte_ = ziel;
    if (zellen)
      WaehleZellen(nurUmschalt);
    Ende(args);
  };
  // Callers must make sure there is at least one row: with letzte = -1 the second clamp would have
  // its bounds reversed. The direction tells SichtbareZeile which way to look from the target.
  auto senkrecht = [&](std::int32_t ziel, std::int32_t richtung) {
    ziel = SichtbareZeile(std::clamp(ziel, 0, std::max(letzte, 0)), richtung);
    SichereSpalte();
    if (zellen) {
      auswahl_->SetzeAktuell(std::clamp(ziel, 0, letzte));
      WaehleZellen(nurUmschalt);
    } else {
      auswahl_->Navigiere(ziel, m);
    }
    Ende(args);
  };

  switch (key) {
    case Key::A:
      if (m == ModifierKeys::Control && GetSelectionMode() != SelectionMode::Single && n > 0) {
        if (zellen)
          WaehleAlleZellen();
        else
          auswahl_->AlleAuswaehlen();
        Ende(args);
      }
      return;
    case Key::Tab:
      if (!strg && Tab(umschalt))
        Ende(args);
      return;
    case Key::Space:
      // A cell that can be toggled takes the space bar first; only otherwise does it select.
      if (m == ModifierKeys::None && KannAktuelleSchalten()) {
        SchreibeSofort();
        args.Handled = true;
        return;
      }
      if ((m == ModifierKeys::None || m == ModifierKeys::Control) && n > 0) {
        SichereAktuelle();
        if (zellen)
          WaehleZellen(m);
        else
          auswahl_->Leertaste(m);
        Ende(args);
      }
      return;
    case Key::Left:
    case Key::Right:
      if (n > 0 && spalten_.Count() > 0) {
        const bool links = key == Key::Left;
        // With Control the step runs in from outside: Left asks for the first visible column from
        // the left edge, Right for the last.
        if (strg)
          waagrecht(NachbarSpalte(nullptr, links ? +1 : -1));
        else
          waagrecht(NachbarSpalte(aktuelleSpalte_, links ? -1 : +1));
      }
      return;
    case Key::Home:
    case Key::End:
      if (n <= 0)
        return;
      if (!strg) {
        if (spalten_.Count() > 0)
          waagrecht(NachbarSpalte(nullptr, key == Key::Home ? +1 : -1));
        return;
      }
      senkrecht(key == Key::Home ? 0 : letzte, key == Key::Home ? -1 : +1);
      aktuelleSpalte_ = NachbarSpalte(nullptr, key == Key::Home ? +1 : -1);
      Auffrischen();
      return;
    case Key::Up:
    case Key::Down:
      if (n <= 0)
        return;
      // Down on the last row begins a new one if allowed. When AddNewRow refuses, the key stays
      // unhandled.
      if (key == Key::Down && m == ModifierKeys::None && GetValue(CanUserAddRowsProperty) && cur == letzte) {
        if (AddNewRow())
          args.Handled = true;
        return;
      }
      if (strg)
        senkrecht(key == Key::Up ? 0 : letzte, key == Key::Up ? -1 : +1);
      else if (cur < 0)
        senkrecht(0, +1);
      else
        senkrecht(key == Key::Up ? cur - 1 : cur + 1, key == Key::Up ? -1 : +1);
      return;
    case Key::PageUp:
    case Key::PageDown: {
      if (n <= 0)
        return;
      const std::int32_t seite = Seite();
      if (cur < 0)
        senkrecht(0, +1);
      else if (key == Key::PageUp)
        senkrecht(std::max(cur - seite, 0), -1);
      else
        senkrecht(
            static_cast<std::int32_t>(std::min<std::int64_t>(letzte, static_cast<std::int64_t>(cur) + seite)),
            +1);
      return;
    }
    case Key::Delete:
      // Rows are deleted only with full row selection; when single cells can be selected, Delete
      // stays unhandled.
      if (m == ModifierKeys::None && GetValue(CanUserDeleteRowsProperty) && !zellen && DeleteSelectedRows())
        args.Handled = true;
      return;
    case Key::C:
      if (m == ModifierKeys::Control ||
          m == static_cast<ModifierKeys>(static_cast<std::uint8_t>(ModifierKeys::Control) |
                                         static_cast<std::uint8_t>(ModifierKeys::Shift))) {
        const DataGridClipboardCopyMode modus = GetValue(ClipboardCopyModeProperty);
        if (modus != DataGridClipboardCopyMode::None)
          Kopiere(umschalt || modus == DataGridClipboardCopyMode::IncludeHeader);
        // Also handled when copying is switched off, so the key does not travel on to a parent.
        args.Handled = true;
      }
      return;
    case Key::V:
      if (m == ModifierKeys::Control) {
        FuegeEin();
        args.Handled = true;
      }
      return;
    case Key::F2:
      if (m == ModifierKeys::None && Beginne())
        args.Handled = true;
      return;
    default:
      return;
  }
}

}  // namespace velmor::ui
