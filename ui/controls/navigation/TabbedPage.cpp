/*
 * Shows one ContentPage out of a list, with a tab bar above or below it. Each change of the list
 * rebuilds the bar so that entry i stands for child i, and a selection in the bar runs through
 * Geklickt to SetCurrentPage, which swaps the content and tells the pages and listeners. The
 * measure pass decides the bar's side in unten_; arranging and drawing only read it, so they rely
 * on a measure having run.
 */
#include "ui/controls/navigation/TabbedPage.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Fehler.h"
#include "graphics/DrawingContext.h"
#include "graphics/Rect.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/Border.h"
#include "ui/core/Ressourcensuche.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui {

template class VelmorProperty<TabbedPageBarPlacement>;
template class Wertspeicher<TabbedPageBarPlacement>;

const Typ& TabbedPage::KlassenTyp() {
  static const Typ typ("TabbedPage", &Control::KlassenTyp(), &TabbedPage::Einrichten);
  return typ;
}

void TabbedPage::Einrichten() {
  SelectorBar::KlassenTyp().StelleInitialisiert();
  ContentPage::KlassenTyp().StelleInitialisiert();
  BarPlacementProperty = VelmorProperty<>::Register<TabbedPage, TabbedPageBarPlacement>(
      "BarPlacement",
      PropertyMetadata<TabbedPageBarPlacement>{
          .Changed = [](VelmorObject& o, const TabbedPageBarPlacement&,
                        const TabbedPageBarPlacement&) { static_cast<TabbedPage&>(o).Markiere(true); },
          .Validate = [](const TabbedPageBarPlacement& w) { return static_cast<std::uint8_t>(w) <= 2; }});
}

TabbedPage::TabbedPage()
    : children_(Neu<ObservableCollection>()), leiste_(Neu<SelectorBar>()), inhalt_(Neu<Border>()) {
  AutomationDaten().SetRolle(AutomationRolle::Gruppe);
  SetValue(FocusableProperty, false);
  childrenAbo_ = children_->CollectionChanged().Abonniere(
      [this](const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&) { Baue(); });
  leisteAbo_ = leiste_->SelectionChanged().Abonniere([this](SelectorBar&, const EventArgs&) { Geklickt(); });
}

void TabbedPage::NachDemBau() {
  Control::NachDemBau();
  AddVisualChild(leiste_);
  AddVisualChild(inhalt_);
}

// Compares by identity, and a page listed twice is found at its first place. A null page would
// match an empty entry, so SetCurrentPage and Baue test for null before calling.
std::int32_t TabbedPage::IndexVon(const ContentPage* page) const {
  const auto& alle = children_->Elemente();
  for (std::size_t i = 0; i < alle.size(); ++i)
    if (alle[i].get() == page)
      return static_cast<std::int32_t>(i);
  return -1;
}

void TabbedPage::SetCurrentPage(const Ref<ContentPage>& page) {
  PruefeZugriff();
  // Null is allowed and empties the content area; a page outside the list is refused before
  // anything has changed.
  if (page && IndexVon(page.get()) < 0)
    throw base::ArgumentFehler(kFremd, "value");
  if (page == aktuell_)
    return;
  const Ref<ContentPage> alt = aktuell_;
  if (alt)
    alt->MeldeVerschwinden();
  // Must be set before the tab is selected below: that selection can come back through Geklickt,
  // and the second call then stops at the comparison with aktuell_.
  aktuell_ = page;
  inhalt_->SetChild(page);
  if (page)
    if (const Ref<SelectorBarItem> reiter = leiste_->Eintrag(IndexVon(page.get())))
      reiter->SetIsSelected(true);
  if (page)
    page->MeldeErscheinen();
  changed_.Loese(*this, EventArgs{});
}

void TabbedPage::Geklickt() {
  const std::int32_t i = leiste_->IndexVon(leiste_->SelectedItem().get());
  // With nothing selected, or an index beyond the children, the current page stays.
  if (i < 0 || i >= children_->Count())
    return;
  const ObjektRef o = children_->Item(i);
  if (o && o->TypVon().IstEin(ContentPage::KlassenTyp()))
    SetCurrentPage(std::static_pointer_cast<ContentPage>(o));
}

void TabbedPage::Baue() {
  PruefeZugriff();
  leiste_->Items().Clear();
  Ref<ContentPage> erste;
  for (std::int32_t i = 0; i < children_->Count(); ++i) {
    const ObjektRef o = children_->Item(i);
    // Children that are not a ContentPage also get a tab, though a blank one, because Geklickt
    // uses the bar's index directly for children_. Skipping the second of three children would
    // make the last tab open the wrong entry.
    auto reiter = Neu<SelectorBarItem>();
    if (o && o->TypVon().IstEin(ContentPage::KlassenTyp())) {
      const auto& seite = static_cast<const ContentPage&>(*o);
      reiter->SetText(seite.Title());
      reiter->SetIcon(seite.Icon());
      if (!erste)
        erste = std::static_pointer_cast<ContentPage>(o);
    }
    leiste_->Items().Add(reiter);
  }
  // A current page that is still listed only gets its new tab selected and no appear or disappear
  // notice. If it is gone, the first ContentPage takes over, or null when there is none.
  if (aktuell_ && IndexVon(aktuell_.get()) >= 0) {
    if (const Ref<SelectorBarItem> reiter = leiste_->Eintrag(IndexVon(aktuell_.get())))
      reiter->SetIsSelected(true);
    return;
  }
  SetCurrentPage(erste);
}

graphics::Size TabbedPage::MeasureOverride(double breite, double hoehe) {
  const TabbedPageBarPlacement lage = BarPlacement();
  // Auto puts the bar at the bottom only when the width is below kSchmal.
  unten_ =
      lage == TabbedPageBarPlacement::Bottom || (lage == TabbedPageBarPlacement::Auto && breite < kSchmal);
  leiste_->Measure(breite, std::numeric_limits<double>::infinity());
  const graphics::Size b = leiste_->Bedarf();
  // The bar takes its natural height first and the content gets the rest: 300 with a bar of 48
  // leaves 252, while 40 leaves 0 rather than a negative height.
  inhalt_->Measure(breite, std::max(0.0, hoehe - b.Height));
  const graphics::Size c = inhalt_->Bedarf();
  return {std::max(b.Width, c.Width), b.Height + c.Height};
}

graphics::Size TabbedPage::ArrangeOverride(double breite, double hoehe) {
  const double b = leiste_->Bedarf().Height;
  const double c = std::max(0.0, hoehe - b);
  leiste_->Arrange(0, unten_ ? c : 0, breite, b);
  inhalt_->Arrange(0, unten_ ? 0 : b, breite, c);
  // gezeichnet_ holds the side and bar height last painted; a repaint is requested here only when
  // one of them differs.
  if (gezeichnet_.first != unten_ || gezeichnet_.second != b)
    InvalidateVisual();
  return {breite, hoehe};
}

void TabbedPage::OnRender(graphics::DrawingContext& kontext) {
  const double b = leiste_->Bedarf().Height;
  // Recorded before the brush lookup, so a missing brush does not make later arrange passes ask
  // for a repaint again and again.
  gezeichnet_ = {unten_, b};
  const PinselRef flaeche = SuchePinsel(*this, ThemeFarben::LeisteFlaeche);
  if (!flaeche)
    return;
  kontext.DrawRectangle(flaeche, nullptr, graphics::Rect{0, unten_ ? Lage().Height - b : 0, Lage().Width, b});
}

}  // namespace velmor::ui
