/*
 * Pins the JSON form of the protocol records: names, member order, escaping, defaults and what is
 * refused when reading. Each contract is fetched from StudioJson or StudioJsonTypen and used
 * through AlsText for writing and LiesText for reading. Round trips cover both directions at once,
 * then separate tests look at writing built records, at reading incomplete or wrong input, and at
 * the printed form, equality and hash. Expected texts are compared character by character, so a
 * renamed or reordered member shows up as a failure.
 */
#include "studio/protocol/StudioJson.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace velmor::studio::protocol {
namespace {

TEST(StudioJson, MeldungsArtReistAlsName) {
  // The enum is written by name, but reading is more generous, as the table below shows.
  const auto& art = StudioJson::MeldungsArt();
  EXPECT_EQ(art.AlsText(MeldungsArt::Warnung), "\"Warnung\"");
  struct Fall {
    std::string_view json;
    std::int32_t wert;
  };
  // Names are read without regard to case or surrounding spaces, so " wARNUNG " gives 1. Digits
  // count both as a text and as a number, and 7 is accepted although it comes back as a bare value
  // without a name checked here.
  const Fall faelle[] = {{R"("Fehler")", 2}, {R"(" wARNUNG ")", 1}, {R"("0")", 0}, {"1", 1}, {"7", 7}};
  for (const auto& f : faelle)
    EXPECT_EQ(static_cast<std::int32_t>(art.LiesText(f.json)), f.wert) << f.json;
  // An unknown name, a fraction, a boolean and an empty text have no enum value and must throw
  // instead of falling back to a default.
  for (std::string_view falsch : {R"("Hinweis")", "1.5", "true", R"("")"})
    EXPECT_THROW(art.LiesText(falsch), base::FormatFehler) << falsch;
  EXPECT_EQ(protocols::Druckform(MeldungsArt::Info), "Info");
}

TEST(StudioJson, AbbildungUndTextlisten) {
  const auto& abbildung = StudioJson::TextAbbildung();
  // The entry Leer has a key but no value and must be written as null, not left out. Non-ASCII
  // letters are escaped in keys as well as in values, and the entries keep the order in which they
  // were given.
  const Abbildung umgebung{{"PATH", "/bin"}, {"Leer", std::nullopt}, {"Ä b", "ü"}};
  EXPECT_EQ(abbildung.AlsText(umgebung), R"({"PATH":"/bin","Leer":null,"\u00C4 b":"\u00FC"})");
  // A is given twice and the later value wins, so the result is 2; a duplicate key is no error.
  const Abbildung gelesen = abbildung.LiesText(R"({"A":"1","A":"2","B":null})");
  ASSERT_TRUE(gelesen.Finde("A"));
  EXPECT_EQ(*gelesen.Finde("A"), "2");
  // Finde answers in two layers: the outer one says whether the key exists, the inner one whether
  // it has a value. B exists with null, so the outer layer is dereferenced and the inner one is
  // empty.
  EXPECT_EQ(*gelesen.Finde("B"), std::nullopt);
  EXPECT_THROW(abbildung.LiesText(R"({"A":1})"), base::FormatFehler);

  const auto& texte = StudioJson::Texte();
  EXPECT_EQ(texte.AlsText(Feld<Textwert>{"a", std::nullopt}), R"(["a",null])");
  // JSON null gives a Feld that holds no list and tests as false, which is different from an empty
  // list. A null inside the list still counts as an element, hence size 2 below.
  EXPECT_FALSE(texte.LiesText("null"));
  EXPECT_EQ(texte.LiesText(R"(["x",null])").size(), 2u);
}

}  // namespace
}  // namespace velmor::studio::protocol

