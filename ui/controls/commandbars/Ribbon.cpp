/*
 * Turns the lists of tabs, groups and quick access elements, together with the ribbon's
 * properties, into visual children. The collections' mutators and the property callbacks lead to
 * ReiterGeaendert, which does nothing until the template has handed over its parts through
 * OrdneVorlage. It settles the selection first, then has BaueKopfzeile fill the header row, and
 * finally matches the strip's children to the groups. Choosing another tab by click only writes
 * SelectedIndex, so it comes back along the same path.
 */
#include "ui/controls/commandbars/Ribbon.h"

#include <algorithm>
#include <cmath>

#include "base/Fehler.h"
#include "graphics/Brush.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Border.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/EventManager.h"
#include "ui/core/Gesten.h"
#include "ui/core/GestenArgs.h"
#include "ui/core/Popup.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/Grid.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {

// The header declares these instantiations extern, so exactly one translation unit has to provide
// them.
template class VelmorProperty<RibbonDarstellung>;
template class Wertspeicher<RibbonDarstellung>;

namespace {

constexpr const char* kReiterVergeben = "Der Reiter gehört schon zu einem Ribbon.";
constexpr const char* kMenueVergeben = "Das Menü gehört schon zu einem Ribbon.";

// Downcast by the framework's own type information: null and objects of another type give null, so
// callers can test the result directly.
template <class T>
T* Als(VelmorObject* o) noexcept {
  return o && o->TypVon().IstEin(T::KlassenTyp()) ? static_cast<T*>(o) : nullptr;
}

// Der durchscheinend orange Grund der Köpfe kontextbezogener Reiter.
const PinselRef& Kontextgrund() {
  // One shared instance: BaueKopfzeile compares backgrounds with this pointer to recognise the
  // ones it set itself, which a new brush per call would defeat.
  static const PinselRef p =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color{0x40, 0xF2, 0x8E, 0x2B});
  return p;
}

// Takes the element out of its parent only if that parent is a panel. Under any other parent it
// stays where it is, which is why BaueKopfzeile looks at VisualParent again before adding.
void AusPanelLoesen(UIElement& element) {
  const Ref<Visual> eltern = element.VisualParent();
  if (auto* panel = Als<Panel>(eltern.get())) {
    panel->Children().Remove(std::static_pointer_cast<UIElement>(element.shared_from_this()));
    panel->InvalidateMeasure();
  }
}

}  // namespace

// ---- Gruppen eines Reiters ----

void RibbonGroupCollection::Insert(std::int32_t index, const Ref<RibbonGroup>& gruppe) {
  // The checks come before the list is touched, so a throw leaves the groups and the ribbon
  // unchanged. Groups can be added before the tab has a ribbon; the notification then has no
  // effect.
  reiter_.PruefeZugriff();
  if (!gruppe)
    throw base::ArgumentNullFehler("item");
  PruefeIndex(index, true);
  liste_.insert(liste_.begin() + index, gruppe);
  reiter_.MeldeAenderung();
}

void RibbonGroupCollection::RemoveAt(std::int32_t index) {
  reiter_.PruefeZugriff();
  PruefeIndex(index, false);
  liste_.erase(liste_.begin() + index);
  reiter_.MeldeAenderung();
}

void RibbonGroupCollection::Clear() {
  reiter_.PruefeZugriff();
  liste_.clear();
  reiter_.MeldeAenderung();
}

// ---- Reiter ----

const Typ& RibbonTab::KlassenTyp() {
  static const Typ typ("RibbonTab", &VelmorObject::KlassenTyp(), &RibbonTab::Einrichten);
  return typ;
}

void RibbonTab::Einrichten() {
  // The callbacks ignore old and new values because the rebuild reads the current state of all
  // tabs.
  const auto melde = [](VelmorObject& o) { static_cast<RibbonTab&>(o).MeldeAenderung(); };
  HeaderProperty = VelmorProperty<>::Register<RibbonTab, std::optional<std::string>>(
      "Header", PropertyMetadata<std::optional<std::string>>{
                    .Changed = [melde](VelmorObject& o, const std::optional<std::string>&,
                                       const std::optional<std::string>&) { melde(o); }});
  IsContextualProperty = VelmorProperty<>::Register<RibbonTab, bool>(
      "IsContextual",
      PropertyMetadata<bool>{.Changed = [melde](VelmorObject& o, const bool&, const bool&) { melde(o); }});
  IsVisibleProperty = VelmorProperty<>::Register<RibbonTab, bool>(
      "IsVisible",
      PropertyMetadata<bool>{.DefaultValue = true,
                             .Changed = [melde](VelmorObject& o, const bool&, const bool&) { melde(o); }});
}

