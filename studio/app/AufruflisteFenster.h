#pragma once

// Die Aufrufliste des Debuggers: die Threads des angehaltenen Programms in einer Auswahl oben, die
// Stapelrahmen des gezeigten Threads in einer schreibgeschützten Tabelle darunter. Das Fenster hat
// keine Sitzung und fragt niemanden: das Debuggen füllt es bei jedem Halt (Setze) und leert es beim
// Weiterlaufen (Leere). Wählt der Benutzer einen Thread oder einen Rahmen, meldet es das über
// ThreadGewaehlt und RahmenGewaehlt; das Füllen selbst meldet nie eine Wahl.
//
// Threads: nur der UI-Thread; die Ereignisse laufen im auslösenden Aufruf.

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/Ereignis.h"
#include "protocols/DapErgebnisse.h"
#include "studio/core/DebugSitzung.h"
#include "ui/controls/docking/DockContent.h"

namespace velmor::ui {
class ComboBox;
class DataGrid;
class DataGridTextColumn;
}  // namespace velmor::ui

namespace velmor::studio::app {

// Eine Zeile der Aufrufliste: ein unveränderlicher Wert mit Gleichheit über beide Mitglieder.
struct AufrufEintrag {
  core::DebugRahmen Rahmen;
  // „▶“ für den obersten Rahmen, „➔“ für den gezeigten darunter, sonst leer.
  std::string Pfeil;

  // „datei.c, Zeile 7“ (Zeile ab 1), ohne Datei „name (ohne Datei)“, ohne beides „[Keine Quelle]“.
  std::string Ort() const;
  bool operator==(const AufrufEintrag&) const = default;
};
// „AufrufEintrag { Rahmen = DebugRahmen { Id = 1, Name = main, … }, Pfeil = ▶ }“.
std::string Druckform(const AufrufEintrag& e);
std::string Druckform(const core::DebugRahmen& r);
inline std::ostream& operator<<(std::ostream& aus, const AufrufEintrag& e) {
  return aus << Druckform(e);
}

// Eine Zeile als Element der Tabelle; gleich, wenn die Einträge gleich sind.
class AufrufZeile final : public ui::VelmorObject {
  VELMOR_TYP()
 public:
  explicit AufrufZeile(AufrufEintrag eintrag) : eintrag_(std::move(eintrag)) {}
  const AufrufEintrag& Eintrag() const noexcept { return eintrag_; }
  std::string ToString() const override { return Druckform(eintrag_); }
  bool Equals(const ui::VelmorObject& anderes) const noexcept override;
  std::size_t GetHashCode() const noexcept override;

 private:
  AufrufEintrag eintrag_;
};

class AufruflisteFenster : public ui::DockPane {
  VELMOR_TYP()
 public:
  static constexpr std::string_view kId = "debuggen.aufrufliste";
  static constexpr std::string_view kTitel = "Aufrufliste";

  AufruflisteFenster() = default;
  void NachDemBau();

  // threads in ihrer Folge in der Auswahl, threadId gewählt (ohne passenden Thread nichts), die
  // Rahmen des gezeigten Threads von oben, gewaehlt der gezeigte Rahmen.
  void Setze(std::vector<protocols::DapThread> threads, std::optional<std::int32_t> threadId,
             const std::vector<core::DebugRahmen>& rahmen, const std::optional<core::DebugRahmen>& gewaehlt);
  void Leere();
  // Meldet den Rahmen der Zeile; ausserhalb der Zeilen oder ohne Abonnenten nichts.
  void Waehle(std::int32_t index);

  // Eine schreibgeschützte Textspalte: Kopf, Breite in Pixeln und ein Pfad mit einer Stufe, die
  // nach dem Kopf heisst (ohne Kopf „Pfeil“).
  static ui::Ref<ui::DataGridTextColumn> Spalte(const std::string& kopf,
                                                std::function<std::string(const AufrufEintrag&)> wert,
                                                double breite);

  base::Abonnierbar<const core::DebugRahmen&>& RahmenGewaehlt() noexcept { return rahmenGewaehlt_; }
  base::Abonnierbar<std::int32_t>& ThreadGewaehlt() noexcept { return threadGewaehlt_; }

  const std::vector<protocols::DapThread>& Threads() const noexcept { return threads_; }
  const std::vector<AufrufEintrag>& Zeilen() const noexcept { return zeilen_; }
  const ui::Ref<ui::ComboBox>& Threadwahl() const noexcept { return threadwahl_; }
  const ui::Ref<ui::DataGrid>& Tabelle() const noexcept { return tabelle_; }

 private:
  void ThreadwahlGeaendert();
  // Die gewählte Zeile der Tabelle oder -1.
  std::int32_t GewaehlteZeile() const;

  std::vector<protocols::DapThread> threads_;
  std::vector<AufrufEintrag> zeilen_;
  bool setztGerade_ = false;
  ui::Ref<ui::ComboBox> threadwahl_;
  ui::Ref<ui::DataGrid> tabelle_;
  base::Ereignis<const core::DebugRahmen&> rahmenGewaehlt_;
  base::Ereignis<std::int32_t> threadGewaehlt_;
};

}  // namespace velmor::studio::app
