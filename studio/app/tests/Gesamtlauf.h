#pragma once

// Der Rahmen der Gesamtläufe: die IDE als Ganzes über einem echten C-Projekt, einmal als gebautes
// Programm auf einem eigenen Xvfb unter openbox und einmal eingebettet im Testprozess auf dem
// Headless-Host, beide mit derselben Umgebung.
//
// Der Aufbau in einem temporären Ordner:
//   projekt/                  eine Kopie von tests/data/cprojekt (Makefile, Quellen, compile_flags.txt)
//   programm/velmor-studio    das gebaute Programm (oder das aus VELMOR_GESAMT_PROGRAMM)
//   programm/host/Velmor.Studio.Host   der Ersatz-Host der Kerndienste (mit Hostart::Mitgeliefert
//                             das gebaute Programm des Hosts und daneben die mitgelieferten
//                             Erweiterungen statt der C-Erweiterung der Testdaten)
//   programm/erweiterungen/c/ die C-Erweiterung aus tests/data/erweiterung-c; was der Ersatz-Host
//                             für sie tut (clangd starten, die make-Aufgabe mit einem Fehlermuster
//                             für gcc, ein Startprofil, das vorher baut, lldb-vscode-14 als
//                             Debug-Adapter), steht in ihrer „ersatz.json“
//   konfiguration/            XDG_CONFIG_HOME des Programms
//   schriften/fonts/          die festen Schriften (DejaVu) als einzige Schriftquelle
//   bin/gsettings             ein Ersatz, der ein festes Aussehen meldet
//
// Der Ersatz-Host beantwortet das Laden erst, wenn das Tor offen ist (SchliesseTor, OeffneTor): so
// lässt sich der Zustand während des Ladens in beiden Läufen festhalten.
//
// Wer einen Gesamtlauf schreibt, baut den Rahmen, startet das Programm mit Starte() oder die
// eingebettete IDE mit Eingebettet() und vergleicht, was er sieht.

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/JsonLeser.h"
#include "base/JsonWert.h"
#include "base/Prozess.h"
#include "base/TempOrdner.h"
#include "base/tests/Orte.h"
#include "base/tests/Umgebung.h"
#include "graphics/PixelFlaeche.h"
#include "protocols/Datensatz.h"
#include "studio/app/tests/Studiolauf.h"
#include "ui/hosts/Host.h"
#include "ui/hosts/linux/host/tests/X11Schreibtisch.h"

