// Der schrittweise Auswahlrahmen gegen den schlichten Neuaufbau: erst Rahmenauswahl allein über
// zufällige Rechtecke und Rahmen (Kanten auf gemeinsamen Gitterwerten, NaN, unendlich), dann die Fläche
// im Testfenster, deren Rahmen über die Eingabeverwaltung läuft, während zwischen den Schritten Knoten
// wandern, wachsen, einklappen, kommen und gehen, die Auswahl von aussen wechselt und die Ansicht rollt.
// Nach jedem Schritt gleichen Liste, Reihenfolge, IsSelected und die Zahl der Meldungen dem, was der
// vollständige Neuaufbau mit einem Vergleich wie in Setze ergäbe.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <unordered_set>
#include <vector>

#include "graphics/Brush.h"
#include "ui/controls/diagram/DiagrammFlaeche.h"
#include "ui/controls/diagram/Rahmenauswahl.h"
#include "ui/controls/diagram/tests/Diagrammprobe.h"
#include "ui/controls/diagram/tests/Leinwand.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Border.h"
#include "ui/core/Trefferrahmen.h"

namespace velmor::ui::test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kUnendlich = std::numeric_limits<double>::infinity();

TEST(Rahmenauswahl, SchritteGleichenDemVollenVergleich) {
  for (std::uint32_t saat = 1; saat <= 40; ++saat) {
    SCOPED_TRACE(saat);
    std::mt19937 z(saat);
    const auto gitter = [&z](int n) {
      return static_cast<double>(std::uniform_int_distribution<int>(0, n)(z)) * 5;
    };
    const std::size_t n = std::uniform_int_distribution<std::size_t>(0, 300)(z);
    std::vector<graphics::Rect> r;
    std::vector<Rahmenauswahl::Art> arten;
    for (std::size_t i = 0; i < n; ++i) {
      r.push_back({gitter(40), gitter(40), gitter(6), gitter(6)});
      const int a = std::uniform_int_distribution<int>(0, 9)(z);
      arten.push_back(a == 0 ? Rahmenauswahl::Art::Ausgeschlossen
                             : (a == 1 ? Rahmenauswahl::Art::Lebend : Rahmenauswahl::Art::Fest));
    }
    if (n > 2)
      r[1].Width = kNaN;  // nie drin, auch nicht sortierbar
    Rahmenauswahl rahmen;
    rahmen.Baue(r, arten);
    std::vector<std::uint8_t> drin(n, 0);
    std::vector<std::uint32_t> rein, raus;
    for (int schritt = 0; schritt < 60; ++schritt) {
      Rahmenauswahl::Grenzen g{gitter(44) - 10, gitter(44) - 10, gitter(44) - 10, gitter(44) - 10};
      if (g.X0 > g.X1)
        std::swap(g.X0, g.X1);
      if (g.Y0 > g.Y1)
        std::swap(g.Y0, g.Y1);
      const int sonder = std::uniform_int_distribution<int>(0, 19)(z);
      if (sonder == 0)
        g.X1 = kNaN;
      else if (sonder == 1)
        g.X0 = -kUnendlich;
      else if (sonder == 2)
        g.Y1 = kUnendlich;
      // Lebende dürfen sich zwischen den Schritten ändern.
      for (std::size_t i = 0; i < n; ++i)
        if (arten[i] == Rahmenauswahl::Art::Lebend && std::uniform_int_distribution<int>(0, 3)(z) == 0)
          r[i].X = gitter(40);
      rahmen.Schritt(
          g, [&r](std::uint32_t i) { return r[i]; }, rein, raus);
      std::vector<std::uint32_t> sollRein, sollRaus;
      for (std::uint32_t i = 0; i < n; ++i) {
        const bool jetzt = arten[i] != Rahmenauswahl::Art::Ausgeschlossen && Rahmenauswahl::Liegt(r[i], g);
        if (jetzt != (drin[i] != 0))
          (jetzt ? sollRein : sollRaus).push_back(i);
        drin[i] = jetzt;
        ASSERT_EQ(rahmen.Drin(i), jetzt) << "Eintrag " << i << " Schritt " << schritt;
      }
      ASSERT_EQ(rein, sollRein) << "Schritt " << schritt;
      ASSERT_EQ(raus, sollRaus) << "Schritt " << schritt;
    }
  }
}

