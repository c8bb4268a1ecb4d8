/*
 * Draws the strip of row headers next to the grid's rows and turns left presses and drags on it
 * into selection calls on the grid. Row positions are not stored here: painting, numbering and hit
 * lookup ask the Zeilenbereich for them, so the strip follows its scrolling and row heights. Row
 * numbers are text elements in a growing pool; ZeigeNummern assigns them to rows and OrdneNummern
 * then places them, so the two must run in that order. A drag exists exactly as long as bewegt_
 * holds a handler, which Gedrueckt sets and HoereAuf clears.
 */
#include "ui/controls/datagrid/DataGridZeilenkoepfe.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "graphics/Brush.h"
#include "graphics/DrawingContext.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridRow.h"
#include "ui/controls/datagrid/DataGridZeilenbereich.h"
#include "ui/controls/text/Zelltext.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui {

namespace {

constexpr double kUnendlich = std::numeric_limits<double>::infinity();

PinselRef Vollton(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, r, g, b});
}

// A resource that is found but holds null counts as missing, so the caller gets ersatz in that
// case too.
PinselRef Pinsel(const FrameworkElement& e, const RessourcenSchluessel<PinselRef>& schluessel,
                 const PinselRef& ersatz) {
  PinselRef p;
  if (const_cast<FrameworkElement&>(e).TryFindResource(&schluessel, p) && p)
    return p;
  return ersatz;
}

// Counts decimal digits by repeated division: 1234 goes through 123 and 12 to 1 and gives 4.
// Everything below 10, including 0, gives 1.
std::int32_t Ziffern(std::int32_t n) noexcept {
  std::int32_t z = 1;
  for (; n >= 10; n /= 10)
    ++z;
  return z;
}

}  // namespace

const Typ& DataGridZeilenkoepfe::KlassenTyp() {
  // Einrichten calls KlassenTyp() itself, so it may run only once typ is fully built; re-entering
  // the initialisation of a local static is undefined.
  static const Typ typ("DataGridZeilenkoepfe", &FrameworkElement::KlassenTyp(),
                       &DataGridZeilenkoepfe::Einrichten);
  return typ;
}

// Movement is not registered here; Gedrueckt adds that handler to the single instance for the
// length of a drag.
void DataGridZeilenkoepfe::Einrichten() {
  const Typ* t = &KlassenTyp();
  EventManager::RegisterClassHandler(
      t, PointerPressedEvent, RoutedEventHandler<PointerEventArgs>([](VelmorObject& s, PointerEventArgs& e) {
        static_cast<DataGridZeilenkoepfe&>(s).Gedrueckt(e);
      }));
  EventManager::RegisterClassHandler(
      t, PointerReleasedEvent, RoutedEventHandler<PointerEventArgs>([](VelmorObject& s, PointerEventArgs& e) {
        static_cast<DataGridZeilenkoepfe&>(s).Losgelassen(e);
      }));
  // The capture is already gone here, so only the movement handler is removed and nothing is
  // released.
  EventManager::RegisterClassHandler(
      t, PointerCaptureLostEvent,
      RoutedEventHandler<PointerEventArgs>(
          [](VelmorObject& s, PointerEventArgs&) { static_cast<DataGridZeilenkoepfe&>(s).HoereAuf(); }));
}

DataGridZeilenkoepfe::DataGridZeilenkoepfe(DataGrid& gitter, DataGridZeilenbereich& zeilenbereich)
    : gitter_(&gitter), zeilenbereich_(&zeilenbereich) {
  SetValue(ClipToBoundsProperty, true, Vorrang::Lokal);
  probe_ = Neu<Zelltext>();
  // Die Probe misst nur; versteckt nimmt sie am Layout teil, ohne gezeichnet zu werden.
  probe_->SetValue(VisibilityProperty, ui::Visibility::Hidden, Vorrang::Lokal);
  gezeigt_.fill(-1);
}