namespace velmor::studio::app::test {

namespace gesamt {

// Wartet, bis die Bedingung gilt, höchstens die Frist lang; alle 50 ms gefragt.
template <class F>
bool Bis(F bedingung, std::chrono::seconds frist) {
  const auto ende = std::chrono::steady_clock::now() + frist;
  while (!bedingung()) {
    if (std::chrono::steady_clock::now() > ende)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// Wartet höchstens die Frist auf das Ende des Programms (sonst wird seine Gruppe getötet und das
// ein Fehler), prüft, dass es mit 0 endete, und gibt seine Fehlerausgabe. Die Fehlerausgabe wird dabei
// laufend gelesen: ein Programm, das mehr schreibt, als ein Rohr fasst (den Bericht eines Sanitizers), hinge
// sonst an seinem Schreiben, statt zu enden. Hält ein Nachfolger, der sie erbte, sie offen, wird nach dem
// Ende des Programms nur noch kurz gelesen.
inline std::string EndetMitNull(base::Prozess& programm,
                                std::chrono::seconds frist = std::chrono::seconds(60)) {
  const auto strom = programm.Fehlerausgabe();
  std::mutex sperre;
  std::condition_variable fertig;
  std::string text;
  bool gelesen = false;
  std::thread leser([&] {
    std::string stueck(4096, '\0');
    for (;;) {
      std::size_t n = 0;
      try {
        n = strom->Lies(std::as_writable_bytes(std::span(stueck)));
      } catch (...) {
      }
      std::lock_guard halter(sperre);
      if (n == 0) {
        gelesen = true;
        fertig.notify_all();
        return;
      }
      text.append(stueck, 0, n);
    }
  });
  auto ende = programm.Warte(std::chrono::steady_clock::now() + frist);
  const bool endete = ende.has_value();
  if (!endete) {
    programm.ToeteGruppe();
    ende = programm.Warte();
  }
  {
    std::unique_lock halter(sperre);
    fertig.wait_for(halter, std::chrono::seconds(5), [&] { return gelesen; });
  }
  strom->Schliesse();
  leser.join();
  if (!endete)
    ADD_FAILURE() << "Das Programm endet nicht: " << text;
  EXPECT_EQ(ende->Code, 0) << text;
  return text;
}

// Die Kennung des einen Fensters der Anzeige, dessen Titel das Muster (ein regulärer Ausdruck von
// xdotool, der den Gedankenstrich nicht sicher kennt) trifft, sobald es
// genau eines gibt; leer nach der Frist. anzeige ist die Vorsilbe „DISPLAY=… “ der Befehle.
inline std::string SucheFenster(const std::string& anzeige, const std::string& muster,
                                std::chrono::seconds frist) {
  std::string fenster;
  const bool gefunden = Bis(
      [&] {
        fenster = ui::test::Lauf(anzeige + "xdotool search --name '" + muster + "'");
        while (!fenster.empty() && (fenster.back() == '\n' || fenster.back() == ' '))
          fenster.pop_back();
        return !fenster.empty() && fenster.find('\n') == std::string::npos;
      },
      frist);
  return gefunden ? fenster : std::string();
}

inline std::string LiesText(const std::filesystem::path& pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
}

// Ein Bild aus RGB-Tripeln, Zeile für Zeile.
struct RgbBild {
  int Breite = 0;
  int Hoehe = 0;
  std::vector<std::uint8_t> Daten;

  // Die Farben einer Fläche, wie ein Bildschirm mit 24 Bit Tiefe sie zeigt: die Kanäle ohne Alpha.
  static RgbBild Aus(const graphics::PixelFlaeche& f) {
    RgbBild b{f.Breite(), f.Hoehe(), {}};
    b.Daten.reserve(std::size_t(b.Breite) * b.Hoehe * 3);
    for (std::size_t i = 0; i < std::size_t(b.Breite) * b.Hoehe; ++i) {
      const std::uint32_t p = f.Pixel()[i];
      b.Daten.push_back(std::uint8_t(p >> 16));
      b.Daten.push_back(std::uint8_t(p >> 8));
      b.Daten.push_back(std::uint8_t(p));
    }
    return b;
  }

  // Ein binäres PPM (P6, Tiefe 255), wie ImageMagick es schreibt; sonst leer.
  static std::optional<RgbBild> AusPpm(const std::string& text) {
    std::size_t i = 0;
    const auto wort = [&]() -> std::string {
      for (;;) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
          ++i;
        if (i < text.size() && text[i] == '#') {
          while (i < text.size() && text[i] != '\n')
            ++i;
          continue;
        }
        break;
      }
      const std::size_t anfang = i;
      while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
      return text.substr(anfang, i - anfang);
    };
    if (wort() != "P6")
      return std::nullopt;
    RgbBild b;
    try {
      b.Breite = std::stoi(wort());
      b.Hoehe = std::stoi(wort());
      if (std::stoi(wort()) != 255)
        return std::nullopt;
    } catch (const std::exception&) {
      return std::nullopt;
    }
    ++i;  // das eine Trennzeichen vor den Daten
    const std::size_t laenge = std::size_t(b.Breite) * b.Hoehe * 3;
    if (b.Breite <= 0 || b.Hoehe <= 0 || text.size() < i + laenge)
      return std::nullopt;
    b.Daten.assign(text.begin() + std::ptrdiff_t(i), text.begin() + std::ptrdiff_t(i + laenge));
    return b;
  }

  // Ein Rechteck des Bilds, an den Rändern beschnitten.
  RgbBild Ausschnitt(int x, int y, int breite, int hoehe) const {
    x = std::clamp(x, 0, Breite);
    y = std::clamp(y, 0, Hoehe);
    RgbBild b{std::min(breite, Breite - x), std::min(hoehe, Hoehe - y), {}};
    for (int z = 0; z < b.Hoehe; ++z) {
      const auto anfang = Daten.begin() + (std::ptrdiff_t(y + z) * Breite + x) * 3;
      b.Daten.insert(b.Daten.end(), anfang, anfang + std::ptrdiff_t(b.Breite) * 3);
    }
    return b;
  }

  // Das Bild als binäres PPM.
  std::string Ppm() const {
    std::string text = "P6\n" + std::to_string(Breite) + " " + std::to_string(Hoehe) + "\n255\n";
    text.append(Daten.begin(), Daten.end());
    return text;
  }

  // Wie viele Pixel sich unterscheiden; bei anderer Grösse alle.
  std::size_t Abweichungen(const RgbBild& b) const {
    if (Breite != b.Breite || Hoehe != b.Hoehe)
      return std::size_t(std::max(Breite * Hoehe, b.Breite * b.Hoehe));
    std::size_t n = 0;
    for (std::size_t i = 0; i < Daten.size(); i += 3)
      n += !GleichesPixel(b, i);
    return n;
  }

  // Wo sich zwei Bilder unterscheiden, für die Meldung eines Tests: die Zahl der Pixel, das Rechteck
  // um sie und das erste mit beiden Farben.
  std::string Unterschied(const RgbBild& soll) const {
    if (Breite != soll.Breite || Hoehe != soll.Hoehe)
      return "Grösse " + std::to_string(Breite) + "x" + std::to_string(Hoehe) + " statt " +
             std::to_string(soll.Breite) + "x" + std::to_string(soll.Hoehe);
    std::size_t n = 0;
    int links = Breite, rechts = -1, oben = Hoehe, unten = -1;
    std::size_t erstes = Daten.size();
    for (std::size_t i = 0; i + 2 < Daten.size(); i += 3) {
      if (GleichesPixel(soll, i))
        continue;
      const int x = int(i / 3 % std::size_t(Breite)), y = int(i / 3 / std::size_t(Breite));
      links = std::min(links, x);
      rechts = std::max(rechts, x);
      oben = std::min(oben, y);
      unten = std::max(unten, y);
      erstes = std::min(erstes, i);
      ++n;
    }
    if (n == 0)
      return "gleich";
    const auto farbe = [](const std::vector<std::uint8_t>& d, std::size_t i) {
      char text[8];
      std::snprintf(text, sizeof text, "#%02x%02x%02x", d[i], d[i + 1], d[i + 2]);
      return std::string(text);
    };
    return std::to_string(n) + " Pixel weichen ab, in x " + std::to_string(links) + "–" +
           std::to_string(rechts) + ", y " + std::to_string(oben) + "–" + std::to_string(unten) +
           "; das erste bei (" + std::to_string(erstes / 3 % std::size_t(Breite)) + ", " +
           std::to_string(erstes / 3 / std::size_t(Breite)) + ") ist " + farbe(Daten, erstes) + " statt " +
           farbe(soll.Daten, erstes);
  }

 private:
  // Ob das Pixel, dessen Rot bei i liegt, in beiden Bildern (gleicher Grösse) dieselbe Farbe hat.
  bool GleichesPixel(const RgbBild& b, std::size_t i) const {
    return Daten[i] == b.Daten[i] && Daten[i + 1] == b.Daten[i + 1] && Daten[i + 2] == b.Daten[i + 2];
  }
};

// Das Bild eines Fensters der Anzeige (anzeige ist die Vorsilbe „DISPLAY=… “), mit import gelesen;
// vomSchirm liest vom Wurzelfenster, also auch, was über dem Fenster liegt.
inline std::optional<RgbBild> FensterBild(const std::string& anzeige, const std::string& fenster,
                                          bool vomSchirm = false) {
  return RgbBild::AusPpm(ui::test::Lauf(anzeige + "import " + (vomSchirm ? "-screen " : "") + "-window " +
                                        fenster + " -depth 8 ppm:-"));
}

// Wartet höchstens die Frist, bis das Fenster ein Bild zeigt, an dem unterschied nichts findet
// („gleich“); sonst sagt die Meldung, wo das letzte Bild abwich.
inline ::testing::AssertionResult ZeigtBis(const std::string& anzeige, const std::string& fenster,
                                           const std::function<std::string(const RgbBild&)>& unterschied,
                                           std::chrono::seconds frist = std::chrono::seconds(60),
                                           bool vomSchirm = false) {
  std::string zuletzt = "kein Bild";
  const bool gleich = Bis(
      [&] {
        const auto bild = FensterBild(anzeige, fenster, vomSchirm);
        zuletzt = bild ? unterschied(*bild) : "kein Bild";
        return zuletzt == "gleich";
      },
      frist);
  return gleich ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << zuletzt;
}

// Dasselbe für das ganze Bild des Fensters.
inline ::testing::AssertionResult ZeigtBis(const std::string& anzeige, const std::string& fenster,
                                           const RgbBild& soll,
                                           std::chrono::seconds frist = std::chrono::seconds(60),
                                           bool vomSchirm = false) {
  return ZeigtBis(
      anzeige, fenster, [&soll](const RgbBild& ist) { return ist.Unterschied(soll); }, frist, vomSchirm);
}

// Die lebenden Prozesse (keine Zombies), deren Elternprozess dieser ist.
inline std::set<int> Kinder() {
  std::set<int> kinder;
  const int selbst = ::getpid();
  std::error_code fehler;
  for (const auto& e : std::filesystem::directory_iterator("/proc", fehler)) {
    const std::string name = e.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
      continue;
    const std::string stat = LiesText(e.path() / "stat");
    // pid (name) zustand eltern ...: der Name darf Klammern und Leerzeichen enthalten.
    const std::size_t zu = stat.rfind(')');
    if (zu == std::string::npos || zu + 4 >= stat.size())
      continue;
    const char zustand = stat[zu + 2];
    const int eltern = std::atoi(stat.c_str() + zu + 4);
    if (eltern == selbst && zustand != 'Z' && zustand != 'X')
      kinder.insert(std::stoi(name));
  }
  return kinder;
}

// Der Name eines Prozesses aus /proc, ohne Zeilenende.
inline std::string Prozessname(int pid) {
  std::string name = LiesText("/proc/" + std::to_string(pid) + "/comm");
  while (!name.empty() && name.back() == '\n')
    name.pop_back();
  return name;
}

}  // namespace gesamt

class Gesamtlauf {
 public:
  // Das Aussehen, das der gsettings-Ersatz meldet, wie der Linux-Host es daraus liest: dunkel, der
  // blaue Akzent von GNOME, DejaVu Sans, ohne Bewegung.
  static ui::SystemDarstellung Aussehen() {
    ui::SystemDarstellung d;
    d.Akzent = graphics::Color::FromArgb(255, 0x35, 0x84, 0xE4);
    d.Dunkel = true;
    d.Systemschrift = "DejaVu Sans";
    d.BewegungReduziert = true;
    return d;
  }