RibbonTab::RibbonTab() = default;
RibbonTab::~RibbonTab() = default;

void RibbonTab::MeldeAenderung() {
  // The locked reference keeps the ribbon alive for the whole rebuild.
  if (const Ref<Ribbon> ribbon = Besitzer())
    ribbon->ReiterGeaendert();
}

// ---- Reitersammlung ----

void RibbonTabCollection::Insert(std::int32_t index, const Ref<RibbonTab>& reiter) {
  ribbon_.PruefeZugriff();
  if (!reiter)
    throw base::ArgumentNullFehler("item");
  // This also refuses a tab that is already in this same ribbon, so no tab appears twice. A tab
  // whose former ribbon has been destroyed is accepted, because its weak owner reference then
  // yields null.
  if (reiter->Besitzer())
    throw base::UngueltigeOperationFehler(kReiterVergeben);
  PruefeIndex(index, true);
  liste_.insert(liste_.begin() + index, reiter);
  // shared_from_this needs a ribbon already held by a shared pointer, so tabs cannot be inserted
  // from the ribbon's constructor.
  reiter->SetzeBesitzer(std::static_pointer_cast<Ribbon>(ribbon_.shared_from_this()));
  ribbon_.ReiterGeaendert();
}

void RibbonTabCollection::RemoveAt(std::int32_t index) {
  ribbon_.PruefeZugriff();
  PruefeIndex(index, false);
  const Ref<RibbonTab> reiter = liste_[static_cast<std::size_t>(index)];
  // Clearing the owner lets the tab be inserted again, here or elsewhere, and makes later property
  // changes on it leave this ribbon alone.
  reiter->SetzeBesitzer(nullptr);
  liste_.erase(liste_.begin() + index);
  ribbon_.ReiterGeaendert();
}

void RibbonTabCollection::Clear() {
  ribbon_.PruefeZugriff();
  // Owners are released while the list still names the tabs; after clear() they could no longer be
  // reached from here.
  for (const Ref<RibbonTab>& r : liste_)
    r->SetzeBesitzer(nullptr);
  liste_.clear();
  ribbon_.ReiterGeaendert();
}

// ---- Schnellzugriff ----

void RibbonQuickAccessCollection::Insert(std::int32_t index, const Ref<UIElement>& element) {
  ribbon_.PruefeZugriff();
  if (!element)
    throw base::ArgumentNullFehler("item");
  PruefeIndex(index, true);
  liste_.insert(liste_.begin() + index, element);
  ribbon_.ReiterGeaendert();
}

void RibbonQuickAccessCollection::RemoveAt(std::int32_t index) {
  ribbon_.PruefeZugriff();
  PruefeIndex(index, false);
  // Keeps the element alive until the rebuild has returned, even if the list held the last
  // reference.
  const Ref<UIElement> weg = liste_[static_cast<std::size_t>(index)];
  liste_.erase(liste_.begin() + index);
  // Ein entferntes Element verlässt die Kopfzeile beim Neubau, der sie leert.
  ribbon_.ReiterGeaendert();
}

void RibbonQuickAccessCollection::Clear() {
  ribbon_.PruefeZugriff();
  liste_.clear();
  ribbon_.ReiterGeaendert();
}

// ---- Ribbon ----

const Typ& Ribbon::KlassenTyp() {
  static const Typ typ("Ribbon", &Control::KlassenTyp(), &Ribbon::Einrichten);
  return typ;
}

