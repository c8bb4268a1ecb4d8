#pragma once

// Der Treffertest in seiner geradlinigen Form, für Vergleichstests: jedes Visual von der Wurzel an,
// jedes Kind vom obersten an, bei jedem Besuch alle Eigenschaften nachgeschlagen und die Abbildung
// zum Elter neu umgekehrt, ohne Hüllen und ohne etwas zu überspringen. selbst(visual, x, y) steht
// für dessen HitTestCore.

#include <cstdint>

#include "ui/core/Trefferrahmen.h"
#include "ui/core/Visual.h"

namespace velmor::ui::test {

template <class Selbst>
Ref<Visual> TrefferGeradlinig(Visual& v, double x, double y, Selbst&& selbst, std::int32_t tiefe = 0) {
  if (tiefe >= Visual::kMaxTiefe)
    return nullptr;
  if (v.Visibility() != Visibility::Visible || !v.IsHitTestVisible())
    return nullptr;
  graphics::Matrix umkehr;
  if (!v.LokalZuEltern().TryInvert(umkehr))
    return nullptr;
  const graphics::Point p = umkehr.Transform(x, y);
  const graphics::Rect eigen{0, 0, v.Lage().Width, v.Lage().Height};
  if (const auto clip = v.Clip(); clip && !clip->Contains(p.X, p.Y))
    return nullptr;
  if (v.ClipToBounds() && !eigen.Contains(p.X, p.Y))
    return nullptr;
  if (const auto* nurInnen = Trefferrahmen::Eingerichtet.load();
      nurInnen && v.GetValue(nurInnen) && !eigen.Contains(p.X, p.Y))
    return nullptr;
  for (std::int32_t i = v.KinderAnzahl(); i-- > 0;)
    if (auto treffer = TrefferGeradlinig(*v.GetVisualChild(i), p.X, p.Y, selbst, tiefe + 1))
      return treffer;
  if (!selbst(v, p.X, p.Y))
    return nullptr;
  return std::static_pointer_cast<Visual>(v.shared_from_this());
}

}  // namespace velmor::ui::test
