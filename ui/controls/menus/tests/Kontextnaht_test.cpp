// Das echte Kontextmenü hinter der Menünaht: ein auswählbarer Textblock bekommt ein ContextMenu mit
// Kopieren und Alles auswählen, das rechte Loslassen, die Kontextmenütaste und Shift+F10 öffnen, und
// dessen Einträge über Zeiger und Tasten wirken (Kopieren über die Ablage des Headless-Fensters).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ui/controls/items/SwipeView.h"
#include "ui/controls/menus/ContextMenuService.h"
#include "ui/controls/menus/Kontextnaht.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/controls/text/SelectableTextBlock.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/Zeichenkette.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui::test {
namespace {

// Zwei auswählbare Blöcke übereinander in einem Fenster 400 × 300 mit Ablage.
struct Textfenster {
  // Root and input management are built from the members above them, so the order of these
  // declarations matters.
  Ref<StackPanel> Inhalt = Neu<StackPanel>();
  Ref<Fensterwurzel> W = Fensterwurzel::Erzeuge(Inhalt);
  EingabeVerwaltung V{W};
  HeadlessHost Host;
  FensterOptionen Optionen{std::nullopt, 400, 300, true};
  // The headless window serves here as the clipboard. Input does not pass through it but goes
  // directly to V.
  std::shared_ptr<HeadlessFenster> Fenster = Host.ErzeugeHeadlessFenster(&Optionen);
  Ref<SelectableTextBlock> B, Anderer;
  // Rises by one with each event, so no two events carry the same time.
  std::int64_t Zeit = 1000;

  Textfenster() {
    // Both registrations run before the first block is created, so the blocks have the real
    // context menu behind them from the start.
    Textanzeige::TrageEin();
    Kontextnaht::TrageEin();
    // Connects copying to the headless window. What an entry copies can then be read from
    // Fenster->Ablagetext.
    V.Zwischenablage = Fenster;
    B = Lege("eins zwei drei");
    Anderer = Lege("anderer Block");
    Layout();
  }
  // Closes an open menu while window and input management still exist. If a test has already
  // released B, Menue returns null and there is nothing to close.
  ~Textfenster() {
    if (const Ref<ContextMenu> m = Menue())
      m->SetIsOpen(false);
  }
  Ref<SelectableTextBlock> Lege(const std::string& text) {
    auto b = Neu<SelectableTextBlock>();
    TextElement::SetSchriftbibliothek(*b, Testbibliothek());
    TextElement::SetFontFamily(*b, "DejaVu Sans");
    TextElement::SetFontSize(*b, 14);
    // The fixed height and the test font keep the position of the blocks independent of the fonts
    // installed on the machine.
    b->SetHeight(40);
    b->SetText(text);
    Inhalt->Children().Add(b);
    return b;
  }
  void Layout() { LayoutManager::Aktualisiere(W.get(), 400, 300); }
  Ref<ContextMenu> Menue() const { return B ? ContextMenuService::GetContextMenu(*B) : nullptr; }
  // Needs a living B, since Menue is dereferenced without a check. An item of another type gives
  // null.
  Ref<MenuItem> Eintrag(std::int32_t i) const {
    return std::dynamic_pointer_cast<MenuItem>(Menue()->Items().Item(i));
  }
  static graphics::Point Mitte(const Visual& v) {
    const graphics::Rect r =
        Visual::Transformiere(v.LokalZuWurzel(), graphics::Rect{0, 0, v.Lage().Width, v.Lage().Height});
    return {r.X + r.Width / 2, r.Y + r.Height / 2};
  }
  void Zeiger(EingabeArt art, graphics::Point p, ZeigerTasten taste) {
    // The hit test needs current positions, and the second layout below gives a menu that has just
    // opened its place before the next step aims at it.
    Layout();
    // Separates the buttons held after the event from the one that changed: a right press reports
    // Rechts for both, a right release reports Keine as held and Rechts as changed.
    const ZeigerTasten tasten = art == EingabeArt::ZeigerGedrueckt ? taste : ZeigerTasten::Keine;
    V.Verarbeite(EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus, tasten, taste, ModifierKeys::None, Zeit++,
                                         p.X, p.Y, 0.5f));
    Layout();
  }
  void Klick(const Visual& v, ZeigerTasten taste = ZeigerTasten::Links) {
    Zeiger(EingabeArt::ZeigerGedrueckt, Mitte(v), taste);
    // The centre is computed again for the release, because the press may have changed the layout.
    Zeiger(EingabeArt::ZeigerLosgelassen, Mitte(v), taste);
  }
  void Taste(Key k, ModifierKeys m = ModifierKeys::None) {
    Layout();
    V.Verarbeite(EingabeEreignis::Taste(true, k, m, false, Zeit++));
    V.Verarbeite(EingabeEreignis::Taste(false, k, m, false, Zeit++));
    Layout();
  }
};

