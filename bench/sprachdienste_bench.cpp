// Der Dokumentspiegel des Sprachclients auf 10 MB echtem Text mit Zeilen außerhalb von ASCII
// (Compose-Tafeln aus /usr/share/X11/locale und Gebietsschemata aus /usr/share/i18n, wiederholt bis
// 10 MB): Tippen am Anfang, in der Mitte und am Ende, je Tastendruck ein Änderungsereignis mit
// Bereich. Daneben im selben Lauf der geradlinige Spiegel, der den Text als UTF-8 hält und jede
// UTF-16-Stelle von vorn umrechnet. Dazu der Diagnosespeicher mit 10000 Diagnosen eines Dokuments,
// neben einer bloßen Kopie derselben Liste in eine Tafel nach URI.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "bench/Zeitsammler.h"
#include "protocols/LspPositionen.h"
#include "studio/core/DiagnosenSammlung.h"
#include "studio/core/LspDokument.h"

namespace {

using velmor::studio::core::DiagnosenSammlung;
using velmor::studio::core::LspDokument;
namespace protocols = velmor::protocols;

constexpr std::size_t kGroesse = 10 * 1024 * 1024;

// Built once and shared. If neither directory yields any content, the text is empty.
const std::string& Text() {
  static const std::string text = [] {
    std::vector<std::filesystem::path> dateien;
    for (const char* wurzel : {"/usr/share/X11/locale", "/usr/share/i18n/locales"}) {
      std::error_code fehler;
      // With the error code, a missing directory gives an empty range instead of an exception, so
      // the other one can still supply text.
      for (const auto& e : std::filesystem::recursive_directory_iterator(wurzel, fehler))
        if (e.is_regular_file())
          dateien.push_back(e.path());
    }
    std::sort(dateien.begin(), dateien.end());
    std::string teile;
    for (const auto& pfad : dateien) {
      std::ifstream datei(pfad, std::ios::binary);
      std::stringstream inhalt;
      inhalt << datei.rdbuf();
      teile += inhalt.str();
    }
    teile = velmor::base::BereinigeUtf8(teile);
    std::string alles;
    // The test for empty input keeps the loop from running forever, since appending nothing never
    // reaches the size.
    while (!teile.empty() && alles.size() < kGroesse)
      alles += teile;
    // The cut counts bytes and may split a multi-byte character, which is why the text is cleaned
    // a second time afterwards. The minimum keeps resize from padding an empty text with zero
    // bytes.
    alles.resize(std::min(alles.size(), kGroesse));
    return velmor::base::BereinigeUtf8(alles);
  }();
  return text;
}

enum class Ort { Anfang, Mitte, Ende };

// Offsets count UTF-16 units. For a length of 9 the three places are 0, 4 and 9, the last being
// the insertion point behind the final unit.
std::int64_t Stelle(Ort ort, std::int64_t laenge) {
  switch (ort) {
    case Ort::Anfang:
      return 0;
    case Ort::Mitte:
      return laenge / 2;
    case Ort::Ende:
      return laenge;
  }
  return 0;
}

void Velmor(benchmark::State& state, Ort ort) {
  LspDokument d("file:///bench.txt", "text", Text());
  std::int64_t stelle = Stelle(ort, static_cast<std::int64_t>(d.Laenge()));
  for (auto _ : state) {
    benchmark::DoNotOptimize(d.Aendere(stelle, 0, "ä"));
    // "ä" is one UTF-16 unit, so the next insertion falls right behind this one, as in typing. In
    // the Ende case the offset stays at the end, because the text grows by one as well.
    ++stelle;
  }
  state.counters["Einheiten"] = static_cast<double>(d.Laenge());
}

// Der geradlinige Spiegel: UTF-8-Text, jede Stelle von vorn in Bytes umgerechnet, der Bereich auf
// dem UTF-8-Text.
void Utf8Spiegel(benchmark::State& state, Ort ort) {
  std::string text = Text();
  // The length in UTF-16 units, not in bytes, so that both mirrors are edited at the same places.
  std::int64_t stelle = Stelle(ort, static_cast<std::int64_t>(velmor::base::Utf16Laenge(text)));
  for (auto _ : state) {
    // Has to come before the insertion: the range of a change event refers to the text as it was
    // before the change. Start and end are equal because nothing is replaced.
    const protocols::Range bereich = protocols::LspPositionen::Bereich(text, stelle, stelle);
    // In "äb" the offset 1 is byte 2, since "ä" takes two bytes. Finding it means reading from the
    // start of the text, so the cost grows with the offset.
    const std::size_t byte = velmor::base::Utf8StelleVonUtf16(text, static_cast<std::size_t>(stelle));
    text.insert(byte, "ä");
    benchmark::DoNotOptimize(protocols::TextDocumentContentChangeEvent{bereich, std::string("ä")});
    ++stelle;
  }
}

protocols::Diagnosenliste Liste() {
  std::vector<protocols::Diagnostic> d(10000);
  for (std::size_t i = 0; i < d.size(); ++i) {
    d[i].Range = {{static_cast<std::int32_t>(i), 0}, {static_cast<std::int32_t>(i), 8}};
    d[i].Code = "E" + std::to_string(i % 97);
    d[i].Source = "clangd";
    d[i].Message = "Bezeichner „wert" + std::to_string(i) + "“ ist nicht deklariert";
  }
  return {"file:///projekt/gross.cpp", 1, protocols::Feld<protocols::Diagnostic>(std::move(d)), 0};
}

void Setze(benchmark::State& state) {
  DiagnosenSammlung sammlung;
  const auto liste = Liste();
  // The same list is set under the same source each time, so only the first pass fills an empty
  // store; the later ones replace an equal list.
  for (auto _ : state)
    benchmark::DoNotOptimize(sammlung.Setze("cpp", liste));
}

void Kopie(benchmark::State& state) {
  std::map<std::string, std::vector<protocols::Diagnostic>, std::less<>> tafel;
  const auto liste = Liste();
  for (auto _ : state) {
    // From the second pass on the key exists already, and the time includes freeing the previous
    // copy.
    tafel[liste.Uri] = std::vector<protocols::Diagnostic>(liste.Diagnostics.begin(), liste.Diagnostics.end());
    benchmark::DoNotOptimize(tafel);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The registration and the ratios both take their names from this table, so a new place needs
  // only one entry here.
  const std::pair<const char*, Ort> orte[] = {
      {"Anfang", Ort::Anfang}, {"Mitte", Ort::Mitte}, {"Ende", Ort::Ende}};
  for (const auto& [name, ort] : orte) {
    benchmark::RegisterBenchmark((std::string("Velmor/Aendere/") + name).c_str(), Velmor, ort)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string("Utf8Spiegel/Aendere/") + name).c_str(), Utf8Spiegel, ort)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("Velmor/Setze", Setze)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Kopie/Setze", Kopie)->Unit(benchmark::kMicrosecond);
  // The benchmarks have to be registered before this call, which runs them. The lambda refers to
  // orte, which lives until main returns.
  return velmor::bench::LaufeUndVergleiche(argc, argv, [&](const velmor::bench::Zeitsammler& s) {
    for (const auto& [name, ort] : orte)
      s.Verhaeltnis(std::string("Velmor/Aendere/") + name, std::string("Utf8Spiegel/Aendere/") + name);
    s.Verhaeltnis("Velmor/Setze", "Kopie/Setze");
  });
}
