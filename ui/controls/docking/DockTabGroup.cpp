/*
 * Keeps a set of dock contents, shows one of them and offers the others as tabs, under a title bar
 * that can drag, close or hide. Changes to the set arrive in Geaendert, which repairs the
 * selection and calls Synchronisiere; that matches the tab headers to the contents and ends in
 * Gewaehlt, which puts the selected content into the frame and renews title and button names.
 * Template parts may be absent, so each use checks its part, and OnApplyTemplate repeats the pass
 * once they exist. While fuellend_ is set, this work waits for BeendeFuellen.
 */
#include "ui/controls/docking/DockTabGroup.h"

#include <algorithm>
#include <cstdint>

#include "base/Fehler.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/docking/DockFarben.h"
#include "ui/controls/docking/DockSymbolKnopf.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/KeyGesture.h"
#include "ui/core/Symbole.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/DockPanel.h"

namespace velmor::ui {

const Typ& DockTabGroup::KlassenTyp() {
  static const Typ t("DockTabGroup", &Control::KlassenTyp(), &DockTabGroup::Einrichten);
  return t;
}

namespace {
constexpr auto kSichtbar = ui::Visibility::Visible;
constexpr auto kWeg = ui::Visibility::Collapsed;

// Writes only on a real change, since every synchronisation comes through here. A value that
// already matches is therefore not turned into a local one; BeendeFuellen writes directly for that
// reason.
void SetzeSichtbar(UIElement& e, ui::Visibility v) {
  if (e.Visibility() != v)
    e.SetValue(UIElement::VisibilityProperty, v, Vorrang::Lokal);
}

DockTabGroup& Gruppe(Control& c) {
  return static_cast<DockTabGroup&>(c);
}

// Tries the first key, then the optional second, and gives nullptr when neither is found.
PinselRef Pinsel(const Control& c, const RessourcenSchluessel<PinselRef>& erster,
                 const RessourcenSchluessel<PinselRef>* zweiter = nullptr) {
  PinselRef p;
  if (c.TryFindResource(&erster, p) || (zweiter && c.TryFindResource(zweiter, p)))
    return p;
  return nullptr;
}
}  // namespace

void DockTabGroup::Einrichten() {
  const Typ* typ = &KlassenTyp();
  // The callback mirrors the value into dokument_ and synchronises, because a document group
  // follows other visibility rules than a tool group.
  IsDocumentGroupProperty = VelmorProperty<>::Register<DockTabGroup, bool>(
      "IsDocumentGroup", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        auto& g = static_cast<DockTabGroup&>(o);
        g.dokument_ = neu;
        g.Synchronisiere();
      }});
  // Activation does not alter the selection, yet it is reported through the same event, so
  // subscribers to the selection also learn when the group becomes active or inactive.
  IsActiveProperty = VelmorProperty<>::Register<DockTabGroup, bool>(
      "IsActive", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool&) {
        static_cast<DockTabGroup&>(o).MeldeWahl();
      }});
  // These two need no callback: the bindings of title bar and pin button in the template name them
  // as triggers.
  IsFloatingProperty = VelmorProperty<>::Register<DockTabGroup, bool>("IsFloating");
  IsInNativeWindowProperty = VelmorProperty<>::Register<DockTabGroup, bool>("IsInNativeWindow");
  SelectedContentProperty = VelmorProperty<>::Register<DockTabGroup, Ref<VelmorObject>>(
      "SelectedContent", PropertyMetadata<Ref<VelmorObject>>{
                             .Changed =
                                 [](VelmorObject& o, const Ref<VelmorObject>&, const Ref<VelmorObject>& neu) {
                                   auto& g = static_cast<DockTabGroup&>(o);
                                   // Gültig geprüft: nur ein Inhalt oder nichts.
                                   g.gewaehlt_ = static_cast<DockContent*>(neu.get());
                                   g.Gewaehlt();
                                 },
                             .Validate =
                                 [](const Ref<VelmorObject>& w) {
                                   // Null passes so that the selection can be cleared. The
                                   // unchecked casts in Changed and in SelectedContent() rely on
                                   // this test.
                                   return !w || w->TypVon().IstEin(DockContent::KlassenTyp());
                                 }});
  EventManager::RegisterClassHandler(typ, UIElement::KeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) {
                                       Gruppe(static_cast<Control&>(s)).Taste(e);
                                     }));
  EventManager::RegisterClassHandler(
      typ, UIElement::PointerPressedEvent,
      RoutedEventHandler<PointerEventArgs>(
          [](VelmorObject& s, PointerEventArgs& e) { Gruppe(static_cast<Control&>(s)).Gedrueckt(e); }));
}

