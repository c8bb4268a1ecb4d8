/*
 * Runs the header row of a data grid: column headers with sort arrows, filter boxes below them,
 * and the pointer gestures for clicking, resizing and reordering. Verbinde fills the row from the
 * grid's columns, and column positions and widths are asked from the grid during layout. The row
 * listens to preview pointer events, so it decides on a gesture before the headers inside it act.
 * VorDruecken starts a gesture, VorBewegen carries it on, and VorLoslassen or FangVerloren ends it
 * through Beende, which resets the shared gesture state. MeasureOverride must run before arranging
 * and hit testing, because both rely on the kopfHoehe_ it sets.
 */
#include "ui/controls/datagrid/DataGridKopfzeile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "base/Fehler.h"
#include "graphics/Brush.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridColumn.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui {

namespace {

// Passed to Measure as an open limit, so an element reports the size it wants by itself.
constexpr double kUnendlich = std::numeric_limits<double>::infinity();
constexpr Thickness kStandardAbstand{6, 0, 6, 0};
// Upper limit for each side of a padding taken from the theme.
constexpr double kMaxAbstand = 1000;

PinselRef Vollton(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, r, g, b});
}

const PinselRef& MarkenPinsel() {
  static const PinselRef p = Vollton(0x00, 0x78, 0xD7);
  return p;
}

// Der Text eines Kopfinhalts: eine Zeichenkette wie sie ist, sonst ihr Anzeigetext.
std::string KopfText(const Ref<VelmorObject>& kopf) {
  if (!kopf)
    return {};
  return kopf->ToString();
}

}  // namespace

// ----- DataGridColumnHeader -----

const Typ& DataGridColumnHeader::KlassenTyp() {
  static const Typ typ("DataGridColumnHeader", &ButtonBase::KlassenTyp(), &DataGridColumnHeader::Einrichten);
  return typ;
}

void DataGridColumnHeader::Einrichten() {
  const Typ* t = &KlassenTyp();
  // Registered read-only: writing needs the key, as Auffrischen does. The arrow is painted in
  // OnRender and takes no part in layout, so a change needs a repaint but no new measure.
  SortDirectionPropertyKey =
      VelmorProperty<>::RegisterReadOnly<DataGridColumnHeader, std::optional<ListSortDirection>>(
          "SortDirection", PropertyMetadata<std::optional<ListSortDirection>>{
                               .Changed = [](VelmorObject& o, const std::optional<ListSortDirection>&,
                                             const std::optional<ListSortDirection>&) {
                                 static_cast<DataGridColumnHeader&>(o).InvalidateVisual();
                               }});
  SortDirectionProperty = SortDirectionPropertyKey->Property;
  // Headers are worked with the pointer here, so they take neither focus nor a place in the tab
  // order.
  FocusableProperty->OverrideMetadata(t, false);
  IsTabStopProperty->OverrideMetadata(t, false);
  ClipToBoundsProperty->OverrideMetadata(t, true);
}

DataGridColumnHeader::Peerbauer& DataGridColumnHeader::PeerHaken() {
  // Empty until someone assigns a function through the returned reference; OnCreateAutomationPeer
  // then uses it in place of the base class.
  static Peerbauer haken;
  return haken;
}

// The column hands out this header through Kopf(), so the way back is weak to avoid a cycle. The
// column must already be owned by a shared pointer, or Spalte() returns null.
DataGridColumnHeader::DataGridColumnHeader(DataGridColumn& spalte) : spalte_(spalte.weak_from_this()) {
  AutomationDaten().SetRolle(AutomationRolle::Spaltenkopf);
}

DataGridColumnHeader::~DataGridColumnHeader() = default;

void DataGridColumnHeader::NachDemBau() {
  ButtonBase::NachDemBau();
  Auffrischen();
  SetzeAbstand();
}

Ref<DataGridColumn> DataGridColumnHeader::Spalte() const noexcept {
  return std::static_pointer_cast<DataGridColumn>(spalte_.lock());
}

void DataGridColumnHeader::Auffrischen() {
  const Ref<DataGridColumn> spalte = Spalte();
  // The header can outlive its column; it then keeps its last content and arrow.
  if (!spalte)
    return;
  SetValue(ContentProperty, spalte->Header(), Vorrang::Lokal);
  if (SortDirection() != spalte->SortDirection())
    SetValue(SortDirectionPropertyKey, spalte->SortDirection());
}

