/*
 * Speaks to one language server over a shared RpcGegenstelle: handshake, document messages, editor
 * requests and shutdown. The handshake stores the server's capabilities, and the document messages
 * and editor requests read them as gates before anything goes out. An editor request builds its
 * parameters, passes through FrageAsync to the coroutine Frage, and FrageUndLies hands the raw
 * answer to a reader from LspLeser. Frage turns server problems and cancellation into an empty
 * result, while other errors reach the caller. Start and stop agree through two flags under
 * handschlagSperre_.
 */
#include "studio/core/LspKunde.h"

#include <unistd.h>

#include <utility>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "protocols/Dateiuri.h"
#include "protocols/JsonRpcFehler.h"
#include "protocols/KundenFaehigkeiten.h"
#include "protocols/LspJson.h"
#include "protocols/LspLeser.h"
#include "protocols/Sprachfunktionen.h"

namespace velmor::studio::core {

using protocols::LspJson;
using protocols::LspLeser;
using protocols::RohJson;
using protocols::RpcGegenstelle;
using protocols::Sprachanfrage;
using protocols::Verweis;

namespace {

// Ein leeres JSON-Objekt, geteilt: "shutdown", "exit", "initialized" und Meldungen ohne Objekt.
const RohJson& LeeresObjekt() {
  // Built at the first call; the language lets one thread run the initialisation while others
  // wait. Callers get a reference to the same object.
  static const RohJson leer = RohJson::AusText("{}");
  return leer;
}

// Schreibt einen Datensatz mit dem Vertrag der Sprachserver-Datensätze in einen rohen Wert, damit
// jede Anfrage denselben Weg nimmt.
template <class P>
RohJson Roh(const P& parameter) {
  return LspJson::Fuer<P>().AlsRoh(parameter);
}

// The pointer leads into roh and is valid only as long as roh lives. A missing result and a result
// without a value both become null.
const base::JsonWert* Zeiger(const std::optional<RohJson>& roh) {
  return roh && roh->HatWert() ? &roh->Wert() : nullptr;
}

protocols::TextDocumentIdentifier Kennung(std::string uri) {
  return protocols::TextDocumentIdentifier{std::move(uri)};
}

// Der letzte Abschnitt eines Ordners, ohne Schrägstriche am Ende.
std::string LetzterAbschnitt(std::string_view ordner) {
  // "/src/demo//" gives "demo"; a path made only of slashes gives an empty name.
  while (!ordner.empty() && (ordner.back() == '/' || ordner.back() == '\\'))
    ordner.remove_suffix(1);
  const std::size_t stelle = ordner.find_last_of("/\\");
  return std::string(stelle == std::string_view::npos ? ordner : ordner.substr(stelle + 1));
}

// A free coroutine that takes its arguments by value: they live in its frame, so a request under
// way keeps the connection alive and does not need the LspKunde that started it.
VELMOR_OHNE_FUNKTIONSPRUEFUNG base::Aufgabe<std::optional<RohJson>> Frage(std::shared_ptr<RpcGegenstelle> g,
                                                                          bool tor, std::string methode,
                                                                          RohJson parameter,
                                                                          std::stop_token abbruch) {
  // A closed gate and a lost connection end here without a message to the server.
  if (!tor || g->IstGetrennt())
    co_return std::nullopt;
  std::optional<RohJson> ergebnis;
  std::exception_ptr fehler;
  try {
    auto frage = g->FrageAsync(methode, parameter, abbruch);
    ergebnis = co_await frage;
  } catch (...) {
    fehler = std::current_exception();
  }
  if (fehler) {
    // With true, a cancelled request counts as a server problem too, so the caller gets nothing
    // instead of AbgebrochenFehler. An error of another kind, such as std::bad_alloc, is thrown
    // on.
    if (LspKunde::IstServerProblem(fehler, true))
      co_return std::nullopt;
    std::rethrow_exception(fehler);
  }
  co_return ergebnis;
}

// Fragt und liest das Ergebnis; ein Leser, der nichts liefert, ergibt nichts.
template <class T, class L>
VELMOR_OHNE_FUNKTIONSPRUEFUNG base::Aufgabe<std::optional<T>> FrageUndLies(
    base::Aufgabe<std::optional<RohJson>> frage, L leser) {
  // frage and leser lie by value in the frame and so last through the wait.
  std::optional<RohJson> roh = co_await frage;
  if (!roh)
    co_return std::nullopt;
  // roh stays in the frame while leser reads through the pointer. An answer that arrived without a
  // value reaches leser as null, unlike the failed request above, for which leser is not called at
  // all.
  co_return leser(Zeiger(roh));
}

}  // namespace

// An exception_ptr does not reveal its type, so the error is thrown again and sorted by the
// handlers. fehler must not be null, since rethrow_exception requires an exception; both callers
// in this file make sure of that.
bool LspKunde::IstServerProblem(const std::exception_ptr& fehler, bool mitAbbruch) {
  try {
    std::rethrow_exception(fehler);
  } catch (const protocols::JsonRpcFehler&) {
    return true;
  } catch (const base::AbgebrochenFehler&) {
    return mitAbbruch;
  } catch (const base::ObjektVerworfenFehler&) {
    return true;
  } catch (const base::EaFehler&) {
    return true;
  } catch (const base::FormatFehler&) {
    return true;
  } catch (...) {
    return false;
  }
}

LspKunde::LspKunde(std::shared_ptr<RpcGegenstelle> gegenstelle, std::string sprache)
    : gegenstelle_(std::move(gegenstelle)), sprache_(std::move(sprache)) {
  // Tests the member, because the parameter is empty after the move. The other methods rely on
  // this and use gegenstelle_ without a check.
  if (!gegenstelle_)
    throw base::ArgumentNullFehler("gegenstelle");
}

protocols::InitialisierungsParameter LspKunde::Parameter(const protocol::SprachStartParameter& start,
                                                         const std::optional<std::string>& arbeitsordner) {
  protocols::InitialisierungsParameter p;
  p.ProcessId = static_cast<std::int32_t>(::getpid());
  // Only an absolute path becomes the root: "/src/demo" yields its file URI and one workspace
  // folder named "demo". With a relative, empty or missing folder, RootUri and WorkspaceFolders
  // keep their initial values.
  if (arbeitsordner && !arbeitsordner->empty() && arbeitsordner->front() == '/') {
    p.RootUri = protocols::Dateiuri::Von(*arbeitsordner);
    p.WorkspaceFolders =
        protocols::Feld<Verweis<protocols::WorkspaceFolder>>({Verweis<protocols::WorkspaceFolder>(
            protocols::WorkspaceFolder{p.RootUri, LetzterAbschnitt(*arbeitsordner)})});
  }
  p.InitializationOptions = start.Optionen;
  p.Capabilities = protocols::KundenFaehigkeiten::Dokument();
  p.ClientInfo = protocols::ClientInfo{std::string(kClientName), std::string(kVersion)};
  return p;
}

VELMOR_OHNE_FUNKTIONSPRUEFUNG base::Aufgabe<void> LspKunde::InitialisiereAsync(
    const protocol::SprachStartParameter& start, std::optional<std::string> arbeitsordner,
    std::stop_token abbruch) {
  // The local copy keeps the connection alive across the wait. start is a reference and must live
  // until Parameter has read it, which happens before the first co_await.
  std::shared_ptr<RpcGegenstelle> g = gegenstelle_;
  const protocols::InitialisierungsParameter p = Parameter(start, arbeitsordner);
  // Checking gestoppt_, setting initialisiert_ and issuing the request share one lock. A stop
  // therefore either comes first and prevents the handshake, or finds the flag set and sends
  // "shutdown" after it. The lambda releases the lock before the co_await; a std::mutex must be
  // unlocked by the thread that locked it, and the coroutine may resume on another.
  auto frage = [&] {
    std::lock_guard halter(handschlagSperre_);
    if (gestoppt_)
      throw base::AbgebrochenFehler();
    initialisiert_ = true;
    return g->FrageAsync("initialize", Roh(p), std::move(abbruch));
  }();
  // If this throws, the capabilities stay as they were and "initialized" is not sent.
  const RohJson antwort = co_await frage;
  const base::JsonWert* wert = antwort.HatWert() ? &antwort.Wert() : nullptr;
  // An answer that is no object is passed to the reader as null instead of being searched for a
  // field. The capabilities are in place before "initialized" goes out.
  faehigkeiten_ =
      LspLeser::Faehigkeiten(wert && wert->IstObjekt() ? LspLeser::Feld(wert, "capabilities") : nullptr);
  g->Melde("initialized", LeeresObjekt());
}

// ---- Dokumentmeldungen ------------------------------------------------------------------------

void LspKunde::Geoeffnet(const LspDokument* dokument) {
  // The null check comes before the gate, so a missing document is reported whatever the server
  // supports. The other document messages keep this order too.
  if (!dokument)
    throw base::ArgumentNullFehler("dokument");
  if (!Oeffnet())
    return;
  gegenstelle_->Melde("textDocument/didOpen", protocols::DidOpenTextDocumentParams{dokument->Item()},
                      LspJson::DidOpenTextDocumentParams());
}

// Call it after the changes have been applied to the document and before the next one, because
// version and, where needed, whole text are read from it now. Three edits on a fresh document give
// one message with version 4.
void LspKunde::Geaendert(const LspDokument* dokument,
                         const std::vector<protocols::TextDocumentContentChangeEvent>* aenderungen) {
  if (!dokument)
    throw base::ArgumentNullFehler("dokument");
  if (!aenderungen)
    throw base::ArgumentNullFehler("aenderungen");
  if (faehigkeiten_.Abgleich == protocols::kAbgleichKeiner || aenderungen->empty())
    return;
  std::vector<Verweis<protocols::TextDocumentContentChangeEvent>> ereignisse;
  // A server that takes whole texts gets a single event with the current text, however many
  // changes are listed. Otherwise the events go out in list order, since each range refers to the
  // text left by the one before.
  if (faehigkeiten_.Abgleich == protocols::kAbgleichGanz) {
    ereignisse.emplace_back(dokument->Ganz());
  } else {
    ereignisse.reserve(aenderungen->size());
    for (const auto& e : *aenderungen)
      ereignisse.emplace_back(e);
  }
  protocols::DidChangeTextDocumentParams p{
      protocols::VersionedTextDocumentIdentifier{dokument->Uri(), dokument->Version()},
      std::move(ereignisse)};
  gegenstelle_->Melde("textDocument/didChange", p, LspJson::DidChangeTextDocumentParams());
}

void LspKunde::Gespeichert(const LspDokument* dokument) {
  if (!dokument)
    throw base::ArgumentNullFehler("dokument");
  // Saving has its own gate, separate from opening and closing. The whole text is converted and
  // sent only if the server asked for it.
  if (!faehigkeiten_.Speichern)
    return;
  if (faehigkeiten_.SpeichernMitText)
    gegenstelle_->Melde("textDocument/didSave",
                        protocols::DidSaveMitText{Kennung(dokument->Uri()), dokument->Text()},
                        LspJson::DidSaveMitText());
  else
    gegenstelle_->Melde("textDocument/didSave",
                        protocols::DidSaveTextDocumentParams{Kennung(dokument->Uri())},
                        LspJson::DidSaveTextDocumentParams());
}

// Needs just the URI, so the document itself may already be gone. The gate is the same as for
// didOpen.
void LspKunde::Geschlossen(const std::optional<std::string>& uri) {
  if (!uri)
    throw base::ArgumentNullFehler("uri");
  if (!Oeffnet())
    return;
  gegenstelle_->Melde("textDocument/didClose", protocols::DidCloseTextDocumentParams{Kennung(*uri)},
                      LspJson::DidCloseTextDocumentParams());
}

// Unlike the document messages, this path asks no capability and does not check the method name.
void LspKunde::Melde(std::string_view methode, const std::optional<RohJson>& wert) {
  gegenstelle_->Melde(methode, protocol::SprachGrenzen::ServerParameter(wert));
}

base::Aufgabe<std::optional<RohJson>> LspKunde::FrageRohAsync(std::string methode,
                                                              std::optional<RohJson> wert,
                                                              std::stop_token abbruch) {
  // Must be worked out before methode is moved away in the next statement. A method that is not
  // let through gives an empty result, not an error.
  const bool tor = protocol::SprachGrenzen::IstWeitergereichteAnfrage(methode);
  return FrageAsync(tor, std::move(methode), protocol::SprachGrenzen::ServerParameter(wert),
                    std::move(abbruch));
}

// Not a coroutine itself: it copies the shared pointer into Frage, which then runs without this
// object.
base::Aufgabe<std::optional<RohJson>> LspKunde::FrageAsync(bool tor, std::string methode, RohJson parameter,
                                                           std::stop_token abbruch) {
  return Frage(gegenstelle_, tor, std::move(methode), std::move(parameter), std::move(abbruch));
}

// ---- Anfragen des Editors -----------------------------------------------------------------------

base::Aufgabe<std::optional<protocols::Vorschlagsliste>> LspKunde::VorschlaegeAsync(
    std::string uri, protocols::Position position, std::optional<std::string> ausloeser,
    std::stop_token abbruch) {
  protocols::CompletionContext kontext;
  // The trigger character is sent only when there is one; without it the request counts as made by
  // hand.
  if (ausloeser) {
    kontext.TriggerKind = protocols::kAusgeloestDurchZeichen;
    kontext.TriggerCharacter = std::move(ausloeser);
  } else {
    kontext.TriggerKind = protocols::kAusgeloestVonHand;
  }
  const auto p = protocols::CompletionParams{Kennung(std::move(uri)), position, std::move(kontext)};
  // The gate is read and the parameters are written during this call, not when the task is
  // awaited. The reader also receives kVorschlaegeMax.
  return FrageUndLies<protocols::Vorschlagsliste>(
      FrageAsync(faehigkeiten_.Bietet(Sprachanfrage::Vorschlaege), "textDocument/completion", Roh(p),
                 std::move(abbruch)),
      [](const base::JsonWert* w) { return LspLeser::Vorschlaege(w, protocols::kVorschlaegeMax); });
}

base::Aufgabe<std::optional<protocols::Diagnosenliste>> LspKunde::DiagnosenAbrufenAsync(
    std::string uri, std::stop_token abbruch) {
  // uri is copied here rather than moved, because the reader below needs it again. The lambda
  // holds its own copy, as it runs after this method may have returned.
  const auto p = protocols::DocumentDiagnosticParams{Kennung(uri)};
  return FrageUndLies<protocols::Diagnosenliste>(
      FrageAsync(faehigkeiten_.Bietet(Sprachanfrage::DiagnosenAbruf), "textDocument/diagnostic", Roh(p),
                 std::move(abbruch)),
      [uri](const base::JsonWert* w) {
        return LspLeser::DiagnosenAbruf(w, uri, protocols::kAbgerufeneDiagnosenMax);
      });
}

base::Aufgabe<std::optional<protocols::LspSignaturHilfe>> LspKunde::SignaturenAsync(
    std::string uri, protocols::Position position, std::stop_token abbruch) {
  // Signature help, hover and definition share this parameter type and differ in gate, method name
  // and reader.
  const auto p = protocols::TextDocumentPositionParams{Kennung(std::move(uri)), position};
  return FrageUndLies<protocols::LspSignaturHilfe>(
      FrageAsync(faehigkeiten_.Bietet(Sprachanfrage::Signaturen), "textDocument/signatureHelp", Roh(p),
                 std::move(abbruch)),
      [](const base::JsonWert* w) { return LspLeser::Signaturen(w); });
}

base::Aufgabe<std::optional<std::string>> LspKunde::HoverAsync(std::string uri, protocols::Position position,
                                                               std::stop_token abbruch) {
  const auto p = protocols::TextDocumentPositionParams{Kennung(std::move(uri)), position};
  // Nothing comes back if the gate is closed, the request fails or the reader finds no text; the
  // caller cannot tell these cases apart.
  return FrageUndLies<std::string>(FrageAsync(faehigkeiten_.Bietet(Sprachanfrage::Hover),
                                              "textDocument/hover", Roh(p), std::move(abbruch)),
                                   [](const base::JsonWert* w) { return LspLeser::HoverText(w); });
}

base::Aufgabe<std::optional<std::vector<protocols::Location>>> LspKunde::DefinitionAsync(
    std::string uri, protocols::Position position, std::stop_token abbruch) {
  const auto p = protocols::TextDocumentPositionParams{Kennung(std::move(uri)), position};
  return FrageUndLies<std::vector<protocols::Location>>(
      FrageAsync(faehigkeiten_.Bietet(Sprachanfrage::Definition), "textDocument/definition", Roh(p),
                 std::move(abbruch)),
      [](const base::JsonWert* w) { return LspLeser::Orte(w); });
}

base::Aufgabe<std::optional<protocols::LspBearbeitung>> LspKunde::UmbenennenAsync(
    std::string uri, protocols::Position position, std::string neuerName, std::stop_token abbruch) {
  // The new name goes to the server unchecked, and the result is only returned: no LspDokument is
  // changed here.
  const auto p = protocols::RenameParams{Kennung(std::move(uri)), position, std::move(neuerName)};
  return FrageUndLies<protocols::LspBearbeitung>(
      FrageAsync(faehigkeiten_.Bietet(Sprachanfrage::Umbenennen), "textDocument/rename", Roh(p),
                 std::move(abbruch)),
      [](const base::JsonWert* w) { return LspLeser::Bearbeitung(w); });
}

base::Aufgabe<std::optional<std::vector<protocols::TextEdit>>> LspKunde::FormatierenAsync(
    std::string uri, std::int32_t tabweite, bool leerzeichen, std::stop_token abbruch) {
  const auto p = protocols::DocumentFormattingParams{Kennung(std::move(uri)),
                                                     protocols::FormattingOptions{tabweite, leerzeichen}};
  // The edits refer to the text the server knew when it answered. No version is compared here, so
  // the caller has to check that the document has not changed before applying them.
  return FrageUndLies<std::vector<protocols::TextEdit>>(
      FrageAsync(faehigkeiten_.Bietet(Sprachanfrage::Formatieren), "textDocument/formatting", Roh(p),
                 std::move(abbruch)),
      [](const base::JsonWert* w) { return LspLeser::TextEdits(w); });
}

base::Aufgabe<std::optional<std::vector<std::int32_t>>> LspKunde::FarbenAsync(std::string uri,
                                                                              std::stop_token abbruch) {
  const auto p = protocols::SemanticTokensParams{Kennung(std::move(uri))};
  // Die Grenze zählt Zahlen; der Leser zählt Tokens zu je fünf.
  return FrageUndLies<std::vector<std::int32_t>>(
      FrageAsync(static_cast<bool>(faehigkeiten_.Farblegende), "textDocument/semanticTokens/full", Roh(p),
                 std::move(abbruch)),
      [](const base::JsonWert* w) { return LspLeser::Farben(w, protocols::kFarbtokenMax / 5); });
}

VELMOR_OHNE_FUNKTIONSPRUEFUNG base::Aufgabe<void> LspKunde::StoppeAsync(std::stop_token abbruch) {
  std::shared_ptr<RpcGegenstelle> g = gegenstelle_;
  bool handschlag = false;
  {
    // Once gestoppt_ is set, a later InitialisiereAsync ends with AbgebrochenFehler.
    // initialisiert_ says that the handshake was begun, not that the server has answered. The
    // block ends the lock before the wait below.
    std::lock_guard halter(handschlagSperre_);
    gestoppt_ = true;
    handschlag = initialisiert_;
  }
  if (!handschlag) {
    g->Melde("exit", LeeresObjekt());
    co_return;
  }
  std::exception_ptr fehler;
  try {
    auto frage = g->FrageAsync("shutdown", LeeresObjekt(), std::move(abbruch));
    co_await frage;
  } catch (...) {
    fehler = std::current_exception();
  }
  // A failed or cancelled "shutdown" still leads to "exit"; an error that does not come from the
  // server leaves here, and "exit" is not sent.
  if (fehler && !LspKunde::IstServerProblem(fehler, true))
    std::rethrow_exception(fehler);
  g->Melde("exit", LeeresObjekt());
}

}  // namespace velmor::studio::core
