/*
 * Moves bytes over a non-blocking descriptor while still letting readers and writers wait. An
 * operation first registers a Vorgang, then tries the system call at once, and goes to WarteAuf
 * only on EAGAIN. Schliesse sets geschlossen_, fires the eventfd that WarteAuf polls alongside the
 * descriptor, and waits for aktiv_ to reach zero before closing both. sperre_ guards this
 * bookkeeping and is not held while data is transferred; schreib_sperre_ is held for a whole write
 * and is taken before sperre_.
 */
#include "base/Datenstrom.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <array>
#include <cstdint>

#include "base/Fehler.h"

namespace velmor::base {

namespace {

constexpr std::size_t kLeseblock = 65536;

void IgnoriereSigpipe() {
  // Only the first stream sets the disposition, so a SIGPIPE handler installed later is not
  // overwritten by further streams.
  static std::once_flag einmal;
  std::call_once(einmal, [] { ::signal(SIGPIPE, SIG_IGN); });
}

}  // namespace

// Meldet einen Vorgang auf fd_ an, damit Schliesse mit dem Schließen wartet, bis er vorbei ist.
class Datenstrom::Vorgang {
 public:
  explicit Vorgang(Datenstrom& strom) : strom_(strom) {
    // Check and increment share one lock: either Schliesse sees this operation in aktiv_, or the
    // operation sees geschlossen_ and never touches fd_.
    std::lock_guard lock(strom_.sperre_);
    gueltig_ = !strom_.geschlossen_;
    if (gueltig_)
      ++strom_.aktiv_;
  }
  // A copy would decrement aktiv_ a second time.
  Vorgang(const Vorgang&) = delete;
  Vorgang& operator=(const Vorgang&) = delete;
  ~Vorgang() {
    // A rejected operation was never counted, so it must not decrement.
    if (!gueltig_)
      return;
    std::lock_guard lock(strom_.sperre_);
    if (--strom_.aktiv_ == 0 && strom_.geschlossen_)
      strom_.losgelassen_.notify_all();
  }
  explicit operator bool() const noexcept { return gueltig_; }

 private:
  Datenstrom& strom_;
  bool gueltig_ = false;
};

Datenstrom::Datenstrom(Dateideskriptor fd, std::string name) : fd_(std::move(fd)), name_(std::move(name)) {
  if (!fd_)
    throw ArgumentFehler("Ein Datenstrom braucht einen offenen Dateideskriptor.", "fd");
  IgnoriereSigpipe();
  // The existing flags are read first because F_SETFL replaces the whole set.
  const int flags = ::fcntl(fd_.Fd(), F_GETFL);
  if (flags < 0 || ::fcntl(fd_.Fd(), F_SETFL, flags | O_NONBLOCK) < 0)
    throw EaFehler::AusErrno("Der Datenstrom „" + name_ + "“ ließ sich nicht einrichten");
  struct stat info {};
  // If fstat fails, the stream counts as no socket and is written with write instead of send.
  ist_socket_ = ::fstat(fd_.Fd(), &info) == 0 && S_ISSOCK(info.st_mode);
  wecker_ = Dateideskriptor(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  if (!wecker_)
    throw EaFehler::AusErrno("Der Datenstrom „" + name_ + "“ ließ sich nicht einrichten");
}

Datenstrom::~Datenstrom() {
  Schliesse();
}

// Call it only under a valid Vorgang, which keeps both descriptors open during the poll.
bool Datenstrom::WarteAuf(short ereignisse) {
  std::array<pollfd, 2> fds{pollfd{fd_.Fd(), ereignisse, 0}, pollfd{wecker_.Fd(), POLLIN, 0}};
  for (;;) {
    const int n = ::poll(fds.data(), fds.size(), -1);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      throw EaFehler::AusErrno("Warten auf „" + name_ + "“ ist fehlgeschlagen");
    }
    // The eventfd is checked first, so closing wins over data that is ready. Nothing reads the
    // eventfd, so it stays readable for a waiting reader and a waiting writer alike.
    if (fds[1].revents != 0)
      return false;
    // Auch POLLHUP und POLLERR: der nächste Aufruf meldet Ende oder Fehler selbst.
    if (fds[0].revents != 0)
      return true;
  }
}

std::size_t Datenstrom::Lies(std::span<std::byte> puffer) {
  if (puffer.empty())
    return 0;
  Vorgang vorgang(*this);
  if (!vorgang)
    return 0;
  for (;;) {
    const ssize_t n = ::read(fd_.Fd(), puffer.data(), puffer.size());
    if (n >= 0)
      return static_cast<std::size_t>(n);
    if (errno == EINTR)
      continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!WarteAuf(POLLIN))
        return 0;
      // Readiness is only a hint; the read is tried again and may report EAGAIN once more.
      continue;
    }
    throw EaFehler::AusErrno("Lesen aus „" + name_ + "“ ist fehlgeschlagen");
  }
}

