/*
 * Runs the menu bar of a window: finds it, moves the focus in and out by keyboard, and describes
 * it to the host. Class handlers on Fensterwurzel watch the keys of the whole window and search
 * the tree for the bar when they need it, rather than keeping a pointer. They share altAllein:
 * pressing Alt sets it, another key or a pointer press clears it, and releasing Alt toggles the
 * bar only if it is still set. The host gets its functions from RegistriereBeimHost and walks the
 * entries through Quelle and Punkt.
 */
#include "ui/controls/menus/Menu.h"

#include <vector>

#include "ui/controls/items/ItemsPanelTemplate.h"
#include "ui/controls/menus/ContextMenu.h"
#include "ui/controls/menus/Flyout.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/Border.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/OverlayEbene.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/core/Zeichenkette.h"
#include "ui/hosts/Anschluesse.h"
#include "ui/hosts/NativesMenue.h"
#include "ui/layout/Panel.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {

namespace {

// Je UI-Thread: Alt wurde allein gedrückt und darf beim Loslassen die Leiste schalten.
thread_local bool altAllein = false;

bool IstAlt(Key k) {
  return k == Key::LeftAlt || k == Key::RightAlt;
}

// Breitensuche über den Baum unter dem Inhalt der Wurzel, ohne Zuteilung im eingeschwungenen
// Zustand: die Schlange bleibt je Thread stehen. Sie läuft ohne Rückrufe, rohe Zeiger genügen.
template <class Passt>
Ref<Menu> SucheMenue(const Fensterwurzel& wurzel, Passt passt) {
  // The pointers left from the last search may be stale, so the queue is cleared before use. The
  // predicate must not start the same search again, as it would overwrite this queue.
  thread_local std::vector<Visual*> schlange;
  schlange.clear();
  if (!wurzel.Inhalt())
    return nullptr;
  schlange.push_back(wurzel.Inhalt().get());
  std::int32_t besucht = 0;
  // Runs by index because push_back may move the storage. The limit bounds the work in large
  // trees: a menu that lies beyond the first kMaxSuche elements is not found.
  for (std::size_t i = 0; i < schlange.size() && besucht < Menu::kMaxSuche; ++i, ++besucht) {
    Visual* v = schlange[i];
    if (v->TypVon().IstEin(Menu::KlassenTyp())) {
      auto& m = static_cast<Menu&>(*v);
      if (passt(m))
        return std::static_pointer_cast<Menu>(m.shared_from_this());
    }
    // Die Sichtbarkeit ist ein Nachschlagen in den Werten; ein Blatt braucht sie nicht.
    const std::int32_t n = v->KinderAnzahl();
    // Comes after the predicate, so a collapsed menu can itself be found, as Systemmenue needs,
    // but nothing below a hidden element is.
    if (n == 0 || v->Visibility() != Visibility::Visible)
      continue;
    for (std::int32_t k = 0; k < n; ++k)
      if (Ref<Visual> kind = v->GetVisualChild(k))
        schlange.push_back(kind.get());
  }
  return nullptr;
}

// Wer die Leiste betritt, lässt kein Kontextmenü und kein Flyout desselben Fensters offen: es
// bliebe stehen, während Escape nur noch die Leiste schliesst und das Tippen schon wieder beim
// Element darunter ankommt. Hatte eines den Fokus, geht er zuerst dorthin zurück, woher er kam.
void SchliesseKontexte(const Menu& leiste) {
  OverlayEbene* ebene = OverlayEbene::Von(&leiste);
  if (!ebene)
    return;
  for (const Ref<MenuBase>& m : MenuBase::Offene())
    if (m->TypVon().IstEin(ContextMenu::KlassenTyp()) && OverlayEbene::Von(m.get()) == ebene)
      ContextMenu::SchliesseAlle(static_cast<ContextMenu&>(*m), true);
  // Collected first and closed afterwards, because closing takes entries off the layer and would
  // shift the indices of the loop. The strong references keep each flyout alive until its turn.
  // They close with focus return and cannot cancel.
  std::vector<Ref<FlyoutBase>> flyouts;
  for (std::int32_t i = 0; i < ebene->KinderAnzahl(); ++i) {
    const Ref<Visual> kind = ebene->GetVisualChild(i);
    if (kind && kind->TypVon().IstEin(FlyoutBase::FlyoutEintrag::KlassenTyp()))
      if (Ref<FlyoutBase> f = static_cast<FlyoutBase::FlyoutEintrag&>(*kind).Flyout())
        flyouts.push_back(std::move(f));
  }
  for (const Ref<FlyoutBase>& f : flyouts)
    f->Schliesse(true, false);
}

// Alt+Buchstabe: schliesst die Kontexte nur, wenn die Taste in der Leiste etwas trifft.
bool Zugriffstaste(Menu& leiste, char16_t zeichen) {
  for (const Ref<MenuItem>& e : KinderFolge(leiste))
    if (MenuItem::Nutzbar(*e) && MenuItem::HatZugriffstaste(*e, zeichen)) {
      // Closing must come before the key press: it gives the focus back to its earlier owner,
      // which would otherwise pull it out of the bar just entered.
      SchliesseKontexte(leiste);
      return MenuItem::ZugriffstasteDruecken(leiste, zeichen);
    }
  return false;
}

}  // namespace

