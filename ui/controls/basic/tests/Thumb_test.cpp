// Der Griff im Testfenster: das Ziehen mit seinem Ereignisprotokoll und IsDragging, andere Tasten,
// ein gesperrter Griff, weggenommener Fang, CancelDrag, ein zweiter Zeiger und das eine
// wiederverwendete Argument von DragDelta (ausser beim Auslösen in einem eigenen Handler).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/basic/Thumb.h"
#include "ui/controls/basic/tests/Baukasten.h"

namespace velmor::ui::test {
namespace {

// std::to_string writes six decimals, so the trailing zeros go first and then a bare dot: 30 runs
// through "30.000000" and "30." to "30". The dot stops the erasing, which keeps the zero that
// belongs to 30.
std::string Text(double w) {
  std::string s = std::to_string(w);
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.')
    s.pop_back();
  return s;
}

struct Griffprobe {
  Baukasten B;
  Ref<Thumb> T = B.Lege(Neu<Thumb>(), 40, 40, 20, 20);
  std::vector<std::string> Log;
  // Addresses for comparing, not for reading later: an argument made for one nested raise may be
  // gone once that raise has returned.
  std::vector<const ZiehArgs*> Deltas;
  // Runs after the log entry and the address are stored, so whatever a nested raise adds comes
  // behind the entry of the outer one.
  std::function<void(ZiehArgs&)> BeimDelta;

  Griffprobe() {
    // Ohne Hintergrund trifft die Vorlage nichts.
    T->SetBackground(std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, 0, 0, 0)));
    const auto merke = [this](const char* name) {
      return RoutedEventHandler<ZiehArgs>([this, name](VelmorObject&, ZiehArgs& e) {
        std::string z =
            std::string(name) + "(" + Text(e.HorizontaleAenderung) + "," + Text(e.VertikaleAenderung);
        if (e.RoutedEvent() == Thumb::DragCompletedEvent)
          z += e.Abgebrochen ? ",abgebrochen" : ",fertig";
        // IsDragging is read while the handler runs, so the expected texts also fix the order
        // inside Thumb: the flag is set before DragStarted and already cleared when DragCompleted
        // arrives.
        z += T->IsDragging() ? ") zieht" : ")";
        Log.push_back(z);
        if (e.RoutedEvent() == Thumb::DragDeltaEvent) {
          Deltas.push_back(&e);
          if (BeimDelta)
            BeimDelta(e);
        }
      });
    };
    B.Wurzel->AddHandler(Thumb::DragStartedEvent, merke("Start"));
    B.Wurzel->AddHandler(Thumb::DragDeltaEvent, merke("Delta"));
    B.Wurzel->AddHandler(Thumb::DragCompletedEvent, merke("Ende"));
  }
  // Hands out the log and leaves it empty, so the next expectation sees just what happened after
  // this call.
  std::vector<std::string> Nimm() { return std::exchange(Log, {}); }
};

// Both changes are measured from the press point, not from the move before: 80 - 50 = 30, then 90
// - 50 = 40 and not 10. The end repeats the last distance.
TEST(Thumb, ZiehenVomDruckpunkt) {
  Griffprobe p;
  EXPECT_FALSE(p.T->GetValue(UIElement::FocusableProperty));
  p.B.Drueck(50, 50);
  EXPECT_TRUE(p.T->IsDragging());
  p.B.Beweg(80, 55);
  p.B.Beweg(90, 55);
  p.B.Lass(90, 55);
  EXPECT_EQ(p.Nimm(), (std::vector<std::string>{"Start(0,0) zieht", "Delta(30,5) zieht", "Delta(40,5) zieht",
                                                "Ende(40,5,fertig)"}));
  EXPECT_FALSE(p.T->IsDragging());
  EXPECT_EQ(p.B.Fenster->Eingabe().Fang(1), nullptr);
  // Ein Argument für jede Bewegung desselben Griffs.
  ASSERT_EQ(p.Deltas.size(), 2u);
  EXPECT_EQ(p.Deltas[0], p.Deltas[1]);
}

TEST(Thumb, AndereTastenUndZweiterZeiger) {
  Griffprobe p;
  // Starts as true, so the EXPECT_FALSE further down can hold only if the handler at the root ran
  // and found the event unhandled.
  bool behandelt = true;
  p.B.Wurzel->AddHandler(UIElement::PointerPressedEvent,
                         RoutedEventHandler<PointerEventArgs>(
                             [&](VelmorObject&, PointerEventArgs& e) { behandelt = e.Handled; }),
                         true);
  // Rechts startet nichts und bleibt unbehandelt.
  p.B.Sende(Zeig(EingabeArt::ZeigerGedrueckt, 50, 50, 1, ZeigerArt::Maus, ZeigerTasten::Rechts,
                 ZeigerTasten::Rechts));
  p.B.Sende(Zeig(EingabeArt::ZeigerLosgelassen, 50, 50, 1, ZeigerArt::Maus, ZeigerTasten::Keine,
                 ZeigerTasten::Rechts));
  EXPECT_FALSE(behandelt);
  EXPECT_TRUE(p.Nimm().empty());

  p.B.Drueck(50, 50);
  // Die rechte Taste während des Ziehens beendet es nicht.
  p.B.Sende(Zeig(EingabeArt::ZeigerGedrueckt, 52, 50, 1, ZeigerArt::Maus,
                 ZeigerTasten::Links | ZeigerTasten::Rechts, ZeigerTasten::Rechts));
  p.B.Sende(Zeig(EingabeArt::ZeigerLosgelassen, 52, 50, 1, ZeigerArt::Maus, ZeigerTasten::Links,
                 ZeigerTasten::Rechts));
  // Ein zweiter Zeiger über dem Griff zählt nicht.
  p.B.Sende(Zeig(EingabeArt::ZeigerBewegt, 45, 45, 2, ZeigerArt::Touch));
  // Pointer 1 is now 10 to the right of the press point. Had the moves of the right button or
  // pointer 2 counted, the log would also hold a delta of 2 or of -5.
  p.B.Beweg(60, 50);
  p.B.Lass(60, 50);
  EXPECT_EQ(p.Nimm(),
            (std::vector<std::string>{"Start(0,0) zieht", "Delta(10,0) zieht", "Ende(10,0,fertig)"}));
}

