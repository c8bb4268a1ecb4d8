// Gewählte Zeilen einer Liste in einem echten Fenster des Linux-Hosts auf einem eigenen Xvfb unter
// openbox hinausziehen: xdotool drückt auf eine gewählte Zeile und zieht über den Fensterrand in ein
// fremdes XDND-Ziel in python-xlib. Es bekommt den Text der Elemente mit CR LF und nur Textformen,
// nie die Nutzlast, die nur im Prozess gilt; die Liste behält nach dem Kopieren ihre Elemente.

#include <gtest/gtest.h>

#include <string>

#include "ui/controls/items/ListBox.h"
#include "ui/controls/items/ListBoxItem.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/controls/windows/Window.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Zeichenkette.h"
#include "ui/hosts/FensterVerbindung.h"
#include "ui/hosts/linux/host/LinuxHost.h"
#include "ui/hosts/linux/host/tests/X11Schreibtisch.h"
#include "ui/hosts/linux/x11/X11Fenster.h"
#include "ui/hosts/linux/x11/tests/XdndGegenstelle.h"

namespace velmor::ui::test {
namespace {

TEST(ListeX11, GewaehlteZeilenGehenAlsCrLfTextInEinFremdesZiel) {
  X11Schreibtisch schreibtisch({"xdotool"});
  if (!schreibtisch.Bereit())
    GTEST_SKIP() << schreibtisch.Fehlt();
  if (!PythonXlibVorhanden())
    GTEST_SKIP() << "python3-xlib fehlt";
  Textanzeige::TrageEin();
  XdndGegenstelle gegen;
  // Das Ziel liegt rechts über allem, fern vom Fenster der Liste.
  gegen.Sende("ziel 600 0 400 700 copy text/plain;charset=utf-8");
  const auto zeile = [&](std::string_view praefix) {
    gegen.Lies(0);
    return gegen.Nimm(praefix);
  };

  LinuxHost host({}, schreibtisch.Umgebung());
  Ablauf ablauf;
  Ref<Window> fenster;
  Ref<ListBox> liste;
  auto elemente = Neu<ObservableCollection>();
  for (std::int32_t i = 0; i < 6; ++i)
    elemente->Add(Neu<Zeichenkette>("Zeile " + std::to_string(i) + (i == 3 ? " – Größe" : "")));
  std::string id;
  std::int32_t ziehenImFenster = 0;
  std::optional<std::string> enter, daten;
  const auto xdotool = [](const std::string& was) { Lauf("xdotool " + was); };
  // Die Mitte einer Zeile im Fenster, in Pixeln.
  const auto mitte = [&](std::int32_t index, double dx) {
    Ref<UIElement> c = liste->Generator().ContainerFromIndex(index);
    const auto p = c->LokalZuWurzel().Transform(20 + dx, 10);
    return std::to_string(static_cast<int>(p.X)) + " " + std::to_string(static_cast<int>(p.Y));
  };

  host.Starte([&] {
    fenster = Neu<Window>();
    fenster->SetTitle("Velmor Liste");
    fenster->SetWidth(300);
    fenster->SetHeight(240);
    liste = Neu<ListBox>();
    TextElement::SetSchriftbibliothek(*liste, Bibliothek({kDejaVuSans}));
    TextElement::SetFontFamily(*liste, "DejaVu Sans");
    TextElement::SetFontSize(*liste, 13);
    liste->SetSelectionMode(SelectionMode::Extended);
    liste->SetCanReorderItems(true);
    liste->SetItemsSource(elemente);
    liste->AddHandler(
        UIElement::DragEnterEvent,
        RoutedEventHandler<DragEventArgs>([&](VelmorObject&, DragEventArgs&) { ++ziehenImFenster; }), true);
    fenster->SetContent(liste);
    fenster->Show(&host);
    id = std::to_string(std::dynamic_pointer_cast<X11Fenster>(fenster->Verbindung()->Fenster())->FensterId());
    ablauf.Schritte = {
        {"Ziel bereit", [] {}, [&] { return zeile("ziel").has_value(); }},
        {"Fenster oben links", [&] { xdotool("windowmove " + id + " 20 20"); }, [] { return true; }},
        {"aktiv", [&] { xdotool("windowactivate --sync " + id); }, [&] { return fenster->IsActive(); }},
        {"gewählt",
         [&] {
           liste->Modell().Klicke(1, ModifierKeys::None);
           liste->Modell().Klicke(3, ModifierKeys::Control);
         },
         [&] { return liste->Modell().Zahl() == 2 && liste->Generator().ContainerFromIndex(3); }},
        // Ein Druck auf eine gewählte Zeile behält die Auswahl; nach 4 Einheiten beginnt das Ziehen.
        {"Ziehen beginnt",
         [&] {
           xdotool("mousemove --window " + id + " " + mitte(3, 0) + " mousedown 1");
           xdotool("mousemove --window " + id + " " + mitte(3, 12));
         },
         [&] { return ziehenImFenster > 0; }},
        {"hinaus ins Ziel", [&] { xdotool("mousemove 800 300"); },
         [&] { return (enter = enter ? enter : zeile("enter")) && zeile("position"); }},
        {"abgelegt", [&] { xdotool("mouseup 1"); }, [&] { return (daten = zeile("daten")).has_value(); }},
    };
    ablauf.Ende = [&] {
      if (fenster && !fenster->IstGeschlossen())
        fenster->Close();
    };
    ablauf.Weiter();
  });
  EXPECT_FALSE(ablauf.Haengt.has_value()) << "hängt bei: " << ablauf.Haengt.value_or("");
  EXPECT_EQ(enter.value_or(""), "enter 5 0 text/plain;charset=utf-8 UTF8_STRING text/plain");
  EXPECT_EQ(daten.value_or(""), "daten text/plain;charset=utf-8 Zeile 1\\r\\nZeile 3 – Größe");
  EXPECT_EQ(elemente->Count(), 6);
  host.Dispose();
}

}  // namespace
}  // namespace velmor::ui::test
