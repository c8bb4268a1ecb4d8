#pragma once

// Sammlungen, die nach jeder Änderung ihres Inhalts melden, was sich geändert hat: die Art, die
// neuen und die alten Elemente (oder keine Liste) und ihre Anfangsindizes (-1, wenn unbekannt).
// Gemeldet wird auf dem Thread, der geändert hat; der Absender ist die Sammlung selbst.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "base/Ereignis.h"
#include "ui/core/IList.h"

namespace velmor::ui {

enum class NotifyCollectionChangedAction : std::uint8_t {
  Add = 0,
  Remove = 1,
  Replace = 2,
  Move = 3,
  Reset = 4
};

std::string_view MitgliedsName(NotifyCollectionChangedAction a) noexcept;

using Objektliste = std::vector<ObjektRef>;

class NotifyCollectionChangedEventArgs {
 public:
  NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction action, std::optional<Objektliste> neu,
                                   std::optional<Objektliste> alt, std::int32_t neuAb, std::int32_t altAb)
      : Action(action),
        NewItems(std::move(neu)),
        OldItems(std::move(alt)),
        NewStartingIndex(neuAb),
        OldStartingIndex(altAb) {}

  static NotifyCollectionChangedEventArgs Reset() {
    return {NotifyCollectionChangedAction::Reset, std::nullopt, std::nullopt, -1, -1};
  }
  static NotifyCollectionChangedEventArgs Hinzu(Objektliste neu, std::int32_t ab) {
    return {NotifyCollectionChangedAction::Add, std::move(neu), std::nullopt, ab, -1};
  }
  static NotifyCollectionChangedEventArgs Weg(Objektliste alt, std::int32_t ab) {
    return {NotifyCollectionChangedAction::Remove, std::nullopt, std::move(alt), -1, ab};
  }
  static NotifyCollectionChangedEventArgs Ersetzt(Objektliste neu, Objektliste alt, std::int32_t ab) {
    return {NotifyCollectionChangedAction::Replace, std::move(neu), std::move(alt), ab, ab};
  }
  static NotifyCollectionChangedEventArgs Verschoben(ObjektRef element, std::int32_t von, std::int32_t nach) {
    return {NotifyCollectionChangedAction::Move, Objektliste{element}, Objektliste{element}, nach, von};
  }
  // Die geteilte Meldung für „alles neu“.
  static const NotifyCollectionChangedEventArgs& GeteilterReset();

  NotifyCollectionChangedAction Action;
  std::optional<Objektliste> NewItems;
  std::optional<Objektliste> OldItems;
  std::int32_t NewStartingIndex;
  std::int32_t OldStartingIndex;
};

class INotifyCollectionChanged {
 public:
  using Meldung = base::Abonnierbar<const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&>;
  using Ereignis = base::Ereignis<const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&>;
  virtual ~INotifyCollectionChanged() = default;
  virtual Meldung& CollectionChanged() = 0;
};

}  // namespace velmor::ui
