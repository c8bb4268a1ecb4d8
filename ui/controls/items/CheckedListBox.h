#pragma once

// Die Liste mit einem Kästchen vor jedem Element: ein Ankreuzzustand je Element, unabhängig von der
// Auswahl. Die Zustände hält die Liste nach der Identität der Elemente (nie nach Gleichheit), so
// überleben sie das Wiederverwenden der Container und folgen einem verschobenen Element; die
// Container spiegeln sie nur. Jede Änderung geht durch SetItemCheckState und ItemCheck.
//
// Druck und Leertaste nimmt die Liste im Tunnel, bevor die Tasten und die Auswahl der ListBox sie
// in der Blase sehen; die Auswahl folgt dem Druck danach wie in jeder Liste.
//
// Nach jeder Änderung der Elemente ausser einem Hinzufügen fallen Zustände weg, deren Element
// nicht mehr da ist: ein Lauf über die Elemente, je Element ein Nachschlagen in der Tafel.

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "base/Ereignis.h"
#include "ui/controls/items/ListBox.h"
#include "ui/core/CancelEventArgs.h"

namespace velmor::ui {

class CheckedListBoxItem;

enum class CheckState : std::uint8_t { Unchecked = 0, Checked = 1, Indeterminate = 2 };

constexpr std::string_view ArtName(CheckState) noexcept {
  return "CheckState";
}
constexpr std::string_view MitgliedsName(CheckState w) noexcept {
  switch (w) {
    case CheckState::Unchecked:
      return "Unchecked";
    case CheckState::Checked:
      return "Checked";
    case CheckState::Indeterminate:
      return "Indeterminate";
  }
  return {};
}

struct ItemCheckEventArgs : EventArgs {
  ItemCheckEventArgs(std::int32_t index, CheckState alt, CheckState neu) noexcept
      : Index(index), AlterZustand(alt), NeuerZustand(neu) {}
  const std::int32_t Index;
  const CheckState AlterZustand;
  // Ein Handler darf ihn ändern; ein ungültiger Wert bricht die Änderung ab.
  CheckState NeuerZustand;
};

class CheckedListBox : public ListBox {
  VELMOR_TYP()
 public:
  // Die Spalte des Kästchens: ein Druck links davon schaltet immer.
  static constexpr double kKaestchenBreite = 28;

  static inline const VelmorProperty<bool>* CheckOnClickProperty;

  CheckedListBox();

  bool CheckOnClick() const { return GetValue(CheckOnClickProperty); }
  void SetCheckOnClick(bool w) { SetValue(CheckOnClickProperty, w); }

  base::Abonnierbar<CheckedListBox&, ItemCheckEventArgs&>& ItemCheck() noexcept { return itemCheck_; }

  CheckState GetItemCheckState(std::int32_t index);
  void SetItemCheckState(std::int32_t index, CheckState zustand);
  // Der Zustand eines Elements nach seiner Identität (Unchecked, wenn es keinen hat).
  CheckState ZustandVon(const ObjektRef& element) const;
  // Wie viele Elemente nicht Unchecked sind.
  std::size_t Angekreuzte() const noexcept { return zustaende_.size(); }
  // Der nächste Zustand beim Umschalten durch Zeiger oder Tastatur.
  static CheckState Umgeschaltet(CheckState jetzt) noexcept {
    return jetzt == CheckState::Checked ? CheckState::Unchecked : CheckState::Checked;
  }

  bool IsItemItsOwnContainerOverride(const ObjektRef& element) override;
  Ref<UIElement> GetContainerForItemOverride() override;
  void PrepareContainerForItemOverride(UIElement& container, const ObjektRef& element) override;
  void OnItemsChanged(const NotifyCollectionChangedEventArgs& args) override;

  void VorDruck(PointerEventArgs& e);
  void VorTaste(KeyEventArgs& e);

 private:
  struct Eintrag {
    ObjektRef Element;  // hält das Element, damit seine Adresse nicht wiederkehrt
    CheckState Zustand;
    std::uint32_t Lauf;
  };

  static void Einrichten();
  // Der Schlüssel eines Elements: seine Adresse, für keins das eine Objekt der Klasse dafür.
  static const VelmorObject* Schluessel(const ObjektRef& element) noexcept;
  void Schalte(std::int32_t index);
  void Zeige(const ObjektRef& element, CheckState zustand);
  void Beschneide();

  std::unordered_map<const VelmorObject*, Eintrag> zustaende_;
  std::uint32_t lauf_ = 0;
  base::Ereignis<CheckedListBox&, ItemCheckEventArgs&> itemCheck_;
};

}  // namespace velmor::ui
