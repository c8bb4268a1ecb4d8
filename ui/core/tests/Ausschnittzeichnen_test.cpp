// Das Zeichnen nur der Teilbäume, die ins neu gemalte Rechteck reichen, gegen das Zeichnen des
// ganzen Baums: zufällige Bäume (Transformationen mit Drehung, Scherung und Streckung, Beschneidung,
// ClipToBounds, Deckkraft, verborgene Kinder, rechts nach links, Zeichnungen über die eigene Fläche
// hinaus, Glyphen mit und ohne bekannte Grenzen, Striche mit Gehrung, Bilder) und zufällige Folgen
// von Änderungen; nach jeder ein Bild auf beiden Wegen, Pixel für Pixel verglichen. Der Vergleich
// spielt jeden Befehl (ohne Auslassen im Rasterisierer).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "graphics/BitmapSource.h"
#include "graphics/GlyphRun.h"
#include "graphics/PathBuilder.h"
#include "graphics/Pen.h"
#include "graphics/Rasterisierer.h"
#include "ui/core/tests/Testbaum.h"

namespace velmor::ui::test {
namespace {

using graphics::Matrix;
using graphics::PathGeometry;
using graphics::PixelFlaeche;
using graphics::PixelRechteck;
using graphics::Point;
using graphics::Rect;

// Glyphen als Dreiecke und Kästen in 100 Einheiten je Em, mit Teilen unter der Grundlinie und über
// die Vorschubbreite hinaus; mit oder ohne Grenzen.
class Kastenschrift final : public graphics::IGlyphTypeface {
 public:
  // The flag changes only what TryGetGlyphGrenzen returns. Both fonts draw the same shapes, so a
  // difference in the picture can come only from how known and unknown bounds are treated.
  explicit Kastenschrift(bool begrenzt) : begrenzt_(begrenzt) {}
  std::int32_t UnitsPerEm() override { return 100; }
  bool TryGetGlyphOutline(std::uint32_t glyphe, std::shared_ptr<PathGeometry>& umriss) override {
    umriss = Umriss(glyphe);
    return umriss != nullptr;
  }
  bool TryGetFarbebenen(std::uint32_t, std::vector<graphics::Farbebene>& ebenen) override {
    ebenen.clear();
    return false;
  }
  bool TryGetGlyphGrenzen(std::uint32_t glyphe, Rect& grenzen) override {
    const auto u = Umriss(glyphe);
    grenzen = u ? u->Bounds() : Rect{0, 0, -1, -1};
    return begrenzt_;
  }

 private:
  // Builds a fresh path on each call and depends on nothing but the glyph number. Numbers
  // divisible by 4 have no outline, which covers glyphs such as blanks within a run.
  static std::shared_ptr<PathGeometry> Umriss(std::uint32_t glyphe) {
    switch (glyphe % 4) {
      case 0:
        return nullptr;
      case 1:
        return PathGeometry::Rectangle(-10, -30, 60, 120);
      case 2:
        return graphics::PathBuilder().MoveTo(0, 0).LineTo(130, 40).LineTo(20, 95).Close().Build(
            graphics::FillRule::Nonzero);
      default:
        return PathGeometry::Ellipse(40, 30, 45, 50);
    }
  }
  bool begrenzt_;
};

// One random drawing as plain values. Art picks the branch in Male, A and B mostly shift, C and D
// mostly set sizes. Since the numbers are drawn beforehand, painting twice from one plan gives the
// same picture, which the comparison of two paths depends on.
struct Zeichenplan {
  int Art = 0;
  double A = 0, B = 0, C = 0, D = 0;
  std::uint8_t Farbe = 0;
};

// Builds a random tree and changes it step by step. The numbers come from one generator, so a
// failure can be repeated from its seed. The plans live outside the nodes; each node's paint
// callback holds its own plan and reads it anew whenever it runs.
class Zufallsbaum {
 public:
  explicit Zufallsbaum(std::uint32_t saat) : zufall_(saat) {
    bild_ = graphics::BitmapSource::Create(3, 2,
                                           std::vector<std::uint32_t>{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu,
                                                                      0x80808080u, 0xFF000000u, 0xFFFFFFFFu},
                                           96, 96);
    wurzel_ = Neu<NurVisual>();
    wurzel_->SetzeLage(0, 0, 170, 130);
    Richte(*wurzel_);
    for (int i = 0; i < 6; ++i)
      Wachse(*wurzel_, 3);
  }

  NurVisual& Wurzel() { return *wurzel_; }
  std::mt19937& Zufall() { return zufall_; }

  double Zahl(double a, double b) { return std::uniform_real_distribution<double>(a, b)(zufall_); }
  // Gives 0 to n - 1, so n must be at least 1. In conditions Ganz(2) serves as a coin toss.
  int Ganz(int n) { return std::uniform_int_distribution<int>(0, n - 1)(zufall_); }

