/*
 * Tests how a TabControl chooses, shows and focuses its tabs: keys, automatic selection,
 * replacement after removal, data items with templates, mouse buttons, strip placement and
 * selection by hovering during a drag. Register hosts the control in a Probefenster and keeps its
 * own lists of the tabs and contents it made, in parallel with the control's items. The key,
 * removal and drag tests run through tables and build a new Register for each row, so selection
 * and focus do not carry over. Frames are driven by hand where time matters.
 */
#include "ui/controls/navigation/TabControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/commandbars/tests/Probefenster.h"
#include "ui/core/DataObject.h"
#include "ui/core/DataTemplate.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {
namespace {

// Focusable and of fixed size, so it can serve as tab content that takes the keyboard focus.
Ref<FrameworkElement> Feld(double b = 40, double h = 20) {
  auto f = Neu<FrameworkElement>();
  f->SetWidth(b);
  f->SetHeight(h);
  f->SetValue(UIElement::FocusableProperty, true);
  return f;
}

// Ein Registersteuerelement mit n Reitern im Fenster; jeder Reiter hat ein fokussierbares Feld als
// Kopf-Nachbar im Inhalt.
struct Register : test::Probefenster {
  Ref<TabControl> C;
  // Reiter and Inhalte share their index, but it matches the index in the control only while a
  // test adds tabs through Fuege alone and removes none.
  std::vector<Ref<TabItem>> Reiter;
  std::vector<Ref<FrameworkElement>> Inhalte;

