// Die Brücke zwischen schlichten Daten und Markup-Daten: Folge der Schlüssel in beide Richtungen,
// die Tiefe beim Zurückwandeln, Ablegen an Pfaden samt ersetzter Zwischenwerte und der Wurzel, die
// dieselbe Instanz bleibt.

#include "studio/app/JsonBruecke.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Fehler.h"

namespace velmor::studio::app {
namespace {

using protocol::DatenListe;
using protocol::DatenObjekt;
using protocol::DatenWert;

TEST(JsonBruecke, HinUndZurueckInDerFolgeDerSchluessel) {
  DatenObjekt innen;
  innen.Setze("z", std::int64_t{1});
  DatenObjekt o;
  o.Setze("b", "text");
  o.Setze("a", DatenListe{true, 2.5, nullptr, innen});
  o.Setze("n", nullptr);
  const auto markup = JsonBruecke::Objekt(o);
  EXPECT_EQ(markup->Schluessel(), (std::vector<std::string>{"b", "a", "n"}));
  const auto* liste = ui::VxamlDatenGrenzen::AlsListe((*markup)["a"]);
  ASSERT_TRUE(liste);
  EXPECT_EQ((*liste)->Groesse(), 4u);
  EXPECT_TRUE(ui::VxamlDatenGrenzen::AlsObjekt((**liste)[3]));
  EXPECT_EQ(JsonBruecke::Roh(markup, 0), DatenWert(o));
  const DatenWert zurueck = JsonBruecke::Roh(markup, 0);
  std::vector<std::string> folge;
  for (const auto& [name, wert] : zurueck.Objekt())
    folge.push_back(name);
  EXPECT_EQ(folge, (std::vector<std::string>{"b", "a", "n"}));
}

TEST(JsonBruecke, TiefeBeimZurueckwandeln) {
  auto baue = [](int stufen) {
    std::any wert = std::string("innen");
    for (int i = 0; i < stufen; ++i) {
      auto o = ui::VxamlObjekt::Neu();
      o->Setze("k", wert);
      wert = o;
    }
    return wert;
  };
  // 32 Behälter: der Text liegt in Tiefe 32.
  EXPECT_NO_THROW(JsonBruecke::Roh(baue(32), 0));
  try {
    JsonBruecke::Roh(baue(33), 0);
    FAIL();
  } catch (const base::ArgumentFehler& e) {
    EXPECT_STREQ(e.what(), "Die Daten sind zu tief verschachtelt.");
    EXPECT_EQ(e.Parameter(), "wert");
  }
}

TEST(JsonBruecke, SetzeAnPfaden) {
  struct Fall {
    std::string Pfad;
    bool Ergebnis;
  };
  const std::vector<Fall> faelle = {
      {"a", true},
      {"a.b-c.d_e", true},
      {"a--b", false},
      {"-a", false},
      {"a-", false},
      {"a..b", false},
      {"a.", false},
      {".a", false},
      {"ä", false},
      {"a b", false},
      {std::string(128, 'x'), true},
      {std::string(129, 'x'), false},
  };
  for (const auto& f : faelle) {
    auto wurzel = ui::VxamlObjekt::Neu();
    EXPECT_EQ(JsonBruecke::Setze(wurzel, f.Pfad, std::string("w")), f.Ergebnis) << f.Pfad;
    EXPECT_EQ(wurzel->Groesse(), f.Ergebnis ? 1u : 0u) << f.Pfad;
  }
  std::string siebzehn = "a";
  for (int i = 1; i < 17; ++i)
    siebzehn += ".a";
  EXPECT_FALSE(JsonBruecke::Setze(ui::VxamlObjekt::Neu(), siebzehn, std::string("w")));
  EXPECT_TRUE(JsonBruecke::Setze(ui::VxamlObjekt::Neu(), siebzehn.substr(2), std::string("w")));
  EXPECT_FALSE(JsonBruecke::Setze(ui::VxamlObjekt::Neu(), "a", std::any(1.5f)));
  EXPECT_THROW(JsonBruecke::Setze(nullptr, "a", std::any()), base::ArgumentNullFehler);

  // a.b.c in eine leere Wurzel legt a und a.b an; ein Text auf dem Weg wird ein Objekt.
  auto wurzel = ui::VxamlObjekt::Neu();
  ASSERT_TRUE(JsonBruecke::Setze(wurzel, "a.b.c", std::int64_t{5}));
  const auto* a = ui::VxamlDatenGrenzen::AlsObjekt((*wurzel)["a"]);
  ASSERT_TRUE(a);
  const auto* b = ui::VxamlDatenGrenzen::AlsObjekt((**a)["b"]);
  ASSERT_TRUE(b);
  EXPECT_EQ(std::any_cast<std::int64_t>((**b)["c"]), 5);
  (*a)->Setze("t", std::string("text"));
  ASSERT_TRUE(JsonBruecke::Setze(wurzel, "a.t.x", true));
  EXPECT_TRUE(ui::VxamlDatenGrenzen::AlsObjekt((**a)["t"]));
}

TEST(JsonBruecke, LeererPfadErsetztDenInhaltDerWurzel) {
  auto wurzel = ui::VxamlObjekt::Neu();
  wurzel->Setze("alt", std::string("x"));
  wurzel->Setze("bleibt", std::string("y"));
  std::vector<std::string> gemeldet;
  auto abo = wurzel->Geaendert().Abonniere([&](const std::string& s) { gemeldet.push_back(s); });
  auto neu = ui::VxamlObjekt::Neu();
  neu->Setze("bleibt", std::string("z"));
  neu->Setze("dazu", true);
  ASSERT_TRUE(JsonBruecke::Setze(wurzel, "", neu));
  EXPECT_EQ(wurzel->Schluessel(), (std::vector<std::string>{"alt", "bleibt", "dazu"}));
  EXPECT_FALSE((*wurzel)["alt"].has_value());
  EXPECT_EQ(std::any_cast<std::string>((*wurzel)["bleibt"]), "z");
  EXPECT_EQ(gemeldet, (std::vector<std::string>{"alt", "bleibt", "dazu"}));
  EXPECT_FALSE(JsonBruecke::Setze(wurzel, "", ui::VxamlListe::Neu()));
  EXPECT_FALSE(JsonBruecke::Setze(wurzel, "", std::string("kein Objekt")));
  EXPECT_TRUE(JsonBruecke::Setze(wurzel, "", wurzel));  // mit sich selbst ändert sich nichts
  EXPECT_EQ(wurzel->Groesse(), 3u);
}

}  // namespace
}  // namespace velmor::studio::app
