/*
 * Draws a centred row of equally wide cells, one marker in each, and keeps Count and Position in
 * step with an items source or a connected Selector. Sichtbar and ErsterSichtbarer define the
 * window of shown positions, and measuring, drawing and hit testing all build on them. Pointer and
 * key input end in SetPosition, whose change callback passes the index on to the Selector. In the
 * other direction Uebernimm copies the Selector's state in, with uebernimmt_ set so that the
 * callback does not write it back.
 */
#include "ui/controls/navigation/IndicatorView.h"

#include <algorithm>
#include <cmath>

#include "base/Vorlaeufig.h"
#include "graphics/DrawingContext.h"
#include "ui/controls/items/Selector.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/EventManager.h"
#include "ui/core/INotifyCollectionChanged.h"
#include "ui/core/KeyGesture.h"

namespace velmor::ui {

template class VelmorProperty<IndicatorShape>;
template class Wertspeicher<IndicatorShape>;

namespace {

void Neuzeichnen(VelmorObject& o) {
  static_cast<Visual&>(o).InvalidateVisual();
}

// For changes that alter the size of the row; colour, shape and position changes need only
// Neuzeichnen, as the cells stay the same.
void Neumessen(VelmorObject& o) {
  auto& e = static_cast<UIElement&>(o);
  e.InvalidateMeasure();
  e.InvalidateArrange();
  e.InvalidateVisual();
}

}  // namespace

const Typ& IndicatorView::KlassenTyp() {
  static const Typ typ("IndicatorView", &Control::KlassenTyp(), &IndicatorView::Einrichten);
  return typ;
}

void IndicatorView::Einrichten() {
  TextElement::Bereite();
  const auto zeichne = [](VelmorObject& o, const auto&, const auto&) { Neuzeichnen(o); };
  const auto miss = [](VelmorObject& o, const auto&, const auto&) { Neumessen(o); };
  // Position is coerced again before the new layout, because its upper bound depends on Count.
  // Shrinking Count from 5 to 3 with Position 4 moves Position to 2.
  CountProperty = VelmorProperty<>::Register<IndicatorView, std::int32_t>(
      "Count",
      PropertyMetadata<std::int32_t>{.Changed =
                                         [](VelmorObject& o, const std::int32_t&, const std::int32_t&) {
                                           o.CoerceValue(PositionProperty);
                                           Neumessen(o);
                                         },
                                     .Validate = [](const std::int32_t& w) { return w >= 0; }});
  // The range is 0 to Count - 1. With Count 0 the inner max keeps the upper bound at 0, since
  // std::clamp must not get a bound below its lower one.
  PositionProperty = VelmorProperty<>::Register<IndicatorView, std::int32_t>(
      "Position",
      PropertyMetadata<std::int32_t>{
          .Changed = [](VelmorObject& o, const std::int32_t&,
                        const std::int32_t& neu) { static_cast<IndicatorView&>(o).PositionGeaendert(neu); },
          .Coerce =
              [](VelmorObject& o, const std::int32_t& w) {
                const std::int32_t n = static_cast<IndicatorView&>(o).Count();
                return std::clamp(w, 0, std::max(n - 1, 0));
              }});
  IndicatorColorProperty = VelmorProperty<>::Register<IndicatorView, PinselRef>(
      "IndicatorColor", PropertyMetadata<PinselRef>{.Changed = zeichne});
  SelectedIndicatorColorProperty = VelmorProperty<>::Register<IndicatorView, PinselRef>(
      "SelectedIndicatorColor", PropertyMetadata<PinselRef>{.Changed = zeichne});
  // A size above 0 also keeps Zelle() above 0, and PunktBei divides by it.
  IndicatorSizeProperty = VelmorProperty<>::Register<IndicatorView, double>(
      "IndicatorSize",
      PropertyMetadata<double>{.DefaultValue = 6.0, .Changed = miss, .Validate = [](const double& w) {
                                 return std::isfinite(w) && w > 0 && w <= 1000;
                               }});
  IndicatorsShapeProperty = VelmorProperty<>::Register<IndicatorView, IndicatorShape>(
      "IndicatorsShape",
      PropertyMetadata<IndicatorShape>{.Changed = zeichne, .Validate = [](const IndicatorShape& w) {
                                         return static_cast<std::uint8_t>(w) <= 1;
                                       }});
  MaximumVisibleProperty = VelmorProperty<>::Register<IndicatorView, std::int32_t>(
      "MaximumVisible",
      PropertyMetadata<std::int32_t>{.DefaultValue = std::numeric_limits<std::int32_t>::max(),
                                     .Changed = miss,
                                     .Validate = [](const std::int32_t& w) { return w >= 0; }});
  HideSingleProperty = VelmorProperty<>::Register<IndicatorView, bool>(
      "HideSingle", PropertyMetadata<bool>{.DefaultValue = true, .Changed = miss});
  ItemsSourceProperty = VelmorProperty<>::Register<IndicatorView, ObjektRef>(
      "ItemsSource",
      PropertyMetadata<ObjektRef>{.Changed = [](VelmorObject& o, const ObjektRef& alt, const ObjektRef& neu) {
        static_cast<IndicatorView&>(o).QuelleGewechselt(alt, neu);
      }});
  const Typ* t = &KlassenTyp();
  UIElement::FocusableProperty->OverrideMetadata(t, true);
  EventManager::RegisterClassHandler(t, PointerPressedEvent,
                                     RoutedEventHandler<PointerEventArgs>(&IndicatorView::Druck));
  EventManager::RegisterClassHandler(t, KeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>(&IndicatorView::Taste));
}

IndicatorView::IndicatorView() {
  AutomationDaten().SetRolle(AutomationRolle::Schieberegler);
  SetHorizontalAlignment(HorizontalAlignment::Center);
}

// OnRender falls back to the text foreground when no highlight brush is set, so a change of that
// property has to repaint the row too.
void IndicatorView::NachDemBau() {
  Control::NachDemBau();
  vordergrundAbo_ = Abonniere(TextElement::ForegroundProperty,
                              [](VelmorObject& o, const PinselRef&, const PinselRef&) { Neuzeichnen(o); });
}

// ---- Fenster der Punkte -----------------------------------------------------------------------

std::int32_t IndicatorView::Sichtbar() const {
  const std::int32_t n = Count();
  if (n == 1 && HideSingle())
    return 0;
  return std::min(MaximumVisible(), n);
}

// Keeps the current position near the middle of the window and stops at both ends. With Count 10
// and 5 visible, Position 6 gives 6 - 2 = 4, so 4 to 8 are shown; Position 9 gives 7, which is
// clamped to 5, so 5 to 9 are shown.
std::int32_t IndicatorView::ErsterSichtbarer() const {
  const std::int32_t n = Sichtbar(), anzahl = Count();
  if (n >= anzahl)
    return 0;
  return std::clamp(Position() - n / 2, 0, anzahl - n);
}

// The left edge of the centred row. At width 100 with five cells of 12 this is (100 - 60) / 2 =
// 20; it turns negative when the row is wider than the control.
double IndicatorView::Links() const {
  return (Lage().Width - Sichtbar() * Zelle()) / 2;
}

// Works on whole cells, so a gap belongs to the nearest marker. With Links() 20 and cells of 12, x
// = 45 gives floor(25 / 12) = 2, the third visible marker, and the window start is added to that.
std::int32_t IndicatorView::PunktBei(double x) const {
  const double k = std::floor((x - Links()) / Zelle());
  // Compared as a double before the cast, so a value outside the int32 range is never converted.
  // The negated test also turns NaN away.
  if (!(k >= 0) || k >= Sichtbar())
    return -1;
  return ErsterSichtbarer() + static_cast<std::int32_t>(k);
}

graphics::Size IndicatorView::MeasureOverride(double, double) {
  const std::int32_t n = Sichtbar();
  return {Zelle() * n, n > 0 ? Zelle() : 0.0};
}

graphics::Size IndicatorView::ArrangeOverride(double breite, double hoehe) {
  return {breite, hoehe};
}

// The whole rectangle counts as hit, not just the painted markers; otherwise a press between two
// of them would not reach Druck.
bool IndicatorView::HitTestCore(double x, double y) {
  return x >= 0 && x < Lage().Width && y >= 0 && y < Lage().Height;
}

PinselRef IndicatorView::Blass(const PinselRef& hervorhebung) {
  return blass_.Von(hervorhebung);
}

// The highlight brush falls back to the text foreground, and the normal brush to a pale form of
// the highlight. Without either highlight source nothing is drawn, even if IndicatorColor is set.
void IndicatorView::OnRender(graphics::DrawingContext& kontext) {
  PinselRef hell = SelectedIndicatorColor();
  if (!hell)
    hell = TextElement::GetForeground(*this);
  if (!hell)
    return;
  PinselRef normal = IndicatorColor();
  if (!normal)
    normal = Blass(hell);
  const std::int32_t n = Sichtbar(), erster = ErsterSichtbarer(), position = Position();
  const double s = IndicatorSize(), z = Zelle(), x0 = Links(), y = Lage().Height / 2;
  const bool quadrat = IndicatorsShape() == IndicatorShape::Square;
  for (std::int32_t i = 0; i < n; ++i) {
    const PinselRef& p = erster + i == position ? hell : normal;
    // The middle of cell i: with x0 = 20 and z = 12, marker 1 is centred at 20 + 12 + 6 = 38.
    const double mx = x0 + i * z + z / 2;
    if (quadrat)
      kontext.DrawRectangle(p, nullptr, graphics::Rect{mx - s / 2, y - s / 2, s, s});
    else
      kontext.DrawEllipse(p, nullptr, mx, y, s / 2, s / 2);
  }
}

// ---- Eingaben ---------------------------------------------------------------------------------

void IndicatorView::Druck(VelmorObject& sender, PointerEventArgs& e) {
  auto& v = static_cast<IndicatorView&>(sender);
  if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links)
    return;
  const std::int32_t k = v.PunktBei(e.PositionIn(&v).X);
  if (k < 0)
    return;
  v.SetPosition(k);
  e.Handled = true;
}