// Takes the theme's padding as a whole or not at all: one negative, infinite or NaN side brings
// back the default for all four. Valid sides are then capped, so {2000, 0, 6, 0} becomes {1000, 0,
// 6, 0}.
void DataGridColumnHeader::SetzeAbstand() {
  Thickness t = kStandardAbstand;
  bool gut = TryFindResource(&ThemeMasse::GitterZellAbstand, t);
  for (double w : {t.Left, t.Top, t.Right, t.Bottom})
    gut = gut && std::isfinite(w) && w >= 0;
  // The lookup may have written unusable values into t, so the default is set again.
  if (!gut)
    t = kStandardAbstand;
  t = Thickness{std::min(t.Left, kMaxAbstand), std::min(t.Top, kMaxAbstand), std::min(t.Right, kMaxAbstand),
                std::min(t.Bottom, kMaxAbstand)};
  // Written at theme rank and not as a local value, so it does not take the place of a padding set
  // locally on the header.
  SetValue(PaddingProperty, t, Vorrang::Theme);
}

void DataGridColumnHeader::OnRessourcenGeaendert() {
  ButtonBase::OnRessourcenGeaendert();
  // The padding is a copy of the resource value, so it has to be fetched again when resources or,
  // as below, the theme change.
  SetzeAbstand();
  InvalidateMeasure();
  InvalidateVisual();
}

void DataGridColumnHeader::OnThemeChanged(const ui::Theme& alt, const ui::Theme& neu) {
  ButtonBase::OnThemeChanged(alt, neu);
  SetzeAbstand();
  InvalidateMeasure();
  InvalidateVisual();
}

Ref<AutomationPeer> DataGridColumnHeader::OnCreateAutomationPeer() {
  const Peerbauer& haken = PeerHaken();
  return haken ? haken(*this) : ButtonBase::OnCreateAutomationPeer();
}

void DataGridColumnHeader::OnClick() {
  ButtonBase::OnClick();
  const Ref<DataGridColumn> spalte = Spalte();
  // Holding the Ref keeps the column alive during the call. Umschalt is valid just for this
  // moment: DataGridKopfzeile::VorLoslassen sets it before the click and clears it afterwards.
  if (DataGrid* gitter = spalte ? spalte->DataGrid() : nullptr)
    gitter->KopfGeklickt(*spalte, Umschalt);
}

void DataGridColumnHeader::OnRender(graphics::DrawingContext& kontext) {
  // With a template set, drawing the sort direction is left to the template.
  if (GetValue(TemplateProperty))
    return;
  const std::optional<ListSortDirection> richtung = SortDirection();
  const graphics::Rect lage = Endlage();
  // The negated comparison also stops on a NaN width.
  if (!richtung || !(lage.Width >= kPfeilMinBreite))
    return;
  const PinselRef pinsel = TextElement::WirksamerVordergrund(this);
  if (!pinsel)
    return;
  // The arrow is four bars, each 1 high, centred 10 from the right edge. Ascending gives widths 1,
  // 3, 5, 7 from top to bottom, so it points up; descending reverses them. In a header of 100 by
  // 24 the bars lie at y 10 to 13, and the widest spans x 86.5 to 93.5.
  const double oben = std::floor((lage.Height - 4) / 2);
  for (int i = 0; i < 4; ++i) {
    const int k = *richtung == ListSortDirection::Ascending ? i : 3 - i;
    const double w = 2.0 * k + 1;
    kontext.DrawRectangle(pinsel, nullptr, graphics::Rect{lage.Width - 10 - w / 2, oben + i, w, 1});
  }
}

// ----- DataGridKopfzeile -----

const Typ& DataGridKopfzeile::KlassenTyp() {
  static const Typ typ("DataGridKopfzeile", &FrameworkElement::KlassenTyp(), &DataGridKopfzeile::Einrichten);
  return typ;
}

