#pragma once

// Der Presenter des Inhalts für Vorlagen, deren Rahmen den Innenabstand selbst trägt: wie
// ContentControl::Darsteller („PART_Inhalt“, Inhalt, Datenvorlage, Ausrichtung), aber ohne den
// Innenabstand als Rand, der sonst zweimal zählte.

#include "ui/core/ContentPresenter.h"
#include "ui/core/VorlagenKontext.h"

namespace velmor::ui {

Ref<ContentPresenter> InhaltOhneRand(VorlagenKontext& k);

}  // namespace velmor::ui
