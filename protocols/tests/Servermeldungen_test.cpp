// Die Datensätze der Anfragen und Meldungen, die ein Sprachserver von sich aus schickt, ihr Weg
// durch die Gegenstelle und die Antworten der IDE darauf.

#include "protocols/Servermeldungen.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/Fehler.h"
#include "protocols/LspJson.h"
#include "protocols/LspLeser.h"
#include "protocols/RpcGegenstelle.h"
#include "protocols/tests/RpcTesthilfe.h"

namespace velmor::protocols {
namespace {

using namespace testhilfe;

// Members without a value are left out of a written object, and a member missing from the input
// reads as its default. Unknown members are skipped, however deeply they nest.
TEST(Servermeldungen, SchreibenUndLesen) {
  const auto& ergebnis = LspJson::ApplyWorkspaceEditResult();
  EXPECT_EQ(ergebnis.AlsText(ApplyWorkspaceEditResult{true}), R"({"applied":true})");
  EXPECT_EQ(ergebnis.AlsText(ApplyWorkspaceEditResult{false, "Nein \xC3\xBC"}),
            R"({"applied":false,"failureReason":"Nein \u00FC"})");
  // Unlike the JSON, Druckform still names an unset member: FailureReason prints as nothing
  // between two spaces.
  EXPECT_EQ(Druckform(ApplyWorkspaceEditResult{true}),
            "ApplyWorkspaceEditResult { Applied = True, FailureReason =  }");

  const auto edit = LspJson::ApplyWorkspaceEditParams().LiesText(
      R"({"label":"Umbenennen","edit":{"changes":{"file:///a":[]}},"unbekannt":[[{}]]})");
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit->Label, "Umbenennen");
  // Edit is kept as raw JSON, so its text comes back unchanged; LspLeser::Bearbeitung interprets
  // it only later.
  EXPECT_EQ(edit->Edit.AlsText(), R"({"changes":{"file:///a":[]}})");
  // A missing edit still yields a record, so callers ask HatWert() before taking Wert(), as the
  // applyEdit handler below does.
  EXPECT_FALSE(LspJson::ApplyWorkspaceEditParams().LiesText("{}")->Edit.HatWert());

  const auto konfiguration = LspJson::ConfigurationParams().LiesText(
      R"({"items":[{"scopeUri":"file:///a","section":"c.x"},null,{}]})");
  // The null between the two items keeps its place as an empty reference. Dropping it would shift
  // the later answers, which the server matches to its items by position.
  ASSERT_TRUE(konfiguration && konfiguration->Items.size() == 3);
  EXPECT_EQ(*konfiguration->Items[0], (ConfigurationItem{"file:///a", "c.x"}));
  EXPECT_FALSE(konfiguration->Items[1]);
  EXPECT_EQ(*konfiguration->Items[2], ConfigurationItem{});
  // Null is dropped as an object member but kept as a list element; {} stays distinct from it, as
  // a present item with both members unset.
  EXPECT_EQ(LspJsonTypen::Fuer<Feld<Verweis<ConfigurationItem>>>().AlsText(konfiguration->Items),
            R"([{"scopeUri":"file:///a","section":"c.x"},null,{}])");

  const auto zeige = LspJson::ShowMessageParams().LiesText(R"({"type":1,"message":"kaputt"})");
  EXPECT_EQ(*zeige, (ShowMessageParams{1, "kaputt"}));
  EXPECT_EQ(*LspJson::LogMessageParams().LiesText("{}"), LogMessageParams{});
  // Numbers are not converted: neither the string "1" nor the fraction 1.5 passes as an integer
  // type.
  EXPECT_THROW(LspJson::ShowMessageParams().LiesText(R"({"type":"1"})"), base::FormatFehler);
  EXPECT_THROW(LspJson::ShowMessageParams().LiesText(R"({"type":1.5})"), base::FormatFehler);
}

TEST(Servermeldungen, KonfigurationsAntwortHatEinenEintragJeFrage) {
  const std::map<std::string, std::string> einstellungen = {{"a", "1"}, {"b", R"({"x":[true]})"}};
  const Einstellungsabfrage abfrage = [&](std::string_view schluessel) -> std::optional<RohJson> {
    const auto it = einstellungen.find(std::string(schluessel));
    if (it == einstellungen.end())
      return std::nullopt;
    return RohJson::AusText(it->second);
  };
  // Expected answers by index: 0 and 1 give 1, since the lookup receives only the section and the
  // scope changes nothing; 2 has no section, 3 is null and 4 names an unknown key, so all three
  // give null; 5 gives the object of "b". From 6 on, "a" is asked again up to 300 questions.
  std::vector<Verweis<ConfigurationItem>> fragen = {ConfigurationItem{std::nullopt, "a"},
                                                    ConfigurationItem{"file:///x", "a"},
                                                    ConfigurationItem{},
                                                    nullptr,
                                                    ConfigurationItem{std::nullopt, "fehlt"},
                                                    ConfigurationItem{std::nullopt, "b"}};
  while (fragen.size() < 300)
    fragen.push_back(ConfigurationItem{std::nullopt, "a"});
  const auto antwort = KonfigurationsAntwort(ConfigurationParams{fragen}, abfrage);
  ASSERT_EQ(antwort.size(), 300u);  // nie weniger Einträge als Fragen
  std::string text = LspJson::RohWerte().AlsText(antwort);
  EXPECT_TRUE(text.starts_with(R"([1,1,null,null,null,{"x":[true]},1,)")) << text.substr(0, 80);
  // Past kKonfigurationsEintraegeMax the lookup no longer supplies values, yet the entries remain
  // as null, so the length still equals the number of questions.
  for (std::size_t i = 0; i < antwort.size(); ++i)
    EXPECT_EQ(antwort[i].has_value(), i < kKonfigurationsEintraegeMax && (i < 2 || i == 5 || i > 5)) << i;

  // Neither call holds a question, so the exceptions come from checking the arguments up front:
  // first the default parameters, then the empty lookup function.
  EXPECT_THROW(KonfigurationsAntwort(ConfigurationParams{}, abfrage), base::ArgumentNullFehler);
  EXPECT_THROW(KonfigurationsAntwort(ConfigurationParams{Feld<Verweis<ConfigurationItem>>{}}, {}),
               base::ArgumentNullFehler);
}

TEST(Servermeldungen, BearbeitungsAblehnung) {
  struct Fall {
    const char* edit;
    bool anwender;
    // An empty optional means there is no objection to the edit; otherwise it holds the finished
    // refusal for the server.
    std::optional<ApplyWorkspaceEditResult> antwort;
  };
  const std::string dateien(kDateiOperationenAbgelehnt);
  const Fall faelle[] = {
      {R"({"changes":{"file:///a":[]}})", true, std::nullopt},
      {R"({"changes":{"file:///a":[]}})", false, ApplyWorkspaceEditResult{false, std::string(kKeinAnwender)}},
      {R"({"documentChanges":[{"kind":"create","uri":"file:///n"}]})", true,
       ApplyWorkspaceEditResult{false, dateien}},
  };
  for (const auto& f : faelle) {
    const auto roh = RohJson::AusText(f.edit);
    EXPECT_EQ(BearbeitungsAblehnung(LspLeser::Bearbeitung(&roh.Wert()), f.anwender), f.antwort) << f.edit;
  }
  // An error already recorded in the edit becomes the failure reason word for word, even with a
  // user present.
  LspBearbeitung zuViel;
  zuViel.Fehler = "zu viel";
  EXPECT_EQ(BearbeitungsAblehnung(zuViel, true), (ApplyWorkspaceEditResult{false, "zu viel"}));
}

// Über eine echte Verbindung: der Server fragt, die IDE antwortet mit den Verträgen des Kontexts.
TEST(Servermeldungen, UeberDieGegenstelle) {
  auto [ide, server] = SocketPaar();
  Rohseite seite(server);
  // The same socket serves as both ends of the connection, and the test plays the server on the
  // other one with raw text.
  RpcGegenstelle g(ide, ide);
  g.Behandle("workspace/configuration", LspJson::ConfigurationParams(), LspJson::RohWerte(),
             [](Verweis<ConfigurationParams> p, std::stop_token) {
               return KonfigurationsAntwort(*p, [](std::string_view s) -> std::optional<RohJson> {
                 if (s == "a")
                   return RohJson::AusText(R"("wert")");
                 return std::nullopt;
               });
             });
  g.Behandle("workspace/applyEdit", LspJson::ApplyWorkspaceEditParams(), LspJson::ApplyWorkspaceEditResult(),
             [](Verweis<ApplyWorkspaceEditParams> p, std::stop_token) {
               const auto bearbeitung = LspLeser::Bearbeitung(p->Edit.HatWert() ? &p->Edit.Wert() : nullptr);
               // Without a refusal the handler answers applied: true; it carries out no edit
               // itself.
               return BearbeitungsAblehnung(bearbeitung, false).value_or(ApplyWorkspaceEditResult{true});
             });
  // Both handlers are registered before the start, so the first request already finds its handler.
  g.Starte();

  seite.Sende(
      R"({"jsonrpc":"2.0","id":1,"method":"workspace/configuration","params":{"items":[{"section":"a"},null,{"section":"z"}]}})");
  EXPECT_EQ(seite.Naechste(), R"({"jsonrpc":"2.0","id":1,"result":["wert",null,null]})");
  seite.Sende(
      R"({"jsonrpc":"2.0","id":2,"method":"workspace/applyEdit","params":{"edit":{"documentChanges":[{"kind":"delete","uri":"file:///x"}]}}})");
  // The handler passes false for the user, yet the reply names the file operations: that reason
  // takes precedence over the missing user.
  EXPECT_EQ(
      seite.Naechste(),
      R"({"jsonrpc":"2.0","id":2,"result":{"applied":false,"failureReason":"Dateien anlegen, umbenennen oder l\u00F6schen geht nicht."}})");
  // Without items KonfigurationsAntwort throws inside the handler. The connection turns this into
  // a reply with -32603, the JSON-RPC code for an internal error, so the server is not left
  // waiting.
  seite.Sende(R"({"jsonrpc":"2.0","id":3,"method":"workspace/configuration","params":{}})");
  const std::string fehler = seite.Naechste();
  EXPECT_NE(fehler.find(R"("code":-32603)"), std::string::npos) << fehler;
}

}  // namespace
}  // namespace velmor::protocols
