#pragma once

// Die Basis jedes Steuerelements, das eine Liste von Elementen zeigt. Es besitzt die Sicht der
// Elemente (Items), entscheidet je Element, was es zeigt (das Element selbst oder einen erzeugten
// Container), bereitet Container vor und räumt sie, baut das Panel der Elemente (den Host) aus
// ItemsPanel und hält seine Kinder im Schritt mit den Elementen. Ein virtualisierendes Panel
// verwirklicht seine Container selbst und hört nur von Änderungen; jedes andere bekommt einen
// Container je Element, höchstens Deckel.
//
// Unterklassen passen es nur über die sechs virtuellen Operationen an, die hinter OnApplyTemplate
// stehen, und über MeldeAnzeigeGeaendert, wenn sie statt Items eine eigene Liste zeigen.
//
// Besitz. Das Steuerelement hält Items und den Host stark (der Host hängt im Baum der Vorlage); der
// Host verweist über ItemsOwner nur schwach zurück. Ein Element, das sein eigener Container ist,
// trägt sich nicht selbst als ElementDesContainers (das wäre ein Kreis), sondern ein Zeichen dafür.

#include <cstdint>
#include <memory>
#include <string>

#include "ui/controls/items/ItemCollection.h"
#include "ui/controls/items/ItemsPanelTemplate.h"
#include "ui/core/Control.h"
#include "ui/core/DataTemplate.h"
#include "ui/core/Style.h"

namespace velmor::ui {

class ItemsControl;
class ItemContainerGenerator;
class Panel;
class VirtualizingPanel;
class VorlagenKontext;

using ItemsControlBezug = Schwach<ItemsControl>;

template <>
struct Wertart<ItemsControlBezug> {
  static constexpr std::string_view Name = "ItemsControl";
  static bool Gleich(const ItemsControlBezug& a, const ItemsControlBezug& b) noexcept {
    return !a.owner_before(b) && !b.owner_before(a);
  }
  static std::string Text(const ItemsControlBezug& w);
};

extern template class VelmorProperty<ItemsControlBezug>;
extern template class Wertspeicher<ItemsControlBezug>;

class ItemsControl : public Control {
  VELMOR_TYP()
 public:
  // Höchstens so viele Container in einem Panel, das nicht virtualisiert.
  static constexpr std::int32_t Deckel = 100000;
  // So oft füllt das Nachführen neu, wenn sich die Elemente dabei immer wieder ändern.
  static constexpr std::int32_t kMaxNachfuellen = 8;
  static constexpr const char* kUnruhig = ItemCollection::kUnruhig;

  static inline const VelmorProperty<bool>* CanReorderItemsProperty;
  static inline const VelmorProperty<ObjektRef>* ItemsSourceProperty;
  static inline const VelmorProperty<DataTemplateRef>* ItemTemplateProperty;
  static inline const VelmorProperty<Ref<ui::Style>>* ItemContainerStyleProperty;
  static inline const VelmorProperty<ItemsPanelTemplateRef>* ItemsPanelProperty;
  static inline const VelmorPropertyKey<bool>* HasItemsPropertyKey;
  static inline const VelmorProperty<bool>* HasItemsProperty;
  static inline const VelmorProperty<ItemsControlBezug>* ItemsOwnerProperty;
  static inline const VelmorProperty<ObjektRef>* ElementDesContainersProperty;
  // Gesetzt an einem Element, das sein eigener Container ist.
  static inline const VelmorProperty<bool>* EigenerContainerProperty;

  ItemsControl();
  ~ItemsControl() override;

  bool CanReorderItems() const { return GetValue(CanReorderItemsProperty); }
  void SetCanReorderItems(bool w) { SetValue(CanReorderItemsProperty, w); }
  ObjektRef ItemsSource() const { return GetValue(ItemsSourceProperty); }
  void SetItemsSource(const ObjektRef& w) { SetValue(ItemsSourceProperty, w); }
  DataTemplateRef ItemTemplate() const { return GetValue(ItemTemplateProperty); }
  void SetItemTemplate(const DataTemplateRef& w) { SetValue(ItemTemplateProperty, w); }
  Ref<ui::Style> ItemContainerStyle() const { return GetValue(ItemContainerStyleProperty); }
  void SetItemContainerStyle(const Ref<ui::Style>& w) { SetValue(ItemContainerStyleProperty, w); }
  ItemsPanelTemplateRef ItemsPanel() const { return GetValue(ItemsPanelProperty); }
  void SetItemsPanel(const ItemsPanelTemplateRef& w) { SetValue(ItemsPanelProperty, w); }
  bool HasItems() const { return GetValue(HasItemsProperty); }

