/*
 * Checks how fonts are found on disk, chosen for a request and replaced character by character,
 * using real fonts from Debian packages. The library fills up in two ways, by scanning a folder or
 * by registering bytes directly; both produce entries, and a font is loaded when a request picks
 * its entry or a replacement chain needs it. Broken input ends up as a message instead of an
 * exception, so many tests compare the message list as well as the result. Tests that depend on
 * font packages skip themselves when these are missing. Rank 0 stands for fonts of the project and
 * rank 1 for those of the system, and the tests rely on 0 winning.
 */
#include "text/Schriftbibliothek.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "base/Fehler.h"
#include "base/TempOrdner.h"
#include "text/tests/Paketschriften.h"

namespace velmor::text {
namespace {

namespace fs = std::filesystem;
using test::kDejaVu;
using test::kNoto;

TEST(Systemschriftordner, OrdnerAusDerUmgebung) {
  struct Fall {
    std::map<std::string, std::string> umgebung;
    std::string heim;
    std::vector<std::string> soll;
  };
  // The order of the result is part of the contract, not just its content. In the second case
  // "/opt/share::share:/usr/share/" splits into four parts: the empty one and the relative "share"
  // drop out, "/usr/share/" loses its trailing slash, and "/fonts" is appended to what remains. An
  // empty home contributes neither .local/share/fonts nor .fonts. The last case shows that blanks
  // alone count as unset, for the home as well as for XDG_DATA_DIRS.
  const std::vector<Fall> faelle = {
      {{},
       "/home/u",
       {"/home/u/.local/share/fonts", "/usr/local/share/fonts", "/usr/share/fonts", "/home/u/.fonts"}},
      {{{"XDG_DATA_HOME", "/daten/"}, {"XDG_DATA_DIRS", "/opt/share::share:/usr/share/"}},
       "",
       {"/daten/fonts", "/opt/share/fonts", "/usr/share/fonts"}},
      // Ein relatives XDG_DATA_HOME zählt nicht; Doppel fallen weg, das erste bleibt stehen.
      {{{"XDG_DATA_HOME", "relativ"}, {"XDG_DATA_DIRS", "/usr/share:/usr/share//"}},
       "/h//",
       {"/h/.local/share/fonts", "/usr/share/fonts", "/h/.fonts"}},
      {{{"XDG_DATA_DIRS", "  "}}, "  ", {"/usr/local/share/fonts", "/usr/share/fonts"}},
  };
  for (const Fall& f : faelle) {
    // Distinguishes an unset variable (nullopt) from one that is set but blank, so both ways into
    // the defaults are exercised.
    const auto umgebung = [&](std::string_view n) -> std::optional<std::string> {
      auto it = f.umgebung.find(std::string(n));
      return it == f.umgebung.end() ? std::nullopt : std::optional(it->second);
    };
    EXPECT_EQ(Systemschriftordner::Fuer(Plattform::Linux, umgebung, f.heim), f.soll) << f.heim;
  }
  // Die wirklichen Ordner dieses Prozesses: nur vorhandene, darunter der der Debian-Schriftpakete.
  const auto da = Systemschriftordner::Ermittle();
  for (const std::string& o : da)
    EXPECT_TRUE(fs::is_directory(o)) << o;
  // With XDG_DATA_DIRS unset the defaults apply, and they contain /usr/share/fonts. With the
  // variable set the folder may rightly be absent, so nothing can be expected then.
  if (fs::is_directory("/usr/share/fonts") && !std::getenv("XDG_DATA_DIRS")) {
    EXPECT_NE(std::find(da.begin(), da.end(), "/usr/share/fonts"), da.end());
  }
  // An empty callback and a home of nullopt are errors of the caller and throw, while an empty
  // home string is accepted, as the second case above shows. ADD_FAILURE is reached only if
  // nothing was thrown.
  try {
    Systemschriftordner::Fuer(Plattform::Linux, {}, "/h");
    ADD_FAILURE();
  } catch (const base::ArgumentNullFehler& e) {
    EXPECT_EQ(e.Parameter(), "umgebung");
  }
  try {
    Systemschriftordner::Fuer(
        Plattform::Linux, [](std::string_view) { return std::nullopt; }, std::nullopt);
    ADD_FAILURE();
  } catch (const base::ArgumentNullFehler& e) {
    EXPECT_EQ(e.Parameter(), "heim");
  }
}

// Sets just the three values that the matching is tested on; family, source and rank keep their
// defaults.
SchriftEintrag E(int gewicht, int breite, bool kursiv) {
  SchriftEintrag e;
  e.Gewicht = gewicht, e.Breite = breite, e.Kursiv = kursiv;
  return e;
}

TEST(Schriftabgleich, WaehltNachBreiteNeigungUndGewicht) {
  struct Fall {
    std::vector<SchriftEintrag> da;
    int gewicht, breite;
    bool kursiv;
    std::size_t soll;
  };
  // The expected value is a position in the list, not a font. Weights from 400 to 500 have a rule
  // of their own: for 450 the search first goes up to 500, so 480 wins over 300 and 600; without
  // the 480 it turns to lighter weights and takes 300, although 600 is equally far away. Below 400
  // lighter comes first, above 500 heavier comes first, so 550 gives 600.
  const std::vector<Fall> faelle = {
      {{E(400, 3, false), E(400, 7, false)}, 400, 5, false, 0},  // schmal zuerst bis 5
      {{E(400, 3, false), E(400, 7, false)}, 400, 6, false, 1},  // darüber breiter zuerst
      {{E(400, 3, false)}, 400, 9, false, 0},
      {{E(400, 7, false)}, 400, 2, false, 0},
      {{E(300, 5, false), E(600, 5, false)}, 450, 5, false, 0},
      {{E(300, 5, false), E(480, 5, false), E(600, 5, false)}, 450, 5, false, 1},
      {{E(300, 5, false), E(480, 5, false), E(600, 5, false)}, 550, 5, false, 2},
      {{E(300, 5, false), E(600, 5, false)}, 350, 5, false, 0},
      {{E(500, 5, false), E(600, 5, false)}, 350, 5, false, 0},  // nichts leichter: das leichteste schwerere
      {{E(300, 5, false), E(400, 5, false)}, 900, 5, false, 1},  // nichts schwerer: das schwerste leichtere
      {{E(400, 5, false), E(700, 5, false)}, 700, 5, false, 1},
      {{E(400, 5, false), E(400, 5, true)}, 400, 5, true, 1},
      {{E(700, 5, false), E(400, 5, false)}, 400, 5, true, 1},  // keine Kursive: aufrecht
      {{E(400, 5, true), E(400, 5, true)}, 400, 5, true, 0},    // Gleichstand: der erste
      // Die Breite entscheidet vor dem Gewicht, die Neigung vor dem Gewicht.
      {{E(400, 4, false), E(700, 5, false)}, 400, 5, false, 1},
      {{E(400, 5, false), E(700, 5, true)}, 400, 5, true, 1},
  };
  for (std::size_t n = 0; n < faelle.size(); ++n) {
    // The pointers refer to elements of the constant table, which does not move during the loop.
    // They are pushed in table order, so the returned index can be compared with soll directly.
    std::vector<const SchriftEintrag*> k;
    for (const SchriftEintrag& e : faelle[n].da)
      k.push_back(&e);
    EXPECT_EQ(Schriftabgleich::Waehle(k, faelle[n].gewicht, faelle[n].breite, faelle[n].kursiv),
              faelle[n].soll)
        << "Fall " << n;
  }
}

TEST(Schriftbibliothek, EmojiDarstellungUndEndungen) {
  // The values sit on the edges of ranges: 0x231A and 0x231B count while their neighbours 0x2319
  // and 0x231C do not, and 0x1F64F is the last of its block before 0x1F650. An error of one in a
  // range table would show here.
  for (char32_t c : std::initializer_list<char32_t>{0x231A, 0x231B, 0x23F0, 0x2B55, 0x1F004, 0x1F1E6, 0x1F600,
                                                    0x1F64F, 0x1FAFF})
    EXPECT_TRUE(Schriftbibliothek::IstEmojiDarstellung(c)) << std::hex << std::uint32_t(c);
  for (char32_t c :
       std::initializer_list<char32_t>{0x2319, 0x231C, 0x2764, 0x263A, 0x1F650, 0x1F7EC, 0x1FB00, 'A', 0})
    EXPECT_FALSE(Schriftbibliothek::IstEmojiDarstellung(c)) << std::hex << std::uint32_t(c);
  // The ending is compared without regard to case and needs its dot, so a bare "ttf" is no font
  // file. What counts is the last ending, which is why ".ttf.bak" fails.
  for (const char* n : {"a.ttf", "B.OTF", "c.TtC", "d.otc", "e.woff", "f.WOFF2"})
    EXPECT_TRUE(Schriftbibliothek::IstSchriftdatei(n)) << n;
  for (const char* n : {"ttf", ".ttf.bak", "a.ttfx", "a.pfb", "woff2"})
    EXPECT_FALSE(Schriftbibliothek::IstSchriftdatei(n)) << n;
}

TEST(Schriftbibliothek, MeldungenHabenEinenDeckel) {
  Schriftbibliothek b(1000, 10, 10);
  // Of the 1005 messages q0 to q999 are kept. The next one, q1000, keeps its source but has its
  // text replaced by the notice, and q1001 to q1004 leave no trace, which makes 1001 in all.
  for (int i = 0; i < 1005; ++i)
    b.Melde("q" + std::to_string(i), "t");
  const auto m = b.Meldungen();
  ASSERT_EQ(m.size(), 1001u);
  EXPECT_EQ(m[999], (SchriftMeldung{"q999", "t"}));
  EXPECT_EQ(m[1000], (SchriftMeldung{"q1000", "Weitere Meldungen unterdrückt (Deckel 1000)."}));
  std::ostringstream aus;
  aus << m[0];
  EXPECT_EQ(aus.str(), "SchriftMeldung { Quelle = q0, Text = t }");
}

// Ein Schriftbaum mit echten Dateien (als Verweise), Fehlern und Fallen.
class SchriftbaumTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sans_ = kDejaVu + "DejaVuSans.ttf";
    dateien_ = {sans_,
                kNoto + "NotoSans-Regular.ttf",
                test::kNotoCjk,
                kNoto + "NotoColorEmoji.ttf",
                test::kDejaVuWoff2,
                kDejaVu + "DejaVuSansMono.ttf",
                kDejaVu + "DejaVuSerif.ttf"};
    // A skip in SetUp also keeps the test body from running, so the tests below may assume the
    // whole tree exists.
    if (!test::AlleDa(dateien_))
      GTEST_SKIP() << "Schriftpakete fehlen (tools/pakete/schriften.txt, tools/einrichten.sh)";
    const fs::path w = wurzel_.Pfad();
    fs::create_directories(w / "a" / "b");
    fs::create_symlink(sans_, w / "a" / "DejaVuSans.ttf");
    fs::create_symlink(dateien_[1], w / "a" / "b" / "NotoSans-Regular.ttf");
    fs::create_directories(w / "cjk");
    fs::create_symlink(dateien_[2], w / "cjk" / "NotoSansCJK-Regular.ttc");
    fs::create_symlink(dateien_[3], w / "NotoColorEmoji.ttf");
    fs::create_symlink(dateien_[4], w / "DejaVuSans-Bold.woff2");
    // Nicht gesucht: verborgen, ohne Schriftendung, hinter einem verlinkten Ordner, zu tief.
    fs::create_directories(w / ".versteckt");
    fs::create_symlink(sans_, w / ".versteckt" / "DejaVuSans.ttf");
    fs::create_symlink(sans_, w / "liesmich.txt");
    fs::create_directory_symlink(w / "a", w / "verlinkt");
    // The path starts at depth 1 and the loop appends the names 2 to 16, so tief ends at depth 16,
    // the last one that is searched. The folder 17 below it holds a good font that must not turn
    // up.
    fs::path tief = w / "tief";  // Tiefe 1
    for (int t = 2; t <= 16; ++t)
      tief /= std::to_string(t);
    fs::create_directories(tief / "17");
    fs::create_symlink(dateien_[5], tief / "DejaVuSansMono.ttf");  // Tiefe 16: gelesen
    fs::create_symlink(dateien_[6], tief / "17" / "DejaVuSerif.ttf");
    // Fehler: abgeschnitten, ein verwaister Verweis, eine FIFO, ein Gerät.
    {
      // The first 200 bytes of a real font begin correctly and then break off, so the file passes
      // for a font until its contents are needed.
      std::ifstream ein(sans_, std::ios::binary);
      std::string kopf(200, '\0');
      ein.read(kopf.data(), 200);
      std::ofstream(w / "kurz.ttf", std::ios::binary) << kopf;
    }
    fs::create_symlink(w / "gibtsnicht.ttf", w / "verwaist.ttf");
    // Opening a FIFO for reading blocks until a writer appears. If the library opened it like a
    // normal file, the scan would hang here instead of reporting it.
    ASSERT_EQ(::mkfifo((w / "rohr.ttf").c_str(), 0600), 0);
    fs::create_symlink("/dev/null", w / "geraet.otf");
  }

