/*
 * Keeps a tree of entries, sections and contents and builds one set of controls from it. Changes
 * to a collection or a CurrentItem end in Shell::Neu once the item has an owner; Neu refills the
 * menu and both tab bars and shows the current section's navigation page. Input runs the other
 * way: a menu button calls SetCurrentItem and a tab change reaches Reiter; both change the model,
 * let it rebuild and then raise Navigated. The flag baut_ joins the two paths: while it is set,
 * selection changes caused by the rebuild do not count as navigation.
 */
#include "ui/controls/navigation/Shell.h"

#include <algorithm>

#include "base/Fehler.h"
#include "base/Kultur.h"
#include "base/Utf.h"
#include "base/Vorlaeufig.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/navigation/SelectorBar.h"
#include "ui/controls/navigation/SplitView.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/Border.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/ScrollViewer.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {

// Pairs with the extern template declarations in the header: other units rely on the code
// generated here and would not link without it.
template class VelmorProperty<FlyoutBehavior>;
template class Wertspeicher<FlyoutBehavior>;

namespace {

// Drops null entries and objects of a foreign type and keeps the order of the rest. Callers may
// therefore dereference the results without a check.
template <class T>
std::vector<Ref<T>> Typisiert(const ObservableCollection& liste) {
  std::vector<Ref<T>> r;
  for (const ObjektRef& o : liste.Elemente())
    if (o && o->TypVon().IstEin(T::KlassenTyp()))
      r.push_back(std::static_pointer_cast<T>(o));
  return r;
}

// Takes its list by value, so the caller's data stays whole. Positions in the result are the tab
// positions that Fuelle creates and Reiter translates back, so both must filter through here.
template <class T>
std::vector<Ref<T>> Sichtbare(std::vector<Ref<T>> alle) {
  std::erase_if(alle, [](const Ref<T>& e) { return !e->IsVisible; });
  return alle;
}

// Compares by identity, not by content: two entries with the same title are different.
template <class T>
bool Enthaelt(const ObservableCollection& liste, const T* e) {
  return std::any_of(liste.Elemente().begin(), liste.Elemente().end(),
                     [e](const ObjektRef& o) { return o.get() == e; });
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Einträge

const Typ& BaseShellItem::KlassenTyp() {
  static const Typ typ("BaseShellItem", &VelmorObject::KlassenTyp());
  return typ;
}

// A set route wins even when it is empty, because the optional is tested and not the string.
// Otherwise "Mein Profil" gives "meinprofil"; just U+0020 is dropped, so a tab stays in.
std::string BaseShellItem::Route() const {
  if (route_)
    return *route_;
  std::string r;
  const base::Kultur& invariant = base::Kultur::Invariant();
  // The loop has no step of its own; LiesCodepunkt moves pos on.
  for (std::size_t pos = 0; pos < Title.size();) {
    const char32_t cp = base::LiesCodepunkt(Title, pos);
    if (cp != U' ')
      base::HaengeUtf8An(r, invariant.Klein(cp));
  }
  return r;
}

// Does nothing while no shell has adopted the item, so a tree can be put together before it is
// added to a shell.
void BaseShellItem::BaueShell() const {
  if (const Ref<ui::Shell> s = besitzer_.lock())
    s->Neu();
}

const Typ& ShellContent::KlassenTyp() {
  static const Typ typ("ShellContent", &BaseShellItem::KlassenTyp());
  return typ;
}

const Typ& ShellSection::KlassenTyp() {
  static const Typ typ("ShellSection", &BaseShellItem::KlassenTyp());
  return typ;
}

ShellSection::ShellSection() : items_(Neu<ObservableCollection>()) {
  itemsAbo_ = items_->CollectionChanged().Abonniere(
      [this](const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&) { Geaendert(); });
}

std::vector<Ref<ShellContent>> ShellSection::Inhalte() const {
  return Typisiert<ShellContent>(*items_);
}

// One navigation page per section: its contents share it, and it survives rebuilds and changes to
// another section.
const Ref<NavigationPage>& ShellSection::Stapel() {
  if (!stapel_)
    stapel_ = ui::Neu<NavigationPage>();
  return stapel_;
}

// Null is allowed and clears the choice; a content outside items_ throws before anything changes.
// Rebuilds the shell but raises no Navigated; that comes from Shell::SetCurrentItem and Reiter.
void ShellSection::SetCurrentItem(const Ref<ShellContent>& inhalt) {
  PruefeZugriff();
  if (inhalt && !Enthaelt(*items_, inhalt.get()))
    throw base::ArgumentFehler(kFremd, "value");
  aktuell_ = inhalt;
  BaueShell();
}

// Keeps the current content as long as it is still in the list, wherever it moved. Otherwise the
// first content takes over, or null when the list is empty. The first one added thus becomes
// current by itself.
void ShellSection::Geaendert() {
  if (!aktuell_ || !Enthaelt(*items_, aktuell_.get())) {
    const auto alle = Inhalte();
    aktuell_ = alle.empty() ? nullptr : alle.front();
  }
  BaueShell();
}

const Typ& ShellItem::KlassenTyp() {
  static const Typ typ("ShellItem", &BaseShellItem::KlassenTyp());
  return typ;
}

ShellItem::ShellItem() : items_(Neu<ObservableCollection>()) {
  itemsAbo_ = items_->CollectionChanged().Abonniere(
      [this](const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&) { Geaendert(); });
}

std::vector<Ref<ShellSection>> ShellItem::Sektionen() const {
  return Typisiert<ShellSection>(*items_);
}

// Same contract as in ShellSection: null clears, a foreign section throws, no Navigated.
void ShellItem::SetCurrentItem(const Ref<ShellSection>& sektion) {
  PruefeZugriff();
  if (sektion && !Enthaelt(*items_, sektion.get()))
    throw base::ArgumentFehler(kFremd, "value");
  aktuell_ = sektion;
  BaueShell();
}

// The rebuild also passes the owner on to newly added sections, because Neu runs Haenge over the
// whole tree.
void ShellItem::Geaendert() {
  if (!aktuell_ || !Enthaelt(*items_, aktuell_.get())) {
    const auto alle = Sektionen();
    aktuell_ = alle.empty() ? nullptr : alle.front();
  }
  BaueShell();
}

// ---------------------------------------------------------------------------------------------
// Shell

const Typ& Shell::KlassenTyp() {
  static const Typ typ("Shell", &Control::KlassenTyp(), &Shell::Einrichten);
  return typ;
}

void Shell::Einrichten() {
  SplitView::KlassenTyp().StelleInitialisiert();
  SelectorBar::KlassenTyp().StelleInitialisiert();
  NavigationPage::KlassenTyp().StelleInitialisiert();
  ToggleButton::KlassenTyp().StelleInitialisiert();
  // Validation accepts the numbers 0 to 2, the three enum members; a value cast from 3 is refused.
  // An accepted change rebuilds at once.
  FlyoutBehaviorProperty = VelmorProperty<>::Register<Shell, ui::FlyoutBehavior>(
      "FlyoutBehavior",
      PropertyMetadata<ui::FlyoutBehavior>{
          .DefaultValue = ui::FlyoutBehavior::Flyout,
          .Changed = [](VelmorObject& o, const ui::FlyoutBehavior&,
                        const ui::FlyoutBehavior&) { static_cast<Shell&>(o).Neu(); },
          .Validate = [](const ui::FlyoutBehavior& w) { return static_cast<std::uint8_t>(w) <= 2; }});
}

// The parts are made with ui::Neu because the member function Shell::Neu hides the free function
// inside this class. They live as long as the shell; rebuilds change just their contents.
Shell::Shell()
    : items_(ui::Neu<ObservableCollection>()),
      ansicht_(ui::Neu<SplitView>()),
      rolle_(ui::Neu<ScrollViewer>()),
      menue_(ui::Neu<StackPanel>()),
      tafel_(ui::Neu<DockPanel>()),
      oben_(ui::Neu<SelectorBar>()),
      unten_(ui::Neu<SelectorBar>()),
      inhalt_(ui::Neu<Border>()) {
  AutomationDaten().SetRolle(AutomationRolle::Gruppe);
  SetValue(FocusableProperty, false);
  menue_->SetMargin(Thickness{8, 8, 8, 8});
  rolle_->SetContent(menue_);
  DockPanel::SetDock(oben_.get(), Dock::Top);
  DockPanel::SetDock(unten_.get(), Dock::Bottom);
  tafel_->Children().Add(oben_);
  tafel_->Children().Add(unten_);
  tafel_->Children().Add(inhalt_);
  ansicht_->SetOpenPaneLength(260);
  ansicht_->SetPane(rolle_);
  ansicht_->SetContent(tafel_);
  itemsAbo_ = items_->CollectionChanged().Abonniere(
      [this](const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&) { Geaendert(); });
  obenAbo_ = oben_->SelectionChanged().Abonniere([this](SelectorBar&, const EventArgs&) { Reiter(true); });
  untenAbo_ = unten_->SelectionChanged().Abonniere([this](SelectorBar&, const EventArgs&) { Reiter(false); });
}

// The first build has to wait until here: Neu uses shared_from_this, which cannot work in the
// constructor, where no shared_ptr owns the object yet.
void Shell::NachDemBau() {
  Control::NachDemBau();
  AddVisualChild(ansicht_);
  Neu();
}

bool Shell::FlyoutIsPresented() const {
  return ansicht_->IsPaneOpen();
}

void Shell::SetFlyoutIsPresented(bool offen) {
  ansicht_->SetIsPaneOpen(offen);
}

std::vector<Ref<ShellItem>> Shell::Eintraege() const {
  return Typisiert<ShellItem>(*items_);
}

// Empty as soon as one of the three levels has no current item, so a partial path never appears.
// With the titles "Start", "Mail" and "Eingang" the result is "//start/mail/eingang".
std::string Shell::Ort() const {
  if (!aktuell_)
    return {};
  const Ref<ShellSection> s = aktuell_->CurrentItem();
  if (!s)
    return {};
  const Ref<ShellContent> c = s->CurrentItem();
  if (!c)
    return {};
  return "//" + aktuell_->Route() + "/" + s->Route() + "/" + c->Route();
}

// Hands the shell down through all three levels. The reference is weak because the shell already
// owns the entries through items_; a strong one would close a cycle and neither side would be
// freed.
void Shell::Haenge(ShellItem& eintrag) {
  const Schwach<Shell> selbst = std::static_pointer_cast<Shell>(shared_from_this());
  eintrag.besitzer_ = selbst;
  for (const Ref<ShellSection>& s : eintrag.Sektionen()) {
    s->besitzer_ = selbst;
    for (const Ref<ShellContent>& c : s->Inhalte())
      c->besitzer_ = selbst;
  }
}

// An entry that is still listed stays current even if it is hidden; the replacement for a removed
// one is the first visible entry, or null.
void Shell::Geaendert() {
  PruefeZugriff();
  for (const Ref<ShellItem>& e : Eintraege())
    Haenge(*e);
  if (!aktuell_ || !Enthaelt(*items_, aktuell_.get())) {
    const auto sichtbar = Sichtbare(Eintraege());
    aktuell_ = sichtbar.empty() ? nullptr : sichtbar.front();
  }
  Neu();
}

// The old place is read before aktuell_ changes and the new one after the rebuild, so handlers of
// Navigated meet the finished tree. Choosing the current entry again also rebuilds and raises the
// event. Just the Flyout mode folds the menu away; a locked one stays open.
void Shell::SetCurrentItem(const Ref<ShellItem>& eintrag) {
  PruefeZugriff();
  if (eintrag && !Enthaelt(*items_, eintrag.get()))
    throw base::ArgumentFehler(kFremd, "value");
  ShellNavigatedEventArgs a;
  a.VorherigerOrt = Ort();
  aktuell_ = eintrag;
  Neu();
  if (FlyoutBehavior() == ui::FlyoutBehavior::Flyout)
    ansicht_->SetIsPaneOpen(false);
  a.NeuerOrt = Ort();
  navigated_.Loese(*this, a);
}

// A bar with fewer than two entries is collapsed, since it offers no choice, but it is filled all
// the same. If gewaehlt is null, no tab is selected.
template <class T>
void Shell::Fuelle(SelectorBar& leiste, const std::vector<Ref<T>>& eintraege, const T* gewaehlt) {
  leiste.Items().Clear();
  leiste.SetVisibility(eintraege.size() > 1 ? Visibility::Visible : Visibility::Collapsed);
  for (const Ref<T>& e : eintraege) {
    auto reiter = ui::Neu<SelectorBarItem>();
    reiter->SetText(e->Title);
    reiter->SetIcon(e->Icon);
    reiter->SetIsSelected(e.get() == gewaehlt);
    leiste.Items().Add(reiter);
  }
}

void Shell::Neu() {
  PruefeZugriff();
  // A call that arrives during a rebuild is dropped, not queued.
  if (baut_)
    return;
  // Auch ein Fehler beim Neubau gibt den nächsten frei.
  const base::Vorlaeufig<bool> marke(baut_, true);
  // Must come before the rest: sections and contents may have been added below an entry since the
  // last run, and without an owner their later changes would not reach the shell.
  for (const Ref<ShellItem>& e : Eintraege())
    Haenge(*e);

  // Locked shows the pane beside the content and forces it open, Disabled forces it closed. Flyout
  // leaves the open state as it is, so a rebuild does not fold away a menu in use.
  const ui::FlyoutBehavior art = FlyoutBehavior();
  ansicht_->SetDisplayMode(art == ui::FlyoutBehavior::Locked ? SplitViewDisplayMode::Inline
                                                             : SplitViewDisplayMode::Overlay);
  if (art == ui::FlyoutBehavior::Locked)
    ansicht_->SetIsPaneOpen(true);
  else if (art == ui::FlyoutBehavior::Disabled)
    ansicht_->SetIsPaneOpen(false);

  menue_->Children().Clear();
  const Schwach<Shell> selbst = std::static_pointer_cast<Shell>(shared_from_this());
  for (const Ref<ShellItem>& e : Sichtbare(Eintraege())) {
    auto knopf = ui::Neu<ToggleButton>();
    knopf->SetContent(e->Title);
    knopf->SetIsChecked(e == aktuell_);
    knopf->SetHorizontalAlignment(HorizontalAlignment::Stretch);
    knopf->SetHorizontalContentAlignment(HorizontalAlignment::Left);
    const Schwach<ShellItem> ziel = e;
    // Shell and entry are captured weakly; a strong shell reference would form a cycle through the
    // menu and its buttons. The membership test covers an entry removed in the meantime, for which
    // SetCurrentItem would throw.
    knopf->AddHandler(ButtonBase::ClickEvent, [selbst, ziel](VelmorObject&, RoutedEventArgs&) {
      const Ref<Shell> s = selbst.lock();
      const Ref<ShellItem> z = ziel.lock();
      if (s && z && Enthaelt(*s->items_, z.get()))
        s->SetCurrentItem(z);
    });
    menue_->Children().Add(knopf);
  }

  // The lower bar gets the sections, the upper one the contents of the current section. Without a
  // current item both receive an empty list and vanish.
  const Ref<ShellSection> sektion = aktuell_ ? aktuell_->CurrentItem() : nullptr;
  Fuelle<ShellSection>(
      *unten_, aktuell_ ? Sichtbare(aktuell_->Sektionen()) : std::vector<Ref<ShellSection>>{}, sektion.get());
  const Ref<ShellContent> inhalt = sektion ? sektion->CurrentItem() : nullptr;
  Fuelle<ShellContent>(*oben_, sektion ? Sichtbare(sektion->Inhalte()) : std::vector<Ref<ShellContent>>{},
                       inhalt.get());

  if (!inhalt || !inhalt->Seite) {
    inhalt_->SetChild(nullptr);
    return;
  }
  const Ref<NavigationPage>& n = sektion->Stapel();
  // The root is replaced just when the page differs, so a rebuild for another reason, such as a
  // new entry, does not set it again.
  if (n->RootPage() != inhalt->Seite)
    (void)n->SetzeWurzel(inhalt->Seite);
  // The action is set anew in each rebuild that shows a page, as the navigation page outlives a
  // change of mode. It toggles the pane in Flyout mode and is taken away in the others.
  if (art == ui::FlyoutBehavior::Flyout) {
    n->MenueAktion = [selbst] {
      if (const Ref<Shell> s = selbst.lock())
        s->ansicht_->SetIsPaneOpen(!s->ansicht_->IsPaneOpen());
    };
  } else {
    n->MenueAktion = nullptr;
  }
  n->Aktualisiere();
  inhalt_->SetChild(n);
}

// With oben set, the upper bar chooses a content of the current section; otherwise the lower bar
// chooses a section of the current entry. SetCurrentItem on the model rebuilds the shell before
// Navigated goes out.
void Shell::Reiter(bool oben) {
  if (baut_)
    return;
  SelectorBar& leiste = oben ? *oben_ : *unten_;
  const std::int32_t i = leiste.IndexVon(leiste.SelectedItem().get());
  if (i < 0)
    return;
  ShellNavigatedEventArgs a;
  a.VorherigerOrt = Ort();
  const Ref<ShellSection> sektion = aktuell_ ? aktuell_->CurrentItem() : nullptr;
  if (oben) {
    if (!sektion)
      return;
    // The filter is the one used to fill the bar, so tab 1 means the second visible content, not
    // the second in the list. The bounds check applies to the list as it is now.
    const auto sichtbar = Sichtbare(sektion->Inhalte());
    if (static_cast<std::size_t>(i) >= sichtbar.size())
      return;
    sektion->SetCurrentItem(sichtbar[static_cast<std::size_t>(i)]);
  } else if (aktuell_) {
    const auto sichtbar = Sichtbare(aktuell_->Sektionen());
    if (static_cast<std::size_t>(i) >= sichtbar.size())
      return;
    aktuell_->SetCurrentItem(sichtbar[static_cast<std::size_t>(i)]);
  }
  a.NeuerOrt = Ort();
  navigated_.Loese(*this, a);
}

// The split view is the sole visual child and gets the whole area; the tabs and the page are laid
// out inside it.
graphics::Size Shell::MeasureOverride(double breite, double hoehe) {
  ansicht_->Measure(breite, hoehe);
  return ansicht_->Bedarf();
}

graphics::Size Shell::ArrangeOverride(double breite, double hoehe) {
  ansicht_->Arrange(0, 0, breite, hoehe);
  return {breite, hoehe};
}

}  // namespace velmor::ui
