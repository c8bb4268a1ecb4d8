/*
 * Tests the command palette from its scoring function up to keyboard, pointer and focus behaviour
 * in a probe window. Scores and hit positions are checked against fixed values and against a
 * second implementation, BewerteDreitafeln. The window tests share Palettenfenster, which records
 * which commands ran and which entries the palette reported. Executing an entry closes the palette
 * and moves that entry to the front of the recent list, so row indices in later steps depend on
 * what ran before.
 */
#include "ui/controls/dialogs/CommandPalette.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Utf.h"
#include "base/Zufallsfolge.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/commandbars/tests/Probefenster.h"
#include "ui/controls/dialogs/tests/Dreitafeln.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/controls/text/Inline.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextBox.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {
namespace {

using P = CommandPalette;

// Each row is checked twice, against the reference and against written-out numbers, so an error
// shared by both implementations still shows up. A score of -1 means no match and leaves the
// positions empty.
TEST(CommandPalette, BewerteAlsTafel) {
  struct Fall {
    const char* name;
    std::u16string muster, text;
    std::int32_t punkte;
    std::vector<std::int32_t> stellen;
  };
  const std::u16string a63(63, u'a'), a255(255, u'a');
  // Yields 0 to n-1, the positions expected when the first n units match without a gap.
  const auto bis = [](std::int32_t n) {
    std::vector<std::int32_t> r(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i)
      r[static_cast<std::size_t>(i)] = i;
    return r;
  };
  // A hit at the text start, at a word start or directly after the previous hit gives 24, one in
  // the middle of a word 16. "ab" in "ab" is 24 + 24 = 48; in "a-b" the gap costs 3, leaving 45. A
  // late first hit costs too: at position 5 one point, 16 - 1 = 15, at position 11 two. In the
  // last two rows a plain cut at 256 or 64 units would split a surrogate pair, so the cut has to
  // fall before the pair.
  const Fall faelle[] = {
      {"Lauf", u"ab", u"ab", 48, {0, 1}},
      {"Sprung an Wortanfang", u"ab", u"a-b", 45, {0, 2}},
      {"gross wie klein", u"AB", u"ab", 48, {0, 1}},
      {"gross nach klein", u"b", u"aB", 24, {1}},
      {"mitten im Wort", u"b", u"ab", 16, {1}},
      {"Startabzug 1", u"z", u"aaaaaz", 15, {5}},
      {"Startabzug 2", u"z", u"aaaaaaaaaaaz", 14, {11}},
      {"Umlaut gefaltet", u"Ä", u"ä", 24, {0}},
      {"kein Treffer", u"x", u"ab", -1, {}},
      {"leer", u"", u"ab", 1, {}},
      {"nur Leerraum", u"  ", u"ab", 1, {}},
      {"Leerraum getrimmt", u" ab ", u"ab", 48, {0, 1}},
      {"Muster länger", u"abc", u"ab", -1, {}},
      {"Text nach 256 zählt nicht", u"z", std::u16string(256, u'a') + u"z", -1, {}},
      {"Muster nach 64 zählt nicht", std::u16string(64, u'a') + u"z", std::u16string(64, u'a'), 64 * 24,
       bis(64)},
      {"Paar im Text", u"\U0001F600", u"x\U0001F600", 16 + 24, {1, 2}},
      {"Text nie mitten im Paar gekürzt", u"\xD83D", a255 + u"\U0001F600", -1, {}},
      {"Muster nie mitten im Paar gekürzt", a63 + u"\U0001F600", a63 + u"b", 63 * 24, bis(63)},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    std::vector<std::int32_t> stellen, erwartet;
    const std::int32_t punkte = P::Bewerte(f.muster, f.text, stellen);
    EXPECT_EQ(punkte, test::BewerteDreitafeln(f.muster, f.text, erwartet));
    EXPECT_EQ(stellen, erwartet);
    EXPECT_EQ(punkte, f.punkte);
    EXPECT_EQ(stellen, f.stellen);
  }
}

TEST(CommandPalette, SchnelleFormGleichDenDreiTafeln) {
  // The fixed seed makes every run produce the same sequence, so a failure can be repeated.
  base::Zufallsfolge zufall(20261228);
  // The alphabet is small so that hits are frequent. It mixes cases, separators, umlauts and the
  // two halves of a surrogate pair, which are drawn singly and so also appear unpaired.
  const std::u16string zeichen = u"aAbBcC- _.1\xD83D\xDE00\xE4\xC4";
  std::vector<std::int32_t> a, b;
  for (int runde = 0; runde < 4000; ++runde) {
    std::u16string muster, text;
    // Patterns have 0 to 4 units and texts 0 to 23, so empty input and patterns longer than the
    // text both occur.
    const auto lm = zufall.Naechste() % 5, lt = zufall.Naechste() % 24;
    for (std::uint64_t i = 0; i < lm; ++i)
      muster += zeichen[zufall.Naechste() % zeichen.size()];
    for (std::uint64_t i = 0; i < lt; ++i)
      text += zeichen[zufall.Naechste() % zeichen.size()];
    const std::int32_t x = P::Bewerte(muster, text, a);
    const std::int32_t y = test::BewerteDreitafeln(muster, text, b);
    ASSERT_EQ(x, y) << base::Utf16ZuUtf8(muster) << " | " << base::Utf16ZuUtf8(text);
    ASSERT_EQ(a, b);
  }
}

// Turns the inlines into strings, with bold runs between asterisks. It reads only the first child
// of a Bold and casts it to Run unchecked, so it fits just the structure that Hervorheben is
// expected to build.
std::vector<std::string> Laeufe(TextBlock& block) {
  std::vector<std::string> r;
  for (const Ref<Inline>& i : block.Inlines()) {
    if (i->TypVon().IstEin(Bold::KlassenTyp())) {
      auto& fett = static_cast<Bold&>(*i);
      r.push_back("*" + static_cast<Run&>(*fett.Inlines()[0]).Text() + "*");
    } else {
      r.push_back(static_cast<Run&>(*i).Text());
    }
  }
  return r;
}

TEST(CommandPalette, HervorhebenNurGanzePaare) {
  struct Fall {
    std::u16string text;
    std::vector<std::int32_t> stellen;
    std::vector<std::string> laeufe;
  };
  // Positions count UTF-16 units. In the third row position 1 is only the first half of the emoji,
  // yet the whole pair turns bold; in the fourth, position 2 is the second half and the bold run
  // must start at 1. Neighbouring hits join into one run.
  const Fall faelle[] = {
      {u"Datei: Öffnen", {0, 7, 8}, {"*D*", "atei: ", "*Öf*", "fnen"}},
      {u"ab", {}, {"ab"}},
      {u"a\U0001F600b", {1}, {"a", "*\U0001F600*", "b"}},
      {u"a\U0001F600b", {2, 3}, {"a", "*\U0001F600b*"}},
      {u"\U0001F600\U0001F600", {1, 2}, {"*\U0001F600\U0001F600*"}},
  };
  for (const Fall& f : faelle) {
    auto block = Neu<TextBlock>();
    P::Karte::Hervorheben(*block, f.text, f.stellen);
    EXPECT_EQ(Laeufe(*block), f.laeufe);
  }
}

struct Palettenfenster : test::Probefenster {
  Ref<StackPanel> Stapel;
  Ref<Button> Vorher = Neu<Button>();
  Ref<CommandPalette> Palette = Neu<CommandPalette>();
  std::vector<std::string> Gelaufen;
  std::vector<std::string> Aufgerufen;
  // Declared last and therefore destroyed first, before the vectors its handler writes to.
  base::Abonnement abo;

