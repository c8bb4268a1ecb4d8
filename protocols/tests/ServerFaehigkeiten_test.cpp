/*
 * Feeds server capability answers as JSON text through LspLeser::Faehigkeiten and checks what the
 * resulting ServerFaehigkeiten holds and which requests and notifications it permits. A case
 * usually runs from Lies, which parses and reads the text, through Kurz, which flattens the result
 * into one line, to a comparison with the expected line in a table. Larger inputs and their
 * expected lists come in pairs from TexteFeld and Erste. The last test goes below that path and
 * calls the LspLeser accessors on single JSON values. The tests share no mutable state, and the
 * table checks do not stop at a failing row, so one run shows each row that differs.
 */
#include "protocols/ServerFaehigkeiten.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/JsonLeser.h"
#include "protocols/LspLeser.h"

namespace velmor::protocols {
namespace {

using base::JsonWert;

JsonWert Json(std::string_view text) {
  return base::JsonLeser().Lies(text);
}

// The parsed value lives just until this function returns, so the result has to own its texts and
// lists; a reader that kept pointers or views into the JSON would leave them dangling here.
ServerFaehigkeiten Lies(std::string_view json) {
  const JsonWert wert = Json(json);
  return LspLeser::Faehigkeiten(&wert);
}

// The separator goes before each entry but the first, so empty entries stay visible by position:
// "a", "", "b" gives [a||b]. A list holding one single empty text prints as [], the same as an
// empty list.
std::string Liste(const Feld<std::string>& feld) {
  std::string text = "[";
  for (std::size_t i = 0; i < feld.size(); ++i)
    text += (i ? "|" : "") + feld[i];
  return text + "]";
}

// Alles, was gesetzt ist, in einer Zeile; Listen mit ihrem Inhalt, da sie nach Identität vergleichen.
std::string Kurz(const ServerFaehigkeiten& f) {
  // The order of the calls below is the word order that the expected strings in the tables rely
  // on; a new field belongs at a fixed place here and in each row that sets it.
  std::string text;
  // Puts a space before a part only when something already stands there, so a result with nothing
  // set is the empty string. The argument teil is built before the call even when an is false, so
  // it must be valid to evaluate in either case.
  const auto dazu = [&](bool an, std::string teil) {
    if (an)
      text += (text.empty() ? "" : " ") + teil;
  };
  // Zero is left out, so a line without "abgleich=" means that the value is 0.
  dazu(f.Abgleich != 0, "abgleich=" + std::to_string(f.Abgleich));
  dazu(f.Oeffnen, "oeffnen");
  dazu(f.Speichern, "speichern");
  dazu(f.SpeichernMitText, "mitText");
  // The list alone is enough to print the word. Trigger characters kept without their provider
  // flag would therefore show up as a difference instead of staying hidden.
  dazu(f.Vorschlaege || !f.VorschlagAusloeser.empty(), "vorschlaege" + Liste(f.VorschlagAusloeser));
  dazu(f.Signaturen || !f.SignaturAusloeser.empty(), "signaturen" + Liste(f.SignaturAusloeser));
  dazu(f.Hover, "hover");
  dazu(f.Definition, "definition");
  dazu(f.Umbenennen, "umbenennen");
  dazu(f.Formatieren, "formatieren");
  // This needs a real if and not the first argument of dazu: the texts are built before the call,
  // and a missing legend would be dereferenced. A legend with two empty lists prints as
  // "legende[][]", which keeps it apart from no legend at all.
  if (f.Farblegende)
    dazu(true, "legende" + Liste(f.Farblegende->TokenTypes) + Liste(f.Farblegende->TokenModifiers));
  dazu(f.DiagnosenAbruf, "abruf");
  return text;
}

// Repeats bytes, not characters: the two-byte "\xC3\xA4" taken 64 times gives 128 bytes but 64
// characters.
std::string Mal(std::string_view stueck, int anzahl) {
  std::string text;
  for (int i = 0; i < anzahl; ++i)
    text += stueck;
  return text;
}

// TexteFeld(3, "z") gives ["z0","z1","z2"], and a count of 0 gives []. The prefix goes in
// unescaped, so it must not contain quotes or backslashes.
std::string TexteFeld(int anzahl, const std::string& vorsatz) {
  std::string json = "[";
  for (int i = 0; i < anzahl; ++i)
    json += (i ? ",\"" : "\"") + vorsatz + std::to_string(i) + "\"";
  return json + "]";
}

// Wie Kurz die ersten anzahl Einträge von TexteFeld zeigt.
std::string Erste(int anzahl, const std::string& vorsatz) {
  // Has to follow the format of Liste exactly: Erste(3, "z") gives [z0|z1|z2]. Passing a smaller
  // count than to TexteFeld expresses a cut-off list.
  std::string text = "[";
  for (int i = 0; i < anzahl; ++i)
    text += (i ? "|" : "") + vorsatz + std::to_string(i);
  return text + "]";
}

// Eine echte Antwort von clangd 14 auf "initialize".
constexpr std::string_view kClangd =
    R"j({"astProvider":true,"callHierarchyProvider":true,"clangdInlayHintsProvider":true,"codeAction)j"
    R"j(Provider":true,"compilationDatabase":{"automaticReload":true},"completionProvider":{"allComm)j"
    R"j(itCharacters":[" ","\t","(",")","[","]","{","}","<",">",":",";",",","+","-","/","*","%","^",)j"
    R"j("&","#","?",".","=","\"","'","|"],"resolveProvider":false,"triggerCharacters":[".","<",">",")j"
    R"j(:","\"","/","*"]},"declarationProvider":true,"definitionProvider":true,"documentFormattingPr)j"
    R"j(ovider":true,"documentHighlightProvider":true,"documentLinkProvider":{"resolveProvider":fals)j"
    R"j(e},"documentOnTypeFormattingProvider":{"firstTriggerCharacter":"\n","moreTriggerCharacter":[)j"
    R"j(]},"documentRangeFormattingProvider":true,"documentSymbolProvider":true,"executeCommandProvi)j"
    R"j(der":{"commands":["clangd.applyFix","clangd.applyTweak"]},"hoverProvider":true,"implementati)j"
    R"j(onProvider":true,"memoryUsageProvider":true,"referencesProvider":true,"renameProvider":true,)j"
    R"j("selectionRangeProvider":true,"semanticTokensProvider":{"full":{"delta":true},"legend":{"tok)j"
    R"j(enModifiers":["declaration","deprecated","deduced","readonly","static","abstract","virtual",)j"
    R"j("dependentName","defaultLibrary","usedAsMutableReference","functionScope","classScope","file)j"
    R"j(Scope","globalScope"],"tokenTypes":["variable","variable","parameter","function","method","f)j"
    R"j(unction","property","variable","class","interface","enum","enumMember","type","type","unknow)j"
    R"j(n","namespace","typeParameter","concept","type","macro","comment"]},"range":false},"signatur)j"
    R"j(eHelpProvider":{"triggerCharacters":["(",")","{","}","<",">",","]},"textDocumentSync":{"chan)j"
    R"j(ge":2,"openClose":true,"save":true},"typeDefinitionProvider":true,"typeHierarchyProvider":tr)j"
    R"j(ue,"workspaceSymbolProvider":true})j";

