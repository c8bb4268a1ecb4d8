/*
 * Turns a menu entry's header, items and command into what is shown and what a click does. A text
 * header is split into display text and access key, the owner and the child items decide the role,
 * and the template binds its parts to these values. The command switches the entry on and off
 * through an observer, and Klicke runs the check, the closing of the menu, the Click event and the
 * command in that order. The walks at the end climb from an entry to its menu or step through the
 * entries of one level.
 */
#include "ui/controls/menus/MenuItem.h"

#include <exception>

#include "base/Unicode.h"
#include "base/Utf.h"
#include "ui/controls/menus/ContextMenu.h"
#include "ui/controls/menus/Menu.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/Anwendung.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/Border.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Popup.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/Grid.h"
#include "ui/layout/Panel.h"

namespace velmor::ui {

// Both templates are instantiated here for the role type, so that their members exist once for the
// whole program.
template class VelmorProperty<MenuItemRole>;
template class Wertspeicher<MenuItemRole>;

// ---- Kopftext ----

char16_t Kopftext::Gross(char16_t z) noexcept {
  // Clearing bit 0x20 is enough for ASCII letters: 'a' is 0x61 and becomes 0x41, 'A'.
  if (z >= u'a' && z <= u'z')
    return static_cast<char16_t>(z & ~0x20);
  if (z < 128)
    return z;
  const char32_t g = base::GrossEinfach(z);
  // A capital that does not fit in one char16_t cannot be stored as a key, so the character stays
  // as it was.
  return g <= 0xFFFF ? static_cast<char16_t>(g) : z;
}

namespace {

// Die Länge der gültigen UTF-8-Folge bei i (0: ungültig) und ihr Codepunkt.
std::size_t Folge(std::string_view s, std::size_t i, char32_t& cp) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) {
    cp = b;
    return 1;
  }
  std::size_t n = 0;
  char32_t min = 0;
  // The lead byte gives the length, its own payload bits and the smallest code point that needs
  // this length. For C3 A4 the lead leaves 3, and the second byte makes it (3 << 6) | 0x24 = 0xE4.
  if ((b & 0xE0) == 0xC0) {
    n = 2, cp = b & 0x1F, min = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    n = 3, cp = b & 0x0F, min = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    n = 4, cp = b & 0x07, min = 0x10000;
  } else {
    // A continuation byte without a lead byte, or a lead byte of F8 and above.
    return 0;
  }
  // The sequence is cut off by the end of the text; without this test the loop would read past it.
  if (i + n > s.size())
    return 0;
  for (std::size_t j = 1; j < n; ++j) {
    const auto f = static_cast<unsigned char>(s[i + j]);
    if ((f & 0xC0) != 0x80)
      return 0;
    cp = (cp << 6) | (f & 0x3F);
  }
  // Turns down overlong forms, values beyond Unicode and surrogates. C0 80 would yield 0, which is
  // below 0x80 and so invalid.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return n;
}

}  // namespace

// Ungültige Bytes fallen weg: die Anzeige ist gültiges UTF-8 und nie länger als der Kopf.
Kopftext Kopftext::Lies(std::string_view kopf) {
  Kopftext t;
  t.Anzeige.reserve(kopf.size());
  std::size_t i = 0;
  // Set while an underscore has been read and the character after it is still to come.
  bool marke = false;
  while (i < kopf.size()) {
    char32_t cp = 0;
    const std::size_t n = Folge(kopf, i, cp);
    // Skips a single byte, so that a valid character right behind it is still found. A pending
    // mark stays pending across it.
    if (n == 0) {
      ++i;
      continue;
    }
    const std::string_view zeichen = kopf.substr(i, n);
    i += n;
    // The marked character is shown in any case, but only the first marked letter or digit becomes
    // the key. "_Datei" shows "Datei" with key D, "a__b" shows "a_b" without a key, and "_A_b"
    // shows "Ab" with key A.
    if (marke) {
      marke = false;
      t.Anzeige.append(zeichen);
      if (cp != U'_' && !t.HatTaste && cp <= 0xFFFF && (base::IstBuchstabe(cp) || base::IstZiffer(cp))) {
        t.HatTaste = true;
        t.Taste = Gross(static_cast<char16_t>(cp));
      }
      continue;
    }
    if (cp == U'_') {
      marke = true;
      continue;
    }
    t.Anzeige.append(zeichen);
  }
  // Ein Strich am Ende bleibt stehen.
  if (marke)
    t.Anzeige.push_back('_');
  return t;
}

