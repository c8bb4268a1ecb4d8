// Gesten: der Anspruch von 8 Einheiten je Modus, Skalieren mit zwei Fingern, Trägheit mit ihrem
// Abfall auf dem Bildtakt des Testfensters, Ruhe vor dem Loslassen, die Klemmen der Verzögerung,
// die Maus ohne Maus-Modus, Tippen und Doppeltippen, Wischen, Sperren mitten in der Bewegung,
// abgebrochene Finger, die Liste der Gestenerkenner und die Umrechnung in Elementkoordinaten.

#include "ui/core/Gesten.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/Fehler.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/Gestenerkennerliste.h"
#include "ui/core/tests/Testbaum.h"
#include "ui/core/tests/Testfenster.h"

namespace velmor::ui::test {
namespace {

using M = ManipulationModes;

// A clock that stands still until a test writes Zeit. WeckeUm and Loese do nothing, so no wake-up
// ever comes from it, and a test decides through Bild which time the next frame sees.
class Stelluhr final : public Uhr {
 public:
  std::int64_t Zeit = 0;
  std::int64_t Jetzt() override { return Zeit; }
  void WeckeUm(std::int64_t, Dispatcher&) override {}
  void Loese(Dispatcher&) override {}
};

// Inhalt 400 × 400 mit E (50,50 200×200, darin I 10,10 50×50) und D (300,0 100×100).
struct Gestenfenster {
  Ref<Knoten> Inhalt = NeuerKnoten(0, 0, 400, 400);
  Ref<Knoten> E = NeuerKnoten(50, 50, 200, 200, Inhalt.get());
  Ref<Knoten> I = NeuerKnoten(10, 10, 50, 50, E.get());
  Ref<Knoten> D = NeuerKnoten(300, 0, 100, 100, Inhalt.get());
  Ref<Fensterwurzel> W = Fensterwurzel::Erzeuge(Inhalt);
  Stelluhr Uhr;
  Testfenster F{W, 400, 400};
  std::vector<std::string> Log;
  // Each entry is a copy made before BeiDelta runs, so flags set by that handler do not show up
  // here. Nimm empties neither this list nor Enden, so both grow over the whole life of the
  // fixture.
  std::vector<ManipulationDeltaEventArgs> Deltas;
  std::vector<ManipulationCompletedEventArgs> Enden;
  // An optional extra step for a single test. It gets the same argument object that travels with
  // the event, so what it writes there reaches the sender.
  std::function<void(ManipulationInertiaStartingEventArgs&)> BeiTraegheit;
  std::function<void(ManipulationDeltaEventArgs&)> BeiDelta;

  // The handlers added here capture this, and F keeps the address of Uhr. The fixture therefore
  // has to stay where it was built and must not be copied or moved.
  explicit Gestenfenster(ManipulationModes m = M::None) {
    F.Taktuhr = &Uhr;
    E->SetManipulationMode(m);
    F.Eingabe();
    for (auto* k : {E.get(), D.get(), I.get()}) {
      const std::string name = k == E.get() ? "E" : k == D.get() ? "D" : "I";
      const auto nur = [k](const RoutedEventArgs& a) { return a.Source.get() == k; };
      k->AddHandler(UIElement::ManipulationStartedEvent,
                    RoutedEventHandler<ManipulationStartedEventArgs>(
                        [=, this](VelmorObject&, ManipulationStartedEventArgs& a) {
                          if (nur(a))
                            Log.push_back(name + ":Started");
                        }));
      k->AddHandler(UIElement::ManipulationDeltaEvent,
                    RoutedEventHandler<ManipulationDeltaEventArgs>(
                        [=, this](VelmorObject&, ManipulationDeltaEventArgs& a) {
                          if (!nur(a))
                            return;
                          // Recorded before BeiDelta gets its turn, so the entry shows the values
                          // as they were sent.
                          Deltas.push_back(a);
                          if (BeiDelta)
                            BeiDelta(a);
                        }));
      k->AddHandler(UIElement::ManipulationInertiaStartingEvent,
                    RoutedEventHandler<ManipulationInertiaStartingEventArgs>(
                        [=, this](VelmorObject&, ManipulationInertiaStartingEventArgs& a) {
                          if (!nur(a))
                            return;
                          // Logged before BeiTraegheit runs, so InertiaStarting is in the log even
                          // when that handler takes the speed away and the movement ends at once.
                          Log.push_back(name + ":InertiaStarting");
                          if (BeiTraegheit)
                            BeiTraegheit(a);
                        }));
      k->AddHandler(UIElement::ManipulationCompletedEvent,
                    RoutedEventHandler<ManipulationCompletedEventArgs>(
                        [=, this](VelmorObject&, ManipulationCompletedEventArgs& a) {
                          if (!nur(a))
                            return;
                          // The suffix keeps two endings apart: a movement that came to rest by
                          // inertia, and one that ended without it.
                          Log.push_back(name + (a.Traege ? ":Completed träge" : ":Completed"));
                          Enden.push_back(a);
                        }));
      for (auto [ereignis, was] :
           {std::pair{UIElement::TappedEvent, ":Tapped"}, {UIElement::DoubleTappedEvent, ":DoubleTapped"}})
        k->AddHandler(ereignis,
                      RoutedEventHandler<TappedEventArgs>([=, this](VelmorObject&, TappedEventArgs& a) {
                        if (nur(a))
                          Log.push_back(name + was);
                      }));
      k->AddHandler(UIElement::GewischtEvent,
                    RoutedEventHandler<GewischtEventArgs>([=, this](VelmorObject&, GewischtEventArgs& a) {
                      // The direction is logged as its number. The table in the test Wischen shows
                      // the mapping: 0 for left, 1 for right, 2 for up, 3 for down.
                      if (nur(a))
                        Log.push_back(name + ":Gewischt " + std::to_string(static_cast<int>(a.Richtung)));
                    }));
    }
  }

