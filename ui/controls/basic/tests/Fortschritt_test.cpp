// Fortschrittsbalken und -ring im Testfenster mit gelenkten Bildzeiten: Breiten und Verschiebungen
// des Balkens, die Bögen des Rings gegen den genauen Kreis, das Anhalten der Bewegung (verborgen,
// abgehängt, bestimmt, inaktiv, weniger Bewegung) und ihr Neubeginn bei Phase 0, einmal gebaute
// Geometrien, nur bei Änderung geschriebene Teile und fehlende Teile.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "graphics/PathGeometry.h"
#include "ui/controls/basic/ProgressBar.h"
#include "ui/controls/basic/ProgressRing.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/core/Animation.h"
#include "ui/core/Border.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/layout/shapes/Shape.h"

namespace velmor::ui::test {
namespace {

// Teilnehmer is the tests' measure of motion: an indicator that moves is registered for the tick,
// one at rest must not be. Times passed to Bild are milliseconds, with one round taking 2000.
struct Buehne {
  Baukasten B{300, 100};
  EingabeVerwaltung& Eingabe() { return B.Fenster->Eingabe(); }
  std::size_t Teilnehmer() { return Eingabe().TaktTeilnehmerAnzahl(); }
  // Ein Bild wie die Fensterbindung: erst der Takt, dann das Layout.
  void Bild(std::int64_t zeit) {
    // As the layout comes second, checks after Bild see the parts placed for this very time.
    Eingabe().Takt(zeit);
    B.Layout();
  }
};

// The track is 200 wide and 8 high; the widths and offsets expected in the bar tests follow from
// the 200.
Ref<ProgressBar> Balken(Buehne& b, bool unbestimmt = false) {
  auto p = Neu<ProgressBar>();
  p->SetIsIndeterminate(unbestimmt);
  b.Eingabe();
  return b.B.Lege(p, 10, 10, 200, 8);
}

double Verschiebung(const UIElement& e) {
  return e.RenderTransform().OffsetX;
}

TEST(ProgressBar, StandardwerteUndRolle) {
  auto p = Neu<ProgressBar>();
  EXPECT_EQ(p->Maximum(), 100);
  EXPECT_FALSE(p->GetValue(UIElement::FocusableProperty));
  EXPECT_FALSE(p->IsIndeterminate());
  EXPECT_EQ(p->AutomationDaten().Rolle(), AutomationRolle::Fortschritt);
  auto r = Neu<ProgressRing>();
  EXPECT_EQ(r->Maximum(), 100);
  EXPECT_FALSE(r->GetValue(UIElement::FocusableProperty));
  // Unlike the bar, the ring is active and indeterminate from the start, so tests for a fixed
  // value must switch that off.
  EXPECT_TRUE(r->IsActive());
  EXPECT_TRUE(r->IsIndeterminate());
  EXPECT_EQ(r->AutomationDaten().Rolle(), AutomationRolle::Fortschritt);
}

TEST(ProgressBar, BestimmteBreite) {
  // The width is 200 * (wert - min) / (max - min): for -50 to 50 and value 0 that is 200 * 50 /
  // 100 = 100. The empty range 10 to 10 must give 0 instead of dividing by zero.
  struct Fall {
    double min, max, wert, breite;
  } faelle[] = {
      {0, 100, 25, 50}, {0, 100, 100, 200}, {-50, 50, 0, 100}, {10, 10, 10, 0}, {0, 4, 1, 50},
  };
  Buehne b;
  auto p = Balken(b);
  // One bar goes through all cases, so each also checks the change from the previous range.
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.wert);
    p->SetMinimum(f.min);
    p->SetMaximum(f.max);
    p->SetValue(f.wert);
    b.B.Layout();
    EXPECT_DOUBLE_EQ(p->Anzeiger()->Lage().Width, f.breite);
    EXPECT_TRUE(p->Anzeiger()->RenderTransform().IsIdentity());
  }
  EXPECT_EQ(b.Teilnehmer(), 0u);
}

