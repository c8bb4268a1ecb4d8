// Tippen gegen sway ohne Bildschirm: wtype meldet eine virtuelle Tastatur mit eigener Belegung an
// (ein Belegungswechsel für die Verbindung) und tippt Text und Tasten mit Modifikatoren. Jeder
// Start von wtype nimmt dem Sitz die Tastatur und gibt sie ihm wieder; sway schickt einer einmal
// entzogenen Tastatur nie wieder Ereignisse. Den Zeiger prüft der Skriptcompositor: ohne
// Eingabegeräte hat sways Sitz keinen, und swaymsg erreicht damit kein Programm.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Utf.h"
#include "ui/hosts/linux/LinuxDarstellung.h"
#include "ui/hosts/linux/wayland/WaylandFenster.h"
#include "ui/hosts/linux/wayland/WaylandVerbindung.h"
#include "ui/hosts/linux/wayland/tests/Compositor.h"
#include "ui/hosts/linux/wayland/tests/Pumpe.h"
#include "ui/hosts/linux/wayland/tests/Sway.h"

namespace velmor::ui {
namespace {

using test::Sway;

TEST(WaylandTippen, WtypeTipptTextUndTastenMitModifikatoren) {
  Sway s;
  if (!s.c.Laeuft())
    GTEST_SKIP() << "sway startet nicht";
  ASSERT_TRUE(s.v);
  ASSERT_TRUE(s.bereit);
  ASSERT_TRUE(s.Fuehre({"wtype", "-s", "200", "Grüße"}, [&] { return s.Text() == "Grüße"; })) << s.Text();
  EXPECT_NE(s.v->Xkb().Belegung(), nullptr);
  EXPECT_EQ(s.v->TastaturFenster(), s.f);

  // Alt+a: die Taste mit Alt, kein Text; Shift+b: Taste und Text.
  s.ereignisse.clear();
  const auto gedrueckt = [&](Key k, ModifierKeys m) {
    for (const auto& e : s.ereignisse)
      if (e.Art == EingabeArt::TasteGedrueckt && e.Key == k && e.Modifikatoren == m)
        return true;
    return false;
  };
  ASSERT_TRUE(s.Fuehre({"wtype", "-s", "200", "-M", "alt", "-k", "a", "-m", "alt"},
                       [&] { return gedrueckt(Key::A, ModifierKeys::Alt); }));
  ASSERT_TRUE(s.Fuehre({"wtype", "-s", "200", "-M", "shift", "-k", "b", "-m", "shift", "-k", "Return"},
                       [&] { return gedrueckt(Key::Enter, ModifierKeys::None); }));
  EXPECT_TRUE(gedrueckt(Key::B, ModifierKeys::Shift));
  // wtypes Belegung kennt für b nur eine Ebene: der Text bleibt b.
  EXPECT_EQ(s.Text(), "b");
}

}  // namespace
}  // namespace velmor::ui
