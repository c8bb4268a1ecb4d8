#pragma once

// Vektorformen: ein Element, das eine Geometrie mit Füllpinsel und Konturstift zeichnet. Die Basis
// baut und hält die Geometrie, den Stift und die gezeichnete Geometrie je mit einer Version: ein
// Speicher wird nur gefüllt, wenn seine Version sich während des Baus nicht bewegt hat. Ein Bild,
// in dem sich nichts geändert hat, baut nichts neu.
//
// Threads. Eine Form gehört ihrem UI-Thread, die Listen, denen sie folgt (Strichmuster, Punkte),
// dürfen aber auf jedem Thread wachsen. Eine Änderung von fremd setzt eine offene Marke und stellt
// höchstens eine Arbeit auf den Dispatcher, bis sie gelaufen ist; die Arbeit hält die Form nur
// schwach. Inhalte fremd beschriebener Listen werden nur über deren Kopiere gelesen.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>

#include "graphics/DoubleCollection.h"
#include "graphics/Pen.h"
#include "graphics/PointCollection.h"
#include "ui/core/FrameworkElement.h"
#include "ui/layout/Layouttypen.h"

namespace velmor::ui {

class Dispatcher;

using GeometrieZeiger = std::shared_ptr<graphics::PathGeometry>;
using PunkteRef = std::shared_ptr<graphics::PointCollection>;
using ZahlenRef = std::shared_ptr<graphics::DoubleCollection>;

class Shape : public FrameworkElement, public graphics::IWertelistenBeobachter {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<PinselRef>* FillProperty;
  static inline const VelmorProperty<PinselRef>* StrokeProperty;
  static inline const VelmorProperty<double>* StrokeThicknessProperty;
  static inline const VelmorProperty<ZahlenRef>* StrokeDashArrayProperty;
  static inline const VelmorProperty<double>* StrokeDashOffsetProperty;
  static inline const VelmorProperty<graphics::PenLineJoin>* StrokeLineJoinProperty;
  static inline const VelmorProperty<double>* StrokeMiterLimitProperty;
  static inline const VelmorProperty<graphics::PenLineCap>* StrokeLineCapProperty;
  static inline const VelmorProperty<ui::Stretch>* StretchProperty;

  static constexpr double kWurzelZwei = 1.4142135623730951;

  Shape();
  ~Shape() override;

  PinselRef Fill() const { return GetValue(FillProperty); }
  void SetFill(const PinselRef& w) { SetValue(FillProperty, w); }
  PinselRef Stroke() const { return GetValue(StrokeProperty); }
  void SetStroke(const PinselRef& w) { SetValue(StrokeProperty, w); }
  double StrokeThickness() const { return GetValue(StrokeThicknessProperty); }
  void SetStrokeThickness(double w) { SetValue(StrokeThicknessProperty, w); }
  ZahlenRef StrokeDashArray() const { return GetValue(StrokeDashArrayProperty); }
  void SetStrokeDashArray(const ZahlenRef& w) { SetValue(StrokeDashArrayProperty, w); }
  double StrokeDashOffset() const { return GetValue(StrokeDashOffsetProperty); }
  void SetStrokeDashOffset(double w) { SetValue(StrokeDashOffsetProperty, w); }
  graphics::PenLineJoin StrokeLineJoin() const { return GetValue(StrokeLineJoinProperty); }
  void SetStrokeLineJoin(graphics::PenLineJoin w) { SetValue(StrokeLineJoinProperty, w); }
  double StrokeMiterLimit() const { return GetValue(StrokeMiterLimitProperty); }
  void SetStrokeMiterLimit(double w) { SetValue(StrokeMiterLimitProperty, w); }
  graphics::PenLineCap StrokeLineCap() const { return GetValue(StrokeLineCapProperty); }
  void SetStrokeLineCap(graphics::PenLineCap w) { SetValue(StrokeLineCapProperty, w); }
  ui::Stretch Stretch() const { return GetValue(StretchProperty); }
  void SetStretch(ui::Stretch w) { SetValue(StretchProperty, w); }

