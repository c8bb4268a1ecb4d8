// Finger im Bildlaufbereich, gesendet über ein Fenster des Headless-Hosts und die Fensterbindung:
// die Schwelle von 8 Einheiten, die Maus schiebt nie, ein verschachteltes Paar gibt den Finger an
// der Kante des inneren an den äusseren, ein Druck auf eine Leiste, Loslassen nach Ruhe, ein
// Wischen, das gleitet, abfällt und endet, ein zweiter Finger, ein Druck, der das Gleiten anhält,
// und die 16 Takte derselben Zeit.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <optional>

#include "ui/controls/basic/ScrollBar.h"
#include "ui/core/Gesten.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/layout/ScrollViewer.h"
#include "ui/layout/StackPanel.h"
#include "ui/layout/tests/Rollprobe.h"

namespace velmor::ui::test {
namespace {

struct Finger {
  // Mit Hülle liegt der Bereich in ihr, und sie ist der Inhalt des Fensters.
  explicit Finger(const Ref<UIElement>& inhalt, const Ref<Panel>& huelle = nullptr, double b = 200,
                  double h = 100)
      : S(Neu<ScrollViewer>()) {
    ScrollBar::MeldeBildlaufleistenAn();
    S->SetContent(inhalt);
    if (huelle)
      huelle->Children().Add(S);
    FensterOptionen o{std::nullopt, b, h, true};
    Fenster = Host.ErzeugeHeadlessFenster(&o);
    Bindung =
        Fensterbindung::Erzeuge(Fenster, huelle ? Ref<UIElement>(huelle) : Ref<UIElement>(S), std::nullopt);
    Bild(0);
  }
  ~Finger() {
    if (Bindung)
      Bindung->Dispose();
  }
  // Ein Bild, wenn eines angefordert ist.
  bool Bild(std::int64_t zeit) { return Fenster->Takt(zeit); }
  void Zeiger(EingabeArt art, double x, double y, std::int64_t zeit, std::uint32_t id = 1,
              ZeigerArt wer = ZeigerArt::Touch) {
    const ZeigerTasten t = art == EingabeArt::ZeigerLosgelassen ? ZeigerTasten::Keine : ZeigerTasten::Links;
    Fenster->Sende(
        EingabeEreignis::Zeiger(art, id, wer, t, ZeigerTasten::Links, ModifierKeys::None, zeit, x, y, 1));
    Bild(zeit);
  }
  void Druck(double x, double y, std::int64_t zeit, std::uint32_t id = 1, ZeigerArt wer = ZeigerArt::Touch) {
    Zeiger(EingabeArt::ZeigerGedrueckt, x, y, zeit, id, wer);
  }
  void Zug(double x, double y, std::int64_t zeit, std::uint32_t id = 1, ZeigerArt wer = ZeigerArt::Touch) {
    Zeiger(EingabeArt::ZeigerBewegt, x, y, zeit, id, wer);
  }
  void Los(double x, double y, std::int64_t zeit, std::uint32_t id = 1) {
    Zeiger(EingabeArt::ZeigerLosgelassen, x, y, zeit, id);
  }
  // Ein Finger bei x = 50: Druck bei ys[0] zur Zeit t, je 10 ms später die weiteren Punkte,
  // losgelassen am letzten zur Zeit los.
  void Wische(std::initializer_list<double> ys, std::int64_t t, std::int64_t los) {
    const double* y = ys.begin();
    Druck(50, *y, t);
    while (++y != ys.end())
      Zug(50, *y, t += 10);
    Los(50, ys.end()[-1], los);
  }
  EingabeVerwaltung& Eingabe() const { return Bindung->Eingabe(); }