DockTabGroup::DockTabGroup() : contents_(*this) {
  AutomationDaten().SetRolle(AutomationRolle::Registerliste);
}

// Both flags must be set before NachDemBau runs: its Synchronisiere then returns at once, and
// neither headers nor visibility are produced until BeendeFuellen.
DockTabGroup::DockTabGroup(AbBauFuellend) : DockTabGroup() {
  fuellend_ = true;
  sichtbarkeitOffen_ = true;
}

// Loads the mirrored values once, because the callbacks that maintain them run only on later
// changes. Synchronisiere belongs here and not in the constructor, as it uses shared_from_this,
// which works only after a shared pointer owns the group.
void DockTabGroup::NachDemBau() {
  Control::NachDemBau();
  mass_ = DockSplitPanel::LiesMass(*this);
  dokument_ = IsDocumentGroup();
  gewaehlt_ = SelectedContent().get();
  Synchronisiere();
}

Ref<DockContent> DockTabGroup::SelectedContent() const {
  return std::static_pointer_cast<DockContent>(GetValue(SelectedContentProperty));
}

// Throws before the template is applied. Afterwards it can still return null if the template has
// no such part.
Ref<FrameworkElement> DockTabGroup::Reiterleiste() const {
  if (!TemplateWurzel())
    throw base::UngueltigeOperationFehler("Die Vorlage ist noch nicht angewandt.");
  return reiterleiste_;
}

Ref<AutomationPeer> DockTabGroup::OnCreateAutomationPeer() {
  return Dockverwaltung::Peer(*this, Dockpeer::Gruppe);
}

void DockTabGroup::MeldeWahl() {
  if (!wahlGeaendert_.HatAbonnenten())
    return;
  EventArgs args;
  wahlGeaendert_.Loese(*this, args);
}

// Restores the selection after the set has changed, then rebuilds the tabs, and tells the manager
// last, when the group is already consistent again.
void DockTabGroup::Geaendert(DockContent* hinzu, DockContent* entfernt, std::int32_t index) {
  const Ref<DockContent> gewaehlt = SelectedContent();
  if (gewaehlt && !contents_.Contains(gewaehlt.get())) {
    const std::int32_t n = contents_.Count();
    // The neighbour that moved into the gap takes over, or the last content if the gap was at the
    // end. Removing index 2 of three leaves n = 2 and gives min(2, 1) = 1; removing index 0 gives
    // the new first one. An emptied group selects nothing.
    SetSelectedContent(n == 0 ? nullptr : contents_[std::min(std::max(index, 0), n - 1)]);
  }
  // Only a group without a selection picks up the newcomer; otherwise adding a content does not
  // change what is shown.
  if (hinzu && !SelectedContent())
    SetSelectedContent(std::static_pointer_cast<DockContent>(hinzu->shared_from_this()));
  Synchronisiere();
  if (entfernt)
    if (const std::shared_ptr<IDockVerwalter> verwalter = Dockverwaltung::Von(*this))
      verwalter->Entfernt(*entfernt, *this);
}

