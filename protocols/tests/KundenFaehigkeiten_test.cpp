/*
 * Checks the capability document that the client sends in "initialize", first by itself and then
 * against a running clangd. Blaetter flattens the document into path and value pairs, so that one
 * comparison covers content and order. The fixture starts the server and connects a message writer
 * and reader to its pipes; Sende and Antwort then carry the JSON-RPC exchange from initialize to
 * exit. That test is skipped when clangd cannot be started.
 */
#include "protocols/KundenFaehigkeiten.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/Fehler.h"
#include "base/JsonLeser.h"
#include "base/JsonSchreiber.h"
#include "base/Prozess.h"
#include "protocols/LspJson.h"
#include "protocols/LspLeser.h"
#include "protocols/NachrichtenLeser.h"
#include "protocols/NachrichtenSchreiber.h"

namespace velmor::protocols {
namespace {

using base::JsonWert;

using Blatt = std::pair<std::string, std::string>;

// Pfad und kompakter Wert jedes Blatts in der Reihenfolge des Dokuments; ein leeres Objekt ist
// selbst ein Blatt.
void Blaetter(const JsonWert& wert, const std::string& pfad, std::vector<Blatt>& ziel) {
  // Arrays count as leaves too and are compared as one compact text, so the order of their
  // elements matters. Without the size check an empty object such as textDocument/formatting would
  // vanish from the result.
  if (!wert.IstObjekt() || wert.Groesse() == 0) {
    ziel.emplace_back(pfad, base::SchreibeKompakt(wert));
    return;
  }
  // The empty path marks the root and adds no slash, which gives "window/workDoneProgress" without
  // a leading separator.
  for (const auto& m : wert.Mitglieder())
    Blaetter(m.wert, pfad.empty() ? m.name : pfad + "/" + m.name, ziel);
}

TEST(KundenFaehigkeiten, GenauDieseMitgliederInDieserReihenfolge) {
  const std::vector<Blatt> erwartet = {
      {"general/positionEncodings", R"(["utf-16"])"},
      {"textDocument/synchronization/didSave", "true"},
      {"textDocument/synchronization/dynamicRegistration", "false"},
      {"textDocument/completion/completionItem/snippetSupport", "false"},
      {"textDocument/completion/completionItem/insertReplaceSupport", "true"},
      {"textDocument/completion/completionItem/documentationFormat", R"(["plaintext","markdown"])"},
      {"textDocument/completion/contextSupport", "true"},
      {"textDocument/hover/contentFormat", R"(["markdown","plaintext"])"},
      {"textDocument/signatureHelp/signatureInformation/documentationFormat", R"(["plaintext","markdown"])"},
      {"textDocument/signatureHelp/signatureInformation/parameterInformation/labelOffsetSupport", "true"},
      {"textDocument/definition/linkSupport", "true"},
      {"textDocument/rename/prepareSupport", "false"},
      {"textDocument/formatting", "{}"},
      {"textDocument/publishDiagnostics/relatedInformation", "false"},
      {"textDocument/diagnostic/dynamicRegistration", "false"},
      {"textDocument/diagnostic/relatedDocumentSupport", "false"},
      {"textDocument/semanticTokens/requests/full", "true"},
      {"textDocument/semanticTokens/tokenTypes", "[]"},
      {"textDocument/semanticTokens/tokenModifiers", "[]"},
      {"textDocument/semanticTokens/formats", R"(["relative"])"},
      {"workspace/applyEdit", "true"},
      {"workspace/configuration", "true"},
      {"workspace/workspaceFolders", "true"},
      {"workspace/workspaceEdit/documentChanges", "true"},
      {"workspace/diagnostics/refreshSupport", "true"},
      {"window/workDoneProgress", "true"},
  };
  const RohJson& dokument = KundenFaehigkeiten::Dokument();
  ASSERT_TRUE(dokument.HatWert());
  ASSERT_TRUE(dokument.Wert().IstObjekt());
  std::vector<Blatt> blaetter;
  Blaetter(dokument.Wert(), "", blaetter);
  // Comparing the vectors as a whole fails for a missing, an additional and a moved member alike.
  EXPECT_EQ(blaetter, erwartet);
}

TEST(KundenFaehigkeiten, EinWertFuerAlleUndUnveraendertGesendet) {
  // Sized before the threads start, so each thread writes to its own slot and no lock is needed.
  std::vector<const RohJson*> gesehen(8);
  {
    // The jthreads join when this block ends. The pointers may be read only after that.
    std::vector<std::jthread> threads;
    for (std::size_t i = 0; i < gesehen.size(); ++i)
      threads.emplace_back([&gesehen, i] { gesehen[i] = &KundenFaehigkeiten::Dokument(); });
  }
  // RohJson compares by identity, so equality here means the same underlying document and not
  // merely the same content.
  for (const RohJson* d : gesehen)
    EXPECT_EQ(*d, KundenFaehigkeiten::Dokument());

  const auto parameter = [](const std::optional<RohJson>& optionen) {
    InitialisierungsParameter p;
    p.ProcessId = 42;
    p.InitializationOptions = optionen;
    p.Capabilities = KundenFaehigkeiten::Dokument();
    return p;
  };
  // The expected texts are built from the document's own text, so they also prove that embedding
  // it in the parameters changes nothing.
  const std::string dokument = KundenFaehigkeiten::Dokument().AlsText();
  // Ein null als Optionen der Erweiterung wird wie keine Optionen weggelassen.
  EXPECT_EQ(LspJson::InitialisierungsParameter().AlsText(parameter(RohJson(JsonWert::Null()))),
            R"({"processId":42,"capabilities":)" + dokument + "}");
  EXPECT_EQ(LspJson::InitialisierungsParameter().AlsText(parameter(std::nullopt)),
            R"({"processId":42,"capabilities":)" + dokument + "}");
  EXPECT_EQ(LspJson::InitialisierungsParameter().AlsText(parameter(RohJson::AusText("{}"))),
            R"({"processId":42,"initializationOptions":{},"capabilities":)" + dokument + "}");
  // Gleich nach Identität: zwei Parameter mit demselben Dokument sind gleich.
  EXPECT_EQ(parameter(std::nullopt), parameter(std::nullopt));
}

// Ein echter Sprachserver nimmt das Dokument an; seine Antwort ergibt die Fähigkeiten, nach
// denen der Sprachclient fragt.
class EchterServer : public ::testing::Test {
 protected:
  void SetUp() override {
    base::ProzessStart start;
    start.Programm = "clangd";
    start.Argumente = {"--log=error"};
    start.Fehlerausgabe = base::Umleitung::Verwerfen;
    // A failed start skips the test instead of failing it. GTEST_SKIP returns from SetUp, so
    // reader and writer stay null, and the test body does not run.
    try {
      server_ = base::Prozess::Starte(start);
    } catch (const base::EaFehler& e) {
      GTEST_SKIP() << "clangd fehlt: " << e.what();
    }
    schreiber_ = std::make_unique<NachrichtenSchreiber>(*server_->Eingabe());
    leser_ = std::make_unique<NachrichtenLeser>(*server_->Ausgabe());
  }

