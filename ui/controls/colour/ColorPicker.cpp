/*
 * Builds a button whose face is a colour field and whose flyout holds the full colour view made by
 * Baue. The template gives the button a reference back to its picker, from which Wertetext reads
 * the colour whenever it is asked. OnApplyTemplate then fetches the same button by its part name.
 */
#include "ui/controls/colour/ColorPicker.h"

#include "ui/controls/colour/Farbpalette.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/Border.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/VorlagenKontext.h"

namespace velmor::ui {

const Typ& Farbknopf::KlassenTyp() {
  static const Typ t("Farbknopf", &DropDownButton::KlassenTyp(), nullptr);
  return t;
}

const Typ& ColorPicker::KlassenTyp() {
  static const Typ t("ColorPicker", &ColorView::KlassenTyp(), nullptr);
  return t;
}

Farbknopf::Peerbauer& Farbknopf::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

// The reference is weak because the picker holds the button; a strong one would keep both alive
// for good.
void Farbknopf::SetzeBesitzer(const Ref<ColorPicker>& besitzer) {
  PruefeZugriff();
  besitzer_ = besitzer;
}

std::string Farbknopf::Wertetext() const {
  const Ref<ColorPicker> besitzer = Besitzer();
  return besitzer ? Farbpalette::Beschreibung(besitzer->Color()) : std::string();
}

Ref<AutomationPeer> Farbknopf::OnCreateAutomationPeer() {
  // An empty hook and a builder that returns null both fall through to the peer of the base class.
  if (const Peerbauer& bauer = PeerHaken())
    if (Ref<AutomationPeer> peer = bauer(*this))
      return peer;
  return DropDownButton::OnCreateAutomationPeer();
}

ControlTemplateRef ColorPicker::StandardVorlage() const {
  // One template serves all pickers, so the lambda captures nothing and works on the picker passed
  // in.
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<ColorPicker>([](ColorPicker& p, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto feld = k.Teil("PART_Farbfeld", Neu<Farbfeld>());
        feld->SetWidth(32);
        feld->SetHeight(20);
        feld->SetVerticalAlignment(VerticalAlignment::Center);
        feld->AutomationDaten().SetName(std::string(Standardtexte::Text(Standardtext::Farbe)));
        auto klappe = Neu<Border>();
        klappe->SetWidth(kKlappbreite);
        klappe->SetPadding(Thickness{8, 8, 8, 8});
        klappe->SetChild(Baue(p, k));
        auto knopf = k.Teil("PART_Knopf", Neu<Farbknopf>());
        knopf->SetzeBesitzer(std::static_pointer_cast<ColorPicker>(p.shared_from_this()));
        knopf->SetContent(Ref<VelmorObject>(feld));
        knopf->SetFlyout(klappe);
        return knopf;
      });
  return vorlage;
}

void ColorPicker::OnApplyTemplate() {
  ColorView::OnApplyTemplate();
  knopf_ = GetTemplateChild<Farbknopf>("PART_Knopf");
}

// The picker gets the plain element peer; the colour text comes from the button.
Ref<AutomationPeer> ColorPicker::OnCreateAutomationPeer() {
  return std::make_shared<UIElementAutomationPeer>(this);
}

}  // namespace velmor::ui
