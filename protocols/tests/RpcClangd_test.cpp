// Ein echtes Gespräch mit clangd als Kindprozess: Handschlag, ein Dokument öffnen, ändern,
// speichern und schließen, dann herunterfahren. Jedes Warten ist begrenzt.

#include <unistd.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "base/Prozess.h"
#include "base/TempOrdner.h"
#include "protocols/KundenFaehigkeiten.h"
#include "protocols/LspJson.h"
#include "protocols/RpcGegenstelle.h"
#include "protocols/tests/RpcTesthilfe.h"

namespace velmor::protocols {
namespace {

using base::JsonWert;
using namespace testhilfe;

// Die Diagnosen, die clangd meldet: je Meldung die Fassung und die Zahl der Diagnosen.
class Diagnosen {
 public:
  // Nimm is run by the notification handler while the test thread may be waiting in Fuer, so
  // meldungen_ is touched only under sperre_. A notification without params is dropped before the
  // lock is taken.
  void Nimm(const RohJson& p) {
    if (!p.HatWert())
      return;
    const JsonWert* version = p.Wert().Finde("version");
    const JsonWert* liste = p.Wert().Finde("diagnostics");
    std::lock_guard sperre(sperre_);
    // A missing or non-int32 version becomes -1, and so does the count when the list is missing.
    // Such an entry can satisfy neither "at least 1" nor "exactly 0".
    meldungen_.push_back(
        {version ? version->AlsInt32().value_or(-1) : -1, liste ? static_cast<int>(liste->Groesse()) : -1});
    neu_.notify_all();
  }
  // Die Zahl der Diagnosen der ersten Meldung zu dieser Fassung; -1, wenn bis zur Grenze keine kam.
  int Fuer(int version) {
    std::unique_lock sperre(sperre_);
    int anzahl = -1;
    // The predicate runs before the first sleep, so diagnostics that arrived before the call are
    // found too. The whole history is kept, because the entry for version 1 must not be hidden by
    // a later one.
    neu_.wait_until(sperre, Frist(), [&] {
      for (const auto& m : meldungen_)
        if (m.version == version) {
          anzahl = m.anzahl;
          return true;
        }
      return false;
    });
    return anzahl;
  }

