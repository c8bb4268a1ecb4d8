/*
 * Feeds a bus connection with prepared bytes and checks what it sends, reports and closes. Most
 * tests run on an in-memory stream: chunks are queued with Gib, Bereit(true, 0) lets the
 * connection read them, and the collected output is parsed back into messages. Aufbau ties stream
 * and connection together, counts the events and records which descriptors were released. Serials
 * link the two sides: Hello is number 1, so prepared replies must name the serial of the call they
 * answer. The last test sends calls between two connections over a running bus and then ends that
 * bus.
 */
#include "ui/hosts/linux/dbus/DBusVerbindung.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "ui/core/tests/Fehlersenke.h"
#include "ui/hosts/linux/dbus/tests/Bus.h"

namespace velmor::ui::dbus {
namespace {

// 32 hex digits, the form in which a bus names itself after OK.
constexpr std::string_view kGuid = "0123456789abcdef0123456789abcdef";

// Ein Transport im Speicher: liefert Eingangsstücke je Empfange, nimmt höchstens kapazitaet Bytes
// an und hält fest, was mit welchen Deskriptoren an welcher Stelle ging.
struct Attrappe final : IDBusStrom {
  // One accepted send, with stelle as its offset in ausgang. Partial sends are recorded as well,
  // with the length actually taken.
  struct Sendung {
    std::size_t stelle, laenge;
    std::vector<std::int32_t> deskriptoren;
  };
  std::deque<std::vector<std::uint8_t>> eingang;
  std::vector<std::uint8_t> ausgang;
  std::vector<Sendung> sendungen;
  // A budget that shrinks with each accepted send. SIZE_MAX stands for unlimited and is not
  // counted down.
  std::size_t kapazitaet = SIZE_MAX;
  bool aufgelegt = false;

  // Just a number, with no open file behind it. It differs from the -1 that the connection gives
  // once it is closed.
  int Deskriptor() const override { return 99; }
  bool KannDeskriptoren() const override { return true; }
  // Takes as much as the budget allows and returns 0 when nothing fits, without recording a send.
  // With a budget of 10 and 25 bytes it takes 10, and the next call gives 0. The offset is noted
  // before the bytes are appended, so it points at the first byte of this send.
  std::int64_t Nimm(Bytefolge b, std::span<const std::int32_t> fds) {
    const std::size_t n = std::min(b.size(), kapazitaet);
    if (n == 0)
      return 0;
    kapazitaet -= kapazitaet == SIZE_MAX ? 0 : n;
    sendungen.push_back({ausgang.size(), n, std::vector<std::int32_t>(fds.begin(), fds.end())});
    ausgang.insert(ausgang.end(), b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n));
    return static_cast<std::int64_t>(n);
  }
  std::int64_t Sende(Bytefolge b) override { return Nimm(b, {}); }
  std::int64_t SendeMitDeskriptoren(Bytefolge b, std::span<const std::int32_t> fds) override {
    if (b.empty() || fds.empty() || fds.size() > DBusSocket::kMaxDeskriptoren)
      return -1;
    return Nimm(b, fds);
  }
  // Delivers at most one chunk per call and leaves what the buffer could not hold at the front of
  // the queue. 0 means nothing there yet; -1 means hung up, and is reported only once the queued
  // chunks are used up.
  std::int64_t Empfange(std::span<std::uint8_t> puffer) override {
    if (eingang.empty())
      return aufgelegt ? -1 : 0;
    auto& stueck = eingang.front();
    const std::size_t n = std::min(stueck.size(), puffer.size());
    std::copy_n(stueck.begin(), n, puffer.begin());
    stueck.erase(stueck.begin(), stueck.begin() + static_cast<std::ptrdiff_t>(n));
    if (stueck.empty())
      eingang.pop_front();
    return static_cast<std::int64_t>(n);
  }
  void Dispose() override {}

  void Gib(std::string_view text) { eingang.emplace_back(text.begin(), text.end()); }
  void Gib(const std::vector<std::uint8_t>& bytes) { eingang.push_back(bytes); }

