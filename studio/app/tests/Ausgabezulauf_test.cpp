// Der Zulauf der Ausgabe: Bündeln je Kanal und Bild, die Grenze je Kanal, und die Folge gegen
// vorgemerkte Arbeiten: kein Takt überholt eine, und eine laufende gibt ab, was vor ihr kam.

#include "studio/app/Ausgabezulauf.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ui/core/Dispatcher.h"

namespace velmor::studio::app {
namespace {

struct Umfeld {
  std::shared_ptr<ui::Dispatcher> dispatcher = ui::Dispatcher::Erzeuge();
  std::vector<std::string> abgaben;
  Ausgabezulauf zulauf{dispatcher, [this](const std::string& kanal, std::string text) {
                         abgaben.push_back(kanal + "|" + text);
                       }};
  ~Umfeld() { dispatcher->Dispose(); }
  // Dreht, bis n Abgaben da sind oder die Frist um ist.
  void Bis(std::size_t n) {
    const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (abgaben.size() < n && std::chrono::steady_clock::now() < frist)
      if (dispatcher->Abarbeiten(ui::DispatcherPrioritaet::Hintergrund) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
};

TEST(Ausgabezulauf, BuendeltJeKanalUndBehaeltDieNeuestenBytes) {
  Umfeld u;
  // 400 Stücke zu 10 KB in einen Kanal, dazwischen eines in einen zweiten: zwei Abgaben, in der
  // Folge ihres ersten verbliebenen Stücks (das frühe des ersten Kanals fiel weg); vom ersten
  // bleiben die neuesten Stücke, solange hinter dem ältesten noch 3 MiB liegen, und was wegfiel,
  // ist gezählt.
  std::thread([&] {
    for (int i = 0; i < 400; ++i) {
      std::string stueck = std::to_string(i) + ":";
      stueck.resize(10000, 'x');
      u.zulauf.Lege("flut", stueck);
      if (i == 10)
        u.zulauf.Lege("andere", "a");
    }
  }).join();
  EXPECT_TRUE(u.abgaben.empty());
  u.Bis(2);
  ASSERT_EQ(u.abgaben.size(), 2u);
  EXPECT_EQ(u.abgaben[0], "andere|a");
  const std::string& flut = u.abgaben[1];
  const std::size_t behalten = flut.size() - std::string("flut|").size();
  EXPECT_GE(behalten, Ausgabezulauf::kBehalteBytes);
  EXPECT_LT(behalten, Ausgabezulauf::kBehalteBytes + 10000);
  EXPECT_EQ(behalten % 10000, 0u);
  const int erstes = 400 - static_cast<int>(behalten / 10000);
  EXPECT_EQ(flut.substr(0, 5 + std::to_string(erstes).size() + 1), "flut|" + std::to_string(erstes) + ":");
  EXPECT_GT(erstes, 10);
  EXPECT_EQ(flut.substr(flut.size() - 10000, 4), "399:");
  EXPECT_EQ(u.zulauf.Verworfen(), 400u * 10000 - behalten);
  EXPECT_EQ(u.zulauf.Abgaben(), 2u);
}

TEST(Ausgabezulauf, KeineAbgabeUeberholtEineWartendeArbeit) {
  Umfeld u;
  // Ein Thread schreibt, merkt eine Arbeit vor (die der Test noch nicht laufen lässt) und schreibt
  // weiter: der Takt gibt nur das erste ab; die Arbeit gibt beim Laufen nichts von danach ab; den
  // Rest holt der nächste Takt.
  u.zulauf.Lege("k", "vor ");
  const std::uint64_t arbeit = u.zulauf.Vormerke();
  u.zulauf.Lege("k", "nach");
  u.Bis(1);
  ASSERT_EQ(u.abgaben, std::vector<std::string>{"k|vor "});
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  u.dispatcher->Abarbeiten(ui::DispatcherPrioritaet::Hintergrund);
  EXPECT_EQ(u.abgaben.size(), 1u);
  u.zulauf.Leere(arbeit);
  EXPECT_EQ(u.abgaben.size(), 1u);
  u.Bis(2);
  EXPECT_EQ(u.abgaben, (std::vector<std::string>{"k|vor ", "k|nach"}));

  // Eine laufende Arbeit gibt alles vor ihr ab, auch hinter einer früher vorgemerkten, die noch
  // wartet (sie gehört einem anderen Thread, der das Stück nicht schrieb).
  const std::uint64_t fremde = u.zulauf.Vormerke();
  u.zulauf.Lege("j", "zwischen");
  const std::uint64_t eigene = u.zulauf.Vormerke();
  u.zulauf.Leere(eigene);
  EXPECT_EQ(u.abgaben.back(), "j|zwischen");
  u.zulauf.Leere(fremde);

  // Vergessen gibt frei, was hinter einer nie geposteten Arbeit lag.
  const std::uint64_t nie = u.zulauf.Vormerke();
  u.zulauf.Lege("k", "danach");
  u.zulauf.Leere();
  EXPECT_EQ(u.abgaben.size(), 3u);
  u.zulauf.Vergiss(nie);
  u.zulauf.Leere();
  EXPECT_EQ(u.abgaben.back(), "k|danach");
}

}  // namespace
}  // namespace velmor::studio::app
