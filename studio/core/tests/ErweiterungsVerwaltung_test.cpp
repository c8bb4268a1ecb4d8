#include "studio/core/ErweiterungsVerwaltung.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "studio/core/BeitragsRegister.h"
#include "studio/core/Einstellungen.h"
#include "studio/core/ErweiterungsSchalter.h"
#include "studio/core/tests/ErweiterungsOrdner.h"
#include "studio/core/tests/HostTestbett.h"

namespace velmor::studio::core {
namespace {

namespace fs = std::filesystem;
using testhilfe::SchreibeDatei;
using testhilfe::SchreibeErweiterung;

// Die Verwaltung über dem Ersatz-Host als echtem Kind, mit Beitragsregister und Einstellungen.
class Verwaltungsbett {
 public:
  // Subscribes before any test can call Lade, so the warnings from loading are collected as well.
  explicit Verwaltungsbett(const test::HostAngaben& angaben = {}) : host(angaben) {
    abo_ = verwaltung.Meldung().Abonniere([this](const std::string& text) {
      // Messages may arrive on another thread than the one that runs the test, hence the lock here
      // and in Meldungen, which returns a copy.
      std::lock_guard halter(sperre_);
      meldungen_.push_back(text);
    });
  }
  std::vector<std::string> Meldungen() const {
    std::lock_guard halter(sperre_);
    return meldungen_;
  }
  // Die Kennungen, die der Host aktivieren sollte, in der Folge der Anfragen.
  std::vector<std::string> Aktivierungen() const {
    std::vector<std::string> ids;
    for (const std::string& zeile : host.Kanal("ersatz"))
      if (zeile.starts_with("host/aktivieren ")) {
        // The 6 is the length of the searched text "id":" with its quotes, so the cut starts at
        // the first character of the id. From "id":"b.alle" it takes b.alle, up to the next quote.
        const std::size_t anfang = zeile.find(R"("id":")") + 6;
        ids.push_back(zeile.substr(anfang, zeile.find('"', anfang) - anfang));
      }
    return ids;
  }
  bool WarteAufAktivierungen(std::size_t anzahl) const {
    // Waits for at least this many. Tests compare the exact list afterwards, so a surplus request
    // that has arrived still shows.
    return test::WarteBis([&] { return Aktivierungen().size() >= anzahl; });
  }
  fs::path Wurzel(const std::string& name) const { return temp.Pfad() / name; }

  // The order of these members matters: each one uses those above it, and verwaltung, which holds
  // pointers to the others, is destroyed before them.
  base::TempOrdner temp;
  test::HostTestbett host;
  BeitragsRegister beitraege{host.befehle};
  Einstellungen einstellungen{(temp.Pfad() / "einstellungen.json").string()};
  ErweiterungsVerwaltung verwaltung{&host.befehle, &beitraege, host.anschluss, &einstellungen};

