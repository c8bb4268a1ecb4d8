#pragma once

// Was eine Fläche füllt. Pinsel sind Objekte mit Identität (geteilt über std::shared_ptr) und nach
// dem Bau unveränderlich; nur ein wiederverwendbarer Vollfarbpinsel ändert seine Farbe an Ort und
// Stelle, für Animationen seines Besitzers. Alle Koordinaten der Verläufe sind absolut im Raum der
// Zeichnung, nicht relativ zur gefüllten Form.

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "graphics/Color.h"
#include "graphics/Rect.h"

namespace velmor::graphics {

class Brush {
 public:
  virtual ~Brush() = default;
  Brush(const Brush&) = delete;
  Brush& operator=(const Brush&) = delete;

 protected:
  Brush() = default;
};

class SolidColorBrush final : public Brush {
 public:
  explicit SolidColorBrush(graphics::Color farbe, bool wiederverwendbar = false) noexcept
      : farbe_(farbe), wiederverwendbar_(wiederverwendbar) {}

  graphics::Color Color() const noexcept { return farbe_; }
  bool Wiederverwendbar() const noexcept { return wiederverwendbar_; }
  // Nur für wiederverwendbare Pinsel; jeder andere ist unveränderlich.
  void SetzeFarbe(graphics::Color farbe);

 private:
  graphics::Color farbe_;
  bool wiederverwendbar_;
};

struct GradientStop {
  double Offset = 0;
  graphics::Color Color;

  friend bool operator==(const GradientStop& a, const GradientStop& b) noexcept {
    return (a.Offset == b.Offset || (a.Offset != a.Offset && b.Offset != b.Offset)) && a.Color == b.Color;
  }
};

class GradientBrush : public Brush {
 public:
  const std::vector<GradientStop>& Stops() const noexcept { return stops_; }
  // Ob Stellen unter 0 (über 1) die Farbe des ersten (letzten) Stopps bekommen oder nichts malen.
  bool ExtendStart() const noexcept { return extendStart_; }
  bool ExtendEnd() const noexcept { return extendEnd_; }
  // Für den Hersteller, bevor er den Pinsel weitergibt.
  void SetzeExtend(bool start, bool ende) noexcept { extendStart_ = start, extendEnd_ = ende; }

  // Gerade (nicht vormultipliziert) interpoliert, Hälften zur geraden Zahl gerundet.
  Color ColorAt(double stelle) const noexcept;

 protected:
  explicit GradientBrush(std::span<const GradientStop> stops);

 private:
  std::vector<GradientStop> stops_;
  bool extendStart_ = true;
  bool extendEnd_ = true;
};

class LinearGradientBrush final : public GradientBrush {
 public:
  LinearGradientBrush(std::span<const GradientStop> stops, Point start, Point ende)
      : GradientBrush(stops), start_(start), ende_(ende) {}
  Point StartPoint() const noexcept { return start_; }
  Point EndPoint() const noexcept { return ende_; }

 private:
  Point start_, ende_;
};

class RadialGradientBrush final : public GradientBrush {
 public:
  RadialGradientBrush(std::span<const GradientStop> stops, Point mitte, double radiusX, double radiusY)
      : GradientBrush(stops), mitte_(mitte), ursprung_(mitte), radiusX_(radiusX), radiusY_(radiusY) {}
  Point Center() const noexcept { return mitte_; }
  double RadiusX() const noexcept { return radiusX_; }
  double RadiusY() const noexcept { return radiusY_; }
  Point GradientOrigin() const noexcept { return ursprung_; }
  double OriginRadius() const noexcept { return ursprungsRadius_; }
  // Für Verläufe zwischen zwei Kreisen, vom Hersteller vor der Weitergabe gesetzt.
  void SetzeUrsprung(Point ursprung, double ursprungsRadius) noexcept {
    ursprung_ = ursprung, ursprungsRadius_ = ursprungsRadius;
  }

 private:
  Point mitte_, ursprung_;
  double radiusX_, radiusY_, ursprungsRadius_ = 0;
};

struct MeshTriangle {
  Point A;
  Color ColorA;
  Point B;
  Color ColorB;
  Point C;
  Color ColorC;

  friend bool operator==(const MeshTriangle&, const MeshTriangle&) noexcept = default;
};

class MeshGradientBrush final : public Brush {
 public:
  explicit MeshGradientBrush(std::span<const MeshTriangle> dreiecke)
      : dreiecke_(dreiecke.begin(), dreiecke.end()) {}
  const std::vector<MeshTriangle>& Triangles() const noexcept { return dreiecke_; }

 private:
  std::vector<MeshTriangle> dreiecke_;
};

std::string Druckform(const GradientStop& wert);
std::string Druckform(const MeshTriangle& wert);
inline std::ostream& operator<<(std::ostream& aus, const GradientStop& w) {
  return aus << Druckform(w);
}
inline std::ostream& operator<<(std::ostream& aus, const MeshTriangle& w) {
  return aus << Druckform(w);
}

}  // namespace velmor::graphics
