/*
 * Checks file access against a real file system: atomic saving in its two forms, reading with a
 * limit, detecting changes, resolving links, keeping damaged files, and the XDG folders.
 * SchreibeAtomar uses a neighbour ending in .neu, SchreibeAtomarFrisch a hidden neighbour with a
 * random part; many tests run both and then list the folder to see that nothing was left over.
 * Some checks need root, because they change owners or switch to another user in a child process.
 * The XDG tests change the environment of the process and restore it afterwards.
 */
#include "base/Dateien.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include <gtest/gtest.h>

#include "base/Fehler.h"
#include "base/Zufall.h"

namespace velmor::base {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder with a random name, so that parallel runs do not meet, and
// removes it with everything in it at the end.
class Dateien : public ::testing::Test {
 protected:
  Dateien() : ordner_(fs::temp_directory_path() / ("velmor-dateien-" + ZufallsId())) {
    fs::create_directory(ordner_);
  }
  ~Dateien() override { fs::remove_all(ordner_); }

  // A file that cannot be opened reads as empty text, so an expected "" does not prove that the
  // file exists.
  static std::string Inhalt(const fs::path& pfad) {
    std::ifstream f(pfad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  // Writes in the ordinary way, straight into the file. The temporary stream closes at the end of
  // the statement, so the bytes are there when the function returns.
  static void Lege(const fs::path& pfad, std::string_view inhalt) {
    std::ofstream(pfad, std::ios::binary) << inhalt;
  }
  // Sorted, because a directory is listed in no fixed order. Hidden files and links count too, so
  // a forgotten temporary file shows up in the comparison.
  std::vector<std::string> Eintraege() const {
    std::vector<std::string> namen;
    for (const auto& e : fs::directory_iterator(ordner_))
      namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
  }

  fs::path ordner_;
};

TEST_F(Dateien, AtomaresSchreibenErsetztUndLaesstKeinNeuZurueck) {
  const fs::path ziel = ordner_ / "einstellungen.json";
  SchreibeAtomar(ziel, "{}");
  EXPECT_EQ(Inhalt(ziel), "{}");
  ::chmod(ziel.c_str(), 0640);
  const std::string gross(300'000, 'x');
  SchreibeAtomar(ziel, gross);
  EXPECT_EQ(Inhalt(ziel), gross);
  // The replaced file must have taken over the mode set on the old one.
  EXPECT_EQ(fs::status(ziel).permissions(), fs::perms(0640));
  SchreibeAtomar(ziel, "");
  EXPECT_EQ(Inhalt(ziel), "");
  EXPECT_EQ(Eintraege(), std::vector<std::string>{"einstellungen.json"});

  // Ein Rest eines abgebrochenen Versuchs stört nicht und verschwindet.
  Lege(ordner_ / "einstellungen.json.neu", "halb");
  SchreibeAtomar(ziel, "ganz");
  EXPECT_EQ(Inhalt(ziel), "ganz");
  EXPECT_EQ(Eintraege(), std::vector<std::string>{"einstellungen.json"});
  // Both paths lack a file name: one is empty, the other ends in a slash.
  EXPECT_THROW(SchreibeAtomar("", "x"), ArgumentFehler);
  EXPECT_THROW(SchreibeAtomar(ordner_ / "", "x"), ArgumentFehler);
}

TEST_F(Dateien, AtomaresSchreibenFolgtVerknuepfungen) {
  Lege(ordner_ / "echt.json", "alt");
  // The link target is relative and therefore counts from the folder of the link, not from the
  // working directory.
  fs::create_symlink("echt.json", ordner_ / "link.json");
  SchreibeAtomar(ordner_ / "link.json", "neu");
  EXPECT_TRUE(fs::is_symlink(ordner_ / "link.json"));
  EXPECT_EQ(Inhalt(ordner_ / "echt.json"), "neu");
  EXPECT_EQ(Eintraege(), (std::vector<std::string>{"echt.json", "link.json"}));
}

// Die frische Form berührt keine Datei des Benutzers, auch keine, die auf ".neu" endet, behält
// Rechte und Verknüpfung und lässt nach einem Fehler nichts liegen.
TEST_F(Dateien, FrischesSchreibenLaesstFremdeDateienStehen) {
  Lege(ordner_ / "echt.c", "alt");
  ::chmod((ordner_ / "echt.c").c_str(), 0640);
  fs::create_symlink("echt.c", ordner_ / "link.c");
  Lege(ordner_ / "echt.c.neu", "meins");
  Lege(ordner_ / "link.c.neu", "auch meins");
  // The names echt.c.neu and link.c.neu are both taken by the user's files. Several saves in a row
  // must avoid them each time; the last one leaves "neu2".
  for (int i = 0; i < 3; ++i)
    SchreibeAtomarFrisch(ordner_ / "link.c", "neu" + std::to_string(i));
  EXPECT_TRUE(fs::is_symlink(ordner_ / "link.c"));
  EXPECT_EQ(Inhalt(ordner_ / "echt.c"), "neu2");
  EXPECT_EQ(fs::status(ordner_ / "echt.c").permissions(), fs::perms(0640));
  EXPECT_EQ(Inhalt(ordner_ / "echt.c.neu"), "meins");
  EXPECT_EQ(Inhalt(ordner_ / "link.c.neu"), "auch meins");
  // The inner folder keeps ordner.c from being empty, so it cannot be replaced. The list below
  // then shows that the failed attempt left no temporary file.
  fs::create_directories(ordner_ / "ordner.c" / "drin");
  EXPECT_THROW(SchreibeAtomarFrisch(ordner_ / "ordner.c", "x"), EaFehler);
  EXPECT_EQ(Eintraege(),
            (std::vector<std::string>{"echt.c", "echt.c.neu", "link.c", "link.c.neu", "ordner.c"}));
}

TEST_F(Dateien, GescheitertesSchreibenBehaeltDieAlteDatei) {
  struct Fall {
    std::string_view name;
    // Builds the situation inside the given folder and returns the path to write to.
    std::function<fs::path(const fs::path&)> richteEin;  // gibt das Ziel zurück
  };
  const Fall faelle[] = {
      {"Ordner fehlt", [](const fs::path& o) { return o / "fehlt" / "a.json"; }},
      {"Ziel ist ein Ordner",
       [](const fs::path& o) {
         fs::create_directories(o / "a.json" / "drin");
         return o / "a.json";
       }},
      {".neu ist ein Ordner",
       [](const fs::path& o) {
         Lege(o / "a.json", "alt");
         // Unlike a leftover file, a folder that is not empty cannot simply be cleared away, so
         // the write has to fail before it touches a.json.
         fs::create_directories(o / "a.json.neu" / "drin");
         return o / "a.json";
       }},
  };
  for (const auto& f : faelle) {
    // Each case starts from an empty folder; otherwise the a.json folder of the second case would
    // get in the way of the third.
    fs::remove_all(ordner_);
    fs::create_directory(ordner_);
    const fs::path ziel = f.richteEin(ordner_);
    // Taken after the setup, so the comparison below shows what the write alone changed.
    const auto vorher = Eintraege();
    const std::string alt = fs::is_regular_file(ziel) ? Inhalt(ziel) : "";
    try {
      SchreibeAtomar(ziel, "neu");
      ADD_FAILURE() << f.name;
    } catch (const EaFehler& e) {
      EXPECT_NE(std::string(e.Meldung()).find("„" + ziel.string() + "“ konnte nicht geschrieben werden: "),
                std::string::npos)
          << e.Meldung();
      // The error must carry the system's error number, not just a message.
      EXPECT_NE(e.Fehlernummer(), 0) << f.name;
    }
    EXPECT_EQ(Eintraege(), vorher) << f.name;
    if (fs::is_regular_file(ziel)) {
      EXPECT_EQ(Inhalt(ziel), alt) << f.name;
    }
  }
}

// Ein Benutzer ohne Sonderrechte, wie ihn Debian für Dienste ohne eigenen Besitz hat.
constexpr uid_t kNiemand = 65534;
constexpr gid_t kNiemandsGruppe = 65534;

// Uses lstat, so a link is described itself and not its target. If the call fails, the test
// records it and gets a zeroed structure.
struct stat Stat(const fs::path& pfad) {
  struct stat info {};
  EXPECT_EQ(::lstat(pfad.c_str(), &info), 0) << pfad;
  return info;
}

// Führt pruefe als Benutzer „nobody“ in einem Kindprozess aus und gibt seinen Bericht zurück (leer,
// wenn alles stimmte). Nur für root möglich; sonst nichts.
std::optional<std::string> AlsNiemand(const std::function<std::string()>& pruefe) {
  // An empty optional means "not root" and lets the caller skip; every other problem comes back as
  // text and makes the caller's comparison fail.
  if (::geteuid() != 0)
    return std::nullopt;
  int rohr[2];
  if (::pipe(rohr) != 0)
    return "pipe";
  // A child process is needed because giving up root cannot be undone. It works on a copy of the
  // memory, so a failed expectation there would not reach the parent; the report travels through
  // the pipe as text instead. The child leaves through _exit, so the test folder is not removed by
  // its copy of the fixture.
  const pid_t kind = ::fork();
  if (kind == 0) {
    ::close(rohr[0]);
    std::string bericht;
    // The order matters: after setuid the process no longer has the right to change its groups.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNiemandsGruppe) != 0 || ::setuid(kNiemand) != 0)
      bericht = "Benutzerwechsel gescheitert";
    else
      try {
        bericht = pruefe();
      } catch (const std::exception& e) {
        bericht = std::string("Ausnahme: ") + e.what();
      }
    (void)!::write(rohr[1], bericht.data(), bericht.size());
    ::_exit(0);
  }
  ::close(rohr[1]);
  std::string bericht;
  char puffer[512];
  // Reads until the pipe ends. That happens once no process holds the writing end, which is why
  // the parent closes its own before this loop. Reading comes before waitpid, so a long report
  // cannot fill the pipe and block the child while the parent waits for it.
  for (ssize_t n; (n = ::read(rohr[0], puffer, sizeof puffer)) > 0;)
    bericht.append(puffer, static_cast<std::size_t>(n));
  ::close(rohr[0]);
  int status = 0;
  ::waitpid(kind, &status, 0);
  return bericht;
}

// Wo das Ersetzen einer Datei etwas nähme, das an ihrem Inode hängt, bleibt der Inode.
TEST_F(Dateien, SpeichernBehaeltWasAnDerDateiHaengt) {
  // Both ways of saving must keep the same promises, so the whole scene is built afresh for each.
  for (const bool frisch : {false, true}) {
    SCOPED_TRACE(frisch ? "frisch" : ".neu");
    fs::remove_all(ordner_);
    fs::create_directory(ordner_);
    const auto schreibe = [frisch](const fs::path& p, std::string_view b) {
      return frisch ? SchreibeAtomarFrisch(p, b) : SchreibeAtomar(p, b);
    };

    // Harte Verknüpfungen: die anderen Namen sehen den neuen Text.
    Lege(ordner_ / "a.c", "alt");
    fs::create_hard_link(ordner_ / "a.c", ordner_ / "b.c");
    // Renaming a new file into place would separate a.c from b.c. The unchanged inode shows that
    // the text was written into the existing file.
    const ino_t inode = Stat(ordner_ / "a.c").st_ino;
    const Dateistand stand = schreibe(ordner_ / "a.c", "neu, und länger als vorher");
    EXPECT_EQ(Inhalt(ordner_ / "b.c"), "neu, und länger als vorher");
    EXPECT_EQ(Stat(ordner_ / "a.c").st_ino, inode);
    // The state returned by saving is that of the shared inode, so reading it through the other
    // name gives the same.
    EXPECT_EQ(stand, LiesStand(ordner_ / "b.c"));
    // Shorter than the text before it: writing in place must also cut off the old remainder.
    schreibe(ordner_ / "b.c", "kurz");
    EXPECT_EQ(Inhalt(ordner_ / "a.c"), "kurz");

    // Eine Verknüpfung ins Leere (auch über eine zweite) bleibt; ihr Ziel entsteht.
    fs::create_directory(ordner_ / "unter");
    // Resolves to fehlt.c in the test folder, by way of unter, which therefore has to exist.
    fs::create_symlink("unter/../fehlt.c", ordner_ / "leer.c");
    fs::create_symlink("leer.c", ordner_ / "kette.c");
    schreibe(ordner_ / "kette.c", "erschaffen");
    EXPECT_TRUE(fs::is_symlink(ordner_ / "leer.c"));
    EXPECT_TRUE(fs::is_symlink(ordner_ / "kette.c"));
    EXPECT_EQ(Inhalt(ordner_ / "fehlt.c"), "erschaffen");

    // Erweiterte Attribute, wo das Dateisystem sie kennt.
    Lege(ordner_ / "attr.c", "alt");
    // Not every file system accepts user attributes; where it refuses, this part is left out.
    if (::setxattr((ordner_ / "attr.c").c_str(), "user.velmor", "wert", 4, 0) == 0) {
      const ino_t vorher = Stat(ordner_ / "attr.c").st_ino;
      schreibe(ordner_ / "attr.c", "neu");
      // Zeroed and longer than the value, so the four copied bytes end in a null for the string
      // comparison.
      char wert[8] = {};
      EXPECT_EQ(::getxattr((ordner_ / "attr.c").c_str(), "user.velmor", wert, sizeof wert), 4);
      EXPECT_STREQ(wert, "wert");
      // In contrast to the hard link the inode changes here: the file was replaced, and the
      // attribute was carried over to the new one.
      EXPECT_NE(Stat(ordner_ / "attr.c").st_ino, vorher);
    }

    // Die Datei eines anderen Benutzers behält Besitzer, Gruppe und Rechte.
    if (::geteuid() == 0) {
      Lege(ordner_ / "fremd.c", "alt");
      // Owner and group are set before the mode, since a chown may clear special mode bits. Saving
      // as root must keep all three although a new file would belong to root.
      ASSERT_EQ(::chown((ordner_ / "fremd.c").c_str(), kNiemand, kNiemandsGruppe), 0);
      ::chmod((ordner_ / "fremd.c").c_str(), 0640);
      schreibe(ordner_ / "fremd.c", "neu");
      const struct stat info = Stat(ordner_ / "fremd.c");
      EXPECT_EQ(info.st_uid, kNiemand);
      EXPECT_EQ(info.st_gid, kNiemandsGruppe);
      // The mask leaves out the file type bits that st_mode also holds.
      EXPECT_EQ(info.st_mode & 07777, 0640u);
      EXPECT_EQ(Inhalt(ordner_ / "fremd.c"), "neu");
    }
    // Again the complete folder, so a temporary file left by one of the saves above would be
    // noticed.
    std::set<std::string> erwartet = {"a.c", "b.c", "unter", "leer.c", "kette.c", "fehlt.c", "attr.c"};
    if (::geteuid() == 0)
      erwartet.insert("fremd.c");
    const auto namen = Eintraege();
    EXPECT_EQ(std::set<std::string>(namen.begin(), namen.end()), erwartet);
  }
}

// Was ein Benutzer ohne Sonderrechte nicht schreiben darf, ersetzt auch das Speichern nicht; wessen
// Besitzer er nicht setzen kann, das schreibt es an Ort und Stelle.
TEST_F(Dateien, SpeichernAlsAndererBenutzer) {
  ::chmod(ordner_.c_str(), 0777);
  // The folder is open to everyone, so its rights would let the other user put a new file over
  // this one. The read-only mode of the file itself has to stop the save.
  Lege(ordner_ / "lesbar.c", "alt");
  ::chmod((ordner_ / "lesbar.c").c_str(), 0444);
  // Everyone may write to this file, but it belongs to root. A replacement made by the other user
  // would change the owner, so the text must go into the existing inode.
  Lege(ordner_ / "roots.c", "alt");
  ::chmod((ordner_ / "roots.c").c_str(), 0666);
  const ino_t inode = Stat(ordner_ / "roots.c").st_ino;
  const auto bericht = AlsNiemand([this] {
    // Collects deviations as text, because this runs in the child process; an empty string means
    // that everything was right.
    std::string b;
    for (const bool frisch : {false, true}) {
      try {
        frisch ? SchreibeAtomarFrisch(ordner_ / "lesbar.c", "neu")
               : SchreibeAtomar(ordner_ / "lesbar.c", "neu");
        b += "lesbar.c geschrieben; ";
      } catch (const EaFehler& e) {
        const std::string erwartet =
            "Die Datei „" + (ordner_ / "lesbar.c").string() + "“ konnte nicht geschrieben werden: ";
        // Refusal must come as a permission error and name the file; a different error would mean
        // that the save failed for some other reason.
        if (e.Fehlernummer() != EACCES || !std::string(e.Meldung()).starts_with(erwartet))
          b += "falscher Fehler: " + std::string(e.Meldung()) + "; ";
      }
      frisch ? SchreibeAtomarFrisch(ordner_ / "roots.c", "neu") : SchreibeAtomar(ordner_ / "roots.c", "neu");
    }
    return b;
  });
  if (!bericht)
    GTEST_SKIP() << "nur als root: der Test wechselt zu „nobody“";
  EXPECT_EQ(*bericht, "");
  EXPECT_EQ(Inhalt(ordner_ / "lesbar.c"), "alt");
  EXPECT_EQ(Stat(ordner_ / "lesbar.c").st_mode & 07777, 0444u);
  EXPECT_EQ(Inhalt(ordner_ / "roots.c"), "neu");
  // The same inode and owner show that the file was written in place.
  EXPECT_EQ(Stat(ordner_ / "roots.c").st_ino, inode);
  EXPECT_EQ(Stat(ordner_ / "roots.c").st_uid, 0u);
  EXPECT_EQ(Eintraege(), (std::vector<std::string>{"lesbar.c", "roots.c"}));
}

// Nach einem gelungenen Speichern verschwinden die Reste früherer Läufe für dieselbe Datei, und
// nur diese.
TEST_F(Dateien, FrischesSpeichernRaeumtAlteResteAuf) {
  Lege(ordner_ / "f.c", "alt");
  struct Fall {
    std::string name;
    bool ordner;
    std::int64_t alterSekunden;  // negativ: aus der Zukunft
    // Whether the leftover must be gone after the save.
    bool weg;
  };
  // What goes is a plain file named with a dot, the file's own name, twelve small hex digits and
  // .tmp. Eleven or thirteen digits, capitals, a missing dot, another ending or another file's
  // name keep it, and so does being a folder.
  const Fall faelle[] = {
      {".f.c.0123456789ab.tmp", false, 3600, true},   {".f.c.fedcba987654.tmp", false, 2, true},
      {".f.c.0123456789ab.tmp", false, -3600, false},  // jünger als dieses Speichern
      {".f.c.0123456789AB.tmp", false, 3600, false},  {".f.c.0123456789a.tmp", false, 3600, false},
      {".f.c.0123456789abc.tmp", false, 3600, false}, {".f.c.0123456789ab.tmp.x", false, 3600, false},
      {"f.c.0123456789ab.tmp", false, 3600, false},   {".g.c.0123456789ab.tmp", false, 3600, false},
      {".f.c.0123456789ab.neu", false, 3600, false},  {".f.c.aaaaaaaaaaaa.tmp", true, 3600, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name + " " + std::to_string(f.alterSekunden));
    const fs::path rest = ordner_ / f.name;
    if (f.ordner)
      fs::create_directory(rest);
    else
      Lege(rest, "halb");
    timespec zeiten[2];
    ::clock_gettime(CLOCK_REALTIME, &zeiten[0]);
    // Subtracting the age moves the time into the past; -3600 moves it an hour ahead.
    zeiten[0].tv_sec -= f.alterSekunden;
    zeiten[1] = zeiten[0];
    // Set after the leftover is created, since creating it would stamp it with the present time.
    ASSERT_EQ(::utimensat(AT_FDCWD, rest.c_str(), zeiten, AT_SYMLINK_NOFOLLOW), 0);
    SchreibeAtomarFrisch(ordner_ / "f.c", "neu");
    EXPECT_EQ(fs::exists(rest), !f.weg);
    EXPECT_EQ(Inhalt(ordner_ / "f.c"), "neu");
    // Several cases use the same name, so what survived must go before the next one.
    fs::remove_all(rest);
  }
  // Eine Verknüpfung mit dem Namen eines Rests bleibt, ihr Ziel auch.
  Lege(ordner_ / "ziel", "meins");
  fs::create_symlink("ziel", ordner_ / ".f.c.0123456789ab.tmp");
  // One second after the start of the epoch, set on the link itself, so its age cannot be what
  // spares it.
  timespec alt[2] = {{1, 0}, {1, 0}};
  ::utimensat(AT_FDCWD, (ordner_ / ".f.c.0123456789ab.tmp").c_str(), alt, AT_SYMLINK_NOFOLLOW);
  SchreibeAtomarFrisch(ordner_ / "f.c", "neu");
  EXPECT_TRUE(fs::is_symlink(ordner_ / ".f.c.0123456789ab.tmp"));
  EXPECT_EQ(Inhalt(ordner_ / "ziel"), "meins");
  // The name alone does match the pattern; the link above was kept because of what it is, not
  // because of its name.
  EXPECT_TRUE(IstFrischerGeschwistername(".f.c.0123456789ab.tmp", "f.c"));
}

TEST_F(Dateien, StandZeigtAenderungen) {
  Lege(ordner_ / "s.c", "eins");
  // The state that comes with the bytes must equal a separate look at the untouched file.
  const Dateiinhalt gelesen = LiesDatei(ordner_ / "s.c", 100);
  ASSERT_TRUE(gelesen.Gelesen());
  EXPECT_EQ(LiesStand(ordner_ / "s.c"), gelesen.stand);
  EXPECT_EQ(gelesen.stand.groesse, 4u);
  // Ersetzt (neuer Inode) und an Ort und Stelle geändert (gleich gross, andere Zeit).
  Lege(ordner_ / "t.c", "zwei");
  fs::rename(ordner_ / "t.c", ordner_ / "s.c");
  // "zwei" is as long as "eins", so the size cannot reveal the swap.
  EXPECT_NE(LiesStand(ordner_ / "s.c"), gelesen.stand);
  const auto vorher = LiesStand(ordner_ / "s.c");
  // Changes the times alone; content, size and inode stay as they were, and the state must still
  // differ.
  timespec alt[2] = {{1000, 0}, {1000, 0}};
  ::utimensat(AT_FDCWD, (ordner_ / "s.c").c_str(), alt, 0);
  EXPECT_NE(LiesStand(ordner_ / "s.c"), vorher);
  EXPECT_EQ(LiesStand(ordner_ / "fehlt"), std::nullopt);
}

TEST_F(Dateien, VerknuepfungenAufloesen) {
  fs::create_directories(ordner_ / "a" / "b");
  Lege(ordner_ / "a" / "b" / "datei", "x");
  fs::create_symlink("a/b", ordner_ / "zu_b");
  fs::create_symlink(ordner_ / "a", ordner_ / "absolut_a");
  // Counted from folder a, this leads to fehlt/x beside it, which does not exist.
  fs::create_symlink("../fehlt/x", ordner_ / "a" / "leer");
  fs::create_symlink("schleife2", ordner_ / "schleife1");
  fs::create_symlink("schleife1", ordner_ / "schleife2");
  // Wo alles besteht, sagt fs::canonical dasselbe.
  for (const fs::path& p : {ordner_ / "zu_b" / "datei", ordner_ / "absolut_a" / "b" / ".." / "b" / "datei",
                            ordner_ / "zu_b" / ".." / "b"})
    EXPECT_EQ(LoeseVerknuepfungen(p), fs::canonical(p)) << p;
  // The temporary folder may itself be reached through links, so expected paths start from its
  // resolved form.
  const fs::path echt = fs::canonical(ordner_);
  struct Fall {
    fs::path pfad, erwartet;
  };
  // In the second case leer leads to fehlt/x, and .. then steps up to fehlt, giving fehlt/y.
  // Shortening the text first would wrongly give a/y. In the third the missing parts are appended
  // to the resolved folder.
  const Fall faelle[] = {
      {ordner_ / "a" / "leer", echt / "fehlt" / "x"},
      {ordner_ / "absolut_a" / "leer" / ".." / "y", echt / "fehlt" / "y"},
      {ordner_ / "zu_b" / "neu" / "tiefer", echt / "a" / "b" / "neu" / "tiefer"},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(LoeseVerknuepfungen(f.pfad), f.erwartet) << f.pfad;
  try {
    // The two links point at each other, so resolving has to give up with an error instead of
    // going round for ever.
    LoeseVerknuepfungen(ordner_ / "schleife1");
    ADD_FAILURE();
  } catch (const EaFehler& e) {
    EXPECT_EQ(e.Fehlernummer(), ELOOP);
  }
}

TEST_F(Dateien, AufbewahrenUnterFreiemNamen) {
  Lege(ordner_ / "anordnung.json", "kaputt 1");
  Lege(ordner_ / "anordnung.beschaedigt.json", "frueher");
  // The plain name is taken, so the next free number is used, placed before the extension. The
  // file is moved, not copied.
  EXPECT_EQ(BewahreAuf(ordner_ / "anordnung.json", "beschaedigt"), ordner_ / "anordnung.beschaedigt-2.json");
  Lege(ordner_ / "anordnung.json", "kaputt 2");
  EXPECT_EQ(BewahreAuf(ordner_ / "anordnung.json", "beschaedigt"), ordner_ / "anordnung.beschaedigt-3.json");
  EXPECT_EQ(Inhalt(ordner_ / "anordnung.beschaedigt.json"), "frueher");
  EXPECT_EQ(Inhalt(ordner_ / "anordnung.beschaedigt-2.json"), "kaputt 1");
  EXPECT_EQ(Inhalt(ordner_ / "anordnung.beschaedigt-3.json"), "kaputt 2");
  EXPECT_FALSE(fs::exists(ordner_ / "anordnung.json"));
  // The earlier calls moved the file away, so there is nothing left to keep.
  EXPECT_THROW(BewahreAuf(ordner_ / "anordnung.json", "beschaedigt"), EaFehler);
}

TEST_F(Dateien, LesenMitGrenzeUndFehlenderDatei) {
  Lege(ordner_ / "vier", "1234");
  struct Fall {
    fs::path pfad;
    std::uint64_t grenze;
    Dateiinhalt::Zustand zustand;
    std::string_view bytes;
    std::uint64_t groesse;
  };
  // The limit is inclusive: four bytes pass with 4 and not with 3. A file that is too large gives
  // no bytes but still reports a size. For the endless device that size is 100001, one byte beyond
  // the limit. A path below a plain file counts as missing, not as an error.
  const Fall faelle[] = {
      {ordner_ / "vier", 4, Dateiinhalt::Zustand::Gelesen, "1234", 4},
      {ordner_ / "vier", 3, Dateiinhalt::Zustand::ZuGross, "", 4},
      {ordner_ / "vier", 0, Dateiinhalt::Zustand::ZuGross, "", 4},
      {ordner_ / "fehlt", 10, Dateiinhalt::Zustand::Fehlt, "", 0},
      {ordner_ / "fehlt" / "auch", 10, Dateiinhalt::Zustand::Fehlt, "", 0},
      {ordner_ / "vier" / "drunter", 10, Dateiinhalt::Zustand::Fehlt, "", 0},
      // Ohne bekannte Größe endlos: die Grenze schützt trotzdem.
      {"/dev/zero", 100'000, Dateiinhalt::Zustand::ZuGross, "", 100'001},
  };
  for (const auto& f : faelle) {
    const Dateiinhalt d = LiesDatei(f.pfad, f.grenze);
    EXPECT_EQ(d.zustand, f.zustand) << f.pfad;
    EXPECT_EQ(d.bytes, f.bytes) << f.pfad;
    EXPECT_EQ(d.groesse, f.groesse) << f.pfad;
  }
  try {
    // A folder exists but cannot be read, so it must raise an error and not pass as missing.
    LiesDatei(ordner_, 10);
    ADD_FAILURE();
  } catch (const EaFehler& e) {
    EXPECT_EQ(e.Fehlernummer(), EISDIR);
    EXPECT_NE(std::string(e.Meldung()).find("„" + ordner_.string() + "“ konnte nicht gelesen werden"),
              std::string::npos);
  }
}

// Setzt Umgebungsvariablen für einen Test und stellt sie danach wieder her.
class Umgebung {
 public:
  void Setze(const char* name, std::optional<std::string> wert) {
    // Remembers the value found at the first change of a name; later changes must not overwrite
    // it, or the destructor would restore a test value.
    if (!alt_.count(name)) {
      const char* v = std::getenv(name);
      // Copied into a string, because the pointer from getenv may become invalid with the next
      // setenv. An empty optional keeps "not set" apart from "set to nothing".
      alt_[name] = v ? std::optional<std::string>(v) : std::nullopt;
    }
    if (wert)
      ::setenv(name, wert->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~Umgebung() {
    for (const auto& [name, wert] : alt_) {
      if (wert)
        ::setenv(name.c_str(), wert->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
  }

 private:
  // The original value of each changed variable.
  std::map<std::string, std::optional<std::string>> alt_;
};

TEST(Xdg, VariablenUndVorgaben) {
  struct Fall {
    std::optional<std::string> wert;
    std::optional<std::string> erwartet;  // keiner: die Vorgabe unter HOME
  };
  // A relative path and an empty value count as not set, so these cases fall back to the default.
  const Fall faelle[] = {
      {"/x/konf", "/x/konf"},
      {"relativ/konf", std::nullopt},
      {"", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  struct Ordner {
    const char* variable;
    fs::path (*funktion)();
    fs::path vorgabe;
  };
  const Ordner arten[] = {
      {"XDG_CONFIG_HOME", XdgConfigHome, "/heim/ich/.config"},
      {"XDG_DATA_HOME", XdgDataHome, "/heim/ich/.local/share"},
      {"XDG_CACHE_HOME", XdgCacheHome, "/heim/ich/.cache"},
  };
  Umgebung umgebung;
  umgebung.Setze("HOME", "/heim/ich");
  for (const auto& art : arten) {
    for (const auto& f : faelle) {
      umgebung.Setze(art.variable, f.wert);
      EXPECT_EQ(art.funktion(), f.erwartet ? fs::path(*f.erwartet) : art.vorgabe)
          << art.variable << "=" << f.wert.value_or("(nicht gesetzt)");
    }
  }
  EXPECT_EQ(Heimordner(), "/heim/ich");
  // Ohne HOME hilft die Benutzerdatenbank.
  umgebung.Setze("HOME", std::nullopt);
  // The result depends on the user running the test, so just its form is checked.
  EXPECT_TRUE(Heimordner().is_absolute());
  // HOME is still unset here; an absolute variable must be enough by itself.
  umgebung.Setze("XDG_CONFIG_HOME", "/x/konf");
  EXPECT_EQ(XdgConfigHome(), "/x/konf");
}

TEST(Xdg, DatenOrdnerOhneRelativeEintraege) {
  const std::vector<fs::path> vorgabe = {"/usr/local/share", "/usr/share"};
  struct Fall {
    std::optional<std::string> wert;
    std::vector<fs::path> erwartet;
  };
  // From the first list the relative entry and the empty ones drop out, and the order of the rest
  // stays. If nothing usable remains, as with "relativ", the defaults take over.
  const Fall faelle[] = {
      {"/a:relativ::/b/c:", {"/a", "/b/c"}},
      {"/nur", {"/nur"}},
      {"relativ", vorgabe},
      {"", vorgabe},
      {std::nullopt, vorgabe},
  };
  Umgebung umgebung;
  for (const auto& f : faelle) {
    umgebung.Setze("XDG_DATA_DIRS", f.wert);
    EXPECT_EQ(XdgDataDirs(), f.erwartet) << f.wert.value_or("(nicht gesetzt)");
  }
}

}  // namespace
}  // namespace velmor::base
