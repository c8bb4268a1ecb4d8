// Die Zwischenablage eines Eingabefelds über ein echtes X11-Fenster auf einem eigenen Xvfb, gegen
// xclip als fremdes Programm: xclip liest, was die Box kopierte, und die Box fügt ein, was xclip
// in die CLIPBOARD-Auswahl stellte (zwei Zeilen in eine einzeilige und eine mehrzeilige Box).

#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "ui/controls/text/tests/Textfeld.h"
#include "ui/hosts/linux/x11/X11.h"
#include "ui/hosts/linux/x11/X11Fenster.h"
#include "ui/hosts/linux/x11/X11Verbindung.h"
#include "ui/hosts/linux/x11/tests/Xvfb.h"

extern char** environ;

namespace velmor::ui {
namespace {

using test::Feldbaum;

// Startet ein Programm mit Röhren an Standardein- und -ausgabe.
struct Kind {
  pid_t Pid = -1;
  int Ein = -1;
  int Aus = -1;

  explicit Kind(std::vector<std::string> argumente) {
    int ein[2], aus[2];
    if (pipe2(ein, O_CLOEXEC) != 0 || pipe2(aus, O_CLOEXEC) != 0)
      return;
    std::vector<char*> argv;
    for (auto& a : argumente)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, ein[0], 0);
    posix_spawn_file_actions_adddup2(&aktionen, aus[1], 1);
    posix_spawn_file_actions_addopen(&aktionen, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&Pid, argv[0], &aktionen, nullptr, argv.data(), environ) != 0)
      Pid = -1;
    posix_spawn_file_actions_destroy(&aktionen);
    close(ein[0]);
    close(aus[1]);
    Ein = ein[1];
    Aus = aus[0];
  }
  ~Kind() {
    if (Ein >= 0)
      close(Ein);
    if (Aus >= 0)
      close(Aus);
    if (Pid > 0) {
      kill(Pid, SIGTERM);
      int status;
      waitpid(Pid, &status, 0);
    }
  }
  void SchliesseEingabe() {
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

TEST(TextBoxX11, KopierenUndEinfuegenGegenXclip) {
  test::Xvfb server;
  if (!server.Laeuft())
    GTEST_SKIP() << "Xvfb fehlt";
  setenv("DISPLAY", server.Name().c_str(), 1);
  auto verbindung = X11Verbindung::Verbinde();
  ASSERT_NE(verbindung, nullptr);
  FensterOptionen o{std::nullopt, 400, 300, true};
  auto fenster = std::dynamic_pointer_cast<X11Fenster>(verbindung->ErzeugeFenster(&o));
  ASSERT_NE(fenster, nullptr);

  Feldbaum f;
  auto b = f.Lege();
  auto m = f.Lege(true);
  f.F.Eingabe().Zwischenablage = fenster;
  b->SetText("Grüße aus dem Feld");
  b->Select(6, 3);
  ASSERT_TRUE(b->Copy());
  {
    Kind leser({"xclip", "-o", "-selection", "clipboard"});
    ASSERT_GT(leser.Pid, 0) << "xclip fehlt (tools/pakete/x11.txt)";
    leser.SchliesseEingabe();
    EXPECT_EQ(leser.LiesAlles(*verbindung), "aus");
  }

  // xclip stellt zwei Zeilen in die Auswahl und bleibt ihr Besitzer, bis jemand anderes sie nimmt.
  Kind schreiber({"xclip", "-i", "-selection", "clipboard"});
  ASSERT_GT(schreiber.Pid, 0);
  const std::string zwei = "erste Zeile\nzweite Zeile";
  ASSERT_EQ(write(schreiber.Ein, zwei.data(), zwei.size()), static_cast<ssize_t>(zwei.size()));
  schreiber.SchliesseEingabe();
  // xclip gibt die Auswahl erst nach dem Lesen seiner Eingabe ab; warten, bis sie ihm gehört.
  std::optional<std::string> gelesen;
  for (int i = 0; i < 100 && gelesen != zwei; ++i) {
    gelesen = verbindung->LeseText();
    if (gelesen != zwei)
      usleep(20000);
  }
  ASSERT_EQ(gelesen, zwei);
  b->SetText("");
  EXPECT_TRUE(b->Paste());
  EXPECT_EQ(b->Text(), "erste Zeile");
  EXPECT_TRUE(m->Paste());
  EXPECT_EQ(m->Text(), zwei);
}

}  // namespace
}  // namespace velmor::ui
