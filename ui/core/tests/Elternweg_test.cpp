// Die gemerkte Schreibrichtung der Elemente, die gemerkte Abbildung in den Elter und die rohen
// Elternzeiger der Wege nach oben gegen die gerade Form (tests/GeraderElternweg.h,
// tests/GeradeAufnahme.h), die bei jedem Zugriff nachschlägt: zufällige Bäume aus Elementen, deren
// Richtung aus der Eigenschaft kommt (eigen, geerbt, auch von der Wurzel) oder die Klasse ohne
// Meldung entscheidet, und blossen Visuals mit eigener Richtung; dazu Transformationen, Lagen aus
// dem Layout, Sichtbarkeit und Umhängen. Nach jedem Schritt stimmen Richtung, Spiegelung,
// LokalZuEltern und LokalZuWurzel (auch von einem fremden Thread), Meldungen an der Wurzel samt
// Bildanforderung, die Marken der Vorfahren, die Aufnahme des ganzen Baums und ihre Pixel überein.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "graphics/Brush.h"
#include "graphics/DrawingContext.h"
#include "graphics/DrawingList.h"
#include "graphics/PixelFlaeche.h"
#include "graphics/Rasterisierer.h"
#include "ui/core/FrameworkElement.h"
#include "ui/core/tests/GeradeAufnahme.h"
#include "ui/core/tests/GeraderElternweg.h"
#include "ui/core/tests/Testbaum.h"
#include "ui/core/tests/Wuerfel.h"

namespace velmor::ui {
namespace {

using graphics::Matrix;
using graphics::Rect;
using test::NurVisual;

// Ein Element, das seine Fläche und links oben eine Marke malt (so zeigt sich jede Spiegelung) und
// auf Wunsch ungespiegelt bleibt, ohne das zu melden.
class Richtungsteil : public FrameworkElement {
  VELMOR_TYP()
 public:
  // The test flips this without telling anyone, so a remembered direction must still take the
  // current answer of BleibtUngespiegelt into account.
  bool Ungespiegelt = false;
  std::shared_ptr<graphics::Brush> Fuellung;

 protected:
  bool BleibtUngespiegelt() const override { return Ungespiegelt; }
  void OnRender(graphics::DrawingContext& k) override {
    // Lage supplies just the size here; drawing starts at 0,0 in local coordinates. The mark takes
    // a third of the width near the left edge, so a mirrored picture differs from an unmirrored
    // one.
    const Rect l = Lage();
    k.DrawRectangle(Fuellung, nullptr, Rect{0, 0, l.Width, l.Height});
    k.DrawRectangle(std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 0, 0, 0}), nullptr,
                    Rect{1, 1, l.Width / 3, 3});
  }
};
const Typ& Richtungsteil::KlassenTyp() {
  static const Typ typ("Richtungsteil", &FrameworkElement::KlassenTyp());
  return typ;
}

// Die Schreibrichtung geradewegs: bei Elementen die Eigenschaft, nachgeschlagen, und die Klasse.
bool GeradeRichtung(const Visual& v) {
  // The property is looked up on each call, so this form remembers nothing that could be out of
  // date. Ungespiegelt wins over the property: RightToLeft with Ungespiegelt set gives false.
  if (const auto* t = dynamic_cast<const Richtungsteil*>(&v))
    return t->GetValue(FrameworkElement::FlowDirectionProperty) == FlowDirection::RightToLeft &&
           !t->Ungespiegelt;
  if (const auto* n = dynamic_cast<const NurVisual*>(&v))
    return n->RechtsNachLinks;
  return false;
}

// Plain == per entry: 0 and -0 count as equal here, and NaN does not equal itself. The second test
// below compares bits instead.
bool Gleich(const Matrix& a, const Matrix& b) {
  return a.M11 == b.M11 && a.M12 == b.M12 && a.M21 == b.M21 && a.M22 == b.M22 && a.OffsetX == b.OffsetX &&
         a.OffsetY == b.OffsetY;
}

