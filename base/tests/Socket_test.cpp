/*
 * Runs listeners and clients over loopback TCP and Unix sockets and sends data through them in
 * both directions. An echo thread accepts one connection and returns what it reads until the
 * client closes, so each test closes its stream first and joins the thread afterwards. The other
 * tests cover refused connections, deadlines, closing a listener while another thread waits on it,
 * and unusable addresses.
 */
#include "base/Socket.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "base/Fehler.h"

namespace velmor::base {
namespace {

using namespace std::chrono_literals;

// Turns a duration into the absolute point in time that the calls expect. It is computed at the
// moment of the call, so every use needs a fresh one.
Socket::Frist In(std::chrono::milliseconds dauer) {
  return std::chrono::steady_clock::now() + dauer;
}

// Nimmt eine Verbindung an und gibt alles zurück, bis die Gegenseite schließt.
std::thread Echo(SocketHoerer& hoerer) {
  // The thread holds only a reference, so the listener has to live until the thread is joined.
  return std::thread([&hoerer] {
    auto verbindung = hoerer.Nimm(In(60s));
    ASSERT_NE(verbindung, nullptr);
    std::vector<std::byte> puffer(4096);
    // Lies returns 0 once the other side has closed, which ends the loop. Only the n bytes just
    // read are sent back, not the whole buffer.
    while (std::size_t n = verbindung->Lies(puffer))
      verbindung->Schreibe(std::span(puffer.data(), n));
  });
}

void PruefeEcho(Datenstrom& strom) {
  std::string daten(1024 * 1024, '\0');
  for (std::size_t i = 0; i < daten.size(); ++i)
    daten[i] = static_cast<char>(i * 31 % 251);
  // Writing needs its own thread. The echo side stops reading while its replies are not taken, so
  // with 1 MiB both sides could block on full buffers if the test wrote everything before reading.
  std::thread schreiber([&] { strom.Schreibe(daten); });
  std::string zurueck(daten.size(), '\0');
  std::size_t gelesen = 0;
  // A single Lies may return fewer bytes than asked for, so the loop goes on at the offset reached
  // so far until the full length is there.
  while (gelesen < zurueck.size()) {
    const std::size_t n = strom.Lies(
        std::span(reinterpret_cast<std::byte*>(zurueck.data()) + gelesen, zurueck.size() - gelesen));
    ASSERT_GT(n, 0u);
    gelesen += n;
  }
  schreiber.join();
  EXPECT_TRUE(zurueck == daten);
}

TEST(Socket, TcpEchoUeberLoopback) {
  struct Fall {
    const char* adresse;
    const char* anzeige;
  };
  const Fall faelle[] = {{"127.0.0.1", "127.0.0.1:"}, {"localhost", "127.0.0.1:"}, {"::1", "[::1]:"}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.adresse);
    std::unique_ptr<SocketHoerer> hoerer;
    try {
      hoerer = SocketHoerer::HoereTcp(f.adresse);
    } catch (const EaFehler& e) {
      // Manche Umgebungen haben kein IPv6 auf dem Loopback-Gerät.
      if (std::string_view(f.adresse) == "::1" && e.Fehlernummer() == EADDRNOTAVAIL)
        continue;
      throw;
    }
    ASSERT_NE(hoerer->Port(), 0);
    EXPECT_EQ(hoerer->Adresse(), f.anzeige + std::to_string(hoerer->Port()));
    std::thread echo = Echo(*hoerer);
    auto strom = Socket::VerbindeTcp(f.adresse, hoerer->Port(), In(60s));
    EXPECT_EQ(strom->Name(), hoerer->Adresse());
    PruefeEcho(*strom);
    strom->Schliesse();
    echo.join();
  }
}

TEST(Socket, VerbindungZuEinemGeschlossenenPortScheitert) {
  auto hoerer = SocketHoerer::HoereTcp();
  // The port is read before closing. Afterwards nobody listens on it, so the connection is refused
  // at once instead of running into the deadline.
  const std::uint16_t port = hoerer->Port();
  hoerer->Schliesse();
  try {
    Socket::VerbindeTcp("127.0.0.1", port, In(60s));
    FAIL() << "kein Fehler";
  } catch (const EaFehler& e) {
    EXPECT_EQ(e.Fehlernummer(), ECONNREFUSED);
    EXPECT_TRUE(std::string_view(e.what()).starts_with("Verbindung zu 127.0.0.1:" + std::to_string(port) +
                                                       " fehlgeschlagen: "))
        << e.what();
  }
}

TEST(Socket, VerbindenEndetZurFrist) {
  // Ein Hörer mit voller Warteschlange, der nie annimmt: Linux verwirft weitere SYN, bis der
  // Aufbau an der Frist scheitert.
  Dateideskriptor fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  // The port stays 0 through the zero initialisation, so bind picks a free one. getsockname then
  // overwrites the structure with the port actually chosen.
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(fd.Fd(), reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
  ASSERT_EQ(::listen(fd.Fd(), 0), 0);
  socklen_t laenge = sizeof adresse;
  ASSERT_EQ(::getsockname(fd.Fd(), reinterpret_cast<sockaddr*>(&adresse), &laenge), 0);
  const std::uint16_t port = ntohs(adresse.sin_port);

  // Connections that still succeed are kept open here so that they go on filling the queue. How
  // many fit is up to the kernel, hence up to 16 attempts with 100 ms each until the first one
  // fails.
  std::vector<std::unique_ptr<Datenstrom>> haengend;
  std::optional<EaFehler> fehler;
  for (int versuch = 0; versuch < 16 && !fehler; ++versuch) {
    try {
      haengend.push_back(Socket::VerbindeTcp("127.0.0.1", port, In(100ms)));
    } catch (const EaFehler& e) {
      fehler = e;
    }
  }
  ASSERT_TRUE(fehler.has_value());
  EXPECT_EQ(fehler->Fehlernummer(), ETIMEDOUT);
  EXPECT_EQ(fehler->Meldung(),
            "Zeitüberschreitung bei der Verbindung zu 127.0.0.1:" + std::to_string(port) + ".");
}

TEST(Socket, NimmMitFristUndSchliessenAusEinemAnderenThread) {
  auto hoerer = SocketHoerer::HoereTcp();
  EXPECT_EQ(hoerer->Nimm(In(10ms)), nullptr);
  bool verworfen = false;
  std::thread wartend([&] {
    try {
      hoerer->Nimm();
    } catch (const ObjektVerworfenFehler&) {
      verworfen = true;
    }
  });
  // This may run before or after the thread reaches Nimm. Both orders must end in
  // ObjektVerworfenFehler, and verworfen is read only after the join.
  hoerer->Schliesse();
  wartend.join();
  EXPECT_TRUE(verworfen);
  EXPECT_THROW(hoerer->Nimm(In(10ms)), ObjektVerworfenFehler);
}

TEST(Socket, UnixEchoUeberPfadUndAbstraktenNamen) {
  // mkdtemp replaces the X characters in place, so it needs a writable string and not a temporary.
  std::string muster = (std::filesystem::temp_directory_path() / "velmor-socket-XXXXXX").string();
  const std::filesystem::path ordner = ::mkdtemp(muster.data());
  const std::string pfad = (ordner / "s").string();
  // The leading "@" selects the abstract namespace of Linux, which leaves no file behind. The
  // process id keeps test runs at the same time from taking the same name.
  const std::string abstrakt = "@velmor-test-" + std::to_string(::getpid());
  for (const std::string& name : {pfad, abstrakt}) {
    SCOPED_TRACE(name);
    auto hoerer = SocketHoerer::HoereUnix(name);
    EXPECT_EQ(hoerer->Port(), 0);
    EXPECT_THROW(SocketHoerer::HoereUnix(name), EaFehler) << "der Name ist belegt";
    std::thread echo = Echo(*hoerer);
    auto strom = Socket::VerbindeUnix(name, In(60s));
    PruefeEcho(*strom);
    strom->Schliesse();
    echo.join();
    hoerer->Schliesse();
  }
  EXPECT_FALSE(std::filesystem::exists(pfad)) << "Schliesse entfernt die Socketdatei";
  try {
    Socket::VerbindeUnix(pfad, In(60s));
    FAIL() << "kein Fehler";
  } catch (const EaFehler& e) {
    EXPECT_EQ(e.Fehlernummer(), ENOENT);
    EXPECT_TRUE(std::string_view(e.what()).starts_with("Verbindung zu „" + pfad + "“ fehlgeschlagen: "))
        << e.what();
  }
  std::filesystem::remove_all(ordner);
}

TEST(Socket, UnbrauchbareAdressen) {
  // Host names are not resolved; apart from "localhost" only numeric addresses are accepted here.
  // The 200 characters below exceed the 108 bytes that Linux has for the path of a Unix socket.
  EXPECT_THROW(Socket::VerbindeTcp("example.org", 80, In(1s)), ArgumentFehler);
  EXPECT_THROW(Socket::VerbindeTcp("127.0.0.1", 0, In(1s)), ArgumentBereichFehler);
  EXPECT_THROW(Socket::VerbindeUnix(std::string(200, 'x'), In(1s)), ArgumentFehler);
  EXPECT_THROW(Socket::VerbindeUnix("", In(1s)), ArgumentFehler);
}

}  // namespace
}  // namespace velmor::base
