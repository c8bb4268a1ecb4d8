/*
 * Runs a program in its own session on a pseudo-terminal and moves bytes between it and two
 * streams. Starte checks the arguments; StarteUnix opens the master, spawns the child and starts
 * one thread that writes queued input and one that waits for the exit. Streams, write thread and
 * console share one Kern, whose lock guards the queue and whose user count decides when the
 * descriptor closes. Reading happens in the caller's thread, writing merely queues. Shutdown goes
 * through Verwirf, run on the pool by DisposeAsync or directly by the destructor: end the session,
 * wake blocked calls, join both threads, then reap the leader.
 */
#include "terminal/Pseudokonsole.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "base/Fehler.h"
#include "base/IAusfuehrer.h"
#include "base/ThreadPool.h"

extern char** environ;

namespace velmor::terminal {

namespace {

std::mutex ptsnameSperre;  // ptsname ist nicht threadsicher

// exec reads its strings up to the first NUL, so an embedded one would cut off the rest. Dropping
// it turns "a\0b" into "ab".
std::string OhneNul(std::string_view text) {
  std::string aus;
  aus.reserve(text.size());
  for (char c : text)
    if (c != '\0')
      aus += c;
  return aus;
}

// Taking the number as an argument fixes errno at the call, before building the text could change
// it.
base::EaFehler Systemfehler(std::string_view aufruf, int nummer) {
  return base::EaFehler(std::string(aufruf) + ": Fehler " + std::to_string(nummer), nummer);
}

// Die Texte als NUL-terminierte Liste mit abschließendem Nullzeiger, wie exec sie will.
class Liste {
 public:
  explicit Liste(const std::vector<std::string>& texte) {
    for (const auto& t : texte)
      texte_.push_back(OhneNul(t));
    // Pointers are collected in a second pass because growing texte_ may move its strings, and
    // short ones carry their characters inside the object. They stay valid as long as this Liste
    // lives and is not changed.
    for (auto& t : texte_)
      zeiger_.push_back(t.data());
    zeiger_.push_back(nullptr);
  }
  char* const* Daten() noexcept { return zeiger_.data(); }

 private:
  std::vector<std::string> texte_;
  std::vector<char*> zeiger_;
};

}  // namespace

// Was Ströme, Schreibthread und Pseudokonsole teilen: der Deskriptor mit seinen Nutzern, die
// Schreibschlange und der Wecker, der blockierte Zugriffe beim Verwerfen freigibt.
struct Pseudokonsole::Kern {
  int fd = -1;
  // An eventfd that Verwirf writes and nobody reads. It therefore stays readable and ends later
  // polls too, not just those blocked at that moment.
  int wecker = -1;
  std::mutex sperre;
  std::condition_variable arbeit;
  std::deque<std::string> schlange;
  // Bytes accepted but not finished, including the piece the write thread is working on.
  std::size_t wartend = 0;
  int aktiv = 0;
  bool verworfen = false;

