// Die Menüleiste im Fenster: der Kopfleser, der Klick in seinen Schritten, Befehle, die Tasten am
// Fenster (Alt allein, F10, Alt+Buchstabe), die Tastentafel offener Menüs, Zeigerfolgen, das
// Verzeichnis offener Menüs, die Tiefengrenze und die Übergabe an die Menüleiste des Hosts.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/controls/menus/ContextMenuService.h"
#include "ui/controls/menus/Flyout.h"
#include "ui/controls/menus/tests/Menuefenster.h"
#include "ui/core/Popup.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/hosts/NativesMenue.h"

namespace velmor::ui::test {
namespace {

using Zeilen = std::vector<std::string>;

TEST(Kopftext, ZugriffstastenUndAnzeige) {
  // A Taste of 0 stands for a header without an access key, and the expectation for HatTaste is
  // derived from it.
  struct Fall {
    std::string Kopf, Anzeige;
    char16_t Taste;
  };
  // A single underscore marks the next character and disappears, a doubled one shows as one:
  // "__init__" becomes "_init_". Only the first marker supplies the key, so "_Ein _Aus" gives E,
  // yet the second is removed too. Letters are stored in upper case. At the end of the text an
  // underscore stays visible, also when only invalid bytes follow it, since those are dropped.
  const Fall faelle[] = {
      {"_Datei", "Datei", u'D'},
      {"Ans_icht", "Ansicht", u'I'},
      {"_über", "über", u'Ü'},
      {"__init__", "_init_", 0},
      {"Ende_", "Ende_", 0},
      {"_1 Zuletzt", "1 Zuletzt", u'1'},
      {"_Ein _Aus", "Ein Aus", u'E'},
      {"_-Strich", "-Strich", 0},
      {"a_\xff", "a_", 0},
      {"_\xc3", "_", 0},
      {"x\xed\xa0\x80y", "xy", 0},
      {"_\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80", 0},
      {"", "", 0},
  };
  for (const Fall& f : faelle) {
    const Kopftext t = Kopftext::Lies(f.Kopf);
    EXPECT_EQ(t.Anzeige, f.Anzeige) << f.Kopf;
    EXPECT_EQ(t.HatTaste, f.Taste != 0) << f.Kopf;
    EXPECT_EQ(t.Taste, f.Taste) << f.Kopf;
  }
  // Ein Kopf, der kein Text ist, zeigt sich selbst und lässt den Namen stehen.
  auto e = Neu<MenuItem>();
  e->SetHeader("_Neu");
  EXPECT_EQ(e->AutomationDaten().Name(), "Neu");
  auto objekt = Neu<FrameworkElement>();
  e->SetHeader(objekt);
  EXPECT_EQ(e->AnzeigeKopf(), objekt);
  EXPECT_FALSE(e->HatTaste());
  EXPECT_EQ(e->AutomationDaten().Name(), "Neu");
}

// Datei holds Neu, the disabled Gesperrt, a separator, Öffnen and Zuletzt with two entries of its
// own; Bearbeiten holds Kopieren and Einfügen; Hilfe has no children. The focus starts on Vorher,
// outside the bar, so tests can see whether it comes back. Click handlers on the bar collect the
// names of the clicked entries.
struct Leiste : Menuefenster {
  Ref<FrameworkElement> Vorher = Feld(300, 300, 40, 20, Inhalt.get());
  Ref<Menu> M = Neu<Menu>();
  Ref<MenuItem> Neu_ = Eintrag("_Neu"), Oeffnen = Eintrag("Ö_ffnen"), Gesperrt = Eintrag("_Gesperrt");
  Ref<MenuItem> Zuletzt = Eintrag("_Zuletzt", {Eintrag("_1 a.txt"), Eintrag("_2 b.txt")});
  Ref<MenuItem> Datei, Bearbeiten, Hilfe;
  Ref<MenuItem> Kopieren = Eintrag("_Kopieren"), Kleben = Eintrag("_Einfügen");
  Zeilen Klicks;

