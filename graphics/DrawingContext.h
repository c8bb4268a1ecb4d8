#pragma once

// Nimmt Zeichenbefehle auf. Der Kontext prüft Argumente, lässt Zeichnungen weg, die nichts zeigen
// können, begrenzt Deckkräfte, macht aus Rechtecken, Ellipsen und Linien Geometrien, hält jedes
// Push durch ein Pop ausgeglichen und verfolgt, ob die Zeichnung gespiegelt ist (für Rechts-nach-
// links-Layout). Reihenfolge: [Open, SetzeGrundGespiegelt], Befehle, Close; danach ist der Kontext
// wieder frei. Der Puffer behält seine Grösse von Aufnahme zu Aufnahme.
//
// Eine wiederverwendbare Liste wird in ihrem eigenen Befehlsfeld an Ort und Stelle neu beschrieben:
// ein Befehl, der bis aufs Bit und auf die Besitzer seiner Objekte schon an seiner Stelle steht
// (dasselbe Element malt jedes Bild dasselbe), bleibt stehen, statt kopiert zu werden; so fasst ein
// unverändertes Bild die Zähler der geteilten Objekte nicht an. Was hinter dem Ende der neuen
// Aufnahme übrig bleibt, lässt Close los; die Liste hält danach genau die Objekte ihrer Befehle.

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/DrawingCommand.h"
#include "graphics/DrawingList.h"

namespace velmor::graphics {

class DrawingContext {
 public:
  void Open(const std::shared_ptr<DrawingList>& reusable);
  bool IstGespiegelt() const noexcept { return (spiegel_.size() % 2 == 1) != grundGespiegelt_; }
  bool GrundGespiegelt() const noexcept { return grundGespiegelt_; }
  void SetzeGrundGespiegelt(bool wert) noexcept { grundGespiegelt_ = wert; }
  std::int32_t Tiefe() const noexcept { return tiefe_; }

  void DrawGeometry(const std::shared_ptr<Brush>& brush, const std::shared_ptr<Pen>& pen,
                    const std::shared_ptr<PathGeometry>& geometry);
  void DrawRectangle(const std::shared_ptr<Brush>& brush, const std::shared_ptr<Pen>& pen,
                     const Rect& rechteck);
  void DrawRoundedRectangle(const std::shared_ptr<Brush>& brush, const std::shared_ptr<Pen>& pen,
                            const Rect& rechteck, double radiusX, double radiusY);
  void DrawEllipse(const std::shared_ptr<Brush>& brush, const std::shared_ptr<Pen>& pen, double mitteX,
                   double mitteY, double radiusX, double radiusY);
  void DrawLine(const std::shared_ptr<Pen>& pen, double x1, double y1, double x2, double y2);
  void DrawDrawing(const std::shared_ptr<DrawingList>& drawing);
  void DrawGlyphRun(const std::shared_ptr<Brush>& brush, const std::shared_ptr<GlyphRun>& glyphRun);
  void DrawImage(const std::shared_ptr<ImageSource>& imageSource, const Rect& rechteck,
                 BitmapScalingMode scalingMode);

  void PushTransform(const Matrix& matrix);
  void PushClip(const std::shared_ptr<PathGeometry>& clip);
  void PushClip(const Rect& rechteck);
  void PushOpacity(double opacity);
  void PushBlendMode(BlendMode mode);
  void PushOpacityMask(const std::shared_ptr<OpacityMask>& mask);
  void Pop();

  std::shared_ptr<DrawingList> Close();

 private:
  std::shared_ptr<PathGeometry> Rechteckgeometrie(double x, double y, double w, double h);
  void Haenge(DrawingCommand&& befehl);
  void Pushe(DrawingCommand&& befehl);

  // Die ersten anzahl_ Befehle sind die der laufenden Aufnahme; dahinter stehen bis Close die
  // Befehle, die die Liste vor Open an diesen Stellen hatte.
  std::vector<DrawingCommand> puffer_;
  std::size_t anzahl_ = 0;
  std::shared_ptr<DrawingList> ziel_;
  std::int32_t tiefe_ = 0;
  std::vector<std::int32_t> spiegel_;
  bool grundGespiegelt_ = false;
};

}  // namespace velmor::graphics
