// Die IDE unter einer Flut von Ausgabe: ein Erweiterungs-Host (dieses Programm selbst als Kind)
// schickt, so schnell er kann, Meldungen „ausgabe/schreiben“ mit je 10 KB in einen Kanal, der im
// Ausgabefenster gezeigt wird. Gemessen wird, wie schnell das Fenster dabei einen Klick auf „Datei“
// beantwortet (vom Eintreffen des Klicks zwischen zwei Runden der Schleife bis zum offenen Menü,
// Ziel unter 100 ms) und wie viel Speicher der Prozess hält (Ziel unter 200 MB), neben demselben
// Lauf mit einem Host, der nach dem Laden schweigt. Der Lauf dreht die Schleife wie der Host der
// Anwendung: jede Runde arbeitet den Dispatcher ab, dann Eingaben, alle 16 ms ein Bild.
//
// Zähler: Klick_ms_max und Klick_ms_median (über alle Klicks des Laufs, je 250 ms einer),
// RSS_MB_max (höchster belegter Speicher des Prozesses), Abgaben (so oft kam Ausgabe der
// Oberfläche im Fenster an).
//
// Gemessen (15 Kerne, Last um 13, 8 s je Lauf): mit Flut Klick höchstens 9,7 ms (Median 2,6 ms),
// 122 MB, 501 Abgaben (eine je Bild); ohne Flut 2,6 ms (2,1 ms), 123 MB. Mit einer Arbeit je Meldung
// in der Schlange des Dispatchers, wie vor dem Zulauf, endete derselbe Lauf unter einer Grenze von
// 6 GB Adressraum mit bad_alloc.

#include <benchmark/benchmark.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/TempOrdner.h"
#include "bench/Zeitsammler.h"
#include "studio/app/App.h"
#include "studio/app/AusgabeFenster.h"
#include "studio/app/Start.h"
#include "studio/core/BefehlsRegister.h"
#include "ui/controls/menus/Menu.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/hosts/FensterVerbindung.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"

namespace {

namespace fs = std::filesystem;
using namespace velmor;
using namespace velmor::studio::app;
using Uhr = std::chrono::steady_clock;

constexpr const char* kHostArt = "VELMOR_BENCH_AUSGABEHOST";
constexpr std::chrono::seconds kDauer{8};
constexpr std::chrono::milliseconds kKlickAbstand{250};

// ---- Der Host: dieses Programm als Kind -----------------------------------------------------------

bool Schreibe(std::string_view b) {
  while (!b.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, b.data(), b.size());
    if (n <= 0)
      return false;
    b.remove_prefix(std::size_t(n));
  }
  return true;
}

bool Rahmen(const std::string& inhalt) {
  return Schreibe("Content-Length: " + std::to_string(inhalt.size()) + "\r\n\r\n" + inhalt);
}

// Liest bis zur Antwort auf "host/laden" und beantwortet sie; false am Ende der Eingabe.
bool Lade() {
  std::string gelesen;
  char puffer[65536];
  for (;;) {
    const auto kopfende = gelesen.find("\r\n\r\n");
    if (kopfende != std::string::npos) {
      const std::size_t laenge = std::strtoul(gelesen.c_str() + gelesen.find(':') + 1, nullptr, 10);
      if (gelesen.size() >= kopfende + 4 + laenge) {
        const std::string inhalt = gelesen.substr(kopfende + 4, laenge);
        gelesen.erase(0, kopfende + 4 + laenge);
        const auto id = inhalt.find("\"id\":");
        if (id != std::string::npos && inhalt.find("\"host/laden\"") != std::string::npos)
          return Rahmen(R"({"jsonrpc":"2.0","id":)" + std::to_string(std::atoll(inhalt.c_str() + id + 5)) +
                        R"(,"result":{"ok":true}})");
        continue;
      }
    }
    const ssize_t n = ::read(STDIN_FILENO, puffer, sizeof puffer);
    if (n <= 0)
      return false;
    gelesen.append(puffer, std::size_t(n));
  }
}

int Host(const std::string& art) {
  ::signal(SIGPIPE, SIG_IGN);
  if (!Lade())
    return 0;
  if (art == "flut") {
    for (long i = 0;; ++i) {
      std::string text;
      for (int z = 0; z < 100; ++z) {
        std::string zeile = std::to_string(i) + "." + std::to_string(z) + " ";
        zeile.resize(99, 'x');
        text += zeile + "\\n";
      }
      if (!Rahmen(R"({"jsonrpc":"2.0","method":"ausgabe/schreiben","params":{"kanal":"flut","text":")" +
                  text + "\"}}"))
        return 0;
    }
  }
  char c;
  while (::read(STDIN_FILENO, &c, 1) > 0) {
  }
  return 0;
}

// ---- Die IDE ----------------------------------------------------------------------------------

double RssMb() {
  long seiten = 0, rss = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &seiten, &rss) != 2)
      rss = 0;
    std::fclose(f);
  }
  return double(rss) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

graphics::Rect ImFenster(const ui::UIElement& e) {
  return ui::Visual::Transformiere(e.LokalZuWurzel(), graphics::Rect{0, 0, e.Lage().Width, e.Lage().Height});
}

