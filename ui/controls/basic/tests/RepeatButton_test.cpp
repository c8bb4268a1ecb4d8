// Wiederholknopf: Tabellen über Bilder mit gelenkter Zeit (Drücken und Loslassen vor dem ersten
// Bild, Verzögerung ab dem ersten Bild, Lücken mit höchstens vier Klicks, Delay 0, gesperrt
// gehalten, Verlassen und Wiederbetreten des Klickbereichs), Prüfung der Werte, ein werfender Klick.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/basic/RepeatButton.h"
#include "ui/controls/basic/tests/Knopfbaum.h"
#include "ui/core/tests/Fehlersenke.h"

namespace velmor::ui::test {
namespace {

struct Schritt {
  enum Art { Druck, Los, Hinaus, Hinein, Bild } art;
  // Read for Bild alone; the other kinds ignore it and happen at the time of the last frame.
  std::int64_t zeit = 0;
};

// Plays the steps on a fresh button and returns the clicks as text. Each click is K, the time of
// the frame being run, and a blank; a click before any frame is logged as K0.
std::string Spiel(const std::vector<Schritt>& schritte, std::int32_t delay = 400,
                  std::int32_t interval = 50) {
  Knopfbaum t;
  auto k = t.Lege<RepeatButton>(10, 10);
  k->SetDelay(delay);
  k->SetInterval(interval);
  std::int64_t jetzt = 0;
  std::string log;
  k->AddHandler(ButtonBase::ClickEvent,
                RoutedEventHandler<RoutedEventArgs>(
                    [&](VelmorObject&, RoutedEventArgs&) { log += "K" + std::to_string(jetzt) + " "; }));
  for (const auto& s : schritte) {
    switch (s.art) {
      case Schritt::Druck:
        t.Sende(Runter(50, 30));
        break;
      case Schritt::Los:
        t.Sende(Hoch(50, 30));
        break;
      case Schritt::Hinaus:
        t.Sende(Hin(250, 150));
        break;
      case Schritt::Hinein:
        t.Sende(Hin(50, 30));
        break;
      case Schritt::Bild:
        // Set before Takt, because the click handler reads jetzt while Takt runs.
        jetzt = s.zeit;
        t.F.Eingabe().Takt(s.zeit);
        break;
    }
  }
  return log;
}

TEST(RepeatButton, KlicksUeberBilder) {
  using S = Schritt;
  // The first frame after the press just starts the delay: with 10 the first repeat is due at 10 +
  // 400 = 410, so 409 stays silent. At 1400 after a start at 0 many intervals are overdue, but
  // four clicks are made and the next is due at 1450. Re-entering does not resume the old delay:
  // the frame at 500 starts a new one that ends at 900.
  struct Fall {
    const char* name;
    std::vector<Schritt> schritte;
    std::string klicks;
    std::int32_t delay = 400;
  };
  const Fall faelle[] = {
      {"los vor dem ersten Bild", {{S::Druck}, {S::Los}, {S::Bild, 10}, {S::Bild, 1000}}, "K0 "},
      {"gehalten: Verzögerung ab dem ersten Bild, dann je Intervall",
       {{S::Druck},
        {S::Bild, 10},
        {S::Bild, 409},
        {S::Bild, 410},
        {S::Bild, 459},
        {S::Bild, 460},
        {S::Bild, 530},
        {S::Los},
        {S::Bild, 2000}},
       "K0 K410 K460 K530 "},
      {"Lücke von einer Sekunde: vier Klicks, dann ab diesem Bild",
       {{S::Druck}, {S::Bild, 0}, {S::Bild, 1400}, {S::Bild, 1449}, {S::Bild, 1450}},
       "K0 K1400 K1400 K1400 K1400 K1450 "},
      {"Delay 0: der zweite Takt klickt", {{S::Druck}, {S::Bild, 10}, {S::Bild, 11}}, "K0 K11 ", 0},
      {"hinaus und wieder hinein: neue Verzögerung",
       {{S::Druck},
        {S::Bild, 0},
        {S::Hinaus},
        {S::Bild, 400},
        {S::Hinein},
        {S::Bild, 500},
        {S::Bild, 899},
        {S::Bild, 900}},
       "K0 K900 "},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(Spiel(f.schritte, f.delay), f.klicks);
  }
}

// Sperren nimmt im Fenster Fokus und Fang und damit den Druck; gedrückt und gesperrt zugleich gibt es
// nur von aussen gesetzt. Der Plan läuft dann weiter, ohne Klicks.
TEST(RepeatButton, GesperrtGehaltenLaeuftDerPlanOhneKlicks) {
  auto k = Neu<RepeatButton>();
  int klicks = 0;
  k->AddHandler(ButtonBase::ClickEvent,
                RoutedEventHandler<RoutedEventArgs>([&](VelmorObject&, RoutedEventArgs&) { ++klicks; }));
  k->SetzeGedrueckt(true);  // ohne Fenster: nur scharf
  EXPECT_TRUE(k->Laeuft());
  // Takt returns whether more frames are wanted. This first one fixes the start of the delay at 0.
  EXPECT_TRUE(k->Takt(0));
  k->SetIsEnabled(false);
  // The first repeat is due here but is dropped because the button is disabled. The plan still
  // moves on to 450.
  EXPECT_TRUE(k->Takt(400));
  EXPECT_TRUE(k->Takt(449));
  k->SetIsEnabled(true);
  // The one expected click belongs to this frame. The repeat missed at 400 is not made up for
  // after enabling.
  EXPECT_TRUE(k->Takt(450));
  EXPECT_EQ(klicks, 1);
  k->SetzeGedrueckt(false);
  EXPECT_FALSE(k->Takt(500));
  EXPECT_EQ(klicks, 1);
}

TEST(RepeatButton, LeertasteWiederholtUndLoslassenKlicktNicht) {
  Knopfbaum t;
  auto k = t.Lege<RepeatButton>(10, 10);
  EXPECT_EQ(k->ClickMode(), ClickMode::Press);
  // The key goes to the focused element, so without focus the rest would test nothing.
  ASSERT_TRUE(k->Focus());
  t.Sende(Taste(Key::Space));
  EXPECT_TRUE(k->Laeuft());
  t.F.Eingabe().Takt(0);
  t.F.Eingabe().Takt(400);
  t.Sende(Taste(Key::Space, false));
  EXPECT_FALSE(k->Laeuft());
  EXPECT_FALSE(t.F.Eingabe().Takt(450));  // niemand braucht mehr Bilder
  // One K comes from pressing the key and one from the frame at 400. Neither the release nor the
  // frame at 450 may add a third.
  EXPECT_EQ(t.Nimm(), "+KK-");
}

TEST(RepeatButton, WerteAusserhalbDerGrenzenAendernNichts) {
  auto k = Neu<RepeatButton>();
  EXPECT_EQ(k->Delay(), 400);
  EXPECT_EQ(k->Interval(), 50);
  // Each value lies just outside its range: Interval starts at 1, Delay runs from 0 to 60000. The
  // values go through SetValue, so the check has to sit in the property and not in the named
  // setters.
  for (auto [eigenschaft, wert] : {std::pair{RepeatButton::IntervalProperty, 0},
                                   {RepeatButton::DelayProperty, 60001},
                                   {RepeatButton::DelayProperty, -1}}) {
    // Stays empty if nothing is thrown. The search for the property name then fails, so a missing
    // exception is caught by the same check.
    std::string meldung;
    try {
      k->SetValue(eigenschaft, wert);
    } catch (const std::exception& e) {
      meldung = e.what();
    }
    EXPECT_NE(meldung.find(eigenschaft->Name()), std::string::npos) << meldung;
  }
  EXPECT_EQ(k->Delay(), 400);
  EXPECT_EQ(k->Interval(), 50);
  // The limits themselves are accepted.
  k->SetDelay(60000);
  k->SetInterval(1);
  EXPECT_EQ(k->Delay(), 60000);
}

// Ein Knopf, dessen eigener Klick nach dem Ereignis scheitert (nicht über die Handler, deren Fehler
// das Auslösen selbst meldet).
class Scheiternder : public RepeatButton {
  VELMOR_TYP()
 public:
  int klicks = 0;
  // The base call comes first, so the handlers have run before the exception. The counter rises
  // before the throw, so the failing second click is counted too. Here the first click is the
  // press and the second is the first repeat.
  void OnClick() override {
    RepeatButton::OnClick();
    if (++klicks == 2)
      throw base::UngueltigeOperationFehler("Klick scheitert.");
  }
};
// The static object is built on the first call and linked to the type of RepeatButton as its base.
const Typ& Scheiternder::KlassenTyp() {
  static const Typ typ("Scheiternder", &RepeatButton::KlassenTyp());
  return typ;
}

TEST(RepeatButton, GemeldeterFehlerEntschaerftDieWiederholung) {
  // Declared before the tree, so it is destroyed after it and can still take messages while the
  // tree is torn down.
  Fehlersenke senke;
  Knopfbaum t;
  auto k = t.Lege<Scheiternder>(10, 10);
  t.Sende(Runter(50, 30));
  t.F.Eingabe().Takt(0);
  // The test accepts both ways: the exception may come out of Takt or be caught inside. What
  // counts is the state afterwards and the message in senke.
  try {
    t.F.Eingabe().Takt(400);
  } catch (const std::exception&) {
  }
  EXPECT_FALSE(k->Laeuft());
  // The error stops the repetition but not the press: the pointer is still down.
  EXPECT_TRUE(k->IsPressed());
  // Both frames would bring further repeats at an interval of 50. The count of 2 shows that none
  // came.
  t.F.Eingabe().Takt(450);
  t.F.Eingabe().Takt(500);
  EXPECT_EQ(k->klicks, 2);
  ASSERT_GE(senke.Anzahl(), 1u);
  EXPECT_EQ(senke.Meldungen()[0], "Klick scheitert.");
}

}  // namespace
}  // namespace velmor::ui::test
