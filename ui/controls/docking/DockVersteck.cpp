// Ausgeblendete Werkzeugfenster: die Einträge an den Rändern, ihre Streifen und das ausgefahrene
// Fenster über dem Baum.

#include <algorithm>
#include <cmath>

#include "base/Fehler.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/docking/DockAutoHideTab.h"
#include "ui/controls/docking/DockEbenen.h"
#include "ui/controls/docking/DockFarben.h"
#include "ui/controls/docking/DockManager.h"
#include "ui/controls/docking/DockNativ.h"
#include "ui/controls/docking/DockSymbolKnopf.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/Animation.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Symbole.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {

namespace {

// Moves tool panes out of their tab group into entries at the four edges and slides one of them at
// a time out over the tree. verstecke_ is the shared state: AutoHide adds entries, Restore and
// AusDemVersteck take them out, and each then calls BaueLeisten to derive the edge tabs anew.
// gezeigt_ names the pane that is out; FahreAus fills the template parts and starts the slide,
// FahreEin undoes it. RandTeileHolen must have fetched those parts before anything can slide out.
// The nested layer computes the place of the flyout and moves it tick by tick.
std::string Zitat(const DockContent& inhalt) {
  return "„" + inhalt.Title() + "“";
}

// True for the edges whose entries have a width as their size; their strips stack the tabs
// vertically. For top and bottom the size is a height.
bool Quer(Dock seite) {
  return seite == Dock::Left || seite == Dock::Right;
}

// Der Index eines Streifens in der Reihenfolge links, rechts, oben, unten.
std::size_t Leistenindex(Dock seite) {
  // RandTeileHolen fills leisten_ by the same numbers, so both must change together.
  switch (seite) {
    case Dock::Left:
      return 0;
    case Dock::Right:
      return 1;
    case Dock::Top:
      return 2;
    case Dock::Bottom:
      return 3;
  }
  // Reached only by a value outside the enumeration; it then counts as left.
  return 0;
}

// Collapsed rather than hidden, so an element that is switched off takes no room in the layout
// either.
void Sichtbar(UIElement& e, bool ja) {
  e.SetValue(UIElement::VisibilityProperty, ja ? Visibility::Visible : Visibility::Collapsed, Vorrang::Lokal);
}

}  // namespace

// Compares by address, not by id. The result points into verstecke_ and holds only until that
// vector changes; callers that change it first turn the pointer into an index.
const DockManager::Versteck* DockManager::VersteckVon(const DockContent& inhalt) const {
  for (const Versteck& v : verstecke_)
    for (const Ref<DockPane>& p : v.Inhalte)
      if (p.get() == &inhalt)
        return &v;
  return nullptr;
}

// Gives the element's origin in the manager's coordinates, with its own unscaled width and height.
// An ancestor that is a floating window leads through AusNativ, otherwise both transforms meet at
// the common root. If the manager's transform cannot be inverted, the result is an empty
// rectangle.
graphics::Rect DockManager::LageIn(const Visual& element) const {
  const graphics::Rect lage = element.Lage();
  // In einem nativen schwebenden Fenster: über den Bildschirm in die Koordinaten des Verwalters.
  std::int32_t schritte = 0;
  // The step limit ends the walk even if the parent chain were to form a loop.
  for (Ref<Visual> v = element.VisualParent(); v && schritte < 1024; v = v->VisualParent(), ++schritte) {
    if (&v->TypVon() != &DockSchwebefenster::KlassenTyp())
      continue;
    const auto& nativ = static_cast<const DockSchwebefenster&>(*v);
    graphics::Matrix zurueck;
    if (!nativ.LokalZuWurzel().TryInvert(zurueck))
      break;
    // First into the coordinates of the floating window's own content, then from there into those
    // of the manager.
    const graphics::Point p = (element.LokalZuWurzel() * zurueck).Transform(0, 0);
    const graphics::Point q = AusNativ(*nativ.Schwebend(), p.X, p.Y);
    return {q.X, q.Y, lage.Width, lage.Height};
  }
  graphics::Matrix umkehr;
  if (!LokalZuWurzel().TryInvert(umkehr))
    return {};
  // Der Ursprung des Elements, dazu seine eigene Grösse.
  const graphics::Point p = (element.LokalZuWurzel() * umkehr).Transform(0, 0);
  return {p.X, p.Y, lage.Width, lage.Height};
}

