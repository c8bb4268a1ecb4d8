// Der Speicher des Schriftdurchgangs: ein Durchgang aus dem Speicher ergibt dieselben Einträge,
// Meldungen und Antworten wie einer ohne, über einem Ordner mit echten Schriften der Debian-Pakete
// und über den Schriftordnern des Systems; jede Änderung einer Datei oder eines Ordners wird
// gesehen, ein kaputter Speicher verworfen und neu geschrieben. XDG_CACHE_HOME zeigt in jedem Test
// in einen eigenen Ordner.

#include "text/Schriftspeicher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <tuple>

#include "base/Dateien.h"
#include "base/TempOrdner.h"
#include "base/tests/Orte.h"
#include "base/tests/Umgebung.h"
#include "text/Schriftbibliothek.h"
#include "text/tests/Paketschriften.h"

namespace velmor::text {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Bilanz = Schriftbibliothek::Speicherbilanz;
using Zustand = Bilanz::Zustand;

// Returns the whole file byte for byte; a file that cannot be opened gives an empty string.
std::string Lies(const fs::path& p) {
  std::ifstream ein(p, std::ios::binary);
  std::stringstream s;
  s << ein.rdbuf();
  return s.str();
}

void Schreibe(const fs::path& p, std::string_view text) {
  // The temporary stream is closed at the end of the statement, so the next line already sees the
  // complete file.
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// Alles, was ein Durchgang hinterlässt und wonach die Bibliothek wählt.
struct Abbild {
  using Zeile = std::tuple<std::string, std::string, std::string, int, int, int, int, bool, bool, bool>;
  // Kept in the order of the library, because on a tie the first entry wins and a different order
  // could change the answers. The last field says only whether the font is loaded: two libraries
  // hold different objects, so the pointers themselves cannot be compared.
  std::vector<Zeile> eintraege;
  std::vector<SchriftMeldung> meldungen;
  int gelesen = 0;
};

Abbild AbbildVon(const Schriftbibliothek& b) {
  Abbild a;
  for (const SchriftEintrag& e : b.Eintraege())
    a.eintraege.emplace_back(e.Familie, e.Stil, e.Quelle, e.Gewicht, e.Breite, e.Rang, e.Index, e.Kursiv,
                             e.Fehlerhaft, e.Schrift != nullptr);
  a.meldungen = b.Meldungen();
  a.gelesen = b.GeleseneDateien();
  return a;
}

void ErwarteGleich(const Abbild& a, const Abbild& b, const std::string& was) {
  EXPECT_EQ(a.eintraege, b.eintraege) << was;
  EXPECT_EQ(a.meldungen, b.meldungen) << was;
  EXPECT_EQ(a.gelesen, b.gelesen) << was;
}

// Turns a font into text so that answers from different libraries can be compared; null becomes a
// word of its own and takes part in the comparison.
std::string Beschreibe(const std::shared_ptr<Schrift>& s) {
  if (!s)
    return "nichts";
  return s->Familie() + "|" + s->Stil() + "|" + std::to_string(s->Gewicht()) + "|" +
         std::to_string(s->Breite()) + "|" + (s->Kursiv() ? "kursiv" : "aufrecht");
}

// Die Antworten der Bibliothek auf eine Tafel von Anfragen: Familie × Gewicht × Breite × Neigung,
// der Rückfall und der Ersatz je Zeichen.
std::vector<std::string> Antworten(Schriftbibliothek& b, const std::vector<std::string>& familien) {
  // Nine weights, five widths and two slopes give 90 rows for each family; the eight names in
  // kFamilien thus make 720, plus three fallbacks and seven characters. Asking loads fonts and so
  // changes the entries of b, which is why an Abbild of the state after the scan has to be taken
  // first.
  std::vector<std::string> a;
  for (const std::string& f : familien)
    for (int gewicht : {1, 100, 350, 400, 450, 500, 600, 700, 1000})
      for (int breite : {1, 4, 5, 6, 9})
        for (bool kursiv : {false, true})
          a.push_back(f + " " + std::to_string(gewicht) + " " + std::to_string(breite) + " " +
                      std::to_string(kursiv) + " → " + Beschreibe(b.Finde(f, gewicht, breite, kursiv)));
  for (int gewicht : {300, 400, 700})
    a.push_back("Rückfall " + std::to_string(gewicht) + " → " + Beschreibe(b.Rueckfall(gewicht, 5, false)));
  if (const auto basis = b.Rueckfall(400, 5, false))
    for (char32_t c : {U'A', U'ж', U'中', U'あ', U'\u0915', U'\U0001F600', U'\U0010FFFD'})
      a.push_back("Zeichen " + std::to_string(std::uint32_t(c)) + " → " +
                  Beschreibe(b.FuerZeichen(c, basis)));
  return a;
}

// Includes a name in lower case and families that the tree does not contain, so that failed
// lookups are compared too.
const std::vector<std::string> kFamilien = {"DejaVu Sans", "dejavu sans mono", "DejaVu Serif",
                                            "Noto Sans",   "Noto Sans CJK SC", "Noto Sans CJK JP",
                                            "Inter",       "Gibt es nicht"};

// Ein Ordner mit kopierten Schriften der Pakete (Sammlung und variable Schrift als Verweise), einer
// kaputten Datei und Dingen, die der Durchgang übergeht.
class SchriftspeicherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string inter = "/usr/share/fonts/truetype/inter-vf/Inter-roman.var.ttf";
    const std::vector<std::pair<std::string, std::string>> kopien = {
        {test::kDejaVu + "DejaVuSans.ttf", "dejavu/DejaVuSans.ttf"},
        {test::kDejaVu + "DejaVuSans-Bold.ttf", "dejavu/DejaVuSans-Bold.ttf"},
        {test::kDejaVu + "DejaVuSans-Oblique.ttf", "dejavu/DejaVuSans-Oblique.ttf"},
        {test::kDejaVu + "DejaVuSans-ExtraLight.ttf", "dejavu/DejaVuSans-ExtraLight.ttf"},
        {test::kDejaVu + "DejaVuSansCondensed.ttf", "dejavu/schmal/DejaVuSansCondensed.ttf"},
        {test::kDejaVu + "DejaVuSansMono.ttf", "dejavu/DejaVuSansMono.ttf"},
        {test::kNoto + "NotoSans-Regular.ttf", "noto/NotoSans-Regular.ttf"},
        {test::kNoto + "NotoSans-Bold.ttf", "noto/NotoSans-Bold.ttf"},
        {test::kNoto + "NotoSans-Italic.ttf", "noto/NotoSans-Italic.ttf"},
    };
    // DejaVuSerif is required although it is not placed in the tree: later tests copy it in or
    // link to it as the changed font.
    std::vector<std::string> da = {test::kNotoCjk, inter, test::kDejaVu + "DejaVuSerif.ttf"};
    for (const auto& k : kopien)
      da.push_back(k.first);
    if (!test::AlleDa(da))
      GTEST_SKIP() << "Schriftpakete fehlen (tools/pakete/schriften.txt, tools/einrichten.sh)";
    // The tree lies beside the folder of the cache, not around it. Otherwise writing the cache
    // would itself change a scanned folder.
    wurzel_ = (ordner_.Pfad() / "schriften").string();
    const fs::path w = wurzel_;
    // Real copies, because the tests touch, overwrite and delete them. The two links below keep
    // the old time stamps of the package files, which the test with the waiting period depends on.
    for (const auto& [von, nach] : kopien) {
      fs::create_directories((w / nach).parent_path());
      fs::copy_file(von, w / nach);
    }
    fs::create_symlink(test::kNotoCjk, w / "noto" / "NotoSansCJK-Regular.ttc");
    fs::create_symlink(inter, w / "Inter.ttf");
    {
      std::string kopf = Lies(test::kDejaVu + "DejaVuSans.ttf").substr(0, 200);
      Schreibe(w / "kurz.ttf", kopf);
    }
    Schreibe(w / "liesmich.txt", "keine Schrift");
    fs::create_directories(w / ".versteckt");
    fs::copy_file(test::kDejaVu + "DejaVuSans.ttf", w / ".versteckt" / "DejaVuSans.ttf");
    // Must match the path the library derives from XDG_CACHE_HOME, since the tests reach the same
    // file both directly and through the system scan.
    speicher_ = ordner_.Pfad() / "speicher" / "velmor-studio" / "schriften.json";
  }

