/*
 * Binds a grid row to an item and lays out its group headers, cells and details. Zeige takes the
 * new binding, matches the cells to the columns, moves the subscription to the new item and fills
 * the cells. Change reports reach the row through the shared melder_ state, directly on the grid's
 * thread or by a posted job, and end in ZeigeWert, which hands a column's exception to
 * MeldeOderWirf. Measuring must come before arranging, because ArrangeOverride uses the header
 * count and height that MeasureOverride leaves behind. After Trenne the null gitter_ makes
 * binding, realising and measuring return early.
 */
#include "ui/controls/datagrid/DataGridRow.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Fehler.h"
#include "ui/controls/datagrid/DataGridGroupHeader.h"
#include "ui/controls/datagrid/DataGridZeilenbereich.h"
#include "ui/controls/datagrid/Gruppierung.h"
#include "ui/core/Anwendung.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/INotifyPropertyChanged.h"

namespace velmor::ui {

namespace {

constexpr double kUnendlich = std::numeric_limits<double>::infinity();

// Must be called from inside a catch block, since current_exception and the bare throw both need
// an exception being handled. If the application does not take the report, the exception goes on
// to the caller.
void MeldeOderWirf() {
  if (!Anwendung::Melde(std::current_exception()))
    throw;
}

// Compares first, so an element that already has the wanted visibility gets no new local value in
// a layout pass.
void Sichtbar(UIElement& e, bool ja) {
  const ui::Visibility v = ja ? ui::Visibility::Visible : ui::Visibility::Collapsed;
  if (e.GetValue(UIElement::VisibilityProperty) != v)
    e.SetValue(UIElement::VisibilityProperty, v, Vorrang::Lokal);
}

}  // namespace

const Typ& DataGridRow::FehlerElement::KlassenTyp() {
  static const Typ typ("DataGridRow::FehlerElement", &FrameworkElement::KlassenTyp());
  return typ;
}

DataGridRow::FehlerElement::FehlerElement() {
  SetValue(IsHitTestVisibleProperty, false, Vorrang::Lokal);
}

const Typ& DataGridRow::KlassenTyp() {
  static const Typ typ("DataGridRow", &Control::KlassenTyp(), &DataGridRow::Einrichten);
  return typ;
}

void DataGridRow::Einrichten() {
  const Typ* t = &KlassenTyp();
  // A changed selection repaints the area. A row without an area, or one already separated, skips
  // this.
  IsSelectedPropertyKey = VelmorProperty<>::RegisterReadOnly<DataGridRow, bool>(
      "IsSelected", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool&) {
        if (auto* b = static_cast<DataGridRow&>(o).bereich_)
          b->InvalidateVisual();
      }});
  IsSelectedProperty = IsSelectedPropertyKey->Property;
  AlternationIndexPropertyKey =
      VelmorProperty<>::RegisterReadOnly<DataGridRow, std::int32_t>("AlternationIndex");
  AlternationIndexProperty = AlternationIndexPropertyKey->Property;
  FocusableProperty->OverrideMetadata(t, false);
  IsTabStopProperty->OverrideMetadata(t, false);
}

DataGridRow::Peerbauer& DataGridRow::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

DataGridRow::DataGridRow(DataGrid& gitter, DataGridZeilenbereich* bereich)
    : gitter_(&gitter), bereich_(bereich) {
  AutomationDaten().SetRolle(AutomationRolle::Tabellenzeile);
  // Dispatcher and thread are copied into the shared state, so a foreign thread can post work
  // without touching the row.
  melder_->dispatcher = gitter.dispatcher_;
  melder_->thread = gitter.Besitzerthread();
  // Ein fremder Thread kann noch für ein früheres Element melden; das kostet höchstens ein
  // überzähliges Neuzeigen der Zeile.
  melder_->hoerer = [m = melder_](const std::string&) {
    if (VelmorObject::AktuellerThread() != m->thread) {
      Melder::Stelle(m);
      return;
    }
    // The raw pointer is used only after the lock succeeded, and halt keeps the row alive during
    // the call. For an expired row the report is dropped.
    if (auto halt = m->zeile.lock())
      m->roh->ItemGeaendert(m->beobachtet.load());
  };
}

