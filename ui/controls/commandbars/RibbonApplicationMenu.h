#pragma once

// Das Anwendungsmenü des Ribbons: eine Spalte von Befehlszeilen, die unter dem Anwendungsknopf am
// Anfang der Kopfzeile aufgeht. Das Menü ist ein Eigenschaftsobjekt; sein Ribbon baut das Panel bei
// jedem Öffnen neu, so dass Änderungen der Einträge beim nächsten Mal gelten. Ohne Ribbon bewirken
// Änderungen nichts.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls/basic/Button.h"

namespace velmor::ui {

extern template class VelmorProperty<std::optional<std::string>>;
extern template class Wertspeicher<std::optional<std::string>>;

class Ribbon;

// Eine Zeile des Anwendungsmenüs; ihr Kopf wird ihr Inhalt.
class RibbonApplicationMenuItem : public Button {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<std::optional<std::string>>* HeaderProperty;

  RibbonApplicationMenuItem();

  std::optional<std::string> Header() const { return GetValue(HeaderProperty); }
  void SetHeader(std::optional<std::string> w) { SetValue(HeaderProperty, std::move(w)); }

 private:
  static void Einrichten();
};

class RibbonApplicationMenu : public VelmorObject {
  VELMOR_TYP()
 public:
  // Die Einträge in ihrer Reihenfolge.
  class Eintraege {
   public:
    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(liste_.size()); }
    const Ref<RibbonApplicationMenuItem>& Item(std::int32_t index) const;
    const Ref<RibbonApplicationMenuItem>& operator[](std::int32_t index) const { return Item(index); }
    // ArgumentNullFehler „item“.
    void Add(const Ref<RibbonApplicationMenuItem>& eintrag) { Insert(Count(), eintrag); }
    void Insert(std::int32_t index, const Ref<RibbonApplicationMenuItem>& eintrag);
    bool Remove(const Ref<RibbonApplicationMenuItem>& eintrag);
    void RemoveAt(std::int32_t index);
    void Clear() { liste_.clear(); }
    auto begin() const noexcept { return liste_.begin(); }
    auto end() const noexcept { return liste_.end(); }

   private:
    std::vector<Ref<RibbonApplicationMenuItem>> liste_;
  };

  static inline const VelmorProperty<std::optional<std::string>>* HeaderProperty;
  static inline const VelmorProperty<bool>* IsOpenProperty;

  RibbonApplicationMenu();
  ~RibbonApplicationMenu() override;

  std::optional<std::string> Header() const { return GetValue(HeaderProperty); }
  void SetHeader(std::optional<std::string> w) { SetValue(HeaderProperty, std::move(w)); }
  bool IsOpen() const { return GetValue(IsOpenProperty); }
  void SetIsOpen(bool w) { SetValue(IsOpenProperty, w); }

  Eintraege& Items() noexcept { return items_; }
  const Eintraege& Items() const noexcept { return items_; }
  Ref<Ribbon> Besitzer() const noexcept { return ribbon_.lock(); }
  // Nur für Ribbon::SetApplicationMenu.
  void SetzeBesitzer(const Ref<Ribbon>& ribbon) noexcept { ribbon_ = ribbon; }

 private:
  static void Einrichten();

  Eintraege items_;
  Schwach<Ribbon> ribbon_;
};

}  // namespace velmor::ui
