// Je Theme (hell, dunkel, ein eigener Akzent) eine Farbtafel: jeder Pinsel des Wörterbuchs in der
// Reihenfolge seiner Schlüssel als Feld über einem halb weissen, halb schwarzen Grund, durch den
// Rasterisierer gemalt und mit einem Goldbild verglichen. So zeigt sich jede spätere Änderung eines
// Werts.

#include <gtest/gtest.h>

#include <vector>

#include "graphics/DrawingContext.h"
#include "graphics/Rasterisierer.h"
#include "text/tests/Goldbild.h"
#include "ui/theme/Klar.h"

namespace velmor::ui {
namespace {

constexpr int kFeld = 12;
constexpr int kSpalten = 16;

std::vector<PinselRef> PinselInSchluesselfolge(const Ref<Theme>& t) {
  std::vector<PinselRef> liste;
  PinselRef p;
  if (t->Resources().TryGet(&Theme::Textfarbe, p))
    liste.push_back(p);
  for (const auto* k : Klar::Farben::Alle())
    if (t->Resources().TryGet(k, p))
      liste.push_back(p);
  for (const auto* k : ThemeFarben::Alle())
    if (dynamic_cast<const RessourcenSchluessel<PinselRef>*>(k) && t->Resources().TryGet(k, p))
      liste.push_back(p);  // auch der leere Eintrag: ein leeres Feld
  return liste;
}

void VergleicheTafel(const char* name, const Ref<Theme>& t) {
  const auto pinsel = PinselInSchluesselfolge(t);
  ASSERT_EQ(pinsel.size(), 1u + 33u + 137u);
  const int zeilen = int(pinsel.size() + kSpalten - 1) / kSpalten;
  graphics::PixelFlaeche flaeche(kSpalten * kFeld, zeilen * kFeld);
  graphics::DrawingContext k;
  k.Open(graphics::DrawingList::CreateReusable());
  const auto weiss = std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 255, 255, 255});
  const auto schwarz = std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 0, 0, 0});
  const double breite = kSpalten * kFeld;
  for (int z = 0; z < zeilen; ++z) {
    k.DrawRectangle(weiss, nullptr, graphics::Rect{0, double(z * kFeld), breite, kFeld / 2.0});
    k.DrawRectangle(schwarz, nullptr, graphics::Rect{0, z * kFeld + kFeld / 2.0, breite, kFeld / 2.0});
  }
  for (std::size_t i = 0; i < pinsel.size(); ++i) {
    const double x = double(i % kSpalten) * kFeld + 1;
    const double y = double(i / kSpalten) * kFeld + 1;
    k.DrawRectangle(pinsel[i], nullptr, graphics::Rect{x, y, kFeld - 2.0, kFeld - 2.0});
  }
  const auto liste = k.Close();
  graphics::Rasterisierer r;
  r.Zeichne(liste.get(), &flaeche, flaeche.Gesamt(), 1.0);
  int abweichend = 0;
  if (text::test::VergleicheGoldbild(
          std::string(name) + ".png", flaeche,
          [&](std::uint32_t soll, std::uint32_t ist) { abweichend += soll != ist; })) {
    EXPECT_EQ(abweichend, 0) << name;
  }
}

TEST(Farbtafel, HellDunkelUndEigenerAkzent) {
  VergleicheTafel("farbtafel_hell", Klar::Hell());
  VergleicheTafel("farbtafel_dunkel", Klar::Dunkel());
  VergleicheTafel("farbtafel_akzent_gruen", Klar::Erzeuge(false, graphics::Color{255, 0x10, 0x7C, 0x10}));
}

}  // namespace
}  // namespace velmor::ui