  // Eine zufällige Änderung; Beschreibung für die Meldung.
  std::string Aendere() {
    // The nodes are collected anew for each change, because earlier changes may have added or
    // removed some. The root is among them, and the cases that need a parent leave it alone.
    std::vector<NurVisual*> alle;
    Sammle(*wurzel_, alle);
    NurVisual& v = *alle[std::size_t(Ganz(int(alle.size())))];
    const bool wurzel = &v == wurzel_.get();
    switch (Ganz(13)) {
      case 0:
        *plaene_.at(&v) = Plan();
        // The plan was overwritten in place, so the callback sees the new values at once. The node
        // cannot notice that by itself and has to be told to repaint.
        v.InvalidateVisual();
        return "Zeichnung";
      case 1:
        if (wurzel)
          return "nichts";
        v.SetzeLage(Zahl(-30, 150), Zahl(-30, 110), Zahl(0, 70), Zahl(0, 60));
        return "Lage";
      case 2:
        v.SetRenderTransform(Transform());
        return "Transformation";
      case 3:
        // The two draws in a row give each of the three states the same chance: 1/3 for Visible,
        // then half of the remaining 2/3 for each of the others.
        v.SetVisibility(Ganz(3) == 0 ? Visibility::Visible
                        : Ganz(2)    ? Visibility::Hidden
                                     : Visibility::Collapsed);
        return "Sichtbarkeit";
      case 4:
        v.SetOpacity(Ganz(3) == 0 ? 0.0 : Ganz(2) ? 1.0 : 0.55);
        return "Deckkraft";
      case 5:
        v.SetClip(Beschnitt());
        return "Clip";
      case 6:
        v.SetClipToBounds(!v.ClipToBounds());
        return "ClipToBounds";
      case 7:
        Wachse(v, 2);
        return "Kind dazu";
      case 8:
        if (wurzel)
          return "nichts";
        v.VisualParent()->RemoveVisualChild(std::static_pointer_cast<Visual>(v.shared_from_this()));
        return "Kind weg";
      case 9: {
        if (wurzel)
          return "nichts";
        const Ref<Visual> eltern = v.VisualParent();
        // This reference keeps the subtree alive between removal and insertion, when the parent no
        // longer holds it. The number of children is read after the removal; adding 1 makes the
        // place behind the last child possible as well.
        const auto halt = std::static_pointer_cast<Visual>(v.shared_from_this());
        eltern->RemoveVisualChild(halt);
        eltern->InsertVisualChild(Ganz(eltern->KinderAnzahl() + 1), halt);
        return "umgestellt";
      }
      case 10:
        v.RechtsNachLinks = !v.RechtsNachLinks;
        // RechtsNachLinks is a plain field without a setter that could report the change, so the
        // whole subtree is reported by hand.
        v.MeldeTeilbaum();
        return "Schreibrichtung";
      case 11:
        // Reports an area although nothing in the tree has changed. Repainting it must give the
        // same pixels again.
        wurzel_->MeldeFlaeche(Matrix::Identity(),
                              Rect{Zahl(-10, 160), Zahl(-10, 120), Zahl(1, 40), Zahl(1, 40)});
        return "Fläche gemeldet";
      default: {
        // Ein Teilbaum wandert unter einen anderen Knoten, der nicht in ihm liegt.
        NurVisual& ziel = *alle[std::size_t(Ganz(int(alle.size())))];
        if (wurzel)
          return "nichts";
        // Walks from the target up to the root. If v is on that path, or is the target itself, the
        // move would hang the subtree into itself, so nothing is done.
        for (Ref<Visual> p = std::static_pointer_cast<Visual>(ziel.shared_from_this()); p;
             p = p->VisualParent())
          if (p.get() == &v)
            return "nichts";
        const auto halt = std::static_pointer_cast<Visual>(v.shared_from_this());
        v.VisualParent()->RemoveVisualChild(halt);
        ziel.AddVisualChild(halt);
        return "gewandert";
      }
    }
  }

 private:
  // Collects parents before their children, so the root comes first. The cast holds because this
  // tree is built from NurVisual nodes alone.
  static void Sammle(NurVisual& v, std::vector<NurVisual*>& alle) {
    alle.push_back(&v);
    for (std::int32_t i = 0; i < v.KinderAnzahl(); ++i)
      Sammle(static_cast<NurVisual&>(*v.GetVisualChild(i)), alle);
  }

  // Besides ordinary cases there are mirrored ones, through negative factors, and CreateScale(0,
  // 1), which flattens a subtree to no width and has no inverse. Two of seven draws leave the node
  // untransformed.
  Matrix Transform() {
    switch (Ganz(7)) {
      case 0:
      case 1:
        return Matrix::Identity();
      case 2:
        return Matrix::CreateTranslation(Zahl(-20, 20), Zahl(-20, 20));
      case 3:
        return Matrix::CreateRotation(Zahl(-180, 180)) *
               Matrix::CreateTranslation(Zahl(-10, 30), Zahl(-10, 30));
      case 4:
        return Matrix::CreateScale(Zahl(-2, 2.5), Zahl(-2, 2.5));
      case 5:
        return Matrix{1, Zahl(-0.8, 0.8), Zahl(-0.8, 0.8), 1, Zahl(-5, 5), 0};
      default:
        return Ganz(2) ? Matrix::CreateScale(0, 1) : Matrix::CreateScale(3, 0.3);
    }
  }

  // Half of the draws give no clip at all, which also removes an existing one when the result goes
  // to SetClip. Rectangles may come out with almost no width or height.
  Ref<PathGeometry> Beschnitt() {
    switch (Ganz(4)) {
      case 0:
      case 1:
        return nullptr;
      case 2:
        return PathGeometry::Rectangle(Zahl(-10, 40), Zahl(-10, 40), Zahl(0, 60), Zahl(0, 50));
      default:
        return PathGeometry::Ellipse(Zahl(0, 40), Zahl(0, 40), Zahl(2, 40), Zahl(2, 30));
    }
  }

  // Art runs from 0 to 8, and 8 paints nothing. The braces fix the order in which the numbers are
  // drawn, from left to right.
  Zeichenplan Plan() {
    return Zeichenplan{Ganz(9),     Zahl(-30, 30), Zahl(-30, 30),
                       Zahl(1, 90), Zahl(1, 70),   std::uint8_t(Ganz(200))};
  }

