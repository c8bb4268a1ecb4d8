/*
 * Turns button clicks, the Up and Down keys and the mouse wheel into one routed Spin event. The
 * three input handlers of ButtonSpinner check their own conditions and then go through
 * Spinner::Drehe, which tests the direction and picks the event argument. The template from Baue
 * places two Drehknopf buttons around the content, and OnApplyTemplate has to find them again by
 * part name before clicks can be matched to a direction. Knoepfe carries AllowSpin and the valid
 * directions over to the enabled state of these buttons. Layout, symbols and colours come from
 * theme resources with built-in fallbacks.
 */
#include "ui/controls/basic/Spinner.h"

#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/Border.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/Grid.h"

namespace velmor::ui {

// These instantiations are the counterpart of the extern template declarations in the header.
// Files that include it rely on the code being generated here, so a new property type declared
// there needs its line here too.
template class VelmorProperty<ValidSpinDirections>;
template class Wertspeicher<ValidSpinDirections>;
template class VelmorProperty<Location>;
template class Wertspeicher<Location>;

std::string_view MitgliedsName(ValidSpinDirections w) noexcept {
  // The switch runs over the number because the combination 3 (1 | 2) has no enumerator of its
  // own. Values from 4 upwards fall through to the empty name.
  switch (static_cast<std::uint8_t>(w)) {
    case 0:
      return "None";
    case 1:
      return "Increase";
    case 2:
      return "Decrease";
    case 3:
      return "Increase, Decrease";
  }
  return {};
}

std::string_view MitgliedsName(SpinDirection w) noexcept {
  switch (w) {
    case SpinDirection::Increase:
      return "Increase";
    case SpinDirection::Decrease:
      return "Decrease";
  }
  return {};
}

std::string_view MitgliedsName(Location w) noexcept {
  switch (w) {
    case Location::Left:
      return "Left";
    case Location::Right:
      return "Right";
  }
  return {};
}

// ---- Spinner ------------------------------------------------------------------------------------

const Typ& Spinner::KlassenTyp() {
  // Created on the first call. Asking for the base type in the initialiser means that
  // ContentControl's Typ exists before this one refers to it.
  static const Typ t("Spinner", &ContentControl::KlassenTyp(), &Spinner::Einrichten);
  return t;
}

void Spinner::Einrichten() {
  SpinEvent = EventManager::Register<SpinEventArgs>("Spin", RoutingStrategy::Bubble, &KlassenTyp());
  // A change goes through the virtual RichtungenGeaendert, so a derived class can react without
  // Spinner knowing about buttons. Validate accepts the two flag bits in any combination, 0 to 3;
  // a value with another bit, such as 4, is rejected.
  ValidSpinDirectionProperty = VelmorProperty<>::Register<Spinner, ValidSpinDirections>(
      "ValidSpinDirection",
      PropertyMetadata<ValidSpinDirections>{
          .DefaultValue = ValidSpinDirections::Increase | ValidSpinDirections::Decrease,
          .Changed = [](VelmorObject& o, const ValidSpinDirections&,
                        const ValidSpinDirections&) { static_cast<Spinner&>(o).RichtungenGeaendert(); },
          .Validate = [](const ValidSpinDirections& w) { return static_cast<std::uint8_t>(w) <= 3; }});
}

// The result says whether a Spin was raised, not whether a handler answered it. With
// ValidSpinDirection set to Increase, a Decrease ends at the flag test with false and no argument
// is touched.
bool Spinner::Drehe(SpinDirection richtung, bool rad) {
  PruefeZugriff();
  const ValidSpinDirections flagge =
      richtung == SpinDirection::Increase ? ValidSpinDirections::Increase : ValidSpinDirections::Decrease;
  if (!Hat(ValidSpinDirection(), flagge))
    return false;
  // Ein Spin aus einem Spin-Handler bekommt ein eigenes Argument: das äussere läuft noch.
  std::unique_ptr<SpinEventArgs> eigenes;
  SpinEventArgs* args;
  if (spinLaeuft_) {
    // eigenes is declared before the guard below and therefore destroyed after it, so the guard
    // can still write to the argument on the way out.
    eigenes = std::make_unique<SpinEventArgs>(SpinEvent, richtung, rad);
    args = eigenes.get();
  } else {
    // Platz gives direction * 2 plus 1 for the wheel: Increase by button is slot 0, Decrease by
    // wheel is 1 * 2 + 1 = 3. Direction and FromWheel are thus fixed for each slot and need no
    // update on reuse.
    auto& platz = spinArgs_[Platz(richtung, rad)];
    if (!platz)
      platz = std::make_unique<SpinEventArgs>(SpinEvent, richtung, rad);
    // The argument still carries the state of its last use. Without the reset, a Spin handled once
    // would start out as handled the next time.
    platz->Source = nullptr;
    platz->Handled = false;
    args = platz.get();
  }
  struct Wache {
    Spinner& s;
    bool alt;
    SpinEventArgs* args;
    // Das geteilte Argument hält danach keine Quelle: sonst hielte das Drehfeld sich selbst.
    ~Wache() {
      s.spinLaeuft_ = alt;
      args->Source = nullptr;
    }
  } wache{*this, spinLaeuft_, args};
  // Set after the guard has stored the old value. In the other order the guard would restore true,
  // and each later Spin would allocate its own argument. The guard also runs when a handler
  // throws.
  spinLaeuft_ = true;
  RaiseEvent(args);
  return true;
}

// Walks from the focused element up through the visual parents and looks for element, which costs
// the depth of the focus and not the size of the subtree. A null element, no input manager or no
// focus gives false.
bool Spinner::FokusInnen(const UIElement* element) {
  if (!element)
    return false;
  const EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(element);
  if (!eingabe || !eingabe->Fokus())
    return false;
  const Visual* v = eingabe->Fokus();
  Ref<Visual> halt;
  // The bound ends the walk even if the parent chain were circular: the focused element and at
  // most 1024 ancestors are compared.
  for (std::int32_t i = 0; v && i <= kMaxVorfahren; ++i) {
    if (v == element)
      return true;
    // VisualParent returns an owning reference while v is a raw pointer. halt keeps the current
    // ancestor alive until the next step has read its parent.
    halt = v->VisualParent();
    v = halt.get();
  }
  return false;
}

// ---- ButtonSpinner ------------------------------------------------------------------------------

namespace {

// The cast is unchecked. It holds because the callbacks using it are registered for ButtonSpinner,
// so the object passed in is one or derives from it.
ButtonSpinner& Dreher(VelmorObject& o) {
  return static_cast<ButtonSpinner&>(o);
}

// A missing resource yields ersatz, so callers get a usable value without any theme loaded.
template <class T>
T Ressource(const FrameworkElement& e, const RessourcenSchluessel<T>& schluessel, T ersatz) {
  T wert{};
  return e.TryFindResource(&schluessel, wert) ? wert : ersatz;
}

// A switch the theme does not define counts as off. That makes side-by-side buttons and chevrons
// the default look.
bool Schalter(const FrameworkElement& e, const RessourcenSchluessel<bool>& schluessel) {
  return Ressource(e, schluessel, false);
}

}  // namespace

const Typ& ButtonSpinner::KlassenTyp() {
  static const Typ t("ButtonSpinner", &Spinner::KlassenTyp(), &ButtonSpinner::Einrichten);
  return t;
}

// The hook is handed out as a mutable reference, and assigning to it affects all ButtonSpinner
// objects that create their peer afterwards. As a local static it exists at first access, even if
// another file's static initialiser makes that access.
ButtonSpinner::Peerbauer& ButtonSpinner::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

void ButtonSpinner::Einrichten() {
  Drehknopf::KlassenTyp().StelleInitialisiert();
  const Typ* t = &KlassenTyp();
  using B = ButtonSpinner;
  // AllowSpin needs a Changed callback because Knoepfe writes the enabled state into the buttons
  // directly. ShowButtonSpinner and ButtonSpinnerLocation have none: the template bindings in Baue
  // read them.
  AllowSpinProperty = VelmorProperty<>::Register<B, bool>(
      "AllowSpin",
      PropertyMetadata<bool>{.DefaultValue = true, .Changed = [](VelmorObject& o, const bool&, const bool&) {
                               Dreher(o).Knoepfe();
                             }});
  ShowButtonSpinnerProperty =
      VelmorProperty<>::Register<B, bool>("ShowButtonSpinner", PropertyMetadata<bool>{.DefaultValue = true});
  ButtonSpinnerLocationProperty = VelmorProperty<>::Register<B, Location>(
      "ButtonSpinnerLocation",
      PropertyMetadata<Location>{.DefaultValue = Location::Right, .Validate = [](const Location& w) {
                                   return static_cast<std::uint8_t>(w) < 2;
                                 }});

  // The handlers are registered once for the class, not per object; the sender tells which spinner
  // is meant.
  EventManager::RegisterClassHandler(t, ButtonBase::ClickEvent,
                                     RoutedEventHandler<RoutedEventArgs>(
                                         [](VelmorObject& s, RoutedEventArgs& e) { Dreher(s).Geklickt(e); }));
  EventManager::RegisterClassHandler(
      t, KeyDownEvent,
      RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) { Dreher(s).TasteRunter(e); }));
  EventManager::RegisterClassHandler(
      t, PointerWheelChangedEvent,
      RoutedEventHandler<PointerWheelEventArgs>(
          [](VelmorObject& s, PointerWheelEventArgs& e) { Dreher(s).Rad(e); }));
}

