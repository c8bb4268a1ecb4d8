/*
 * Tests the path from image bytes to premultiplied 32-bit pixels, and the byte-limited cache that
 * keeps the results. The cache tests use blank bitmaps, since only the dimensions matter there,
 * while the decoding tests feed small hand-built inputs and compare pixel words or error texts.
 * The disk tests run Lade on real files in a temporary folder and mostly pass their own Bildcache,
 * so that a hit or a miss can be traced to one call.
 */
#include "graphics/Bilddatei.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "base/Fehler.h"
#include "graphics/tests/PngWerkstatt.h"

namespace velmor::graphics {
namespace {

namespace fs = std::filesystem;

std::shared_ptr<const BitmapSource> Bitmap(int w, int h) {
  return std::make_shared<const BitmapSource>(w, h, std::vector<std::uint32_t>(std::size_t(w) * h), 96.0,
                                              96.0);
}

TEST(Bildcache, VerdraengtDasAmLaengstenUnbenutzte) {
  Bildcache cache(100000);
  // Four bytes per pixel plus a third: 100 × 100 × 4 = 40000, and 4/3 of that is 53333, rounded
  // down.
  EXPECT_EQ(Bildcache::Groesse(*Bitmap(100, 100)), 53333);
  cache.Lege("a", Bitmap(100, 100));
  cache.Lege("b", Bitmap(90, 90));
  EXPECT_EQ(cache.BelegteBytes(), 96533);
  // c needs 4800 bytes, and 96533 + 4800 is over 100000, so a, the oldest entry, goes and 43200 +
  // 4800 = 48000 remain.
  cache.Lege("c", Bitmap(30, 30));
  EXPECT_EQ(cache.Hole("a"), nullptr);
  EXPECT_EQ(cache.BelegteBytes(), 48000);
  // Zu groß: nicht behalten, und der ältere Eintrag unter demselben Schlüssel ist fort.
  cache.Lege("b", Bitmap(200, 200));
  EXPECT_EQ(cache.Hole("b"), nullptr);
  EXPECT_EQ(cache.BelegteBytes(), 4800);
  // Ein Treffer schiebt nach vorn.
  Bildcache zwei(60000);
  zwei.Lege("x", Bitmap(50, 50));  // 13333
  zwei.Lege("y", Bitmap(50, 50));
  zwei.Lege("z", Bitmap(50, 50));
  ASSERT_NE(zwei.Hole("x"), nullptr);
  zwei.Lege("w", Bitmap(70, 70));  // 26133: y muss weichen, nicht x
  EXPECT_NE(zwei.Hole("x"), nullptr);
  EXPECT_EQ(zwei.Hole("y"), nullptr);
  EXPECT_THROW(Bildcache(-1), base::ArgumentBereichFehler);
  EXPECT_THROW(zwei.Lege("n", nullptr), base::ArgumentNullFehler);
}

TEST(Bilddatei, UmwandlungInVormultiliziertePixel) {
  // Alpha 0 turns the whole word into 0 whatever the colour. At alpha 128, red 255 becomes 128
  // (0x80) and green 128 becomes 128 × 128 / 255, about 64 (0x40).
  const RgbaImage rgba(3, 1, {10, 20, 30, 0, 255, 128, 0, 128, 1, 2, 3, 255});
  const auto bild = Bilddatei::AusRgba(rgba);
  EXPECT_EQ(bild->Pixels(), (std::vector<std::uint32_t>{0, 0x80804000u, 0xFF010203u}));
  EXPECT_EQ(bild->DpiX(), 96.0);
  // No ink in any channel is white; a fourth channel of 255 gives black even when the other three
  // are small.
  const DecodedImage cmyk(3, 1, JpegColorSpace::Cmyk, {0, 0, 0, 0, 255, 255, 255, 0, 10, 20, 30, 255});
  EXPECT_EQ(Bilddatei::AusJpeg(cmyk)->Pixels(),
            (std::vector<std::uint32_t>{0xFFFFFFFFu, 0xFF000000u, 0xFF000000u}));
  const DecodedImage grau(1, 1, JpegColorSpace::Gray, {77});
  EXPECT_EQ(Bilddatei::AusJpeg(grau)->Pixels()[0], 0xFF4D4D4Du);
}

// A call that does not throw yields "kein Fehler", so a missing error shows up as a text mismatch
// in the caller's comparison.
std::string Meldung(std::span<const std::uint8_t> bytes) {
  try {
    Bilddatei::Dekodiere(bytes);
  } catch (const base::Fehler& e) {
    return e.what();
  }
  return "kein Fehler";
}

TEST(Bilddatei, ErkenntDasFormatAmInhalt) {
  EXPECT_EQ(Meldung({}), "Unbekanntes Bildformat (erwartet PNG oder JPEG).");
  const Bytes gif = {'G', 'I', 'F', '8', '9', 'a'};
  EXPECT_EQ(Meldung(gif), "Unbekanntes Bildformat (erwartet PNG oder JPEG).");
  // The two leading bytes are enough to choose the JPEG decoder, so the message comes from its
  // marker parsing and not from the format check.
  const Bytes kaputtesJpeg = {0xFF, 0xD8, 0x42, 0x00};
  EXPECT_EQ(Meldung(kaputtesJpeg), "Erwartet wurde ein Markerbyte 0xFF, gefunden 0x42.");
  // The leading 0 is the PNG filter type of the row; the one grey sample, 200 = 0xC8, fills all
  // three colour channels.
  const auto png = Werkstatt().Mit("IHDR", Ihdr(1, 1, 8, 0)).Mit("IDAT", Zlib({0, 200})).Ende().png;
  EXPECT_EQ(Bilddatei::Dekodiere(png)->Pixels()[0], 0xFFC8C8C8u);
}

class BilddateiAufPlatte : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running in parallel from deleting each other's files in
    // TearDown.
    ordner_ = fs::temp_directory_path() / ("velmor-bilder-" + std::to_string(getpid()));
    fs::create_directories(ordner_);
  }
  void TearDown() override { fs::remove_all(ordner_); }
  fs::path Schreibe(const std::string& name, const Bytes& inhalt) {
    const fs::path pfad = ordner_ / name;
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before a caller opens it.
    std::ofstream(pfad, std::ios::binary)
        .write(reinterpret_cast<const char*>(inhalt.data()), static_cast<std::streamsize>(inhalt.size()));
    return pfad;
  }
  fs::path ordner_;
};

