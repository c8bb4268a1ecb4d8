// Der Verweis: das Auslösen mit Handlern, die werfen, behandeln und wieder auslösen (eine behandelte
// Navigation erreicht auch den Block nicht mehr), der Befehl und sein Beobachter, die erlaubten
// Schemata und die gezeigte Form eines Ziels.

#include "ui/controls/text/Hyperlink.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/Fehler.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/Anwendung.h"
#include "ui/core/tests/Fehlersenke.h"

namespace velmor::ui {
namespace {

// Der Öffner der Anwendung für die Dauer eines Tests.
struct Oeffner {
  std::string& protokoll;
  // The handler captures this and writes through the reference, so an Oeffner must stay where it
  // was built and be destroyed before the string it logs to. The destructor empties the
  // application-wide slot, even if a case has put another opener there.
  explicit Oeffner(std::string& p) : protokoll(p) {
    Anwendung::UriOeffner() = [this](const base::Uri& uri) { protokoll += "O(" + uri.Text() + ")"; };
  }
  ~Oeffner() { Anwendung::UriOeffner() = nullptr; }
};

struct Aufbau {
  Ref<TextBlock> block = Neu<TextBlock>();
  Ref<Hyperlink> verweis = Neu<Hyperlink>();
  std::string protokoll;
  Aufbau() {
    verweis->Inlines().Add(Neu<Run>("Verweis"));
    block->Inlines().Add(verweis);
    // The block sits above the link, so a B shows that the navigation has travelled up from the
    // link. In the expected logs it stands before O(...): the application's opener comes after the
    // block's handlers.
    block->AddHandler(Hyperlink::RequestNavigateEvent,
                      RoutedEventHandler<RequestNavigateEventArgs>(
                          [this](VelmorObject&, RequestNavigateEventArgs&) { protokoll += "B"; }));
  }
};

// Each case logs one call of Loese as a string of letters, so order and omissions show in a single
// comparison. With everything attached the order is navigation (B, O), click handlers (W, K), then
// the command (X).
TEST(Hyperlink, AuslösenMitHandlern) {
  struct Fall {
    const char* name;
    std::function<void(Aufbau&)> bereite;
    // Passed on to the Fehlersenke. With true the error ends there and Loese returns normally;
    // with false the same handlers still run, and Loese throws afterwards.
    bool behandeln;  // nimmt die Fehlermeldung der Anwendung den Fehler?
    std::string protokoll;
    std::string geworfen;
    std::size_t meldungen = 0;
  };
  const auto werfe = [](Aufbau& a) {
    a.verweis->AddClick([&a](Hyperlink&, RoutedEventArgs&) {
      // Logged before the throw, so the log proves that the handler ran.
      a.protokoll += "W";
      throw base::UngueltigeOperationFehler("Klick kaputt");
    });
  };
  const auto befehl = [](Aufbau& a) {
    a.verweis->SetCommand(std::make_shared<RelayCommand>([&a] { a.protokoll += "X"; }));
  };
  const auto klick = [](Aufbau& a) {
    // The source has to be the link itself; otherwise k? lands in the log, which matches no
    // expected string.
    a.verweis->AddClick(
        [&a](Hyperlink& h, RoutedEventArgs& e) { a.protokoll += e.Source.get() == &h ? "K" : "k?"; });
  };
  const Fall faelle[] = {
      {"ohne Handler", [](Aufbau&) {}, true, "BO(https://velmor.de/)", ""},
      {"werfender Klick, genommen",
       [&](Aufbau& a) {
         werfe(a);
         klick(a);
         befehl(a);
       },
       true, "BO(https://velmor.de/)WKX", "", 1},
      {"werfender Klick, nicht genommen",
       [&](Aufbau& a) {
         werfe(a);
         klick(a);
         befehl(a);
       },
       false, "BO(https://velmor.de/)WKX", "Klick kaputt", 1},
      {"zwei werfende, der erste kommt",
       [&](Aufbau& a) {
         werfe(a);
         // Both errors are reported, hence two messages, but the one that leaves Loese is the
         // first, "Klick kaputt".
         a.verweis->AddClick([](Hyperlink&, RoutedEventArgs&) { throw base::FormatFehler("zweiter"); });
       },
       false, "BO(https://velmor.de/)W", "Klick kaputt", 2},
      {"behandelte Navigation",
       [&](Aufbau& a) {
         a.verweis->AddRequestNavigate([&a](Hyperlink&, RequestNavigateEventArgs& e) {
           a.protokoll += "N";
           // Handled stops the navigation at the link: neither the block's B nor the opener
           // follows. Click and command are separate from it and still run, which gives NKX.
           e.Handled = true;
         });
         klick(a);
         befehl(a);
       },
       true, "NKX", ""},
      {"ftp öffnet nicht", [&](Aufbau& a) { a.verweis->SetNavigateUri("ftp://velmor.de/"); }, true, "B", ""},
      {"HTTP in Grossbuchstaben", [&](Aufbau& a) { a.verweis->SetNavigateUri("HTTP://Velmor.DE/x"); }, true,
       "BO(http://velmor.de/x)", ""},
      {"ohne Adresse",
       [&](Aufbau& a) {
         // Without a target there is no navigation to raise, so B is missing too; the click still
         // arrives.
         a.verweis->ClearValue(Hyperlink::NavigateUriProperty);
         klick(a);
       },
       true, "K", ""},
      {"gesperrter Verweis",
       [&](Aufbau& a) {
         klick(a);
         a.verweis->SetIsEnabled(false);
       },
       true, "", ""},
      {"verweigernder Befehl",
       [&](Aufbau& a) {
         klick(a);
         // A command that refuses makes the link ineffective as a whole: the click handler stays
         // silent and the address is not opened, just as with a disabled link.
         a.verweis->SetCommand(std::make_shared<RelayCommand>([] {}, [] { return false; }));
       },
       true, "", ""},
      {"laufender Befehl löst erneut aus",
       [&](Aufbau& a) {
         a.verweis->ClearValue(Hyperlink::NavigateUriProperty);
         klick(a);
         a.verweis->SetCommand(std::make_shared<RelayCommand>([&a] {
           a.protokoll += "X";
           // The nested call raises the click again but does not enter the command that is still
           // running: K, X, then K from inside, and no second X.
           a.verweis->Loese();
         }));
       },
       true, "KXK", ""},
      {"Klick löst immer wieder aus",
       [&](Aufbau& a) {
         a.verweis->ClearValue(Hyperlink::NavigateUriProperty);
         a.verweis->AddClick([&a](Hyperlink& h, RoutedEventArgs&) {
           a.protokoll += "K";
           // Unbounded recursion, which the link cuts off. Sixteen levels log their K; the next
           // one is dropped and reported once as an error, which the sink takes here.
           h.Loese();
         });
       },
       true, std::string(16, 'K'), "", 1},
      {"werfender Öffner",
       [&](Aufbau&) {
         // Replaces the opener that Oeffner has just installed, which works because bereite runs
         // after its construction. B is already logged when the error occurs.
         Anwendung::UriOeffner() = [](const base::Uri&) { throw base::FormatFehler("Öffner"); };
       },
       false, "B", "Öffner", 1},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Aufbau a;
    // Declared after a, so it is destroyed first and its reference into a.protokoll never dangles.
    Oeffner oeffner(a.protokoll);
    Fehlersenke senke(f.behandeln);
    // Set before bereite, so that a case can replace or clear the address.
    a.verweis->SetNavigateUri("https://velmor.de/");
    f.bereite(a);
    std::string geworfen;
    try {
      a.verweis->Loese();
    } catch (const std::exception& e) {
      geworfen = e.what();
    }
    EXPECT_EQ(a.protokoll, f.protokoll);
    EXPECT_EQ(geworfen, f.geworfen);
    EXPECT_EQ(senke.Anzahl(), f.meldungen);
    // The nesting counter must be back at zero on every path, including the ones left by an
    // exception; a leftover level would shorten the limit for later calls.
    EXPECT_EQ(a.verweis->Tiefe(), 0);
    if (std::string(f.name) == "Klick löst immer wieder aus") {
      ASSERT_EQ(senke.Meldungen().size(), 1u);
      EXPECT_EQ(senke.Meldungen()[0],
                "Ein Handler löst den Hyperlink immer wieder aus (mehr als 16 Stufen); das weitere Auslösen "
                "entfällt.");
    }
  }
}

TEST(Hyperlink, BeobachterHaeltDenVerweisNicht) {
  auto befehl = std::make_shared<RelayCommand>([] {}, [] { return true; });
  std::weak_ptr<Hyperlink> schwach;
  {
    auto verweis = Neu<Hyperlink>();
    verweis->SetCommand(befehl);
    EXPECT_EQ(befehl->Abonnenten(), 1u);
    schwach = verweis;
  }
  // The command is still alive here and had one subscriber, yet it did not keep the link alive.
  // The link's end also removes the subscription.
  EXPECT_TRUE(schwach.expired());
  EXPECT_EQ(befehl->Abonnenten(), 0u);

  // Wechselt die Erlaubnis, prüft der Verweis neu.
  bool darf = true;
  auto zweiter = std::make_shared<RelayCommand>([] {}, [&darf] { return darf; });
  auto verweis = Neu<Hyperlink>();
  verweis->SetCommand(zweiter);
  EXPECT_TRUE(verweis->Wirksam());
  darf = false;
  // The predicate reads darf by reference, so its answer has already changed; this notification is
  // what makes the link ask again.
  zweiter->MeldeGeaendert();
  EXPECT_FALSE(verweis->Wirksam());
  verweis->SetCommand(nullptr);
  // darf is still false: without a command the old refusal no longer counts.
  EXPECT_TRUE(verweis->Wirksam());
  EXPECT_EQ(zweiter->Abonnenten(), 0u);
}

TEST(Hyperlink, ErlaubteSchemata) {
  struct Fall {
    const char* uri;
    bool erlaubt;
  };
  // Schemes compare without regard to case and as a whole, so httpx does not pass as http. A
  // target without a scheme is refused, even one that names a host like //a.de.
  const Fall faelle[] = {
      {"http://a.de/", true},         {"HTTP://a.de/", true},   {"https://a.de/", true},
      {"MailTo:ich@a.de", true},      {"ftp://a.de/", false},   {"file:///etc/passwd", false},
      {"javascript:alert(1)", false}, {"/relativ/pfad", false}, {"//a.de/ohne-schema", false},
      {"httpx://a.de/", false},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Hyperlink::ErlaubtesSchema(base::Uri::Parse(f.uri)), f.erlaubt) << f.uri;
  EXPECT_THROW(RequestNavigateEventArgs(Hyperlink::RequestNavigateEvent, nullptr), base::ArgumentNullFehler);
}

TEST(Hyperlink, Zieladresse) {
  struct Fall {
    const char* uri;
    const char* gezeigt;
  };
  const Fall faelle[] = {
      {"HTTP://Velmor.de/a/../b", "http://velmor.de/b"},
      {"http://bücher.de/x", "http://xn--bcher-kva.de/x"},
      {"http://bank.de@bücher.de/", "Host xn--bcher-kva.de: http://bank.de@xn--bcher-kva.de/"},
      {"http://ich@[::1]:8080/", "Host [::1]: http://ich@[::1]:8080/"},
      {"http://ich@1.2.3.4/", "Host 1.2.3.4: http://ich@1.2.3.4/"},
      {"http://ich@a_b/", "http://ich@a_b/"},
      {"mailto:ich@bücher.de", "mailto:ich@bücher.de"},
      {"relativ/x", "relativ/x"},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Hyperlink::Zieladresse(base::Uri::Parse(f.uri)), f.gezeigt) << f.uri;
  EXPECT_THROW(Neu<Hyperlink>()->SetNavigateUri("http://a b/"), base::FormatFehler);
}

}  // namespace
}  // namespace velmor::ui