  // Reads only the plan and the node's size, so that both painting paths record the same commands.
  // The second brush is translucent: painting a spot twice, or not clearing it first, would change
  // the pixel.
  void Male(const Zeichenplan& p, const Visual& v, graphics::DrawingContext& k) {
    const auto pinsel = std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, p.Farbe, 60, 200});
    const auto halb = std::make_shared<graphics::SolidColorBrush>(graphics::Color{160, 20, p.Farbe, 40});
    const double w = v.Lage().Width, h = v.Lage().Height;
    switch (p.Art) {
      case 0:
        // Über die eigene Fläche hinaus.
        k.DrawRectangle(pinsel, nullptr, Rect{p.A, p.B, w + p.C, h + p.D / 2});
        break;
      case 1: {
        // Two long legs meet at a narrow angle: with C = 40 and D = 40 the line goes 40 out and
        // comes back 10 lower. The mitred tip then reaches well beyond the three points, and
        // bounds taken from the points alone would be too small.
        const auto spitz = graphics::PathBuilder()
                               .MoveTo(p.A, p.B)
                               .LineTo(p.A + p.C, p.B + p.D / 8)
                               .LineTo(p.A, p.B + p.D / 4)
                               .Build(graphics::FillRule::Nonzero);
        k.DrawGeometry(
            nullptr,
            std::make_shared<graphics::Pen>(halb, 1 + p.D / 15, 1 + p.C / 4, graphics::PenLineCap::Square,
                                            graphics::PenLineJoin::Miter),
            spitz);
        break;
      }
      case 2:
      case 3: {
        // Glyphs and positions belong together by index, six of each. Glyph 0 has no outline and
        // must not upset the bounds of the run.
        const std::uint32_t glyphen[] = {1, 2, 3, 0, 2, 1};
        const Point stellen[] = {{0, 0}, {9, 0}, {18, 2}, {27, 0}, {36, -3}, {45, 0}};
        k.DrawGlyphRun(pinsel, std::make_shared<graphics::GlyphRun>(p.Art == 2 ? begrenzt_ : offen_, glyphen,
                                                                    stellen, 4 + p.D / 4, p.A, h / 2 + p.B));
        break;
      }
      case 4:
        k.DrawEllipse(halb, std::make_shared<graphics::Pen>(pinsel, 3), w / 2 + p.A, h / 2, p.C / 2, p.D / 2);
        break;
      case 5:
        // Clip and transform are nested, so the rectangle is cut in rotated coordinates. Each push
        // needs its own Pop, or the following nodes would inherit the state.
        k.PushTransform(Matrix::CreateRotation(p.A * 3) * Matrix::CreateTranslation(w / 2, h / 2));
        k.PushClip(Rect{-p.C / 3, -p.D / 3, p.C / 2, p.D / 2});
        k.DrawRectangle(pinsel, nullptr, Rect{-50, -50, 100, 100});
        k.Pop();
        k.Pop();
        break;
      case 6:
        k.DrawImage(bild_, Rect{p.A, p.B, p.C / 2, p.D / 3}, graphics::BitmapScalingMode::NearestNeighbor);
        break;
      case 7:
        k.DrawLine(std::make_shared<graphics::Pen>(halb, 0.5 + p.C / 20, 4, graphics::PenLineCap::Round), p.A,
                   p.B, w - p.A, h + p.B);
        break;
      default:
        break;  // nichts
    }
  }

  void Richte(NurVisual& v) {
    auto plan = std::make_shared<Zeichenplan>(Plan());
    // Assigning through the index also replaces an entry left by a removed node whose address is
    // used again. Aendere finds the plan of a node here.
    plaene_[&v] = plan;
    // The callback holds the plan jointly with the map but the node only by reference, as the node
    // owns the callback. A shared pointer to the node would form a cycle and keep it alive
    // forever.
    v.BeimRendern = [this, plan, &v](graphics::DrawingContext& k) { Male(*plan, v, k); };
    v.SetRenderTransform(Transform());
    if (Ganz(4) == 0)
      v.SetClip(Beschnitt());
    v.SetClipToBounds(Ganz(4) == 0);
    if (Ganz(6) == 0)
      v.SetOpacity(Ganz(2) ? 0.0 : 0.5);
    if (Ganz(8) == 0)
      v.SetVisibility(Visibility::Hidden);
    v.RechtsNachLinks = Ganz(4) == 0;
  }

  // Adds one to three children and gives each an even chance of children of its own. With tiefe =
  // 3 this makes at most four levels below the given parent, since a node made at tiefe = 0 gets
  // none.
  void Wachse(Visual& eltern, int tiefe) {
    const int n = 1 + Ganz(3);
    for (int i = 0; i < n; ++i) {
      auto k = NeuerKnoten<NurVisual>(Zahl(-20, 140), Zahl(-20, 100), Zahl(0, 60), Zahl(0, 50), &eltern);
      Richte(*k);
      if (tiefe > 0 && Ganz(2))
        Wachse(*k, tiefe - 1);
    }
  }

  std::mt19937 zufall_;
  std::shared_ptr<graphics::IGlyphTypeface> begrenzt_ = std::make_shared<Kastenschrift>(true);
  std::shared_ptr<graphics::IGlyphTypeface> offen_ = std::make_shared<Kastenschrift>(false);
  std::shared_ptr<graphics::BitmapSource> bild_;
  Ref<NurVisual> wurzel_;
  std::map<const Visual*, std::shared_ptr<Zeichenplan>> plaene_;
};

// Zwei Flächen, die stets dieselben Rechtecke neu malen: eine mit dem Ausschnitt, eine mit dem
// ganzen Baum.
class Doppelbild {
 public:
  Doppelbild(std::int32_t breite, std::int32_t hoehe, double skalierung)
      : ausschnitt_(breite, hoehe), ganz_(breite, hoehe), skalierung_(skalierung) {
    // The reference path plays back each command, so leaving out commands in the rasteriser cannot
    // distort both pictures in the same way.
    rasterGanz_.SetzeAlleBefehle(true);
  }

  // Wahr, wenn ein Bild gemalt wurde.
  bool Bild(Visual& wurzel, bool erstes, bool ganzZuerst) {
    // Fetching the area also empties it, so it is done once and used for both paths. The first
    // picture ignores the result and covers the whole surface.
    const Rect schmutz = wurzel.NimmSchmutzBereich();
    PixelRechteck r = ausschnitt_.Gesamt();
    if (!erstes) {
      if (schmutz.IsEmpty())
        return false;
      const double s = skalierung_;
      // Limits the value to the surface before the conversion, so a very distant edge cannot
      // exceed the range of the integer.
      const auto klemme = [](double w, std::int32_t hoch) {
        return std::int32_t(std::clamp(w, 0.0, double(hoch)));
      };
      // The area is rounded outwards and widened by one pixel on each side for smoothed edges. At
      // scale 1.5 an area from 10.2 to 15.2 becomes 15.3 to 22.8, so the pixels run from 14 to 24.
      // An area beside the surface ends up empty and is skipped.
      const std::int32_t l = klemme(std::floor(schmutz.X * s) - 1, ausschnitt_.Breite());
      const std::int32_t o = klemme(std::floor(schmutz.Y * s) - 1, ausschnitt_.Hoehe());
      r = PixelRechteck{l, o, klemme(std::ceil(schmutz.Right() * s) + 1, ausschnitt_.Breite()) - l,
                        klemme(std::ceil(schmutz.Bottom() * s) + 1, ausschnitt_.Hoehe()) - o};
      if (r.IstLeer())
        return false;
    }
    for (int i = 0; i < 2; ++i) {
      // Drawing can leave traces in the tree, such as newly reported areas. The order of the two
      // paths therefore varies, so that neither always profits from the other having run first.
      if ((i == 0) == ganzZuerst)
        MaleGanz(wurzel, r);
      else
        MaleAusschnitt(wurzel, r);
    }
    return true;
  }

