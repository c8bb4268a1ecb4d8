#pragma once

// Was die Wischansicht von ihrem Kontextmenü braucht: ein Menü, das sie sich selbst anhängt und das
// sie leert, bevor sie ihre Aktionen neu einträgt. Menüs wohnen in der Bibliothek der Menüs, die auf
// dieser steht; sie füllt die Naht einmal beim Start, bevor das erste Element entsteht. Ohne Füllung
// hat eine Wischansicht kein Kontextmenü, sonst ändert sich nichts.

#include <cstddef>
#include <functional>
#include <memory>

#include "ui/core/UIElement.h"

namespace velmor::ui {

class IWischmenue {
 public:
  virtual ~IWischmenue() = default;
  // Entfernt alle Einträge.
  virtual void Leere() = 0;
  virtual std::size_t Anzahl() const = 0;
  // Hängt das Menü an das Element: von da an öffnet der Kontextmenüdienst es dort.
  virtual void HaengeAn(UIElement& element) = 0;
};

struct Wischmenuenaht {
  using Menuebauer = std::function<std::unique_ptr<IWischmenue>()>;
  Menuebauer NeuesMenue;

  // Die eine Naht des Prozesses.
  static Wischmenuenaht& Von() noexcept;
};

}  // namespace velmor::ui