  // Reads the number of faces from the installed collection, so that the expected counts do not
  // depend on the version of the package. The count stands in the header, which is why 4096 bytes
  // are enough.
  int Cjk() const {
    std::ifstream ein(test::kNotoCjk, std::ios::binary);
    std::vector<std::uint8_t> kopf(4096);
    ein.read(reinterpret_cast<char*>(kopf.data()), 4096);
    return Schrift::AnzahlInSammlung(kopf);
  }

  // Builds the full path in the form in which the messages name their source.
  std::string P(const std::string& rel) const { return (wurzel_.Pfad() / rel).string(); }

  base::TempOrdner wurzel_{"velmor-schriftbaum"};
  std::string sans_;
  // The position matters: SetUp links entries 1 to 6 by index, and entry 0 is the same path as
  // sans_. A new file belongs at the end.
  std::vector<std::string> dateien_;
};

TEST_F(SchriftbaumTest, MeldetJedeKaputteDateiEinmalUndLiestDenRest) {
  Schriftbibliothek b(Schriftbibliothek::kStandardDateibytes, 100, 1000);
  const int cjk = Cjk();
  ASSERT_GE(cjk, 2);
  // Five files hold one face each, and the collection adds one entry for each of its faces.
  EXPECT_EQ(b.DurchsucheOrdner(wurzel_.Pfad(), 1), 5 + cjk);
  std::vector<std::string> familien;
  for (const SchriftEintrag& e : b.Eintraege()) {
    familien.push_back(e.Familie + "/" + e.Stil);
    EXPECT_EQ(e.Rang, 1);
    EXPECT_FALSE(e.Schrift);  // wird bei Bedarf neu geladen
  }
  // binary_search below needs sorted input, and the order in which a folder lists its files is not
  // fixed.
  std::sort(familien.begin(), familien.end());
  for (const char* f : {"DejaVu Sans/Book", "DejaVu Sans/Bold", "DejaVu Sans Mono/Book", "Noto Sans/Regular",
                        "Noto Color Emoji/Regular"})
    EXPECT_TRUE(std::binary_search(familien.begin(), familien.end(), f)) << f;
  EXPECT_EQ(std::count_if(familien.begin(), familien.end(),
                          [](const std::string& f) { return f.find(" CJK ") != std::string::npos; }),
            cjk);
  EXPECT_FALSE(std::binary_search(familien.begin(), familien.end(), std::string("DejaVu Serif/Book")));
  // Counts attempts, not successes: the six good files plus kurz, verwaist, rohr and geraet. The
  // hidden, the linked and the too deep ones are not even tried.
  EXPECT_EQ(b.GeleseneDateien(), 10);

  auto m = b.Meldungen();
  std::sort(m.begin(), m.end(), [](auto& x, auto& y) { return x.Quelle < y.Quelle; });
  ASSERT_EQ(m.size(), 4u);
  const std::string geraet = "Keine lesbare reguläre Datei (Gerät oder leer); übersprungen.";
  EXPECT_EQ(m[0], (SchriftMeldung{P("geraet.otf"), geraet}));
  EXPECT_EQ(m[1].Quelle, P("kurz.ttf"));
  EXPECT_FALSE(m[1].Text.empty());
  EXPECT_EQ(m[2], (SchriftMeldung{P("rohr.ttf"), geraet}));
  EXPECT_EQ(m[3], (SchriftMeldung{P("verwaist.ttf"), "Datei nicht gefunden."}));

  // Aus dem Durchgang gefunden und erst jetzt geladen.
  const auto mono = b.Finde("dejavu sans mono", 400, 5, false);
  ASSERT_TRUE(mono);
  EXPECT_EQ(mono->Familie(), "DejaVu Sans Mono");
  // This face comes from the woff2 file, so a compressed font is found and loaded like the others.
  EXPECT_EQ(b.Finde("DejaVu Sans", 700, 5, false)->Stil(), "Bold");
  // An unknown family gives null and no substitute; falling back is left to the caller through
  // Rueckfall.
  EXPECT_EQ(b.Finde("DejaVu Serif", 400, 5, false), nullptr);
}

