// Gegen echte Compositoren ohne Bildschirm: weston (ohne Fensterrahmen des Servers und ohne
// Bruchteilskalierung) und sway (mit xdg-decoration, Ausgabeskalierung über swaymsg).

#include <gtest/gtest.h>

#include "ui/hosts/linux/LinuxDarstellung.h"
#include "ui/hosts/linux/wayland/Wayland.h"
#include "ui/hosts/linux/wayland/WaylandFenster.h"
#include "ui/hosts/linux/wayland/WaylandVerbindung.h"
#include "ui/hosts/linux/wayland/tests/Compositor.h"
#include "ui/hosts/linux/wayland/tests/Pumpe.h"

namespace velmor::ui {
namespace {

using test::Compositor;
using test::Pumpe;

// Each pixel carries its own index in the low 24 bits under an opaque alpha byte, so neighbouring
// pixels differ; the colours repeat only after 16777216 pixels.
graphics::PixelFlaeche Flaeche(std::int32_t b, std::int32_t h) {
  graphics::PixelFlaeche f(b, h);
  for (std::size_t i = 0; i < f.Pixel().size(); ++i)
    f.Pixel()[i] = 0xFF000000u | static_cast<std::uint32_t>(i & 0xFFFFFF);
  return f;
}

// Zeigt, wartet auf configure, zeigt drei Bilder im Takt des Compositors.
void ZeigeDreiBilder(WaylandVerbindung& v, WaylandFenster& f) {
  int takte = 0;
  auto abo = f.BildTakt().Abonniere([&](std::int64_t) {
    ++takte;
    // The size is worked out anew in each tick, so a configure or a new scale arriving between two
    // ticks still gets a picture that fits it.
    const auto [b, h] = Plattformmass::InPixel(f.Groesse().Width, f.Groesse().Height, f.Skalierung());
    const auto bild = Flaeche(b, h);
    f.ZeigeBereiche({}, bild);
    if (takte < 3)
      f.FordereBildAn();
  });
  // The subscription already stands here, so no tick goes uncounted. The third tick requests no
  // further frame, which lets RahmenAussteht become false and the last wait end.
  f.Zeige();
  f.FordereBildAn();
  ASSERT_TRUE(Pumpe(
      v, [&] { return f.Konfiguriert(); }, 5000));
  // A failed ASSERT leaves only this helper; the calling test carries on with its own checks.
  ASSERT_TRUE(Pumpe(
      v, [&] { return takte >= 3 && !f.RahmenAussteht(); }, 5000))
      << takte;
}

TEST(WaylandCompositor, WestonOhneRahmenDesServers) {
  Compositor c(Compositor::Art::Weston);
  if (!c.Laeuft())
    GTEST_SKIP() << "weston startet nicht";
  // Waehle has to come before Verbinde, which gets no argument saying which compositor is meant.
  c.Waehle();
  auto v = WaylandVerbindung::Verbinde();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->Dekoration(), nullptr);
  EXPECT_EQ(v->BruchteilSkalierung(), nullptr);
  EXPECT_TRUE(v->Viewporter());
  EXPECT_GE(v->Ausgabenzahl(), 1u);
  FensterOptionen fo;
  fo.Titel = "Probe";
  fo.Breite = 400;
  fo.Hoehe = 300;
  auto fenster = v->ErzeugeFenster(&fo);
  // f only borrows the window; fenster owns it and must outlive every use of f.
  auto* f = static_cast<WaylandFenster*>(fenster.get());
  ZeigeDreiBilder(*v, *f);
  EXPECT_EQ(f->Groesse().Width, 400);
  fenster->Dispose();
  // The window leaves the count with Dispose, although fenster still holds the object.
  EXPECT_EQ(v->Fensterzahl(), 0u);
  // Die Verbindung bleibt heil: ein Rundgang nach allem ist ohne Fehler.
  EXPECT_GE(Wayland::DisplayRoundtrip(v->Anzeige()), 0);
}

TEST(WaylandCompositor, SwayMitRahmenUndAusgabeskalierung) {
  Compositor c(Compositor::Art::Sway);
  if (!c.Laeuft())
    GTEST_SKIP() << "sway startet nicht";
  c.Waehle();
  auto v = WaylandVerbindung::Verbinde();
  ASSERT_TRUE(v);
  EXPECT_TRUE(v->Dekoration());
  FensterOptionen fo;
  auto fenster = v->ErzeugeFenster(&fo);
  auto* f = static_cast<WaylandFenster*>(fenster.get());
  std::vector<FensterAenderungsArt> meldungen;
  auto abo = f->Geaendert().Abonniere([&](FensterAenderung& e) { meldungen.push_back(e.Art); });
  ZeigeDreiBilder(*v, *f);
  // sway kachelt: die Grösse kommt vom Compositor (die Ausgabe abzüglich des Rahmens).
  EXPECT_GT(f->Groesse().Width, 1200);
  EXPECT_LE(f->Groesse().Width, 1280);
  // A zero result only says that sway took the command. The window learns the new scale from a
  // later event, hence the wait that follows.
  ASSERT_EQ(c.Swaymsg("output HEADLESS-1 scale 2"), 0);
  ASSERT_TRUE(Pumpe(
      *v, [&] { return f->Skalierung() == 2; }, 5000));
  // The window is already configured in this second run, so the first wait ends at once and the
  // three pictures are drawn at scale 2.
  ZeigeDreiBilder(*v, *f);
  EXPECT_EQ(f->GesendeterPufferMassstab(), 2u);
  EXPECT_NE(std::find(meldungen.begin(), meldungen.end(), FensterAenderungsArt::Skalierung), meldungen.end());
  EXPECT_GE(Wayland::DisplayRoundtrip(v->Anzeige()), 0);
}

}  // namespace
}  // namespace velmor::ui