// Die Fläche bei Zoom 0,5 im Fenster von 400 × 300.
struct Rahmenprobe {
  Leinwand B;
  Ref<DiagramSurface> F = Neu<DiagramSurface>();
  std::vector<Ref<DiagramNode>> alle;  // auch entfernte: sie dürfen nie gewählt erscheinen
  int meldungen = 0;
  base::Abonnement abo;

  Rahmenprobe() {
    Textanzeige::TrageEin();
    F->SetZoom(0.5);
    B.Lege(F, 0, 0, 400, 300);
    abo = F->SelectionChanged().Abonniere([this](DiagramSurface&, const EventArgs&) { ++meldungen; });
  }
  Ref<DiagramNode> Neuer(double x, double y, double b, double h) {
    auto k = Knoten(x, y, b, h);
    k->SetBackground(std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 200, 210, 230}));
    F->Nodes().Add(k);
    alle.push_back(k);
    return k;
  }
  void Zeiger(EingabeArt art, graphics::Point p, ModifierKeys m) {
    const ZeigerTasten gehalten =
        art == EingabeArt::ZeigerLosgelassen ? ZeigerTasten::Keine : ZeigerTasten::Links;
    B.Sende(EingabeEreignis::Zeiger(
        art, 1, ZeigerArt::Maus, gehalten,
        art == EingabeArt::ZeigerBewegt ? ZeigerTasten::Keine : ZeigerTasten::Links, m, 0, p.X, p.Y, 0.5f));
  }
};

