// LinuxHost::Gsettings und LeseDatei gegen echte Programme und Dateien: Ersatzprogramme namens
// „gsettings“ auf dem Suchpfad und das echte aus libglib2.0-bin mit dem Schlüsseldatei-Speicher in
// einem temporären Konfigurationsordner.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "base/TempOrdner.h"
#include "base/tests/Umgebung.h"
#include "ui/hosts/linux/host/LinuxHost.h"

namespace velmor::ui {
namespace {

namespace fs = std::filesystem;

void Schreibe(const fs::path& pfad, const std::string& inhalt) {
  // The temporary stream closes at the end of the statement, so the content is on file before the
  // next step; Linux refuses to execute a file still open for writing.
  std::ofstream(pfad, std::ios::binary) << inhalt;
}

// Setzt eine Umgebungsvariable für die Dauer eines Tests.
using Variable = base::test::Umgebung;

class GsettingsTest : public ::testing::Test {
 protected:
  // Ein Ersatz für gsettings als Shell-Skript; PATH sucht zuerst hier.
  void Programm(const std::string& rumpf) {
    const auto pfad = ordner_.Pfad() / "gsettings";
    Schreibe(pfad, "#!/bin/sh\n" + rumpf + "\n");
    // A newly written file has no execute permission, and without it the script could not be
    // started by name.
    fs::permissions(pfad, fs::perms::owner_all);
  }
  std::optional<std::string> Frage(const std::string& anfrage = "org.gnome.desktop.interface color-scheme") {
    // The override ends when this function returns. The system folders stay on the path because
    // the scripts call head, tr and sleep.
    Variable pfad("PATH", ordner_.Pfad().string() + ":/usr/bin:/bin");
    return LinuxHost::Gsettings(anfrage);
  }
  base::TempOrdner ordner_;
};

TEST_F(GsettingsTest, AntwortenDerErsatzprogramme) {
  struct Fall {
    const char* name;
    std::string rumpf;
    std::optional<std::string> erwartet;
  };
  // The limit counts UTF-16 units, newline included: 4095 letters plus the one from echo make 4096
  // and pass, one letter more fails. 4096 times 'ä' is 8192 bytes but still 4096 units, and below
  // the cap of 12288 bytes. The 4000000 bytes of error output exceed a pipe's buffer, so that
  // script would hang if they went to an unread pipe.
  const Fall faelle[] = {
      {"Argumente einzeln", "echo \"$1|$2|$3|$#\"", "get|org.gnome.desktop.interface|color-scheme|3\n"},
      {"4096 Zeichen", "head -c 4095 /dev/zero | tr '\\0' a; echo", std::string(4095, 'a') + "\n"},
      {"4097 Zeichen", "head -c 4096 /dev/zero | tr '\\0' a; echo", std::nullopt},
      {"4096 Zeichen in UTF-8", "i=0; while [ $i -lt 4096 ]; do printf 'ä'; i=$((i+1)); done",
       [] {
         std::string s;
         for (int i = 0; i < 4096; ++i)
           s += "ä";
         return s;
       }()},
      {"Exitcode 1", "echo \"'default'\"; exit 1", std::nullopt},
      {"Schwall auf der Fehlerausgabe", "head -c 4000000 /dev/zero >&2; echo \"'ok'\"", "'ok'\n"},
      {"durch ein Signal beendet", "echo x; kill -9 $$", std::nullopt},
  };
  for (const auto& f : faelle) {
    Programm(f.rumpf);
    EXPECT_EQ(Frage(), f.erwartet) << f.name;
  }
}

// Ohne bekannten Sitzungsbus darf gsettings keinen starten (GLib täte es über DISPLAY); ein
// bekannter wird durchgereicht.
TEST_F(GsettingsTest, OhneSitzungsbusStartetKeiner) {
  // The script prints the variable it was started with, so the comparison covers what the child
  // process receives, not what the test process holds.
  Programm("echo \"$DBUS_SESSION_BUS_ADDRESS\"");
  const struct {
    std::optional<std::string> bus;
    std::string erwartet;
  } faelle[] = {
      {std::nullopt, "disabled:\n"},
      {"", "disabled:\n"},
      {"unix:path=/run/user/1/bus", "unix:path=/run/user/1/bus\n"},
  };
  for (const auto& f : faelle) {
    Variable anzeige("DISPLAY", ":77");
    Variable bus("DBUS_SESSION_BUS_ADDRESS", f.bus);
    EXPECT_EQ(Frage(), f.erwartet) << f.bus.value_or("(keiner)");
  }
}

TEST_F(GsettingsTest, HaengerMitOffenerAusgabeWirdSamtGruppeBeendet) {
  // The shell writes the pid of its background sleep here, as the test has no other way to learn
  // it.
  const auto pidDatei = ordner_.Pfad() / "enkel";
  // Ein Enkel hält die Ausgabe offen, der Elternteil wartet auf ihn.
  Programm("sleep 60 & echo $! > '" + pidDatei.string() + "'; echo \"'halb'\"; wait");
  const auto beginn = std::chrono::steady_clock::now();
  // 'halb' was already printed, yet nothing comes back: when the read misses its 2000 ms deadline,
  // Gsettings kills the process group and drops partial output.
  EXPECT_EQ(Frage(), std::nullopt);
  // Kein Zeitziel, nur: die Frist greift, statt ewig zu warten.
  EXPECT_LT(std::chrono::steady_clock::now() - beginn, std::chrono::seconds(30));
  std::ifstream datei(pidDatei);
  pid_t enkel = 0;
  // Without a pid the variable would stay 0, and kill(0, 0) addresses the test's own process
  // group, which always exists.
  ASSERT_TRUE(datei >> enkel);
  bool weg = false;
  // Signal 0 only asks whether the process exists. A killed process still counts until its new
  // parent has reaped it, hence up to 200 tries of 10 ms, about two seconds.
  for (int i = 0; i < 200 && !weg; ++i) {
    weg = kill(enkel, 0) != 0;
    if (!weg)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(weg) << "der Enkel lebt noch";
}

TEST_F(GsettingsTest, FehlendesProgramm) {
  // Only the temporary folder is searched, and it holds no script here. Frage would add /usr/bin,
  // where a real gsettings may be found.
  Variable pfad("PATH", ordner_.Pfad().string());
  EXPECT_EQ(LinuxHost::Gsettings("org.gnome.desktop.interface color-scheme"), std::nullopt);
}

TEST_F(GsettingsTest, DasEchteGsettingsMitSchluesseldatei) {
  if (!fs::exists("/usr/bin/gsettings"))
    GTEST_SKIP() << "gsettings fehlt";
  Variable speicher("GSETTINGS_BACKEND", "keyfile");
  Variable konfiguration("XDG_CONFIG_HOME", ordner_.Pfad().string());
  fs::create_directories(ordner_.Pfad() / "glib-2.0" / "settings");
  // The group name is the schema's path without its outer slashes. The values are in GVariant text
  // form, so the quotes belong to them and reappear in the output below.
  Schreibe(ordner_.Pfad() / "glib-2.0" / "settings" / "keyfile",
           "[org/gnome/desktop/interface]\ncolor-scheme='prefer-dark'\nfont-name='Cantarell 11'\n");
  EXPECT_EQ(LinuxHost::Gsettings("org.gnome.desktop.interface color-scheme"), "'prefer-dark'\n");
  EXPECT_EQ(LinuxHost::Gsettings("org.gnome.desktop.interface font-name"), "'Cantarell 11'\n");
  // Debian 12 kennt den Schlüssel der Akzentfarbe nicht: gsettings scheitert wirklich.
  EXPECT_EQ(LinuxHost::Gsettings("org.gnome.desktop.interface accent-color"), std::nullopt);
  // With no space in the request the whole text becomes the schema argument; the command's failure
  // must arrive as an empty result, not as an exception.
  EXPECT_EQ(LinuxHost::Gsettings("org.gnome.desktop.interface"), std::nullopt);

  // Durch den Host: GNOME im dunklen Modus mit seiner Schrift.
  LinuxHost::Rueckenden keine{[] { return nullptr; }, [] { return nullptr; },
                              [](ILinuxAnzeige&) { return false; }};
  // Reading the appearance never connects, so the factories returning null are not called. This
  // function answers only the host's own lookups; the gsettings process inherits the real
  // environment, which is why XDG_CONFIG_HOME is set in both places.
  LinuxHost host(keine, [&](const std::string& name) -> std::optional<std::string> {
    if (name == "XDG_CURRENT_DESKTOP")
      return "GNOME";
    if (name == "XDG_CONFIG_HOME")
      return ordner_.Pfad().string();
    return std::nullopt;
  });
  // The host has no reading yet, so this first call reads synchronously and needs neither Starte
  // nor a dispatcher.
  const auto d = host.LeseSystemDarstellung();
  EXPECT_TRUE(d.Dunkel);
  // The size is split off the font setting: 'Cantarell 11' leaves the family name.
  EXPECT_EQ(d.Systemschrift, "Cantarell");
}

TEST_F(GsettingsTest, LeseDateiBisEinMebibyte) {
  const auto genau = ordner_.Pfad() / "genau";
  const auto zuviel = ordner_.Pfad() / "zuviel";
  Schreibe(genau, std::string(LinuxHost::kMaxDatei, 'x'));
  // The limit is inclusive: 1048576 bytes are accepted, 1048577 are not.
  Schreibe(zuviel, std::string(LinuxHost::kMaxDatei + 1, 'x'));
  Schreibe(ordner_.Pfad() / "bom", "\xEF\xBB\xBF[Settings]\n\xFF");
  EXPECT_EQ(LinuxHost::LeseDatei(genau.string())->size(), LinuxHost::kMaxDatei);
  EXPECT_EQ(LinuxHost::LeseDatei(zuviel.string()), std::nullopt);
  EXPECT_EQ(LinuxHost::LeseDatei((ordner_.Pfad() / "fehlt").string()), std::nullopt);
  // On Linux a folder can be opened read-only; it is the read that fails, and LeseDatei then
  // returns nothing.
  EXPECT_EQ(LinuxHost::LeseDatei(ordner_.Pfad().string()), std::nullopt);
  // The three-byte order mark is cut off, and 0xFF, which never occurs in valid UTF-8, turns into
  // U+FFFD, the bytes EF BF BD.
  EXPECT_EQ(LinuxHost::LeseDatei((ordner_.Pfad() / "bom").string()), "[Settings]\n\xEF\xBF\xBD");
  // Dateien, deren Grösse stat nicht kennt, werden trotzdem ganz gelesen.
  const auto status = LinuxHost::LeseDatei("/proc/self/status");
  ASSERT_TRUE(status);
  EXPECT_NE(status->find("Pid:"), std::string::npos);
}

}  // namespace
}  // namespace velmor::ui
