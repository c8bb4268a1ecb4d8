// Das Ausgabefenster: Kanäle und ihre Wahl, die Grenze ohne geteiltes Ersatzpaar und mit der Zeile,
// die sie meldet, Schreiben aus vielen Threads in ihrer Folge, und die Flut eines echten Hosts.

#include "studio/app/AusgabeFenster.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "base/Utf.h"
#include "base/tests/Orte.h"
#include "base/tests/Umgebung.h"
#include "studio/app/Ausgabezulauf.h"
#include "studio/app/Oberflaeche.h"
#include "studio/app/Start.h"
#include "studio/core/BefehlsRegister.h"
#include "studio/core/HostAnschluss.h"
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

  // Mit dem Hinweis: er steht einmal vorn und zählt zu den 0x100000 Einheiten; was nachrückt,
  // schiebt nur den Text hinter ihm hinaus, und auch dort teilt der Schnitt kein Paar.
  const std::u16string hinweis = base::Utf8ZuUtf16(AusgabeFenster::kGekuerzt);
  const std::size_t h = hinweis.size();
  struct HinweisFall {
    const char* Name;
    std::u16string Puffer;
    bool Gekuerzt;
    std::u16string Erwartet;
  };
  const HinweisFall hinweisFaelle[] = {
      {"unter der Grenze", u"abc", false, u"abc"},
      {"zehn darüber", u"0123456789" + x, false, hinweis + x.substr(h)},
      {"schon gekürzt, zehn nachgerückt", hinweis + x.substr(h) + u"0123456789", true,
       hinweis + x.substr(h + 10) + u"0123456789"},
      {"der Schnitt hinter dem Hinweis fiele ins Paar",
       hinweis + u"a" + paar + std::u16string(kMax - h - 1, u'x'), true,
       hinweis + std::u16string(kMax - h - 1, u'x')},
  };
  for (const auto& f : hinweisFaelle) {
    SCOPED_TRACE(f.Name);
    auto p = f.Puffer;
    bool gekuerzt = f.Gekuerzt;
    AusgabeFenster::KappeMitHinweis(p, gekuerzt);
    EXPECT_EQ(gekuerzt, f.Gekuerzt || f.Puffer.size() > kMax);
    EXPECT_EQ(p.size(), f.Erwartet.size());
    EXPECT_TRUE(p == f.Erwartet);
  }

  // Durch das Fenster: der Kanal hält 0x100000 Einheiten, zuerst die Zeile, die das Verwerfen
  // sagt, dann die neuesten; die ersten zehn und so viele, wie die Zeile braucht, sind weg.
  Umfeld u;
  u.fenster->Schreibe("Allgemein", "abcdefghij" + std::string(kMax - 10, 'x'));
  u.fenster->Schreibe("Allgemein", "0123456789");
  const auto text = base::Utf8ZuUtf16(u.fenster->Text("Allgemein"));
  EXPECT_EQ(text.size(), kMax);
  EXPECT_TRUE(text == hinweis + std::u16string(kMax - 10 - h, u'x') + u"0123456789");
  EXPECT_EQ(base::Utf8ZuUtf16(u.Gezeigt()).size(), kMax);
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

#ifdef VELMOR_STOERHOST
// Leitet die Ausgabe der Oberfläche ins Fenster; sonst tut es nichts.
struct InsFenster final : IOberflaechenziel {
  explicit InsFenster(AusgabeFenster& f) : fenster(f) {}
  AusgabeFenster& fenster;
  void SchreibeAusgabe(const std::string& kanal, const std::string& text) override {
    fenster.Schreibe(kanal, text);
  }
  base::Aufgabe<std::optional<std::string>> MeldungAsync(protocol::MeldungsArt, std::string,
                                                         std::vector<std::string>) override {
    return base::Aufgabe<std::optional<std::string>>::Fertig(std::nullopt);
  }
  void BaumNeuLaden(const std::string&, const std::optional<std::string>&) override {}
  void SetzeStatus(const std::string&, const std::string&) override {}
  base::Aufgabe<std::optional<std::string>> OrdnerAsync(std::string) override {
    return base::Aufgabe<std::optional<std::string>>::Fertig(std::nullopt);
  }
  base::Aufgabe<std::optional<std::string>> EingabeAsync(std::string, std::string) override {
    return base::Aufgabe<std::optional<std::string>>::Fertig(std::nullopt);
  }
  std::optional<std::int32_t> NeuerTerminalReiter(const std::string&, const std::string&,
                                                  const std::vector<std::string>&,
                                                  const std::optional<std::string>&,
                                                  const std::map<std::string, std::string>&) override {
    return std::nullopt;
  }
};