bool Gleich(const Rect& a, const Rect& b) {
  return (a.IsEmpty() && b.IsEmpty()) ||
         (a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height);
}

class Zufall : public test::Wuerfel {
 public:
  using Wuerfel::Wuerfel;
  FlowDirection Richtung() {
    const int w = Ganz(3);
    return w == 0   ? FlowDirection::LeftToRight
           : w == 1 ? FlowDirection::RightToLeft
                    : FlowDirection::MatchParent;
  }
};

// The walk starts at v itself, so an element lies in its own subtree. That also keeps the caller
// from hanging an element under itself.
bool ImTeilbaum(const Visual& v, const Visual& von) {
  for (Ref<const Visual> p = std::static_pointer_cast<const Visual>(v.shared_from_this()); p;
       p = p->VisualParent())
    if (p.get() == &von)
      return true;
  return false;
}

TEST(Elternweg, GemerkteRichtungUndAbbildungWieGeradeForm) {
  const auto richtung = [](const Visual& v) { return GeradeRichtung(v); };
  // Each seed builds its own tree and its own sequence of changes. The traces name the seed and
  // the changes so far, so a failure can be found again.
  for (unsigned saat = 1; saat <= 12; ++saat) {
    SCOPED_TRACE("Saat " + std::to_string(saat));
    Zufall z(saat);
    auto wurzel = Neu<Richtungsteil>();
    // teile holds the elements that may become parents, alle adds the plain visuals. A new element
    // gets its parent from teile before it is added there, so no cycle can arise.
    std::vector<Ref<Richtungsteil>> teile{wurzel};
    std::vector<Ref<Visual>> alle{wurzel};
    for (int i = 0; i < 24; ++i) {
      auto t = Neu<Richtungsteil>();
      t->Fuellung = std::make_shared<graphics::SolidColorBrush>(
          graphics::Color{255, std::uint8_t(z.Ganz(256)), std::uint8_t(z.Ganz(256)), 200});
      t->SetWidth(z.Zahl(10, 160));
      t->SetHeight(z.Zahl(10, 120));
      t->SetMargin(Thickness{z.Zahl(0, 30), z.Zahl(0, 20), z.Zahl(0, 30), z.Zahl(0, 20)});
      t->SetHorizontalAlignment(HorizontalAlignment(z.Ganz(4)));
      if (z.Ganz(4) == 0)
        t->SetFlowDirection(z.Richtung());
      teile[std::size_t(z.Ganz(int(teile.size())))]->AddVisualChild(t);
      teile.push_back(t);
      alle.push_back(t);
    }
    // Blosse Visuals als Blätter: ihre Richtung wechselt ohne Meldung.
    std::vector<Ref<NurVisual>> blaetter;
    for (int i = 0; i < 8; ++i) {
      auto v = Neu<NurVisual>();
      v->SetzeFarbe(graphics::Color{255, 30, std::uint8_t(30 * i), 90});
      v->SetzeLage(z.Zahl(0, 40), z.Zahl(0, 40), z.Zahl(5, 40), z.Zahl(5, 40));
      v->RechtsNachLinks = z.Ganz(3) == 0;
      teile[std::size_t(z.Ganz(int(teile.size())))]->AddVisualChild(v);
      blaetter.push_back(v);
      alle.push_back(v);
    }
    auto anfragen = std::make_shared<int>(0);
    const auto abo = wurzel->BildAngefordert().Abonniere([anfragen] { ++*anfragen; });

    test::Aufnahmevergleich vergleich(300, 200);

    std::string verlauf;
    for (int schritt = 0; schritt < 40; ++schritt) {
      // One to three changes pile up before the layout runs, so the remembered values must also
      // survive several changes in a row.
      for (int n = 1 + z.Ganz(3); n-- > 0;) {
        Richtungsteil& t = *teile[std::size_t(z.Ganz(int(teile.size())))];
        Visual& v = *alle[std::size_t(z.Ganz(int(alle.size())))];
        // Results 8 and 9 both lead to the default branch, so moving an element is drawn twice as
        // often as any other change.
        switch (z.Ganz(10)) {
          case 0:
            t.SetFlowDirection(z.Richtung());
            verlauf += "Richtung, ";
            break;
          case 1:
            wurzel->SetFlowDirection(z.Ganz(2) ? FlowDirection::RightToLeft : FlowDirection::LeftToRight);
            verlauf += "Richtung der Wurzel, ";
            break;
          case 2:
            t.Ungespiegelt = !t.Ungespiegelt;
            verlauf += "Klasse entscheidet, ";
            break;
          case 3: {
            NurVisual& b = *blaetter[std::size_t(z.Ganz(int(blaetter.size())))];
            b.RechtsNachLinks = !b.RechtsNachLinks;
            verlauf += "eigene Richtung, ";
            break;
          }
          case 4:
            v.SetRenderTransform(z.Transformation());
            verlauf += "Transformation, ";
            break;
          case 5:
            // A plain visual is placed directly. Otherwise the width of t changes, which may be
            // another element than v, and the layout derives the position.
            if (auto* b = dynamic_cast<NurVisual*>(&v))
              b->SetzeLage(z.Zahl(-10, 60), z.Zahl(-10, 60), z.Zahl(1, 50), z.Zahl(1, 50));
            else
              t.SetWidth(z.Zahl(5, 200));
            verlauf += "Lage, ";
            break;
          case 6:
            t.SetMargin(Thickness{z.Zahl(0, 30), z.Zahl(0, 20), z.Zahl(0, 30), z.Zahl(0, 20)});
            t.SetHorizontalAlignment(HorizontalAlignment(z.Ganz(4)));
            verlauf += "Rand, ";
            break;
          case 7:
            v.SetVisibility(z.Ganz(4) ? Visibility::Visible : Visibility::Hidden);
            verlauf += "Sichtbarkeit, ";
            break;
          default: {
            // Umhängen unter ein Element ausserhalb des eigenen Teilbaums.
            if (&v == wurzel.get())
              break;
            Richtungsteil& neu = *teile[std::size_t(z.Ganz(int(teile.size())))];
            // A new parent inside v's own subtree would close a cycle. The attempt is skipped, as
            // it is for the root, which has to stay on top.
            if (ImTeilbaum(neu, v))
              break;
            const Ref<Visual> kind = std::static_pointer_cast<Visual>(v.shared_from_this());
            kind->VisualParent()->RemoveVisualChild(kind);
            neu.AddVisualChild(kind);
            verlauf += "Umhängen, ";
            break;
          }
        }
      }
      SCOPED_TRACE(verlauf);
      // Layout comes first, because both forms are compared on finished positions.
      LayoutManager::Aktualisiere(wurzel.get(), 300, 200);
      const std::string bei = "Schritt " + std::to_string(schritt);

      // Richtung und Abbildungen, auch von einem fremden Thread aus.
      std::vector<Matrix> zuWurzel;
      for (const auto& v : alle) {
        ASSERT_EQ(v->DarstellungRechtsNachLinks(), GeradeRichtung(*v)) << bei;
        ASSERT_EQ(v->Gespiegelt(), test::GeradeGespiegelt(*v, richtung)) << bei;
        ASSERT_TRUE(Gleich(v->LokalZuEltern(), test::GeradeZuEltern(*v, richtung))) << bei;
        zuWurzel.push_back(test::GeradeZuWurzel(*v, richtung));
        ASSERT_TRUE(Gleich(v->LokalZuWurzel(), zuWurzel.back())) << bei;
      }
      // The straight results were kept above, so the second thread has just to read LokalZuWurzel.
      // The main thread waits in join, and the tree stays unchanged meanwhile. The thread reports
      // through a flag, since a failed ASSERT inside the lambda would leave the lambda but not the
      // test.
      bool fremdGleich = true;
      std::thread([&] {
        for (std::size_t i = 0; i < alle.size(); ++i)
          fremdGleich = fremdGleich && Gleich(alle[i]->LokalZuWurzel(), zuWurzel[i]);
      }).join();
      ASSERT_TRUE(fremdGleich) << bei;

      // Meldungen eines Rechtecks und der eigenen Fläche bis zur Wurzel.
      for (int k = 0; k < 6; ++k) {
        Visual& v = *alle[std::size_t(z.Ganz(int(alle.size())))];
        const Rect r{z.Zahl(-5, 30), z.Zahl(-5, 30), z.Zahl(0.5, 40), z.Zahl(0.5, 40)};
        // Taking the dirty area empties it, so the next take holds this one report and nothing
        // from the changes before it.
        wurzel->NimmSchmutzBereich();
        const int vorher = *anfragen;
        Rect soll;
        if (k % 2 == 0) {
          v.MeldeFlaeche(Matrix::Identity(), r);
          soll = test::GeradeGemeldet(v, r, richtung);
        } else {
          v.MeldeFlaeche();
          const Rect l = v.Lage();
          // The own area is first mapped into the parent. If it has no width or height before or
          // after that, nothing is expected to reach the root; a transformation that squeezes it
          // flat is such a case.
          const Rect eigen =
              test::GeradeTransformiert(test::GeradeZuEltern(v, richtung), Rect{0, 0, l.Width, l.Height});
          if (l.Width > 0 && l.Height > 0 && eigen.Width > 0 && eigen.Height > 0)
            soll = test::GeradeGemeldet(v, eigen, richtung);
        }
        // The negated comparison also catches NaN, for which > 0 is false. Such areas become
        // Rect{}, and then no picture request may follow.
        if (!(soll.Width > 0) || !(soll.Height > 0))
          soll = Rect{};
        const Rect ist = wurzel->NimmSchmutzBereich();
        ASSERT_TRUE(Gleich(ist, soll))
            << bei << ": " << ist.X << "," << ist.Y << " " << ist.Width << "x" << ist.Height << " statt "
            << soll.X << "," << soll.Y << " " << soll.Width << "x" << soll.Height;
        ASSERT_EQ(*anfragen - vorher, soll.IsEmpty() ? 0 : 1) << bei;
      }

      // Marken bis zur Wurzel; die zweite Marke derselben Art fordert kein Bild an.
      {
        Richtungsteil& t = *teile[std::size_t(z.Ganz(int(teile.size())))];
        const bool messen = z.Ganz(2) != 0;
        const auto weg = test::GeradeMarkierte(t);
        // A request is due if at least one element on the way still lacks a mark. With messen a
        // missing measure mark counts as well as a missing arrange mark; without it, just the
        // latter.
        bool neu = false;
        for (const UIElement* e : weg)
          neu = neu || (messen && !e->MessungUngueltig()) || !e->AnordnungUngueltig();
        // The marks of all elements are saved beforehand, because those off the way must keep
        // theirs exactly as they were.
        std::vector<std::pair<bool, bool>> marken;
        for (const auto& e : teile)
          marken.emplace_back(e->MessungUngueltig(), e->AnordnungUngueltig());
        wurzel->NimmSchmutzBereich();
        const int vorher = *anfragen;
        t.Markiere(messen);
        for (const UIElement* e : weg) {
          ASSERT_TRUE(e->AnordnungUngueltig()) << bei;
          ASSERT_TRUE(!messen || e->MessungUngueltig()) << bei;
        }
        ASSERT_EQ(*anfragen - vorher, neu ? 1 : 0) << bei;
        // The second call finds the same marks already set, so the counter may not move: the
        // difference stays at 1 or 0 as before.
        t.Markiere(messen);
        ASSERT_EQ(*anfragen - vorher, neu ? 1 : 0) << bei;
        for (std::size_t i = 0; i < teile.size(); ++i) {
          if (std::find(weg.begin(), weg.end(), teile[i].get()) == weg.end()) {
            ASSERT_EQ(teile[i]->MessungUngueltig(), marken[i].first) << bei;
            ASSERT_EQ(teile[i]->AnordnungUngueltig(), marken[i].second) << bei;
          }
        }
        LayoutManager::Aktualisiere(wurzel.get(), 300, 200);
      }

      // Aufnahme des ganzen Baums und ihre Pixel.
      ASSERT_EQ(vergleich.Pruefe(*wurzel, richtung), "") << bei;
    }
  }
}

