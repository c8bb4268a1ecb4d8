// Die Ablage der Terminalansicht über ein echtes X11-Fenster auf einem eigenen Xvfb, gegen xclip als
// fremdes Programm: xclip liest die kopierte Auswahl (zwei Zeilen, LF ohne Leerzeichen am Ende), und
// was xclip in die CLIPBOARD-Auswahl stellt, geht eingefügt mit CR an das Programm.

#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "terminal/Emulator.h"
#include "ui/controls/terminal/TerminalSpiegel.h"
#include "ui/controls/terminal/TerminalView.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/hosts/linux/x11/X11.h"
#include "ui/hosts/linux/x11/X11Fenster.h"
#include "ui/hosts/linux/x11/X11Verbindung.h"
#include "ui/hosts/linux/x11/tests/RoehrenKind.h"
#include "ui/hosts/linux/x11/tests/Xvfb.h"

extern char** environ;

namespace velmor::ui {
namespace {

using test::RoehrenKind;

TEST(TerminalX11, KopierenUndEinfuegenGegenXclip) {
  test::Xvfb server;
  if (!server.Laeuft())
    GTEST_SKIP() << "Xvfb fehlt";
  // Must be set before connecting: neither Verbinde nor the xclip calls below name a display, so
  // they depend on this variable.
  setenv("DISPLAY", server.Name().c_str(), 1);
  auto verbindung = X11Verbindung::Verbinde();
  ASSERT_NE(verbindung, nullptr);
  FensterOptionen o{std::nullopt, 400, 300, true};
  auto fenster = std::dynamic_pointer_cast<X11Fenster>(verbindung->ErzeugeFenster(&o));
  ASSERT_NE(fenster, nullptr);

  auto dispatcher = Dispatcher::Aktuell() ? Dispatcher::Aktuell() : Dispatcher::Erzeuge();
  auto puffer = std::make_shared<TerminalPuffer>(20, 4, 10);
  terminal::Emulator emulator(20, 4, 10);
  TerminalSpiegel spiegel(&emulator, puffer.get());
  Ref<TerminalView> ansicht = Neu<TerminalView>();
  ansicht->SetPuffer(puffer);
  std::vector<std::string> gesendet;
  auto abo = ansicht->Senden().Abonniere([&](const std::string& t) { gesendet.push_back(t); });
  test::Testfenster f(ansicht, 200, 100);
  // Puts the real X11 window in as the clipboard of the test window, so copying and pasting go
  // through the server.
  f.Eingabe().Zwischenablage = fenster;
  // The literal is split because the e is a hex digit and would otherwise belong to the escape
  // \x9f.
  spiegel.Schreibe(
      "Gr\xc3\xbc\xc3\x9f"
      "e   \r\n\xe6\x97\xa5\xe6\x9c\xac x");
  ansicht->BeginneAuswahl(0, 0, TerminalAuswahlart::Zeichen);
  // The end is the last of the 20 columns in row 1; the blanks after both texts must not be
  // copied.
  ansicht->SetzeAuswahlEnde(1, 19);
  ASSERT_TRUE(ansicht->Kopiere());
  {
    RoehrenKind leser({"xclip", "-o", "-selection", "clipboard"});
    ASSERT_GT(leser.Pid, 0) << "xclip fehlt (tools/pakete/x11.txt)";
    leser.SchliesseEingabe();
    // The selection stays with its owner, this process, so the connection has to answer xclip's
    // request while its output is read.
    EXPECT_EQ(leser.LiesAlles(*verbindung),
              "Gr\xc3\xbc\xc3\x9f"
              "e\n\xe6\x97\xa5\xe6\x9c\xac x");
  }

  const std::string zwei = "ls -l\nexit\n";
  // Has to stay alive until after the paste, because xclip itself serves the selection.
  const auto schreiber = test::XclipBietet(*verbindung, zwei);
  ASSERT_NE(schreiber, nullptr) << "xclip bietet die Auswahl nicht an";
  EXPECT_TRUE(ansicht->FuegeAusAblageEin());
  // Both line feeds, the last one included, become CR, and everything arrives as one send.
  EXPECT_EQ(gesendet, std::vector<std::string>{"ls -l\rexit\r"});
}

}  // namespace
}  // namespace velmor::ui