// Eine neue Grenze ändert den Anteil auch bei gleichem Value: Balken und Ring folgen ihr.
TEST(ProgressBar, NeueGrenzenBeiGleichemWert) {
  Buehne b;
  auto p = Balken(b);
  auto r = Neu<ProgressRing>();
  r->SetIsIndeterminate(false);
  b.B.Lege(r, 10, 30, 40, 40);
  // The casts give both pointers one type; without them the braced list could not be deduced.
  for (RangeBase* e : {static_cast<RangeBase*>(p.get()), static_cast<RangeBase*>(r.get())})
    e->SetValue(25);
  b.B.Layout();
  EXPECT_DOUBLE_EQ(p->Anzeiger()->Lage().Width, 50);
  // Kept to compare by identity: a new share must bring a new geometry object.
  const auto viertel = r->Bogenteil()->Data();
  for (RangeBase* e : {static_cast<RangeBase*>(p.get()), static_cast<RangeBase*>(r.get())})
    e->SetMaximum(50);
  b.B.Layout();
  EXPECT_DOUBLE_EQ(p->Anzeiger()->Lage().Width, 100);
  EXPECT_DOUBLE_EQ(r->GezeigteLaenge(), 0.5);
  EXPECT_NE(r->Bogenteil()->Data(), viertel);
  // With the range 20 to 50, value 25 lies 5 of 30 along, so the share falls from a half to a
  // sixth although Value never changed.
  for (RangeBase* e : {static_cast<RangeBase*>(p.get()), static_cast<RangeBase*>(r.get())})
    e->SetMinimum(20);
  b.B.Layout();
  EXPECT_DOUBLE_EQ(p->Anzeiger()->Width(), 200.0 * 5 / 30);
  EXPECT_DOUBLE_EQ(r->GezeigteLaenge(), 5.0 / 30);
}

TEST(ProgressBar, UnbestimmtLaeuftUeberDieBilder) {
  Buehne b;
  auto p = Balken(b, true);
  // Registration comes with being placed in the window, before any tick has arrived.
  EXPECT_EQ(b.Teilnehmer(), 1u);
  // Das erste Bild setzt den Start: Phase 0, das Segment links ausserhalb.
  b.Bild(1000);
  EXPECT_EQ(p->Phase(), 0);
  // The segment takes 40 % of the track, 80 of 200. It travels from -80 to 200, so its offset is
  // -80 + 280 * phase: -10 at 0.25 and 60 at 0.5.
  EXPECT_DOUBLE_EQ(p->Anzeiger()->Lage().Width, 80);
  EXPECT_DOUBLE_EQ(Verschiebung(*p->Anzeiger()), -80);
  b.Bild(1500);
  EXPECT_DOUBLE_EQ(p->Phase(), 0.25);
  EXPECT_NEAR(Verschiebung(*p->Anzeiger()), -10, 1e-12);
  b.Bild(3000 + 1000);  // anderthalb Runden
  EXPECT_DOUBLE_EQ(p->Phase(), 0.5);
  EXPECT_DOUBLE_EQ(Verschiebung(*p->Anzeiger()), 60);
  // Beschnitten an der Bahn, angemeldet genau einmal.
  ASSERT_TRUE(p->Bahnteil()->Clip());
  EXPECT_EQ(p->Bahnteil()->Clip()->Bounds(), (graphics::Rect{0, 0, 200, 8}));
  EXPECT_EQ(b.Teilnehmer(), 1u);

  // Bestimmt: kein Beschnitt, die Breite des Werts, und das nächste Bild hält an.
  p->SetValue(30);
  p->SetIsIndeterminate(false);
  b.B.Layout();
  EXPECT_EQ(p->Bahnteil()->Clip(), nullptr);
  EXPECT_DOUBLE_EQ(p->Anzeiger()->Lage().Width, 60);
  EXPECT_TRUE(p->Anzeiger()->RenderTransform().IsIdentity());
  b.Bild(4100);
  EXPECT_EQ(b.Teilnehmer(), 0u);
}

