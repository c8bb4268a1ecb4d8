/*
 * Runs Datenstrom over real kernel descriptors and pins down how transfer, closing, write errors
 * and concurrent writers behave. Three of the tests take their two ends from kArten, so the same
 * expectations hold for a pipe and a socket pair. Results from a second thread are compared only
 * after it has been joined.
 */
#include "base/Datenstrom.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "base/Fehler.h"

namespace velmor::base {
namespace {

struct Paar {
  std::unique_ptr<Datenstrom> lesen;
  std::unique_ptr<Datenstrom> schreiben;
};

Paar Rohr() {
  int fds[2];
  EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
  return {std::make_unique<Datenstrom>(Dateideskriptor(fds[0]), "Rohr lesen"),
          std::make_unique<Datenstrom>(Dateideskriptor(fds[1]), "Rohr schreiben")};
}

Paar Socketpaar() {
  int fds[2];
  EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
  return {std::make_unique<Datenstrom>(Dateideskriptor(fds[0]), "Socket eins"),
          std::make_unique<Datenstrom>(Dateideskriptor(fds[1]), "Socket zwei")};
}

struct Art {
  const char* name;
  std::function<Paar()> erzeuge;
};
const Art kArten[] = {{"Rohr", Rohr}, {"Socketpaar", Socketpaar}};

// The step of 7 repeats every 256 bytes and i / 251 shifts that cycle, so swapped chunks show up:
// byte 0 is 0, but byte 256 is (1792 + 1) % 256 = 1.
std::vector<std::byte> Muster(std::size_t laenge) {
  std::vector<std::byte> daten(laenge);
  for (std::size_t i = 0; i < laenge; ++i)
    daten[i] = static_cast<std::byte>((i * 7 + i / 251) % 256);
  return daten;
}

TEST(Datenstrom, UebertraegtGrosseMengenVollstaendigUndMeldetDasEnde) {
  for (const auto& art : kArten) {
    SCOPED_TRACE(art.name);
    Paar paar = art.erzeuge();
    // Viel mehr, als der Kern puffert: Schreibe muss über Teilschreibvorgänge weitermachen.
    const auto daten = Muster(6 * 1024 * 1024 + 13);
    // On a single thread Schreibe would block on the full kernel buffer before LiesAlles could
    // drain it. The closing call is what lets LiesAlles see the end and return.
    std::thread schreiber([&] {
      paar.schreiben->Schreibe(daten);
      paar.schreiben->Leere();
      paar.schreiben->Schliesse();
    });
    const std::string empfangen = paar.lesen->LiesAlles();
    schreiber.join();
    // Stops the test on a short result, since memcmp would otherwise read past the end of
    // empfangen.
    ASSERT_EQ(empfangen.size(), daten.size());
    EXPECT_EQ(std::memcmp(empfangen.data(), daten.data(), daten.size()), 0);
    std::byte puffer[16];
    EXPECT_EQ(paar.lesen->Lies(puffer), 0u);
    EXPECT_EQ(paar.lesen->Lies(puffer), 0u);
  }
}

TEST(Datenstrom, SchliessenAusEinemAnderenThreadBeendetBlockiertesLesenUndSchreiben) {
  for (const auto& art : kArten) {
    SCOPED_TRACE(art.name);
    // Lesen: die Gegenseite bleibt offen und schreibt nichts.
    {
      Paar paar = art.erzeuge();
      // Starts at 1 so that the expected 0 can only come from Lies.
      std::size_t gelesen = 1;
      std::thread leser([&] {
        std::byte puffer[64];
        gelesen = paar.lesen->Lies(puffer);
      });
      paar.lesen->Schliesse();
      leser.join();
      EXPECT_EQ(gelesen, 0u);
      EXPECT_TRUE(paar.lesen->IstGeschlossen());
    }
    // Schreiben: niemand liest, der Kernpuffer läuft voll.
    {
      Paar paar = art.erzeuge();
      bool verworfen = false;
      std::thread schreiber([&] {
        // An exception leaving a thread function ends the process through std::terminate, so it is
        // caught here and carried out as a flag.
        try {
          paar.schreiben->Schreibe(Muster(16 * 1024 * 1024));
        } catch (const ObjektVerworfenFehler&) {
          verworfen = true;
        }
      });
      paar.schreiben->Schliesse();
      schreiber.join();
      EXPECT_TRUE(verworfen);
    }
  }
}

TEST(Datenstrom, NachDemSchliessenIstLesenZuEndeUndSchreibenEinFehler) {
  Paar paar = Rohr();
  paar.lesen->Schliesse();
  paar.lesen->Schliesse();
  std::byte puffer[4];
  EXPECT_EQ(paar.lesen->Lies(puffer), 0u);
  // The reader is gone already, yet the stream's own closed state has to win:
  // ObjektVerworfenFehler is expected, not the EaFehler for EPIPE.
  paar.schreiben->Schliesse();
  EXPECT_THROW(paar.schreiben->Schreibe("x"), ObjektVerworfenFehler);
  EXPECT_THROW(paar.schreiben->Leere(), ObjektVerworfenFehler);
}

// The default action of SIGPIPE would kill the test process, so reaching the catch block also
// shows that the signal did not strike.
TEST(Datenstrom, SchreibenOhneLeserIstEinEaFehlerUndKeinSigpipe) {
  for (const auto& art : kArten) {
    SCOPED_TRACE(art.name);
    Paar paar = art.erzeuge();
    paar.lesen->Schliesse();
    try {
      paar.schreiben->Schreibe("niemand liest");
      FAIL() << "kein Fehler";
    } catch (const EaFehler& e) {
      EXPECT_EQ(e.Fehlernummer(), EPIPE);
      EXPECT_TRUE(std::string_view(e.what()).starts_with("Schreiben in „" + paar.schreiben->Name() +
                                                         "“ ist fehlgeschlagen: "))
          << e.what();
    }
  }
}

TEST(Datenstrom, GleichzeitigeSchreiberVerschraenkenSichNicht) {
  Paar paar = Socketpaar();
  // Größer als PIPE_BUF und als ein Kernpuffer, damit nur die Sperre des Stroms sie zusammenhält.
  constexpr std::size_t kBlock = 300000;
  constexpr int kSchreiber = 4, kBloecke = 8;
  std::vector<std::thread> schreiber;
  for (int s = 0; s < kSchreiber; ++s) {
    schreiber.emplace_back([&, s] {
      const std::string block(kBlock, static_cast<char>('a' + s));
      for (int i = 0; i < kBloecke; ++i)
        paar.schreiben->Schreibe(block);
    });
  }
  // Closes only after the last writer has finished. Joining on the main thread before LiesAlles
  // would leave the writers stuck on a full buffer.
  std::thread schliesser([&] {
    for (auto& t : schreiber)
      t.join();
    paar.schreiben->Schliesse();
  });
  const std::string alles = paar.lesen->LiesAlles();
  schliesser.join();
  // With exactly 300000 * 4 * 8 = 9600000 bytes, the steps of kBlock below end at the end of the
  // text.
  ASSERT_EQ(alles.size(), kBlock * kSchreiber * kBloecke);
  int je_schreiber[kSchreiber] = {};
  for (std::size_t anfang = 0; anfang < alles.size(); anfang += kBlock) {
    // npos, wenn der Rest einheitlich ist; sonst muss der erste Wechsel am Blockende liegen.
    ASSERT_GE(alles.find_first_not_of(alles[anfang], anfang), anfang + kBlock) << "bei " << anfang;
    ++je_schreiber[alles[anfang] - 'a'];
  }
  for (int anzahl : je_schreiber)
    EXPECT_EQ(anzahl, kBloecke);
}

TEST(Datenstrom, BrauchtEinenOffenenDeskriptor) {
  EXPECT_THROW(Datenstrom{Dateideskriptor{}}, ArgumentFehler);
}

}  // namespace
}  // namespace velmor::base
