// Echte Programme auf der Pseudokonsole über Emulator, Spiegel und Ansicht: ein Python-Programm im
// Mausmodus 1000 liest die Bytes eines Klicks in Spalte 150 (und mit 1006 die SGR-Form),
// eingefügter Text mit ESC und Strg+C erreicht `cat -v` ohne Steuerzeichen, und in bash wird die
// Ausgabe gewählt und kopiert, während ein mehrzeiliges Einfügen mit ESC und Strg+C nichts ausführt.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "terminal/Emulator.h"
#include "terminal/Pseudokonsole.h"
#include "ui/controls/terminal/TerminalSpiegel.h"
#include "ui/controls/terminal/TerminalView.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"

namespace velmor::ui {
namespace {

struct Sitzung {
  static constexpr int kSpalten = 200, kZeilen = 10;
  std::shared_ptr<TerminalPuffer> puffer = std::make_shared<TerminalPuffer>(kSpalten, kZeilen, 100);
  terminal::Emulator emulator{kSpalten, kZeilen, 100};
  TerminalSpiegel spiegel{&emulator, puffer.get()};
  std::unique_ptr<terminal::Pseudokonsole> pty;
  Ref<TerminalView> ansicht = Neu<TerminalView>();
  std::unique_ptr<test::Testfenster> fenster;
  HeadlessHost host;
  std::shared_ptr<HeadlessFenster> hostfenster;
  std::jthread leser;
  base::Abonnement text;

