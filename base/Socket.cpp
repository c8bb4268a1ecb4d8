/*
 * Opens stream sockets for TCP and Unix paths, as connecting or listening side, and wraps
 * connections in a Datenstrom. The sockets are non-blocking, so waiting happens in poll or in
 * short sleeps, with the time left recomputed from a fixed deadline. A listener can be shared by
 * threads: NimmBis counts itself in under the lock, and Schliesse wakes the waiters through an
 * eventfd and closes the descriptors once the count is back to zero.
 */
#include "base/Socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <thread>

#include "base/Fehler.h"

namespace velmor::base {

namespace {

// Ein voller Warteschlangenplatz eines Unix-Hörers wird in diesen Schritten erneut versucht.
constexpr auto kUnixWiederholung = std::chrono::milliseconds(10);

// A socket address ready for connect or bind, together with its wording. laenge is the length the
// kernel is given, and ss_family decides which kind of socket is opened.
struct Anschrift {
  sockaddr_storage adresse{};
  socklen_t laenge = 0;
  std::string text;     // „127.0.0.1:4711“ oder der Pfad
  std::string genannt;  // so steht es in Meldungen: Pfade in Anführungszeichen
};

std::string Genannt(const std::string& text, bool pfad) {
  return pfad ? "„" + text + "“" : text;
}

// Tries the text as IPv4 and then as IPv6; a host name fails both and is refused. v4 and v6 are
// two views of the same storage, and the branch that matches sets the family. IPv6 gets brackets
// so that the colon before the port stays distinct.
Anschrift TcpAnschrift(std::string_view adresse, std::uint16_t port) {
  Anschrift a;
  const std::string numerisch(adresse == "localhost" ? std::string_view("127.0.0.1") : adresse);
  auto* v4 = reinterpret_cast<sockaddr_in*>(&a.adresse);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&a.adresse);
  if (::inet_pton(AF_INET, numerisch.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(port);
    a.laenge = sizeof(sockaddr_in);
    a.text = numerisch + ":" + std::to_string(port);
    a.genannt = a.text;
  } else if (::inet_pton(AF_INET6, numerisch.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(port);
    a.laenge = sizeof(sockaddr_in6);
    a.text = "[" + numerisch + "]:" + std::to_string(port);
    a.genannt = a.text;
  } else {
    throw ArgumentFehler("Die Adresse „" + std::string(adresse) + "“ ist keine numerische IP-Adresse.",
                         "adresse");
  }
  return a;
}

Anschrift UnixAnschrift(std::string_view pfad) {
  Anschrift a;
  auto* un = reinterpret_cast<sockaddr_un*>(&a.adresse);
  un->sun_family = AF_UNIX;
  const bool abstrakt = pfad.starts_with('@');
  // Ein gewöhnlicher Pfad braucht noch Platz für sein Nullbyte, ein abstrakter Name nicht.
  const std::size_t platz = sizeof(un->sun_path) - (abstrakt ? 0 : 1);
  // A null byte is refused because the kernel would end a file path there and use a different,
  // shorter name.
  if (pfad.empty() || pfad.size() > platz || pfad.find('\0') != std::string_view::npos)
    throw ArgumentFehler("Der Socketpfad „" + std::string(pfad) + "“ ist leer, zu lang oder ungültig.",
                         "pfad");
  // No terminator is copied: the storage was zeroed, and the size check left room for the null
  // byte of a file path.
  std::memcpy(un->sun_path, pfad.data(), pfad.size());
  if (abstrakt)
    un->sun_path[0] = '\0';
  // The length of an abstract name is part of its identity, so no null byte may be counted in.
  // With sun_path at offset 2, "/tmp/x" gives 2 + 6 + 1 = 9 and "@x" gives 2 + 2 = 4.
  a.laenge = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + pfad.size() + (abstrakt ? 0 : 1));
  a.text = std::string(pfad);
  a.genannt = Genannt(a.text, true);
  return a;
}

std::string Verbindungssatz(const Anschrift& a) {
  return "Verbindung zu " + a.genannt + " fehlgeschlagen";
}

Dateideskriptor NeuerSocket(int familie, const std::string& satz) {
  Dateideskriptor fd(::socket(familie, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!fd)
    throw EaFehler::AusErrno(satz);
  return fd;
}

// Ohne Nagle: Kopf und Rumpf einer Nachricht gehen als zwei kleine Schreibvorgänge hinaus und
// sollen nicht auf eine verzögerte Bestätigung warten.
void OhneVerzoegerung(int fd) {
  const int ein = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &ein, sizeof ein);
}

// Time left in the form poll expects. Rounding up matters: 0.3 ms becomes 1, since 0 would count
// as expired. The upper bound keeps a distant deadline within int.
int RestMillisekunden(Socket::Frist frist) {
  const auto rest = frist - std::chrono::steady_clock::now();
  if (rest <= rest.zero())
    return 0;
  return static_cast<int>(
      std::min<long long>(std::chrono::ceil<std::chrono::milliseconds>(rest).count(), INT_MAX));
}

// An expired poll sets no errno, so the number is given here; callers can tell a timeout from
// other failures by it.
EaFehler Zeitueberschreitung(const Anschrift& a) {
  return EaFehler("Zeitüberschreitung bei der Verbindung zu " + a.genannt + ".", ETIMEDOUT);
}

}  // namespace

std::unique_ptr<Datenstrom> Socket::VerbindeTcp(std::string_view adresse, std::uint16_t port, Frist frist) {
  if (port == 0)
    throw ArgumentBereichFehler("port", "0");
  const Anschrift ziel = TcpAnschrift(adresse, port);
  Dateideskriptor fd = NeuerSocket(ziel.adresse.ss_family, Verbindungssatz(ziel));
  if (::connect(fd.Fd(), reinterpret_cast<const sockaddr*>(&ziel.adresse), ziel.laenge) < 0) {
    // Auch EINTR: der Aufbau läuft weiter und endet wie bei EINPROGRESS.
    if (errno != EINPROGRESS && errno != EINTR)
      throw EaFehler::AusErrno(Verbindungssatz(ziel));
    // The socket becomes writable when the attempt ends, whether it succeeded or failed; SO_ERROR
    // below tells which.
    pollfd p{fd.Fd(), POLLOUT, 0};
    for (;;) {
      // Computed anew in each round, so interruptions by signals do not extend the deadline.
      const int n = ::poll(&p, 1, RestMillisekunden(frist));
      if (n > 0)
        break;
      if (n == 0)
        throw Zeitueberschreitung(ziel);
      if (errno != EINTR)
        throw EaFehler::AusErrno(Verbindungssatz(ziel));
    }
    int fehler = 0;
    socklen_t laenge = sizeof fehler;
    if (::getsockopt(fd.Fd(), SOL_SOCKET, SO_ERROR, &fehler, &laenge) < 0)
      fehler = errno;
    if (fehler != 0)
      throw EaFehler::AusErrno(Verbindungssatz(ziel), fehler);
  }
  OhneVerzoegerung(fd.Fd());
  return std::make_unique<Datenstrom>(std::move(fd), ziel.text);
}

std::unique_ptr<Datenstrom> Socket::VerbindeUnix(std::string_view pfad, Frist frist) {
  const Anschrift ziel = UnixAnschrift(pfad);
  Dateideskriptor fd = NeuerSocket(AF_UNIX, Verbindungssatz(ziel));
  for (;;) {
    if (::connect(fd.Fd(), reinterpret_cast<const sockaddr*>(&ziel.adresse), ziel.laenge) == 0)
      break;
    if (errno == EINTR)
      continue;
    // Die Warteschlange des Hörers ist voll; ein Unix-Socket meldet das nicht über poll.
    if (errno == EAGAIN) {
      // The deadline is checked after an attempt, so even an expired one allows one connect. With
      // 4 ms left the sleep lasts 4 ms, otherwise 10.
      const int rest = RestMillisekunden(frist);
      if (rest == 0)
        throw Zeitueberschreitung(ziel);
      std::this_thread::sleep_for(
          std::min<std::chrono::milliseconds>(std::chrono::milliseconds(rest), kUnixWiederholung));
      continue;
    }
    throw EaFehler::AusErrno(Verbindungssatz(ziel));
  }
  return std::make_unique<Datenstrom>(std::move(fd), ziel.text);
}

std::unique_ptr<SocketHoerer> SocketHoerer::HoereTcp(std::string_view adresse, std::uint16_t port) {
  Anschrift hier = TcpAnschrift(adresse, port);
  const std::string satz = "Auf " + hier.genannt + " kann nicht gehört werden";
  Dateideskriptor fd = NeuerSocket(hier.adresse.ss_family, satz);
  // Lets the port be bound again while old connections on it are still in TIME_WAIT.
  const int ein = 1;
  ::setsockopt(fd.Fd(), SOL_SOCKET, SO_REUSEADDR, &ein, sizeof ein);
  if (::bind(fd.Fd(), reinterpret_cast<const sockaddr*>(&hier.adresse), hier.laenge) < 0 ||
      ::listen(fd.Fd(), SOMAXCONN) < 0)
    throw EaFehler::AusErrno(satz);
  sockaddr_storage gebunden{};
  socklen_t laenge = sizeof gebunden;
  if (::getsockname(fd.Fd(), reinterpret_cast<sockaddr*>(&gebunden), &laenge) < 0)
    throw EaFehler::AusErrno(satz);
  const std::uint16_t echt =
      ntohs(gebunden.ss_family == AF_INET ? reinterpret_cast<const sockaddr_in*>(&gebunden)->sin_port
                                          : reinterpret_cast<const sockaddr_in6*>(&gebunden)->sin6_port);
  hier = TcpAnschrift(adresse, echt);
  return std::make_unique<SocketHoerer>(Schluessel{}, std::move(fd), hier.text, echt, std::string());
}

std::unique_ptr<SocketHoerer> SocketHoerer::HoereUnix(std::string_view pfad) {
  const Anschrift hier = UnixAnschrift(pfad);
  const std::string satz = "Auf " + hier.genannt + " kann nicht gehört werden";
  Dateideskriptor fd = NeuerSocket(AF_UNIX, satz);
  // If bind fails, nothing is unlinked: a file at this path was not created here.
  if (::bind(fd.Fd(), reinterpret_cast<const sockaddr*>(&hier.adresse), hier.laenge) < 0)
    throw EaFehler::AusErrno(satz);
  // Empty for an abstract name, which makes every later unlink step skip it.
  const std::string datei = pfad.starts_with('@') ? std::string() : std::string(pfad);
  if (::listen(fd.Fd(), SOMAXCONN) < 0) {
    // Saved first, because unlink may overwrite errno.
    const int fehler = errno;
    if (!datei.empty())
      ::unlink(datei.c_str());
    throw EaFehler::AusErrno(satz, fehler);
  }
  return std::make_unique<SocketHoerer>(Schluessel{}, std::move(fd), hier.text, 0, datei);
}

SocketHoerer::SocketHoerer(Schluessel, Dateideskriptor fd, std::string adresse, std::uint16_t port,
                           std::string datei)
    : fd_(std::move(fd)), adresse_(std::move(adresse)), port_(port), datei_(std::move(datei)) {
  // If this fails the constructor throws and the destructor does not run, so the socket file has
  // to be removed here.
  wecker_ = Dateideskriptor(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  if (!wecker_) {
    const int fehler = errno;
    if (!datei_.empty())
      ::unlink(datei_.c_str());
    throw EaFehler::AusErrno("Auf " + Genannt(adresse_, port_ == 0) + " kann nicht gehört werden", fehler);
  }
}

SocketHoerer::~SocketHoerer() {
  Schliesse();
}

std::unique_ptr<Datenstrom> SocketHoerer::Nimm() {
  return NimmBis(std::nullopt);
}

std::unique_ptr<Datenstrom> SocketHoerer::Nimm(Frist frist) {
  return NimmBis(frist);
}

std::unique_ptr<Datenstrom> SocketHoerer::NimmBis(std::optional<Frist> frist) {
  {
    // Check and count share one lock: a call either sees geschlossen_ or is counted before
    // Schliesse starts waiting, so the descriptors stay open while it uses them.
    std::lock_guard lock(sperre_);
    if (geschlossen_)
      throw ObjektVerworfenFehler(adresse_);
    ++aktiv_;
  }
  // Signs off on return and on exceptions alike. Notifying under the lock matters, because
  // Schliesse cannot go on, and the listener cannot be destroyed, until the lock is released.
  struct Abmeldung {
    SocketHoerer& h;
    ~Abmeldung() {
      std::lock_guard lock(h.sperre_);
      if (--h.aktiv_ == 0 && h.geschlossen_)
        h.losgelassen_.notify_all();
    }
  } abmeldung{*this};

  std::array<pollfd, 2> fds{pollfd{fd_.Fd(), POLLIN, 0}, pollfd{wecker_.Fd(), POLLIN, 0}};
  for (;;) {
    sockaddr_storage gegenueber{};
    socklen_t laenge = sizeof gegenueber;
    // Accepting comes before waiting, so a connection already queued is taken even with an expired
    // deadline. If another thread takes it first, accept4 reports EAGAIN and this one waits again.
    Dateideskriptor verbindung(
        ::accept4(fd_.Fd(), reinterpret_cast<sockaddr*>(&gegenueber), &laenge, SOCK_CLOEXEC | SOCK_NONBLOCK));
    if (verbindung) {
      // Port 0 marks a Unix socket, which has no TCP options.
      if (port_ != 0)
        OhneVerzoegerung(verbindung.Fd());
      return std::make_unique<Datenstrom>(std::move(verbindung), adresse_);
    }
    // Eine Verbindung, die vor der Annahme abbrach, ist nicht die, auf die gewartet wird.
    if (errno == EINTR || errno == ECONNABORTED)
      continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK)
      throw EaFehler::AusErrno("Auf " + Genannt(adresse_, port_ == 0) +
                               " konnte keine Verbindung angenommen werden");
    const int n = ::poll(fds.data(), fds.size(), frist ? RestMillisekunden(*frist) : -1);
    if (n < 0 && errno != EINTR)
      throw EaFehler::AusErrno("Auf " + Genannt(adresse_, port_ == 0) +
                               " konnte keine Verbindung angenommen werden");
    // The eventfd is never read, so it stays readable and wakes all waiting threads, not just one.
    // It is tested before the timeout, so closing wins if both apply.
    if (fds[1].revents != 0)
      throw ObjektVerworfenFehler(adresse_);
    if (n == 0)
      return nullptr;
  }
}

void SocketHoerer::Schliesse() noexcept {
  std::unique_lock lock(sperre_);
  // A second caller waits until the first has finished, so the listener is closed for both when
  // they return. This also covers the destructor after an explicit Schliesse.
  if (geschlossen_) {
    losgelassen_.wait(lock, [this] { return zu_; });
    return;
  }
  geschlossen_ = true;
  const std::uint64_t eins = 1;
  [[maybe_unused]] ssize_t n = ::write(wecker_.Fd(), &eins, sizeof eins);
  // Waiting releases the lock so that the waiters can sign off. Closing earlier could let the
  // descriptor number be reused while a thread still passes it to accept4 or poll.
  losgelassen_.wait(lock, [this] { return aktiv_ == 0; });
  fd_.Schliesse();
  wecker_.Schliesse();
  if (!datei_.empty())
    ::unlink(datei_.c_str());
  // Separate from geschlossen_, which turns new calls away from the start; zu_ says that the
  // descriptors and the file are dealt with.
  zu_ = true;
  losgelassen_.notify_all();
}

}  // namespace velmor::base
