/*
 * Talks to a D-Bus daemon over a Unix socket without blocking the loop that drives it. Outgoing
 * messages pass from Rufe, Antworte, Fehler and SendeSignal through Sende, which numbers and
 * encodes them, to SendeRoh, which offers the bytes to the stream and buffers the rest for Leere.
 * Incoming bytes go from Bereit through Lies and Verarbeite to Verteile; the first ones finish the
 * login, after which Hello is called and HalloAntwort stores the name. gesendet_ and ausstehend_
 * tie queued descriptors to positions in the stream. Errors and a wanted end both finish in
 * Schliesse.
 */
#include "ui/hosts/linux/dbus/DBusVerbindung.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/Fehler.h"
#include "base/Fehlertext.h"
#include "ui/core/Anwendung.h"
#include "ui/hosts/linux/Libc.h"

namespace velmor::ui::dbus {

namespace {

constexpr std::string_view kBus = "org.freedesktop.DBus";
constexpr std::string_view kBusPfad = "/org/freedesktop/DBus";
constexpr std::string_view kNimmtNichts = "Der Bus nimmt nichts mehr an.";

// The result only borrows the characters, so a temporary string has to live until the call that
// uses the bytes returns, as it does within SendeRoh(AlsBytes(...)).
Bytefolge AlsBytes(std::string_view s) {
  return Bytefolge(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

// An empty name becomes an absent header field, not a field holding an empty string.
std::optional<std::string> Optional(std::string_view s) {
  if (s.empty())
    return std::nullopt;
  return std::string(s);
}

// Der Kopf einer Antwort oder Fehlerantwort: an den Absender des Aufrufs, mit seiner Nummer.
DBusNachricht AntwortAuf(const DBusNachricht& aufruf, DBusArt art) {
  DBusNachricht m;
  m.Art = art;
  m.AntwortAuf = aufruf.Nummer;
  m.Ziel = aufruf.Absender;
  return m;
}

}  // namespace

// ---- Socket ---------------------------------------------------------------------------------

std::unique_ptr<DBusSocket> DBusSocket::Verbinde(std::string_view adresse) {
  std::optional<std::string> pfad;
  // A malformed address is treated like an unusable one: the caller gets nullptr and no exception.
  try {
    pfad = DBusAdresse::UnixPfad(adresse);
  } catch (const base::Fehler&) {
    return nullptr;
  }
  if (!pfad || pfad->empty() || pfad->size() > DBusAdresse::kMaxPfad)
    return nullptr;
  sockaddr_un ziel{};
  ziel.sun_family = AF_UNIX;
  // kMaxPfad has already bounded the length; this second check keeps the memcpy inside sun_path
  // whatever that constant says.
  if (pfad->size() > sizeof(ziel.sun_path))
    return nullptr;
  // Copied without a closing NUL, which the zeroed ziel supplies. For "/tmp/s" the length below is
  // the offset plus 6 plus 1, for an abstract name "a" with its leading NUL the offset plus 2.
  std::memcpy(ziel.sun_path, pfad->data(), pfad->size());
  const int fd = Libc::Socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0)
    return nullptr;
  // Owned from here on, so the early returns below close the descriptor through the destructor.
  std::unique_ptr<DBusSocket> socket(new DBusSocket(fd));
  // Ein abstrakter Name zählt ohne abschliessendes NUL, ein Pfad mit ihm.
  const auto laenge =
      static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + pfad->size() + ((*pfad)[0] == '\0' ? 0 : 1));
  // Connecting happens before O_NONBLOCK is set, so the call waits when the listener's queue is
  // full instead of failing with EAGAIN. A signal only starts it again.
  int ergebnis;
  do
    ergebnis = Libc::Connect(fd, reinterpret_cast<const sockaddr*>(&ziel), laenge);
  while (ergebnis < 0 && Libc::LetzterFehler() == EINTR);
  if (ergebnis < 0)
    return nullptr;
  const int schalter = Libc::Fcntl(fd, F_GETFL, 0);
  if (schalter < 0 || Libc::Fcntl(fd, F_SETFL, schalter | O_NONBLOCK) < 0)
    return nullptr;
  return socket;
}

std::unique_ptr<DBusSocket> DBusSocket::Uebernimm(int deskriptor) {
  if (deskriptor < 0)
    throw base::ArgumentBereichFehler("deskriptor", "Der Deskriptor ist ungültig.");
  // Takes ownership before fcntl, so that the exception below closes the descriptor as well. A
  // negative value was refused earlier and is not owned.
  std::unique_ptr<DBusSocket> socket(new DBusSocket(deskriptor));
  const int schalter = Libc::Fcntl(deskriptor, F_GETFL, 0);
  if (schalter < 0 || Libc::Fcntl(deskriptor, F_SETFL, schalter | O_NONBLOCK) < 0)
    throw base::EaFehler::AusErrno("Der Socket lässt sich nicht umschalten", Libc::LetzterFehler());
  return socket;
}

// May take fewer bytes than offered. SendeRoh and Leere therefore loop and keep what is left.
std::int64_t DBusSocket::Sende(Bytefolge bytes) {
  if (bytes.empty())
    return 0;
  if (fd_ < 0)
    return -1;
  // MSG_NOSIGNAL turns a peer that hung up into an EPIPE error; a plain send would raise SIGPIPE,
  // which by default ends the process.
  const auto n = Libc::Send(fd_, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
  if (n >= 0)
    return n;
  const int fehler = Libc::LetzterFehler();
  return fehler == EINTR || fehler == EAGAIN || fehler == EWOULDBLOCK ? 0 : -1;
}

std::int64_t DBusSocket::SendeMitDeskriptoren(Bytefolge bytes, std::span<const std::int32_t> deskriptoren) {
  // At least one byte has to go along, because on a stream socket descriptors travel attached to
  // real data.
  if (fd_ < 0 || bytes.empty() || deskriptoren.empty() || deskriptoren.size() > kMaxDeskriptoren)
    return -1;
  iovec block{const_cast<std::uint8_t*>(bytes.data()), bytes.size()};
  // One descriptor on 64-bit Linux: 4 data bytes, CMSG_LEN 20, rounded up to 24, which equals
  // CMSG_SPACE. The buffer then has 24 / 8 + 1 = 4 elements; their type gives the alignment
  // cmsghdr needs.
  const std::size_t datenlaenge = 4 * deskriptoren.size();
  const std::size_t steuerlaenge = (CMSG_LEN(datenlaenge) + 7) / 8 * 8;
  std::vector<std::uint64_t> steuer(CMSG_SPACE(datenlaenge) / 8 + 1);
  msghdr kopf{};
  kopf.msg_iov = &block;
  kopf.msg_iovlen = 1;
  kopf.msg_control = steuer.data();
  kopf.msg_controllen = std::max<std::size_t>(steuerlaenge, CMSG_SPACE(datenlaenge));
  cmsghdr* teil = CMSG_FIRSTHDR(&kopf);
  teil->cmsg_level = SOL_SOCKET;
  teil->cmsg_type = SCM_RIGHTS;
  // The exact length without padding tells the receiver how many descriptors follow. The padded 24
  // from the example would announce two instead of one.
  teil->cmsg_len = CMSG_LEN(datenlaenge);
  std::memcpy(CMSG_DATA(teil), deskriptoren.data(), datenlaenge);
  const auto n = Libc::SendMsg(fd_, &kopf, MSG_DONTWAIT | MSG_NOSIGNAL);
  if (n >= 0)
    return n;
  const int fehler = Libc::LetzterFehler();
  return fehler == EINTR || fehler == EAGAIN || fehler == EWOULDBLOCK ? 0 : -1;
}

std::int64_t DBusSocket::Empfange(std::span<std::uint8_t> puffer) {
  if (puffer.empty())
    return 0;
  if (fd_ < 0)
    throw base::ObjektVerworfenFehler("DBusSocket");
  const auto n = Libc::Recv(fd_, puffer.data(), puffer.size(), MSG_DONTWAIT);
  if (n > 0)
    return n;
  // recv reports the end of the stream as 0, but here 0 means "nothing at the moment", so the end
  // becomes -1.
  if (n == 0)
    return -1;
  const int fehler = Libc::LetzterFehler();
  if (fehler == EINTR || fehler == EAGAIN || fehler == EWOULDBLOCK)
    return 0;
  throw base::EaFehler::AusErrno("Vom Bus lässt sich nicht lesen", fehler);
}

void DBusSocket::Dispose() {
  if (fd_ >= 0) {
    Libc::Close(fd_);
    // Makes a second Dispose harmless; Schliesse calls it and the destructor calls it again.
    fd_ = -1;
  }
}

// ---- Verbindung -----------------------------------------------------------------------------

DBusVerbindung::DBusVerbindung(std::unique_ptr<IDBusStrom> strom, std::uint32_t uid,
                               std::function<void(std::int32_t)> schliesseDeskriptor)
    : strom_(std::move(strom)),
      anmeldung_(strom_ ? strom_->KannDeskriptoren() : false),
      schliesseDeskriptor_(std::move(schliesseDeskriptor)),
      empfang_(4096) {
  // The initialiser list tolerates a null stream, so that the error is raised here and not by a
  // dereference.
  if (!strom_)
    throw base::ArgumentNullFehler("strom");
  if (!schliesseDeskriptor_)
    schliesseDeskriptor_ = [](std::int32_t fd) { Libc::Close(fd); };
  // A dead stream can close the connection right here, before anyone could subscribe to Zugemacht.
  // Whoever creates a connection has to look at Geschlossen afterwards.
  SendeRoh(AlsBytes(DBusAnmeldung::Beginn(uid)));
}

// Schliesse can pass on what a subscriber of Zugemacht threw, and an exception leaving a
// destructor would end the program.
DBusVerbindung::~DBusVerbindung() {
  try {
    Schliesse(nullptr);
  } catch (...) {
    // Ein Abbau wirft nicht; wer Zugemacht abonnierte, hörte davon vorher über Dispose.
  }
}

void DBusVerbindung::SchliesseAlle(std::span<const std::int32_t> deskriptoren) noexcept {
  for (const auto fd : deskriptoren) {
    try {
      schliesseDeskriptor_(fd);
    } catch (...) {
      // Ein Deskriptor, der sich nicht schliessen lässt, hält die übrigen nicht auf.
    }
  }
}

// Sends the call and files the handler under its number, where Verteile finds it once a reply
// names that number in AntwortAuf. When 0 is returned, the handler is dropped and will not run.
std::uint32_t DBusVerbindung::Rufe(std::string_view ziel, std::string_view pfad,
                                   std::string_view schnittstelle, std::string_view mitglied,
                                   std::string_view signatur, const DBusSchreiber* koerper,
                                   Antworthandler antwort, std::span<const std::int32_t> deskriptoren) {
  if (geschlossen_ || (!deskriptoren.empty() && !Deskriptoren())) {
    SchliesseAlle(deskriptoren);
    return 0;
  }
  // Only calls that wait for a reply count. With 1024 of them open the next one is refused, so a
  // bus that never answers cannot grow the map without end; calls without a handler still pass.
  if (antwort && offeneAufrufe_.size() >= kMaxOffeneAufrufe) {
    SchliesseAlle(deskriptoren);
    Anwendung::MeldeAusnahme(std::make_exception_ptr(base::UngueltigeOperationFehler(
        "Mehr als " + std::to_string(kMaxOffeneAufrufe) + " offene Aufrufe am Bus.")));
    return 0;
  }
  DBusNachricht m;
  m.Art = DBusArt::Aufruf;
  m.Ziel = Optional(ziel);
  m.Pfad = std::string(pfad);
  m.Schnittstelle = Optional(schnittstelle);
  m.Mitglied = std::string(mitglied);
  m.Signatur = std::string(signatur);
  m.Schalter = antwort ? 0 : 1;
  m.Deskriptoranzahl = static_cast<std::uint32_t>(deskriptoren.size());
  const auto nummer = Sende(m, koerper, deskriptoren);
  // SendeRoh may have closed the connection inside Sende. The map is already cleared then, and a
  // handler stored now would stay there for good.
  if (nummer != 0 && antwort && !geschlossen_)
    offeneAufrufe_[nummer] = std::move(antwort);
  return nummer;
}

void DBusVerbindung::Antworte(const DBusNachricht& aufruf, std::string_view signatur,
                              const DBusSchreiber* koerper) {
  // Bit 0 is the one Rufe sets when there is no handler: the caller wants no reply, so none is
  // sent and no number is used.
  if (aufruf.Schalter & 1)
    return;
  auto m = AntwortAuf(aufruf, DBusArt::Rueckgabe);
  m.Signatur = std::string(signatur);
  Sende(m, koerper, {});
}

void DBusVerbindung::Fehler(const DBusNachricht& aufruf, std::string_view fehlername, std::string_view text) {
  if (aufruf.Schalter & 1)
    return;
  auto m = AntwortAuf(aufruf, DBusArt::Fehler);
  m.Fehlername = std::string(fehlername);
  m.Signatur = "s";
  // The body needs its own writer, because Sende rewinds nachrichtSchreiber_ before it reads the
  // body.
  fehlerSchreiber_.SetzePosition(0);
  fehlerSchreiber_.String(text);
  Sende(m, &fehlerSchreiber_, {});
}

std::uint32_t DBusVerbindung::SendeSignal(std::string_view pfad, std::string_view schnittstelle,
                                          std::string_view mitglied, std::string_view signatur,
                                          const DBusSchreiber* koerper) {
  DBusNachricht m;
  m.Art = DBusArt::Signal;
  m.Pfad = std::string(pfad);
  m.Schnittstelle = std::string(schnittstelle);
  m.Mitglied = std::string(mitglied);
  m.Signatur = std::string(signatur);
  return Sende(m, koerper, {});
}

// Numbers and encodes the message, queues its descriptors and passes the bytes on. A queued entry
// remembers the absolute stream position of the message's first byte: with 500 bytes sent and 200
// waiting, that is 700.
std::uint32_t DBusVerbindung::Sende(DBusNachricht& m, const DBusSchreiber* koerper,
                                    std::span<const std::int32_t> fds) {
  if (geschlossen_) {
    SchliesseAlle(fds);
    return 0;
  }
  // 0 is no valid message number and Rufe uses it for "not sent", so the count wraps from
  // UINT32_MAX to 1.
  const std::uint32_t nummer = letzteNummer_ == UINT32_MAX ? 1 : letzteNummer_ + 1;
  m.Nummer = nummer;
  try {
    nachrichtSchreiber_.SetzePosition(0);
    m.Schreibe(nachrichtSchreiber_, koerper ? koerper->Daten() : Bytefolge());
  } catch (...) {
    SchliesseAlle(fds);
    throw;
  }
  // Taken over only after encoding succeeded, so a message that could not be written uses up no
  // number.
  letzteNummer_ = nummer;
  // Erst jetzt, da die Nachricht steht: ihre Deskriptoren gehören zu ihrem ersten Byte im Strom.
  if (!fds.empty())
    deskriptorSchlange_.push_back(
        {std::vector<std::int32_t>(fds.begin(), fds.end()), gesendet_ + ausstehend_});
  SendeRoh(nachrichtSchreiber_.Daten());
  return nummer;
}

// Sends one piece and advances gesendet_ by what the stream took. Like the stream it returns 0 for
// "try later" and -1 for a failure.
std::int64_t DBusVerbindung::Stueck(Bytefolge bytes) {
  if (!deskriptorSchlange_.empty()) {
    auto& kopf = deskriptorSchlange_.front();
    if (kopf.stelle == gesendet_) {
      const auto n = strom_->SendeMitDeskriptoren(bytes, kopf.deskriptoren);
      // Nothing went out, so the entry stays at the front and its descriptors go along with the
      // next attempt.
      if (n <= 0)
        return n;
      // Moved out first, since pop_front destroys the entry. The kernel holds its own references
      // once the bytes are accepted, so the local descriptors can be closed even if only part of
      // the bytes went.
      const auto fds = std::move(kopf.deskriptoren);
      deskriptorSchlange_.pop_front();
      SchliesseAlle(fds);
      gesendet_ += static_cast<std::uint64_t>(n);
      return n;
    }
    // Ends the piece just before the front entry's position. With 500 bytes sent and the entry at
    // 700, a piece of 900 bytes shrinks to 200, and the next call starts exactly at 700.
    if (kopf.stelle > gesendet_ && kopf.stelle < gesendet_ + bytes.size())
      bytes = bytes.first(static_cast<std::size_t>(kopf.stelle - gesendet_));
  }
  const auto n = strom_->Sende(bytes);
  if (n > 0)
    gesendet_ += static_cast<std::uint64_t>(n);
  return n;
}

void DBusVerbindung::SchliesseMitFehler(std::exception_ptr fehler) {
  Schliesse(std::move(fehler));
}

void DBusVerbindung::SendeRoh(Bytefolge bytes) {
  if (geschlossen_)
    return;
  try {
    std::size_t genommen = 0;
    // Only when nothing waits may new bytes go straight to the socket; otherwise they would
    // overtake the buffered ones and tear a message apart.
    if (ausstehend_ == 0) {
      while (genommen < bytes.size()) {
        const auto n = Stueck(bytes.subspan(genommen));
        if (n < 0) {
          SchliesseMitFehler(std::make_exception_ptr(base::EaFehler(std::string(kNimmtNichts))));
          return;
        }
        if (n == 0)
          break;
        genommen += static_cast<std::size_t>(n);
      }
      if (genommen == bytes.size())
        return;
    }
    const std::size_t rest = bytes.size() - genommen;
    // Checked before the buffer grows. It also keeps the clamp below from cutting the new size
    // under what is needed.
    if (ausstehend_ + rest > kMaxSendepuffer) {
      SchliesseMitFehler(std::make_exception_ptr(base::UngueltigeOperationFehler(
          "Mehr als " + std::to_string(kMaxSendepuffer) + " Bytes warten auf den Bus.")));
      return;
    }
    if (ausstehend_ + rest > sendepuffer_.size()) {
      // Doubles, but takes at least what is needed. An empty buffer with 100 bytes left over grows
      // to 4096; one of 4096 that has to hold 9000 grows to 9000, not 8192.
      const std::size_t neu = std::clamp<std::size_t>(std::max(2 * sendepuffer_.size(), ausstehend_ + rest),
                                                      4096, kMaxSendepuffer);
      sendepuffer_.resize(neu);
    }
    std::memcpy(sendepuffer_.data() + ausstehend_, bytes.data() + genommen, rest);
    ausstehend_ += rest;
  } catch (const base::EaFehler&) {
    SchliesseMitFehler(std::current_exception());
  } catch (const base::ObjektVerworfenFehler&) {
    SchliesseMitFehler(std::current_exception());
  }
}

void DBusVerbindung::Leere() {
  if (geschlossen_ || ausstehend_ == 0)
    return;
  try {
    std::size_t gesandt = 0;
    while (gesandt < ausstehend_) {
      const auto n = Stueck(Bytefolge(sendepuffer_.data() + gesandt, ausstehend_ - gesandt));
      if (n < 0) {
        // Has to return at once: Schliesse has set ausstehend_ to 0, and subtracting gesandt from
        // it below would wrap around.
        SchliesseMitFehler(std::make_exception_ptr(base::EaFehler(std::string(kNimmtNichts))));
        return;
      }
      if (n == 0)
        break;
      gesandt += static_cast<std::size_t>(n);
    }
    // Moves the unsent rest to the front, because SendeRoh appends at ausstehend_ counted from the
    // start.
    std::memmove(sendepuffer_.data(), sendepuffer_.data() + gesandt, ausstehend_ - gesandt);
    ausstehend_ -= gesandt;
  } catch (const base::EaFehler&) {
    SchliesseMitFehler(std::current_exception());
  } catch (const base::ObjektVerworfenFehler&) {
    SchliesseMitFehler(std::current_exception());
  }
}

int DBusVerbindung::Deskriptor() const {
  return geschlossen_ ? -1 : strom_->Deskriptor();
}

// The result is the longest wait in milliseconds, negative for no limit. 0 means that messages may
// still be left from the last round; 10 brings Leere back soon, even if the loop watches the
// socket for input only.
int DBusVerbindung::Vorbereiten(std::int64_t) {
  Leere();
  if (geschlossen_)
    return -1;
  if (mehrBereit_)
    return 0;
  return ausstehend_ > 0 ? 10 : -1;
}

// Flushes even without an event, since waiting output does not depend on input. mehrBereit_ forces
// a read although the socket may be silent, because the messages may already lie in empfang_.
void DBusVerbindung::Bereit(bool bereit, std::int64_t) {
  Leere();
  if (bereit || mehrBereit_)
    Lies();
}

void DBusVerbindung::Lies() {
  if (geschlossen_)
    return;
  // Counts across the Verarbeite calls of one round, so that a flood of messages cannot hold up
  // the rest of the loop.
  nachrichtenDieseRunde_ = 0;
  try {
    // Was eine frühere Runde wegen der Grenze liegen liess, kommt vor neuem Eingang dran, auch wenn
    // der Socket gerade nichts hat.
    if (mehrBereit_)
      Verarbeite();
    for (int lesung = 0;
         lesung < kMaxLesevorgaenge && !geschlossen_ && nachrichtenDieseRunde_ < kMaxNachrichten; ++lesung) {
      // Verarbeite has already removed what was complete, so a full buffer holds an unfinished
      // message. It doubles from 4096 up to 4 MiB; a message that still does not fit ends the
      // connection.
      if (empfangen_ == empfang_.size()) {
        if (empfang_.size() >= kMaxEmpfang)
          throw DBusFormatException("Empfangspuffer voll.");
        empfang_.resize(std::min(2 * empfang_.size(), kMaxEmpfang));
      }
      const auto n = strom_->Empfange(std::span(empfang_.data() + empfangen_, empfang_.size() - empfangen_));
      if (n < 0) {
        // Hanging up is a normal end: Zugemacht fires, but no error is reported.
        Schliesse(nullptr);
        return;
      }
      if (n == 0)
        break;
      empfangen_ += static_cast<std::size_t>(n);
      Verarbeite();
    }
  } catch (const Weiterreichen& w) {
    // Comes from a subscriber or reply handler. Rethrown from here it bypasses the handlers below,
    // so an EaFehler out of user code does not pass for a broken stream.
    std::rethrow_exception(w.fehler);
  } catch (const DBusFormatException&) {
    SchliesseMitFehler(std::current_exception());
  } catch (const base::EaFehler&) {
    SchliesseMitFehler(std::current_exception());
  } catch (const base::ObjektVerworfenFehler&) {
    SchliesseMitFehler(std::current_exception());
  }
}

// Works through the buffer in two stages, login lines first and then messages, and may change over
// within one call. On every way out the consumed bytes are removed and an incomplete rest stays
// for the next read.
void DBusVerbindung::Verarbeite() {
  mehrBereit_ = false;
  std::size_t stelle = 0;
  const auto verdichte = [&] {
    std::memmove(empfang_.data(), empfang_.data() + stelle, empfangen_ - stelle);
    empfangen_ -= stelle;
    stelle = 0;
  };
  try {
    while (!anmeldung_.Fertig() && !geschlossen_ && stelle < empfangen_) {
      std::size_t verbraucht = 0;
      const auto antwort =
          anmeldung_.Nimm(Bytefolge(empfang_.data() + stelle, empfangen_ - stelle), verbraucht);
      stelle += verbraucht;
      if (antwort) {
        // The answer has to leave before Hello: the last one is BEGIN, and the bus reads messages
        // only after it. Hello must be the first call on a new connection.
        SendeRoh(AlsBytes(*antwort));
        if (anmeldung_.Fertig())
          Rufe(kBus, kBusPfad, kBus, "Hello", "", nullptr,
               [this](const DBusNachricht& m) { HalloAntwort(m); });
      }
      if (verbraucht == 0)
        break;
    }
    // Taken after the login and valid throughout the loop, since only Lies resizes empfang_.
    // Messages may borrow their body from it, so a handler that wants to keep one needs Behalte.
    const Bytefolge ganz(empfang_.data(), empfang_.size());
    while (anmeldung_.Fertig() && !geschlossen_ && nachrichtenDieseRunde_ < kMaxNachrichten) {
      DBusNachricht m;
      std::size_t verbraucht = 0;
      if (!DBusNachricht::Lese(Bytefolge(empfang_.data() + stelle, empfangen_ - stelle), kMaxEmpfang, ganz, m,
                               verbraucht))
        break;
      // Advanced before the message is delivered. If a handler throws, the message counts as
      // consumed and is not delivered again.
      stelle += verbraucht;
      ++nachrichtenDieseRunde_;
      Verteile(m);
    }
  } catch (...) {
    verdichte();
    throw;
  }
  // An der Grenze kann auch im Socket noch Eingang liegen, den diese Runde nicht mehr las.
  if (!geschlossen_)
    mehrBereit_ = nachrichtenDieseRunde_ >= kMaxNachrichten;
  verdichte();
}

void DBusVerbindung::Verteile(const DBusNachricht& m) {
  try {
    switch (m.Art) {
      case DBusArt::Aufruf:
        if (aufruf_.HatAbonnenten())
          aufruf_.Loese(m);
        else
          Fehler(m, "org.freedesktop.DBus.Error.UnknownMethod", "Kein Empfänger.");
        break;
      case DBusArt::Signal:
        signal_.Loese(m);
        break;
      case DBusArt::Rueckgabe:
      case DBusArt::Fehler: {
        const auto it = offeneAufrufe_.find(m.AntwortAuf);
        // A reply whose number is unknown is ignored, for instance a second reply to the same
        // call.
        if (it == offeneAufrufe_.end())
          break;
        // Taken out of the map before the call, because the handler may itself use Rufe or
        // Schliesse, which change or clear the map while it runs.
        auto handler = std::move(it->second);
        offeneAufrufe_.erase(it);
        handler(m);
        break;
      }
    }
  } catch (const DBusFormatException& e) {
    // A body that does not match what the handler reads is the sender's mistake. Calls get an
    // error reply; signals and replies are dropped.
    if (m.Art == DBusArt::Aufruf)
      Fehler(m, "org.freedesktop.DBus.Error.InvalidArgs", e.what());
  } catch (...) {
    auto fehler = std::current_exception();
    // If the application does not take the exception, it is wrapped so that Lies can tell it from
    // its own errors.
    if (!Anwendung::MeldeAusnahme(fehler))
      throw Weiterreichen{fehler};
    if (m.Art == DBusArt::Aufruf)
      Fehler(m, "org.freedesktop.DBus.Error.Failed", base::MeldungVon(fehler, "unbekannter Fehler"));
  }
}

void DBusVerbindung::HalloAntwort(const DBusNachricht& m) {
  if (m.Art != DBusArt::Rueckgabe) {
    SchliesseMitFehler(std::make_exception_ptr(base::UngueltigeOperationFehler(
        "Der Bus lehnt Hello ab: " + m.Fehlername.value_or("unbekannter Fehler"))));
    return;
  }
  // Caught here because Verteile would drop a format error in a reply, and the connection would
  // stay open without a name.
  try {
    auto leser = m.Leser();
    name_ = leser.String();
  } catch (const DBusFormatException&) {
    SchliesseMitFehler(std::current_exception());
    return;
  }
  bereitEreignis_.Loese();
}

// Runs once; later calls return at the top. Waiting reply handlers are discarded without being
// called, so their owners learn of the end through Zugemacht.
void DBusVerbindung::Schliesse(std::exception_ptr grund) {
  if (geschlossen_)
    return;
  // Set first, so that calls coming back in from the steps below find the connection closed.
  geschlossen_ = true;
  offeneAufrufe_.clear();
  sendepuffer_.clear();
  ausstehend_ = 0;
  while (!deskriptorSchlange_.empty()) {
    const auto fds = std::move(deskriptorSchlange_.front().deskriptoren);
    deskriptorSchlange_.pop_front();
    SchliesseAlle(fds);
  }
  mehrBereit_ = false;
  try {
    // The stream is shut but not destroyed, because Lies or Stueck may still be running on it
    // further up the stack.
    strom_->Dispose();
  } catch (...) {
    // Der Transport ist ohnehin am Ende.
  }
  if (grund) {
    std::exception_ptr bericht;
    try {
      // throw_with_nested keeps the cause only while that exception is being handled, hence the
      // rethrow around it.
      try {
        std::rethrow_exception(grund);
      } catch (...) {
        std::throw_with_nested(base::UngueltigeOperationFehler(
            "Die Verbindung zum Bus wurde geschlossen: " + base::MeldungVon(grund, "unbekannter Fehler")));
      }
    } catch (...) {
      bericht = std::current_exception();
    }
    Anwendung::MeldeAusnahme(bericht);
  }
  // Comes last, so that subscribers find everything cleared away. What they throw leaves this
  // method only if the application does not take it.
  try {
    zugemacht_.Loese();
  } catch (...) {
    if (!Anwendung::MeldeAusnahme(std::current_exception()))
      throw;
  }
}

}  // namespace velmor::ui::dbus
