/*
 * Tests the checks on debug configurations and on the start data of a debug adapter, then their
 * JSON form. A check returns the sentence for a problem, or nothing when the input is acceptable.
 * The check of a start includes the configuration it carries and passes on that sentence, so the
 * two tables of cases build on each other.
 */
#include "studio/protocol/DebugGrenzen.h"
#include "protocols/JsonVertrag.h"

#include <gtest/gtest.h>

namespace velmor::studio::protocol {
namespace {

DebugKonfiguration Konfig(Textwert typ = "node", Textwert anfrage = "launch",
                          std::string_view argumente = "{}") {
  // Empty text yields a raw value without content, which is how a configuration without arguments
  // looks after reading.
  return {std::move(typ), std::move(anfrage), argumente.empty() ? RohJson() : RohJson::AusText(argumente)};
}

DebugAdapterStart Start() {
  // The values are assigned by position, so this line depends on the order of the fields in
  // DebugAdapterStart. Program and arguments are set, the rest stays absent.
  return {"adapter", Feld<Textwert>(std::vector<Textwert>{}), std::nullopt, nullptr, std::nullopt, nullptr};
}

TEST(DebugGrenzen, IstTyp) {
  // A type begins with a lower-case letter; digits, hyphens and dots may follow, up to 40
  // characters in total.
  for (std::string_view gut : {"node", "node-js.2", "a0", "a"})
    EXPECT_TRUE(DebugGrenzen::IstTyp(gut)) << gut;
  EXPECT_TRUE(DebugGrenzen::IstTyp(std::string(40, 'a')));
  for (std::string_view schlecht : {"Node", "0node", ".node", "-node", "no de", "no_de", ""})
    EXPECT_FALSE(DebugGrenzen::IstTyp(schlecht)) << schlecht;
  EXPECT_FALSE(DebugGrenzen::IstTyp(std::string(41, 'a')));
}

TEST(DebugGrenzen, Konfiguration) {
  // {"a":"…"} mit so viel Inhalt, dass der kompakte Text genau n Bytes lang ist.
  auto objekt = [](std::size_t n) { return "{\"a\":\"" + std::string(n - 8, 'x') + "\"}"; };
  struct Fall {
    Verweis<DebugKonfiguration> konfiguration;
    std::optional<std::string> satz;
  };
  // The frame {"a":""} takes 8 bytes, so n must be at least 8 or the subtraction wraps around.
  // These two texts lie on the limit of 1048576 bytes and one byte above it.
  const std::string gross = objekt(1048576);
  const std::string zuGross = objekt(1048577);
  // The request is compared with its case, so "ATTACH" fails. Arguments must be an object: a list,
  // a text, a JSON null and a value without content all give the same sentence.
  const Fall faelle[] = {
      {Konfig(), std::nullopt},
      {Konfig("node", "attach", R"({"port": 1, "ä": "ü"})"), std::nullopt},
      {Konfig("node", "attach", gross), std::nullopt},
      {nullptr, "keine Konfiguration"},
      {Konfig("Node"), "ungültige Debugger-Art"},
      {Konfig(std::nullopt), "ungültige Debugger-Art"},
      {Konfig("node", "Launch"), "„anfrage“ muss launch oder attach sein"},
      {Konfig("node", "ATTACH"), "„anfrage“ muss launch oder attach sein"},
      {Konfig("node", std::nullopt), "„anfrage“ muss launch oder attach sein"},
      {Konfig("node", "launch", "[]"), "die Argumente müssen ein JSON-Objekt sein"},
      {Konfig("node", "launch", "\"x\""), "die Argumente müssen ein JSON-Objekt sein"},
      {Konfig("node", "launch", "null"), "die Argumente müssen ein JSON-Objekt sein"},
      {Konfig("node", "launch", ""), "die Argumente müssen ein JSON-Objekt sein"},
      {Konfig("node", "launch", zuGross), "die Argumente sind grösser als 1048576 Bytes"},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(DebugGrenzen::Pruefe(f.konfiguration), f.satz)
        << (f.konfiguration ? protocols::Druckform(*f.konfiguration) : "");
  // Leerraum im Quelltext zählt nicht, Sonderzeichen zählen wie geschrieben.
  EXPECT_EQ(DebugGrenzen::KompaktLaenge(RohJson::AusText(R"( { "a" : [1, true, null, "ä\n"] } )").Wert()),
            std::string(R"({"a":[1,true,null,"ä\n"]})").size());
}

TEST(DebugGrenzen, Adapterstart) {
  // Changes a fresh valid start for each row and wraps it in the reference type that the check
  // takes.
  auto mit = [](auto aendere) {
    DebugAdapterStart s = Start();
    aendere(s);
    return Verweis<DebugAdapterStart>(s);
  };
  std::vector<Textwert> viele(256, Textwert("x"));
  struct Fall {
    Verweis<DebugAdapterStart> start;
    std::optional<std::string> satz;
  };
  // A port from 1 to 65535 is enough without a program, and an empty program counts as none. A
  // single argument of 100000 characters is accepted, so the length limit that applies to task
  // arguments does not hold here. Zero characters are refused in the program and in arguments; the
  // explicit lengths in those rows are needed because the string would otherwise end at the zero.
  const Fall faelle[] = {
      {Start(), std::nullopt},
      {nullptr, "kein Adapter"},
      {mit([](auto& s) { s.Port = 1; }), std::nullopt},
      {mit([](auto& s) {
         s.Port = 65535;
         s.Programm.reset();
       }),
       std::nullopt},
      {mit([](auto& s) { s.Port = 0; }), "ungültiger Port"},
      {mit([](auto& s) { s.Port = -1; }), "ungültiger Port"},
      {mit([](auto& s) {
         s.Port = 65536;
         // Without a program the port is the only way left to connect, yet the sentence names the
         // bad port and not a missing one.
         s.Programm.reset();
       }),
       "ungültiger Port"},
      {mit([](auto& s) { s.Programm = ""; }), "weder Programm noch Port"},
      {mit([](auto& s) { s.Programm.reset(); }), "weder Programm noch Port"},
      {mit([](auto& s) { s.Programm = std::string(4096, 'p'); }), std::nullopt},
      {mit([](auto& s) { s.Programm = std::string(4097, 'p'); }), "ungültiges Programm"},
      {mit([](auto& s) { s.Programm = std::string("a\0b", 3); }), "ungültiges Programm"},
      {mit([](auto& s) { s.Argumente = nullptr; }), "ungültige Argumente"},
      {mit([&](auto& s) { s.Argumente = viele; }), std::nullopt},
      {mit([&](auto& s) {
         // The lambda holds viele by reference, so the extra entry goes into a copy and the shared
         // list keeps its 256 entries.
         auto mehr = viele;
         mehr.push_back("x");
         s.Argumente = mehr;
       }),
       "ungültige Argumente"},
      {mit([](auto& s) { s.Argumente = {std::string(100000, 'a')}; }), std::nullopt},
      {mit([](auto& s) {
         s.Argumente = {"a", std::nullopt};
       }),
       "ungültige Argumente"},
      {mit([](auto& s) { s.Argumente = {std::string("a\0", 2)}; }), "ungültige Argumente"},
      {mit([](auto& s) {
         s.Umgebung = Abbildung(std::vector<Abbildung::Eintrag>(256, {"A", "1"}));
       }),
       std::nullopt},
      {mit([](auto& s) {
         s.Umgebung = Abbildung(std::vector<Abbildung::Eintrag>(257, {"A", "1"}));
       }),
       "zu viele Umgebungsvariablen"},
      {mit([](auto& s) { s.Konfiguration = Konfig("Node"); }), "ungültige Debugger-Art"},
      {mit([](auto& s) { s.Konfiguration = Konfig(); }), std::nullopt},
      // Die Regeln des Starts kommen vor denen seiner Konfiguration.
      {mit([](auto& s) {
         s.Port = 0;
         s.Konfiguration = Konfig("Node");
       }),
       "ungültiger Port"},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(DebugGrenzen::Pruefe(f.start), f.satz) << (f.start ? protocols::Druckform(*f.start) : "");
}

TEST(DebugGrenzen, JsonForm) {
  const protocols::Vertrag<DebugAdapterErgebnis> vertrag;
  // This start has a port but no program, and its configuration lacks the arguments. Reading
  // accepts both.
  const auto gelesen = vertrag.LiesText(
      R"({"start": {"port": 4711, "argumente": [], "konfiguration": {"typ": "node", "anfrage": "attach"}}})");
  ASSERT_TRUE(gelesen && gelesen->Start);
  EXPECT_EQ(gelesen->Start->Port, 4711);
  EXPECT_FALSE(gelesen->Start->Programm);
  // Ohne "argumente" hält die Konfiguration keinen Wert, und die Prüfung lehnt sie ab.
  EXPECT_FALSE(gelesen->Start->Konfiguration->Argumente.HatWert());
  // Port, type and request are valid here, so the missing arguments are what the check reports.
  EXPECT_EQ(DebugGrenzen::Pruefe(gelesen->Start), "die Argumente müssen ein JSON-Objekt sein");

  // Fehlendes fällt beim Schreiben weg, die Argumente der Konfiguration stehen immer da.
  const DebugAdapterParameter parameter{"erw", "node", Konfig("node", "launch", R"({"b":2,"a":1})")};
  // The members inside the arguments keep their given order, "b" before "a"; they are not sorted.
  EXPECT_EQ(
      protocols::Vertrag<DebugAdapterParameter>{}.AlsText(parameter),
      R"({"erweiterung":"erw","typ":"node","konfiguration":{"typ":"node","anfrage":"launch","argumente":{"b":2,"a":1}}})");
  // The empty argument list is present and is therefore written as [], unlike the absent fields.
  EXPECT_EQ(protocols::Vertrag<DebugAdapterStart>{}.AlsText(Start()),
            R"({"programm":"adapter","argumente":[]})");
}

}  // namespace
}  // namespace velmor::studio::protocol
