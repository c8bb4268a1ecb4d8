#include "ui/controls/items/SegmentedControlItem.h"

#include "base/Fehler.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/items/Inhaltsteil.h"
#include "ui/controls/items/SegmentedControl.h"
#include "ui/core/Anwendung.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/Border.h"
#include "ui/core/Ressourcensuche.h"
#include "ui/core/Symbole.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {

template class VelmorProperty<SegmentLage>;
template class Wertspeicher<SegmentLage>;

const Typ& SegmentedControlItem::KlassenTyp() {
  static const Typ typ("SegmentedControlItem", &ContentControl::KlassenTyp(),
                       &SegmentedControlItem::Einrichten);
  return typ;
}

void SegmentedControlItem::Einrichten() {
  IconProperty = VelmorProperty<>::Register<SegmentedControlItem, GeometrieRef>(
      "Icon", PropertyMetadata<GeometrieRef>{});
  LagePropertyKey = VelmorProperty<>::RegisterReadOnly<SegmentedControlItem, SegmentLage>(
      "Lage", PropertyMetadata<SegmentLage>{});
  LageProperty = LagePropertyKey->Property;
  IsPressedPropertyKey =
      VelmorProperty<>::RegisterReadOnly<SegmentedControlItem, bool>("IsPressed", PropertyMetadata<bool>{});
  IsPressedProperty = IsPressedPropertyKey->Property;
  Selector::KlassenTyp().StelleInitialisiert();
}

SegmentedControlItem::Peerbauer& SegmentedControlItem::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

SegmentedControlItem::SegmentedControlItem() {
  SetValue(FocusableProperty, true);
  AutomationDaten().SetRolle(AutomationRolle::Optionsfeld);
}

void SegmentedControlItem::NachDemBau() {
  ContentControl::NachDemBau();
  // Ohne Griff: das Segment beobachtet sich selbst, solange es lebt.
  (void)Abonniere(Selector::IsSelectedProperty, [](VelmorObject& o, const bool&, const bool& neu) {
    auto& s = static_cast<SegmentedControlItem&>(o);
    s.AutomationDaten().SetzeZustand(AutomationZustand::Ausgewaehlt, neu);
    s.AuswahlGesetzt();
  });
}

Ref<AutomationPeer> SegmentedControlItem::OnCreateAutomationPeer() {
  const Peerbauer& bauer = PeerHaken();
  return bauer ? bauer(*this) : ContentControl::OnCreateAutomationPeer();
}

void SegmentedControlItem::SetzeLage(SegmentLage lage) {
  if (Lage() != lage)
    SetValue(LagePropertyKey, lage);
}

void SegmentedControlItem::SetzeGedrueckt(bool wert) {
  if (IsPressed() != wert)
    SetValue(IsPressedPropertyKey, wert);
}

bool SegmentedControlItem::MitHaken() const {
  bool haken = false;
  return Selector::GetIsSelected(this) && SucheRessource(*this, ThemeMasse::SegmentHaken, haken) && haken;
}

bool SegmentedControlItem::HatNamen() const {
  if (!AutomationDaten().Name().empty())
    return true;
  const Ref<VelmorObject> inhalt = Content();
  if (const std::string* text = Zeichenkette::TextVon(inhalt.get()))
    return !text->empty();
  return inhalt && inhalt->TypVon().IstEin(UIElement::KlassenTyp());
}

void SegmentedControlItem::AuswahlGesetzt() {
  if (!Selector::GetIsSelected(this))
    return;
  const Ref<SegmentedControl> besitzer = Besitzer();
  if (besitzer && !ItemsControl::ItemsControlFromItemContainer(this))
    besitzer->Vorgewaehlt(*this);
}

void SegmentedControlItem::OnRender(graphics::DrawingContext& kontext) {
  ContentControl::OnRender(kontext);
  if (namensPruefung_)
    return;
  namensPruefung_ = true;
  if (!HatNamen())
    // Gemeldet, nie geworfen: das Segment arbeitet ohne Namen weiter.
    (void)Anwendung::MeldeAusnahme(std::make_exception_ptr(base::UngueltigeOperationFehler(kOhneNamen)));
}

ControlTemplateRef SegmentedControlItem::StandardVorlage() const {
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<SegmentedControlItem>(
      [](SegmentedControlItem&, VorlagenKontext& k) -> Ref<FrameworkElement> { return Baue(&k); });
  return vorlage;
}

Ref<FrameworkElement> SegmentedControlItem::Baue(VorlagenKontext* k) {
  if (!k)
    throw base::ArgumentNullFehler("k");
  auto symbol = k->Teil("PART_Symbol", Neu<PathIcon>());
  symbol->SetWidth(14);
  symbol->SetHeight(14);
  symbol->SetVerticalAlignment(VerticalAlignment::Center);
  k->Binde<GeometrieRef>(
      symbol, PathIcon::DataProperty,
      [](Control& c) {
        auto& s = static_cast<SegmentedControlItem&>(c);
        return s.MitHaken() ? GeometrieRef(Symbole::Haken()) : s.Icon();
      },
      nullptr, Selector::IsSelectedProperty, IconProperty);
  k->Binde<ui::Visibility>(
      symbol, Visual::VisibilityProperty,
      [](Control& c) {
        auto& s = static_cast<SegmentedControlItem&>(c);
        return s.MitHaken() || s.Icon() ? ui::Visibility::Visible : ui::Visibility::Collapsed;
      },
      nullptr, Selector::IsSelectedProperty, IconProperty);
  k->Binde<Thickness>(
      symbol, FrameworkElement::MarginProperty,
      [](Control& c) {
        return Thickness{0, 0, static_cast<SegmentedControlItem&>(c).Content() ? 6.0 : 0.0, 0};
      },
      nullptr, ContentProperty);

  auto reihe = Neu<StackPanel>();
  reihe->SetOrientation(Orientation::Horizontal);
  reihe->SetHorizontalAlignment(HorizontalAlignment::Center);
  reihe->SetVerticalAlignment(VerticalAlignment::Center);
  reihe->FuegeHinzu(symbol);
  reihe->FuegeHinzu(InhaltOhneRand(*k));

  auto rahmen = Neu<Border>();
  k->Binde(rahmen, Border::BackgroundProperty, Control::BackgroundProperty);
  k->Binde(rahmen, Border::BorderBrushProperty, Control::BorderBrushProperty);
  k->Binde(rahmen, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
  k->Binde(rahmen, Border::PaddingProperty, Control::PaddingProperty);
  rahmen->SetChild(reihe);
  return rahmen;
}

}  // namespace velmor::ui
