// Die Seite der Eingabe an UIElement: die Ereignisse, Cursor und ForceCursor, der Klassenhandler
// der Eingabebindungen und die Haken, über die das Element seine Eingabeverwaltung ruft.

#include "base/Fehler.h"
#include "ui/core/Animation.h"
#include "ui/core/DragDrop.h"
#include "ui/core/EingabeIntern.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fokus.h"
#include "ui/core/Gesten.h"
#include "ui/core/InputBinding.h"
#include "ui/core/OverlayEbene.h"

namespace velmor::ui {

void UIElement::RichteEingabeEin() {
  // Shared by Cursor and ForceCursor: a change to either has the input manager refresh the cursor,
  // and where Von finds no manager nothing is done.
  const auto cursor = [](VelmorObject& o, const auto&, const auto&) {
    if (EingabeVerwaltung* v = EingabeVerwaltung::Von(static_cast<UIElement*>(&o)))
      v->AktualisiereCursor();
  };
  CursorProperty = VelmorProperty<>::Register<UIElement, CursorRef>(
      "Cursor", PropertyMetadata<CursorRef>{.Changed = cursor});
  ForceCursorProperty =
      VelmorProperty<>::Register<UIElement, bool>("ForceCursor", PropertyMetadata<bool>{.Changed = cursor});

  const Typ* t = &KlassenTyp();
  using S = RoutingStrategy;
  // Each Preview event here tunnels from the root down to the target, and its partner of the same
  // argument type bubbles from the target back up, so an ancestor can act on either side of the
  // target.
  PreviewPointerPressedEvent =
      EventManager::Register<PointerEventArgs>("PreviewPointerPressed", S::Tunnel, t);
  PointerPressedEvent = EventManager::Register<PointerEventArgs>("PointerPressed", S::Bubble, t);
  PreviewPointerMovedEvent = EventManager::Register<PointerEventArgs>("PreviewPointerMoved", S::Tunnel, t);
  PointerMovedEvent = EventManager::Register<PointerEventArgs>("PointerMoved", S::Bubble, t);
  PreviewPointerReleasedEvent =
      EventManager::Register<PointerEventArgs>("PreviewPointerReleased", S::Tunnel, t);
  PointerReleasedEvent = EventManager::Register<PointerEventArgs>("PointerReleased", S::Bubble, t);
  PreviewPointerWheelChangedEvent =
      EventManager::Register<PointerWheelEventArgs>("PreviewPointerWheelChanged", S::Tunnel, t);
  PointerWheelChangedEvent =
      EventManager::Register<PointerWheelEventArgs>("PointerWheelChanged", S::Bubble, t);
  // Direct events do not travel along the tree: handlers on ancestors are not called for these
  // three.
  PointerEnteredEvent = EventManager::Register<PointerEventArgs>("PointerEntered", S::Direct, t);
  PointerExitedEvent = EventManager::Register<PointerEventArgs>("PointerExited", S::Direct, t);
  PointerCaptureLostEvent = EventManager::Register<PointerEventArgs>("PointerCaptureLost", S::Direct, t);
  PreviewKeyDownEvent = EventManager::Register<KeyEventArgs>("PreviewKeyDown", S::Tunnel, t);
  KeyDownEvent = EventManager::Register<KeyEventArgs>("KeyDown", S::Bubble, t);
  PreviewKeyUpEvent = EventManager::Register<KeyEventArgs>("PreviewKeyUp", S::Tunnel, t);
  KeyUpEvent = EventManager::Register<KeyEventArgs>("KeyUp", S::Bubble, t);
  PreviewTextInputEvent = EventManager::Register<TextInputEventArgs>("PreviewTextInput", S::Tunnel, t);
  TextInputEvent = EventManager::Register<TextInputEventArgs>("TextInput", S::Bubble, t);
  PreviewTextCompositionEvent =
      EventManager::Register<TextCompositionEventArgs>("PreviewTextComposition", S::Tunnel, t);
  TextCompositionEvent = EventManager::Register<TextCompositionEventArgs>("TextComposition", S::Bubble, t);
  GotFocusEvent = EventManager::Register<RoutedEventArgs>("GotFocus", S::Bubble, t);
  LostFocusEvent = EventManager::Register<RoutedEventArgs>("LostFocus", S::Bubble, t);
  PreviewZurueckEvent = EventManager::Register<RoutedEventArgs>("PreviewZurueck", S::Tunnel, t);
  ZurueckEvent = EventManager::Register<RoutedEventArgs>("Zurueck", S::Bubble, t);

  // Must come after KeyDown is registered, because KeyDownEvent is read at this call. One handler
  // for the class serves every element, so no instance has to subscribe for its bindings.
  EventManager::RegisterClassHandler(t, KeyDownEvent, RoutedEventHandler<KeyEventArgs>(&Eingabebindungen));

  DragDrop::RichteEin();
  Gesten::RichteEin();
  FocusManager::KlassenTyp().StelleInitialisiert();
  KeyboardNavigation::KlassenTyp().StelleInitialisiert();
}

const UIElement::Entfernschritte& UIElement::EingebauteEntfernschritte() {
  // Built once on the first call and then shared. The steps find their services through the old
  // parent, not through the removed child, so they do not depend on the child still being linked
  // to the tree. Radiogruppen stays empty in this table.
  static const Entfernschritte schritte{
      .Fokusbereiche = [](Visual& kind, UIElement& eltern) { FocusManager::Vergiss(&kind, &eltern); },
      .Radiogruppen = {},
      .Eingabe =
          [](Visual& kind, UIElement& eltern) {
            if (EingabeVerwaltung* v = EingabeVerwaltung::Von(&eltern))
              v->TeilbaumVerliertEingabe(&kind, &eltern);
          },
      .Animationen =
          [](Visual& kind, UIElement& eltern) {
            // The manager is passed on untested: the call is made even when Von finds none, and
            // then receives null.
            Animator::MeldeTeilbaumAb(kind, EingabeVerwaltung::Von(&eltern));
          },
      .Overlays =
          [](Visual& kind, UIElement& eltern) {
            if (OverlayEbene* ebene = OverlayEbene::Von(&eltern))
              ebene->TeilbaumEntfernt(kind);
          },
  };
  return schritte;
}

void UIElement::Eingabebindungen(VelmorObject& sender, KeyEventArgs& e) {
  auto& element = static_cast<UIElement&>(sender);
  // The copied pointer keeps the collection alive while Fuehre runs, even if a binding makes the
  // element drop it. Reading the field instead of calling InputBindings() avoids creating a
  // collection for every element a key passes.
  const auto bindungen = element.eingabebindungen_;
  // Only a binding that reports success marks the key as handled; otherwise Handled keeps its
  // value and the key can go on to the bindings of the ancestors.
  if (bindungen && bindungen->Count() > 0 && bindungen->Fuehre(e))
    e.Handled = true;
}

InputBindingCollection& UIElement::InputBindings() {
  if (!eingabebindungen_)
    eingabebindungen_ = std::make_shared<InputBindingCollection>();
  return *eingabebindungen_;
}

bool UIElement::Focus() {
  PruefeZugriff();
  EingabeVerwaltung* v = EingabeVerwaltung::Von(this);
  // False also means that the element has no input manager, not only that Fokussiere refused.
  return v && v->Fokussiere(this);
}

bool UIElement::HasPointerCapture(std::uint32_t zeiger) const {
  const EingabeVerwaltung* v = EingabeVerwaltung::Von(this);
  // Compares identity, so an ancestor of the capturing element gets false.
  return v && v->Fang(zeiger) == this;
}

// Example: a panel with three buttons is disabled. The panel's own parent is enabled, so the panel
// goes on; each button finds its parent disabled and returns, which leaves one call for the
// subtree instead of four. Hiding (gesperrt false) skips this test.
void UIElement::GesperrtOderVerborgen(bool gesperrt) {
  // Beim Sperren meldet jedes Element des Teilbaums die Änderung; der oberste genügt.
  if (gesperrt)
    if (const auto eltern = VererbungsEltern();
        eltern && eltern->TypVon().IstEin(UIElement::KlassenTyp()) && !eltern->GetValue(IsEnabledProperty))
      return;
  // The second argument is null because the subtree stays in the tree; the removal step above
  // names the old parent there.
  EingabeVerwaltung* v = EingabeVerwaltung::Von(this);
  if (v)
    v->TeilbaumVerliertEingabe(this, nullptr);
}

void UIElement::FokusVerloren() {
  if (!HatFokus)
    return;
  if (EingabeVerwaltung* v = EingabeVerwaltung::Von(this)) {
    // Held as a Ref until GibFokusAb returns, so the raw pointer stays valid even if the parent is
    // released meanwhile. Without a visual parent, null is passed.
    const Ref<Visual> eltern = VisualParent();
    v->GibFokusAb(this, eltern.get());
  }
}

}  // namespace velmor::ui
