// Inhaltssteuerelemente unter Last: 2000 Steuerelemente mit Text als Inhalt, jedes in einem Rahmen
// mit runden Ecken, untereinander in einem Stapel. Gemessen wird das erste Bild (Vorlagen, Layout,
// Aufnahme der Zeichnung) und ein Bild nach der Änderung eines Inhalts, jeweils neben demselben
// Baum ohne Vorlagen (Rahmen mit dem Textelement direkt darin). Die Texte sind die Zeilen der GPL 3
// aus dem Debian-Paket base-files, reihum. Der Zähler OnRender nennt die Aufrufe je Bild (Ziel:
// nach einer Änderung nur das geänderte Textelement; das Bild unter einem Bild von 60 Hz).

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "bench/Zeitsammler.h"
#include "graphics/DrawingList.h"
#include "ui/core/tests/Inhaltsproben.h"
#include "ui/core/tests/Teststapel.h"

namespace velmor::ui {
namespace {

using test::Stapel;
using test::Textprobe;

constexpr int kSteuerelemente = 2000;
constexpr double kBreite = 800;

// Ein Rahmen, der seine OnRender-Aufrufe mitzählt.
class Zaehlrahmen : public Border {
  VELMOR_TYP()
 public:
  static inline std::int64_t Renders = 0;

 protected:
  void OnRender(graphics::DrawingContext& k) override {
    ++Renders;
    Border::OnRender(k);
  }
};
const Typ& Zaehlrahmen::KlassenTyp() {
  static const Typ typ("Zaehlrahmen", &Border::KlassenTyp());
  return typ;
}

std::int64_t Renders() {
  return Zaehlrahmen::Renders + Textprobe::RendersGesamt;
}

const std::vector<std::string>& Zeilen() {
  static const std::vector<std::string> zeilen = [] {
    std::vector<std::string> z;
    std::ifstream datei("/usr/share/common-licenses/GPL-3");
    for (std::string zeile; std::getline(datei, zeile);)
      if (!zeile.empty())
        z.push_back(zeile);
    if (z.empty())
      z.push_back("GNU GENERAL PUBLIC LICENSE");
    return z;
  }();
  return zeilen;
}

struct Baum {
  Ref<Stapel> Wurzel = Neu<Stapel>();
  std::vector<Ref<ContentControl>> Steuerelemente;
  std::vector<Ref<Textprobe>> Texte;
  std::shared_ptr<graphics::DrawingList> Liste = graphics::DrawingList::CreateReusable();
  graphics::DrawingContext Kontext;

  explicit Baum(bool mitVorlagen) {
    static const auto rand = std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 120, 120, 120});
    static const auto grund =
        std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 250, 250, 250});
    const auto& zeilen = Zeilen();
    for (int i = 0; i < kSteuerelemente; ++i) {
      auto rahmen = Neu<Zaehlrahmen>();
      rahmen->SetCornerRadius(CornerRadius{4, 4, 4, 4});
      rahmen->SetBorderThickness(Thickness{1, 1, 1, 1});
      rahmen->SetPadding(Thickness{4, 2, 4, 2});
      rahmen->SetBorderBrush(rand);
      rahmen->SetBackground(grund);
      const std::string& text = zeilen[static_cast<std::size_t>(i) % zeilen.size()];
      if (mitVorlagen) {
        auto c = Neu<ContentControl>();
        c->SetContent(text);
        rahmen->SetChild(c);
        Steuerelemente.push_back(std::move(c));
      } else {
        auto t = Neu<Textprobe>();
        t->SetValue(Textprobe::TextProperty, text);
        rahmen->SetChild(t);
        Texte.push_back(std::move(t));
      }
      Wurzel->AddVisualChild(rahmen);
    }
  }

  void Bild() {
    LayoutManager::Aktualisiere(Wurzel.get(), kBreite, 1e6);
    benchmark::DoNotOptimize(Wurzel->NimmSchmutzBereich());
    Kontext.Open(Liste);
    Wurzel->Zeichne(&Kontext);
    benchmark::DoNotOptimize(Kontext.Close().get());
  }
};

void Zaehle(benchmark::State& state, std::int64_t renders, std::int64_t bilder) {
  state.counters["OnRender"] = static_cast<double>(renders) / static_cast<double>(bilder);
}

void ErstesBild(benchmark::State& state, bool mitVorlagen) {
  test::TrageInhaltsprobenEin();
  std::int64_t renders = 0, bilder = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto baum = std::make_unique<Baum>(mitVorlagen);
    const std::int64_t vorher = Renders();
    state.ResumeTiming();
    baum->Bild();
    state.PauseTiming();
    renders += Renders() - vorher;
    ++bilder;
    baum.reset();
    state.ResumeTiming();
  }
  Zaehle(state, renders, bilder);
}

void BM_ErstesBildMitVorlagen(benchmark::State& state) {
  ErstesBild(state, true);
}
BENCHMARK(BM_ErstesBildMitVorlagen)->Unit(benchmark::kMillisecond);

void BM_ErstesBildOhneVorlagen(benchmark::State& state) {
  ErstesBild(state, false);
}
BENCHMARK(BM_ErstesBildOhneVorlagen)->Unit(benchmark::kMillisecond);

// Ein Inhalt in der Mitte wechselt zwischen zwei Texten, dann ein Bild.
void EineAenderung(benchmark::State& state, bool mitVorlagen) {
  test::TrageInhaltsprobenEin();
  Baum baum(mitVorlagen);
  baum.Bild();
  const std::size_t mitte = kSteuerelemente / 2;
  const std::string texte[] = {"Geändert", "Noch einmal geändert"};
  std::int64_t renders = 0, bilder = 0;
  for (auto _ : state) {
    const std::int64_t vorher = Renders();
    const std::string& text = texte[bilder % 2];
    if (mitVorlagen)
      baum.Steuerelemente[mitte]->SetContent(text);
    else
      baum.Texte[mitte]->SetValue(Textprobe::TextProperty, text);
    baum.Bild();
    renders += Renders() - vorher;
    ++bilder;
  }
  Zaehle(state, renders, bilder);
}

void BM_EineAenderungMitVorlagen(benchmark::State& state) {
  EineAenderung(state, true);
}
BENCHMARK(BM_EineAenderungMitVorlagen)->Unit(benchmark::kMicrosecond);

void BM_EineAenderungOhneVorlagen(benchmark::State& state) {
  EineAenderung(state, false);
}
BENCHMARK(BM_EineAenderungOhneVorlagen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BM_ErstesBildMitVorlagen", "BM_ErstesBildOhneVorlagen");
    s.Verhaeltnis("BM_EineAenderungMitVorlagen", "BM_EineAenderungOhneVorlagen");
  });
}