  // Die Rolle für Hilfstechniken.
  static constexpr std::string_view AutomationRolle() noexcept { return "Bild"; }

  void WertelisteGeaendert(graphics::Werteliste& liste) override;

  // Für Tests und Messungen: was zuletzt gezeichnet würde und wie oft gebaut wurde.
  const GeometrieZeiger& GerenderteGeometrie() const noexcept { return gerendert_; }
  const std::shared_ptr<graphics::Pen>& AktuellerStift() { return Stift(); }
  graphics::Rect Tinte() const noexcept { return tinte_; }
  graphics::Size RenderGroesse() const noexcept { return {renderBreite_, renderHoehe_}; }
  struct Zaehler {
    std::int64_t Geometrien = 0, Stifte = 0, Gerenderte = 0, Beschnitte = 0, Posten = 0;
  };
  const Zaehler& Bauzaehler() const noexcept { return zaehler_; }

  // Die Arbeit, die Änderungen fremder Threads nachholt; nur auf dem Besitzerthread.
  void VerarbeiteOffene();

 protected:
  virtual GeometrieZeiger DefiningGeometry() = 0;
  virtual graphics::Size MesseForm(double breite, double hoehe, double dicke);
  virtual GeometrieZeiger BaueGerendert(double breite, double hoehe, double dicke);

  void OnRender(graphics::DrawingContext& kontext) override;
  bool HitTestCore(double x, double y) override;
  graphics::Rect Trefferbereich() const override;
  graphics::Rect Zeichenbereich() const override;
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

  // Die bereinigte definierende Geometrie, zwischengespeichert.
  GeometrieZeiger Geometrie();
  double WirksameDicke() const;
  void VerwirfGeometrie();
  void VerwirfStift();
  void SetzeRenderGroesse(double b, double h) noexcept {
    renderBreite_ = b;
    renderHoehe_ = h;
  }
  void NeuGeometrie();
  // Wunsch und Zeichenfläche von Ellipse und Rechteck.
  graphics::Size FlaechenWunsch(double breite, double hoehe, double dicke) const;
  bool Zeichenflaeche(double breite, double hoehe, double dicke, graphics::Rect& flaeche) const;
  // Folgt einer neuen Liste statt der alten; meldet eine Absage der Liste.
  void Folge(graphics::Werteliste* alt, graphics::Werteliste* neu);

  static void Einrichten();

 private:
  friend struct FormIntern;
  const std::shared_ptr<graphics::Pen>& Stift();
  void BerechneTinte();
  void StrichGeaendert();

  std::weak_ptr<Dispatcher> dispatcher_;
  std::shared_ptr<graphics::Pen> stift_;
  bool stiftGueltig_ = false;
  std::uint32_t stiftVersion_ = 0;
  GeometrieZeiger geometrie_;
  bool geometrieGueltig_ = false;
  std::uint32_t geometrieVersion_ = 0;
  GeometrieZeiger gerendert_;
  graphics::Werteliste* strichliste_ = nullptr;
  GeometrieZeiger beschnitt_;
  double beschnittBreite_ = -1, beschnittHoehe_ = -1;
  struct Anordnung {
    bool gueltig = false;
    double dicke = 0;
    std::uint32_t version = 0;
    ui::Stretch streckung = ui::Stretch::None;
    double breite = 0, hoehe = 0;
  } anordnung_;
  double renderBreite_ = 0, renderHoehe_ = 0;
  graphics::Rect tinte_;
  std::atomic<std::uint32_t> offenStrich_{0}, offenPunkte_{0}, gepostet_{0};
  Zaehler zaehler_;
};

// Ellipse und Rechteck füllen ihre Fläche: ihr Wunsch ist nur die Kontur, ihre Geometrie entsteht
// erst aus der Grösse der Anordnung.
class Ellipse : public Shape {
  VELMOR_TYP()
 protected:
  GeometrieZeiger DefiningGeometry() override { return nullptr; }
  graphics::Size MesseForm(double breite, double hoehe, double dicke) override;
  GeometrieZeiger BaueGerendert(double breite, double hoehe, double dicke) override;

