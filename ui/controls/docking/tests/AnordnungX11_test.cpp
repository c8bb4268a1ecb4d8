// Eine gespeicherte Anordnung über einem Bereich mit offenen nativen schwebenden Fenstern, als echte
// Fenster des Linux-Hosts auf einem eigenen Xvfb unter openbox: die alten Fenster schliessen, die
// neuen öffnen nativ an der gelesenen Lage, ein leeres Fenster öffnet nie, und die zuerst
// geschriebene Anordnung kommt mit zwei nativen Fenstern zurück.

#include <gtest/gtest.h>

#include "ui/controls/docking/DockAnordnung.h"
#include "ui/controls/docking/DockFloatingWindow.h"
#include "ui/controls/docking/tests/Dockprobe.h"
#include "ui/controls/windows/Window.h"
#include "ui/hosts/linux/host/LinuxHost.h"
#include "ui/hosts/linux/host/tests/X11Schreibtisch.h"

namespace velmor::ui::test {
namespace {

// Runs one dock area on a real X11 desktop through a chain of named steps, each pairing an action
// with the condition that lets the chain go on. The steps share the main window, the manager,
// three contents and the saved text: two contents float natively, another layout replaces them,
// then the text saved before that load brings them back. Native windows are counted after each
// change, so a window left open or missing stops the chain at a named step.
class AnordnungX11Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so no host is created without a
    // desktop.
    if (!schreibtisch_.Bereit())
      GTEST_SKIP() << schreibtisch_.Fehlt();
  }
  X11Schreibtisch schreibtisch_;
};

TEST_F(AnordnungX11Test, AnordnungUeberNativenFenstern) {
  MitThema();
  LinuxHost host({}, schreibtisch_.Umgebung());
  Ablauf ablauf;
  Ref<Window> haupt;
  Ref<DockManager> m;
  Ref<DockDocument> d = Inhalt<DockDocument>("main.cpp");
  Ref<DockPane> a = Inhalt<DockPane>("A"), b = Inhalt<DockPane>("B");
  d->SetId("datei:main.cpp");
  a->SetId("A");
  b->SetId("B");
  // Returns the same three objects on each call; any other id, such as "?" in the layout below,
  // gives null and counts as unknown.
  const auto geber = [&](const std::string& id) -> Ref<DockContent> {
    return id == "A" ? Ref<DockContent>(a) : id == "B" ? Ref<DockContent>(b) : id == d->Id() ? d : nullptr;
  };
  // Looks the window up afresh on each call, because a load replaces it; null while the content
  // has no group or its group does not float.
  const auto nativ = [](const Ref<DockContent>& c) -> Ref<Window> {
    const Ref<VelmorObject> f = c->Gruppe() ? c->Gruppe()->SchwebendesFenster() : nullptr;
    return f ? std::static_pointer_cast<Window>(static_cast<DockFloatingWindow&>(*f).Nativ()) : nullptr;
  };
  std::string zuerst;
  Ref<Window> altA, altB;
  host.Starte([&] {
    haupt = Neu<Window>();
    haupt->SetTitle("Velmor");
    haupt->SetWidth(700);
    haupt->SetHeight(500);
    m = Neu<DockManager>();
    m->Show(d);
    m->Show(a, Dock::Left);
    m->Show(b, Dock::Right);
    haupt->SetValue(ContentControl::ContentProperty, Ref<VelmorObject>(m), Vorrang::Lokal);
    haupt->Show(&host);
    const std::function<void()> nichts = [] {};
    ablauf.Schritte = {
        {"Hauptfenster", nichts, [&] { return haupt->HatLage() && m->Lage().Width > 0; }},
        {"Zwei native Fenster",
         [&] {
           // Set before the two Float calls, which are meant to open native windows.
           m->SetFloatingWindowMode(DockFloatingWindowMode::Native);
           m->Float(a, graphics::Rect{20, 40, 300, 200});
           m->Float(b, graphics::Rect{60, 80, 200, 150});
           // Kept beyond the load so that the next step can still ask the replaced windows whether
           // they closed.
           altA = nativ(a);
           altB = nativ(b);
           ASSERT_TRUE(altA && altB);
         },
         [&] { return altA->IstGezeigt() && altB->IstGezeigt() && host.Fensterzahl() == 3; }},
        {"Anordnung mit einem nativen und einem leeren Fenster",
         [&] {
           // Taken while both contents float, as the last step needs both windows back.
           zuerst = m->SaveLayout();
           const DockLayoutResult r = m->LoadLayout(
               R"({"format": "Velmor.Andocken", "version": 1,
                   "root": {"type": "split", "children": [
                     {"type": "group", "items": ["B"]},
                     {"type": "group", "document": true, "items": ["datei:main.cpp"]}]},
                   "floating": [{"bounds": [50, 60, 250, 180], "items": ["A"]},
                                {"bounds": [0, 0, 200, 200], "items": ["?"]}],
                   "active": "A"})",
               geber);
           EXPECT_EQ(r, (DockLayoutResult{true, {"Unbekannter Inhalt „?“ übersprungen."}}));
           EXPECT_EQ(m->Fensterliste().size(), 1u);
           // B was floating and now sits in the first group of the tree.
           EXPECT_EQ(b->Gruppe(), DockManager::GruppenIn(m->Root()).front());
           ASSERT_TRUE(nativ(a));
           EXPECT_NE(nativ(a), altA);
           EXPECT_TRUE(a->Gruppe()->IsInNativeWindow());
           EXPECT_EQ(m->ActiveContent(), a);
         },
         [&] {
           // Two windows are the main one and A's new one; the entry holding only "?" adds none.
           return altA->IstGeschlossen() && altB->IstGeschlossen() && nativ(a)->IstGezeigt() &&
                  host.Fensterzahl() == 2;
         }},
        {"Die erste Anordnung zurück",
         [&] {
           EXPECT_EQ(m->LoadLayout(zuerst, geber), (DockLayoutResult{true, {}}));
           ASSERT_TRUE(nativ(a) && nativ(b));
         },
         [&] { return nativ(a)->IstGezeigt() && nativ(b)->IstGezeigt() && host.Fensterzahl() == 3; }},
        {"Schliessen", [&] { haupt->Close(); }, [&] { return haupt->IstGeschlossen(); }},
    };
    ablauf.Ende = [&] {
      if (haupt && !haupt->IstGeschlossen())
        haupt->Close();
    };
    ablauf.Weiter();
  });
  EXPECT_FALSE(ablauf.Haengt.has_value()) << "hängt bei: " << ablauf.Haengt.value_or("");
  // Closing the main window must have taken the floating ones with it.
  EXPECT_EQ(host.Fensterzahl(), 0u);
  host.Dispose();
}

}  // namespace
}  // namespace velmor::ui::test