  // Die Nachrichten, die nach BEGIN hinausgingen.
  std::vector<DBusNachricht> Nachrichten() const {
    const std::string text(ausgang.begin(), ausgang.end());
    const auto beginn = text.find("BEGIN\r\n");
    std::vector<DBusNachricht> liste;
    if (beginn == std::string::npos)
      return liste;
    // 7 is the length of "BEGIN\r\n". The login text ends there and binary messages follow without
    // a gap, so each parse advances by the n bytes it consumed.
    Bytefolge rest(ausgang.data() + beginn + 7, ausgang.size() - beginn - 7);
    DBusNachricht m;
    std::size_t n;
    while (DBusNachricht::Lese(rest, 1 << 24, {}, m, n)) {
      liste.push_back(m);
      rest = rest.subspan(n);
    }
    return liste;
  }
};

std::vector<std::uint8_t> Bytes(const DBusNachricht& m, const DBusSchreiber* koerper = nullptr) {
  DBusSchreiber s;
  m.Schreibe(s, koerper ? koerper->Daten() : Bytefolge());
  return {s.Daten().begin(), s.Daten().end()};
}

// Builds a reply as the bus would send it. Its own serial is set apart from the one it answers: a
// reply to 1 has number 1001. Without text, both signature and body stay empty.
std::vector<std::uint8_t> Rueckgabe(std::uint32_t auf, std::string_view text = {}) {
  DBusNachricht m;
  m.Art = DBusArt::Rueckgabe;
  m.Nummer = 1000 + auf;
  m.AntwortAuf = auf;
  m.Absender = "org.freedesktop.DBus";
  DBusSchreiber k;
  if (!text.empty()) {
    m.Signatur = "s";
    k.String(text);
  }
  return Bytes(m, &k);
}

std::vector<std::uint8_t> SignalBytes(std::uint32_t nummer) {
  DBusNachricht m;
  m.Art = DBusArt::Signal;
  m.Nummer = nummer;
  m.Pfad = "/p";
  m.Schnittstelle = "a.b";
  m.Mitglied = "S";
  return Bytes(m);
}

// Bit 0 of schalter says that the caller wants no reply. The sender is filled in because an answer
// is addressed to it.
std::vector<std::uint8_t> AufrufBytes(std::uint32_t nummer, std::uint8_t schalter) {
  DBusNachricht m;
  m.Art = DBusArt::Aufruf;
  m.Nummer = nummer;
  m.Schalter = schalter;
  m.Pfad = "/x";
  m.Mitglied = "M";
  m.Absender = ":1.9";
  return Bytes(m);
}

// The subscriptions and the close handler capture this, so an Aufbau must stay where it was built.
// strom is a plain pointer to the stream that the connection owns.
struct Aufbau {
  Attrappe* strom;
  std::unique_ptr<DBusVerbindung> verbindung;
  std::vector<std::int32_t> geschlossen;
  int bereit = 0, zugemacht = 0, signale = 0;
  std::vector<base::Abonnement> abos;

