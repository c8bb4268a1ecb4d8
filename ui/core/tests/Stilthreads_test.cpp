// Versiegelte Stile und eingefrorene Themes gehören allen UI-Threads: zwei Threads mit eigenem
// Dispatcher versiegeln zugleich dieselbe Stilkette, bauen Elemente mit ihr und dem geteilten
// Theme und binden dasselbe eingefrorene Wörterbuch in eigene ein. Gedacht für ThreadSanitizer.

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <thread>

#include "ui/core/Dispatcher.h"
#include "ui/core/tests/Stiltest.h"

namespace velmor::ui::test {
namespace {

TEST(Stilthreads, ZweiUiThreadsTeilenStilketteUndTheme) {
  RichteTestklassenEin();
  static const RessourcenSchluessel<double> breite("Breite");
  static const RessourcenSchluessel<Thickness> rand("Rand");

  auto theme = Neu<Theme>("Geteilt");
  auto innen = Neu<ResourceDictionary>();
  innen->Setze(&rand, Thickness(3));
  theme->Resources().MergedDictionaries().Add(innen);
  theme->Resources().Setze(&breite, 4.0);
  auto themestil = Neu<Style>(&Feld::KlassenTyp());
  themestil->Setze(Feld::Zahl, &breite);
  theme->SetzeStil(&Feld::KlassenTyp(), themestil);
  theme->Resources().FriereEin();
  StandardthemeBereich bereich(theme);

  // Eine Kette, die erst auf den Threads versiegelt wird.
  Ref<Style> kette = Neu<Style>(&Feld::KlassenTyp());
  kette->Setze(FrameworkElement::MarginProperty, &rand);
  for (int i = 0; i < 8; ++i) {
    kette = Neu<Style>(&Knopf::KlassenTyp(), kette);
    auto t = Neu<Trigger>();
    t->Und(Feld::Gedrueckt, true).Setze(Feld::Ganz, i);
    kette->Triggers.Add(t);
  }

  std::barrier start(2);
  std::atomic<int> fehler{0};
  auto arbeit = [&] {
    auto dispatcher = Dispatcher::Erzeuge();
    start.arrive_and_wait();
    kette->Versiegle();
    auto eigenes = Neu<ResourceDictionary>();
    eigenes->MergedDictionaries().Add(theme->ResourcesRef());
    for (int i = 0; i < 200; ++i) {
      auto k = Neu<Knopf>();
      k->SetStyle(kette);
      k->SetValue(Feld::Gedrueckt, true);
      if (k->GetValue(Feld::Zahl) != 4.0 || k->GetValue(Feld::Ganz) != 7 ||
          k->GetValue(FrameworkElement::MarginProperty) != Thickness(3))
        ++fehler;
    }
    Thickness t;
    if (!eigenes->TryGet(&rand, t) || t != Thickness(3))
      ++fehler;
    dispatcher->Dispose();
  };
  std::thread a(arbeit), b(arbeit);
  a.join();
  b.join();
  EXPECT_EQ(fehler.load(), 0);
}

}  // namespace
}  // namespace velmor::ui::test
