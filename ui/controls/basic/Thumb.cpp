/*
 * Turns pointer input into a sequence of drag events. Gedrueckt captures the pointer and records
 * the press point, Bewegt reports the distance from it, and Losgelassen, FangVerloren and
 * CancelDrag all finish through Beende. The flag zieht_ guards the sequence: it is set once the
 * capture succeeds and cleared before the capture is given up, so a drag cannot end twice. While
 * it is set, input from other pointers is ignored.
 */
#include "ui/controls/basic/Thumb.h"

#include <cmath>
#include <utility>

#include "ui/core/Border.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/VorlagenKontext.h"

namespace velmor::ui {

const Typ& Thumb::KlassenTyp() {
  static const Typ t("Thumb", &Control::KlassenTyp(), &Thumb::Einrichten);
  return t;
}

void Thumb::Einrichten() {
  const Typ* typ = &KlassenTyp();
  DragStartedEvent = EventManager::Register<ZiehArgs>("DragStarted", RoutingStrategy::Bubble, typ);
  DragDeltaEvent = EventManager::Register<ZiehArgs>("DragDelta", RoutingStrategy::Bubble, typ);
  DragCompletedEvent = EventManager::Register<ZiehArgs>("DragCompleted", RoutingStrategy::Bubble, typ);
  IsDraggingPropertyKey = VelmorProperty<>::RegisterReadOnly<Thumb, bool>("IsDragging");
  IsDraggingProperty = IsDraggingPropertyKey->Property;
  // A plain thumb takes no focus; derived types can override this again for themselves.
  UIElement::FocusableProperty->OverrideMetadata(typ, false);
  EventManager::RegisterClassHandler(typ, UIElement::PointerPressedEvent,
                                     RoutedEventHandler<PointerEventArgs>(&Thumb::Gedrueckt));
  EventManager::RegisterClassHandler(typ, UIElement::PointerMovedEvent,
                                     RoutedEventHandler<PointerEventArgs>(&Thumb::Bewegt));
  EventManager::RegisterClassHandler(typ, UIElement::PointerReleasedEvent,
                                     RoutedEventHandler<PointerEventArgs>(&Thumb::Losgelassen));
  EventManager::RegisterClassHandler(typ, UIElement::PointerCaptureLostEvent,
                                     RoutedEventHandler<PointerEventArgs>(&Thumb::FangVerloren));
}

ControlTemplateRef Thumb::StandardVorlage() const {
  // One template serves all thumbs; the bindings fetch background and corner radius from the
  // individual control.
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<Thumb>([](Thumb&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto rand = Neu<Border>();
        k.Binde<PinselRef>(rand, Border::BackgroundProperty, Control::BackgroundProperty);
        k.Binde<ui::CornerRadius>(rand, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
        return rand;
      });
  return vorlage;
}

void Thumb::Gedrueckt(VelmorObject& sender, PointerEventArgs& e) {
  auto& t = static_cast<Thumb&>(sender);
  if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links || t.zieht_)
    return;
  // The press counts as consumed even if the capture then fails and no drag begins.
  e.Handled = true;
  EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(&t);
  if (!eingabe || !eingabe->Fange(&t, e.ZeigerId))
    return;
  // The state is complete before DragStarted goes out, so a handler may already read IsDragging or
  // call CancelDrag.
  t.zieht_ = true;
  t.zeiger_ = e.ZeigerId;
  t.druckX_ = e.Position.X;
  t.druckY_ = e.Position.Y;
  t.SetValue(IsDraggingPropertyKey, true);
  ZiehArgs start(DragStartedEvent, 0, 0, false);
  t.RaiseEvent(&start);
}

void Thumb::Bewegt(VelmorObject& sender, PointerEventArgs& e) {
  auto& t = static_cast<Thumb&>(sender);
  if (!t.zieht_ || e.ZeigerId != t.zeiger_)
    return;
  e.Handled = true;
  const double dx = e.Position.X - t.druckX_, dy = e.Position.Y - t.druckY_;
  // A position that is not finite is skipped; the drag goes on with the next usable one.
  if (!std::isfinite(dx) || !std::isfinite(dy))
    return;
  // The lease fails while the shared arguments are in use, that is, when a handler of DragDelta
  // triggers another move. Separate arguments then keep the outer handler's values intact.
  GeteilteArgumente<ZiehArgs>::Leihe geteilt(t.deltaArgs_, DragDeltaEvent);
  if (!geteilt) {
    ZiehArgs eigene(DragDeltaEvent, dx, dy, false);
    t.RaiseEvent(&eigene);
    return;
  }
  ZiehArgs& a = *geteilt;
  a.HorizontaleAenderung = dx;
  a.VertikaleAenderung = dy;
  // The arguments are reused, so the source has to be set afresh for each raise.
  a.Source = t.shared_from_this();
  t.RaiseEvent(&a);
}

void Thumb::Losgelassen(VelmorObject& sender, PointerEventArgs& e) {
  auto& t = static_cast<Thumb&>(sender);
  if (!t.zieht_ || e.ZeigerId != t.zeiger_ || e.GeaenderteTaste != ZeigerTasten::Links)
    return;
  e.Handled = true;
  double dx = e.Position.X - t.druckX_, dy = e.Position.Y - t.druckY_;
  // Unlike a move, the release cannot be skipped: DragCompleted must follow, so an unusable
  // distance becomes 0.
  if (!std::isfinite(dx))
    dx = 0;
  if (!std::isfinite(dy))
    dy = 0;
  // Erst die Marke, dann das Freigeben: das Fangverlust-Ereignis, das es auslöst, findet kein
  // Ziehen mehr.
  t.zieht_ = false;
  if (EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(&t))
    eingabe->GibFrei(&t, t.zeiger_);
  t.Beende(false, dx, dy);
}

void Thumb::FangVerloren(VelmorObject& sender, PointerEventArgs& e) {
  auto& t = static_cast<Thumb&>(sender);
  if (!t.zieht_ || e.ZeigerId != t.zeiger_)
    return;
  // The capture is already gone, so nothing is released here; the drag counts as cancelled.
  t.zieht_ = false;
  t.Beende(true, 0, 0);
}

void Thumb::CancelDrag() {
  PruefeZugriff();
  if (!zieht_)
    return;
  // Cleared before the release, so that FangVerloren finds no drag and DragCompleted is not raised
  // a second time.
  zieht_ = false;
  if (EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this))
    eingabe->GibFrei(this, zeiger_);
  Beende(true, 0, 0);
}

void Thumb::Beende(bool abgebrochen, double dx, double dy) {
  // Set first, so handlers of DragCompleted already see IsDragging as false.
  SetValue(IsDraggingPropertyKey, false);
  ZiehArgs ende(DragCompletedEvent, dx, dy, abgebrochen);
  RaiseEvent(&ende);
}

}  // namespace velmor::ui
