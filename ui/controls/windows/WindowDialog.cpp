// Das Fenster als modaler Dialog, seine Standardtasten und das Fenstermenü.

#include <utility>

#include "base/Fehler.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/menus/ContextMenu.h"
#include "ui/controls/menus/HeaderedItemsControl.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/controls/text/TextBoxBase.h"
#include "ui/controls/windows/Window.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Standardtexte.h"
#include "ui/hosts/FensterVerbindung.h"

namespace velmor::ui {

namespace {

// Der Weg durch den visuellen Baum unter dem Fenster: ein Element vor seinen Kindern, höchstens
// kMaxSuchtiefe Ebenen tief, und alle Kinder zusammen höchstens kMaxSuchkinder. Mit nurSichtbare
// bleibt ein nicht sichtbares Kind samt Teilbaum draussen.
class Baumweg {
 public:
  explicit Baumweg(bool nurSichtbare) : nurSichtbare_(nurSichtbare) {}

  template <class F>
  void Gehe(Visual& wurzel, F&& besuch) {
    Schritt(wurzel, 0, besuch);
  }

 private:
  template <class F>
  bool Schritt(Visual& v, std::int32_t tiefe, F& besuch) {
    besuch(v);
    if (tiefe >= Window::kMaxSuchtiefe)
      return true;
    const std::int32_t n = v.KinderAnzahl();
    for (std::int32_t i = 0; i < n; ++i) {
      if (genommen_ >= Window::kMaxSuchkinder)
        return false;
      ++genommen_;
      const Ref<Visual> kind = v.GetVisualChild(i);
      if (!kind || (nurSichtbare_ && kind->Visibility() != Visibility::Visible))
        continue;
      if (!Schritt(*kind, tiefe + 1, besuch))
        return false;
    }
    return true;
  }

  bool nurSichtbare_;
  std::int64_t genommen_ = 0;
};

Button* AlsKnopf(Visual& v) {
  return v.TypVon().IstEin(Button::KlassenTyp()) ? static_cast<Button*>(&v) : nullptr;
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
  dialog_.emplace();
  dialogResult_.reset();
  try {
    Show(host);
  } catch (...) {
    dialog_.reset();
    throw;
  }
  base::Aufgabe<std::optional<bool>> aufgabe = dialog_->Aufgabe();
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
  dialogResult_ = ergebnis;
  if (!ergebnis)
    return;
  if (!Close())
    dialogResult_.reset();
}

void Window::BeendeDialog() {
  if (!dialog_)
    return;
  base::AufgabenQuelle<std::optional<bool>> quelle = std::move(*dialog_);
  dialog_.reset();
  if (const Ref<Window> besitzer = Owner(); besitzer && besitzer->IstGezeigt()) {
    Ref<Window> naechster;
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
  quelle.VersucheSetzeErgebnis(std::optional<bool>(dialogResult_ == true));
}

// ---- Standardtasten ----

Ref<Button> Window::Suche(bool abbruch) {
  Button* bester = nullptr;
  Baumweg(true).Gehe(*this, [&](Visual& v) {
    Button* b = AlsKnopf(v);
    if (!b || !b->IsEnabled() || !(abbruch ? b->IsCancel() : b->IsDefault()))
      return;
    if (!bester || b->GetValue(TabIndexProperty) < bester->GetValue(TabIndexProperty))
      bester = b;
  });
  return bester ? std::static_pointer_cast<Button>(bester->shared_from_this()) : nullptr;
}

void Window::StandardTaste(KeyEventArgs& e) {
  if (e.Handled || e.Modifikatoren != ModifierKeys::None)
    return;
  if (e.Key != Key::Enter && e.Key != Key::Escape)
    return;
  const Ref<Button> knopf = Suche(e.Key == Key::Escape);
  if (!knopf)
    return;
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
  const bool wirksam = standard && fokus && (fokus == standard.get() || !NimmtEnterSelbst(fokus));
  wirksam_.reset();
  SetzeWirksam(standard.get(), wirksam);
  if (wirksam)
    wirksam_ = standard;
}

void Window::SetzeWirksam(Button* standard, bool wirksam) {
  Baumweg(false).Gehe(*this, [&](Visual& v) {
    Button* b = AlsKnopf(v);
    if (b && (b->IsDefault() || b->IsDefaulted()))
      b->SetIsDefaulted(wirksam && b == standard);
  });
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
  return menue->IsOpen();
}

std::shared_ptr<IDateiauswahl> Window::Dateiauswahl() const {
  if (!IstGezeigt())
    return nullptr;
  EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this);
  return eingabe ? eingabe->Dateiauswahl : nullptr;
}

}  // namespace velmor::ui