TEST(ServerFaehigkeiten, EchteAntworten) {
  struct Fall {
    std::string_view name;
    std::string json;
    std::string erwartet;
  };
  // The clangd row also pins what must be left out. There is no "abruf" because the answer has no
  // diagnosticProvider, and no "mitText" because "save" is a plain true. Repeated token names such
  // as "variable|variable" must survive, since tokens refer to the legend by index.
  const Fall faelle[] = {
      {"clangd", std::string(kClangd),
       "abgleich=2 oeffnen speichern vorschlaege[.|<|>|:|\"|/|*] signaturen[(|)|{|}|<|>|,] hover definition "
       "umbenennen formatieren legende[variable|variable|parameter|function|method|function|property|"
       "variable|class|interface|enum|enumMember|type|type|unknown|namespace|typeParameter|concept|type|"
       "macro|comment][declaration|deprecated|deduced|readonly|static|abstract|virtual|dependentName|"
       "defaultLibrary|usedAsMutableReference|functionScope|classScope|fileScope|globalScope]"},
      // So antworten Server, die alles mit Optionsobjekten und Ziehdiagnosen ankündigen.
      {"Optionsobjekte",
       R"({"textDocumentSync":{"openClose":true,"change":1,"save":{"includeText":true}},)"
       R"("completionProvider":{"resolveProvider":true},"hoverProvider":{"workDoneProgress":false},)"
       R"("definitionProvider":{},"renameProvider":{"prepareProvider":true},)"
       R"("documentFormattingProvider":{},"diagnosticProvider":{"interFileDependencies":false,)"
       R"("workspaceDiagnostics":false},"semanticTokensProvider":{"full":true,"legend":)"
       R"({"tokenTypes":["keyword"],"tokenModifiers":[]}}})",
       "abgleich=1 oeffnen speichern mitText vorschlaege[] hover definition umbenennen formatieren "
       "legende[keyword][] abruf"},
      {"nur Zahl", R"({"textDocumentSync":1})", "abgleich=1 oeffnen"},
      {"leeres Objekt", "{}", ""},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Kurz(Lies(f.json)), f.erwartet) << f.name;
}