TEST_F(SchriftbaumTest, UnlesbareDateiGibtEineMeldung) {
  Schriftbibliothek b(Schriftbibliothek::kStandardDateibytes, 100, 1000);
  const std::string verschlossen = P("verschlossen.ttf");
  fs::copy_file(sans_, verschlossen);
  ::chmod(verschlossen.c_str(), 0);
  // Root ignores the permission bits, so the test asks whether the file can really be read instead
  // of trusting the chmod.
  if (::access(verschlossen.c_str(), R_OK) == 0)
    GTEST_SKIP() << "als root lässt sich jede Datei lesen";
  EXPECT_EQ(b.LeseDatei(verschlossen), nullptr);
  ASSERT_EQ(b.Meldungen().size(), 1u);
  EXPECT_EQ(b.Meldungen()[0].Quelle, verschlossen);
  EXPECT_NE(b.Meldungen()[0].Text.find("Zugriff"), std::string::npos) << b.Meldungen()[0].Text;
}

TEST_F(SchriftbaumTest, Deckel) {
  const fs::path w = wurzel_.Pfad();
  {
    Schriftbibliothek b(Schriftbibliothek::kStandardDateibytes, 100, 1000);
    // A missing folder is a matter of the system and yields 0 and a message, while an empty path
    // is an error of the caller and throws.
    EXPECT_EQ(b.DurchsucheOrdner(w / "fehlt", 1), 0);
    EXPECT_EQ(b.Meldungen(), (std::vector<SchriftMeldung>{{P("fehlt"), "Ordner nicht gefunden."}}));
    EXPECT_THROW(b.DurchsucheOrdner("", 1), base::ArgumentNullFehler);
  }
  {
    // Die Zahl der Dateien zählt über das Leben der Bibliothek.
    Schriftbibliothek b(Schriftbibliothek::kStandardDateibytes, 2, 1000);
    // Folder a holds exactly two files and uses up the limit without a message. The message comes
    // with the next scan, when something has to be left out, and names that folder.
    b.DurchsucheOrdner(w / "a", 1);
    EXPECT_EQ(b.DurchsucheOrdner(w / "cjk", 1), 0);
    EXPECT_EQ(b.Eintraege().size(), 2u);
    EXPECT_EQ(b.Meldungen(),
              (std::vector<SchriftMeldung>{
                  {P("cjk"), "Deckel von 2 Schriftdateien erreicht; der Rest wird übersprungen."}}));
  }
  {
    // The limit on faces can strike in the middle of a collection: three are kept and the message
    // names the file. The following scan finds the library full and names its folder instead.
    Schriftbibliothek b(Schriftbibliothek::kStandardDateibytes, 100, 3);
    EXPECT_EQ(b.DurchsucheOrdner(w / "cjk", 1), 3);
    EXPECT_EQ(b.DurchsucheOrdner(w / "a", 1), 0);
    const auto m = b.Meldungen();
    ASSERT_EQ(m.size(), 2u);
    const std::string deckel = "Deckel von 3 Schriften erreicht; der Rest wird übersprungen.";
    EXPECT_EQ(m[0], (SchriftMeldung{P("cjk/NotoSansCJK-Regular.ttc"), deckel}));
    EXPECT_EQ(m[1], (SchriftMeldung{P("a"), deckel}));
  }
  {
    // Both fonts below a are larger than 1000 bytes, hence two messages and no entry.
    Schriftbibliothek b(1000, 100, 1000);
    EXPECT_EQ(b.DurchsucheOrdner(w / "a", 1), 0);
    EXPECT_EQ(b.Meldungen().size(), 2u);
    EXPECT_EQ(b.Meldungen()[0].Text, "Datei grösser als 1000 Bytes; übersprungen.");
  }
}

