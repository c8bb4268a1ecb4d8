/*
 * Runs the tooltip service against simulated time and input. The tests put the pointer on elements
 * of a Hinweisfenster, advance the clock with Bild() and read through Gezeigt() what the overlay
 * layer shows at that moment. Spiele() does this for whole tables of steps, while later tests look
 * directly at the service of the window root, its entry, its target and its registration for frame
 * ticks. Input has to come before the frame, because a waiting tip appears in a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/basic/Button.h"
#include "ui/controls/popups/ToolTip.h"
#include "ui/controls/popups/ToolTipService.h"
#include "ui/controls/popups/tests/Klappfenster.h"
#include "ui/core/Zeichenkette.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui::test {
namespace {

using Dienst = ToolTipService::Dienst;

// Der Text des gezeigten Hinweises, leer wenn keiner auf der Ebene steht.
std::string Gezeigt(Klappfenster& f) {
  // Bestehender() may return nothing, so each link from the service to the open entry is tested
  // before use. Content that is not a text gives "(Element)", which keeps it apart from the empty
  // result for no tip.
  const Ref<Dienst> d = ToolTipService::Bestehender(f.W.get());
  if (!d || !d->Gezeigt() || !d->Eintrag() || !d->Eintrag()->IstOffen())
    return "";
  const std::string* text = Zeichenkette::TextVon(d->Gezeigt()->Content().get());
  return text ? *text : "(Element)";
}

// A spans x 10 to 110 and B 110 to 210, so the pointer can pass from one to the other without a
// gap. Luecke carries no tip and serves as the place in between. Unten lies at y 370 to 400, too
// low for a tip under the pointer.
struct Hinweisfenster : Klappfenster {
  Ref<Button> A = Setze(Neu<Button>(), 10, 10, 100, 30);
  Ref<Border> B = Feld(110, 10, 100, 30);
  Ref<Border> Luecke = Feld(300, 10, 50, 30);
  Ref<Border> Unten = Feld(10, 370, 100, 30);
  Hinweisfenster() {
    A->SetTemplate(Flaechenvorlage());
    ToolTipService::SetToolTip(A.get(), "Hinweis A");
    ToolTipService::SetToolTip(B.get(), "Hinweis B");
    ToolTipService::SetToolTip(Unten.get(), "Hinweis unten");
    Layout();
  }
};

enum class Tat { Nichts, AufA, InA, AufB, Luecke, Druck, Rad, Taste, Beruehrt };

// One row of a script: the time in milliseconds, the input made at that time, and the text that
// must show after the frame drawn at the same time.
struct Schritt {
  std::int64_t Zeit;
  Tat Was;
  std::string Erwartet;
};

// Plays a script in a new window. Each step sets the clock, sends its input and draws one frame at
// the same time before comparing, so a tip due at 1400 is seen in the row for 1400. State carries
// over from row to row, so the times must rise.
void Spiele(const std::vector<Schritt>& schritte, const char* name) {
  Hinweisfenster f;
  for (const Schritt& s : schritte) {
    f.Zeit = s.Zeit;
    const graphics::Point a = Klappfenster::Mitte(*f.A);
    switch (s.Was) {
      case Tat::Nichts:
        break;
      case Tat::AufA:
        f.Bewege(a);
        break;
      case Tat::InA:
        // A measures 100 × 30, so a point 7 and 3 away from its centre is still inside it.
        f.Bewege({a.X + 7, a.Y + 3});
        break;
      case Tat::AufB:
        f.Bewege(*f.B);
        break;
      case Tat::Luecke:
        f.Bewege(*f.Luecke);
        break;
      case Tat::Druck:
        f.Klick(a);
        break;
      case Tat::Rad:
        f.Rad(a);
        break;
      case Tat::Taste:
        f.A->Focus();
        f.Taste(Key::Space);
        f.TasteLos(Key::Space);
        break;
      case Tat::Beruehrt:
        f.Bewege(a, ZeigerArt::Touch);
        break;
    }
    f.Bild(s.Zeit);
    EXPECT_EQ(Gezeigt(f), s.Erwartet) << name << " bei " << s.Zeit;
  }
}

TEST(ToolTipService, ZeitenAlsTafel) {
  // The rows sit on both sides of the limits. The wait is 400: entered at 1000, nothing at 1399,
  // shown at 1400. A gap of 90 still counts as a direct change to the neighbour, while a gap of
  // 101 starts the full wait again, 10001 + 400 = 10401.
  Spiele(
      {
          {1000, Tat::AufA, ""},
          {1399, Tat::Nichts, ""},
          {1400, Tat::Nichts, "Hinweis A"},
          {3000, Tat::InA, "Hinweis A"},  // Bewegen im Element verschiebt nichts
          {6399, Tat::Nichts, "Hinweis A"},
          {6400, Tat::Nichts, ""},  // 5000 nach dem Zeigen
          {9000, Tat::InA, ""},     // kommt auf demselben Element nicht wieder
          {9100, Tat::AufB, ""},    // lange nach dem Verbergen: volle Wartezeit
          {9499, Tat::Nichts, ""},
          {9500, Tat::Nichts, "Hinweis B"},
          {9600, Tat::AufA, "Hinweis A"},  // direkt zum Nachbarn: im nächsten Bild
          {9700, Tat::Luecke, ""},
          {9790, Tat::AufB, "Hinweis B"},  // über eine Lücke in 90 ms
          {9900, Tat::Luecke, ""},
          {10001, Tat::AufA, ""},  // 101 ms Lücke: wieder 400 ms
          {10017, Tat::Nichts, ""},
          {10400, Tat::Nichts, ""},
          {10401, Tat::Nichts, "Hinweis A"},
      },
      "Zeiten");
}

TEST(ToolTipService, DruckRadTasteVerbergenAuchBehandelt) {
  // All three inputs go to A, a Button, which has its own use for clicks and Space. The tip must
  // stay away afterwards, even at 9000 when the pointer moves within A.
  for (const Tat t : {Tat::Druck, Tat::Rad, Tat::Taste})
    Spiele(
        {
            {1000, Tat::AufA, ""},
            {1400, Tat::Nichts, "Hinweis A"},
            {1500, t, ""},
            {2000, Tat::Nichts, ""},
            {9000, Tat::InA, ""},
        },
        "Verbergen");
}

TEST(ToolTipService, WartenderHinweisVerschwindetBeimDruck) {
  // The press at 1200 falls into the wait that would end at 1400. It cancels the tip for good and
  // does not just delay it.
  Spiele({{1000, Tat::AufA, ""}, {1200, Tat::Druck, ""}, {1400, Tat::Nichts, ""}, {5000, Tat::Nichts, ""}},
         "Wartend");
}

TEST(ToolTipService, BeruehrungOeffnetNie) {
  Spiele({{1000, Tat::Beruehrt, ""}, {1400, Tat::Nichts, ""}, {3000, Tat::Nichts, ""}}, "Finger");
}

TEST(ToolTipService, LageUnterUndUeberDemZeiger) {
  Hinweisfenster f;
  f.Bewege(graphics::Point{30, 20});
  f.Bild(1400);
  ASSERT_EQ(Gezeigt(f), "Hinweis A");
  const Ref<Dienst> d = ToolTipService::Bestehender(f.W.get());
  // The tip starts at the x of the pointer and 20 below it: pointer (30, 20) gives (30, 40).
  graphics::Rect r = Klappfenster::Kasten(*d->Gezeigt());
  EXPECT_DOUBLE_EQ(r.X, 30);
  EXPECT_DOUBLE_EQ(r.Y, 40);

  // Am unteren Rand kippt er über den Zeiger.
  f.Zeit = 5000;
  f.Bewege(graphics::Point{40, 390});
  f.Bild(5400);
  ASSERT_EQ(Gezeigt(f), "Hinweis unten");
  r = Klappfenster::Kasten(*d->Gezeigt());
  // Flipped, the tip ends 4 above the pointer. Its height depends on the text, so it is taken from
  // the laid out box, which must have one.
  ASSERT_GT(r.Height, 0);
  EXPECT_DOUBLE_EQ(r.X, 40);
  EXPECT_DOUBLE_EQ(r.Y, 390 - r.Height - 4);
}

TEST(ToolTipService, PlatzierenRechtsNachLinks) {
  Hinweisfenster f;
  f.A->SetFlowDirection(FlowDirection::RightToLeft);
  auto e = Neu<ToolTipService::ToolTipEintrag>(f.A);
  struct Fall {
    double Px, Py, Kb, Kh;
    graphics::Point Lage;
  };
  // From right to left the tip ends at the pointer: 200 - 80 = 120. At 50 that would give -30, so
  // it starts at the pointer instead. In the third case 390 + 20 + 20 exceeds the height of 400,
  // so the tip goes above: 390 - 20 - 4 = 366.
  for (const Fall& c : {Fall{200, 50, 80, 20, {120, 70}}, Fall{50, 50, 80, 20, {50, 70}},
                        Fall{200, 390, 80, 20, {120, 366}}}) {
    e->Zeiger = {c.Px, c.Py};
    const graphics::Point p = e->Platziere(600, 400, c.Kb, c.Kh);
    EXPECT_DOUBLE_EQ(p.X, c.Lage.X) << c.Px;
    EXPECT_DOUBLE_EQ(p.Y, c.Lage.Y) << c.Py;
  }
}

TEST(ToolTipService, DauernGeprueft) {
  Hinweisfenster f;
  EXPECT_ANY_THROW(f.A->SetValue(ToolTipService::InitialShowDelayProperty, 60001));
  EXPECT_ANY_THROW(f.A->SetValue(ToolTipService::ShowDurationProperty, -1));
  // The refused value leaves the default of 400 in place; 60000 and 0 are both accepted.
  EXPECT_EQ(ToolTipService::Lies(f.A.get(), ToolTipService::InitialShowDelayProperty), 400);
  f.A->SetValue(ToolTipService::InitialShowDelayProperty, 60000);
  f.A->SetValue(ToolTipService::InitialShowDelayProperty, 0);
  // Jedes Element liest seine eigene Dauer; 0 zeigt im ersten Bild.
  f.Bewege(*f.A);
  f.Bild(1000);
  EXPECT_EQ(Gezeigt(f), "Hinweis A");
  EXPECT_EQ(ToolTipService::Lies(f.B.get(), ToolTipService::InitialShowDelayProperty), 400);
}

TEST(ToolTipService, FehlendesElement) {
  for (const char* m : {"set", "lies"}) {
    try {
      if (std::string(m) == "set")
        ToolTipService::SetToolTip(nullptr, "x");
      else
        ToolTipService::Lies(static_cast<VelmorObject*>(nullptr), ToolTipService::ShowDurationProperty);
      ADD_FAILURE() << m;
    } catch (const base::ArgumentNullFehler& e) {
      EXPECT_NE(std::string(e.what()).find("element"), std::string::npos) << m;
    }
  }
}

TEST(ToolTipService, EigenerToolTipUndToolTipInFremdemBaum) {
  Hinweisfenster f;
  auto eigener = Neu<ToolTip>();
  eigener->SetContent("selbst");
  ToolTipService::SetToolTip(f.B.get(), eigener);
  f.Bewege(*f.B);
  f.Bild(1400);
  EXPECT_EQ(Gezeigt(f), "selbst");
  const Ref<Dienst> d = ToolTipService::Bestehender(f.W.get());
  // A ToolTip set by the caller is shown itself, not copied into the tip that the service owns.
  EXPECT_EQ(d->Gezeigt(), eigener);
  EXPECT_NE(d->EigenerTip(), eigener);
  EXPECT_EQ(d->EigenerTip()->AutomationDaten().Rolle(), AutomationRolle::QuickInfo);
  EXPECT_FALSE(eigener->GetValue(UIElement::FocusableProperty));
  EXPECT_FALSE(eigener->IsHitTestVisible());
  EXPECT_EQ(eigener->Padding(), (Thickness{8, 5, 8, 7}));

  // Ein ToolTip, der schon anderswo hängt, zeigt nichts.
  auto fremd = Neu<ToolTip>();
  fremd->SetContent("fremd");
  auto panel = f.Setze(Neu<StackPanel>(), 400, 200, 50, 50);
  panel->FuegeHinzu(fremd);
  ToolTipService::SetToolTip(f.A.get(), fremd);
  f.Zeit = 6000;
  f.Bewege(*f.A);
  // One frame directly after the move and one past the full wait of 400, so the tip may appear
  // neither by the quick change nor by the normal wait.
  f.Bild(6001);
  f.Bild(6500);
  EXPECT_EQ(Gezeigt(f), "");
  EXPECT_EQ(fremd->VisualParent(), panel);
}

TEST(ToolTipService, Hilfetext) {
  Hinweisfenster f;
  auto e = f.Feld(0, 200, 10, 10);
  ToolTipService::SetToolTip(e.get(), "eins");
  EXPECT_EQ(e->AutomationDaten().HelpText(), "eins");
  ToolTipService::SetToolTip(e.get(), "zwei");
  EXPECT_EQ(e->AutomationDaten().HelpText(), "zwei");
  ToolTipService::SetToolTip(e.get(), Neu<ToolTip>());
  EXPECT_EQ(e->AutomationDaten().HelpText(), "");

  // A help text set by hand wins: tips neither replace it nor clear it when they are removed.
  auto g = f.Feld(20, 200, 10, 10);
  g->AutomationDaten().SetHelpText("eigens");
  ToolTipService::SetToolTip(g.get(), "eins");
  ToolTipService::SetToolTip(g.get(), "zwei");
  g->ClearValue(ToolTipService::ToolTipProperty);
  EXPECT_EQ(g->AutomationDaten().HelpText(), "eigens");
}

TEST(ToolTipService, HinweisFaelltWegWaehrendErWartet) {
  Hinweisfenster f;
  f.Bewege(*f.B);
  f.Bild(1100);
  f.B->ClearValue(ToolTipService::ToolTipProperty);
  f.Bild(1400);
  const Ref<Dienst> d = ToolTipService::Bestehender(f.W.get());
  EXPECT_EQ(Gezeigt(f), "");
  EXPECT_FALSE(d->Gezeigt());
  EXPECT_FALSE(d->Ziel());
  // With the tip gone, the service gives up its target and leaves the frame clock, so an idle
  // window has no participant left.
  EXPECT_FALSE(d->Taktet());
  EXPECT_EQ(f.V.TaktTeilnehmerAnzahl(), 0u);
}

TEST(ToolTipService, BesitzerVerlaesstDenBaum) {
  Hinweisfenster f;
  f.Bewege(*f.B);
  f.Bild(1400);
  ASSERT_EQ(Gezeigt(f), "Hinweis B");
  const Ref<Dienst> d = ToolTipService::Bestehender(f.W.get());
  // Held here because the checks below need the entry after it has closed.
  const Ref<ToolTipService::ToolTipEintrag> e = d->Eintrag();
  f.Inhalt->Children().Remove(f.B);
  f.Layout();
  EXPECT_FALSE(e->IstOffen());
  EXPECT_FALSE(e->Child());
  f.Bild(1500);
  EXPECT_FALSE(d->Ziel());
  EXPECT_FALSE(d->Taktet());
}

TEST(ToolTipService, VolleEbene) {
  Hinweisfenster f;
  auto besitzer = f.Feld(500, 300, 10, 10);
  std::vector<Ref<OverlayEintrag>> voll;
  // voll keeps the entries so that leere() can close exactly these and make room again.
  for (int i = 0; i < OverlayEbene::kMaxEintraege; ++i) {
    voll.push_back(Neu<OverlayEintrag>(besitzer));
    f.W->Ebene().Oeffne(voll.back());
  }
  const auto leere = [&] {
    for (auto& e : voll)
      f.W->Ebene().Schliesse(e);
  };
  {
    // Gemeldet und behandelt: der Hinweis bleibt verborgen, der Dienst macht weiter.
    Fehlersenke senke(true);
    f.Bewege(*f.B);
    f.Bild(1400);
    EXPECT_EQ(senke.Anzahl(), 1u);
    EXPECT_EQ(Gezeigt(f), "");
    EXPECT_EQ(f.V.TaktTeilnehmerAnzahl(), 0u);
  }
  {
    // Unbehandelt läuft der Fehler aus dem Bildtakt; die nächste Bewegung meldet neu an.
    Fehlersenke senke(false);
    f.Zeit = 2000;
    f.Bewege(*f.A);
    // Even when the exception escapes from the frame, the service has to have left the clock.
    EXPECT_ANY_THROW(f.V.Takt(2400));
    EXPECT_EQ(f.V.TaktTeilnehmerAnzahl(), 0u);
  }
  leere();
  f.Zeit = 3000;
  f.Bewege(*f.B);
  f.Bild(3400);
  EXPECT_EQ(Gezeigt(f), "Hinweis B");
}

TEST(ToolTipService, TaktetNurWennEtwasWartetOderSteht) {
  Hinweisfenster f;
  f.Bewege(*f.Luecke);
  EXPECT_EQ(f.V.TaktTeilnehmerAnzahl(), 0u);
  f.Bewege(*f.B);
  // The service is registered while a tip waits or stands, and leaves when the show duration ends
  // at 1400 + 5000 = 6400.
  EXPECT_EQ(f.V.TaktTeilnehmerAnzahl(), 1u);
  f.Bild(1400);
  EXPECT_EQ(f.V.TaktTeilnehmerAnzahl(), 1u);
  f.Bild(6400);
  EXPECT_EQ(f.V.TaktTeilnehmerAnzahl(), 0u);
  // Nur die Wurzel genau dieser Klasse hat einen Dienst.
  EXPECT_FALSE(ToolTipService::Von(f.B.get()));
  EXPECT_EQ(ToolTipService::Von(f.W.get()), ToolTipService::Von(f.W.get()));
}

}  // namespace
}  // namespace velmor::ui::test
