// Die schnellen PNG-Schritte gegen ihre einfache Form, Wort für Wort: Zeilenfilter mit SSE2 gegen
// Byte für Byte (zufällige Zeilen jeder Breite und jedes Pixelabstands, dazu jede Zeile echter Bilder),
// libdeflate gegen zlib allein (echte Bilddaten, abgeschnitten, verdorben, mit fremden Köpfen, zu
// kurzem und zu langem Ziel: dieselben Bytes oder dieselbe Meldung) und der ganze Decoder gegen
// libpng auf den Symbolen, Hintergründen und Bildschirmfotos der Debian-Pakete.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "base/Zufallsfolge.h"
#include "graphics/PngDecoder.h"
#include "graphics/PngZeilen.h"
#include "graphics/tests/MitLibpng.h"
#include "graphics/tests/PngWerkstatt.h"

namespace velmor::graphics {
namespace {

namespace fs = std::filesystem;
using Zufall = base::Zufallsfolge;

// Die Filter, wie der Standard sie beschreibt: jedes Byte mit seinen Nachbarn links, oben und
// links oben, 0 ausserhalb der Zeile.
void EntfiltereEinfach(int filter, std::uint8_t* z, const std::uint8_t* o, const std::uint8_t* q,
                       std::size_t n, std::size_t abstand) {
  for (std::size_t i = 0; i < n; ++i) {
    const int a = i >= abstand ? z[i - abstand] : 0, b = o[i], c = i >= abstand ? o[i - abstand] : 0;
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    const int paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
    const int v = filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) >> 1 : filter == 4 ? paeth : 0;
    z[i] = static_cast<std::uint8_t>(q[i] + v);
  }
}

Bytes Lies(const fs::path& pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

// Alle PNG-Dateien der Symbolthemen und Hintergründe, das Bildschirmfoto aus valgrinds Handbuch,
// libpngs Testbild (RGBA mit Interlace) und die Bilder von xplanet (darunter eine Palette mit 4 Bit).
std::vector<fs::path> EchteBilder() {
  std::vector<fs::path> pfade;
  for (const char* ordner :
       {"/usr/share/icons", "/usr/share/backgrounds", "/usr/share/doc/valgrind/html/images",
        "/usr/share/doc/libpng-dev/examples", "/usr/share/xplanet/images"}) {
    std::error_code f;
    for (auto it = fs::recursive_directory_iterator(ordner, f); !f && it != fs::end(it); it.increment(f))
      if (it->is_regular_file() && it->path().extension() == ".png")
        pfade.push_back(it->path());
  }
  std::sort(pfade.begin(), pfade.end());
  return pfade;
}

std::string Meldung(const std::exception& e) {
  std::string text = e.what();
  try {
    std::rethrow_if_nested(e);
  } catch (const std::exception& innen) {
    text += " / " + Meldung(innen);
  }
  return text;
}

// Das Ergebnis eines Entpackens: die Bytes oder die Meldung.
std::string Ausgang(void (*entpacke)(std::span<const std::uint8_t>, std::span<std::uint8_t>),
                    const Bytes& daten, std::size_t groesse, Bytes& aus) {
  aus.assign(groesse, 0);
  try {
    entpacke(daten, aus);
    return "";
  } catch (const std::exception& e) {
    aus.clear();
    return Meldung(e);
  }
}

TEST(PngZeilen, FilterGleichDerEinfachenForm) {
  Zufall z(106);
  for (int fall = 0; fall < 20000; ++fall) {
    const int filter = int(z.Naechste() >> 61) % 5;
    const std::size_t abstand = 1 + std::size_t(z.Naechste() >> 61);
    const std::size_t n = std::size_t(z.Bruch(0, 70));
    Bytes q(n), o(n), schnell(n), einfach(n);
    // Mal ganz zufällig, mal glatt (kleine Unterschiede, wie Fotos sie geben), mal mit Gleichständen.
    const int art = int(z.Naechste() >> 62);
    for (std::size_t i = 0; i < n; ++i) {
      q[i] = std::uint8_t(z.Naechste() >> 56);
      o[i] = art == 0 ? std::uint8_t(z.Naechste() >> 56) : std::uint8_t(100 + (z.Naechste() >> 61));
      if (art == 2)
        q[i] &= 3;
    }
    png::Entfiltere(filter, schnell.data(), o.data(), q.data(), n, int(abstand));
    EntfiltereEinfach(filter, einfach.data(), o.data(), q.data(), n, abstand);
    ASSERT_EQ(schnell, einfach) << "Filter " << filter << ", Abstand " << abstand << ", " << n << " Bytes";
  }
}

TEST(PngZeilen, EchteBilderGleichDerEinfachenFormUndLibpng) {
  const auto pfade = EchteBilder();
  if (pfade.empty())
    GTEST_SKIP() << "keine PNG-Dateien (adwaita-icon-theme, tools/pakete/bilder.txt)";
  int zeilen = 0, bilder = 0;
  for (const auto& pfad : pfade) {
    const Bytes png = Lies(pfad);
    PngChunks k;
    try {
      k = PngDecoder::ReadChunks(png);
    } catch (const std::exception&) {
      continue;
    }
    // Jede Zeile ohne Interlace: zlib entpackt, dann beide Formen der Filter.
    if (!k.Interlaced) {
      const int kanaele = k.Channels();
      const std::size_t zb = (std::size_t(k.Width) * std::size_t(kanaele) * std::size_t(k.BitDepth) + 7) / 8;
      const std::size_t abstand = std::max(1, kanaele * k.BitDepth / 8);
      Bytes roh, schnellRoh;
      ASSERT_EQ(Ausgang(png::EntpackeMitZlib, k.Idat, (zb + 1) * std::size_t(k.Height), roh), "") << pfad;
      ASSERT_EQ(Ausgang(png::Entpacke, k.Idat, (zb + 1) * std::size_t(k.Height), schnellRoh), "") << pfad;
      ASSERT_EQ(roh, schnellRoh) << pfad;
      Bytes schnell(zb * std::size_t(k.Height)), einfach(schnell.size()), null(zb, 0);
      for (std::size_t y = 0; y < std::size_t(k.Height); ++y) {
        const std::uint8_t* q = roh.data() + y * (zb + 1);
        if (q[0] > 4)
          break;
        const std::size_t o = y > 0 ? (y - 1) * zb : 0;
        png::Entfiltere(q[0], schnell.data() + y * zb, y > 0 ? schnell.data() + o : null.data(), q + 1, zb,
                        int(abstand));
        EntfiltereEinfach(q[0], einfach.data() + y * zb, y > 0 ? einfach.data() + o : null.data(), q + 1, zb,
                          abstand);
        ++zeilen;
      }
      ASSERT_EQ(schnell, einfach) << pfad;
    }
    int breite = 0, hoehe = 0;
    const Bytes erwartet = MitLibpng(png, breite, hoehe);
    if (erwartet.empty())
      continue;
    ASSERT_EQ(PngDecoder::Decode(png).Rgba(), erwartet) << pfad;
    ++bilder;
  }
  EXPECT_GT(bilder, 1000);
  EXPECT_GT(zeilen, 10000);
}

TEST(PngZeilen, EntpackenGleichWieZlib) {
  // Echte Bilddaten (ein Symbol, ein Bildschirmfoto) und ein kleiner Strom aus festen Blöcken.
  std::vector<Bytes> stroeme;
  for (const char* pfad : {"/usr/share/icons/Adwaita/48x48/legacy/document-open.png",
                           "/usr/share/doc/valgrind/html/images/kcachegrind_xtree.png"})
    if (Bytes png = Lies(pfad); !png.empty())
      stroeme.push_back(PngDecoder::ReadChunks(png).Idat);
  Bytes klein(3000);
  for (std::size_t i = 0; i < klein.size(); ++i)
    klein[i] = std::uint8_t(i * i % 251);
  stroeme.push_back(Zlib(klein));
  Zufall z(107);
  int faelle = 0, fehler = 0;
  for (const Bytes& strom : stroeme) {
    Bytes ganz;
    std::size_t laenge = 0;
    {
      // Die volle Länge: so weit, wie zlib mit reichlich Platz kommt.
      Bytes gross(strom.size() * 64 + 65536);
      z_stream s{};
      inflateInit(&s);
      s.next_in = const_cast<Bytef*>(strom.data());
      s.avail_in = uInt(strom.size());
      s.next_out = gross.data();
      s.avail_out = uInt(gross.size());
      inflate(&s, Z_FINISH);
      laenge = s.total_out;
      inflateEnd(&s);
    }
    for (int fall = 0; fall < 400; ++fall) {
      Bytes d = strom;
      std::size_t groesse = laenge;
      switch (fall % 8) {
        case 0:
          break;
        case 1:  // abgeschnitten
          d.resize(std::size_t(z.Bruch(0, double(d.size()))));
          break;
        case 2:  // ein verdorbenes Byte
          d[std::size_t(z.Bruch(0, double(d.size())))] ^= std::uint8_t(1 + (z.Naechste() >> 57));
          break;
        case 3:  // Ziel zu kurz oder zu lang
          groesse = std::size_t(z.Bruch(0, double(laenge) * 1.2 + 2));
          break;
        case 4:  // Kopf: Fenster über 32 KiB, Wörterbuch, falsche Prüfbits, anderes Verfahren
          d[fall / 8 % 2] ^= std::uint8_t(fall / 8 % 4 == 0 ? 0x80 : fall / 8 % 4 == 1 ? 0x20 : 0x01);
          break;
        case 5:  // Adler-32 verdorben oder fehlend
          if (fall / 8 % 2)
            d.back() ^= 1;
          else
            d.resize(d.size() - 1 - (z.Naechste() >> 62));
          break;
        case 6:  // Müll dahinter
          d.insert(d.end(), 16, std::uint8_t(z.Naechste() >> 56));
          break;
        default:  // mehrere verdorbene Bytes
          for (int i = 0; i < 4; ++i)
            d[std::size_t(z.Bruch(0, double(d.size())))] = std::uint8_t(z.Naechste() >> 56);
          break;
      }
      Bytes mitZlib, schnell;
      const std::string a = Ausgang(png::EntpackeMitZlib, d, groesse, mitZlib);
      const std::string b = Ausgang(png::Entpacke, d, groesse, schnell);
      ASSERT_EQ(b, a) << "Fall " << fall;
      ASSERT_EQ(schnell, mitZlib) << "Fall " << fall;
      fehler += !a.empty();
      ++faelle;
    }
  }
  // Beide Ausgänge kommen vor.
  EXPECT_GT(fehler, faelle / 8);
  EXPECT_LT(fehler, faelle * 7 / 8);
}

}  // namespace
}  // namespace velmor::graphics

