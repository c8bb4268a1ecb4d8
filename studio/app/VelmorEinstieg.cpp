#include "studio/app/VelmorEinstieg.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "base/Fehler.h"
#include "studio/app/App.h"
#include "studio/app/Befehlszeile.h"
#include "studio/app/PngDatei.h"
#include "studio/app/Start.h"
#include "ui/core/Dispatcher.h"
#include "ui/hosts/FensterVerbindung.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"

namespace velmor::studio::app {

namespace {

using Uhr = std::chrono::steady_clock;

// Wie lange das Programm nach dem Schliessen auf die Enden wartet; jedes Ende hat darunter seine
// eigene, kürzere Frist.
constexpr auto kEndeFrist = std::chrono::seconds(15);
// Wie lange der Lauf ohne Anzeige auf den aufgeschobenen Start wartet.
constexpr auto kStartFrist = std::chrono::seconds(20);
constexpr int kMaxBilder = 32;

void Pumpe(ui::Dispatcher& d) {
  while (d.Abarbeiten(ui::DispatcherPrioritaet::Hintergrund) > 0) {
  }
}

}  // namespace

std::filesystem::path VelmorEinstieg::Bildpfad() {
  if (auto pfad = Umgebung("VELMOR_BILD"); pfad && !pfad->empty())
    return Befehlszeile::Absolut(*pfad);
  return Befehlszeile::Absolut("velmor-studio.png");
}

int VelmorEinstieg::LaufeOhneAnzeige(App& app, const std::filesystem::path& ziel) {
  // Der eigene Dispatcher überdauert den Lauf des Hosts: danach wird noch gezeichnet und geschlossen.
  std::shared_ptr<ui::Dispatcher> eigener;
  if (!ui::Dispatcher::Aktuell())
    eigener = ui::Dispatcher::Erzeuge();
  const auto dispatcher = ui::Dispatcher::Aktuell();
  ui::HeadlessHost host;
  ui::VelmorApp::Verbinde(&app, ui::HostArt::Headless);
  std::exception_ptr fehler;
  try {
    ui::VelmorApp::Laufe(host, app);
    const auto frist = Uhr::now() + kStartFrist;
    while (!(app.AufgeschobenerStart().IstGueltig() && app.AufgeschobenerStart().IstFertig()) &&
           Uhr::now() < frist) {
      if (dispatcher->Abarbeiten(ui::DispatcherPrioritaet::Hintergrund) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Pumpe(*dispatcher);

    const auto& fenster = app.Fenster();
    if (!fenster || !fenster->Verbindung())
      throw base::UngueltigeOperationFehler("Das Hauptfenster wurde nicht gezeigt.");
    auto hf = std::dynamic_pointer_cast<ui::HeadlessFenster>(fenster->Verbindung()->Fenster());
    if (!hf)
      throw base::UngueltigeOperationFehler("Das Hauptfenster hat kein Fenster des Headless-Hosts.");
    std::int64_t zeit = 0;
    for (int i = 0; i < kMaxBilder && (i == 0 || hf->BildAngefordert()); ++i) {
      zeit += 16;
      hf->Takt(zeit);
      Pumpe(*dispatcher);
    }
    const auto* flaeche = hf->LetzteFlaeche();
    if (!flaeche)
      throw base::UngueltigeOperationFehler("Das Hauptfenster hat kein Bild gezeichnet.");
    SchreibePng(ziel, *flaeche);
    std::fprintf(stderr, "Ohne Anzeige: das Hauptfenster steht als Bild in „%s“.\n", ziel.c_str());
    fenster->Close();
    Pumpe(*dispatcher);
  } catch (...) {
    fehler = std::current_exception();
  }
  ui::VelmorApp::Beende();
  if (app.Fenster())
    app.Fenster()->WarteAufEnden(Uhr::now() + kEndeFrist);
  if (eigener)
    eigener->Dispose();
  if (fehler)
    std::rethrow_exception(fehler);
  return 0;
}

int VelmorEinstieg::Main(int argc, const char* const* argv) {
  try {
    RegistriereBibliotheken();
    App app(Befehlszeile::Lies(argc, argv));
    const auto art = WaehleHost();
    int status = 0;
    if (art == ui::HostArt::Headless) {
      status = LaufeOhneAnzeige(app, Bildpfad());
    } else {
      status = ui::VelmorApp::Starte(&app, art);
      // Kein Kind überlebt die IDE: die Enden des Schliessens laufen bis zu ihren Fristen.
      if (app.Fenster())
        app.Fenster()->WarteAufEnden(Uhr::now() + kEndeFrist);
    }
    return status;
  } catch (...) {
    std::fprintf(stderr, "Velmor.Studio konnte nicht starten: %s\n",
                 Fehlertext(std::current_exception()).c_str());
    return 1;
  }
}

}  // namespace velmor::studio::app