  Leiste() {
    Gesperrt->SetIsEnabled(false);
    Datei = Eintrag("_Datei", {Neu_, Gesperrt, Neu<Separator>(), Oeffnen, Zuletzt});
    Bearbeiten = Eintrag("_Bearbeiten", {Kopieren, Kleben});
    Hilfe = Eintrag("_Hilfe");
    for (auto& e : {Datei, Bearbeiten, Hilfe})
      M->Items().Add(e);
    // Keeps the bar in the corner at its own size, so it does not lie over Vorher at (300, 300),
    // which tests also click.
    M->SetHorizontalAlignment(HorizontalAlignment::Left);
    M->SetVerticalAlignment(VerticalAlignment::Top);
    Inhalt->AddVisualChild(M);
    Vorher->SetValue(UIElement::FocusableProperty, true);
    // One handler on the bar is enough because Click travels up from the entry; Source still names
    // the entry itself.
    M->AddHandler(MenuItem::ClickEvent,
                  RoutedEventHandler<RoutedEventArgs>([this](VelmorObject&, RoutedEventArgs& a) {
                    Klicks.push_back(static_cast<MenuItem&>(*a.Source).AutomationDaten().Name());
                  }));
    Layout();
    Vorher->Focus();
  }
  // The list of open menus is static and would outlast this window. The body runs before the base
  // members are destroyed, so root and input manager still exist while the menus close.
  ~Leiste() { MenuBase::SchliesseAlle(*M, false); }
  // Turns the focus into text for comparison: "-" for none, "vorher" for the field outside,
  // otherwise the automation name, which is the header without its marker.
  std::string FokusName() const {
    UIElement* f = Fokus();
    if (!f)
      return "-";
    if (f == Vorher.get())
      return "vorher";
    return f->AutomationDaten().Name();
  }
};

TEST(Menueleiste, KlickReihenfolgeUndBefehl) {
  Leiste w;
  Zeilen protokoll;
  // The command reads this variable by reference, so the test can release it later. As long as it
  // is false, the entry is disabled.
  bool darf = false;
  auto befehl = std::make_shared<RelayCommand>([&] { protokoll.push_back("Befehl"); }, [&] { return darf; });
  w.Neu_->SetCommand(befehl);
  w.Neu_->SetIsCheckable(true);
  w.Neu_->SetIsChecked(true);
  w.Neu_->AddHandler(MenuItem::ClickEvent,
                     RoutedEventHandler<RoutedEventArgs>([&](VelmorObject&, RoutedEventArgs&) {
                       protokoll.push_back(std::string("Click ") + (w.Neu_->IsChecked() ? "an" : "aus") +
                                           (w.Datei->IsSubmenuOpen() ? " offen" : " zu"));
                     }));
  EXPECT_FALSE(w.Neu_->IsEnabled());
  darf = true;
  // Changing the variable alone informs nobody; the entry asks the command again only after this
  // message.
  befehl->MeldeGeaendert();
  EXPECT_TRUE(w.Neu_->IsEnabled());

  w.Klick(*w.Datei);
  ASSERT_TRUE(w.Datei->IsSubmenuOpen());
  w.Klick(*w.Neu_);
  // The entry went in checked. By the time Click runs, the mark is already off and the menu
  // closed, and the command follows last.
  EXPECT_EQ(protokoll, (Zeilen{"Click aus zu", "Befehl"}));
  EXPECT_FALSE(w.Datei->IsSubmenuOpen());
  EXPECT_EQ(w.FokusName(), "vorher");

  // Ein gesperrter Eintrag klickt nicht.
  w.Gesperrt->OnClick();
  // OnClick was called directly, past pointer and keys, so it is the method itself that refuses a
  // disabled entry. The one name comes from the earlier click on Neu.
  EXPECT_EQ(w.Klicks, (Zeilen{"Neu"}));
}

TEST(Menueleiste, RollenFolgenDemOrt) {
  Leiste w;
  // The role results from place and children: both entries sit on the bar, but only Datei has a
  // submenu.
  EXPECT_EQ(w.Datei->Role(), MenuItemRole::TopLevelHeader);
  EXPECT_EQ(w.Hilfe->Role(), MenuItemRole::TopLevelItem);
  w.Klick(*w.Datei);
  EXPECT_EQ(w.Zuletzt->Role(), MenuItemRole::SubmenuHeader);
  EXPECT_EQ(w.Oeffnen->Role(), MenuItemRole::SubmenuItem);
  // Without children the head becomes an ordinary entry at once, although its menu is open at this
  // moment.
  w.Zuletzt->Items().Clear();
  EXPECT_EQ(w.Zuletzt->Role(), MenuItemRole::SubmenuItem);
  // The depth counts from the bar: Datei is 1, an entry in its menu 2.
  EXPECT_EQ(MenuItem::Tiefe(*w.Zuletzt), 2);
  EXPECT_EQ(MenuItem::Wurzel(*w.Zuletzt), w.M);
}

TEST(Menueleiste, TastenAmFenster) {
  // Runter selects press or release, and Wiederholung is passed on for presses only. Fokus is the
  // expected name after this step, not just at the end of the case.
  struct Schritt {
    Key Taste;
    ModifierKeys Mod;
    bool Runter, Wiederholung;
    std::string Fokus;
  };
  struct Fall {
    const char* Name;
    std::vector<Schritt> Schritte;
  };
  using M = ModifierKeys;
  // Alt acts on release, so the press must leave the focus alone. A repeat or another key in
  // between cancels the switch. F10 acts on the press already, and a second time leads back to the
  // field.
  const Fall faelle[] = {
      {"Alt allein schaltet hin und zurück",
       {{Key::LeftAlt, M::Alt, true, false, "vorher"},
        {Key::LeftAlt, M::None, false, false, "Datei"},
        {Key::RightAlt, M::Alt, true, false, "Datei"},
        {Key::RightAlt, M::None, false, false, "vorher"}}},
      {"Alt bis zur Wiederholung schaltet nicht",
       {{Key::LeftAlt, M::Alt, true, false, "vorher"},
        {Key::LeftAlt, M::Alt, true, true, "vorher"},
        {Key::LeftAlt, M::None, false, false, "vorher"}}},
      {"Alt mit Tab schaltet nicht",
       {{Key::LeftAlt, M::Alt, true, false, "vorher"},
        {Key::Tab, M::Alt, true, false, "vorher"},
        {Key::LeftAlt, M::None, false, false, "vorher"}}},
      {"Alt+B öffnet Bearbeiten am ersten Eintrag", {{Key::B, M::Alt, true, false, "Kopieren"}}},
      {"F10 schaltet",
       {{Key::F10, M::None, true, false, "Datei"}, {Key::F10, M::None, true, false, "vorher"}}},
      {"Shift+F10 schaltet nicht", {{Key::F10, M::Shift, true, false, "vorher"}}},
      {"Alt+Q findet nichts", {{Key::Q, M::Alt, true, false, "vorher"}}},
  };
  for (const Fall& f : faelle) {
    Leiste w;
    for (const Schritt& s : f.Schritte) {
      if (s.Runter)
        w.Taste(s.Taste, s.Mod, s.Wiederholung);
      else
        w.TasteLos(s.Taste, s.Mod);
      EXPECT_EQ(w.FokusName(), s.Fokus) << f.Name;
    }
  }
  // Ein Klick zwischen Druck und Loslassen von Alt schaltet nicht.
  Leiste w;
  w.Taste(Key::LeftAlt, M::Alt);
  // The pointer press cancels the pending Alt in the same way as another key would.
  w.Klick(*w.Vorher);
  w.TasteLos(Key::LeftAlt);
  EXPECT_EQ(w.FokusName(), "vorher");
  // Eine Leiste, die nicht Hauptmenü ist, hört nicht.
  w.M->SetIsMainMenu(false);
  w.Taste(Key::F10);
  EXPECT_EQ(w.FokusName(), "vorher");
}

TEST(Menueleiste, TastentafelImOffenenMenue) {
  // Fokus and the two flags describe the state after all keys of the case; the keys start with Neu
  // focused in the open Datei menu.
  struct Fall {
    const char* Name;
    std::vector<Key> Tasten;
    std::string Fokus;
    bool DateiOffen, BearbeitenOffen;
  };
  // Alt+D öffnet Datei mit „Neu“ im Fokus.
  const Fall faelle[] = {
      {"Runter überspringt Gesperrt und Trenner", {Key::Down}, "Öffnen", true, false},
      {"Hoch vom ersten läuft ans Ende", {Key::Up}, "Zuletzt", true, false},
      {"Runter vom letzten läuft zum ersten", {Key::Up, Key::Down}, "Neu", true, false},
      {"Rechts auf einem Eintrag wechselt zu Bearbeiten", {Key::Right}, "Kopieren", false, true},
      {"Links läuft zur Hilfe, ohne Untermenü", {Key::Left}, "Hilfe", false, false},
      {"Rechts auf Zuletzt öffnet es", {Key::Up, Key::Right}, "1 a.txt", true, false},
      {"Links schliesst Zuletzt wieder", {Key::Up, Key::Right, Key::Left}, "Zuletzt", true, false},
      {"Escape im Untermenü schliesst nur dieses",
       {Key::Up, Key::Right, Key::Escape},
       "Zuletzt",
       true,
       false},
      {"Escape schliesst Datei, Fokus auf den Kopf", {Key::Escape}, "Datei", false, false},
      {"Escape zweimal verlässt die Leiste", {Key::Escape, Key::Escape}, "vorher", false, false},
      {"Zugriffstaste im Menü", {Key::F}, "-", false, false},
  };
  // From Neu, Up wraps round to Zuletzt, the last entry, so cases about its submenu start with Up.
  // Left from Datei wraps round the bar to Hilfe, which has no submenu, and therefore nothing
  // stays open.
  for (const Fall& f : faelle) {
    Leiste w;
    w.Taste(Key::D, ModifierKeys::Alt);
    ASSERT_EQ(w.FokusName(), "Neu");
    for (Key k : f.Tasten)
      w.Taste(k);
    // F belongs to Öffnen alone and clicks it at once. This case checks the click and skips the
    // other expectations, so its "-" is never compared.
    if (std::string(f.Name) == "Zugriffstaste im Menü") {
      EXPECT_EQ(w.Klicks, (Zeilen{"Öffnen"}));
      continue;
    }
    EXPECT_EQ(w.FokusName(), f.Fokus) << f.Name;
    EXPECT_EQ(w.Datei->IsSubmenuOpen(), f.DateiOffen) << f.Name;
    EXPECT_EQ(w.Bearbeiten->IsSubmenuOpen(), f.BearbeitenOffen) << f.Name;
  }
  // Rechts nach links: Links öffnet, Rechts schliesst.
  Leiste w;
  w.M->SetFlowDirection(FlowDirection::RightToLeft);
  w.Taste(Key::D, ModifierKeys::Alt);
  w.Taste(Key::Up);
  // Up has moved to Zuletzt. In the mirrored bar its submenu opens towards the left, so Left
  // enters and Right goes back.
  w.Taste(Key::Left);
  EXPECT_EQ(w.FokusName(), "1 a.txt");
  w.Taste(Key::Right);
  EXPECT_EQ(w.FokusName(), "Zuletzt");
}

TEST(Menueleiste, GeteilteZugriffstasteGehtReihum) {
  Leiste w;
  // Both entries claim S, so the key is no longer unique within this menu.
  auto a = Eintrag("_Suchen"), b = Eintrag("_Speichern");
  w.Bearbeiten->Items().Add(a);
  w.Bearbeiten->Items().Add(b);
  w.Taste(Key::B, ModifierKeys::Alt);
  ASSERT_EQ(w.FokusName(), "Kopieren");
  // Each press only moves the focus to the next entry with this key. The third one wraps from
  // Speichern back to Suchen, and none of them clicks.
  for (const char* erwartet : {"Suchen", "Speichern", "Suchen"}) {
    w.Taste(Key::S);
    EXPECT_EQ(w.FokusName(), erwartet);
  }
  EXPECT_TRUE(w.Klicks.empty());
  // Ein Umlaut über die Texteingabe. Erst geht S hoch: der Text gleich hinter einem behandelten
  // Druck gehörte sonst zu ihm.
  w.TasteLos(Key::S);
  w.Kleben->SetHeader("_Ändern");
  // The lower case ä finds the upper case key Ä, and being unique it clicks straight away. True
  // means that the text was handled.
  EXPECT_TRUE(w.Text(U'ä'));
  EXPECT_EQ(w.Klicks, (Zeilen{"Ändern"}));
}

TEST(Menueleiste, Zeigerfolgen) {
  // Tun plays the pointer sequence on a fresh bar. The flags and the click list describe what must
  // remain afterwards.
  struct Fall {
    const char* Name;
    std::function<void(Leiste&)> Tun;
    bool DateiOffen, BearbeitenOffen;
    Zeilen Klicks;
  };
  const Fall faelle[] = {
      {"Schweben ohne offenes Menü ändert nichts",
       [](Leiste& w) { w.Ueber(*w.Bearbeiten); },
       false,
       false,
       {}},
      {"Klick öffnet, Schweben wechselt",
       [](Leiste& w) {
         // The click on the first head puts the bar into the open state; only from then on does
         // hovering change the menu.
         w.Klick(*w.Datei);
         w.Ueber(*w.Bearbeiten);
       },
       false,
       true,
       {}},
      {"Druck auf den Kopf, Loslassen auf dem Eintrag klickt",
       [](Leiste& w) {
         w.Druck(*w.Datei);
         // The press before it opened the menu and ended with a layout, so the centre of Öffnen is
         // already valid although the button has not been released.
         w.Zeiger(EingabeArt::ZeigerBewegt, Menuefenster::Mitte(*w.Oeffnen), ZeigerTasten::Keine);
         w.Los(*w.Oeffnen);
       },
       false,
       false,
       {"Öffnen"}},
      {"Rechte Taste klickt nie",
       [](Leiste& w) {
         w.Klick(*w.Datei);
         w.Druck(*w.Oeffnen, ZeigerTasten::Rechts);
         // With the right button the entry is not clicked and the menu stays open, as the flags of
         // this case expect.
         w.Los(*w.Oeffnen, ZeigerTasten::Rechts);
       },
       true,
       false,
       {}},
      {"Druck auf den offenen Kopf schliesst",
       [](Leiste& w) {
         w.Klick(*w.Datei);
         // The press of the second click closes the menu, and its release must not open it again.
         w.Klick(*w.Datei);
       },
       false,
       false,
       {}},
      {"Schweben über einem Untermenükopf öffnet, ein Eintrag schliesst ihn",
       [](Leiste& w) {
         w.Klick(*w.Datei);
         w.Ueber(*w.Zuletzt);
         // The submenu is open directly after the move; the test neither waits nor advances a
         // timer.
         EXPECT_TRUE(w.Zuletzt->IsSubmenuOpen());
         w.Ueber(*w.Oeffnen);
         EXPECT_FALSE(w.Zuletzt->IsSubmenuOpen());
       },
       true,
       false,
       {}},
  };
  for (const Fall& f : faelle) {
    Leiste w;
    f.Tun(w);
    EXPECT_EQ(w.Datei->IsSubmenuOpen(), f.DateiOffen) << f.Name;
    EXPECT_EQ(w.Bearbeiten->IsSubmenuOpen(), f.BearbeitenOffen) << f.Name;
    EXPECT_EQ(w.Klicks, f.Klicks) << f.Name;
  }
}

TEST(Menueleiste, DruckDanebenSchliesstUndWirdGeschluckt) {
  Leiste w;
  int druecke = 0;
  w.Vorher->AddHandler(
      UIElement::PointerPressedEvent,
      RoutedEventHandler<PointerEventArgs>([&](VelmorObject&, PointerEventArgs&) { ++druecke; }));
  w.Klick(*w.Datei);
  // Only Datei is open here, and the list holds a single entry for it.
  ASSERT_EQ(MenuBase::Offene().size(), 1u);
  w.Ueber(*w.Zuletzt);
  // Ein Druck im Untermenü wird zugestellt und schliesst nichts.
  const Ref<UIElement> innen = w.Zuletzt->Generator().ContainerFromIndex(0);
  // The container belongs to the entry inside Zuletzt, whose menu the hover has just opened.
  ASSERT_TRUE(innen);
  w.Druck(*innen);
  EXPECT_TRUE(w.Datei->IsSubmenuOpen());
  // A press outside closes the whole chain, Datei together with Zuletzt. It is used up by that, so
  // the handler on the field still counts 0.
  w.Druck(*w.Vorher);
  EXPECT_FALSE(w.Datei->IsSubmenuOpen());
  EXPECT_FALSE(w.Zuletzt->IsSubmenuOpen());
  EXPECT_EQ(druecke, 0);
  EXPECT_TRUE(MenuBase::Offene().empty());
  // With nothing open any more the same press reaches the field, and the count becomes 1.
  w.Druck(*w.Vorher);
  EXPECT_EQ(druecke, 1);

  // Eine Leiste, die ihr Fenster verliess, fällt beim nächsten Druck heraus.
  w.Klick(*w.Datei);
  ASSERT_EQ(MenuBase::Offene().size(), 1u);
  // Taking the bar out of the tree while Datei is open does not have to clear the list yet; the
  // check follows only after the next press.
  w.Inhalt->RemoveVisualChild(w.M);
  w.Druck(*w.Vorher);
  EXPECT_TRUE(MenuBase::Offene().empty());
}

TEST(Menueleiste, LeisteSchliesstKontextmenueUndFlyout) {
  // Ein offenes Kontextmenü oder Flyout am Textfeld, dann die Leiste auf einem der Wege: beides
  // geht vorher zu, und nach vier Escapes steht nichts mehr offen, der Fokus ist zurück.
  struct Weg {
    const char* Name;
    std::function<void(Leiste&)> Tun;
    std::string Fokus;
  };
  using M = ModifierKeys;
  const Weg wege[] = {
      {"Alt+D", [](Leiste& w) { w.Taste(Key::D, M::Alt); }, "Neu"},
      {"F10", [](Leiste& w) { w.Taste(Key::F10); }, "Datei"},
      {"Alt allein",
       [](Leiste& w) {
         w.Taste(Key::LeftAlt, M::Alt);
         w.TasteLos(Key::LeftAlt);
       },
       "Datei"},
      // Der Druck schliesst und wird geschluckt; wohin der Fokus fällt, sagt dieser Fall nicht.
      {"Klick auf Datei", [](Leiste& w) { w.Klick(*w.Datei); }, ""},
  };
  // Two kinds of open popup times four ways into the bar, each with a new window.
  for (const bool flyout : {false, true}) {
    for (const Weg& weg : wege) {
      SCOPED_TRACE(std::string(weg.Name) + (flyout ? " mit Flyout" : " mit Kontextmenü"));
      Leiste w;
      auto kontext = Neu<ContextMenu>();
      kontext->Items().Add(Eintrag("_Eins"));
      kontext->Items().Add(Eintrag("_Zwei"));
      ContextMenuService::SetContextMenu(w.Vorher.get(), kontext);
      auto f = Neu<Flyout>();
      auto knopf = Feld(0, 0, 40, 20);
      knopf->SetValue(UIElement::FocusableProperty, true);
      // The content has no header text, so it gets a name under which FokusName can report it.
      knopf->AutomationDaten().SetName("im Flyout");
      f->SetContent(knopf);
      if (flyout)
        f->ZeigeAn(w.Vorher.get());
      else
        w.Taste(Key::Apps);
      ASSERT_TRUE(flyout ? f->IsOpen() : kontext->IsOpen());
      ASSERT_NE(w.FokusName(), "vorher");
      weg.Tun(w);
      EXPECT_FALSE(kontext->IsOpen());
      EXPECT_FALSE(f->IsOpen());
      // The popup layer may hold just the menu of Datei. After F10 or Alt alone only the bar has
      // the focus, so the layer must be empty.
      EXPECT_EQ(w.W->Ebene().KinderAnzahl(), w.Datei->IsSubmenuOpen() ? 1 : 0);
      if (!weg.Fokus.empty()) {
        EXPECT_EQ(w.FokusName(), weg.Fokus);
      }
      // More presses than needed: after Alt+D the first closes Datei and the second leaves the
      // bar. The surplus ones must not move the focus from the field again.
      for (int i = 0; i < 4; ++i)
        w.Taste(Key::Escape);
      EXPECT_EQ(w.FokusName(), "vorher");
      EXPECT_EQ(w.W->Ebene().KinderAnzahl(), 0);
      EXPECT_TRUE(MenuBase::Offene().empty());
    }
  }
  // Trifft Alt+Buchstabe in der Leiste nichts, bleibt das Kontextmenü offen.
  Leiste w;
  auto kontext = Neu<ContextMenu>();
  kontext->Items().Add(Eintrag("_Eins"));
  ContextMenuService::SetContextMenu(w.Vorher.get(), kontext);
  w.Taste(Key::Apps);
  w.Taste(Key::Q, M::Alt);
  EXPECT_TRUE(kontext->IsOpen());
  // The destructor of the window closes only the menus of its bar, so this context menu is closed
  // here.
  kontext->SetIsOpen(false);
}

TEST(Menueleiste, HoechstensZweiunddreissigEbenen) {
  Fehlersenke senke;
  Leiste w;
  // The chain starts with Hilfe on the bar, so the entry at index i has depth i + 1.
  std::vector<Ref<MenuItem>> kette{w.Hilfe};
  // Adds 33 entries to Hilfe, so the chain holds 34 with indices 0 to 33.
  for (int i = 0; i < 33; ++i) {
    auto kind = Eintrag("Ebene " + std::to_string(i + 2));
    kette.back()->Items().Add(kind);
    kette.push_back(kind);
  }
  // Gives the last link a child as well, so that every link of the chain is a submenu head.
  kette.back()->Items().Add(Eintrag("Blatt"));
  // Opens indices 0 to 32 from the top down. The layout after each step places the new menu before
  // its child is opened.
  for (std::size_t i = 0; i + 1 < kette.size(); ++i) {
    MenuItem::Betaetige(*kette[i], false);
    w.Layout();
  }
  // Index 31 has depth 32 and still opens. Index 32 has depth 33 and is refused, which happens
  // once and gives exactly one message.
  EXPECT_TRUE(kette[31]->IsSubmenuOpen());
  EXPECT_EQ(MenuItem::Tiefe(*kette[32]), 33);
  EXPECT_FALSE(kette[32]->IsSubmenuOpen());
  EXPECT_EQ(senke.Meldungen(), (Zeilen{"Untermenüs sind höchstens 32 Ebenen tief."}));
  MenuBase::SchliesseAlle(*w.M, false);
  EXPECT_FALSE(kette[1]->IsSubmenuOpen());
}

TEST(Menueleiste, UebergabeAnDenHost) {
  Leiste w;
  EXPECT_EQ(Menu::Systemmenue(*w.W), w.M);
  Menu::SetzeImSystem(*w.M, true);
  EXPECT_EQ(w.M->Visibility(), Visibility::Collapsed);
  EXPECT_EQ(Menu::Systemmenue(*w.W), w.M) << "nur durch die Übergabe verborgen";
  // The bar is collapsed by the handover and no longer counts as the main menu inside the window,
  // although Systemmenue still finds it.
  EXPECT_EQ(Menu::Hauptmenue(*w.W), nullptr);

  // Der Host baut seine Einträge und wählt „Öffnen“.
  const auto eintraege = NativesMenue::Aus(Menu::Quelle(w.M).get());
  ASSERT_EQ(eintraege.size(), 3u);
  EXPECT_EQ(eintraege[0].Text, "Datei");
  // Disabled entry and separator are passed on too, so the host's indices match the item order: 1
  // is Gesperrt, 2 the separator, 3 Öffnen.
  ASSERT_EQ(eintraege[0].Eintraege.size(), 5u);
  EXPECT_TRUE(eintraege[0].Eintraege[2].IstTrenner);
  EXPECT_FALSE(eintraege[0].Eintraege[1].Aktiviert);
  // The choice of the host runs into the ordinary click, so the handler on the hidden bar receives
  // it like one from the pointer.
  eintraege[0].Eintraege[3].Waehle();
  EXPECT_EQ(w.Klicks, (Zeilen{"Öffnen"}));

  // Withdraws the bar from the host's selection at once; it becomes visible again only when the
  // handover is taken back below.
  w.M->SetSystemleiste(false);
  EXPECT_EQ(Menu::Systemmenue(*w.W), nullptr);
  Menu::SetzeImSystem(*w.M, false);
  EXPECT_EQ(w.M->Visibility(), Visibility::Visible);
  // Eine selbst verborgene Leiste wird nicht wieder gewählt.
  w.M->SetSystemleiste(true);
  Menu::SetzeImSystem(*w.M, true);
  // The visibility was Collapsed before as well, through the handover. Setting it explicitly makes
  // it the bar's own state, and then Systemmenue passes it over.
  w.M->SetVisibility(Visibility::Collapsed);
  EXPECT_EQ(Menu::Systemmenue(*w.W), nullptr);
}

}  // namespace
}  // namespace velmor::ui::test
