/*
 * Packs small extensions with the zip command, installs them into a temporary user folder and
 * checks what is left on disk afterwards. Fassung writes a source folder and hands it to Packe,
 * and the resulting path goes to Installiere. The tests then read fassung.txt to learn which
 * version is in place and call Eintraege to see that no work folder stayed behind. Refused
 * packages and failing moves must leave the installed version as it was, and removal must not
 * reach beyond direct children of the user folder. The tests need a POSIX shell with zip on its
 * path.
 */
#include "studio/core/ErweiterungsPaket.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "base/Fehler.h"
#include "studio/core/tests/ErweiterungsOrdner.h"

namespace velmor::studio::core {
namespace {

namespace fs = std::filesystem;
using testhilfe::Inhalt;
using testhilfe::ManifestText;
using testhilfe::SchreibeDatei;

// Pakete entstehen mit zip aus einem Quellordner; der Benutzerordner liegt daneben.
class ErweiterungsPaketTest : public ::testing::Test {
 protected:
  // Packt den Quellordner name (schon beschrieben) mit zip und den Optionen.
  fs::path Packe(const std::string& name, const std::string& optionen = "") {
    // The package lies beside "quellen" and not inside the packed folder, so zip never finds its
    // own output among the input.
    const fs::path paket = temp_.Pfad() / (name + ".vmstudioext");
    // Changing into the source folder first makes the entry names relative, so erweiterung.json
    // sits at the root of the archive. The options stand before the archive name; "-y" stores a
    // symbolic link as a link instead of the file it points to.
    const std::string befehl = "cd '" + (temp_.Pfad() / "quellen" / name).string() + "' && zip -q -r " +
                               optionen + " '" + paket.string() + "' .";
    // EXPECT instead of ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns a path.
    EXPECT_EQ(std::system(befehl.c_str()), 0) << befehl;
    return paket;
  }
  fs::path Quelle(const std::string& name) const { return temp_.Pfad() / "quellen" / name; }
  // Ein Paket der Erweiterung mit einer Datei, die die Fassung trägt.
  fs::path Fassung(const std::string& id, const std::string& fassung) {
    // Id and version together name the folder, so "fremd.werkzeug-1" and "fremd.werkzeug-2" share
    // neither sources nor package file.
    const std::string name = id + "-" + fassung;
    SchreibeDatei(Quelle(name) / "erweiterung.json", ManifestText(id));
    SchreibeDatei(Quelle(name) / "fassung.txt", fassung);
    // The file name itself changes with the version: lib/1 in the first package, lib/2 in the
    // second. Unpacking over the old folder would leave lib/1 behind, which the reinstall test
    // looks for.
    SchreibeDatei(Quelle(name) / "lib" / fassung, "");
    return Packe(name);
  }

  // Was außer den Erweiterungsordnern im Benutzerordner liegt, etwa vergessene Arbeitsordner.
  std::vector<std::string> Eintraege() const {
    // A user folder that does not exist yet gives an empty list. Names starting with a dot are
    // listed too, so a leftover ".neu-" folder makes the comparisons fail.
    std::vector<std::string> namen;
    if (fs::exists(benutzer_))
      for (const auto& e : fs::directory_iterator(benutzer_))
        namen.push_back(e.path().filename().string());
    // directory_iterator promises no order, so the names are sorted before they are compared.
    std::sort(namen.begin(), namen.end());
    return namen;
  }

