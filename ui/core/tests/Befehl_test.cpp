// Befehle, Validierung und Bindungspfade: Wiedereintritt, eine werfende Prüfung (behandelt und
// nicht), ein werfender Befehl, Abonnieren von CanExecuteChanged aus vielen Threads, die
// Validierungseigenschaften und das Filtern nach Eigenschaftsnamen.

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "ui/core/Befehl.h"
#include "ui/core/BindingPath.h"
#include "ui/core/Validation.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Testbaum.h"

namespace velmor::ui::test {
namespace {

// Covers the running flag, re-entry, null arguments and the optional check. The nested Execute
// must return without calling the body again, otherwise the recursion would have no end; laeufe
// staying at 1 proves it.
TEST(Befehl, WiedereintrittUndPruefung) {
  std::int32_t laeufe = 0;
  // Declared empty first because the lambda captures this variable by reference. It reads the
  // pointer when the command runs, by which time the assignment has filled it; a capture by value
  // would have copied the null pointer.
  std::shared_ptr<RelayCommand> befehl;
  befehl = std::make_shared<RelayCommand>([&] {
    ++laeufe;
    EXPECT_TRUE(befehl->Laeuft());
    EXPECT_FALSE(befehl->CanExecute(nullptr));
    befehl->Execute(nullptr);  // läuft nicht in sich hinein
  });
  befehl->Execute(nullptr);
  EXPECT_EQ(laeufe, 1);
  EXPECT_FALSE(befehl->Laeuft());
  EXPECT_THROW(RelayCommand(nullptr), base::ArgumentNullFehler);

  // Captured by reference, so flipping it later changes the answer of the same command. Execute
  // asks the check itself: while darf is false, laeufe stays at 1 even though the caller ignored
  // CanExecute.
  bool darf = false;
  RelayCommand bedingt([&] { ++laeufe; }, [&] { return darf; });
  EXPECT_FALSE(bedingt.CanExecute(nullptr));
  bedingt.Execute(nullptr);
  EXPECT_EQ(laeufe, 1);
  darf = true;
  bedingt.Execute(nullptr);
  EXPECT_EQ(laeufe, 2);
  // A missing command counts as permitted, not as blocked.
  EXPECT_TRUE(Befehl::Darf(nullptr));
}

TEST(Befehl, FehlerGehenAnDieAnwendung) {
  // The explicit bool return type is needed: a lambda that only throws would be deduced as
  // returning void and could not serve as a check.
  RelayCommand werfend([] {}, []() -> bool { throw std::runtime_error("prüfung"); });
  {
    Fehlersenke senke(true);
    EXPECT_FALSE(werfend.CanExecute(nullptr));  // gesperrt statt gescheitert
    werfend.Execute(nullptr);
    // One report comes from CanExecute and one from Execute, which runs the check again before the
    // body.
    EXPECT_EQ(senke.Anzahl(), 2u);
  }
  {
    // With false the sink leaves the error unhandled, so the same exception travels on to the
    // caller with its type intact.
    Fehlersenke senke(false);
    EXPECT_THROW(werfend.CanExecute(nullptr), std::runtime_error);
  }
  // Here the body throws, not the check. The running flag has to be cleared on the handled path
  // and on the rethrown one; a flag left set would block the command for good, since a running
  // command refuses CanExecute.
  RelayCommand kaputt([] { throw std::logic_error("lauf"); });
  {
    Fehlersenke senke(true);
    kaputt.Execute(nullptr);
    EXPECT_FALSE(kaputt.Laeuft());
  }
  Fehlersenke senke(false);
  EXPECT_THROW(kaputt.Execute(nullptr), std::logic_error);
  EXPECT_FALSE(kaputt.Laeuft());
}

// Each of 8 threads adds 200 handlers and removes those at even indexes, which leaves 100 per
// thread and 800 in total. A single lost update while the handler list is being replaced would
// change that exact count.
TEST(Befehl, CanExecuteChangedAusVielenThreads) {
  RelayCommand befehl([] {});
  std::atomic<std::int32_t> gerufen{0};
  constexpr int kThreads = 8, kJe = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      // Local to the thread, so a thread removes just the subscriptions it made itself.
      std::vector<std::uint64_t> nummern;
      for (int i = 0; i < kJe; ++i)
        nummern.push_back(befehl.AddCanExecuteChanged([&] { ++gerufen; }));
      for (int i = 0; i < kJe; i += 2)
        befehl.RemoveCanExecuteChanged(nummern[static_cast<std::size_t>(i)]);
      befehl.MeldeGeaendert();  // liest, während andere ersetzen
    });
  for (auto& t : threads)
    t.join();
  EXPECT_EQ(befehl.Abonnenten(), std::size_t(kThreads * kJe / 2));
  // The notifications fired inside the threads reached an unpredictable number of handlers.
  // Resetting after the joins makes the last round countable: 800 handlers, 800 calls.
  gerufen = 0;
  befehl.MeldeGeaendert();
  EXPECT_EQ(gerufen.load(), kThreads * kJe / 2);
}

