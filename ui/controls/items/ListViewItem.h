#pragma once

// Der Container der ListView: unter einer GridView zeigt er eine Tabellenzeile (seinen
// GridViewRowPresenter, einmal angelegt und beim Wiederverwenden neu gefüllt), sonst das Element.
// Die Inhaltsausrichtung folgt der Ansicht: gestreckt für Zeilen und Tabelle, mittig für Symbole,
// links für Kacheln.

#include "ui/controls/items/ListBoxItem.h"
#include "ui/core/IList.h"

namespace velmor::ui {

class GridViewRowPresenter;
class ViewBase;

class ListViewItem : public ListBoxItem {
  VELMOR_TYP()
 public:
  ListViewItem();

  void Zeige(ViewBase* ansicht, const ObjektRef& element);
  const Ref<GridViewRowPresenter>& Zeile() const noexcept { return zeile_; }

 private:
  Ref<GridViewRowPresenter> zeile_;
};

}  // namespace velmor::ui