  const PixelFlaeche& Ausschnitt() const { return ausschnitt_; }
  const PixelFlaeche& Ganz() const { return ganz_; }
  std::int64_t BefehleAusschnitt = 0, BefehleGanz = 0;

 private:
  // The area is cleared before painting; otherwise translucent drawings would add up from picture
  // to picture.
  static void Weiss(PixelFlaeche& f, const PixelRechteck& r) {
    for (std::int32_t y = r.Y; y < r.Unten(); ++y)
      for (std::int32_t x = r.X; x < r.Rechts(); ++x)
        f(x, y) = 0xFFFFFFFFu;
  }
  void MaleGanz(Visual& wurzel, const PixelRechteck& r) {
    Weiss(ganz_, r);
    kontextGanz_.Open(listeGanz_);
    // Records the whole tree, but only r is rasterised. The pixels outside keep the state of
    // earlier pictures, just as on the other surface.
    wurzel.Zeichne(&kontextGanz_);
    const auto liste = kontextGanz_.Close();
    BefehleGanz += liste->Count();
    rasterGanz_.Zeichne(liste.get(), &ganz_, r, skalierung_);
  }
  void MaleAusschnitt(Visual& wurzel, const PixelRechteck& r) {
    Weiss(ausschnitt_, r);
    kontextAusschnitt_.Open(listeAusschnitt_);
    // Passes the area and the scale so that the tree can leave out subtrees that do not reach into
    // it. Context, list and rasteriser are separate from those of the other path, so no state
    // carries over.
    wurzel.Zeichne(&kontextAusschnitt_, r, skalierung_);
    const auto liste = kontextAusschnitt_.Close();
    BefehleAusschnitt += liste->Count();
    rasterAusschnitt_.Zeichne(liste.get(), &ausschnitt_, r, skalierung_);
  }

  PixelFlaeche ausschnitt_, ganz_;
  double skalierung_;
  graphics::DrawingContext kontextGanz_, kontextAusschnitt_;
  std::shared_ptr<graphics::DrawingList> listeGanz_ = graphics::DrawingList::CreateReusable();
  std::shared_ptr<graphics::DrawingList> listeAusschnitt_ = graphics::DrawingList::CreateReusable();
  graphics::Rasterisierer rasterGanz_, rasterAusschnitt_;
};

// Compares index by index and needs two surfaces of the same size.
std::int64_t Abweichend(const PixelFlaeche& a, const PixelFlaeche& b) {
  std::int64_t n = 0;
  for (std::size_t i = 0; i < a.Pixel().size(); ++i)
    n += a.Pixel()[i] != b.Pixel()[i];
  return n;
}

TEST(Ausschnittzeichnen, GleichDemGanzenBaumNachJederAenderung) {
  std::int64_t ausschnitt = 0, ganz = 0;
  const double skalierungen[] = {1.0, 1.5, 0.75};
  // The seed also picks the scale: seed 1 uses 1.5, seed 2 uses 0.75 and seed 3 uses 1.0.
  for (std::uint32_t saat = 1; saat <= 40; ++saat) {
    Zufallsbaum baum(saat);
    Doppelbild bild(170, 130, skalierungen[saat % 3]);
    bild.Bild(baum.Wurzel(), true, saat % 2 == 0);
    ASSERT_EQ(Abweichend(bild.Ausschnitt(), bild.Ganz()), 0) << "Saat " << saat << ", erstes Bild";
    std::string verlauf;
    for (int schritt = 0; schritt < 60; ++schritt) {
      // One to three changes go into one picture, so that effects can overlap, such as a node that
      // is first moved and then removed.
      const int n = 1 + baum.Ganz(3);
      for (int i = 0; i < n; ++i)
        verlauf += baum.Aendere() + ", ";
      if (!bild.Bild(baum.Wurzel(), false, baum.Ganz(2) == 0))
        continue;
      // Both surfaces repaint the same rectangle, so this finds subtrees wrongly left out, but not
      // an area reported too small. That is the job of the test with the parts.
      ASSERT_EQ(Abweichend(bild.Ausschnitt(), bild.Ganz()), 0)
          << "Saat " << saat << ", Schritt " << schritt << " nach " << verlauf;
    }
    ausschnitt += bild.BefehleAusschnitt;
    ganz += bild.BefehleGanz;
  }
  // Sonst prüfte der Vergleich nichts: der Ausschnitt lässt wirklich Teilbäume weg.
  EXPECT_LT(ausschnitt * 2, ganz);
}