  Aufbau() {
    auto a = std::make_unique<Attrappe>();
    strom = a.get();
    // 1000 is the user id that goes into the login. The handler notes descriptors instead of
    // closing them, which lets the tests use invented numbers.
    verbindung = std::make_unique<DBusVerbindung>(std::move(a), 1000,
                                                  [this](std::int32_t fd) { geschlossen.push_back(fd); });
    abos.push_back(verbindung->Bereit().Abonniere([this] { ++bereit; }));
    abos.push_back(verbindung->Zugemacht().Abonniere([this] { ++zugemacht; }));
    abos.push_back(verbindung->Signal().Abonniere([this](const DBusNachricht&) { ++signale; }));
  }
  // Anmeldung und Hello, die Antwort auf Hello in derselben Lesung wie AGREE_UNIX_FD.
  void Melde() {
    strom->Gib("OK " + std::string(kGuid) + "\r\n");
    verbindung->Bereit(true, 0);
    auto rest = std::string("AGREE_UNIX_FD\r\n");
    std::vector<std::uint8_t> stueck(rest.begin(), rest.end());
    // Hello has serial 1, so this reply completes the login and carries the connection's own name.
    // Calls made afterwards start at 2.
    const auto hallo = Rueckgabe(1, ":1.42");
    stueck.insert(stueck.end(), hallo.begin(), hallo.end());
    strom->Gib(stueck);
    verbindung->Bereit(true, 0);
  }
};

TEST(DBusVerbindung, AnmeldungByteFuerByteUndErsteNachrichtInDerselbenLesung) {
  Aufbau a;
  const std::string anfang(a.strom->ausgang.begin(), a.strom->ausgang.end());
  // The length 25 is given because the text starts with a zero byte, at which a plain C string
  // would end. 31303030 is "1000" with each character in hex.
  EXPECT_EQ(anfang, std::string("\0AUTH EXTERNAL 31303030\r\n", 25));
  // The line arrives as 37 chunks of one character. A single Bereit has to read on through them
  // and join them before it can answer.
  for (const char c : "OK " + std::string(kGuid) + "\r\n")
    a.strom->Gib(std::string(1, c));
  a.verbindung->Bereit(true, 0);
  EXPECT_NE(std::string(a.strom->ausgang.begin(), a.strom->ausgang.end()).find("NEGOTIATE_UNIX_FD\r\n"),
            std::string::npos);
  std::vector<std::uint8_t> stueck = {'A', 'G', 'R', 'E', 'E', '_',  'U', 'N',
                                      'I', 'X', '_', 'F', 'D', '\r', '\n'};
  // Reply and signal follow the last login line directly. Bytes already read behind the line end
  // must be carried over into message parsing, or both would be lost.
  for (const auto& m : {Rueckgabe(1, ":1.42"), SignalBytes(5)})
    stueck.insert(stueck.end(), m.begin(), m.end());
  a.strom->Gib(stueck);
  a.verbindung->Bereit(true, 0);
  EXPECT_EQ(a.verbindung->Name(), ":1.42");
  EXPECT_EQ(a.bereit, 1);
  EXPECT_EQ(a.signale, 1);
  EXPECT_TRUE(a.verbindung->Deskriptoren());
  const auto gesendet = a.strom->Nachrichten();
  ASSERT_EQ(gesendet.size(), 1u);
  EXPECT_EQ(gesendet[0].Mitglied, "Hello");
  EXPECT_EQ(gesendet[0].Nummer, 1u);
  EXPECT_EQ(a.verbindung->Rufe("x.y", "/", "", "M", "", nullptr, nullptr), 2u);
  // Without a reply handler, the call goes out with the flag for no reply expected.
  EXPECT_EQ(a.strom->Nachrichten().back().Schalter, 1);
  a.verbindung->SetzeLetzteNummer(UINT32_MAX);
  // After the largest serial the count goes on at 1, since D-Bus does not allow 0 as a serial.
  EXPECT_EQ(a.verbindung->SendeSignal("/", "a.b", "S", "", nullptr), 1u);
}

TEST(DBusVerbindung, HoechstensZweihundertsechsundfuenfzigNachrichtenJeRunde) {
  Aufbau a;
  a.Melde();
  std::vector<std::uint8_t> viele;
  for (std::uint32_t i = 0; i < 300; ++i) {
    const auto m = SignalBytes(10 + i);
    viele.insert(viele.end(), m.begin(), m.end());
  }
  a.strom->Gib(viele);
  a.verbindung->Bereit(true, 0);
  EXPECT_EQ(a.signale, 256);
  // 44 signals are already read but not yet delivered. The stream will not become readable for
  // them, so 0 asks for another round without waiting; -1 below means nothing is pending.
  EXPECT_EQ(a.verbindung->Vorbereiten(0), 0);
  a.verbindung->Bereit(false, 0);
  EXPECT_EQ(a.signale, 300);
  EXPECT_EQ(a.verbindung->Vorbereiten(0), -1);
}

TEST(DBusVerbindung, OffeneAufrufeSindBegrenzt) {
  Fehlersenke senke;
  Aufbau a;
  a.Melde();
  int antworten = 0;
  // These calls take serials 2 to 1025, which the replies below refer to.
  for (int i = 0; i < 1024; ++i)
    ASSERT_NE(
        a.verbindung->Rufe("x.y", "/", "", "M", "", nullptr, [&](const DBusNachricht&) { ++antworten; }), 0u);
  // The call over the limit gives 0, yet its descriptor is closed: ownership passes to the
  // connection even when the call is refused.
  EXPECT_EQ(a.verbindung->Rufe(
                "x.y", "/", "", "M", "", nullptr, [&](const DBusNachricht&) { ++antworten; },
                std::vector<std::int32_t>{77}),
            0u);
  EXPECT_EQ(a.geschlossen, std::vector<std::int32_t>{77});
  EXPECT_EQ(senke.Meldungen(), std::vector<std::string>{"Mehr als 1024 offene Aufrufe am Bus."});
  // A call without a handler awaits no reply and so does not count against the limit.
  EXPECT_NE(a.verbindung->Rufe("x.y", "/", "", "M", "", nullptr, nullptr), 0u);
  std::vector<std::uint8_t> alle;
  for (std::uint32_t n = 2; n <= 1025; ++n) {
    const auto m = Rueckgabe(n);
    alle.insert(alle.end(), m.begin(), m.end());
  }
  // No open call has this number. Such a reply is dropped and must not close the connection.
  const auto fremd = Rueckgabe(4000);
  alle.insert(alle.end(), fremd.begin(), fremd.end());
  a.strom->Gib(alle);
  // 1025 messages at 256 per round need five rounds, so six leave one spare. Only the first round
  // reads; the others work off what is buffered.
  for (int runde = 0; runde < 6; ++runde)
    a.verbindung->Bereit(runde == 0, 0);
  EXPECT_EQ(antworten, 1024);
  EXPECT_EQ(a.verbindung->OffeneAufrufe(), 0u);
  EXPECT_FALSE(a.verbindung->Geschlossen());
}

TEST(DBusVerbindung, DeskriptorenReisenMitDemErstenByteIhrerNachricht) {
  Aufbau a;
  a.Melde();
  // With no capacity left, the signal stays in the connection's queue, and Vorbereiten asks to be
  // called again after 10 instead of waiting without end.
  a.strom->kapazitaet = 0;
  const auto vorher = a.strom->ausgang.size();
  a.verbindung->SendeSignal("/", "a.b", "S", "", nullptr);
  EXPECT_EQ(a.verbindung->Vorbereiten(0), 10);
  const std::vector<std::int32_t> fds = {40, 41};
  a.verbindung->Rufe("x.y", "/", "", "M", "", nullptr, nullptr, fds);
  // The message is still queued, so its descriptors must stay open until the send that carries
  // them.
  EXPECT_TRUE(a.geschlossen.empty());
  a.strom->kapazitaet = SIZE_MAX;
  // Vorbereiten itself sends the queue. The signal's bytes and the call's bytes must go in
  // separate sends, because descriptors belong to the bytes they are sent with.
  EXPECT_EQ(a.verbindung->Vorbereiten(0), -1);
  ASSERT_GE(a.strom->sendungen.size(), 2u);
  const auto& ohne = a.strom->sendungen[a.strom->sendungen.size() - 2];
  const auto& mit = a.strom->sendungen.back();
  EXPECT_TRUE(ohne.deskriptoren.empty());
  EXPECT_EQ(ohne.stelle, vorher);
  // No gap and no overlap: the send with the descriptors starts at the first byte of the call.
  EXPECT_EQ(mit.stelle, ohne.stelle + ohne.laenge);
  EXPECT_EQ(mit.deskriptoren, fds);
  EXPECT_EQ(a.geschlossen, fds);
  EXPECT_EQ(a.strom->Nachrichten().back().Deskriptoranzahl, 2u);

  // 254 Deskriptoren gehen nicht in eine Nachricht: die Verbindung schliesst.
  Fehlersenke senke;
  // Linux passes at most 253 descriptors with one send, and the stream answers -1 to more than its
  // maximum. All 254 are still released, on top of the two from before.
  a.verbindung->Rufe("x.y", "/", "", "M", "", nullptr, nullptr, std::vector<std::int32_t>(254, 7));
  EXPECT_TRUE(a.verbindung->Geschlossen());
  EXPECT_EQ(a.geschlossen.size(), 2u + 254u);
  EXPECT_EQ(
      senke.Meldungen(),
      std::vector<std::string>{"Die Verbindung zum Bus wurde geschlossen: Der Bus nimmt nichts mehr an."});
}

TEST(DBusVerbindung, AufrufeOhneEmpfaengerUndOhneAntwortwunsch) {
  Aufbau a;
  a.Melde();
  a.strom->Gib(AufrufBytes(50, 0));
  a.verbindung->Bereit(true, 0);
  auto raus = a.strom->Nachrichten();
  // With no subscriber, the connection answers by itself, so the caller does not wait in vain.
  ASSERT_EQ(raus.back().Art, DBusArt::Fehler);
  EXPECT_EQ(raus.back().Fehlername, "org.freedesktop.DBus.Error.UnknownMethod");
  EXPECT_EQ(raus.back().AntwortAuf, 50u);
  EXPECT_EQ(raus.back().Ziel, ":1.9");
  EXPECT_EQ(raus.back().Leser().String(), "Kein Empfänger.");

  auto abo = a.verbindung->Aufruf().Abonniere([&](const DBusNachricht& m) {
    a.verbindung->Antworte(m, "", nullptr);
    a.verbindung->Fehler(m, "a.B", "x");
  });
  // The handler tries both a reply and an error. Call 51 has the no-reply flag, so neither may go
  // out and the number of sent messages stays the same.
  const auto zahl = a.strom->Nachrichten().size();
  a.strom->Gib(AufrufBytes(51, 1));
  a.verbindung->Bereit(true, 0);
  EXPECT_EQ(a.strom->Nachrichten().size(), zahl);

  // Ein Formatfehler im Handler wird zur Fehlerantwort, ein gemeldeter anderer zu Failed.
  Fehlersenke senke;
  // The new subscription takes the place of the previous handler. Call 52 gets the format error,
  // call 53 the other one.
  abo = a.verbindung->Aufruf().Abonniere([&](const DBusNachricht& m) {
    if (m.Nummer == 52)
      throw DBusFormatException("Kaputt.");
    throw base::UngueltigeOperationFehler("Geht nicht.");
  });
  a.strom->Gib(AufrufBytes(52, 0));
  a.strom->Gib(AufrufBytes(53, 0));
  a.verbindung->Bereit(true, 0);
  raus = a.strom->Nachrichten();
  ASSERT_GE(raus.size(), 2u);
  EXPECT_EQ(raus[raus.size() - 2].Fehlername, "org.freedesktop.DBus.Error.InvalidArgs");
  EXPECT_EQ(raus[raus.size() - 2].Leser().String(), "Kaputt.");
  EXPECT_EQ(raus.back().Fehlername, "org.freedesktop.DBus.Error.Failed");
  EXPECT_EQ(raus.back().Leser().String(), "Geht nicht.");
  // Only the second exception reaches the error sink. A format error is answered to the caller and
  // not reported.
  EXPECT_EQ(senke.Anzahl(), 1u);

  // Niemand behandelt ihn: der Fehler verlässt die Quelle, die Verbindung bleibt offen.
  senke.Behandle(false);
  a.strom->Gib(AufrufBytes(54, 0));
  EXPECT_THROW(a.verbindung->Bereit(true, 0), base::UngueltigeOperationFehler);
  EXPECT_FALSE(a.verbindung->Geschlossen());
}

TEST(DBusVerbindung, SchliessenEinmalUndMitGrund) {
  // An empty ausloesen marks the case in which the login itself fails; the others log in first.
  // meldungen lists what the error sink must have received, and a plain hang-up reports nothing.
  struct Fall {
    const char* name;
    std::function<void(Aufbau&)> ausloesen;
    std::vector<std::string> meldungen;
  };
  const std::vector<Fall> faelle = {
      {"Auflegen", [](Aufbau& a) { a.strom->aufgelegt = true; }, {}},
      {"Kaputter Strom",
       [](Aufbau& a) { a.strom->Gib(std::string(16, 'x')); },
       {"Die Verbindung zum Bus wurde geschlossen: Nur Little Endian wird gelesen."}},
      {"Hello abgelehnt",
       nullptr,
       {"Die Verbindung zum Bus wurde geschlossen: Der Bus lehnt Hello ab: a.Nein"}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Fehlersenke senke;
    Aufbau a;
    int gerufen = 0;
    if (f.ausloesen) {
      a.Melde();
      a.verbindung->Rufe("x.y", "/", "", "M", "", nullptr, [&](const DBusNachricht&) { ++gerufen; });
      f.ausloesen(a);
    } else {
      a.strom->Gib("OK " + std::string(kGuid) + "\r\nAGREE_UNIX_FD\r\n");
      DBusNachricht m;
      m.Art = DBusArt::Fehler;
      m.Nummer = 3;
      m.AntwortAuf = 1;
      // This error answers serial 1, which is Hello, so the connection cannot become ready.
      m.Fehlername = "a.Nein";
      a.strom->Gib(Bytes(m));
    }
    a.verbindung->Bereit(true, 0);
    // The second round and the later Schliesse with another reason hit a closed connection.
    // Neither may raise Zugemacht again or add a report.
    a.verbindung->Bereit(true, 0);
    EXPECT_TRUE(a.verbindung->Geschlossen());
    a.verbindung->Schliesse(std::make_exception_ptr(base::EaFehler("später")));
    EXPECT_EQ(a.zugemacht, 1);
    // A call still open at closing gets no callback; its caller learns of the end through
    // Zugemacht.
    EXPECT_EQ(gerufen, 0);
    EXPECT_EQ(a.verbindung->Deskriptor(), -1);
    EXPECT_EQ(a.verbindung->Vorbereiten(0), -1);
    EXPECT_EQ(a.verbindung->Rufe("x.y", "/", "", "M", "", nullptr, nullptr), 0u);
    EXPECT_EQ(senke.Meldungen(), f.meldungen);
  }
}

// Ein echter Bus: zwei Verbindungen rufen einander über ihn, auch mit einem Deskriptor, und
// erfahren vom Ende des Busses.
TEST(DBusVerbindung, MitEinemEchtenBus) {
  Fehlersenke senke;
  TestBus bus;
  auto a = bus.Verbinde();
  auto b = bus.Verbinde();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->Name()->substr(0, 3), ":1.");
  EXPECT_TRUE(a->Deskriptoren());
  std::vector<std::uint32_t> deskriptoranzahl;
  // Echoes the text with "!" added and notes the descriptor count from the header, so that the
  // calls with and without a descriptor can be told apart.
  auto abo = a->Aufruf().Abonniere([&](const DBusNachricht& m) {
    deskriptoranzahl.push_back(m.Deskriptoranzahl);
    DBusSchreiber k;
    k.String(m.Leser().String() + "!");
    a->Antworte(m, "s", &k);
  });
  std::vector<std::string> antworten;
  const auto merke = [&](const DBusNachricht& m) {
    antworten.push_back(m.Art == DBusArt::Rueckgabe ? m.Leser().String() : m.Fehlername.value_or("?"));
  };
  DBusSchreiber k;
  k.String("hallo");
  b->Rufe(*a->Name(), "/x", "a.b", "Echo", "s", &k, merke);
  const int memfd = memfd_create("velmor-test", MFD_CLOEXEC);
  ASSERT_GE(memfd, 0);
  ASSERT_EQ(write(memfd, "abc", 3), 3);
  const std::vector<std::int32_t> fds = {memfd};
  b->Rufe(*a->Name(), "/x", "a.b", "Echo", "s", &k, merke, fds);
  // The bus is asked which user stands behind the connection. The answer must be this process's
  // own user id, which checks the login from the other side.
  DBusSchreiber frage;
  frage.String(*a->Name());
  b->Rufe("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetConnectionUnixUser",
          "s", &frage,
          [&](const DBusNachricht& m) { antworten.push_back(std::to_string(m.Leser().UInt32())); });
  // Both connections have to be driven in turn, since one answers what the other asks.
  ASSERT_TRUE(TestBus::Drehe({a.get(), b.get()}, [&] { return antworten.size() == 3; }));
  // The bus and the other connection answer independently, so the order of replies is not fixed.
  // Sorting puts the digits of the user id before "hallo!".
  std::sort(antworten.begin(), antworten.end());
  EXPECT_EQ(antworten, (std::vector<std::string>{std::to_string(getuid()), "hallo!", "hallo!"}));
  EXPECT_EQ(deskriptoranzahl, (std::vector<std::uint32_t>{0, 1}));
  // Gesendet heisst geschlossen: der Deskriptor gehört nicht mehr diesem Prozess.
  EXPECT_EQ(fcntl(memfd, F_GETFD), -1);

  int zu = 0;
  auto z = b->Zugemacht().Abonniere([&] { ++zu; });
  // Ending the bus looks like a hang-up to the connection: it closes once and reports no error.
  bus.Beende();
  ASSERT_TRUE(TestBus::Drehe({b.get()}, [&] { return b->Geschlossen(); }));
  EXPECT_EQ(zu, 1);
  EXPECT_EQ(senke.Anzahl(), 0u);
  // Connecting gives null both for the address of the ended bus and for a tcp address.
  EXPECT_EQ(DBusSocket::Verbinde(bus.Adresse()), nullptr);
  EXPECT_EQ(DBusSocket::Verbinde("tcp:host=localhost"), nullptr);
}

}  // namespace
}  // namespace velmor::ui::dbus