  // Welcher Host neben dem Programm liegt: der Ersatz-Host mit der C-Erweiterung der Testdaten oder
  // das gebaute Programm des Hosts mit den mitgelieferten Erweiterungen, wie ./run sie hat.
  enum class Hostart { Ersatz, Mitgeliefert };

  explicit Gesamtlauf(Hostart art = Hostart::Ersatz)
      : wurzel_(ordner_.Pfad()),
        schriftenDaten_("XDG_DATA_DIRS", (Wurzel() / "schriften").string()),
        schriftenHeim_("XDG_DATA_HOME", (Wurzel() / "daten-heim").string()),
        heim_("HOME", (Wurzel() / "heim").string()),
        pfad_("PATH", (Wurzel() / "bin").string() + ":" + AlterPfad()),
        desktop_("XDG_CURRENT_DESKTOP", std::nullopt),
        gtk_("GTK_THEME", std::nullopt),
        leise_("VELMOR_ERSATZHOST_LEISE", "1"),
        aktiviert_("VELMOR_ERSATZHOST_AKTIVIERT", Skript("aktiviert")),
        antworten_("VELMOR_ERSATZHOST_ANTWORTEN", Skript("antworten")),
        tor_("VELMOR_ERSATZHOST_TOR", (Wurzel() / "tor").string()) {
    namespace fs = std::filesystem;
    // Was die IDE zurücklässt, fällt an diesen Prozess: so sieht der Test jedes übrig gebliebene Kind.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    fs::create_directories(Wurzel() / "heim");
    fs::copy(base::test::Testdaten() / "cprojekt", Projekt(), fs::copy_options::recursive);
    fs::create_directories(Programmordner() / "host");
    fs::create_directories(Programmordner() / "erweiterungen");
    fs::copy_file(GebautesProgramm(), Programm());
    if (art == Hostart::Mitgeliefert) {
      fs::copy_file(base::test::Gebaut("studio/app/host/Velmor.Studio.Host"), Host());
      fs::copy(base::test::Gebaut("studio/app/erweiterungen"), Programmordner() / "erweiterungen",
               fs::copy_options::recursive);
    } else {
      fs::copy_file(base::test::Gebaut(VELMOR_ERSATZHOST), Host());
      fs::copy(base::test::Testdaten() / "erweiterung-c", Programmordner() / "erweiterungen" / "c",
               fs::copy_options::recursive);
    }

    // Die festen Schriften: nur DejaVu, in jedem Lauf dieselben Dateien.
    const fs::path schriften = Wurzel() / "schriften" / "fonts";
    fs::create_directories(schriften);
    for (const auto& e : fs::directory_iterator("/usr/share/fonts/truetype/dejavu"))
      if (e.path().extension() == ".ttf")
        fs::create_symlink(e.path(), schriften / e.path().filename());

    // gsettings antwortet wie ein GNOME mit festen Werten; unbekannte Schlüssel scheitern.
    fs::create_directories(Wurzel() / "bin");
    const fs::path gsettings = Wurzel() / "bin" / "gsettings";
    std::ofstream(gsettings) << "#!/bin/sh\n"
                                "case \"$3\" in\n"
                                "  color-scheme) echo \"'prefer-dark'\" ;;\n"
                                "  accent-color) echo \"'blue'\" ;;\n"
                                "  font-name) echo \"'DejaVu Sans 10'\" ;;\n"
                                "  high-contrast) echo false ;;\n"
                                "  enable-animations) echo false ;;\n"
                                "  *) exit 1 ;;\n"
                                "esac\n";
    fs::permissions(gsettings, fs::perms::owner_all);
    OeffneTor();
  }