std::string Kopf(const MenuItem& e) {
  // The header can be any object. If it is not text, the pointer is null and the result is an
  // empty string.
  const std::string* t = Zeichenkette::TextVon(e.Header().get());
  return t ? *t : std::string();
}

TEST(Kontextnaht, BlockBekommtEchtesMenue) {
  Textfenster f;
  const Ref<ContextMenu> m = f.Menue();
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->Items().Count(), 2);
  EXPECT_EQ(Kopf(*f.Eintrag(0)), "Kopieren");
  EXPECT_EQ(Kopf(*f.Eintrag(1)), "Alles auswählen");
  EXPECT_FALSE(f.B->Kontextmenue()->IstOffen());
  // A shared menu would act on the wrong block, because its entries refer to the block they were
  // made for.
  EXPECT_NE(ContextMenuService::GetContextMenu(*f.Anderer), m) << "jeder Block hat sein eigenes Menü";
}

TEST(Kontextnaht, GestenOeffnenMitKopierenNachAuswahl) {
  struct Fall {
    const char* Name;
    std::function<void(Textfenster&)> Oeffne;
  };
  const Fall faelle[] = {
      {"rechte Taste", [](Textfenster& f) { f.Klick(*f.B, ZeigerTasten::Rechts); }},
      {"Shift+F10",
       [](Textfenster& f) {
         f.V.Fokussiere(f.B.get());
         f.Taste(Key::F10, ModifierKeys::Shift);
       }},
      {"Kontextmenütaste",
       [](Textfenster& f) {
         f.V.Fokussiere(f.B.get());
         f.Taste(Key::Apps);
       }},
  };
  for (const Fall& fall : faelle) {
    // Each gesture runs with and without a selection. Waehle(5, 9) marks "zwei" in "eins zwei
    // drei".
    for (const bool gewaehlt : {false, true}) {
      Textfenster f;
      if (gewaehlt)
        f.B->Waehle(5, 9);
      int offen = 0;
      // Subscribed before the gesture, so the count shows that one gesture opens the menu exactly
      // once and not again on the key or button release.
      const base::Abonnement abo = f.Menue()->Opened().Abonniere([&](ContextMenu&, EventArgs&) { ++offen; });
      fall.Oeffne(f);
      EXPECT_TRUE(f.Menue()->IsOpen()) << fall.Name;
      EXPECT_TRUE(f.B->Kontextmenue()->IstOffen()) << fall.Name;
      EXPECT_EQ(offen, 1) << fall.Name;
      // The state of the entry follows the selection at the time of opening. Selecting everything
      // stays possible in both cases.
      EXPECT_EQ(f.Eintrag(0)->IsEnabled(), gewaehlt) << fall.Name << ": Kopieren nur mit Auswahl";
      EXPECT_TRUE(f.Eintrag(1)->IsEnabled()) << fall.Name;
      // Das offene Menü hält die Auswahl sichtbar, auch ohne Fokus im Block.
      EXPECT_TRUE(f.B->AuswahlAktiv()) << fall.Name;
    }
  }
}

