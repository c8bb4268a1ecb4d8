// Ein Inhalt live über einen Baum aus 200 Gruppen gezogen (10 Spalten zu 20 Gruppen, je zwei Inhalte
// mit den Namen von Kopfdateien unter /usr/include), bei 1920 × 1080. Je Zeigerbewegung laufen die
// Ziele, die Wahl und die neue Zeichnung der Führung (Ziel: unter 0,2 ms je Bewegung, nach den ersten
// Bewegungen keine Zuteilung mehr). Daneben eine schlichte Schleife, die dieselben Rechtecke prüft.
// Gezählt: Zuteilungen je Bewegung (BeimZeichnen davon beim Zeichnen), der Anteil der Bewegungen mit
// gewähltem Ziel.

#include <benchmark/benchmark.h>

#include "bench/Zuteilungen.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "ui/controls/docking/DockManager.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/theme/Klar.h"

namespace velmor::ui {
namespace {

constexpr int kSpalten = 10;
constexpr int kZeilen = 20;
constexpr std::size_t kPunkte = 256;

std::vector<std::string> Namen() {
  std::vector<std::string> n;
  std::error_code f;
  for (auto it = std::filesystem::recursive_directory_iterator("/usr/include", f);
       !f && it != std::filesystem::end(it) && n.size() < 2 * kSpalten * kZeilen; it.increment(f))
    if (it->is_regular_file(f) && it->path().extension() == ".h")
      n.push_back(it->path().filename().string());
  std::sort(n.begin(), n.end());
  while (n.size() < 2 * kSpalten * kZeilen)
    n.push_back("datei" + std::to_string(n.size()) + ".h");
  return n;
}

EingabeEreignis Zeiger(EingabeArt art, double x, double y) {
  const ZeigerTasten t = art == EingabeArt::ZeigerLosgelassen ? ZeigerTasten::Keine : ZeigerTasten::Links;
  const ZeigerTasten g = art == EingabeArt::ZeigerBewegt ? ZeigerTasten::Keine : ZeigerTasten::Links;
  return EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus, t, g, ModifierKeys::None, 0, x, y, 0.5f);
}

struct Bereich {
  Ref<DockManager> M;
  std::unique_ptr<EingabeVerwaltung> E;
  std::vector<graphics::Rect> Rechtecke;
  std::vector<graphics::Point> Punkte;
  Ref<DockContent> Gezogen;

