#include "base/Prozess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <string_view>
#include <thread>

#include "base/Fehler.h"

namespace velmor::base {

namespace {

// Der Suchpfad, den execvp ohne PATH nimmt.
constexpr std::string_view kStandardSuchpfad = "/bin:/usr/bin";
// Ohne pidfd wird das Warten mit Frist in diesen Schritten nachgesehen.
constexpr auto kNachsehschritt = std::chrono::milliseconds(10);

std::string Startsatz(const std::string& programm) {
  return "Das Programm „" + programm + "“ konnte nicht gestartet werden";
}

bool HatNullbyte(std::string_view text) {
  return text.find('\0') != std::string_view::npos;
}

void Pruefe(const ProzessStart& start) {
  if (start.Programm.empty())
    throw ArgumentNullFehler("Programm");
  if (HatNullbyte(start.Programm))
    throw ArgumentFehler("Der Programmname enthält ein Nullbyte.", "Programm");
  for (const auto& argument : start.Argumente) {
    if (HatNullbyte(argument))
      throw ArgumentFehler("Ein Argument enthält ein Nullbyte.", "Argumente");
  }
  for (const auto& [name, wert] : start.Umgebung) {
    if (name.empty() || name.find('=') != std::string::npos || HatNullbyte(name) ||
        (wert && HatNullbyte(*wert)))
      throw ArgumentFehler("Die Umgebungsvariable „" + name + "“ ist ungültig.", "Umgebung");
  }
  if (start.Arbeitsordner && (start.Arbeitsordner->empty() || HatNullbyte(*start.Arbeitsordner)))
    throw ArgumentFehler("Der Arbeitsordner ist ungültig.", "Arbeitsordner");
}

// Die geerbte Umgebung mit den Zusätzen des Starts darüber; Einträge ohne Wert nehmen die
// Variable heraus.
std::vector<std::string> BaueUmgebung(const ProzessStart& start) {
  std::vector<std::string> umgebung;
  for (char** eintrag = environ; eintrag && *eintrag; ++eintrag)
    umgebung.emplace_back(*eintrag);
  for (const auto& [name, wert] : start.Umgebung) {
    const std::string vorn = name + "=";
    const auto hatNamen = [&](const std::string& e) { return e.starts_with(vorn); };
    if (!wert) {
      std::erase_if(umgebung, hatNamen);
      continue;
    }
    auto alt = std::find_if(umgebung.begin(), umgebung.end(), hatNamen);
    if (alt != umgebung.end())
      *alt = vorn + *wert;
    else
      umgebung.push_back(vorn + *wert);
  }
  return umgebung;
}

std::string_view Suchpfad(const std::vector<std::string>& umgebung) {
  for (const auto& eintrag : umgebung) {
    if (eintrag.starts_with("PATH="))
      return std::string_view(eintrag).substr(5);
  }
  return kStandardSuchpfad;
}

// Sucht wie execvp, aber vorab, damit ein fehlendes Programm ein Fehler des Starts wird. Der
// gelieferte Pfad gilt im Arbeitsordner des Kindes, dort wird er ausgeführt.
std::string SucheProgramm(const ProzessStart& start, std::string_view suchpfad) {
  int fehler = ENOENT;
  std::size_t anfang = 0;
  for (;;) {
    const std::size_t ende = std::min(suchpfad.find(':', anfang), suchpfad.size());
    // Ein leerer Eintrag steht wie bei execvp für den aktuellen Ordner.
    const std::string_view ordner = ende > anfang ? suchpfad.substr(anfang, ende - anfang) : ".";
    const std::string kandidat = std::string(ordner) + "/" + start.Programm;
    const std::string hier =
        kandidat.front() != '/' && start.Arbeitsordner ? *start.Arbeitsordner + "/" + kandidat : kandidat;
    struct stat info {};
    if (::stat(hier.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
      if (::access(hier.c_str(), X_OK) == 0)
        return kandidat;
      fehler = EACCES;
    }
    if (ende == suchpfad.size())
      break;
    anfang = ende + 1;
  }
  throw EaFehler::AusErrno(Startsatz(start.Programm), fehler);
}

void PruefeArbeitsordner(const ProzessStart& start) {
  const std::string& ordner = *start.Arbeitsordner;
  struct stat info {};
  int fehler = 0;
  if (::stat(ordner.c_str(), &info) < 0)
    fehler = errno;
  else if (!S_ISDIR(info.st_mode))
    fehler = ENOTDIR;
  else if (::access(ordner.c_str(), X_OK) < 0)
    fehler = errno;
  if (fehler != 0)
    throw EaFehler::AusErrno("Das Programm „" + start.Programm + "“ konnte im Arbeitsordner „" + ordner +
                                 "“ nicht gestartet werden",
                             fehler);
}

ProzessEnde Entschluessele(int status) {
  if (WIFSIGNALED(status))
    return {128 + WTERMSIG(status), WTERMSIG(status)};
  return {WEXITSTATUS(status), 0};
}

class Startattribute {
 public:
  Startattribute() {
    ::posix_spawnattr_init(&attr_);
    sigset_t leer;
    sigemptyset(&leer);
    // Kein Signal bleibt für das Kind ignoriert, auch SIGPIPE nicht, das dieser Prozess ignoriert.
    sigset_t standard;
    sigemptyset(&standard);
    for (int signal = 1; signal < 32; ++signal) {
      if (signal != SIGKILL && signal != SIGSTOP)
        sigaddset(&standard, signal);
    }
    ::posix_spawnattr_setflags(&attr_,
                               POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    ::posix_spawnattr_setpgroup(&attr_, 0);
    ::posix_spawnattr_setsigmask(&attr_, &leer);
    ::posix_spawnattr_setsigdefault(&attr_, &standard);
  }
  Startattribute(const Startattribute&) = delete;
  Startattribute& operator=(const Startattribute&) = delete;
  ~Startattribute() { ::posix_spawnattr_destroy(&attr_); }
  const posix_spawnattr_t* Zeiger() const { return &attr_; }

 private:
  posix_spawnattr_t attr_;
};

class Dateiaktionen {
 public:
  Dateiaktionen() { ::posix_spawn_file_actions_init(&aktionen_); }
  Dateiaktionen(const Dateiaktionen&) = delete;
  Dateiaktionen& operator=(const Dateiaktionen&) = delete;
  ~Dateiaktionen() { ::posix_spawn_file_actions_destroy(&aktionen_); }
  posix_spawn_file_actions_t* Zeiger() { return &aktionen_; }

 private:
  posix_spawn_file_actions_t aktionen_;
};

void PruefeAktion(int fehler, const std::string& programm) {
  if (fehler != 0)
    throw EaFehler::AusErrno(Startsatz(programm), fehler);
}

// Ein Rohr für einen Standardkanal. Das Kindende liegt nicht auf 0 bis 2, damit dup2 es sicher auf
// seinen Platz bringt (dup2 auf sich selbst ließe close-on-exec stehen).
struct Rohr {
  Dateideskriptor eltern;
  Dateideskriptor kind;
};

Rohr OeffneRohr(bool kind_liest, const std::string& programm) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) < 0)
    throw EaFehler::AusErrno(Startsatz(programm));
  Dateideskriptor lesen(fds[0]), schreiben(fds[1]);
  Rohr rohr{kind_liest ? std::move(schreiben) : std::move(lesen),
            kind_liest ? std::move(lesen) : std::move(schreiben)};
  if (rohr.kind.Fd() <= STDERR_FILENO) {
    Dateideskriptor hoeher(::fcntl(rohr.kind.Fd(), F_DUPFD_CLOEXEC, STDERR_FILENO + 1));
    if (!hoeher)
      throw EaFehler::AusErrno(Startsatz(programm));
    rohr.kind = std::move(hoeher);
  }
  return rohr;
}

}  // namespace

