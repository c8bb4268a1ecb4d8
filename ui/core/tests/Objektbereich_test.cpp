// Der eigene Bereich für Objekte mit kEigenerBereich: Stücke jeder Stufe überlappen nicht, liegen
// auf 64 Bytes, werden nach dem Geben in ihrer Stufe wieder genommen, und Neu legt nur die Klassen
// mit der Marke hinein, solange der Bereich an ist. Das Geben von fremden Threads verliert und
// verdoppelt kein Stück.

#include "ui/core/Objektbereich.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "ui/core/Ref.h"

namespace velmor::ui::test {
namespace {

struct Markiert {
  static constexpr bool kEigenerBereich = true;
  std::uint64_t Wert[20] = {};
  explicit Markiert(std::uint64_t w) { std::fill(std::begin(Wert), std::end(Wert), w); }
};
struct Unmarkiert {
  std::uint64_t Wert[20] = {};
};
struct Aus {
  static constexpr bool kEigenerBereich = false;
  std::uint64_t Wert[20] = {};
};

// Schaltet den Bereich für die Dauer eines Tests ab.
struct Abgeschaltet {
  Abgeschaltet() { Objektbereich::SetzeAus(true); }
  ~Abgeschaltet() { Objektbereich::SetzeAus(false); }
};

// Stücke aller Stufengrenzen, jedes mit seinem Muster gefüllt: keines überschreibt ein anderes, jedes
// liegt im Bereich auf 64 Bytes; ein gegebenes kommt in seiner Stufe zurück, in einer anderen nie.
TEST(Objektbereich, StueckeUeberlappenNichtUndKommenInIhrerStufeWieder) {
  const std::size_t groessen[] = {1, 8, 63, 64, 65, 127, 128, 200, 1000, 1248, 4095, 4096};
  std::vector<std::pair<std::byte*, std::size_t>> stuecke;
  for (int runde = 0; runde < 3; ++runde)
    for (const std::size_t g : groessen) {
      auto* p = static_cast<std::byte*>(Objektbereich::Nimm(g));
      ASSERT_TRUE(Objektbereich::Enthaelt(p)) << g;
      ASSERT_TRUE(Objektbereich::Enthaelt(p + g - 1)) << g;
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % Objektbereich::kStufe, 0u) << g;
      std::memset(p, static_cast<int>(stuecke.size() & 0xff), g);
      stuecke.emplace_back(p, g);
    }
  for (std::size_t i = 0; i < stuecke.size(); ++i)
    for (std::size_t k = 0; k < stuecke[i].second; ++k)
      ASSERT_EQ(stuecke[i].first[k], static_cast<std::byte>(i & 0xff)) << i << " " << k;

  // 65 und 127 teilen die Stufe 128, 64 hat eine eigene.
  void* gegeben = stuecke[4].first;  // 65 Bytes
  Objektbereich::Gib(gegeben, 65);
  void* andere = Objektbereich::Nimm(64);
  EXPECT_NE(andere, gegeben);
  EXPECT_EQ(Objektbereich::Nimm(127), gegeben);
  Objektbereich::Gib(andere, 64);
  for (auto& [p, g] : stuecke)
    if (p != gegeben)
      Objektbereich::Gib(p, g);
  Objektbereich::Gib(gegeben, 127);
  EXPECT_THROW(Objektbereich::Nimm(4097), std::bad_alloc);
  EXPECT_THROW(Objektbereich::Nimm(0), std::bad_alloc);
  int aufDemStapel = 0;
  EXPECT_FALSE(Objektbereich::Enthaelt(&aufDemStapel));
}

// Neu legt nur markierte Klassen in den Bereich und nur, solange er an ist; der Speicher eines
// Objekts kommt erst zurück, wenn auch der letzte schwache Verweis fällt, und dann auch, wenn der
// Bereich inzwischen aus ist.
TEST(Objektbereich, NeuNimmtDenBereichNurFuerMarkierteKlassen) {
  const Ref<Markiert> m = Neu<Markiert>(7u);
  const Ref<Unmarkiert> u = Neu<Unmarkiert>();
  const Ref<Aus> a = Neu<Aus>();
  EXPECT_TRUE(Objektbereich::Enthaelt(m.get()));
  EXPECT_EQ(m->Wert[19], 7u);
  EXPECT_FALSE(Objektbereich::Enthaelt(u.get()));
  EXPECT_FALSE(Objektbereich::Enthaelt(a.get()));
  {
    Abgeschaltet aus;
    EXPECT_FALSE(Objektbereich::Enthaelt(Neu<Markiert>(1u).get()));
  }

  Ref<Markiert> weg = Neu<Markiert>(3u);
  void* stelle = weg.get();
  Schwach<Markiert> schwach = weg;
  weg.reset();
  EXPECT_TRUE(schwach.expired());
  const Ref<Markiert> daneben = Neu<Markiert>(4u);
  EXPECT_NE(daneben.get(), stelle);
  {
    Abgeschaltet aus;
    schwach.reset();
  }
  const Ref<Markiert> wieder = Neu<Markiert>(5u);
  EXPECT_EQ(wieder.get(), stelle);
}

// Vier Threads legen Objekte an und geben sie über Kreuz frei (jeder lässt die Objekte des
// Nachbarn fallen); danach ist jedes Stück genau einmal frei: so viele neue Objekte wie freigegeben
// bekommen lauter verschiedene Stellen, die vorher belegt waren.
TEST(Objektbereich, GebenVonFremdenThreadsVerliertNichts) {
  constexpr int kThreads = 4, kJe = 2000;
  std::vector<std::vector<Ref<Markiert>>> objekte(kThreads);
  {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([&objekte, t] {
        for (int i = 0; i < kJe; ++i)
          objekte[t].push_back(Neu<Markiert>(static_cast<std::uint64_t>(t * kJe + i)));
      });
    for (auto& t : threads)
      t.join();
  }
  std::set<const void*> stellen;
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kJe; ++i) {
      ASSERT_EQ(objekte[t][i]->Wert[0], static_cast<std::uint64_t>(t * kJe + i));
      ASSERT_EQ(objekte[t][i]->Wert[19], static_cast<std::uint64_t>(t * kJe + i));
      stellen.insert(objekte[t][i].get());
    }
  ASSERT_EQ(stellen.size(), static_cast<std::size_t>(kThreads * kJe));
  {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([&objekte, t] {
        objekte[(t + 1) % kThreads].clear();
        for (int i = 0; i < kJe / 2; ++i)
          objekte[(t + 1) % kThreads].push_back(Neu<Markiert>(1u));
        objekte[(t + 1) % kThreads].clear();
      });
    for (auto& t : threads)
      t.join();
  }
  std::set<const void*> wieder;
  std::vector<Ref<Markiert>> neue;
  for (int i = 0; i < kThreads * kJe; ++i) {
    neue.push_back(Neu<Markiert>(2u));
    wieder.insert(neue.back().get());
  }
  EXPECT_EQ(wieder.size(), neue.size());
  EXPECT_TRUE(std::includes(stellen.begin(), stellen.end(), wieder.begin(), wieder.end()));
}

}  // namespace
}  // namespace velmor::ui::test
