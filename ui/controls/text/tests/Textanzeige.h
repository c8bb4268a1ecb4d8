#pragma once

// Gemeinsames der Tests von Textblock und Zelltext: Layout und Bild im Testfenster und der
// Vergleich mit Goldbildern (VELMOR_GOLD_NEU=1 schreibt sie neu).

#include <gtest/gtest.h>

#include <string>

#include "text/tests/Goldbild.h"
#include "ui/core/UIElement.h"
#include "ui/core/tests/Testfenster.h"

namespace velmor::ui::test {

inline void Lege(UIElement& wurzel, double breite, double hoehe) {
  ASSERT_TRUE(LayoutManager::Aktualisiere(&wurzel, breite, hoehe));
}

// Zeichnet die Wurzel in ein weisses Fenster und vergleicht Pixel für Pixel mit dem Goldbild.
inline void Goldbild(const std::string& name, const Ref<UIElement>& wurzel, int breite, int hoehe) {
  SCOPED_TRACE(name);
  Lege(*wurzel, breite, hoehe);
  Testfenster fenster(wurzel, breite, hoehe);
  fenster.Bild();
  int abweichend = 0, farbig = 0;
  if (text::test::VergleicheGoldbild(name + ".png", fenster.Flaeche(),
                                     [&](std::uint32_t soll, std::uint32_t ist) {
                                       abweichend += soll != ist;
                                       farbig += ist != Testfenster::kWeiss;
                                     })) {
    EXPECT_EQ(abweichend, 0);
    EXPECT_GT(farbig, 0) << "das Bild ist leer";
  }
}

}  // namespace velmor::ui::test