TEST(Thumb, GesperrterGriffBehandeltOhneZiehen) {
  Griffprobe p;
  p.T->SetIsEnabled(false);
  p.B.Layout();
  p.B.Fenster->Eingabe();
  // The press is raised on the thumb itself instead of being sent through the window, so the
  // disabled thumb receives it in any case. It has to swallow the left press without starting a
  // drag.
  PointerEventArgs e(UIElement::PointerPressedEvent);
  e.GeaenderteTaste = ZeigerTasten::Links;
  e.Tasten = ZeigerTasten::Links;
  e.ZeigerId = 1;
  e.Position = {50, 50};
  p.T->RaiseEvent(&e);
  EXPECT_TRUE(e.Handled);
  EXPECT_FALSE(p.T->IsDragging());
  EXPECT_TRUE(p.Nimm().empty());
}

TEST(Thumb, FangWeggenommenUndCancelDrag) {
  Griffprobe p;
  auto anderes = p.B.Lege(Neu<FrameworkElement>(), 200, 200, 10, 10);
  p.B.Drueck(50, 50);
  p.B.Beweg(70, 50);
  // Another element takes over pointer 1. The drag ends at once and reports (0,0) instead of the
  // 20 reached so far, and the release that follows finds nothing left to complete.
  ASSERT_TRUE(p.B.Fenster->Eingabe().Fange(anderes.get(), 1));
  EXPECT_EQ(p.Nimm(),
            (std::vector<std::string>{"Start(0,0) zieht", "Delta(20,0) zieht", "Ende(0,0,abgebrochen)"}));
  p.B.Lass(70, 50);
  EXPECT_TRUE(p.Nimm().empty());

  // CancelDrag ohne Ziehen tut nichts; beim Ziehen genau ein Ende, das Freigeben keins mehr.
  p.T->CancelDrag();
  EXPECT_TRUE(p.Nimm().empty());
  p.B.Drueck(50, 50);
  p.T->CancelDrag();
  EXPECT_EQ(p.B.Fenster->Eingabe().Fang(1), nullptr);
  p.B.Beweg(60, 50);
  p.B.Lass(60, 50);
  EXPECT_EQ(p.Nimm(), (std::vector<std::string>{"Start(0,0) zieht", "Ende(0,0,abgebrochen)"}));
  EXPECT_FALSE(p.T->IsDragging());
}

TEST(Thumb, AuslosenImEigenenHandlerBekommtEigeneArgumente) {
  Griffprobe p;
  std::vector<std::string> innen;
  bool einmal = true;
  p.BeimDelta = [&](ZiehArgs& aussen) {
    if (!einmal)
      return;
    // Cleared before the nested move, because that move raises DragDelta again and comes back into
    // this same lambda, which would otherwise keep sending.
    einmal = false;
    // Eine Bewegung mitten im Handler: die Argumente des äusseren Auslösens bleiben unberührt.
    p.B.Fenster->Sende(Zeig(EingabeArt::ZeigerBewegt, 75, 50, 1, ZeigerArt::Maus, ZeigerTasten::Links));
    // Read after the nested raise has returned: 60 - 50 = 10 must still stand here, although the
    // inner delta was 75 - 50 = 25.
    innen.push_back(Text(aussen.HorizontaleAenderung));
  };
  p.B.Drueck(50, 50);
  p.B.Beweg(60, 50);
  p.B.Beweg(65, 50);
  p.B.Lass(65, 50);
  ASSERT_EQ(p.Deltas.size(), 3u);
  // Outer and inner argument exist at the same time, so different addresses mean two objects. The
  // next plain move, 65 - 50 = 15, gets the shared one back.
  EXPECT_NE(p.Deltas[0], p.Deltas[1]);
  EXPECT_EQ(p.Deltas[0], p.Deltas[2]);
  EXPECT_EQ(innen, (std::vector<std::string>{"10"}));
  EXPECT_EQ(p.Nimm(), (std::vector<std::string>{"Start(0,0) zieht", "Delta(10,0) zieht", "Delta(25,0) zieht",
                                                "Delta(15,0) zieht", "Ende(15,0,fertig)"}));
}

}  // namespace
}  // namespace velmor::ui::test
