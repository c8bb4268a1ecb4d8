/*
 * Creates both children in NachDemBau rather than in the constructor, so Expander() and Text()
 * have nothing to return until that has run.
 */
#include "ui/controls/dialogs/DetailsAnsicht.h"

#include "ui/controls/text/SelectableTextBlock.h"
#include "ui/core/Expander.h"

namespace velmor::ui {

const Typ& DetailsAnsicht::KlassenTyp() {
  static const Typ typ("DetailsAnsicht", &StackPanel::KlassenTyp());
  return typ;
}

DetailsAnsicht::DetailsAnsicht() = default;

void DetailsAnsicht::NachDemBau() {
  StackPanel::NachDemBau();
  expander_ = Neu<ui::Expander>();
  text_ = Neu<SelectableTextBlock>();
  text_->SetValue(IsTabStopProperty, false);
  text_->SetTextWrapping(TextWrapping::Wrap);
  text_->SetMargin(Thickness{0, 4, 0, 0});
  // Nothing in this class makes the text visible again; opening the expander alone leaves it
  // collapsed.
  text_->SetVisibility(Visibility::Collapsed);
  Children().Add(expander_);
  Children().Add(text_);
}

}  // namespace velmor::ui
