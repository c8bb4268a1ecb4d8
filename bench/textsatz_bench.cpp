// Textsatz auf echten Daten: der Durchgang über die Schriftordner dieses Systems (Zeit, Schriften,
// gelesene Bytes) ohne Speicher, mit leerem Speicher (kalt: alles lesen und den Speicher schreiben)
// und mit dem Speicher des vorigen Durchgangs (warm; der Start eines Fensters verlangt höchstens
// 150 ms bis zum ersten Bild, siehe fensterstart_bench), das Setzen eines gemischten Absatzes von 10000
// Zeichen (Latein, Hebräisch, Arabisch, CJK mit Ersatz je Zeichen) bei mehreren Breiten mit kalten und mit
// warmen Formungsspeichern, und Caret, IndexBei und Auswahl auf seinem Layout. Es gibt keinen Vergleich im
// selben Lauf: die Zahlen stehen für sich.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "base/TempOrdner.h"
#include "base/Utf.h"
#include "bench/Zeitsammler.h"
#include "text/TextFormatierer.h"

namespace {

using namespace velmor::text;

// Measures three stages of text work: scanning the system's font folders, setting a mixed
// paragraph, and querying the finished layout. The scans start each pass with a new library, so
// only the store file can carry anything from one pass to the next. Setting runs either with a
// fresh library per pass or with one that has already set the same paragraph. Caret, IndexBei and
// Auswahl share a single layout built on first use. Where DejaVu Sans cannot be found, the
// benchmarks for setting and querying end with an error message instead of a time.
const std::vector<std::string> kKette = {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
                                         "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                         "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                         "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
                                         "/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf",
                                         "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf",
                                         "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf",
                                         "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"};

// Returns a new library on each call, which is what SetzenKalt needs. Files that cannot be read
// are skipped, so the set depends on the installed packages; callers check only for DejaVu Sans.
std::shared_ptr<Schriftbibliothek> Kettenbibliothek() {
  auto b = std::make_shared<Schriftbibliothek>(Schriftbibliothek::kStandardDateibytes, 100, 1000);
  for (const std::string& p : kKette)
    if (auto bytes = b->LeseDatei(p))
      b->Registriere(bytes, p, 1, false);
  return b;
}

const std::u16string& Absatz() {
  static const std::u16string text = [] {
    const std::vector<std::string> saetze = {
        "Der Editor setzt jede Zeile neu, wenn sich ihr Text ändert. ",
        "שלום עולם, זה טקסט בעברית באמצע הפסקה. ", "مرحبا بالعالم، هذا نص عربي في الفقرة. ",
        "文字の組版は難しいが面白い。",
        "Grüße aus der Werkstatt: ffi, fl und (Klammern) — Bindestrich-Wörter. "};
    std::u16string t;
    // Appends the five sentences in turn until at least 10000 UTF-16 units are reached, then cuts
    // to exactly 10000. Each character used takes one unit, so the cut cannot split a surrogate
    // pair. The benchmark Caret relies on this length.
    for (std::size_t i = 0; t.size() < 10000; ++i)
      t += velmor::base::Utf8ZuUtf16(saetze[i % saetze.size()]);
    t.resize(10000);
    return t;
  }();
  return text;
}

void Systemschriften(benchmark::State& state) {
  int schriften = 0;
  double bytes = 0;
  for (auto _ : state) {
    // New in each pass, so no font is known from the pass before.
    Schriftbibliothek b(Schriftbibliothek::kStandardDateibytes, Schriftbibliothek::kStandardDateien,
                        Schriftbibliothek::kStandardSchriften);
    schriften = 0;
    for (const std::string& ordner : Systemschriftordner::Ermittle())
      schriften += b.DurchsucheOrdner(ordner, 1);
    // Adding up the file sizes is only bookkeeping and runs with the clock stopped.
    state.PauseTiming();
    // A set, because one file can hold several fonts, as a .ttc collection does; its bytes must
    // count only once.
    std::set<std::string> dateien;
    for (const SchriftEintrag& e : b.Eintraege())
      dateien.insert(e.Quelle);
    bytes = 0;
    std::error_code f;
    for (const std::string& d : dateien)
      bytes += static_cast<double>(std::filesystem::file_size(d, f));
    state.ResumeTiming();
  }
  state.counters["Schriften"] = schriften;
  state.counters["MiB"] = bytes / 1048576;
  // kIsRate divides by the measured time, so the amount has to cover all passes: 300 MiB in 3
  // passes taking 6 seconds together give 900 / 6 = 150 MiB/s.
  state.counters["MiB/s"] =
      benchmark::Counter(bytes / 1048576 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(Systemschriften)->Unit(benchmark::kMillisecond)->Iterations(3);

// Mit Speicher in einem eigenen Ordner; kalt wird er vor jedem Durchgang gelöscht.
void SystemschriftenMitSpeicher(benchmark::State& state, bool warm) {
  // The store lies in a temporary folder of its own, so the benchmark neither reads nor overwrites
  // one that is in use elsewhere.
  const velmor::base::TempOrdner ordner("velmor-textsatz-speicher");
  const auto datei = ordner.Pfad() / "velmor-studio" / "schriften.json";
  const auto wurzeln = Systemschriftordner::Ermittle();
  // The library lives only within this call, so its figures are returned together with the number
  // of fonts. A later pass can profit from an earlier one only through the file.
  const auto durchgang = [&] {
    Schriftbibliothek b(Schriftbibliothek::kStandardDateibytes, Schriftbibliothek::kStandardDateien,
                        Schriftbibliothek::kStandardSchriften);
    const int n = b.DurchsucheMitSpeicher(wurzeln, 1, datei);
    return std::make_pair(n, b.LetzterSpeicherlauf());
  };
  // One unmeasured pass writes the store that the measured passes then find.
  if (warm)
    durchgang();
  std::pair<int, Schriftbibliothek::Speicherbilanz> ergebnis;
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      // Removing a file that does not exist is no error for std::filesystem::remove, so the very
      // first pass needs no special case.
      std::filesystem::remove(datei);
      state.ResumeTiming();
    }
    ergebnis = durchgang();
  }
  // These figures come from the last pass. AusSpeicher and Gelesen show whether the store was
  // really used.
  state.counters["Schriften"] = ergebnis.first;
  state.counters["AusSpeicher"] = ergebnis.second.AusSpeicher;
  state.counters["Gelesen"] = ergebnis.second.Gelesen;
}
void SystemschriftenKalt(benchmark::State& state) {
  SystemschriftenMitSpeicher(state, false);
}
void SystemschriftenWarm(benchmark::State& state) {
  SystemschriftenMitSpeicher(state, true);
}
BENCHMARK(SystemschriftenKalt)->Unit(benchmark::kMillisecond)->Iterations(3);
// The function starts anew for each repetition, with its own folder and its own warm-up pass, so
// the repetitions do not build on each other.
BENCHMARK(SystemschriftenWarm)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The argument 0 stands for unlimited width, since a benchmark argument is an integer and cannot
// express infinity: Arg(0) gives infinity, Arg(200) gives 200.0.
double Breite(const benchmark::State& state) {
  return state.range(0) == 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(state.range(0));
}

void SetzenKalt(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    // Frische Bibliothek, frische Schriften: jeder Lauf wird neu geformt.
    TextFormatierer f;
    f.Bibliothek = Kettenbibliothek();
    const auto schrift = f.Bibliothek->Finde("DejaVu Sans", 400, 5, false);
    if (!schrift)
      return state.SkipWithError("DejaVu Sans fehlt");
    // Called before the clock resumes, so the work of this call is not charged to the setting.
    f.Bibliothek->Kette(*schrift);
    state.ResumeTiming();
    benchmark::DoNotOptimize(f.Formatiere(Absatz(), schrift, TextAusrichtung::Anfang, 14, Breite(state)));
  }
  // Counts characters, 10000 per pass, so the output also shows characters per second and the
  // widths can be compared directly.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Absatz().size()));
}
BENCHMARK(SetzenKalt)->Arg(200)->Arg(800)->Arg(0)->Unit(benchmark::kMillisecond);

