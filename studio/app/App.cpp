#include "studio/app/App.h"

#include "base/Uhr.h"
#include "base/Verzoegerung.h"

#include "studio/app/AusgabeFenster.h"
#include "studio/app/Start.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Dispatcher.h"

namespace velmor::studio::app {

App::App(Befehlszeile befehlszeile) : befehlszeile_(std::move(befehlszeile)) {}

App::~App() = default;

void App::BeimStart(ui::IVelmorHost& host) {
  darstellung_ = host.LeseSystemDarstellung();
}

std::shared_ptr<ui::IAnwendungsfenster> App::ErzeugeHauptfenster() {
  auto optionen = StudioOptionen::Standard(befehlszeile_.Arbeitsordner, darstellung_);
  if (Anpassen)
    Anpassen(optionen);
  fenster_ = ui::Neu<Hauptfenster>(&optionen);

  // Ab hier beendet kein Fehler eines Rückrufs mehr das Programm.
  std::weak_ptr<AusgabeFenster> ausgabe = fenster_->Ausgabe();
  auffang_ = ui::Anwendung::UnhandledException().Abonniere([ausgabe](ui::UnbehandelteAusnahmeEventArgs& a) {
    a.Handled = true;
    if (auto aus = ausgabe.lock())
      aus->Schreibe("Allgemein", "Unerwarteter Fehler: " + Fehlertext(a.Ausnahme) + "\n");
  });

  if (auto dispatcher = ui::Dispatcher::Aktuell()) {
    dispatcher->Post(ui::DispatcherPrioritaet::Hintergrund, [this] { start_ = StarteAufgeschoben(); });
  }
  return fenster_->Anwendungsfenster();
}

base::Aufgabe<void> App::StarteAufgeschoben() {
  std::weak_ptr<Hauptfenster> schwach = fenster_;
  try {
    base::Aufgabe<void> erweiterungen;
    if (auto f = schwach.lock())
      erweiterungen = f->StarteErweiterungenAsync();
    // Die Dateien öffnen nach den Erweiterungen, damit deren Sprachen sie schon kennen, aber nie
    // später als kDateienFrist nach deren Start: ein Host, der nie antwortet, hält sie nicht auf.
    if (erweiterungen.IstGueltig() && !erweiterungen.IstFertig()) {
      base::AufgabenQuelle<void> faellig;
      std::stop_source fristStopp;
      erweiterungen.Danach(
          [faellig](const base::Aufgabe<void>&) mutable { faellig.VersucheSetzeErgebnis(); });
      base::Verzoegere(base::Systemuhr(), kDateienFrist, fristStopp.get_token())
          .Danach([faellig](const base::Aufgabe<void>& frist) mutable {
            if (frist.IstErfolgreich())
              faellig.VersucheSetzeErgebnis();
          });
      co_await faellig.Aufgabe();
      fristStopp.request_stop();
    }
    // Scheiterte der Start vorher, endet hier der aufgeschobene Start, wie ohne Frist.
    const bool offen = erweiterungen.IstGueltig() && !erweiterungen.IstFertig();
    if (erweiterungen.IstGueltig() && !offen)
      co_await erweiterungen;
    for (const auto& datei : befehlszeile_.Dateien) {
      auto f = schwach.lock();
      if (!f)
        break;
      f->OeffneDatei(datei);
    }
    // Hat der Benutzer den Fokus bis hierher nicht selbst gesetzt, nimmt ihn der Editor der zuletzt
    // geöffneten Datei der Befehlszeile.
    if (auto f = schwach.lock(); f && !befehlszeile_.Dateien.empty() && f->FokusFrei())
      f->FokussiereDokumentbereich();
    if (offen)
      co_await erweiterungen;
  } catch (...) {
    ui::Anwendung::Melde(std::current_exception());
  }
}

}  // namespace velmor::studio::app
