// Goldbilder der Seitenansicht durch den Rasterisierer: Seiten, auf deren aufzeichnende
// Zeichenfläche Sinnbilder aus adwaita-icon-theme gezeichnet sind, mit Schatten, Blatt und einem
// Sinnbild, das über den Blattrand ragt und beschnitten wird; dazu eine schmale Seite mittig.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "documents/SvgZeichnung.h"
#include "graphics/Brush.h"
#include "ui/controls/pages/Seitenansicht.h"
#include "ui/core/Border.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/core/tests/Testfenster.h"

namespace velmor::ui::test {
namespace {

constexpr const char* kOrdner = "/usr/share/icons/Adwaita/scalable/";

std::string Lies(const std::string& pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

struct Sinnbild {
  const char* Datei;
  double X, Y, Groesse;  // Punkte, y nach oben
};

std::shared_ptr<const documents::Seitenszene> Seite(double breite, double hoehe,
                                                    std::initializer_list<Sinnbild> bilder) {
  documents::AufzeichnendeZeichenflaeche f(documents::Seitenmass{breite, hoehe});
  for (const Sinnbild& b : bilder) {
    const std::string svg = Lies(std::string(kOrdner) + b.Datei);
    EXPECT_FALSE(svg.empty()) << b.Datei;
    documents::SvgZeichnung::Zeichne(svg, &f, true, nullptr, b.X, b.Y, b.Groesse, b.Groesse);
  }
  return f.Szene();
}

TEST(Seitenbilder, SinnbilderAufBlaetternMitSchattenUndBeschnitt) {
  if (Lies(std::string(kOrdner) + "places/folder-documents-symbolic.svg").empty())
    GTEST_SKIP() << "adwaita-icon-theme fehlt";
  auto a = Neu<Seitenansicht>();
  a->SetMassstab(1.5);
  a->SetSeitenabstand(10);
  a->SetSzenen(std::make_shared<const Szenenliste>(Szenenliste{
      Seite(120, 80,
            {{"places/folder-documents-symbolic.svg", 8, 40, 32},
             {"actions/document-print-symbolic.svg", 48, 40, 32},
             // ragt rechts und unten über das Blatt
             {"actions/document-save-symbolic.svg", 96, -12, 40}}),
      Seite(60, 50, {{"actions/document-page-setup-symbolic.svg", 10, 5, 40}}),
  }));
  for (const auto& s : a->Seiten())
    EXPECT_TRUE(s.Funde.empty());
  a->Measure(1000, 1000);
  const graphics::Size g = a->Bedarf();
  EXPECT_DOUBLE_EQ(g.Width, 120 * 1.5 + 20);
  // Auf grauem Grund, damit Blatt und Schatten sich abheben.
  auto grund = Neu<Border>();
  grund->SetBackground(std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 200, 204, 208}));
  grund->SetChild(a);
  Testfenster t(grund, static_cast<std::int32_t>(g.Width), static_cast<std::int32_t>(g.Height));
  ASSERT_TRUE(LayoutManager::Aktualisiere(grund.get(), g.Width, g.Height));
  t.Bild();
  VergleicheMitGold("seiten_sinnbilder", t);
}

}  // namespace
}  // namespace velmor::ui::test
