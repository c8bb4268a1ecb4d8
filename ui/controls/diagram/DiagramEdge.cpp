/*
 * Registers the eight properties of an edge and routes their changes to the surface that owns it.
 * Einrichten, handed to the type object, fills the static property pointers, and Meta gives each
 * property the same callback. A changed value thus reaches Geaendert, which tells the surface that
 * its edges changed and then passes this edge to the drawing layer, if there is one.
 */
#include "ui/controls/diagram/DiagramEdge.h"

#include "ui/controls/diagram/DiagramSurface.h"
#include "ui/controls/diagram/DiagrammFlaeche.h"

namespace velmor::ui {

// The header declares these instantiations extern, so code using them would fail to link without
// the definitions here.
template class VelmorProperty<EdgeRouting>;
template class Wertspeicher<EdgeRouting>;
template class VelmorProperty<EdgeArrowHead>;
template class Wertspeicher<EdgeArrowHead>;
template class VelmorProperty<Ref<DiagramNode>>;
template class Wertspeicher<Ref<DiagramNode>>;

const Typ& DiagramEdge::KlassenTyp() {
  static const Typ typ("DiagramEdge", &VelmorObject::KlassenTyp(), &DiagramEdge::Einrichten);
  return typ;
}

void DiagramEdge::Geaendert(VelmorObject& o) {
  auto& kante = static_cast<DiagramEdge&>(o);
  // The locked reference keeps the surface alive until both notifications are done.
  Ref<DiagramSurface> besitzer = kante.Besitzer();
  if (!besitzer)
    return;
  besitzer->KantenbestandGeaendert();
  if (const Ref<DiagrammFlaeche>& flaeche = besitzer->Flaeche())
    flaeche->KanteGeaendert(kante);
}

namespace {

// With an empty pruefe the property gets no check of its own.
template <class T>
PropertyMetadata<T> Meta(T standard, std::function<bool(const T&)> pruefe = {}) {
  return PropertyMetadata<T>{
      .DefaultValue = std::move(standard),
      .Changed = [](VelmorObject& o, const T&, const T&) { DiagramEdge::Geaendert(o); },
      .Validate = std::move(pruefe)};
}

}  // namespace

void DiagramEdge::Einrichten() {
  using E = DiagramEdge;
  SourceProperty = VelmorProperty<>::Register<E, Ref<DiagramNode>>("Source", Meta<Ref<DiagramNode>>(nullptr));
  TargetProperty = VelmorProperty<>::Register<E, Ref<DiagramNode>>("Target", Meta<Ref<DiagramNode>>(nullptr));
  LabelProperty = VelmorProperty<>::Register<E, std::string>("Label", Meta<std::string>({}));
  RoutingProperty = VelmorProperty<>::Register<E, EdgeRouting>(
      "Routing", Meta<EdgeRouting>(EdgeRouting::Straight,
                                   [](const EdgeRouting& w) { return static_cast<std::int32_t>(w) <= 1; }));
  ArrowHeadProperty = VelmorProperty<>::Register<E, EdgeArrowHead>(
      "ArrowHead", Meta<EdgeArrowHead>(EdgeArrowHead::End, [](const EdgeArrowHead& w) {
        return static_cast<std::int32_t>(w) <= 1;
      }));
  StrokeProperty = VelmorProperty<>::Register<E, PinselRef>("Stroke", Meta<PinselRef>(nullptr));
  ToolTipProperty =
      VelmorProperty<>::Register<E, Ref<VelmorObject>>("ToolTip", Meta<Ref<VelmorObject>>(nullptr));
  // A thickness of 64 passes and 0 does not; NaN is refused too, since both comparisons are false
  // for it.
  ThicknessProperty = VelmorProperty<>::Register<E, double>(
      "Thickness", Meta<double>(1, [](const double& w) { return w > 0 && w <= 64; }));
}

}  // namespace velmor::ui
