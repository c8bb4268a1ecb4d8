// Die Kastenspeicher der Fläche gegen den schlichten Weg: die Wege einer Fläche, deren Knotenkästen
// zwischen den Änderungen zwischengespeichert sind, gegen die Wege einer frisch gebauten Fläche mit
// denselben Knoten und Kanten (Knoten wandern, wachsen, klappen ein, kommen und gehen); und die von der
// Zeichenebene gezeichneten Kanten gegen den vollen Vergleich jedes Kastens mit der Sicht.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "ui/controls/diagram/DiagrammFlaeche.h"
#include "ui/controls/diagram/tests/Diagrammprobe.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/tests/Testfenster.h"

namespace velmor::ui::test {
namespace {

constexpr double kUnbegrenzt = std::numeric_limits<double>::infinity();

struct Knotenbild {
  double X, Y, B, H;
  bool Eingeklappt;
};

// Eine neue Fläche aus den Bildern, die Kanten als Paare von Stellen.
std::vector<Kantenweg::Punkte> Neubau(const std::vector<Knotenbild>& bilder,
                                      const std::vector<std::pair<std::size_t, std::size_t>>& paare) {
  auto f = Neu<DiagramSurface>();
  std::vector<Ref<DiagramNode>> k;
  for (const Knotenbild& b : bilder) {
    k.push_back(Knoten(b.X, b.Y, b.B, b.H));
    if (b.Eingeklappt) {
      k.back()->SetVisibility(Visibility::Collapsed);
      k.back()->Measure(kUnbegrenzt, kUnbegrenzt);
    }
    f->Nodes().Add(k.back());
  }
  std::vector<Kantenweg::Punkte> wege;
  std::vector<Ref<DiagramEdge>> e;
  for (const auto& [s, t] : paare) {
    e.push_back(Kante(k[s], k[t], EdgeRouting::Orthogonal));
    f->Edges().Add(e.back());
  }
  for (const auto& kante : e)
    wege.push_back(WegVon(*f, *kante));
  return wege;
}

TEST(Knotenkaesten, WegeGleichenDemNeubau) {
  for (std::uint32_t saat = 1; saat <= 4; ++saat) {
    SCOPED_TRACE(saat);
    std::mt19937 z(saat);
    const auto zahl = [&z](int a, int b) { return std::uniform_int_distribution<int>(a, b)(z); };
    auto f = Neu<DiagramSurface>();
    const auto neuer = [&] {
      auto k = Knoten(zahl(0, 30) * 20.0, zahl(0, 20) * 20.0, zahl(2, 6) * 10.0, zahl(2, 4) * 10.0);
      f->Nodes().Add(k);
    };
    for (int i = 0; i < 25; ++i)
      neuer();
    // Die Kanten hängen an Stellen; entfernt wird nur hinter den ersten zehn, die sie tragen.
    std::vector<std::pair<std::size_t, std::size_t>> paare;
    for (int i = 0; i < 30; ++i) {
      const auto s = static_cast<std::size_t>(zahl(0, 9)), t = static_cast<std::size_t>(zahl(0, 9));
      if (s == t)
        continue;
      paare.emplace_back(s, t);
      f->Edges().Add(Kante(f->Nodes()[s], f->Nodes()[t], EdgeRouting::Orthogonal));
    }
    for (int schritt = 0; schritt < 25; ++schritt) {
      SCOPED_TRACE(schritt);
      const auto irgendeiner = [&] {
        return f->Nodes()[static_cast<std::size_t>(zahl(0, static_cast<int>(f->Nodes().Count()) - 1))];
      };
      switch (zahl(0, 5)) {
        case 0:
          irgendeiner()->SetX(zahl(0, 30) * 20.0);
          break;
        case 1: {
          const auto k = irgendeiner();
          k->SetWidth(zahl(2, 6) * 10.0);
          k->Measure(kUnbegrenzt, kUnbegrenzt);
          break;
        }
        case 2: {
          const auto k = irgendeiner();
          k->SetVisibility(k->Visibility() == Visibility::Collapsed ? Visibility::Visible
                                                                    : Visibility::Collapsed);
          k->Measure(kUnbegrenzt, kUnbegrenzt);
          break;
        }
        case 3:
          if (f->Nodes().Count() > 12)
            f->Nodes().RemoveAt(static_cast<std::size_t>(zahl(10, static_cast<int>(f->Nodes().Count()) - 1)));
          break;
        case 4:
          neuer();
          break;
        default:
          break;
      }
      std::vector<Knotenbild> bilder;
      for (const auto& k : f->Nodes()) {
        const graphics::Rect r = k->WorldRect();
        bilder.push_back({k->X(), k->Y(), k->Width(), k->Height(), k->Visibility() == Visibility::Collapsed});
        ASSERT_EQ(r.Width, k->Visibility() == Visibility::Collapsed ? 0 : k->Width());
      }
      const std::vector<Kantenweg::Punkte> soll = Neubau(bilder, paare);
      for (std::size_t i = 0; i < paare.size(); ++i)
        ASSERT_EQ(WegVon(*f, *f->Edges()[i]), soll[i]) << "Kante " << i;
    }
  }
}

// Über einem weiten Diagramm veralten nach einer Verschiebung nur die Wege in der Nähe: jeder Weg,
// den die Fläche behält oder neu berechnet, gleicht dem einer frisch gebauten Fläche, auch wenn
// zwischen zwei Vergleichen mehrere Knoten wandern oder wachsen und nur ein Teil der Wege gefragt
// wurde.
TEST(Knotenkaesten, VerschobeneKnotenWieNeubau) {
  for (std::uint32_t saat = 11; saat <= 13; ++saat) {
    SCOPED_TRACE(saat);
    std::mt19937 z(saat);
    const auto zahl = [&z](int a, int b) { return std::uniform_int_distribution<int>(a, b)(z); };
    auto f = Neu<DiagramSurface>();
    for (int i = 0; i < 80; ++i)
      f->Nodes().Add(Knoten(zahl(0, 60) * 60.0, zahl(0, 40) * 60.0, zahl(2, 6) * 10.0, zahl(2, 4) * 10.0));
    std::vector<std::pair<std::size_t, std::size_t>> paare;
    while (paare.size() < 120) {
      const auto s = static_cast<std::size_t>(zahl(0, 79)), t = static_cast<std::size_t>(zahl(0, 79));
      const graphics::Rect a = f->Nodes()[s]->WorldRect(), b = f->Nodes()[t]->WorldRect();
      // Nahe Paare, damit die meisten Suchbereiche nur einen Teil der Welt abdecken.
      if (s == t || std::abs(a.X - b.X) + std::abs(a.Y - b.Y) > 500)
        continue;
      paare.emplace_back(s, t);
      f->Edges().Add(
          Kante(f->Nodes()[s], f->Nodes()[t], zahl(0, 3) ? EdgeRouting::Orthogonal : EdgeRouting::Straight));
    }
    for (std::size_t i = 0; i < paare.size(); ++i)
      WegVon(*f, *f->Edges()[i]);
    for (int schritt = 0; schritt < 30; ++schritt) {
      SCOPED_TRACE(schritt);
      for (int n = zahl(1, 3); n > 0; --n) {
        const auto k = f->Nodes()[static_cast<std::size_t>(zahl(0, 79))];
        switch (zahl(0, 2)) {
          case 0:
            k->SetX(k->X() + zahl(-4, 4) * 25.0);
            break;
          case 1:
            k->SetY(k->Y() + zahl(-4, 4) * 25.0);
            break;
          default:
            k->SetWidth(zahl(2, 6) * 10.0);
            k->Measure(kUnbegrenzt, kUnbegrenzt);
            break;
        }
        // Ein Teil der Wege wird zwischendurch gefragt, wie beim Zeichnen eines Ausschnitts.
        for (std::size_t i = 0; i < paare.size(); i += static_cast<std::size_t>(zahl(1, 9)))
          WegVon(*f, *f->Edges()[i]);
      }
      // Eine frische Fläche mit denselben Knoten und Kanten, jede mit ihrer Art.
      auto neu = Neu<DiagramSurface>();
      std::vector<Ref<DiagramNode>> kn;
      for (const auto& k : f->Nodes()) {
        kn.push_back(Knoten(k->X(), k->Y(), k->Width(), k->Height()));
        neu->Nodes().Add(kn.back());
      }
      std::vector<Ref<DiagramEdge>> ke;
      for (std::size_t i = 0; i < paare.size(); ++i) {
        ke.push_back(Kante(kn[paare[i].first], kn[paare[i].second], f->Edges()[i]->Routing()));
        neu->Edges().Add(ke.back());
      }
      for (std::size_t i = 0; i < paare.size(); ++i)
        ASSERT_EQ(WegVon(*f, *f->Edges()[i]), WegVon(*neu, *ke[i])) << "Kante " << i;
    }
  }
}

// Die Zeichenebene nimmt die Kantenkästen aus dem Speicher der Fläche: nach jeder Änderung zeichnet
// sie genau die Kanten, die der schlichte Vergleich jedes Kastens mit der Sicht ergibt, auch wenn die
// Sicht weit vom Ursprung der Welt liegt.
TEST(Knotenkaesten, GezeichneteKantenGleichenDemVollenVergleich) {
  Textanzeige::TrageEin();
  for (std::uint32_t saat = 1; saat <= 3; ++saat) {
    SCOPED_TRACE(saat);
    std::mt19937 z(saat);
    const auto zahl = [&z](int a, int b) { return std::uniform_int_distribution<int>(a, b)(z); };
    auto f = Neu<DiagramSurface>();
    auto l = Neu<DiagrammFlaeche>(*f);
    auto w = Fensterwurzel::Erzeuge(l);
    Testfenster fenster(w, 300, 200);
    f->NimmFlaeche(l);
    const auto neuer = [&] { f->Nodes().Add(Knoten(zahl(0, 50) * 20.0, zahl(0, 40) * 20.0, 30, 20)); };
    for (int i = 0; i < 40; ++i)
      neuer();
    const auto knoten = [&] {
      return f->Nodes()[static_cast<std::size_t>(zahl(0, static_cast<int>(f->Nodes().Count()) - 1))];
    };
    for (int i = 0; i < 60; ++i)
      f->Edges().Add(Kante(knoten(), knoten()));
    for (int schritt = 0; schritt < 40; ++schritt) {
      SCOPED_TRACE(schritt);
      const int fall = zahl(0, 7);
      SCOPED_TRACE(fall);
      switch (fall) {
        case 0:
          knoten()->SetY(zahl(0, 40) * 20.0);
          break;
        case 1:
          f->Edges()[static_cast<std::size_t>(zahl(0, static_cast<int>(f->Edges().Count()) - 1))]
              ->SetThickness(zahl(1, 30));
          break;
        case 2:
          f->Edges()[static_cast<std::size_t>(zahl(0, static_cast<int>(f->Edges().Count()) - 1))]->SetSource(
              knoten());
          break;
        case 3:
          if (f->Nodes().Count() > 10)
            f->Nodes().Remove(knoten().get());
          break;
        case 4: {
          const auto k = knoten();
          k->SetVisibility(k->Visibility() == Visibility::Collapsed ? Visibility::Visible
                                                                    : Visibility::Collapsed);
          break;
        }
        case 5:
          l->SetOffset({zahl(0, 40) * 20.0, zahl(0, 30) * 20.0});
          break;
        case 6:
          f->Edges().Add(Kante(knoten(), knoten()));
          break;
        default:
          f->SetZoom(zahl(1, 8) * 0.25);
          break;
      }
      // Ohne eigenes Neuzeichnen: auch weit vom Ursprung gerollt muss jede Änderung das Bild erreichen.
      LayoutManager::Aktualisiere(w.get(), 300, 200);
      fenster.Bild();
      const graphics::Rect sicht = l->SichtInWelt();
      std::size_t soll = 0;
      for (const auto& e : f->Edges()) {
        if (!f->Zeichenbar(*e))
          continue;
        const double t = e->Thickness(), rand = 3 * t + 8;
        const graphics::Rect a = e->Source()->WorldRect(), b = e->Target()->WorldRect();
        const double x0 = std::min(a.X, b.X) - rand, x1 = std::max(a.Right(), b.Right()) + rand;
        const double y0 = std::min(a.Y, b.Y) - rand, y1 = std::max(a.Bottom(), b.Bottom()) + rand;
        if (x1 < sicht.X || x0 > sicht.Right() || y1 < sicht.Y || y0 > sicht.Bottom())
          continue;
        if (WegVon(*f, *e).size() >= 2)
          ++soll;
      }
      ASSERT_EQ(l->KantenEbene()->GezeichneteKanten(), soll);
    }
  }
}

}  // namespace
}  // namespace velmor::ui::test
