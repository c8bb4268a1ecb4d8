/*
 * Holds the data of the application menu and reports changes of its label and open state to the
 * owning ribbon. Setting IsOpen passes through the property callback to the ribbon, which handles
 * the popup and writes false back when the popup closes by itself. Changes to the list of entries
 * send no notification.
 */
#include "ui/controls/commandbars/RibbonApplicationMenu.h"

#include <algorithm>

#include "base/Fehler.h"
#include "ui/controls/commandbars/Ribbon.h"

namespace velmor::ui {

// ---- Menüzeile ----

const Typ& RibbonApplicationMenuItem::KlassenTyp() {
  static const Typ typ("RibbonApplicationMenuItem", &Button::KlassenTyp(),
                       &RibbonApplicationMenuItem::Einrichten);
  return typ;
}

void RibbonApplicationMenuItem::Einrichten() {
  HeaderProperty = VelmorProperty<>::Register<RibbonApplicationMenuItem, std::optional<std::string>>(
      "Header", PropertyMetadata<std::optional<std::string>>{
                    .Changed = [](VelmorObject& o, const std::optional<std::string>&,
                                  const std::optional<std::string>& neu) {
                      auto& eintrag = static_cast<RibbonApplicationMenuItem&>(o);
                      // A missing header clears the content with a null object, whereas an empty
                      // string would remain as text content.
                      if (neu)
                        eintrag.SetContent(*neu);
                      else
                        eintrag.SetContent(Ref<VelmorObject>());
                    }});
}

RibbonApplicationMenuItem::RibbonApplicationMenuItem() {
  SetHorizontalContentAlignment(HorizontalAlignment::Left);
  SetPadding(Thickness{16, 6, 32, 6});
}

// ---- Einträge ----

const Ref<RibbonApplicationMenuItem>& RibbonApplicationMenu::Eintraege::Item(std::int32_t index) const {
  // Vector access is unchecked, so the range is tested here; operator[] and RemoveAt rely on this
  // test.
  if (index < 0 || index >= Count())
    throw base::ArgumentBereichFehler("index", "Der Index liegt ausserhalb der Einträge.");
  return liste_[static_cast<std::size_t>(index)];
}

void RibbonApplicationMenu::Eintraege::Insert(std::int32_t index,
                                              const Ref<RibbonApplicationMenuItem>& eintrag) {
  if (!eintrag)
    throw base::ArgumentNullFehler("item");
  // The end position is allowed, and Add uses it to append: with three entries, 0 to 3 are valid
  // here but only 0 to 2 in Item.
  if (index < 0 || index > Count())
    throw base::ArgumentBereichFehler("index", "Der Index liegt ausserhalb der Einträge.");
  liste_.insert(liste_.begin() + index, eintrag);
}

// Compares by identity and removes only the first match, as Insert accepts the same entry more
// than once. An entry not in the list gives false.
bool RibbonApplicationMenu::Eintraege::Remove(const Ref<RibbonApplicationMenuItem>& eintrag) {
  const auto i = std::find(liste_.begin(), liste_.end(), eintrag);
  if (i == liste_.end())
    return false;
  liste_.erase(i);
  return true;
}

void RibbonApplicationMenu::Eintraege::RemoveAt(std::int32_t index) {
  // Called only for its range check, which throws before the list is touched.
  Item(index);
  liste_.erase(liste_.begin() + index);
}

// ---- Menü ----

const Typ& RibbonApplicationMenu::KlassenTyp() {
  static const Typ typ("RibbonApplicationMenu", &VelmorObject::KlassenTyp(),
                       &RibbonApplicationMenu::Einrichten);
  return typ;
}

void RibbonApplicationMenu::Einrichten() {
  HeaderProperty = VelmorProperty<>::Register<RibbonApplicationMenu, std::optional<std::string>>(
      "Header", PropertyMetadata<std::optional<std::string>>{
                    .DefaultValue = std::string("Datei"),
                    .Changed = [](VelmorObject& o, const std::optional<std::string>&,
                                  const std::optional<std::string>&) {
                      // Without an owner the new label is merely stored; the rebuild in
                      // SetApplicationMenu reads it later.
                      if (const Ref<Ribbon> ribbon = static_cast<RibbonApplicationMenu&>(o).Besitzer())
                        ribbon->ReiterGeaendert();
                    }});
  // The ribbon receives the new value directly, so one callback covers both opening and closing.
  IsOpenProperty = VelmorProperty<>::Register<RibbonApplicationMenu, bool>(
      "IsOpen", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        if (const Ref<Ribbon> ribbon = static_cast<RibbonApplicationMenu&>(o).Besitzer())
          ribbon->MenueGeoeffnet(neu);
      }});
}

RibbonApplicationMenu::RibbonApplicationMenu() = default;
RibbonApplicationMenu::~RibbonApplicationMenu() = default;

}  // namespace velmor::ui
