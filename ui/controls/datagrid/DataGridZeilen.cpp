// Zeilenoperationen: eine Zeile anhängen (AddNewRow, auch Pfeil ab auf der letzten Zeile), die
// gewählten Zeilen löschen (DeleteSelectedRows, auch Entf) und gewählte Zeilen in andere Listen
// ziehen. Hinzufügen und Löschen ändern nur die veränderbare Liste hinter ItemsSource.
//
// Gelöscht werden genau die gewählten Zeilen: ihre Stellen in der Liste (durch die abgeleitete Sicht
// zurückgebildet), von der höchsten abwärts. Steht ein Element zweimal in der Liste und ist nur
// eine Zeile davon gewählt, bleibt die andere stehen.

#include <algorithm>
#include <any>
#include <exception>

#include "base/Fehler.h"
#include "base/Kultur.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridZeilenbereich.h"
#include "ui/controls/datagrid/Listenquelle.h"
#include "ui/controls/datagrid/SortierteQuelle.h"
#include "ui/controls/datagrid/Tabellenausgabe.h"
#include "ui/controls/items/Listenziehen.h"
#include "ui/core/Anwendung.h"
#include "ui/core/DragDrop.h"

namespace velmor::ui {

DataGridRowsDeletingEventArgs::DataGridRowsDeletingEventArgs(
    const ::velmor::ui::RoutedEvent<>* ereignis, std::shared_ptr<const std::vector<ObjektRef>> items)
    : RoutedEventArgs(ereignis), items_(std::move(items)) {
  // The check reads the member because items has already been moved from and is empty by now.
  if (!items_)
    throw base::ArgumentNullFehler("items");
}

// Null means that nothing may be added or removed: the grid is read-only, no list is set, or the
// list itself is read-only or of fixed size. HaengeAn and DeleteSelectedRows hold on to the result
// and ask again after running handlers; a different answer tells them that the list was exchanged
// or locked meanwhile.
ListeRef DataGrid::VeraenderbareListe() const {
  if (IsReadOnly())
    return nullptr;
  ListeRef liste = ItemsSource();
  if (!liste || liste->IsReadOnly() || liste->IsFixedSize())
    return nullptr;
  return liste;
}

// Asks the handlers of AddingNewItemEvent for the element first and NewItemFactory second, then
// appends it. item is filled as the last step, so it is null on every path that does not return
// true.
bool DataGrid::HaengeAn(ObjektRef& item) {
  item = nullptr;
  const ListeRef liste = VeraenderbareListe();
  if (!liste)
    return false;
  try {
    ObjektRef neu;
    {
      DataGridAddingNewItemEventArgs args(AddingNewItemEvent);
      RaiseEvent(&args);
      args.Source = nullptr;
      neu = std::move(args.NewItem);
    }
    if (!neu && NewItemFactory)
      neu = NewItemFactory();
    if (!neu) {
      Anwendung::Melde(std::make_exception_ptr(base::UngueltigeOperationFehler(kKeinNeuesElement)));
      return false;
    }
    // The handler or the factory may have begun an edit or exchanged the list. The new element is
    // then dropped instead of going into a list the grid no longer uses.
    if (BearbeiteteZeile() >= 0 || VeraenderbareListe() != liste)
      return false;
    Anheften(neu);
    liste->Add(neu);
    if (auto* lq = dynamic_cast<Listenquelle*>(gegeben_.get()))
      lq->Neugelesen();
    item = std::move(neu);
    return true;
  } catch (...) {
    // When Melde returns true the error counts as handled and the call ends as a plain failure;
    // otherwise the error goes on to the caller.
    if (Anwendung::Melde(std::current_exception()))
      return false;
    throw;
  }
}

// Compares by identity, from the last row upwards, so an element that stands in two rows yields
// the lower one. Rows whose state is not Vorhanden are passed over, and -1 means that no row shows
// the element.
std::int32_t DataGrid::AnzeigeIndex(const ObjektRef& item) {
  if (!gezeigt_ || !item)
    return -1;
  for (std::int32_t i = ZaehleZeilen(); i-- > 0;) {
    ObjektRef x;
    if (gezeigt_->Zustand(i, x) == Zeilenzustand::Vorhanden && x.get() == item.get())
      return i;
  }
  return -1;
}

bool DataGrid::AddNewRow() {
  PruefeZugriff();
  if (BearbeiteteZeile() >= 0 && !BeendeBearbeitung())
    return false;
  ObjektRef item;
  if (!HaengeAn(item))
    return false;
  const std::int32_t zeile = AnzeigeIndex(item);
  // The element is in the list but no row shows it, so there is nothing to select or edit. Adding
  // it still counts as success.
  if (zeile < 0)
    return true;
  zellbereiche_.clear();
  aktuelleSpalte_ = NachbarSpalte(nullptr, +1);
  auswahl_->SetzeAktuell(zeile);
  if (SelectionUnit() != DataGridSelectionUnit::FullRow)
    WaehleZellen(ModifierKeys::None);
  else
    auswahl_->Waehle(zeile);
  Auffrischen();
  ScrolleZurAktuellen(true);
  // Set before Beginne, whose result is not needed here: if no edit starts now, NachZeilenAnordnen
  // tries once more when the rows have been placed. NeueZeileBeendet also recognises the new row
  // by this field.
  neueZeile_ = item;
  Beginne(nullptr);
  return true;
}

// The second attempt at the edit that AddNewRow asked for, run at the end of the row area's
// arrange step. It waits without giving up while the new element is not the current, loaded row.
void DataGrid::NachZeilenAnordnen() {
  if (!neueZeile_ || BearbeiteteZeile() >= 0 || !gezeigt_)
    return;
  const std::int32_t z = auswahl_->Aktuell();
  ObjektRef x;
  if (z < 0 || z >= ZaehleZeilen() || gezeigt_->Zustand(z, x) != Zeilenzustand::Vorhanden ||
      x.get() != neueZeile_.get())
    return;
  // One failed attempt here is final. With the field cleared, later arrange passes do not try to
  // open an editor again, and the row stays as an ordinary one.
  if (!Beginne(nullptr))
    neueZeile_ = nullptr;
}

// A committed edit keeps the new row; an abandoned one takes its element out of the list again.
// Edits of other elements return at once.
void DataGrid::NeueZeileBeendet(const ObjektRef& item, bool uebernommen) {
  if (!neueZeile_ || item.get() != neueZeile_.get())
    return;
  // Cleared before the list is touched, so an arrange pass during the removal finds no pending row
  // to edit.
  neueZeile_ = nullptr;
  if (uebernommen)
    return;
  try {
    const std::int32_t vorher = auswahl_->Aktuell();
    if (const ListeRef liste = VeraenderbareListe()) {
      // Runs backwards because the element was appended, and stops after one removal, so the same
      // object standing earlier in the list remains.
      for (std::int32_t i = liste->Count(); i-- > 0;) {
        if (liste->Item(i).get() == item.get()) {
          liste->RemoveAt(i);
          break;
        }
      }
    }
    if (auto* lq = dynamic_cast<Listenquelle*>(gegeben_.get()))
      lq->Neugelesen();
    const std::int32_t n = ZaehleZeilen();
    if (n > 0) {
      // The current row keeps its number, or moves to the last row if that number is gone: with
      // vorher 9 and 9 rows left, row 8 becomes current.
      const std::int32_t z = vorher < 0 ? n - 1 : std::min(vorher, n - 1);
      zellbereiche_.clear();
      auswahl_->SetzeAktuell(z);
      if (SelectionUnit() != DataGridSelectionUnit::FullRow) {
        if (!SpalteGueltig(aktuelleSpalte_))
          aktuelleSpalte_ = NachbarSpalte(nullptr, +1);
        WaehleZellen(ModifierKeys::None);
      } else {
        auswahl_->Waehle(z);
      }
    }
    Auffrischen();
  } catch (...) {
    if (!Anwendung::Melde(std::current_exception()))
      throw;
  }
}

bool DataGrid::DeleteSelectedRows() {
  PruefeZugriff();
  if (BearbeiteteZeile() >= 0)
    return false;
  const ListeRef liste = VeraenderbareListe();
  if (!liste || !gezeigt_)
    return false;
  // Je gewählter Zeile ihr Element und ihre Stelle in der Liste.
  struct Ziel {
    std::int32_t Stelle;
    ObjektRef Element;
  };
  std::vector<Ziel> ziele;
  auto items = std::make_shared<std::vector<ObjektRef>>();
  std::int32_t erste = -1;
  SortierteQuelle* sicht = gezeigt_->AlsSortierte();
  for (const auto& b : auswahl_->Bereiche()) {
    for (std::int32_t i = b.Von; i < b.Bis; ++i) {
      ObjektRef x;
      if (gezeigt_->Zustand(i, x) != Zeilenzustand::Vorhanden || !x)
        continue;
      if (erste < 0)
        erste = i;
      ziele.push_back({sicht ? sicht->Bilde(sicht->Folge(), i) : i, x});
      items->push_back(std::move(x));
    }
  }
  if (items->empty())
    return false;
  {
    DataGridRowsDeletingEventArgs args(RowsDeletingEvent, items);
    RaiseEvent(&args);
    args.Source = nullptr;
    // Handlers of the event may have cancelled, begun an edit or exchanged the list. In each case
    // nothing has been removed yet.
    if (args.Cancel || BearbeiteteZeile() >= 0 || VeraenderbareListe() != liste)
      return false;
  }
  // Von der höchsten Stelle abwärts, damit keine Entfernung die Stellen der übrigen verschiebt.
  // Steht an einer Stelle nicht mehr das gewählte Element (ein Handler änderte die Liste), wird es
  // unter den noch nicht vergebenen Stellen von hinten gesucht.
  std::sort(ziele.begin(), ziele.end(), [](const Ziel& a, const Ziel& b) { return a.Stelle > b.Stelle; });
  std::int32_t entfernt = 0;
  try {
    std::int32_t obergrenze = liste->Count();
    for (const Ziel& z : ziele) {
      std::int32_t stelle = z.Stelle;
      if (stelle < 0 || stelle >= std::min(obergrenze, liste->Count()) ||
          liste->Item(stelle).get() != z.Element.get()) {
        stelle = -1;
        for (std::int32_t i = std::min(obergrenze, liste->Count()); i-- > 0;)
          if (liste->Item(i).get() == z.Element.get()) {
            stelle = i;
            break;
          }
      }
      if (stelle < 0)
        continue;
      liste->RemoveAt(stelle);
      ++entfernt;
      // Places from here on are spent. Example: X stands at 2 and 5, both selected, and a handler
      // inserts a row at the top, so X is now at 3 and 6. Place 5 does not match, the search finds
      // 6 and the limit becomes 6; place 2 does not match either, and the search below 6 finds 3.
      obergrenze = stelle;
    }
  } catch (...) {
    // Rows removed before the error stay removed. If the error is handled, the source is still
    // re-read and the selection set anew below.
    if (!Anwendung::Melde(std::current_exception()))
      throw;
  }
  if (auto* lq = dynamic_cast<Listenquelle*>(gegeben_.get()))
    lq->Neugelesen();
  const std::int32_t n = ZaehleZeilen();
  if (n > 0) {
    // erste is the topmost row that was selected. Deleting rows 3 and 4 of five leaves three, so
    // the clamp makes row 2 current.
    const std::int32_t z = std::clamp(erste, 0, n - 1);
    zellbereiche_.clear();
    auswahl_->SetzeAktuell(z);
    if (SelectionUnit() != DataGridSelectionUnit::FullRow) {
      SichereSpalte();
      WaehleZellen(ModifierKeys::None);
    } else {
      auswahl_->Waehle(z);
      auswahl_->SetzeAktuell(z);
    }
    Auffrischen();
    ScrolleZurAktuellen(true);
  }
  return entfernt > 0;
}

bool DataGrid::ZiehtVielleicht(std::int32_t zeile) const {
  return GetValue(CanUserDragRowsProperty) && SelectionUnit() == DataGridSelectionUnit::FullRow &&
         BearbeiteteZeile() < 0 && auswahl_->IstAusgewaehlt(zeile);
}

void DataGrid::BeginneZeilenZiehen(std::int32_t, std::int32_t) {
  if (!gezeigt_)
    return;
  std::vector<ObjektRef> elemente;
  for (const auto& b : auswahl_->Bereiche()) {
    // The limit counts across all selected ranges, which is why the outer loop tests it again.
    for (std::int32_t i = b.Von; i < b.Bis && static_cast<std::int32_t>(elemente.size()) < kMaxZiehZeilen;
         ++i) {
      ObjektRef x;
      if (gezeigt_->Zustand(i, x) == Zeilenzustand::Vorhanden && x)
        elemente.push_back(std::move(x));
    }
    if (static_cast<std::int32_t>(elemente.size()) >= kMaxZiehZeilen)
      break;
  }
  if (elemente.empty())
    return;
  std::string text;
  {
    Tabellenausgabe ausgabe(*this, Tabellenausgabe::kTabs, u'\t', base::Kultur::Aktuell());
    bool abgeschnitten = false;
    ausgabe.Schreibe(true, false, text, Tabellenausgabe::kOhneGrenze, kMaxZiehZeilen, abgeschnitten);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
      text.pop_back();
  }
  auto eintraege = std::make_shared<std::vector<std::any>>();
  eintraege->reserve(elemente.size());
  for (const ObjektRef& e : elemente)
    eintraege->emplace_back(e);
  // The callback holds the list as it was when the drag began, so a later change of ItemsSource
  // does not alter the origin it reports. For a grid that may not be changed, the origin is null.
  const ListeRef herkunft = VeraenderbareListe();
  auto nutzlast =
      Neu<ListenEintraege>(std::static_pointer_cast<UIElement>(shared_from_this()), std::move(elemente),
                           [herkunft](const ObjektRef&) { return herkunft; });
  const Ref<DataObject> daten = Listenziehen::Daten(nutzlast, text);
  ZiehenBeginntEventArgs args(daten, eintraege,
                              static_cast<DragDropEffects>(static_cast<std::uint8_t>(DragDropEffects::Copy) |
                                                           static_cast<std::uint8_t>(DragDropEffects::Move)));
  try {
    ziehenBeginnt_.Loese(*this, args);
  } catch (...) {
    if (!Anwendung::Melde(std::current_exception()))
      throw;
    return;
  }
  if (args.Abbrechen)
    return;
  // Passes args.Erlaubt instead of the initial copy and move, so a handler's change to the
  // permitted effects takes hold.
  ziehen_ = DragDrop::DoDragDrop(this, daten, args.Erlaubt, nullptr);
}

}  // namespace velmor::ui
