/*
 * Pins down how records become JSON and how JSON becomes records, through the contracts from
 * LspJson and LspJsonTypen. Writing leaves out empty optional members but keeps zeros, empty
 * strings and empty lists; reading ignores unknown members and is strict about types. Raw JSON
 * values pass through with their notation intact. The last test fixes equality, hash and printed
 * form, where raw values and lists compare by identity and plain records by content.
 */
#include "protocols/JsonVertrag.h"

#include <gtest/gtest.h>

#include <string>

#include "base/JsonLeser.h"
#include "protocols/LspJson.h"

namespace velmor::protocols {
namespace {

base::JsonWert Json(std::string_view text) {
  return base::JsonLeser().Lies(text);
}

TEST(JsonVertrag, CamelCase) {
  struct Fall {
    std::string_view name, erwartet;
  };
  // A leading run of capitals becomes lower case except for the last one when a small letter
  // follows it: URLPfad gives urlPfad, but ID gives id. Later capitals stay, as in clientID.
  const Fall faelle[] = {{"ProcessId", "processId"},
                         {"InitializationOptions", "initializationOptions"},
                         {"URLPfad", "urlPfad"},
                         {"ClientID", "clientID"},
                         {"ID", "id"},
                         {"uri", "uri"},
                         {"", ""},
                         {"A", "a"},
                         {"AB C", "ab C"}};
  for (const auto& f : faelle)
    EXPECT_EQ(CamelCase(f.name), f.erwartet) << f.name;
}

TEST(JsonVertrag, SchreibenLaesstNullWegAberNieZahlen) {
  const auto& lsp = LspJson::InitialisierungsParameter();
  InitialisierungsParameter leer{42, std::nullopt, nullptr, std::nullopt, RohJson::AusText("{}"), nullptr};
  EXPECT_EQ(lsp.AlsText(leer), R"({"processId":42,"capabilities":{}})");

  InitialisierungsParameter voll{7,
                                 "file:///p",
                                 Feld<Verweis<WorkspaceFolder>>{WorkspaceFolder{"file:///p", "p"}},
                                 RohJson::AusText("{\"a\":[1,2.50]}"),
                                 RohJson::AusText("{}"),
                                 ClientInfo{"Velmor.Studio", std::nullopt}};
  EXPECT_EQ(
      lsp.AlsText(voll),
      R"({"processId":7,"rootUri":"file:///p","workspaceFolders":[{"uri":"file:///p","name":"p"}],)"
      R"("initializationOptions":{"a":[1,2.50]},"capabilities":{},"clientInfo":{"name":"Velmor.Studio"}})");

  const auto& aenderung = LspJson::DidChangeTextDocumentParams();
  // Version 0 has to appear in the output. Only an absent value is left out, not a number that
  // happens to be zero.
  DidChangeTextDocumentParams ganz{VersionedTextDocumentIdentifier{"u", 0},
                                   {TextDocumentContentChangeEvent{std::nullopt, "x"}}};
  EXPECT_EQ(aenderung.AlsText(ganz),
            R"({"textDocument":{"uri":"u","version":0},"contentChanges":[{"text":"x"}]})");
  // A null inside a list is written as null, because dropping it would shift the later elements.
  // The empty text stays too, as it stands for a deletion.
  DidChangeTextDocumentParams stueck{VersionedTextDocumentIdentifier{"u", 3},
                                     {TextDocumentContentChangeEvent{Range{{0, 4}, {0, 4}}, ""}, nullptr}};
  EXPECT_EQ(aenderung.AlsText(stueck),
            R"({"textDocument":{"uri":"u","version":3},"contentChanges":[{"range":{"start":{"line":0,)"
            R"("character":4},"end":{"line":0,"character":4}},"text":""},null]})");
  // The explicit vector makes a list that exists but is empty and is written as []. The nullptr
  // given for workspaceFolders above drops the member instead.
  DidChangeTextDocumentParams ohne{
      VersionedTextDocumentIdentifier{"u", 3},
      Feld<Verweis<TextDocumentContentChangeEvent>>{std::vector<Verweis<TextDocumentContentChangeEvent>>{}}};
  EXPECT_EQ(aenderung.AlsText(ohne), R"({"textDocument":{"uri":"u","version":3},"contentChanges":[]})");

  // Text wird nach den Regeln des Schreibers maskiert.
  EXPECT_EQ(LspJson::DidSaveMitText().AlsText(DidSaveMitText{TextDocumentIdentifier{"u"}, "ü ß \" \\"}),
            R"({"textDocument":{"uri":"u"},"text":"\u00FC \u00DF \u0022 \\"})");
  // A null reference at the top level has no surrounding object from which it could be left out,
  // so it is written as null.
  base::JsonSchreiber s;
  LspJson::DidOpenTextDocumentParams().Schreibe(Verweis<DidOpenTextDocumentParams>{}, s);
  EXPECT_EQ(s.Nimm(), "null");
}

TEST(JsonVertrag, LesenNachDenRegeln) {
  const auto& pos = LspJsonTypen::Fuer<Position>();
  EXPECT_EQ(pos.LiesText(R"({"line":3,"character":14,"extra":{"tief":[1,{"x":2}]}})"), (Position{3, 14}));
  EXPECT_EQ(pos.LiesText("{}"), (Position{0, 0}));

  const auto& id = LspJsonTypen::Fuer<TextDocumentIdentifier>();
  // With duplicate names the last one wins, and names are matched with exact case.
  EXPECT_EQ(id.LiesText(R"({"uri":"a","uri":"b"})")->Uri, "b");
  EXPECT_EQ(id.LiesText(R"({"Uri":"a"})")->Uri, std::nullopt);
  // A null document gives an empty reference for this type, whereas Position refuses it below.
  EXPECT_FALSE(id.LiesText("null"));

  const auto& aenderung = LspJsonTypen::Fuer<TextDocumentContentChangeEvent>();
  const auto gelesen = aenderung.LiesText(R"({"range":null,"text":"t"})");
  EXPECT_EQ(gelesen->Range, std::nullopt);

  struct Fall {
    std::string_view json;
  };
  // 3.0 and 1e2 are refused for their notation even though their values are whole, and 2147483648
  // is one above the 32-bit maximum. An explicit null is an error although a missing line simply
  // gives 0.
  const Fall fehlerhaft[] = {{R"({"line":"3","character":0})"},
                             {R"({"line":3.0,"character":0})"},
                             {R"({"line":1e2})"},
                             {R"({"line":2147483648})"},
                             {R"({"line":null})"},
                             {R"([1])"},
                             {"null"},
                             {R"({"line":1,})"},
                             {R"({"line":1 /* c */})"}};
  for (const auto& f : fehlerhaft) {
    // The block is written out instead of using EXPECT_THROW because the start of the message is
    // checked as well.
    try {
      pos.LiesText(f.json);
      ADD_FAILURE() << f.json;
    } catch (const base::FormatFehler& e) {
      EXPECT_EQ(std::string_view(e.what()).substr(0, 6), "JSON: ") << e.what();
    }
  }
  EXPECT_EQ(pos.LiesText(R"({"line":-2147483648})").Line, INT32_MIN);
}

TEST(JsonVertrag, VierundsechzigEbenenSindErlaubt) {
  const auto verschachtelt = [](int ebenen) { return std::string(ebenen, '[') + std::string(ebenen, ']'); };
  const auto& roh = LspJson::RohWert();
  // Das Objekt selbst ist die erste Ebene.
  EXPECT_NO_THROW(roh.Lies(Json(verschachtelt(64))));
  // The parser's own limit is raised to 100 so that it lets 65 levels through and the exception
  // has to come from the contract.
  EXPECT_THROW(roh.Lies(base::JsonLeser(base::JsonLeseOptionen{.maxTiefe = 100}).Lies(verschachtelt(65))),
               base::FormatFehler);
  // The object takes one level, so 63 arrays inside it make 64 and pass, while 64 make 65 and
  // fail.
  const std::string imObjekt = "{\"capabilities\":" + verschachtelt(63) + "}";
  EXPECT_NO_THROW(LspJsonTypen::Fuer<InitialisierungsParameter>().LiesText(imObjekt));
  const std::string zuTief = "{\"capabilities\":" + verschachtelt(64) + "}";
  EXPECT_THROW(LspJsonTypen::Fuer<InitialisierungsParameter>().LiesText(zuTief), base::FormatFehler);
}

TEST(JsonVertrag, RoheWerteBleibenWieGelesen) {
  // The optional contract turns null into no value, while RohWert keeps it as a value that is
  // written back as null. A RohJson without any value cannot be written and throws.
  const auto& roh = LspJson::OptionalerRohWert();
  EXPECT_EQ(roh.Lies(Json("null")), std::nullopt);
  const auto wert = roh.Lies(Json(R"({"b":1,"a":[1,2.50],"b":2})"));
  ASSERT_TRUE(wert);
  EXPECT_EQ(roh.AlsText(wert), R"({"b":1,"a":[1,2.50],"b":2})");
  const auto rohNull = LspJson::RohWert().Lies(Json("null"));
  EXPECT_TRUE(rohNull.HatWert());
  EXPECT_EQ(LspJson::RohWert().AlsText(rohNull), "null");
  EXPECT_THROW(LspJson::RohWert().AlsText(RohJson{}), base::UngueltigeOperationFehler);
  const auto werte = LspJson::RohWerte().Lies(Json(R"([1,null,"x"])"));
  EXPECT_EQ(LspJson::RohWerte().AlsText(werte), R"([1,null,"x"])");
}

TEST(JsonVertrag, GleichheitDruckformUndHash) {
  const Range a{{0, 4}, {0, 9}};
  EXPECT_EQ(
      Druckform(a),
      "Range { Start = Position { Line = 0, Character = 4 }, End = Position { Line = 0, Character = 9 } }");
  EXPECT_EQ(Druckform(ClientInfo{"n", std::nullopt}), "ClientInfo { Name = n, Version =  }");

  // Created once and shared by the records below: two separate parses of {} are unequal, so a
  // fresh one per call would make the comparisons fail for the wrong reason.
  const RohJson faehigkeiten = RohJson::AusText("{}");
  const auto mitFeld = [&](Feld<Verweis<WorkspaceFolder>> feld) {
    return InitialisierungsParameter{
        1, "u", std::move(feld), std::nullopt, faehigkeiten, ClientInfo{"n", "1"}};
  };
  // Copies of this field compare equal because they refer to the same list. A new list with the
  // same content does not.
  const Feld<Verweis<WorkspaceFolder>> feld{WorkspaceFolder{"u", "n"}};
  EXPECT_EQ(mitFeld(feld), mitFeld(feld));
  EXPECT_EQ(DatensatzHash{}(mitFeld(feld)), DatensatzHash{}(mitFeld(feld)));
  EXPECT_NE(mitFeld(feld), mitFeld(Feld<Verweis<WorkspaceFolder>>{WorkspaceFolder{"u", "n"}}));
  EXPECT_NE(RohJson::AusText("{}"), RohJson::AusText("{}"));
  // A list prints as its element type followed by [], not as its content, and an empty optional
  // prints nothing after the equals sign.
  EXPECT_EQ(Druckform(mitFeld(feld)),
            "InitialisierungsParameter { ProcessId = 1, RootUri = u, WorkspaceFolders = "
            "velmor::protocols::WorkspaceFolder[], InitializationOptions = , Capabilities = {}, ClientInfo = "
            "ClientInfo { Name = n, Version = 1 } }");

  EXPECT_EQ((TextDocumentContentChangeEvent{std::nullopt, "t"}),
            (TextDocumentContentChangeEvent{std::nullopt, "t"}));
  EXPECT_NE((TextDocumentContentChangeEvent{std::nullopt, "t"}),
            (TextDocumentContentChangeEvent{Range{}, "t"}));
}

}  // namespace
}  // namespace velmor::protocols