ButtonSpinner::ButtonSpinner() {
  // Den Fokus nimmt der Inhalt, nicht das Drehfeld.
  SetValue(UIElement::FocusableProperty, false);
  AutomationDaten().SetRolle(AutomationRolle::Drehfeld);
}

Ref<AutomationPeer> ButtonSpinner::OnCreateAutomationPeer() {
  // Two cases lead to the element peer: no builder is registered, or the builder returns null for
  // this spinner.
  if (const Peerbauer& bauer = PeerHaken())
    if (Ref<AutomationPeer> peer = bauer(*this))
      return peer;
  return std::make_shared<UIElementAutomationPeer>(this);
}

// The theme switches are tested in order of precedence, split before stacked. Split puts Decrease
// in column 0 and Increase in column 4 and ignores the location. Stacked on the right gives column
// 3 with rows 0 and 1. Side by side gives 3 and 4 on the right, 1 and 0 on the left, so Increase
// is on the outer edge.
ButtonSpinner::Zelle ButtonSpinner::Lage(const ButtonSpinner& spinner, bool erhoehen) {
  if (Schalter(spinner, ThemeMasse::DrehknopfGeteilt))
    return {erhoehen ? 4 : 0, 0, 2};
  const bool rechts = spinner.ButtonSpinnerLocation() == Location::Right;
  if (Schalter(spinner, ThemeMasse::DrehknopfUebereinander))
    return {rechts ? 3 : 1, erhoehen ? 0 : 1, 1};
  if (rechts)
    return {erhoehen ? 4 : 3, 0, 2};
  return {erhoehen ? 0 : 1, 0, 2};
}