// Compares the centre of the group with the centre of the manager, each axis as a share of the
// manager's size. In a manager of 1000 by 600, a group centred at (200, 540) has dx = -0.3 and dy
// = 0.4 and goes to the bottom, although it is 300 units off horizontally and only 240 vertically.
// On a tie the horizontal axis wins, so a group exactly in the middle goes left.
Dock DockManager::NaechsterRand(const DockTabGroup& gruppe) const {
  const graphics::Rect r = LageIn(gruppe);
  const double breite = std::max(Lage().Width, 1.0);
  const double hoehe = std::max(Lage().Height, 1.0);
  // The lower bound of 1 for both sizes keeps this division defined before the manager has been
  // laid out.
  const double dx = (r.X + r.Width / 2 - breite / 2) / breite;
  const double dy = (r.Y + r.Height / 2 - hoehe / 2) / hoehe;
  if (std::abs(dx) >= std::abs(dy))
    return dx <= 0 ? Dock::Left : Dock::Right;
  return dy <= 0 ? Dock::Top : Dock::Bottom;
}

// Hides all tool panes of a group as one entry. Edge, size and selection are read while the group
// is still filled, since taking out its contents may change them. An empty group, or one without
// tool panes, stays as it is.
void DockManager::AutoHide(DockTabGroup& gruppe) {
  PruefeZugriff();
  if (gruppe.IsDocumentGroup())
    throw base::UngueltigeOperationFehler("Der Dokumentbereich lässt sich nicht ausblenden.");
  if (!IstGruppe(&gruppe))
    throw base::UngueltigeOperationFehler("Die Gruppe steht nicht in diesem Andock-Bereich.");
  if (gruppe.Contents().Count() == 0)
    return;
  Versteck v;
  v.Seite = NaechsterRand(gruppe);
  v.Groesse = Quer(v.Seite) ? gruppe.Lage().Width : gruppe.Lage().Height;
  // Written as a negation so that a NaN falls back to the default size as well as zero and
  // negative values.
  if (!(v.Groesse > 0))
    v.Groesse = Quer(v.Seite) ? kSeitenbreite : kSeitenhoehe;
  for (const Ref<DockContent>& c : gruppe.Contents())
    if (c->TypVon().IstEin(DockPane::KlassenTyp()))
      v.Inhalte.push_back(std::static_pointer_cast<DockPane>(c));
  if (v.Inhalte.empty())
    return;
  // Keeps the emptied group alive as the place to return to; Restore checks whether it still
  // belongs to the manager.
  v.Platz = std::static_pointer_cast<DockTabGroup>(gruppe.shared_from_this());
  if (const Ref<DockContent> g = gruppe.SelectedContent(); g && g->TypVon().IstEin(DockPane::KlassenTyp()))
    v.Gewaehlt = std::static_pointer_cast<DockPane>(g);
  const auto selbst = std::static_pointer_cast<DockManager>(shared_from_this());
  // Runs over the collected list, because removing from Contents while iterating over it would
  // disturb the loop.
  for (const Ref<DockPane>& p : v.Inhalte) {
    gruppe.Contents().Remove(p.get());
    p->SetVersteckManager(selbst);
  }
  verstecke_.push_back(std::move(v));
  BaueLeisten();
}

