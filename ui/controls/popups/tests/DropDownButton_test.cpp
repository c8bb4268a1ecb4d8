/*
 * Checks a button that opens a flyout, which may be a context menu or any other element; the
 * latter is hung into a bordered surface owned by the button's flyout part. The tests open it by
 * click, key, automation peer or direct call and then close it by every path listed in an enum.
 * After each path the button's open state, the automation state, the focus and the parent of the
 * content must agree. Further tests cover placement, ownership of the flyout element, errors while
 * opening, theme keys and the arrow content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/menus/ContextMenu.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/controls/popups/DropDownButton.h"
#include "ui/controls/popups/Klapppeers.h"
#include "ui/controls/popups/tests/Klappfenster.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/Symbole.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui::test {
namespace {

Ref<MenuItem> Eintrag(const std::string& kopf) {
  auto e = Neu<MenuItem>();
  e->SetHeader(kopf);
  // Fixed sizes keep the menu geometry independent of text measurement.
  e->SetWidth(100);
  e->SetHeight(20);
  return e;
}

Ref<Border> Block(double b, double h) {
  auto e = Neu<Border>();
  e->SetWidth(b);
  e->SetHeight(h);
  e->SetBackground(Vollfarbe(0xFF80FF80));
  return e;
}

// The button covers x 50 to 150 and starts at y with a height of 30, which the expected flyout
// positions build on. Klicks also counts the click that opens the flyout.
struct Knopffenster : Klappfenster {
  Ref<DropDownButton> Knopf;
  std::int32_t Klicks = 0;
  explicit Knopffenster(double y = 50) {
    Knopf = Setze(Neu<DropDownButton>(), 50, y, 100, 30);
    Knopf->SetBackground(Vollfarbe(0xFFE0E0E0));
    Knopf->SetContent("Mehr");
    Knopf->AddHandler(ButtonBase::ClickEvent, [this](VelmorObject&, RoutedEventArgs&) { ++Klicks; });
    Layout();
  }
  const Ref<Border>& Flaeche() const { return Knopf->Klappe().Flaeche(); }
};

TEST(DropDownButton, MenueUnterDemKnopfMitFokusAufDemErstenFreienEintrag) {
  Knopffenster f;
  auto menue = Neu<ContextMenu>();
  auto eins = Eintrag("_Eins"), zwei = Eintrag("_Zwei"), drei = Eintrag("_Drei");
  // With the first entry disabled, focus on opening must skip to the second.
  eins->SetValue(UIElement::IsEnabledProperty, false);
  for (const auto& e : {eins, zwei, drei})
    menue->Items().Add(e);
  // Offsets other than 0 are set beforehand so that the check for 0 shows the button overwriting
  // them.
  menue->SetHorizontalOffset(7);
  menue->SetVerticalOffset(9);
  f.Knopf->SetFlyout(menue);

  f.Klick(*f.Knopf);
  EXPECT_EQ(f.Klicks, 1);
  ASSERT_TRUE(menue->IsOpen());
  EXPECT_TRUE(f.Knopf->IsFlyoutOpen());
  EXPECT_EQ(menue->PlacementTarget(), f.Knopf);
  EXPECT_EQ(menue->Placement(), PlacementMode::Bottom);
  EXPECT_EQ(menue->HorizontalOffset(), 0);
  EXPECT_EQ(menue->VerticalOffset(), 0);
  const graphics::Rect r = Klappfenster::Kasten(*menue);
  EXPECT_DOUBLE_EQ(r.X, 50);
  // 50 + 30: a menu sits flush with the lower edge, whereas the surface for other content keeps a
  // gap of 4.
  EXPECT_DOUBLE_EQ(r.Y, 80);
  EXPECT_EQ(f.V.Fokus(), zwei.get());

  f.Klick(*zwei);
  EXPECT_FALSE(menue->IsOpen());
  EXPECT_FALSE(f.Knopf->IsFlyoutOpen());
  EXPECT_EQ(f.V.Fokus(), f.Knopf.get());
  // After closing, the flyout part lets go of the menu; the button still holds it as its flyout.
  EXPECT_FALSE(f.Knopf->Klappe().Menue());
}

TEST(DropDownButton, FlaecheUntenOderOben) {
  struct Fall {
    double KnopfY, InhaltH;
    double Lage;  // von Klappteil::Lage
  };
  // Die Fläche ist 10 höher als der Inhalt: Innenabstand 4 und Rand 1 je Seite.
  for (const Fall& c : {Fall{100, 100, 134}, Fall{300, 100, 186}, Fall{150, 290, 184}}) {
    Knopffenster f(c.KnopfY);
    f.Knopf->SetFlyout(Block(80, c.InhaltH));
    f.Klick(*f.Knopf);
    ASSERT_TRUE(f.Knopf->IsFlyoutOpen()) << c.KnopfY;
    const graphics::Rect r = Klappfenster::Kasten(*f.Flaeche());
    EXPECT_DOUBLE_EQ(r.Height, c.InhaltH + 10);
    // Lage is the wish before any clamping, so it is checked apart from the real box.
    EXPECT_DOUBLE_EQ(f.Knopf->Klappe().Lage(f.H, r.Height).Y, c.Lage) << c.KnopfY;
    // Die Ebene hält die Fläche im Fenster.
    EXPECT_DOUBLE_EQ(r.Y, std::min(c.Lage, f.H - r.Height)) << c.KnopfY;
    EXPECT_DOUBLE_EQ(r.X, 50);
  }
}

TEST(DropDownButton, TastenOeffnen) {
  struct Fall {
    Key Taste;
    ModifierKeys Mit;
    bool Offen;
  };
  // Modifiers must match exactly: Alt+Down opens, but Down alone and Alt+Shift+Down do not, nor
  // does Control+F4.
  for (const Fall& c :
       {Fall{Key::F4, ModifierKeys::None, true}, Fall{Key::Down, ModifierKeys::Alt, true},
        Fall{Key::F4, ModifierKeys::Control, false}, Fall{Key::Down, ModifierKeys::None, false},
        Fall{Key::Down, ModifierKeys::Alt | ModifierKeys::Shift, false}}) {
    Knopffenster f;
    f.Knopf->SetFlyout(Block(50, 50));
    ASSERT_TRUE(f.Knopf->Focus());
    f.Taste(c.Taste, c.Mit);
    EXPECT_EQ(f.Knopf->IsFlyoutOpen(), c.Offen)
        << static_cast<int>(c.Taste) << "/" << static_cast<int>(c.Mit);
    // Opening by key raises no Click, unlike opening by pointer.
    EXPECT_EQ(f.Klicks, 0);
  }
}

TEST(DropDownButton, ZweiterDruckSchliesstLeichtOhneKlick) {
  Knopffenster f;
  auto panel = Neu<StackPanel>();
  auto innen = Neu<Button>();
  innen->SetTemplate(Flaechenvorlage());
  innen->SetWidth(60);
  innen->SetHeight(20);
  panel->FuegeHinzu(innen);
  f.Knopf->SetFlyout(panel);
  f.Klick(*f.Knopf);
  ASSERT_TRUE(f.Knopf->IsFlyoutOpen());
  EXPECT_EQ(f.V.Fokus(), innen.get());
  EXPECT_EQ(f.Klicks, 1);

  // The press on the button closes the open flyout and is used up by that. If it also came through
  // as a click, the count would be 2 and the flyout would open again.
  f.Klick(*f.Knopf);
  EXPECT_FALSE(f.Knopf->IsFlyoutOpen());
  EXPECT_EQ(f.Klicks, 1);
  EXPECT_EQ(f.V.Fokus(), f.Knopf.get());
  // The content is detached from the surface on closing, so it has no parent left and can be hung
  // in elsewhere.
  EXPECT_FALSE(f.Flaeche()->Child());
  EXPECT_FALSE(panel->VisualParent());
}

TEST(DropDownButton, EinElementAnZweiKnoepfen) {
  Knopffenster f;
  auto zweiter = f.Setze(Neu<DropDownButton>(), 200, 50, 100, 30);
  auto block = Block(50, 50);
  f.Knopf->SetFlyout(block);
  // Ownership is recorded by SetFlyout already, not on opening, and can be looked up from the
  // element.
  EXPECT_EQ(Klappteil::KlappknopfBesitzer(*block), f.Knopf);
  try {
    zweiter->SetFlyout(block);
    ADD_FAILURE();
  } catch (const base::UngueltigeOperationFehler& e) {
    // The exact wording is compared, so a change to the message has to be made here too.
    EXPECT_STREQ(e.what(), "Das Flyout hängt schon an einem anderen Knopf; erst dort entfernen.");
  }
  // The refused call must leave the second button without a flyout; only clearing the first button
  // frees the element.
  EXPECT_FALSE(zweiter->Flyout());
  f.Knopf->SetFlyout(nullptr);
  EXPECT_FALSE(Klappteil::KlappknopfBesitzer(*block));
  zweiter->SetFlyout(block);
  EXPECT_EQ(Klappteil::KlappknopfBesitzer(*block), zweiter);
  // Derselbe Knopf darf es noch einmal setzen.
  zweiter->SetFlyout(block);
}

// The paths by which a flyout can close. Failure messages print the number, for example 4 for
// Entfernt.
enum class Zu { Daneben, Escape, Peer, Wechsel, Entfernt, Schliesse };

TEST(DropDownButton, IsFlyoutOpenNachJedemSchliessen) {
  for (const Zu art : {Zu::Daneben, Zu::Escape, Zu::Peer, Zu::Wechsel, Zu::Entfernt, Zu::Schliesse}) {
    Knopffenster f;
    auto block = Block(50, 50);
    f.Knopf->SetFlyout(block);
    f.Klick(*f.Knopf);
    ASSERT_TRUE(f.Knopf->IsFlyoutOpen());
    // The flag in the automation data must switch together with IsFlyoutOpen, both here and after
    // closing.
    EXPECT_TRUE(Enthaelt(f.Knopf->AutomationDaten().Zustand(), AutomationZustand::Aufgeklappt));
    switch (art) {
      case Zu::Daneben:
        f.Klick(graphics::Point{500, 300});
        break;
      case Zu::Escape:
        f.Taste(Key::Escape);
        break;
      case Zu::Peer: {
        auto peer = UIElementAutomationPeer::CreatePeerForElement(f.Knopf.get());
        auto muster = std::dynamic_pointer_cast<IExpandCollapseProvider>(
            peer->GetPattern(PatternInterface::ExpandCollapse));
        ASSERT_TRUE(muster);
        EXPECT_EQ(muster->ExpandCollapseState(), ExpandCollapseState::Expanded);
        muster->Collapse();
        break;
      }
      case Zu::Wechsel:
        // Setting another flyout closes the open one and does not open the new one.
        f.Knopf->SetFlyout(Block(20, 20));
        break;
      case Zu::Entfernt:
        // The fixture keeps its own Ref, so the button outlives its removal and can still be
        // queried below.
        f.Inhalt->Children().Remove(f.Knopf);
        f.Layout();
        break;
      case Zu::Schliesse:
        f.Knopf->Klappe().Schliesse(true);
        break;
    }
    EXPECT_FALSE(f.Knopf->IsFlyoutOpen()) << static_cast<int>(art);
    EXPECT_FALSE(Enthaelt(f.Knopf->AutomationDaten().Zustand(), AutomationZustand::Aufgeklappt));
    EXPECT_FALSE(block->VisualParent()) << static_cast<int>(art);
    // The entry still exists after closing and is merely no longer open.
    EXPECT_FALSE(f.Knopf->Klappe().Eintrag()->IstOffen());
  }
}

TEST(DropDownButton, MenueSchliesstAufJedemWegMitFokusZurueck) {
  // Entfernt is not in this list: the checks below expect focus on the button, which needs it to
  // be in the tree.
  for (const Zu art : {Zu::Daneben, Zu::Escape, Zu::Peer, Zu::Wechsel, Zu::Schliesse}) {
    Knopffenster f;
    auto menue = Neu<ContextMenu>();
    auto eins = Eintrag("_Eins");
    menue->Items().Add(eins);
    f.Knopf->SetFlyout(menue);
    // Focus starts on the button and moves to the entry on opening, so its return after closing
    // can be told from never having moved.
    ASSERT_TRUE(f.Knopf->Focus());
    f.Taste(Key::F4);
    ASSERT_TRUE(f.Knopf->IsFlyoutOpen());
    ASSERT_EQ(f.V.Fokus(), eins.get());
    switch (art) {
      case Zu::Daneben:
        f.Klick(graphics::Point{500, 300});
        break;
      case Zu::Escape:
        f.Taste(Key::Escape);
        break;
      case Zu::Peer:
        std::dynamic_pointer_cast<IExpandCollapseProvider>(
            UIElementAutomationPeer::CreatePeerForElement(f.Knopf.get())
                ->GetPattern(PatternInterface::ExpandCollapse))
            ->Collapse();
        break;
      case Zu::Wechsel:
        f.Knopf->SetFlyout(nullptr);
        break;
      // Schliesse is the one value of the list that ends up here.
      default:
        f.Knopf->Klappe().Schliesse(true);
        break;
    }
    EXPECT_FALSE(menue->IsOpen()) << static_cast<int>(art);
    EXPECT_FALSE(f.Knopf->IsFlyoutOpen()) << static_cast<int>(art);
    EXPECT_EQ(f.V.Fokus(), f.Knopf.get()) << static_cast<int>(art);
    EXPECT_FALSE(f.Knopf->Klappe().Menue());
  }
}

TEST(DropDownButton, PeerKlapptAufUndLehntGesperrtAb) {
  Knopffenster f;
  f.Knopf->SetFlyout(Block(50, 50));
  auto peer = UIElementAutomationPeer::CreatePeerForElement(f.Knopf.get());
  EXPECT_TRUE(std::dynamic_pointer_cast<Klappknopfpeer>(peer));
  EXPECT_TRUE(Enthaelt(f.Knopf->AutomationDaten().Zustand(), AutomationZustand::HatPopup));
  auto muster =
      std::dynamic_pointer_cast<IExpandCollapseProvider>(peer->GetPattern(PatternInterface::ExpandCollapse));
  muster->Expand();
  EXPECT_TRUE(f.Knopf->IsFlyoutOpen());
  // Closed again before disabling, so the last check shows the effect of the refused Expand alone.
  muster->Collapse();
  f.Knopf->SetValue(UIElement::IsEnabledProperty, false);
  // The peer reports a disabled button with an exception, whereas a direct Oeffne on a disabled
  // button silently does nothing.
  EXPECT_THROW(muster->Expand(), ElementNotEnabledException);
  EXPECT_FALSE(f.Knopf->IsFlyoutOpen());
}

TEST(DropDownButton, OeffnenOhneFensterGesperrtOderOhneFlyoutTutNichts) {
  auto los = Neu<DropDownButton>();
  los->SetFlyout(Block(10, 10));
  // Without a window there is nowhere to show the flyout; the call returns without an exception
  // and leaves the state closed.
  los->Klappe().Oeffne(los->Flyout());
  EXPECT_FALSE(los->IsFlyoutOpen());

  Knopffenster f;
  // The button has no flyout yet, so the click has nothing to open.
  f.Klick(*f.Knopf);
  EXPECT_FALSE(f.Knopf->IsFlyoutOpen());
  f.Knopf->SetFlyout(Block(10, 10));
  f.Knopf->SetValue(UIElement::IsEnabledProperty, false);
  f.Knopf->Klappe().Oeffne(f.Knopf->Flyout());
  EXPECT_FALSE(f.Knopf->IsFlyoutOpen());
}

TEST(DropDownButton, FehlerBeimOeffnenGehtAnDieFehlersenke) {
  Knopffenster f;
  auto block = Block(10, 10);
  auto anderswo = f.Setze(Neu<StackPanel>(), 300, 300, 50, 50);
  // The block already has a parent. SetFlyout accepts it all the same; the conflict surfaces only
  // when opening tries to hang it into the surface.
  anderswo->FuegeHinzu(block);
  f.Knopf->SetFlyout(block);
  {
    // With true the sink takes the error, so the click returns normally and the error is counted.
    // The inner scope ends this sink before the second one is created.
    Fehlersenke senke(true);
    f.Klick(*f.Knopf);
    EXPECT_EQ(senke.Anzahl(), 1u);
    EXPECT_FALSE(f.Knopf->IsFlyoutOpen());
    // A failed opening leaves nothing half done: the surface is empty and the block stays with its
    // old parent.
    EXPECT_FALSE(f.Flaeche()->Child());
    EXPECT_EQ(block->VisualParent(), anderswo);
  }
  // With false the same error reaches the caller as an exception, and the flyout still counts as
  // closed.
  Fehlersenke senke(false);
  EXPECT_ANY_THROW(f.Knopf->Klappe().Oeffne(block));
  EXPECT_FALSE(f.Knopf->IsFlyoutOpen());
}

TEST(DropDownButton, FlaecheNachDemThema) {
  struct Fall {
    bool MitSchluesseln;
    bool Schatten;
    double Unten;
    double Ecke;
  };
  // Without theme keys the radius is 8 and the brushes stay empty. With keys the radius 3 applies,
  // and the shadow shows in the lower edge, which grows from 1 to 2 while the other sides stay at
  // 1.
  for (const Fall& c : {Fall{false, false, 1, 8}, Fall{true, false, 1, 3}, Fall{true, true, 2, 3}}) {
    Knopffenster f;
    const PinselRef flaeche = Vollfarbe(0xFF102030), rand = Vollfarbe(0xFF405060);
    if (c.MitSchluesseln) {
      auto& r = f.Knopf->Resources();
      r.Setze(&ThemeFarben::KlappknopfKlappeFlaeche, flaeche);
      r.Setze(&ThemeFarben::KlappknopfKlappeRand, rand);
      r.Setze(&ThemeMasse::KlappknopfKlappeRadius, CornerRadius{3, 3, 3, 3});
      r.Setze(&ThemeMasse::KlappknopfKlappeSchatten, c.Schatten);
    }
    f.Knopf->SetFlyout(Block(10, 10));
    f.Klick(*f.Knopf);
    const Ref<Border>& b = f.Flaeche();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->BorderThickness(), (Thickness{1, 1, 1, c.Unten}));
    EXPECT_EQ(b->CornerRadius(), (CornerRadius{c.Ecke, c.Ecke, c.Ecke, c.Ecke}));
    EXPECT_EQ(b->Padding(), (Thickness{4, 4, 4, 4}));
    EXPECT_EQ(b->Background(), c.MitSchluesseln ? flaeche : nullptr);
    EXPECT_EQ(b->BorderBrush(), c.MitSchluesseln ? rand : nullptr);
  }
}

TEST(DropDownButton, FlaecheUndEintragBleiben) {
  Knopffenster f;
  f.Knopf->SetFlyout(Block(10, 10));
  f.Klick(*f.Knopf);
  // A copy is needed here: Flaeche() returns a reference into the flyout part, and binding to it
  // would compare the current surface with itself after reopening.
  const Ref<Border> flaeche = f.Flaeche();
  const auto eintrag = f.Knopf->Klappe().Eintrag();
  f.Knopf->Klappe().Schliesse(false);
  f.Klick(*f.Knopf);
  // Closing keeps the surface and the entry, and the next opening reuses both.
  EXPECT_EQ(f.Flaeche(), flaeche);
  EXPECT_EQ(f.Knopf->Klappe().Eintrag(), eintrag);
  EXPECT_TRUE(eintrag->Leichtschliessend);
}

TEST(DropDownButton, MitPfeil) {
  EXPECT_THROW(DropDownButton::MitPfeil(nullptr), base::ArgumentNullFehler);
  auto inhalt = Block(10, 10);
  const auto feld = std::dynamic_pointer_cast<DockPanel>(DropDownButton::MitPfeil(inhalt));
  ASSERT_TRUE(feld);
  // The order of the children matters: the arrow comes first and is docked right, so the content
  // as last child can fill the rest.
  ASSERT_EQ(feld->Children().Count(), 2);
  const auto pfeil = std::dynamic_pointer_cast<PathIcon>(feld->Children()[0]);
  ASSERT_TRUE(pfeil);
  EXPECT_EQ(DockPanel::GetDock(pfeil.get()), Dock::Right);
  EXPECT_EQ(pfeil->Width(), 12);
  EXPECT_EQ(pfeil->Height(), 12);
  // The gap of 8 lies left of the arrow, so arrow and gap take 12 + 8 = 20 of the width.
  EXPECT_EQ(pfeil->Margin(), (Thickness{8, 0, 0, 0}));
  EXPECT_EQ(pfeil->VerticalAlignment(), VerticalAlignment::Center);
  EXPECT_EQ(pfeil->Data(), Symbole::ChevronUnten());
  // The element passed in is used itself, with no wrapper around it.
  EXPECT_EQ(feld->Children()[1], inhalt);
}

}  // namespace
}  // namespace velmor::ui::test
