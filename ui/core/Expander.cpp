/*
 * A headered control that folds its content in and out. A left press on the header, Enter or
 * Space, and the automation action all end in Schalte, which only flips IsExpanded; the property's
 * change callback then updates the automation state and raises Expanded or Collapsed. The look
 * comes from a builder placed in VorlagenHaken, and the static helpers give that builder a header,
 * content and arrow bound to the control's properties. The builder must be set before the first
 * template is built.
 */
#include "ui/core/Expander.h"

#include "graphics/Brush.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/EventManager.h"

namespace velmor::ui {

const Typ& Expander::KlassenTyp() {
  static const Typ typ("Expander", &HeaderedContentControl::KlassenTyp(), &Expander::Einrichten);
  return typ;
}

Expander::Vorlagenbauer& Expander::VorlagenHaken() {
  static Vorlagenbauer haken;
  return haken;
}

Expander::Peerbauer& Expander::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

// Calls KlassenTyp itself, so it may run only once the static Typ there is fully constructed.
void Expander::Einrichten() {
  const Typ* t = &KlassenTyp();
  IsExpandedProperty = VelmorProperty<>::Register<Expander, bool>(
      "IsExpanded", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        static_cast<Expander&>(o).Gewechselt(neu);
      }});
  // Validate admits the values 0 to 3, the four members of the enum; a cast 4 is refused.
  ExpandDirectionProperty = VelmorProperty<>::Register<Expander, ui::ExpandDirection>(
      "ExpandDirection",
      PropertyMetadata<ui::ExpandDirection>{
          .Changed = [](VelmorObject& o, const ui::ExpandDirection&,
                        const ui::ExpandDirection&) { static_cast<Expander&>(o).Markiere(true); },
          .Validate = [](const ui::ExpandDirection& w) { return static_cast<std::uint8_t>(w) < 4; }});
  ExpandedEvent = EventManager::Register<RoutedEventArgs>("Expanded", RoutingStrategy::Bubble, t);
  CollapsedEvent = EventManager::Register<RoutedEventArgs>("Collapsed", RoutingStrategy::Bubble, t);

  EventManager::RegisterClassHandler(
      t, PointerPressedEvent, RoutedEventHandler<PointerEventArgs>([](VelmorObject& s, PointerEventArgs& e) {
        auto& x = static_cast<Expander&>(s);
        // A press inside the content also bubbles up to here, so the source must lie in the
        // header.
        if (e.GeaenderteTaste != ZeigerTasten::Links || !x.ImKopf(e.Source.get()))
          return;
        // Marked before toggling. With nested expanders the inner one claims the press, and the
        // outer handler, registered without auchBehandelte, does not toggle as well.
        e.Handled = true;
        x.Schalte();
      }));
  EventManager::RegisterClassHandler(t, KeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) {
                                       // Only keys aimed at the expander itself count. A space
                                       // typed into a text field in the content bubbles through
                                       // here with another source and must not fold the content
                                       // away.
                                       if (e.Source.get() != &s || e.Modifikatoren != ModifierKeys::None ||
                                           (e.Key != Key::Enter && e.Key != Key::Space))
                                         return;
                                       e.Handled = true;
                                       static_cast<Expander&>(s).Schalte();
                                     }));
}

Expander::Expander() {
  auto& daten = AutomationDaten();
  daten.SetRolle(AutomationRolle::Gruppe);
  daten.SetAktionen(AutomationAktionen::AufZuklappen);
  // Der Standardpeer klappt nur um, wenn der Zustand nicht schon der verlangte ist.
  daten.SetAktion([this](AutomationAktionen) { Schalte(); });
}

// Raises no event itself; Gewechselt does that for every change of the property, including one set
// directly by the application.
void Expander::Schalte() {
  SetValue(IsExpandedProperty, !IsExpanded(), Vorrang::Lokal);
}

void Expander::Gewechselt(bool neu) {
  // The automation state is set before the event goes out, so handlers of Expanded and Collapsed
  // already find it up to date.
  AutomationDaten().SetzeZustand(AutomationZustand::Aufgeklappt, neu);
  RoutedEventArgs e(neu ? ExpandedEvent : CollapsedEvent);
  RaiseEvent(&e);
}

bool Expander::ImKopf(const VelmorObject* quelle) {
  const Ref<Visual> kopf = GetTemplateChild<Visual>("PART_Kopfzeile");
  // A template without this part makes the whole control act as header, so it can still be opened
  // by pointer.
  if (!kopf)
    return true;
  if (!quelle || !quelle->TypVon().IstEin(Visual::KlassenTyp()))
    return false;
  Ref<const Visual> knoten = std::static_pointer_cast<const Visual>(quelle->shared_from_this());
  // Climbs from the source towards the root. An arrow in the header reaches kopf and gives true; a
  // button in the content reaches the expander first and gives false. kMaxTiefe bounds the climb.
  for (std::int32_t i = 0; knoten && i < kMaxTiefe; ++i) {
    if (knoten == kopf)
      return true;
    if (knoten.get() == this)
      return false;
    knoten = knoten->VisualParent();
  }
  return false;
}

