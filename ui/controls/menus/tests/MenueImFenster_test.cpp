// Die Menüleiste eines gezeigten Fensters auf dem Headless-Host, der eine native Menüleiste
// anbietet: die Leiste im Fenster fällt zusammen, Systemleiste false holt sie zurück, eine Wahl
// des Hosts klickt den Eintrag, und das Schliessen des Fensters gibt die Leiste wieder frei.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/menus/tests/Menuefenster.h"
#include "ui/controls/windows/Window.h"
#include "ui/hosts/Anschluesse.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/hosts/NativesMenue.h"

namespace velmor::ui::test {
namespace {

TEST(MenueImFenster, NativeLeisteDesHosts) {
  Textanzeige::TrageEin();
  Menu::RegistriereBeimHost();
  HeadlessHost host;
  auto fenster = Neu<Window>();
  fenster->SetWidth(300);
  fenster->SetHeight(200);
  auto leiste = Neu<Menu>();
  auto speichern = Eintrag("_Speichern");
  std::vector<std::string> klicks;
  speichern->AddHandler(MenuItem::ClickEvent,
                        RoutedEventHandler<RoutedEventArgs>(
                            [&](VelmorObject&, RoutedEventArgs&) { klicks.push_back("Speichern"); }));
  leiste->Items().Add(Eintrag("_Datei", {Eintrag("_Neu"), Neu<Separator>(), speichern}));
  fenster->SetContent(leiste);
  fenster->Show(&host);
  const auto hf = host.Fenster().at(0);
  hf->MenueleisteVerfuegbar = true;
  std::int64_t zeit = 0;
  const auto takt = [&] {
    zeit += 16;
    hf->Takt(zeit);
  };
  takt();
  ASSERT_EQ(hf->Menue, leiste);
  EXPECT_TRUE(leiste->ImSystem());
  EXPECT_EQ(leiste->Visibility(), Visibility::Collapsed);

  // Der Host baut seine Einträge aus der übergebenen Leiste und wählt „Speichern“.
  const auto eintraege = NativesMenue::Aus(Menu::Quelle(hf->Menue).get());
  ASSERT_EQ(eintraege.size(), 1u);
  ASSERT_EQ(eintraege[0].Eintraege.size(), 3u);
  EXPECT_EQ(eintraege[0].Eintraege[2].Beschriftung, "_Speichern");
  eintraege[0].Eintraege[2].Waehle();
  EXPECT_EQ(klicks, (std::vector<std::string>{"Speichern"}));

  leiste->SetSystemleiste(false);
  takt();
  EXPECT_EQ(hf->Menue, nullptr);
  EXPECT_FALSE(leiste->ImSystem());
  EXPECT_EQ(leiste->Visibility(), Visibility::Visible);

  leiste->SetSystemleiste(true);
  takt();
  EXPECT_EQ(hf->Menue, leiste);
  EXPECT_TRUE(fenster->Close());
  EXPECT_FALSE(leiste->ImSystem());
  Anschluesse::Registriere(std::shared_ptr<const MenueAnschluss>());
}

}  // namespace
}  // namespace velmor::ui::test
