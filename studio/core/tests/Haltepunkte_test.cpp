/*
 * The tests run one `Haltepunkte` object against a temporary project folder and check which
 * breakpoints it holds, how each one stands and what reaches the disk. The fixture subscribes to
 * the change event and records the reported keys, so tests can check silence as well as results.
 * Several tests clear that record after their setup, so that only the calls under test count. The
 * later tests write the project's JSON file by hand or through `Speichere`, then read it back with
 * `Lade`.
 */
#include "studio/core/Haltepunkte.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Dateien.h"
#include "base/TempOrdner.h"

namespace velmor::studio::core {
namespace {

namespace fs = std::filesystem;

class HaltepunkteTest : public ::testing::Test {
 protected:
  HaltepunkteTest() {
    abo_ = punkte_.Geaendert().Abonniere([this](const std::string& s) { ereignisse_.push_back(s); });
  }
  std::string Datei(const std::string& name) const { return (temp_.Pfad() / name).string(); }
  // Keeps the order of `InDatei`. The tests compare against ascending lists, so a change in
  // sorting fails here too.
  std::vector<std::int32_t> Zeilen(const std::string& datei) const {
    std::vector<std::int32_t> zeilen;
    for (const Haltepunkt& h : punkte_.InDatei(datei))
      zeilen.push_back(h.Zeile);
    return zeilen;
  }
  // The folder must exist first, because an ofstream creates no directories and would fail
  // silently. The temporary stream closes at the end of its statement, so a following `Lade` sees
  // the full content.
  void SchreibeDatei(const std::string& inhalt) {
    fs::create_directories(temp_.Pfad() / ".vmstudio");
    std::ofstream(Haltepunkte::DateiPfad(temp_.Pfad()), std::ios::binary) << inhalt;
  }
  // The limit of 16777216 bytes lies well above the 4194304 that `Lade` accepts, so even the
  // oversized file of a later test is read back whole.
  std::string LiesDatei() const {
    return base::LiesDatei(Haltepunkte::DateiPfad(temp_.Pfad()), 1 << 24).bytes;
  }