  Sitzung(const std::string& programm, const std::vector<std::string>& argumente,
          const std::map<std::string, std::string>& umgebung = {}) {
    pty = terminal::Pseudokonsole::Starte(programm, argumente, std::nullopt, umgebung, kSpalten, kZeilen);
    TextElement::SetSchriftbibliothek(*ansicht, test::Testbibliothek());
    TextElement::SetFontFamily(*ansicht, "DejaVu Sans Mono");
    ansicht->SetPuffer(puffer);
    ansicht->SetGroesseAnpassen(false);
    text = ansicht->Senden().Abonniere([this](const std::string& t) { pty->Eingabe().Schreibe(t); });
    fenster = std::make_unique<test::Testfenster>(ansicht, 2000, 200);
    FensterOptionen o{std::nullopt, 400, 300, true};
    hostfenster = host.ErzeugeHeadlessFenster(&o);
    fenster->Eingabe().Zwischenablage = hostfenster;
    EXPECT_TRUE(LayoutManager::Aktualisiere(ansicht.get(), 2000, 200));
    fenster->Eingabe().Fokussiere(ansicht.get());
    leser = std::jthread([this] {
      std::byte feld[4096];
      while (std::size_t n = pty->Ausgabe().Lies(feld)) {
        emulator.Schreibe(std::span(reinterpret_cast<const std::uint8_t*>(feld), n));
        spiegel.Uebertrage();
      }
    });
  }
  ~Sitzung() {
    pty->DisposeAsync().Warte();
    leser.join();
  }
  std::string Bildschirm() {
    std::lock_guard s(puffer->Sperre());
    std::string t;
    for (const auto& z : puffer->Bildschirm())
      t += z->Text(0, z->Breite(), true) + "\n";
    return t;
  }
  bool WarteAuf(const std::string& teil) {
    for (int i = 0; i < 500; ++i) {
      if (Bildschirm().find(teil) != std::string::npos)
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // Die Zeile des Bildschirms, die genau so lautet, oder -1.
  int ZeileMit(const std::string& text) {
    std::lock_guard s(puffer->Sperre());
    for (int i = 0; i < puffer->Zeilen(); ++i)
      if (puffer->Bildschirmzeile(i).Text(0, kSpalten, true) == text)
        return i;
    return -1;
  }
  bool Taste(Key k, ModifierKeys m) {
    const bool behandelt = fenster->Sende(EingabeEreignis::Taste(true, k, m, false, ++zeit));
    fenster->Sende(EingabeEreignis::Taste(false, k, m, false, zeit));
    return behandelt;
  }
  void Klick(double x, double y) {
    for (auto art : {EingabeArt::ZeigerGedrueckt, EingabeArt::ZeigerLosgelassen})
      fenster->Sende(EingabeEreignis::Zeiger(
          art, 1, ZeigerArt::Maus,
          art == EingabeArt::ZeigerGedrueckt ? ZeigerTasten::Links : ZeigerTasten::Keine, ZeigerTasten::Links,
          ModifierKeys::None, zeit += 50, x, y, 0.5f));
  }
  std::int64_t zeit = 1000;
};

TEST(TerminalShell, MausmeldungAlsUtf8) {
  // Spalte 150 ist in der X10-Form das Zeichen 32 + 151 = U+00B7, in UTF-8 C2 B7; mit 1006 die SGR-Form.
  struct Fall {
    const char* Modi;
    int Laenge;
    const char* Hex;
  } faelle[] = {{"\\x1b[?1000h", 7, "1b5b4d20c2b721"},
                {"\\x1b[?1000h\\x1b[?1006h", 11, "1b5b3c303b3135313b314d"}};
  for (const Fall& f : faelle) {
    const std::string skript = std::string(
                                   "import os,tty\n"
                                   "tty.setraw(0)\n"
                                   "os.write(1,b'") +
                               f.Modi + "BEREIT\\r\\n')\n" + "d=b''\n" + "while len(d)<" +
                               std::to_string(f.Laenge) + ": d+=os.read(0,100)\n" +
                               "os.write(1,('GELESEN '+d.hex()+'\\r\\n').encode())\n"
                               "os.read(0,100)\n";
    Sitzung s("/usr/bin/python3", {"-c", skript});
    ASSERT_TRUE(s.WarteAuf("BEREIT")) << s.Bildschirm();
    ASSERT_EQ(s.puffer->Mausmodus.load(), 2);
    const double cw = s.ansicht->Zellbreite();
    s.fenster->Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerGedrueckt, 1, ZeigerArt::Maus,
                                             ZeigerTasten::Links, ZeigerTasten::Links, ModifierKeys::None, 1,
                                             150.5 * cw, 3, 0.5f));
    EXPECT_TRUE(s.WarteAuf(std::string("GELESEN ") + f.Hex)) << s.Bildschirm();
  }
}

TEST(TerminalShell, EinfuegenOhneSteuerzeichen) {
  Sitzung s("/bin/cat", {"-v"});
  s.ansicht->FuegeEin(
      "a\x1b[31mb\x03"
      "c\r\nzwei\x04\n");
  // Das Echo der Zeilenordnung und die Ausgabe von cat: jede Zeile zweimal.
  ASSERT_TRUE(s.WarteAuf("a[31mbc\nzwei\na[31mbc\nzwei\n")) << s.Bildschirm();
  const std::string bild = s.Bildschirm();
  EXPECT_EQ(bild.find("^"), std::string::npos) << bild;
  EXPECT_FALSE(s.pty->Ende().IstFertig());
}

TEST(TerminalShell, BashAuswahlUndMehrzeiligesEinfuegen) {
  Sitzung s("/bin/bash", {"--norc", "--noprofile", "-i"}, {{"PS1", "bereit$ "}, {"INPUTRC", "/dev/null"}});
  ASSERT_TRUE(s.WarteAuf("bereit$")) << s.Bildschirm();
  s.ansicht->Sende("echo hallo welt\r", true);
  ASSERT_TRUE(s.WarteAuf("\nhallo welt\n")) << s.Bildschirm();
  const int zeile = s.ZeileMit("hallo welt");
  ASSERT_GE(zeile, 0);
  // Ein Doppelklick auf welt wählt das Wort; Strg+Umschalt+C kopiert es, nichts geht an bash.
  const double cw = s.ansicht->Zellbreite(), ch = s.ansicht->Zellhoehe();
  s.Klick(7.5 * cw, (zeile + 0.5) * ch);
  s.Klick(7.5 * cw, (zeile + 0.5) * ch);
  EXPECT_EQ(s.ansicht->Auswahltext(), "welt");
  EXPECT_TRUE(s.Taste(Key::C, ModifierKeys::Control | ModifierKeys::Shift));
  EXPECT_EQ(s.hostfenster->Ablagetext, "welt");

  // Readline schaltet die Einfügeklammern ein, sobald es eine Zeile liest.
  for (int i = 0; i < 200 && !s.puffer->KlammerEinfuegen.load(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(s.puffer->KlammerEinfuegen.load());
  // Zwei Zeilen mit einem falschen Klammerende, Strg+C und ESC: sie landen in der Zeile, nichts läuft.
  s.hostfenster->Ablagetext = "echo EINS\x1b[201~\x03\necho ZWEI\x1b\n";
  EXPECT_TRUE(s.Taste(Key::Insert, ModifierKeys::Shift));
  ASSERT_TRUE(s.WarteAuf("echo ZWEI")) << s.Bildschirm();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(s.ZeileMit("EINS"), -1) << s.Bildschirm();
  EXPECT_EQ(s.ZeileMit("ZWEI"), -1) << s.Bildschirm();
  // Strg+C verwirft die Zeile; danach läuft ein Befehl wie gewohnt.
  s.ansicht->Sende("\x03", true);
  ASSERT_TRUE(s.WarteAuf("^C")) << s.Bildschirm();
  s.ansicht->Sende("echo FERTIG\r", true);
  ASSERT_TRUE(s.WarteAuf("\nFERTIG\n")) << s.Bildschirm();
  EXPECT_EQ(s.ZeileMit("EINS"), -1) << s.Bildschirm();
  EXPECT_EQ(s.ZeileMit("ZWEI"), -1) << s.Bildschirm();
  EXPECT_FALSE(s.pty->Ende().IstFertig());
}

}  // namespace
}  // namespace velmor::ui