  // Must be declared before benutzer_, whose initialiser already asks it for its path.
  base::TempOrdner temp_;
  // Not created here: the first Installiere has to make the whole path. The extra level "benutzer"
  // gives the removal test a place for a neighbour that must survive.
  fs::path benutzer_ = temp_.Pfad() / "benutzer" / "erweiterungen";
  ErweiterungsPaket::Kennungen mitgeliefert_{"velmor.git"};
};

TEST_F(ErweiterungsPaketTest, InstalliertUeberAlteFassungOhneReste) {
  const auto erste = ErweiterungsPaket::Installiere(Fassung("fremd.werkzeug", "1"), benutzer_, mitgeliefert_);
  ASSERT_FALSE(erste.Fehler) << *erste.Fehler;
  ASSERT_TRUE(erste.Manifest);
  EXPECT_EQ(erste.Manifest->Id, "fremd.werkzeug");
  // The manifest has to name the final folder, not the work folder the package was unpacked into.
  EXPECT_EQ(erste.Manifest->Ordner, (benutzer_ / "fremd.werkzeug").string());

  const auto zweite =
      ErweiterungsPaket::Installiere(Fassung("fremd.werkzeug", "2"), benutzer_, mitgeliefert_);
  ASSERT_FALSE(zweite.Fehler) << *zweite.Fehler;
  EXPECT_EQ(Inhalt(benutzer_ / "fremd.werkzeug" / "fassung.txt"), "2");
  // Nichts von der alten Fassung mischt sich in die neue.
  EXPECT_FALSE(fs::exists(benutzer_ / "fremd.werkzeug" / "lib" / "1"));
  EXPECT_EQ(Eintraege(), std::vector<std::string>{"fremd.werkzeug"});
}

TEST_F(ErweiterungsPaketTest, SchlechtePaketeLassenDieInstallierteFassungStehen) {
  // This version "1" is what every refused package below must leave untouched.
  ASSERT_FALSE(ErweiterungsPaket::Installiere(Fassung("velmor.ext", "1"), benutzer_, mitgeliefert_).Fehler);

  SchreibeDatei(Quelle("ohne") / "readme.txt", "kein Manifest");
  SchreibeDatei(Quelle("mitgeliefert") / "erweiterung.json", ManifestText("velmor.git"));
  // The manifest is valid and carries the id of the installed extension, so the link alone can
  // cause the refusal, and a wrong acceptance would show as a replaced fassung.txt.
  SchreibeDatei(Quelle("verweis") / "erweiterung.json", ManifestText("velmor.ext"));
  fs::create_symlink("/etc/passwd", Quelle("verweis") / "passwort");
  // One more than the limit of 2000. The folder has no manifest, yet the expected message is about
  // the count, so the count has to be checked first.
  for (int i = 0; i < 2001; ++i)
    SchreibeDatei(Quelle("viele") / ("d" + std::to_string(i)), "");
  SchreibeDatei(temp_.Pfad() / "kein-zip.vmstudioext", "nur Text");

  struct Fall {
    fs::path paket;
    std::string fehler;
  };
  const Fall faelle[] = {
      {Packe("ohne"), "Das Paket hat kein gültiges erweiterung.json: " +
                          (benutzer_ / ".neu-").string()},  // der Rest ist die Kennung des Arbeitsordners
      {Packe("mitgeliefert"),
       "„velmor.git“ ist mitgeliefert und lässt sich nicht durch ein Paket ersetzen (ausschalten geht)."},
      {Packe("verweis", "-y"), "„passwort“ ist ein Verweis; Verweise sind nicht erlaubt."},
      {Packe("viele"), "Das Paket hat mehr als 2000 Einträge."},
      {temp_.Pfad() / "kein-zip.vmstudioext",
       "Das Paket liess sich nicht entpacken: Zip: Die Datei ist kein Zip-Paket oder ist beschädigt."},
      {temp_.Pfad() / "fehlt.vmstudioext",
       "Die Datei gibt es nicht: " + (temp_.Pfad() / "fehlt.vmstudioext").string()},
  };
  for (const Fall& f : faelle) {
    const auto ergebnis = ErweiterungsPaket::Installiere(f.paket, benutzer_, mitgeliefert_);
    ASSERT_TRUE(ergebnis.Fehler) << f.paket;
    EXPECT_FALSE(ergebnis.Manifest);
    // Compares only the beginning, since some messages end in parts that vary, such as the name of
    // the work folder.
    EXPECT_EQ(ergebnis.Fehler->substr(0, f.fehler.size()), f.fehler);
    EXPECT_EQ(Eintraege(), std::vector<std::string>{"velmor.ext"}) << f.paket;
    EXPECT_EQ(Inhalt(benutzer_ / "velmor.ext" / "fassung.txt"), "1");
  }
}

// Die beiden Verschiebungen scheitern als root kaum von selbst; der Verschieber scheitert hier beim
// n-ten Aufruf und tut sonst, was der echte tut.
TEST_F(ErweiterungsPaketTest, ScheiterndeVerschiebungenBehaltenEineFassung) {
  struct Fall {
    int scheitertBei;
    std::string fehler;
    std::string fassung;
  };
  // Move 1 takes the installed version out of the way, move 2 puts the new one in place. After a
  // failure at 2 the old version must be back, so both cases expect "1".
  const Fall faelle[] = {
      {1, "Die installierte Fassung ist in Gebrauch und bleibt („", "1"},
      {2, "Die neue Fassung liess sich nicht an ihren Platz legen („", "1"},
  };
  for (const Fall& f : faelle) {
    // Each case starts from an empty user folder and its own fresh version "1".
    ErweiterungsPaket::LoescheLeise(benutzer_);
    ASSERT_FALSE(ErweiterungsPaket::Installiere(Fassung("a.b", "1"), benutzer_, mitgeliefert_).Fehler);
    int aufrufe = 0;
    const auto verschiebe = [&](const fs::path& von, const fs::path& nach) {
      // Throws at exactly one call; later calls go through to the real move, so putting the old
      // version back can succeed. The first installation uses the default mover and is not
      // counted.
      if (++aufrufe == f.scheitertBei)
        throw base::EaFehler::AusErrno("„" + von.string() + "“ lässt sich nicht verschieben", EBUSY);
      ErweiterungsPaket::Verschiebe(von, nach);
    };
    const auto ergebnis =
        ErweiterungsPaket::Installiere(Fassung("a.b", "2"), benutzer_, mitgeliefert_, verschiebe);
    ASSERT_TRUE(ergebnis.Fehler);
    EXPECT_EQ(ergebnis.Fehler->substr(0, f.fehler.size()), f.fehler);
    EXPECT_NE(ergebnis.Fehler->find("Wird gerade benutzt"), std::string::npos) << *ergebnis.Fehler;
    EXPECT_EQ(Inhalt(benutzer_ / "a.b" / "fassung.txt"), f.fassung);
    EXPECT_EQ(Eintraege(), std::vector<std::string>{"a.b"}) << f.scheitertBei;
  }
  // Neither failure may leave something behind that blocks a later installation.
  EXPECT_TRUE(ErweiterungsPaket::Installiere(Fassung("a.b", "3"), benutzer_, mitgeliefert_).Manifest);
  EXPECT_EQ(Inhalt(benutzer_ / "a.b" / "fassung.txt"), "3");
}

TEST_F(ErweiterungsPaketTest, EntferneNurGueltigeKennungen) {
  // Removal goes by the folder name: "{}" would not do as a manifest, yet "weg.damit" must be
  // removable.
  SchreibeDatei(benutzer_ / "weg.damit" / "erweiterung.json", "{}");
  SchreibeDatei(benutzer_.parent_path() / "bleibt" / "datei", "");
  SchreibeDatei(benutzer_ / ".neu-x" / "datei", "");
  struct Fall {
    std::string id;
    bool entfernt;
  };
  // The order matters for "weg.damit": the first call deletes it, the second finds nothing and
  // returns false. "../bleibt" and ".neu-x" exist on disk, so false there comes from the id and
  // not from a missing folder.
  const Fall faelle[] = {
      {"..", false}, {"../bleibt", false}, {"weg/..", false},   {".neu-x", false},
      {"", false},   {"fehlt", false},     {"weg.damit", true}, {"weg.damit", false},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(ErweiterungsPaket::Entferne(f.id, benutzer_), f.entfernt) << f.id;
  EXPECT_TRUE(fs::exists(benutzer_.parent_path() / "bleibt" / "datei"));
  EXPECT_TRUE(fs::exists(benutzer_ / ".neu-x" / "datei"));
  EXPECT_FALSE(fs::exists(benutzer_ / "weg.damit"));
}

TEST_F(ErweiterungsPaketTest, FehlendeArgumente) {
  // Empty paths throw, whereas a bad package comes back as a text in Fehler.
  EXPECT_THROW(ErweiterungsPaket::Installiere("", benutzer_, mitgeliefert_), base::ArgumentNullFehler);
  EXPECT_THROW(ErweiterungsPaket::Installiere("a", "", mitgeliefert_), base::ArgumentNullFehler);
}

// Der Ordner einer Erweiterung, gleich wie er heisst, nur wenn er unmittelbar im Benutzerordner liegt
// (Verknüpfungen aufgelöst); daneben bleibt alles stehen.
TEST_F(ErweiterungsPaketTest, EntferntGenauDenOrdnerImBenutzerordner) {
  const fs::path anders = benutzer_ / "beliebig";
  const fs::path namensvetter = benutzer_ / "fremd.werkzeug";
  const fs::path aussen = temp_.Pfad() / "aussen";
  // All four folders carry the same id, so a removal that went by the manifest would hit the wrong
  // one.
  for (const auto& o : {anders, namensvetter, aussen, benutzer_ / "tief" / "x"})
    SchreibeDatei(o / "erweiterung.json", ManifestText("fremd.werkzeug"));
  fs::create_directory_symlink(aussen, benutzer_ / "verweis");

  struct Fall {
    fs::path ordner;
    bool erwartet;
  };
  // The last path resolves to benutzer_/beliebig, a direct child, and is removed. The link lies in
  // the user folder but resolves to "aussen", and "tief/x" is one level too deep.
  for (const Fall& f : std::vector<Fall>{{aussen, false},
                                         {benutzer_ / "verweis", false},
                                         {benutzer_ / "tief" / "x", false},
                                         {benutzer_ / "fehlt", false},
                                         {benutzer_, false},
                                         {benutzer_ / "." / "beliebig" / ".." / "beliebig", true}})
    EXPECT_EQ(ErweiterungsPaket::EntferneOrdner(f.ordner, benutzer_), f.erwartet) << f.ordner;
  EXPECT_FALSE(fs::exists(anders));
  EXPECT_TRUE(fs::exists(namensvetter / "erweiterung.json"));
  EXPECT_TRUE(fs::exists(aussen / "erweiterung.json"));
  EXPECT_TRUE(fs::exists(benutzer_ / "tief" / "x" / "erweiterung.json"));
  EXPECT_TRUE(fs::exists(benutzer_));
}

}  // namespace
}  // namespace velmor::studio::core
