/*
 * Shows a row of pips for a number of pages and turns clicks and arrow keys into a new page index.
 * Every change of index passes through the property's change callback to Gewaehlt, which renames,
 * redraws and passes the choice on to the target Selector. In the other direction, events of the
 * target lead to Uebernimm, which copies count and selection into the pager. The flag uebernimmt_
 * separates the two directions, so that a value just taken over is not written back.
 */
#include "ui/controls/navigation/PipsPager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Vorlaeufig.h"
#include "graphics/DrawingContext.h"
#include "ui/controls/items/Selector.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/EventManager.h"
#include "ui/core/INotifyCollectionChanged.h"
#include "ui/core/KeyGesture.h"
#include "ui/core/Standardtexte.h"

namespace velmor::ui {

const Typ& PipsPager::KlassenTyp() {
  // Built once, on the first call. Einrichten calls KlassenTyp itself, so it may run only after
  // this static is complete; re-entering its initialization would be undefined.
  static const Typ typ("PipsPager", &Control::KlassenTyp(), &PipsPager::Einrichten);
  return typ;
}

void PipsPager::Einrichten() {
  TextElement::Bereite();
  NumberOfPagesProperty = VelmorProperty<>::Register<PipsPager, std::int32_t>(
      "NumberOfPages",
      PropertyMetadata<std::int32_t>{.Changed = [](VelmorObject& o, const std::int32_t&,
                                                   const std::int32_t&) { static_cast<PipsPager&>(o).Neu(); },
                                     .Validate = [](const std::int32_t& w) { return w >= 0; }});
  // Has no Validate, so the index may be -1 or lie beyond the last page. The code that uses it has
  // to cope with that.
  SelectedPageIndexProperty = VelmorProperty<>::Register<PipsPager, std::int32_t>(
      "SelectedPageIndex", PropertyMetadata<std::int32_t>{
                               .Changed = [](VelmorObject& o, const std::int32_t&, const std::int32_t& neu) {
                                 static_cast<PipsPager&>(o).Gewaehlt(neu);
                               }});
  MaxVisiblePipsProperty = VelmorProperty<>::Register<PipsPager, std::int32_t>(
      "MaxVisiblePips",
      PropertyMetadata<std::int32_t>{
          .DefaultValue = 5,
          .Changed = [](VelmorObject& o, const std::int32_t&,
                        const std::int32_t&) { static_cast<Visual&>(o).InvalidateVisual(); },
          .Validate = [](const std::int32_t& w) { return w > 0; }});
  const Typ* t = &KlassenTyp();
  // Key presses go to the focused element, so without this Taste would not receive any from the
  // pager itself.
  UIElement::FocusableProperty->OverrideMetadata(t, true);
  EventManager::RegisterClassHandler(t, PointerPressedEvent,
                                     RoutedEventHandler<PointerEventArgs>(&PipsPager::Druck));
  EventManager::RegisterClassHandler(t, KeyDownEvent, RoutedEventHandler<KeyEventArgs>(&PipsPager::Taste));
}

PipsPager::PipsPager() {
  AutomationDaten().SetRolle(AutomationRolle::Schieberegler);
  SetHeight(kHoehe);
  SetHorizontalAlignment(HorizontalAlignment::Center);
}

void PipsPager::NachDemBau() {
  Control::NachDemBau();
  // The brush is read only while drawing, so a new foreground needs a redraw but no new layout.
  vordergrundAbo_ =
      Abonniere(TextElement::ForegroundProperty, [](VelmorObject& o, const PinselRef&, const PinselRef&) {
        static_cast<Visual&>(o).InvalidateVisual();
      });
}

// ---- Fenster der Punkte -----------------------------------------------------------------------

std::int32_t PipsPager::Sichtbar() const {
  return std::min(MaxVisiblePips(), NumberOfPages());
}

std::int32_t PipsPager::ErsterSichtbarer() const {
  const std::int32_t m = MaxVisiblePips(), n = NumberOfPages();
  if (m >= n)
    return 0;
  // Centres the window on the selected page and stops at both ends. With m = 5 and n = 10, page 4
  // gives 4 - 2 = 2 and shows pages 2 to 6, while page 9 gives 7, limited to 5. The early return
  // ensures n - m > 0, as std::clamp needs a lower bound no greater than the upper.
  return std::clamp(SelectedPageIndex() - m / 2, 0, n - m);
}

std::int32_t PipsPager::PunktBei(double x) const {
  const double k = std::floor((x - Links()) / kZelle);
  // Written as a negation so that NaN is rejected too. The range is checked while k is still a
  // double, because converting an out-of-range double to an integer is undefined.
  if (!(k >= 0) || k >= Sichtbar())
    return -1;
  // Example: width 80 with 5 pips gives Links() = 10, so x = 47 falls in cell 3; with a first
  // visible page of 2 the result is page 5.
  return ErsterSichtbarer() + static_cast<std::int32_t>(k);
}

graphics::Size PipsPager::MeasureOverride(double, double) {
  // Five pips ask for 5 * 12 + 8 = 68, which leaves 4 on each side once centred.
  return {Sichtbar() * kZelle + 8, kHoehe};
}

graphics::Size PipsPager::ArrangeOverride(double breite, double hoehe) {
  return {breite, hoehe};
}

bool PipsPager::HitTestCore(double x, double y) {
  // The whole box counts, including the gaps between pips; PunktBei then sorts out the margins.
  return x >= 0 && x < Lage().Width && y >= 0 && y < Lage().Height;
}

void PipsPager::OnRender(graphics::DrawingContext& kontext) {
  const PinselRef voll = TextElement::GetForeground(*this);
  if (!voll)
    return;
  const PinselRef blass = Blass(voll);
  const std::int32_t n = Sichtbar(), erster = ErsterSichtbarer(), gewaehlt = SelectedPageIndex();
  const double x0 = Links(), y = Lage().Height / 2;
  for (std::int32_t i = 0; i < n; ++i) {
    // An index outside the window, such as -1, matches no pip, and all are drawn small.
    const bool gross = erster + i == gewaehlt;
    const double r = (gross ? kGross : kKlein) / 2;
    kontext.DrawEllipse(gross ? voll : blass, nullptr, x0 + i * kZelle + kZelle / 2, y, r, r);
  }
}

// ---- Eingaben ---------------------------------------------------------------------------------

void PipsPager::Druck(VelmorObject& sender, PointerEventArgs& e) {
  auto& p = static_cast<PipsPager&>(sender);
  if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links)
    return;
  const std::int32_t k = p.PunktBei(e.PositionIn(&p).X);
  // A press in the margin stays unhandled, so other handlers can still use it.
  if (k < 0)
    return;
  p.SetSelectedPageIndex(k);
  e.Handled = true;
}

