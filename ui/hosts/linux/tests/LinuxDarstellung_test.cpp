/*
 * Checks how the desktop's look is gathered from environment variables, configuration files and
 * gsettings answers, and how scale factors and change notices are handled. LeseDarstellung gets
 * its three sources as functions, so tests can supply real files, canned answers or failures.
 * Further tests call the small parsers and the rounding rules directly. The last one steps a
 * subscription by hand through its background and UI queues, where a check is finished only after
 * both jobs have run.
 */
#include "ui/hosts/linux/LinuxDarstellung.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <chrono>

#include <condition_variable>

#include <mutex>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "base/Fehler.h"
#include "base/TempOrdner.h"

namespace velmor::ui {
namespace {

// Drops alpha so that the table can hold plain 0xRRGGBB values; alpha is checked separately.
std::uint32_t Rgb(graphics::Color c) {
  return (std::uint32_t{c.R} << 16) | (std::uint32_t{c.G} << 8) | c.B;
}

// Ein Konfigurationsordner mit echten Dateien und gsettings-Antworten, wie das Programm sie druckt.
struct Desktopfall {
  const char* name;
  std::string desktop;
  std::map<std::string, std::string> gsettings;  // Schlüssel ohne Schema-Präfix
  std::string gtk;                               // Inhalt von gtk-3.0/settings.ini, leer: keine Datei
  std::string kde;                               // Inhalt von kdeglobals, leer: keine Datei
  // Goes into GTK_THEME; when empty the variable stays unset.
  std::string gtkThema;
  std::uint32_t akzent;
  bool dunkel;
  bool kontrast;
  std::string schrift;
  // True when animations are switched off, so it is the reverse of the setting's own value.
  bool ruhig;
};

// Nothing means the file could not be opened; an existing empty file gives an empty string.
std::optional<std::string> LiesDatei(const std::string& pfad) {
  std::ifstream f(pfad, std::ios::binary);
  if (!f)
    return std::nullopt;
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(LinuxDarstellung, ZusammenfuehrungUeberEchteDateien) {
  // The rows fix which source wins. Outside KDE an explicit 'prefer-light' beats the GTK file,
  // while 'default' leaves the choice to it. Keys before the [Settings] header do not count, so in
  // the XFCE row Arc-Dark is the theme read, not Adwaita-dark. Accent names are case-sensitive:
  // 'teal' is taken, 'Teal' falls back to the default colour.
  const Desktopfall faelle[] = {
      {"GNOME ohne alles", "ubuntu:GNOME", {}, "", "", "", 0x3584E4, false, false, "Cantarell", false},
      {"prefer-light schlägt GTK dunkel",
       "GNOME",
       {{"color-scheme", "'prefer-light'"}},
       "[Settings]\ngtk-application-prefer-dark-theme=1\n",
       "",
       "",
       0x3584E4,
       false,
       false,
       "Cantarell",
       false},
      {"default lässt GTK dunkel",
       "GNOME",
       {{"color-scheme", "'default'"}},
       "[Settings]\ngtk-application-prefer-dark-theme=TRUE\n",
       "",
       "",
       0x3584E4,
       true,
       false,
       "Cantarell",
       false},
      {"Akzent, Schrift, Kontrast, Animationen",
       "GNOME",
       {{"accent-color", "'teal'\n"},
        {"font-name", "'Inter Variable 11'"},
        {"high-contrast", "true"},
        {"enable-animations", "false"}},
       "",
       "",
       "",
       0x2190A4,
       false,
       true,
       "Inter Variable",
       true},
      {"Akzent gross geschrieben bleibt Standard",
       "GNOME",
       {{"accent-color", "'Teal'"}, {"font-name", "'Source Code Pro'"}},
       "",
       "",
       "",
       0x3584E4,
       false,
       false,
       "Source Code Pro",
       false},
      {"GTK-Thema, Schrift und Animationen aus der Datei",
       "XFCE",
       {},
       "# Kommentar\ngtk-theme-name=Adwaita-dark\n[Settings]\r\ngtk-theme-name = Arc-Dark\r\n"
       "gtk-font-name=DejaVu Sans 10\r\ngtk-enable-animations=False\r\n",
       "",
       "",
       0x3584E4,
       true,
       false,
       "DejaVu Sans",
       true},
      {"GTK_THEME mit :dark", "", {}, "", "", "Adwaita:Dark", 0x3584E4, true, false, "Cantarell", false},
      {"KDE: dunkles Schema, heller Hintergrund",
       "KDE",
       {{"color-scheme", "'prefer-dark'"}},
       "",
       "[General]\nColorScheme=BreezeDark\nAccentColor=61,174,233\nfont=Hack,10,-1,5\n"
       "[Colors:Window]\nBackgroundNormal=239,240,241\n[KDE]\nAnimationDurationFactor=0\n",
       "",
       0x3DAEE9,
       false,
       false,
       "Hack",
       true},
      {"KDE: dunkler Hintergrund, falsche Akzente",
       "KDE",
       {},
       "",
       "[General]\nAccentColor=61,174\n[Colors:Window]\nBackgroundNormal= 20 , 22 ,+24,9\n",
       "",
       0x3DAEE9,
       true,
       false,
       "Noto Sans",
       false},
      {"KDE: Akzent über 255",
       "KDE",
       {},
       "",
       "[General]\nAccentColor=300,1,1\nAccentColor=1,2,3\n",
       "",
       0x3DAEE9,
       false,
       false,
       "Noto Sans",
       false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    base::TempOrdner ordner;
    const std::string konfig = (ordner.Pfad() / "konfig").string();
    std::filesystem::create_directories(konfig + "/gtk-3.0");
    // An empty text creates no file, so these rows also cover a missing file.
    if (!f.gtk.empty())
      std::ofstream(konfig + "/gtk-3.0/settings.ini") << f.gtk;
    if (!f.kde.empty())
      std::ofstream(konfig + "/kdeglobals") << f.kde;
    // The doubled slash at the end of the folder is deliberate input: the paths built from it must
    // still open.
    std::map<std::string, std::string> umgebung = {{"XDG_CURRENT_DESKTOP", f.desktop},
                                                   {"XDG_CONFIG_HOME", konfig + "//"}};
    if (!f.gtkThema.empty())
      umgebung["GTK_THEME"] = f.gtkThema;
    std::vector<std::string> abfragen;
    // The queries arrive on several threads at once, so the list needs a lock.
    std::mutex abfragenSperre;
    const auto d = LinuxWahl::LeseDarstellung(
        [&](const std::string& n) -> std::optional<std::string> {
          auto it = umgebung.find(n);
          return it == umgebung.end() ? std::nullopt : std::optional(it->second);
        },
        LiesDatei,
        [&](const std::string& abfrage) -> std::optional<std::string> {
          std::lock_guard halter(abfragenSperre);
          abfragen.push_back(abfrage);
          // The key is the last word of the query. Without a space rfind gives npos, npos + 1
          // wraps to 0, and the whole text is used.
          const std::string schluessel = abfrage.substr(abfrage.rfind(' ') + 1);
          auto it = f.gsettings.find(schluessel);
          return it == f.gsettings.end() ? std::nullopt : std::optional(it->second);
        });
    // For KDE, 61,174,233 becomes 0x3DAEE9. The incomplete 61,174 and the out-of-range 300,1,1
    // fall back to the default, and a later valid AccentColor does not replace a bad first one.
    EXPECT_EQ(Rgb(d.Akzent), f.akzent);
    EXPECT_EQ(d.Akzent.A, 255);
    // On KDE the window background decides: 239,240,241 is light although the scheme is called
    // BreezeDark. The value 20, 22, +24, 9 still parses as dark, despite its spaces, plus sign and
    // fourth number.
    EXPECT_EQ(d.Dunkel, f.dunkel);
    EXPECT_EQ(d.HoherKontrast, f.kontrast);
    // The size is cut off: 'Inter Variable 11' becomes Inter Variable, and on KDE Hack,10,-1,5
    // ends at the first comma.
    EXPECT_EQ(d.Systemschrift, f.schrift);
    EXPECT_EQ(d.BewegungReduziert, f.ruhig);
    EXPECT_FALSE(d.Kontrastfarben);
    // KDE asks gsettings nothing; every other desktop, even an unknown or unnamed one, asks all
    // five questions.
    EXPECT_EQ(abfragen.size(), f.desktop == "KDE" ? 0u : 5u);
  }
}

// Die fünf Abfragen laufen zugleich: jede wartet, bis alle fünf gestellt sind. Nacheinander gestellt,
// käme keine über das Warten hinaus, und alle Werte blieben leer.
TEST(LinuxDarstellung, GsettingsAbfragenLaufenNebeneinander) {
  std::mutex sperre;
  std::condition_variable neu;
  int gestellt = 0;
  // No file can be read here, so the values checked below can come only from the queries.
  const auto d = LinuxWahl::LeseDarstellung(
      [](const std::string& n) -> std::optional<std::string> {
        if (n == "XDG_CURRENT_DESKTOP")
          return "GNOME";
        if (n == "XDG_CONFIG_HOME")
          return "/nirgends";
        return std::nullopt;
      },
      [](const std::string&) -> std::optional<std::string> { return std::nullopt; },
      [&](const std::string& abfrage) -> std::optional<std::string> {
        std::unique_lock halter(sperre);
        ++gestellt;
        neu.notify_all();
        // Waiting releases the lock, which lets the other queries in to raise the counter. The 30
        // second limit turns queries that run one after another into a failed test, not a hang.
        if (!neu.wait_for(halter, std::chrono::seconds(30), [&] { return gestellt == 5; }))
          return std::nullopt;
        if (abfrage.ends_with("color-scheme"))
          return "'prefer-dark'";
        if (abfrage.ends_with("font-name"))
          return "'Cantarell 11'";
        if (abfrage.ends_with("high-contrast"))
          return "true";
        if (abfrage.ends_with("enable-animations"))
          return "false";
        // An exception in one query must not escape LeseDarstellung or spoil the other four
        // answers.
        throw std::runtime_error("gsettings kaputt");  // accent-color: bleibt beim Vorgabewert
      });
  EXPECT_TRUE(d.Dunkel);
  EXPECT_EQ(d.Systemschrift, "Cantarell");
  EXPECT_TRUE(d.HoherKontrast);
  EXPECT_TRUE(d.BewegungReduziert);
}

TEST(LinuxDarstellung, KonfigurationsordnerAusHome) {
  std::vector<std::string> gelesen;
  LinuxWahl::LeseDarstellung(
      [](const std::string& n) -> std::optional<std::string> {
        if (n == "HOME")
          return "/home/nutzer/";
        // An empty variable counts as unset, so the folder comes from HOME plus .config.
        if (n == "XDG_CONFIG_HOME")
          return "";
        return n == "XDG_CURRENT_DESKTOP" ? std::optional<std::string>("KDE") : std::nullopt;
      },
      [&](const std::string& p) -> std::optional<std::string> {
        gelesen.push_back(p);
        return std::nullopt;
      },
      [](const std::string&) { return std::nullopt; });
  // The slash at the end of HOME is not doubled, and kdeglobals is read before the GTK file.
  EXPECT_EQ(gelesen, (std::vector<std::string>{"/home/nutzer/.config/kdeglobals",
                                               "/home/nutzer/.config/gtk-3.0/settings.ini"}));
  // One lambda fits all three parameters, so each call below leaves out exactly one source.
  auto u = [](const std::string&) { return std::nullopt; };
  EXPECT_THROW(LinuxWahl::LeseDarstellung({}, u, u), base::ArgumentNullFehler);
  EXPECT_THROW(LinuxWahl::LeseDarstellung(u, {}, u), base::ArgumentNullFehler);
  EXPECT_THROW(LinuxWahl::LeseDarstellung(u, u, {}), base::ArgumentNullFehler);
}

TEST(LinuxDarstellung, DesktopUndEinzelleser) {
  // The result is 1 for GNOME, 2 for KDE and 0 for anything else. The list is split at colons and
  // its first known entry wins; empty entries, case and outer spaces do not matter.
  EXPECT_EQ(LinuxDarstellung::Desktop("ubuntu:GNOME"), 1);
  EXPECT_EQ(LinuxDarstellung::Desktop(" kde "), 2);
  EXPECT_EQ(LinuxDarstellung::Desktop("GNOME:KDE"), 1);
  EXPECT_EQ(LinuxDarstellung::Desktop("::KDE:GNOME"), 2);
  EXPECT_EQ(LinuxDarstellung::Desktop("XFCE"), 0);
  EXPECT_EQ(LinuxDarstellung::Desktop(std::nullopt), 0);

  const auto ini =
      LinuxDarstellung::LeseIni("a=vor\n[Settings]\n=leer\nb = 1 = 2\nb=zweiter\n[x\nc=3\n", "Settings");
  // Only b survives. The key a stands before the section, and =leer has no key. The split is at
  // the first equals sign, and the first b wins. The unclosed [x still ends the section, so c is
  // left out.
  EXPECT_EQ(ini, (LinuxDarstellung::Ini{{"b", "1 = 2"}}));
  EXPECT_TRUE(LinuxDarstellung::LeseIni("[]\n[Settings]", "Settings").empty());
  std::string lang = "[S]\n";
  for (int i = 0; i < 10005; ++i)
    lang += "k" + std::to_string(i) + "=v\n";
  // The header uses up one of the 10000 lines, leaving k0 to k9998; the last six keys are dropped.
  EXPECT_EQ(LinuxDarstellung::LeseIni(lang, "S").size(), 9999u);  // 10000 Zeilen samt Kopf

  EXPECT_EQ(LinuxDarstellung::Familie("  Noto Sans Mono 10.5 "), "Noto Sans Mono");
  EXPECT_EQ(LinuxDarstellung::Familie("Cantarell"), "Cantarell");
  // A lone number stays as the name, since removing it would leave nothing.
  EXPECT_EQ(LinuxDarstellung::Familie(" 12"), "12");
  EXPECT_EQ(LinuxDarstellung::Familie(std::string(300, 'x')).size(), 256u);
  EXPECT_EQ(LinuxDarstellung::Ohne("  'x'  "), "x");
  // Empty quotes count as no value, whereas a single quote mark is not a pair and stays as it is.
  EXPECT_EQ(LinuxDarstellung::Ohne("''"), std::nullopt);
  EXPECT_EQ(LinuxDarstellung::Ohne("'"), "'");
  EXPECT_NEAR(LinuxDarstellung::Helligkeit(graphics::Color::FromArgb(255, 255, 255, 255)), 1.0, 1e-12);
}

TEST(Plattformmass, GrenzenUndRundung) {
  // Positive finite factors are limited to 0.25 to 16.
  EXPECT_EQ(Plattformmass::Begrenze(0.1), 0.25);
  EXPECT_EQ(Plattformmass::Begrenze(20), 16);
  // NaN, negative and infinite factors are not clamped to the nearest limit but replaced by 1.
  EXPECT_EQ(Plattformmass::Begrenze(NAN), 1);
  EXPECT_EQ(Plattformmass::Begrenze(-1), 1);
  EXPECT_EQ(Plattformmass::Begrenze(INFINITY), 1);
  // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The result stays within 1 to
  // 16384, so an edge never becomes zero.
  EXPECT_EQ(Plattformmass::Kante(2.5), 2);
  EXPECT_EQ(Plattformmass::Kante(3.5), 4);
  EXPECT_EQ(Plattformmass::Kante(0.2), 1);
  EXPECT_EQ(Plattformmass::Kante(20000), 16384);
  EXPECT_EQ(Plattformmass::Kante(-1e300), 1);
  // 50.5 * 1.5 = 75.75, which rounds to 76.
  EXPECT_EQ(Plattformmass::InPixel(100, 50.5, 1.5), std::make_pair(150, 76));
  EXPECT_EQ(Plattformmass::InEinheiten(150, INFINITY, 1.5), std::make_pair(100.0, 0.0));
  // 144 / 96 = 1.5. The first Xft.dpi entry counts, so the later 96 has no effect.
  EXPECT_EQ(LinuxMass::AusXftDpi("Xft.antialias:\t1\n  Xft.dpi:\t144\nXft.dpi: 96"), 1.5);
  EXPECT_EQ(LinuxMass::AusXftDpi("Xft.dpi:\tgross"), 1);
  // 9600 / 96 would be 100 and is capped at the upper limit of 16.
  EXPECT_EQ(LinuxMass::AusXftDpi("Xft.dpi: 9600"), 16);
  EXPECT_EQ(LinuxMass::AusXftDpi(std::nullopt), 1);
  // The fractional value counts in 120ths: 180 / 120 = 1.5.
  EXPECT_EQ(LinuxMass::AusFraktional(180), 1.5);
}

TEST(DarstellungsAbo, EinNeulesenZugleichUndNurEchteAenderungen) {
  // Both queues only store their work, so the test decides when the background and the UI thread
  // would run.
  std::vector<DarstellungsAbo::Arbeit> hintergrund, ui;
  std::vector<SystemDarstellung> gemeldet;
  SystemDarstellung gelesen;
  gelesen.Systemschrift = "A";
  int gelesenMal = 0;
  bool wirft = false;
  DarstellungsAbo abo(
      [&] {
        ++gelesenMal;
        if (wirft)
          throw std::runtime_error("gsettings hängt");
        return gelesen;
      },
      [&](auto a) { hintergrund.push_back(std::move(a)); }, [&](auto a) { ui.push_back(std::move(a)); },
      [&](const SystemDarstellung& d) { gemeldet.push_back(d); });
  abo.Pruefe();
  abo.Pruefe();
  // The second call found a check under way and queued nothing.
  ASSERT_EQ(hintergrund.size(), 1u);
  // Runs the reader and puts the follow-up job into the UI queue; the report itself comes only
  // with ui[0].
  hintergrund[0]();
  abo.Pruefe();  // noch nicht zurück auf dem UI-Thread: läuft noch
  EXPECT_EQ(hintergrund.size(), 1u);
  ui[0]();
  EXPECT_FALSE(abo.Laeuft());
  ASSERT_EQ(gemeldet.size(), 1u);
  EXPECT_EQ(gemeldet[0].Systemschrift, "A");

  // Gleich nach Wert: keine Meldung; ein Fehler beim Lesen: keine Meldung, das Abo bleibt bereit.
  for (bool f : {false, true}) {
    wirft = f;
    // Emptied so that index 0 is the job of this pass; at() throws if none was queued.
    hintergrund.clear();
    ui.clear();
    abo.Pruefe();
    hintergrund.at(0)();
    // This job must exist after a failed read too, because it ends the running state and allows
    // the next check.
    ui.at(0)();
  }
  EXPECT_EQ(gemeldet.size(), 1u);
  // One read from the first part and two from the loop; the failing one counts because the counter
  // rises before the throw.
  EXPECT_EQ(gelesenMal, 3);
  EXPECT_FALSE(abo.Laeuft());
  // The failed read leaves the last good value in place.
  EXPECT_EQ(abo.Aktuell()->Systemschrift, "A");
}

}  // namespace
}  // namespace velmor::ui