namespace velmor::graphics {
namespace {

// Entpackt und entfiltert wird an Ort und Stelle: jede Zeile rückt um ihr Filterbyte nach vorn.
// Bilder jedes 8-Bit-Farbtyps mit Zeilen ohne Filter, mit einem Filter auf allen Zeilen und mit einem
// zufälligen je Zeile, jeweils gleich libpng; ein unbekannter Filter mitten im Bild gibt dieselbe
// Meldung wie zuvor.
TEST(PngZeilen, AnOrtEntfiltertGleichWieLibpng) {
  Zufall z(79);
  const int arten[][2] = {{0, 1}, {2, 3}, {4, 2}, {6, 4}};
  int geprueft = 0;
  for (const auto& art : arten) {
    for (int fall = 0; fall < 24; ++fall) {
      const std::size_t breite = 1 + std::size_t(z.Bruch(0, 90)), hoehe = 1 + std::size_t(z.Bruch(0, 40));
      const std::size_t abstand = std::size_t(art[1]), zb = breite * abstand;
      Bytes werte(zb * hoehe);
      for (std::size_t i = 0; i < werte.size(); ++i)
        werte[i] = fall % 2 ? std::uint8_t(z.Naechste() >> 56) : std::uint8_t(i / 7 % 5 + (i % zb) / 3);
      // 0 bis 4 auf allen Zeilen, 5 wechselnd, sonst zufällig je Zeile mit vielen Zeilen ohne Filter.
      const int filter = fall % 8;
      Bytes roh;
      for (std::size_t y = 0; y < hoehe; ++y) {
        const int f = filter < 6             ? (filter == 5 ? int(y % 5) : filter)
                      : (z.Naechste() >> 63) ? 0
                                             : int(z.Naechste() >> 61) % 5;
        const Bytes zeile(werte.begin() + std::ptrdiff_t(y * zb),
                          werte.begin() + std::ptrdiff_t((y + 1) * zb));
        const Bytes oben = y > 0 ? Bytes(werte.begin() + std::ptrdiff_t((y - 1) * zb),
                                         werte.begin() + std::ptrdiff_t(y * zb))
                                 : Bytes();
        Bytes paar = oben;
        paar.insert(paar.end(), zeile.begin(), zeile.end());
        const Bytes g = Gefiltert(paar, zb, abstand, f);
        roh.insert(roh.end(), g.end() - std::ptrdiff_t(zb + 1), g.end());
      }
      const Bytes png = Werkstatt()
                            .Mit("IHDR", Ihdr(std::uint32_t(breite), std::uint32_t(hoehe), 8, art[0]))
                            .Mit("IDAT", Zlib(roh))
                            .Ende()
                            .png;
      int b = 0, h = 0;
      const Bytes erwartet = MitLibpng(png, b, h);
      ASSERT_FALSE(erwartet.empty());
      ASSERT_EQ(PngDecoder::Decode(png).Rgba(), erwartet) << "Farbtyp " << art[0] << ", Fall " << fall;
      ++geprueft;
      if (hoehe > 2) {
        Bytes kaputt = roh;
        kaputt[(hoehe / 2) * (zb + 1)] = 7;
        const Bytes p = Werkstatt()
                            .Mit("IHDR", Ihdr(std::uint32_t(breite), std::uint32_t(hoehe), 8, art[0]))
                            .Mit("IDAT", Zlib(kaputt))
                            .Ende()
                            .png;
        try {
          PngDecoder::Decode(p);
          ADD_FAILURE() << "kein Fehler";
        } catch (const base::FormatFehler& e) {
          EXPECT_STREQ(e.what(), "Unbekannter PNG-Zeilenfilter 7.");
        }
      }
    }
  }
  EXPECT_EQ(geprueft, 4 * 24);
}

}  // namespace
}  // namespace velmor::graphics

