/*
 * Shows the top page of a stack under a bar with back or menu button, title and toolbar items.
 * Pushing, popping and replacing the root change stapel_ and the page's besitzer_ together, then
 * call Zeige, which swaps the content and lets Aktualisiere rebuild the bar. Pages find their way
 * back through besitzer_: a changed toolbar list or attached switch refreshes the bar of the
 * NavigationPage that holds them. The control tree is built in the constructor, while the click
 * handlers wait for NachDemBau because they need a shared pointer to the object.
 */
#include "ui/controls/navigation/NavigationPage.h"

#include <algorithm>

#include "base/Fehler.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/menus/MenuFlyout.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/Border.h"
#include "ui/core/EventManager.h"
#include "ui/core/Ressourcensuche.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Symbole.h"
#include "ui/core/Themeschluessel.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {

// ---------------------------------------------------------------------------------------------
// ToolbarItem

const Typ& ToolbarItem::KlassenTyp() {
  static const Typ typ("ToolbarItem", &VelmorObject::KlassenTyp(), nullptr);
  return typ;
}

// Toolbar button and overflow row both end here, so subscribers to the item need not know where it
// is shown.
void ToolbarItem::Melde() {
  clicked_.Loese(*this, EventArgs{});
}

// ---------------------------------------------------------------------------------------------
// ContentPage

const Typ& ContentPage::KlassenTyp() {
  static const Typ typ("ContentPage", &Page::KlassenTyp(), &ContentPage::Einrichten);
  return typ;
}

// Initialises NavigationPage along with the page type, so that the attached switches it registers
// exist for pages created before any NavigationPage.
void ContentPage::Einrichten() {
  NavigationPage::KlassenTyp().StelleInitialisiert();
}

ContentPage::ContentPage() : toolbarItems_(Neu<ObservableCollection>()) {
  AutomationDaten().SetRolle(AutomationRolle::Gruppe);
  // A change to the item list rebuilds the bar of the holder. While the page is on no stack,
  // besitzer_ yields nothing and the change has no effect until the page is shown.
  toolbarAbo_ = toolbarItems_->CollectionChanged().Abonniere(
      [this](const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&) {
        if (const Ref<NavigationPage> n = besitzer_.lock())
          n->Aktualisiere();
      });
}

// Stores the icon without a refresh, as Aktualisiere does not read it.
void ContentPage::SetIcon(const GeometrieRef& w) {
  PruefeZugriff();
  icon_ = w;
}

void ContentPage::MeldeErscheinen() {
  appearing_.Loese(*this, EventArgs{});
}

void ContentPage::MeldeVerschwinden() {
  disappearing_.Loese(*this, EventArgs{});
}

// ---------------------------------------------------------------------------------------------
// NavigationPage

const Typ& NavigationPage::KlassenTyp() {
  static const Typ typ("NavigationPage", &Control::KlassenTyp(), &NavigationPage::Einrichten);
  return typ;
}

// The switches are attached properties and can sit on objects of other types; only a ContentPage
// held by a NavigationPage has a bar to refresh.
void NavigationPage::SchalterGeaendert(VelmorObject& o) {
  if (!o.TypVon().IstEin(ContentPage::KlassenTyp()))
    return;
  if (const Ref<NavigationPage> n = static_cast<ContentPage&>(o).Besitzer())
    n->Aktualisiere();
}

void NavigationPage::Einrichten() {
  TextBlock::KlassenTyp().StelleInitialisiert();
  TextElement::KlassenTyp().StelleInitialisiert();
  Button::KlassenTyp().StelleInitialisiert();
  const auto schalter = [](VelmorObject& o, const bool&, const bool&) { SchalterGeaendert(o); };
  HasNavigationBarProperty = VelmorProperty<>::RegisterAttached<NavigationPage, bool>(
      "HasNavigationBar", PropertyMetadata<bool>{.DefaultValue = true, .Changed = schalter});
  HasBackButtonProperty = VelmorProperty<>::RegisterAttached<NavigationPage, bool>(
      "HasBackButton", PropertyMetadata<bool>{.DefaultValue = true, .Changed = schalter});
  BarBackgroundProperty = VelmorProperty<>::Register<NavigationPage, PinselRef>(
      "BarBackground",
      PropertyMetadata<PinselRef>{.Changed = [](VelmorObject& o, const PinselRef&, const PinselRef&) {
        static_cast<NavigationPage&>(o).Aktualisiere();
      }});
  EventManager::RegisterClassHandler(
      &KlassenTyp(), ZurueckEvent,
      RoutedEventHandler<RoutedEventArgs>(
          [](VelmorObject& s, RoutedEventArgs& e) { static_cast<NavigationPage&>(s).Zurueck(e); }));
}