// Das Bild aus den Teilen des Schmutzbereichs, jeder für sich gefüllt und als Ausschnitt gezeichnet,
// gegen ein Bild, das nach jeder Änderung ganz neu gemalt wird: die Teile decken jede Änderung.
// Die Knoten malen nur in ihre eigene Fläche (wer darüber hinaus malt, meldet das mit einem eigenen
// Zeichenbereich), klein auf einer grossen Fläche, damit die Teile getrennt bleiben.
TEST(Ausschnittzeichnen, TeileDeckenJedeAenderung) {
  std::int64_t bilderMitTeilen = 0;
  std::vector<Rect> teile;
  for (std::uint32_t saat = 1; saat <= 30; ++saat) {
    std::mt19937 zufall(saat);
    const auto zahl = [&](double a, double b) {
      return std::uniform_real_distribution<double>(a, b)(zufall);
    };
    const auto ganz = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(zufall); };
    const auto farbe = [&] {
      return graphics::Color{std::uint8_t(ganz(2) ? 255 : 140), std::uint8_t(ganz(256)),
                             std::uint8_t(ganz(256)), std::uint8_t(ganz(256))};
    };
    auto wurzel = NeuerKnoten<NurVisual>(0, 0, 400, 300);
    // Removed nodes stay in this list and go on being changed and given children. Outside the tree
    // they must not affect the picture.
    std::vector<Ref<NurVisual>> alle{wurzel};
    const auto neu = [&](NurVisual& eltern) {
      auto k = NeuerKnoten<NurVisual>(zahl(-10, eltern.Lage().Width), zahl(-10, eltern.Lage().Height),
                                      zahl(1, 40), zahl(1, 30), &eltern);
      k->SetzeFarbe(farbe());
      alle.push_back(k);
    };
    for (int i = 0; i < 40; ++i)
      neu(*alle[std::size_t(ganz(int(alle.size())))]);
    const double s = saat % 2 ? 1.0 : 1.25;
    const std::int32_t b = std::int32_t(400 * s), h = std::int32_t(300 * s);
    PixelFlaeche teilweise(b, h), ganzesBild(b, h);
    graphics::DrawingContext kontext;
    const auto liste = graphics::DrawingList::CreateReusable();
    graphics::Rasterisierer raster, rasterGanz;
    rasterGanz.SetzeAlleBefehle(true);
    const auto male = [&](PixelFlaeche& f, graphics::Rasterisierer& r, const PixelRechteck& bereich,
                          bool ausschnitt) {
      for (std::int32_t y = bereich.Y; y < bereich.Unten(); ++y)
        for (std::int32_t x = bereich.X; x < bereich.Rechts(); ++x)
          f(x, y) = 0xFFFFFFFFu;
      kontext.Open(liste);
      if (ausschnitt)
        wurzel->Zeichne(&kontext, bereich, s);
      else
        wurzel->Zeichne(&kontext);
      const auto l = kontext.Close();
      r.Zeichne(l.get(), &f, bereich, s);
    };
    // The first fetch in parts makes the root keep separate parts from then on, so it has to come
    // before the changes. Its result is dropped because the first picture covers everything.
    wurzel->NimmSchmutzBereiche(teile);
    male(teilweise, raster, teilweise.Gesamt(), false);
    std::string verlauf;
    for (int schritt = 0; schritt < 40; ++schritt) {
      // Half of the steps make up to 4 changes, the others up to 16. This gives both few separate
      // parts and more areas than the root can hold apart.
      const int n = 1 + ganz(ganz(2) ? 4 : 16);
      for (int i = 0; i < n; ++i) {
        // Starts at index 1, so the root itself is never changed.
        NurVisual& v = *alle[std::size_t(1 + ganz(int(alle.size()) - 1))];
        switch (ganz(8)) {
          case 0:
            v.SetzeFarbe(farbe());
            v.InvalidateVisual();
            verlauf += "Farbe, ";
            break;
          case 1:
            v.SetzeLage(v.Lage().X + zahl(-20, 20), v.Lage().Y + zahl(-20, 20), zahl(1, 40), zahl(1, 30));
            verlauf += "Lage, ";
            break;
          case 2:
            v.SetRenderTransform(ganz(2) ? Matrix::CreateTranslation(zahl(-15, 15), zahl(-15, 15))
                                         : Matrix::CreateRotation(zahl(-40, 40)) *
                                               Matrix::CreateScale(zahl(0.5, 1.5), 1));
            verlauf += "Transformation, ";
            break;
          case 3:
            v.SetVisibility(v.Visibility() == Visibility::Visible ? Visibility::Hidden : Visibility::Visible);
            verlauf += "Sichtbarkeit, ";
            break;
          case 4:
            v.SetOpacity(ganz(3) == 0 ? 0.0 : zahl(0.2, 1));
            verlauf += "Deckkraft, ";
            break;
          case 5:
            v.SetClipToBounds(!v.ClipToBounds());
            verlauf += "ClipToBounds, ";
            break;
          case 6:
            neu(v);
            verlauf += "Kind dazu, ";
            break;
          default:
            if (v.KinderAnzahl() > 0) {
              const Ref<Visual> kind = v.GetVisualChild(ganz(v.KinderAnzahl()));
              v.RemoveVisualChild(kind);
              verlauf += "Kind weg, ";
            }
            break;
        }
      }
      // Must be read before the parts are fetched, because fetching them empties the area.
      const Rect gesamt = wurzel->SchmutzBereich();
      wurzel->NimmSchmutzBereiche(teile);
      ASSERT_LE(teile.size(), std::size_t(Visual::kSchmutzTeile));
      bilderMitTeilen += teile.size() > 1;
      for (const Rect& t : teile) {
        // Bis auf die Rundung der Vereinigung in anderer Reihenfolge.
        const double e = 1e-9 * (1 + std::abs(gesamt.Right()) + std::abs(gesamt.Bottom()));
        ASSERT_TRUE(t.X >= gesamt.X - e && t.Y >= gesamt.Y - e && t.Right() <= gesamt.Right() + e &&
                    t.Bottom() <= gesamt.Bottom() + e)
            << "Saat " << saat << ", Schritt " << schritt << ": " << t << " ausserhalb von " << gesamt;
        const auto klemme = [](double w, std::int32_t hoch) {
          return std::int32_t(std::clamp(w, 0.0, double(hoch)));
        };
        const std::int32_t l = klemme(std::floor(t.X * s) - 1, b), o = klemme(std::floor(t.Y * s) - 1, h);
        // After widening, neighbouring parts may overlap. That does no harm, as each part is
        // cleared and fully redrawn within its own rectangle.
        const PixelRechteck r{l, o, klemme(std::ceil(t.Right() * s) + 1, b) - l,
                              klemme(std::ceil(t.Bottom() * s) + 1, h) - o};
        if (!r.IstLeer())
          male(teilweise, raster, r, true);
      }
      // The reference is painted completely each time. A change that no part covers leaves old
      // pixels on the other surface and shows up here.
      male(ganzesBild, rasterGanz, ganzesBild.Gesamt(), false);
      ASSERT_EQ(Abweichend(teilweise, ganzesBild), 0)
          << "Saat " << saat << ", Schritt " << schritt << " nach " << verlauf;
    }
  }
  // Sonst prüfte der Vergleich nur den einen Teil.
  EXPECT_GT(bilderMitTeilen, 400);
}

