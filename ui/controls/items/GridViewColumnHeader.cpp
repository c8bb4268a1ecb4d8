/*
 * Shows the head of one column, as text or as an element supplied by the column, and draws the
 * divider at its right. Zeige takes the column, settles which of the two children is in charge and
 * invalidates the measure; Gezeigt then picks that same child for both layout passes. The label
 * stays attached throughout, so going back to text needs no new child.
 */
#include "ui/controls/items/GridViewColumnHeader.h"

#include <algorithm>
#include <cmath>

#include "graphics/Brush.h"
#include "graphics/DrawingContext.h"
#include "ui/controls/items/Zelltextfeld.h"
#include "ui/core/Ressourcensuche.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui {

namespace {

const PinselRef& Linie() {
  static const PinselRef pinsel =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 200, 200, 200});
  return pinsel;
}

}  // namespace

const Typ& GridViewColumnHeader::KlassenTyp() {
  static const Typ typ("GridViewColumnHeader", &FrameworkElement::KlassenTyp());
  return typ;
}

GridViewColumnHeader::GridViewColumnHeader() : beschriftung_(Neu<ui::Zelltext>()) {
  AutomationDaten().SetRolle(AutomationRolle::Spaltenkopf);
}

void GridViewColumnHeader::NachDemBau() {
  FrameworkElement::NachDemBau();
  AddVisualChild(beschriftung_);
}

UIElement& GridViewColumnHeader::Gezeigt() const {
  return element_ ? *element_ : static_cast<UIElement&>(*beschriftung_);
}

void GridViewColumnHeader::LoeseElement() {
  if (!element_)
    return;
  Ref<UIElement> alt = std::move(element_);
  element_ = nullptr;
  // The element may have been attached elsewhere since Zeige adopted it, so it is removed only
  // while this header is still its parent.
  if (alt->VisualParent().get() == this)
    RemoveVisualChild(alt);
}

void GridViewColumnHeader::Zeige(GridViewColumn* spalte) {
  PruefeZugriff();
  spalte_ = spalte ? std::static_pointer_cast<GridViewColumn>(spalte->shared_from_this()) : nullptr;
  const ObjektRef kopf = spalte ? spalte->Header() : nullptr;
  std::string text;
  if (kopf && kopf->TypVon().IstEin(UIElement::KlassenTyp())) {
    auto neu = std::static_pointer_cast<UIElement>(kopf);
    if (neu != element_) {
      LoeseElement();
      // Nur ein Element ohne Elter wird Kind und damit Kopfelement; ein fremdes bleibt, wo es ist.
      if (!neu->VisualParent()) {
        element_ = neu;
        AddVisualChild(neu);
      }
    }
  } else {
    LoeseElement();
    if (kopf)
      text = kopf->ToString();
  }
  // An element as head, adopted or not, leaves text empty, so no label of an earlier column stays
  // behind.
  SetzeZelltext(*beschriftung_, text);
  AutomationDaten().SetName(text);
  InvalidateMeasure();
}

graphics::Size GridViewColumnHeader::MeasureOverride(double breite, double hoehe) {
  UIElement& kind = Gezeigt();
  // With a width of 100 the child gets 88 and the header returns 100; with 10 the child gets 0. An
  // infinite width stays infinite, and the header then asks for the child's width plus 12.
  const double innen = std::isfinite(breite) ? std::max(0.0, breite - 2 * kAbstand) : breite;
  kind.Measure(innen, hoehe);
  const double w = std::isfinite(breite) ? breite : kind.Bedarf().Width + 2 * kAbstand;
  return {w, kind.Bedarf().Height + 8};
}

graphics::Size GridViewColumnHeader::ArrangeOverride(double breite, double hoehe) {
  Gezeigt().Arrange(kAbstand, 0, std::max(0.0, breite - 2 * kAbstand), hoehe);
  return {breite, hoehe};
}

bool GridViewColumnHeader::HitTestCore(double x, double y) {
  // The right and bottom edges are excluded, so a point on the border of two adjoining headers
  // hits only the right one.
  return x >= 0 && y >= 0 && x < Endlage().Width && y < Endlage().Height;
}

void GridViewColumnHeader::OnRender(graphics::DrawingContext& kontext) {
  const double w = Endlage().Width, h = Endlage().Height;
  if (!(w > 1))
    return;
  PinselRef linie = SuchePinsel(*this, ThemeFarben::GitterLinie);
  kontext.DrawRectangle(linie ? linie : Linie(), nullptr, {w - 1, 0, 1, h});
}

}  // namespace velmor::ui
