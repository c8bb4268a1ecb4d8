// PNG- und JPEG-Dekodierung neben libpng, libspng und libjpeg-turbo (tjDecompress2) im selben Lauf,
// auf echten Bildern aus Debian-Paketen: ein grosses Hintergrundbild (lomiri-wallpapers), ein
// Bildschirmhintergrund in 1080p (sway-backgrounds), ein Bildschirmfoto mit allen Zeilenfiltern
// (valgrind), ein Bildschirmfoto in RGBA mit dem Filter None auf jeder Zeile (ebenfalls valgrind), alle
// PNG-Symbole der installierten Symbolthemen, dazu ein Foto (xplanet-images) als RGB-PNG mit jedem
// Zeilenfilter und mit wechselnden Filtern neu geschrieben, und dasselbe Foto als JPEG (4:4:4), wie geliefert
// und verlustfrei progressiv umgeschrieben (jpegtran); dazu echte Fotos in 4:2:0 (xplanet-images, night.jpg;
// lomiri-wallpapers, Picture_0B progressiv) und 4:2:2 (lomiri-wallpapers, Kleiber sequentiell, Wine
// progressiv). Dazu der ganze Weg zu vormultiplizierten Pixeln (Bilddatei::Dekodiere) neben dem Decoder
// allein (Ziel: höchstens 5 % mehr). Alle Decoder liefern 8-Bit-RGBA (JPEG: RGB); libpng und libspng prüfen
// keine Prüfsummen, wie der eigene Decoder. Fehlt eine Datei, meldet der Benchmark das als Fehler statt zu
// messen.
//
// JPEG, Velmor / tjDecompress2 (Ziel höchstens 2,0): sechs Läufe je Programm, alt und neu abwechselnd, an
// einen Kern gebunden, Rechner belastet (Last 11-20 auf 15 Kernen); Median (Spanne) des Verhältnisses und
// kleinste CPU-Zeit von Velmor, vor dem Hochrechnen Zeile für Zeile, der Farbumwandlung und DCT mit AVX2 in
// Registern, dem Nachschlagen samt Zusatzbits und der Verfeinerung in lokalen Größen -> danach:
//   jpeg/grund (4:4:4)    2,08 (1,83-2,43) 17,7 ms -> 1,30 (0,97-1,33) 10,7 ms
//   jpeg/grund-420        4,19 (3,67-5,08) 21,0 ms -> 1,49 (1,35-1,56)  6,2 ms
//   jpeg/grund-422        3,28 (2,83-8,21)  443 ms -> 1,48 (1,31-1,63)  206 ms
//   jpeg/progressiv       1,97 (1,44-2,02) 71,8 ms -> 1,54 (1,35-1,66) 57,2 ms
//   jpeg/progressiv-420   2,48 (1,95-4,91)  113 ms -> 1,45 (1,20-1,54) 67,8 ms
//   jpeg/progressiv-422   2,21 (1,75-2,82)  268 ms -> 1,64 (1,50-1,85)  209 ms
//
// Gemessen (CPU-Zeit, Läufe abwechselnd mit dem Stand davor, taskset auf je einen Kern, Last 9 bis 60
// auf 15 Kernen), Bilddatei::Dekodiere über den Decoder allein, Median der Verhältnisse je Lauf: die
// Symbole vorher 1,08–1,11, seit dem Vormultiplizieren ohne Verzweigung je Gruppe (nur ganz deckende
// 32 Pixel werden bloss umgestellt) und dem Wandeln jeder RGBA-Zeile erst nach dem Lesen der nächsten
// 1,01–1,03 (Minimum zu Minimum 1,00–1,03); das Bildschirmfoto ohne Filter vorher 1,01–1,03, jetzt
// 0,98–1,02; die übrigen PNG 0,78–0,99 und JPEG 0,91–1,01 wie vorher.

#include <benchmark/benchmark.h>

#include <png.h>
#include <spng.h>
#include <turbojpeg.h>
#include <unistd.h>
#include "bench/Zeitsammler.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "graphics/Bilddatei.h"
#include "graphics/JpegDecoder.h"
#include "graphics/PngDecoder.h"
#include "graphics/tests/MitLibpng.h"
#include "graphics/tests/PngWerkstatt.h"

