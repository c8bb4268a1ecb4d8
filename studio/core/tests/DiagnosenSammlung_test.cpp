/*
 * Tests how a DiagnosenSammlung keeps diagnostics from two kinds of input: per-document lists
 * under a language (Setze) and whole runs under a source name (SetzeQuelle). Both feed one store,
 * so Von returns the entries of either kind for a document, and the limits count them together.
 * The helpers build inputs of a chosen size, and Zeuge records the change events. Within a test
 * the steps build on each other: counts and events depend on what earlier calls left behind.
 */
#include "studio/core/DiagnosenSammlung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace velmor::studio::core {
namespace {

SprachDiagnose Diagnose(std::string uri, int zeile, std::string meldung = "m") {
  SprachDiagnose d;
  d.Uri = std::move(uri);
  d.Bereich = {{zeile, 0}, {zeile, 1}};
  d.Meldung = std::move(meldung);
  return d;
}

std::vector<SprachDiagnose> Viele(const std::string& uri, int n) {
  std::vector<SprachDiagnose> v;
  for (int i = 0; i < n; ++i)
    v.push_back(Diagnose(uri, i));
  return v;
}

// verworfen is the number of entries already dropped before the list arrives; Setze adds it to
// what it cuts itself.
protocols::Diagnosenliste Liste(std::string uri, int n, std::int32_t verworfen = 0) {
  std::vector<protocols::Diagnostic> d(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    d[static_cast<std::size_t>(i)].Range = {{i, 0}, {i, 2}};
  return {std::move(uri), std::nullopt, protocols::Feld<protocols::Diagnostic>(std::move(d)), verworfen};
}

// Notes each event as "uri=count", with the count read from the collection during the event, so it
// shows the state after the change. The handler holds this, so a Zeuge must stay where it was
// built. abo comes after uris so that it is destroyed first, while the vector still exists.
struct Zeuge {
  explicit Zeuge(DiagnosenSammlung& s)
      : abo(s.Geaendert().Abonniere([this, &s](const std::string& uri) {
          // Der Handler läuft ohne Sperre und darf zurückrufen.
          uris.push_back(uri + "=" + std::to_string(s.Von(uri).size()));
        })) {}
  std::vector<std::string> uris;
  base::Abonnement abo;
};

TEST(DiagnosenSammlung, GrenzenUndGekuerzt) {
  DiagnosenSammlung s;
  Zeuge zeuge(s);
  // A document keeps at most 10000 entries: 12000 - 10000 = 2000 cut, plus the 7 dropped earlier,
  // gives 2007.
  EXPECT_EQ(s.Setze("cpp", Liste("file:///a.c", 12000, 7)), 2007);
  EXPECT_EQ(s.Von("/a.c").size(), 10000u);
  EXPECT_EQ(s.Gekuerzt(), 2007);
  EXPECT_EQ(zeuge.uris, std::vector<std::string>{"file:///a.c=10000"});

  // 45000 gehalten: 10000 oben, 35000 aus einem Lauf über vier Dateien.
  std::vector<SprachDiagnose> lauf;
  for (const char* d : {"/b", "/c", "/d"}) {
    auto v = Viele(d, 10000);
    lauf.insert(lauf.end(), v.begin(), v.end());
  }
  auto v = Viele("/e", 5000);
  lauf.insert(lauf.end(), v.begin(), v.end());
  EXPECT_EQ(s.SetzeQuelle("erstellen:x", lauf), 0);
  EXPECT_EQ(s.Anzahl(), 45000u);
  // Here the total limit of 50000 applies, not the one per document: 45000 are held, so 5000 of
  // the 8000 fit and 3000 are cut. Gekuerzt grows from 2007 to 5007.
  EXPECT_EQ(s.Setze("ts", Liste("/f.ts", 8000)), 3000);
  EXPECT_EQ(s.Von("/f.ts").size(), 5000u);
  EXPECT_EQ(s.Anzahl(), 50000u);
  EXPECT_EQ(s.Gekuerzt(), 5007);

  // Kurze Listen an ihrer Stelle senken Gekuerzt nicht.
  EXPECT_EQ(s.Setze("cpp", Liste("file:///a.c", 3)), 0);
  EXPECT_EQ(s.Setze("ts", Liste("/f.ts", 0)), 0);
  EXPECT_EQ(s.Gekuerzt(), 5007);
  EXPECT_TRUE(s.Von("/f.ts").empty());
  // The 35000 of the run stay, plus the 3 new ones for a.c; f.ts now holds none.
  EXPECT_EQ(s.Anzahl(), 35003u);
  EXPECT_EQ(s.Alle().size(), 35003u);

  // Eine Liste ohne URI ändert nichts und meldet nichts.
  zeuge.uris.clear();
  // Only the 4 dropped earlier are returned; the five entries in the list are not counted as cut.
  EXPECT_EQ(s.Setze("cpp", Liste("", 5, 4)), 4);
  EXPECT_TRUE(zeuge.uris.empty());
}

TEST(DiagnosenSammlung, UriUndPfadTreffenSich) {
  DiagnosenSammlung s;
  auto liste = Liste("file:///home/ada/src/a%20b.c", 2);
  std::vector<protocols::Diagnostic> d = *liste.Diagnostics.get();
  // 0 and 9 lie outside the protocol's severities 1 to 4; the checks below expect Fehler for 0 and
  // Meldung for 9.
  d[0].Severity = 0;
  d[0].Code = "E1";
  d[1].Severity = 9;
  liste.Diagnostics = protocols::Feld<protocols::Diagnostic>(d);
  s.Setze("cpp", liste);
  s.SetzeQuelle("erstellen:bau", std::vector{Diagnose("/home/ada/src/a b.c", 7, "aus der Aufgabe")});

  for (const char* form :
       {"file:///home/ada/src/a%20b.c", "/home/ada/src/a b.c", "file:///home/ada/src/./a b.c"}) {
    const auto alle = s.Von(form);
    ASSERT_EQ(alle.size(), 3u) << form;
    std::size_t aufgabe = 0;
    for (const auto& x : alle) {
      if (x.Sprache == "erstellen:bau") {
        ++aufgabe;
        // Lookup treats the spellings as one file, but each entry keeps the URI its source gave.
        EXPECT_EQ(x.Uri, "/home/ada/src/a b.c");
        EXPECT_EQ(x.Meldung, "aus der Aufgabe");
      } else {
        EXPECT_EQ(x.Sprache, "cpp");
        EXPECT_EQ(x.Uri, "file:///home/ada/src/a%20b.c");
      }
    }
    EXPECT_EQ(aufgabe, 1u);
  }
  const auto cpp = s.Von("/home/ada/src/a b.c");
  // The order between sources is left open, so the first cpp entry is searched for. erste[1]
  // relies on the two cpp entries standing next to each other in list order.
  const auto erste = std::find_if(cpp.begin(), cpp.end(), [](auto& x) { return x.Sprache == "cpp"; });
  ASSERT_NE(erste, cpp.end());
  EXPECT_EQ(erste[0].Schwere, DiagnoseSchwere::Fehler);
  EXPECT_EQ(erste[0].Code, "E1");
  EXPECT_EQ(erste[1].Schwere, DiagnoseSchwere::Meldung);
  EXPECT_EQ(erste[1].Code, std::nullopt);
  EXPECT_TRUE(s.Von("/home/ada/src/anders.c").empty());
}

TEST(DiagnosenSammlung, EreignisseVonSetzeQuelle) {
  DiagnosenSammlung s;
  s.Setze("cpp", Liste("file:///b.c", 1));
  // Created only after Setze, so that first event is not among the recorded ones.
  Zeuge zeuge(s);
  // Zwei Schreibweisen einer Datei bilden eine Gruppe; gemeldet wird die erste.
  std::vector<SprachDiagnose> lauf = {Diagnose("/a.c", 1), Diagnose("/b.c", 2), Diagnose("file:///a.c", 3),
                                      Diagnose("", 4), Diagnose("/c.c", 5)};
  // SetzeQuelle overwrites this with the source name, as the loop over /b.c checks.
  lauf[1].Sprache = "wird ersetzt";
  EXPECT_EQ(s.SetzeQuelle("erstellen:t", lauf), 0);
  EXPECT_EQ(zeuge.uris, (std::vector<std::string>{"/a.c=2", "/b.c=2", "=1", "/c.c=1"}));
  for (const auto& d : s.Von("/b.c"))
    EXPECT_TRUE(d.Sprache == "cpp" || d.Sprache == "erstellen:t") << d;

  // Der nächste Lauf beginnt leer: jedes Dokument der Quelle meldet sich einmal.
  zeuge.uris.clear();
  EXPECT_EQ(s.SetzeQuelle("erstellen:t", {}), 0);
  // /b.c keeps 1: an empty run removes only the entries of its own source.
  EXPECT_EQ(zeuge.uris, (std::vector<std::string>{"=0", "/a.c=0", "/b.c=1", "/c.c=0"}));
  EXPECT_EQ(s.Anzahl(), 1u);

  zeuge.uris.clear();
  s.LoescheSprache("cpp");
  // The event carries the URI as the cpp list spelled it, not the plain path used by the run.
  EXPECT_EQ(zeuge.uris, std::vector<std::string>{"file:///b.c=0"});
  EXPECT_EQ(s.Anzahl(), 0u);
  EXPECT_TRUE(s.Alle().empty());
}

}  // namespace
}  // namespace velmor::studio::core