// ---- Einrichtung ----

const Typ& MenuItem::KlassenTyp() {
  static const Typ typ("MenuItem", &HeaderedItemsControl::KlassenTyp(), &MenuItem::Einrichten);
  return typ;
}

MenuItem::Peerbauer& MenuItem::PeerHaken() {
  static Peerbauer haken;
  // An empty hook is allowed; OnCreateAutomationPeer then falls back to the standard peer.
  return haken;
}

MenuItem::Zeichenbauer& MenuItem::ZeichenHaken() {
  static Zeichenbauer haken;
  return haken;
}

namespace {

template <class A>
RoutedEventHandler<A> Klassenhandler(void (*f)(MenuItem&, A&)) {
  // The cast holds because these handlers are registered for the MenuItem type alone.
  return RoutedEventHandler<A>([f](VelmorObject& s, A& e) { f(static_cast<MenuItem&>(s), e); });
}

}  // namespace

void MenuItem::Einrichten() {
  const Typ* t = &KlassenTyp();
  ClickEvent = EventManager::Register<RoutedEventArgs>("Click", RoutingStrategy::Bubble, t);
  // A new command swaps the observer and tests the state again, while a new parameter needs only
  // the test, since CanExecute may answer differently for it.
  CommandProperty = VelmorProperty<>::Register<MenuItem, RelayCommandRef>(
      "Command", PropertyMetadata<RelayCommandRef>{
                     .Changed = [](VelmorObject& o, const RelayCommandRef&, const RelayCommandRef& neu) {
                       CommandGewechselt(static_cast<MenuItem&>(o), neu);
                     }});
  CommandParameterProperty = VelmorProperty<>::Register<MenuItem, Ref<VelmorObject>>(
      "CommandParameter",
      PropertyMetadata<Ref<VelmorObject>>{
          .Changed = [](VelmorObject& o, const Ref<VelmorObject>&, const Ref<VelmorObject>&) {
            PruefeCommand(static_cast<MenuItem&>(o));
          }});
  IsCheckableProperty = VelmorProperty<>::Register<MenuItem, bool>(
      "IsCheckable", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool&) {
        static_cast<MenuItem&>(o).AutomationNeu();
      }});
  IsCheckedProperty = VelmorProperty<>::Register<MenuItem, bool>(
      "IsChecked", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool&) {
        static_cast<MenuItem&>(o).AutomationNeu();
      }});
  InputGestureTextProperty = VelmorProperty<>::Register<MenuItem, std::string>("InputGestureText");
  IsSubmenuOpenProperty = VelmorProperty<>::Register<MenuItem, bool>(
      "IsSubmenuOpen", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        UntermenueGeaendert(static_cast<MenuItem&>(o), neu);
      }});
  // Role and AnzeigeKopf are derived values: they are written through the private key, while
  // outside code and bindings get the read-only property.
  RolePropertyKey = VelmorProperty<>::RegisterReadOnly<MenuItem, MenuItemRole>("Role");
  RoleProperty = RolePropertyKey->Property;
  AnzeigeKopfPropertyKey = VelmorProperty<>::RegisterReadOnly<MenuItem, Ref<VelmorObject>>("AnzeigeKopf");
  AnzeigeKopfProperty = AnzeigeKopfPropertyKey->Property;

  EventManager::RegisterClassHandler(t, PointerPressedEvent, Klassenhandler(&MenuItem::Gedrueckt));
  EventManager::RegisterClassHandler(t, PointerReleasedEvent, Klassenhandler(&MenuItem::Losgelassen));
  EventManager::RegisterClassHandler(t, PointerEnteredEvent, Klassenhandler(&MenuItem::Betreten));
  EventManager::RegisterClassHandler(t, KeyDownEvent, Klassenhandler(&MenuItem::TasteRunter));
  EventManager::RegisterClassHandler(t, TextInputEvent, Klassenhandler(&MenuItem::TextRunter));
}

