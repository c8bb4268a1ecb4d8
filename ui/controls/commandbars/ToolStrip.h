#pragma once

// Zweitnamen der Leistenfamilie in der Art der Formulare: ToolStrip und ToolStripContainer sind
// Werkzeugleiste und Tray, die Einträge sind Knopf, Beschriftung, Klappknopf, geteilter Knopf und
// Trenner mit einer Eigenschaft Text über ihrem Inhalt.

#include <optional>
#include <string>

#include "ui/controls/basic/Button.h"
#include "ui/controls/commandbars/ToolBarTray.h"
#include "ui/controls/menus/HeaderedItemsControl.h"
#include "ui/controls/popups/DropDownButton.h"
#include "ui/controls/popups/SplitButton.h"
#include "ui/core/Label.h"

namespace velmor::ui {

class ToolStrip : public ToolBar {
  VELMOR_TYP()
};

class ToolStripContainer : public ToolBarTray {
  VELMOR_TYP()
};

// Text über Content: lesen gibt den Inhalt, wenn er ein Text ist, sonst den leeren Text;
// schreiben setzt den Inhalt (ohne Wert: keinen).
struct Inhaltstext {
  static std::string Lies(const ContentControl& c);
  static void Schreibe(ContentControl& c, std::optional<std::string> text);
};

class ToolStripButton : public Button {
  VELMOR_TYP()
 public:
  std::string Text() const { return Inhaltstext::Lies(*this); }
  void SetText(std::optional<std::string> w) { Inhaltstext::Schreibe(*this, std::move(w)); }
};

class ToolStripLabel : public Label {
  VELMOR_TYP()
 public:
  std::string Text() const { return Inhaltstext::Lies(*this); }
  void SetText(std::optional<std::string> w) { Inhaltstext::Schreibe(*this, std::move(w)); }
};

// In einer Leiste wie ein Knopf: Leistenstil und Überlauf.
class ToolStripDropDownButton : public DropDownButton {
  VELMOR_TYP()
 public:
  std::string Text() const { return Inhaltstext::Lies(*this); }
  void SetText(std::optional<std::string> w) { Inhaltstext::Schreibe(*this, std::move(w)); }
};

// Kein Knopf: in einer Leiste ohne Leistenstil und nie im Überlauf.
class ToolStripSplitButton : public SplitButton {
  VELMOR_TYP()
 public:
  std::string Text() const { return Inhaltstext::Lies(*this); }
  void SetText(std::optional<std::string> w) { Inhaltstext::Schreibe(*this, std::move(w)); }
};

class ToolStripSeparator : public Separator {
  VELMOR_TYP()
};

}  // namespace velmor::ui