// Brings reiter_ into the order of contents_ while reusing existing headers, then applies the same
// order to the strip with as few moves as it can. During filling it updates visibility at most.
void DockTabGroup::Synchronisiere() {
  if (fuellend_) {
    if (!sichtbarkeitOffen_)
      SetzeSichtbarkeiten();
    return;
  }
  // The old headers move aside and are taken back one by one. Each one taken leaves a null behind,
  // so whatever is still set after the loop belongs to a content that has gone.
  alteReiter_.swap(reiter_);
  reiter_.clear();
  const std::int32_t n = contents_.Count();
  const auto selbst = std::static_pointer_cast<DockTabGroup>(shared_from_this());
  for (std::int32_t i = 0; i < n; ++i) {
    const Ref<DockContent>& c = contents_[i];
    Ref<DockTabHeader> kopf;
    // Meist steht der Reiter an derselben Stelle wie zuvor; sonst wird gesucht.
    const auto u = static_cast<std::size_t>(i);
    if (u < alteReiter_.size() && alteReiter_[u] && alteReiter_[u]->Inhalt() == c) {
      kopf = std::move(alteReiter_[u]);
    } else {
      for (Ref<DockTabHeader>& alt : alteReiter_)
        if (alt && alt->Inhalt() == c) {
          kopf = std::move(alt);
          break;
        }
    }
    if (!kopf)
      kopf = ui::Neu<DockTabHeader>(selbst, c);
    // Runs for reused headers too, so each pass also refreshes what they show.
    kopf->Aktualisiere();
    reiter_.push_back(std::move(kopf));
  }
  if (streifen_) {
    UIElementCollection& kinder = streifen_->Children();
    // Reiter, die gingen, verlassen den Streifen zuerst; dann wird nur eingefügt oder umgestellt,
    // was nicht schon an seiner Stelle steht.
    for (const Ref<DockTabHeader>& alt : alteReiter_)
      if (alt && alt->VisualParent().get() == streifen_.get())
        streifen_->Entferne(alt);
    // Positions before i are already right, so a header that is out of place is taken out and put
    // in at i. Turning A, B, C into C, A, B moves only C: after that step A and B already stand at
    // 1 and 2.
    for (std::size_t i = 0; i < reiter_.size(); ++i) {
      const Ref<DockTabHeader>& kopf = reiter_[i];
      const auto stelle = static_cast<std::int32_t>(i);
      if (stelle < kinder.Count() && kinder.Item(stelle) == kopf)
        continue;
      // The header may still sit in this strip at another position or in the strip of an earlier
      // template; it has to leave that panel before it can be inserted.
      if (const Ref<Visual> eltern = kopf->VisualParent())
        if (eltern->TypVon().IstEin(Panel::KlassenTyp()))
          static_cast<Panel&>(*eltern).Entferne(kopf);
      streifen_->FuegeEin(std::min(stelle, kinder.Count()), kopf);
    }
    // Removes whatever is left behind the last header, so that strip and reiter_ end with the same
    // length.
    while (kinder.Count() > static_cast<std::int32_t>(reiter_.size()))
      kinder.RemoveAt(kinder.Count() - 1);
  }
  // Drops the last references to departed headers but keeps the vector's storage for the next
  // swap.
  alteReiter_.clear();
  SetzeSichtbarkeiten();
  Gewaehlt();
}

// A document group stays visible with its tab strip even when empty. A tool group needs two
// contents for the strip and one to be visible at all: with one content the strip is collapsed and
// the group is shown.
void DockTabGroup::SetzeSichtbarkeiten() {
  const bool dokument = IsDocumentGroup();
  const std::int32_t n = contents_.Count();
  if (reiterleiste_)
    SetzeSichtbar(*reiterleiste_, dokument || n > 1 ? kSichtbar : kWeg);
  SetzeSichtbar(*this, dokument || n > 0 ? kSichtbar : kWeg);
}

void DockTabGroup::BeendeFuellen() {
  // Has to be cleared first, or the Synchronisiere below would return early and no header would
  // ever be built.
  fuellend_ = false;
  if (sichtbarkeitOffen_) {
    sichtbarkeitOffen_ = false;
    // Noch ohne Vorlage, also ohne Reiterleiste: nur die Gruppe selbst, immer lokal.
    SetValue(UIElement::VisibilityProperty, IsDocumentGroup() || contents_.Count() > 0 ? kSichtbar : kWeg,
             Vorrang::Lokal);
  }
  Synchronisiere();
}

