// Auswahl, Ablage und Barrierefreiheit der Terminalansicht über Emulator und Spiegel, im Testfenster
// mit Eingabeverwaltung und der Ablage eines Headless-Fensters: Auswahlarten über aufgezeichnete
// Ausgabe von ls (umgebrochene Zeile, breite und kombinierende Zeichen), Klickfolgen, die drei
// Bedienungen, Ziehen über den Rand, der Text der Barrierefreiheit und die Ansagen.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "base/Fehler.h"
#include "base/tests/Orte.h"
#include "terminal/Emulator.h"
#include "ui/controls/terminal/TerminalSpiegel.h"
#include "ui/controls/terminal/TerminalView.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"

namespace velmor::ui {
namespace {

constexpr ModifierKeys N = ModifierKeys::None, S = ModifierKeys::Shift, A = ModifierKeys::Alt,
                       C = ModifierKeys::Control;

// Binary mode keeps the recorded bytes unchanged. A missing file gives an empty string, not an
// error, so the caller has to check for it.
std::string LiesDaten(const char* name) {
  std::ifstream datei(base::test::Testdaten() / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(datei), {}};
}

// Eine Ansicht über Emulator und Spiegel im Testfenster; die Ablage ist die eines Headless-Fensters.
struct Sitzung {
  // Uses the thread's current dispatcher if there is one. As the first member it is there before
  // the view is created and goes away last.
  std::shared_ptr<Dispatcher> dispatcher =
      Dispatcher::Aktuell() ? Dispatcher::Aktuell() : Dispatcher::Erzeuge();
  std::shared_ptr<TerminalPuffer> puffer;
  terminal::Emulator emulator;
  // Holds raw pointers to the emulator and the buffer, so it must be declared after both.
  TerminalSpiegel spiegel;
  Ref<TerminalView> ansicht = Neu<TerminalView>();
  HeadlessHost host;
  std::shared_ptr<HeadlessFenster> hostfenster;
  std::vector<std::string> gesendet;
  // Declared after gesendet, which the callback fills, so the subscription ends before the vector
  // is destroyed.
  base::Abonnement abo = ansicht->Senden().Abonniere([this](const std::string& t) { gesendet.push_back(t); });
  std::unique_ptr<test::Testfenster> f;
  // Artificial clock for the events. It moves just when a helper advances it, so click sequences
  // do not depend on how fast the test runs.
  std::int64_t zeit = 1000;