  HeadlessHost Host;
  Ref<ScrollViewer> S;
  std::shared_ptr<HeadlessFenster> Fenster;
  std::shared_ptr<Fensterbindung> Bindung;
};

TEST(ScrollViewerFinger, SchwelleUndRichtung) {
  struct Fall {
    const char* Name;
    double Dx, Dy;
    ZeigerArt Wer;
    bool Schiebt;
    double Versatz;
  };
  const Fall faelle[] = {
      {"8 nach oben", 0, -8, ZeigerArt::Touch, false, 0},
      {"9 nach oben", 0, -9, ZeigerArt::Touch, true, 9},
      {"9 zur gesperrten Seite", -9, 0, ZeigerArt::Touch, false, 0},
      {"9 zur Kante, an der er steht", 0, 9, ZeigerArt::Touch, false, 0},
      {"Maus", 0, -30, ZeigerArt::Maus, false, 0},
      {"Stift", 0, -30, ZeigerArt::Stift, false, 0},
  };
  for (const Fall& f : faelle) {
    Finger g(NeuesFeld(200, 1000));
    g.Druck(50, 50, 0, 1, f.Wer);
    g.Zug(50 + f.Dx, 50 + f.Dy, 10, 1, f.Wer);
    EXPECT_EQ(g.S->Gefangen(), f.Schiebt) << f.Name;
    EXPECT_EQ(g.Eingabe().Fang(1) == g.S.get(), f.Schiebt) << f.Name;
    EXPECT_EQ(g.S->Offset().Y, f.Versatz) << f.Name;
    // Einmal gefangen, folgt der Versatz dem Finger ab dem Druckpunkt, auch zurück unter die Schwelle.
    if (f.Schiebt) {
      g.Zug(50, 46, 20);
      EXPECT_EQ(g.S->Offset().Y, 4) << f.Name;
      EXPECT_TRUE(g.S->SchiebtFinger(1));
      EXPECT_TRUE(Gesten::RollHaken().SchiebtFinger(*g.S, 1));
    }
  }
}

TEST(ScrollViewerFinger, VerschachteltGibtDerInnereAnDerKanteAb) {
  Verschachtelt v;
  const Ref<ScrollViewer>& innen = v.Innen;
  Finger g(v.Stapel);
  // Der innere kann nach unten: er nimmt den Finger, der äussere bleibt.
  g.Druck(50, 80, 0);
  g.Zug(50, 60, 10);
  EXPECT_TRUE(innen->Gefangen());
  EXPECT_FALSE(g.S->Gefangen());
  EXPECT_EQ(innen->Offset().Y, 20);
  EXPECT_EQ(g.S->Offset().Y, 0);
  // Weit über seine Kante hinaus behält er ihn bis zum Loslassen.
  g.Zug(50, -2000, 20);
  EXPECT_EQ(innen->Offset().Y, 900);
  EXPECT_EQ(g.S->Offset().Y, 0);
  g.Los(50, -2000, 400);
  EXPECT_FALSE(innen->Verfolgt());
  EXPECT_FALSE(innen->Gleitet());
  // Jetzt steht der innere an der Kante: derselbe Zug geht an den äusseren.
  g.Druck(50, 80, 500);
  g.Zug(50, 60, 510);
  EXPECT_FALSE(innen->Gefangen());
  EXPECT_TRUE(g.S->Gefangen());
  EXPECT_EQ(innen->Offset().Y, 900);
  EXPECT_EQ(g.S->Offset().Y, 20);
  // Zurück kann der innere wieder, aber der äussere hat den Finger.
  g.Zug(50, 90, 520);
  EXPECT_EQ(innen->Offset().Y, 900);
  EXPECT_EQ(g.S->Offset().Y, 0);
  g.Los(50, 90, 900);
  // Der Fang geht verloren: kein Schieben und kein Gleiten mehr.
  g.Druck(50, 80, 1000);
  g.Zug(50, 60, 1010);
  ASSERT_TRUE(g.S->Gefangen());
  g.Eingabe().GibFrei(g.S.get(), 1);
  EXPECT_FALSE(g.S->Verfolgt());
  EXPECT_FALSE(g.S->Gefangen());
}

TEST(ScrollViewerFinger, DruckAufDieLeisteSchiebtNie) {
  Finger g(NeuesFeld(200, 1000));
  ASSERT_NE(g.S->VertikaleLeiste(), nullptr);
  const graphics::Rect l = g.S->VertikaleLeiste()->Endlage();
  const double x = l.X + l.Width / 2;
  g.Druck(x, 50, 0);
  EXPECT_FALSE(g.S->Verfolgt());
  g.Zug(x, 20, 10);
  EXPECT_FALSE(g.S->Gefangen());
}

TEST(ScrollViewerFinger, LoslassenNachRuheGleitetNicht) {
  Finger g(NeuesFeld(200, 10000));
  g.Wische({90, 60, 30}, 0, 121);
  EXPECT_EQ(g.S->Geschwindigkeit().Y, 0);
  EXPECT_FALSE(g.S->Gleitet());
  EXPECT_EQ(g.Eingabe().TaktTeilnehmerAnzahl(), 0u);
}

TEST(ScrollViewerFinger, WischenGleitetFaelltAbUndEndet) {
  Finger g(NeuesFeld(200, 100000));
  g.Wische({90, 70, 50}, 0, 30);
  ASSERT_TRUE(g.S->Gleitet());
  EXPECT_EQ(g.S->Geschwindigkeit().Y, 2000);
  EXPECT_EQ(g.S->Offset().Y, 40);
  // Ein Bild nach 16 ms: 2000 × 0,016 weiter, dann der Abfall um e^(−4 × 0,016).
  ASSERT_TRUE(g.Bild(46));
  EXPECT_DOUBLE_EQ(g.S->Offset().Y, 40 + 2000 * 0.016);
  EXPECT_DOUBLE_EQ(g.S->Geschwindigkeit().Y, 2000 * std::exp(-4 * 0.016));
  // Ein langer Aussetzer zählt höchstens 0,1 s.
  const double vorher = g.S->Offset().Y, v = g.S->Geschwindigkeit().Y;
  ASSERT_TRUE(g.Bild(2046));
  EXPECT_DOUBLE_EQ(g.S->Offset().Y, vorher + v * 0.1);
  // Bis unter 20 Einheiten je Sekunde; dann kommt kein Bild mehr.
  std::int64_t t = 2046;
  int bilder = 0;
  while (g.Bild(t += 16) && bilder < 10000)
    ++bilder;
  EXPECT_LT(bilder, 10000);
  EXPECT_FALSE(g.S->Gleitet());
  EXPECT_EQ(g.S->Geschwindigkeit().Y, 0);
  EXPECT_EQ(g.Eingabe().TaktTeilnehmerAnzahl(), 0u);

  // An der Kante endet es sofort.
  Finger k(NeuesFeld(200, 300));
  k.Wische({90, 60, 20}, 0, 30);
  ASSERT_TRUE(k.S->Gleitet());
  std::int64_t z = 30;
  while (k.Bild(z += 16) && z < 10000) {
  }
  EXPECT_EQ(k.S->Offset().Y, 200);
  EXPECT_LT(z, 200);
  EXPECT_FALSE(k.S->Gleitet());
}

TEST(ScrollViewerFinger, ZweiterFingerUndDruckImGleiten) {
  Finger g(NeuesFeld(200, 100000));
  g.Druck(50, 90, 0, 1);
  g.Zug(50, 60, 10, 1);
  ASSERT_TRUE(g.S->Gefangen());
  // Der zweite Finger drückt und zieht: nichts davon zählt.
  g.Druck(20, 50, 15, 2);
  g.Zug(20, 10, 18, 2);
  EXPECT_EQ(g.S->Offset().Y, 30);
  g.Zug(50, 40, 20, 1);
  EXPECT_EQ(g.S->Offset().Y, 50);
  g.Los(20, 10, 22, 2);
  EXPECT_TRUE(g.S->Gefangen());
  g.Los(50, 40, 25, 1);
  ASSERT_TRUE(g.S->Gleitet());
  g.Bild(41);
  // Ein neuer Druck hält das Gleiten an.
  g.Druck(50, 50, 50, 3);
  EXPECT_FALSE(g.S->Gleitet());
  EXPECT_EQ(g.S->Geschwindigkeit().Y, 0);
  const double halt = g.S->Offset().Y;
  g.Bild(66);
  EXPECT_EQ(g.S->Offset().Y, halt);
  EXPECT_EQ(g.Eingabe().TaktTeilnehmerAnzahl(), 0u);
}

TEST(ScrollViewerFinger, SechzehnTakteOhneZeit) {
  Finger g(NeuesFeld(200, 100000));
  g.Wische({90, 50}, 0, 20);
  ASSERT_TRUE(g.S->Gleitet());
  // Ein Takt mit Zeit setzt die Zählung zurück (das Bild des Loslassens war schon einer ohne).
  EXPECT_TRUE(g.S->Takt(21));
  for (int i = 0; i < 16; ++i)
    EXPECT_TRUE(g.S->Takt(21)) << i;
  EXPECT_TRUE(g.S->Gleitet());
  EXPECT_FALSE(g.S->Takt(21));
  EXPECT_FALSE(g.S->Gleitet());
  EXPECT_FALSE(g.S->Takt(40));

  // Eine andere Eingabeverwaltung beendet es ebenso.
  g.Wische({90, 50}, 100, 120);
  ASSERT_TRUE(g.S->Gleitet());
  g.Bindung->Dispose();
  g.Bindung.reset();
  EXPECT_FALSE(g.S->Takt(136));
  EXPECT_FALSE(g.S->Gleitet());
}

TEST(ScrollViewerFinger, ScheiternderTaktBeendetDasGleiten) {
  auto liste = Neu<Zeilenliste>();
  liste->Hoehen.SetGrundhoehe(20);
  liste->Hoehen.SetAnzahl(100000);
  Finger g(liste);
  g.Druck(50, 90, 0);
  g.Zug(50, 50, 10);
  EXPECT_EQ(g.S->Offset().Y, 40);
  g.Los(50, 50, 20);
  ASSERT_TRUE(g.S->Gleitet());
  liste->Scheitere = true;
  EXPECT_THROW(g.S->Takt(36), base::UngueltigeOperationFehler);
  EXPECT_FALSE(g.S->Gleitet());
  EXPECT_EQ(g.S->Geschwindigkeit().Y, 0);
  EXPECT_FALSE(g.S->Takt(52));
}

TEST(ScrollViewerFinger, GestenLassenDemBereichDenFinger) {
  // Eine Hülle, die selbst senkrecht manipuliert werden will, um einen Bereich der Höhe 100.
  auto huelle = Neu<StackPanel>();
  huelle->SetManipulationMode(ManipulationModes::TranslateY);
  Finger g(NeuesFeld(200, 1000), huelle);
  g.S->SetHeight(100);
  g.Bild(1);
  g.Druck(50, 80, 10);
  g.Zug(50, 40, 20);
  g.Zug(50, 30, 30);
  const Gesten::Verfolgung& v = Gesten::Hole(*g.Bindung->Fensterwurzel());
  EXPECT_TRUE(g.S->Gefangen());
  EXPECT_EQ(g.S->Offset().Y, 50);
  EXPECT_FALSE(v.Gestartet());
  g.Los(50, 30, 300);
  // Am oberen Rand kann der Bereich nicht nach oben: die Manipulation der Hülle beginnt.
  g.S->ScrolleZu(0, 0);
  g.Bild(310);
  g.Druck(50, 40, 320);
  g.Zug(50, 80, 330);
  EXPECT_FALSE(g.S->Gefangen());
  EXPECT_TRUE(v.Gestartet());
  EXPECT_EQ(g.S->Offset().Y, 0);
}

}  // namespace
}  // namespace velmor::ui::test
