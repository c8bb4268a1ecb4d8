/*
 * Starts weston or sway as a child process in a fresh directory under /tmp and waits until its
 * socket appears there. The constructor throws nothing of its own on failure: it returns early or
 * runs out of time, so a test asks Laeuft before it goes on. Waehle then points the environment of
 * the test process at the socket, and Swaymsg steers a running sway through its IPC socket. The
 * destructor ends the child first and deletes the directory afterwards.
 */
#pragma once

// Ein echter Compositor ohne Bildschirm für einen Test: weston mit seinem headless-Backend oder
// sway mit WLR_BACKENDS=headless und dem Pixman-Renderer, je in einem eigenen Laufzeitordner.
// sway läuft nicht als root; unter root wird es als Benutzer 65534 gestartet, der Test verbindet
// sich trotzdem (root darf jeden Socket öffnen). Beendet wird er mit dem Objekt.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace velmor::ui::test {

class Compositor {
 public:
  enum class Art { Weston, Sway };

  // westonShell: "desktop-shell.so" oder "kiosk-shell.so" (Fenster in Ausgabegrösse).
  explicit Compositor(Art art, std::string westonShell = "desktop-shell.so") : art_(art) {
    char muster[] = "/tmp/velmor-wayland-XXXXXX";
    if (!mkdtemp(muster))
      return;
    // From here on the destructor deletes the directory, also after one of the early returns
    // below. While ordner_ is empty it deletes nothing.
    ordner_ = muster;
    const bool root = geteuid() == 0;
    std::vector<std::string> argumente;
    std::vector<std::string> umgebung = {"XDG_RUNTIME_DIR=" + ordner_, "HOME=" + ordner_};
    if (art == Art::Weston) {
      argumente = {"weston",
                   "--backend=headless-backend.so",
                   "--socket=wayland-velmor",
                   "--idle-time=0",
                   "--width=1920",
                   "--height=1080",
                   "--shell=" + westonShell};
      socket_ = ordner_ + "/wayland-velmor";
    } else {
      const std::string konfig = ordner_ + "/sway.conf";
      FILE* f = std::fopen(konfig.c_str(), "w");
      if (!f)
        return;
      std::fputs("output HEADLESS-1 resolution 1280x720\n", f);
      std::fclose(f);
      if (root) {
        chown(ordner_.c_str(), 65534, 65534);
        chown(konfig.c_str(), 65534, 65534);
        // setpriv becomes sway through exec, so pid_ names sway itself and SIGTERM reaches it.
        // Directory and configuration change owner first, because user 65534 must read the one and
        // create sockets in the other.
        argumente = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
      }
      for (const char* a : {"sway", "-c"})
        argumente.push_back(a);
      argumente.push_back(konfig);
      umgebung.insert(umgebung.end(),
                      {"WLR_BACKENDS=headless", "WLR_RENDERER=pixman", "WLR_LIBINPUT_NO_DEVICES=1"});
      // Unlike weston, sway is given no socket name here; the wait below relies on it choosing
      // wayland-1 in the fresh directory.
      socket_ = ordner_ + "/wayland-1";
    }
    chmod(ordner_.c_str(), 0700);
    // Variables set above are not taken over a second time, and an inherited WAYLAND_ or DISPLAY
    // value would point the child at the surrounding session.
    for (char** e = environ; *e; ++e) {
      const std::string_view s = *e;
      if (!s.starts_with("XDG_RUNTIME_DIR=") && !s.starts_with("HOME=") && !s.starts_with("WAYLAND_") &&
          !s.starts_with("DISPLAY=") && !s.starts_with("SWAYSOCK="))
        umgebung.emplace_back(s);
    }
    // Both arrays point into the strings, so argumente and umgebung must not change until
    // posix_spawnp has returned.
    std::vector<char*> argv, envp;
    for (auto& a : argumente)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : umgebung)
      envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_addopen(&aktionen, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&aktionen, 2, "/dev/null", O_WRONLY, 0);
    const int r = posix_spawnp(&pid_, argv[0], &aktionen, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&aktionen);
    if (r != 0) {
      pid_ = -1;
      return;
    }
    // When the ten seconds run out, laeuft_ stays false but pid_ stays set, so the destructor
    // still ends the child.
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < ende) {
      bool fertig = std::filesystem::exists(socket_);
      // sway's IPC socket is a second file, and Swaymsg needs it.
      if (art == Art::Sway)
        fertig = fertig && !IpcSocket().empty();
      if (fertig) {
        laeuft_ = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ~Compositor() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status;
      waitpid(pid_, &status, 0);
    }
    if (!ordner_.empty()) {
      std::error_code f;
      std::filesystem::remove_all(ordner_, f);
    }
  }
  Compositor(const Compositor&) = delete;
  Compositor& operator=(const Compositor&) = delete;

  bool Laeuft() const noexcept { return laeuft_; }
  // Setzt WAYLAND_DISPLAY auf den Socket (ein absoluter Pfad) und löscht WAYLAND_SOCKET.
  void Waehle() const {
    // libwayland-client prefers WAYLAND_SOCKET, so a leftover value would win over the path set
    // next.
    unsetenv("WAYLAND_SOCKET");
    setenv("WAYLAND_DISPLAY", socket_.c_str(), 1);
  }
  std::string IpcSocket() const {
    std::error_code f;
    for (const auto& e : std::filesystem::directory_iterator(ordner_, f))
      if (e.path().filename().string().starts_with("sway-ipc."))
        return e.path().string();
    return {};
  }
  // swaymsg mit dem Befehl; sein Exit-Code.
  int Swaymsg(const std::string& befehl) const {
    std::string sock = "SWAYSOCK=" + IpcSocket();
    std::vector<std::string> argumente = {"swaymsg", befehl};
    std::vector<char*> argv;
    for (auto& a : argumente)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    // swaymsg gets SWAYSOCK as its whole environment; posix_spawnp still finds the program through
    // the PATH of the test process.
    std::vector<char*> envp = {sock.data(), nullptr};
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_addopen(&aktionen, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    const int r = posix_spawnp(&pid, "swaymsg", &aktionen, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&aktionen);
    if (r != 0)
      return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    // A swaymsg ended by a signal gives -1, like one that could not be started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  Art art_;
  pid_t pid_ = -1;
  std::string ordner_, socket_;
  bool laeuft_ = false;
};

}  // namespace velmor::ui::test
