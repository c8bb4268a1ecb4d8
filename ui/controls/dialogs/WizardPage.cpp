/*
 * Registers the page's properties so that a change refreshes the wizard holding it, and turns the
 * Validating event into a result that GoNext and Finish evaluate.
 */
#include "ui/controls/dialogs/WizardPage.h"

#include "ui/controls/dialogs/Wizard.h"

namespace velmor::ui {

const Typ& WizardPage::KlassenTyp() {
  static const Typ typ("WizardPage", &ContentControl::KlassenTyp(), &WizardPage::Einrichten);
  return typ;
}

void WizardPage::Geaendert(VelmorObject& o) {
  // The link is weak: a page in no wizard, or one whose wizard is gone, changes without a refresh.
  if (const Ref<ui::Wizard> w = static_cast<WizardPage&>(o).Wizard())
    w->Aktualisiere();
}

void WizardPage::Einrichten() {
  const auto text = [](const char* name) {
    return VelmorProperty<>::Register<WizardPage, std::string>(
        name, PropertyMetadata<std::string>{
                  .Changed = [](VelmorObject& o, const std::string&, const std::string&) { Geaendert(o); }});
  };
  TitleProperty = text("Title");
  DescriptionProperty = text("Description");
  const auto schalter = [](const char* name, bool standard) {
    return VelmorProperty<>::Register<WizardPage, bool>(
        name,
        PropertyMetadata<bool>{.DefaultValue = standard,
                               .Changed = [](VelmorObject& o, const bool&, const bool&) { Geaendert(o); }});
  };
  IsIncludedProperty = schalter("IsIncluded", true);
  CanGoNextProperty = schalter("CanGoNext", true);
  CanFinishProperty = schalter("CanFinish", false);
}

WizardPage::Pruefung WizardPage::Pruefe(bool fertigstellen) {
  WizardValidatingEventArgs args;
  args.IsFinishing = fertigstellen;
  validating_.Loese(*this, args);
  // The message is passed on even without Cancel, but the wizard shows it only when Ok is false.
  // Without handlers Cancel keeps its initial value.
  return {!args.Cancel, args.ErrorMessage};
}

}  // namespace velmor::ui
