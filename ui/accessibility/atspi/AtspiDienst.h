#pragma once

// Die Brücke zur Hilfstechnik des Desktops: sie beobachtet auf dem Sitzungsbus, ob die
// Barrierefreiheit eingeschaltet ist, erfragt dann die Adresse des Barrierebusses, öffnet eine
// zweite Verbindung dorthin, bettet die Anwendung beim Verzeichnis ein, reicht jeden Aufruf an den
// Objektdienst weiter und sendet die Ereignisse der Bäume aller Fenster als Signale.
//
// Alles auf dem UI-Thread: beide Verbindungen sind Quellen seiner Poll-Schleife. Die Brücke startet
// keine Threads und nimmt keine Sperren (ausser der kleinen um den Verweis auf die laufende Brücke).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Ereignis.h"
#include "ui/accessibility/Barrierebaum.h"
#include "ui/accessibility/atspi/AtspiObjekte.h"
#include "ui/accessibility/atspi/AtspiUebersetzung.h"
#include "ui/core/IVerwerfbar.h"
#include "ui/hosts/Anschluesse.h"
#include "ui/hosts/linux/dbus/DBusDraht.h"

namespace velmor::ui {

class AtspiDienst final : public IVerwerfbar, public std::enable_shared_from_this<AtspiDienst> {
 public:
  static constexpr std::string_view kStatusregel =
      "type='signal',sender='org.a11y.Bus',interface='org.freedesktop.DBus.Properties',member='"
      "PropertiesChanged',"
      "path='/org/a11y/bus'";

  AtspiDienst(std::shared_ptr<dbus::DBusVerbindung> sitzung, AtspiAnschluss::Verbinder verbinde,
              AtspiAnschluss::Entferner entferne);
  ~AtspiDienst() override;
  AtspiDienst(const AtspiDienst&) = delete;
  AtspiDienst& operator=(const AtspiDienst&) = delete;

  // Zeigt den Baum eines Fensters; ein zweites Mal ändert nichts.
  void Fuege(std::shared_ptr<Barrierebaum> baum, AtspiObjekte::Skala skala, AtspiObjekte::Ursprung ursprung);
  void Entferne(const std::shared_ptr<Barrierebaum>& baum);
  void Dispose() override;

  // Die Brücke des Prozesses, die die Fenster erreichen; nichts ohne.
  static std::shared_ptr<AtspiDienst> Laufend();
  static void SetzeLaufend(std::shared_ptr<AtspiDienst> dienst);
  // Trägt Erzeugen, Fuege und Entferne beim Linux-Host ein.
  static void RegistriereBeimHost();

  // Liest den Körper eines PropertiesChanged von "org.a11y.Status" in die beiden Marken; true,
  // wenn eine davon darin stand. Ein kaputter Körper wirft DBusFormatException; schon gelesene
  // Marken behalten dann ihren neuen Wert.
  static bool LiesStatus(const dbus::DBusNachricht& m, bool& isEnabled, bool& screenReader);

  // Zustand, vor allem für Tests.
  bool Eingeschaltet() const noexcept { return an_; }
  bool Verbindet() const noexcept { return verbindet_; }
  const std::shared_ptr<dbus::DBusVerbindung>& Barrierebus() const noexcept { return bus_; }
  AtspiObjekte& Objekte() noexcept { return objekte_; }
  std::size_t Baumzahl() const noexcept { return abos_.size(); }
  const std::string& Statusbesitzer() const noexcept { return besitzer_; }

 private:
  void FrageStatus();
  void FrageEigenschaft(const char* name, bool AtspiDienst::*ziel);
  void Statussignal(const dbus::DBusNachricht& m);
  void Schalte(bool an);
  void VerbindeBarrierebus();
  void Einbetten();
  void Aufruf(const dbus::DBusNachricht& m);
  void Sende(const Barrierebaum::StandRef& stand, const Barrierebaum::EreignisListe& ereignisse);
  void Verloren(dbus::DBusVerbindung* verbindung);
  void Trenne(const std::shared_ptr<dbus::DBusVerbindung>& verbindung);
  void DeaktiviereAlle();
  // Der Handler, der nur läuft, solange die Brücke lebt.
  template <class F>
  auto Schwach(F f);

  std::shared_ptr<dbus::DBusVerbindung> sitzung_;
  AtspiAnschluss::Verbinder verbinde_;
  AtspiAnschluss::Entferner entferne_;
  std::unordered_map<const Barrierebaum*, std::pair<std::shared_ptr<Barrierebaum>, base::Abonnement>> abos_;
  std::vector<AtspiSignal> signale_;
  dbus::DBusSchreiber schreiber_;
  std::shared_ptr<dbus::DBusVerbindung> bus_;
  std::vector<base::Abonnement> busAbos_;
  std::vector<base::Abonnement> sitzungAbos_;
  AtspiObjekte objekte_;
  // Der eindeutige Name, dem "org.a11y.Bus" gehört; nur seine Statussignale zählen.
  std::string besitzer_;
  std::shared_ptr<bool> lebt_ = std::make_shared<bool>(true);
  bool an_ = false;
  bool isEnabled_ = false;
  bool screenReader_ = false;
  bool verbindet_ = false;
  bool gestartet_ = false;
  bool entsorgt_ = false;
};

}  // namespace velmor::ui
