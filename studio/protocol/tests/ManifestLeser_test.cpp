/*
 * Feeds manifests to ManifestLeser and compares the sentences it returns word for word. Small
 * helpers assemble the JSON text, and the fixture writes it into a temporary folder and reads it
 * back through LiesOrdner. Two outcomes are kept apart: a fault in the manifest itself gives no
 * Manifest, while a fault in a single contribution gives a Manifest plus a warning. Both kinds of
 * sentence arrive in the same list, Fehler, so a test has to look at Manifest to tell them apart.
 */
#include "studio/protocol/ManifestLeser.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace velmor::studio::protocol {
namespace {

namespace fs = std::filesystem;

using Saetze = std::vector<std::string>;

// Ein Manifest mit den vier Pflichtschlüsseln und dem Rest dahinter.
std::string Mit(std::string_view rest) {
  // The object stays open here so that further members can follow. The rest is given without outer
  // braces: "x": 1 ends up as … "einstieg": "e.dll", "x": 1}.
  std::string json = R"({"id": "x", "name": "N", "version": "1", "einstieg": "e.dll")";
  // Without this test an empty rest would leave a trailing comma, and the smallest manifest would
  // no longer be plain JSON.
  if (!rest.empty())
    json += ", " + std::string(rest);
  return json + "}";
}

// The text is inserted as it stands, so a case can also pass something that is not a list, such as
// null or an object.
std::string Befehle(std::string_view liste) {
  return Mit(R"("beitraege": {"befehle": )" + std::string(liste) + "}");
}

// Like Befehle, but for a contribution list of any name; the name is put in quotes here, the
// entries are not touched.
std::string Beitrag(std::string_view liste, std::string_view eintraege) {
  return Mit(R"("beitraege": {")" + std::string(liste) + R"(": )" + std::string(eintraege) + "}");
}

// Repeats an element as a JSON list, with a comma before each one but the first: "{}" three times
// gives [{},{},{}], and a count of 0 gives [].
std::string Wiederhole(std::string_view element, int anzahl) {
  std::string liste = "[";
  for (int i = 0; i < anzahl; ++i)
    liste += (i ? "," : "") + std::string(element);
  return liste + "]";
}

// GoogleTest builds a new fixture object for each test, so every test works in its own folder and
// finds no file left by another.
class ManifestLeserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string muster = (fs::temp_directory_path() / "velmor-manifest-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs the writable buffer of the string, and
    // muster holds the real folder name only afterwards. A fatal failure here keeps the test body
    // from running.
    ASSERT_NE(::mkdtemp(muster.data()), nullptr);
    ordner_ = muster;
    pfad_ = (ordner_ / "erweiterung.json").string();
  }
  // Deletes recursively, which also covers the test that puts a folder in place of the manifest
  // file.
  void TearDown() override { fs::remove_all(ordner_); }

  // Schreibt das Manifest in den Ordner und liest es mit LiesOrdner; jede Warnung muss mit dem Pfad
  // beginnen, zurück kommen sie ohne ihn.
  ManifestErgebnis Lies(std::string_view json) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // LiesOrdner reads it. Opening truncates the file, which lets one test call Lies many times.
    std::ofstream(pfad_, std::ios::binary) << json;
    ManifestErgebnis ergebnis = ManifestLeser::LiesOrdner(ordner_);
    // Taken by reference, because the prefix is cut from the sentences that are returned.
    for (std::string& satz : ergebnis.Fehler) {
      EXPECT_TRUE(satz.starts_with(pfad_ + ": ")) << satz;
      // The 2 stands for the colon and the space after the path.
      satz.erase(0, pfad_.size() + 2);
    }
    return ergebnis;
  }

  fs::path ordner_;
  std::string pfad_;
};

// The id is folded to lower case, but the entry file keeps its spelling, and its ending is
// accepted in capitals too.
TEST_F(ManifestLeserTest, KleinstesManifest) {
  const auto ergebnis =
      Lies(R"({"id": "Meine.Erweiterung", "name": "N", "version": "1.0", "einstieg": "Haupt.DLL"})");
  ASSERT_TRUE(ergebnis.Manifest);
  EXPECT_EQ(ergebnis.Fehler, Saetze{});
  const Manifest& m = *ergebnis.Manifest;
  EXPECT_EQ(m.Id, "meine.erweiterung");
  EXPECT_EQ(m.Einstieg, "Haupt.DLL");
  EXPECT_EQ(m.Ordner, ordner_.string());
  EXPECT_TRUE(m.Aktivierung.empty());
  EXPECT_EQ(m.Beitraege, Beitraege::Leer());
  // Ohne Beiträge teilen sich Manifeste die eine Konstante: gleich gelesen ist gleich.
  EXPECT_EQ(*ManifestLeser::Lies(Mit(""), "o").Manifest, *ManifestLeser::Lies(Mit(""), "o").Manifest);
}

