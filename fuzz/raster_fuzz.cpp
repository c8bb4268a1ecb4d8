// Spielt aus beliebigen Bytes gebaute Zeichenlisten in eine kleine Fläche: Füllungen (Rechtecke,
// rechtwinklige und freie Vielecke, Kurven) unter beiden Regeln, Striche mit jeder Ecke, jedem Ende
// und Mustern, Beschneidungen, Ebenen und Transformationen, mit gewöhnlichen, ganzzahligen, fernen
// und ungültigen Koordinaten. Zeichne darf nicht abstürzen, und ausserhalb des Zielrechtecks bleibt
// jedes Pixel, wie es war.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include "base/Fehler.h"
#include "fuzz/Pruefe.h"
#include "graphics/DrawingContext.h"
#include "graphics/PathBuilder.h"
#include "graphics/Rasterisierer.h"

using namespace velmor::graphics;
using velmor::fuzzziel::Pruefe;

namespace {

// Treats the input as a small drawing program. Leser hands out bytes, Figur, Pinsel and Stift
// build shapes, brushes and pens from them, and the entry point records up to 24 commands, closes
// the list and plays it onto a surface filled with a guard value. The helpers share one Leser by
// reference, so each read moves the position for whatever is read next. The depth counter keeps
// pushes and pops balanced until the list is closed.
class Leser {
 public:
  Leser(const std::uint8_t* d, std::size_t n) : d_(d), n_(n) {}
  bool Leer() const { return i_ >= n_; }
  // Past the end each read gives 0 instead of failing, so a command cut short is completed with
  // zeros and no helper has to check the length.
  std::uint8_t Byte() { return i_ < n_ ? d_[i_++] : 0; }
  // Meist eine Stelle auf oder nahe der Fläche, mal ganzzahlig, mal fern oder ungültig.
  double Stelle() {
    const std::uint8_t art = Byte();
    // One byte gives the whole part, -24 to 231, another the fraction. The default case halves
    // this: whole 100 and fraction 128 make 76.5, then 38.25.
    const double wert = -24 + Byte() + Byte() / 256.0;
    switch (art % 16) {
      case 0:
        return std::round(wert);
      case 1:
        return wert * 1e5;
      case 2:
        // The remainder by 16 ignores bit 16, which is therefore free to pick the variant here and
        // in the next case: 2 gives -1e12 and 18 gives 1e12, 3 gives infinity and 19 gives NaN.
        return art & 16 ? 1e12 : -1e12;
      case 3:
        return art & 16 ? std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::infinity();
      default:
        return wert * 0.5;
    }
  }