// Fetches the bytes through a library of its own, so the counters and messages of the library
// under test stay untouched. The shared pointer keeps the bytes alive after b is gone. On failure
// it is null, and Registriere throws on null.
std::shared_ptr<const std::vector<std::uint8_t>> Bytes(const std::string& pfad) {
  Schriftbibliothek b(Schriftbibliothek::kStandardDateibytes, 1, 1);
  return b.LeseDatei(pfad);
}

TEST(Schriftbibliothek, ProjektschriftenVerdeckenSystemschriftenDerFamilie) {
  const std::string regular = kNoto + "NotoSans-Regular.ttf", bold = kNoto + "NotoSans-Bold.ttf",
                    italic = kNoto + "NotoSans-Italic.ttf";
  if (!test::AlleDa({regular, bold, italic}))
    GTEST_SKIP() << "fonts-noto-core fehlt";
  Schriftbibliothek b(Schriftbibliothek::kStandardDateibytes, 100, 1000);
  EXPECT_EQ(b.Rueckfall(400, 5, false), nullptr);
  EXPECT_EQ(b.Registriere(Bytes(regular), regular, 1, false), 1);
  EXPECT_EQ(b.Registriere(Bytes(italic), italic, 1, false), 1);
  const auto system = b.Finde("Noto Sans", 400, 5, false);
  ASSERT_TRUE(system);
  EXPECT_EQ(b.Finde("NOTO SANS", 400, 5, true)->Stil(), "Italic");
  // Die Begrenzung gilt schon im Schlüssel des Speichers.
  EXPECT_EQ(b.Finde("Noto Sans", 0, 12, false), b.Finde("Noto Sans", 1, 9, false));

  // With true as the last argument the source is a mere label: no file of that name exists, yet
  // the font can be found afterwards.
  EXPECT_EQ(b.Registriere(Bytes(bold), "Projekt: Fett", 0, true), 1);
  // Apart from the case of the name this is the request that returned Italic above. An answer
  // remembered from before the registration must therefore not survive it.
  const auto projekt = b.Finde("Noto Sans", 400, 5, true);
  ASSERT_TRUE(projekt);
  EXPECT_EQ(projekt->Stil(), "Bold");  // die einzige der Anwendung, auch für eine kursive Anfrage
  EXPECT_EQ(b.Rueckfall(400, 5, false), projekt);
  EXPECT_EQ(b.Meldungen().size(), 0u);
  EXPECT_THROW(b.Registriere(nullptr, "x", 0, true), base::ArgumentNullFehler);
}

