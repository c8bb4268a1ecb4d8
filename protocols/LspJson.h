/*
 * Gathers the record types of the language server protocol into one JSON context and gives a named
 * accessor to those that calling code asks for directly. The alias fixes the set of types at
 * compile time; the class adds no data and no state of its own. Each accessor passes its type to
 * Fuer of the base and hands the result on as a const reference. Types that appear only in the
 * list, such as Position or WorkspaceFolder, have no accessor here.
 */
#pragma once

// Der JSON-Kontext der Sprachserver-Datensätze. Er kennt genau diese Typen und keine weiteren.

#include <cstdint>
#include <optional>

#include "protocols/Dokumentsynchronisation.h"
#include "protocols/JsonVertrag.h"
#include "protocols/Lebenszyklus.h"
#include "protocols/Servermeldungen.h"
#include "protocols/Sprachfunktionen.h"

namespace velmor::protocols {

using LspJsonTypen = JsonKontext<
    bool, std::int32_t, std::optional<std::int32_t>, Textwert, RohJson, std::optional<RohJson>,
    Feld<std::optional<RohJson>>, protocols::InitialisierungsParameter, protocols::ClientInfo,
    protocols::WorkspaceFolder, Feld<Verweis<protocols::WorkspaceFolder>>, protocols::TextDocumentItem,
    protocols::TextDocumentIdentifier, protocols::VersionedTextDocumentIdentifier,
    protocols::TextDocumentContentChangeEvent, Feld<Verweis<protocols::TextDocumentContentChangeEvent>>,
    protocols::DidOpenTextDocumentParams, protocols::DidChangeTextDocumentParams,
    protocols::DidCloseTextDocumentParams, protocols::DidSaveTextDocumentParams, protocols::DidSaveMitText,
    protocols::Position, protocols::Range, std::optional<protocols::Range>, protocols::CompletionParams,
    protocols::CompletionContext, protocols::TextDocumentPositionParams, protocols::RenameParams,
    protocols::DocumentFormattingParams, protocols::FormattingOptions, protocols::DocumentDiagnosticParams,
    protocols::SemanticTokensParams, protocols::ConfigurationParams, protocols::ConfigurationItem,
    Feld<Verweis<protocols::ConfigurationItem>>, protocols::ApplyWorkspaceEditParams,
    protocols::ApplyWorkspaceEditResult, protocols::ShowMessageParams, protocols::LogMessageParams>;

// Inside this class a short name such as RenameParams finds the method, not the record, so the
// template arguments need the protocols:: prefix. For a new accessor, put its type into the list
// above first, because the context knows only listed types.
class LspJson : public LspJsonTypen {
 public:
  static const auto& InitialisierungsParameter() { return Fuer<protocols::InitialisierungsParameter>(); }
  static const auto& DidOpenTextDocumentParams() { return Fuer<protocols::DidOpenTextDocumentParams>(); }
  static const auto& DidChangeTextDocumentParams() { return Fuer<protocols::DidChangeTextDocumentParams>(); }
  static const auto& DidCloseTextDocumentParams() { return Fuer<protocols::DidCloseTextDocumentParams>(); }
  static const auto& DidSaveTextDocumentParams() { return Fuer<protocols::DidSaveTextDocumentParams>(); }
  // A separate type from the one behind DidSaveTextDocumentParams, so the caller picks the form of
  // the record by the accessor it calls.
  static const auto& DidSaveMitText() { return Fuer<protocols::DidSaveMitText>(); }
  static const auto& CompletionParams() { return Fuer<protocols::CompletionParams>(); }
  static const auto& TextDocumentPositionParams() { return Fuer<protocols::TextDocumentPositionParams>(); }
  static const auto& RenameParams() { return Fuer<protocols::RenameParams>(); }
  static const auto& DocumentFormattingParams() { return Fuer<protocols::DocumentFormattingParams>(); }
  static const auto& DocumentDiagnosticParams() { return Fuer<protocols::DocumentDiagnosticParams>(); }
  static const auto& SemanticTokensParams() { return Fuer<protocols::SemanticTokensParams>(); }
  static const auto& ConfigurationParams() { return Fuer<protocols::ConfigurationParams>(); }
  static const auto& ApplyWorkspaceEditParams() { return Fuer<protocols::ApplyWorkspaceEditParams>(); }
  static const auto& ApplyWorkspaceEditResult() { return Fuer<protocols::ApplyWorkspaceEditResult>(); }
  static const auto& ShowMessageParams() { return Fuer<protocols::ShowMessageParams>(); }
  static const auto& LogMessageParams() { return Fuer<protocols::LogMessageParams>(); }
  static const auto& RohWert() { return Fuer<RohJson>(); }
  static const auto& OptionalerRohWert() { return Fuer<std::optional<RohJson>>(); }
  // The elements are optional themselves, so a list can hold an empty entry and the others keep
  // their positions.
  static const auto& RohWerte() { return Fuer<Feld<std::optional<RohJson>>>(); }
  // std::int32_t and its optional are two separate entries in the list; only the optional one has
  // an accessor, so a caller can also pass no number.
  static const auto& OptionaleZahl() { return Fuer<std::optional<std::int32_t>>(); }
  static const auto& OptionalerBereich() { return Fuer<std::optional<protocols::Range>>(); }
  static const auto& Text() { return Fuer<Textwert>(); }
};

}  // namespace velmor::protocols
