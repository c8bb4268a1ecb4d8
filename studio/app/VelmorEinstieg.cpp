#include "studio/app/VelmorEinstieg.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>

#include "base/Fehler.h"
#include "studio/app/App.h"
#include "studio/app/Befehlszeile.h"
#include "studio/app/PngDatei.h"
#include "studio/app/Start.h"
#include "studio/core/Prozessbaum.h"
#include "ui/core/Dispatcher.h"
#include "ui/hosts/FensterVerbindung.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"

namespace velmor::studio::app {

namespace {

using Uhr = std::chrono::steady_clock;

// Wie lange der Lauf ohne Anzeige auf den aufgeschobenen Start wartet.
constexpr auto kStartFrist = std::chrono::seconds(20);
constexpr int kMaxBilder = 32;

// So lange ohne Arbeit gilt der Dispatcher nach den Enden als ruhig: die letzten Fortsetzungen
// kommen über den Pool, einen Schritt nach der Trennung, die sie auslöste.
constexpr auto kRuhe = std::chrono::milliseconds(100);

void Pumpe(ui::Dispatcher& d) {
  while (d.Abarbeiten(ui::DispatcherPrioritaet::Hintergrund) > 0) {
  }
}

// Arbeitet ab, bis kRuhe lang nichts mehr kam, höchstens bis zur Frist.
void PumpeBisRuhig(ui::Dispatcher& d, Uhr::time_point frist) {
  auto ruhigSeit = Uhr::now();
  while (Uhr::now() < frist && Uhr::now() - ruhigSeit < kRuhe) {
    int gelaufen = 0;
    try {
      gelaufen = d.Abarbeiten(ui::DispatcherPrioritaet::Hintergrund);
    } catch (...) {
    }
    if (gelaufen > 0)
      ruhigSeit = Uhr::now();
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace

Uhr::duration VelmorEinstieg::EndeFrist() {
  const auto wert = Umgebung("VELMOR_ENDE_FRIST");
  if (!wert || wert->empty() || wert->find_first_not_of("0123456789") != std::string::npos ||
      wert->size() > 3)
    return kEndeFrist;
  return std::min<Uhr::duration>(std::chrono::seconds(std::stoi(*wert)), kEndeFrist);
}

void VelmorEinstieg::Beende(App& app, ui::Dispatcher* dispatcher) {
  const auto& fenster = app.Fenster();
  const auto frist = Uhr::now() + EndeFrist();
  if (fenster && !fenster->WarteAufEnden(frist)) {
    // Ein Kind, das weder antwortet noch endet, hält die Enden auf, die auf es warten. Getötet
    // schliessen seine Rohre: seine Anfragen scheitern, seine Enden laufen weiter.
    std::fprintf(stderr, "%s\n", std::string(kUebrigeKinderText).c_str());
    // Nur das Programm, das „Neu laden“ startete, soll die IDE überleben.
    std::set<pid_t> verschont;
    if (const auto nachfolger = fenster->Nachfolger())
      verschont.insert(*nachfolger);
    core::Prozessbaum::ToeteNachkommen(::getpid(), verschont);
    if (!fenster->WarteAufEnden(Uhr::now() + kNachfrist)) {
      // Was jetzt noch läuft, wartet auf nichts, das sich beenden liesse: das Programm endet ohne
      // die Abbauten, die darauf warten würden.
      std::fprintf(stderr, "Velmor.Studio: Ein Ende läuft auch nach dem Töten der Kindprozesse weiter.\n");
      std::fflush(stderr);
      std::_Exit(0);
    }
  }
  // Was die Enden zuletzt an den UI-Thread schickten, läuft noch, bevor der Dispatcher endet.
  if (dispatcher && !dispatcher->IstBeendet())
    PumpeBisRuhig(*dispatcher, Uhr::now() + kNachfrist);
}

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
  Beende(app, dispatcher.get());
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
      // Ein eigener Dispatcher überdauert die Schleife des Hosts: die Enden laufen nach dem Schliessen
      // weiter, und was sie an den UI-Thread zurückschicken, fände sonst keinen mehr.
      const auto dispatcher = ui::Dispatcher::Erzeuge();
      try {
        status = ui::VelmorApp::Starte(&app, art);
      } catch (...) {
        Beende(app, dispatcher.get());
        dispatcher->Dispose();
        throw;
      }
      // Kein Kind überlebt die IDE: die Enden des Schliessens laufen bis zu ihren Fristen.
      Beende(app, dispatcher.get());
      dispatcher->Dispose();
    }
    return status;
  } catch (...) {
    std::fprintf(stderr, "Velmor.Studio konnte nicht starten: %s\n",
                 Fehlertext(std::current_exception()).c_str());
    return 1;
  }
}

}  // namespace velmor::studio::app
