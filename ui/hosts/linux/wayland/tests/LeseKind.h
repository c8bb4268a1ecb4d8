#pragma once

// Für Tests gegen fremde Wayland-Programme (wl-copy, wl-paste): ein LeseKind, dessen Standardausgabe
// in eine nicht blockierende Röhre geht, die der Test liest, während er die Verbindung pumpt.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ui/hosts/linux/wayland/tests/Sway.h"

namespace velmor::ui::test {

// Ein LeseKind, dessen Standardausgabe in eine Röhre geht, die der Test liest oder liegen lässt.
struct LeseKind {
  pid_t pid = -1;
  int aus = -1;
  std::string gelesen;

  explicit LeseKind(std::vector<std::string> argumente) {
    int r[2];
    if (pipe2(r, O_CLOEXEC) != 0)
      return;
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, r[1], 1);
    pid = Starte(std::move(argumente), &aktionen);
    posix_spawn_file_actions_destroy(&aktionen);
    close(r[1]);
    aus = r[0];
    fcntl(aus, F_SETFL, O_NONBLOCK);
  }
  ~LeseKind() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      Warte(pid);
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

}  // namespace velmor::ui::test