TEST_F(BilddateiAufPlatte, CacheNachPfadZeitUndLaenge) {
  Bildcache cache(1 << 20);
  const auto png = Werkstatt().Mit("IHDR", Ihdr(2, 1, 8, 0)).Mit("IDAT", Zlib({0, 1, 2})).Ende().png;
  const fs::path pfad = Schreibe("a.png", png);
  const auto erstes = Bilddatei::Lade(pfad, cache, Bilddatei::kDateiMax);
  // Compares pointers, not pixels: a second decode would give equal pixels in a different object.
  EXPECT_EQ(Bilddatei::Lade(pfad, cache, Bilddatei::kDateiMax), erstes);
  // Eine neue Änderungszeit heißt neu dekodieren; der alte Eintrag bleibt bis zur Verdrängung.
  fs::last_write_time(pfad, fs::last_write_time(pfad) + std::chrono::seconds(5));
  // Content and length are unchanged here, so only the new time in the key can cause the miss.
  const auto zweites = Bilddatei::Lade(pfad, cache, Bilddatei::kDateiMax);
  EXPECT_NE(zweites, erstes);
  EXPECT_EQ(cache.Anzahl(), 2u);
  // Gleichzeitiges Laden aus mehreren Threads gibt jedem eine gültige Bitmap.
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i)
    threads.emplace_back([&] { EXPECT_EQ(Bilddatei::Lade(pfad)->PixelWidth(), 2); });
  for (auto& t : threads)
    t.join();
}

TEST_F(BilddateiAufPlatte, FehlerBeimLaden) {
  const auto meldung = [](const fs::path& pfad, std::int64_t max = Bilddatei::kDateiMax) -> std::string {
    // A fresh cache for each call, because gross.png is tried several times under one path.
    Bildcache cache(1 << 20);
    try {
      Bilddatei::Lade(pfad, cache, max);
    } catch (const base::Fehler& e) {
      return e.what();
    }
    return "kein Fehler";
  };
  EXPECT_EQ(meldung("gibt/es/nicht.png"), "Bilddatei nicht gefunden: gibt/es/nicht.png");
  EXPECT_EQ(meldung(Schreibe("leer.png", {})), "Unbekanntes Bildformat (erwartet PNG oder JPEG).");
  EXPECT_NE(meldung(ordner_ / "fehlt.png").find("fehlt.png"), std::string::npos);
  EXPECT_THROW(Bilddatei::Lade(""), base::ArgumentFehler);

  // Die Länge wird vor dem Lesen geprüft; genau die Grenze ist erlaubt.
  const fs::path gross = ordner_ / "gross.png";
  { std::ofstream(gross).put('x'); }
  fs::resize_file(gross, Bilddatei::kDateiMax + 1);
  EXPECT_EQ(meldung(gross), "Die Bilddatei ist zu gross (268435457 Bytes, erlaubt 268435456).");
  fs::resize_file(gross, 9);
  EXPECT_EQ(meldung(gross, 8), "Die Bilddatei ist zu gross (9 Bytes, erlaubt 8).");
  // Getting the format error instead of the size error shows that 9 bytes passed a limit of 9.
  EXPECT_EQ(meldung(gross, 9), "Unbekanntes Bildformat (erwartet PNG oder JPEG).");
}

}  // namespace
}  // namespace velmor::graphics
