// Die Leser der Antworten eines Sprachservers gegen feindliche und seltsame Antworten: falsche
// Arten, riesige Listen, tiefe Schachtelung, Zeichen außerhalb der Grundebene am Schnitt.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/JsonLeser.h"
#include "base/Utf.h"
#include "protocols/LspLeser.h"

namespace velmor::protocols {
namespace {

using base::JsonWert;

// Wie die Gegenstelle liest: höchstens 64 Ebenen.
JsonWert J(std::string_view text) {
  // The readers take the address of the parsed value, so the tests bind the result of J to a named
  // constant first. Text nested deeper than the limit would already fail here and never reach a
  // reader, so the deep cases below stay under 64 levels.
  base::JsonLeseOptionen optionen;
  optionen.maxTiefe = 64;
  return base::JsonLeser(optionen).Lies(text);
}

// Repeats element verbatim with commas between, so it must already be valid JSON: Viele(3, "1")
// gives [1,1,1], and n = 0 gives an empty list.
std::string Viele(std::size_t n, const std::string& element) {
  std::string text = "[";
  for (std::size_t i = 0; i < n; ++i)
    text += (i ? "," : "") + element;
  return text + "]";
}

// Wraps innen in ebenen arrays: Tief(2, "{}") gives [[{}]]. Levels inside innen come on top of
// ebenen when counting against the limit in J.
std::string Tief(std::size_t ebenen, std::string_view innen) {
  return std::string(ebenen, '[') + std::string(innen) + std::string(ebenen, ']');
}

// In UTF-8 these are four bytes, so a cut by bytes, by characters or by UTF-16 units lands in
// different places.
const std::string kEmoji = "\xF0\x9F\x98\x80";  // zwei UTF-16-Einheiten
// A bare member without braces of its own, so that it can be spliced into any object. Some cases
// cut it up: its first 9 characters are "range":{ and its last one closes that object. A changed
// spelling shifts those cuts.
const std::string kR = R"("range":{"start":{"line":1,"character":2},"end":{"line":1,"character":5}})";
// The value kR must parse to; the two have to change together.
const Range kBereich{{1, 2}, {1, 5}};

// Antworten ganz falscher Art: kein Leser wirft, jeder liefert „nichts zu zeigen“.
TEST(LspLeserAntworten, FalscheArtenErgebenNichts) {
  // The ninth entry uses the member names the readers look for, but with the wrong kind behind
  // each, so finding a member is not enough. The last one has 62 arrays plus one object, 63
  // levels, and so gets past the limit in J and into the readers.
  const std::string faelle[] = {"null",
                                "true",
                                "0",
                                "-1.5e999",
                                R"("text")",
                                "[]",
                                "{}",
                                "[null,1,\"x\",[]]",
                                R"({"items":{},"contents":7,"signatures":{},"data":{},"diagnostics":"x"})",
                                Tief(62, "{}")};
  for (const auto& text : faelle) {
    const JsonWert w = J(text);
    const auto v = LspLeser::Vorschlaege(&w, 5000);
    // The text is streamed into each check because one loop runs ten inputs through the same
    // lines; without it a failure would not tell which input caused it.
    EXPECT_TRUE(v.Elemente.empty()) << text;
    EXPECT_TRUE(LspLeser::Orte(&w).empty()) << text;
    EXPECT_FALSE(LspLeser::HoverText(&w)) << text;
    const auto d = LspLeser::Diagnosen(&w, 10000);
    EXPECT_TRUE(d.Diagnostics.empty() && d.Uri.empty() && !d.Version) << text;
    EXPECT_FALSE(LspLeser::DiagnosenAbruf(&w, "file:///a", 10)) << text;
    EXPECT_FALSE(LspLeser::Signaturen(&w)) << text;
    const auto b = LspLeser::Bearbeitung(&w);
    EXPECT_TRUE(b.Aenderungen.empty() && !b.Fehler && !b.HatDateiOperationen) << text;
    EXPECT_TRUE(LspLeser::TextEdits(&w).empty()) << text;
    EXPECT_TRUE(LspLeser::Farben(&w, 500000).empty()) << text;
  }
  // A null pointer stands for an absent value and has to give the same empty result as a value of
  // the wrong kind.
  EXPECT_TRUE(LspLeser::Vorschlaege(nullptr, 1).Elemente.empty());
  EXPECT_TRUE(LspLeser::Orte(nullptr).empty());
  EXPECT_FALSE(LspLeser::HoverText(nullptr));
  EXPECT_TRUE(LspLeser::Bearbeitung(nullptr).Aenderungen.empty());
}

TEST(LspLeserAntworten, Bausteine) {
  struct Fall {
    std::string json;
    // Empty means that the range as a whole is refused; half a range is not a result.
    std::optional<Range> bereich;
  };
  // Both ends need line and character as whole numbers that fit 32 signed bits. So 1.0 is refused
  // for its spelling although its value is whole, and 2147483648 is one too large. Sign and order
  // are not judged: character -1 and an end before the start come through unchanged, so users of a
  // range must cope with both.
  const Fall faelle[] = {
      {R"({"start":{"line":0,"character":0},"end":{"line":2,"character":3}})", Range{{0, 0}, {2, 3}}},
      {R"({"start":{"line":5,"character":-1},"end":{"line":0,"character":0}})", Range{{5, -1}, {0, 0}}},
      {R"({"start":{"line":"0","character":0},"end":{"line":0,"character":0}})", std::nullopt},
      {R"({"start":{"line":1.0,"character":0},"end":{"line":0,"character":0}})", std::nullopt},
      {R"({"start":{"line":2147483648,"character":0},"end":{"line":0,"character":0}})", std::nullopt},
      {R"({"start":{"line":0,"character":0}})", std::nullopt},
      {R"({"start":{"line":0},"end":{"line":0,"character":0}})", std::nullopt},
      {R"({"start":[0,0],"end":[0,0]})", std::nullopt},
  };
  for (const auto& f : faelle) {
    const JsonWert w = J(f.json);
    EXPECT_EQ(LspLeser::Bereich(&w), f.bereich) << f.json;
  }
}

TEST(LspLeserAntworten, Vorschlaege) {
  struct Fall {
    std::string json;
    std::size_t maximum;
    std::size_t anzahl;
    bool unvollstaendig;
    // Counts entries without a usable label as well as those beyond the maximum.
    std::int32_t verworfen;
  };
  // A bare list and an object with items are both accepted. In the fourth row one of six entries
  // has a text as label, so 5 are dropped; 6000 entries against a maximum of 5000 drop 1000; a
  // maximum of 0 drops all ten. The text "true" does not count as the truth value, so that list is
  // reported as complete.
  const Fall faelle[] = {
      {R"([{"label":"a"}])", 5000, 1, false, 0},
      {R"({"isIncomplete":true})", 5000, 0, true, 0},
      {R"({"isIncomplete":"true","items":[{"label":"a"}]})", 5000, 1, false, 0},
      {R"({"items":[{"label":"a"},{"label":7},{},null,"b",{"label":null}]})", 5000, 1, false, 5},
      {"{\"items\":" + Viele(6000, R"({"label":"x"})") + "}", 5000, 5000, false, 1000},
      {Viele(10, R"({"label":"x"})"), 0, 0, false, 10},
  };
  for (const auto& f : faelle) {
    const JsonWert w = J(f.json);
    const auto v = LspLeser::Vorschlaege(&w, f.maximum);
    // The message is cut to 80 characters, as one of the inputs holds 6000 entries.
    EXPECT_EQ(v.Elemente.size(), f.anzahl) << f.json.substr(0, 80);
    EXPECT_EQ(v.Unvollstaendig, f.unvollstaendig) << f.json.substr(0, 80);
    EXPECT_EQ(v.Verworfen, f.verworfen) << f.json.substr(0, 80);
  }

  // Four entries for the choice of the edit range. The first has insert and replace, and insert
  // wins. The second repeats "start" inside its range by leaving off the last brace of kR and
  // adding a broken start; the later one counts, so the edit is lost. The third has range and
  // insert, and range wins. The fourth has a number as newText and gets no edit.
  const JsonWert w = J(R"([{"label":"l","kind":3,"detail":"d","sortText":"s","filterText":"f",
      "insertTextFormat":2,"insertText":"i","textEdit":{"newText":"n","insert":{"start":{"line":0,"character":1},
      "end":{"line":0,"character":2}},"replace":{"start":{"line":0,"character":1},"end":{"line":0,"character":9}}}},
      {"label":"m","kind":"3","insertTextFormat":2.5,"detail":5,"textEdit":{"newText":"n",)" +
                       kR.substr(0, kR.size() - 1) + R"(,"start":{"line":"x"}}}},
      {"label":"r","textEdit":{"newText":"n",)" +
                       kR + R"(,"insert":{"start":{"line":0,"character":0},
      "end":{"line":0,"character":0}}}},{"label":"z","textEdit":{"newText":1,)" +
                       kR + R"(}}])");
  const auto v = LspLeser::Vorschlaege(&w, 10);
  // Stops here on a wrong count, because the lines below index the list.
  ASSERT_EQ(v.Elemente.size(), 4u);
  EXPECT_EQ(v.Elemente[0],
            (CompletionItem{"l", 3, "d", "s", "f", kSnippet, TextEdit{{{0, 1}, {0, 2}}, "n"}, "i"}));
  // Members of the wrong kind fall back one by one to their defaults, and the entry itself stays:
  // kind "3" becomes 0, format 2.5 becomes plain text, and detail 5 becomes empty.
  EXPECT_EQ(v.Elemente[1], (CompletionItem{"m", 0, std::nullopt, std::nullopt, std::nullopt, kEinfacherText,
                                           std::nullopt, std::nullopt}));
  EXPECT_EQ(v.Elemente[2].TextEdit, (TextEdit{kBereich, "n"}));
  EXPECT_FALSE(v.Elemente[3].TextEdit);
}

TEST(LspLeserAntworten, Orte) {
  const std::string ort = "{\"uri\":\"file:///a\"," + kR + "}";
  // 8 characters of scheme and slashes plus 2041 letters make 2049, which is too long for the
  // reader: both rows that use it expect no location, whatever else they hold.
  const std::string langeUri = "\"file:///" + std::string(2041, 'a') + "\"";
  struct Fall {
    std::string json;
    std::vector<Location> orte;
  };
  // A single object and a list are both accepted. Unusable entries are skipped without ending the
  // list, and repeated locations are kept. For the form with targetUri the narrower
  // targetSelectionRange goes first, here 3/4 to 3/7, and targetRange steps in when it is absent.
  // With neither there is no location. In the last row substr(9) drops "range":{ so that the rest
  // can follow "targetRange":{ instead.
  const Fall faelle[] = {
      {ort, {{"file:///a", kBereich}}},
      {"[" + ort + ",7,{\"uri\":5," + kR + "}," + ort + "]",
       {{"file:///a", kBereich}, {"file:///a", kBereich}}},
      {R"([{"targetUri":"file:///b","targetRange":{"start":{"line":0,"character":0},"end":{"line":9,"character":0}},
         "targetSelectionRange":{"start":{"line":3,"character":4},"end":{"line":3,"character":7}}}])",
       {{"file:///b", {{3, 4}, {3, 7}}}}},
      {R"({"targetUri":"file:///b","targetRange":{"start":{"line":0,"character":0},"end":{"line":9,"character":0}}})",
       {{"file:///b", {{0, 0}, {9, 0}}}}},
      {R"({"targetUri":"file:///b"})", {}},
      {"{\"uri\":" + langeUri + "," + kR + "}", {}},
      {"{\"targetUri\":" + langeUri + ",\"targetRange\":{" + kR.substr(9) + "}", {}},
  };
  for (const auto& f : faelle) {
    const JsonWert w = J(f.json);
    EXPECT_EQ(LspLeser::Orte(&w), f.orte) << f.json.substr(0, 100);
  }
  // 1500 usable locations are cut to 1000. Unlike the suggestions, the result carries no count of
  // what was left out.
  const JsonWert viele = J(Viele(1500, ort));
  EXPECT_EQ(LspLeser::Orte(&viele).size(), 1000u);
}

