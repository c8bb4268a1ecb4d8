// Die Sprachbefehle in der IDE des Testprozesses: eine Erweiterung trägt die Sprache „ersatz“ für
// .c-Dateien bei, ihr Server ist der Ersatz-Server der Kerntests über echte Rohre; was er empfing,
// steht in seinem Protokoll.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "base/tests/Orte.h"
#include "protocols/Dateiuri.h"
#include "studio/app/EditorDokument.h"
#include "studio/app/Hauptfenster.h"
#include "studio/app/SprachAnbindung.h"
#include "studio/app/tests/Studiolauf.h"
#include "studio/core/BefehlsRegister.h"
#include "studio/core/KontextWerte.h"
#include "studio/core/SprachDienste.h"
#include "studio/core/tests/ErweiterungsOrdner.h"
#include "ui/controls/code/CodeDokument.h"

namespace velmor::studio::app {
namespace {

namespace fs = std::filesystem;
using test::Studiolauf;

// Drives the IDE's language commands against a scripted server, so each answer and its moment are
// determined by the test. Befehlslauf writes the extension and two C files, starts the IDE and the
// server, and replaces the dialogs with prepared replies. A test opens a file, tells the server
// what to answer, runs a command and then checks text, caret, status or the server's log. The last
// two tests need no server and call static helpers of Hauptfenster directly.
constexpr const char* kMitUmbenennen =
    R"({"textDocumentSync":{"openClose":true,"change":2},"definitionProvider":true,"renameProvider":true,)"
    R"("documentFormattingProvider":true})";
// Lacks both renaming and formatting, so the last server test can watch the keys appear after a
// change of server.
constexpr const char* kOhneUmbenennen =
    R"({"textDocumentSync":{"openClose":true,"change":2},"definitionProvider":true})";

// Reads the bytes unchanged; a file that cannot be opened yields an empty string.
std::string Lies(const fs::path& pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
}

// Builds a range as the language server protocol defines it: lines and characters count from zero
// and the end is exclusive. Bereich(0, 4, 0, 9) therefore covers "alt_1" in "int alt_1(void);".
std::string Bereich(int z1, int c1, int z2, int c2) {
  return R"({"start":{"line":)" + std::to_string(z1) + R"(,"character":)" + std::to_string(c1) +
         R"(},"end":{"line":)" + std::to_string(z2) + R"(,"character":)" + std::to_string(c2) + "}}";
}

// The order of the members matters: folder and paths are initialised before lauf, whose
// initialiser writes the files and reads them, and the folder outlives the IDE. The dialog
// replacements hold a pointer to this object, so it must stay where it was created.
struct Befehlslauf {
  base::TempOrdner arbeit{"studio-sprachbefehle"};
  fs::path a = arbeit.Pfad() / "a.c";
  fs::path b = arbeit.Pfad() / "b.c";
  fs::path protokoll = arbeit.Pfad() / "server.log";
  Studiolauf lauf;
  // Each dialog leaves one entry, its title followed by the suggested value or the offered lines,
  // separated by "|".
  std::vector<std::string> fragen;
  std::optional<std::string> eingabe = "neu";
  // Zero-based index for the next selection; empty means that nothing was chosen.
  std::optional<std::int32_t> wahl;