 private:
  mutable std::mutex sperre_;
  std::vector<std::string> meldungen_;
  // Declared last and so destroyed first, which ends the subscription while the lock and the list
  // it writes to still exist.
  base::Abonnement abo_;
};

std::vector<std::string> Ids(const std::vector<protocol::Manifest>& manifeste) {
  std::vector<std::string> ids;
  for (const auto& m : manifeste)
    ids.push_back(m.Id);
  return ids;
}

// The first root holds four candidates that must not load: a hidden folder, one without a
// manifest, a plain file and a broken manifest. Only the broken one causes a warning.
TEST(ErweiterungsVerwaltungTest, LadenUeberZweiWurzeln) {
  Verwaltungsbett bett;
  const fs::path mit = bett.Wurzel("mitgeliefert"), benutzer = bett.Wurzel("benutzer");
  SchreibeErweiterung(mit / "a", "gleich",
                      R"("befehle": [{"id": "gleich.tu", "titel": "Tu"}],
                         "einstellungen": [{"schluessel": "gleich.breite", "typ": "zahl", "vorgabe": 80, "titel": "B"}],
                         "debugger": [{"typ": "gdb", "titel": "GDB"}])");
  SchreibeErweiterung(mit / ".versteckt", "versteckt");
  SchreibeDatei(mit / "ohne" / "liesmich.txt", "");
  SchreibeDatei(mit / "kaputt" / "erweiterung.json", "{");
  SchreibeDatei(mit / "datei.json", "{}");
  SchreibeErweiterung(mit / "b", "aus.ext",
                      R"("befehle": [{"id": "aus.tu", "titel": "Aus"}],
                         "einstellungen": [{"schluessel": "aus.x", "typ": "bool", "vorgabe": true, "titel": "X"}])");
  // The same id as in the first root. The earlier root wins, so this folder is skipped with a
  // warning.
  SchreibeErweiterung(benutzer / "c", "gleich");
  SchreibeErweiterung(benutzer / "d", "zweiter.gdb",
                      R"("debugger": [{"typ": "gdb", "titel": "Noch ein GDB"}])");

  ErweiterungsSchalter schalter(bett.temp.Pfad() / "erweiterungen.json");
  // The switch must be set and handed over before Lade, since loading decides by it which
  // contributions are registered.
  schalter.Setze("aus.ext", false);
  bett.verwaltung.SetzeSchalter(&schalter);
  const auto warnungen = bett.verwaltung.Lade({mit, bett.Wurzel("fehlt"), benutzer});

  // The order is fixed: the broken manifest from the first root, then the duplicate from the
  // second, then the conflict over the debugger type. The missing root "fehlt" gives no warning.
  ASSERT_EQ(warnungen.size(), 3u) << ::testing::PrintToString(warnungen);
  EXPECT_TRUE(warnungen[0].starts_with((mit / "kaputt" / "erweiterung.json").string() + ": "))
      << warnungen[0];
  EXPECT_EQ(warnungen[1], "Die Erweiterung „gleich“ ist doppelt vorhanden; " + (benutzer / "c").string() +
                              " wird übergangen.");
  EXPECT_EQ(warnungen[2],
            "Den Debugger „gdb“ meldet schon „gleich“ an; der von „zweiter.gdb“ wird übergangen.");
  // What Lade returns is also sent out as messages, in the same order.
  EXPECT_EQ(bett.Meldungen(), warnungen);

  // Geladen leaves out what is switched off, while Gefunden below keeps it with An set to false.
  // Both follow the order of the roots and, within a root, the folder names.
  EXPECT_EQ(Ids(bett.verwaltung.Geladen()), (std::vector<std::string>{"gleich", "zweiter.gdb"}));
  EXPECT_EQ(bett.verwaltung.Geladen()[0].Ordner, (mit / "a").string());
  const auto& gefunden = bett.verwaltung.Gefunden();
  ASSERT_EQ(gefunden.size(), 3u);
  EXPECT_EQ(gefunden[0].Manifest.Id, "gleich");
  EXPECT_TRUE(gefunden[0].An);
  EXPECT_EQ(gefunden[0].Manifest.Ordner, (mit / "a").string());
  EXPECT_EQ(gefunden[1].Manifest.Id, "aus.ext");
  EXPECT_FALSE(gefunden[1].An);
  EXPECT_EQ(gefunden[2].Manifest.Id, "zweiter.gdb");

  EXPECT_TRUE(bett.host.befehle.Finde("gleich.tu"));
  EXPECT_FALSE(bett.host.befehle.Finde("aus.tu"));
  // The default was the JSON number 80 and comes back as its raw text. The setting of the switched
  // off extension was not registered at all.
  EXPECT_EQ(bett.einstellungen.Roh("gleich.breite"), "80");
  EXPECT_EQ(bett.einstellungen.Roh("aus.x"), std::nullopt);
  // The second extension stays loaded although its debugger is dropped; it loses just that
  // contribution.
  ASSERT_EQ(bett.verwaltung.Debugger().size(), 1u);
  EXPECT_EQ(bett.verwaltung.Debugger().at("gdb").Erweiterung, "gleich");
}

TEST(ErweiterungsVerwaltungTest, EineWurzelMit1001Ordnern) {
  Verwaltungsbett bett;
  const fs::path wurzel = bett.Wurzel("viele");
  // e1 … e1001: ordinal ist e999 der letzte und bleibt draußen.
  for (int i = 1; i <= 1001; ++i)
    SchreibeErweiterung(wurzel / ("e" + std::to_string(i)), "e" + std::to_string(i));
  const auto warnungen = bett.verwaltung.Lade({wurzel});
  EXPECT_EQ(warnungen, std::vector<std::string>{wurzel.string() +
                                                ": mehr als 1000 Erweiterungen, der Rest ist übergangen."});
  const auto ids = Ids(bett.verwaltung.Geladen());
  ASSERT_EQ(ids.size(), 1000u);
  // Names are sorted as text, so e10 follows e1 directly. The cut comes after sorting, otherwise
  // the order in which the file system lists folders would decide which extension is left out.
  EXPECT_EQ(ids[0], "e1");
  EXPECT_EQ(ids[1], "e10");
  EXPECT_EQ(ids[999], "e998");
  EXPECT_EQ(std::count(ids.begin(), ids.end(), "e999"), 0);
}

TEST(ErweiterungsVerwaltungTest, AllesVorDenEreignissenDesArbeitsbereichs) {
  Verwaltungsbett bett;
  const fs::path projekt = bett.Wurzel("projekt");
  // The text file lies one level down, so the pattern "*.txt" has to match below the project root
  // too.
  SchreibeDatei(projekt / "unter" / "notiz.txt", "");
  const fs::path wurzel = bett.Wurzel("erw");
  // Die Erweiterung des Arbeitsbereichs steht vorn; "*" muss trotzdem zuerst aktiv werden.
  SchreibeErweiterung(wurzel / "a", "a.txt", "", R"(["arbeitsbereich:*.txt"])");
  SchreibeErweiterung(wurzel / "b", "b.alle", "", R"(["*"])");
  SchreibeErweiterung(wurzel / "c", "c.nie", "", R"(["arbeitsbereich:*.rs", "sprache:rust"])");
  ASSERT_TRUE(bett.verwaltung.Lade({wurzel}).empty());

  bett.verwaltung.StarteAsync(projekt.string()).Ergebnis();
  ASSERT_TRUE(bett.WarteAufAktivierungen(2));
  // "a.txt" is loaded first but activated second. "c.nie" is missing because the project has no
  // .rs file and no Rust file was opened.
  EXPECT_EQ(bett.Aktivierungen(), (std::vector<std::string>{"b.alle", "a.txt"}));
  EXPECT_TRUE(bett.host.anschluss->IstAktiv("a.txt"));
  EXPECT_FALSE(bett.host.anschluss->IstAktiv("c.nie"));
  EXPECT_TRUE(bett.Meldungen().empty());
}

TEST(ErweiterungsVerwaltungTest, SpracheFeuertEinmalJeLauf) {
  // Die Aktivierung scheitert jedes Mal; jedes Feuern ergäbe also eine Meldung.
  Verwaltungsbett bett({.Scheitert = "cpp.ext@1"});
  const fs::path wurzel = bett.Wurzel("erw");
  SchreibeErweiterung(wurzel / "cpp", "cpp.ext",
                      R"("sprachen": [{"id": "cpp", "name": "C++", "endungen": ["cpp", "h"]}])",
                      R"(["sprache:cpp"])");
  ASSERT_TRUE(bett.verwaltung.Lade({wurzel}).empty());
  bett.verwaltung.StarteAsync(std::nullopt).Ergebnis();

  // "B.H" still counts as C++ because the case of the extension is ignored. "liesmich" has no
  // extension and therefore no language.
  for (const char* pfad : {"/p/a.cpp", "/p/B.H", "/p/liesmich"}) {
    const auto sprache = bett.verwaltung.DateiGeoeffnetAsync(pfad).Ergebnis();
    EXPECT_EQ(sprache ? sprache->Id : "", std::string_view(pfad) == "/p/liesmich" ? "" : "cpp") << pfad;
  }
  // Two C++ files were opened, yet there is one message: the event fires for the first file and a
  // failed activation is not tried again for the second.
  EXPECT_EQ(bett.Meldungen(), std::vector<std::string>{
                                  "Die Erweiterung „cpp.ext“ liess sich nicht aktivieren: Einstieg fehlt."});
  ASSERT_TRUE(bett.WarteAufAktivierungen(1));
  EXPECT_EQ(bett.Aktivierungen().size(), 1u);
}

TEST(ErweiterungsVerwaltungTest, BefehlErreichtDenHostNurNachGelungenerAktivierung) {
  // Der Ersatz-Host beantwortet den Befehl "fehler" mit einer Fehlerantwort: kommt er an, scheitert
  // der Lauf.
  struct Fall {
    std::string scheitert;
    bool erreichtHost;
  };
  // With the failing activation the command never reaches the host, so the run ends without an
  // error and one message reports the problem. With the working one the host answers with code
  // -32001 and the run fails.
  for (const Fall& f : {Fall{"befehle.ext@1", false}, Fall{"", true}}) {
    Verwaltungsbett bett({.Scheitert = f.scheitert});
    const fs::path wurzel = bett.Wurzel("erw");
    // The manifest names no activation events, so running the command is itself what triggers the
    // activation.
    SchreibeErweiterung(wurzel / "e", "befehle.ext", R"("befehle": [{"id": "fehler", "titel": "F"}])");
    ASSERT_TRUE(bett.verwaltung.Lade({wurzel}).empty());
    bett.verwaltung.StarteAsync(std::nullopt).Ergebnis();

    auto lauf = bett.host.befehle.AusfuehrenMitAusgangAsync("fehler");
    // Warte and not Ergebnis, because the second case is expected to fail and the failure is
    // examined afterwards.
    lauf.Warte();
    EXPECT_EQ(lauf.IstFehlgeschlagen(), f.erreichtHost) << f.scheitert;
    EXPECT_EQ(test::RpcFehlerVon(lauf).first, f.erreichtHost ? -32001 : 0);
    // Was der Host schreibt, kommt über den UI-Thread der Testoberfläche, also etwas später.
    ASSERT_TRUE(bett.WarteAufAktivierungen(1));
    EXPECT_EQ(bett.Aktivierungen(), std::vector<std::string>{"befehle.ext"});
    EXPECT_EQ(bett.Meldungen().size(), f.erreichtHost ? 0u : 1u);
  }
}

TEST(ErweiterungsVerwaltungTest, NurMarkupAnsichtenHolenInhalt) {
  Verwaltungsbett bett;
  const fs::path wurzel = bett.Wurzel("erw");
  SchreibeErweiterung(wurzel / "b", "baum.ext",
                      R"("ansichten": [{"id": "baum.v", "titel": "Baum", "ort": "links", "art": "baum"}])",
                      R"(["ansicht:baum.v"])");
  SchreibeErweiterung(wurzel / "m", "markup.ext",
                      R"("ansichten": [{"id": "markup.v", "titel": "M", "ort": "unten", "art": "vxaml"}])",
                      R"(["ansicht:markup.v"])");
  ASSERT_TRUE(bett.verwaltung.Lade({wurzel}).empty());
  bett.verwaltung.StarteAsync(std::nullopt).Ergebnis();

  // A tree view and an unknown view give no content. The tree view does not even activate its
  // extension, although the manifest lists a matching event.
  EXPECT_EQ(bett.verwaltung.InhaltAsync("baum.v", "i1", "").Ergebnis(), std::nullopt);
  EXPECT_EQ(bett.verwaltung.InhaltAsync("fehlt", "i1", "").Ergebnis(), std::nullopt);
  const auto inhalt = bett.verwaltung.InhaltAsync("markup.v", "i2", "").Ergebnis();
  ASSERT_TRUE(inhalt);
  EXPECT_EQ(inhalt->Vxaml, "<Leer/>");
  ASSERT_TRUE(bett.WarteAufAktivierungen(1));
  // The request for "baum.v" came first, so an activation of baum.ext would stand at the front of
  // this list.
  EXPECT_EQ(bett.Aktivierungen(), std::vector<std::string>{"markup.ext"});
}

// Eine Vorgabe aus dem Manifest kommt über den Einstellungsplatz beim Host an: der Ersatz-Host fragt
// für die Ansicht "frage" die IDE und gibt die Antwort als Inhalt zurück.
TEST(ErweiterungsVerwaltungTest, VorgabenErreichenDenHost) {
  Verwaltungsbett bett;
  const fs::path wurzel = bett.Wurzel("erw");
  SchreibeErweiterung(wurzel / "f", "frage.ext",
                      R"("ansichten": [{"id": "frage", "titel": "F", "ort": "unten", "art": "vxaml"}],
                         "einstellungen": [{"schluessel": "frage.breite", "typ": "text", "vorgabe": "schmal", "titel": "B"}])");
  ASSERT_TRUE(bett.verwaltung.Lade({wurzel}).empty());
  bett.verwaltung.StarteAsync(std::nullopt).Ergebnis();
  struct Fall {
    std::string schluessel;
    std::string antwort;
  };
  // The second argument of InhaltAsync carries the question the host asks back and the third its
  // parameters. An unknown key is answered with an empty object, not with an error.
  for (const Fall& f : {Fall{"frage.breite", R"({"text":"schmal"})"}, Fall{"fehlt.ganz", "{}"}}) {
    const auto inhalt =
        bett.verwaltung
            .InhaltAsync("frage", "einstellung/lesen", R"({"schluessel":")" + f.schluessel + R"("})")
            .Ergebnis();
    ASSERT_TRUE(inhalt);
    EXPECT_EQ(inhalt->Vxaml, f.antwort);
  }
}

TEST(ErweiterungsVerwaltungTest, FehlendeDienste) {
  test::HostTestbett host;
  BeitragsRegister beitraege{host.befehle};
  struct Fall {
    BefehlsRegister* befehle;
    BeitragsRegister* beitraege;
    std::shared_ptr<HostAnschluss> anschluss;
    std::string parameter;
  };
  // Each case leaves out one required service and expects the exception to name that parameter.
  // The settings are null in all three, so they cannot be the cause.
  for (const Fall& f : {Fall{nullptr, &beitraege, host.anschluss, "befehle"},
                        Fall{&host.befehle, nullptr, host.anschluss, "beitraege"},
                        Fall{&host.befehle, &beitraege, nullptr, "host"}}) {
    try {
      ErweiterungsVerwaltung verwaltung(f.befehle, f.beitraege, f.anschluss, nullptr);
      ADD_FAILURE() << f.parameter;
    } catch (const base::ArgumentNullFehler& fehler) {
      EXPECT_EQ(fehler.Parameter(), f.parameter);
    }
  }
  // Ohne Einstellungen füllt die Verwaltung den Platz des Hosts doch.
  ErweiterungsVerwaltung verwaltung(&host.befehle, &beitraege, host.anschluss, nullptr);
  EXPECT_TRUE(host.anschluss->HatBeiEinstellung());
}

}  // namespace
}  // namespace velmor::studio::core
