// Bildfeld: Laden echter PNG- und JPEG-Dateien aus Debian-Paketen, Dateien, die scheitern (fehlt,
// Ordner, abgeschnitten, kein Bild), ohne Meldung; die Lage des Bilds je Grössenart (mittig mit
// Rand, eingepasst, gestreckt, selbst bemessen), der Bedarf, abgewiesene Werte; Goldbilder jeder
// Grössenart mit jedem Rand.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/TempOrdner.h"
#include "graphics/Brush.h"
#include "ui/controls/basic/PictureBox.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/basic/tests/Knopfbaum.h"
#include "ui/core/Image.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Goldbild.h"

namespace velmor::ui::test {
namespace {

const std::filesystem::path kPng = "/usr/share/pixmaps/debian-logo.png";  // debconf, 48 × 48
const std::filesystem::path kJpeg = "/usr/share/xplanet/images/sun.jpg";  // xplanet-images, 1024 × 512

PinselRef Voll(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, r, g, b));
}

BildRef Flaeche(std::int32_t breite, std::int32_t hoehe, std::uint32_t farbe = 0xFFFF0000u) {
  // The cast comes before the multiplication, so the pixel count is computed as size_t and not in
  // 32 bits. At 96 dpi one pixel is one layout unit, which lets the tables below use pixel sizes
  // as layout sizes.
  return std::make_shared<graphics::BitmapSource>(
      breite, hoehe, std::vector<std::uint32_t>(std::size_t(breite) * hoehe, farbe), 96.0, 96.0);
}

bool Dateien() {
  return std::filesystem::exists(kPng) && std::filesystem::exists(kJpeg);
}

// Copies at most the given number of bytes. The amount written is what was really read, so a
// source shorter than requested gives a plain copy without padding. Binary mode keeps the bytes
// unchanged.
void Kopiere(const std::filesystem::path& von, const std::filesystem::path& nach, std::size_t bytes) {
  std::ifstream ein(von, std::ios::binary);
  std::vector<char> daten(bytes);
  ein.read(daten.data(), static_cast<std::streamsize>(bytes));
  std::ofstream(nach, std::ios::binary).write(daten.data(), ein.gcount());
}

TEST(Bildfeld, LaedtEchteDateien) {
  if (!Dateien())
    GTEST_SKIP() << "debconf oder xplanet-images fehlt";
  Fehlersenke senke;
  auto box = Neu<PictureBox>();
  // Loading finishes within the setter: the image is read on the very next line without waiting.
  box->SetImageLocation(kPng.string());
  ASSERT_NE(box->Image(), nullptr);
  EXPECT_EQ(box->Image()->Width(), 48);
  box->SetImageLocation(kJpeg.string());
  ASSERT_NE(box->Image(), nullptr);
  EXPECT_EQ(box->Image()->Width(), 1024);
  EXPECT_EQ(box->Image()->Height(), 512);
  // An empty location is not an error. It removes the image, and the sink checked at the end must
  // stay empty.
  box->SetImageLocation("");
  EXPECT_EQ(box->Image(), nullptr);
  EXPECT_EQ(senke.Anzahl(), 0u);
}

TEST(Bildfeld, ScheiterndeDateienOhneMeldung) {
  if (!Dateien())
    GTEST_SKIP() << "debconf oder xplanet-images fehlt";
  base::TempOrdner ordner;
  const auto halbPng = ordner.Pfad() / "halb.png", halbJpeg = ordner.Pfad() / "halb.jpg",
             text = ordner.Pfad() / "kein-bild.png";
  // Both cut files keep their real beginning, so they are recognisable as images and fail only
  // while being decoded. The text file covers the other case, a picture ending with content that
  // is no image.
  Kopiere(kPng, halbPng, std::filesystem::file_size(kPng) / 2);
  Kopiere(kJpeg, halbJpeg, 600);
  std::ofstream(text) << "Das ist kein Bild.\n";
  const std::filesystem::path faelle[] = {ordner.Pfad() / "fehlt.png", ordner.Pfad(), halbPng, halbJpeg,
                                          text};
  // Runs the table with both settings of the sink. In either case nothing may be reported, since a
  // failing file shows itself only by the missing image.
  for (bool behandeln : {true, false}) {
    Fehlersenke senke(behandeln);
    for (const auto& pfad : faelle) {
      SCOPED_TRACE(pfad.string());
      auto box = Neu<PictureBox>();
      // The box gets an image first. Without it, a null image afterwards would not prove that a
      // failed load removes the old one.
      box->SetImage(Flaeche(4, 4));
      EXPECT_NO_THROW(box->SetImageLocation(pfad.string()));
      EXPECT_EQ(box->Image(), nullptr);
      // Über Lade genauso.
      box->SetImage(Flaeche(4, 4));
      EXPECT_NO_THROW(box->Lade(pfad.string()));
      EXPECT_EQ(box->Image(), nullptr);
    }
    EXPECT_EQ(senke.Anzahl(), 0u);
  }
}