void SetzenWarm(benchmark::State& state) {
  TextFormatierer f;
  f.Bibliothek = Kettenbibliothek();
  const auto schrift = f.Bibliothek->Finde("DejaVu Sans", 400, 5, false);
  if (!schrift)
    return state.SkipWithError("DejaVu Sans fehlt");
  // Fills the shaping caches with the same text, size and width that the loop uses; without this
  // line the first pass would be a cold one.
  f.Formatiere(Absatz(), schrift, TextAusrichtung::Anfang, 14, Breite(state));
  for (auto _ : state)
    benchmark::DoNotOptimize(f.Formatiere(Absatz(), schrift, TextAusrichtung::Anfang, 14, Breite(state)));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Absatz().size()));
}
BENCHMARK(SetzenWarm)->Arg(200)->Arg(800)->Arg(0)->Unit(benchmark::kMillisecond);

// Built once at width 400 and shared by the three query benchmarks. It is null if DejaVu Sans is
// missing, so each caller has to check before using it.
std::shared_ptr<TextLayout> Layout() {
  static const std::shared_ptr<TextLayout> layout = [] {
    TextFormatierer f;
    f.Bibliothek = Kettenbibliothek();
    const auto schrift = f.Bibliothek->Finde("DejaVu Sans", 400, 5, false);
    return schrift ? f.Formatiere(Absatz(), schrift, TextAusrichtung::Anfang, 14, 400) : nullptr;
  }();
  return layout;
}