void Lauf(benchmark::State& state, const char* art) {
  RegistriereBibliotheken();
  base::TempOrdner konfiguration("studio-bench-konfiguration");
  ::setenv("XDG_CONFIG_HOME", konfiguration.Pfad().c_str(), 1);
  ::setenv(kHostArt, art, 1);
  const std::string selbst = fs::read_symlink("/proc/self/exe").string();
  std::vector<double> klicks;
  double rssMax = 0;
  std::uint64_t abgaben = 0;
  for (auto _ : state) {
    auto dispatcher = ui::Dispatcher::Erzeuge();
    {
      ui::HeadlessHost host;
      App app(Befehlszeile{});
      app.Anpassen = [&](StudioOptionen& o) {
        o.Host = selbst;
        o.Erweiterungsordner = {};
      };
      ui::VelmorApp::Zeige(host, app);
      auto& f = *app.Fenster();
      auto hf = std::dynamic_pointer_cast<ui::HeadlessFenster>(f.Verbindung()->Fenster());
      std::int64_t zeit = 0;
      const auto bild = [&] { hf->Takt(zeit += 16); };
      const auto runde = [&] { dispatcher->Abarbeiten(ui::DispatcherPrioritaet::Hintergrund); };
      // Die Ausgabe zeigen und in ihr den Kanal der Flut, sobald es ihn gibt.
      f.Befehle().AusfuehrenAsync("studio.ansicht.ausgabe", {});
      for (int i = 0; i < 20; ++i) {
        runde();
        bild();
      }
      const auto menue = std::dynamic_pointer_cast<ui::MenuItem>(f.Menueleiste()->Items()[0]);
      const auto datei = ImFenster(*menue);
      const double x = datei.X + datei.Width / 2, y = datei.Y + datei.Height / 2;
      const auto klick = [&](ui::EingabeArt a, ui::ZeigerTasten tasten, ui::ZeigerTasten geaendert) {
        hf->Sende(ui::EingabeEreignis::Zeiger(a, 1, ui::ZeigerArt::Maus, tasten, geaendert,
                                              ui::ModifierKeys::None, ++zeit, x, y, 0.5f));
      };
      auto naechsterKlick = Uhr::now() + kKlickAbstand;
      auto naechstesBild = Uhr::now();
      const auto ende = Uhr::now() + kDauer;
      while (Uhr::now() < ende) {
        runde();
        if (f.Ausgabe()->Gewaehlt() < 0 ||
            f.Ausgabe()->Kanaele()[std::size_t(f.Ausgabe()->Gewaehlt())] != "flut")
          f.Ausgabe()->WaehleKanal("flut");
        if (Uhr::now() >= naechsterKlick) {
          // Der Klick kam zur geplanten Zeit; beantwortet ist er, wenn das Menü offen ist.
          const auto eingetroffen = naechsterKlick;
          klick(ui::EingabeArt::ZeigerBewegt, ui::ZeigerTasten::Keine, ui::ZeigerTasten::Keine);
          klick(ui::EingabeArt::ZeigerGedrueckt, ui::ZeigerTasten::Links, ui::ZeigerTasten::Links);
          klick(ui::EingabeArt::ZeigerLosgelassen, ui::ZeigerTasten::Keine, ui::ZeigerTasten::Links);
          while (!menue->IsSubmenuOpen() && Uhr::now() < ende) {
            runde();
            bild();
          }
          bild();
          klicks.push_back(std::chrono::duration<double, std::milli>(Uhr::now() - eingetroffen).count());
          hf->Sende(ui::EingabeEreignis::Taste(true, ui::Key::Escape, ui::ModifierKeys::None, false, ++zeit));
          hf->Sende(
              ui::EingabeEreignis::Taste(false, ui::Key::Escape, ui::ModifierKeys::None, false, ++zeit));
          naechsterKlick = Uhr::now() + kKlickAbstand;
        }
        if (Uhr::now() >= naechstesBild) {
          bild();
          naechstesBild = Uhr::now() + std::chrono::milliseconds(16);
          rssMax = std::max(rssMax, RssMb());
        }
      }
      abgaben += f.Ausgabe()->Abgaben() + f.Oberflaeche()->Abgaben();
      state.PauseTiming();
      f.Close();
      f.WarteAufEnden(Uhr::now() + std::chrono::seconds(10));
      state.ResumeTiming();
    }
    dispatcher->Dispose();
  }
  std::sort(klicks.begin(), klicks.end());
  state.counters["Klick_ms_max"] = klicks.empty() ? -1 : klicks.back();
  state.counters["Klick_ms_median"] = klicks.empty() ? -1 : klicks[klicks.size() / 2];
  state.counters["Klicks"] = double(klicks.size());
  state.counters["RSS_MB_max"] = rssMax;
  state.counters["Abgaben"] = double(abgaben);
  ::unsetenv(kHostArt);
}

void FlutImGezeigtenKanal(benchmark::State& state) {
  Lauf(state, "flut");
}
void OhneFlut(benchmark::State& state) {
  Lauf(state, "still");
}
BENCHMARK(FlutImGezeigtenKanal)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(OhneFlut)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (const char* art = std::getenv(kHostArt))
    return Host(art);
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("FlutImGezeigtenKanal", "OhneFlut");
  });
}
