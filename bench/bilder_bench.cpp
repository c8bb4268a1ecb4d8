// PNG- und JPEG-Dekodierung neben libpng und libjpeg-turbo im selben Lauf, auf einem fotoartigen
// Bild, einem bildschirmfotoartigen Bild mit großen Flächen und einem kleinen Symbol.

#include <benchmark/benchmark.h>

#include <jpeglib.h>
#include <png.h>
#include <unistd.h>
#include "bench/Zeitsammler.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>

#include "graphics/JpegDecoder.h"
#include "graphics/PngDecoder.h"
#include "graphics/tests/MitLibpng.h"
#include "graphics/tests/PngWerkstatt.h"

namespace {

using velmor::graphics::Bytes;

// Ein RGBA-Bild: fotoartig (Verläufe mit Rauschen), Bildschirm (Flächen und Text-Kanten), Symbol.
Bytes Bild(const std::string& art, int w, int h) {
  Bytes rgba(std::size_t(w) * h * 4);
  std::mt19937 zufall(3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &rgba[(std::size_t(y) * w + x) * 4];
      if (art == "foto") {
        p[0] = static_cast<std::uint8_t>(x * 255 / w + zufall() % 24);
        p[1] = static_cast<std::uint8_t>(y * 255 / h + zufall() % 24);
        p[2] = static_cast<std::uint8_t>((x + y) * 127 / (w + h) + zufall() % 24);
        p[3] = 255;
      } else {
        const bool kante = (x / 6 + y / 11) % 7 == 0;
        p[0] = p[1] = p[2] = kante ? 30 : (y < h / 10 ? 60 : 240);
        p[3] = art == "symbol" ? static_cast<std::uint8_t>((x * y) & 0xFF) : 255;
      }
    }
  return rgba;
}

Bytes AlsPng(const Bytes& rgba, int w, int h, int filter) {
  Bytes roh;
  for (int y = 0; y < h; ++y) {
    roh.push_back(static_cast<std::uint8_t>(filter));
    for (int i = 0; i < w * 4; ++i) {
      const int x = rgba[std::size_t(y) * w * 4 + i];
      const int oben = y > 0 ? rgba[std::size_t(y - 1) * w * 4 + i] : 0;
      roh.push_back(static_cast<std::uint8_t>(filter == 2 ? x - oben : x));
    }
  }
  return velmor::graphics::Werkstatt()
      .Mit("IHDR", velmor::graphics::Ihdr(w, h, 8, 6))
      .Mit("IDAT", velmor::graphics::Zlib(roh))
      .Ende()
      .png;
}

Bytes AlsJpeg(const Bytes& rgba, int w, int h, const std::string& schalter) {
  const auto ordner = std::filesystem::temp_directory_path() / ("velmor-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(ordner);
  {
    std::ofstream ppm(ordner / "q.ppm", std::ios::binary);
    ppm << "P6\n" << w << " " << h << "\n255\n";
    for (std::size_t i = 0; i < rgba.size(); i += 4)
      ppm.write(reinterpret_cast<const char*>(&rgba[i]), 3);
  }
  const std::string befehl =
      "cjpeg " + schalter + " -outfile " + (ordner / "b.jpg").string() + " " + (ordner / "q.ppm").string();
  Bytes jpeg;
  if (std::system(befehl.c_str()) == 0) {
    std::ifstream datei(ordner / "b.jpg", std::ios::binary);
    jpeg.assign(std::istreambuf_iterator<char>(datei), {});
  }
  std::filesystem::remove_all(ordner);
  return jpeg;
}

const Bytes& Datei(const std::string& name) {
  static std::map<std::string, Bytes> dateien = [] {
    std::map<std::string, Bytes> d;
    d["png/foto"] = AlsPng(Bild("foto", 1600, 1000), 1600, 1000, 2);
    d["png/bildschirm"] = AlsPng(Bild("bildschirm", 1920, 1080), 1920, 1080, 0);
    d["png/symbol"] = AlsPng(Bild("symbol", 48, 48), 48, 48, 0);
    d["jpeg/grund"] = AlsJpeg(Bild("foto", 1600, 1000), 1600, 1000, "-quality 85");
    d["jpeg/progressiv"] = AlsJpeg(Bild("foto", 1600, 1000), 1600, 1000, "-quality 85 -progressive");
    return d;
  }();
  return dateien.at(name);
}

void MitLibjpeg(const Bytes& jpeg, std::vector<std::uint8_t>& rgb) {
  jpeg_decompress_struct info{};
  jpeg_error_mgr fehler{};
  info.err = jpeg_std_error(&fehler);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&info, TRUE);
  jpeg_start_decompress(&info);
  rgb.resize(std::size_t(info.output_width) * info.output_height * info.output_components);
  while (info.output_scanline < info.output_height) {
    JSAMPROW zeile =
        rgb.data() + std::size_t(info.output_scanline) * info.output_width * info.output_components;
    jpeg_read_scanlines(&info, &zeile, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
}

void Velmor(benchmark::State& state, std::string name) {
  const Bytes& datei = Datei(name);
  if (datei.empty()) {
    state.SkipWithError("cjpeg fehlt");
    return;
  }
  for (auto _ : state) {
    if (name.rfind("png", 0) == 0)
      benchmark::DoNotOptimize(velmor::graphics::PngDecoder::Decode(datei));
    else
      benchmark::DoNotOptimize(velmor::graphics::JpegDecoder::Decode(datei));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(datei.size()));
}

void Vergleich(benchmark::State& state, std::string name) {
  const Bytes& datei = Datei(name);
  if (datei.empty()) {
    state.SkipWithError("cjpeg fehlt");
    return;
  }
  std::vector<std::uint8_t> aus;
  int breite = 0, hoehe = 0;
  for (auto _ : state) {
    if (name.rfind("png", 0) == 0)
      aus = velmor::graphics::MitLibpng(datei, breite, hoehe);
    else
      MitLibjpeg(datei, aus);
    benchmark::DoNotOptimize(aus.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(datei.size()));
}

}  // namespace

int main(int argc, char** argv) {
  const char* namen[] = {"png/foto", "png/bildschirm", "png/symbol", "jpeg/grund", "jpeg/progressiv"};
  const auto vergleich = [](const std::string& name) {
    return (name.rfind("png", 0) == 0 ? "libpng/" : "libjpeg-turbo/") + name;
  };
  for (const char* name : namen) {
    benchmark::RegisterBenchmark(("Velmor/" + std::string(name)).c_str(), Velmor, std::string(name))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(vergleich(name).c_str(), Vergleich, std::string(name))
        ->Unit(benchmark::kMillisecond);
  }
  return velmor::bench::LaufeUndVergleiche(argc, argv, [&](const velmor::bench::Zeitsammler& s) {
    for (const char* name : namen)
      s.Verhaeltnis("Velmor/" + std::string(name), vergleich(name));
  });
}
