// Goldbilder der Terminalansicht durch den Rasterisierer: Farbmodi, fett als helle Farbe, schwach,
// umgekehrt, Linien, breite und kombinierende Zeichen, Emoji, Zeilen doppelter Grösse, die
// Cursorformen, Kompositionstext, Auswahl und Blinken über mehrere Bilder des Fensters. Die Schriften
// kommt aus einer Bibliothek zweier Ordner mit Verweisen auf DejaVu Sans Mono (fonts-dejavu-core),
// Noto Sans CJK (fonts-noto-cjk) und Noto Color Emoji (fonts-noto-color-emoji): was DejaVu fehlt,
// zeichnet der Rückfall der Familie.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "terminal/Emulator.h"
#include "text/Schriftbibliothek.h"
#include "ui/controls/terminal/TerminalSpiegel.h"
#include "ui/controls/terminal/TerminalView.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/core/tests/Testfenster.h"

namespace velmor::ui {
namespace {

namespace fs = std::filesystem;

// Zwei Ordner mit Verweisen auf die Schriften der Pakete, einmal je Prozess. Die Bibliothek lädt
// Schriften erst beim Gebrauch aus ihren Dateien: die Ordner bleiben bis zum Ende des Prozesses.
struct Schriftordner {
  const fs::path Wurzel =
      fs::temp_directory_path() / ("velmor-terminalschriften-" + std::to_string(getpid()));
  ~Schriftordner() {
    std::error_code ec;
    fs::remove_all(Wurzel, ec);
  }
};

std::shared_ptr<text::Schriftbibliothek> Ordnerbibliothek() {
  static const Schriftordner ordner;
  static const auto b = [] {
    const fs::path& wurzel = ordner.Wurzel;
    struct Verweis {
      const char* Ordner;
      const char* Ziel;
    } verweise[] = {
        {"mono", "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"},
        {"mono", "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"},
        {"mono", "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Oblique.ttf"},
        {"mono", "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-BoldOblique.ttf"},
        {"weitere", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"},
        {"weitere", "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"},
    };
    for (const Verweis& v : verweise) {
      fs::create_directories(wurzel / v.Ordner);
      std::error_code ec;
      fs::create_symlink(v.Ziel, wurzel / v.Ordner / fs::path(v.Ziel).filename(), ec);
    }
    auto bib = std::make_shared<text::Schriftbibliothek>(text::Schriftbibliothek::kStandardDateibytes,
                                                         text::Schriftbibliothek::kStandardDateien,
                                                         text::Schriftbibliothek::kStandardSchriften);
    bib->DurchsucheOrdner(wurzel / "mono", 1);
    bib->DurchsucheOrdner(wurzel / "weitere", 1);
    return bib;
  }();
  return b;
}

struct Bild {
  std::shared_ptr<Dispatcher> dispatcher =
      Dispatcher::Aktuell() ? Dispatcher::Aktuell() : Dispatcher::Erzeuge();
  std::shared_ptr<TerminalPuffer> puffer;
  terminal::Emulator emulator;
  TerminalSpiegel spiegel;
  Ref<TerminalView> ansicht = Neu<TerminalView>();
  std::unique_ptr<test::Testfenster> fenster;
  int breite, hoehe;

  Bild(int spalten, int zeilen)
      : puffer(std::make_shared<TerminalPuffer>(spalten, zeilen, 10)),
        emulator(spalten, zeilen, 10),
        spiegel(&emulator, puffer.get()) {
    TextElement::SetSchriftbibliothek(*ansicht, Ordnerbibliothek());
    TextElement::SetFontSize(*ansicht, 14);
    ansicht->SetPuffer(puffer);
    ansicht->SetGroesseAnpassen(false);
    ansicht->SetCursorBlinken(false);
    ansicht->Measure(INFINITY, INFINITY);
    breite = int(std::ceil(spalten * ansicht->Zellbreite()));
    hoehe = int(std::ceil(zeilen * ansicht->Zellhoehe()));
    fenster = std::make_unique<test::Testfenster>(ansicht, breite, hoehe);
  }
  void Zeichne() {
    ASSERT_TRUE(LayoutManager::Aktualisiere(ansicht.get(), breite, hoehe));
    fenster->Bild();
  }
  void Schreibe(std::string_view text) { spiegel.Schreibe(text); }
};

TEST(TerminalGold, SchriftenAusOrdnern) {
  Bild b(10, 1);
  ASSERT_TRUE(b.ansicht->Regulaer());
  EXPECT_EQ(b.ansicht->Regulaer()->Familie(), "DejaVu Sans Mono");
  EXPECT_NE(b.ansicht->Glyphe(U'\u65E5', 0).first->Familie(), "DejaVu Sans Mono");
  EXPECT_NE(b.ansicht->Glyphe(U'\U0001F600', 0).first->Familie(), "DejaVu Sans Mono");
  EXPECT_EQ(b.ansicht->Glyphe(U'x', 1).first->Gewicht(), 700);
}

TEST(TerminalGold, FarbenUndMerkmale) {
  Bild b(32, 9);
  std::string t;
  for (int i = 0; i < 8; ++i)
    t += "\x1b[4" + std::to_string(i) + "m " + std::to_string(i) + " ";
  t += "\x1b[0m\r\n";
  for (int i = 0; i < 8; ++i)
    t += "\x1b[3" + std::to_string(i) + "mA\x1b[1mB\x1b[22;9" + std::to_string(i) + "mC";
  t += "\x1b[0m\r\n";
  for (int i : {16, 21, 46, 196, 201, 226, 231, 232, 244, 255})
    t += "\x1b[48;5;" + std::to_string(i) + "m  ";
  t += "\x1b[0m \x1b[38;2;255;128;0mRGB\x1b[48;2;0;64;128m!\x1b[0m\r\n";
  t += "\x1b[2mschwach\x1b[0m \x1b[7mumgekehrt\x1b[0m \x1b[1mfett\x1b[0m \x1b[3mkursiv\x1b[1mfk\x1b[0m\r\n";
  t += "\x1b[4munter\x1b[0m \x1b[21mdoppelt\x1b[0m \x1b[9mdurch\x1b[0m \x1b[53m\xc3\xbc"
       "ber\x1b[0m "
       "\x1b[8;4mverborgen\x1b[0m\r\n";
  t += "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e e\xcc\x81 \xf0\x9f\x98\x80\xf0\x9f\x8e\x89 "
       "\xe2\x94\x80\xe2\x94\x82"
       "\xe2\x96\x88\r\n";
  t += "\x1b[31;47m\xe6\x97\xa5\x1b[7m\xe6\x9c\xac\x1b[0m\x1b[1;34mfett blau\x1b[0m";
  b.Schreibe(t);
  b.Zeichne();
  test::VergleicheMitGold("terminal_farben", *b.fenster);

  // Helles Schema und umgekehrte Ansicht auf demselben Text.
  b.ansicht->SetFarbschema(TerminalFarbschema::Hell());
  b.ansicht->SetFettAlsFarbe(false);
  b.Zeichne();
  test::VergleicheMitGold("terminal_farben_hell", *b.fenster);
  b.ansicht->SetFarbschema(TerminalFarbschema::Dunkel());
  b.ansicht->SetUmgekehrt(true);
  b.Zeichne();
  test::VergleicheMitGold("terminal_farben_umgekehrt", *b.fenster);
}

TEST(TerminalGold, DoppelteZeilen) {
  Bild b(20, 5);
  b.Schreibe("normal\r\n\x1b#6breit\r\n\x1b#3hoch\r\n\x1b#4hoch\r\n\x1b[1;33m\x1b#6gelb\xe6\x97\xa5");
  b.Zeichne();
  test::VergleicheMitGold("terminal_doppelt", *b.fenster);
}

TEST(TerminalGold, CursorKompositionUndAuswahl) {
  Bild b(16, 6);
  b.fenster->Eingabe().Fokussiere(b.ansicht.get());
  b.Schreibe("Block x\r\n");
  b.Zeichne();
  // Je Form ein Bild, der Cursor über dem x; ohne Fokus der Block als Umriss.
  struct Fall {
    const char* Folge;
    bool Fokus;
    const char* Gold;
  } faelle[] = {{"\x1b[2 q", true, "terminal_cursor_block"},
                {"\x1b[4 q", true, "terminal_cursor_unterstrich"},
                {"\x1b[6 q", true, "terminal_cursor_balken"},
                {"\x1b[2 q", false, "terminal_cursor_umriss"}};
  for (const Fall& f : faelle) {
    b.Schreibe(std::string(f.Folge) + "\x1b[1;7H");
    b.fenster->Eingabe().Fokussiere(f.Fokus ? b.ansicht.get() : nullptr);
    b.Zeichne();
    test::VergleicheMitGold(f.Gold, *b.fenster);
  }
  // Kompositionstext an der Cursorzelle, dann eine Auswahl über ein breites Zeichen hinweg.
  b.fenster->Eingabe().Fokussiere(b.ansicht.get());
  b.Schreibe("\x1b[2;1Hvoll \xe6\x97\xa5\xe6\x9c\xac breit\r\n> ");
  b.fenster->Sende(
      EingabeEreignis::Komposition(EingabeArt::KompositionBeginn, "\xe3\x81\xab\xe3\x81\xbb", 2, 5));
  b.ansicht->BeginneAuswahl(1, 6, TerminalAuswahlart::Zeichen);
  b.ansicht->SetzeAuswahlEnde(2, 0);
  b.Zeichne();
  test::VergleicheMitGold("terminal_komposition_auswahl", *b.fenster);
  b.ansicht->BeginneAuswahl(0, 1, TerminalAuswahlart::Block);
  b.ansicht->SetzeAuswahlEnde(2, 3);
  b.fenster->Sende(EingabeEreignis::Komposition(EingabeArt::KompositionEnde, "", 0, 6));
  b.Zeichne();
  test::VergleicheMitGold("terminal_blockauswahl", *b.fenster);
}

// Jedes Bild zeichnet nur, was sich änderte; die Bilder nach Takten gleichen denen aus einem Guss.
TEST(TerminalGold, BlinkenUeberBilder) {
  Bild b(16, 2);
  b.fenster->Eingabe().Fokussiere(b.ansicht.get());
  b.ansicht->SetCursorBlinken(true);
  b.Schreibe("\x1b[5mblinkt\x1b[0m \x1b[5;4mauch\x1b[0m fest\r\n\x1b[1 q");
  b.Zeichne();
  test::VergleicheMitGold("terminal_blinken_an", *b.fenster);
  b.ansicht->BlinkTakt();
  b.Zeichne();
  test::VergleicheMitGold("terminal_blinken_aus", *b.fenster);
  b.ansicht->BlinkTakt();
  b.Zeichne();
  test::VergleicheMitGold("terminal_blinken_an", *b.fenster);
}

}  // namespace
}  // namespace velmor::ui
