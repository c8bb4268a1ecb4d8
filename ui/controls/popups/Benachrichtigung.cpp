#include "ui/controls/popups/Benachrichtigung.h"

#include "ui/core/AutomationDaten.h"
#include "ui/core/EventManager.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui {

namespace {

// Meldet den Zeiger über dem Element an den Rückruf, nur für unbehandelte Ereignisse.
template <class K>
void ZeigerHandler(const Typ* t) {
  for (const bool drin : {true, false})
    EventManager::RegisterClassHandler(
        t, drin ? UIElement::PointerEnteredEvent : UIElement::PointerExitedEvent,
        RoutedEventHandler<PointerEventArgs>([drin](VelmorObject& s, PointerEventArgs& e) {
          if (e.Handled)
            return;
          // Eine Kopie: der Rückruf darf sich selbst ersetzen.
          if (const std::function<void(bool)> r = static_cast<K&>(s).Zeigerrueckruf)
            r(drin);
        }));
}

}  // namespace

// ---- NotificationCard -----------------------------------------------------------------------------

const Typ& NotificationCard::KlassenTyp() {
  static const Typ typ("NotificationCard", &ButtonBase::KlassenTyp(), &NotificationCard::Einrichten);
  return typ;
}

void NotificationCard::Einrichten() {
  const Typ* t = &KlassenTyp();
  TitleProperty = VelmorProperty<>::Register<NotificationCard, std::string>(
      "Title", PropertyMetadata<std::string>{
                   .Changed = [](VelmorObject& o, const std::string&, const std::string& neu) {
                     static_cast<NotificationCard&>(o).AutomationDaten().SetName(neu);
                   }});
  MessageProperty = VelmorProperty<>::Register<NotificationCard, std::string>(
      "Message", PropertyMetadata<std::string>{
                     .Changed = [](VelmorObject& o, const std::string&, const std::string& neu) {
                       static_cast<NotificationCard&>(o).AutomationDaten().SetHelpText(neu);
                     }});
  NotificationTypeProperty = VelmorProperty<>::Register<NotificationCard, ui::NotificationType>(
      "NotificationType",
      PropertyMetadata<ui::NotificationType>{
          .Changed =
              [](VelmorObject& o, const ui::NotificationType&, const ui::NotificationType& neu) {
                static_cast<NotificationCard&>(o).AutomationDaten().SetLiveSetting(
                    neu == ui::NotificationType::Error ? AutomationLiveSetting::Assertive
                                                       : AutomationLiveSetting::Polite);
              },
          .Validate = [](const ui::NotificationType& w) { return static_cast<std::uint8_t>(w) <= 3; }});
  ZeigerHandler<NotificationCard>(t);
}

NotificationCard::NotificationCard() {
  AutomationDaten().SetRolle(AutomationRolle::Benachrichtigung);
  AutomationDaten().SetAktionen(AutomationAktionen::Keine);
  AutomationDaten().SetLiveSetting(AutomationLiveSetting::Polite);
}

void NotificationCard::OnApplyTemplate() {
  const RoutedEventHandler<RoutedEventArgs> zu(*this, &NotificationCard::Schliessen);
  if (schliessen_)
    schliessen_->RemoveHandler(ButtonBase::ClickEvent, zu);
  schliessen_ = GetTemplateChild<ButtonBase>(kSchliessen);
  if (schliessen_)
    schliessen_->AddHandler(ButtonBase::ClickEvent, zu);
}

void NotificationCard::Schliessen(VelmorObject&, RoutedEventArgs& e) {
  // Behandelt, damit der Klick des Teils die Click-Abonnenten der Karte nicht erreicht.
  e.Handled = true;
  if (const std::function<void()> r = Schliessrueckruf)
    r();
}

// ---- Snackbar ---------------------------------------------------------------------------------------

const Typ& Snackbar::KlassenTyp() {
  static const Typ typ("Snackbar", &Control::KlassenTyp(), &Snackbar::Einrichten);
  return typ;
}

void Snackbar::Einrichten() {
  const Typ* t = &KlassenTyp();
  MessageProperty = VelmorProperty<>::Register<Snackbar, std::string>(
      "Message", PropertyMetadata<std::string>{
                     .Changed = [](VelmorObject& o, const std::string&, const std::string& neu) {
                       static_cast<Snackbar&>(o).AutomationDaten().SetName(neu);
                     }});
  ActionTextProperty = VelmorProperty<>::Register<Snackbar, std::string>(
      "ActionText",
      PropertyMetadata<std::string>{.Changed = [](VelmorObject& o, const std::string&, const std::string&) {
        static_cast<Snackbar&>(o).ZeigeAktion();
      }});
  ZeigerHandler<Snackbar>(t);
}

Snackbar::Snackbar() {
  AutomationDaten().SetRolle(AutomationRolle::Benachrichtigung);
  AutomationDaten().SetLiveSetting(AutomationLiveSetting::Polite);
}

void Snackbar::OnApplyTemplate() {
  const RoutedEventHandler<RoutedEventArgs> aktion(*this, &Snackbar::Aktion);
  if (aktion_)
    aktion_->RemoveHandler(ButtonBase::ClickEvent, aktion);
  aktion_ = GetTemplateChild<ButtonBase>(kAktion);
  if (aktion_)
    aktion_->AddHandler(ButtonBase::ClickEvent, aktion);
  ZeigeAktion();
}

void Snackbar::Aktion(VelmorObject&, RoutedEventArgs& e) {
  e.Handled = true;
  if (const std::function<void()> r = Aktionsrueckruf)
    r();
}

void Snackbar::ZeigeAktion() {
  if (!aktion_)
    return;
  const std::string text = ActionText();
  aktion_->SetContent(Ref<VelmorObject>(Neu<Zeichenkette>(text)));
  aktion_->SetVisibility(text.empty() ? Visibility::Collapsed : Visibility::Visible);
}

}  // namespace velmor::ui