  Gesten::Verfolgung& T() { return Gesten::Hole(*W); }
  EingabeVerwaltung& V() { return F.Eingabe(); }
  // Builds one pointer event and returns what the window says about it. The coordinates are those
  // of the window, t is the time of the event in milliseconds and does not touch Uhr.
  bool Sende(EingabeArt art, std::uint32_t id, double x, double y, std::int64_t t,
             ZeigerArt z = ZeigerArt::Touch) {
    // Whether the left button is down after this event. Releases and aborts say no, presses say
    // yes. A move says yes for touch and pen, but for the mouse only between press and release,
    // which maustaste_ remembers.
    const bool unten = art != EingabeArt::ZeigerLosgelassen && art != EingabeArt::ZeigerAbgebrochen &&
                       (art != EingabeArt::ZeigerBewegt || z != ZeigerArt::Maus || maustaste_);
    // Only a press or a release changes a button; moves and aborts report no change.
    const ZeigerTasten geaendert = art == EingabeArt::ZeigerGedrueckt || art == EingabeArt::ZeigerLosgelassen
                                       ? ZeigerTasten::Links
                                       : ZeigerTasten::Keine;
    if (z == ZeigerArt::Maus && art == EingabeArt::ZeigerGedrueckt)
      maustaste_ = true;
    if (z == ZeigerArt::Maus && art == EingabeArt::ZeigerLosgelassen)
      maustaste_ = false;
    return F.Sende(EingabeEreignis::Zeiger(art, id, z, unten ? ZeigerTasten::Links : ZeigerTasten::Keine,
                                           geaendert, ModifierKeys::None, t, x, y, 0.5f));
  }
  void Druck(std::uint32_t id, double x, double y, std::int64_t t, ZeigerArt z = ZeigerArt::Touch) {
    Sende(EingabeArt::ZeigerGedrueckt, id, x, y, t, z);
  }
  void Zug(std::uint32_t id, double x, double y, std::int64_t t, ZeigerArt z = ZeigerArt::Touch) {
    Sende(EingabeArt::ZeigerBewegt, id, x, y, t, z);
  }
  void Los(std::uint32_t id, double x, double y, std::int64_t t, ZeigerArt z = ZeigerArt::Touch) {
    Sende(EingabeArt::ZeigerLosgelassen, id, x, y, t, z);
  }
  // The time is set before the frame is drawn, so that the frame already works with t.
  void Bild(std::int64_t t) {
    Uhr.Zeit = t;
    F.Bild();
  }
  // Hands out the log and leaves it empty, so the next check sees only what happened after this
  // one.
  std::vector<std::string> Nimm() { return std::exchange(Log, {}); }

