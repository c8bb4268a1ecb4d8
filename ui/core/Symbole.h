#pragma once

// Die eingebauten Sinnbilder der Steuerelemente: Pfade in einem Feld von 16 × 16 Einheiten, den
// Ursprung oben links. Jedes wird beim ersten Gebrauch der Klasse einmal gelesen, von allen Nutzern
// geteilt und danach nie geändert.

#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "graphics/PathGeometry.h"

namespace velmor::ui {

class Symbole {
 public:
  using Geometrie = std::shared_ptr<graphics::PathGeometry>;
  using Eintrag = std::pair<std::string_view, Geometrie>;

  Symbole() = delete;

  static const Geometrie& Haken();
  static const Geometrie& Schliessen();
  static const Geometrie& Plus();
  static const Geometrie& Minus();
  static const Geometrie& Maximieren();
  static const Geometrie& Wiederherstellen();
  static const Geometrie& ChevronOben();
  static const Geometrie& ChevronUnten();
  static const Geometrie& ChevronLinks();
  static const Geometrie& ChevronRechts();
  static const Geometrie& PfeilLinks();
  static const Geometrie& PfeilRechts();
  static const Geometrie& Suche();
  static const Geometrie& Menue();
  static const Geometrie& Info();
  static const Geometrie& Warnung();
  static const Geometrie& Fehler();
  static const Geometrie& Frage();
  static const Geometrie& Schild();
  static const Geometrie& Ordner();
  static const Geometrie& Datei();
  static const Geometrie& Anheften();
  static const Geometrie& Speichern();
  static const Geometrie& Loeschen();
  static const Geometrie& Bearbeiten();
  static const Geometrie& Kopieren();
  static const Geometrie& Aktualisieren();
  static const Geometrie& Startseite();
  static const Geometrie& Stern();
  static const Geometrie& Kalender();
  static const Geometrie& Uhr();
  static const Geometrie& SternUmriss();
  static const Geometrie& SternHalb();

  // 26 der Sinnbilder mit ihren Namen, in fester Reihenfolge von "Haken" bis "Wiederherstellen".
  static std::span<const Eintrag> Alle();

  // Wahr genau für die Sinnbilder, die in Oberflächen von rechts nach links gespiegelt werden
  // (Winkel und Pfeile nach links und rechts, der halbe Stern); verglichen wird die geteilte
  // Instanz, nicht die Gestalt.
  static bool HatRichtung(const graphics::PathGeometry* geometrie) noexcept;
  static bool HatRichtung(const Geometrie& geometrie) noexcept { return HatRichtung(geometrie.get()); }
};

}  // namespace velmor::ui
