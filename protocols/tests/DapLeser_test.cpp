/*
 * Feeds small JSON documents to the static readers of DapLeser and compares the typed values they
 * return. J turns text into a RohJson and Elemente builds arrays long enough to pass the list
 * limits, so a test reads as text in, struct out. The expectations follow one pattern: a member of
 * the wrong type counts as missing, an unusable list entry is dropped or replaced by a default,
 * and an unusable document gives an empty result instead of an exception. The first test covers
 * the text shortening in DapGrenzen, whose effect shows up again in the reader for evaluation
 * results.
 */
#include "protocols/DapLeser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Utf.h"
#include "protocols/DapGrenzen.h"

namespace velmor::protocols {
namespace {

RohJson J(std::string_view text) {
  return RohJson::AusText(text);
}

// The comma goes in front of each element but the first, so a count of 0 gives "[]" and no
// trailing comma can arise. The callback returns finished JSON text, which lets a test mix valid
// and unusable entries by index.
std::string Elemente(std::size_t anzahl, const std::function<std::string(std::size_t)>& element) {
  std::string text = "[";
  for (std::size_t i = 0; i < anzahl; ++i)
    text += (i ? "," : "") + element(i);
  return text + "]";
}

TEST(DapGrenzen, KuerztNachUtf16EinheitenUndTeiltKeinSurrogatpaar) {
  constexpr std::size_t kMax = DapGrenzen::kTextMax;
  const std::string ae = "ä";     // eine Einheit, zwei Bytes
  const std::string emoji = "😀";  // zwei Einheiten
  struct Fall {
    std::string text;
    std::string erwartet;
  };
  // An empty erwartet means that the text must come back unchanged. The last two rows differ by
  // one unit: with kMax - 2 letters the pair fills the limit exactly and only "y" gives way to the
  // ellipsis, with kMax - 1 letters the pair would straddle it.
  const std::vector<Fall> faelle = {
      {"", ""},
      {std::string(kMax, 'x'), std::string(kMax, 'x')},
      {std::string(kMax + 1, 'x'), std::string(kMax, 'x') + "…"},
      // 65536 Einheiten aus 131072 Bytes bleiben ganz.
      {[&] {
         std::string s;
         for (std::size_t i = 0; i < kMax; ++i)
           s += ae;
         return s;
       }(),
       ""},
      // Das Paar an den Stellen 65535 und 65536 fällt ganz weg.
      {std::string(kMax - 1, 'x') + emoji + "y", std::string(kMax - 1, 'x') + "…"},
      {std::string(kMax - 2, 'x') + emoji + "y", std::string(kMax - 2, 'x') + emoji + "…"},
  };
  for (const auto& f : faelle) {
    const std::string erwartet = f.erwartet.empty() ? f.text : f.erwartet;
    EXPECT_EQ(DapGrenzen::Kuerze(f.text), erwartet) << f.text.size();
  }
  // A missing text stays missing and does not turn into an empty string, so callers can still tell
  // the two apart.
  EXPECT_EQ(DapGrenzen::Kuerze(Textwert()), std::nullopt);
  EXPECT_EQ(DapGrenzen::Kuerze(Textwert("a")), "a");
}

TEST(DapLeser, FaehigkeitenNurAusDemLiteralTrue) {
  // RohJson() holds no value at all, whereas J("null") holds a JSON null. The readers have to cope
  // with both.
  EXPECT_EQ(DapLeser::Faehigkeiten(RohJson()), DapFaehigkeiten{});
  EXPECT_EQ(DapLeser::Faehigkeiten(J("null")), DapFaehigkeiten{});
  EXPECT_EQ(DapLeser::Faehigkeiten(J("[true]")), DapFaehigkeiten{});
  // supportsLogPoints appears twice, first true and then null. The last one counts, so the flag
  // ends up false; the string "true", the number 1 and an empty object do not switch a flag on
  // either.
  const auto f = DapLeser::Faehigkeiten(
      J(R"({"supportsConfigurationDoneRequest":true,"supportsConditionalBreakpoints":"true",)"
        R"("supportsHitConditionalBreakpoints":1,"supportsLogPoints":true,"supportsTerminateRequest":true,)"
        R"("supportsRestartRequest":false,"supportsEvaluateForHovers":true,"supportsSetVariable":{},)"
        R"("supportsLogPoints":null})"));
  EXPECT_EQ(f, (DapFaehigkeiten{true, false, false, false, true, false, true, false}));
}

TEST(DapLeser, HaltepunkteBehaltenIhreStellen) {
  // Four entries go in and four must come out, because DAP matches breakpoints in a reply to the
  // requested ones by position. The bare 5 therefore becomes a default DapHaltepunkt instead of
  // being dropped.
  const auto liste = DapLeser::Haltepunkte(J(
      R"({"breakpoints":[{"id":1,"verified":true,"line":7,"source":{"name":"a.c","path":"p/a.c","sourceReference":3}},)"
      R"(5,{"id":"2","verified":"ja","line":2.5,"message":"Keine Zeile.","source":{"sourceReference":0}},)"
      R"({"source":[],"line":-4}]})"));
  ASSERT_EQ(liste.size(), 4u);
  EXPECT_EQ(liste[0], (DapHaltepunkt{1, true, 7, {}, DapQuelle{"a.c", "p/a.c", 3}}));
  EXPECT_EQ(liste[1], DapHaltepunkt{});
  // Each member is judged by itself: the string id, the non-boolean verified and the fractional
  // line fall away while the message survives. A sourceReference of 0 counts as none, but the
  // source object itself remains.
  EXPECT_EQ(liste[2], (DapHaltepunkt{{}, false, {}, "Keine Zeile.", DapQuelle{}}));
  // An array as source leaves no source at all, unlike the empty object above. Negative lines pass
  // through unchanged.
  EXPECT_EQ(liste[3], (DapHaltepunkt{{}, false, -4, {}, nullptr}));
  // The root here is the array [{}] itself, without a "breakpoints" member, so nothing is read
  // from it.
  EXPECT_EQ(DapLeser::Haltepunkte(J(Elemente(1, [](std::size_t) { return "{}"; }))).size(), 0u);
  // Bare numbers are enough to reach the limit, since entries that are not objects still take up a
  // place in this list.
  const auto viele =
      "{\"breakpoints\":" + Elemente(12000, [](std::size_t i) { return std::to_string(i); }) + "}";
  EXPECT_EQ(DapLeser::Haltepunkte(J(viele)).size(), DapLeser::kHaltepunkteMax);
  EXPECT_EQ(DapLeser::Haltepunkt(J("[]")), std::nullopt);
  EXPECT_EQ(DapLeser::Haltepunkt(J(R"({"id":4,"source":{"sourceReference":-1}})")),
            (DapHaltepunkt{4, false, {}, {}, DapQuelle{}}));
}

TEST(DapLeser, ThreadsRahmenBereicheUndVariablenAusFeindlichenAntworten) {
  // Entry 1 has a string as id and is dropped. Entry 2 has an id but a null name and gets one
  // derived from the id, "Thread 2".
  const auto threads =
      DapLeser::Threads(J("{\"threads\":" +
                          Elemente(1500,
                                   [](std::size_t i) {
                                     return i == 1   ? R"({"id":"1"})"
                                            : i == 2 ? R"({"id":2,"name":null})"
                                                     : R"({"id":)" + std::to_string(i) + R"(,"name":"t"})";
                                   }) +
                          "}"));
  // Must be an ASSERT, because the lines below index into the list. The limit counts accepted
  // threads, not entries read: ids 0 and 2 to 1000 make 1000.
  ASSERT_EQ(threads.size(), DapLeser::kThreadsMax);
  EXPECT_EQ(threads[0], (DapThread{0, "t"}));
  EXPECT_EQ(threads[1], (DapThread{2, "Thread 2"}));
  EXPECT_EQ(threads.back().Id, 1000);  // der zweite fiel weg, darum einer mehr

  // A frame needs an integer id, so the first one is dropped. A missing name becomes "?", and
  // missing line and column become 0.
  const auto rahmen = DapLeser::Rahmen(
      J(R"({"stackFrames":[{"id":"1","name":"f"},{"id":2},{"id":3,"name":"main","line":4,"column":2,)"
        R"("source":{"path":"a.c"}},{"id":4,"line":1e1}]})"));
  ASSERT_EQ(rahmen.size(), 3u);
  EXPECT_EQ(rahmen[0], (DapRahmen{2, "?", nullptr, 0, 0}));
  EXPECT_EQ(rahmen[1], (DapRahmen{3, "main", DapQuelle{{}, "a.c", {}}, 4, 2}));
  // 1e1 equals ten, but a number written with an exponent is not accepted as an integer, so the
  // line falls back to 0.
  EXPECT_EQ(rahmen[2].Zeile, 0);
  EXPECT_EQ(DapLeser::Rahmen(
                J("{\"stackFrames\":" +
                  Elemente(1001, [](std::size_t i) { return R"({"id":)" + std::to_string(i) + "}"; }) + "}"))
                .size(),
            DapLeser::kRahmenMax);

  // A scope needs both a name and a reference. Entries 0 and 1 each lack one, which leaves b2 to
  // b69; the first 64 of these end at b65.
  const auto bereiche =
      DapLeser::Bereiche(J("{\"scopes\":" +
                           Elemente(70,
                                    [](std::size_t i) {
                                      return i == 0   ? R"({"variablesReference":5})"
                                             : i == 1 ? R"({"name":"ohne Referenz"})"
                                                      : R"({"name":"b)" + std::to_string(i) +
                                                            R"(","variablesReference":)" + std::to_string(i) +
                                                            R"(,"expensive":true})";
                                    }) +
                           "}"));
  ASSERT_EQ(bereiche.size(), 64u);  // von 68 brauchbaren
  EXPECT_EQ(bereiche[0], (DapBereich{"b2", 2, true}));
  EXPECT_EQ(bereiche.back().Name, "b65");

