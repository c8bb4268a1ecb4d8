// Editordokumente über echte Dateien: Lesen und Speichern Byte für Byte, die Grenze, Dateien, die
// nur zu lesen öffnen, und Speichern, das scheitert, ohne die alte Datei zu beschädigen.

#include "studio/app/EditorDokument.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "base/TempOrdner.h"
#include "base/Utf.h"
#include "studio/app/Start.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/controls/code/languages/CodeSprachen.h"
#include "ui/core/Dispatcher.h"

namespace velmor::studio::app {
namespace {

namespace fs = std::filesystem;

// Binary, so that CR LF and BOM arrive as they stand on disk. A file that cannot be opened gives
// "" instead of an error, so an empty result does not prove that the file exists.
std::string Lies(const fs::path& pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  std::stringstream s;
  s << ein.rdbuf();
  return s.str();
}

// Overwrites in place, so an existing file keeps its inode and rights. The length comes from the
// view, which lets zero bytes through, and the stream is closed on return, so the next read sees
// everything.
void Schreibe(const fs::path& pfad, std::string_view bytes) {
  std::ofstream aus(pfad, std::ios::binary | std::ios::trunc);
  aus.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Text(const EditorDokument& d) {
  return base::Utf16ZuUtf8(d.Editor()->Document()->Text());
}

// Appends at the end by replacing an empty range. Positions count UTF-16 units, not bytes: for "x"
// the end is 1, and typing "y" there gives "xy".
void Tippe(EditorDokument& d, std::u16string_view text) {
  auto& dok = *d.Editor()->Document();
  const int ende = static_cast<int>(dok.Text().size());
  dok.Ersetze(ende, ende, text);
}

// Die Namen im Ordner, ohne "." und "..".
std::vector<std::string> Namen(const fs::path& ordner) {
  std::vector<std::string> namen;
  for (const auto& e : fs::directory_iterator(ordner))
    namen.push_back(e.path().filename().string());
  // The order of a directory listing is unspecified; sorted, it can be compared with a fixed list.
  // The tests use this to show that saving leaves no extra file behind.
  std::sort(namen.begin(), namen.end());
  return namen;
}

// The tests declare this before their document, so the document is destroyed while the dispatcher
// is still usable.
struct Umfeld {
  std::shared_ptr<ui::Dispatcher> dispatcher = ui::Dispatcher::Erzeuge();
  base::TempOrdner ordner{"dokumente"};
  Umfeld() { RegistriereBibliotheken(); }
  ~Umfeld() { dispatcher->Dispose(); }
  fs::path Pfad(const std::string& name) const { return ordner.Pfad() / name; }
};

TEST(EditorDokument, LesenUndSpeichernBehaltenJedesByte) {
  struct Fall {
    const char* name;
    std::string bytes;
    std::string text;
    bool bom;
  };
  // bytes is the file, text what the editor holds. A BOM at the very start is taken out of the
  // text and remembered in MitBom; one in the middle stays an ordinary character of the text.
  const std::vector<Fall> faelle = {
      {"leer", "", "", false},
      {"nur BOM", "\xEF\xBB\xBF", "", true},
      {"BOM und Text", "\xEF\xBB\xBFint x;\n", "int x;\n", true},
      {"CR LF", "a\r\nb\r\n", "a\r\nb\r\n", false},
      {"gemischt", "a\r\nb\nc\rd", "a\r\nb\nc\rd", false},
      {"Mehrbyte", "\xC3\xA4\xE2\x82\xAC\xF0\x9D\x84\x9E", "\xC3\xA4\xE2\x82\xAC\xF0\x9D\x84\x9E", false},
      {"BOM mitten im Text", "a\xEF\xBB\xBF", "a\xEF\xBB\xBF", false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Umfeld u;
    const auto pfad = u.Pfad("datei.c");
    Schreibe(pfad, f.bytes);
    auto d = EditorDokument::Lies(pfad.string());
    EXPECT_EQ(Text(*d), f.text);
    EXPECT_EQ(d->MitBom(), f.bom);
    EXPECT_FALSE(d->Geaendert());
    EXPECT_FALSE(d->Schreibgeschuetzt());
    EXPECT_FALSE(d->Sperrgrund());
    EXPECT_EQ(d->Title(), "datei.c");
    EXPECT_EQ(d->Id(), "datei:" + pfad.string());
    EXPECT_EQ(d->Content().get(), static_cast<ui::VelmorObject*>(d->Editor().get()));

    // Unverändert gespeichert: dieselben Bytes, BOM eingeschlossen.
    d->Speichere();
    EXPECT_EQ(Lies(pfad), f.bytes);
    // Getippt: genau das Getippte kommt dazu, das BOM bleibt, wie es war.
    Tippe(*d, u"\r\nx");
    EXPECT_TRUE(d->Geaendert());
    EXPECT_EQ(d->Title(), "datei.c *");
    d->Speichere();
    EXPECT_FALSE(d->Geaendert());
    EXPECT_EQ(d->Title(), "datei.c");
    // The typed CR LF goes in as it is, even where the file uses other line ends or none. For the
    // row with just a BOM the file becomes the BOM followed by CR LF and x.
    EXPECT_EQ(Lies(pfad), f.bytes + "\r\nx");
    EXPECT_EQ(Namen(u.ordner.Pfad()), std::vector<std::string>{"datei.c"});
  }
}

TEST(EditorDokument, GeaendertUndTitel) {
  Umfeld u;
  Schreibe(u.Pfad("a.c"), "x");
  auto d = EditorDokument::Lies(u.Pfad("a.c").string());
  // Set twice on purpose: the title must still carry a single star.
  d->SetGeaendert(true);
  d->SetGeaendert(true);
  EXPECT_EQ(d->Title(), "a.c *");
  // Zurück zum gespeicherten Text bleibt geändert: verglichen wird nicht.
  Tippe(*d, u"y");
  // Takes out the typed y at position 1, so "xy" is "x" again, as saved. The mark stays until it
  // is cleared or the text is saved.
  d->Editor()->Document()->Ersetze(1, 2, u"");
  EXPECT_EQ(Text(*d), "x");
  EXPECT_TRUE(d->Geaendert());
  d->SetGeaendert(false);
  EXPECT_EQ(d->Title(), "a.c");
  EXPECT_FALSE(d->SchliessenBestaetigt());
}

TEST(EditorDokument, VollerPfadOhnePunkte) {
  // Relative paths are completed with the current directory, so the expected values are built from
  // it. "." and ".." are resolved, as in /a/./b/../c.c to /a/c.c, and a closing slash is dropped
  // except for the root itself.
  const std::string wurzel = fs::current_path().string();
  struct Fall {
    std::string ein, aus;
  };
  const std::vector<Fall> faelle = {
      {"/a/./b/../c.c", "/a/c.c"},   {"/a//b/c.c", "/a/b/c.c"},  {"/a/b/", "/a/b"}, {"/", "/"},
      {"x/../y.c", wurzel + "/y.c"}, {"./y.c", wurzel + "/y.c"},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(EditorDokument::VollerPfad(f.ein), f.aus) << f.ein;
}

TEST(EditorDokument, DieGrenzeUndIhreMeldung) {
  Umfeld u;
  const auto genau = u.Pfad("genau.bin");
  const auto mehr = u.Pfad("mehr.bin");
  // One file exactly at the limit and one a single byte above it, so a comparison that is off by
  // one fails in one of the two.
  for (const auto& [pfad, laenge] :
       {std::pair{genau, EditorDokument::kMaxBytes}, std::pair{mehr, EditorDokument::kMaxBytes + 1}}) {
    std::error_code fehler;
    Schreibe(pfad, "");
    fs::resize_file(pfad, laenge, fehler);  // dünn besetzt: kostet keinen Platz
    ASSERT_FALSE(fehler);
  }
  // Caught by hand instead of with EXPECT_THROW, because the wording of the message is checked
  // too.
  try {
    EditorDokument::Lies(mehr.string());
    ADD_FAILURE() << "zu gross gelesen";
  } catch (const base::EaFehler& e) {
    EXPECT_STREQ(e.what(), "mehr.bin ist grösser als 64 MB.");
  }
  // Genau die Grenze wird gelesen; ihr Text ist länger, als der Editor hält, und bleibt nur zu lesen.
  auto d = EditorDokument::Lies(genau.string());
  EXPECT_TRUE(d->Schreibgeschuetzt());
  EXPECT_TRUE(d->Sperrgrund());
  EXPECT_EQ(d->Title(), "genau.bin [schreibgeschützt]");
  // resize_file fills with zero bytes, each of them one UTF-16 unit, so the text is cut exactly at
  // the editor's limit.
  EXPECT_EQ(d->Editor()->Document()->Text().size(), static_cast<std::size_t>(ui::TextPuffer::kHoechstLaenge));
  // Das Dokument selbst sagt, dass es gekürzt und nur zu lesen ist, und warum.
  EXPECT_EQ(d->Editor()->Hinweis(),
            "„genau.bin“ ist länger, als der Editor hält (16777216 UTF-16-Einheiten). Gezeigt wird nur der "
            "Anfang, schreibgeschützt.");
}

TEST(EditorDokument, WasSichNichtGanzZeigenLaesstWirdNieGeschrieben) {
  struct Fall {
    const char* name;
    std::string bytes;
  };
  // Rows with zero bytes give their length, since the literal would otherwise end at the first
  // zero. Some literals are split because a hex escape would swallow a following letter such as e.
  // The last row is valid UTF-8 and just one unit too long.
  const std::vector<Fall> faelle = {
      {"Latin-1",
       "Gr\xFC\xDF"
       "e\n"},
      {"UTF-16 mit BOM", std::string("\xFF\xFE"
                                     "a\0b\0",
                                     6)},
      {"UTF-16 BE mit BOM", std::string("\xFE\xFF\0a", 4)},
      {"UTF-32 mit BOM", std::string("\xFF\xFE\0\0a\0\0\0", 8)},
      {"abgeschnittenes UTF-8", "ab\xE2\x82"},
      {"Ersatzpaar in UTF-8", "\xED\xA0\x80"},
      {"BOM vor Latin-1", "\xEF\xBB\xBF\xE4"},
      {"länger als der Editor",
       std::string(static_cast<std::size_t>(ui::TextPuffer::kHoechstLaenge) + 1, 'a')},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Umfeld u;
    const auto pfad = u.Pfad("alt.txt");
    Schreibe(pfad, f.bytes);
    auto d = EditorDokument::Lies(pfad.string());
    EXPECT_TRUE(d->Schreibgeschuetzt());
    EXPECT_TRUE(d->Editor()->IsReadOnly());
    ASSERT_TRUE(d->Sperrgrund());
    EXPECT_NE(d->Sperrgrund()->find("„alt.txt“"), std::string::npos);
    EXPECT_EQ(d->Title(), "alt.txt [schreibgeschützt]");
    EXPECT_EQ(d->Id(), "datei:" + pfad.string());
    // Marked as changed, so that Speichere cannot skip the file merely because nothing changed.
    // The file must keep its bytes because the document is locked.
    d->SetGeaendert(true);
    d->Speichere();
    EXPECT_EQ(Lies(pfad), f.bytes);
    EXPECT_EQ(Namen(u.ordner.Pfad()), std::vector<std::string>{"alt.txt"});
  }
}

TEST(EditorDokument, NurLesend) {
  Umfeld u;
  // A path with no file behind it: the text comes from memory. The path gives the Id, the display
  // name gives title and language.
  const auto pseudo = u.Pfad("quelle-7.yaml");
  auto d = EditorDokument::NurLesend(pseudo.string(), "modul.json", "[1]\n");
  // Die Sprache folgt dem Anzeigenamen, nicht dem Pseudopfad.
  EXPECT_EQ(d->Editor()->Language(), ui::CodeSprachen::NachName("JSON"));
  EXPECT_TRUE(d->Schreibgeschuetzt());
  EXPECT_FALSE(d->MitBom());
  EXPECT_FALSE(d->Geaendert());
  // Locked from the start, but without a reason; the files that could not be shown whole do carry
  // one.
  EXPECT_FALSE(d->Sperrgrund());
  EXPECT_TRUE(d->Editor()->IsReadOnly());
  EXPECT_EQ(d->Title(), "modul.json [schreibgeschützt]");
  EXPECT_EQ(d->Id(), "datei:" + pseudo.string());
  EXPECT_EQ(Text(*d), "[1]\n");
  // Saving such a document does not throw, and it must not create a file at the pseudo path
  // either.
  d->Speichere();
  EXPECT_FALSE(fs::exists(pseudo));
  EXPECT_EQ(d->Title(), "modul.json [schreibgeschützt]");

  Schreibe(u.Pfad("ci.yml"), "a: 1\n");
  EXPECT_EQ(EditorDokument::Lies(u.Pfad("ci.yml").string())->Editor()->Language(),
            ui::CodeSprachen::NachName("YAML"));
  Schreibe(u.Pfad("main.c"), "");
  // No language belongs to .c here, so the editor is left with nullptr.
  EXPECT_EQ(EditorDokument::Lies(u.Pfad("main.c").string())->Editor()->Language(), nullptr);
}

TEST(EditorDokument, FehlerDesLesens) {
  Umfeld u;
  fs::create_directory(u.Pfad("ordner"));
  ASSERT_EQ(::mkfifo(u.Pfad("pipe").c_str(), 0600), 0);
  // Keiner hängt: eine Pipe ohne Schreiber hielte ein blosses Öffnen an.
  for (const char* name : {"fehlt.c", "ordner", "pipe"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(EditorDokument::Lies(u.Pfad(name).string()), base::EaFehler);
  }
  // This device never ends, so reading up to the end would not return; it has to be refused
  // beforehand.
  EXPECT_THROW(EditorDokument::Lies("/dev/zero"), base::EaFehler);
}

TEST(EditorDokument, SpeichernBehaeltVerknuepfungRechteUndFremdeDateien) {
  Umfeld u;
  const auto ziel = u.Pfad("ziel.c");
  const auto link = u.Pfad("link.c");
  Schreibe(ziel, "alt");
  // 0640 is unlike the rights a new file usually gets, so finding it after saving shows that the
  // rights were carried over.
  ASSERT_EQ(::chmod(ziel.c_str(), 0640), 0);
  fs::create_symlink(ziel, link);
  // Eine eigene Datei des Benutzers, die wie ein Rest eines Schreibens heisst, bleibt stehen.
  Schreibe(u.Pfad("ziel.c.neu"), "meins");
  Schreibe(u.Pfad("link.c.neu"), "auch meins");

  // Opened through the link, so saving has to reach the target. Renaming a new file over this path
  // would replace the link itself and leave ziel.c at "alt".
  auto d = EditorDokument::Lies(link.string());
  Tippe(*d, u"+neu");
  d->Speichere();
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Lies(ziel), "alt+neu");
  struct stat info {};
  ASSERT_EQ(::stat(ziel.c_str(), &info), 0);
  // The mask removes the file type and leaves the permission bits.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(Lies(u.Pfad("ziel.c.neu")), "meins");
  EXPECT_EQ(Lies(u.Pfad("link.c.neu")), "auch meins");
  EXPECT_EQ(Namen(u.ordner.Pfad()),
            (std::vector<std::string>{"link.c", "link.c.neu", "ziel.c", "ziel.c.neu"}));
}

// Ob ein anderes Programm die Datei seit dem Lesen oder Speichern änderte: Grösse, Änderungszeit
// oder Inode; Rechte und eine verschwundene Datei zählen nicht.
TEST(EditorDokument, AenderungenAufDerPlatte) {
  Umfeld u;
  const auto pfad = u.Pfad("a.c");
  // Sets access and modification time to a whole second, so the cases do not depend on how fast
  // they run or how finely the file system keeps time.
  const auto setzeZeit = [&pfad](std::int64_t sekunden) {
    const timespec zeiten[2] = {{sekunden, 0}, {sekunden, 0}};
    ::utimensat(AT_FDCWD, pfad.c_str(), zeiten, 0);
  };
  struct Fall {
    const char* name;
    std::function<void()> aendere;
    bool geaendert;
  };
  // Each row changes one thing. Changing the rights touches neither size, modification time nor
  // inode, so it does not count.
  const Fall faelle[] = {
      {"nichts", [] {}, false},
      {"an Ort und Stelle länger", [&] { std::ofstream(pfad, std::ios::app) << "mehr"; }, true},
      {"gleich lang, andere Zeit",
       [&] {
         Schreibe(pfad, "eins\n");
         setzeZeit(2000);
       },
       true},
      {"ersetzt, gleich lang, gleiche Zeit",
       [&] {
         Schreibe(u.Pfad("neu"), "eins\n");
         // The time is set before the rename, which keeps it. Size and time then equal the old
         // file's, and only the inode tells them apart.
         const timespec zeiten[2] = {{1000, 0}, {1000, 0}};
         ::utimensat(AT_FDCWD, u.Pfad("neu").c_str(), zeiten, 0);
         fs::rename(u.Pfad("neu"), pfad);
       },
       true},
      {"nur die Rechte", [&] { ::chmod(pfad.c_str(), 0600); }, false},
      {"gelöscht", [&] { fs::remove(pfad); }, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // Every case starts from the same five bytes and the time 1000, also after a row that replaced
    // the file.
    Schreibe(pfad, "eins\n");
    setzeZeit(1000);
    auto d = EditorDokument::Lies(pfad.string());
    EXPECT_FALSE(d->AufDerPlatteGeaendert());
    f.aendere();
    EXPECT_EQ(d->AufDerPlatteGeaendert(), f.geaendert);
    // Nach dem eigenen Speichern gilt der neue Stand.
    Tippe(*d, u"x");
    // This also covers the deleted file: saving must write it again and take the new file as the
    // known state.
    d->Speichere();
    EXPECT_FALSE(d->AufDerPlatteGeaendert());
  }

  // Neu laden nimmt Text und BOM der Datei, und das Dokument ist ungeändert.
  Schreibe(pfad, "eins\n");
  auto d = EditorDokument::Lies(pfad.string());
  Tippe(*d, u"eigen");
  Schreibe(pfad,
           "\xEF\xBB\xBF"
           "fremd\r\n");
  // Seen by the size alone, 10 bytes instead of 5, so it does not matter that both writes may fall
  // into the same instant.
  ASSERT_TRUE(d->AufDerPlatteGeaendert());
  d->LadeNeu();
  EXPECT_EQ(Text(*d), "fremd\r\n");
  EXPECT_TRUE(d->MitBom());
  EXPECT_FALSE(d->Geaendert());
  EXPECT_EQ(d->Title(), "a.c");
  EXPECT_FALSE(d->AufDerPlatteGeaendert());
  // Ist die Datei nicht mehr lesbar, bleibt alles.
  Tippe(*d, u"+");
  fs::remove(pfad);
  // The read has to fail before anything in the document is replaced: the typed + and the change
  // mark are still there afterwards.
  EXPECT_THROW(d->LadeNeu(), base::EaFehler);
  EXPECT_EQ(Text(*d), "fremd\r\n+");
  EXPECT_TRUE(d->Geaendert());
}

TEST(EditorDokument, EinOrdnerStattDerDateiLaesstGeaendertStehen) {
  Umfeld u;
  const auto pfad = u.Pfad("a.c");
  Schreibe(pfad, "x");
  auto d = EditorDokument::Lies(pfad.string());
  Tippe(*d, u"y");
  fs::remove(pfad);
  fs::create_directory(pfad);
  EXPECT_THROW(d->Speichere(), base::EaFehler);
  EXPECT_TRUE(d->Geaendert());
  EXPECT_EQ(d->Title(), "a.c *");
  EXPECT_TRUE(fs::is_directory(pfad));
  // Empty means that the failed save did not put a file into the folder either.
  EXPECT_TRUE(fs::is_empty(pfad));
}

TEST(EditorDokument, AbgebrochenesSchreibenLaesstDieAlteDateiGanz) {
  Umfeld u;
  const auto pfad = u.Pfad("gross.c");
  const std::string alt = "int alt;\n";
  Schreibe(pfad, alt);
  auto d = EditorDokument::Lies(pfad.string());
  // 9 bytes plus 100000 are far above the 4096 allowed in the child, so writing breaks off
  // partway.
  Tippe(*d, std::u16string(100000, u'x'));
  // The limit is set in a child process because it holds for the whole process and an ordinary
  // user cannot raise it again. The parent can then still look at the files without it.
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    // Im Kind: höchstens 4 KiB je Datei, und EFBIG statt des Signals.
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit grenze{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &grenze);
    // Exit codes: 1 if saving went through despite the limit, 2 if it failed but lost the change
    // mark, 0 if it failed and kept it. The child leaves by _exit, so no destructors run there and
    // the folder stays for the parent's checks.
    int ergebnis = 1;
    try {
      d->Speichere();
    } catch (const base::EaFehler&) {
      ergebnis = d->Geaendert() ? 0 : 2;
    }
    ::_exit(ergebnis);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(kind, &status, 0), kind);
  // A child killed by a signal has no exit code, so this is settled before WEXITSTATUS is read.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Lies(pfad), alt);
  EXPECT_EQ(Namen(u.ordner.Pfad()), std::vector<std::string>{"gross.c"});
}

}  // namespace
}  // namespace velmor::studio::app
