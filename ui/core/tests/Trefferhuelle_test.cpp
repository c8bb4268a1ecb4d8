// Der Treffertest mit Trefferhüllen gegen seine geradlinige Form (tests/TrefferGeradlinig.h):
// zufällige Bäume mit Verschiebungen, Drehungen, Scherungen und Streckungen (auch auf 0 und fast
// singulär), Sichtbarkeit, Deckkraft, Clip und ClipToBounds, IsHitTestVisible, Trefferrahmen,
// überlappenden und überstehenden Kindern, eigenen Treffern mit und ohne Bereich, gespiegelter
// Schreibrichtung. Zwischen den Tests zufällige Änderungen, nur manchmal ein Bild. Gefragt wird an
// Zufallspunkten, an ganzen Zahlen und an den Ecken und Kanten der Knoten, wo die Rundung der
// Abbildungen entscheidet; HitTest muss gleich sein, HitTestBisZu im Verhältnis zum vollen Treffer.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "graphics/DrawingList.h"
#include "graphics/PathBuilder.h"
#include "ui/core/TrefferBisZu.h"
#include "ui/core/Trefferrahmen.h"
#include "ui/core/tests/Testbaum.h"
#include "ui/core/tests/TrefferGeradlinig.h"

namespace velmor::ui::test {
namespace {

using graphics::Matrix;
using graphics::Point;
using graphics::Rect;

Ref<Visual> Geradlinig(Visual& wurzel, double x, double y) {
  return TrefferGeradlinig(wurzel, x, y, [](Visual& v, double px, double py) {
    return static_cast<Knoten&>(v).TrifftSelbst(px, py);
  });
}

bool Unter(const Visual* v, const Visual* vorfahr) {
  for (; v; v = v->VisualParent().get())
    if (v == vorfahr)
      return true;
  return false;
}

class Zufallsbaum {
 public:
  explicit Zufallsbaum(std::uint32_t saat) : zufall_(saat) {
    wurzel_ = NeuerKnoten(0, 0, 200, 150);
    for (int i = 0; i < 45; ++i)
      NeuesKind(*Irgendeiner());
  }

  Knoten& Wurzel() { return *wurzel_; }
  double Zahl(double a, double b) { return std::uniform_real_distribution<double>(a, b)(zufall_); }
  int Ganz(int n) { return std::uniform_int_distribution<int>(0, n - 1)(zufall_); }

  std::vector<Knoten*> Alle() {
    std::vector<Knoten*> alle;
    Sammle(*wurzel_, alle);
    return alle;
  }
  Knoten* Irgendeiner() {
    const auto alle = Alle();
    return alle[std::size_t(Ganz(int(alle.size())))];
  }

  // Ein Punkt im Raum der Wurzel: zufällig, auf ganzen Zahlen oder an einer Ecke oder Kante eines
  // Knotens (durch dessen Abbildung zur Wurzel, also mit ihrer Rundung).
  Point Punkt() {
    switch (Ganz(4)) {
      case 0:
        return {Zahl(-20, 220), Zahl(-20, 170)};
      case 1:
        return {double(Ganz(240) - 20), double(Ganz(190) - 20)};
      default: {
        Knoten& k = *Irgendeiner();
        const Rect l = k.Lage();
        const double xs[] = {0, l.Width, l.Width / 2, Zahl(0, l.Width)};
        const double ys[] = {0, l.Height, l.Height / 2, Zahl(0, l.Height)};
        Point p = k.LokalZuWurzel().Transform(xs[Ganz(4)], ys[Ganz(4)]);
        // Die Wurzel selbst bildet mit ab; ihre Lage ist (0, 0).
        if (Ganz(3) == 0)
          p = {std::nextafter(p.X, Ganz(2) ? 1e9 : -1e9), std::nextafter(p.Y, Ganz(2) ? 1e9 : -1e9)};
        return p;
      }
    }
  }

