/*
 * Drives a button made of two template parts, one that acts and one that unfolds the flyout.
 * Clicks reach HauptGeklickt and KlappGeklickt through handlers hung on the parts; keys reach
 * TasteRunter and TasteHoch through class handlers and are led into the same actions.
 * OnApplyTemplate detaches the old parts before it fetches new ones, and BefehlNachfuehren then
 * copies the command to the main part. The open state lives in klappe_, whose callback mirrors it
 * into IsFlyoutOpen and the automation data.
 */
#include "ui/controls/popups/SplitButton.h"

#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/popups/Klapppeers.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/Border.h"
#include "ui/core/EventManager.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Symbole.h"
#include "ui/layout/Grid.h"

namespace velmor::ui {

namespace {

template <class A>
RoutedEventHandler<A> Klassenhandler(void (SplitButton::*methode)(A&)) {
  return RoutedEventHandler<A>(
      [methode](VelmorObject& s, A& e) { (static_cast<SplitButton&>(s).*methode)(e); });
}

const PinselRef& Trennerfarbe() {
  static const PinselRef p =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, 160, 160, 160));
  return p;
}

}  // namespace

const Typ& SplitButton::KlassenTyp() {
  static const Typ typ("SplitButton", &ContentControl::KlassenTyp(), &SplitButton::Einrichten);
  return typ;
}

// Hands out the one process-wide hook by reference, so an assignment affects peers created later.
// It starts empty.
SplitButton::Peerbauer& SplitButton::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

void SplitButton::Einrichten() {
  const Typ* t = &KlassenTyp();
  ClickEvent = EventManager::Register<RoutedEventArgs>("Click", RoutingStrategy::Bubble, t);
  FlyoutProperty = VelmorProperty<>::Register<SplitButton, Ref<UIElement>>(
      "Flyout", PropertyMetadata<Ref<UIElement>>{
                    .Changed =
                        [](VelmorObject& o, const Ref<UIElement>& alt, const Ref<UIElement>& neu) {
                          static_cast<SplitButton&>(o).klappe_.FlyoutGewechselt(alt, neu);
                        },
                    .Coerce =
                        [](VelmorObject& o, const Ref<UIElement>& w) {
                          return Klappteil::PruefeBesitz(static_cast<const Control&>(o), w);
                        }});
  CommandProperty = VelmorProperty<>::Register<SplitButton, RelayCommandRef>(
      "Command", PropertyMetadata<RelayCommandRef>{
                     .Changed = [](VelmorObject& o, const RelayCommandRef&, const RelayCommandRef&) {
                       static_cast<SplitButton&>(o).BefehlNachfuehren();
                     }});
  CommandParameterProperty = VelmorProperty<>::Register<SplitButton, Ref<VelmorObject>>(
      "CommandParameter",
      PropertyMetadata<Ref<VelmorObject>>{
          .Changed = [](VelmorObject& o, const Ref<VelmorObject>&, const Ref<VelmorObject>&) {
            static_cast<SplitButton&>(o).BefehlNachfuehren();
          }});
  IsFlyoutOpenPropertyKey = VelmorProperty<>::RegisterReadOnly<SplitButton, bool>("IsFlyoutOpen");
  IsFlyoutOpenProperty = IsFlyoutOpenPropertyKey->Property;

  EventManager::RegisterClassHandler(t, KeyDownEvent, Klassenhandler(&SplitButton::TasteRunter));
  EventManager::RegisterClassHandler(t, KeyUpEvent, Klassenhandler(&SplitButton::TasteHoch));
  EventManager::RegisterClassHandler(
      t, LostFocusEvent, RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs& e) {
        // A LostFocus with another Source, such as an element in the content, leaves a pending
        // Space press alone.
        if (e.Source.get() == &s)
          static_cast<SplitButton&>(s).leerGedrueckt_ = false;
      }));
}