void DataGridKopfzeile::Einrichten() {
  const Typ* t = &KlassenTyp();
  ClipToBoundsProperty->OverrideMetadata(t, true);
  // Wraps a member function as a class handler. The cast holds because the handlers are registered
  // for this type.
  auto handler = [](void (DataGridKopfzeile::*f)(PointerEventArgs&)) {
    return RoutedEventHandler<PointerEventArgs>(
        [f](VelmorObject& s, PointerEventArgs& e) { (static_cast<DataGridKopfzeile&>(s).*f)(e); });
  };
  // The preview events reach the row before the headers and filter boxes inside it; marking them
  // handled is how the row claims a gesture.
  EventManager::RegisterClassHandler(t, PreviewPointerPressedEvent, handler(&DataGridKopfzeile::VorDruecken));
  EventManager::RegisterClassHandler(t, PreviewPointerMovedEvent, handler(&DataGridKopfzeile::VorBewegen));
  EventManager::RegisterClassHandler(t, PreviewPointerReleasedEvent,
                                     handler(&DataGridKopfzeile::VorLoslassen));
  EventManager::RegisterClassHandler(t, PointerCaptureLostEvent, handler(&DataGridKopfzeile::FangVerloren));
}

DataGridKopfzeile::DataGridKopfzeile() = default;
DataGridKopfzeile::~DataGridKopfzeile() = default;

void DataGridKopfzeile::NachDemBau() {
  FrameworkElement::NachDemBau();
  marke_ = Neu<Border>();
  marke_->SetBackground(MarkenPinsel());
  // The marker lies under the pointer while a column is dragged and must not become the hit target
  // itself.
  marke_->SetIsHitTestVisible(false);
  marke_->SetValue(VisibilityProperty, ui::Visibility::Collapsed, Vorrang::Lokal);
  ecke_ = Neu<Border>();
  ecke_->SetValue(VisibilityProperty, ui::Visibility::Collapsed, Vorrang::Lokal);
}

void DataGridKopfzeile::Verbinde(DataGrid* gitter) {
  gitter_ = gitter;
  // A running gesture refers to a column by index and may hold a pressed header, so it ends before
  // the children are exchanged.
  Beende();
  while (KinderAnzahl() > 0)
    RemoveVisualChild(GetVisualChild(KinderAnzahl() - 1));
  if (gitter_) {
    const DataGridColumnCollection& spalten = gitter_->Columns();
    for (std::int32_t i = 0; i < spalten.Count(); ++i) {
      DataGridColumn& spalte = *spalten[i];
      const auto* kopf = dynamic_cast<UIElement*>(spalte.Kopf().get());
      // A column whose header is no UI element gets no header child here, but can still get a
      // filter box below.
      if (!kopf)
        continue;
      auto element = std::static_pointer_cast<UIElement>(spalte.Kopf());
      element->SetValue(VisibilityProperty,
                        spalte.Visibility() == ui::Visibility::Visible ? ui::Visibility::Visible
                                                                       : ui::Visibility::Collapsed,
                        Vorrang::Lokal);
      AddVisualChild(element);
    }
  }
  // The old boxes are set aside and taken up again by column, so a reconnect keeps their state and
  // their handler. Boxes not picked up are released with alt, and that is all of them when the
  // filter row is off.
  auto alt = std::move(felder_);
  felder_.clear();
  if (gitter_ && gitter_->GetValue(DataGrid::ShowFilterRowProperty)) {
    const DataGridColumnCollection& spalten = gitter_->Columns();
    for (std::int32_t i = 0; i < spalten.Count(); ++i) {
      DataGridColumn& spalte = *spalten[i];
      Ref<TextBox> feld;
      if (auto it = alt.find(&spalte); it != alt.end())
        feld = std::move(it->second);
      else
        feld = NeuesFeld(spalte);
      feld->AutomationDaten().SetName("Filter " + KopfText(spalte.Header()));
      feld->SetValue(VisibilityProperty,
                     spalte.Visibility() == ui::Visibility::Visible ? ui::Visibility::Visible
                                                                    : ui::Visibility::Collapsed,
                     Vorrang::Lokal);
      // Must come before ZeigeFilter, which finds the box through this map.
      felder_[&spalte] = feld;
      ZeigeFilter(spalte);
      AddVisualChild(feld);
    }
  }
  // Corner and marker join after headers and filter boxes, so they come last among the children
  // and lie over the columns that scroll beneath them.
  AddVisualChild(ecke_);
  AddVisualChild(marke_);
  InvalidateMeasure();
}