TEST(ServerFaehigkeiten, Abgleich) {
  struct Fall {
    std::string_view abgleich;
    std::string erwartet;
  };
  // Numbers are held to the range 0 to 2: 7 becomes 2 and -1 becomes 0. A bare number above 0 also
  // switches on "oeffnen", while the object form takes it from "openClose" alone, so {"change":2}
  // yields just "abgleich=2". For "save", true or an object counts, and "includeText" matters only
  // inside that object.
  const Fall faelle[] = {
      {"2", "abgleich=2 oeffnen"},
      {"7", "abgleich=2 oeffnen"},
      {"0", ""},
      {"-1", ""},
      {"2147483647", "abgleich=2 oeffnen"},
      // Keine 32-Bit-Ganzzahl: zählt, als fehle das Mitglied.
      {"2147483648", ""},
      {"2.0", ""},
      {"1e0", ""},
      {"\"2\"", ""},
      {"true", ""},
      {"[2]", ""},
      {"null", ""},
      {"{}", ""},
      {R"({"change":2})", "abgleich=2"},
      {R"({"change":-5,"openClose":true})", "oeffnen"},
      {R"({"change":9})", "abgleich=2"},
      {R"({"change":"2","openClose":"true"})", ""},
      {R"({"openClose":1})", ""},
      {R"({"save":true})", "speichern"},
      {R"({"save":{"includeText":true}})", "speichern mitText"},
      {R"({"save":{}})", "speichern"},
      {R"({"save":{"includeText":"true"}})", "speichern"},
      {R"({"save":false})", ""},
      {R"({"save":1})", ""},
      {R"({"save":null,"includeText":true})", ""},
      // Der letzte doppelte Eintrag zählt, auch wenn er null ist.
      {R"({"change":1,"change":null})", ""},
      {R"({"change":1,"change":0})", ""},
  };
  // Each row is just the value of "textDocumentSync"; the object around it is added here, so a row
  // must be a complete JSON value.
  for (const auto& f : faelle)
    EXPECT_EQ(Kurz(Lies("{\"textDocumentSync\":" + std::string(f.abgleich) + "}")), f.erwartet) << f.abgleich;
}

