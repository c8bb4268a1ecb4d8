// Sortieren über die abgeleitete Sicht und die Anbindung der Kopfzeile. Das Gitter fasst die Liste
// des Benutzers nie an: es hält Sortierstufen (Spalten mit ihrer SortDirection), zeigt die Pfeile in
// den Köpfen und die Zeilen durch eine SortierteQuelle über der Basisquelle. Dieselbe Sicht trägt
// Gruppen und Spaltenfilter; WendeFolgeAn baut sie aus allem neu, WechsleQuelle tauscht die gezeigte
// Quelle samt Auswahl.

#include <algorithm>

#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridKopfzeile.h"
#include "ui/controls/datagrid/DataGridSpaltenarten.h"
#include "ui/controls/datagrid/DataGridZeilenbereich.h"
#include "ui/controls/datagrid/Sortierlauf.h"
#include "ui/controls/datagrid/SortierteQuelle.h"
#include "ui/controls/datagrid/Spaltenschluessel.h"

namespace velmor::ui {

// ----- Kopfzeile -----

DataGridKopfzeile* DataGrid::Kopfleiste() const noexcept {
  FrameworkElement* k = kopfzeile_.get();
  // The header is held as a general element, so its type is checked before the cast. Another kind
  // of element gives null, and the callers then do nothing or take a width of 0.
  return k && k->TypVon().IstEin(DataGridKopfzeile::KlassenTyp()) ? static_cast<DataGridKopfzeile*>(k)
                                                                  : nullptr;
}

void DataGrid::KopfzeileVerbinden() {
  if (DataGridKopfzeile* k = Kopfleiste())
    k->Verbinde(this);
}

double DataGrid::KopfBreite(std::int32_t spalte) {
  DataGridKopfzeile* k = Kopfleiste();
  return k ? k->NatuerlicheBreite(spalte) : 0;
}

void DataGrid::KopfAuffrischen(DataGridColumn& spalte) {
  if (auto* kopf = dynamic_cast<DataGridColumnHeader*>(spalte.Kopf().get()))
    kopf->Auffrischen();
  if (DataGridKopfzeile* k = Kopfleiste())
    k->InvalidateMeasure();
}

void DataGrid::KopfzeileNeuAnordnen() {
  if (kopfzeile_)
    kopfzeile_->InvalidateArrange();
}

void DataGrid::KopfzeileVersetzen(double versatz, double einzug) {
  if (DataGridKopfzeile* k = Kopfleiste())
    k->SetzeVersatz(versatz, einzug);
}

void DataGrid::FilterDerSpalteGeaendert(DataGridColumn& spalte) {
  if (DataGridKopfzeile* k = Kopfleiste())
    k->ZeigeFilter(spalte);
}

void DataGrid::KlickeEcke() {
  // If the running edit refuses to end, neither the selection nor the display is touched.
  if (bearbeiteteZeile_ >= 0 && !Beende(true, false))
    return;
  SelectAll();
  Auffrischen();
}

// ----- Sortieren -----

void DataGrid::KopfGeklickt(DataGridColumn& spalte, bool hinzufuegen) {
  // Asked again after each step that can run foreign code, because the event handlers or the end
  // of an edit may remove the column, the source or the permission to sort.
  const auto darf = [&] {
    return gegeben_ && GetValue(CanUserSortColumnsProperty) && spalte.CanUserSort() &&
           spalte.DataGrid() == this;
  };
  if (!darf())
    return;
  // Keeps the column alive even if a handler takes it out of the grid.
  Ref<DataGridColumn> halt = std::static_pointer_cast<DataGridColumn>(spalte.shared_from_this());
  DataGridSortingEventArgs args(SortingEvent, halt);
  RaiseEvent(&args);
  if (args.Handled || !darf())
    return;
  // Runs backwards, so erasing an entry does not shift those still to be tested.
  for (std::size_t i = stufen_.size(); i-- > 0;)
    if (stufen_[i]->DataGrid() != this)
      stufen_.erase(stufen_.begin() + static_cast<std::ptrdiff_t>(i));
  if (bearbeiteteZeile_ >= 0 && !Beende(true, false))
    return;
  if (bearbeiteteZeile_ >= 0 || !darf())
    return;
  if (SortiereSelbst(spalte, hinzufuegen))
    return;
  // Für den Fall, dass die Basis inzwischen verschwand.
  std::vector<std::pair<Ref<DataGridColumn>, std::optional<ListSortDirection>>> vorher;
  // Stages and directions are saved, so that a refused sort can put back the old arrows together
  // with the old order.
  vorher.reserve(stufen_.size());
  for (const Ref<DataGridColumn>& s : stufen_)
    vorher.emplace_back(s, s->SortDirection());
  // Read before anything is cleared, as the next direction depends on it: ascending turns to
  // descending, while descending or none turns to ascending.
  const std::optional<ListSortDirection> richtung = spalte.SortDirection();
  if (!hinzufuegen) {
    for (const Ref<DataGridColumn>& s : stufen_)
      if (s.get() != &spalte)
        s->ClearValue(DataGridColumn::SortDirectionProperty, Vorrang::Lokal);
    stufen_.clear();
  }
  // With hinzufuegen a column that is already a stage keeps its rank and only changes direction; a
  // new one goes to the end as the weakest key.
  if (std::find(stufen_.begin(), stufen_.end(), halt) == stufen_.end())
    stufen_.push_back(halt);
  spalte.SetSortDirection(richtung == ListSortDirection::Ascending ? ListSortDirection::Descending
                                                                   : ListSortDirection::Ascending);
  if (!WendeSortierungAn()) {
    // All present stages lose their direction first, because the clicked column may not be among
    // the saved ones and would otherwise keep its arrow.
    for (const Ref<DataGridColumn>& s : stufen_)
      s->ClearValue(DataGridColumn::SortDirectionProperty, Vorrang::Lokal);
    stufen_.clear();
    for (auto& [s, r] : vorher) {
      stufen_.push_back(s);
      s->SetSortDirection(r);
    }
  }
}

bool DataGrid::WendeSortierungAn() {
  return gegeben_ ? WendeFolgeAn() : false;
}

// Returns false only when there is no base source. Falling back to the unsorted base counts as
// success, so KopfGeklickt does not restore its stages in that case.
bool DataGrid::WendeFolgeAn() {
  if (!gegeben_)
    return false;
  SortierteQuelle::Filterfunktion filter = LokalerFilter();
  const std::span<DataGridColumn* const> gruppen = GruppenSpalten();
  if (!stufen_.empty() || !gruppen.empty() || filter) {
    std::shared_ptr<SortierteQuelle> neu;
    // Mit lauter Spalten, die über ihre Bindung vergleichen, liest die Sicht jeden Schlüssel einmal
    // je Zeile statt in jedem Vergleich: zuerst die Gruppenspalten (immer aufsteigend), dann die
    // Sortierstufen, genau in der Folge von VergleicheStufen. Die Ordnung ist dieselbe.
    bool ausStufen = true;
    std::vector<SortierteQuelle::Sortierstufe> schluessel;
    schluessel.reserve(gruppen.size() + stufen_.size());
    const auto nimm = [&](DataGridColumn& s, ListSortDirection richtung) {
      ZellbindungRef bindung = SchluesselBindung(s);
      if (!bindung)
        return false;
      schluessel.push_back({std::move(bindung), richtung});
      return true;
    };
    // A single column without a key binding is enough to give up the key path, and the view then
    // compares through vergleich_.
    for (DataGridColumn* g : gruppen)
      if (!(ausStufen = nimm(*g, ListSortDirection::Ascending)))
        break;
    for (const Ref<DataGridColumn>& s : stufen_) {
      if (!ausStufen)
        break;
      ausStufen =
          nimm(*s, s->SortDirection() == ListSortDirection::Descending ? ListSortDirection::Descending
                                                                       : ListSortDirection::Ascending);
    }
    // With a filter alone there are no keys, so this case goes to Erzeuge as well.
    ausStufen = ausStufen && !schluessel.empty();
    if (ausStufen)
      neu = SortierteQuelle::AusStufen(gegeben_, std::move(schluessel), std::move(filter), lauf_);
    else
      neu = SortierteQuelle::Erzeuge(gegeben_, vergleich_, std::move(filter), lauf_);
    // Without an order the new view is unusable: it is detached before anyone shows it, the stages
    // are dropped and the base source takes over below.
    if (neu->Folge()) {
      WechsleQuelle(neu);
      return true;
    }
    neu->Trenne();
    LoeschePfeile();
  }
  // Without a view the base is already shown, and a switch would disturb edit and selection for
  // nothing.
  if (sicht_)
    WechsleQuelle(gegeben_);
  return true;
}

// Groups come first and always ascending, so rows of one group stay together; the stages decide
// only among equals, and 0 means equal in all of them.
std::int32_t DataGrid::VergleicheStufen(const ObjektRef& a, const ObjektRef& b) {
  for (DataGridColumn* g : GruppenSpalten())
    if (const std::int32_t r = g->Vergleiche(*lauf_, a, b); r != 0)
      return r;
  for (const Ref<DataGridColumn>& s : stufen_) {
    const std::int32_t r = s->Vergleiche(*lauf_, a, b);
    if (r == 0)
      continue;
    if (s->SortDirection() != ListSortDirection::Descending)
      return r;
    // Turned round by sign instead of by negation, because the smallest int32 has no positive
    // counterpart. A result of -5 becomes 1.
    return r < 0 ? 1 : -1;
  }
  return 0;
}

void DataGrid::VerwerfeSortierung() {
  // Stages go first, so the rebuild sees none. Groups and filters that remain still get a view
  // from WendeFolgeAn.
  LoeschePfeile();
  if (sicht_)
    WendeFolgeAn();
}

void DataGrid::LoeschePfeile() {
  // The member list is emptied before the properties are cleared, so code that reacts to the
  // change finds no stages. Columns that now belong elsewhere keep their direction.
  const std::vector<Ref<DataGridColumn>> alt = std::move(stufen_);
  stufen_.clear();
  for (const Ref<DataGridColumn>& s : alt)
    if (s->DataGrid() == this)
      s->ClearValue(DataGridColumn::SortDirectionProperty, Vorrang::Lokal);
}

void DataGrid::PruefeStufen() {
  const std::size_t vorher = stufen_.size();
  std::erase_if(stufen_, [this](const Ref<DataGridColumn>& s) { return s->DataGrid() != this; });
  // An unchanged count means that no stage lost its column, and the costly rebuild is spared.
  if (stufen_.size() == vorher || !gegeben_)
    return;
  if (!stufen_.empty())
    WendeFolgeAn();
  else
    VerwerfeSortierung();
}

void DataGrid::PruefeSortierung() {
  if (sicht_ && !sicht_->Folge())
    VerwerfeSortierung();
}

// Goes back to the base source without saving the selection or reporting new rows to the area,
// unlike WechsleQuelle; a caller that needs either must see to it.
void DataGrid::SortierungZuruecksetzen() {
  LoeschePfeile();
  if (!sicht_)
    return;
  quellAbo_ = {};
  std::shared_ptr<SortierteQuelle> alt = std::move(sicht_);
  sicht_ = nullptr;
  alt->Trenne();
  gezeigt_ = gegeben_;
  AbonniereGezeigte();
}

void DataGrid::WechsleQuelle(const ZeilenquelleRef& quelle) {
  BearbeitenErzwungenBeenden();
  // The selection is saved while the old view is still attached, because it is read through that
  // view; the wait until after Trenne would be too late.
  const GesicherteAuswahl gesichert = SichereAuswahl(sicht_.get());
  quellAbo_ = {};
  if (sicht_ && sicht_ != quelle)
    sicht_->Trenne();
  // Only a source other than the base can become sicht_; for the base, sicht_ stays null, which
  // the other methods read as "not sorted, grouped or filtered".
  SortierteQuelle* neu = quelle && quelle != gegeben_ ? quelle->AlsSortierte() : nullptr;
  sicht_ = neu ? std::static_pointer_cast<SortierteQuelle>(quelle) : nullptr;
  gezeigt_ = quelle;
  {
    // Was noch für die vorige Quelle wartet, steckt in der neuen schon drin.
    std::lock_guard lock(eingang_->sperre);
    eingang_->wartend.clear();
  }
  AbonniereGezeigte();
  GruppenVeraltet();
  // Comes after gezeigt_ and sicht_ have changed, since the saved selection is now placed into the
  // new order, and before the area learns of the new rows.
  StelleAuswahlWieder(gesichert, sicht_.get());
  ZeilenbereichAendere(ZeilenAenderung{ZeilenAenderungsArt::Neu, 0, 0});
  SynchronisiereSelectedIndex();
  if (auswahl_->Aktuell() >= 0)
    ScrolleZurAktuellen(false);
}

}  // namespace velmor::ui
