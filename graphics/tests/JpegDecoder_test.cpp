/*
 * Checks JpegDecoder::Decode from two sides: against images made by the command-line tools cjpeg,
 * djpeg and jpegtran, and against byte sequences assembled by hand. The fixture writes a PPM
 * source into a temporary directory, Erzeuge turns it into a JPEG with the given switches, and
 * MitDjpeg supplies the reference samples. Segment and Einblockbild build minimal streams in
 * memory, so the rounding and marker cases need neither files nor tools. Errors are compared as
 * text through Meldung, so a changed wording in the decoder breaks these tests.
 */
#include "graphics/JpegDecoder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "base/Fehler.h"

namespace velmor::graphics {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// A file that cannot be opened yields an empty vector, not an error.
Bytes Lies(const fs::path& pfad) {
  std::ifstream datei(pfad, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(datei), {});
}

// Turns the outcome of a decode into one comparable string, type name first. Exceptions not
// derived from base::Fehler pass through and fail the calling test.
std::string Meldung(const Bytes& jpeg) {
  try {
    JpegDecoder::Decode(jpeg);
  } catch (const base::Fehler& e) {
    return std::string(e.TypName()) + ": " + e.what();
  }
  return "kein Fehler";
}

class JpegDateien : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's files.
    ordner_ = fs::temp_directory_path() / ("velmor-jpeg-" + std::to_string(getpid()));
    fs::create_directories(ordner_);
    // Ein Bild mit Verläufen, Kanten und Rauschen, in ungeraden Maßen.
    std::mt19937 zufall(7);
    // The stream is local to SetUp, so it is flushed and closed before a test hands the file to
    // cjpeg.
    std::ofstream ppm(ordner_ / "quelle.ppm", std::ios::binary);
    ppm << "P6\n" << kBreite << " " << kHoehe << "\n255\n";
    for (int y = 0; y < kHoehe; ++y)
      for (int x = 0; x < kBreite; ++x) {
        // Checkerboard with cells of 9 x 7 pixels: x = 9, y = 0 gives 1 + 0, odd, so 200; x = 9, y
        // = 7 gives 1 + 1, even, so 30. The noise then adds 0 to 19.
        const int kante = (x / 9 + y / 7) % 2 ? 200 : 30;
        ppm.put(static_cast<char>((x * 255) / kBreite));
        ppm.put(static_cast<char>((kante + static_cast<int>(zufall() % 20)) & 0xFF));
        ppm.put(static_cast<char>((y * 255) / kHoehe));
      }
  }
  void TearDown() override { fs::remove_all(ordner_); }

  // The command must end where further switches may follow, since the output and source paths are
  // appended. A failing tool is recorded, but the path is returned all the same.
  fs::path Erzeuge(const std::string& name, const std::string& befehl) {
    const fs::path ziel = ordner_ / name;
    const std::string zeile = befehl + " -outfile " + ziel.string() + " " + (ordner_ / "quelle.ppm").string();
    EXPECT_EQ(std::system(zeile.c_str()), 0) << zeile;
    return ziel;
  }

  // Dekodiert mit djpeg (PNM) zum Vergleich.
  Bytes MitDjpeg(const fs::path& jpeg, int& kanaele) {
    const fs::path pnm = ordner_ / "vergleich.pnm";
    const std::string zeile = "djpeg -pnm -outfile " + pnm.string() + " " + jpeg.string();
    EXPECT_EQ(std::system(zeile.c_str()), 0) << zeile;
    Bytes b = Lies(pnm);
    // The second magic byte tells the formats apart: P6 holds RGB triples, P5 a single grey
    // channel.
    kanaele = b[1] == '6' ? 3 : 1;
    // Kopf: Magie, Breite, Höhe, Maximalwert, je durch Leerraum getrennt.
    int felder = 0;
    std::size_t i = 0;
    // For "P6\n37 29\n255\n" the loop stops with i = 12, on the newline after 255.
    while (felder < 4) {
      while (std::isspace(b[i]))
        ++i;
      while (!std::isspace(b[i]))
        ++i;
      ++felder;
    }
    // Skip exactly one whitespace byte here. A loop over whitespace would also swallow leading
    // samples with values such as 10 or 32.
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(i + 1), b.end());
  }

  // Neither size is a multiple of 8 (37 = 4 * 8 + 5, 29 = 3 * 8 + 5), so the right and bottom
  // blocks are partly outside the image.
  static constexpr int kBreite = 37, kHoehe = 29;
  fs::path ordner_;
};