// Applies the current selection to headers, frame, title and buttons. It can be called repeatedly
// without a change of selection, and it reports to subscribers each time.
void DockTabGroup::Gewaehlt() {
  if (fuellend_)
    return;
  const Ref<DockContent> gewaehlt = SelectedContent();
  for (const Ref<DockTabHeader>& kopf : reiter_)
    kopf->SetIsSelected(kopf->Inhalt() == gewaehlt);
  if (inhalt_) {
    // The old content is detached first, so the frame is empty before the new one is attached and
    // stays empty if the new one still has another visual parent.
    if (inhalt_->Child() != gewaehlt && inhalt_->Child())
      inhalt_->SetChild(nullptr);
    // Ein Inhalt, der noch anderswo steht, wird nicht herübergenommen.
    if (gewaehlt && inhalt_->Child() != gewaehlt && !gewaehlt->VisualParent())
      inhalt_->SetChild(gewaehlt);
  }
  static const std::string kOhneTitel;
  const std::string& titel = gewaehlt ? gewaehlt->TitleRef() : kOhneTitel;
  if (titel_)
    titel_->SetValue(TextBlock::TextProperty, titel, Vorrang::Lokal);
  // Die Namen der Knöpfe werden nur gebaut, wenn sie sich ändern: ein Umordnen der Reiter ruft
  // hierher bei jeder Bewegung des Zeigers.
  auto benenne = [&titel](Button& knopf, Standardtext text) {
    if (!DockFarben::IstName(text, titel, knopf.AutomationDaten().Name()))
      knopf.AutomationDaten().SetName(DockFarben::Name(text, titel));
  };
  if (titelSchliessen_) {
    // Without a selection there is nothing to close, so the button goes as well.
    SetzeSichtbar(*titelSchliessen_, gewaehlt && gewaehlt->CanClose() ? kSichtbar : kWeg);
    benenne(*titelSchliessen_, Standardtext::InhaltSchliessen);
  }
  if (anheften_)
    benenne(*anheften_, Standardtext::InhaltAusblenden);
  if (ueberlauf_ && ueberlauf_->AutomationDaten().Name() != Standardtexte::Text(Standardtext::AlleReiter))
    ueberlauf_->AutomationDaten().SetName(std::string(Standardtexte::Text(Standardtext::AlleReiter)));
  MeldeWahl();
}

// Refreshes the header of this content, and runs the full selection pass only if its title is also
// the one in the title bar.
void DockTabGroup::TitelGeaendert(DockContent& inhalt) {
  for (const Ref<DockTabHeader>& kopf : reiter_)
    if (kopf->Inhalt().get() == &inhalt)
      kopf->Aktualisiere();
  if (SelectedContent().get() == &inhalt)
    Gewaehlt();
}

void DockTabGroup::NachVorn(DockContent& inhalt) {
  PruefeZugriff();
  const std::int32_t i = contents_.IndexOf(&inhalt);
  if (i < 0)
    return;
  // A copy, not a reference: after Move, index i may hold a different content, and the right one
  // must still be selected.
  const Ref<DockContent> halt = contents_[i];
  contents_.Move(i, 0);
  SetSelectedContent(halt);
}

