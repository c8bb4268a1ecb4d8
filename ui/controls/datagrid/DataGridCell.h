#pragma once

// Eine Zelle des Datengitters: trägt das Anzeigeelement, das ihre Spalte für sie anlegte, mit dem
// Zellabstand des Themas darum, und während des Bearbeitens den Editor darüber (das Element wird
// dann nur versteckt und behält seine Grösse). Sie zeichnet nichts; Auswahl und Linien malt der
// Zeilenbereich darunter. Die Zustände IsSelected, IsCurrent und IsEditing lesen Thema und Peers.
//
// Eine gebundene Spalte mit Pfad über mehrere Stufen gibt der Zelle ein umhängbares Abonnement,
// das beim ersten Zeigen entsteht und mit jedem Wert an das Element der Zeile gehängt wird; sein
// Rückruf hält Zeile und Zelle nur schwach.

#include <cstdint>
#include <functional>
#include <memory>

#include "ui/core/Control.h"
#include "ui/core/IList.h"

namespace velmor::ui {

class DataGridColumn;
class DataGridRow;
class IUmhaengbaresAbo;

class DataGridCell : public Control {
  VELMOR_TYP()
 public:
  static constexpr double kMaxAbstand = 1000;

  static inline const VelmorPropertyKey<bool>* IsSelectedPropertyKey;
  static inline const VelmorProperty<bool>* IsSelectedProperty;
  static inline const VelmorPropertyKey<bool>* IsCurrentPropertyKey;
  static inline const VelmorProperty<bool>* IsCurrentProperty;
  static inline const VelmorPropertyKey<bool>* IsEditingPropertyKey;
  static inline const VelmorProperty<bool>* IsEditingProperty;

  // Der Platz, an dem die Barrierefreiheit den Bauer ihres Zellen-Peers einträgt.
  using Peerbauer = std::function<Ref<AutomationPeer>(DataGridCell&)>;
  static Peerbauer& PeerHaken();

  // Ohne Element ArgumentNullFehler („element“).
  DataGridCell(DataGridColumn& spalte, Ref<UIElement> element);
  ~DataGridCell() override;
  // Von Neu gerufen: das Element wird Kind.
  void NachDemBau();

  DataGridColumn& Spalte() const noexcept { return *spalte_; }
  const Ref<UIElement>& Element() const noexcept { return element_; }
  const Ref<UIElement>& Editor() const noexcept { return editor_; }
  bool IsSelected() const { return GetValue(IsSelectedProperty); }
  bool IsCurrent() const { return GetValue(IsCurrentProperty); }
  bool IsEditing() const { return GetValue(IsEditingProperty); }
  void SetzeZustand(bool gewaehlt, bool aktuell);

  // Hängt das Pfadabonnement an das Element (keins hängt ab); das erste Mal entsteht es.
  void HaengePfad(DataGridRow* zeile, const ObjektRef& item);
  void LoesePfad();
  bool HatPfadAbo() const noexcept { return abo_ != nullptr; }

  void ZeigeEditor(Ref<UIElement> editor);
  void EntferneEditor();
  // Gesetzt vom Bearbeiten: nach dem nächsten Anordnen bekommt der Editor den Fokus.
  bool EditorFokussieren = false;

  // Die Breite des Elements ohne Grenze plus linkem und rechtem Abstand.
  double NatuerlicheBreite();
  // Der Zellabstand des Themas, sonst (6, 0, 6, 0); ein nicht endlicher oder negativer Rand gibt
  // den Ersatz im Ganzen, jeder Rand höchstens 1 000.
  Thickness ThemeAbstand() const;

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  void OnRessourcenGeaendert() override;
  void OnThemeChanged(const ui::Theme& alt, const ui::Theme& neu) override;

 private:
  static void Einrichten();
  void SetzeAbstand();

  Ref<DataGridColumn> spalte_;
  Ref<UIElement> element_;
  Ref<UIElement> editor_;
  std::unique_ptr<IUmhaengbaresAbo> abo_;
  bool pfadVersucht_ = false;
};

}  // namespace velmor::ui
