#pragma once

// Eine Kante eines Diagramms: ein Eigenschaftsobjekt ohne eigenes Bild (die Zeichenebene der Fläche
// zeichnet es). Alle acht Eigenschaften teilen einen Änderungsrückruf, der bei einer besessenen Kante
// die Wege der Fläche veralten lässt und die Zeichenebene auffrischt. Die Auswahl ist ein schlichtes
// Feld, das nur die Fläche setzt.

#include <string>

#include "ui/controls/diagram/DiagramNode.h"
#include "ui/controls/diagram/Kantenarten.h"
#include "ui/core/IList.h"
#include "ui/core/VelmorObject.h"

namespace velmor::ui {

extern template class VelmorProperty<EdgeRouting>;
extern template class Wertspeicher<EdgeRouting>;
extern template class VelmorProperty<EdgeArrowHead>;
extern template class Wertspeicher<EdgeArrowHead>;
extern template class VelmorProperty<Ref<DiagramNode>>;
extern template class Wertspeicher<Ref<DiagramNode>>;

class DiagramEdge : public VelmorObject {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<Ref<DiagramNode>>* SourceProperty;
  static inline const VelmorProperty<Ref<DiagramNode>>* TargetProperty;
  static inline const VelmorProperty<std::string>* LabelProperty;
  static inline const VelmorProperty<EdgeRouting>* RoutingProperty;
  static inline const VelmorProperty<EdgeArrowHead>* ArrowHeadProperty;
  static inline const VelmorProperty<PinselRef>* StrokeProperty;
  static inline const VelmorProperty<Ref<VelmorObject>>* ToolTipProperty;
  static inline const VelmorProperty<double>* ThicknessProperty;

  Ref<DiagramNode> Source() const { return GetValue(SourceProperty); }
  void SetSource(const Ref<DiagramNode>& w) { SetValue(SourceProperty, w); }
  Ref<DiagramNode> Target() const { return GetValue(TargetProperty); }
  void SetTarget(const Ref<DiagramNode>& w) { SetValue(TargetProperty, w); }
  std::string Label() const { return GetValue(LabelProperty); }
  void SetLabel(std::string w) { SetValue(LabelProperty, std::move(w)); }
  EdgeRouting Routing() const { return GetValue(RoutingProperty); }
  void SetRouting(EdgeRouting w) { SetValue(RoutingProperty, w); }
  EdgeArrowHead ArrowHead() const { return GetValue(ArrowHeadProperty); }
  void SetArrowHead(EdgeArrowHead w) { SetValue(ArrowHeadProperty, w); }
  PinselRef Stroke() const { return GetValue(StrokeProperty); }
  void SetStroke(const PinselRef& w) { SetValue(StrokeProperty, w); }
  Ref<VelmorObject> ToolTip() const { return GetValue(ToolTipProperty); }
  void SetToolTip(const Ref<VelmorObject>& w) { SetValue(ToolTipProperty, w); }
  double Thickness() const { return GetValue(ThicknessProperty); }
  void SetThickness(double w) { SetValue(ThicknessProperty, w); }

  // Der gemeinsame Änderungsrückruf aller acht Eigenschaften.
  static void Geaendert(VelmorObject& o);

  Ref<DiagramSurface> Besitzer() const { return besitzer_.lock(); }
  bool Ausgewaehlt() const noexcept { return ausgewaehlt_; }
  // Das Element der Kantenquelle der Fläche, aus dem sie entstand; keins für direkt eingefügte.
  const ObjektRef& Quellelement() const noexcept { return quellelement_; }

 private:
  friend class DiagramEdgeCollection;
  friend class DiagramSurface;
  static void Einrichten();

  Schwach<DiagramSurface> besitzer_;
  bool ausgewaehlt_ = false;
  ObjektRef quellelement_;
};

}  // namespace velmor::ui