  // Ein Durchgang mit Speicher in einer neuen Bibliothek.
  Bilanz Lauf(Schriftbibliothek& b, std::chrono::nanoseconds frist = 0ns) {
    // A period of 0 lets files that were made a moment ago into the cache; with the period of the
    // program a warm run would still have to read them. The sum is put aside for the comparison
    // with summeFrisch_.
    summe_ = b.DurchsucheMitSpeicher({wurzel_}, 1, speicher_, frist);
    return b.LetzterSpeicherlauf();
  }
  static std::unique_ptr<Schriftbibliothek> Neu() {
    return std::make_unique<Schriftbibliothek>(Schriftbibliothek::kStandardDateibytes, 100, 1000);
  }
  // Der Durchgang ohne Speicher, mit dem jeder andere übereinstimmen muss.
  std::unique_ptr<Schriftbibliothek> Frisch() {
    auto b = Neu();
    summeFrisch_ = b->DurchsucheOrdner(wurzel_, 1);
    return b;
  }
  // Wie viele Schriftdateien ein voller Durchgang liest (die kaputte eingeschlossen).
  int Dateien() {
    // Adds both counters, so the number is right whether or not a cache exists. As a side effect a
    // cache file is written, and the test with the broken cache builds on that.
    auto b = Neu();
    const Bilanz k = Lauf(*b);
    return k.Gelesen + k.AusSpeicher;
  }

