/*
 * Exercises library lookup, system call functions and reading from a descriptor under a size limit
 * and a deadline. The first tests resolve short library names and call native functions through
 * objects that bind at the first call. The middle ones check the stored error code and writing a
 * whole buffer through a pipe. The last ones run the deadline read against real children and a TCP
 * pair, then feed the same loop with injected wait, read and clock functions to force outcomes
 * that are hard to provoke. Error codes are checked on the thread that made the failing call.
 */
#include "ui/hosts/linux/Libc.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <thread>

#include "base/Fehler.h"
#include "ui/hosts/linux/Bibliotheken.h"
#include "ui/hosts/linux/Rohrleitung.h"
#include "ui/hosts/linux/tests/Kind.h"

namespace velmor::ui {
namespace {

TEST(Bibliotheken, KandidatenGenauUndUnbekannteOhne) {
  const auto libc = Bibliotheken::Kandidaten("libc");
  ASSERT_EQ(libc.size(), 4u);
  // The versioned name is tried first and the bare one last, because with glibc libc.so is usually
  // a linker script that dlopen cannot load.
  EXPECT_EQ(libc[0], "libc.so.6");
  EXPECT_EQ(libc[3], "libc.so");
  EXPECT_EQ(Bibliotheken::Kandidaten("libwayland-cursor")[0], "libwayland-cursor.so.0");
  EXPECT_TRUE(Bibliotheken::Kandidaten("libx11").empty());  // Gross und klein zählen
  EXPECT_TRUE(Bibliotheken::Kandidaten("libgibtesnicht").empty());
}

TEST(Bibliotheken, LibcLoestAufDieVersionierteDatei) {
  Bibliotheken::Richte();
  // Calling it a second time must leave the lookup working.
  Bibliotheken::Richte();
  void* h = Bibliotheken::Loese("libc");
  ASSERT_NE(h, nullptr);
  // RTLD_NOLOAD loads nothing and only returns a handle if the library is already in the process.
  // Equal handles therefore show that Loese found the libc in use, not a second copy.
  void* erwartet = dlopen("libc.so.6", RTLD_LAZY | RTLD_NOLOAD);
  EXPECT_EQ(h, erwartet);
  static NativeFunktion<pid_t()> getpidNativ{"libc", "getpid"};
  EXPECT_EQ(getpidNativ(), getpid());
  EXPECT_EQ(getpidNativ.Zeiger(), getpidNativ.Zeiger());
}

TEST(Bibliotheken, FehlendeBibliothekMeldetSichBeimErstenAufruf) {
  Bibliotheken::Richte();
  EXPECT_EQ(Bibliotheken::Loese("libgibtesnicht"), nullptr);
  // Building the object must succeed even for an unknown library; the exception belongs to the
  // call below.
  static NativeFunktion<int()> fehlt{"libgibtesnicht", "irgendwas"};
  try {
    fehlt();
    FAIL();
  } catch (const BibliothekFehltFehler& f) {
    EXPECT_EQ(f.Bibliothek(), "libgibtesnicht");
    EXPECT_STREQ(f.what(), "Die Bibliothek „libgibtesnicht“ wurde nicht gefunden.");
  }
  // Here the library exists and only the symbol is missing, which raises the same exception type.
  static NativeFunktion<int()> keineFunktion{"libc", "velmor_gibt_es_nicht"};
  EXPECT_THROW(keineFunktion(), BibliothekFehltFehler);
}

TEST(Bibliotheken, X11AusDerDistribution) {
  // Nur mit der Laufzeitbibliothek; die Entwicklungsdatei libX11.so braucht es nicht.
  if (!std::filesystem::exists("/usr/lib/x86_64-linux-gnu/libX11.so.6") &&
      !std::filesystem::exists("/usr/lib/aarch64-linux-gnu/libX11.so.6"))
    GTEST_SKIP() << "libX11 fehlt";
  void* h = Bibliotheken::Loese("libX11");
  ASSERT_NE(h, nullptr);
  // The symbol is looked up but not called, so no X server has to be running.
  EXPECT_NE(dlsym(h, "XOpenDisplay"), nullptr);
}

TEST(Libc, ErrnoWirdJeThreadFestgehalten) {
  char c;
  EXPECT_EQ(Libc::Read(-1, &c, 1), -1);
  EXPECT_EQ(Libc::LetzterFehler(), EBADF);
  // Starts at -1 so that the 0 expected below must come from the new thread, which has had no
  // failed call of its own.
  int andererThread = -1;
  std::thread([&] { andererThread = Libc::LetzterFehler(); }).join();
  EXPECT_EQ(andererThread, 0);
  EXPECT_EQ(Libc::LetzterFehler(), EBADF);
}

TEST(Libc, SchreibeAlles) {
  int p[2];
  ASSERT_EQ(Libc::Pipe2(p, O_CLOEXEC), 0);
  EXPECT_TRUE(Libc::SchreibeAlles(p[1], nullptr, 0));
  const std::string daten(200000, 'x');  // mehr als eine Röhre fasst: mehrere write
  std::string gelesen;
  // The reader must run alongside the write: once the pipe is full and nobody drains it, the write
  // would block forever.
  std::thread leser([&] {
    char puffer[4096];
    ssize_t n;
    while ((n = read(p[0], puffer, sizeof puffer)) > 0)
      gelesen.append(puffer, static_cast<std::size_t>(n));
  });
  EXPECT_TRUE(Libc::SchreibeAlles(p[1], daten.data(), daten.size()));
  // Closing the write end gives the reader its end of file; joining before this would hang.
  Libc::Close(p[1]);
  leser.join();
  EXPECT_EQ(gelesen, daten);
  // Geschlossener Leser: EPIPE (SIGPIPE ignoriert), false.
  signal(SIGPIPE, SIG_IGN);
  int q[2];
  ASSERT_EQ(Libc::Pipe2(q, O_CLOEXEC), 0);
  Libc::Close(q[0]);
  EXPECT_FALSE(Libc::SchreibeAlles(q[1], "abc", 3));
  EXPECT_EQ(Libc::LetzterFehler(), EPIPE);
  Libc::Close(q[1]);
  Libc::Close(p[0]);
}

TEST(Libc, SchreibeAllesWiederholtNachEinemSignal) {
  // Ein Signal ohne SA_RESTART unterbricht ein blockierendes write, das noch nichts schrieb.
  struct sigaction alt {
  }, neu{};
  // An empty handler is needed, since an ignored signal would not interrupt the write. The flags
  // stay zero, so SA_RESTART is off.
  neu.sa_handler = [](int) {};
  sigaction(SIGUSR1, &neu, &alt);
  int p[2];
  ASSERT_EQ(Libc::Pipe2(p, O_CLOEXEC), 0);
  // Filling the pipe to exactly its capacity makes the next write block before it has stored a
  // byte.
  const int groesse = fcntl(p[1], F_GETPIPE_SZ);
  std::string fuelle(static_cast<std::size_t>(groesse), 'f');
  ASSERT_EQ(write(p[1], fuelle.data(), fuelle.size()), groesse);
  // Taken here because pthread_self inside the lambda would name the helper thread.
  const pthread_t schreiber = pthread_self();
  std::thread stoerer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    pthread_kill(schreiber, SIGUSR1);
    // The pipe is still full during this second pause, so the repeated write has to block again
    // until reading starts.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Room for the filler plus the ten bytes, 65546 at a capacity of 65536. The loop stops at that
    // count, as the open write end gives no end of file.
    std::string puffer(static_cast<std::size_t>(groesse) + 10, '\0');
    std::size_t gelesen = 0;
    while (gelesen < puffer.size()) {
      const ssize_t n = read(p[0], puffer.data() + gelesen, puffer.size() - gelesen);
      if (n <= 0)
        break;
      gelesen += static_cast<std::size_t>(n);
    }
  });
  EXPECT_TRUE(Libc::SchreibeAlles(p[1], "0123456789", 10));
  stoerer.join();
  sigaction(SIGUSR1, &alt, nullptr);
  close(p[0]);
  close(p[1]);
}

