#pragma once

// Ein eigener Xvfb für einen Test: der Server sucht sich mit -displayfd eine freie Nummer und
// meldet sie über eine Röhre; beendet wird er mit dem Objekt.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace velmor::ui::test {

class Xvfb {
 public:
  // Zusätzliche Argumente, z. B. {"-extension", "MIT-SHM"}; vorsatz startet den Server über ein
  // anderes Programm, z. B. {"unshare", "--ipc"}.
  explicit Xvfb(std::vector<std::string> extra = {}, std::string groesse = "640x480x24",
                std::vector<std::string> vorsatz = {}) {
    int roehre[2];
    if (pipe2(roehre, O_CLOEXEC) != 0)
      return;
    std::string fd = std::to_string(roehre[1] + 100);
    std::vector<std::string> argumente = {"Xvfb", "-displayfd", fd,          "-screen",
                                          "0",    groesse,      "-nolisten", "tcp"};
    argumente.insert(argumente.end(), extra.begin(), extra.end());
    argumente.insert(argumente.begin(), vorsatz.begin(), vorsatz.end());
    std::vector<char*> argv;
    for (auto& a : argumente)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, roehre[1], roehre[1] + 100);
    posix_spawn_file_actions_addopen(&aktionen, 2, "/dev/null", O_WRONLY, 0);
    const int r = posix_spawnp(&pid_, argv[0], &aktionen, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&aktionen);
    close(roehre[1]);
    if (r != 0) {
      pid_ = -1;
      close(roehre[0]);
      return;
    }
    std::string nummer;
    char c;
    while (read(roehre[0], &c, 1) == 1 && c != '\n')
      nummer += c;
    close(roehre[0]);
    if (!nummer.empty())
      name_ = ":" + nummer;
  }
  ~Xvfb() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status;
      waitpid(pid_, &status, 0);
    }
  }
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  bool Laeuft() const noexcept { return !name_.empty(); }
  const std::string& Name() const noexcept { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace velmor::ui::test
