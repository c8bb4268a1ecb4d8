// Lesen und Schreiben eines Dokuments von etwa 1 MB mit JsonLeser und JsonSchreiber, verglichen mit
// dem DOM von Boost.JSON (boost::json::parse und boost::json::serialize) im selben Lauf. Am Ende
// stehen die Verhältnisse der Zeiten (Velmor durch Boost; unter 1 heißt schneller).
//
// Der Vergleich ist nicht ganz gleich: JsonLeser behält Zahltexte, Reihenfolge und doppelte Namen,
// und JsonSchreiber maskiert jedes Nicht-ASCII-Zeichen, schreibt also mehr Bytes als Boost. Die
// Durchsätze der Schreiber zählen darum die Bytes des Dokuments, nicht die der Ausgabe.

#include <benchmark/benchmark.h>

#include "bench/Zeitsammler.h"

#include <boost/json.hpp>

#include <cstdio>
#include <map>
#include <string>

#include "base/JsonLeser.h"
#include "base/JsonSchreiber.h"
#include "base/Zufallsfolge.h"

namespace {

using namespace velmor::base;

// Ergibt knapp 1 MB kompakten UTF-8-Text.
constexpr int kEintraege = 3300;

// Ähnlich dem, was Sprachserver und Erweiterungen senden: verschachtelte Objekte mit Positionen,
// Pfaden, Meldungen in Deutsch und anderen Schriften, ganzen Zahlen und Dezimalzahlen.
std::string BaueDokument() {
  static const char* const kMeldungen[] = {
      "Variable „größe“ wird nie verwendet",
      "Unbekannter Bezeichner 'Übergabe'",
      "Rückgabewert fehlt \u2014 erwartet: int",
      "\u6587\u4ef6\u3092\u958b\u3051\u307e\u305b\u3093 (\u30a8\u30e9\u30fc)",
      "Zeile enthält \"Anführungszeichen\" und \\Backslash\\ und \t Tab",
      "plain ascii message without anything special",
      "\xF0\x9F\x98\x80 Emoji \xF0\x9F\x9A\x80 am Anfang",
  };
  JsonSchreiber s;
  s.BeginneObjekt();
  s.SchreibeName("jsonrpc");
  s.SchreibeText("2.0");
  s.SchreibeName("method");
  s.SchreibeText("textDocument/publishDiagnostics");
  s.SchreibeName("params");
  s.BeginneObjekt();
  s.SchreibeName("uri");
  s.SchreibeText("file:///home/benutzer/projekte/velmor/src/Datei%C3%BC.cs");
  s.SchreibeName("diagnostics");
  s.BeginneFeld();
  velmor::base::Zufallsfolge folge(12345);
  const auto naechste = [&folge] { return static_cast<std::uint32_t>(folge.Naechste() >> 33); };
  for (int i = 0; i < kEintraege; ++i) {
    s.BeginneObjekt();
    s.SchreibeName("range");
    s.BeginneObjekt();
    for (const char* ende : {"start", "end"}) {
      s.SchreibeName(ende);
      s.BeginneObjekt();
      s.SchreibeName("line");
      s.SchreibeZahl(naechste() % 5000);
      s.SchreibeName("character");
      s.SchreibeZahl(naechste() % 120);
      s.BeendeObjekt();
    }
    s.BeendeObjekt();
    s.SchreibeName("severity");
    s.SchreibeZahl(1 + naechste() % 4);
    s.SchreibeName("code");
    s.SchreibeText("CS" + std::to_string(1000 + naechste() % 9000));
    s.SchreibeName("source");
    s.SchreibeText("velmor-analyse");
    s.SchreibeName("message");
    s.SchreibeText(kMeldungen[naechste() % std::size(kMeldungen)]);
    s.SchreibeName("data");
    s.BeginneObjekt();
    s.SchreibeName("gewicht");
    s.SchreibeZahl(static_cast<double>(naechste() % 100000) / 1000.0);
    s.SchreibeName("faktor");
    s.SchreibeZahltext(i % 3 == 0 ? "2.50" : "1e-7");
    s.SchreibeName("tags");
    s.BeginneFeld();
    for (std::uint32_t t = 0, n = naechste() % 4; t < n; ++t)
      s.SchreibeZahl(naechste());
    s.BeendeFeld();
    s.SchreibeName("veraltet");
    s.SchreibeWahrheitswert(naechste() % 2 == 0);
    s.SchreibeName("ersatz");
    s.SchreibeNull();
    s.BeendeObjekt();
    s.BeendeObjekt();
  }
  s.BeendeFeld();
  s.BeendeObjekt();
  s.BeendeObjekt();
  // Zurück zu UTF-8 ohne Maskierung, damit die Eingabe echte Nicht-ASCII-Zeichen enthält.
  return boost::json::serialize(boost::json::parse(s.Text()));
}

const std::string& Dokument() {
  static const std::string dokument = BaueDokument();
  return dokument;
}

void LiesVelmor(benchmark::State& state) {
  const std::string& text = Dokument();
  const JsonLeser leser;
  for (auto _ : state)
    benchmark::DoNotOptimize(leser.Lies(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(LiesVelmor)->Unit(benchmark::kMillisecond);

void PruefeVelmor(benchmark::State& state) {
  const std::string& text = Dokument();
  const JsonLeser leser;
  for (auto _ : state)
    leser.Pruefe(text);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(PruefeVelmor)->Unit(benchmark::kMillisecond);

void LiesBoost(benchmark::State& state) {
  const std::string& text = Dokument();
  boost::json::parse_options optionen;
  optionen.max_depth = 64;
  for (auto _ : state)
    benchmark::DoNotOptimize(boost::json::parse(text, {}, optionen));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(LiesBoost)->Unit(benchmark::kMillisecond);

void SchreibeVelmor(benchmark::State& state) {
  const JsonWert wert = JsonLeser().Lies(Dokument());
  std::size_t ausgabe = 0;
  for (auto _ : state) {
    std::string text = SchreibeKompakt(wert);
    ausgabe = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Dokument().size()));
  state.counters["Ausgabebytes"] = static_cast<double>(ausgabe);
}
BENCHMARK(SchreibeVelmor)->Unit(benchmark::kMillisecond);

void SchreibeVelmorEingerueckt(benchmark::State& state) {
  const JsonWert wert = JsonLeser().Lies(Dokument());
  std::size_t ausgabe = 0;
  for (auto _ : state) {
    std::string text = SchreibeEingerueckt(wert);
    ausgabe = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Dokument().size()));
  state.counters["Ausgabebytes"] = static_cast<double>(ausgabe);
}
BENCHMARK(SchreibeVelmorEingerueckt)->Unit(benchmark::kMillisecond);

void SchreibeBoost(benchmark::State& state) {
  const boost::json::value wert = boost::json::parse(Dokument());
  std::size_t ausgabe = 0;
  for (auto _ : state) {
    std::string text = boost::json::serialize(wert);
    ausgabe = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Dokument().size()));
  state.counters["Ausgabebytes"] = static_cast<double>(ausgabe);
}
BENCHMARK(SchreibeBoost)->Unit(benchmark::kMillisecond);

// Merkt sich die Zeit je Durchgang, um nach dem Lauf die Verhältnisse zu nennen.

}  // namespace

int main(int argc, char** argv) {
  std::printf("Dokument: %zu Bytes\n", Dokument().size());
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("LiesVelmor", "LiesBoost");
    s.Verhaeltnis("PruefeVelmor", "LiesBoost");
    s.Verhaeltnis("SchreibeVelmor", "SchreibeBoost");
    s.Verhaeltnis("SchreibeVelmorEingerueckt", "SchreibeBoost");
  });
}
