// Große Inhalte nehmen im Leser eigene Wege: Kopien aus dem Puffer in wechselnden Abständen der
// Adressen und Lesevorgänge direkt in den Inhalt, sobald ein ganzer Leseblock fehlt. Die Inhalte
// hier haben ein Muster ohne kurze Periode, damit ein verrutschtes oder doppeltes Stück auffällt.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Speicherstrom.h"
#include "protocols/NachrichtenLeser.h"

namespace velmor::protocols {
namespace {

// The same n and saat give the same bytes. Bits 23 to 30 are taken because the low byte of this
// generator repeats after 256 steps, which would hide a piece shifted by that distance. Unsigned
// overflow wraps, so the arithmetic is well defined.
std::string Muster(std::size_t n, unsigned saat) {
  std::string s(n, '\0');
  unsigned x = saat * 2654435761u + 1;
  for (auto& c : s) {
    x = x * 1103515245u + 12345u;
    c = static_cast<char>(x >> 23);
  }
  return s;
}

std::string Gerahmt(const std::string& inhalt) {
  return "Content-Length: " + std::to_string(inhalt.size()) + "\r\n\r\n" + inhalt;
}

TEST(NachrichtenLeser, GrosseInhalteByteGenauUndDanachWeiter) {
  constexpr std::size_t kBlock = NachrichtenLeser::kLeseblock;
  // The lengths sit just below, on and above one read block, then cover several blocks plus a
  // rest, and end at 16777216, the largest length the reader accepts.
  const std::vector<std::size_t> laengen = {kBlock - 1,        kBlock,  kBlock + 1, 3 * kBlock + 17, 200000,
                                            std::size_t{5000}, 16777216};
  std::string strom_text;
  std::vector<std::string> inhalte;
  for (std::size_t i = 0; i < laengen.size(); ++i) {
    inhalte.push_back(Muster(laengen[i], static_cast<unsigned>(i)));
    strom_text += Gerahmt(inhalte.back());
  }
  // One byte behind the largest message: if the reader had taken a byte too many or too few
  // before, this frame would no longer be found.
  strom_text += "Content-Length: 1\r\n\r\nk";
  inhalte.push_back("k");

  // Krumme Stücke verschieben Quelle und Ziel jeder Kopie gegeneinander über alle Abstände.
  for (const std::size_t stueck :
       {std::size_t{1000}, std::size_t{4093}, kBlock - 3, kBlock, std::size_t{1} << 22}) {
    SCOPED_TRACE("Stücke zu " + std::to_string(stueck));
    base::Speicherstrom strom(strom_text, stueck, false);
    NachrichtenLeser leser(strom);
    for (const auto& erwartet : inhalte) {
      const Leseergebnis e = leser.Lies();
      ASSERT_EQ(e.Art, LeseArt::Nachricht);
      ASSERT_EQ(e.Inhalt->size(), erwartet.size());
      // The size check has to come first, since memcmp reads erwartet.size() bytes from the
      // result. Comparing the containers directly would print megabytes on a mismatch.
      ASSERT_TRUE(std::memcmp(e.Inhalt->data(), erwartet.data(), erwartet.size()) == 0)
          << "Inhalt von " << erwartet.size() << " Bytes weicht ab";
    }
    EXPECT_EQ(leser.Lies().Art, LeseArt::Ende);
  }
}

TEST(NachrichtenLeser, GrosserInhaltEndetVorzeitig) {
  const std::string inhalt = Muster(300000, 7);
  const std::string gerahmt = Gerahmt(inhalt);
  // The header for 300000 takes 26 bytes. vorhanden counts content bytes, so the first case cuts
  // the stream after 1026. It has to stay below 300000 in each case, or the frame would be
  // complete and a message would be the right result.
  const std::size_t kopf = gerahmt.size() - inhalt.size();
  struct Fall {
    const char* name;
    std::size_t vorhanden;
    bool fehlerAmEnde;
  };
  const Fall faelle[] = {
      {"Ende mitten im ersten Block", 1000, false},
      {"Ende nach ganzen Blöcken", 2 * NachrichtenLeser::kLeseblock, false},
      {"Ende ein Byte vor Schluss", 299999, false},
      {"Fehler des Stroms mitten im Inhalt", 150000, true},
  };
  for (const auto& f : faelle) {
    for (const std::size_t stueck : {std::size_t{4093}, std::size_t{1} << 20}) {
      base::Speicherstrom strom(gerahmt.substr(0, kopf + f.vorhanden), stueck, f.fehlerAmEnde);
      NachrichtenLeser leser(strom);
      EXPECT_EQ(leser.Lies().Art, LeseArt::Ende) << f.name << ", Stücke zu " << stueck;
      // The end must be reported again on a second call, and the partial content must not turn up
      // late as a shorter message.
      EXPECT_EQ(leser.Lies().Art, LeseArt::Ende) << f.name << ", Stücke zu " << stueck;
    }
  }
}

}  // namespace
}  // namespace velmor::protocols