  ~Kern() {
    if (fd >= 0)
      ::close(fd);
    if (wecker >= 0)
      ::close(wecker);
  }
  // Registers a user of the descriptor. After true, fd stays open until the matching Verlasse, so
  // it can be used without the lock; after false, Verlasse must not be called.
  bool Betritt() {
    std::lock_guard s(sperre);
    if (verworfen || fd < 0)
      return false;
    ++aktiv;
    return true;
  }
  void Verlasse() {
    std::lock_guard s(sperre);
    // The last user out closes the descriptor if it was discarded in the meantime. Verwirf closes
    // it itself when nobody is inside.
    if (--aktiv == 0 && verworfen && fd >= 0)
      ::close(std::exchange(fd, -1));
  }
  void Verwirf() {
    std::lock_guard s(sperre);
    verworfen = true;
    schlange.clear();
    wartend = 0;
    // Two kinds of sleeper need waking: the write thread waiting for work hangs on the condition
    // variable, while readers and writers inside poll react to the eventfd alone.
    arbeit.notify_all();
    const std::uint64_t eins = 1;
    if (wecker >= 0) [[maybe_unused]]
      auto _ = ::write(wecker, &eins, sizeof eins);
    if (aktiv == 0 && fd >= 0)
      ::close(std::exchange(fd, -1));
  }
  // Wartet auf den Deskriptor oder den Wecker; false, wenn der Wecker ging.
  bool WarteAuf(short ereignis) {
    for (;;) {
      pollfd p[2] = {{fd, ereignis, 0}, {wecker, POLLIN, 0}};
      if (::poll(p, 2, -1) < 0) {
        if (errno == EINTR)
          continue;
        throw Systemfehler("poll", errno);
      }
      // The waker is checked first, so discarding wins even if data is ready. Hang-up or error on
      // fd also returns true; the read or write that follows then gets the error code.
      if (p[1].revents != 0)
        return false;
      return true;
    }
  }
  // Der Schreibthread: schreibt die Schlange mit Teilschreiben, ohne je einen Aufrufer anzuhalten.
  void Schreibe() {
    for (;;) {
      std::string stueck;
      {
        std::unique_lock s(sperre);
        arbeit.wait(s, [&] { return verworfen || !schlange.empty(); });
        if (verworfen)
          return;
        stueck = std::move(schlange.front());
        schlange.pop_front();
        // Stands in for Betritt, under the same lock as the check of verworfen, so the descriptor
        // cannot close in between. The Verlasse at the end of the round balances it.
        ++aktiv;
      }
      bool weg = false;
      try {
        for (std::size_t geschrieben = 0; geschrieben < stueck.size() && !weg;) {
          if (!WarteAuf(POLLOUT))
            break;
          // The descriptor is non-blocking and may take just part: if 4000 of 10000 bytes go
          // through, the next round continues at offset 4000. EAGAIN leads back to poll.
          const ssize_t n = ::write(fd, stueck.data() + geschrieben, stueck.size() - geschrieben);
          if (n >= 0)
            geschrieben += std::size_t(n);
          else if (errno != EINTR && errno != EAGAIN)
            weg = true;  // das Programm ist fort: niemand liest mehr
        }
      } catch (...) {
        // An exception leaving the thread function would terminate the whole process, so a failed
        // poll counts as a lost program.
        weg = true;
      }
      {
        std::lock_guard s(sperre);
        // Verwirf may have set wartend to 0 during the write. Without the min the unsigned
        // subtraction would wrap to a huge number.
        wartend -= std::min(wartend, stueck.size());
        if (weg) {
          schlange.clear();
          wartend = 0;
        }
      }
      Verlasse();
    }
  }
};

std::size_t Pseudokonsole::FdStrom::Lies(std::span<std::byte> ziel) {
  if (!lesbar_ || ziel.empty() || !kern_->Betritt())
    return 0;
  // Calls Verlasse on every way out, including the exceptions from WarteAuf and read. A missed
  // call would keep the descriptor open after discarding.
  struct Raus {
    Kern& k;
    ~Raus() { k.Verlasse(); }
  } raus{*kern_};
  for (;;) {
    if (!kern_->WarteAuf(POLLIN))
      return 0;
    const ssize_t n = ::read(kern_->fd, ziel.data(), ziel.size());
    if (n >= 0)
      return std::size_t(n);
    if (errno == EINTR || errno == EAGAIN)
      continue;
    if (errno == EIO)
      return 0;  // die Slave-Seite hat niemand mehr offen
    throw Systemfehler("read", errno);
  }
}

void Pseudokonsole::FdStrom::Schreibe(std::span<const std::byte> daten) {
  if (lesbar_)
    throw base::NichtUnterstuetztFehler("Die Ausgabe einer Pseudokonsole lässt sich nicht beschreiben.");
  if (daten.empty())
    return;
  std::lock_guard s(kern_->sperre);
  if (kern_->verworfen)
    throw base::EaFehler("Die Pseudokonsole ist geschlossen; die Eingabe erreicht das Programm nicht mehr.");
  // Input is taken whole or not at all, so the program never sees a block cut off by the limit.
  // The limit is 67108864 bytes: with 67108000 waiting, 864 more fit and 865 are refused.
  if (kern_->wartend + daten.size() > kMaxWartend)
    throw base::EaFehler("Das Programm nimmt seine Eingabe nicht ab: " + std::to_string(kern_->wartend) +
                         " Bytes warten schon, " + std::to_string(daten.size()) +
                         " weitere passen nicht mehr.");
  kern_->schlange.emplace_back(reinterpret_cast<const char*>(daten.data()), daten.size());
  kern_->wartend += daten.size();
  kern_->arbeit.notify_one();
}

// ---------------------------------------------------------------- Start

Pseudokonsole::Befehl Pseudokonsole::StandardShell() {
  const char* shell = std::getenv("SHELL");
  std::error_code fehler;
  if (shell && *shell && std::filesystem::is_regular_file(shell, fehler))
    return {shell, {}};
  return {"/bin/sh", {}};
}

std::vector<std::string> Pseudokonsole::Umgebung(const std::map<std::string, std::string>& zusaetze) {
  std::map<std::string, std::string> karte;
  for (char** e = environ; e && *e; ++e) {
    const std::string_view eintrag(*e);
    const auto gleich = eintrag.find('=');
    if (gleich == 0 || gleich == std::string_view::npos)
      continue;
    // The split is at the first '=', so "A=b=c" gives name A and value "b=c". If a name occurs
    // twice, emplace keeps the first.
    karte.emplace(std::string(eintrag.substr(0, gleich)), std::string(eintrag.substr(gleich + 1)));
  }
  karte.try_emplace("TERM", "xterm-256color");
  for (const auto& [name, wert] : zusaetze) {
    // Such names would not survive the "name=wert" form: the name "A=B" with value "c" would
    // arrive as variable A with value "B=c".
    if (name.empty() || name.find('=') != std::string::npos || name.find('\0') != std::string::npos)
      continue;
    karte[name] = OhneNul(wert);
  }
  std::vector<std::string> liste;
  for (const auto& [name, wert] : karte)
    liste.push_back(name + "=" + wert);
  return liste;
}

Pseudokonsole::Pseudokonsole(Schluessel, int spalten, int zeilen)
    : spalten_(std::clamp(spalten, 1, kMaxSpalten)), zeilen_(std::clamp(zeilen, 1, kMaxZeilen)) {}

std::unique_ptr<Pseudokonsole> Pseudokonsole::Starte(std::string_view programm,
                                                     const std::vector<std::string>& argumente,
                                                     const std::optional<std::string>& arbeitsordner,
                                                     const std::map<std::string, std::string>& umgebung,
                                                     int spalten, int zeilen) {
  if (programm.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos)
    throw base::ArgumentFehler("Es ist kein Programm angegeben.", "programm");
  std::error_code fehler;
  if (arbeitsordner && !std::filesystem::is_directory(*arbeitsordner, fehler))
    throw base::EaFehler("Arbeitsordner nicht gefunden: " + *arbeitsordner, ENOENT);
  auto konsole = std::make_unique<Pseudokonsole>(Schluessel{}, spalten, zeilen);
  konsole->StarteUnix(std::string(programm), argumente, arbeitsordner, Umgebung(umgebung));
  return konsole;
}

void Pseudokonsole::StarteUnix(const std::string& programm, const std::vector<std::string>& argumente,
                               const std::optional<std::string>& arbeitsordner,
                               const std::vector<std::string>& umgebung) {
  // Comes first because a failed start destroys the console, and its destructor reaches
  // kern_->Verwirf. With pid_ still 0, no signal is sent then.
  kern_ = std::make_shared<Kern>();
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0)
    throw Systemfehler("posix_openpt", errno);
  kern_->fd = master;  // ab hier schließt der Kern ihn bei jedem Fehler
  if (::grantpt(master) != 0 || ::unlockpt(master) != 0)
    throw Systemfehler("grantpt/unlockpt", errno);
  std::string slave;
  {
    std::lock_guard s(ptsnameSperre);
    // The result points to a static buffer that the next ptsname call may overwrite, so it is
    // copied before the lock is released.
    const char* name = ::ptsname(master);
    if (!name)
      throw Systemfehler("ptsname", errno);
    slave = name;
  }
  ::fcntl(master, F_SETFD, FD_CLOEXEC);
  ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
  kern_->wecker = ::eventfd(0, EFD_CLOEXEC);
  if (kern_->wecker < 0)
    throw Systemfehler("eventfd", errno);
  // Setting the size before the spawn lets the child find the right one from its first query.
  GroesseUnix();