  Sitzung(int spalten, int zeilen, int rueckblick = 100)
      : puffer(std::make_shared<TerminalPuffer>(spalten, zeilen, rueckblick)),
        emulator(spalten, zeilen, rueckblick),
        spiegel(&emulator, puffer.get()) {
    // Fixed font library, family and size, set before the first layout, so the cell size comes
    // from the test fonts.
    TextElement::SetSchriftbibliothek(*ansicht, test::Testbibliothek());
    TextElement::SetFontFamily(*ansicht, "DejaVu Sans Mono");
    TextElement::SetFontSize(*ansicht, 14);
    ansicht->SetPuffer(puffer);
    // Off, so that the buffer keeps the columns and rows the test asked for although the view is
    // laid out at 400 by 200.
    ansicht->SetGroesseAnpassen(false);
    FensterOptionen o{std::nullopt, 400, 300, true};
    hostfenster = host.ErzeugeHeadlessFenster(&o);
    f = std::make_unique<test::Testfenster>(ansicht, 400, 200);
    // The same object that Ablage() reads, so a test sees what the view copied and can put text
    // there for pasting.
    f->Eingabe().Zwischenablage = hostfenster;
    // Layout comes before focus, because gaining focus reports the cursor cell at once.
    Lege();
    f->Eingabe().Fokussiere(ansicht.get());
  }
  void Lege() { EXPECT_TRUE(LayoutManager::Aktualisiere(ansicht.get(), 400, 200)); }
  // Feeds the emulator through the mirror and lays out again, so checks that follow see the new
  // content.
  void Schreibe(std::string_view text) {
    spiegel.Schreibe(text);
    Lege();
  }
  // Middle of the cell: column 3 gives 3.5 cell widths, so rounding cannot land the pointer in a
  // neighbouring cell.
  double X(double spalte) const { return (spalte + 0.5) * ansicht->Zellbreite(); }
  double Y(double zeile) const { return (zeile + 0.5) * ansicht->Zellhoehe(); }
  // abstand is the time since the previous event. A release names the changed button but reports
  // none as still held. Returns whether the event was handled.
  bool Zeiger(EingabeArt art, ZeigerTasten taste, double x, double y, ModifierKeys m = N, int abstand = 10) {
    zeit += abstand;
    return f->Sende(EingabeEreignis::Zeiger(
        art, 1, ZeigerArt::Maus, art == EingabeArt::ZeigerLosgelassen ? ZeigerTasten::Keine : taste, taste, m,
        zeit, x, y, 0.5f));
  }
  // Returns the result of the press; that of the release is dropped. The default gap of 100
  // continues a click sequence, a gap of 1000 starts a new one.
  bool Klick(ZeigerTasten taste, int spalte, int zeile, ModifierKeys m = N, int abstand = 100) {
    const bool behandelt = Zeiger(EingabeArt::ZeigerGedrueckt, taste, X(spalte), Y(zeile), m, abstand);
    Zeiger(EingabeArt::ZeigerLosgelassen, taste, X(spalte), Y(zeile), m, 1);
    return behandelt;
  }
  // Starts after a gap of 1000, so the press counts as a first click and selects characters. Both
  // columns belong to the selection: 0 to 3 over "eins zwei" gives "eins".
  void Ziehe(int von, int bis, int zeile) {
    Zeiger(EingabeArt::ZeigerGedrueckt, ZeigerTasten::Links, X(von), Y(zeile), N, 1000);
    Zeiger(EingabeArt::ZeigerBewegt, ZeigerTasten::Links, X(bis), Y(zeile));
    Zeiger(EingabeArt::ZeigerLosgelassen, ZeigerTasten::Links, X(bis), Y(zeile));
  }
  // Key down, an optional character, key up. Just the key down decides the result, so a plain
  // letter sent as text does not count as a handled key.
  bool Taste(Key k, ModifierKeys m, std::int32_t zeichen = 0) {
    const bool behandelt = f->Sende(EingabeEreignis::Taste(true, k, m, false, ++zeit));
    if (zeichen)
      f->Sende(EingabeEreignis::Text(zeichen, m, zeit));
    f->Sende(EingabeEreignis::Taste(false, k, m, false, zeit));
    return behandelt;
  }
  // The marker tells a clipboard that was not set from one holding empty text.
  std::string Ablage() const { return hostfenster->Ablagetext.value_or("<keine>"); }
};

TEST(TerminalAuswahl, Wortzeichen) {
  Sitzung s(10, 2);
  // Letters and digits of other scripts count as word characters, as does an emoji; the
  // ideographic space 0x3000, zero and negative values do not.
  struct Fall {
    std::int32_t Zeichen;
    bool Wort;
  } faelle[] = {{'a', true},    {'Z', true}, {'7', true}, {0x0660, true},  {0xE9, true},
                {0x65E5, true}, {'-', true}, {'/', true}, {'@', true},     {' ', false},
                {'!', false},   {0, false},  {-1, false}, {0x1F600, true}, {0x3000, false}};
  for (const Fall& f : faelle)
    EXPECT_EQ(s.ansicht->IstWortzeichen(f.Zeichen), f.Wort) << std::hex << f.Zeichen;
  s.ansicht->Wortzeichen = "";
  EXPECT_FALSE(s.ansicht->IstWortzeichen('-'));
  // The list is UTF-8, while IstWortzeichen takes a code point: two bytes here stand for the
  // single value 0xA7.
  s.ansicht->Wortzeichen = "\xc2\xa7";  // §
  EXPECT_TRUE(s.ansicht->IstWortzeichen(0xA7));
}

// Die aufgezeichnete Ausgabe von ls -1 --color=always auf 30 Spalten: eine Zeile mit einem
// kombinierenden Zeichen, ein umgebrochener Name über zwei Zeilen und breite Zeichen.
TEST(TerminalAuswahl, ArtenUeberAufgezeichneteAusgabe) {
  Sitzung s(30, 8);
  const std::string ls = LiesDaten("ls_ausgabe.bin");
  // Stops the test here, since without the recording every comparison below would fail for a
  // misleading reason.
  ASSERT_FALSE(ls.empty());
  s.Schreibe(ls);
  {
    std::lock_guard sperre(s.puffer->Sperre());
    // The expected texts below rely on this wrap: the file name fills row 2 and goes on in row 3.
    // Reading a screen row needs the buffer's lock.
    ASSERT_TRUE(s.puffer->Bildschirmzeile(2).Umgebrochen);
  }
  using Art = TerminalAuswahlart;
  // Start row and column, then end row and column, both inclusive and in either direction. From
  // 1,2 back to 0,7 gives "xt", a line feed and "bin". Combining characters take no column of
  // their own. Zeilen joins the wrapped rows, while Woerter stops at the end of row 2. A block may
  // start at either corner.
  struct Fall {
    TerminalAuswahlart Wie;
    int AZ, AS, EZ, ES;
    std::string Soll;
  } faelle[] = {
      {Art::Zeichen, 0, 0, 0, 4,
       "Gru\xcc\x88\xc3\x9f"
       "e"},
      {Art::Zeichen, 1, 2, 0, 7, "xt\nbin"},
      // Über den Umbruch: eine Zeile, ohne LF.
      {Art::Zeichen, 2, 20, 3, 5, "iname-der-umbric"},
      {Art::Woerter, 2, 3, 2, 3, "ein-sehr-langer-dateiname-der-"},
      {Art::Zeilen, 3, 2, 3, 2, "ein-sehr-langer-dateiname-der-umbricht.tar.gz"},
      {Art::Zeilen, 0, 3, 1, 0,
       "Gru\xcc\x88\xc3\x9f"
       "e.txt\nbin"},
      // Auf der rechten Hälfte begonnen: das breite Zeichen ganz, ebenso am Ende.
      {Art::Zeichen, 5, 1, 5, 2, "\xe6\x97\xa5\xe6\x9c\xac"},
      {Art::Block, 0, 1, 2, 3, "ru\xcc\x88\xc3\x9f\nin\nin-"},
      {Art::Block, 2, 3, 0, 1, "ru\xcc\x88\xc3\x9f\nin\nin-"},
      // Unter dem Text: Leerzeichen am Zeilenende fallen weg.
      {Art::Zeichen, 1, 0, 1, 20, "bin"},
  };
  for (const Fall& f : faelle) {
    // The same two calls in the same order as for a drag: first the anchor with its kind, then the
    // moving end.
    s.ansicht->BeginneAuswahl(f.AZ, f.AS, f.Wie);
    s.ansicht->SetzeAuswahlEnde(f.EZ, f.ES);
    EXPECT_EQ(s.ansicht->Auswahltext(), f.Soll) << int(f.Wie) << " " << f.AZ << "," << f.AS;
  }
  // Die Zeilenbilder zeichnen die gewählten Spalten; ein breites Zeichen ganz.
  s.ansicht->BeginneAuswahl(5, 3, Art::Zeichen);
  s.ansicht->SetzeAuswahlEnde(5, 4);
  s.Lege();
  // Anchor and end lie at columns 3 and 4, in the right half of one wide character and the left
  // half of the next. The drawn range grows to 2 up to 6, with 6 itself excluded.
  EXPECT_EQ(s.ansicht->Zeilenbild(5).AuswahlVon, 2);
  EXPECT_EQ(s.ansicht->Zeilenbild(5).AuswahlBis, 6);
  // A row outside the selection has an empty range ending at 0.
  EXPECT_EQ(s.ansicht->Zeilenbild(4).AuswahlBis, 0);
  // Nur eine Zeichenauswahl ohne Bewegung ist noch keine.
  s.ansicht->BeginneAuswahl(0, 0, Art::Zeichen);
  EXPECT_FALSE(s.ansicht->HatAuswahl());
  EXPECT_EQ(s.ansicht->Auswahltext(), "");
}

TEST(TerminalAuswahl, NurGeaenderteZeilenZeichnenNeu) {
  Sitzung s(20, 5);
  s.Schreibe("eins\r\nzwei\r\ndrei\r\nvier");
  // Draws once, so the counters taken next are a settled starting point.
  s.f->Bild();
  // Reads how often each row image has been drawn so far. Comparing all five rows catches needless
  // redraws as well as missing ones.
  auto zeichnungen = [&] {
    std::vector<int> z;
    for (int j = 0; j < 5; ++j)
      z.push_back(s.ansicht->Zeilenbild(j).Zeichnungen);
    return z;
  };
  const std::vector<int> vorher = zeichnungen();
  s.ansicht->BeginneAuswahl(1, 1, TerminalAuswahlart::Zeichen);
  s.ansicht->SetzeAuswahlEnde(1, 2);
  s.Lege();
  s.f->Bild();
  std::vector<int> soll = vorher;
  ++soll[1];
  EXPECT_EQ(zeichnungen(), soll);
  // Bis in die nächste Zeile: Zeile 1 reicht jetzt bis zum Ende, Zeile 2 kommt dazu.
  s.ansicht->SetzeAuswahlEnde(2, 0);
  s.Lege();
  s.f->Bild();
  ++soll[1];
  ++soll[2];
  EXPECT_EQ(zeichnungen(), soll);
  // Removing the selection must redraw exactly the two rows that showed it.
  s.ansicht->EntferneAuswahl();
  s.Lege();
  s.f->Bild();
  ++soll[1];
  ++soll[2];
  EXPECT_EQ(zeichnungen(), soll);
}

TEST(TerminalAuswahl, AusDemRueckblickGefalleneZeilen) {
  // Three rows and two lines of scrollback hold five lines in all.
  Sitzung s(20, 3, 2);
  s.Schreibe("null\r\neins\r\nzwei");
  s.ansicht->BeginneAuswahl(0, 0, TerminalAuswahlart::Zeichen);
  s.ansicht->SetzeAuswahlEnde(2, 3);
  EXPECT_EQ(s.ansicht->Auswahltext(), "null\neins\nzwei");
  // Drei neue Zeilen: null fällt aus dem Rückblick, die Auswahl bleibt auf ihrem Text.
  s.Schreibe("\r\nd\r\ne\r\nf");
  // Six lines have been written and five fit, so one is gone. The selection loses "null" but does
  // not slide onto other text.
  EXPECT_EQ(s.puffer->Verworfen(), 1u);
  EXPECT_EQ(s.ansicht->Auswahltext(), "eins\nzwei");
  // Now nine lines against five: the first four are gone, and with them the whole selection, so
  // there is nothing left to copy.
  s.Schreibe("\r\ng\r\nh\r\ni");
  EXPECT_EQ(s.ansicht->Auswahltext(), "");
  EXPECT_FALSE(s.ansicht->Kopiere());
}

TEST(TerminalAuswahl, Klickfolgen) {
  Sitzung s(40, 5);
  // At 40 columns the 50 letters fill row 1 and ten cells of row 2, so "a-b" lands on row 3.
  s.Schreibe("pfad /usr/share/doc/bash.txt   x\r\n" + std::string(50, 'w') + "\r\na-b");
  struct Fall {
    int Spalte, Zeile, Klicks;
    std::string Soll;
    // Both bounds are inclusive: the path starts at column 5 and is 23 characters long, so it ends
    // at 27. A line selection ends at max() - 1, beyond any real column, instead of at the width.
    int Anfang, Schluss;  // Spalten der Grenzen
  } faelle[] = {
      {1, 0, 2, "pfad", 0, 3},
      {8, 0, 2, "/usr/share/doc/bash.txt", 5, 27},
      {29, 0, 2, "", 29, 29},  // ein Leerzeichen, beim Kopieren ohne Leerzeichen am Ende
      {3, 2, 3, std::string(50, 'w'), 0, std::numeric_limits<int>::max() - 1},
      {3, 2, 4, "", 3, 3},  // der vierte Klick beginnt wieder mit Zeichen
      {0, 3, 2, "a-b", 0, 2},
  };
  for (const Fall& f : faelle) {
    // The first click of each case comes after a gap of 1000 and so does not continue the sequence
    // of the case before.
    for (int i = 0; i < f.Klicks; ++i)
      s.Klick(ZeigerTasten::Links, f.Spalte, f.Zeile, N, i == 0 ? 1000 : 100);
    EXPECT_EQ(s.ansicht->Auswahltext(), f.Soll) << f.Spalte << "," << f.Zeile << " x" << f.Klicks;
    EXPECT_EQ(s.ansicht->Auswahl().AnfangSpalte, f.Anfang) << f.Spalte;
    EXPECT_EQ(s.ansicht->Auswahl().SchlussSpalte, f.Schluss) << f.Spalte;
  }
  // Ohne eigene Wortzeichen wählt ein Doppelklick auf a in a-b nur das a.
  s.ansicht->Wortzeichen = "";
  s.Klick(ZeigerTasten::Links, 0, 3, N, 1000);
  s.Klick(ZeigerTasten::Links, 0, 3);
  EXPECT_EQ(s.ansicht->Auswahltext(), "a");
  // Zu langsam oder woanders: wieder ein erster Klick.
  s.Klick(ZeigerTasten::Links, 0, 3, N, 1000);
  s.Klick(ZeigerTasten::Links, 0, 3, N, 500);
  // A gap of 500 is already too long for a double click, though the place is the same.
  EXPECT_EQ(s.ansicht->Auswahl().Klicks, 1);

  // Alt + Ziehen wählt einen Block; Shift + Klick erweitert.
  s.Zeiger(EingabeArt::ZeigerGedrueckt, ZeigerTasten::Links, s.X(5), s.Y(0), A, 1000);
  s.Zeiger(EingabeArt::ZeigerBewegt, ZeigerTasten::Links, s.X(2), s.Y(2), A);
  s.Zeiger(EingabeArt::ZeigerLosgelassen, ZeigerTasten::Links, s.X(2), s.Y(2), A);
  EXPECT_EQ(s.ansicht->Auswahltext(), "ad /\nwwww\nwwww");
  // The anchor at column 5 and the block kind stay; just the end moves to column 7. Each row now
  // gives columns 5 to 7.
  s.Klick(ZeigerTasten::Links, 7, 2, S, 1000);
  EXPECT_EQ(s.ansicht->Auswahltext(), "/us\nwww\nwww");
  // Tippen nimmt die Auswahl weg.
  s.Taste(Key::X, N, 'x');
  EXPECT_FALSE(s.ansicht->HatAuswahl());
  EXPECT_EQ(s.gesendet.back(), "x");
}

TEST(TerminalAuswahl, Bedienungen) {
  // One action and what must hold after it. Steps within a case build on each other, so their
  // order matters.
  struct Schritt {
    enum Art { Ziehen, Rechts, Mitte, SteuerRechts, Taste } Was;
    Key K = Key::None;
    ModifierKeys M = N;
    std::string Ablage;    // danach in der Ablage
    std::string Gesendet;  // zuletzt gesendet
    bool Auswahl = false;  // danach noch eine Auswahl
  };
  using T = Schritt;
  // In the modern mode dragging does not copy; a right click copies a selection and drops it, and
  // pastes if there is none. For PuTTY and Xterm the drag itself copies, and right and middle swap
  // roles: one pastes, the other extends the selection up to the click and copies again, which
  // turns "eins" into "eins zwei".
  struct Fall {
    TerminalBedienung Bedienung;
    std::vector<Schritt> Schritte;
  } faelle[] = {
      {TerminalBedienung::Modern,
       {{T::Ziehen, {}, N, "<keine>", "", true},
        {T::Rechts, {}, N, "eins", "", false},
        {T::Rechts, {}, N, "eins", "eins", false},
        {T::Mitte, {}, N, "eins", "eins", false},
        {T::Ziehen, {}, N, "eins", "eins", true},
        {T::SteuerRechts, {}, N, "eins", "eins", true},
        {T::Taste, Key::C, C, "eins", "eins", false},
        {T::Taste, Key::C, C, "eins", "\x03", false},
        {T::Taste, Key::V, C, "eins", "eins", false},
        {T::Ziehen, {}, N, "eins", "eins", true},
        {T::Taste, Key::C, C | S, "eins", "eins", false}}},
      {TerminalBedienung::PuTTY,
       {{T::Ziehen, {}, N, "eins", "", true},
        {T::Rechts, {}, N, "eins", "eins", true},
        {T::Mitte, {}, N, "eins zwei", "eins", true},
        // Strg+C geht ans Programm, und jede gesendete Taste nimmt die Auswahl weg.
        {T::Taste, Key::C, C, "eins zwei", "\x03", false},
        {T::Taste, Key::V, C, "eins zwei", "\x16", false},
        {T::Taste, Key::Insert, S, "eins zwei", "eins zwei", false}}},
      {TerminalBedienung::Xterm,
       {{T::Ziehen, {}, N, "eins", "", true},
        {T::Mitte, {}, N, "eins", "eins", true},
        {T::Rechts, {}, N, "eins zwei", "eins", true},
        {T::Taste, Key::Insert, C, "eins zwei", "eins", true},
        {T::Taste, Key::C, C, "eins zwei", "\x03", false},
        {T::Taste, Key::V, C | S, "eins zwei", "eins zwei", false}}},
  };
  for (const Fall& f : faelle) {
    // A new session for each mode, so clipboard and sent texts start empty.
    Sitzung s(30, 3);
    s.Schreibe("eins zwei drei");
    s.ansicht->Bedienung = f.Bedienung;
    int i = 0;
    for (const Schritt& schritt : f.Schritte) {
      switch (schritt.Was) {
        case T::Ziehen:
          s.Ziehe(0, 3, 0);
          break;
        case T::Rechts:
          // Column 8 is the last letter of "zwei" and lies outside the dragged "eins", so an
          // extended selection shows up in the clipboard.
          EXPECT_TRUE(s.Klick(ZeigerTasten::Rechts, 8, 0));
          break;
        case T::Mitte:
          EXPECT_TRUE(s.Klick(ZeigerTasten::Mitte, 8, 0));
          break;
        case T::SteuerRechts:
          // With Control the right click stays unhandled and must leave clipboard, sent text and
          // selection alone.
          EXPECT_FALSE(s.Klick(ZeigerTasten::Rechts, 8, 0, C));
          break;
        case T::Taste:
          EXPECT_TRUE(s.Taste(schritt.K, schritt.M));
          break;
      }
      const std::string info = std::to_string(int(f.Bedienung)) + " Schritt " + std::to_string(i++);
      EXPECT_EQ(s.Ablage(), schritt.Ablage) << info;
      // Before the first send the table holds empty text; back() on an empty vector would be
      // undefined.
      EXPECT_EQ(s.gesendet.empty() ? "" : s.gesendet.back(), schritt.Gesendet) << info;
      EXPECT_EQ(s.ansicht->HatAuswahl(), schritt.Auswahl) << info;
    }
  }
}

TEST(TerminalAuswahl, AblageOhneFensterUndVerweigert) {
  // A view with neither buffer nor window: copying and pasting must answer false instead of
  // failing.
  Ref<TerminalView> frei = Neu<TerminalView>();
  frei->BeginneAuswahl(0, 0, TerminalAuswahlart::Zeilen);
  EXPECT_FALSE(frei->Kopiere()) << "leer";
  EXPECT_FALSE(frei->FuegeAusAblageEin());

  Sitzung s(20, 3);
  s.Schreibe("abc\r\n\x1b[200~x");
  s.ansicht->BeginneAuswahl(0, 0, TerminalAuswahlart::Zeilen);
  EXPECT_TRUE(s.ansicht->Kopiere());
  EXPECT_EQ(s.Ablage(), "abc");
  // A clipboard that refuses access gives false both ways, without an exception.
  s.hostfenster->AblageVerweigert = true;
  EXPECT_FALSE(s.ansicht->Kopiere());
  EXPECT_FALSE(s.ansicht->FuegeAusAblageEin());
  s.hostfenster->AblageVerweigert = false;
  // Eingefügt wird über die Umwandlung: Zeilenenden als CR, ohne Steuerzeichen.
  s.hostfenster->Ablagetext = "a\r\nb\x1b[31m\x03\nc";
  EXPECT_TRUE(s.ansicht->FuegeAusAblageEin());
  // CR LF becomes one CR and a lone LF becomes CR too. ESC and 0x03 are dropped, but "[31m" stays
  // as ordinary text.
  EXPECT_EQ(s.gesendet.back(), "a\rb[31m\rc");
  // No text in the clipboard at all, as opposed to a refusal, also gives false.
  s.hostfenster->Ablagetext.reset();
  EXPECT_FALSE(s.ansicht->FuegeAusAblageEin());
}

// Eine Ablage, die scheitert, etwa weil sie vom falschen Thread gerufen wurde.
class KaputteAblage final : public IHostAblage {
 public:
  bool SchreibeText(std::u16string_view) override {
    throw base::UngueltigeOperationFehler("Falscher Thread.");
  }
  std::optional<std::string> LeseText() override {
    throw base::UngueltigeOperationFehler("Falscher Thread.");
  }
};

TEST(TerminalAuswahl, FehlerDerAblage) {
  Sitzung s(20, 3);
  s.Schreibe("abc");
  s.f->Eingabe().Zwischenablage = std::make_shared<KaputteAblage>();
  s.ansicht->BeginneAuswahl(0, 0, TerminalAuswahlart::Zeilen);
  {
    // With this sink each failed call reports its message and returns false. The block ends its
    // life before the second sink takes over.
    Fehlersenke senke;
    EXPECT_FALSE(s.ansicht->Kopiere());
    EXPECT_FALSE(s.ansicht->FuegeAusAblageEin());
    EXPECT_EQ(senke.Meldungen(), (std::vector<std::string>{"Falscher Thread.", "Falscher Thread."}));
  }
  // With false the sink lets the error through, so the exception reaches the caller of Kopiere.
  Fehlersenke senke(false);
  EXPECT_THROW(s.ansicht->Kopiere(), base::UngueltigeOperationFehler);
  EXPECT_TRUE(s.gesendet.empty());
}

TEST(TerminalAuswahl, ZiehenUeberDenRandBlaettert) {
  Sitzung s(20, 5);
  // The last line feed leaves an empty row at the bottom. The five rows show z26 to z29 and that
  // empty one, so row 2 is z28.
  for (int i = 0; i < 30; ++i)
    s.Schreibe("z" + std::to_string(i) + "\r\n");
  const double unten = s.ansicht->Endlage().Height;
  s.Zeiger(EingabeArt::ZeigerGedrueckt, ZeigerTasten::Links, s.X(1), s.Y(2), N, 1000);
  std::vector<int> versaetze;
  // Each move scrolls one line however far outside the pointer is. A y equal to the height already
  // counts as below, and at offset 0 the view stays put.
  for (double y : {-5.0, -5.0, -1.0, unten + 3, unten, unten + 9, unten}) {
    s.Zeiger(EingabeArt::ZeigerBewegt, ZeigerTasten::Links, s.X(1), y);
    versaetze.push_back(s.ansicht->RueckblickVersatz());
  }
  EXPECT_EQ(versaetze, (std::vector<int>{1, 2, 3, 2, 1, 0, 0}));
  s.Zeiger(EingabeArt::ZeigerLosgelassen, ZeigerTasten::Links, s.X(1), unten);
  EXPECT_FALSE(s.ansicht->Auswahl().Ziehen);
  // The helper sends its events as pointer 1; after the release nothing may hold its capture.
  EXPECT_EQ(s.f->Eingabe().Fang(1), nullptr);
  // Der Anker blieb auf z28, das Ende auf der leeren letzten Zeile.
  EXPECT_EQ(s.ansicht->Auswahltext(), "28\nz29\n");
}

TEST(TerminalBarriere, TextCaretUndStellen) {
  // Zwei Zeilen im Rückblick, ein Bildschirm aus c und einer leeren Zeile.
  Sitzung s(10, 2, 10);
  s.Schreibe("a\r\nb\r\nc\r\n");
  const TerminalBarrieretext& b = s.ansicht->Barrieretext();
  EXPECT_EQ(b.Text, "a\nb\nc\n");
  // Every line counts its line feed, so one-letter lines start two units apart. The last start
  // equals the length, as the last line is empty.
  EXPECT_EQ(b.Zeilenanfaenge, (std::vector<int>{0, 2, 4, 6}));
  EXPECT_EQ(b.Laenge, 6);
  EXPECT_EQ(s.ansicht->BarriereCaret(), 6);
  EXPECT_EQ(s.ansicht->BarriereAuswahl(), std::make_pair(6, 0));
  // Dasselbe Ergebnis, solange sich der Puffer nicht ändert.
  EXPECT_EQ(&s.ansicht->Barrieretext(), &b);
  EXPECT_EQ(b.Version, std::int64_t(s.puffer->Version()));
  // Rechtecke: der Rückblick ist nicht sichtbar, bis die Ansicht zurückblättert.
  const double cw = s.ansicht->Zellbreite(), ch = s.ansicht->Zellhoehe();
  EXPECT_EQ(s.ansicht->BarriereRechteck(0), (graphics::Rect{0, 0, 0, 0}));
  // Unit 4 is "c", the first visible row. Unit 0 lies in the scrollback and gives an empty
  // rectangle.
  EXPECT_EQ(s.ansicht->BarriereRechteck(4), (graphics::Rect{0, 0, cw, ch}));
  // Scrolled back by two, the view shows a and b. Unit 2 is now on the second row, and the end of
  // the text has left the view.
  s.ansicht->SetRueckblickVersatz(2);
  EXPECT_EQ(s.ansicht->BarriereRechteck(2), (graphics::Rect{0, ch, cw, ch}));
  EXPECT_EQ(s.ansicht->BarriereRechteck(6), (graphics::Rect{0, 0, 0, 0}));

  // Stellen zählen UTF-16-Einheiten; breite Zeichen, Emoji und kombinierende Zeichen.
  Sitzung t(10, 3, 0);
  t.Schreibe("abc\r\na\xe6\x97\xa5\r\nx\xf0\x9f\x98\x80u\xcc\x88y");
  EXPECT_EQ(t.ansicht->Barrieretext().Zeilenanfaenge, (std::vector<int>{0, 4, 7}));
  // The last row starts at 7: x is one unit, the emoji two units and two cells, u with its mark
  // two units and one cell, so y at column 4 is unit 12. Rows and columns out of range are
  // clamped: column 50 gives the end of the line, row 9 the last row.
  struct StelleFall {
    int Zeile, Spalte, Stelle;
  } stellen[] = {{0, 50, 3}, {0, -2, 0}, {1, 1, 5}, {1, 3, 6}, {2, 1, 8},
                 {2, 3, 10}, {2, 4, 12}, {9, 0, 7}, {-1, 1, 1}};
  for (const StelleFall& f : stellen)
    EXPECT_EQ(t.ansicht->Stelle(f.Zeile, f.Spalte), f.Stelle) << f.Zeile << "," << f.Spalte;
  // The way back. Unit 9 is the second half of the emoji's surrogate pair and leads to column 3,
  // the cell after it. Unit 99, beyond the text, gives the last row and the full width of 10.
  struct ZelleFall {
    int Stelle, Zeile, Spalte;
  } zellen[] = {{5, 1, 1}, {6, 1, 3},  {4, 1, 0},  {3, 0, 3},  {-5, 0, 0},
                {9, 2, 3}, {10, 2, 3}, {12, 2, 4}, {99, 2, 10}};
  for (const ZelleFall& f : zellen)
    EXPECT_EQ(t.ansicht->Zelle(f.Stelle), std::make_pair(f.Zeile, f.Spalte)) << f.Stelle;

  // Wählen für die Hilfstechnik: drei Einheiten ab 0 sind die ersten drei Zellen.
  t.ansicht->WaehleBarriere(0, 3);
  EXPECT_TRUE(t.ansicht->HatAuswahl());
  EXPECT_EQ(t.ansicht->Auswahltext(), "abc");
  EXPECT_EQ(t.ansicht->BarriereAuswahl(), std::make_pair(0, 3));
  // One unit, but two cells: the wide character must be selected whole and still be reported with
  // length 1.
  t.ansicht->WaehleBarriere(5, 1);
  EXPECT_EQ(t.ansicht->Auswahltext(), "\xe6\x97\xa5");
  EXPECT_EQ(t.ansicht->BarriereAuswahl(), std::make_pair(5, 1));
  // Length 0 removes the selection.
  t.ansicht->WaehleBarriere(0, 0);
  EXPECT_FALSE(t.ansicht->HatAuswahl());
  // Eine Blockauswahl meldet sich als Bereich von ihrem Anfang bis zu ihrem Schluss.
  t.ansicht->BeginneAuswahl(0, 1, TerminalAuswahlart::Block);
  t.ansicht->SetzeAuswahlEnde(1, 0);
  // From row 0, column 1 (unit 1) through row 1, column 0 (unit 4), end included: units 1 to 5, so
  // the length is 4.
  EXPECT_EQ(t.ansicht->BarriereAuswahl(), std::make_pair(1, 4));
}

// Steht für den Barrierebaum eines Fensters und schreibt die Ansagen mit.
class Ansagebaum final : public IFensterbeobachter {
 public:
  bool Aktiv() const override { return true; }
  void MarkiereGeaendert() override {}
  void FordereAn() override {}
  // Joins text and politeness into one string, so a single comparison checks content, level and
  // order of the announcements.
  void NimmMeldung(UIElement&, const std::string& text, std::int32_t hoeflichkeit) override {
    Meldungen.push_back(text + "/" + std::to_string(hoeflichkeit));
  }
  std::vector<std::string> Meldungen;
};

TEST(TerminalBarriere, Ansagen) {
  auto puffer = std::make_shared<TerminalPuffer>(20, 4, 10);
  terminal::Emulator emulator(20, 4, 10);
  TerminalSpiegel spiegel(&emulator, puffer.get());
  Ref<TerminalView> ansicht = Neu<TerminalView>();
  ansicht->SetPuffer(puffer);
  auto wurzel = Fensterwurzel::Erzeuge(ansicht);
  auto baum = std::make_shared<Ansagebaum>();
  wurzel->SetzeBeobachter(baum);
  // Raised here and lowered again at the end, so that the count does not stay up for tests that
  // follow.
  AutomationBeobachtung::Zaehle(+1);
  ansicht->NeueAusgabeAnsagen = true;
  spiegel.Schreibe("alt");  // das erste Update sagt nichts an
  spiegel.Schreibe("\r\nerst");
  // Two new lines in one update make one announcement, joined by a line feed and without the
  // trailing spaces.
  spiegel.Schreibe("\r\neins\r\nzwei  ");
  spiegel.Schreibe("\x1b[H");  // nur der Cursor
  // Goes to row 4 and erases "zwei" there. Text that disappears is not announced.
  spiegel.Schreibe("\x1b[4;1H\x1b[K");
  ansicht->NeueAusgabeAnsagen = false;
  // Written while announcements are off, and not made up for once they are on again.
  spiegel.Schreibe("still");
  ansicht->NeueAusgabeAnsagen = true;
  // Erases "still" and writes over it, so just "laut" is new.
  spiegel.Schreibe("\r\x1b[Klaut");
  AutomationBeobachtung::Zaehle(-1);
  EXPECT_EQ(baum->Meldungen, (std::vector<std::string>{"erst/1", "eins\nzwei/1", "laut/1"}));
}

TEST(TerminalView, TexteingabeUndKomposition) {
  Sitzung s(20, 4);
  const double cw = s.ansicht->Zellbreite(), ch = s.ansicht->Zellhoehe();
  // A reference, so the later checks see each new report without fetching the state again.
  const TexteingabeZustand& z = s.f->Eingabe().Texteingabe();
  EXPECT_TRUE(z.Aktiv);
  EXPECT_TRUE(z.ImeErlaubt);
  EXPECT_TRUE(z.Mehrzeilig);
  EXPECT_EQ(z.Caret, (graphics::Rect{0, 0, cw, ch}));
  s.Schreibe("ab\r\ncde");
  // After "cde" the cursor is in row 1, column 3.
  EXPECT_EQ(z.Caret, (graphics::Rect{3 * cw, ch, cw, ch}));
  // Der Kompositionstext macht das Cursorbild so breit wie seine Zellen.
  s.f->Sende(
      EingabeEreignis::Komposition(EingabeArt::KompositionBeginn, "\xe6\x97\xa5\xe6\x9c\xac", 2, ++s.zeit));
  // Komposition just invalidates the arrangement; the width of the cursor image changes with the
  // layout pass.
  s.Lege();
  // Two wide characters of two cells each. The next step, e with a combining accent, takes a
  // single cell.
  EXPECT_EQ(s.ansicht->Cursorbild().Breite, 4 * cw);
  s.f->Sende(EingabeEreignis::Komposition(EingabeArt::KompositionAenderung, "e\xcc\x81", 2, ++s.zeit));
  s.Lege();
  EXPECT_EQ(s.ansicht->Cursorbild().Breite, cw);
  s.f->Sende(EingabeEreignis::Komposition(EingabeArt::KompositionEnde, "\xc3\xa9", 1, ++s.zeit));
  s.Lege();
  EXPECT_EQ(s.ansicht->Cursorbild().Breite, cw);
  // Just the final text was sent; the interim texts must not reach the program.
  EXPECT_EQ(s.gesendet.back(), "\xc3\xa9");
  // Ohne Fokus wird nichts gemeldet.
  s.f->Eingabe().Fokussiere(nullptr);
  s.Schreibe("\r\n");
  // Without focus MeldeTexteingabe returns before storing anything, so the old rectangle stays
  // although the cursor has moved to the next row.
  EXPECT_EQ(s.ansicht->GemeldeteTexteingabe(), (graphics::Rect{3 * cw, ch, cw, ch}));
}

}  // namespace
}  // namespace velmor::ui
