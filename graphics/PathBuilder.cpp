/*
 * Collects verbs and points in two lists and turns them into a PathGeometry. MoveTo opens a figure
 * and Close ends it; the steps in between call PruefeOffen before they touch the lists, so a
 * refused step leaves them unchanged.
 */
#include "graphics/PathBuilder.h"

#include "base/Fehler.h"

namespace velmor::graphics {

void PathBuilder::PruefeOffen() const {
  if (!offen_)
    throw base::UngueltigeOperationFehler("Vor LineTo, QuadraticTo, CubicTo und Close muss MoveTo stehen.");
}

// Also allowed while a figure is open; that figure then stays unclosed.
PathBuilder& PathBuilder::MoveTo(double x, double y) {
  verben_.push_back(PathVerb::MoveTo);
  punkte_.push_back({x, y});
  offen_ = true;
  return *this;
}

PathBuilder& PathBuilder::LineTo(double x, double y) {
  PruefeOffen();
  verben_.push_back(PathVerb::LineTo);
  punkte_.push_back({x, y});
  return *this;
}

PathBuilder& PathBuilder::QuadraticTo(double cx, double cy, double x, double y) {
  PruefeOffen();
  verben_.push_back(PathVerb::QuadraticTo);
  punkte_.insert(punkte_.end(), {Point{cx, cy}, Point{x, y}});
  return *this;
}

PathBuilder& PathBuilder::CubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
  PruefeOffen();
  verben_.push_back(PathVerb::CubicTo);
  punkte_.insert(punkte_.end(), {Point{c1x, c1y}, Point{c2x, c2y}, Point{x, y}});
  return *this;
}

PathBuilder& PathBuilder::Close() {
  PruefeOffen();
  verben_.push_back(PathVerb::Close);
  // After Close a new MoveTo is needed, even to go on from the same start.
  offen_ = false;
  return *this;
}

std::shared_ptr<PathGeometry> PathBuilder::Build(FillRule fillRule) const {
  return std::make_shared<PathGeometry>(verben_, punkte_, fillRule);
}

std::shared_ptr<PathGeometry> PathBuilder::Uebergib(FillRule fillRule) {
  auto g = std::make_shared<PathGeometry>(std::move(verben_), std::move(punkte_), fillRule);
  // A moved-from vector has no promised content, so both lists are cleared explicitly.
  verben_.clear();
  punkte_.clear();
  offen_ = false;
  return g;
}

void PathBuilder::Leere() noexcept {
  verben_.clear();
  punkte_.clear();
  offen_ = false;
}

}  // namespace velmor::graphics