void DataGridZeilenkoepfe::NachDemBau() {
  FrameworkElement::NachDemBau();
  AddVisualChild(probe_);
}

// A set RowHeaderWidth wins unchanged, even below kMindestbreite; without row numbers the minimum
// applies. Otherwise the width fits the highest row number, so it does not change while scrolling.
double DataGridZeilenkoepfe::Breite() {
  const double fest = gitter_->GetValue(DataGrid::RowHeaderWidthProperty);
  if (!std::isnan(fest))
    return fest;
  if (!gitter_->GetValue(DataGrid::ShowRowNumbersProperty))
    return kMindestbreite;
  const ZeilenquelleRef& quelle = gitter_->GezeigteQuelle();
  // An empty or absent source counts as one row, which reserves room for one digit.
  const std::int32_t n = std::max(quelle ? gitter_->ZaehleZeilen() : 0, 1);
  const std::int32_t ziffern = Ziffern(n);
  // The probe is measured again only when the digit count changes: going from 950 to 999 rows
  // keeps the width of "888", the 1000th row switches to "8888".
  if (ziffern != ziffern_) {
    ziffern_ = ziffern;
    probe_->SetzeText(std::u16string(static_cast<std::size_t>(ziffern), u'8'));
    probe_->Measure(kUnendlich, kUnendlich);
    probeBreite_ = probe_->Bedarf().Width;
  }
  return std::max(kMindestbreite, std::ceil(probeBreite_ + 2 * kRand));
}

namespace {

// Wo die Daten einer Zeile stehen: unter ihren Gruppenköpfen und über ihren Details, so dass die
// Nummer neben den Zellen steht und nicht mittig über dem ganzen Band samt Köpfen „Grösse: …“.
std::pair<double, double> Datenlage(const DataGridRow* zeile, double oben, double hoehe) {
  if (!zeile)
    return {oben, hoehe};
  // The inner max keeps the upper bound from falling below 0, since std::clamp requires ordered
  // bounds. Example: a band at 100 with height 90, a group header of 30 and cells of 28 gives
  // {130, 28}; with cell height 0 or above 60 it gives {130, 60}.
  const double kopf = std::clamp(zeile->Gruppenkopfhoehe(), 0.0, std::max(0.0, hoehe));
  const double rest = hoehe - kopf;
  const double zellen = zeile->ZellenHoehe();
  return {oben + kopf, zellen > 0 && zellen <= rest ? zellen : rest};
}

}  // namespace

// Refills the pool from slot 0: slot k shows row gezeigt_[k], and only slots below benutzt_ are
// valid afterwards. With numbers switched off benutzt_ stays 0 and the last loop collapses the
// whole pool.
void DataGridZeilenkoepfe::ZeigeNummern(double breite, double hoehe) {
  benutzt_ = 0;
  if (gitter_->GetValue(DataGrid::ShowRowNumbersProperty)) {
    for (const Ref<DataGridRow>& z : zeilenbereich_->Verwirklicht()) {
      if (benutzt_ >= kMaxNummern)
        break;
      const std::int32_t i = z->Index();
      if (i < 0)
        continue;
      const auto [band, bandHoehe] = zeilenbereich_->ZeileLage(i);
      const auto [oben, h] = Datenlage(z.get(), band, bandHoehe);
      // Zeilen ohne Höhe (in einer zugeklappten Gruppe) zeigen keine Nummer: sie läge über der
      // Nummer der nächsten Zeile.
      if (!(h > 0) || oben + h <= 0 || oben >= hoehe)
        continue;
      // benutzt_ never exceeds the pool size, so one new element per row is enough.
      if (static_cast<std::size_t>(benutzt_) == nummern_.size()) {
        auto t = Neu<Zelltext>();
        t->SetValue(Zelltext::TextAlignmentProperty, text::TextAusrichtung::Rechts, Vorrang::Lokal);
        AddVisualChild(t);
        nummern_.push_back(std::move(t));
      }
      Zelltext& t = *nummern_[static_cast<std::size_t>(benutzt_)];
      // Row indices start at 0, the display at 1. Widening before the addition avoids overflow at
      // the largest index.
      const std::string zahl = std::to_string(static_cast<std::int64_t>(i) + 1);
      std::u16string text(zahl.begin(), zahl.end());
      if (t.Zeichen() != text)
        t.SetzeText(text);
      if (t.GetValue(VisibilityProperty) != ui::Visibility::Visible)
        t.SetValue(VisibilityProperty, ui::Visibility::Visible, Vorrang::Lokal);
      t.Measure(std::max(0.0, breite - 2 * kRand), h);
      gezeigt_[static_cast<std::size_t>(benutzt_++)] = i;
    }
  }
  // Surplus elements stay in the pool, collapsed, and are reused when more rows come into view.
  for (std::size_t k = static_cast<std::size_t>(benutzt_); k < nummern_.size(); ++k)
    if (nummern_[k]->GetValue(VisibilityProperty) != ui::Visibility::Collapsed)
      nummern_[k]->SetValue(VisibilityProperty, ui::Visibility::Collapsed, Vorrang::Lokal);
  InvalidateVisual();
}