  // Eine zufällige Änderung, ohne zu zeichnen; Beschreibung für die Meldung.
  std::string Aendere() {
    Knoten& v = *Irgendeiner();
    const bool wurzel = &v == wurzel_.get();
    switch (Ganz(14)) {
      case 0:
        if (wurzel)
          return "nichts";
        v.SetzeLage(Ort(-30, 160), Ort(-30, 120), Ort(0, 90), Ort(0, 70));
        return "Lage";
      case 1:
        v.SetRenderTransform(Transform());
        return "Transformation";
      case 2:
        v.SetVisibility(Ganz(2) ? Visibility::Visible : Ganz(2) ? Visibility::Hidden : Visibility::Collapsed);
        return "Sichtbarkeit";
      case 3:
        v.SetOpacity(Ganz(2) ? 0.0 : 0.6);
        return "Deckkraft";
      case 4:
        v.SetClip(Beschnitt());
        return "Clip";
      case 5:
        v.SetClipToBounds(!v.ClipToBounds());
        return "ClipToBounds";
      case 6:
        v.SetIsHitTestVisible(!v.IsHitTestVisible());
        return "IsHitTestVisible";
      case 7:
        Trefferrahmen::SetNurInnen(v, !Trefferrahmen::NurInnen(v));
        return "NurInnen";
      case 8:
        EigenerTreffer(v);
        return "eigener Treffer";
      case 9:
        v.RechtsNachLinks = !v.RechtsNachLinks;
        v.MeldeTeilbaum();
        return "Schreibrichtung";
      case 10:
        NeuesKind(v);
        return "Kind dazu";
      case 11: {
        if (wurzel)
          return "nichts";
        const Ref<Visual> eltern = v.VisualParent();
        const auto halt = std::static_pointer_cast<Visual>(v.shared_from_this());
        eltern->RemoveVisualChild(halt);
        if (Ganz(2))
          eltern->InsertVisualChild(Ganz(eltern->KinderAnzahl() + 1), halt);
        return "Kind weg oder umgestellt";
      }
      case 12: {
        // Ein Teilbaum wandert unter einen Knoten, der nicht in ihm liegt.
        Knoten& ziel = *Irgendeiner();
        if (wurzel || Unter(&ziel, &v))
          return "nichts";
        const auto halt = std::static_pointer_cast<Visual>(v.shared_from_this());
        v.VisualParent()->RemoveVisualChild(halt);
        ziel.AddVisualChild(halt);
        return "gewandert";
      }
      default:
        v.InvalidateVisual();
        return "InvalidateVisual";
    }
  }

 private:
  static void Sammle(Knoten& v, std::vector<Knoten*>& alle) {
    alle.push_back(&v);
    for (std::int32_t i = 0; i < v.KinderAnzahl(); ++i)
      Sammle(static_cast<Knoten&>(*v.GetVisualChild(i)), alle);
  }

  // Halb ganze Zahlen (Kanten genau auf den Punkten der ganzen Zahlen), halb Brüche.
  double Ort(double a, double b) { return Ganz(2) ? double(int(Zahl(a, b))) : Zahl(a, b); }

  void NeuesKind(Knoten& eltern) {
    auto k = NeuerKnoten(Ort(-20, 160), Ort(-20, 120), Ort(0, 90), Ort(0, 70), &eltern);
    k->SetzeFarbe(graphics::Color{255, 40, 90, 200});
    switch (Ganz(10)) {
      case 0:
        k->SetRenderTransform(Transform());
        break;
      case 1:
        k->SetClipToBounds(true);
        break;
      case 2:
        k->SetVisibility(Ganz(2) ? Visibility::Hidden : Visibility::Collapsed);
        break;
      case 3:
        k->SetIsHitTestVisible(false);
        break;
      case 4:
        EigenerTreffer(*k);
        break;
      case 5:
        k->SetClip(Beschnitt());
        break;
      case 6:
        k->RechtsNachLinks = true;
        break;
      default:
        break;
    }
  }

