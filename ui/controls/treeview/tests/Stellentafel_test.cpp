// Die Tafel der Stellen gegen eine gewöhnliche Tafel nach Adresse: Lagen der Knoten im Speicher,
// wie sie vorkommen (dicht nacheinander, verstreut, zwei Bereiche im Wechsel) und wie sie die
// Abbildung der Speicherblöcke am härtesten treffen (Blöcke genau ein Fenster auseinander), mit und
// ohne Wachsen.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "ui/controls/treeview/Stellentafel.h"

namespace velmor::ui::test {
namespace {

using baum_detail::Stellentafel;

// Eine Adresse als Knoten, ohne Objekt dahinter: die Tafel vergleicht nur Adressen.
ObjektRef Knoten(std::uint64_t adresse) {
  return ObjektRef(ObjektRef(), reinterpret_cast<VelmorObject*>(static_cast<std::uintptr_t>(adresse)));
}

std::vector<std::uint64_t> Lage(int art, std::mt19937_64& zufall, int zahl) {
  constexpr std::uint64_t kBasis = 0x55d0c0000000ULL;
  std::vector<std::uint64_t> v;
  for (int i = 0; i < zahl; ++i) {
    const auto n = static_cast<std::uint64_t>(i);
    switch (art) {
      case 0:  // dicht, die kleinsten Knoten samt Zähler und Kopf
        v.push_back(kBasis + n * 144);
        break;
      case 1:  // dicht, mit Lücken wie zwischen Namen und Listen
        v.push_back(kBasis + n * 208 + (zufall() % 4) * 64);
        break;
      case 2:  // verstreut über 400 MB
        v.push_back(kBasis + (zufall() % (400u << 20)) / 16 * 16);
        break;
      case 3:  // zwei Bereiche im Wechsel
        v.push_back((i % 2 ? kBasis : 0x7f1234000000ULL) + n / 2 * 160);
        break;
      default:  // Speicherblöcke in Abständen von Zweierpotenzen: Fenster gleich oder verschieden
        v.push_back(kBasis + (n % 97) * 144 + ((n / 97) << (14 + zufall() % 12)));
        break;
    }
  }
  return v;
}

TEST(Stellentafel, GibtJederAdresseDieStelleWieEineGewoehnlicheTafel) {
  std::mt19937_64 zufall(9173);
  // Jede Lage mit 60 000 Adressen; dichte Knoten auch mit 300 000, so viele, dass die Tafel über
  // 2 MB hat (unter Linux eine eigene Abbildung mit grossen Seiten, beim Wachsen neu abgebildet).
  struct Fall {
    int art, zahl;
  };
  for (const Fall fall :
       {Fall{0, 60000}, Fall{1, 60000}, Fall{2, 60000}, Fall{3, 60000}, Fall{4, 60000}, Fall{1, 300000}})
    for (const bool wachsen : {true, false}) {
      SCOPED_TRACE(fall.art);
      SCOPED_TRACE(fall.zahl);
      SCOPED_TRACE(wachsen);
      const std::vector<std::uint64_t> lage = Lage(fall.art, zufall, fall.zahl);
      Hakenaenderungen knoten;
      Stellentafel tafel(knoten, wachsen ? 0 : lage.size());
      std::unordered_map<std::uint64_t, std::uint32_t> gerade;
      std::vector<std::uint64_t> gesehen;
      for (std::size_t i = 0; i < lage.size(); ++i) {
        // Neue Adressen, dazwischen schon bekannte wieder und Fragen nach fehlenden.
        std::uint64_t a = lage[i];
        if (!gesehen.empty() && zufall() % 4 == 0)
          a = gesehen[zufall() % gesehen.size()];
        bool frisch = false;
        const auto naechste = static_cast<std::uint32_t>(knoten.size());
        const std::uint32_t s = tafel.Hole(reinterpret_cast<const void*>(a), naechste, frisch);
        const auto [it, neu] = gerade.try_emplace(a, naechste);
        ASSERT_EQ(frisch, neu) << i;
        ASSERT_EQ(s, it->second) << i;
        if (frisch) {
          knoten.push_back({Knoten(a), {}, {}});
          gesehen.push_back(a);
        }
        const std::uint64_t fehlt = a + 16;
        const auto f = gerade.find(fehlt);
        ASSERT_EQ(tafel.Finde(reinterpret_cast<const void*>(fehlt)),
                  f == gerade.end() ? Stellentafel::kKeine : f->second)
            << i;
      }
      for (const auto& [a, s] : gerade)
        ASSERT_EQ(tafel.Finde(reinterpret_cast<const void*>(a)), s);
    }
}

}  // namespace
}  // namespace velmor::ui::test
