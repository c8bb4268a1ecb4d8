// Der Meldesammler gegen den geraden Weg: zwei gleiche Bäume bekommen dieselben Meldungen und
// Marken, einer mit sammelnden inneren Visuals; danach stimmen Schmutzbereich der Wurzel, Marken
// jedes Elements und die Bildanforderung überein (über Drehungen deckt der Bereich den geraden).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/DrawingContext.h"
#include "graphics/DrawingList.h"
#include "ui/core/Meldesammler.h"
#include "ui/core/tests/Protokollvergleich.h"
#include "ui/core/tests/Testbaum.h"

namespace velmor::ui {
namespace {

using graphics::Matrix;
using graphics::Rect;
using test::Knoten;
using test::NeuesTestvisual;

struct Baum {
  std::vector<Ref<Visual>> knoten;  // in Breitenordnung, die Wurzel zuerst
  std::vector<int> eltern;
  std::shared_ptr<int> anfragen = std::make_shared<int>(0);
  base::Abonnement abo;
};

// Baut denselben Baum für dieselbe Saat: Elemente und blosse Visuals, ganzzahlige Lagen,
// manche gespiegelt, manche skaliert, verschoben oder (mit drehen) gedreht.
Baum Baue(unsigned saat, bool drehen) {
  std::mt19937 z(saat);
  const auto wahl = [&](int n) { return static_cast<int>(z() % static_cast<unsigned>(n)); };
  Baum b;
  b.knoten.push_back(Neu<Knoten>());
  b.eltern.push_back(-1);
  b.knoten[0]->SetzeLage(0, 0, 400, 300);
  for (std::size_t i = 0; i < b.knoten.size() && b.knoten.size() < 60; ++i) {
    const int tiefe = [&] {
      int t = 0;
      for (int e = b.eltern[i]; e >= 0; e = b.eltern[static_cast<std::size_t>(e)])
        ++t;
      return t;
    }();
    const int kinder = tiefe >= 6 ? 0 : 1 + wahl(3);
    for (int k = 0; k < kinder; ++k) {
      const bool blosses = wahl(4) == 0;
      const Ref<Visual> kind = NeuesTestvisual(blosses, wahl(5) == 0);
      kind->SetzeLage(wahl(20), wahl(20), 1 + wahl(30), 1 + wahl(30));
      switch (wahl(8)) {
        case 0:
          kind->SetRenderTransform(Matrix::CreateScale(2, 3));
          break;
        case 1:
          kind->SetRenderTransform(Matrix::CreateTranslation(-7, 5));
          break;
        case 2:
          if (drehen)
            kind->SetRenderTransform(Matrix{0.6, 0.8, -0.8, 0.6, 3, 1});
          break;
        default:
          break;
      }
      b.knoten[i]->AddVisualChild(kind);
      b.knoten.push_back(kind);
      b.eltern.push_back(static_cast<int>(i));
    }
  }
  // Alle Marken löschen, dann den Bereich abholen: beide Bäume beginnen sauber.
  for (const auto& v : b.knoten)
    if (v->TypVon().IstEin(UIElement::KlassenTyp())) {
      auto& e = static_cast<UIElement&>(*v);
      const Rect l = e.Lage();
      e.Arrange(l.X, l.Y, l.Width, l.Height);
    }
  b.knoten[0]->NimmSchmutzBereich();
  b.abo = b.knoten[0]->BildAngefordert().Abonniere([n = b.anfragen] { ++*n; });
  return b;
}

// Dieselbe Folge von Meldungen und Marken an beliebigen Knoten.
void Melde(Baum& b, unsigned saat) {
  std::mt19937 z(saat);
  const auto wahl = [&](int n) { return static_cast<int>(z() % static_cast<unsigned>(n)); };
  for (int schritt = 0; schritt < 80; ++schritt) {
    Visual& v = *b.knoten[static_cast<std::size_t>(wahl(static_cast<int>(b.knoten.size())))];
    auto* e = v.TypVon().IstEin(UIElement::KlassenTyp()) ? static_cast<UIElement*>(&v) : nullptr;
    switch (wahl(5)) {
      case 0:
        v.InvalidateVisual();
        break;
      case 1:
        if (e)
          e->InvalidateMeasure();
        break;
      case 2:
        if (e)
          e->InvalidateArrange();
        break;
      case 3:
        v.MeldeFlaeche(v.LokalZuEltern(),
                       Rect{double(wahl(10)), double(wahl(10)), double(wahl(8)), double(1 + wahl(8))});
        break;
      default:
        v.MeldeTeilbaum();
        break;
    }
  }
}

// Bis auf Rundung: ein Rechteck hält seine rechte Kante als Lage plus Breite.
bool Deckt(const Rect& a, const Rect& b) {
  const double e = 1e-9 * (1 + std::abs(b.X) + std::abs(b.Y) + b.Width + b.Height);
  return b.IsEmpty() || (a.X <= b.X + e && a.Y <= b.Y + e && a.X + a.Width + e >= b.X + b.Width &&
                         a.Y + a.Height + e >= b.Y + b.Height);
}

TEST(Meldesammler, GleichDemGeradenWeg) {
  struct Fall {
    const char* name;
    bool drehen;
    bool aussenZuerst;  // sonst in zufälliger Reihenfolge: langsamer, aber gleich
  };
  const Fall faelle[] = {{"achsentreu", false, true},
                         {"achsentreu, Reihenfolge zufällig", false, false},
                         {"gedreht", true, true}};
  for (const auto& f : faelle)
    for (unsigned saat = 1; saat <= 40; ++saat) {
      SCOPED_TRACE(testing::Message() << f.name << ", Saat " << saat);
      Baum gerade = Baue(saat, f.drehen), gesammelt = Baue(saat, f.drehen);
      ASSERT_EQ(gerade.knoten.size(), gesammelt.knoten.size());
      Meldesammler sammler;
      std::mt19937 z(saat * 7919u);
      std::vector<std::size_t> wer;
      for (std::size_t i = 0; i < gesammelt.knoten.size(); ++i)
        if (gesammelt.knoten[i]->KinderAnzahl() > 0 && z() % 2 == 0)
          wer.push_back(i);
      if (!f.aussenZuerst)
        std::shuffle(wer.begin(), wer.end(), z);
      for (const std::size_t i : wer)
        sammler.Sammle(*gesammelt.knoten[i]);
      // Doppelt zählt nicht.
      for (const std::size_t i : wer)
        sammler.Sammle(*gesammelt.knoten[i]);

      Melde(gerade, saat);
      Melde(gesammelt, saat);
      sammler.Gib();
      EXPECT_FALSE(sammler.Sammelt());

      const Rect a = gerade.knoten[0]->SchmutzBereich(), b = gesammelt.knoten[0]->SchmutzBereich();
      if (f.drehen)
        EXPECT_TRUE(Deckt(b, a)) << b << " deckt nicht " << a;
      else
        EXPECT_EQ(b, a);
      EXPECT_EQ(*gesammelt.anfragen > 0, *gerade.anfragen > 0);
      for (std::size_t i = 0; i < gerade.knoten.size(); ++i)
        if (gerade.knoten[i]->TypVon().IstEin(UIElement::KlassenTyp())) {
          const auto& x = static_cast<const UIElement&>(*gerade.knoten[i]);
          const auto& y = static_cast<const UIElement&>(*gesammelt.knoten[i]);
          EXPECT_EQ(y.MessungUngueltig(), x.MessungUngueltig()) << "Knoten " << i;
          EXPECT_EQ(y.AnordnungUngueltig(), x.AnordnungUngueltig()) << "Knoten " << i;
        }
    }
}

// Ein Sammler, der wieder dasselbe sammelt, beginnt leer; ein entferntes sammelndes Visual meldet
// an seinen neuen Ort, sein alter Platz kam mit dem Entfernen.
TEST(Meldesammler, WiederverwendetUndUmgehaengt) {
  auto wurzel = test::NeuerKnoten(0, 0, 100, 100);
  auto mitte = test::NeuerKnoten(10, 10, 50, 50, wurzel.get());
  auto blatt = test::NeuerKnoten(5, 5, 4, 4, mitte.get());
  for (UIElement* e : {static_cast<UIElement*>(wurzel.get()), static_cast<UIElement*>(mitte.get()),
                       static_cast<UIElement*>(blatt.get())})
    e->Arrange(e->Lage().X, e->Lage().Y, e->Lage().Width, e->Lage().Height);
  wurzel->NimmSchmutzBereich();
  Meldesammler sammler;
  sammler.Sammle(*mitte);
  blatt->InvalidateVisual();
  blatt->InvalidateMeasure();
  EXPECT_EQ(wurzel->SchmutzBereich(), Rect{}) << "bis Gib sieht die Wurzel nichts";
  EXPECT_FALSE(wurzel->MessungUngueltig());
  EXPECT_FALSE(mitte->MessungUngueltig()) << "hält vor den eigenen Marken an";
  EXPECT_TRUE(blatt->MessungUngueltig());
  sammler.Gib();
  EXPECT_TRUE(mitte->MessungUngueltig());
  EXPECT_TRUE(wurzel->MessungUngueltig());
  EXPECT_EQ(wurzel->NimmSchmutzBereich(), (Rect{15, 15, 4, 4}));
  sammler.Sammle(*mitte);
  sammler.Gib();
  EXPECT_EQ(wurzel->NimmSchmutzBereich(), Rect{}) << "nichts vom letzten Mal";

  auto anders = test::NeuerKnoten(0, 0, 100, 100);
  sammler.Sammle(*mitte);
  blatt->InvalidateVisual();
  wurzel->RemoveVisualChild(mitte);
  EXPECT_EQ(wurzel->NimmSchmutzBereich(), (Rect{10, 10, 50, 50}));
  anders->AddVisualChild(mitte);
  anders->NimmSchmutzBereich();
  sammler.Gib();
  EXPECT_EQ(anders->NimmSchmutzBereich(), (Rect{15, 15, 4, 4}));
  EXPECT_EQ(wurzel->NimmSchmutzBereich(), Rect{});
}

// Ein Rechteck, das am sammelnden Vorfahren keine Fläche mehr hat (ein Massstab 0 darunter), geht
// weiter wie in MeldeIn und bekommt über einer Drehung wieder eine.
TEST(Meldesammler, OhneFlaecheAmSammlerWeiterWieMeldeIn) {
  Rect bereich[2];
  for (const bool getrennt : {true, false}) {
    auto wurzel = test::NeuerKnoten(0, 0, 400, 300);
    auto dreh = test::NeuerKnoten(50, 50, 100, 100, wurzel.get());
    dreh->SetRenderTransform(Matrix{0.6, 0.8, -0.8, 0.6, 3, 1});
    auto sammelnd = test::NeuerKnoten(0, 0, 100, 100, dreh.get());
    auto flach = test::NeuerKnoten(10, 10, 50, 50, sammelnd.get());
    flach->SetRenderTransform(Matrix::CreateScale(0, 1));
    auto blatt = test::NeuerKnoten(5, 5, 10, 10, flach.get());
    wurzel->NimmSchmutzBereich();
    Meldesammler sammler;
    sammler.Sammle(*sammelnd);
    UIElement::SetzeGetrennteWege(getrennt);
    blatt->MarkiereUndZeichneNeu();
    UIElement::SetzeGetrennteWege(false);
    sammler.Gib();
    bereich[getrennt ? 0 : 1] = wurzel->NimmSchmutzBereich();
  }
  EXPECT_FALSE(bereich[0].IsEmpty());
  EXPECT_EQ(bereich[1], bereich[0]);
}

// MarkiereUndZeichneNeu in einem Weg gegen die drei Wege von InvalidateMeasure und InvalidateVisual:
// zwei gleiche Bäume mit denselben sammelnden Visuals (auch dem markierten selbst), dieselbe Folge;
// die Sammler geben ab und zu und sammeln neu. Nach jedem Schritt stimmen der abgeholte
// Schmutzbereich der Wurzel, die Bildanforderungen, die Marken jedes Elements und die Treffer auf
// einem Raster überein (die Trefferbereiche wachsen mit jedem Aufruf: eine Hülle eines Vorfahren,
// die nicht verworfen wurde, verfehlt sie), ab und zu auch, welche Knoten neu zeichnen.
TEST(Meldesammler, MarkeUndMeldungInEinemWegWieInDreien) {
  struct Fall {
    const char* name;
    bool drehen;
    bool sammeln;  // ohne Sammler: immer die gerade Form
    bool halt;     // unter einem Meldehalt an der Wurzel
  };
  const Fall faelle[] = {{"achsentreu", false, true, false},
                         {"gedreht", true, true, false},
                         {"ohne Sammler", false, false, false},
                         {"unter Meldehalt", false, true, true}};
  struct Weiche {
    explicit Weiche(bool an) { UIElement::SetzeGetrennteWege(an); }
    ~Weiche() { UIElement::SetzeGetrennteWege(false); }
  };
  const auto lauf = [](const Fall& f, unsigned saat, bool getrennt) {
    Baum b = Baue(saat, f.drehen);
    // Wächst mit jedem Aufruf an einem Knoten: der Trefferbereich des Knotens.
    std::vector<std::shared_ptr<int>> groesse;
    for (const auto& v : b.knoten) {
      groesse.push_back(std::make_shared<int>(0));
      const auto g = groesse.back();
      if (auto* k = dynamic_cast<Knoten*>(v.get()))
        k->SetzeTreffer(
            [g](double x, double y) {
              return Rect{-double(*g), 0, 4 + 9.0 * *g, 4 + 7.0 * *g}.Contains(x, y);
            },
            [g] {
              return Rect{-double(*g), 0, 4 + 9.0 * *g, 4 + 7.0 * *g};
            });
    }
    std::vector<std::string> zeilen;
    std::mt19937 z(saat * 104729u);
    const auto wahl = [&](int n) { return static_cast<int>(z() % static_cast<unsigned>(n)); };
    Meldesammler sammler;
    std::optional<Visual::Meldehalt> halt;
    if (f.halt)
      halt.emplace(*b.knoten[0]);
    std::vector<std::size_t> sammelnd;
    if (f.sammeln)
      for (std::size_t i = 0; i < b.knoten.size(); ++i)
        if (wahl(3) == 0)
          sammelnd.push_back(i);
    const auto sammle = [&] {
      for (const std::size_t i : sammelnd)
        sammler.Sammle(*b.knoten[i]);
    };
    sammle();
    const auto protokoll = [&](int schritt) {
      std::ostringstream s;
      const Rect r = b.knoten[0]->NimmSchmutzBereich();
      s << std::hexfloat << schritt << ": " << r.X << ',' << r.Y << ',' << r.Width << ',' << r.Height
        << " Anfragen " << *b.anfragen;
      for (std::size_t i = 0; i < b.knoten.size(); ++i)
        if (b.knoten[i]->TypVon().IstEin(UIElement::KlassenTyp())) {
          const auto& e = static_cast<const UIElement&>(*b.knoten[i]);
          s << ' ' << e.MessungUngueltig() << e.AnordnungUngueltig();
        }
      // Gezeichnet: wessen Zeichnung verworfen wurde, zeichnet neu.
      if (schritt % 4 == 0) {
        graphics::DrawingContext kontext;
        kontext.Open(graphics::DrawingList::CreateReusable());
        b.knoten[0]->Zeichne(&kontext);
        kontext.Close();
        s << " Zeichnungen";
        for (const auto& v : b.knoten)
          if (const auto* k = dynamic_cast<const Knoten*>(v.get()))
            s << ' ' << k->Renders;
      }
      s << " Treffer";
      for (int y = 0; y < 300; y += 23)
        for (int x = 0; x < 400; x += 29) {
          const Ref<Visual> t = b.knoten[0]->HitTest(x, y);
          s << ' ' << (std::find(b.knoten.begin(), b.knoten.end(), t) - b.knoten.begin());
        }
      zeilen.push_back(s.str());
    };
    for (int schritt = 0; schritt < 60; ++schritt) {
      const std::size_t i = static_cast<std::size_t>(wahl(static_cast<int>(b.knoten.size())));
      Visual& v = *b.knoten[i];
      auto* e = v.TypVon().IstEin(UIElement::KlassenTyp()) ? static_cast<UIElement*>(&v) : nullptr;
      switch (wahl(4)) {
        case 0:
          v.InvalidateVisual();
          break;
        case 1:
          if (e)
            e->InvalidateArrange();
          break;
        default:
          if (e) {
            ++*groesse[i];
            const Weiche weiche(getrennt);
            e->MarkiereUndZeichneNeu();
          }
          break;
      }
      // Ab und zu gegeben und neu gesammelt: der Schmutzbereich zeigt dann, was die Sammler nahmen.
      if (wahl(3) == 0) {
        sammler.Gib();
        sammle();
      }
      protokoll(schritt);
      // Ab und zu gemessen und angeordnet: die Marken stehen dann wieder offen.
      if (wahl(8) == 0)
        for (const auto& k : b.knoten)
          if (k->TypVon().IstEin(UIElement::KlassenTyp())) {
            auto& x = static_cast<UIElement&>(*k);
            x.Arrange(x.Lage().X, x.Lage().Y, x.Lage().Width, x.Lage().Height);
          }
    }
    sammler.Gib();
    if (halt)
      halt->Gib();
    protokoll(-1);
    return zeilen;
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    test::VergleicheProtokolle(
        30, [&](std::uint64_t saat, bool gerade) { return lauf(f, static_cast<unsigned>(saat), gerade); });
  }
}

}  // namespace
}  // namespace velmor::ui
