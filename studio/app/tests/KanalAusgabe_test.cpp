// Die Senke der Zeilen eines Laufs im Hauptfenster: zwei Schreiber mit je 100000 Zeilen (jede
// einmal, je Schreiber in seiner Folge), eine Zeile vom UI-Thread sofort, ein leeres Leeren ohne
// Schreiben.

#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <thread>

#include "studio/app/Hauptfenster.h"
#include "studio/app/tests/Studiolauf.h"

namespace velmor::studio::app::test {
namespace {

TEST(KanalAusgabe, ZweiSchreiberJedeZeileEinmalInIhrerFolge) {
  Studiolauf lauf(Studiolauf::Vorbereitung().Ungezeigt());
  constexpr int kJe = 100000;
  auto senke = std::make_shared<Hauptfenster::KanalAusgabe>(lauf.Fenster(), "Test");
  std::atomic<int> fertig{0};
  // Kurze Zeilen, damit der Kanal unter seiner Grenze bleibt: die Ziffer ist die Nummer modulo 10.
  const auto schreibe = [&](char wer) {
    for (int i = 0; i < kJe; ++i)
      senke->Zeile(std::string(1, wer) + char('0' + i % 10));
    fertig.fetch_add(1);
  };
  {
    std::jthread a(schreibe, 'a'), b(schreibe, 'b');
    ASSERT_TRUE(lauf.BisFertig([&] { return fertig.load() == 2; }));
  }
  lauf.Pumpe();
  std::istringstream text(lauf.Ausgabe().Text("Test"));
  int zahl[2] = {0, 0};
  for (std::string zeile; std::getline(text, zeile);) {
    ASSERT_EQ(zeile.size(), 2u) << zeile;
    const int wer = zeile[0] == 'a' ? 0 : 1;
    ASSERT_EQ(zeile[1], char('0' + zahl[wer] % 10)) << zeile << " nach " << zahl[wer];
    ++zahl[wer];
  }
  EXPECT_EQ(zahl[0], kJe);
  EXPECT_EQ(zahl[1], kJe);
}

TEST(KanalAusgabe, UiThreadSofortUndLeeresLeerenSchreibtNichts) {
  Studiolauf lauf(Studiolauf::Vorbereitung().Ungezeigt());
  auto senke = std::make_shared<Hauptfenster::KanalAusgabe>(lauf.Fenster(), "Test");
  senke->Leere();
  const auto& kanaele = lauf.Ausgabe().Kanaele();
  EXPECT_EQ(std::find(kanaele.begin(), kanaele.end(), "Test"), kanaele.end());
  senke->Zeile("eins");
  EXPECT_EQ(lauf.Ausgabe().Text("Test"), "eins\n");
  senke->Zeile("");
  senke->Leere();
  lauf.Pumpe();
  EXPECT_EQ(lauf.Ausgabe().Text("Test"), "eins\n\n");
}

}  // namespace
}  // namespace velmor::studio::app::test
