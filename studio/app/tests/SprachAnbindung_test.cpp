// Die Bindung eines Editors an einen echten Ersatz-Server über echte Rohre; die Pausen laufen auf
// einer gelenkten Uhr des Dispatchers, was der Server empfing, steht in seinem Protokoll.
#include "studio/app/SprachAnbindung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/TempOrdner.h"
#include "base/Utf.h"
#include "protocols/LspErgebnisse.h"
#include "studio/app/Start.h"
#include "studio/core/DiagnosenSammlung.h"
#include "studio/core/LspDokument.h"
#include "studio/core/tests/SprachTestbett.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/LenkbareUhr.h"

namespace velmor::studio::app {
namespace {

using namespace std::chrono_literals;

// The capabilities the substitute server announces. Change kind 2 means incremental sync in LSP,
// so edits travel as ranges. The trigger characters "." and "(" and the token legend, where index
// 0 is "variable", are what later tests rely on.
constexpr const char* kAlles =
    R"({"textDocumentSync":{"openClose":true,"change":2,"save":{"includeText":false}},)"
    R"("completionProvider":{"triggerCharacters":["."]},"signatureHelpProvider":{"triggerCharacters":["("]},)"
    R"("hoverProvider":true,"definitionProvider":true,"renameProvider":true,"documentFormattingProvider":true,)"
    R"("semanticTokensProvider":{"legend":{"tokenTypes":["variable","function"],"tokenModifiers":[]},"full":true}})";

// Counts occurrences, overlapping ones included, because the search resumes one character after
// the last hit: "aa" occurs twice in "aaa".
std::size_t Zaehle(const std::string& text, const std::string& teil) {
  std::size_t n = 0;
  for (auto p = text.find(teil); p != std::string::npos; p = text.find(teil, p + 1))
    ++n;
  return n;
}

// A minimal language for files ending in "c". Neither a highlighting name nor rules are set here;
// the highlighting test starts from that state and adds them one by one.
protocol::SprachBeitrag ErsatzSprache(const std::string& id = "ersatz") {
  protocol::SprachBeitrag s;
  s.Id = id;
  s.Name = "Ersatz";
  s.Endungen = protocols::Feld<std::string>({"c"});
  return s;
}

// Ein Editor mit Bindung, der Ersatz-Server mit den gegebenen Fähigkeiten, ein Dispatcher dieses
// Threads auf einer gelenkten Uhr.
struct Bindungslauf {
  // The order of these fields matters. The clock is built on zeit and the dispatcher holds a
  // pointer to the clock, so both are declared before it and destroyed after it.
  base::Testuhr zeit;
  ui::LenkbareUhr uhr{zeit};
  std::shared_ptr<ui::Dispatcher> d;
  core::test::SprachTestbett bett;
  base::TempOrdner ordner{"velmor-bindung"};
  ui::Ref<ui::CodeEditor> editor;
  std::shared_ptr<SprachAnbindung> b;

  // The dispatcher comes first, because waiting for the server already turns it. The text is set
  // before the binding exists, so it reaches the server with didOpen and not as a change. The
  // constructor waits until the server has logged didOpen, so each test begins with an opened
  // document.
  explicit Bindungslauf(std::u16string_view text = u"", std::string faehigkeiten = kAlles) {
    ui::DispatcherOptionen optionen;
    optionen.uhr = &uhr;
    d = ui::Dispatcher::Erzeuge(optionen);
    RegistriereBibliotheken();
    Starte("ersatz", faehigkeiten);
    editor = ui::Neu<ui::CodeEditor>();
    editor->Document()->SetzeText(text);
    b = SprachAnbindung::Erzeuge(editor, (ordner.Pfad() / "a.c").string(), ErsatzSprache(), bett.dienste,
                                 &bett.diagnosen, d);
    EXPECT_TRUE(Empfaengt("textDocument/didOpen"));
  }
  // The binding ends first, while editor, dispatcher and services still exist. The dispatcher is
  // disposed last, since the wait below still needs it to run the remaining continuations.
  ~Bindungslauf() {
    b->Dispose();
    // Die abgebrochene Farbanfrage endet über den Dispatcher; er muss sie noch sehen.
    EXPECT_TRUE(Bis([&] { return !b->FarbenUnterwegs(); }));
    b.reset();
    editor.reset();
    d->Dispose();
  }
  // Starts a substitute server for a language and waits until its client is available. It returns
  // void because the ASSERT macros need that; a failure leaves only this method, not the calling
  // test.
  void Starte(const std::string& sprache, const std::string& faehigkeiten) {
    auto start = bett.Start(sprache);
    start.Umgebung = protocols::Abbildung({{"VELMOR_ERSATZSERVER_PROTOKOLL", bett.Protokolldatei(sprache)},
                                           {"VELMOR_ERSATZSERVER_FAEHIGKEITEN", faehigkeiten}});
    auto text = Warte(bett.dienste->StarteAsync(start));
    // The awaited value is an error text; empty means the start succeeded. The client may still
    // appear later, hence the second wait.
    ASSERT_FALSE(text) << *text;
    ASSERT_TRUE(Bis([&] { return bett.dienste->Kunde(sprache) != nullptr; }))
        << bett.dienste->Zustand(sprache).first << " " << bett.dienste->Zustand(sprache).second.value_or("")
        << " " << ::testing::PrintToString(bett.Kanal(sprache));
  }
  // Repeats until a pass finds nothing to do, so work queued by other work runs too. The steered
  // clock stands still here, so no pause runs out through turning alone.
  void Drehe() {
    while (d->Abarbeiten(ui::DispatcherPrioritaet::Hintergrund) > 0) {
    }
  }
  // Moves the steered clock and then runs what has become due. Tests use this to reach the exact
  // millisecond at which a pause ends.
  void Vergehe(std::chrono::milliseconds dauer) {
    uhr.Vergehe(dauer);
    Drehe();
  }
  template <class F>
  bool Bis(F bedingung) {
    // The deadline uses the real clock, because the server answers in real time while the steered
    // clock stands still. Waiting here therefore never lets a pause of the binding expire. The
    // condition is checked before the deadline, so one that already holds returns at once.
    const auto ende = std::chrono::steady_clock::now() + 20s;
    while (!bedingung()) {
      if (std::chrono::steady_clock::now() > ende)
        return false;
      Drehe();
      std::this_thread::sleep_for(2ms);
    }
    return true;
  }
  // Start and end are the same, so nothing is replaced and the text is purely inserted. Positions
  // count UTF-16 units.
  void Tippe(int stelle, std::u16string_view text) { editor->Document()->Ersetze(stelle, stelle, text); }
  std::vector<std::string> Empfangen(const std::string& praefix) const {
    return bett.Empfangen("ersatz", praefix);
  }
  // Die Zeilennummer der ersten Zeile mit dem Präfix im Protokoll.
  std::ptrdiff_t Stelle(const std::string& praefix) const {
    const auto alle = bett.Empfangen("ersatz");
    for (std::size_t i = 0; i < alle.size(); ++i)
      if (alle[i].starts_with(praefix))
        return static_cast<std::ptrdiff_t>(i);
    return -1;
  }
  void Tue(const std::string& json) { bett.Tue(json); }
  // Wartet, bis der Server so viele Nachrichten mit dem Präfix empfing, und dreht dabei den
  // Dispatcher: an ihm hängen auch die Fortsetzungen der Sprachdienste.
  bool Empfaengt(const std::string& praefix, std::size_t anzahl = 1) {
    return Bis([&] { return Empfangen(praefix).size() >= anzahl; });
  }
  // Turns the dispatcher until the task is finished and moves its result out. EXPECT is used
  // because ASSERT cannot stand in a method that returns a value.
  template <class T>
  T Warte(base::Aufgabe<T> a) {
    EXPECT_TRUE(Bis([&] { return a.IstFertig(); }));
    return std::move(a).Ergebnis();
  }
};

// The pause is 150 ms and begins anew with each keystroke. Keys fall at 0, 50 and 100 ms; at 249
// ms all three are still pending, at 250 ms they go out. Counted from the first key, the pause
// would have ended at 150 ms.
TEST(SprachAnbindung, AnschlaegeEinerPauseGehenAlsEinDidChange) {
  Bindungslauf l;
  l.Tippe(0, u"a");
  l.Vergehe(50ms);
  l.Tippe(1, u"b");
  l.Vergehe(50ms);
  l.Tippe(2, u"c");
  l.Vergehe(149ms);
  EXPECT_EQ(l.b->Ausstehend(), 3u);
  l.Vergehe(1ms);
  EXPECT_EQ(l.b->Ausstehend(), 0u);
  ASSERT_TRUE(l.Empfaengt("textDocument/didChange"));
  const auto aenderungen = l.Empfangen("textDocument/didChange");
  ASSERT_EQ(aenderungen.size(), 1u);
  // The three keystrokes share one message but stay three separate edits, each with its own range.
  EXPECT_EQ(Zaehle(aenderungen[0], "\"range\""), 3u);
  // The version counts edits, not messages: 1 at opening plus three keystrokes gives 4, and the
  // next keystroke below gives 5.
  EXPECT_NE(aenderungen[0].find("\"version\":4"), std::string::npos) << aenderungen[0];

  // Ein Anschlag, dann sofort Vorschläge: die Änderung geht vor der Anfrage hinaus.
  l.Tippe(3, u"d");
  // The clock is not moved after the fourth keystroke, so its pause cannot have ended. Only the
  // request itself can have pushed the change out; otherwise the server would complete against the
  // old text.
  auto liste = std::make_shared<std::vector<ui::CodeVorschlag>>();
  l.Warte(l.b->VorschlaegeAsync(l.editor->Document(), 4, liste, {}));
  ASSERT_TRUE(l.Empfaengt("textDocument/completion"));
  // The clock stands at 250 ms, short of the 300 ms after which colours are requested, so no
  // colour request gets between the last two messages.
  const auto alle = l.Empfangen("textDocument/");
  ASSERT_GE(alle.size(), 3u);
  EXPECT_TRUE(alle[alle.size() - 2].starts_with("textDocument/didChange")) << alle[alle.size() - 2];
  EXPECT_NE(alle[alle.size() - 2].find("\"version\":5"), std::string::npos);
  EXPECT_TRUE(alle.back().starts_with("textDocument/completion"));
}

// An LSP position cannot lie between CR and LF, as both form one line end. The insertion at offset
// 2 is therefore sent as a replacement of the whole line end, from 0:1 to 1:0, with CR, x and LF
// as new text.
TEST(SprachAnbindung, EinfuegenZwischenCrUndLfReichtUeberBeide) {
  Bindungslauf l(u"a\r\nb");
  l.Tippe(2, u"x");
  // Sends the pending change directly, without waiting for the pause.
  l.b->Sende();
  ASSERT_TRUE(l.Empfaengt("textDocument/didChange"));
  const auto zeile = l.Empfangen("textDocument/didChange").at(0);
  EXPECT_NE(zeile.find(R"("range":{"start":{"line":0,"character":1},"end":{"line":1,"character":0}})"),
            std::string::npos)
      << zeile;
  EXPECT_NE(zeile.find(R"("text":"\rx\n")"), std::string::npos) << zeile;
  // The binding's own copy must match the editor: CR and LF are now separated by the x.
  EXPECT_EQ(l.b->Dokument()->Text(), "a\rx\nb");
}

TEST(SprachAnbindung, SpaeteFarbenFallenWegUndDieNaechstenGelten) {
  Bindungslauf l(u"int x;");
  // The five numbers are one token in LSP form: line offset 0, start 4, length 1, type 0 and no
  // modifiers. That is the x in "int x;", which explains the expected start of 4 at the end.
  l.Tue(R"({"was":"antwort","methode":"textDocument/semanticTokens/full","ergebnis":{"data":[0,4,1,0,0]}})");
  // The server holds its answer back until "gib" releases it, so the keystroke below surely falls
  // between request and answer.
  l.Tue(R"({"was":"halte","methode":"textDocument/semanticTokens/full"})");
  l.Vergehe(300ms);
  ASSERT_TRUE(l.Empfaengt("textDocument/semanticTokens/full"));
  // Ein Anschlag, während die Antwort aussteht: sie gilt nicht mehr.
  l.Tippe(6, u" ");
  l.Tue(R"({"was":"gib","methode":"textDocument/semanticTokens/full"})");
  // That nothing happens cannot be awaited as a condition. The loop gives the late answer about
  // 100 ms of real time to arrive, while the steered clock stands still and no new request can
  // start.
  for (int i = 0; i < 20; ++i) {
    l.Drehe();
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_TRUE(l.editor->Farbabschnitte().empty());
  // The keystroke has planned a fresh request, which goes out after its own pause. The space was
  // added behind the x, so the token's position still holds.
  l.Vergehe(300ms);
  ASSERT_TRUE(l.Bis([&] { return !l.editor->Farbabschnitte().empty(); }));
  EXPECT_EQ(l.editor->Farbabschnitte().size(), 1u);
  EXPECT_EQ(l.editor->Farbabschnitte()[0].Anfang, 4);
}

// Counts restarts of all languages together. That is why the test below waits for 1 after the
// first crash and for 2 after the second.
std::size_t Neustarts(const Bindungslauf& l) {
  std::size_t n = 0;
  for (const auto& z : l.bett.Zustaende())
    n += std::get<1>(z) == "neugestartet";
  return n;
}

TEST(SprachAnbindung, NeustartFragtNurDieEigeneSpracheNachFarben) {
  Bindungslauf l(u"int x;");
  l.Vergehe(300ms);
  ASSERT_TRUE(l.Empfaengt("textDocument/semanticTokens/full"));
  l.Starte("anders", kAlles);
  l.bett.Tue(R"({"was":"absturz"})", "anders");
  ASSERT_TRUE(l.Bis([&] { return Neustarts(l) >= 1; }));
  l.Drehe();
  // If the restart of the other language had planned colours here, this would send the request.
  // The real wait after it leaves time for such a message to reach the server's log.
  l.Vergehe(300ms);
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(l.Empfangen("textDocument/semanticTokens/full").size(), 1u);

  // Taken before the crash, so that a higher count later proves a plan made because of the
  // restart.
  const auto geplant = l.b->FarbenGeplant();
  l.bett.Tue(R"({"was":"absturz"})");
  ASSERT_TRUE(l.Bis([&] { return Neustarts(l) >= 2; }));
  ASSERT_TRUE(l.Bis([&] { return l.bett.dienste->Kunde("ersatz") != nullptr; }));
  // Die Meldung des Neustarts erreicht die Bindung über den Dispatcher, vielleicht erst nach der
  // des Testbetts: erst wenn sie neu geplant hat, läuft ihre Pause.
  ASSERT_TRUE(l.Bis([&] { return l.b->FarbenGeplant() > geplant && l.b->Kunde() != nullptr; }));
  l.Drehe();
  // One millisecond before the end of the pause there must be no new request; the last millisecond
  // then releases it. The log survives the restart, so the request from before the crash still
  // counts as the first.
  l.Vergehe(299ms);
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(l.Empfangen("textDocument/semanticTokens/full").size(), 1u);
  l.Vergehe(1ms);
  EXPECT_TRUE(l.Empfaengt("textDocument/semanticTokens/full", 2));
}

TEST(SprachAnbindung, DiagnosenMitCodeSchwereUndEinmaligemSetzen) {
  Bindungslauf l(u"abc\ndef");
  const auto diagnose = [&](int zeile, int von, int bis, core::DiagnoseSchwere schwere,
                            protocols::Textwert code) {
    core::SprachDiagnose d;
    d.Uri = l.b->Dokument()->Uri();
    d.Sprache = "ersatz";
    d.Bereich = {{zeile, von}, {zeile, bis}};
    d.Schwere = schwere;
    d.Code = std::move(code);
    d.Meldung = "m";
    return d;
  };
  // Deliberately out of order and partly outside the text. The second entry ends behind its line
  // and the last lies on a line that does not exist.
  const std::vector<core::SprachDiagnose> eingang = {
      diagnose(1, 0, 2, core::DiagnoseSchwere::Fehler, "E1"),
      diagnose(0, 1, 9, core::DiagnoseSchwere::Warnung, std::nullopt),
      diagnose(0, 0, 0, core::DiagnoseSchwere::Hinweis, std::nullopt),
      diagnose(7, 0, 1, core::DiagnoseSchwere::Meldung, std::nullopt),
  };
  // The counter shows how often the editor was given diagnostics, which the list itself could not
  // reveal if it were set again unchanged.
  const auto vorher = l.b->DiagnosenGesetzt();
  l.bett.diagnosen.SetzeQuelle("test", eingang);
  ASSERT_TRUE(l.Bis([&] { return l.editor->Diagnosen().size() == 4; }));
  const std::vector<ui::CodeDiagnose> erwartet = {
      {0, 0, ui::CodeSchwere::Hinweis, "m"},
      {1, 2, ui::CodeSchwere::Warnung, "m"},
      {4, 2, ui::CodeSchwere::Fehler, "E1: m"},
      {7, 0, ui::CodeSchwere::Hinweis, "m"},
  };
  EXPECT_EQ(l.editor->Diagnosen(), erwartet);
  EXPECT_EQ(l.b->DiagnosenGesetzt(), vorher + 1);
  // Dieselben Diagnosen noch einmal gemeldet: der Editor bleibt, wie er ist.
  for (int i = 0; i < 3; ++i)
    l.bett.diagnosen.SetzeQuelle("test", eingang);
  l.Drehe();
  EXPECT_EQ(l.b->DiagnosenGesetzt(), vorher + 1);

  // Nach dem Ende ändert keine Meldung mehr etwas; ein zweites Ende tut nichts.
  l.b->Dispose();
  l.b->Dispose();
  EXPECT_TRUE(l.Empfaengt("textDocument/didClose"));
  // Emptying the source would clear the editor if the binding still listened; the old diagnostics
  // must remain.
  l.bett.diagnosen.SetzeQuelle("test", {});
  l.Drehe();
  EXPECT_EQ(l.editor->Diagnosen(), erwartet);
  EXPECT_EQ(l.Empfangen("textDocument/didClose").size(), 1u);
}

TEST(SprachAnbindung, VorschlaegeAlsTabelle) {
  struct Fall {
    const char* name;
    protocols::CompletionItem item;
    ui::CodeVorschlag erwartet;
  };
  // Builds a completion item from the parts a case varies. Without further arguments it has no
  // insert text, no edit and plain text format.
  const auto item = [](std::string label, std::int32_t art, protocols::Textwert einfuegen = std::nullopt,
                       std::optional<protocols::TextEdit> edit = std::nullopt,
                       std::int32_t format = protocols::kEinfacherText) {
    protocols::CompletionItem i;
    i.Label = std::move(label);
    i.Kind = art;
    i.InsertText = std::move(einfuegen);
    i.TextEdit = std::move(edit);
    i.InsertTextFormat = format;
    return i;
  };
  using A = ui::CodeVorschlagArt;
  // Der Wortanfang liegt bei (2, 4), das Caret in Zeile 2; der Punkt davor bei (2, 3).
  const protocols::TextEdit amWort{{{2, 4}, {2, 6}}, "laenge"};
  // This edit begins one character before the word and would also replace the dot. It cannot be
  // expressed as replacing the word, so the case expects the insert text "lg" instead.
  const protocols::TextEdit amPunkt{{{2, 3}, {2, 6}}, "->laenge"};
  // An edit that ends on another line is not used either; with no insert text, the label alone
  // remains.
  const protocols::TextEdit andereZeile{{{2, 4}, {3, 0}}, "weit"};
  auto mitAllem = item("f", 3, "f()");
  mitAllem.Detail = "int f()";
  mitAllem.SortText = "01";
  mitAllem.FilterText = "ff";
  // An expected insert text is left out where it equals the label. An edit at the word start wins
  // over the insert text: "laenge" replaces "x" and then matches the label. In snippet format
  // placeholders shrink to their defaults, so "printf(${1:fmt}, $0)" becomes "printf(fmt, )".
  const std::vector<Fall> faelle = {
      {"Methode", item("m", 2), {"m", A::Funktion}},
      {"Konstruktor", item("k", 4), {"k", A::Funktion}},
      {"Feld", item("x", 5), {"x", A::Variable}},
      {"Aufzählwert", item("E", 20), {"E", A::Variable}},
      {"Struktur", item("S", 22), {"S", A::Typ}},
      {"Typparameter", item("T", 25), {"T", A::Typ}},
      {"Schlüsselwort", item("int", 14), {"int", A::Schluesselwort}},
      {"Schnipsel als Art", item("for", 15), {"for", A::Ausschnitt}},
      {"Operator", item("+", 24), {"+", A::Text}},
      {"ohne Art", item("t", 0), {"t", A::Text}},
      {"alles übernommen", mitAllem, {"f", A::Funktion, "int f()", "f()", "01", "ff"}},
      {"Einfügen gleich Titel", item("len", 5, "len"), {"len", A::Variable}},
      {"Bearbeitung am Wortanfang", item("laenge", 5, "x", amWort), {"laenge", A::Variable}},
      {"Bearbeitung am Punkt", item("laenge", 5, "lg", amPunkt), {"laenge", A::Variable, std::nullopt, "lg"}},
      {"Bearbeitung über die Zeile", item("weit", 5, std::nullopt, andereZeile), {"weit", A::Variable}},
      {"Schnipsel",
       item("printf", 3, "printf(${1:fmt}, $0)", std::nullopt, protocols::kSnippet),
       {"printf", A::Funktion, std::nullopt, "printf(fmt, )"}},
      {"Schnipsel in der Bearbeitung",
       item("g", 3, std::nullopt, protocols::TextEdit{{{2, 4}, {2, 6}}, "g(${1})"}, protocols::kSnippet),
       {"g", A::Funktion, std::nullopt, "g()"}},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(SprachAnbindung::Vorschlag(f.item, {2, 4}, 2), f.erwartet) << f.name;
}

TEST(SprachAnbindung, VorschlaegeParameterhilfeUndKurzinfoUeberDenServer) {
  Bindungslauf l(u"s.");
  l.Tue(
      R"({"was":"antwort","methode":"textDocument/completion","ergebnis":)"
      R"({"isIncomplete":false,"items":[{"label":"laenge","kind":5,"textEdit":)"
      R"({"range":{"start":{"line":0,"character":2},"end":{"line":0,"character":2}},"newText":"laenge"}}]}})");
  // The second piece uses the delimiter j because the label ends in a parenthesis followed by a
  // quote, which would end a plain raw string early.
  l.Tue(R"({"was":"antwort","methode":"textDocument/signatureHelp","ergebnis":)"
        R"j({"signatures":[{"label":"f(int a, int b)","parameters":[{"label":"int a"},{"label":"int b"}]}],)j"
        R"("activeSignature":0,"activeParameter":1}})");
  // The dot counts as a trigger because the server announced it in kAlles; x was not announced.
  EXPECT_TRUE(l.b->IstAusloeser(u'.'));
  EXPECT_FALSE(l.b->IstAusloeser(u'x'));
  auto liste = std::make_shared<std::vector<ui::CodeVorschlag>>();
  l.Warte(l.b->VorschlaegeAsync(l.editor->Document(), 2, liste, {}));
  ASSERT_EQ(liste->size(), 1u);
  EXPECT_EQ((*liste)[0], (ui::CodeVorschlag{"laenge", ui::CodeVorschlagArt::Variable}));
  // The caret stands right behind the dot, so the request must carry trigger kind 2, which in LSP
  // means a trigger character, together with that character.
  const auto anfrage = l.Empfangen("textDocument/completion").at(0);
  EXPECT_NE(anfrage.find(R"("triggerKind":2)"), std::string::npos) << anfrage;
  EXPECT_NE(anfrage.find(R"("triggerCharacter":".")"), std::string::npos) << anfrage;

  const auto hilfe = l.Warte(l.b->SignaturenAsync(l.editor->Document(), 1, "f", {}));
  ASSERT_TRUE(hilfe);
  ASSERT_EQ(hilfe->Signaturen.size(), 1u);
  // The name is the part of the label before the parenthesis. The active parameter counts from 0,
  // so 1 means "int b".
  EXPECT_EQ(hilfe->Signaturen[0].Name, "f");
  EXPECT_EQ(*hilfe->Signaturen[0].Parameter, (std::vector<std::string>{"int a", "int b"}));
  EXPECT_EQ(hilfe->Parameter, 1);
  EXPECT_EQ(l.Warte(l.b->KurzinfoAsync(l.editor->Document(), 0, {})), std::optional<std::string>("ersatz"));
}

TEST(SprachAnbindung, OhneBereitenServerNichts) {
  Bindungslauf l(u"x.");
  l.Warte(l.bett.dienste->DisposeAsync());
  // The binding learns of the end through the dispatcher, so the test waits until it has let go of
  // its client.
  ASSERT_TRUE(l.Bis([&] { return l.b->Kunde() == nullptr; }));
  // The trigger characters come from the server, so without one even the dot is none. The requests
  // below must still finish, with empty results, or the editor would wait for them.
  EXPECT_FALSE(l.b->IstAusloeser(u'.'));
  auto liste = std::make_shared<std::vector<ui::CodeVorschlag>>();
  l.Warte(l.b->VorschlaegeAsync(l.editor->Document(), 2, liste, {}));
  EXPECT_TRUE(liste->empty());
  EXPECT_FALSE(l.Warte(l.b->SignaturenAsync(l.editor->Document(), 1, "f", {})));
  EXPECT_FALSE(l.Warte(l.b->KurzinfoAsync(l.editor->Document(), 0, {})));
}

TEST(SprachAnbindung, HervorhebungAusRegeln) {
  auto s = ErsatzSprache();
  // With neither a name nor rules there is no highlighting, and an unknown name gives none either.
  EXPECT_EQ(SprachAnbindung::Hervorhebung(s), nullptr);
  s.Hervorhebung = "gibtsnicht";
  EXPECT_EQ(SprachAnbindung::Hervorhebung(s), nullptr);
  protocol::RegelBeitrag r;
  r.Schluesselwoerter = protocols::Feld<std::string>({"wenn", "sonst"});
  r.Zeilenkommentar = "#";
  r.BlockAnfang = "(*";
  r.Zeichenketten = protocols::Feld<protocol::ZeichenkettenBeitrag>({{"\"", false}});
  s.Regeln = r;
  // The unknown name is still set here, so the rules alone suffice to build a highlighting.
  EXPECT_NE(SprachAnbindung::Hervorhebung(s), nullptr);
  // An escape of two characters makes the whole highlighting fail, not just the escape. The rules
  // are assigned again because the language holds its own copy of r.
  r.Fluchtzeichen = "ab";
  s.Regeln = r;
  EXPECT_EQ(SprachAnbindung::Hervorhebung(s), nullptr);
}

}  // namespace
}  // namespace velmor::studio::app
