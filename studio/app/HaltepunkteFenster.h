#pragma once

// Die Haltepunkte des Arbeitsbereichs als Tabelle: an- und ausschalten, Bedingung, Trefferzahl und
// Protokollmeldung an Ort und Stelle ändern, Entf entfernt die gewählte Zeile, ein Doppeltipp geht
// zu ihrer Zeile. Das Fenster ändert Haltepunkte nur über den Speicher; dessen Änderungsereignis
// lässt das Debuggen Aktualisiere rufen, das alle Zeilen neu baut.
//
// Threads: nur der UI-Thread. Das Änderungsereignis des Speichers kommt von jedem Thread; wer es
// abonniert, bringt es vor Aktualisiere auf den UI-Thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "studio/core/Haltepunkte.h"
#include "ui/controls/docking/DockContent.h"

namespace velmor::ui {
class DataGrid;
class DataGridTextColumn;
}  // namespace velmor::ui

namespace velmor::studio::app {

class HaltepunkteFenster;

// Eine Zeile: ein unveränderlicher Wert über einem Haltepunkt.
struct HaltepunktEintrag {
  core::Haltepunkt Haltepunkt;
  // „datei.c, Zeile 1“ für Zeile 0.
  std::string Ort() const;
  bool operator==(const HaltepunktEintrag&) const = default;
};
std::string Druckform(const HaltepunktEintrag& e);
inline std::ostream& operator<<(std::ostream& aus, const HaltepunktEintrag& e) {
  return aus << Druckform(e);
}

// Eine Zeile als Element der Tabelle; sie kennt ihr Fenster (schwach), damit geschriebene Zellen
// über Aendere an den Speicher gehen.
class HaltepunktZeile final : public ui::VelmorObject {
  VELMOR_TYP()
 public:
  HaltepunktZeile(HaltepunktEintrag eintrag, std::weak_ptr<HaltepunkteFenster> fenster)
      : eintrag_(std::move(eintrag)), fenster_(std::move(fenster)) {}
  const HaltepunktEintrag& Eintrag() const noexcept { return eintrag_; }
  std::shared_ptr<HaltepunkteFenster> Fenster() const { return fenster_.lock(); }
  std::string ToString() const override { return Druckform(eintrag_); }
  bool Equals(const ui::VelmorObject& anderes) const noexcept override;
  std::size_t GetHashCode() const noexcept override;

 private:
  HaltepunktEintrag eintrag_;
  std::weak_ptr<HaltepunkteFenster> fenster_;
};

class HaltepunkteFenster : public ui::DockPane {
  VELMOR_TYP()
 public:
  static constexpr std::string_view kId = "debuggen.haltepunkte";
  static constexpr std::string_view kTitel = "Haltepunkte";

  using Aktion = std::function<void(const core::Haltepunkt&)>;
  using Lesen = std::function<std::optional<std::string>(const core::Haltepunkt&)>;
  using Kopie = std::function<core::Haltepunkt(const core::Haltepunkt&, std::optional<std::string>)>;

  // Der Speicher muss das Fenster überleben; ohne ihn ArgumentNullFehler („speicher“).
  HaltepunkteFenster(core::Haltepunkte* speicher, Aktion gewaehlt);
  void NachDemBau();

  void Aktualisiere();
  // Gibt neu an den Speicher, wenn er sich vom Haltepunkt der Zeile unterscheidet.
  void Aendere(const HaltepunktEintrag& zeile, const core::Haltepunkt& neu);

  // Eine bearbeitbare Textspalte, deren Pfad wie ihr Kopf heisst: leer gelesen ist „“, geschrieben
  // wird ein leerer oder nur weisser Text zu nichts, jeder andere beidseitig getrimmt.
  static ui::Ref<ui::DataGridTextColumn> Text(const std::string& kopf, Lesen lesen, Kopie kopie,
                                              double breite);
  // Leer oder nur Leerraum: nichts; sonst ohne Leerraum an beiden Enden.
  static std::optional<std::string> Bereinige(std::string_view text);

  const std::vector<HaltepunktEintrag>& Zeilen() const noexcept { return zeilen_; }
  const ui::Ref<ui::DataGrid>& Tabelle() const noexcept { return tabelle_; }

 private:
  std::int32_t GewaehlteZeile() const;
  void Doppeltipp();
  bool Entferne();

  core::Haltepunkte* speicher_;
  Aktion gewaehlt_;
  std::vector<HaltepunktEintrag> zeilen_;
  ui::Ref<ui::DataGrid> tabelle_;
};

}  // namespace velmor::studio::app