// Brings back the whole entry, not just the given pane: if A and B were hidden together,
// Restore(A) returns both to the group, in their order.
void DockManager::Restore(const Ref<DockPane>& pane) {
  if (!pane)
    throw base::ArgumentNullFehler("pane");
  PruefeZugriff();
  const Versteck* gefunden = VersteckVon(*pane);
  if (!gefunden)
    throw base::UngueltigeOperationFehler(Zitat(*pane) + " ist nicht ausgeblendet.");
  // The flyout must let go of its child before the pane is added to a group, whichever pane of
  // this entry is showing.
  if (gezeigt_ &&
      std::find(gefunden->Inhalte.begin(), gefunden->Inhalte.end(), gezeigt_) != gefunden->Inhalte.end())
    FahreEin();
  // The entry leaves verstecke_ before its panes are added to the target, so VersteckVon no longer
  // finds them while the group fills.
  const auto it = verstecke_.begin() + (gefunden - verstecke_.data());
  Versteck v = std::move(*it);
  verstecke_.erase(it);
  Ref<DockTabGroup> ziel = v.Platz;
  // The remembered group may have left the manager in the meantime. A new group then takes its
  // place at the stored edge, with the stored size in pixels.
  if (!ziel || !IstGruppe(ziel.get())) {
    ziel = Neu<DockTabGroup>();
    DockSplitPanel::SetLength(ziel.get(), GridLength(v.Groesse, GridUnitType::Pixel));
    AnDieSeite(ziel, v.Seite);
  }
  for (const Ref<DockPane>& p : v.Inhalte) {
    p->SetVersteckManager(nullptr);
    ziel->Contents().Add(p);
  }
  // The selection is applied only if that pane really arrived in the target.
  if (v.Gewaehlt && ziel->Contents().IndexOf(v.Gewaehlt.get()) >= 0)
    ziel->SetSelectedContent(v.Gewaehlt);
  BaueLeisten();
  if (const Ref<DockContent> a = ActiveContent())
    AktivGeaendert(a);
}

// Takes a single pane out of its entry and leaves its neighbours hidden. The pane gets no new
// place here; that is up to the caller. A pane that is not hidden changes nothing.
void DockManager::AusDemVersteck(DockPane& pane) {
  const Versteck* gefunden = VersteckVon(pane);
  if (!gefunden)
    return;
  if (gezeigt_.get() == &pane)
    FahreEin();
  auto& v = verstecke_[static_cast<std::size_t>(gefunden - verstecke_.data())];
  std::erase_if(v.Inhalte, [&](const Ref<DockPane>& p) { return p.get() == &pane; });
  // The selection passes to the first one left: with A, B, C and B selected, removing B selects A.
  // An entry without panes is dropped below.
  if (v.Gewaehlt.get() == &pane)
    v.Gewaehlt = v.Inhalte.empty() ? nullptr : v.Inhalte.front();
  if (v.Inhalte.empty())
    verstecke_.erase(verstecke_.begin() + (gefunden - verstecke_.data()));
  pane.SetVersteckManager(nullptr);
  BaueLeisten();
}

void DockManager::VerstecktGeschlossen(DockPane& inhalt) {
  if (!VersteckVon(inhalt))
    return;
  AusDemVersteck(inhalt);
  // FahreEin has already moved the activation on if the pane was out; this covers a pane that was
  // active without being shown.
  if (ActiveContent().get() == &inhalt)
    SetzeAktiv(ActiveDocument());
}

// A click on the tab of the shown pane closes it, a click on another one switches over.
void DockManager::RandReiterGeklickt(const Ref<DockPane>& pane) {
  if (!pane)
    return;
  if (pane == gezeigt_)
    FahreEin();
  else
    FahreAus(*pane);
}

