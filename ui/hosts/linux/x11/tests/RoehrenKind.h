#pragma once

// Für Tests gegen fremde X11-Programme (xclip): ein RoehrenKind mit Röhren an Standardein- und -ausgabe;
// LiesAlles liest bis zum Ende seiner Ausgabe und bedient dabei die Verbindung, denn die Daten
// einer Auswahl, die wir besitzen, holt das RoehrenKind bei uns ab.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ui/hosts/linux/x11/X11.h"
#include "ui/hosts/linux/x11/X11Verbindung.h"

extern char** environ;

namespace velmor::ui::test {

// Startet ein Programm mit Röhren an Standardein- und -ausgabe.
struct RoehrenKind {
  pid_t Pid = -1;
  int Ein = -1;
  int Aus = -1;

  explicit RoehrenKind(std::vector<std::string> argumente) {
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
  ~RoehrenKind() {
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

// Startet xclip, das text in die CLIPBOARD-Auswahl stellt und ihr Besitzer bleibt, solange das
// Kind lebt; wartet, bis die Verbindung den Text liest (xclip nimmt die Auswahl erst nach dem
// Lesen seiner Eingabe). Nichts, wenn xclip fehlt oder die Auswahl nicht ankommt.
inline std::unique_ptr<RoehrenKind> XclipBietet(X11Verbindung& verbindung, const std::string& text) {
  auto kind =
      std::make_unique<RoehrenKind>(std::vector<std::string>{"xclip", "-i", "-selection", "clipboard"});
  if (kind->Pid <= 0 || write(kind->Ein, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
    return nullptr;
  kind->SchliesseEingabe();
  for (int i = 0; i < 100; ++i) {
    if (verbindung.LeseText() == text)
      return kind;
    usleep(20000);
  }
  return nullptr;
}

}  // namespace velmor::ui::test
