#pragma once

// Nimmt Zeichenbefehle auf. Der Kontext prüft Argumente, lässt Zeichnungen weg, die nichts zeigen
// können, begrenzt Deckkräfte, macht aus Rechtecken, Ellipsen und Linien Geometrien, hält jedes
// Push durch ein Pop ausgeglichen und verfolgt, ob die Zeichnung gespiegelt ist (für Rechts-nach-
// links-Layout). Reihenfolge: [Open, SetzeGrundGespiegelt], Befehle, Close; danach ist der Kontext
// wieder frei. Der Puffer behält seine Grösse von Aufnahme zu Aufnahme.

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
  void Haenge(DrawingCommand&& befehl) { puffer_.push_back(std::move(befehl)); }
  void Pushe(DrawingCommand&& befehl);

  std::vector<DrawingCommand> puffer_;
  std::shared_ptr<DrawingList> ziel_;
  std::int32_t tiefe_ = 0;
  std::vector<std::int32_t> spiegel_;
  bool grundGespiegelt_ = false;
};

}  // namespace velmor::graphics
