#pragma once

// Die Tafel der Klassen, die VXAML zur Laufzeit erzeugen kann: je Name eine Fabrik, die
// Ereignisse, die Markup an einen Handler hängen darf, und die angehängten Eigenschaften
// (DockPanel.Dock, Grid.Row, Canvas.Left, …). Die Aufzählungen der Eigenschaften dieser Klassen
// meldet sie beim ersten Gebrauch am Werteleser an.

#include <functional>
#include <string_view>

#include "ui/core/Ref.h"
#include "ui/core/VelmorProperty.h"

namespace velmor::ui {

class Typ;
class UIElement;

class VxamlTypen {
 public:
  // Hängt einen Rückruf an das Ereignis eines Elements und gibt, was ihn wieder löst.
  using Anhaenger = std::function<std::function<void()>(UIElement& element, std::function<void()> feuer)>;

  // Ein neues Element der Klasse, oder keins für einen unbekannten Namen.
  static Ref<UIElement> Erzeuge(std::string_view name);
  // Das Ereignis name der Klasse oder einer ihrer Basen, oder keins.
  static const Anhaenger* Ereignis(const Typ& klasse, std::string_view name);
  // Die angehängte Eigenschaft besitzer.name, oder keine.
  static const VelmorProperty<>* Angehaengt(std::string_view besitzer, std::string_view name);
  // Die Eigenschaft name, die für Objekte der Klasse gilt, oder keine.
  static const VelmorProperty<>* Eigenschaft(const Typ& klasse, std::string_view name);
};

}  // namespace velmor::ui