DataGridRow::~DataGridRow() {
  // The subscription ends first, then the watched address becomes null, so a report still under
  // way finds no sender that matches.
  itemAbo_ = {};
  melder_->beobachtet.store(nullptr);
  // Der Hörer hält den Zustand; ohne ihn bliebe der Kreis Zustand → Hörer → Zustand.
  melder_->hoerer = nullptr;
}

void DataGridRow::NachDemBau() {
  Control::NachDemBau();
  // A weak pointer to the row can be taken only once a shared owner exists, so this cannot be done
  // in the constructor.
  melder_->zeile = weak_from_this();
  melder_->roh = this;
  // Die Füllung unter dem Zeiger malt der Zeilenbereich.
  (void)Abonniere(IsPointerOverProperty, [](VelmorObject& o, const bool&, const bool&) {
    if (auto* b = static_cast<DataGridRow&>(o).bereich_)
      b->InvalidateVisual();
  });
}

// Lets go of the item and the cell paths before the pointers become null. The null gitter_ is the
// mark that the other methods test.
void DataGridRow::Trenne() noexcept {
  LoeseAbo();
  for (DataGridCell* z : liste_)
    z->LoesePfad();
  gitter_ = nullptr;
  bereich_ = nullptr;
}

Ref<AutomationPeer> DataGridRow::OnCreateAutomationPeer() {
  const Peerbauer& haken = PeerHaken();
  return haken ? haken(*this) : nullptr;
}

// Null stands both for an index outside the list and for a column whose cell is not realised at
// the moment.
DataGridCell* DataGridRow::ZelleZu(std::int32_t spalte) const noexcept {
  return spalte >= 0 && static_cast<std::size_t>(spalte) < zellen_.size()
             ? zellen_[static_cast<std::size_t>(spalte)].get()
             : nullptr;
}

void DataGridRow::Zeige(std::int32_t index, Zeilenzustand zustand, const ObjektRef& item, bool auffrischen) {
  if (!gitter_)
    return;
  const auto spalten = static_cast<std::size_t>(gitter_->Columns().Count());
  if (!auffrischen && index == index_ && zustand == zustand_ && item == item_ && zellen_.size() == spalten)
    return;
  index_ = index;
  zustand_ = zustand;
  item_ = item;
  // Index 7 gives 1 and index 8 gives 0. The test for negative indices is needed because -1 % 2 is
  // -1 in C++.
  const std::int32_t wechsel = index >= 0 ? index % 2 : 0;
  if (AlternationIndex() != wechsel)
    SetValue(AlternationIndexPropertyKey, wechsel);
  // The order matters: values need cells to go into, and the subscription stands before the values
  // are read, so a change in between leads to another showing instead of being lost.
  ErgaenzeZellen();
  AboAktualisieren();
  ZeigeZellen();
}

bool DataGridRow::ErgaenzeZellen() {
  if (!gitter_)
    return false;
  const auto spalten = static_cast<std::size_t>(gitter_->Columns().Count());
  if (zellen_.size() == spalten)
    return false;
  // With 5 cells and 3 columns, cells 3 and 4 leave the visual tree before resize drops them. With
  // too few cells, resize adds empty places, which RealisiereSpalten fills where the window wants
  // them. Passing false leaves the values to the caller; Zeige shows them right afterwards.
  if (zellen_.size() > spalten)
    for (std::size_t i = spalten; i < zellen_.size(); ++i)
      if (zellen_[i]) {
        zellen_[i]->LoesePfad();
        RemoveVisualChild(zellen_[i]);
      }
  zellen_.resize(spalten);
  BaueListe();
  RealisiereSpalten(false);
  return true;
}