Ref<FrameworkElement> ButtonSpinner::Baue(ButtonSpinner&, VorlagenKontext* k) {
  if (!k)
    throw base::ArgumentNullFehler("k");
  auto gitter = Neu<Grid>();
  // The content has the star column 2, with two Auto columns on either side for the buttons. Auto
  // columns without a button take no width, so one grid serves all the layouts of Lage.
  for (const GridLength breite : {GridLength::Auto(), GridLength::Auto(), GridLength::Star(1),
                                  GridLength::Auto(), GridLength::Auto()}) {
    auto spalte = Neu<ColumnDefinition>();
    spalte->SetWidth(breite);
    gitter->ColumnDefinitions().Add(spalte);
  }
  for (int i = 0; i < 2; ++i) {
    auto zeile = Neu<RowDefinition>();
    zeile->SetHeight(GridLength::Star(1));
    gitter->RowDefinitions().Add(zeile);
  }
  auto inhalt = ContentControl::Darsteller(k);
  Grid::SetColumn(inhalt.get(), 2);
  Grid::SetRowSpan(inhalt.get(), 2);
  gitter->FuegeHinzu(inhalt);

  for (const bool erhoehen : {true, false}) {
    // The part names are the contract with OnApplyTemplate, which looks up the same constants. A
    // template under other names would get buttons that do not spin.
    auto knopf = k->Teil(erhoehen ? kErhoehen : kVerringern, Neu<Drehknopf>(erhoehen));
    // Captures erhoehen by value, since the bindings hold copies of this lambda beyond the loop
    // pass.
    const auto lage = [erhoehen](Control& c) { return Lage(static_cast<ButtonSpinner&>(c), erhoehen); };
    k->Binde(
        knopf, Grid::ColumnProperty, [lage](Control& c) { return lage(c).Spalte; }, nullptr,
        ButtonSpinnerLocationProperty);
    k->Binde(
        knopf, Grid::RowProperty, [lage](Control& c) { return lage(c).Zeile; }, nullptr,
        ButtonSpinnerLocationProperty);
    k->Binde(
        knopf, Grid::RowSpanProperty, [lage](Control& c) { return lage(c).Zeilen; }, nullptr,
        ButtonSpinnerLocationProperty);
    // Der Trennstrich liegt auf der Seite zum Inhalt.
    k->Binde(
        knopf, Control::BorderThicknessProperty,
        [lage](Control& c) {
          // Columns 3 and 4 lie right of the content and get the line on their left edge; 0 and 1
          // get it on their right edge.
          return lage(c).Spalte > 1 ? Thickness{1, 0, 0, 0} : Thickness{0, 0, 1, 0};
        },
        nullptr, ButtonSpinnerLocationProperty);
    k->Binde(
        knopf, FrameworkElement::WidthProperty,
        [](Control& c) { return Ressource(c, ThemeMasse::DrehknopfBreite, kKnopfBreite); }, nullptr);
    k->Binde(
        knopf, Visual::VisibilityProperty,
        [](Control& c) {
          return static_cast<ButtonSpinner&>(c).ShowButtonSpinner() ? Visibility::Visible
                                                                    : Visibility::Collapsed;
        },
        nullptr, ShowButtonSpinnerProperty);
    gitter->FuegeHinzu(knopf);
  }

  auto rahmen = Neu<Border>();
  k->Binde(rahmen, Border::BackgroundProperty, Control::BackgroundProperty);
  k->Binde(rahmen, Border::BorderBrushProperty, Control::BorderBrushProperty);
  k->Binde(rahmen, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
  k->Binde(rahmen, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  rahmen->SetChild(gitter);
  return rahmen;
}

// One template serves all spinners. Whatever differs between them must therefore come from the
// control passed to the bindings, not from captured state.
ControlTemplateRef ButtonSpinner::StandardVorlage() const {
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<ButtonSpinner>(
      [](ButtonSpinner& s, VorlagenKontext& k) -> Ref<FrameworkElement> { return Baue(s, &k); });
  return vorlage;
}

void ButtonSpinner::OnApplyTemplate() {
  Spinner::OnApplyTemplate();
  // The parts are fetched as ButtonBase, so a custom template may use other buttons than
  // Drehknopf. A missing part stays null, and the users of these fields test for that.
  erhoehen_ = GetTemplateChild<ButtonBase>(kErhoehen);
  verringern_ = GetTemplateChild<ButtonBase>(kVerringern);
  for (auto [knopf, text] : {std::pair{erhoehen_.get(), Standardtext::Erhoehen},
                             std::pair{verringern_.get(), Standardtext::Verringern}}) {
    if (!knopf)
      continue;
    // Clicking or tabbing must not pull the focus out of the content, for instance a text field
    // being edited.
    knopf->SetValue(UIElement::FocusableProperty, false);
    knopf->SetValue(UIElement::IsTabStopProperty, false);
    knopf->AutomationDaten().SetName(std::string(Standardtexte::Text(text)));
  }
  // Fresh buttons know nothing of the current settings, so their state has to be set once here;
  // later changes come through the property callbacks.
  Knoepfe();
}

// A button is enabled when AllowSpin is true and its own flag is set: with AllowSpin true and only
// Increase valid, erhoehen_ is on and verringern_ off. Before a template is applied both are null
// and the call does nothing.
void ButtonSpinner::Knoepfe() {
  const bool erlaubt = AllowSpin();
  const ValidSpinDirections richtungen = ValidSpinDirection();
  if (erhoehen_)
    erhoehen_->SetValue(UIElement::IsEnabledProperty,
                        erlaubt && Hat(richtungen, ValidSpinDirections::Increase));
  if (verringern_)
    verringern_->SetValue(UIElement::IsEnabledProperty,
                          erlaubt && Hat(richtungen, ValidSpinDirections::Decrease));
}

void ButtonSpinner::Geklickt(RoutedEventArgs& e) {
  if (e.Handled || !e.Source || !AllowSpin())
    return;
  // Compares the identity of the source. A click from some other button inside the content matches
  // neither part and travels on unhandled.
  if (erhoehen_ && e.Source.get() == erhoehen_.get())
    Drehe(SpinDirection::Increase, false);
  else if (verringern_ && e.Source.get() == verringern_.get())
    Drehe(SpinDirection::Decrease, false);
  else
    return;
  e.Handled = true;
}

void ButtonSpinner::TasteRunter(KeyEventArgs& e) {
  // Combinations such as Ctrl+Up stay free for the content or the surroundings.
  if (e.Handled || !AllowSpin() || e.Modifikatoren != ModifierKeys::None)
    return;
  if (e.Key == Key::Up) {
    // Handled is set whatever Drehe returns, so an arrow key is also consumed when its direction
    // is not valid.
    e.Handled = true;
    Drehe(SpinDirection::Increase, false);
  } else if (e.Key == Key::Down) {
    e.Handled = true;
    Drehe(SpinDirection::Decrease, false);
  }
}

void ButtonSpinner::Rad(PointerWheelEventArgs& e) {
  // Without focus inside, the wheel event stays unhandled and remains available to an outer
  // element such as a scrolling area.
  if (e.Handled || !AllowSpin() || e.RadY == 0 || !FokusInnen(this))
    return;
  e.Handled = true;
  // Just the sign of RadY counts: 3 gives one Increase, the same as 1.
  Drehe(e.RadY > 0 ? SpinDirection::Increase : SpinDirection::Decrease, true);
}

// ---- Drehknopf ----------------------------------------------------------------------------------

const Typ& Drehknopf::KlassenTyp() {
  static const Typ t("Drehknopf", &RepeatButton::KlassenTyp(), &Drehknopf::Einrichten);
  return t;
}

void Drehknopf::Einrichten() {
  PathIcon::KlassenTyp().StelleInitialisiert();
}

namespace {

// Made once and shared. It is the background at rest and when disabled, and the fallback where the
// theme has no surface colour.
const PinselRef& Durchsichtig() {
  static const PinselRef pinsel =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(0, 0, 0, 0));
  return pinsel;
}

const PinselRef& Schwarz() {
  static const PinselRef pinsel =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, 0, 0, 0));
  return pinsel;
}

}  // namespace

