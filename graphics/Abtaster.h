#pragma once

// Die Farbe einer Füllung an jedem Pixel: ein kleiner Wert, einmal je Füllung aus einem Pinsel (oder
// Bild) und der Abbildung in Gerätepixel gemacht, der für jedes Pixel ohne Anlegen gefragt wird.
// Verläufe mischen gerade 8-Bit-Farben und kennen nur Auffüllen oder Durchsichtigkeit jenseits ihrer
// Enden; Bilder wiederholen ihre Randpixel. Deckkraft trägt ein Abtaster nicht, die kommt aus Ebenen.

#include <cstdint>
#include <memory>

#include "graphics/Bildstufen.h"
#include "graphics/Brush.h"
#include "graphics/DrawingCommand.h"
#include "graphics/Gitterindex.h"
#include "graphics/Matrix.h"
#include "graphics/Verlaufstabelle.h"

namespace velmor::graphics {

class Abtaster {
 public:
  enum class Art : std::uint8_t { Keine, Voll, Linear, Radial, Brennpunkt, Bild, Netz };

  // Vormultipliziert, je in [0, 1].
  struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) noexcept = default;
  };

  // Falsch für keinen Pinsel oder einen unbekannter Art: die Füllung malt nichts.
  static bool Erzeuge(const std::shared_ptr<Brush>& pinsel, const Matrix& matrix, Abtaster& aus);
  // matrix bildet Bildpixel auf Gerätepixel ab; falsch, wenn sie keine Umkehrung hat.
  static bool ErzeugeBild(const std::shared_ptr<const BitmapSource>& bild, const Matrix& matrix,
                          BitmapScalingMode modus, Abtaster& aus);

  Rgba Farbe(double x, double y) const noexcept;
  // Farbe(x0 + i + 0,5, y + 0,5) für i in [0, n): dieselben Werte, die Fallunterscheidung einmal;
  // dazu je Pixel pixel::Wort der Farbe, das Wort, das sie deckend gemalt ergibt.
  void Farben(std::int32_t x0, std::int32_t y, std::int32_t n, Rgba* aus,
              std::uint32_t* worte) const noexcept;
  // Ein linearer Verlauf, der sich nur mit y ändert: in einer Zeile hat jedes Pixel dieselbe
  // Farbe (der Anteil von x ist ±0 und ändert die Lage t höchstens im Vorzeichen der Null).
  bool ZeileEinfarbig() const noexcept { return art_ == Art::Linear && a_ == 0; }
  // Einer, der sich nur mit x ändert: jede Zeile hat dieselben Farben.
  bool ZeilenGleich() const noexcept { return art_ == Art::Linear && b_ == 0; }
  Art Typ() const noexcept { return art_; }
  // Für Tests: die Stufen eines Bildabtasters und der Anteil der zweiten.
  int Stufe() const noexcept { return stufeIndex_; }
  float Anteil() const noexcept { return anteil_; }
  bool HatTabelle() const noexcept { return tabelle_ != nullptr; }

  static Rgba Vormultipliziert(Color c) noexcept;
  static std::int32_t Begrenze(std::int32_t letzte, double a) noexcept;
  double KegelPosition(double u, double v) const noexcept;
  bool Gilt(double t) const noexcept;

 private:
  Rgba Verlauf(double t) const noexcept;
  // Innen in den Schleifen über Zeilen: immer eingesetzt, nie gerufen.
  [[gnu::always_inline]] inline Rgba Verlauf(double t, std::uint32_t& wort) const noexcept;
  Rgba BildFarbe(double x, double y) const noexcept;
  Rgba Taste(const Bildstufe& s, double px, double py) const noexcept;

  Art art_ = Art::Keine;
  Matrix inv_ = Matrix::Identity();
  Rgba voll_;
  std::shared_ptr<const GradientBrush> verlauf_;
  std::shared_ptr<const Verlaufstabelle> tabelle_;
  bool extendStart_ = true, extendEnd_ = true;
  double a_ = 0, b_ = 0, c_ = 0;
  double mx_ = 0, my_ = 0, rx_ = 1, ry_ = 1, fx_ = 0, fy_ = 0, r0_ = 0;
  std::shared_ptr<const Gitterindex> gitter_;
  std::shared_ptr<const BitmapSource> bild_;
  std::shared_ptr<Bildstufen> stufen_;
  const Bildstufe* stufe0_ = nullptr;
  const Bildstufe* stufe1_ = nullptr;
  int stufeIndex_ = 0;
  float anteil_ = 0;
  bool bilinear_ = false;
};

}  // namespace velmor::graphics