TEST(ServerFaehigkeiten, AnbieterUndAusloeser) {
  // The insertion at position 1 lands right behind the opening bracket and ends with a comma, so
  // the array stays valid. It then holds 44 entries: four that are dropped, followed by z0 to z39,
  // of which z0 to z31 remain.
  std::string vierzig = TexteFeld(40, "z");
  // Leere Texte, Zahlen und zu lange Texte belegen keinen der 32 Plätze.
  vierzig.insert(1, R"("",5,null,")" + std::string(65, 'x') + "\",");

  struct Fall {
    std::string json;
    std::string erwartet;
  };
  // A provider counts when it is true or an object; strings, numbers and arrays do not announce
  // anything. The length limit is measured in UTF-16 units, and the signature row tells the
  // measures apart: counting bytes would refuse the 64 two-byte characters, and counting code
  // points would accept the 33 emoji.
  const Fall faelle[] = {
      {R"({"completionProvider":{}})", "vorschlaege[]"},
      {R"({"completionProvider":true})", "vorschlaege[]"},
      {R"({"completionProvider":false})", ""},
      {R"({"completionProvider":"yes"})", ""},
      {R"({"completionProvider":[]})", ""},
      {R"({"completionProvider":null})", ""},
      {R"({"completionProvider":{"triggerCharacters":"."}})", "vorschlaege[]"},
      {R"({"completionProvider":{"triggerCharacters":[".","::"]}})", "vorschlaege[.|::]"},
      {R"({"completionProvider":{"triggerCharacters":)" + vierzig + "}}", "vorschlaege" + Erste(32, "z")},
      // 64 UTF-16-Einheiten in 128 Bytes gelten; 33 Zeichen außerhalb der Grundebene sind 66 Einheiten.
      {R"({"signatureHelpProvider":{"triggerCharacters":[")" + Mal("\xC3\xA4", 64) + R"(",")" +
           Mal("\xF0\x9F\x98\x80", 33) + R"(","("]}})",
       "signaturen[" + Mal("\xC3\xA4", 64) + "|(]"},
      {R"({"signatureHelpProvider":true,"hoverProvider":1,"definitionProvider":"true",)"
       R"("renameProvider":[],"documentFormattingProvider":false,"diagnosticProvider":{}})",
       "signaturen[] abruf"},
      // Hunderttausend unbrauchbare Einträge belegen keinen Platz.
      {R"({"completionProvider":{"triggerCharacters":[)" + Mal("0,", 100000) + R"(".",{}]}})",
       "vorschlaege[.]"},
      // Namen genau nach Schreibung; der letzte doppelte zählt.
      {R"({"HoverProvider":true,"renameProvider":true,"renameProvider":false})", ""},
      {R"({"hoverProvider":false,"hoverProvider":true,"unbekannt":{"tief":[[[{"a":1}]]]}})", "hover"},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Kurz(Lies(f.json)), f.erwartet) << f.json;
}