TEST_F(JpegDateien, GleichWieDjpegInnerhalbEinerStufe) {
  // djpeg rechnet die inverse DCT und die Farbumwandlung in Festkomma, hier wird in einfacher
  // Genauigkeit gerechnet: jede der beiden Stufen kann um eins abweichen. Ohne Farbumwandlung (Grau
  // und RGB) bleibt es bei einer Stufe.
  struct Fall {
    std::string name, befehl;
    // Largest permitted difference of a single sample from djpeg's output.
    int toleranz;
  };
  const std::vector<Fall> faelle = {
      {"grund.jpg", "cjpeg -quality 90", 2},
      {"444.jpg", "cjpeg -sample 1x1", 2},
      {"422.jpg", "cjpeg -sample 2x1", 2},
      {"420.jpg", "cjpeg -sample 2x2", 2},
      {"grau.jpg", "cjpeg -grayscale", 1},
      {"rgb.jpg", "cjpeg -rgb", 1},
      {"progressiv.jpg", "cjpeg -progressive", 2},
      {"progressiv444.jpg", "cjpeg -progressive -sample 1x1", 2},
      {"neustart.jpg", "cjpeg -restart 1", 2},
      {"neustartbloecke.jpg", "cjpeg -restart 3B -progressive", 2},
      {"arithmetisch.jpg", "cjpeg -arithmetic", 2},
      {"arithprogressiv.jpg", "cjpeg -arithmetic -progressive -sample 2x1", 2},
      {"arithneustart.jpg", "cjpeg -arithmetic -restart 2B", 2},
      {"arithgrau.jpg", "cjpeg -arithmetic -progressive -grayscale", 1},
      {"arithrgb.jpg", "cjpeg -arithmetic -rgb -restart 1", 1},
  };
  for (const auto& f : faelle) {
    const fs::path jpeg = Erzeuge(f.name, f.befehl);
    int kanaele = 0;
    const Bytes erwartet = MitDjpeg(jpeg, kanaele);
    const DecodedImage bild = JpegDecoder::Decode(Lies(jpeg));
    ASSERT_EQ(bild.Width(), kBreite) << f.name;
    ASSERT_EQ(bild.Height(), kHoehe) << f.name;
    ASSERT_EQ(bild.Components(), kanaele) << f.name;
    // Has to stop the test on a mismatch, because the loop below indexes both buffers by the
    // expected size.
    ASSERT_EQ(bild.Pixels().size(), erwartet.size()) << f.name;
    int abweichung = 0;
    for (std::size_t i = 0; i < erwartet.size(); ++i)
      abweichung = std::max(abweichung, std::abs(int(bild.Pixels()[i]) - int(erwartet[i])));
    EXPECT_LE(abweichung, f.toleranz) << f.name;
  }
  // jpegtran kodiert ein fertiges Bild arithmetisch um: dieselben Koeffizienten, dasselbe Bild.
  const fs::path grund = ordner_ / "grund.jpg", um = ordner_ / "um.jpg";
  // Relies on grund.jpg, which the first entry of the table above left in the directory; renaming
  // that entry breaks this step.
  ASSERT_EQ(std::system(("jpegtran -arithmetic -outfile " + um.string() + " " + grund.string()).c_str()), 0);
  // Both sides come from the same decoder, so equality is exact and needs no tolerance.
  EXPECT_EQ(JpegDecoder::Decode(Lies(um)).Pixels(), JpegDecoder::Decode(Lies(grund)).Pixels());
}

