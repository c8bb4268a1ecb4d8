/*
 * Computes the standard palette from fixed hues and saturation-value pairs, and describes a colour
 * by joining its name from Farbnamen with the hex text from Farbrechnung.
 */
#include "ui/controls/colour/Farbpalette.h"

#include <array>

#include "ui/controls/colour/Farbnamen.h"
#include "ui/controls/colour/Farbrechnung.h"
#include "ui/core/Standardtexte.h"

namespace velmor::ui {

std::vector<graphics::Color> Farbpalette::Standard() {
  constexpr double kToene[] = {0, 30, 55, 90, 130, 175, 200, 225, 270, 320};
  constexpr double kReihen[][2] = {{0.2, 1}, {0.45, 1}, {0.75, 1}, {1, 1}, {1, 0.75}, {1, 0.5}};
  std::vector<graphics::Color> farben;
  farben.reserve(kAnzahl);
  // The pair is the outer loop, so ten neighbouring entries share it and a hue recurs every ten
  // places.
  for (const auto& reihe : kReihen)
    for (double ton : kToene)
      farben.push_back(graphics::HsvColor{1, ton, reihe[0], reihe[1]}.ToColor());
  // Ten greys need nine steps: i = 0 gives value 1, white, and i = 9 gives 0, black.
  for (int i = 0; i < 10; ++i)
    farben.push_back(graphics::HsvColor{1, 0, 0, 1 - i / 9.0}.ToColor());
  return farben;
}

std::string Farbpalette::Beschreibung(graphics::Color farbe) {
  std::string text = Farbnamen::Name(Standardtexte::Sprache(), graphics::HsvColor::FromColor(farbe));
  std::array<char, 9> hex;
  const int n = Farbrechnung::Hex(farbe, hex, farbe.A != 255);
  text += ", ";
  // The hex text has no terminating zero, so its length must come from n, which is 7 or 9 here.
  text.append(hex.data(), static_cast<std::size_t>(n));
  return text;
}

}  // namespace velmor::ui
