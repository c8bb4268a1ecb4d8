// Die Textanzeige unter Last, mit DejaVu und Noto Sans CJK aus Debian-Paketen und Wörtern aus
// wamerican:
// - ein Textblock aus 10000 Läufen mit abwechselnden Schriften, Grössen und Farben, kalt gesetzt,
//   neben dem Formatierer allein auf denselben Abschnitten (Ziel: höchstens 1,2-mal so lang), und
//   unverändert neu gemessen (Ziel: unter 1 ms);
// - ein Gitter aus 10000 Zelltexten echter Wörter, jede zehnte über den Formatierer: das erste
//   Layout neben dem Formatierer für jeden Text, das erste Bild, ein Bild nach einem SetzeText
//   (Ziel: unter 2 ms, nur diese Zelle gezeichnet) und alle Texte unverändert neu gesetzt (Ziel:
//   nichts angelegt).

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "bench/Zeitsammler.h"
#include "bench/Zuteilungen.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/Zelltext.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/tests/Testfenster.h"

namespace velmor::ui {
namespace {

// Measures setting text in a large text block and in a grid of text cells, each beside the bare
// formatter working on the same text. Word list, font library and brushes are function-local
// statics built on first use, so the benchmarks share them. Each benchmark builds its own tree,
// brings it up to date through LayoutManager::Aktualisiere and, where a picture counts, draws it
// through a Testfenster. Benchmarks that expect no work compare a counter or the drawn area with a
// limit after the loop and report an error when it is exceeded. At the end main puts the cold
// times in relation to those of the formatter.
constexpr int kLaeufe = 10000;
constexpr int kSpalten = 50, kZeilen = 200;
constexpr double kZellBreite = 64, kZellHoehe = 16;

// Lines with an apostrophe are left out, and at most 50000 words are kept. The lambda runs once,
// so later calls return the same list without reading the file again.
const std::vector<std::string>& Woerter() {
  static const std::vector<std::string> w = [] {
    std::vector<std::string> v;
    std::ifstream ein("/usr/share/dict/american-english");
    std::string zeile;
    while (std::getline(ein, zeile) && v.size() < 50000)
      if (!zeile.empty() && zeile.find('\'') == std::string::npos)
        v.push_back(zeile);
    // Callers index with a remainder by the list's size, so the list must never be empty; a
    // missing dictionary file therefore still yields one word.
    if (v.empty())
      v.push_back("wort");
    return v;
  }();
  return w;
}

// One library object serves the text block, the cells and the bare formatter, so both sides of a
// comparison work with the same fonts. It lives until the process ends, and whatever it has loaded
// by then is there for later benchmarks too.
const BibliothekRef& Bibliothek() {
  static const BibliothekRef b =
      test::Bibliothek({test::kDejaVuSans, test::kDejaVuSansFett, test::kDejaVuSerif, test::kNotoCjk});
  return b;
}

// Hands out three shared brushes in turn, so 10000 runs do not create 10000 brushes. The index
// must not be negative, since the remainder would be negative as well.
PinselRef Farbe(int i) {
  static const PinselRef farben[] = {
      std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 0, 0, 0}),
      std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 180, 0, 0}),
      std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 0, 90, 180}),
  };
  return farben[i % 3];
}

