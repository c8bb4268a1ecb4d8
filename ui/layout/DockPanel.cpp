/*
 * Cuts strips off the panel's edges in child order, so earlier children narrow the room for later
 * ones. Measuring adds these strips up into a desired size, while arranging keeps one inset per
 * edge and places children between them using their measured sizes.
 */
#include "ui/layout/DockPanel.h"

#include <algorithm>

namespace velmor::ui {

const Typ& DockPanel::KlassenTyp() {
  static const Typ t("DockPanel", &Panel::KlassenTyp(), &DockPanel::Einrichten);
  return t;
}

void DockPanel::Einrichten() {
  DockProperty = VelmorProperty<>::RegisterAttached<DockPanel, ui::Dock>(
      "Dock",
      PropertyMetadata<ui::Dock>{
          .DefaultValue = ui::Dock::Left,
          .Changed = [](VelmorObject& o, const ui::Dock&, const ui::Dock&) { ElternNeuMessen<DockPanel>(o); },
          .Validate = [](const ui::Dock& w) { return static_cast<std::uint8_t>(w) <= 3; }});
  LastChildFillProperty = VelmorProperty<>::Register<DockPanel, bool>(
      "LastChildFill",
      PropertyMetadata<bool>{.DefaultValue = true, .Changed = [](VelmorObject& o, const bool&, const bool&) {
                               static_cast<DockPanel&>(o).Markiere(false);
                             }});
}

namespace {
bool Seitlich(ui::Dock d) noexcept {
  return d == ui::Dock::Left || d == ui::Dock::Right;
}
}  // namespace

graphics::Size DockPanel::MeasureOverride(double breite, double hoehe) {
  // u and v add up the width taken by side children and the height taken by the others; m and n
  // keep the largest extent reached across. A left child of 50 x 100 and then a top child of 200 x
  // 30 give m = 250 and n = 100, hence 250 x 100.
  double u = 0, v = 0, m = 0, n = 0;
  JedesElement([&](UIElement& e) {
    e.Measure(breite > u ? breite - u : 0, hoehe > v ? hoehe - v : 0);
    if (Zusammengeklappt(e))
      return;
    const graphics::Size w = e.Bedarf();
    if (Seitlich(e.GetValue(DockProperty))) {
      n = std::max(n, Gekappt(v + w.Height));
      u = Gekappt(u + w.Width);
    } else {
      m = std::max(m, Gekappt(u + w.Width));
      v = Gekappt(v + w.Height);
    }
  });
  return {std::max(m, u), std::max(n, v)};
}

graphics::Size DockPanel::ArrangeOverride(double breite, double hoehe) {
  if (KinderAnzahl() == 0)
    return {breite, hoehe};
  Standgriff griff(*this);
  UIElement* fuellung = nullptr;
  if (LastChildFill())
    for (std::int32_t i = griff.Anzahl() - 1; i >= 0 && !fuellung; --i)
      fuellung = AlsElement(griff.Kind(i));
  double l = 0, t = 0, r = 0, b = 0;
  for (std::int32_t i = 0; i < griff.Anzahl(); ++i) {
    UIElement* e = AlsElement(griff.Kind(i));
    if (!e || LegeLeerWennZusammengeklappt(*e))
      continue;
    const graphics::Size w = e->Bedarf();
    // Clamping after each subtraction keeps the rest at 0 once the insets exceed the panel.
    const double rw = std::max(0.0, std::max(0.0, breite - l) - r);
    const double rh = std::max(0.0, std::max(0.0, hoehe - t) - b);
    // The filling child gets the whole rest, whatever its Dock value says.
    if (e == fuellung) {
      e->Arrange(l, t, rw, rh);
      continue;
    }
    switch (e->GetValue(DockProperty)) {
      case ui::Dock::Left:
        e->Arrange(l, t, w.Width, rh);
        l = Gekappt(l + w.Width);
        break;
      case ui::Dock::Top:
        e->Arrange(l, t, rw, w.Height);
        t = Gekappt(t + w.Height);
        break;
      case ui::Dock::Right:
        // With width 300, r = 40 and a child 60 wide, x is 200; an oversized child starts at 0
        // instead of a negative position.
        e->Arrange(std::max(0.0, std::max(0.0, breite - r) - w.Width), t, w.Width, rh);
        r = Gekappt(r + w.Width);
        break;
      default:
        e->Arrange(l, std::max(0.0, std::max(0.0, hoehe - b) - w.Height), rw, w.Height);
        b = Gekappt(b + w.Height);
        break;
    }
  }
  return {breite, hoehe};
}

}  // namespace velmor::ui