TEST(ServerFaehigkeiten, Farblegende) {
  // Both lists exceed their limits, 512 types and 64 modifiers. The cut is made at the end, so t0
  // to t511 and m0 to m63 keep their indices.
  const std::string sechshundert = TexteFeld(600, "t");
  const std::string siebzig = TexteFeld(70, "m");

  // One character over the limit of 64. In the row that uses it, six entries go in and six come
  // out: "a", four empty texts and "b", hence the five separators in [a|||||b].
  const std::string lang(65, 'x');
  struct Fall {
    std::string anbieter;
    std::string erwartet;
  };
  // A legend results when "full" is true or an object and "legend" is an object. Wrong types
  // inside the legend merely give empty lists, whereas a wrong type for "full" or for the legend
  // itself drops it entirely.
  const Fall faelle[] = {
      {R"({"full":true,"legend":{"tokenTypes":["a"],"tokenModifiers":["m"]}})", "legende[a][m]"},
      {R"({"full":{"delta":true},"legend":{}})", "legende[][]"},
      // Unbrauchbare Namen bleiben als leere Texte an ihrer Stelle, damit die Indizes stimmen.
      {R"({"full":true,"legend":{"tokenTypes":["a",7,"",")" + lang + R"(",null,"b"],"tokenModifiers":[{}]}})",
       "legende[a|||||b][]"},
      {R"({"full":true,"legend":{"tokenTypes":)" + sechshundert + R"(,"tokenModifiers":)" + siebzig + "}}",
       "legende" + Erste(512, "t") + Erste(64, "m")},
      {R"({"full":true,"legend":{"tokenTypes":"a","tokenModifiers":{}}})", "legende[][]"},
      // Nur Bereiche, kein ganzes Dokument, keine Legende: nie nach Farben fragen.
      {R"({"full":false,"range":true,"legend":{"tokenTypes":["a"]}})", ""},
      {R"({"range":true,"legend":{"tokenTypes":["a"]}})", ""},
      {R"({"full":true})", ""},
      {R"({"full":true,"legend":["a"]})", ""},
      {R"({"full":1,"legend":{}})", ""},
      {"true", ""},
  };
  for (const auto& f : faelle) {
    const auto gelesen = Lies(R"({"semanticTokensProvider":)" + f.anbieter + "}");
    EXPECT_EQ(Kurz(gelesen), f.erwartet) << f.anbieter;
    // The permission to ask for colours must agree with the presence of the legend in each row,
    // because without a legend the token indices in an answer could not be resolved to names.
    EXPECT_EQ(gelesen.Bietet(Sprachanfrage::Farben), static_cast<bool>(gelesen.Farblegende));
  }
}

TEST(ServerFaehigkeiten, OhneObjektDieLeereMenge) {
  const ServerFaehigkeiten leer{};
  // A null pointer is a permitted argument and stands for an answer without capabilities.
  EXPECT_EQ(LspLeser::Faehigkeiten(nullptr), leer);
  // Equality here requires that empty lists from separate readings count as equal, although filled
  // lists compare by identity.
  for (std::string_view json : {"null", "[]", "[{\"hoverProvider\":true}]", "\"x\"", "5", "true", "{}"})
    EXPECT_EQ(Lies(json), leer) << json;
  // The printed form is pinned word for word, including the field order. Lists show their type
  // instead of their content, and a missing legend prints as nothing after the equals sign.
  EXPECT_EQ(
      Druckform(leer),
      "ServerFaehigkeiten { Abgleich = 0, Oeffnen = False, Speichern = False, SpeichernMitText = False, "
      "Vorschlaege = False, VorschlagAusloeser = std::string[], Signaturen = False, SignaturAusloeser = "
      "std::string[], Hover = False, Definition = False, Umbenennen = False, Formatieren = False, "
      "Farblegende = , DiagnosenAbruf = False }");
  for (auto anfrage : {Sprachanfrage::Vorschlaege, Sprachanfrage::Hover, Sprachanfrage::Signaturen,
                       Sprachanfrage::Definition, Sprachanfrage::Umbenennen, Sprachanfrage::Formatieren,
                       Sprachanfrage::DiagnosenAbruf, Sprachanfrage::Farben})
    EXPECT_FALSE(leer.Bietet(anfrage)) << Methode(anfrage);
  EXPECT_FALSE(leer.WillOeffnenUndSchliessen());
  EXPECT_FALSE(leer.WillSpeichern());

  // Listen vergleichen nach Identität: dieselbe Antwort zweimal gelesen ergibt verschiedene Werte.
  EXPECT_NE(Lies(kClangd), Lies(kClangd));
  // Read once and kept, so that the comparisons below see the same lists. A copy has to go on
  // sharing them; if copying duplicated the lists, the hash of the copy could differ from that of
  // the original.
  const auto einmal = Lies(kClangd);
  EXPECT_EQ(einmal, einmal);
  EXPECT_EQ(DatensatzHash{}(einmal), DatensatzHash{}(ServerFaehigkeiten(einmal)));
}

