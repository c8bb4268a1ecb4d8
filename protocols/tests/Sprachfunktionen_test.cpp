/*
 * Checks the parameters sent to a language server for completion, hover, renaming, formatting,
 * diagnostics and semantic tokens. Builder functions such as VorschlagsParameter fill the records
 * and refuse unusable arguments, while the contracts in LspJson turn records into JSON and back.
 * The tests compare the exact text including member order, then the builders' values and
 * exceptions, and finally the round trip through one contract. Records can also be built directly,
 * past the builders' checks, which is how the cases with missing members arise.
 */
#include "protocols/Sprachfunktionen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/Fehler.h"
#include "protocols/LspJson.h"

namespace velmor::protocols {
namespace {

// Shared by the cases that fill a record directly instead of through a builder.
const Verweis<TextDocumentIdentifier> kDatei = TextDocumentIdentifier{"file:///a.c"};

TEST(Sprachfunktionen, SchreibenInReihenfolgeUndOhneNull) {
  struct Fall {
    std::string_view name;
    std::string json;
    std::string_view erwartet;
  };
  const Fall faelle[] = {
      {"Vorschläge von Hand",
       LspJson::CompletionParams().AlsText(VorschlagsParameter("file:///a.c", {0, 0}, {})),
       R"({"textDocument":{"uri":"file:///a.c"},"position":{"line":0,"character":0},)"
       R"("context":{"triggerKind":1}})"},
      {"Vorschläge durch Zeichen",
       LspJson::CompletionParams().AlsText(VorschlagsParameter("file:///a.c", {3, 14}, ".")),
       R"({"textDocument":{"uri":"file:///a.c"},"position":{"line":3,"character":14},)"
       R"("context":{"triggerKind":2,"triggerCharacter":"."}})"},
      {"Auslöser maskiert", LspJson::CompletionParams().AlsText(VorschlagsParameter("u", {1, 2}, "<")),
       R"({"textDocument":{"uri":"u"},"position":{"line":1,"character":2},)"
       R"("context":{"triggerKind":2,"triggerCharacter":"\u003C"}})"},
      {"ohne Kontext", LspJson::CompletionParams().AlsText(CompletionParams{kDatei, {}, nullptr}),
       R"({"textDocument":{"uri":"file:///a.c"},"position":{"line":0,"character":0}})"},
      {"Hover", LspJson::TextDocumentPositionParams().AlsText(TextDocumentPositionParams{kDatei, {2, 5}}),
       R"({"textDocument":{"uri":"file:///a.c"},"position":{"line":2,"character":5}})"},
      {"ohne Dokument",
       LspJson::TextDocumentPositionParams().AlsText(TextDocumentPositionParams{nullptr, {}}),
       R"({"position":{"line":0,"character":0}})"},
      {"Umbenennen", LspJson::RenameParams().AlsText(UmbenennungsParameter("file:///a.c", {4, 1}, "neu")),
       R"({"textDocument":{"uri":"file:///a.c"},"position":{"line":4,"character":1},"newName":"neu"})"},
      {"Umbenennen maskiert",
       LspJson::RenameParams().AlsText(RenameParams{kDatei, {0, 1}, "gr\xC3\xBC\xC3\x9F\"e+1"}),
       R"({"textDocument":{"uri":"file:///a.c"},"position":{"line":0,"character":1},)"
       R"("newName":"gr\u00FC\u00DF\u0022e\u002B1"})"},
      {"Umbenennen ohne Namen", LspJson::RenameParams().AlsText(RenameParams{kDatei, {0, 1}, std::nullopt}),
       R"({"textDocument":{"uri":"file:///a.c"},"position":{"line":0,"character":1}})"},
      {"Formatieren", LspJson::DocumentFormattingParams().AlsText(FormatierParameter("file:///a.c", 4)),
       R"({"textDocument":{"uri":"file:///a.c"},"options":{"tabSize":4,"insertSpaces":true}})"},
      {"Formatieren 8 ohne Leerzeichen",
       LspJson::DocumentFormattingParams().AlsText(
           DocumentFormattingParams{kDatei, FormattingOptions{8, false}}),
       R"({"textDocument":{"uri":"file:///a.c"},"options":{"tabSize":8,"insertSpaces":false}})"},
      {"Formatieren leer", LspJson::DocumentFormattingParams().AlsText(DocumentFormattingParams{}), "{}"},
      {"Diagnosen", LspJson::DocumentDiagnosticParams().AlsText(DocumentDiagnosticParams{kDatei}),
       R"({"textDocument":{"uri":"file:///a.c"}})"},
      {"Farben", LspJson::SemanticTokensParams().AlsText(SemanticTokensParams{kDatei}),
       R"({"textDocument":{"uri":"file:///a.c"}})"},
      {"Farben ohne Dokument", LspJson::SemanticTokensParams().AlsText(SemanticTokensParams{}), "{}"},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(f.json, f.erwartet) << f.name;

  // A null reference is dropped as a member, but at the top level it has to produce a value, so
  // the text is null.
  base::JsonSchreiber s;
  LspJson::CompletionParams().Schreibe(Verweis<CompletionParams>{}, s);
  EXPECT_EQ(s.Nimm(), "null");
}

TEST(Sprachfunktionen, ParameterWieDerSprachclientSieFuellt) {
  const auto vonHand = VorschlagsParameter("u", {1, 2}, std::nullopt);
  EXPECT_EQ(vonHand.Context->TriggerKind, kAusgeloestVonHand);
  EXPECT_EQ(vonHand.Context->TriggerCharacter, std::nullopt);
  // Equality compares the contents behind the references: both sides build their own document and
  // context and are still equal.
  EXPECT_EQ(vonHand,
            (CompletionParams{TextDocumentIdentifier{"u"}, {1, 2}, CompletionContext{1, std::nullopt}}));
  EXPECT_NE(vonHand, VorschlagsParameter("u", {1, 2}, "."));
  // The caller chooses only the tab width; the builder sets insertSpaces itself.
  EXPECT_EQ(FormatierParameter("u", 3).Options->InsertSpaces, true);

  struct Fall {
    std::string_view name;
    // Each call is wrapped in a function so that it throws inside EXPECT_THROW and not while the
    // table is being built.
    std::function<void()> baue;
  };
  // An empty trigger character is an error, while std::nullopt means a request by hand. Likewise
  // the builder refuses an empty new name, although a RenameParams without a name can be written.
  // The tab width must be at least 1.
  const Fall faelle[] = {
      {"leeres Auslösezeichen", [] { VorschlagsParameter("u", {}, ""); }},
      {"leerer Name", [] { UmbenennungsParameter("u", {}, ""); }},
      {"Tabulatorweite 0", [] { FormatierParameter("u", 0); }},
      {"Tabulatorweite -4", [] { FormatierParameter("u", -4); }},
  };
  for (const auto& f : faelle)
    EXPECT_THROW(f.baue(), base::ArgumentFehler) << f.name;
}

TEST(Sprachfunktionen, LesenUeberDieselbenVertraege) {
  // Die IDE liest diese Datensätze nie; die Verträge bauen sie trotzdem wieder auf.
  const auto original = VorschlagsParameter("file:///\xC3\xA4.c", {7, 3}, "\"");
  const auto& vertrag = LspJson::CompletionParams();
  const auto gelesen = vertrag.LiesText(vertrag.AlsText(original));
  ASSERT_TRUE(gelesen);
  EXPECT_EQ(*gelesen, original);

  const auto leer = LspJson::RenameParams().LiesText("{}");
  ASSERT_TRUE(leer);
  // A missing position reads as 0,0, while the document and the name stay unset.
  EXPECT_EQ(*leer, (RenameParams{nullptr, {0, 0}, std::nullopt}));
  const auto optionen =
      LspJsonTypen::Fuer<FormattingOptions>().LiesText(R"({"tabSize":2,"insertSpaces":true})");
  EXPECT_EQ(*optionen, (FormattingOptions{2, true}));
  // Missing and null differ for members that cannot be empty: a missing position takes its
  // default, but an explicit null throws, as it does for a bool.
  EXPECT_THROW(LspJsonTypen::Fuer<FormattingOptions>().LiesText(R"({"insertSpaces":null})"),
               base::FormatFehler);
  EXPECT_THROW(LspJson::TextDocumentPositionParams().LiesText(R"({"position":null})"), base::FormatFehler);

  // Druckform prints nested records with their type names and leaves text unescaped, so the
  // quotation mark stands bare.
  EXPECT_EQ(
      Druckform(original),
      "CompletionParams { TextDocument = TextDocumentIdentifier { Uri = file:///\xC3\xA4.c }, Position = "
      "Position { Line = 7, Character = 3 }, Context = CompletionContext { TriggerKind = 2, "
      "TriggerCharacter = \" } }");
}

}  // namespace
}  // namespace velmor::protocols
