/*
 * Checks what the writer puts on a stream: header and content of each message followed by a flush,
 * nothing more after a failure, and whole frames when several threads write at once. Sammelstrom
 * records the bytes and can be made to fail; in the thread test the reader takes the recorded
 * bytes apart again.
 */
#include "protocols/NachrichtenSchreiber.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "protocols/NachrichtenLeser.h"

namespace velmor::protocols {
namespace {

// Sammelt alles Geschriebene; jeder einzelne Schreibaufruf kommt zu kleinen Stücken an, damit
// fehlende Sperren im Schreiber sichtbar würden.
class Sammelstrom : public base::IBytestrom {
 public:
  // Returns 0 once everything has been consumed, which the reader takes as the end of the stream.
  std::size_t Lies(std::span<std::byte> ziel) override {
    const std::size_t n = std::min(ziel.size(), daten.size() - lesepos);
    std::memcpy(ziel.data(), daten.data() + lesepos, n);
    lesepos += n;
    return n;
  }
  void Schreibe(std::span<const std::byte> teil) override {
    // Throws before anything is counted or stored, so a failed call leaves schreibaufrufe and
    // daten unchanged.
    if (kaputt)
      throw std::runtime_error("Rohr gebrochen");
    ++schreibaufrufe;
    for (std::size_t i = 0; i < teil.size(); i += 3) {
      std::this_thread::yield();
      daten.append(reinterpret_cast<const char*>(teil.data()) + i, std::min<std::size_t>(3, teil.size() - i));
    }
  }
  void Leere() override { ++leerungen; }
  void Schliesse() override {}

  // Nothing here is locked: daten and the counters rely on the writer letting one thread in at a
  // time.
  std::string daten;
  std::size_t lesepos = 0;
  bool kaputt = false;
  int schreibaufrufe = 0;
  int leerungen = 0;
};

// The result merely points into s. A temporary string is fine as an argument, because it lives
// until the call has returned.
std::span<const std::byte> Bytes(const std::string& s) {
  return std::as_bytes(std::span(s.data(), s.size()));
}

TEST(NachrichtenSchreiber, SchreibtKopfInhaltUndLeert) {
  Sammelstrom strom;
  NachrichtenSchreiber schreiber(strom);
  schreiber.Schreibe(Bytes("{\"a\":1}"));
  schreiber.Schreibe(Bytes(""));
  EXPECT_EQ(strom.daten, "Content-Length: 7\r\n\r\n{\"a\":1}Content-Length: 0\r\n\r\n");
  EXPECT_EQ(strom.leerungen, 2);
  EXPECT_FALSE(schreiber.Getrennt());
}

TEST(NachrichtenSchreiber, NachFehlerEndgueltigGetrennt) {
  Sammelstrom strom;
  NachrichtenSchreiber schreiber(strom);
  strom.kaputt = true;
  schreiber.Schreibe(Bytes("x"));
  EXPECT_TRUE(schreiber.Getrennt());
  // The stream would work again from here on, so the count of 0 below shows that the writer does
  // not even try.
  strom.kaputt = false;
  schreiber.Schreibe(Bytes("y"));
  EXPECT_TRUE(schreiber.Getrennt());
  EXPECT_EQ(strom.schreibaufrufe, 0);
  EXPECT_EQ(strom.daten, "");
}

TEST(NachrichtenSchreiber, VieleThreadsVerschraenkenNie) {
  Sammelstrom strom;
  NachrichtenSchreiber schreiber(strom);
  constexpr int kThreads = 8, kJe = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      // Letter and length both follow from t, so the first byte of a message reveals its expected
      // size: c means t = 2 and 10 + 14 = 24 bytes. Mixed frames would break that match or the
      // framing.
      const std::string inhalt(10 + t * 7, static_cast<char>('a' + t));
      for (int i = 0; i < kJe; ++i)
        schreiber.Schreibe(Bytes(inhalt));
    });
  // Reading must wait for all threads, since the stream has no lock between Lies and Schreibe.
  for (auto& t : threads)
    t.join();

  NachrichtenLeser leser(strom);
  int gelesen = 0;
  for (Leseergebnis e = leser.Lies(); e.Art != LeseArt::Ende; e = leser.Lies()) {
    ASSERT_EQ(e.Art, LeseArt::Nachricht);
    const auto& b = *e.Inhalt;
    ASSERT_FALSE(b.empty());
    const char c = static_cast<char>(b[0]);
    EXPECT_EQ(b.size(), std::size_t(10 + (c - 'a') * 7));
    for (std::byte x : b)
      ASSERT_EQ(static_cast<char>(x), c);
    ++gelesen;
  }
  EXPECT_EQ(gelesen, kThreads * kJe);
}

}  // namespace
}  // namespace velmor::protocols
