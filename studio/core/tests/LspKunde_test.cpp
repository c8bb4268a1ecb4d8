/*
 * Runs an LspKunde against a scripted Gegenserver and checks both ends: what each call returns and
 * which JSON messages the server recorded. A test first sets capabilities and replies, then calls
 * Starte, builds the client from s.Kunde() and finishes InitialisiereAsync before it asks
 * anything. Notifications have no reply, so the tests wait with WarteAuf for a later message
 * before they read the ones sent ahead of it. Capabilities decide what may leave the client;
 * replies with an error code must turn into empty results.
 */
#include "studio/core/LspKunde.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocols/Dateiuri.h"
#include "studio/core/tests/SprachTesthilfe.h"

namespace velmor::studio::core {
namespace {

using test::Gegenserver;
using namespace std::chrono_literals;

// Allows every request that FrageAlles makes. Here textDocumentSync is the bare number 2, which
// the client reports as Abgleich; the test of the sync modes uses the object form instead.
constexpr const char* kAlles = R"({"textDocumentSync":2,"completionProvider":{},"hoverProvider":true,
  "signatureHelpProvider":{},"definitionProvider":true,"renameProvider":true,
  "documentFormattingProvider":true,"diagnosticProvider":{},
  "semanticTokensProvider":{"full":true,"legend":{"tokenTypes":["a"],"tokenModifiers":[]}}})";

template <class T>
T Hole(base::Aufgabe<T> a) {
  // A reply that never comes is recorded as a failure here. It has to be EXPECT, because gtest's
  // ASSERT macros only work in functions that return void.
  EXPECT_TRUE(a.Warte(std::chrono::steady_clock::now() + test::kWarteGrenze));
  return std::move(a).Ergebnis();
}

protocol::SprachStartParameter Start() {
  protocol::SprachStartParameter s;
  s.Optionen = protocols::RohJson::AusText(R"({"x":1})");
  return s;
}

// Alle Anfragen eines Clients einmal, und ob eine Antwort kam.
std::vector<bool> FrageAlles(LspKunde& k) {
  const std::string uri = "file:///p/a.cpp";
  // A braced list is evaluated from left to right, so each request is answered before the next one
  // goes out, and every result has a fixed place: 0 is completion, 7 the semantic tokens. The
  // tests compare the whole vector with eight equal values.
  return {
      Hole(k.VorschlaegeAsync(uri, {0, 0}, std::nullopt)).has_value(),
      Hole(k.DiagnosenAbrufenAsync(uri)).has_value(),
      Hole(k.SignaturenAsync(uri, {0, 0})).has_value(),
      Hole(k.HoverAsync(uri, {0, 0})).has_value(),
      Hole(k.DefinitionAsync(uri, {0, 0})).has_value(),
      Hole(k.UmbenennenAsync(uri, {0, 0}, "neu")).has_value(),
      Hole(k.FormatierenAsync(uri, 4, true)).has_value(),
      Hole(k.FarbenAsync(uri)).has_value(),
  };
}

// The result JSON is the same for every code, so only fehlercode decides whether the client may
// report a value. Call this before Starte, as the tests do.
void BeantworteAlles(Gegenserver& s, std::int32_t fehlercode = 0) {
  s.Beantworte("textDocument/completion", {R"({"isIncomplete":false,"items":[{"label":"f"}]})", fehlercode});
  s.Beantworte("textDocument/diagnostic", {R"({"kind":"full","items":[]})", fehlercode});
  // The label contains a closing parenthesis followed by a quote, which would end a plain R"(
  // literal; the delimiter j prevents that.
  s.Beantworte("textDocument/signatureHelp", {R"j({"signatures":[{"label":"f(int)"}]})j", fehlercode});
  s.Beantworte("textDocument/hover", {R"({"contents":"text"})", fehlercode});
  s.Beantworte("textDocument/definition", {"[]", fehlercode});
  s.Beantworte("textDocument/rename", {R"({"changes":{}})", fehlercode});
  s.Beantworte("textDocument/formatting", {"[]", fehlercode});
  // Semantic tokens come as five integers each, so this reply describes exactly one token.
  s.Beantworte("textDocument/semanticTokens/full", {R"({"data":[0,0,1,0,0]})", fehlercode});
  s.Beantworte("workspace/executeCommand", {R"({"ok":true})", fehlercode});
}