  // Destruction runs in reverse order: the subscription ends first, while the vector its callback
  // writes to and the event source still exist. The folder goes last.
  base::TempOrdner temp_;
  Haltepunkte punkte_;
  std::vector<std::string> ereignisse_;
  base::Abonnement abo_;
};

TEST_F(HaltepunkteTest, SchluesselFolgenDemVollenPfad) {
  const std::string a = Datei("a.c");
  ASSERT_TRUE(punkte_.Schalte(a, 3));
  // Scheme in either case, backslash and `..` must all lead to the same key. The folder `x` is
  // never created, so resolving the path cannot depend on it existing.
  for (const std::string& anders :
       {"file://" + a, "FILE://" + a, temp_.Pfad().string() + "\\a.c", temp_.Pfad().string() + "/x/../a.c"})
    EXPECT_EQ(Zeilen(anders), std::vector<std::int32_t>{3}) << anders;
  EXPECT_TRUE(Haltepunkte::GleicherPfad(a, "file://" + a));
  EXPECT_EQ(punkte_.Dateien(), std::vector<std::string>{a});
  // Zweimal schalten: kein Haltepunkt, zwei Ereignisse mit dem Schlüssel.
  EXPECT_FALSE(punkte_.Schalte(a, 3));
  EXPECT_EQ(ereignisse_, (std::vector<std::string>{a, a}));
  EXPECT_TRUE(punkte_.Dateien().empty());
  // Entfernen ohne Haltepunkt meldet nichts.
  punkte_.Entferne(a, 3);
  EXPECT_EQ(ereignisse_.size(), 2u);
}

TEST_F(HaltepunkteTest, GrenzeUndNegativeZeilen) {
  // Lines count from 0, so 0 is valid and -1 is refused by both ways of adding.
  const std::string a = Datei("a.c");
  EXPECT_FALSE(punkte_.Schalte(a, -1));
  EXPECT_FALSE(punkte_.Setze({a, -4}));
  for (std::int32_t i = 0; i < 10000; ++i)
    ASSERT_TRUE(punkte_.Setze({a, i}));
  ereignisse_.clear();
  EXPECT_FALSE(punkte_.Schalte(a, 10000));
  // The limit holds across files: `b.c` has no breakpoint yet and is still refused.
  EXPECT_FALSE(punkte_.Setze({Datei("b.c"), 0}));
  EXPECT_TRUE(ereignisse_.empty());
  // Ersetzen eines vorhandenen geht auch an der Grenze.
  EXPECT_TRUE(punkte_.Setze({a, 5, "x > 1"}));
  EXPECT_EQ(punkte_.InDatei(a)[5].Bedingung, "x > 1");
}

TEST_F(HaltepunkteTest, VerschiebeNimmtPruefungenMit) {
  const std::string a = Datei("a.c");
  struct Fall {
    std::int32_t anzahl;
    std::vector<std::int32_t> erwartet;
  };
  for (const Fall& fall : {Fall{2, {3, 7, 9, 10}}, Fall{-2, {3, 5, 6}}, Fall{0, {3, 5, 7, 8}}}) {
    punkte_.EntferneAlle();
    for (std::int32_t z : {3, 5, 7, 8})
      punkte_.Schalte(a, z);
    // Sets everything to unconfirmed, so that only the two confirmations below make a difference.
    punkte_.SetzeStandAlle(false);
    punkte_.Bestaetige(a, 7, true, std::nullopt, std::nullopt);
    punkte_.Bestaetige(a, 3, true, std::nullopt, std::nullopt);
    punkte_.Verschiebe(a, 5, fall.anzahl);
    EXPECT_EQ(Zeilen(a), fall.erwartet) << fall.anzahl;
    // Die bestätigte 7 wandert mit; 3 bleibt, wie sie war.
    const std::int32_t neueSieben = fall.anzahl == 2 ? 9 : fall.anzahl == -2 ? 5 : 7;
    EXPECT_EQ(punkte_.Stand(a, neueSieben), HaltepunktStand::Bestaetigt) << fall.anzahl;
    EXPECT_EQ(punkte_.Stand(a, 3), HaltepunktStand::Bestaetigt);
    // A confirmation must not stick to the line number. With 2, the unconfirmed breakpoint from 5
    // lands on 7, which was confirmed before the move, and must still be unconfirmed there.
    for (std::int32_t z : fall.erwartet) {
      if (z != neueSieben && z != 3) {
        EXPECT_EQ(punkte_.Stand(a, z), HaltepunktStand::Unbestaetigt) << fall.anzahl << " " << z;
      }
    }
  }
}

TEST_F(HaltepunkteTest, BestaetigeVerschiebtUndMarkiert) {
  const std::string a = Datei("a.c");
  punkte_.Setze({a, 9, "i == 2", "3", "log {i}", true});
  punkte_.Setze({a, 20});
  punkte_.Setze({a, 30, std::nullopt, std::nullopt, std::nullopt, false});
  punkte_.SetzeStandAlle(false);
  // Drops the events of the setup; the count further down covers only the `Bestaetige` calls.
  ereignisse_.clear();
  // Verschoben: alle Texte und der Schalter ziehen mit.
  punkte_.Bestaetige(a, 9, true, 11, std::nullopt);
  EXPECT_EQ(punkte_.InDatei(a)[0], (Haltepunkt{a, 11, "i == 2", "3", "log {i}", true}));
  EXPECT_EQ(punkte_.Stand(a, 11), HaltepunktStand::Bestaetigt);
  // Auf eine belegte Zeile: der verschobene fällt weg, der vorhandene wird markiert.
  punkte_.Bestaetige(a, 11, false, 20, "nicht da");
  EXPECT_EQ(Zeilen(a), (std::vector<std::int32_t>{20, 30}));
  EXPECT_EQ(punkte_.Stand(a, 20), HaltepunktStand::Unbestaetigt);
  // Ohne Haltepunkt auf der Zeile: nichts, kein Ereignis.
  punkte_.Bestaetige(a, 5, true, std::nullopt, std::nullopt);
  // One event for the move from 9 to 11 and one for the move from 11 to 20.
  EXPECT_EQ(ereignisse_.size(), 2u);
  // Inaktiv, was auch immer bestätigt wurde; ohne Sitzung alles bestätigt.
  punkte_.Bestaetige(a, 30, true, std::nullopt, std::nullopt);
  EXPECT_EQ(punkte_.Stand(a, 30), HaltepunktStand::Inaktiv);
  punkte_.SetzeStandAlle(true);
  EXPECT_EQ(punkte_.Stand(a, 20), HaltepunktStand::Bestaetigt);
  // A line without a breakpoint has no state at all, even when everything counts as confirmed.
  EXPECT_EQ(punkte_.Stand(a, 21), std::nullopt);
}

// Der Stand aller Haltepunkte einer Datei in einem Zug gleicht dem einzeln erfragten, auch neben den
// Prüfungen einer anderen Datei, deren Pfad mit diesem beginnt.
TEST_F(HaltepunkteTest, InDateiMitStandGleichtStand) {
  const std::string a = Datei("a.c"), ab = Datei("a.cc");
  for (std::int32_t z : {1, 4, 7, 9, 12})
    punkte_.Setze({a, z, std::nullopt, std::nullopt, std::nullopt, z != 7});
  punkte_.Setze({ab, 2});
  punkte_.Setze({ab, 4});
  punkte_.SetzeStandAlle(false);
  punkte_.Bestaetige(a, 1, true, std::nullopt, std::nullopt);
  punkte_.Bestaetige(a, 9, true, std::nullopt, std::nullopt);
  punkte_.Bestaetige(ab, 4, true, std::nullopt, std::nullopt);
  // The file without breakpoints must give two empty lists.
  for (const std::string& datei : {a, ab, Datei("fehlt.c")}) {
    std::vector<std::pair<std::int32_t, HaltepunktStand>> einzeln, zug;
    // Dereferencing is allowed because each line comes from `InDatei` and therefore has a state.
    for (const Haltepunkt& h : punkte_.InDatei(datei))
      einzeln.emplace_back(h.Zeile, *punkte_.Stand(datei, h.Zeile));
    for (const auto& [h, stand] : punkte_.InDateiMitStand(datei))
      zug.emplace_back(h.Zeile, stand);
    EXPECT_EQ(zug, einzeln) << datei;
  }
  EXPECT_EQ(punkte_.InDateiMitStand(a)[2].second, HaltepunktStand::Inaktiv);
  EXPECT_EQ(punkte_.InDateiMitStand(a)[1].second, HaltepunktStand::Unbestaetigt);
}

TEST_F(HaltepunkteTest, SpeichernUndLaden) {
  // A missing file is a normal start and gives no warning.
  EXPECT_EQ(punkte_.Lade(temp_.Pfad()), std::nullopt);
  // Ohne Haltepunkte und ohne Datei entsteht keine.
  EXPECT_FALSE(punkte_.Speichere());
  EXPECT_FALSE(fs::exists(Haltepunkte::DateiPfad(temp_.Pfad())));
  // Set in the reverse of the expected order: the file lists `a.c` before `src/b.c`. Paths are
  // stored relative to the project, unset texts and an active switch are left out, and characters
  // such as `>` and `ä` are escaped.
  punkte_.Setze({Datei("src/b.c"), 4, "n > 0", std::nullopt, "ä<", false});
  punkte_.Setze({Datei("a.c"), 1});
  ASSERT_TRUE(punkte_.Speichere());
  EXPECT_EQ(LiesDatei(),
            "{\n  \"haltepunkte\": [\n    {\n      \"datei\": \"a.c\",\n      \"zeile\": 1\n    },\n    {\n"
            "      \"datei\": \"src/b.c\",\n      \"zeile\": 4,\n      \"bedingung\": \"n \\u003E 0\",\n"
            "      \"protokoll\": \"\\u00E4\\u003C\",\n      \"aktiv\": false\n    }\n  ]\n}\n");
  EXPECT_FALSE(fs::exists(Haltepunkte::DateiPfad(temp_.Pfad()).string() + ".neu"));
  const auto vorher = punkte_.Alle();
  Haltepunkte neu;
  EXPECT_EQ(neu.Lade(temp_.Pfad()), std::nullopt);
  // Equality also shows that the relative paths become full ones again on loading.
  EXPECT_EQ(neu.Alle(), vorher);
  // Alle entfernt: eine vorhandene Datei bekommt ein leeres Feld.
  punkte_.EntferneAlle();
  ASSERT_TRUE(punkte_.Speichere());
  EXPECT_EQ(LiesDatei(), "{\n  \"haltepunkte\": []\n}\n");
}

TEST_F(HaltepunkteTest, NachsichtigesLesen) {
  const std::string basis = temp_.Pfad().string();
  // Comments and trailing commas are tolerated. A value of the wrong type in an optional field is
  // ignored and the entry stays, so `"aktiv": 0` leaves the breakpoint active. Without a usable
  // path inside the project or a whole line number from 0 to 2147483647, the entry is dropped.
  SchreibeDatei(R"({
    // Kommentar
    "anderes": 1,
    "haltepunkte": [
      {"zeile": 2, "datei": "a.c", "aktiv": 0},
      {"datei": "a.c", "zeile": 2, "bedingung": "zweiter"},
      {"datei": "a.c", "zeile": 3, "aktiv": "false", "bedingung": 5},
      {"datei": "a.c", "zeile": 4, "aktiv": false},
      {"datei": "sub\\c.c", "zeile": 5},
      {"datei": "../aussen.c", "zeile": 1},
      {"datei": "/etc/passwd", "zeile": 1},
      {"datei": "sub/../../x.c", "zeile": 1},
      {"datei": "", "zeile": 1},
      {"datei": "a.c", "zeile": -1},
      {"datei": "a.c", "zeile": 2147483648},
      {"datei": "a.c", "zeile": 1.5},
      {"datei": "a\u0000b", "zeile": 1},
      7,
    ],
  })");
  const auto warnung = punkte_.Lade(temp_.Pfad());
  EXPECT_EQ(warnung, Haltepunkte::DateiPfad(temp_.Pfad()).string() + ": 9 unbrauchbare Einträge übergangen.");
  const std::string a = Datei("a.c");
  EXPECT_EQ(punkte_.Alle(),
            (std::vector<Haltepunkt>{{a, 2}, {a, 3}, {a, 4, {}, {}, {}, false}, {Datei("sub/c.c"), 5}}));
}

// After a failed load the file may hold content the user still wants, so `Speichere` refuses until
// a load succeeds.
TEST_F(HaltepunkteTest, FehlgeschlagenesLadenWirdNichtUeberschrieben) {
  const std::string gross(Haltepunkte::kDateiBytesMax + 1, ' ');
  struct Fall {
    std::string inhalt;
    std::string warnungEnde;
  };
  const std::string pfad = Haltepunkte::DateiPfad(temp_.Pfad()).string();
  for (const Fall& fall :
       {Fall{"{\"haltepunkte\": [", ""}, Fall{"[1, 2]", ": kein Objekt mit „haltepunkte“, nicht gelesen."},
        Fall{"{\"haltepunkte\": {}}", ": kein Objekt mit „haltepunkte“, nicht gelesen."},
        Fall{gross, ": grösser als 4194304 Bytes, nicht gelesen."}}) {
    SchreibeDatei(fall.inhalt);
    const auto warnung = punkte_.Lade(temp_.Pfad());
    ASSERT_TRUE(warnung);
    EXPECT_EQ(warnung->rfind(pfad + ": ", 0), 0u) << *warnung;
    // An empty ending stands for broken JSON, where only the path at the front is checked and the
    // parser's wording stays open.
    if (!fall.warnungEnde.empty()) {
      EXPECT_EQ(*warnung, pfad + fall.warnungEnde);
    }
    punkte_.Schalte(Datei("a.c"), 1);
    EXPECT_FALSE(punkte_.Speichere());
    // Compares lengths only; the minimum mirrors the read limit of `LiesDatei`.
    EXPECT_EQ(LiesDatei().size(), std::min<std::size_t>(fall.inhalt.size(), 1 << 24));
  }
  // Sauber gelesen: wieder gespeichert.
  SchreibeDatei("{\"haltepunkte\": []}");
  EXPECT_EQ(punkte_.Lade(temp_.Pfad()), std::nullopt);
  punkte_.Schalte(Datei("a.c"), 1);
  EXPECT_TRUE(punkte_.Speichere());
}

TEST_F(HaltepunkteTest, LadeNimmtHoechstensZehntausend) {
  std::string inhalt = "{\"haltepunkte\": [";
  for (int i = 0; i < 10005; ++i)
    inhalt += "{\"datei\": \"a.c\", \"zeile\": " + std::to_string(i) + "},";
  SchreibeDatei(inhalt + "]}");
  EXPECT_EQ(punkte_.Lade(temp_.Pfad()), std::nullopt);
  EXPECT_EQ(punkte_.Alle().size(), 10000u);
  EXPECT_EQ(punkte_.Alle().back().Zeile, 9999);
  // Ohne Ordner: leer, Speichern tut nichts.
  EXPECT_EQ(punkte_.Lade(std::nullopt), std::nullopt);
  EXPECT_TRUE(punkte_.Alle().empty());
  EXPECT_FALSE(punkte_.Speichere());
}

}  // namespace
}  // namespace velmor::studio::core
