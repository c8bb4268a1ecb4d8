/*
 * Runs Archiv::Entpacke against real zip files built on the spot and checks both the returned
 * sentence and what is left on disk. An empty optional means success; a refusal or file system
 * error comes back as a German sentence, while wrong arguments and unexpected errors are thrown.
 * The fixture gives each of its tests a temporary folder, in which Python or zip writes the
 * archive before it is unpacked into ziel_. Loops that reuse these paths remove the archive, and
 * the target where it was filled, between rounds. The last test checks names and target paths
 * without touching the disk.
 */
#include "studio/protocol/Archiv.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "base/Fehler.h"

namespace velmor::studio::protocol {
namespace {

namespace fs = std::filesystem;

// Archive entstehen im Test mit Pythons zipfile (und mit zip, wo es Verweise und Verschlüsselung
// braucht); danach darf außerhalb des Zielordners nichts Neues liegen.
constexpr std::string_view kVorspann = R"(import sys, zipfile, struct, warnings
warnings.simplefilter("ignore")
archiv, aussen = sys.argv[1], sys.argv[2]
def info(name, art=0o100644, verfahren=zipfile.ZIP_DEFLATED):
    i = zipfile.ZipInfo(name)
    i.external_attr = art << 16
    i.compress_type = verfahren
    return i
def setze_groesse(faktor):
    # Schreibt in lokale und zentrale Köpfe eine andere entpackte Größe.
    daten = bytearray(open(archiv, "rb").read())
    for signatur, stelle in ((b"PK\x03\x04", 22), (b"PK\x01\x02", 24)):
        p = daten.find(signatur)
        while p >= 0:
            alt = struct.unpack_from("<I", daten, p + stelle)[0]
            struct.pack_into("<I", daten, p + stelle, int(alt * faktor))
            p = daten.find(signatur, p + 4)
    open(archiv, "wb").write(daten)
z = zipfile.ZipFile(archiv, "w", zipfile.ZIP_DEFLATED)
)";

class ArchivTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so it needs a writable string, whose content is
    // then the real folder name.
    std::string muster = (fs::temp_directory_path() / "velmor-archiv-XXXXXX").string();
    ASSERT_NE(::mkdtemp(muster.data()), nullptr);
    wurzel_ = muster;
    archiv_ = wurzel_ / "paket.vmstudioext";
    // Neither "neu" nor "ziel" exists at first, so a test can see whether a missing parent folder
    // is created and removed again.
    ziel_ = wurzel_ / "neu" / "ziel";
    aussen_ = wurzel_ / "aussen";
    fs::create_directories(aussen_);
  }
  void TearDown() override { fs::remove_all(wurzel_); }

  // Führt den Python-Text nach dem Vorspann aus; "z" ist das offene Archiv, am Ende geschlossen.
  void BaueMitPython(std::string_view rumpf, std::string_view nachher = "") {
    // rumpf adds entries while the archive is open. nachher runs after z.close(), because
    // setze_groesse edits the finished bytes and needs the central directory to be written
    // already.
    const fs::path skript = wurzel_ / "baue.py";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before Python starts.
    std::ofstream(skript) << kVorspann << rumpf << "\nz.close()\n" << nachher << "\n";
    Fuehre("/usr/bin/python3 '" + skript.string() + "' '" + archiv_.string() + "' '" + aussen_.string() +
           "'");
    // PruefeNichtsGeschrieben compares the whole folder, and a script left behind would make it
    // fail.
    fs::remove(skript);
  }

  // A failed ASSERT leaves only this function; the calling test carries on with its next step.
  void Fuehre(const std::string& befehl) { ASSERT_EQ(std::system(befehl.c_str()), 0) << befehl; }

  // Lists files and folders at every depth, relative to ordner. The set makes the order of the
  // directory walk irrelevant.
  std::set<std::string> Inhalt(const fs::path& ordner) const {
    std::set<std::string> namen;
    for (const auto& e : fs::recursive_directory_iterator(ordner))
      namen.insert(fs::relative(e.path(), ordner).string());
    return namen;
  }

  // A file that cannot be opened gives an empty string, the same as an empty file.
  std::string LiesDatei(const fs::path& pfad) const {
    std::ifstream ein(pfad, std::ios::binary);
    std::stringstream s;
    s << ein.rdbuf();
    return s.str();
  }

  // Nach einer Ablehnung: kein Zielordner, auch nicht sein Elternordner, den erst die Entpackung
  // anlegte, und außerhalb nichts Neues.
  void PruefeNichtsGeschrieben(const std::string& fall) const {
    EXPECT_FALSE(fs::exists(ziel_)) << fall;
    // The exact set also proves that "neu" is gone and that aussen_ is still empty. The archive
    // itself must still be there, so callers delete it only afterwards.
    EXPECT_EQ(Inhalt(wurzel_), (std::set<std::string>{"aussen", "paket.vmstudioext"})) << fall;
  }

  fs::path wurzel_;
  fs::path archiv_;
  fs::path ziel_;
  fs::path aussen_;
};

