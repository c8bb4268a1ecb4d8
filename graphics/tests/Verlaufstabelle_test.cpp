#include "graphics/Verlaufstabelle.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "base/Zufallsfolge.h"

namespace velmor::graphics {
namespace {

using Zufall = base::Zufallsfolge;

std::shared_ptr<const GradientBrush> Pinsel(const std::vector<GradientStop>& s) {
  return std::make_shared<LinearGradientBrush>(s, Point{0, 0}, Point{100, 0});
}

// Zufällige Stopps: mal sanft (mit Tabelle), mal mit harten Kanten (ohne), mal ein einziger.
std::vector<GradientStop> Stopps(Zufall& z) {
  const int n = 1 + int(z.Naechste() >> 62) + int(z.Naechste() >> 63);
  std::vector<GradientStop> s;
  for (int i = 0; i < n; ++i) {
    const auto k = [&] { return std::uint8_t(z.Naechste() >> 56); };
    const double o = (z.Naechste() >> 63) ? z.Bruch(-0.5, 1.5) : double(i) / n;
    s.push_back({o, Color{k(), k(), k(), k()}});
  }
  return s;
}

// Die geteilte Tabelle Eintrag für Eintrag gleich der, die der Pinsel für sich allein baut, und
// deren Farben gleich denen des Pinsels an den Stellen der Einträge.
void ErwarteGleich(const Verlaufstabelle& ist, const GradientBrush& pinsel) {
  const Verlaufstabelle frisch(pinsel);
  ASSERT_EQ(ist.HatTabelle(), frisch.HatTabelle());
  if (!frisch.HatTabelle())
    return;
  const auto& s = pinsel.Stops();
  const double o = s.front().Offset, skala = (Verlaufstabelle::kEintraege - 1) / (s.back().Offset - o);
  for (int i = 0; i < Verlaufstabelle::kEintraege; ++i) {
    std::uint32_t w1 = 0, w2 = 0;
    const auto& a = ist.Eintrag(i, w1);
    const auto& b = frisch.Eintrag(i, w2);
    ASSERT_EQ(w1, w2) << i;
    ASSERT_EQ(std::memcmp(a.data(), b.data(), sizeof(a)), 0) << i;
    const double t = o + double(i) / skala;
    ASSERT_EQ(ist.Index(t), i);
    ASSERT_EQ(ist.Farbe(t), pinsel.ColorAt(t)) << i;
  }
  Zufall z(7);
  for (int i = 0; i < 64; ++i) {
    const double t = z.Bruch(o - 0.2, s.back().Offset + 0.2);
    ASSERT_EQ(ist.Index(t), frisch.Index(t));
    ASSERT_EQ(ist.Farbe(t), frisch.Farbe(t));
  }
}

TEST(Verlaufstabelle, GleicheStoppsTeilenIhreTabelle) {
  Zufall z(79);
  for (int fall = 0; fall < 200; ++fall) {
    const auto s = Stopps(z);
    auto p1 = Pinsel(s);
    const auto t1 = Verlaufstabelle::Fuer(p1);
    ErwarteGleich(*t1, *p1);
    // Ein neuer Pinsel mit denselben Stopps, während der alte noch lebt und nachdem er vergangen ist.
    EXPECT_EQ(Verlaufstabelle::Fuer(Pinsel(s)), t1) << fall;
    p1.reset();
    const auto p2 = Pinsel(s);
    EXPECT_EQ(Verlaufstabelle::Fuer(p2), t1) << fall;
  }
}

TEST(Verlaufstabelle, SchonKleinsteUnterschiedeGebenEigeneTabellen) {
  const std::vector<GradientStop> grund = {{0, Color{255, 0, 0, 0}}, {1, Color{255, 255, 255, 255}}};
  std::vector<std::vector<GradientStop>> faelle = {grund, grund, grund, grund, grund};
  faelle[1][0].Offset = -0.0;                           // gleich nach ==, andere Bits
  faelle[2][1].Offset = std::nextafter(1.0, 2.0);       // ein Bit der Stelle
  faelle[3][1].Color.B = 254;                           // eine Stufe einer Farbe
  faelle[4].push_back({1, Color{255, 255, 255, 255}});  // ein Stopp mehr
  std::vector<std::shared_ptr<const Verlaufstabelle>> tabellen;
  for (const auto& s : faelle) {
    const auto p = Pinsel(s);
    tabellen.push_back(Verlaufstabelle::Fuer(p));
    ErwarteGleich(*tabellen.back(), *p);
  }
  for (std::size_t i = 0; i < tabellen.size(); ++i)
    for (std::size_t k = i + 1; k < tabellen.size(); ++k)
      EXPECT_NE(tabellen[i], tabellen[k]) << i << " " << k;
}

TEST(Verlaufstabelle, VorratBleibtBegrenzt) {
  constexpr int kMehrAlsDerVorrat = 100;
  // Jeder Satz Stopps einmal, mehr als der Vorrat fasst: der erste ist verdrängt und wird für einen
  // neuen Pinsel neu gebaut; der zuletzt gebrauchte bleibt.
  const auto stopps = [](int i) {
    return std::vector<GradientStop>{{0, Color{255, std::uint8_t(i), 3, 200}}, {1, Color{255, 9, 77, 1}}};
  };
  const auto erste = Verlaufstabelle::Fuer(Pinsel(stopps(0)));
  for (int i = 1; i <= kMehrAlsDerVorrat; ++i)
    Verlaufstabelle::Fuer(Pinsel(stopps(i)));
  EXPECT_NE(Verlaufstabelle::Fuer(Pinsel(stopps(0))), erste);
  const auto letzte = Verlaufstabelle::Fuer(Pinsel(stopps(kMehrAlsDerVorrat)));
  EXPECT_EQ(Verlaufstabelle::Fuer(Pinsel(stopps(kMehrAlsDerVorrat))), letzte);
  const auto p = Pinsel(stopps(0));
  ErwarteGleich(*Verlaufstabelle::Fuer(p), *p);
}

TEST(Verlaufstabelle, VieleThreadsMitNeuenPinseln) {
  std::vector<std::vector<GradientStop>> saetze;
  Zufall z(3);
  for (int i = 0; i < 6; ++i)
    saetze.push_back(Stopps(z));
  std::vector<std::vector<std::shared_ptr<const Verlaufstabelle>>> gesehen(8);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < gesehen.size(); ++t)
    threads.emplace_back([&, t] {
      for (int runde = 0; runde < 300; ++runde)
        gesehen[t].push_back(Verlaufstabelle::Fuer(Pinsel(saetze[std::size_t(runde) % saetze.size()])));
    });
  for (auto& t : threads)
    t.join();
  for (std::size_t i = 0; i < saetze.size(); ++i) {
    const auto p = Pinsel(saetze[i]);
    const auto tabelle = Verlaufstabelle::Fuer(p);
    ErwarteGleich(*tabelle, *p);
    for (const auto& g : gesehen)
      for (std::size_t k = i; k < g.size(); k += saetze.size())
        ASSERT_EQ(g[k], tabelle);
  }
}

}  // namespace
}  // namespace velmor::graphics
