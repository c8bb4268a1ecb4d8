#pragma once

// Die Ergebnisse, zu denen LspLeser die Antworten eines Sprachservers liest: kleine unveränderliche
// Werte, die der Editor unmittelbar benutzt. Stellen sind Zeile und UTF-16-Zeichen, wie der Server
// sie schickte; LspPositionen rechnet sie in Stellen um. Listen vergleichen nach Identität.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocols/Datensatz.h"
#include "protocols/Dokumentsynchronisation.h"
#include "protocols/Location.h"

namespace velmor::protocols {

// Arten eines Vorschlagstexts.
inline constexpr std::int32_t kEinfacherText = 1;
inline constexpr std::int32_t kSnippet = 2;

// Schweregrade einer Diagnose.
inline constexpr std::int32_t kSchwereFehler = 1;
inline constexpr std::int32_t kSchwereWarnung = 2;
inline constexpr std::int32_t kSchwereInformation = 3;
inline constexpr std::int32_t kSchwereHinweis = 4;

struct TextEdit {
  protocols::Range Range;
  std::string NewText;
};
VELMOR_DATENSATZ(TextEdit, Range, NewText)

struct CompletionItem {
  std::string Label;
  std::int32_t Kind = 0;  // 0: nicht angegeben
  Textwert Detail;
  Textwert SortText;
  Textwert FilterText;
  std::int32_t InsertTextFormat = kEinfacherText;
  std::optional<protocols::TextEdit> TextEdit;  // statt des Einfügens anzuwenden
  Textwert InsertText;
};
VELMOR_DATENSATZ(CompletionItem, Label, Kind, Detail, SortText, FilterText, InsertTextFormat, TextEdit,
                 InsertText)

struct Vorschlagsliste {
  Feld<CompletionItem> Elemente;
  bool Unvollstaendig = false;
  std::int32_t Verworfen = 0;  // über der Grenze oder ohne Titel
};
VELMOR_DATENSATZ(Vorschlagsliste, Elemente, Unvollstaendig, Verworfen)

struct Diagnostic {
  protocols::Range Range;
  std::int32_t Severity = kSchwereFehler;  // 1 bis 4
  std::string Code;                        // leer, wenn keiner kam
  std::string Source;
  std::string Message;
};
VELMOR_DATENSATZ(Diagnostic, Range, Severity, Code, Source, Message)

struct Diagnosenliste {
  std::string Uri;  // leer, wenn keine oder eine zu lange kam
  std::optional<std::int32_t> Version;
  Feld<Diagnostic> Diagnostics;
  std::int32_t Verworfen = 0;  // über der Grenze oder ohne brauchbaren Bereich
};
VELMOR_DATENSATZ(Diagnosenliste, Uri, Version, Diagnostics, Verworfen)

struct LspSignatur {
  std::string Name;  // der Titel bis vor seine erste "(", wenn sie nicht vorn steht
  Feld<std::string> Parameter;
  Textwert Beschreibung;  // als Klartext; nie leer
};
VELMOR_DATENSATZ(LspSignatur, Name, Parameter, Beschreibung)

struct LspSignaturHilfe {
  Feld<LspSignatur> Signaturen;  // nie leer
  std::int32_t Aktiv = 0;        // immer ein gültiger Index
  std::int32_t Parameter = -1;   // wie der Server ihn schickte; -1: keiner
};
VELMOR_DATENSATZ(LspSignaturHilfe, Signaturen, Aktiv, Parameter)

// Die Änderungen eines Dokuments in einer Arbeitsbereichsänderung, in der Reihenfolge des Servers.
struct Dokumentaenderungen {
  std::string Uri;
  Feld<TextEdit> Edits;
};
VELMOR_DATENSATZ(Dokumentaenderungen, Uri, Edits)

struct LspBearbeitung {
  // Je URI (genau verglichen) ein Eintrag, in der Reihenfolge des ersten Auftretens; leer, wenn
  // Fehler gesetzt ist.
  Feld<Dokumentaenderungen> Aenderungen;
  bool HatDateiOperationen = false;  // Anlegen, Umbenennen, Löschen: nicht gelesen
  Textwert Fehler;                   // warum die ganze Bearbeitung abgelehnt wird

  // Die Änderungen eines Dokuments, oder nullptr.
  const Feld<TextEdit>* Fuer(std::string_view uri) const noexcept {
    for (const auto& eintrag : Aenderungen)
      if (eintrag.Uri == uri)
        return &eintrag.Edits;
    return nullptr;
  }
};
VELMOR_DATENSATZ(LspBearbeitung, Aenderungen, HatDateiOperationen, Fehler)

}  // namespace velmor::protocols