  explicit Register(int n) : Probefenster(Neu<TabControl>()) {
    C = std::static_pointer_cast<TabControl>(Inhalt);
    for (int i = 0; i < n; ++i)
      Fuege();
    Layout();
  }
  // The header is numbered before the tab joins the list, so the first one is "R0".
  void Fuege() {
    auto r = Neu<TabItem>();
    r->SetHeader("R" + std::to_string(Reiter.size()));
    auto f = Feld();
    r->SetContent(f);
    Reiter.push_back(r);
    Inhalte.push_back(f);
    C->Items().Add(r);
  }
  // Walks the fixture's own list, so a tab added directly to the control is not reported.
  std::vector<int> TabStopps() const {
    std::vector<int> r;
    for (std::size_t i = 0; i < Reiter.size(); ++i)
      if (Reiter[i]->GetValue(UIElement::IsTabStopProperty))
        r.push_back(static_cast<int>(i));
    return r;
  }
  bool Ablage(EingabeArt art, graphics::Point p) {
    Ref<DataObject> d;
    // Leaving carries no data, so the object stays null for that event; the other drag events
    // bring a text.
    if (art != EingabeArt::AblageVerlassen) {
      d = Neu<DataObject>();
      d->SetText("x");
    }
    return V.Verarbeite(
        EingabeEreignis::Ablage(art, d, DragDropEffects::Copy, ModifierKeys::None, Zeit, p.X, p.Y));
  }
};

TEST(TabControl, Tasten) {
  using M = ModifierKeys;
  // ModifierKeys is a scoped enum, so its flags are combined through int.
  const auto CS = static_cast<M>(static_cast<int>(M::Control) | static_cast<int>(M::Shift));
  const auto CA = static_cast<M>(static_cast<int>(M::Control) | static_cast<int>(M::Alt));
  struct Fall {
    int start;
    Key key;
    M mod;
    bool ausInhalt;
    bool rtl;
    int erwartet;  // -1: unbehandelt, Auswahl bleibt
  };
  // Vier Reiter, der an Stelle 2 gesperrt.
  const Fall faelle[] = {
      {0, Key::Tab, M::Control, false, false, 1}, {1, Key::Tab, M::Control, false, false, 3},
      {3, Key::Tab, M::Control, false, false, 0}, {0, Key::Tab, CS, false, false, 3},
      {3, Key::Tab, CS, false, false, 1},         {1, Key::Tab, M::Control, true, false, 3},
      {1, Key::Tab, CA, true, false, 3},          {1, Key::Tab, M::None, false, false, -1},
      {1, Key::Right, M::None, false, false, 3},  {3, Key::Right, M::None, false, false, 0},
      {0, Key::Left, M::None, false, false, 3},   {3, Key::Up, M::None, false, false, 1},
      {1, Key::Down, M::None, false, false, 3},   {3, Key::Home, M::None, false, false, 0},
      {0, Key::End, M::None, false, false, 3},    {1, Key::Right, M::Control, false, false, -1},
      {1, Key::Home, M::Shift, false, false, -1}, {1, Key::Right, M::None, true, false, -1},
      {1, Key::End, M::None, true, false, -1},    {1, Key::Left, M::None, false, true, 3},
      {1, Key::Right, M::None, false, true, 0},   {1, Key::Up, M::None, false, true, 0},
      {1, Key::A, M::None, false, false, -1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "start " << f.start << " key " << static_cast<int>(f.key) << " mod "
                                    << static_cast<int>(f.mod) << " inhalt " << f.ausInhalt << " rtl "
                                    << f.rtl);
    Register r(4);
    r.Reiter[2]->SetIsEnabled(false);
    if (f.rtl)
      r.C->SetFlowDirection(FlowDirection::RightToLeft);
    // Selected and laid out before the focus is set, because the row may ask for focus inside the
    // content of this tab.
    r.C->SetSelectedIndex(f.start);
    r.Layout();
    ASSERT_TRUE(f.ausInhalt ? r.Inhalte[f.start]->Focus() : r.Reiter[f.start]->Focus());
    const bool behandelt = r.Taste(f.key, f.mod);
    if (f.key != Key::Tab || f.mod != M::None) {  // Tab allein bewegt den Fokus des Fensters
      EXPECT_EQ(behandelt, f.erwartet >= 0);
    }
    const int ziel = f.erwartet >= 0 ? f.erwartet : f.start;
    EXPECT_EQ(r.C->SelectedIndex(), ziel);
    if (f.erwartet >= 0) {
      // The focus ends on the header of the new tab, even when the key was pressed inside the
      // content of the old one.
      EXPECT_EQ(r.Fokus(), r.Reiter[ziel].get());
    }
  }
}

TEST(TabControl, LeerUndErsteAuswahl) {
  Register r(0);
  EXPECT_EQ(r.C->SelectedIndex(), -1);
  EXPECT_EQ(r.C->SelectedContent(), nullptr);
  EXPECT_FALSE(r.Taste(Key::Tab, ModifierKeys::Control));

  // Gesperrte Reiter: keine Auswahl, kein Tabstopp.
  auto g = Neu<TabItem>();
  // Disabled before it is added, so the control never gets the chance to select it.
  g->SetIsEnabled(false);
  r.C->Items().Add(g);
  EXPECT_EQ(r.C->SelectedIndex(), -1);
  EXPECT_FALSE(g->GetValue(UIElement::IsTabStopProperty));

  r.Fuege();
  // Index 1 in the control but 0 in Inhalte, because the disabled tab was added past the fixture's
  // list.
  EXPECT_EQ(r.C->SelectedIndex(), 1);
  EXPECT_EQ(r.C->SelectedContent(), r.Inhalte[0]);

  // Von Hand leer bleibt leer, bis sich die Elemente ändern.
  r.C->SetSelectedIndex(-1);
  EXPECT_EQ(r.C->SelectedIndex(), -1);
  EXPECT_EQ(r.C->SelectedContent(), nullptr);
  r.Fuege();
  // The change of items triggers a new choice, and that takes the first enabled tab, not the one
  // just added at index 2.
  EXPECT_EQ(r.C->SelectedIndex(), 1);
}

TEST(TabControl, ErsatzNachEntfernen) {
  struct Fall {
    int gewaehlt;
    bool ersterGesperrt;
    int erwartet;  // Index nach dem Entfernen
  };
  // The replacement is the first enabled tab, not a neighbour: removing 3 selects 0, or 1 if the
  // first tab is disabled. In the last row the old tab 2 has moved up to index 1.
  const Fall faelle[] = {{3, false, 0}, {2, false, 0}, {0, false, 0}, {3, true, 1}, {1, true, 1}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "gewaehlt " << f.gewaehlt << " gesperrt " << f.ersterGesperrt);
    Register r(5);
    r.Reiter[0]->SetIsEnabled(!f.ersterGesperrt);
    r.C->SetSelectedIndex(f.gewaehlt);
    // Taken before the removal; the reference keeps the tab alive for the comparison below.
    const Ref<TabItem> weg = r.Reiter[f.gewaehlt];
    r.C->Items().RemoveAt(f.gewaehlt);
    EXPECT_EQ(r.C->SelectedIndex(), f.erwartet);
    EXPECT_NE(r.C->SelectedItem(), weg);
  }
}