namespace {

using velmor::graphics::Bytes;
namespace fs = std::filesystem;

constexpr const char* kFoto = "/usr/share/xplanet/images/earth.jpg";

Bytes Lies(const fs::path& pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

// Das Foto verlustfrei progressiv: dieselben Koeffizienten, andere Scans.
Bytes Progressiv(const fs::path& jpeg) {
  const fs::path aus = fs::temp_directory_path() / ("velmor-bench-" + std::to_string(getpid()) + ".jpg");
  const std::string befehl =
      "jpegtran -progressive -copy none -outfile " + aus.string() + " " + jpeg.string();
  Bytes daten;
  if (std::system(befehl.c_str()) == 0)
    daten = Lies(aus);
  fs::remove(aus);
  return daten;
}

// Das Foto als RGB-PNG mit dem Zeilenfilter filter (5: wechselnd).
Bytes FotoAlsPng(int filter) {
  const Bytes jpeg = Lies(kFoto);
  if (jpeg.empty())
    return {};
  const auto bild = velmor::graphics::JpegDecoder::Decode(jpeg);
  const std::size_t zeilenbytes = std::size_t(bild.Width()) * 3;
  return velmor::graphics::Werkstatt()
      .Mit("IHDR", velmor::graphics::Ihdr(std::uint32_t(bild.Width()), std::uint32_t(bild.Height()), 8, 2))
      .Mit("IDAT", velmor::graphics::Zlib(velmor::graphics::Gefiltert(bild.Pixels(), zeilenbytes, 3, filter)))
      .Ende()
      .png;
}

// Nur Symbole, die alle drei Decoder lesen.
Bytes MitLibspng(const Bytes& png);
bool Lesbar(const Bytes& png) {
  int breite = 0, hoehe = 0;
  try {
    velmor::graphics::PngDecoder::Decode(png);
  } catch (const std::exception&) {
    return false;
  }
  return !velmor::graphics::MitLibpng(png, breite, hoehe).empty() && !MitLibspng(png).empty();
}

// Jede Eingabe ist eine Liste von Dateien; die Symbole sind viele kleine.
const std::vector<Bytes>& Dateien(const std::string& name) {
  static const std::map<std::string, std::vector<Bytes>> dateien = [] {
    std::map<std::string, std::vector<Bytes>> d;
    const auto eine = [](const fs::path& p) {
      Bytes b = Lies(p);
      return b.empty() ? std::vector<Bytes>{} : std::vector<Bytes>{std::move(b)};
    };
    d["png/hintergrund4k"] = eine("/usr/share/backgrounds/warty-final-ubuntu.png");
    d["png/hintergrund1080p"] = eine("/usr/share/backgrounds/sway/Sway_Wallpaper_Blue_1920x1080.png");
    d["png/bildschirmfoto"] = eine("/usr/share/doc/valgrind/html/images/kcachegrind_xtree.png");
    d["png/bildschirmfoto-ohne-filter"] = eine("/usr/share/doc/valgrind/html/images/dh-tree.png");
    std::vector<fs::path> symbole;
    std::error_code f;
    for (auto it = fs::recursive_directory_iterator("/usr/share/icons", f); !f && it != fs::end(it);
         it.increment(f))
      if (it->is_regular_file() && it->path().extension() == ".png")
        symbole.push_back(it->path());
    std::sort(symbole.begin(), symbole.end());
    for (const auto& p : symbole)
      if (Bytes b = Lies(p); Lesbar(b))
        d["png/symbole"].push_back(std::move(b));
    const char* filter[] = {"keiner", "sub", "up", "average", "paeth", "wechselnd"};
    for (int i = 0; i < 6; ++i)
      if (Bytes b = FotoAlsPng(i); !b.empty())
        d[std::string("png/foto-") + filter[i]] = {std::move(b)};
    d["jpeg/grund"] = eine(kFoto);
    if (Bytes b = Progressiv(kFoto); !b.empty())
      d["jpeg/progressiv"] = {std::move(b)};
    d["jpeg/grund-420"] = eine("/usr/share/xplanet/images/night.jpg");
    d["jpeg/grund-422"] = eine("/usr/share/backgrounds/Kleiber_by_Lukas_Baubkus.jpg");
    d["jpeg/progressiv-420"] = eine("/usr/share/backgrounds/Picture_0B_by_freespace.jpg");
    d["jpeg/progressiv-422"] = eine("/usr/share/backgrounds/Wine_by_Jakkub_Mede.jpg");
    return d;
  }();
  static const std::vector<Bytes> leer;
  const auto it = dateien.find(name);
  return it == dateien.end() ? leer : it->second;
}

std::size_t Bytezahl(const std::vector<Bytes>& dateien) {
  std::size_t n = 0;
  for (const auto& d : dateien)
    n += d.size();
  return n;
}

bool Vorhanden(benchmark::State& state, const std::vector<Bytes>& dateien) {
  if (!dateien.empty())
    return true;
  state.SkipWithError("Bilddatei fehlt (tools/pakete/bilder.txt)");
  return false;
}

void Velmor(benchmark::State& state, std::string name) {
  const auto& dateien = Dateien(name);
  if (!Vorhanden(state, dateien))
    return;
  const bool png = name.rfind("png", 0) == 0;
  for (auto _ : state)
    for (const auto& d : dateien) {
      if (png)
        benchmark::DoNotOptimize(velmor::graphics::PngDecoder::Decode(d));
      else
        benchmark::DoNotOptimize(velmor::graphics::JpegDecoder::Decode(d));
    }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Bytezahl(dateien)));
}

