#pragma once

// Die Baumansichten der Erweiterungen: ein Werkzeugfenster mit einer Baumansicht, deren Knoten die
// Erweiterung über den Host liefert, erst die Wurzeln, die Kinder eines Knotens erst, wenn er zum
// ersten Mal aufgeht. Ein Knoten mit Kindern zeigt bis dahin den Platzhalter „Wird geladen…“.
// Doppeltippen und Enter führen den Befehl eines Knotens aus, das Kontextmenü kommt aus dem Ort
// „kontext/ansicht/“ + Id der Ansicht, und der Host kann einen Knoten oder alles neu laden lassen.
//
// Fehler: die Ansicht fängt nichts. Eine gescheiterte Anfrage lässt die Einträge, wie sie waren, und
// ihr Fehler geht an den, der wartet; Laden beim Aufklappen, Neuladen auf Bitte des Hosts und
// Befehle aus Doppeltippen und Enter erwartet niemand, ihre Fehler fallen weg.
//
// Threads: alles auf dem UI-Thread; die Anfragen setzen dort fort. Überlappende Ladevorgänge
// derselben Liste werden nicht abgestimmt: der zuletzt fertige bestimmt den Inhalt.

#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "base/Aufgabe.h"
#include "base/Ereignis.h"
#include "studio/core/MenueEintrag.h"
#include "studio/protocol/AnsichtDatensaetze.h"
#include "studio/protocol/Manifest.h"
#include "ui/controls/docking/DockContent.h"
#include "ui/core/INotifyPropertyChanged.h"
#include "ui/core/ObservableCollection.h"

namespace velmor::ui {
class TreeView;
}  // namespace velmor::ui

namespace velmor::studio::app {

// Ein sichtbarer Knoten: bindbar, mit seinen Kindern als beobachtbarer Liste.
class BaumEintrag : public ui::VelmorObject, public ui::INotifyPropertyChanged {
  VELMOR_TYP()
 public:
  using Oeffner = std::function<void(BaumEintrag&)>;

  // Der geteilte Knoten des Platzhalters: Id „…“, Text „Wird geladen…“, ohne Kinder und Befehl.
  static const protocol::BaumKnoten& Platzhalter();

  explicit BaumEintrag(protocol::BaumKnoten knoten);

  const protocol::BaumKnoten& Knoten() const noexcept { return knoten_; }
  // Die Kinder, oder keine Liste für einen Knoten ohne Kinder.
  const ui::Ref<ui::ObservableCollection>& Kinder() const noexcept { return kinder_; }
  bool Offen() const noexcept { return offen_; }
  // Meldet „Offen“; beim ersten Öffnen eines noch nicht angefragten Eintrags ruft es den Öffner.
  void SetOffen(bool offen);
  // Ob die Kinder schon angefragt wurden; bleibt auch nach einer gescheiterten Anfrage gesetzt.
  bool Geladen() const noexcept { return geladen_; }
  void SetzeGeladen() noexcept { geladen_ = true; }

  Oeffner BeimOeffnen;

  std::string ToString() const override;
  base::Abonnierbar<const std::string&>& PropertyChanged() override { return geaendert_; }

 private:
  friend class BaumAnsicht;
  // Legt eine neue Liste der Kinder an ihren Platz und meldet „Kinder“.
  void SetzeKinder(ui::Ref<ui::ObservableCollection> kinder);

  protocol::BaumKnoten knoten_;
  ui::Ref<ui::ObservableCollection> kinder_;
  bool offen_ = false;
  bool geladen_ = false;
  base::Ereignis<const std::string&> geaendert_;
};

class BaumAnsicht : public ui::DockPane {
  VELMOR_TYP()
 public:
  using Knotenliste = std::vector<protocols::Verweis<protocol::BaumKnoten>>;
  // (Ansicht, Knoten oder keiner für die Wurzeln, Abbruch) → die Kinder.
  using Kinderfunktion = std::function<base::Aufgabe<Knotenliste>(
      std::string ansicht, protocols::Textwert knoten, std::stop_token)>;
  // (Befehl, Argumente).
  using Ausfuehrer =
      std::function<base::Aufgabe<void>(std::string befehl, std::vector<std::string> argumente)>;
  // (Ort des Menüs, Kontextwert des Knotens) → die Einträge.
  using Menuefunktion = std::function<std::vector<core::MenueEintrag>(
      std::string_view ort, const std::optional<std::string>& kontext)>;

  static constexpr std::string_view kMenueOrt = "kontext/ansicht/";

  // Ohne Kinderfunktion oder Ausführer ArgumentNullFehler „kinder“, „ausfuehren“.
  BaumAnsicht(protocol::AnsichtsBeitrag beitrag, Kinderfunktion kinder, Ausfuehrer ausfuehren,
              Menuefunktion menue);
  void NachDemBau();

  // Lädt die Wurzeln neu; ist es genau eine mit Kindern, werden ihre geladen und sie geht auf.
  base::Aufgabe<void> LadeAsync();
  // Lädt die Kinder eines Eintrags; nichts für einen ohne Kinderliste.
  base::Aufgabe<void> LadeKinderAsync(ui::Ref<BaumEintrag> eintrag);
  // Die Kinder des geladenen Knotens neu, sonst (kein Knoten oder keiner geladen) alles.
  base::Aufgabe<void> LadeNeuAsync(std::optional<std::string> knoten);
  // Führt den Befehl des Eintrags aus oder klappt ihn auf und zu; nichts ohne Eintrag.
  base::Aufgabe<void> FuehreAusAsync(ui::Ref<BaumEintrag> eintrag);
  // Ein neuer Eintrag, dessen Öffner die Kinder lädt (nicht erwartet).
  ui::Ref<BaumEintrag> Neu(protocol::BaumKnoten knoten);
  // Der erste Eintrag mit der Id, in Tiefe zuerst durch die geladenen Einträge, oder keiner.
  static ui::Ref<BaumEintrag> Finde(const ui::ObservableCollection& eintraege, std::string_view id);

  const protocol::AnsichtsBeitrag& Beitrag() const noexcept { return beitrag_; }
  const ui::Ref<ui::ObservableCollection>& Wurzeln() const noexcept { return wurzeln_; }
  const ui::Ref<ui::TreeView>& Baum() const noexcept { return baum_; }
  // Der gewählte Eintrag, oder keiner.
  ui::Ref<BaumEintrag> Gewaehlt() const;
  // Die Einträge, die das Kontextmenü jetzt zeigen würde.
  std::vector<core::MenueEintrag> Kontexteintraege() const;
  // Führt einen Befehl des Kontextmenüs für den gewählten Knoten aus: seine Id, dann seine Argumente.
  base::Aufgabe<void> FuehreMenuebefehlAus(std::string befehl);

  // Die Argumente eines Knotens als Texte (null als leerer Text).
  static std::vector<std::string> Argumente(const protocol::BaumKnoten& knoten);

 private:
  std::vector<ui::ObjektRef> NeueEintraege(const Knotenliste& knoten);
  void Klappe(BaumEintrag& eintrag, bool offen);

  protocol::AnsichtsBeitrag beitrag_;
  Kinderfunktion kinder_;
  Ausfuehrer ausfuehren_;
  Menuefunktion menue_;
  ui::Ref<ui::ObservableCollection> wurzeln_;
  ui::Ref<ui::TreeView> baum_;
};

}  // namespace velmor::studio::app
