#pragma once

// Die Datensätze, mit denen der Sprachclient offene Dokumente an einen Sprachserver meldet, und
// die Wertdatensätze Position und Range, mit denen jeder Sprachserver-Datensatz Stellen benennt.
// Zeichenstellen zählen in UTF-16-Einheiten.

#include <cstdint>
#include <optional>

#include "protocols/Datensatz.h"

namespace velmor::protocols {

struct Position {
  std::int32_t Line = 0;
  std::int32_t Character = 0;
};
VELMOR_WERTDATENSATZ(Position, Line, Character)

struct Range {
  protocols::Position Start;
  protocols::Position End;  // gleich hinter dem Stück
};
VELMOR_WERTDATENSATZ(Range, Start, End)

struct TextDocumentItem {
  Textwert Uri;
  Textwert LanguageId;
  std::int32_t Version = 0;
  Textwert Text;
};
VELMOR_DATENSATZ(TextDocumentItem, Uri, LanguageId, Version, Text)

struct TextDocumentIdentifier {
  Textwert Uri;
};
VELMOR_DATENSATZ(TextDocumentIdentifier, Uri)

struct VersionedTextDocumentIdentifier {
  Textwert Uri;
  std::int32_t Version = 0;
};
VELMOR_DATENSATZ(VersionedTextDocumentIdentifier, Uri, Version)

// Ohne Bereich trägt das Ereignis den ganzen neuen Text.
struct TextDocumentContentChangeEvent {
  std::optional<protocols::Range> Range;
  Textwert Text;
};
VELMOR_DATENSATZ(TextDocumentContentChangeEvent, Range, Text)

struct DidOpenTextDocumentParams {
  Verweis<protocols::TextDocumentItem> TextDocument;
};
VELMOR_DATENSATZ(DidOpenTextDocumentParams, TextDocument)

struct DidChangeTextDocumentParams {
  Verweis<VersionedTextDocumentIdentifier> TextDocument;
  Feld<Verweis<TextDocumentContentChangeEvent>> ContentChanges;
};
VELMOR_DATENSATZ(DidChangeTextDocumentParams, TextDocument, ContentChanges)

struct DidCloseTextDocumentParams {
  Verweis<TextDocumentIdentifier> TextDocument;
};
VELMOR_DATENSATZ(DidCloseTextDocumentParams, TextDocument)

struct DidSaveTextDocumentParams {
  Verweis<TextDocumentIdentifier> TextDocument;
};
VELMOR_DATENSATZ(DidSaveTextDocumentParams, TextDocument)

struct DidSaveMitText {
  Verweis<TextDocumentIdentifier> TextDocument;
  Textwert Text;
};
VELMOR_DATENSATZ(DidSaveMitText, TextDocument, Text)

}  // namespace velmor::protocols
