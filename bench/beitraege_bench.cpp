// Menüs und Tastendrücke über einigen tausend Beiträgen mit Bedingungen, wie die Anwendung sie bei
// jeder Änderung der Kontextwerte neu baut. Keine Bibliothek tut dasselbe; verglichen wird darum mit
// der einfachen Form derselben Arbeit im selben Lauf: jede Bedingung bei jedem Bau neu lesen und
// auswerten (ohne Menübau), und die Belegungen eines Drucks in einer Liste suchen. Am Ende stehen
// die Verhältnisse der Zeiten.

#include <benchmark/benchmark.h>

#include "bench/Zeitsammler.h"

#include <string>
#include <vector>

#include "base/Zufallsfolge.h"
#include "studio/core/BeitragsRegister.h"

namespace {

using namespace velmor::studio;
using namespace velmor::studio::core;

constexpr int kMenueeintraege = 3000;
constexpr int kKontexteintraege = 600;
constexpr int kBelegungen = 3000;
constexpr int kBedingungen = 120;

const char* const kMenues[] = {"datei",     "bearbeiten", "ansicht",   "git",         "projekt",
                               "erstellen", "debuggen",   "test",      "analysieren", "extras",
                               "fenster",   "hilfe",      "werkzeuge", "daten"};
const char* const kUnter[] = {"", "/neu", "/oeffnen", "/erweitert", "/gehezu/tief"};

std::string Bedingung(int i) {
  switch (i % 4) {
    case 0:
      return "editorOffen && dateiendung == 'cpp" + std::to_string(i % 7) + "'";
    case 1:
      return "!debuggen.laeuft || schluessel" + std::to_string(i) + " == " + std::to_string(i % 3);
    case 2:
      return "arbeitsordnerOffen && (sprache.definition || aufgabeLaeuft)";
    default:
      return "ansichtFokus == 'baum" + std::to_string(i) + "' || knotenKontext";
  }
}

struct Aufbau {
  BefehlsRegister befehle;
  BeitragsRegister beitraege{befehle};
  KontextWerte kontext;
  std::vector<protocol::MenueBeitrag> menues;
  std::vector<Taste> druecke;
  struct Belegung {
    std::string text;
    std::string befehl;
    std::optional<protocol::WennAusdruck> wenn;
  };
  std::vector<Belegung> liste;

