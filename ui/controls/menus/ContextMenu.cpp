/*
 * Opens a menu on the overlay layer of its target's window, takes it down again and works out
 * where it stands. IsOpen is the one switch: its change callback calls Zeige or Verberge, and
 * Escape, a lost owner or a failed opening go through the same property, so that state and layer
 * stay in step. While open, the menu is the child of a KontextEintrag, which asks Lage for its
 * position. The key and text handlers act only on input whose source is the menu itself.
 */
#include "ui/controls/menus/ContextMenu.h"

#include <cmath>
#include <exception>

#include "base/Fehler.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Border.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/Fokus.h"
#include "ui/core/Popup.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/Panel.h"

namespace velmor::ui {

template class VelmorProperty<ElementBezug>;
template class Wertspeicher<ElementBezug>;

std::string Wertart<ElementBezug>::Text(const ElementBezug& w) {
  const Ref<UIElement> e = w.lock();
  return e ? e->ToString() : std::string();
}

// ---- Eintrag ----

const Typ& ContextMenu::KontextEintrag::KlassenTyp() {
  static const Typ typ("KontextEintrag", &OverlayEintrag::KlassenTyp());
  return typ;
}

ContextMenu::KontextEintrag::KontextEintrag(const Ref<UIElement>& ziel, const Ref<ContextMenu>& menue)
    : OverlayEintrag(ziel), menue_(menue) {}

graphics::Point ContextMenu::KontextEintrag::Platziere(double breite, double hoehe, double w, double h) {
  const Ref<ContextMenu> m = menue_.lock();
  return m ? m->Lage(breite, hoehe, w, h) : Position;
}

// Closes through IsOpen, so that Verberge runs with its focus return and its Closed event; the
// base handling is left for an entry whose menu has already died.
void ContextMenu::KontextEintrag::OnSchliessenVerlangt() {
  if (const Ref<ContextMenu> m = menue_.lock())
    m->SetIsOpen(false);
  else
    OverlayEintrag::OnSchliessenVerlangt();
}

void ContextMenu::KontextEintrag::OnBesitzerVerloren() {
  if (const Ref<ContextMenu> m = menue_.lock())
    m->SetIsOpen(false);
  else
    OverlayEintrag::OnBesitzerVerloren();
}

// ---- Menü ----

const Typ& ContextMenu::KlassenTyp() {
  static const Typ typ("ContextMenu", &MenuBase::KlassenTyp(), &ContextMenu::Einrichten);
  return typ;
}

void ContextMenu::Einrichten() {
  // A SetIsOpen(false) inside Zeige comes back here and calls Verberge, which returns at once
  // because no entry is recorded at that point.
  IsOpenProperty = VelmorProperty<>::Register<ContextMenu, bool>(
      "IsOpen", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        auto& m = static_cast<ContextMenu&>(o);
        if (neu)
          m.Zeige();
        else
          m.Verberge();
      }});
  PlacementTargetProperty = VelmorProperty<>::Register<ContextMenu, ElementBezug>("PlacementTarget");
  PlacementProperty = VelmorProperty<>::Register<ContextMenu, PlacementMode>(
      "Placement", PropertyMetadata<PlacementMode>{
                       .DefaultValue = PlacementMode::Absolute,
                       .Validate = [](const PlacementMode& w) { return static_cast<std::uint8_t>(w) <= 5; }});
  // NaN or infinity would flow into the sums of Lage, where an ordering comparison with NaN is
  // false and would pick a side by accident.
  const auto versatz = [](const char* name) {
    return VelmorProperty<>::Register<ContextMenu, double>(
        name, PropertyMetadata<double>{.Validate = [](const double& w) { return std::isfinite(w); }});
  };
  HorizontalOffsetProperty = versatz("HorizontalOffset");
  VerticalOffsetProperty = versatz("VerticalOffset");

  const Typ* t = &KlassenTyp();
  EventManager::RegisterClassHandler(t, KeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) {
                                       TasteRunter(static_cast<ContextMenu&>(s), e);
                                     }));
  EventManager::RegisterClassHandler(
      t, TextInputEvent, RoutedEventHandler<TextInputEventArgs>([](VelmorObject& s, TextInputEventArgs& e) {
        TextRunter(static_cast<ContextMenu&>(s), e);
      }));
}

// Null when no target was set or the target has died; Zeige then refuses to open, and Lage falls
// back to the plain offsets.
Ref<UIElement> ContextMenu::PlacementTarget() const {
  return GetValue(PlacementTargetProperty).lock();
}

