// Ebenen und sichtbare Reihenfolge neben FriBidi im selben Lauf, je auf 20000 kurzen Texten von 3 bis
// 40 Zeichen (die Grösse von Beschriftungen) und einem Absatz von 100000 Zeichen:
// - Kurz, Lang: zufällig gemischt aus Latein, Arabisch, Hebräisch, Devanagari, CJK, Ziffern,
//   Satzzeichen, Klammern und Isolaten;
// - KurzEcht, LangEcht: echter Text, Wörter der Hunspell-Wörterbücher von Debian (Hebräisch,
//   Arabisch, Russisch, Englisch; zur Laufzeit gelesen) gemischt mit Zahlen samt Trennern, Klammern
//   und Satzzeichen.
// Beide Seiten bekommen dieselben Texte; FriBidi seine Felder vorab angelegt, es rechnet also ohne
// Anlegen je Text. Ziel auf echtem Text: höchstens die Zeit von FriBidi, kurz wie lang.

#include <benchmark/benchmark.h>

#include <fribidi/fribidi.h>
#include "bench/Zeitsammler.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "base/Zufallsfolge.h"
#include "text/BidiAlgorithm.h"

namespace {

using Text = std::vector<std::int32_t>;

// Ein Wort einer zufälligen Schrift oder ein Zeichen dazwischen.
void HaengeAn(velmor::base::Zufallsfolge& z, Text& t) {
  static const char32_t* const woerter[] = {U"Hallo",
                                            U"world",
                                            U"Datei",
                                            U"\u0645\u0631\u062D\u0628\u0627",
                                            U"\u0627\u0644\u0639\u0631\u0628\u064A\u0629",
                                            U"\u05E9\u05DC\u05D5\u05DD",
                                            U"\u05D0\u05D1\u05D2",
                                            U"\u0928\u092E\u0938\u094D\u0924\u0947",
                                            U"\u6587\u4EF6",
                                            U"123",
                                            U"4.5%",
                                            U"\u0661\u0662\u0663",
                                            U"(",
                                            U")",
                                            U"[",
                                            U"]",
                                            U" ",
                                            U" ",
                                            U", ",
                                            U"! ",
                                            U"-",
                                            U"\u2067",
                                            U"\u2069",
                                            U"\u200F",
                                            U"\u064B"};
  const auto n = sizeof woerter / sizeof *woerter;
  for (const char32_t* c = woerter[z.Naechste() % n]; *c; ++c)
    t.push_back(static_cast<std::int32_t>(*c));
}

const std::vector<Text>& Kurze() {
  static const std::vector<Text> texte = [] {
    velmor::base::Zufallsfolge z(7102);
    std::vector<Text> v(20000);
    for (auto& t : v) {
      const std::size_t laenge = 3 + z.Naechste() % 38;
      while (t.size() < laenge)
        HaengeAn(z, t);
      t.resize(laenge);
    }
    return v;
  }();
  return texte;
}

const std::vector<Text>& Lang() {
  static const std::vector<Text> texte = [] {
    velmor::base::Zufallsfolge z(100000);
    Text t;
    while (t.size() < 100000)
      HaengeAn(z, t);
    t.resize(100000);
    return std::vector<Text>{t};
  }();
  return texte;
}

// Die Wörter eines Hunspell-Wörterbuchs: ohne die Zählzeile, jedes ohne seine Affixmarken hinter
// "/". Das arabische ist aus mehreren Listen zusammengesetzt; ihre Kopfzeilen (":::" und der Name
// der Liste) fallen weg.
std::vector<Text> Woerterbuch(const char* name) {
  std::ifstream ein(std::string("/usr/share/hunspell/") + name + ".dic");
  std::vector<Text> woerter;
  std::string zeile;
  std::getline(ein, zeile);
  bool kopf = false;
  while (std::getline(ein, zeile)) {
    zeile = zeile.substr(0, zeile.find_first_of("/\t "));
    if (zeile.rfind("::", 0) == 0) {
      kopf = !kopf;
      continue;
    }
    if (kopf || zeile.empty())
      continue;
    Text w;
    for (std::size_t p = 0; p < zeile.size();)
      w.push_back(static_cast<std::int32_t>(velmor::base::LiesCodepunkt(zeile, p)));
    woerter.push_back(std::move(w));
  }
  return woerter;
}

// Wörter aus vier Sprachen, dazwischen Leerzeichen, Satzzeichen, Zahlen und Klammern. Ein Text hat
// eine Hauptsprache; jedes vierte Wort kommt im Mittel aus einer anderen.
class Wortmischer {
 public:
  Wortmischer() {
    for (const char* name : {"he_IL", "ar", "ru_RU", "en_US"})
      sprachen_.push_back(Woerterbuch(name));
  }
  bool Vollstaendig() const {
    for (const auto& s : sprachen_)
      if (s.empty())
        return false;
    return true;
  }
  // Hängt Wörter an t, bis es mindestens laenge Zeichen hat.
  void Fuelle(velmor::base::Zufallsfolge& z, Text& t, std::size_t laenge) const {
    const std::size_t haupt = Zahl(z, sprachen_.size());
    while (t.size() < laenge) {
      if (!t.empty())
        Trenner(z, t);
      switch (Zahl(z, 12)) {
        case 0:
          Nummer(z, t);
          break;
        case 1:
          HaengeAn(t, U"(");
          Wort(z, t, haupt);
          HaengeAn(t, U")");
          break;
        case 2:
          HaengeAn(t, U"[");
          Nummer(z, t);
          HaengeAn(t, U"]");
          break;
        default:
          Wort(z, t, haupt);
      }
    }
  }

