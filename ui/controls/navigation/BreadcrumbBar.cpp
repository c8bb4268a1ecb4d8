/*
 * Shows a path as a row of buttons with chevrons between them and folds the leading ones behind an
 * ellipsis button when space runs out. A new or changed source leads to Baue, which recreates the
 * row. Measuring then decides how many entries are folded, and arranging and the overflow menu
 * rely on that count. Clicks in the row and in the menu both end in Melde with the entry's index.
 */
#include "ui/controls/navigation/BreadcrumbBar.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/menus/MenuFlyout.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/INotifyCollectionChanged.h"
#include "ui/core/KeyGesture.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Symbole.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui {

const Typ& BreadcrumbBar::KlassenTyp() {
  static const Typ typ("BreadcrumbBar", &Control::KlassenTyp(), &BreadcrumbBar::Einrichten);
  return typ;
}

// Sets up the types whose properties the bar uses before registering its own.
void BreadcrumbBar::Einrichten() {
  Button::KlassenTyp().StelleInitialisiert();
  PathIcon::KlassenTyp().StelleInitialisiert();
  TextElement::KlassenTyp().StelleInitialisiert();
  ItemsSourceProperty = VelmorProperty<>::Register<BreadcrumbBar, ObjektRef>(
      "ItemsSource",
      PropertyMetadata<ObjektRef>{.Changed = [](VelmorObject& o, const ObjektRef& alt, const ObjektRef& neu) {
        static_cast<BreadcrumbBar&>(o).QuelleGeaendert(alt, neu);
      }});
}

// The ellipsis button exists from the start, so measuring can use it even without a source. Its
// click handler waits for NachDemBau, because shared_from_this() does not work in a constructor.
BreadcrumbBar::BreadcrumbBar() : mehr_(Neu<Button>()) {
  SetValue(FocusableProperty, false);
  SetValue(ClipToBoundsProperty, true);
  AutomationDaten().SetRolle(AutomationRolle::Liste);
  mehr_->SetContent(std::string("\u2026"));
  mehr_->SetPadding(Thickness{6, 2, 6, 2});
  mehr_->SetValue(FocusableProperty, true);
  mehr_->AutomationDaten().SetName(std::string(Standardtexte::Text(Standardtext::WeitereOptionen)));
}

void BreadcrumbBar::NachDemBau() {
  Control::NachDemBau();
  AddVisualChild(mehr_);
  const Schwach<BreadcrumbBar> selbst = std::static_pointer_cast<BreadcrumbBar>(shared_from_this());
  mehr_->AddHandler(ButtonBase::ClickEvent, [selbst](VelmorObject&, RoutedEventArgs&) {
    if (const Ref<BreadcrumbBar> b = selbst.lock())
      b->ZeigeVersteckte();
  });
}

// The subscription is reset first, so none is kept when the new source is null or does not report
// changes. Baue runs in either case, and a null source empties the row.
void BreadcrumbBar::QuelleGeaendert(const ObjektRef&, const ObjektRef& neu) {
  quelleAbo_ = {};
  if (auto* melder = dynamic_cast<INotifyCollectionChanged*>(neu.get())) {
    const Schwach<BreadcrumbBar> selbst = std::static_pointer_cast<BreadcrumbBar>(shared_from_this());
    quelleAbo_ = melder->CollectionChanged().Abonniere(
        [selbst](const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&) {
          if (const Ref<BreadcrumbBar> b = selbst.lock())
            b->Baue();
        });
  }
  Baue();
}