std::unique_ptr<Prozess> Prozess::Starte(const ProzessStart& start) {
  Pruefe(start);
  const std::vector<std::string> umgebung = BaueUmgebung(start);
  if (start.Arbeitsordner)
    PruefeArbeitsordner(start);
  const std::string pfad = start.Programm.find('/') != std::string::npos
                               ? start.Programm
                               : SucheProgramm(start, Suchpfad(umgebung));

  auto prozess = std::make_unique<Prozess>(Schluessel{});
  prozess->programm_ = start.Programm;

  Dateiaktionen aktionen;
  std::vector<Dateideskriptor> kindenden;
  struct Kanal {
    Umleitung art;
    int ziel;
    const char* name;
    std::shared_ptr<Datenstrom>* strom;
  };
  const Kanal kanaele[] = {
      {start.Eingabe, STDIN_FILENO, "Standardeingabe", &prozess->eingabe_},
      {start.Ausgabe, STDOUT_FILENO, "Standardausgabe", &prozess->ausgabe_},
      {start.Fehlerausgabe, STDERR_FILENO, "Fehlerausgabe", &prozess->fehlerausgabe_},
  };
  for (const Kanal& kanal : kanaele) {
    if (kanal.art == Umleitung::Rohr) {
      Rohr rohr = OeffneRohr(kanal.ziel == STDIN_FILENO, start.Programm);
      PruefeAktion(::posix_spawn_file_actions_adddup2(aktionen.Zeiger(), rohr.kind.Fd(), kanal.ziel),
                   start.Programm);
      kindenden.push_back(std::move(rohr.kind));
      *kanal.strom = std::make_shared<Datenstrom>(std::move(rohr.eltern),
                                                  std::string(kanal.name) + " von " + start.Programm);
    } else if (kanal.art == Umleitung::Verwerfen) {
      PruefeAktion(::posix_spawn_file_actions_addopen(aktionen.Zeiger(), kanal.ziel, "/dev/null", O_RDWR, 0),
                   start.Programm);
    }
  }
  // Auch Deskriptoren, die anderswo ohne close-on-exec geöffnet wurden, erreichen das Kind nicht.
  PruefeAktion(::posix_spawn_file_actions_addclosefrom_np(aktionen.Zeiger(), STDERR_FILENO + 1),
               start.Programm);
  if (start.Arbeitsordner) {
    PruefeAktion(::posix_spawn_file_actions_addchdir_np(aktionen.Zeiger(), start.Arbeitsordner->c_str()),
                 start.Programm);
  }

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(start.Programm.c_str()));
  for (const auto& argument : start.Argumente)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const auto& eintrag : umgebung)
    envp.push_back(const_cast<char*>(eintrag.c_str()));
  envp.push_back(nullptr);

  // glibc meldet Fehler der Dateiaktionen und von exec als Rückgabewert, nicht als Code 127.
  Startattribute attribute;
  pid_t pid = -1;
  const int fehler =
      ::posix_spawn(&pid, pfad.c_str(), aktionen.Zeiger(), attribute.Zeiger(), argv.data(), envp.data());
  if (fehler != 0)
    throw EaFehler::AusErrno(Startsatz(start.Programm), fehler);
  prozess->pid_ = pid;
  // Solange das Kind nicht abgeholt ist, kann seine Nummer nicht neu vergeben sein.
  prozess->pidfd_ = Dateideskriptor(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
  return prozess;
}

