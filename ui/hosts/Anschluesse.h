#pragma once

// Was die Hosts von Bibliotheken über ihnen brauchen, die sie nicht binden dürfen: vom Barrierebaum
// eines Fensters (Barrierefreiheit) und von der Menüleiste (Menüs). Diese Bibliotheken tragen ihre
// Funktionen beim Start einmal ein; bis dahin hat keine Fensterbindung einen Barrierebaum und kein
// Fenster eine native Menüleiste. Eintragen und Lesen gehen von jedem Thread; wer einen Anschluss
// liest, behält den Stand, den er las.

#include <functional>
#include <memory>

#include "base/Ereignis.h"

namespace velmor::ui {

class Barrierebaum;
class Fensterwurzel;
class Menu;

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
};

struct MenueAnschluss {
  // Das Menü im Baum der Wurzel, das als native Menüleiste gezeigt werden will (Breitensuche), oder
  // nichts.
  std::function<std::shared_ptr<Menu>(Fensterwurzel& wurzel)> Systemmenue;
  // true: das System zeigt das Menü (es verbirgt sich im Fenster); false: es gehört wieder dem Fenster.
  std::function<void(Menu& menue, bool imSystem)> SetzeImSystem;
};

class Anschluesse {
 public:
  Anschluesse() = delete;

  // Ein leerer Anschluss (nullptr) trägt wieder aus. ArgumentFehler „anschluss“, wenn eine Funktion
  // fehlt.
  static void Registriere(std::shared_ptr<const BarriereAnschluss> anschluss);
  static void Registriere(std::shared_ptr<const MenueAnschluss> anschluss);
  static std::shared_ptr<const BarriereAnschluss> Barriere() noexcept;
  static std::shared_ptr<const MenueAnschluss> Menue() noexcept;
};

}  // namespace velmor::ui
