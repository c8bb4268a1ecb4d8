// Die Zwischenablage eines Eingabefelds über ein echtes X11-Fenster auf einem eigenen Xvfb, gegen
// xclip als fremdes Programm: xclip liest, was die Box kopierte, und die Box fügt ein, was xclip
// in die CLIPBOARD-Auswahl stellte (zwei Zeilen in eine einzeilige und eine mehrzeilige Box).

#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "ui/controls/text/SelectableTextBlock.h"
#include "ui/controls/text/tests/Textfeld.h"
#include "ui/hosts/linux/x11/X11.h"
#include "ui/hosts/linux/x11/X11Fenster.h"
#include "ui/hosts/linux/x11/X11Verbindung.h"
#include "ui/hosts/linux/x11/tests/RoehrenKind.h"
#include "ui/hosts/linux/x11/tests/Xvfb.h"

extern char** environ;

namespace velmor::ui {
namespace {

using test::Feldbaum;

using test::RoehrenKind;

TEST(TextBoxX11, KopierenUndEinfuegenGegenXclip) {
  test::Xvfb server;
  if (!server.Laeuft())
    GTEST_SKIP() << "Xvfb fehlt";
  setenv("DISPLAY", server.Name().c_str(), 1);
  auto verbindung = X11Verbindung::Verbinde();
  ASSERT_NE(verbindung, nullptr);
  FensterOptionen o{std::nullopt, 400, 300, true};
  auto fenster = std::dynamic_pointer_cast<X11Fenster>(verbindung->ErzeugeFenster(&o));
  ASSERT_NE(fenster, nullptr);

  Feldbaum f;
  auto b = f.Lege();
  auto m = f.Lege(true);
  f.F.Eingabe().Zwischenablage = fenster;
  b->SetText("Grüße aus dem Feld");
  b->Select(6, 3);
  ASSERT_TRUE(b->Copy());
  {
    RoehrenKind leser({"xclip", "-o", "-selection", "clipboard"});
    ASSERT_GT(leser.Pid, 0) << "xclip fehlt (tools/pakete/x11.txt)";
    leser.SchliesseEingabe();
    EXPECT_EQ(leser.LiesAlles(*verbindung), "aus");
  }

  // xclip stellt zwei Zeilen in die Auswahl und bleibt ihr Besitzer, bis jemand anderes sie nimmt.
  const std::string zwei = "erste Zeile\nzweite Zeile";
  const auto schreiber = test::XclipBietet(*verbindung, zwei);
  ASSERT_NE(schreiber, nullptr) << "xclip bietet die Auswahl nicht an";
  b->SetText("");
  EXPECT_TRUE(b->Paste());
  EXPECT_EQ(b->Text(), "erste Zeile");
  EXPECT_TRUE(m->Paste());
  EXPECT_EQ(m->Text(), zwei);
}

// Der auswählbare Textblock kopiert über dasselbe Fenster: Strg+C mit einem Wort aus Umlauten,
// xclip liest genau das Wort.
TEST(TextBoxX11, AuswaehlbarerTextGegenXclip) {
  test::Xvfb server;
  if (!server.Laeuft())
    GTEST_SKIP() << "Xvfb fehlt";
  setenv("DISPLAY", server.Name().c_str(), 1);
  auto verbindung = X11Verbindung::Verbinde();
  ASSERT_NE(verbindung, nullptr);
  FensterOptionen o{std::nullopt, 400, 300, true};
  auto fenster = std::dynamic_pointer_cast<X11Fenster>(verbindung->ErzeugeFenster(&o));
  ASSERT_NE(fenster, nullptr);

  Feldbaum f;
  auto b = Neu<SelectableTextBlock>();
  TextElement::SetSchriftbibliothek(*b, test::Testbibliothek());
  TextElement::SetFontFamily(*b, "DejaVu Sans");
  b->SetText("Grüße aus Köln");
  f.W->FuegeHinzu(b);
  f.Ordne();
  f.F.Eingabe().Zwischenablage = fenster;
  f.Fokus(*b);
  b->Select(10, 4);
  EXPECT_TRUE(f.Taste(Key::C, ModifierKeys::Control));
  RoehrenKind leser({"xclip", "-o", "-selection", "clipboard"});
  ASSERT_GT(leser.Pid, 0) << "xclip fehlt (tools/pakete/x11.txt)";
  leser.SchliesseEingabe();
  EXPECT_EQ(leser.LiesAlles(*verbindung), "Köln");
}

}  // namespace
}  // namespace velmor::ui
