// Das Fenster als modaler Dialog, seine Standardtasten und das Fenstermenü.

#include <algorithm>
#include <utility>
#include <vector>

#include "base/Fehler.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/menus/ContextMenu.h"
#include "ui/controls/menus/HeaderedItemsControl.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/controls/text/TextBoxBase.h"
#include "ui/controls/windows/Window.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Standardtexte.h"
#include "ui/hosts/FensterVerbindung.h"

namespace velmor::ui {

namespace {

// Standard- und Abbruchknopf sucht das Fenster unter den Knöpfen mit einer Rolle (dem Register
// der Knöpfe), nicht in seinem ganzen Baum: das Ergebnis ist dasselbe wie das eines Wegs in
// Vorordnung vom Fenster, der nicht sichtbare Teilbäume und alles unter 1024 Ebenen auslässt, nur
// ohne Arbeit je Element. So kostet ein Fokuswechsel in einem Fenster mit 100000 Elementen nichts
// Merkliches.

// Die Tiefe des Elements unter dem Fenster, oder -1, wenn er nicht darunter liegt, tiefer als 1024
// Ebenen steht oder (mit nurSichtbare) ein Element auf dem Weg hinauf nicht sichtbar ist.
std::int32_t TiefeUnter(const Window& fenster, const Visual& element, bool nurSichtbare) {
  const Visual* v = &element;
  Ref<Visual> halt;
  // The limit itself is included, so an element exactly kMaxSuchtiefe levels below the window
  // still counts; the bound also ends the walk on very deep trees.
  for (std::int32_t tiefe = 0; tiefe <= Window::kMaxSuchtiefe; ++tiefe) {
    // The window is compared before the visibility test, so its own Visibility never rules out its
    // elements, while the element's own does.
    if (v == &fenster)
      return tiefe;
    if (nurSichtbare && v->Visibility() != Visibility::Visible)
      return -1;
    // halt keeps the parent alive while the raw pointer v looks at it; the old parent is released
    // only once the next one has been fetched.
    halt = v->VisualParent();
    v = halt.get();
    if (!v)
      return -1;
  }
  return -1;
}

// Ob eine Taste aus dem Baum des Fensters kommt oder von der Fensterwurzel selbst (kein Fokus),
// nicht aus einem Eintrag der Überlagerungsebene.
bool AusDemFenster(const Window& fenster, const VelmorObject* quelle) {
  // A missing source, or one that is not a Visual, has no parent chain to follow and counts as
  // coming from the window.
  if (!quelle || !quelle->TypVon().IstEin(Visual::KlassenTyp()))
    return true;
  if (quelle->TypVon().IstEin(Fensterwurzel::KlassenTyp()))
    return true;
  Ref<Visual> halt;
  const Visual* v = static_cast<const Visual*>(quelle);
  for (std::int32_t i = 0; v && i < Visual::kMaxTiefe; ++i) {
    if (v == &fenster)
      return true;
    halt = v->VisualParent();
    v = halt.get();
  }
  // The parent chain ended, or kMaxTiefe was used up, without meeting the window, so the key
  // belongs to an overlay.
  return false;
}

// Der Weg vom Fenster hinab zum Element, das Fenster zuerst.
std::vector<const Visual*> Pfad(const Window& fenster, const Visual& element) {
  // The entries are raw pointers that own nothing, so the path is only good while the tree stays
  // unchanged.
  std::vector<const Visual*> pfad;
  Ref<Visual> halt;
  for (const Visual* v = &element; v; v = halt.get()) {
    pfad.push_back(v);
    if (v == &fenster)
      break;
    halt = v->VisualParent();
  }
  std::reverse(pfad.begin(), pfad.end());
  return pfad;
}

std::int32_t KindIndex(const Visual& eltern, const Visual* kind) {
  for (std::int32_t i = 0; i < eltern.KinderAnzahl(); ++i)
    if (eltern.GetVisualChild(i).get() == kind)
      return i;
  return -1;
}

// Ob a in Vorordnung vor b kommt; beide liegen unter dem Fenster.
bool Vorher(const Window& fenster, const Visual& a, const Visual& b) {
  const auto pa = Pfad(fenster, a), pb = Pfad(fenster, b);
  std::size_t i = 0;
  while (i < pa.size() && i < pb.size() && pa[i] == pb[i])
    ++i;
  // One path is the beginning of the other: the shorter one is the ancestor, and preorder puts it
  // first. For a and b being the same element the sizes are equal and the answer is false, which
  // keeps the order strict.
  if (i == pa.size() || i == pb.size())
    return pa.size() < pb.size();
  // Both paths start with the window, so i is at least 1 and pa[i - 1] is the last common
  // ancestor. For window > stack > A and window > stack > B, i is 2 and the positions of A and B
  // in the stack decide.
  return KindIndex(*pa[i - 1], pa[i]) < KindIndex(*pa[i - 1], pb[i]);
}

}  // namespace

// ---- Dialoge ----

base::Aufgabe<std::optional<bool>> Window::ZeigeDialogAsync() {
  const Ref<Window> besitzer = Owner();
  if (!besitzer || !besitzer->host_)
    throw base::UngueltigeOperationFehler(
        "Ein Dialog ohne Host braucht einen gezeigten Owner oder ZeigeDialogAsync(host).");
  return ZeigeDialogAsync(besitzer->host_);
}

base::Aufgabe<std::optional<bool>> Window::ZeigeDialogAsync(IVelmorHost* host) {
  if (!host)
    throw base::ArgumentNullFehler("host");
  PruefeZugriff();
  if (IstGezeigt())
    throw base::UngueltigeOperationFehler("Das Fenster ist schon offen; ein Dialog muss neu gezeigt werden.");
  // The source exists before Show, so the window already counts as a dialog while it is being
  // shown. If Show throws, the catch block takes this back and the exception goes on to the
  // caller.
  dialog_.emplace();
  dialogResult_.reset();
  try {
    Show(host);
  } catch (...) {
    dialog_.reset();
    throw;
  }
  // Only a request: ArrangeOverride sets the focus and clears the flag. Invalidating makes sure
  // that an arrange pass follows even if the one from Show has already run.
  ersterFokus_ = true;
  InvalidateArrange();
  base::Aufgabe<std::optional<bool>> aufgabe = dialog_->Aufgabe();
  // The owner is locked only after Show has succeeded; a dialog that fails to open therefore
  // leaves its owner usable.
  if (const Ref<Window> besitzer = Owner(); besitzer && besitzer->IstGezeigt())
    besitzer->SperreHostfenster(true);
  return aufgabe;
}

void Window::SperreHostfenster(bool gesperrt) {
  if (verbindung_)
    verbindung_->Fenster()->SetzeEingabeGesperrt(gesperrt);
}

void Window::SetDialogResult(std::optional<bool> ergebnis) {
  PruefeZugriff();
  if (!IstOffenerDialog())
    throw base::UngueltigeOperationFehler(
        "DialogResult gilt nur für ein Fenster, das mit ZeigeDialogAsync gezeigt wird.");
  // Stored before Close, because BeendeDialog reads it to complete the task. An empty value is
  // only stored and closes nothing.
  dialogResult_ = ergebnis;
  if (!ergebnis)
    return;
  // Closing was refused. Without the reset, a later close through the host would still report this
  // result as true.
  if (!Close())
    dialogResult_.reset();
}

void Window::BeendeDialog() {
  if (!dialog_)
    return;
  // Moving out of the optional leaves it engaged, so the reset is what makes the window stop being
  // an open dialog. It happens before the owner's other windows are examined, and a second call
  // returns at the top.
  base::AufgabenQuelle<std::optional<bool>> quelle = std::move(*dialog_);
  dialog_.reset();
  if (const Ref<Window> besitzer = Owner(); besitzer && besitzer->IstGezeigt()) {
    Ref<Window> naechster;
    // There is no break, so the last open dialog in besessene_ wins. While one is left, the owner
    // stays locked and that dialog is activated instead; only the end of the last one unlocks the
    // owner.
    for (const Ref<Window>& b : besitzer->besessene_)
      if (b.get() != this && b->IstOffenerDialog() && b->IstGezeigt())
        naechster = b;
    if (naechster) {
      naechster->verbindung_->Fenster()->Aktiviere();
    } else {
      besitzer->SperreHostfenster(false);
      besitzer->verbindung_->Fenster()->Aktiviere();
    }
  }
  // The comparison turns both an empty result and false into false, so the awaiting code gets a
  // plain yes or no.
  quelle.VersucheSetzeErgebnis(std::optional<bool>(dialogResult_ == true));
}

graphics::Size Window::ArrangeOverride(double breite, double hoehe) {
  const graphics::Size groesse = ContentControl::ArrangeOverride(breite, hoehe);
  // The base class arranges the content first. The flag survives until FokussiereErstes reports
  // success, so the attempt is repeated in later passes but does not move the focus again once it
  // is done.
  if (ersterFokus_ && FokussiereErstes())
    ersterFokus_ = false;
  return groesse;
}

bool Window::FokussiereErstes() {
  EingabeVerwaltung* eingabe = IstGezeigt() ? EingabeVerwaltung::Von(this) : nullptr;
  // False means "try again in the next arrange pass". Past this point the answer is true, even
  // when nothing accepted the focus.
  if (!eingabe)
    return false;
  // A focus already inside the window is left alone, for instance one set by a handler during
  // Show.
  if (UIElement* fokus = eingabe->Fokus(); fokus && TiefeUnter(*this, *fokus, false) >= 0)
    return true;
  // Owning references are collected first, so the elements stay alive while Focus runs handlers
  // that may change the tree.
  std::vector<Ref<UIElement>> stopps;
  for (const EingabeVerwaltung::TabStopp& t : eingabe->SammleTabStopps())
    stopps.push_back(std::static_pointer_cast<UIElement>(t.Element->shared_from_this()));
  for (const Ref<UIElement>& e : stopps)
    if (TiefeUnter(*this, *e, true) >= 0 && e->Focus())
      return true;
  if (const Ref<Button> standard = Suche(false))
    standard->Focus();
  return true;
}

// ---- Standardtasten ----

Ref<Button> Window::Suche(bool abbruch) {
  Ref<Button> bester;
  for (Ref<Button>& b : Button::Rollenknoepfe()) {
    if (!b->IsEnabled() || !(abbruch ? b->IsCancel() : b->IsDefault()) || TiefeUnter(*this, *b, true) < 0)
      continue;
    const std::int32_t index = b->GetValue(TabIndexProperty);
    // Vorher builds two paths and therefore runs only on equal TabIndex values. With A at 5 and B
    // at 2, B wins; with both at 5, the one earlier in the tree wins, whatever the order in the
    // register.
    if (!bester || index < bester->GetValue(TabIndexProperty) ||
        (index == bester->GetValue(TabIndexProperty) && Vorher(*this, *b, *bester)))
      bester = std::move(b);
  }
  return bester;
}

void Window::StandardTaste(KeyEventArgs& e) {
  if (e.Handled || e.Modifikatoren != ModifierKeys::None)
    return;
  if (e.Key != Key::Enter && e.Key != Key::Escape)
    return;
  // Tasten aus Überlagerungen (ein Dialog im Fenster, ein Flyout) laufen über ihren Besitzer bis
  // hierher; die Knöpfe der Seite darunter drücken sie nicht.
  if (!AusDemFenster(*this, e.Source.get()))
    return;
  const Ref<Button> knopf = Suche(e.Key == Key::Escape);
  if (!knopf)
    return;
  // Set before the click, because a click handler may close the window and the key must already
  // count as used by then.
  e.Handled = true;
  if (knopf->IsEnabled())
    knopf->OnClick();
}

bool Window::NimmtEnterSelbst(const UIElement* element) {
  if (!element)
    return false;
  if (element->TypVon().IstEin(ButtonBase::KlassenTyp()))
    return true;
  if (element->TypVon().IstEin(TextBoxBase::KlassenTyp()) &&
      static_cast<const TextBoxBase*>(element)->AcceptsReturn())
    return true;
  // Die Zahlauswahl erkennt sie an ihrem genauen Klassennamen: sie liegt in einer Bibliothek, die
  // die Fenster nicht kennen, und ihre Unterklassen zählen nicht.
  Ref<Visual> v = std::static_pointer_cast<Visual>(const_cast<UIElement*>(element)->shared_from_this());
  // The walk starts at the element itself, so both the number box and a text field inside it are
  // recognised.
  for (std::int32_t i = 0; v && i < kMaxEnterElemente; ++i) {
    if (v->TypVon().Name() == "NumericUpDown")
      return true;
    v = v->VisualParent();
  }
  return false;
}

void Window::AktualisiereStandard() {
  const Ref<Button> standard = Suche(false);
  EingabeVerwaltung* eingabe = IstGezeigt() ? EingabeVerwaltung::Von(this) : nullptr;
  UIElement* fokus = eingabe ? eingabe->Fokus() : nullptr;
  // The default button must be compared first: NimmtEnterSelbst is true for buttons of any kind,
  // so a focused default button would otherwise lose its own mark.
  const bool wirksam = standard && fokus && (fokus == standard.get() || !NimmtEnterSelbst(fokus));
  wirksam_.reset();
  SetzeWirksam(standard.get(), wirksam);
  if (wirksam)
    wirksam_ = standard;
}

// Hidden elements are included, so a button that was marked and then hidden loses its mark.
// Testing IsDefaulted as well reaches a button whose IsDefault has just been taken away.
void Window::SetzeWirksam(Button* standard, bool wirksam) {
  // IsDefaulted trägt nur ein Knopf, der je IsDefault hatte: das Register kennt alle.
  for (const Ref<Button>& b : Button::Rollenknoepfe())
    if ((b->IsDefault() || b->IsDefaulted()) && TiefeUnter(*this, *b, false) >= 0)
      b->SetIsDefaulted(wirksam && b.get() == standard);
}

void Window::KeinStandardWirksam() {
  const Ref<Button> alt = wirksam_.lock();
  wirksam_.reset();
  if (alt)
    alt->SetIsDefaulted(false);
}

// ---- Fenstermenü ----

void Window::SystemTaste(KeyEventArgs& e) {
  if (e.Handled || e.Key != Key::Space || e.Modifikatoren != ModifierKeys::Alt)
    return;
  // A host window that offers its own system menu gets the key left unhandled.
  if (verbindung_ && verbindung_->Fenster()->Biete<IHostSystemmenue>())
    return;
  if (OeffneFenstermenue())
    e.Handled = true;
}

const Ref<ObservableCollection>& Window::SystemMenuItems() {
  if (!systemMenuItems_)
    systemMenuItems_ = Neu<ObservableCollection>();
  return systemMenuItems_;
}

const Ref<ContextMenu>& Window::Systemmenue() {
  if (systemmenue_)
    return systemmenue_;
  auto menue = Neu<ContextMenu>();
  menue->SetItemsSource(SystemMenuItems());
  menue->SetPlacementTarget(std::static_pointer_cast<UIElement>(shared_from_this()));
  // The window owns the menu and the menu holds this handler; a strong reference would keep both
  // alive for good.
  const Schwach<Window> schwach = std::static_pointer_cast<Window>(shared_from_this());
  systemmenueZu_ = menue->Closed().Abonniere([schwach](ContextMenu& m, EventArgs&) {
    if (const Ref<Window> w = schwach.lock())
      m.SetItemsSource(w->SystemMenuItems());
  });
  systemmenue_ = std::move(menue);
  return systemmenue_;
}

Ref<MenuItem> Window::Eintrag(std::string text, bool aktiv, std::function<void(Window&)> aktion,
                              const Ref<Window>& fenster) {
  auto eintrag = Neu<MenuItem>();
  eintrag->SetHeader(std::move(text));
  eintrag->SetIsEnabled(aktiv);
  // Weak for the same reason: the entry hangs in a menu that the window owns.
  const Schwach<Window> schwach = fenster;
  eintrag->AddHandler(MenuItem::ClickEvent,
                      RoutedEventHandler<RoutedEventArgs>(
                          [schwach, aktion = std::move(aktion)](VelmorObject&, RoutedEventArgs&) {
                            if (const Ref<Window> w = schwach.lock())
                              aktion(*w);
                          }));
  return eintrag;
}

bool Window::OeffneFenstermenue() {
  const Ref<ContextMenu> menue = Systemmenue();
  const Ref<Window> selbst = std::static_pointer_cast<Window>(shared_from_this());
  const ui::WindowState zustand = WindowState();
  const auto text = [](Standardtext id) { return std::string(Standardtexte::Text(id)); };
  // The list is built anew on each opening, since the enabled flags depend on the current state.
  // Maximized gives Restore and Minimize but no Maximize; Minimized leaves Maximize disabled too,
  // as that needs Normal.
  std::vector<ObjektRef> punkte{
      Eintrag(
          text(Standardtext::Wiederherstellen), zustand != ui::WindowState::Normal,
          [](Window& w) { w.SetWindowState(ui::WindowState::Normal); }, selbst),
      Eintrag(
          text(Standardtext::Minimieren), zustand != ui::WindowState::Minimized,
          [](Window& w) { w.SetWindowState(ui::WindowState::Minimized); }, selbst),
      Eintrag(
          text(Standardtext::Maximieren), zustand == ui::WindowState::Normal,
          [](Window& w) { w.SetWindowState(ui::WindowState::Maximized); }, selbst),
      Neu<Separator>(),
      Eintrag(
          text(Standardtext::Schliessen), true, [](Window& w) { w.Close(); }, selbst),
  };
  // The window's own entries are the same objects as in SystemMenuItems, put into a temporary
  // collection. The Closed handler from Systemmenue switches the menu back to the original one.
  if (systemMenuItems_ && systemMenuItems_->Count() > 0) {
    punkte.push_back(Neu<Separator>());
    for (const ObjektRef& p : systemMenuItems_->Elemente())
      punkte.push_back(p);
  }
  menue->SetItemsSource(Neu<ObservableCollection>(std::move(punkte)));
  menue->SetPlacement(PlacementMode::Absolute);
  menue->SetHorizontalOffset(0);
  menue->SetVerticalOffset(0);
  menue->SetIsOpen(true);
  // Reports the state actually reached, so SystemTaste leaves the key unhandled if the menu did
  // not open.
  return menue->IsOpen();
}

std::shared_ptr<IDateiauswahl> Window::Dateiauswahl() const {
  if (!IstGezeigt())
    return nullptr;
  EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this);
  return eingabe ? eingabe->Dateiauswahl : nullptr;
}

}  // namespace velmor::ui