// Knoten, die über ihre Fläche hinaus malen (wie Glyphen über ihre Zeile) und ihre Zeichnung
// ändern: was die neue oder die alte Zeichnung über den Zeichenbereich hinaus bemalt, kommt ins
// nächste Bild. Nach jedem Schritt werden Bilder gemalt, bis nichts mehr schmutzig ist, und die
// Fläche mit einer ganz neu gemalten verglichen.
TEST(Ausschnittzeichnen, UeberstandKommtInsNaechsteBild) {
  std::int64_t folgebilder = 0;
  std::vector<Rect> teile;
  for (std::uint32_t saat = 1; saat <= 20; ++saat) {
    std::mt19937 zufall(saat);
    const auto zahl = [&](double a, double b) {
      return std::uniform_real_distribution<double>(a, b)(zufall);
    };
    auto wurzel = NeuerKnoten<NurVisual>(0, 0, 300, 200);
    // How far a node paints beyond each of its sides. The test changes these values behind the
    // node's back and then has it repaint.
    struct Ueber {
      double Links = 0, Oben = 0, Rechts = 0, Unten = 0;
      std::uint8_t Farbe = 0;
    };
    std::vector<Ref<NurVisual>> knoten;
    std::vector<std::shared_ptr<Ueber>> ueber;
    for (int i = 0; i < 24; ++i) {
      auto k = NeuerKnoten<NurVisual>(zahl(0, 280), zahl(0, 190), zahl(4, 30), zahl(4, 14), wurzel.get());
      if (i % 3 == 0)
        k->SetRenderTransform(Matrix::CreateScale(zahl(0.6, 1.7), zahl(0.6, 1.7)));
      auto u = std::make_shared<Ueber>();
      // The node is captured as a raw pointer because it owns this callback itself. For a node of
      // 20 by 10 with 5 on the left and 3 on the right, the rectangle starts at -5 and is 28 wide.
      k->BeimRendern = [u, k = k.get()](graphics::DrawingContext& kontext) {
        kontext.DrawRectangle(
            std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, u->Farbe, 90, 160}), nullptr,
            Rect{-u->Links, -u->Oben, k->Lage().Width + u->Links + u->Rechts,
                 k->Lage().Height + u->Oben + u->Unten});
      };
      knoten.push_back(k);
      ueber.push_back(u);
    }
    const double s = saat % 2 ? 1.0 : 1.5;
    const std::int32_t b = std::int32_t(300 * s), h = std::int32_t(200 * s);
    PixelFlaeche teilweise(b, h), ganzesBild(b, h);
    graphics::DrawingContext kontext;
    const auto liste = graphics::DrawingList::CreateReusable();
    graphics::Rasterisierer raster, rasterGanz;
    rasterGanz.SetzeAlleBefehle(true);
    const auto male = [&](PixelFlaeche& f, graphics::Rasterisierer& r, const PixelRechteck& bereich) {
      for (std::int32_t y = bereich.Y; y < bereich.Unten(); ++y)
        for (std::int32_t x = bereich.X; x < bereich.Rechts(); ++x)
          f(x, y) = 0xFFFFFFFFu;
      kontext.Open(liste);
      wurzel->Zeichne(&kontext, bereich, s);
      const auto l = kontext.Close();
      r.Zeichne(l.get(), &f, bereich, s);
    };
    const auto bild = [&] {
      // The parts are fetched before painting. What a node reports while it is drawn is therefore
      // not lost but waits for the next picture.
      wurzel->NimmSchmutzBereiche(teile);
      for (const Rect& t : teile) {
        const auto klemme = [](double w, std::int32_t hoch) {
          return std::int32_t(std::clamp(w, 0.0, double(hoch)));
        };
        const std::int32_t l = klemme(std::floor(t.X * s) - 1, b), o = klemme(std::floor(t.Y * s) - 1, h);
        const PixelRechteck r{l, o, klemme(std::ceil(t.Right() * s) + 1, b) - l,
                              klemme(std::ceil(t.Bottom() * s) + 1, h) - o};
        if (!r.IstLeer())
          male(teilweise, raster, r);
      }
    };
    wurzel->NimmSchmutzBereiche(teile);
    male(teilweise, raster, teilweise.Gesamt());
    for (int schritt = 0; schritt < 30; ++schritt) {
      for (int n = 1 + int(zahl(0, 3)); n > 0; --n) {
        const auto i = std::size_t(zahl(0, double(knoten.size())));
        *ueber[i] = Ueber{zahl(0, 12), zahl(0, 6), zahl(0, 25), zahl(0, 6), std::uint8_t(zahl(0, 255))};
        // About three in ten steps give the node a new size, which has to trigger the repaint by
        // itself. The others keep the size and request it explicitly.
        if (zahl(0, 1) < 0.3)
          knoten[i]->SetzeLage(knoten[i]->Lage().X, knoten[i]->Lage().Y, zahl(4, 30), zahl(4, 14));
        else
          knoten[i]->InvalidateVisual();
      }
      int bilder = 0;
      // The limit of four pictures stops the loop should the painting keep reporting new areas.
      // The assertion after it then fails.
      while (!wurzel->SchmutzBereich().IsEmpty() && bilder < 4) {
        bild();
        ++bilder;
      }
      ASSERT_TRUE(wurzel->SchmutzBereich().IsEmpty()) << "Saat " << saat << ", Schritt " << schritt;
      // Counts only pictures beyond the first of a step. They arise when a drawing went past the
      // area just painted, which is what this test is about.
      folgebilder += bilder - 1;
      male(ganzesBild, rasterGanz, ganzesBild.Gesamt());
      ASSERT_EQ(Abweichend(teilweise, ganzesBild), 0) << "Saat " << saat << ", Schritt " << schritt;
    }
  }
  EXPECT_GT(folgebilder, 100);
}

