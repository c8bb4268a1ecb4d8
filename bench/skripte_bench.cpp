// Die Skriptformer neben HarfBuzz (hb_shape) im selben Lauf: Absätze aus den Wörterbüchern
// (Arabisch, Urdu in Nastaliq, Hindi, Bengalisch, Thai) und eine Tamil-Zeile, mit Noto-Schriften,
// warm durch TextShaper::ShapeVisual. HarfBuzz bekommt Richtung und Skript vorgegeben und die
// Merkmale abgeschaltet, die die Former nicht kennen. Arabisch formt Stufe für Stufe über die
// GSUB- und GPOS-Maschine, Thai liest seine Tabellen bei jedem Lauf neu, die indischen Former rufen
// GSUB je Silbe und Stufe ihrer Merkmale einmal (Ziel: Devanagari, Bengalisch und Arabisch höchstens
// in der Zeit von HarfBuzz): gemessen wird deshalb auch das Bauen des Thai-Formers allein
// (ThaiShaper::For), und am Ende stehen die Verhältnisse (Velmor durch HarfBuzz; unter 1 heißt
// schneller) und der Anteil des Tabellenlesens am Formen.

#include <benchmark/benchmark.h>
#include <hb.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/HbSchrift.h"
#include "bench/Schriftdateien.h"
#include "bench/Zeitsammler.h"
#include "fonts/TrueTypeFont.h"
#include "text/TextShaper.h"
#include "text/ThaiShaper.h"

namespace {

using namespace velmor;
using Puffer = std::vector<std::uint8_t>;

struct Fall {
  const char* name;
  const char* schrift;
  std::string text;
  bool rtl;
  hb_script_t skript;
  std::vector<const char*> ohne;  // für HarfBuzz abgeschaltet
};

const std::vector<const char*> kOhneArabisch = {"-stch", "-rtlm"};
const std::vector<const char*> kOhneIndisch = {"-pref", "-liga", "-rlig", "-curs", "-rclt"};
const std::vector<const char*> kOhneThai = {"-ccmp", "-locl", "-liga", "-clig", "-calt", "-rlig",
                                            "-kern", "-mkmk", "-dist", "-abvm", "-blwm", "-curs"};

std::string Tamil() {
  std::string t;
  for (int i = 0; i < 12; ++i)
    t += "தமிழ் மொழி உலகின் மிகப் பழமையான மொழிகளில் ஒன்றாகும் ";
  return t;
}

const Fall kFaelle[] = {
    {"arabisch", "NotoNaskhArabic-Regular.ttf", bench::Woerter("/usr/share/hunspell/ar.dic", 150), true,
     HB_SCRIPT_ARABIC, kOhneArabisch},
    {"nastaliq", "NotoNastaliqUrdu-Regular.ttf", bench::Woerter("/usr/share/hunspell/ar.dic", 150), true,
     HB_SCRIPT_ARABIC, kOhneArabisch},
    {"devanagari", "NotoSansDevanagari-Regular.ttf", bench::Woerter("/usr/share/hunspell/hi_IN.dic", 150),
     false, HB_SCRIPT_DEVANAGARI, kOhneIndisch},
    {"bengali", "NotoSansBengali-Regular.ttf", bench::Woerter("/usr/share/hunspell/bn_IN.dic", 150), false,
     HB_SCRIPT_BENGALI, kOhneIndisch},
    {"tamil", "NotoSansTamil-Regular.ttf", Tamil(), false, HB_SCRIPT_TAMIL, kOhneIndisch},
    {"thai", "NotoSansThai-Regular.ttf", bench::Woerter("/usr/share/hunspell/th_TH.dic", 150), false,
     HB_SCRIPT_THAI, kOhneThai},
};
constexpr int kAnzahl = static_cast<int>(std::size(kFaelle));

const Puffer* Datei(benchmark::State& state, const Fall& f) {
  const Puffer* d = bench::Schriftdatei(f.schrift);
  if (!d)
    state.SkipWithError((std::string(f.schrift) + " fehlt").c_str());
  else if (f.text.empty())
    state.SkipWithError((std::string("Wörterbuch für ") + f.name + " fehlt").c_str());
  return d && !f.text.empty() ? d : nullptr;
}

void Velmor(benchmark::State& state) {
  const Fall& f = kFaelle[state.range(0)];
  const Puffer* d = Datei(state, f);
  if (!d)
    return;
  const auto font = fonts::TrueTypeFont::Parse(std::make_shared<const Puffer>(*d));
  const auto cps = bench::Codepunkte(f.text);
  for (auto _ : state)
    benchmark::DoNotOptimize(text::TextShaper::ShapeVisual(cps, font.get(), f.rtl ? 1 : 0, true));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * cps.size()));
  state.SetLabel(f.name);
}

void HarfBuzz(benchmark::State& state) {
  const Fall& f = kFaelle[state.range(0)];
  const Puffer* d = Datei(state, f);
  if (!d)
    return;
  bench::HbSchrift hb(*d);
  const auto cps = bench::Codepunkte(f.text);
  const auto merkmale = bench::HbMerkmale(f.ohne);
  hb_buffer_t* buf = hb_buffer_create();
  for (auto _ : state)
    bench::HbForme(buf, hb.font, cps, f.rtl, f.skript, merkmale);
  hb_buffer_destroy(buf);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * cps.size()));
  state.SetLabel(f.name);
}

// Nur das Lesen der Tabellen, das ein Lauf des Thai-Formers kostet (ein Absatz ist hier ein Lauf).
constexpr int kThai = 5;
void Tabellenlesen(benchmark::State& state) {
  const Fall& f = kFaelle[state.range(0)];
  const Puffer* d = Datei(state, f);
  if (!d)
    return;
  const auto font = fonts::TrueTypeFont::Parse(std::make_shared<const Puffer>(*d));
  for (auto _ : state)
    benchmark::DoNotOptimize(text::ThaiShaper::For(*font));
  state.SetLabel(f.name);
}

BENCHMARK(Velmor)->DenseRange(0, kAnzahl - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(HarfBuzz)->DenseRange(0, kAnzahl - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Tabellenlesen)->Arg(kThai)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    for (int i = 0; i < kAnzahl; ++i)
      s.Verhaeltnis("Velmor/" + std::to_string(i), "HarfBuzz/" + std::to_string(i));
    s.Verhaeltnis("Tabellenlesen/" + std::to_string(kThai), "Velmor/" + std::to_string(kThai));
  });
}
