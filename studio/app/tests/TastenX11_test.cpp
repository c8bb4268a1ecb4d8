// Tasten am gebauten Programm auf einem eigenen Xvfb unter openbox, getippt mit xdotool und ohne
// einen einzigen Klick: die Kürzel wirken gleich nach dem Start, und die zweite Taste von Strg+W E
// tippt kein „e“ in den Editor.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "base/Prozess.h"
#include "base/TempOrdner.h"
#include "base/tests/Orte.h"
#include "studio/core/tests/Warten.h"
#include "ui/hosts/linux/host/tests/X11Schreibtisch.h"

namespace velmor::studio::app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ui::test::Lauf;

// Fragt alle 50 ms: die Bedingungen rufen xdotool oder lesen den Bildschirm.
bool Bis(const std::function<bool()>& bedingung, std::chrono::milliseconds frist) {
  return core::test::WarteBis(bedingung, frist, 50ms);
}

std::string Lies(const fs::path& pfad) {
  std::stringstream s;
  s << std::ifstream(pfad, std::ios::binary).rdbuf();
  return s.str();
}

// Das Programm über einem Arbeitsordner mit main.c, die Datei auf der Befehlszeile, ohne
// Erweiterungs-Host; sein Fenster, sobald openbox es kennt.
class Programmlauf {
 public:
  explicit Programmlauf(const ui::test::X11Schreibtisch& schreibtisch) {
    fs::create_directories(Projekt());
    std::ofstream(Datei(), std::ios::binary) << "int x;\n";
    base::ProzessStart start;
    start.Programm = base::test::Gebaut("studio/app/velmor-studio");
    start.Argumente = {Projekt().string(), Datei().string()};
    start.Umgebung = {{"DISPLAY", schreibtisch.Name()},
                      {"WAYLAND_DISPLAY", std::nullopt},
                      {"VELMOR_UI_HOST", std::nullopt},
                      {"DBUS_SESSION_BUS_ADDRESS", std::nullopt},
                      {"XDG_CONFIG_HOME", (ordner_.Pfad() / "konfiguration").string()}};
    start.Eingabe = start.Ausgabe = base::Umleitung::Verwerfen;
    programm_ = base::Prozess::Starte(start);
    Bis(
        [&] {
          fenster_ = Lauf("xdotool search --name '^projekt .*Velmor.Studio$'");
          while (!fenster_.empty() && (fenster_.back() == '\n' || fenster_.back() == ' '))
            fenster_.pop_back();
          return !fenster_.empty() && fenster_.find('\n') == std::string::npos;
        },
        60s);
    // openbox gibt einem neuen Fenster den Fokus; ohne ihn gingen die Tasten ans Wurzelfenster.
    if (!fenster_.empty() && !Bis([&] { return Aktiv(); }, 10s))
      Lauf("xdotool windowactivate --sync " + fenster_);
  }
  bool Aktiv() const {
    std::string aktiv = Lauf("xdotool getactivewindow");
    while (!aktiv.empty() && (aktiv.back() == '\n' || aktiv.back() == ' '))
      aktiv.pop_back();
    return aktiv == fenster_;
  }
  ~Programmlauf() {
    if (!fenster_.empty())
      Lauf("wmctrl -c 'projekt – Velmor.Studio'");
    auto ende = programm_->Warte(std::chrono::steady_clock::now() + 30s);
    if (!ende) {
      programm_->ToeteGruppe();
      programm_->Warte();
    }
  }
  Programmlauf(const Programmlauf&) = delete;
  Programmlauf& operator=(const Programmlauf&) = delete;

  fs::path Projekt() const { return ordner_.Pfad() / "projekt"; }
  fs::path Datei() const { return Projekt() / "main.c"; }
  const std::string& Fenster() const noexcept { return fenster_; }
  // Tasten an das Fenster mit dem Fokus, wie von der Tastatur.
  void Tasten(const std::string& folge) const { Lauf("xdotool key --delay 60 " + folge); }
  // Ein Ausschnitt des Fensters als PPM-Text.
  std::string Bild(int x, int y, int breite, int hoehe) const {
    return Lauf("import -window " + fenster_ + " -crop " + std::to_string(breite) + "x" +
                std::to_string(hoehe) + "+" + std::to_string(x) + "+" + std::to_string(y) +
                " -depth 8 ppm:-");
  }

