#pragma once

// Was ein Sprachserver von sich aus an die IDE schickt: die Anfragen "workspace/applyEdit" und
// "workspace/configuration", die Meldungen "window/showMessage" und "window/logMessage", und die
// Antworten der IDE darauf. Behandelt werden sie von den Sprachdiensten; hier stehen die Datensätze
// und wie aus dem Gelesenen eine Antwort wird.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "protocols/Datensatz.h"
#include "protocols/LspErgebnisse.h"

namespace velmor::protocols {

// Parameter von "workspace/applyEdit". Edit ist die Arbeitsbereichsänderung, wie der Server sie
// schickte; nur LspLeser::Bearbeitung deutet sie. Label wird gelesen und nicht benutzt.
struct ApplyWorkspaceEditParams {
  Textwert Label;
  RohJson Edit;
};
VELMOR_DATENSATZ(ApplyWorkspaceEditParams, Label, Edit)

// Ergebnis von "workspace/applyEdit", der einzige Datensatz hier, den die IDE schreibt.
struct ApplyWorkspaceEditResult {
  bool Applied = false;
  Textwert FailureReason = std::nullopt;
};
VELMOR_DATENSATZ(ApplyWorkspaceEditResult, Applied, FailureReason)

// ScopeUri wird gelesen und nicht benutzt: jeder Eintrag wird aus denselben Einstellungen beantwortet.
struct ConfigurationItem {
  Textwert ScopeUri;
  Textwert Section;
};
VELMOR_DATENSATZ(ConfigurationItem, ScopeUri, Section)

struct ConfigurationParams {
  Feld<Verweis<ConfigurationItem>> Items;
};
VELMOR_DATENSATZ(ConfigurationParams, Items)

// Meldungsarten von "window/showMessage" und "window/logMessage".
inline constexpr std::int32_t kMeldungFehler = 1;
inline constexpr std::int32_t kMeldungWarnung = 2;
inline constexpr std::int32_t kMeldungInformation = 3;
inline constexpr std::int32_t kMeldungProtokoll = 4;

struct ShowMessageParams {
  std::int32_t Type = 0;
  Textwert Message;
};
VELMOR_DATENSATZ(ShowMessageParams, Type, Message)

struct LogMessageParams {
  std::int32_t Type = 0;
  Textwert Message;
};
VELMOR_DATENSATZ(LogMessageParams, Type, Message)

// So viele Einträge einer Konfigurationsanfrage werden nachgeschlagen; die übrigen bekommen null.
inline constexpr std::size_t kKonfigurationsEintraegeMax = 256;

inline constexpr std::string_view kDateiOperationenAbgelehnt =
    "Dateien anlegen, umbenennen oder löschen geht nicht.";
inline constexpr std::string_view kKeinAnwender = "Niemand nimmt Bearbeitungen an.";

// Schlägt den rohen JSON-Wert einer Einstellung nach; nichts, wenn keine Ebene sie hält.
using Einstellungsabfrage = std::function<std::optional<RohJson>(std::string_view schluessel)>;

// Die Antwort auf "workspace/configuration": genau ein Eintrag je erfragtem Eintrag, in ihrer
// Reihenfolge, damit der Server jede Antwort ihrer Frage zuordnen kann. null, wo der Eintrag null
// ist, keinen Abschnitt nennt, keine Einstellung hat, oder hinter den ersten
// kKonfigurationsEintraegeMax steht. Ohne "items" (oder ohne abfrage) ist die Anfrage unbrauchbar:
// ArgumentNullFehler.
Feld<std::optional<RohJson>> KonfigurationsAntwort(const ConfigurationParams& parameter,
                                                   const Einstellungsabfrage& abfrage);

// Die Antwort auf "workspace/applyEdit", die ohne Anwender feststeht: abgelehnt mit dem Fehler des
// Lesers, wegen Dateioperationen oder, wenn anwenderDa falsch ist, weil niemand sie annimmt.
// Nichts heißt: die Änderungen gehen an den Anwender, und dessen Antwort wird Applied.
std::optional<ApplyWorkspaceEditResult> BearbeitungsAblehnung(const LspBearbeitung& bearbeitung,
                                                              bool anwenderDa);

}  // namespace velmor::protocols
