// Die Terminalansicht mit echten Schriften (DejaVu Sans Mono, Noto Sans CJK) über Emulator und
// Spiegel: Farben, Zellmass und Grösse des Puffers, der Anker im Rückblick, zusammengefasste Updates
// von einem fremden Thread, wiederverwendete Zeilenzeichnungen und die Pixel gezeichneter Zellen.

#include "ui/controls/terminal/TerminalView.h"

#include <gtest/gtest.h>

#include <thread>

#include "base/Fehler.h"
#include "terminal/Emulator.h"
#include "ui/controls/terminal/TerminalSpiegel.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/tests/Testfenster.h"

namespace velmor::ui {
namespace {

// Packs the channels as 0xRRGGBB so that a failed comparison reads like a colour code: R 0xE7, G
// 0x48, B 0x56 give 0xE74856.
std::uint32_t Hex(graphics::Color c) {
  return std::uint32_t(c.R) << 16 | std::uint32_t(c.G) << 8 | c.B;
}

// Eine Ansicht über Emulator und Spiegel; GroesseGeaendert folgt wie im Terminalreiter.
struct Terminal {
  // Members are built in this order: the dispatcher exists before the view, and buffer and
  // emulator before the mirror, which keeps pointers to both. They go in reverse, so the
  // subscription that captures this is destroyed first.
  std::shared_ptr<Dispatcher> dispatcher =
      Dispatcher::Aktuell() ? Dispatcher::Aktuell() : Dispatcher::Erzeuge();
  std::shared_ptr<TerminalPuffer> puffer;
  terminal::Emulator emulator;
  TerminalSpiegel spiegel;
  Ref<TerminalView> ansicht = Neu<TerminalView>();
  base::Abonnement abo;