// Static, so it can be called before a NavigationPage exists; the type is initialised first
// because that is what registers the property. The other three accessors follow the same pattern,
// and a null page throws in each.
bool NavigationPage::GetHasNavigationBar(const VelmorObject* page) {
  if (!page)
    throw base::ArgumentNullFehler("page");
  KlassenTyp().StelleInitialisiert();
  return page->GetValue(HasNavigationBarProperty);
}

void NavigationPage::SetHasNavigationBar(VelmorObject* page, bool wert) {
  if (!page)
    throw base::ArgumentNullFehler("page");
  KlassenTyp().StelleInitialisiert();
  page->SetValue(HasNavigationBarProperty, wert);
}

bool NavigationPage::GetHasBackButton(const VelmorObject* page) {
  if (!page)
    throw base::ArgumentNullFehler("page");
  KlassenTyp().StelleInitialisiert();
  return page->GetValue(HasBackButtonProperty);
}

void NavigationPage::SetHasBackButton(VelmorObject* page, bool wert) {
  if (!page)
    throw base::ArgumentNullFehler("page");
  KlassenTyp().StelleInitialisiert();
  page->SetValue(HasBackButtonProperty, wert);
}

namespace {

Ref<PathIcon> Sinnbild(const GeometrieRef& geometrie) {
  auto bild = Neu<PathIcon>();
  bild->SetData(geometrie);
  bild->SetWidth(16);
  bild->SetHeight(16);
  return bild;
}

// The name is passed separately for accessibility, since a button with only an icon has no text to
// read out.
Ref<Button> Leistenknopf(std::string_view name) {
  auto knopf = Neu<Button>();
  knopf->SetPadding(Thickness{10, 6, 10, 6});
  knopf->AutomationDaten().SetName(std::string(name));
  return knopf;
}

PageNavigationEventArgs Ereignisdaten(const Ref<ContentPage>& seite) {
  PageNavigationEventArgs a;
  a.Page = seite;
  return a;
}

}  // namespace

NavigationPage::NavigationPage()
    : wurzel_(Neu<DockPanel>()),
      leiste_(Neu<Border>()),
      leistenPanel_(Neu<DockPanel>()),
      zurueck_(Leistenknopf(Standardtexte::Text(Standardtext::Zurueck))),
      menue_(Leistenknopf(Standardtexte::Text(Standardtext::Navigation))),
      mehr_(Neu<Button>()),
      titel_(Neu<TextBlock>()),
      werkzeuge_(Neu<StackPanel>()),
      inhalt_(Neu<Border>()) {
  AutomationDaten().SetRolle(AutomationRolle::Gruppe);
  SetValue(FocusableProperty, false);

  zurueck_->SetContent(Sinnbild(Symbole::PfeilLinks()));
  menue_->SetContent(Sinnbild(Symbole::Menue()));
  menue_->SetVisibility(Visibility::Collapsed);
  mehr_->SetContent(std::string("\u2026"));
  mehr_->SetVisibility(Visibility::Collapsed);
  mehr_->AutomationDaten().SetName(std::string(Standardtexte::Text(Standardtext::WeitereOptionen)));

  titel_->SetVerticalAlignment(VerticalAlignment::Center);
  titel_->SetMargin(Thickness{8, 0, 8, 0});
  titel_->SetTextTrimming(TextTrimming::CharacterEllipsis);
  TextElement::SetFontWeight(*titel_, 600);
  TextElement::SetFontSize(*titel_, 18);

  werkzeuge_->SetOrientation(Orientation::Horizontal);
  werkzeuge_->SetSpacing(4);

  DockPanel::SetDock(menue_.get(), Dock::Left);
  DockPanel::SetDock(zurueck_.get(), Dock::Left);
  DockPanel::SetDock(mehr_.get(), Dock::Right);
  DockPanel::SetDock(werkzeuge_.get(), Dock::Right);
  // The order of adding is the docking order: mehr_ comes before werkzeuge_ and so takes the outer
  // right edge, and titel_ comes last to get the space left over.
  leistenPanel_->Children().Add(menue_);
  leistenPanel_->Children().Add(zurueck_);
  leistenPanel_->Children().Add(mehr_);
  leistenPanel_->Children().Add(werkzeuge_);
  leistenPanel_->Children().Add(titel_);

  leiste_->SetValue(FrameworkElement::MinHeightProperty, 48.0);
  leiste_->SetPadding(Thickness{4, 4, 4, 4});
  leiste_->SetChild(leistenPanel_);
  DockPanel::SetDock(leiste_.get(), Dock::Top);
  wurzel_->Children().Add(leiste_);
  wurzel_->Children().Add(inhalt_);
}

