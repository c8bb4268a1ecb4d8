// Der abgekürzte Treffertest gegen HitTest über zufälligen Bäumen: überlappende und überstehende
// Kinder, Drehungen und Skalierungen, Beschneidung, Sichtbarkeit, nicht trefferbare Teilbäume,
// Knoten, die nie oder nur in einem Kreis treffen, gespiegelte Schreibrichtung. Liegt der volle
// Treffer unter dem Halt, ist der abgekürzte der Halt; sonst sind beide gleich.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "ui/core/TrefferBisZu.h"
#include "ui/core/tests/Testbaum.h"

namespace velmor::ui::test {
namespace {

bool Unter(const Visual* v, const Visual* vorfahr) {
  for (; v; v = v->VisualParent().get())
    if (v == vorfahr)
      return true;
  return false;
}

TEST(TrefferBisZu, GleichDemVollenTreffertest) {
  std::int64_t abgekuerzt = 0, unterHalt = 0, daneben = 0;
  for (std::uint32_t saat = 1; saat <= 60; ++saat) {
    std::mt19937 zufall(saat);
    const auto zahl = [&](double a, double b) {
      return std::uniform_real_distribution<double>(a, b)(zufall);
    };
    const auto ganz = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(zufall); };
    std::vector<Ref<Knoten>> alle{NeuerKnoten(0, 0, 200, 150)};
    for (int i = 0; i < 40; ++i) {
      Knoten& eltern = *alle[static_cast<std::size_t>(ganz(static_cast<int>(alle.size())))];
      auto k = NeuerKnoten(zahl(-20, 150), zahl(-20, 110), zahl(5, 90), zahl(5, 70), &eltern);
      switch (ganz(12)) {
        case 0:
          k->SetRenderTransform(graphics::Matrix::CreateRotation(zahl(-40, 40)) *
                                graphics::Matrix::CreateTranslation(zahl(0, 30), zahl(0, 30)));
          break;
        case 1:
          k->SetRenderTransform(graphics::Matrix::CreateScale(zahl(0.5, 1.6), zahl(0.5, 1.6)));
          break;
        case 2:
          k->SetClipToBounds(true);
          break;
        case 3:
          k->SetVisibility(ganz(2) ? Visibility::Hidden : Visibility::Collapsed);
          break;
        case 4:
          k->SetIsHitTestVisible(false);
          break;
        case 5:
          k->Treffer = [](double, double) { return false; };
          break;
        case 6:
          k->Treffer = [](double x, double y) { return (x - 20) * (x - 20) + (y - 20) * (y - 20) < 400; };
          break;
        case 7:
          k->RechtsNachLinks = true;
          break;
        case 8:
          k->SetRenderTransform(graphics::Matrix::CreateScale(0, 1));
          break;
        default:
          break;
      }
      alle.push_back(k);
    }
    Knoten& wurzel = *alle.front();
    for (int n = 0; n < 200; ++n) {
      const double x = zahl(-10, 210), y = zahl(-10, 160);
      const Ref<Visual> voll = wurzel.HitTest(x, y);
      // Halb ein beliebiger Knoten, halb ein Vorfahr des vollen Treffers (wie ein Fänger, über dem
      // der Zeiger steht).
      const Visual* halt = alle[static_cast<std::size_t>(ganz(static_cast<int>(alle.size())))].get();
      if (voll && ganz(2)) {
        std::vector<const Visual*> kette;
        for (const Visual* v = voll.get(); v; v = v->VisualParent().get())
          kette.push_back(v);
        halt = kette[static_cast<std::size_t>(ganz(static_cast<int>(kette.size())))];
      }
      const Ref<Visual> kurz = HitTestBisZu(wurzel, x, y, halt);
      if (Unter(voll.get(), halt)) {
        ++unterHalt;
        EXPECT_EQ(kurz.get(), halt) << "Saat " << saat << " bei " << x << ", " << y;
        abgekuerzt += kurz != voll;
      } else {
        ++daneben;
        EXPECT_EQ(kurz, voll) << "Saat " << saat << " bei " << x << ", " << y;
      }
    }
    // Danach gilt der Halt nicht mehr.
    EXPECT_EQ(wurzel.HitTest(50, 50), HitTestBisZu(wurzel, 50, 50, nullptr));
  }
  // Sonst prüfte der Vergleich nichts: beide Fälle kommen vor, und die Abkürzung greift wirklich.
  EXPECT_GT(unterHalt, 500);
  EXPECT_GT(daneben, 500);
  EXPECT_GT(abgekuerzt, 100);
}

}  // namespace
}  // namespace velmor::ui::test