  // Only the name is required of a variable. A value that is missing or not a string becomes "",
  // an unusable variablesReference becomes 0, and an unusable count stays empty instead of
  // becoming 0.
  const auto variablen = DapLeser::Variablen(
      J(R"({"variables":[{"value":"ohne Name"},{"name":"a"},{"name":"b","value":"1","type":"int",)"
        R"("variablesReference":2.5,"namedVariables":3,"indexedVariables":"4","evaluateName":"s.b"},)"
        R"({"name":"c","value":7,"variablesReference":9}]})"));
  ASSERT_EQ(variablen.size(), 3u);
  EXPECT_EQ(variablen[0], (DapVariable{"a", "", {}, 0, {}, {}, {}}));
  EXPECT_EQ(variablen[1], (DapVariable{"b", "1", "int", 0, 3, {}, "s.b"}));
  EXPECT_EQ(variablen[2], (DapVariable{"c", "", {}, 9, {}, {}, {}}));
  EXPECT_EQ(DapLeser::Variablen(
                J("{\"variables\":" + Elemente(10001, [](std::size_t) { return R"({"name":"v"})"; }) + "}"))
                .size(),
            DapLeser::kVariablenMax);

  // Each text goes through all four readers, so a reader meets wrong roots, its own member with
  // the wrong type, and documents that lack its member.
  for (const char* kaputt :
       {"null", "[]", "3", R"({"threads":{}})", R"({"variables":null})", R"("scopes")"}) {
    EXPECT_TRUE(DapLeser::Threads(J(kaputt)).empty()) << kaputt;
    EXPECT_TRUE(DapLeser::Rahmen(J(kaputt)).empty()) << kaputt;
    EXPECT_TRUE(DapLeser::Bereiche(J(kaputt)).empty()) << kaputt;
    EXPECT_TRUE(DapLeser::Variablen(J(kaputt)).empty()) << kaputt;
  }
  EXPECT_TRUE(DapLeser::Threads(RohJson()).empty());
}

