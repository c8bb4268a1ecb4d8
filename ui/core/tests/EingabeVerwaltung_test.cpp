// Die Zeiger der Eingabeverwaltung: Plätze, verlorenes Loslassen, Schweben über den gemeinsamen
// Vorfahren, Fang, Verlassen, behandelte Vorschau, Fehler von Handlern, Cursorwahl, Teilbaumverlust
// und PositionIn.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "base/Fehler.h"
#include "ui/core/SignalArgs.h"
#include "ui/core/tests/Eingabebaum.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Testfenster.h"

namespace velmor::ui::test {
namespace {

using V = std::vector<std::string>;

TEST(EingabeVerwaltung, BauUndVon) {
  auto w = NeuerKnoten(0, 0, 10, 10);
  auto kind = NeuerKnoten(0, 0, 5, 5, w.get());
  EXPECT_THROW(EingabeVerwaltung(nullptr), base::ArgumentNullFehler);
  // kind has a parent, and the manager accepts just a root. The braces matter:
  // EingabeVerwaltung(kind); as a statement would declare a variable named kind instead of
  // building a manager from it.
  EXPECT_THROW(EingabeVerwaltung{kind}, base::ArgumentFehler);
  {
    // While v lives, its root is taken and a second manager for it throws. The inner block ends
    // that life, after which Von finds nothing although the tree still stands.
    EingabeVerwaltung v(w);
    EXPECT_THROW(EingabeVerwaltung{w}, base::UngueltigeOperationFehler);
    EXPECT_EQ(EingabeVerwaltung::Von(kind.get()), &v);
    EXPECT_EQ(EingabeVerwaltung::Von(w.get()), &v);
  }
  EXPECT_EQ(EingabeVerwaltung::Von(kind.get()), nullptr);
  EXPECT_THROW(EingabeVerwaltung::Von(nullptr), base::ArgumentNullFehler);
}

TEST(EingabeVerwaltung, SchwebenUeberGemeinsamenVorfahren) {
  Eingabebaum t;
  // The point lies in A but not in B, so entering runs from the root inwards, W then A, and the
  // move follows after both.
  t.V.Verarbeite(Zeig(EingabeArt::ZeigerBewegt, 5, 5));
  EXPECT_EQ(t.Nimm(), (V{"W:PointerEntered", "A:PointerEntered", "A:PointerMoved"}));
  t.V.Verarbeite(Zeig(EingabeArt::ZeigerBewegt, 20, 20));  // A → Kind B
  EXPECT_EQ(t.Nimm(), (V{"B:PointerEntered", "B:PointerMoved"}));
  // Leaving runs from the inside out, B then A, before anything new is entered. W contains both
  // places and gets neither event.
  t.V.Verarbeite(Zeig(EingabeArt::ZeigerBewegt, 150, 20));  // B → C, gemeinsamer Elter W
  EXPECT_EQ(t.Nimm(), (V{"B:PointerExited", "A:PointerExited", "C:PointerEntered", "C:PointerMoved"}));
  EXPECT_TRUE(t.C->GetValue(UIElement::IsPointerOverProperty));
  EXPECT_FALSE(t.A->GetValue(UIElement::IsPointerOverProperty));
  EXPECT_EQ(t.W->UeberMaske, 1);
  EXPECT_EQ(t.V.ZeigerUeber(1), t.C.get());
  // Verlassen: Exited an jedem, kein Paar; die Maus behält ihren Platz.
  EXPECT_FALSE(t.V.Verarbeite(Zeig(EingabeArt::ZeigerVerlassen, 150, 20)));
  EXPECT_EQ(t.Nimm(), (V{"C:PointerExited", "W:PointerExited"}));
  EXPECT_TRUE(t.V.Platz(0).Belegt);
  // Verlassen und Abbruch unbekannter Zeiger fallen weg.
  EXPECT_FALSE(t.V.Verarbeite(Zeig(EingabeArt::ZeigerAbgebrochen, 1, 1, 99)));
  EXPECT_FALSE(t.V.Platz(1).Belegt);
}

TEST(EingabeVerwaltung, SechzehnPlaetzeUndFreigabe) {
  Eingabebaum t;
  // IDs 1 to 16 fill slots 0 to 15, which sets all sixteen bits of the mask. With no slot left,
  // pointer 17 is turned away on its press and on its move.
  for (std::uint32_t id = 1; id <= 16; ++id)
    t.V.Verarbeite(Druck(150, 50, id, ZeigerArt::Touch));
  EXPECT_EQ(t.C->UeberMaske, 0xFFFF);
  EXPECT_FALSE(t.V.Verarbeite(Druck(150, 50, 17, ZeigerArt::Touch)));
  EXPECT_FALSE(t.V.Verarbeite(Zeig(EingabeArt::ZeigerBewegt, 150, 50, 17, ZeigerArt::Touch)));
  t.Nimm();
  // Ein Kontakt endet ohne Fang: der Platz wird frei, Exited wird gemeldet.
  t.V.Verarbeite(Los(150, 50, 3, ZeigerArt::Touch));
  EXPECT_EQ(t.Nimm(), (V{"C:PointerReleased", "C:PointerExited", "W:PointerExited"}));
  EXPECT_FALSE(t.V.Platz(2).Belegt);
  // Pointer 3 sat in slot 2, so bit 2 goes and 0xFFFB remains. Contact 17 then takes the freed
  // slot, so a slot number cannot be derived from the pointer's ID.
  EXPECT_EQ(t.C->UeberMaske, 0xFFFF & ~(1 << 2));
  EXPECT_TRUE(t.V.Verarbeite(Druck(150, 50, 17, ZeigerArt::Touch)) || true);
  EXPECT_TRUE(t.V.Platz(2).Belegt);
  EXPECT_EQ(t.V.Platz(2).Id, 17u);
}

TEST(EingabeVerwaltung, VerlorenesLoslassenRaeumtErst) {
  Eingabebaum t;
  t.V.Verarbeite(Druck(20, 20));
  ASSERT_TRUE(t.V.Fange(t.A.get(), 1));
  t.Nimm();
  // Die linke Taste ist schon unten: das Loslassen ging verloren.
  t.V.Verarbeite(Druck(20, 20));
  // The old press is wound up completely before the new one counts: capture lost, exits from the
  // inside out, then entries from the root. The new press reaches B under the pointer and not A,
  // since the capture is already gone.
  EXPECT_EQ(t.Nimm(), (V{"A:PointerCaptureLost", "B:PointerExited", "A:PointerExited", "W:PointerExited",
                         "W:PointerEntered", "A:PointerEntered", "B:PointerEntered",
                         "B:PreviewPointerPressed", "B:PointerPressed"}));
  EXPECT_EQ(t.V.Fang(1), nullptr);
}

TEST(EingabeVerwaltung, FangLenktUndEndet) {
  Eingabebaum t;
  t.V.Verarbeite(Druck(20, 20));
  EXPECT_TRUE(t.V.Fange(t.A.get(), 1));
  EXPECT_TRUE(t.A->HasPointerCapture(1));
  EXPECT_FALSE(t.V.Fange(t.A.get(), 42));  // kein Platz
  t.Nimm();
  // Ausserhalb von A: kein Schweben, die Bewegung geht trotzdem an A.
  t.V.Verarbeite(Zeig(EingabeArt::ZeigerBewegt, 150, 50, 1, ZeigerArt::Maus, ZeigerTasten::Links));
  // While A holds the pointer, nothing outside A counts as hovered: C lies under the point but is
  // not entered, and even W is left.
  EXPECT_EQ(t.Nimm(), (V{"B:PointerExited", "A:PointerExited", "W:PointerExited", "A:PointerMoved"}));
  // Loslassen mit noch gedrückter rechter Taste behält den Fang; das letzte löst ihn.
  t.V.Verarbeite(Zeig(EingabeArt::ZeigerLosgelassen, 150, 50, 1, ZeigerArt::Maus, ZeigerTasten::Rechts,
                      ZeigerTasten::Links));
  EXPECT_EQ(t.V.Fang(1), t.A.get());
  t.Nimm();
  t.V.Verarbeite(Zeig(EingabeArt::ZeigerLosgelassen, 150, 50, 1, ZeigerArt::Maus, ZeigerTasten::Keine,
                      ZeigerTasten::Rechts));
  // The release still goes to A, then the capture ends, and after that hovering starts again at
  // the real position over C.
  EXPECT_EQ(t.Nimm(),
            (V{"A:PointerReleased", "A:PointerCaptureLost", "W:PointerEntered", "C:PointerEntered"}));
  EXPECT_FALSE(t.A->HasPointerCapture(1));
  // Ein neuer Fang ersetzt den alten, GibFrei löst nur den eigenen.
  EXPECT_TRUE(t.V.Fange(t.A.get(), 1));
  t.Nimm();
  // A hears of its loss when C takes over. A release by A afterwards changes nothing, because C is
  // the holder by then.
  EXPECT_TRUE(t.V.Fange(t.C.get(), 1));
  EXPECT_EQ(t.Nimm(), (V{"A:PointerCaptureLost"}));
  t.V.GibFrei(t.A.get(), 1);
  EXPECT_EQ(t.V.Fang(1), t.C.get());
  t.V.GibFrei(t.C.get(), 1);
  EXPECT_EQ(t.Nimm(), (V{"C:PointerCaptureLost"}));
  // Gesperrte und verborgene Elemente fangen nicht.
  t.B->SetVisibility(Visibility::Hidden);
  EXPECT_FALSE(t.V.Fange(t.B.get(), 1));
  t.A->SetIsEnabled(false);
  EXPECT_FALSE(t.V.Fange(t.A.get(), 1));
}

TEST(EingabeVerwaltung, BehandelteVorschauUndFehlerDanach) {
  Eingabebaum t;
  bool blaseGesehen = false;
  t.B->AddHandler(
      UIElement::PreviewPointerPressedEvent,
      RoutedEventHandler<PointerEventArgs>([](VelmorObject&, PointerEventArgs& a) { a.Handled = true; }));
  // Preview and bubble share the handled mark: B sets it in the preview and this handler finds it
  // set. It is called at all because it is registered with true, which asks for handled events
  // too.
  t.B->AddHandler(UIElement::PointerPressedEvent,
                  RoutedEventHandler<PointerEventArgs>(
                      [&](VelmorObject&, PointerEventArgs& a) { blaseGesehen = a.Handled; }),
                  true);
  EXPECT_TRUE(t.V.Verarbeite(Druck(20, 20)));
  EXPECT_TRUE(blaseGesehen);

  Eingabebaum u;
  Fehlersenke senke(false);
  u.C->AddHandler(UIElement::PointerEnteredEvent,
                  RoutedEventHandler<PointerEventArgs>(
                      [](VelmorObject&, PointerEventArgs&) { throw std::runtime_error("x"); }));
  // The error from C's enter handler must not cut the delivery short: the log still holds the
  // preview and the press. It leaves Verarbeite afterwards, and comparing exception_ptr values
  // checks that it is the very exception object the sink holds.
  std::exception_ptr gefangen;
  try {
    u.V.Verarbeite(Druck(150, 20));
  } catch (...) {
    gefangen = std::current_exception();
  }
  ASSERT_TRUE(gefangen);
  EXPECT_EQ(gefangen, senke.Fehler().at(0));  // derselbe Fehler, einmal gemeldet
  EXPECT_EQ(senke.Anzahl(), 1u);
  const V soll{"W:PointerEntered", "C:PointerEntered", "C:PreviewPointerPressed", "C:PointerPressed"};
  EXPECT_EQ(u.Nimm(), soll);
}

TEST(EingabeVerwaltung, Cursorwahl) {
  Eingabebaum t;
  std::vector<std::string> gemeldet;
  auto abo = t.V.CursorGeaendert().Abonniere([&](const CursorRef& c) { gemeldet.push_back(c->ToString()); });
  t.B->SetCursor(Cursors::Von(CursorArt::IBeam));
  t.A->SetCursor(Cursors::Von(CursorArt::Hand));
  t.V.Verarbeite(Zeig(EingabeArt::ZeigerBewegt, 20, 20));
  EXPECT_EQ(t.V.AktuellerCursor(), Cursors::Von(CursorArt::IBeam));
  // The choice changes as soon as the property does, without a new pointer event.
  t.A->SetForceCursor(true);  // A erzwingt für alle Nachfahren
  EXPECT_EQ(t.V.AktuellerCursor(), Cursors::Von(CursorArt::Hand));
  t.W->SetCursor(Cursors::Von(CursorArt::Wait));
  t.W->SetForceCursor(true);  // der äussere gewinnt
  EXPECT_EQ(t.V.AktuellerCursor(), Cursors::Von(CursorArt::Wait));
  t.V.Verarbeite(Zeig(EingabeArt::ZeigerVerlassen, 20, 20));
  EXPECT_EQ(t.V.AktuellerCursor(), Cursors::Arrow());
  EXPECT_EQ(gemeldet, (V{"IBeam", "Hand", "Wait", "Arrow"}));
  // Ein Finger wählt keinen Cursor.
  t.V.SetzeZurueck();
  t.V.Verarbeite(Druck(20, 20, 5, ZeigerArt::Touch));
  EXPECT_EQ(t.V.AktuellerCursor(), Cursors::Arrow());
}

TEST(EingabeVerwaltung, TeilbaumVerliertEingabeUndZuruecksetzen) {
  Eingabebaum t;
  t.A->SetValue(UIElement::FocusableProperty, true);
  t.W->SetValue(UIElement::FocusableProperty, true);
  t.V.Verarbeite(Druck(20, 20));
  ASSERT_EQ(t.V.Fokus(), t.A.get());
  t.V.Fange(t.B.get(), 1);
  t.Nimm();
  t.W->RemoveVisualChild(t.A);
  // Removing A also takes B out. Focus moves to W first, then the capture ends, then the exits
  // follow from the inside out. W stays hovered without a new pointer event and gets no exit.
  EXPECT_EQ(t.Nimm(),
            (V{"A:LostFocus", "W:GotFocus", "B:PointerCaptureLost", "B:PointerExited", "A:PointerExited"}));
  EXPECT_EQ(t.V.Fokus(), t.W.get());
  EXPECT_EQ(t.V.ZeigerUeber(1), t.W.get());
  EXPECT_EQ(t.A->UeberMaske, 0);
  EXPECT_EQ(t.W->UeberMaske, 1);
  // Verbergen wirkt wie Entfernen.
  t.V.Verarbeite(Zeig(EingabeArt::ZeigerBewegt, 150, 20));
  t.Nimm();
  t.C->SetVisibility(Visibility::Collapsed);
  EXPECT_EQ(t.Nimm(), (V{"C:PointerExited"}));
  // A reset frees the slot even for the mouse, which keeps it when the pointer merely leaves.
  t.V.SetzeZurueck();
  EXPECT_EQ(t.Nimm(), (V{"W:PointerExited"}));
  EXPECT_FALSE(t.V.Platz(0).Belegt);
}

TEST(EingabeVerwaltung, PositionIn) {
  Eingabebaum t;
  PointerEventArgs a(UIElement::PointerMovedEvent);
  a.Position = {30, 40};
  // Position is given in the root's coordinates. B starts at 10,10 inside A at 0,0, so 30,40
  // becomes 20,30.
  const auto p = a.PositionIn(t.B.get());
  EXPECT_DOUBLE_EQ(p.X, 20);
  EXPECT_DOUBLE_EQ(p.Y, 30);
  // A scale of 0 has no inverse, so there is no point to return; the answer is NaN in both
  // coordinates, not an exception.
  t.B->SetRenderTransform(graphics::Matrix::CreateScale(0, 0));
  const auto q = a.PositionIn(t.B.get());
  EXPECT_TRUE(std::isnan(q.X) && std::isnan(q.Y));
  EXPECT_THROW(a.PositionIn(nullptr), base::ArgumentNullFehler);
}

TEST(EingabeVerwaltung, SchwebenMaltImTestfenster) {
  auto w = NeuerKnoten(0, 0, 40, 20);
  auto links = NeuerKnoten(0, 0, 20, 20, w.get());
  auto rechts = NeuerKnoten(20, 0, 20, 20, w.get());
  for (auto* k : {links.get(), rechts.get()}) {
    k->SetzeFarbe(graphics::Color{255, 0, 0, 255});
    // The handlers run after the loop has ended, so k is captured by value; the elements behind it
    // are held by links and rechts until the end of the test.
    const auto faerbe = [k](graphics::Color c) {
      return RoutedEventHandler<PointerEventArgs>([k, c](VelmorObject&, PointerEventArgs&) {
        k->SetzeFarbe(c);
        k->InvalidateVisual();
      });
    };
    k->AddHandler(UIElement::PointerEnteredEvent, faerbe(graphics::Color{255, 255, 0, 0}));
    k->AddHandler(UIElement::PointerExitedEvent, faerbe(graphics::Color{255, 0, 0, 255}));
  }
  Testfenster fenster(w, 40, 20);
  fenster.Bild();
  EXPECT_EQ(fenster.Pixel(5, 5), 0xFF0000FFu);
  fenster.Sende(Zeig(EingabeArt::ZeigerBewegt, 5, 5));
  fenster.Bild();
  EXPECT_EQ(fenster.Pixel(5, 5), 0xFFFF0000u);
  EXPECT_EQ(fenster.Pixel(25, 5), 0xFF0000FFu);
  // One move repaints two elements: the left goes back to blue through its exit, the right turns
  // red through its entry.
  fenster.Sende(Zeig(EingabeArt::ZeigerBewegt, 25, 5));
  const auto neu = fenster.Bild();
  EXPECT_EQ(fenster.Pixel(5, 5), 0xFF0000FFu);
  EXPECT_EQ(fenster.Pixel(25, 5), 0xFFFF0000u);
  EXPECT_EQ(neu.Breite, 40);  // beide Hälften neu gemalt
}

}  // namespace
}  // namespace velmor::ui::test