bool DataGridRow::RealisiereSpalten(bool werteZeigen) {
  if (!gitter_)
    return false;
  const std::size_t n = std::min(zellen_.size(), static_cast<std::size_t>(gitter_->Columns().Count()));
  const std::vector<char>* fenster = bereich_ ? &bereich_->Spaltenfenster() : nullptr;
  bool geaendert = false;
  for (std::size_t i = 0; i < n; ++i) {
    // Without an area every column is realised. With one, a column beyond the end of its window
    // vector counts as not realised.
    const bool verwirklicht = !fenster || (i < fenster->size() && (*fenster)[i]);
    Ref<DataGridCell>& zelle = zellen_[i];
    if (verwirklicht && !zelle) {
      DataGridColumn& spalte = *gitter_->Columns()[static_cast<std::int32_t>(i)];
      Ref<UIElement> element;
      try {
        element = spalte.ErzeugeElement();
        // A null element takes the same way as an exception: if the report is accepted, the column
        // still gets a cell, with a FehlerElement in it.
        if (!element)
          throw base::UngueltigeOperationFehler(kKeinElement);
      } catch (...) {
        MeldeOderWirf();
        element = Neu<FehlerElement>();
      }
      zelle = Neu<DataGridCell>(spalte, std::move(element));
      AddVisualChild(zelle);
      geaendert = true;
      if (werteZeigen && index_ >= 0)
        ZeigeWert(spalte, *zelle, item_, zustand_);
    } else if (!verwirklicht && zelle) {
      // The place in zellen_ is empty before the cell is taken apart, and alt keeps the cell alive
      // until it has left the visual tree.
      Ref<DataGridCell> alt = std::move(zelle);
      zelle = nullptr;
      alt->LoesePfad();
      RemoveVisualChild(alt);
      geaendert = true;
    }
  }
  if (geaendert) {
    BaueListe();
    InvalidateMeasure();
  }
  return geaendert;
}

// Must run after zellen_ gains or loses a cell, because liste_ holds raw pointers that would
// dangle once the Ref is gone.
void DataGridRow::BaueListe() {
  liste_.clear();
  for (const auto& z : zellen_)
    if (z)
      liste_.push_back(z.get());
}

void DataGridRow::LeereZellen() {
  for (auto& z : zellen_)
    if (z) {
      z->LoesePfad();
      RemoveVisualChild(z);
    }
  zellen_.clear();
  liste_.clear();
  // With index -1 the row counts as unbound, so reports from the item or a path show nothing until
  // Zeige binds it again.
  index_ = -1;
  InvalidateMeasure();
}

void DataGridRow::ZeigeZellen() {
  if (!gitter_)
    return;
  ++neuzeigen_;
  const std::size_t n = std::min(zellen_.size(), static_cast<std::size_t>(gitter_->Columns().Count()));
  // Ein Wert darf die Spalten ändern; die Zeile hält ihr Element für die Dauer.
  const ObjektRef item = item_;
  // Showing a value may run code that removes cells or separates the row, so the cell count and
  // gitter_ are tested in each pass, and the local Ref keeps the current cell alive.
  for (std::size_t i = 0; i < n && i < zellen_.size() && gitter_; ++i)
    if (Ref<DataGridCell> zelle = zellen_[i])
      ZeigeWert(zelle->Spalte(), *zelle, item, zustand_);
}

void DataGridRow::ZeigeWert(DataGridColumn& spalte, DataGridCell& zelle, const ObjektRef& item,
                            Zeilenzustand zustand) {
  try {
    // Only an existing item gives the cell something to listen to; in the other states the path is
    // attached to null.
    zelle.HaengePfad(this, zustand == Zeilenzustand::Vorhanden ? item : nullptr);
    spalte.ZeigeWert(*zelle.Element(), item, zustand);
  } catch (...) {
    MeldeOderWirf();
  }
}

void DataGridRow::Melder::Stelle(const std::shared_ptr<Melder>& m) {
  // exchange sets the mark and returns its old value in one step, so of ten reports arriving
  // together only the first gets as far as Post.
  if (m->gestellt.exchange(true) || !m->dispatcher)
    return;
  m->dispatcher->Post(DispatcherPrioritaet::Normal, [m] {
    if (auto halt = m->zeile.lock())
      m->roh->ZeigeNeuVomDispatcher();
    else
      m->gestellt.store(false);
  });
}

void DataGridRow::ItemGeaendert(const void* sender) {
  // The sender is only compared by address and never dereferenced. After LoeseAbo the watched
  // address is null, so a late report ends here.
  if (!sender || sender != melder_->beobachtet.load())
    return;
  if (VelmorObject::AktuellerThread() != melder_->thread) {
    Melder::Stelle(melder_);
    return;
  }
  // Cleared before the values are read, so that a foreign change during the showing can post a new
  // job instead of being swallowed.
  melder_->gestellt.store(false);
  if (index_ >= 0)
    ZeigeZellen();
}