  Palettenfenster() : Probefenster(Neu<StackPanel>()) {
    Stapel = std::static_pointer_cast<StackPanel>(Inhalt);
    Vorher->SetWidth(50);
    Vorher->SetHeight(20);
    Stapel->Children().Add(Vorher);
    Stapel->Children().Add(Palette);
    abo = Palette->ItemInvoked().Abonniere(
        [this](CommandPalette&, CommandPaletteItem& e) { Aufgerufen.push_back(e.Title()); });
    Layout();
  }
  // The command captures this, so the window must outlive its entries. With darf false the command
  // reports that it cannot execute.
  Ref<CommandPaletteItem> Eintrag(const std::string& titel, const std::string& gruppe = {},
                                  bool darf = true) {
    auto e = Neu<CommandPaletteItem>();
    e->SetTitle(titel);
    e->SetGroup(gruppe);
    e->SetCommand(std::make_shared<RelayCommand>([this, titel] { Gelaufen.push_back(titel); },
                                                 [darf] { return darf; }));
    Palette->Items().Add(e);
    return e;
  }
  std::vector<std::string> Liste() const {
    std::vector<std::string> r;
    for (const auto& e : Palette->Gefiltert())
      r.push_back(e->Anzeige());
    return r;
  }
  void Suche(const std::string& text) {
    Palette->KarteVon()->Suchfeld()->SetText(text);
    Layout();
  }
};

TEST(CommandPalette, FilterUndZuletztAusgefuehrte) {
  Palettenfenster w;
  w.Eintrag("Öffnen", "Datei");
  w.Eintrag("Speichern", "Datei");
  w.Eintrag("Gesperrt", "", false);
  w.Eintrag("Suchen");
  w.Palette->SetIsOpen(true);
  w.Layout();
  ASSERT_TRUE(w.Palette->IsOpen());
  // "Gesperrt" is absent because its command cannot execute. Without a query the rest keep the
  // order in which they were added.
  EXPECT_EQ(w.Liste(), (std::vector<std::string>{"Datei: Öffnen", "Datei: Speichern", "Suchen"}));
  EXPECT_EQ(w.Palette->SelectedIndex(), 0);
  EXPECT_TRUE(w.Palette->Stellen()[0].empty());
  EXPECT_TRUE(w.Palette->Ausfuehren(2));
  EXPECT_FALSE(w.Palette->IsOpen());
  EXPECT_EQ(w.Gelaufen, std::vector<std::string>{"Suchen"});
  EXPECT_EQ(w.Aufgerufen, std::vector<std::string>{"Suchen"});
  w.Palette->SetIsOpen(true);
  // "Suchen" now leads as the most recent entry, so the rows are Suchen, Öffnen, Speichern and
  // index 2 is no longer the one executed before.
  w.Palette->Ausfuehren(2);  // Speichern
  w.Palette->SetIsOpen(true);
  w.Layout();
  EXPECT_EQ(w.Liste(), (std::vector<std::string>{"Datei: Speichern", "Suchen", "Datei: Öffnen"}));
  // Eine echte Anfrage ordnet nach Punkten, vor der Zeit.
  // Neue Einträge bei offener Karte filtern sofort.
  w.Eintrag("Schliessen", "Datei");
  EXPECT_EQ(w.Liste().size(), 4u);
  // Matches across group and title: d at position 0 and, ignoring case, Ö at position 7 of "Datei:
  // Öffnen".
  w.Suche("dö");
  EXPECT_EQ(w.Liste(), std::vector<std::string>{"Datei: Öffnen"});
  w.Suche("   ");
  EXPECT_EQ(w.Liste().size(), 4u);
  w.Suche("xyz");
  EXPECT_TRUE(w.Liste().empty());
  EXPECT_EQ(w.Palette->SelectedIndex(), -1);
  EXPECT_EQ(w.Palette->KarteVon()->KeineTreffer()->VisualParent(), w.Palette->KarteVon()->Zeilenpanel());
  // With no row selected, neither the call nor Enter may run anything, so the count stays at two.
  EXPECT_FALSE(w.Palette->Ausfuehren(-1));
  w.Taste(Key::Enter);
  EXPECT_EQ(w.Gelaufen.size(), 2u);
}

TEST(CommandPalette, ZweihundertZeilenUndZwanzigZuletzt) {
  Palettenfenster w;
  for (int i = 0; i < 250; ++i)
    w.Eintrag("Befehl " + std::to_string(i));
  w.Palette->SetIsOpen(true);
  EXPECT_EQ(w.Palette->Gefiltert().size(), 200u);
  EXPECT_EQ(w.Palette->Zeilen().size(), 200u);
  // Runs "Befehl 0" to "Befehl 20", 21 different entries, so the oldest drops out of the 20 kept.
  // Opening again each time is needed because executing closes the palette.
  for (int i = 0; i < 21; ++i) {
    w.Palette->SetIsOpen(true);
    w.Suche("Befehl " + std::to_string(i));
    ASSERT_TRUE(w.Palette->Ausfuehren(0));
  }
  w.Palette->SetIsOpen(true);
  // Reopening starts without the last query, so the rows begin with 20, 19, 18, 17 and index 3 is
  // "Befehl 17". It moves to the front instead of being added again: 17, 20, 19, 18, 16 and so on
  // down to 1.
  w.Palette->Ausfuehren(3);  // zweimal dasselbe: eine Kopie vorn
  ASSERT_EQ(w.Palette->Zuletzt().size(), 20u);
  EXPECT_EQ(w.Palette->Zuletzt()[0]->Title(), "Befehl 17");
  EXPECT_EQ(w.Palette->Zuletzt()[1]->Title(), "Befehl 20");
  EXPECT_EQ(w.Palette->Zuletzt()[19]->Title(), "Befehl 1");
}

TEST(CommandPalette, TastenOhneUmlauf) {
  Palettenfenster w;
  for (int i = 0; i < 30; ++i)
    w.Eintrag("Befehl " + std::to_string(i));
  w.Palette->SetIsOpen(true);
  w.Layout();
  struct Schritt {
    Key taste;
    std::int32_t auswahl;
  };
  // A page is 12 rows: 1, 13, 25, then 37 is limited to the last index 29. Upwards it goes 29, 17,
  // 5 and then stops at 0. Taste also returns true where the selection cannot move.
  for (const Schritt s : {Schritt{Key::Up, 0}, Schritt{Key::Down, 1}, Schritt{Key::PageDown, 13},
                          Schritt{Key::PageDown, 25}, Schritt{Key::PageDown, 29}, Schritt{Key::Down, 29},
                          Schritt{Key::PageUp, 17}, Schritt{Key::PageUp, 5}, Schritt{Key::PageUp, 0}}) {
    EXPECT_TRUE(w.Taste(s.taste));
    EXPECT_EQ(w.Palette->SelectedIndex(), s.auswahl);
  }
  w.Taste(Key::Down);
  w.Taste(Key::Enter);
  EXPECT_EQ(w.Gelaufen, std::vector<std::string>{"Befehl 1"});
  EXPECT_FALSE(w.Palette->IsOpen());
}

TEST(CommandPalette, NurDieLinkeTasteFuehrtAus) {
  Palettenfenster w;
  w.Eintrag("Eins");
  w.Eintrag("Zwei");
  w.Palette->SetIsOpen(true);
  w.Layout();
  const Ref<Border> zeile = w.Palette->Zeilen()[1];
  w.Klick(*zeile, ZeigerTasten::Rechts);
  w.Klick(*zeile, ZeigerTasten::Mitte);
  EXPECT_TRUE(w.Gelaufen.empty());
  EXPECT_TRUE(w.Palette->IsOpen());
  EXPECT_EQ(w.Palette->SelectedIndex(), 1);  // der Zeiger kam darüber
  w.Klick(*zeile, ZeigerTasten::Links, ZeigerArt::Touch);
  EXPECT_EQ(w.Gelaufen, std::vector<std::string>{"Zwei"});
  w.Palette->SetIsOpen(true);
  w.Layout();
  // The rows are fetched again after reopening. "Zwei" is now the most recent entry and stands
  // first, so this click hits "Eins".
  w.Klick(*w.Palette->Zeilen()[1]);
  EXPECT_EQ(w.Gelaufen.size(), 2u);
}

TEST(CommandPalette, FokusZurueckUndAusserhalbEinesFensters) {
  Palettenfenster w;
  w.Eintrag("Eins");
  // The focus must be on a known element before opening, as that is where Escape has to return it.
  ASSERT_TRUE(w.Vorher->Focus());
  w.Palette->SetIsOpen(true);
  w.Layout();
  EXPECT_EQ(w.Fokus(), w.Palette->KarteVon()->Suchfeld().get());
  // Mittig, ein Zehntel der Höhe unter dem oberen Rand, höchstens 48.
  const graphics::Point oben = w.Palette->KarteVon()->LokalZuWurzel().Transform(0, 0);
  EXPECT_DOUBLE_EQ(oben.X, (600 - 560) / 2.0);
  // 40 lies under the limit of 48, so the tenth of the height decides here and not the limit.
  EXPECT_DOUBLE_EQ(oben.Y, 40);
  EXPECT_EQ(w.Palette->KarteVon()->AutomationDaten().Name(), "Befehlspalette");
  w.Taste(Key::Escape);
  EXPECT_FALSE(w.Palette->IsOpen());
  EXPECT_EQ(w.Fokus(), w.Vorher.get());
  // Das vorher fokussierte Element verliess den Baum: der Fokus bleibt, wo er ist.
  w.Palette->SetIsOpen(true);
  w.Stapel->Children().Remove(w.Vorher);
  w.Palette->SetIsOpen(false);
  EXPECT_NE(w.Fokus(), w.Vorher.get());

  auto allein = Neu<CommandPalette>();
  allein->SetIsOpen(true);
  // Without a window there is nothing to show the card in, so the property falls back to false.
  EXPECT_FALSE(allein->IsOpen());
  // Ein Menüeintrag statt eines Befehls.
  auto menue = Neu<MenuItem>();
  int geklickt = 0;
  menue->AddHandler(MenuItem::ClickEvent, [&](VelmorObject&, RoutedEventArgs&) { ++geklickt; });
  auto e = Neu<CommandPaletteItem>();
  e->SetMenueeintrag(menue);
  EXPECT_TRUE(e->Ausfuehren());
  EXPECT_EQ(geklickt, 1);
  menue->SetIsEnabled(false);
  EXPECT_FALSE(e->KannAusfuehren());
  // An entry with neither command nor menu item cannot be executed.
  EXPECT_FALSE(Neu<CommandPaletteItem>()->KannAusfuehren());
}

}  // namespace
}  // namespace velmor::ui