// shared_from_this works only once a shared pointer owns the object, so this cannot move into the
// constructor. The click handlers hold the page weakly; a strong reference would form a cycle
// through its own buttons.
void NavigationPage::NachDemBau() {
  Control::NachDemBau();
  AddVisualChild(wurzel_);
  const Schwach<NavigationPage> selbst = std::static_pointer_cast<NavigationPage>(shared_from_this());
  zurueck_->AddHandler(ButtonBase::ClickEvent, [selbst](VelmorObject&, RoutedEventArgs&) {
    if (const Ref<NavigationPage> n = selbst.lock())
      n->ZurueckGehen();
  });
  // The action is copied before the call, so it stays valid even if it replaces or clears
  // MenueAktion while it runs.
  menue_->AddHandler(ButtonBase::ClickEvent, [selbst](VelmorObject&, RoutedEventArgs&) {
    if (const Ref<NavigationPage> n = selbst.lock())
      if (const std::function<void()> aktion = n->MenueAktion)
        aktion();
  });
  Aktualisiere();
}

// Refuses a page that is already held, here or by another NavigationPage, and a push onto a full
// stack. Lege calls it before changing anything, so a refusal leaves stack and page as they were.
void NavigationPage::Pruefe(const ContentPage& page) const {
  if (page.Besitzer() || std::any_of(stapel_.begin(), stapel_.end(),
                                     [&](const Ref<ContentPage>& p) { return p.get() == &page; }))
    throw base::UngueltigeOperationFehler(kSchonGehalten);
  if (stapel_.size() >= kStapel)
    throw base::UngueltigeOperationFehler("Höchstens " + std::to_string(kStapel) + " Seiten.");
}

// The covered page stays on the stack with its owner. Its disappearing event fires when the stack
// already ends in the new page but the content has not been swapped; the new page's appearing
// event and pushed_ follow after the swap.
void NavigationPage::Lege(const Ref<ContentPage>& page) {
  Pruefe(*page);
  const Ref<ContentPage> alt = CurrentPage();
  page->besitzer_ = std::static_pointer_cast<NavigationPage>(shared_from_this());
  stapel_.push_back(page);
  if (alt)
    alt->MeldeVerschwinden();
  Zeige();
  page->MeldeErscheinen();
  pushed_.Loese(*this, Ereignisdaten(page));
}

// The work is finished before the returned task is handed out, and errors are thrown directly
// instead of being stored in it. The flag has no effect.
base::Aufgabe<void> NavigationPage::PushAsync(const Ref<ContentPage>& page, bool) {
  PruefeZugriff();
  if (!page)
    throw base::ArgumentNullFehler("page");
  Lege(page);
  return base::Aufgabe<void>::Fertig();
}

// The root cannot be popped: with fewer than two pages the result is a finished task holding null.
base::Aufgabe<Ref<ContentPage>> NavigationPage::PopAsync(bool) {
  PruefeZugriff();
  if (stapel_.size() < 2)
    return base::Aufgabe<Ref<ContentPage>>::Fertig(nullptr);
  // Keeps the page alive after it leaves the stack, as the events and the result still need it.
  const Ref<ContentPage> weg = stapel_.back();
  stapel_.pop_back();
  weg->besitzer_.reset();
  weg->MeldeVerschwinden();
  Zeige();
  CurrentPage()->MeldeErscheinen();
  popped_.Loese(*this, Ereignisdaten(weg));
  return base::Aufgabe<Ref<ContentPage>>::Fertig(weg);
}

// Example: with A, B, C on the stack and B as the new root, C gets the disappearing event, all
// three lose their owner, and the stack holds just B. A and B get no such event here, because they
// had theirs when they were covered. Pruefe is not used, since it would refuse B as already held.
base::Aufgabe<void> NavigationPage::SetzeWurzel(const Ref<ContentPage>& page) {
  PruefeZugriff();
  if (!page)
    throw base::ArgumentNullFehler("page");
  // Erst prüfen, dann leeren: eine abgelehnte Seite lässt den Stapel stehen. Eine Seite dieses
  // Stapels ist nach dem Leeren frei und darf neue Wurzel werden.
  if (const Ref<NavigationPage> b = page->Besitzer(); b && b.get() != this)
    throw base::UngueltigeOperationFehler(kSchonGehalten);
  if (const Ref<ContentPage> alt = CurrentPage())
    alt->MeldeVerschwinden();
  for (const Ref<ContentPage>& p : stapel_)
    p->besitzer_.reset();
  stapel_.clear();
  page->besitzer_ = std::static_pointer_cast<NavigationPage>(shared_from_this());
  stapel_.push_back(page);
  Zeige();
  page->MeldeErscheinen();
  pushed_.Loese(*this, Ereignisdaten(page));
  return base::Aufgabe<void>::Fertig();
}

