#include "ui/core/INotifyCollectionChanged.h"

namespace velmor::ui {

std::string_view MitgliedsName(NotifyCollectionChangedAction a) noexcept {
  switch (a) {
    case NotifyCollectionChangedAction::Add:
      return "Add";
    case NotifyCollectionChangedAction::Remove:
      return "Remove";
    case NotifyCollectionChangedAction::Replace:
      return "Replace";
    case NotifyCollectionChangedAction::Move:
      return "Move";
    case NotifyCollectionChangedAction::Reset:
      return "Reset";
  }
  return {};
}

const NotifyCollectionChangedEventArgs& NotifyCollectionChangedEventArgs::GeteilterReset() {
  static const NotifyCollectionChangedEventArgs reset = Reset();
  return reset;
}

}  // namespace velmor::ui
