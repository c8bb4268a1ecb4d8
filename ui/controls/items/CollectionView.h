#pragma once

// Eine Liste für berührungsfreundliche Seiten: die Einträge einer Quelle in einem virtualisierenden
// ItemsRepeater im Bildlaufbereich, mit Kopf darüber, Fuss darunter, einer Leeransicht statt der
// Liste, wenn nichts zu zeigen ist, Gruppen (Kopf, Mitglieder, Fuss), Auswahl keine, einzeln oder
// mehrfach über ein eigenes Auswahlmodell, Tasten und dem Nachladen nahe dem Ende. Kein
// ItemsControl: der Baum entsteht im Code, jeder Eintrag steckt in einem CollectionViewItem.
//
// Die flachen Einträge entstehen bei jeder Änderung der Quelle, der Gruppierung oder einer Gruppe
// ganz neu; die Abonnements der Gruppen fallen dabei jedes Mal und entstehen für die neuen.
//
// Besitz. Die Ansicht hält ihren Baum, die Flachliste und ihre Abonnements; die Quelle und die
// Gruppen halten die Ansicht nicht (die Handler kennen sie schwach), die Einträge kennen sie schwach.

#include <cstdint>
#include <vector>

#include "base/Ereignis.h"
#include "ui/controls/items/Auswahlmodell.h"
#include "ui/controls/items/Flachliste.h"
#include "ui/controls/items/ItemsRepeater.h"
#include "ui/controls/items/LinearItemsLayout.h"
#include "ui/controls/items/Selector.h"
#include "ui/core/Border.h"
#include "ui/core/Control.h"
#include "ui/layout/DockPanel.h"

namespace velmor::ui {

class CollectionViewItem;

enum class ItemsSelectionMode : std::uint8_t { None = 0, Single = 1, Multiple = 2 };

constexpr std::string_view MitgliedsName(ItemsSelectionMode m) noexcept {
  switch (m) {
    case ItemsSelectionMode::None:
      return "None";
    case ItemsSelectionMode::Single:
      return "Single";
    case ItemsSelectionMode::Multiple:
      return "Multiple";
  }
  return {};
}
constexpr std::string_view ArtName(ItemsSelectionMode) noexcept {
  return "ItemsSelectionMode";
}

extern template class VelmorProperty<ItemsSelectionMode>;
extern template class Wertspeicher<ItemsSelectionMode>;

class CollectionView : public Control {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<bool>* IsGroupedProperty;
  static inline const VelmorProperty<DataTemplateRef>* GroupHeaderTemplateProperty;
  static inline const VelmorProperty<DataTemplateRef>* GroupFooterTemplateProperty;
  static inline const VelmorProperty<std::int32_t>* RemainingItemsThresholdProperty;
  static inline const VelmorProperty<ObjektRef>* ItemsSourceProperty;
  static inline const VelmorProperty<DataTemplateRef>* ItemTemplateProperty;
  static inline const VelmorProperty<ItemsLayoutRef>* ItemsLayoutProperty;
  static inline const VelmorProperty<ItemsSelectionMode>* SelectionModeProperty;
  static inline const VelmorProperty<ObjektRef>* HeaderProperty;
  static inline const VelmorProperty<ObjektRef>* FooterProperty;
  static inline const VelmorProperty<ObjektRef>* EmptyViewProperty;
  static inline const RoutedEvent<SelectionChangedEventArgs>* SelectionChangedEvent;

  CollectionView();
  void NachDemBau();

