#include "protocols/DapJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmor::protocols {
namespace {

TEST(DapJson, SchreibtJedenArgumentdatensatz) {
  struct Fall {
    std::string geschrieben;
    std::string erwartet;
  };
  const InitializeRequestArguments init{
      "velmor-studio", "Velmor Studio", "lldb", "de-CH", true, true, "path", true, false, true, false};
  const Source quelle{"a.c", "src/a.c"};
  const std::vector<Fall> faelle = {
      {DapJson::InitializeRequestArguments().AlsText(init),
       R"({"clientID":"velmor-studio","clientName":"Velmor Studio","adapterID":"lldb","locale":"de-CH",)"
       R"("linesStartAt1":true,"columnsStartAt1":true,"pathFormat":"path","supportsVariableType":true,)"
       R"("supportsVariablePaging":false,"supportsRunInTerminalRequest":true,)"
       R"("supportsStartDebuggingRequest":false})"},
      {DapJson::InitializeRequestArguments().AlsText(InitializeRequestArguments{}),
       R"({"linesStartAt1":false,"columnsStartAt1":false,"supportsVariableType":false,)"
       R"("supportsVariablePaging":false,"supportsRunInTerminalRequest":false,)"
       R"("supportsStartDebuggingRequest":false})"},
      {DapJson::VariablesArguments().AlsText(VariablesArguments{7}), R"({"variablesReference":7})"},
      {DapJson::VariablesArguments().AlsText(VariablesArguments{7, 0, 100}),
       R"({"variablesReference":7,"start":0,"count":100})"},
      {DapJson::StackTraceArguments().AlsText(StackTraceArguments{3, 0, 0}),
       R"({"threadId":3,"startFrame":0,"levels":0})"},
      {DapJson::DisconnectArguments().AlsText(DisconnectArguments{false, true}),
       R"({"restart":false,"terminateDebuggee":true})"},
      {DapJson::TerminateArguments().AlsText(TerminateArguments{}), R"({"restart":false})"},
      {DapJson::SourceBreakpoint().AlsText(SourceBreakpoint{12}), R"({"line":12})"},
      {DapJson::SourceBreakpoint().AlsText(SourceBreakpoint{12, "i > 2", {}, "{i}"}),
       R"({"line":12,"condition":"i \u003E 2","logMessage":"{i}"})"},
      {DapJson::Source().AlsText(quelle), R"({"name":"a.c","path":"src/a.c"})"},
      {DapJson::Source().AlsText(Source{{}, {}, 4}), R"({"sourceReference":4})"},
      {DapJson::SetBreakpointsArguments().AlsText(
           SetBreakpointsArguments{quelle, Feld<Verweis<SourceBreakpoint>>({})}),
       R"({"source":{"name":"a.c","path":"src/a.c"},"breakpoints":[]})"},
      {DapJson::SetBreakpointsArguments().AlsText(
           SetBreakpointsArguments{quelle, {SourceBreakpoint{3}, nullptr, SourceBreakpoint{5, {}, "2"}}}),
       R"({"source":{"name":"a.c","path":"src/a.c"},"breakpoints":[{"line":3},null,{"line":5,"hitCondition":"2"}]})"},
      // Ohne Liste wie mit leerer Liste: "breakpoints" fehlt nie.
      {DapJson::SetBreakpointsArguments().AlsText(SetBreakpointsArguments{quelle, {}}),
       R"({"source":{"name":"a.c","path":"src/a.c"},"breakpoints":[]})"},
      {DapJson::SetBreakpointsArguments().AlsText(SetBreakpointsArguments{}), R"({"breakpoints":[]})"},
      {DapJson::SetBreakpointsArguments().AlsText(Verweis<SetBreakpointsArguments>()), "null"},
      {DapJson::ScopesArguments().AlsText(ScopesArguments{0}), R"({"frameId":0})"},
      {DapJson::EvaluateArguments().AlsText(EvaluateArguments{"x+1", std::nullopt, "watch"}),
       R"({"expression":"x\u002B1","context":"watch"})"},
      {DapJson::EvaluateArguments().AlsText(EvaluateArguments{"ü", 0, "repl"}),
       R"({"expression":"\u00FC","frameId":0,"context":"repl"})"},
      {DapJson::SetVariableArguments().AlsText(SetVariableArguments{2, "n", "\"a\""}),
       R"({"variablesReference":2,"name":"n","value":"\u0022a\u0022"})"},
      {DapJson::ThreadArguments().AlsText(ThreadArguments{1}), R"({"threadId":1})"},
      {DapJson::SourceArguments().AlsText(SourceArguments{{}, 9}), R"({"sourceReference":9})"},
      {DapJson::SourceArguments().AlsText(SourceArguments{Source{{}, {}, 9}, 9}),
       R"({"source":{"sourceReference":9},"sourceReference":9})"},
      {DapJson::RunInTerminalResponse().AlsText(RunInTerminalResponse{}), "{}"},
      {DapJson::RunInTerminalResponse().AlsText(RunInTerminalResponse{4711}), R"({"processId":4711})"},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(f.geschrieben, f.erwartet);
}

TEST(DapJson, LiestZurueckUnterDenEigenenNamen) {
  const auto gelesen = DapJson::InitializeRequestArguments().LiesText(
      R"({"clientId":"falsch","clientID":"richtig","adapterId":"falsch","adapterID":"lldb","linesStartAt1":true})");
  ASSERT_TRUE(gelesen);
  EXPECT_EQ(gelesen->ClientId, "richtig");
  EXPECT_EQ(gelesen->AdapterId, "lldb");
  EXPECT_TRUE(gelesen->LinesStartAt1);
  EXPECT_THROW(DapJson::StackTraceArguments().LiesText(R"({"threadId":"1"})"), base::FormatFehler);
}

TEST(DapJson, DatensaetzeSindWerte) {
  const Feld<Verweis<SourceBreakpoint>> liste = {SourceBreakpoint{3}};
  const SetBreakpointsArguments a{Source{"a.c", "src/a.c"}, liste};
  SetBreakpointsArguments b = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(DatensatzHash{}(a), DatensatzHash{}(b));
  // Felder vergleichen nach Identität.
  b.Breakpoints = Feld<Verweis<SourceBreakpoint>>({SourceBreakpoint{3}});
  EXPECT_NE(a, b);
  EXPECT_EQ(Druckform(a),
            "SetBreakpointsArguments { Source = Source { Name = a.c, Path = src/a.c, SourceReference =  "
            "}, Breakpoints = velmor::protocols::SourceBreakpoint[] }");
  EXPECT_EQ(Druckform(DisconnectArguments{true, false}),
            "DisconnectArguments { Restart = True, TerminateDebuggee = False }");
}

}  // namespace
}  // namespace velmor::protocols
