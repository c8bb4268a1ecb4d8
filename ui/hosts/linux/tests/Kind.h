#pragma once

// Für Tests: startet "sh -c befehl" mit der Standardausgabe (oder -eingabe) an einer Röhre und
// gibt das andere Ende zurück; Abbau beendet und erntet das Kind.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

extern char** environ;

namespace velmor::ui::test {

class Kind {
 public:
  // schreibtUns: das Kind schreibt auf seine Ausgabe, wir lesen (Fd() ist das Leseende);
  // sonst liest das Kind seine Eingabe, und Fd() ist das Schreibende.
  Kind(const std::string& befehl, bool schreibtUns = true) {
    int r[2];
    if (pipe2(r, O_CLOEXEC) != 0)
      return;
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, schreibtUns ? r[1] : r[0], schreibtUns ? 1 : 0);
    const char* argv[] = {"sh", "-c", befehl.c_str(), nullptr};
    posix_spawn(&pid_, "/bin/sh", &aktionen, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&aktionen);
    fd_ = schreibtUns ? r[0] : r[1];
    close(schreibtUns ? r[1] : r[0]);
  }
  Kind(const Kind&) = delete;
  Kind& operator=(const Kind&) = delete;
  ~Kind() {
    if (fd_ >= 0)
      close(fd_);
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  int Fd() const noexcept { return fd_; }
  // Gibt das Ende ab (der Aufrufer schließt es).
  int Nimm() noexcept {
    int f = fd_;
    fd_ = -1;
    return f;
  }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
};

}  // namespace velmor::ui::test
