#pragma once

// Die Parameter der Sprachfunktions-Anfragen, die die IDE an einen Sprachserver schickt:
// Vorschläge, Hover, Signaturhilfe, Definition, Umbenennen, Formatieren, abgerufene Diagnosen und
// semantische Farben. Sie reisen nur von der IDE zum Server; gelesen werden sie nie.
//
// Welche Anfrage unter welchem Methodennamen geht und welche Fähigkeit des Servers sie erlaubt,
// steht bei Sprachanfrage; ServerFaehigkeiten::Bietet beantwortet die Frage vor jeder Anfrage.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocols/Datensatz.h"
#include "protocols/Dokumentsynchronisation.h"

namespace velmor::protocols {

// Wie eine Vorschlagsanfrage ausgelöst wurde; den Wert 3 (unvollständige Liste erneut) sendet die
// IDE nie.
inline constexpr std::int32_t kAusgeloestVonHand = 1;
inline constexpr std::int32_t kAusgeloestDurchZeichen = 2;

struct CompletionContext {
  std::int32_t TriggerKind = 0;
  // Genau dann null, wenn TriggerKind 1 ist.
  Textwert TriggerCharacter;
};
VELMOR_DATENSATZ(CompletionContext, TriggerKind, TriggerCharacter)

struct CompletionParams {
  Verweis<TextDocumentIdentifier> TextDocument;
  protocols::Position Position;
  Verweis<CompletionContext> Context;
};
VELMOR_DATENSATZ(CompletionParams, TextDocument, Position, Context)

// Hover, Signaturhilfe und Definition fragen mit denselben zwei Mitgliedern; die Signaturhilfe
// schickt keinen eigenen Kontext.
struct TextDocumentPositionParams {
  Verweis<TextDocumentIdentifier> TextDocument;
  protocols::Position Position;
};
VELMOR_DATENSATZ(TextDocumentPositionParams, TextDocument, Position)

struct RenameParams {
  Verweis<TextDocumentIdentifier> TextDocument;
  protocols::Position Position;
  Textwert NewName;
};
VELMOR_DATENSATZ(RenameParams, TextDocument, Position, NewName)

// Genau diese zwei Mitglieder; die weiteren Formatieroptionen des Protokolls schickt die IDE nicht.
struct FormattingOptions {
  std::int32_t TabSize = 0;
  bool InsertSpaces = false;
};
VELMOR_DATENSATZ(FormattingOptions, TabSize, InsertSpaces)

struct DocumentFormattingParams {
  Verweis<TextDocumentIdentifier> TextDocument;
  Verweis<FormattingOptions> Options;
};
VELMOR_DATENSATZ(DocumentFormattingParams, TextDocument, Options)

// Ohne Kennung und ohne frühere Ergebnis-Kennung: jeder Abruf verlangt einen vollen Bericht.
struct DocumentDiagnosticParams {
  Verweis<TextDocumentIdentifier> TextDocument;
};
VELMOR_DATENSATZ(DocumentDiagnosticParams, TextDocument)

struct SemanticTokensParams {
  Verweis<TextDocumentIdentifier> TextDocument;
};
VELMOR_DATENSATZ(SemanticTokensParams, TextDocument)

// Die acht Anfragen; jede ist nur erlaubt, wenn der Server die gleichnamige Fähigkeit angekündigt
// hat (die Farben: wenn er eine Legende geschickt hat).
enum class Sprachanfrage {
  Vorschlaege,
  Hover,
  Signaturen,
  Definition,
  Umbenennen,
  Formatieren,
  DiagnosenAbruf,
  Farben,
};

constexpr std::string_view Methode(Sprachanfrage anfrage) noexcept {
  switch (anfrage) {
    case Sprachanfrage::Vorschlaege:
      return "textDocument/completion";
    case Sprachanfrage::Hover:
      return "textDocument/hover";
    case Sprachanfrage::Signaturen:
      return "textDocument/signatureHelp";
    case Sprachanfrage::Definition:
      return "textDocument/definition";
    case Sprachanfrage::Umbenennen:
      return "textDocument/rename";
    case Sprachanfrage::Formatieren:
      return "textDocument/formatting";
    case Sprachanfrage::DiagnosenAbruf:
      return "textDocument/diagnostic";
    case Sprachanfrage::Farben:
      return "textDocument/semanticTokens/full";
  }
  return {};
}

// Was der Sprachclient den Lesern der Antworten höchstens glaubt.
inline constexpr std::size_t kVorschlaegeMax = 5000;
inline constexpr std::size_t kAbgerufeneDiagnosenMax = 10000;
inline constexpr std::size_t kFarbtokenMax = 500000;  // je fünf Zahlen

// Die Parameter einer Vorschlagsanfrage, wie der Sprachclient sie füllt: mit Auslösezeichen
// TriggerKind 2 und das Zeichen, ohne TriggerKind 1 und kein Zeichen. Ein leeres Auslösezeichen
// ist ein ArgumentFehler.
CompletionParams VorschlagsParameter(std::string uri, Position position,
                                     std::optional<std::string> ausloeser);

// Die Parameter einer Umbenennung; ein leerer neuer Name ist ein ArgumentFehler, denn dann wird
// nichts gesendet.
RenameParams UmbenennungsParameter(std::string uri, Position position, std::string neuerName);

// Die Parameter einer Formatierung: die Tabulatorweite des Editors, eingerückt wird mit
// Leerzeichen. Eine Weite unter 1 ist ein ArgumentBereichFehler.
DocumentFormattingParams FormatierParameter(std::string uri, std::int32_t tabweite);

}  // namespace velmor::protocols