// The arrow points the way the content will move next: collapsed with Right it points right,
// expanded it points left. Down is handled after the switch, which also gives the function a
// result for any other value.
GlyphenForm Expander::Zeichen(ui::ExpandDirection richtung, bool aufgeklappt) noexcept {
  switch (richtung) {
    case ui::ExpandDirection::Up:
      return aufgeklappt ? GlyphenForm::PfeilUnten : GlyphenForm::PfeilOben;
    case ui::ExpandDirection::Left:
      return aufgeklappt ? GlyphenForm::PfeilRechts : GlyphenForm::PfeilLinks;
    case ui::ExpandDirection::Right:
      return aufgeklappt ? GlyphenForm::PfeilLinks : GlyphenForm::PfeilRechts;
    case ui::ExpandDirection::Down:
      break;
  }
  return aufgeklappt ? GlyphenForm::PfeilOben : GlyphenForm::PfeilUnten;
}

// The header docks opposite to the direction of expansion, so Down puts it at the top and Right
// puts it on the left.
Andockseite Expander::Kopfseite(ui::ExpandDirection richtung) noexcept {
  switch (richtung) {
    case ui::ExpandDirection::Up:
      return Andockseite::Bottom;
    case ui::ExpandDirection::Left:
      return Andockseite::Right;
    case ui::ExpandDirection::Right:
      return Andockseite::Left;
    case ui::ExpandDirection::Down:
      break;
  }
  return Andockseite::Top;
}

const PinselRef& Expander::Durchsichtig() {
  static const PinselRef pinsel =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(0, 255, 255, 255));
  return pinsel;
}

Ref<FrameworkElement> Expander::Aufbau(VorlagenKontext* k) {
  if (!k)
    throw base::ArgumentNullFehler("k");
  const Ref<Control> besitzer = k->Besitzer();
  // The type is checked before the static_cast below, because a template context can belong to any
  // Control.
  if (!besitzer || !besitzer->TypVon().IstEin(KlassenTyp()))
    throw base::UngueltigeOperationFehler("Die Vorlage des Expanders gehört zu keinem Expander.");
  const Vorlagenbauer& bauer = VorlagenHaken();
  if (!bauer)
    throw base::UngueltigeOperationFehler(
        "Für den Expander ist keine eingebaute Vorlage eingetragen (Expander::VorlagenHaken).");
  return bauer(static_cast<Expander&>(*besitzer), *k);
}

Ref<Border> Expander::Kopfzeile(VorlagenKontext& k, const Ref<UIElement>& reihe) {
  // ImKopf looks this part up by the same name; if the two differ, presses anywhere in the control
  // would toggle it.
  auto kopfzeile = k.Teil("PART_Kopfzeile", Neu<Border>());
  kopfzeile->SetChild(reihe);
  k.Binde<PinselRef>(
      kopfzeile, Border::BackgroundProperty,
      [](Control& c) {
        // A missing Background is replaced by a brush with alpha 0, so the header always has a
        // brush even when nothing is to be seen.
        PinselRef hintergrund = c.Background();
        return hintergrund ? hintergrund : Durchsichtig();
      },
      nullptr, Control::BackgroundProperty);
  k.Binde(kopfzeile, Border::PaddingProperty, Control::PaddingProperty);
  return kopfzeile;
}

Ref<ContentPresenter> Expander::Inhaltsteil(VorlagenKontext& k) {
  auto inhalt = Darsteller(&k);
  k.Binde<ui::Visibility>(
      inhalt, Visual::VisibilityProperty,
      [](Control& c) {
        // The presenter stays in the template while collapsed; only its visibility changes, so
        // reopening does not need a new one.
        return c.GetValue(IsExpandedProperty) ? ui::Visibility::Visible : ui::Visibility::Collapsed;
      },
      nullptr, IsExpandedProperty);
  return inhalt;
}

void Expander::BindeZeichen(VorlagenKontext& k, const Ref<UIElement>& pfeil,
                            const VelmorProperty<GlyphenForm>* form) {
  // Both properties read by Zeichen are named as sources, since a change of either one can turn
  // the arrow.
  k.Binde<GlyphenForm>(
      pfeil, form,
      [](Control& c) { return Zeichen(c.GetValue(ExpandDirectionProperty), c.GetValue(IsExpandedProperty)); },
      nullptr, IsExpandedProperty, ExpandDirectionProperty);
}

Ref<AutomationPeer> Expander::OnCreateAutomationPeer() {
  // Unlike the template hook, an empty peer hook is no error here; the result is then null.
  const Peerbauer& bauer = PeerHaken();
  return bauer ? bauer(*this) : nullptr;
}

ControlTemplateRef Expander::StandardVorlage() const {
  // One template serves all expanders. The hook is read in Aufbau at build time and not here, so
  // it may still be set after this template object exists.
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<Expander>([](Expander&, VorlagenKontext& k) { return Aufbau(&k); });
  return vorlage;
}

}  // namespace velmor::ui