void IndicatorView::Taste(VelmorObject& sender, KeyEventArgs& e) {
  auto& v = static_cast<IndicatorView&>(sender);
  if (e.Handled || e.Modifikatoren != ModifierKeys::None)
    return;
  std::int32_t ziel;
  switch (Schreibrichtung::Waagrecht(&v, e.Key)) {
    case Key::Left:
      ziel = v.Position() - 1;
      break;
    case Key::Right:
      ziel = v.Position() + 1;
      break;
    default:
      return;
  }
  // Tested here rather than left to the coercion, which would clamp silently: at either end the
  // key stays unhandled and can move on to an ancestor.
  if (ziel < 0 || ziel >= v.Count())
    return;
  v.SetPosition(ziel);
  e.Handled = true;
}

// ---- Quelle und Selector ----------------------------------------------------------------------

void IndicatorView::PositionGeaendert(std::int32_t neu) {
  InvalidateVisual();
  if (uebernimmt_)
    return;
  if (const Ref<Selector> s = selector_.lock())
    if (neu < s->Items().Count())
      s->SetSelectedIndex(neu);
}

void IndicatorView::QuelleGewechselt(const ObjektRef&, const ObjektRef& neu) {
  // The old subscription ends first, so a replaced source can no longer trigger a recount.
  quelleAbo_.Beende();
  if (auto* melder = dynamic_cast<INotifyCollectionChanged*>(neu.get())) {
    // Held weakly so that the source's subscription does not keep this view alive.
    const Schwach<IndicatorView> schwach = std::static_pointer_cast<IndicatorView>(shared_from_this());
    quelleAbo_ = melder->CollectionChanged().Abonniere(
        [schwach](const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&) {
          if (const Ref<IndicatorView> v = schwach.lock())
            v->Zaehle();
        });
  }
  Zaehle();
}

