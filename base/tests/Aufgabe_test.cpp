#include "base/Aufgabe.h"

#include <gtest/gtest.h>

#include "base/ThreadPool.h"

namespace velmor::base {
namespace {

Aufgabe<int> Verdopple(Aufgabe<int> a) {
  co_return 2 * co_await a;
}

TEST(Aufgabe, Grundlauf) {
  AufgabenQuelle<int> q;
  auto a = Verdopple(q.Aufgabe());
  EXPECT_FALSE(a.IstFertig());
  q.SetzeErgebnis(21);
  EXPECT_EQ(a.Ergebnis(), 42);
  auto b = a.Dann([](int x) { return x + 1; });
  EXPECT_EQ(b.Ergebnis(), 43);
  auto c = Starte(ThreadPool::Standard(), [] { return 5; });
  EXPECT_EQ(c.Ergebnis(), 5);
  auto d = Aufgabe<void>::Fertig().Danach([](const Aufgabe<void>& x) { return x.IstErfolgreich(); });
  EXPECT_TRUE(d.Ergebnis());
}

}  // namespace
}  // namespace velmor::base
