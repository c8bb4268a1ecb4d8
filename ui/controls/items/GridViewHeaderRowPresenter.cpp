/*
 * Lays out the column heads side by side and turns pointer input on them into width changes or
 * clicks. Verbinde matches the number of heads to the columns of the list's view and hands each
 * head its column. Gedrueckt decides between a drag, held in spalte_, and a press, held in
 * gedrueckt_; Bewegt and Losgelassen follow that choice, and FangVerloren drops both.
 * ArrangeOverride and KanteBei both start at minus versatz_ and add the same widths, so they must
 * change together.
 */
#include "ui/controls/items/GridViewHeaderRowPresenter.h"

#include <algorithm>
#include <cmath>

#include "graphics/Brush.h"
#include "graphics/DrawingContext.h"
#include "ui/controls/items/ListView.h"
#include "ui/core/Cursor.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/Ressourcensuche.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui {

namespace {

const PinselRef& StandardFlaeche() {
  static const PinselRef p = std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 245, 245, 245});
  return p;
}

const PinselRef& StandardLinie() {
  static const PinselRef p = std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 200, 200, 200});
  return p;
}

// The cast is unchecked; it holds because Einrichten registers these handlers for this class's own
// type.
template <void (GridViewHeaderRowPresenter::*M)(PointerEventArgs&)>
RoutedEventHandler<PointerEventArgs> Zeigerhandler() {
  return RoutedEventHandler<PointerEventArgs>(
      [](VelmorObject& s, PointerEventArgs& e) { (static_cast<GridViewHeaderRowPresenter&>(s).*M)(e); });
}

}  // namespace

const Typ& GridViewHeaderRowPresenter::KlassenTyp() {
  static const Typ typ("GridViewHeaderRowPresenter", &FrameworkElement::KlassenTyp(),
                       &GridViewHeaderRowPresenter::Einrichten);
  return typ;
}

void GridViewHeaderRowPresenter::Einrichten() {
  // KlassenTyp hands this method to its static Typ, and the method asks for that Typ again. It
  // must therefore run only after the static is complete, since re-entering its initialisation is
  // undefined.
  const Typ* t = &KlassenTyp();
  EventManager::RegisterClassHandler(t, PreviewPointerPressedEvent,
                                     Zeigerhandler<&GridViewHeaderRowPresenter::Gedrueckt>(), false);
  EventManager::RegisterClassHandler(t, PreviewPointerMovedEvent,
                                     Zeigerhandler<&GridViewHeaderRowPresenter::Bewegt>(), false);
  EventManager::RegisterClassHandler(t, PreviewPointerReleasedEvent,
                                     Zeigerhandler<&GridViewHeaderRowPresenter::Losgelassen>(), false);
  EventManager::RegisterClassHandler(
      t, PointerCaptureLostEvent,
      RoutedEventHandler<PointerEventArgs>([](VelmorObject& s, PointerEventArgs&) {
        static_cast<GridViewHeaderRowPresenter&>(s).FangVerloren();
      }),
      true);
}

GridViewHeaderRowPresenter::GridViewHeaderRowPresenter() {
  // A scrolled head gets a negative x, and clipping keeps it from painting outside the row.
  SetValue(ClipToBoundsProperty, true, Vorrang::Lokal);
  SetVisibility(Visibility::Collapsed);
}

Ref<GridView> GridViewHeaderRowPresenter::Ansicht() const {
  const Ref<ListView> liste = besitzer_.lock();
  const ViewBaseRef v = liste ? liste->View() : nullptr;
  return v && v->TypVon().IstEin(GridView::KlassenTyp()) ? std::static_pointer_cast<GridView>(v) : nullptr;
}

void GridViewHeaderRowPresenter::Verbinde(ListView* liste) {
  PruefeZugriff();
  besitzer_ = liste ? std::static_pointer_cast<ListView>(liste->shared_from_this()) : Schwach<ListView>();
  const Ref<GridView> ansicht = Ansicht();
  const std::size_t n = ansicht ? static_cast<std::size_t>(ansicht->Anzahl()) : 0;
  // Heads are reused by position: only a surplus is dropped or a shortfall created, then each head
  // is given its column anew.
  while (koepfe_.size() > n) {
    // Ein Kopfelement kommt frei, damit es anderswo wieder Kopf sein kann.
    koepfe_.back()->Zeige(nullptr);
    RemoveVisualChild(koepfe_.back());
    koepfe_.pop_back();
  }
  while (koepfe_.size() < n) {
    koepfe_.push_back(Neu<GridViewColumnHeader>());
    AddVisualChild(koepfe_.back());
  }
  for (std::size_t i = 0; i < n; ++i)
    koepfe_[i]->Zeige(ansicht->Spalte(static_cast<std::int32_t>(i)));
  SetVisibility(ansicht ? Visibility::Visible : Visibility::Collapsed);
  InvalidateMeasure();
}

double GridViewHeaderRowPresenter::Breite(const GridViewColumnHeader& kopf) {
  return kopf.Spalte() ? kopf.Spalte()->GekappteBreite() : 0;
}

std::int32_t GridViewHeaderRowPresenter::KanteBei(double x) const {
  double kante = -versatz_;
  for (std::size_t i = 0; i < koepfe_.size(); ++i) {
    // With widths 100 and 50 and an offset of 30 the edges lie at 70 and 120: x = 73 gives 0, x =
    // 90 gives -1. Where two edges are in reach, the left one wins.
    kante += Breite(*koepfe_[i]);
    if (std::abs(x - kante) <= kKante)
      return static_cast<std::int32_t>(i);
  }
  return -1;
}

