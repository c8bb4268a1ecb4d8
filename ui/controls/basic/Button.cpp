#include "ui/controls/basic/Button.h"

namespace velmor::ui {

const Typ& Button::KlassenTyp() {
  static const Typ typ("Button", &ButtonBase::KlassenTyp(), &Button::Einrichten);
  return typ;
}

void Button::Einrichten() {
  IsDefaultProperty = VelmorProperty<>::Register<Button, bool>(
      "IsDefault", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool&) {
        static_cast<Button&>(o).StandardGewechselt();
      }});
  IsCancelProperty = VelmorProperty<>::Register<Button, bool>("IsCancel");
  IsDefaultedPropertyKey = VelmorProperty<>::RegisterReadOnly<Button, bool>("IsDefaulted");
  IsDefaultedProperty = IsDefaultedPropertyKey->Property;
  FlyoutProperty = VelmorProperty<>::Register<Button, FlyoutRef>("Flyout");
}

void Button::OnClick() {
  ButtonBase::OnClick();
  if (const FlyoutRef flyout = Flyout())
    flyout->ZeigeAn(this);
  if (!IsCancel())
    return;
  const Fensternaht::Haken& naht = Fensternaht::Eintrag();
  const Ref<VelmorObject> fenster = Fensternaht::FensterVon(*this);
  if (!fenster || !naht.IstOffenerDialog || !naht.DialogResult || !naht.SetDialogResult)
    return;
  // Ein schon gesetztes Ergebnis bleibt: der zweite Klick schliesst nichts ein zweites Mal.
  if (naht.IstOffenerDialog(*fenster) && !naht.DialogResult(*fenster).has_value())
    naht.SetDialogResult(*fenster, false);
}

void Button::StandardGewechselt() {
  if (!IsDefault())
    SetIsDefaulted(false);
  const Fensternaht::Haken& naht = Fensternaht::Eintrag();
  if (!naht.AktualisiereStandard)
    return;
  if (const Ref<VelmorObject> fenster = Fensternaht::FensterVon(*this))
    naht.AktualisiereStandard(*fenster);
}

}  // namespace velmor::ui
