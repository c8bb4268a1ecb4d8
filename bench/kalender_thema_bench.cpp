// Ein Monatskalender mit zwölf Monaten (vier mal drei) unter dem eingebauten Thema, je Schritt ein
// Jahr weiter oder zurück geblättert, samt Layout: die Tageszellen ändern ihre Zustände, das Thema
// rechnet die Bindungen ihrer Vorlagen neu. Daneben derselbe Kalender ohne Thema, dessen Zellen
// dieselben Zustände ohne Vorlagenbindungen bekommen. Ziel: innerhalb eines Bilds bei 60 Hz
// (16,7 ms) und keine Vorlage neu gebaut (Zähler „NeueVorlagen“: Zellen, deren Vorlage nach allen Schritten
// eine andere Wurzel hat; erwartet 0).
//
// Die Zellen tragen echte Texte in DejaVu Sans (Paket fonts-dejavu-core).

#include <benchmark/benchmark.h>

#include <vector>

#include "ui/controls/calendar/Kalenderzellen.h"
#include "ui/controls/calendar/MonthCalendar.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/Canvas.h"
#include "ui/theme/Klar.h"

namespace {

using namespace velmor;
using namespace velmor::ui;

constexpr int kBreite = 1000, kHoehe = 1100;

void Blaettern(benchmark::State& state, bool thema) {
  if (thema)
    Klar::SetzeAlsStandard();
  else
    Theme::SetzeStandardLieferant(nullptr);
  auto wurzel = Neu<Canvas>();
  test::Testfenster fenster(wurzel, kBreite, kHoehe);
  TextElement::SetSchriftbibliothek(*wurzel, test::Bibliothek({test::kDejaVuSans}));
  TextElement::SetFontFamily(*wurzel, "DejaVu Sans");
  wurzel->SetWidth(kBreite);
  wurzel->SetHeight(kHoehe);
  auto k = Neu<MonthCalendar>();
  k->SetKalenderformat(Kalenderformat::Fuer("de-CH"));
  k->SetCalendarDimensions(4, 3);
  k->SetDisplayDate(base::DateTime::Aus(2024, 1, 1));
  k->SetSelectionRange(base::DateTime::Aus(2024, 3, 4), base::DateTime::Aus(2024, 3, 9));
  wurzel->FuegeHinzu(k);
  const auto ordne = [&] { LayoutManager::Aktualisiere(wurzel.get(), kBreite, kHoehe); };
  ordne();
  for (const int jahr : {2025, 2024}) {
    k->SetDisplayDate(base::DateTime::Aus(jahr, 1, 1));
    ordne();
  }

  // Die Vorlagenwurzeln aller Tageszellen: ein neuer Bau ersetzte sie.
  std::vector<CalendarDayButton*> zellen;
  std::vector<const Visual*> wurzeln;
  for (int b = 0; b < 12; ++b)
    for (int z = 0; z < Calendar::kZellen; ++z)
      if (CalendarDayButton* t = k->Tagesknopf(b, z)) {
        zellen.push_back(t);
        wurzeln.push_back(t->TemplateWurzel().get());
      }
  int jahr = 2024;
  double neu = 0;
  for (auto _ : state) {
    jahr = jahr == 2024 ? 2025 : 2024;
    k->SetDisplayDate(base::DateTime::Aus(jahr, 1, 1));
    ordne();
  }
  for (std::size_t i = 0; i < zellen.size(); ++i)
    neu += zellen[i]->TemplateWurzel().get() != wurzeln[i];
  state.counters["Zellen"] = double(zellen.size());
  state.counters["NeueVorlagen"] = neu;
  Theme::SetzeStandardLieferant(nullptr);
}

void BM_ZwoelfMonateMitThema(benchmark::State& state) {
  Blaettern(state, true);
}
BENCHMARK(BM_ZwoelfMonateMitThema)->Unit(benchmark::kMillisecond);

void BM_ZwoelfMonateOhneThema(benchmark::State& state) {
  Blaettern(state, false);
}
BENCHMARK(BM_ZwoelfMonateOhneThema)->Unit(benchmark::kMillisecond);

}  // namespace