TEST_F(JpegDateien, AbgeschnitteneUndVerdorbeneDateien) {
  const Bytes grund = Lies(Erzeuge("b.jpg", "cjpeg"));
  const Bytes progressiv = Lies(Erzeuge("p.jpg", "cjpeg -progressive"));
  const Bytes arith = Lies(Erzeuge("a.jpg", "cjpeg -arithmetic -restart 1"));
  // Jede Kürzung endet mit einer Meldung des Formats oder dekodiert; nie ein Absturz.
  for (const Bytes* datei : {&grund, &progressiv, &arith}) {
    // Starts at length 0, so the empty input is covered too.
    for (std::size_t laenge = 0; laenge < datei->size(); laenge += 7) {
      Bytes kurz(datei->begin(), datei->begin() + static_cast<std::ptrdiff_t>(laenge));
      try {
        JpegDecoder::Decode(kurz);
      } catch (const base::FormatFehler&) {
      } catch (const base::NichtUnterstuetztFehler&) {
      }
    }
    // A fixed seed, set anew per file, makes a failing round repeatable.
    std::mt19937 zufall(11);
    for (int runde = 0; runde < 200; ++runde) {
      // A fresh copy per round keeps damage from piling up. Up to four bytes change, as a position
      // can be drawn twice.
      Bytes kaputt = *datei;
      for (int i = 0; i < 4; ++i)
        kaputt[zufall() % kaputt.size()] = static_cast<std::uint8_t>(zufall());
      try {
        JpegDecoder::Decode(kaputt);
      } catch (const base::FormatFehler&) {
      } catch (const base::NichtUnterstuetztFehler&) {
      }
    }
  }
  // Eine Datei ohne EOI dekodiert; Bytes nach EOI zählen nicht.
  Bytes ohneEnde(grund.begin(), grund.end() - 2);
  // The two bytes cut off are the EOI marker FF D9 that cjpeg writes last.
  EXPECT_EQ(JpegDecoder::Decode(ohneEnde).Pixels(), JpegDecoder::Decode(grund).Pixels());
  Bytes mitRest = grund;
  mitRest.insert(mitRest.end(), {1, 2, 3});
  EXPECT_NO_THROW(JpegDecoder::Decode(mitRest));
  // Entropiedaten, die in den EOI-Marker laufen.
  Bytes scanKurz(grund.begin(), grund.begin() + static_cast<std::ptrdiff_t>(grund.size() / 2));
  // The cut at half the file has to fall inside the scan for the expected message to appear.
  scanKurz.insert(scanKurz.end(), {0xFF, 0xD9});
  EXPECT_EQ(Meldung(scanKurz), "FormatFehler: Unerwarteter Marker FFD9 in den JPEG-Entropiedaten.");
  // 4:4:0 wird mit der Meldung über die zweite Komponente abgelehnt.
  EXPECT_EQ(Meldung(Lies(Erzeuge("440.jpg", "cjpeg -sample 1x2"))),
            "NichtUnterstuetztFehler: Die Abtastfaktoren der Komponente 2 (1x1 bei Maximum 1x2) werden nicht "
            "unterstuetzt - nur 4:4:4, 4:2:2 und 4:2:0. Das Bild muss unveraendert weiterverwendet werden.");
}

// ---- Randfälle aus Segmenten, die der Test selbst baut ------------------------------------------

void Segment(Bytes& b, int marker, const Bytes& nutzlast) {
  b.push_back(0xFF);
  b.push_back(static_cast<std::uint8_t>(marker));
  // The length field counts its own two bytes but not the marker, high byte first: a payload of 65
  // bytes is written as 00 43.
  const std::size_t laenge = nutzlast.size() + 2;
  b.push_back(static_cast<std::uint8_t>(laenge >> 8));
  b.push_back(static_cast<std::uint8_t>(laenge));
  b.insert(b.end(), nutzlast.begin(), nutzlast.end());
}