// Does nothing if the pane is not hidden, is already out, or the template lacks the frame, the
// content holder or the layer. Title and buttons may be missing.
void DockManager::FahreAus(DockPane& inhalt) {
  const Versteck* gefunden = VersteckVon(inhalt);
  if (!gefunden || !ausklapper_ || !ausklappInhalt_ || !ausklappebene_ || gezeigt_.get() == &inhalt)
    return;
  // The index is taken before FahreEin and the entry is fetched again through it, so no pointer
  // into verstecke_ is carried across that call.
  const std::size_t index = static_cast<std::size_t>(gefunden - verstecke_.data());
  FahreEin();
  Versteck& v = verstecke_[index];
  const auto pane = std::static_pointer_cast<DockPane>(inhalt.shared_from_this());
  gezeigt_ = pane;
  // Restore later selects the pane that was shown last.
  v.Gewaehlt = pane;
  ausklappInhalt_->SetChild(pane);
  const std::string titel = pane->Title();
  if (ausklappTitel_)
    ausklappTitel_->SetValue(TextBlock::TextProperty, titel, Vorrang::Lokal);
  ausklapper_->AutomationDaten().SetName(titel);
  if (ausklappPin_)
    ausklappPin_->AutomationDaten().SetName(DockFarben::Name(Standardtext::InhaltAndocken, titel));
  if (ausklappZu_) {
    ausklappZu_->AutomationDaten().SetName(DockFarben::Name(Standardtext::InhaltSchliessen, titel));
    Sichtbar(*ausklappZu_, pane->CanClose());
  }
  // Edge and size must be set before FahreHeraus, because the slide starts from the place they
  // determine.
  ausklappebene_->SetzeSeite(v.Seite);
  ausklappebene_->SetzeAusmass(v.Groesse);
  Sichtbar(*ausklapper_, true);
  ausklappebene_->FahreHeraus();
  for (const Ref<DockAutoHideTab>& r : reiter_)
    r->SetIsShown(r->Pane() == pane);
  if (ActiveContent() != pane)
    SetzeAktiv(pane);
}

void DockManager::FahreEin() {
  if (!gezeigt_)
    return;
  // The local reference keeps the pane alive to the end of the method, while gezeigt_ is already
  // empty: a nested call during detaching or activating returns at once.
  const Ref<DockPane> war = std::move(gezeigt_);
  gezeigt_.reset();
  if (ausklappInhalt_)
    ausklappInhalt_->SetChild(nullptr);
  if (ausklapper_)
    Sichtbar(*ausklapper_, false);
  for (const Ref<DockAutoHideTab>& r : reiter_)
    r->SetIsShown(false);
  // Activation moves to the active document only if it lay on the pane going in; another active
  // content is left alone.
  if (ActiveContent() == war)
    SetzeAktiv(ActiveDocument());
}

// A press outside the flyout closes it. The walk up the visual parents spares two cases: a press
// within the flyout, and one on the tab of the shown pane. Without a visual source the flyout
// closes too.
void DockManager::VorDruck(PointerEventArgs& e) {
  if (!gezeigt_)
    return;
  if (e.Source && e.Source->TypVon().IstEin(Visual::KlassenTyp())) {
    std::int32_t schritte = 0;
    for (Ref<Visual> v = std::static_pointer_cast<Visual>(e.Source); v && schritte < 4096;
         v = v->VisualParent(), ++schritte) {
      if (v == ausklapper_)
        return;
      // Without this exception the press would close the flyout and the click that follows would
      // open it again through RandReiterGeklickt.
      if (v->TypVon().IstEin(DockAutoHideTab::KlassenTyp()) &&
          static_cast<DockAutoHideTab&>(*v).Pane() == gezeigt_)
        return;
    }
  }
  FahreEin();
}

// Derives strips and tabs completely from verstecke_. A tab is reused if pane and edge match, so
// it stays the same element; tabs not taken over are released on return. The strips are cleared
// first, so that a reused tab has left its old strip before it is added again.
void DockManager::BaueLeisten() {
  std::vector<Ref<DockAutoHideTab>> alt = std::move(reiter_);
  reiter_.clear();
  for (const Ref<Panel>& l : leisten_)
    if (l)
      l->Children().Clear();
  const auto selbst = std::static_pointer_cast<DockManager>(shared_from_this());
  for (const Versteck& v : verstecke_) {
    const Ref<Panel>& leiste = leisten_[Leistenindex(v.Seite)];
    for (std::size_t i = 0; i < v.Inhalte.size(); ++i) {
      const Ref<DockPane>& p = v.Inhalte[i];
      Ref<DockAutoHideTab> reiter;
      for (Ref<DockAutoHideTab>& r : alt)
        if (r && r->Pane() == p && r->Seite() == v.Seite) {
          // Moving it out empties the slot, so no tab can be handed out twice.
          reiter = std::move(r);
          break;
        }
      if (!reiter)
        reiter = Neu<DockAutoHideTab>(selbst, p, v.Seite);
      reiter->Aktualisiere();
      reiter->SetIsShown(p == gezeigt_);
      Thickness rand{};
      // Only the first tab of an entry gets a gap, and only if the strip already holds tabs:
      // entries [A, B] and [C] on the left edge put the gap above C alone.
      if (i == 0 && leiste && leiste->Children().Count() > 0) {
        if (Quer(v.Seite))
          rand.Top = kEintragsluecke;
        else
          rand.Left = kEintragsluecke;
      }
      reiter->SetMargin(rand);
      reiter_.push_back(reiter);
      if (leiste)
        leiste->FuegeHinzu(reiter);
    }
  }
  for (const Ref<Panel>& l : leisten_)
    if (l)
      Sichtbar(*l, l->Children().Count() > 0);
}