  base::TempOrdner ordner_{"velmor-schriftspeicher"};
  // Has to stay below ordner_: members are initialised in the order of their declaration, and this
  // one asks ordner_ for its path.
  base::test::Umgebung cache_{"XDG_CACHE_HOME", (ordner_.Pfad() / "speicher").string()};
  std::string wurzel_;
  fs::path speicher_;
  int summe_ = 0, summeFrisch_ = 0;
};

TEST_F(SchriftspeicherTest, KaltUndWarmAntwortenWieOhneSpeicher) {
  auto frisch = Frisch();
  const Abbild vorher = AbbildVon(*frisch);
  // Nine copies, at least one face from Inter and at least two from the collection.
  ASSERT_GE(vorher.eintraege.size(), 12u);
  ASSERT_EQ(vorher.meldungen.size(), 1u);  // kurz.ttf
  EXPECT_EQ(vorher.meldungen[0].Quelle, wurzel_ + "/kurz.ttf");

  auto kalt = Neu();
  const Bilanz k = Lauf(*kalt);
  EXPECT_EQ(k.Speicher, Zustand::Fehlte);
  EXPECT_EQ(k.AusSpeicher, 0);
  EXPECT_EQ(k.Gelesen, 12);  // 9 Kopien, 2 Verweise, kurz.ttf, ohne die verborgene
  EXPECT_TRUE(k.Geschrieben);
  EXPECT_EQ(summe_, summeFrisch_);
  ErwarteGleich(AbbildVon(*kalt), vorher, "kalt");

  auto warm = Neu();
  const Bilanz w = Lauf(*warm);
  EXPECT_EQ(w.Speicher, Zustand::Genommen);
  EXPECT_EQ(w.AusSpeicher, 12);
  EXPECT_EQ(w.Gelesen, 0);
  // The folders are unchanged, so even their contents come from the cache and no listing is
  // needed.
  EXPECT_EQ(w.OrdnerGelistet, 0);
  EXPECT_FALSE(w.Geschrieben);  // nichts änderte sich
  EXPECT_EQ(summe_, summeFrisch_);
  ErwarteGleich(AbbildVon(*warm), vorher, "warm");

  // Only now, after the states have been compared, because the requests load fonts. The same table
  // runs on all three libraries, so the comparison after it is fair as well.
  const auto soll = Antworten(*frisch, kFamilien);
  EXPECT_EQ(Antworten(*kalt, kFamilien), soll);
  EXPECT_EQ(Antworten(*warm, kFamilien), soll);
  // Gewählt und geladen wurden dieselben Einträge, und die Tafel trifft die Familien wirklich.
  ErwarteGleich(AbbildVon(*warm), AbbildVon(*frisch), "nach den Anfragen");
  EXPECT_NE(std::find(soll.begin(), soll.end(), "DejaVu Sans 700 5 0 → DejaVu Sans|Bold|700|5|aufrecht"),
            soll.end());
  // Width 1 is not available; of the widths 4 and 5 that the family offers, the narrow one is
  // nearest.
  EXPECT_NE(std::find(soll.begin(), soll.end(), "DejaVu Sans 400 1 0 → DejaVu Sans|Condensed|400|4|aufrecht"),
            soll.end());
  // 20013 is the decimal value of 中, which the fallback font leaves to the chain.
  EXPECT_NE(std::find(soll.begin(), soll.end(), "Zeichen 20013 → Noto Sans CJK SC|Regular|400|5|aufrecht"),
            soll.end());
}