 private:
  bool maustaste_ = false;
};

// The claim needs more than 8 units, measured along the allowed axes. With both axes the length of
// the path counts: (6, 6) is about 8.49 and starts, (5.6, 5.6) is about 7.92 and does not. With
// one axis the other must not be the longer one: (8.5, 9) is refused for TranslateX, while the tie
// (-8.5, 8.5) starts. Scale alone cannot start with a single finger.
TEST(Gesten, AnspruchNachModus) {
  struct Fall {
    ManipulationModes modus;
    double dx, dy;
    bool beginnt;
  } const faelle[] = {
      {M::TranslateX, 8, 0, false},
      {M::TranslateX, 8.5, 0, true},
      {M::TranslateX, 8.5, 9, false},
      {M::TranslateX, -8.5, 8.5, true},
      {M::TranslateY, 0, 8.5, true},
      {M::TranslateY, 9, 8.5, false},
      {M::TranslateX | M::TranslateY, 6, 6, true},
      {M::TranslateX | M::TranslateY, 5.6, 5.6, false},
      {M::TranslateX | M::TranslateY, 0, -8.1, true},
      {M::Scale, 20, 20, false},
      {M::None, 50, 0, false},
  };
  for (const auto& f : faelle) {
    Gestenfenster g(f.modus);
    // The point (100, 100) lies in I, which covers 60 to 110 in the window. The movement still
    // belongs to E, the ancestor that carries the mode.
    g.Druck(1, 100, 100, 0);
    g.Zug(1, 100 + f.dx, 100 + f.dy, 10);
    const bool begonnen = g.T().Gestartet();
    EXPECT_EQ(begonnen, f.beginnt) << MitgliedsName(f.modus) << " " << f.dx << "," << f.dy;
    if (!begonnen) {
      EXPECT_TRUE(g.Deltas.empty());
      continue;
    }
    EXPECT_EQ(g.Nimm(), (std::vector<std::string>{"E:Started"}));
    EXPECT_EQ(g.V().Fang(1), g.E.get());
    // The move that starts the gesture also sends the first delta, and this delta holds the whole
    // path since the press, including the units used up by the threshold.
    ASSERT_EQ(g.Deltas.size(), 1u);
    const double erwartetX = Hat(f.modus, M::TranslateX) ? f.dx : 0;
    // An axis that the mode does not allow stays 0: for TranslateX with (-8.5, 8.5) the delta is X
    // -8.5 and Y 0.
    const double erwartetY = Hat(f.modus, M::TranslateY) ? f.dy : 0;
    EXPECT_NEAR(g.Deltas[0].Delta.X, erwartetX, 1e-9);
    EXPECT_NEAR(g.Deltas[0].Delta.Y, erwartetY, 1e-9);
    EXPECT_EQ(g.Deltas[0].Delta.Skalierung, 1);
    EXPECT_EQ(g.Deltas[0].Gesamt, g.Deltas[0].Delta);
    g.Los(1, 100 + f.dx, 100 + f.dy, 500);
    EXPECT_EQ(g.Nimm(), (std::vector<std::string>{"E:Completed"}));
    EXPECT_EQ(g.V().Fang(1), nullptr);
  }
}

// With two fingers the change of their distance decides. From 100 to 105 is a change of 5 and too
// little, from 100 to 109 is 9 and starts the gesture. The scale is the new distance divided by
// the one at the press, so 109 / 100 = 1.09.
TEST(Gesten, ZweiFingerSkalieren) {
  Gestenfenster g(M::Scale);
  g.Druck(1, 100, 100, 0);
  g.Druck(2, 200, 100, 0);
  EXPECT_EQ(g.T().Fingerzahl(), 2);
  g.Zug(2, 205, 100, 10);
  EXPECT_FALSE(g.T().Gestartet());
  g.Zug(2, 209, 100, 20);
  ASSERT_TRUE(g.T().Gestartet());
  EXPECT_EQ(g.V().Fang(1), g.E.get());
  EXPECT_EQ(g.V().Fang(2), g.E.get());
  ASSERT_EQ(g.Deltas.size(), 1u);
  EXPECT_NEAR(g.Deltas[0].Delta.Skalierung, 1.09, 1e-12);
  EXPECT_EQ(g.Deltas[0].Delta.X, 0);  // Verschieben ist nicht erlaubt
  g.Zug(1, 91, 100, 30);              // Abstand 118
  ASSERT_EQ(g.Deltas.size(), 2u);
  // The total refers to the distance at the start, 118 / 100, and not to the step from 109 to 118.
  EXPECT_NEAR(g.Deltas[1].Gesamt.Skalierung, 1.18, 1e-12);
  // Ein Finger hebt ab: der andere führt allein weiter, ohne Abschluss.
  g.Los(2, 209, 100, 40);
  EXPECT_EQ(g.T().Fingerzahl(), 1);
  EXPECT_TRUE(g.T().Gestartet());
  EXPECT_TRUE(g.Enden.empty());
  g.Los(1, 91, 100, 300);
  EXPECT_EQ(g.Enden.size(), 1u);
}

TEST(Gesten, ZweiFingerDrehenUndZweiterFingerNachDemBeginn) {
  Gestenfenster g(M::Rotate | M::TranslateX | M::TranslateY);
  g.Druck(1, 100, 150, 0);
  g.Zug(1, 120, 150, 10);  // begonnen mit einem Finger
  ASSERT_TRUE(g.T().Gestartet());
  g.Druck(2, 220, 150, 20);  // der zweite Finger wird gefangen
  EXPECT_EQ(g.V().Fang(2), g.E.get());
  EXPECT_EQ(g.T().Fingerzahl(), 2);
  // The deltas so far belong to the first finger and to the joining of the second. From here on
  // only the growth counts.
  const std::size_t vorher = g.Deltas.size();
  // Finger 2 dreht sich um Finger 1 um 90 Grad.
  g.Zug(2, 120, 250, 30);
  ASSERT_EQ(g.Deltas.size(), vorher + 1);
  // Finger 2 goes from the right of finger 1 to below it. With Y pointing down this turn counts as
  // positive. The middle between the fingers goes from (170, 150) to (120, 200), hence -50 and 50
  // in the next checks.
  EXPECT_NEAR(g.Deltas.back().Delta.Drehung, 90, 1e-9);
  EXPECT_NEAR(g.Deltas.back().Delta.X, -50, 1e-9);  // die Mitte wandert mit
  EXPECT_NEAR(g.Deltas.back().Delta.Y, 50, 1e-9);
  EXPECT_EQ(g.Deltas.back().Delta.Skalierung, 1);  // Skalieren ist nicht erlaubt
  // Ein Winkelsprung über 180 Grad wird als kurzer Weg gezählt.
  g.Zug(2, 20, 149, 40);
  // From finger 1 at (120, 150) the angle goes from 90 to about -179.4 degrees. The plain
  // difference would be about -269.4, the short way is about 90.6.
  EXPECT_LT(std::abs(g.Deltas.back().Delta.Drehung), 180);
}

// Ein Wurf mit 1000 Einheiten je Sekunde: vier Schritte zu 10 Einheiten alle 10 ms.
void Wirf(Gestenfenster& g, std::int64_t loslassen) {
  // The last sample is at 40 ms. The argument loslassen thus sets how long the finger rests before
  // it lifts: 45 means 5 ms, 190 means 150 ms.
  g.Druck(1, 100, 100, 0);
  for (int i = 1; i <= 4; ++i)
    g.Zug(1, 100 + 10 * i, 100, 10 * i);
  g.Los(1, 140, 100, loslassen);
}

TEST(Gesten, TraegheitLaeuftAufDemBildtaktUndFaelltAb) {
  Gestenfenster g(M::TranslateX | M::TranslateInertia);
  Wirf(g, 45);
  // No Completed yet: the end of the movement is reported only after the inertia has run out.
  EXPECT_EQ(g.Nimm(), (std::vector<std::string>{"E:Started", "E:InertiaStarting"}));
  ASSERT_TRUE(g.T().Traegheit());
  EXPECT_DOUBLE_EQ(g.T().Geschwindigkeit().VX, 1000);
  // While the inertia runs, it takes part in the frame clock of the window; after the end the
  // count has to be back at 0.
  EXPECT_EQ(g.V().TaktTeilnehmerAnzahl(), 1u);
  std::int64_t t = 45;
  double letzteV = 1000;
  // The limit of 5000 ms keeps the test from running forever if the inertia does not come to rest.
  while (g.T().Traegheit() && t < 5000) {
    t += 16;
    g.Bild(t);
    // The speed is compared only while the inertia is still running, since the last frame ends it.
    if (g.T().Traegheit()) {
      EXPECT_LT(g.T().Geschwindigkeit().VX, letzteV);
      letzteV = g.T().Geschwindigkeit().VX;
    }
  }
  EXPECT_EQ(g.Nimm(), (std::vector<std::string>{"E:Completed träge"}));
  // Bis 20 Einheiten/s bei Abfall 4 je Sekunde: ln(50)/4 ≈ 0,98 s.
  EXPECT_NEAR(static_cast<double>(t - 45) / 1000, std::log(50.0) / 4, 0.02);
  // The throw made four deltas, one for each move, because the first 10 units already pass the
  // threshold. From index 4 on, each delta comes from the inertia.
  for (std::size_t i = 4; i < g.Deltas.size(); ++i)
    EXPECT_TRUE(g.Deltas[i].Traege);
  // Der Weg der Trägheit: 1000/4 · (1 − 1/50), in Schritten zu 16 ms etwas weniger.
  EXPECT_NEAR(g.Enden[0].Gesamt.X - 40, 245, 10);
  EXPECT_EQ(g.V().TaktTeilnehmerAnzahl(), 0u);
  // Bilder ohne verstrichene Zeit zählen: das siebzehnte in Folge beendet.
  Gestenfenster h(M::TranslateX | M::TranslateInertia);
  // Released at 45, and the frames below also say 45. So no time has passed from the first frame
  // on, and the speed cannot fall; the count of such frames is what ends the inertia.
  Wirf(h, 45);
  for (int i = 0; i < 16; ++i)
    h.Bild(45);
  EXPECT_TRUE(h.T().Traegheit());
  h.Bild(45);
  EXPECT_FALSE(h.T().Traegheit());
}

TEST(Gesten, RuheVorDemLoslassenGibtKeineTraegheit) {
  Gestenfenster g(M::TranslateX | M::TranslateInertia);
  // Released at 190 ms, 150 ms after the last sample. The finger counts as resting, so the speed
  // at the end is 0 and InertiaStarting is not sent, although the mode allows inertia.
  Wirf(g, 40 + 150);
  EXPECT_EQ(g.Nimm(), (std::vector<std::string>{"E:Started", "E:Completed"}));
  EXPECT_EQ(g.Enden[0].VX, 0);
  // Ohne TranslateInertia ebenso, auch schnell losgelassen.
  Gestenfenster h(M::TranslateX);
  Wirf(h, 45);
  EXPECT_EQ(h.Nimm(), (std::vector<std::string>{"E:Started", "E:Completed"}));
}

// What a handler writes into Verzoegerung is brought into the range 0.1 to 100. Infinity and NaN
// have no place in it and fall back to the preset value 4, while 2.5 passes unchanged.
TEST(Gesten, VerzoegerungWirdGeklemmt) {
  struct Fall {
    double gesetzt, erwartet;
  } const faelle[] = {{0, 0.1},
                      {std::numeric_limits<double>::infinity(), 4},
                      {std::numeric_limits<double>::quiet_NaN(), 4},
                      {1000, 100},
                      {2.5, 2.5}};
  for (const auto& f : faelle) {
    Gestenfenster g(M::TranslateX | M::TranslateInertia);
    g.BeiTraegheit = [&](ManipulationInertiaStartingEventArgs& a) {
      EXPECT_EQ(a.Verzoegerung, 4);
      a.Verzoegerung = f.gesetzt;
    };
    Wirf(g, 45);
    ASSERT_TRUE(g.T().Traegheit());
    EXPECT_EQ(g.T().Verzoegerung(), f.erwartet) << f.gesetzt;
  }
  // Ein Handler, der die Geschwindigkeit nimmt, beendet sofort.
  Gestenfenster g(M::TranslateX | M::TranslateInertia);
  // A speed of 5 is below the 20 units per second at which the inertia comes to rest, so there is
  // nothing left to run and the gesture ends without the suffix.
  g.BeiTraegheit = [](ManipulationInertiaStartingEventArgs& a) { a.VX = 5; };
  Wirf(g, 45);
  EXPECT_FALSE(g.T().Traegheit());
  EXPECT_EQ(g.Nimm(), (std::vector<std::string>{"E:Started", "E:InertiaStarting", "E:Completed"}));
}

// A press outside E leaves the inertia alone, and D can still be tapped. A press inside E stops
// it, even when it lands on I, and the same finger can begin the next movement.
TEST(Gesten, DruckWaehrendDerTraegheit) {
  Gestenfenster g(M::TranslateX | M::TranslateInertia);
  Wirf(g, 45);
  // Drops Started and InertiaStarting, so that the comparison below holds only what the two
  // presses caused.
  g.Nimm();
  g.Druck(2, 350, 50, 60);  // auf D, ausserhalb
  g.Los(2, 350, 50, 70);
  EXPECT_TRUE(g.T().Traegheit());
  g.Druck(3, 80, 80, 80);  // auf I, in E
  EXPECT_EQ(g.Nimm(), (std::vector<std::string>{"D:Tapped", "E:Completed träge"}));
  EXPECT_TRUE(g.T().HatZiel()) << "der Druck wird sofort neuer Kandidat";
  EXPECT_EQ(g.V().TaktTeilnehmerAnzahl(), 0u);
}

// Without M::Maus a drag with the mouse starts no manipulation, and as it goes 50 units it is no
// tap either. A click that stays in place is still reported as Tapped.
TEST(Gesten, MausNurMitMausModus) {
  Gestenfenster g(M::TranslateX);
  g.Druck(1, 100, 100, 0, ZeigerArt::Maus);
  g.Zug(1, 150, 100, 10, ZeigerArt::Maus);
  g.Los(1, 150, 100, 20, ZeigerArt::Maus);
  EXPECT_TRUE(g.Nimm().empty());
  g.Druck(1, 200, 200, 30, ZeigerArt::Maus);
  g.Los(1, 200, 200, 40, ZeigerArt::Maus);
  EXPECT_EQ(g.Nimm(), (std::vector<std::string>{"E:Tapped"}));

  Gestenfenster h(M::TranslateX | M::Maus);
  h.Druck(1, 100, 100, 0, ZeigerArt::Maus);
  h.Zug(1, 150, 100, 10, ZeigerArt::Maus);
  h.Los(1, 150, 100, 200, ZeigerArt::Maus);
  EXPECT_EQ(h.Nimm(), (std::vector<std::string>{"E:Started", "E:Completed"}));
}

// Tap and double tap on D. The path counts, not just the end point: the finger that goes 9 units
// away and comes back is no tap, with 8 it is one. The second press may come 400 ms after the
// first release but not 550 ms, and 6 units away but not 17.
TEST(Gesten, TippenUndDoppeltippen) {
  struct Tipp {
    double dx;
    std::int64_t druck, halten;
    // The moves take 100 ms each, so 9 units make 90 units per second, far too slow to count as a
    // swipe.
    bool bewegt = false;  // um dx hin, zurück und wieder hin, langsam
  };
  struct Fall {
    const char* name;
    std::vector<Tipp> tipps;
    std::vector<std::string> erwartet;
  } const faelle[] = {
      {"9 Einheiten", {{9, 0, 250, true}}, {}},
      {"8 Einheiten", {{8, 0, 250, true}}, {"D:Tapped"}},
      {"600 ms gehalten", {{0, 0, 600}}, {}},
      {"zwei in 400 ms", {{0, 0, 50}, {6, 450, 50}}, {"D:Tapped", "D:DoubleTapped"}},
      {"drei schnell", {{0, 0, 50}, {6, 450, 50}, {0, 900, 50}}, {"D:Tapped", "D:DoubleTapped", "D:Tapped"}},
      {"zu spät", {{0, 0, 50}, {0, 600, 50}}, {"D:Tapped", "D:Tapped"}},
      {"zu weit", {{0, 0, 50}, {17, 100, 50}}, {"D:Tapped", "D:Tapped"}},
  };
  for (const auto& f : faelle) {
    Gestenfenster g;
    // Each tap gets a new pointer number, as a double tap must not depend on both touches having
    // the same one.
    std::uint32_t id = 1;
    for (const auto& t : f.tipps) {
      g.Druck(id, 320 + t.dx, 50, t.druck);
      if (t.bewegt) {
        g.Zug(id, 320, 50, t.druck + 100);
        g.Zug(id, 320 + t.dx, 50, t.druck + 200);
      }
      g.Los(id, 320 + t.dx, 50, t.druck + t.halten);
      ++id;
    }
    EXPECT_EQ(g.Nimm(), f.erwartet) << f.name;
  }
}

// The speed comes from the last 20 ms: 12 units make 600 per second and are enough, 9.98 make 499
// and are not. The longer axis gives the direction, so (12, 3) goes right. If the last sample is
// 101 ms old at the release, or the pointer is a mouse, no swipe is reported.
TEST(Gesten, Wischen) {
  struct Fall {
    double dx, dy;
    std::int64_t nach;  // ms zwischen letzter Probe und Loslassen
    ZeigerArt art;
    std::vector<std::string> erwartet;
  } const faelle[] = {
      {-9.98, 0, 5, ZeigerArt::Touch, {}},  // 499 Einheiten/s
      {-12, 0, 5, ZeigerArt::Touch, {"D:Gewischt 0"}},
      {12, 3, 5, ZeigerArt::Stift, {"D:Gewischt 1"}},
      {3, -12, 5, ZeigerArt::Touch, {"D:Gewischt 2"}},
      {0, 12, 5, ZeigerArt::Touch, {"D:Gewischt 3"}},
      {-12, 0, 101, ZeigerArt::Touch, {}},  // alte Probe
      {-12, 0, 5, ZeigerArt::Maus, {}},
  };
  for (const auto& f : faelle) {
    // Without a manipulation mode, so that no movement claims the finger before the swipe is
    // judged.
    Gestenfenster g;
    g.Druck(1, 350, 50, 0, f.art);
    g.Zug(1, 350 + f.dx, 50 + f.dy, 20, f.art);
    g.Los(1, 350 + f.dx, 50 + f.dy, 20 + f.nach, f.art);
    EXPECT_EQ(g.Nimm(), f.erwartet) << f.dx << "," << f.dy;
  }
}

TEST(Gesten, GesperrtMittenInDerBewegung) {
  Gestenfenster g(M::TranslateX);
  g.Druck(1, 100, 100, 0);
  g.Zug(1, 120, 100, 10);
  g.Nimm();
  g.E->SetIsEnabled(false);
  // The disabled E gets its Completed without a further delta: the finger moves on by 10 units,
  // but Deltas stays at the one entry from before.
  g.Zug(1, 130, 100, 20);
  EXPECT_EQ(g.Nimm(), (std::vector<std::string>{"E:Completed"}));
  EXPECT_FALSE(g.T().HatZiel());
  EXPECT_EQ(g.Deltas.size(), 1u);
}

TEST(Gesten, HandlerBeendenUndBrechenAb) {
  Gestenfenster g(M::TranslateX);
  // Added after the handlers of the fixture. Setting Abbrechen in Started still leads to a
  // Completed, so each start has its end, and the finger is given free again.
  g.E->AddHandler(UIElement::ManipulationStartedEvent,
                  RoutedEventHandler<ManipulationStartedEventArgs>(
                      [](VelmorObject&, ManipulationStartedEventArgs& a) { a.Abbrechen = true; }));
  g.Druck(1, 100, 100, 0);
  g.Zug(1, 120, 100, 10);
  EXPECT_EQ(g.Nimm(), (std::vector<std::string>{"E:Started", "E:Completed"}));
  EXPECT_EQ(g.V().Fang(1), nullptr);

  Gestenfenster h(M::TranslateX);
  h.BeiDelta = [](ManipulationDeltaEventArgs& a) { a.Abschliessen = true; };
  h.Druck(1, 100, 100, 0);
  h.Zug(1, 120, 100, 10);
  // The finger is still down and moves on, but a movement that has been completed must neither
  // send another delta nor start again.
  h.Zug(1, 140, 100, 20);
  EXPECT_EQ(h.Nimm(), (std::vector<std::string>{"E:Started", "E:Completed"}));
  EXPECT_EQ(h.Deltas.size(), 1u);
}

// Ein Finger, den der Host abbricht, meldet kein Loslassen: er darf weder einen Platz behalten noch
// einen wartenden Kandidaten festhalten.
TEST(Gesten, AbgebrocheneFingerBlockierenNichts) {
  Gestenfenster g(M::TranslateX);
  g.Druck(1, 100, 100, 0);
  EXPECT_TRUE(g.T().HatZiel());
  g.Sende(EingabeArt::ZeigerAbgebrochen, 1, 100, 100, 5);
  // A new finger at the same place has to become the candidate. If the aborted one still held that
  // role, the move to 130 would start nothing.
  g.Druck(2, 100, 100, 10);
  g.Zug(2, 130, 100, 20);
  EXPECT_EQ(g.Nimm(), (std::vector<std::string>{"E:Started"}));
  g.Los(2, 130, 100, 300);
  g.Nimm();

  // As many aborted fingers as kKontakte says. If each of them kept its place, finger 99 would
  // find none and its tap would be lost.
  for (std::uint32_t id = 10; id < 10 + Gesten::kKontakte; ++id) {
    g.Druck(id, 350, 50, 400);
    g.Sende(EingabeArt::ZeigerAbgebrochen, id, 350, 50, 401);
  }
  g.Druck(99, 350, 50, 500);
  g.Los(99, 350, 50, 510);
  EXPECT_EQ(g.Nimm(), (std::vector<std::string>{"D:Tapped"}));
  std::int32_t aktiv = 0;
  for (const auto& k : g.T().Kontakte())
    aktiv += k.Aktiv;
  EXPECT_EQ(aktiv, 0);
}

// Manipuliert answers for one element together with one finger. It is false while E is just a
// candidate, true once the movement has started, and stays false for another finger and for I,
// although the press landed there.
TEST(Gesten, ManipuliertFuerDieRollansicht) {
  Gestenfenster g(M::TranslateX);
  g.Druck(1, 100, 100, 0);
  EXPECT_FALSE(Gesten::Manipuliert(g.E.get(), 1));
  g.Zug(1, 120, 100, 10);
  EXPECT_TRUE(Gesten::Manipuliert(g.E.get(), 1));
  EXPECT_FALSE(Gesten::Manipuliert(g.E.get(), 2));
  EXPECT_FALSE(Gesten::Manipuliert(g.I.get(), 1));
  // Eine Rollansicht, die den Finger schon schiebt, nimmt dem wartenden Kandidaten den Finger.
  Gestenfenster h(M::TranslateX);
  // The hook is shared by the whole program and this function refers to h, which ends with the
  // test. It is therefore taken out again at the end.
  Gesten::RollHaken().SchiebtFinger = [&](UIElement& e, std::uint32_t) { return &e == h.D.get(); };
  h.Druck(1, 100, 100, 0);
  ASSERT_TRUE(h.V().Fange(h.D.get(), 1));
  h.Zug(1, 130, 100, 10);
  EXPECT_FALSE(h.T().HatZiel());
  Gesten::RollHaken().SchiebtFinger = nullptr;
}

TEST(Gesten, Gestenerkennerliste) {
  // Counts attaching up and detaching down. A 0 at the end thus shows that each Anhaengen had its
  // matching Abhaengen.
  struct Erkenner : GestureRecognizer {
    ManipulationModes Verlangt;
    std::int32_t Angehaengt = 0;
    explicit Erkenner(ManipulationModes m) : Verlangt(m) {}
    void Anhaengen(UIElement&) override { ++Angehaengt; }
    void Abhaengen(UIElement&) override { --Angehaengt; }
    ManipulationModes BenoetigteModi() const override { return Verlangt; }
  };
  auto e = NeuerKnoten(0, 0, 10, 10);
  e->SetManipulationMode(M::TranslateX);
  auto& liste = e->GestureRecognizers();
  EXPECT_EQ(&liste, &e->GestureRecognizers());
  auto a = Neu<Erkenner>(M::TranslateX | M::Scale);
  auto b = Neu<Erkenner>(M::Scale | M::Rotate);
  liste.Add(a);
  EXPECT_EQ(e->ManipulationMode(), M::TranslateX | M::Scale);
  // Only the bits that the list itself brought in. TranslateX was set by the owner before, so it
  // is not among them, though the recognizer asks for it too.
  EXPECT_EQ(liste.Hinzugefuegt(), M::Scale);
  liste.Add(b);
  EXPECT_EQ(e->ManipulationMode(), M::TranslateX | M::Scale | M::Rotate);
  EXPECT_TRUE(liste.Remove(a.get()));
  // Scale stays after a has gone, since b still needs it; TranslateX stays because it belongs to
  // the owner.
  EXPECT_EQ(e->ManipulationMode(), M::TranslateX | M::Scale | M::Rotate);
  EXPECT_EQ(a->Angehaengt, 0);
  liste.Clear();
  EXPECT_EQ(e->ManipulationMode(), M::TranslateX) << "das eigene Bit des Besitzers bleibt";
  EXPECT_EQ(b->Angehaengt, 0);
  try {
    liste.Add(nullptr);
    FAIL();
  } catch (const base::ArgumentNullFehler& f) {
    EXPECT_EQ(f.Parameter(), "item");
  }
  EXPECT_THROW(e->SetManipulationMode(static_cast<ManipulationModes>(0x100)), base::ArgumentFehler);
}

TEST(Gesten, Elementkoordinaten) {
  Gestenfenster g;
  EXPECT_EQ(Gesten::WegIn(g.I.get(), 70, 80), (graphics::Point{10, 20}));
  EXPECT_EQ(Gesten::InElement(g.I.get(), 70, 80), (graphics::Point{10, 20}));
  // The zero matrix cannot be inverted, and there the two ways differ: WegIn hands back the point
  // as it came in, InElement gives NaN.
  g.E->SetRenderTransform(graphics::Matrix{0, 0, 0, 0, 0, 0});
  EXPECT_EQ(Gesten::WegIn(g.I.get(), 70, 80), (graphics::Point{70, 80}));
  EXPECT_TRUE(std::isnan(Gesten::InElement(g.I.get(), 70, 80).X));
  EXPECT_THROW(Gesten::WegIn(nullptr, 0, 0), base::ArgumentNullFehler);
}

}  // namespace
}  // namespace velmor::ui::test