TEST(Schriftbibliothek, ScheiterndeProjektschriftLaesstDieSystemschriftenGelten) {
  const std::string regular = kNoto + "NotoSans-Regular.ttf";
  if (!test::AlleDa({regular}))
    GTEST_SKIP() << "fonts-noto-core fehlt";
  base::TempOrdner ordner("velmor-projekt");
  const std::string projekt = (ordner.Pfad() / "Projekt.ttf").string();
  fs::copy_file(regular, projekt);
  Schriftbibliothek b(Schriftbibliothek::kStandardDateibytes, 100, 1000);
  // With false only the entry is kept and the font is read again from the path in the source when
  // it is first needed. That is why removing the file later is noticed in Finde and not here.
  ASSERT_EQ(b.Registriere(Bytes(projekt), projekt, 0, false), 1);
  ASSERT_EQ(b.Registriere(Bytes(regular), regular, 1, false), 1);
  // Die Projektdatei ist verschwunden, bevor ihre Schrift gewählt wurde.
  fs::remove(projekt);
  // Tries the project entry first, reports its failure, marks it as faulty and then chooses again
  // among the rest, which leaves the system font.
  const auto s = b.Finde("Noto Sans", 400, 5, false);
  ASSERT_TRUE(s);
  EXPECT_EQ(b.Meldungen(), (std::vector<SchriftMeldung>{{projekt, "Datei nicht gefunden."}}));
  const auto e = b.Eintraege();
  EXPECT_TRUE(e[0].Fehlerhaft);
  EXPECT_EQ(e[1].Schrift, s);
  EXPECT_EQ(b.Finde("Noto Sans", 400, 5, false), s);
}