TEST_F(SchriftspeicherTest, JedeAenderungWirdGesehen) {
  const fs::path w = wurzel_;
  const auto zeit = [](const fs::path& p) { return fs::last_write_time(p); };
  struct Fall {
    std::string name;
    std::function<void()> aendere;
    int gelesen;    // neu gelesene Schriftdateien
    bool gelistet;  // mindestens ein Ordner neu gelistet
  };
  // The cases build on each other: each one changes the tree that the previous one left behind, so
  // moving or removing a case can upset those after it. A changed file costs exactly one read, and
  // a folder is listed again only when a name in it was added, removed or replaced.
  const std::vector<Fall> faelle = {
      {"berührt",
       [&] { fs::last_write_time(w / "dejavu/DejaVuSans.ttf", zeit(w / "dejavu/DejaVuSans.ttf") - 5s); }, 1,
       false},
      {"Rechte geändert", [&] { ::chmod((w / "noto/NotoSans-Bold.ttf").c_str(), 0640); }, 1, false},
      {"gleich gross und gleich alt ersetzt",
       [&] {
         // Size and modification time stay the same, so neither gives the exchange away. The
         // renamed copy is a different file on disk, though, and the rename changes the folder,
         // hence the new listing.
         const fs::path ziel = w / "dejavu/DejaVuSans.ttf", neu = w / "dejavu/neu.tmp";
         fs::copy_file(ziel, neu);
         fs::last_write_time(neu, zeit(ziel));
         fs::rename(neu, ziel);
       },
       1, true},
      {"am Ort durch eine andere Schrift ersetzt",
       [&] {
         // Here the file stays the same and only its contents change, so the folder is not listed
         // again. Setting the modification time back does not set back the change time, which the
         // system keeps itself.
         const fs::path ziel = w / "dejavu/DejaVuSans-Bold.ttf";
         const auto alt = zeit(ziel);
         Schreibe(ziel, Lies(test::kDejaVu + "DejaVuSerif.ttf"));
         fs::last_write_time(ziel, alt);
       },
       1, false},
      {"entfernt", [&] { fs::remove(w / "noto/NotoSans-Italic.ttf"); }, 0, true},
      {"hinzugefügt",
       [&] { fs::copy_file(test::kDejaVu + "DejaVuSerif.ttf", w / "dejavu/schmal/Serif.ttf"); }, 1, true},
      {"Ordner hinzugefügt",
       [&] {
         // Two new levels at once: the scan must notice the change in the root and go down into
         // folders the cache has never seen.
         fs::create_directories(w / "neu/tiefer");
         fs::copy_file(test::kDejaVu + "DejaVuSerif.ttf", w / "neu/tiefer/Serif.ttf");
       },
       1, true},
      {"Ordner entfernt", [&] { fs::remove_all(w / "dejavu/schmal"); }, 0, true},
      {"Verweis umgebogen",
       [&] {
         // The name stays the same and only the target differs. Removing and creating the link
         // changes the folder, so it is listed again and one file is read.
         fs::remove(w / "Inter.ttf");
         fs::create_symlink(test::kDejaVu + "DejaVuSerif.ttf", w / "Inter.ttf");
       },
       1, true},
      {"Schrift wird kaputt", [&] { fs::resize_file(w / "noto/NotoSans-Regular.ttf", 100); }, 1, false},
  };
  for (const Fall& f : faelle) {
    // Jeder Fall auf dem Stand nach dem vorigen: erst kalt bis alles gespeichert ist.
    auto kalt = Neu();
    Lauf(*kalt);
    auto vorab = Neu();
    // Makes sure the cache is complete before the change. Only then does the number read
    // afterwards stem from this change alone.
    ASSERT_EQ(Lauf(*vorab).Gelesen, 0) << f.name;
    f.aendere();
    auto warm = Neu();
    const Bilanz b = Lauf(*warm);
    EXPECT_EQ(b.Speicher, Zustand::Genommen) << f.name;
    EXPECT_EQ(b.Gelesen, f.gelesen) << f.name;
    // Only whether something was listed is checked, since the number of folders concerned differs
    // from case to case.
    EXPECT_EQ(b.OrdnerGelistet > 0, f.gelistet) << f.name;
    EXPECT_TRUE(b.Geschrieben) << f.name;
    // Gleiche Einträge in gleicher Folge ergeben gleiche Antworten (das zeigt der Test davor).
    const Abbild soll = AbbildVon(*Frisch());
    EXPECT_EQ(summe_, summeFrisch_) << f.name;
    ErwarteGleich(AbbildVon(*warm), soll, f.name);
    // Der neue Stand ist gespeichert.
    auto danach = Neu();
    EXPECT_EQ(Lauf(*danach).Gelesen, 0) << f.name;
    ErwarteGleich(AbbildVon(*danach), soll, f.name + ", danach");
  }
}

