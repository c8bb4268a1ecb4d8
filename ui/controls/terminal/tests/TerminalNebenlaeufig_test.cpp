// Ein Leserthread schreibt Megabytes farbiger Ausgabe durch Emulator und Spiegel, wie der
// Terminalreiter es tut, während der UI-Thread blättert, wählt, den Text der Barrierefreiheit liest
// und zeichnet: nie mehr als ein Update steht aus, und am Ende zeigt die Ansicht den letzten Stand.
// Läuft auch unter ThreadSanitizer.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "terminal/Emulator.h"
#include "ui/controls/terminal/TerminalSpiegel.h"
#include "ui/controls/terminal/TerminalView.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/tests/Testfenster.h"

namespace velmor::ui {
namespace {

TEST(TerminalNebenlaeufig, LeserUndOberflaeche) {
  auto dispatcher = Dispatcher::Aktuell() ? Dispatcher::Aktuell() : Dispatcher::Erzeuge();
  auto puffer = std::make_shared<TerminalPuffer>(80, 24, 500);
  terminal::Emulator emulator(80, 24, 500);
  TerminalSpiegel spiegel(&emulator, puffer.get());
  Ref<TerminalView> ansicht = Neu<TerminalView>();
  TextElement::SetSchriftbibliothek(*ansicht, test::Testbibliothek());
  TextElement::SetFontFamily(*ansicht, "DejaVu Sans Mono");
  ansicht->SetPuffer(puffer);
  ansicht->SetGroesseAnpassen(false);
  ansicht->BeiAusgabeNachUnten = false;
  test::Testfenster fenster(ansicht, 700, 420);
  ASSERT_TRUE(LayoutManager::Aktualisiere(ansicht.get(), 700, 420));
  fenster.Bild();
  const int vorher = ansicht->Updates();

  constexpr int kSchuebe = 120;
  std::atomic<bool> fertig{false};
  std::jthread leser([&] {
    std::string schub;
    for (int s = 0; s < kSchuebe; ++s) {
      schub.clear();
      // Etwa 16 KiB je Schub, wie ein Lesen von der Pseudokonsole.
      for (int z = 0; schub.size() < 16000; ++z)
        schub += "\x1b[3" + std::to_string(z % 8) + "mSchub " + std::to_string(s) + " Zeile " +
                 std::to_string(z) + "\x1b[0m \xe6\x97\xa5\xe6\x9c\xac e\xcc\x81\r\n";
      std::lock_guard sperre(emulator.Sperre());
      emulator.Schreibe(schub);
      spiegel.Uebertrage();
    }
    spiegel.Schreibe("ENDE");
    fertig = true;
  });
  int hoechstensEins = 0, runden = 0;
  while (!fertig.load() || dispatcher->Anzahl() > 0) {
    hoechstensEins = std::max(hoechstensEins, int(dispatcher->Anzahl()));
    dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
    ansicht->SetRueckblickVersatz(runden % 40);
    const auto verworfen = [&] {
      std::lock_guard sperre(puffer->Sperre());
      return std::int64_t(puffer->Verworfen());
    };
    const std::int64_t vorne = verworfen();
    ansicht->BeginneAuswahl(vorne + 3, 2, TerminalAuswahlart::Zeichen);
    ansicht->SetzeAuswahlEnde(vorne + 30, 5);
    // Verwirft der Leser die gewählten Zeilen inzwischen, ist die Auswahl zu Recht leer.
    const bool leer = ansicht->Auswahltext().empty();
    EXPECT_FALSE(leer && verworfen() == vorne);
    EXPECT_GT(ansicht->Barrieretext().Laenge, 0);
    ASSERT_TRUE(LayoutManager::Aktualisiere(ansicht.get(), 700, 420));
    fenster.Bild();
    ++runden;
  }
  leser.join();
  dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  EXPECT_LE(hoechstensEins, 1);
  EXPECT_GT(ansicht->Updates(), vorher);
  EXPECT_LE(ansicht->Updates() - vorher, kSchuebe + 1);
  // Nichts ging verloren: der letzte Stand ist im Puffer und im Text der Barrierefreiheit.
  ansicht->SetRueckblickVersatz(0);
  ASSERT_TRUE(LayoutManager::Aktualisiere(ansicht.get(), 700, 420));
  const std::string& text = ansicht->Barrieretext().Text;
  const std::string letzter = "Schub " + std::to_string(kSchuebe - 1) + " ";
  EXPECT_EQ(text.substr(text.rfind("Schub "), letzter.size()), letzter);
  EXPECT_NE(text.find("\nENDE"), std::string::npos);
  EXPECT_TRUE(ansicht->Cursorbild().Gezeigt);
}

}  // namespace
}  // namespace velmor::ui