TEST(Rahmenauswahl, FlaecheGleichtDemNeuaufbau) {
  for (std::uint32_t saat = 1; saat <= 12; ++saat) {
    SCOPED_TRACE(saat);
    std::mt19937 z(saat);
    const auto zahl = [&z](int a, int b) { return std::uniform_int_distribution<int>(a, b)(z); };
    const auto gitter = [&](int n) { return zahl(0, n) * 10.0; };
    Rahmenprobe d;
    // Die Welt ist grösser als die Sicht, damit das Rollen den Rahmen verschiebt. Die Kanten liegen
    // zwischen vier festen Knoten oben links.
    const auto irgendwo = [&] { d.Neuer(gitter(100), gitter(70), gitter(4) + 10, gitter(3) + 10); };
    for (const graphics::Point p : {graphics::Point{0, 0}, {100, 0}, {0, 100}, {100, 100}})
      d.Neuer(p.X, p.Y, 20, 20);
    const int anzahl = zahl(20, 70);
    for (int i = 0; i < anzahl; ++i)
      irgendwo();
    std::vector<Ref<DiagramEdge>> kanten;
    for (std::size_t i = 1; i <= 3; ++i) {
      kanten.push_back(Kante(d.F->Nodes()[0], d.F->Nodes()[i]));
      d.F->Edges().Add(kanten.back());
    }
    d.B.Layout();

    for (int rahmen = 0; rahmen < 4; ++rahmen) {
      SCOPED_TRACE(rahmen);
      const bool strg = zahl(0, 1) == 1;
      if (strg) {
        // Eine Vorauswahl samt einer Kante, die der Rahmen mit Strg behält.
        std::vector<Ref<DiagramNode>> vor;
        for (const auto& k : d.F->Nodes())
          if (zahl(0, 3) == 0)
            vor.push_back(k);
        d.F->Setze(vor, {kanten[0]});
      }
      // Ein Druck rechts unten, wo kein Knoten liegt (wer dort lag, rückt nach links oben).
      const graphics::Point start{395, 295};
      d.F->SetScrollOffset({0, 0});
      d.B.Layout();
      const graphics::Point druck = d.F->ViewToWorld(start);
      for (const auto& k : d.F->Nodes()) {
        const graphics::Rect w = k->WorldRect();
        if (w.X - 20 <= druck.X && druck.X <= w.Right() + 20 && w.Y - 20 <= druck.Y &&
            druck.Y <= w.Bottom() + 20)
          k->SetX(300);
      }
      const ModifierKeys m = strg ? ModifierKeys::Control : ModifierKeys::None;
      d.Zeiger(EingabeArt::ZeigerGedrueckt, start, m);
      const std::vector<Ref<DiagramNode>> basisDruck = d.F->AusgewaehlteKnoten();
      const std::vector<Ref<DiagramEdge>> kantenDruck = d.F->AusgewaehlteKanten();
      for (int schritt = 0; schritt < 50; ++schritt) {
        SCOPED_TRACE(schritt);
        switch (zahl(0, 14)) {
          case 0:
            d.alle[static_cast<std::size_t>(zahl(4, static_cast<int>(d.alle.size()) - 1))]->SetX(gitter(100));
            break;
          case 1:
            if (d.F->Nodes().Count() > 4)
              d.F->Nodes().RemoveAt(
                  static_cast<std::size_t>(zahl(0, static_cast<int>(d.F->Nodes().Count()) - 1)));
            break;
          case 2:
            irgendwo();
            break;
          case 3: {
            const auto& k =
                d.F->Nodes()[static_cast<std::size_t>(zahl(0, static_cast<int>(d.F->Nodes().Count()) - 1))];
            k->SetWidth(gitter(4) + 10);
            break;
          }
          case 4: {
            const auto& k =
                d.F->Nodes()[static_cast<std::size_t>(zahl(0, static_cast<int>(d.F->Nodes().Count()) - 1))];
            k->SetVisibility(k->Visibility() == Visibility::Collapsed ? Visibility::Visible
                                                                      : Visibility::Collapsed);
            break;
          }
          case 5: {
            std::vector<Ref<DiagramNode>> wahl;
            for (const auto& k : d.F->Nodes())
              if (zahl(0, 4) == 0)
                wahl.push_back(k);
            d.F->SelectNodes(wahl, zahl(0, 1) == 1);
            break;
          }
          case 6:
            d.F->SetScrollOffset({gitter(10), gitter(10)});
            break;
          case 7:
            if (d.F->Edges().Count() > 0 && zahl(0, 2) == 0)
              d.F->Edges().RemoveAt(0);
            break;
          default:
            break;
        }
        // Der erste Schritt liegt weit genug weg, um den Rahmen zu beginnen.
        const graphics::Point p = schritt == 0 ? graphics::Point{100, 80}
                                               : graphics::Point{static_cast<double>(zahl(0, 80)) * 5,
                                                                 static_cast<double>(zahl(0, 60)) * 5};
        d.B.Layout();
        const std::vector<Ref<DiagramNode>> vorher = d.F->AusgewaehlteKnoten();
        const std::vector<Ref<DiagramEdge>> vorherKanten = d.F->AusgewaehlteKanten();
        const int meldungenVorher = d.meldungen;
        d.Zeiger(EingabeArt::ZeigerBewegt, p, m);
        ASSERT_TRUE(d.F->Flaeche()->Rahmen()->Sichtbar());

        // Der schlichte Neuaufbau: Basis (was noch hier steht), dann jeder andere Knoten ganz im Rahmen.
        const graphics::Point a = d.F->ViewToWorld(start), b = d.F->ViewToWorld(p);
        const Rahmenauswahl::Grenzen g{std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X),
                                       std::max(a.Y, b.Y)};
        std::vector<Ref<DiagramNode>> soll;
        std::vector<Ref<DiagramEdge>> sollKanten;
        std::unordered_set<const DiagramNode*> basis;
        if (strg) {
          for (const auto& k : basisDruck)
            if (k->Besitzer() == d.F && basis.insert(k.get()).second)
              soll.push_back(k);
          for (const auto& k : kantenDruck)
            if (k->Besitzer() == d.F)
              sollKanten.push_back(k);
        }
        for (const auto& k : d.F->Nodes())
          if (!basis.count(k.get()) && Rahmenauswahl::Liegt(k->WorldRect(), g))
            soll.push_back(k);
        ASSERT_EQ(d.F->AusgewaehlteKnoten(), soll);
        ASSERT_EQ(d.F->AusgewaehlteKanten(), sollKanten);
        const bool anders = soll != vorher || sollKanten != vorherKanten;
        ASSERT_EQ(d.meldungen - meldungenVorher, anders ? 1 : 0);
        std::unordered_set<const DiagramNode*> gewaehlt;
        for (const auto& k : soll)
          gewaehlt.insert(k.get());
        for (const auto& k : d.alle)
          ASSERT_EQ(k->IsSelected(), gewaehlt.count(k.get()) == 1);
      }
      d.Zeiger(EingabeArt::ZeigerLosgelassen, {200, 150}, m);
    }
  }
}

