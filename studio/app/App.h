#pragma once

// Das Anwendungsobjekt der IDE: die zwei Startoperationen, die der Host auf dem UI-Thread ruft.
// BeimStart liest das Aussehen des Desktops; ErzeugeHauptfenster baut das Hauptfenster mit den
// Optionen der Befehlszeile, hängt die Auffangstelle für Fehler ein, die Rückrufen entkommen
// (eine Zeile „Unerwarteter Fehler: “ in „Allgemein“, die IDE läuft weiter), und stellt den
// aufgeschobenen Start ein: mit niedrigstem Vorrang, also nachdem das Fenster gezeigt und
// angeordnet ist, erst die Erweiterungen, dann die Dateien der Befehlszeile; auf die Erweiterungen
// warten die Dateien höchstens kDateienFrist.

#include <chrono>
#include <memory>
#include <optional>

#include "base/Aufgabe.h"
#include "base/Ereignis.h"
#include "studio/app/Befehlszeile.h"
#include "studio/app/Hauptfenster.h"
#include "ui/hosts/Host.h"

namespace velmor::studio::app {

class App final : public ui::VelmorAnwendung {
 public:
  // So lange warten die Dateien der Befehlszeile höchstens auf den Start der Erweiterungen.
  static constexpr std::chrono::seconds kDateienFrist{3};

  explicit App(Befehlszeile befehlszeile);
  ~App() override;

  void BeimStart(ui::IVelmorHost& host) override;
  std::shared_ptr<ui::IAnwendungsfenster> ErzeugeHauptfenster() override;

  const std::optional<ui::SystemDarstellung>& Darstellung() const noexcept { return darstellung_; }
  const ui::Ref<Hauptfenster>& Fenster() const noexcept { return fenster_; }
  const Befehlszeile& Zeile() const noexcept { return befehlszeile_; }
  // Der aufgeschobene Start, sobald er läuft; leer ohne Dispatcher.
  const base::Aufgabe<void>& AufgeschobenerStart() const noexcept { return start_; }
  // Für Tests: die Optionen vor dem Bau des Fensters anpassen.
  std::function<void(StudioOptionen&)> Anpassen;

 private:
  base::Aufgabe<void> StarteAufgeschoben();

  Befehlszeile befehlszeile_;
  std::optional<ui::SystemDarstellung> darstellung_;
  ui::Ref<Hauptfenster> fenster_;
  base::Abonnement auffang_;
  base::Aufgabe<void> start_;
};

}  // namespace velmor::studio::app
