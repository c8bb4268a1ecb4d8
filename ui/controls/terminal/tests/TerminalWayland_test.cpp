// Die Ablage der Terminalansicht über ein echtes Wayland-Fenster auf sway ohne Bildschirm, gegen
// wl-paste und wl-copy als anderen Client: wl-paste liest die kopierte Auswahl, und was wl-copy
// anbietet, geht eingefügt mit CR an das Programm.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "terminal/Emulator.h"
#include "ui/controls/terminal/TerminalSpiegel.h"
#include "ui/controls/terminal/TerminalView.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/hosts/linux/wayland/tests/LeseKind.h"
#include "ui/hosts/linux/wayland/tests/Sway.h"

namespace velmor::ui {
namespace {

using test::LeseKind;

TEST(TerminalWayland, KopierenUndEinfuegenGegenWlClipboard) {
  test::Sway s;
  if (!s.c.Laeuft())
    GTEST_SKIP() << "sway startet nicht";
  ASSERT_TRUE(s.v);
  // Ein Tastendruck gibt dem Fenster den Tastaturfokus und die Serial eines echten Ereignisses.
  ASSERT_TRUE(s.bereit && s.Fuehre({"wtype", "-s", "200", "x"}, [&] { return s.Text() == "x"; }));

  auto dispatcher = Dispatcher::Aktuell() ? Dispatcher::Aktuell() : Dispatcher::Erzeuge();
  auto puffer = std::make_shared<TerminalPuffer>(20, 4, 10);
  terminal::Emulator emulator(20, 4, 10);
  TerminalSpiegel spiegel(&emulator, puffer.get());
  Ref<TerminalView> ansicht = Neu<TerminalView>();
  ansicht->SetPuffer(puffer);
  std::vector<std::string> gesendet;
  auto abo = ansicht->Senden().Abonniere([&](const std::string& t) { gesendet.push_back(t); });
  test::Testfenster f(ansicht, 200, 100);
  f.Eingabe().Zwischenablage = std::dynamic_pointer_cast<IHostAblage>(s.fenster);
  ASSERT_TRUE(f.Eingabe().Zwischenablage);
  // Eine umgebrochene Zeile kommt als eine heraus.
  spiegel.Schreibe("0123456789abcdefghijKLM \xe2\x82\xac\r\nzwei");
  ansicht->BeginneAuswahl(0, 0, TerminalAuswahlart::Zeilen);
  ansicht->SetzeAuswahlEnde(2, 0);
  ASSERT_TRUE(ansicht->Kopiere());
  {
    LeseKind leser({"wl-paste", "-n"});
    ASSERT_GT(leser.pid, 0) << "wl-paste fehlt (tools/pakete/wayland.txt)";
    ASSERT_TRUE(test::Pumpe(
        *s.v, [&] { return leser.Lies(); }, 10000));
    EXPECT_EQ(leser.gelesen, "0123456789abcdefghijKLM \xe2\x82\xac\nzwei");
  }

  LeseKind kopie({"wl-copy", "--foreground", "make\nmake install"});
  ASSERT_TRUE(test::Pumpe(
      *s.v, [&] { return !s.v->AblageQuelle() && s.v->LeseText() == "make\nmake install"; }, 5000));
  EXPECT_TRUE(ansicht->FuegeAusAblageEin());
  EXPECT_EQ(gesendet, std::vector<std::string>{"make\rmake install"});
}

}  // namespace
}  // namespace velmor::ui