void Ribbon::Einrichten() {
  TextElement::Bereite();
  const auto neu = [](VelmorObject& o) { static_cast<Ribbon&>(o).ReiterGeaendert(); };
  SelectedIndexProperty = VelmorProperty<>::Register<Ribbon, std::int32_t>(
      "SelectedIndex",
      PropertyMetadata<std::int32_t>{
          .Changed = [neu](VelmorObject& o, const std::int32_t&, const std::int32_t&) { neu(o); },
          .Coerce =
              [](VelmorObject& o, const std::int32_t& w) {
                // With three tabs the limit is 2, so 5 becomes 2 and -1 becomes 0. With no tabs,
                // Count() - 1 is -1; max lifts it to 0, since std::clamp requires that the lower
                // bound not exceed the upper.
                const std::int32_t letzter = std::max(static_cast<Ribbon&>(o).Tabs().Count() - 1, 0);
                return std::clamp(w, 0, letzter);
              }});
  IsMinimizedProperty = VelmorProperty<>::Register<Ribbon, bool>(
      "IsMinimized",
      PropertyMetadata<bool>{.Changed = [neu](VelmorObject& o, const bool&, const bool&) { neu(o); }});
  // The underlying type is unsigned, so one upper bound is enough: 0 and 1 pass, a value cast from
  // 2 is rejected.
  DarstellungProperty = VelmorProperty<>::Register<Ribbon, RibbonDarstellung>(
      "Darstellung",
      PropertyMetadata<RibbonDarstellung>{
          .Changed = [neu](VelmorObject& o, const RibbonDarstellung&, const RibbonDarstellung&) { neu(o); },
          .Validate = [](const RibbonDarstellung& w) { return static_cast<std::uint8_t>(w) <= 1; }});
  EventManager::RegisterClassHandler(&KlassenTyp(), UIElement::KeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) {
                                       static_cast<Ribbon&>(s).Taste(e);
                                     }));
}

Ribbon::Ribbon() {
  AutomationDaten().SetRolle(AutomationRolle::Registerliste);
}

Ribbon::~Ribbon() = default;

// The range check is needed even though the index is clamped: without tabs the index is 0 and
// Count() is 0, so the result is null.
Ref<RibbonTab> Ribbon::SelectedTab() const {
  const std::int32_t i = SelectedIndex();
  return i >= 0 && i < tabs_.Count() ? tabs_[i] : nullptr;
}

// Created on first access; until then BaueKopfzeile skips the quick access section altogether.
RibbonQuickAccessCollection& Ribbon::QuickAccessItems() {
  if (!schnell_)
    schnell_.emplace(*this);
  return *schnell_;
}

void Ribbon::SetApplicationMenu(const Ref<RibbonApplicationMenu>& menue) {
  PruefeZugriff();
  if (menue == menue_)
    return;
  // The same menu has already returned above, so a living owner here means another ribbon.
  // Throwing before any change leaves the current menu in place.
  if (menue && menue->Besitzer())
    throw base::UngueltigeOperationFehler(kMenueVergeben);
  if (menue_) {
    // The old menu is closed while menue_ still points to it, because the Closed handler from
    // OrdneVorlage reaches the menu through menue_.
    if (menue_->IsOpen())
      MenueGeoeffnet(false);
    menue_->SetzeBesitzer(nullptr);
  }
  menue_ = menue;
  if (menue_)
    menue_->SetzeBesitzer(std::static_pointer_cast<Ribbon>(shared_from_this()));
  ReiterGeaendert();
}

// Hidden tabs have no header, so their index gives null just like one out of range.
Ref<ToggleButton> Ribbon::Reiterkopf(std::int32_t index) const {
  const auto i = koepfe_.find(index);
  return i == koepfe_.end() ? nullptr : i->second;
}

std::int32_t Ribbon::ReiterVon(const UIElement* kopf) const noexcept {
  for (const auto& [index, knopf] : koepfe_)
    if (knopf.get() == kopf)
      return index;
  return -1;
}

// Takes over the parts of a newly built template. They are kept only as weak references; the
// visual tree owns them.
void Ribbon::OrdneVorlage(const Ref<StackPanel>& kopfzeile, const Ref<Gruppenleiste>& leiste,
                          const Ref<KeyTipEbene>& ebene, const Ref<ui::Popup>& popup) {
  kopfzeile_ = kopfzeile;
  leiste_ = leiste;
  ebene_ = ebene;
  popup_ = popup;
  // Lets go of the subscription to the previous popup, also when the new template brings none.
  popupAbo_ = {};
  if (popup) {
    const Schwach<Ribbon> selbst = std::static_pointer_cast<Ribbon>(shared_from_this());
    // The popup can close without IsOpen having been written, so the property is brought into line
    // here. If it is already false, nothing is written. The weak capture keeps the handler from
    // prolonging the ribbon's life.
    popupAbo_ = popup->Closed().Abonniere([selbst](ui::Popup&) {
      const Ref<Ribbon> ribbon = selbst.lock();
      if (ribbon && ribbon->menue_ && ribbon->menue_->IsOpen())
        ribbon->menue_->SetIsOpen(false);
    });
    // The application button outlives a template change and must be tied to the new popup. A
    // button created later does this itself in NeuerAnwendungsknopf.
    if (anwendungsknopf_)
      popup->SetPlacementTarget(anwendungsknopf_);
  }
}

