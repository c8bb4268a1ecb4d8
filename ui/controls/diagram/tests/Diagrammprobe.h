#pragma once

// Kleine Diagramme für die Tests: Knoten fester Grösse (gemessen, damit WorldRect stimmt) und Kanten
// zwischen ihnen.

#include <cmath>
#include <limits>

#include "ui/controls/diagram/DiagramSurface.h"

namespace velmor::ui::test {

inline Ref<DiagramNode> Knoten(double x, double y, double b, double h) {
  auto k = Neu<DiagramNode>();
  k->SetX(x);
  k->SetY(y);
  k->SetWidth(b);
  k->SetHeight(h);
  k->Measure(std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity());
  return k;
}

inline Ref<DiagramEdge> Kante(const Ref<DiagramNode>& s, const Ref<DiagramNode>& t,
                              EdgeRouting art = EdgeRouting::Straight) {
  auto e = Neu<DiagramEdge>();
  e->SetSource(s);
  e->SetTarget(t);
  e->SetRouting(art);
  return e;
}

inline Kantenweg::Punkte WegVon(DiagramSurface& f, const DiagramEdge& e) {
  Kantenweg::Punkte w;
  f.Weg(e, w);
  return w;
}

}  // namespace velmor::ui::test
