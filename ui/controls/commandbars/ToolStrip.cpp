/*
 * Gives each toolbar alias its own type name on top of its base type and reads or writes the
 * content of its entries as text.
 */
#include "ui/controls/commandbars/ToolStrip.h"

#include "ui/core/Zeichenkette.h"

namespace velmor::ui {

const Typ& ToolStrip::KlassenTyp() {
  static const Typ typ("ToolStrip", &ToolBar::KlassenTyp());
  return typ;
}

const Typ& ToolStripContainer::KlassenTyp() {
  static const Typ typ("ToolStripContainer", &ToolBarTray::KlassenTyp());
  return typ;
}

const Typ& ToolStripButton::KlassenTyp() {
  static const Typ typ("ToolStripButton", &Button::KlassenTyp());
  return typ;
}

const Typ& ToolStripLabel::KlassenTyp() {
  static const Typ typ("ToolStripLabel", &Label::KlassenTyp());
  return typ;
}

const Typ& ToolStripDropDownButton::KlassenTyp() {
  static const Typ typ("ToolStripDropDownButton", &DropDownButton::KlassenTyp());
  return typ;
}

const Typ& ToolStripSplitButton::KlassenTyp() {
  static const Typ typ("ToolStripSplitButton", &SplitButton::KlassenTyp());
  return typ;
}

const Typ& ToolStripSeparator::KlassenTyp() {
  static const Typ typ("ToolStripSeparator", &Separator::KlassenTyp());
  return typ;
}

// Content that is not text and missing content both read as an empty string, so the caller cannot
// tell them from an empty text.
std::string Inhaltstext::Lies(const ContentControl& c) {
  const Ref<VelmorObject> inhalt = c.Content();
  const std::string* text = Zeichenkette::TextVon(inhalt.get());
  return text ? *text : std::string();
}

// An empty string is still set as content; only a missing value removes the content.
void Inhaltstext::Schreibe(ContentControl& c, std::optional<std::string> text) {
  if (text)
    c.SetContent(std::move(*text));
  else
    c.SetContent(Ref<VelmorObject>());
}

}  // namespace velmor::ui