Ref<TextBox> DataGridKopfzeile::NeuesFeld(DataGridColumn& spalte) {
  Ref<TextBox> feld = Neu<TextBox>();
  feld->SetValue(MinHeightProperty, 0.0, Vorrang::Lokal);
  feld->SetValue(Control::PaddingProperty, Thickness{2, 0, 2, 0}, Vorrang::Lokal);
  // Die Spalte hält ihre Kopfzeile nicht; das Feld hört nur schwach auf sie.
  std::weak_ptr<VelmorObject> schwach = spalte.weak_from_this();
  std::weak_ptr<VelmorObject> zeile = weak_from_this();
  // The row owns the box through felder_, so a strong reference to the row in this handler would
  // keep both alive for good. If row or column is gone, typing has no effect.
  feld->AddHandler(TextBoxBase::TextChangedEvent, [zeile, schwach](VelmorObject& s, RoutedEventArgs&) {
    const auto kopfzeile = zeile.lock();
    // ZeigeFilter is writing the column's own text into the box; passing it back to the column
    // would start a loop.
    if (!kopfzeile || static_cast<DataGridKopfzeile&>(*kopfzeile).schreibtFilter_)
      return;
    if (auto halt = schwach.lock())
      static_cast<DataGridColumn&>(*halt).SetFilterText(static_cast<TextBox&>(s).Text());
  });
  return feld;
}

TextBox* DataGridKopfzeile::Filterfeld(const DataGridColumn* spalte) const {
  const auto it = felder_.find(spalte);
  return it == felder_.end() ? nullptr : it->second.get();
}

void DataGridKopfzeile::ZeigeFilter(DataGridColumn& spalte) {
  TextBox* feld = Filterfeld(&spalte);
  if (!feld)
    return;
  // Remembers the earlier value instead of assuming false, so a nested call does not lift the
  // guard too early. Both ways out, normal and by exception, put it back.
  const bool vorher = std::exchange(schreibtFilter_, true);
  try {
    feld->SetText(spalte.FilterText());
  } catch (...) {
    schreibtFilter_ = vorher;
    throw;
  }
  schreibtFilter_ = vorher;
}

bool DataGridKopfzeile::IstKind(const UIElement* element) const {
  // Null gives false, so callers can pass the result of a failed dynamic_cast directly.
  return element && element->VisualParent().get() == this;
}

DataGridColumnHeader* DataGridKopfzeile::KopfVon(std::int32_t spalte) const {
  if (!gitter_ || spalte < 0 || spalte >= gitter_->Columns().Count())
    return nullptr;
  auto* kopf = dynamic_cast<DataGridColumnHeader*>(gitter_->Columns()[spalte]->Kopf().get());
  // A column may name a header that hangs in another parent or in none; such a header is not
  // touched from this row.
  return IstKind(kopf) ? kopf : nullptr;
}

void DataGridKopfzeile::SetzeVersatz(double versatz, double einzug) {
  if (versatz == versatz_ && einzug == einzug_)
    return;
  versatz_ = versatz;
  einzug_ = einzug;
  // Scrolling moves the headers but leaves their sizes as they are, so arranging again is enough.
  InvalidateArrange();
}

double DataGridKopfzeile::KopfX(std::int32_t spalte) const {
  if (!gitter_)
    return 0;
  // Frozen columns ignore the scroll offset but stand behind the indent. With indent 20, offset 50
  // and a column at 120, a frozen header is at 140, a scrolling one at 70. KopfBei computes the
  // way back, so both must change together.
  if (gitter_->IstEingefroren(spalte).Eingefroren)
    return einzug_ + gitter_->SpaltenLage(spalte);
  return gitter_->SpaltenLage(spalte) - versatz_;
}

double DataGridKopfzeile::NatuerlicheBreite(std::int32_t spalte) {
  if (!gitter_ || spalte < 0 || spalte >= gitter_->Columns().Count())
    return 0;
  auto* kopf = dynamic_cast<UIElement*>(gitter_->Columns()[spalte]->Kopf().get());
  if (!IstKind(kopf))
    return 0;
  // Measures without limits just as MeasureOverride does, so a call between two layout passes
  // leaves the header with the same desired size.
  kopf->Measure(kUnendlich, kUnendlich);
  return kopf->Bedarf().Width;
}