  posix_spawn_file_actions_t aktionen;
  posix_spawnattr_t merkmale;
  // These flags record which objects were initialised, since destroying an uninitialised one is
  // undefined. Aufraeumen holds references and so sees their state at the time of leaving.
  bool aktionenDa = false, merkmaleDa = false;
  struct Aufraeumen {
    posix_spawn_file_actions_t& a;
    posix_spawnattr_t& m;
    bool& aDa;
    bool& mDa;
    ~Aufraeumen() {
      if (aDa)
        ::posix_spawn_file_actions_destroy(&a);
      if (mDa)
        ::posix_spawnattr_destroy(&m);
    }
  } aufraeumen{aktionen, merkmale, aktionenDa, merkmaleDa};
  // The posix_spawn family returns its error number instead of setting errno.
  auto pruefe = [](int code, const char* schritt) {
    if (code != 0)
      throw base::EaFehler(std::string("posix_spawn ") + schritt + ": Fehler " + std::to_string(code), code);
  };
  pruefe(::posix_spawn_file_actions_init(&aktionen), "file_actions_init");
  aktionenDa = true;
  pruefe(::posix_spawnattr_init(&merkmale), "spawnattr_init");
  merkmaleDa = true;
  if (arbeitsordner)
    pruefe(::posix_spawn_file_actions_addchdir_np(&aktionen, arbeitsordner->c_str()), "addchdir_np");
  // Erst neue Sitzung (SETSID), dann die Slave-Seite ohne O_NOCTTY öffnen: sie wird das steuernde
  // Terminal des Kindes.
  pruefe(::posix_spawn_file_actions_addopen(&aktionen, 0, slave.c_str(), O_RDWR, 0), "addopen");
  pruefe(::posix_spawn_file_actions_adddup2(&aktionen, 0, 1), "adddup2");
  pruefe(::posix_spawn_file_actions_adddup2(&aktionen, 0, 2), "adddup2");
  sigset_t signale;
  ::sigfillset(&signale);
  // Ignored signals would otherwise stay ignored across exec, and a blocked mask would be
  // inherited. The child starts with default handling and an empty mask; both take effect through
  // the flags set below.
  pruefe(::posix_spawnattr_setsigdefault(&merkmale, &signale), "setsigdefault");
  ::sigemptyset(&signale);
  pruefe(::posix_spawnattr_setsigmask(&merkmale, &signale), "setsigmask");
  pruefe(::posix_spawnattr_setflags(&merkmale,
                                    POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF),
         "setflags");