// Without a source Count keeps its value, so a directly set Count stays. A source that is neither
// a list nor enumerable counts as 0.
void IndicatorView::Zaehle() {
  const ObjektRef quelle = ItemsSource();
  if (!quelle)
    return;
  std::int32_t n = 0;
  if (const auto* liste = dynamic_cast<const IList*>(quelle.get())) {
    // Eine Liste zählt über ihre Indizes; dasselbe Ergebnis ohne einen Lauf über jedes Element.
    n = std::clamp(liste->Count(), 0, kMaxZaehlen);
  } else if (auto* folge = dynamic_cast<IEnumerable*>(quelle.get())) {
    std::unique_ptr<IEnumerator> lauf = folge->GetEnumerator();
    // The limit is tested before MoveNext, so even an endless sequence stops after kMaxZaehlen
    // steps.
    while (lauf && n < kMaxZaehlen && lauf->MoveNext())
      ++n;
  }
  SetCount(n);
}

// Moves both links, selection and item changes, from the old Selector to the new one and then
// takes over its state at once. The handler is built anew on each call, so removal relies on it
// comparing equal to the one added earlier.
void IndicatorView::Verbinde(const Ref<Selector>& selector) {
  PruefeZugriff();
  const Ref<Selector> alt = selector_.lock();
  if (alt == selector)
    return;
  const RoutedEventHandler<SelectionChangedEventArgs> handler(*this, &IndicatorView::AuswahlGeaendert);
  if (alt)
    alt->RemoveHandler(Selector::SelectionChangedEvent, handler);
  elementeAbo_.Beende();
  selector_ = selector;
  if (!selector)
    return;
  selector->AddHandler(Selector::SelectionChangedEvent, handler);
  const Schwach<IndicatorView> schwach = std::static_pointer_cast<IndicatorView>(shared_from_this());
  elementeAbo_ = selector->Items().CollectionChanged().Abonniere(
      [schwach](const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&) {
        if (const Ref<IndicatorView> v = schwach.lock())
          v->Uebernimm();
      });
  Uebernimm();
}

void IndicatorView::AuswahlGeaendert(VelmorObject& sender, SelectionChangedEventArgs& e) {
  // Die Auswahl einer Liste im Innern eines Karussells steigt bis hierher auf und zählt nicht.
  if (e.Source.get() == &sender)
    Uebernimm();
}

void IndicatorView::Uebernimm() {
  const Ref<Selector> s = selector_.lock();
  if (!s)
    return;
  // Set before SetCount, because a smaller Count can already change Position through coercion, and
  // that must not reach the Selector.
  base::Vorlaeufig marke(uebernimmt_, true);
  // Count goes first since Position is clamped against it. Going from 3 to 5 items with index 4
  // selected, the reverse order would clamp Position to 2. No selection, index -1, shows as
  // position 0.
  SetCount(s->Items().Count());
  SetPosition(std::max(s->SelectedIndex(), 0));
}

}  // namespace velmor::ui
