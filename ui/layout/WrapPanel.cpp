/*
 * Breaks the children into lines along the main axis and stacks the lines across it. Measuring and
 * arranging each run the same greedy break over the desired sizes, one to add up the extent, the
 * other to place the lines through LegeZeile. No line list is stored between them, so a final size
 * other than the measured one can break differently. A change to the break rule has to be made in
 * both loops.
 */
#include "ui/layout/WrapPanel.h"

#include <algorithm>

namespace velmor::ui {

const Typ& WrapPanel::KlassenTyp() {
  static const Typ t("WrapPanel", &Panel::KlassenTyp(), &WrapPanel::Einrichten);
  return t;
}

void WrapPanel::Einrichten() {
  OrientationProperty = VelmorProperty<>::Register<WrapPanel, ui::Orientation>(
      "Orientation",
      PropertyMetadata<ui::Orientation>{
          .DefaultValue = ui::Orientation::Horizontal,
          .Changed = [](VelmorObject& o, const ui::Orientation&,
                        const ui::Orientation&) { static_cast<UIElement&>(o).Markiere(true); },
          .Validate = [](const ui::Orientation& w) { return static_cast<std::uint8_t>(w) < 2; }});
}

graphics::Size WrapPanel::MeasureOverride(double breite, double hoehe) {
  const bool waag = Orientation() == ui::Orientation::Horizontal;
  const double grenze = waag ? breite : hoehe;
  double laenge = 0, dicke = 0, laengste = 0, quersumme = 0;
  JedesElement([&](UIElement& e) {
    // Each child is offered the whole space, not what is left of the current line.
    e.Measure(breite, hoehe);
    if (Zusammengeklappt(e))
      return;
    const graphics::Size w = e.Bedarf();
    const double haupt = waag ? w.Width : w.Height;
    const double quer = waag ? w.Height : w.Width;
    // With a limit of 100 and lengths 40, 50 and 30, the third child would reach 120 and opens a
    // new line, leaving 90 as the longest. Reaching exactly 100 does not break.
    if (laenge > 0 && grenze < Gekappt(laenge + haupt)) {
      laengste = std::max(laengste, laenge);
      quersumme = Gekappt(quersumme + dicke);
      laenge = 0;
      dicke = 0;
    }
    laenge = Gekappt(laenge + haupt);
    dicke = std::max(dicke, quer);
  });
  // The last line is not closed by a break, so it is added here.
  laengste = std::max(laengste, laenge);
  quersumme = Gekappt(quersumme + dicke);
  return waag ? graphics::Size{laengste, quersumme} : graphics::Size{quersumme, laengste};
}

// Places the children from von up to but excluding bis. Each keeps its own length but receives the
// thickness of the whole line. The range may contain collapsed children; ArrangeOverride has
// already dealt with those, so they are skipped without using up length.
void WrapPanel::LegeZeile(const Standgriff& griff, std::int32_t von, std::int32_t bis, double quer,
                          double dicke, bool waag) {
  double versatz = 0;
  for (std::int32_t i = von; i < bis; ++i) {
    UIElement* e = AlsElement(griff.Kind(i));
    if (!e || Zusammengeklappt(*e))
      continue;
    const graphics::Size w = e->Bedarf();
    if (waag) {
      e->Arrange(versatz, quer, w.Width, dicke);
      versatz = Gekappt(versatz + w.Width);
    } else {
      e->Arrange(quer, versatz, dicke, w.Height);
      versatz = Gekappt(versatz + w.Height);
    }
  }
}

graphics::Size WrapPanel::ArrangeOverride(double breite, double hoehe) {
  if (KinderAnzahl() == 0)
    return {breite, hoehe};
  const bool waag = Orientation() == ui::Orientation::Horizontal;
  const double grenze = waag ? breite : hoehe;
  double laenge = 0, dicke = 0, quer = 0;
  std::int32_t anfang = 0;
  Standgriff griff(*this);
  for (std::int32_t i = 0; i < griff.Anzahl(); ++i) {
    UIElement* e = AlsElement(griff.Kind(i));
    if (!e || LegeLeerWennZusammengeklappt(*e))
      continue;
    const graphics::Size w = e->Bedarf();
    const double haupt = waag ? w.Width : w.Height;
    if (laenge > 0 && grenze < Gekappt(laenge + haupt)) {
      // A line can be placed only when its end is known, since its thickness is the maximum over
      // all its members. Child i belongs to the next line and is left out.
      LegeZeile(griff, anfang, i, quer, dicke, waag);
      quer = Gekappt(quer + dicke);
      anfang = i;
      laenge = 0;
      dicke = 0;
    }
    laenge = Gekappt(laenge + haupt);
    dicke = std::max(dicke, waag ? w.Height : w.Width);
  }
  // Lays the line still open after the loop.
  LegeZeile(griff, anfang, griff.Anzahl(), quer, dicke, waag);
  return {breite, hoehe};
}

}  // namespace velmor::ui
