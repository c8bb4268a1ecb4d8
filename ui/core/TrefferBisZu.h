#pragma once

// Ein Treffertest für den Fall, dass nur zählt, ob der Treffer unter einem bestimmten Visual liegt:
// so beim Schweben, während ein Element den Zeiger gefangen hat.

#include "ui/core/Visual.h"

namespace velmor::ui {

// Wie wurzel.HitTest(x, y), nur mit einer Abkürzung bei halt: kommt der Test bei halt an und trifft
// halt selbst (HitTestCore), ist das Ergebnis halt, ohne seine Kinder zu fragen. Liegt der Treffer
// von HitTest unter halt (oder ist halt), ist dieses Ergebnis halt oder derselbe Treffer; sonst sind
// beide gleich.
Ref<Visual> HitTestBisZu(Visual& wurzel, double x, double y, const Visual* halt);

}  // namespace velmor::ui