// Die Abbildung eines Rechtecks bitgenau wie die gerade Form über vier Ecken: Verschiebungen mit
// Nullen beider Vorzeichen in Kanten und Versatz, negative Grössen, Überlauf, Unendlich, NaN und
// Matrizen, die fast oder gar keine Verschiebung sind.
TEST(Elternweg, AbbildungEinesRechtecksWieGeradeForm) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN(),
               gross = std::numeric_limits<double>::max(), klein = std::numeric_limits<double>::denorm_min();
  const double besondere[] = {0.0,   -0.0,   1.0, -1.0, 0.1, -0.3, 1e-300, klein, -klein,
                              gross, -gross, inf, -inf, nan, 3.5,  -7.25,  1e16,  0.30000000000000004};
  test::Wuerfel w(137);
  // A quarter of the draws are zeros of either sign and a quarter come from the table, since
  // evenly spread random numbers would hardly hit these edge values.
  const auto zahl = [&] {
    switch (w.Ganz(4)) {
      case 0:
        return w.Ganz(2) ? 0.0 : -0.0;
      case 1:
        return besondere[w.Ganz(int(std::size(besondere)))];
      case 2:
        return std::round(w.Zahl(-50, 50));
      default:
        return w.Zahl(-1e3, 1e3);
    }
  };
  // Comparing bytes tells 0 from -0 and accepts NaN when its bits match; == does neither.
  const auto bits = [](const Rect& r) {
    std::array<std::uint64_t, 4> b;
    std::memcpy(b.data(), &r, sizeof b);
    return b;
  };
  int verschoben = 0;
  for (int i = 0; i < 200000; ++i) {
    // The base case is a pure shift. One time in eight M11 becomes -1 or the next double above 1,
    // so a shortcut for shifts that compared with a tolerance would be caught. Otherwise M21 may
    // become nonzero, down to the smallest positive double.
    Matrix m{1, w.Ganz(2) ? 0.0 : -0.0, w.Ganz(2) ? 0.0 : -0.0, 1, zahl(), zahl()};
    if (w.Ganz(8) == 0)
      m.M11 = w.Ganz(2) ? std::nextafter(1.0, 2.0) : -1.0;
    else if (w.Ganz(8) == 0)
      m.M21 = w.Ganz(2) ? klein : 0.5;
    else if (w.Ganz(16) == 0)
      m = w.Transformation();
    const Rect r{zahl(), zahl(), zahl(), zahl()};
    ASSERT_EQ(bits(Visual::Transformiere(m, r)), bits(test::GeradeTransformiert(m, r)))
        << "Fall " << i << ": " << Druckform(m) << " auf " << r.X << ", " << r.Y << ", " << r.Width << ", "
        << r.Height;
    verschoben += m.M11 == 1 && m.M21 == 0 && !m.IsIdentity();
  }
  // About 7/8 times 7/8 times 15/16, or 72 percent, of the 200000 matrices stay shifts, near
  // 143000; leaving out those without any offset lowers that somewhat. The bound of 100000 makes
  // sure that the shift case was really tested.
  EXPECT_GT(verschoben, 100000);
}

}  // namespace
}  // namespace velmor::ui
