// Das Ausgabefenster: Kanäle und ihre Wahl, die Grenze ohne geteiltes Ersatzpaar, Schreiben aus
// vielen Threads in ihrer Folge.

#include "studio/app/AusgabeFenster.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "base/Utf.h"
#include "studio/app/Start.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/items/ComboBox.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::studio::app {
namespace {

constexpr std::size_t kMax = AusgabeFenster::kMaxEinheiten;

struct Umfeld {
  std::shared_ptr<ui::Dispatcher> dispatcher = ui::Dispatcher::Erzeuge();
  ui::Ref<AusgabeFenster> fenster;
  Umfeld() {
    RegistriereBibliotheken();
    fenster = ui::Neu<AusgabeFenster>();
  }
  ~Umfeld() {
    fenster.reset();
    dispatcher->Dispose();
  }
  std::string Gezeigt() const { return base::Utf16ZuUtf8(fenster->Anzeige()->Document()->Text()); }
};

TEST(AusgabeFenster, KanaeleUndWahl) {
  Umfeld u;
  auto& f = *u.fenster;
  EXPECT_EQ(f.Id(), "studio.ausgabe");
  EXPECT_EQ(f.Title(), "Ausgabe");
  EXPECT_EQ(f.Gewaehlt(), -1);

  f.Schreibe("Allgemein", "eins\n");
  EXPECT_EQ(f.Kanaele(), std::vector<std::string>{"Allgemein"});
  EXPECT_EQ(f.Gewaehlt(), 0);
  EXPECT_EQ(u.Gezeigt(), "eins\n");

  // Ein zweiter Kanal kommt in die Liste, gezeigt bleibt der erste.
  f.Schreibe("Debuggen", "d1\n");
  f.Schreibe("Allgemein", "zwei\n");
  EXPECT_EQ(f.Kanaele(), (std::vector<std::string>{"Allgemein", "Debuggen"}));
  EXPECT_EQ(f.Gewaehlt(), 0);
  EXPECT_EQ(u.Gezeigt(), "eins\nzwei\n");

  // Das Kombinationsfeld listet die Kanäle; seine Wahl zeigt den ganzen anderen Kanal, Schreiben in
  // den nicht gezeigten ändert die Anzeige nicht.
  ASSERT_EQ(f.Kanalwahl()->Items().Count(), 2);
  EXPECT_EQ(*ui::Zeichenkette::TextVon(f.Kanalwahl()->Items().Item(1).get()), "Debuggen");
  EXPECT_EQ(f.Kanalwahl()->SelectedIndex(), 0);
  f.Kanalwahl()->SetSelectedIndex(1);
  EXPECT_EQ(f.Gewaehlt(), 1);
  EXPECT_EQ(u.Gezeigt(), "d1\n");
  f.Schreibe("Allgemein", "drei\n");
  EXPECT_EQ(u.Gezeigt(), "d1\n");
  EXPECT_EQ(f.Text("Allgemein"), "eins\nzwei\ndrei\n");

  // Lesen legt keinen Kanal an; Namen unterscheiden die Schreibung.
  EXPECT_EQ(f.Text("Nie"), "");
  f.Schreibe("allgemein", "klein");
  EXPECT_EQ(f.Kanaele().size(), 3u);
  EXPECT_EQ(f.Text("allgemein"), "klein");
  EXPECT_TRUE(f.WaehleKanal("allgemein"));
  EXPECT_EQ(f.Kanalwahl()->SelectedIndex(), 2);
  EXPECT_FALSE(f.WaehleKanal("Nie"));
  EXPECT_EQ(u.Gezeigt(), "klein");
}

TEST(AusgabeFenster, GrenzeTeiltKeinPaar) {
  const std::u16string paar = u"\U0001F600";
  struct Fall {
    const char* Name;
    std::u16string Puffer;
    std::u16string Erwartet;
  };
  const std::u16string x(kMax, u'x');
  const Fall faelle[] = {
      {"unter der Grenze", u"abc", u"abc"},
      {"genau die Grenze", x, x},
      {"zehn darüber", u"0123456789" + x, x},
      {"der Schnitt fiele ins Paar", paar + std::u16string(kMax - 1, u'x'), std::u16string(kMax - 1, u'x')},
      {"das Paar endet vor dem Schnitt", u"a" + paar + std::u16string(kMax - 2, u'x'),
       paar + std::u16string(kMax - 2, u'x')},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    auto p = f.Puffer;
    AusgabeFenster::Kappe(p);
    EXPECT_EQ(p.size(), f.Erwartet.size());
    EXPECT_TRUE(p == f.Erwartet);
  }

  // Durch das Fenster: die neuesten 0x100000 Einheiten bleiben, die ersten zehn sind weg.
  Umfeld u;
  u.fenster->Schreibe("Allgemein", "abcdefghij" + std::string(kMax - 10, 'x'));
  u.fenster->Schreibe("Allgemein", "0123456789");
  const auto text = u.fenster->Text("Allgemein");
  EXPECT_EQ(text.size(), kMax);
  EXPECT_EQ(text, std::string(kMax - 10, 'x') + "0123456789");
  EXPECT_EQ(u.Gezeigt().size(), kMax);
}

TEST(AusgabeFenster, VieleSchreiberBehaltenIhreFolge) {
  Umfeld u;
  constexpr int kThreads = 8, kZeilen = 200;
  std::atomic<int> fertig{0};
  std::vector<std::thread> schreiber;
  for (int t = 0; t < kThreads; ++t)
    schreiber.emplace_back([&, t] {
      for (int i = 0; i < kZeilen; ++i)
        u.fenster->Schreibe("K" + std::to_string(t % 2), std::to_string(t) + ":" + std::to_string(i) + "\n");
      ++fertig;
    });
  // Der Testthread ist der UI-Thread: er dreht, während die anderen schreiben.
  const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  const auto zeilen = [&] {
    std::size_t n = 0;
    for (const auto* k : {"K0", "K1"})
      for (char c : u.fenster->Text(k))
        n += c == '\n';
    return n;
  };
  while ((fertig < kThreads || zeilen() < std::size_t(kThreads * kZeilen)) &&
         std::chrono::steady_clock::now() < frist)
    if (u.dispatcher->Abarbeiten(ui::DispatcherPrioritaet::Hintergrund) == 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  for (auto& s : schreiber)
    s.join();
  ASSERT_EQ(zeilen(), std::size_t(kThreads * kZeilen));
  std::vector<int> naechste(kThreads, 0);
  for (const auto* k : {"K0", "K1"}) {
    const auto text = u.fenster->Text(k);
    std::size_t pos = 0;
    while (pos < text.size()) {
      const auto ende = text.find('\n', pos);
      const auto zeile = text.substr(pos, ende - pos);
      const auto doppel = zeile.find(':');
      const int t = std::stoi(zeile.substr(0, doppel));
      EXPECT_EQ(std::stoi(zeile.substr(doppel + 1)), naechste[t]++) << zeile;
      pos = ende + 1;
    }
  }
}

}  // namespace
}  // namespace velmor::studio::app