TEST(LspLeserAntworten, MarkdownWirdKlartext) {
  struct Fall {
    std::string markdown, text;
  };
  // Only paired markers with a clear meaning go: double stars, double underscores and backticks.
  // Single stars and underscores stay, since they are common in code. A backslash vanishes before
  // punctuation such as * or _, but stays before a letter, as in \q. A heading needs one to six #
  // and a space, without deep indentation. A rule needs three marks, so -- stays. Text inside a
  // fence keeps its stars and backticks, even if the fence is never closed. Several blank lines
  // shrink to one, and blank space at both ends goes.
  const Fall faelle[] = {
      {"**fett** `code` __unter__ *einzeln* _x_", "fett code unter *einzeln* _x_"},
      {R"(a\*b\_c\\d\qe\`f)", R"(a*b_c\d\qe`f)"},
      {"x&nbsp;y&nbsp;", "x y"},
      {"# Titel\n- [Verweis](http://x)", "Titel\n- [Verweis](http://x)"},
      // So schickt clangd eine Hover-Antwort: Überschrift, Trennlinien, Codeblock.
      {"### function `doppelt`  \n\n---\n→ `int`  \nParameters:  \n- `int x`\n\n---\n```cpp\n"
       "int doppelt(int x)\n```",
       "function doppelt\n\n→ int  \nParameters:  \n- int x\n\nint doppelt(int x)"},
      {"## Titel ##\n#kein Titel\n####### sieben\n    # eingerückt",
       "Titel\n#kein Titel\n####### sieben\n    # eingerückt"},
      {"a\n* * *\n___\n--\n- Punkt\n-- x --", "a\n\n--\n- Punkt\n-- x --"},
      {"vor\n```cpp\nint **p = `x`;\n  ```\nnach", "vor\nint **p = `x`;\nnach"},
      {"a\r\n\r\n\r\n\r\nb\n\n\n\n\nc", "a\n\nb\n\nc"},
      {"\n\n  \n text \n\n", "text"},
      {"```\noffen", "offen"},
      {"", ""},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(LspLeser::OhneMarkdown(f.markdown), f.text) << f.markdown;
}

TEST(LspLeserAntworten, Hover) {
  struct Fall {
    std::string json;
    // Empty means there is nothing to show; the reader does not return an empty text for that.
    std::optional<std::string> text;
  };
  // Usable parts of a list are joined by one blank line, and newlines around a part are trimmed
  // first. Markdown is stripped unless kind is exactly "plaintext": with a capital P, or with no
  // kind, the stars go. Lists inside the list are not followed, so neither three nor 60 levels
  // yield text. Parts that are empty, blank or of the wrong kind do not count, and if none remains
  // the result is empty.
  const Fall faelle[] = {
      {R"({"contents":["ein **fettes** `Wort`",{"language":"cpp","value":"\n\nint x;\n"}]})",
       "ein fettes Wort\n\nint x;"},
      {R"({"contents":{"kind":"plaintext","value":"**bleibt**"}})", "**bleibt**"},
      {R"({"contents":{"kind":"markdown","value":"**weg**"}})", "weg"},
      {R"({"contents":{"kind":"Plaintext","value":"**weg**"}})", "weg"},
      {R"({"contents":{"value":"**weg**"}})", "weg"},
      {R"({"contents":{"kind":"plaintext"}})", std::nullopt},
      {R"({"contents":["",{"value":7},null,"  ",{"language":"c","value":""}]})", std::nullopt},
      {R"({"contents":[[["tief"]]]})", std::nullopt},
      {R"({"contents":)" + Tief(60, R"("x")") + "}", std::nullopt},
      {R"({"range":{}})", std::nullopt},
  };
  for (const auto& f : faelle) {
    const JsonWert w = J(f.json);
    EXPECT_EQ(LspLeser::HoverText(&w), f.text) << f.json;
  }
  // Höchstens 64 Teile.
  const JsonWert viele = J("{\"contents\":" + Viele(100, "\"t\"") + "}");
  // 64 parts of one character and 63 separators of two newlines give 64 + 126 = 190, which is 64 *
  // 3 - 2.
  EXPECT_EQ(LspLeser::HoverText(&viele)->size(), 64 * 3 - 2u);
}

// Ein Schnitt an der Grenze behält ein Zeichen außerhalb der Grundebene ganz oder gar nicht.
TEST(LspLeserAntworten, SchnittTeiltKeinSurrogatpaar) {
  struct Fall {
    std::string json;
    std::size_t grenze;
    // Each row reads another member, so it brings its own access. The text is returned by value
    // and therefore outlives the parsed value it came from.
    std::function<std::string(const JsonWert&)> lies;
  };
  // Each prefix is one unit shorter than its limit. The emoji needs two units, so its first half
  // would fit and its second would not.
  const std::string vor19999 = std::string(19999, 'a');
  const std::string vor3999 = std::string(3999, 'm');
  const std::string vor99 = std::string(99, 'c');
  // Builds an answer with one diagnostic that has a valid range, as one without a range would be
  // dropped before its text is read.
  auto diagnose = [&](const std::string& mitglied, const std::string& text) {
    return R"({"uri":"file:///a","diagnostics":[{)" + kR + ",\"" + mitglied + "\":\"" + text + "\"}]}";
  };
  const Fall faelle[] = {
      {"{\"contents\":\"" + vor19999 + kEmoji + "b\"}", LspLeser::kHoverTextMax,
       [](const JsonWert& w) { return *LspLeser::HoverText(&w); }},
      {diagnose("message", vor3999 + kEmoji + "z"), LspLeser::kDiagnoseMeldungMax,
       [](const JsonWert& w) { return LspLeser::Diagnosen(&w, 1).Diagnostics[0].Message; }},
      {diagnose("source", vor99 + kEmoji), LspLeser::kDiagnoseQuelleMax,
       [](const JsonWert& w) { return LspLeser::Diagnosen(&w, 1).Diagnostics[0].Source; }},
      {diagnose("code", vor99 + kEmoji), LspLeser::kDiagnoseCodeMax,
       [](const JsonWert& w) { return LspLeser::Diagnosen(&w, 1).Diagnostics[0].Code; }},
  };
  for (const auto& f : faelle) {
    const std::string text = f.lies(J(f.json));
    // The whole emoji has to go, which leaves one unit unused: for the hover text 19999 units
    // remain of 20000.
    EXPECT_EQ(base::Utf16Laenge(text), f.grenze - 1);
    EXPECT_TRUE(base::IstGueltigesUtf8(text));
    // These are the first two of the four bytes of the emoji, as a cut inside it would leave them.
    EXPECT_FALSE(text.ends_with("\xF0\x9F")) << text.size();
  }
  // Genau an der Grenze passt das Zeichen noch ganz hinein.
  const JsonWert passt = J("{\"contents\":\"" + std::string(19998, 'a') + kEmoji + "b\"}");
  // 19998 letters and two units make exactly 20000. The emoji stays whole, and the b behind it is
  // cut.
  EXPECT_TRUE(LspLeser::HoverText(&passt)->ends_with(kEmoji));
}

TEST(LspLeserAntworten, Diagnosen) {
  // Six entries against a limit of 4. The one without a range is dropped and takes no place, so
  // the fifth is still kept and the sixth falls to the limit. That makes 4 kept and 2 dropped.
  const JsonWert w = J(R"({"uri":"file:///a","version":4,"diagnostics":[
      {)" + kR + R"(,"code":1002,"severity":0,"message":"m","source":"s"},
      {)" + kR + R"(,"code":1.50,"severity":5},
      {)" + kR + R"(,"code":"E1","severity":3,"message":7},
      {"message":"ohne Bereich"},
      {)" + kR + R"(,"code":true,"severity":"2"},
      {)" + kR + R"(}]})");
  const auto d = LspLeser::Diagnosen(&w, 4);
  EXPECT_EQ(d.Uri, "file:///a");
  EXPECT_EQ(d.Version, 4);
  ASSERT_EQ(d.Diagnostics.size(), 4u);
  // A severity outside 1 to 4 or of the wrong kind becomes 1, as with 0, 5 and "2" here, so a
  // doubtful diagnostic shows as an error and does not vanish.
  EXPECT_EQ(d.Diagnostics[0], (Diagnostic{kBereich, 1, "1002", "s", "m"}));
  // A numeric code keeps its spelling: 1.50 does not become 1.5. A code that is neither number nor
  // text, like true below, gives an empty one.
  EXPECT_EQ(d.Diagnostics[1], (Diagnostic{kBereich, 1, "1.50", "", ""}));
  EXPECT_EQ(d.Diagnostics[2], (Diagnostic{kBereich, 3, "E1", "", ""}));
  EXPECT_EQ(d.Diagnostics[3], (Diagnostic{kBereich, 1, "", "", ""}));
  EXPECT_EQ(d.Verworfen, 2);  // ohne Bereich, über der Grenze

  // A URI or version of the wrong kind is treated as absent; the text "4" is not converted to a
  // number.
  const JsonWert fremd = J(R"({"uri":7,"version":"4","diagnostics":[]})");
  const auto f = LspLeser::Diagnosen(&fremd, 10);
  EXPECT_EQ(f.Uri, "");
  EXPECT_FALSE(f.Version);
  // 2049 characters again: the URI is emptied, not shortened, since a shortened one would name
  // another file.
  const JsonWert lang = J("{\"uri\":\"file:///" + std::string(2041, 'a') + "\"}");
  EXPECT_EQ(LspLeser::Diagnosen(&lang, 10).Uri, "");
  const JsonWert riesig = J("{\"diagnostics\":" + Viele(20000, "{" + kR + "}") + "}");
  // 20000 usable entries split evenly into 10000 kept and 10000 dropped.
  const auto r = LspLeser::Diagnosen(&riesig, 10000);
  EXPECT_EQ(r.Diagnostics.size(), 10000u);
  EXPECT_EQ(r.Verworfen, 10000);
}

