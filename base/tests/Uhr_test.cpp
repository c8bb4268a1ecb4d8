#include "base/Uhr.h"

#include <gtest/gtest.h>

#include "base/Fehler.h"

namespace velmor::base {
namespace {

using namespace std::chrono_literals;

TEST(Uhr, FristenBleibenAmRandStehen) {
  const MonotonZeit t(100s);
  struct Fall {
    MonotonZeit frist;
    MonotonZeit erwartet;
  };
  const Fall faelle[] = {
      {FristNach(1500ms, t), MonotonZeit(101'500ms)},
      {FristNach(std::chrono::duration<double>(0.25), t), MonotonZeit(100'250ms)},
      {FristNach(-10s, t), MonotonZeit(90s)},
      {FristNach(std::chrono::milliseconds::max(), t), MonotonZeit::max()},
      {FristNach(std::chrono::hours::max(), t), MonotonZeit::max()},
      {FristNach(Dauer::max(), t), MonotonZeit::max()},
      {FristNach(Dauer::max(), MonotonZeit::max()), MonotonZeit::max()},
      {FristNach(std::chrono::hours::min(), t), MonotonZeit::min()},
      {FristNach(std::chrono::duration<double>(1e300), t), MonotonZeit::max()},
  };
  for (std::size_t i = 0; i < std::size(faelle); ++i)
    EXPECT_EQ(faelle[i].frist, faelle[i].erwartet) << i;
  EXPECT_EQ(Restzeit(MonotonZeit(101s), t), 1s);
  EXPECT_EQ(Restzeit(MonotonZeit(99s), t), Dauer::zero());
}

TEST(Uhr, TestuhrGehtNurAufBefehl) {
  Testuhr uhr;
  IUhr& i = uhr;
  const MonotonZeit m0 = i.JetztMonoton();
  const WandZeit w0 = i.JetztWand();
  EXPECT_EQ(i.JetztMonoton(), m0);
  uhr.Vergehe(250ms);
  EXPECT_EQ(i.JetztMonoton() - m0, 250ms);
  EXPECT_EQ(i.JetztWand() - w0, 250ms);
  // Eine zurückgestellte Wanduhr lässt die monotone Uhr in Ruhe.
  uhr.StelleWand(w0 - 1h);
  EXPECT_EQ(i.JetztWand(), w0 - 1h);
  EXPECT_EQ(i.JetztMonoton() - m0, 250ms);
  EXPECT_THROW(uhr.Vergehe(-1ms), ArgumentBereichFehler);
  EXPECT_EQ(std::chrono::system_clock::to_time_t(Testuhr().JetztWand()), 1704067200);

  const MonotonZeit a = Systemuhr().JetztMonoton();
  EXPECT_LE(a, Systemuhr().JetztMonoton());
}

}  // namespace
}  // namespace velmor::base
