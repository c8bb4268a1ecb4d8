#pragma once

// Macht aus abgeflachten Figuren den Umriss ihres Strichs: keine versetzte Kurve, sondern eine
// Vereinigung kleiner geschlossener Vielecke (ein Viereck je Strecke, ein Keil je Ecke, Enden,
// Kreise), alle gleich umlaufend, so dass die Nonzero-Füllung genau ihre Vereinigung malt. Ein
// Strich, dessen Umriss zu gross würde, malt gar nichts statt eines Teils.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/Konturen.h"
#include "graphics/Pen.h"

namespace velmor::graphics {

class Strichzieher {
 public:
  static constexpr std::size_t kMaxPunkte = 1000000;
  static constexpr std::int64_t kMaxWechsel = 1000000;
  static constexpr double kMaxBreite = 10000000;
  static constexpr double kDoppelt = 0.000000001;

  struct P {
    double x, y;
  };

  // Leert aus und füllt es mit dem Umriss; leer heisst: nichts zu zeichnen.
  void Erzeuge(const Konturen& ein, const Pen& stift, Konturen& aus, double geraetebreite);

 private:
  void Polylinie(std::vector<P>& punkte, bool geschlossen);
  void Viereck(P a, P b);
  void Verbindung(P a, P b, P c);
  void Kappe(P p, P richtung);
  void Punktkappe(P p);
  void Kreis(P p);
  void Polygon(const P* punkte, int n);
  bool Voll() noexcept;
  void Stricheln(bool geschlossen, double breite);
  static void Entdopple(std::vector<P>& punkte) noexcept;
  static P Richtung(P von, P nach) noexcept;

  std::vector<P> punkte_, strich_;
  Konturen* aus_ = nullptr;
  const Pen* stift_ = nullptr;
  double h_ = 0;
  std::int64_t wechsel_ = 0;
  bool voll_ = false;
};

}  // namespace velmor::graphics
