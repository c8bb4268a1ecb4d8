#pragma once

// Der Rahmen der Listen mit Kopfzeile: oben der Kopf in seiner Höhe, darunter der Bereich über den
// Rest, beide in einem Rahmen, der Hintergrund, Randpinsel, Randdicke und Eckenradius des
// Steuerelements übernimmt.

#include "ui/core/FrameworkElement.h"

namespace velmor::ui {

class VorlagenKontext;

Ref<FrameworkElement> KopfUeberBereich(VorlagenKontext& k, const Ref<FrameworkElement>& kopf,
                                       const Ref<FrameworkElement>& bereich);

}  // namespace velmor::ui
