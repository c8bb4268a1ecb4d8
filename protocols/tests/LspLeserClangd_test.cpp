// Echte Antworten von clangd auf ein kleines C++-Projekt, gelesen mit den Lesern der IDE:
// Vorschläge mit Textänderungen, Hover als Markdown, Signaturhilfe mit Stellen der Parameter,
// Definition, gemeldete Diagnosen eines Fehlers, semantische Farben mit der
// Legende des Servers und die Arbeitsbereichsänderung einer Umbenennung. Die Stellen gehen über
// LspPositionen, und eine Zeile mit einem Zeichen außerhalb der Grundebene steht vor ihnen, damit
// die Zählung in UTF-16-Einheiten auffällt. Jedes Warten ist begrenzt.

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/Prozess.h"
#include "base/TempOrdner.h"
#include "base/Utf.h"
#include "protocols/Dateiuri.h"
#include "protocols/KundenFaehigkeiten.h"
#include "protocols/LspJson.h"
#include "protocols/LspLeser.h"
#include "protocols/LspPositionen.h"
#include "protocols/RpcGegenstelle.h"
#include "protocols/tests/RpcTesthilfe.h"

namespace velmor::protocols {
namespace {

using base::JsonWert;
using namespace testhilfe;

// Die erste Diagnosenmeldung zu einer Fassung.
class Diagnosen {
 public:
  // Called for each diagnostics message. The list is read before the lock is taken, so Fuer is
  // held up only while it is stored.
  void Nimm(const RohJson& p) {
    if (!p.HatWert())
      return;
    Diagnosenliste liste = LspLeser::Diagnosen(&p.Wert(), kAbgerufeneDiagnosenMax);
    std::lock_guard sperre(sperre_);
    meldungen_.push_back(std::move(liste));
    neu_.notify_all();
  }
  // Waits until a message for this version has arrived or the deadline passes, and then returns
  // empty. The condition is tested before the first wait, so a message that came earlier is found
  // at once. The result is a copy, because Nimm may move the list's memory as soon as the lock is
  // released.
  std::optional<Diagnosenliste> Fuer(std::int32_t version) {
    std::unique_lock sperre(sperre_);
    std::optional<Diagnosenliste> gefunden;
    neu_.wait_until(sperre, Frist(), [&] {
      // In order of arrival, so the earliest match wins. A message without a version matches no
      // number.
      for (const auto& m : meldungen_)
        if (m.Version == version) {
          gefunden = m;
          return true;
        }
      return false;
    });
    return gefunden;
  }

 private:
  std::mutex sperre_;
  std::condition_variable neu_;
  std::vector<Diagnosenliste> meldungen_;
};

// Der Quelltext; "😀" steht vor jeder gefragten Stelle auf derselben Zeile.
const std::string kQuelle =
    "struct Punkt { int x; int y; };\n"
    "\n"
    "/// Gibt das **Größere** zurück.\n"
    "int groesser(int a, int b) { return a > b ? a : b; }\n"
    "\n"
    "int main() {\n"
    "  Punkt p{1, 2};\n"
    "  const char* s = \"\xF0\x9F\x98\x80\"; int w = groesser(p.x, p.y);\n"
    "  /*\xF0\x9F\x98\x80*/ p.x = w;\n"
    "  return unbekannt;\n"
    "}\n";

class LspLeserClangd : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both streams are temporaries and close at the end of their statement, so the files are
    // complete on disk before clangd starts.
    std::ofstream(ordner_.Pfad() / "compile_flags.txt") << "-std=c++20\n";
    std::ofstream(ordner_.Pfad() / "haupt.cpp") << kQuelle;
    uri_ = "file://" + (ordner_.Pfad() / "haupt.cpp").string();

    base::ProzessStart start;
    start.Programm = "clangd";
    start.Argumente = {"--log=error", "--background-index=false"};
    start.Arbeitsordner = ordner_.Pfad().string();
    start.Fehlerausgabe = base::Umleitung::Verwerfen;
    try {
      // Without clangd the test is skipped, not failed. The skip leaves SetUp at once, so g_ stays
      // empty and TearDown has nothing to shut down.
      clangd_ = base::Prozess::Starte(start);
    } catch (const base::EaFehler& fehler) {
      GTEST_SKIP() << "clangd fehlt: " << fehler.what();
    }
    g_ = std::make_unique<RpcGegenstelle>(clangd_->Ausgabe(), clangd_->Eingabe());
    // Registered before Starte, so that no message can arrive without a receiver.
    g_->BeiMeldungRoh("textDocument/publishDiagnostics", [this](RohJson p) { diagnosen_.Nimm(p); });
    g_->Starte();