TEST(DapLeser, AuswertungQuelltextHaltUndAusgabe) {
  struct Fall {
    std::string body;
    std::optional<DapVariable> erwartet;
  };
  // "result" is tried first and "value" second. A result that is not a string does not end the
  // search: {"result":5,"value":"v"} gives "v". With neither there is no variable, and the name
  // stays empty because these replies carry none.
  const std::vector<Fall> faelle = {
      {R"({"result":"42","type":"int","variablesReference":0})", DapVariable{"", "42", "int", 0, {}, {}, {}}},
      {R"({"value":"neu","variablesReference":3,"indexedVariables":2})",
       DapVariable{"", "neu", {}, 3, {}, 2, {}}},
      {R"({"result":5,"value":"v"})", DapVariable{"", "v", {}, 0, {}, {}, {}}},
      {R"({"type":"int"})", std::nullopt},
      {"[]", std::nullopt},
      {"null", std::nullopt},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(DapLeser::Auswertung(J(f.body)), f.erwartet) << f.body;
  EXPECT_EQ(DapLeser::Auswertung(RohJson()), std::nullopt);

  // 70000 units exceed the text limit of 65536. Source text must still arrive whole, while an
  // evaluation result is cut and gets an ellipsis.
  const std::string lang(70000, 'q');
  EXPECT_EQ(DapLeser::Quelltext(J(R"({"content":")" + lang + "\"}")), lang);
  EXPECT_EQ(DapLeser::Quelltext(J(R"({"content":1})")), std::nullopt);
  EXPECT_EQ(DapLeser::Auswertung(J(R"({"result":")" + lang + "\"}"))->Wert, lang.substr(0, 65536) + "…");

  // Of the five ids only 4 and -2 are integers within 32 bits. The string, the fraction and
  // 2147483648, one above the maximum, are skipped without spoiling the rest.
  const auto halt =
      DapLeser::Halt(J(R"({"reason":"breakpoint","threadId":1,"allThreadsStopped":true,"description":"Halt",)"
                       R"("hitBreakpointIds":["3",4,5.5,-2,2147483648]})"));
  EXPECT_EQ(halt.Grund, "breakpoint");
  EXPECT_EQ(halt.Thread, 1);
  EXPECT_TRUE(halt.AlleThreads);
  EXPECT_EQ(halt.Text, "Halt");
  EXPECT_EQ(std::vector<std::int32_t>(halt.Haltepunkte.begin(), halt.Haltepunkte.end()),
            (std::vector<std::int32_t>{4, -2}));
  // "text" takes precedence over "description", which served as the fallback in the case above.
  EXPECT_EQ(DapLeser::Halt(J(R"({"text":"t","description":"d"})")).Text, "t");
  for (const RohJson& kaputt : {RohJson(), J("[]"), J("null"), J(R"({"reason":1,"hitBreakpointIds":{}})")}) {
    const auto h = DapLeser::Halt(kaputt);
    EXPECT_EQ(h.Grund, "unbekannt");
    EXPECT_EQ(h.Thread, std::nullopt);
    EXPECT_FALSE(h.AlleThreads);
    // The list itself must exist even when no ids could be read, so that code walking over it
    // needs no null check.
    ASSERT_TRUE(h.Haltepunkte);
    EXPECT_TRUE(h.Haltepunkte.empty());
  }

  EXPECT_EQ(DapLeser::Ausgabe(J(R"({"output":"hallo\n"})")), (DapAusgabe{"console", "hallo\n"}));
  EXPECT_EQ(DapLeser::Ausgabe(J(R"({"category":"stderr","output":5})")), (DapAusgabe{"stderr", ""}));
  EXPECT_EQ(DapLeser::Ausgabe(RohJson()), (DapAusgabe{"console", ""}));

  // Zahl accepts plain integer notation within 32 bits. 3.0 and 1e2 are whole numbers by value but
  // are still refused, as is 4294967296, which is 2 to the power of 32.
  EXPECT_EQ(DapLeser::Zahl(J(R"({"exitCode":3})"), "exitCode"), 3);
  for (const char* kaputt : {R"({"exitCode":3.0})", R"({"exitCode":"3"})", R"({"exitCode":1e2})",
                             R"({"exitCode":4294967296})", "[3]"})
    EXPECT_EQ(DapLeser::Zahl(J(kaputt), "exitCode"), std::nullopt) << kaputt;
}

