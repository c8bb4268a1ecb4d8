#pragma once

// Was die Hosts von Bibliotheken über ihnen brauchen, die sie nicht binden dürfen: vom Barrierebaum
// eines Fensters und von der AT-SPI-Brücke (Barrierefreiheit), von der Menüleiste (Menüs) und vom
// PDF-Schreiber (Dokumente). Diese
// Bibliotheken tragen ihre Funktionen beim Start einmal ein; bis dahin hat keine Fensterbindung einen
// Barrierebaum und kein Fenster eine native Menüleiste. Eintragen und Lesen gehen von jedem Thread; wer einen
// Anschluss liest, behält den Stand, den er las.

#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "base/Ereignis.h"
#include "ui/core/IVerwerfbar.h"

namespace velmor::ui {

namespace dbus {
// Die eigene D-Bus-Verbindung des Linux-Hosts; hier nur als Name, den die Brücke weiterreicht.
class DBusVerbindung;
}  // namespace dbus

class Barrierebaum;
class BarriereEreignis;
class Druckauftrag;
class Fensterwurzel;
class Menu;

using BarriereEreignisse = std::vector<std::shared_ptr<const BarriereEreignis>>;

struct BarriereAnschluss {
  // Ein inaktiver Baum für die Wurzel; die Brücke zur Hilfstechnik aktiviert ihn.
  std::function<std::shared_ptr<Barrierebaum>(const std::shared_ptr<Fensterwurzel>& wurzel)> Erzeuge;
  // Atomar gelesen: die Brücke setzt ihn von ihrer eigenen Arbeit aus.
  std::function<bool(const Barrierebaum& baum)> Aktiv;
  // Der nächste Abgleich baut den ganzen Stand neu.
  std::function<void(Barrierebaum& baum)> MarkiereNeubau;
  // Baut (wenn aktiv und markiert) neu, vergleicht und meldet; true, wenn neu gebaut wurde.
  std::function<bool(Barrierebaum& baum)> Aktualisiere;
  // Der Baum bittet um ein Bild, in dem er abgleichen kann.
  std::function<base::Abonnierbar<>&(Barrierebaum& baum)> AktualisierungAngefordert;
  std::function<void(Barrierebaum& baum)> Deaktiviere;
  // Wahlweise: meldet jede Runde von Ereignissen des Baums an den Empfänger, bis das Abonnement
  // endet. Hosts, die die Ereignisse aufzeichnen (Headless), brauchen es.
  std::function<base::Abonnement(Barrierebaum& baum,
                                 std::function<void(const BarriereEreignisse&)> empfaenger)>
      Ereignisse;
};

struct MenueAnschluss {
  // Das Menü im Baum der Wurzel, das als native Menüleiste gezeigt werden will (Breitensuche), oder
  // nichts.
  std::function<std::shared_ptr<Menu>(Fensterwurzel& wurzel)> Systemmenue;
  // true: das System zeigt das Menü (es verbirgt sich im Fenster); false: es gehört wieder dem Fenster.
  std::function<void(Menu& menue, bool imSystem)> SetzeImSystem;
};

struct DruckAnschluss {
  // Schreibt die Seiten des Auftrags als ein PDF-Dokument an das Ende von ziel; Fehler des
  // Schreibers gehen an den Aufrufer.
  std::function<void(const Druckauftrag& auftrag, std::vector<std::uint8_t>& ziel, std::stop_token abbruch)>
      SchreibePdf;
};

struct AtspiAnschluss {
  // Öffnet einen weiteren Bus (den Barrierebus) an der Adresse, meldet ihn bei der Schleife des
  // Hosts an und gibt ihn zurück; nichts, wenn sich der Socket nicht öffnen lässt.
  using Verbinder = std::function<std::shared_ptr<dbus::DBusVerbindung>(const std::string& adresse)>;
  // Nimmt eine so geöffnete Verbindung wieder aus der Schleife.
  using Entferner = std::function<void(dbus::DBusVerbindung& verbindung)>;
  // Baut die Brücke über der schon angemeldeten Sitzungsverbindung; sie wird die laufende Brücke
  // des Prozesses. Ihr Dispose verlässt den Barrierebus und schliesst die Sitzungsverbindung.
  std::function<std::shared_ptr<IVerwerfbar>(std::shared_ptr<dbus::DBusVerbindung> sitzung,
                                             Verbinder verbinde, Entferner entferne)>
      Erzeuge;
  // Wahlweise: zeigt den Baum eines Fensters bei der laufenden Brücke, mit der Skalierung des
  // Fensters und seinem Ursprung auf dem Bildschirm in Gerätepixeln (x in den unteren 32 Bit, y in
  // den oberen); ohne laufende Brücke nichts.
  std::function<void(const std::shared_ptr<Barrierebaum>& baum, std::function<double()> skala,
                     std::function<std::int64_t()> ursprung)>
      Fuege;
  // Wahlweise: nimmt den Baum wieder heraus.
  std::function<void(const std::shared_ptr<Barrierebaum>& baum)> Entferne;
};

// Der Baum eines Fensters bei der laufenden Brücke: Setze zieht den alten zurück und zeigt den
// neuen; Beende (auch beim Abbau) zieht zurück. Danach antworten Skalierung und Ursprung mit 1 und
// 0, so dass die Brücke nie ein totes Fenster fragt.
class AtspiEintrag {
 public:
  AtspiEintrag() = default;
  AtspiEintrag(const AtspiEintrag&) = delete;
  AtspiEintrag& operator=(const AtspiEintrag&) = delete;
  ~AtspiEintrag() { Beende(); }

  void Setze(const std::shared_ptr<Barrierebaum>& baum, std::function<double()> skala,
             std::function<std::int64_t()> ursprung);
  void Beende();
  const std::shared_ptr<Barrierebaum>& Baum() const noexcept { return baum_; }

 private:
  std::shared_ptr<Barrierebaum> baum_;
  std::shared_ptr<bool> lebt_;
};

class Anschluesse {
 public:
  Anschluesse() = delete;

  // Ein leerer Anschluss (nullptr) trägt wieder aus. ArgumentFehler „anschluss“, wenn eine Funktion
  // fehlt.
  static void Registriere(std::shared_ptr<const BarriereAnschluss> anschluss);
  static void Registriere(std::shared_ptr<const MenueAnschluss> anschluss);
  static void Registriere(std::shared_ptr<const DruckAnschluss> anschluss);
  static void Registriere(std::shared_ptr<const AtspiAnschluss> anschluss);
  static std::shared_ptr<const BarriereAnschluss> Barriere() noexcept;
  static std::shared_ptr<const MenueAnschluss> Menue() noexcept;
  static std::shared_ptr<const DruckAnschluss> Druck() noexcept;
  static std::shared_ptr<const AtspiAnschluss> Atspi() noexcept;
};

}  // namespace velmor::ui