std::int64_t Jetzt() {
  return Libc::JetztMs();
}

TEST(Rohrleitung, EchteKinderUeberRoehren) {
  {
    test::Kind kind("printf 0123456789");
    // The child exits after printing, and Kind has closed its own copy of the write end, so end of
    // file arrives well before the deadline.
    auto r = Libc::LeseMitFrist(kind.Fd(), 1 << 20, 5000);
    ASSERT_TRUE(r);
    EXPECT_EQ(std::string(r->begin(), r->end()), "0123456789");
  }
  {
    // Schreibt nie und schliesst nie: nichts nach der Frist.
    test::Kind kind("exec sleep 30");
    const auto vorher = Jetzt();
    EXPECT_FALSE(Libc::LeseMitFrist(kind.Fd(), 1 << 20, 200));
    // The bound lies 50 ms under the deadline: a slightly early wake-up passes, an immediate
    // return does not.
    EXPECT_GE(Jetzt() - vorher, 150);
  }
  {
    // 100000 Bytes gegen eine Grenze von 70000: genau 70000, ohne auf das Ende zu warten.
    test::Kind kind("head -c 100000 /dev/zero; exec sleep 30");
    auto r = Libc::LeseMitFrist(kind.Fd(), 70000, 5000);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->size(), 70000u);
    EXPECT_EQ(r->capacity() >= 70000u, true);
  }
  {
    test::Kind kind("exec sleep 30");
    // A limit of 0 gives an empty result at once, which is distinct from no result.
    auto r = Libc::LeseMitFrist(kind.Fd(), 0, 5000);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->empty());
  }
}

