#pragma once

// Die eine Geometrie des Systems: Verben mit ihren Punkten und eine Füllregel. Jede Figur beginnt
// mit MoveTo und wird gefüllt, als wäre sie geschlossen. Formen fester Gestalt (Rechteck, rundes
// Rechteck, Ellipse, Linie) teilen ihr Verbfeld; wiederverwendbare Geometrien und Puffer
// überschreiben ihre Punkte an Ort und Stelle, damit eine Zeichnung, die jedes Bild dieselben
// Formen malt, nichts anlegt. Geometrien leben in std::shared_ptr (Transformiert gibt sich selbst
// zurück).

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "graphics/Matrix.h"
#include "graphics/Rect.h"

namespace velmor::graphics {

class Pen;

enum class PathVerb : std::uint8_t { MoveTo = 0, LineTo = 1, QuadraticTo = 2, CubicTo = 3, Close = 4 };
enum class FillRule : std::int32_t { EvenOdd = 0, Nonzero = 1 };
// Die Formcodes der eigenen Geometrien einer wiederverwendbaren Zeichenliste.
enum class GeometrieForm : std::int32_t { Rechteck = 0, RundesRechteck = 1, Ellipse = 2, Linie = 3 };

class PathGeometry : public std::enable_shared_from_this<PathGeometry> {
 public:
  using Verbfeld = std::shared_ptr<const std::vector<PathVerb>>;
  class Pfadleser;

  // 4 × (√2 − 1) / 3: Griffe eines Viertelkreises als kubische Kurve.
  static constexpr double kKreisGriff = 0.5522847498307936;

  // Übernimmt beide Felder; passen die Punkte nicht zu den Verben, ein ArgumentFehler.
  PathGeometry(Verbfeld verbs, std::vector<Point> points, graphics::FillRule fillRule);
  PathGeometry(std::vector<PathVerb> verbs, std::vector<Point> points, graphics::FillRule fillRule);
  PathGeometry(const PathGeometry&) = delete;
  PathGeometry& operator=(const PathGeometry&) = delete;

  static std::shared_ptr<PathGeometry> Rectangle(double x, double y, double w, double h);
  static std::shared_ptr<PathGeometry> RoundedRectangle(double x, double y, double w, double h, double rx,
                                                        double ry);
  static std::shared_ptr<PathGeometry> Ellipse(double cx, double cy, double rx, double ry);
  static std::shared_ptr<PathGeometry> Linie(double x1, double y1, double x2, double y2);
  // Die Radien, auf die halbe Grösse begrenzt; nicht positive werden 0, NaN bleibt NaN.
  static std::pair<double, double> Radien(double w, double h, double rx, double ry) noexcept;

  static std::shared_ptr<PathGeometry> Eigene(GeometrieForm form);
  bool IstForm(GeometrieForm form) const noexcept;
  PathGeometry& AlsRechteck(double x, double y, double w, double h);
  // rx und ry sind schon begrenzt und grösser als 0.
  PathGeometry& AlsRundesRechteck(double x, double y, double w, double h, double rx, double ry);
  PathGeometry& AlsEllipse(double cx, double cy, double rx, double ry);
  PathGeometry& AlsLinie(double x1, double y1, double x2, double y2);

  // Ein Puffer für Rahmen und Ringe mit ein oder zwei Figuren; Punkte setzen SetzeRechteck und
  // SetzeRund, danach Fertig.
  static std::shared_ptr<PathGeometry> EigenerPuffer(bool rund, int teilfiguren, graphics::FillRule fillRule);
  // Ecken, keine Grösse. Eine Figur jenseits des Puffers ist ein ArgumentBereichFehler statt eines
  // Schreibens hinter das Feld.
  void SetzeRechteck(int slot, double links, double oben, double rechts, double unten);
  void SetzeRund(int slot, double links, double oben, double rechts, double unten, double olx, double oly,
                 double orx, double ory, double urx, double ury, double ulx, double uly);
  void Fertig() noexcept;

  std::shared_ptr<PathGeometry> Kopie() const;
  // Mit der Einheit die Geometrie selbst (eine Kopie, wenn sie wiederverwendbar ist); sonst neu,
  // nicht endliche Koordinaten werden 0.
  std::shared_ptr<PathGeometry> Transformiert(const Matrix& m) const;

  static Rect Umschliessende(std::span<const Point> punkte) noexcept;
  // Die Grenzen der Kurven selbst, ohne Kontrollpunkte; zwischengespeichert.
  Rect EngeGrenzen() const noexcept;
  bool Contains(double x, double y) const noexcept;
  // Das Strichmuster zählt nicht: der ganze Umriss wird getroffen.
  bool StrokeContains(const Pen* pen, double x, double y) const;

  // Pfaddaten; ein abgelehnter Text wird ein FormatFehler mit der Meldung des Lesers.
  static std::shared_ptr<PathGeometry> Parse(std::string_view daten);

  const std::vector<PathVerb>& Verbs() const noexcept { return *verbs_; }
  const Verbfeld& GeteiltesVerbfeld() const noexcept { return verbs_; }
  std::span<const Point> Points() const noexcept { return points_; }
  graphics::FillRule FillRule() const noexcept { return fillRule_; }
  bool Wiederverwendbar() const noexcept { return wiederverwendbar_; }
  Rect Bounds() const noexcept { return bounds_; }

  static int PunkteJeVerb(PathVerb verb) noexcept;

 private:
  struct Eigen {};

 public:
  // Nur für die Hersteller der wiederverwendbaren Geometrien (der Schlüssel ist privat).
  PathGeometry(Eigen, Verbfeld verbs, std::size_t punkte, graphics::FillRule fillRule);

 private:
  void Setze(std::size_t i, double x, double y) noexcept { points_[i] = Point{x, y}; }
  void PruefeForm(GeometrieForm form) const;
  std::size_t PruefeStelle(int slot, std::size_t punkteJeFigur) const;

  Verbfeld verbs_;
  std::vector<Point> points_;
  graphics::FillRule fillRule_;
  bool wiederverwendbar_ = false;
  Rect bounds_;
  mutable bool engeBekannt_ = false;
  mutable Rect enge_;
};

}  // namespace velmor::graphics