// Fetches the parts named in RandVorlage; the names must agree in both places. Parts that are
// missing are tolerated by the null checks elsewhere.
void DockManager::RandTeileHolen() {
  leisten_[0] = GetTemplateChild<Panel>("PART_LeisteLinks");
  leisten_[1] = GetTemplateChild<Panel>("PART_LeisteRechts");
  leisten_[2] = GetTemplateChild<Panel>("PART_LeisteOben");
  leisten_[3] = GetTemplateChild<Panel>("PART_LeisteUnten");
  ausklappebene_ = GetTemplateChild<DockAusklappEbene>("PART_Ausklappebene");
  ausklapper_ = GetTemplateChild<Border>("PART_Ausklapper");
  ausklappInhalt_ = GetTemplateChild<Border>("PART_AusklappInhalt");
  ausklappTitel_ = GetTemplateChild<TextBlock>("PART_AusklappTitel");
  const RoutedEventHandler<RoutedEventArgs> pin(*this, &DockManager::AusklappPinGeklickt);
  const RoutedEventHandler<RoutedEventArgs> zu(*this, &DockManager::AusklappZuGeklickt);
  // The handlers come off the old buttons before the fields are overwritten; afterwards the old
  // buttons could no longer be reached.
  if (ausklappPin_)
    ausklappPin_->RemoveHandler(ButtonBase::ClickEvent, pin);
  if (ausklappZu_)
    ausklappZu_->RemoveHandler(ButtonBase::ClickEvent, zu);
  ausklappPin_ = GetTemplateChild<Button>("PART_AusklappPin");
  ausklappZu_ = GetTemplateChild<Button>("PART_AusklappSchliessen");
  if (ausklappPin_)
    ausklappPin_->AddHandler(ButtonBase::ClickEvent, pin);
  if (ausklappZu_)
    ausklappZu_->AddHandler(ButtonBase::ClickEvent, zu);
  // The newly fetched strips hold no tabs yet.
  BaueLeisten();
}

void DockManager::AusklappPinGeklickt(VelmorObject&, RoutedEventArgs&) {
  // The copy matters: Restore takes its argument by reference and empties gezeigt_ through
  // FahreEin while it still uses that argument.
  if (const Ref<DockPane> p = gezeigt_)
    Restore(p);
}

void DockManager::AusklappZuGeklickt(VelmorObject&, RoutedEventArgs&) {
  if (const Ref<DockPane> p = gezeigt_)
    p->Close();
}

