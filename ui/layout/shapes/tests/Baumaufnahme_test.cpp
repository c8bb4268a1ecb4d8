// Das Zeichnen des ganzen Baums mit den gemerkten Zeichenständen gegen die gerade Form
// (ui/core/tests/GeradeAufnahme.h), die jede Eigenschaft bei jedem Besuch liest: zufällige Bäume
// aus Formen (Pfad, Ellipse, Rechteck, Linie) in verschachtelten Leinwänden und zufällige Folgen
// von Änderungen (Füllung, Stift, Dicke, Streckung, Lage, Grösse, Transformation, Deckkraft, Clip,
// ClipToBounds, Sichtbarkeit, Schreibrichtung). Nach jedem Schritt werden die aufgenommenen
// Befehle verglichen (Clips nach ihrem Inhalt, alles andere nach Identität) und beide Listen Pixel
// für Pixel gerastert.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "graphics/Brush.h"
#include "graphics/PathBuilder.h"
#include "graphics/PixelFlaeche.h"
#include "graphics/Rasterisierer.h"
#include "ui/core/tests/GeradeAufnahme.h"
#include "ui/core/tests/Testbaum.h"
#include "ui/core/tests/Wuerfel.h"
#include "ui/layout/Canvas.h"
#include "ui/layout/shapes/Shape.h"

