/*
 * Checks how errors nobody caught reach the application's handlers, and how the reading direction
 * is derived from a language name or the environment. Errors go in directly, through nested
 * sections that report the same error once, or from the threads of a pool. A Fehlersenke counts
 * what arrives and decides whether it counts as handled; it works only while it is in scope. The
 * handlers, the pool's error handler and the environment variables belong to the whole process, so
 * a test that changes them puts them back before it ends.
 */
#include "ui/core/Anwendung.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/Fehler.h"
#include "base/ThreadPool.h"
#include "ui/core/SignalArgs.h"
#include "ui/core/tests/Fehlersenke.h"

namespace velmor::ui {
namespace {

// Each call creates a new exception object. Two calls therefore count as two errors, even with the
// same text; a test for one error keeps the pointer.
std::exception_ptr Neu(const char* text) {
  return std::make_exception_ptr(std::runtime_error(text));
}

// Eine Schicht, wie sie Benachrichtigungen, Handler und Dispatcher bilden: Abschnitt öffnen, den
// Rückruf rufen, seinen Fehler einmal melden und weitergeben, wenn keiner ihn behandelt.
void Schicht(const std::function<void()>& rueckruf) {
  // The section is opened outside the try block, so it is still open when the catch reports. If
  // nobody handles the error, the bare throw passes on the same exception object, by which the
  // outer layers recognise it.
  SignalArgs::Abschnitt abschnitt;
  try {
    rueckruf();
  } catch (...) {
    if (!SignalArgs::MeldeEinmal(std::current_exception()))
      throw;
  }
}

// The count runs on across the process, so the test compares the difference: one direct report and
// one from the layer make 2.
TEST(Anwendung, OhneHandlerBleibtDerFehlerBeimAufruferUndWirdGezaehlt) {
  const auto vorher = Anwendung::Meldungen();
  EXPECT_FALSE(Anwendung::Melde(Neu("a")));
  EXPECT_THROW(Schicht([] { throw std::runtime_error("b"); }), std::runtime_error);
  EXPECT_EQ(Anwendung::Meldungen() - vorher, 2);
  EXPECT_EQ(SignalArgs::Tiefe(), 0);
  EXPECT_EQ(SignalArgs::Gemeldet(), nullptr);
}

// If the error is handled, the innermost layer swallows it and the outer two never see it. If not,
// it passes all three, but only the innermost reports it. Both ways the sink counts 1.
TEST(Anwendung, EinFehlerDurchDreiSchichtenKommtEinmalAn) {
  for (bool behandeln : {false, true}) {
    Fehlersenke senke(behandeln);
    const auto fehler = Neu("tief");
    const auto werfe = [&] {
      Schicht([&] { Schicht([&] { Schicht([&] { std::rethrow_exception(fehler); }); }); });
    };
    if (behandeln) {
      EXPECT_NO_THROW(werfe());
    } else {
      try {
        werfe();
        ADD_FAILURE() << "kein Fehler";
      } catch (const std::runtime_error&) {
        // Derselbe Fehler, nicht eine Kopie: die Identität trägt das einmalige Melden.
        EXPECT_EQ(std::current_exception(), fehler);
      }
    }
    EXPECT_EQ(senke.Anzahl(), 1u) << behandeln;
    EXPECT_EQ(SignalArgs::Tiefe(), 0);
    // Nach dem äußersten Abschnitt wird derselbe Fehler wieder gemeldet.
    EXPECT_EQ(Anwendung::MeldeAusnahme(fehler), behandeln);
    EXPECT_EQ(senke.Anzahl(), 2u);
  }
}

TEST(Anwendung, MeldeAusnahmeInnerhalbEinesAbschnittsEinmalSonstJedesMal) {
  Fehlersenke senke(false);
  const auto fehler = Neu("x");
  EXPECT_FALSE(Anwendung::MeldeAusnahme(fehler));
  EXPECT_FALSE(Anwendung::MeldeAusnahme(fehler));
  EXPECT_EQ(senke.Anzahl(), 2u);
  {
    SignalArgs::Abschnitt abschnitt;
    Anwendung::MeldeAusnahme(fehler);
    Anwendung::MeldeAusnahme(fehler);
    // Ein anderer Fehler ist ein anderer Fehler.
    Anwendung::MeldeAusnahme(Neu("y"));
  }
  // Two reports outside a section make 2. Inside it the repeated error counts once and the new one
  // once, which makes 4.
  EXPECT_EQ(senke.Anzahl(), 4u);
  // Außerhalb jedes Abschnitts bleibt keine Marke zurück.
  EXPECT_FALSE(SignalArgs::MeldeEinmal(fehler));
  EXPECT_EQ(SignalArgs::Gemeldet(), nullptr);
  EXPECT_FALSE(SignalArgs::MeldeEinmal(fehler));
  EXPECT_EQ(senke.Anzahl(), 6u);
  EXPECT_THROW(Anwendung::MeldeAusnahme(nullptr), base::ArgumentNullFehler);
}

TEST(Anwendung, MerkeUnbehandeltHaeltUmgebendeSchichtenStill) {
  Fehlersenke senke(false);
  EXPECT_THROW(Schicht([] {
                 try {
                   throw std::runtime_error("durch");
                 } catch (...) {
                   SignalArgs::MerkeUnbehandelt(std::current_exception());
                   throw;
                 }
               }),
               std::runtime_error);
  EXPECT_EQ(senke.Anzahl(), 0u);
}

TEST(Anwendung, EinScheiternderHandlerErreichtDenMeldenden) {
  auto abo = Anwendung::UnhandledException().Abonniere(
      [](UnbehandelteAusnahmeEventArgs&) { throw base::UngueltigeOperationFehler("Handler kaputt."); });
  // The handler's own exception takes the place of the reported one and comes out of Melde.
  EXPECT_THROW(Anwendung::Melde(Neu("a")), base::UngueltigeOperationFehler);
  abo.Beende();
  EXPECT_FALSE(Anwendung::UnhandledException().HatAbonnenten());
  EXPECT_FALSE(Anwendung::Melde(Neu("b")));
}

// Abonnieren und abbestellen von vielen Threads, während gemeldet wird.
TEST(Anwendung, AbonnierenVonVielenThreadsWaehrendGemeldetWird) {
  Fehlersenke senke(true);
  std::atomic<bool> halt{false};
  std::atomic<long> gerufen{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      while (!halt) {
        // The subscription ends with each pass of the loop, so handlers come and go while the main
        // thread reports. The lasting sink must still see each of the 2000 reports exactly once.
        auto abo =
            Anwendung::UnhandledException().Abonniere([&](UnbehandelteAusnahmeEventArgs&) { ++gerufen; });
      }
    });
  for (int i = 0; i < 2000; ++i)
    EXPECT_TRUE(Anwendung::Melde(Neu("n")));
  halt = true;
  for (auto& t : threads)
    t.join();
  EXPECT_EQ(senke.Anzahl(), 2000u);
}

TEST(Anwendung, PoolFehlerErreichenDieSenke) {
  std::vector<std::string> weitergereicht;
  std::mutex mutex;
  auto vorher = base::ThreadPool::SetzeFehlerbehandler([&](std::exception_ptr f) {
    std::lock_guard sperre(mutex);
    try {
      std::rethrow_exception(f);
    } catch (const std::exception& e) {
      weitergereicht.push_back(e.what());
    }
  });
  {
    // The order of these three matters: on leaving the block the pool is destroyed first and
    // finishes its work, then the binding gives the old handler back, and the sink goes last.
    Fehlersenke senke(true);
    Anwendung::PoolBindung bindung;
    base::ThreadPool pool(2, "test-senke");
    pool.Poste([] { throw std::runtime_error("im Pool"); });
    // The first error must have arrived before the sink is switched to not handling, or it might
    // be passed on too.
    while (senke.Anzahl() < 1)
      std::this_thread::yield();
    senke.Behandle(false);
    pool.Poste([] { throw std::runtime_error("unbehandelt"); });
    while (senke.Anzahl() < 2)
      std::this_thread::yield();
    // Erst der Abbau des Pools wartet die Weitergabe sicher ab.
  }
  EXPECT_EQ(weitergereicht, std::vector<std::string>{"unbehandelt"});
  // Nach der Bindung wieder der vorige Behandler, ohne Umweg über die Anwendung.
  Fehlersenke senke(true);
  base::ThreadPool::MeldeUnbehandelt(Neu("direkt"));
  EXPECT_EQ(senke.Anzahl(), 0u);
  EXPECT_EQ(weitergereicht.size(), 2u);
  base::ThreadPool::SetzeFehlerbehandler(std::move(vorher));
}

TEST(Anwendung, RichtungDerSprache) {
  struct Fall {
    std::string name;
    FlowDirection richtung;
  };
  // A script in the name outweighs the language: "ar-Latn" runs left to right, "en-Arab" right to
  // left. Case does not matter, and an underscore separates like a hyphen. The last two names mark
  // the length limit: 85 characters are still read, with 86 the answer is left to right.
  const Fall faelle[] = {
      {"ar-EG", FlowDirection::RightToLeft},
      {"he", FlowDirection::RightToLeft},
      {"AR", FlowDirection::RightToLeft},
      {"en-Arab", FlowDirection::RightToLeft},
      {"az-Arab-IR", FlowDirection::RightToLeft},
      {"ar-Latn", FlowDirection::LeftToRight},
      {"fa-Latn", FlowDirection::LeftToRight},
      {"de-DE", FlowDirection::LeftToRight},
      {"ug_CN", FlowDirection::RightToLeft},
      {"", FlowDirection::LeftToRight},
      {"-ar", FlowDirection::LeftToRight},
      {"sr-Cyrl-Arab-Latn", FlowDirection::LeftToRight},
      {"ar" + std::string(83, 'x'),
       FlowDirection::LeftToRight},  // 85 Zeichen: noch gelesen, "arxx…" ist keine Sprache
      {"ar-" + std::string(82, 'x'), FlowDirection::RightToLeft},
      {"ar-" + std::string(83, 'x'), FlowDirection::LeftToRight},  // 86 Zeichen
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Anwendung::RichtungDerSprache(f.name), f.richtung) << f.name;
}

// Die UI-Kultur kommt aus der Umgebung, in der Reihenfolge LC_ALL, LC_MESSAGES, LANG.
TEST(Anwendung, WirksameFlowDirectionAusDerUmgebung) {
  struct Fall {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    FlowDirection richtung;
  };
  const Fall faelle[] = {
      {"ar_EG.UTF-8", "de_DE.UTF-8", nullptr, FlowDirection::RightToLeft},
      {"", "he_IL.UTF-8@euro", "de_DE", FlowDirection::RightToLeft},
      {nullptr, nullptr, "de_DE.UTF-8", FlowDirection::LeftToRight},
      {nullptr, nullptr, "C", FlowDirection::LeftToRight},
      {nullptr, nullptr, nullptr, FlowDirection::LeftToRight},
  };
  const char* namen[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  // The values are copied because setenv may invalidate what getenv returned. Whether a variable
  // was set is kept apart from its text, since empty and unset must be restored differently.
  std::string gesichert[3];
  bool gesetzt[3];
  for (int i = 0; i < 3; ++i) {
    const char* w = std::getenv(namen[i]);
    gesetzt[i] = w != nullptr;
    gesichert[i] = w ? w : "";
  }
  for (const auto& f : faelle) {
    const char* werte[] = {f.lcAll, f.lcMessages, f.lang};
    for (int i = 0; i < 3; ++i) {
      if (werte[i])
        setenv(namen[i], werte[i], 1);
      else
        unsetenv(namen[i]);
    }
    EXPECT_EQ(Anwendung::WirksameFlowDirection(), f.richtung) << (f.lcAll ? f.lcAll : "-");
  }
  for (int i = 0; i < 3; ++i) {
    if (gesetzt[i])
      setenv(namen[i], gesichert[i].c_str(), 1);
    else
      unsetenv(namen[i]);
  }
}

}  // namespace
}  // namespace velmor::ui