// The folder has a space and a trailing slash: the space must be encoded in the URI, and the name
// must still come out as "mein projekt" and not as an empty last segment.
TEST(LspKunde, HandschlagNenntWurzelOptionenUndFaehigkeiten) {
  Gegenserver s;
  s.Faehigkeiten(kAlles);
  s.Starte();
  LspKunde k(s.Kunde(), "cpp");
  Hole(k.InitialisiereAsync(Start(), "/tmp/mein projekt/"));
  // "initialized" is a notification, so the end of InitialisiereAsync does not show that the
  // server has read it. Once it is there, the earlier "initialize" is recorded too.
  ASSERT_TRUE(s.WarteAuf("initialized"));
  const auto init = s.Nachrichten("initialize");
  ASSERT_EQ(init.size(), 1u);
  const auto p = protocols::RohJson::AusText(init[0].Parameter);
  const std::string root = protocols::Dateiuri::Von("/tmp/mein projekt/");
  // Searching for fragments keeps the test independent of the order of the fields and of further
  // fields in the request.
  EXPECT_NE(init[0].Parameter.find("\"rootUri\":\"" + root + "\""), std::string::npos) << init[0].Parameter;
  EXPECT_NE(init[0].Parameter.find("\"name\":\"mein projekt\""), std::string::npos);
  EXPECT_NE(init[0].Parameter.find("\"initializationOptions\":{\"x\":1}"), std::string::npos);
  EXPECT_NE(init[0].Parameter.find("\"clientInfo\":{\"name\":\"Velmor.Studio\""), std::string::npos);
  EXPECT_NE(init[0].Parameter.find("\"positionEncodings\":[\"utf-16\"]"), std::string::npos);
  EXPECT_EQ(s.Nachrichten("initialized")[0].Parameter, "{}");
  EXPECT_EQ(k.Faehigkeiten().Abgleich, 2);
  EXPECT_TRUE(k.Oeffnet());

  // Ohne Arbeitsordner weder Wurzel noch Ordner.
  const auto ohne = LspKunde::Parameter(Start(), std::nullopt);
  EXPECT_FALSE(ohne.RootUri);
  EXPECT_FALSE(ohne.WorkspaceFolders);
}

TEST(LspKunde, OhneFaehigkeitenGehtNichtsHinaus) {
  for (const char* antwort : {"", "{}"}) {
    SCOPED_TRACE(antwort);
    Gegenserver s;
    s.Faehigkeiten(antwort);
    // Valid replies are ready although nothing should ask for them. A request that slipped out
    // would therefore yield a value and turn one of the eight entries to true.
    BeantworteAlles(s);
    s.Starte();
    LspKunde k(s.Kunde(), "cpp");
    Hole(k.InitialisiereAsync(Start(), std::nullopt));
    LspDokument d("file:///p/a.cpp", "cpp", "int x;");
    k.Geoeffnet(&d);
    // Aendere changes the mirrored text and returns the matching event; the client is only told
    // about it by Geaendert.
    auto e = d.Aendere(0, 0, "x");
    std::vector<protocols::TextDocumentContentChangeEvent> ev{e};
    k.Geaendert(&d, &ev);
    k.Gespeichert(&d);
    k.Geschlossen(d.Uri());
    EXPECT_EQ(FrageAlles(k), std::vector<bool>(8, false));
    // Eine Meldung hinterher zeigt, dass davor nichts unterwegs war.
    k.Melde("eigen/ping", std::nullopt);
    ASSERT_TRUE(s.WarteAuf("eigen/ping"));
    std::vector<std::string> methoden;
    for (auto& n : s.Nachrichten())
      methoden.push_back(n.Methode);
    // The full list is compared, so a didOpen, didChange, didSave or didClose would show up just
    // as a request would.
    EXPECT_EQ(methoden, (std::vector<std::string>{"initialize", "initialized", "eigen/ping"}));
    EXPECT_EQ(s.Nachrichten("eigen/ping")[0].Parameter, "{}");
  }
}

