#pragma once

// Macht aus abgeflachten Figuren den Umriss ihres Strichs: keine versetzte Kurve, sondern kleine
// geschlossene Vielecke (ein Viereck je Strecke, ein Keil je Ecke, Enden), alle gleich umlaufend und
// mit der Nonzero-Füllung gemalt. Der Akkumulator summiert Flächen je Pixel und kappt erst danach:
// zwei Vielecke, die sich überlagern, zählen in einem Randpixel doppelt, zwei, die genau an einer
// gemeinsamen Kante aneinanderstossen, ergeben genau ihre Vereinigung. Darum stossen die Teile
// aneinander, statt sich zu überlagern: runde Ecken sind Tortenstücke zwischen den beiden äusseren
// Ecken der Strecken, runde Enden Halbscheiben jenseits des Streckenendes, und an der Innenseite
// einer Ecke werden beide Strecken entlang der Winkelhalbierenden geschnitten, wo die Strecken dafür
// lang genug sind und sie sich merklich überlagern. Die Eckpunkte, die zwei Teile teilen, entstehen
// auf genau demselben Rechenweg.
//
// Punkte, an denen der Weg gerade weitergeht, fallen vorher weg (eine Gerade aus vielen Sehnen ist
// ein Viereck), und ein geschlossenes achsenparalleles Rechteck mit spitzen Ecken wird ein Rahmen
// aus vier Rechtecken: beides deckt dasselbe wie die einzelnen Teile, mit weniger Kanten.
//
// Doppelt gezählt bleibt, was sich selbst überlagert: ein Strich, der sich kreuzt oder umkehrt,
// Strecken, die für den Schnitt an einer Innenecke zu kurz sind (auch Kurven, deren Radius unter der
// Strichbreite liegt), eine geschlossene Figur aus zwei Punkten und Striche eines Musters, deren
// Enden einander überlagern. Ein Strich, dessen Umriss zu gross würde, malt gar nichts statt eines
// Teils.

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
  // Unter diesem Kreuzprodukt der Richtungen geht der Weg gerade weiter (oder kehrt um).
  static constexpr double kGerade = 0.000000001;
  // Eine Innenecke wird nur geschnitten, wenn sich die beiden Strecken dort um mindestens so viel
  // (Pixel) überlagern: h · tan(θ/2), wie weit der Schnittpunkt der inneren Ränder von der Ecke
  // zurückliegt. Darunter zählt höchstens ein Randpixel um ein paar Hundertstel zu viel, und die
  // flachen Ecken abgeflachter Kurven behalten ihre vier Kanten je Strecke.
  // Über dieser Gehrungsgrenze bleibt ein rechter Winkel sicher spitz (√2 und etwas Spiel für die
  // Rundung der Gehrungsrechnung).
  static constexpr double kRechterWinkelGehrung = 1.4142135623730951 + 0.000000001;
  static constexpr double kMindestUeberstand = 0.01;
  static constexpr int kMinKreisteile = 8;
  static constexpr int kMaxKreisteile = 256;
  // Sehnen eines Kreisbogens weichen höchstens so weit vom Bogen ab (Pixel).
  static constexpr double kSehnenfehler = 0.1;

  struct P {
    double x, y;
  };

  // Leert aus und füllt es mit dem Umriss; leer heisst: nichts zu zeichnen.
  void Erzeuge(const Konturen& ein, const Pen& stift, Konturen& aus, double geraetebreite);

 private:
  // Wo eine Strecke an ihrer Innenecke entlang der Winkelhalbierenden endet: k ist die Seite der
  // äusseren Ecke (wie bei Verbindung), i der Schnittpunkt der beiden inneren Ränder.
  struct Schnitt {
    bool aktiv = false;
    double k = 0;
    P i{};
  };

  void Polylinie(std::vector<P>& punkte, bool geschlossen);
  bool Rahmen(const std::vector<P>& punkte);
  // u, v: die Richtungen der Strecken (Richtung), einmal je Strecke bestimmt.
  void Viereck(P a, P b, P u, Schnitt amAnfang, Schnitt amEnde);
  Schnitt Innenecke(P a, P b, P c, P u, P v) const noexcept;
  void Verbindung(P b, P u, P v);
  void Kappe(P p, P richtung);
  void Punktkappe(P p);
  void Kreis(P p);
  void Bogen(P mitte, bool mitMitte, P anfang, P ende, P radius, double winkel);
  int Kreisteile() const noexcept;
  void Polygon(const P* punkte, int n);
  bool Voll() noexcept;
  void Stricheln(bool geschlossen, double breite);
  static void Entdopple(std::vector<P>& punkte) noexcept;
  static void VereinigeGerade(std::vector<P>& punkte, bool geschlossen) noexcept;
  static P Richtung(P von, P nach) noexcept;

  std::vector<P> punkte_, strich_;
  std::vector<Schnitt> schnitte_;  // je Ecke des gerade gezogenen Linienzugs
  std::vector<P> richtungen_;      // je Strecke des gerade gezogenen Linienzugs
  Konturen* aus_ = nullptr;
  const Pen* stift_ = nullptr;
  double h_ = 0;
  std::int64_t wechsel_ = 0;
  bool voll_ = false;
};

}  // namespace velmor::graphics
