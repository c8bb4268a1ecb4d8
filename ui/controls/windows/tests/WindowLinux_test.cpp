// Fenster als echte Fenster des Linux-Hosts. Auf einem eigenen Xvfb unter openbox: Titel und WM_TRANSIENT_FOR
// liest xprop, wmctrl verschiebt, ändert die Grösse, maximiert und bittet ums Schliessen, xdotool
// minimiert und aktiviert. Auf sway ohne Bildschirm: Titel, Grösse und Schliessbitten über swaymsg.
// Der Fenstermanager meldet alles zurück, und das Fenster schreibt es in seine Eigenschaften.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/Prozess.h"
#include "ui/controls/windows/Window.h"
#include "ui/core/Dispatcher.h"
#include "ui/hosts/FensterVerbindung.h"
#include "ui/hosts/linux/host/LinuxHost.h"
#include "ui/hosts/linux/wayland/tests/Compositor.h"
#include "ui/hosts/linux/x11/X11Fenster.h"
#include "ui/hosts/linux/x11/tests/Xvfb.h"

namespace velmor::ui {
namespace {

// Die Ausgabe eines Werkzeugs; leer, wenn es scheitert.
std::string Lauf(const std::string& befehl) {
  std::string text;
  if (FILE* f = popen((befehl + " 2>/dev/null").c_str(), "r")) {
    char puffer[512];
    std::size_t n;
    while ((n = fread(puffer, 1, sizeof puffer, f)) > 0)
      text.append(puffer, n);
    pclose(f);
  }
  return text;
}

bool Vorhanden(const char* programm) {
  return !Lauf(std::string("command -v ") + programm).empty();
}

std::string Hex(unsigned long id) {
  char puffer[32];
  std::snprintf(puffer, sizeof puffer, "0x%lx", id);
  return puffer;
}

// Schritte auf dem Dispatcher: jeder wirkt einmal und wartet dann, bis seine Bedingung gilt
// (höchstens zehn Sekunden); danach kommt der nächste. Am Ende oder nach einer Frist läuft fertig.
struct Ablauf {
  struct Schritt {
    std::string Name;
    std::function<void()> Tue;
    std::function<bool()> Fertig;
  };
  std::vector<Schritt> Schritte;
  std::size_t Stand = 0;
  bool Getan = false;
  std::optional<std::string> Haengt;
  std::chrono::steady_clock::time_point Frist;
  std::function<void()> Ende;

