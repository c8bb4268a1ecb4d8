/*
 * Checks the PNG decoder in two ways. Small streams are assembled chunk by chunk, and their
 * decoded RGBA bytes or their error type and text are compared with fixed values. The last test
 * instead has a Python script write files for each listed colour type and bit depth, decodes them
 * both here and with libpng, and expects identical pixels. That test needs /usr/bin/python3, the
 * script in the test data folder and a writable temporary directory.
 */
#include "graphics/PngDecoder.h"
#include "base/tests/Orte.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <unistd.h>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/Fehler.h"
#include "graphics/tests/MitLibpng.h"
#include "graphics/tests/PngWerkstatt.h"

namespace velmor::graphics {
namespace {

// Folds the outcome of a decode into one string, type name first, so that a single comparison
// covers both the error class and its wording. Success gives "kein Fehler"; an exception not
// derived from base::Fehler passes through to the test framework.
std::string Meldung(const Bytes& png) {
  try {
    PngDecoder::Decode(png);
  } catch (const base::Fehler& e) {
    return std::string(e.TypName()) + ": " + e.what();
  }
  return "kein Fehler";
}

TEST(PngDecoder, Randfaelle) {
  // 1 × 1 Grau mit 1 Bit und Wert 1.
  auto eins = Werkstatt().Mit("IHDR", Ihdr(1, 1, 1, 0)).Mit("IDAT", Zlib({0, 0x80})).Ende().png;
  // The first raw byte is the row's filter type. The only pixel is the top bit of 0x80, and its
  // value 1 is stretched to 255.
  EXPECT_EQ(PngDecoder::Decode(eins).Rgba(), (Bytes{255, 255, 255, 255}));

  // Grau 8 Bit mit Schlüssel 0: genau die schwarzen Pixel werden durchsichtig; ein tRNS von 1 Byte
  // wirkt nicht.
  const Bytes grau = Zlib({0, 0, 7, 0});
  auto schluessel =
      Werkstatt().Mit("IHDR", Ihdr(3, 1, 8, 0)).Mit("tRNS", {0, 0}).Mit("IDAT", grau).Ende().png;
  EXPECT_EQ(PngDecoder::Decode(schluessel).Rgba(), (Bytes{0, 0, 0, 0, 7, 7, 7, 255, 0, 0, 0, 0}));
  auto kurz = Werkstatt().Mit("IHDR", Ihdr(3, 1, 8, 0)).Mit("tRNS", {0}).Mit("IDAT", grau).Ende().png;
  EXPECT_EQ(PngDecoder::Decode(kurz).Rgba()[3], 255);

  // Ein Index jenseits der Palette gibt deckendes Schwarz, auch mit tRNS-Eintrag.
  auto palette = Werkstatt()
                     .Mit("IHDR", Ihdr(2, 1, 8, 3))
                     .Mit("PLTE", {10, 20, 30})
                     .Mit("PLTE", {1, 1, 1})
                     .Mit("tRNS", {100, 50})
                     .Mit("IDAT", Zlib({0, 0, 1}))
                     .Ende()
                     .png;
  // Of the two PLTE chunks the first one counts: index 0 gives 10, 20, 30 with alpha 100 from
  // tRNS.
  EXPECT_EQ(PngDecoder::Decode(palette).Rgba(), (Bytes{10, 20, 30, 100, 0, 0, 0, 255}));

  // Falsche Prüfsumme, zweiter IHDR, Reste ohne IEND.
  auto pruef = Werkstatt()
                   .Mit("IHDR", Ihdr(9, 9, 8, 0))
                   .Mit("IHDR", Ihdr(1, 1, 8, 0), true)
                   .Mit("IDAT", Zlib({0, 42}))
                   .png;
  // Seven spare bytes cannot hold the eight bytes of chunk length and type, so reading ends there
  // without an error. The single pixel 42 also shows that the second IHDR (1 × 1) replaced the
  // first (9 × 9), despite its wrong checksum.
  auto mitRest = pruef;
  mitRest.insert(mitRest.end(), 7, 0);
  EXPECT_EQ(PngDecoder::Decode(mitRest).Rgba(), (Bytes{42, 42, 42, 255}));
  // Eight zero bytes do form a chunk header, with length 0, but the four checksum bytes after it
  // are absent.
  auto mitAcht = pruef;
  mitAcht.insert(mitAcht.end(), 8, 0);
  EXPECT_EQ(Meldung(mitAcht), "FormatFehler: PNG-Chunk abgeschnitten.");
  // Nothing after IEND is read: as a chunk header these 0xFF bytes would announce an enormous
  // length.
  auto nachEnde = Werkstatt().Mit("IHDR", Ihdr(1, 1, 8, 0)).Mit("IDAT", Zlib({0, 42})).Ende().png;
  nachEnde.insert(nachEnde.end(), 11, 0xFF);
  EXPECT_EQ(PngDecoder::Decode(nachEnde).Rgba()[0], 42);

  // RGBA mit 16 Bit gibt die höheren Bytes.
  auto rgba16 =
      Werkstatt().Mit("IHDR", Ihdr(1, 1, 16, 6)).Mit("IDAT", Zlib({0, 1, 2, 3, 4, 5, 6, 7, 8})).Ende().png;
  EXPECT_EQ(PngDecoder::Decode(rgba16).Rgba(), (Bytes{1, 3, 5, 7}));

  // Ein 16-Bit-Schlüssel trifft nur Pixel, die in allen 16 Bit gleichen.
  auto grau16 = Werkstatt()
                    .Mit("IHDR", Ihdr(2, 1, 16, 0))
                    .Mit("tRNS", {0x12, 0x34})
                    .Mit("IDAT", Zlib({0, 0x12, 0x34, 0x12, 0x35}))
                    .Ende()
                    .png;
  // Both pixels have the high byte 0x12 and so the same grey. Only 0x1234 equals the key;
  // comparing after the reduction to 8 bits would make 0x1235 transparent too.
  EXPECT_EQ(PngDecoder::Decode(grau16).Rgba(), (Bytes{0x12, 0x12, 0x12, 0, 0x12, 0x12, 0x12, 255}));
}

TEST(PngDecoder, FehlerMitIhrenMeldungen) {
  // One filter byte and one sample, exactly enough for a 1 × 1 grey image with 8 bits. The cases
  // with larger headers reuse it, so their messages also show which check comes before the data is
  // unpacked.
  const Bytes daten = Zlib({0, 1});
  struct Fall {
    std::string name;
    Bytes png;
    std::string meldung;
  };
  Bytes ohneSignatur = {1, 2, 3};
  const auto mit = [&](Bytes ihdr, Bytes idat) {
    return Werkstatt().Mit("IHDR", ihdr).Mit("IDAT", idat).Ende().png;
  };
  Bytes abgeschnitten = mit(Ihdr(1, 1, 8, 0), daten);
  // IEND takes 12 bytes, so removing 14 also cuts two bytes off the IDAT checksum. Removing just
  // 12 would end on a chunk boundary, which the decoder accepts.
  abgeschnitten.resize(abgeschnitten.size() - 14);
  Bytes kurzerIhdr = Werkstatt().Mit("IHDR", {0, 0, 0, 1}).Ende().png;
  Bytes kompression = mit(Ihdr(1, 1, 8, 0), daten);
  // Offset 8 skips the signature, the next 8 the chunk length and type; byte 10 of the IHDR data
  // is the compression method and byte 11 the filter method. The checksum becomes stale through
  // this, but the decoder does not reject a chunk for that, so the method check is reached.
  kompression[8 + 8 + 10] = 1;
  Bytes filter = mit(Ihdr(1, 1, 8, 0), daten);
  filter[8 + 8 + 11] = 2;
  Bytes verfahren = mit(Ihdr(1, 1, 8, 0, 2), daten);
  Bytes korrupt = daten;
  // The low four bits of the first zlib byte name the method, 8 for Deflate; 0 makes the stream
  // header invalid.
  korrupt[0] = 0x00;
  // Each case must get past the checks before the one it aims at. 8001 × 8000 is 64008000 pixels,
  // just over the pixel limit, while 4096 × 8192 has only 33554432 and fails on memory instead.
  // The 2 × 2 image needs 2 × (1 + 2) = 6 raw bytes but receives 2.
  const std::vector<Fall> faelle = {
      {"Signatur", ohneSignatur, "FormatFehler: Kein PNG (Signatur fehlt)."},
      {"abgeschnitten", abgeschnitten, "FormatFehler: PNG-Chunk abgeschnitten."},
      {"IHDR kurz", kurzerIhdr, "FormatFehler: IHDR zu kurz."},
      {"ohne IHDR", Werkstatt().Ende().png, "FormatFehler: PNG ohne gueltigen IHDR."},
      {"Breite 0", mit(Ihdr(0, 1, 8, 0), daten), "FormatFehler: PNG ohne gueltigen IHDR."},
      {"Kompression", kompression,
       "NichtUnterstuetztFehler: PNG mit Kompressionsverfahren 1 wird nicht unterstuetzt (der Standard kennt "
       "nur 0 = "
       "Deflate)."},
      {"Filterverfahren", filter,
       "NichtUnterstuetztFehler: PNG mit Filterverfahren 2 wird nicht unterstuetzt (der Standard kennt nur "
       "0)."},
      {"Interlace", verfahren,
       "NichtUnterstuetztFehler: PNG mit Interlace-Verfahren 2 wird nicht unterstuetzt (der Standard kennt "
       "nur 0 = "
       "keines und 1 = Adam7)."},
      {"zu groß", mit(Ihdr(8001, 8000, 8, 0), daten),
       "FormatFehler: PNG ist zu gross: 8001x8000 Pixel ueberschreitet die Grenze von 64000000 Pixeln."},
      {"Tiefe", mit(Ihdr(1, 1, 4, 2), daten),
       "NichtUnterstuetztFehler: PNG mit Farbtyp 2 und 4 Bit wird nicht unterstuetzt — diese Kombination ist "
       "im "
       "PNG-Standard nicht vorgesehen."},
      {"Farbtyp", mit(Ihdr(1, 1, 8, 5), daten), "FormatFehler: Unbekannter PNG-Farbtyp 5."},
      {"Palette fehlt", mit(Ihdr(1, 1, 8, 3), daten),
       "FormatFehler: Indexed-PNG mit fehlender/ungueltiger PLTE."},
      {"Budget", mit(Ihdr(4096, 8192, 8, 6), daten),
       "FormatFehler: PNG-Bild ueberschreitet das Speicherbudget."},
      {"zu kurz", mit(Ihdr(2, 2, 8, 0), daten), "FormatFehler: PNG-Bilddaten zu kurz."},
      {"beschädigt", mit(Ihdr(1, 1, 8, 0), korrupt),
       "FormatFehler: PNG-Bilddaten (Deflate) sind beschaedigt."},
      {"Zeilenfilter", mit(Ihdr(1, 1, 8, 0), Zlib({9, 1})), "FormatFehler: Unbekannter PNG-Zeilenfilter 9."},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Meldung(f.png), f.meldung) << f.name;

  // Mehr Daten als nötig schaden nicht; die Ursache eines Deflate-Fehlers bleibt erhalten.
  EXPECT_EQ(PngDecoder::Decode(mit(Ihdr(1, 1, 8, 0), Zlib({0, 5, 6, 7, 8}))).Rgba()[0], 5);
  try {
    PngDecoder::Decode(mit(Ihdr(1, 1, 8, 0), korrupt));
  } catch (const std::nested_exception& e) {
    // The outer error is caught through its nested_exception part; rethrow_nested throws the
    // stored cause, which must be a FormatFehler as well.
    EXPECT_THROW(e.rethrow_nested(), base::FormatFehler);
  }
  // 4096 × 8191 RGBA liegt noch im Budget: die Grenze wird vor dem Entpacken geprüft, also scheitert
  // erst das Entpacken der zu kurzen Daten.
  EXPECT_EQ(Meldung(mit(Ihdr(4096, 8191, 8, 6), daten)), "FormatFehler: PNG-Bilddaten zu kurz.");
}

TEST(PngDecoder, InterlaceDurchgaengeKleinerBilder) {
  // 1 × 1: nur Durchgang 1; 2 × 2: Durchgänge 1, 6, 7; 3 × 3: 1, 4, 5, 6, 7 — je eine Zeile mit
  // Filterbyte, also genau so viele Bytes wie erwartet.
  struct Fall {
    std::uint32_t groesse;
    Bytes roh;
  };
  // A pass without columns or rows contributes no bytes at all, not even a filter byte. For 3 × 3,
  // passes 2 and 3 start at column or row 4 and drop out; passes 1, 4, 5 have one row, pass 6 has
  // two of one pixel, pass 7 one of three: 2 + 2 + 3 + 4 + 4 = 15 bytes.
  const Fall faelle[] = {
      {1, {0, 9}}, {2, {0, 1, 0, 2, 0, 3, 4}}, {3, {0, 1, 0, 2, 0, 3, 4, 0, 5, 0, 6, 0, 7, 8, 9}}};
  for (const auto& f : faelle) {
    auto png =
        Werkstatt().Mit("IHDR", Ihdr(f.groesse, f.groesse, 8, 0, 1)).Mit("IDAT", Zlib(f.roh)).Ende().png;
    EXPECT_NO_THROW(PngDecoder::Decode(png)) << f.groesse;
  }
  const Bytes roh = {0, 1, 0, 2, 0, 3, 4};
  auto zwei = Werkstatt().Mit("IHDR", Ihdr(2, 2, 8, 0, 1)).Mit("IDAT", Zlib(roh)).Ende().png;
  const Bytes pixel = PngDecoder::Decode(zwei).Rgba();
  // Takes the red byte of each pixel. Pass 1 sets the top left, pass 6 the top right and pass 7
  // the whole lower row, so the values come out in reading order.
  EXPECT_EQ((Bytes{pixel[0], pixel[4], pixel[8], pixel[12]}), (Bytes{1, 2, 3, 4}));
}

// ---- Vergleich mit libpng über Dateien aus einem Python-Schreiber --------------------------------

Bytes Lies(const std::filesystem::path& pfad) {
  std::ifstream datei(pfad, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(datei), {});
}

TEST(PngDecoder, GleichWieLibpngFuerJedenFarbtypUndJedeTiefe) {
  // The process number keeps simultaneous runs from sharing a folder.
  const std::filesystem::path ordner =
      std::filesystem::temp_directory_path() / ("velmor-png-" + std::to_string(getpid()));
  std::filesystem::create_directories(ordner);
  const std::pair<int, std::vector<int>> arten[] = {
      {0, {1, 2, 4, 8, 16}}, {2, {8, 16}}, {3, {1, 2, 4, 8}}, {4, {8, 16}}, {6, {8, 16}}};
  // The small sizes leave interlace passes empty. Widths 13 and 33 end rows inside a byte at low
  // depths: 13 pixels of 1 bit take two bytes, with three bits unused.
  const std::pair<int, int> groessen[] = {{1, 1}, {3, 3}, {13, 7}, {33, 17}};
  int geprueft = 0, saat = 0;
  for (const auto& [typ, tiefen] : arten) {
    for (int tiefe : tiefen) {
      for (int interlace : {0, 1}) {
        for (const char* trns : {"-", "auto"}) {
          for (const auto& [b, h] : groessen) {
            // The running number serves both as file name and as the script's last argument, so
            // each combination has its own.
            const auto pfad = ordner / ("b" + std::to_string(++saat) + ".png");
            const std::string befehl = "/usr/bin/python3 " + ::velmor::base::test::Testdaten().string() +
                                       "/png_schreiben.py " + pfad.string() + " " + std::to_string(b) + " " +
                                       std::to_string(h) + " " + std::to_string(typ) + " " +
                                       std::to_string(tiefe) + " " + std::to_string(interlace) + " " + trns +
                                       " " + std::to_string(saat);
            // A failing ASSERT leaves the test at once, before the folder is removed; the printed
            // command repeats the case.
            ASSERT_EQ(std::system(befehl.c_str()), 0) << befehl;
            const Bytes png = Lies(pfad);
            int rb = 0, rh = 0;
            const Bytes erwartet = MitLibpng(png, rb, rh);
            ASSERT_FALSE(erwartet.empty()) << befehl;
            const RgbaImage bild = PngDecoder::Decode(png);
            // Width and height are compared separately because 13 × 7 and 7 × 13 have equally long
            // pixel data.
            ASSERT_EQ(bild.Width(), rb);
            ASSERT_EQ(bild.Height(), rh);
            EXPECT_EQ(bild.Rgba(), erwartet) << befehl;
            ++geprueft;
          }
        }
      }
    }
  }
  std::filesystem::remove_all(ordner);
  // 5 + 2 + 4 + 2 + 2 = 15 pairs of type and depth, each with two interlace modes, two tRNS modes
  // and four sizes: 240 files.
  EXPECT_EQ(geprueft, 15 * 2 * 2 * 4);
}

}  // namespace
}  // namespace velmor::graphics