  std::vector<std::string> argv{programm};
  argv.insert(argv.end(), argumente.begin(), argumente.end());
  Liste argListe(argv), umgebungsListe(umgebung);
  const std::string programmOhneNul = OhneNul(programm);
  pid_t pid = 0;
  const int code = ::posix_spawnp(&pid, programmOhneNul.c_str(), &aktionen, &merkmale, argListe.Daten(),
                                  umgebungsListe.Daten());
  if (code == ENOENT)
    throw base::EaFehler("Programm nicht gefunden: " + programm, ENOENT);
  if (code != 0)
    throw base::EaFehler("posix_spawnp " + programm + ": Fehler " + std::to_string(code), code);
  pid_ = pid;
  // May be -1 if the kernel refuses; Warte then falls back to waitpid.
  pidfd_ = int(::syscall(SYS_pidfd_open, pid, 0));
  ausgabe_ = std::make_unique<FdStrom>(kern_, true);
  eingabe_ = std::make_unique<FdStrom>(kern_, false);
  // The write thread holds its own share of the Kern. The wait thread uses the object itself,
  // which is why Verwirf has to join it before the members go away.
  schreiber_ = std::thread([kern = kern_] { kern->Schreibe(); });
  warter_ = std::thread([this] { Warte(); });
}

void Pseudokonsole::GroesseUnix() {
  // Holding the lock keeps Verwirf and Verlasse from closing the descriptor between the check and
  // the ioctl.
  std::lock_guard s(kern_->sperre);
  if (kern_->fd < 0)
    return;
  winsize groesse{};
  groesse.ws_row = static_cast<unsigned short>(zeilen_.load());
  groesse.ws_col = static_cast<unsigned short>(spalten_.load());
  ::ioctl(kern_->fd, TIOCSWINSZ, &groesse);
}

