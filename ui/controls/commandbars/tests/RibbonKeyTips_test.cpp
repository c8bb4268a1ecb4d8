// Tastentipps und Anwendungsmenü des Ribbons, bedient durch die Eingabeverwaltung des Fensters.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/commandbars/Ribbon.h"
#include "ui/controls/commandbars/RibbonApplicationMenu.h"
#include "ui/controls/commandbars/tests/Ribbonprobe.h"
#include "ui/core/Border.h"
#include "ui/core/Popup.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {
namespace {

using test::Probefenster;
using test::Ribbonknopf;
using test::Ribbonprobe;
using test::Ribbonreiter;

// Keeps the order in which the ribbon lists its tips, so the tests also compare the order and not
// just the set.
std::vector<std::string> Tipps(const Ribbon& r) {
  std::vector<std::string> t;
  for (const auto& [text, element] : r.KeyTips())
    t.push_back(text);
  return t;
}

// An empty tipp means that the tab has none of its own and the ribbon derives one from the header.
struct Reiterangabe {
  std::string kopf;
  std::string tipp;
  bool sichtbar = true;
};

// A tab gets the capital first letter of its header; if that is taken or the header is empty, it
// gets its position counted from one. "Start" takes S, so "seitenlayout" in second place gets 2. A
// hidden tab gets no tip but still counts, which is why the empty header in third place gets 3 and
// not 2. "Ü" shows that a letter outside ASCII is treated as a whole character.
TEST(RibbonKeyTips, ReitertippsAlsTafel) {
  struct Fall {
    const char* name;
    std::vector<Reiterangabe> reiter;
    std::vector<std::string> erwartet;
  } const faelle[] = {
      {"gleicher Anfangsbuchstabe", {{"Start", ""}, {"seitenlayout", ""}, {"Ansicht", ""}}, {"S", "2", "A"}},
      {"leerer Kopf, verborgener davor", {{"Start", ""}, {"Entwurf", "", false}, {"", ""}}, {"S", "3"}},
      {"eigener Tipp", {{"Start", "H"}, {"Hilfe", ""}}, {"H", "2"}},
      {"kleiner Anfang gross", {{"überprüfen", ""}}, {"Ü"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Ribbonprobe p;
    for (const Reiterangabe& a : f.reiter) {
      auto r = Ribbonreiter(a.kopf, 1, 2);
      r->SetKeyTip(a.tipp);
      r->SetIsVisible(a.sichtbar);
      p.R->Tabs().Add(r);
    }
    p.Fertig();
    // The ribbon sees Alt only while the focus is inside it, so a tab head is focused first.
    ASSERT_TRUE(p.V.Fokussiere(p.R->Reiterkopf(0).get()));
    EXPECT_TRUE(p.Taste(Key::LeftAlt));
    EXPECT_EQ(p.R->KeyTipStufe(), 0);
    EXPECT_EQ(Tipps(*p.R), f.erwartet);
    // Die Ebene liegt über allem und nimmt doch keinen Zeiger.
    const graphics::Point mitte = Probefenster::Mitte(*p.R->Reiterkopf(0));
    // The hit at the centre of a tab head must not be the tip layer, or clicks on the tabs would
    // be lost while tips are shown.
    const Ref<Visual> treffer = p.W->HitTest(mitte.X, mitte.Y);
    ASSERT_TRUE(treffer);
    EXPECT_FALSE(treffer->TypVon().IstEin(Ribbon::KeyTipEbene::KlassenTyp()));
  }
}

// Follows the levels of the tips: -1 means none are shown, 0 shows those of the tabs and 1 those
// of the buttons in the chosen tab. A letter on level 0 selects the tab and moves on, and a tip on
// level 1 clicks its button and ends the whole display.
TEST(RibbonKeyTips, VomReiterZumKnopf) {
  Ribbonprobe p;
  p.R->Tabs().Add(Ribbonreiter("Start", 1, 2));
  auto einfuegen = Ribbonreiter("Einfügen", 2, 2);
  p.R->Tabs().Add(einfuegen);
  auto& zweite = *einfuegen->Groups()[1];
  auto eigen = Ribbonknopf("Tabelle");
  eigen->SetKeyTip("T");
  zweite.Items().Add(eigen);
  auto aus = Ribbonknopf("Gesperrt");
  aus->SetIsEnabled(false);
  zweite.Items().Add(aus);
  zweite.Items().Add(Neu<Border>());  // kein Knopf, kein Tipp
  std::vector<std::string> geklickt;
  // The handler is attached to every entry, the border included. The cast to RibbonButton inside
  // it holds because only the buttons raise a click.
  for (const auto& g : einfuegen->Groups())
    for (const Ref<UIElement>& e : g->Items())
      e->AddHandler(ButtonBase::ClickEvent, [&geklickt](VelmorObject& s, RoutedEventArgs&) {
        geklickt.push_back(*static_cast<RibbonButton&>(s).Label());
      });
  auto draussen = Neu<Button>();
  // Places the button clear of the ribbon, as a focus target outside it.
  Canvas::SetTop(draussen.get(), 300);
  p.Flaeche->Children().Add(draussen);
  p.Fertig();

  // Ohne Fokus im Ribbon sieht es die Tasten nicht.
  ASSERT_TRUE(p.V.Fokussiere(draussen.get()));
  p.Taste(Key::LeftAlt);
  EXPECT_EQ(p.R->KeyTipStufe(), -1);

  ASSERT_TRUE(p.V.Fokussiere(p.R->Reiterkopf(0).get()));
  p.Taste(Key::RightAlt);
  ASSERT_EQ(Tipps(*p.R), (std::vector<std::string>{"S", "E"}));
  EXPECT_FALSE(p.Taste(Key::Q)) << "kein Tipp: unbehandelt, die Tipps bleiben";
  EXPECT_EQ(p.R->KeyTipStufe(), 0);
  p.Taste(Key::E);
  EXPECT_EQ(p.R->SelectedIndex(), 1);
  EXPECT_EQ(p.R->KeyTipStufe(), 1);
  // Numbers run on across both groups: four buttons get 1 to 4. "Tabelle" brings its own T and
  // uses up no number, so the disabled button after it gets 5 although it is the sixth. Being
  // disabled doesn't cost a button its tip, but the border gets none.
  EXPECT_EQ(Tipps(*p.R), (std::vector<std::string>{"1", "2", "3", "4", "T", "5"}));
  // Escape geht eine Ebene zurück, Strg+F1 minimiert auf jeder Ebene.
  p.Taste(Key::Escape);
  EXPECT_EQ(p.R->KeyTipStufe(), 0);
  p.Taste(Key::F1, ModifierKeys::Control);
  EXPECT_TRUE(p.R->IsMinimized());
  EXPECT_EQ(p.R->KeyTipStufe(), 0);
  p.Taste(Key::F1, ModifierKeys::Control);
  EXPECT_FALSE(p.R->IsMinimized());
  p.Taste(Key::Escape);
  EXPECT_EQ(p.R->KeyTipStufe(), -1);
  EXPECT_TRUE(p.R->KeyTips().empty());
  // The same shortcut has to work with no tips shown, and the second press restores the ribbon for
  // the steps below.
  p.Taste(Key::F1, ModifierKeys::Control);
  EXPECT_TRUE(p.R->IsMinimized());
  p.Taste(Key::F1, ModifierKeys::Control);

  // Eine Ziffer klickt den Knopf und verbirgt die Tipps.
  p.Taste(Key::LeftAlt);
  p.Taste(Key::E);
  // The 3 belongs to the first button of the second group. Its label is "Befehl 1" because the
  // labels start again in each group.
  p.Taste(Key::D3);
  EXPECT_EQ(geklickt, std::vector<std::string>{"Befehl 1"});
  EXPECT_EQ(p.R->KeyTipStufe(), -1);
  p.Taste(Key::LeftAlt);
  p.Taste(Key::E);
  p.Taste(Key::T);
  EXPECT_EQ(geklickt, (std::vector<std::string>{"Befehl 1", "Tabelle"}));
  // Ein gesperrter Knopf verbirgt nur.
  p.Taste(Key::LeftAlt);
  p.Taste(Key::E);
  p.Taste(Key::D5);
  EXPECT_EQ(geklickt.size(), 2u);
  EXPECT_EQ(p.R->KeyTipStufe(), -1);
}

// Opens the menu through its button in the header row and closes it by choosing an entry or
// pressing elsewhere. The entries must survive this more than once, and changes made to the list
// while the menu is closed must show at the next opening.
TEST(RibbonKeyTips, AnwendungsmenueZweimalUndNachEntfernen) {
  Ribbonprobe p;
  p.R->Tabs().Add(Ribbonreiter("Start"));
  auto menue = Neu<RibbonApplicationMenu>();
  std::vector<Ref<RibbonApplicationMenuItem>> eintraege;
  for (const char* t : {"Neu", "Öffnen", "Speichern"}) {
    auto e = Neu<RibbonApplicationMenuItem>();
    e->SetHeader(std::string(t));
    menue->Items().Add(e);
    eintraege.push_back(e);
  }
  EXPECT_EQ(eintraege[0]->Padding(), (Thickness{16, 6, 32, 6}));
  EXPECT_EQ(eintraege[0]->HorizontalContentAlignment(), HorizontalAlignment::Left);
  p.R->SetApplicationMenu(menue);
  p.Fertig();
  // Reads the rows actually shown, from the stack panel inside the border of the popup. A popup
  // without such a border gives an empty list, so the comparison fails instead of a null pointer
  // being followed.
  const auto zeilen = [&p]() {
    std::vector<UIElement*> r;
    auto* rahmen = dynamic_cast<Border*>(p.R->Menuepopup()->Child().get());
    if (!rahmen)
      return r;
    for (UIElement& e : static_cast<StackPanel&>(*rahmen->Child()).Children())
      r.push_back(&e);
    return r;
  };
  const std::vector<UIElement*> alle{eintraege[0].get(), eintraege[1].get(), eintraege[2].get()};
  int geklickt = 0;
  eintraege[1]->AddHandler(ButtonBase::ClickEvent,
                           [&geklickt](VelmorObject&, RoutedEventArgs&) { ++geklickt; });

  // The second round proves that closing leaves the rows ready for use again and that one click
  // still raises exactly one event: the count is 1 after the first round and 2 after the second.
  for (int runde = 0; runde < 2; ++runde) {
    SCOPED_TRACE(runde);
    p.Klick(*p.R->Anwendungsknopf());
    ASSERT_TRUE(menue->IsOpen());
    EXPECT_TRUE(p.R->Menuepopup()->IsOpen());
    EXPECT_EQ(zeilen(), alle);
    p.Klick(*eintraege[1]);
    EXPECT_EQ(geklickt, runde + 1);
    EXPECT_FALSE(menue->IsOpen());
    EXPECT_FALSE(p.R->Menuepopup()->IsOpen());
  }
  // Ein Druck daneben schliesst ebenso.
  p.Klick(*p.R->Anwendungsknopf());
  ASSERT_TRUE(menue->IsOpen());
  p.Zeiger(EingabeArt::ZeigerGedrueckt, {700, 380});
  p.Zeiger(EingabeArt::ZeigerLosgelassen, {700, 380});
  EXPECT_FALSE(menue->IsOpen());

  // Entfernt, solange es zu ist: beim nächsten Öffnen fort. Neu hinzugekommen: schliesst ebenso.
  menue->Items().Remove(eintraege[0]);
  auto spaet = Neu<RibbonApplicationMenuItem>();
  spaet->SetHeader(std::string("Drucken"));
  menue->Items().Add(spaet);
  p.Klick(*p.R->Anwendungsknopf());
  EXPECT_EQ(zeilen(), (std::vector<UIElement*>{eintraege[1].get(), eintraege[2].get(), spaet.get()}));
  p.Klick(*spaet);
  EXPECT_FALSE(menue->IsOpen());

  // Ohne Ribbon bewirkt das Menü nichts.
  auto frei = Neu<RibbonApplicationMenu>();
  EXPECT_EQ(*frei->Header(), "Datei");
  // Without a ribbon there is no popup to open, yet the property keeps the value it was given.
  frei->SetIsOpen(true);
  EXPECT_TRUE(frei->IsOpen());
}

}  // namespace
}  // namespace velmor::ui
