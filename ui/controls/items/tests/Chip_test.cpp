// Chips und Chipgruppe im Testfenster, Zeiger und Tasten über die Eingabeverwaltung: der Chip
// allein, die Gruppe in jedem Modus mit und ohne verlangte Auswahl als Tafel, IsChecked aus dem
// Code samt abgelehntem Abwählen, Rücktaste und Entf mit und ohne Schliessknopf, Abstand ausserhalb
// der Grenzen, Zeilen bei 250 und in einer Zeile, die Zone des Schliessknopfs für Finger und Maus,
// der Fokus nach dem Entfernen des fokussierten Chips und Chips, die ohne Fokus hinzukommen.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/Fehler.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/items/Chip.h"
#include "ui/controls/items/ChipGroup.h"
#include "ui/controls/items/Chipreihe.h"
#include "ui/controls/items/Schliessknopf.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/tests/Eingabebaum.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/Canvas.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui::test {
namespace {

// Exercises chips, the chip group and the close button with real pointer and key events in a 600
// by 400 window. Chips get a fixed size, so layout results can be stated as exact numbers. Gruppe
// puts them into an observable collection that feeds a ChipGroup, and Fenster hosts the content,
// sends the input and lays out again afterwards. A click on a chip changes the group's selection
// model as well as IsChecked; Auswahl and Angekreuzt read these two sides separately so that a
// test can compare them. After a direct change to a property or the collection, call Lege before
// reading positions.
Ref<Chip> NeuerChip(const std::string& text, double breite = 100) {
  auto c = Neu<Chip>();
  c->SetContent(text);
  c->SetWidth(breite);
  c->SetHeight(30);
  return c;
}

// Hosts one element at 10, 10 on a canvas. Because of this offset local and root coordinates
// differ, so a point inside the element has to be converted before it is sent.
struct Fenster {
  Ref<Canvas> Wurzel = Neu<Canvas>();
  Ref<Fensterwurzel> W;
  std::unique_ptr<Testfenster> F;

  explicit Fenster(const Ref<UIElement>& inhalt) {
    Textanzeige::TrageEin();
    Wurzel->SetWidth(600);
    Wurzel->SetHeight(400);
    Canvas::SetLeft(inhalt.get(), 10);
    Canvas::SetTop(inhalt.get(), 10);
    Wurzel->FuegeHinzu(inhalt);
    W = Fensterwurzel::Erzeuge(Wurzel);
    F = std::make_unique<Testfenster>(W, 600, 400);
    // The first layout comes before any input, because pointer events can only find elements that
    // already have a position and size.
    Lege();
    F->Eingabe();
  }
  void Lege() { LayoutManager::Aktualisiere(W.get(), 600, 400); }
  // Returns whether the key press was handled. The release is sent too, so no key stays down, but
  // its result is dropped.
  bool Tippe(Key k, ModifierKeys m = ModifierKeys::None) {
    const bool r = F->Sende(Taste(k, m));
    F->Sende(Taste(k, m, false));
    Lege();
    return r;
  }
  // Drückt und lässt los an einem Punkt des Elements.
  void Klicke(UIElement& e, double x, double y, ZeigerArt art = ZeigerArt::Maus) {
    const auto p = e.LokalZuWurzel().Transform(x, y);
    F->Sende(Druck(p.X, p.Y, 1, art));
    F->Sende(Los(p.X, p.Y, 1, art));
    Lege();
  }
  // Clicks the middle, which is 50, 15 for a chip of 100 by 30. Lage has to be current, so a
  // layout must have run.
  void Klicke(UIElement& e) { Klicke(e, e.Lage().Width / 2, e.Lage().Height / 2); }
  // Null while nothing has the focus.
  UIElement* Fokus() { return F->Eingabe().Fokus(); }
};

struct Gruppe {
  Ref<ChipGroup> G = Neu<ChipGroup>();
  Ref<ObservableCollection> Quelle = Neu<ObservableCollection>();
  // Keeps the chips alive and under their first index, even after one is removed from Quelle.
  // After a removal the indices here and in the collection no longer agree.
  std::vector<Ref<Chip>> Chips;
  std::unique_ptr<Fenster> F;

