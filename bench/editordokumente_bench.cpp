// Editordokumente und semantische Farben auf echten C-Köpfen aus Debian-Paketen (/usr/include,
// Pakete libc6-dev und linux-libc-dev):
// - Farbtabelle::Abschnitte: 500 000 Tokens über 100 000 Zeilen (Ziel unter 20 ms);
// - EditorDokument::Lies einer Datei von 64 MiB aus aneinandergehängten Köpfen neben blossem Lesen
//   mit der Umwandlung von UTF-8 nach UTF-16 durch ICU (Ziel höchstens das 1,5-Fache).

#include <unicode/ustring.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Dateien.h"
#include "base/TempOrdner.h"
#include "base/Utf.h"
#include "bench/Zeitsammler.h"
#include "protocols/ServerFaehigkeiten.h"
#include "studio/app/EditorDokument.h"
#include "studio/app/Farbtabelle.h"
#include "studio/app/Start.h"
#include "ui/core/Dispatcher.h"

namespace {

namespace fs = std::filesystem;
using namespace velmor;

// Die Köpfe unter /usr/include in fester Folge, aneinandergehängt bis zur gewünschten Grösse.
std::string Koepfe(std::size_t bytes) {
  std::vector<fs::path> dateien;
  for (const auto& e : fs::recursive_directory_iterator("/usr/include"))
    if (e.is_regular_file() && e.path().extension() == ".h")
      dateien.push_back(e.path());
  // Directory iteration has no specified order; sorting gives the same text on each run over the
  // same files.
  std::sort(dateien.begin(), dateien.end());
  // Without this check the loop below would never end, as an empty list adds no bytes.
  if (dateien.empty())
    throw std::runtime_error("/usr/include hat keine Köpfe (Pakete libc6-dev, linux-libc-dev)");
  std::string alles;
  // If the headers together are shorter than requested, the outer loop appends the whole list
  // again.
  while (alles.size() < bytes)
    for (const auto& d : dateien) {
      std::ifstream ein(d, std::ios::binary);
      std::stringstream s;
      s << ein.rdbuf();
      alles += s.str();
      if (alles.size() >= bytes)
        break;
    }
  // Gültiges UTF-8 von höchstens bytes Bytes, nicht mitten in einer Folge geschnitten.
  alles = base::BereinigeUtf8(alles);
  while (alles.size() > bytes) {
    std::size_t ende = bytes;
    // Bytes of the form 10xxxxxx continue a sequence, so the cut moves back to where one begins.
    // For "abcd€" and 5 bytes, index 5 lies inside the euro sign, ende drops to 4 and "abcd"
    // remains.
    while (ende > 0 && (static_cast<unsigned char>(alles[ende]) & 0xC0) == 0x80)
      --ende;
    alles.resize(ende);
  }
  return alles;
}

const std::u16string& HunderttausendZeilen() {
  static const std::u16string text = [] {
    std::string k = Koepfe(8 << 20);
    std::size_t zeilen = 0, pos = 0;
    // pos ends up just behind the last counted newline, so the cut keeps whole lines. If the text
    // runs out of newlines first, pos is npos and everything is kept.
    while (zeilen < 100000 && (pos = k.find('\n', pos)) != std::string::npos) {
      ++pos;
      ++zeilen;
    }
    k.resize(pos == std::string::npos ? k.size() : pos);
    return base::Utf8ZuUtf16(k);
  }();
  return text;
}

void Abschnitte(benchmark::State& state) {
  const auto& text = HunderttausendZeilen();
  protocols::SemanticTokensLegend legende;
  legende.TokenTypes = protocols::Feld<std::string>(
      std::vector<std::string>{"variable", "parameter", "function", "property", "class", "enum", "enumMember",
                               "type", "macro", "comment", "unknown"});
  legende.TokenModifiers = protocols::Feld<std::string>(
      std::vector<std::string>{"declaration", "deprecated", "readonly", "static"});
  // Fünf Tokens je Zeile, wie clangd sie für dichten C-Code schickt.
  std::vector<std::int32_t> daten;
  daten.reserve(500000 * 5);
  for (int g = 0; g < 500000; ++g) {
    // Every token is five numbers relative to its predecessor: line step, start step, length,
    // type, modifier bits. A new line starts at column 2 and the next four follow at 6, 10, 14 and
    // 18, each 3 long. g % 11 reaches every type of the legend, and g % 16 every combination of
    // the four modifiers; 5, for example, sets declaration and readonly.
    const bool neueZeile = g % 5 == 0;
    daten.insert(daten.end(), {neueZeile ? 1 : 0, neueZeile ? 2 : 4, 3, g % 11, g % 16});
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(studio::app::Farbtabelle::Abschnitte(text, daten, legende));
}
BENCHMARK(Abschnitte)->Unit(benchmark::kMillisecond);

struct Grossdatei {
  base::TempOrdner ordner{"editordokumente-bench"};
  // Depends on ordner being declared first, because members are initialised in declaration order.
  // The constructor body writes the file only after both exist.
  fs::path pfad = ordner.Pfad() / "koepfe.h";
  Grossdatei() { base::SchreibeAtomar(pfad, Koepfe(studio::app::EditorDokument::kMaxBytes)); }
};

const Grossdatei& Datei() {
  static const Grossdatei d;
  return d;
}

void Lies(benchmark::State& state) {
  studio::app::RegistriereBibliotheken();
  auto dispatcher = ui::Dispatcher::Erzeuge();
  // Fetched before the loop, so generating and writing the big file isn't timed.
  const auto& d = Datei();
  for (auto _ : state)
    benchmark::DoNotOptimize(studio::app::EditorDokument::Lies(d.pfad.string()));
  dispatcher->Dispose();
}
BENCHMARK(Lies)->Unit(benchmark::kMillisecond);

void LesenMitIcu(benchmark::State& state) {
  const auto& d = Datei();
  for (auto _ : state) {
    const auto inhalt = base::LiesDatei(d.pfad, studio::app::EditorDokument::kMaxBytes);
    // One UTF-16 unit per input byte is always enough: sequences of one to three bytes become one
    // unit, those of four bytes become two. This avoids a first pass just to find the length.
    std::u16string text(inhalt.bytes.size(), u'\0');
    std::int32_t laenge = 0;
    UErrorCode fehler = U_ZERO_ERROR;
    u_strFromUTF8(reinterpret_cast<UChar*>(text.data()), static_cast<std::int32_t>(text.size()), &laenge,
                  inhalt.bytes.data(), static_cast<std::int32_t>(inhalt.bytes.size()), &fehler);
    // Cuts the buffer back to the units ICU reported as written; with non-ASCII text that is fewer
    // than the bytes read.
    text.resize(static_cast<std::size_t>(laenge));
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(LesenMitIcu)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(
      argc, argv, [](const velmor::bench::Zeitsammler& s) { s.Verhaeltnis("Lies", "LesenMitIcu"); });
}