// Ein echter Host als Kind schickt 3000 Meldungen „ausgabe/schreiben“ zu je 10 KB, so schnell er
// kann, über die Oberfläche ins Fenster. Der Kanal hält danach 0x100000 Einheiten: die Zeile, die
// das Verwerfen sagt, dann lückenlos die neuesten Zeilen bis zur letzten. Abgegeben wurde
// gebündelt: weit seltener als gemeldet, und nie öfter als einmal je Bild.
TEST(AusgabeFenster, FlutEinesEchtenHostsIstBegrenztUndGebuendelt) {
  Umfeld u;
  constexpr int kMeldungen = 3000;
  base::test::Umgebung art("VELMOR_STOERHOST_ART", "flut");
  base::test::Umgebung anzahl("VELMOR_STOERHOST_ANZAHL", std::to_string(kMeldungen));
  auto ziel = std::make_shared<InsFenster>(*u.fenster);
  Oberflaeche oberflaeche(ziel, u.dispatcher);
  core::BefehlsRegister befehle;
  auto host =
      std::make_shared<core::HostAnschluss>(base::test::Gebaut(VELMOR_STOERHOST), &oberflaeche, &befehle);
  const auto anfang = std::chrono::steady_clock::now();
  auto start = host->StarteAsync(std::vector<protocol::Manifest>{}, std::nullopt);
  const std::string letzte = std::to_string(kMeldungen - 1) + ".99 ";
  const auto frist = anfang + std::chrono::seconds(60);
  const auto fertig = [&] {
    const std::string text = u.fenster->Text("flut");
    return text.find(letzte) != std::string::npos;
  };
  while (!fertig() && std::chrono::steady_clock::now() < frist)
    if (u.dispatcher->Abarbeiten(ui::DispatcherPrioritaet::Hintergrund) == 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const auto dauer = std::chrono::steady_clock::now() - anfang;
  ASSERT_TRUE(fertig());
  EXPECT_TRUE(start.IstErfolgreich());

  const std::u16string text = base::Utf8ZuUtf16(u.fenster->Text("flut"));
  EXPECT_EQ(text.size(), kMax);
  const std::u16string hinweis = base::Utf8ZuUtf16(AusgabeFenster::kGekuerzt);
  ASSERT_EQ(text.substr(0, hinweis.size()), hinweis);
  // Nach der ersten, angeschnittenen Zeile folgen die Zeilen „m.z “ lückenlos bis zur letzten.
  const std::string rest = base::Utf16ZuUtf8(text.substr(hinweis.size()));
  std::size_t pos = rest.find('\n') + 1;
  int m = -1, z = -1, zeilen = 0;
  while (pos < rest.size()) {
    const std::size_t ende = rest.find('\n', pos);
    ASSERT_NE(ende, std::string::npos);
    char* punkt = nullptr;
    const int mn = static_cast<int>(std::strtol(rest.c_str() + pos, &punkt, 10));
    const int zn = static_cast<int>(std::strtol(punkt + 1, nullptr, 10));
    if (m >= 0) {
      ASSERT_EQ(std::make_pair(mn, zn), z == 99 ? std::make_pair(m + 1, 0) : std::make_pair(m, z + 1));
    }
    m = mn;
    z = zn;
    ++zeilen;
    pos = ende + 1;
  }
  EXPECT_EQ(std::make_pair(m, z), std::make_pair(kMeldungen - 1, 99));
  EXPECT_GT(zeilen, 10000);

  // Gebündelt: die Oberfläche gab weit seltener ab, als der Host meldete, und höchstens einmal je
  // Bild (der erste Takt kommt frühestens ein Bild nach dem ersten Schreiben).
  const auto bilder =
      std::chrono::duration_cast<std::chrono::milliseconds>(dauer) / Ausgabezulauf::kBildabstand;
  EXPECT_GE(oberflaeche.Abgaben(), 1u);
  EXPECT_LT(oberflaeche.Abgaben(), std::uint64_t(kMeldungen) / 4);
  // Je Takt eine Abgabe je Kanal; in einem zweiten Kanal steht nur die Zeile mit der pid.
  EXPECT_LE(oberflaeche.Abgaben(), std::uint64_t(bilder) + 2);
  host->DisposeAsync().Warte();
}
#endif

}  // namespace
}  // namespace velmor::studio::app