// One template serves all groups, so its builder captures no group. State comes in through the
// bindings, and OnApplyTemplate fetches the named parts and connects the handlers.
ControlTemplateRef DockTabGroup::StandardVorlage() const {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<DockTabGroup>([](DockTabGroup&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        // Die Titelleiste bindet die geerbte Textfarbe, bevor hier ein Textelement entsteht: die
        // Eigenschaft muss schon eingetragen sein, auch wenn die Gruppe das erste Element mit Text ist.
        TextElement::KlassenTyp().StelleInitialisiert();
        auto wurzel = Neu<DockPanel>();

        auto titelleiste = k.Teil("PART_Titelleiste", Neu<Border>());
        DockPanel::SetDock(titelleiste.get(), Dock::Top);
        titelleiste->SetValue(FrameworkElement::MinHeightProperty, 28.0);
        k.Binde<PinselRef>(
            titelleiste, Border::BackgroundProperty,
            [](Control& c) { return DockFarben::Titel(c, Gruppe(c).IsActive()); }, nullptr, IsActiveProperty);
        k.Binde<PinselRef>(
            titelleiste, TextElement::ForegroundProperty,
            [](Control& c) { return DockFarben::TitelText(c, Gruppe(c).IsActive()); }, nullptr,
            IsActiveProperty);
        // Documents never have a title bar. A tool group has one when docked, loses it when
        // floating, and gets it back when the floating group sits in a native window.
        k.Binde<ui::Visibility>(
            titelleiste, UIElement::VisibilityProperty,
            [](Control& c) {
              const DockTabGroup& g = Gruppe(c);
              return !g.IsDocumentGroup() && (!g.IsFloating() || g.IsInNativeWindow()) ? kSichtbar : kWeg;
            },
            nullptr, IsDocumentGroupProperty, IsFloatingProperty, IsInNativeWindowProperty);
        auto titelreihe = Neu<DockPanel>();
        auto schliessen =
            k.Teil("PART_TitelSchliessen", Neu<DockSymbolKnopf>(Symbole::Schliessen(), "Schliessen"));
        DockPanel::SetDock(schliessen.get(), Dock::Right);
        titelreihe->FuegeHinzu(schliessen);
        auto anheften =
            k.Teil("PART_TitelAnheften", Neu<DockSymbolKnopf>(Symbole::Anheften(), "Automatisch ausblenden"));
        DockPanel::SetDock(anheften.get(), Dock::Right);
        // Stricter than the title bar: in a native window the bar remains, but without the pin.
        k.Binde<ui::Visibility>(
            anheften, UIElement::VisibilityProperty,
            [](Control& c) {
              const DockTabGroup& g = Gruppe(c);
              return !g.IsDocumentGroup() && !g.IsInNativeWindow() ? kSichtbar : kWeg;
            },
            nullptr, IsDocumentGroupProperty, IsInNativeWindowProperty);
        titelreihe->FuegeHinzu(anheften);
        auto titel = k.Teil("PART_Titel", Neu<TextBlock>());
        titel->SetVerticalAlignment(VerticalAlignment::Center);
        titel->SetMargin(Thickness{8, 0, 0, 0});
        titelreihe->FuegeHinzu(titel);
        titelleiste->SetChild(titelreihe);
        wurzel->FuegeHinzu(titelleiste);

        auto leiste = k.Teil("PART_Reiterleiste", Neu<DockPanel>());
        k.Binde<PinselRef>(
            leiste, Panel::BackgroundProperty,
            [](Control& c) { return Pinsel(c, ThemeFarben::AndockLeiste, &Klar::Farben::FlaecheUeber); },
            nullptr);
        k.Binde<Dock>(
            leiste, DockPanel::DockProperty,
            [](Control& c) { return Gruppe(c).IsDocumentGroup() ? Dock::Top : Dock::Bottom; }, nullptr,
            IsDocumentGroupProperty);
        auto ueberlauf =
            k.Teil("PART_Ueberlauf", Neu<DockSymbolKnopf>(Symbole::ChevronUnten(), "Alle Reiter"));
        ueberlauf->SetPadding(Thickness{6, 2, 6, 2});
        // Hidden and not Collapsed: the button keeps its place, so showing it does not take width
        // from the tabs and alter the overflow that triggered it.
        ueberlauf->SetValue(UIElement::VisibilityProperty, ui::Visibility::Hidden, Vorrang::Lokal);
        DockPanel::SetDock(ueberlauf.get(), Dock::Right);
        leiste->FuegeHinzu(ueberlauf);
        leiste->FuegeHinzu(k.Teil("PART_Reiter", Neu<DockTabStrip>()));
        wurzel->FuegeHinzu(leiste);

        auto inhalt = k.Teil("PART_Inhalt", Neu<Border>());
        k.Binde<PinselRef>(
            inhalt, Border::BackgroundProperty,
            [](Control& c) {
              PinselRef eigener = c.Background();
              return eigener ? eigener : Pinsel(c, Klar::Farben::Flaeche);
            },
            nullptr, Control::BackgroundProperty);
        k.Binde<PinselRef>(
            inhalt, Border::BorderBrushProperty, [](Control& c) { return Pinsel(c, Klar::Farben::Rand); },
            nullptr);
        inhalt->SetBorderThickness(Thickness{1, 1, 1, 1});
        wurzel->FuegeHinzu(inhalt);
        return wurzel;
      });
  return vorlage;
}

