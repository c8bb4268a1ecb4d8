/*
 * Implements a row of selectable entries and keeps its single selection consistent. A click, an
 * arrow key or SetSelectedItem sets IsSelected on an entry; the property callback then calls
 * Gewaehlt, which reports to the owning bar through Waehle. Waehle stores the new entry, clears
 * the flag on the old one and raises SelectionChanged. A change of Items runs SelectorBar::Baue,
 * which refills the panel, adopts entries from other parents and settles which flag survives. The
 * bar must already be owned by a shared pointer when that happens, because Baue calls
 * shared_from_this().
 */
#include "ui/controls/navigation/SelectorBar.h"

#include <algorithm>

#include "base/Fehler.h"
#include "graphics/DrawingContext.h"
#include "graphics/Rect.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/KeyGesture.h"
#include "ui/core/Ressourcensuche.h"
#include "ui/core/Themeschluessel.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {

// ---------------------------------------------------------------------------------------------
// SelectorBarItem

const Typ& SelectorBarItem::KlassenTyp() {
  static const Typ typ("SelectorBarItem", &ButtonBase::KlassenTyp(), &SelectorBarItem::Einrichten);
  return typ;
}

void SelectorBarItem::Einrichten() {
  TextBlock::KlassenTyp().StelleInitialisiert();
  PathIcon::KlassenTyp().StelleInitialisiert();
  StackPanel::KlassenTyp().StelleInitialisiert();
  TextProperty = VelmorProperty<>::Register<SelectorBarItem, std::string>(
      "Text", PropertyMetadata<std::string>{
                  .Changed = [](VelmorObject& o, const std::string&, const std::string& neu) {
                    // The automation name follows the text, so assistive technology announces what
                    // the entry shows; the content is then rebuilt from the new value.
                    auto& e = static_cast<SelectorBarItem&>(o);
                    e.AutomationDaten().SetName(neu);
                    e.Baue();
                  }});
  IconProperty = VelmorProperty<>::Register<SelectorBarItem, GeometrieRef>(
      "Icon", PropertyMetadata<GeometrieRef>{
                  .Changed = [](VelmorObject& o, const GeometrieRef&, const GeometrieRef&) {
                    static_cast<SelectorBarItem&>(o).Baue();
                  }});
  IsSelectedProperty = VelmorProperty<>::Register<SelectorBarItem, bool>(
      "IsSelected", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        static_cast<SelectorBarItem&>(o).Gewaehlt(neu);
      }});
}

SelectorBarItem::SelectorBarItem() {
  AutomationDaten().SetRolle(AutomationRolle::Registerkarte);
  SetPadding(Thickness{12, 6, 12, 8});
  Baue();
}

// Builds the content from scratch on each change of text or icon, so references to the former
// TextBlock or PathIcon go stale. Without an icon the row holds the text alone and no gap is
// reserved.
void SelectorBarItem::Baue() {
  auto reihe = Neu<StackPanel>();
  reihe->SetOrientation(Orientation::Horizontal);
  reihe->SetSpacing(6);
  if (GeometrieRef icon = Icon()) {
    auto bild = Neu<PathIcon>();
    bild->SetData(icon);
    bild->SetWidth(16);
    bild->SetHeight(16);
    reihe->Children().Add(bild);
  }
  auto text = Neu<TextBlock>();
  text->SetText(Text());
  text->SetVerticalAlignment(VerticalAlignment::Center);
  reihe->Children().Add(text);
  SetContent(reihe);
}

// Runs after IsSelected has changed. Only turning on is reported to the bar; turning off stays
// local, so that Waehle can clear the old entry without being called back. The index check is
// needed because leiste_ still points to the former bar after an entry has been taken out of its
// Items.
void SelectorBarItem::Gewaehlt(bool gewaehlt) {
  AutomationDaten().SetzeZustand(AutomationZustand::Ausgewaehlt, gewaehlt);
  if (gewaehlt)
    if (const Ref<SelectorBar> leiste = leiste_.lock(); leiste && leiste->IndexVon(this) >= 0)
      leiste->Waehle(std::static_pointer_cast<SelectorBarItem>(shared_from_this()));
  InvalidateVisual();
}

void SelectorBarItem::OnClick() {
  // The selection is made before the base class handles the click, so whatever that triggers
  // already finds the new selection.
  SetIsSelected(true);
  ButtonBase::OnClick();
}