// Mit Strg kehrt ein Knoten der Vorauswahl, den die Fläche während des Rahmens verlor, nicht zurück.
TEST(Rahmenauswahl, EntfernterKnotenKehrtNichtZurueck) {
  Rahmenprobe d;
  auto a = d.Neuer(0, 0, 20, 20), b = d.Neuer(60, 0, 20, 20), c = d.Neuer(120, 0, 20, 20);
  d.B.Layout();
  const Ref<DiagramNode> vor[] = {a, c};
  d.F->SelectNodes(vor, false);
  d.Zeiger(EingabeArt::ZeigerGedrueckt, {395, 295}, ModifierKeys::Control);
  d.Zeiger(EingabeArt::ZeigerBewegt, {300, 200}, ModifierKeys::Control);
  d.F->Nodes().Remove(a.get());
  d.B.Layout();
  // Links oben vor b, in der Welt ohne a.
  const graphics::Point ziel =
      d.F->FlaecheZuMir().Transform(d.F->Flaeche()->WeltZuFlaecheMatrix().Transform({50, -5}));
  d.Zeiger(EingabeArt::ZeigerBewegt, ziel, ModifierKeys::Control);
  EXPECT_EQ(d.F->AusgewaehlteKnoten(), (std::vector<Ref<DiagramNode>>{c, b}));
  EXPECT_FALSE(a->IsSelected());
  d.Zeiger(EingabeArt::ZeigerLosgelassen, {20, 5}, ModifierKeys::Control);
}

// Ein Knoten wird nur in seinem WorldRect getroffen, auch wenn sein Inhalt übersteht; gezeichnet wird
// der Überstand weiter.
TEST(Rahmenauswahl, KnotenNurImWorldRectGetroffen) {
  Rahmenprobe d;
  auto k = d.Neuer(0, 0, 20, 20);
  auto inhalt = Neu<Border>();
  inhalt->SetWidth(100);
  inhalt->SetHeight(20);
  inhalt->SetBackground(std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 10, 20, 30}));
  k->SetContent(inhalt);
  d.B.Layout();
  EXPECT_EQ(k->WorldRect().Width, 20);
  const auto schirm = [&](graphics::Point welt) {
    return d.F->FlaecheZuMir().Transform(d.F->Flaeche()->WeltZuFlaecheMatrix().Transform(welt));
  };
  const auto getroffen = [&](graphics::Point welt) {
    const graphics::Point p = schirm(welt);
    return d.F->KnotenVon(d.B.Wurzel->HitTest(p.X, p.Y).get());
  };
  EXPECT_EQ(getroffen({10, 10}), k);
  EXPECT_EQ(getroffen({60, 10}), nullptr);
  // Lokal abgeschaltet trifft der Überstand wieder: er liegt wirklich dort.
  Trefferrahmen::SetNurInnen(*k, false);
  EXPECT_EQ(getroffen({60, 10}), k);
  k->ClearValue(Trefferrahmen::NurInnenProperty);
  EXPECT_EQ(getroffen({60, 10}), nullptr);
  // Ein Druck auf den Überstand beginnt einen Rahmen statt den Knoten zu wählen.
  d.Zeiger(EingabeArt::ZeigerGedrueckt, schirm({60, 10}), ModifierKeys::None);
  d.Zeiger(EingabeArt::ZeigerBewegt, schirm({200, 200}), ModifierKeys::None);
  EXPECT_TRUE(d.F->Flaeche()->Rahmen()->Sichtbar());
  EXPECT_TRUE(d.F->AusgewaehlteKnoten().empty());
  d.Zeiger(EingabeArt::ZeigerLosgelassen, schirm({200, 200}), ModifierKeys::None);
}

}  // namespace
}  // namespace velmor::ui::test
