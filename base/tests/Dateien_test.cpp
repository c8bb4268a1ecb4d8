#include "base/Dateien.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include <gtest/gtest.h>

#include "base/Fehler.h"
#include "base/Zufall.h"

namespace velmor::base {
namespace {

namespace fs = std::filesystem;

class Dateien : public ::testing::Test {
 protected:
  Dateien() : ordner_(fs::temp_directory_path() / ("velmor-dateien-" + ZufallsId())) {
    fs::create_directory(ordner_);
  }
  ~Dateien() override { fs::remove_all(ordner_); }

  static std::string Inhalt(const fs::path& pfad) {
    std::ifstream f(pfad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  static void Lege(const fs::path& pfad, std::string_view inhalt) {
    std::ofstream(pfad, std::ios::binary) << inhalt;
  }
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
  EXPECT_EQ(fs::status(ziel).permissions(), fs::perms(0640));
  SchreibeAtomar(ziel, "");
  EXPECT_EQ(Inhalt(ziel), "");
  EXPECT_EQ(Eintraege(), std::vector<std::string>{"einstellungen.json"});

  // Ein Rest eines abgebrochenen Versuchs stört nicht und verschwindet.
  Lege(ordner_ / "einstellungen.json.neu", "halb");
  SchreibeAtomar(ziel, "ganz");
  EXPECT_EQ(Inhalt(ziel), "ganz");
  EXPECT_EQ(Eintraege(), std::vector<std::string>{"einstellungen.json"});
  EXPECT_THROW(SchreibeAtomar("", "x"), ArgumentFehler);
  EXPECT_THROW(SchreibeAtomar(ordner_ / "", "x"), ArgumentFehler);
}

TEST_F(Dateien, AtomaresSchreibenFolgtVerknuepfungen) {
  Lege(ordner_ / "echt.json", "alt");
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
  for (int i = 0; i < 3; ++i)
    SchreibeAtomarFrisch(ordner_ / "link.c", "neu" + std::to_string(i));
  EXPECT_TRUE(fs::is_symlink(ordner_ / "link.c"));
  EXPECT_EQ(Inhalt(ordner_ / "echt.c"), "neu2");
  EXPECT_EQ(fs::status(ordner_ / "echt.c").permissions(), fs::perms(0640));
  EXPECT_EQ(Inhalt(ordner_ / "echt.c.neu"), "meins");
  EXPECT_EQ(Inhalt(ordner_ / "link.c.neu"), "auch meins");
  fs::create_directories(ordner_ / "ordner.c" / "drin");
  EXPECT_THROW(SchreibeAtomarFrisch(ordner_ / "ordner.c", "x"), EaFehler);
  EXPECT_EQ(Eintraege(),
            (std::vector<std::string>{"echt.c", "echt.c.neu", "link.c", "link.c.neu", "ordner.c"}));
}

TEST_F(Dateien, GescheitertesSchreibenBehaeltDieAlteDatei) {
  struct Fall {
    std::string_view name;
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
         fs::create_directories(o / "a.json.neu" / "drin");
         return o / "a.json";
       }},
  };
  for (const auto& f : faelle) {
    fs::remove_all(ordner_);
    fs::create_directory(ordner_);
    const fs::path ziel = f.richteEin(ordner_);
    const auto vorher = Eintraege();
    const std::string alt = fs::is_regular_file(ziel) ? Inhalt(ziel) : "";
    try {
      SchreibeAtomar(ziel, "neu");
      ADD_FAILURE() << f.name;
    } catch (const EaFehler& e) {
      EXPECT_NE(std::string(e.Meldung()).find("„" + ziel.string() + "“ konnte nicht geschrieben werden: "),
                std::string::npos)
          << e.Meldung();
      EXPECT_NE(e.Fehlernummer(), 0) << f.name;
    }
    EXPECT_EQ(Eintraege(), vorher) << f.name;
    if (fs::is_regular_file(ziel)) {
      EXPECT_EQ(Inhalt(ziel), alt) << f.name;
    }
  }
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
    if (!alt_.count(name)) {
      const char* v = std::getenv(name);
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
  std::map<std::string, std::optional<std::string>> alt_;
};

TEST(Xdg, VariablenUndVorgaben) {
  struct Fall {
    std::optional<std::string> wert;
    std::optional<std::string> erwartet;  // keiner: die Vorgabe unter HOME
  };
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
  EXPECT_TRUE(Heimordner().is_absolute());
  umgebung.Setze("XDG_CONFIG_HOME", "/x/konf");
  EXPECT_EQ(XdgConfigHome(), "/x/konf");
}

TEST(Xdg, DatenOrdnerOhneRelativeEintraege) {
  const std::vector<fs::path> vorgabe = {"/usr/local/share", "/usr/share"};
  struct Fall {
    std::optional<std::string> wert;
    std::vector<fs::path> erwartet;
  };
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
