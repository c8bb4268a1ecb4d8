/*
 * Turns pointer, Space and Enter input into clicks. The captured pointer and the Space key are
 * tracked separately but share IsPressed, so the end of one must not clear the state while the
 * other still holds it. Release and key-up decide on the click before they reset anything. OnClick
 * raises the event and then runs the command, whose cached permission in befehlErlaubt_ feeds the
 * enabled state.
 */
#include "ui/controls/basic/ButtonBase.h"

#include "ui/core/AutomationPeer.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/VisualStateManager.h"

namespace velmor::ui {

const Typ& ButtonBase::KlassenTyp() {
  static const Typ typ("ButtonBase", &ContentControl::KlassenTyp(), &ButtonBase::Einrichten);
  return typ;
}

ButtonBase::Peerbauer& ButtonBase::PeerHaken() {
  // A function-local static exists from the first call on, so registering a hook does not depend
  // on the order of static initialisation.
  static Peerbauer haken;
  return haken;
}

namespace {

template <class A>
RoutedEventHandler<A> Klassenhandler(void (ButtonBase::*methode)(A&)) {
  // The cast holds because these handlers are registered for the ButtonBase type and so run on it
  // or a derived class.
  return RoutedEventHandler<A>(
      [methode](VelmorObject& s, A& e) { (static_cast<ButtonBase&>(s).*methode)(e); });
}

}  // namespace

void ButtonBase::Einrichten() {
  const Typ* t = &KlassenTyp();
  ClickEvent = EventManager::Register<RoutedEventArgs>("Click", RoutingStrategy::Bubble, t);
  IsPressedPropertyKey = VelmorProperty<>::RegisterReadOnly<ButtonBase, bool>("IsPressed");
  IsPressedProperty = IsPressedPropertyKey->Property;
  // Only the numeric values 0 and 1 pass validation.
  ClickModeProperty = VelmorProperty<>::Register<ButtonBase, ui::ClickMode>(
      "ClickMode", PropertyMetadata<ui::ClickMode>{
                       .Validate = [](const ui::ClickMode& w) { return static_cast<std::uint8_t>(w) < 2; }});
  CommandProperty = VelmorProperty<>::Register<ButtonBase, RelayCommandRef>(
      "Command", PropertyMetadata<RelayCommandRef>{
                     .Changed = [](VelmorObject& o, const RelayCommandRef& alt, const RelayCommandRef& neu) {
                       static_cast<ButtonBase&>(o).CommandGewechselt(alt, neu);
                     }});
  CommandParameterProperty = VelmorProperty<>::Register<ButtonBase, Ref<VelmorObject>>(
      "CommandParameter",
      PropertyMetadata<Ref<VelmorObject>>{
          .Changed = [](VelmorObject& o, const Ref<VelmorObject>&, const Ref<VelmorObject>&) {
            static_cast<ButtonBase&>(o).PruefeCommand();
          }});

  EventManager::RegisterClassHandler(t, PointerPressedEvent, Klassenhandler(&ButtonBase::Gedrueckt));
  EventManager::RegisterClassHandler(t, PointerMovedEvent, Klassenhandler(&ButtonBase::Bewegt));
  EventManager::RegisterClassHandler(t, PointerReleasedEvent, Klassenhandler(&ButtonBase::Losgelassen));
  EventManager::RegisterClassHandler(t, PointerCaptureLostEvent, Klassenhandler(&ButtonBase::FangVerloren));
  EventManager::RegisterClassHandler(t, KeyDownEvent, Klassenhandler(&ButtonBase::TasteRunter));
  EventManager::RegisterClassHandler(t, KeyUpEvent, Klassenhandler(&ButtonBase::TasteHoch));
  EventManager::RegisterClassHandler(
      t, LostFocusEvent, RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs& e) {
        // Ein Kind, das den Fokus verliert, beendet den Druck nicht.
        if (e.Source.get() == &s)
          static_cast<ButtonBase&>(s).Abbrechen();
      }));
  VisualStateManager::RegistriereGedrueckt(t, IsPressedProperty);
}

ButtonBase::ButtonBase() {
  auto& daten = AutomationDaten();
  daten.SetRolle(AutomationRolle::Schaltflaeche);
  daten.SetAktionen(AutomationAktionen::Ausloesen);
  // Der Standardpeer löst über die Daten aus wie ein Klick.
  daten.SetAktion([this](AutomationAktionen) {
    if (IsEnabled())
      OnClick();
  });
}

