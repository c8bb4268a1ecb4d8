// Im eingeschwungenen Zustand legt ein Bild nichts an: dieselbe Liste ein drittes Mal gezeichnet
// (Füllungen, Verläufe, gestrichelte Striche aus ihrer gemerkten Deckung, Beschneidung, Ebenen,
// Glyphen aus dem Cache, ein Bild) ruft operator new kein einziges Mal. Dieses Testprogramm ersetzt dafür
// operator new und delete.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "graphics/DrawingContext.h"
#include "graphics/GlyphRun.h"
#include "graphics/PathBuilder.h"
#include "graphics/Rasterisierer.h"
#include "graphics/tests/Testschrift.h"

namespace {
// Operator new may run on any thread and even before main. The atomic is constant-initialized, so
// it is ready for the earliest call.
std::atomic<std::uint64_t> gZuteilungen{0};

// malloc(0) may return null, but operator new must return a usable pointer for size 0 too, hence
// at least one byte. The call is counted before it is known whether memory is available.
void* Hole(std::size_t n) {
  gZuteilungen.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1))
    return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) {
  return Hole(n);
}
void* operator new[](std::size_t n) {
  return Hole(n);
}
// Does not go through Hole, because an exception leaving a noexcept function would end the
// program. Failure is reported as null instead.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  gZuteilungen.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  gZuteilungen.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n ? n : 1);
}
// Each form of delete calls free, matching the malloc behind each replaced form of new. Releases
// are not counted.
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace velmor::graphics {
namespace {

// Draws one list three times with the same rasterizer: the first pass fills the stores, the second
// settles them and the third is measured.
TEST(Zuteilung, EingeschwungenesBildLegtNichtsAn) {
  const auto voll = std::make_shared<SolidColorBrush>(Color{255, 30, 60, 90});
  const std::vector<GradientStop> stopps = {{0, Color{255, 255, 0, 0}}, {1, Color{255, 0, 0, 255}}};
  const auto linear = std::make_shared<LinearGradientBrush>(stopps, Point{0, 0}, Point{200, 0});
  const auto radial = std::make_shared<RadialGradientBrush>(stopps, Point{100, 100}, 80, 40);
  const double muster[] = {3, 1};
  const auto stift = std::make_shared<Pen>(voll, 2.5, 10, PenLineCap::Round, PenLineJoin::Round, 0.5,
                                           std::span<const double>(muster));
  auto schrift = std::make_shared<testhilfe::Testschrift>();
  const std::vector<std::uint32_t> ids(20, 1);
  std::vector<Point> stellen;
  for (int i = 0; i < 20; ++i)
    stellen.push_back({i * 7.3, 0});
  const auto lauf = std::make_shared<GlyphRun>(schrift, ids, stellen, 11, 10.2, 180);
  const auto bild = std::make_shared<BitmapSource>(4, 4, std::vector<std::uint32_t>(16, 0xff336699), 96, 96);
  const auto stern = PathBuilder()
                         .MoveTo(100, 10)
                         .LineTo(130, 190)
                         .LineTo(10, 70)
                         .LineTo(190, 70)
                         .LineTo(70, 190)
                         .Close()
                         .Build(FillRule::EvenOdd);

  DrawingContext k;
  k.DrawRectangle(linear, nullptr, {0, 0, 200, 200});
  k.DrawGeometry(radial, stift, stern);
  k.PushClip(PathGeometry::Ellipse(100, 100, 90, 90));
  k.PushOpacity(0.6);
  k.DrawEllipse(voll, stift, 100, 100, 50, 30);
  k.PushBlendMode(BlendMode::Screen);
  k.DrawRectangle(voll, nullptr, {20.5, 20.5, 60, 60});
  k.Pop();
  k.Pop();
  k.DrawImage(bild, {120, 120, 40, 40}, BitmapScalingMode::HighQuality);
  k.Pop();
  k.DrawGlyphRun(voll, lauf);
  const auto liste = k.Close();

  PixelFlaeche flaeche(200, 200);
  Rasterisierer r;
  // Only differences between two readings count, since building the scene above has already raised
  // the counter.
  const auto anfang = gZuteilungen.load();
  r.Zeichne(liste.get(), &flaeche, flaeche.Gesamt(), 1);
  // Also proves that the replaced operator new is in use; without that, the zero expected below
  // would say nothing.
  EXPECT_GT(gZuteilungen.load() - anfang, 0u);  // das erste Bild füllt Pools, Puffer und den Cache
  r.Zeichne(liste.get(), &flaeche, flaeche.Gesamt(), 1);
  const auto vorher = gZuteilungen.load();
  // The only call between the two readings. The rectangle names the full 200 × 200 surface, so
  // this pass has as much to draw as the earlier ones.
  r.Zeichne(liste.get(), &flaeche, PixelRechteck{0, 0, 200, 200}, 1);
  EXPECT_EQ(gZuteilungen.load() - vorher, 0u);
  // Rules out that the third pass got by without allocating because nothing was drawn at all.
  EXPECT_NE(flaeche(100, 100), 0u);
  // Das dritte Bild malte den Stern und die Ellipse aus ihrer gemerkten Deckung.
  ASSERT_NE(r.Striche(), nullptr);
  // Only the star and the ellipse are drawn with stift; the rectangles, the image and the glyphs
  // have no stroke and add no hit.
  EXPECT_EQ(r.Striche()->Treffer(), 2u);
}

}  // namespace
}  // namespace velmor::graphics