MenuItem::MenuItem() {
  auto& daten = AutomationDaten();
  daten.SetRolle(AutomationRolle::Menueeintrag);
  daten.SetAktionen(AutomationAktionen::Ausloesen);
  daten.SetAktion([this](AutomationAktionen) { Betaetige(*this, true); });
  // Entered at theme priority and not as a local value.
  SetValue(IsTabStopProperty, false, Vorrang::Theme);
}

MenuItem::~MenuItem() {
  // Ends the observer's link to the command, which may live on after the entry.
  if (beobachter_)
    beobachter_->Loese();
}

Ref<AutomationPeer> MenuItem::OnCreateAutomationPeer() {
  // The hook may be empty or return null for an entry; both lead to the standard peer below.
  if (const Peerbauer& bauer = PeerHaken())
    if (Ref<AutomationPeer> peer = bauer(*this))
      return peer;
  return std::make_shared<UIElementAutomationPeer>(this);
}

// ---- Elemente und Rolle ----

bool MenuItem::IsItemItsOwnContainerOverride(const ObjektRef& element) {
  return element && (element->TypVon().IstEin(MenuItem::KlassenTyp()) ||
                     element->TypVon().IstEin(Separator::KlassenTyp()));
}

Ref<UIElement> MenuItem::GetContainerForItemOverride() {
  return Neu<MenuItem>();
}

void MenuItem::PrepareContainerForItemOverride(UIElement& container, const ObjektRef& element) {
  ItemsControl::PrepareContainerForItemOverride(container, element);
  Vorbereiten(container, element, ItemTemplate());
}

// Used by MenuBase and by nested entries alike, so both levels are prepared the same way.
// Separators are left untouched.
void MenuItem::Vorbereiten(UIElement& container, const ObjektRef& element, const DataTemplateRef& vorlage) {
  if (!container.TypVon().IstEin(MenuItem::KlassenTyp()))
    return;
  auto& eintrag = static_cast<MenuItem&>(container);
  // An entry that is its own container already has its header; setting it here would make the
  // entry its own header.
  if (element.get() != &container) {
    eintrag.SetHeader(element);
    eintrag.SetHeaderTemplate(vorlage);
  }
  eintrag.AktualisiereRolle();
}

void MenuItem::OnItemsChanged(const NotifyCollectionChangedEventArgs&) {
  AktualisiereRolle();
}

void MenuItem::AktualisiereRolle() {
  // Only a Menu as direct owner makes an entry top level. Entries of a context menu, and entries
  // without an owner, therefore get the submenu roles, and having child items decides between
  // header and item.
  const Ref<ItemsControl> besitzer = ItemsControl::ItemsControlFromItemContainer(this);
  const bool oben = besitzer && besitzer->TypVon().IstEin(Menu::KlassenTyp());
  const bool kopf = HasItems();
  const MenuItemRole rolle = oben ? (kopf ? MenuItemRole::TopLevelHeader : MenuItemRole::TopLevelItem)
                                  : (kopf ? MenuItemRole::SubmenuHeader : MenuItemRole::SubmenuItem);
  SetValue(RolePropertyKey, rolle);
  AutomationNeu();
}

void MenuItem::AutomationNeu() {
  auto& daten = AutomationDaten();
  // A check on an entry that is not checkable is not reported.
  daten.SetzeZustand(AutomationZustand::Angekreuzt, IsCheckable() && IsChecked());
  daten.SetzeZustand(AutomationZustand::Aufgeklappt, IsSubmenuOpen());
  // Child items take precedence: an entry that has them offers expanding even if it is also
  // checkable.
  daten.SetAktionen(HasItems()      ? AutomationAktionen::AufZuklappen
                    : IsCheckable() ? AutomationAktionen::Umschalten
                                    : AutomationAktionen::Ausloesen);
}