graphics::Size DataGridKopfzeile::MeasureOverride(double breite, double) {
  if (!gitter_)
    return {0, 0};
  const DataGridColumnCollection& spalten = gitter_->Columns();
  double hoechste = 0;
  for (std::int32_t i = 0; i < spalten.Count(); ++i) {
    auto* kopf = dynamic_cast<UIElement*>(spalten[i]->Kopf().get());
    if (!IstKind(kopf))
      continue;
    kopf->Measure(kUnendlich, kUnendlich);
    hoechste = std::max(hoechste, kopf->Bedarf().Height);
  }
  const double fest = gitter_->GetValue(DataGrid::ColumnHeaderHeightProperty);
  // NaN stands for automatic height, which is that of the tallest header; any other value is taken
  // as it is.
  kopfHoehe_ = std::isnan(fest) ? hoechste : fest;
  marke_->Measure(kMarkeBreite, kopfHoehe_);
  double filter = 0;
  // The tallest box sets the height of the filter row. Without boxes it stays 0 and the row is as
  // high as the headers.
  for (const auto& [spalte, feld] : felder_) {
    feld->Measure(kUnendlich, kUnendlich);
    filter = std::max(filter, feld->Bedarf().Height);
  }
  // The position one past the last column is the right end of all columns, and so their total
  // width.
  const double gesamt = gitter_->SpaltenLage(spalten.Count());
  return {std::isfinite(breite) ? breite : gesamt, kopfHoehe_ + filter};
}

graphics::Size DataGridKopfzeile::ArrangeOverride(double breite, double hoehe) {
  if (!gitter_)
    return {breite, hoehe};
  const DataGridColumnCollection& spalten = gitter_->Columns();
  const double frost = gitter_->FrostBreite();
  for (std::int32_t i = 0; i < spalten.Count(); ++i) {
    DataGridColumn* spalte = spalten[i].get();
    auto* kopf = dynamic_cast<UIElement*>(spalte->Kopf().get());
    TextBox* feld = Filterfeld(spalte);
    if (!IstKind(kopf) && !feld)
      continue;
    const double x = KopfX(i);
    const double w = gitter_->SpaltenBreite(i);
    const bool eingefroren = gitter_->IstEingefroren(i).Eingefroren;
    // How much of a scrolling column's left side lies under the frozen ones. With indent 20,
    // frozen width 100 and x = 90 it is 30; from x = 120 on it is zero or negative. Headers and
    // boxes are clipped by it so they do not show through the frozen area.
    const double verdeckt = !eingefroren && frost > 0 ? einzug_ + frost - x : 0;
    if (IstKind(kopf)) {
      kopf->Arrange(x, 0, w, kopfHoehe_);
      DataGrid::Beschneide(*kopf, verdeckt, w, kopfHoehe_);
    }
    if (feld) {
      const double h = std::max(0.0, hoehe - kopfHoehe_);
      feld->Arrange(x, kopfHoehe_, w, h);
      DataGrid::Beschneide(*feld, verdeckt, w, h);
    }
  }
  // markeX_ is kept in column coordinates without scrolling, so the offset comes off here and the
  // marker follows when the grid scrolls during a drag.
  if (geste_ == Geste::Umordnen)
    marke_->Arrange(markeX_ - versatz_ - 1, 0, kMarkeBreite, kopfHoehe_);
  const bool mitEcke = einzug_ > 0;
  ecke_->SetValue(VisibilityProperty, mitEcke ? ui::Visibility::Visible : ui::Visibility::Collapsed,
                  Vorrang::Lokal);
  if (mitEcke) {
    PinselRef hinten;
    // The background comes from the theme, then from the grid, then from a fixed grey, so the
    // corner covers the headers passing under it.
    if (!TryFindResource(&ThemeFarben::GitterKopf, hinten) || !hinten)
      hinten = gitter_->Background();
    if (!hinten) {
      static const PinselRef grau = Vollton(0xF0, 0xF0, 0xF0);
      hinten = grau;
    }
    PinselRef rand;
    if (!TryFindResource(&ThemeFarben::GitterLinie, rand) || !rand) {
      static const PinselRef linie = Vollton(0xC8, 0xC8, 0xC8);
      rand = linie;
    }
    // Brushes are set just when they differ, so a layout pass does not write unchanged properties.
    if (ecke_->Background() != hinten)
      ecke_->SetBackground(hinten);
    if (ecke_->BorderBrush() != rand)
      ecke_->SetBorderBrush(rand);
    ecke_->SetBorderThickness(Thickness{0, 0, 1, 1});
    // The corner's size is known no earlier than here, and an element has to be measured before it
    // is arranged.
    ecke_->Measure(einzug_, hoehe);
    ecke_->Arrange(0, 0, einzug_, hoehe);
  }
  return {breite, hoehe};
}