void SelectorBarItem::OnRender(graphics::DrawingContext& kontext) {
  if (!IsSelected())
    return;
  const PinselRef akzent = SuchePinsel(*this, ThemeFarben::Akzent);
  if (!akzent)
    return;
  // The stroke sits on the bottom edge between the horizontal paddings. With padding 12 on both
  // sides and a size of 80 by 36 it starts at x 12 and y 33, 56 wide and 3 high. The width is held
  // at 0 when the entry is narrower than its padding.
  const Thickness p = Padding();
  const double b = Lage().Width, h = Lage().Height;
  kontext.DrawRoundedRectangle(
      akzent, nullptr, graphics::Rect{p.Left, h - kStrich, std::max(b - p.Left - p.Right, 0.0), kStrich}, 1.5,
      1.5);
}

// ---------------------------------------------------------------------------------------------
// SelectorBar

const Typ& SelectorBar::KlassenTyp() {
  static const Typ typ("SelectorBar", &Control::KlassenTyp(), &SelectorBar::Einrichten);
  return typ;
}

void SelectorBar::Einrichten() {
  SelectorBarItem::KlassenTyp().StelleInitialisiert();
}

SelectorBar::SelectorBar() : items_(Neu<ObservableCollection>()), reihe_(Neu<StackPanel>()) {
  AutomationDaten().SetRolle(AutomationRolle::Registerliste);
  SetValue(FocusableProperty, false);
  reihe_->SetOrientation(Orientation::Horizontal);
  itemsAbo_ = items_->CollectionChanged().Abonniere(
      [this](const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&) { Baue(); });
}

// Work that needs shared_from_this(), which is not yet usable in the constructor.
void SelectorBar::NachDemBau() {
  Control::NachDemBau();
  AddVisualChild(reihe_);
  // The bar stores this handler itself, so a strong reference in the capture would form a cycle
  // and keep the bar alive for good.
  const Schwach<SelectorBar> selbst = std::static_pointer_cast<SelectorBar>(shared_from_this());
  pfeil_ = RoutedEventHandler<KeyEventArgs>([selbst](VelmorObject& sender, KeyEventArgs& e) {
    if (const Ref<SelectorBar> leiste = selbst.lock())
      leiste->Pfeil(sender, e);
  });
}

// Items may hold arbitrary objects, so an index out of range, an empty slot and an object of
// another type all yield null. Callers have to test the result.
Ref<SelectorBarItem> SelectorBar::Eintrag(std::int32_t index) const {
  if (index < 0 || index >= items_->Count())
    return nullptr;
  ObjektRef o = items_->Item(index);
  if (!o || !o->TypVon().IstEin(SelectorBarItem::KlassenTyp()))
    return nullptr;
  return std::static_pointer_cast<SelectorBarItem>(o);
}

// Compares by identity and returns the first position, or -1 for null and for strangers. The index
// counts all of Items, including objects that are not entries, and thus matches Eintrag().
std::int32_t SelectorBar::IndexVon(const SelectorBarItem* eintrag) const {
  if (!eintrag)
    return -1;
  const auto& alle = items_->Elemente();
  for (std::size_t i = 0; i < alle.size(); ++i)
    if (alle[i].get() == eintrag)
      return static_cast<std::int32_t>(i);
  return -1;
}

void SelectorBar::SetSelectedItem(const Ref<SelectorBarItem>& eintrag) {
  PruefeZugriff();
  if (!eintrag) {
    Waehle(nullptr);
    return;
  }
  if (IndexVon(eintrag.get()) < 0)
    throw base::ArgumentFehler(kFremd, "value");
  // Goes through the property rather than calling Waehle directly, so the flag, the automation
  // state and the stroke change together with the selection.
  eintrag->SetIsSelected(true);
}

// Does not set the flag on the new entry: callers pass one whose IsSelected is already true, or
// null to clear the selection. The early return keeps SelectionChanged from firing when nothing
// changes. An entry that has since been destroyed locks to null and counts as no selection.
void SelectorBar::Waehle(const Ref<SelectorBarItem>& eintrag) {
  const Ref<SelectorBarItem> alt = gewaehlt_.lock();
  if (alt == eintrag)
    return;
  // Stored before the old entry is cleared, so code that reacts to that change already sees the
  // new selection.
  gewaehlt_ = eintrag;
  if (alt)
    alt->SetIsSelected(false);
  selectionChanged_.Loese(*this, EventArgs{});
}