  // Solange das Tor zu ist, hält der Ersatz-Host die IDE beim Laden der Erweiterungen an.
  void SchliesseTor() const { std::filesystem::remove(Wurzel() / "tor"); }
  void OeffneTor() const { std::ofstream(Wurzel() / "tor") << "offen\n"; }

  const std::filesystem::path& Wurzel() const noexcept { return wurzel_; }
  std::filesystem::path Projekt() const { return Wurzel() / "cprojekt"; }
  std::filesystem::path Programmordner() const { return Wurzel() / "programm"; }
  std::filesystem::path Programm() const { return Programmordner() / "velmor-studio"; }
  std::filesystem::path Host() const { return Programmordner() / "host" / "Velmor.Studio.Host"; }
  std::filesystem::path Konfiguration() const { return Wurzel() / "konfiguration"; }

  // Das Programm auf der Anzeige, mit dem Projekt als Arbeitsordner und eigenem Konfigurationsordner;
  // weitere Argumente (Dateien) nach dem Projekt.
  std::unique_ptr<base::Prozess> Starte(const std::string& anzeige,
                                        const std::vector<std::string>& weitere = {}) const {
    base::ProzessStart start;
    start.Programm = Programm().string();
    start.Argumente = {Projekt().string()};
    start.Argumente.insert(start.Argumente.end(), weitere.begin(), weitere.end());
    start.Umgebung = {{"DISPLAY", anzeige},
                      {"WAYLAND_DISPLAY", std::nullopt},
                      {"VELMOR_UI_HOST", std::nullopt},
                      {"DBUS_SESSION_BUS_ADDRESS", std::nullopt},
                      {"XDG_CONFIG_HOME", Konfiguration().string()}};
    start.Eingabe = start.Ausgabe = base::Umleitung::Verwerfen;
    return base::Prozess::Starte(start);
  }