void DataGridRow::PfadGeaendert(DataGridCell& zelle) {
  if (VelmorObject::AktuellerThread() != melder_->thread) {
    Melder::Stelle(melder_);
    return;
  }
  melder_->gestellt.store(false);
  if (index_ < 0)
    return;
  // The cell is looked up among the present ones, since it may have left the row by now. Only this
  // cell is refreshed, and neuzeigen_ does not count it.
  for (DataGridCell* z : liste_)
    if (z == &zelle) {
      ZeigeWert(zelle.Spalte(), zelle, item_, zustand_);
      return;
    }
}

void DataGridRow::ZeigeNeuVomDispatcher() {
  melder_->gestellt.store(false);
  if (index_ >= 0)
    ZeigeZellen();
}

void DataGridRow::AboAktualisieren() {
  std::shared_ptr<INotifyPropertyChanged> ziel;
  if (zustand_ == Zeilenzustand::Vorhanden && item_)
    ziel = std::dynamic_pointer_cast<INotifyPropertyChanged>(item_);
  // An item without the interface, a null item and a row that is not Vorhanden all give an empty
  // ziel. Rebinding to the same source keeps the subscription.
  if (ziel.get() == abonniert_ && (ziel || !abonniert_))
    return;
  LoeseAbo();
  if (!ziel)
    return;
  try {
    const void* kennung = ziel.get();
    // Set before subscribing, because ItemGeaendert drops reports while this is null. abonniert_
    // follows only on success, so after a failure the next binding tries again.
    melder_->beobachtet.store(kennung);
    // Der Hörer hält nur den geteilten Zustand (so passt er in den Platz der Funktion selbst, und
    // ein Umbinden legt ihn nicht neu an); die Zeile nimmt die Meldung erst auf ihrem Thread.
    itemAbo_ = ziel->PropertyChanged().Abonniere(melder_->hoerer);
    abonniert_ = kennung;
  } catch (...) {
    melder_->beobachtet.store(nullptr);
    MeldeOderWirf();
  }
}

void DataGridRow::LoeseAbo() {
  // Both marks are cleared before the release, so reports arriving meanwhile are ignored and a
  // failing release still leaves the row marked as unsubscribed.
  melder_->beobachtet.store(nullptr);
  abonniert_ = nullptr;
  try {
    itemAbo_ = {};
  } catch (...) {
    MeldeOderWirf();
  }
}

void DataGridRow::SetzeAuswahl(bool gewaehlt, const DataGridColumn* aktuell) {
  if (IsSelected() != gewaehlt)
    SetValue(IsSelectedPropertyKey, gewaehlt);
  for (DataGridCell* z : liste_)
    z->SetzeZustand(gewaehlt, &z->Spalte() == aktuell);
}

void DataGridRow::SetzeZellauswahl(const DataGrid& gitter, const DataGridColumn* aktuell) {
  if (IsSelected())
    SetValue(IsSelectedPropertyKey, false);
  // The grid is asked by display position, not by list index, so the index is looked up in the
  // display order. With the order 2, 0, 1 the cell of column 0 stands at position 1.
  const auto folge = gitter.Anzeigefolge();
  for (DataGridCell* z : liste_) {
    const std::int32_t i = gitter.Columns().IndexOf(&z->Spalte());
    const auto stelle = static_cast<std::int32_t>(std::find(folge.begin(), folge.end(), i) - folge.begin());
    z->SetzeZustand(gitter.IstStelleGewaehlt(index_, stelle), &z->Spalte() == aktuell);
  }
}