TEST(LspKunde, TorOffenAntwortenGelesenFehlerantwortenErgebenNichts) {
  // Code 0 must give eight values, the negative code eight empty results, from otherwise identical
  // replies.
  for (const std::int32_t code : {0, -32603}) {
    SCOPED_TRACE(code);
    Gegenserver s;
    s.Faehigkeiten(kAlles);
    BeantworteAlles(s, code);
    s.Starte();
    LspKunde k(s.Kunde(), "cpp");
    Hole(k.InitialisiereAsync(Start(), std::nullopt));
    EXPECT_EQ(FrageAlles(k), std::vector<bool>(8, code == 0));
    // Exactly one message: an error reply must not make the client ask again.
    EXPECT_EQ(s.Nachrichten("textDocument/completion").size(), 1u);
  }
  Gegenserver s;
  s.Faehigkeiten(kAlles);
  BeantworteAlles(s);
  s.Starte();
  LspKunde k(s.Kunde(), "cpp");
  Hole(k.InitialisiereAsync(Start(), std::nullopt));
  EXPECT_EQ(*Hole(k.HoverAsync("file:///p/a.cpp", {0, 0})), "text");
  // The trigger character has to reach the server as triggerKind 2 together with the character
  // itself. This server has seen no other completion request, so index 0 below is this one.
  const auto v = Hole(k.VorschlaegeAsync("file:///p/a.cpp", {1, 2}, "."));
  ASSERT_TRUE(v);
  EXPECT_EQ(v->Elemente[0].Label, "f");
  EXPECT_NE(s.Nachrichten("textDocument/completion")[0].Parameter.find(
                R"("context":{"triggerKind":2,"triggerCharacter":"."})"),
            std::string::npos);
  EXPECT_EQ(Hole(k.FarbenAsync("file:///p/a.cpp"))->size(), 5u);
  // Nur "workspace/executeCommand" geht roh hinaus.
  EXPECT_FALSE(Hole(k.FrageRohAsync("textDocument/references", protocols::RohJson::AusText("{}"))));
  const auto roh = Hole(k.FrageRohAsync("workspace/executeCommand", protocols::RohJson::AusText("[1]")));
  ASSERT_TRUE(roh);
  EXPECT_EQ(roh->AlsText(), R"({"ok":true})");
  EXPECT_TRUE(s.Nachrichten("textDocument/references").empty());
  EXPECT_EQ(s.Nachrichten("workspace/executeCommand")[0].Parameter, "[1]");

  // Getrennt: nichts, ohne zu senden.
  s.Kunde()->Dispose();
  EXPECT_EQ(FrageAlles(k), std::vector<bool>(8, false));
}