// Family and weight repeat every three runs, sizes every four, so the pattern of fonts repeats
// after twelve. Run 5, for example, has 5 % 3 = 2 and 5 % 4 = 1: DejaVu Sans in weight 700, size
// 14, third brush. Neighbouring runs differ in family or weight, so no two of them share a font.
Ref<TextBlock> GrosserBlock() {
  auto block = Neu<TextBlock>();
  TextElement::SetSchriftbibliothek(*block, Bibliothek());
  TextElement::SetFontFamily(*block, "DejaVu Sans");
  static const char* familien[] = {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans"};
  static const double groessen[] = {12, 14, 16, 13};
  const auto& woerter = Woerter();
  for (int i = 0; i < kLaeufe; ++i) {
    // The trailing space keeps the words of neighbouring runs apart.
    auto lauf = Neu<Run>(woerter[std::size_t(i * 7) % woerter.size()] + " ");
    TextElement::SetFontFamily(*lauf, familien[i % 3]);
    if (i % 3 == 2)
      TextElement::SetFontWeight(*lauf, 700);
    TextElement::SetFontSize(*lauf, groessen[i % 4]);
    TextElement::SetForeground(*lauf, Farbe(i));
    block->Inlines().Add(lauf);
  }
  return block;
}

void BM_TextblockKalt(benchmark::State& state) {
  auto block = GrosserBlock();
  // The first layout happens before timing starts, so one-time costs such as loading fonts do not
  // count.
  LayoutManager::Aktualisiere(block.get(), INFINITY, INFINITY);
  for (auto _ : state) {
    // Reports the inlines as changed, so that the update sets the text again. InvalidateMeasure
    // would not be enough: the benchmark for the unchanged block checks that it causes no new
    // setting.
    block->InlinesGeaendert();
    LayoutManager::Aktualisiere(block.get(), INFINITY, INFINITY);
    benchmark::DoNotOptimize(block->Layout().get());
  }
}
BENCHMARK(BM_TextblockKalt)->Unit(benchmark::kMillisecond);

// Der Vergleich: der Formatierer allein auf den Abschnitten, die der Block ihm gab.
void BM_FormatiererAllein(benchmark::State& state) {
  auto block = GrosserBlock();
  LayoutManager::Aktualisiere(block.get(), INFINITY, INFINITY);
  std::u16string text;
  std::vector<Laufeintrag> laeufe;
  std::int32_t zaehler = 0;
  // Sammle fills the text and the list of runs in one go; the lengths in that list divide exactly
  // this text, so both must come from the same call.
  block->Inlines().Sammle(text, laeufe, zaehler);
  std::vector<text::TextAbschnitt> abschnitte;
  // Turns each run into a section with its length, resolved font, size and position in the list.
  // This happens before the loop, so looking up properties and fonts is not part of the
  // formatter's time.
  for (std::size_t i = 0; i < laeufe.size(); ++i) {
    const auto* lauf = laeufe[i].Quelle.get();
    abschnitte.push_back(
        {laeufe[i].Laenge,
         TextElement::LoeseSchrift(
             block.get(), TextBlock::Wert(*block, lauf, TextElement::FontFamilyProperty),
             TextBlock::Wert(*block, lauf, TextElement::FontWeightProperty), FontStyle::Normal, 5, ""),
         TextBlock::Wert(*block, lauf, TextElement::FontSizeProperty), int(i)});
  }
  text::TextFormatierer f;
  f.Bibliothek = Bibliothek();
  for (auto _ : state)
    benchmark::DoNotOptimize(f.Formatiere(text, abschnitte, text::TextAusrichtung::Anfang, INFINITY).get());
}
BENCHMARK(BM_FormatiererAllein)->Unit(benchmark::kMillisecond);

void BM_TextblockUnveraendertNeuGemessen(benchmark::State& state) {
  auto block = GrosserBlock();
  LayoutManager::Aktualisiere(block.get(), INFINITY, INFINITY);
  // Read after the first layout, which has to set the text; from here on the count must stand
  // still.
  const auto saetze = block->Satzlaeufe();
  for (auto _ : state) {
    block->InvalidateMeasure();
    LayoutManager::Aktualisiere(block.get(), INFINITY, INFINITY);
  }
  // One new setting in any pass is enough to turn the result into an error instead of a time.
  if (block->Satzlaeufe() != saetze)
    state.SkipWithError("unverändert neu gemessen hat neu gesetzt");
}
BENCHMARK(BM_TextblockUnveraendertNeuGemessen)->Unit(benchmark::kMicrosecond);

// ---- Gitter aus Zelltexten ----

// Legt seine Kinder in feste Zellen.
class Gitter : public FrameworkElement {
 public:
  static const Typ& KlassenTyp() {
    static const Typ t("Gitter", &FrameworkElement::KlassenTyp());
    return t;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  // The index in this list decides the place in the grid, so the order of insertion matters. The
  // benchmarks also use it to reach single cells.
  std::vector<Ref<Zelltext>> Zellen;

  // A cell has to be in both lists: as a visual child it belongs to the tree, and through Zellen
  // it gets measured and arranged.
  void Fuege(const Ref<Zelltext>& z) {
    AddVisualChild(z);
    Zellen.push_back(z);
  }

 protected:
  // The offered size is ignored. The grid wants 50 * 64 by 200 * 16, that is 3200 by 3200,
  // whatever its cells report.
  graphics::Size MeasureOverride(double, double) override {
    for (auto& z : Zellen)
      z->Measure(kZellBreite, kZellHoehe);
    return {kSpalten * kZellBreite, kZeilen * kZellHoehe};
  }
  graphics::Size ArrangeOverride(double b, double h) override {
    // Fills row by row. Cell 5077 lands in column 5077 % 50 = 27 and row 5077 / 50 = 101, so at x
    // = 1728 and y = 1616. The row must be divided as an integer before the conversion to double,
    // or the cells would slide down by fractions.
    for (std::size_t i = 0; i < Zellen.size(); ++i)
      Zellen[i]->Arrange(double(i % kSpalten) * kZellBreite, double(i / kSpalten) * kZellHoehe, kZellBreite,
                         kZellHoehe);
    return {b, h};
  }
};

// The same index gives the same text on every call; BM_ZellenAlleUnveraendertGesetzt relies on
// this when it sets the texts again.
std::u16string Zellwort(std::size_t i) {
  const auto& w = Woerter();
  std::u16string t = base::Utf8ZuUtf16(w[(i * 13) % w.size()]);
  if (i % 10 == 0)
    t += u" \u6F22\u5B57";  // über den Formatierer
  return t;
}

// Library, family and size are set on the grid alone, so the cells depend on inheriting them.
Ref<Gitter> BaueGitter() {
  auto g = Neu<Gitter>();
  TextElement::SetSchriftbibliothek(*g, Bibliothek());
  TextElement::SetFontFamily(*g, "DejaVu Sans");
  TextElement::SetFontSize(*g, 12);
  for (std::size_t i = 0; i < std::size_t(kSpalten * kZeilen); ++i) {
    auto z = Neu<Zelltext>();
    z->SetzeText(Zellwort(i));
    g->Fuege(z);
  }
  return g;
}

// The window is exactly as large as the grid, so every cell lies inside the picture.
constexpr int kFensterBreite = int(kSpalten * kZellBreite), kFensterHoehe = int(kZeilen * kZellHoehe);

void BM_ZellenErstesLayout(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto g = BaueGitter();
    state.ResumeTiming();
    LayoutManager::Aktualisiere(g.get(), kFensterBreite, kFensterHoehe);
    state.PauseTiming();
    // Released while the clock is stopped; otherwise tearing down 10000 cells at the end of the
    // scope would count as layout.
    g.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ZellenErstesLayout)->Unit(benchmark::kMillisecond);

// Der Vergleich: jeder Zelltext durch den Formatierer gesetzt.
void BM_ZellenNurFormatierer(benchmark::State& state) {
  text::TextFormatierer f;
  f.Bibliothek = Bibliothek();
  const auto schrift = Bibliothek()->Finde("DejaVu Sans", 400, 5, false);
  // Texts and font are prepared before the loop, so neither the conversion to UTF-16 nor the font
  // search is timed.
  std::vector<std::u16string> texte;
  for (std::size_t i = 0; i < std::size_t(kSpalten * kZeilen); ++i)
    texte.push_back(Zellwort(i));
  for (auto _ : state)
    for (const auto& t : texte)
      benchmark::DoNotOptimize(f.Formatiere(t, schrift, text::TextAusrichtung::Anfang, 12, INFINITY).get());
}
BENCHMARK(BM_ZellenNurFormatierer)->Unit(benchmark::kMillisecond);

void BM_ZellenErstesBild(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto g = BaueGitter();
    auto fenster = std::make_unique<test::Testfenster>(g, kFensterBreite, kFensterHoehe);
    state.ResumeTiming();
    LayoutManager::Aktualisiere(g.get(), kFensterBreite, kFensterHoehe);
    fenster->Bild();
    state.PauseTiming();
    // Window and grid are both given up under the stopped clock, the window first because it was
    // built over the grid.
    fenster.reset();
    g.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ZellenErstesBild)->Unit(benchmark::kMillisecond);

void BM_ZellenBildNachEinemSetzeText(benchmark::State& state) {
  auto g = BaueGitter();
  test::Testfenster fenster(g, kFensterBreite, kFensterHoehe);
  LayoutManager::Aktualisiere(g.get(), kFensterBreite, kFensterHoehe);
  // The first picture draws the whole grid; it has to be done before the loop so that only the
  // changed cell is left to draw.
  fenster.Bild();
  const std::u16string a = u"eins", b = u"zwei";
  bool wechsel = false;
  std::int64_t flaeche = 0;
  for (auto _ : state) {
    // Two texts alternate, so each call really changes the cell. Setting the same text again would
    // leave nothing to draw.
    wechsel = !wechsel;
    g->Zellen[5077]->SetzeText(wechsel ? a : b);
    LayoutManager::Aktualisiere(g.get(), kFensterBreite, kFensterHoehe);
    const auto r = fenster.Bild();
    // The conversion comes before the multiplication, so the area is computed in 64 bits.
    flaeche = std::int64_t(r.Breite) * r.Hoehe;
  }
  state.counters["Pixel"] = double(flaeche);
  // One cell covers 64 * 16 = 1024 pixels; the check applies to the area of the last picture.
  if (flaeche > std::int64_t(kZellBreite * kZellHoehe))
    state.SkipWithError("mehr als die eine Zelle gezeichnet");
}
BENCHMARK(BM_ZellenBildNachEinemSetzeText)->Unit(benchmark::kMicrosecond);

// Dasselbe ohne das Bild: was die Zelle und das Layout kosten, ohne Aufnahme und Rasterisierer.
void BM_ZellenLayoutNachEinemSetzeText(benchmark::State& state) {
  auto g = BaueGitter();
  LayoutManager::Aktualisiere(g.get(), kFensterBreite, kFensterHoehe);
  const std::u16string a = u"eins", b = u"zwei";
  bool wechsel = false;
  for (auto _ : state) {
    wechsel = !wechsel;
    g->Zellen[5077]->SetzeText(wechsel ? a : b);
    LayoutManager::Aktualisiere(g.get(), kFensterBreite, kFensterHoehe);
  }
}
BENCHMARK(BM_ZellenLayoutNachEinemSetzeText)->Unit(benchmark::kMicrosecond);

void BM_ZellenAlleUnveraendertGesetzt(benchmark::State& state) {
  auto g = BaueGitter();
  test::Testfenster fenster(g, kFensterBreite, kFensterHoehe);
  LayoutManager::Aktualisiere(g.get(), kFensterBreite, kFensterHoehe);
  fenster.Bild();
  // Prepared outside the loop because building the strings allocates memory itself and would spoil
  // the count.
  std::vector<std::u16string> texte;
  for (std::size_t i = 0; i < g->Zellen.size(); ++i)
    texte.push_back(Zellwort(i));
  std::uint64_t zuteilungen = 0;
  for (auto _ : state) {
    const auto vorher = bench::gZuteilungen.load();
    for (std::size_t i = 0; i < g->Zellen.size(); ++i)
      g->Zellen[i]->SetzeText(texte[i]);
    LayoutManager::Aktualisiere(g.get(), kFensterBreite, kFensterHoehe);
    fenster.Bild();
    // Sums over all passes instead of averaging, so a single allocation anywhere is noticed.
    zuteilungen += bench::gZuteilungen.load() - vorher;
  }
  state.counters["Zuteilungen"] = double(zuteilungen);
  if (zuteilungen != 0)
    state.SkipWithError("unverändert gesetzt hat angelegt");
}
BENCHMARK(BM_ZellenAlleUnveraendertGesetzt)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    // The strings repeat the names of the benchmark functions, so renaming one means changing it
    // here too.
    s.Verhaeltnis("BM_TextblockKalt", "BM_FormatiererAllein");
    s.Verhaeltnis("BM_ZellenErstesLayout", "BM_ZellenNurFormatierer");
  });
}