void Caret(benchmark::State& state) {
  const auto l = Layout();
  if (!l)
    return state.SkipWithError("DejaVu Sans fehlt");
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(l->Caret(i));
    // 10000 characters have 10001 caret positions, including the one at the end. 997 shares no
    // factor with 10001, so the steps reach every position before one repeats, and they jump far:
    // 9970 is followed by 10967 - 10001 = 966.
    i = (i + 997) % 10001;
  }
}
BENCHMARK(Caret);

void IndexBei(benchmark::State& state) {
  const auto l = Layout();
  if (!l)
    return state.SkipWithError("DejaVu Sans fehlt");
  double x = 0, y = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(l->IndexBei(x, y));
    // x runs through 0, 37 and so on up to 407 before it returns to 0, and y likewise goes one
    // step past the height. The queries thus also hit points just outside the right and bottom
    // edges.
    x = x > 400 ? 0 : x + 37;
    y = y > l->Hoehe() ? 0 : y + 11;
  }
}
BENCHMARK(IndexBei);

void Auswahl(benchmark::State& state) {
  const auto l = Layout();
  if (!l)
    return state.SkipWithError("DejaVu Sans fehlt");
  std::vector<velmor::graphics::Rect> r;
  for (auto _ : state) {
    // Empties the list but keeps its memory, so the passes do not pay again for growing it, and
    // the counter below shows the rectangles of one selection only.
    r.clear();
    l->Auswahl(100, 100 + static_cast<int>(state.range(0)), &r);
    benchmark::DoNotOptimize(r.data());
  }
  state.counters["Rechtecke"] = static_cast<double>(r.size());
}
// The selections cover characters 100 to 150 and 100 to 2100, one short and one spanning many
// lines at width 400.
BENCHMARK(Auswahl)->Arg(50)->Arg(2000);

}  // namespace

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    // Both ratios take the scan without a store as their base: the first shows what a filled store
    // saves, the second what reading everything and writing the store costs.
    s.Verhaeltnis("SystemschriftenWarm", "Systemschriften");
    s.Verhaeltnis("SystemschriftenKalt", "Systemschriften");
  });
}
