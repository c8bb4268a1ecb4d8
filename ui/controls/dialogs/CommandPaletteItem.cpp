/*
 * Builds the display text from title and group whenever either changes, and runs the entry through
 * its command, which takes precedence over the menu entry both when checking and when running.
 */
#include "ui/controls/dialogs/CommandPaletteItem.h"

#include "base/Utf.h"
#include "ui/controls/menus/MenuItem.h"

namespace velmor::ui {

const Typ& CommandPaletteItem::KlassenTyp() {
  static const Typ typ("CommandPaletteItem", &VelmorObject::KlassenTyp());
  return typ;
}

void CommandPaletteItem::SetTitle(std::string w) {
  titel_ = std::move(w);
  NeueAnzeige();
}

void CommandPaletteItem::SetGroup(std::string w) {
  gruppe_ = std::move(w);
  NeueAnzeige();
}

// Group "File" and title "Save" give "File: Save"; both encodings are rebuilt together so they
// cannot diverge.
void CommandPaletteItem::NeueAnzeige() {
  anzeige_ = gruppe_.empty() ? titel_ : gruppe_ + ": " + titel_;
  anzeige16_ = base::Utf8ZuUtf16(anzeige_);
}

bool CommandPaletteItem::KannAusfuehren() const {
  if (befehl_)
    return befehl_->CanExecute(parameter_);
  if (menueeintrag_)
    return menueeintrag_->IsEnabled();
  return false;
}

bool CommandPaletteItem::Ausfuehren() {
  if (!KannAusfuehren())
    return false;
  // Halten: der Befehl darf den Eintrag aus der Palette nehmen.
  const Ref<VelmorObject> halten = shared_from_this();
  if (befehl_)
    befehl_->Execute(parameter_);
  else
    MenuItem::Betaetige(*menueeintrag_, false);
  return true;
}

}  // namespace velmor::ui