 private:
  // Aus den oberen Bits: die unteren einer Kongruenzfolge wiederholen sich rasch.
  static std::size_t Zahl(velmor::base::Zufallsfolge& z, std::size_t n) {
    return static_cast<std::size_t>(z.Naechste() >> 33) % n;
  }
  static void HaengeAn(Text& t, const char32_t* s) {
    for (; *s; ++s)
      t.push_back(static_cast<std::int32_t>(*s));
  }
  void Wort(velmor::base::Zufallsfolge& z, Text& t, std::size_t haupt) const {
    const std::size_t sprache = Zahl(z, 4) == 0 ? Zahl(z, sprachen_.size()) : haupt;
    const auto& liste = sprachen_[sprache];
    const Text& w = liste[Zahl(z, liste.size())];
    t.insert(t.end(), w.begin(), w.end());
  }
  // Eine Zahl, n steht für eine Gruppe von 1 bis 4 Ziffern.
  static void Nummer(velmor::base::Zufallsfolge& z, Text& t) {
    static const char32_t* const formen[] = {U"n",  U"n.n", U"n,n", U"n:n", U"-n",
                                             U"+n", U"n%",  U"$n",  U"#n",  U"n/n"};
    for (const char32_t* c = formen[Zahl(z, sizeof formen / sizeof *formen)]; *c; ++c) {
      if (*c != 'n') {
        t.push_back(static_cast<std::int32_t>(*c));
        continue;
      }
      for (std::size_t stellen = 1 + Zahl(z, 4); stellen > 0; --stellen)
        t.push_back(static_cast<std::int32_t>('0' + Zahl(z, 10)));
    }
  }
  static void Trenner(velmor::base::Zufallsfolge& z, Text& t) {
    static const char32_t* const trenner[] = {U" ",   U" ",   U" ",  U" ",  U" ",   U" ",  U" ",
                                              U", ",  U". ",  U": ", U"; ", U"! ",  U"? ", U" - ",
                                              U" \"", U"\" ", U" '", U"' ", U"... "};
    HaengeAn(t, trenner[Zahl(z, sizeof trenner / sizeof *trenner)]);
  }