void DataGridKopfzeile::OnRender(graphics::DrawingContext& kontext) {
  const graphics::Rect lage = Endlage();
  if (!(lage.Width > 0 && lage.Height > 0))
    return;
  PinselRef hinten, linie;
  if (TryFindResource(&ThemeFarben::GitterKopf, hinten) && hinten)
    kontext.DrawRectangle(hinten, nullptr, graphics::Rect{0, 0, lage.Width, lage.Height});
  // Unlike the corner, the row has no fallback colours: without a theme brush the area or line is
  // left out.
  if (lage.Height > 1 && TryFindResource(&ThemeFarben::GitterLinie, linie) && linie)
    kontext.DrawRectangle(linie, nullptr, graphics::Rect{0, lage.Height - 1, lage.Width, 1});
}

std::int32_t DataGridKopfzeile::KanteBei(double x, double y) const {
  if (!gitter_ || !gitter_->GetValue(DataGrid::CanUserResizeColumnsProperty))
    return -1;
  // Edges can be gripped within the header height, not in the filter row below or in the corner on
  // the left.
  if (!std::isfinite(x) || x < einzug_ || !(y >= 0 && y < kopfHoehe_))
    return -1;
  const DataGridColumnCollection& spalten = gitter_->Columns();
  const double frost = gitter_->FrostBreite();
  std::int32_t beste = -1;
  double besterWeg = kKantenWeg;
  for (std::int32_t i = 0; i < spalten.Count(); ++i) {
    const double w = gitter_->SpaltenBreite(i);
    // Hidden columns have no width, so their edge would coincide with the one before and could be
    // gripped by mistake.
    if (!(w > 0) || !spalten[i]->CanUserResize())
      continue;
    const double rechts = KopfX(i) + w;
    // This edge has scrolled under the frozen columns, where the user cannot see it.
    if (!gitter_->IstEingefroren(i).Eingefroren && rechts < einzug_ + frost)
      continue;
    const double weg = std::abs(rechts - x);
    // With equal distance the later column wins: for edges at 100 and 104 and a pointer at 102,
    // both within reach, the second is taken.
    if (weg <= besterWeg) {
      besterWeg = weg;
      beste = i;
    }
  }
  return beste;
}

std::int32_t DataGridKopfzeile::KopfBei(double x) const {
  if (!gitter_ || !std::isfinite(x) || x < 0 || x > Endlage().Width)
    return -1;
  const double frost = gitter_->FrostBreite();
  // Turns a pointer position into column coordinates. With indent 20, frozen width 100 and offset
  // 50, x = 70 lies in the frozen part and gives 50, while x = 130 gives 180.
  const double innen = x - einzug_ < frost ? x - einzug_ : x + versatz_;
  const DataGridColumnCollection& spalten = gitter_->Columns();
  for (std::int32_t i = 0; i < spalten.Count(); ++i) {
    const double w = gitter_->SpaltenBreite(i);
    const double links = gitter_->SpaltenLage(i);
    // The right border belongs to the next column, so a position cannot match two neighbours.
    if (w > 0 && innen >= links && innen < links + w)
      return i;
  }
  return -1;
}

