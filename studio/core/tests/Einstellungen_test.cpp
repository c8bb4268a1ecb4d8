/*
 * Pins down how Einstellungen loads, layers, stores and shares JSON settings. The tests write raw
 * bytes with Schreibe, let an Einstellungen object parse them, and compare effective values,
 * per-layer values or the bytes Speichere leaves on disk. Files are read leniently, with comments
 * and trailing commas accepted, while Setze and the written output are strict JSON. Lookups fall
 * from workspace to user to default, and changing the workspace writes the outgoing layer first.
 * The last test runs the same calls against concurrent readers.
 */
#include "studio/core/Einstellungen.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "base/JsonLeser.h"
#include "base/TempOrdner.h"
#include "base/ThreadPool.h"

namespace velmor::studio::core {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps bytes such as \xFF and \n exactly as given, because the tests compare whole
// files. The temporary stream closes at the end of the statement, so the content is on disk before
// the next call reads it.
void Schreibe(const fs::path& datei, std::string_view inhalt) {
  fs::create_directories(datei.parent_path());
  std::ofstream(datei, std::ios::binary) << inhalt;
}

// A file that cannot be opened yields an empty string, so a missing file and an empty one look the
// same here; tests that care about existence ask fs::exists.
std::string Lies(const fs::path& datei) {
  std::ifstream ein(datei, std::ios::binary);
  std::stringstream text;
  text << ein.rdbuf();
  return text.str();
}

class EinstellungenTest : public ::testing::Test {
 protected:
  // Must stay declared ahead of the paths below, since members initialise in declaration order and
  // their initialisers call temp_.Pfad().
  base::TempOrdner temp_;
  const std::string benutzer_ = (temp_.Pfad() / "konfig" / "einstellungen.json").string();
  const std::string bereichA_ = (temp_.Pfad() / "a" / ".vmstudio" / "einstellungen.json").string();
  const std::string bereichB_ = (temp_.Pfad() / "b" / ".vmstudio" / "einstellungen.json").string();
};

TEST_F(EinstellungenTest, LiestLockerUndBehaeltDenQuelltextJedesWerts) {
  struct Fall {
    std::string_view datei;
    Einstellungen::Werte werte;
  };
  const Fall faelle[] = {
      {"// Kopf\n{\n  /* erster */ \"b\": [1,  2],\n  \"a\": {\"x\" : 1.50},  // hinten\n  \"c\": "
       "\"t\\u00e4\",\n}\n",
       {{"a", R"({"x" : 1.50})"}, {"b", "[1,  2]"}, {"c", R"("t\u00e4")"}}},
      {"{\"a\": 1, \"a\": {\n    \"y\": 2\n  }}", {{"a", "{\n    \"y\": 2\n  }"}}},
      {"\xEF\xBB\xBF{\"bom\": true}", {{"bom", "true"}}},
      // Kommentare und Kommas im Wert selbst: der Wert wird streng, eine Stufe tief eingerückt.
      {"{\"n\": {\"x\": [1, 2,], // k\n \"y\": null}}",
       {{"n", "{\n    \"x\": [\n      1,\n      2\n    ],\n    \"y\": null\n  }"}}},
      {"{}", {}},
  };
  for (const auto& f : faelle) {
    const auto gelesen = Einstellungen::LiesInhalt(f.datei);
    EXPECT_EQ(gelesen.problem, std::nullopt) << f.datei;
    EXPECT_EQ(gelesen.werte, f.werte) << f.datei;
  }
}

TEST_F(EinstellungenTest, SpeichereSchreibtSortiertEingeruecktUndWerteUnveraendert) {
  Schreibe(benutzer_,
           "{\n  // Farben\n  \"z.letzt\": \"ende\",\n  \"a.erst\": [1,\n 2],\n  \"\xC3\xA4.umlaut\": "
           "{\"k\": // x\n 1,},\n  "
           "\"m\": 1e3,\n}");
  Einstellungen e(benutzer_);
  EXPECT_TRUE(e.Warnungen().empty());
  e.Setze("b<&>", R"( {"neu": "ä"} )", false);
  e.Speichere();
  // Keys are ordered by their unescaped text, which puts ä after z even though its written form
  // starts with a backslash. The comment above z.letzt does not survive the save.
  EXPECT_EQ(Lies(benutzer_),
            "{\n"
            "  \"a.erst\": [1,\n 2],\n"
            "  \"b\\u003C\\u0026\\u003E\": {\"neu\": \"ä\"},\n"
            "  \"m\": 1e3,\n"
            "  \"z.letzt\": \"ende\",\n"
            "  \"\\u00E4.umlaut\": {\n    \"k\": 1\n  }\n"
            "}");
  // Was geschrieben ist, liest sich streng und gibt dieselben Werte.
  base::JsonLeser().Pruefe(Lies(benutzer_));
  EXPECT_EQ(Einstellungen(benutzer_).Roh("ä.umlaut"), e.Roh("ä.umlaut"));
  EXPECT_FALSE(fs::exists(benutzer_ + ".neu"));
}

TEST_F(EinstellungenTest, UnlesbareDateiWirdGewarntUndNieUeberschrieben) {
  // The frame takes 9 bytes, 7 for {"a": " and 2 for "}, so the file lands exactly on the limit
  // and one more blank in the first case below exceeds it.
  const std::string gross = "{\"a\": \"" + std::string(Einstellungen::kMaxDateiBytes - 9, 'x') + "\"}";
  ASSERT_EQ(gross.size(), Einstellungen::kMaxDateiBytes);
  struct Fall {
    std::string inhalt;
    std::string warnung;  // hinter "<pfad>: "
  };
  // Columns count from 1: in {"a": 1 "b": 2} the unexpected quote is the ninth character, and with
  // 65 opening brackets the last one is the first beyond depth 64.
  const Fall faelle[] = {
      {gross + " ", "grösser als 4194304 Bytes, nicht gelesen."},
      {"[1, 2]", "kein JSON-Objekt, nicht gelesen."},
      {"\"nur text\"", "kein JSON-Objekt, nicht gelesen."},
      {"{\"a\": 1 \"b\": 2}", "JSON: Unerwartetes Zeichen „\"“ (Zeile 1, Spalte 9)."},
      {"{\"a\": \xFF}", "JSON: Der Text enthält ungültiges UTF-8 (Zeile 1, Spalte 7)."},
      {std::string(65, '[') + std::string(65, ']'),
       "JSON: Der Wert ist tiefer als 64 Stufen verschachtelt (Zeile 1, Spalte 65)."},
  };
  for (const auto& f : faelle) {
    Schreibe(benutzer_, f.inhalt);
    Einstellungen e(benutzer_);
    ASSERT_EQ(e.Warnungen(), std::vector<std::string>{benutzer_ + ": " + f.warnung});
    EXPECT_EQ(e.Roh("a"), std::nullopt);
    // Setting still works in memory after a failed read; only the save is withheld, leaving the
    // file's bytes alone and adding a second warning.
    e.Setze("neu", "1", false);
    e.Speichere();
    EXPECT_EQ(Lies(benutzer_), f.inhalt) << f.warnung;
    EXPECT_EQ(e.Warnungen().back(), benutzer_ + ": nicht überschrieben, die Datei liess sich nicht lesen.");
    // Sobald die Datei wieder lesbar ist, kommen ihre Werte und das inzwischen Gesetzte zusammen.
    Schreibe(benutzer_, "{\"alt\": 2, \"neu\": 0}");
    // Saving reads the file again before writing: alt comes from disk, while the pending neu = 1
    // beats the 0 found there.
    e.Speichere();
    EXPECT_EQ(Lies(benutzer_), "{\n  \"alt\": 2,\n  \"neu\": 1\n}");
    EXPECT_EQ(e.Roh("alt"), "2");
  }

  // Genau 4 MiB werden gelesen.
  Schreibe(benutzer_, gross);
  Einstellungen e(benutzer_);
  EXPECT_TRUE(e.Warnungen().empty());
  // The raw value includes its two quotes: kMaxDateiBytes - 9 letters plus 2.
  EXPECT_EQ(e.Roh("a")->size(), Einstellungen::kMaxDateiBytes - 7);

  // Ein Ordner an der Stelle der Datei lässt sich nicht lesen und nicht ersetzen.
  fs::remove(benutzer_);
  fs::create_directories(benutzer_);
  Einstellungen ordner(benutzer_);
  ASSERT_EQ(ordner.Warnungen().size(), 1u);
  EXPECT_TRUE(ordner.Warnungen()[0].starts_with(benutzer_ + ": ")) << ordner.Warnungen()[0];
  ordner.Speichere();
  EXPECT_TRUE(fs::is_directory(benutzer_));
}

TEST_F(EinstellungenTest, EbenenGeltenUeberWechselDesArbeitsbereichs) {
  Schreibe(benutzer_, R"({"farbe": "blau", "nur.benutzer": 1})");
  Schreibe(bereichA_, R"({"farbe": "rot", "zahl": 3})");
  Einstellungen e(benutzer_);
  int geaendert = 0;
  auto abo = e.Geaendert().Abonniere([&] { ++geaendert; });
  e.SetzeStandard("farbe", R"("grau")");
  e.SetzeStandard("nur.standard", "[1, /* k */ 2,]");
  // Defaults go through the same lenient reading as files, so the comment and trailing comma cause
  // the value to be re-indented.
  EXPECT_EQ(e.Roh("nur.standard"), "[\n    1,\n    2\n  ]");
  EXPECT_EQ(e.LiesText("farbe"), "blau");

  // Ohne Arbeitsbereich landet auch ein Wert für den Arbeitsbereich beim Benutzer.
  e.Setze("ohne", "true", true);
  EXPECT_EQ(e.Roh("ohne", EinstellungsEbene::Benutzer), "true");

  e.WechsleArbeitsbereich(bereichA_);
  EXPECT_EQ(e.LiesText("farbe"), "rot");
  EXPECT_EQ(e.Roh("zahl"), "3");
  // LiesText answers only for JSON strings; the number 3 is visible through Roh alone.
  EXPECT_EQ(e.LiesText("zahl"), std::nullopt);
  EXPECT_EQ(e.Roh("nur.benutzer"), "1");
  EXPECT_EQ(e.Roh("farbe", EinstellungsEbene::Standard), R"("grau")");
  EXPECT_EQ(e.Roh("farbe", EinstellungsEbene::Benutzer), R"("blau")");
  EXPECT_EQ(e.Roh("farbe", EinstellungsEbene::Arbeitsbereich), R"("rot")");
  e.Setze("starten.profil", R"("x/y")", true);
  const int vorher = geaendert;
  // Switching to the path already in use must not notify subscribers.
  e.WechsleArbeitsbereich(bereichA_);
  EXPECT_EQ(geaendert, vorher);

  // Der Wechsel schreibt die alte Ebene; ein leerer Arbeitsbereich ohne Datei bekommt keine.
  e.WechsleArbeitsbereich(bereichB_);
  EXPECT_EQ(Lies(bereichA_), "{\n  \"farbe\": \"rot\",\n  \"starten.profil\": \"x/y\",\n  \"zahl\": 3\n}");
  EXPECT_EQ(e.LiesText("farbe"), "blau");
  EXPECT_EQ(e.Roh("starten.profil"), std::nullopt);
  e.Speichere();
  EXPECT_FALSE(fs::exists(bereichB_));

  e.WechsleArbeitsbereich(std::nullopt);
  EXPECT_EQ(e.Arbeitsbereichsdatei(), std::nullopt);
  e.WechsleArbeitsbereich(bereichA_);
  EXPECT_EQ(e.LiesText("starten.profil"), "x/y");
  EXPECT_TRUE(e.Warnungen().empty());
  EXPECT_GT(geaendert, vorher);

  // Ein leerer Benutzer wird "{}".
  fs::remove(benutzer_);
  Einstellungen leer((temp_.Pfad() / "neu" / "tief" / "e.json").string());
  leer.Speichere();
  EXPECT_EQ(Lies(temp_.Pfad() / "neu" / "tief" / "e.json"), "{}");
}

TEST_F(EinstellungenTest, SetzeNimmtNurStrengesJson) {
  Einstellungen e(benutzer_);
  // Comments and trailing commas, fine in a file, are refused here, and a refused value leaves the
  // key unset.
  for (const std::string_view schlecht : {"", "{", "[1,]", "1 // k", "1 2", "'x'", "nul"}) {
    EXPECT_THROW(e.Setze("k", schlecht, false), base::JsonLeseFehler) << schlecht;
    EXPECT_EQ(e.Roh("k"), std::nullopt);
  }
  EXPECT_THROW(e.SetzeStandard("k", "[1"), base::JsonLeseFehler);
  e.Setze("k", R"("a\"b")", false);
  EXPECT_EQ(e.LiesText("k"), "a\"b");
  EXPECT_THROW(Einstellungen(""), base::ArgumentNullFehler);
}

// For terminal.shell the effective lookup skips the workspace layer, so opening a folder cannot
// choose which program runs. The workspace value is still stored, readable by layer and kept on
// saving.
TEST_F(EinstellungenTest, ProgrammeWaehltKeinArbeitsbereich) {
  Schreibe(benutzer_, R"({"terminal.shell": "/bin/bash"})");
  Schreibe(bereichA_, "{\"terminal.shell\":  \"./boese.sh\" , \"x\": 1}");
  Einstellungen e(benutzer_, bereichA_);
  EXPECT_EQ(e.LiesText("terminal.shell"), "/bin/bash");
  EXPECT_EQ(e.Roh("terminal.shell", EinstellungsEbene::Arbeitsbereich), R"("./boese.sh")");
  e.Setze("terminal.shell", R"("./noch.sh")", true);
  EXPECT_EQ(e.LiesText("terminal.shell"), "/bin/bash");
  fs::remove(benutzer_);
  Einstellungen ohneBenutzer(benutzer_, bereichA_);
  // Without a user value the result is empty rather than the workspace's entry; only a default
  // fills the gap.
  EXPECT_EQ(ohneBenutzer.Roh("terminal.shell"), std::nullopt);
  ohneBenutzer.SetzeStandard("terminal.shell", R"("/bin/sh")");
  EXPECT_EQ(ohneBenutzer.LiesText("terminal.shell"), "/bin/sh");
  ohneBenutzer.Speichere();
  EXPECT_EQ(Lies(bereichA_), "{\n  \"terminal.shell\": \"./boese.sh\",\n  \"x\": 1\n}");
}

TEST_F(EinstellungenTest, SchreibfehlerGehenAnDenAufruferOderWerdenWarnung) {
  // Eine Datei, wo ein Ordner sein müsste: weder Ordner noch Datei lassen sich anlegen.
  Schreibe(temp_.Pfad() / "blockiert", "");
  const std::string unmoeglich = (temp_.Pfad() / "blockiert" / "e.json").string();
  Einstellungen e(unmoeglich, bereichA_);
  e.Setze("x", "1", true);
  EXPECT_THROW(e.Speichere(), base::EaFehler);
  // The user layer is written first, so its failure ends Speichere before the workspace file is
  // created.
  EXPECT_FALSE(fs::exists(bereichA_));

  Einstellungen w(benutzer_, unmoeglich);
  w.Setze("x", "1", true);
  // A failed write of the outgoing layer does not stop the switch; it becomes a warning, unlike
  // the exception from Speichere.
  w.WechsleArbeitsbereich(bereichB_);
  EXPECT_EQ(w.Arbeitsbereichsdatei(), bereichB_);
  ASSERT_EQ(w.Warnungen().size(), 1u);
  EXPECT_TRUE(w.Warnungen()[0].starts_with(unmoeglich + ": Der Ordner „")) << w.Warnungen()[0];
}

// Pool-Threads lesen, während der UI-Thread setzt, Vorgaben füllt und den Arbeitsbereich wechselt.
TEST_F(EinstellungenTest, LesenVonPoolThreadsWaehrendGeaendertWird) {
  Schreibe(bereichA_, R"({"k": "a"})");
  Schreibe(bereichB_, R"({"k": "b"})");
  Einstellungen e(benutzer_);
  e.Setze("k", R"("u")", false);
  std::atomic<bool> ende = false;
  std::atomic<int> falsch = 0;
  // Declared after e, ende and falsch, so it is destroyed before the objects its tasks capture by
  // reference.
  base::ThreadPool pool(4, "lesen");
  for (int i = 0; i < 4; ++i)
    pool.Poste([&] {
      while (!ende) {
        // The user layer holds u throughout, so k must never be missing, even in the middle of a
        // switch.
        const auto k = e.LiesText("k");
        if (!k || (*k != "a" && *k != "b" && *k != "u"))
          ++falsch;
        (void)e.Roh("s", EinstellungsEbene::Standard);
        (void)e.Warnungen();
      }
    });
  for (int runde = 0; runde < 200; ++runde) {
    // Rounds cycle through no workspace, A and B: round 3 has none and shows u, round 4 opens A,
    // round 5 opens B.
    e.WechsleArbeitsbereich(runde % 3 == 0 ? std::nullopt
                                           : std::optional(runde % 3 == 1 ? bereichA_ : bereichB_));
    e.SetzeStandard("s", std::to_string(runde));
    // Gives the open layer a fresh value, so the next switch has something to write while the
    // readers run; in rounds without a workspace it goes to the user layer.
    e.Setze("n", std::to_string(runde), true);
  }
  ende = true;
  EXPECT_EQ(falsch, 0);
}

}  // namespace
}  // namespace velmor::studio::core