TEST(ProgressBar, WenigerBewegungStehtStill) {
  Buehne b;
  // Set before the bar joins the tree, so the bar finds it on arrival and does not register. The
  // segment then rests in the middle: (200 - 80) / 2 = 60.
  Bewegung::SetReduziert(b.B.Wurzel.get(), true);
  auto p = Balken(b, true);
  EXPECT_DOUBLE_EQ(p->Anzeiger()->Lage().Width, 80);
  EXPECT_DOUBLE_EQ(Verschiebung(*p->Anzeiger()), 60);
  EXPECT_EQ(b.Teilnehmer(), 0u);
}

TEST(ProgressBar, TeileNurBeiAenderungGeschrieben) {
  Buehne b;
  auto p = Balken(b, true);
  // This frame sets the start at time 0 and writes the first offset; the subscription follows
  // afterwards so that this write is not counted.
  b.Bild(0);
  int aenderungen = 0;
  auto abo = p->Anzeiger()->Abonniere(
      Visual::RenderTransformProperty,
      [&](VelmorObject&, const graphics::Matrix&, const graphics::Matrix&) { ++aenderungen; });
  // Dieselbe Phase ordnet neu an, schreibt aber nichts.
  b.Bild(2000);
  b.Bild(4000);
  EXPECT_EQ(aenderungen, 0);
  // 100 ms into the third round the phase is 0.05, which moves the segment and causes the single
  // write.
  b.Bild(4100);
  EXPECT_EQ(aenderungen, 1);
}

