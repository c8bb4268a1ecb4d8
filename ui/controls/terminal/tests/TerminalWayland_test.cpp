// Die Ablage der Terminalansicht über ein echtes Wayland-Fenster auf sway ohne Bildschirm, gegen
// wl-paste und wl-copy als anderen Client: wl-paste liest die kopierte Auswahl, und was wl-copy
// anbietet, geht eingefügt mit CR an das Programm.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "terminal/Emulator.h"
#include "ui/controls/terminal/TerminalSpiegel.h"
#include "ui/controls/terminal/TerminalView.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/hosts/linux/wayland/tests/Sway.h"

namespace velmor::ui {
namespace {

// Ein Kind, dessen Standardausgabe in eine Röhre geht.
struct Kind {
  pid_t pid = -1;
  int aus = -1;
  std::string gelesen;

  explicit Kind(std::vector<std::string> argumente) {
    int r[2];
    if (pipe2(r, O_CLOEXEC) != 0)
      return;
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, r[1], 1);
    pid = test::Starte(std::move(argumente), &aktionen);
    posix_spawn_file_actions_destroy(&aktionen);
    close(r[1]);
    aus = r[0];
    fcntl(aus, F_SETFL, O_NONBLOCK);
  }
  ~Kind() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      test::Warte(pid);
    }
    if (aus >= 0)
      close(aus);
  }
  // Liest, was anliegt; true am Ende der Ausgabe.
  bool Lies() {
    char puffer[4096];
    for (;;) {
      const ssize_t n = read(aus, puffer, sizeof puffer);
      if (n > 0)
        gelesen.append(puffer, static_cast<std::size_t>(n));
      else
        return n == 0;
    }
  }
};

TEST(TerminalWayland, KopierenUndEinfuegenGegenWlClipboard) {
  test::Sway s;
  if (!s.c.Laeuft())
    GTEST_SKIP() << "sway startet nicht";
  ASSERT_TRUE(s.v);
  // Ein Tastendruck gibt dem Fenster den Tastaturfokus und die Serial eines echten Ereignisses.
  ASSERT_TRUE(s.bereit && s.Fuehre({"wtype", "-s", "200", "x"}, [&] { return s.Text() == "x"; }));

  auto dispatcher = Dispatcher::Aktuell() ? Dispatcher::Aktuell() : Dispatcher::Erzeuge();
  auto puffer = std::make_shared<TerminalPuffer>(20, 4, 10);
  terminal::Emulator emulator(20, 4, 10);
  TerminalSpiegel spiegel(&emulator, puffer.get());
  Ref<TerminalView> ansicht = Neu<TerminalView>();
  ansicht->SetPuffer(puffer);
  std::vector<std::string> gesendet;
  auto abo = ansicht->Senden().Abonniere([&](const std::string& t) { gesendet.push_back(t); });
  test::Testfenster f(ansicht, 200, 100);
  f.Eingabe().Zwischenablage = std::dynamic_pointer_cast<IHostAblage>(s.fenster);
  ASSERT_TRUE(f.Eingabe().Zwischenablage);
  // Eine umgebrochene Zeile kommt als eine heraus.
  spiegel.Schreibe("0123456789abcdefghijKLM \xe2\x82\xac\r\nzwei");
  ansicht->BeginneAuswahl(0, 0, TerminalAuswahlart::Zeilen);
  ansicht->SetzeAuswahlEnde(2, 0);
  ASSERT_TRUE(ansicht->Kopiere());
  {
    Kind leser({"wl-paste", "-n"});
    ASSERT_GT(leser.pid, 0) << "wl-paste fehlt (tools/pakete/wayland.txt)";
    ASSERT_TRUE(test::Pumpe(
        *s.v, [&] { return leser.Lies(); }, 10000));
    EXPECT_EQ(leser.gelesen, "0123456789abcdefghijKLM \xe2\x82\xac\nzwei");
  }

  Kind kopie({"wl-copy", "--foreground", "make\nmake install"});
  ASSERT_TRUE(test::Pumpe(
      *s.v, [&] { return !s.v->AblageQuelle() && s.v->LeseText() == "make\nmake install"; }, 5000));
  EXPECT_TRUE(ansicht->FuegeAusAblageEin());
  EXPECT_EQ(gesendet, std::vector<std::string>{"make\rmake install"});
}

}  // namespace
}  // namespace velmor::ui