// Can run again for a new template, so everything tied to the old parts is released before the new
// ones are filled.
void DockTabGroup::OnApplyTemplate() {
  // Moves a click handler from the old button to the new one. Without the removal, a replaced
  // button that is still alive would keep calling this group.
  const auto tausche = [this](Ref<Button>& teil, const char* name,
                              void (DockTabGroup::*methode)(VelmorObject&, RoutedEventArgs&)) {
    const RoutedEventHandler<RoutedEventArgs> handler(*this, methode);
    if (teil)
      teil->RemoveHandler(ButtonBase::ClickEvent, handler);
    teil = GetTemplateChild<Button>(name);
    if (teil)
      teil->AddHandler(ButtonBase::ClickEvent, handler);
  };
  titel_ = GetTemplateChild<TextBlock>("PART_Titel");
  tausche(titelSchliessen_, "PART_TitelSchliessen", &DockTabGroup::TitelSchliessen);
  tausche(anheften_, "PART_TitelAnheften", &DockTabGroup::PinGeklickt);
  tausche(ueberlauf_, "PART_Ueberlauf", &DockTabGroup::UeberlaufGeklickt);
  reiterleiste_ = GetTemplateChild<FrameworkElement>("PART_Reiterleiste");
  titelleiste_ = GetTemplateChild<FrameworkElement>("PART_Titelleiste");
  if (streifen_)
    streifen_->UeberlaufGeaendert = nullptr;
  streifen_ = GetTemplateChild<DockTabStrip>("PART_Reiter");
  // The old frame must give up the content before inhalt_ is replaced; otherwise it would keep its
  // visual parent and Gewaehlt would refuse to place it in the new frame.
  if (inhalt_ && inhalt_->Child())
    inhalt_->SetChild(nullptr);
  inhalt_ = GetTemplateChild<Border>("PART_Inhalt");
  if (streifen_) {
    // The group owns the strip and the strip owns this callback, so a strong reference would form
    // a cycle and keep both alive. ueberlauf_ is looked up at call time and may be null.
    Schwach<DockTabGroup> schwach = std::static_pointer_cast<DockTabGroup>(shared_from_this());
    streifen_->UeberlaufGeaendert = [schwach](bool ueber) {
      if (const Ref<DockTabGroup> g = schwach.lock(); g && g->ueberlauf_)
        g->ueberlauf_->SetValue(UIElement::VisibilityProperty,
                                ueber ? ui::Visibility::Visible : ui::Visibility::Hidden, Vorrang::Lokal);
    };
  }
  Synchronisiere();
  Gewaehlt();
}

void DockTabGroup::TitelSchliessen(VelmorObject&, RoutedEventArgs&) {
  // The local reference keeps the content alive during Close, even if the group lets go of it
  // meanwhile.
  if (const Ref<DockContent> gewaehlt = SelectedContent())
    gewaehlt->Close();
}

void DockTabGroup::PinGeklickt(VelmorObject&, RoutedEventArgs&) {
  // Passes the whole group, not just the selected content. A group without a manager ignores the
  // click.
  if (const std::shared_ptr<IDockVerwalter> verwalter = Dockverwaltung::Von(*this))
    verwalter->AutoHide(*this);
}

// Builds the menu anew on each click, so it shows the present contents, order and titles.
void DockTabGroup::UeberlaufGeklickt(VelmorObject& sender, RoutedEventArgs&) {
  std::vector<Reitereintrag> eintraege;
  eintraege.reserve(static_cast<std::size_t>(contents_.Count()));
  Schwach<DockTabGroup> schwach = std::static_pointer_cast<DockTabGroup>(shared_from_this());
  for (const Ref<DockContent>& c : contents_) {
    std::string titel = c->Title();
    Schwach<DockContent> inhalt = c;
    // The entry holds weak references, since the menu may outlive group and content; if either is
    // gone, choosing it does nothing. Otherwise NachVorn moves the content to the first position
    // and selects it.
    eintraege.push_back({titel.empty() ? std::string(kOhneTitel) : std::move(titel), [schwach, inhalt] {
                           const Ref<DockTabGroup> g = schwach.lock();
                           const Ref<DockContent> c = inhalt.lock();
                           if (g && c)
                             g->NachVorn(*c);
                         }});
  }
  FlyoutRef menue = Dockverwaltung::Menue(std::move(eintraege));
  if (menue)
    menue->SetPlacement(FlyoutPlacementMode::Bottom);
  if (sender.TypVon().IstEin(Button::KlassenTyp()))
    static_cast<Button&>(sender).SetFlyout(menue);
}

// Climbs from the source through its visual parents; the element itself counts as inside. A null
// element gives false, so callers may pass parts the template lacks. The limit of 1024 steps ends
// the walk even in a damaged tree.
bool DockTabGroup::Innerhalb(const Ref<VelmorObject>& quelle, const Visual* element) {
  if (!element || !quelle || !quelle->TypVon().IstEin(Visual::KlassenTyp()))
    return false;
  std::int32_t schritte = 0;
  for (Ref<Visual> v = std::static_pointer_cast<Visual>(quelle); v && schritte < 1024;
       v = v->VisualParent(), ++schritte)
    if (v.get() == element)
      return true;
  return false;
}