// One header at a time is a tab stop: the selected tab if it is enabled, otherwise the first
// enabled one.
TEST(TabControl, EinTabstoppUndFokusNachEntfernen) {
  Register r(3);
  EXPECT_EQ(r.TabStopps(), std::vector<int>{0});
  r.C->SetSelectedIndex(2);
  EXPECT_EQ(r.TabStopps(), std::vector<int>{2});
  r.Reiter[2]->SetIsEnabled(false);
  EXPECT_EQ(r.TabStopps(), std::vector<int>{0});
  r.Reiter[0]->SetIsEnabled(false);
  EXPECT_EQ(r.TabStopps(), std::vector<int>{1});
  r.Reiter[2]->SetIsEnabled(true);
  // The selection stayed at 2 while that tab was disabled, so enabling it brings the tab stop
  // straight back.
  EXPECT_EQ(r.TabStopps(), std::vector<int>{2});
  r.Reiter[0]->SetIsEnabled(true);

  // Der fokussierte Kopf verschwindet: der Fokus geht an den Kopf der neuen Auswahl.
  r.C->SetSelectedIndex(1);
  r.Layout();
  // Focus and selection are set apart on purpose: focusing header 2 leaves tab 1 selected, so its
  // removal does not call for a new choice and just the focus has to move.
  ASSERT_TRUE(r.Reiter[2]->Focus());
  EXPECT_EQ(r.C->Fokuskopf(), r.Reiter[2].get());
  r.C->Items().RemoveAt(2);
  r.Layout();
  EXPECT_EQ(r.C->SelectedIndex(), 1);
  EXPECT_EQ(r.Fokus(), r.Reiter[1].get());
  EXPECT_EQ(r.C->Fokuskopf(), r.Reiter[1].get());
}

TEST(TabControl, DatenelementeUndReiter) {
  Register r(0);
  int koepfe = 0, koerper = 0;
  // The counters show how often each template runs, so a needless rebuild would be noticed.
  r.C->SetItemTemplate(std::make_shared<DataTemplate>([&](const Ref<VelmorObject>&) -> Ref<UIElement> {
    ++koepfe;
    return Feld(30, 10);
  }));
  r.C->SetContentTemplate(std::make_shared<DataTemplate>([&](const Ref<VelmorObject>&) -> Ref<UIElement> {
    ++koerper;
    return Feld(100, 50);
  }));
  auto daten = Neu<Zeichenkette>("Daten");
  r.C->Items().Add(daten);
  r.Fuege();
  r.Layout();
  EXPECT_EQ(r.C->SelectedItem(), daten);
  EXPECT_EQ(r.C->SelectedContent(), daten);
  EXPECT_EQ(r.C->SelectedContentTemplate(), r.C->ContentTemplate());
  const Ref<UIElement> kopf = r.C->Generator().ContainerFromIndex(0);
  // Checks the type before the unchecked cast below; the container for a data item must be a
  // TabItem.
  ASSERT_TRUE(kopf && kopf->TypVon().IstEin(TabItem::KlassenTyp()));
  auto& t = static_cast<TabItem&>(*kopf);
  EXPECT_EQ(t.Header(), daten);
  EXPECT_EQ(t.HeaderTemplate(), r.C->ItemTemplate());
  // The container holds the data as its header only; the body is shown by the control through
  // SelectedContent.
  EXPECT_EQ(t.Content(), nullptr);
  // Two items but one header from the template, since a TabItem used as an item keeps its own
  // header. The body template ran once too, for the selected item alone.
  EXPECT_EQ(koepfe, 1);
  EXPECT_EQ(koerper, 1);

  // Ein Reiter als Element zeigt seinen eigenen Inhalt mit seiner eigenen Vorlage.
  auto eigene =
      std::make_shared<DataTemplate>([](const Ref<VelmorObject>&) -> Ref<UIElement> { return Feld(); });
  r.Reiter[0]->SetContentTemplate(eigene);
  r.C->SetSelectedIndex(1);
  EXPECT_EQ(r.C->SelectedContent(), r.Inhalte[0]);
  EXPECT_EQ(r.C->SelectedContentTemplate(), eigene);
  // Ein neuer Inhalt des gewählten Reiters erscheint sofort.
  auto neu = Feld();
  r.Reiter[0]->SetContent(neu);
  EXPECT_EQ(r.C->SelectedContent(), neu);
}