  explicit Befehlslauf(const char* faehigkeiten = kMitUmbenennen)
      : lauf([&] {
          core::testhilfe::SchreibeDatei(
              arbeit.Pfad() / "erw" / "x" / "erweiterung.json",
              core::testhilfe::ManifestText(
                  "x", R"("sprachen": [{"id": "ersatz", "name": "Ersatz", "endungen": [".c"]}])"));
          core::testhilfe::SchreibeDatei(a, "int alt_1(void);\nint main(void) { return alt_1(); }\n");
          core::testhilfe::SchreibeDatei(
              b, "int alt_1(void) {\n  return 1;\n}\n  " + std::string(90, 'x') + "  \n");
          return Studiolauf::Vorbereitung()
              .Mit({arbeit.Pfad().string()})
              .Erweiterungen({(arbeit.Pfad() / "erw").string()});
        }()) {
    // The reply is read when the dialog is requested, so a test can change eingabe or wahl between
    // two commands.
    F().Eingabe = [this](std::string titel, std::string vorgabe) {
      fragen.push_back(titel + "|" + vorgabe);
      return base::Aufgabe<std::optional<std::string>>::Fertig(eingabe);
    };
    F().Auswahl = [this](std::string titel, std::vector<std::string> zeilen) {
      std::string frage = titel;
      for (const auto& z : zeilen)
        frage += "|" + z;
      fragen.push_back(frage);
      return base::Aufgabe<std::optional<std::int32_t>>::Fertig(wahl);
    };
    StarteServer(faehigkeiten);
  }
  Hauptfenster& F() { return lauf.Fenster(); }
  // Hands the log path and the announced capabilities to the server through its environment. It
  // returns only once the client for "ersatz" exists, because Tue uses that client without
  // checking. A test may call it again to continue with other capabilities.
  void StarteServer(const char* faehigkeiten) {
    protocol::SprachStartParameter s;
    s.Erweiterung = "x";
    s.Sprache = "ersatz";
    s.Programm = base::test::Gebaut(VELMOR_ERSATZSERVER);
    s.Umgebung = protocols::Abbildung({{"VELMOR_ERSATZSERVER_PROTOKOLL", protokoll.string()},
                                       {"VELMOR_ERSATZSERVER_FAEHIGKEITEN", faehigkeiten}});
    auto start = F().Sprachen()->StarteAsync(s);
    ASSERT_TRUE(lauf.BisFertig([&] { return start.IstFertig(); }));
    ASSERT_FALSE(start.Ergebnis());
    ASSERT_TRUE(lauf.BisFertig([&] { return F().Sprachen()->Kunde("ersatz") != nullptr; }));
  }
  ui::Ref<EditorDokument> Oeffne(const fs::path& pfad) {
    auto d = F().OeffneDatei(pfad.string());
    EXPECT_TRUE(d && d->Anbindung());
    // Waits until the server has logged the opening, so later requests meet a document it already
    // knows.
    EXPECT_TRUE(lauf.BisFertig([&] { return Empfangen("textDocument/didOpen").size() >= 1; }));
    return d;
  }
  // Reads the log afresh on every call, which makes it usable as a condition in BisFertig. The
  // empty prefix returns all lines.
  std::vector<std::string> Empfangen(const std::string& praefix = "") const {
    std::ifstream ein(protokoll);
    std::vector<std::string> zeilen;
    for (std::string z; std::getline(ein, z);)
      if (z.starts_with(praefix))
        zeilen.push_back(z);
    return zeilen;
  }
  void Tue(const std::string& json) {
    F().Sprachen()->Kunde("ersatz")->Melde("ersatz/tue", protocols::RohJson::AusText(json));
  }
  // Sets the result for a method as raw JSON, so "null" and "[]" are possible too. It stays in
  // force for repeated requests until another one is set.
  void Antwort(const std::string& methode, const std::string& ergebnis) {
    Tue(R"({"was":"antwort","methode":")" + methode + R"(","ergebnis":)" + ergebnis + "}");
  }
  void Fuehre(const std::string& id) {
    auto lauf_ = F().Befehle().AusfuehrenAsync(id);
    ASSERT_TRUE(lauf.BisFertig([&] { return lauf_.IstFertig(); })) << id;
    lauf_.Ergebnis();
  }
  // A key that is missing or holds something other than a bool counts as false.
  bool Schluessel(const std::string& s) {
    const auto w = F().Kontext().Lies(s);
    return w && std::holds_alternative<bool>(*w) && std::get<bool>(*w);
  }
  static std::string Text(const EditorDokument& d) {
    return base::Utf16ZuUtf8(d.Editor()->Document()->Text());
  }
  static std::int32_t Caret(const EditorDokument& d) { return d.Editor()->Document()->Puffer().Caret(); }
};

TEST(Sprachbefehle, UmbenennenSendetErstDieAenderungUndAendertOffeneUndGeschlosseneDateien) {
  Befehlslauf l;
  auto d = l.Oeffne(l.a);
  const auto uriA = protocols::Dateiuri::Von(l.a.string());
  const auto uriB = protocols::Dateiuri::Von(l.b.string());
  // Ein Anschlag am Ende, dann das Caret mitten in „alt_1“ und sofort F2.
  const int ende = d->Editor()->Document()->Puffer().Laenge();
  d->Editor()->Document()->Ersetze(ende, ende, u"\n");
  // The change is still waiting in the IDE at this point, which is the precondition for checking
  // the order below.
  ASSERT_EQ(d->Anbindung()->Ausstehend(), 1u);
  d->Editor()->Waehle(6, 6, false);
  l.Antwort("textDocument/rename", R"({"changes":{")" + uriA + R"(":[{"range":)" + Bereich(0, 4, 0, 9) +
                                       R"(,"newText":"neu"},{"range":)" + Bereich(1, 24, 1, 29) +
                                       R"(,"newText":"neu"}],")" + uriB + R"(":[{"range":)" +
                                       Bereich(0, 4, 0, 9) + R"(,"newText":"neu"}]}})");
  l.Fuehre("editor.umbenennen");
  EXPECT_EQ(l.fragen, (std::vector<std::string>{"Umbenennen|alt_1"}));
  const auto alle = l.Empfangen("textDocument/");
  ASSERT_GE(alle.size(), 3u);
  // The change must go out directly before the request; otherwise the server would calculate the
  // positions from an outdated text.
  EXPECT_TRUE(alle[alle.size() - 2].starts_with("textDocument/didChange")) << alle[alle.size() - 2];
  EXPECT_TRUE(alle.back().starts_with("textDocument/rename")) << alle.back();
  EXPECT_NE(alle.back().find(R"("position":{"line":0,"character":6})"), std::string::npos) << alle.back();
  // The second line break at the end is the keystroke from above: the edits were applied to the
  // changed text and did not replace it.
  EXPECT_EQ(Befehlslauf::Text(*d), "int neu(void);\nint main(void) { return neu(); }\n\n");
  EXPECT_TRUE(d->Geaendert());
  // b.c was never opened, so its change is checked on disk, while a.c only counts as modified in
  // the editor.
  EXPECT_TRUE(Lies(l.b).starts_with("int neu(void) {\n"));

  // Ohne Bearbeitung des Servers der Statustext, eine leere Eingabe fragt gar nicht.
  l.Antwort("textDocument/rename", "null");
  l.Fuehre("editor.umbenennen");
  EXPECT_EQ(l.F().Hauptstatus(), Hauptfenster::kNichtsUmzubenennen);
  l.eingabe = "";
  l.Fuehre("editor.umbenennen");
  // Both requests come from the two earlier runs; the empty name added none.
  EXPECT_EQ(l.Empfangen("textDocument/rename").size(), 2u);
}

TEST(Sprachbefehle, ZweiDefinitionenZurWahlUndEineZumSprung) {
  Befehlslauf l;
  auto d = l.Oeffne(l.a);
  const auto uriB = protocols::Dateiuri::Von(l.b.string());
  l.Antwort("textDocument/definition", R"([{"uri":")" + uriB + R"(","range":)" + Bereich(0, 4, 0, 9) +
                                           R"(},{"uri":")" + uriB + R"(","range":)" + Bereich(3, 2, 3, 3) +
                                           "}]");
  d->Editor()->Waehle(30, 30, false);
  l.Fuehre("editor.gzDefinition");
  ASSERT_EQ(l.fragen.size(), 1u);
  // The lines are numbered from one and show text from b.c although it is not open. The 90 letters
  // are cut to 80 and lose their indentation.
  EXPECT_EQ(l.fragen[0], "Gehe zu Definition|b.c:1 int alt_1(void) {|b.c:4 " + std::string(80, 'x') + "…");
  // Without a choice nothing happens: the caret stays and b.c remains closed.
  EXPECT_EQ(Befehlslauf::Caret(*d), 30);
  EXPECT_FALSE(l.F().OffenesDokument(l.b.string()));

  l.wahl = 1;
  l.Fuehre("editor.gzDefinition");
  auto offen = l.F().OffenesDokument(l.b.string());
  ASSERT_TRUE(offen);
  EXPECT_EQ(Befehlslauf::Caret(*offen), 34);
  EXPECT_EQ(l.F().AktivesDokument(), offen);

  // Eine Definition springt ohne Frage; keine nennt die Statusleiste.
  l.Antwort("textDocument/definition", R"({"uri":")" + uriB + R"(","range":)" + Bereich(1, 2, 1, 8) + "}");
  l.Fuehre("editor.gzDefinition");
  EXPECT_EQ(Befehlslauf::Caret(*offen), 20);
  EXPECT_EQ(l.fragen.size(), 2u);
  l.Antwort("textDocument/definition", "[]");
  l.Fuehre("editor.gzDefinition");
  EXPECT_EQ(l.F().Hauptstatus(), Hauptfenster::kKeineDefinition);
}

TEST(Sprachbefehle, FormatierenVerwirftDieAntwortNachTippen) {
  Befehlslauf l;
  auto d = l.Oeffne(l.a);
  const std::string vorher = Befehlslauf::Text(*d);
  l.Antwort("textDocument/formatting", R"([{"range":)" + Bereich(0, 0, 0, 3) + R"(,"newText":"long"}])");
  // The server holds back its answer until "gib", which opens a gap for typing between request and
  // answer.
  l.Tue(R"({"was":"halte","methode":"textDocument/formatting"})");
  auto lauf = l.F().Befehle().AusfuehrenAsync("editor.formatieren");
  // Only when the request is in the log is the text changed, so the edit surely falls after it.
  ASSERT_TRUE(l.lauf.BisFertig([&] { return l.Empfangen("textDocument/formatting").size() == 1; }));
  const auto anfrage = l.Empfangen("textDocument/formatting").at(0);
  EXPECT_NE(anfrage.find(R"("insertSpaces":true)"), std::string::npos) << anfrage;
  d->Editor()->Document()->Ersetze(0, 0, u" ");
  l.Tue(R"({"was":"gib","methode":"textDocument/formatting"})");
  ASSERT_TRUE(l.lauf.BisFertig([&] { return lauf.IstFertig(); }));
  // Only the typed space was added; applying the held answer would have put its range, meant for
  // the old text, in the wrong place.
  EXPECT_EQ(Befehlslauf::Text(*d), " " + vorher);

  d->Editor()->Document()->Ersetze(0, 1, u"");
  // Counter-check with unchanged text: the same answer now replaces "int", the first three
  // characters, with "long".
  l.Fuehre("editor.formatieren");
  EXPECT_EQ(Befehlslauf::Text(*d), "long" + vorher.substr(3));
}

TEST(Sprachbefehle, SchluesselFolgenDenFaehigkeitenDesServers) {
  Befehlslauf l(kOhneUmbenennen);
  // A running server alone is not enough; the key appears only after a matching file has been
  // opened.
  EXPECT_FALSE(l.Schluessel("sprache.definition"));
  l.Oeffne(l.a);
  ASSERT_TRUE(l.lauf.BisFertig([&] { return l.Schluessel("sprache.definition"); }));
  EXPECT_FALSE(l.Schluessel("sprache.umbenennen"));
  // The file stays open during the change of server, so the keys must follow the new capabilities
  // without reopening it.
  l.StarteServer(kMitUmbenennen);
  ASSERT_TRUE(l.lauf.BisFertig([&] { return l.Schluessel("sprache.umbenennen"); }));
  EXPECT_TRUE(l.Schluessel("sprache.formatieren"));
}

// The result is a half-open range in UTF-16 units. The caret may stand inside the word, at its
// start or directly behind it; between two spaces the range is empty. A surrogate pair counts as
// two units, so x, the pair and y end at 4. The position 99 is limited to the text length 4,
// digits of other scripts belong to words, and "$" separates them.
TEST(Sprachbefehle, WortUmDasCaret) {
  struct Fall {
    std::u16string text;
    std::int32_t stelle;
    std::pair<std::int32_t, std::int32_t> erwartet;
  };
  const std::vector<Fall> faelle = {
      {u"a alt_12b c", 5, {2, 9}}, {u"a alt_12b c", 2, {2, 9}}, {u"a alt_12b c", 9, {2, 9}},
      {u"a  b", 2, {2, 2}},        {u"größe=1", 3, {0, 5}},     {u"x\U0001D400y z", 2, {0, 4}},
      {u"f(x)", 99, {4, 4}},       {u"٣٤ x", 0, {0, 2}},        {u"a$b", 1, {0, 1}},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(Hauptfenster::WortUm(f.text, f.stelle), f.erwartet)
        << base::Utf16ZuUtf8(f.text) << " " << f.stelle;
}

// Exactly 80 characters remain whole, and from 81 on the first 80 are followed by an ellipsis.
// Trimming also removes the no-break space, and an invalid byte becomes the replacement character
// U+FFFD.
TEST(Sprachbefehle, AnzeigeZeile) {
  EXPECT_EQ(Hauptfenster::AnzeigeZeile(" \t int x; \r"), "int x;");
  EXPECT_EQ(Hauptfenster::AnzeigeZeile(std::string(80, 'a')), std::string(80, 'a'));
  EXPECT_EQ(Hauptfenster::AnzeigeZeile(std::string(81, 'a')), std::string(80, 'a') + "…");
  EXPECT_EQ(Hauptfenster::AnzeigeZeile("\xC2\xA0ä\xFF"), "ä\xEF\xBF\xBD");
}

}  // namespace
}  // namespace velmor::studio::app