 private:
  base::TempOrdner ordner_{"studio-tasten-x11"};
  std::unique_ptr<base::Prozess> programm_;
  std::string fenster_;
};

// Bis der Editor der Datei den Fokus hat: „q“ und Strg+S, bis die Datei mit q beginnt (ein Versuch
// vor dem Öffnen der Datei geht verloren). Gibt den Inhalt danach.
std::string TippeQBisGespeichert(const Programmlauf& p) {
  std::string inhalt;
  Bis(
      [&] {
        p.Tasten("q ctrl+s");
        return Bis(
            [&] {
              inhalt = Lies(p.Datei());
              return inhalt.starts_with("q");
            },
            2s);
      },
      40s);
  return inhalt;
}

TEST(TastenX11, ZweiteTasteEinesKuerzelsTipptNichts) {
  ui::test::X11Schreibtisch schreibtisch({"xdotool"}, "1280x900x24");
  if (!schreibtisch.Bereit())
    GTEST_SKIP() << schreibtisch.Fehlt();
  Programmlauf p(schreibtisch);
  ASSERT_FALSE(p.Fenster().empty()) << Lauf("wmctrl -l");
  const std::string vorher = TippeQBisGespeichert(p);
  ASSERT_TRUE(vorher.starts_with("q") && vorher.ends_with("int x;\n")) << vorher;

  // Strg+W E zeigt die Fehlerliste; gespeichert wird, was der Editor danach hat.
  p.Tasten("ctrl+w e ctrl+s");
  std::this_thread::sleep_for(1500ms);
  EXPECT_EQ(Lies(p.Datei()), vorher);
  // Der Editor hat den Fokus behalten: ein „z“ kommt hinter den q an.
  p.Tasten("z ctrl+s");
  const std::size_t qs = vorher.find_first_not_of('q');
  const std::string soll = vorher.substr(0, qs) + "z" + vorher.substr(qs);
  EXPECT_TRUE(Bis([&] { return Lies(p.Datei()) == soll; }, 10s)) << Lies(p.Datei());
}

TEST(TastenX11, KuerzelGleichNachDemStart) {
  ui::test::X11Schreibtisch schreibtisch({"xdotool"}, "1280x900x24");
  if (!schreibtisch.Bereit())
    GTEST_SKIP() << schreibtisch.Fehlt();
  Programmlauf p(schreibtisch);
  ASSERT_FALSE(p.Fenster().empty()) << Lauf("wmctrl -l");
  // Die rechte Gruppe der Standardanordnung: Eigenschaften vorn, die Haltepunkte in einem Reiter
  // dahinter. Strg+Alt+B holt sie nach vorn, und die Gruppe sieht anders aus.
  const int x = 1280 - 290, y = 120, breite = 280, hoehe = 400;
  std::string davor;
  ASSERT_TRUE(Bis(
      [&] {
        // Ruhig ist die Gruppe, wenn drei Bilder über drei Sekunden gleich sind.
        const std::string a = p.Bild(x, y, breite, hoehe);
        std::this_thread::sleep_for(1500ms);
        const std::string b = p.Bild(x, y, breite, hoehe);
        std::this_thread::sleep_for(1500ms);
        davor = p.Bild(x, y, breite, hoehe);
        return !davor.empty() && a == b && b == davor;
      },
      60s));
  // Ohne die Taste bleibt die Gruppe, wie sie ist; mit ihr wechselt sie.
  std::this_thread::sleep_for(2s);
  ASSERT_EQ(p.Bild(x, y, breite, hoehe), davor);
  p.Tasten("ctrl+alt+b");
  EXPECT_TRUE(Bis([&] { return p.Bild(x, y, breite, hoehe) != davor; }, 5s));
}

}  // namespace
}  // namespace velmor::studio::app
