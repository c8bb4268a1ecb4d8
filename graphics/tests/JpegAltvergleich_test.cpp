// Der Decoder gegen seine Fassung vor den schnellen Wegen (JpegDecoderAlt.h), Bild für Bild und Meldung
// für Meldung, mit AVX2 (wo vorhanden) und mit erzwungenem SSE2: echte Fotos aus Debian-Paketen
// (xplanet-images, lomiri-wallpapers) in 4:4:4, 4:2:2 und 4:2:0, grau, mit Neustarts, progressiv und
// arithmetisch, in ungeraden und winzigen Ausschnitten, aus Graubildern zusammengesetzt zu CMYK, YCCK und
// RGB, dazu abgeschnittene und verfälschte Daten.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "base/Zufallsfolge.h"
#include "graphics/JpegIntern.h"
#include "graphics/tests/JpegDecoderAlt.h"

namespace velmor::graphics {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

struct Ergebnis {
  std::string fehler;
  std::int32_t breite = 0, hoehe = 0;
  int farbraum = -1;
  Bytes pixel;
  std::optional<std::vector<std::uint32_t>> worte;
  bool operator==(const Ergebnis&) const = default;
};

template <class Decoder>
Ergebnis Dekodiere(const Bytes& daten) {
  Ergebnis e;
  try {
    const auto frame = Decoder::ParseFrame(daten);
    const auto bild = frame.ToImage();
    e.breite = bild.Width(), e.hoehe = bild.Height(), e.farbraum = int(bild.ColorSpace());
    e.pixel = bild.Pixels();
    e.worte = frame.ToWorte();
  } catch (const base::Fehler& f) {
    e.fehler = std::string(f.TypName()) + ": " + f.what();
  }
  return e;
}

Bytes Lies(const fs::path& pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

// Erste Abweichung in Worten, statt Millionen Bytes auszugeben.
std::string Unterschied(const Ergebnis& neu, const Ergebnis& alt) {
  if (neu.fehler != alt.fehler)
    return "Meldung '" + neu.fehler + "' statt '" + alt.fehler + "'";
  if (neu.breite != alt.breite || neu.hoehe != alt.hoehe || neu.farbraum != alt.farbraum)
    return "andere Maße oder Farbraum";
  for (std::size_t i = 0; i < std::min(neu.pixel.size(), alt.pixel.size()); ++i)
    if (neu.pixel[i] != alt.pixel[i])
      return "Byte " + std::to_string(i) + ": " + std::to_string(neu.pixel[i]) + " statt " +
             std::to_string(alt.pixel[i]);
  return neu.worte == alt.worte ? "andere Länge" : "andere Pixelwörter";
}

// Graubilder gleicher Größe und Tabellen (cjpeg ohne -optimize) zu einem Bild mit einer Komponente je
// Graubild und je einem Scan mit dessen Entropiedaten; adobe >= 0 setzt ein Adobe-Segment mit dieser
// Umwandlung davor. So entstehen CMYK, YCCK und RGB ohne Umwandlung aus echten Fotos.
Bytes Zusammengesetzt(const std::vector<Bytes>& graue, const std::string& kennungen, int adobe) {
  Bytes aus = {0xFF, 0xD8};
  if (adobe >= 0)
    aus.insert(aus.end(),
               {0xFF, 0xEE, 0, 14, 'A', 'd', 'o', 'b', 'e', 0, 100, 0, 0, 0, 0, std::uint8_t(adobe)});
  Bytes tabellen, groesse;
  std::vector<Bytes> scans;
  for (const Bytes& g : graue) {
    tabellen.clear();
    for (std::size_t pos = 2; pos + 4 <= g.size();) {
      const std::size_t laenge = std::size_t(g[pos + 2]) << 8 | g[pos + 3];
      const std::uint8_t marker = g[pos + 1];
      if (marker == 0xDB || marker == 0xC4)
        tabellen.insert(tabellen.end(), g.begin() + std::ptrdiff_t(pos),
                        g.begin() + std::ptrdiff_t(pos + 2 + laenge));
      if (marker == 0xC0)
        groesse.assign(g.begin() + std::ptrdiff_t(pos + 5), g.begin() + std::ptrdiff_t(pos + 9));
      if (marker == 0xDA) {
        scans.emplace_back(g.begin() + std::ptrdiff_t(pos + 2 + laenge), g.end() - 2);
        break;
      }
      pos += 2 + laenge;
    }
  }
  aus.insert(aus.end(), tabellen.begin(), tabellen.end());
  const std::size_t n = kennungen.size();
  aus.insert(aus.end(), {0xFF, 0xC0, 0, std::uint8_t(8 + 3 * n), 8});
  aus.insert(aus.end(), groesse.begin(), groesse.end());
  aus.push_back(std::uint8_t(n));
  for (char k : kennungen)
    aus.insert(aus.end(), {std::uint8_t(k), 0x11, 0});
  for (std::size_t i = 0; i < n; ++i) {
    aus.insert(aus.end(), {0xFF, 0xDA, 0, 8, 1, std::uint8_t(kennungen[i]), 0, 0, 63, 0});
    aus.insert(aus.end(), scans[i].begin(), scans[i].end());
  }
  aus.insert(aus.end(), {0xFF, 0xD9});
  return aus;
}

class JpegAltvergleich : public ::testing::Test {
 protected:
  void SetUp() override {
    ordner_ = fs::temp_directory_path() / ("velmor-jpegalt-" + std::to_string(getpid()));
    fs::create_directories(ordner_);
  }
  void TearDown() override {
    jpeg::NurSse2(false);
    fs::remove_all(ordner_);
  }

  // Die Ausgabe eines Befehls, dem die Zieldatei angehängt wird; leer, wenn er scheitert.
  Bytes Aus(const std::string& befehl) {
    const fs::path ziel = ordner_ / "aus.jpg";
    const std::string zeile = befehl + " > " + ziel.string() + " 2>/dev/null";
    if (std::system(zeile.c_str()) != 0)
      return {};
    return Lies(ziel);
  }

  // Beide SIMD-Wege gegen die alte Fassung; false nach der ersten Abweichung.
  bool Gleich(const Bytes& daten, const std::string& name) {
    const Ergebnis alt = Dekodiere<test::alt::JpegDecoder>(daten);
    for (bool sse2 : {false, true}) {
      jpeg::NurSse2(sse2);
      const Ergebnis neu = Dekodiere<JpegDecoder>(daten);
      jpeg::NurSse2(false);
      if (!(neu == alt)) {
        ADD_FAILURE() << name << (sse2 ? " (SSE2)" : " (AVX2)") << ": " << Unterschied(neu, alt);
        return false;
      }
    }
    ++faelle_;
    return true;
  }

  fs::path ordner_;
  int faelle_ = 0;
};

constexpr const char* kErde = "/usr/share/xplanet/images/earth.jpg";   // 4:4:4
constexpr const char* kNacht = "/usr/share/xplanet/images/night.jpg";  // 4:2:0
// 4:2:2 sequentiell und progressiv, 4:2:0 progressiv: daraus nur Ausschnitte, verlustfrei.
constexpr const char* kKleiber = "/usr/share/backgrounds/Kleiber_by_Lukas_Baubkus.jpg";
constexpr const char* kWein = "/usr/share/backgrounds/Wine_by_Jakkub_Mede.jpg";
constexpr const char* kBild0B = "/usr/share/backgrounds/Picture_0B_by_freespace.jpg";

TEST_F(JpegAltvergleich, EchteFotosAufJedemWeg) {
  if (!fs::exists(kErde) || !fs::exists(kNacht))
    GTEST_SKIP() << "keine Fotos (xplanet-images, tools/pakete/bilder.txt)";
  std::vector<std::pair<std::string, Bytes>> faelle;
  for (const char* foto : {kErde, kNacht}) {
    faelle.emplace_back(foto, Lies(foto));
    faelle.emplace_back(std::string(foto) + " -progressive",
                        Aus(std::string("jpegtran -progressive ") + foto));
    // Ein Ausschnitt in ungeraden Maßen, dieselben Koeffizienten anders geschrieben.
    const std::string ausschnitt = std::string("jpegtran -crop 515x333+8+8 ") + foto + " | ";
    for (const char* schalter : {"-copy none", "-restart 1", "-restart 2B -progressive", "-arithmetic",
                                 "-arithmetic -progressive", "-optimize", "-grayscale"})
      faelle.emplace_back(std::string(foto) + " 515x333 " + schalter,
                          Aus(ausschnitt + "jpegtran " + schalter));
    // Winzige Ausschnitte, auch solche, deren Farbanteile sich nicht hochrechnen lassen.
    for (const char* schalter : {"-crop 1x1+0+0", "-crop 2x2+16+16", "-crop 3x1+0+0", "-crop 1x3+0+0",
                                 "-crop 17x9+0+0", "-crop 2x17+0+0"})
      faelle.emplace_back(std::string(foto) + " " + schalter,
                          Aus(std::string("jpegtran ") + schalter + " " + foto));
    // Neu kodiert in jeder Abtastung, grau, mit Neustarts, progressiv und arithmetisch.
    for (const char* schalter : {"-sample 1x1", "-sample 2x1", "-sample 2x2", "-sample 2x1 -progressive",
                                 "-sample 2x2 -restart 3", "-grayscale", "-sample 2x2 -arithmetic"})
      faelle.emplace_back(std::string(foto) + " cjpeg " + schalter,
                          Aus(ausschnitt + "djpeg | cjpeg -quality 85 " + schalter));
  }
  // Vier, drei Komponenten aus vier Ausschnitten: CMYK ohne und mit Adobe-Segment, YCCK, RGB mit und ohne
  // Umwandlung.
  std::vector<Bytes> graue;
  for (const char* ort : {"+0+0", "+512+256", "+1024+512", "+1536+768"})
    graue.push_back(Aus(std::string("jpegtran -crop 301x203") + ort + " " + kNacht +
                        " | djpeg | cjpeg -grayscale -quality 85"));
  for (const auto& [kennungen, adobe] : std::vector<std::pair<std::string, int>>{{"\1\2\3\4", -1},
                                                                                 {"\1\2\3\4", 0},
                                                                                 {"\1\2\3\4", 2},
                                                                                 {"RGB", -1},
                                                                                 {"\1\2\3", -1},
                                                                                 {"\1\2\3", 0},
                                                                                 {"\1\2\3", 1}})
    faelle.emplace_back(
        "zusammengesetzt " + std::to_string(kennungen.size()) + " Adobe " + std::to_string(adobe),
        Zusammengesetzt(graue, kennungen, adobe));
  for (const char* foto : {kKleiber, kWein, kBild0B})
    if (fs::exists(foto))
      for (const char* ausschnitt : {"-crop 777x555+64+64", "-crop 1001x3+0+0"})
        faelle.emplace_back(std::string(foto) + " " + ausschnitt,
                            Aus(std::string("jpegtran ") + ausschnitt + " " + foto));
  for (const auto& [name, daten] : faelle) {
    ASSERT_FALSE(daten.empty()) << name;
    Gleich(daten, name);
    // Die zusammengesetzten Bilder sind gültig: CMYK mit vier, RGB mit drei Samples je Pixel.
    if (name.rfind("zusammengesetzt", 0) == 0) {
      const Ergebnis e = Dekodiere<JpegDecoder>(daten);
      EXPECT_EQ(e.fehler, "") << name;
      EXPECT_EQ(e.farbraum, name[16] == '4' ? int(JpegColorSpace::Cmyk) : int(JpegColorSpace::Rgb)) << name;
    }
  }
  EXPECT_EQ(faelle_, int(faelle.size()));
}

// Abgeschnitten an vielen Stellen und verfälscht in den Entropiedaten: dieselbe Meldung oder dasselbe Bild.
TEST_F(JpegAltvergleich, AbgeschnitteneUndVerfaelschteDaten) {
  if (!fs::exists(kNacht))
    GTEST_SKIP() << "keine Fotos (xplanet-images, tools/pakete/bilder.txt)";
  base::Zufallsfolge z(79);
  int fehler = 0;
  for (const char* schalter :
       {"-crop 203x101+16+16", "-crop 203x101+16+16 -progressive", "-crop 203x101+16+16 -restart 1",
        "-crop 203x101+16+16 -arithmetic", "-crop 203x101+16+16 -grayscale"})
    for (const char* foto : {kNacht, kErde}) {
      const Bytes daten = Aus(std::string("jpegtran ") + schalter + " " + foto);
      ASSERT_FALSE(daten.empty()) << schalter;
      const std::string name = std::string(foto) + " " + schalter;
      for (int i = 1; i <= 40; ++i) {
        const Bytes kurz(daten.begin(), daten.begin() + std::ptrdiff_t(daten.size() * std::size_t(i) / 41));
        if (!Gleich(kurz, name + " bis " + std::to_string(kurz.size())))
          return;
        fehler += !Dekodiere<JpegDecoder>(kurz).fehler.empty();
      }
      for (int i = 0; i < 60; ++i) {
        Bytes falsch = daten;
        // Ein bis drei Bytes hinter dem Kopf, mal gekippt, mal ein Marker.
        for (int n = 0; n <= int(z.Naechste() >> 62) % 3; ++n) {
          const std::size_t ort = std::size_t(z.Bruch(double(daten.size()) / 3, double(daten.size() - 2)));
          falsch[ort] = (z.Naechste() >> 63) ? std::uint8_t(falsch[ort] ^ (1u << (z.Naechste() >> 61)))
                                             : std::uint8_t(0xFF);
        }
        if (!Gleich(falsch, name + " verfaelscht " + std::to_string(i)))
          return;
        fehler += !Dekodiere<JpegDecoder>(falsch).fehler.empty();
      }
    }
  EXPECT_GT(fehler, 300);
}

}  // namespace
}  // namespace velmor::graphics