 private:
  static void Einrichten();
};

class Rectangle : public Shape {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<double>* RadiusXProperty;
  static inline const VelmorProperty<double>* RadiusYProperty;
  double RadiusX() const { return GetValue(RadiusXProperty); }
  void SetRadiusX(double w) { SetValue(RadiusXProperty, w); }
  double RadiusY() const { return GetValue(RadiusYProperty); }
  void SetRadiusY(double w) { SetValue(RadiusYProperty, w); }

 protected:
  GeometrieZeiger DefiningGeometry() override { return nullptr; }
  graphics::Size MesseForm(double breite, double hoehe, double dicke) override;
  GeometrieZeiger BaueGerendert(double breite, double hoehe, double dicke) override;

 private:
  static void Einrichten();
};

class Line : public Shape {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<double>* X1Property;
  static inline const VelmorProperty<double>* Y1Property;
  static inline const VelmorProperty<double>* X2Property;
  static inline const VelmorProperty<double>* Y2Property;
  double X1() const { return GetValue(X1Property); }
  void SetX1(double w) { SetValue(X1Property, w); }
  double Y1() const { return GetValue(Y1Property); }
  void SetY1(double w) { SetValue(Y1Property, w); }
  double X2() const { return GetValue(X2Property); }
  void SetX2(double w) { SetValue(X2Property, w); }
  double Y2() const { return GetValue(Y2Property); }
  void SetY2(double w) { SetValue(Y2Property, w); }

 protected:
  GeometrieZeiger DefiningGeometry() override;

 private:
  static void Einrichten();
};

class Path : public Shape {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<GeometrieRef>* DataProperty;
  GeometrieRef Data() const { return GetValue(DataProperty); }
  void SetData(const GeometrieRef& w) { SetValue(DataProperty, w); }

 protected:
  GeometrieZeiger DefiningGeometry() override;

 private:
  static void Einrichten();
};

class Polyline : public Shape {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<PunkteRef>* PointsProperty;
  static inline const VelmorProperty<graphics::FillRule>* FillRuleProperty;
  static constexpr std::size_t kMaxPunkte = 1000000;

  // Auf dem Besitzerthread entsteht beim ersten Lesen eine leere Liste als lokaler Wert, damit
  // einer neuen Linie gleich Punkte angefügt werden können.
  PunkteRef Points();
  void SetPoints(const PunkteRef& w) { SetValue(PointsProperty, w); }
  graphics::FillRule FillRule() const { return GetValue(FillRuleProperty); }
  void SetFillRule(graphics::FillRule w) { SetValue(FillRuleProperty, w); }

 protected:
  GeometrieZeiger DefiningGeometry() override;

 private:
  static void Einrichten();
};

class Polygon : public Polyline {
  VELMOR_TYP()
};

}  // namespace velmor::ui

#define VELMOR_FORMTYPEN(X)          \
  X(::velmor::ui::ZahlenRef)         \
  X(::velmor::ui::PunkteRef)         \
  X(::velmor::graphics::PenLineCap)  \
  X(::velmor::graphics::PenLineJoin) \
  X(::velmor::graphics::FillRule)

namespace velmor::ui {

#define VELMOR_EXTERN_FORMTYP(T)           \
  extern template class VelmorProperty<T>; \
  extern template class Wertspeicher<T>;
VELMOR_FORMTYPEN(VELMOR_EXTERN_FORMTYP)
#undef VELMOR_EXTERN_FORMTYP

}  // namespace velmor::ui
