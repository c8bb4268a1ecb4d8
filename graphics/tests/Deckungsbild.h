/*
 * Sends the edges of each contour through an Akkumulator, then reads it out row by row into one
 * field, where tests look up single pixels or add up the covered area.
 */
#pragma once

// Für Tests: füllt abgeflachte Figuren mit dem Akkumulator über ein ganzes Bild (ohne Bänder) und
// gibt die Deckung je Pixel zurück.

#include <cstdint>
#include <vector>

#include "graphics/Akkumulator.h"
#include "graphics/Konturen.h"

namespace velmor::graphics::testhilfe {

struct Deckungsbild {
  std::int32_t breite = 0, hoehe = 0;
  std::vector<float> werte;
  // Unchecked: x = breite would read the first pixel of the next row.
  float operator()(int x, int y) const {
    return werte[std::size_t(y) * std::size_t(breite) + std::size_t(x)];
  }
  double Summe() const {
    double s = 0;
    for (float v : werte)
      s += v;
    return s;
  }
};

inline Deckungsbild Fuelle(const Konturen& k, std::int32_t breite, std::int32_t hoehe,
                           FillRule regel = FillRule::Nonzero) {
  Akkumulator a;
  a.Beginne(breite, hoehe);
  const float* xs = k.Xs();
  const float* ys = k.Ys();
  for (const auto& f : k.Liste()) {
    for (std::int32_t i = 0; i < f.Anzahl; ++i) {
      // The modulo closes the contour: with 4 points, i = 3 leads back to f.Start.
      const std::int32_t p = f.Start + i, q = f.Start + (i + 1) % f.Anzahl;
      a.Kante(xs[p], ys[p], xs[q], ys[q]);
    }
  }
  Deckungsbild bild{breite, hoehe, std::vector<float>(std::size_t(breite) * std::size_t(hoehe))};
  // Reading starts after the last edge, since any edge may still change a row.
  for (std::int32_t r = 0; r < hoehe; ++r)
    a.Deckung(r, regel, bild.werte.data() + std::size_t(r) * std::size_t(breite), std::size_t(breite));
  return bild;
}

}  // namespace velmor::graphics::testhilfe