  ItemCollection& Items() const noexcept { return *items_; }
  const Ref<ItemCollection>& ItemsRef() const noexcept { return items_; }
  ItemContainerGenerator& Generator() const noexcept { return *generator_; }
  const Ref<Panel>& Host() const noexcept { return host_; }
  std::int32_t BereitIndex() const noexcept { return bereitIndex_; }

  // Für Vorlagen: baut den Host dort, wo die Elemente erscheinen.
  static Ref<Panel> ElementPanel(VorlagenKontext* k);
  static Ref<ItemsControl> GetItemsOwner(const UIElement* element);
  static Ref<ItemsControl> ItemsControlFromItemContainer(const UIElement* container);
  // Das Element, das ein Container zeigt, oder keins.
  static ObjektRef ElementDesContainers(const UIElement& container);
  // Die geteilte Meldung „alles neu“ und die Standardvorlage des Panels (ein StackPanel).
  static const NotifyCollectionChangedEventArgs& GeteilterReset();
  static const ItemsPanelTemplateRef& StandardPanel();

  void BringIndexIntoView(std::int32_t index);
  void MeldeAnzeigeGeaendert(const NotifyCollectionChangedEventArgs* e);
  std::int32_t IndexInAnzeige(const ObjektRef& element);
  ObjektRef LiesElement(std::int32_t index);
  std::int32_t AnzeigeAnzahl();
  // Der nächste Anzeigeindex von start aus in Schritten von step (höchstens einmal herum), dessen
  // Container nicht gesperrt ist; mit wrap umlaufend, sonst -1 am Ende, ebenso wenn keiner passt.
  std::int32_t NaechsterFreier(std::int32_t start, std::int32_t step, bool wrap);
  Ref<UIElement> NeuerContainer();
  Ref<UIElement> Container(std::int32_t index);
  void Bereite(UIElement& container, const ObjektRef& element, std::int32_t index);
  void Raeume(UIElement& container);
  double ZeilenHoehe(std::int32_t index);
  void AlleNeu();
  void LoeseHost();

  // Die sechs Operationen der Unterklassen, in dieser Reihenfolge.
  virtual bool IsItemItsOwnContainerOverride(const ObjektRef& element);
  virtual Ref<UIElement> GetContainerForItemOverride();
  virtual void PrepareContainerForItemOverride(UIElement& container, const ObjektRef& element);
  virtual void ClearContainerForItemOverride(UIElement& container, const ObjektRef& element);
  virtual IList& Anzeige() { return *items_; }
  virtual void OnItemsChanged(const NotifyCollectionChangedEventArgs& args) { (void)args; }

 protected:
  ControlTemplateRef StandardVorlage() const override;
  graphics::Size MeasureOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();
  bool AnzeigeIstItems() { return &Anzeige() == static_cast<IList*>(items_.get()); }
  VirtualizingPanel* VirtuellerHost() const noexcept;
  Ref<Panel> ErzeugeHost();
  void ElementeGeaendert(const NotifyCollectionChangedEventArgs& args);
  void Leere(Panel& panel);
  void FuelleAlle(Panel& panel);
  void MeldeDeckel(std::int32_t n);
  void NachfuehrenGeschuetzt(Panel& panel, const NotifyCollectionChangedEventArgs& args);
  void Nachfuehren(Panel& panel, const NotifyCollectionChangedEventArgs& args);
  void NachfuehrenEinzeln(Panel& panel, const NotifyCollectionChangedEventArgs& args);

  std::int32_t bereitIndex_ = -1;
  Ref<ItemCollection> items_;
  std::unique_ptr<ItemContainerGenerator> generator_;
  Ref<Panel> host_;
  bool hostGebaut_ = false;
  bool deckelGemeldet_ = false;
  bool nachfuehrenLaeuft_ = false;
  bool erneutGeaendert_ = false;
};

// Bildet zwischen Anzeigeindizes, Elementen und verwirklichten Containern ab.
class ItemContainerGenerator {
 public:
  explicit ItemContainerGenerator(ItemsControl& besitzer) noexcept : besitzer_(besitzer) {}
  Ref<UIElement> ContainerFromIndex(std::int32_t index) const;
  std::int32_t IndexFromContainer(const UIElement* container) const;
  ObjektRef ItemFromContainer(const UIElement* container) const;

 private:
  ItemsControl& besitzer_;
};

}  // namespace velmor::ui