  // Ohne Parameter (leer) fehlt "params" ganz, wie JSON-RPC es für "shutdown" und "exit" will.
  void Sende(std::string_view methode, std::optional<int> id, std::string_view parameter) {
    std::string nachricht = R"({"jsonrpc":"2.0",)";
    // A message with an id is a request that gets an answer; without one it is a notification, for
    // which Antwort must not be called.
    if (id)
      nachricht += R"("id":)" + std::to_string(*id) + ",";
    nachricht += R"("method":")" + std::string(methode) + "\"";
    if (!parameter.empty())
      nachricht += R"(,"params":)" + std::string(parameter);
    nachricht += "}";
    schreiber_->Schreibe(std::as_bytes(std::span(nachricht)));
    // A fatal assertion in a helper leaves only the helper. The test goes on and would then fail
    // in Antwort when no reply arrives.
    ASSERT_FALSE(schreiber_->Getrennt());
  }

  // Die Antwort auf die Anfrage mit dieser id; Meldungen des Servers dazwischen werden übergangen.
  JsonWert Antwort(int id) {
    for (;;) {
      const Leseergebnis ergebnis = leser_->Lies();
      // Any result other than a message ends the wait, otherwise the loop would never finish once
      // the server is gone. The caller gets an empty value and the failure is already recorded.
      if (ergebnis.Art != LeseArt::Nachricht) {
        ADD_FAILURE() << "Keine Antwort auf " << id << ": " << ergebnis.Fehler.value_or("Ende");
        return {};
      }
      const auto& inhalt = *ergebnis.Inhalt;
      JsonWert nachricht = base::JsonLeser().Lies(
          std::string_view(reinterpret_cast<const char*>(inhalt.data()), inhalt.size()));
      // The server numbers its own requests independently, so an equal id is not enough. Only a
      // message without "method" is a reply.
      if (LspLeser::Zahl(LspLeser::Feld(&nachricht, "id")) == id && !nachricht.Finde("method"))
        return nachricht;
    }
  }

