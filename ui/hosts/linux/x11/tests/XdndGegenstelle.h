#pragma once

// Ein fremdes XDND-Programm für Tests auf einem eigenen Xvfb: das Skript tests/data/xdnd_gegenstelle.py
// in python-xlib unter Debians /usr/bin/python3, als Quelle, als Ziel oder als Dritter. Befehle gehen
// zeilenweise hinein, jede Beobachtung kommt als Zeile zurück.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/tests/Orte.h"

extern char** environ;

namespace velmor::ui::test {

inline constexpr const char* kPython = "/usr/bin/python3";

// Ob python-xlib für Debians python3 da ist.
inline bool PythonXlibVorhanden() {
  return access(kPython, X_OK) == 0 && std::system("/usr/bin/python3 -c 'import Xlib' 2>/dev/null") == 0;
}

// Das Skript der Gegenstelle als Kind an zwei Röhren; jede Zeile, die es schreibt, bleibt im Protokoll.
class XdndGegenstelle {
 public:
  XdndGegenstelle() {
    int ein[2], aus[2];
    if (pipe2(ein, O_CLOEXEC) != 0 || pipe2(aus, O_CLOEXEC) != 0)
      return;
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, ein[0], 0);
    posix_spawn_file_actions_adddup2(&aktionen, aus[1], 1);
    const std::string skript =
        (::velmor::base::test::Testdaten("ui/hosts/linux/x11") / "xdnd_gegenstelle.py").string();
    const char* argv[] = {kPython, skript.c_str(), nullptr};
    if (posix_spawn(&pid_, kPython, &aktionen, nullptr, const_cast<char**>(argv), environ) != 0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&aktionen);
    close(ein[0]);
    close(aus[1]);
    schreib_ = ein[1];
    lies_ = aus[0];
  }
  ~XdndGegenstelle() {
    if (schreib_ >= 0)
      close(schreib_);
    if (lies_ >= 0)
      close(lies_);
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  void Sende(const std::string& befehl) {
    const std::string zeile = befehl + "\n";
    ASSERT_EQ(write(schreib_, zeile.data(), zeile.size()), static_cast<ssize_t>(zeile.size()));
  }
  // Liest, was schon da ist, höchstens ms lang.
  void Lies(int ms) {
    pollfd p{lies_, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0)
      return;
    char puffer[4096];
    const ssize_t n = read(lies_, puffer, sizeof puffer);
    if (n <= 0)
      return;
    rest_.append(puffer, static_cast<std::size_t>(n));
    for (std::size_t ende; (ende = rest_.find('\n')) != std::string::npos; rest_.erase(0, ende + 1))
      Zeilen.push_back(rest_.substr(0, ende));
  }
  // Die erste noch nicht genommene Zeile, die mit praefix beginnt.
  std::optional<std::string> Nimm(std::string_view praefix) {
    genommen_.resize(Zeilen.size());
    for (std::size_t i = 0; i < Zeilen.size(); ++i)
      if (!genommen_[i] && Zeilen[i].starts_with(praefix)) {
        genommen_[i] = true;
        return Zeilen[i];
      }
    return std::nullopt;
  }
  std::size_t Zaehle(std::string_view praefix) const {
    return static_cast<std::size_t>(std::count_if(
        Zeilen.begin(), Zeilen.end(), [&](const std::string& z) { return z.starts_with(praefix); }));
  }

  std::vector<std::string> Zeilen;

 private:
  pid_t pid_ = -1;
  int schreib_ = -1, lies_ = -1;
  std::string rest_;
  std::vector<bool> genommen_;
};

}  // namespace velmor::ui::test