ControlTemplateRef Ribbon::StandardVorlage() const {
  return Aufbau();
}

ControlTemplateRef Ribbon::Aufbau() {
  // All ribbons share this one template, so the builder captures nothing and works on the ribbon
  // passed to it.
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<Ribbon>([](Ribbon& ribbon, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto kopfzeile = Neu<StackPanel>();
        kopfzeile->SetOrientation(ui::Orientation::Horizontal);
        auto leiste = Neu<Gruppenleiste>();
        leiste->SetHeight(Gruppenleiste::kHoehe);
        auto grid = Neu<Grid>();
        // Both rows size to their content, so a collapsed strip takes up no height.
        for (int i = 0; i < 2; ++i) {
          auto zeile = Neu<RowDefinition>();
          zeile->SetHeight(GridLength::Auto());
          grid->RowDefinitions().Add(zeile);
        }
        Grid::SetRow(kopfzeile.get(), 0);
        Grid::SetRow(leiste.get(), 1);
        auto ebene = Neu<KeyTipEbene>(std::static_pointer_cast<Ribbon>(ribbon.shared_from_this()));
        Grid::SetRowSpan(ebene.get(), 2);
        grid->Children().Add(kopfzeile);
        grid->Children().Add(leiste);
        grid->Children().Add(ebene);
        auto popup = Neu<ui::Popup>();
        popup->SetPlacement(PlacementMode::Bottom);
        popup->SetStaysOpen(false);
        grid->Children().Add(popup);
        auto rahmen = Neu<Border>();
        k.Binde<PinselRef>(rahmen, Border::BackgroundProperty, Control::BackgroundProperty);
        k.Binde<PinselRef>(rahmen, Border::BorderBrushProperty, Control::BorderBrushProperty);
        k.Binde<Thickness>(rahmen, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
        rahmen->SetChild(grid);
        // The parts must be registered before the rebuild, which returns at once without them.
        // This call also picks up everything that was set before the template existed.
        ribbon.OrdneVorlage(kopfzeile, leiste, ebene, popup);
        ribbon.ReiterGeaendert();
        return rahmen;
      });
  return vorlage;
}

// Safe to call repeatedly: the header row is refilled, while the strip only loses groups that are
// gone and gains those that are missing.
void Ribbon::ReiterGeaendert() {
  const Ref<StackPanel> kopfzeile = Kopfzeile();
  const Ref<Gruppenleiste> leiste = Leiste();
  if (!kopfzeile || !leiste)
    return;
  // Entfernte Reiter können die Auswahl hinter dem letzten lassen; die Begrenzung läuft nur beim
  // Schreiben. Ändert sie den Wert, baut dessen Rückruf neu.
  const std::int32_t vorher = SelectedIndex();
  // With three tabs and index 2, removing one lowers the limit to 1. The change from 2 to 1 has
  // then already run a complete rebuild, so this outer call stops.
  CoerceValue(SelectedIndexProperty);
  if (SelectedIndex() != vorher)
    return;
  // If the selected tab is hidden, the first visible one from the front takes over: with 0 and 2
  // visible and 1 selected, the choice is 0. Writing the index rebuilds, and that pass finds a
  // visible selection. If no tab is visible, the index stays.
  if (const Ref<RibbonTab> gewaehlt = SelectedTab(); gewaehlt && !gewaehlt->IsVisible()) {
    for (std::int32_t i = 0; i < tabs_.Count(); ++i) {
      if (!tabs_[i]->IsVisible())
        continue;
      if (i != SelectedIndex()) {
        SetSelectedIndex(i);
        return;
      }
      break;
    }
  }
  if (menue_)
    for (const Ref<RibbonApplicationMenuItem>& eintrag : menue_->Items())
      MeldeMenueeintrag(*eintrag, *menue_);
  BaueKopfzeile();

  const bool vereinfacht = Darstellung() == RibbonDarstellung::Vereinfacht;
  leiste->SetHeight(vereinfacht ? Gruppenleiste::kEinzeiligeHoehe : Gruppenleiste::kHoehe);
  leiste->SetVisibility(IsMinimized() ? Visibility::Collapsed : Visibility::Visible);
  // Collects the groups of all tabs, not just the selected one, because all of them live in the
  // strip.
  std::vector<Ref<RibbonGroup>> gruppen;
  for (const Ref<RibbonTab>& reiter : tabs_)
    for (const Ref<RibbonGroup>& g : reiter->Groups()) {
      g->SetEinzeilig(vereinfacht);
      gruppen.push_back(g);
    }
  const auto inListe = [&gruppen](const UIElement* e) {
    return std::any_of(gruppen.begin(), gruppen.end(),
                       [e](const Ref<RibbonGroup>& g) { return g.get() == e; });
  };
  // Gathered first and removed afterwards, since removing would alter the child list while it is
  // being iterated. Children that are not groups are left alone.
  std::vector<Ref<UIElement>> weg;
  for (UIElement& kind : leiste->Children())
    if (Als<RibbonGroup>(&kind) && !inListe(&kind))
      weg.push_back(std::static_pointer_cast<UIElement>(kind.shared_from_this()));
  for (const Ref<UIElement>& e : weg)
    leiste->Children().Remove(e);
  for (const Ref<RibbonGroup>& g : gruppen) {
    if (g->VisualParent().get() == leiste.get())
      continue;
    // The group may still sit in another panel, such as the strip of an earlier template, and has
    // to leave it before it gets a new parent.
    AusPanelLoesen(*g);
    leiste->Children().Add(g);
  }
  const Ref<RibbonTab> gewaehlt = SelectedTab();
  for (const Ref<RibbonTab>& reiter : tabs_) {
    // The selected tab can itself be hidden when no tab is visible; then every group is collapsed.
    const bool zeigen = reiter == gewaehlt && reiter->IsVisible();
    for (const Ref<RibbonGroup>& g : reiter->Groups())
      g->SetVisibility(zeigen ? Visibility::Visible : Visibility::Collapsed);
  }
  leiste->InvalidateMeasure();
}

// The click only toggles IsOpen; that property's callback has the ribbon open or close the popup.
// The menu is looked up at click time, so the button stays valid when the menu is replaced. The
// ribbon owns the button, so a strong capture would form a reference cycle.
Ref<Button> Ribbon::NeuerAnwendungsknopf() {
  auto knopf = Neu<Button>();
  knopf->SetPadding(Thickness{12, 4, 12, 4});
  const Schwach<Ribbon> selbst = std::static_pointer_cast<Ribbon>(shared_from_this());
  knopf->AddHandler(ButtonBase::ClickEvent, [selbst](VelmorObject&, RoutedEventArgs&) {
    const Ref<Ribbon> ribbon = selbst.lock();
    if (ribbon && ribbon->menue_)
      ribbon->menue_->SetIsOpen(!ribbon->menue_->IsOpen());
  });
  if (const Ref<ui::Popup> popup = Menuepopup())
    popup->SetPlacementTarget(knopf);
  return knopf;
}

void Ribbon::BaueKopfzeile() {
  const Ref<StackPanel> kopfzeile = Kopfzeile();
  if (!kopfzeile)
    return;
  // Emptying the row releases the reused buttons from their parent, so they can be added again
  // below in fixed order: application button, quick access, tab headers.
  kopfzeile->Children().Clear();
  koepfe_.clear();
  if (menue_) {
    if (!anwendungsknopf_)
      anwendungsknopf_ = NeuerAnwendungsknopf();
    anwendungsknopf_->SetContent(menue_->Header().value_or(std::string()));
    kopfzeile->Children().Add(anwendungsknopf_);
  }
  if (schnell_)
    for (const Ref<UIElement>& e : *schnell_) {
      if (IstGenauRibbonKnopf(e.get()) && RibbonKnopfgroesse(*e) != RibbonItemSize::Small)
        SetzeRibbonKnopfgroesse(*e, RibbonItemSize::Small);
      // An element listed twice is taken out of this row again on its second turn, so it shows
      // once, at its last position. One whose parent is not a panel stays there and is left out
      // here.
      AusPanelLoesen(*e);
      if (!e->VisualParent())
        kopfzeile->Children().Add(e);
    }
  // Ein Reiter behält seinen Kopf über Neubauten: sonst entfernte der erste Klick eines Doppelklicks
  // auf einen noch nicht gewählten Reiter (er wählt und baut neu) den Kopf, den der Gestenerkenner
  // sich gemerkt hat, und das Doppeltippen käme nie an.
  std::vector<std::pair<Schwach<RibbonTab>, Ref<ToggleButton>>> vorrat = std::move(kopfvorrat_);
  // A moved-from vector has unspecified contents, so it is emptied explicitly before being
  // refilled.
  kopfvorrat_.clear();
  const Schwach<Ribbon> selbst = std::static_pointer_cast<Ribbon>(shared_from_this());
  for (std::int32_t i = 0; i < tabs_.Count(); ++i) {
    const Ref<RibbonTab>& reiter = tabs_[i];
    // A hidden tab's header is not carried over into the new stock; the tab gets a fresh one when
    // it is shown again.
    if (!reiter->IsVisible())
      continue;
    Ref<ToggleButton> kopf;
    // Matched by tab, not by position: if tab 0 is removed, the header of tab 1 moves along to
    // index 0. Entries of destroyed tabs lock to null and match nothing.
    for (const auto& [alt, knopf] : vorrat)
      if (alt.lock() == reiter)
        kopf = knopf;
    if (!kopf) {
      kopf = Neu<ToggleButton>();
      kopf->SetPadding(Thickness{12, 4, 12, 4});
      kopf->AutomationDaten().SetRolle(AutomationRolle::Registerkarte);
      // The handler remembers the tab rather than its index, because a reused header can change
      // position. The index is looked up at click time.
      const Schwach<RibbonTab> zu = reiter;
      kopf->AddHandler(ButtonBase::ClickEvent, [selbst, zu](VelmorObject& s, RoutedEventArgs&) {
        const Ref<Ribbon> ribbon = selbst.lock();
        const Ref<RibbonTab> r = zu.lock();
        // A click still arriving from the header of a tab that has since been removed is ignored.
        if (ribbon && r && r->Besitzer() == ribbon)
          ribbon->ReiterGeklickt(static_cast<ToggleButton&>(s), ribbon->Tabs().IndexOf(r.get()));
      });
      kopf->AddHandler(UIElement::DoubleTappedEvent,
                       RoutedEventHandler<TappedEventArgs>([selbst](VelmorObject&, TappedEventArgs&) {
                         if (const Ref<Ribbon> ribbon = selbst.lock())
                           ribbon->SetIsMinimized(!ribbon->IsMinimized());
                       }));
    }
    kopf->SetContent(reiter->Header().value_or(std::string()));
    // Sets the state on every header, which also unchecks the one selected before.
    kopf->SetIsChecked(i == SelectedIndex());
    // A reused header may still carry the contextual brush. It is cleared only if it is exactly
    // that brush, so a background set by other means survives.
    if (reiter->IsContextual())
      kopf->SetBackground(Kontextgrund());
    else if (kopf->Background() == Kontextgrund())
      kopf->ClearValue(Control::BackgroundProperty);
    koepfe_[i] = kopf;
    // The tab is held weakly, so the stock does not keep a removed tab alive.
    kopfvorrat_.emplace_back(reiter, kopf);
    kopfzeile->Children().Add(kopf);
  }
}

void Ribbon::ReiterGeklickt(ToggleButton& kopf, std::int32_t index) {
  // Der Klick auf den schon gewählten Reiter schaltet seinen Kopf aus, ohne dass ein Neubau folgt;
  // dann stünde kein Reiter als gewählt da.
  if (index == SelectedIndex()) {
    if (kopf.IsChecked() != true)
      kopf.SetIsChecked(true);
    return;
  }
  // The property change rebuilds the header row and sets the check marks there.
  SetSelectedIndex(index);
}

}  // namespace velmor::ui
