/*
 * Gives a button its default, cancel and flyout behaviour. A button that takes on a role enters a
 * thread-local list of weak references once, and Rollenknoepfe prunes that list while handing out
 * the living ones. A click runs the base click first, then shows the flyout, and finally, for a
 * cancel button, sets the dialog result through the hooks of Fensternaht.
 */
#include "ui/controls/basic/Button.h"

#include <memory>

namespace velmor::ui {

const Typ& Button::KlassenTyp() {
  static const Typ typ("Button", &ButtonBase::KlassenTyp(), &Button::Einrichten);
  return typ;
}

void Button::Einrichten() {
  IsDefaultProperty = VelmorProperty<>::Register<Button, bool>(
      "IsDefault", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        auto& b = static_cast<Button&>(o);
        if (neu)
          b.MeldeRolle();
        b.StandardGewechselt();
      }});
  IsCancelProperty = VelmorProperty<>::Register<Button, bool>(
      "IsCancel", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        if (neu)
          static_cast<Button&>(o).MeldeRolle();
      }});
  IsDefaultedPropertyKey = VelmorProperty<>::RegisterReadOnly<Button, bool>("IsDefaulted");
  IsDefaultedProperty = IsDefaultedPropertyKey->Property;
  FlyoutProperty = VelmorProperty<>::Register<Button, FlyoutRef>("Flyout");
}

namespace {

std::vector<Schwach<Button>>& Rollenliste() {
  // Each thread has its own list, and the weak entries keep no button alive.
  thread_local std::vector<Schwach<Button>> liste;
  return liste;
}

}  // namespace

void Button::MeldeRolle() {
  // Im Bau ist der Knopf noch nicht geteilt; NachDemBau meldet ihn dann.
  const std::weak_ptr<VelmorObject> schwach = weak_from_this();
  // While there is no shared owner the flag stays false, so a later call can still enter the
  // button. Once set, it prevents a second entry when the button gains the other role too.
  if (gemeldet_ || schwach.expired())
    return;
  gemeldet_ = true;
  Rollenliste().push_back(std::static_pointer_cast<Button>(schwach.lock()));
}

void Button::NachDemBau() {
  ButtonBase::NachDemBau();
  if (IsDefault() || IsCancel())
    MeldeRolle();
}

std::vector<Ref<Button>> Button::Rollenknoepfe() {
  auto& liste = Rollenliste();
  std::vector<Ref<Button>> lebend;
  lebend.reserve(liste.size());
  // Next free slot for compacting in place. With A, dead, C the entry A stays at 0, C moves from 2
  // to 1 and the list shrinks to two, its order kept.
  std::size_t behalten = 0;
  for (std::size_t i = 0; i < liste.size(); ++i)
    if (Ref<Button> b = liste[i].lock()) {
      lebend.push_back(std::move(b));
      // Kein Verschieben auf sich selbst: das leerte den schwachen Verweis.
      if (behalten != i)
        liste[behalten] = std::move(liste[i]);
      ++behalten;
    }
  liste.resize(behalten);
  return lebend;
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
  // Clears the displayed state at once, even if no window or hook is there to determine it again.
  if (!IsDefault())
    SetIsDefaulted(false);
  const Fensternaht::Haken& naht = Fensternaht::Eintrag();
  if (!naht.AktualisiereStandard)
    return;
  if (const Ref<VelmorObject> fenster = Fensternaht::FensterVon(*this))
    naht.AktualisiereStandard(*fenster);
}

}  // namespace velmor::ui