    InitialisierungsParameter init{
        static_cast<std::int32_t>(::getpid()), "file://" + ordner_.Pfad().string(), nullptr, std::nullopt,
        KundenFaehigkeiten::Dokument(),        ClientInfo{"Velmor Studio", "0.1"}};
    // The protocol demands this order: the answer to initialize, then initialized, and only then
    // documents.
    auto antwort =
        Fertig(g_->FrageAsync("initialize", init, LspJson::InitialisierungsParameter(), LspJson::RohWert()));
    ASSERT_TRUE(antwort.IstErfolgreich()) << Ausgang(antwort);
    antwort_ = antwort.Ergebnis();
    faehigkeiten_ = LspLeser::Faehigkeiten(LspLeser::Feld(&antwort_.Wert(), "capabilities"));
    g_->Melde("initialized", RohJson::AusText("{}"));
    // The text must be the same kQuelle that the positions are computed from. Version 1 is what
    // the test later passes to Fuer.
    g_->Melde("textDocument/didOpen", DidOpenTextDocumentParams{TextDocumentItem{uri_, "cpp", 1, kQuelle}},
              LspJson::DidOpenTextDocumentParams());
  }

  void TearDown() override {
    // Also runs after a skipped SetUp, in which case there is no connection to close.
    if (!g_)
      return;
    // The server may be told to exit only once it has answered shutdown. The bounded wait then
    // turns a hanging process into a failure.
    auto schluss = Fertig(g_->FrageAsync("shutdown", RohJson(JsonWert())));
    EXPECT_TRUE(schluss.IstErfolgreich()) << Ausgang(schluss);
    g_->Melde("exit", RohJson(JsonWert()));
    EXPECT_TRUE(clangd_->Warte(Frist()).has_value()) << "clangd endete nicht";
  }

  // Die Position gleich hinter dem n-ten Vorkommen von muster (ab 0), in UTF-16-Einheiten.
  Position Hinter(std::string_view muster, int n = 0) const {
    std::size_t byte = kQuelle.find(muster);
    for (; n > 0; --n)
      byte = kQuelle.find(muster, byte + 1);
    EXPECT_NE(byte, std::string::npos) << muster;
    return LspPositionen::Position(kQuelle, base::Utf16Laenge(kQuelle.substr(0, byte + muster.size())));
  }
  Position Auf(std::string_view muster, int n = 0) const {
    // Steps back by the length of the pattern, which holds as long as the pattern lies on one
    // line: Auf("groesser", 1) goes from 7/40 to 7/32.
    Position p = Hinter(muster, n);
    p.Character -= static_cast<std::int32_t>(base::Utf16Laenge(muster));
    return p;
  }
  // Der Text eines Bereichs, über LspPositionen zurück in Bytes.
  static std::string TextVon(const Range& r) {
    // The way back from Hinter: position to UTF-16 index to byte. A reversed range gives an empty
    // text, so the comparison fails and substr gets no negative length.
    const std::size_t a = base::Utf8StelleVonUtf16(kQuelle, LspPositionen::Index(kQuelle, r.Start));
    const std::size_t b = base::Utf8StelleVonUtf16(kQuelle, LspPositionen::Index(kQuelle, r.End));
    return a <= b ? kQuelle.substr(a, b - a) : std::string();
  }

  // For requests that need nothing but a document and a position. If one fails, the caller gets a
  // JSON null, so the readers still have a value to work on.
  RohJson Frage(Sprachanfrage anfrage, Position position) {
    EXPECT_TRUE(faehigkeiten_.Bietet(anfrage)) << Methode(anfrage);
    auto antwort = Fertig(g_->FrageAsync(Methode(anfrage),
                                         TextDocumentPositionParams{TextDocumentIdentifier{uri_}, position},
                                         LspJson::TextDocumentPositionParams(), LspJson::RohWert()));
    EXPECT_TRUE(antwort.IstErfolgreich()) << Ausgang(antwort);
    return antwort.IstErfolgreich() ? antwort.Ergebnis() : RohJson(JsonWert());
  }

  // Members are destroyed from the bottom up, and the order matters: g_ goes before diagnosen_,
  // which its handler writes to, and before clangd_, whose streams it uses. The folder goes last,
  // when the process no longer works in it.
  base::TempOrdner ordner_{"velmor-leser"};
  std::string uri_;
  std::unique_ptr<base::Prozess> clangd_;
  Diagnosen diagnosen_;
  std::unique_ptr<RpcGegenstelle> g_;
  RohJson antwort_;
  ServerFaehigkeiten faehigkeiten_;
};