TEST(ServerFaehigkeiten, FragenVorJederAnfrage) {
  struct Fall {
    std::string_view json;
    Sprachanfrage anfrage;
    std::string_view methode;
  };
  const Fall faelle[] = {
      {R"({"completionProvider":{}})", Sprachanfrage::Vorschlaege, "textDocument/completion"},
      {R"({"hoverProvider":true})", Sprachanfrage::Hover, "textDocument/hover"},
      {R"({"signatureHelpProvider":{}})", Sprachanfrage::Signaturen, "textDocument/signatureHelp"},
      {R"({"definitionProvider":true})", Sprachanfrage::Definition, "textDocument/definition"},
      {R"({"renameProvider":{}})", Sprachanfrage::Umbenennen, "textDocument/rename"},
      {R"({"documentFormattingProvider":true})", Sprachanfrage::Formatieren, "textDocument/formatting"},
      {R"({"diagnosticProvider":{}})", Sprachanfrage::DiagnosenAbruf, "textDocument/diagnostic"},
      {R"({"semanticTokensProvider":{"full":true,"legend":{}}})", Sprachanfrage::Farben,
       "textDocument/semanticTokens/full"},
  };
  // Each of the eight answers is checked against all eight requests, 64 checks in total, so a
  // capability that also opened a neighbouring request would be noticed.
  for (const auto& f : faelle) {
    const auto gelesen = Lies(f.json);
    EXPECT_EQ(Methode(f.anfrage), f.methode);
    // Genau die angekündigte Anfrage ist erlaubt.
    for (const auto& andere : faelle)
      EXPECT_EQ(gelesen.Bietet(andere.anfrage), andere.anfrage == f.anfrage)
          << f.json << " " << andere.methode;
  }

  struct Meldungen {
    std::string_view abgleich;
    bool oeffnen, aenderungen, speichern, mitText;
  };
  // These columns are the answers of the Will methods, not the raw fields. For {"change":1} the
  // field Oeffnen stays off, as the similar row in the Abgleich test shows, yet
  // WillOeffnenUndSchliessen is true. The reverse does not hold: "openClose" alone brings no
  // changes.
  const Meldungen meldungen[] = {
      {"0", false, false, false, false},
      {"2", true, true, false, false},
      // Wer Änderungen will, bekommt auch Öffnen und Schließen, selbst ohne "openClose".
      {R"({"change":1})", true, true, false, false},
      {R"({"openClose":true})", true, false, false, false},
      {R"({"save":{"includeText":true}})", false, false, true, true},
      {R"({"save":true})", false, false, true, false},
  };
  for (const auto& m : meldungen) {
    const auto f = Lies("{\"textDocumentSync\":" + std::string(m.abgleich) + "}");
    EXPECT_EQ(f.WillOeffnenUndSchliessen(), m.oeffnen) << m.abgleich;
    EXPECT_EQ(f.WillAenderungen(), m.aenderungen) << m.abgleich;
    EXPECT_EQ(f.WillSpeichern(), m.speichern) << m.abgleich;
    EXPECT_EQ(f.WillSpeichernMitText(), m.mitText) << m.abgleich;
  }

  // The two trigger lists must stay separate: in this answer "." belongs to completion only and
  // "(" to signatures only. The empty text is never a trigger.
  const auto clangd = Lies(kClangd);
  EXPECT_TRUE(clangd.IstVorschlagAusloeser("."));
  EXPECT_TRUE(clangd.IstVorschlagAusloeser(">"));
  EXPECT_FALSE(clangd.IstVorschlagAusloeser("("));
  EXPECT_FALSE(clangd.IstVorschlagAusloeser(""));
  EXPECT_TRUE(clangd.IstSignaturAusloeser("("));
  EXPECT_FALSE(clangd.IstSignaturAusloeser("."));
}