// Jede der Bedingungen hält die Bewegung beim nächsten Bild an; wieder sichtbar beginnt sie bei 0.
TEST(ProgressBar, HaeltAnUndBeginntNeu) {
  // halte stops the motion and weiter undoes exactly that, so each case ends in its starting
  // state.
  struct Fall {
    std::string name;
    std::function<void(Buehne&, const Ref<ProgressBar>&)> halte, weiter;
  } faelle[] = {
      {"verborgen", [](Buehne&, const Ref<ProgressBar>& p) { p->SetVisibility(Visibility::Hidden); },
       [](Buehne&, const Ref<ProgressBar>& p) { p->SetVisibility(Visibility::Visible); }},
      {"Vorfahr verborgen",
       [](Buehne& b, const Ref<ProgressBar>&) { b.B.Wurzel->SetVisibility(Visibility::Collapsed); },
       [](Buehne& b, const Ref<ProgressBar>&) { b.B.Wurzel->SetVisibility(Visibility::Visible); }},
      {"bestimmt", [](Buehne&, const Ref<ProgressBar>& p) { p->SetIsIndeterminate(false); },
       [](Buehne&, const Ref<ProgressBar>& p) { p->SetIsIndeterminate(true); }},
      {"weniger Bewegung",
       [](Buehne& b, const Ref<ProgressBar>&) { Bewegung::SetReduziert(b.B.Wurzel.get(), true); },
       [](Buehne& b, const Ref<ProgressBar>&) { Bewegung::SetReduziert(b.B.Wurzel.get(), false); }},
      {"abgehängt", [](Buehne& b, const Ref<ProgressBar>& p) { b.B.Wurzel->Entferne(p); },
       [](Buehne& b, const Ref<ProgressBar>& p) { b.B.Wurzel->FuegeHinzu(p); }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Buehne b;
    auto p = Balken(b, true);
    b.Bild(100);
    b.Bild(600);
    EXPECT_DOUBLE_EQ(p->Phase(), 0.25);
    f.halte(b, p);
    // Stopping takes effect with a tick: this frame is where the runner signs off.
    b.Bild(700);
    EXPECT_EQ(b.Teilnehmer(), 0u);
    EXPECT_FALSE(p->Laeufer()->Angemeldet());
    f.weiter(b, p);
    // The layout registers the bar again, but the start is set only by the next tick.
    b.B.Layout();
    EXPECT_EQ(b.Teilnehmer(), 1u);
    // An odd time, so that a kept start would show: counted from 100, the phase would be 0.7275
    // here instead of 0.
    b.Bild(5555);
    EXPECT_EQ(p->Phase(), 0);
    b.Bild(6055);
    EXPECT_DOUBLE_EQ(p->Phase(), 0.25);
  }
}

TEST(ProgressBar, FehlendeTeileGemeldet) {
  // Declared first, so it is listening before anything is built and outlives the stage.
  Fehlersenke senke;
  Buehne b;
  auto p = Neu<ProgressBar>();
  p->SetTemplate(
      ControlTemplate::Fuer<ProgressBar>([](ProgressBar&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        // The template supplies the track but no indicator, so exactly one message is expected.
        // Though indeterminate, the bar must not register, as there is nothing to move.
        return k.Teil("PART_Track", Neu<Border>());
      }));
  p->SetIsIndeterminate(true);
  b.B.Lege(p, 0, 0, 100, 8);
  const auto meldungen = senke.Meldungen();
  ASSERT_EQ(meldungen.size(), 1u);
  EXPECT_NE(meldungen[0].find("PART_Indicator"), std::string::npos) << meldungen[0];
  EXPECT_EQ(p->Anzeiger(), nullptr);
  EXPECT_EQ(b.Teilnehmer(), 0u);
}

// ---- Ring -------------------------------------------------------------------------------------

Ref<ProgressRing> Ring(Buehne& b, bool unbestimmt = true, double kante = 40) {
  // At the default edge of 40 the stroke is 4 thick and the radius 18, so the circle runs from y =
  // 2 at the top to y = 38 at the bottom.
  auto r = Neu<ProgressRing>();
  r->SetIsIndeterminate(unbestimmt);
  b.Eingabe();
  return b.B.Lege(r, 10, 10, kante, kante);
}

// Der Punkt einer kubischen Kurve beim Parameter t.
graphics::Point Kubisch(const graphics::Point* p, double t) {
  const double u = 1 - t;
  return {u * u * u * p[0].X + 3 * u * u * t * p[1].X + 3 * u * t * t * p[2].X + t * t * t * p[3].X,
          u * u * u * p[0].Y + 3 * u * u * t * p[1].Y + 3 * u * t * t * p[2].Y + t * t * t * p[3].Y};
}

TEST(ProgressRing, BoegenLiegenAufDemKreis) {
  constexpr double W = 40, H = 30;
  // The shorter side decides: a tenth of 30 gives thickness 3, and (30 - 3) / 2 = 13.5 keeps the
  // outer edge of the stroke inside the box.
  const double r = ProgressRing::Radius(W, H);
  EXPECT_DOUBLE_EQ(ProgressRing::Dicke(W, H), 3);
  EXPECT_DOUBLE_EQ(r, 13.5);
  // One cubic piece covers at most a quarter circle, so 0.25 needs one, 0.26 already two, and 0.7
  // three.
  struct Fall {
    double anteil;
    std::size_t stuecke;
  } faelle[] = {{0.01, 1}, {0.25, 1}, {0.26, 2}, {0.5, 2}, {0.7, 3}, {0.999, 4}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.anteil);
    const auto bogen = ProgressRing::Bogen(W, H, f.anteil);
    ASSERT_TRUE(bogen);
    // The extra verb is the opening move to the start point at the top.
    ASSERT_EQ(bogen->Verbs().size(), f.stuecke + 1);
    const auto punkte = bogen->Points();
    EXPECT_NEAR(punkte[0].X, W / 2, 1e-12);
    EXPECT_NEAR(punkte[0].Y, H / 2 - r, 1e-12);
    for (std::size_t s = 0; s < f.stuecke; ++s) {
      ASSERT_EQ(bogen->Verbs()[s + 1], graphics::PathVerb::CubicTo);
      // Neighbouring pieces share a point: the end of piece s, at 3 * s + 3, is the start of the
      // next.
      const graphics::Point stueck[4] = {punkte[3 * s], punkte[3 * s + 1], punkte[3 * s + 2],
                                         punkte[3 * s + 3]};
      // 0.125 is exact in binary, so the loop really reaches t = 1 and tests the end point as
      // well.
      for (double t = 0; t <= 1; t += 0.125) {
        const graphics::Point q = Kubisch(stueck, t);
        // Ein Viertelkreis als kubische Kurve weicht höchstens um 0,03 % des Radius ab.
        EXPECT_NEAR(std::hypot(q.X - W / 2, q.Y - H / 2), r, 3e-4 * r);
      }
    }
    // The angle runs clockwise from the top with y pointing down, hence sine for X and minus
    // cosine for Y; a quarter ends at the far right.
    const double ende = 2 * std::numbers::pi * f.anteil;
    EXPECT_NEAR(punkte.back().X, W / 2 + r * std::sin(ende), 1e-9);
    EXPECT_NEAR(punkte.back().Y, H / 2 - r * std::cos(ende), 1e-9);
  }
  // Where there is nothing to draw the result is null, not an empty geometry, so callers must
  // check before using it.
  EXPECT_EQ(ProgressRing::Bogen(W, H, 0), nullptr);
  EXPECT_EQ(ProgressRing::Bogen(W, H, NAN), nullptr);
  EXPECT_EQ(ProgressRing::Bogen(1, 1, 0.5), nullptr);  // Radius 0
  EXPECT_EQ(ProgressRing::Bogen(W, H, 1)->Verbs().back(), graphics::PathVerb::Close);
  // The argument is a step of the motion: the arc grows from 0.1 at step 0 to 0.7 at step 16,
  // which is phase 0.5.
  EXPECT_DOUBLE_EQ(ProgressRing::Laenge(0), 0.1);
  EXPECT_DOUBLE_EQ(ProgressRing::Laenge(16), 0.7);
  EXPECT_NEAR(ProgressRing::Laenge(8), 0.4, 1e-12);
}

