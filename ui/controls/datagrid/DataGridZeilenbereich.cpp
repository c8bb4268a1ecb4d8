/*
 * Keeps row elements for the visible stretch of the grid and a small margin around it, and places
 * them at a scroll offset. Measuring derives the row range from the offset, asks the source for
 * it, matches elements to rows, distributes the column widths and measures the rows; with variable
 * heights it repeats, because measured heights can shift the range. Arranging then places the rows
 * by the height map hoehen_. Scrolling and source changes alter state and request a new measure.
 * Elements wander between zeilen_, which is kept in index order, and geparkt_, the hidden stock
 * for reuse. Calls into the grid can detach the area, so gitter_ is tested again after several of
 * them.
 */
#include "ui/controls/datagrid/DataGridZeilenbereich.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridRow.h"
#include "ui/controls/datagrid/DataGridZeilenkoepfe.h"
#include "ui/core/Anwendung.h"

namespace velmor::ui {

namespace {

constexpr double kUnendlich = std::numeric_limits<double>::infinity();
constexpr std::int32_t kMaxIndex = std::numeric_limits<std::int32_t>::max();

// The end is exclusive, so an empty range such as {0, 0} contains no row.
bool In(std::int32_t i, DataGridZeilenbereich::Bereich b) noexcept {
  return i >= b.Anfang && i < b.Ende;
}

}  // namespace

const Typ& DataGridZeilenbereich::KlassenTyp() {
  static const Typ typ("DataGridZeilenbereich", &FrameworkElement::KlassenTyp(),
                       &DataGridZeilenbereich::EinrichtenEingabe);
  return typ;
}

DataGridZeilenbereich::DataGridZeilenbereich(DataGrid& gitter) : gitter_(&gitter) {
  // zeilen_ and naechste_ get the same capacity because Realisiere swaps them after filling the
  // second one.
  zeilen_.reserve(kMaxZeilen);
  naechste_.reserve(kMaxZeilen);
  gemessen_.reserve(kMaxZeilen);
  geparkt_.reserve(kMaxZeilen);
}

DataGridZeilenbereich::~DataGridZeilenbereich() {
  Trenne();
}

// Cuts the rows' link to the grid and then its own. A second call does nothing, so the destructor
// can follow an earlier explicit call. naechste_ is included because Realisiere holds rows there
// while it is running.
void DataGridZeilenbereich::Trenne() noexcept {
  if (!gitter_)
    return;
  for (auto* liste : {&zeilen_, &geparkt_, &naechste_})
    for (const auto& z : *liste)
      z->Trenne();
  gitter_ = nullptr;
}

std::int32_t DataGridZeilenbereich::Anzahl() const {
  return gitter_ ? gitter_->ZaehleZeilen() : 0;
}

// Brings the height map up to the present base height and row count. It has to run before
// positions are read for a source that may have changed, as MissLauf and RolleInsBild do.
void DataGridZeilenbereich::Karte() {
  hoehen_.SetGrundhoehe(zeilenhoehe_);
  hoehen_.SetAnzahl(Anzahl());
}

double DataGridZeilenbereich::Gesamthoehe() const {
  return std::min(Zeilenhoehen::kMaxVersatz, hoehen_.Oben(hoehen_.Anzahl()));
}

double DataGridZeilenbereich::MaxY() const {
  return std::max(0.0, Gesamthoehe() - sicht_);
}

// Rows can differ in height when RowHeight is NaN, or when details or group heads may add to them.
// Otherwise a single measuring pass with one common height is enough.
bool DataGridZeilenbereich::Variabel() const {
  return gitter_ && (std::isnan(gitter_->RowHeight()) || gitter_->KannDetails() || gitter_->HatGruppen());
}

// Adds up to two spare rows on both sides of the visible ones. With 100 rows of height 20, y = 100
// and h = 100, the first row is 5; row 10 starts exactly at 200 and drops out, so the last is 9.
// The result is {3, 12}, that is rows 3 to 11.
DataGridZeilenbereich::Bereich DataGridZeilenbereich::RealisierBereich(double y, double h) const {
  const std::int32_t n = hoehen_.Anzahl();
  if (n <= 0)
    return {0, 0};
  const std::int32_t erste = std::max(hoehen_.IndexBei(y), 0);
  const std::int32_t unten = std::max(hoehen_.IndexBei(y + h), 0);
  std::int32_t letzte = unten;
  // Eine Zeile, die den unteren Rand nur berührt, ist nicht sichtbar.
  if (erste < unten && hoehen_.Oben(unten) >= y + h)
    --letzte;
  const std::int32_t von = std::max(erste - 2, 0);
  // The cap on kMaxSichtbar keeps a very tall view from realising an unbounded number of rows. The
  // margin is added in 64 bits, before the row count limits it.
  const std::int64_t bis =
      std::min<std::int64_t>(static_cast<std::int64_t>(std::min(letzte, erste + (kMaxSichtbar - 1))) + 3, n);
  return {von, static_cast<std::int32_t>(bis)};
}

// The row headers are built the first time they are wanted. After that they are hidden or shown
// but stay a child, so switching them on again builds nothing.
void DataGridZeilenbereich::PruefeZeilenkoepfe() {
  const auto k = static_cast<std::uint8_t>(gitter_->HeadersVisibility());
  const bool zeilen = (k & static_cast<std::uint8_t>(DataGridHeadersVisibility::Row)) != 0;
  if (zeilen && !koepfe_) {
    koepfe_ = gitter_->ErzeugeZeilenkoepfe();
    if (koepfe_)
      AddVisualChild(koepfe_);
  }
  if (koepfe_) {
    const ui::Visibility v = zeilen ? ui::Visibility::Visible : ui::Visibility::Collapsed;
    if (koepfe_->GetValue(UIElement::VisibilityProperty) != v)
      koepfe_->SetValue(UIElement::VisibilityProperty, v, Vorrang::Lokal);
  }
}

graphics::Size DataGridZeilenbereich::MeasureOverride(double breite, double hoehe) {
  if (!gitter_)
    return {};
  gitter_->VerarbeiteEingang();
  // Working through the pending input can detach the area from its grid.
  if (!gitter_)
    return {};
  zeilenhoehe_ = gitter_->ZeilenHoehe();
  verfuegbar_ = breite;
  // With unbounded height every row would count as visible, so the height of kMaxSichtbar rows
  // takes its place.
  sicht_ = std::isinf(hoehe) ? kMaxSichtbar * zeilenhoehe_ : hoehe;
  PruefeZeilenkoepfe();
  const bool koepfeSichtbar =
      koepfe_ && koepfe_->GetValue(UIElement::VisibilityProperty) == ui::Visibility::Visible;
  kopfBreite_ = koepfeSichtbar ? std::max(0.0, gitter_->ZeilenkoepfeBreite()) : 0;
  variabel_ = Variabel();
  if (!variabel_)
    hoehen_.Leere();

  for (std::int32_t durchgang = 0; durchgang < kMaxDurchgaenge && gitter_; ++durchgang) {
    const Lauf lauf = MissLauf();
    if (!variabel_)
      break;
    // Gemessene Höhen können Zeilen verschoben haben: der Versatz bleibt an der ersten sichtbaren
    // Zeile, oder am Ende, wenn die Sicht dort stand.
    const double max = MaxY();
    // Example: row 10 was first with 5 units scrolled away. If the rows above it turn out to be
    // 260 high instead of 200, y becomes 265 and row 10 stays where the user saw it.
    double y = lauf.AmEnde ? max : std::clamp(hoehen_.Oben(lauf.Erste) + lauf.Innen, 0.0, max);
    // A row that RolleInsBild asked for must still be in view once real heights are known. The
    // lower edge is handled first and the upper edge second, so a row taller than the view shows
    // its top.
    if (halte_ >= 0 && halte_ < hoehen_.Anzahl()) {
      const double oben = hoehen_.Oben(halte_);
      const double unten = oben + hoehen_.Hoehe(halte_);
      if (y + sicht_ < unten)
        y = unten - sicht_;
      if (oben < y)
        y = oben;
      y = std::clamp(y, 0.0, max);
    }
    versatzY_ = y;
    // If the corrected offset needs the same rows that were just measured, the layout has settled.
    // Otherwise the next pass measures the new range, up to kMaxDurchgaenge times.
    if (RealisierBereich(y, sicht_) == lauf.Zeilen)
      break;
  }
  // The hold lasts for one measure; kept longer, it would pull the view back to that row on later
  // passes.
  halte_ = -1;
  if (!gitter_)
    return {};
  if (koepfe_ && koepfe_->GetValue(UIElement::VisibilityProperty) != ui::Visibility::Collapsed) {
    koepfe_->Measure(kopfBreite_, sicht_);
    if (auto* k = dynamic_cast<DataGridZeilenkoepfe*>(koepfe_.get()))
      k->ZeigeNummern(kopfBreite_, sicht_);
  }
  InvalidateVisual();
  // Without a width limit the columns and row headers determine the width. The height shrinks to
  // the content when the rows do not fill the view.
  return {std::isfinite(breite) ? breite : inhaltBreite_ + kopfBreite_, std::min(sicht_, Gesamthoehe())};
}

// One pass: settle which rows are realised, then distribute widths and measure. Aendere sets
// geaendertImLauf_, so when the source reports a change while rows are requested or shown, the
// range is worked out again, at most kMaxWiederholungen times. The returned Lauf is what
// MeasureOverride uses to keep the view steady.
DataGridZeilenbereich::Lauf DataGridZeilenbereich::MissLauf() {
  Lauf lauf;
  const bool fensterGeaendert = BerechneSpaltenFenster();
  geaendertImLauf_ = true;
  for (std::int32_t wiederholung = 0; wiederholung < kMaxWiederholungen && geaendertImLauf_ && gitter_;
       ++wiederholung) {
    geaendertImLauf_ = false;
    Karte();
    const double max = MaxY();
    versatzY_ = std::clamp(versatzY_, 0.0, max);
    // Half a unit of tolerance absorbs rounding. The test against 0 keeps content that fits
    // entirely from counting as scrolled to the end.
    lauf.AmEnde = versatzY_ > 0 && versatzY_ >= max - 0.5;
    lauf.Erste = hoehen_.Anzahl() > 0 ? std::max(hoehen_.IndexBei(versatzY_), 0) : 0;
    lauf.Innen = versatzY_ - hoehen_.Oben(lauf.Erste);
    lauf.Zeilen = RealisierBereich(versatzY_, sicht_);
    const std::int32_t bearbeitet = gitter_->BearbeiteteZeile();
    // The grid hears that the edited row is leaving the range before any elements are reassigned.
    if (bearbeitet >= 0 && !In(bearbeitet, lauf.Zeilen))
      gitter_->BearbeitenBeimWegrollen();
    if (const ZeilenquelleRef& quelle = gitter_->GezeigteQuelle()) {
      try {
        quelle->Fordere(lauf.Zeilen.Anfang, lauf.Zeilen.Ende);
      } catch (...) {
        if (!Anwendung::Melde(std::current_exception()))
          throw;
      }
    }
    // Taken over and reset before Realisiere runs, so a range that Aendere reports during it
    // survives for the next round instead of being wiped afterwards.
    const Bereich auffrischen{auffrischenAnfang_, auffrischenEnde_};
    auffrischenAnfang_ = kLeerAnfang;
    auffrischenEnde_ = kLeerEnde;
    Realisiere(lauf.Zeilen, auffrischen);
  }
  if (!gitter_)
    return lauf;

  gemessen_.clear();
  for (const auto& z : zeilen_)
    gemessen_.push_back(z.get());
  // Widths are distributed over all realised rows before any row is measured, because the total
  // width read below is what the rows are measured with.
  gitter_->VerteileBreiten(gemessen_, verfuegbar_ - kopfBreite_);
  gemessen_.clear();

  // New widths can move columns into or out of view, so the window is computed a second time. The
  // call stands to the left of the || so that it runs even when the first computation already
  // found a change.
  if (BerechneSpaltenFenster() || fensterGeaendert)
    for (const auto& z : zeilen_)
      if (z->RealisiereSpalten(true))
        ZeigeAuswahl(*z);

  inhaltBreite_ = gitter_->SpaltenLage(gitter_->Columns().Count());
  const auto version = static_cast<std::int32_t>(gitter_->SpaltenVersion());
  for (const auto& z : zeilen_) {
    // A row that has not seen the current column version must be invalidated, or it could keep its
    // old measure when the size offered to it is unchanged.
    if (z->LayoutVersion() != version) {
      z->SetLayoutVersion(version);
      z->InvalidateMeasure();
    }
    // With variable heights the row is offered unlimited height and its answer goes into the
    // height map. A row without an index has no place there and is left out.
    z->Measure(inhaltBreite_, variabel_ ? kUnendlich : zeilenhoehe_);
    if (variabel_ && z->Index() >= 0)
      hoehen_.Setze(z->Index(), z->Bedarf().Height);
  }
  return lauf;
}

// The element is hidden but remains a visual child, so Hole can hand it out again without building
// it.
void DataGridZeilenbereich::Parke(const Ref<DataGridRow>& zeile) {
  if (zeile->GetValue(UIElement::VisibilityProperty) != ui::Visibility::Collapsed)
    zeile->SetValue(UIElement::VisibilityProperty, ui::Visibility::Collapsed, Vorrang::Lokal);
  geparkt_.push_back(zeile);
  zeile->Parke();
}

// Returns a visible element, parked or new. It still carries no valid content for its new place
// until Realisiere calls Zeige on it.
Ref<DataGridRow> DataGridZeilenbereich::Hole() {
  if (!geparkt_.empty()) {
    Ref<DataGridRow> z = std::move(geparkt_.back());
    geparkt_.pop_back();
    z->SetValue(UIElement::VisibilityProperty, ui::Visibility::Visible, Vorrang::Lokal);
    return z;
  }
  auto z = Neu<DataGridRow>(*gitter_, this);
  // Die Zeilenköpfe bleiben das letzte Kind.
  if (koepfe_)
    InsertVisualChild(std::max(KinderAnzahl() - 1, 0), z);
  else
    AddVisualChild(z);
  return z;
}

// Merges the old rows with the new range; both run in index order, so a row that stays keeps its
// element. Example: rows 3 to 12 are shown and the range becomes {5, 15}. Rows 3 and 4 are parked,
// 5 to 12 stay, and 13 and 14 take the two parked elements.
void DataGridZeilenbereich::Realisiere(Bereich bereich, Bereich auffrischen) {
  const std::int32_t bearbeitet = gitter_->BearbeiteteZeile();
  Ref<DataGridRow> beiseite;
  // The edited row is set aside instead of parked, since a parked element could be handed out for
  // another row while its editor is still open.
  auto weg = [&](const Ref<DataGridRow>& z) {
    if (bearbeitet >= 0 && z->Index() == bearbeitet && !beiseite)
      beiseite = z;
    else
      Parke(z);
  };
  std::size_t k = 0;
  std::size_t e = zeilen_.size();
  // Rows outside the range are parked before the main loop, so that Hole finds them there and
  // builds fewer new elements.
  while (k < e && zeilen_[k]->Index() < bereich.Anfang)
    weg(zeilen_[k++]);
  while (e > k && zeilen_[e - 1]->Index() >= bereich.Ende)
    weg(zeilen_[--e]);
  const ZeilenquelleRef quelle = gitter_->GezeigteQuelle();
  const std::int32_t n = quelle ? quelle->Anzahl() : 0;
  for (std::int32_t j = bereich.Anfang;
       j < bereich.Ende && naechste_.size() < static_cast<std::size_t>(kMaxZeilen); ++j) {
    while (k < e && zeilen_[k]->Index() < j)
      weg(zeilen_[k++]);
    Ref<DataGridRow> z;
    if (k < e && zeilen_[k]->Index() == j)
      z = zeilen_[k++];
    else
      z = Hole();
    naechste_.push_back(z);
    ObjektRef item;
    Zeilenzustand zustand = Zeilenzustand::Keine;
    // The source may have fewer rows than the range expects; places beyond its end are shown with
    // the state Keine.
    if (quelle && j < n) {
      try {
        zustand = quelle->Zustand(j, item);
      } catch (...) {
        if (!Anwendung::Melde(std::current_exception()))
          throw;
        // A handled error affects this one row, which shows the error state; the rows after it are
        // still filled.
        zustand = Zeilenzustand::Fehler;
        item = nullptr;
      }
    }
    z->Zeige(j, zustand, item, In(j, auffrischen));
    ZeigeAuswahl(*z);
  }
  for (; k < e; ++k)
    weg(zeilen_[k]);
  // The edited row was scrolled out of the range but stays realised. It goes to the matching end
  // to keep the index order that the binary search in ZeileZu relies on.
  if (beiseite) {
    if (beiseite->Index() < bereich.Anfang)
      naechste_.insert(naechste_.begin(), beiseite);
    else
      naechste_.push_back(beiseite);
  }
  std::swap(zeilen_, naechste_);
  naechste_.clear();
  // The hidden stock is limited. Surplus elements are detached from the grid before they leave the
  // visual tree.
  while (geparkt_.size() > kMaxGeparkt) {
    Ref<DataGridRow> z = std::move(geparkt_.back());
    geparkt_.pop_back();
    z->Trenne();
    RemoveVisualChild(z);
  }
}

// Marks in fenster_ which columns need cells and reports whether a mark changed. Frozen columns,
// the edited column and unmeasured Auto columns are marked wherever they lie, provided they are
// visible. For the rest, offset 300, frozen width 100 and window 500 give the stretch from 400 to
// 800, widened by kSpaltenRand on both sides.
bool DataGridZeilenbereich::BerechneSpaltenFenster() {
  const std::int32_t n = gitter_->Columns().Count();
  bool geaendert = false;
  if (fenster_.size() != static_cast<std::size_t>(n)) {
    fenster_.assign(static_cast<std::size_t>(n), 0);
    geaendert = true;
  }
  const double inhalt = gitter_->SpaltenLage(n);
  const double fenster = std::isfinite(verfuegbar_) ? std::max(0.0, verfuegbar_ - kopfBreite_) : inhalt;
  const double frost = gitter_->FrostBreite();
  const DataGridColumn* bearbeitet = gitter_->BearbeiteteSpalte();
  const double links = versatzX_ + frost - kSpaltenRand;
  const double rechts = versatzX_ + fenster + kSpaltenRand;
  for (std::int32_t i = 0; i < n; ++i) {
    const DataGridColumn& spalte = *gitter_->Columns()[i];
    bool ja;
    if (spalte.Visibility() != ui::Visibility::Visible) {
      ja = false;
    } else if (gitter_->IstEingefroren(i).Eingefroren || &spalte == bearbeitet) {
      ja = true;
    } else if (spalte.Width().IsAuto() && !gitter_->SpalteGemessen(i)) {
      // An Auto column has to have cells once before its content can be measured, even if it lies
      // outside the view.
      ja = true;
    } else {
      const double lage = gitter_->SpaltenLage(i);
      ja = inhalt > 0 && lage + gitter_->SpaltenBreite(i) >= links && lage <= rechts;
    }
    char& eintrag = fenster_[static_cast<std::size_t>(i)];
    if (eintrag != static_cast<char>(ja)) {
      eintrag = static_cast<char>(ja);
      geaendert = true;
    }
  }
  return geaendert;
}

graphics::Size DataGridZeilenbereich::ArrangeOverride(double breite, double hoehe) {
  verfuegbar_ = breite;
  sicht_ = hoehe;
  if (gitter_)
    OrdneAn();
  return {breite, hoehe};
}

void DataGridZeilenbereich::SchiebeKopfzeile() {
  // The column headers are given their own offset, shifted by the width of the row headers,
  // because the columns begin to the right of these.
  if (gitter_)
    gitter_->KopfzeileVersetzen(versatzX_ - kopfBreite_, kopfBreite_);
}

void DataGridZeilenbereich::OrdneAn() {
  // Content or window may have changed since the offset was set. Content of 800 with row headers
  // of 40 in a width of 600 allows at most 240, so an offset of 300 is drawn back to 240.
  versatzX_ = std::clamp(versatzX_, 0.0, std::max(0.0, inhaltBreite_ + kopfBreite_ - verfuegbar_));
  SchiebeKopfzeile();
  const double x = kopfBreite_ - versatzX_;
  // Eingefrorene Zellen und ihre Schnitte hängen an der Frostbreite, nicht an der Lage der Zeile.
  const double frost = gitter_->FrostBreite();
  const bool frostNeu = frost != frostAlt_;
  frostAlt_ = frost;
  for (const auto& z : zeilen_) {
    if (frostNeu)
      z->InvalidateArrange();
    const std::int32_t i = z->Index();
    if (i < 0)
      continue;
    z->Arrange(x, hoehen_.Oben(i) - versatzY_, inhaltBreite_, hoehen_.Hoehe(i));
  }
  if (koepfe_ && koepfe_->GetValue(UIElement::VisibilityProperty) != ui::Visibility::Collapsed) {
    koepfe_->Arrange(0, 0, kopfBreite_, sicht_);
    // Die Nummern folgen den Zeilen auch dann, wenn der Streifen selbst gleich blieb.
    if (auto* k = dynamic_cast<DataGridZeilenkoepfe*>(koepfe_.get()))
      k->OrdneNummern(kopfBreite_);
  }
  ausdehnungB_ = inhaltBreite_ + kopfBreite_;
  ausdehnungH_ = Gesamthoehe();
  // Comes last because a pending edit of a new row can start only once its row has been placed.
  gitter_->NachZeilenAnordnen();
}

// NaN leaves that axis as it is, and other values are limited to the scrollable range. Scrolling
// drops a row held by RolleInsBild. An unchanged offset returns without requesting a layout.
void DataGridZeilenbereich::SetOffset(graphics::Point versatz) {
  const double x = std::isnan(versatz.X)
                       ? versatzX_
                       : std::clamp(versatz.X, 0.0, std::max(0.0, inhaltBreite_ + kopfBreite_ - verfuegbar_));
  const double y = std::isnan(versatz.Y) ? versatzY_ : std::clamp(versatz.Y, 0.0, MaxY());
  halte_ = -1;
  if (x == versatzX_ && y == versatzY_)
    return;
  // Checked while the old offset still applies. Sideways scrolling needs no such check, because
  // the column window keeps the edited column regardless of its position.
  if (gitter_ && y != versatzY_) {
    const std::int32_t bearbeitet = gitter_->BearbeiteteZeile();
    if (bearbeitet >= 0 && !In(bearbeitet, RealisierBereich(y, sicht_)))
      gitter_->BearbeitenBeimWegrollen();
  }
  versatzX_ = x;
  versatzY_ = y;
  SchiebeKopfzeile();
  InvalidateMeasure();
  InvalidateVisual();
  if (koepfe_)
    koepfe_->InvalidateVisual();
}

// Scrolls by the smallest amount that shows the row and, if it is valid and not frozen, the
// column. With a view of 100 at offset 0, a row from 200 to 220 gives y = 120. A row number
// outside the list is moved to the nearest valid one.
void DataGridZeilenbereich::RolleInsBild(std::int32_t zeile, std::int32_t spalte) {
  if (!gitter_)
    return;
  Karte();
  const std::int32_t n = hoehen_.Anzahl();
  if (n <= 0)
    return;
  const std::int32_t r = std::clamp(zeile, 0, n - 1);
  const double oben = hoehen_.Oben(r);
  const double unten = oben + hoehen_.Hoehe(r);
  double y = versatzY_;
  if (y + sicht_ < unten)
    y = unten - sicht_;
  // The upper edge is applied last, so a row taller than the view shows its beginning.
  y = std::min(oben, y);
  double x = versatzX_;
  if (spalte >= 0 && spalte < gitter_->Columns().Count() && !gitter_->IstEingefroren(spalte).Eingefroren) {
    const double lage = gitter_->SpaltenLage(spalte);
    const double rand = lage + gitter_->SpaltenBreite(spalte);
    const double band = verfuegbar_ - kopfBreite_;
    if (rand > x + band)
      x = rand - band;
    const double frost = gitter_->FrostBreite();
    // Scrolling columns start to the right of the frozen ones. With x = 100, frozen width 80 and a
    // column at 150, the column is partly covered, and x = 70 puts it right beside the frozen
    // edge.
    if (lage < x + frost)
      x = lage - frost;
  }
  SetOffset({x, y});
  // The hold is set after SetOffset, which clears it.
  if (std::isnan(gitter_->RowHeight())) {
    // Die Höhen sind Schätzungen, bis die Zeilen gemessen sind: das nächste Messen rückt nach.
    halte_ = r;
    InvalidateMeasure();
  }
}

// Records the change and leaves the work to the next measure; several reports before then join
// into one range. Geladen for rows 10 to 14 and again for 20 to 24 refreshes 10 up to 25,
// including the rows between. It keeps the known heights, whereas other kinds refresh everything,
// and changes in the row set also empty the height map.
void DataGridZeilenbereich::Aendere(ZeilenAenderungsArt art, std::int32_t anfang, std::int32_t anzahl) {
  geaendertImLauf_ = true;
  if (art == ZeilenAenderungsArt::Neu && gitter_)
    gitter_->VergissSpaltenMessungen();
  if (art == ZeilenAenderungsArt::Neu || art == ZeilenAenderungsArt::Eingefuegt ||
      art == ZeilenAenderungsArt::Entfernt)
    hoehen_.Leere();
  if (art == ZeilenAenderungsArt::Geladen) {
    // The sum is formed in 64 bits and then limited, because anfang plus anzahl can exceed the
    // 32-bit range.
    const std::int64_t ende =
        std::min<std::int64_t>(static_cast<std::int64_t>(anfang) + std::max(anzahl, 0), kMaxIndex);
    auffrischenAnfang_ = std::min(auffrischenAnfang_, anfang);
    auffrischenEnde_ = std::max(auffrischenEnde_, static_cast<std::int32_t>(ende));
  } else {
    auffrischenAnfang_ = std::min(auffrischenAnfang_, 0);
    auffrischenEnde_ = kMaxIndex;
  }
  InvalidateMeasure();
  InvalidateVisual();
}

void DataGridZeilenbereich::SpaltenNeuAufbauen() {
  if (!gitter_)
    return;
  // The edit has to end first, while the cells that hold its editor still exist.
  gitter_->BearbeitenErzwungenBeenden();
  for (const auto& z : zeilen_)
    z->LeereZellen();
  // Parked rows are emptied too; otherwise they would come back through Hole with cells of the old
  // columns.
  for (const auto& z : geparkt_)
    z->LeereZellen();
  auffrischenAnfang_ = std::min(auffrischenAnfang_, 0);
  auffrischenEnde_ = kMaxIndex;
  InvalidateMeasure();
  InvalidateVisual();
}

void DataGridZeilenbereich::AktualisiereAuswahl() {
  if (!gitter_)
    return;
  for (const auto& z : zeilen_)
    ZeigeAuswahl(*z);
  InvalidateVisual();
  if (koepfe_)
    koepfe_->InvalidateVisual();
}

void DataGridZeilenbereich::ZeigeAuswahl(DataGridRow& zeile) {
  if (!gitter_)
    return;
  const std::int32_t i = zeile.Index();
  // Null for every row but the current one, which removes the mark of the current cell from a
  // reused element.
  const DataGridColumn* aktuell =
      gitter_->Auswahl().Aktuell() == i && i >= 0 ? gitter_->AktuelleSpalte() : nullptr;
  if (gitter_->SelectionUnit() != DataGridSelectionUnit::FullRow)
    zeile.SetzeZellauswahl(*gitter_, aktuell);
  else
    zeile.SetzeAuswahl(i >= 0 && gitter_->Auswahl().IstAusgewaehlt(i), aktuell);
  zeile.PruefeDetails();
}

DataGridRow* DataGridZeilenbereich::ZeileZu(std::int32_t index) const {
  auto it = std::lower_bound(zeilen_.begin(), zeilen_.end(), index,
                             [](const Ref<DataGridRow>& z, std::int32_t i) { return z->Index() < i; });
  if (it != zeilen_.end() && (*it)->Index() == index)
    return it->get();
  // Nach einem Leeren der Zellen steht die Folge nicht mehr sortiert; dann linear.
  for (const auto& z : zeilen_)
    if (z->Index() == index && index >= 0)
      return z.get();
  return nullptr;
}

void DataGridZeilenbereich::ZeigeZeileNeu(std::int32_t index) {
  if (DataGridRow* z = ZeileZu(index))
    z->ZeigeNeuVomDispatcher();
}

// Counts rows that lie entirely in the view, with half a unit of tolerance. A view of 100 at
// offset 0 with rows of 30 gives 3, since the fourth ends at 120. Until a row has been measured
// the answer is -1, meaning unknown and not zero.
std::int32_t DataGridZeilenbereich::GanzSichtbareZeilen() const {
  const std::int32_t n = hoehen_.Anzahl();
  if (n <= 0 || hoehen_.GemesseneZeilen() == 0)
    return -1;
  std::int32_t zahl = 0;
  const double unten = versatzY_ + sicht_;
  for (std::int32_t i = std::max(hoehen_.IndexBei(versatzY_), 0), k = 0; i < n && k < kMaxSichtbar;
       ++i, ++k) {
    const double oben = hoehen_.Oben(i);
    if (oben >= unten)
      break;
    if (oben >= versatzY_ - 0.5 && oben + hoehen_.Hoehe(i) <= unten + 0.5)
      ++zahl;
  }
  return zahl;
}

// Expects y relative to the top of this area and adds the scroll offset. Points above the first
// row or below the last, and values that are not finite, give -1.
std::int32_t DataGridZeilenbereich::ZeileBei(double y) const {
  const double inhalt = y + versatzY_;
  if (!std::isfinite(inhalt) || inhalt < 0 || hoehen_.Anzahl() <= 0 || inhalt >= Gesamthoehe())
    return -1;
  return hoehen_.IndexBei(inhalt);
}

std::pair<double, double> DataGridZeilenbereich::ZeileLage(std::int32_t index) const {
  return {hoehen_.Oben(index) - versatzY_, hoehen_.Hoehe(index)};
}

// Expects x in content coordinates, as InhaltX returns them. The right edge belongs to the next
// column, and columns without width are never hit.
std::int32_t DataGridZeilenbereich::SpalteBei(double x) const {
  if (!gitter_)
    return -1;
  const std::int32_t n = gitter_->Columns().Count();
  for (std::int32_t i = 0; i < n; ++i) {
    const double w = gitter_->SpaltenBreite(i);
    const double lage = gitter_->SpaltenLage(i);
    if (w > 0 && lage <= x && x < lage + w)
      return i;
  }
  return -1;
}

DataGridCell* DataGridZeilenbereich::ZelleBei(std::int32_t index, std::int32_t spalte) const {
  DataGridRow* z = ZeileZu(index);
  return z ? z->ZelleZu(spalte) : nullptr;
}

double DataGridZeilenbereich::DetailsBreite() const {
  if (std::isfinite(verfuegbar_))
    return std::max(0.0, verfuegbar_ - kopfBreite_);
  return inhaltBreite_;
}

// The on-screen left edge of a column. Frozen columns ignore the horizontal offset, and the others
// move with it.
double DataGridZeilenbereich::BildX(std::int32_t spalte) const {
  if (!gitter_)
    return 0;
  return kopfBreite_ + gitter_->SpaltenLage(spalte) -
         (gitter_->IstEingefroren(spalte).Eingefroren ? 0 : versatzX_);
}

// The x from which a column may be seen: a scrolling column disappears under the frozen ones, a
// frozen column only at the row headers.
double DataGridZeilenbereich::Kante(std::int32_t spalte) const {
  if (!gitter_)
    return 0;
  return kopfBreite_ + (gitter_->IstEingefroren(spalte).Eingefroren ? 0 : gitter_->FrostBreite());
}

// The way back from BildX. With row headers of 40, frozen width 100 and offset 50, x = 90 lies 50
// into the frozen part and stays 50, while x = 190 lies at 150 and becomes 200.
double DataGridZeilenbereich::InhaltX(double x) const {
  const double frost = gitter_ ? gitter_->FrostBreite() : 0;
  const double innen = x - kopfBreite_;
  return innen < frost ? innen : innen + versatzX_;
}

// A row that is not realised has a head height of 0. The inner max keeps the upper limit from
// falling below the lower one when hoehe is negative, which std::clamp does not allow.
double DataGridZeilenbereich::KopfHoehe(std::int32_t zeile, double hoehe) const {
  if (DataGridRow* z = ZeileZu(zeile))
    return std::clamp(z->Gruppenkopfhoehe(), 0.0, std::max(hoehe, 0.0));
  return 0;
}

// When details are shown the cells fill just the upper part of the row, so their own height
// counts. In other cases, including rows that are not realised, the full height is returned.
double DataGridZeilenbereich::ZellenHoehe(std::int32_t zeile, double hoehe) const {
  if (DataGridRow* z = ZeileZu(zeile))
    if (z->DetailsGezeigt() && z->ZellenHoehe() > 0)
      return std::min(z->ZellenHoehe(), hoehe);
  return hoehe;
}

}  // namespace velmor::ui
