/*
 * Drives two popup elements through simulated pointer input and checks what they report outward.
 * Both get a template with one named button docked right, so a click can hit either that part or
 * the bare surface beside it. Handlers and callbacks write words into one shared list, and
 * comparing the whole list checks order as well as count. The notification card is also checked
 * for its type and its automation data, the snackbar for an action part that follows the action
 * text.
 */
#include "ui/controls/popups/Benachrichtigung.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/basic/Button.h"
#include "ui/controls/popups/tests/Klappfenster.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/DockPanel.h"

namespace velmor::ui::test {
namespace {

// Eine gefüllte Fläche mit einem Knopf rechts als benanntem Teil, wie sie das Thema gäbe.
template <class T>
const ControlTemplateRef& VorlageMitTeil(const char* teil) {
  // The static is created once per T, not per name: the part name from the first call for a T
  // stays captured in the template for later calls.
  static const ControlTemplateRef v =
      ControlTemplate::Fuer<T>([teil](T&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto knopf = k.Teil(teil, Neu<Button>());
        knopf->SetTemplate(Flaechenvorlage());
        knopf->SetWidth(30);
        DockPanel::SetDock(knopf.get(), Dock::Right);
        auto dock = Neu<DockPanel>();
        // Without this the button, being the last and sole child, would be given the whole area
        // instead of the right edge.
        dock->SetLastChildFill(false);
        dock->FuegeHinzu(knopf);
        auto rahmen = Neu<Border>();
        rahmen->SetBackground(Vollfarbe(0xFFF0F0F0));
        rahmen->SetChild(dock);
        return rahmen;
      });
  return v;
}

TEST(NotificationCard, SchliessteilErreichtClickNicht) {
  Klappfenster f;
  auto karte = Neu<NotificationCard>();
  karte->SetTemplate(VorlageMitTeil<NotificationCard>(NotificationCard::kSchliessen));
  f.Setze(karte, 10, 10, 200, 40);
  std::vector<std::string> protokoll;
  karte->AddHandler(ButtonBase::ClickEvent,
                    RoutedEventHandler<RoutedEventArgs>(
                        [&](VelmorObject&, RoutedEventArgs&) { protokoll.push_back("Click"); }));
  karte->Schliessrueckruf = [&] { protokoll.push_back("Zu"); };
  karte->Zeigerrueckruf = [&](bool drin) { protokoll.push_back(drin ? "Drin" : "Draussen"); };
  ASSERT_TRUE(karte->Schliessteil());
  // The card spans x 10 to 210, so the 30 wide part lies at its right end and the point (20, 20)
  // below hits bare surface.
  f.Klick(*karte->Schliessteil());
  f.Klick(graphics::Point{20, 20});
  f.Bewege(graphics::Point{500, 300});
  // Going to the part enters the card ("Drin") and yields "Zu" without a Click at the card. The
  // second click, on the surface, yields "Click". Leaving for (500, 300) yields "Draussen".
  EXPECT_EQ(protokoll, (std::vector<std::string>{"Drin", "Zu", "Click", "Draussen"}));
}

TEST(NotificationCard, LiveBereichNachArt) {
  auto karte = Neu<NotificationCard>();
  EXPECT_EQ(karte->AutomationDaten().Rolle(), AutomationRolle::Benachrichtigung);
  EXPECT_EQ(karte->AutomationDaten().Aktionen(), AutomationAktionen::Keine);
  // Error comes up again after Success, so the setting must rise back to Assertive as well as fall
  // to Polite. The last row leaves Information set, which the check after the exception relies on.
  const std::pair<NotificationType, AutomationLiveSetting> faelle[] = {
      {NotificationType::Error, AutomationLiveSetting::Assertive},
      {NotificationType::Warning, AutomationLiveSetting::Polite},
      {NotificationType::Success, AutomationLiveSetting::Polite},
      {NotificationType::Error, AutomationLiveSetting::Assertive},
      {NotificationType::Information, AutomationLiveSetting::Polite},
  };
  EXPECT_EQ(karte->AutomationDaten().LiveSetting(), AutomationLiveSetting::Polite);
  for (const auto& [art, live] : faelle) {
    karte->SetNotificationType(art);
    EXPECT_EQ(karte->AutomationDaten().LiveSetting(), live);
  }
  // A rejected value must leave the previous type in place.
  EXPECT_THROW(karte->SetNotificationType(static_cast<NotificationType>(7)), std::exception);
  EXPECT_EQ(karte->NotificationType(), NotificationType::Information);
  karte->SetTitle("Neu");
  karte->SetMessage("Version 2");
  EXPECT_EQ(karte->AutomationDaten().Name(), "Neu");
  EXPECT_EQ(karte->AutomationDaten().HelpText(), "Version 2");
}

TEST(Snackbar, AktionFolgtTextUndErreichtNurDenRueckruf) {
  Klappfenster f;
  auto zeile = Neu<Snackbar>();
  zeile->SetTemplate(VorlageMitTeil<Snackbar>(Snackbar::kAktion));
  f.Setze(zeile, 10, 10, 200, 40);
  ASSERT_TRUE(zeile->Aktionsteil());
  // With no action text the part exists but takes no space.
  EXPECT_EQ(zeile->Aktionsteil()->Visibility(), Visibility::Collapsed);
  zeile->SetActionText("Rückgängig");
  EXPECT_EQ(zeile->Aktionsteil()->Visibility(), Visibility::Visible);
  EXPECT_EQ(*Zeichenkette::TextVon(zeile->Aktionsteil()->Content().get()), "Rückgängig");

  std::vector<std::string> protokoll;
  // The handler sits on the panel around the bar, so a Click bubbling out of the action part would
  // show up in the list.
  f.Inhalt->AddHandler(ButtonBase::ClickEvent,
                       RoutedEventHandler<RoutedEventArgs>(
                           [&](VelmorObject&, RoutedEventArgs&) { protokoll.push_back("Click"); }));
  zeile->Aktionsrueckruf = [&] { protokoll.push_back("Aktion"); };
  zeile->Zeigerrueckruf = [&](bool drin) { protokoll.push_back(drin ? "Drin" : "Draussen"); };
  // The part has just turned from Collapsed to Visible; a layout pass gives it its place before
  // the click aims at it.
  f.Layout();
  f.Klick(*zeile->Aktionsteil());
  f.Bewege(graphics::Point{500, 300});
  EXPECT_EQ(protokoll, (std::vector<std::string>{"Drin", "Aktion", "Draussen"}));

  zeile->SetMessage("Datei gelöscht");
  EXPECT_EQ(zeile->AutomationDaten().Name(), "Datei gelöscht");
  EXPECT_EQ(zeile->AutomationDaten().LiveSetting(), AutomationLiveSetting::Polite);
}

}  // namespace
}  // namespace velmor::ui::test
