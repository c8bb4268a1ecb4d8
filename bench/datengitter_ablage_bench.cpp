// Kopieren und Einfügen im Datengitter über 100 000 Paketzeilen von dpkg-query in zehn Spalten:
// die Tabellenausgabe der gewählten Zeilen neben demselben Text mit einem blossen std::string
// gebaut; Zerlege und PasteText über 100 000 Zeilen neben dem Teilen mit std::string_view (und
// dem Zuweisen der Werte an die Felder, das das Einfügen ebenfalls tut). Ziel: höchstens das
// Doppelte der blossen Schleifen.
//
// Die blossen Schleifen tun dieselbe Arbeit in einfachem Code: dieselben Feld- und Zeilenregeln,
// Zeilenenden mit einer Schleife über die Zeichen gesucht (find_first_of prüft jedes Zeichen gegen
// die Menge und kostete allein mehr als das halbe Teilen). Der Aufbau prüft, dass der blosse Text
// dem des Gitters gleicht und das Einfügen dieselben Werte gibt.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/Kultur.h"
#include "bench/Zeitsammler.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridSpaltenarten.h"
#include "ui/controls/datagrid/Tabellenausgabe.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/BindingPath.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Zeichenkette.h"

namespace {

using namespace velmor;
using namespace velmor::ui;

// The package list is repeated until this many rows exist, and the paste check in Aufbau
// multiplies it by the ten columns, giving 1,000,000 values.
constexpr std::int32_t kZeilen = 100'000;
// Number of text columns; Groesse is the tenth. It has to agree with the text fields in the
// dpkg-query format and with the entries of kNamen, because all of them are addressed by the same
// index.
constexpr int kTexte = 9;

class Paket final : public VelmorObject {
 public:
  std::string Text[kTexte];
  std::int64_t Groesse = 0;
};

// Reads each package once, then builds the rows by going round that list.
std::vector<Ref<Paket>> Pakete() {
  // The single quotes keep the shell from expanding ${Package}, and the doubled backslashes let
  // dpkg-query itself turn \t and \n into tab and line end.
  FILE* ein = ::popen(
      "dpkg-query -W -f='${Package}\\t${Version}\\t${Architecture}\\t${Section}\\t${Priority}\\t${Source}\\t"
      "${Maintainer}\\t${Status}\\t${Homepage}\\t${Installed-Size}\\n'",
      "r");
  // popen fails here only if the pipe or the shell process cannot be created. A missing dpkg-query
  // shows up as empty output and is caught by the check after the loop.
  if (!ein)
    throw std::runtime_error("dpkg-query lässt sich nicht starten");
  std::vector<Ref<Paket>> pakete;
  char zeile[8192];
  while (std::fgets(zeile, sizeof zeile, ein)) {
    std::string_view z(zeile);
    if (!z.empty() && z.back() == '\n')
      z.remove_suffix(1);
    auto p = Neu<Paket>();
    // Each round cuts one field off the front, so after nine rounds z holds only the size. A line
    // with too few tabs leaves its remaining texts empty.
    for (int k = 0; k < kTexte; ++k) {
      const std::size_t t = z.find('\t');
      if (t == std::string_view::npos)
        break;
      p->Text[k] = std::string(z.substr(0, t));
      z.remove_prefix(t + 1);
    }
    // An empty or non-numeric size field leaves Groesse at its initial 0.
    std::from_chars(z.data(), z.data() + z.size(), p->Groesse);
    pakete.push_back(std::move(p));
  }
  ::pclose(ein);
  if (pakete.empty())
    throw std::runtime_error("dpkg-query nennt keine Pakete");
  std::vector<Ref<Paket>> zeilen;
  zeilen.reserve(kZeilen);
  // Eigene Objekte je Zeile: das Einfügen schreibt in sie.
  for (std::int32_t i = 0; i < kZeilen; ++i) {
    // With 3 packages, rows 0, 3, 6 and so on would be copies of package 0.
    const Paket& vorlage = *pakete[static_cast<std::size_t>(i) % pakete.size()];
    auto p = Neu<Paket>();
    for (int k = 0; k < kTexte; ++k)
      p->Text[k] = vorlage.Text[k];
    p->Groesse = vorlage.Groesse;
    zeilen.push_back(std::move(p));
  }
  return zeilen;
}

// Shared state of all benchmarks here. The constructor proves that grid and plain loops yield the
// same bytes before anything is timed; a mismatch throws, since a ratio between different results
// would mean nothing.
struct Aufbau {
  // Members are initialised in declaration order, so the dispatcher exists before the grid is
  // created.
  std::shared_ptr<Dispatcher> dispatcher = Dispatcher::Erzeuge();
  Ref<DataGrid> gitter = Neu<DataGrid>();
  std::shared_ptr<ObservableCollection> liste = std::make_shared<ObservableCollection>();
  std::vector<Ref<Paket>> zeilen = Pakete();