TEST(LspLeser, WertzugriffeWerfenNie) {
  struct Fall {
    std::string_view json;
    // An empty optional means that the value was refused, which keeps it distinct from a valid 0
    // or a valid empty text.
    std::optional<std::int32_t> zahl;
    bool wahr, bietet;
    std::optional<std::string_view> text;
  };
  // The spelling of a number decides: 5.0 and 5e0 equal 5 but are refused, while -0 is read as 0.
  // The row {} separates Wahr from Bietet, since an object announces a capability without being
  // true.
  const Fall faelle[] = {
      {"5", 5, false, false, std::nullopt},
      {"-2147483648", INT32_MIN, false, false, std::nullopt},
      {"2147483648", std::nullopt, false, false, std::nullopt},
      {"5.0", std::nullopt, false, false, std::nullopt},
      {"5e0", std::nullopt, false, false, std::nullopt},
      {"-0", 0, false, false, std::nullopt},
      {"\"5\"", std::nullopt, false, false, "5"},
      {"\"\"", std::nullopt, false, false, ""},
      {"true", std::nullopt, true, true, std::nullopt},
      {"false", std::nullopt, false, false, std::nullopt},
      {"{}", std::nullopt, false, true, std::nullopt},
      {"[]", std::nullopt, false, false, std::nullopt},
      {"null", std::nullopt, false, false, std::nullopt},
  };
  for (const auto& f : faelle) {
    const JsonWert wert = Json(f.json);
    EXPECT_EQ(LspLeser::Zahl(&wert), f.zahl) << f.json;
    EXPECT_EQ(LspLeser::Wahr(&wert), f.wahr) << f.json;
    EXPECT_EQ(LspLeser::Bietet(&wert), f.bietet) << f.json;
    EXPECT_EQ(LspLeser::Text(&wert), f.text) << f.json;
    EXPECT_EQ(LspLeser::Feld(&wert, "a"), nullptr) << f.json;
    // The request to keep places does not pad the result: values that are not arrays, and the
    // empty array, give an empty list and not five empty texts.
    EXPECT_TRUE(LspLeser::Texte(&wert, 5, true).empty()) << f.json;
  }
  EXPECT_EQ(LspLeser::Zahl(nullptr), std::nullopt);
  EXPECT_FALSE(LspLeser::Bietet(nullptr));
  EXPECT_EQ(LspLeser::Text(nullptr), std::nullopt);
  EXPECT_EQ(LspLeser::Feld(nullptr, "a"), nullptr);

  // The last "a" wins, "A" is a different name, and a member that is null is reported like a
  // missing one. That fits the Abgleich rows, where a later null does not fall back to the earlier
  // 1.
  const JsonWert objekt = Json(R"({"a":1,"n":null,"a":2,"A":3})");
  ASSERT_NE(LspLeser::Feld(&objekt, "a"), nullptr);
  EXPECT_EQ(LspLeser::Zahl(LspLeser::Feld(&objekt, "a")), 2);
  EXPECT_EQ(LspLeser::Feld(&objekt, "n"), nullptr);
  EXPECT_EQ(LspLeser::Feld(&objekt, "b"), nullptr);

  // The last argument chooses between two ways of counting. With false, unusable entries are
  // skipped before the limit applies, so a limit of 2 reaches past 1 and "" to "b". With true,
  // each entry takes a place, so a limit of 3 covers "a", 1 and "", the latter two as empty texts.
  // Trigger lists need the first behaviour, legends the second.
  const JsonWert feld = Json(R"(["a",1,"","b","c"])");
  EXPECT_EQ(LspLeser::Texte(&feld, 2, false), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(LspLeser::Texte(&feld, 3, true), (std::vector<std::string>{"a", "", ""}));
  EXPECT_EQ(LspLeser::Texte(&feld, 0, true), (std::vector<std::string>{}));
}

}  // namespace
}  // namespace velmor::protocols