  explicit Gruppe(std::int32_t n, double breite = 400) {
    G->SetWidth(breite);
    for (std::int32_t i = 0; i < n; ++i) {
      Chips.push_back(NeuerChip("Chip " + std::to_string(i)));
      Quelle->Add(Chips.back());
    }
    G->SetItemsSource(Quelle);
    F = std::make_unique<Fenster>(G);
  }
  // Lists the selected indices as digits in rising order: chips 0 and 2 give "02". This is
  // unambiguous only for up to ten chips.
  std::string Auswahl() {
    std::string s;
    for (std::size_t i = 0; i < Chips.size(); ++i)
      if (G->Modell().IstGewaehlt(Chips[i]))
        s += std::to_string(i);
    return s;
  }
  // Same format as Auswahl, but read from the chips themselves. The comparison with true also
  // treats an empty IsChecked as not checked.
  std::string Angekreuzt() {
    std::string s;
    for (std::size_t i = 0; i < Chips.size(); ++i)
      if (Chips[i]->IsChecked() == true)
        s += std::to_string(i);
    return s;
  }
};

TEST(Chip, AlleinKlicktOderSchaltet) {
  auto chip = NeuerChip("Filter");
  Fenster f(chip);
  int klicks = 0;
  chip->AddHandler(ButtonBase::ClickEvent, [&](VelmorObject&, RoutedEventArgs&) { ++klicks; });
  f.Klicke(*chip);
  EXPECT_EQ(klicks, 1);
  // A chip that is not checkable reports the click but keeps its state.
  EXPECT_EQ(chip->IsChecked(), false);
  EXPECT_FALSE(chip->HakenSichtbar());
  EXPECT_EQ(chip->AutomationDaten().Rolle(), AutomationRolle::Schaltflaeche);
  EXPECT_EQ(chip->AutomationDaten().Aktionen(), AutomationAktionen::Ausloesen);

  // The same chip changes its role and action while running: a button that can be invoked becomes
  // a check box that can be toggled.
  chip->SetIsCheckable(true);
  EXPECT_EQ(chip->AutomationDaten().Rolle(), AutomationRolle::Kontrollkaestchen);
  EXPECT_EQ(chip->AutomationDaten().Aktionen(), AutomationAktionen::Umschalten);
  f.Klicke(*chip);
  // Toggling does not replace the click: the event fires for the second click as well.
  EXPECT_EQ(klicks, 2);
  EXPECT_EQ(chip->IsChecked(), true);
  EXPECT_TRUE(chip->HakenSichtbar());
  // Der Haken ersetzt das Sinnbild, solange er sichtbar ist.
  auto symbol = chip->GetTemplateChild<FrameworkElement>("PART_Symbol");
  ASSERT_TRUE(symbol);
  EXPECT_EQ(symbol->Visibility(), Visibility::Visible);
  // The check mark needs both a checked chip and this property. Turning the property off hides the
  // mark, while the chip stays checked until the next click.
  chip->SetIsCheckedIconVisible(false);
  EXPECT_FALSE(chip->HakenSichtbar());
  EXPECT_EQ(symbol->Visibility(), Visibility::Collapsed);
  f.Klicke(*chip);
  EXPECT_EQ(chip->IsChecked(), false);

  try {
    chip->SetIsThreeState(true);
    ADD_FAILURE() << "kein Fehler";
  } catch (const base::UngueltigeOperationFehler& e) {
    EXPECT_STREQ(e.what(), "Ein Chip kennt keinen dritten Zustand.");
  }
  // The rejected value must not have been stored before the throw.
  EXPECT_FALSE(chip->IsThreeState());
  EXPECT_THROW(Chip::Baue(nullptr), base::ArgumentNullFehler);
  EXPECT_THROW(ChipGroup::Baue(nullptr), base::ArgumentNullFehler);
}

TEST(ChipGroup, KlickeAlsTafel) {
  struct Fall {
    const char* name;
    SelectionMode modus;
    bool verlangt;
    std::vector<int> klicks;
    const char* auswahl;
    AutomationRolle rolle;
  };
  const auto S = SelectionMode::Single, M = SelectionMode::Multiple, E = SelectionMode::Extended;
  const auto O = AutomationRolle::Optionsfeld, K = AutomationRolle::Kontrollkaestchen;
  // Two rows traced: with a required selection the clicks 0, 2, 0, 2 give 0, then 02, then 2, and
  // the last click is refused because it would empty the selection. Extended with 0, 2, 1, 0 gives
  // 0, 02, 012 and then 12.
  const std::vector<Fall> faelle = {
      {"einzeln", S, false, {0}, "0", O},
      {"einzeln wechseln", S, false, {0, 2}, "2", O},
      {"einzeln ab", S, false, {0, 0}, "", O},
      {"einzeln verlangt", S, true, {1, 1}, "1", O},
      {"mehrfach", M, false, {0, 2}, "02", K},
      {"mehrfach ab", M, false, {0, 2, 0}, "2", K},
      {"mehrfach verlangt, letzter bleibt", M, true, {0, 2, 0, 2}, "2", K},
      {"erweitert wie mehrfach", E, false, {0, 2, 1, 0}, "12", K},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Gruppe g(3);
    g.G->SetSelectionMode(f.modus);
    g.G->SetIsSelectionRequired(f.verlangt);
    // The group passes Extended to its model as Multiple, so clicks without modifier keys add and
    // remove chips.
    EXPECT_EQ(g.G->Modell().Modus(), f.modus == E ? M : f.modus);
    EXPECT_EQ(g.G->AutomationDaten().Rolle(),
              f.modus == S ? AutomationRolle::Optionsgruppe : AutomationRolle::Gruppe);
    for (int i : f.klicks)
      g.F->Klicke(*g.Chips[static_cast<std::size_t>(i)]);
    EXPECT_EQ(g.Auswahl(), f.auswahl);
    // Model and chips have to agree after the clicks; a refused deselection must not leave a chip
    // unchecked.
    EXPECT_EQ(g.Angekreuzt(), f.auswahl);
    for (const auto& c : g.Chips) {
      EXPECT_TRUE(c->IsCheckable());
      // The mark follows IsChecked in both directions.
      EXPECT_EQ(c->HakenSichtbar(), c->IsChecked() == true);
      EXPECT_EQ(c->AutomationDaten().Rolle(), f.rolle);
    }
  }
}

TEST(ChipGroup, IsCheckedAusDemCode) {
  Gruppe g(3);
  g.G->SetIsSelectionRequired(true);
  // Setting IsChecked on a chip runs back into the group's selection, as the selected index shows.
  g.Chips[1]->SetIsChecked(true);
  EXPECT_EQ(g.Auswahl(), "1");
  EXPECT_EQ(g.G->SelectedIndex(), 1);
  // In the group's initial mode checking chip 2 replaces chip 1, which loses its check mark as
  // well.
  g.Chips[2]->SetIsChecked(true);
  EXPECT_EQ(g.Auswahl(), "2");
  EXPECT_EQ(g.Angekreuzt(), "2");
  // Das letzte gewählte abzuwählen wird abgelehnt: IsChecked kehrt zurück.
  g.Chips[2]->SetIsChecked(false);
  EXPECT_EQ(g.Auswahl(), "2");
  EXPECT_EQ(g.Chips[2]->IsChecked(), true);
  // Eine Auswahl aus dem Code kreuzt den Chip an.
  g.G->SetSelectedIndex(0);
  EXPECT_EQ(g.Angekreuzt(), "0");
  g.G->SetIsSelectionRequired(false);
  g.G->SetSelectionMode(SelectionMode::Multiple);
  g.Chips[1]->SetIsChecked(true);
  // Allowed although 0 was selected before: 1 is selected by now, and a selection is no longer
  // required.
  g.Chips[0]->SetIsChecked(false);
  EXPECT_EQ(g.Auswahl(), "1");
  EXPECT_EQ(g.Angekreuzt(), "1");
}

TEST(Chip, RuecktasteEntfUndSchliessknopf) {
  struct Fall {
    const char* name;
    bool sichtbar;
    Key taste;
    ModifierKeys m;
    // Handled and reported are separate: the space bar is handled by the chip but does not ask to
    // close it, so that row expects true with 0 reports.
    bool behandelt;
    int meldungen;
  };
  const auto O = ModifierKeys::None;
  const std::vector<Fall> faelle = {
      {"Rücktaste ohne Knopf", false, Key::Back, O, false, 0},
      {"Rücktaste mit Knopf", true, Key::Back, O, true, 1},
      {"Entf mit Knopf", true, Key::Delete, O, true, 1},
      {"Strg+Rücktaste", true, Key::Back, ModifierKeys::Control, false, 0},
      {"Leertaste", true, Key::Space, O, true, 0},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    auto chip = NeuerChip("Datei.cpp", 140);
    chip->SetIsCloseIconVisible(f.sichtbar);
    Fenster w(chip);
    int meldungen = 0;
    chip->AddHandler(Chip::CloseIconClickEvent, [&](VelmorObject&, RoutedEventArgs&) { ++meldungen; });
    // Keys go to the focused element; without the focus the rows that expect nothing would pass
    // for the wrong reason.
    ASSERT_TRUE(chip->Focus());
    EXPECT_EQ(w.Tippe(f.taste, f.m), f.behandelt);
    EXPECT_EQ(meldungen, f.meldungen);
  }
  // Der Knopf in der Vorlage: nie im Fokus, sein Klick meldet einmal und klickt den Chip nicht.
  auto chip = NeuerChip("Datei.cpp", 140);
  chip->SetIsCloseIconVisible(true);
  Fenster w(chip);
  int meldungen = 0, klicks = 0;
  chip->AddHandler(Chip::CloseIconClickEvent, [&](VelmorObject&, RoutedEventArgs&) { ++meldungen; });
  chip->AddHandler(ButtonBase::ClickEvent, [&](VelmorObject&, RoutedEventArgs&) { ++klicks; });
  // This reference keeps the old button alive when the template is replaced, so that it can still
  // be clicked below.
  const Ref<Button> knopf = chip->Knopf();
  ASSERT_TRUE(knopf);
  // Compares the exact type by address, which makes the static_cast on the next line valid.
  ASSERT_EQ(&knopf->TypVon(), &Schliessknopf::KlassenTyp());
  EXPECT_EQ(static_cast<Schliessknopf&>(*knopf).ChipVon(), chip);
  EXPECT_FALSE(knopf->GetValue(UIElement::FocusableProperty));
  EXPECT_FALSE(knopf->GetValue(UIElement::IsTabStopProperty));
  w.Klicke(*knopf);
  EXPECT_EQ(meldungen, 1);
  EXPECT_EQ(klicks, 0);
  // Eine neue Vorlage: der Handler zieht zum neuen Knopf um, der alte meldet nichts mehr.
  chip->SetTemplate(ControlTemplate::Fuer<Chip>([](Chip&, VorlagenKontext& k) { return Chip::Baue(&k); }));
  // The new template is in place after this layout; only then does Knopf return the new button.
  w.Lege();
  ASSERT_TRUE(chip->Knopf());
  EXPECT_NE(chip->Knopf(), knopf);
  // The old button still exists but is detached from the chip, so the count stays at 1.
  knopf->OnClick();
  EXPECT_EQ(meldungen, 1);
  w.Klicke(*chip->Knopf());
  EXPECT_EQ(meldungen, 2);
  // A hidden button reports nothing even when OnClick is called directly, so the count stays at 2.
  chip->SetIsCloseIconVisible(false);
  chip->Knopf()->OnClick();
  EXPECT_EQ(meldungen, 2);
}

TEST(ChipGroup, AbstandUndZeilen) {
  struct AbstandFall {
    double gesetzt, wirksam;
  };
  auto g = Neu<ChipGroup>();
  // Finite values are clamped to 0 to 1000. NaN and infinity become 0, so infinity does not end at
  // the upper limit as 5000 does.
  for (const AbstandFall& f : {AbstandFall{-5, 0}, AbstandFall{5000, 1000}, AbstandFall{NAN, 0},
                               AbstandFall{INFINITY, 0}, AbstandFall{12.5, 12.5}}) {
    g->SetChipSpacing(f.gesetzt);
    EXPECT_EQ(g->ChipSpacing(), f.wirksam) << f.gesetzt;
  }

  // With a spacing of 8 the second chip starts at 100 + 8 = 108 and ends at 208. A third one would
  // end at 316, beyond 250, so it wraps to y = 30 + 8 = 38. The host therefore needs 208 by 68.
  Gruppe z(3, 250);
  // Reads the position anew on each call, so it can be used again after each Lege.
  auto lage = [&](std::size_t i) { return z.Chips[i]->Endlage(); };
  EXPECT_EQ(lage(0).X, 0);
  EXPECT_EQ(lage(1).X, 108);
  EXPECT_EQ(lage(1).Y, 0);
  EXPECT_EQ(lage(2).X, 0);
  EXPECT_EQ(lage(2).Y, 38);
  EXPECT_EQ(z.G->Host()->Bedarf().Width, 208);
  EXPECT_EQ(z.G->Host()->Bedarf().Height, 68);
  auto bereich = z.G->GetTemplateChild<ScrollViewer>("PART_ScrollViewer");
  ASSERT_TRUE(bereich);
  EXPECT_EQ(bereich->HorizontalScrollBarVisibility(), ScrollBarVisibility::Disabled);
  // In einer Zeile: alle drei nebeneinander, der Bereich rollt waagrecht.
  z.G->SetIsSingleLine(true);
  z.F->Lege();
  // Two chips with their gaps lie before it: 2 * 108 = 216. The extent is 216 + 100 = 316.
  EXPECT_EQ(lage(2).X, 216);
  EXPECT_EQ(lage(2).Y, 0);
  EXPECT_EQ(bereich->HorizontalScrollBarVisibility(), ScrollBarVisibility::Auto);
  EXPECT_EQ(bereich->Extent().Width, 316);
  // Ein zusammengeklappter Chip nimmt keinen Platz.
  z.Chips[1]->SetVisibility(Visibility::Collapsed);
  z.F->Lege();
  // The collapsed chip takes its gap with it: 100 + 8 = 108. Had the gap remained, the result
  // would be 116.
  EXPECT_EQ(lage(2).X, 108);
  // Abstand 0 aus -5.
  z.G->SetChipSpacing(-5);
  z.F->Lege();
  // Chip 1 is still collapsed, so without spacing the third chip follows the first directly at
  // 100.
  EXPECT_EQ(lage(2).X, 100);
}

TEST(Schliessknopf, ZoneJeZeigerart) {
  struct Fall {
    const char* name;
    ZeigerArt art;
    double dx;
    bool trifft;
  };
  // The offsets are measured from the middle of the button. A finger still hits at 20 but not at
  // 25; the mouse hits at 11 but not at 20.
  const std::vector<Fall> faelle = {
      {"Finger 20 rechts", ZeigerArt::Touch, 20, true},  {"Maus 20 rechts", ZeigerArt::Maus, 20, false},
      {"Maus 11 rechts", ZeigerArt::Maus, 11, true},     {"Stift 11 rechts", ZeigerArt::Stift, 11, true},
      {"Finger 25 rechts", ZeigerArt::Touch, 25, false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    auto knopf = Neu<Schliessknopf>();
    knopf->SetWidth(16);
    knopf->SetHeight(16);
    Fenster w(knopf);
    int klicks = 0;
    knopf->AddHandler(ButtonBase::ClickEvent, [&](VelmorObject&, RoutedEventArgs&) { ++klicks; });
    // The button is 16 wide with its middle at 8. An offset of 11 gives x = 19, 3 units outside
    // the right edge, and it still has to count as a hit.
    w.Klicke(*knopf, 8 + f.dx, 8, f.art);
    EXPECT_EQ(klicks, f.trifft ? 1 : 0);
    // Checks the zone calculation alone with the same point, so a failure shows whether the
    // geometry or the path of the event is wrong.
    EXPECT_EQ(knopf->InZone(f.art, 8 + f.dx, 8), f.trifft);
  }
}

TEST(ChipGroup, FokusNachDemEntfernen) {
  struct Fall {
    const char* name;
    std::int32_t chips, entfernt;
    std::int32_t fokusDanach;  // Index des Chips, -1 die Gruppe
  };
  // The focus goes to the chip that moves up to the removed index. If the last one was removed, it
  // goes to the new last one: index 2 of 3 leads to 1. When no chip is left, the group itself
  // takes the focus.
  for (const Fall& f : {Fall{"erster", 3, 0, 0}, Fall{"mittlerer", 3, 1, 1}, Fall{"letzter", 3, 2, 1},
                        Fall{"allein", 1, 0, -1}}) {
    SCOPED_TRACE(f.name);
    Gruppe g(f.chips);
    ASSERT_TRUE(g.Chips[static_cast<std::size_t>(f.entfernt)]->Focus());
    EXPECT_EQ(g.G->GemerkterChip(), g.Chips[static_cast<std::size_t>(f.entfernt)]);
    g.Quelle->RemoveAt(f.entfernt);
    g.F->Lege();
    // Der neu fokussierte Chip ist der gemerkte; fing die Gruppe den Fokus, ist keiner gemerkt.
    if (f.fokusDanach < 0) {
      EXPECT_EQ(g.F->Fokus(), g.G.get());
      EXPECT_EQ(g.G->GemerkterChip(), nullptr);
    } else {
      // fokusDanach counts in the shortened collection, so the chip comes from the generator.
      // Chips still has the old numbering: after removing 0, index 0 is the former chip 1.
      EXPECT_EQ(g.F->Fokus(), g.G->Generator().ContainerFromIndex(f.fokusDanach).get());
      EXPECT_EQ(g.G->GemerkterChip().get(), g.F->Fokus());
    }
  }
  // Entfernt ein anderer Chip, bleibt der Fokus, wo er ist.
  Gruppe g(3);
  ASSERT_TRUE(g.Chips[2]->Focus());
  g.Quelle->RemoveAt(0);
  // Checked without a layout in between: the focus must not leave chip 2 even for a moment,
  // although its index drops to 1.
  EXPECT_EQ(g.F->Fokus(), g.Chips[2].get());
  EXPECT_EQ(g.G->GemerkterChip(), g.Chips[2]);
}

TEST(ChipGroup, HinzugefuegteChipsZiehenKeinenFokus) {
  // Beim Start gefüllt und im Hintergrund neu geladen, ohne dass je etwas fokussiert war.
  Gruppe g(0);
  EXPECT_EQ(g.F->Fokus(), nullptr);
  for (int i = 0; i < 3; ++i)
    g.Quelle->Add(NeuerChip("Neu " + std::to_string(i)));
  g.F->Lege();
  EXPECT_EQ(g.F->Fokus(), nullptr);
  // Removing chips must not start the search for a new focus either when none of them had it.
  g.Quelle->RemoveAt(0);
  g.Quelle->Clear();
  EXPECT_EQ(g.F->Fokus(), nullptr);
  // Auch wenn die Gruppe selbst den Fokus hält, nimmt ihn kein neuer Chip.
  ASSERT_TRUE(g.G->Focus());
  g.Quelle->Add(NeuerChip("Später"));
  g.F->Lege();
  EXPECT_EQ(g.F->Fokus(), g.G.get());
}

TEST(ChipGroup, PfeileOhneUmlauf) {
  struct Fall {
    const char* name;
    bool rnl;
    std::int32_t von;
    Key taste;
    bool behandelt;
    std::int32_t nach;
  };
  // Down and Up move like forward and back. From right to left, Right and Left swap, so Right
  // leads from 1 to 0. At either end the key stays unhandled and the focus stays put, so the last
  // column repeats the starting index.
  const std::vector<Fall> faelle = {
      {"rechts", false, 0, Key::Right, true, 1},
      {"ab", false, 1, Key::Down, true, 2},
      {"rechts am Ende", false, 2, Key::Right, false, 2},
      {"links am Anfang", false, 0, Key::Left, false, 0},
      {"auf", false, 2, Key::Up, true, 1},
      {"rechts in rechts nach links", true, 1, Key::Right, true, 0},
      {"links in rechts nach links", true, 1, Key::Left, true, 2},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Gruppe g(3);
    if (f.rnl)
      g.G->SetFlowDirection(FlowDirection::RightToLeft);
    // Lays out again so that the changed direction is in effect before the key is sent.
    g.F->Lege();
    ASSERT_TRUE(g.Chips[static_cast<std::size_t>(f.von)]->Focus());
    EXPECT_EQ(g.F->Tippe(f.taste), f.behandelt);
    EXPECT_EQ(g.F->Fokus(), g.Chips[static_cast<std::size_t>(f.nach)].get());
    // Arrow keys move only the focus and select nothing.
    EXPECT_EQ(g.Auswahl(), "");
  }
}

}  // namespace
}  // namespace velmor::ui::test