TEST(Validation, SetzenUndLoeschen) {
  auto e = NeuerKnoten(0, 0, 1, 1);
  EXPECT_FALSE(Validation::HasError(e.get()));
  Validation::Setze(e.get(), "Die Zahl ist zu gross.");
  EXPECT_TRUE(Validation::HasError(e.get()));
  EXPECT_EQ(Validation::Fehler(e.get()), "Die Zahl ist zu gross.");
  EXPECT_TRUE(Validation::FehlerProperty()->IsReadOnly());
  // Passing nullopt removes the error, so the flag and the message disappear together.
  Validation::Setze(e.get(), std::nullopt);
  EXPECT_FALSE(Validation::HasError(e.get()));
  EXPECT_EQ(Validation::Fehler(e.get()), std::nullopt);
  EXPECT_THROW(Validation::Setze(nullptr, "x"), base::ArgumentNullFehler);
}

// Minimal observable source. Writing Fertig raises nothing by itself; the test fires Geaendert by
// hand with the name it wants to try.
struct Zeile : INotifyPropertyChanged {
  bool Fertig = false;
  base::Ereignis<const std::string&> Geaendert;
  base::Abonnierbar<const std::string&>& PropertyChanged() override { return Geaendert; }
};
// Offers both kinds of notification, so the test can tell which of the two a subscription listens
// to.
struct Liste : Zeile, INotifyCollectionChanged {
  Ereignis Inhalt;
  Meldung& CollectionChanged() override { return Inhalt; }
};

TEST(BindingPath, StufeUndAbonnement) {
  auto pfad = BindingPath::Stufe<Zeile, bool>(
      "Fertig", [](Zeile& z) { return z.Fertig; }, [](Zeile& z, const bool& w) { z.Fertig = w; });
  // Without a setter the step can be read but not written: TrySet then returns false instead of
  // throwing.
  auto nurLesen = BindingPath::Stufe<Zeile, bool>("Fertig", [](Zeile& z) { return z.Fertig; });
  EXPECT_THROW((BindingPath::Stufe<Zeile, bool>(nullptr, [](Zeile&) { return true; })),
               base::ArgumentNullFehler);
  EXPECT_THROW((BindingPath::Stufe<Zeile, bool>("x", nullptr)), base::ArgumentNullFehler);
  auto z = std::make_shared<Zeile>();
  // Starts as true so that the following check proves something: TryGet on a null source returns
  // false and also resets the output to the default value.
  bool w = true;
  EXPECT_FALSE(pfad->TryGet(nullptr, w));
  EXPECT_FALSE(w);
  EXPECT_TRUE(pfad->TrySet(z, true));
  EXPECT_FALSE(nurLesen->TrySet(z, false));
  EXPECT_TRUE(pfad->TryGet(z, w) && w);
  // A path of one step has no remainder to observe, hence no subscription object for it.
  EXPECT_EQ(pfad->NeuesRestAbo([] {}), nullptr);

  int rufe = 0;
  auto abo = pfad->Abonniere(z, [&] { ++rufe; });
  // An empty name means that all properties may have changed, so it counts as a hit. Other names
  // are compared exactly, so "fertig" does not match "Fertig".
  struct Fall {
    std::string name;
    int soll;
  } faelle[] = {{"Fertig", 1}, {"Andere", 0}, {"", 1}, {"fertig", 0}};
  for (const auto& f : faelle) {
    rufe = 0;
    z->Geaendert.Loese(f.name);
    EXPECT_EQ(rufe, f.soll) << f.name;
  }
  // Umhängen auf nichts: still; später auf eine Liste: nur Sammlungsänderungen zählen.
  abo->Haenge({});
  rufe = 0;
  z->Geaendert.Loese("");
  EXPECT_EQ(rufe, 0);
  auto l = std::make_shared<Liste>();
  abo->Haenge(Beobachtungsquelle::Von(l));
  l->Geaendert.Loese("");
  EXPECT_EQ(rufe, 0);
  l->Inhalt.Loese(*l, NotifyCollectionChangedEventArgs::GeteilterReset());
  EXPECT_EQ(rufe, 1);
  // Dispose is final. Hanging the subscription on a new source afterwards has no effect, and the
  // list it was attached to is released too, so rufe stays at 1.
  abo->Dispose();
  abo->Haenge(Beobachtungsquelle::Von(z));
  z->Geaendert.Loese("");
  l->Inhalt.Loese(*l, NotifyCollectionChangedEventArgs::GeteilterReset());
  EXPECT_EQ(rufe, 1);
}

}  // namespace
}  // namespace velmor::ui::test
