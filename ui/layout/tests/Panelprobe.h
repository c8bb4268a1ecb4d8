#pragma once

// Für Tests und Benchmarks der Panels: ein Blatt mit festem Wunsch, das seine Messungen und
// Anordnungen zählt und sich merkt, womit es gemessen und wohin es gelegt wurde; ein Panel jeder
// Art, das seine MeasureOverride- und ArrangeOverride-Aufrufe zählt; kleine Helfer zum Bauen.

#include <cmath>
#include <cstdint>
#include <string>

#include "ui/core/UIElement.h"
#include "ui/layout/Panel.h"

namespace velmor::ui::test {

class Blatt : public UIElement {
  VELMOR_TYP()
 public:
  graphics::Size Wunsch;
  graphics::Size GemessenMit{-1, -1};
  std::int32_t Messungen = 0;
  std::int32_t Anordnungen = 0;

 protected:
  graphics::Size MeasureCore(double b, double h) override {
    ++Messungen;
    GemessenMit = graphics::Size{b, h};
    return Wunsch;
  }
  void ArrangeCore(double x, double y, double b, double h) override {
    ++Anordnungen;
    SetzeLage(x, y, b, h);
  }
};
inline const Typ& Blatt::KlassenTyp() {
  static const Typ typ("Blatt", &UIElement::KlassenTyp());
  return typ;
}

template <class P>
class Gezaehlt : public P {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Gezaehlt" + P::KlassenTyp().Name(), &P::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }

  std::int32_t Messungen = 0;
  std::int32_t Anordnungen = 0;

 protected:
  graphics::Size MeasureOverride(double b, double h) override {
    ++Messungen;
    return P::MeasureOverride(b, h);
  }
  graphics::Size ArrangeOverride(double b, double h) override {
    ++Anordnungen;
    return P::ArrangeOverride(b, h);
  }
};

inline Ref<Blatt> NeuesBlatt(Panel& panel, double breite, double hoehe) {
  auto b = Neu<Blatt>();
  b->Wunsch = graphics::Size{breite, hoehe};
  panel.Children().Add(b);
  return b;
}

// Lage eines Kinds im Panel nach dem Layout (ohne Rundung, die Panels runden nicht).
inline graphics::Rect LageVon(const UIElement& e) {
  return e.Endlage();
}

}  // namespace velmor::ui::test
