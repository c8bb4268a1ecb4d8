/*
 * Checks the mirror of an open document, which turns each edit into a change event for a language
 * server. The tests replay every event on a second text that stands for the server and require it
 * to match the mirror afterwards. Offsets count UTF-16 units, and the interesting spots are those
 * between CR and LF, which a line and column position cannot name. Fixed tables cover the edge
 * cases, and random sequences compare the mirror with the server text and with a simple reference
 * form.
 */
#include "studio/core/LspDokument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "protocols/LspPositionen.h"

namespace velmor::studio::core {
namespace {

using protocols::Position;
using protocols::Range;

// Wie ein Server ein Ereignis anwendet: Bereich auf seinem Text nachschlagen, ersetzen.
void WendeAn(std::u16string& text, const protocols::TextDocumentContentChangeEvent& e) {
  // A failing ASSERT leaves only this helper, not the calling test, which goes on to compare the
  // texts.
  ASSERT_TRUE(e.Range);
  // Both ends are looked up in the old text, before the replacement moves anything.
  const std::size_t von = protocols::LspPositionen::Index(std::u16string_view(text), e.Range->Start);
  const std::size_t bis = protocols::LspPositionen::Index(std::u16string_view(text), e.Range->End);
  // Guards the unsigned subtraction below, which would wrap around if the ends were swapped.
  ASSERT_LE(von, bis);
  text.replace(von, bis - von, base::Utf8ZuUtf16(*e.Text));
}

TEST(LspDokument, ErsetzungenMitBereichUndGesendetemText) {
  struct Fall {
    const char* name;
    std::string text;
    std::int64_t start, laenge;
    std::string neu;
    Range bereich;
    std::string gesendet;
    std::string danach;
  };
  // In the first case offset 2 lies between CR and LF. The range is widened to cover both
  // characters, 0:1 to 1:0, and "\rx\n" is sent, so the line ending is put back around the x.
  // Starts and lengths outside the text are clamped: start 3 with length 10 ends at 4.
  const std::vector<Fall> faelle = {
      {"zwischen CR und LF eingefügt", "a\r\nb", 2, 0, "x", {{0, 1}, {1, 0}}, "\rx\n", "a\rx\nb"},
      {"über das Ende gelöscht", "a\r\nb", 3, 10, "", {{1, 0}, {1, 1}}, "", "a\r\n"},
      {"Ende zwischen CR und LF", "ab\r\ncd", 1, 2, "", {{0, 1}, {1, 0}}, "\n", "a\ncd"},
      {"Start zwischen CR und LF, Ende dahinter", "ab\r\ncd", 3, 2, "Z", {{0, 2}, {1, 1}}, "\rZ", "ab\rZd"},
      {"negativer Start und Länge", "abc", -5, -3, "x", {{0, 0}, {0, 0}}, "x", "xabc"},
      {"Start hinter dem Text", "abc", 99, 1, "!", {{0, 3}, {0, 3}}, "!", "abc!"},
      {"einzelnes CR trennt Zeilen", "a\rb\nc", 4, 1, "Q", {{2, 0}, {2, 1}}, "Q", "a\rb\nQ"},
      {"Zeichen außerhalb der Grundebene zählen zwei", "😀x\n😀y", 6, 1, "z", {{1, 2}, {1, 3}}, "z", "😀x\n😀z"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    LspDokument d("file:///t.cpp", "cpp", f.text);
    const auto e = d.Aendere(f.start, f.laenge, f.neu);
    ASSERT_TRUE(e.Range);
    EXPECT_EQ(*e.Range, f.bereich);
    EXPECT_EQ(*e.Text, f.gesendet);
    EXPECT_EQ(d.Text(), f.danach);
    // The count begins at 1, and each change adds one.
    EXPECT_EQ(d.Version(), 2);
    // The server begins with the old text and sees only the event, never f.neu. It can arrive at
    // the same result only if range and sent text fit together.
    std::u16string server = base::Utf8ZuUtf16(f.text);
    WendeAn(server, e);
    EXPECT_EQ(base::Utf16ZuUtf8(server), f.danach);
  }
}

// Zufällige Folgen von Änderungen auf Texten voller CR, LF und Zeichen außerhalb der Grundebene:
// der Server, der jedes Ereignis auf seinem Text nachschlägt, kommt immer beim Spiegel an, und
// jeder Bereich ist der, den die Umrechnung von vorn ergäbe (der Spiegel zählt ab einer gemerkten
// Zeile). Die Stellen wandern oft nur ein Stück, wie beim Tippen.
TEST(LspDokument, ServerKommtNachJederFolgeBeimSpiegelAn) {
  // The fixed seed makes a failure repeatable with the same standard library; the distributions
  // may give other numbers with another one.
  std::mt19937 zufall(26);
  // Single CR and LF pieces can join into one line ending or be split by an insertion, which are
  // the cases that need a widened range.
  const std::vector<std::string> stuecke = {"a", "\r", "\n", "\r\n", "ü", "😀", ""};
  auto Stueck = [&] {
    std::string s;
    for (int i = std::uniform_int_distribution<int>(0, 3)(zufall); i > 0; --i)
      s += stuecke[std::uniform_int_distribution<std::size_t>(0, stuecke.size() - 1)(zufall)];
    return s;
  };
  for (int runde = 0; runde < 300; ++runde) {
    std::string anfang;
    for (int i = 0; i < 6; ++i)
      anfang += Stueck();
    LspDokument d("file:///z.txt", "text", anfang);
    std::u16string server = base::Utf8ZuUtf16(anfang);
    std::int64_t letzter = 0;
    for (int schritt = 0; schritt < 20; ++schritt) {
      const auto n = static_cast<std::int64_t>(d.Laenge());
      const bool nah = schritt > 0 && zufall() % 2 == 0;
      // Both ways of choosing can give -1 or n + 1, so clamping is exercised too. A near step
      // moves by -2 to 3 from the last start.
      const std::int64_t start =
          nah ? std::clamp<std::int64_t>(letzter + std::uniform_int_distribution<std::int64_t>(-2, 3)(zufall),
                                         -1, n + 1)
              : std::uniform_int_distribution<std::int64_t>(-1, n + 1)(zufall);
      letzter = start;
      const std::int64_t laenge = std::uniform_int_distribution<std::int64_t>(-1, 4)(zufall);
      const auto e = d.Aendere(start, laenge, Stueck());
      // Der Bereich ist der, den die Umrechnung von vorn auf dem alten Text ergibt.
      const std::u16string_view vorher(server);
      // Converting the positions to offsets and back must give the same range. A position that
      // names no real place, such as a column beyond the line's end, would come back changed.
      EXPECT_EQ(
          *e.Range,
          protocols::LspPositionen::Bereich(
              vorher, static_cast<std::int64_t>(protocols::LspPositionen::Index(vorher, e.Range->Start)),
              static_cast<std::int64_t>(protocols::LspPositionen::Index(vorher, e.Range->End))));
      WendeAn(server, e);
      // Fatal, because once the texts differ every later step would fail as well.
      ASSERT_EQ(base::Utf16ZuUtf8(server), d.Text()) << "Runde " << runde << ", Schritt " << schritt;
    }
    // One plus twenty steps. A step that neither deletes nor inserts counts too.
    EXPECT_EQ(d.Version(), 21);
  }
}

// Der Spiegel in der schlichten Form: der ganze Text in einem Feld, jeder Bereich von vorn gezählt.
struct SchlichterSpiegel {
  std::u16string text;
  protocols::TextDocumentContentChangeEvent Aendere(std::int64_t start, std::int64_t laenge,
                                                    const std::string& neu) {
    const auto n = static_cast<std::int64_t>(text.size());
    // Start 99 in "abc" becomes 3. The length is limited to n before it is added, so the sum
    // cannot overflow, and the end then stays within the text.
    const std::int64_t anfang = std::clamp<std::int64_t>(start, 0, n);
    const std::int64_t ende = std::min(n, anfang + std::clamp<std::int64_t>(laenge, 0, n));
    std::int64_t von = anfang, bis = ende;
    std::string gesendet;
    // If the start lies between CR and LF, the range begins one earlier and the CR is sent again,
    // since the server will overwrite it.
    if (LspDokument::ImZeilenende(text, static_cast<std::size_t>(anfang))) {
      --von;
      gesendet = "\r";
    }
    gesendet += neu;
    // The same at the end, with the LF. For "ab\r\ncd", start 1 and length 2, the end 3 moves to 4
    // and "\n" is sent, which leaves "a\ncd".
    if (LspDokument::ImZeilenende(text, static_cast<std::size_t>(ende))) {
      ++bis;
      gesendet += "\n";
    }
    // The range refers to the text before the change and must be computed before the replacement.
    const Range bereich = protocols::LspPositionen::Bereich(std::u16string_view(text), von, bis);
    // The text itself is changed only between the real ends, without the widening. The re-sent CR
    // and LF make the result the same on the server.
    text.replace(static_cast<std::size_t>(anfang), static_cast<std::size_t>(ende - anfang),
                 base::Utf8ZuUtf16(neu));
    return {bereich, gesendet};
  }
};

// Tippen, Springen und lange Einfügungen (über die freie Lücke hinaus) auf Texten voller CR, LF und
// Zeichen außerhalb der Grundebene: Ereignis, Text und Länge gleichen nach jedem Schritt denen der
// schlichten Form.
TEST(LspDokument, GleichtDerSchlichtenForm) {
  std::mt19937 zufall(149);
  const std::vector<std::string> stuecke = {"ab", "\r", "\n", "\r\n", "ü", "😀", "x"};
  auto Stueck = [&](int hoechstens) {
    std::string s;
    for (int i = std::uniform_int_distribution<int>(0, hoechstens)(zufall); i > 0; --i)
      s += stuecke[std::uniform_int_distribution<std::size_t>(0, stuecke.size() - 1)(zufall)];
    return s;
  };
  for (int runde = 0; runde < 20; ++runde) {
    const std::string anfang = Stueck(400);
    LspDokument d("file:///g.c", "c", anfang);
    SchlichterSpiegel schlicht{base::Utf8ZuUtf16(anfang)};
    std::int64_t stelle = 0;
    for (int schritt = 0; schritt < 120; ++schritt) {
      const auto n = static_cast<std::int64_t>(schlicht.text.size());
      // One step in twenty each is a jump to anywhere (0), a deletion of up to the whole text (1)
      // or an insertion of over 5000 characters (2). The rest are small edits near the last place.
      const int art = std::uniform_int_distribution<int>(0, 19)(zufall);
      if (art == 0)
        stelle = std::uniform_int_distribution<std::int64_t>(-2, n + 2)(zufall);
      else
        stelle = std::clamp<std::int64_t>(stelle + std::uniform_int_distribution<std::int64_t>(-3, 3)(zufall),
                                          -1, n + 1);
      const std::int64_t laenge = art == 1 ? std::uniform_int_distribution<std::int64_t>(0, n)(zufall)
                                           : std::uniform_int_distribution<std::int64_t>(-1, 3)(zufall);
      const std::string neu = art == 2 ? std::string(5000, 'y') + Stueck(3) : Stueck(2);
      const auto e = d.Aendere(stelle, laenge, neu);
      const auto s = schlicht.Aendere(stelle, laenge, neu);
      ASSERT_EQ(e.Range, s.Range) << "Runde " << runde << ", Schritt " << schritt;
      ASSERT_EQ(e.Text, s.Text) << "Runde " << runde << ", Schritt " << schritt;
      ASSERT_EQ(d.Laenge(), schlicht.text.size());
      // The full text is compared at every eighth step only; range, sent text and length are
      // compared at each one.
      if (schritt % 8 == 0) {
        ASSERT_EQ(d.Text(), base::Utf16ZuUtf8(schlicht.text)) << "Runde " << runde << ", Schritt " << schritt;
      }
    }
    // Still needed after the loop: the last step is 119, and the full text was last compared at
    // 112.
    EXPECT_EQ(d.Text(), base::Utf16ZuUtf8(schlicht.text));
  }
}

TEST(LspDokument, ItemGanzUndPflichtangaben) {
  LspDokument d("file:///a.cpp", "cpp", "int x;\r\n");
  d.Aendere(0, 3, "long");
  const auto item = d.Item();
  EXPECT_EQ(*item.Uri, "file:///a.cpp");
  EXPECT_EQ(*item.LanguageId, "cpp");
  EXPECT_EQ(item.Version, 2);
  EXPECT_EQ(*item.Text, "long x;\r\n");
  // An event without a range replaces the whole document in the protocol, so the full text goes
  // with it.
  const auto ganz = d.Ganz();
  EXPECT_FALSE(ganz.Range);
  EXPECT_EQ(*ganz.Text, "long x;\r\n");

  // Gives the parameter name from the error, or an empty string if nothing was thrown, which then
  // fails the comparison.
  auto Parameter = [](auto f) {
    try {
      f();
    } catch (const base::ArgumentNullFehler& e) {
      return std::string(e.Parameter());
    }
    return std::string();
  };
  EXPECT_EQ(Parameter([] { LspDokument(std::nullopt, "c", ""); }), "uri");
  EXPECT_EQ(Parameter([] { LspDokument("u", std::nullopt, ""); }), "sprache");
  EXPECT_EQ(Parameter([] { LspDokument("u", "c", std::nullopt); }), "text");
  EXPECT_EQ(Parameter([&] { d.Aendere(0, 0, std::nullopt); }), "neu");
  // The refused change did not count: the version is still that of the one successful edit.
  EXPECT_EQ(d.Version(), 2);
}

}  // namespace
}  // namespace velmor::studio::core
