#pragma once

// Das Anfrageprotokoll des Desktop-Portals, geteilt von Dateiauswahl, Druck und Pipette: ein
// Methodenaufruf gibt den Pfad eines Anfrageobjekts zurück, das Ergebnis kommt später als Signal
// Response auf diesem Pfad. Jede Anfrage bekommt einen Token aus Präfix und Zähler und damit einen
// vorhersagbaren Pfad; ein Portal, das einen anderen zurückgibt, zieht die Anfrage dorthin um.
//
// Ein Response zählt nur vom eindeutigen Namen, der den Aufruf beantwortet hat: der Pfad ist
// vorhersagbar, und sonst könnte jedes Programm am Sitzungsbus der IDE Pfade oder Farben
// unterschieben. Ein Abbruch darf von jedem Thread kommen; seine Arbeit (die Anfrage austragen,
// Close senden) geht an den Dispatcher des UI-Threads, dem Verbindung und Anfragen gehören.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "base/Aufgabe.h"
#include "base/Ereignis.h"
#include "ui/core/Dispatcher.h"
#include "ui/hosts/linux/dbus/DBusVerbindung.h"

namespace velmor::ui {

class Portalanfragen {
 public:
  static constexpr std::size_t kMaxOffen = 16;

  struct Meldungen {
    std::string_view ohneBus;        // Verbindung zu oder noch ohne Namen
    std::string_view zuViele;        // alle Plätze belegt
    std::string_view nichtGesendet;  // der Aufruf ging nicht hinaus
    std::string_view fehlerAntwort;  // vor dem Fehlernamen des Portals, danach folgt ")."
  };

  struct Ruf {
    std::string_view schnittstelle, methode, signatur;
    // Schreibt den ganzen Körper; bekommt den Token der Anfrage.
    std::function<void(dbus::DBusSchreiber&, const std::string& token)> koerper;
    // Geht als Unix-Deskriptor mit; gehört ab dem Aufruf von Frage den Anfragen.
    std::optional<std::int32_t> deskriptor;
  };

  Portalanfragen(std::shared_ptr<dbus::DBusVerbindung> verbindung, std::string praefix,
                 std::size_t hoechstens = kMaxOffen);
  Portalanfragen(const Portalanfragen&) = delete;
  Portalanfragen& operator=(const Portalanfragen&) = delete;
  ~Portalanfragen() { Dispose(); }

  // Die Antwort des Portals (das Signal Response mit eigenem Körper), oder ein Fehler
  // (UngueltigeOperationFehler mit einer der Meldungen), oder abgebrochen.
  base::Aufgabe<dbus::DBusNachricht> Frage(const Ruf& ruf, const Meldungen& meldungen,
                                           std::stop_token abbruch);
  // Einmal: trägt das Signal aus und bricht alle offenen Anfragen ab.
  void Dispose();

  std::size_t Offen() const noexcept;
  bool Entsorgt() const noexcept;
  // Die Verbindung ist offen und hat ihren eindeutigen Namen.
  bool Erreichbar() const noexcept;
  dbus::DBusVerbindung& Verbindung() const noexcept { return *verbindung_; }
  // Die Pfade der offenen Anfragen, für Tests.
  std::vector<std::string> Pfade() const;

  // Close auf dem Anfragepfad, ohne Antwort.
  static void Schliesse(dbus::DBusVerbindung& verbindung, const std::string& pfad);

 private:
  struct Zustand;
  std::shared_ptr<dbus::DBusVerbindung> verbindung_;
  std::shared_ptr<Zustand> zustand_;
};

}  // namespace velmor::ui
