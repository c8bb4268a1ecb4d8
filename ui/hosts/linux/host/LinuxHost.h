#pragma once

// Der Host eines Linux-Desktops. Er wählt zwischen Wayland und X11 (LinuxWahl), verbindet sich
// einmal, erzeugt die Fenster auf der gewählten Verbindung, liest das Aussehen des Desktops und
// baut in Starte den ganzen Lauf des UI-Threads: Dispatcher, Poll-Schleife mit Weckdeskriptor,
// die Quellen (Anzeige, Barrierebus über die AT-SPI-Brücke, Sitzungsbus für Portale und Tray),
// dann den Start der Anwendung, die Schleife bis zum letzten Fenster und den geordneten Abbau.
//
// Alles gehört dem Thread, der den Host zuerst benutzt; nur das Neulesen des Aussehens nach einer
// Aktivierung läuft im Threadpool und kehrt über den Dispatcher zurück.

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/Ereignis.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/IVerwerfbar.h"
#include "ui/hosts/Host.h"
#include "ui/hosts/linux/LinuxDarstellung.h"
#include "ui/hosts/linux/LinuxSchleife.h"
#include "ui/hosts/linux/LinuxWahl.h"
#include "ui/hosts/linux/dbus/DBusVerbindung.h"
#include "ui/hosts/linux/host/WaylandWeg.h"
#include "ui/hosts/linux/x11/X11Verbindung.h"

namespace velmor::ui {

// Ein Ereignis, dessen Handler einzeln laufen: der Fehler eines Handlers hält die übrigen nicht
// auf und geht wie Fehler aus nativen Rückrufen an die Anwendung (Ausnahmefalle::Rufe).
class Darstellungsereignis final : public base::Abonnierbar<const SystemDarstellung&> {
 public:
  void Loese(const SystemDarstellung& neu) const;
};

class LinuxHost final : public IVelmorHost {
 public:
  static constexpr std::size_t kMaxDatei = 0x100000;
  static constexpr std::size_t kMaxGsettings = 4096;  // UTF-16-Einheiten
  static constexpr int kGsettingsFrist = 2000;        // Millisekunden
  // Runden ohne Fenster, in denen Starte die noch eingereihte Arbeit abarbeitet.
  static constexpr int kMaxNachlauf = 1000;

  using Umgebung = LinuxWahl::Umgebung;
  // Die Fabriken der Wahl; Tests setzen eigene ein.
  struct Rueckenden {
    std::function<std::unique_ptr<ILinuxAnzeige>()> wayland = &WaylandWeg::Verbinde;
    std::function<std::unique_ptr<X11Verbindung>()> x11 = &X11Verbindung::Verbinde;
    std::function<bool(ILinuxAnzeige&)> hatRahmen = &WaylandWeg::HatRahmen;
  };

  LinuxHost();
  LinuxHost(Rueckenden rueckenden, Umgebung umgebung);
  ~LinuxHost() override;
  LinuxHost(const LinuxHost&) = delete;
  LinuxHost& operator=(const LinuxHost&) = delete;

  // Trägt den Host bei VelmorApp ein.
  static void Registriere();

  std::shared_ptr<IHostWindow> ErzeugeFenster(const FensterOptionen* optionen) override;
  SystemDarstellung LeseSystemDarstellung() override;
  void Starte(std::function<void()> anwendungsStart) override;
  void Dispose() override;

  base::Abonnierbar<const SystemDarstellung&>& DarstellungGeaendert() noexcept {
    return darstellungGeaendert_;
  }
  bool Verbunden() const noexcept { return verbunden_; }
  LinuxWeg Weg() const noexcept { return weg_; }
  X11Verbindung* X11() const noexcept { return x11_.get(); }
  ILinuxAnzeige* Wayland() const noexcept { return wayland_.get(); }
  std::size_t Fensterzahl() const noexcept;

  // Ohne Anschluss der Barrierefreiheit, mit NO_AT_BRIDGE genau "1" oder ohne Sitzungsbus nichts.
  static std::shared_ptr<IVerwerfbar> StarteAtspi(LinuxSchleife& schleife,
                                                  const Umgebung& umgebung = &Prozessumgebung);
  // Die geteilte Portalverbindung (bei der Schleife angemeldet), oder nichts ohne Sitzungsbus.
  static std::shared_ptr<dbus::DBusVerbindung> StartePortal(LinuxSchleife& schleife,
                                                            const Umgebung& umgebung = &Prozessumgebung);
  // Nichts, wenn die Datei fehlt, unlesbar oder grösser als 1 MiB ist.
  static std::optional<std::string> LeseDatei(const std::string& pfad);
  // "schema schlüssel": die Ausgabe von „gsettings get“, oder nichts bei Fehler, Frist oder Länge.
  static std::optional<std::string> Gsettings(const std::string& anfrage);
  static std::optional<std::string> Prozessumgebung(const std::string& name);

 private:
  void Verbinde();
  ThreadWaechter& Waechter();
  DarstellungsAbo& Abo();

  std::unique_ptr<ILinuxAnzeige> wayland_;
  std::unique_ptr<X11Verbindung> x11_;
  std::unique_ptr<DarstellungsAbo> abo_;
  std::unique_ptr<ThreadWaechter> waechter_;
  // Geteilt mit der Rückkehr des Neulesens, die den Dispatcher im Threadpool liest.
  struct Dispatcherplatz {
    std::mutex sperre;
    std::shared_ptr<Dispatcher> dispatcher;
    std::shared_ptr<Dispatcher> Lies() {
      std::lock_guard s(sperre);
      return dispatcher;
    }
    void Setze(std::shared_ptr<Dispatcher> d) {
      std::lock_guard s(sperre);
      dispatcher.swap(d);
    }
  };
  std::shared_ptr<Dispatcherplatz> dispatcher_ = std::make_shared<Dispatcherplatz>();
  Darstellungsereignis darstellungGeaendert_;
  std::vector<base::Abonnement> fensterAbos_;
  Rueckenden rueckenden_;
  Umgebung umgebung_;
  bool verbunden_ = false;
  LinuxWeg weg_ = LinuxWeg::Keiner;
};

}  // namespace velmor::ui
