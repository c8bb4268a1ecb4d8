/*
 * Feeds recorded compiler lines to the reader of error patterns and compares the diagnostics that
 * come out. Patterns are first compiled by Uebersetze, which takes built-in names such as "$tsc"
 * as well as regular expressions; Lies then tries them in order on one line. Pruefe joins the two
 * and compares every field with an expected record. Further tests cover the limits on pattern and
 * line length and the way file names become URIs.
 */
#include "studio/core/Fehlerleser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "protocols/Dateiuri.h"

namespace velmor::studio::core {
namespace {

using protocols::Feld;
using protocols::Verweis;
using Muster = protocol::Fehlermuster;

Feld<Verweis<Muster>> Liste(std::vector<Muster> muster) {
  std::vector<Verweis<Muster>> v;
  for (auto& m : muster)
    v.emplace_back(std::move(m));
  return Feld<Verweis<Muster>>(std::move(v));
}

// The result need not be as long as the input: unusable entries drop out, and a built-in name can
// yield more than one pattern.
std::vector<UebersetztesMuster> Uebersetzt(std::vector<Muster> muster) {
  return Fehlerleser::Uebersetze(Liste(std::move(muster)));
}

// Line and column count from 0 here, while the tools count from 1: "(10,5)" becomes 9 and 4.
struct Erwartet {
  std::string uri;
  int zeile = 0;
  int spalte = 0;
  DiagnoseSchwere schwere = DiagnoseSchwere::Fehler;
  protocols::Textwert code;
  std::string meldung;
};

void Pruefe(const std::vector<UebersetztesMuster>& muster, const std::string& zeile,
            const std::optional<Erwartet>& erwartet) {
  SCOPED_TRACE(zeile);
  // "/w" is the fallback base folder; a pattern that brings its own base folder takes precedence.
  const auto d = Fehlerleser::Lies(zeile, muster, "/w", "erstellen:bau");
  ASSERT_EQ(d.has_value(), erwartet.has_value());
  // Both sides are empty at this point, so there is nothing left to compare and d must not be
  // dereferenced.
  if (!d)
    return;
  EXPECT_EQ(d->Uri, erwartet->uri);
  EXPECT_EQ(d->Sprache, "erstellen:bau");
  EXPECT_EQ(d->Bereich.Start, (protocols::Position{erwartet->zeile, erwartet->spalte}));
  // The range is empty even where the tool reports an end, as in "(7,2,7,9)".
  EXPECT_EQ(d->Bereich.End, d->Bereich.Start);
  EXPECT_EQ(d->Schwere, erwartet->schwere);
  EXPECT_EQ(d->Code, erwartet->code);
  EXPECT_EQ(d->Meldung, erwartet->meldung);
}

TEST(Fehlerleser, EingebauteMusterUeberAufgezeichnetenZeilen) {
  constexpr auto F = DiagnoseSchwere::Fehler;
  constexpr auto W = DiagnoseSchwere::Warnung;
  constexpr auto H = DiagnoseSchwere::Hinweis;
  struct Fall {
    const char* name;
    std::string zeile;
    std::optional<Erwartet> erwartet;
  };
  const Fall faelle[] = {
      {"$msbuild", "12>src/A.cs(10,5): error CS1002: ; expected [proj.csproj]",
       Erwartet{"file:///w/src/A.cs", 9, 4, F, "CS1002", "; expected"}},
      {"$msbuild", "  src/B.cs(3): WARNING CS0168: Die Variable ist ungenutzt  ",
       Erwartet{"file:///w/src/B.cs", 2, 0, W, "CS0168", "Die Variable ist ungenutzt"}},
      {"$msbuild", "/abs/C.cs(7,2,7,9): info IDE0005: Using unnötig",
       Erwartet{"file:///abs/C.cs", 6, 1, H, "IDE0005", "Using unnötig"}},
      {"$msbuild", "CSC : error CS2001: Source file 'x.cs' could not be found. [/w/p.csproj]",
       Erwartet{"", 0, 0, F, "CS2001", "Source file 'x.cs' could not be found."}},
      {"$msbuild", "Build succeeded.", std::nullopt},
      {"$tsc", "src/a.ts:3:7 - error TS2304: Cannot find name 'x'.",
       Erwartet{"file:///w/src/a.ts", 2, 6, F, "TS2304", "Cannot find name 'x'."}},
      {"$tsc", "src/a.ts(3,7): error TS2322: Type 'string' is not assignable to type 'number'.",
       Erwartet{"file:///w/src/a.ts", 2, 6, F, "TS2322",
                "Type 'string' is not assignable to type 'number'."}},
      {"$tsc", "src/a.ts:3:7 - error XY2304: kein TS-Code", std::nullopt},
      {"$javac", "src/Main.java:12: error: ';' expected",
       Erwartet{"file:///w/src/Main.java", 11, 0, F, {}, "';' expected"}},
      {"$javac", "Main.java:4: Warnung: [removal] alt",
       Erwartet{"file:///w/Main.java", 3, 0, W, {}, "[removal] alt"}},
      {"$javac", "Main.kt:4: error: keine Java-Datei", std::nullopt},
      {"$maven", "[WARNING] file:/home/u/p/src/A.java:[5,3] veraltet",
       Erwartet{"file:///home/u/p/src/A.java", 4, 2, W, {}, "veraltet"}},
      {"$maven", "[ERROR] src/B.java:[7] cannot find symbol",
       Erwartet{"file:///w/src/B.java", 6, 0, F, {}, "cannot find symbol"}},
      {"$maven", "[INFO] src/B.java:[7] nichts", std::nullopt},
      {"$gradle", "w: file.kt: (4, 2): text", Erwartet{"file:///w/file.kt", 3, 1, W, {}, "text"}},
      {"$gradle", "e: file.kt:4:2 text", Erwartet{"file:///w/file.kt", 3, 1, F, {}, "text"}},
      {"$gradle", "e: file:///p/x.kt:10:1 Unresolved reference: foo",
       Erwartet{"file:///p/x.kt", 9, 0, F, {}, "Unresolved reference: foo"}},
      {"$gradle", "src/Main.java:2: warning: [deprecation] alt",
       Erwartet{"file:///w/src/Main.java", 1, 0, W, {}, "[deprecation] alt"}},
      // Gekappt und übergelaufen: die Zahl passt noch in 32 Bit, oder sie zählt als 0.
      {"$tsc", "a.ts(99999999,1): error TS1: m", Erwartet{"file:///w/a.ts", 9999999, 0, F, "TS1", "m"}},
      {"$tsc", "a.ts(99999999999,3): error TS1: m", Erwartet{"file:///w/a.ts", 0, 2, F, "TS1", "m"}},
      // Leere Meldung: das Muster zählt nicht, das nächste (hier keins) kommt dran.
      {"$msbuild", "a.cs(1,1): error CS1:   ", std::nullopt},
      // Die eckige Klammer fällt nur hinter einer Meldung weg, sonst ist sie die Meldung.
      {"$msbuild", "a.cs(1,1): error CS1:    [proj]", Erwartet{"file:///w/a.cs", 0, 0, F, "CS1", "[proj]"}},
  };
  // One pattern name per case, so another tool's pattern cannot supply a match by chance.
  for (const auto& f : faelle)
    Pruefe(Uebersetzt({{f.name, {}}}), f.zeile, f.erwartet);
}

TEST(Fehlerleser, EigeneMusterUndIhreReihenfolge) {
  // Der erste Treffer mit leerer Meldung übergeht sein Muster, das nächste liefert.
  const auto muster = Uebersetzt({
      {"$msbuild", std::string("/basis")},
      {R"(^(?<datei>\S+) (?<zeile>[-+ 0-9]+)\|(?<spalte>[^|]*)\|(?<schwere>\w+)\|(?<code>\w*)\|(?<meldung>.*)$)",
       {}},
      {R"(^(?:GANZ .*|a\.cs\(.*)$)", {}},
  });
  // Three entries give four patterns, because "$msbuild" alone stands for two.
  ASSERT_EQ(muster.size(), 4u);
  EXPECT_EQ(muster[0].Basisordner, "/basis");
  struct Fall {
    std::string zeile;
    std::optional<Erwartet> erwartet;
  };
  const Fall faelle[] = {
      {"a.cs(1,1): error CS1:", Erwartet{"", 0, 0, DiagnoseSchwere::Fehler, {}, "a.cs(1,1): error CS1:"}},
      {"b.cs(2,3): error CS7: echt",
       Erwartet{"file:///basis/b.cs", 1, 2, DiagnoseSchwere::Fehler, "CS7", "echt"}},
      {"x.c  +12 | 5|note||  Hinweis  ",
       Erwartet{"file:///w/x.c", 11, 4, DiagnoseSchwere::Hinweis, {}, "Hinweis"}},
      {"x.c -3|1x|WARN|C1|w", Erwartet{"file:///w/x.c", 0, 0, DiagnoseSchwere::Warnung, "C1", "w"}},
      {"x.c 1|2|fatal|C2|f", Erwartet{"file:///w/x.c", 0, 1, DiagnoseSchwere::Fehler, "C2", "f"}},
      {"x.c 1|2|W||   ", std::nullopt},
      // Ohne Gruppe meldung gilt die ganze Zeile, ohne datei die leere URI.
      {"GANZ  die Zeile ", Erwartet{"", 0, 0, DiagnoseSchwere::Fehler, {}, "GANZ  die Zeile"}},
      {"", std::nullopt},
  };
  for (const auto& f : faelle)
    Pruefe(muster, f.zeile, f.erwartet);
}

TEST(Fehlerleser, GrenzenDerMusterUndZeilen) {
  // The group opening has 11 characters and the bracket at the end 1, so 1988 letters make exactly
  // 2000, the longest pattern allowed.
  const std::string lang2000 = "(?<meldung>" + std::string(1988, 'a') + ")";
  ASSERT_EQ(lang2000.size(), 2000u);
  // The added "?" keeps the expression valid, so only its length can be the reason for dropping
  // it.
  const std::string lang2001 = lang2000 + "?";
  const auto muster =
      Uebersetzt({{lang2001, {}}, {"", {}}, {std::nullopt, {}}, {lang2000, {}}, {"$javac", {}}});
  // The overlong, the empty and the missing pattern drop out silently; the one at the limit and
  // "$javac" remain.
  ASSERT_EQ(muster.size(), 2u);
  EXPECT_EQ(muster[0].Ausdruck->Muster(), lang2000);
  // Zweitausend Zeichen zählen in UTF-16-Einheiten, nicht in Bytes.
  EXPECT_EQ(Uebersetzt({{"(?<meldung>" + std::string(1000, 'a') + std::string(996, '\0') + "ä)", {}}}).size(),
            0u);
  // Unlike an overlong pattern, one that cannot be compiled throws. That includes back references
  // such as \1, which this engine does not accept.
  EXPECT_THROW(Uebersetzt({{"(?<meldung>(a)\\1)", {}}}), base::ArgumentFehler);
  EXPECT_THROW(Uebersetzt({{"(?<meldung", {}}}), base::ArgumentFehler);

  // Gesucht wird nur in den ersten 8192 Zeichen der Zeile.
  const std::string treffer = "A.java:3: error: spät";
  // The hit has 22 bytes, so with 8168 spaces in front it ends at 8190, inside the limit.
  EXPECT_TRUE(Fehlerleser::Lies(std::string(8192 - treffer.size() - 2, ' ') + treffer, muster, "/w", "q"));
  // With 8175 spaces the first 8192 characters hold just "A.java:3: error: ". The message is then
  // empty and the line does not count.
  EXPECT_FALSE(Fehlerleser::Lies(std::string(8192 - treffer.size() + 5, ' ') + treffer, muster, "/w", "q"));
  EXPECT_FALSE(Fehlerleser::Lies("A.java:3: error: x", {}, "/w", "q"));
}

TEST(Fehlerleser, DateinamenWerdenUris) {
  // An empty or relative base folder is resolved against the current directory, so the expected
  // URIs have to be built at run time.
  const std::string aktuell = std::filesystem::current_path().string();
  struct Fall {
    std::string datei;
    std::string basis;
    std::string uri;
  };
  // Plain paths are normalised and encoded, so a space becomes %20. Existing file URIs keep their
  // escapes, and %C3%A4 is not encoded twice. The last name needs its explicit length of 3, as the
  // zero byte would otherwise end it; such a name gives an empty URI.
  const Fall faelle[] = {
      {"", "/w", ""},
      {"src/a b.c", "/w/p", "file:///w/p/src/a%20b.c"},
      {"../x/./y.c", "/w/p", "file:///w/x/y.c"},
      {"/abs//z.c", "/w", "file:///abs/z.c"},
      {"FILE:///home/u/%C3%A4.c", "/w", "file:///home/u/%C3%A4.c"},
      {"file://rechner/freigabe/a.c", "/w", "file://rechner/freigabe/a.c"},
      {"file:x", "/w", "file:x"},
      {"a.c", "", protocols::Dateiuri::Von(aktuell + "/a.c")},
      {"a.c", "rel", protocols::Dateiuri::Von(aktuell + "/rel/a.c")},
      {std::string("a\0b", 3), "/w", ""},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Fehlerleser::Uri(f.datei, f.basis), f.uri) << f.datei << " in " << f.basis;
}

}  // namespace
}  // namespace velmor::studio::core