const Typ& Menu::KlassenTyp() {
  static const Typ typ("Menu", &MenuBase::KlassenTyp(), &Menu::Einrichten);
  return typ;
}

Menu::Peerbauer& Menu::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

void Menu::Einrichten() {
  IsMainMenuProperty =
      VelmorProperty<>::Register<Menu, bool>("IsMainMenu", PropertyMetadata<bool>{.DefaultValue = true});
  SystemleisteProperty = VelmorProperty<>::Register<Menu, bool>(
      "Systemleiste",
      PropertyMetadata<bool>{.DefaultValue = true, .Changed = [](VelmorObject& o, const bool&, const bool&) {
                               static_cast<Menu&>(o).InvalidateMeasure();
                             }});
  const Typ* w = &Fensterwurzel::KlassenTyp();
  // The final true also delivers events already handled. altAllein depends on it: a click or key
  // that someone else consumed while Alt was down must still clear the flag. Text input is
  // registered without it, so TextImFenster needs no check of Handled.
  EventManager::RegisterClassHandler(w, PreviewKeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>(&Menu::TasteImFenster), true);
  EventManager::RegisterClassHandler(w, KeyDownEvent, RoutedEventHandler<KeyEventArgs>(&Menu::F10ImFenster),
                                     true);
  EventManager::RegisterClassHandler(w, PreviewKeyUpEvent,
                                     RoutedEventHandler<KeyEventArgs>(&Menu::TasteLosImFenster), true);
  EventManager::RegisterClassHandler(
      w, PreviewPointerPressedEvent,
      RoutedEventHandler<PointerEventArgs>([](VelmorObject&, PointerEventArgs&) { altAllein = false; }),
      true);
  EventManager::RegisterClassHandler(w, PreviewTextInputEvent,
                                     RoutedEventHandler<TextInputEventArgs>(&Menu::TextImFenster));
}

Menu::Menu() {
  static const ItemsPanelTemplateRef waagerecht = std::make_shared<ItemsPanelTemplate>([] {
    auto p = Neu<StackPanel>();
    p->SetOrientation(Orientation::Horizontal);
    return p;
  });
  SetValue(ItemsPanelProperty, waagerecht, Vorrang::Theme);
  SetValue(FocusableProperty, false, Vorrang::Theme);
  AutomationDaten().SetRolle(AutomationRolle::Menueleiste);
}

bool Menu::AltAllein() noexcept {
  return altAllein;
}

Ref<AutomationPeer> Menu::OnCreateAutomationPeer() {
  // A hook that is not set and a hook that returns null both end at the general peer.
  if (const Peerbauer& bauer = PeerHaken())
    if (Ref<AutomationPeer> peer = bauer(*this))
      return peer;
  return std::make_shared<UIElementAutomationPeer>(this);
}

ControlTemplateRef Menu::StandardVorlage() const {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<Menu>([](Menu&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto rahmen = Neu<Border>();
        k.Binde<PinselRef>(rahmen, Border::BackgroundProperty, Control::BackgroundProperty);
        k.Binde<Thickness>(rahmen, Border::PaddingProperty, Control::PaddingProperty);
        rahmen->SetChild(ItemsControl::ElementPanel(&k));
        return rahmen;
      });
  return vorlage;
}

// ---- Leiste finden, betreten, verlassen ----

Ref<Menu> Menu::Hauptmenue(const Fensterwurzel& wurzel) {
  return SucheMenue(wurzel, [](Menu& m) {
    return m.Visibility() == Visibility::Visible && m.IsMainMenu() && m.IsEnabled();
  });
}

Ref<Menu> Menu::Systemmenue(const Fensterwurzel& wurzel) {
  KlassenTyp().StelleInitialisiert();
  return SucheMenue(wurzel, [](Menu& m) {
    if (!m.IsMainMenu() || !m.Systemleiste())
      return false;
    // SetzeImSystem collapses a bar that the system shows, so a test of visibility alone would
    // lose it on the next search. imSystem_ keeps it findable. With a local Visibility the
    // application decides for itself, and a bar it has hidden is not reported.
    return m.Visibility() == Visibility::Visible || (m.imSystem_ && !m.HasLocalValue(VisibilityProperty));
  });
}