  Aufbau() {
    velmor::base::Zufallsfolge folge(4711);
    auto zahl = [&](int bis) {
      return static_cast<int>((folge.Naechste() >> 33) % static_cast<unsigned>(bis));
    };
    protocol::Manifest m;
    m.Id = "bench";
    std::vector<protocol::BefehlsBeitrag> erklaert;
    for (int i = 0; i < kMenueeintraege + kKontexteintraege; ++i)
      erklaert.push_back({"b" + std::to_string(i),
                          "Befehl " + std::to_string(zahl(100000)),
                          {},
                          {},
                          i % 5 == 0 ? std::optional(Bedingung(zahl(kBedingungen))) : std::nullopt});
    for (int i = 0; i < kMenueeintraege; ++i) {
      const std::string ort =
          std::string("hauptmenue/") + kMenues[zahl(std::size(kMenues))] + kUnter[zahl(std::size(kUnter))];
      menues.push_back({ort, "b" + std::to_string(i),
                        "g" + std::to_string(zahl(6)) + "@" + std::to_string(zahl(20)),
                        i % 3 ? std::optional(Bedingung(zahl(kBedingungen))) : std::nullopt});
    }
    for (int i = 0; i < kKontexteintraege; ++i)
      menues.push_back({"kontext/editor", "b" + std::to_string(kMenueeintraege + i),
                        "g" + std::to_string(zahl(4)), std::optional(Bedingung(zahl(kBedingungen)))});
    const char* const kNamen[] = {"A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "K",     "L",
                                  "M",  "N",  "O",  "P",  "R",  "S",  "T",  "U",  "W",     "F1",
                                  "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "Enter", "Tab"};
    std::vector<protocol::KuerzelBeitrag> kuerzel;
    for (int i = 0; kuerzel.size() < kBelegungen; ++i) {
      const auto mod = static_cast<Modifikator>(1 + zahl(15));
      const Taste erste{mod, kNamen[zahl(std::size(kNamen))]};
      std::string text = Tastenkuerzel::Text(erste);
      // Ein Viertel der Kürzel aus zwei Tasten, alle mit Strg+Alt+Q davor.
      if (i % 4 == 0)
        text = "Strg+Alt+Q " + text;
      kuerzel.push_back({"b" + std::to_string(i), text, Bedingung(zahl(kBedingungen))});
    }
    m.Beitraege.Befehle = erklaert;
    m.Beitraege.Menues = menues;
    m.Beitraege.Kuerzel = kuerzel;
    beitraege.Fuege(m);
    for (const auto& k : kuerzel) {
      std::optional<protocol::WennAusdruck> wenn;
      std::string meldung;
      protocol::WennAusdruck::TryLies(*k.Wenn, wenn, meldung);
      liste.push_back({Tastenkuerzel::Text(*Tastenkuerzel::Lies(k.Taste)), k.Befehl, std::move(wenn)});
      druecke.push_back(Tastenkuerzel::Lies(k.Taste)->back());
    }
    kontext.Setze("editorOffen", true);
    kontext.Setze("dateiendung", "cpp3");
    kontext.Setze("arbeitsordnerOffen", true);
    kontext.Setze("aufgabeLaeuft", true);
    for (int i = 0; i < kBedingungen; i += 3)
      kontext.Setze("schluessel" + std::to_string(i), i % 3);
  }
};

Aufbau& Daten() {
  static Aufbau aufbau;
  return aufbau;
}

// Jeder Bau folgt einer Änderung der Kontextwerte.
void BaueMenue(benchmark::State& state, const char* ort, int eintraege) {
  Aufbau& a = Daten();
  bool offen = false;
  for (auto _ : state) {
    a.kontext.Setze("debuggen.laeuft", offen = !offen);
    auto menue = a.beitraege.Menue(ort, &a.kontext);
    benchmark::DoNotOptimize(menue);
  }
  state.SetItemsProcessed(state.iterations() * eintraege);
}
BENCHMARK_CAPTURE(BaueMenue, Hauptmenue, "hauptmenue", kMenueeintraege)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BaueMenue, Kontextmenue, "kontext/editor", kKontexteintraege)
    ->Unit(benchmark::kMicrosecond);

// Die einfache Form: jede Bedingung jedes Eintrags des Hauptmenüs bei jedem Bau neu gelesen.
void BedingungenNeuGelesen(benchmark::State& state) {
  Aufbau& a = Daten();
  const auto nachschlagen = a.kontext.Nachschlagen();
  for (auto _ : state) {
    int gilt = 0;
    for (const auto& m : a.menues) {
      if (!m.Wenn || m.Ort.starts_with("kontext/"))
        continue;
      std::optional<protocol::WennAusdruck> wenn;
      std::string meldung;
      if (protocol::WennAusdruck::TryLies(*m.Wenn, wenn, meldung))
        gilt += wenn->Gilt(nachschlagen);
    }
    benchmark::DoNotOptimize(gilt);
  }
  state.SetItemsProcessed(state.iterations() * kMenueeintraege);
}
BENCHMARK(BedingungenNeuGelesen)->Unit(benchmark::kMillisecond);

void Druecke(benchmark::State& state) {
  Aufbau& a = Daten();
  std::size_t i = 0;
  for (auto _ : state) {
    const Taste& t = a.druecke[i++ % a.druecke.size()];
    auto ergebnis = a.beitraege.Kuerzel().Druecke(t.Name, t.Mod, &a.kontext);
    benchmark::DoNotOptimize(ergebnis);
  }
}
BENCHMARK(Druecke);

// Die einfache Form: alle Belegungen in einer Liste, von hinten durchsucht.
void DrueckeListe(benchmark::State& state) {
  Aufbau& a = Daten();
  const auto nachschlagen = a.kontext.Nachschlagen();
  std::size_t i = 0;
  for (auto _ : state) {
    const Taste& t = a.druecke[i++ % a.druecke.size()];
    const std::string text = Tastenkuerzel::Text(t);
    const std::string* befehl = nullptr;
    for (auto b = a.liste.rbegin(); b != a.liste.rend() && !befehl; ++b)
      if (b->text == text && (!b->wenn || b->wenn->Gilt(nachschlagen)))
        befehl = &b->befehl;
    benchmark::DoNotOptimize(befehl);
  }
}
BENCHMARK(DrueckeListe);

}  // namespace

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BaueMenue/Hauptmenue", "BedingungenNeuGelesen");
    s.Verhaeltnis("Druecke", "DrueckeListe");
  });
}
