#pragma once

// Wege nach oben im visuellen Baum, höchstens Visual::kMaxTiefe Schritte, wie sie Fensterwurzel,
// Overlays und Adorner gehen.

#include "ui/core/Visual.h"

namespace velmor::ui::baumweg {

// Das oberste Visual über v, nach höchstens kMaxTiefe Schritten.
inline const Visual* Oberstes(const Visual& v) {
  const Visual* p = &v;
  Ref<Visual> halt;
  for (std::int32_t n = 0; n < Visual::kMaxTiefe; ++n) {
    Ref<Visual> eltern = p->VisualParent();
    if (!eltern)
      break;
    halt = std::move(eltern);
    p = halt.get();
  }
  return p;
}

// true, wenn in auf dem Weg von v nach oben liegt (v selbst eingeschlossen).
inline bool Liegt(const Visual* v, const Visual& in) {
  Ref<Visual> halt;
  for (std::int32_t n = 0; v && n < Visual::kMaxTiefe; ++n) {
    if (v == &in)
      return true;
    halt = v->VisualParent();
    v = halt.get();
  }
  return false;
}

}  // namespace velmor::ui::baumweg