// Ein Graubild von 8 × 8 aus einem Block mit nur einem Gleichanteil: DC-Tabelle mit einem Code der
// Länge 1 für die Kategorie t, AC-Tabelle mit einem Code für EOB.
Bytes Einblockbild(int kategorie, int bits, int anzahlBits, int quant, int praezision = 8) {
  Bytes b = {0xFF, 0xD8};
  // The leading 0 selects 8-bit entries and table slot 0; the 64 equal values after it make the
  // zigzag order irrelevant.
  Bytes dqt = {0};
  for (int i = 0; i < 64; ++i)
    dqt.push_back(static_cast<std::uint8_t>(quant));
  Segment(b, 0xDB, dqt);
  // Precision, height 8, width 8, then one component with id 1, sampling 1x1 and quantisation
  // table 0.
  Segment(b, 0xC0, {static_cast<std::uint8_t>(praezision), 0, 8, 0, 8, 1, 1, 0x11, 0});
  // Class and slot, then sixteen counts by code length, then the symbols. One code of length 1 is
  // the single bit 0.
  Bytes dht = {0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, static_cast<std::uint8_t>(kategorie)};
  Bytes ac = {0x10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00};
  dht.insert(dht.end(), ac.begin(), ac.end());
  Segment(b, 0xC4, dht);
  // One component, id 1, using DC and AC table 0, with the full spectral range 0 to 63 in a single
  // pass.
  Segment(b, 0xDA, {1, 1, 0x00, 0, 63, 0});
  // Bits: DC-Code 0, die Kategoriebits, AC-Code 0 (EOB), mit Einsen aufgefüllt.
  std::uint32_t wert = 0;
  int laenge = 0;
  // Appends the low n bits of v, most significant first. The 32-bit accumulator limits the total
  // length, padding included; n = 0 leaves it unchanged.
  const auto an = [&](std::uint32_t v, int n) {
    wert = (wert << n) | v;
    laenge += n;
  };
  an(0, 1);
  // For category 1 with bit 1 the stream is 0, 1, 0 plus five ones: 01011111, or 0x5F.
  an(static_cast<std::uint32_t>(bits), anzahlBits);
  an(0, 1);
  while (laenge % 8)
    an(1, 1);
  for (int i = laenge - 8; i >= 0; i -= 8) {
    const auto byte = static_cast<std::uint8_t>(wert >> i);
    b.push_back(byte);
    // A data byte FF needs a 00 behind it, or a reader would take it for the start of a marker.
    if (byte == 0xFF)
      b.push_back(0);
  }
  b.insert(b.end(), {0xFF, 0xD9});
  return b;
}

TEST(JpegDecoder, GleichanteilUndRundung) {
  struct Fall {
    int dc;  // dequantisiert
    int praezision;
    std::uint8_t erwartet;
  };
  // Der Gleichanteil d mit Kategorie 1 und Quantisierung q ergibt d = q (Bit 1) bzw. 0.
  const Fall faelle[] = {{0, 8, 128}, {8, 8, 129}, {4, 8, 128}, {12, 8, 129}, {0, 12, 128}};
  for (const auto& f : faelle) {
    // Category 0 carries no extra bits and means a difference of 0. Category 1 with bit 1 means
    // +1, so the quantiser itself becomes the dequantised value: with 8, each sample rises by 8 /
    // 8 = 1 to 129.
    const Bytes jpeg =
        f.dc == 0 ? Einblockbild(0, 0, 0, 1, f.praezision) : Einblockbild(1, 1, 1, f.dc, f.praezision);
    const DecodedImage bild = JpegDecoder::Decode(jpeg);
    ASSERT_EQ(bild.Pixels().size(), 64u);
    for (auto p : bild.Pixels())
      ASSERT_EQ(p, f.erwartet) << f.dc << " bei " << f.praezision << " Bit";
  }
}

