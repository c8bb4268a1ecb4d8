// Der Zeilenleser und die eingebauten Fehlermuster über einer Million Zeilen echter Ausgabe von
// gcc, neben PCRE2 mit JIT auf denselben Ausdrücken. Die Muster laufen auf RE2, weil dessen
// Suchzeit linear bleibt, was eine Erweiterung auch schreibt; der Vergleich zeigt, was das kostet.
//
// Die Ausgabe entsteht beim Start: gcc, javac und tsc übersetzen je eine Datei mit vielen Warnungen
// und Fehlern (ohne gcc bricht der Benchmark ab, javac und tsc sind freiwillig); ihre Zeilen samt
// Quellauszügen und Hinweisen werden wiederholt, bis es eine Million sind. Die Zeilen von javac
// und tsc treffen "$javac" und "$tsc", die von gcc kein eingebautes Muster.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Pcre2Muster.h"
#include "base/Prozess.h"
#include "base/Re2Muster.h"
#include "base/TempOrdner.h"
#include "base/Utf.h"
#include "bench/Zeitsammler.h"
#include "studio/core/Fehlerleser.h"
#include "studio/core/Zeilenleser.h"

namespace {

using namespace velmor;
using namespace velmor::studio::core;
namespace protocol = velmor::studio::protocol;

constexpr std::size_t kZeilen = 1'000'000;
const char* const kNamen[] = {"$msbuild", "$tsc", "$javac", "$maven", "$gradle"};

// Übersetzt datei mit inhalt und gibt, was das Programm auf beide Ströme schrieb; leer, wenn es
// das Programm nicht gibt.
std::string Ausgabe(const std::string& programm, std::vector<std::string> argumente, const std::string& datei,
                    const std::string& inhalt) {
  base::TempOrdner ordner;
  std::ofstream(ordner.Pfad() / datei) << inhalt;
  base::ProzessStart start;
  start.Programm = programm;
  start.Argumente = std::move(argumente);
  start.Arbeitsordner = ordner.Pfad().string();
  start.Umgebung = {{"LC_ALL", "C"}};
  start.Eingabe = base::Umleitung::Verwerfen;
  start.Fehlerausgabe = base::Umleitung::Verwerfen;
  std::unique_ptr<base::Prozess> p;
  try {
    // Die Fehlerausgabe geht über eine Shell auf die Standardausgabe, damit ein Rohr reicht.
    start.Argumente.insert(start.Argumente.begin(), {"-c", "exec \"$0\" \"$@\" 2>&1", programm});
    start.Programm = "sh";
    p = base::Prozess::Starte(start);
  } catch (const base::Fehler&) {
    return {};
  }
  std::string text = p->Ausgabe()->LiesAlles();
  if (p->Warte().Code == 127)
    return {};
  return text;
}

std::string Wiederholt(const std::string& vorlage, int n) {
  std::string text;
  for (int i = 0; i < n; ++i) {
    std::string teil = vorlage;
    for (std::size_t pos; (pos = teil.find('#')) != std::string::npos;)
      teil.replace(pos, 1, std::to_string(i));
    text += teil;
  }
  return text;
}

// gcc muss es geben; javac und tsc steuern ihre Ausgabe bei, wenn sie da sind.
std::string Uebersetzerausgabe() {
  std::string text =
      Ausgabe("gcc", {"-fsyntax-only", "-Wall", "-Wextra", "-fdiagnostics-color=never", "viel.c"}, "viel.c",
              Wiederholt("int f#(int a) {\n  int unbenutzt#;\n  if (a = 1) return b#;\n}\n", 400));
  if (text.empty()) {
    std::fprintf(stderr, "gcc fehlt\n");
    std::abort();
  }
  text +=
      Ausgabe("javac", {"-J-Duser.language=en", "-Xmaxerrs", "100000", "-d", "aus", "Viel.java"}, "Viel.java",
              "class Viel {\n" + Wiederholt("  int g#() { int x = \"s\"; return y#; }\n", 400) + "}\n");
  text += Ausgabe("tsc", {"--noEmit", "--pretty", "false", "viel.ts"}, "viel.ts",
                  Wiederholt("let n#: number = \"s\";\nlet u# = y#;\n", 400));
  return text;
}

const std::string& Eingabe() {
  static const std::string text = [] {
    const std::string einmal = Uebersetzerausgabe();
    std::size_t zeilenJeStueck = 0;
    for (char c : einmal)
      zeilenJeStueck += c == '\n';
    if (zeilenJeStueck == 0) {
      std::fprintf(stderr, "keine Ausgabe der Übersetzer\n");
      std::abort();
    }
    std::string alles;
    for (std::size_t z = 0; z < kZeilen; z += zeilenJeStueck)
      alles += einmal;
    return alles;
  }();
  return text;
}

const std::vector<std::string>& Zeilen() {
  static const auto zeilen = [] {
    std::vector<std::string> v;
    Zeilenleser leser([&](std::string z) { v.push_back(std::move(z)); });
    leser.Fuege(Eingabe());
    leser.Ende();
    return v;
  }();
  return zeilen;
}

std::vector<std::string_view> Ausdruecke() {
  std::vector<std::string_view> v;
  for (const char* n : kNamen)
    for (auto a : Fehlerleser::Ausdruecke(n))
      v.push_back(a);
  return v;
}

void ZeilenleserAllein(benchmark::State& state) {
  const std::string& text = Eingabe();
  for (auto _ : state) {
    std::size_t n = 0;
    Zeilenleser leser([&](std::string z) { n += z.size(); });
    for (std::size_t i = 0; i < text.size(); i += Zeilenleser::kBlock)
      leser.Fuege(std::string_view(text).substr(i, Zeilenleser::kBlock));
    leser.Ende();
    benchmark::DoNotOptimize(n);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ZeilenleserAllein)->Unit(benchmark::kMillisecond);

// Der ganze Weg einer Aufgabe: Blöcke, Zeilen, Fehlerleser::Lies mit allen eingebauten Mustern.
void ZeilenleserUndFehlerleser(benchmark::State& state) {
  std::vector<protocols::Verweis<protocol::Fehlermuster>> liste;
  for (const char* n : kNamen)
    liste.emplace_back(protocol::Fehlermuster{std::string(n), {}});
  const auto muster =
      Fehlerleser::Uebersetze(protocols::Feld<protocols::Verweis<protocol::Fehlermuster>>(std::move(liste)));
  const std::string& text = Eingabe();
  std::size_t diagnosen = 0;
  for (auto _ : state) {
    diagnosen = 0;
    Zeilenleser leser(
        [&](std::string z) { diagnosen += Fehlerleser::Lies(z, muster, "/w", "erstellen:b").has_value(); });
    for (std::size_t i = 0; i < text.size(); i += Zeilenleser::kBlock)
      leser.Fuege(std::string_view(text).substr(i, Zeilenleser::kBlock));
    leser.Ende();
  }
  state.counters["Diagnosen"] = static_cast<double>(diagnosen);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ZeilenleserUndFehlerleser)->Unit(benchmark::kMillisecond);

// Wie Fehlerleser::Lies: RE2 fragt erst ohne Gruppen, PCRE2 sucht gleich mit ihnen.
bool Sucht(const base::Re2Muster& m, std::string_view zeile) {
  return m.Trifft(zeile) && m.Finde(zeile);
}
bool Sucht(const base::Pcre2Muster& m, std::string_view zeile) {
  return m.Finde(zeile).has_value();
}

// Nur die Ausdrücke über den fertigen Zeilen: RE2 gegen PCRE2 mit JIT.
template <class Muster, class Optionen>
void Ausdruecke(benchmark::State& state, bool jit) {
  Optionen optionen;
  optionen.ignoriereFall = true;
  if constexpr (std::is_same_v<Optionen, base::Pcre2Optionen>)
    optionen.jit = jit;
  std::vector<Muster> muster;
  for (auto a : Ausdruecke())
    muster.emplace_back(a, optionen);
  const auto& zeilen = Zeilen();
  std::size_t treffer = 0;
  for (auto _ : state) {
    treffer = 0;
    for (const auto& z : zeilen) {
      const std::string_view zeile = base::SchneideUtf16(z, Fehlerleser::kMaxZeile);
      for (const auto& m : muster)
        if (Sucht(m, zeile)) {
          ++treffer;
          break;
        }
    }
  }
  state.counters["Treffer"] = static_cast<double>(treffer);
  state.counters["Zeilen"] = static_cast<double>(zeilen.size());
}
void Re2Ausdruecke(benchmark::State& state) {
  Ausdruecke<base::Re2Muster, base::Re2Optionen>(state, false);
}
void Pcre2JitAusdruecke(benchmark::State& state) {
  Ausdruecke<base::Pcre2Muster, base::Pcre2Optionen>(state, true);
}
BENCHMARK(Re2Ausdruecke)->Unit(benchmark::kMillisecond);
BENCHMARK(Pcre2JitAusdruecke)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("Re2Ausdruecke", "Pcre2JitAusdruecke");
    s.Verhaeltnis("ZeilenleserUndFehlerleser", "Pcre2JitAusdruecke");
    s.Verhaeltnis("ZeilenleserAllein", "ZeilenleserUndFehlerleser");
  });
}
