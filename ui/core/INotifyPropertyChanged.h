#pragma once

// Objekte, die melden, wenn sich eine ihrer Eigenschaften geändert hat. Ein leerer Name steht für
// alle Eigenschaften.

#include <string>

#include "base/Ereignis.h"

namespace velmor::ui {

class INotifyPropertyChanged {
 public:
  virtual ~INotifyPropertyChanged() = default;
  virtual base::Abonnierbar<const std::string&>& PropertyChanged() = 0;
};

}  // namespace velmor::ui
