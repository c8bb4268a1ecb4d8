/*
 * Implements the checked parts of the brushes: the colour change of a reusable solid brush, and
 * the stops of a gradient with the colour between them. The gradient constructor leaves a sorted,
 * non-empty list with finite offsets, and ColorAt relies on all three without testing again.
 */
#include "graphics/Brush.h"

#include <algorithm>
#include <cmath>

#include "base/Fehler.h"
#include "graphics/Zahltext.h"

namespace velmor::graphics {

void SolidColorBrush::SetzeFarbe(graphics::Color farbe) {
  if (!wiederverwendbar_)
    throw base::UngueltigeOperationFehler("Nur ein wiederverwendbarer SolidColorBrush ändert seine Farbe.");
  farbe_ = farbe;
}

GradientBrush::GradientBrush(std::span<const GradientStop> stops) {
  if (stops.empty())
    throw base::ArgumentFehler("Ein Verlauf braucht mindestens einen Farbstopp.", "stops");
  for (const auto& s : stops)
    if (!std::isfinite(s.Offset))
      throw base::ArgumentFehler("Die Position eines Farbstopps muss endlich sein.", "stops");
  stops_.assign(stops.begin(), stops.end());
  // The stable sort keeps stops with equal offsets in the order given, which decides the colours
  // on both sides of a hard edge.
  std::stable_sort(stops_.begin(), stops_.end(),
                   [](const GradientStop& a, const GradientStop& b) { return a.Offset < b.Offset; });
}

Color GradientBrush::ColorAt(double t) const noexcept {
  const auto& s = stops_;
  // NaN also lands here and gets the first colour. ExtendStart and ExtendEnd play no part in this
  // method.
  if (!(t > s.front().Offset))
    return s.front().Color;
  if (t >= s.back().Offset)
    return s.back().Color;
  std::size_t k = 0;
  // Stops at the last offset not above t, so k + 1 stays valid and the divisor below is positive.
  // With red and then blue both at 0.5, t = 0.5 starts from blue.
  while (k + 1 < s.size() && !(t < s[k + 1].Offset))
    ++k;
  const auto& a = s[k];
  const auto& b = s[k + 1];
  const double f = (t - a.Offset) / (b.Offset - a.Offset);
  const auto kanal = [f](std::uint8_t von, std::uint8_t bis) {
    return std::uint8_t(std::nearbyint(von + (double(bis) - von) * f));
  };
  return Color{kanal(a.Color.A, b.Color.A), kanal(a.Color.R, b.Color.R), kanal(a.Color.G, b.Color.G),
               kanal(a.Color.B, b.Color.B)};
}

std::string Druckform(const GradientStop& w) {
  return "GradientStop { Offset = " + Zahltext(w.Offset) + ", Color = " + Druckform(w.Color) + " }";
}

std::string Druckform(const MeshTriangle& w) {
  return "MeshTriangle { A = " + Druckform(w.A) + ", ColorA = " + Druckform(w.ColorA) +
         ", B = " + Druckform(w.B) + ", ColorB = " + Druckform(w.ColorB) + ", C = " + Druckform(w.C) +
         ", ColorC = " + Druckform(w.ColorC) + " }";
}

}  // namespace velmor::graphics