TEST(Kontextnaht, EintraegeWirkenUeberZeigerUndTasten) {
  Textfenster f;
  // Alles auswählen mit der Maus, dann Kopieren über die Tastatur im Menü.
  f.Klick(*f.B, ZeigerTasten::Rechts);
  ASSERT_TRUE(f.Menue()->IsOpen());
  f.Klick(*f.Eintrag(1));
  EXPECT_FALSE(f.Menue()->IsOpen()) << "der Klick schliesst das Menü";
  EXPECT_EQ(f.B->SelectionStart(), 0);
  // "eins zwei drei" has 4 + 1 + 4 + 1 + 4 = 14 characters, so the selection spans the whole text.
  EXPECT_EQ(f.B->SelectionEnd(), 14);

  f.V.Fokussiere(f.B.get());
  f.Taste(Key::Apps);
  ASSERT_TRUE(f.Menue()->IsOpen());
  // The selection made through the first menu has survived its closing, otherwise copying would be
  // disabled here.
  ASSERT_TRUE(f.Eintrag(0)->IsEnabled());
  // Focus is placed on the entry directly, so Enter tests the entry itself and not the way to it
  // with the arrow keys.
  f.V.Fokussiere(f.Eintrag(0).get());
  f.Taste(Key::Enter);
  EXPECT_FALSE(f.Menue()->IsOpen());
  EXPECT_EQ(f.Fenster->Ablagetext, "eins zwei drei");

  // Ein gesperrter Eintrag kopiert nichts.
  f.Fenster->Ablagetext = "alt";
  // Start and end are equal, which makes the selection empty and disables copying the next time
  // the menu opens.
  f.B->Waehle(3, 3);
  f.Klick(*f.B, ZeigerTasten::Rechts);
  ASSERT_FALSE(f.Eintrag(0)->IsEnabled());
  // The known text "alt" would be replaced if the disabled entry still reacted to the click.
  f.Klick(*f.Eintrag(0));
  EXPECT_EQ(f.Fenster->Ablagetext, "alt");
}

TEST(Kontextnaht, MenueHaeltBlockNichtAmLeben) {
  Textfenster f;
  Ref<ContextMenu> m = f.Menue();
  const Ref<MenuItem> kopieren = f.Eintrag(0);
  Schwach<SelectableTextBlock> schwach = f.B;
  // The panel and B hold the block. Once both have let go it must expire, although m and kopieren
  // are still held here.
  f.Inhalt->Children().Remove(f.B);
  f.B.reset();
  EXPECT_TRUE(schwach.expired());
  // Der Eintrag überlebt den Block; sein Klick findet niemanden mehr.
  kopieren->OnClick();
  EXPECT_FALSE(f.Fenster->Ablagetext.has_value());
}

TEST(Kontextnaht, WischansichtBekommtIhrContextMenu) {
  // This test uses no Textfenster, so it has to register the menu itself before it creates the
  // view.
  Kontextnaht::TrageEin();
  auto s = Neu<SwipeView>();
  const Ref<ContextMenu> menue = ContextMenuService::GetContextMenu(*s);
  ASSERT_TRUE(menue);
  EXPECT_EQ(s->Menue()->Anzahl(), 0u);
  menue->Items().Add(Neu<MenuItem>());
  // The entry was added to the ContextMenu, but the count comes from the view's own interface, so
  // both look at the same list.
  EXPECT_EQ(s->Menue()->Anzahl(), 1u);
  // Neue Aktionen leeren das Menü zuerst.
  s->SetLeftItems(Neu<SwipeItems>());
  EXPECT_EQ(menue->Items().Count(), 0);
  // Das Menü hält seine Ansicht nicht am Leben.
  Schwach<SwipeView> schwach = s;
  // menue is still held here, so a strong reference from the menu back to the view would keep the
  // view alive.
  s.reset();
  EXPECT_TRUE(schwach.expired());
}

}  // namespace
}  // namespace velmor::ui::test
