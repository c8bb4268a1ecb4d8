// Die Ablage der Terminalansicht über ein echtes X11-Fenster auf einem eigenen Xvfb, gegen xclip als
// fremdes Programm: xclip liest die kopierte Auswahl (zwei Zeilen, LF ohne Leerzeichen am Ende), und
// was xclip in die CLIPBOARD-Auswahl stellt, geht eingefügt mit CR an das Programm.

#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "terminal/Emulator.h"
#include "ui/controls/terminal/TerminalSpiegel.h"
#include "ui/controls/terminal/TerminalView.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/hosts/linux/x11/X11.h"
#include "ui/hosts/linux/x11/X11Fenster.h"
#include "ui/hosts/linux/x11/X11Verbindung.h"
#include "ui/hosts/linux/x11/tests/Xvfb.h"

extern char** environ;

namespace velmor::ui {
namespace {

// xclip mit Röhren an Standardein- und -ausgabe.
struct Xclip {
  pid_t Pid = -1;
  int Ein = -1, Aus = -1;

  explicit Xclip(const char* richtung) {
    int ein[2], aus[2];
    if (pipe2(ein, O_CLOEXEC) != 0 || pipe2(aus, O_CLOEXEC) != 0)
      return;
    char* argv[] = {const_cast<char*>("xclip"), const_cast<char*>(richtung), const_cast<char*>("-selection"),
                    const_cast<char*>("clipboard"), nullptr};
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, ein[0], 0);
    posix_spawn_file_actions_adddup2(&aktionen, aus[1], 1);
    posix_spawn_file_actions_addopen(&aktionen, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&Pid, argv[0], &aktionen, nullptr, argv, environ) != 0)
      Pid = -1;
    posix_spawn_file_actions_destroy(&aktionen);
    close(ein[0]);
    close(aus[1]);
    Ein = ein[1];
    Aus = aus[0];
  }
  ~Xclip() {
    SchliesseEingabe();
    close(Aus);
    if (Pid > 0) {
      kill(Pid, SIGTERM);
      int status;
      waitpid(Pid, &status, 0);
    }
  }
  void SchliesseEingabe() {
    if (Ein >= 0)
      close(Ein);
    Ein = -1;
  }
  // Liest bis zum Ende der Ausgabe und bedient dabei die Verbindung; höchstens fünf Sekunden.
  std::string LiesAlles(X11Verbindung& v) {
    std::string text;
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < ende) {
      v.Bereit(true, 0);
      X11::Flush(v.Anzeige());
      pollfd p{Aus, POLLIN, 0};
      if (poll(&p, 1, 5) <= 0)
        continue;
      char puffer[256];
      const ssize_t n = read(Aus, puffer, sizeof puffer);
      if (n <= 0)
        break;
      text.append(puffer, static_cast<std::size_t>(n));
    }
    return text;
  }
};

TEST(TerminalX11, KopierenUndEinfuegenGegenXclip) {
  test::Xvfb server;
  if (!server.Laeuft())
    GTEST_SKIP() << "Xvfb fehlt";
  setenv("DISPLAY", server.Name().c_str(), 1);
  auto verbindung = X11Verbindung::Verbinde();
  ASSERT_NE(verbindung, nullptr);
  FensterOptionen o{std::nullopt, 400, 300, true};
  auto fenster = std::dynamic_pointer_cast<X11Fenster>(verbindung->ErzeugeFenster(&o));
  ASSERT_NE(fenster, nullptr);

  auto dispatcher = Dispatcher::Aktuell() ? Dispatcher::Aktuell() : Dispatcher::Erzeuge();
  auto puffer = std::make_shared<TerminalPuffer>(20, 4, 10);
  terminal::Emulator emulator(20, 4, 10);
  TerminalSpiegel spiegel(&emulator, puffer.get());
  Ref<TerminalView> ansicht = Neu<TerminalView>();
  ansicht->SetPuffer(puffer);
  std::vector<std::string> gesendet;
  auto abo = ansicht->Senden().Abonniere([&](const std::string& t) { gesendet.push_back(t); });
  test::Testfenster f(ansicht, 200, 100);
  f.Eingabe().Zwischenablage = fenster;
  spiegel.Schreibe(
      "Gr\xc3\xbc\xc3\x9f"
      "e   \r\n\xe6\x97\xa5\xe6\x9c\xac x");
  ansicht->BeginneAuswahl(0, 0, TerminalAuswahlart::Zeichen);
  ansicht->SetzeAuswahlEnde(1, 19);
  ASSERT_TRUE(ansicht->Kopiere());
  {
    Xclip leser("-o");
    ASSERT_GT(leser.Pid, 0) << "xclip fehlt (tools/pakete/x11.txt)";
    leser.SchliesseEingabe();
    EXPECT_EQ(leser.LiesAlles(*verbindung),
              "Gr\xc3\xbc\xc3\x9f"
              "e\n\xe6\x97\xa5\xe6\x9c\xac x");
  }

  Xclip schreiber("-i");
  ASSERT_GT(schreiber.Pid, 0);
  const std::string zwei = "ls -l\nexit\n";
  ASSERT_EQ(write(schreiber.Ein, zwei.data(), zwei.size()), static_cast<ssize_t>(zwei.size()));
  schreiber.SchliesseEingabe();
  // xclip nimmt die Auswahl erst nach dem Lesen seiner Eingabe; warten, bis sie ihm gehört.
  std::optional<std::string> gelesen;
  for (int i = 0; i < 100 && gelesen != zwei; ++i) {
    gelesen = verbindung->LeseText();
    if (gelesen != zwei)
      usleep(20000);
  }
  ASSERT_EQ(gelesen, zwei);
  EXPECT_TRUE(ansicht->FuegeAusAblageEin());
  EXPECT_EQ(gesendet, std::vector<std::string>{"ls -l\rexit\r"});
}

}  // namespace
}  // namespace velmor::ui