  explicit Terminal(int spalten = 20, int zeilen = 5, int rueckblick = 100)
      : puffer(std::make_shared<TerminalPuffer>(spalten, zeilen, rueckblick)),
        emulator(spalten, zeilen, rueckblick),
        spiegel(&emulator, puffer.get()) {
    TextElement::SetSchriftbibliothek(*ansicht, test::Testbibliothek());
    TextElement::SetFontSize(*ansicht, 14);
    ansicht->SetPuffer(puffer);
    // The view only reports the size that fits. The emulator takes it first, then the transfer
    // carries the new grid into the buffer; the other way round the buffer would get the old grid.
    abo = ansicht->GroesseGeaendert().Abonniere([this](int s, int z) {
      emulator.SetzeGroesse(s, z);
      spiegel.Uebertrage();
    });
  }
  // A failed ASSERT leaves only this helper, not the calling test, which runs on with the old
  // layout.
  void Lege(double breite, double hoehe) {
    ASSERT_TRUE(LayoutManager::Aktualisiere(ansicht.get(), breite, hoehe));
  }
  void Schreibe(std::string_view text) { spiegel.Schreibe(text); }
};

TEST(TerminalFarbschema, Farben) {
  const TerminalFarbschema& s = *TerminalFarbschema::Dunkel();
  const graphics::Color vorne = s.Vordergrund;
  // The table covers the default colour 0, palette entries 0x01nnnnnn and direct 0x02RRGGBB. Bold
  // lifts entry 1 to the bright entry 9 but leaves default and direct colours alone. Index 0x15 is
  // 21 = 16 + 5, the full blue of the 6x6x6 cube; 0xC4 is 196 = 16 + 5 * 36, full red; 0xFF is
  // 255, the last grey, 8 + 23 * 10 = 238 = 0xEE.
  struct Fall {
    std::uint32_t Farbe;
    bool Fett;
    std::uint32_t Soll;
  } faelle[] = {
      {0, false, 0xCCCCCC},          {0, true, 0xCCCCCC},           {0x01000001, true, 0xE74856},
      {0x01000001, false, 0xC50F1F}, {0x01000009, true, 0xE74856},  {0x01000010, false, 0x000000},
      {0x01000015, false, 0x0000FF}, {0x010000C4, false, 0xFF0000}, {0x010000E7, false, 0xFFFFFF},
      {0x010000E8, false, 0x080808}, {0x010000FF, false, 0xEEEEEE}, {0x02123456, true, 0x123456},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(Hex(s.Von(TerminalFarbe(f.Farbe), vorne, f.Fett)), f.Soll) << std::hex << f.Farbe;
  EXPECT_EQ(Hex(TerminalFarbschema::Hell()->Hintergrund), 0xFFFFFFu);
  EXPECT_EQ(TerminalFarbschema::Hell()->Palette().size(), 16u);
}

TEST(TerminalView, ZellmassUndPuffergroesse) {
  Terminal t;
  // DejaVu Sans Mono ist die erste vorhandene Monoschrift der Liste; M ist 1233/2048 Em breit.
  t.ansicht->Measure(INFINITY, INFINITY);
  ASSERT_TRUE(t.ansicht->Regulaer());
  EXPECT_EQ(t.ansicht->Regulaer()->Familie(), "DejaVu Sans Mono");
  const double cw = t.ansicht->Zellbreite(), ch = t.ansicht->Zellhoehe();
  // 14 * 1233 / 2048 is about 8.43: the cell width stays fractional, while the height is rounded
  // up to a whole number.
  EXPECT_NEAR(cw, 14.0 * 1233 / 2048, 1e-9);
  EXPECT_EQ(ch, std::ceil(t.ansicht->Regulaer()->ZeilenHoehe() * 14));
  // With unlimited space the view asks for 80 x 24 cells, although the buffer has 20 x 5.
  EXPECT_NEAR(t.ansicht->Bedarf().Width, 80 * cw, 1e-9);
  EXPECT_NEAR(t.ansicht->Bedarf().Height, 24 * ch, 1e-9);

  std::vector<std::pair<int, int>> meldungen;
  // A second subscriber beside the one in the fixture; it just counts the reports while the first
  // one resizes the buffer.
  auto abo = t.ansicht->GroesseGeaendert().Abonniere([&](int s, int z) { meldungen.push_back({s, z}); });
  // Partial cells are cut off, 10.5 x 3.9 cells give 10 x 3, and the grid does not shrink below 2
  // columns and 1 row.
  struct Fall {
    double B, H;
    int Spalten, Zeilen;
  } faelle[] = {{0, 0, 2, 1}, {1.5 * cw, 0, 2, 1}, {10.5 * cw, 3.9 * ch, 10, 3}, {40 * cw, 12 * ch, 40, 12}};
  for (const Fall& f : faelle) {
    t.Lege(f.B, f.H);
    EXPECT_EQ(t.puffer->Spalten(), f.Spalten) << f.B;
    EXPECT_EQ(t.puffer->Zeilen(), f.Zeilen) << f.H;
    EXPECT_EQ(t.ansicht->ZeilenbildAnzahl(), f.Zeilen);
    // The cursor image has to stay the last child even when a resize adds or removes row images.
    EXPECT_EQ(t.ansicht->GetVisualChild(t.ansicht->KinderAnzahl() - 1).get(), &t.ansicht->Cursorbild());
  }
  EXPECT_EQ(meldungen.size(), 3u);  // 0 x 0 und 1,5 x 0 ergeben dieselbe Grösse
  EXPECT_EQ(meldungen.back(), std::make_pair(40, 12));

  // Ohne Anpassen behält der Puffer seine Grösse; keine Meldung.
  t.ansicht->SetGroesseAnpassen(false);
  // Room for 10 x 3 cells, yet the 40 columns stay.
  t.Lege(10 * cw, 3 * ch);
  EXPECT_EQ(t.puffer->Spalten(), 40);
  EXPECT_EQ(meldungen.size(), 3u);

  EXPECT_THROW(t.ansicht->SetPuffer(nullptr), base::ArgumentNullFehler);
  EXPECT_THROW(t.ansicht->SetFarbschema(nullptr), base::ArgumentNullFehler);
}

TEST(TerminalView, RueckblickAnker) {
  Terminal t(20, 5, 100);
  t.ansicht->SetGroesseAnpassen(false);
  for (int i = 0; i < 30; ++i)
    t.Schreibe("Zeile " + std::to_string(i) + "\r\n");
  t.Lege(400, 200);
  EXPECT_EQ(t.ansicht->RueckblickVersatz(), 0);
  t.ansicht->SetRueckblickVersatz(5);
  t.Lege(400, 200);
  EXPECT_EQ(t.ansicht->RueckblickVersatz(), 5);
  // Reads the text at the top left cell through its absolute row. The buffer lock is held until
  // the text has been copied out.
  auto obersteZeile = [&] {
    std::lock_guard s(t.puffer->Sperre());
    return t.ansicht->Zeile(t.ansicht->ZelleBei(0, 0).Absolut)->Text(0, 20, true);
  };
  const std::string oben = obersteZeile();
  // The live screen starts at 26, minus the offset of 5 makes 21.
  EXPECT_EQ(oben, "Zeile 21");
  // The cursor sits in the last live row, which five rows of offset push out of the view.
  EXPECT_FALSE(t.ansicht->Cursorbild().Gezeigt);

  t.ansicht->BeiAusgabeNachUnten = false;
  t.Schreibe("a\r\nb\r\nc\r\n");
  t.Lege(400, 200);
  EXPECT_EQ(t.ansicht->RueckblickVersatz(), 8);
  EXPECT_EQ(obersteZeile(), oben);

  // Now output without a line break is enough to return to the live screen.
  t.ansicht->BeiAusgabeNachUnten = true;
  t.Schreibe("d");
  t.Lege(400, 200);
  EXPECT_EQ(t.ansicht->RueckblickVersatz(), 0);
  EXPECT_TRUE(t.ansicht->Cursorbild().Gezeigt);

  // Über den Rückblick hinaus wird geklemmt; auf dem Alternativbildschirm gilt immer 0.
  t.ansicht->SetRueckblickVersatz(100000);
  EXPECT_EQ(t.ansicht->RueckblickVersatz(), t.puffer->RueckblickLebend());
  // Switches to the alternate screen, where setting an offset has no effect either.
  t.Schreibe("\x1b[?1049h");
  t.Lege(400, 200);
  EXPECT_EQ(t.ansicht->RueckblickVersatz(), 0);
  t.ansicht->SetRueckblickVersatz(3);
  EXPECT_EQ(t.ansicht->RueckblickVersatz(), 0);
}

TEST(TerminalView, VerschobeneZeilenBehaltenIhreZeichnung) {
  Terminal t(20, 5, 100);
  t.ansicht->SetGroesseAnpassen(false);
  for (int i = 0; i < 20; ++i)
    t.Schreibe("z" + std::to_string(i) + "\r\n");
  t.ansicht->SetRueckblickVersatz(8);
  t.Lege(400, 200);
  test::Testfenster fenster(t.ansicht, 400, 200);
  // Drawing happens here, not in the layout; without this call the counters below would not yet
  // stand at 1.
  fenster.Bild();
  std::vector<TerminalZeilenBild*> vorher;
  std::vector<int> zeichnungen;
  for (int j = 0; j < 5; ++j) {
    vorher.push_back(&t.ansicht->Zeilenbild(j));
    zeichnungen.push_back(vorher.back()->Zeichnungen);
    EXPECT_EQ(zeichnungen.back(), 1);
  }
  // Eine Zeile weiter nach unten: die Bilder wandern mit, nur das unterste zeichnet neu.
  t.ansicht->SetRueckblickVersatz(7);
  t.Lege(400, 200);
  fenster.Bild();
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(&t.ansicht->Zeilenbild(j), vorher[std::size_t(j) + 1]) << j;
    EXPECT_EQ(vorher[std::size_t(j) + 1]->Zeichnungen, 1) << j;
  }
  // The image of z8, which left at the top, is reused at the bottom for z13 and so reaches its
  // second drawing.
  EXPECT_EQ(&t.ansicht->Zeilenbild(4), vorher[0]);
  EXPECT_EQ(vorher[0]->Zeichnungen, 2);
  // Ein neues Farbschema zeichnet alles neu.
  t.ansicht->SetFarbschema(TerminalFarbschema::Hell());
  t.Lege(400, 200);
  fenster.Bild();
  // Row 4 is left out because its reused image had already been drawn twice before the scheme
  // changed.
  for (int j = 0; j < 4; ++j)
    EXPECT_EQ(t.ansicht->Zeilenbild(j).Zeichnungen, 2) << j;
  // This corner lies outside the 20 x 5 cells, so the view has to fill its whole area with the new
  // background.
  EXPECT_EQ(fenster.Pixel(399, 199) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(TerminalView, UpdatesVomFremdenThreadZusammengefasst) {
  Terminal t(20, 5, 100);
  t.Lege(400, 200);
  // Taken after the first layout, so that updates from setting up do not count.
  const int vorher = t.ansicht->Updates();
  std::thread leser([&] {
    for (int i = 0; i < 10; ++i)
      t.Schreibe("x");
  });
  // Joining first makes sure that all ten writes are done before the queue is counted; nothing has
  // run on this thread meanwhile, so one entry proves the merging.
  leser.join();
  EXPECT_EQ(t.dispatcher->Anzahl(), 1);
  t.dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  EXPECT_EQ(t.ansicht->Updates(), vorher + 1);
  // Nach dem Update stellt eine neue Änderung wieder eines ein.
  std::thread([&] { t.Schreibe("y"); }).join();
  EXPECT_EQ(t.dispatcher->Anzahl(), 1);
  t.dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  EXPECT_EQ(t.ansicht->Updates(), vorher + 2);
}

TEST(TerminalView, Zellpixel) {
  Terminal t(10, 3, 10);
  t.ansicht->SetGroesseAnpassen(false);
  // Rot auf Grün, umgekehrt, verborgen und unterstrichen, schwaches Weiss.
  t.Schreibe("\x1b[31;42mA\x1b[0m\x1b[7mB\x1b[0m\x1b[8;4mC\x1b[0m\x1b[2m\xe2\x96\x88\x1b[0m");
  t.Lege(200, 100);
  test::Testfenster fenster(t.ansicht, 200, 100);
  fenster.Bild();
  const double cw = t.ansicht->Zellbreite(), ch = t.ansicht->Zellhoehe();
  // Takes the column in cells and y in pixels, and masks off the top byte so that just RGB is
  // compared.
  auto pixel = [&](double spalte, double y) { return fenster.Pixel(int(spalte * cw), int(y)) & 0xFFFFFF; };
  // Column 0.05 at y = 1 is the upper left edge of the cell, where the A leaves the ground
  // visible.
  EXPECT_EQ(pixel(0.05, 1), 0x13A10Eu);      // grüner Grund
  EXPECT_EQ(pixel(1.5, 1), 0xCCCCCCu);       // umgekehrt: Vordergrund als Grund
  EXPECT_EQ(pixel(5.5, ch * 2), 0x0C0C0Cu);  // leerer Grund
  // Verborgen: nur die Linie unter der Grundlinie, kein Zeichen.
  int tinte = 0;
  // Counts every pixel of cell 2 that differs from the ground, one pixel in from each side so that
  // the neighbours do not count.
  for (int y = 0; y < int(ch); ++y)
    for (int x = int(2 * cw) + 1; x < int(3 * cw) - 1; ++x)
      tinte += (fenster.Pixel(x, y) & 0xFFFFFF) != 0x0C0C0Cu;
  // The underline lies one pixel below the baseline, but no lower than the last pixel row of the
  // cell.
  const int u = int(std::min(t.ansicht->Grundlinie() + 1, ch - 1));
  EXPECT_EQ(pixel(2.5, u), 0xCCCCCCu);
  // With a cell width of about 8.43 x runs from 17 to 23, so exactly 7 pixels are expected: a line
  // one pixel thick and no trace of the C.
  EXPECT_EQ(tinte, int(3 * cw) - 1 - (int(2 * cw) + 1));
  // Schwaches Weiss als voller Block: 2/3 von #CCCCCC.
  EXPECT_EQ(pixel(3.5, ch / 2), 0x888888u);
}

TEST(TerminalView, BlinkendeZellen) {
  Terminal t(10, 3, 10);
  t.ansicht->SetGroesseAnpassen(false);
  // A blinking, underlined full block: its middle shows the character phase, and the underline can
  // be checked separately.
  t.Schreibe("\x1b[5;4m\xe2\x96\x88\x1b[0m");
  t.Lege(200, 100);
  test::Testfenster fenster(t.ansicht, 200, 100);
  fenster.Bild();
  const double cw = t.ansicht->Zellbreite(), ch = t.ansicht->Zellhoehe();
  const int u = int(std::min(t.ansicht->Grundlinie() + 1, ch - 1));
  auto pixel = [&](double y) { return fenster.Pixel(int(0.5 * cw), int(y)) & 0xFFFFFF; };
  ASSERT_TRUE(t.ansicht->Blinkgeber());
  EXPECT_TRUE(t.ansicht->Blinkgeber()->IsEnabled());
  EXPECT_EQ(t.ansicht->Blinkgeber()->Prioritaet(), DispatcherPrioritaet::Hintergrund);
  EXPECT_EQ(pixel(ch / 2), 0xCCCCCCu);
  // Ein Takt versteckt das Zeichen, die Linie bleibt; der nächste zeigt es wieder.
  for (std::uint32_t soll : {0x0C0C0Cu, 0xCCCCCCu, 0x0C0C0Cu}) {
    // The tick is called directly, so the test does not wait for the timer.
    t.ansicht->BlinkTakt();
    t.Lege(200, 100);
    fenster.Bild();
    EXPECT_EQ(pixel(ch / 2), soll);
    EXPECT_EQ(pixel(u), 0xCCCCCCu);
  }
  // Ohne Blinkendes und ohne Fokus hält der Takt an.
  t.Schreibe("\x1b[H\x1b[2J");
  t.Lege(200, 100);
  fenster.Bild();
  t.ansicht->BlinkTakt();
  EXPECT_FALSE(t.ansicht->Blinkgeber()->IsEnabled());
  // The loop ended in the hidden phase; when the timer stops the phase must be visible again, or
  // later text could stay hidden.
  EXPECT_TRUE(t.ansicht->TextSichtbar());
}

}  // namespace
}  // namespace velmor::ui