// Was über den Zeichenbereich hinaus bemalt wird, kommt nur ins nächste Bild, soweit es ausserhalb
// des Bereichs liegt, der gerade gemalt wird: ein ganz gemaltes erstes Bild hinterlässt nichts im
// Bild, und was über seinen Rand hinaus bemalt wäre, bleibt ausserhalb.
TEST(Ausschnittzeichnen, UeberstandImGemaltenBereichKommtNichtWieder) {
  struct Fall {
    const char* Name;
    // Left edge of the node. At 100 it paints from 94 to 126 across and from 44 to 66 down; at 2
    // it paints from -4 to 28.
    double X;
    PixelRechteck Bereich;
    bool Gemeldet;
    // Was mindestens gemeldet sein muss (der bemalte Teil ausserhalb des Bereichs) und wie weit
    // rechts es höchstens reicht.
    Rect Aussen;
    double RechtsHoechstens;
  };
  // Der Knoten (20 × 10) bei X, 50 malt 6 über jede Seite, mit Rand und Pixelrand des Rasterisierers
  // weiter.
  const Fall faelle[] = {
      {"ganzes Bild", 100, {0, 0, 300, 200}, false, {}, 0},
      {"Teil um den Überstand", 100, {60, 20, 120, 80}, false, {}, 0},
      {"nur der Zeichenbereich", 100, {100, 50, 20, 10}, true, {94, 44, 32, 22}, 1000},
      {"Teil, der den Überstand schneidet", 100, {100, 0, 200, 200}, true, {94, 44, 5.99, 22}, 100},
      {"über den linken Bildrand", 2, {0, 0, 300, 200}, true, {-4, 44, 4, 22}, 0},
  };
  // A part from 60 to 180 and 20 to 100 holds the whole drawing, so nothing is left. A part that
  // starts at 100 cuts off the strip from 94 to 100: this must be reported, but nothing to the
  // right of 100, since that has just been painted.
  for (const Fall& f : faelle) {
    auto wurzel = NeuerKnoten<NurVisual>(0, 0, 300, 200);
    auto k = NeuerKnoten<NurVisual>(f.X, 50, 20, 10, wurzel.get());
    k->BeimRendern = [k = k.get()](graphics::DrawingContext& kontext) {
      kontext.DrawRectangle(std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 200, 90, 160}),
                            nullptr, Rect{-6, -6, k->Lage().Width + 12, k->Lage().Height + 12});
    };
    std::vector<Rect> teile;
    wurzel->NimmSchmutzBereiche(teile);
    graphics::DrawingContext kontext;
    kontext.Open(graphics::DrawingList::CreateReusable());
    // Recording alone reports the overhang; no rasteriser is needed here.
    wurzel->Zeichne(&kontext, f.Bereich, 1.0);
    kontext.Close();
    const Rect schmutz = wurzel->SchmutzBereich();
    EXPECT_EQ(!schmutz.IsEmpty(), f.Gemeldet) << f.Name << ": " << schmutz;
    if (f.Gemeldet) {
      EXPECT_TRUE(schmutz.X <= f.Aussen.X && schmutz.Y <= f.Aussen.Y && schmutz.Right() >= f.Aussen.Right() &&
                  schmutz.Bottom() >= f.Aussen.Bottom() && schmutz.Right() <= f.RechtsHoechstens + 1e-6)
          << f.Name << ": " << schmutz;
    }
  }
}

// Wie die Wurzel ihre gemeldeten Rechtecke in Teilen hält.
TEST(Ausschnittzeichnen, SchmutzTeileDerWurzel) {
  struct Fall {
    const char* Name;
    std::vector<Rect> Meldungen;
    std::vector<Rect> Teile;
  };
  // In these cases areas are joined when the common rectangle is no larger than both together.
  // Side by side that is 200 against 200, so they become one. Around a corner it would be 10000
  // against 2000, so they stay apart.
  std::vector<Fall> faelle = {
      {"getrennt", {{0, 0, 10, 10}, {50, 50, 10, 10}}, {{0, 0, 10, 10}, {50, 50, 10, 10}}},
      {"eines im anderen", {{0, 0, 10, 10}, {2, 2, 3, 3}}, {{0, 0, 10, 10}}},
      {"das grössere danach", {{2, 2, 3, 3}, {0, 0, 10, 10}}, {{0, 0, 10, 10}}},
      {"nebeneinander", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 20, 10}}},
      {"weit überlappend", {{0, 0, 10, 10}, {5, 0, 10, 10}}, {{0, 0, 15, 10}}},
      {"über Eck", {{0, 0, 100, 10}, {0, 0, 10, 100}}, {{0, 0, 100, 10}, {0, 0, 10, 100}}},
      // Das dritte verbindet die ersten beiden: alle drei werden eins.
      {"Brücke", {{0, 0, 10, 10}, {20, 0, 10, 10}, {5, 0, 20, 10}}, {{0, 0, 30, 10}}},
  };
  // Neun getrennte Rechtecke in einer Reihe: das neunte geht in seinen Nachbarn auf.
  Fall reihe{"neun in einer Reihe", {}, {}};
  for (int i = 0; i < 9; ++i)
    reihe.Meldungen.push_back(Rect{i * 100.0, 0, 10, 10});
  for (int i = 0; i < 7; ++i)
    reihe.Teile.push_back(Rect{i * 100.0, 0, 10, 10});
  // The rectangles at 700 and 800 are joined to one from 700 to 810, which leaves eight parts.
  reihe.Teile.push_back(Rect{700, 0, 110, 10});
  faelle.push_back(reihe);
  std::vector<Rect> teile;
  for (const Fall& f : faelle) {
    auto wurzel = NeuerKnoten<NurVisual>(0, 0, 1000, 1000);
    wurzel->NimmSchmutzBereiche(teile);
    for (const Rect& r : f.Meldungen)
      wurzel->MeldeFlaeche(Matrix::Identity(), r);
    wurzel->NimmSchmutzBereiche(teile);
    // Only the set of parts matters, not their order, so both sides are sorted before comparing.
    auto sortiert = [](std::vector<Rect> v) {
      std::sort(v.begin(), v.end(), [](const Rect& a, const Rect& b) {
        return std::tie(a.X, a.Y, a.Width, a.Height) < std::tie(b.X, b.Y, b.Width, b.Height);
      });
      return v;
    };
    EXPECT_EQ(sortiert(teile), sortiert(f.Teile)) << f.Name;
    wurzel->NimmSchmutzBereiche(teile);
    EXPECT_TRUE(teile.empty()) << f.Name;
  }
  // Vor dem ersten Abholen in Teilen gibt es nur den ganzen Bereich; NimmSchmutzBereich leert auch
  // die Teile.
  auto wurzel = NeuerKnoten<NurVisual>(0, 0, 1000, 1000);
  // This fetch takes the area as a whole and does not yet switch to parts. The two reports that
  // follow are therefore joined to 0 to 60 in both directions. After the first fetch in parts, the
  // single fetch has to clear the parts too.
  wurzel->NimmSchmutzBereich();
  wurzel->MeldeFlaeche(Matrix::Identity(), Rect{0, 0, 10, 10});
  wurzel->MeldeFlaeche(Matrix::Identity(), Rect{50, 50, 10, 10});
  wurzel->NimmSchmutzBereiche(teile);
  EXPECT_EQ(teile, (std::vector<Rect>{{0, 0, 60, 60}}));
  wurzel->MeldeFlaeche(Matrix::Identity(), Rect{0, 0, 10, 10});
  EXPECT_EQ(wurzel->NimmSchmutzBereich(), (Rect{0, 0, 10, 10}));
  wurzel->NimmSchmutzBereiche(teile);
  EXPECT_TRUE(teile.empty());
}

