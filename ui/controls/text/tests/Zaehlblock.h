#pragma once

// Ein Textblock, der sein Messen und Zeichnen zählt: so sehen die Tests, ob eine Änderung nur neu
// zeichnet oder neu misst.

#include "graphics/DrawingContext.h"
#include "ui/controls/text/TextBlock.h"

namespace velmor::ui::test {

class Zaehlblock : public TextBlock {
 public:
  static const Typ& KlassenTyp() {
    static const Typ t("Zaehlblock", &TextBlock::KlassenTyp());
    return t;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  int Messungen = 0;
  int Zeichnungen = 0;

 protected:
  graphics::Size MeasureOverride(double b, double h) override {
    ++Messungen;
    return TextBlock::MeasureOverride(b, h);
  }
  void OnRender(graphics::DrawingContext& k) override {
    ++Zeichnungen;
    TextBlock::OnRender(k);
  }
};

}  // namespace velmor::ui::test