  Bereich() {
    Klar::SetzeAlsStandard();
    M = Neu<DockManager>();
    E = std::make_unique<EingabeVerwaltung>(M);
    const std::vector<std::string> namen = Namen();
    std::size_t n = 0;
    auto zeile = Neu<DockSplitPanel>();
    for (int s = 0; s < kSpalten; ++s) {
      auto spalte = Neu<DockSplitPanel>();
      spalte->SetOrientation(Orientation::Vertical);
      for (int z = 0; z < kZeilen; ++z) {
        auto g = Neu<DockTabGroup>();
        for (int i = 0; i < 2; ++i) {
          auto c = Neu<DockPane>();
          c->SetTitle(namen[n++]);
          g->Contents().Add(c);
        }
        spalte->FuegeHinzu(g);
      }
      zeile->FuegeHinzu(spalte);
    }
    M->SetRoot(zeile);
    Layout();
    Zeichne();
    for (const Ref<DockTabGroup>& g : M->Groups())
      Rechtecke.push_back(M->LageIn(*g));
    // Ein Weg über die ganze Fläche, der Mitten, Knöpfe und Lücken trifft.
    for (std::size_t i = 0; i < kPunkte; ++i)
      Punkte.push_back({std::fmod(37.0 + 131.0 * static_cast<double>(i), 1900.0),
                        std::fmod(29.0 + 53.0 * static_cast<double>(i), 1060.0)});
    const Ref<DockTabGroup> erste = M->Groups().front();
    Gezogen = erste->Contents()[1];
    const graphics::Rect r = M->LageIn(*erste->Reiter()[1]);
    E->Verarbeite(Zeiger(EingabeArt::ZeigerGedrueckt, r.X + r.Width / 2, r.Y + r.Height / 2));
    E->Verarbeite(Zeiger(EingabeArt::ZeigerBewegt, r.X + r.Width / 2, r.Y + 200));
  }
  void Layout() { LayoutManager::Aktualisiere(M.get(), 1920, 1080); }
  // Eine Bewegung samt der Zeichnung der Führung: durch die Eingabeverwaltung (mit ihrem Treffertest
  // für das Schweben) oder gleich beim Verwalter, wie sie dort ankommt.
  void Bewege(const graphics::Point& p, int art) {
    if (art != 0) {
      Args->Position = p;
      Args->Handled = false;
      M->ZeigerBewegt(*Args, *M);
    } else {
      E->Verarbeite(Zeiger(EingabeArt::ZeigerBewegt, p.X, p.Y));
    }
    const std::uint64_t z0 = bench::gZuteilungen.load();
    if (art == 2)
      Zeichne();
    else
      ZeichneFuehrung();
    BeimZeichnen += bench::gZuteilungen.load() - z0;
  }
  // Nur die Ebene der Führung neu aufgenommen, in einem eigenen Durchgang.
  void ZeichneFuehrung() {
    M->NimmSchmutzBereich();
    K.Open(Liste);
    M->Zielebene()->Zeichne(&K);
    benchmark::DoNotOptimize(K.Close());
  }
  // Ein Bild wie das der Fensterbindung, ohne das Rastern: aufgenommen wird je Teil des
  // Schmutzbereichs, was in ihn malt.
  void Zeichne() {
    M->NimmSchmutzBereiche(Teile);
    for (const graphics::Rect& s : Teile) {
      const auto x0 = static_cast<std::int32_t>(std::floor(s.X)),
                 y0 = static_cast<std::int32_t>(std::floor(s.Y));
      const graphics::PixelRechteck r{x0, y0, static_cast<std::int32_t>(std::ceil(s.X + s.Width)) - x0,
                                      static_cast<std::int32_t>(std::ceil(s.Y + s.Height)) - y0};
      K.Open(Liste);
      M->Zeichne(&K, r, 1.0);
      benchmark::DoNotOptimize(K.Close());
    }
  }
  std::vector<graphics::Rect> Teile;
  graphics::DrawingContext K;
  std::shared_ptr<graphics::DrawingList> Liste = graphics::DrawingList::CreateReusable();
  std::uint64_t BeimZeichnen = 0;
  std::unique_ptr<PointerEventArgs> Args;
};

void BM_ZugUeber200Gruppen(benchmark::State& state) {
  const int art = static_cast<int>(state.range(0));
  Bereich b;
  b.Args = std::make_unique<PointerEventArgs>(UIElement::PointerMovedEvent);
  b.Args->ZeigerId = 1;
  if (!b.M->LaufenderZug() || !b.M->LaufenderZug()->Begonnen) {
    state.SkipWithError("Der Zug hat nicht begonnen.");
    return;
  }
  // Die ersten Bewegungen dürfen Listen und Pinsel anlegen.
  for (std::size_t i = 0; i < 32; ++i)
    b.Bewege(b.Punkte[i % kPunkte], art);
  std::size_t i = 0;
  std::uint64_t zuteilungen = 0, bewegungen = 0, mitZiel = 0;
  b.BeimZeichnen = 0;
  for (auto _ : state) {
    const std::uint64_t z0 = bench::gZuteilungen.load();
    b.Bewege(b.Punkte[i++ % kPunkte], art);
    zuteilungen += bench::gZuteilungen.load() - z0;
    mitZiel += b.M->GewaehltesZiel() != nullptr;
    ++bewegungen;
  }
  state.counters["Zuteilungen"] = static_cast<double>(zuteilungen) / static_cast<double>(bewegungen);
  state.counters["BeimZeichnen"] = static_cast<double>(b.BeimZeichnen) / static_cast<double>(bewegungen);
  state.counters["MitZiel"] = static_cast<double>(mitZiel) / static_cast<double>(bewegungen);
  state.counters["Ziele"] = static_cast<double>(b.M->AktuelleZiele().size());
}

// Dieselben Rechtecke ohne Verwalter: die Gruppe unter dem Punkt und ihre fünf Knöpfe.
void BM_SchlichteSchleife(benchmark::State& state) {
  Bereich b;
  std::size_t i = 0;
  for (auto _ : state) {
    const graphics::Point& p = b.Punkte[i++ % kPunkte];
    std::int32_t treffer = -1;
    for (std::size_t k = b.Rechtecke.size(); k-- > 0;)
      if (b.Rechtecke[k].Contains(p.X, p.Y)) {
        treffer = static_cast<std::int32_t>(k);
        break;
      }
    std::int32_t knopf = -1;
    if (treffer >= 0) {
      const graphics::Rect& r = b.Rechtecke[static_cast<std::size_t>(treffer)];
      const double cx = r.X + r.Width / 2, cy = r.Y + r.Height / 2;
      const double ox[] = {0, -36, 36, 0, 0}, oy[] = {0, 0, 0, -36, 36};
      for (int k = 0; k < 5 && knopf < 0; ++k)
        if (graphics::Rect{cx - 16 + ox[k], cy - 16 + oy[k], 32, 32}.Contains(p.X, p.Y))
          knopf = k;
    }
    benchmark::DoNotOptimize(treffer);
    benchmark::DoNotOptimize(knopf);
  }
}

// 0: durch die Eingabeverwaltung, 1: beim Verwalter, je mit der Führung neu gezeichnet; 2: beim
// Verwalter, mit dem ganzen Schmutzbereich des Bilds aufgenommen (die Randknöpfe spannen ihn über die
// ganze Fläche).
BENCHMARK(BM_ZugUeber200Gruppen)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SchlichteSchleife)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmor::ui