void DockTabGroup::Gedrueckt(PointerEventArgs& e) {
  if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links)
    return;
  const Ref<DockContent> gewaehlt = SelectedContent();
  // Only the title bar starts a drag, and a press on its close button is left to that button.
  if (!gewaehlt || !titelleiste_ || !Innerhalb(e.Source, titelleiste_.get()) ||
      Innerhalb(e.Source, titelSchliessen_.get()))
    return;
  e.Handled = true;
  const std::shared_ptr<IDockVerwalter> verwalter = Dockverwaltung::Von(*this);
  if (!verwalter)
    return;
  // Activation comes before the drag, and only for a content the manager owns and that is not
  // active yet, which avoids a needless change.
  if (verwalter->Gehoert(*gewaehlt) && verwalter->ActiveContent() != gewaehlt)
    verwalter->SetActiveContent(gewaehlt);
  verwalter->BeginneZiehen(*gewaehlt, e);
}

void DockTabGroup::Taste(KeyEventArgs& e) {
  if (e.Handled)
    return;
  // Left and right are swapped here according to the writing direction, so the index arithmetic
  // below can treat Right as the next tab throughout.
  const Key key = Schreibrichtung::Waagrecht(this, e.Key);
  const std::int32_t n = contents_.Count();
  const auto mod = static_cast<std::uint8_t>(e.Modifikatoren);
  constexpr auto kStrg = static_cast<std::uint8_t>(ModifierKeys::Control);
  constexpr auto kUmschalt = static_cast<std::uint8_t>(ModifierKeys::Shift);
  DockTabHeader* quelle = e.Source && e.Source->TypVon().IstEin(DockTabHeader::KlassenTyp())
                              ? static_cast<DockTabHeader*>(e.Source.get())
                              : nullptr;
  // Only for a header of this very group: a key that comes from another group's header must not
  // move the selection here.
  if (quelle && quelle->Group().get() == this && mod == 0 && n > 0 &&
      (key == Key::Home || key == Key::End || key == Key::Left || key == Key::Right)) {
    const std::int32_t i = std::max(0, contents_.IndexOf(quelle->Inhalt().get()));
    // Left and Right wrap around. With n = 3, Left from 0 gives (0 + 2) % 3 = 2 and Right from 2
    // gives 3 % 3 = 0.
    const std::int32_t ziel = key == Key::Home   ? 0
                              : key == Key::End  ? n - 1
                              : key == Key::Left ? (i + n - 1) % n
                                                 : (i + 1) % n;
    e.Handled = true;
    // reiter_ can be shorter than contents_ while the group is being filled; the key is consumed
    // all the same.
    if (static_cast<std::size_t>(ziel) < reiter_.size()) {
      // Held by its own reference, so that Focus still has a live header if selecting it changes
      // reiter_.
      const Ref<DockTabHeader> kopf = reiter_[static_cast<std::size_t>(ziel)];
      kopf->Waehle();
      kopf->Focus();
    }
    return;
  }
  if (key == Key::F4 && mod == kStrg && IsDocumentGroup()) {
    // Without a selection the key is not marked as handled and can travel on.
    if (const Ref<DockContent> gewaehlt = SelectedContent()) {
      e.Handled = true;
      gewaehlt->Close();
    }
    return;
  }
  // Shift is masked out and only sets the direction below; with any further modifier the
  // combination does not match. A single content leaves nothing to switch to.
  if (key == Key::Tab && (mod & ~kUmschalt) == kStrg && n >= 2) {
    e.Handled = true;
    const Ref<DockContent> gewaehlt = SelectedContent();
    const std::int32_t i = gewaehlt ? std::max(0, contents_.IndexOf(gewaehlt.get())) : 0;
    const std::int32_t d = (mod & kUmschalt) ? -1 : 1;
    // The second modulo is needed because % keeps the sign in C++: backwards from 0 with n = 3, -1
    // % 3 is -1, and (-1 + 3) % 3 gives 2.
    SetSelectedContent(contents_[((i + d) % n + n) % n]);
  }
}

}  // namespace velmor::ui