TEST_F(LspLeserClangd, AntwortenDurchDieLeser) {
  // Diagnosen: der unbekannte Name ist ein Fehler an seiner Stelle.
  const auto diagnosen = diagnosen_.Fuer(1);
  ASSERT_TRUE(diagnosen);
  EXPECT_TRUE(Dateiuri::Gleich(diagnosen->Uri, uri_));
  EXPECT_EQ(diagnosen->Verworfen, 0);
  // Other diagnostics may be present; one error at exactly this word is enough.
  bool fehlerGefunden = false;
  for (const auto& d : diagnosen->Diagnostics)
    if (d.Severity == kSchwereFehler && TextVon(d.Range) == "unbekannt") {
      fehlerGefunden = true;
      EXPECT_FALSE(d.Message.empty());
      EXPECT_EQ(d.Source, "clang");
    }
  EXPECT_TRUE(fehlerGefunden) << diagnosen->Diagnostics.size();

  // Vorschläge hinter "p." mit Textänderungen, deren Bereich an der Schreibmarke endet.
  const Position marke = Hinter("p.", 1);
  auto antwort = Fertig(g_->FrageAsync("textDocument/completion", VorschlagsParameter(uri_, marke, "."),
                                       LspJson::CompletionParams(), LspJson::RohWert()));
  ASSERT_TRUE(antwort.IstErfolgreich()) << Ausgang(antwort);
  const auto vorschlaege = LspLeser::Vorschlaege(&antwort.Ergebnis().Wert(), kVorschlaegeMax);
  std::vector<std::string> namen;
  for (const auto& v : vorschlaege.Elemente) {
    ASSERT_TRUE(v.TextEdit) << v;
    // The edit must end at the cursor. A count in bytes or characters on either side would shift
    // it, because the emoji stands before it.
    EXPECT_EQ(v.TextEdit->Range.End, marke);
    // Collects the text that would be inserted, not the label shown in the list.
    namen.push_back(v.TextEdit->NewText);
  }
  EXPECT_NE(std::find(namen.begin(), namen.end(), "x"), namen.end());
  EXPECT_NE(std::find(namen.begin(), namen.end(), "y"), namen.end());

  // Hover als Markdown wird Klartext.
  const RohJson hover = Frage(Sprachanfrage::Hover, Auf("groesser", 1));
  // Checks the raw answer first: if the server sent plain text, the checks below would pass
  // without any Markdown having been stripped.
  EXPECT_EQ(LspLeser::Text(LspLeser::Feld(LspLeser::Feld(&hover.Wert(), "contents"), "kind")), "markdown")
      << hover.AlsText();
  const auto hoverText = LspLeser::HoverText(&hover.Wert());
  ASSERT_TRUE(hoverText);
  EXPECT_NE(hoverText->find("groesser"), std::string::npos) << *hoverText;
  // This word comes from the comment above the function, where it stands between double stars, and
  // it also shows that umlauts survive.
  EXPECT_NE(hoverText->find("Größere"), std::string::npos) << *hoverText;
  EXPECT_EQ(hoverText->find('`'), std::string::npos) << *hoverText;
  EXPECT_EQ(hoverText->find("```"), std::string::npos) << *hoverText;

  // Signaturhilfe mit Stellen der Parameter im Titel.
  const RohJson signatur = Frage(Sprachanfrage::Signaturen, Hinter("p.x, "));
  // Looks at the raw answer again: the label has to be a pair of offsets, or the reader would
  // merely copy a text and the offsets would go untested.
  const JsonWert* ersterParameter = LspLeser::Feld(
      LspLeser::Feld(&LspLeser::Feld(&signatur.Wert(), "signatures")->Elemente()[0], "parameters")
          ->Elemente()
          .data(),
      "label");
  ASSERT_TRUE(ersterParameter && ersterParameter->IstFeld()) << signatur.AlsText();
  const auto hilfe = LspLeser::Signaturen(&signatur.Wert());
  ASSERT_TRUE(hilfe);
  // Aktiv can be used as an index because the reader limits it to the signatures it kept.
  const auto& s = hilfe->Signaturen[hilfe->Aktiv];
  EXPECT_EQ(s.Name, "groesser");
  EXPECT_EQ(std::vector<std::string>(s.Parameter.begin(), s.Parameter.end()),
            (std::vector<std::string>{"int a", "int b"}));
  // Counted from 0: the cursor stands behind the comma, in the second argument.
  EXPECT_EQ(hilfe->Parameter, 1);

  // Definition: die IDE kündigt Ortsverweise an; clangd antwortet trotzdem mit Orten. Beide Formen
  // müssen auf den Namen der Definition zeigen.
  const RohJson definition = Frage(Sprachanfrage::Definition, Auf("groesser", 1));
  ASSERT_TRUE(definition.Wert().IstFeld() && definition.Wert().Groesse() == 1) << definition.AlsText();
  const auto orte = LspLeser::Orte(&definition.Wert());
  ASSERT_EQ(orte.size(), 1u);
  EXPECT_TRUE(Dateiuri::Gleich(orte[0].Uri, uri_));
  EXPECT_EQ(Dateiuri::Pfad(orte[0].Uri), (ordner_.Pfad() / "haupt.cpp").string());
  // The first "groesser" in the source is the name in the definition, 3/4 to 3/12.
  EXPECT_EQ(orte[0].Range, (Range{Auf("groesser"), Hinter("groesser")}));

  // Semantische Farben mit der Legende des Servers: "groesser" ist an beiden Stellen eine Funktion,
  // und die Stelle hinter dem "😀" stimmt nur, wenn beide Seiten in UTF-16-Einheiten zählen.
  ASSERT_TRUE(faehigkeiten_.Farblegende);
  auto farben = Fertig(g_->FrageAsync("textDocument/semanticTokens/full",
                                      SemanticTokensParams{TextDocumentIdentifier{uri_}},
                                      LspJson::SemanticTokensParams(), LspJson::RohWert()));
  ASSERT_TRUE(farben.IstErfolgreich()) << Ausgang(farben);
  const auto zahlen = LspLeser::Farben(&farben.Ergebnis().Wert(), kFarbtokenMax);
  ASSERT_FALSE(zahlen.empty());
  ASSERT_EQ(zahlen.size() % 5, 0u);
  std::vector<Range> funktionen;
  Position p{0, 0};
  for (std::size_t i = 0; i < zahlen.size(); i += 5) {
    // Five numbers make a token: line step, start step, length, type, modifiers. The start is
    // relative to the previous token only on the same line, otherwise it counts from the line's
    // beginning. After a token at 7/28 the steps 0 and 4 lead to 7/32, while 1 and 4 lead to 8/4.
    p.Character = zahlen[i] == 0 ? p.Character + zahlen[i + 1] : zahlen[i + 1];
    p.Line += zahlen[i];
    const auto typ = static_cast<std::size_t>(zahlen[i + 3]);
    // Checked before the legend is indexed with it below.
    ASSERT_LT(typ, faehigkeiten_.Farblegende->TokenTypes.size());
    const Range bereich{p, {p.Line, p.Character + zahlen[i + 2]}};
    if (faehigkeiten_.Farblegende->TokenTypes[typ] == "function" && TextVon(bereich) == "groesser")
      funktionen.push_back(bereich);
  }
  // The tokens run forward through the text, so the definition comes first and the call second.
  EXPECT_EQ(funktionen, (std::vector<Range>{{Auf("groesser"), Hinter("groesser")},
                                            {Auf("groesser", 1), Hinter("groesser", 1)}}));

  // Umbenennen: eine Arbeitsbereichsänderung mit beiden Stellen.
  ASSERT_TRUE(faehigkeiten_.Bietet(Sprachanfrage::Umbenennen));
  auto umbenannt =
      Fertig(g_->FrageAsync("textDocument/rename", UmbenennungsParameter(uri_, Auf("groesser", 1), "maximum"),
                            LspJson::RenameParams(), LspJson::RohWert()));
  ASSERT_TRUE(umbenannt.IstErfolgreich()) << Ausgang(umbenannt);
  const auto bearbeitung = LspLeser::Bearbeitung(&umbenannt.Ergebnis().Wert());
  EXPECT_FALSE(bearbeitung.Fehler);
  EXPECT_FALSE(bearbeitung.HatDateiOperationen);
  ASSERT_EQ(bearbeitung.Aenderungen.size(), 1u) << umbenannt.Ergebnis().AlsText();
  EXPECT_TRUE(Dateiuri::Gleich(bearbeitung.Aenderungen[0].Uri, uri_));
  const auto& edits = bearbeitung.Aenderungen[0].Edits;
  ASSERT_EQ(edits.size(), 2u);
  for (const auto& e : edits) {
    EXPECT_EQ(e.NewText, "maximum");
    // The ranges refer to the text before the change, so they are looked up in the unchanged
    // kQuelle and must cover the old name.
    EXPECT_EQ(TextVon(e.Range), "groesser") << e;
  }
}

}  // namespace
}  // namespace velmor::protocols