TEST(Bildfeld, Bildlage) {
  struct Fall {
    PictureBoxSizeMode art;
    std::int32_t iw, ih;
    double w, h;
    graphics::Rect lage;
  };
  // CenterImage halves the spare room: (98 - 10) / 2 = 44 and (48 - 10) / 2 = 19. If the image is
  // larger, the offset turns negative: (100 - 120) / 2 = -10. Zoom takes the smaller of the two
  // ratios, so 200 × 100 in 100 × 100 is halved to 100 × 50 and moved down by 25. Normal and
  // AutoSize keep the image size even beyond the area given.
  const Fall faelle[] = {
      {PictureBoxSizeMode::CenterImage, 10, 10, 98, 48, {44, 19, 10, 10}},
      {PictureBoxSizeMode::Zoom, 200, 100, 100, 100, {0, 25, 100, 50}},
      {PictureBoxSizeMode::Zoom, 100, 200, 100, 100, {25, 0, 50, 100}},
      {PictureBoxSizeMode::StretchImage, 10, 30, 80, 40, {0, 0, 80, 40}},
      {PictureBoxSizeMode::Normal, 150, 30, 80, 40, {0, 0, 150, 30}},
      {PictureBoxSizeMode::AutoSize, 64, 32, 80, 40, {0, 0, 64, 32}},
      {PictureBoxSizeMode::CenterImage, 120, 60, 100, 50, {-10, -5, 120, 60}},
  };
  for (const auto& f : faelle) {
    auto box = Neu<PictureBox>();
    box->SetSizeMode(f.art);
    box->SetImage(Flaeche(f.iw, f.ih));
    EXPECT_EQ(box->Bildlage(f.w, f.h), f.lage) << MitgliedsName(f.art);
  }
  auto leer = Neu<PictureBox>();
  // Without an image the result is the empty rectangle, so there is no division by an image size
  // of zero to fear in Zoom.
  EXPECT_EQ(leer->Bildlage(100, 50), graphics::Rect{});
  // Dasselbe mit echten Dateien: das JPEG (2 : 1) eingepasst, das PNG mit Fixed3D selbst bemessen.
  if (!Dateien())
    return;
  auto box = Neu<PictureBox>();
  box->SetImageLocation(kJpeg.string());
  box->SetSizeMode(PictureBoxSizeMode::Zoom);
  EXPECT_EQ(box->Bildlage(100, 100), (graphics::Rect{0, 25, 100, 50}));
  box->SetImageLocation(kPng.string());
  box->SetSizeMode(PictureBoxSizeMode::AutoSize);
  box->SetBorderStyle(BorderStyle::Fixed3D);
  box->Measure(1000, 1000);
  // The logo is 48 × 48 and Fixed3D adds 2 on each side: 48 + 4 = 52.
  EXPECT_EQ(box->Bedarf(), (graphics::Size{52, 52}));
}

TEST(Bildfeld, MittigMitRandImBild) {
  // 10 × 10 mittig in 100 × 50 mit FixedSingle: bei (45, 20), der Inhalt 98 × 48 ab (1, 1).
  Baukasten g{120, 60};
  // No width or height is set, so the 100 × 50 checked after the layout is the size the box asks
  // for by itself.
  auto box = Neu<PictureBox>();
  box->SetImage(Flaeche(10, 10));
  box->SetSizeMode(PictureBoxSizeMode::CenterImage);
  box->SetBorderStyle(BorderStyle::FixedSingle);
  Canvas::SetLeft(box.get(), 0);
  Canvas::SetTop(box.get(), 0);
  g.Wurzel->FuegeHinzu(box);
  g.Layout();
  EXPECT_EQ(box->Endlage(), (graphics::Rect{0, 0, 100, 50}));
  g.Fenster->Bild();
  // The content starts at 1 and the offsets within it are 44 and 19, so the image begins at (45,
  // 20) and its last pixel is (54, 29). The two white pixels checked next lie just outside these
  // corners and would reveal a shift or scaling by one.
  EXPECT_EQ(g.Fenster->Pixel(45, 20), 0xFFFF0000u);
  EXPECT_EQ(g.Fenster->Pixel(54, 29), 0xFFFF0000u);
  EXPECT_EQ(g.Fenster->Pixel(44, 20), Testfenster::kWeiss);
  EXPECT_EQ(g.Fenster->Pixel(55, 30), Testfenster::kWeiss);
}