void DataGridKopfzeile::VorDruecken(PointerEventArgs& args) {
  // While a gesture runs, further presses do not start another one.
  if (!gitter_ || geste_ != Geste::Keine || args.GeaenderteTaste != ZeigerTasten::Links)
    return;
  const graphics::Point p = args.PositionIn(this);
  // Presses in the filter row stay unhandled, so they reach the text boxes.
  if (!(p.Y < kopfHoehe_) || !std::isfinite(p.X))
    return;
  if (p.X < einzug_) {
    gitter_->KlickeEcke();
    args.Handled = true;
    return;
  }
  const std::int32_t kante = KanteBei(p.X, p.Y);
  // An edge goes before the header it belongs to; otherwise the grip zone would act as a click or
  // a drag.
  const std::int32_t kopf = kante < 0 ? KopfBei(p.X) : -1;
  if (kante < 0 && kopf < 0)
    return;
  args.Handled = true;
  const auto zeit = static_cast<std::uint64_t>(args.Zeit);
  if (kante >= 0) {
    // The second press on the same edge, close in time and place, measures the column anew. The
    // times are unsigned, so one that runs backwards gives a huge difference and no double click.
    if (kante == letzteKante_ && zeit - letzteKanteZeit_ <= kDoppelklickMs &&
        std::abs(p.X - letzteKanteX_) <= kKantenWeg && std::abs(p.Y - letzteKanteY_) <= kKantenWeg) {
      // Forgets the edge, so a third quick press starts a new pair instead of measuring again.
      letzteKante_ = -1;
      gitter_->MesseSpalteNeu(kante);
      return;
    }
    letzteKante_ = kante;
    letzteKanteZeit_ = zeit;
    letzteKanteX_ = p.X;
    letzteKanteY_ = p.Y;
  } else {
    // A press on a header in between breaks the pair, so two edge presses around it are no double
    // click.
    letzteKante_ = -1;
  }
  EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this);
  // Without the capture, moves and the release outside the row could be missed, so no gesture
  // begins and the state stays as it was.
  if (!eingabe || !eingabe->Fange(this, args.ZeigerId))
    return;
  gefangen_ = true;
  zeiger_ = args.ZeigerId;
  // The keys held at the press count for the click, not those held at the release.
  druckModifikatoren_ = args.Modifikatoren;
  geste_ = kante >= 0 ? Geste::Breite : Geste::Kopfdruck;
  ziehSpalte_ = kante >= 0 ? kante : kopf;
  druckX_ = p.X;
  if (kante >= 0) {
    startBreite_ = gitter_->SpaltenBreite(kante);
    SetValue(CursorProperty, Cursors::Von(CursorArt::SizeWE), Vorrang::Lokal);
  } else if (DataGridColumnHeader* h = KopfVon(kopf)) {
    // The reference keeps the pressed header alive until Beende can release its pressed look.
    gedrueckt_ = std::static_pointer_cast<DataGridColumnHeader>(h->shared_from_this());
    gedrueckt_->SetzeGedrueckt(true);
  }
}

void DataGridKopfzeile::VorBewegen(PointerEventArgs& args) {
  if (!gitter_)
    return;
  const graphics::Point p = args.PositionIn(this);
  // With no gesture running, the row just shows by the cursor whether an edge can be gripped.
  if (geste_ == Geste::Keine) {
    if (KanteBei(p.X, p.Y) >= 0)
      SetValue(CursorProperty, Cursors::Von(CursorArt::SizeWE), Vorrang::Lokal);
    else
      ClearValue(CursorProperty, Vorrang::Lokal);
    return;
  }
  if (!gefangen_ || args.ZeigerId != zeiger_ || !std::isfinite(p.X))
    return;
  args.Handled = true;
  const DataGridColumnCollection& spalten = gitter_->Columns();
  // Columns may have been removed since the press, so the remembered index is checked again.
  if (ziehSpalte_ < 0 || ziehSpalte_ >= spalten.Count())
    return;
  if (geste_ == Geste::Breite) {
    // Computed from the width and position at the press, not step by step, so errors do not add
    // up: start 120, pressed at 300, pointer at 330 gives 150.
    gitter_->ZieheBreite(ziehSpalte_, startBreite_ + (p.X - druckX_));
    return;
  }
  if (geste_ == Geste::Kopfdruck) {
    // Up to this distance a press still counts as a click. If grid or column forbids reordering,
    // it stays a click however far the pointer goes.
    if (!(std::abs(p.X - druckX_) > kUmordnenWeg) ||
        !gitter_->GetValue(DataGrid::CanUserReorderColumnsProperty) ||
        !spalten[ziehSpalte_]->CanUserReorder())
      return;
    // There is no way back from here: returning to the start ends in a move, not in a click.
    geste_ = Geste::Umordnen;
    PinselRef akzent;
    if (!TryFindResource(&Klar::Farben::Akzent, akzent) || !akzent)
      akzent = MarkenPinsel();
    marke_->SetBackground(akzent);
    marke_->SetValue(VisibilityProperty, ui::Visibility::Visible, Vorrang::Lokal);
    InvalidateArrange();
  }
  // Umordnen: die Ablage steht hinter jeder Spalte, deren Mitte links vom Zeiger liegt.
  const double innen = p.X + versatz_;
  // The dragged column is left out, so the count is a place among the remaining ones. With A, B
  // and C each 100 wide, dragging A to 260 passes the middles 150 and 250: the place is 2 and the
  // marker goes to 300.
  std::int32_t gezaehlt = 0;
  double x = 0;
  for (const std::int32_t i : gitter_->Anzeigefolge()) {
    if (i == ziehSpalte_ || i < 0 || i >= spalten.Count())
      continue;
    const double links = gitter_->SpaltenLage(i);
    const double w = gitter_->SpaltenBreite(i);
    if (innen > links + w / 2) {
      ++gezaehlt;
      x = links + w;
    }
  }
  // Most moves stay between the same two middles, so the layout is asked for just when place or
  // marker changes.
  if (gezaehlt != ablage_ || x != markeX_) {
    ablage_ = gezaehlt;
    markeX_ = x;
    InvalidateArrange();
  }
}