// Each of these faults costs the whole manifest. Faults in the required keys are gathered rather
// than stopping at the first: an empty name, a numeric version and a path in the entry file give
// three sentences, in that order. Key names are matched exactly, so "ID" does not count as "id".
TEST_F(ManifestLeserTest, AbgelehnteManifeste) {
  struct Fall {
    std::string json;
    Saetze saetze;
  };
  // Shared by all entry file cases: a path, a drive prefix, a leading dot, two dots in a row and a
  // wrong ending all get the same sentence.
  const std::string einstieg = "„einstieg“ muss ein Dateiname mit der Endung „.dll“ sein, ohne Pfad.";
  // Limits are tested one step above: 4097 characters in a name, 1001 entries in a list. An
  // overlong list rejects the manifest, although a bad entry within such a list only leads to a
  // warning.
  const std::vector<Fall> faelle = {
      {R"({"ID": "a", "name": "N", "version": "1", "einstieg": "e.dll"})", {"„id“ fehlt."}},
      {R"({"id": "a..b", "name": "N", "version": "1", "einstieg": "e.dll"})",
       {"„id“ ist keine gültige Kennung: a..b"}},
      {R"({"id": "a.", "name": "N", "version": "1", "einstieg": "e.dll"})",
       {"„id“ ist keine gültige Kennung: a."}},
      {R"({"id": "a", "name": "", "version": 1, "einstieg": "bin/e.dll"})",
       {"„name“ ist leer.", "„version“ muss Text sein.", einstieg}},
      {R"({"id": "a", "name": ")" + std::string(4097, 'n') + R"(", "version": "1", "einstieg": "e.so"})",
       {"„name“ ist länger als 4096 Zeichen.", einstieg}},
      {R"({"id": "a", "name": "N", "version": "1", "einstieg": ".e.dll"})", {einstieg}},
      {R"({"id": "a", "name": "N", "version": "1", "einstieg": "e..dll"})", {einstieg}},
      {R"({"id": "a", "name": "N", "version": "1", "einstieg": "C:e.dll"})", {einstieg}},
      {"[]", {"Das Manifest ist kein JSON-Objekt."}},
      {Mit(R"("aktivierung": )" + Wiederhole(R"("beimStart")", 1001)),
       {"„aktivierung“ hat mehr als 1000 Einträge."}},
      {Befehle(Wiederhole("{}", 1001)), {"„befehle“ hat mehr als 1000 Einträge."}},
  };
  // Some inputs are thousands of characters long, so the failure message shows only their start.
  for (const auto& f : faelle) {
    const auto ergebnis = Lies(f.json);
    EXPECT_FALSE(ergebnis.Manifest) << f.json.substr(0, 200);
    EXPECT_EQ(ergebnis.Fehler, f.saetze) << f.json.substr(0, 200);
  }
  // Kein JSON, auch zu tief geschachtelt: der Satz des JSON-Lesers dahinter.
  for (const std::string& json :
       {std::string("{"), Mit(R"("x": )" + std::string(32, '[') + std::string(32, ']'))}) {
    const auto ergebnis = Lies(json);
    EXPECT_FALSE(ergebnis.Manifest);
    // Must stop here on failure, since the next line reads the first element.
    ASSERT_EQ(ergebnis.Fehler.size(), 1u);
    EXPECT_TRUE(ergebnis.Fehler[0].starts_with("Kein gültiges JSON: ")) << ergebnis.Fehler[0];
  }
  // The object around the value counts as a level: 31 brackets make 32 levels and are read, 32
  // brackets make 33 and are refused above.
  EXPECT_TRUE(Lies(Mit(R"("x": )" + std::string(31, '[') + std::string(31, ']'))).Manifest);
  // Exactly 1000 entries are still accepted, the counterpart to the 1001 above.
  EXPECT_TRUE(Lies(Mit(R"("aktivierung": )" + Wiederhole(R"("beimStart")", 1000))).Manifest);
}