  bool IsGrouped() const { return GetValue(IsGroupedProperty); }
  void SetIsGrouped(bool w) { SetValue(IsGroupedProperty, w); }
  DataTemplateRef GroupHeaderTemplate() const { return GetValue(GroupHeaderTemplateProperty); }
  void SetGroupHeaderTemplate(const DataTemplateRef& w) { SetValue(GroupHeaderTemplateProperty, w); }
  DataTemplateRef GroupFooterTemplate() const { return GetValue(GroupFooterTemplateProperty); }
  void SetGroupFooterTemplate(const DataTemplateRef& w) { SetValue(GroupFooterTemplateProperty, w); }
  std::int32_t RemainingItemsThreshold() const { return GetValue(RemainingItemsThresholdProperty); }
  void SetRemainingItemsThreshold(std::int32_t w) { SetValue(RemainingItemsThresholdProperty, w); }
  ObjektRef ItemsSource() const { return GetValue(ItemsSourceProperty); }
  void SetItemsSource(const ObjektRef& w) { SetValue(ItemsSourceProperty, w); }
  DataTemplateRef ItemTemplate() const { return GetValue(ItemTemplateProperty); }
  void SetItemTemplate(const DataTemplateRef& w) { SetValue(ItemTemplateProperty, w); }
  ItemsLayoutRef ItemsLayout() const { return GetValue(ItemsLayoutProperty); }
  void SetItemsLayout(const ItemsLayoutRef& w) { SetValue(ItemsLayoutProperty, w); }
  ItemsSelectionMode SelectionMode() const { return GetValue(SelectionModeProperty); }
  void SetSelectionMode(ItemsSelectionMode w) { SetValue(SelectionModeProperty, w); }
  ObjektRef Header() const { return GetValue(HeaderProperty); }
  void SetHeader(const ObjektRef& w) { SetValue(HeaderProperty, w); }
  ObjektRef Footer() const { return GetValue(FooterProperty); }
  void SetFooter(const ObjektRef& w) { SetValue(FooterProperty, w); }
  ObjektRef EmptyView() const { return GetValue(EmptyViewProperty); }
  void SetEmptyView(const ObjektRef& w) { SetValue(EmptyViewProperty, w); }

  // Das erste gewählte Element oder keins. Schreiben wählt nur ein Element unter den flachen
  // Einträgen (kein Gruppenteil); jedes andere leert die Auswahl.
  ObjektRef SelectedItem();
  void SetSelectedItem(const ObjektRef& element);

  base::Abonnierbar<CollectionView&, const EventArgs&>& RemainingItemsThresholdReached() noexcept {
    return nachladen_;
  }

  // Der Bauer der Container (ItemTemplate des Repeaters).
  Ref<UIElement> BaueContainer();
  void Geklickt(CollectionViewItem& item);

  const std::vector<ObjektRef>& Eintraege() const noexcept { return *eintraege_; }
  Auswahlmodell& Modell() noexcept { return modell_; }
  const Ref<ItemsRepeater>& Repeater() const noexcept { return repeater_; }
  const Ref<ScrollViewer>& Bereich() const noexcept { return bereich_; }
  const Ref<Border>& Kopfbereich() const noexcept { return kopf_; }
  const Ref<Border>& Fussbereich() const noexcept { return fuss_; }
  const Ref<Border>& Leerbereich() const noexcept { return leer_; }
  const Ref<Flachliste>& Flach() const noexcept { return flach_; }
  // Wie viele Gruppen gerade abonniert sind.
  std::size_t AbonnierteGruppen() const noexcept { return gruppen_.size(); }
  bool IstGewaehlt(const ObjektRef& eintrag) const;

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  struct Gruppenabo {
    ObjektRef Gruppe;
    base::Abonnement Abo;
  };
  enum class Bereichsart : std::uint8_t { Kopf, Fuss, Leer };

  static void Einrichten();
  base::Abonnement Hoere(INotifyCollectionChanged& quelle);
  void Flache();
  void LiesDaten();
  void QuelleGewechselt(const ObjektRef& neu);
  void QuelleGeaendert();
  void VorlageGewechselt();
  void LayoutGewechselt();
  void ModusGewechselt();
  void AuswahlGeaendert(const Objektliste& hinzu, const Objektliste& weg);
  void TasteRunter(KeyEventArgs& e);
  void PruefeNachladen();
  void Teil(Bereichsart art, const ObjektRef& wert);
  template <class F>
  void JedesItem(F&& f);

  Ref<Flachliste> flach_;
  std::vector<Gruppenabo> gruppen_;
  base::Ereignis<CollectionView&, const EventArgs&> nachladen_;
  Ref<DockPanel> dock_;
  Ref<Border> kopf_, fuss_, leer_;
  Ref<ScrollViewer> bereich_;
  Ref<ItemsRepeater> repeater_;
  Flachliste::Inhalt eintraege_;
  Auswahlmodell modell_;
  // Schwach: ein Eintrag lebt, solange sein Presenter ihn hält.
  std::vector<Schwach<CollectionViewItem>> items_;
  base::Abonnement quelleAbo_;
  std::int32_t zuletztGemeldet_ = -1;
  base::Abonnement modellAbo_;
};

}  // namespace velmor::ui