TEST(Rohrleitung, AbgebrochenerTcpPartnerGibtNichts) {
  const int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
  socklen_t laenge = sizeof adresse;
  // The port was left at 0, so the kernel picked one; it must be read back before connect.
  getsockname(server, reinterpret_cast<sockaddr*>(&adresse), &laenge);
  // With the backlog the kernel completes the handshake itself, so connect and accept can follow
  // each other on one thread.
  listen(server, 1);
  const int client = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_EQ(connect(client, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
  const int partner = accept(server, nullptr, nullptr);
  std::thread gegenstelle([partner] {
    ASSERT_EQ(write(partner, "halb", 4), 4);
    // Gives the reader time to take the four bytes, so the reset hits a read that already holds
    // data; that data is dropped.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    linger hart{1, 0};  // Schliessen mit RST statt FIN
    setsockopt(partner, SOL_SOCKET, SO_LINGER, &hart, sizeof hart);
    close(partner);
  });
  EXPECT_FALSE(Libc::LeseMitFrist(client, 1 << 20, 5000));
  EXPECT_EQ(Libc::LetzterFehler(), ECONNRESET);
  gegenstelle.join();
  close(client);
  close(server);
}

TEST(Rohrleitung, AblaufUndFehlerMitGesteuertenFunktionen) {
  EXPECT_THROW(Rohrleitung::Lese(
                   {}, [](auto) { return 0; }, 1, 1, [] { return 0; }),
               base::ArgumentNullFehler);
  EXPECT_THROW(Rohrleitung::Lese([](int) { return 1; }, {}, 1, 1, [] { return 0; }),
               base::ArgumentNullFehler);
  EXPECT_THROW(Rohrleitung::Lese([](int) { return 1; }, [](auto) { return 0; }, 1, 1, {}),
               base::ArgumentNullFehler);

  // Unterbrechungen wiederholen; ein Wartefehler danach gibt nichts, obwohl schon Bytes da sind.
  int runde = 0;
  std::vector<int> wartezeiten;
  auto warte = [&](int ms) {
    wartezeiten.push_back(ms);
    ++runde;
    // Round 1 is an interruption and is repeated, round 2 reports data and one byte is read, round
    // 3 is an error. That makes three waits.
    return runde == 1 ? -1 : runde == 2 ? 1 : -2;
  };
  auto lese = [](std::span<std::uint8_t> p) -> std::int64_t {
    p[0] = 'a';
    return 1;
  };
  std::int64_t uhr = 1000;
  EXPECT_FALSE(Rohrleitung::Lese(warte, lese, 10, 5000000000LL, [&] { return uhr; }));
  ASSERT_EQ(wartezeiten.size(), 3u);
  // The remaining 5000000000 ms do not fit an int, so the wait is capped at 2147483647.
  EXPECT_EQ(wartezeiten[0], 0x7fffffff);

  // Lesefehler: nichts; Ende nach Unterbrechung: was bis dahin da war.
  int lesungen = 0;
  auto lese2 = [&](std::span<std::uint8_t> p) -> std::int64_t {
    ++lesungen;
    if (lesungen == 1) {
      p[0] = 'x';
      return 1;
    }
    // The second read is interrupted and repeated, the third reports the end, so the single 'x' is
    // the result.
    return lesungen == 2 ? -1 : 0;
  };
  auto r = Rohrleitung::Lese([](int) { return 1; }, lese2, 10, 100, [&] { return uhr; });
  ASSERT_TRUE(r);
  EXPECT_EQ(r->size(), 1u);
  EXPECT_FALSE(Rohrleitung::Lese([](int) { return 1; }, [](auto) -> std::int64_t { return -2; }, 10, 100,
                                 [&] { return uhr; }));

  // Die Frist zählt ab dem Start; ist sie beim ersten Blick vorbei, gibt es nichts.
  std::int64_t t = 0;
  // The clock gains 10 per call: the start reads 10, the next look 20, and 10 ms have passed
  // against a limit of 5.
  EXPECT_FALSE(Rohrleitung::Lese([](int) { return 1; }, lese, 10, 5, [&] { return t += 10; }));
}

}  // namespace
}  // namespace velmor::ui