TEST(JpegDecoder, MarkerUndSegmentfehler) {
  const Bytes gut = Einblockbild(0, 0, 0, 1);
  struct Fall {
    std::string name;
    Bytes jpeg;
    std::string meldung;
  };
  Bytes streuByte = gut;
  // Offset 2 lies directly behind SOI, where the next marker has to begin.
  streuByte.insert(streuByte.begin() + 2, 0x42);
  Bytes fuell = gut;
  // Extra FF bytes ahead of a marker are legal fill, so this variant must decode; it is checked
  // after the table.
  fuell.insert(fuell.begin() + 2, {0xFF, 0xFF});
  Bytes sof0Hoehe = {0xFF, 0xD8};
  Segment(sof0Hoehe, 0xC0, {8, 0, 0, 0, 8, 1, 1, 0x11, 0});
  Bytes dac = {0xFF, 0xD8};
  // The low nibble is L = 2 and the high nibble U = 1, which breaks L <= U.
  Segment(dac, 0xCC, {0x00, 0x12});
  Bytes dacKurz = {0xFF, 0xD8};
  // Entries are pairs of bytes. The first pair is valid (L = 0, U = 1), the third byte has no
  // partner.
  Segment(dacKurz, 0xCC, {0x00, 0x10, 0x01});
  Bytes lossless = {0xFF, 0xD8};
  Segment(lossless, 0xC3, {8, 0, 8, 0, 8, 1, 1, 0x11, 0});
  Bytes differentiell = {0xFF, 0xD8};
  // With an empty payload, the expected message can only come from the marker type, not from the
  // segment's content.
  Segment(differentiell, 0xCE, {});
  Bytes ohneSos = {0xFF, 0xD8};
  Bytes nurEoi = {0xFF, 0xD8, 0xFF, 0xD9};
  Bytes ohneQuant = Einblockbild(0, 0, 0, 1);
  // Index 6 follows SOI, the DQT marker and its length, two bytes each. The frame still asks for
  // table 0.
  ohneQuant[4 + 2] = 1;  // DQT füllt Platz 1 statt 0
  const std::vector<Fall> faelle = {
      {"kein SOI", {1, 2}, "FormatFehler: Kein JPEG (SOI-Marker fehlt)."},
      {"Streubyte", streuByte, "FormatFehler: Erwartet wurde ein Markerbyte 0xFF, gefunden 0x42."},
      {"ohne SOS", ohneSos, "FormatFehler: JPEG endet vor dem Bilddaten-Scan (SOS fehlt)."},
      {"nur EOI", nurEoi, "FormatFehler: JPEG endet (EOI) ohne Bilddaten-Scan."},
      {"Höhe 0", sof0Hoehe, "FormatFehler: JPEG mit Breite oder Hoehe 0."},
      {"DAC-Grenzen", dac, "FormatFehler: Ungueltige DAC-Bedingungsgrenzen 0x12 (L > U)."},
      {"DAC kurz", dacKurz, "FormatFehler: DAC-Segment ist ungueltig oder abgeschnitten."},
      {"verlustfrei", lossless,
       "NichtUnterstuetztFehler: JPEG-Frametyp SOF3 (verlustfrei/differentiell) wird nicht unterstuetzt."},
      {"differentiell", differentiell,
       "NichtUnterstuetztFehler: Differentielle JPEGs (SOF6/SOF14) werden nicht dekodiert. Das Bild muss "
       "unveraendert "
       "weiterverwendet werden."},
      {"Quantisierung fehlt", ohneQuant, "FormatFehler: Die Quantisierungstabelle 0 fehlt."},
  };
  // EXPECT lets the remaining cases run after a mismatch, and the name shows which one failed.
  for (const auto& f : faelle)
    EXPECT_EQ(Meldung(f.jpeg), f.meldung) << f.name;
  EXPECT_NO_THROW(JpegDecoder::Decode(fuell));
}

}  // namespace
}  // namespace velmor::graphics