TEST(LspLeserAntworten, DiagnosenAbruf) {
  struct Fall {
    std::string json;
    // Separates two answers that look alike: 0 means the server reports no diagnostics, while
    // empty means the answer holds no list to take over, as with "unchanged".
    std::optional<std::size_t> anzahl;
  };
  // Only the exact kind "full" together with a list under items counts; "Full" with a capital F is
  // refused.
  const Fall faelle[] = {
      {R"({"kind":"full","items":[{)" + kR + "}]}", 1},
      {R"({"kind":"full","items":[]})", 0},
      {R"({"kind":"unchanged","resultId":"1"})", std::nullopt},
      {R"({"kind":"Full","items":[]})", std::nullopt},
      {R"({"kind":"full","items":{}})", std::nullopt},
      {R"({"kind":"full"})", std::nullopt},
  };
  for (const auto& f : faelle) {
    const JsonWert w = J(f.json);
    const auto d = LspLeser::DiagnosenAbruf(&w, "file:///x", 10);
    ASSERT_EQ(d.has_value(), f.anzahl.has_value()) << f.json;
    if (d) {
      EXPECT_EQ(d->Diagnostics.size(), *f.anzahl);
      // The answer to a request names no file, so the URI is the one the caller passed in, and
      // there is no version.
      EXPECT_EQ(d->Uri, "file:///x");
      EXPECT_FALSE(d->Version);
    }
  }
}