namespace velmor::studio::protocol {
namespace {

// Liest den Text mit dem Vertrag des Typs und schreibt ihn wieder; für kanonische Texte (Mitglieder
// in ihrer Folge, nichts Leeres) kommt derselbe Text heraus.
template <class T>
std::string Rundlauf(std::string_view json) {
  // The contract is looked up by type alone, so this also checks that T is registered there. A
  // member that the contract does not know would be missing from the written text and break the
  // comparison.
  const auto& vertrag = StudioJsonTypen::Fuer<T>();
  return vertrag.AlsText(vertrag.LiesText(json));
}

TEST(StudioJson, JederDatensatzKommtUnveraendertZurueck) {
  struct Fall {
    std::string_view typ;
    // A plain function pointer lets the differently typed instances of Rundlauf stand in one
    // table.
    std::string (*rundlauf)(std::string_view);
    std::string_view json;
  };
  const Fall faelle[] = {
      {"ZuLaden", Rundlauf<ZuLaden>, R"({"id":"a.b","ordner":"/e/a","einstieg":"a.so"})"},
      {"LadenParameter", Rundlauf<LadenParameter>,
       R"({"erweiterungen":[{"id":"a"},null,{"id":"b","ordner":"o","einstieg":"e"}],"arbeitsordner":"/w"})"},
      {"LadenParameter ohne Ordner", Rundlauf<LadenParameter>, R"({"erweiterungen":[]})"},
      {"AktivierenParameter", Rundlauf<AktivierenParameter>, R"({"id":"x"})"},
      {"BefehlParameter", Rundlauf<BefehlParameter>, R"({"befehl":"b","argumente":["1",null,""]})"},
      {"InstanzParameter", Rundlauf<InstanzParameter>, R"({"instanz":"dok-1"})"},
      {"ArbeitsbereichParameter", Rundlauf<ArbeitsbereichParameter>, R"({"ordner":"/w"})"},
      {"ArbeitsbereichParameter leer", Rundlauf<ArbeitsbereichParameter>, "{}"},
      {"EinstellungParameter", Rundlauf<EinstellungParameter>, R"({"schluessel":"editor.tab"})"},
      {"Ergebnis", Rundlauf<Ergebnis>, R"({"ok":false,"fehler":"nein"})"},
      {"TextErgebnis", Rundlauf<TextErgebnis>, R"({"text":""})"},
      {"JsonErgebnis", Rundlauf<JsonErgebnis>, R"({"wert":{"b":1,"a":[1,2.50]}})"},
      {"SchalterDatei", Rundlauf<SchalterDatei>, R"({"aus":["a","b"]})"},
      {"SprachStartParameter", Rundlauf<SprachStartParameter>,
       R"({"erweiterung":"e","sprache":"s","programm":"p","argumente":["--stdio"],"arbeitsordner":"/w",)"
       R"("umgebung":{"PATH":"/bin","leer":null},"optionen":[false]})"},
      {"SprachFrageParameter", Rundlauf<SprachFrageParameter>,
       R"({"erweiterung":"e","sprache":"s","methode":"workspace/executeCommand","wert":5})"},
      {"SprachMeldungParameter", Rundlauf<SprachMeldungParameter>,
       R"({"erweiterung":"","sprache":"s","methode":"eigen/x"})"},
      {"SprachZustandParameter", Rundlauf<SprachZustandParameter>,
       R"({"sprache":"s","zustand":"angehalten","grund":"weg"})"},
      {"BaumKnoten", Rundlauf<BaumKnoten>,
       R"({"id":"a","text":"A","symbol":"s","hatKinder":true,"befehl":"b","argumente":["x"],"kontext":"k"})"},
      {"KinderParameter", Rundlauf<KinderParameter>, R"({"ansicht":"v","knoten":"a"})"},
      {"KinderErgebnis", Rundlauf<KinderErgebnis>, R"({"knoten":[{"id":"a","text":"A","hatKinder":false}]})"},
      {"BaumGeaendertParameter", Rundlauf<BaumGeaendertParameter>, R"({"ansicht":"v"})"},
      {"InhaltParameter", Rundlauf<InhaltParameter>, R"({"ansicht":"v","instanz":"i","argument":"x"})"},
      {"InhaltErgebnis", Rundlauf<InhaltErgebnis>, R"({"vxaml":"\u003CGrid/\u003E","daten":{"a":1e2}})"},
      {"DatenParameter", Rundlauf<DatenParameter>, R"({"instanz":"i","pfad":"","wert":null})"},
      {"EreignisParameter", Rundlauf<EreignisParameter>,
       R"({"instanz":"i","handler":"Klick","element":"k"})"},
      {"OeffnenParameter", Rundlauf<OeffnenParameter>, R"({"ansicht":"v","titel":"T","argument":"a"})"},
      {"KontextParameter", Rundlauf<KontextParameter>, R"({"schluessel":"k","wert":true})"},
      {"MeldungParameter", Rundlauf<MeldungParameter>,
       R"({"art":"Fehler","text":"t","knoepfe":["Ja","Nein"]})"},
      {"FrageParameter", Rundlauf<FrageParameter>, R"({"titel":"Wie?","vorgabe":"so"})"},
      {"StatusParameter", Rundlauf<StatusParameter>, R"({"id":"s","text":""})"},
      {"AusgabeParameter", Rundlauf<AusgabeParameter>, R"({"kanal":"K","text":"Zeile\n"})"},
      {"Liste von ZuLaden", Rundlauf<Feld<Verweis<ZuLaden>>>, R"([{"id":"a"},null])"},
      {"Liste von BaumKnoten", Rundlauf<Feld<Verweis<BaumKnoten>>>, R"([])"},
  };
  // The type name is added to the message because a bare JSON difference would not tell which
  // record failed.
  for (const auto& f : faelle)
    EXPECT_EQ(f.rundlauf(f.json), f.json) << f.typ;
}

TEST(StudioJson, GebauteDatensaetzeLassenNurNullWeg) {
  struct Fall {
    std::string geschrieben;
    std::string_view erwartet;
  };
  // Only null drops a member. An empty list is written as [], false stays as in {"ok":false}, and
  // an empty text stays as in "pfad":"". That is why the empty lists are built from an explicit
  // empty vector, while nullptr for Knoepfe makes the member vanish.
  const Fall faelle[] = {
      {StudioJson::LadenParameter().AlsText(
           LadenParameter{Feld<Verweis<ZuLaden>>{ZuLaden{"a", "/e", "a.so"}}, std::nullopt}),
       R"({"erweiterungen":[{"id":"a","ordner":"/e","einstieg":"a.so"}]})"},
      {StudioJson::LadenParameter().AlsText(
           LadenParameter{Feld<Verweis<ZuLaden>>(std::vector<Verweis<ZuLaden>>{}), "/w"}),
       R"({"erweiterungen":[],"arbeitsordner":"/w"})"},
      {StudioJson::Ergebnis().AlsText(Ergebnis::Erfolg()), R"({"ok":true})"},
      {StudioJson::Ergebnis().AlsText(Ergebnis{}), R"({"ok":false})"},
      {StudioJson::TextErgebnis().AlsText(TextErgebnis{}), "{}"},
      {StudioJson::JsonErgebnis().AlsText(JsonErgebnis{}), "{}"},
      {StudioJson::BaumKnoten().AlsText(BaumKnoten{"a", "A"}), R"({"id":"a","text":"A","hatKinder":false})"},
      {StudioJson::MeldungParameter().AlsText(MeldungParameter{MeldungsArt::Warnung, "x", nullptr}),
       R"({"art":"Warnung","text":"x"})"},
      {StudioJson::KinderParameter().AlsText(KinderParameter{"v", std::nullopt}), R"({"ansicht":"v"})"},
      {StudioJson::DatenParameter().AlsText(DatenParameter{"i", "", RohJson(base::JsonWert())}),
       R"({"instanz":"i","pfad":"","wert":null})"},
      {StudioJson::SprachZustandParameter().AlsText(SprachZustandParameter{"s", "bereit"}),
       R"({"sprache":"s","zustand":"bereit"})"},
      // Schlüssel einer Abbildung bleiben, wie sie sind; das Mitglied selbst wird camelCase.
      {StudioJson::SprachStartParameter().AlsText(
           SprachStartParameter{"e", "s", "p", Feld<Textwert>(std::vector<Textwert>{}), std::nullopt,
                                Abbildung{{"PATH", "/x"}}, std::nullopt}),
       R"({"erweiterung":"e","sprache":"s","programm":"p","argumente":[],"umgebung":{"PATH":"/x"}})"},
      {StudioJson::AusgabeParameter().AlsText(AusgabeParameter{"K", "ä \"+"}),
       R"({"kanal":"K","text":"\u00E4 \u0022\u002B"})"},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(f.geschrieben, f.erwartet);
  // Ein roher Wert, der nichts hält, kann nicht geschrieben werden: jeder Sender füllt ihn.
  EXPECT_THROW(StudioJson::KontextParameter().AlsText(KontextParameter{"k", RohJson{}}),
               base::UngueltigeOperationFehler);
}

TEST(StudioJson, LesenNachDenRegelnDesKontexts) {
  // A missing member is no error: Ok falls back to false and Fehler stays without a value.
  const auto ergebnis = StudioJson::Ergebnis().LiesText("{}");
  EXPECT_FALSE(ergebnis->Ok);
  EXPECT_EQ(ergebnis->Fehler, std::nullopt);

  const auto& json = StudioJson::JsonErgebnis();
  // Wert is optional here, so JSON null reads as no value and disappears when written again. An
  // empty array is a real value and survives.
  EXPECT_EQ(json.LiesText(R"({"wert":null})")->Wert, std::nullopt);
  EXPECT_EQ(json.AlsText(json.LiesText(R"({"wert":null})")), "{}");
  EXPECT_EQ(json.AlsText(json.LiesText(R"({"wert":[]})")), R"({"wert":[]})");

  const auto knoten = StudioJson::BaumKnoten().LiesText(R"({"id":"a","text":"A"})");
  // The two-argument record leaves the remaining members at their defaults, so this comparison
  // checks that omitted JSON members end up with the same ones.
  EXPECT_EQ(*knoten, (BaumKnoten{"a", "A"}));
  EXPECT_FALSE(knoten->HatKinder);
  EXPECT_FALSE(knoten->Argumente);

  // The art member takes the number 1 as well as a name, and a missing art gives Info.
  const auto meldung =
      StudioJson::MeldungParameter().LiesText(R"({"art":1,"text":"t","knoepfe":["Ja","Nein"]})");
  EXPECT_EQ(meldung->Art, MeldungsArt::Warnung);
  EXPECT_EQ(meldung->Knoepfe.size(), 2u);
  const auto fehler = StudioJson::MeldungParameter().LiesText(R"({"art":"Fehler","text":"t"})");
  EXPECT_EQ(fehler->Art, MeldungsArt::Fehler);
  EXPECT_FALSE(fehler->Knoepfe);
  EXPECT_EQ(StudioJson::MeldungParameter().LiesText(R"({"text":"t"})")->Art, MeldungsArt::Info);

  // Namen genau nach Groß- und Kleinschreibung.
  EXPECT_EQ(StudioJson::InhaltErgebnis().LiesText(R"({"Vxaml":"<x/>","daten":{}})")->Vxaml, std::nullopt);
  // For a raw value that is not optional, missing and null differ: a missing daten holds nothing,
  // while the wert null below holds a JSON null. Writing back the first would throw, writing back
  // the second gives null.
  EXPECT_FALSE(StudioJson::InhaltErgebnis().LiesText("{}")->Daten.HatWert());
  EXPECT_TRUE(StudioJson::DatenParameter().LiesText(R"({"wert":null})")->Wert.Wert().IstNull());
  EXPECT_EQ(StudioJson::SprachZustandParameter().LiesText(R"({"sprache":"x","zustand":"bereit"})")->Grund,
            std::nullopt);
  EXPECT_EQ(StudioJson::SprachFrageParameter().LiesText(R"({"wert":null})")->Wert, std::nullopt);

  struct Fall {
    std::string_view typ, json;
    // The lambdas drop the result of LiesText, so readers with different record types share one
    // signature.
    std::function<void(std::string_view)> lies;
  };
  // Leaving out hatKinder, art or ok is allowed, but an explicit null for them is not, since a
  // boolean or enum cannot hold it. There is no conversion between kinds either: the text "true"
  // is not a boolean, 1 is not a text, and a single text is not a list of one.
  const Fall unlesbar[] = {
      {"BaumKnoten", R"({"id":"a","text":"A","hatKinder":null})",
       [](std::string_view j) { StudioJson::BaumKnoten().LiesText(j); }},
      {"MeldungParameter", R"({"art":null,"text":"t"})",
       [](std::string_view j) { StudioJson::MeldungParameter().LiesText(j); }},
      {"MeldungParameter", R"({"art":true})",
       [](std::string_view j) { StudioJson::MeldungParameter().LiesText(j); }},
      {"Ergebnis", R"({"ok":null})", [](std::string_view j) { StudioJson::Ergebnis().LiesText(j); }},
      {"Ergebnis", R"({"ok":"true"})", [](std::string_view j) { StudioJson::Ergebnis().LiesText(j); }},
      {"BefehlParameter", R"({"argumente":"a"})",
       [](std::string_view j) { StudioJson::BefehlParameter().LiesText(j); }},
      {"BefehlParameter", R"({"argumente":[1]})",
       [](std::string_view j) { StudioJson::BefehlParameter().LiesText(j); }},
      {"SprachStartParameter", R"({"umgebung":{"A":1}})",
       [](std::string_view j) { StudioJson::SprachStartParameter().LiesText(j); }},
      {"KinderErgebnis", R"({"knoten":[1]})",
       [](std::string_view j) { StudioJson::KinderErgebnis().LiesText(j); }},
      {"LadenParameter", R"({"erweiterungen":{}})",
       [](std::string_view j) { StudioJson::LadenParameter().LiesText(j); }},
      {"StatusParameter", R"({"id":1})",
       [](std::string_view j) { StudioJson::StatusParameter().LiesText(j); }},
  };
  for (const auto& f : unlesbar)
    EXPECT_THROW(f.lies(f.json), base::FormatFehler) << f.typ << " " << f.json;
}

TEST(StudioJson, DruckformUndGleichheit) {
  // A boolean prints as False and an empty member prints as nothing, so an empty last member
  // leaves two spaces before the closing brace. Lists print only their element type followed by
  // [], never their content.
  EXPECT_EQ(
      protocols::Druckform(BaumKnoten{"a", "A"}),
      "BaumKnoten { Id = a, Text = A, Symbol = , HatKinder = False, Befehl = , Argumente = , Kontext =  }");
  // Kept in a variable because the equality checks below need two records that share the very same
  // list.
  const Feld<Textwert> argumente{"x"};
  EXPECT_EQ(protocols::Druckform(BefehlParameter{"b", argumente}),
            "BefehlParameter { Befehl = b, Argumente = std::string[] }");
  EXPECT_EQ(protocols::Druckform(KinderErgebnis{Feld<Verweis<BaumKnoten>>{BaumKnoten{"a", "A"}}}),
            "KinderErgebnis { Knoten = velmor::studio::protocol::BaumKnoten[] }");
  EXPECT_EQ(protocols::Druckform(MeldungParameter{MeldungsArt::Fehler, "t", nullptr}),
            "MeldungParameter { Art = Fehler, Text = t, Knoepfe =  }");
  // Felder vergleichen nach Identität, nicht nach Inhalt.
  EXPECT_EQ((BefehlParameter{"b", argumente}), (BefehlParameter{"b", argumente}));
  // Both lists contain just x, yet the records differ because the second list is a separate
  // object. Code that compares records must not expect equal content to be enough.
  EXPECT_NE((BefehlParameter{"b", argumente}), (BefehlParameter{"b", Feld<Textwert>{"x"}}));
  // Records that are equal must give the same hash, whether they come from Erfolg or are built by
  // hand.
  EXPECT_EQ(protocols::DatensatzHash{}(Ergebnis::Erfolg()),
            protocols::DatensatzHash{}(Ergebnis{true, std::nullopt}));
  // Erfolg hands out a reference to one shared object, so two calls give the same address.
  EXPECT_EQ(&Ergebnis::Erfolg(), &Ergebnis::Erfolg());
}

}  // namespace
}  // namespace velmor::studio::protocol