// Recreates everything instead of applying single changes. Afterwards n entries have n buttons and
// n - 1 separators, with trenner_[i] standing right after knoepfe_[i]; measuring and arranging
// depend on this pairing.
void BreadcrumbBar::Baue() {
  PruefeZugriff();
  for (const Ref<Button>& k : knoepfe_)
    RemoveVisualChild(k);
  for (const Ref<PathIcon>& t : trenner_)
    RemoveVisualChild(t);
  knoepfe_.clear();
  trenner_.clear();
  eintraege_.clear();

  const ObjektRef quelle = ItemsSource();
  if (auto* folge = dynamic_cast<IEnumerable*>(quelle.get())) {
    // Der Lauf gibt beim Abbau frei, was er hält.
    const std::unique_ptr<IEnumerator> lauf = folge->GetEnumerator();
    // The limit is tested before MoveNext, so an endless source stops at kEintraege and no surplus
    // element is fetched.
    while (lauf && eintraege_.size() < kEintraege && lauf->MoveNext())
      eintraege_.push_back(lauf->Current());
  }

  const Schwach<BreadcrumbBar> selbst = std::static_pointer_cast<BreadcrumbBar>(shared_from_this());
  for (std::size_t i = 0; i < eintraege_.size(); ++i) {
    // The handlers copy the index, which refers to the list of this build.
    const auto index = static_cast<std::int32_t>(i);
    auto knopf = Neu<Button>();
    // A null entry gets an empty button instead of being dropped, so button and entry indices stay
    // equal.
    knopf->SetContent(eintraege_[i] ? eintraege_[i]->ToString() : std::string());
    knopf->SetPadding(Thickness{4, 2, 4, 2});
    knopf->AutomationDaten().SetRolle(AutomationRolle::Verweis);
    knopf->AddHandler(ButtonBase::ClickEvent, [selbst, index](VelmorObject&, RoutedEventArgs&) {
      if (const Ref<BreadcrumbBar> b = selbst.lock())
        b->Melde(index);
    });
    knopf->AddHandler(KeyDownEvent, [selbst, index](VelmorObject&, KeyEventArgs& e) {
      if (const Ref<BreadcrumbBar> b = selbst.lock())
        b->Pfeil(index, e);
    });
    knoepfe_.push_back(knopf);
    AddVisualChild(knopf);
    if (i + 1 < eintraege_.size()) {
      auto trenner = Neu<PathIcon>();
      trenner->SetData(Symbole::ChevronRechts());
      trenner->SetWidth(10);
      trenner->SetHeight(10);
      trenner->SetMargin(Thickness{2, 0, 2, 0});
      trenner->SetValue(IsHitTestVisibleProperty, false);
      trenner_.push_back(trenner);
      AddVisualChild(trenner);
    }
  }
  // The last entry, the end of the path, is set in a heavier weight.
  if (!knoepfe_.empty())
    TextElement::SetFontWeight(*knoepfe_.back(), 600);
  Markiere(true);
}

// Measures all parts at their natural width, then folds from the front until the rest fits. Take
// four buttons of 100, separators of 14 and an ellipsis of 30, with 300 available: the sum is 442,
// folding the first gives 442 - 114 + 44 = 372, and folding the second gives 258, so geklappt_ is
// 2.
graphics::Size BreadcrumbBar::MeasureOverride(double breite, double) {
  constexpr double unendlich = std::numeric_limits<double>::infinity();
  mehr_->Measure(unendlich, unendlich);
  double hoehe = mehr_->Bedarf().Height;
  double summe = 0;
  for (const Ref<Button>& k : knoepfe_) {
    k->Measure(unendlich, unendlich);
    hoehe = std::max(hoehe, k->Bedarf().Height);
    summe += k->Bedarf().Width;
  }
  for (const Ref<PathIcon>& t : trenner_) {
    t->Measure(unendlich, unendlich);
    summe += t->Bedarf().Width;
  }
  geklappt_ = 0;
  const auto n = static_cast<std::int32_t>(knoepfe_.size());
  // The last button never folds, which also keeps trenner_[k] in range. The count is signed, so an
  // empty row compares 0 with -1 and skips the loop.
  while (summe > breite && geklappt_ < n - 1) {
    const auto k = static_cast<std::size_t>(geklappt_);
    summe -= knoepfe_[k]->Bedarf().Width + trenner_[k]->Bedarf().Width;
    // The first fold brings in the ellipsis and its separator; later folds only remove width.
    if (k == 0)
      summe += mehr_->Bedarf().Width + trenner_[0]->Bedarf().Width;
    ++geklappt_;
  }
  // The last button alone may be wider than the space, so the result is capped at a finite width.
  return {std::isfinite(breite) ? std::min(summe, breite) : summe, hoehe};
}

