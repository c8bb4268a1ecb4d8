// Das gebaute Programm auf einem eigenen Xvfb unter openbox: das Fenster trägt den Namen des
// Arbeitsordners, schliesst über den Fenstermanager (wmctrl -c), und das Programm endet mit 0.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "base/Prozess.h"
#include "base/TempOrdner.h"
#include "base/tests/Orte.h"
#include "studio/core/tests/Warten.h"
#include "ui/hosts/linux/x11/tests/Xvfb.h"

namespace velmor::studio::app {
namespace {

using namespace std::chrono_literals;

// Returns what the command writes to standard output. The exit status is dropped, so a failed
// command, a failed popen and a silent command all give the empty string.
std::string Lauf(const std::string& befehl) {
  std::string text;
  if (FILE* f = popen((befehl + " 2>/dev/null").c_str(), "r")) {
    char puffer[512];
    std::size_t n;
    // fread sets no terminating zero, so the block is appended with its length; 0 means end or
    // error and ends the loop.
    while ((n = fread(puffer, 1, sizeof puffer, f)) > 0)
      text.append(puffer, n);
    pclose(f);
  }
  return text;
}

// The shell prints a path or name for a command it finds and nothing otherwise, so empty output
// means missing.
bool Vorhanden(const char* programm) {
  return !Lauf(std::string("command -v ") + programm).empty();
}

// Fragt alle 50 ms: die Bedingungen rufen xdotool oder lesen den Bildschirm.
bool Bis(const std::function<bool()>& bedingung, std::chrono::milliseconds frist) {
  return core::test::WarteBis(bedingung, frist, 50ms);
}

TEST(ProgrammX11, FensterMitArbeitsordnerUndEndeUeberDenFenstermanager) {
  ui::test::Xvfb xvfb({"-noreset"}, "1600x1000x24");
  if (!xvfb.Laeuft())
    GTEST_SKIP() << "Xvfb fehlt";
  for (const char* p : {"openbox", "wmctrl"})
    if (!Vorhanden(p))
      GTEST_SKIP() << p << " fehlt";
  // Put before a command, this sets the display for that one call only; the environment of the
  // test process stays as it is.
  const std::string anzeige = "DISPLAY=" + xvfb.Name() + " ";
  base::ProzessStart wm;
  wm.Programm = "openbox";
  wm.Argumente = {"--sm-disable"};
  wm.Umgebung = {{"DISPLAY", xvfb.Name()}};
  wm.Eingabe = wm.Ausgabe = wm.Fehlerausgabe = base::Umleitung::Verwerfen;
  auto fenstermanager = base::Prozess::Starte(wm);
  // The program starts only once the window manager reports its name, because wmctrl needs a
  // running one to list and close the window.
  ASSERT_TRUE(Bis([&] { return Lauf(anzeige + "wmctrl -m").find("Openbox") != std::string::npos; }, 10s));

  base::TempOrdner t("studio-x11");
  const auto arbeit = t.Pfad() / "projekt";
  std::filesystem::create_directories(arbeit);
  base::ProzessStart start;
  start.Programm = base::test::Gebaut("studio/app/velmor-studio");
  start.Argumente = {arbeit.string()};
  // The configuration directory lies in the temporary folder, so the settings file checked at the
  // end can only come from this run.
  start.Umgebung = {{"DISPLAY", xvfb.Name()},
                    {"WAYLAND_DISPLAY", std::nullopt},
                    {"VELMOR_UI_HOST", std::nullopt},
                    {"XDG_CONFIG_HOME", (t.Pfad() / "konfiguration").string()}};
  start.Eingabe = start.Ausgabe = base::Umleitung::Verwerfen;
  auto programm = base::Prozess::Starte(start);
  const std::string titel = "projekt – Velmor.Studio";
  const bool gezeigt = Bis([&] { return Lauf(anzeige + "wmctrl -l").find(titel) != std::string::npos; }, 60s);
  EXPECT_TRUE(gezeigt) << Lauf(anzeige + "wmctrl -l");
  // wmctrl -c requests closing instead of killing the process, so the program can still write its
  // settings and return 0. The quotes keep the title with its spaces one argument.
  if (gezeigt)
    Lauf(anzeige + "wmctrl -c '" + titel + "'");
  // An empty result means the deadline passed. The group is then killed and awaited without a
  // deadline, so that ende holds a value before its code is read below.
  auto ende = programm->Warte(std::chrono::steady_clock::now() + 60s);
  if (!ende) {
    programm->ToeteGruppe();
    ende = programm->Warte();
    ADD_FAILURE() << "Das Programm endet nicht: " << programm->Fehlerausgabe()->LiesAlles();
  }
  EXPECT_EQ(ende->Code, 0) << programm->Fehlerausgabe()->LiesAlles();
  // Geschlossen ist auch die Einstellungsdatei geschrieben.
  EXPECT_TRUE(std::filesystem::exists(t.Pfad() / "konfiguration" / "velmor-studio" / "einstellungen.json"));
  fenstermanager->BeendeGruppe(500ms);
}

}  // namespace
}  // namespace velmor::studio::app