TEST_F(SchriftspeicherTest, KaputterSpeicherWirdNeuGebaut) {
  // Not only a count: this run writes the cache file that is read as the good example right after
  // it.
  const int alle = Dateien();
  ASSERT_EQ(alle, 12);
  const std::string gut = Lies(speicher_);
  const auto inhalt = Schriftspeicher::Lies(gut);
  ASSERT_TRUE(inhalt);
  // Reading and writing back gives the same bytes. The cases below rely on this, because a text
  // made with mit then differs from the good one only by the intended change.
  EXPECT_EQ(Schriftspeicher::Schreibe(*inhalt), gut);
  EXPECT_EQ(inhalt->Wurzeln, std::vector<std::string>{wurzel_});
  EXPECT_EQ(inhalt->Programm, Schriftspeicher::Programmkennung());

  // Works on a copy, so no case spoils the next. The writer puts out invalid contents as they are,
  // and refusing them is the task of the reader.
  const auto mit = [&](const std::function<void(Schriftspeicher::Inhalt&)>& aendere) {
    Schriftspeicher::Inhalt i = *inhalt;
    aendere(i);
    return Schriftspeicher::Schreibe(i);
  };
  // Replaces the first occurrence only. If the text is not found the test fails here, so a changed
  // spelling in the format cannot turn a case into an empty one unnoticed.
  const auto ersetze = [&](std::string_view was, std::string_view wodurch) {
    std::string t = gut;
    const auto stelle = t.find(was);
    EXPECT_NE(stelle, std::string::npos) << was;
    return stelle == std::string::npos ? std::string() : t.replace(stelle, was.size(), wodurch);
  };
  struct Fall {
    std::string name, text;
    bool lesbar;  // ob Lies annimmt (nur Programm und Wurzeln prüft erst die Bibliothek)
  };
  // Nearly all cases are refused on reading. The two marked true are well formed but belong to
  // another program or to other roots; the reader accepts them and the library discards them
  // afterwards, with the same outcome for the scan.
  const std::vector<Fall> faelle = {
      {"leer", "", false},
      {"halb", gut.substr(0, gut.size() / 2), false},
      {"ein Byte zu wenig", gut.substr(0, gut.size() - 1), false},
      {"Müll", std::string(4096, '\x9c'), false},
      {"ein Feld", "[1,2,3]", false},
      {"anderes Format", ersetze("\"format\":1", "\"format\":2"), false},
      {"Format als Text", ersetze("\"format\":1", "\"format\":\"1\""), false},
      {"Format fehlt", ersetze("\"format\":1,", ""), false},
      {"anderes Programm", mit([](auto& i) { i.Programm = "gnu:0000"; }), true},
      {"andere Wurzeln", mit([](auto& i) { i.Wurzeln.push_back("/usr/share/fonts"); }), true},
      {"Gewicht zu gross", mit([](auto& i) { i.Dateien[0].Befund.Gesichter[0].Gewicht = 5000; }), false},
      {"Breite 0", mit([](auto& i) { i.Dateien[0].Befund.Gesichter[0].Breite = 0; }), false},
      {"doppelte Datei", mit([](auto& i) { i.Dateien.push_back(i.Dateien[0]); }), false},
      {"doppelter Ordner", mit([](auto& i) { i.Ordner.push_back(i.Ordner[0]); }), false},
      {"relativer Pfad", mit([](auto& i) { i.Dateien[0].Pfad = "schriften/a.ttf"; }), false},
      {"Pfad mit ..", mit([](auto& i) { i.Dateien[0].Pfad = "/a/../b.ttf"; }), false},
      {"Einträge ungeordnet",
       mit([](auto& i) { std::reverse(i.Ordner[0].Eintraege.begin(), i.Ordner[0].Eintraege.end()); }), false},
      {"Eintrag doppelt", mit([](auto& i) { i.Ordner[0].Eintraege.push_back(i.Ordner[0].Eintraege.back()); }),
       false},
      {"Eintrag mit Schrägstrich", mit([](auto& i) { i.Ordner[0].Eintraege.back().Name = "zz/a.ttf"; }),
       false},
      {"Eintrag verborgen", mit([](auto& i) {
         // Put at the front because a dot comes before letters and digits in ASCII. The list stays
         // ordered, so the order gives no reason for the refusal.
         i.Ordner[0].Eintraege.insert(i.Ordner[0].Eintraege.begin(), {".a", {}});
       }),
       false},
      {"unbekannte Art",
       mit([](auto& i) { i.Ordner[0].Eintraege[0].Art = Schriftspeicher::Eintragsart::Unlesbar; }), false},
      {"negative Grösse", mit([](auto& i) { i.Dateien[0].Stand.Groesse = -1; }), false},
      {"Nanosekunden zu gross", mit([](auto& i) { i.Dateien[0].Stand.Nanosekunden = 1000000000; }), false},
      {"Fehler und Gesichter", mit([](auto& i) { i.Dateien[0].Befund.Fehler = "x"; }), false},
      {"257 Gesichter",
       mit([](auto& i) { i.Dateien[0].Befund.Gesichter.resize(257, i.Dateien[0].Befund.Gesichter[0]); }),
       false},
      {"Stand zu kurz", ersetze("\"stand\":[", "\"stand\":[1,"), false},
      {"Zahl mit Bruch", ersetze("\"format\":1", "\"format\":1.0"), false},
  };
  const Abbild soll = AbbildVon(*Frisch());
  for (const Fall& f : faelle) {
    EXPECT_EQ(Schriftspeicher::Lies(f.text).has_value(), f.lesbar) << f.name;
    Schreibe(speicher_, f.text);
    auto b = Neu();
    const Bilanz bilanz = Lauf(*b);
    EXPECT_EQ(bilanz.Speicher, Zustand::Verworfen) << f.name;
    // One bad value costs the whole cache: all twelve files are read again, nothing is taken over
    // in part.
    EXPECT_EQ(bilanz.Gelesen, alle) << f.name;
    EXPECT_TRUE(bilanz.Geschrieben) << f.name;
    ErwarteGleich(AbbildVon(*b), soll, f.name);
    // Neu geschrieben und wieder gut.
    EXPECT_EQ(Lies(speicher_), gut) << f.name;
  }
}

