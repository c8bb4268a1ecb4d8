// Routed Events: Route über Visuals, die keine Elemente sind, Reihenfolge der Klassen- und
// Instanzhandler, Handled, Schachtelungsgrenze, Fehler von Handlern und der Registrierung, und
// Klassenhandler aus mehreren Threads, während der UI-Thread auslöst.

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Testbaum.h"
#include "ui/core/tests/Testobjekte.h"

namespace velmor::ui::test {
namespace {

// Checks event routing by raising events on small visual trees and comparing what the handlers
// wrote to a log with the expected lines. Most tests build a fresh chain of nodes, attach handlers
// that append a name, raise an event on the leaf and read the log. Events come from function-local
// statics because a name can be registered once per owner, and events and class handlers stay
// registered when a test ends. A test that counts class handlers therefore relies on other tests
// leaving its event alone. This derived node adds one level below Knoten, for class handlers of
// its own, and a member function that can serve as a handler.
class Abgeleitet : public Knoten {
  VELMOR_TYP()
 public:
  // Borrowed, not owned. While it is null, Methode writes nothing.
  std::vector<std::string>* Protokoll = nullptr;
  void Methode(VelmorObject&, RoutedEventArgs&) {
    if (Protokoll)
      Protokoll->push_back("methode");
  }
};
// The second argument links this type to its base. Through that chain, a class handler registered
// for UIElement also runs on an Abgeleitet.
const Typ& Abgeleitet::KlassenTyp() {
  static const Typ typ("Abgeleitet", &Knoten::KlassenTyp());
  return typ;
}

struct ZahlArgs : RoutedEventArgs {
  using RoutedEventArgs::RoutedEventArgs;
  int Zahl = 0;
};
// Adds nothing to the base; what counts is that it is a different type from ZahlArgs. It can be
// built with the event Zahl and must then be rejected when raised.
struct AndereArgs : RoutedEventArgs {
  using RoutedEventArgs::RoutedEventArgs;
};

// The first call registers the three events together, whichever strategy is asked for. Asking for
// Direct is thus enough to make "Direkt" a taken name for UIElement.
const RoutedEvent<RoutedEventArgs>* Ereignis(RoutingStrategy s) {
  static const RoutedEvent<RoutedEventArgs>* e[3] = {
      EventManager::Register<RoutedEventArgs>("Direkt", RoutingStrategy::Direct, &UIElement::KlassenTyp()),
      EventManager::Register<RoutedEventArgs>("Blase", RoutingStrategy::Bubble, &UIElement::KlassenTyp()),
      EventManager::Register<RoutedEventArgs>("Tunnel", RoutingStrategy::Tunnel, &UIElement::KlassenTyp())};
  // The strategy's numeric value is the index, so the array order has to match the enum: Direct 0,
  // Bubble 1, Tunnel 2.
  return e[static_cast<int>(s)];
}

// The owner is Knoten, not UIElement, which is why error messages call this event "Knoten.Zahl".
const RoutedEvent<ZahlArgs>* ZahlEreignis() {
  static const auto* e =
      EventManager::Register<ZahlArgs>("Zahl", RoutingStrategy::Bubble, &Knoten::KlassenTyp());
  return e;
}

// Blatt ← Mitte ← (kein Element) ← Oben.
struct Kette {
  // The members are built in declaration order and each node hangs itself below the one before, so
  // this order must not change.
  Ref<Knoten> oben = NeuerKnoten(0, 0, 10, 10);
  // Not a UIElement, so it cannot carry handlers. The route has to pass through it to get from
  // mitte to oben.
  Ref<NurVisual> zwischen = NeuerKnoten<NurVisual>(0, 0, 10, 10, oben.get());
  Ref<Knoten> mitte = NeuerKnoten(0, 0, 10, 10, zwischen.get());
  Ref<Abgeleitet> blatt = [this] {
    auto b = Neu<Abgeleitet>();
    mitte->AddVisualChild(b);
    return b;
  }();
  std::vector<std::string> protokoll;

