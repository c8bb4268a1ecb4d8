/*
 * Converts double to text and back without using the locale. Zahltext takes the shortest digits
 * from std::to_chars and sets the point or exponent itself. LiesGleitkomma lets std::from_chars do
 * the reading and decides by itself only about signs and about values outside the range of double.
 */
#include "graphics/Zahltext.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace velmor::graphics {

std::string Zahltext(double wert) {
  if (std::isnan(wert))
    return "NaN";
  if (std::isinf(wert))
    return wert > 0 ? "∞" : "-∞";
  // Negative zero also compares equal to 0 and so loses its sign.
  if (wert == 0)
    return "0";
  // Kürzeste Ziffernfolge in wissenschaftlicher Form, dann in die gewünschte Schreibweise.
  char puffer[64];
  auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::scientific);
  std::string_view text(puffer, std::size_t(ende - puffer));
  std::string ergebnis;
  if (text.front() == '-') {
    ergebnis += '-';
    text.remove_prefix(1);
  }
  // Splits the scientific form into bare digits and a decimal exponent: "1.5e-07" becomes "15" and
  // -7.
  const auto e = text.find('e');
  std::string ziffern;
  for (char c : text.substr(0, e))
    if (c != '.')
      ziffern += c;
  const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  // The exponent is that of the first digit, so 1e15 gives "1E+15", while 0.0001 with exponent -4
  // is still written out, with three zeros after the point.
  if (exponent >= 15 || exponent < -4) {
    ergebnis += ziffern[0];
    if (ziffern.size() > 1) {
      ergebnis += '.';
      ergebnis.append(ziffern, 1);
    }
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    ergebnis += exp;
  } else if (exponent < 0) {
    ergebnis += "0.";
    ergebnis.append(std::size_t(-exponent - 1), '0');
    ergebnis += ziffern;
  } else {
    // Number of digits before the point. For 1234.5 the digits are "12345" and ganz is 4, giving
    // "1234.5"; for 1200 they are "12", and two zeros are appended.
    const auto ganz = std::size_t(exponent) + 1;
    if (ziffern.size() <= ganz) {
      ergebnis += ziffern;
      ergebnis.append(ganz - ziffern.size(), '0');
    } else {
      ergebnis.append(ziffern, 0, ganz);
      ergebnis += '.';
      ergebnis.append(ziffern, ganz);
    }
  }
  return ergebnis;
}

bool LiesGleitkomma(std::string_view stueck, double& wert) noexcept {
  bool negativ = false;
  std::string_view rest = stueck;
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
    negativ = rest.front() == '-';
    rest.remove_prefix(1);
  }
  // A second sign must be refused here, because std::from_chars accepts a minus itself and would
  // read "+-1" as a number.
  if (rest.empty() || rest.front() == '+' || rest.front() == '-')
    return false;
  double betrag = 0;
  auto [ende, fehler] = std::from_chars(rest.data(), rest.data() + rest.size(), betrag);
  // Leftover characters make the whole piece invalid. For a value out of range std::from_chars
  // still reports the end of the number, so such a piece gets past this test.
  if (ende != rest.data() + rest.size())
    return false;
  if (fehler == std::errc::result_out_of_range) {
    // Über- oder Unterlauf: die Stelle der ersten geltenden Ziffer entscheidet.
    long stelle = 0;
    bool gefunden = false, nachPunkt = false;
    std::size_t i = 0;
    for (; i < rest.size() && rest[i] != 'e' && rest[i] != 'E'; ++i) {
      const char c = rest[i];
      if (c == '.') {
        nachPunkt = true;
        continue;
      }
      if (!gefunden && c != '0') {
        gefunden = true;
        if (nachPunkt)
          --stelle;
      } else if (!gefunden && nachPunkt) {
        --stelle;
      } else if (gefunden && !nachPunkt) {
        ++stelle;
      }
    }
    long exponent = 0;
    if (i < rest.size()) {
      std::string_view e = rest.substr(i + 1);
      bool eNegativ = false;
      if (!e.empty() && (e.front() == '+' || e.front() == '-')) {
        eNegativ = e.front() == '-';
        e.remove_prefix(1);
      }
      // Digits stop counting once the value exceeds 100000000, so a long exponent cannot overflow
      // even a 32-bit long.
      for (char c : e)
        exponent = exponent > 100000000 ? exponent : exponent * 10 + (c - '0');
      if (eNegativ)
        exponent = -exponent;
    }
    if (!gefunden || stelle + exponent < 0) {
      wert = negativ ? -0.0 : 0.0;
      return true;
    }
    return false;
  }
  if (fehler != std::errc())
    return false;
  wert = negativ ? -betrag : betrag;
  return true;
}

}  // namespace velmor::graphics