  Matrix Transform() {
    switch (Ganz(9)) {
      case 0:
        return Matrix::Identity();
      case 1:
        return Matrix::CreateTranslation(Ort(-20, 20), Ort(-20, 20));
      case 2:
        return Matrix::CreateRotation(Zahl(-180, 180)) *
               Matrix::CreateTranslation(Zahl(-10, 30), Zahl(-10, 30));
      case 3:
        return Matrix::CreateScale(Zahl(-2, 2.5), Zahl(-2, 2.5));
      case 4:
        return Matrix{1, Zahl(-0.8, 0.8), Zahl(-0.8, 0.8), 1, Zahl(-5, 5), 0};
      case 5:
        return Ganz(2) ? Matrix::CreateScale(0, 1) : Matrix::CreateScale(3, 0.3);
      case 6:
        // Fast singulär: die Hülle darf hier nichts mehr versprechen.
        return Matrix{1, 1, 1, 1 + 1e-9, 0, 0};
      case 7:
        return Matrix::CreateScale(1e-7, 1e7) * Matrix::CreateTranslation(Zahl(-10, 10), 0);
      default:
        return Matrix::CreateTranslation(0.1 * Ganz(30), 0.3 * Ganz(30));
    }
  }

  Ref<graphics::PathGeometry> Beschnitt() {
    switch (Ganz(4)) {
      case 0:
        return nullptr;
      case 1:
        return graphics::PathGeometry::Rectangle(Ort(-10, 40), Ort(-10, 40), Ort(0, 80), Ort(0, 60));
      case 2:
        return graphics::PathGeometry::Ellipse(Zahl(0, 60), Zahl(0, 50), Zahl(5, 60), Zahl(5, 50));
      default:
        return graphics::PathBuilder()
            .MoveTo(Zahl(-10, 30), Zahl(-10, 30))
            .LineTo(Zahl(40, 120), Zahl(0, 40))
            .LineTo(Zahl(0, 60), Zahl(40, 100))
            .Close()
            .Build(graphics::FillRule::Nonzero);
    }
  }

  // Eigene Treffer, auch ausserhalb des eigenen Rechtecks, mit dem passenden Bereich oder ganz ohne.
  void EigenerTreffer(Knoten& k) {
    const double cx = Zahl(-30, 60), cy = Zahl(-30, 60), r = Zahl(2, 50);
    switch (Ganz(5)) {
      case 0:
        k.SetzeTreffer(nullptr, nullptr);
        break;
      case 1:
        k.SetzeTreffer([](double, double) { return false; }, [] { return Rect{0, 0, -1, -1}; });
        break;
      case 2:
        k.SetzeTreffer([=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; },
                       [=] {
                         return Rect{cx - r, cy - r, 2 * r, 2 * r};
                       });
        break;
      case 3:
        // Ohne Bereich: überall möglich.
        k.SetzeTreffer([=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; },
                       nullptr);
        break;
      default: {
        // Ein Band links neben dem Knoten, Ränder eingeschlossen, und der Bereich genau darum.
        const double b = Zahl(1, 20);
        k.SetzeTreffer([=](double x, double y) { return x >= -b && x <= 0 && y >= 0 && y <= r; },
                       [=] {
                         return Rect{-b, 0, b, r};
                       });
        break;
      }
    }
  }

