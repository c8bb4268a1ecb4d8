#pragma once

// Ein Treffertest für den Fall, dass nur zählt, ob der Treffer unter einem bestimmten Visual liegt:
// so beim Schweben, während ein Element den Zeiger gefangen hat.

#include "ui/core/Visual.h"

namespace velmor::ui {

// Wie wurzel.HitTest(x, y), nur mit einer Abkürzung bei halt: kommt der Test bei halt an, sucht er
// in dessen Teilbaum nur irgendeinen Treffer (jedes Visual fragt dort erst sich selbst, dann seine
// Kinder) und gibt dann halt zurück. Liegt der Treffer von HitTest unter halt (oder ist halt), ist
// dieses Ergebnis halt; sonst sind beide gleich.
Ref<Visual> HitTestBisZu(Visual& wurzel, double x, double y, const Visual* halt);

}  // namespace velmor::ui
