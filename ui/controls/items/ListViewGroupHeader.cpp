/*
 * Shows one group's title and angle and turns a left press into a call to the list. The panel
 * fills the header through Zeige and then measures and arranges it. A press does not change zu_
 * here: it goes over the parent panel to ListView::SchalteGruppe, and the new state comes back
 * with the Zeige of the panel's next measure. The header can therefore be reused for any group.
 */
#include "ui/controls/items/ListViewGroupHeader.h"

#include <algorithm>
#include <cmath>

#include "graphics/Brush.h"
#include "graphics/DrawingContext.h"
#include "graphics/Matrix.h"
#include "graphics/PathGeometry.h"
#include "ui/controls/items/ListViewPanel.h"
#include "ui/controls/items/Zelltextfeld.h"
#include "ui/core/EventManager.h"
#include "ui/core/Ressourcensuche.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui {

namespace {

// Fully opaque, with alpha 255.
PinselRef Vollton(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, r, g, b});
}

PinselRef Oder(const FrameworkElement& e, const RessourcenSchluessel<PinselRef>& schluessel,
               const PinselRef& ersatz) {
  // The search runs at each drawing, so a brush found in the resources wins over the fixed
  // replacement.
  PinselRef p = SuchePinsel(e, schluessel);
  return p ? p : ersatz;
}

}  // namespace

const Typ& ListViewGroupHeader::KlassenTyp() {
  static const Typ typ("ListViewGroupHeader", &FrameworkElement::KlassenTyp(),
                       &ListViewGroupHeader::Einrichten);
  return typ;
}

void ListViewGroupHeader::Einrichten() {
  EventManager::RegisterClassHandler(
      &KlassenTyp(), PointerPressedEvent,
      RoutedEventHandler<PointerEventArgs>(
          [](VelmorObject& s, PointerEventArgs& e) { static_cast<ListViewGroupHeader&>(s).Gedrueckt(e); }),
      false);
}

ListViewGroupHeader::ListViewGroupHeader() : beschriftung_(Neu<ui::Zelltext>()) {
  // Cuts off a title that is too long at the edge of the header.
  SetValue(ClipToBoundsProperty, true, Vorrang::Lokal);
  beschriftung_->SetTextAlignment(text::TextAusrichtung::Links);
  AutomationDaten().SetRolle(AutomationRolle::Gruppe);
}

void ListViewGroupHeader::NachDemBau() {
  FrameworkElement::NachDemBau();
  // The constructor only creates the title; it is attached here, once the base has finished its
  // own step.
  AddVisualChild(beschriftung_);
}

void ListViewGroupHeader::Zeige(const ListViewGruppe& gruppe, bool zu) {
  PruefeZugriff();
  // The panel calls this in each measure, so an unchanged header must not invalidate itself again.
  // gezeigt_ lets the first call through even if the group equals the empty initial one.
  if (gezeigt_ && gruppe == gruppe_ && zu == zu_)
    return;
  gezeigt_ = true;
  gruppe_ = gruppe;
  zu_ = zu;
  SetzeZelltext(*beschriftung_, gruppe_.Text);
  AutomationDaten().SetName(gruppe_.Text);
  InvalidateMeasure();
  InvalidateVisual();
}

graphics::Size ListViewGroupHeader::MeasureOverride(double breite, double hoehe) {
  // With unlimited width the header asks for none, since an infinite size must not be returned.
  if (!std::isfinite(breite))
    breite = 0;
  // The title gets what is left beside the angle: of 200 wide, 180. Below 20 it gets 0, not a
  // negative width.
  beschriftung_->Measure(std::max(0.0, breite - kEinzug), hoehe);
  return {breite, std::isfinite(hoehe) ? hoehe : ListViewPanel::kKopfhoehe};
}

graphics::Size ListViewGroupHeader::ArrangeOverride(double breite, double hoehe) {
  beschriftung_->Arrange(kEinzug, 0, std::max(0.0, breite - kEinzug), hoehe);
  return {breite, hoehe};
}

bool ListViewGroupHeader::HitTestCore(double x, double y) {
  // The right and bottom edges no longer count, so a point on the border between two stacked
  // elements hits only the lower one.
  return x >= 0 && y >= 0 && x < Endlage().Width && y < Endlage().Height;
}

void ListViewGroupHeader::OnRender(graphics::DrawingContext& kontext) {
  const double w = Endlage().Width, h = Endlage().Height;
  // Written as a negation so that NaN also ends the drawing.
  if (!(w > 0 && h > 0))
    return;
  // Created once for all headers and used only where the theme has no brush.
  static const PinselRef flaeche = Vollton(240, 240, 240);
  static const PinselRef linie = Vollton(200, 200, 200);
  static const PinselRef winkel = Vollton(80, 80, 80);
  // Both angles are drawn around the origin, so the shift below puts them at 10 from the left and
  // at half height.
  static const std::shared_ptr<graphics::PathGeometry> offen =
      graphics::PathGeometry::Parse("M -4,-2 L 4,-2 L 0,3 Z");
  static const std::shared_ptr<graphics::PathGeometry> zu =
      graphics::PathGeometry::Parse("M -2,-4 L 3,0 L -2,4 Z");
  kontext.DrawRectangle(Oder(*this, ThemeFarben::GitterKopf, flaeche), nullptr, {0, 0, w, h});
  kontext.DrawRectangle(Oder(*this, ThemeFarben::GitterLinie, linie), nullptr, {0, h - 1, w, 1});
  // Needs the Pop at the end, or the shift would apply to whatever is drawn next.
  kontext.PushTransform(graphics::Matrix::CreateTranslation(kWinkelMitte, h / 2));
  kontext.DrawGeometry(Oder(*this, Klar::Farben::TextPrimaer, winkel), nullptr, zu_ ? zu : offen);
  kontext.Pop();
}

void ListViewGroupHeader::SchreibrichtungGeaendert() {
  // Overwrites the left alignment from the constructor at the same precedence. Only the title
  // follows the direction here; OnRender keeps the angle at its fixed place.
  beschriftung_->SetValue(ui::Zelltext::TextAlignmentProperty,
                          FlowDirection() == ui::FlowDirection::RightToLeft ? text::TextAusrichtung::Rechts
                                                                            : text::TextAusrichtung::Links,
                          Vorrang::Lokal);
}

void ListViewGroupHeader::Gedrueckt(PointerEventArgs& e) {
  if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links)
    return;
  // Set before the owner is looked up, so a left press counts as handled even if no list is found.
  e.Handled = true;
  const Ref<Visual> eltern = VisualParent();
  if (!eltern || !eltern->TypVon().IstEin(ui::Panel::KlassenTyp()))
    return;
  const Ref<ItemsControl> besitzer = ItemsControl::GetItemsOwner(static_cast<ui::Panel*>(eltern.get()));
  // The group without a key passes null here, which SchalteGruppe replaces with its shared object.
  if (besitzer && besitzer->TypVon().IstEin(ListView::KlassenTyp()))
    static_cast<ListView&>(*besitzer).SchalteGruppe(gruppe_.Schluessel);
}

}  // namespace velmor::ui
