/*
 * Checks the file that records which extensions are switched off: what is read from it, when Setze
 * writes it and what happens when reading or writing fails. Each test builds the switch over a
 * path in a temporary folder, changes it through Setze and compares the set in memory with the
 * text on disk. The two may differ in just one tested situation, when the existing file could not
 * be read.
 */
#include "studio/core/ErweiterungsSchalter.h"

#include <gtest/gtest.h>

#include "base/Fehler.h"
#include "studio/core/tests/ErweiterungsOrdner.h"

namespace velmor::studio::core {
namespace {

namespace fs = std::filesystem;
using testhilfe::Inhalt;
using testhilfe::SchreibeDatei;

// Ein gültiger Inhalt von genau groesse Bytes: die Liste wird mit Leerzeichen aufgefüllt.
std::string Aufgefuellt(std::size_t groesse) {
  // The opening has 13 bytes and the end 2, so 1048576 needs 1048561 spaces. groesse must be at
  // least 15, otherwise the unsigned subtraction wraps round.
  const std::string anfang = R"({"aus":["a.b")", ende = "]}";
  return anfang + std::string(groesse - anfang.size() - ende.size(), ' ') + ende;
}

class ErweiterungsSchalterTest : public ::testing::Test {
 protected:
  base::TempOrdner temp_;
  // The folder "konfig" does not exist at first, so the first Setze has to create it.
  fs::path datei_ = temp_.Pfad() / "konfig" / "erweiterungen.json";
};

TEST_F(ErweiterungsSchalterTest, LesenAnDenGrenzen) {
  struct Fall {
    std::string name;
    std::optional<std::string> inhalt;  // nichts: keine Datei
    ErweiterungsSchalter::Menge aus;
    std::optional<std::string> fehler;  // Anfang des Satzes hinter "Pfad: "
  };
  // 1048576 bytes are 1024 times 1024 and still accepted; one byte more is refused. An empty text
  // in the error column demands an error but leaves its wording open. The key is case sensitive:
  // "Aus" counts as missing, which is no error.
  const Fall faelle[] = {
      {"keine Datei", std::nullopt, {}, std::nullopt},
      {"genau 1 MiB", Aufgefuellt(1048576), {"a.b"}, std::nullopt},
      {"1 MiB und ein Byte", Aufgefuellt(1048577), {}, "Die Datei ist zu gross."},
      {"ungültige Kennungen fallen weg",
       R"({"aus":["z", "a.b", "..", "a/b", null, "a.b", "-x"]})",
       {"a.b", "z"},
       std::nullopt},
      {"aus fehlt", R"({})", {}, std::nullopt},
      {"aus ist null", R"({"aus":null})", {}, std::nullopt},
      {"nachgestelltes Komma", R"({"aus":["a.b",]})", {}, ""},
      {"Kommentar", "{\"aus\":[] // x\n}", {}, ""},
      {"Schlüssel groß", R"({"Aus":["a.b"]})", {}, std::nullopt},
      {"kein Objekt", R"(["a.b"])", {}, ""},
      {"leer", "", {}, ""},
  };
  for (const Fall& f : faelle) {
    // Without this, a case that has no content would read the file of the case before it.
    fs::remove(datei_);
    if (f.inhalt)
      SchreibeDatei(datei_, *f.inhalt);
    const ErweiterungsSchalter schalter(datei_);
    EXPECT_EQ(schalter.Aus(), f.aus) << f.name;
    ASSERT_EQ(schalter.Fehler().has_value(), f.fehler.has_value())
        << f.name << ": " << schalter.Fehler().value_or("");
    if (f.fehler) {
      const std::string anfang = datei_.string() + ": " + *f.fehler;
      EXPECT_EQ(schalter.Fehler()->substr(0, anfang.size()), anfang) << f.name;
      // The 2 stands for ": " after the path. The check makes sure that a reason follows, even
      // where the expected beginning is empty.
      EXPECT_GT(schalter.Fehler()->size(), datei_.string().size() + 2) << f.name;
    }
  }
}

TEST_F(ErweiterungsSchalterTest, SetzeSchreibtSortiertUndNurBeiAenderung) {
  ErweiterungsSchalter schalter(datei_);
  schalter.Setze("zeta", false);
  schalter.Setze("Alpha", false);
  schalter.Setze("beta.x", false);
  EXPECT_EQ(Inhalt(datei_), R"({"aus":["Alpha","beta.x","zeta"]})");
  // New content goes through this neighbouring file, which must be gone after a successful write.
  EXPECT_FALSE(fs::exists(datei_.string() + ".neu"));

  // Ohne Änderung bleibt die Datei unberührt, auch wenn jemand sie inzwischen umschrieb.
  SchreibeDatei(datei_, R"({"aus":["zeta","beta.x","Alpha"]})");
  // "zeta" is already off and "fehlt" was never off, so neither call changes the set.
  schalter.Setze("zeta", false);
  schalter.Setze("fehlt", true);
  EXPECT_EQ(Inhalt(datei_), R"({"aus":["zeta","beta.x","Alpha"]})");

  schalter.Setze("zeta", true);
  EXPECT_EQ(Inhalt(datei_), R"({"aus":["Alpha","beta.x"]})");
  EXPECT_EQ(ErweiterungsSchalter(datei_).Aus(), (ErweiterungsSchalter::Menge{"Alpha", "beta.x"}));

  // Covers the empty id, path parts, an empty part between two dots and a hyphen at the end.
  for (const char* id : {"", "..", "a/b", "a..b", "x-"}) {
    try {
      schalter.Setze(id, false);
      ADD_FAILURE() << id;
    } catch (const base::ArgumentFehler& f) {
      EXPECT_EQ(f.Parameter(), "id");
      EXPECT_EQ(f.Meldung(), "„" + std::string(id) + "“ ist keine gültige Kennung.");
    }
  }
}

// Lässt sich die Datei nicht schreiben (ihre Nachbardatei ist ein Ordner), gilt weiter, was in ihr steht.
TEST_F(ErweiterungsSchalterTest, ScheiterndesSchreibenLaesstDieMenge) {
  ErweiterungsSchalter schalter(datei_);
  schalter.Setze("bleibt", false);
  // The file "x" turns the neighbouring path into a folder that is not empty, so it can neither be
  // opened for writing nor simply removed.
  SchreibeDatei(fs::path(datei_.string() + ".neu") / "x", "");
  // Tries both directions: "neu" must not stay in the set, and "bleibt" must not drop out of it.
  for (const bool an : {false, true}) {
    const char* id = an ? "bleibt" : "neu";
    EXPECT_THROW(schalter.Setze(id, an), base::EaFehler) << id;
    EXPECT_EQ(schalter.Aus(), ErweiterungsSchalter::Menge{"bleibt"}) << id;
  }
  EXPECT_EQ(Inhalt(datei_), R"({"aus":["bleibt"]})");
}

TEST_F(ErweiterungsSchalterTest, EineUnlesbareDateiWirdNieErsetzt) {
  // The trailing comma makes the JSON invalid while its content would still matter to the user.
  const std::string kaputt = R"({"aus":["behalten",]})";
  SchreibeDatei(datei_, kaputt);
  ErweiterungsSchalter schalter(datei_);
  ASSERT_TRUE(schalter.Fehler());
  // Setze throws here too, but unlike after a failed write the change stays in memory.
  try {
    schalter.Setze("neu.aus", false);
    ADD_FAILURE();
  } catch (const base::UngueltigeOperationFehler& f) {
    EXPECT_NE(f.Meldung().find(datei_.string()), std::string::npos) << f.Meldung();
    EXPECT_NE(f.Meldung().find("nicht überschrieben"), std::string::npos) << f.Meldung();
  }
  // Für diesen Lauf gilt die Änderung doch.
  EXPECT_TRUE(schalter.IstAus("neu.aus"));
  EXPECT_EQ(Inhalt(datei_), kaputt);
  EXPECT_FALSE(fs::exists(datei_.string() + ".neu"));
}

TEST_F(ErweiterungsSchalterTest, LeererPfad) {
  EXPECT_THROW(ErweiterungsSchalter(fs::path()), base::ArgumentNullFehler);
}

}  // namespace
}  // namespace velmor::studio::core
