#include "studio/app/App.h"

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
    if (auto f = schwach.lock())
      co_await f->StarteErweiterungenAsync();
    for (const auto& datei : befehlszeile_.Dateien) {
      auto f = schwach.lock();
      if (!f)
        break;
      f->OeffneDatei(datei);
    }
    // Die Dateien der Befehlszeile kommen nach dem Laden der Erweiterungen; hat der Benutzer den
    // Fokus bis dahin nicht selbst gesetzt, nimmt ihn der Editor der zuletzt geöffneten.
    if (auto f = schwach.lock(); f && !befehlszeile_.Dateien.empty() && f->FokusFrei())
      f->FokussiereDokumentbereich();
  } catch (...) {
    ui::Anwendung::Melde(std::current_exception());
  }
}

}  // namespace velmor::studio::app