ButtonBase::~ButtonBase() {
  // Der Befehl kann den Knopf lange überleben: sein Abonnement geht mit dem Knopf.
  if (befehlsBeobachter_)
    befehlsBeobachter_->Loese();
}

void ButtonBase::SetzeGedrueckt(bool gedrueckt) {
  if (IsPressed() == gedrueckt)
    return;
  SetValue(IsPressedPropertyKey, gedrueckt);
  // Read back on purpose: if a change handler has already switched the state again, the outdated
  // value is not passed to OnIsPressedChanged.
  if (IsPressed() == gedrueckt)
    OnIsPressedChanged(gedrueckt);
}

void ButtonBase::OnIsPressedChanged(bool) {}

bool ButtonBase::ImKlickbereich(ZeigerArt, double x, double y) {
  const graphics::Rect lage = Endlage();
  // The far edges are outside: at width 100, x = 99.9 counts and x = 100 does not.
  return x >= 0 && x < lage.Width && y >= 0 && y < lage.Height;
}

bool ButtonBase::Enthaelt(const PointerEventArgs& e) {
  const graphics::Point p = e.PositionIn(this);
  return ImKlickbereich(e.ZeigerArt, p.X, p.Y);
}

void ButtonBase::LoeseZeiger() {
  zeigerGedrueckt_ = false;
  zeigerId_ = 0;
}

void ButtonBase::Gedrueckt(PointerEventArgs& e) {
  // While one pointer holds the button, a press by a second one is ignored and left unhandled.
  if (e.GeaenderteTaste != ZeigerTasten::Links || zeigerGedrueckt_)
    return;
  e.Handled = true;
  PruefeZugriff();
  EingabeVerwaltung* v = EingabeVerwaltung::Von(this);
  // Pressed state is set only after the capture succeeds. Without capture the release might never
  // arrive here and the button would stay pressed.
  if (!v || !v->Fange(this, e.ZeigerId))
    return;
  zeigerGedrueckt_ = true;
  zeigerId_ = e.ZeigerId;
  SetzeGedrueckt(true);
  if (ClickMode() == ui::ClickMode::Press && IsEnabled())
    OnClick();
}

void ButtonBase::Bewegt(PointerEventArgs& e) {
  if (!zeigerGedrueckt_ || e.ZeigerId != zeigerId_)
    return;
  // Dragging out clears IsPressed and dragging back sets it again, while zeigerGedrueckt_ stays
  // true throughout.
  SetzeGedrueckt(Enthaelt(e));
  e.Handled = true;
}

void ButtonBase::Losgelassen(PointerEventArgs& e) {
  if (!zeigerGedrueckt_ || e.ZeigerId != zeigerId_ || e.GeaenderteTaste != ZeigerTasten::Links)
    return;
  e.Handled = true;
  // Decided before the reset below, because it reads IsPressed. In Press mode the click already
  // happened on the way down.
  const bool klick = IsPressed() && ClickMode() != ui::ClickMode::Press && Enthaelt(e);
  const std::uint32_t id = zeigerId_;
  // Cleared before GibFrei, so that a capture-lost event arising from it finds no held pointer and
  // returns at once. The id is copied first because LoeseZeiger sets it to zero.
  LoeseZeiger();
  SetzeGedrueckt(false);
  PruefeZugriff();
  if (EingabeVerwaltung* v = EingabeVerwaltung::Von(this))
    v->GibFrei(this, id);
  // IsEnabled is asked only now, so a handler that disabled the button during the reset still
  // prevents the click.
  if (klick && IsEnabled())
    OnClick();
}

void ButtonBase::FangVerloren(PointerEventArgs& e) {
  if (!zeigerGedrueckt_ || e.ZeigerId != zeigerId_)
    return;
  LoeseZeiger();
  // A held Space key keeps the button pressed although the pointer is gone.
  if (!spaceGedrueckt_)
    SetzeGedrueckt(false);
}

void ButtonBase::TasteRunter(KeyEventArgs& e) {
  // Keys coming from a child in the content are left to that child, and so are combinations with
  // modifiers.
  if (e.Source.get() != this || e.Modifikatoren != ModifierKeys::None)
    return;
  if (e.Key == Key::Space) {
    e.Handled = true;
    // Key repeat is consumed, but neither presses nor clicks again.
    if (e.Wiederholung)
      return;
    spaceGedrueckt_ = true;
    SetzeGedrueckt(true);
    if (ClickMode() == ui::ClickMode::Press && IsEnabled())
      OnClick();
  } else if (e.Key == Key::Enter) {
    // Enter clicks on key-down in both click modes and never touches IsPressed.
    e.Handled = true;
    if (IsEnabled())
      OnClick();
  }
}

