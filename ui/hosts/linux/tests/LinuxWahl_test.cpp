/*
 * Tests how the host picks between Wayland and X11. WaehleWeg is checked as a pure table of wish
 * and availability, while Verbinde is run with fake factories that succeed, return nothing or
 * throw. Each run fills a Lauf with the attempts and the disposal counters, so the tests see which
 * connections were opened and which were given up again. The last tests cover the error text when
 * no way is left, and the errors that must not be collected.
 */
#include "ui/hosts/linux/LinuxWahl.h"

#include <gtest/gtest.h>

#include <new>

#include "base/Fehler.h"

namespace velmor::ui {
namespace {

// Eine Verbindung, die nur zählt, ob sie entsorgt wurde.
struct Attrappe {
  explicit Attrappe(bool rahmen = false) : rahmen(rahmen) {}
  void Dispose() { ++*entsorgt; }
  bool rahmen;
  // Shared, so that the test can still read the count after the connection itself has been
  // destroyed.
  std::shared_ptr<int> entsorgt = std::make_shared<int>(0);
};

// What a fake factory does when it is called: return a connection without or with frames, return a
// null pointer, or throw.
enum class Fabrik { Gibt, GibtMitRahmen, Nichts, Wirft };

struct Lauf {
  int waylandVersuche = 0, x11Versuche = 0;
  // Stays null when the factory never produced a connection.
  std::shared_ptr<int> waylandEntsorgt, x11Entsorgt;
};

// Runs Verbinde with one fake factory per side. The factories write into lauf by reference, so
// lauf must outlive the call.
LinuxWahl::Wahl<Attrappe, Attrappe> Wahl(std::optional<std::string> backend, bool hatWayland, bool hatX11,
                                         Fabrik wayland, Fabrik x11, Lauf& lauf) {
  auto baue = [](Fabrik f, int& versuche, std::shared_ptr<int>& entsorgt, const char* fehler) {
    return std::function<std::unique_ptr<Attrappe>()>([f, &versuche, &entsorgt, fehler] {
      ++versuche;
      if (f == Fabrik::Wirft)
        throw base::EaFehler(fehler);
      // Spelled out as an empty unique_ptr, because the returns of a lambda without a declared
      // type must agree.
      if (f == Fabrik::Nichts)
        return std::unique_ptr<Attrappe>();
      auto a = std::make_unique<Attrappe>(f == Fabrik::GibtMitRahmen);
      // Keeps the counter before the connection is handed over, as the choice may drop the
      // connection later.
      entsorgt = a->entsorgt;
      return a;
    });
  };
  return LinuxWahl::Verbinde<Attrappe, Attrappe>(
      backend, hatWayland, hatX11,
      baue(wayland, lauf.waylandVersuche, lauf.waylandEntsorgt, "kein Compositor"),
      baue(x11, lauf.x11Versuche, lauf.x11Entsorgt, "kein Server"), [](Attrappe& a) { return a.rahmen; });
}

TEST(LinuxWahl, WaehleWegNachTabelle) {
  struct Fall {
    std::optional<std::string> backend;
    bool wayland, rahmen, x11;
    LinuxWeg erwartet;
  };
  // Without a wish, Wayland wins if it has frames or if X11 is absent; otherwise X11 does. Asking
  // for wayland, in any case of letters, accepts a missing frame, and a wish for a side that is
  // absent falls back to the other one.
  const Fall faelle[] = {
      {"X11", true, true, true, LinuxWeg::X11},
      {"x11", true, false, false, LinuxWeg::Wayland},
      {std::nullopt, true, true, true, LinuxWeg::Wayland},
      {std::nullopt, true, false, true, LinuxWeg::X11},
      {std::nullopt, true, false, false, LinuxWeg::Wayland},
      {"WayLand", true, false, true, LinuxWeg::Wayland},
      {" x11", true, false, true, LinuxWeg::X11},  // kein Zwang, aber ohne Rahmen gewinnt X11
      {" x11", true, true, true, LinuxWeg::Wayland},
      {"wayland", false, false, true, LinuxWeg::X11},
      {std::nullopt, false, false, false, LinuxWeg::Keiner},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(LinuxWahl::WaehleWeg(f.backend, f.wayland, f.rahmen, f.x11), f.erwartet)
        << f.backend.value_or("(keins)") << " " << f.wayland << f.rahmen << f.x11;
}

TEST(LinuxWahl, VerbindeVersuchtUndEntsorgtWieGewaehlt) {
  struct Fall {
    const char* name;
    std::optional<std::string> backend;
    bool hatWayland, hatX11;
    Fabrik wayland, x11;
    LinuxWeg weg;
    int waylandVersuche, x11Versuche;
    bool waylandEntsorgt;
  };
  // The order of attempts shows in the counters. Without frames Wayland is opened first, then X11,
  // and Wayland is disposed only after X11 has succeeded. If X11 throws, the Wayland connection
  // that is already open is kept and must not have been disposed.
  const Fall faelle[] = {
      {"X11 erzwungen: Wayland gar nicht versucht", "X11", true, true, Fabrik::GibtMitRahmen, Fabrik::Gibt,
       LinuxWeg::X11, 0, 1, false},
      {"x11 ohne DISPLAY nimmt Wayland", "x11", true, false, Fabrik::Gibt, Fabrik::Gibt, LinuxWeg::Wayland, 1,
       0, false},
      {"Rahmen gewinnen", std::nullopt, true, true, Fabrik::GibtMitRahmen, Fabrik::Gibt, LinuxWeg::Wayland, 1,
       0, false},
      {"ohne Rahmen X11", std::nullopt, true, true, Fabrik::Gibt, Fabrik::Gibt, LinuxWeg::X11, 1, 1, true},
      {"ohne Rahmen, X11 scheitert: Wayland", std::nullopt, true, true, Fabrik::Gibt, Fabrik::Wirft,
       LinuxWeg::Wayland, 1, 1, false},
      {"wayland verlangt: X11 nicht versucht", "wayland", true, true, Fabrik::Gibt, Fabrik::Gibt,
       LinuxWeg::Wayland, 1, 0, false},
      {"Wayland scheitert, X11 bleibt", std::nullopt, true, true, Fabrik::Wirft, Fabrik::Gibt, LinuxWeg::X11,
       1, 1, false},
      {"Wayland gibt nichts", std::nullopt, true, true, Fabrik::Nichts, Fabrik::Gibt, LinuxWeg::X11, 1, 1,
       false},
  };
  for (const auto& f : faelle) {
    Lauf lauf;
    auto wahl = Wahl(f.backend, f.hatWayland, f.hatX11, f.wayland, f.x11, lauf);
    EXPECT_EQ(wahl.weg, f.weg) << f.name;
    EXPECT_EQ(wahl.wayland != nullptr, f.weg == LinuxWeg::Wayland) << f.name;
    EXPECT_EQ(wahl.x11 != nullptr, f.weg == LinuxWeg::X11) << f.name;
    EXPECT_EQ(lauf.waylandVersuche, f.waylandVersuche) << f.name;
    EXPECT_EQ(lauf.x11Versuche, f.x11Versuche) << f.name;
    // A null counter means that no Wayland connection existed, which counts as not disposed.
    // Comparing with 1 also catches a second disposal in the row that expects one.
    EXPECT_EQ(lauf.waylandEntsorgt && *lauf.waylandEntsorgt == 1, f.waylandEntsorgt) << f.name;
  }
}

TEST(LinuxWahl, OhneErgebnisDerSatzMitDenGesammeltenZeilen) {
  struct Fall {
    bool hatWayland, hatX11;
    Fabrik wayland, x11;
    std::string meldung;
  };
  const std::string satz(LinuxWahl::kNiemand);
  // Each factory that throws adds its own piece, Wayland before X11. A side that is not present is
  // not tried, and a factory that returns nothing leaves no text, so both end with the bare
  // sentence.
  const Fall faelle[] = {
      {true, true, Fabrik::Wirft, Fabrik::Wirft,
       satz + " Wayland: EaFehler: kein Compositor X11: EaFehler: kein Server"},
      {false, false, Fabrik::Wirft, Fabrik::Wirft, satz},
      {true, true, Fabrik::Nichts, Fabrik::Nichts, satz},
      {false, true, Fabrik::Gibt, Fabrik::Wirft, satz + " X11: EaFehler: kein Server"},
  };
  for (const auto& f : faelle) {
    Lauf lauf;
    try {
      Wahl(std::nullopt, f.hatWayland, f.hatX11, f.wayland, f.x11, lauf);
      // Notes the failure and goes on, where FAIL would leave the test and skip the remaining
      // cases.
      ADD_FAILURE() << "kein Fehler";
    } catch (const base::UngueltigeOperationFehler& e) {
      EXPECT_EQ(e.what(), f.meldung);
    }
  }
}

TEST(LinuxWahl, SpeichermangelUndFehlendeFabriken) {
  std::vector<std::string> fehler;
  // Lack of memory passes through Versuche instead of becoming one more line in fehler, so it
  // cannot be mistaken for a missing server.
  EXPECT_THROW(LinuxWahl::Versuche<Attrappe>([]() -> std::unique_ptr<Attrappe> { throw std::bad_alloc(); },
                                             "Wayland", fehler),
               std::bad_alloc);
  EXPECT_TRUE(fehler.empty());
  // Declared as std::function so that the conditional expressions below can turn nullptr into an
  // empty function.
  const std::function<std::unique_ptr<Attrappe>()> gibt = [] { return std::make_unique<Attrappe>(); };
  const std::function<bool(Attrappe&)> rahmen = [](Attrappe&) { return false; };
  struct Fall {
    bool w, x, r;
    const char* name;
  };
  // Each case leaves out one function, and the error must name just that parameter. Both sides are
  // reported as present.
  for (const auto& f : {Fall{false, true, true, "ladeWayland"}, Fall{true, false, true, "ladeX11"},
                        Fall{true, true, false, "hatRahmen"}}) {
    try {
      LinuxWahl::Verbinde<Attrappe, Attrappe>(std::nullopt, true, true, f.w ? gibt : nullptr,
                                              f.x ? gibt : nullptr, f.r ? rahmen : nullptr);
      ADD_FAILURE() << f.name;
    } catch (const base::ArgumentNullFehler& e) {
      EXPECT_EQ(e.Parameter(), f.name);
    }
  }
}

}  // namespace
}  // namespace velmor::ui