TEST(TabControl, NurLinkerDruckWaehlt) {
  Register r(3);
  // Both clicks land on tabs other than the selected one, so an unwanted selection would show in
  // the index.
  r.Klick(*r.Reiter[1], ZeigerTasten::Rechts);
  r.Klick(*r.Reiter[2], ZeigerTasten::Mitte);
  EXPECT_EQ(r.C->SelectedIndex(), 0);
  r.Klick(*r.Reiter[2]);
  EXPECT_EQ(r.C->SelectedIndex(), 2);
}

TEST(TabControl, TabStripPlacementInDieReiter) {
  Register r(2);
  r.C->SetTabStripPlacement(TabStripPlacement::Left);
  // The placement reaches tabs that already exist, and below also one that is added afterwards.
  EXPECT_EQ(r.Reiter[0]->TabStripPlacement(), TabStripPlacement::Left);
  r.Fuege();
  EXPECT_EQ(r.Reiter[2]->TabStripPlacement(), TabStripPlacement::Left);
  r.Layout();
  // Links stehen die Köpfe untereinander.
  EXPECT_LT(test::Probefenster::Mitte(*r.Reiter[0]).Y, test::Probefenster::Mitte(*r.Reiter[1]).Y);
  EXPECT_EQ(test::Probefenster::Mitte(*r.Reiter[0]).X, test::Probefenster::Mitte(*r.Reiter[1]).X);
  // The value after the last of the four sides is refused.
  EXPECT_THROW(r.C->SetTabStripPlacement(static_cast<TabStripPlacement>(4)), base::Fehler);
}

// Holding a drag over a header selects its tab after 600 ms. Leaving, dropping or switching the
// feature off before then cancels the wait, and a disabled tab does not start one.
TEST(TabControl, SchwebenBeimZiehen) {
  enum class Ende { Warten, Verlassen, Ablegen, Abschalten };
  struct Fall {
    const char* name;
    bool an;
    bool gesperrt;
    Ende ende;
    bool gewaehlt;
  };
  const Fall faelle[] = {
      {"wartet 600 ms", true, false, Ende::Warten, true},
      {"verlassen vorher", true, false, Ende::Verlassen, false},
      {"abgelegt", true, false, Ende::Ablegen, false},
      {"abgeschaltet", true, false, Ende::Abschalten, false},
      {"gesperrt", true, true, Ende::Warten, false},
      {"aus", false, false, Ende::Warten, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Register r(3);
    r.C->SetWaehleBeimZiehen(f.an);
    r.Reiter[2]->SetIsEnabled(!f.gesperrt);
    r.Layout();
    const graphics::Point p = test::Probefenster::Mitte(*r.Reiter[2]);
    // Starts the hover over the last tab, while tab 0 is selected.
    r.Ablage(EingabeArt::AblageDarueber, p);
    if (f.an) {
      EXPECT_EQ(r.C->Schwebekopf(), f.gesperrt ? nullptr : r.Reiter[2].get());
    }
    r.V.Takt(5000);  // das erste Bild setzt den Beginn
    // One millisecond short of the limit, so no row may have changed the selection yet. The ending
    // of the row is played after this frame and before the one at 5600 that would complete the
    // wait.
    r.V.Takt(5599);
    EXPECT_EQ(r.C->SelectedIndex(), 0);
    switch (f.ende) {
      case Ende::Warten:
        break;
      case Ende::Verlassen:
        r.Ablage(EingabeArt::AblageVerlassen, {0, 0});
        break;
      case Ende::Ablegen:
        EXPECT_FALSE(r.Ablage(EingabeArt::AblageAbgelegt, p));  // die Köpfe nehmen nichts an
        break;
      case Ende::Abschalten:
        r.C->SetWaehleBeimZiehen(false);
        break;
    }
    r.V.Takt(5600);
    EXPECT_EQ(r.C->SelectedIndex(), f.gewaehlt ? 2 : 0);
    // The hovered header is cleared in every case, also after the wait has run out and the tab was
    // selected.
    EXPECT_EQ(r.C->Schwebekopf(), nullptr);
  }
}

}  // namespace
}  // namespace velmor::ui