// istErhoehen_ is fixed here, before the template is set, because building the template reads it
// through Symbol. The zero minimum sizes and padding let a button shrink into its cell, which is
// half the height when stacked.
Drehknopf::Drehknopf(bool istErhoehen) : istErhoehen_(istErhoehen) {
  SetTemplate(Vorlage());
  SetValue(FrameworkElement::MinWidthProperty, 0.0);
  SetValue(FrameworkElement::MinHeightProperty, 0.0);
  SetPadding(Thickness{0, 0, 0, 0});
  SetHorizontalAlignment(HorizontalAlignment::Stretch);
  SetVerticalAlignment(VerticalAlignment::Stretch);
}

Symbole::Geometrie Drehknopf::Symbol() const {
  if (Schalter(*this, ThemeMasse::DrehknopfPlusMinus))
    return istErhoehen_ ? Symbole::Plus() : Symbole::Minus();
  return istErhoehen_ ? Symbole::ChevronOben() : Symbole::ChevronUnten();
}

const ControlTemplateRef& Drehknopf::Vorlage() {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<Drehknopf>([](Drehknopf& knopf, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto rahmen = Neu<Border>();
        // The order sets the precedence: disabled beats pressed, pressed beats hover. The three
        // properties passed at the end are the ones the lambda reads; a further state read there
        // belongs in that list as well.
        k.Binde(
            rahmen, Border::BackgroundProperty,
            [](Control& c) -> PinselRef {
              const auto& d = static_cast<Drehknopf&>(c);
              if (!d.IsEnabled())
                return Durchsichtig();
              if (d.IsPressed())
                return Ressource(c, Klar::Farben::FlaecheGedrueckt, Durchsichtig());
              if (d.GetValue(UIElement::IsPointerOverProperty))
                return Ressource(c, ThemeFarben::DrehknopfFlaecheUeber, Durchsichtig());
              return Durchsichtig();
            },
            nullptr, UIElement::IsEnabledProperty, ButtonBase::IsPressedProperty,
            UIElement::IsPointerOverProperty);
        k.Binde(
            rahmen, Border::BorderBrushProperty,
            [](Control& c) { return Ressource(c, ThemeFarben::DrehknopfTrenner, PinselRef()); }, nullptr);
        k.Binde(rahmen, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
        auto sinnbild = Neu<PathIcon>();
        sinnbild->SetHorizontalAlignment(HorizontalAlignment::Center);
        sinnbild->SetVerticalAlignment(VerticalAlignment::Center);
        // Das Symbol gilt ab dieser Anwendung der Vorlage.
        sinnbild->SetData(knopf.Symbol());
        // Shared by width and height, so the symbol stays square whatever size the theme gives.
        const auto groesse = [](Control& c) {
          return Ressource(c, ThemeMasse::DrehknopfSymbolGroesse, kSymbolGroesse);
        };
        k.Binde(sinnbild, FrameworkElement::WidthProperty, groesse, nullptr);
        k.Binde(sinnbild, FrameworkElement::HeightProperty, groesse, nullptr);
        k.Binde(
            sinnbild, TextElement::ForegroundProperty,
            [](Control& c) {
              return c.IsEnabled() ? Ressource(c, Klar::Farben::TextPrimaer, Schwarz())
                                   : Ressource(c, Klar::Farben::TextAus, Schwarz());
            },
            nullptr, UIElement::IsEnabledProperty);
        rahmen->SetChild(sinnbild);
        return rahmen;
      });
  return vorlage;
}

}  // namespace velmor::ui