void ButtonBase::TasteHoch(KeyEventArgs& e) {
  if (e.Key != Key::Space || !spaceGedrueckt_)
    return;
  e.Handled = true;
  spaceGedrueckt_ = false;
  // If the pointer was also held and dragged out, IsPressed is false here and Space yields no
  // click.
  const bool klick = IsPressed() && ClickMode() != ui::ClickMode::Press;
  if (!zeigerGedrueckt_)
    SetzeGedrueckt(false);
  if (klick && IsEnabled())
    OnClick();
}

void ButtonBase::Abbrechen() {
  spaceGedrueckt_ = false;
  if (zeigerGedrueckt_) {
    // Same order as in Losgelassen: copy the id, clear the state, then release the capture.
    const std::uint32_t id = zeigerId_;
    LoeseZeiger();
    PruefeZugriff();
    if (EingabeVerwaltung* v = EingabeVerwaltung::Von(this))
      v->GibFrei(this, id);
  }
  LoeseZeiger();
  // Ends both kinds of press without a click, as the flags are already cleared.
  SetzeGedrueckt(false);
}

void ButtonBase::OnClick() {
  // Ein Click aus einem Click-Handler desselben Knopfs bekommt eigene Argumente; sonst läuft
  // jeder Click mit demselben Objekt, bis auch der Befehl gelaufen ist.
  GeteilteArgumente<RoutedEventArgs>::Leihe geteilt(klickArgs_, ClickEvent);
  RoutedEventArgs eigene(ClickEvent);
  RaiseEvent(geteilt ? geteilt.get() : &eigene);

  // Read after the event, so a handler that exchanges the command or its parameter affects this
  // very click.
  if (const RelayCommandRef befehl = Command()) {
    const Ref<VelmorObject> parameter = CommandParameter();
    // A running command is neither asked nor started a second time.
    if (!befehl->Laeuft() && Befehl::Darf([&] { return befehl->CanExecute(parameter); }))
      befehl->Execute(parameter);
  }
}

void ButtonBase::CommandGewechselt(const RelayCommandRef&, const RelayCommandRef& neu) {
  // The old observer is detached first, so that the former command can no longer change this
  // button's state.
  if (befehlsBeobachter_) {
    befehlsBeobachter_->Loese();
    befehlsBeobachter_.reset();
  }
  if (neu) {
    // shared_from_this needs an existing shared owner, so a command cannot be set inside a
    // constructor.
    auto beobachter = std::make_shared<Befehlsbeobachter>(
        neu, Besitzerthread(),
        [knopf = std::weak_ptr<ButtonBase>(std::static_pointer_cast<ButtonBase>(shared_from_this()))] {
          const auto k = knopf.lock();
          if (k)
            k->PruefeCommand();
          // False reports that the button no longer exists.
          return k != nullptr;
        });
    beobachter->Verbinde();
    befehlsBeobachter_ = std::move(beobachter);
  }
  // Also needed after removing a command: without one the answer is true, which lifts a block left
  // by the old one.
  PruefeCommand();
}

void ButtonBase::PruefeCommand() {
  bool erlaubt = true;
  if (const RelayCommandRef befehl = Command()) {
    const Ref<VelmorObject> parameter = CommandParameter();
    erlaubt = !befehl->Laeuft() && Befehl::Darf([&] { return befehl->CanExecute(parameter); });
  }
  // Only a changed answer updates IsEnabled, so frequent notifications with the same result cost
  // little.
  if (erlaubt == befehlErlaubt_)
    return;
  befehlErlaubt_ = erlaubt;
  AktualisiereIsEnabled();
}

Ref<AutomationPeer> ButtonBase::KnopfPeer(Knopfpeer art) {
  const Peerbauer& bauer = PeerHaken();
  // An empty hook and a hook that returns null both lead to the element peer below.
  if (bauer)
    if (Ref<AutomationPeer> peer = bauer(*this, art))
      return peer;
  return std::make_shared<UIElementAutomationPeer>(this);
}

Ref<AutomationPeer> ButtonBase::OnCreateAutomationPeer() {
  return KnopfPeer(Knopfpeer::ButtonBase);
}

}  // namespace velmor::ui