void DataGridKopfzeile::VorLoslassen(PointerEventArgs& args) {
  if (!gefangen_ || args.ZeigerId != zeiger_ || args.GeaenderteTaste != ZeigerTasten::Links)
    return;
  args.Handled = true;
  // Copies everything needed first, because Beende resets these fields.
  const Geste geste = geste_;
  const std::int32_t spalte = ziehSpalte_;
  const std::int32_t ablage = ablage_;
  const ModifierKeys modifikatoren = druckModifikatoren_;
  const std::uint32_t zeiger = zeiger_;
  // Comes before the capture is released: if that reports a lost capture, gefangen_ is already
  // false and FangVerloren does nothing.
  Beende();
  if (EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this))
    eingabe->GibFrei(this, zeiger);
  if (!gitter_ || spalte < 0 || spalte >= gitter_->Columns().Count())
    return;
  if (geste == Geste::Umordnen) {
    gitter_->VerschiebeSpalte(*gitter_->Columns()[spalte], ablage);
  } else if (geste == Geste::Kopfdruck) {
    const graphics::Point p = args.PositionIn(this);
    // Letting go over another header or outside the row cancels the click.
    if (KopfBei(p.X) != spalte)
      return;
    DataGridColumnHeader* kopf = KopfVon(spalte);
    if (!kopf || !kopf->IsEnabled())
      return;
    // The click may make the grid rebuild its headers, so this reference keeps the header alive
    // until Umschalt is cleared.
    Ref<DataGridColumnHeader> halt = std::static_pointer_cast<DataGridColumnHeader>(kopf->shared_from_this());
    halt->Umschalt =
        (static_cast<std::uint8_t>(modifikatoren) & static_cast<std::uint8_t>(ModifierKeys::Shift)) != 0;
    // OnClick has no parameter for the Shift key, so it travels in Umschalt. It is cleared after
    // an exception too, or the next click could still count as one with Shift.
    try {
      halt->OnClick();
    } catch (...) {
      halt->Umschalt = false;
      throw;
    }
    halt->Umschalt = false;
  }
}

void DataGridKopfzeile::FangVerloren(PointerEventArgs& args) {
  // Ends the gesture without a click or a move. Widths already passed to the grid during the drag
  // are not taken back here.
  if (gefangen_ && args.ZeigerId == zeiger_)
    Beende();
}

void DataGridKopfzeile::Beende() {
  if (gedrueckt_) {
    // Moved into a local first, so a call that comes back into Beende finds gedrueckt_ empty and
    // does not release the header twice.
    Ref<DataGridColumnHeader> kopf = std::move(gedrueckt_);
    gedrueckt_ = nullptr;
    kopf->SetzeGedrueckt(false);
  }
  // Read before geste_ is reset, since it decides below whether the marker has to be hidden. The
  // fields for the last edge press are left alone, or a double click could not be recognised
  // across the release.
  const bool umordnen = geste_ == Geste::Umordnen;
  gefangen_ = false;
  zeiger_ = 0;
  geste_ = Geste::Keine;
  ziehSpalte_ = -1;
  ablage_ = 0;
  ClearValue(CursorProperty, Vorrang::Lokal);
  // marke_ does not exist before NachDemBau, so it is checked for null. The layout is asked for
  // just when there is a marker to take away.
  if (marke_ && (umordnen || marke_->GetValue(VisibilityProperty) != ui::Visibility::Collapsed)) {
    marke_->SetValue(VisibilityProperty, ui::Visibility::Collapsed, Vorrang::Lokal);
    InvalidateArrange();
  }
}

}  // namespace velmor::ui