  // Declared first and therefore destroyed last, after the writer and the reader that were built
  // on its streams.
  std::unique_ptr<base::Prozess> server_;
  std::unique_ptr<NachrichtenSchreiber> schreiber_;
  std::unique_ptr<NachrichtenLeser> leser_;
};

TEST_F(EchterServer, ClangdKuendigtAnWasDerClientBraucht) {
  // The process id is that of the test itself, because a language server may watch it and quit
  // when that process is gone.
  const InitialisierungsParameter parameter{static_cast<std::int32_t>(getpid()),
                                            std::nullopt,
                                            nullptr,
                                            std::nullopt,
                                            KundenFaehigkeiten::Dokument(),
                                            ClientInfo{"Velmor.Studio", "1.0.0.0"}};
  Sende("initialize", 1, LspJson::InitialisierungsParameter().AlsText(parameter));
  const JsonWert antwort = Antwort(1);
  // Fatal, because an error reply carries no capabilities to examine. The reply is printed to show
  // the reason.
  ASSERT_EQ(LspLeser::Feld(&antwort, "error"), nullptr) << base::SchreibeKompakt(antwort);
  const ServerFaehigkeiten f =
      LspLeser::Faehigkeiten(LspLeser::Feld(LspLeser::Feld(&antwort, "result"), "capabilities"));

  EXPECT_EQ(f.Abgleich, kAbgleichStueckweise);
  EXPECT_TRUE(f.WillOeffnenUndSchliessen());
  for (auto anfrage : {Sprachanfrage::Vorschlaege, Sprachanfrage::Hover, Sprachanfrage::Signaturen,
                       Sprachanfrage::Definition, Sprachanfrage::Umbenennen, Sprachanfrage::Formatieren,
                       Sprachanfrage::Farben})
    EXPECT_TRUE(f.Bietet(anfrage)) << Methode(anfrage);
  EXPECT_TRUE(f.IstVorschlagAusloeser("."));
  EXPECT_TRUE(f.IstSignaturAusloeser("("));
  // Has to be checked fatally before the next line dereferences the legend.
  ASSERT_TRUE(f.Farblegende);
  EXPECT_FALSE(f.Farblegende->TokenTypes.empty());

  // LSP prescribes this order: initialized first, then shutdown as a request whose reply is
  // awaited, then exit. An exit without a preceding shutdown would make the server end with code
  // 1, and the last check would fail.
  Sende("initialized", std::nullopt, "{}");
  Sende("shutdown", 2, {});
  const JsonWert ende = Antwort(2);
  EXPECT_EQ(LspLeser::Feld(&ende, "error"), nullptr) << base::SchreibeKompakt(ende);
  Sende("exit", std::nullopt, {});
  EXPECT_EQ(server_->Warte(), (base::ProzessEnde{0, 0}));
}

}  // namespace
}  // namespace velmor::protocols
