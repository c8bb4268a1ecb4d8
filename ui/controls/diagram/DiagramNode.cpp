/*
 * Keeps one piece of content at a world position and reports to the owning DiagramSurface what
 * makes its edge paths stale. A changed X or Y, a different demand after measuring, and a switch
 * to or from Collapsed reach it through the weak owner reference; a node without an owner changes
 * silently. MeasureCore reports old and new rectangles, while MeasureOverride compares with its
 * own last result and drops the paths altogether. The default template prefers brushes set on the
 * node and falls back to theme resources.
 */
#include "ui/controls/diagram/DiagramNode.h"

#include <cmath>

#include "ui/controls/diagram/DiagramSurface.h"
#include "ui/controls/diagram/DiagrammFlaeche.h"
#include "ui/core/Border.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/Trefferrahmen.h"

namespace velmor::ui {

const Typ& DiagramNode::KlassenTyp() {
  static const Typ typ("DiagramNode", &ContentControl::KlassenTyp(), &DiagramNode::Einrichten);
  return typ;
}

DiagramNode::Peerbauer& DiagramNode::PeerHaken() {
  // One hook shared by all nodes. It starts out empty and is handed out by reference, so assigning
  // to the result installs the factory.
  static Peerbauer haken;
  return haken;
}

const VelmorProperty<double>* DiagramNode::Lage(std::string_view name) {
  // One factory serves both coordinates. The flag is captured by value so that the change callback
  // still knows which coordinate the old value belongs to.
  const bool istX = name == "X";
  return VelmorProperty<>::Register<DiagramNode, double>(
      name, PropertyMetadata<double>{.DefaultValue = 0,
                                     .Changed =
                                         [istX](VelmorObject& o, const double& alt, const double&) {
                                           auto& knoten = static_cast<DiagramNode&>(o);
                                           if (Ref<DiagramSurface> besitzer = knoten.Besitzer()) {
                                             const graphics::Rect neu = knoten.WorldRect();
                                             // The property already holds the new value here, so
                                             // the old rectangle is the new one with the old
                                             // coordinate put back. Moving X from 10 to 50 at Y 20
                                             // with size 80 x 30 gives vorher {10, 20, 80, 30} and
                                             // neu {50, 20, 80, 30}.
                                             graphics::Rect vorher = neu;
                                             (istX ? vorher.X : vorher.Y) = alt;
                                             besitzer->KnotenVerschoben(knoten, vorher, neu);
                                             if (const Ref<DiagrammFlaeche>& flaeche = besitzer->Flaeche())
                                               flaeche->LageGeaendert();
                                           }
                                         },
                                     .Validate = [](const double& w) { return std::isfinite(w); }});
}

void DiagramNode::Einrichten() {
  XProperty = Lage("X");
  YProperty = Lage("Y");
  IsSelectedPropertyKey = VelmorProperty<>::RegisterReadOnly<DiagramNode, bool>("IsSelected");
  IsSelectedProperty = IsSelectedPropertyKey->Property;
}

DiagramNode::DiagramNode() {
  SetValue(BorderThicknessProperty, Thickness{1, 1, 1, 1});
  SetValue(PaddingProperty, Thickness{6, 4, 6, 4});
  // Focus belongs to the surface, whose constructor turns this property on for itself.
  SetValue(FocusableProperty, false);
  // WorldRect ist auch die Geometrie des Treffertests: ausserhalb verfehlt der Punkt den Knoten, bevor
  // seine Vorlage gefragt wird. Über grossen Diagrammen bleibt so eine Prüfung je Knoten.
  Trefferrahmen::SetNurInnen(*this, true, Vorrang::Theme);
  AutomationDaten().SetRolle(AutomationRolle::Listeneintrag);
}

graphics::Rect DiagramNode::WorldRect() const {
  // Nothing is stored: the rectangle follows the properties and the demand at the moment of the
  // call. An old rectangle must therefore be gathered before the change or rebuilt by hand.
  const graphics::Size b = Bedarf();
  return {X(), Y(), b.Width, b.Height};
}

graphics::Size DiagramNode::MeasureCore(double breite, double hoehe) {
  const graphics::Size wunsch = ContentControl::MeasureCore(breite, hoehe);
  // Wie UIElement::Measure den Bedarf daraus bildet; vor der Zuweisung gilt noch der alte.
  const auto endlich = [](double w) { return std::isfinite(w) && w >= 0 ? w : 0; };
  const graphics::Size alt = Bedarf();
  // Compared after cleaning, so an infinite wish counts as 0 and causes no report if the demand
  // was already 0. Both rectangles share the position, only the size differs.
  if (endlich(wunsch.Width) != alt.Width || endlich(wunsch.Height) != alt.Height)
    if (Ref<DiagramSurface> besitzer = Besitzer())
      besitzer->KnotenVerschoben(*this, {X(), Y(), alt.Width, alt.Height},
                                 {X(), Y(), endlich(wunsch.Width), endlich(wunsch.Height)});
  return wunsch;
}

void DiagramNode::SichtbarkeitGeaendert(ui::Visibility alt, ui::Visibility neu) {
  ContentControl::SichtbarkeitGeaendert(alt, neu);
  // Eingeklappt wird der Bedarf beim nächsten Messen ohne MeasureCore zu 0: Rahmen und Kastenspeicher
  // lesen solche Knoten jedes Mal, die Wege veralten schon jetzt.
  if (alt == ui::Visibility::Collapsed || neu == ui::Visibility::Collapsed)
    if (Ref<DiagramSurface> besitzer = Besitzer()) {
      // KnotenVerschoben does not fit here, because it wants the new rectangle, and that is known
      // only after the next measuring. So all paths are dropped instead of the affected ones.
      besitzer->KnotenGeaendert();
      besitzer->VeralteWege();
    }
}

graphics::Size DiagramNode::MeasureOverride(double breite, double hoehe) {
  const graphics::Size ergebnis = ContentControl::MeasureOverride(breite, hoehe);
  // NaN is unequal to itself; without the second half a NaN result would count as a new size at
  // each measuring and discard the paths again and again.
  auto gleich = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  if (!schonGemessen_ || !gleich(ergebnis.Width, gemessen_.Width) ||
      !gleich(ergebnis.Height, gemessen_.Height)) {
    // The flag makes the first result count even when it equals the initial value of gemessen_.
    schonGemessen_ = true;
    gemessen_ = ergebnis;
    if (Ref<DiagramSurface> besitzer = Besitzer())
      besitzer->VeralteWege();
  }
  return ergebnis;
}

ControlTemplateRef DiagramNode::StandardVorlage() const {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<DiagramNode>([](DiagramNode&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto rahmen = Neu<Border>();
        k.Binde<PinselRef>(
            rahmen, Border::BackgroundProperty,
            [](Control& c) {
              PinselRef p = c.Background();
              if (!p && !c.TryFindResource(&Klar::Farben::Flaeche, p))
                p = nullptr;
              return p;
            },
            nullptr, Control::BackgroundProperty);
        k.Binde<PinselRef>(
            rahmen, Border::BorderBrushProperty,
            [](Control& c) {
              PinselRef p = c.BorderBrush();
              if (p)
                return p;
              // Reached only without a brush of its own: a node with BorderBrush set keeps that
              // colour when selected. Since the choice reads IsSelected, that property is listed
              // for this binding beside BorderBrush.
              const bool gewaehlt = static_cast<DiagramNode&>(c).IsSelected();
              if (!c.TryFindResource(gewaehlt ? &ThemeFarben::DiagrammAuswahl : &Klar::Farben::Rand, p))
                p = nullptr;
              return p;
            },
            nullptr, Control::BorderBrushProperty, DiagramNode::IsSelectedProperty);
        k.Binde(rahmen, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
        k.Binde<ui::CornerRadius>(
            rahmen, Border::CornerRadiusProperty,
            [](Control& c) {
              // The radius comes from the theme alone; if the resource is missing, the corners
              // stay square.
              ui::CornerRadius r{};
              if (!c.TryFindResource(&ThemeMasse::Eckenradius, r))
                r = ui::CornerRadius{};
              return r;
            },
            nullptr);
        rahmen->SetChild(Darsteller(&k));
        return rahmen;
      });
  return vorlage;
}

Ref<AutomationPeer> DiagramNode::OnCreateAutomationPeer() {
  const Peerbauer& bauer = PeerHaken();
  // Calling an empty std::function throws, hence the test; without a factory the node has no peer.
  return bauer ? bauer(*this) : nullptr;
}

}  // namespace velmor::ui
