/*
 * Checks X11Zeiger, which turns cursor kinds and images into X cursors, directly against a private
 * Xvfb and without X11Verbindung. Handle leads to Standard for built-in kinds and to a bounded
 * cache for images. The tests that need an X11Zeiger hold it as a local, so it is gone before
 * TearDown closes the display it was given.
 */
#include "ui/hosts/linux/x11/X11Zeiger.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ui/hosts/linux/x11/X11.h"
#include "ui/hosts/linux/x11/tests/Xvfb.h"

namespace velmor::ui {
namespace {

class X11ZeigerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server_.Laeuft())
      GTEST_SKIP() << "Xvfb fehlt";
    display_ = X11::OpenDisplay(server_.Name());
    ASSERT_NE(display_, nullptr);
    wurzel_ = X11::RootWindow(display_, X11::DefaultScreen(display_));
  }
  void TearDown() override {
    if (display_)
      X11::CloseDisplay(display_);
  }

  static CursorRef BildZeiger(std::uint32_t farbe) {
    std::vector<std::uint32_t> pixel(16 * 16, farbe);
    return ui::Cursor::AusBild(graphics::BitmapSource::Create(16, 16, pixel, 96, 96), 3, 4);
  }

  test::Xvfb server_;
  Display* display_ = nullptr;
  Window wurzel_ = 0;
};

TEST_F(X11ZeigerTest, LangeUndKurzeTexteKommenGanzAn) {
  // With the seven-character suffix the names have 8, 262, 263 and 307 characters, on both sides
  // of 255.
  for (std::size_t laenge : {1u, 255u, 256u, 300u}) {
    std::string name(laenge, 'a');
    name += "_VELMOR";
    const Atom a = X11::InternAtom(display_, name, False);
    ASSERT_NE(a, 0u);
    char* zurueck = X11::GetAtomName(display_, a);
    ASSERT_NE(zurueck, nullptr);
    EXPECT_EQ(std::string(zurueck), name);
    X11::Free(zurueck);
  }
}

TEST_F(X11ZeigerTest, StandardzeigerEinmalGemacht) {
  X11Zeiger zeiger(display_, wurzel_);
  std::set<::Cursor> ids;
  for (int art = 0; art < 14; ++art) {
    const ::Cursor c = zeiger.Standard(static_cast<CursorArt>(art));
    EXPECT_NE(c, 0u) << art;
    EXPECT_EQ(zeiger.Standard(static_cast<CursorArt>(art)), c);
    ids.insert(c);
  }
  EXPECT_EQ(ids.size(), 14u);
  EXPECT_EQ(zeiger.Standard(static_cast<CursorArt>(200)), zeiger.Standard(CursorArt::Arrow));
  EXPECT_EQ(zeiger.Handle(*Cursors::Von(CursorArt::IBeam)), zeiger.Standard(CursorArt::IBeam));
  // Ein Fenster mit jedem Zeiger: der Server nimmt sie an, ohne Fehler.
  const Window w = X11::CreateSimpleWindow(display_, wurzel_, 0, 0, 10, 10, 0, 0, 0);
  // Static, because a lambda used as an Xlib handler cannot capture. The handler also replaces the
  // default one, which would end the process at the first error.
  static int fehler = 0;
  X11::SetErrorHandler([](Display*, XErrorEvent*) { return ++fehler, 0; });
  for (::Cursor c : ids)
    Xcursor::DefineCursor(display_, w, c);
  X11::Sync(display_, False);
  zeiger.Dispose();
  // Errors from freeing the cursors arrive at the latest with this round trip, so the default
  // handler returns only after it.
  X11::Sync(display_, False);
  X11::SetErrorHandler(nullptr);
  EXPECT_EQ(fehler, 0);
}

TEST_F(X11ZeigerTest, BildzeigerImVorratHoechstens32) {
  X11Zeiger zeiger(display_, wurzel_);
  std::vector<CursorRef> cursor;
  for (int i = 0; i < 33; ++i)
    cursor.push_back(BildZeiger(0xFF000000u | static_cast<std::uint32_t>(i)));
  std::vector<::Cursor> ids;
  for (int i = 0; i < 32; ++i) {
    ids.push_back(zeiger.Handle(*cursor[i]));
    ASSERT_NE(ids.back(), 0u);
    EXPECT_EQ(zeiger.Handle(*cursor[i]), ids.back());
  }
  EXPECT_EQ(zeiger.BilderImVorrat(), 32u);
  // The 33rd image does not push out a single entry: the full cache of 32 is emptied and the count
  // restarts at 1.
  EXPECT_NE(zeiger.Handle(*cursor[32]), 0u);
  EXPECT_EQ(zeiger.BilderImVorrat(), 1u);
  // Die geleerten sind neu zu machen.
  EXPECT_NE(zeiger.Handle(*cursor[0]), 0u);
  EXPECT_EQ(zeiger.BilderImVorrat(), 2u);
}

TEST_F(X11ZeigerTest, OhneXcursorDieZeigerschrift) {
  X11Zeiger zeiger(display_, wurzel_);
  zeiger.VerzichteAufXcursor();
  const auto bild = BildZeiger(0xFFFFFFFFu);
  const ::Cursor c = zeiger.Handle(*bild);
  EXPECT_NE(c, 0u);
  // Without Xcursor an image falls back to the standard cursor of its kind, and nothing enters the
  // image cache.
  EXPECT_EQ(c, zeiger.Standard(bild->Art()));
  EXPECT_EQ(zeiger.BilderImVorrat(), 0u);
  EXPECT_NE(zeiger.Standard(CursorArt::None), 0u);
}

}  // namespace
}  // namespace velmor::ui
