// Laufende Fortschrittsanzeigen, Bild für Bild aus den Teilen des Schmutzbereichs gemalt (die Bahnen
// der Ringe und was sonst wiederkommt aus ihrer gemerkten Deckung), gegen ein Bild, das jedes Mal
// ganz und ohne gemerkte Striche neu gemalt wird, Pixel für Pixel: Balken und Ringe in vielen
// Grössen, an krummen Stellen, rechts nach links, unter einer Drehung und in einem beschneidenden
// Elter, dazu bestimmte Anzeigen, deren Wert springt, und Bildzeiten in unregelmässigen Schritten.
// Ebenso das ganze Bild aus einem Rasterisierer, der über alle Bilder Striche merkt.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "graphics/Brush.h"
#include "graphics/Rasterisierer.h"
#include "ui/controls/basic/ProgressBar.h"
#include "ui/controls/basic/ProgressRing.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/Canvas.h"

namespace velmor::ui::test {
namespace {

using graphics::PixelFlaeche;

constexpr std::int32_t kBreite = 640, kHoehe = 400;

std::int64_t Abweichend(const PixelFlaeche& a, const PixelFlaeche& b) {
  std::int64_t n = 0;
  for (std::int32_t y = 0; y < a.Hoehe(); ++y)
    for (std::int32_t x = 0; x < a.Breite(); ++x)
      n += a(x, y) != b(x, y);
  return n;
}

TEST(Fortschrittsbilder, TeilbilderGleichenDemGanzenBild) {
  for (std::uint32_t saat = 1; saat <= 3; ++saat) {
    SCOPED_TRACE(saat);
    std::mt19937 zufall(saat);
    const auto zahl = [&](double a, double b) {
      return std::uniform_real_distribution<double>(a, b)(zufall);
    };
    const auto ganz = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(zufall); };

    auto wurzel = Neu<Canvas>();
    wurzel->SetWidth(kBreite);
    wurzel->SetHeight(kHoehe);
    TextElement::SetForeground(
        *wurzel, std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, 30, 90, 200)));
    Testfenster fenster(wurzel, kBreite, kHoehe);
    fenster.Eingabe();
    // Ein gedrehter und ein beschneidender Elter, beide mit eigenen Anzeigen.
    auto gedreht = Neu<Canvas>();
    gedreht->SetWidth(120);
    gedreht->SetHeight(80);
    gedreht->SetRenderTransform(graphics::Matrix::CreateRotation(zahl(-30, 30)));
    Canvas::SetLeft(gedreht.get(), 200);
    Canvas::SetTop(gedreht.get(), 130);
    auto beschnitten = Neu<Canvas>();
    beschnitten->SetWidth(90);
    beschnitten->SetHeight(50);
    beschnitten->SetClipToBounds(true);
    beschnitten->SetFlowDirection(ganz(2) ? FlowDirection::RightToLeft : FlowDirection::LeftToRight);
    Canvas::SetLeft(beschnitten.get(), 20);
    Canvas::SetTop(beschnitten.get(), 170);
    wurzel->FuegeHinzu(gedreht);
    wurzel->FuegeHinzu(beschnitten);
    const std::vector<Canvas*> eltern{wurzel.get(), wurzel.get(), wurzel.get(), gedreht.get(),
                                      beschnitten.get()};

    std::vector<Ref<RangeBase>> bestimmte;
    // Mehr Anzeigen, als die Wurzel Teile hält.
    for (int i = 0; i < 48; ++i) {
      Canvas* elter = eltern[std::size_t(ganz(int(eltern.size())))];
      const bool ring = ganz(2);
      const bool laufend = ganz(4) != 0;
      Ref<RangeBase> e;
      if (ring) {
        auto r = Neu<ProgressRing>();
        r->SetIsIndeterminate(laufend);
        const double d = zahl(6, 40);
        r->SetWidth(d * zahl(0.8, 1.25));
        r->SetHeight(d);
        e = r;
      } else {
        auto b = Neu<ProgressBar>();
        b->SetIsIndeterminate(laufend);
        b->SetWidth(zahl(20, 120));
        b->SetHeight(zahl(3, 10));
        if (ganz(3) == 0)
          b->SetCornerRadius(ui::CornerRadius{2});
        e = b;
      }
      e->SetValue(zahl(0, 100));
      if (ganz(4) == 0)
        e->SetFlowDirection(FlowDirection::RightToLeft);
      Canvas::SetLeft(e.get(), zahl(-10, elter->Width() - 10));
      Canvas::SetTop(e.get(), zahl(-5, elter->Height() - 5));
      elter->FuegeHinzu(e);
      if (!laufend)
        bestimmte.push_back(e);
    }

    // Dazu das ganze Bild aus einem Rasterisierer, der über alle Bilder Striche merkt: seine Treffer
    // zeigen, dass die Vergleiche gemerkte Striche sahen.
    PixelFlaeche ganzesBild(kBreite, kHoehe), gemerktesBild(kBreite, kHoehe);
    graphics::DrawingContext kontext;
    const auto liste = graphics::DrawingList::CreateReusable();
    graphics::Rasterisierer rasterGanz, rasterGemerkt;
    rasterGanz.SetzeAlleBefehle(true);
    rasterGanz.SetzeOhneStrichcache(true);
    std::int64_t zeit = 0;
    for (int bild = 0; bild < 40; ++bild) {
      fenster.Eingabe().Takt(zeit += 1 + ganz(40));
      if (!bestimmte.empty() && ganz(5) == 0)
        bestimmte[std::size_t(ganz(int(bestimmte.size())))]->SetValue(zahl(0, 100));
      LayoutManager::Aktualisiere(wurzel.get(), kBreite, kHoehe);
      fenster.Bild();

      std::fill(ganzesBild.Pixel().begin(), ganzesBild.Pixel().end(), Testfenster::kWeiss);
      std::fill(gemerktesBild.Pixel().begin(), gemerktesBild.Pixel().end(), Testfenster::kWeiss);
      kontext.Open(liste);
      wurzel->Zeichne(&kontext);
      const auto l = kontext.Close();
      rasterGanz.Zeichne(l.get(), &ganzesBild, ganzesBild.Gesamt(), 1.0);
      rasterGemerkt.Zeichne(l.get(), &gemerktesBild, gemerktesBild.Gesamt(), 1.0);
      ASSERT_EQ(Abweichend(fenster.Flaeche(), ganzesBild), 0) << "Bild " << bild;
      ASSERT_EQ(Abweichend(gemerktesBild, ganzesBild), 0) << "Bild " << bild;
    }
    ASSERT_NE(rasterGemerkt.Striche(), nullptr);
    // Jedes Bild ab dem dritten: die Bahn jedes sichtbaren Rings.
    EXPECT_GT(rasterGemerkt.Striche()->Treffer(), 38u * 5);
  }
}

}  // namespace
}  // namespace velmor::ui::test