namespace velmor::ui::test {

// Builds random trees of nested canvases, shapes and direction nodes, changes them at random and
// compares the two recordings after each step. One generator per seed feeds the tree as well as
// the changes, so an added or removed draw shifts those that follow it. A step applies its changes
// first, then runs the layout at 320 × 240, then asks the comparison, whose empty string means no
// difference. The comparison object lives through the 30 steps of a seed, so state kept from
// earlier steps is put to the test too.
template <>
inline const Typ& Testknoten<FrameworkElement>::KlassenTyp() {
  // The local static is built on the first call and shared by later ones. The specialisation has
  // to stand ahead of the first use of Richtungsknoten that would instantiate the general version.
  static const Typ typ("Richtungsknoten", &FrameworkElement::KlassenTyp());
  return typ;
}

namespace {

using Richtungsknoten = Testknoten<FrameworkElement>;

using graphics::Matrix;
using graphics::PathGeometry;

// The test uses Ganz(n) as an index into containers of size n, so it relies on results from 0 to n
// − 1.
class Zufall : public test::Wuerfel {
 public:
  using Wuerfel::Wuerfel;
  // Null is a wanted result: shapes without a fill or without a stroke have to occur as well.
  PinselRef Pinsel() {
    if (Ganz(5) == 0)
      return nullptr;
    // Alpha comes first and is 255 or 128, so covering and translucent brushes both occur. The
    // braces fix the order of the four draws from left to right.
    return std::make_shared<graphics::SolidColorBrush>(
        graphics::Color{std::uint8_t(Ganz(2) ? 255 : 128), std::uint8_t(Ganz(256)), std::uint8_t(Ganz(256)),
                        std::uint8_t(Ganz(256))});
  }
  GeometrieRef Pfad() {
    graphics::PathBuilder b;
    b.MoveTo(Zahl(0, 40), Zahl(0, 40));
    // n is drawn once, in the loop head, which gives 1 to 6 segments after the MoveTo.
    for (int k = 0, n = 1 + Ganz(6); k < n; ++k) {
      if (Ganz(2))
        b.LineTo(Zahl(0, 60), Zahl(0, 60));
      else
        b.CubicTo(Zahl(0, 60), Zahl(0, 60), Zahl(0, 60), Zahl(0, 60), Zahl(0, 60), Zahl(0, 60));
    }
    if (Ganz(2))
      b.Close();
    // Random segments often cross each other, and there the two fill rules cover different areas.
    return b.Build(Ganz(2) ? graphics::FillRule::Nonzero : graphics::FillRule::EvenOdd);
  }
};

Ref<Shape> NeueForm(Zufall& z) {
  Ref<Shape> s;
  switch (z.Ganz(4)) {
    case 0: {
      auto p = Neu<Path>();
      p->SetData(z.Pfad());
      s = p;
      break;
    }
    case 1:
      s = Neu<Ellipse>();
      break;
    case 2: {
      auto r = Neu<Rectangle>();
      if (z.Ganz(2)) {
        r->SetRadiusX(z.Zahl(1, 8));
        r->SetRadiusY(z.Zahl(1, 8));
      }
      s = r;
      break;
    }
    default: {
      auto l = Neu<Line>();
      l->SetX1(z.Zahl(0, 50));
      l->SetY1(z.Zahl(0, 50));
      l->SetX2(z.Zahl(0, 50));
      l->SetY2(z.Zahl(0, 50));
      s = l;
      break;
    }
  }
  s->SetFill(z.Pinsel());
  s->SetStroke(z.Pinsel());
  s->SetStrokeThickness(z.Zahl(0, 4));
  // Otherwise no size is set and it follows from the shape and the layout.
  if (z.Ganz(2)) {
    s->SetWidth(z.Zahl(10, 80));
    s->SetHeight(z.Zahl(10, 80));
  }
  return s;
}

TEST(Baumaufnahme, GemerkteZeichenstaendeWieGeradeForm) {
  for (unsigned saat = 1; saat <= 8; ++saat) {
    SCOPED_TRACE("Saat " + std::to_string(saat));
    Zufall z(saat);
    auto wurzel = Neu<Canvas>();
    std::vector<Ref<Canvas>> leinwaende{wurzel};
    std::vector<Ref<Shape>> formen;
    // The root is left out, so the random changes never hide, clip or resize it directly.
    std::vector<Ref<FrameworkElement>> alle;
    for (int i = 0; i < 6; ++i) {
      auto c = Neu<Canvas>();
      // The parent is drawn before c joins the list, so a canvas cannot become its own ancestor;
      // the first one can only land in the root.
      leinwaende[std::size_t(z.Ganz(int(leinwaende.size())))]->FuegeHinzu(c);
      Canvas::SetLeft(c.get(), z.Zahl(0, 200));
      Canvas::SetTop(c.get(), z.Zahl(0, 150));
      c->SetWidth(z.Zahl(40, 200));
      c->SetHeight(z.Zahl(40, 150));
      leinwaende.push_back(c);
      alle.push_back(c);
    }
    for (int i = 0; i < 30; ++i) {
      auto s = NeueForm(z);
      leinwaende[std::size_t(z.Ganz(int(leinwaende.size())))]->FuegeHinzu(s);
      Canvas::SetLeft(s.get(), z.Zahl(0, 120));
      Canvas::SetTop(s.get(), z.Zahl(0, 100));
      formen.push_back(s);
      alle.push_back(s);
    }
    // Knoten, deren Schreibrichtung ohne Meldung wechselt (wie bei Klassen, die sie selbst bestimmen).
    std::vector<Ref<Richtungsknoten>> knoten;
    for (int i = 0; i < 4; ++i) {
      auto k = Neu<Richtungsknoten>();
      // Green is 0, 60, 120 and 180 for the four nodes, which keeps them distinguishable; from i =
      // 5 on, 300 would wrap to 44.
      k->SetzeFarbe(graphics::Color{255, 40, std::uint8_t(60 * i), 200});
      k->SetWidth(z.Zahl(10, 60));
      k->SetHeight(z.Zahl(10, 60));
      leinwaende[std::size_t(z.Ganz(int(leinwaende.size())))]->FuegeHinzu(k);
      Canvas::SetLeft(k.get(), z.Zahl(0, 120));
      knoten.push_back(k);
    }
    Aufnahmevergleich vergleich(320, 240);
    std::string verlauf;
    for (int schritt = 0; schritt < 30; ++schritt) {
      // One to four changes share a layout pass, so combinations are tested too, including several
      // changes to the same element.
      for (int n = 1 + z.Ganz(4); n-- > 0;) {
        // Both targets are drawn even if the chosen case uses neither. That keeps the number of
        // draws before the switch equal for each change.
        FrameworkElement& e = *alle[std::size_t(z.Ganz(int(alle.size())))];
        Shape& s = *formen[std::size_t(z.Ganz(int(formen.size())))];
        switch (z.Ganz(14)) {
          case 13: {
            Richtungsknoten& k = *knoten[std::size_t(z.Ganz(int(knoten.size())))];
            k.RechtsNachLinks = !k.RechtsNachLinks;
            verlauf += "eigene Richtung, ";
            break;
          }
          case 0:
            s.SetFill(z.Pinsel());
            verlauf += "Füllung, ";
            break;
          case 1:
            s.SetStroke(z.Pinsel());
            verlauf += "Kontur, ";
            break;
          case 2:
            // An exact 0 gets its own branch because a random real number would hardly ever hit
            // it.
            s.SetStrokeThickness(z.Ganz(4) ? z.Zahl(0, 5) : 0);
            verlauf += "Dicke, ";
            break;
          case 3:
            s.SetStretch(ui::Stretch(z.Ganz(4)));
            verlauf += "Streckung, ";
            break;
          case 4:
            Canvas::SetLeft(&e, z.Zahl(0, 150));
            Canvas::SetTop(&e, z.Zahl(0, 120));
            verlauf += "Lage, ";
            break;
          case 5:
            e.SetWidth(z.Zahl(5, 120));
            e.SetHeight(z.Zahl(5, 120));
            verlauf += "Grösse, ";
            break;
          case 6:
            e.SetRenderTransform(z.Transformation());
            verlauf += "Transformation, ";
            break;
          case 7:
            // With even draws a third of the values are exactly 1, a sixth (2/3 · 1/4) exactly 0,
            // and the remaining half lie between 0.1 and 1.
            e.SetOpacity(z.Ganz(3) == 0 ? 1.0 : z.Ganz(4) == 0 ? 0.0 : z.Zahl(0.1, 1));
            verlauf += "Deckkraft, ";
            break;
          case 8:
            e.SetClip(z.Ganz(2)
                          ? PathGeometry::Ellipse(z.Zahl(0, 60), z.Zahl(0, 60), z.Zahl(5, 50), z.Zahl(5, 50))
                          : nullptr);
            verlauf += "Clip, ";
            break;
          case 9:
            e.SetClipToBounds(z.Ganz(2) != 0);
            verlauf += "ClipToBounds, ";
            break;
          case 10:
            e.SetVisibility(z.Ganz(3) ? ui::Visibility::Visible : ui::Visibility::Hidden);
            verlauf += "Sichtbarkeit, ";
            break;
          case 11:
            e.SetFlowDirection(z.Ganz(2) ? ui::FlowDirection::RightToLeft : ui::FlowDirection::MatchParent);
            verlauf += "Schreibrichtung, ";
            break;
          default:
            // This branch takes draw 12. A shape that is not a Path stays unchanged, yet the
            // history still gains its entry.
            if (auto* p = dynamic_cast<Path*>(&s))
              p->SetData(z.Pfad());
            verlauf += "Daten, ";
            break;
        }
      }
      SCOPED_TRACE(verlauf);
      LayoutManager::Aktualisiere(wurzel.get(), 320, 240);
      // The assertion ends the whole test at the first difference, since later steps would build
      // on a state that already deviates.
      ASSERT_EQ(vergleich.Pruefe(*wurzel), "") << "Schritt " << schritt;
    }
  }
}

}  // namespace
}  // namespace velmor::ui::test
