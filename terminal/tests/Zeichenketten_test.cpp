// OSC, DCS und Berichte: was der Emulator antwortet und sich merkt, über Emulator::Schreibe.

#include <gtest/gtest.h>

#include "base/Base64.h"
#include "base/Fehler.h"
#include "terminal/Emulator.h"
#include "terminal/tests/Bildschirmtext.h"

namespace velmor::terminal {
namespace {

using test::ZelleBei;

// Pairs an emulator with a listener that collects its replies. Member order matters: abo
// subscribes to e and its lambda writes to antworten, so both must be constructed before it and
// destroyed after it. The lambda holds this, so a copied or moved object would still write into
// the old one.
struct MitAntworten {
  Emulator e{80, 24, 0};
  std::string antworten;
  base::Abonnement abo = e.Antwort().Abonniere([this](const std::string& a) { antworten += a; });
  // Clears first, so the result holds only the replies to this one sequence. Reading antworten
  // right after Schreibe relies on replies being delivered before Schreibe returns.
  std::string Nach(std::string_view folge) {
    antworten.clear();
    e.Schreibe(folge);
    return antworten;
  }
};

TEST(Zeichenketten, Berichte) {
  struct Fall {
    const char* vorher;
    const char* anfrage;
    const char* antwort;
  };
  // With margins 6 to 11 and origin mode on, CSI 6 n reports row 3 relative to the top margin,
  // while CSI ? 6 n reports the absolute row 6 + 3 - 1 = 8. In the $y replies 1 means set, 2 reset
  // and 0 unknown; setting 1002 leaves 1000 reported as reset. The title query returns an empty
  // title even after one was set, so its text never reaches the input of the running program.
  const Fall faelle[] = {
      {"", "\x1B[c", "\x1B[?62;1;2;6;22c"},
      {"", "\x1B[0c", "\x1B[?62;1;2;6;22c"},
      {"", "\x1B[1c", ""},
      {"", "\x1B[>c", "\x1B[>41;380;0c"},
      {"", "\x1B[>1c", "\x1B[>41;380;0c"},
      {"", "\x1B[=c", "\x1BP!|00000000\x1B\\"},
      {"", "\x1B[5n", "\x1B[0n"},
      {"", "\x1B[7n", ""},
      {"\x1B[6;11r\x1B[?6h\x1B[3;4H", "\x1B[6n", "\x1B[3;4R"},
      {"\x1B[6;11r\x1B[?6h\x1B[3;4H", "\x1B[?6n", "\x1B[?8;4R"},
      {"\x1B[?2004h", "\x1B[?2004$p", "\x1B[?2004;1$y"},
      {"", "\x1B[?9$p", "\x1B[?9;0$y"},
      {"", "\x1B[4$p", "\x1B[4;2$y"},
      {"\x1B[4h", "\x1B[4$p", "\x1B[4;1$y"},
      {"", "\x1B[12$p", "\x1B[12;0$y"},
      {"", "\x1B[?$p", "\x1B[?0;0$y"},
      {"\x1B[?1049h", "\x1B[?47$p", "\x1B[?47;1$y"},
      {"\x1B[?1002h", "\x1B[?1000$p\x1B[?1002$p", "\x1B[?1000;2$y\x1B[?1002;1$y"},
      {"", "\x1B[18t", "\x1B[8;24;80t"},
      {"", "\x1B[19t", "\x1B[9;24;80t"},
      {"\x1B]2;geheim\x07", "\x1B[21t", "\x1B]l\x1B\\"},
      {"", "\x1B[5t", ""},
      {"\x1B[3;20r", "\x1BP$qr\x1B\\", "\x1BP1$r3;20r\x1B\\"},
      {"\x1B[1;31m", "\x1BP$qm\x1B\\", "\x1BP1$r0m\x1B\\"},
      {"", "\x1BP$q\"p\x1B\\", "\x1BP1$r65;1\"p\x1B\\"},
      {"", "\x1BP$q q\x1B\\", "\x1BP1$r1 q\x1B\\"},
      {"\x1B[6 q", "\x1BP$q q\x1B\\", "\x1BP1$r6 q\x1B\\"},
      {"", "\x1BP$qx\x1B\\", "\x1BP0$r\x1B\\"},
      {"", "\x1BPq#0;2;0;0;0\x1B\\", ""},
      {"", "\x1B]10;?\x07", "\x1B]10;rgb:cccc/cccc/cccc\x1B\\"},
      {"", "\x1B]11;?\x1B\\", "\x1B]11;rgb:0000/0000/0000\x1B\\"},
      {"", "\x1B]10;#ffffff\x07", ""},
      {"",
       "\xC2\x9B"
       "5n",
       "\x1B[0n"},
  };
  for (const auto& f : faelle) {
    MitAntworten m;
    // Replies to the preparation are dropped by the clear in the next call.
    m.Nach(f.vorher);
    EXPECT_EQ(m.Nach(f.anfrage), f.antwort) << f.anfrage;
  }
  // Ohne Zuhörer wird nichts erzeugt, und nichts geht schief.
  Emulator ohne(80, 24, 0);
  ohne.Schreibe("\x1B[c\x1B[6n\x1BP$qm\x1B\\");
  // Column 0 also shows that none of the three queries leaked onto the screen as text.
  EXPECT_EQ(ohne.CursorSpalte(), 0);
}

TEST(Zeichenketten, TitelUndArbeitsordner) {
  struct Fall {
    std::string folge;
    std::string titel, ordner;
  };
  // Control characters are removed from titles, both C0 (the tab) and C1 (U+0085), and 300
  // characters are cut to 256. CAN discards the whole string, and a selector must be written
  // exactly, so 00 does not count as 0. For folders the host is dropped and %20 decoded; a bare
  // path or another scheme is ignored.
  const Fall faelle[] = {
      {"\x1B]0;a\tb\x07", "ab", ""},
      {"\x1B]2;Titel\x1B\\", "Titel", ""},
      {"\x1B]0;Titel\xC2\x9C", "Titel", ""},
      {"\x1B]0;Titel\x18", "", ""},
      {"\x1B]0;x\x1B]2;\x1B\\", "", ""},
      {"\x1B]1;x\x1B\\", "", ""},
      {"\x1B]00;x\x1B\\", "", ""},
      {"\x1B]0;" + std::string(300, 'z') + "\x07", std::string(256, 'z'), ""},
      {"\x1B]0;\xC3\xA4\xC2\x85\xF0\x9F\x98\x80\x07", "\xC3\xA4\xF0\x9F\x98\x80", ""},
      {"\x1B]7;file:///tmp/a%20b\x07", "", "/tmp/a b"},
      {"\x1B]7;file://rechner/home/x\x07", "", "/home/x"},
      {"\x1B]7;/tmp/x\x07", "", ""},
      {"\x1B]7;http://x/y\x07", "", ""},
  };
  for (const auto& f : faelle) {
    Emulator e(80, 24, 0);
    std::vector<std::string> titel;
    auto abo = e.TitelGeaendert().Abonniere([&](const std::string& t) { titel.push_back(t); });
    e.Schreibe(f.folge);
    EXPECT_EQ(e.Titel(), f.titel) << f.folge;
    EXPECT_EQ(e.Arbeitsordner(), f.ordner) << f.folge;
    // Ignored sequences need not notify at all; if there was a notification, the last one must
    // agree with Titel().
    if (!titel.empty()) {
      EXPECT_EQ(titel.back(), f.titel) << f.folge;
    }
  }
  // Ein voller Reset behält Titel, Ordner und Verweise.
  Emulator e(80, 24, 0);
  // The literal is split because a hex escape takes every hex digit that follows: "\x1Bc" would be
  // read as one character instead of ESC and c.
  e.Schreibe(
      "\x1B]2;T\x07\x1B]7;file:///a\x07\x1B]8;;http://x\x07"
      "a\x1B"
      "c");
  EXPECT_EQ(e.Titel(), "T");
  EXPECT_EQ(e.Arbeitsordner(), "/a");
  EXPECT_EQ(e.Verweise().size(), 1u);
  // The list of targets survives the reset, but the running link does not: 0 means no link.
  EXPECT_EQ(e.AktuellerVerweis(), 0);
}

TEST(Zeichenketten, Verweise) {
  Emulator e(80, 24, 0);
  e.Schreibe("\x1B]8;id=1;http://a.example/\x07xyz\x1B]8;;\x1B\\w\x1B]8;;http://a.example/\x07v");
  // Equal targets are not merged; each opening adds an entry.
  ASSERT_EQ(e.Verweise(), (std::vector<std::string>{"http://a.example/", "http://a.example/"}));
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(ZelleBei(e, i, 0).Verweis, 1);
  // Cells store the position in Verweise() plus one, so xyz carries 1, v carries 2, and w, written
  // after the closing sequence, carries 0.
  EXPECT_EQ(ZelleBei(e, 3, 0).Verweis, 0);
  EXPECT_EQ(ZelleBei(e, 4, 0).Verweis, 2);

  // Nach 65536 Zielen bleibt der laufende Verweis, wie er war.
  Emulator voll(80, 2, 0);
  std::string viele;
  for (std::size_t i = 0; i < Emulator::kMaxVerweise; ++i)
    viele += "\x1B]8;;u\x07";
  // The list is full here. The empty target first ends the running link, so a wrongly accepted
  // "neu" would show up as a value other than 0.
  voll.Schreibe(viele + "\x1B]8;;\x07\x1B]8;;neu\x07");
  EXPECT_EQ(voll.Verweise().size(), Emulator::kMaxVerweise);
  EXPECT_EQ(voll.AktuellerVerweis(), 0);
  // Lange Ziele werden gekürzt.
  Emulator lang(80, 2, 0);
  lang.Schreibe("\x1B]8;;" + std::string(5000, 'u') + "\x07");
  // kMaxVerweis limits the length of one target, kMaxVerweise the number of targets.
  EXPECT_EQ(lang.Verweise().at(0).size(), Emulator::kMaxVerweis);
}

TEST(Zeichenketten, Zwischenablage) {
  struct Fall {
    std::string folge;
    std::vector<std::string> erwartet;
  };
  // The payload is decoded from Base64, and an invalid UTF-8 byte such as FF arrives as U+FFFD. A
  // query with ? and undecodable data notify nobody.
  const Fall faelle[] = {
      {"\x1B]52;c;" + base::KodiereBase64("Grüße") + "\x07", {"Grüße"}},
      {"\x1B]52;c;" + base::KodiereBase64("a\xFF") + "\x07", {"a\xEF\xBF\xBD"}},
      {"\x1B]52;c;?\x07", {}},
      {"\x1B]52;c;###\x07", {}},
  };
  for (const auto& f : faelle) {
    Emulator e(80, 24, 0);
    std::vector<std::string> erhalten;
    auto abo = e.Zwischenablage().Abonniere([&](const std::string& t) { erhalten.push_back(t); });
    // The trailing text proves that the parser has left the string and prints normally again.
    e.Schreibe(f.folge + "weiter");
    EXPECT_EQ(erhalten, f.erwartet) << f.folge;
    EXPECT_EQ(test::Text(e, 0), "weiter") << f.folge;
  }
  // Ohne Zuhörer geschieht nichts; ein Formatfehler des Zuhörers verwirft die Anfrage still.
  Emulator e(80, 24, 0);
  int gemeldet = 0;
  e.SetzeFehlerziel([&](std::exception_ptr) { ++gemeldet; });
  e.Schreibe("\x1B]52;c;" + base::KodiereBase64("x") + "\x07");
  // Subscribed only now, so that the write above runs without a listener and the one below meets a
  // throwing one.
  auto abo = e.Zwischenablage().Abonniere(
      [](const std::string&) { throw base::FormatFehler("Zwischenablage: nein."); });
  e.Schreibe("\x1B]52;c;" + base::KodiereBase64("x") + "\x07ok");
  EXPECT_EQ(gemeldet, 0);
  EXPECT_EQ(test::Text(e, 0), "ok");
}

TEST(Zeichenketten, GroesseAngefragt) {
  Emulator e(80, 24, 0);
  std::vector<std::pair<int, int>> gefragt;
  auto abo = e.GroesseAngefragt().Abonniere([&](int s, int z) { gefragt.emplace_back(s, z); });
  // The sequence names rows before columns, the listener gets columns first. Missing or zero
  // values take the current size, so 0;5000 becomes 5000 x 24; the 5000 is passed on unclamped.
  e.Schreibe("\x1B[8;30;100t\x1B[8t\x1B[8;0;5000t");
  EXPECT_EQ(gefragt, (std::vector<std::pair<int, int>>{{100, 30}, {80, 24}, {5000, 24}}));
  // The request is only announced; the emulator does not resize itself.
  EXPECT_EQ(e.Spalten(), 80);
}

TEST(Zeichenketten, Bereinigt) {
  EXPECT_EQ(Emulator::Bereinigt(u"a\x01\x7F\x85z\U0001F600", 10), "az\xF0\x9F\x98\x80");
  // The emoji is a surrogate pair, so the text has 3 + 2 = 5 UTF-16 units. Beyond the limit of 4
  // the pair is dropped whole, never cut into a lone surrogate.
  EXPECT_EQ(Emulator::Bereinigt(u"abc\U0001F600", 4), "abc");
  EXPECT_EQ(Emulator::Bereinigt(u"abcdef", 3), "abc");
}

}  // namespace
}  // namespace velmor::terminal
