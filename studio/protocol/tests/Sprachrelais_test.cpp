/*
 * Checks the fixed rules SprachGrenzen applies to language server traffic: which messages and
 * requests may go to the server, which server messages reach the host, and what parameters,
 * refusal texts and the highlighting list look like. The calls need no object and the tests share
 * no state, so their order does not matter. Most rules are written as tables that pair an input
 * with the expected result.
 */
#include "studio/protocol/Sprachrelais.h"

#include <gtest/gtest.h>

#include <string>

#include "base/JsonSchreiber.h"

namespace velmor::studio::protocol {
namespace {

TEST(Sprachrelais, ErlaubteMeldungen) {
  struct Fall {
    std::string methode;
    bool erlaubt;
  };
  // Matching is exact and case-sensitive: exit is refused but Exit passes, and textDocument/ is
  // refused while textDocumen and textdocument/didOpen pass. The length limit lies between 128 and
  // 129 characters.
  const Fall faelle[] = {{"workspace/executeCommand", true},
                         {"eigene/meldung", true},
                         {"Exit", true},
                         {"textDocumen", true},
                         {"$", true},
                         {"textdocument/didOpen", true},
                         {std::string(128, 'm'), true},
                         {std::string(129, 'm'), false},
                         {"", false},
                         {"initialize", false},
                         {"initialized", false},
                         {"shutdown", false},
                         {"exit", false},
                         {"textDocument/", false},
                         {"textDocument/publishDiagnostics", false},
                         {"$/cancelRequest", false},
                         {"$/", false}};
  for (const auto& f : faelle)
    EXPECT_EQ(SprachGrenzen::IstErlaubteMeldung(f.methode), f.erlaubt) << f.methode;
  // A missing name is refused just like an empty one, while a single letter is already enough to
  // pass.
  EXPECT_FALSE(SprachGrenzen::IstErlaubteMeldung(Textwert{}));
  EXPECT_TRUE(SprachGrenzen::IstErlaubteMeldung(Textwert{"x"}));
}

TEST(Sprachrelais, WasWeitergereichtWird) {
  EXPECT_TRUE(SprachGrenzen::IstWeitergereichteAnfrage(Textwert{"workspace/executeCommand"}));
  for (const Textwert& m : {Textwert{"textDocument/hover"}, Textwert{"workspace/executecommand"}, Textwert{}})
    EXPECT_FALSE(SprachGrenzen::IstWeitergereichteAnfrage(m)) << m.value_or("<null>");

  struct Fall {
    std::string_view methode;
    bool anHost;
  };
  // The progress, window and diagnostics messages stay behind; telemetry/event and the custom
  // eigene/info reach the host.
  const Fall meldungen[] = {{"eigene/info", true},
                            {"$/progress", false},
                            {"window/showMessage", false},
                            {"window/logMessage", false},
                            {"textDocument/publishDiagnostics", false},
                            {"telemetry/event", true}};
  for (const auto& f : meldungen)
    EXPECT_EQ(SprachGrenzen::GehtAnHost(f.methode), f.anHost) << f.methode;

  // Nur Objekte und Felder gehen unverändert an den Server; alles andere wird {}.
  struct Wert {
    std::optional<RohJson> wert;
    std::string_view gesendet;
  };
  // An absent value, an empty RohJson, JSON null, a number and a text each become {}. The 2.50
  // must keep its last zero, which a value reparsed as a number could lose.
  const Wert werte[] = {
      {std::nullopt, "{}"},
      {RohJson::AusText("null"), "{}"},
      {RohJson::AusText("5"), "{}"},
      {RohJson::AusText("\"x\""), "{}"},
      {RohJson{}, "{}"},
      {RohJson::AusText("[1,{}]"), "[1,{}]"},
      {RohJson::AusText(R"({"command":"c","arguments":[2.50]})"), R"({"command":"c","arguments":[2.50]})"}};
  for (const auto& w : werte)
    EXPECT_EQ(SprachGrenzen::ServerParameter(w.wert).AlsText(), w.gesendet);
  const RohJson objekt = RohJson::AusText("{}");
  EXPECT_EQ(SprachGrenzen::ServerParameter(objekt), objekt);  // derselbe Wert, keine Kopie
}

TEST(Sprachrelais, AbsagetexteUndHervorhebungen) {
  EXPECT_EQ(SprachGrenzen::FremdeSprache("py", "e.x"),
            "Die Sprache „py“ gehört nicht zur Erweiterung „e.x“.");
  EXPECT_EQ(SprachGrenzen::StartFehlgeschlagen("pyls", "Datei fehlt"),
            "Der Sprachserver liess sich nicht starten (pyls): Datei fehlt");
  // Size and both ends are pinned, so an added or dropped entry, or a new first or last one, fails
  // here.
  EXPECT_EQ(SprachGrenzen::Hervorhebungen.size(), 10u);
  EXPECT_EQ(SprachGrenzen::Hervorhebungen.front(), "csharp");
  EXPECT_EQ(SprachGrenzen::Hervorhebungen.back(), "sql");
}

}  // namespace
}  // namespace velmor::studio::protocol