TEST(LspLeserAntworten, Signaturen) {
  // The raw text needs the delimiter J, because max(a, b) followed by a quote would end a plain
  // raw string. In "max(a, b)" the offsets 4 to 5 are a and 7 to 8 are b. Pairs that run past the
  // end, go backwards, start below zero or do not have two numbers are dropped. A label given as
  // text, here "c", is taken as it stands, even though it does not occur in the title.
  const JsonWert w = J(R"J({"activeSignature":9,"activeParameter":7,"signatures":[
      {"label":"max(a, b)","parameters":[{"label":[4,5]},{"label":[7,8]},{"label":[7,20]},{"label":[5,4]},
        {"label":[-1,2]},{"label":[1]},{"label":[1,2,3]},{"label":["a","b"]},{"label":"c"},{"label":7},{}],
       "documentation":{"kind":"markdown","value":"**Größer**"}},
      {"label":7},
      {"label":"(x) -> y","documentation":""},
      {"label":"  f  ()J" +
                       kEmoji + R"J(q)","parameters":[{"label":[7,8]},{"label":[6,8]},{"label":[7,9]}]}]})J");
  const auto h = LspLeser::Signaturen(&w);
  ASSERT_TRUE(h);
  ASSERT_EQ(h->Signaturen.size(), 3u);
  // The second of four signatures has no usable label and is dropped, which leaves three. The
  // requested index 9 is pulled back to the last one, 2, so it can be used to index the list.
  EXPECT_EQ(h->Aktiv, 2);
  // The parameter index is not limited: 7 stays although this signature has three parameters.
  // Whoever uses it must check the range.
  EXPECT_EQ(h->Parameter, 7);
  const auto& max = h->Signaturen[0];
  EXPECT_EQ(max.Name, "max");
  EXPECT_EQ(std::vector<std::string>(max.Parameter.begin(), max.Parameter.end()),
            (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(max.Beschreibung, "Größer");
  // Nothing stands before the bracket, so the whole title serves as the name.
  EXPECT_EQ(h->Signaturen[1].Name, "(x) -> y");
  EXPECT_FALSE(h->Signaturen[1].Beschreibung);
  // Eine Grenze mitten im Paar rückt vor das Zeichen: kein halbes Zeichen.
  const auto& f = h->Signaturen[2];
  EXPECT_EQ(f.Name, "f");
  EXPECT_EQ(std::vector<std::string>(f.Parameter.begin(), f.Parameter.end()),
            (std::vector<std::string>{kEmoji, kEmoji, kEmoji + "q"}));

  struct Fall {
    std::string json;
    // An empty aktiv means that no help is expected at all; parameter is then not looked at.
    std::optional<std::int32_t> aktiv, parameter;
    std::size_t anzahl;
  };
  const std::string drei = R"([{"label":"a"},{"label":"b"},{"label":"c"}])";
  // A missing or negative activeSignature gives 0. A missing activeParameter, or one of the wrong
  // kind, gives -1, while a number such as -5 is passed on. Lists are cut to 64 signatures with at
  // most 64 parameters each. If no signature is usable, there is no result.
  const Fall faelle[] = {
      {R"({"signatures":)" + drei + "}", 0, -1, 3},
      {R"({"activeSignature":-3,"activeParameter":"1","signatures":)" + drei + "}", 0, -1, 3},
      {R"({"activeSignature":1,"activeParameter":-5,"signatures":)" + drei + "}", 1, -5, 3},
      {R"({"signatures":)" +
           Viele(100, R"({"label":"s","parameters":)" + Viele(100, R"({"label":"p"})") + "}") + "}",
       0, -1, 64},
      {R"({"signatures":[{"label":5},{}]})", std::nullopt, std::nullopt, 0},
  };
  for (const auto& fall : faelle) {
    const JsonWert v = J(fall.json);
    const auto s = LspLeser::Signaturen(&v);
    ASSERT_EQ(s.has_value(), fall.aktiv.has_value()) << fall.json.substr(0, 80);
    if (!s)
      continue;
    EXPECT_EQ(s->Aktiv, *fall.aktiv);
    EXPECT_EQ(s->Parameter, *fall.parameter);
    EXPECT_EQ(s->Signaturen.size(), fall.anzahl);
    for (const auto& sig : s->Signaturen)
      EXPECT_LE(sig.Parameter.size(), 64u);
  }
}

TEST(LspLeserAntworten, Bearbeitung) {
  const std::string e = "{" + kR + ",\"newText\":\"n\"}";
  const JsonWert je = J(R"({"changes":{"file:///a":[)" + e + "," + e + R"(,{"newText":"ohne"},7],
      "file:///b":{},"file:///c":[],"file:///a":[)" +
                        e + "]}}");
  const auto b = LspLeser::Bearbeitung(&je);
  EXPECT_FALSE(b.Fehler);
  EXPECT_FALSE(b.HatDateiOperationen);
  ASSERT_EQ(b.Aenderungen.size(), 2u);
  EXPECT_EQ(b.Aenderungen[0].Uri, "file:///a");
  EXPECT_EQ(b.Fuer("file:///a")->size(), 3u);  // zweimal genannt: eine Liste
  EXPECT_EQ(b.Fuer("file:///c")->size(), 0u);
  EXPECT_EQ(b.Fuer("file:///b"), nullptr);
  // URIs are compared character by character here, so another case is another file.
  EXPECT_EQ(b.Fuer("FILE:///a"), nullptr);

  // With documentChanges present, changes is ignored. The create entry only sets the flag. Entries
  // with no usable URI are skipped together with their edits, so one document remains.
  const JsonWert dok = J(R"({"documentChanges":[{"kind":"create","uri":"file:///n"},
      {"textDocument":{"uri":"file:///d","version":3},"edits":[)" +
                         e + R"(]},
      {"textDocument":{"uri":7},"edits":[)" +
                         e + R"(]},{"edits":[)" + e + R"(]},5],
      "changes":{"file:///ignoriert":[)" +
                         e + "]}}");
  const auto d = LspLeser::Bearbeitung(&dok);
  EXPECT_TRUE(d.HatDateiOperationen);
  ASSERT_EQ(d.Aenderungen.size(), 1u);
  EXPECT_EQ((*d.Fuer("file:///d"))[0], (TextEdit{kBereich, "n"}));

  struct Fall {
    std::string json;
    std::optional<std::string> fehler;
  };
  // 501 different files, one above the limit.
  std::string vieleDokumente = "{\"changes\":{";
  for (int i = 0; i < 501; ++i)
    vieleDokumente += (i ? ",\"file:///" : "\"file:///") + std::to_string(i) + "\":[]";
  vieleDokumente += "}}";
  std::string grenzeDokumente = "{\"changes\":{";
  for (int i = 0; i < 500; ++i)
    grenzeDokumente += (i ? ",\"file:///" : "\"file:///") + std::to_string(i) + "\":[]";
  // Names the first file again: 501 members but still 500 files. The limit counts files, so this
  // must pass.
  grenzeDokumente += ",\"file:///0\":[]}}";
  // The limit for edits is the sum over the files: 25000 and 25000 reach exactly 50000 and pass,
  // while 50001 in one file do not.
  const Fall faelle[] = {
      {vieleDokumente, "Die Bearbeitung betrifft mehr als 500 Dateien."},
      {grenzeDokumente, std::nullopt},
      {R"({"changes":{"file:///a":)" + Viele(50001, e) + "}}",
       "Die Bearbeitung hat mehr als 50000 Änderungen."},
      {R"({"changes":{"file:///a":)" + Viele(25000, e) + R"(,"file:///b":)" + Viele(25000, e) + "}}",
       std::nullopt},
  };
  for (const auto& f : faelle) {
    const JsonWert w = J(f.json);
    const auto r = LspLeser::Bearbeitung(&w);
    EXPECT_EQ(r.Fehler, f.fehler);
    if (r.Fehler) {
      // On an error nothing is handed out, so a caller cannot apply half of an edit by mistake.
      EXPECT_TRUE(r.Aenderungen.empty());
    }
  }
  // Auch nach dem Fehler zählen spätere Dateioperationen.
  const JsonWert spaet = J(R"({"documentChanges":[{"textDocument":{"uri":"file:///a"},"edits":)" +
                           Viele(50001, e) + R"(},{"kind":"delete","uri":"file:///a"}]})");
  // The reader must therefore go on past the limit and may not return at the first error.
  const auto s = LspLeser::Bearbeitung(&spaet);
  EXPECT_TRUE(s.Fehler && s.HatDateiOperationen);
}

TEST(LspLeserAntworten, TextEdits) {
  const std::string e = "{" + kR + ",\"newText\":\"n\"}";
  // An edit without a range, one with an empty range object and a null are skipped; the two around
  // them keep their order.
  const JsonWert w = J("[" + e + R"(,{"newText":"x"},{"range":{},"newText":"y"},null,)" + e + "]");
  EXPECT_EQ(LspLeser::TextEdits(&w), (std::vector<TextEdit>{{kBereich, "n"}, {kBereich, "n"}}));
  const JsonWert viele = J(Viele(60000, e));
  // A plain list that is too long is cut to 50000 without any sign, whereas Bearbeitung refuses
  // the edit with an error.
  EXPECT_EQ(LspLeser::TextEdits(&viele).size(), 50000u);
}

TEST(LspLeserAntworten, Farben) {
  struct Fall {
    std::string json;
    // Counted in tokens of five numbers each, not in numbers.
    std::size_t maximum;
    std::vector<std::int32_t> zahlen;
  };
  // One negative, fractional or oversized number makes the whole answer empty, because each token
  // is placed relative to the one before it. That holds only for numbers that are read: with a
  // maximum of 1 the null in the second token is not reached and the first token is returned, with
  // a maximum of 2 it empties the result. An incomplete token at the end is left out.
  const Fall faelle[] = {
      {R"({"data":[0,1,2,3,4,5,6,7,8,9,10,11]})", 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {R"({"data":[0,1,2,3,4,5,6,7,8,9]})", 1, {0, 1, 2, 3, 4}},
      {R"({"data":[0,1,2,3,4]})", 0, {}},
      {R"({"data":[0,1,-2,3,4]})", 10, {}},
      {R"({"data":[0,1,2.0,3,4]})", 10, {}},
      {R"({"data":[0,1,2,3,2147483648]})", 10, {}},
      {R"({"data":[0,1,2,3,4,5,"x"]})", 10, {0, 1, 2, 3, 4}},  // das halbe Token zählt nicht
      {R"({"data":[0,1,2,3,4,null,1,1,1,1]})", 1, {0, 1, 2, 3, 4}},
      {R"({"data":[0,1,2,3,4,null,1,1,1,1]})", 2, {}},
      {R"({"data":[2147483647,0,0,0,0]})", 10, {2147483647, 0, 0, 0, 0}},
      {R"({"resultId":"1"})", 10, {}},
  };
  for (const auto& f : faelle) {
    const JsonWert w = J(f.json);
    EXPECT_EQ(LspLeser::Farben(&w, f.maximum), f.zahlen) << f.json;
  }
  // Die Grenze des Aufrufers gilt in ganzen Tokens.
  const JsonWert viele = J("{\"data\":" + Viele(5 * 12000 + 3, "1") + "}");
  // 60003 numbers are 12000 tokens and 3 left over. A maximum of 10000 tokens gives 50000 numbers,
  // and the larger one gives the 60000 of the complete tokens.
  EXPECT_EQ(LspLeser::Farben(&viele, 10000).size(), 50000u);
  EXPECT_EQ(LspLeser::Farben(&viele, 500000).size(), 60000u);
}

}  // namespace
}  // namespace velmor::protocols
