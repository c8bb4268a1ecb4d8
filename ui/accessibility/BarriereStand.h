#pragma once

// Der Stand eines Fensters für die Hilfstechnik: ein unveränderlicher Satz schlichter Knoten, die
// sich über die Nummern ihrer Peers kennen, nie über Verweise. Gebaut wird er auf dem UI-Thread
// (Barrierebaum); danach ändert ihn niemand mehr, jeder Thread darf ihn ohne Sperre lesen.
//
// Die Knoten liegen in der Reihenfolge, in der der Bau sie eintrug: ein Knoten nach seinen
// Nachfahren, die Wurzel zuletzt.

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "graphics/Rect.h"
#include "ui/accessibility/BarriereVerzeichnis.h"
#include "ui/core/AutomationDaten.h"

namespace velmor::ui {

// Zwei Gleitkommawerte sind gleich, wenn sie gleich oder beide NaN sind.
struct BarriereBereich {
  double Wert = 0;
  double Minimum = 0;
  double Maximum = 0;
  double KleinerSchritt = 0;
  double GrosserSchritt = 0;
  bool NurLesen = false;
  friend bool operator==(const BarriereBereich& a, const BarriereBereich& b) noexcept;
  friend std::ostream& operator<<(std::ostream& aus, const BarriereBereich& b);
};

struct BarriereBildlauf {
  // Lage in Prozent, -1 ohne Bildlauf auf der Achse.
  double Waagrecht = 0;
  double Senkrecht = 0;
  // Sichtbarer Anteil in Prozent.
  double SichtWaagrecht = 0;
  double SichtSenkrecht = 0;
  bool RolltWaagrecht = false;
  bool RolltSenkrecht = false;
  friend bool operator==(const BarriereBildlauf& a, const BarriereBildlauf& b) noexcept;
  friend std::ostream& operator<<(std::ostream& aus, const BarriereBildlauf& b);
};

// Versätze in UTF-16-Einheiten des veröffentlichten Texts, das Rechteck in Wurzelkoordinaten.
struct BarriereText {
  std::int32_t Laenge = 0;
  std::int32_t AuswahlAnfang = 0;
  std::int32_t AuswahlLaenge = 0;
  std::int32_t Caret = 0;
  graphics::Rect CaretRechteck;
  friend bool operator==(const BarriereText& a, const BarriereText& b) noexcept;
  friend std::ostream& operator<<(std::ostream& aus, const BarriereText& t);
};

// Die Mustermarken eines Knotens, ein Bit je Art, die der Peer beantwortet.
enum class BarriereMuster : std::uint16_t {
  Keine = 0,
  Invoke = 0x0001,
  Toggle = 0x0002,
  ExpandCollapse = 0x0004,
  Selection = 0x0008,
  SelectionItem = 0x0010,
  Value = 0x0020,
  RangeValue = 0x0040,
  Text = 0x0080,
  Scroll = 0x0100,
  Grid = 0x0200,
  GridItem = 0x0400,
  ScrollItem = 0x0800,
  Table = 0x1000,
  TableItem = 0x2000,
  Transform = 0x4000,
};

template <>
inline constexpr bool IstFlaggen<BarriereMuster> = true;

// Worin sich zwei Knoten derselben Nummer unterscheiden.
enum class BarriereEigenschaft : std::uint16_t {
  Keine = 0,
  Rolle = 0x0001,
  Name = 0x0002,
  Hilfetext = 0x0004,
  Zustand = 0x0008,
  Wert = 0x0010,
  Umschalten = 0x0020,
  Klappen = 0x0040,
  Bereich = 0x0080,
  Bildlauf = 0x0100,
  Text = 0x0200,
  Rechteck = 0x0400,
  Satz = 0x0800,
  Auswahl = 0x1000,
};

template <>
inline constexpr bool IstFlaggen<BarriereEigenschaft> = true;

class BarriereKnoten {
 public:
  // Grenzen der Texte in UTF-16-Einheiten.
  static constexpr std::int32_t kMaxName = 4096;
  static constexpr std::int32_t kMaxWert = 65536;

