/*
 * Turns colour components into bytes, builds rotation matrices, prints byte ranges and matrices,
 * and holds the empty lists shared by new elements. The VELMOR_SATZART_DEF lines at the end pair
 * with the VELMOR_SATZART lines inside the gradient and element classes.
 */
#include "documents/Anzeigeliste.h"

#include "base/Utf.h"

#include <cmath>

namespace velmor::documents {

void SatzText(std::string& ziel, const Bytebereich& wert) {
  if (wert.Feld)
    ziel += "Bytebereich { Anfang = " + std::to_string(wert.Anfang) +
            ", Laenge = " + std::to_string(wert.Laenge) + " }";
}

namespace {

std::uint8_t Kanal(double v) noexcept {
  // Infinity ends up here with NaN and gives 0, not 255.
  if (!std::isfinite(v) || v < 0)
    return 0;
  if (v > 1)
    v = 1;
  return static_cast<std::uint8_t>(std::round(v * 255));
}

}  // namespace

AnzeigeFarbe AnzeigeFarbe::Aus(std::span<const double> k) noexcept {
  switch (k.size()) {
    case 1:
      return {Kanal(k[0]), Kanal(k[0]), Kanal(k[0])};
    case 3:
      return {Kanal(k[0]), Kanal(k[1]), Kanal(k[2])};
    case 4:
      // Black scales each inverted ink: {0, 0.5, 1, 0.2} gives 0.8, 0.4 and 0, so the bytes 204,
      // 102 and 0.
      return {Kanal((1 - k[0]) * (1 - k[3])), Kanal((1 - k[1]) * (1 - k[3])), Kanal((1 - k[2]) * (1 - k[3]))};
    default:
      return {};
  }
}

AnzeigeMatrix AnzeigeMatrix::Drehung(double grad, double x, double y) noexcept {
  const double r = grad * M_PI / 180;
  const double c = std::cos(r), s = std::sin(r);
  // The last two terms keep (x, y) fixed: 90 degrees about (10, 0) gives E = 10 and F = -10, so
  // (11, 0) lands on (10, 1).
  return {c, s, -s, c, x - x * c + y * s, y - x * s - y * c};
}

std::string AnzeigeMatrix::Druckform() const {
  std::string ziel;
  satz::Drucke(ziel, *this, kSatzname);
  // Drops the closing " }" so that IstEinheit can follow as one more field; the return adds it
  // again.
  ziel.resize(ziel.size() - 2);
  return ziel + ", IstEinheit = " + graphics::Wahrheitstext(IstEinheit()) + " }";
}

const Zahlenliste& LeereZahlen() {
  static const Zahlenliste leer = std::make_shared<const std::vector<double>>();
  return leer;
}

const Pfadliste& LeererPfad() {
  static const Pfadliste leer = std::make_shared<const std::vector<PfadSchritt>>();
  return leer;
}

bool Utf16Ordnung::operator()(const std::string& a, const std::string& b) const noexcept {
  return base::VergleicheUtf16(a, b) < 0;
}

VELMOR_SATZART_DEF(AnzeigeAchsenVerlauf, AnzeigeVerlauf)
VELMOR_SATZART_DEF(AnzeigeKreisVerlauf, AnzeigeVerlauf)
VELMOR_SATZART_DEF(AnzeigeGitterVerlauf, AnzeigeVerlauf)
VELMOR_SATZART_DEF(AnzeigeForm, AnzeigeElement)
VELMOR_SATZART_DEF(AnzeigeBeschneidung, AnzeigeElement)
VELMOR_SATZART_DEF(AnzeigeGruppenEnde, AnzeigeElement)
VELMOR_SATZART_DEF(AnzeigeText, AnzeigeElement)
VELMOR_SATZART_DEF(AnzeigeBild, AnzeigeElement)
VELMOR_SATZART_DEF(AnzeigeSvg, AnzeigeElement)
VELMOR_SATZART_DEF(AnzeigeVerlaufsFlaeche, AnzeigeElement)

}  // namespace velmor::documents
