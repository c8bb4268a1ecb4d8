#pragma once

// Fokusbereiche (FocusManager: ein Bereich merkt sich sein zuletzt fokussiertes Element, damit ein
// Menü den Fokus beim Schliessen zurückgeben kann), die Art der Pfeiltastennavigation in einem
// Behälter (KeyboardNavigation) und die Suche nach dem ersten fokussierbaren Element eines
// Teilbaums mit Knotenbudget (FokusHilfe).

#include <cstdint>
#include <string_view>

#include "ui/core/UIElement.h"

namespace velmor::ui {

enum class KeyboardNavigationMode : std::uint8_t {
  Continue = 0,
  Once = 1,
  Cycle = 2,
  None = 3,
  Contained = 4,
  Local = 5,
};
std::string_view MitgliedsName(KeyboardNavigationMode w) noexcept;
constexpr std::string_view ArtName(KeyboardNavigationMode) noexcept {
  return "KeyboardNavigationMode";
}

extern template class VelmorProperty<KeyboardNavigationMode>;
extern template class Wertspeicher<KeyboardNavigationMode>;

class FocusManager {
 public:
  FocusManager() = delete;
  static const Typ& KlassenTyp();
  static const VelmorProperty<bool>* IsFocusScopeProperty();
  static const VelmorProperty<Ref<VelmorObject>>* FocusedElementProperty();

  static void SetIsFocusScope(UIElement* element, bool wert);
  static bool GetIsFocusScope(const UIElement* element);
  static UIElement* GetFocusScope(UIElement* element);
  static bool FokusZurueck(UIElement* bereich);
  static void Merke(UIElement* element);
  static void Vergiss(Visual* entfernt, Visual* start);
};

class KeyboardNavigation {
 public:
  KeyboardNavigation() = delete;
  static const Typ& KlassenTyp();
  static const VelmorProperty<KeyboardNavigationMode>* DirectionalNavigationProperty();
  static void SetDirectionalNavigation(UIElement* element, KeyboardNavigationMode modus);
  static KeyboardNavigationMode GetDirectionalNavigation(const UIElement* element);
};

class FokusHilfe {
 public:
  static constexpr std::int32_t kBudget = 10000;
  FokusHilfe() = delete;
  // Das erste fokussierbare, freigegebene Element in Vorordnung; nichts, wenn das Budget endet.
  static UIElement* Suche(Visual* visual, std::int32_t& budget);
};

}  // namespace velmor::ui