// Ein einzelnes Kind ändert sich: nur sein Teilbaum wird aufgenommen, und ein Kind, dessen Text über
// seine Fläche hinaus in den Bereich ragt, kommt mit.
TEST(Ausschnittzeichnen, NimmtNurAufWasInDenBereichMalt) {
  auto wurzel = NeuerKnoten<NurVisual>(0, 0, 200, 100);
  std::vector<Ref<NurVisual>> zellen;
  for (int i = 0; i < 10; ++i) {
    zellen.push_back(NeuerKnoten<NurVisual>(i * 20, 0, 20, 20, wurzel.get()));
    zellen.back()->SetzeFarbe(graphics::Color{255, std::uint8_t(i * 20), 0, 0});
  }
  // Zelle 0 malt 30 Einheiten über ihren rechten Rand hinaus, bis in Zelle 1.
  zellen[0]->BeimRendern = [](graphics::DrawingContext& k) {
    k.DrawRectangle(std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 0, 0, 255}), nullptr,
                    Rect{10, 5, 30, 5});
  };
  graphics::DrawingContext kontext;
  const auto liste = graphics::DrawingList::CreateReusable();
  // Counts the recorded geometry commands, without painting. A filled rectangle appears in the
  // list as DrawGeometry, so the number tells how many drawings were taken up.
  const auto zaehle = [&](const PixelRechteck& r) {
    kontext.Open(liste);
    wurzel->Zeichne(&kontext, r, 1.0);
    std::int32_t rechtecke = 0;
    for (const auto& b : kontext.Close()->Commands())
      rechtecke += b.Kind == graphics::DrawingCommandKind::DrawGeometry;
    return rechtecke;
  };
  // Ten cell backgrounds and the extra rectangle of cell 0 make 11.
  EXPECT_EQ(zaehle(PixelRechteck{0, 0, 200, 100}), 11);
  EXPECT_EQ(zaehle(PixelRechteck{150, 40, 10, 10}), 0) << "unter den Zellen";
  EXPECT_EQ(zaehle(PixelRechteck{105, 5, 2, 2}), 1) << "Zelle 5 allein";
  // Cell 1 adds its background. Cell 0 reaches to x = 40 and is taken up as a whole, so its
  // background comes along although it ends at 20.
  EXPECT_EQ(zaehle(PixelRechteck{32, 5, 2, 2}), 3) << "Zelle 1 und die überlaufende Zelle 0";
  zellen[5]->SetVisibility(Visibility::Hidden);
  EXPECT_EQ(zaehle(PixelRechteck{105, 5, 2, 2}), 0);
  zellen[5]->SetVisibility(Visibility::Visible);
  // The cell keeps its layout position but now paints from y = 50 to 70. The selection has to
  // follow the transform, not the position.
  zellen[5]->SetRenderTransform(Matrix::CreateTranslation(0, 50));
  EXPECT_EQ(zaehle(PixelRechteck{105, 5, 2, 2}), 0) << "verschoben";
  EXPECT_EQ(zaehle(PixelRechteck{105, 55, 2, 2}), 1);
}

// Ein Teilbaum wird für sich gezeichnet, und über ihm wechselt die Schreibrichtung: das Kind sieht
// dieselbe eigene und Eltern-Richtung, aber eine andere Spiegelung, und zeichnet (wie Text, der
// sich zurückspiegelt) an anderer Stelle. Seine Tinte aus der alten Spiegelung gilt nicht mehr.
TEST(Ausschnittzeichnen, TinteGiltNurFuerIhreSpiegelung) {
  auto wurzel = NeuerKnoten<NurVisual>(0, 0, 100, 20);
  auto teil = NeuerKnoten<NurVisual>(0, 0, 100, 20, wurzel.get());
  auto kind = NeuerKnoten<NurVisual>(0, 0, 20, 20, teil.get());
  kind->BeimRendern = [](graphics::DrawingContext& k) {
    // Paints at 15 when unmirrored and at 0 when mirrored, so the same node leaves its ink in
    // different places depending on a direction set above it.
    const double x = k.GrundGespiegelt() ? 0 : 15;
    k.DrawRectangle(std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 0, 0, 255}), nullptr,
                    Rect{x, 0, 5, 5});
  };
  graphics::DrawingContext kontext;
  const auto liste = graphics::DrawingList::CreateReusable();
  const auto zaehle = [&](const PixelRechteck& r) {
    kontext.Open(liste);
    // Drawing starts at the subtree, not at the root, so the direction set on the root has to be
    // found by looking upwards.
    teil->Zeichne(&kontext, r, 1.0);
    std::int32_t rechtecke = 0;
    for (const auto& b : kontext.Close()->Commands())
      rechtecke += b.Kind == graphics::DrawingCommandKind::DrawGeometry;
    return rechtecke;
  };
  EXPECT_EQ(zaehle(PixelRechteck{0, 0, 100, 20}), 1);
  EXPECT_EQ(zaehle(PixelRechteck{95, 0, 5, 5}), 0) << "ungespiegelt liegt das Rechteck bei 15";
  // Nur die Wurzel wechselt: der Teilbaum liegt nun gespiegelt, das Kind zeichnet bei 0 (also 95..100).
  wurzel->RechtsNachLinks = true;
  wurzel->MeldeTeilbaum();
  EXPECT_EQ(zaehle(PixelRechteck{95, 0, 5, 5}), 1);
  // Mirrored within a width of 100, the old place 15 to 20 would lie at 80 to 85. Nothing may be
  // taken up there, as the child now paints at 0.
  EXPECT_EQ(zaehle(PixelRechteck{80, 0, 5, 5}), 0);
}

}  // namespace
}  // namespace velmor::ui::test