// Reads the positions afresh from the Zeilenbereich. If ZeileZu yields no row, Datenlage falls
// back to the whole band.
void DataGridZeilenkoepfe::OrdneNummern(double breite) {
  probe_->Arrange(0, 0, 0, 0);
  for (std::int32_t k = 0; k < benutzt_; ++k) {
    const std::int32_t i = gezeigt_[static_cast<std::size_t>(k)];
    const auto [band, bandHoehe] = zeilenbereich_->ZeileLage(i);
    const auto [oben, h] = Datenlage(zeilenbereich_->ZeileZu(i), band, bandHoehe);
    nummern_[static_cast<std::size_t>(k)]->Arrange(kRand, oben, std::max(0.0, breite - 2 * kRand), h);
  }
  InvalidateVisual();
}

// An unbounded width or height must not be returned as the desired size, so kMindestbreite and 0
// stand in.
graphics::Size DataGridZeilenkoepfe::MeasureOverride(double breite, double hoehe) {
  probe_->Measure(kUnendlich, kUnendlich);
  ZeigeNummern(breite, hoehe);
  return {std::isfinite(breite) ? breite : kMindestbreite, std::isfinite(hoehe) ? hoehe : 0};
}

graphics::Size DataGridZeilenkoepfe::ArrangeOverride(double breite, double hoehe) {
  // Der Zeilenbereich ordnet den Streifen nach seinen Zeilen an; die Nummern folgen deren Lage.
  ZeigeNummern(breite, hoehe);
  OrdneNummern(breite);
  return {breite, hoehe};
}

