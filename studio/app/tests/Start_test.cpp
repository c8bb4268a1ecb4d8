// Der Start: die Nähte der Textanzeige nach dem Eintragen, die Wahl des Hosts nach der Umgebung, die Textform
// eines Fehlers, das PNG des Laufs ohne Anzeige und das echte Programm ohne Anzeige als Kindprozess.

#include "studio/app/Start.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "base/Dateien.h"
#include "base/Fehler.h"
#include "base/Prozess.h"
#include "base/TempOrdner.h"
#include "base/tests/Orte.h"
#include "graphics/PngDecoder.h"
#include "studio/app/PngDatei.h"
#include "ui/controls/menus/ContextMenuService.h"
#include "ui/controls/text/Menuenaht.h"
#include "ui/controls/text/SelectableTextBlock.h"

namespace velmor::studio::app {
namespace {

using ui::HostArt;

// Nach dem Eintragen hat ein auswählbarer Textblock ein echtes Kontextmenü, und Verweisflächen
// bekommen ihre Hinweise über den Hinweisdienst.
TEST(Start, BibliothekenFuellenDieNahtDerTextanzeige) {
  RegistriereBibliotheken();
  const auto block = ui::Neu<ui::SelectableTextBlock>();
  EXPECT_NE(ui::ContextMenuService::GetContextMenu(*block), nullptr);
  const ui::Menuenaht& naht = ui::Menuenaht::Von();
  EXPECT_TRUE(naht.NeuesMenue && naht.SetzeHinweis && naht.LiesHinweis);
}

TEST(Start, HostNachDerUmgebung) {
  // Umgebung holds only the variables that count as set; a name missing from the map is unset,
  // which differs from one set to an empty text.
  struct Fall {
    const char* Name;
    std::map<std::string, std::string> Umgebung;
    std::optional<HostArt> Art;
  };
  // The value of VELMOR_UI_HOST counts without regard to surrounding spaces or case: " Headless "
  // wins even over a set DISPLAY. The value "x11" leads to Linux although no display is named.
  const Fall faelle[] = {
      {"nichts gesetzt", {}, HostArt::Headless},
      {"leere Anzeigen zählen nicht", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, HostArt::Headless},
      {"X11", {{"DISPLAY", ":1"}}, HostArt::Linux},
      {"Wayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, HostArt::Linux},
      {"ausdrücklich headless", {{"VELMOR_UI_HOST", " Headless "}, {"DISPLAY", ":1"}}, HostArt::Headless},
      {"ein anderer Wert wählt die Plattform", {{"VELMOR_UI_HOST", "x11"}}, HostArt::Linux},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    // WaehleHost asks for variables through a function, so the cases read from their map and the
    // environment of the test process neither matters nor changes.
    const auto art = WaehleHost([&](const char* name) -> std::optional<std::string> {
      const auto it = f.Umgebung.find(name);
      return it == f.Umgebung.end() ? std::nullopt : std::optional<std::string>(it->second);
    });
    EXPECT_EQ(art, f.Art);
  }
}

TEST(Start, Fehlertext) {
  // rfind with position 0 compares only the beginning, so the wording after the type name may
  // change without breaking the test.
  EXPECT_EQ(
      Fehlertext(std::make_exception_ptr(base::ArgumentNullFehler("host"))).rfind("ArgumentNullFehler: ", 0),
      0u);
  EXPECT_EQ(Fehlertext(std::make_exception_ptr(std::out_of_range("weit"))), "std::out_of_range: weit");
  // A thrown int has no what(), so the fixed text has to stand in for type and message.
  EXPECT_EQ(Fehlertext(std::make_exception_ptr(42)), "Unbekannter Fehler");
}

TEST(Start, PngGehtUngeteiltZurueck) {
  graphics::PixelFlaeche f(3, 2);
  // The pixels are 0xAARRGGBB with colours already multiplied by alpha, while the PNG holds
  // undivided RGBA. Thus 0x80404040 becomes 0x40 * 255 / 0x80 = 127.5, rounded to 0x80, with alpha
  // 0x80 kept; 0x01010101 becomes full white with alpha 1. At alpha 0 there is nothing to divide
  // by, and all four bytes stay 0.
  const std::uint32_t pixel[] = {0xFF102030, 0x00000000, 0x80404040, 0xFFFFFFFF, 0xFF000000, 0x01010101};
  std::copy(std::begin(pixel), std::end(pixel), f.Pixel().begin());
  const auto png = KodierePng(f);
  const auto bild = graphics::PngDecoder::Decode(png);
  ASSERT_EQ(bild.Width(), 3);
  ASSERT_EQ(bild.Height(), 2);
  const std::vector<std::uint8_t> erwartet = {0x10, 0x20, 0x30, 0xFF, 0, 0, 0, 0,    0x80, 0x80, 0x80, 0x80,
                                              0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01};
  EXPECT_EQ(bild.Rgba(), erwartet);
}

// Das gebaute Programm ohne Anzeige: ein Bild des Hauptfensters, eine Zeile auf stderr, Status 0.
TEST(Start, ProgrammOhneAnzeigeSchreibtEinBild) {
  // Declared before the process object, so the folder with the picture and the configuration
  // outlives it.
  base::TempOrdner t("studio-start");
  const auto bild = t.Pfad() / "fenster.png";
  base::ProzessStart start;
  start.Programm = base::test::Gebaut("studio/app/velmor-studio");
  start.Argumente = {t.Pfad().string()};
  start.Arbeitsordner = t.Pfad().string();
  // The desktop session of whoever runs the tests must not decide the host: with these three
  // variables unset the choice falls on headless, as in the table of HostNachDerUmgebung. The
  // configuration goes to the temporary folder, so the user's own settings have no influence.
  start.Umgebung = {{"DISPLAY", std::nullopt},
                    {"WAYLAND_DISPLAY", std::nullopt},
                    {"VELMOR_UI_HOST", std::nullopt},
                    {"VELMOR_BILD", bild.string()},
                    {"XDG_CONFIG_HOME", (t.Pfad() / "konfiguration").string()}};
  start.Eingabe = base::Umleitung::Verwerfen;
  start.Ausgabe = base::Umleitung::Verwerfen;
  auto p = base::Prozess::Starte(start);
  // Read to the end before waiting: a child that fills the pipe for stderr would block if nobody
  // read it, and the wait would run into its limit. The 120 seconds count only from the end of
  // this reading.
  const auto fehler = p->Fehlerausgabe()->LiesAlles();
  const auto ende = p->Warte(std::chrono::steady_clock::now() + std::chrono::seconds(120));
  // Without an end there is no exit code to read, so the test has to stop here instead of going on
  // to ende->Code.
  ASSERT_TRUE(ende);
  EXPECT_EQ(ende->Code, 0) << fehler;
  EXPECT_EQ(fehler, "Ohne Anzeige: das Hauptfenster steht als Bild in „" + bild.string() + "“.\n");
  // The limit is 64 * 2^20 = 67108864 bytes; even unpacked, 1400 x 900 pixels of four bytes take
  // only 5040000.
  const auto inhalt = base::LiesDatei(bild, 64u << 20);
  ASSERT_TRUE(inhalt.Gelesen());
  const auto png = graphics::PngDecoder::Decode(
      std::span(reinterpret_cast<const std::uint8_t*>(inhalt.bytes.data()), inhalt.bytes.size()));
  EXPECT_EQ(png.Width(), 1400);
  EXPECT_EQ(png.Height(), 900);
  // Das Fenster ist deckend gemalt, nicht durchsichtig.
  EXPECT_EQ(png.Rgba()[3], 0xFF);
}

}  // namespace
}  // namespace velmor::studio::app
