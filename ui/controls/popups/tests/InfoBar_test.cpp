/*
 * Checks an info bar's visibility, announcements, closing events, parts and tint inside a test
 * window. Leistenfenster subscribes to the bar's events and writes them to one log, while Ansagen
 * collects what is announced. The bar starts closed, so tests open it before they try to close it.
 * The closing cases then compare the order of log entries, the final state and the number of
 * announcements. Setting Abbrechen makes the Closing handler veto the close.
 */
#include "ui/controls/popups/InfoBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/popups/tests/Ansagen.h"
#include "ui/controls/popups/tests/Klappfenster.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui::test {
namespace {

struct Leistenfenster : Klappfenster {
  Ref<InfoBar> Bar = Neu<InfoBar>();
  std::shared_ptr<Ansagen> Gesagt = Ansagen::An(*W);
  std::vector<std::string> Protokoll;
  // Keeps the subscription objects for as long as the fixture lives.
  std::vector<base::Abonnement> Abos;

  Leistenfenster() {
    Bar->SetTitle("Build");
    Bar->SetMessage("fertig");
    Setze(Bar, 10, 10, 400, 80);
    Abos.push_back(Bar->CloseButtonClick().Abonniere(
        [this](InfoBar&, RoutedEventArgs&) { Protokoll.push_back("Klick"); }));
    Abos.push_back(Bar->Closing().Abonniere([this](InfoBar&, InfoBarClosingEventArgs& e) {
      Protokoll.push_back("Closing " + std::to_string(static_cast<int>(e.Reason)));
      // Read when the event fires, so a test can set the flag after construction.
      e.Cancel = Abbrechen;
    }));
    Abos.push_back(Bar->Closed().Abonniere([this](InfoBar&, InfoBarClosedEventArgs& e) {
      Protokoll.push_back("Closed " + std::to_string(static_cast<int>(e.Reason)));
    }));
  }
  bool Abbrechen = false;
};

// Returns the brush's colour, or a default Color if the brush is null or not a solid one; the cast
// gives null in both cases.
graphics::Color Farbe(const PinselRef& p) {
  const auto* voll = dynamic_cast<const graphics::SolidColorBrush*>(p.get());
  return voll ? voll->Color() : graphics::Color{};
}

TEST(InfoBar, ZuBisOffenUndAnsageJeSchwere) {
  Leistenfenster f;
  ASSERT_TRUE(f.Bar->Rahmen());
  EXPECT_EQ(f.Bar->Rahmen()->Visibility(), Visibility::Collapsed);
  EXPECT_EQ(f.Bar->AutomationDaten().Rolle(), AutomationRolle::Benachrichtigung);
  EXPECT_EQ(f.Bar->AutomationDaten().Name(), "Build");
  f.Bar->SetIsOpen(true);
  EXPECT_EQ(f.Bar->Rahmen()->Visibility(), Visibility::Visible);
  f.Bar->SetIsOpen(false);
  // Severity and message change while the bar is closed, and neither change is announced: the list
  // below holds one entry per opening. An empty message also drops the ": " separator, leaving
  // just "Build", and the second number rises from 1 to 2 for Error.
  f.Bar->SetSeverity(InfoBarSeverity::Error);
  f.Bar->SetMessage("");
  f.Bar->SetIsOpen(true);
  EXPECT_EQ(f.Gesagt->Liste, (std::vector<Ansage>{{"Build: fertig", 1}, {"Build", 2}}));
}

TEST(InfoBar, FolgenDerEreignisse) {
  // Knopf selects the way of closing: a click on the close button if true, SetIsOpen(false)
  // otherwise. The number in the log is the close reason, 0 for the button and 1 for the property.
  struct Fall {
    const char* Name;
    bool Knopf;
    bool Abbrechen;
    std::vector<std::string> Erwartet;
    bool BleibtOffen;
  };
  // A veto ends the sequence after Closing: the cancelled button case logs "Klick" and "Closing 0"
  // but no "Closed 0", and the bar stays visible.
  const Fall faelle[] = {
      {"Knopf", true, false, {"Klick", "Closing 0", "Closed 0"}, false},
      {"Knopf abgebrochen", true, true, {"Klick", "Closing 0"}, true},
      {"IsOpen", false, false, {"Closing 1", "Closed 1"}, false},
      {"IsOpen abgebrochen", false, true, {"Closing 1"}, true},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    // A new window per case, so that the log and the announcements start empty.
    Leistenfenster f;
    f.Bar->SetIsOpen(true);
    f.Abbrechen = fall.Abbrechen;
    if (fall.Knopf) {
      // Ohne Thema trifft der eingebaute Knopf den Zeiger nicht: eine gefüllte Fläche.
      f.Bar->Schliessknopf()->SetTemplate(Flaechenvorlage());
      f.Layout();
      f.Klick(*f.Bar->Schliessknopf());
    } else
      f.Bar->SetIsOpen(false);
    EXPECT_EQ(f.Protokoll, fall.Erwartet);
    EXPECT_EQ(f.Bar->IsOpen(), fall.BleibtOffen);
    EXPECT_EQ(f.Bar->Rahmen()->Visibility(), fall.BleibtOffen ? Visibility::Visible : Visibility::Collapsed);
    // Das Zurücksetzen nach dem Abbruch sagt die Leiste nicht noch einmal an.
    EXPECT_EQ(f.Gesagt->Liste.size(), 1u);
  }
}

TEST(InfoBar, SchliessenEinerZuenLeisteTutNichts) {
  Leistenfenster f;
  // Calls the method directly, as a closed bar has no visible button to click; neither Closing nor
  // Closed may fire.
  f.Bar->Schliesse(InfoBarCloseReason::Knopf);
  EXPECT_TRUE(f.Protokoll.empty());
}

TEST(InfoBar, SchalterBlendenTeileAus) {
  Leistenfenster f;
  f.Bar->SetIsOpen(true);
  EXPECT_EQ(f.Bar->Schliessknopf()->AutomationDaten().Name(), Standardtexte::Text(Standardtext::Schliessen));
  EXPECT_EQ(f.Bar->Titel()->Text(), "Build");
  EXPECT_EQ(f.Bar->Text()->Text(), "fertig");
  f.Bar->SetIsClosable(false);
  f.Bar->SetIsIconVisible(false);
  // An empty title collapses its text element, just as the two switches collapse the button and
  // the icon.
  f.Bar->SetTitle("");
  EXPECT_EQ(f.Bar->Schliessknopf()->Visibility(), Visibility::Collapsed);
  EXPECT_EQ(f.Bar->Symbol()->Visibility(), Visibility::Collapsed);
  EXPECT_EQ(f.Bar->Titel()->Visibility(), Visibility::Collapsed);
  // The value 4 is rejected by an exception, and the property must keep its former value.
  EXPECT_THROW(f.Bar->SetSeverity(static_cast<InfoBarSeverity>(4)), std::exception);
  EXPECT_EQ(f.Bar->Severity(), InfoBarSeverity::Informational);
}

TEST(InfoBar, AktionsknopfWirdErsetzt) {
  Leistenfenster f;
  auto a = Neu<Button>();
  auto b = Neu<Button>();
  f.Bar->SetActionButton(a);
  EXPECT_EQ(f.Bar->Aktion()->Child(), a);
  f.Bar->SetActionButton(b);
  EXPECT_EQ(f.Bar->Aktion()->Child(), b);
  // The replaced button must lose its visual parent, or it would still hang in the bar's tree.
  EXPECT_EQ(a->VisualParent(), nullptr);
}

TEST(InfoBar, TönungMitUndOhneThemafarbe) {
  for (const bool mitFarbe : {false, true}) {
    SCOPED_TRACE(mitFarbe);
    auto bar = Neu<InfoBar>();
    if (mitFarbe)
      bar->Resources().Setze(&ThemeFarben::Kritisch, Vollfarbe(0xFFC42B1C));
    bar->SetSeverity(InfoBarSeverity::Error);
    Klappfenster f;
    f.Setze(bar, 0, 0, 300, 60);
    // The expected base is the theme colour set on the bar, or mid grey (128, 128, 128) when the
    // resource is missing.
    const graphics::Color grund = mitFarbe ? graphics::Color::FromArgb(255, 0xC4, 0x2B, 0x1C)
                                           : graphics::Color::FromArgb(255, 128, 128, 128);
    const graphics::Color flaeche = Farbe(bar->Rahmen()->Background());
    const graphics::Color rand = Farbe(bar->Rahmen()->BorderBrush());
    // Background and border keep the base's channels and differ in alpha alone: 34 of 255 is about
    // 13 percent, 102 is 40 percent. The icon uses the base fully opaque.
    EXPECT_EQ(flaeche, graphics::Color::FromArgb(34, grund.R, grund.G, grund.B));
    EXPECT_EQ(rand, graphics::Color::FromArgb(102, grund.R, grund.G, grund.B));
    EXPECT_EQ(Farbe(TextElement::GetForeground(*bar->Symbol())), grund);
  }
}

}  // namespace
}  // namespace velmor::ui::test