  std::vector<std::vector<Text>> sprachen_;
};

const Wortmischer& Mischer() {
  static const Wortmischer mischer;
  return mischer;
}

const std::vector<Text>& KurzeEcht() {
  static const std::vector<Text> texte = [] {
    std::vector<Text> v;
    if (!Mischer().Vollstaendig())
      return v;
    velmor::base::Zufallsfolge z(7103);
    v.resize(20000);
    for (auto& t : v) {
      const std::size_t laenge = 3 + (z.Naechste() >> 33) % 38;
      Mischer().Fuelle(z, t, laenge);
      t.resize(laenge);
    }
    return v;
  }();
  return texte;
}

const std::vector<Text>& LangEcht() {
  static const std::vector<Text> texte = [] {
    std::vector<Text> v;
    if (!Mischer().Vollstaendig())
      return v;
    velmor::base::Zufallsfolge z(100001);
    Text t;
    // Sätze von 40 bis 200 Zeichen, jeder mit eigener Hauptsprache.
    while (t.size() < 100000) {
      if (!t.empty())
        t.push_back(' ');
      Mischer().Fuelle(z, t, t.size() + 40 + (z.Naechste() >> 33) % 161);
      t.push_back('.');
    }
    t.resize(100000);
    v.push_back(std::move(t));
    return v;
  }();
  return texte;
}

void Velmor(benchmark::State& state, const std::vector<Text>& (*texte)()) {
  if (texte().empty()) {
    state.SkipWithError("Wörterbücher fehlen (hunspell-he, hunspell-ar, hunspell-ru, hunspell-en-us)");
    return;
  }
  std::int64_t zeichen = 0;
  for (auto _ : state)
    for (const Text& t : texte()) {
      benchmark::DoNotOptimize(velmor::text::BidiAlgorithm::Resolve(t, -1));
      zeichen += static_cast<std::int64_t>(t.size());
    }
  state.SetItemsProcessed(zeichen);
}

void FriBidi(benchmark::State& state, const std::vector<Text>& (*texte)()) {
  if (texte().empty()) {
    state.SkipWithError("Wörterbücher fehlen (hunspell-he, hunspell-ar, hunspell-ru, hunspell-en-us)");
    return;
  }
  std::size_t laengster = 0;
  for (const Text& t : texte())
    laengster = std::max(laengster, t.size());
  std::vector<FriBidiCharType> typen(laengster);
  std::vector<FriBidiBracketType> klammern(laengster);
  std::vector<FriBidiLevel> ebenen(laengster);
  std::vector<FriBidiStrIndex> abbildung(laengster);
  std::int64_t zeichen = 0;
  for (auto _ : state)
    for (const Text& t : texte()) {
      const auto* text = reinterpret_cast<const FriBidiChar*>(t.data());
      const auto n = static_cast<FriBidiStrIndex>(t.size());
      fribidi_get_bidi_types(text, n, typen.data());
      fribidi_get_bracket_types(text, n, typen.data(), klammern.data());
      FriBidiParType richtung = FRIBIDI_PAR_ON;
      benchmark::DoNotOptimize(
          fribidi_get_par_embedding_levels_ex(typen.data(), klammern.data(), n, &richtung, ebenen.data()));
      for (FriBidiStrIndex i = 0; i < n; ++i)
        abbildung[i] = i;
      benchmark::DoNotOptimize(
          fribidi_reorder_line(0, typen.data(), n, 0, richtung, ebenen.data(), nullptr, abbildung.data()));
      zeichen += n;
    }
  state.SetItemsProcessed(zeichen);
}

}  // namespace

BENCHMARK_CAPTURE(Velmor, Kurz, Kurze)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FriBidi, Kurz, Kurze)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Velmor, Lang, Lang)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FriBidi, Lang, Lang)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Velmor, KurzEcht, KurzeEcht)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FriBidi, KurzEcht, KurzeEcht)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Velmor, LangEcht, LangEcht)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FriBidi, LangEcht, LangEcht)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("Velmor/Kurz", "FriBidi/Kurz");
    s.Verhaeltnis("Velmor/Lang", "FriBidi/Lang");
    s.Verhaeltnis("Velmor/KurzEcht", "FriBidi/KurzEcht");
    s.Verhaeltnis("Velmor/LangEcht", "FriBidi/LangEcht");
  });
}
