// Die schnellen Wege des JPEG-Decoders gegen ihre einfache Form, Wort für Wort: die inverse DCT mit
// AVX2 und SSE2 gegen die Matrixform Summe für Summe (jpeg::TransformiereEinfach), die Farbumwandlung auf
// beiden Wegen gegen die float-Form je Pixel (alle 2^24 Farben), der Bitleser (auch Codes samt Zusatzbits)
// mit Vorrat und Tafel gegen den Leser Byte für Byte und Bit für Bit (zufällige Ströme mit Füllbytes, Markern
// und Enden; dieselben Werte, dieselbe Meldung an derselben Stelle) und echte Fotos aus Debian-Paketen,
// verlustfrei umgeschrieben (progressiv, arithmetisch, mit Neustarts): dieselben Koeffizienten auf jedem Weg
// ergeben dasselbe Bild.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "base/Zufallsfolge.h"
#include "graphics/JpegIntern.h"

namespace velmor::graphics {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Zufall = base::Zufallsfolge;
namespace fs = std::filesystem;

std::uint8_t KlemmeEinfach(float wert) {
  const float gerundet = std::nearbyint(wert);
  return static_cast<std::uint8_t>(gerundet < 0.0f ? 0.0f : gerundet > 255.0f ? 255.0f : gerundet);
}

// Der Leser Byte für Byte, Bit für Bit, mit der kanonischen Suche Länge für Länge.
class BitLeserEinfach {
 public:
  BitLeserEinfach(std::span<const std::uint8_t> bytes, std::size_t pos) : bytes_(bytes), pos_(pos) {}
  int Bit() {
    if (rest_ == 0) {
      if (pos_ >= bytes_.size())
        jpeg::Format("JPEG-Entropiedaten sind abgeschnitten.");
      byte_ = bytes_[pos_++];
      if (byte_ == 0xFF) {
        if (pos_ >= bytes_.size())
          jpeg::Format("JPEG-Entropiedaten sind abgeschnitten.");
        if (bytes_[pos_] != 0x00)
          jpeg::Format("Unerwarteter Marker FF" + jpeg::Hex2(bytes_[pos_]) + " in den JPEG-Entropiedaten.");
        ++pos_;
      }
      rest_ = 8;
    }
    return (byte_ >> --rest_) & 1;
  }
  int Empfange(int anzahl) {
    int wert = 0;
    for (int i = 0; i < anzahl; ++i)
      wert = wert * 2 + Bit();
    return wert;
  }
  void ErwarteNeustart() {
    rest_ = 0;
    if (!jpeg::BitLeser::UeberspringeNeustart(bytes_, pos_))
      jpeg::Format("Restart-Marker erwartet, aber nicht gefunden.");
  }
  int Dekodiere(const jpeg::HuffmanTabelle& t) {
    std::int32_t code = Bit();
    for (int laenge = 1; laenge <= 16; ++laenge) {
      if (code <= t.groesster[laenge]) {
        const std::size_t index = static_cast<std::size_t>(t.erster[laenge] + code - t.kleinster[laenge]);
        if (index >= t.werte.size())
          jpeg::Format("Huffman-Code zeigt ausserhalb der Wertetabelle.");
        return t.werte[index];
      }
      if (laenge < 16)
        code = code * 2 + Bit();
    }
    jpeg::Format("Ungueltiger Huffman-Code (laenger als 16 Bit).");
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_;
  std::uint8_t byte_ = 0;
  int rest_ = 0;
};

TEST(JpegWege, TransformationGleichDerEinfachenForm) {
  Zufall z(107);
  std::int32_t f[64];
  std::uint8_t schnell[64], einfach[64];
  for (int fall = 0; fall < 200000; ++fall) {
    // Dünn besetzt wie echte Blöcke, voll, mit kleinen und grossen Beträgen.
    const int dichte = int(z.Naechste() >> 58);
    const double betrag = fall % 3 == 0 ? 64 : fall % 3 == 1 ? 2048 : 1 << 22;
    for (auto& k : f)
      k = int(z.Naechste() >> 58) <= dichte ? std::int32_t(z.Bruch(-betrag, betrag)) : 0;
    const int praezision = fall % 5 == 0 ? 12 : 8;
    jpeg::Transformiere(f, schnell, praezision);
    jpeg::TransformiereEinfach(f, einfach, praezision);
    for (int i = 0; i < 64; ++i)
      ASSERT_EQ(schnell[i], einfach[i]) << "Fall " << fall << ", Sample " << i;
    // Beide Wege ausdrücklich: AVX2 (wo vorhanden) und SSE2, mit den Zeilenbits des Decoders.
    std::uint8_t zeilen[8];
    for (int r = 0; r < 8; ++r) {
      zeilen[r] = 0;
      for (int u = 0; u < 8; ++u)
        zeilen[r] = std::uint8_t(zeilen[r] | (f[r * 8 + u] != 0) << u);
    }
    for (bool avx2 : {true, false}) {
      jpeg::Transformiere(f, zeilen, schnell, praezision, avx2);
      for (int i = 0; i < 64; ++i)
        ASSERT_EQ(schnell[i], einfach[i]) << "Fall " << fall << ", Sample " << i << ", AVX2 " << avx2;
    }
  }
}

TEST(JpegWege, FarbumwandlungGleichDerEinfachenFormFuerJedeFarbe) {
  Bytes y(256), cb(256), cr(256), rgb(256 * 4), erwartet(256 * 4);
  for (int i = 0; i < 256; ++i)
    y[std::size_t(i)] = std::uint8_t(i);
  // Mit AVX2 (wo vorhanden) und mit SSE2.
  for (bool sse2 : {false, true})
    for (std::size_t schritt : {std::size_t(3), std::size_t(4)})
      for (int b = 0; b < 256; ++b)
        for (int r = 0; r < 256; ++r) {
          std::fill(cb.begin(), cb.end(), std::uint8_t(b));
          std::fill(cr.begin(), cr.end(), std::uint8_t(r));
          // Ungerade Länge: auch der Rest nach den Vierer- und Achtergruppen.
          const std::size_t n = schritt == 3 ? 256 - std::size_t(r % 8) : 255;
          jpeg::NurSse2(sse2);
          jpeg::YCbCrZuRgb(y.data(), cb.data(), cr.data(), n, rgb.data(), schritt);
          for (std::size_t p = 0; p < n; ++p) {
            const float yf = float(y[p]), cbs = float(b - 128), crs = float(r - 128);
            std::uint8_t* e = erwartet.data() + p * schritt;
            e[0] = KlemmeEinfach(yf + 1.402f * crs);
            e[1] = KlemmeEinfach((yf - 0.344136f * cbs) - 0.714136f * crs);
            e[2] = KlemmeEinfach(yf + 1.772f * cbs);
            ASSERT_TRUE(rgb[p * schritt] == e[0] && rgb[p * schritt + 1] == e[1] &&
                        rgb[p * schritt + 2] == e[2])
                << "Y " << p << ", Cb " << b << ", Cr " << r << ", SSE2 " << sse2;
          }
        }
  jpeg::NurSse2(false);
}

// Ein Strom von Entropiedaten: zufällige Bytes mit Füllbyte nach jedem FF, dazwischen mal Neustarts,
// mal ein fremder Marker, mal ein Ende mitten in einem FF.
Bytes Strom(Zufall& z) {
  Bytes s;
  const int n = int(z.Bruch(0, 60));
  for (int i = 0; i < n; ++i) {
    const std::uint8_t b = (z.Naechste() >> 60) == 0 ? 0xFF : std::uint8_t(z.Naechste() >> 56);
    s.push_back(b);
    if (b == 0xFF)
      s.push_back(0x00);
    const auto art = z.Naechste() >> 58;
    if (art == 0)
      s.insert(s.end(), {0xFF, std::uint8_t(0xD0 + (z.Naechste() >> 61))});
    else if (art == 1)
      s.insert(s.end(), {0xFF, 0xFF, 0xD3});
    else if (art == 2)
      s.insert(s.end(), {0xFF, std::uint8_t(z.Naechste() >> 56)});
  }
  if (z.Naechste() >> 62 == 0)
    s.push_back(0xFF);
  return s;
}

// Eine gültige Tabelle mit zufälligen Codelängen bis 16 (auch unvollständige).
jpeg::HuffmanTabelle Tabelle(Zufall& z) {
  std::array<std::uint8_t, 16> anzahlen{};
  std::int64_t frei = 2;
  std::size_t gesamt = 0;
  const int tiefe = 1 + int(z.Bruch(0, 16));
  for (int l = 0; l < tiefe; ++l) {
    const std::int64_t n =
        std::min<std::int64_t>({frei, 255 - std::int64_t(gesamt), std::int64_t(z.Bruch(0, 9))});
    anzahlen[std::size_t(l)] = std::uint8_t(n);
    gesamt += std::size_t(n);
    frei = (frei - n) * 2;
  }
  if (gesamt == 0)
    anzahlen[0] = 1, gesamt = 1;
  Bytes werte(gesamt);
  for (auto& w : werte)
    w = std::uint8_t(z.Naechste() >> 56);
  return jpeg::HuffmanTabelle(anzahlen, werte);
}

TEST(JpegWege, BitleserGleichDemLeserBitFuerBit) {
  Zufall z(108);
  int meldungen = 0, werte = 0;
  for (int fall = 0; fall < 20000; ++fall) {
    const Bytes strom = Strom(z);
    const jpeg::HuffmanTabelle t1 = Tabelle(z), t2 = Tabelle(z);
    jpeg::BitLeser schnell(strom, 0);
    BitLeserEinfach einfach(strom, 0);
    for (int schritt = 0; schritt < 200; ++schritt) {
      const auto art = z.Naechste() >> 61;
      const int anzahl = int(z.Bruch(0, 17));
      const auto tu = [&](auto& leser) -> std::string {
        try {
          switch (art) {
            case 0:
              return std::to_string(leser.Bit());
            case 1:
            case 2:
              return std::to_string(leser.Empfange(anzahl));
            case 3:
              leser.ErwarteNeustart();
              return "Neustart";
            case 4:
            case 5:
              return std::to_string(leser.Dekodiere(t1));
            case 6:
              return std::to_string(leser.Dekodiere(t2));
            default: {
              // Code samt Zusatzbits, wie der Decoder die Wechselanteile liest.
              int rs = 0, wert = 0;
              if constexpr (std::is_same_v<std::decay_t<decltype(leser)>, jpeg::BitLeser>) {
                const int e = leser.DekodiereMitWert(t2, wert);
                rs = e & 0xFF;
                if (!(e & 0x100))
                  wert = jpeg::BitLeser::Erweitere(leser.Empfange(rs & 15), rs & 15);
              } else {
                rs = leser.Dekodiere(t2);
                wert = jpeg::BitLeser::Erweitere(leser.Empfange(rs & 15), rs & 15);
              }
              return std::to_string(rs) + " " + std::to_string(wert);
            }
          }
        } catch (const base::FormatFehler& e) {
          return std::string("Fehler: ") + e.what();
        }
      };
      const std::string a = tu(einfach), b = tu(schnell);
      ASSERT_EQ(b, a) << "Fall " << fall << ", Schritt " << schritt;
      if (a.rfind("Fehler", 0) == 0) {
        ++meldungen;
        break;
      }
      ++werte;
    }
  }
  EXPECT_GT(meldungen, 10000);
  EXPECT_GT(werte, 100000);
}

Bytes Lies(const fs::path& pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

TEST(JpegWege, EchteFotosGleichAufJedemWeg) {
  const fs::path ordner = fs::temp_directory_path() / ("velmor-jpegwege-" + std::to_string(getpid()));
  fs::create_directories(ordner);
  int fotos = 0;
  for (const char* foto : {"/usr/share/xplanet/images/earth.jpg", "/usr/share/xplanet/images/night.jpg"}) {
    const Bytes grund = Lies(foto);
    if (grund.empty())
      continue;
    const auto erwartet = JpegDecoder::Decode(grund).Pixels();
    // jpegtran schreibt dieselben Koeffizienten anders: progressiv (Koeffizientenpuffer, Verfeinerung),
    // arithmetisch (ohne Huffman), mit Neustarts, mit eigenen Huffman-Tabellen.
    for (const char* schalter : {"-progressive", "-arithmetic", "-restart 1", "-restart 3B -progressive",
                                 "-optimize", "-arithmetic -progressive"}) {
      const fs::path aus = ordner / "um.jpg";
      const std::string befehl =
          std::string("jpegtran ") + schalter + " -outfile " + aus.string() + " " + foto;
      ASSERT_EQ(std::system(befehl.c_str()), 0) << befehl;
      EXPECT_EQ(JpegDecoder::Decode(Lies(aus)).Pixels(), erwartet) << foto << " " << schalter;
    }
    ++fotos;
  }
  fs::remove_all(ordner);
  if (fotos == 0)
    GTEST_SKIP() << "keine Fotos (xplanet-images, tools/pakete/bilder.txt)";
}

}  // namespace
}  // namespace velmor::graphics

namespace velmor::graphics {
namespace {

// Gleich als Pixelwörter: dieselben Farben wie über RGB-Bytes, für jedes Cb und Cr mit jedem Y und
// jede Länge des Rests, und für echte Fotos in 4:4:4, 4:2:2 und 4:2:0.
TEST(JpegWege, WoerterGleichDenRgbBytes) {
  Bytes y(259), cb(259), cr(259), rgb(259 * 3);
  std::vector<std::uint32_t> worte(259);
  for (int i = 0; i < 259; ++i)
    y[std::size_t(i)] = std::uint8_t(i);
  for (int b = 0; b < 256; ++b)
    for (int r = 0; r < 256; ++r) {
      std::fill(cb.begin(), cb.end(), std::uint8_t(b));
      std::fill(cr.begin(), cr.end(), std::uint8_t(r));
      const std::size_t n = 256 + std::size_t(r % 4);
      jpeg::YCbCrZuRgb(y.data(), cb.data(), cr.data(), n, rgb.data(), 3);
      jpeg::YCbCrZuWorten(y.data(), cb.data(), cr.data(), n, worte.data());
      for (std::size_t p = 0; p < n; ++p)
        ASSERT_EQ(worte[p], 0xFF000000u | std::uint32_t(rgb[3 * p]) << 16 |
                                std::uint32_t(rgb[3 * p + 1]) << 8 | rgb[3 * p + 2])
            << "Y " << p << ", Cb " << b << ", Cr " << r;
    }
  const fs::path ordner = fs::temp_directory_path() / ("velmor-jpegworte-" + std::to_string(getpid()));
  fs::create_directories(ordner);
  int fotos = 0;
  for (const char* foto : {"/usr/share/xplanet/images/earth.jpg", "/usr/share/xplanet/images/night.jpg"}) {
    if (!fs::exists(foto))
      continue;
    for (const char* abtastung : {"", "1x1", "2x1", "2x2"}) {
      const fs::path aus = ordner / "neu.jpg";
      fs::path quelle = foto;
      if (*abtastung) {
        const std::string befehl = std::string("djpeg ") + foto + " | cjpeg -quality 90 -sample " +
                                   abtastung + " -outfile " + aus.string();
        ASSERT_EQ(std::system(befehl.c_str()), 0) << befehl;
        quelle = aus;
      }
      const auto frame = JpegDecoder::ParseFrame(Lies(quelle));
      const auto bild = frame.ToImage();
      const auto worte = frame.ToWorte();
      ASSERT_TRUE(worte.has_value()) << quelle;
      const auto& q = bild.Pixels();
      ASSERT_EQ(worte->size(), q.size() / 3);
      for (std::size_t p = 0; p < worte->size(); ++p)
        ASSERT_EQ((*worte)[p], 0xFF000000u | std::uint32_t(q[3 * p]) << 16 |
                                   std::uint32_t(q[3 * p + 1]) << 8 | q[3 * p + 2])
            << foto << " " << abtastung << " " << p;
      ++fotos;
    }
  }
  fs::remove_all(ordner);
  if (fotos == 0)
    GTEST_SKIP() << "keine Fotos (xplanet-images, tools/pakete/bilder.txt)";
}

}  // namespace
}  // namespace velmor::graphics