  Aufbau() {
    Textanzeige::TrageEin();
    BaueGitter();
    if (Kopie() != BlosseKopie())
      throw std::runtime_error("Der blosse Text weicht von der Kopie des Gitters ab");
    // Einfügen der eigenen Kopie ändert nichts; die blosse Schleife ebenso.
    const std::string text = Kopie();
    // The paste has to start at the first cell, because the next check expects all 100,000 × 10
    // values to be written.
    gitter->KlickeZelle(0, 0, false, ModifierKeys::None, false);
    if (gitter->PasteText(std::string_view(text)) != kZeilen * (kTexte + 1) || Kopie() != text)
      throw std::runtime_error("Einfügen der Kopie ändert die Werte");
    BlossesEinfuegen(text);
    if (Kopie() != text)
      throw std::runtime_error("Das blosse Einfügen ändert die Werte");
    // The benchmarks call Kopie without selecting anything themselves, so the setup ends with
    // every row selected.
    gitter->SelectAll();
  }
  void BaueGitter() {
    static const char* const kNamen[] = {"Paket",  "Version",  "Architektur", "Abschnitt", "Vorrang",
                                         "Quelle", "Betreuer", "Status",      "Heimat"};
    for (int k = 0; k < kTexte; ++k) {
      auto s = Neu<DataGridTextColumn>();
      s->SetHeader(Neu<Zeichenkette>(kNamen[k]));
      // Both lambdas capture k by value because they are called long after the loop variable is
      // gone. The setter is what a paste writes through.
      s->SetBinding(
          Zellbindung<>::Aus<Paket, std::string>(BindingPath::Stufe<Paket, std::string>(
                                                     kNamen[k], [k](Paket& p) { return p.Text[k]; },
                                                     [k](Paket& p, const std::string& w) { p.Text[k] = w; }),
                                                 true));
      gitter->Columns().Add(s);
    }
    // Added last so that the number is the tenth field, as in BlosseKopie and BlossesEinfuegen.
    auto g = Neu<DataGridTextColumn>();
    g->SetHeader(Neu<Zeichenkette>("Groesse"));
    g->SetBinding(
        Zellbindung<>::Aus<Paket, std::int64_t>(BindingPath::Stufe<Paket, std::int64_t>(
                                                    "Groesse", [](Paket& p) { return p.Groesse; },
                                                    [](Paket& p, const std::int64_t& w) { p.Groesse = w; }),
                                                true));
    gitter->Columns().Add(g);
    // The list refers to the same objects as zeilen, so a paste into the grid changes the very
    // fields the plain loops read.
    for (const auto& p : zeilen)
      liste->Add(p);
    gitter->SetSelectionMode(SelectionMode::Extended);
    gitter->SetItemsSource(liste);
    gitter->SelectAll();
  }
  ~Aufbau() {
    // Queued work runs while the grid still exists. The grid is then released explicitly, since as
    // a member it would otherwise outlive the Dispose call.
    dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
    gitter.reset();
    dispatcher->Dispose();
  }
  std::string Kopie() {
    // Built anew on every call, so its construction is part of the measured time.
    Tabellenausgabe t(*gitter, Tabellenausgabe::kTabs, u'\t', base::Kultur::Aktuell());
    std::string s;
    bool ab = false;
    t.Schreibe(true, false, s, DataGrid::kMaxKopierZeichen, DataGrid::kMaxKopierZeilen, ab);
    return s;
  }
  // Derselbe Text aus den Feldern, ohne Gitter: Werte anhängen, Tabulator, LF und CR darin zu
  // Leerzeichen, Tabulatoren dazwischen, CR LF zwischen den Zeilen.
  std::string BlosseKopie() const {
    std::string s;
    bool erste = true;
    for (const auto& p : zeilen) {
      if (!erste)
        s += "\r\n";
      erste = false;
      for (int k = 0; k < kTexte; ++k) {
        // Marks where the new value begins, so that the replacement leaves the separators already
        // written alone. A value "1<tab>2" becomes "1 2".
        const std::size_t alt = s.size();
        s += p->Text[k];
        for (std::size_t i = alt; i < s.size(); ++i)
          if (s[i] == '\t' || s[i] == '\r' || s[i] == '\n')
            s[i] = ' ';
        s.push_back('\t');
      }
      // The longest int64_t takes 20 characters including the sign. to_chars writes no terminating
      // zero, so the returned end pointer limits the append.
      char zahl[24];
      s.append(zahl, std::to_chars(zahl, zahl + sizeof zahl, p->Groesse).ptr);
    }
    return s;
  }
  // Dasselbe ohne Gitter: teilen und jeden Wert seinem Feld zuweisen (die Zahl gelesen).
  void BlossesEinfuegen(std::string_view rest) const {
    // Rows and text lines advance together; the loop ends with whichever runs out first.
    for (const auto& p : zeilen) {
      std::size_t e = 0;
      while (e < rest.size() && rest[e] != '\r' && rest[e] != '\n')
        ++e;
      std::string_view zeile = rest.substr(0, e);
      for (int k = 0; k < kTexte; ++k) {
        // Without a tab, substr takes the whole remainder and the line becomes empty, so later
        // fields of a short line are assigned empty strings. "a<tab>b" gives "a", "b", then empty
        // texts.
        const std::size_t t = zeile.find('\t');
        p->Text[k].assign(zeile.substr(0, t));
        zeile.remove_prefix(t == std::string_view::npos ? zeile.size() : t + 1);
      }
      std::from_chars(zeile.data(), zeile.data() + zeile.size(), p->Groesse);
      // The last line has no line end; without this exit rest[e] would be read past the text.
      if (e >= rest.size())
        break;
      // CR LF counts as one line end: for "x\r\ny", e is 1 and three characters are removed. A
      // lone CR or LF removes just itself.
      rest.remove_prefix(e + (rest[e] == '\r' && e + 1 < rest.size() && rest[e + 1] == '\n' ? 2 : 1));
    }
  }
};

// Built on the first call, which each benchmark makes before its timed loop, so the setup is not
// measured. The pastes write back the values already there, so the data stays the same between
// benchmarks.
Aufbau& Gemeinsam() {
  static Aufbau a;
  return a;
}

void BM_Kopieren(benchmark::State& state) {
  Aufbau& a = Gemeinsam();
  std::size_t laenge = 0;
  for (auto _ : state) {
    const std::string s = a.Kopie();
    laenge = s.size();
    benchmark::DoNotOptimize(s.data());
  }
  state.SetLabel(std::to_string(laenge / 1024) + " KiB");
}
BENCHMARK(BM_Kopieren)->Unit(benchmark::kMillisecond);

void BM_BlossesKopieren(benchmark::State& state) {
  Aufbau& a = Gemeinsam();
  for (auto _ : state) {
    const std::string s = a.BlosseKopie();
    benchmark::DoNotOptimize(s.data());
  }
}
BENCHMARK(BM_BlossesKopieren)->Unit(benchmark::kMillisecond);

void BM_Zerlege(benchmark::State& state) {
  const std::string text = Gemeinsam().Kopie();
  for (auto _ : state) {
    bool ab = false;
    const Tabellentext t = DataGrid::Zerlege(text, ab);
    benchmark::DoNotOptimize(t.Werte.data());
  }
}
BENCHMARK(BM_Zerlege)->Unit(benchmark::kMillisecond);

void BM_BlossesZerlegen(benchmark::State& state) {
  const std::string text = Gemeinsam().Kopie();
  for (auto _ : state) {
    // Both vectors are created inside the loop so that their allocation and growth are timed on
    // each pass. The views point into text, which outlives them.
    std::vector<std::string_view> werte;
    std::vector<std::size_t> anfaenge;
    std::string_view rest(text);
    // A line end at the very end of the text leaves rest empty and therefore adds no further line.
    while (!rest.empty()) {
      std::size_t e = 0;
      while (e < rest.size() && rest[e] != '\r' && rest[e] != '\n')
        ++e;
      std::string_view zeile = rest.substr(0, e);
      // Index of the line's first value: 0, 10, 20 and so on for ten columns.
      anfaenge.push_back(werte.size());
      // Runs at least once, so an empty line yields one empty value, and "a<tab>" yields "a" and
      // an empty one.
      for (;;) {
        const std::size_t t = zeile.find('\t');
        werte.push_back(zeile.substr(0, t));
        if (t == std::string_view::npos)
          break;
        zeile.remove_prefix(t + 1);
      }
      if (e >= rest.size())
        break;
      rest.remove_prefix(e + (rest[e] == '\r' && e + 1 < rest.size() && rest[e + 1] == '\n' ? 2 : 1));
    }
    benchmark::DoNotOptimize(werte.data());
  }
}
BENCHMARK(BM_BlossesZerlegen)->Unit(benchmark::kMillisecond);

void BM_Einfuegen(benchmark::State& state) {
  Aufbau& a = Gemeinsam();
  const std::string text = a.Kopie();
  std::int32_t geschrieben = 0;
  for (auto _ : state) {
    // Each paste needs the first cell as its starting point again; the click is timed along with
    // it.
    a.gitter->KlickeZelle(0, 0, false, ModifierKeys::None, false);
    geschrieben = a.gitter->PasteText(std::string_view(text));
  }
  state.SetLabel(std::to_string(geschrieben) + " Werte");
}
BENCHMARK(BM_Einfuegen)->Unit(benchmark::kMillisecond);

void BM_BlossesEinfuegen(benchmark::State& state) {
  Aufbau& a = Gemeinsam();
  const std::string text = a.Kopie();
  for (auto _ : state) {
    a.BlossesEinfuegen(text);
    benchmark::DoNotOptimize(a.zeilen.data());
  }
}
BENCHMARK(BM_BlossesEinfuegen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    // The strings must match the registered benchmark names exactly.
    s.Verhaeltnis("BM_Kopieren", "BM_BlossesKopieren");
    s.Verhaeltnis("BM_Zerlege", "BM_BlossesZerlegen");
    s.Verhaeltnis("BM_Einfuegen", "BM_BlossesEinfuegen");
  });
}