  // Dieselbe Vorbereitung für die eingebettete IDE: Projekt, Host, Erweiterungen und Aussehen.
  Studiolauf::Vorbereitung Eingebettet() const {
    return Studiolauf::Vorbereitung()
        .Mit({Projekt().string()})
        .Host(Host().string())
        .Erweiterungen({(Programmordner() / "erweiterungen").string()})
        .Aussehen(std::optional<ui::SystemDarstellung>(Aussehen()));
  }

 private:
  // Das Programm dieses Baums (im Baum debug mit den Sanitizern, die auch im Programm wachen);
  // VELMOR_GESAMT_PROGRAMM nennt ein anderes, etwa das des Baums release, der selbst keine Tests baut.
  static std::filesystem::path GebautesProgramm() {
    if (const char* p = std::getenv("VELMOR_GESAMT_PROGRAMM"); p && *p)
      return p;
    return base::test::Gebaut("studio/app/velmor-studio");
  }
  static std::string AlterPfad() {
    const char* p = std::getenv("PATH");
    return p ? p : "/usr/bin:/bin";
  }
  // Ein Teil aus „ersatz.json“ der C-Erweiterung als JSON-Text.
  static std::string Skript(const char* teil) {
    const auto text = gesamt::LiesText(base::test::Testdaten() / "erweiterung-c" / "ersatz.json");
    const base::JsonWert wert = base::JsonLeser().Lies(text);
    const base::JsonWert* t = wert.Finde(teil);
    return t ? protocols::RohJson(*t).AlsText() : "null";
  }

