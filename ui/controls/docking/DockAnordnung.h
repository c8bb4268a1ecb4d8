#pragma once

// Die gespeicherte Anordnung eines Andockbereichs: SaveLayout schreibt den Baum, die
// ausgeblendeten Werkzeugfenster, die schwebenden Fenster, die gemerkten Plätze geschlossener
// Werkzeugfenster und den aktiven Inhalt als ein JSON-Objekt; LoadLayout liest es in zwei Phasen.
// Inhalte selbst stehen nie im Text, nur ihre Ids; wer lädt, liefert zu jeder Id den Inhalt.
//
// Die erste Phase (LiesPlan) liest und prüft den ganzen Text in einen Leseplan, bevor sich am
// Verwalter etwas ändert. Ein Fehler der Form lehnt den ganzen Text mit genau einer Meldung ab;
// jede andere Unstimmigkeit wird ersetzt und als Warnung gesammelt. Die zweite Phase
// (DockWiederherstellen.cpp) baut daraus die Anordnung neu und lehnt nichts mehr ab.
//
// Schreiber und Leser sind sich über die Grenzen einig: der Leser liest so tief, wie der
// JSON-Leser erlaubt (1000 Stufen, also Bäume von 499 Knoten Tiefe), und der Schreiber weist einen
// tieferen Baum, mehr als 10000 Knoten oder Einträge einer Liste und mehr als 4 MiB Text ab, statt
// etwas zu schreiben, das sich nicht wieder lesen lässt. Käme der eingerückte Text über 4 MiB, schreibt
// er kompakt: die Einrückung wächst mit dem Quadrat der Tiefe und soll keinen lesbaren Baum
// unspeicherbar machen.
//
// Die Planwerte sind unveränderlich, strukturell gleich und drucken sich als Typname mit Mitgliedern
// in geschweiften Klammern.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Fehler.h"
#include "base/JsonLeser.h"
#include "ui/controls/docking/DockManager.h"

namespace velmor::ui {

// Das Ergebnis von LoadLayout: bei Erfolg alle Warnungen beider Phasen in ihrer Folge, sonst genau
// die eine Meldung, mit der der Text abgelehnt wurde.
struct DockLayoutResult {
  bool Success = false;
  std::vector<std::string> Messages;

  std::string ToString() const;
  friend bool operator==(const DockLayoutResult&, const DockLayoutResult&) = default;
};

struct DockManager::Knoten {
  virtual ~Knoten() = default;
  std::optional<GridLength> Laenge;
  std::optional<double> Min;

  virtual std::string ToString() const = 0;
  friend bool operator==(const Knoten& a, const Knoten& b) noexcept { return a.Gleich(b); }

 protected:
  Knoten(std::optional<GridLength> laenge, std::optional<double> min) noexcept : Laenge(laenge), Min(min) {}
  virtual bool Gleich(const Knoten& b) const noexcept = 0;
  bool BasisGleich(const Knoten& b) const noexcept { return Laenge == b.Laenge && Min == b.Min; }
  std::string BasisText() const;
};

using DockKnotenRef = std::shared_ptr<const DockManager::Knoten>;

struct DockManager::TeilungsKnoten final : DockManager::Knoten {
  TeilungsKnoten(std::optional<GridLength> laenge, std::optional<double> min, ui::Orientation richtung,
                 std::vector<DockKnotenRef> kinder)
      : Knoten(laenge, min), Richtung(richtung), Kinder(std::move(kinder)) {}
  ui::Orientation Richtung;
  std::vector<DockKnotenRef> Kinder;

  std::string ToString() const override;

 protected:
  bool Gleich(const Knoten& b) const noexcept override;
};

struct DockManager::GruppenKnoten final : DockManager::Knoten {
  GruppenKnoten(std::optional<GridLength> laenge, std::optional<double> min, bool dokument,
                std::vector<std::string> inhalte, std::optional<std::string> gewaehlt)
      : Knoten(laenge, min), Dokument(dokument), Inhalte(std::move(inhalte)), Gewaehlt(std::move(gewaehlt)) {}
  bool Dokument;
  std::vector<std::string> Inhalte;
  std::optional<std::string> Gewaehlt;

