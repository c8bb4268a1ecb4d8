/*
 * Reads and sets single channels of a colour that is held both as bytes and in HSV form, and
 * writes colours as hex text. Setze limits the value by Bereich and then takes one of two paths:
 * HSV channels change the HSV form and derive the bytes from it, while byte channels change the
 * colour and derive the HSV form. Nothing is stored between calls, so the caller passes in both
 * forms and keeps both results.
 */
#include "ui/controls/colour/Farbrechnung.h"

#include <cmath>

namespace velmor::ui {

using graphics::Color;
using graphics::HsvColor;

std::pair<double, double> Farbrechnung::Bereich(ColorComponent kanal) noexcept {
  switch (kanal) {
    case ColorComponent::Hue:
      return {0, 359};
    case ColorComponent::Saturation:
    case ColorComponent::Value:
      return {0, 100};
    default:
      return {0, 255};
  }
}

double Farbrechnung::Lies(Color farbe, ColorComponent kanal, const HsvColor& hsv) noexcept {
  switch (kanal) {
    case ColorComponent::Hue:
      return hsv.H;
    case ColorComponent::Saturation:
      return hsv.S * 100;
    case ColorComponent::Value:
      return hsv.V * 100;
    case ColorComponent::Alpha:
      return farbe.A;
    case ColorComponent::Red:
      return farbe.R;
    case ColorComponent::Green:
      return farbe.G;
    case ColorComponent::Blue:
      return farbe.B;
  }
  return 0;
}

// Black determines neither hue nor saturation, so both come from the caller. Grey lacks only the
// hue; its saturation really is 0 and stays so. This lets a colour whose red was lowered to black
// keep its former hue.
HsvColor Farbrechnung::Mitgenommen(Color farbe, double farbton, double saettigung) noexcept {
  const HsvColor h = HsvColor::FromColor(farbe);
  if (h.V == 0)
    return HsvColor{h.A, farbton, saettigung, 0};
  if (h.S == 0)
    return HsvColor{h.A, farbton, 0, h.V};
  return h;
}

std::pair<Color, HsvColor> Farbrechnung::Setze(Color farbe, ColorComponent kanal, const HsvColor& hsv,
                                               double wert) noexcept {
  const auto [minimum, maximum] = Bereich(kanal);
  // Infinity also becomes 0 and not the maximum, whereas a finite 300 for a byte channel is
  // limited to 255.
  if (!std::isfinite(wert))
    wert = 0;
  else
    wert = wert < minimum ? minimum : (wert > maximum ? maximum : wert);
  const double alpha = farbe.A / 255.0;
  HsvColor neu;
  switch (kanal) {
    case ColorComponent::Hue:
    case ColorComponent::Saturation:
    case ColorComponent::Value: {
      // The deckkraft comes from the byte of farbe, not from hsv.A, so the colour decides if the
      // two differ.
      neu = HsvColor{alpha, hsv.H, hsv.S, hsv.V};
      if (kanal == ColorComponent::Hue)
        neu.H = wert;
      else if (kanal == ColorComponent::Saturation)
        neu.S = wert / 100;
      else
        neu.V = wert / 100;
      neu = HsvColor{HsvColor::Anteil(neu.A), HsvColor::Farbton(neu.H), HsvColor::Anteil(neu.S),
                     HsvColor::Anteil(neu.V)};
      // The HSV form goes back as set instead of being computed from the rounded bytes. Hue and
      // saturation therefore survive a value of 0.
      return {neu.ToColor(), neu};
    }
    default:
      break;
  }
  // Only byte channels get this far, and the limits above keep the result within 0 to 255; 127.5
  // becomes 128.
  const auto byte = static_cast<std::uint8_t>(std::round(wert));  // halb von der Null weg
  Color ergebnis = farbe;
  switch (kanal) {
    case ColorComponent::Alpha:
      ergebnis.A = byte;
      // Opacity does not touch the tone, so hue, saturation and value pass through without a
      // conversion.
      return {ergebnis, HsvColor{byte / 255.0, hsv.H, hsv.S, hsv.V}};
    case ColorComponent::Red:
      ergebnis.R = byte;
      break;
    case ColorComponent::Green:
      ergebnis.G = byte;
      break;
    default:
      ergebnis.B = byte;
      break;
  }
  return {ergebnis, Mitgenommen(ergebnis, hsv.H, hsv.S)};
}

// The caller makes sure that two places are free. For 175 the upper half is 10 and the lower 15,
// which gives "AF".
void Farbrechnung::Byte(std::uint8_t wert, std::span<char> puffer, int& position) noexcept {
  constexpr char kZiffern[] = "0123456789ABCDEF";
  puffer[static_cast<std::size_t>(position)] = kZiffern[wert >> 4];
  puffer[static_cast<std::size_t>(position) + 1] = kZiffern[wert & 15];
  position += 2;
}

int Farbrechnung::Hex(Color farbe, std::span<char> puffer, bool mitAlpha) noexcept {
  const int noetig = mitAlpha ? 9 : 7;
  // This one test covers all the writes below: one sign plus three or four pairs makes 7 or 9
  // characters.
  if (puffer.size() < static_cast<std::size_t>(noetig))
    return 0;
  puffer[0] = '#';
  int p = 1;
  if (mitAlpha)
    Byte(farbe.A, puffer, p);
  Byte(farbe.R, puffer, p);
  Byte(farbe.G, puffer, p);
  Byte(farbe.B, puffer, p);
  return noetig;
}

}  // namespace velmor::ui