TEST(DapLeser, TerminalAnfrageBleibtEinArgumentvektor) {
  // The arguments stay separate strings in their original order. Spaces, quotes and the semicolon
  // in the third one neither split it nor get escaped; the number and the null are left out.
  const auto a = DapLeser::TerminalAnfrage(J(
      R"({"kind":"external","title":"Lauf","cwd":"w","args":["/usr/bin/python3",1,"-c","print('a b'); rm -rf x",null],)"
      R"("env":{"A":"1","B":null,"C":2,"A":"2","D":{}}})"));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->Art, "external");
  EXPECT_EQ(a->Titel, "Lauf");
  EXPECT_EQ(a->Ordner, "w");
  EXPECT_EQ(std::vector<std::string>(a->Argumente.begin(), a->Argumente.end()),
            (std::vector<std::string>{"/usr/bin/python3", "-c", "print('a b'); rm -rf x"}));
  ASSERT_EQ(a->Umgebung.size(), 2u);
  // Finde has three outcomes here: a text for A, where the later duplicate wins, an entry without
  // text for B, whose null is kept, and no entry for C, whose number is discarded.
  EXPECT_EQ(*a->Umgebung.Finde("A"), "2");
  EXPECT_EQ(*a->Umgebung.Finde("B"), std::nullopt);
  EXPECT_EQ(a->Umgebung.Finde("C"), nullptr);

  const auto schlicht = DapLeser::TerminalAnfrage(J(R"({"args":["p"]})"));
  ASSERT_TRUE(schlicht);
  EXPECT_EQ(schlicht->Art, "integrated");
  EXPECT_EQ(schlicht->Ordner, "");
  EXPECT_EQ(schlicht->Titel, std::nullopt);

  const std::string langesArgument(70000, 'a');
  // Both lists exceed their limits with 300 entries. The variable names V0 to V299 are distinct,
  // so the resulting size shows the limit and not merged duplicates.
  const auto viele = DapLeser::TerminalAnfrage(
      J("{\"args\":" +
        Elemente(300,
                 [&](std::size_t i) {
                   return i ? "\"" + std::to_string(i) + "\"" : "\"" + langesArgument + "\"";
                 }) +
        ",\"env\":{" +
        [] {
          std::string env;
          for (int i = 0; i < 300; ++i)
            env += (i ? "," : "") + ("\"V" + std::to_string(i) + "\":\"x\"");
          return env;
        }() +
        "}}"));
  ASSERT_TRUE(viele);
  EXPECT_EQ(viele->Argumente.size(), DapLeser::kTerminalArgumenteMax);
  EXPECT_EQ(viele->Argumente[0], langesArgument);  // ungekürzt
  EXPECT_EQ(viele->Umgebung.size(), DapLeser::kUmgebungMax);

  // Without at least one string argument there is no request: [1,2] ends up the same as []. A
  // single string for args is not split into words.
  for (const RohJson& kaputt : {RohJson(), J("null"), J(R"({"args":[1,2]})"), J(R"({"args":[]})"),
                                J(R"({"args":"sh -c x"})"), J(R"([["a"]])")})
    EXPECT_EQ(DapLeser::TerminalAnfrage(kaputt), std::nullopt);
}

