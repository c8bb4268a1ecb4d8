// Die Folgen der Eingabe als Tabellen und die Handler der Ansicht im Testfenster mit
// Eingabeverwaltung: Tasten, Alt-Präfix mit unterdrücktem Text, Rad, Mausmeldungen, Einfügen.

#include "ui/controls/terminal/TerminalEingabe.h"

#include <gtest/gtest.h>

#include "base/Fehler.h"
#include "ui/controls/terminal/TerminalView.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/tests/Testfenster.h"

namespace velmor::ui {
namespace {

// Short names for the modifier flags, so that a row of the tables below fits on one line.
constexpr ModifierKeys N = ModifierKeys::None, S = ModifierKeys::Shift, A = ModifierKeys::Alt,
                       C = ModifierKeys::Control;
// Bitwise or behind a plus sign, so a row can say C + A + S. Unlike real addition, naming a flag
// twice changes nothing.
ModifierKeys operator+(ModifierKeys a, ModifierKeys b) {
  return a | b;
}

TEST(TerminalEingabe, Tastenfolge) {
  struct Fall {
    Key Taste;
    // Modifiers travel as a number in the sequence: 1, plus 1 for Shift, 2 for Alt and 4 for
    // Control. Control with Alt on Up is 1 + 4 + 2 = 7, hence ESC [1;7A. Keys that send a single
    // byte get an ESC in front for Alt instead.
    ModifierKeys Mod;
    // Cursor turns ESC [ into ESC O for Up and End, but a modifier wins: Shift+Up stays ESC [1;2A.
    // Ziffern gives the number pad its ESC O codes, and SteuerH swaps the two bytes of Back, 7F
    // and 08, with Control swapping them once more.
    bool Cursor, Ziffern, SteuerH;
    // A std::string because Ctrl+Space and Ctrl+2 expect one NUL byte. A plain "\0" literal would
    // end at that byte and compare as length 0, so those rows use the count constructor.
    std::string Soll;
  } faelle[] = {
      {Key::Up, N, false, false, false, "\x1b[A"},
      {Key::Up, N, true, false, false, "\x1bOA"},
      {Key::Up, S, true, false, false, "\x1b[1;2A"},
      {Key::Up, C + A, false, false, false, "\x1b[1;7A"},
      {Key::Up, C + A + S, false, false, false, "\x1b[1;8A"},
      {Key::Home, N, false, false, false, "\x1b[H"},
      {Key::End, N, true, false, false, "\x1bOF"},
      {Key::Delete, N, false, false, false, "\x1b[3~"},
      {Key::Delete, C, false, false, false, "\x1b[3;5~"},
      {Key::PageDown, A, false, false, false, "\x1b[6;3~"},
      {Key::F5, S, false, false, false, "\x1b[15;2~"},
      {Key::F12, N, false, false, false, "\x1b[24~"},
      {Key::F1, N, false, false, false, "\x1bOP"},
      {Key::F1, A, false, false, false, "\x1b[1;3P"},
      {Key::F13, C, false, false, false, ""},
      {Key::Back, N, false, false, false, "\x7f"},
      {Key::Back, C, false, false, false, "\x08"},
      {Key::Back, N, false, false, true, "\x08"},
      {Key::Back, C, false, false, true, "\x7f"},
      {Key::Back, A, false, false, false, "\x1b\x7f"},
      {Key::Tab, N, false, false, false, "\t"},
      {Key::Tab, S, false, false, false, "\x1b[Z"},
      {Key::Tab, C, false, false, false, ""},
      {Key::Enter, A, false, false, false, "\x1b\r"},
      {Key::Escape, N, false, false, false, "\x1b"},
      {Key::Space, N, false, false, false, ""},
      {Key::Space, C, false, false, false, std::string(1, '\0')},
      {Key::D2, C, false, false, false, std::string(1, '\0')},
      {Key::C, C, false, false, false, "\x03"},
      {Key::Z, C + A, false, false, false, "\x1b\x1a"},
      {Key::OemOpenBrackets, C, false, false, false, "\x1b"},
      {Key::OemBackslash, C, false, false, false, "\x1c"},
      {Key::OemCloseBrackets, C, false, false, false, "\x1d"},
      {Key::D6, C, false, false, false, "\x1e"},
      {Key::OemMinus, C, false, false, false, "\x1f"},
      {Key::D5, C, false, false, false, ""},
      {Key::X, N, false, false, false, ""},
      {Key::NumPad5, N, false, true, false, "\x1bOu"},
      {Key::NumPad5, S, false, true, false, ""},
      {Key::NumPad5, N, false, false, false, ""},
      {Key::Divide, N, false, true, false, "\x1bOo"},
  };
  // EXPECT lets the remaining rows run after a mismatch; key and modifiers are printed as numbers
  // to find the row.
  for (const Fall& f : faelle)
    EXPECT_EQ(TerminalEingabe::Tastenfolge(f.Taste, f.Mod, f.Cursor, f.Ziffern, f.SteuerH), f.Soll)
        << int(f.Taste) << " " << int(f.Mod);
}

TEST(TerminalEingabe, Mausfolge) {
  struct Fall {
    // Column and row count from 0 here and from 1 in the report: (4, 2) becomes 5;3. The X10 form
    // adds 32 on top, so cell 0 is 33, '!', and it stops at 223: column 299 yields the same U+00FF
    // as column 222 would.
    int Knopf, Spalte, Zeile;
    // In the X10 form a release loses its button and reports 3, so 32 + 3 = '#'. SGR keeps the
    // button and marks the release with a final m instead of M.
    bool Gedrueckt;
    // Shift adds 4, Alt 8 and Control 16 to the button code: wheel code 65 with Shift and Alt is
    // 65 + 4 + 8 = 77.
    ModifierKeys Mod;
    // Motion adds 32 to the code, so 3, no button held, becomes 35.
    bool Bewegung, Sgr;
    std::string Soll;
  } faelle[] = {
      {0, 0, 0, true, N, false, false, "\x1b[M !!"},
      {0, 0, 0, false, N, false, false, "\x1b[M#!!"},
      // Die Zeichen sind Codepunkte in UTF-8: 32 + 223 = U+00FF, 32 + 150 = U+00B6, 32 + 95 = U+007F.
      {0, 299, 0, true, N, false, false, "\x1b[M \xc3\xbf!"},
      {0, 149, 0, true, N, false, false, "\x1b[M \xc2\xb6!"},
      {0, 94, 95, true, N, false, false, "\x1b[M \x7f\xc2\x80"},
      {0, 0, 0, true, N, false, true, "\x1b[<0;1;1M"},
      {0, 0, 0, false, N, false, true, "\x1b[<0;1;1m"},
      {0, 4, 2, true, C, false, true, "\x1b[<16;5;3M"},
      {64, 0, 0, true, N, false, true, "\x1b[<64;1;1M"},
      {65, 0, 0, true, S + A, false, true, "\x1b[<77;1;1M"},
      {3, 1, 1, true, N, true, true, "\x1b[<35;2;2M"},
      {2, 0, 0, false, N, false, false, "\x1b[M#!!"},
  };
  // The message drops the leading ESC so that a failure does not start a sequence in the terminal
  // showing it. substr(1) throws on an empty string, so a row here needs a non-empty Soll.
  for (const Fall& f : faelle)
    EXPECT_EQ(TerminalEingabe::Mausfolge(f.Knopf, f.Spalte, f.Zeile, f.Gedrueckt, f.Mod, f.Bewegung, f.Sgr),
              f.Soll)
        << f.Soll.substr(1);
}

TEST(TerminalEingabe, Einfuegetext) {
  struct Fall {
    // CR LF and a lone LF each become one CR, while a lone CR stays. Other control characters
    // vanish, including DEL and U+009B, but tab survives. An invalid byte such as FF turns into
    // U+FFFD.
    std::string Text;
    // With brackets the text is framed by ESC [200~ and ESC [201~. A closing mark inside the text
    // loses its ESC and stays behind as the plain characters [201~, so the frame ends at the
    // appended one.
    bool Klammern;
    std::string Soll;
  } faelle[] = {
      {"a\r\nb\nc", false, "a\rb\rc"},
      {"a\r\rb\n\r\n", false, "a\r\rb\r\r"},
      {"ls\x1b[201~; rm -rf x\x03\x04\n", false, "ls[201~; rm -rf x\r"},
      {"ls\x1b[201~\x03\n", true, "\x1b[200~ls[201~\r\x1b[201~"},
      {"tab\there\x7f\xc2\x9b"
       "1m\x08",
       false, "tab\there1m"},
      {"\xc3\xa9\xf0\x9f\x98\x80", true, "\x1b[200~\xc3\xa9\xf0\x9f\x98\x80\x1b[201~"},
      {"kaputt\xff", false, "kaputt\xef\xbf\xbd"},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(TerminalEingabe::Einfuegetext(f.Text, f.Klammern), f.Soll) << f.Text;
}

// Eine Ansicht im Testfenster, was sie sendet, in einem Protokoll.
struct Fenster {
  // Declared first because the subscription and the test window below are initialised from it.
  Ref<TerminalView> ansicht = Neu<TerminalView>();
  std::vector<std::string> gesendet;
  // The callback captures this, so the object must not be copied or moved while subscribed.
  base::Abonnement a = ansicht->Senden().Abonniere([this](const std::string& t) { gesendet.push_back(t); });
  test::Testfenster f{ansicht, 400, 200};
  std::int64_t zeit = 1000;

  // The checks in here are EXPECT, since the ASSERT macros return from the function and do not
  // compile in a constructor.
  Fenster() {
    TextElement::SetSchriftbibliothek(*ansicht, test::Testbibliothek());
    TextElement::SetFontFamily(*ansicht, "DejaVu Sans Mono");
    ansicht->SetGroesseAnpassen(false);
    EXPECT_TRUE(LayoutManager::Aktualisiere(ansicht.get(), 400, 200));
    // Key, text and composition events carry no position; the focus decides that they reach this
    // view.
    f.Eingabe().Fokussiere(ansicht.get());
  }
  // Sends press, text and release in the order of a keyboard, the text with the time stamp of its
  // press. With zeichen 0 there is no text event, as for the arrow keys.
  void Taste(Key k, ModifierKeys m, std::int32_t zeichen = 0) {
    f.Sende(EingabeEreignis::Taste(true, k, m, false, ++zeit));
    if (zeichen)
      f.Sende(EingabeEreignis::Text(zeichen, m, zeit));
    f.Sende(EingabeEreignis::Taste(false, k, m, false, zeit));
  }
  // On release the first button argument is already Keine, while the second still names the button
  // that changed.
  void Zeiger(EingabeArt art, ZeigerTasten taste, double x, double y, ModifierKeys m = N) {
    f.Sende(EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus,
                                    art == EingabeArt::ZeigerLosgelassen ? ZeigerTasten::Keine : taste, taste,
                                    m, ++zeit, x, y, 0.5f));
  }
};

TEST(TerminalView, TastenUndText) {
  Fenster w;
  // The press yields ESC x and the text event that follows must not add a second x.
  w.Taste(Key::X, A, 'x');
  w.Taste(Key::X, A + S, 'X');
  w.Taste(Key::D5, A, '5');
  w.Taste(Key::E, N, 0xE9);
  // A code point beyond 16 bits without a key; it must arrive as one four-byte UTF-8 string.
  w.Taste(Key::None, N, 0x1F600);
  w.Taste(Key::Up, N);
  w.Taste(Key::C, C, 3);  // das Steuerzeichen aus dem Texteingang fällt weg
  w.Taste(Key::Tab, C);
  // Eight keystrokes, seven entries: Ctrl+Tab sends nothing. Comparing the whole list also catches
  // a text sent twice.
  EXPECT_EQ(w.gesendet, (std::vector<std::string>{"\x1bx", "\x1bX",
                                                  "\x1b"
                                                  "5",
                                                  "\xc3\xa9", "\xf0\x9f\x98\x80", "\x1b[A", "\x03"}));
  // Komposition: erst vorläufig, dann als Text.
  w.f.Sende(EingabeEreignis::Komposition(EingabeArt::KompositionBeginn, "ni", 2, ++w.zeit));
  EXPECT_EQ(w.ansicht->Vorlaeufig(), "ni");
  w.f.Sende(EingabeEreignis::Komposition(EingabeArt::KompositionEnde, "\xe4\xbd\xa0", 1, ++w.zeit));
  EXPECT_EQ(w.ansicht->Vorlaeufig(), "");
  EXPECT_EQ(w.gesendet.back(), "\xe4\xbd\xa0");
  EXPECT_THROW(w.ansicht->FuegeEin(nullptr), base::ArgumentNullFehler);
}

TEST(TerminalView, MausUndRad) {
  Fenster w;
  const double cw = w.ansicht->Zellbreite(), ch = w.ansicht->Zellhoehe();
  // Ohne Mausmodus blättert das Rad auf dem Alternativbildschirm mit Cursortasten.
  w.ansicht->Puffer()->WechsleBildschirm(true, true);
  // Two notches give three cursor keys each, all six in a single message.
  w.f.Sende(EingabeEreignis::Rad(1, N, ++w.zeit, 10, 10, 0, 2));
  std::string sechs;
  for (int i = 0; i < 6; ++i)
    sechs += "\x1b[A";
  ASSERT_EQ(w.gesendet.size(), 1u);
  EXPECT_EQ(w.gesendet.back(), sechs);
  // Twenty notches would be 60 keys; the view stops at 30, each three bytes long.
  w.f.Sende(EingabeEreignis::Rad(1, N, ++w.zeit, 10, 10, 0, -20));
  EXPECT_EQ(w.gesendet.back().size(), 30u * 3);

  // Modus 1000 in X10-Form über Senden, wie jeder Text: Drücken und Loslassen, Zelle (3, 2).
  w.ansicht->Puffer()->Mausmodus = 2;
  w.gesendet.clear();
  // The half cell aims at the middle of the cell, away from rounding at its edges. Column 3 is
  // sent as 32 + 4 = '$', row 2 as 32 + 3 = '#'.
  w.Zeiger(EingabeArt::ZeigerGedrueckt, ZeigerTasten::Links, 3.5 * cw, 2.5 * ch);
  w.Zeiger(EingabeArt::ZeigerLosgelassen, ZeigerTasten::Links, 3.5 * cw, 2.5 * ch);
  EXPECT_EQ(w.gesendet, (std::vector<std::string>{"\x1b[M $#", "\x1b[M#$#"}));
  // SGR, mit Shift bleibt der Zeiger der Auswahl.
  w.ansicht->Puffer()->MausSgr = true;
  w.gesendet.clear();
  w.Zeiger(EingabeArt::ZeigerGedrueckt, ZeigerTasten::Rechts, 0, 0, S);
  // Right button 2 plus 16 for Control gives 18. The same press with Shift before it leaves no
  // entry.
  w.Zeiger(EingabeArt::ZeigerGedrueckt, ZeigerTasten::Rechts, 0, 0, C);
  // With a mouse mode set, the wheel on the alternate screen reports button 64 instead of sending
  // cursor keys.
  w.f.Sende(EingabeEreignis::Rad(1, N, ++w.zeit, 0, 0, 0, 1));
  EXPECT_EQ(w.gesendet, (std::vector<std::string>{"\x1b[<18;1;1M", "\x1b[<64;1;1M"}));
}

}  // namespace
}  // namespace velmor::ui