// Uses geklappt_ from the preceding measure. With four entries and two folded, the order is
// ellipsis, separator 0, button 2, separator 2, button 3.
graphics::Size BreadcrumbBar::ArrangeOverride(double breite, double hoehe) {
  double x = 0;
  const auto lege = [&](UIElement& e) {
    const graphics::Size b = e.Bedarf();
    e.Arrange(x, (hoehe - b.Height) / 2, b.Width, b.Height);
    x += b.Width;
  };
  // Folded parts stay children of the bar and are placed at kGeparkt with their own size.
  const auto weg = [](UIElement& e) {
    const graphics::Size b = e.Bedarf();
    e.Arrange(kGeparkt, 0, b.Width, b.Height);
  };
  const std::int32_t c = geklappt_;
  if (c > 0) {
    lege(*mehr_);
    // Separator 0 now follows the ellipsis. Something is folded only with at least two entries, so
    // it exists.
    lege(*trenner_[0]);
  } else {
    weg(*mehr_);
  }
  // Keeps the ellipsis out of focus navigation while nothing is folded, and writes only when the
  // value differs.
  if (mehr_->GetValue(FocusableProperty) != (c > 0))
    mehr_->SetValue(FocusableProperty, c > 0);
  for (std::size_t i = 0; i < knoepfe_.size(); ++i) {
    const bool sichtbar = static_cast<std::int32_t>(i) >= c;
    Button& k = *knoepfe_[i];
    if (k.GetValue(FocusableProperty) != sichtbar)
      k.SetValue(FocusableProperty, sichtbar);
    if (!sichtbar) {
      weg(k);
      // Separator 0 is left out here because it was already placed after the ellipsis; parking it
      // would undo that.
      if (i >= 1)
        weg(*trenner_[i]);
    } else {
      lege(k);
      if (i < trenner_.size())
        lege(*trenner_[i]);
    }
  }
  return {breite, hoehe};
}

// The key is compared after passing through Schreibrichtung::Waagrecht. Keys with modifiers and
// events already handled are left alone.
void BreadcrumbBar::Pfeil(std::int32_t index, KeyEventArgs& e) {
  const Key taste = Schreibrichtung::Waagrecht(this, e.Key);
  if (e.Handled || e.Modifikatoren != ModifierKeys::None)
    return;
  std::int32_t ziel;
  if (taste == Key::Left)
    ziel = index - 1;
  else if (taste == Key::Right)
    ziel = index + 1;
  else
    return;
  // At either end the event stays unhandled, so it can still be used elsewhere.
  if (ziel < 0 || ziel >= static_cast<std::int32_t>(knoepfe_.size()))
    return;
  e.Handled = true;
  knoepfe_[static_cast<std::size_t>(ziel)]->Focus();
}

void BreadcrumbBar::ZeigeVersteckte() {
  menue_ = Neu<MenuFlyout>();
  const Schwach<BreadcrumbBar> selbst = std::static_pointer_cast<BreadcrumbBar>(shared_from_this());
  // Folded entries are the first ones, so the menu row's number is also the entry's index. The
  // second bound matters because geklappt_ dates from the last measure, and the row may have been
  // rebuilt shorter since.
  for (std::int32_t i = 0; i < geklappt_ && i < static_cast<std::int32_t>(knoepfe_.size()); ++i) {
    auto zeile = Neu<MenuFlyoutItem>();
    const ObjektRef inhalt = knoepfe_[static_cast<std::size_t>(i)]->Content();
    const std::string* text = Zeichenkette::TextVon(inhalt.get());
    // Content without text gives an empty row, so the numbering stays intact.
    zeile->SetHeader(text ? *text : std::string());
    zeile->AddHandler(MenuItem::ClickEvent, [selbst, i](VelmorObject&, RoutedEventArgs&) {
      if (const Ref<BreadcrumbBar> b = selbst.lock())
        b->Melde(i);
    });
    menue_->Items().Add(zeile);
  }
  menue_->ZeigeAn(mehr_.get());
}

// An index can come from a menu opened before the source shrank, so it is checked against the
// present entries. The event carries the source object itself, not its text.
void BreadcrumbBar::Melde(std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= eintraege_.size())
    return;
  BreadcrumbBarItemClickedEventArgs a;
  a.Item = eintraege_[static_cast<std::size_t>(index)];
  a.Index = index;
  itemClicked_.Loese(*this, a);
}

}  // namespace velmor::ui