void MenuItem::OnHeaderChanged(const Ref<VelmorObject>& kopf) {
  HeaderedItemsControl::OnHeaderChanged(kopf);
  // Cleared first, so that a header without text does not keep the access key of the one before.
  hatTaste_ = false;
  taste_ = 0;
  const std::string* text = Zeichenkette::TextVon(kopf.get());
  if (!text) {
    // Headers that are not text are shown unchanged, without an access key or an automation name
    // from here.
    SetValue(AnzeigeKopfPropertyKey, kopf);
    return;
  }
  Kopftext t = Kopftext::Lies(*text);
  hatTaste_ = t.HatTaste;
  taste_ = t.Taste;
  // Must come before the next line, which moves the text out of t.
  AutomationDaten().SetName(t.Anzeige);
  SetValue(AnzeigeKopfPropertyKey, Ref<VelmorObject>(Neu<Zeichenkette>(std::move(t.Anzeige))));
}

// ---- Klick und Befehl ----

void MenuItem::OnClick() {
  Klicke(true);
}

// RadioMenuFlyoutItem calls this with false because it has already set its check. A disabled entry
// does nothing at all.
void MenuItem::Klicke(bool umschalten) {
  if (!IsEnabled())
    return;
  // Closing the menu and the handlers may drop the last other reference to the entry.
  const Ref<VelmorObject> halten = shared_from_this();
  try {
    // Menu, command and parameter are fetched before anything is changed. Closing or a Click
    // handler could take the entry out of its menu or replace its command, and this click still
    // belongs to the old ones.
    const Ref<MenuBase> wurzel = Wurzel(*this);
    const RelayCommandRef befehl = Command();
    const Ref<VelmorObject> parameter = CommandParameter();
    // Toggled before Click, so that handlers and the command see the new state.
    if (umschalten && IsCheckable())
      SetIsChecked(!IsChecked());
    // The menu closes before handlers run, so a window opened by one does not appear beneath an
    // open menu. An entry outside any menu has nothing to close.
    if (wurzel) {
      if (wurzel->TypVon().IstEin(ContextMenu::KlassenTyp()))
        static_cast<ContextMenu&>(*wurzel).SetIsOpen(false);
      else
        MenuBase::SchliesseAlle(*wurzel, true);
    }
    RoutedEventArgs args(ClickEvent);
    RaiseEvent(&args);
    // Asked only after Click, because a handler may have changed the answer. A command still
    // running is not started a second time.
    if (befehl && !befehl->Laeuft() && Befehl::Darf([&] { return befehl->CanExecute(parameter); }))
      befehl->Execute(parameter);
  } catch (...) {
    // Covers the handlers and the command alike: an error in Click means the command does not run.
    // If the application takes the error over, the click ends quietly; otherwise it goes on to the
    // caller.
    const std::exception_ptr fehler = std::current_exception();
    if (Anwendung::MeldeAusnahme(fehler))
      return;
    std::rethrow_exception(fehler);
  }
}

void MenuItem::CommandGewechselt(MenuItem& e, const RelayCommandRef& neu) {
  // The old observer is released first, so that the former command can no longer switch this
  // entry.
  if (e.beobachter_) {
    e.beobachter_->Loese();
    e.beobachter_.reset();
  }
  if (neu) {
    // The callback holds the entry weakly, so the observer does not keep it alive. Its return
    // value tells whether the entry still exists.
    auto b = std::make_shared<Befehlsbeobachter>(
        neu, e.Besitzerthread(),
        [eintrag = Schwach<MenuItem>(std::static_pointer_cast<MenuItem>(e.shared_from_this()))] {
          const auto m = eintrag.lock();
          if (m)
            PruefeCommand(*m);
          return m != nullptr;
        });
    b->Verbinde();
    e.beobachter_ = std::move(b);
  }
  // Also runs when the command was removed: without one, darf becomes true again and a blocked
  // entry is released.
  PruefeCommand(e);
}

void MenuItem::PruefeCommand(MenuItem& e) {
  bool darf = true;
  if (const RelayCommandRef befehl = e.Command()) {
    const Ref<VelmorObject> parameter = e.CommandParameter();
    // Blocked while the command is running, and otherwise as CanExecute answers for the current
    // parameter.
    darf = !befehl->Laeuft() && Befehl::Darf([&] { return befehl->CanExecute(parameter); });
  }
  // The enabled state is worked out again only on a real change, not on each signal from the
  // command.
  if (darf == e.darf_)
    return;
  e.darf_ = darf;
  e.AktualisiereIsEnabled();
}

// ---- Vorlage ----