TEST_F(SchriftspeicherTest, OhneSchreibbarenOrdnerDientDerDurchgangTrotzdem) {
  // Wo der Ordner des Speichers liegen müsste, liegt eine Datei: das scheitert auch für root.
  fs::create_directories(speicher_.parent_path().parent_path());
  Schreibe(speicher_.parent_path(), "kein Ordner");
  auto b = Neu();
  const Bilanz bilanz = Lauf(*b);
  // Counts as missing and not as discarded, since there is nothing at the path that could be read.
  EXPECT_EQ(bilanz.Speicher, Zustand::Fehlte);
  EXPECT_EQ(bilanz.Gelesen, 12);
  EXPECT_FALSE(bilanz.Geschrieben);
  ErwarteGleich(AbbildVon(*b), AbbildVon(*Frisch()), "ohne Speicher");
  EXPECT_EQ(Lies(speicher_.parent_path()), "kein Ordner");
  // Ebenso über die Systemschriften.
  auto system = std::make_unique<Schriftbibliothek>(Schriftbibliothek::kStandardDateibytes, 10000, 20000);
  // Takes its path from XDG_CACHE_HOME, which the fixture points at the same blocked place. The
  // fonts must be there even so; only the writing fails.
  system->DurchsucheSystemschriften();
  EXPECT_FALSE(system->LetzterSpeicherlauf().Geschrieben);
  EXPECT_FALSE(system->Eintraege().empty());
}

