/*
 * Kind stores each child together with its rectangle, and the measure and arrange passes both walk
 * that list. Drawing reads Fuellung and the arranged size, and counts its calls in Renders.
 */
#pragma once

// Ein Element für die Tests der Fensterbindung: malt seine Fläche in einer Farbe, ordnet Kinder an
// festen Stellen an und ruft auf Wunsch Rückrufe beim Anordnen und Zeichnen.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "graphics/Brush.h"
#include "ui/core/FrameworkElement.h"

namespace velmor::ui::test {

class Testfeld : public FrameworkElement {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Testfeld", &FrameworkElement::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }

  std::shared_ptr<graphics::Brush> Fuellung;
  std::function<void()> BeimAnordnen;
  std::function<void(graphics::DrawingContext&)> BeimRendern;
  std::int32_t Renders = 0;

  // Swaps the brush only and does not invalidate anything itself.
  void SetzeFarbe(graphics::Color farbe) { Fuellung = std::make_shared<graphics::SolidColorBrush>(farbe); }
  Ref<Testfeld> Kind(const graphics::Rect& lage, graphics::Color farbe) {
    auto k = Neu<Testfeld>();
    k->SetzeFarbe(farbe);
    AddVisualChild(k);
    kinder_.emplace_back(k, lage);
    InvalidateMeasure();
    return k;
  }

 protected:
  // Children are measured with their fixed size. The field itself asks for no space, so its size
  // comes from whoever arranges it.
  graphics::Size MeasureOverride(double, double) override {
    for (auto& [k, r] : kinder_)
      k->Measure(r.Width, r.Height);
    return {};
  }
  graphics::Size ArrangeOverride(double b, double h) override {
    for (auto& [k, r] : kinder_)
      k->Arrange(r.X, r.Y, r.Width, r.Height);
    // Runs after the children have been placed, so the callback sees their new positions.
    if (BeimAnordnen)
      BeimAnordnen();
    return {b, h};
  }
  void OnRender(graphics::DrawingContext& kontext) override {
    ++Renders;
    if (Fuellung)
      kontext.DrawRectangle(Fuellung, nullptr, graphics::Rect{0, 0, Lage().Width, Lage().Height});
    // Comes after the fill, so whatever the callback draws lies on top of it.
    if (BeimRendern)
      BeimRendern(kontext);
  }

 private:
  std::vector<std::pair<Ref<Testfeld>, graphics::Rect>> kinder_;
};

}  // namespace velmor::ui::test