namespace velmor::graphics {
namespace {

std::vector<std::uint32_t> WorteEinfach(const Bytes& rgba) {
  std::vector<std::uint32_t> w(rgba.size() / 4);
  for (std::size_t i = 0; i < w.size(); ++i) {
    const std::uint32_t r = rgba[4 * i], g = rgba[4 * i + 1], b = rgba[4 * i + 2], a = rgba[4 * i + 3];
    w[i] = a << 24 | ((r * a + 127) / 255) << 16 | ((g * a + 127) / 255) << 8 | ((b * a + 127) / 255);
  }
  return w;
}

// Jeder Kanalwert mit jedem Alpha, deckende und gemischte Gruppen, jede Länge des Rests, mit AVX2 und
// SSE2, in einen eigenen Speicher, an Ort und Stelle und nach vorn gerückt.
TEST(PngZeilen, VormultipliziertGleichDerEinfachenForm) {
  Bytes rgba;
  for (int a = 0; a < 256; ++a)
    for (int c = 0; c < 256; ++c)
      rgba.insert(rgba.end(),
                  {std::uint8_t(c), std::uint8_t(255 - c), std::uint8_t(c ^ 0x5a), std::uint8_t(a)});
  Zufall z(5);
  for (int i = 0; i < 4000; ++i)
    rgba.insert(rgba.end(),
                {std::uint8_t(z.Naechste() >> 56), std::uint8_t(z.Naechste() >> 56),
                 std::uint8_t(z.Naechste() >> 56), std::uint8_t(i % 3 ? 255 : z.Naechste() >> 56)});
  for (std::size_t anfang : {0, 1, 2, 3, 5}) {
    const Bytes teil(rgba.begin() + std::ptrdiff_t(4 * anfang),
                     rgba.end() - std::ptrdiff_t(4 * (anfang % 4)));
    const auto soll = WorteEinfach(teil);
    for (bool avx2 : {true, false}) {
      std::vector<std::uint32_t> ist(soll.size());
      png::Vormultipliziere(teil.data(), ist.data(), ist.size(), avx2);
      ASSERT_EQ(ist, soll) << anfang << " " << avx2;
      // An Ort und Stelle und um 1 bis 9 Bytes nach vorn gerückt, wie der Decoder Zeilen wandelt.
      for (std::size_t ruck : {0, 1, 2, 5, 9}) {
        std::vector<std::uint32_t> vorOrt(soll.size() + 3);
        auto* bytes = reinterpret_cast<std::uint8_t*>(vorOrt.data());
        std::memcpy(bytes + ruck, teil.data(), teil.size());
        png::Vormultipliziere(bytes + ruck, vorOrt.data(), soll.size(), avx2);
        vorOrt.resize(soll.size());
        ASSERT_EQ(vorOrt, soll) << anfang << " " << avx2 << " " << ruck;
      }
    }
  }
}

TEST(PngZeilen, RgbAlsWorteGleichDerEinfachenForm) {
  Zufall z(9);
  for (int fall = 0; fall < 200; ++fall) {
    const std::size_t n = std::size_t(z.Bruch(0, 70));
    Bytes rgb(3 * n);
    for (auto& b : rgb)
      b = std::uint8_t(z.Naechste() >> 56);
    std::vector<std::uint32_t> soll(n);
    for (std::size_t i = 0; i < n; ++i)
      soll[i] =
          0xFF000000u | std::uint32_t(rgb[3 * i]) << 16 | std::uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
    for (bool avx2 : {true, false}) {
      std::vector<std::uint32_t> ist(n);
      png::RgbAlsWorte(rgb.data(), ist.data(), n, avx2);
      ASSERT_EQ(ist, soll) << n << " " << avx2;
    }
  }
}

// Der Weg gleich zu Wörtern gibt dieselben Wörter wie Decode mit der einfachen Umrechnung danach, und
// dieselben Fehler: RGBA und RGB mit Filtern je Zeile (auch mit Schlüssel und Interlace, die den
// allgemeinen Weg nehmen), die Bildschirmfotos und Hintergründe der Debian-Pakete, jedes zehnte
// Symbol in RGBA mit 8 Bit und jedes andere (Palette mit Transparenz, Grau mit Alpha, 16 Bit),
// verdorbene und abgeschnittene Daten.
TEST(PngZeilen, VormultipliziertGleichDecode) {
  std::vector<Bytes> bilder;
  Zufall z(80);
  for (int typ : {6, 2})
    for (int fall = 0; fall < 24; ++fall) {
      const std::size_t breite = 1 + std::size_t(z.Bruch(0, 70)), hoehe = 1 + std::size_t(z.Bruch(0, 30));
      const std::size_t abstand = typ == 6 ? 4 : 3, zb = breite * abstand;
      Bytes werte(zb * hoehe);
      for (std::size_t i = 0; i < werte.size(); ++i)
        werte[i] = fall % 3 == 0 && typ == 6 && i % 4 == 3 ? 255 : std::uint8_t(z.Naechste() >> 56);
      Werkstatt w;
      w.Mit("IHDR", Ihdr(std::uint32_t(breite), std::uint32_t(hoehe), 8, typ, fall % 7 == 6 ? 1 : 0));
      if (typ == 2 && fall % 5 == 4)
        w.Mit("tRNS", Bytes{0, werte[0], 0, werte[1], 0, werte[2]});
      // Mit Interlace im Kopf liegen Daten ohne Interlace dahinter: der allgemeine Weg, ob mit Bild
      // oder Fehler, muss beiden gleich sein.
      w.Mit("IDAT", Zlib(Gefiltert(werte, zb, abstand, fall % 7 == 6 ? 5 : fall % 6)));
      bilder.push_back(w.Ende().png);
      Bytes kaputt = Gefiltert(werte, zb, abstand, 5);
      kaputt[(hoehe / 2) * (zb + 1)] = 9;
      bilder.push_back(Werkstatt()
                           .Mit("IHDR", Ihdr(std::uint32_t(breite), std::uint32_t(hoehe), 8, typ))
                           .Mit("IDAT", Zlib(kaputt))
                           .Ende()
                           .png);
      Bytes kurz = Zlib(Gefiltert(werte, zb, abstand, 1));
      kurz.resize(kurz.size() / 2);
      bilder.push_back(Werkstatt()
                           .Mit("IHDR", Ihdr(std::uint32_t(breite), std::uint32_t(hoehe), 8, typ))
                           .Mit("IDAT", kurz)
                           .Ende()
                           .png);
    }
  const auto pfade = EchteBilder();
  int sonderfaelle = 0;
  for (std::size_t i = 0; i < pfade.size(); ++i) {
    Bytes png = Lies(pfade[i]);
    // Tiefe, Farbtyp und Interlace stehen an fester Stelle im IHDR.
    const bool rgba8 = png.size() > 28 && png[24] == 8 && png[25] == 6 && png[28] == 0;
    sonderfaelle += !rgba8;
    if (i % 10 == 0 || !rgba8 || pfade[i].string().find("/icons/") == std::string::npos)
      bilder.push_back(std::move(png));
  }
  EXPECT_GT(sonderfaelle, 20);
  int gleich = 0, fehler = 0;
  for (const Bytes& png : bilder) {
    std::string sollFehler, istFehler;
    std::vector<std::uint32_t> soll;
    PngWorte ist;
    try {
      soll = WorteEinfach(PngDecoder::Decode(png).Rgba());
    } catch (const std::exception& e) {
      sollFehler = Meldung(e);
    }
    try {
      ist = PngDecoder::DecodeVormultipliziert(png);
    } catch (const std::exception& e) {
      istFehler = Meldung(e);
    }
    ASSERT_EQ(istFehler, sollFehler);
    if (!sollFehler.empty()) {
      ++fehler;
      continue;
    }
    ASSERT_EQ(ist.Pixel, soll);
    ASSERT_EQ(std::size_t(ist.Width) * std::size_t(ist.Height), soll.size());
    ++gleich;
  }
  EXPECT_GT(gleich, 100);
  EXPECT_GT(fehler, 40);
}

}  // namespace
}  // namespace velmor::graphics