TEST_F(ArchivTest, EntpacktOrdnerDateienUndRueckstriche) {
  // Covers a folder entry, a backslash as separator, a stored and a deflated file, an empty file
  // and a deep path. "sub" and "tief" have no entries of their own; they must appear because files
  // lie in them.
  BaueMitPython(R"(
z.writestr("erweiterung.json", '{"id": "a"}')
z.writestr(info("ordner/", 0o040755), "")
z.writestr(info("sub\\datei.txt"), "über Rückstrich")
z.writestr(info("gespeichert.bin", verfahren=zipfile.ZIP_STORED), bytes(range(256)) * 1000)
z.writestr("leer.txt", "")
z.writestr("tief/a/b/c.txt", "c" * 200000))");
  fs::create_directories(ziel_);  // ein leerer, bestehender Zielordner wird benutzt
  EXPECT_EQ(Archiv::Entpacke(archiv_, ziel_, kPaketGrenzen), std::nullopt);
  EXPECT_EQ(Inhalt(ziel_),
            (std::set<std::string>{"erweiterung.json", "ordner", "sub", "sub/datei.txt", "gespeichert.bin",
                                   "leer.txt", "tief", "tief/a", "tief/a/b", "tief/a/b/c.txt"}));
  EXPECT_EQ(LiesDatei(ziel_ / "sub" / "datei.txt"), "über Rückstrich");
  // 256 byte values times 1000 give 256000 bytes.
  EXPECT_EQ(LiesDatei(ziel_ / "gespeichert.bin").size(), 256000u);
  EXPECT_EQ(LiesDatei(ziel_ / "tief/a/b/c.txt"), std::string(200000, 'c'));
  EXPECT_TRUE(fs::is_directory(ziel_ / "ordner"));
}

