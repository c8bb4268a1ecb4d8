/*
 * Exercises the path from key and input-method data to input events: the key-repeat timer, the
 * composition sequence whose events a recorder collects, the staged protocol state that feeds that
 * sequence on Fertig, and the UTF-8 helpers that cut and count text. Times are plain numbers
 * handed in, so no test waits on a clock. Limits and cursors are counted partly in bytes and
 * partly in UTF-16 units, which is why é (two bytes, one unit) and U+1F600 (four bytes, two units)
 * keep turning up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "ui/hosts/linux/Kompositionsfolge.h"
#include "ui/hosts/linux/LinuxText.h"
#include "ui/hosts/linux/Tastenwiederholung.h"

namespace velmor::ui {
namespace {

TEST(Tastenwiederholung, SetzeKlemmtUndNimmHoltNichtNach) {
  struct Fall {
    std::int32_t Rate, Verzoegerung, Intervall, ErwartetVerzoegerung;
  };
  // The interval is 1000 / rate: 25 per second gives 40 ms. A rate of 200 would give 5 ms but
  // stops at 10, and a delay of 9000 stops at 5000. Zero or negative rates give interval 0,
  // meaning no repeat.
  const Fall faelle[] = {{25, 660, 40, 660}, {0, 500, 0, 500}, {200, 9000, 10, 5000}, {-3, -1, 0, 0}};
  for (const auto& f : faelle) {
    Tastenwiederholung w;
    // The key is already held when the rate changes, so a rate of 0 has to disarm the pending
    // repeat as well as later ones.
    w.Beginne(7, 0);
    w.Setze(f.Rate, f.Verzoegerung);
    EXPECT_EQ(w.intervall, f.Intervall) << f.Rate;
    EXPECT_EQ(w.verzoegerung, f.ErwartetVerzoegerung) << f.Rate;
    if (f.Intervall == 0) {
      EXPECT_EQ(w.naechste, Tastenwiederholung::kNichts);
      w.Beginne(7, 100);
      EXPECT_EQ(w.naechste, Tastenwiederholung::kNichts);
    }
  }

  Tastenwiederholung w;
  // Without Setze the delay is 600 ms and the interval 40: pressed at 400, first due at 1000.
  w.Beginne(30, 400);
  EXPECT_EQ(w.naechste, 1000);
  EXPECT_EQ(w.Nimm(999), std::make_pair(false, 30));
  EXPECT_EQ(w.Nimm(1030), std::make_pair(true, 30));
  // Counted from the due time 1000, not from the call at 1030, so small delays do not add up.
  EXPECT_EQ(w.naechste, 1040);
  // Mehr als ein Intervall zu spät: eine Wiederholung, gezählt von jetzt.
  EXPECT_EQ(w.Nimm(1100), std::make_pair(true, 30));
  // Due at 1040 but asked at 1100, 60 ms late: the next one is 1100 + 40, and the missed repeat is
  // not made up.
  EXPECT_EQ(w.naechste, 1140);
  EXPECT_FALSE(w.Nimm(1139).first);
  w.Halte();
  EXPECT_FALSE(w.Nimm(1000000).first);
}

// Records the events in the order they are sent. The callback holds this, so an instance must stay
// where it was built; Ereignisse stands before Folge and therefore outlives it.
struct Mitschrift {
  std::vector<EingabeEreignis> Ereignisse;
  Kompositionsfolge Folge{[this](const EingabeEreignis& e) { Ereignisse.push_back(e); }};
};

TEST(Kompositionsfolge, BeginnVorAenderungUndSteuerzeichenFallen) {
  EXPECT_THROW(Kompositionsfolge(nullptr), base::ArgumentNullFehler);

  const std::string text = "\t\x7F\xC3\xA9";  // Tab, DEL, é
  Mitschrift ohne;
  // Without a composition a commit becomes one text event per character; control characters yield
  // none, so three characters leave one event.
  ohne.Folge.Uebernimm(text, 5, true);
  ASSERT_EQ(ohne.Ereignisse.size(), 1u);
  EXPECT_EQ(ohne.Ereignisse[0].Art, EingabeArt::Text);
  EXPECT_EQ(ohne.Ereignisse[0].Zeichen, 0xE9);
  EXPECT_TRUE(ohne.Ereignisse[0].Wiederholung);

  Mitschrift mit;
  mit.Folge.Vorlaeufig(std::nullopt, 0, 1);  // leer ohne Komposition: nichts
  EXPECT_TRUE(mit.Ereignisse.empty());
  // The first preliminary text sends two events, a beginning with empty text and then the change.
  mit.Folge.Vorlaeufig("e", 1, 2);
  // Empty text inside a running composition is a change, not an end.
  mit.Folge.Vorlaeufig("", -1, 3);
  // Within a composition the whole commit travels in the one end event, Tab and DEL included.
  mit.Folge.Uebernimm(text, 4, false);
  mit.Folge.Breche(5);  // schon beendet: nichts
  ASSERT_EQ(mit.Ereignisse.size(), 4u);
  EXPECT_EQ(mit.Ereignisse[0].Art, EingabeArt::KompositionBeginn);
  EXPECT_EQ(mit.Ereignisse[0].KompositionsText, "");
  EXPECT_EQ(mit.Ereignisse[1].Art, EingabeArt::KompositionAenderung);
  EXPECT_EQ(mit.Ereignisse[1].KompositionsText, "e");
  EXPECT_EQ(mit.Ereignisse[2].Art, EingabeArt::KompositionAenderung);
  EXPECT_EQ(mit.Ereignisse[2].KompositionsText, "");
  EXPECT_EQ(mit.Ereignisse[3].Art, EingabeArt::KompositionEnde);
  EXPECT_EQ(mit.Ereignisse[3].KompositionsText, text);
  EXPECT_FALSE(mit.Folge.Aktiv());
}

TEST(Kompositionsfolge, LangeUebernahmeTeiltKeinPaar) {
  // 4095 Einheiten, dann ein Zeichen jenseits von U+FFFF auf 4096 und 4097, dann mehr.
  std::string text(4095, 'x');
  text += "\xF0\x9F\x98\x80";
  text += std::string(900, 'y');
  Mitschrift m;
  m.Folge.Uebernimm(text, 0, false);
  // The limit is 4096 UTF-16 units. One unit is still free, the pair needs two, so the cut falls
  // before it and no 'y' slips into the gap.
  ASSERT_EQ(m.Ereignisse.size(), 4095u);
  EXPECT_EQ(m.Ereignisse.back().Zeichen, 'x');

  std::string genau(4094, 'x');
  genau += "\xF0\x9F\x98\x80";
  genau += std::string(5000, 'y');
  Mitschrift n;
  n.Folge.Uebernimm(genau, 0, false);
  // 4094 + 2 units fill the limit exactly. The pair is one event carrying the full code point,
  // hence 4095 events.
  ASSERT_EQ(n.Ereignisse.size(), 4095u);
  EXPECT_EQ(n.Ereignisse.back().Zeichen, 0x1F600);
}

// The fields only collect what the protocol announced; Fertig turns them into calls on the
// sequence and resets them, so nothing leaks into the next round.
TEST(TextEingabeV3, FertigUndVerlassen) {
  TextEingabeV3 v3;
  EXPECT_THROW(v3.Fertig(nullptr, 0), base::ArgumentNullFehler);
  EXPECT_THROW(v3.Verlassen(nullptr, 0), base::ArgumentNullFehler);

  Mitschrift m;
  v3.vorlaeufig = "a\xC3\xA9";
  v3.cursor = 3;
  v3.Fertig(&m.Folge, 1);
  ASSERT_EQ(m.Ereignisse.size(), 2u);
  // Byte offset 3 in "aé" becomes 2 UTF-16 units.
  EXPECT_EQ(m.Ereignisse[1].KompositionsCursor, 2);
  EXPECT_FALSE(v3.vorlaeufig);
  EXPECT_EQ(v3.cursor, -1);

  // Übernahme und neuer vorläufiger Text in einem done: Ende, dann eine neue Komposition.
  v3.uebernommen = "a\xC3\xA9";
  v3.vorlaeufig = "b";
  v3.Fertig(&m.Folge, 2);
  ASSERT_EQ(m.Ereignisse.size(), 5u);
  EXPECT_EQ(m.Ereignisse[2].Art, EingabeArt::KompositionEnde);
  EXPECT_EQ(m.Ereignisse[3].Art, EingabeArt::KompositionBeginn);
  // Ohne Cursor steht er am Ende (so repariert ihn das Ereignis).
  EXPECT_EQ(m.Ereignisse[4].KompositionsCursor, 1);

  // Leeres done bricht ab; Verlassen ebenso, aber nur einmal ein Ende.
  v3.Fertig(&m.Folge, 3);
  ASSERT_EQ(m.Ereignisse.size(), 6u);
  EXPECT_EQ(m.Ereignisse[5].Art, EingabeArt::KompositionEnde);
  EXPECT_EQ(m.Ereignisse[5].KompositionsText, "");
  v3.vorlaeufig = "z";
  v3.Verlassen(&m.Folge, 4);
  // The composition had already ended, so Verlassen sends nothing and merely drops the staged "z".
  EXPECT_EQ(m.Ereignisse.size(), 6u);
  EXPECT_FALSE(v3.vorlaeufig);
}

TEST(LinuxText, KuerzenUndStellen) {
  const char ae[] = "a\xC3\xA9";
  struct Kuerze {
    std::size_t Laenge;
    std::int64_t Hoechstens;
    std::size_t Erwartet;
  };
  // Limit 2 falls between the two bytes of é and moves back to 1. In the last case length 2
  // already fits the limit and comes back unchanged, although it ends in half an é.
  const Kuerze faelle[] = {{3, 2, 1}, {3, 3, 3}, {3, 9, 3}, {3, 0, 0}, {3, 1, 1}, {2, 2, 2}};
  for (const auto& f : faelle)
    EXPECT_EQ(LinuxText::KuerzeUtf8(ae, f.Laenge, f.Hoechstens), f.Erwartet) << f.Hoechstens;

  const std::string paar = "a\xF0\x9F\x98\x80z";
  // Here the limit counts UTF-16 units: 'a' is 1 and the pair 2, so 2 drops the pair and 3 keeps
  // it.
  EXPECT_EQ(LinuxText::KuerzeZeichen(paar, 2), "a");
  EXPECT_EQ(LinuxText::KuerzeZeichen(paar, 3), "a\xF0\x9F\x98\x80");
  EXPECT_EQ(LinuxText::KuerzeZeichen(paar, 0), "");
  EXPECT_EQ(LinuxText::KuerzeZeichen(paar, 99), paar);

  struct Index {
    std::string Bytes;
    std::int64_t Stelle;
    std::int32_t Erwartet;
  };
  // An offset inside a character counts only what lies before it, and offsets out of range are
  // clamped. Broken bytes count one unit each, as in "\x80\x80", while a sequence cut off at the
  // end counts nothing.
  const Index stellen[] = {
      {"a\xC3\xA9", 3, 2},  {"a\xC3\xA9", 2, 1},        {"a\xC3\xA9", 99, 2},   {"a\xC3\xA9", 0, 0},
      {"a\xC3\xA9", -5, 0}, {"\xF0\x9F\x98\x80", 4, 2}, {"\xF0\x9F\x98", 3, 0}, {"\x80\x80", 2, 2},
      {"\xC3(", 2, 2},      {"a\xE2\x82", 3, 1},
  };
  for (const auto& f : stellen)
    EXPECT_EQ(Textumwandlung::Utf16Index(f.Bytes.data(), f.Bytes.size(), f.Stelle), f.Erwartet) << f.Stelle;

  EXPECT_EQ(Textumwandlung::Laenge("ab\0cd", 9), 2u);
  EXPECT_EQ(Textumwandlung::Laenge("abcd", 3), 3u);
  EXPECT_EQ(Textumwandlung::Laenge("abcd", 0), 0u);
  EXPECT_EQ(Textumwandlung::Laenge(nullptr, 4), 0u);

  EXPECT_EQ(Textumwandlung::AusUtf8(ae, 3, 1), "a");
  EXPECT_EQ(Textumwandlung::AusUtf8(ae, 3, 0), "");
  // The literal is split because 'b' would otherwise be read as a further hex digit of the escape.
  EXPECT_EQ(Textumwandlung::AusUtf8("\xFF"
                                    "b",
                                    2, 5),
            "\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(Textumwandlung::AusUtf8(paar.data(), paar.size(), 2), "a");
  // Mehr als drei Bytes je Einheit werden nicht gelesen: 4 Einheiten aus 12 Bytes.
  const std::string lang(100, 'q');
  EXPECT_EQ(Textumwandlung::AusUtf8(lang.data(), lang.size(), 4), "qqqq");
}

TEST(LinuxText, LeseEingabe) {
  struct Fall {
    std::int32_t Erste;  // Antwort des ersten Aufrufs
    bool ErsteUeber;
    std::int32_t Zweite;  // Antwort des zweiten Aufrufs
    bool ZweiteUeber;
    // No value means the text was refused, which differs from an empty text of length 0.
    std::optional<std::size_t> Laenge;
    std::int32_t Aufrufe;
  };
  // Without overflow the answer is clamped to 0..128. With overflow it is the size needed for one
  // second try; it is refused if it is too large (5000), contradicts the overflow (100), or the
  // second call overflows again or reports more than it was given.
  const Fall faelle[] = {
      {5, false, 0, false, 5, 1},
      {500, false, 0, false, 128, 1},
      {-4, false, 0, false, 0, 1},
      {200, true, 200, false, 200, 2},
      {5000, true, 0, false, std::nullopt, 1},
      {100, true, 0, false, std::nullopt, 1},
      {200, true, 200, true, std::nullopt, 2},
      {200, true, 300, false, std::nullopt, 2},
  };
  for (const auto& f : faelle) {
    std::int32_t aufrufe = 0;
    std::vector<std::int32_t> groessen;
    auto nachschlagen = [&](char* puffer, std::int32_t groesse, bool& ueber) {
      ++aufrufe;
      groessen.push_back(groesse);
      // Fills the full announced size, so a size larger than the real buffer would write past its
      // end.
      std::memset(puffer, 'k', static_cast<std::size_t>(groesse));
      ueber = aufrufe == 1 ? f.ErsteUeber : f.ZweiteUeber;
      return aufrufe == 1 ? f.Erste : f.Zweite;
    };
    const auto text = LinuxText::LeseEingabe(nachschlagen, true);
    EXPECT_EQ(aufrufe, f.Aufrufe) << f.Erste;
    EXPECT_EQ(groessen[0], 128);
    if (f.Aufrufe == 2) {
      EXPECT_EQ(groessen[1], f.Erste);
    }
    ASSERT_EQ(text.has_value(), f.Laenge.has_value()) << f.Erste;
    if (text) {
      EXPECT_EQ(text->size(), *f.Laenge);
    }
  }

  auto latin = [](char* puffer, std::int32_t, bool& ueber) {
    ueber = false;
    puffer[0] = 'a';
    puffer[1] = '\xE9';
    return 2;
  };
  // The flag says whether the bytes are UTF-8: false reads 0xE9 as Latin-1 é, true finds a broken
  // sequence and puts U+FFFD there.
  EXPECT_EQ(LinuxText::LeseEingabe(latin, false), "a\xC3\xA9");
  EXPECT_EQ(LinuxText::LeseEingabe(latin, true), "a\xEF\xBF\xBD");
}

}  // namespace
}  // namespace velmor::ui
