#pragma once

// Die Variablenfenster des Debuggers: „Lokal“ (Modus 0) zeigt die Variablen des gezeigten
// Stapelrahmens, „Überwachen 1“ (Modus 1) die Werte der Ausdrücke, die der Benutzer einträgt. Beide
// zeigen einen Baum von VariablenKnoten mit Name, Wert und Typ.
//
// Kinder werden erst geholt, wenn eine Zeile zum ersten Mal aufgeklappt wird, und einmal je Zeile;
// Behälter mit mehr als 500 indizierten Kindern in Seiten zu 500, jede weitere erst, wenn ihre Zeile
// „… weitere“ aufgeklappt wird. Ein leerer Behälter zeigt „(keine)“. Ein Wert lässt sich in der
// Wertspalte ändern, wenn der Adapter das Setzen von Variablen kann; die Zeile behält sonst ihren
// Wert. Im Überwachungsfenster ändert die Namensspalte die Liste der Ausdrücke (höchstens 200), und
// eine leere Zeile am Ende nimmt einen neuen auf.
//
// Jeder Aufruf von ZeigeAsync zählt eine Generation weiter; Ergebnisse eines älteren Aufrufs, die
// nach dem Beginn eines neueren kommen, fallen weg.
//
// Threads: Zeilen und Sammlungen ändern sich nur auf dem UI-Thread. Arbeit, die dort beginnt, setzt
// dort fort; die Ergebnisse des Ladens und Setzens gehen zusätzlich über Auf.
//
// Der Baum: ein Baumgitter über den Wurzeln, dessen Baumdaten die Kinder aus Kindknoten nehmen und
// das Aufklappen an „Aufgeklappt“ binden. Die Namen stehen in seiner Baumspalte. Eine geladene Seite
// ändert die Kinderliste ihres Behälters Kind für Kind; das Gitter schneidet jede Änderung nur in
// ihren Bereich der Zeilen.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Aufgabe.h"
#include "base/Ereignis.h"
#include "protocols/DapErgebnisse.h"
#include "studio/core/DebugSitzung.h"
#include "ui/controls/docking/DockContent.h"
#include "ui/controls/treeview/Baumdaten.h"
#include "ui/core/INotifyPropertyChanged.h"
#include "ui/core/ObservableCollection.h"

namespace velmor::ui {
class TreeDataGrid;
class Dispatcher;
}  // namespace velmor::ui

namespace velmor::studio::app {

class VariablenKnoten final : public ui::VelmorObject, public ui::INotifyPropertyChanged {
  VELMOR_TYP()
 public:
  using Lader = std::function<base::Aufgabe<std::vector<protocols::DapVariable>>(
      std::int32_t referenz, std::int32_t start, std::int32_t anzahl)>;
  using Aufruf = std::function<void(std::function<void()>)>;

  static constexpr std::int32_t kSeite = 500;
  static constexpr std::string_view kPlatzhalter = "…";
  static constexpr std::string_view kWeitere = "… weitere";
  static constexpr std::string_view kKeine = "(keine)";

  // Mit Referenz über 0 und einem Lader hat die Zeile einen Platzhalter als Kind.
  VariablenKnoten(std::string name, std::string wert, std::string typ, std::int32_t referenz,
                  std::optional<std::int32_t> indiziert, Lader lader, Aufruf auf);
  // Die Zeile „… weitere“, die die Kinder von eltern fortsetzt.
  VariablenKnoten(std::shared_ptr<VariablenKnoten> eltern, Aufruf auf);

  // Eine Variable mit ihrem Behälter.
  static ui::Ref<VariablenKnoten> AusVariable(const protocols::DapVariable& v, std::int32_t elternReferenz,
                                              Lader lader, Aufruf auf);
  ui::Ref<VariablenKnoten> Platzhalter() const;

  const std::string& Name() const noexcept { return name_; }
  const std::string& Wert() const noexcept { return wert_; }
  void SetWert(std::string wert) { Setze(wert_, std::move(wert), "Wert"); }
  const std::string& Typ() const noexcept { return typ_; }
  std::int32_t Referenz() const noexcept { return referenz_; }
  const std::optional<std::int32_t>& Indiziert() const noexcept { return indiziert_; }
  std::int32_t ElternReferenz() const noexcept { return elternReferenz_; }
  void SetElternReferenz(std::int32_t r) noexcept { elternReferenz_ = r; }
  const std::shared_ptr<ui::ObservableCollection>& Kindknoten() const noexcept { return kinder_; }
  bool Aufgeklappt() const noexcept { return aufgeklappt_; }
  // Das erste Aufklappen beginnt das Laden (nicht erwartet); Zuklappen und wieder Aufklappen lädt
  // nicht noch einmal.
  void SetAufgeklappt(bool wert);
  std::int32_t Geladen() const noexcept { return geladen_; }
  bool LadeBegonnen() const noexcept { return ladeBegonnen_; }
  const Lader& Laden() const noexcept { return lader_; }
  // Schwach gehalten: die Zeile „… weitere“ steht in den Kindern ihres Elters.
  std::shared_ptr<VariablenKnoten> Eltern() const noexcept { return eltern_.lock(); }