TEST_F(ArchivTest, FeindlicheArchiveWerdenAbgelehnt) {
  struct Fall {
    std::string rumpf;
    std::string satz;
    // The default lets rows leave this out; only the cases that falsify sizes need it.
    std::string nachher = "";
  };
  // Python builds the same path from its second argument, so the sentence must quote it unchanged.
  const std::string absolut = (aussen_ / "x").string();
  // The octal modes are Unix file types: 0o120777 a link, 0o020644 a character device, 0o010644 a
  // pipe. Names count as duplicates after "\\" has become "/", so "a\\b.txt" collides with
  // "a/b.txt", and a file "a" collides with "a/b". A factor of 0.5 declares 50000 bytes for
  // 100000, and a factor of 2 declares 2000 for 1000. One entry may hold 64 * 2^20 = 67108864
  // bytes, and the bomb has one more. Five parts of 60 MiB each pass that limit, but their 300 MiB
  // exceed the total of 256 MiB.
  const std::vector<Fall> faelle = {
      {R"(z.writestr("../x", "boese"))", "„../x“ ist kein erlaubter Pfad im Archiv."},
      {R"(z.writestr("a/../../x", "boese"))", "„a/../../x“ ist kein erlaubter Pfad im Archiv."},
      {R"(z.writestr("..\\x", "boese"))", "„..\\x“ ist kein erlaubter Pfad im Archiv."},
      {"z.writestr(aussen + '/x', 'boese')", "„" + absolut + "“ ist kein erlaubter Pfad im Archiv."},
      {R"(z.writestr("\\x", "boese"))", "„\\x“ ist kein erlaubter Pfad im Archiv."},
      {R"(z.writestr("C:/x", "boese"))", "„C:/x“ ist kein erlaubter Pfad im Archiv."},
      {R"(z.writestr("./a", "boese"))", "„./a“ ist kein erlaubter Pfad im Archiv."},
      {R"(z.writestr("a//b", "boese"))", "„a//b“ ist kein erlaubter Pfad im Archiv."},
      {R"(z.writestr("a /b", "boese"))", "„a /b“ ist kein erlaubter Pfad im Archiv."},
      {R"(z.writestr("a.\\b", "boese"))", "„a.\\b“ ist kein erlaubter Pfad im Archiv."},
      // Ein später Fehler hält auch die harmlosen Einträge davor zurück.
      {"z.writestr('gut.txt', 'gut')\nz.writestr(info('harmlos', 0o120777), '../../aussen')",
       "„harmlos“ ist ein Verweis; Verweise sind nicht erlaubt."},
      {"z.writestr(info('geraet', 0o020644), '')",
       "„geraet“ ist keine gewöhnliche Datei; Geräte, Pipes und Sockets sind nicht erlaubt."},
      {"z.writestr(info('fifo', 0o010644), '')",
       "„fifo“ ist keine gewöhnliche Datei; Geräte, Pipes und Sockets sind nicht erlaubt."},
      {"z.writestr('a.txt', '1')\nz.writestr('a.txt', '2')",
       "Das Archiv liess sich nicht entpacken: Zip: „a.txt“ steht mehr als einmal im Archiv."},
      {"z.writestr('a/b.txt', '1')\nz.writestr('a\\\\b.txt', '2')",
       "Das Archiv liess sich nicht entpacken: Zip: „a\\b.txt“ steht mehr als einmal im Archiv."},
      {"z.writestr('a', '1')\nz.writestr('a/b', '2')",
       "Das Archiv liess sich nicht entpacken: Zip: „a/b“ steht mehr als einmal im Archiv."},
      // Gibt weniger an, als es enthält: höchstens die angegebenen Bytes werden geschrieben.
      {"z.writestr('gross.txt', 'x' * 100000)", "„gross.txt“ ist grösser als angegeben.",
       "setze_groesse(0.5)"},
      {"z.writestr(info('gespeichert', verfahren=zipfile.ZIP_STORED), 'x' * 1000)",
       "„gespeichert“ ist grösser als angegeben.", "setze_groesse(0.5)"},
      {"z.writestr('klein.txt', 'x' * 1000)",
       "Das Archiv liess sich nicht entpacken: Zip: „klein.txt“ ist kleiner als angegeben.",
       "setze_groesse(2)"},
      // Zip-Bomben: jede für sich zu groß, oder zusammen.
      {"z.writestr('bombe', bytes(64 * 2**20 + 1))", "„bombe“ ist grösser als 67108864 Bytes."},
      {"b = bytes(60 * 2**20)\nfor i in range(5): z.writestr('teil%d' % i, b)",
       "Das Archiv ist entpackt grösser als 268435456 Bytes."},
      {"z.writestr('n' * 261, '')", "„" + std::string(261, 'n') + "“ ist kein erlaubter Pfad im Archiv."},
  };
  for (const auto& f : faelle) {
    BaueMitPython(f.rumpf, f.nachher);
    EXPECT_EQ(Archiv::Entpacke(archiv_, ziel_, kPaketGrenzen), f.satz) << f.rumpf;
    PruefeNichtsGeschrieben(f.rumpf);
    // Must follow the check above, which expects the archive to be present.
    fs::remove(archiv_);
  }
}

TEST_F(ArchivTest, ZipMitVerweisUndVerschluesselung) {
  fs::create_directories(wurzel_ / "quelle");
  std::ofstream(wurzel_ / "quelle" / "datei.txt") << "geheim";
  // The link is only stored, not followed: -y makes zip keep the link itself instead of the
  // contents of its target.
  fs::create_symlink("/etc/passwd", wurzel_ / "quelle" / "verweis");
  // Changing into "quelle" first keeps folder names out of the entries, so the sentences name just
  // "verweis" and "datei.txt".
  const std::string nach = "cd '" + (wurzel_ / "quelle").string() + "' && zip -q ";
  struct Fall {
    std::string argumente;
    std::string satz;
  };
  const Fall faelle[] = {
      {"-y '" + archiv_.string() + "' datei.txt verweis",
       "„verweis“ ist ein Verweis; Verweise sind nicht erlaubt."},
      {"-P kennwort '" + archiv_.string() + "' datei.txt",
       "Das Archiv liess sich nicht entpacken: Zip: „datei.txt“ ist verschlüsselt."},
  };
  fs::create_directories(wurzel_ / "neu");
  for (const auto& f : faelle) {
    Fuehre(nach + f.argumente);
    EXPECT_EQ(Archiv::Entpacke(archiv_, ziel_, kPaketGrenzen), f.satz);
    // PruefeNichtsGeschrieben does not fit here, because "quelle" and "neu" exist on purpose; only
    // the target itself has to be missing.
    EXPECT_FALSE(fs::exists(ziel_));
    // zip adds to an existing archive. Without this, the link from the first case would still be
    // in the second one.
    fs::remove(archiv_);
  }
}

// Archive mit zip64-Köpfen, wie zip -fz und Pythons zipfile sie schreiben, und ein leeres Archiv.
TEST_F(ArchivTest, Zip64UndLeeresArchiv) {
  fs::create_directories(wurzel_ / "quelle" / "unter");
  std::ofstream(wurzel_ / "quelle" / "erweiterung.json") << R"({"id": "a.b"})";
  // The sources are written once and shared by the zip cases; the Python cases write the same
  // contents themselves, so one expected set serves them all.
  std::ofstream(wurzel_ / "quelle" / "unter" / "gross.txt") << std::string(300000, 'g');
  struct Fall {
    std::string name;
    // A function and not a ready archive, since all cases share archiv_ and each must be built in
    // its own round.
    std::function<void()> baue;
    std::set<std::string> inhalt;
  };
  const std::set<std::string> beide = {"erweiterung.json", "unter", "unter/gross.txt"};
  const std::vector<Fall> faelle = {
      {"zip -fz",
       [&] {
         Fuehre("cd '" + (wurzel_ / "quelle").string() + "' && zip -q -fz '" + archiv_.string() +
                "' erweiterung.json unter/gross.txt");
       },
       beide},
      {"zip -fz, aus einer Pipe",
       [&] {
         // The "-" sends the archive to standard output, and the shell redirects it into archiv_.
         Fuehre("cd '" + (wurzel_ / "quelle").string() +
                "' && zip -q -fz - erweiterung.json unter/gross.txt > '" + archiv_.string() + "'");
       },
       beide},
      {"zipfile force_zip64",
       [&] {
         // force_zip64 asks for zip64 fields although the contents are small, so the format is
         // tested without huge files.
         BaueMitPython(R"(
for name, daten in (("erweiterung.json", '{"id": "a.b"}'), ("unter/gross.txt", "g" * 300000)):
    with z.open(name, "w", force_zip64=True) as f:
        f.write(daten.encode()))");
       },
       beide},
      // Jeder Wert steht nur im zip64-Feld, auch die gepackte Größe und die Stelle des lokalen
      // Kopfs (so schreiben es yazl mit forceZip64Format und zipfile mit einer zip64-Grenze unter 0).
      {"zipfile, alles in zip64",
       [&] {
         // With a count limit of 0, two entries already need the zip64 end record. The changed
         // limits last only for this Python process and do not reach the next case.
         BaueMitPython(R"(
zipfile.ZIP64_LIMIT = -1
zipfile.ZIP_FILECOUNT_LIMIT = 0
z.writestr("erweiterung.json", '{"id": "a.b"}')
z.writestr(info("unter/gross.txt", verfahren=zipfile.ZIP_STORED), "g" * 300000))");
       },
       beide},
      {"leer", [&] { BaueMitPython(""); }, {}},
      {"leer, zip64", [&] { BaueMitPython("zipfile.ZIP64_LIMIT = -1"); }, {}},
  };
  fs::create_directories(wurzel_ / "neu");
  for (const auto& f : faelle) {
    f.baue();
    EXPECT_EQ(Archiv::Entpacke(archiv_, ziel_, kPaketGrenzen), std::nullopt) << f.name;
    // Holds for the empty archives too: success leaves a target folder even when there is nothing
    // to put in it.
    EXPECT_TRUE(fs::is_directory(ziel_)) << f.name;
    EXPECT_EQ(Inhalt(ziel_), f.inhalt) << f.name;
    // The empty archives have no files whose contents could be compared.
    if (!f.inhalt.empty()) {
      EXPECT_EQ(LiesDatei(ziel_ / "erweiterung.json"), R"({"id": "a.b"})") << f.name;
      EXPECT_EQ(LiesDatei(ziel_ / "unter" / "gross.txt"), std::string(300000, 'g')) << f.name;
    }
    fs::remove(archiv_);
    // A target that still held files would be refused in the next round as not empty.
    fs::remove_all(ziel_);
  }
}

TEST_F(ArchivTest, GrenzenGeltenGenau) {
  // In this order: bytes in total, number of entries, bytes per entry, and UTF-16 units per name,
  // as the expected sentences show.
  const ArchivGrenzen grenzen{1000, 3, 400, 260};
  struct Fall {
    std::string rumpf;
    std::optional<std::string> satz;
  };
  // Limits are inclusive. 400 + 400 + 200 = 1000 bytes pass and 1001 fail, with three entries in
  // both cases. The long names have 2 * (100 + 1) + 58 = 260 units; with "ä" they are longer in
  // bytes but equal in units. 131 emoji are only 131 characters but 262 units, so they are
  // refused.
  const std::vector<Fall> faelle = {
      {"for i in range(3): z.writestr('d%d' % i, 'x')", std::nullopt},
      {"for i in range(4): z.writestr('d%d' % i, 'x')", "Das Archiv hat mehr als 3 Einträge."},
      {"z.writestr('genau', 'x' * 400)", std::nullopt},
      {"z.writestr('zuviel', 'x' * 401)", "„zuviel“ ist grösser als 400 Bytes."},
      {"for i in range(2): z.writestr('d%d' % i, 'x' * 400)\nz.writestr('d2', 'x' * 200)", std::nullopt},
      {"for i in range(2): z.writestr('d%d' % i, 'x' * 400)\nz.writestr('d2', 'x' * 201)",
       "Das Archiv ist entpackt grösser als 1000 Bytes."},
      // 260 UTF-16-Einheiten; Abschnitte unter der Grenze des Dateisystems für einen Namen.
      {"z.writestr(('n' * 100 + '/') * 2 + 'n' * 58, '')", std::nullopt},
      {"z.writestr(('ä' * 100 + '/') * 2 + 'ä' * 58, '')", std::nullopt},
      {"z.writestr('😀' * 131, '')", "„" +
                                        [] {
                                          std::string s;
                                          for (int i = 0; i < 131; ++i)
                                            s += "😀";
                                          return s;
                                        }() +
                                        "“ ist kein erlaubter Pfad im Archiv."},
  };
  for (const auto& f : faelle) {
    BaueMitPython(f.rumpf);
    EXPECT_EQ(Archiv::Entpacke(archiv_, ziel_, grenzen), f.satz) << f.rumpf;
    // The target exists exactly when no sentence was expected: success leaves it, a refusal
    // removes it.
    EXPECT_EQ(fs::exists(ziel_), !f.satz.has_value()) << f.rumpf;
    fs::remove(archiv_);
    fs::remove_all(ziel_);
  }
}

TEST_F(ArchivTest, ZielUndDatei) {
  // Keine Datei: nichts wird angelegt.
  EXPECT_EQ(Archiv::Entpacke(wurzel_ / "fehlt.vmstudioext", ziel_, kPaketGrenzen),
            "Die Datei gibt es nicht: " + (wurzel_ / "fehlt.vmstudioext").string());
  // Even the parent folder is missing, so the check for the archive comes before any folder is
  // created.
  EXPECT_FALSE(fs::exists(wurzel_ / "neu"));

  // Kein Zip-Archiv: der Satz des Lesers, und der Zielordner ist wieder fort.
  std::ofstream(archiv_) << "Dies ist kein Archiv.";
  const auto satz = Archiv::Entpacke(archiv_, ziel_, kPaketGrenzen);
  ASSERT_TRUE(satz);
  // Only the fixed beginning is compared; the rest is the reader's own wording.
  EXPECT_TRUE(satz->starts_with("Das Archiv liess sich nicht entpacken: Zip: ")) << *satz;
  EXPECT_FALSE(fs::exists(ziel_));
  // Auch ein Zielordner, der leer schon bestand, ist nach einem Fehler fort.
  fs::create_directories(ziel_);
  // Only that some sentence comes back matters here; the next line is the real check.
  EXPECT_TRUE(Archiv::Entpacke(archiv_, ziel_, kPaketGrenzen));
  EXPECT_FALSE(fs::exists(ziel_));

  // Ein Fehler des Dateisystems kommt deutsch und mit Schlusspunkt.
  const fs::path zuLang = wurzel_ / std::string(300, 'n');
  // archiv_ still holds plain text, yet the sentence is about the folder, so the target is created
  // before the archive is read. 300 characters exceed the 255 bytes that common file systems allow
  // for one name.
  EXPECT_EQ(Archiv::Entpacke(archiv_, zuLang, kPaketGrenzen),
            "Das Archiv liess sich nicht entpacken: Der Ordner „" + zuLang.string() +
                "“ lässt sich nicht anlegen: Der Name ist zu lang.");

  // Ein Zielordner mit einer versteckten Datei bleibt unberührt.
  BaueMitPython("z.writestr('a', 'a')");
  // The archive has just been replaced by a valid one, so the refusals from here on are due to the
  // target alone.
  fs::create_directories(ziel_);
  std::ofstream(ziel_ / ".versteckt") << "bleibt";
  EXPECT_EQ(Archiv::Entpacke(archiv_, ziel_, kPaketGrenzen),
            "Der Zielordner ist nicht leer: " + ziel_.string());
  EXPECT_EQ(LiesDatei(ziel_ / ".versteckt"), "bleibt");

  // Eine Datei oder Verknüpfung an der Stelle des Ziels wird weder benutzt noch entfernt.
  const fs::path datei = wurzel_ / "datei";
  std::ofstream(datei) << "bleibt";
  EXPECT_EQ(Archiv::Entpacke(archiv_, datei, kPaketGrenzen),
            "Das Archiv liess sich nicht entpacken: „" + datei.string() + "“ ist kein Ordner.");
  EXPECT_EQ(LiesDatei(datei), "bleibt");
  const fs::path verknuepfung = wurzel_ / "verknuepfung";
  // aussen_ is empty and would do as a plain target, so the link itself is the reason for the
  // refusal. The last check shows that nothing was written through it.
  fs::create_directory_symlink(aussen_, verknuepfung);
  EXPECT_EQ(Archiv::Entpacke(archiv_, verknuepfung, kPaketGrenzen),
            "Das Archiv liess sich nicht entpacken: Der Zielordner „" + verknuepfung.string() +
                "“ ist eine Verknüpfung.");
  EXPECT_TRUE(fs::is_empty(aussen_));
}

TEST_F(ArchivTest, JederFehlerwegEntferntDenZielordner) {
  // The content does not matter, because the function passed as fourth argument takes the place of
  // the real unpacking. The file must still exist, or Entpacke would stop earlier.
  std::ofstream(archiv_) << "egal";
  // Leaves a partly written file, so the cleanup has to remove a folder that is not empty.
  auto schreibt = [](const fs::path& ziel) { std::ofstream(ziel / "halb.txt") << "halb"; };
  // Ein Satz des Entpackers.
  EXPECT_EQ(Archiv::Entpacke(archiv_, ziel_, kPaketGrenzen,
                             [&](const fs::path&, const fs::path& ziel, const ArchivGrenzen&) {
                               schreibt(ziel);
                               // This sentence comes back unchanged, whereas the EaFehler below
                               // gets the prefix "Das Archiv liess sich nicht entpacken: ".
                               return std::optional<std::string>("Nein.");
                             }),
            "Nein.");
  EXPECT_FALSE(fs::exists(ziel_));
  // Ein Fehler des Dateisystems.
  EXPECT_EQ(Archiv::Entpacke(archiv_, ziel_, kPaketGrenzen,
                             [&](const fs::path&, const fs::path& ziel, const ArchivGrenzen&) {
                               schreibt(ziel);
                               throw base::EaFehler("Platte voll.");
                               // Not reached, but it gives the lambda its return type; without it
                               // the lambda would return void and would not fit the parameter.
                               return std::optional<std::string>();
                             }),
            "Das Archiv liess sich nicht entpacken: Platte voll.");
  EXPECT_FALSE(fs::exists(ziel_));
  // Ein unerwarteter Fehler kommt beim Aufrufer an, aber erst nach dem Aufräumen.
  EXPECT_THROW(Archiv::Entpacke(archiv_, ziel_, kPaketGrenzen,
                                [&](const fs::path&, const fs::path& ziel, const ArchivGrenzen&) {
                                  schreibt(ziel);
                                  // No file system error, so it is not turned into a sentence.
                                  throw std::logic_error("unerwartet");
                                  return std::optional<std::string>();
                                }),
               std::logic_error);
  EXPECT_FALSE(fs::exists(ziel_));

  // Wrong arguments are mistakes of the caller and are thrown: an empty archive path, an empty
  // target, limits left at their defaults, and a null unpacking function.
  EXPECT_THROW(Archiv::Entpacke("", ziel_, kPaketGrenzen), base::ArgumentNullFehler);
  EXPECT_THROW(Archiv::Entpacke(archiv_, "", kPaketGrenzen), base::ArgumentNullFehler);
  EXPECT_THROW(Archiv::Entpacke(archiv_, ziel_, ArchivGrenzen{}), base::ArgumentBereichFehler);
  EXPECT_THROW(Archiv::Entpacke(archiv_, ziel_, kPaketGrenzen, nullptr), base::ArgumentNullFehler);
}

TEST(ArchivName, SichererNameUndZielpfad) {
  struct Fall {
    std::string_view name;
    std::optional<std::string> sicher;
  };
  // Backslashes become slashes and one at the end is dropped. A dot or space at the end of a part
  // is refused, but one at the start or in the middle is fine, as in ".versteckt" and "a b/c". The
  // explicit length 3 keeps the NUL inside the name, and "\xff" is not valid UTF-8.
  const Fall faelle[] = {
      {"a/b.txt", "a/b.txt"}, {"a\\b.txt", "a/b.txt"},    {"ordner/", "ordner"},
      {"ordner\\", "ordner"}, {"a b/c", "a b/c"},         {".versteckt", ".versteckt"},
      {"", std::nullopt},     {"/", std::nullopt},        {"..", std::nullopt},
      {"a/.", std::nullopt},  {"a\\..\\b", std::nullopt}, {"a:b", std::nullopt},
      {"a.", std::nullopt},   {"a ", std::nullopt},       {std::string_view("a\0b", 3), std::nullopt},
      {"\xff", std::nullopt},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Archiv::SichererName(f.name, 260), f.sicher) << f.name;

  bool ordner = false;
  // The slash at the end of the base is not doubled in the result, and the one at the end of the
  // name sets ordner, which marks the entry as a folder.
  const auto pfad = Archiv::Zielpfad("/basis/ziel/", "x\\y/", kPaketGrenzen, ordner);
  ASSERT_TRUE(pfad);
  EXPECT_EQ(pfad->string(), "/basis/ziel/x/y");
  EXPECT_TRUE(ordner);
  // The path would be /basis/ziel2/x, which begins with the same characters as the base but lies
  // outside it.
  EXPECT_FALSE(Archiv::Zielpfad("/basis/ziel", "../ziel2/x", kPaketGrenzen, ordner));
}

}  // namespace
}  // namespace velmor::studio::protocol
