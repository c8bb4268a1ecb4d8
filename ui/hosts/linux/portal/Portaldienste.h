#pragma once

// Die drei Dienste des Desktop-Portals: Dateien und Ordner wählen (FileChooser), eine PDF drucken
// (Print) und eine Farbe vom Bildschirm nehmen (Screenshot.PickColor). Jeder Dienst gehört einem
// Fenster, dessen Kennung er dem Portal als Elternfenster nennt („x11:“ und die Fensternummer in
// kleinem Hex, leer unter Wayland). Alles läuft auf dem UI-Thread; die Ergebnisse kommen als
// Aufgaben, deren Fortsetzungen nie im Abschliessenden laufen.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "base/Aufgabe.h"
#include "ui/core/IVerwerfbar.h"
#include "ui/hosts/Dienste.h"
#include "ui/hosts/linux/dbus/DBusVerbindung.h"
#include "ui/hosts/linux/portal/Portalanfragen.h"

namespace velmor::ui {

using Elternfenster = std::function<std::string()>;

// Eine gewählte Datei mit vollem Pfad; ihr Name ist der Teil nach dem letzten "/".
class Linuxdatei final : public Datei {
 public:
  explicit Linuxdatei(std::string pfad) : pfad_(std::move(pfad)) {}
  const std::string& Pfad() const noexcept override { return pfad_; }
  std::string Name() const override;
  std::optional<std::string> LokalerPfad() const override { return pfad_; }

 private:
  std::string pfad_;
};

// Ein gewählter Ordner; sein Name ohne "/" am Ende, "/" für die Wurzel.
class Linuxordner final : public Ordner {
 public:
  explicit Linuxordner(std::string pfad) : pfad_(std::move(pfad)) {}
  const std::string& Pfad() const noexcept override { return pfad_; }
  std::string Name() const override;

 private:
  std::string pfad_;
};

// Die Teile, die alle drei Dienste teilen: Verbindung, Elternfenster und ihre Anfragen.
class Portaldienst : public IVerwerfbar {
 public:
  void Dispose() override { anfragen_->Dispose(); }
  bool Entsorgt() const noexcept { return anfragen_->Entsorgt(); }
  bool VerbindungZu() const noexcept { return verbindung_->Geschlossen(); }
  const Portalanfragen& Anfragen() const noexcept { return *anfragen_; }

 protected:
  Portaldienst(std::shared_ptr<dbus::DBusVerbindung> verbindung, Elternfenster eltern, std::string praefix,
               std::size_t hoechstens);
  ~Portaldienst() override { Dispose(); }
  std::string Eltern() const { return eltern_ ? eltern_() : std::string(); }

  std::shared_ptr<dbus::DBusVerbindung> verbindung_;
  Elternfenster eltern_;
  std::shared_ptr<Portalanfragen> anfragen_;
};

class PortalDateiauswahl final : public IDateiauswahl, public Portaldienst {
 public:
  static constexpr std::string_view kOhneBus = "Ohne Sitzungsbus gibt es kein xdg-desktop-portal.";
  static constexpr std::string_view kZuViele = "Zu viele offene Dateidialoge.";

  PortalDateiauswahl(std::shared_ptr<dbus::DBusVerbindung> verbindung, Elternfenster eltern);
  bool KannOeffnen() const override { return !verbindung_->Geschlossen(); }
  bool KannOrdnerWaehlen() const override { return !verbindung_->Geschlossen(); }
  base::Aufgabe<std::vector<std::shared_ptr<Datei>>> OeffneAsync(const DateiOeffnenOptionen& optionen,
                                                                 std::stop_token abbruch) override;
  base::Aufgabe<std::vector<std::shared_ptr<Ordner>>> WaehleOrdnerAsync(const OrdnerOptionen& optionen,
                                                                        std::stop_token abbruch) override;

 private:
  // Die gewählten Pfade, leer nach Abbruch im Dialog oder einer Antwort ohne Ergebnis.
  base::Aufgabe<std::vector<std::string>> Frage(const DateiOeffnenOptionen& optionen, bool ordner,
                                                std::stop_token abbruch);
};

class PortalDruck final : public IDruckdienst, public Portaldienst {
 public:
  using Speicher = std::function<std::int32_t(const std::vector<std::uint8_t>& pdf)>;
  static constexpr std::string_view kNichtErreichbar = "Das Druckportal ist nicht erreichbar.";
  static constexpr std::string_view kOhneDeskriptoren =
      "Das Druckportal braucht einen Sitzungsbus mit Deskriptoren.";

  PortalDruck(std::shared_ptr<dbus::DBusVerbindung> verbindung, Elternfenster eltern,
              Speicher speicherdatei = {});
  bool KannDrucken() const override;
  base::Aufgabe<bool> DruckeAsync(std::shared_ptr<Druckauftrag> auftrag, std::stop_token abbruch) override;

  // Die PDF in einem memfd „velmor-druck“, zurückgespult; der Deskriptor gehört dem Aufrufer.
  static std::int32_t Speicherdatei(const std::vector<std::uint8_t>& pdf);

 private:
  Speicher speicherdatei_;
};

class PortalPipette final : public IPipette, public Portaldienst {
 public:
  static constexpr std::string_view kOhneBus = "Ohne Sitzungsbus gibt es keine Pipette.";

  PortalPipette(std::shared_ptr<dbus::DBusVerbindung> verbindung, Elternfenster eltern);
  bool KannWaehlen() const override;
  // Läuft schon eine Wahl, endet die neue sofort ohne Farbe.
  base::Aufgabe<std::optional<graphics::Color>> WaehleAsync(std::stop_token abbruch) override;
};

}  // namespace velmor::ui