  // The handlers capture this and write to protokoll, so the chain must stay in place and outlive
  // every raise. A second call would add a second set of handlers and double the lines.
  void Beobachte(const RoutedEvent<RoutedEventArgs>* e) {
    for (auto [k, name] : {std::pair<UIElement*, const char*>{oben.get(), "oben"},
                           {mitte.get(), "mitte"},
                           {blatt.get(), "blatt"}})
      k->AddHandler(e, [this, name = std::string(name)](VelmorObject&, RoutedEventArgs&) {
        protokoll.push_back(name);
      });
  }
};

TEST(RoutedEvent, RouteJeStrategie) {
  struct Fall {
    RoutingStrategy strategie;
    std::vector<std::string> erwartet;
  };
  const Fall faelle[] = {{RoutingStrategy::Direct, {"blatt"}},
                         {RoutingStrategy::Bubble, {"blatt", "mitte", "oben"}},
                         {RoutingStrategy::Tunnel, {"oben", "mitte", "blatt"}}};
  for (const auto& f : faelle) {
    Kette k;
    k.Beobachte(Ereignis(f.strategie));
    RoutedEventArgs args(Ereignis(f.strategie));
    k.blatt->RaiseEvent(&args);
    EXPECT_EQ(k.protokoll, f.erwartet);
    // Handlers on mitte and oben have run by now in the Bubble and Tunnel cases, yet Source still
    // names the element on which the event was raised.
    EXPECT_EQ(args.Source, k.blatt);
  }
}

TEST(RoutedEvent, KlassenVorInstanzUndHandled) {
  const auto* e = ZahlEreignis();
  // The class handlers outlive the chains built below, so they reach the current log through this
  // static pointer and stay silent while it is null.
  static std::vector<std::string>* protokoll = nullptr;
  // The initializer of a static runs once per process. Running the registrations again would add
  // further entries and break the count of four below.
  static bool einmal = [e] {
    auto schreibe = [](const char* text) {
      return [text](VelmorObject&, ZahlArgs& a) {
        if (protokoll && a.Zahl >= 0)
          protokoll->push_back(text);
      };
    };
    // Die Basis zuerst registriert: trotzdem läuft die eigene Klasse vorher.
    EventManager::RegisterClassHandler(&UIElement::KlassenTyp(), e,
                                       RoutedEventHandler<ZahlArgs>(schreibe("k-ui")));
    EventManager::RegisterClassHandler(&Abgeleitet::KlassenTyp(), e,
                                       RoutedEventHandler<ZahlArgs>(schreibe("k-abgeleitet")));
    // Registered after "k-abgeleitet" for the same class, so it runs second there. It marks the
    // event as handled only when Zahl is 1, which separates the two passes of the loop.
    EventManager::RegisterClassHandler(&Abgeleitet::KlassenTyp(), e,
                                       RoutedEventHandler<ZahlArgs>([](VelmorObject&, ZahlArgs& a) {
                                         if (protokoll && a.Zahl == 1) {
                                           protokoll->push_back("k-setzt");
                                           a.Handled = true;
                                         }
                                       }));
    // The final true asks to be called even after the event was handled.
    EventManager::RegisterClassHandler(&UIElement::KlassenTyp(), e,
                                       RoutedEventHandler<ZahlArgs>(schreibe("k-ui-auch")), true);
    return true;
  }();
  (void)einmal;

  for (int zahl : {0, 1}) {
    Kette k;
    protokoll = &k.protokoll;
    for (auto [el, name] :
         {std::pair<UIElement*, std::string>{k.blatt.get(), "blatt"}, {k.mitte.get(), "mitte"}}) {
      el->AddHandler(e, [&k, name](VelmorObject&, ZahlArgs&) { k.protokoll.push_back("i-" + name); });
      el->AddHandler(
          e, [&k, name](VelmorObject&, ZahlArgs&) { k.protokoll.push_back("i-" + name + "-auch"); }, true);
    }
    ZahlArgs args(e);
    args.Zahl = zahl;
    k.blatt->RaiseEvent(&args);
    // The log dies with k at the end of this pass, so the pointer must not keep referring to it.
    protokoll = nullptr;
    // With 0, nothing is handled: the leaf gives five lines, mitte four, and oben two, since it
    // has no instance handlers. With 1, "k-setzt" sets Handled on the leaf. From there "k-ui",
    // "i-blatt" and "i-mitte" drop out, while the handlers registered with true still run up to
    // oben, leaving seven lines.
    const std::vector<std::string> erwartet =
        zahl == 0 ? std::vector<std::string>{"k-abgeleitet", "k-ui", "k-ui-auch", "i-blatt",
                                             "i-blatt-auch", "k-ui", "k-ui-auch", "i-mitte",
                                             "i-mitte-auch", "k-ui", "k-ui-auch"}
                  : std::vector<std::string>{"k-abgeleitet", "k-setzt",      "k-ui-auch", "i-blatt-auch",
                                             "k-ui-auch",    "i-mitte-auch", "k-ui-auch"};
    EXPECT_EQ(k.protokoll, erwartet) << zahl;
  }

  // The list keeps registration order, not calling order: index 3 is the last one registered,
  // "k-ui-auch", although handlers of the derived class run first.
  const auto liste = EventManager::KlassenHandlerVon(e);
  ASSERT_EQ(liste->size(), 4u);
  EXPECT_EQ((*liste)[3].ToString(),
            "KlassenHandler { Klasse = UIElement, Handler = RoutedEventHandler, AuchBehandelte = True }");
  EXPECT_TRUE(EventManager::KlassenHandlerVon(Ereignis(RoutingStrategy::Direct))->empty());
}

TEST(RoutedEvent, HandlerAufRouteFragtDenWegNachOben) {
  static const auto* frage =
      EventManager::Register<RoutedEventArgs>("Frage", RoutingStrategy::Bubble, &UIElement::KlassenTyp());
  static const auto* mitKlasse = EventManager::Register<RoutedEventArgs>(
      "FrageMitKlasse", RoutingStrategy::Bubble, &UIElement::KlassenTyp());
  Kette k;
  auto allein = NeuerKnoten(0, 0, 1, 1);
  // Kept in a variable because a function object equals only itself; RemoveHandler needs this very
  // handler to find the entry.
  const RoutedEventHandler<RoutedEventArgs> nichts([](VelmorObject&, RoutedEventArgs&) {});
  EXPECT_FALSE(k.blatt->HandlerAufRoute(frage));
  k.oben->AddHandler(ZahlEreignis(), RoutedEventHandler<ZahlArgs>([](VelmorObject&, ZahlArgs&) {}));
  EXPECT_FALSE(k.blatt->HandlerAufRoute(frage)) << "ein Handler eines anderen Ereignisses";
  k.oben->AddHandler(frage, nichts);  // über dem Visual, das kein Element ist
  EXPECT_TRUE(k.blatt->HandlerAufRoute(frage));
  EXPECT_TRUE(k.mitte->HandlerAufRoute(frage));
  EXPECT_FALSE(allein->HandlerAufRoute(frage));
  k.oben->RemoveHandler(frage, nichts);
  EXPECT_FALSE(k.blatt->HandlerAufRoute(frage));
  // Ein Klassenhandler kann überall gerufen werden.
  EventManager::RegisterClassHandler(&Abgeleitet::KlassenTyp(), mitKlasse, nichts);
  // allein is a plain Knoten, so the handler for Abgeleitet would not run on it. A true answer
  // means that a handler may exist, not that one will be called.
  EXPECT_TRUE(allein->HandlerAufRoute(mitKlasse));
}

// Source is filled in by the first raise and kept by the second, even though that one starts at
// oben.
TEST(RoutedEvent, QuelleBleibtBeimZweitenAusloesen) {
  Kette k;
  RoutedEventArgs args(Ereignis(RoutingStrategy::Bubble));
  k.blatt->RaiseEvent(&args);
  k.oben->RaiseEvent(&args);
  EXPECT_EQ(args.Source, k.blatt);
}

// Clears Source to leave a trace: if it ran during a raise, Source would be null afterwards.
void Frei(VelmorObject&, RoutedEventArgs& a) {
  a.Source = nullptr;
}

TEST(RoutedEvent, EntfernenFindetGleicheHandler) {
  Kette k;
  const auto* e = Ereignis(RoutingStrategy::Direct);
  k.blatt->Protokoll = &k.protokoll;
  using H = RoutedEventHandler<RoutedEventArgs>;
  // Dieselbe Methode auf demselben Ziel, zweimal eingetragen, einmal entfernt: einmal gerufen.
  k.blatt->AddHandler(e, H(*k.blatt, &Abgeleitet::Methode));
  k.blatt->AddHandler(e, H(*k.blatt, &Abgeleitet::Methode));
  k.blatt->RemoveHandler(e, H(*k.blatt, &Abgeleitet::Methode));
  // Dieselbe freie Funktion.
  k.blatt->AddHandler(e, H(&Frei));
  k.blatt->RemoveHandler(e, H(&Frei));
  // Ein Funktionsobjekt ist nur sich selbst gleich.
  H objekt([&](VelmorObject&, RoutedEventArgs&) { k.protokoll.push_back("objekt"); });
  k.blatt->AddHandler(e, objekt);
  // Same text, but a separate lambda and so a different handler; this removal finds nothing.
  k.blatt->RemoveHandler(e, H([&](VelmorObject&, RoutedEventArgs&) { k.protokoll.push_back("objekt"); }));
  // Eine Methode auf einem anderen Ziel ist ein anderer Handler.
  k.blatt->RemoveHandler(e, H(*Neu<Abgeleitet>(), &Abgeleitet::Methode));
  // Four handlers were added. Two removals matched, one of Methode and one of Frei, and two did
  // not, so one Methode entry and objekt remain.
  EXPECT_EQ(k.blatt->Handler()->size(), 2u);

  RoutedEventArgs args(e);
  k.blatt->RaiseEvent(&args);
  EXPECT_EQ(k.protokoll, (std::vector<std::string>{"methode", "objekt"}));
  EXPECT_EQ(args.Source, k.blatt) << "die freie Funktion ist entfernt";
  EXPECT_EQ(
      k.blatt->Handler()->front().ToString(),
      "InstanzHandler { Ereignis = UIElement.Direkt, Handler = RoutedEventHandler, AuchBehandelte = False }");

  // Ein Handler, dessen Ziel vergangen ist, tut nichts.
  auto kurz = Neu<Abgeleitet>();
  k.blatt->AddHandler(e, H(*kurz, &Abgeleitet::Methode));
  kurz.reset();
  k.protokoll.clear();
  k.blatt->RaiseEvent(&args);
  EXPECT_EQ(k.protokoll, (std::vector<std::string>{"methode", "objekt"}));
}

TEST(RoutedEvent, Schachtelungsgrenze) {
  const auto* e = Ereignis(RoutingStrategy::Direct);
  auto k = NeuerKnoten(0, 0, 1, 1);
  int laeufe = 0;
  // Every run raises the event again with fresh arguments, so only the nesting limit ends the
  // recursion. k is captured by reference; a copy would let the node keep itself alive through its
  // own handler.
  k->AddHandler(e, [&](VelmorObject&, RoutedEventArgs&) {
    ++laeufe;
    RoutedEventArgs innen(e);
    k->RaiseEvent(&innen);
  });
  {
    // With true the sink takes the error and RaiseEvent returns normally; with false, as further
    // down, the error is also thrown on to the caller.
    Fehlersenke senke(true);
    RoutedEventArgs args(e);
    k->RaiseEvent(&args);
    EXPECT_EQ(laeufe, UIElement::kMaxVerschachtelung);
    // Runs 1 to 64 each raise once more. The 65th raise is refused before any handler is called
    // and gives the single report.
    ASSERT_EQ(senke.Anzahl(), 1u);
    EXPECT_EQ(
        senke.Meldungen()[0],
        "RaiseEvent(UIElement.Direkt) ist über 64 Stufen verschachtelt (ein Handler löst das Ereignis immer "
        "wieder aus); das weitere Auslösen entfällt.");
  }
  Fehlersenke senke(false);
  laeufe = 0;
  RoutedEventArgs args(e);
  EXPECT_THROW(k->RaiseEvent(&args), base::UngueltigeOperationFehler);
  EXPECT_EQ(senke.Anzahl(), 1u) << "einmal gemeldet, durch alle Stufen hinaus";
  // Die Stufe ist wieder 0: ein neues Auslösen läuft wieder 64 Mal.
  laeufe = 0;
  // This second raise shows that the nesting count is also wound back when an exception leaves the
  // levels. Otherwise laeufe would stay below 64.
  EXPECT_THROW(k->RaiseEvent(&args), base::UngueltigeOperationFehler);
  EXPECT_EQ(laeufe, UIElement::kMaxVerschachtelung);
}

TEST(RoutedEvent, ScheiternderHandler) {
  const auto* e = Ereignis(RoutingStrategy::Bubble);
  for (bool behandeln : {true, false}) {
    Kette k;
    // Added before Beobachte, so on mitte it runs ahead of the logging handler. A "mitte" in the
    // log then proves that the remaining handlers of the same element still run after a swallowed
    // error.
    k.mitte->AddHandler(e, [](VelmorObject&, RoutedEventArgs&) { throw std::runtime_error("handler"); });
    k.Beobachte(e);
    Fehlersenke senke(behandeln);
    RoutedEventArgs args(e);
    if (behandeln) {
      k.blatt->RaiseEvent(&args);
      EXPECT_EQ(k.protokoll, (std::vector<std::string>{"blatt", "mitte", "oben"}));
    } else {
      EXPECT_THROW(k.blatt->RaiseEvent(&args), std::runtime_error);
      EXPECT_EQ(k.protokoll, std::vector<std::string>{"blatt"}) << "die Route endet beim Fehler";
    }
    EXPECT_EQ(senke.Anzahl(), 1u);
  }
}

TEST(RoutedEvent, FehlerVorDemAusloesen) {
  // Also registers "Direkt" for UIElement, which the case "doppelt" below depends on.
  const auto* e = Ereignis(RoutingStrategy::Direct);
  auto k = NeuerKnoten(0, 0, 1, 1);
  struct Fall {
    const char* name;
    std::function<void()> aufruf;
    std::string meldung;  // leer: nur der Parameter zählt
    std::string parameter;
  };
  const Fall faelle[] = {
      {"leerer Name",
       [] { EventManager::Register<RoutedEventArgs>(" \t", RoutingStrategy::Direct, &A::KlassenTyp()); }, "",
       "name"},
      {"kein Besitzer",
       [] { EventManager::Register<RoutedEventArgs>("X", RoutingStrategy::Direct, nullptr); }, "", "owner"},
      {"Strategie 3",
       [] {
         // The valid values are 0 to 2, so 3 is the first one outside the range.
         EventManager::Register<RoutedEventArgs>("X", static_cast<RoutingStrategy>(3), &A::KlassenTyp());
       },
       "Unbekannte Strategie.", "strategy"},
      {"doppelt",
       [] {
         // The strategy differs from the first registration on purpose: name and owner alone
         // decide whether an event is a duplicate.
         EventManager::Register<RoutedEventArgs>("Direkt", RoutingStrategy::Bubble, &UIElement::KlassenTyp());
       },
       "Das Ereignis „Direkt“ ist für UIElement bereits registriert.", "name"},
      {"Klasse fehlt",
       [e] { EventManager::RegisterClassHandler(nullptr, e, RoutedEventHandler<RoutedEventArgs>(&Frei)); },
       "", "classType"},
      {"Ereignis fehlt",
       [] { EventManager::RegisterClassHandler(&A::KlassenTyp(), nullptr, RoutedEventHandler<>()); }, "",
       "routedEvent"},
      {"Handler fehlt",
       [e] { EventManager::RegisterClassHandler(&A::KlassenTyp(), e, RoutedEventHandler<>()); }, "",
       "handler"},
      {"Handler eines anderen Typs",
       [&] { k->AddHandler(e, RoutedEventHandler<ZahlArgs>([](VelmorObject&, ZahlArgs&) {})); },
       "Der Handler passt nicht zum Ereignis UIElement.Direkt.", "handler"},
      {"fremde Argumente",
       [&] {
         AndereArgs a(ZahlEreignis());
         k->RaiseEvent(&a);
       },
       "Die Argumente passen nicht zum Ereignis Knoten.Zahl.", "e"},
      {"keine Argumente", [&] { k->RaiseEvent(nullptr); }, "", "e"},
      {"Argumente ohne Ereignis", [] { RoutedEventArgs a(nullptr); }, "", "routedEvent"},
  };
  for (const auto& f : faelle) {
    std::string parameter;
    // Runs the call, returns the text of the expected ArgumentFehler and stores the name of the
    // rejected parameter.
    const std::string meldung = Meldung<base::ArgumentFehler>(f.aufruf, &parameter);
    EXPECT_EQ(parameter, f.parameter) << f.name << ": " << meldung;
    if (!f.meldung.empty()) {
      EXPECT_EQ(meldung, f.meldung) << f.name;
    }
  }
  // Ein Klassenhandler falschen Typs wird beim Auslösen abgewiesen, nicht mit falschen Argumenten gerufen.
  static const auto* falsch =
      EventManager::Register<RoutedEventArgs>("Falsch", RoutingStrategy::Direct, &A::KlassenTyp());
  // Registration accepts the wrong handler type without complaint, unlike AddHandler in the table
  // above, so the mismatch shows up only when the event is raised.
  EventManager::RegisterClassHandler(
      &Knoten::KlassenTyp(), falsch,
      RoutedEventHandler<ZahlArgs>([](VelmorObject&, ZahlArgs& z) { z.Zahl = 1; }));
  Fehlersenke senke(true);
  RoutedEventArgs a(falsch);
  k->RaiseEvent(&a);
  EXPECT_EQ(senke.Meldungen(), std::vector<std::string>{"Der Handler passt nicht zum Ereignis A.Falsch."});
  // Ein fremder Thread darf nicht auslösen.
  std::string meldung;
  // The exception is caught inside the thread, since one that escaped would end the process. The
  // join comes before meldung is read, so the two threads never touch it at the same time.
  std::thread([&] {
    meldung = Meldung<base::UngueltigeOperationFehler>([&] {
      RoutedEventArgs b(e);
      k->RaiseEvent(&b);
    });
  }).join();
  EXPECT_NE(meldung.find("darf es nicht ändern"), std::string::npos);
}

TEST(RoutedEvent, KlassenhandlerAusAnderenThreads) {
  static const auto* e =
      EventManager::Register<RoutedEventArgs>("Nebenläufig", RoutingStrategy::Bubble, &A::KlassenTyp());
  Kette k;
  std::atomic<int> gerufen = 0;
  std::atomic<bool> fertig = false;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      // Four threads with 50 registrations each give the 200 entries expected below. The handlers
      // refer to the local gerufen, so this event must not be raised after the test has ended.
      for (int i = 0; i < 50; ++i)
        EventManager::RegisterClassHandler(
            &UIElement::KlassenTyp(), e,
            RoutedEventHandler<RoutedEventArgs>([&](VelmorObject&, RoutedEventArgs&) { ++gerufen; }));
    });
  int ausgeloest = 0;
  // Joins the registering threads in the background, which leaves the test thread free to keep
  // raising the event meanwhile.
  std::thread wecker([&] {
    for (auto& t : threads)
      t.join();
    fertig = true;
  });
  // The second condition guarantees at least one raise even if the registrations finish before the
  // loop starts.
  while (!fertig.load() || ausgeloest == 0) {
    RoutedEventArgs args(e);
    k.blatt->RaiseEvent(&args);
    ++ausgeloest;
  }
  wecker.join();
  EXPECT_EQ(EventManager::KlassenHandlerVon(e)->size(), 200u);
  // The raises during registration met a varying number of handlers, so counting starts again now
  // that the list is complete.
  gerufen = 0;
  RoutedEventArgs args(e);
  k.blatt->RaiseEvent(&args);
  // The handlers are registered for UIElement, which blatt, mitte and oben are and zwischen is
  // not: 200 times 3 gives 600 calls.
  EXPECT_EQ(gerufen.load(), 200 * 3) << "jeder Handler an jedem der drei Elemente";
}

}  // namespace
}  // namespace velmor::ui::test