  std::string ToString() const override;

 protected:
  bool Gleich(const Knoten& b) const noexcept override;
};

struct DockManager::VersteckPlan {
  ui::Dock Seite = ui::Dock::Left;
  // -1: keine Gruppe.
  std::int32_t Gruppe = -1;
  // 0: die Vorgabe der Seite.
  double Groesse = 0;
  std::vector<std::string> Inhalte;
  std::optional<std::string> Gewaehlt;

  std::string ToString() const;
  friend bool operator==(const VersteckPlan&, const VersteckPlan&) = default;
};

struct DockManager::FensterPlan {
  std::optional<graphics::Rect> Lage;
  bool Dokument = false;
  std::vector<std::string> Inhalte;
  std::optional<std::string> Gewaehlt;

  std::string ToString() const;
  friend bool operator==(const FensterPlan&, const FensterPlan&) = default;
};

struct DockManager::Leseplan {
  DockKnotenRef Wurzel;
  std::vector<VersteckPlan> Verstecke;
  std::vector<FensterPlan> Fenster;
  // Id und Gruppenindex, in der Folge des Texts.
  std::vector<std::pair<std::string, std::int32_t>> Geschlossen;
  std::optional<std::string> Aktiv;
  std::vector<std::string> Warnungen;

  std::string ToString() const;
  friend bool operator==(const Leseplan& a, const Leseplan& b) noexcept;
};

// Beendet das Lesen mit einer Meldung; LoadLayout fängt ihn und gibt die Meldung zurück.
class DockManager::AnordnungsFehler : public base::Fehler {
 public:
  explicit AnordnungsFehler(const std::string& meldung) : base::Fehler(meldung) {}
  std::string_view TypName() const noexcept override { return "AnordnungsFehler"; }
};

// Der Name des Formats, die gelesene Fassung und die Grenzen von Leser und Schreiber.
inline constexpr std::string_view kAnordnungsFormat = "Velmor.Andocken";
inline constexpr std::int64_t kAnordnungsFassung = 1;
// So tief liest der Leser; ein Knoten liegt zwei Stufen unter seinem Elternknoten, seine Länge,
// Kinder und Inhalte eine Stufe tiefer, die Wurzel in Stufe 2.
inline constexpr std::size_t kAnordnungTiefe = base::kJsonHoechsteTiefe;
inline constexpr std::size_t kAnordnungKnotentiefe = (kAnordnungTiefe - 1) / 2;
inline constexpr std::size_t kAnordnungKnoten = 10000;
inline constexpr std::size_t kAnordnungListe = 10000;
// Dieselbe Grenze, die die Anwendung beim Lesen der Datei setzt.
inline constexpr std::size_t kAnordnungBytes = 4u * 1024 * 1024;
inline constexpr std::string_view kAnordnungZuGross = "Mehr als 4 MiB Text.";
// Grenzen der Werte im Text.
inline constexpr double kAnordnungGroesstesMass = 100000;

// Für Vergleichstests: true lässt LoadLayout jede Id in der Tafel nachschlagen und die Gruppen nach
// dem Bau über den Baum suchen, jede neue Gruppe nach jedem Schritt abgleichen und LiesPlan den
// Text in einen JsonWert lesen und die Mitglieder eines Knotens je Name einzeln suchen (die gerade
// Form); false nimmt wieder die schnellen Wege.
void AnordnungGeradeLaden(bool ja) noexcept;
bool AnordnungGeradeLaden() noexcept;
// Für Vergleichstests: true lässt die schnelle Form von LoadLayout die Ids und die vergebenen Inhalte
// wieder in Knotentafeln halten (je Id ein Knoten) statt in den flachen Tafeln am Stück; false nimmt
// die flachen. Die gerade Form (AnordnungGeradeLaden) nimmt immer die Knotentafeln.
void SetzeAnordnungTafelnGerade(bool ja) noexcept;
bool AnordnungTafelnGerade() noexcept;

}  // namespace velmor::ui