void Pseudokonsole::SetzeGroesse(int spalten, int zeilen) {
  if (verworfen_.load())
    return;
  spalten = std::clamp(spalten, 1, kMaxSpalten);
  zeilen = std::clamp(zeilen, 1, kMaxZeilen);
  // Compared after clamping: asking for 5000 columns when 2000 are already set counts as no
  // change.
  if (spalten == spalten_.load() && zeilen == zeilen_.load())
    return;
  spalten_ = spalten;
  zeilen_ = zeilen;
  GroesseUnix();
}

// ---------------------------------------------------------------- Warten und Beenden

namespace {

// Follows the shell convention: exit(3) gives 3, death by SIGKILL (9) gives 137.
int Exitcode(const siginfo_t& info) {
  if (info.si_code == CLD_EXITED)
    return info.si_status;
  return 128 + info.si_status;  // CLD_KILLED, CLD_DUMPED
}

}  // namespace

void Pseudokonsole::Warte() {
  // Linux erlaubt 15 Bytes für den Namen eines Threads.
  const std::string name =
      ("Pseudokonsole " + std::to_string(pid_)).substr(0, base::ThreadPool::kMaxNamenslaenge);
  pthread_setname_np(pthread_self(), name.c_str());
  if (pidfd_ < 0) {
    // Ohne pidfd bleibt nur das gewöhnliche Abholen.
    int status = 0;
    pid_t r;
    while ((r = ::waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
    }
    // This path has already reaped the leader, so Verwirf must not wait for that number again.
    abgeholt_ = r == pid_;
    ende_.VersucheSetzeErgebnis(r < 0 ? -1
                                      : (WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status)));
    return;
  }
  for (;;) {
    pollfd p[2] = {{pidfd_, POLLIN, 0}, {kern_->wecker, POLLIN, 0}};
    if (::poll(p, 2, -1) < 0 && errno == EINTR)
      continue;
    // Zeroed in each round because waitid with WNOHANG also returns 0 when nothing has ended. A
    // si_pid still at 0 then means that the leader is running.
    siginfo_t info{};
    // WNOWAIT: der Führer bleibt als Zombie stehen und seine Nummer belegt, bis verworfen wird.
    const int r = ::waitid(P_PID, id_t(pid_), &info, WEXITED | WNOWAIT | WNOHANG);
    if (r == 0 && info.si_pid == pid_) {
      ende_.VersucheSetzeErgebnis(Exitcode(info));
      return;
    }
    if (r < 0 && errno != EINTR) {
      ende_.VersucheSetzeErgebnis(-1);
      return;
    }
    // Checked after waitid, so an exit that is already there is reported with its real code rather
    // than -1.
    if (p[1].revents != 0) {
      ende_.VersucheSetzeErgebnis(-1);  // verworfen, und das Programm lässt sich nicht beenden
      return;
    }
  }
}

std::vector<pid_t> Pseudokonsole::Prozesse(pid_t sitzung) {
  std::vector<pid_t> prozesse;
  std::error_code fehler;
  for (const auto& eintrag : std::filesystem::directory_iterator("/proc", fehler)) {
    const std::string name = eintrag.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
      continue;
    std::ifstream datei(eintrag.path() / "stat");
    std::stringstream inhalt;
    inhalt << datei.rdbuf();
    const std::string text = inhalt.str();
    // The program name stands in parentheses and may itself contain spaces and parentheses. For
    // "42 (a) b) S 1 42 42" the last ')' leaves "S 1 42 42": state, parent, group, session.
    const auto klammer = text.rfind(')');
    if (klammer == std::string::npos)
      continue;
    std::istringstream felder(text.substr(klammer + 1));
    std::string zustand, eltern, gruppe, sid;
    if (!(felder >> zustand >> eltern >> gruppe >> sid))
      continue;
    // The leader stays a zombie until Verwirf reaps it. If it counted, an ended session would
    // never look empty.
    if (zustand == "Z")
      continue;
    if (sid == std::to_string(sitzung))
      prozesse.push_back(pid_t(std::stol(name)));
  }
  return prozesse;
}