TEST(ProgressRing, BestimmterHalbkreis) {
  Buehne b;
  auto r = Ring(b, false);
  r->SetValue(50);
  b.B.Layout();
  EXPECT_EQ(r->Kreisteil()->StrokeThickness(), 4);
  EXPECT_EQ(r->Bogenteil()->StrokeThickness(), 4);
  const auto bogen = r->Bogenteil()->Data();
  ASSERT_TRUE(bogen);
  // An opening move and two quarter pieces, ending at the bottom: 20 + 18 = 38.
  EXPECT_EQ(bogen->Verbs().size(), 3u);
  EXPECT_NEAR(bogen->Points().back().X, 20, 1e-9);
  EXPECT_NEAR(bogen->Points().back().Y, 38, 1e-9);
  EXPECT_TRUE(r->Bogenteil()->RenderTransform().IsIdentity());
  // Derselbe Anteil baut nichts neu; ein neuer schon; Wert 0 zeigt keinen Bogen.
  r->InvalidateArrange();
  b.B.Layout();
  EXPECT_EQ(r->Bogenteil()->Data(), bogen);
  r->SetValue(60);
  b.B.Layout();
  EXPECT_NE(r->Bogenteil()->Data(), bogen);
  r->SetValue(0);
  b.B.Layout();
  EXPECT_EQ(r->Bogenteil()->Data(), nullptr);
  EXPECT_EQ(b.Teilnehmer(), 0u);
}

TEST(ProgressRing, UnbestimmtDrehtSich) {
  Buehne b;
  auto r = Ring(b);
  EXPECT_EQ(b.Teilnehmer(), 1u);
  // Kept for comparing identity: the first frame has to show this very object, and later frames
  // must not rebuild it.
  const auto stufe0 = r->Stufenbogen(0);
  b.Bild(0);
  EXPECT_EQ(r->Bogenteil()->Data(), stufe0);
  b.Bild(1000);
  EXPECT_DOUBLE_EQ(r->Phase(), 0.5);
  EXPECT_EQ(r->Bogenteil()->Data(), r->Stufenbogen(16));
  EXPECT_DOUBLE_EQ(r->GezeigteLaenge(), 0.7);
  // Um 180° um die Mitte gedreht: oben wird unten.
  const graphics::Point oben = r->Bogenteil()->RenderTransform().Transform(20, 2);
  EXPECT_NEAR(oben.X, 20, 1e-9);
  EXPECT_NEAR(oben.Y, 38, 1e-9);
  // Die Bögen der Bewegung entstehen einmal je Grösse.
  b.Bild(1500);
  EXPECT_EQ(r->Stufenbogen(0), stufe0);
  // The arcs depend on the size, so a new size must discard them; the thickness follows to a tenth
  // of 60.
  r->SetWidth(60);
  r->SetHeight(60);
  b.Bild(1600);
  EXPECT_NE(r->Stufenbogen(0), stufe0);
  EXPECT_EQ(r->Kreisteil()->StrokeThickness(), 6);

  // Weniger Bewegung: der stille Viertelbogen, kein Takt mehr.
  Bewegung::SetReduziert(b.B.Wurzel.get(), true);
  b.Bild(1700);
  EXPECT_EQ(r->Bogenteil()->Data(), r->Viertelbogen());
  EXPECT_TRUE(r->Bogenteil()->RenderTransform().IsIdentity());
  EXPECT_EQ(b.Teilnehmer(), 0u);
}