// Here the manifest survives in every case. A warning about an entry names its list and its
// position, counted from 0 in the list as written. One entry can give several sentences, as with
// the id "a b" and the condition "x &&". These cases check the sentences; what remains in the
// lists is checked further down.
TEST_F(ManifestLeserTest, WarnungenVerwerfenNurDenBeitrag) {
  struct Fall {
    std::string json;
    // The complete list in its exact order; an empty one means that the input passes without any
    // remark.
    Saetze saetze;
  };
  // A message quotes at most 64 characters of a faulty id. The id built from this has 72 and is
  // invalid because it ends in a dot, so the sentence shows 64 times w and then an ellipsis.
  const std::string lang(70, 'w');
  // Some results are easy to misread. An "aktivierung" that is no list passes silently, but
  // "befehle" as no list is reported. In the mixed activation list the entries 5 and "" are
  // reported before the bad pattern, although they stand behind it. A menu with a bad "ort" gives
  // no second sentence for its broken "wenn", and "regeln" stops at the first fault. Of the
  // doubled debugger kinds a, b and c only a is named.
  const std::vector<Fall> faelle = {
      {Mit(R"("aktivierung": "beimStart")"), {}},
      {Mit(R"("aktivierung": ["arbeitsbereich:/abs", "arbeitsbereich:**/*.csproj", 5, "debuggen:Node", ""])"),
       {"„aktivierung“ enthält einen ungültigen Eintrag.", "„aktivierung“ enthält einen ungültigen Eintrag.",
        "„aktivierung“: „arbeitsbereich:/abs“ ist kein gültiges Muster (höchstens 128 Zeichen, nur *, ?, / "
        "und "
        "Namenszeichen).",
        "„aktivierung“: „debuggen:Node“ nennt keine gültige Debugger-Art (a–z, 0–9, . und -, höchstens "
        "40)."}},
      {Befehle(R"([{"id": "a"}, {"id": "b", "titel": "B"}])"), {"befehle[0]: „titel“ fehlt."}},
      {Befehle(R"([{"id": "a", "titel": "A", "kategorie": 5}])"),
       {"befehle[0]: „kategorie“ muss Text sein."}},
      {Befehle(R"({"id": "a"})"), {"„befehle“ muss eine Liste sein."}},
      {Befehle("null"), {"„befehle“ muss eine Liste sein."}},
      {Befehle(R"([5, {"id": "b", "titel": "B"}])"), {"befehle[0]: kein Objekt."}},
      {Befehle(R"([{"id": "a", "titel": "A", "freigabe": ""}])"),
       {"befehle[0]: „freigabe“ ist ungültig (Der Ausdruck ist leer.): "}},
      {Befehle(R"([{"id": "a b", "titel": "A", "freigabe": "x &&"}])"),
       {"befehle[0]: „id“ ist keine gültige Kennung: a b",
        "befehle[0]: „freigabe“ ist ungültig (Am Ende fehlt ein "
        "Wert.): x &&"}},
      {Befehle(R"([{"id": "a", "titel": "A"}, {"id": ")" + lang + R"(x.", "titel": "A"}])"),
       {"befehle[1]: „id“ ist keine gültige Kennung: " + std::string(64, 'w') + "…"}},
      {Beitrag("menues", R"([{"ort": "hauptmenue", "befehl": "a", "wenn": "("}])"),
       {"menues[0]: „ort“ ist ungültig: hauptmenue"}},
      {Beitrag("menues", R"([{"ort": "a/b/c/d/e/f/g/h/i", "befehl": "a"}, {"ort": "a/b", "befehl": "a"}])"),
       {"menues[0]: „ort“ ist ungültig: a/b/c/d/e/f/g/h/i"}},
      {Beitrag("menues", R"([{"ort": "kontext/editor", "wenn": "a = b"}])"),
       {"menues[0]: „befehl“ fehlt.",
        "menues[0]: „wenn“ ist ungültig (Unerwartetes Zeichen an Stelle 3.): a = b"}},
      {Beitrag("leisten", R"([{"ort": "a b", "befehl": "a"}])"),
       {"leisten[0]: „ort“ ist keine gültige Kennung: a b"}},
      {Beitrag("kuerzel", R"([{"befehl": "a"}])"), {"kuerzel[0]: „taste“ fehlt."}},
      {Beitrag("ansichten", R"([{"id": "v", "titel": "V", "ort": "Dokument", "art": "BAUM"}])"),
       {"ansichten[0]: Eine Baumansicht steht nicht im dokument-Bereich; dort nur „art“: „vxaml“."}},
      {Beitrag("ansichten", R"([{"id": "v", "titel": "V", "ort": "oben", "art": "baum"}])"),
       {"ansichten[0]: „ort“ muss links, rechts, unten oder dokument sein, nicht oben."}},
      {Beitrag("ansichten", R"([{"id": "v", "titel": "V", "ort": "links", "art": "liste"}])"),
       {"ansichten[0]: „art“ ist unbekannt: liste"}},
      {Beitrag("einstellungen", R"([{"schluessel": "s", "typ": "zahl", "titel": "T", "vorgabe": "1"}])"),
       {"einstellungen[0]: „vorgabe“ passt nicht zum Typ."}},
      {Beitrag("einstellungen", R"([{"schluessel": "s", "typ": "text", "titel": "T", "vorgabe": null}])"),
       {"einstellungen[0]: „vorgabe“ passt nicht zum Typ."}},
      {Beitrag("einstellungen", R"([{"schluessel": "s", "typ": "farbe", "titel": "T", "vorgabe": 1}])"),
       {"einstellungen[0]: „typ“ muss bool, text oder zahl sein."}},
      {Beitrag("einstellungen", R"([{"schluessel": "s", "typ": "bool", "titel": "T"}])"),
       {"einstellungen[0]: „vorgabe“ fehlt."}},
      {Beitrag("sprachen", R"([{"id": "TS", "name": "T", "endungen": ["d.ts"]}])"),
       {"sprachen[0]: „endungen“ enthält eine ungültige Endung."}},
      {Beitrag("sprachen", R"([{"id": "ts", "name": "T", "endungen": []}])"),
       {"sprachen[0]: „endungen“ muss eine Liste mit 1 bis 32 Endungen sein."}},
      {Beitrag("sprachen", R"([{"id": "c#", "name": "T", "endungen": ["cs"]}])"),
       {"sprachen[0]: „id“ ist keine gültige Sprachkennung (a–z, 0–9, . + -, höchstens 40): c#"}},
      {Beitrag("sprachen", R"([{"id": "ini", "name": "I", "endungen": ["ini"], "hervorhebung": "ini"}])"),
       {"sprachen[0]: „hervorhebung“ ist unbekannt: ini (bekannt: csharp, java, javascript, typescript, "
        "json, xml, "
        "html, css, yaml, sql)."}},
      {Beitrag("sprachen",
               R"([{"id": "r", "name": "R", "endungen": ["r"], "regeln": {"blockkommentar": ["/*"]}}])"),
       {"sprachen[0]: „regeln“: „blockkommentar“ braucht Anfang und Ende mit 1 bis 8 Zeichen."}},
      {Beitrag("sprachen",
               R"([{"id": "r", "name": "R", "endungen": ["r"], "regeln": {"schluesselwoerter": [""],
           "fluchtzeichen": "ab"}}])"),
       {"sprachen[0]: „regeln“: Wörter müssen Listen von Text (1 bis 64 Zeichen) sein, zusammen höchstens "
        "5000."}},
      {Beitrag("sprachen", R"([{"id": "r", "name": "R", "endungen": ["r"], "regeln": {"zeilenkommentar": "# ",
           "fluchtzeichen": "ab"}}])"),
       {"sprachen[0]: „regeln“: „zeilenkommentar“ muss 1 bis 8 Zeichen ohne Leerraum haben."}},
      {Beitrag("sprachen",
               R"([{"id": "r", "name": "R", "endungen": ["r"], "regeln": {"zeichenketten": [{}]}}])"),
       {"sprachen[0]: „regeln“: Ein Begrenzer einer Zeichenkette muss 1 bis 8 Zeichen haben."}},
      {Beitrag("sprachen",
               R"([{"id": "r", "name": "R", "endungen": ["r"], "regeln": {"fluchtzeichen": 1}}])"),
       {"sprachen[0]: „regeln“: „fluchtzeichen“ muss ein einzelnes Zeichen oder null sein."}},
      {Beitrag("sprachen", R"([{"id": "r", "name": "R", "endungen": ["r"], "regeln": []}])"),
       {"sprachen[0]: „regeln“: kein Objekt."}},
      {Beitrag("debugger", R"([{"typ": "Node", "titel": "N"}])"),
       {"debugger[0]: „typ“ ist keine gültige Debugger-Art (a–z, 0–9, . und -, höchstens 40, beginnt mit "
        "einem "
        "Buchstaben): Node"}},
      {Beitrag("debugger", R"([{"typ": "node", "titel": "N", "sprachen": ["JS", "c#"]}])"),
       {"debugger[0]: „sprachen“ muss eine Liste mit höchstens 16 Sprachkennungen sein."}},
      {Beitrag("debugger",
               R"([{"typ": "a", "titel": "1"}, {"typ": "b", "titel": "2"}, {"typ": "b", "titel": "3"},
           {"typ": "a", "titel": "4"}, {"typ": "c", "titel": "5"}, {"typ": "c", "titel": "6"}])"),
       {"„debugger“: Die Art „a“ steht doppelt; nur die erste gilt."}},
  };
  for (const auto& f : faelle) {
    const auto ergebnis = Lies(f.json);
    // Checked besides the sentences, because a rejected manifest would deliver its reasons in the
    // same list.
    EXPECT_TRUE(ergebnis.Manifest) << f.json;
    EXPECT_EQ(ergebnis.Fehler, f.saetze) << f.json;
  }
}

// One large manifest gathers the spellings that are tolerated and shows what each is turned into.
// It must pass without a single warning, so everything unusual in it is accepted on purpose.
TEST_F(ManifestLeserTest, WasAngenommenWird) {
  const auto ergebnis = Lies(Mit(R"(
    // Kommentare und nachgestellte Kommas sind erlaubt.
    "aktivierung": ["beimStart", "arbeitsbereich:**/*.csproj", "debuggen:node-js.2", "sprache:cs", ],
    "beitraege": {
      "befehle": [{"id": "Datei.Oeffnen", "titel": "Öffnen", "freigabe": "editorOffen && !x", "symbol": ""}],
      "menues": [{"ort": "hauptmenue/datei", "befehl": "Datei.Oeffnen", "gruppe": "1_oeffnen@2"}],
      "ansichten": [{"id": "v", "titel": "V", "ort": "Dokument", "art": "VXAML"}],
      "einstellungen": [
        {"schluessel": "z", "typ": "ZAHL", "titel": "Z", "vorgabe": 2.50},
        {"schluessel": "t", "typ": "text", "titel": "T", "vorgabe": /* so */ "\u00e4\"x" },
        {"schluessel": "b", "typ": "bool", "titel": "B", "vorgabe": true, "vorgabe": false},
      ],
      "sprachen": [
        {"id": "CSharp", "name": "C#", "endungen": [".CS", "cs", "csx"], "hervorhebung": "CSharp",
         "regeln": {"fluchtzeichen": null, "schluesselwoerter": ["class"], "blockkommentar": ["/*", "*/"],
                    "zeichenketten": [{"begrenzer": "\"", "mehrereZeilen": true}, {"begrenzer": "'"}],
                    "grossKleinEgal": 1}},
        {"id": "leer", "name": "L", "endungen": ["l"], "regeln": {}},
      ],
      "debugger": [{"typ": "node", "titel": "Node", "sprachen": ["JavaScript", "javascript", "ts"]}],
    },
  )"));
  ASSERT_TRUE(ergebnis.Manifest);
  EXPECT_EQ(ergebnis.Fehler, Saetze{});
  const Manifest& m = *ergebnis.Manifest;
  // The activation entries keep their order and their spelling.
  EXPECT_EQ(*m.Aktivierung.get(),
            (Saetze{"beimStart", "arbeitsbereich:**/*.csproj", "debuggen:node-js.2", "sprache:cs"}));
  const Beitraege& b = m.Beitraege;
  // The sizes are asserted before indexing, since reading past the end of a vector would be
  // undefined.
  ASSERT_EQ(b.Befehle.size(), 1u);
  EXPECT_EQ(b.Befehle[0].Id, "Datei.Oeffnen");  // Befehlskennungen behalten ihre Schreibung
  EXPECT_EQ(b.Befehle[0].Symbol, "");           // ein leerer optionaler Text bleibt
  EXPECT_EQ(b.Befehle[0].Freigabe, "editorOffen && !x");
  EXPECT_EQ(b.Menues[0].Gruppe, "1_oeffnen@2");
  // "ort" and "art" are compared without regard to case and stored in lower case: "Dokument"
  // becomes "dokument", "VXAML" becomes "vxaml".
  EXPECT_EQ(b.Ansichten[0].Ort, "dokument");
  EXPECT_EQ(b.Ansichten[0].Art, "vxaml");
  ASSERT_EQ(b.Einstellungen.size(), 3u);
  EXPECT_EQ(b.Einstellungen[0].Typ, "zahl");
  // The default is kept as source text, not as a parsed value: 2.50 keeps its last zero.
  EXPECT_EQ(b.Einstellungen[0].Vorgabe, "2.50");
  // Quotes and escapes stay as written, and the comment in front of the value does not become part
  // of it.
  EXPECT_EQ(b.Einstellungen[1].Vorgabe, R"("\u00e4\"x")");
  EXPECT_EQ(b.Einstellungen[2].Vorgabe, "false");  // der spätere Schlüssel zählt
  ASSERT_EQ(b.Sprachen.size(), 2u);
  const SprachBeitrag& cs = b.Sprachen[0];
  EXPECT_EQ(cs.Id, "csharp");
  // Endings lose their leading dot, are lowered and then lose duplicates: ".CS", "cs", "csx"
  // becomes cs, csx.
  EXPECT_EQ(*cs.Endungen.get(), (Saetze{"cs", "csx"}));
  EXPECT_EQ(cs.Hervorhebung, "csharp");
  ASSERT_TRUE(cs.Regeln);
  // An explicit null means no escape character. This differs from leaving the key out, which gives
  // the backslash, as the second language shows below.
  EXPECT_EQ(cs.Regeln->Fluchtzeichen, std::nullopt);
  EXPECT_EQ(cs.Regeln->BlockAnfang, "/*");
  EXPECT_EQ(cs.Regeln->BlockEnde, "*/");
  // The manifest says 1 here. That is not a boolean, so it reads as false, and no warning is
  // given.
  EXPECT_FALSE(cs.Regeln->GrossKleinEgal);
  ASSERT_EQ(cs.Regeln->Zeichenketten.size(), 2u);
  EXPECT_TRUE(cs.Regeln->Zeichenketten[0].MehrereZeilen);
  EXPECT_FALSE(cs.Regeln->Zeichenketten[1].MehrereZeilen);
  ASSERT_TRUE(b.Sprachen[1].Regeln);
  EXPECT_EQ(b.Sprachen[1].Regeln->Fluchtzeichen, "\\");
  // Duplicates are found after lowering, so "JavaScript" and "javascript" leave one entry.
  EXPECT_EQ(*b.Debugger[0].Sprachen.get(), (Saetze{"javascript", "ts"}));
  // A list that the manifest does not mention is simply empty.
  EXPECT_TRUE(b.Kuerzel.empty());

  // Dasselbe ohne Kommentare und Kommas, und als Text mit Byte-Reihenfolge-Marke.
  const auto ohne = Lies("\xEF\xBB\xBF" + Befehle(R"([{"id": "Datei.Oeffnen", "titel": "Öffnen"}])"));
  ASSERT_TRUE(ohne.Manifest);
  // The byte order mark in front of the text does not disturb reading, and the umlaut arrives
  // unchanged.
  EXPECT_EQ(ohne.Manifest->Beitraege.Befehle[0].Titel, "Öffnen");
}

// Keeping source text means that the place of each value in the text must match the entry that
// counts. The input is built to mislead a simple search: brackets in comments, a quote and a brace
// inside a string, and a nested "vorgabe" ahead of the real one.
TEST_F(ManifestLeserTest, VorgabeBehaeltIhrenQuelltext) {
  // Doppelte Schlüssel auf jeder Ebene, Klammern in Texten und Kommentaren: der spätere gilt.
  const auto ergebnis = Lies(Mit(R"(
    "beitraege": {"einstellungen": [{"schluessel": "alt", "typ": "zahl", "titel": "T", "vorgabe": 1}]},
    "beitraege": {
      /* } ] */ "einstellungen": [{"schluessel": "alt", "typ": "zahl", "titel": "T", "vorgabe": 2}],
      "einstellungen": [
        "kein Objekt", // ]
        {"schluessel": "s", "typ": "text", "titel": "T", "x": {"vorgabe": "[]"}, "vorgabe": "a\"}b\u00FC"},
        {"schluessel": "z", "typ": "zahl", "titel": "T", "vorgabe": -1.5E+3}
      ]
    })"));
  ASSERT_TRUE(ergebnis.Manifest);
  // Only the last list applies, so position 0 is the bare string. The settings named "alt" leave
  // neither an entry nor a warning.
  EXPECT_EQ(ergebnis.Fehler, Saetze{"einstellungen[0]: kein Objekt."});
  const auto& einstellungen = ergebnis.Manifest->Beitraege.Einstellungen;
  // Three entries stand in the list that counts; the first is dropped and the other two move up to
  // 0 and 1.
  ASSERT_EQ(einstellungen.size(), 2u);
  // The value comes from the entry itself, not from the "vorgabe" inside "x", and does not end at
  // the escaped quote or the brace.
  EXPECT_EQ(einstellungen[0].Vorgabe, R"("a\"}b\u00FC")");
  EXPECT_EQ(einstellungen[1].Vorgabe, "-1.5E+3");
}

TEST_F(ManifestLeserTest, DebuggerGrenzen) {
  std::string liste = "[";
  // The remainder gives the kinds d0 to d15 and then d0 again for i = 16, so the last entry is
  // both one too many and a duplicate.
  for (int i = 0; i < 17; ++i)
    liste += (i ? "," : "") + std::string(R"({"typ": "d)") + std::to_string(i % 16) + R"(", "titel": "T"})";
  const auto ergebnis = Lies(Beitrag("debugger", liste + "]"));
  ASSERT_TRUE(ergebnis.Manifest);
  // Der siebzehnte wäre doppelt, fällt aber schon mit dem Schnitt weg.
  EXPECT_EQ(ergebnis.Fehler, Saetze{"„debugger“ hat mehr als 16 Einträge; der Rest fällt weg."});
  // Unlike the lists limited to 1000 entries, this one is cut at its limit and the manifest stays
  // valid.
  EXPECT_EQ(ergebnis.Manifest->Beitraege.Debugger.size(), 16u);
}

TEST_F(ManifestLeserTest, DateiUndGroesse) {
  // Nothing has been written yet, so the fresh folder has no manifest.
  EXPECT_EQ(ManifestLeser::LiesOrdner(ordner_).Fehler, Saetze{pfad_ + ": Datei fehlt."});
  // The x alone fill the limit of 1048576 bytes; the JSON around them pushes the file over it.
  std::ofstream(pfad_) << Mit(R"("x": ")" + std::string(1048576, 'x') + "\"");
  EXPECT_EQ(ManifestLeser::LiesOrdner(ordner_).Fehler, Saetze{pfad_ + ": grösser als 1048576 Bytes."});
  // Text passed in directly has its own wording and no path. One blank too many yields only the
  // size sentence and no complaint about invalid JSON.
  EXPECT_EQ(ManifestLeser::Lies(std::string(1048577, ' '), "o").Fehler,
            Saetze{"Das Manifest ist grösser als 1048576 Bytes."});
  fs::remove(pfad_);
  // A folder with the name of the manifest exists but cannot be read as a file. It must end in a
  // sentence with the path; the wording behind it is left open.
  fs::create_directory(pfad_);
  const auto ordnerStattDatei = ManifestLeser::LiesOrdner(ordner_);
  EXPECT_FALSE(ordnerStattDatei.Manifest);
  ASSERT_EQ(ordnerStattDatei.Fehler.size(), 1u);
  EXPECT_TRUE(ordnerStattDatei.Fehler[0].starts_with(pfad_ + ": ")) << ordnerStattDatei.Fehler[0];
}

TEST(ManifestKennung, IstGueltigeId) {
  for (std::string_view gut : {"a", "a.b-c_d", "A_1", "x-y.z"})
    EXPECT_TRUE(ManifestLeser::IstGueltigeId(gut)) << gut;
  // Every part between dots must be non-empty and start with a letter or digit, which is why
  // "a.-b" fails while "a.b-c_d" passes. Letters outside ASCII are refused.
  for (std::string_view schlecht : {"", ".a", "a..b", "a.-b", "a.", "a b", "-a", "ä"})
    EXPECT_FALSE(ManifestLeser::IstGueltigeId(schlecht)) << schlecht;
  // The length limit includes 128 itself.
  EXPECT_TRUE(ManifestLeser::IstGueltigeId(std::string(128, 'a')));
  EXPECT_FALSE(ManifestLeser::IstGueltigeId(std::string(129, 'a')));
}

}  // namespace
}  // namespace velmor::studio::protocol
