#pragma once

// Die Argumente der Anfragen, die die IDE an einen Debug-Adapter stellt, und der Inhalt ihrer
// Antwort auf "runInTerminal". Sie reisen als JSON-Objekte mit camelCase-Namen; nur "clientID"
// und "adapterID" tragen die Schreibweise des Protokolls. Welche Anfrage welchen Datensatz nimmt:
//   "initialize"                                     InitializeRequestArguments
//   "setBreakpoints"                                 SetBreakpointsArguments
//   "stackTrace", "scopes", "variables"              StackTraceArguments, ScopesArguments,
//                                                    VariablesArguments
//   "evaluate", "setVariable"                        EvaluateArguments, SetVariableArguments
//   "pause", "continue", "next", "stepIn", "stepOut" ThreadArguments
//   "disconnect", "terminate", "source"              DisconnectArguments, TerminateArguments,
//                                                    SourceArguments
//   Antwort auf "runInTerminal"                      RunInTerminalResponse (als "body")
// Weitere Mitglieder, die das Protokoll für diese Anfragen kennt, sendet die IDE nie.

#include <cstdint>
#include <optional>
#include <string_view>

#include "protocols/Datensatz.h"

namespace velmor::protocols {

struct InitializeRequestArguments {
  Textwert ClientId;
  Textwert ClientName;
  Textwert AdapterId;
  Textwert Locale;
  bool LinesStartAt1 = false;
  bool ColumnsStartAt1 = false;
  Textwert PathFormat;
  bool SupportsVariableType = false;
  bool SupportsVariablePaging = false;
  bool SupportsRunInTerminalRequest = false;
  bool SupportsStartDebuggingRequest = false;
};
VELMOR_DATENSATZ(InitializeRequestArguments, ClientId, ClientName, AdapterId, Locale, LinesStartAt1,
                 ColumnsStartAt1, PathFormat, SupportsVariableType, SupportsVariablePaging,
                 SupportsRunInTerminalRequest, SupportsStartDebuggingRequest)

// Das Protokoll schreibt diese beiden Namen mit großem „ID“.
constexpr std::string_view EigenerJsonName(const InitializeRequestArguments*, std::string_view mitglied) {
  if (mitglied == "ClientId")
    return "clientID";
  if (mitglied == "AdapterId")
    return "adapterID";
  return {};
}

struct Source {
  Textwert Name;
  Textwert Path;
  std::optional<std::int32_t> SourceReference{};
};
VELMOR_DATENSATZ(Source, Name, Path, SourceReference)

struct SourceBreakpoint {
  std::int32_t Line = 0;
  Textwert Condition{};
  Textwert HitCondition{};
  Textwert LogMessage{};
};
VELMOR_DATENSATZ(SourceBreakpoint, Line, Condition, HitCondition, LogMessage)

// Alle Haltepunkte einer Quelle auf einmal; eine leere Liste löscht die der Quelle.
struct SetBreakpointsArguments {
  Verweis<protocols::Source> Source;
  Feld<Verweis<SourceBreakpoint>> Breakpoints;
};
VELMOR_DATENSATZ(SetBreakpointsArguments, Source, Breakpoints)

// Ohne Haltepunkte geht "breakpoints": [] hinaus: so löscht jeder Adapter den letzten der Quelle,
// gleich wie er ein fehlendes Mitglied liest.
constexpr bool LeerStattFehlend(const SetBreakpointsArguments*, std::string_view mitglied) {
  return mitglied == "Breakpoints";
}

struct StackTraceArguments {
  std::int32_t ThreadId = 0;
  std::int32_t StartFrame = 0;
  std::int32_t Levels = 0;
};
VELMOR_DATENSATZ(StackTraceArguments, ThreadId, StartFrame, Levels)

struct ScopesArguments {
  std::int32_t FrameId = 0;
};
VELMOR_DATENSATZ(ScopesArguments, FrameId)

struct VariablesArguments {
  std::int32_t VariablesReference = 0;
  std::optional<std::int32_t> Start{};
  std::optional<std::int32_t> Count{};
};
VELMOR_DATENSATZ(VariablesArguments, VariablesReference, Start, Count)

struct EvaluateArguments {
  Textwert Expression;
  std::optional<std::int32_t> FrameId;  // ohne: im globalen Bereich
  Textwert Context;
};
VELMOR_DATENSATZ(EvaluateArguments, Expression, FrameId, Context)

struct SetVariableArguments {
  std::int32_t VariablesReference = 0;
  Textwert Name;
  Textwert Value;
};
VELMOR_DATENSATZ(SetVariableArguments, VariablesReference, Name, Value)

struct ThreadArguments {
  std::int32_t ThreadId = 0;
};
VELMOR_DATENSATZ(ThreadArguments, ThreadId)

struct DisconnectArguments {
  bool Restart = false;
  bool TerminateDebuggee = false;
};
VELMOR_DATENSATZ(DisconnectArguments, Restart, TerminateDebuggee)

struct TerminateArguments {
  bool Restart = false;
};
VELMOR_DATENSATZ(TerminateArguments, Restart)

struct SourceArguments {
  Verweis<protocols::Source> Source;
  std::int32_t SourceReference = 0;
};
VELMOR_DATENSATZ(SourceArguments, Source, SourceReference)

struct RunInTerminalResponse {
  std::optional<std::int32_t> ProcessId;
};
VELMOR_DATENSATZ(RunInTerminalResponse, ProcessId)

}  // namespace velmor::protocols
