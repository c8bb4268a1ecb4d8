// Die Menüleiste in einem echten Fenster des Linux-Hosts auf einem eigenen Xvfb unter openbox; die
// Tasten tippt xdotool: Alt allein schaltet die Leiste, Alt mit einer anderen Taste nicht, Alt+Buchstabe
// öffnet sein Menü, Shift+F10 das Kontextmenü des fokussierten Elements.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/controls/menus/ContextMenuService.h"
#include "ui/controls/menus/tests/Menuefenster.h"
#include "ui/controls/windows/Window.h"
#include "ui/hosts/FensterVerbindung.h"
#include "ui/hosts/linux/host/LinuxHost.h"
#include "ui/hosts/linux/host/tests/X11Schreibtisch.h"
#include "ui/hosts/linux/x11/X11Fenster.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui::test {
namespace {

TEST(MenueX11, AltF10UndZugriffstastenUeberXdotool) {
  X11Schreibtisch schreibtisch({"xdotool"});
  // Without a usable desktop or xdotool the test is skipped with the reason and does not count as
  // failed.
  if (!schreibtisch.Bereit())
    GTEST_SKIP() << schreibtisch.Fehlt();
  Textanzeige::TrageEin();

  LinuxHost host({}, schreibtisch.Umgebung());
  Ablauf ablauf;
  Ref<Window> fenster;
  Ref<Menu> leiste;
  Ref<MenuItem> datei, neu;
  Ref<FrameworkElement> feld;
  Ref<ContextMenu> kontext;
  // Stays empty until the window is shown. The key helper captures it by reference and so picks up
  // the later value.
  std::string id;
  const auto taste = [&](const std::string& was) { Lauf("xdotool key --window " + id + " " + was); };
  const auto fokus = [&]() -> UIElement* {
    // Looks up the input manager through the bar on each call and gives null as long as the bar
    // belongs to none.
    EingabeVerwaltung* v = EingabeVerwaltung::Von(leiste.get());
    return v ? v->Fokus() : nullptr;
  };

  // The steps are stored in ablauf and outlive this lambda. Whatever they reach by reference is
  // therefore declared outside it, while only stapel and nichts are local here.
  host.Starte([&] {
    fenster = Neu<Window>();
    fenster->SetTitle("Velmor Menü");
    fenster->SetWidth(400);
    fenster->SetHeight(300);
    auto stapel = Neu<StackPanel>();
    leiste = Neu<Menu>();
    neu = Eintrag("_Neu");
    datei = Eintrag("_Datei", {neu});
    leiste->Items().Add(datei);
    leiste->Items().Add(Eintrag("_Hilfe"));
    feld = Feld(0, 0, 100, 30);
    // The field has to accept focus, otherwise the steps could neither return to it nor open its
    // context menu with Shift+F10.
    feld->SetValue(UIElement::FocusableProperty, true);
    kontext = Neu<ContextMenu>();
    kontext->Items().Add(Eintrag("_Kopieren"));
    ContextMenuService::SetContextMenu(feld.get(), kontext);
    stapel->Children().Add(leiste);
    stapel->Children().Add(feld);
    fenster->SetContent(stapel);
    fenster->Show(&host);
    // The X11 window id is available only after Show, and the steps below need it to address their
    // keys.
    id = std::to_string(std::dynamic_pointer_cast<X11Fenster>(fenster->Verbindung()->Fenster())->FensterId());
    const std::function<void()> nichts = [] {};
    // Each step has a name, an action and the condition that ends it. The step after alt+q sends
    // nothing and only checks that the focus is still in the field. Of the two Escapes, the first
    // closes Datei and the second leaves the bar.
    ablauf.Schritte = {
        {"aktiv", [&] { Lauf("xdotool windowactivate --sync " + id); }, [&] { return fenster->IsActive(); }},
        {"Feld fokussiert", [&] { feld->Focus(); }, [&] { return fokus() == feld.get(); }},
        {"Alt allein betritt die Leiste", [&] { taste("alt"); }, [&] { return fokus() == datei.get(); }},
        {"Alt allein verlässt sie", [&] { taste("alt"); }, [&] { return fokus() == feld.get(); }},
        {"Alt mit einer Taste ohne Treffer schaltet nicht", [&] { taste("alt+q"); },
         [&] { return !Menu::AltAllein(); }},
        {"Leiste noch zu", nichts, [&] { return fokus() == feld.get(); }},
        {"Alt+D öffnet Datei", [&] { taste("alt+d"); },
         [&] { return datei->IsSubmenuOpen() && fokus() == neu.get(); }},
        {"Escape zweimal", [&] { taste("Escape Escape"); }, [&] { return fokus() == feld.get(); }},
        {"Shift+F10 öffnet das Kontextmenü", [&] { taste("shift+F10"); }, [&] { return kontext->IsOpen(); }},
    };
    // Closes the context menu that the last step opened, then the window, unless that is already
    // closed.
    ablauf.Ende = [&] {
      kontext->SetIsOpen(false);
      if (fenster && !fenster->IstGeschlossen())
        fenster->Close();
    };
    ablauf.Weiter();
  });
  // Haengt holds the name of the step whose condition was not met, so a failure tells where the
  // sequence stopped.
  EXPECT_FALSE(ablauf.Haengt.has_value()) << "hängt bei: " << ablauf.Haengt.value_or("");
  host.Dispose();
}

}  // namespace
}  // namespace velmor::ui::test
