#pragma once

// Die wählende Liste: ein Selector, dessen Elemente in einem rollbaren, virtualisierenden Panel
// stehen und über das gemeinsame Auswahlmodell mit Zeiger und Tastatur gewählt werden. Ihr gehören
// die Tastatur einer senkrechten Liste (Pfeile, Seiten, Pos1/Ende, Leertaste, Strg+A) mit dem
// virtuellen Navigationsziel für Unterklassen, die Fokusregel (ein Tabstopp je Liste, der Fokus
// folgt dem aktuellen Index, Fokuswünsche warten auf das Anordnen) und die Zeigerregeln (ein
// Rechtsklick behält eine Mehrfachauswahl, ein Klick auf ein gewähltes Element wartet beim
// Umordnen auf das Loslassen).

#include <cstdint>
#include <utility>

#include "ui/controls/items/Ablagemarke.h"
#include "ui/controls/items/Listenziehen.h"
#include "ui/controls/items/Selector.h"
#include "ui/core/DragDrop.h"
#include "ui/core/EingabeArgs.h"

namespace velmor::ui {

class ListBoxItem;

class ListBox : public Selector {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<ui::SelectionMode>* SelectionModeProperty;

  ListBox();

  ui::SelectionMode SelectionMode() const { return GetValue(SelectionModeProperty); }
  void SetSelectionMode(ui::SelectionMode w) { SetValue(SelectionModeProperty, w); }
  std::int32_t AusstehenderFokus() const noexcept { return ausstehenderFokus_; }
  std::int32_t AusstehenderKlick() const noexcept { return ausstehenderKlick_; }
  void SetzeAusstehendenKlick(std::int32_t index) noexcept { ausstehenderKlick_ = index; }

  void ScrollIntoView(const ObjektRef& element);
  std::int32_t FokusIndex();
  std::int32_t Seite();

  void TasteRunter(KeyEventArgs& e);
  void Geklickt(UIElement& container, PointerEventArgs& e);
  void ContainerFokussiert(UIElement& container);
  void FokusWeiterreichen();
  void TabHalte();

  // Ziehen und Ablegen.
  static void RegistriereZiehen();
  void ZiehDruck(PointerEventArgs& e);
  void ZiehLos(PointerEventArgs& e);
  void ZiehBewegt(PointerEventArgs& e);
  void Darueber(DragEventArgs& e);
  void Abgelegt(DragEventArgs& e);
  Ref<ListBoxItem> ContainerVon(const Visual* element);
  // (y in Koordinaten der Liste, Anzeigeindex) der Stelle, an der ein Abwurf einfügt.
  std::pair<double, std::int32_t> Einfuegestelle(const DragEventArgs& e);
  const Ziehbeginn& Beginn() const noexcept { return ziehbeginn_; }
  const Ablagemarke& Marke() const noexcept { return marke_; }
  // Das laufende Ziehen (schwach: der Vorgang hält die Liste als Quelle).
  std::shared_ptr<ZiehVorgang> Ziehen() const noexcept { return ziehen_.lock(); }

  // Die Vorlage: ein Rahmen mit dem Bildlaufbereich „PART_ScrollViewer“ um das Panel der Elemente.
  static Ref<FrameworkElement> Rahmen(Control* c, VorlagenKontext* k);
  static const ItemsPanelTemplateRef& Panelvorlage();

  bool IsItemItsOwnContainerOverride(const ObjektRef& element) override;
  Ref<UIElement> GetContainerForItemOverride() override;
  void OnSelectionChanged(SelectionChangedEventArgs& e) override;
  // Nach allen des Selector: (gefunden, Index) für Tasten, die eine Unterklasse selbst führt.
  virtual std::pair<bool, std::int32_t> Navigationsziel(Key taste, std::int32_t von, std::int32_t anzahl);

 protected:
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  ControlTemplateRef StandardVorlage() const override;

 private:
  static void Einrichten();

  void LoeseBewegung();

  Ziehbeginn ziehbeginn_;
  Ablagemarke marke_;
  bool bewegungAngemeldet_ = false;
  std::weak_ptr<ZiehVorgang> ziehen_;
  std::int32_t ausstehenderFokus_ = -1;
  std::int32_t ausstehenderKlick_ = -1;
};

extern template class VelmorProperty<SelectionMode>;
extern template class Wertspeicher<SelectionMode>;

}  // namespace velmor::ui