TEST_F(SchriftspeicherTest, EineFifoStattDesSpeichersHaeltNichtsAn) {
  fs::create_directories(speicher_.parent_path());
  // Opening a FIFO without a writer would block, and the program would hang at its start. It
  // counts as discarded instead, and the new cache takes its place as a regular file.
  ASSERT_EQ(::mkfifo(speicher_.c_str(), 0600), 0);
  auto b = Neu();
  const Bilanz bilanz = Lauf(*b);
  EXPECT_EQ(bilanz.Speicher, Zustand::Verworfen);
  EXPECT_EQ(bilanz.Gelesen, 12);
  EXPECT_TRUE(bilanz.Geschrieben);  // die FIFO ist ersetzt
  EXPECT_TRUE(fs::is_regular_file(speicher_));
  ErwarteGleich(AbbildVon(*b), AbbildVon(*Frisch()), "FIFO");
}

TEST_F(SchriftspeicherTest, JungeStaendeWerdenNichtGespeichert) {
  // Alles hier entstand eben erst: mit der Frist des Programms sind nur die Stände der Pakete
  // hinter den zwei Verweisen sicher.
  auto kalt = Neu();
  // A file can change again right after it was read and still carry the same time stamp. States
  // younger than the period are therefore left out of the cache, even though the run itself uses
  // them.
  EXPECT_TRUE(Lauf(*kalt, Schriftbibliothek::kSpeicherfrist).Geschrieben);
  const auto inhalt = Schriftspeicher::Lies(Lies(speicher_));
  ASSERT_TRUE(inhalt);
  ASSERT_EQ(inhalt->Dateien.size(), 2u);
  EXPECT_EQ(inhalt->Dateien[0].Pfad, wurzel_ + "/Inter.ttf");
  EXPECT_EQ(inhalt->Dateien[1].Pfad, wurzel_ + "/noto/NotoSansCJK-Regular.ttc");
  // All folders of the tree were made just now, so none is stored and the next run lists them
  // again.
  EXPECT_TRUE(inhalt->Ordner.empty());
  auto warm = Neu();
  const Bilanz b = Lauf(*warm, Schriftbibliothek::kSpeicherfrist);
  EXPECT_EQ(b.Speicher, Zustand::Genommen);
  EXPECT_EQ(b.AusSpeicher, 2);
  // The twelve files of the tree less the two behind the links. They are still too young, so there
  // is nothing new to store and the file is not written again.
  EXPECT_EQ(b.Gelesen, 10);
  EXPECT_FALSE(b.Geschrieben);
  ErwarteGleich(AbbildVon(*warm), AbbildVon(*kalt), "jung");
}

TEST(Schriftspeicher, SystemschriftenKaltUndWarm) {
  base::TempOrdner ordner("velmor-schriftspeicher-system");
  // Set before the first call that asks for the path of the cache, so the test neither uses nor
  // overwrites the cache of the user.
  base::test::Umgebung cache("XDG_CACHE_HOME", ordner.Pfad().string());
  EXPECT_EQ(Schriftbibliothek::Speicherdatei(), ordner.Pfad() / "velmor-studio" / "schriften.json");
  const auto neu = [] {
    return std::make_unique<Schriftbibliothek>(Schriftbibliothek::kStandardDateibytes,
                                               Schriftbibliothek::kStandardDateien,
                                               Schriftbibliothek::kStandardSchriften);
  };
  auto frisch = neu();
  int summeFrisch = 0;
  // Scans the same folders in the same order and with the same rank as the system scan; otherwise
  // the entries would differ in order or rank and the comparison below would fail.
  for (const std::string& o : Systemschriftordner::Ermittle())
    summeFrisch += frisch->DurchsucheOrdner(o, 1);
  // With only a few fonts the comparison would say little, so a sparse system skips the test.
  if (frisch->GeleseneDateien() < 50)
    GTEST_SKIP() << "zu wenige Systemschriften";
  auto kalt = neu();
  EXPECT_EQ(kalt->DurchsucheSystemschriften(), summeFrisch);
  const Bilanz k = kalt->LetzterSpeicherlauf();
  EXPECT_EQ(k.Speicher, Zustand::Fehlte);
  EXPECT_TRUE(k.Geschrieben);
  EXPECT_TRUE(fs::is_regular_file(Schriftbibliothek::Speicherdatei()));
  auto warm = neu();
  EXPECT_EQ(warm->DurchsucheSystemschriften(), summeFrisch);
  const Bilanz w = warm->LetzterSpeicherlauf();
  EXPECT_EQ(w.Speicher, Zustand::Genommen);
  // Nur was eben erst installiert wurde, liest auch der zweite Start.
  EXPECT_EQ(w.AusSpeicher + w.Gelesen, k.Gelesen);
  // Leaves room for a few files that changed shortly before the test and are therefore not in the
  // cache yet.
  EXPECT_LE(w.Gelesen, 5);
  const Abbild soll = AbbildVon(*frisch);
  ErwarteGleich(AbbildVon(*kalt), soll, "kalt");
  ErwarteGleich(AbbildVon(*warm), soll, "warm");
  const std::vector<std::string> familien = {"DejaVu Sans", "Noto Sans",      "Liberation Sans", "Inter",
                                             "Cantarell",   "JetBrains Mono", "Noto Sans CJK JP"};
  // Both libraries get the same requests before their states are compared again, because each
  // request may load fonts. The cold one is left out from here on.
  const auto antworten = Antworten(*frisch, familien);
  EXPECT_EQ(Antworten(*warm, familien), antworten);
  ErwarteGleich(AbbildVon(*warm), AbbildVon(*frisch), "nach den Anfragen");
}