void GridViewHeaderRowPresenter::SetzeVersatz(double x) {
  if (x == versatz_)
    return;
  versatz_ = x;
  // The offset only moves the heads, so their measured sizes stay valid.
  InvalidateArrange();
}

graphics::Size GridViewHeaderRowPresenter::MeasureOverride(double breite, double hoehe) {
  (void)hoehe;
  double summe = 0, hoechste = 0;
  for (const auto& k : koepfe_) {
    const double w = Breite(*k);
    k->Measure(w, std::numeric_limits<double>::infinity());
    summe += w;
    hoechste = std::max(hoechste, k->Bedarf().Height);
  }
  return {std::isfinite(breite) ? breite : summe, hoechste};
}

graphics::Size GridViewHeaderRowPresenter::ArrangeOverride(double breite, double hoehe) {
  double x = -versatz_;
  for (const auto& k : koepfe_) {
    const double w = Breite(*k);
    k->Arrange(x, 0, w, hoehe);
    x += w;
  }
  return {breite, hoehe};
}

void GridViewHeaderRowPresenter::OnRender(graphics::DrawingContext& kontext) {
  const double w = Endlage().Width, h = Endlage().Height;
  if (!(w > 0 && h > 0))
    return;
  const PinselRef flaeche = SuchePinsel(*this, ThemeFarben::GitterKopf);
  const PinselRef linie = SuchePinsel(*this, ThemeFarben::GitterLinie);
  kontext.DrawRectangle(flaeche ? flaeche : StandardFlaeche(), nullptr, {0, 0, w, h});
  kontext.DrawRectangle(linie ? linie : StandardLinie(), nullptr, {0, h - 1, w, 1});
}

void GridViewHeaderRowPresenter::Gedrueckt(PointerEventArgs& e) {
  if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links)
    return;
  const graphics::Point p = e.PositionIn(this);
  const std::int32_t i = KanteBei(p.X);
  // An entry that is no column has a head without Spalte, and there is no width to drag there.
  if (i >= 0 && koepfe_[static_cast<std::size_t>(i)]->Spalte()) {
    spalte_ = koepfe_[static_cast<std::size_t>(i)]->Spalte();
    startX_ = p.X;
    startBreite_ = spalte_->Width();
    gedrueckt_ = nullptr;
  } else {
    spalte_ = nullptr;
    gedrueckt_ = nullptr;
    Ref<Visual> v = std::dynamic_pointer_cast<Visual>(e.Source);
    // The source may lie deep inside a head's element, so the search climbs to the enclosing head
    // and ends at this row or after kMaxTiefe steps.
    for (std::int32_t n = 0; v && v.get() != this && n < Visual::kMaxTiefe; ++n, v = v->VisualParent())
      if (v->TypVon().IstEin(GridViewColumnHeader::KlassenTyp())) {
        gedrueckt_ = std::static_pointer_cast<GridViewColumnHeader>(v);
        break;
      }
  }
  if (EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this); eingabe && eingabe->Fange(this, e.ZeigerId))
    e.Handled = true;
}

void GridViewHeaderRowPresenter::Bewegt(PointerEventArgs& e) {
  const graphics::Point p = e.PositionIn(this);
  if (!spalte_) {
    if (KanteBei(p.X) >= 0)
      SetValue(CursorProperty, Cursors::Von(CursorArt::SizeWE), Vorrang::Lokal);
    else
      ClearValue(CursorProperty, Vorrang::Lokal);
    return;
  }
  // The width is computed from the start of the drag, not from the previous step: pressed at x =
  // 118 with width 120, x = 150 gives 152, x = -50 gives 0, and returning to 118 gives 120 again.
  const double w = std::clamp(startBreite_ + (p.X - startX_), 0.0, GridViewColumn::kMaxBreite);
  // A NaN passes through std::clamp unchanged, so it is stopped here.
  if (std::isfinite(w))
    spalte_->SetValue(GridViewColumn::WidthProperty, w, Vorrang::Lokal);
  e.Handled = true;
}

void GridViewHeaderRowPresenter::Losgelassen(PointerEventArgs& e) {
  const bool breite = spalte_ != nullptr;
  // Both states are taken over and cleared before the capture is released, so a lost-capture event
  // raised by GibFrei would find nothing to clear and could not lose the click.
  const Ref<GridViewColumnHeader> kopf = std::move(gedrueckt_);
  gedrueckt_ = nullptr;
  spalte_ = nullptr;
  if (EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this))
    eingabe->GibFrei(this, e.ZeigerId);
  if (breite)
    e.Handled = true;
  if (!kopf || !kopf->Spalte())
    return;
  e.Handled = true;
  const graphics::Point p = e.PositionIn(kopf.get());
  const Ref<ListView> liste = besitzer_.lock();
  // The release is judged in the head's own coordinates; outside them the event stays handled, but
  // no click is raised.
  if (!liste || !(p.X >= 0 && p.Y >= 0 && p.X < kopf->Endlage().Width && p.Y < kopf->Endlage().Height))
    return;
  GridViewColumnHeaderClickEventArgs args(ListView::ColumnHeaderClickEvent, kopf->Spalte());
  liste->RaiseEvent(&args);
}

void GridViewHeaderRowPresenter::FangVerloren() {
  spalte_ = nullptr;
  gedrueckt_ = nullptr;
}

}  // namespace velmor::ui
