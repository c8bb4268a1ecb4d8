/*
 * Checks that MotorSpeicher keeps its engines per thread and per font object, and that an entry
 * goes when its font dies. The fonts carry tiny GSUB tables from Layoutbau.h. Eintraege() counts
 * for the calling thread, so the tests compare it with an earlier count or ask from a fresh
 * thread.
 */
#include "text/MotorSpeicher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string_view>
#include <thread>

#include "base/Fehler.h"
#include "text/tests/Layoutbau.h"

namespace velmor::text {
namespace {

using namespace test;

// Feature liga points to lookup 0, which replaces glyph 1 by glyph 2.
Puffer Gsub() {
  return Tabelle({{"liga", {0}}}, {{1, 0, {Single2({1}, {2})}}});
}

TEST(MotorSpeicher, BautEinmalJeThreadUndSchrift) {
  const Puffer bytes = fonts::test::BaueSchrift({{"GSUB", Gsub()}}, 8);
  const auto a = fonts::TrueTypeFont::Parse(fonts::ByteSpan(bytes.data(), bytes.size()));
  const auto b = fonts::TrueTypeFont::Parse(fonts::ByteSpan(bytes.data(), bytes.size()));
  // Earlier tests may have run on this thread, so the count is compared with this value. The two
  // fonts add 2; asking for Gpos adds no entry of its own.
  const std::size_t vorher = MotorSpeicher::Eintraege();
  GsubEngine* ea = MotorSpeicher::Gsub(a.get());
  ASSERT_NE(ea, nullptr);
  EXPECT_EQ(MotorSpeicher::Gsub(a.get()), ea);
  EXPECT_NE(MotorSpeicher::Gsub(b.get()), ea);  // gleiche Bytes, eigener Eintrag
  EXPECT_EQ(MotorSpeicher::Gpos(a.get()), nullptr);
  EXPECT_TRUE(MotorSpeicher::Hole(a.get()).GposGebaut);  // "keine" ist gemerkt
  EXPECT_EQ(MotorSpeicher::Eintraege(), vorher + 2);

  GsubEngine* anderer = nullptr;
  std::thread([&] {
    anderer = MotorSpeicher::Gsub(a.get());
    // A new thread starts with an empty store, so an absolute count holds here.
    EXPECT_EQ(MotorSpeicher::Eintraege(), 1u);
  }).join();
  EXPECT_NE(anderer, nullptr);
  EXPECT_NE(anderer, ea);
}

TEST(MotorSpeicher, ZerstoerteSchriftHinterlaesstKeinenEintrag) {
  auto font = Schrift({{"GSUB", Gsub()}});
  const std::weak_ptr<const fonts::TrueTypeFont> schwach = font;
  std::mutex m;
  std::condition_variable cv;
  int schritt = 0;
  // A start value that cannot be mistaken for the expected 0 if the thread never writes it.
  std::size_t imThreadDanach = 99;
  // Ein zweiter Thread hält einen Eintrag, während die Schrift hier stirbt.
  std::thread t([&, roh = font.get()] {
    ASSERT_NE(MotorSpeicher::Gsub(roh), nullptr);
    std::unique_lock l(m);
    schritt = 1;
    cv.notify_all();
    // The predicate covers spurious wakeups and a notification sent before the wait begins.
    cv.wait(l, [&] { return schritt == 2; });
    imThreadDanach = MotorSpeicher::Eintraege();
  });
  {
    std::unique_lock l(m);
    cv.wait(l, [&] { return schritt == 1; });
  }
  // Taken while the other thread already holds its entry, which must not show up in this thread's
  // count.
  const std::size_t vorher = MotorSpeicher::Eintraege();
  ASSERT_NE(MotorSpeicher::Gsub(font.get()), nullptr);
  EXPECT_EQ(MotorSpeicher::Eintraege(), vorher + 1);
  // Drops the last owner; the thread holds only a raw pointer, which it does not use again.
  font.reset();
  EXPECT_TRUE(schwach.expired());  // der Speicher hielt sie nicht am Leben
  EXPECT_EQ(MotorSpeicher::Eintraege(), vorher);
  {
    std::lock_guard l(m);
    // Set only after the font is gone, so the thread counts its entries after the destruction.
    schritt = 2;
  }
  cv.notify_all();
  t.join();
  EXPECT_EQ(imThreadDanach, 0u);
}

// Mehrere Threads formen mit denselben Schriften, während andere Schriften entstehen und
// sterben; die letzte Hand, die eine geteilte Schrift loslässt, liegt in einem beliebigen Thread.
TEST(MotorSpeicher, VieleThreadsZugleich) {
  // Lookup type 4 turns 1, 2 into 10, so the input 1, 2, 3 must come out as 10, 3.
  const Puffer gsub = Tabelle({{"liga", {0}}}, {{4, 0, {Ligaturen({{1, {{{2}, 10}}}})}}});
  const Puffer bytes = fonts::test::BaueSchrift({{"GSUB", gsub}}, 16);
  auto geteilt = fonts::TrueTypeFont::Parse(fonts::ByteSpan(bytes.data(), bytes.size()));
  std::vector<std::thread> threads;
  std::atomic<int> fehler{0};
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, meine = geteilt]() mutable {
      for (int i = 0; i < 50; ++i) {
        // Dies at the end of each round and must take its entry along, or the entries would pile
        // up over 50 rounds.
        const auto eigene = fonts::TrueTypeFont::Parse(fonts::ByteSpan(bytes.data(), bytes.size()));
        for (const auto* f : {meine.get(), eigene.get()}) {
          const std::vector<int> glyphen{1, 2, 3};
          const std::string_view tags[] = {"liga"};
          if (MotorSpeicher::Gsub(f)->ApplyTracked(glyphen, nullptr, tags) != std::vector<int>{10, 3})
            ++fehler;
        }
      }
      // Released before counting. One entry may still remain, because other threads can keep the
      // shared font alive.
      meine.reset();
      if (MotorSpeicher::Eintraege() > 1)
        ++fehler;
    });
  // The main thread lets go early, so that the last owner can be one of the workers.
  geteilt.reset();
  for (auto& t : threads)
    t.join();
  EXPECT_EQ(fehler.load(), 0);
}

TEST(MotorSpeicher, OhneSchriftArgumentNullFehler) {
  try {
    MotorSpeicher::Hole(nullptr);
    // Reached only if Hole returns without throwing, which fails the test.
    FAIL();
  } catch (const base::ArgumentNullFehler& f) {
    EXPECT_EQ(f.Parameter(), "font");
  }
}

}  // namespace
}  // namespace velmor::text