// Die Saaten des Fuzz-Ziels kommen vom Schreiber und müssen lesbar bleiben; mit VELMOR_SAAT_NEU
// schreibt der Test sie neu (über Debians DejaVu-Ordner, und über einem Baum mit kaputter Datei,
// Sammlung und Verweis, dessen Pfade auf /schriften umgeschrieben werden).
TEST_F(SchriftspeicherTest, SaatenDesFuzzZielsSindLesbar) {
  const fs::path saaten = base::test::Quellordner() / "fuzz" / "seeds" / "schriftspeicher_fuzz";
  // Writes into the source tree, so this happens only on request. Without the variable the test
  // merely reads the existing seeds.
  if (std::getenv("VELMOR_SAAT_NEU")) {
    fs::create_directories(saaten);
    auto b = Neu();
    b->DurchsucheMitSpeicher({"/usr/share/fonts/truetype/dejavu"}, 1, speicher_);
    Schreibe(saaten / "dejavu.json", Lies(speicher_));
    // Lets the second scan start without a cache, so the seed holds the state of a first run over
    // the mixed tree.
    fs::remove(speicher_);
    auto c = Neu();
    Lauf(*c);
    auto inhalt = Schriftspeicher::Lies(Lies(speicher_));
    ASSERT_TRUE(inhalt);
    // Exchanges the root and keeps the rest, so the temporary path becomes "/schriften/Inter.ttf",
    // for example. It requires that the path begins with wurzel_, which holds for the root, its
    // folders and its files. As the prefix changes everywhere alike, the order of the paths is
    // kept.
    const auto umschreiben = [&](std::string& p) { p = "/schriften" + p.substr(wurzel_.size()); };
    for (auto& w : inhalt->Wurzeln)
      umschreiben(w);
    for (auto& o : inhalt->Ordner)
      umschreiben(o.Pfad);
    for (auto& d : inhalt->Dateien)
      umschreiben(d.Pfad);
    Schreibe(saaten / "gemischt.json", Schriftspeicher::Schreibe(*inhalt));
  }
  int gelesen = 0;
  for (const auto& datei : fs::directory_iterator(saaten)) {
    const std::string text = Lies(datei.path());
    const auto inhalt = Schriftspeicher::Lies(text);
    ASSERT_TRUE(inhalt) << datei.path();
    // Demands the exact bytes of the writer. A change of the format therefore makes this fail
    // until the seeds are written again.
    EXPECT_EQ(Schriftspeicher::Schreibe(*inhalt), text) << datei.path();
    EXPECT_FALSE(inhalt->Dateien.empty()) << datei.path();
    ++gelesen;
  }
  // An empty folder would pass the loop without a single check; dejavu.json and gemischt.json are
  // the least that must be there.
  EXPECT_GE(gelesen, 2);
}

}  // namespace
}  // namespace velmor::text
