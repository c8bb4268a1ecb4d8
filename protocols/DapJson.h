#pragma once

// Der JSON-Kontext der Debug-Adapter-Datensätze. Er kennt genau diese Typen. Die IDE schreibt sie
// nur: die Debug-Sitzung macht aus einem Datensatz mit AlsRoh die Argumente einer Anfrage;
// Antworten liest DapLeser von Hand.

#include <cstdint>
#include <optional>

#include "protocols/DapAnfragen.h"
#include "protocols/JsonVertrag.h"

namespace velmor::protocols {

using DapJsonTypen =
    JsonKontext<bool, std::int32_t, std::optional<std::int32_t>, Textwert, RohJson, std::optional<RohJson>,
                protocols::InitializeRequestArguments, protocols::Source, protocols::SourceBreakpoint,
                Feld<Verweis<protocols::SourceBreakpoint>>, protocols::SetBreakpointsArguments,
                protocols::StackTraceArguments, protocols::ScopesArguments, protocols::VariablesArguments,
                protocols::EvaluateArguments, protocols::SetVariableArguments, protocols::ThreadArguments,
                protocols::DisconnectArguments, protocols::TerminateArguments, protocols::SourceArguments,
                protocols::RunInTerminalResponse>;

class DapJson : public DapJsonTypen {
 public:
  static const auto& InitializeRequestArguments() { return Fuer<protocols::InitializeRequestArguments>(); }
  static const auto& SetBreakpointsArguments() { return Fuer<protocols::SetBreakpointsArguments>(); }
  static const auto& StackTraceArguments() { return Fuer<protocols::StackTraceArguments>(); }
  static const auto& ScopesArguments() { return Fuer<protocols::ScopesArguments>(); }
  static const auto& VariablesArguments() { return Fuer<protocols::VariablesArguments>(); }
  static const auto& EvaluateArguments() { return Fuer<protocols::EvaluateArguments>(); }
  static const auto& SetVariableArguments() { return Fuer<protocols::SetVariableArguments>(); }
  static const auto& ThreadArguments() { return Fuer<protocols::ThreadArguments>(); }
  static const auto& DisconnectArguments() { return Fuer<protocols::DisconnectArguments>(); }
  static const auto& TerminateArguments() { return Fuer<protocols::TerminateArguments>(); }
  static const auto& SourceArguments() { return Fuer<protocols::SourceArguments>(); }
  static const auto& RunInTerminalResponse() { return Fuer<protocols::RunInTerminalResponse>(); }
  static const auto& Source() { return Fuer<protocols::Source>(); }
  static const auto& SourceBreakpoint() { return Fuer<protocols::SourceBreakpoint>(); }
};

}  // namespace velmor::protocols