Prozess::~Prozess() {
  std::lock_guard lock(sperre_);
  if (pid_ < 0 || ende_)
    return;
  const pid_t pid = pid_;
  if (geloest_) {
    try {
      std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
      }).detach();
    } catch (...) {
      // Ohne Thread bleibt das Kind nach seinem Ende ein Zombie, bis dieser Prozess endet.
    }
    return;
  }
  ::kill(-pid, SIGKILL);
  ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

std::shared_ptr<Datenstrom> Prozess::Eingabe() const {
  if (!eingabe_)
    throw UngueltigeOperationFehler("Die Standardeingabe von „" + programm_ + "“ ist nicht umgeleitet.");
  return eingabe_;
}

std::shared_ptr<Datenstrom> Prozess::Ausgabe() const {
  if (!ausgabe_)
    throw UngueltigeOperationFehler("Die Standardausgabe von „" + programm_ + "“ ist nicht umgeleitet.");
  return ausgabe_;
}

std::shared_ptr<Datenstrom> Prozess::Fehlerausgabe() const {
  if (!fehlerausgabe_)
    throw UngueltigeOperationFehler("Die Fehlerausgabe von „" + programm_ + "“ ist nicht umgeleitet.");
  return fehlerausgabe_;
}

void Prozess::SignalisiereGruppe(int signal) {
  std::lock_guard lock(sperre_);
  // Die Gruppe kann das abgeholte Kind überleben (Enkel); ihre Nummer bleibt vergeben, solange
  // ein Mitglied lebt.
  if (::kill(-pid_, signal) < 0 && errno != ESRCH)
    throw EaFehler::AusErrno("Die Prozessgruppe von „" + programm_ + "“ konnte nicht beendet werden");
  // Falls das Kind seine Gruppe verlassen hat; ohne Abholen ist seine Nummer noch seine.
  if (!ende_)
    ::kill(pid_, signal);
}