// Builds the four strips and, last, the layer with the flyout. Strips and frame start collapsed;
// BaueLeisten and FahreAus make them visible.
std::vector<Ref<FrameworkElement>> DockManager::RandVorlage(VorlagenKontext& k) {
  std::vector<Ref<FrameworkElement>> teile;
  const auto leiste = [&](const char* name, Dock seite) {
    auto l = k.Teil(name, Neu<StackPanel>());
    l->SetValue(StackPanel::OrientationProperty,
                Quer(seite) ? Orientation::Vertical : Orientation::Horizontal, Vorrang::Lokal);
    Sichtbar(*l, false);
    DockPanel::SetDock(l.get(), seite);
    k.Binde<PinselRef>(
        l, Panel::BackgroundProperty,
        [](Control& c) -> PinselRef {
          PinselRef p;
          if (c.TryFindResource(&ThemeFarben::AndockLeiste, p) ||
              c.TryFindResource(&Klar::Farben::FlaecheUeber, p))
            return p;
          return nullptr;
        },
        nullptr);
    teile.push_back(l);
  };
  leiste("PART_LeisteLinks", Dock::Left);
  leiste("PART_LeisteRechts", Dock::Right);
  leiste("PART_LeisteOben", Dock::Top);
  leiste("PART_LeisteUnten", Dock::Bottom);

  auto titel = k.Teil("PART_AusklappTitel", Neu<TextBlock>());
  titel->SetVerticalAlignment(VerticalAlignment::Center);
  titel->SetMargin(Thickness{8, 0, 0, 0});
  auto zu = k.Teil("PART_AusklappSchliessen", Neu<DockSymbolKnopf>(Symbole::Schliessen(), "Schliessen"));
  zu->SetPadding(Thickness{6, 4, 6, 4});
  DockPanel::SetDock(zu.get(), Dock::Right);
  auto pin = k.Teil("PART_AusklappPin", Neu<DockSymbolKnopf>(Symbole::Anheften(), "Andocken"));
  pin->SetPadding(Thickness{6, 4, 6, 4});
  DockPanel::SetDock(pin.get(), Dock::Right);
  auto kopf = Neu<DockPanel>();
  // The order decides the layout: close takes the outer right place, the pin sits beside it, and
  // the title gets what is left.
  kopf->FuegeHinzu(zu);
  kopf->FuegeHinzu(pin);
  kopf->FuegeHinzu(titel);
  auto leisteOben = Neu<Border>();
  leisteOben->SetValue(FrameworkElement::MinHeightProperty, 28.0, Vorrang::Lokal);
  leisteOben->SetChild(kopf);
  k.Binde<PinselRef>(
      leisteOben, TextElement::ForegroundProperty, [](Control& c) { return DockFarben::TitelText(c, true); },
      nullptr);
  k.Binde<PinselRef>(
      leisteOben, Border::BackgroundProperty, [](Control& c) { return DockFarben::Titel(c, true); }, nullptr);
  DockPanel::SetDock(leisteOben.get(), Dock::Top);
  auto halter = k.Teil("PART_AusklappInhalt", Neu<Border>());
  auto innen = Neu<DockPanel>();
  innen->FuegeHinzu(leisteOben);
  innen->FuegeHinzu(halter);
  auto rahmen = k.Teil("PART_Ausklapper", Neu<Border>());
  rahmen->SetBorderThickness(Thickness{1, 1, 1, 1});
  Sichtbar(*rahmen, false);
  rahmen->SetChild(innen);
  rahmen->AutomationDaten().SetRolle(AutomationRolle::Gruppe);
  k.Binde<PinselRef>(
      rahmen, Border::BackgroundProperty,
      [](Control& c) { return DockFarben::Aus(c, Klar::Farben::Flaeche); }, nullptr);
  k.Binde<PinselRef>(
      rahmen, Border::BorderBrushProperty,
      [](Control& c) { return DockFarben::Aus(c, Klar::Farben::RandStark); }, nullptr);
  auto ebene = k.Teil("PART_Ausklappebene", Neu<DockAusklappEbene>());
  // Was beim Hereinfahren noch jenseits der Kante steht, bleibt unsichtbar und liegt nicht über dem
  // Streifen.
  ebene->SetClipToBounds(true);
  ebene->FuegeHinzu(rahmen);
  teile.push_back(ebene);
  return teile;
}

// ---------------------------------------------------------------------------------------------
// Die Ausklappebene

const Typ& DockManager::DockAusklappEbene::KlassenTyp() {
  // A single instance per class, so types can be compared by address, as LageIn does.
  static const Typ t("DockManager::DockAusklappEbene", &Panel::KlassenTyp());
  return t;
}

void DockManager::DockAusklappEbene::SetzeAusmass(double w) {
  ausmass_ = w;
  InvalidateMeasure();
  InvalidateArrange();
}

void DockManager::DockAusklappEbene::SetzeSeite(Dock seite) {
  seite_ = seite;
  InvalidateMeasure();
  InvalidateArrange();
}