TEST(DapLeser, StartAnfrage) {
  const auto roh = J(R"({"request":"attach","configuration":{"port":5678,"x":[1.50]}})");
  const auto a = DapLeser::StartAnfrage(roh);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->Anfrage, "attach");
  // The number 1.50 keeps its trailing zero, so the configuration is passed on as written and not
  // reformatted.
  EXPECT_EQ(a->Konfiguration.AlsText(), R"({"port":5678,"x":[1.50]})");
  // Eine eigene Kopie, nicht ein Zeiger in das Dokument der Anfrage.
  EXPECT_NE(a->Konfiguration.Zeiger().get(), roh.Wert().Finde("configuration"));
  // The comparison with "attach" is exact. Other spellings and other types fall back to "launch",
  // whereas a configuration that is not an object voids the whole request.
  EXPECT_EQ(DapLeser::StartAnfrage(J(R"({"request":"ATTACH","configuration":{}})"))->Anfrage, "launch");
  EXPECT_EQ(DapLeser::StartAnfrage(J(R"({"request":5,"configuration":{}})"))->Anfrage, "launch");
  EXPECT_EQ(DapLeser::StartAnfrage(J(R"({"request":"attach","configuration":[]})")), std::nullopt);
  EXPECT_EQ(DapLeser::StartAnfrage(RohJson()), std::nullopt);
}

}  // namespace
}  // namespace velmor::protocols
