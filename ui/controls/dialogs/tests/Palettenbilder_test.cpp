// Goldbild unter dem eingebauten Thema: die offene Palette mit einer Anfrage, die Zeilen mit fetten
// Treffern, Kürzeln und der gewählten ersten Zeile.

#include <gtest/gtest.h>

#include "ui/controls/dialogs/CommandPalette.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Befehl.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/layout/Canvas.h"
#include "ui/theme/Klar.h"

namespace velmor::ui::test {
namespace {

TEST(Palettenbilder, ZeilenMitFettenTreffern) {
  // Theme and text display are set up before the first element exists, since the background lookup
  // below already relies on the theme.
  Klar::SetzeAlsStandard();
  Textanzeige::TrageEin();
  auto flaeche = Neu<Canvas>();
  PinselRef grund;
  // Without the brush the picture would lack its background, so the test ends here.
  ASSERT_TRUE(flaeche->TryFindResource(&Klar::Farben::FensterHintergrund, grund));
  flaeche->SetBackground(grund);
  auto palette = Neu<CommandPalette>();
  flaeche->Children().Add(palette);
  auto wurzel = Fensterwurzel::Erzeuge(flaeche);
  Testfenster fenster(wurzel, 640, 260);
  const auto layout = [&] { LayoutManager::Aktualisiere(wurzel.get(), 640, 260); };
  layout();
  struct Zeile {
    const char *gruppe, *titel, *kuerzel;
  };
  for (const Zeile z :
       {Zeile{"Datei", "Öffnen", "Strg+O"}, Zeile{"Datei", "Speichern unter", "Strg+Umschalt+S"},
        Zeile{"Ansicht", "Befehlspalette", "Strg+Umschalt+P"}, Zeile{"", "Suchen und Ersetzen", ""}}) {
    auto e = Neu<CommandPaletteItem>();
    e->SetGroup(z.gruppe);
    e->SetTitle(z.titel);
    e->SetShortcut(z.kuerzel);
    e->SetCommand(std::make_shared<RelayCommand>([] {}));
    palette->Items().Add(e);
  }
  palette->SetIsOpen(true);
  palette->KarteVon()->Suchfeld()->SetText("se");
  // Opening the palette and typing both change the tree; repeated passes let the layout settle
  // before the picture is drawn.
  for (int i = 0; i < 3; ++i)
    layout();
  // Apart from case, "Speichern unter" and "Suchen und Ersetzen" both contain an s followed later
  // by an e, whereas "Öffnen" has no s. A nearly empty list would make the image comparison
  // pointless, hence the check first.
  ASSERT_GE(palette->Gefiltert().size(), 2u);
  fenster.Bild();
  VergleicheMitGold("palette", fenster);
}

}  // namespace
}  // namespace velmor::ui::test