// Starts the slide from the edge, or jumps to the end position if motion is reduced or there is no
// input manager to supply ticks. A slide already under way starts over without being registered a
// second time.
void DockManager::DockAusklappEbene::FahreHeraus() {
  EingabeVerwaltung* verwaltung = EingabeVerwaltung::Von(this);
  if (!Bewegung::GetReduziert(this) && verwaltung) {
    fortschritt_ = 0;
    begonnen_ = false;
    beginn_ = 0;
    InvalidateArrange();
    if (!laeuft_) {
      laeuft_ = true;
      const Ref<VelmorObject> selbst = shared_from_this();
      // The pointer shares ownership with the element but points to its tick interface, so no
      // second reference count arises.
      verwaltung->MeldeAnimation(
          std::shared_ptr<ITaktTeilnehmer>(selbst, static_cast<ITaktTeilnehmer*>(this)));
    }
    return;
  }
  fortschritt_ = 1;
  laeuft_ = false;
  InvalidateArrange();
}

// Returns true as long as further ticks are wanted. The first tick only sets the start time, so a
// delay between FahreHeraus and that tick does not shorten the slide.
bool DockManager::DockAusklappEbene::Takt(std::int64_t jetzt) {
  if (!laeuft_)
    return false;
  if (!begonnen_) {
    begonnen_ = true;
    beginn_ = jetzt;
    return true;
  }
  const double t = std::clamp(static_cast<double>(jetzt - beginn_) / kDauer, 0.0, 1.0);
  // Fast at first, then slowing down: at half the duration, 1 - 0.5 * 0.5 * 0.5 = 0.875 of the way
  // is done.
  fortschritt_ = t >= 1 ? 1 : 1 - (1 - t) * (1 - t) * (1 - t);
  InvalidateArrange();
  if (t < 1)
    return true;
  laeuft_ = false;
  return false;
}

// The end position of the flyout, with its size limited to the layer. At size 250 in a layer of
// 800 by 600, the right edge gives {550, 0, 250, 600}; in a layer only 200 wide it fills the full
// width.
graphics::Rect DockManager::DockAusklappEbene::Platz(double breite, double hoehe) const noexcept {
  const double d = std::min(ausmass_, breite);
  const double e = std::min(ausmass_, hoehe);
  switch (seite_) {
    case Dock::Left:
      return {0, 0, d, hoehe};
    case Dock::Top:
      return {0, 0, breite, e};
    case Dock::Right:
      return {breite - d, 0, d, hoehe};
    case Dock::Bottom:
      return {0, hoehe - e, breite, e};
  }
  return {0, 0, d, hoehe};
}

// The layer covers the tree, so it must not count as a hit itself; otherwise it would catch
// presses meant for what lies beneath.
bool DockManager::DockAusklappEbene::HitTestCore(double, double) {
  return false;
}

// Measures the children for their end position and asks for no room itself. An unbounded dimension
// counts as 0, since Platz could not place anything at a right or bottom edge at infinity.
graphics::Size DockManager::DockAusklappEbene::MeasureOverride(double breite, double hoehe) {
  if (!std::isfinite(breite))
    breite = 0;
  if (!std::isfinite(hoehe))
    hoehe = 0;
  const graphics::Rect r = Platz(breite, hoehe);
  JedesElement([&](UIElement& e) { e.Measure(r.Width, r.Height); });
  return {};
}

graphics::Size DockManager::DockAusklappEbene::ArrangeOverride(double breite, double hoehe) {
  graphics::Rect r = Platz(breite, hoehe);
  // The share of the way still missing. On the left with width 250 and progress 0.875, X is
  // -31.25. Only the position shifts while the size stays that of the measure pass, so the content
  // is not squeezed during the slide.
  const double f = 1 - fortschritt_;
  switch (seite_) {
    case Dock::Left:
      r.X -= r.Width * f;
      break;
    case Dock::Top:
      r.Y -= r.Height * f;
      break;
    case Dock::Right:
      r.X += r.Width * f;
      break;
    case Dock::Bottom:
      r.Y += r.Height * f;
      break;
  }
  JedesElement([&](UIElement& e) { e.Arrange(r.X, r.Y, r.Width, r.Height); });
  return {breite, hoehe};
}

}  // namespace velmor::ui