std::string Datenstrom::LiesAlles() {
  std::string text;
  std::size_t gefuellt = 0;
  for (;;) {
    // Lies may return less than a block, so gefuellt marks the real end. After a first read of 100
    // bytes the buffer becomes 65636 long and the next read starts at offset 100.
    text.resize(gefuellt + kLeseblock);
    const std::size_t n = Lies(std::span(reinterpret_cast<std::byte*>(text.data()) + gefuellt, kLeseblock));
    // Schliesse also ends the loop, so the text may stop before the peer has finished.
    if (n == 0)
      break;
    gefuellt += n;
  }
  text.resize(gefuellt);
  return text;
}

void Datenstrom::Schreibe(std::span<const std::byte> daten) {
  // Taken before the Vorgang: a writer queued here is not yet counted, does not hold up Schliesse,
  // and finds the stream closed when its turn comes.
  std::lock_guard schreiber(schreib_sperre_);
  Vorgang vorgang(*this);
  if (!vorgang)
    throw ObjektVerworfenFehler(name_);
  while (!daten.empty()) {
    // send mit MSG_NOSIGNAL schützt Sockets auch dann, wenn jemand SIGPIPE wieder einschaltet.
    const ssize_t n = ist_socket_ ? ::send(fd_.Fd(), daten.data(), daten.size(), MSG_NOSIGNAL)
                                  : ::write(fd_.Fd(), daten.data(), daten.size());
    if (n >= 0) {
      // Drops what the kernel accepted. If a later round throws, those bytes have already been
      // sent.
      daten = daten.subspan(static_cast<std::size_t>(n));
      continue;
    }
    if (errno == EINTR)
      continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!WarteAuf(POLLOUT))
        throw ObjektVerworfenFehler(name_);
      continue;
    }
    throw EaFehler::AusErrno("Schreiben in „" + name_ + "“ ist fehlgeschlagen");
  }
}

// Returns how many leading bytes were accepted; the caller keeps the rest. If 3000 of 5000 bytes
// go out before EAGAIN, the result is 3000.
std::size_t Datenstrom::SchreibeOhneWarten(std::span<const std::byte> daten) {
  std::unique_lock schreiber(schreib_sperre_, std::try_to_lock);
  if (!schreiber.owns_lock())
    return 0;
  Vorgang vorgang(*this);
  if (!vorgang)
    throw ObjektVerworfenFehler(name_);
  std::size_t fertig = 0;
  while (fertig < daten.size()) {
    const auto rest = daten.subspan(fertig);
    const ssize_t n = ist_socket_ ? ::send(fd_.Fd(), rest.data(), rest.size(), MSG_NOSIGNAL)
                                  : ::write(fd_.Fd(), rest.data(), rest.size());
    if (n >= 0) {
      fertig += static_cast<std::size_t>(n);
      continue;
    }
    if (errno == EINTR)
      continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK)
      break;
    throw EaFehler::AusErrno("Schreiben in „" + name_ + "“ ist fehlgeschlagen");
  }
  return fertig;
}

void Datenstrom::Schreibe(std::string_view text) {
  Schreibe(std::span(reinterpret_cast<const std::byte*>(text.data()), text.size()));
}

void Datenstrom::Leere() {
  std::lock_guard lock(sperre_);
  if (geschlossen_)
    throw ObjektVerworfenFehler(name_);
}

void Datenstrom::Schliesse() noexcept {
  std::unique_lock lock(sperre_);
  if (!geschlossen_) {
    // Set before the wake-up so that no new Vorgang is admitted while the running ones drain.
    geschlossen_ = true;
    const std::uint64_t eins = 1;
    [[maybe_unused]] ssize_t n = ::write(wecker_.Fd(), &eins, sizeof eins);
    // Schickt der Gegenseite das Ende sofort, auch wenn ein Kind eine Kopie des Sockets hält.
    if (ist_socket_)
      ::shutdown(fd_.Fd(), SHUT_RDWR);
    // The wait releases sperre_, which the destructor of each Vorgang needs in order to count
    // down.
    losgelassen_.wait(lock, [this] { return aktiv_ == 0; });
    fd_.Schliesse();
    wecker_.Schliesse();
    zu_ = true;
    losgelassen_.notify_all();
    return;
  }
  // Later callers do no work of their own but return only after the first one has closed the
  // descriptors.
  losgelassen_.wait(lock, [this] { return zu_; });
}

bool Datenstrom::IstGeschlossen() const {
  std::lock_guard lock(sperre_);
  // Already true while Schliesse is still waiting for running operations.
  return geschlossen_;
}

}  // namespace velmor::base