TEST(ProgressRing, InaktivVerborgenOhneTakt) {
  Buehne b;
  auto r = Ring(b);
  b.Bild(0);
  // Being inactive hides both parts, track included, whereas reduced motion leaves a still arc
  // visible.
  r->SetIsActive(false);
  b.Bild(100);
  EXPECT_EQ(r->Kreisteil()->Visibility(), Visibility::Hidden);
  EXPECT_EQ(r->Bogenteil()->Visibility(), Visibility::Hidden);
  EXPECT_EQ(b.Teilnehmer(), 0u);
  r->SetIsActive(true);
  b.B.Layout();
  EXPECT_EQ(r->Bogenteil()->Visibility(), Visibility::Visible);
  EXPECT_EQ(b.Teilnehmer(), 1u);
  // The start is set anew: counted from the old one at 0, the phase would be 0.3885.
  b.Bild(777);
  EXPECT_EQ(r->Phase(), 0);
}

TEST(ProgressRing, VerborgenerVorfahrHaeltAnUndSichtbarBeginntBeiNull) {
  Buehne b;
  auto huelle = b.B.Lege(Neu<Canvas>(), 0, 0, 100, 100);
  auto r = Neu<ProgressRing>();
  r->SetWidth(40);
  r->SetHeight(40);
  huelle->FuegeHinzu(r);
  b.Eingabe();
  b.B.Layout();
  b.Bild(0);
  b.Bild(500);
  EXPECT_DOUBLE_EQ(r->Phase(), 0.25);
  // Only the parent is hidden; the ring's own Visibility is untouched, so it must take its
  // ancestors into account.
  huelle->SetVisibility(Visibility::Hidden);
  b.Bild(600);
  EXPECT_EQ(b.Teilnehmer(), 0u);
  huelle->SetVisibility(Visibility::Visible);
  // No layout or tick in between: the parent becoming visible must by itself register the ring
  // again.
  EXPECT_EQ(b.Teilnehmer(), 1u);
  b.Bild(900);
  EXPECT_EQ(r->Phase(), 0);
}

TEST(ProgressRing, FehlendeTeileGemeldet) {
  Fehlersenke senke;
  Buehne b;
  auto r = Neu<ProgressRing>();
  // The bare element has neither part, so both are reported, the track first, and the ring stays
  // off the tick although it is active and indeterminate by default.
  r->SetTemplate(ControlTemplate::Fuer<ProgressRing>(
      [](ProgressRing&, VorlagenKontext&) -> Ref<FrameworkElement> { return Neu<FrameworkElement>(); }));
  b.B.Lege(r, 0, 0, 40, 40);
  const auto meldungen = senke.Meldungen();
  ASSERT_EQ(meldungen.size(), 2u);
  EXPECT_NE(meldungen[0].find("PART_Bahn"), std::string::npos) << meldungen[0];
  EXPECT_NE(meldungen[1].find("PART_Bogen"), std::string::npos) << meldungen[1];
  EXPECT_EQ(b.Teilnehmer(), 0u);
}

}  // namespace
}  // namespace velmor::ui::test