void DataGridZeilenkoepfe::OnRender(graphics::DrawingContext& kontext) {
  const double w = Endlage().Width, h = Endlage().Height;
  if (!(w > 0 && h > 0))
    return;
  static const PinselRef flaeche = Vollton(0xF0, 0xF0, 0xF0);
  static const PinselRef linie = Vollton(0xC8, 0xC8, 0xC8);
  static const PinselRef auswahl = Vollton(0xCC, 0xE4, 0xF7);
  static const PinselRef balken = Vollton(0x00, 0x78, 0xD7);
  PinselRef hintergrund;
  // The background falls back in steps: theme, then the grid's own background, then the fixed
  // grey.
  if (!TryFindResource(&ThemeFarben::GitterKopf, hintergrund) || !hintergrund) {
    hintergrund = gitter_->Background();
    if (!hintergrund)
      hintergrund = flaeche;
  }
  kontext.DrawRectangle(hintergrund, nullptr, {0, 0, w, h});
  const PinselRef linien = Pinsel(*this, ThemeFarben::GitterLinie, linie);
  const PinselRef gewaehlt = Pinsel(*this, ThemeFarben::ZeileGewaehlt, auswahl);
  const Bereichsauswahl& a = gitter_->Auswahl();
  for (const Ref<DataGridRow>& z : zeilenbereich_->Verwirklicht()) {
    const std::int32_t i = z->Index();
    if (i < 0)
      continue;
    // Unlike the numbers, selection and bar cover the full band, including group headers and
    // details.
    const auto [oben, hz] = zeilenbereich_->ZeileLage(i);
    if (!(hz > 0) || oben + hz <= 0 || oben >= h)
      continue;
    if (a.IstAusgewaehlt(i))
      kontext.DrawRectangle(gewaehlt, nullptr, {0, oben, w, hz});
    // The bar ends one unit before the right edge, where the separator is drawn last: at w = 40 it
    // covers 36 to 39 and the separator 39 to 40.
    if (a.Aktuell() == i)
      kontext.DrawRectangle(Pinsel(*this, ThemeFarben::Akzent, balken), nullptr, {w - 4, oben, 3, hz});
    kontext.DrawRectangle(linien, nullptr, {0, oben + hz - 1, w, 1});
  }
  kontext.DrawRectangle(linien, nullptr, {w - 1, 0, 1, h});
}

bool DataGridZeilenkoepfe::HitTestCore(double x, double y) {
  return x >= 0 && y >= 0 && x < Endlage().Width && y < Endlage().Height;
}

void DataGridZeilenkoepfe::Gedrueckt(PointerEventArgs& args) {
  if (args.Handled || args.GeaenderteTaste != ZeigerTasten::Links)
    return;
  // Set before the row lookup, so a press on the empty strip below the last row is consumed as
  // well.
  args.Handled = true;
  const std::int32_t zeile = zeilenbereich_->ZeileBei(args.PositionIn(this).Y);
  if (zeile < 0)
    return;
  // Touch selects a single row without modifiers and starts no drag.
  const bool touch = args.ZeigerArt == ZeigerArt::Touch;
  gitter_->KlickeZeilenkopf(zeile, touch ? ModifierKeys::None : args.Modifikatoren);
  if (touch)
    return;
  EingabeVerwaltung* e = EingabeVerwaltung::Von(this);
  // Without capture the click still counts, but no drag begins.
  if (!e || !e->Fange(this, args.ZeigerId))
    return;
  // Removes a handler left from an earlier drag; otherwise overwriting bewegt_ would leave it
  // registered with no way to remove it.
  HoereAuf();
  zeiger_ = args.ZeigerId;
  bewegt_ = RoutedEventHandler<PointerEventArgs>([this](VelmorObject&, PointerEventArgs& m) { Bewegt(m); });
  AddHandler(PointerMovedEvent, bewegt_);
}

void DataGridZeilenkoepfe::Bewegt(PointerEventArgs& args) {
  const std::int32_t zeile = zeilenbereich_->ZeileBei(args.PositionIn(this).Y);
  // Outside the rows ZeileBei gives −1, and the selection stays as last dragged.
  if (zeile >= 0)
    gitter_->ZieheZeilenkopf(zeile);
  args.Handled = true;
}

void DataGridZeilenkoepfe::Losgelassen(PointerEventArgs& args) {
  if (!bewegt_)
    return;
  // bewegt_ is cleared before the capture is released, so a capture-lost event raised by the
  // release finds nothing left to do.
  HoereAuf();
  if (EingabeVerwaltung* e = EingabeVerwaltung::Von(this))
    e->GibFrei(this, args.ZeigerId);
}

// May be called repeatedly; without a running drag it does nothing.
void DataGridZeilenkoepfe::HoereAuf() {
  if (!bewegt_)
    return;
  RemoveHandler(PointerMovedEvent, bewegt_);
  bewegt_ = {};
}

}  // namespace velmor::ui
