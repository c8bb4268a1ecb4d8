#include "studio/core/Arbeitsbereich.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "base/Dateien.h"
#include "base/Fehler.h"
#include "base/TempOrdner.h"
#include "studio/core/Arbeitsbereichsereignisse.h"
#include "studio/core/Einstellungen.h"
#include "studio/core/Haltepunkte.h"
#include "studio/core/StudioOrdner.h"

namespace velmor::studio::core {
namespace {

namespace fs = std::filesystem;

// Creates missing parent folders first, so tests can list nested files in any order.
void Lege(const fs::path& datei) {
  fs::create_directories(datei.parent_path());
  std::ofstream(datei) << "x";
}

// Setzt eine Umgebungsvariable für die Dauer des Bereichs.
class Umgebung {
 public:
  // The old value is copied into a string, because the pointer from getenv may become invalid with
  // the next setenv. A null wert removes the variable.
  Umgebung(const char* name, const char* wert) : name_(name) {
    if (const char* alt = std::getenv(name))
      alt_ = alt;
    wert ? ::setenv(name, wert, 1) : ::unsetenv(name);
  }
  // A variable that was not set before is removed again, not left behind as empty.
  ~Umgebung() { alt_ ? ::setenv(name_, alt_->c_str(), 1) : ::unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* name_;
  std::optional<std::string> alt_;
};

TEST(Arbeitsbereich, OeffnenLoestNurBeiEchterAenderungAus) {
  base::TempOrdner temp;
  // The expected values are compared as text, so links in the temporary path are resolved
  // beforehand.
  const std::string ordner = fs::canonical(temp.Pfad()).string();
  fs::create_directories(fs::path(ordner) / "unter");
  const fs::path vorher = fs::current_path();
  // The relative paths below start from here: ".." is the folder itself and "." is "unter".
  fs::current_path(fs::path(ordner) / "unter");

  Arbeitsbereich bereich;
  int geaendert = 0;
  auto abo = bereich.Geaendert().Abonniere([&] { ++geaendert; });
  EXPECT_EQ(bereich.Einstellungsdatei(), std::nullopt);
  // Going from no folder to no folder is not a change.
  bereich.Oeffne(std::nullopt);
  EXPECT_EQ(geaendert, 0);

  bereich.Oeffne(ordner);
  EXPECT_EQ(geaendert, 1);
  EXPECT_EQ(bereich.Ordner(), ordner);
  EXPECT_EQ(bereich.Einstellungsdatei(), ordner + "/.vmstudio/einstellungen.json");
  // Derselbe Ordner, relativ, mit "." und "/" am Ende: kein zweites Ereignis.
  for (const std::string& anders :
       std::vector<std::string>{"..", "../", "./../unter/..", ordner + "/", ordner + "/unter/.."})
    bereich.Oeffne(anders);
  EXPECT_EQ(geaendert, 1);
  EXPECT_EQ(bereich.Ordner(), ordner);
  // Opening a folder, and even asking for its settings file, creates nothing on disk.
  EXPECT_FALSE(fs::exists(fs::path(ordner) / ".vmstudio"));

  // The working directory is still "unter", so this is a different folder and the second event is
  // due.
  bereich.Oeffne(".");
  EXPECT_EQ(geaendert, 2);
  EXPECT_EQ(bereich.Ordner(), ordner + "/unter");
  bereich.Oeffne(std::nullopt);
  EXPECT_EQ(geaendert, 3);
  EXPECT_EQ(bereich.Ordner(), std::nullopt);
  // The working directory belongs to the whole process; later tests would otherwise start inside
  // the temporary folder.
  fs::current_path(vorher);
}

TEST(StudioOrdner, KonfigurationAusXdgSonstAusDemHeimordner) {
  // The path need not exist, since only the text of the result is compared.
  Umgebung heim("HOME", "/heim/anna");
  {
    Umgebung xdg("XDG_CONFIG_HOME", "/xdg/konfig");
    EXPECT_EQ(StudioOrdner::Konfiguration(), "/xdg/konfig/velmor-studio");
  }
  // An empty and an unset variable must lead to the same result. The cast gives both list elements
  // the type const char*, without which the list type could not be deduced.
  for (const char* leer : {"", static_cast<const char*>(nullptr)}) {
    Umgebung xdg("XDG_CONFIG_HOME", leer);
    EXPECT_EQ(StudioOrdner::Konfiguration(), "/heim/anna/.config/velmor-studio");
  }
}

TEST(StudioOrdner, HostProgrammSonstBibliothek) {
  base::TempOrdner temp;
  const std::string ordner = temp.Pfad().string();
  // Nothing has been created yet: the library path is returned without a check that the file
  // exists.
  EXPECT_EQ(StudioOrdner::HostIn(ordner), ordner + "/host/Velmor.Studio.Host.dll");
  Lege(temp.Pfad() / "host" / "Velmor.Studio.Host");
  EXPECT_EQ(StudioOrdner::HostIn(ordner), ordner + "/host/Velmor.Studio.Host");
  // Holds as long as no host program lies next to the test binary.
  EXPECT_TRUE(StudioOrdner::Host().ends_with("/host/Velmor.Studio.Host.dll"));
}

TEST(Arbeitsbereichsereignisse, MusterWerdenAusdruecke) {
  struct Fall {
    std::string_view muster;
    std::string_view ausdruck;
  };
  const Fall faelle[] = {
      {"**/*.csproj", R"(^(?:.*/)?[^/]*\.csproj$)"},
      {"src/**", R"(^src/.*$)"},
      {"a?b", R"(^a[^/]b$)"},
      {"x-y.z", R"(^x\-y\.z$)"},
      {"(a)+[b]", R"(^\(a\)\+\[b\]$)"},
      {"ä**/", "^ä(?:.*/)?$"},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Arbeitsbereichsereignisse::AusdruckText(f.muster), f.ausdruck) << f.muster;
  const base::Re2Muster a = Arbeitsbereichsereignisse::Ausdruck("**/*.csproj");
  EXPECT_TRUE(a.Passt("App.csproj"));
  EXPECT_TRUE(a.Passt("src/a/App.csproj"));
  // The expression is anchored at both ends, so a longer name does not fit; the next check shows
  // that case counts.
  EXPECT_FALSE(a.Passt("App.csproj.bak"));
  EXPECT_FALSE(a.Passt("app.CSPROJ"));
}

TEST(Arbeitsbereichsereignisse, FindetNachMusterTiefeUndAusschluessen) {
  base::TempOrdner temp;
  const fs::path w = temp.Pfad();
  // The files cover depth and exclusion: "vier.txt" lies four folders down and is still found,
  // "fuenf.txt" lies five down and is not. "Node_Modules" and "BIN" show that excluded folders are
  // recognised in any case.
  for (const char* datei : {"App.csproj", "src/a/App.csproj", "src/a.ts", "src/x/b.ts", "l1/l2/x.sln",
                            "l1/l2/l3/l4/vier.txt", "l1/l2/l3/l4/l5/fuenf.txt", "Node_Modules/n.js",
                            "BIN/b.dll", "obj/o.txt", ".git/HEAD", "tief/.versteckt"})
    Lege(w / datei);
  fs::create_directory_symlink(w / "src", w / "verweis");
  // This folder lies beside the temporary one and is reached from the tree only through the link
  // "hinaus"; it is therefore removed separately at the end.
  Lege(temp.Pfad().parent_path() / (temp.Pfad().filename().string() + "-draussen") / "nur-ueber-verweis.txt");
  fs::create_directory_symlink(temp.Pfad().parent_path() / (temp.Pfad().filename().string() + "-draussen"),
                               w / "hinaus");

  struct Fall {
    std::string muster;
    bool gefunden;
  };
  // A pattern without a slash is compared with the file name at any searched depth, so "*.sln"
  // finds "l1/l2/x.sln". One with a slash must fit the whole relative path: "src/b.ts" misses
  // "src/x/b.ts".
  const Fall faelle[] = {
      {"**/*.csproj", true},
      {"src/a/App.csproj", true},
      {"src/*.ts", true},
      {"src/*/b.ts", true},
      {"src/b.ts", false},
      {"*.sln", true},
      {"l1/**/vier.txt", true},
      {"vier.txt", true},
      {"fuenf.txt", false},
      {"**/fuenf.txt", false},
      {"n.js", false},
      {"b.dll", false},
      {"o.txt", false},
      {"HEAD", false},
      {".versteckt", true},
      {"verweis/a.ts", false},
      {"nur-ueber-verweis.txt", false},
      {"app.csproj", false},
      {"../App.csproj", false},
      {"/App.csproj", false},
      {"App csproj", false},
  };
  for (const auto& f : faelle) {
    const std::string ereignis = "arbeitsbereich:" + f.muster;
    // Each pattern is searched alone, so a hit for one cannot hide a miss for another.
    const auto ergebnis = Arbeitsbereichsereignisse::Finde(w.string(), {ereignis});
    EXPECT_EQ(ergebnis, f.gefunden ? std::vector<std::string>{ereignis} : std::vector<std::string>{})
        << f.muster;
  }

  // A repeated event is returned once, and "beimStart", which lacks the prefix, is left out. The
  // checks search the result because they do not rely on its order.
  const auto doppelt = Arbeitsbereichsereignisse::Finde(
      w.string(), {"arbeitsbereich:*.ts", "beimStart", "arbeitsbereich:*.ts", "arbeitsbereich:App.csproj"});
  ASSERT_EQ(doppelt.size(), 2u);
  EXPECT_NE(std::find(doppelt.begin(), doppelt.end(), "arbeitsbereich:*.ts"), doppelt.end());
  EXPECT_NE(std::find(doppelt.begin(), doppelt.end(), "arbeitsbereich:App.csproj"), doppelt.end());

  // No folder, an empty path, a missing folder and an empty event list each give an empty result.
  EXPECT_TRUE(Arbeitsbereichsereignisse::Finde(std::nullopt, {"arbeitsbereich:*.ts"}).empty());
  EXPECT_TRUE(Arbeitsbereichsereignisse::Finde("", {"arbeitsbereich:*.ts"}).empty());
  EXPECT_TRUE(Arbeitsbereichsereignisse::Finde((w / "fehlt").string(), {"arbeitsbereich:*.ts"}).empty());
  EXPECT_TRUE(Arbeitsbereichsereignisse::Finde(w.string(), {}).empty());
  fs::remove_all(temp.Pfad().parent_path() / (temp.Pfad().filename().string() + "-draussen"));
}

TEST(Arbeitsbereichsereignisse, HoechstensZehntausendEintraege) {
  // Oben liegen neben dem Ordner "unter" weitere Dateien; "unter/ziel.txt" ist der nächste Eintrag,
  // den die Suche nach dem ganzen obersten Ordner sieht.
  for (const std::size_t oben :
       {Arbeitsbereichsereignisse::kMaxEintraege - 1, Arbeitsbereichsereignisse::kMaxEintraege}) {
    base::TempOrdner temp;
    Lege(temp.Pfad() / "unter" / "ziel.txt");
    // Counting starts at 1 because "unter" is already one top entry, so there are exactly oben of
    // them. With kMaxEintraege - 1 the file is the last entry allowed; with kMaxEintraege it is
    // one too many.
    for (std::size_t i = 1; i < oben; ++i)
      std::ofstream(temp.Pfad() / ("f" + std::to_string(i)));
    const auto ergebnis = Arbeitsbereichsereignisse::Finde(temp.Pfad().string(), {"arbeitsbereich:ziel.txt"});
    EXPECT_EQ(ergebnis.size(), oben < Arbeitsbereichsereignisse::kMaxEintraege ? 1u : 0u) << oben;
  }
}

// Root liest jeden Ordner, auch mit Modus 000. Ohne die beiden Fähigkeiten, die Zugriffsrechte
// übergehen, gilt der Modus auch für root; Fähigkeiten gehören unter Linux zum einzelnen Thread.
void LegeZugriffsfaehigkeitenAb() {
  // Version 3 spreads the capability bits over two 32-bit words, hence the array of two; pid 0
  // means the calling thread.
  __user_cap_header_struct kopf{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct daten[2] = {};
  // A failed ASSERT leaves only this function, not the caller, which therefore tests the effect
  // itself.
  ASSERT_EQ(::syscall(SYS_capget, &kopf, daten), 0);
  // Word and bit follow from the number: CAP_DAC_READ_SEARCH is 2, so bit 2 of word 0. Giving up
  // an effective capability needs no privilege, so this also works for an ordinary user.
  for (const int faehigkeit : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
    daten[faehigkeit / 32].effective &= ~(1u << (faehigkeit % 32));
  ASSERT_EQ(::syscall(SYS_capset, &kopf, daten), 0);
}

TEST(Arbeitsbereichsereignisse, UnlesbarerOrdnerHaeltDieGeschwisterNichtAuf) {
  base::TempOrdner temp;
  for (const char* datei : {"a/gesperrt.txt", "b/offen.txt", "c/d/tiefer.txt"})
    Lege(temp.Pfad() / datei);
  ASSERT_EQ(::chmod((temp.Pfad() / "a").c_str(), 0), 0);
  std::vector<std::string> ergebnis;
  // A thread of its own, so the test's main thread keeps its capabilities. The join comes before
  // ergebnis is read.
  std::thread([&] {
    LegeZugriffsfaehigkeitenAb();
    std::error_code verweigert;
    // Proves that the folder really is closed to this thread; otherwise the test could pass
    // without ever meeting an unreadable folder.
    EXPECT_FALSE(fs::exists(temp.Pfad() / "a" / "gesperrt.txt", verweigert));
    ASSERT_TRUE(verweigert);
    ergebnis = Arbeitsbereichsereignisse::Finde(
        temp.Pfad().string(),
        {"arbeitsbereich:gesperrt.txt", "arbeitsbereich:offen.txt", "arbeitsbereich:tiefer.txt"});
  }).join();
  ::chmod((temp.Pfad() / "a").c_str(), 0755);
  // Sorted so that the comparison does not depend on the order of the search.
  std::sort(ergebnis.begin(), ergebnis.end());
  EXPECT_EQ(ergebnis, (std::vector<std::string>{"arbeitsbereich:offen.txt", "arbeitsbereich:tiefer.txt"}));
}

// Ein geklontes Repository bringt „.vmstudio“ oder seine Dateien als Verknüpfung nach draussen mit:
// geschrieben wird nur, was nach dem Auflösen im Ordner liegt.
TEST(Arbeitsbereich, DateienDesArbeitsbereichsBleibenInIhm) {
  // richteEin prepares the folder before anything is loaded; drinnen tells whether saving must
  // succeed or be refused.
  struct Fall {
    const char* name;
    std::function<void(const fs::path& ordner, const fs::path& draussen)> richteEin;
    bool drinnen;
  };
  const Fall faelle[] = {
      {"ohne .vmstudio", [](const fs::path&, const fs::path&) {}, true},
      {".vmstudio als Ordner",
       [](const fs::path& o, const fs::path&) { fs::create_directory(o / ".vmstudio"); }, true},
      {".vmstudio zeigt in den Ordner",
       [](const fs::path& o, const fs::path&) {
         fs::create_directory(o / "echt");
         // A relative link target counts from the folder holding the link, so this one stays
         // inside the workspace.
         fs::create_directory_symlink("echt", o / ".vmstudio");
       },
       true},
      {".vmstudio zeigt hinaus",
       [](const fs::path& o, const fs::path& d) { fs::create_directory_symlink(d, o / ".vmstudio"); }, false},
      {".vmstudio zeigt hinaus ins Leere",
       [](const fs::path& o, const fs::path& d) {
         // The target does not exist, so the refusal must not depend on finding something at the
         // other end.
         fs::create_directory_symlink(d / "fehlt", o / ".vmstudio");
       },
       false},
      {"die Dateien zeigen hinaus",
       [](const fs::path& o, const fs::path& d) {
         fs::create_directory(o / ".vmstudio");
         fs::create_symlink(d / "h.json", o / ".vmstudio" / "haltepunkte.json");
         // Seen from "repo/.vmstudio", two steps up is the temporary folder, so this relative link
         // leads out just like the absolute one above.
         fs::create_symlink("../../draussen/e.json", o / ".vmstudio" / "einstellungen.json");
       },
       false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    base::TempOrdner temp("studio-arbeitsbereich");
    const fs::path ordner = temp.Pfad() / "repo", draussen = temp.Pfad() / "draussen";
    fs::create_directories(ordner);
    fs::create_directories(draussen);
    f.richteEin(ordner, draussen);

    Haltepunkte punkte;
    // None of the cases has a breakpoint file to read, so the result is the same even where the
    // link leads out.
    EXPECT_EQ(punkte.Lade(ordner), std::nullopt);
    punkte.Schalte((ordner / "a.c").string(), 1);
    Einstellungen einstellungen((temp.Pfad() / "benutzer.json").string(),
                                (ordner / ".vmstudio" / "einstellungen.json").string());
    einstellungen.Setze("editor.tabSize", "2", true);
    if (f.drinnen) {
      EXPECT_TRUE(punkte.Speichere());
      einstellungen.Speichere();
      EXPECT_TRUE(base::LiesDatei(ordner / ".vmstudio" / "haltepunkte.json", 1 << 20).Gelesen());
      EXPECT_EQ(base::LiesDatei(ordner / ".vmstudio" / "einstellungen.json", 1 << 20).bytes,
                "{\n  \"editor.tabSize\": 2\n}");
    } else {
      // Each save has its own try, so the exception of the first does not skip the second.
      for (const auto& schreibe : std::vector<std::function<void()>>{[&] { punkte.Speichere(); },
                                                                     [&] { einstellungen.Speichere(); }}) {
        try {
          schreibe();
          ADD_FAILURE() << "geschrieben";
        } catch (const base::EaFehler& e) {
          const std::string meldung(e.Meldung());
          // The message must name the workspace folder and, as checked next, fit on one line.
          EXPECT_NE(meldung.find("“ führt aus dem Arbeitsbereich „" + ordner.string() + "“ hinaus"),
                    std::string::npos)
              << meldung;
          EXPECT_EQ(meldung.find('\n'), std::string::npos);
        }
      }
    }
    // Holds for every case, and after a refusal it also shows that no file was begun outside
    // before the exception.
    EXPECT_TRUE(fs::is_empty(draussen));
  }
}

}  // namespace
}  // namespace velmor::studio::core
