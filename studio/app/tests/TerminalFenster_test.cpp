// Das Terminalfenster mit echten Shells (bash, dash) auf echten Pseudokonsolen: ein Programm, das
// es nicht gibt, die letzte Ausgabe vor der Endzeile, Exitcodes im Kopf und in der Endzeile, eine
// Grösse nach dem Ende, das Beenden aller Reiter samt einem, der SIGHUP übergeht, getippte Umlaute
// als UTF-8, viele Reiter neben einem freien Pool und Lesen gegen Schreiben der Oberfläche; zuletzt
// ein Ende, das der UI-Thread nicht mehr zeigt und das dennoch nichts zurücklässt.

#include "studio/app/TerminalFenster.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "base/ThreadPool.h"
#include "studio/app/Start.h"
#include "terminal/Pseudokonsole.h"
#include "ui/controls/navigation/TabControl.h"
#include "ui/controls/terminal/TerminalPuffer.h"
#include "ui/controls/terminal/TerminalView.h"
#include "ui/core/Dispatcher.h"

namespace velmor::studio::app {
namespace {

class Terminalfenster : public ::testing::Test {
 protected:
  void SetUp() override {
    RegistriereBibliotheken();
    dispatcher_ = ui::Dispatcher::Erzeuge();
    fenster_ = ui::Neu<TerminalFenster>();
  }
  void TearDown() override {
    auto alle = fenster_->BeendeAlleAsync();
    EXPECT_TRUE(Bis([&] { return alle.IstFertig(); }));
    fenster_.reset();
    dispatcher_->Dispose();
  }
  template <class F>
  bool Bis(F bedingung) {
    const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!bedingung()) {
      if (std::chrono::steady_clock::now() > frist)
        return false;
      if (dispatcher_->Abarbeiten(ui::DispatcherPrioritaet::Hintergrund) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  std::shared_ptr<TerminalReiter> Neu(const std::string& programm, std::vector<std::string> argumente) {
    return fenster_->Neu("Test", programm, argumente, std::nullopt, {});
  }
  bool Beendet(const std::shared_ptr<TerminalReiter>& r) {
    return Bis([&] { return r->Beendet(); });
  }

  std::shared_ptr<ui::Dispatcher> dispatcher_;
  ui::Ref<TerminalFenster> fenster_;
};

TEST_F(Terminalfenster, ProgrammFehlt) {
  const auto r = Neu("/gibt/es/nicht", {});
  EXPECT_FALSE(r->Konsole());
  EXPECT_FALSE(r->Laeuft());
  EXPECT_EQ(r->KopfText(), "Test (nicht gestartet)");
  const std::string text = r->Text();
  EXPECT_EQ(text.find("„/gibt/es/nicht“ liess sich nicht starten: "), 0u) << text;
  // Tippen und Grösse tun nichts, Beenden ist sofort fertig.
  r->Sende("ls\r");
  r->SetzeGroesse(100, 30);
  EXPECT_TRUE(r->BeendeAsync().IstFertig());
  EXPECT_EQ(r->Text().find("ls"), std::string::npos);
  EXPECT_EQ(fenster_->Id(), "studio.terminal");
  EXPECT_EQ(fenster_->Register()->SelectedItem(), std::static_pointer_cast<ui::VelmorObject>(r->Kopf()));
}

TEST_F(Terminalfenster, LetzteAusgabeUndExitcode) {
  struct Fall {
    const char* Shell;
    int Code;
  } faelle[] = {{"/usr/bin/bash", 0}, {"/usr/bin/dash", 3}, {"/usr/bin/bash", 3}, {"/usr/bin/dash", 0}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.Shell) + " " + std::to_string(f.Code));
    const auto r = Neu(f.Shell, {"-c", "printf 'letzte Zeile\\n'; exit " + std::to_string(f.Code)});
    ASSERT_TRUE(Beendet(r));
    EXPECT_FALSE(r->Laeuft());
    EXPECT_EQ(r->ExitCode(), f.Code);
    EXPECT_EQ(r->KopfText(), "Test (beendet)");
    const std::string text = r->Text();
    const auto zeile = text.find("letzte Zeile\n");
    const auto ende = text.find("[Prozess beendet (Code " + std::to_string(f.Code) + ")]\n");
    ASSERT_NE(zeile, std::string::npos) << text;
    ASSERT_NE(ende, std::string::npos) << text;
    EXPECT_LT(zeile, ende);
    EXPECT_FALSE(r->Lesefehler());
  }
}

TEST_F(Terminalfenster, GroesseNachDemEnde) {
  const auto r = Neu("/usr/bin/dash", {"-c", "exit 0"});
  ASSERT_TRUE(Beendet(r));
  r->SetzeGroesse(100, 30);
  EXPECT_EQ(r->EmulatorGroesse(), std::make_pair(100, 30));
  EXPECT_EQ(r->Konsole()->Spalten(), TerminalReiter::kSpalten);
  EXPECT_EQ(r->Konsole()->Zeilen(), TerminalReiter::kZeilen);
}

TEST_F(Terminalfenster, BeendeAlleAuchOhneSighup) {
  const auto fehlt = Neu("/gibt/es/nicht", {});
  const auto a = Neu("/usr/bin/bash", {});
  const auto b = Neu("/usr/bin/dash", {"-c", "trap '' HUP; while :; do sleep 1; done"});
  const auto c = Neu("/usr/bin/dash", {});
  std::vector<pid_t> pids;
  for (const auto& r : {a, b, c})
    pids.push_back(r->Konsole()->ProzessId());
  // Die Shell in b muss ihr trap gesetzt haben, bevor SIGHUP kommt.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  auto alle = fenster_->BeendeAlleAsync();
  ASSERT_TRUE(Bis([&] { return alle.IstFertig(); }));
  for (const auto& r : {a, b, c}) {
    EXPECT_TRUE(r->Beendet());
    EXPECT_NE(r->Text().find("[Prozess beendet (Code "), std::string::npos) << r->Text();
  }
  EXPECT_FALSE(fehlt->Beendet());
  for (pid_t pid : pids)
    EXPECT_NE(::kill(pid, 0), 0) << pid;
}

TEST_F(Terminalfenster, UmlautKommtAlsUtf8An) {
  const auto r = Neu("/usr/bin/dash", {"-c", "stty -icanon -echo; head -c 2 | od -An -c; exit 0"});
  // Erst wenn stty lief, liest head roh; ein leerer Text sendet nichts.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  r->Sende("");
  r->Sende("ä");
  ASSERT_TRUE(Beendet(r)) << r->Text();
  EXPECT_NE(r->Text().find("303 244"), std::string::npos) << r->Text();
}

TEST_F(Terminalfenster, MausmeldungErreichtDasProgramm) {
  // Ein Programm im Mausmodus 1000 ohne 1006 liest den Klick in Spalte 150 als X10-Meldung, deren
  // Spaltenzeichen U+00B7 in UTF-8 zwei Bytes ist.
  const auto r = Neu("/usr/bin/python3", {"-c",
                                          "import os,tty\n"
                                          "tty.setraw(0)\n"
                                          "os.write(1,b'\\x1b[?1000h')\n"
                                          "d=b''\n"
                                          "while len(d)<7: d+=os.read(0,100)\n"
                                          "os.write(1,('GELESEN '+d.hex()+'\\r\\n').encode())\n"});
  ASSERT_TRUE(Bis([&] { return r->Ansicht()->Puffer()->Mausmodus.load() == 2; })) << r->Text();
  r->Ansicht()->MeldeMaus(0, 0, 150, true, ui::ModifierKeys::None, false);
  ASSERT_TRUE(Beendet(r)) << r->Text();
  EXPECT_NE(r->Text().find("GELESEN 1b5b4d20c2b721"), std::string::npos) << r->Text();
}

TEST_F(Terminalfenster, VieleReiterBelegenDenPoolNicht) {
  // Jede Leseschleife blockiert, solange ihr Programm lebt; der Pool muss dabei frei bleiben.
  const std::size_t n = base::ThreadPool::Standard().Threadanzahl() + 1;
  for (std::size_t i = 0; i < n; ++i)
    ASSERT_TRUE(Neu("/bin/cat", {})->Laeuft());
  auto frei = base::Starte(base::IAusfuehrer::Standard(), [] { return 42; });
  ASSERT_TRUE(frei.Warte(std::chrono::steady_clock::now() + std::chrono::seconds(10)));
  EXPECT_EQ(frei.Ergebnis(), 42);
}

TEST_F(Terminalfenster, LesenGegenSchreibenDerOberflaeche) {
  const auto r =
      Neu("/usr/bin/dash", {"-c", "i=0; while [ $i -lt 3000 ]; do echo \"Zeile $i\"; i=$((i+1)); done"});
  for (int i = 0; !r->Beendet() && i < 2000; ++i) {
    r->Schreibe("\x1b[s*\x1b[u");
    r->SetzeGroesse(60 + i % 40, 20 + i % 10);
    dispatcher_->Abarbeiten(ui::DispatcherPrioritaet::Hintergrund);
  }
  ASSERT_TRUE(Beendet(r));
  const std::string text = r->Text();
  EXPECT_NE(text.find("Zeile 2999"), std::string::npos)
      << text.substr(text.size() - std::min<std::size_t>(text.size(), 600));
}

// Schliesst die IDE, während eine Shell läuft, steht der UI-Thread still, bevor der Reiter sein
// Ende zeigt: der Dispatcher verwirft den letzten Schritt, nimmt ihn nicht mehr an oder ist ganz
// fort. Das Ende wird trotzdem fertig und gibt Kern und Pseudokonsole frei; bliebe ein Kreis,
// meldete LeakSanitizer ihn beim Ende des Programms.
TEST(TerminalNachDemUiThread, EndeGibtAllesFrei) {
  enum class Art { Verworfen, Abgelehnt, Fort };
  for (const Art art : {Art::Verworfen, Art::Abgelehnt, Art::Fort}) {
    SCOPED_TRACE(static_cast<int>(art));
    RegistriereBibliotheken();
    auto dispatcher = ui::Dispatcher::Erzeuge();
    auto fenster = ui::Neu<TerminalFenster>();
    auto reiter = fenster->Neu("Test", "/usr/bin/dash", {}, std::nullopt, {});
    ASSERT_TRUE(reiter->Laeuft());
    const std::weak_ptr<terminal::Pseudokonsole> konsole = reiter->Konsole();
    while (dispatcher->Abarbeiten(ui::DispatcherPrioritaet::Hintergrund) > 0) {
    }
    const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto ende = fenster->BeendeAlleAsync();
    // Verworfen: der letzte Schritt steht schon in der Schlange, wenn der Dispatcher endet.
    while (art == Art::Verworfen && dispatcher->Anzahl() == 0 && std::chrono::steady_clock::now() < frist)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    dispatcher->Dispose();
    if (art == Art::Fort)
      dispatcher.reset();
    ASSERT_TRUE(ende.Warte(frist));
    EXPECT_NE(reiter->Text().find("[Prozess beendet (Code "), std::string::npos) << reiter->Text();
    EXPECT_FALSE(reiter->Beendet());
    EXPECT_EQ(reiter->KopfText(), "Test");
    reiter.reset();
    fenster.reset();
    while (!konsole.expired() && std::chrono::steady_clock::now() < frist)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(konsole.expired());
  }
}

}  // namespace
}  // namespace velmor::studio::app