void Menu::SetzeImSystem(Menu& menue, bool gezeigt) {
  if (menue.imSystem_ == gezeigt)
    return;
  menue.imSystem_ = gezeigt;
  // Hidden at theme rank, so a value the application set locally is not overwritten, and clearing
  // that same rank later undoes just this step.
  if (gezeigt)
    menue.SetValue(VisibilityProperty, Visibility::Collapsed, Vorrang::Theme);
  else
    menue.ClearValue(VisibilityProperty, Vorrang::Theme);
}

bool Menu::Aktiviere(Menu& menue) {
  // The first enabled entry decides: its Focus result is returned, and no later entry is tried if
  // it refuses. Without an enabled entry the contexts stay open and the answer is false.
  for (const Ref<MenuItem>& e : KinderFolge(menue))
    if (e->IsEnabled()) {
      SchliesseKontexte(menue);
      return e->Focus();
    }
  return false;
}

bool Menu::UmschaltenMenuemodus(const Fensterwurzel& wurzel) {
  const Ref<Menu> menue = Hauptmenue(wurzel);
  if (!menue)
    return false;
  // The focus itself tells whether menu mode is on, so there is no separate flag that could fall
  // out of step with it.
  if (HatFokus(*menue)) {
    SchliesseAlle(*menue, true);
    return true;
  }
  return Aktiviere(*menue);
}

// ---- Tasten am Fenster ----

void Menu::TasteImFenster(VelmorObject& wurzel, KeyEventArgs& e) {
  if (IstAlt(e.Key)) {
    // A repeat clears the flag, so holding Alt down does not toggle the bar on release. Press and
    // release toggles; press, repeat, release does nothing; Alt, F, release does nothing either,
    // because F clears the flag below.
    altAllein = !e.Wiederholung;
    return;
  }
  // Must stay ahead of the Handled check, or a shortcut with Alt consumed elsewhere would still
  // open the bar when Alt is released.
  altAllein = false;
  if (e.Handled)
    return;
  auto& w = static_cast<Fensterwurzel&>(wurzel);
  // Alt has to be the sole modifier; Ctrl+Alt and Shift+Alt pass through untouched.
  if (e.Modifikatoren != ModifierKeys::Alt)
    return;
  // Marked as handled only on a hit, so an unmatched letter travels on to the focused element.
  if (const auto z = MenuItem::Zeichen(e.Key))
    if (const Ref<Menu> menue = Hauptmenue(w); menue && Zugriffstaste(*menue, *z))
      e.Handled = true;
}

// F10 schaltet den Menümodus erst, wenn die Taste bis zur Wurzel aufgestiegen ist: wer sie unterwegs
// für sich nimmt (eine Anwendung, die F10 belegt), behält sie.
void Menu::F10ImFenster(VelmorObject& wurzel, KeyEventArgs& e) {
  if (e.Handled || e.Key != Key::F10 || e.Modifikatoren != ModifierKeys::None)
    return;
  if (UmschaltenMenuemodus(static_cast<Fensterwurzel&>(wurzel)))
    e.Handled = true;
}

void Menu::TasteLosImFenster(VelmorObject& wurzel, KeyEventArgs& e) {
  if (!IstAlt(e.Key) || !altAllein)
    return;
  // Cleared before toggling. With both Alt keys down, the first release toggles the bar and the
  // second finds false, so it does not toggle back.
  altAllein = false;
  if (UmschaltenMenuemodus(static_cast<Fensterwurzel&>(wurzel)))
    e.Handled = true;
}

void Menu::TextImFenster(VelmorObject& wurzel, TextInputEventArgs& e) {
  if (e.Modifikatoren != ModifierKeys::Alt)
    return;
  // The same access keys by a second route: here the character comes from the text input, not from
  // the key.
  const auto z = MenuItem::ZeichenAusText(e.Zeichen);
  if (!z)
    return;
  if (const Ref<Menu> menue = Hauptmenue(static_cast<Fensterwurzel&>(wurzel));
      menue && Zugriffstaste(*menue, *z))
    e.Handled = true;
}

// ---- Das Menü für den Host ----

namespace {

// A live view of one entry: it copies no state, and each getter asks the control again. Either
// reference may be null, and an entry without a container falls back on its element where it can.
class Punkt final : public IMenuePunkt {
 public:
  Punkt(Ref<UIElement> behaelter, ObjektRef element)
      : behaelter_(std::move(behaelter)), element_(std::move(element)) {}