Ref<Border> MenuItem::Zeile(VorlagenKontext* k, const Ref<Border>& flaeche, const Ref<UIElement>& haken,
                            const Ref<UIElement>& pfeil) {
  if (!k)
    throw base::ArgumentNullFehler("k");
  if (!flaeche)
    throw base::ArgumentNullFehler("flaeche");
  auto kopf = k->Teil("PART_Kopf", Neu<ContentPresenter>());
  kopf->SetVerticalAlignment(ui::VerticalAlignment::Center);
  // Bound to AnzeigeKopf and not to Header, otherwise the underscore of the access key would be
  // visible.
  k->Binde<Ref<VelmorObject>>(kopf, ContentPresenter::ContentProperty, AnzeigeKopfProperty);
  k->Binde<DataTemplateRef>(kopf, ContentPresenter::ContentTemplateProperty, HeaderTemplateProperty);

  auto kuerzel = Neu<TextBlock>();
  kuerzel->SetMargin(Thickness{24, 0, 0, 0});
  kuerzel->SetVerticalAlignment(ui::VerticalAlignment::Center);
  k->Binde<std::string>(kuerzel, TextBlock::TextProperty, InputGestureTextProperty);
  // The shortcut text appears only on submenu entries without children, and only if there is one.
  // Both properties the function reads are named as sources, so a change to either runs it again.
  k->Binde<ui::Visibility>(
      kuerzel, Visual::VisibilityProperty,
      [](Control& c) {
        const auto& e = static_cast<MenuItem&>(c);
        return !e.InputGestureText().empty() && e.Role() == MenuItemRole::SubmenuItem ? Visibility::Visible
                                                                                      : Visibility::Collapsed;
      },
      nullptr, InputGestureTextProperty, RoleProperty);

  auto reihe = Neu<DockPanel>();
  if (haken) {
    // Hidden keeps the room for the check, so the texts of a submenu line up whether checked or
    // not. At top level an unchecked entry gives the room up.
    k->Binde<ui::Visibility>(
        haken, Visual::VisibilityProperty,
        [](Control& c) {
          const auto& e = static_cast<MenuItem&>(c);
          if (e.IsChecked())
            return Visibility::Visible;
          const MenuItemRole r = e.Role();
          return r == MenuItemRole::SubmenuItem || r == MenuItemRole::SubmenuHeader ? Visibility::Hidden
                                                                                    : Visibility::Collapsed;
        },
        nullptr, IsCheckedProperty, RoleProperty);
    // Margin belongs to FrameworkElement. Only the side facing the text is replaced; the other
    // three keep their values.
    if (haken->TypVon().IstEin(FrameworkElement::KlassenTyp())) {
      auto& fe = static_cast<FrameworkElement&>(*haken);
      Thickness m = fe.Margin();
      m.Right = 8;
      fe.SetMargin(m);
    }
    DockPanel::SetDock(haken.get(), Dock::Left);
    reihe->Children().Add(haken);
  }
  if (pfeil) {
    // The arrow is for entries that open to the side; a top-level header opens downwards and shows
    // none.
    k->Binde<ui::Visibility>(
        pfeil, Visual::VisibilityProperty,
        [](Control& c) {
          return static_cast<MenuItem&>(c).Role() == MenuItemRole::SubmenuHeader ? Visibility::Visible
                                                                                 : Visibility::Collapsed;
        },
        nullptr, RoleProperty);
    if (pfeil->TypVon().IstEin(FrameworkElement::KlassenTyp())) {
      auto& fe = static_cast<FrameworkElement&>(*pfeil);
      Thickness m = fe.Margin();
      m.Left = 16;
      fe.SetMargin(m);
    }
    DockPanel::SetDock(pfeil.get(), Dock::Right);
    reihe->Children().Add(pfeil);
  }
  // Added after the arrow and docked to the same side, so the arrow keeps the outer edge. The
  // header comes last and has no side of its own.
  DockPanel::SetDock(kuerzel.get(), Dock::Right);
  reihe->Children().Add(kuerzel);
  reihe->Children().Add(kopf);
  flaeche->SetChild(reihe);
  return flaeche;
}

