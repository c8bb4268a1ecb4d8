/*
 * Builds a header above a bordered content area, with the overall layout and the automation peer
 * supplied through two static hooks. StandardVorlage leads to Aufbau, which checks the context and
 * its owner and then calls the template hook. That hook must be filled before a template is built,
 * or Aufbau throws; an empty peer hook merely yields no peer.
 */
#include "ui/core/GroupBox.h"

#include "ui/core/AutomationPeer.h"

namespace velmor::ui {

const Typ& GroupBox::KlassenTyp() {
  static const Typ typ("GroupBox", &HeaderedContentControl::KlassenTyp(), &GroupBox::Einrichten);
  return typ;
}

GroupBox::Vorlagenbauer& GroupBox::VorlagenHaken() {
  static Vorlagenbauer haken;
  return haken;
}

GroupBox::Peerbauer& GroupBox::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

void GroupBox::Einrichten() {
  UIElement::FocusableProperty->OverrideMetadata(&KlassenTyp(), false);
  UIElement::IsTabStopProperty->OverrideMetadata(&KlassenTyp(), false);
}

Ref<FrameworkElement> GroupBox::Aufbau(VorlagenKontext* k) {
  if (!k)
    throw base::ArgumentNullFehler("k");
  const Ref<Control> besitzer = k->Besitzer();
  // This check is what makes the static_cast to GroupBox in the return valid.
  if (!besitzer || !besitzer->TypVon().IstEin(KlassenTyp()))
    throw base::UngueltigeOperationFehler("Die Vorlage des Gruppenrahmens gehört zu keinem GroupBox.");
  const Vorlagenbauer& bauer = VorlagenHaken();
  if (!bauer)
    throw base::UngueltigeOperationFehler(
        "Für den Gruppenrahmen ist keine eingebaute Vorlage eingetragen (GroupBox::VorlagenHaken).");
  return bauer(static_cast<GroupBox&>(*besitzer), *k);
}

Ref<ContentPresenter> GroupBox::Kopfteil(VorlagenKontext& k) {
  auto kopf = Kopfdarsteller(&k);
  kopf->SetMargin(Thickness{0, 0, 0, 4});
  return kopf;
}

// The frame sets no look of its own: background, brush, thickness and corners are all bound to the
// control's properties.
Ref<Border> GroupBox::Rahmenteil(VorlagenKontext& k) {
  auto rahmen = Neu<Border>();
  rahmen->SetChild(Darsteller(&k));
  k.Binde(rahmen, Border::BackgroundProperty, Control::BackgroundProperty);
  k.Binde(rahmen, Border::BorderBrushProperty, Control::BorderBrushProperty);
  k.Binde(rahmen, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
  k.Binde(rahmen, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  return rahmen;
}

Ref<AutomationPeer> GroupBox::OnCreateAutomationPeer() {
  const Peerbauer& bauer = PeerHaken();
  return bauer ? bauer(*this) : nullptr;
}

// One template serves all instances, so its lambda captures nothing and Aufbau finds the instance
// through the context. The hook is read at each build, not when the template is created.
ControlTemplateRef GroupBox::StandardVorlage() const {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<GroupBox>([](GroupBox&, VorlagenKontext& k) { return Aufbau(&k); });
  return vorlage;
}

}  // namespace velmor::ui
