/*
 * Lays out a status bar in one row and supplies the bar, its item containers and their panel. The
 * bar wraps foreign elements in StatusBarItem and installs StatusBarPanel as its items panel.
 * While measuring, the panel calls back into the bar to style separators, then adds up the natural
 * widths of everything that is not a spring. Arranging repeats that sum from the measured sizes
 * and splits the remaining width among the springs, so it depends on a preceding measure pass.
 */
#include "ui/controls/menus/StatusBar.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/menus/HeaderedItemsControl.h"
#include "ui/core/Border.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/Style.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui {

namespace {

// The type test protects the cast; separators and other elements count as fixed, never as springs.
bool IstFeder(const UIElement& e) {
  return e.TypVon().IstEin(StatusBarItem::KlassenTyp()) && static_cast<const StatusBarItem&>(e).Spring();
}

}  // namespace

// ---- Leiste ----

const Typ& StatusBar::KlassenTyp() {
  static const Typ typ("StatusBar", &ItemsControl::KlassenTyp());
  return typ;
}

const Typ& StatusStrip::KlassenTyp() {
  static const Typ typ("StatusStrip", &StatusBar::KlassenTyp());
  return typ;
}

const RessourcenSchluessel<Ref<ui::Style>>& StatusBar::SeparatorStyleKey() {
  static const RessourcenSchluessel<Ref<ui::Style>> s("StatusBar.Separator");
  return s;
}

StatusBar::StatusBar() {
  // One template serves all bars; its function creates a new panel on each call.
  static const ItemsPanelTemplateRef panel =
      std::make_shared<ItemsPanelTemplate>([]() -> Ref<Panel> { return Neu<StatusBarPanel>(); });
  SetItemsPanel(panel);
  AutomationDaten().SetRolle(AutomationRolle::Statusleiste);
}

void StatusBar::Trennerstil(Separator& trenner) {
  Ref<ui::Style> stil;
  TryFindResource(&SeparatorStyleKey(), stil);
  // Runs for each separator on every measure pass, so the value is written only when the effective
  // style differs.
  if (trenner.Style() != stil)
    trenner.SetValue(StyleProperty, stil, Vorrang::Theme);
}

// A null element gives false, as does any other kind of element, and so ends up in a
// StatusBarItem.
bool StatusBar::IsItemItsOwnContainerOverride(const ObjektRef& element) {
  return element && (element->TypVon().IstEin(StatusBarItem::KlassenTyp()) ||
                     element->TypVon().IstEin(Separator::KlassenTyp()));
}

Ref<UIElement> StatusBar::GetContainerForItemOverride() {
  return Neu<StatusBarItem>();
}

ControlTemplateRef StatusBar::StandardVorlage() const {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<StatusBar>([](StatusBar&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto rahmen = Neu<Border>();
        k.Binde<PinselRef>(rahmen, Border::BackgroundProperty, Control::BackgroundProperty);
        k.Binde<PinselRef>(rahmen, Border::BorderBrushProperty, Control::BorderBrushProperty);
        k.Binde<Thickness>(rahmen, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
        k.Binde<Thickness>(rahmen, Border::PaddingProperty, Control::PaddingProperty);
        rahmen->SetChild(ItemsControl::ElementPanel(&k));
        return rahmen;
      });
  return vorlage;
}

// ---- Einträge ----

const Typ& StatusBarItem::KlassenTyp() {
  static const Typ typ("StatusBarItem", &ContentControl::KlassenTyp(), &StatusBarItem::Einrichten);
  return typ;
}

void StatusBarItem::Einrichten() {
  SpringProperty = VelmorProperty<>::Register<StatusBarItem, bool>(
      "Spring", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool&) {
        // The panel, not the item, turns Spring into a width, so the parent has to be measured
        // again.
        if (const Ref<Visual> eltern = static_cast<StatusBarItem&>(o).VisualParent();
            eltern && eltern->TypVon().IstEin(UIElement::KlassenTyp()))
          static_cast<UIElement&>(*eltern).InvalidateMeasure();
      }});
}