  void Weiter() {
    Dispatcher::Aktuell()->Post(DispatcherPrioritaet::Hintergrund, [this] { Runde(); });
  }
  void Runde() {
    if (Stand == Schritte.size()) {
      Ende();
      return;
    }
    Schritt& s = Schritte[Stand];
    if (!Getan) {
      Getan = true;
      Frist = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      s.Tue();
    }
    if (s.Fertig()) {
      ++Stand;
      Getan = false;
    } else if (std::chrono::steady_clock::now() > Frist) {
      Haengt = s.Name;
      Ende();
      return;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Weiter();
  }
};

class WindowX11Test : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xvfb_.Laeuft())
      GTEST_SKIP() << "Xvfb fehlt";
    for (const char* p : {"openbox", "wmctrl", "xdotool", "xprop"})
      if (!Vorhanden(p))
        GTEST_SKIP() << p << " fehlt";
    setenv("DISPLAY", xvfb_.Name().c_str(), 1);
    base::ProzessStart start;
    start.Programm = "openbox";
    start.Argumente = {"--sm-disable"};
    start.Eingabe = start.Ausgabe = start.Fehlerausgabe = base::Umleitung::Verwerfen;
    wm_ = base::Prozess::Starte(start);
    // Bereit ist der Fenstermanager, sobald er sich am Wurzelfenster ausweist.
    const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Lauf("wmctrl -m").find("Openbox") == std::string::npos) {
      ASSERT_LT(std::chrono::steady_clock::now(), frist) << "openbox meldet sich nicht";
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  void TearDown() override {
    if (wm_)
      wm_->BeendeGruppe(std::chrono::milliseconds(500));
  }

  test::Xvfb xvfb_{{"-noreset"}, "1024x768x24"};
  std::unique_ptr<base::Prozess> wm_;
};

TEST_F(WindowX11Test, TitelBesitzerGroesseZustandUndSchliessen) {
  const std::string anzeige = xvfb_.Name();
  LinuxHost host({}, [anzeige](const std::string& name) -> std::optional<std::string> {
    if (name == "DISPLAY")
      return anzeige;
    return std::nullopt;
  });
  Ablauf ablauf;
  Ref<Window> haupt, vorher, nachher;
  bool ablehnen = true;
  std::int32_t anfragen = 0, lagen = 0;
  std::vector<base::Abonnement> abos;
  const auto id = [](const Ref<Window>& w) {
    return std::dynamic_pointer_cast<X11Fenster>(w->Verbindung()->Fenster())->FensterId();
  };
  std::string idHaupt;

  // Die Schritte laufen nach dem Start auf dem Dispatcher: was sie benutzen, lebt hier.
  const auto xprop = [&](const Ref<Window>& w, const char* was) {
    return Lauf("xprop -id " + std::to_string(id(w)) + " " + was);
  };
  const auto wmctrl = [&](const std::string& argumente) {
    Lauf("wmctrl -i -r " + idHaupt + " " + argumente);
  };
  const std::function<void()> nichts = [] {};

  host.Starte([&] {
    haupt = Neu<Window>();
    haupt->SetTitle("Velmor Hauptfenster");
    haupt->SetWidth(400);
    haupt->SetHeight(300);
    abos.push_back(haupt->Closing().Abonniere([&](Window&, CancelEventArgs& a) {
      ++anfragen;
      a.Cancel = ablehnen;
    }));
    abos.push_back(haupt->LocationChanged().Abonniere([&](Window&, EventArgs&) { ++lagen; }));
    vorher = Neu<Window>();
    vorher->SetTitle("Vorher");
    vorher->SetOwner(haupt);
    vorher->Show(&host);
    haupt->Show(&host);
    nachher = Neu<Window>();
    nachher->SetTitle("Nachher");
    nachher->SetOwner(haupt);
    nachher->Show(&host);
    idHaupt = Hex(id(haupt));

    ablauf.Schritte = {
        {"Titel", nichts,
         [&] { return xprop(haupt, "_NET_WM_NAME").find("\"Velmor Hauptfenster\"") != std::string::npos; }},
        {"Besitzer vorher", nichts,
         [&] { return xprop(vorher, "WM_TRANSIENT_FOR").find(idHaupt) != std::string::npos; }},
        {"Besitzer nachher", nichts,
         [&] { return xprop(nachher, "WM_TRANSIENT_FOR").find(idHaupt) != std::string::npos; }},
        {"Titel aus dem Code", [&] { haupt->SetTitle("Velmor umbenannt"); },
         [&] { return xprop(haupt, "_NET_WM_NAME").find("\"Velmor umbenannt\"") != std::string::npos; }},
        {"Grösse und Lage", [&] { wmctrl("-e 0,150,120,520,410"); },
         [&] { return haupt->Width() == 520 && haupt->Height() == 410 && lagen > 0; }},
        {"Minimiert", [&] { Lauf("xdotool windowminimize " + idHaupt); },
         [&] { return haupt->WindowState() == WindowState::Minimized; }},
        {"Aktiviert", [&] { Lauf("xdotool windowactivate " + idHaupt); },
         [&] { return haupt->IsActive() && haupt->WindowState() == WindowState::Normal; }},
        {"Maximiert", [&] { wmctrl("-b add,maximized_vert,maximized_horz"); },
         [&] { return haupt->WindowState() == WindowState::Maximized && haupt->Width() > 520; }},
        {"Schliessen abgelehnt", [&] { Lauf("wmctrl -i -c " + idHaupt); }, [&] { return anfragen == 1; }},
        {"Schliessen gewährt",
         [&] {
           EXPECT_TRUE(haupt->IstGezeigt());
           ablehnen = false;
           Lauf("wmctrl -i -c " + idHaupt);
         },
         [&] { return haupt->IstGeschlossen(); }},
    };
    ablauf.Ende = [&] {
      // Was noch offen ist, geht zu; mit dem letzten Fenster endet der Lauf.
      for (const auto& w : {nachher, vorher, haupt})
        if (w && !w->IstGeschlossen()) {
          ablehnen = false;
          w->Close();
        }
    };
    ablauf.Weiter();
  });
  EXPECT_FALSE(ablauf.Haengt.has_value()) << "hängt bei: " << ablauf.Haengt.value_or("");
  EXPECT_EQ(anfragen, 2);
  ASSERT_TRUE(haupt);
  EXPECT_TRUE(haupt->IstGeschlossen());
  EXPECT_TRUE(vorher->IstGeschlossen());
  EXPECT_TRUE(nachher->IstGeschlossen());
  EXPECT_EQ(host.Fensterzahl(), 0u);
  host.Dispose();
}

TEST(WindowWayland, TitelGroesseUndSchliessenAufSway) {
  test::Compositor c(test::Compositor::Art::Sway);
  if (!c.Laeuft())
    GTEST_SKIP() << "sway startet nicht";
  c.Waehle();
  const std::string socket = std::getenv("WAYLAND_DISPLAY");
  LinuxHost host({}, [socket](const std::string& name) -> std::optional<std::string> {
    if (name == "WAYLAND_DISPLAY")
      return socket;
    return std::nullopt;
  });
  Ablauf ablauf;
  Ref<Window> w;
  bool ablehnen = true;
  std::int32_t anfragen = 0;
  base::Abonnement abo;
  const auto sway = [&](const std::string& befehl) {
    return c.Swaymsg("[title=\"^Velmor Wayland$\"] " + befehl);
  };
  const std::function<void()> nichts = [] {};
  host.Starte([&] {
    w = Neu<Window>();
    w->SetTitle("Velmor Wayland");
    w->SetWidth(400);
    w->SetHeight(300);
    abo = w->Closing().Abonniere([&](Window&, CancelEventArgs& a) {
      ++anfragen;
      a.Cancel = ablehnen;
    });
    w->Show(&host);
    ablauf.Schritte = {
        {"Titel", nichts, [&] { return sway("focus") == 0; }},
        // sway kachelt: die Grösse der Kachel kommt über configure zurück.
        {"Kachelgrösse", nichts,
         [&] {
           const auto g = w->Verbindung()->Fenster()->Groesse();
           return w->Width() != 400 && w->Width() == g.Width && w->Height() == g.Height;
         }},
        {"Schliessen abgelehnt", [&] { sway("kill"); }, [&] { return anfragen == 1; }},
        {"Schliessen gewährt",
         [&] {
           EXPECT_TRUE(w->IstGezeigt());
           ablehnen = false;
           sway("kill");
         },
         [&] { return w->IstGeschlossen(); }},
    };
    ablauf.Ende = [&] {
      ablehnen = false;
      if (w && !w->IstGeschlossen())
        w->Close();
    };
    ablauf.Weiter();
  });
  EXPECT_FALSE(ablauf.Haengt.has_value()) << "hängt bei: " << ablauf.Haengt.value_or("");
  EXPECT_EQ(anfragen, 2);
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->IstGeschlossen());
  host.Dispose();
}

}  // namespace
}  // namespace velmor::ui
