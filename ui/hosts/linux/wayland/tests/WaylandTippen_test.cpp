// Tippen gegen sway ohne Bildschirm: wtype meldet eine virtuelle Tastatur mit eigener Belegung an
// (ein Belegungswechsel für die Verbindung) und tippt Text und Tasten mit Modifikatoren. Jeder
// Start von wtype nimmt dem Sitz die Tastatur und gibt sie ihm wieder; sway schickt einer einmal
// entzogenen Tastatur nie wieder Ereignisse. Ohne Eingabegeräte hat sways Sitz keinen Zeiger; eine
// virtuelle Maus als zweiter Client gibt ihm einen, und ihre Bewegungen und Tasten erreichen das
// Fenster wie die einer echten.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "ui/hosts/linux/LinuxDarstellung.h"
#include "ui/hosts/linux/wayland/WaylandFenster.h"
#include "ui/hosts/linux/wayland/WaylandVerbindung.h"
#include "ui/hosts/linux/wayland/tests/Compositor.h"
#include "ui/hosts/linux/wayland/tests/Pumpe.h"
#include "ui/hosts/linux/wayland/tests/Sway.h"
#include "ui/hosts/linux/wayland/tests/VirtuellerZeiger.h"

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

TEST(WaylandTippen, VirtuelleMausBewegtDrueckendUndLaesstLos) {
  Sway s;
  if (!s.c.Laeuft())
    GTEST_SKIP() << "sway startet nicht";
  ASSERT_TRUE(s.v);
  ASSERT_TRUE(s.bereit);
  test::VirtuellerZeiger maus(std::getenv("WAYLAND_DISPLAY"));
  ASSERT_TRUE(maus.Bereit()) << "sway bietet keine virtuelle Maus an";
  const auto erstes = [&](EingabeArt art) -> std::optional<EingabeEreignis> {
    for (const auto& e : s.ereignisse)
      if (e.Art == art)
        return e;
    return std::nullopt;
  };
  // Die Mitte der Ausgabe liegt im gekachelten Fenster, das sie ganz füllt.
  ASSERT_TRUE(maus.Bewege(500, 500, 1000, 1000));
  ASSERT_TRUE(test::Pumpe(
      *s.v, [&] { return erstes(EingabeArt::ZeigerBewegt).has_value(); }, 5000));
  const auto bewegt = erstes(EingabeArt::ZeigerBewegt);
  EXPECT_EQ(bewegt->ZeigerArt, ZeigerArt::Maus);
  const auto groesse = s.f->Groesse();
  EXPECT_GT(bewegt->Position.X, 0);
  EXPECT_LT(bewegt->Position.X, groesse.Width);
  EXPECT_GT(bewegt->Position.Y, 0);
  EXPECT_LT(bewegt->Position.Y, groesse.Height);

  ASSERT_TRUE(maus.Taste(test::VirtuellerZeiger::kLinks, true));
  ASSERT_TRUE(test::Pumpe(
      *s.v, [&] { return erstes(EingabeArt::ZeigerGedrueckt).has_value(); }, 5000));
  const auto gedrueckt = erstes(EingabeArt::ZeigerGedrueckt);
  EXPECT_EQ(gedrueckt->GeaenderteTaste, ZeigerTasten::Links);
  EXPECT_EQ(gedrueckt->Tasten, ZeigerTasten::Links);
  EXPECT_DOUBLE_EQ(gedrueckt->Position.X, bewegt->Position.X);

  ASSERT_TRUE(maus.Taste(test::VirtuellerZeiger::kLinks, false));
  ASSERT_TRUE(test::Pumpe(
      *s.v, [&] { return erstes(EingabeArt::ZeigerLosgelassen).has_value(); }, 5000));
  const auto los = erstes(EingabeArt::ZeigerLosgelassen);
  EXPECT_EQ(los->GeaenderteTaste, ZeigerTasten::Links);
  EXPECT_EQ(los->Tasten, ZeigerTasten::Keine);
}

}  // namespace
}  // namespace velmor::ui