 private:
  const std::uint8_t* d_;
  std::size_t n_, i_ = 0;
};

std::shared_ptr<PathGeometry> Figur(Leser& l) {
  PathBuilder b;
  const int figuren = 1 + l.Byte() % 3;
  for (int f = 0; f < figuren; ++f) {
    double x = l.Stelle(), y = l.Stelle();
    b.MoveTo(x, y);
    const int schritte = l.Byte() % 9;
    for (int s = 0; s < schritte; ++s) {
      switch (l.Byte() % 4) {
        case 0:  // waagerecht oder senkrecht: rechtwinklige Figuren
          // Only one coordinate is replaced, the other keeps its value from the last step. This is
          // why the curve cases also store their end point in x and y.
          if (l.Byte() & 1)
            x = l.Stelle();
          else
            y = l.Stelle();
          b.LineTo(x, y);
          break;
        case 1:
          b.CubicTo(l.Stelle(), l.Stelle(), l.Stelle(), l.Stelle(), x = l.Stelle(), y = l.Stelle());
          break;
        case 2:
          b.QuadraticTo(l.Stelle(), l.Stelle(), x = l.Stelle(), y = l.Stelle());
          break;
        default:
          b.LineTo(x = l.Stelle(), y = l.Stelle());
      }
    }
    if (l.Byte() & 1)
      b.Close();
  }
  return b.Build(l.Byte() & 1 ? FillRule::Nonzero : FillRule::EvenOdd);
}

std::shared_ptr<Brush> Pinsel(Leser& l) {
  const Color c{l.Byte(), l.Byte(), l.Byte(), l.Byte()};
  if (l.Byte() % 4 != 0)
    return std::make_shared<SolidColorBrush>(c);
  // Both ends of the gradient come from Stelle, so they may coincide, lie far off or be
  // non-finite.
  const GradientStop stopps[] = {{0, c}, {1, Color{255, 10, 200, 30}}};
  return std::make_shared<LinearGradientBrush>(stopps, Point{l.Stelle(), l.Stelle()},
                                               Point{l.Stelle(), l.Stelle()});
}

std::shared_ptr<Pen> Stift(Leser& l) {
  std::vector<double> muster;
  if (l.Byte() % 4 == 0)
    muster = {l.Byte() / 16.0, l.Byte() / 16.0};
  // The remainders keep the casts within the first three enum values. The width runs from 0 to
  // 31.875, the next number from 1 to 16.9375, and the one before the pattern from -4 to 3.96875.
  return std::make_shared<Pen>(Pinsel(l), l.Byte() / 8.0, 1 + l.Byte() / 16.0, PenLineCap(l.Byte() % 3),
                               PenLineJoin(l.Byte() % 3), l.Byte() / 32.0 - 4, muster);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  Leser l(daten, groesse);
  DrawingContext k;
  int tiefe = 0;
  try {
    for (int befehl = 0; befehl < 24 && !l.Leer(); ++befehl) {
      switch (l.Byte() % 10) {
        case 0:
        case 1:
        case 2:
          k.DrawGeometry(Pinsel(l), nullptr, Figur(l));
          break;
        case 3:
        case 4:
          k.DrawGeometry(l.Byte() & 1 ? Pinsel(l) : nullptr, Stift(l), Figur(l));
          break;
        case 5:
          // fabs rules out negative sizes only; NaN and infinity pass through it and still reach
          // the context.
          k.DrawRectangle(Pinsel(l), l.Byte() & 1 ? Stift(l) : nullptr,
                          Rect{l.Stelle(), l.Stelle(), std::fabs(l.Stelle()), std::fabs(l.Stelle())});
          break;
        case 6:
          if (l.Byte() & 1)
            k.PushClip(Figur(l));
          else
            k.PushClip(Rect{l.Stelle(), l.Stelle(), std::fabs(l.Stelle()), std::fabs(l.Stelle())});
          ++tiefe;
          break;
        case 7:
          if (l.Byte() & 1)
            k.PushOpacity(l.Byte() / 255.0);
          else
            k.PushBlendMode(BlendMode(l.Byte() % 16));
          ++tiefe;
          break;
        case 8: {
          const double w = l.Byte() / 40.0;
          // The angle reaches 6.375, just over a full turn. The determinant is 1.5 cos² + sin²,
          // never below 1 apart from rounding, so the matrix stays invertible.
          k.PushTransform(
              Matrix{std::cos(w) * 1.5, std::sin(w), -std::sin(w), std::cos(w), l.Stelle(), l.Stelle()});
          ++tiefe;
          break;
        }
        default:
          // A pop without an open push is skipped, so this command does nothing at depth 0.
          if (tiefe > 0) {
            k.Pop();
            --tiefe;
          }
      }
    }
  } catch (const velmor::base::ArgumentFehler&) {
    // Ungültige Werte für Stift, Rechteck oder Matrix: der Bau lehnt sie ab, gezeichnet wird nichts.
    return 0;
  }
  // The command loop may end with pushes still open; they are popped here before the list is
  // closed.
  while (tiefe-- > 0)
    k.Pop();
  const auto liste = k.Close();
  constexpr std::uint32_t kWaechter = 0x5a5a5a5au;
  PixelFlaeche flaeche(48, 40);
  for (auto& p : flaeche.Pixel())
    p = kWaechter;
  // The origin lies between -4 and 11, the size between 8 and 55 by 8 and 47, so the rectangle can
  // hang over any edge of the surface.
  const PixelRechteck rechteck{int(l.Byte() % 16) - 4, int(l.Byte() % 16) - 4, 8 + l.Byte() % 48,
                               8 + l.Byte() % 40};
  // Whatever state r keeps carries over from one input to the next, so a finding may depend on
  // earlier inputs too.
  static Rasterisierer r;  // über die Eingaben hinweg, wie ein Fenster über seine Bilder
  r.Zeichne(liste.get(), &flaeche, rechteck, 0.25 + l.Byte() / 64.0);
  const PixelRechteck innen = PixelRechteck::Schnitt(rechteck, flaeche.Gesamt());
  for (std::int32_t y = 0; y < flaeche.Hoehe(); ++y)
    for (std::int32_t x = 0; x < flaeche.Breite(); ++x) {
      // The right and lower bounds are exclusive. Inside the rectangle any value is accepted; only
      // the guard outside is compared.
      const bool drin = x >= innen.X && x < innen.Rechts() && y >= innen.Y && y < innen.Unten();
      Pruefe(drin || flaeche(x, y) == kWaechter);
    }
  return 0;
}
