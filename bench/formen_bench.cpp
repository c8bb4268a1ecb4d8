// Das Formen neben HarfBuzz (hb_shape) im selben Lauf: dieselben Schriften, Texte und Merkmale (der
// allgemeine Weg mit ccmp, liga, clig, kern, mark, mkmk; der hebräische mit ccmp, rlig, calt, mark,
// dist, kern). Lateinische Absätze aus der GPL-3 mit DejaVu Sans und Noto Sans, Kyrillisch aus dem
// russischen Wörterbuch mit DejaVu Sans, Hebräisch mit Noto Sans Hebrew, eine CJK-Zeile mit Noto
// Sans CJK; einmal mit warmen Maschinen, einmal das erste Formen einer frischen Schrift (Lesen der
// Schrift und Bau der Maschinen eingeschlossen). Velmor rechnet dabei auch bidi und Skriptläufe,
// HarfBuzz bekommt Richtung und Skript vorgegeben. Am Ende stehen die Verhältnisse (Velmor durch
// HarfBuzz; unter 1 heißt schneller) und der Speicher der Maschinen je Thread.

#include <benchmark/benchmark.h>
#include <hb.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "bench/HbSchrift.h"
#include "bench/Schriftdateien.h"
#include "bench/Zeitsammler.h"
#include "fonts/TrueTypeCollection.h"
#include "fonts/TrueTypeFont.h"
#include "text/MotorSpeicher.h"
#include "text/TextShaper.h"

namespace {

using namespace velmor;
using Puffer = std::vector<std::uint8_t>;
using bench::Codepunkte;
using bench::HbSchrift;
using bench::Lies;
using bench::Woerter;

const char* const kHbAllgemein[] = {"-locl", "-rlig", "-calt", "-rclt", "-dist", "-abvm", "-blwm", "-curs",
                                    "-rvrn", "-ltra", "-ltrm", "-rtla", "-rtlm", "-frac", "-numr", "-dnom"};
const char* const kHbHebraeisch[] = {"-locl", "-liga", "-clig", "-rclt", "-mkmk", "-abvm", "-blwm", "-curs",
                                     "-rvrn", "-ltra", "-ltrm", "-rtla", "-rtlm", "-frac", "-numr", "-dnom"};

// Ein Absatz von etwa 1000 Zeichen aus dem Lizenztext.
std::string Latein() {
  std::istringstream ein(Lies("/usr/share/common-licenses/GPL-3"));
  std::string absatz;
  for (std::string z; std::getline(ein, z) && absatz.size() < 1000;)
    if (!z.empty())
      absatz += z.substr(z.find_first_not_of(' ') == std::string::npos ? 0 : z.find_first_not_of(' ')) + " ";
  return absatz;
}

// Das russische Wörterbuch ist KOI8-R; für den Vergleich genügen die kyrillischen Buchstaben.
std::string Kyrillisch() {
  const std::string roh = Woerter("/usr/share/hunspell/ru_RU.dic", 150);
  static const char16_t kKoi8[] = u"юабцдефгхийклмнопярстужвьызшэщчъЮАБЦДЕФГХИЙКЛМНОПЯРСТУЖВЬЫЗШЭЩЧЪ";
  std::string utf8;
  for (unsigned char c : roh) {
    if (c >= 0xC0)
      base::HaengeUtf8An(utf8, kKoi8[c - 0xC0]);
    else if (c < 0x80)
      utf8.push_back(static_cast<char>(c));
  }
  return utf8;
}

const std::string kCjk =
    "自由软件基金会发布的通用公共许可证保证你有分享和修改自由软件的自由，确保软件对所有用户都是自由的。"
    "本许可证适用于自由软件基金会的大多数软件，以及其作者决定使用它的任何其他程序。";

struct Fall {
  const char* schrift;
  std::string text;
  bool rtl;
  hb_script_t skript;
};

// Wie hb_blob_create liest die Schrift die Bytes an Ort und Stelle, ohne sie zu kopieren.
std::shared_ptr<const fonts::TrueTypeFont> Lade(const std::shared_ptr<const Puffer>& bytes) {
  if (fonts::TrueTypeCollection::IsCollection(fonts::ByteSpan(bytes->data(), bytes->size())))
    return fonts::TrueTypeCollection::ParseFont(bytes, 0);
  return fonts::TrueTypeFont::Parse(bytes);
}

std::vector<hb_feature_t> HbMerkmale(bool rtl) {
  return bench::HbMerkmale(rtl ? std::span<const char* const>(kHbHebraeisch) : kHbAllgemein);
}

void HbForme(hb_buffer_t* buf, hb_font_t* font, const std::vector<std::int32_t>& cps, const Fall& f,
             const std::vector<hb_feature_t>& merkmale) {
  bench::HbForme(buf, font, cps, f.rtl, f.skript, merkmale);
}

const Fall kFaelle[] = {
    {"DejaVuSans.ttf", Latein(), false, HB_SCRIPT_LATIN},
    {"NotoSans-Regular.ttf", Latein(), false, HB_SCRIPT_LATIN},
    {"DejaVuSans.ttf", Kyrillisch(), false, HB_SCRIPT_CYRILLIC},
    {"NotoSansHebrew-Regular.ttf", Woerter("/usr/share/hunspell/he_IL.dic", 150), true, HB_SCRIPT_HEBREW},
    {"NotoSansCJK-Regular.ttc", kCjk, false, HB_SCRIPT_HAN},
};

const Puffer* Datei(benchmark::State& state, const Fall& f) {
  const Puffer* d = bench::Schriftdatei(f.schrift);
  if (!d)
    state.SkipWithError((std::string(f.schrift) + " fehlt").c_str());
  return d;
}

void VelmorWarm(benchmark::State& state) {
  const Fall& f = kFaelle[state.range(0)];
  const Puffer* d = Datei(state, f);
  if (!d)
    return;
  const auto font = Lade(std::make_shared<const Puffer>(*d));
  const auto cps = Codepunkte(f.text);
  for (auto _ : state)
    benchmark::DoNotOptimize(text::TextShaper::ShapeVisual(cps, font.get(), f.rtl ? 1 : 0, true));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * cps.size()));
  state.SetLabel(f.schrift);
}