void ContextMenu::SetPlacementTarget(const Ref<UIElement>& w) {
  SetValue(PlacementTargetProperty, ElementBezug(w));
}

ControlTemplateRef ContextMenu::StandardVorlage() const {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<ContextMenu>([](ContextMenu&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto rahmen = Neu<Border>();
        k.Binde<PinselRef>(rahmen, Border::BackgroundProperty, Control::BackgroundProperty);
        k.Binde<PinselRef>(rahmen, Border::BorderBrushProperty, Control::BorderBrushProperty);
        k.Binde<Thickness>(rahmen, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
        k.Binde<ui::CornerRadius>(rahmen, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
        k.Binde<Thickness>(rahmen, Border::PaddingProperty, Control::PaddingProperty);
        rahmen->SetChild(ItemsControl::ElementPanel(&k));
        return rahmen;
      });
  return vorlage;
}

// Does nothing while an entry exists. Opened is raised last, when the menu is on the layer, listed
// among the open menus and has been given the focus.
void ContextMenu::Zeige() {
  if (Eintrag())
    return;
  const Ref<VelmorObject> halten = shared_from_this();
  const Ref<UIElement> ziel = PlacementTarget();
  OverlayEbene* ebene = ziel ? OverlayEbene::Von(ziel.get()) : nullptr;
  // IsOpen goes back to false before the error is reported, so a menu without a layer does not
  // stay marked as open. The error is thrown on only if MeldeAusnahme does not take it.
  if (!ebene) {
    SetIsOpen(false);
    const auto fehler = std::make_exception_ptr(base::UngueltigeOperationFehler(kOhneZiel));
    if (Anwendung::MeldeAusnahme(fehler))
      return;
    std::rethrow_exception(fehler);
  }
  try {
    auto eintrag = Neu<KontextEintrag>(ziel, std::static_pointer_cast<ContextMenu>(halten));
    // Recorded before the layer opens it: if a handler run by the following calls sets IsOpen to
    // false, Verberge can find the entry and take it down.
    eintrag_ = eintrag;
    eintrag->SetChild(std::static_pointer_cast<ContextMenu>(halten));
    ebene->Oeffne(eintrag);
    MenuBase::Angemeldet(*this);
    Focus();
    EventArgs leer;
    opened_.Loese(*this, leer);
  } catch (...) {
    const std::exception_ptr fehler = std::current_exception();
    // An exception from an Opened handler lands here too. Emptying eintrag_ first lets the
    // SetIsOpen(false) below end early in Verberge, so this cleanup raises no Closed.
    if (const Ref<KontextEintrag> e = std::exchange(eintrag_, {}).lock()) {
      try {
        if (OverlayEbene* seine = e->Ebene())
          seine->Schliesse(e);
        e->SetChild(nullptr);
      } catch (...) {
        // Der erste Fehler zählt.
      }
    }
    MenuBase::Abmelden(*this);
    SetIsOpen(false);
    if (Anwendung::MeldeAusnahme(fehler))
      return;
    std::rethrow_exception(fehler);
  }
}

void ContextMenu::Verberge() {
  if (!Eintrag())
    return;
  const Ref<VelmorObject> halten = shared_from_this();
  // Asked before the submenus close and the entry goes, because afterwards the focus may no longer
  // lie in the menu.
  const bool hatteFokus = MenuBase::HatFokus(*this);
  // From here on a nested Verberge returns at once, while the local reference keeps the entry
  // alive until it has left the layer and given up the menu.
  const Ref<KontextEintrag> eintrag = std::exchange(eintrag_, {}).lock();
  MenuBase::SchliesseAlle(*this, false);
  if (hatteFokus)
    FocusManager::FokusZurueck(this);
  if (OverlayEbene* ebene = eintrag->Ebene())
    ebene->Schliesse(eintrag);
  eintrag->SetChild(nullptr);
  EventArgs leer;
  closed_.Loese(*this, leer);
}

// Remembers the focus before the submenus close, since Verberge asks only after that. With
// fokusZurueck false just this extra step is dropped: Verberge still hands the focus back if the
// menu holds it by then.
void ContextMenu::SchliesseAlle(ContextMenu& m, bool fokusZurueck) {
  const Ref<VelmorObject> halten = m.shared_from_this();
  const bool hatteFokus = fokusZurueck && MenuBase::HatFokus(m);
  MenuBase::SchliesseAlle(m, false);
  m.SetIsOpen(false);
  if (hatteFokus)
    FocusManager::FokusZurueck(&m);
}

// breite and hoehe are the available space, w and h the size of the menu. The result is not
// clamped to the space here.
graphics::Point ContextMenu::Lage(double breite, double hoehe, double w, double h) const {
  const double ho = HorizontalOffset(), vo = VerticalOffset();
  const bool rtl = FlowDirection() == ui::FlowDirection::RightToLeft;
  const PlacementMode art = Placement();
  const Ref<UIElement> ziel = PlacementTarget();
  if (art == PlacementMode::Absolute || !ziel) {
    // Right to left, the menu ends at the point instead of starting there: ho 300 and w 120 give
    // 180. With ho 80 it would begin at -40, so it starts at 80 after all.
    if (rtl && ho - w >= 0)
      return {ho - w, vo};
    return {ho, vo};
  }
  const graphics::Matrix m = ziel->LokalZuWurzel();
  const graphics::Rect r0 = ziel->Lage();
  const graphics::Point a = m.Transform(0, 0), b = m.Transform(r0.Width, r0.Height);
  // Only the size of r0 counts, because the matrix already carries the position. A mirroring
  // transform swaps the corners, hence the minimum and maximum.
  const double links = std::min(a.X, b.X), rechts = std::max(a.X, b.X);
  const double oben = std::min(a.Y, b.Y), unten = std::max(a.Y, b.Y);
  switch (art) {
    case PlacementMode::Top: {
      // Lieber darüber; darunter nur, wenn es oben nicht passt und unten schon.
      const double y1 = oben - h - vo, y2 = unten + vo;
      // With hoehe 600, a target from 40 to 70, h 100 and no offset, y1 is -60 and y2 is 70; 170
      // fits, so the menu goes to 70. If neither side fits, it stays above.
      const double y = y1 >= 0 || y2 + h > hoehe ? y1 : y2;
      return {rtl ? rechts - w - ho : links + ho, y};
    }
    case PlacementMode::Right:
    case PlacementMode::Left: {
      const double r = rechts + ho, l = links - w - ho;
      const bool rPasst = r + w <= breite, lPasst = l >= 0;
      const bool willRechts = (art == PlacementMode::Right) != rtl;
      // The wanted side, swapped for right to left, wins if it fits or if neither does. With
      // breite 800, a target from 700 to 780 and w 150, the right side would end at 930, so Right
      // yields 550 on the left.
      const bool nachRechts = willRechts ? rPasst || !lPasst : !lPasst && rPasst;
      return {nachRechts ? r : l, oben + vo};
    }
    case PlacementMode::Center:
      return {(links + rechts - w) * 0.5 + ho, (oben + unten - h) * 0.5 + vo};
    default: {
      double y = unten + vo;
      // Flips above only if that side has room: with hoehe 600, a target from 560 to 590 and h
      // 100, 690 is too low and y becomes 460. Otherwise the menu stays below, even if it
      // overflows.
      if (y + h > hoehe && oben - h - vo >= 0)
        y = oben - h - vo;
      return {rtl ? rechts - w - ho : links + ho, y};
    }
  }
}

// ---- Tasten auf dem Menü selbst ----

void ContextMenu::TasteRunter(ContextMenu& m, KeyEventArgs& e) {
  // Input that started in an entry is not handled here, so these keys work only while the menu
  // itself is the source.
  if (e.Handled || e.Source.get() != &m || e.Modifikatoren != ModifierKeys::None)
    return;
  const Ref<VelmorObject> halten = m.shared_from_this();
  if (e.Key == Key::Escape) {
    e.Handled = true;
    SchliesseAlle(m, true);
    return;
  }
  if (const auto z = MenuItem::Zeichen(e.Key)) {
    if (MenuItem::ZugriffstasteDruecken(m, *z))
      e.Handled = true;
    return;
  }
  if (e.Key != Key::Down && e.Key != Key::Up)
    return;
  // Down stops at the first enabled entry, Up runs through and keeps the last one. With A
  // disabled, B and C enabled and D disabled, Down picks B and Up picks C; with none enabled the
  // key stays unhandled.
  Ref<MenuItem> wahl;
  for (const Ref<MenuItem>& k : KinderFolge(m)) {
    if (!k->IsEnabled())
      continue;
    wahl = k;
    if (e.Key == Key::Down)
      break;
  }
  if (wahl) {
    wahl->Focus();
    e.Handled = true;
  }
}

void ContextMenu::TextRunter(ContextMenu& m, TextInputEventArgs& e) {
  if (e.Handled || e.Source.get() != &m || e.Modifikatoren != ModifierKeys::None)
    return;
  if (const auto z = MenuItem::ZeichenAusText(e.Zeichen); z && MenuItem::ZugriffstasteDruecken(m, *z))
    e.Handled = true;
}

}  // namespace velmor::ui
