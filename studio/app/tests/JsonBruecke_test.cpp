// Die Brücke zwischen schlichten Daten und Markup-Daten: Folge der Schlüssel in beide Richtungen,
// die Tiefe beim Zurückwandeln, Ablegen an Pfaden samt ersetzter Zwischenwerte und der Wurzel, die
// dieselbe Instanz bleibt.

#include "studio/app/JsonBruecke.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "base/Fehler.h"

namespace velmor::studio::app {
namespace {

using protocol::DatenListe;
using protocol::DatenObjekt;
using protocol::DatenWert;

// Checks the step from plain data to markup values and back, and writing into a markup object at a
// dotted path. Markup values travel as std::any, so the tests read them through AlsObjekt,
// AlsListe or any_cast. Conversion comes first, with key order and the depth limit; then writes at
// paths, the empty path as a replacement of the whole root, and last a random comparison against
// the simple replacement in ErsetzeSchlicht. Each test builds its own objects, so no state passes
// from one to the next.
TEST(JsonBruecke, HinUndZurueckInDerFolgeDerSchluessel) {
  DatenObjekt innen;
  innen.Setze("z", std::int64_t{1});
  DatenObjekt o;
  // The keys go in as b, a, n, which is not alphabetical: a container that sorts would give a, b,
  // n and fail below.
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
  // The order is read out by iterating, so this check does not depend on whether the comparison
  // above regards the order of keys.
  const DatenWert zurueck = JsonBruecke::Roh(markup, 0);
  std::vector<std::string> folge;
  for (const auto& [name, wert] : zurueck.Objekt())
    folge.push_back(name);
  EXPECT_EQ(folge, (std::vector<std::string>{"b", "a", "n"}));
}

TEST(JsonBruecke, TiefeBeimZurueckwandeln) {
  // Wraps from the inside out: baue(2) gives {k: {k: "innen"}}, so the number of steps is the
  // number of containers around the text.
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
  // Caught by hand because message and parameter are compared too. With 33 containers the text
  // lies one level past the limit, and FAIL() reports a conversion that does not throw.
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
  // A name between dots must not be empty, and a hyphen has to stand alone between other
  // characters. One name of 128 letters still passes, 129 do not.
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
    // Even "a.b-c.d_e" adds just the key a at the top, hence one entry at every depth. A refused
    // path must leave the root empty, without half-built steps.
    EXPECT_EQ(wurzel->Groesse(), f.Ergebnis ? 1u : 0u) << f.Pfad;
  }
  // One name plus sixteen times ".a" makes 17 names, one too many; substr(2) cuts the leading "a."
  // and leaves the 16 that are accepted.
  std::string siebzehn = "a";
  for (int i = 1; i < 17; ++i)
    siebzehn += ".a";
  EXPECT_FALSE(JsonBruecke::Setze(ui::VxamlObjekt::Neu(), siebzehn, std::string("w")));
  EXPECT_TRUE(JsonBruecke::Setze(ui::VxamlObjekt::Neu(), siebzehn.substr(2), std::string("w")));
  // The path "a" is valid, as the table shows, so this refusal comes from the value: a float is
  // not taken. A null root throws instead of returning false.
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
  // A key missing from the new object stays in its place with an empty value; it is not removed.
  // That is why the root ends with three keys.
  EXPECT_EQ(wurzel->Schluessel(), (std::vector<std::string>{"alt", "bleibt", "dazu"}));
  EXPECT_FALSE((*wurzel)["alt"].has_value());
  EXPECT_EQ(std::any_cast<std::string>((*wurzel)["bleibt"]), "z");
  EXPECT_EQ(gemeldet, (std::vector<std::string>{"alt", "bleibt", "dazu"}));
  // For the empty path only an object will do as the value. List and text are refused, and the
  // size at the end shows that nothing was cleared on the way.
  EXPECT_FALSE(JsonBruecke::Setze(wurzel, "", ui::VxamlListe::Neu()));
  EXPECT_FALSE(JsonBruecke::Setze(wurzel, "", std::string("kein Objekt")));
  EXPECT_TRUE(JsonBruecke::Setze(wurzel, "", wurzel));  // mit sich selbst ändert sich nichts
  EXPECT_EQ(wurzel->Groesse(), 3u);
}

// Das Ersetzen des Inhalts der Wurzel, wie es beschrieben ist: erst jeder Schlüssel der Wurzel, der
// dem neuen Objekt fehlt, auf nichts, dann jeder des neuen in seiner Folge.
void ErsetzeSchlicht(const ui::VxamlObjektRef& wurzel, const ui::VxamlObjektRef& neu) {
  // With root {k1, k2} and new {k2, k3}, k1 is emptied first, then k2 and k3 are written. This
  // loop touches only existing keys, so the list it walks does not grow.
  for (const std::string& name : wurzel->Schluessel())
    if (!neu->Finde(name))
      wurzel->Setze(name, std::any());
  for (const std::string& name : neu->Schluessel())
    wurzel->Setze(name, (*neu)[name]);
}

// Gleiche Wurzeln nach dem Ersetzen über viele zufällige Formen (dieselben Schlüssel in derselben
// Folge, mit mehr, mit weniger, umgestellt, fremd): dieselben Einträge, dieselben Meldungen.
TEST(JsonBruecke, LeererPfadGleichtDemSchlichtenErsetzen) {
  std::mt19937 zufall(153);
  // Values count up from the start number: old ones from 0, new ones from 100. With at most six
  // names the ranges never meet, so a value shows which object it came from.
  const auto objekt = [&](std::vector<std::string> namen, int wert) {
    auto o = ui::VxamlObjekt::Neu();
    for (const auto& n : namen)
      o->Setze(n, std::int64_t{wert++});
    return o;
  };
  for (int runde = 0; runde < 400; ++runde) {
    std::vector<std::string> alt;
    // Zero to five names out of eight: the root can be empty, and a name drawn twice is simply set
    // twice.
    for (int i = 0, n = int(zufall() % 6); i < n; ++i)
      alt.push_back("k" + std::to_string(zufall() % 8));
    std::vector<std::string> neu = alt;
    switch (zufall() % 4) {
      case 0:
        break;
      case 1:
        neu.push_back("k" + std::to_string(zufall() % 10));
        break;
      case 2:
        // The check also keeps the modulo from dividing by zero.
        if (!neu.empty())
          neu.erase(neu.begin() + std::ptrdiff_t(zufall() % neu.size()));
        break;
      case 3:
        std::shuffle(neu.begin(), neu.end(), zufall);
        break;
    }
    const auto a = objekt(alt, 0), b = objekt(alt, 0), quelle = objekt(neu, 100);
    std::vector<std::string> meldungenA, meldungenB;
    auto abo1 = a->Geaendert().Abonniere([&](const std::string& s) { meldungenA.push_back(s); });
    auto abo2 = b->Geaendert().Abonniere([&](const std::string& s) { meldungenB.push_back(s); });
    ASSERT_TRUE(JsonBruecke::Setze(a, "", quelle));
    ErsetzeSchlicht(b, quelle);
    ASSERT_EQ(a->Schluessel(), b->Schluessel());
    for (const auto& name : a->Schluessel()) {
      // The pointer form of any_cast yields null for an emptied entry instead of throwing, so
      // emptiness is compared first and the number after it.
      const auto* x = std::any_cast<std::int64_t>(&(*a)[name]);
      const auto* y = std::any_cast<std::int64_t>(&(*b)[name]);
      ASSERT_EQ(x == nullptr, y == nullptr) << name;
      if (x) {
        EXPECT_EQ(*x, *y) << name;
      }
    }
    EXPECT_EQ(meldungenA, meldungenB);
  }
}

}  // namespace
}  // namespace velmor::studio::app