  std::int32_t Id = 0;
  std::int32_t Eltern = 0;
  std::vector<std::int32_t> Kinder;
  AutomationRolle Rolle = AutomationRolle::Keine;
  std::string Name;
  std::string Hilfetext;
  std::string Wert;
  std::vector<std::int32_t> Auswahl;
  AutomationZustand Zustand = AutomationZustand::Keiner;
  BarriereMuster Muster = BarriereMuster::Keine;
  bool Kennwort = false;
  AutomationLiveSetting Live = AutomationLiveSetting::Off;
  AutomationOrientation Ausrichtung = AutomationOrientation::None;
  bool WertNurLesen = false;
  ToggleState Umschaltzustand = ToggleState::Off;
  ExpandCollapseState Klappzustand = ExpandCollapseState::Collapsed;
  bool Mehrfachauswahl = false;
  bool AuswahlNoetig = false;
  std::int32_t Ebene = 0;
  std::int32_t Stelle = 0;
  std::int32_t Satzgroesse = 0;
  std::int32_t Zeile = -1;
  std::int32_t Spalte = -1;
  std::int32_t Gitter = 0;
  std::int32_t Zeilen = 0;
  std::int32_t Spalten = 0;
  std::int32_t Auswahlbehaelter = 0;
  double X = 0;
  double Y = 0;
  double Breite = 0;
  double Hoehe = 0;
  BarriereBereich Bereich;
  BarriereBildlauf Bildlauf;
  BarriereText Text;
  // Wo der veröffentlichte Ausschnitt im ganzen Text beginnt: ein Text über kMaxWert Einheiten
  // erscheint als Fenster um das Caret, Wert und Text zählen ab hier.
  std::int32_t Textanfang = 0;

  graphics::Rect Rechteck() const noexcept { return {X, Y, Breite, Hoehe}; }
  // Für Teiler die gespeicherte Ausrichtung, sonst aus dem Seitenverhältnis; für andere Rollen None.
  AutomationOrientation TeilerAusrichtung() const noexcept;

  static BarriereEigenschaft Unterschiede(const BarriereKnoten& neu, const BarriereKnoten& alt) noexcept;
};

class BarriereStand {
 public:
  BarriereStand(std::vector<BarriereKnoten> knoten, std::int64_t stand, std::int32_t fokus, bool gekuerzt);
  // Mit dem Verzeichnis von Nummer zu Stelle, das der Bau schon hat; ein leeres wird neu angelegt.
  BarriereStand(std::vector<BarriereKnoten> knoten, BarriereVerzeichnis index, std::int64_t stand,
                std::int32_t fokus, bool gekuerzt);

  // Alle Knoten samt Wurzel in der Reihenfolge des Baus.
  const std::vector<BarriereKnoten>& Knoten() const noexcept { return knoten_; }
  // Der Knoten mit der Nummer oder nullptr.
  const BarriereKnoten* Knoten(std::int32_t id) const noexcept;
  bool Hat(std::int32_t id) const noexcept { return index_.Hat(id); }
  // Jede Nummer kommt nur einmal vor (so baut der Baum); dann ist ein Knoten an seiner Stelle auch
  // der des Verzeichnisses.
  bool Eindeutig() const noexcept { return index_.size() == knoten_.size(); }
  const BarriereKnoten& Wurzel() const noexcept { return knoten_.back(); }
  std::int64_t Stand() const noexcept { return stand_; }
  std::int32_t Fokus() const noexcept { return fokus_; }
  bool Gekuerzt() const noexcept { return gekuerzt_; }

 private:
  // Der Baum nimmt einem Stand, den niemand mehr hält, Knoten und Verzeichnis für den nächsten Bau.
  friend class Barrierebaum;

  std::vector<BarriereKnoten> knoten_;
  BarriereVerzeichnis index_;
  std::int64_t stand_;
  std::int32_t fokus_;
  bool gekuerzt_;
};

// Tabellen, Zeilen, Zellen und Spaltenköpfe eines Stands. Ohne Stand ArgumentNullFehler „stand“,
// ohne Knoten einer für „knoten“, „zelle“ oder „tabelle“; sonst ein Knoten des Stands oder nullptr.
class BarriereTabelle {
 public:
  BarriereTabelle() = delete;

  static const BarriereKnoten* TabelleVon(const BarriereStand* stand, const BarriereKnoten* knoten);
  static const BarriereKnoten* Kopf(const BarriereStand* stand, const BarriereKnoten* zelle);
  static const BarriereKnoten* KopfDerSpalte(const BarriereStand* stand, const BarriereKnoten* tabelle,
                                             std::int32_t spalte);
  static const BarriereKnoten* Zeile(const BarriereStand* stand, const BarriereKnoten* tabelle,
                                     std::int32_t zeile);
  static const BarriereKnoten* Zelle(const BarriereStand* stand, const BarriereKnoten* tabelle,
                                     std::int32_t zeile, std::int32_t spalte);
};

}  // namespace velmor::ui
