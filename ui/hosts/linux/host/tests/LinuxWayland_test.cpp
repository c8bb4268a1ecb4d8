// Die Wahl des Rückendes mit dem echten Wayland-Rückende: sway zeichnet die Fensterrahmen selbst
// und gewinnt; weston nicht, dort nimmt der Host einen X-Server, wenn DISPLAY gesetzt ist, und
// Wayland nur ohne ihn oder auf Verlangen. Dazu ein ganzer Lauf des Hosts auf sway.

#include <gtest/gtest.h>

#include <map>

#include "ui/hosts/linux/host/LinuxHost.h"
#include "ui/hosts/linux/wayland/WaylandFenster.h"
#include "ui/hosts/linux/wayland/WaylandVerbindung.h"
#include "ui/hosts/linux/wayland/tests/Compositor.h"
#include "ui/hosts/linux/x11/tests/Xvfb.h"

namespace velmor::ui {
namespace {

using test::Compositor;

struct Fall {
  Compositor::Art compositor;
  // Affects just the map handed to the host; the process itself gets DISPLAY in all four cases.
  bool mitDisplay;
  std::optional<std::string> backend;
  LinuxWeg erwartet;
};

class LinuxWaylandTest : public ::testing::Test {
 protected:
  // The lambda captures the fixture and looks names up at call time, so later changes to werte_
  // take effect. A name missing from the map reads as unset, even if the process has it.
  LinuxHost::Umgebung Umgebung() {
    return [this](const std::string& name) -> std::optional<std::string> {
      const auto it = werte_.find(name);
      return it == werte_.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
  }
  std::map<std::string, std::string> werte_;
};

TEST_F(LinuxWaylandTest, RahmenDesServersEntscheiden) {
  test::Xvfb xvfb{{"-noreset"}};
  if (!xvfb.Laeuft())
    GTEST_SKIP() << "Xvfb fehlt";
  // The two weston rows without a backend wish differ in DISPLAY alone: with it X11 is expected,
  // without it Wayland. The last row keeps DISPLAY and still expects Wayland, because the wish
  // outranks it.
  const Fall faelle[] = {
      {Compositor::Art::Sway, true, std::nullopt, LinuxWeg::Wayland},
      {Compositor::Art::Weston, true, std::nullopt, LinuxWeg::X11},
      {Compositor::Art::Weston, false, std::nullopt, LinuxWeg::Wayland},
      {Compositor::Art::Weston, true, "WAYLAND", LinuxWeg::Wayland},
  };
  for (const auto& f : faelle) {
    Compositor c(f.compositor);
    if (!c.Laeuft())
      GTEST_SKIP() << "Compositor startet nicht";
    c.Waehle();
    setenv("DISPLAY", xvfb.Name().c_str(), 1);
    // Assigning the whole map drops DISPLAY and VELMOR_UI_BACKEND of the previous case. getenv
    // must not return null here, since a std::string is built from it.
    werte_ = {{"WAYLAND_DISPLAY", std::getenv("WAYLAND_DISPLAY")}};
    if (f.mitDisplay)
      werte_["DISPLAY"] = xvfb.Name();
    if (f.backend)
      werte_["VELMOR_UI_BACKEND"] = *f.backend;
    LinuxHost host({}, Umgebung());
    FensterOptionen o;
    auto fenster = host.ErzeugeFenster(&o);
    EXPECT_EQ(host.Weg(), f.erwartet) << static_cast<int>(f.compositor) << " " << f.mitDisplay;
    if (f.erwartet == LinuxWeg::Wayland) {
      ASSERT_TRUE(WaylandWeg::Verbindung(host.Wayland()));
      EXPECT_TRUE(dynamic_cast<WaylandFenster*>(fenster.get()));
      EXPECT_EQ(host.X11(), nullptr);
    } else {
      EXPECT_EQ(host.Wayland(), nullptr);
    }
    // Window first, then host, and both before c leaves scope, so the compositor is still there
    // while they shut down.
    fenster->Dispose();
    host.Dispose();
  }
}

TEST_F(LinuxWaylandTest, GanzerLaufAufSway) {
  Compositor c(Compositor::Art::Sway);
  if (!c.Laeuft())
    GTEST_SKIP() << "sway startet nicht";
  c.Waehle();
  werte_ = {{"WAYLAND_DISPLAY", std::getenv("WAYLAND_DISPLAY")}};
  LinuxHost host({}, Umgebung());
  // Window and subscription live outside the start lambda, because the ticks arrive after it has
  // returned.
  std::shared_ptr<IHostWindow> fenster;
  int takte = 0;
  base::Abonnement abo;
  host.Starte([&] {
    FensterOptionen o;
    o.Titel = "Velmor";
    fenster = host.ErzeugeFenster(&o);
    // Jeder Takt zeigt ein Bild in der Grösse des Fensters; nach zehn schliesst es sich.
    abo = fenster->BildTakt().Abonniere([&](std::int64_t) {
      const auto g = fenster->Groesse();
      // Pixels are the logical size times the scale, cut to whole numbers: a width of 333 at scale
      // 1.25 gives 416.
      graphics::PixelFlaeche bild(static_cast<std::int32_t>(g.Width * fenster->Skalierung()),
                                  static_cast<std::int32_t>(g.Height * fenster->Skalierung()));
      fenster->ZeigeBereiche({}, bild);
      // Ticks 1 to 9 request the next one; at the tenth, 10 < 10 is false and the window closes,
      // which ends the run.
      if (++takte < 10)
        fenster->FordereBildAn();
      else
        fenster->Dispose();
    });
    fenster->Zeige();
  });
  EXPECT_EQ(takte, 10);
  EXPECT_EQ(host.Weg(), LinuxWeg::Wayland);
  EXPECT_EQ(host.Fensterzahl(), 0u);
  host.Dispose();
}

}  // namespace
}  // namespace velmor::ui