void HarfBuzzWarm(benchmark::State& state) {
  const Fall& f = kFaelle[state.range(0)];
  const Puffer* d = Datei(state, f);
  if (!d)
    return;
  HbSchrift hb(*d);
  const auto cps = Codepunkte(f.text);
  const auto merkmale = HbMerkmale(f.rtl);
  hb_buffer_t* buf = hb_buffer_create();
  for (auto _ : state)
    HbForme(buf, hb.font, cps, f, merkmale);
  hb_buffer_destroy(buf);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * cps.size()));
  state.SetLabel(f.schrift);
}

void VelmorKalt(benchmark::State& state) {
  const Fall& f = kFaelle[state.range(0)];
  const Puffer* d = Datei(state, f);
  if (!d)
    return;
  const auto cps = Codepunkte(f.text);
  const auto geteilt = std::make_shared<const Puffer>(*d);
  for (auto _ : state) {
    const auto font = Lade(geteilt);
    benchmark::DoNotOptimize(text::TextShaper::ShapeVisual(cps, font.get(), f.rtl ? 1 : 0, true));
  }
  state.SetLabel(f.schrift);
}

void HarfBuzzKalt(benchmark::State& state) {
  const Fall& f = kFaelle[state.range(0)];
  const Puffer* d = Datei(state, f);
  if (!d)
    return;
  const auto cps = Codepunkte(f.text);
  const auto merkmale = HbMerkmale(f.rtl);
  for (auto _ : state) {
    HbSchrift hb(*d);
    hb_buffer_t* buf = hb_buffer_create();
    HbForme(buf, hb.font, cps, f, merkmale);
    hb_buffer_destroy(buf);
  }
  state.SetLabel(f.schrift);
}

BENCHMARK(VelmorWarm)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(HarfBuzzWarm)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(VelmorKalt)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(HarfBuzzKalt)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    for (int i = 0; i < 5; ++i) {
      const std::string n = std::to_string(i);
      s.Verhaeltnis("VelmorWarm/" + n, "HarfBuzzWarm/" + n);
      s.Verhaeltnis("VelmorKalt/" + n, "HarfBuzzKalt/" + n);
    }
    // Speicher der Maschinen eines Threads für die CJK-Schrift.
    if (const Puffer* d = velmor::bench::Schriftdatei("NotoSansCJK-Regular.ttc")) {
      const auto font = Lade(std::make_shared<const Puffer>(*d));
      const std::size_t vorher = velmor::text::MotorSpeicher::Speicher();
      velmor::text::TextShaper::ShapeVisual(Codepunkte(kCjk), font.get(), 0, true);
      std::printf("Maschinen je Thread, Noto Sans CJK: %zu KiB\n",
                  (velmor::text::MotorSpeicher::Speicher() - vorher) / 1024);
    }
  });
}