void PipsPager::Taste(VelmorObject& sender, KeyEventArgs& e) {
  auto& p = static_cast<PipsPager&>(sender);
  if (e.Handled || e.Modifikatoren != ModifierKeys::None)
    return;
  std::int32_t ziel;
  switch (Schreibrichtung::Waagrecht(&p, e.Key)) {
    case Key::Left:
      ziel = p.SelectedPageIndex() - 1;
      break;
    case Key::Right:
      ziel = p.SelectedPageIndex() + 1;
      break;
    default:
      return;
  }
  // There is no wrap-around: at either end the key stays unhandled. From index -1, Right leads to
  // page 0.
  if (ziel < 0 || ziel >= p.NumberOfPages())
    return;
  p.SetSelectedPageIndex(ziel);
  e.Handled = true;
}

// ---- Seiten und Ziel --------------------------------------------------------------------------

void PipsPager::Neu() {
  const std::int32_t n = NumberOfPages();
  // Pulls the index back when pages disappear: index 8 with 4 pages left becomes 3. With no pages
  // the index is kept, since n - 1 would be -1.
  if (SelectedPageIndex() >= n && n > 0)
    SetSelectedPageIndex(n - 1);
  InvalidateMeasure();
  InvalidateArrange();
  InvalidateVisual();
  // The name contains the page count, so it must be renewed even if the index did not change.
  Benenne(SelectedPageIndex());
}

void PipsPager::Benenne(std::int32_t a) {
  const std::int32_t n = NumberOfPages();
  if (n < 1) {
    AutomationDaten().SetName({});
  } else {
    std::string text(Standardtexte::Text(Standardtext::SeiteVon));
    const auto ersetze = [&text](std::string_view platz, std::int32_t wert) {
      // A text lacking a placeholder is left as it is. Index 2 of 7 pages fills in 3 and 7, as the
      // index counts from 0.
      if (const auto i = text.find(platz); i != std::string::npos)
        text.replace(i, platz.size(), std::to_string(wert));
    };
    ersetze("{0}", a + 1);
    ersetze("{1}", n);
    AutomationDaten().SetName(std::move(text));
  }
}

void PipsPager::Gewaehlt(std::int32_t a) {
  Benenne(a);
  InvalidateVisual();
  if (uebernimmt_)
    return;
  // A negative index does not clear the target's selection, an equal one ends the echo between the
  // two, and one past the last element is dropped.
  if (const Ref<Selector> z = ziel_.lock())
    if (a >= 0 && a != z->SelectedIndex() && a < z->Items().Count())
      z->SetSelectedIndex(a);
}

void PipsPager::SetZiel(const Ref<Selector>& ziel) {
  PruefeZugriff();
  const Ref<Selector> alt = ziel_.lock();
  if (alt == ziel)
    return;
  // One handler value serves both to remove it from the old target and to add it to the new one.
  const RoutedEventHandler<SelectionChangedEventArgs> handler(*this, &PipsPager::AuswahlGeaendert);
  if (alt)
    alt->RemoveHandler(Selector::SelectionChangedEvent, handler);
  elementeAbo_.Beende();
  ziel_ = ziel;
  if (!ziel)
    return;
  ziel->AddHandler(Selector::SelectionChangedEvent, handler);
  // The subscription's callback holds the pager weakly, so the target's collection does not
  // prolong the pager's life.
  const Schwach<PipsPager> schwach = std::static_pointer_cast<PipsPager>(shared_from_this());
  elementeAbo_ = ziel->Items().CollectionChanged().Abonniere(
      [schwach](const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&) {
        if (const Ref<PipsPager> p = schwach.lock())
          p->Uebernimm();
      });
  // The events report only later changes, so the present state is fetched once here.
  Uebernimm();
}

void PipsPager::AuswahlGeaendert(VelmorObject& sender, SelectionChangedEventArgs& e) {
  // The event is routed and can also come from a Selector nested inside the target; only the
  // target's own selection counts.
  if (e.Source.get() == &sender)
    Uebernimm();
}

void PipsPager::Uebernimm() {
  const Ref<Selector> z = ziel_.lock();
  if (!z)
    return;
  // Was vom Ziel kommt, schreibt nicht zurück: zöge die neue Seitenzahl die Wahl herunter, wählte
  // der Pager sonst im Ziel, dessen Auswahl gerade leer ist.
  base::Vorlaeufig marke(uebernimmt_, true);
  SetNumberOfPages(z->Items().Count());
  // A target without a selection leaves the pager's index alone, apart from the limit that Neu
  // applies when the count shrinks.
  if (z->SelectedIndex() >= 0)
    SetSelectedPageIndex(z->SelectedIndex());
}

}  // namespace velmor::ui