void Prozess::BeendeGruppe(std::optional<std::chrono::milliseconds> gnadenfrist) {
  SignalisiereGruppe(SIGTERM);
  if (!gnadenfrist)
    return;
  Warte(std::chrono::steady_clock::now() + *gnadenfrist);
  SignalisiereGruppe(SIGKILL);
}

void Prozess::ToeteGruppe() {
  SignalisiereGruppe(SIGKILL);
}

std::optional<ProzessEnde> Prozess::HoleAbGesperrt() {
  if (ende_)
    return ende_;
  int status = 0;
  pid_t r;
  do {
    r = ::waitpid(pid_, &status, WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == 0)
    return std::nullopt;
  if (r < 0)
    throw EaFehler::AusErrno("Auf das Ende von „" + programm_ + "“ konnte nicht gewartet werden");
  ende_ = Entschluessele(status);
  return ende_;
}

ProzessEnde Prozess::Warte() {
  for (;;) {
    {
      std::lock_guard lock(sperre_);
      if (auto ende = HoleAbGesperrt())
        return *ende;
    }
    // Gewartet wird ohne Sperre, damit andere Threads derweil signalisieren können; abgeholt
    // wird nur unter der Sperre.
    if (pidfd_) {
      pollfd p{pidfd_.Fd(), POLLIN, 0};
      ::poll(&p, 1, -1);
    } else {
      siginfo_t info{};
      ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT);
    }
  }
}

std::optional<ProzessEnde> Prozess::Warte(Frist frist) {
  for (;;) {
    {
      std::lock_guard lock(sperre_);
      if (auto ende = HoleAbGesperrt())
        return ende;
    }
    const auto rest = frist - std::chrono::steady_clock::now();
    if (rest <= rest.zero())
      return std::nullopt;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(rest).count();
    if (pidfd_) {
      pollfd p{pidfd_.Fd(), POLLIN, 0};
      ::poll(&p, 1, static_cast<int>(std::min<decltype(ms)>(ms, INT_MAX)));
    } else {
      std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(rest, kNachsehschritt));
    }
  }
}

std::optional<ProzessEnde> Prozess::Ende() {
  std::lock_guard lock(sperre_);
  return HoleAbGesperrt();
}

std::optional<int> Prozess::Exitcode() {
  if (auto ende = Ende())
    return ende->Code;
  return std::nullopt;
}

void Prozess::Loese() noexcept {
  std::lock_guard lock(sperre_);
  geloest_ = true;
}

}  // namespace velmor::base