  std::mt19937 zufall_;
  Ref<Knoten> wurzel_;
};

TEST(Trefferhuelle, GleichDerGeradlinigenFormNachJederAenderung) {
  std::int64_t getroffen = 0, verfehlt = 0, unterHalt = 0;
  std::int64_t gefragtHuelle = 0, gefragtGeradlinig = 0;
  for (std::uint32_t saat = 1; saat <= 40; ++saat) {
    Zufallsbaum baum(saat);
    Knoten& wurzel = baum.Wurzel();
    auto liste = graphics::DrawingList::CreateReusable();
    graphics::DrawingContext kontext;
    std::string verlauf;
    for (int schritt = 0; schritt < 60; ++schritt) {
      verlauf += baum.Aendere() + "; ";
      // Manchmal ein Bild, ganz oder im Ausschnitt, damit gültige und verworfene Tinte sich mischen.
      if (baum.Ganz(4) == 0) {
        kontext.Open(liste);
        if (baum.Ganz(2))
          wurzel.Zeichne(&kontext, graphics::PixelRechteck{baum.Ganz(150), baum.Ganz(100), 60, 50}, 1.0);
        else
          wurzel.Zeichne(&kontext);
        kontext.Close();
      }
      for (int n = 0; n < 40; ++n) {
        const Point p = baum.Punkt();
        const auto alle = baum.Alle();
        const auto gefragt = [&] {
          std::int64_t s = 0;
          for (const Knoten* k : alle)
            s += k->Gefragt;
          return s;
        };
        const std::int64_t vorher = gefragt();
        const Ref<Visual> voll = Geradlinig(wurzel, p.X, p.Y);
        const std::int64_t mitte = gefragt();
        const Ref<Visual> treffer = wurzel.HitTest(p.X, p.Y);
        gefragtGeradlinig += mitte - vorher;
        gefragtHuelle += gefragt() - mitte;
        ASSERT_EQ(treffer, voll) << "Saat " << saat << " bei " << p.X << ", " << p.Y << " nach " << verlauf;
        (voll ? getroffen : verfehlt) += 1;
        // Der Halt ist ein beliebiger Knoten oder ein Vorfahr des vollen Treffers.
        const Visual* halt = alle[std::size_t(baum.Ganz(int(alle.size())))];
        if (voll && baum.Ganz(2)) {
          std::vector<const Visual*> kette;
          for (const Visual* v = voll.get(); v; v = v->VisualParent().get())
            kette.push_back(v);
          halt = kette[std::size_t(baum.Ganz(int(kette.size())))];
        }
        const Ref<Visual> kurz = HitTestBisZu(wurzel, p.X, p.Y, halt);
        if (Unter(voll.get(), halt)) {
          ++unterHalt;
          ASSERT_EQ(kurz.get(), halt)
              << "Saat " << saat << " bei " << p.X << ", " << p.Y << " nach " << verlauf;
        } else {
          ASSERT_EQ(kurz, voll) << "Saat " << saat << " bei " << p.X << ", " << p.Y << " nach " << verlauf;
        }
      }
    }
  }
  // Sonst prüfte der Vergleich wenig: Treffer und Fehlschläge kommen vor, und die Hüllen ersparen
  // wirklich Fragen an HitTestCore.
  EXPECT_GT(getroffen, 10000);
  EXPECT_GT(verfehlt, 5000);
  EXPECT_GT(unterHalt, 5000);
  EXPECT_LT(gefragtHuelle * 2, gefragtGeradlinig);
}

// Eine Kette so tief, wie der Baum es zulässt: von der Wurzel und von einem Knoten weiter unten aus,
// vor und nach Änderungen ganz unten.
TEST(Trefferhuelle, TiefeKette) {
  std::vector<Ref<Knoten>> kette{NeuerKnoten(0, 0, 10, 10)};
  for (;;) {
    auto k = NeuerKnoten(0.5, 0, 10, 10);
    try {
      kette.back()->AddVisualChild(k);
    } catch (const base::ArgumentFehler&) {
      break;
    }
    kette.push_back(k);
  }
  ASSERT_GE(kette.size(), std::size_t(Visual::kMaxTiefe));
  Knoten& mitte = *kette[100];
  const auto vergleiche = [&](const char* wann) {
    for (double x = -1; x < 560; x += 3.5)
      for (Visual* wurzel : {static_cast<Visual*>(kette.front().get()), static_cast<Visual*>(&mitte)}) {
        ASSERT_EQ(wurzel->HitTest(x, 5), Geradlinig(*wurzel, x, 5)) << wann << " bei " << x;
      }
  };
  vergleiche("vorher");
  kette.back()->SetzeLage(300, 0, 10, 10);
  vergleiche("unten verschoben");
  kette[kette.size() - 2]->SetVisibility(Visibility::Collapsed);
  vergleiche("unten verborgen");
}

// Ein eigener Trefferbereich, den erst OnRender bestimmt (wie bei Shape die gerenderte Geometrie):
// nach einer neuen Aufnahme, ob im ganzen Bild oder im Ausschnitt, gilt der neue.
TEST(Trefferhuelle, NeueAufnahmeVerwirftDenBereich) {
  auto wurzel = NeuerKnoten(0, 0, 200, 100);
  auto k = NeuerKnoten(0, 0, 20, 20, wurzel.get());
  double links = 0, naechste = 0;
  k->BeimRendern = [&](graphics::DrawingContext&) { links = naechste; };
  k->SetzeTreffer([&](double x, double y) { return x >= links && x < links + 20 && y >= 0 && y < 20; },
                  [&] {
                    return Rect{links, 0, 20, 20};
                  });
  auto liste = graphics::DrawingList::CreateReusable();
  graphics::DrawingContext kontext;
  for (const bool ausschnitt : {false, true})
    for (const double ziel : {100.0, 40.0, 150.0}) {
      const double vorher = links;
      naechste = ziel;
      k->InvalidateVisual();
      EXPECT_EQ(wurzel->HitTest(vorher + 5, 5), k);
      kontext.Open(liste);
      if (ausschnitt)
        wurzel->Zeichne(&kontext, graphics::PixelRechteck{0, 0, 200, 100}, 1.0);
      else
        wurzel->Zeichne(&kontext);
      kontext.Close();
      EXPECT_EQ(wurzel->HitTest(ziel + 5, 5), k) << ziel << (ausschnitt ? " im Ausschnitt" : "");
      EXPECT_EQ(wurzel->HitTest(vorher + 5, 5), wurzel) << ziel << (ausschnitt ? " im Ausschnitt" : "");
    }
}

// Ein Bereich aus der Endlage (wie bei Spaltenköpfen): ein neues Anordnen gilt auch ohne neue Lage.
TEST(Trefferhuelle, NeueEndlageVerwirftDenBereich) {
  auto wurzel = NeuerKnoten(0, 0, 200, 100);
  auto k = NeuerKnoten(0, 0, 20, 20, wurzel.get());
  Knoten& kr = *k;
  k->SetzeTreffer([&](double x, double y) { return x >= 0 && y >= 0 && x < kr.Endlage().Width && y < 20; },
                  [&] {
                    return Rect{0, 0, kr.Endlage().Width, 20};
                  });
  EXPECT_EQ(wurzel->HitTest(30, 5), wurzel);
  for (const double breite : {50.0, 10.0, 80.0}) {
    k->Measure(breite, 20);
    k->Arrange(0, 0, breite, 20);
    EXPECT_EQ(k->Lage().Width, 20);
    EXPECT_EQ(wurzel->HitTest(30, 5), breite > 30 ? Ref<Visual>(k) : Ref<Visual>(wurzel)) << breite;
    EXPECT_EQ(wurzel->HitTest(60, 5), breite > 60 ? Ref<Visual>(k) : Ref<Visual>(wurzel)) << breite;
  }
}

// Ein fremder Thread liest nur: er nimmt keine Hülle und sieht dasselbe.
TEST(Trefferhuelle, FremderThreadSiehtDasselbe) {
  Zufallsbaum baum(99);
  std::vector<Point> punkte;
  std::vector<Ref<Visual>> erwartet;
  for (int i = 0; i < 2000; ++i) {
    punkte.push_back(baum.Punkt());
    erwartet.push_back(baum.Wurzel().HitTest(punkte.back().X, punkte.back().Y));
  }
  std::vector<Ref<Visual>> fremd(punkte.size());
  std::thread([&] {
    for (std::size_t i = 0; i < punkte.size(); ++i)
      fremd[i] = baum.Wurzel().HitTest(punkte[i].X, punkte[i].Y);
  }).join();
  EXPECT_EQ(fremd, erwartet);
}

}  // namespace
}  // namespace velmor::ui::test