// Der ganze Weg zu vormultiplizierten Pixeln (Bilddatei::Dekodiere) neben dem Decoder allein.
void Bilddatei(benchmark::State& state, std::string name) {
  const auto& dateien = Dateien(name);
  if (!Vorhanden(state, dateien))
    return;
  for (auto _ : state)
    for (const auto& d : dateien)
      benchmark::DoNotOptimize(velmor::graphics::Bilddatei::Dekodiere(d));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Bytezahl(dateien)));
}

void Libpng(benchmark::State& state, std::string name) {
  const auto& dateien = Dateien(name);
  if (!Vorhanden(state, dateien))
    return;
  int breite = 0, hoehe = 0;
  for (auto _ : state)
    for (const auto& d : dateien)
      benchmark::DoNotOptimize(velmor::graphics::MitLibpng(d, breite, hoehe));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Bytezahl(dateien)));
}

Bytes MitLibspng(const Bytes& png) {
  spng_ctx* ctx = spng_ctx_new(0);
  Bytes aus;
  std::size_t groesse = 0;
  if (ctx && spng_set_crc_action(ctx, SPNG_CRC_USE, SPNG_CRC_USE) == 0 &&
      spng_set_png_buffer(ctx, png.data(), png.size()) == 0 &&
      spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &groesse) == 0) {
    aus.resize(groesse);
    if (spng_decode_image(ctx, aus.data(), aus.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) != 0)
      aus.clear();
  }
  spng_ctx_free(ctx);
  return aus;
}

void Libspng(benchmark::State& state, std::string name) {
  const auto& dateien = Dateien(name);
  if (!Vorhanden(state, dateien))
    return;
  for (auto _ : state)
    for (const auto& d : dateien)
      benchmark::DoNotOptimize(MitLibspng(d));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Bytezahl(dateien)));
}

void Turbojpeg(benchmark::State& state, std::string name) {
  const auto& dateien = Dateien(name);
  if (!Vorhanden(state, dateien))
    return;
  tjhandle h = tjInitDecompress();
  for (auto _ : state)
    for (const auto& d : dateien) {
      int w = 0, hoehe = 0, unterabtastung = 0, farbraum = 0;
      tjDecompressHeader3(h, d.data(), static_cast<unsigned long>(d.size()), &w, &hoehe, &unterabtastung,
                          &farbraum);
      Bytes rgb(std::size_t(w) * std::size_t(hoehe) * 3);
      tjDecompress2(h, d.data(), static_cast<unsigned long>(d.size()), rgb.data(), w, 0, hoehe, TJPF_RGB, 0);
      benchmark::DoNotOptimize(rgb.data());
    }
  tjDestroy(h);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Bytezahl(dateien)));
}

const char* const kPng[] = {
    "png/hintergrund4k", "png/hintergrund1080p", "png/bildschirmfoto", "png/bildschirmfoto-ohne-filter",
    "png/symbole",       "png/foto-keiner",      "png/foto-sub",       "png/foto-up",
    "png/foto-average",  "png/foto-paeth",       "png/foto-wechselnd"};
const char* const kJpeg[] = {"jpeg/grund",     "jpeg/progressiv",     "jpeg/grund-420",
                             "jpeg/grund-422", "jpeg/progressiv-420", "jpeg/progressiv-422"};

}  // namespace

int main(int argc, char** argv) {
  const auto registriere = [](const std::string& name, void (*f)(benchmark::State&, std::string),
                              const std::string& name2) {
    benchmark::RegisterBenchmark((name + "/" + name2).c_str(), f, name2)->Unit(benchmark::kMillisecond);
  };
  for (const char* n : kPng) {
    registriere("Velmor", Velmor, n);
    registriere("Bilddatei", Bilddatei, n);
    registriere("libpng", Libpng, n);
    registriere("libspng", Libspng, n);
  }
  for (const char* n : kJpeg) {
    registriere("Velmor", Velmor, n);
    registriere("Bilddatei", Bilddatei, n);
    registriere("tjDecompress2", Turbojpeg, n);
  }
  return velmor::bench::LaufeUndVergleiche(argc, argv, [&](const velmor::bench::Zeitsammler& s) {
    for (const char* n : kPng) {
      s.Verhaeltnis("Velmor/" + std::string(n), "libpng/" + std::string(n));
      s.Verhaeltnis("Velmor/" + std::string(n), "libspng/" + std::string(n));
    }
    for (const char* n : kJpeg)
      s.Verhaeltnis("Velmor/" + std::string(n), "tjDecompress2/" + std::string(n));
    for (const char* n : kPng)
      s.Verhaeltnis("Bilddatei/" + std::string(n), "Velmor/" + std::string(n));
    for (const char* n : kJpeg)
      s.Verhaeltnis("Bilddatei/" + std::string(n), "Velmor/" + std::string(n));
  });
}