Ref<Popup> MenuItem::Klappe(VorlagenKontext* k, const Ref<Border>& flaeche) {
  if (!k)
    throw base::ArgumentNullFehler("k");
  if (!flaeche)
    throw base::ArgumentNullFehler("flaeche");
  // This panel holds the child entries, so they live in the popup and not in the row itself.
  flaeche->SetChild(ItemsControl::ElementPanel(k));
  // The name has to match the one OnApplyTemplate looks up; otherwise the closing of the popup
  // would go unnoticed.
  auto popup = k->Teil("PART_Popup", Neu<Popup>());
  popup->SetChild(flaeche);
  // Ohne Ziel legt sich das Popup an seinen Elter, die Wurzel der Vorlage, die den Eintrag füllt;
  // ein Ziel wäre ein starker Verweis vom Popup zurück auf den Eintrag, der es besitzt.
  k->Binde<bool>(popup, Popup::IsOpenProperty, IsSubmenuOpenProperty);
  // A top-level header drops its menu below itself, all other roles to the right.
  k->Binde<PlacementMode>(
      popup, Popup::PlacementProperty,
      [](Control& c) {
        return static_cast<MenuItem&>(c).Role() == MenuItemRole::TopLevelHeader ? PlacementMode::Bottom
                                                                                : PlacementMode::Right;
      },
      nullptr, RoleProperty);
  return popup;
}

namespace {

Ref<FrameworkElement> ThemaZeichen(GlyphenForm form, double groesse) {
  Ref<FrameworkElement> z;
  if (const MenuItem::Zeichenbauer& bauer = MenuItem::ZeichenHaken())
    z = bauer(form, groesse);
  // Without a hook, or if it returns null, an empty element of the same size takes the place, so
  // the row keeps its layout.
  if (!z)
    z = Neu<FrameworkElement>();
  z->SetWidth(groesse);
  z->SetHeight(groesse);
  return z;
}

}  // namespace

ControlTemplateRef MenuItem::StandardVorlage() const {
  // One template for all entries; the function inside builds the parts anew for each entry and
  // must not keep any of them.
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<MenuItem>([](MenuItem&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto gitter = Neu<Grid>();
        auto flaeche = Neu<Border>();
        k.Binde<PinselRef>(
            flaeche, Border::BackgroundProperty,
            [](Control& c) -> PinselRef {
              // Without a Background of its own the entry gets a fully transparent brush, one
              // shared by all, so the area is never without a brush.
              if (PinselRef p = c.Background())
                return p;
              static const PinselRef durchsichtig =
                  std::make_shared<graphics::SolidColorBrush>(graphics::Color{0, 0, 0, 0});
              return durchsichtig;
            },
            nullptr, Control::BackgroundProperty);
        k.Binde<Thickness>(flaeche, Border::PaddingProperty, Control::PaddingProperty);
        Zeile(&k, flaeche, ThemaZeichen(GlyphenForm::Haken, 16), ThemaZeichen(GlyphenForm::PfeilRechts, 12));
        gitter->Children().Add(flaeche);
        // The popup becomes a child of the template root beside the row, which is the parent it
        // aligns to.
        gitter->Children().Add(Klappe(&k, Neu<Border>()));
        return gitter;
      });
  return vorlage;
}

void MenuItem::OnApplyTemplate() {
  // The old subscription is dropped first, so that the popup of a former template no longer
  // reports to this entry.
  popupAbo_ = {};
  popup_ = GetTemplateChild<Popup>("PART_Popup");
  // A custom template may lack the popup; the entry then works without this subscription. The weak
  // reference keeps popup and entry from holding each other alive.
  if (popup_)
    popupAbo_ = popup_->Closed().Abonniere(
        [schwach = Schwach<MenuItem>(std::static_pointer_cast<MenuItem>(shared_from_this()))](Popup&) {
          if (const auto e = schwach.lock())
            PopupZu(*e);
        });
  AktualisiereRolle();
}

// ---- Wege nach oben ----