TEST(Schriftbibliothek, KaputteSchriftbytesWerdenGemeldet) {
  Schriftbibliothek b(Schriftbibliothek::kStandardDateibytes, 100, 1000);
  auto bytes = std::make_shared<std::vector<std::uint8_t>>(64, 0x41);
  // Bytes that are no font give 0, a message and no entry. Only a null pointer throws.
  EXPECT_EQ(b.Registriere(bytes, "müll", 0, true), 0);
  ASSERT_EQ(b.Meldungen().size(), 1u);
  EXPECT_EQ(b.Meldungen()[0].Quelle, "müll");
  EXPECT_TRUE(b.Eintraege().empty());
}

TEST(Schriftbibliothek, ErsatzJeZeichenMitDenNotoSchriften) {
  const auto b = test::BibliothekAus(test::Kettenschriften());
  if (!b)
    GTEST_SKIP()
        << "Schriften der Ersatzkette fehlen (fonts-noto-core, fonts-noto-cjk, fonts-noto-color-emoji)";
  const auto latein = b->Finde("DejaVu Sans", 400, 5, false);
  ASSERT_TRUE(latein);
  struct Fall {
    char32_t zeichen;
    std::string familie;
  };
  const std::vector<Fall> faelle = {
      {U'A', "DejaVu Sans"},
      {U'中', "Noto Sans CJK SC"},
      {U'あ', "Noto Sans CJK SC"},
      {U'\u0915', "Noto Sans Devanagari"},  // क
      {U'\u0E01', "Noto Sans Thai"},        // ก
      {U'\U0001F600', "Noto Color Emoji"},  // DejaVu hat einen Umriss, aber keine Farben
      {U'\u2764', "DejaVu Sans"},           // nicht von sich aus als Emoji
      {U'\U0010FFFD', "DejaVu Sans"},       // niemand: die gewählte selbst
  };
  for (const Fall& f : faelle) {
    const auto s = b->FuerZeichen(f.zeichen, latein);
    EXPECT_EQ(s->Familie(), f.familie) << std::hex << std::uint32_t(f.zeichen);
  }
  // Proves that the emoji case above is a real preference: DejaVu Sans could draw the character
  // itself and is passed over all the same.
  EXPECT_TRUE(latein->KannZeichnen(0x1F600));
  // Arabisch und Hebräisch: DejaVu Sans hat beide selbst; eine Schrift ohne sie nimmt die Kette.
  const auto cjk = b->Finde("Noto Sans CJK SC", 400, 5, false);
  ASSERT_TRUE(cjk);
  for (char32_t c : {U'\u0645', U'\u05D0'}) {
    const auto s = b->FuerZeichen(c, cjk);
    EXPECT_TRUE(s->KannZeichnen(c));
    EXPECT_NE(s, cjk);
  }
  const auto arabisch = b->Finde("Noto Sans Arabic", 400, 5, false);
  ASSERT_TRUE(arabisch);
  // A font that has the character itself is handed back unchanged, without a detour through the
  // chain.
  EXPECT_EQ(b->FuerZeichen(U'\u0645', arabisch), arabisch);
  const auto kette = b->Kette(*latein);
  EXPECT_EQ(kette->size(), 8u);
  // The same pointer shows that the chain is remembered and not built anew for each character.
  EXPECT_EQ(b->Kette(*latein), kette);
  // Eine Anmeldung ersetzt die Ketten: die neue Schrift der Familie steht nun vorne.
  const std::string vorne = kNoto + "NotoSans-Regular.ttf";
  Schriftbibliothek leser(Schriftbibliothek::kStandardDateibytes, 1, 1);
  ASSERT_EQ(b->Registriere(leser.LeseDatei(vorne), "Projekt: Noto Sans", 0, true), 1);
  const auto neu = b->Kette(*latein);
  EXPECT_NE(neu, kette);
  EXPECT_NE(neu->front(), kette->front());
  EXPECT_EQ(neu->front(), b->Eintraege().back().Schrift);
  EXPECT_THROW(b->FuerZeichen(U'A', nullptr), base::ArgumentNullFehler);
}

TEST(Schriftbibliothek, GleichzeitigeAnfragenLadenJedenEintragEinmal) {
  const auto b = test::BibliothekAus({kDejaVu + "DejaVuSans.ttf", kNoto + "NotoSans-Regular.ttf"});
  if (!b)
    GTEST_SKIP() << "Schriften fehlen";
  // Sized before the threads start, so each one writes to its own slot and the vector never grows
  // while they run.
  std::vector<std::shared_ptr<Schrift>> ergebnis(8);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      // Odd threads start from Noto Sans, even ones from the fallback. Both ways must end at the
      // same object, which they would not if two threads each loaded the entry for themselves.
      const auto s = t % 2 ? b->Finde("Noto Sans", 400, 5, false) : b->Rueckfall(400, 5, false);
      ergebnis[std::size_t(t)] = b->FuerZeichen(U'\u0915', s);
      b->Melde("faden", "t");
    });
  for (auto& t : threads)
    t.join();
  for (const auto& s : ergebnis)
    EXPECT_EQ(s, ergebnis[0]);
  EXPECT_EQ(b->Meldungen().size(), 8u);
}

}  // namespace
}  // namespace velmor::text
