/*
 * Switches a container between table row and plain element. The list calls Zeige when it prepares
 * a container and again when its view changes, so each call must also undo what the previous view
 * left behind.
 */
#include "ui/controls/items/ListViewItem.h"

#include "ui/controls/items/GridView.h"
#include "ui/controls/items/GridViewRowPresenter.h"

namespace velmor::ui {

const Typ& ListViewItem::KlassenTyp() {
  static const Typ typ("ListViewItem", &ListBoxItem::KlassenTyp());
  return typ;
}

ListViewItem::ListViewItem() = default;

void ListViewItem::Zeige(ViewBase* ansicht, const ObjektRef& element) {
  PruefeZugriff();
  ui::HorizontalAlignment ausrichtung = ui::HorizontalAlignment::Stretch;
  if (ansicht && ansicht->TypVon().IstEin(GridView::KlassenTyp())) {
    if (!zeile_)
      zeile_ = Neu<GridViewRowPresenter>();
    zeile_->Zeige(static_cast<GridView*>(ansicht), element);
    // Setting the content again is skipped if the row is already in place.
    if (Content() != zeile_)
      SetValue(ContentProperty, ObjektRef(zeile_), Vorrang::Lokal);
  } else {
    // Only a content that is the row itself is replaced; anything else stays. The row gives up
    // view and element first.
    if (zeile_ && Content() == zeile_) {
      zeile_->Zeige(nullptr, nullptr);
      SetValue(ContentProperty, element, Vorrang::Lokal);
    }
    if (ansicht && ansicht->TypVon().IstEin(IconView::KlassenTyp()))
      ausrichtung = ui::HorizontalAlignment::Center;
    else if (ansicht && ansicht->TypVon().IstEin(TileView::KlassenTyp()))
      ausrichtung = ui::HorizontalAlignment::Left;
  }
  // Set in every case, so a container coming from an icon view loses its centring.
  SetValue(HorizontalContentAlignmentProperty, ausrichtung, Vorrang::Lokal);
}

}  // namespace velmor::ui