  Punktart Art() const override {
    if (Eintrag())
      return Punktart::Menuepunkt;
    const VelmorObject* o = behaelter_ ? behaelter_.get() : element_.get();
    if (o && o->TypVon().IstEin(Separator::KlassenTyp()))
      return Punktart::Trenner;
    return Punktart::Sonstiges;
  }
  bool Sichtbar() const override { return !behaelter_ || behaelter_->Visibility() == Visibility::Visible; }
  bool KopfIstText() const override {
    const MenuItem* e = Eintrag();
    // Text() turns other headers into a string too, so this is how the host learns whether the
    // header really is text.
    return e && Zeichenkette::TextVon(e->Header().get());
  }
  std::string Text() const override {
    if (const MenuItem* e = Eintrag()) {
      const Ref<VelmorObject> kopf = e->Header();
      return kopf ? kopf->ToString() : std::string();
    }
    return element_ ? element_->ToString() : std::string();
  }
  std::string InputGestureText() const override {
    const MenuItem* e = Eintrag();
    return e ? e->InputGestureText() : std::string();
  }
  bool IsEnabled() const override {
    const MenuItem* e = Eintrag();
    // Without a container the entry counts as disabled, although Sichtbar reports it as visible.
    return e ? e->IsEnabled() : behaelter_ && behaelter_->IsEnabled();
  }
  bool IsCheckable() const override { return Eintrag() && Eintrag()->IsCheckable(); }
  bool IsChecked() const override { return Eintrag() && Eintrag()->IsChecked(); }
  bool HasItems() const override { return Eintrag() && Eintrag()->HasItems(); }
  std::shared_ptr<IMenueQuelle> Unterpunkte() const override {
    if (!HasItems())
      return nullptr;
    // The submenu is wrapped as a source of its own, so the host can descend level by level, and a
    // level is built only when asked for.
    return Menu::Quelle(std::static_pointer_cast<ItemsControl>(behaelter_));
  }
  void Betaetige(bool fokusZuerst) override {
    // Tested at the moment of the call, since the host may have held this object while the entry
    // was disabled or gained children. In those cases nothing happens.
    if (MenuItem* e = Eintrag(); e && e->IsEnabled() && !e->HasItems())
      MenuItem::Betaetige(*e, fokusZuerst);
  }

 private:
  MenuItem* Eintrag() const {
    return behaelter_ && behaelter_->TypVon().IstEin(MenuItem::KlassenTyp())
               ? static_cast<MenuItem*>(behaelter_.get())
               : nullptr;
  }
  Ref<UIElement> behaelter_;
  ObjektRef element_;
};

class Quelle final : public IMenueQuelle {
 public:
  explicit Quelle(Ref<ItemsControl> menue) : menue_(std::move(menue)) {
    // Ein Untermenü, das nie offen war, hat seine Behälter noch nicht.
    menue_->ApplyTemplate();
  }
  std::int32_t Anzahl() const override { return menue_->Items().Count(); }
  std::shared_ptr<IMenuePunkt> Punkt(std::int32_t i) const override {
    // With three entries 0 to 2 are valid; -1 and 3 give null.
    if (i < 0 || i >= Anzahl())
      return nullptr;
    Ref<UIElement> c = menue_->Generator().ContainerFromIndex(i);
    ObjektRef element = menue_->Items().Item(i);
    // An item that is itself an element can stand in for a container that is not there yet.
    if (!c && element && element->TypVon().IstEin(UIElement::KlassenTyp()))
      c = std::static_pointer_cast<UIElement>(element);
    if (c && c->TypVon().IstEin(MenuItem::KlassenTyp()))
      static_cast<MenuItem&>(*c).ApplyTemplate();
    // The word class is needed because the method Punkt hides the type of the same name here;
    // Menu::Quelle below needs it for the same reason.
    return std::make_shared<class Punkt>(std::move(c), std::move(element));
  }

 private:
  Ref<ItemsControl> menue_;
};

}  // namespace

std::shared_ptr<IMenueQuelle> Menu::Quelle(const Ref<ItemsControl>& menue) {
  if (!menue)
    return nullptr;
  return std::make_shared<class Quelle>(menue);
}

void Menu::RegistriereBeimHost() {
  // Filled completely before it is handed over as const, so the host does not see a half-filled
  // table.
  auto a = std::make_shared<MenueAnschluss>();
  a->Systemmenue = [](Fensterwurzel& w) { return Systemmenue(w); };
  a->SetzeImSystem = [](Menu& m, bool im) { SetzeImSystem(m, im); };
  Anschluesse::Registriere(std::shared_ptr<const MenueAnschluss>(std::move(a)));
}

}  // namespace velmor::ui