  // Die nächste Seite der Kinder von besitzer; mit weiter ersetzt sie diese Zeile.
  static base::Aufgabe<void> LadeSeiteAsync(std::shared_ptr<VariablenKnoten> besitzer,
                                            std::shared_ptr<VariablenKnoten> weiter);

  base::Abonnierbar<const std::string&>& PropertyChanged() override { return geaendert_; }
  std::string ToString() const override { return name_; }

 private:
  // Speichert und meldet name, wenn sich der Text (ordinal) ändert.
  void Setze(std::string& feld, std::string wert, const std::string& name);

  std::string name_, wert_, typ_;
  std::int32_t referenz_ = 0;
  std::optional<std::int32_t> indiziert_;
  std::int32_t elternReferenz_ = 0;
  std::shared_ptr<ui::ObservableCollection> kinder_;
  bool aufgeklappt_ = false;
  std::int32_t geladen_ = 0;
  bool ladeBegonnen_ = false;
  Lader lader_;
  Aufruf auf_;
  std::weak_ptr<VariablenKnoten> eltern_;
  bool istWeitere_ = false;
  base::Ereignis<const std::string&> geaendert_;
};

class VariablenFenster : public ui::DockPane {
  VELMOR_TYP()
 public:
  static constexpr std::int32_t kLokal = 0, kUeberwachen = 1;
  static constexpr std::size_t kAusdrueckeMax = 200;

  // Ein Modus ausser 0 und 1 ergibt ArgumentBereichFehler („modus“). Ohne Dispatcher läuft Auf sofort.
  VariablenFenster(std::int32_t modus, std::shared_ptr<ui::Dispatcher> dispatcher);
  void NachDemBau();

  base::Aufgabe<void> ZeigeAsync(std::shared_ptr<core::DebugSitzung> sitzung,
                                 std::optional<core::DebugRahmen> rahmen);
  base::Aufgabe<void> SetzeAusdruecke(std::vector<std::string> liste);
  void Setze(const std::vector<ui::Ref<VariablenKnoten>>& zeilen);
  void FuelleUeberwachen();
  // Die Namenszelle einer Wurzel im Überwachungsfenster; ohne Text wie leer.
  void Umbenennen(const ui::Ref<VariablenKnoten>& knoten, std::optional<std::string> text);
  // Die Wertzelle: nur mit Sitzung, Behälter und der Fähigkeit des Adapters.
  base::Aufgabe<void> SetzeAsync(ui::Ref<VariablenKnoten> knoten, std::string text);
  // Auf dem Thread des Dispatchers (oder ohne ihn) sofort, sonst gepostet mit Vorrang Normal; nimmt
  // der Dispatcher nichts mehr an, fällt die Arbeit weg.
  void Auf(std::function<void()> arbeit);
  // Der Lader der Zeilen über der Sitzung: VariablenAsync; ohne Sitzung leer.
  static VariablenKnoten::Lader Lade(std::shared_ptr<core::DebugSitzung> sitzung);

  base::Abonnierbar<>& AusdrueckeGeaendert() noexcept { return ausdrueckeGeaendert_; }

  std::int32_t Modus() const noexcept { return modus_; }
  const std::vector<std::string>& Ausdruecke() const noexcept { return ausdruecke_; }
  const std::shared_ptr<ui::ObservableCollection>& Wurzeln() const noexcept { return wurzeln_; }
  ui::Ref<VariablenKnoten> Wurzel(std::int32_t i) const;
  std::uint32_t Generation() const noexcept { return generation_; }
  const std::shared_ptr<ui::Baumdaten<VariablenKnoten>>& Baum() const noexcept { return baum_; }
  const ui::Ref<ui::TreeDataGrid>& Tabelle() const noexcept { return tabelle_; }

 private:
  VariablenKnoten::Aufruf AufDesFensters();
  base::Aufgabe<std::vector<ui::Ref<VariablenKnoten>>> LokaleAsync(
      std::shared_ptr<core::DebugSitzung> sitzung, core::DebugRahmen rahmen);
  base::Aufgabe<std::vector<ui::Ref<VariablenKnoten>>> UeberwachteAsync(
      std::shared_ptr<core::DebugSitzung> sitzung, std::optional<core::DebugRahmen> rahmen,
      std::vector<std::string> ausdruecke);

  const std::int32_t modus_;
  std::shared_ptr<ui::Dispatcher> dispatcher_;
  std::shared_ptr<ui::ObservableCollection> wurzeln_ = std::make_shared<ui::ObservableCollection>();
  std::vector<std::string> ausdruecke_;
  std::shared_ptr<core::DebugSitzung> sitzung_;
  std::optional<core::DebugRahmen> rahmen_;
  std::uint32_t generation_ = 0;
  std::shared_ptr<ui::Baumdaten<VariablenKnoten>> baum_;
  ui::Ref<ui::TreeDataGrid> tabelle_;
  base::Ereignis<> ausdrueckeGeaendert_;
};

}  // namespace velmor::studio::app