bool Pseudokonsole::SitzungLeer() const {
  return Prozesse(pid_).empty();
}

// Goes through the session because background jobs have process groups of their own; the final
// kill reaches the leader's group once more. Callers must make sure pid_ is above 0, since kill
// with 0 would hit the caller's own group.
void Pseudokonsole::Signalisiere(int signal) const {
  for (pid_t p : Prozesse(pid_))
    ::kill(p, signal);
  ::kill(-pid_, signal);
}

void Pseudokonsole::Beende() {
  if (verworfen_.load() || pid_ <= 0)
    return;
  // Erst SIGHUP: die Shell sichert ihre Geschichte, Editoren ihre Wiederherstellungsdateien.
  Signalisiere(SIGHUP);
  const auto frist = std::chrono::steady_clock::now() + kGnadenfrist;
  // Looks every 20 ms and stops early once the session is empty, so the caller is held for the
  // full grace period only if something ignores SIGHUP.
  while (!SitzungLeer() && std::chrono::steady_clock::now() < frist)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (!SitzungLeer())
    Signalisiere(SIGKILL);
}

void Pseudokonsole::Verwirf() {
  if (pid_ > 0 && !ende_.Aufgabe().IstFertig()) {
    // The deadline starts before Beende, so the grace period counts towards it: if 700 ms go
    // there, about 1300 ms remain for the exit code.
    const auto frist = std::chrono::steady_clock::now() + kVerwerfenFrist;
    Beende();
    ende_.Aufgabe().Warte(frist);
  }
  // Set only after Beende, which returns at once when this flag is up. The exchange lets one call
  // do the teardown below.
  if (verworfen_.exchange(true))
    return;
  // Was von der Sitzung übrig ist (Hintergrundaufträge), geht mit.
  if (pid_ > 0 && !SitzungLeer())
    Signalisiere(SIGKILL);
  // Must precede the joins, since either thread may be blocked without a timeout until the Kern
  // wakes it.
  kern_->Verwirf();
  if (schreiber_.joinable())
    schreiber_.join();
  if (warter_.joinable())
    warter_.join();
  // Reaping frees the process number, so it comes after the last signal and after the wait thread
  // has ended.
  if (pid_ > 0 && !abgeholt_) {
    int status = 0;
    ::waitpid(pid_, &status, WNOHANG);
  }
  if (pidfd_ >= 0)
    ::close(std::exchange(pidfd_, -1));
}

base::Aufgabe<void> Pseudokonsole::DisposeAsync() {
  std::lock_guard halter(verwerfenSperre_);
  if (verwerfen_)
    return *verwerfen_;
  base::AufgabenQuelle<void> quelle;
  // Stored before the work is posted, so later calls and the destructor find the same task. If
  // posting fails, the task carries the error instead of staying open for ever.
  verwerfen_ = quelle.Aufgabe();
  try {
    // Nach dem Setzen des Ausgangs fasst die Arbeit das Objekt nicht mehr an; bis dahin hält der
    // Destruktor es, weil er auf dieselbe Aufgabe wartet.
    base::IAusfuehrer::Standard().Poste([this, quelle]() mutable {
      try {
        Verwirf();
        quelle.VersucheSetzeErgebnis();
      } catch (...) {
        quelle.VersucheSetzeFehler(std::current_exception());
      }
    });
  } catch (...) {
    quelle.VersucheSetzeFehler(std::current_exception());
  }
  return *verwerfen_;
}

Pseudokonsole::~Pseudokonsole() {
  std::optional<base::Aufgabe<void>> laufend;
  {
    std::lock_guard halter(verwerfenSperre_);
    // Copied out so that the wait below happens without holding the lock.
    laufend = verwerfen_;
  }
  if (laufend) {
    laufend->Warte();
    return;
  }
  // An exception must not leave a destructor; it would end the process.
  try {
    Verwirf();
  } catch (...) {
  }
}

}  // namespace velmor::terminal
