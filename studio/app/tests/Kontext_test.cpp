// Die Kontextwerte des Hauptfensters auf dem Headless-Host: die Schlüssel, die das Fenster setzt,
// ein Neubau der Flächen je Runde und das Tor des Befehlsregisters.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "studio/app/EditorDokument.h"
#include "studio/app/tests/Studiolauf.h"
#include "studio/core/BefehlsRegister.h"
#include "studio/core/KontextWerte.h"
#include "ui/controls/dialogs/CommandPalette.h"
#include "ui/controls/docking/DockManager.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::studio::app::test {
namespace {

namespace fs = std::filesystem;
using namespace velmor::ui;

std::optional<core::KontextWert> Wert(const Hauptfenster& f, std::string_view schluessel) {
  return f.Kontext().Lies(schluessel);
}

TEST(Kontext, SchluesselDesFenstersUndEinNeubauJeRunde) {
  base::TempOrdner t("studio-kontext");
  const auto datei = t.Pfad() / "HAUPT.C";
  std::ofstream(datei) << "int x;\n";
  Fehlerprotokoll fehler;
  Studiolauf lauf(Studiolauf::Vorbereitung().Mit({t.Pfad().string(), datei.string()}));
  ASSERT_TRUE(lauf.Gestartet());
  auto& f = lauf.Fenster();
  lauf.Takt();
  const auto dokument = f.OffenesDokument(datei.string());
  ASSERT_TRUE(dokument);
  f.Zeige(dokument);
  lauf.Pumpe();
  EXPECT_EQ(Wert(f, "editorOffen"), core::KontextWert(true));
  EXPECT_EQ(Wert(f, "dateiendung"), core::KontextWert(std::string(".c")));
  EXPECT_EQ(Wert(f, "ansichtFokus"), core::KontextWert(dokument->Id()));
  EXPECT_EQ(Wert(f, "arbeitsordnerOffen"), core::KontextWert(true));

  // Vom Editor zu einem Werkzeugfenster: mehrere Werte können sich ändern, gebaut wird einmal.
  int bauten = 0;
  Hauptfenster::Abschnittsbeobachter() = [&bauten](std::string_view name) { bauten += name == "BaueMenues"; };
  f.Zeige(f.Ausgabe());
  f.Kontext().Setze("test.weiterer", true);
  EXPECT_EQ(bauten, 0);
  lauf.Pumpe();
  Hauptfenster::Abschnittsbeobachter() = nullptr;
  EXPECT_EQ(bauten, 1);
  EXPECT_EQ(Wert(f, "ansichtFokus"), core::KontextWert(std::string("studio.ausgabe")));

  // Ohne Dokument fallen Endung und Editor weg.
  dokument->Close();
  lauf.Pumpe();
  EXPECT_EQ(Wert(f, "editorOffen"), core::KontextWert(false));
  EXPECT_FALSE(Wert(f, "dateiendung"));
  EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
}

TEST(Kontext, DasTorSperrtBefehleDerenFreigabeNichtGilt) {
  Fehlerprotokoll fehler;
  Studiolauf lauf;
  ASSERT_TRUE(lauf.Gestartet());
  auto& f = lauf.Fenster();
  ASSERT_EQ(Wert(f, "editorOffen"), core::KontextWert(false));
  // „studio.kopieren“ braucht ein offenes Dokument: ohne eines läuft er nicht und scheitert nicht.
  auto a = f.Befehle().AusfuehrenMitAusgangAsync("studio.kopieren", {});
  ASSERT_TRUE(lauf.BisFertig([&] { return a.IstFertig(); }));
  EXPECT_EQ(a.Ergebnis(), core::BefehlsAusgang::NichtErlaubt);

  // Die Palette zeigt nur freigegebene Befehle, nach jedem Neubau neu.
  const auto punkt = [&f](std::string_view id) -> Ref<CommandPaletteItem> {
    auto& items = f.Befehlspalette()->Items();
    for (std::int32_t i = 0; i < items.Count(); ++i) {
      auto p = std::dynamic_pointer_cast<CommandPaletteItem>(items.Item(i));
      if (p && Zeichenkette::TextVon(p->Tag().get()) && *Zeichenkette::TextVon(p->Tag().get()) == id)
        return p;
    }
    return nullptr;
  };
  EXPECT_FALSE(punkt("studio.kopieren"));
  const auto oeffnen = punkt("studio.dateiOeffnen");
  ASSERT_TRUE(oeffnen);
  EXPECT_EQ(oeffnen->Title(), "Datei öffnen…");
  EXPECT_EQ(oeffnen->Group(), "Datei");
  EXPECT_EQ(oeffnen->Shortcut(), "Strg+O");
  f.Kontext().Setze("editorOffen", true);
  lauf.Pumpe();
  EXPECT_TRUE(punkt("studio.kopieren"));
  EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
}

}  // namespace
}  // namespace velmor::studio::app::test
