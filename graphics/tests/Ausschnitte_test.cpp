// Ein Ausschnitt malt genau die Pixel des ganzen Bilds: dieselbe Zeichnung einmal über die ganze
// Fläche und dann nur in Teilrechtecke gemalt (als Zielrechteck von Zeichne, wie ein neu gemalter
// schmutziger Bereich, oder als Beschneidung auf ganzen Pixeln) muss innerhalb jedes Rechtecks Wort
// für Wort gleich sein und ausserhalb nichts berühren. Zuerst die Keile eines Farbrads, an denen der
// Fehler auffiel (Deckung und Bänder zählten ab dem Ausschnitt statt ab der Figur), dann zufällige
// Zeichnungen aus Kurven, dünnen Splittern, überlappenden Keilen, Strichen, Verläufen, Bildern,
// Glyphen, Ebenen, Masken und Beschneidungen.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "base/Zufallsfolge.h"
#include "graphics/DrawingContext.h"
#include "graphics/GlyphRun.h"
#include "graphics/PathBuilder.h"
#include "graphics/Rasterisierer.h"
#include "graphics/tests/Testschrift.h"
#include "graphics/tests/Zufallswahl.h"

namespace velmor::graphics {
namespace {

using Zufall = base::Zufallsfolge;

using zufallswahl::Byte;
using zufallswahl::Vormultipliziert;
using zufallswahl::Wahl;
using zufallswahl::ZufallsAusschnitt;

enum class Weg { Zielrechteck, Beschneidung };

// Malt liste nur in r: als Zielrechteck oder als Beschneidung der ganzen Fläche auf r (in
// Gerätepixeln, also durch die Skalierung geteilt).
void MaleAusschnitt(Rasterisierer& raster, const std::shared_ptr<DrawingList>& liste, PixelFlaeche& flaeche,
                    const PixelRechteck& r, double skalierung, Weg weg) {
  if (weg == Weg::Zielrechteck) {
    raster.Zeichne(liste.get(), &flaeche, r, skalierung);
    return;
  }
  DrawingContext k;
  k.PushClip(Rect{r.X / skalierung, r.Y / skalierung, r.Breite / skalierung, r.Hoehe / skalierung});
  k.DrawDrawing(liste);
  k.Pop();
  const auto beschnitten = k.Close();
  raster.Zeichne(beschnitten.get(), &flaeche, flaeche.Gesamt(), skalierung);
}

// Innerhalb von r wie das ganze Bild, ausserhalb wie der Hintergrund; die erste Abweichung als Text.
std::string Abweichung(const PixelFlaeche& ganz, const PixelFlaeche& teil, const PixelFlaeche& grund,
                       const PixelRechteck& r) {
  for (std::int32_t y = 0; y < ganz.Hoehe(); ++y)
    for (std::int32_t x = 0; x < ganz.Breite(); ++x) {
      const bool innen = x >= r.X && x < r.Rechts() && y >= r.Y && y < r.Unten();
      const std::uint32_t soll = innen ? ganz(x, y) : grund(x, y);
      if (teil(x, y) != soll) {
        char text[120];
        std::snprintf(text, sizeof text, "Pixel (%d, %d) %s: %08x statt %08x", x, y,
                      innen ? "innen" : "aussen", teil(x, y), soll);
        return text;
      }
    }
  return {};
}

// Die 360 Keile des Farbrads (je 1,6 Grad breit, so dass Nachbarn sich überlappen) um die Mitte einer
// Fläche von 300 × 300, skaliert auf den Radius 150, dazu die weisse Mitte als radialer Verlauf.
std::shared_ptr<DrawingList> Farbrad() {
  DrawingContext k;
  k.PushTransform(Matrix::CreateScale(150, 150) * Matrix::CreateTranslation(150, 150));
  for (int i = 0; i < 360; ++i) {
    const double a = (i - 0.3) * std::numbers::pi / 180, b = (i + 1.3) * std::numbers::pi / 180;
    PathBuilder p;
    p.MoveTo(0, 0).LineTo(std::cos(a), -std::sin(a)).LineTo(std::cos(b), -std::sin(b)).Close();
    const Color farbe = HsvColor{1, double(i), 1, 1}.ToColor();
    k.DrawGeometry(std::make_shared<SolidColorBrush>(farbe), nullptr, p.Build(FillRule::Nonzero));
  }
  const auto weiss = std::make_shared<RadialGradientBrush>(
      std::vector<GradientStop>{{0, Color{255, 255, 255, 255}}, {1, Color{0, 255, 255, 255}}}, Point{0, 0}, 1,
      1);
  k.DrawGeometry(weiss, nullptr, PathGeometry::Ellipse(0, 0, 1, 1));
  k.Pop();
  return k.Close();
}

// Rechtecke von 37 × 29 an vielen Stellen, auch nur in x oder nur in y verschoben, über die Ränder
// der Bänder von 32 Zeilen hinweg.
TEST(Ausschnitte, FarbradInTeilrechteckenGleichDemGanzen) {
  const auto liste = Farbrad();
  PixelFlaeche ganz(300, 300), grund(300, 300);
  Rasterisierer raster;
  raster.Zeichne(liste.get(), &ganz, ganz.Gesamt(), 1);
  for (const Weg weg : {Weg::Zielrechteck, Weg::Beschneidung}) {
    for (std::int32_t oy = 0; oy + 29 <= 300; oy += 19) {
      for (std::int32_t ox = 0; ox + 37 <= 300; ox += 23) {
        const PixelRechteck r{ox, oy, 37, 29};
        PixelFlaeche teil(300, 300);
        MaleAusschnitt(raster, liste, teil, r, 1, weg);
        const std::string fehler = Abweichung(ganz, teil, grund, r);
        ASSERT_TRUE(fehler.empty()) << (weg == Weg::Zielrechteck ? "Zielrechteck " : "Beschneidung ") << r
                                    << ": " << fehler;
      }
    }
  }
}

// Vollfarben (deckend oder nicht) und Verläufe aller Arten.
std::shared_ptr<Brush> Pinsel(Zufall& z) {
  const Color a{Wahl(z, 2) ? std::uint8_t(255) : Byte(z), Byte(z), Byte(z), Byte(z)};
  const Color b{Wahl(z, 2) ? std::uint8_t(255) : Byte(z), Byte(z), Byte(z), Byte(z)};
  const std::vector<GradientStop> stopps{{0, a}, {z.Bruch(0.2, 0.8), b}, {1, a}};
  const Point p{z.Bruch(-20, 140), z.Bruch(-20, 120)};
  switch (Wahl(z, 8)) {
    case 0:
      return std::make_shared<LinearGradientBrush>(stopps, p, Point{p.X + z.Bruch(-90, 90), p.Y});
    case 1:
      return std::make_shared<LinearGradientBrush>(stopps, p, Point{p.X, p.Y + z.Bruch(-90, 90)});
    case 2:
      return std::make_shared<LinearGradientBrush>(stopps, p, Point{z.Bruch(-20, 140), z.Bruch(-20, 120)});
    case 3:
      return std::make_shared<RadialGradientBrush>(stopps, p, z.Bruch(2, 80), z.Bruch(2, 80));
    case 4: {
      auto r = std::make_shared<RadialGradientBrush>(stopps, p, z.Bruch(5, 80), z.Bruch(5, 80));
      r->SetzeUrsprung({p.X + z.Bruch(-5, 5), p.Y + z.Bruch(-5, 5)}, z.Bruch(0, 0.5));
      return r;
    }
    case 5: {
      const MeshTriangle netz[] = {{{0, 0}, a, {150, 10}, b, {30, 120}, a}};
      return std::make_shared<MeshGradientBrush>(netz);
    }
    default:
      return std::make_shared<SolidColorBrush>(a);
  }
}

std::shared_ptr<Pen> Stift(Zufall& z) {
  const double muster[] = {z.Bruch(0.5, 4), z.Bruch(0.5, 3)};
  return std::make_shared<Pen>(Pinsel(z), z.Bruch(0.3, 7), z.Bruch(1, 10), PenLineCap(Wahl(z, 3)),
                               PenLineJoin(Wahl(z, 3)), z.Bruch(0, 3),
                               Wahl(z, 3) == 0 ? std::span<const double>(muster) : std::span<const double>());
}

Matrix Abbildung(Zufall& z) {
  switch (Wahl(z, 4)) {
    case 0:
      return Matrix::CreateTranslation(z.Bruch(-30, 30), z.Bruch(-30, 30));
    case 1:
      return Matrix::CreateScale(z.Bruch(0.4, 2.5), z.Bruch(0.4, 2.5));
    default:
      return Matrix::CreateRotation(z.Bruch(0, 360)) *
             Matrix::CreateTranslation(z.Bruch(0, 120), z.Bruch(0, 100));
  }
}

// Eine zufällige Figur über die ganze Fläche und etwas darüber hinaus.
std::shared_ptr<PathGeometry> Figur(Zufall& z) {
  const auto x = [&] { return z.Bruch(-15, 140); };
  const auto y = [&] { return z.Bruch(-15, 125); };
  PathBuilder b;
  switch (Wahl(z, 6)) {
    case 0: {  // Kurven, mehrere Figuren
      const int n = 1 + Wahl(z, 3);
      for (int f = 0; f < n; ++f) {
        b.MoveTo(x(), y());
        for (int i = 0; i < 2 + Wahl(z, 4); ++i) {
          if (Wahl(z, 2))
            b.CubicTo(x(), y(), x(), y(), x(), y());
          else
            b.QuadraticTo(x(), y(), x(), y());
        }
        b.Close();
      }
      break;
    }
    case 1: {  // ein dünner Splitter: lang und schmaler als ein Pixel
      const double x0 = x(), y0 = y(), x1 = x(), y1 = y(), d = z.Bruch(0.01, 0.8);
      const double l = std::hypot(x1 - x0, y1 - y0) + 1e-9;
      b.MoveTo(x0, y0).LineTo(x1, y1).LineTo(x1 + d * (y1 - y0) / l, y1 - d * (x1 - x0) / l).Close();
      break;
    }
    case 2: {  // überlappende Keile um eine Mitte, in beiden Umlaufrichtungen
      const double mx = x(), my = y(), r = z.Bruch(20, 120), a0 = z.Bruch(0, 6.3);
      const int n = 3 + Wahl(z, 30);
      const double schritt = z.Bruch(0.02, 0.5), breite = schritt * z.Bruch(0.5, 2);
      for (int i = 0; i < n; ++i) {
        const double a = a0 + i * schritt, e = a + breite;
        if (Wahl(z, 4) == 0)
          b.MoveTo(mx, my)
              .LineTo(mx + r * std::cos(e), my + r * std::sin(e))
              .LineTo(mx + r * std::cos(a), my + r * std::sin(a));
        else
          b.MoveTo(mx, my)
              .LineTo(mx + r * std::cos(a), my + r * std::sin(a))
              .LineTo(mx + r * std::cos(e), my + r * std::sin(e));
        b.Close();
      }
      break;
    }
    case 3:  // Ellipse
      return PathGeometry::Ellipse(x(), y(), z.Bruch(1, 70), z.Bruch(1, 70));
    case 4: {  // Rechtecke, auf Bruchteilen, gedreht oder als Rahmen
      const double x0 = x(), y0 = y(), w = z.Bruch(0.3, 90), h = z.Bruch(0.3, 90);
      if (Wahl(z, 2))
        return PathGeometry::Rectangle(x0, y0, w, h);
      b.MoveTo(x0, y0).LineTo(x0 + w, y0).LineTo(x0 + w, y0 + h).LineTo(x0, y0 + h).Close();
      b.MoveTo(x0 + 2.5, y0 + 1.75).LineTo(x0 + 2.5, y0 + h - 1.75).LineTo(x0 + w - 2.5, y0 + h - 1.75);
      b.LineTo(x0 + w - 2.5, y0 + 1.75).Close();
      break;
    }
    default: {  // ein Vieleck mit Selbstschnitten
      b.MoveTo(x(), y());
      for (int i = 0; i < 3 + Wahl(z, 20); ++i)
        b.LineTo(x(), y());
      b.Close();
      break;
    }
  }
  return b.Build(Wahl(z, 2) ? FillRule::Nonzero : FillRule::EvenOdd);
}

struct Zutaten {
  std::shared_ptr<GlyphRun> klein, gross;
  std::shared_ptr<BitmapSource> bild;
};

Zutaten Bereite() {
  auto schrift = std::make_shared<testhilfe::Testschrift>();
  const std::vector<std::uint32_t> ids = {1, 2, 1, 1, 3, 1};
  const std::vector<Point> stellen = {{0, 0}, {5, 0}, {7.25, 0}, {14.5, 0}, {24.75, 0}, {31, 0.4}};
  std::vector<std::uint32_t> pixel;
  Zufall z(5);
  for (int i = 0; i < 24 * 20; ++i) {
    const std::uint32_t a = i % 7 ? 255u : Byte(z);
    pixel.push_back(Vormultipliziert(z, a));
  }
  // Die grosse Glyphe liegt über 256 Pixeln je Em: sie wird aus ihrem Umriss gefüllt.
  return {std::make_shared<GlyphRun>(schrift, ids, stellen, 11, 3, 40.3),
          std::make_shared<GlyphRun>(schrift, std::vector<std::uint32_t>{1}, std::vector<Point>{{0, 0}}, 300,
                                     -40, 150),
          std::make_shared<BitmapSource>(24, 20, pixel, 96, 96)};
}

void Male(Zufall& z, DrawingContext& k, const Zutaten& zutaten) {
  switch (Wahl(z, 8)) {
    case 0:
    case 1:
    case 2:
      k.DrawGeometry(Pinsel(z), nullptr, Figur(z));
      break;
    case 3:
      k.DrawGeometry(Wahl(z, 2) ? Pinsel(z) : nullptr, Stift(z), Figur(z));
      break;
    case 4: {
      const BitmapScalingMode modi[] = {BitmapScalingMode::NearestNeighbor, BitmapScalingMode::Linear,
                                        BitmapScalingMode::HighQuality};
      // Verkleinert (Mip-Stufen), vergrössert, auf Bruchteilen.
      const double w = Wahl(z, 2) ? z.Bruch(3, 20) : z.Bruch(30, 120);
      k.DrawImage(zutaten.bild, {z.Bruch(-10, 110), z.Bruch(-10, 90), w, w * z.Bruch(0.5, 1.5)},
                  modi[Wahl(z, 3)]);
      break;
    }
    case 5:
      k.DrawGlyphRun(Pinsel(z), Wahl(z, 3) ? zutaten.klein : zutaten.gross);
      break;
    case 6:
      k.DrawLine(Stift(z), z.Bruch(-10, 130), z.Bruch(-10, 110), z.Bruch(-10, 130), z.Bruch(-10, 110));
      break;
    default:
      k.DrawRoundedRectangle(Pinsel(z), Wahl(z, 2) ? Stift(z) : nullptr,
                             {z.Bruch(-10, 100), z.Bruch(-10, 80), z.Bruch(5, 80), z.Bruch(5, 60)},
                             z.Bruch(0, 15), z.Bruch(0, 15));
      break;
  }
}

// Zeichnungen mit Transformationen, Ebenen, Deckkraftmasken und Beschneidungen (auf Bruchteilen,
// als Ellipse und auf ganzen Pixeln) bis zur Tiefe 3.
void Baum(Zufall& z, DrawingContext& k, const Zutaten& zutaten, int tiefe) {
  const int n = 1 + Wahl(z, 4);
  for (int i = 0; i < n; ++i) {
    if (tiefe >= 3 || Wahl(z, 3) != 0) {
      Male(z, k, zutaten);
      continue;
    }
    switch (Wahl(z, 6)) {
      case 0:
        k.PushTransform(Abbildung(z));
        break;
      case 1:
        k.PushOpacity(z.Bruch(0.2, 1));
        break;
      case 2: {
        DrawingContext m;
        m.DrawGeometry(Pinsel(z), nullptr, Figur(z));
        k.PushOpacityMask(std::make_shared<OpacityMask>(
            OpacityMask{m.Close(), Wahl(z, 2) ? OpacityMaskKind::Alpha : OpacityMaskKind::Luminosity}));
        break;
      }
      case 3:
        k.PushClip(PathGeometry::Ellipse(z.Bruch(0, 120), z.Bruch(0, 100), z.Bruch(10, 80), z.Bruch(10, 70)));
        break;
      case 4:
        k.PushClip(Rect{z.Bruch(-10, 100), z.Bruch(-10, 80), z.Bruch(10, 100), z.Bruch(10, 90)});
        break;
      default:
        k.PushClip(Rect{double(Wahl(z, 100)), double(Wahl(z, 80)), double(Wahl(z, 90) + 1),
                        double(Wahl(z, 80) + 1)});
        break;
    }
    Baum(z, k, zutaten, tiefe + 1);
    k.Pop();
  }
}

// Flächen über mehrere Bänder; Rechtecke von einem Pixel bis fast zur ganzen Fläche, an den Rändern
// und mitten darin. Jeder Fall malt auf denselben zufälligen, halb durchsichtigen Hintergrund.
TEST(Ausschnitte, ZufaelligeZeichnungenInTeilrechteckenGleichDemGanzen) {
  Zufall z(140);
  const Zutaten zutaten = Bereite();
  Rasterisierer raster;
  for (int fall = 0; fall < 120; ++fall) {
    DrawingContext k;
    Baum(z, k, zutaten, 0);
    const auto liste = k.Close();
    const std::int32_t breite = 60 + Wahl(z, 70), hoehe = 40 + Wahl(z, 80);
    const double skalierungen[] = {1, 1, 1.25, 2};
    const double skalierung = skalierungen[Wahl(z, 4)];
    PixelFlaeche grund(breite, hoehe);
    for (std::uint32_t& p : grund.Pixel()) {
      const std::uint32_t a = Byte(z);
      p = Vormultipliziert(z, a);
    }
    PixelFlaeche ganz = grund;
    raster.Zeichne(liste.get(), &ganz, ganz.Gesamt(), skalierung);
    for (int ausschnitt = 0; ausschnitt < 8; ++ausschnitt) {
      const PixelRechteck r = ZufallsAusschnitt(z, breite, hoehe);
      // Eine Beschneidung nur, wo sie in Gerätepixeln genau auf ganzen Pixeln liegt.
      const Weg weg = Wahl(z, 3) == 0 && skalierung != 1.25 ? Weg::Beschneidung : Weg::Zielrechteck;
      PixelFlaeche teil = grund;
      MaleAusschnitt(raster, liste, teil, r, skalierung, weg);
      const std::string fehler = Abweichung(ganz, teil, grund, r);
      ASSERT_TRUE(fehler.empty()) << "Fall " << fall << ", "
                                  << (weg == Weg::Zielrechteck ? "Zielrechteck " : "Beschneidung ") << r
                                  << ", Skalierung " << skalierung << ": " << fehler;
    }
  }
}

}  // namespace
}  // namespace velmor::graphics