bool NavigationPage::ZurueckGehen() {
  PruefeZugriff();
  if (stapel_.size() < 2)
    return false;
  (void)PopAsync(true);
  return true;
}

// At the root the event stays unhandled, so an ancestor that also listens for it, such as a Frame,
// can go back instead.
void NavigationPage::Zurueck(RoutedEventArgs& e) {
  if (e.Handled)
    return;
  if (ZurueckGehen())
    e.Handled = true;
}

void NavigationPage::Zeige() {
  inhalt_->SetChild(CurrentPage());
  Aktualisiere();
}

// Rebuilds the whole bar from the current page and can be called at any time, also with an empty
// stack: the bar then stays visible with an empty title and no tools.
void NavigationPage::Aktualisiere() {
  PruefeZugriff();
  const Ref<ContentPage> p = CurrentPage();
  titel_->SetText(p ? p->Title() : std::string());
  leiste_->SetVisibility(p && !GetHasNavigationBar(p.get()) ? Visibility::Collapsed : Visibility::Visible);
  // The size test comes first because p may be null, and GetHasBackButton throws on null; two
  // entries guarantee a current page.
  const bool zurueck = stapel_.size() >= 2 && GetHasBackButton(p.get());
  zurueck_->SetVisibility(zurueck ? Visibility::Visible : Visibility::Collapsed);
  // The menu button appears only while the back button is hidden, so a root page with a
  // MenueAktion shows the menu and a page pushed on top shows back.
  menue_->SetVisibility(MenueAktion && !zurueck ? Visibility::Visible : Visibility::Collapsed);
  PinselRef grund = BarBackground();
  if (!grund)
    grund = SuchePinsel(*this, ThemeFarben::LeisteFlaeche);
  leiste_->SetBackground(grund);

  // Cleared before the early return, so tools of a page that is gone do not linger when the stack
  // is empty.
  werkzeuge_->Children().Clear();
  mehr_->SetVisibility(Visibility::Collapsed);
  if (!p)
    return;
  auto menue = Neu<MenuFlyout>();
  for (std::int32_t i = 0; i < p->ToolbarItems().Count(); ++i) {
    const ObjektRef o = p->ToolbarItems().Item(i);
    // The collection accepts other objects too; they are skipped, since the cast below is valid
    // only for a ToolbarItem.
    if (!o || !o->TypVon().IstEin(ToolbarItem::KlassenTyp()))
      continue;
    const Ref<ToolbarItem> eintrag = std::static_pointer_cast<ToolbarItem>(o);
    // Holds the item strongly, so a click still reaches it after it has been taken out of the
    // page's list.
    const auto melde = [eintrag](VelmorObject&, RoutedEventArgs&) { eintrag->Melde(); };
    // Secondary items become rows of the overflow menu, the others buttons in the bar. Two primary
    // items and one secondary give two buttons and a visible mehr_ with one row. Text, icon and
    // enabled state are copied here, so the controls show the item as it was at this refresh.
    if (eintrag->Order == ToolbarItemOrder::Secondary) {
      auto zeile = Neu<MenuFlyoutItem>();
      zeile->SetHeader(eintrag->Text);
      zeile->SetIsEnabled(eintrag->IsEnabled);
      zeile->AddHandler(MenuItem::ClickEvent, melde);
      menue->Items().Add(zeile);
      continue;
    }
    auto knopf = Leistenknopf(eintrag->Text);
    if (eintrag->Icon)
      knopf->SetContent(Sinnbild(eintrag->Icon));
    else
      knopf->SetContent(eintrag->Text);
    knopf->AutomationDaten().SetName(eintrag->Text);
    knopf->SetIsEnabled(eintrag->IsEnabled);
    knopf->AddHandler(ButtonBase::ClickEvent, melde);
    werkzeuge_->Children().Add(knopf);
  }
  if (menue->Items().Count() > 0) {
    mehr_->SetFlyout(menue);
    mehr_->SetVisibility(Visibility::Visible);
  }
}

graphics::Size NavigationPage::MeasureOverride(double breite, double hoehe) {
  wurzel_->Measure(breite, hoehe);
  return wurzel_->Bedarf();
}

graphics::Size NavigationPage::ArrangeOverride(double breite, double hoehe) {
  wurzel_->Arrange(0, 0, breite, hoehe);
  return {breite, hoehe};
}

}  // namespace velmor::ui