TEST(LspKunde, AbgleichGanzStueckweiseUndKeiner) {
  struct Fall {
    int abgleich;
    std::vector<std::string> aenderungen;  // JSON der contentChanges, oder leer: kein didChange
  };
  const std::vector<Fall> faelle = {
      {0, {}},
      {1, {R"([{"text":"xyab\r\n"}])"}},
      {2,
       {R"([{"range":{"start":{"line":0,"character":0},"end":{"line":0,"character":0}},"text":"x"},)"
        R"({"range":{"start":{"line":0,"character":1},"end":{"line":0,"character":1}},"text":"y"}])"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.abgleich);
    Gegenserver s;
    // openClose and save stay switched on in all three cases, so didOpen, didSave and didClose are
    // expected even when change is 0.
    s.Faehigkeiten(R"({"textDocumentSync":{"openClose":true,"change":)" + std::to_string(f.abgleich) +
                   R"(,"save":{"includeText":true}}})");
    s.Starte();
    LspKunde k(s.Kunde(), "cpp");
    Hole(k.InitialisiereAsync(Start(), std::nullopt));
    LspDokument d("file:///p/a.cpp", "cpp", "ab\r\n");
    k.Geoeffnet(&d);
    // The list is evaluated in order: "ab\r\n" becomes "xab\r\n", then "xyab\r\n", and the version
    // goes from 1 to 3. The second event counts from the text after the first, hence character 1.
    // Mode 1 sends the final text once, mode 2 both events in this order.
    std::vector<protocols::TextDocumentContentChangeEvent> ev{d.Aendere(0, 0, "x"), d.Aendere(1, 0, "y")};
    EXPECT_EQ(d.Version(), 3);
    k.Geaendert(&d, &ev);
    const std::vector<protocols::TextDocumentContentChangeEvent> keine;
    // An empty list of changes must send nothing; otherwise the count of didChange messages below
    // would be one too high.
    k.Geaendert(&d, &keine);
    k.Gespeichert(&d);
    k.Geschlossen(d.Uri());
    // didClose is sent last, so once it has arrived the messages before it can be counted.
    ASSERT_TRUE(s.WarteAuf("textDocument/didClose"));
    const auto geaendert = s.Nachrichten("textDocument/didChange");
    ASSERT_EQ(geaendert.size(), f.aenderungen.size());
    if (!geaendert.empty()) {
      EXPECT_EQ(geaendert[0].Parameter, R"({"textDocument":{"uri":"file:///p/a.cpp","version":3},)"
                                        R"("contentChanges":)" +
                                            f.aenderungen[0] + "}");
    }
    EXPECT_EQ(s.Nachrichten("textDocument/didSave")[0].Parameter,
              R"({"textDocument":{"uri":"file:///p/a.cpp"},"text":"xyab\r\n"})");
    // The text and version are those at the moment of Geoeffnet, not the later version 3.
    EXPECT_NE(s.Nachrichten("textDocument/didOpen")[0].Parameter.find(R"("version":1,"text":"ab\r\n")"),
              std::string::npos);
  }
}

TEST(LspKunde, StoppenSchicktExitAuchNachFehlerantwort) {
  for (const std::int32_t code : {0, -32600}) {
    Gegenserver s;
    s.Faehigkeiten("{}");
    s.Beantworte("shutdown", {"null", code});
    s.Starte();
    LspKunde k(s.Kunde(), "cpp");
    Hole(k.InitialisiereAsync(Start(), std::nullopt));
    Hole(k.StoppeAsync());
    ASSERT_TRUE(s.WarteAuf("exit"));
    EXPECT_EQ(s.Nachrichten("shutdown")[0].Parameter, "{}");
  }
  // Ein Server, der nie antwortet: der Abbruch beendet das Warten, "exit" geht trotzdem.
  Gegenserver s;
  s.Faehigkeiten("{}");
  base::AufgabenQuelle<protocols::RohJson> nie;
  // The handler ignores its stop token and returns a task that nobody completes, so only the
  // client's own cancellation can end the wait.
  s.Server().BehandleRoh("shutdown", [&nie](protocols::RohJson, std::stop_token) { return nie.Aufgabe(); });
  s.Starte();
  LspKunde k(s.Kunde(), "cpp");
  Hole(k.InitialisiereAsync(Start(), std::nullopt));
  std::stop_source abbruch;
  auto stopp = k.StoppeAsync(abbruch.get_token());
  // Gives "shutdown" time to go out, so that the stop meets a request that is already waiting.
  std::this_thread::sleep_for(50ms);
  abbruch.request_stop();
  // Ergebnis would rethrow a stored exception, so this also shows that cancelling ends StoppeAsync
  // normally.
  Hole(std::move(stopp));
  EXPECT_TRUE(s.WarteAuf("exit"));
}

// Ein Stopp vor dem Handschlag (ein zweiter Start auf einem anderen Faden) schickt nur "exit": ein
// "shutdown" vor "initialize" lehnt der Server ab. Ein Handschlag danach geht nicht mehr hinaus.
TEST(LspKunde, StoppVorDemHandschlagSchicktNurExit) {
  Gegenserver s;
  s.Faehigkeiten("{}");
  s.Starte();
  LspKunde k(s.Kunde(), "cpp");
  Hole(k.StoppeAsync());
  ASSERT_TRUE(s.WarteAuf("exit"));
  auto handschlag = k.InitialisiereAsync(Start(), std::nullopt);
  // Waiting separately keeps a handshake that hangs apart from one that ends with the expected
  // AbgebrochenFehler.
  ASSERT_TRUE(handschlag.Warte(std::chrono::steady_clock::now() + test::kWarteGrenze));
  EXPECT_THROW(std::move(handschlag).Ergebnis(), base::AbgebrochenFehler);
  EXPECT_TRUE(s.Nachrichten("shutdown").empty());
  EXPECT_TRUE(s.Nachrichten("initialize").empty());
}

TEST(LspKunde, FehlendeArgumente) {
  Gegenserver s;
  LspKunde k(s.Kunde(), "cpp");
  LspDokument d("u", "cpp", "");
  // Returns the parameter name carried by the exception. Without an exception it returns an empty
  // string, which matches none of the names expected below.
  auto Parameter = [](auto f) {
    try {
      f();
    } catch (const base::ArgumentNullFehler& e) {
      return e.Parameter();
    }
    return std::string();
  };
  EXPECT_EQ(Parameter([&] { k.Geoeffnet(nullptr); }), "dokument");
  // With both arguments null, the document is reported, so it is checked first.
  EXPECT_EQ(Parameter([&] { k.Geaendert(nullptr, nullptr); }), "dokument");
  EXPECT_EQ(Parameter([&] { k.Geaendert(&d, nullptr); }), "aenderungen");
  EXPECT_EQ(Parameter([&] { k.Gespeichert(nullptr); }), "dokument");
  EXPECT_EQ(Parameter([&] { k.Geschlossen(std::nullopt); }), "uri");
  EXPECT_EQ(Parameter([&] { LspKunde(nullptr, "x"); }), "gegenstelle");
}

}  // namespace
}  // namespace velmor::studio::core