SplitButton::SplitButton() : klappe_(*this, [this] { StandNachfuehren(); }) {
  SetValue(FocusableProperty, true);
  AutomationDaten().SetRolle(AutomationRolle::Teilknopf);
  AutomationDaten().SetAktionen(AutomationAktionen::Ausloesen);
}

void SplitButton::StandNachfuehren() {
  const bool offen = klappe_.IstOffen();
  SetValue(IsFlyoutOpenPropertyKey, offen);
  AutomationDaten().SetzeZustand(AutomationZustand::Aufgeklappt, offen);
}

Ref<FrameworkElement> SplitButton::Baue(SplitButton&, VorlagenKontext* k) {
  if (!k)
    throw base::ArgumentNullFehler("k");
  auto raster = Neu<Grid>();
  // The star column gives the main part the width left over; the arrow and its padding alone claim
  // 12 + 6 + 6 = 24 units, the divider 1. The main part sets no column and so sits in column 0.
  for (const GridLength breite : {GridLength::Star(1), GridLength::Auto(), GridLength::Auto()}) {
    auto spalte = Neu<ColumnDefinition>();
    spalte->SetWidth(breite);
    raster->ColumnDefinitions().Add(spalte);
  }

  auto haupt = k->Teil(kHauptteil, Neu<Button>());
  k->Binde(haupt, ContentControl::ContentProperty, ContentControl::ContentProperty);
  k->Binde(haupt, Control::PaddingProperty, Control::PaddingProperty);

  auto trenner = Neu<Border>();
  trenner->SetWidth(1);
  trenner->SetBackground(Trennerfarbe());
  Grid::SetColumn(trenner.get(), 1);

  auto neben = k->Teil(kKlappteil, Neu<Button>());
  auto pfeil = Neu<PathIcon>();
  pfeil->SetData(Symbole::ChevronUnten());
  pfeil->SetWidth(12);
  pfeil->SetHeight(12);
  neben->SetContent(Ref<VelmorObject>(pfeil));
  neben->SetPadding(Thickness{6, 0, 6, 0});
  Grid::SetColumn(neben.get(), 2);

  raster->FuegeHinzu(haupt);
  raster->FuegeHinzu(trenner);
  raster->FuegeHinzu(neben);
  return raster;
}

ControlTemplateRef SplitButton::StandardVorlage() const {
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<SplitButton>(
      [](SplitButton& s, VorlagenKontext& k) -> Ref<FrameworkElement> { return Baue(s, &k); });
  return vorlage;
}

void SplitButton::OnApplyTemplate() {
  // The order matters: the flyout closes while the old parts are still hooked up, and the old
  // handlers come off before haupt_ and neben_ are overwritten, after which the old parts could no
  // longer be reached from here.
  if (klappe_.IstOffen())
    klappe_.Schliesse(true);
  if (haupt_)
    Loese(*haupt_, true);
  if (neben_)
    Loese(*neben_, false);
  haupt_ = GetTemplateChild<ButtonBase>(kHauptteil);
  neben_ = GetTemplateChild<ButtonBase>(kKlappteil);
  if (haupt_)
    Haenge(*haupt_, true);
  if (neben_) {
    Haenge(*neben_, false);
    neben_->AutomationDaten().SetName(std::string(Standardtexte::Text(Standardtext::WeitereOptionen)));
    neben_->AutomationDaten().SetzeZustand(AutomationZustand::HatPopup, true);
  }
  BefehlNachfuehren();
}

void SplitButton::Haenge(ButtonBase& teil, bool haupt) {
  // TasteRunter reacts to keys whose Source is the SplitButton itself; a part that took the focus
  // would become the Source and cut the shortcuts off.
  teil.SetValue(FocusableProperty, false);
  teil.SetValue(IsTabStopProperty, false);
  teil.AddHandler(ButtonBase::ClickEvent,
                  RoutedEventHandler<RoutedEventArgs>(
                      *this, haupt ? &SplitButton::HauptGeklickt : &SplitButton::KlappGeklickt));
}