 private:
  struct Meldung {
    int version;
    int anzahl;
  };
  std::mutex sperre_;
  std::condition_variable neu_;
  std::vector<Meldung> meldungen_;
};

TEST(RpcClangd, LebenszyklusEinesDokuments) {
  base::TempOrdner ordner("velmor-clangd");
  const std::filesystem::path datei = ordner.Pfad() / "haupt.c";
  const std::string fehlerhaft = "int main(void) { return unbekannt; }\n";
  const std::string richtig = "int main(void) { return 0; }\n";
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // clangd starts.
  std::ofstream(datei) << fehlerhaft;

  base::ProzessStart start;
  start.Programm = "clangd";
  start.Argumente = {"--log=error", "--background-index=false"};
  start.Arbeitsordner = ordner.Pfad().string();
  start.Fehlerausgabe = base::Umleitung::Verwerfen;
  std::unique_ptr<base::Prozess> clangd;
  try {
    clangd = base::Prozess::Starte(start);
  } catch (const base::EaFehler& fehler) {
    // A machine on which clangd cannot be started skips the test instead of failing it.
    GTEST_SKIP() << "clangd fehlt: " << fehler.what();
  }

  Protokollsammler protokoll;
  RpcGegenstelle g(clangd->Ausgabe(), clangd->Eingabe(), protokoll.Funktion());
  Diagnosen diagnosen;
  // Handlers and the subscription are set up before Starte, so nothing that arrives early finds
  // them missing.
  g.BeiMeldungRoh("textDocument/publishDiagnostics", [&](RohJson p) { diagnosen.Nimm(p); });
  std::promise<void> getrennt;
  // The returned subscription has to be kept: dropping it would unsubscribe. set_value throws if
  // called twice, so this also relies on the separation being announced once.
  auto abo = g.Getrennt().Abonniere([&] { getrennt.set_value(); });
  g.Starte();

  const std::string ordnerUri = "file://" + ordner.Pfad().string();
  const std::string uri = "file://" + datei.string();
  InitialisierungsParameter init;
  init.ProcessId = static_cast<std::int32_t>(::getpid());
  init.RootUri = ordnerUri;
  init.Capabilities = KundenFaehigkeiten::Dokument();
  init.ClientInfo = ClientInfo{"Velmor.Studio", "1.0.0.0"};
  auto antwort =
      Fertig(g.FrageAsync("initialize", init, LspJson::InitialisierungsParameter(), LspJson::RohWert()));
  ASSERT_TRUE(antwort.IstErfolgreich()) << Ausgang(antwort);
  const JsonWert* faehigkeiten = antwort.Ergebnis().Wert().Finde("capabilities");
  ASSERT_NE(faehigkeiten, nullptr);
  EXPECT_TRUE(faehigkeiten->IstObjekt());
  // LSP wants this notification after the answer to initialize and before any document traffic.
  g.Melde("initialized", RohJson::AusText("{}"));

  g.Melde("textDocument/didOpen", DidOpenTextDocumentParams{TextDocumentItem{uri, "c", 1, fehlerhaft}},
          LspJson::DidOpenTextDocumentParams());
  // The undeclared name guarantees an error, but how many diagnostics clangd derives from it is
  // left open.
  EXPECT_GE(diagnosen.Fuer(1), 1);

  // A change event without a range replaces the whole document, so richtig is sent complete.
  DidChangeTextDocumentParams aenderung{
      VersionedTextDocumentIdentifier{uri, 2},
      Feld<Verweis<TextDocumentContentChangeEvent>>{TextDocumentContentChangeEvent{std::nullopt, richtig}}};
  g.Melde("textDocument/didChange", aenderung, LspJson::DidChangeTextDocumentParams());
  EXPECT_EQ(diagnosen.Fuer(2), 0);

  // The file is rewritten before didSave, so that disk and open document agree when clangd hears
  // of the save.
  std::ofstream(datei) << richtig;
  g.Melde("textDocument/didSave", DidSaveTextDocumentParams{TextDocumentIdentifier{uri}},
          LspJson::DidSaveTextDocumentParams());
  g.Melde("textDocument/didClose", DidCloseTextDocumentParams{TextDocumentIdentifier{uri}},
          LspJson::DidCloseTextDocumentParams());

  // Ohne Parameter: "params" fehlt ganz, wie JSON-RPC 2.0 es will, und clangd nimmt es so an.
  auto schluss = Fertig(g.FrageAsync("shutdown", RohJson()));
  ASSERT_TRUE(schluss.IstErfolgreich()) << Ausgang(schluss);
  // A result of null and no result at all are different outcomes: HatWert must hold first, then
  // the value must be null.
  EXPECT_TRUE(schluss.Ergebnis().HatWert() && schluss.Ergebnis().Wert().IstNull());
  g.Melde("exit", RohJson());

  // By LSP, exit after a successful shutdown ends the server with code 0; without the shutdown it
  // would be 1. The process ending also closes its pipe, which is what fulfils getrennt below.
  const auto ende = clangd->Warte(Frist());
  ASSERT_TRUE(ende.has_value()) << "clangd endete nicht";
  EXPECT_EQ(ende->Code, 0);
  EXPECT_EQ(getrennt.get_future().wait_until(Frist()), std::future_status::ready);
  EXPECT_TRUE(g.IstGetrennt());
  for (const auto& zeile : protokoll.Zeilen())
    EXPECT_FALSE(zeile.starts_with("[jsonrpc] Nachricht:")) << zeile;
}

}  // namespace
}  // namespace velmor::protocols
