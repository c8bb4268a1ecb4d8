// Das Code-Dokument auf einem Text von 100 000 Zeilen aus echten Quelltexten (den Kopfdateien unter
// /usr/include), neben __gnu_cxx::rope aus libstdc++ im selben Lauf. Der Seil kennt keine
// Zeilentabelle: Zeile und Spalte findet er durch Zählen der Umbrüche von vorn. Jede Mischung tut,
// was ein Editor tut: nach jeder Änderung fragt er nach Zeile und Spalte des Cursors.
//
// Mischungen: Tippen (16 Zeichen nacheinander an einer zufälligen Stelle), Zeilen verschieben (eine
// Zeile löschen und anderswo wieder einfügen), Mehrfachersetzen (zehn Stellen auf einmal) und
// Nachschlagen (ZeileVon und Position an 64 zufälligen Stellen).

#include <benchmark/benchmark.h>

#include <ext/rope>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "base/Zufallsfolge.h"
#include "bench/Zeitsammler.h"
#include "ui/controls/code/CodeDokument.h"

namespace {

using velmor::ui::CodeDokument;
using velmor::ui::CodeErsetzung;
using velmor::ui::TextPuffer;
using Seil = __gnu_cxx::rope<char16_t>;

constexpr int kZeilen = 100000;

const std::u16string& Quelltext() {
  static const std::u16string text = [] {
    std::vector<std::filesystem::path> dateien;
    for (const auto& e : std::filesystem::recursive_directory_iterator("/usr/include"))
      if (e.is_regular_file() && e.path().extension() == ".h")
        dateien.push_back(e.path());
    std::sort(dateien.begin(), dateien.end());
    std::string alles;
    int zeilen = 0;
    for (const auto& pfad : dateien) {
      std::ifstream datei(pfad, std::ios::binary);
      std::string zeile;
      while (zeilen < kZeilen && std::getline(datei, zeile)) {
        alles += zeile;
        alles += '\n';
        ++zeilen;
      }
      if (zeilen >= kZeilen)
        break;
    }
    return velmor::base::Utf8ZuUtf16(velmor::base::BereinigeUtf8(alles));
  }();
  return text;
}

int Zufall(velmor::base::Zufallsfolge& z, int n) {
  return n <= 0 ? 0 : static_cast<int>((z.Naechste() >> 33) % static_cast<std::uint64_t>(n));
}

// Zehn Ersetzungen durch "xyz" an zufälligen Stellen, geordnet, je bis zu drei Einheiten lang und
// ohne Überlappung.
std::vector<CodeErsetzung> ZehnErsetzungen(velmor::base::Zufallsfolge& z, int n) {
  std::vector<int> stellen(10);
  for (int& s : stellen)
    s = Zufall(z, n);
  std::sort(stellen.begin(), stellen.end());
  std::vector<CodeErsetzung> aenderungen;
  for (std::size_t i = 0; i < stellen.size(); ++i)
    aenderungen.push_back(
        {stellen[i], std::min(stellen[i] + 3, i + 1 < stellen.size() ? stellen[i + 1] : n), u"xyz"});
  return aenderungen;
}

// Zeile und Spalte im Seil: Umbrüche von vorn gezählt.
std::pair<int, int> SeilPosition(const Seil& s, int stelle) {
  int zeile = 0, anfang = 0, i = 0;
  for (auto it = s.begin(); i < stelle; ++it, ++i) {
    if (*it == u'\n') {
      ++zeile;
      anfang = i + 1;
    }
  }
  return {zeile, stelle - anfang};
}

// Anfang einer Zeile im Seil, durch Zählen; die Textlänge hinter der letzten.
int SeilZeilenAnfang(const Seil& s, int zeile) {
  if (zeile == 0)
    return 0;
  int gezaehlt = 0, i = 0;
  for (auto it = s.begin(); it != s.end(); ++it, ++i)
    if (*it == u'\n' && ++gezaehlt == zeile)
      return i + 1;
  return static_cast<int>(s.size());
}

enum class Mischung { Tippen, Zeilen, Mehrfach, Nachschlagen };

void Velmor(benchmark::State& state, Mischung m) {
  CodeDokument d(Quelltext());
  d.Puffer().SetzeRueckgaengigGrenze(100);
  velmor::base::Zufallsfolge z(65);
  for (auto _ : state) {
    const int n = d.Puffer().Laenge();
    switch (m) {
      case Mischung::Tippen: {
        const int p = Zufall(z, n);
        d.Puffer().Waehle(p, p);
        for (int i = 0; i < 16; ++i) {
          const char16_t c = u"abcdefgh ;(){}\n"[i % 15];
          d.Puffer().Ersetze({&c, 1}, TextPuffer::Schrittart::Eingabe);
          benchmark::DoNotOptimize(d.Position(d.Puffer().Caret()));
        }
        break;
      }
      case Mischung::Zeilen: {
        const int zeile = Zufall(z, d.ZeilenAnzahl() - 1);
        const int a = d.ZeilenAnfang(zeile), e = d.ZeilenAnfang(zeile + 1);
        const std::u16string text(d.Puffer().Text().substr(std::size_t(a), std::size_t(e - a)));
        d.Ersetze(a, e, u"");
        benchmark::DoNotOptimize(d.Position(a));
        const int ziel = d.ZeilenAnfang(Zufall(z, d.ZeilenAnzahl() - 1));
        d.Ersetze(ziel, ziel, text);
        benchmark::DoNotOptimize(d.Position(ziel));
        break;
      }
      case Mischung::Mehrfach: {
        const auto aenderungen = ZehnErsetzungen(z, n);
        d.ErsetzeMehrere(aenderungen);
        benchmark::DoNotOptimize(d.Position(d.Puffer().Caret()));
        break;
      }
      case Mischung::Nachschlagen:
        for (int i = 0; i < 64; ++i) {
          benchmark::DoNotOptimize(d.ZeileVon(Zufall(z, n)));
          benchmark::DoNotOptimize(d.Position(Zufall(z, n)));
        }
        break;
    }
  }
}

void Rope(benchmark::State& state, Mischung m) {
  const std::u16string& q = Quelltext();
  Seil s(q.data(), q.size());
  velmor::base::Zufallsfolge z(65);
  for (auto _ : state) {
    const int n = static_cast<int>(s.size());
    switch (m) {
      case Mischung::Tippen: {
        int p = Zufall(z, n);
        for (int i = 0; i < 16; ++i) {
          s.insert(std::size_t(p++), u"abcdefgh ;(){}\n"[i % 15]);
          benchmark::DoNotOptimize(SeilPosition(s, p));
        }
        break;
      }
      case Mischung::Zeilen: {
        const int zeilen = SeilPosition(s, n).first + 1;
        const int zeile = Zufall(z, zeilen - 1);
        const int a = SeilZeilenAnfang(s, zeile), e = SeilZeilenAnfang(s, zeile + 1);
        const Seil text = s.substr(std::size_t(a), std::size_t(e - a));
        s.erase(std::size_t(a), std::size_t(e - a));
        benchmark::DoNotOptimize(SeilPosition(s, a));
        const int ziel = SeilZeilenAnfang(s, Zufall(z, zeilen - 1));
        s.insert(std::size_t(ziel), text);
        benchmark::DoNotOptimize(SeilPosition(s, ziel));
        break;
      }
      case Mischung::Mehrfach: {
        // Von hinten nach vorn, damit die vorderen Stellen gültig bleiben; der Cursor steht danach
        // wie im Dokument hinter der letzten Ersetzung.
        const auto aenderungen = ZehnErsetzungen(z, n);
        int caret = 0;
        for (std::size_t i = aenderungen.size(); i-- > 0;) {
          const auto& a = aenderungen[i];
          s.replace(std::size_t(a.Anfang), std::size_t(a.Ende - a.Anfang), a.Text.data(), a.Text.size());
          caret = i + 1 == aenderungen.size() ? a.Anfang + 3 : caret + 3 - (a.Ende - a.Anfang);
        }
        benchmark::DoNotOptimize(SeilPosition(s, caret));
        break;
      }
      case Mischung::Nachschlagen:
        for (int i = 0; i < 64; ++i) {
          benchmark::DoNotOptimize(SeilPosition(s, Zufall(z, n)).first);
          benchmark::DoNotOptimize(SeilPosition(s, Zufall(z, n)));
        }
        break;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::pair<const char*, Mischung> mischungen[] = {{"Tippen", Mischung::Tippen},
                                                         {"Zeilen", Mischung::Zeilen},
                                                         {"Mehrfach", Mischung::Mehrfach},
                                                         {"Nachschlagen", Mischung::Nachschlagen}};
  for (const auto& [name, m] : mischungen) {
    benchmark::RegisterBenchmark((std::string("Velmor/") + name).c_str(), Velmor, m)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string("Rope/") + name).c_str(), Rope, m)
        ->Unit(benchmark::kMicrosecond);
  }
  return velmor::bench::LaufeUndVergleiche(argc, argv, [&](const velmor::bench::Zeitsammler& s) {
    for (const auto& [name, m] : mischungen)
      s.Verhaeltnis(std::string("Velmor/") + name, std::string("Rope/") + name);
  });
}