void SplitButton::Loese(ButtonBase& teil, bool haupt) {
  // The handler is built anew from the same object and method as in Haenge; the two places must
  // stay alike, or the removal finds no match.
  teil.RemoveHandler(ButtonBase::ClickEvent,
                     RoutedEventHandler<RoutedEventArgs>(
                         *this, haupt ? &SplitButton::HauptGeklickt : &SplitButton::KlappGeklickt));
  if (haupt) {
    // A discarded part may outlive the swap, so it must not keep the copied command and parameter.
    teil.ClearValue(ButtonBase::CommandProperty);
    teil.ClearValue(ButtonBase::CommandParameterProperty);
  }
}

void SplitButton::BefehlNachfuehren() {
  if (!haupt_)
    return;
  haupt_->SetCommand(Command());
  haupt_->SetCommandParameter(CommandParameter());
}

void SplitButton::OnClick() {
  RoutedEventArgs args(ClickEvent);
  RaiseEvent(&args);
}

// With a main part the way runs through its OnClick to HauptGeklickt and back to OnClick here; a
// disabled main part means no Click. Without one, Click is raised even if the command then refuses
// to run.
void SplitButton::LoeseHauptteilAus() {
  if (!IsEnabled())
    return;
  if (!haupt_) {
    OnClick();
    // Ohne Hauptteil trägt niemand den kopierten Befehl: er läuft hier, wie er dort liefe.
    if (const RelayCommandRef befehl = Command()) {
      // Command and parameter are read after OnClick, so a Click handler can still change what
      // runs. A command still in progress is skipped before CanExecute is asked.
      const Ref<VelmorObject> parameter = CommandParameter();
      if (!befehl->Laeuft() && Befehl::Darf([&] { return befehl->CanExecute(parameter); }))
        befehl->Execute(parameter);
    }
    return;
  }
  if (haupt_->IsEnabled())
    haupt_->OnClick();
}

void SplitButton::HauptGeklickt(VelmorObject& sender, RoutedEventArgs& e) {
  e.Handled = true;
  if (&sender == haupt_.get())
    OnClick();
}

void SplitButton::KlappGeklickt(VelmorObject& sender, RoutedEventArgs& e) {
  e.Handled = true;
  if (&sender == neben_.get())
    klappe_.Oeffne(Flyout());
}

void SplitButton::TasteRunter(KeyEventArgs& e) {
  if (e.Handled || e.Source.get() != this)
    return;
  // Modifiers must match exactly. Alt+F4 fails the first test on the key and the second on the
  // modifiers, then leaves below with Handled untouched.
  if ((e.Key == Key::Down && e.Modifikatoren == ModifierKeys::Alt) ||
      (e.Key == Key::F4 && e.Modifikatoren == ModifierKeys::None)) {
    e.Handled = true;
    klappe_.Oeffne(Flyout());
    return;
  }
  if (e.Modifikatoren != ModifierKeys::None)
    return;
  if (e.Key == Key::Enter) {
    e.Handled = true;
    LoeseHauptteilAus();
  } else if (e.Key == Key::Space) {
    // Repeats are swallowed without arming the flag: if Space was pressed elsewhere and the focus
    // arrives while it is held, the release triggers nothing here.
    e.Handled = true;
    if (!e.Wiederholung)
      leerGedrueckt_ = true;
  }
}

void SplitButton::TasteHoch(KeyEventArgs& e) {
  if (e.Handled || e.Key != Key::Space || !leerGedrueckt_)
    return;
  e.Handled = true;
  // Cleared before the action, because handlers may move the focus or raise further key events
  // while it runs.
  leerGedrueckt_ = false;
  LoeseHauptteilAus();
}

Ref<AutomationPeer> SplitButton::OnCreateAutomationPeer() {
  if (const Peerbauer& bauer = PeerHaken())
    if (Ref<AutomationPeer> peer = bauer(*this))
      return peer;
  return std::make_shared<Teilknopfpeer>(this);
}

}  // namespace velmor::ui
