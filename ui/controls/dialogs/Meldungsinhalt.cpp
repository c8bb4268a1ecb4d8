/*
 * Lays out a dialog's symbol and text in two passes that must agree: both ask Teile for the pair
 * and Mittig for the direction, then split the space alike. A theme change marks the panel so that
 * the next pass reads the direction again.
 */
#include "ui/controls/dialogs/Meldungsinhalt.h"

#include <algorithm>
#include <cmath>

#include "ui/core/Themeschluessel.h"

namespace velmor::ui {

const Typ& Meldungsinhalt::KlassenTyp() {
  static const Typ typ("Meldungsinhalt", &Panel::KlassenTyp());
  return typ;
}

void Meldungsinhalt::NachDemBau() {
  Panel::NachDemBau();
  (void)Abonniere(ThemeProperty, [this] { Markiere(true); });
}

bool Meldungsinhalt::Mittig() const {
  bool wert = false;
  return TryFindResource(&ThemeMasse::DialogTextMittig, wert) && wert;
}

Meldungsinhalt::Paar Meldungsinhalt::Teile() {
  Paar p;
  JedesElement([&](UIElement& e) {
    // Each element pushes the previous one into Symbol, so after A, B, C the pair is B and C, and
    // a lone child leaves Symbol null.
    p.Symbol = p.Text;
    p.Text = &e;
  });
  return p;
}

graphics::Size Meldungsinhalt::MeasureOverride(double breite, double hoehe) {
  const Paar p = Teile();
  if (!p.Text)
    return {0, 0};
  if (!p.Symbol) {
    p.Text->Measure(breite, hoehe);
    return p.Text->Bedarf();
  }
  // Measured without limits, so the symbol keeps its natural size and the text takes the rest: at
  // width 300 a 32 wide symbol leaves 300 - 32 - 16 = 252, never below 0.
  p.Symbol->Measure(INFINITY, INFINITY);
  const graphics::Size s = p.Symbol->Bedarf();
  if (Mittig()) {
    p.Text->Measure(breite, std::max(hoehe - s.Height - kAbstand, 0.0));
    const graphics::Size t = p.Text->Bedarf();
    return {std::max(s.Width, t.Width), s.Height + kAbstand + t.Height};
  }
  p.Text->Measure(std::max(breite - s.Width - kAbstand, 0.0), hoehe);
  const graphics::Size t = p.Text->Bedarf();
  return {s.Width + kAbstand + t.Width, std::max(s.Height, t.Height)};
}

graphics::Size Meldungsinhalt::ArrangeOverride(double breite, double hoehe) {
  const Paar p = Teile();
  if (p.Text && !p.Symbol) {
    p.Text->Arrange(0, 0, breite, hoehe);
  } else if (p.Text) {
    const graphics::Size s = p.Symbol->Bedarf();
    if (Mittig()) {
      p.Symbol->Arrange(std::max((breite - s.Width) / 2, 0.0), 0, s.Width, s.Height);
      p.Text->Arrange(0, s.Height + kAbstand, breite, std::max(hoehe - s.Height - kAbstand, 0.0));
    } else {
      p.Symbol->Arrange(0, 0, s.Width, s.Height);
      p.Text->Arrange(s.Width + kAbstand, 0, std::max(breite - s.Width - kAbstand, 0.0), hoehe);
    }
  }
  return {breite, hoehe};
}

}  // namespace velmor::ui
