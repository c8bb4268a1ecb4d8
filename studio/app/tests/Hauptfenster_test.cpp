// Das Hauptfenster als Wurzel der Zusammensetzung auf dem Headless-Host.

#include <gtest/gtest.h>

#include "studio/app/PngDatei.h"
#include "studio/app/tests/Studiolauf.h"
#include "ui/controls/menus/Menu.h"

namespace velmor::studio::app::test {
namespace {

TEST(Hauptfenster, StartOhneLeerenPlatz) {
  Fehlerprotokoll fehler;
  Studiolauf lauf;
  ASSERT_TRUE(lauf.Gestartet());
  lauf.Takt();
  EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
  SchreibePng("/tmp/lauf/test.png", *lauf.Hostfenster()->LetzteFlaeche());
  {
    auto& f = lauf.Fenster();
    std::cerr << "fenster " << f.Endlage().Width << "x" << f.Endlage().Height << " kinder "
              << f.KinderAnzahl() << " menue " << f.Menueleiste()->Endlage().Width << "x"
              << f.Menueleiste()->Endlage().Height << " items " << f.Menueleiste()->Items().Count()
              << " status " << f.Hauptstatus() << " bilder " << lauf.Hostfenster()->GezeigteBereiche.size()
              << "\n";
  }
  std::cerr << lauf.Ausgabe().Text("Allgemein") << "|" << lauf.Ausgabe().Text("Erweiterungen") << "\n";
}

}  // namespace
}  // namespace velmor::studio::app::test