void DataGridRow::PruefeDetails() {
  if (!gitter_)
    return;
  const bool gewollt =
      zustand_ == Zeilenzustand::Vorhanden && gitter_->ZeigtDetails(index_) && gitter_->ZeigtZellen(index_);
  const DataTemplateRef vorlage = gitter_->RowDetailsTemplate();
  // detailsGezeigt_ is true only when details_ exists, which is why the inner test may dereference
  // it. Unchanged details end here without a new measuring.
  if (gewollt == detailsGezeigt_) {
    if (!gewollt)
      return;
    if (details_->Content() == item_ && details_->ContentTemplate() == vorlage)
      return;
  }
  if (gewollt) {
    if (!details_) {
      details_ = Neu<ContentPresenter>();
      AddVisualChild(details_);
    }
    details_->SetValue(ContentPresenter::ContentTemplateProperty, vorlage, Vorrang::Lokal);
    details_->SetValue(ContentPresenter::ContentProperty, item_, Vorrang::Lokal);
    Sichtbar(*details_, true);
  } else if (details_) {
    // Hidden details give up the item, while the presenter itself stays for the next use.
    details_->SetValue(ContentPresenter::ContentProperty, Ref<VelmorObject>(), Vorrang::Lokal);
    Sichtbar(*details_, false);
  }
  detailsGezeigt_ = gewollt;
  InvalidateMeasure();
}

// Cuts the ties to the item but keeps cells, headers and presenter for the next binding. Index -1
// and the cleared state let a later Zeige with a real index get past its check for an unchanged
// binding.
void DataGridRow::Parke() {
  LoeseAbo();
  for (DataGridCell* z : liste_)
    z->LoesePfad();
  index_ = -1;
  zustand_ = Zeilenzustand::Keine;
  item_ = nullptr;
  if (details_) {
    details_->SetValue(ContentPresenter::ContentProperty, Ref<VelmorObject>(), Vorrang::Lokal);
    Sichtbar(*details_, false);
  }
  detailsGezeigt_ = false;
}

double DataGridRow::NatuerlicheBreite(std::int32_t spalte) {
  DataGridCell* z = ZelleZu(spalte);
  // Zero means no contribution, as the column layout takes the largest width over header and rows.
  if (!z || z->GetValue(UIElement::VisibilityProperty) != ui::Visibility::Visible)
    return 0;
  return z->NatuerlicheBreite();
}

double DataGridRow::BreiteDerDetails() const {
  if (bereich_)
    return bereich_->DetailsBreite();
  return gitter_ ? gitter_->SpaltenLage(gitter_->Columns().Count()) : 0;
}

graphics::Size DataGridRow::MeasureOverride(double breite, double hoehe) {
  (void)breite;
  if (!gitter_)
    return {};
  const double zeilenhoehe = gitter_->ZeilenHoehe();
  ZeigeGruppenkoepfe(BreiteDerDetails(), zeilenhoehe);
  const bool unendlich = std::isinf(hoehe);
  double h = unendlich ? zeilenhoehe : hoehe;
  const std::int32_t n = gitter_->Columns().Count();
  // With a free height and RowHeight NaN, the cells that set the height are measured first and the
  // others then get the result. With a row height of 24 and such a cell needing 40, the others are
  // measured at 40; details of 100 raise h to 140, and one group header of 24 makes 164 in all.
  if (unendlich && std::isnan(gitter_->RowHeight()))
    for (DataGridCell* z : liste_)
      if (z->Spalte().BestimmtZeilenhoehe()) {
        z->Measure(gitter_->SpaltenBreite(gitter_->Columns().IndexOf(&z->Spalte())), kUnendlich);
        const double d = z->Bedarf().Height;
        if (std::isfinite(d))
          h = std::max(h, d);
      }
  for (std::size_t i = 0; i < zellen_.size() && static_cast<std::int32_t>(i) < n; ++i) {
    DataGridCell* z = zellen_[i].get();
    if (!z || (unendlich && std::isnan(gitter_->RowHeight()) && z->Spalte().BestimmtZeilenhoehe()))
      continue;
    z->Measure(gitter_->SpaltenBreite(static_cast<std::int32_t>(i)), h);
  }
  if (detailsGezeigt_ && details_) {
    details_->Measure(BreiteDerDetails(), kUnendlich);
    if (unendlich)
      h += details_->Bedarf().Height;
  }
  return {gitter_->SpaltenLage(n), kopfHoehe_ + (zellenGezeigt_ ? h : 0)};
}

