// Der Verweisknopf im Testfenster: Klick mit der Maus und Enter, IsVisited, die Navigation am Knopf
// mit dem Öffner, werfende und behandelnde Handler, der Befehl, das Abschneiden nach 16 Stufen und
// der Hilfetext.

#include "ui/controls/basic/HyperlinkButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/Fehler.h"
#include "ui/controls/basic/tests/Knopfbaum.h"
#include "ui/core/Anwendung.h"
#include "ui/core/tests/Fehlersenke.h"

namespace velmor::ui::test {
namespace {

// A case builds its own tree and button, calls OnClick directly and compares one string that
// records the order of effects: N is the navigation event, O the opener, K and W are click
// handlers, X is the command. Read together, the expected strings fix the order navigation,
// opener, click handlers, command.
TEST(HyperlinkButton, KlickMitHandlern) {
  struct Fall {
    const char* name;
    const char* uri;  // nullptr: keine Adresse
    std::function<void(HyperlinkButton&, std::string&)> bereite;
    bool behandeln;
    std::string protokoll;
    std::string geworfen = {};
    std::size_t meldungen = 0;
  };
  const auto navigation = [](HyperlinkButton& k, std::string& p, bool behandelt) {
    k.AddHandler(Hyperlink::RequestNavigateEvent,
                 RoutedEventHandler<RequestNavigateEventArgs>(
                     [&p, &k, behandelt](VelmorObject&, RequestNavigateEventArgs& e) {
                       // A wrong Source writes "n?" instead of "N", so it breaks the string
                       // comparison without an assertion inside the handler.
                       p += e.Source.get() == &k ? "N" : "n?";
                       e.Handled = behandelt;
                     }));
  };
  const auto befehl = [](HyperlinkButton& k, std::string& p) {
    k.SetCommand(std::make_shared<RelayCommand>([&p] { p += "X"; }));
  };
  const Fall faelle[] = {
      {"mit Adresse", "https://velmor.de/", [&](auto& k, auto& p) { navigation(k, p, false); }, true,
       "NO(https://velmor.de/)K"},
      {"behandelte Navigation", "https://velmor.de/",
       [&](auto& k, auto& p) {
         // Marking the navigation as handled suppresses the opener, but the click and the command
         // still run, hence "NKX" with no O.
         navigation(k, p, true);
         befehl(k, p);
       },
       true, "NKX"},
      {"ohne Adresse", nullptr, [&](auto& k, auto& p) { befehl(k, p); }, true, "KX"},
      {"javascript öffnet nicht", "javascript:alert(1)", [&](auto& k, auto& p) { navigation(k, p, false); },
       true, "NK"},
      {"werfender Klick, nicht genommen", "https://velmor.de/",
       [&](auto& k, auto& p) {
         k.AddHandler(ButtonBase::ClickEvent,
                      RoutedEventHandler<RoutedEventArgs>([&p](VelmorObject&, RoutedEventArgs&) {
                        // Lege has already attached the handler that writes K, so K comes before
                        // W. The command still runs after the throw, and because the sink does not
                        // take the error, it also reaches the caller of OnClick.
                        p += "W";
                        throw base::FormatFehler("Klick kaputt");
                      }));
         befehl(k, p);
       },
       false, "O(https://velmor.de/)KWX", "Klick kaputt", 1},
      {"klickt immer wieder", nullptr,
       [](auto& k, auto&) {
         // The handler calls OnClick from within the click. K is written before each nested call,
         // so 16 levels give 16 K, and the cut-off shows up as one report rather than an
         // exception.
         k.AddHandler(ButtonBase::ClickEvent, RoutedEventHandler<RoutedEventArgs>(
                                                  [&k](VelmorObject&, RoutedEventArgs&) { k.OnClick(); }));
       },
       true, std::string(16, 'K'), "", 1},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Knopfbaum baum;
    auto knopf = baum.Lege<HyperlinkButton>(10, 10);
    if (f.uri)
      knopf->SetNavigateUri(f.uri);
    std::string& p = baum.Protokoll;
    // The opener is shared beyond this button and holds a reference into baum, which ends with the
    // loop pass. It is therefore reset below, after the catch, so that a throwing click gets there
    // too.
    Anwendung::UriOeffner() = [&p](const base::Uri& uri) { p += "O(" + uri.Text() + ")"; };
    Fehlersenke senke(f.behandeln);
    f.bereite(*knopf, p);
    std::string geworfen;
    try {
      knopf->OnClick();
    } catch (const std::exception& e) {
      geworfen = e.what();
    }
    Anwendung::UriOeffner() = nullptr;
    EXPECT_EQ(p, f.protokoll);
    EXPECT_EQ(geworfen, f.geworfen);
    EXPECT_EQ(senke.Anzahl(), f.meldungen);
    EXPECT_TRUE(knopf->IsVisited());
    // The nesting depth must be back at 0 even after a throwing handler or the cut-off, or later
    // clicks would start with fewer levels left.
    EXPECT_EQ(knopf->Tiefe(), 0);
  }
}

TEST(HyperlinkButton, MausUndEnterUndHilfetext) {
  Knopfbaum baum;
  auto knopf = baum.Lege<HyperlinkButton>(10, 10);
  knopf->SetNavigateUri("http://ich@bücher.de/");
  // The help text names the host separately and in its ASCII form, so "ich@" cannot be mistaken
  // for part of it. The opener below still receives the address as it was set.
  EXPECT_EQ(knopf->AutomationDaten().HelpText(), "Host xn--bcher-kva.de: http://ich@xn--bcher-kva.de/");
  std::string geoeffnet;
  Anwendung::UriOeffner() = [&](const base::Uri& uri) { geoeffnet += uri.Text() + ";"; };
  EXPECT_FALSE(knopf->IsVisited());
  // The button covers x 10 to 110 and y 10 to 50, so (50, 30) hits it for both press and release.
  baum.Sende(Runter(50, 30));
  baum.Sende(Hoch(50, 30));
  ASSERT_TRUE(knopf->Focus());
  baum.Sende(Taste(Key::Enter));
  Anwendung::UriOeffner() = nullptr;
  EXPECT_EQ(geoeffnet, "http://ich@bücher.de/;http://ich@bücher.de/;");
  // The mouse gives "+-K", with IsPressed falling before the click is raised. Enter adds a K
  // without touching IsPressed.
  EXPECT_EQ(baum.Nimm(), "+-KK");
  EXPECT_TRUE(knopf->IsVisited());
}

}  // namespace
}  // namespace velmor::ui::test
