// libFuzzer-Ziel für NachrichtenLeser. Das erste Byte wählt, in wie großen Stücken der Strom die
// übrigen Bytes herausgibt; die Ergebnisse müssen dieselben sein wie in einem Stück, jede Nachricht
// höchstens 16 MiB groß, jeder Rahmenfehler einen Text haben, und das Lesen muss enden. Streng
// gelesen kommen dieselben Nachrichten wie sonst, bis höchstens ein Rahmenfehler das Lesen endet.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "base/Speicherstrom.h"
#include "fuzz/Pruefe.h"
#include "protocols/NachrichtenLeser.h"

using velmor::fuzzziel::Pruefe;

namespace {

using velmor::protocols::LeseArt;
using velmor::protocols::Leseergebnis;
using velmor::protocols::NachrichtenLeser;

std::vector<Leseergebnis> LiesAlle(std::span<const std::uint8_t> daten, std::size_t stueck,
                                   bool streng = false) {
  velmor::base::Speicherstrom strom(std::span<const std::uint8_t>(daten), stueck);
  NachrichtenLeser leser(strom);
  leser.SetzeStreng(streng);
  std::vector<Leseergebnis> alle;
  for (;;) {
    Leseergebnis e = leser.Lies();
    switch (e.Art) {
      case LeseArt::Nachricht:
        Pruefe(e.Inhalt && !e.Fehler);
        Pruefe(static_cast<std::int64_t>(e.Inhalt->size()) <= NachrichtenLeser::kInhaltMax);
        Pruefe(e.Inhalt->size() <= daten.size());
        break;
      case LeseArt::Rahmenfehler:
        Pruefe(e.Fehler && !e.Fehler->empty() && !e.Inhalt);
        break;
      case LeseArt::Ende:
        Pruefe(!e.Inhalt && !e.Fehler);
        // Nach dem Ende bleibt es beim Ende.
        Pruefe(leser.Lies().Art == LeseArt::Ende);
        alle.push_back(std::move(e));
        return alle;
    }
    alle.push_back(std::move(e));
    // Jedes Ergebnis außer dem Ende verbraucht mindestens ein Byte: sonst hinge der Leser.
    Pruefe(alle.size() <= daten.size());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse == 0)
    return 0;
  // 0 heißt ein Stück von 1 MiB, sonst 1 bis 255 Bytes je Lesevorgang.
  const std::size_t stueck = daten[0] == 0 ? std::size_t{1} << 20 : daten[0];
  const std::span<const std::uint8_t> rest(daten + 1, groesse - 1);
  const auto gestueckelt = LiesAlle(rest, stueck);
  if (stueck != std::size_t{1} << 20)
    Pruefe(gestueckelt == LiesAlle(rest, std::size_t{1} << 20));
  const auto streng = LiesAlle(rest, stueck, true);
  std::size_t n = 0;
  while (n < streng.size() && streng[n].Art == LeseArt::Nachricht)
    ++n;
  Pruefe(n <= gestueckelt.size() && std::equal(streng.begin(), streng.begin() + n, gestueckelt.begin()));
  if (streng[n].Art == LeseArt::Rahmenfehler)
    Pruefe(n + 2 == streng.size() && streng[n + 1].Art == LeseArt::Ende);
  else
    Pruefe(streng == gestueckelt);
  return 0;
}