void DataGridRow::ZeigeGruppenkoepfe(double breite, double zeilenhoehe) {
  // Kopf 0 and Tiefe -1 leave the loop below empty, so a row without groups gets no header and
  // shows its cells.
  Gruppierung::Zeilenlage lage{0, -1, true};
  const Gruppierung* gruppen = index_ >= 0 ? gitter_->Gruppen() : nullptr;
  if (gruppen)
    lage = gruppen->Lage(index_, gitter_->ZugeklappteGruppen());
  zellenGezeigt_ = lage.Sichtbar;
  std::int32_t n = 0;
  for (std::int32_t e = lage.Kopf; gruppen && e <= lage.Tiefe; ++e) {
    const Gruppierung::Gruppe* g = gruppen->Suche(e, index_);
    if (!g)
      continue;
    // Headers are created only when the pool is too small and are never removed, just collapsed.
    // Levels 1 to 2 at a row height of 24 use two headers and give kopfHoehe_ 48.
    if (static_cast<std::size_t>(n) == koepfe_.size()) {
      koepfe_.push_back(Neu<DataGridGroupHeader>(gitter_));
      AddVisualChild(koepfe_.back());
    }
    DataGridGroupHeader& k = *koepfe_[static_cast<std::size_t>(n++)];
    k.Zeige(e, g->Von, g->Text, g->Anzahl(), gitter_->ZugeklappteGruppen().contains(g->Schluessel));
    Sichtbar(k, true);
    k.Measure(breite, zeilenhoehe);
  }
  for (std::size_t i = static_cast<std::size_t>(n); i < koepfe_.size(); ++i)
    Sichtbar(*koepfe_[i], false);
  koepfeGezeigt_ = n;
  kopfHoehe_ = n * zeilenhoehe;
}

graphics::Size DataGridRow::ArrangeOverride(double breite, double hoehe) {
  if (!gitter_)
    return {breite, hoehe};
  // The scroll offset is added to headers, details and frozen cells, which therefore stay in place
  // when the area scrolls sideways.
  const double x0 = bereich_ ? bereich_->Offset().X : 0;
  const double frost = gitter_->FrostBreite();
  const double detailsBreite = BreiteDerDetails();
  const double kopfZeile = koepfeGezeigt_ > 0 ? kopfHoehe_ / koepfeGezeigt_ : 0;
  for (std::int32_t i = 0; i < koepfeGezeigt_; ++i)
    koepfe_[static_cast<std::size_t>(i)]->Arrange(x0, i * kopfZeile, detailsBreite, kopfZeile);
  // Headers take their share first, then the details, and the cells get what is left. A height of
  // 100 with headers of 24 and details of 30 leaves 46 for the cells; the limits keep each part
  // from going negative.
  const double oben = std::min(kopfHoehe_, std::max(0.0, hoehe));
  const double r = std::max(0.0, hoehe - oben);
  double detailsHoehe = 0;
  if (detailsGezeigt_ && details_ && std::isfinite(details_->Bedarf().Height))
    detailsHoehe = std::min(details_->Bedarf().Height, r);
  zellenHoehe_ = r - detailsHoehe;
  const std::int32_t n = gitter_->Columns().Count();
  for (std::size_t i = 0; i < zellen_.size() && static_cast<std::int32_t>(i) < n; ++i) {
    DataGridCell* z = zellen_[i].get();
    if (!z)
      continue;
    const auto s = static_cast<std::int32_t>(i);
    const bool eingefroren = gitter_->IstEingefroren(s).Eingefroren;
    const double lage = gitter_->SpaltenLage(s);
    const double w = gitter_->SpaltenBreite(s);
    z->Arrange(eingefroren ? lage + x0 : lage, oben, w, zellenHoehe_);
    // A scrolling cell is cut where it would lie under the frozen columns. With offset 50, frozen
    // width 100 and a left edge at 120, its first 30 units are hidden. A result of zero or less
    // removes the cut.
    DataGrid::Beschneide(*z, !eingefroren && frost > 0 ? x0 + frost - lage : 0, w, zellenHoehe_);
  }
  if (details_ && detailsHoehe > 0)
    details_->Arrange(x0, oben + zellenHoehe_, detailsBreite, detailsHoehe);
  return {breite, hoehe};
}

}  // namespace velmor::ui
