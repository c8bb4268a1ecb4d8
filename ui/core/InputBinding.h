#pragma once

// Eingabebindungen: ein Befehl mit Parameter (InputBinding), an eine Tastengeste gebunden
// (KeyBinding), und die geordnete Liste eines Elements. Der Klassenhandler von KeyDown an UIElement
// versucht die Bindungen des fokussierten Elements zuerst, dann die jedes Vorfahren.

#include <memory>
#include <vector>

#include "ui/core/Befehl.h"
#include "ui/core/Eigenschaftstypen.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/KeyGesture.h"

namespace velmor::ui {

using BefehlRef = std::shared_ptr<ICommand>;

class InputBinding : public VelmorObject {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<BefehlRef>* CommandProperty;
  static inline const VelmorProperty<Ref<VelmorObject>>* CommandParameterProperty;

  BefehlRef Command() const { return GetValue(CommandProperty); }
  void SetCommand(const BefehlRef& w) { SetValue(CommandProperty, w); }
  Ref<VelmorObject> CommandParameter() const { return GetValue(CommandParameterProperty); }
  void SetCommandParameter(const Ref<VelmorObject>& w) { SetValue(CommandParameterProperty, w); }

  // Führt den Befehl aus; false ohne Befehl, wenn er schon läuft oder nicht darf.
  bool Fuehre();

 private:
  static void Einrichten();
};

class KeyBinding : public InputBinding {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<KeyGesture>* GestureProperty;

  KeyGesture Gesture() const { return GetValue(GestureProperty); }
  void SetGesture(const KeyGesture& g) { SetValue(GestureProperty, g); }
  ::velmor::ui::Key Key() const { return Gesture().Key; }
  void SetKey(::velmor::ui::Key k);
  ModifierKeys Modifiers() const { return Gesture().Modifiers; }
  void SetModifiers(ModifierKeys m);

 private:
  static void Einrichten();
};

class InputBindingCollection {
 public:
  void Add(const Ref<InputBinding>& item);
  void Insert(std::size_t index, const Ref<InputBinding>& item);
  void RemoveAt(std::size_t index);
  void Clear() { liste_.clear(); }
  std::size_t Count() const noexcept { return liste_.size(); }
  const Ref<InputBinding>& operator[](std::size_t i) const { return liste_.at(i); }

  // Führt die erste passende Tastenbindung aus; die Umschalttasten müssen genau stimmen.
  bool Fuehre(const KeyEventArgs& e);

 private:
  std::vector<Ref<InputBinding>> liste_;
};

}  // namespace velmor::ui