TEST(Bildfeld, Bedarf) {
  struct Fall {
    PictureBoxSizeMode art;
    BorderStyle rand;
    std::int32_t iw, ih;  // 0: ohne Bild
    graphics::Size bedarf;
  };
  // AutoSize asks for the image plus its border, 2 per side for Fixed3D and 1 for FixedSingle: 64
  // + 4 = 68 and 64 + 2 = 66. Without an image just the border is left, 4 × 4. Normal and Zoom ask
  // for 100 × 50 whatever the image or border.
  const Fall faelle[] = {
      {PictureBoxSizeMode::AutoSize, BorderStyle::Fixed3D, 64, 32, {68, 36}},
      {PictureBoxSizeMode::AutoSize, BorderStyle::FixedSingle, 64, 32, {66, 34}},
      {PictureBoxSizeMode::AutoSize, BorderStyle::Fixed3D, 0, 0, {4, 4}},
      {PictureBoxSizeMode::Normal, BorderStyle::Fixed3D, 64, 32, {100, 50}},
      {PictureBoxSizeMode::Zoom, BorderStyle::None, 0, 0, {100, 50}},
  };
  for (const auto& f : faelle) {
    auto box = Neu<PictureBox>();
    box->SetSizeMode(f.art);
    box->SetBorderStyle(f.rand);
    if (f.iw)
      box->SetImage(Flaeche(f.iw, f.ih));
    // The offer is much larger than any expected size, so it cannot be what limits the result.
    box->Measure(1000, 1000);
    EXPECT_EQ(box->Bedarf(), f.bedarf) << MitgliedsName(f.art) << " " << MitgliedsName(f.rand);
  }
  auto box = Neu<PictureBox>();
  // Clipping belongs to the placement rules: Bildlage may return a rectangle that reaches beyond
  // the box, and the excess must not be painted over neighbours.
  EXPECT_TRUE(box->ClipToBounds());
  EXPECT_EQ(box->AutomationDaten().Rolle(), AutomationRolle::Bild);
  // The casts create values outside the enumerations. They must be refused with a message that
  // names the property, and the two reads at the end show that the defaults survived.
  EXPECT_EQ(Meldung([&] { box->SetSizeMode(static_cast<PictureBoxSizeMode>(5)); }),
            "Der Wert „5“ ist für PictureBox.SizeMode ungültig.");
  EXPECT_EQ(Meldung([&] { box->SetBorderStyle(static_cast<BorderStyle>(3)); }),
            "Der Wert „3“ ist für PictureBox.BorderStyle ungültig.");
  EXPECT_EQ(box->SizeMode(), PictureBoxSizeMode::Normal);
  EXPECT_EQ(box->BorderStyle(), BorderStyle::None);
}

TEST(Bildfeld, GoldbildJeGroessenartUndRand) {
  if (!Dateien())
    GTEST_SKIP() << "debconf oder xplanet-images fehlt";
  const BildRef logo = Bildquelle::AusDatei(kPng);
  // Five size modes side by side and three borders below each other, in cells of 70 × 62 with a
  // margin of 4.
  Baukasten g{5 * 70 + 4, 3 * 62 + 4};
  g.Wurzel->Resources().Setze(&Klar::Farben::RandStark, Voll(60, 60, 60));
  const PictureBoxSizeMode arten[] = {PictureBoxSizeMode::Normal, PictureBoxSizeMode::StretchImage,
                                      PictureBoxSizeMode::AutoSize, PictureBoxSizeMode::CenterImage,
                                      PictureBoxSizeMode::Zoom};
  const BorderStyle raender[] = {BorderStyle::None, BorderStyle::FixedSingle, BorderStyle::Fixed3D};
  for (int z = 0; z < 3; ++z)
    for (int s = 0; s < 5; ++s) {
      auto box = Neu<PictureBox>();
      box->SetImage(logo);
      box->SetSizeMode(arten[s]);
      box->SetBorderStyle(raender[z]);
      // AutoSize gets no fixed size, because its point is to take the size from the image: at most
      // 52 × 52 here, which fits the cell. The other modes get 64 × 40, lower than the logo's 48,
      // so that cutting, stretching and fitting look different.
      if (arten[s] != PictureBoxSizeMode::AutoSize) {
        box->SetWidth(64);
        box->SetHeight(40);
      }
      Canvas::SetLeft(box.get(), 4 + 70 * s);
      Canvas::SetTop(box.get(), 4 + 62 * z);
      g.Wurzel->FuegeHinzu(box);
    }
  g.Layout();
  g.Fenster->Bild();
  VergleicheMitGold("bildfeld_arten_raender", *g.Fenster);
}

}  // namespace
}  // namespace velmor::ui::test
