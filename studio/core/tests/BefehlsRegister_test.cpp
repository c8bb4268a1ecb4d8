/*
 * Checks a registry that stores commands by id and runs their actions, also under calls from many
 * threads. Befehl and Nichts build commands, and Meldung reads the text out of a failure. Two ways
 * of running are compared: AusfuehrenAsync hides a refusal and a failing action from its caller,
 * while AusfuehrenMitAusgangAsync returns the outcome or the error. A failing action is reported
 * through Fehlgeschlagen in both.
 */
#include "studio/core/BefehlsRegister.h"

#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <thread>

#include "base/Fehler.h"

namespace velmor::studio::core {
namespace {

using namespace std::chrono_literals;

StudioBefehl Befehl(std::string id, BefehlsAktion aktion) {
  return StudioBefehl{std::move(id), "Titel", std::nullopt, std::nullopt,
                      StudioBefehl::Aktion(std::move(aktion))};
}

// Builds a new action on each call, which matters where commands are compared.
BefehlsAktion Nichts() {
  return [](const std::vector<std::string>&) { return base::Aufgabe<void>::Fertig(); };
}

std::string Meldung(const std::exception_ptr& fehler) {
  try {
    // An exception pointer is read by throwing it again. It must not be null, for which
    // rethrow_exception has no defined behaviour.
    std::rethrow_exception(fehler);
  } catch (const std::exception& f) {
    return f.what();
  }
}

TEST(BefehlsRegister, ErsteRegistrierungGiltUndAlleIstEineMomentaufnahme) {
  BefehlsRegister r;
  const StudioBefehl erster{"studio.a", "Erster", "Datei", "oeffnen", StudioBefehl::Aktion(Nichts())};
  EXPECT_TRUE(r.Registriere(erster));
  const auto vorher = r.Alle();
  // A second registration under the same id returns false and changes nothing. Ids are
  // case-sensitive, so studio.A is a new command.
  EXPECT_FALSE(r.Registriere(Befehl("studio.a", Nichts())));
  EXPECT_TRUE(r.Registriere(Befehl("studio.A", Nichts())));
  EXPECT_EQ(r.Finde("studio.a"), erster);
  EXPECT_EQ(r.Finde("studio.b"), std::nullopt);
  EXPECT_EQ(vorher, std::vector<StudioBefehl>{erster});
  ASSERT_EQ(r.Alle().size(), 2u);
  EXPECT_EQ(r.Alle()[1].Id, "studio.A");
  EXPECT_THROW(r.Registriere(StudioBefehl{"x", "x", {}, {}, nullptr}), base::ArgumentNullFehler);

  // Gleich heißt dieselbe Aktion, nicht eine gleich lautende.
  StudioBefehl kopie = erster;
  // The copy shares the action object with the original, and equality goes by that object.
  EXPECT_EQ(kopie, erster);
  kopie.Ausfuehren = StudioBefehl::Aktion(Nichts());
  EXPECT_NE(kopie, erster);
  std::ostringstream text;
  text << erster;
  EXPECT_EQ(text.str(),
            "StudioBefehl { Id = studio.a, Titel = Erster, Kategorie = Datei, Symbol = oeffnen, Ausfuehren = "
            "BefehlsAktion }");
}

TEST(BefehlsRegister, UnbekanntUndNichtErlaubt) {
  BefehlsRegister r;
  int fehlgeschlagen = 0;
  auto abo = r.Fehlgeschlagen().Abonniere([&](const std::string&, std::exception_ptr) { ++fehlgeschlagen; });
  // Dann drops the outcome so that both variants fit one loop. An unknown id gives a failed task
  // rather than an exception from the call itself.
  for (auto lauf : {r.AusfuehrenAsync("fehlt"),
                    base::Aufgabe<void>(r.AusfuehrenMitAusgangAsync("fehlt").Dann([](BefehlsAusgang) {}))}) {
    lauf.Warte();
    ASSERT_TRUE(lauf.IstFehlgeschlagen());
    EXPECT_EQ(Meldung(lauf.Fehler()), "Der Befehl „fehlt“ ist unbekannt.");
    EXPECT_THROW(lauf.Ergebnis(), base::UngueltigeOperationFehler);
  }

  std::vector<std::vector<std::string>> gerufen;
  ASSERT_TRUE(r.Registriere(Befehl("b", [&](const std::vector<std::string>& argumente) {
    gerufen.push_back(argumente);
    return base::Aufgabe<void>::Fertig();
  })));
  std::vector<std::string> gefragt;
  bool erlaubt = false;
  r.Erlaubt([&](const std::string& id) {
    gefragt.push_back(id);
    return erlaubt;
  });
  auto nein = r.AusfuehrenAsync("b", {"x"});
  // A refused command still ends as a success here; the caller learns of the refusal from
  // AusfuehrenMitAusgangAsync.
  EXPECT_TRUE(nein.IstErfolgreich());
  EXPECT_EQ(r.AusfuehrenMitAusgangAsync("b").Ergebnis(), BefehlsAusgang::NichtErlaubt);
  EXPECT_TRUE(gerufen.empty());
  erlaubt = true;
  // Die Aktion läuft im Aufruf selbst, auf diesem Thread.
  auto ja = r.AusfuehrenAsync("b", {"x", "y"});
  EXPECT_TRUE(ja.IstErfolgreich());
  EXPECT_EQ(r.AusfuehrenMitAusgangAsync("b").Ergebnis(), BefehlsAusgang::Gelaufen);
  EXPECT_EQ(gerufen, (std::vector<std::vector<std::string>>{{"x", "y"}, {}}));
  // One question per call, whether the action ran or not. After nullptr below, no one is asked and
  // the command runs.
  EXPECT_EQ(gefragt, (std::vector<std::string>{"b", "b", "b", "b"}));
  r.Erlaubt(nullptr);
  EXPECT_EQ(r.AusfuehrenMitAusgangAsync("b").Ergebnis(), BefehlsAusgang::Gelaufen);
  // Neither the unknown id nor the refusal is reported as a failed action.
  EXPECT_EQ(fehlgeschlagen, 0);
}

TEST(BefehlsRegister, FehlerDerAktionGehenAnFehlgeschlagenUndAufWunschAnDenAufrufer) {
  // Shared by both passes over the table; the action reads it when called, not when the table is
  // built.
  base::AufgabenQuelle<void> spaeter;
  struct Fall {
    std::string id;
    BefehlsAktion aktion;
    std::string meldung;
  };
  // An empty meldung means that some failure is expected but its text is left open, as for the
  // action that returns an empty task.
  const Fall faelle[] = {
      {"wirft", [](const std::vector<std::string>&) -> base::Aufgabe<void> { throw base::Fehler("sofort"); },
       "sofort"},
      {"scheitert",
       [](const std::vector<std::string>&) {
         return base::Aufgabe<void>::Fehlgeschlagen(
             std::make_exception_ptr(base::Fehler("fertig gescheitert")));
       },
       "fertig gescheitert"},
      {"spaeter", [&](const std::vector<std::string>&) { return spaeter.Aufgabe(); }, "später"},
      {"leer", [](const std::vector<std::string>&) { return base::Aufgabe<void>(); }, ""},
  };
  for (const bool mitAusgang : {false, true}) {
    for (const auto& f : faelle) {
      BefehlsRegister r;
      ASSERT_TRUE(r.Registriere(Befehl(f.id, f.aktion)));
      std::vector<std::pair<std::string, std::string>> gemeldet;
      std::atomic<std::thread::id> melder;
      auto abo = r.Fehlgeschlagen().Abonniere([&](const std::string& id, std::exception_ptr fehler) {
        gemeldet.emplace_back(id, Meldung(fehler));
        melder = std::this_thread::get_id();
      });
      std::thread::id scheiterer = std::this_thread::get_id();
      base::Aufgabe<void> lauf =
          mitAusgang ? base::Aufgabe<void>(r.AusfuehrenMitAusgangAsync(f.id).Dann([](BefehlsAusgang) {}))
                     : r.AusfuehrenAsync(f.id);
      if (f.id == "spaeter") {
        EXPECT_FALSE(lauf.IstFertig());
        std::thread([&] {
          scheiterer = std::this_thread::get_id();
          spaeter.SetzeFehler(std::make_exception_ptr(base::Fehler("später")));
        }).join();
        // The first pass has completed this source, so the second pass with mitAusgang needs a new
        // one.
        spaeter = {};
      }
      ASSERT_TRUE(lauf.Warte(std::chrono::steady_clock::now() + 10s));
      ASSERT_EQ(gemeldet.size(), 1u) << f.id;
      EXPECT_EQ(gemeldet[0].first, f.id);
      if (!f.meldung.empty()) {
        EXPECT_EQ(gemeldet[0].second, f.meldung);
      }
      // Gemeldet wird, wo das Scheitern bemerkt wurde: sofort im Aufrufer, später in der Fortsetzung.
      if (f.id != "spaeter") {
        EXPECT_EQ(melder.load(), scheiterer) << f.id;
      }
      // The error reaches the caller through the task only with mitAusgang; otherwise the task
      // succeeds although the failure was reported.
      EXPECT_EQ(lauf.IstFehlgeschlagen(), mitAusgang) << f.id;
      if (mitAusgang && !f.meldung.empty()) {
        EXPECT_EQ(Meldung(lauf.Fehler()), f.meldung);
      }
    }
  }
}

TEST(BefehlsRegister, RegistrierenVonVielenThreads) {
  BefehlsRegister r;
  constexpr int kThreads = 8;
  constexpr int kJe = 300;
  std::atomic<int> angenommen = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kJe; ++i) {
        // Die Hälfte der Kennungen wollen alle Threads, die andere Hälfte nur einer.
        const std::string id =
            i % 2 ? "geteilt." + std::to_string(i) : "t" + std::to_string(t) + "." + std::to_string(i);
        // Exactly one thread may win a shared id, so the sum of wins must match the number of
        // stored commands.
        if (r.Registriere(Befehl(id, Nichts())))
          ++angenommen;
        (void)r.Finde(id);
        if (i % 50 == 0)
          (void)r.Alle();
        (void)r.AusfuehrenAsync(id);
      }
    });
  for (auto& t : threads)
    t.join();
  // Even i: 8 threads with 150 own ids make 1200. Odd i: 150 ids shared by all threads count once.
  // Together that is 1350.
  const std::size_t erwartet = kThreads * kJe / 2 + kJe / 2;
  EXPECT_EQ(static_cast<std::size_t>(angenommen.load()), erwartet);
  EXPECT_EQ(r.Alle().size(), erwartet);
}

}  // namespace
}  // namespace velmor::studio::core
