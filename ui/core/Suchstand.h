#pragma once

// Der Stand der Wege nach oben, die eine Ressourcensuche geht: ein prozessweiter Zähler, der bei
// allem weiterzählt, was einem Weg ohne Wörterbuch eines hinzufügen kann. Ein Visual kommt zu einem
// Elter (der neue Weg kann eines kreuzen), ein Element legt sein Wörterbuch an, ein Visual wird
// abgebaut (an seiner Adresse kann ein neues entstehen, mit anderem Weg). Abhängen und das Vergehen
// eines Vorfahren kürzen einen Weg nur und zählen nicht. Wer sich einen Weg ohne Wörterbuch merkt,
// merkt sich den Stand dazu; steht der Zähler noch, kreuzt der Weg noch keines.
//
// Atomar, weil ein Visual auf jedem Thread abgebaut werden kann, der seinen letzten Verweis loslässt;
// gelesen wird ohne Ordnung, denn was vor der Suche geschah, ist ohnehin vorher zu sehen.

#include <atomic>
#include <cstdint>

namespace velmor::ui::suchstand {

inline std::atomic<std::uint64_t> zaehler{1};

inline void Weiter() noexcept {
  zaehler.fetch_add(1, std::memory_order_relaxed);
}
inline std::uint64_t Jetzt() noexcept {
  return zaehler.load(std::memory_order_relaxed);
}

}  // namespace velmor::ui::suchstand