Ref<MenuBase> MenuItem::Wurzel(const MenuItem& eintrag) {
  // Climbs from owner to owner through nested entries. The first owner that is no entry decides: a
  // Menu or ContextMenu is the answer, any other container gives null, as does an entry without an
  // owner.
  Ref<ItemsControl> besitzer = ItemsControl::ItemsControlFromItemContainer(&eintrag);
  for (std::int32_t i = 0; besitzer && i < kMaxSchritte; ++i) {
    if (!besitzer->TypVon().IstEin(MenuItem::KlassenTyp())) {
      if (besitzer->TypVon().IstEin(Menu::KlassenTyp()) ||
          besitzer->TypVon().IstEin(ContextMenu::KlassenTyp()))
        return std::static_pointer_cast<MenuBase>(besitzer);
      return nullptr;
    }
    besitzer = ItemsControl::ItemsControlFromItemContainer(besitzer.get());
  }
  return nullptr;
}

// An entry directly in the bar or in a context menu has depth 1, one in its submenu 2. The limit
// caps the result at kMaxSchritte + 1.
std::int32_t MenuItem::Tiefe(const MenuItem& eintrag) {
  std::int32_t tiefe = 1;
  Ref<ItemsControl> besitzer = ItemsControl::ItemsControlFromItemContainer(&eintrag);
  while (besitzer && besitzer->TypVon().IstEin(MenuItem::KlassenTyp()) && tiefe <= kMaxSchritte) {
    ++tiefe;
    besitzer = ItemsControl::ItemsControlFromItemContainer(besitzer.get());
  }
  return tiefe;
}

// Starts at the owner, so the entry itself is never the answer. Below a context menu there is no
// top-level header, and the result is null.
Ref<MenuItem> MenuItem::ObersterKopf(const MenuItem& eintrag) {
  Ref<ItemsControl> besitzer = ItemsControl::ItemsControlFromItemContainer(&eintrag);
  for (std::int32_t i = 0; besitzer && i < kMaxSchritte; ++i) {
    if (!besitzer->TypVon().IstEin(MenuItem::KlassenTyp()))
      return nullptr;
    auto kopf = std::static_pointer_cast<MenuItem>(besitzer);
    if (kopf->Role() == MenuItemRole::TopLevelHeader)
      return kopf;
    besitzer = ItemsControl::ItemsControlFromItemContainer(besitzer.get());
  }
  return nullptr;
}

// The element itself counts as well, so a press on an entry's text and one on the entry lead to
// the same result. This walk follows visual parents, not the owners of the items.
Ref<MenuItem> MenuItem::Kopf(const Visual* visual) {
  Ref<Visual> v =
      visual ? std::static_pointer_cast<Visual>(const_cast<Visual*>(visual)->shared_from_this()) : nullptr;
  for (std::int32_t i = 0; v && i <= kMaxSchritte; ++i) {
    if (v->TypVon().IstEin(MenuItem::KlassenTyp()))
      return std::static_pointer_cast<MenuItem>(v);
    v = v->VisualParent();
  }
  return nullptr;
}

// ---- Kinderfolge ----

KinderFolge::Iterator::Iterator(const ItemsControl* menue, std::int32_t i, std::int32_t n)
    : menue_(menue), i_(i), n_(n) {
  Suche();
}

void KinderFolge::Iterator::Suche() {
  // Cleared first, so that an iterator that has run out holds no entry any more.
  aktuell_ = nullptr;
  for (; i_ < n_; ++i_) {
    // Positions without a container yet are passed over, as are separators. Whoever needs all
    // entries must have the menu laid out beforehand.
    Ref<UIElement> c = menue_->Generator().ContainerFromIndex(i_);
    if (c && c->TypVon().IstEin(MenuItem::KlassenTyp())) {
      aktuell_ = std::static_pointer_cast<MenuItem>(c);
      return;
    }
  }
}

KinderFolge::Iterator& KinderFolge::Iterator::operator++() {
  ++i_;
  Suche();
  return *this;
}

KinderFolge::Iterator KinderFolge::begin() const {
  // The count is taken once at the start of the loop, so entries added meanwhile are not visited.
  // The iterator holds the menu by a plain pointer: the caller must keep it alive, as
  // SchliesseAlle does, while the current entry is held strongly.
  const std::int32_t n = menue_->Items().Count();
  return Iterator(menue_, 0, n);
}

KinderFolge::Iterator KinderFolge::end() const {
  const std::int32_t n = menue_->Items().Count();
  // Starting at n, the search finds nothing and stays there, which is where a running iterator
  // ends too.
  return Iterator(menue_, n, n);
}

}  // namespace velmor::ui
