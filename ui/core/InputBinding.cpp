#include "ui/core/InputBinding.h"

#include "base/Fehler.h"

namespace velmor::ui {

const Typ& InputBinding::KlassenTyp() {
  static const Typ typ("InputBinding", &VelmorObject::KlassenTyp(), &InputBinding::Einrichten);
  return typ;
}

void InputBinding::Einrichten() {
  CommandProperty = VelmorProperty<>::Register<InputBinding, BefehlRef>("Command");
  CommandParameterProperty = VelmorProperty<>::Register<InputBinding, Ref<VelmorObject>>("CommandParameter");
}

bool InputBinding::Fuehre() {
  const BefehlRef befehl = Command();
  if (!befehl)
    return false;
  const Ref<VelmorObject> parameter = CommandParameter();
  // Ein laufender RelayCommand verneint CanExecute; so läuft er nie in sich selbst hinein.
  if (!befehl->CanExecute(parameter))
    return false;
  befehl->Execute(parameter);
  return true;
}

const Typ& KeyBinding::KlassenTyp() {
  static const Typ typ("KeyBinding", &InputBinding::KlassenTyp(), &KeyBinding::Einrichten);
  return typ;
}

void KeyBinding::Einrichten() {
  GestureProperty = VelmorProperty<>::Register<KeyBinding, KeyGesture>("Gesture");
}

void KeyBinding::SetKey(::velmor::ui::Key k) {
  SetGesture(KeyGesture{k, Modifiers()});
}

void KeyBinding::SetModifiers(ModifierKeys m) {
  SetGesture(KeyGesture{Key(), m});
}

void InputBindingCollection::Add(const Ref<InputBinding>& item) {
  if (!item)
    throw base::ArgumentNullFehler("item");
  liste_.push_back(item);
}

void InputBindingCollection::Insert(std::size_t index, const Ref<InputBinding>& item) {
  if (!item)
    throw base::ArgumentNullFehler("item");
  if (index > liste_.size())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  liste_.insert(liste_.begin() + static_cast<std::ptrdiff_t>(index), item);
}

void InputBindingCollection::RemoveAt(std::size_t index) {
  if (index >= liste_.size())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  liste_.erase(liste_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool InputBindingCollection::Fuehre(const KeyEventArgs& e) {
  // Die Zahl wird vor jedem Schritt neu gelesen: ein Befehl darf die Liste ändern.
  for (std::size_t i = 0; i < liste_.size(); ++i) {
    const Ref<InputBinding> b = liste_[i];
    if (!b->TypVon().IstEin(KeyBinding::KlassenTyp()))
      continue;
    const KeyGesture g = static_cast<const KeyBinding&>(*b).Gesture();
    if (g.Key == Key::None || g.Key != e.Key || g.Modifiers != e.Modifikatoren)
      continue;
    if (b->Fuehre())
      return true;
  }
  return false;
}

}  // namespace velmor::ui