  base::TempOrdner ordner_{"studio-gesamt"};
  std::filesystem::path wurzel_;
  base::test::Umgebung schriftenDaten_;
  base::test::Umgebung schriftenHeim_;
  base::test::Umgebung heim_;
  base::test::Umgebung pfad_;
  base::test::Umgebung desktop_;
  base::test::Umgebung gtk_;
  base::test::Umgebung leise_;
  base::test::Umgebung aktiviert_;
  base::test::Umgebung antworten_;
  base::test::Umgebung tor_;
};

namespace gesamt {

// Ein Bild über ImageMagick als PPM gelesen, oder keines.
inline std::optional<RgbBild> LiesBild(const std::filesystem::path& datei) {
  return RgbBild::AusPpm(ui::test::Lauf("convert '" + datei.string() + "' -depth 8 ppm:-"));
}

// Das Goldbild name unter tests/data/gold; VELMOR_GOLD_NEU=1 schreibt es vorher aus dem eingebetteten
// Bild neu (über ein PPM im Ordner des Rahmens).
inline std::optional<RgbBild> Gold(const Gesamtlauf& rahmen, const std::string& name,
                                   const RgbBild& eingebettet) {
  const std::filesystem::path datei = base::test::Testdaten() / "gold" / name;
  if (const char* neu = std::getenv("VELMOR_GOLD_NEU"); neu && std::string(neu) == "1") {
    std::filesystem::create_directories(datei.parent_path());
    const auto ppm = rahmen.Wurzel() / (name + ".ppm");
    std::ofstream(ppm, std::ios::binary) << eingebettet.Ppm();
    ui::test::Lauf("convert '" + ppm.string() + "' '" + datei.string() + "'");
  }
  return LiesBild(datei);
}

}  // namespace gesamt

}  // namespace velmor::studio::app::test