void SelectorBar::Baue() {
  PruefeZugriff();
  reihe_->Children().Clear();
  const Ref<SelectorBar> selbst = std::static_pointer_cast<SelectorBar>(shared_from_this());
  for (std::int32_t i = 0; i < items_->Count(); ++i) {
    const Ref<SelectorBarItem> e = Eintrag(i);
    // The panel was emptied above, so an entry that already sits in it occurs twice in Items. The
    // second occurrence is skipped, as a visual can have only one parent.
    if (!e || e->VisualParent() == reihe_)
      continue;
    e->leiste_ = selbst;
    // An entry arriving from another bar still hangs in that bar's panel and must be detached
    // before it can be added here.
    if (const Ref<Visual> eltern = e->VisualParent()) {
      if (eltern->TypVon().IstEin(Panel::KlassenTyp())) {
        auto& panel = static_cast<Panel&>(*eltern);
        panel.Children().Remove(e);
        panel.Markiere(true);
      }
    }
    reihe_->Children().Add(e);
    // Entries survive a rebuild, so the handler is removed first; otherwise it would be attached
    // once more with every change and one key press would run it repeatedly.
    e->RemoveHandler(KeyDownEvent, pfeil_);
    e->AddHandler(KeyDownEvent, pfeil_);
  }
  // A selected entry that has left Items is dropped first, which also clears its flag. Only then
  // may an entry that arrived with IsSelected set take its place, and the first one in order wins.
  const Ref<SelectorBarItem> gewaehlt = gewaehlt_.lock();
  if (gewaehlt && IndexVon(gewaehlt.get()) < 0)
    Waehle(nullptr);
  if (!gewaehlt_.lock()) {
    for (std::int32_t i = 0; i < items_->Count(); ++i)
      if (const Ref<SelectorBarItem> e = Eintrag(i); e && e->IsSelected()) {
        Waehle(e);
        break;
      }
  }
  // Nur der gewählte behält seinen Strich.
  const Ref<SelectorBarItem> jetzt = gewaehlt_.lock();
  // If A and C both arrive selected, A was taken above and C is cleared here. This does not call
  // Waehle, since Gewaehlt reports only switching on.
  for (std::int32_t i = 0; i < items_->Count(); ++i)
    if (const Ref<SelectorBarItem> e = Eintrag(i); e && e != jetzt && e->IsSelected())
      e->SetIsSelected(false);
  Markiere(true);
}

void SelectorBar::Pfeil(VelmorObject& sender, KeyEventArgs& e) {
  if (e.Handled || e.Modifikatoren != ModifierKeys::None ||
      !sender.TypVon().IstEin(SelectorBarItem::KlassenTyp()))
    return;
  const std::int32_t i = IndexVon(static_cast<SelectorBarItem*>(&sender));
  const std::int32_t n = items_->Count();
  std::int32_t ziel = -1;
  // Switches on the key as mapped for the bar's reading direction rather than on the raw key, so
  // the cases can treat Left as previous and Right as next.
  switch (Schreibrichtung::Waagrecht(this, e.Key)) {
    case Key::End:
      ziel = n - 1;
      break;
    case Key::Home:
      ziel = 0;
      break;
    case Key::Left:
      ziel = i - 1;
      break;
    case Key::Right:
      ziel = i + 1;
      break;
    default:
      return;
  }
  // With three entries, Right on index 2 gives 3 and ends here without wrapping. The key stays
  // unhandled at the ends, so others may still use it. The test of i matters too: from -1, Right
  // would otherwise land on 0.
  if (i < 0 || ziel < 0 || ziel >= n)
    return;
  // An object in Items that is not an entry stops the movement; it is not skipped.
  const Ref<SelectorBarItem> t = Eintrag(ziel);
  if (!t)
    return;
  e.Handled = true;
  t->SetIsSelected(true);
  t->Focus();
}

graphics::Size SelectorBar::MeasureOverride(double breite, double hoehe) {
  reihe_->Measure(breite, hoehe);
  return reihe_->Bedarf();
}

graphics::Size SelectorBar::ArrangeOverride(double breite, double hoehe) {
  reihe_->Arrange(0, 0, breite, hoehe);
  return {breite, hoehe};
}

}  // namespace velmor::ui
