// Das Gitter in einem echten Fenster des Linux-Hosts auf einem eigenen Xvfb unter openbox: xdotool
// klickt eine Zeile an (sie wird aktuell und gewählt) und doppelklickt eine andere (ein
// Doppelklick erreicht das Gitter genau einmal).

#include <gtest/gtest.h>

#include <string>

#include "ui/controls/datagrid/tests/Zeilenbereichproben.h"
#include "ui/controls/windows/Window.h"
#include "ui/hosts/FensterVerbindung.h"
#include "ui/hosts/linux/host/LinuxHost.h"
#include "ui/hosts/linux/host/tests/X11Schreibtisch.h"
#include "ui/hosts/linux/x11/X11Fenster.h"

namespace velmor::ui::test {
namespace {

class Klickgitter : public DataGrid {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Klickgitter", &DataGrid::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  std::int32_t Doppelklicks = 0;

 protected:
  void BeginneDurchDoppelklick() override { ++Doppelklicks; }
};

TEST(DataGridX11, KlickUndDoppelklickUeberXdotool) {
  X11Schreibtisch schreibtisch({"xdotool"});
  if (!schreibtisch.Bereit())
    GTEST_SKIP() << schreibtisch.Fehlt();

  LinuxHost host({}, schreibtisch.Umgebung());
  Ablauf ablauf;
  Ref<Window> fenster;
  Ref<Klickgitter> gitter;
  std::shared_ptr<Zahlquelle> quelle;
  std::string id;
  const auto xdotool = [](const std::string& was) { Lauf("xdotool " + was); };
  // Die Mitte der Zelle (zeile, spalte) im Fenster, in Pixeln.
  const auto zelle = [&](std::int32_t zeile, std::int32_t spalte) {
    const auto p = gitter->Zeilenbereich()->LokalZuWurzel().Transform(spalte * 100 + 50, zeile * 20 + 10);
    return std::to_string(static_cast<int>(p.X)) + " " + std::to_string(static_cast<int>(p.Y));
  };

  host.Starte([&] {
    fenster = Neu<Window>();
    fenster->SetTitle("Velmor Gitter");
    fenster->SetWidth(360);
    fenster->SetHeight(260);
    gitter = Neu<Klickgitter>();
    gitter->SetRowHeight(20);
    gitter->SetHeadersVisibility(DataGridHeadersVisibility::None);
    for (int i = 0; i < 3; ++i)
      gitter->Columns().Add(Testspalte_(GridLength{100, GridUnitType::Pixel}));
    quelle = std::make_shared<Zahlquelle>(50, 64, nullptr, false);
    gitter->SetDatenquelle(quelle);
    fenster->SetContent(gitter);
    fenster->Show(&host);
    id = std::to_string(std::dynamic_pointer_cast<X11Fenster>(fenster->Verbindung()->Fenster())->FensterId());
    ablauf.Schritte = {
        {"Fenster oben links", [&] { xdotool("windowmove " + id + " 20 20"); }, [] { return true; }},
        {"aktiv", [&] { xdotool("windowactivate --sync " + id); }, [&] { return fenster->IsActive(); }},
        {"Klick auf Zeile 2", [&] { xdotool("mousemove --window " + id + " " + zelle(2, 1) + " click 1"); },
         [&] {
           return gitter->Auswahl().Aktuell() == 2 && gitter->Auswahl().IstAusgewaehlt(2) &&
                  gitter->AktuelleSpalte() == gitter->Columns()[1].get();
         }},
        {"Doppelklick auf Zeile 4",
         [&] { xdotool("mousemove --window " + id + " " + zelle(4, 0) + " click --repeat 2 --delay 80 1"); },
         [&] { return gitter->Doppelklicks == 1 && gitter->Auswahl().Aktuell() == 4; }},
    };
    ablauf.Ende = [&] {
      if (fenster && !fenster->IstGeschlossen())
        fenster->Close();
    };
    ablauf.Weiter();
  });
  EXPECT_FALSE(ablauf.Haengt.has_value()) << "hängt bei: " << ablauf.Haengt.value_or("");
  EXPECT_EQ(gitter->Doppelklicks, 1);
  EXPECT_EQ(gitter->Auswahl().AnzahlGewaehlt(), 1);
  gitter.reset();
  fenster.reset();
  host.Dispose();
}

}  // namespace
}  // namespace velmor::ui::test
