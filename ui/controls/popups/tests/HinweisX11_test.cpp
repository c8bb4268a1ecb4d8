// Ein Hinweis in einem echten Fenster des Linux-Hosts auf einem eigenen Xvfb unter openbox: xdotool
// fährt den Zeiger auf ein Element, und das nächste gezeichnete Bild der Fensterbindung zeigt den
// Hinweis 20 unter dem Zeiger.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/Prozess.h"
#include "ui/controls/popups/ToolTip.h"
#include "ui/controls/popups/ToolTipService.h"
#include "ui/controls/popups/tests/Klappfenster.h"
#include "ui/controls/windows/Window.h"
#include "ui/core/Dispatcher.h"
#include "ui/hosts/Darstellung.h"
#include "ui/hosts/FensterVerbindung.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/linux/host/LinuxHost.h"
#include "ui/hosts/linux/host/tests/X11Schreibtisch.h"
#include "ui/hosts/linux/x11/X11Fenster.h"

namespace velmor::ui::test {
namespace {

TEST(HinweisX11, EchterZeigerZeigtDenHinweisImGezeichnetenBild) {
  X11Schreibtisch schreibtisch({"xdotool"});
  if (!schreibtisch.Bereit())
    GTEST_SKIP() << schreibtisch.Fehlt();
  Textanzeige::TrageEin();

  LinuxHost host({}, schreibtisch.Umgebung());
  Ablauf ablauf;
  Ref<Window> fenster;
  Ref<Border> feld;
  Ref<ToolTip> tip;
  std::string id;
  constexpr std::uint32_t kRot = 0xFFFF0000u;
  // Das zuletzt gezeichnete Bild der Bindung an einer Stelle im Hinweis (Zeiger bei 70, 35).
  const auto imBild = [&]() -> std::uint32_t {
    const auto& bindung = fenster->Verbindung()->Bindung();
    const graphics::PixelFlaeche* f = bindung ? bindung->Darstellung().Flaeche() : nullptr;
    if (!f || f->Breite() < 100 || f->Hoehe() < 80)
      return 0;
    return (*f)(80, 62);
  };

  host.Starte([&] {
    fenster = Neu<Window>();
    fenster->SetTitle("Velmor Hinweis");
    fenster->SetWidth(300);
    fenster->SetHeight(200);
    auto leinwand = Neu<Canvas>();
    leinwand->SetBackground(Vollfarbe(0xFFFFFFFF));
    feld = Neu<Border>();
    feld->SetBackground(Vollfarbe(0xFF2060C0));
    feld->SetWidth(100);
    feld->SetHeight(30);
    Canvas::SetLeft(feld.get(), 20);
    Canvas::SetTop(feld.get(), 20);
    leinwand->FuegeHinzu(feld);
    tip = Neu<ToolTip>();
    tip->SetBackground(Vollfarbe(kRot));
    tip->SetWidth(40);
    tip->SetHeight(20);
    ToolTipService::SetToolTip(feld.get(), tip);
    fenster->SetContent(leinwand);
    fenster->Show(&host);
    id = std::to_string(std::dynamic_pointer_cast<X11Fenster>(fenster->Verbindung()->Fenster())->FensterId());
    ablauf.Schritte = {
        {"aktiv", [&] { Lauf("xdotool windowactivate --sync " + id); }, [&] { return fenster->IsActive(); }},
        {"daneben ohne Hinweis", [&] { Lauf("xdotool mousemove --window " + id + " 200 150"); },
         [&] { return imBild() == 0xFFFFFFFFu; }},
        {"auf dem Feld", [&] { Lauf("xdotool mousemove --window " + id + " 70 35"); },
         [&] {
           const auto d = ToolTipService::Bestehender(feld.get());
           return d && d->Gezeigt() == tip && imBild() == kRot;
         }},
        {"wieder daneben", [&] { Lauf("xdotool mousemove --window " + id + " 200 150"); },
         [&] { return imBild() == 0xFFFFFFFFu; }},
    };
    ablauf.Ende = [&] {
      if (fenster && !fenster->IstGeschlossen())
        fenster->Close();
    };
    ablauf.Weiter();
  });
  EXPECT_FALSE(ablauf.Haengt.has_value()) << "hängt bei: " << ablauf.Haengt.value_or("");
  host.Dispose();
}

}  // namespace
}  // namespace velmor::ui::test
