#pragma once

// Sammlungen, die melden, wenn sich ihr Inhalt geändert hat.

#include "base/Ereignis.h"

namespace velmor::ui {

class INotifyCollectionChanged {
 public:
  virtual ~INotifyCollectionChanged() = default;
  virtual base::Abonnierbar<>& CollectionChanged() = 0;
};

}  // namespace velmor::ui