const Typ& ToolStripStatusLabel::KlassenTyp() {
  static const Typ typ("ToolStripStatusLabel", &StatusBarItem::KlassenTyp());
  return typ;
}

std::string ToolStripStatusLabel::Text() const {
  // The local reference keeps the content alive until the text behind the raw pointer has been
  // copied.
  const Ref<VelmorObject> inhalt = Content();
  const std::string* text = Zeichenkette::TextVon(inhalt.get());
  return text ? *text : std::string();
}

// ---- Panel ----

const Typ& StatusBarPanel::KlassenTyp() {
  static const Typ typ("StatusBarPanel", &Panel::KlassenTyp());
  return typ;
}

graphics::Size StatusBarPanel::MeasureOverride(double breite, double hoehe) {
  const Ref<ItemsControl> besitzer = ItemsControl::GetItemsOwner(this);
  // Under an owner that is not a StatusBar the panel still lays out, but separators get no style.
  StatusBar* leiste = besitzer && besitzer->TypVon().IstEin(StatusBar::KlassenTyp())
                          ? static_cast<StatusBar*>(besitzer.get())
                          : nullptr;
  double summe = 0, hoch = 0;
  std::int32_t federn = 0;
  JedesElement([&](UIElement& e) {
    // Styled before Measure, so that the style already counts in the measured size.
    if (leiste && e.TypVon().IstEin(Separator::KlassenTyp()))
      leiste->Trennerstil(static_cast<Separator&>(e));
    // Unlimited width yields the natural width; the shortage is dealt with below.
    e.Measure(INFINITY, hoehe);
    if (Zusammengeklappt(e))
      return;
    hoch = std::max(hoch, e.Bedarf().Height);
    if (IstFeder(e))
      ++federn;
    else
      summe = Gekappt(summe + e.Bedarf().Width);
  });
  double weit = summe;
  if (std::isfinite(breite)) {
    if (summe > breite) {
      // Von links her verteilt: wer nicht mehr ganz passt, bekommt den Rest, wer danach kommt, nichts.
      double rest = breite;
      // With width 100 and wishes of 60, 30 and 40, the rest falls to 40 and then 10, so the third
      // element is measured again with 10. Springs are passed over, since they get no share when
      // space is short.
      JedesElement([&](UIElement& e) {
        if (Zusammengeklappt(e) || IstFeder(e))
          return;
        const double wunsch = e.Bedarf().Width;
        if (wunsch > rest)
          e.Measure(std::max(rest, 0.0), hoehe);
        rest -= std::min(wunsch, std::max(rest, 0.0));
      });
      weit = breite;
    } else if (federn > 0) {
      // A spring fills the bar, so the panel asks for the full width even if the fixed elements
      // need less.
      weit = breite;
    }
    weit = std::min(weit, breite);
  } else if (federn > 0) {
    // With unlimited width there is no remainder to share, so springs count with their natural
    // width.
    JedesElement([&](UIElement& e) {
      if (!Zusammengeklappt(e) && IstFeder(e))
        weit = Gekappt(weit + e.Bedarf().Width);
    });
  }
  return {weit, hoch};
}

graphics::Size StatusBarPanel::ArrangeOverride(double breite, double hoehe) {
  double summe = 0;
  std::int32_t federn = 0;
  JedesElement([&](UIElement& e) {
    if (Zusammengeklappt(e))
      return;
    if (IstFeder(e))
      ++federn;
    else
      summe = Gekappt(summe + e.Bedarf().Width);
  });
  // With width 300, fixed elements of 180 and two springs, each spring gets 60. If the fixed
  // elements already fill the width, the share is 0; without springs the division is skipped.
  const double anteil = federn > 0 ? std::max(breite - summe, 0.0) / federn : 0;
  double x = 0;
  JedesElement([&](UIElement& e) {
    // A collapsed element leaves x unchanged, so no gap appears in the row.
    if (LegeLeerWennZusammengeklappt(e))
      return;
    const double w = IstFeder(e) ? anteil : e.Bedarf().Width;
    e.Arrange(x, 0, w, hoehe);
    x = Gekappt(x + w);
  });
  return {breite, hoehe};
}

}  // namespace velmor::ui
