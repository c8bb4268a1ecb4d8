/*
 * Checks how calls reach the UI thread: calls from other threads return at once and take effect
 * there in order, while calls already on that thread act immediately. TestOberflaeche records each
 * call with its caller and the thread it ran on, and answers questions from a script. Sperrklinke
 * holds the UI thread so that a test can see the state before queued work runs; afterwards the
 * tests wait for the queue to drain before they compare. The same setup covers the line queue of
 * task output, and a last test covers the result of a run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <thread>

#include "base/TempOrdner.h"
#include "base/ThreadPool.h"
#include "studio/core/tests/TestOberflaeche.h"

namespace velmor::studio::core {
namespace {

using test::Aufruf;
using test::TestAufgabenAusgabe;
using test::TestOberflaeche;
using test::TestUiThread;
using namespace std::chrono_literals;

// Hält den UI-Thread fest, bis Lass gerufen wird.
class Sperrklinke {
 public:
  // Returns only once the UI thread is inside the posted task, so from then on nothing else runs
  // there. The task refers to this object, so Lass has to be called before the object goes out of
  // scope.
  explicit Sperrklinke(TestUiThread& ui) {
    ui.Poste([this] {
      gesperrt_.set_value();
      frei_.get_future().wait();
    });
    gesperrt_.get_future().wait();
  }
  // May be called once only: setting a std::promise a second time throws std::future_error.
  void Lass() { frei_.set_value(); }

 private:
  std::promise<void> gesperrt_;
  std::promise<void> frei_;
};

class OberflaecheTest : public ::testing::Test {
 protected:
  // Drains the queue first, so that an error thrown by a late task still counts against the test
  // that posted it.
  void TearDown() override {
    EXPECT_TRUE(ui_.WarteBisLeer());
    EXPECT_TRUE(ui_.Fehler().empty());
  }
  TestUiThread ui_;
  // Declared after ui_, which it refers to, so it is built later and destroyed earlier.
  TestOberflaeche oberflaeche_{ui_};
};

TEST_F(OberflaecheTest, AufrufeAnderswoKehrenSofortZurueckUndWirkenInIhrerFolge) {
  Sperrklinke klinke(ui_);
  constexpr int kThreads = 4;
  constexpr int kJe = 200;
  {
    base::ThreadPool pool(kThreads, "aufrufer");
    // Each task writes to its own channel, so the order can be checked per caller although the
    // four tasks interleave. Even numbers set the status and odd ones write, so the order must
    // also hold across different operations.
    for (int t = 0; t < kThreads; ++t)
      pool.Poste([&, t] {
        for (int i = 0; i < kJe; ++i) {
          if (i % 2)
            oberflaeche_.Schreibe("Kanal " + std::to_string(t), std::to_string(i));
          else
            oberflaeche_.SetzeStatus("Kanal " + std::to_string(t), std::to_string(i));
        }
      });
  }
  // Alle Aufrufe sind zurück, obwohl der UI-Thread noch nichts davon tat.
  EXPECT_TRUE(oberflaeche_.Aufrufe().empty());
  klinke.Lass();
  // 4 threads with 200 calls each make 800 recorded calls.
  ASSERT_TRUE(oberflaeche_.WarteAufAufrufe(kThreads * kJe));
  std::map<std::string, int> naechste;
  std::map<std::string, std::thread::id> aufrufer;
  for (const Aufruf& a : oberflaeche_.Aufrufe()) {
    EXPECT_EQ(a.Lief, ui_.Id());
    EXPECT_NE(a.Aufrufer, ui_.Id());
    const std::string& kanal = a.Argumente[0];
    // A channel seen for the first time starts at 0, because operator[] creates a zero. The
    // expected texts therefore run from "0" to "199", and a lost, doubled or swapped call breaks
    // the sequence.
    EXPECT_EQ(a.Argumente[1], std::to_string(naechste[kanal]++)) << kanal;
    EXPECT_EQ(a.Operation, std::stoi(a.Argumente[1]) % 2 ? "Schreibe" : "SetzeStatus");
    // Remembers the thread of the first call of a channel; one pool task stays on one thread, so
    // all later calls must name the same one.
    if (!aufrufer.contains(kanal))
      aufrufer[kanal] = a.Aufrufer;
    EXPECT_EQ(aufrufer[kanal], a.Aufrufer);
  }
  EXPECT_EQ(naechste.size(), std::size_t{kThreads});
}

TEST_F(OberflaecheTest, AufDemUiThreadGeschiehtDieArbeitSofort) {
  ui_.Invoke([&] {
    oberflaeche_.BaumGeaendert("ansicht", std::nullopt);
    oberflaeche_.Antworte("FrageAsync", "eingabe");
    auto antwort = oberflaeche_.FrageAsync("Name?", "");
    // The task must be complete already: this block occupies the UI thread, so no queued work
    // could complete it in the meantime.
    EXPECT_TRUE(antwort.IstFertig());
    EXPECT_EQ(antwort.Ergebnis(), "eingabe");
    ASSERT_EQ(oberflaeche_.Aufrufe().size(), 2u);
  });
  const auto aufrufe = oberflaeche_.Aufrufe();
  // The missing optional argument is recorded as kNichts instead of being dropped, so the argument
  // list keeps both places.
  EXPECT_EQ(aufrufe[0].Argumente, (std::vector<std::string>{"ansicht", TestOberflaeche::kNichts}));
  EXPECT_EQ(aufrufe[1].Argumente, (std::vector<std::string>{"Name?", ""}));
  EXPECT_EQ(aufrufe[1].Aufrufer, ui_.Id());
}

TEST_F(OberflaecheTest, FragenFolgenDemDrehbuch) {
  oberflaeche_.Antworte("ZeigeMeldungAsync", "Ja");
  oberflaeche_.AntworteFehler("WaehleOrdnerAsync", std::make_exception_ptr(base::Fehler("kaputt")));
  // Hands the test the source of the answer, so that the question stays open until SetzeErgebnis
  // is called.
  auto spaeter = oberflaeche_.AntworteSpaeter("FrageAsync");

  // A message without buttons ends with no choice and leaves the scripted "Ja" unused. The next
  // message, which has buttons, gets it, and the third finds no answer left and fails.
  auto ohneKnoepfe = oberflaeche_.ZeigeMeldungAsync(protocol::MeldungsArt::Fehler, "Angehalten.", {});
  auto mitKnoepfen =
      oberflaeche_.ZeigeMeldungAsync(protocol::MeldungsArt::Warnung, "Weiter?", {"Ja", "Nein"});
  auto ungeschrieben = oberflaeche_.ZeigeMeldungAsync(protocol::MeldungsArt::Info, "Noch?", {"Ja"});
  auto ordner = oberflaeche_.WaehleOrdnerAsync("Ordner");
  auto frage = oberflaeche_.FrageAsync("Wie?", "so");

  EXPECT_EQ(std::move(ohneKnoepfe).Ergebnis(), std::nullopt);
  EXPECT_EQ(std::move(mitKnoepfen).Ergebnis(), "Ja");
  EXPECT_THROW(ungeschrieben.Ergebnis(), base::UngueltigeOperationFehler);
  try {
    ordner.Ergebnis();
    ADD_FAILURE();
  } catch (const base::Fehler& f) {
    EXPECT_EQ(f.Meldung(), "kaputt");
  }
  EXPECT_FALSE(frage.Warte(std::chrono::steady_clock::now() + 20ms));
  spaeter.SetzeErgebnis("später");
  EXPECT_EQ(std::move(frage).Ergebnis(), "später");

  const auto aufrufe = oberflaeche_.Aufrufe();
  // All five calls are recorded, including those that failed or needed no answer.
  ASSERT_EQ(aufrufe.size(), 5u);
  EXPECT_EQ(aufrufe[0].Argumente, (std::vector<std::string>{"Fehler", "Angehalten."}));
  EXPECT_EQ(aufrufe[1].Argumente, (std::vector<std::string>{"Warnung", "Weiter?", "Ja", "Nein"}));
  EXPECT_EQ(aufrufe[4].Operation, "FrageAsync");
}

TEST_F(OberflaecheTest, TerminalStartetEchteProzesse) {
  base::TempOrdner temp;
  // Resolves symbolic links, so that the path can be compared with what pwd prints.
  const std::string ordner = std::filesystem::canonical(temp.Pfad()).string();
  auto leer = oberflaeche_.StarteImTerminalAsync("leer", {}, std::nullopt, {});
  // An empty command line and a program that does not exist both give a default TerminalStart
  // instead of an exception, and open no terminal. That is why four calls lead to only two
  // terminals below.
  auto fehlt = oberflaeche_.StarteImTerminalAsync("fehlt", {ordner + "/gibt-es-nicht"}, std::nullopt, {});
  // The value nullopt removes B from the environment. ${B-ohne} falls back to "ohne" only when B
  // is unset, so the output "eins-ohne" proves the removal as well as the setting of A.
  auto sh = oberflaeche_.StarteImTerminalAsync("sh", {"/bin/sh", "-c", "echo \"$A-${B-ohne}\"; pwd"}, ordner,
                                               {{"A", "eins"}, {"B", std::nullopt}});
  auto hier = oberflaeche_.StarteImTerminalAsync("hier", {"/bin/pwd"}, "", {});
  EXPECT_EQ(std::move(leer).Ergebnis(), TerminalStart{});
  EXPECT_EQ(std::move(fehlt).Ergebnis(), TerminalStart{});
  const TerminalStart gestartet = std::move(sh).Ergebnis();
  EXPECT_TRUE(gestartet.Gestartet);
  ASSERT_TRUE(std::move(hier).Ergebnis().Gestartet);
  ASSERT_EQ(oberflaeche_.TerminalAnzahl(), 2u);
  auto& terminal = oberflaeche_.TerminalNr(0);
  EXPECT_EQ(terminal.Titel, "sh");
  EXPECT_EQ(terminal.Prozess->Pid(), gestartet.ProzessId);
  EXPECT_EQ(terminal.LiesAusgabe(), "eins-ohne\n" + ordner + "\n");
  EXPECT_EQ(terminal.Prozess->Warte().Code, 0);
  EXPECT_EQ(oberflaeche_.TerminalNr(1).LiesAusgabe(), std::filesystem::current_path().string() + "\n");
  EXPECT_EQ(oberflaeche_.Aufrufe().size(), 4u);
}

TEST(UiThread, FehlerOhneErgebnisGehenAnDieSenkeNieZumAufrufer) {
  TestUiThread ui;
  UiThread vertrag = ui.Vertrag();
  vertrag.Fuehre([] { throw base::Fehler("von anderswo"); });
  ui.Invoke([&] { vertrag.Fuehre([] { throw base::Fehler("vom UI-Thread"); }); });
  // Frage has a task to carry the error, so it goes to whoever asks for the result and not to the
  // sink. The sink therefore holds two errors, not three.
  auto frage = vertrag.Frage([]() -> int { throw base::Fehler("in der Frage"); });
  EXPECT_THROW(frage.Ergebnis(), base::Fehler);
  ASSERT_TRUE(ui.WarteBisLeer());
  const auto fehler = ui.Fehler();
  ASSERT_EQ(fehler.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    try {
      std::rethrow_exception(fehler[i]);
    } catch (const base::Fehler& f) {
      EXPECT_EQ(f.Meldung(), i == 0 ? "von anderswo" : "vom UI-Thread");
    }
  }
  EXPECT_EQ(vertrag.Frage([] { return 7; }).Ergebnis(), 7);
}

TEST(ZeilenSchlange, VieleZeilenEinAbholenUndIhreFolge) {
  TestUiThread ui;
  TestAufgabenAusgabe ausgabe(ui);
  {
    // While the UI thread is held, the reader can finish all 10000 lines and the final report, so
    // join proves that it never waits for the UI thread.
    Sperrklinke klinke(ui);
    std::thread leser([&] {
      for (int i = 0; i < 10000; ++i)
        ausgabe.Zeile("Zeile " + std::to_string(i));
      ausgabe.Fertig(AufgabenLauf{0, false, 1, 2});
    });
    leser.join();
    EXPECT_TRUE(ausgabe.Zeilen().empty());
    klinke.Lass();
  }
  ASSERT_TRUE(ausgabe.WarteAufZeilen(10000));
  ASSERT_TRUE(ui.WarteBisLeer());
  // All lines that piled up are delivered in a single pickup, and the final report does not cause
  // a second one.
  EXPECT_EQ(ausgabe.Abholungen(), 1u);
  const auto zeilen = ausgabe.Zeilen();
  for (int i = 0; i < 10000; ++i)
    ASSERT_EQ(zeilen[i], "Zeile " + std::to_string(i));
  ASSERT_EQ(ausgabe.FertigAufrufe().size(), 1u);
  EXPECT_TRUE(ausgabe.FertigAufrufe()[0].Erfolgreich());

  // Auf dem UI-Thread geht eine Zeile sofort hinaus, wenn nichts wartet.
  ui.Invoke([&] {
    ausgabe.Zeile("sofort");
    EXPECT_EQ(ausgabe.Zeilen().back(), "sofort");
  });
}

TEST(ZeilenSchlange, AbholenNachDemAbbauVerfaellt) {
  TestUiThread ui;
  UiThread vertrag = ui.Vertrag();
  int angekommen = 0;
  {
    Sperrklinke klinke(ui);
    {
      // The queue is destroyed while its pickup still waits behind the latch. The pickup runs
      // later but must not call this callback, so the counter stays at 0.
      ZeilenSchlange schlange(vertrag,
                              [&](std::vector<std::string>& z) { angekommen += static_cast<int>(z.size()); });
      std::thread([&] { schlange.Fuege("weg"); }).join();
    }
    klinke.Lass();
  }
  ASSERT_TRUE(ui.WarteBisLeer());
  EXPECT_EQ(angekommen, 0);
}

TEST(AufgabenLauf, ErfolgUndDruckform) {
  // Success depends on the code and on not being cancelled, not on the counts: 3 errors and 4
  // warnings with code 0 still succeed. A default run has no code and so is no success.
  EXPECT_TRUE((AufgabenLauf{0, false, 3, 4}).Erfolgreich());
  EXPECT_FALSE((AufgabenLauf{0, true, 0, 0}).Erfolgreich());
  EXPECT_FALSE((AufgabenLauf{1, false, 0, 0}).Erfolgreich());
  EXPECT_FALSE(AufgabenLauf{}.Erfolgreich());
  EXPECT_EQ(protocols::Druckform(AufgabenLauf{}),
            "AufgabenLauf { Code = , Abgebrochen = False, Fehler = 0, Warnungen = 0 }");
  EXPECT_EQ((AufgabenLauf{2, false, 1, 0}), (AufgabenLauf{2, false, 1, 0}));
}

}  // namespace
}  // namespace velmor::studio::core
