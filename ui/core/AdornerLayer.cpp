/*
 * Keeps a list of entries over a subtree and takes them through layout. The decorator lays out its
 * child first and the layer second, both at the same size, and the layer passes that size on to
 * its entries. While being arranged, a layer with entries announces itself to the window root up
 * its parent chain; FuehreNach is the way back, where the entries follow their elements.
 */
#include "ui/core/AdornerLayer.h"

#include "base/Fehler.h"
#include "ui/core/Baumweg.h"
#include "ui/core/Fensterwurzel.h"

namespace velmor::ui {

using baumweg::Oberstes;

// ---- Ebene --------------------------------------------------------------------------------------

const Typ& AdornerLayer::KlassenTyp() {
  static const Typ t("AdornerLayer", &FrameworkElement::KlassenTyp());
  return t;
}

void AdornerLayer::FuegeHinzu(std::shared_ptr<IAdornerEintrag> eintrag) {
  if (!eintrag)
    throw base::ArgumentNullFehler("eintrag");
  PruefeZugriff();
  eintraege_.push_back(std::move(eintrag));
  Markiere(true);
}

void AdornerLayer::Entferne(const IAdornerEintrag* eintrag) {
  PruefeZugriff();
  // Compares by address: an entry added twice loses both places, and null or an unknown pointer
  // removes nothing.
  std::erase_if(eintraege_, [&](const auto& e) { return e.get() == eintrag; });
  Markiere(true);
}

bool AdornerLayer::GleicheWurzel(const Visual& anderes) const {
  return Oberstes(*this) == Oberstes(anderes);
}

bool AdornerLayer::FuehreNach(Fensterwurzel& wurzel) {
  if (eintraege_.empty() || !GleicheWurzel(wurzel))
    return false;
  // Iterates over a copy, so an entry may add or remove entries in FolgeElement without breaking
  // the loop.
  const auto stand = eintraege_;
  for (const auto& e : stand)
    e->FolgeElement(*this);
  return true;
}

void AdornerLayer::Melde() {
  if (eintraege_.empty())
    return;
  Ref<Visual> v = VisualParent();
  for (std::int32_t n = 0; v && n < kMaxTiefe; ++n) {
    // Only the exact type matches, by the address of its Typ, which is what makes the static_cast
    // valid.
    if (&v->TypVon() == &Fensterwurzel::KlassenTyp()) {
      static_cast<Fensterwurzel&>(*v).MeldeAdornerEbene(*this);
      return;
    }
    v = v->VisualParent();
  }
}

bool AdornerLayer::Sichtbar(const Visual& element) {
  const Visual* v = &element;
  Ref<Visual> halt;
  for (std::int32_t n = 0; v && n < kMaxTiefe; ++n) {
    if (v->Visibility() != ui::Visibility::Visible)
      return false;
    halt = v->VisualParent();
    v = halt.get();
  }
  return true;
}

graphics::Rect AdornerLayer::Lage(const Visual& element) const {
  if (!Sichtbar(element) || !GleicheWurzel(element))
    return {};
  graphics::Matrix zuEbene;
  if (!LokalZuWurzel().TryInvert(zuEbene))
    return {};
  // Goes from element to root, then from root to layer: with pure offsets, a 40 x 20 element at
  // (50, 30) and a layer at (20, 10) give (30, 20, 40, 20).
  const graphics::Rect r = Transformiere(element.LokalZuWurzel(),
                                         graphics::Rect{0, 0, element.Lage().Width, element.Lage().Height});
  return Transformiere(zuEbene, r);
}

bool AdornerLayer::HitTestCore(double, double) {
  return false;
}

graphics::Size AdornerLayer::MeasureOverride(double b, double h) {
  for (const auto& e : eintraege_)
    e->Messe(b, h);
  return {};
}

graphics::Size AdornerLayer::ArrangeOverride(double b, double h) {
  Melde();
  for (const auto& e : eintraege_)
    e->Ordne(b, h);
  return {b, h};
}

// ---- Dekorierer ---------------------------------------------------------------------------------

const Typ& AdornerDecorator::KlassenTyp() {
  static const Typ t("AdornerDecorator", &FrameworkElement::KlassenTyp());
  return t;
}

Ref<AdornerDecorator> AdornerDecorator::Erzeuge() {
  auto d = Neu<AdornerDecorator>(Bau{});
  d->AddVisualChild(d->ebene_);
  return d;
}

AdornerDecorator::AdornerDecorator(Bau) : ebene_(Neu<AdornerLayer>()) {}

void AdornerDecorator::SetChild(const Ref<UIElement>& kind) {
  PruefeZugriff();
  if (kind == child_)
    return;
  // child_ stays null until the new child is attached, so a throw in between cannot leave it
  // naming an element outside the tree.
  const Ref<UIElement> alt = std::exchange(child_, nullptr);
  if (alt)
    RemoveVisualChild(alt);
  // Index 0 puts the child ahead of the layer that Erzeuge attached, which keeps the layer on top.
  if (kind)
    InsertVisualChild(0, kind);
  child_ = kind;
  Markiere(true);
}

graphics::Size AdornerDecorator::MeasureOverride(double b, double h) {
  if (child_)
    child_->Measure(b, h);
  ebene_->Measure(b, h);
  return child_ ? child_->Bedarf() : graphics::Size{};
}

graphics::Size AdornerDecorator::ArrangeOverride(double b, double h) {
  if (child_)
    child_->Arrange(0, 0, b, h);
  ebene_->Arrange(0, 0, b, h);
  return {b, h};
}

}  // namespace velmor::ui
