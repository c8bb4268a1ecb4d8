// Native schwebende Fenster auf einem aufzeichnenden Host mit bekannten Fensterlagen: das Hauptfenster
// bei (100, 50), der Verwalter 30 Pixel unter seiner Oberkante. Lage und Grösse beim Öffnen, die
// Umrechnung von Zeigerpunkten, die Grenzen nach einer Bewegung durch den Host, die Klemme bei
// ±100000, ein Host, der kein Fenster mehr öffnet (das schwebende Fenster bleibt eingebettet), und
// ein Hauptfenster, das sein Schliessen abbricht.

#include <gtest/gtest.h>

#include "base/Fehler.h"
#include "ui/controls/docking/DockEbenen.h"
#include "ui/controls/docking/DockFloatingWindow.h"
#include "ui/controls/docking/DockManager.h"
#include "ui/controls/docking/DockNativ.h"
#include "ui/controls/docking/tests/Dockprobe.h"
#include "ui/controls/windows/Window.h"
#include "ui/core/Border.h"
#include "ui/hosts/tests/Aufzeichnungsfenster.h"

namespace velmor::ui::test {
namespace {

class Lagenhost final : public IVelmorHost {
 public:
  std::shared_ptr<IHostWindow> ErzeugeFenster(const FensterOptionen* o) override {
    if (!o)
      throw base::ArgumentNullFehler("optionen");
    if (Scheitern)
      throw base::UngueltigeOperationFehler("Kein Fenster mehr frei.");
    auto f = std::make_shared<Aufzeichnungsfenster>(o->BegrenzteGroesse(), 1,
                                                    std::set<Fensterdienst>{Fensterdienst::Lage});
    // Der Fenstermanager legt jedes neue Fenster zuerst in die Ecke.
    f->Position = graphics::Point{0, 0};
    Fenster.push_back(f);
    return f;
  }
  SystemDarstellung LeseSystemDarstellung() override { return {}; }
  void Starte(std::function<void()> start) override { start(); }

  bool Scheitern = false;
  std::vector<std::shared_ptr<Aufzeichnungsfenster>> Fenster;
};

struct Lagenprobe {
  Lagenhost Host;
  Ref<Window> Haupt = Neu<Window>();
  Ref<DockManager> M = Neu<DockManager>();
  Ref<DockPane> A = Inhalt<DockPane>("A");

  Lagenprobe() {
    MitThema();
    M->Show(Inhalt<DockDocument>("main.cpp"));
    M->Show(A, Dock::Left);
    auto rand = Neu<Border>();
    rand->SetPadding(Thickness{0, 30, 0, 0});
    rand->SetChild(M);
    Haupt->SetValue(ContentControl::ContentProperty, Ref<VelmorObject>(rand), Vorrang::Lokal);
    Haupt->SetWidth(600);
    Haupt->SetHeight(400);
    Haupt->SetLeft(100);
    Haupt->SetTop(50);
    Haupt->Show(&Host);
    LayoutManager::Aktualisiere(Haupt.get(), 600, 400);
    M->SetFloatingWindowMode(DockFloatingWindowMode::Native);
  }
  ~Lagenprobe() {
    if (!Haupt->IstGeschlossen())
      Haupt->Close();
  }
  static Ref<Window> Nativ(const DockFloatingWindow& f) {
    return std::static_pointer_cast<Window>(f.Nativ());
  }
};

TEST(NativLage, OeffnenUmrechnenUndFolgen) {
  Lagenprobe p;
  const DockManager::Bildschirmlage s = p.M->ManagerAufBildschirm();
  ASSERT_TRUE(s.Gefunden);
  EXPECT_EQ(s.X, 100);
  EXPECT_EQ(s.Y, 80);

  const Ref<DockFloatingWindow> f = p.M->Float(p.A, graphics::Rect{20, 40, 300, 200});
  const Ref<Window> n = Lagenprobe::Nativ(*f);
  ASSERT_TRUE(n);
  EXPECT_EQ(n->Left(), 120);
  EXPECT_EQ(n->Top(), 120);
  EXPECT_EQ(n->Width(), 300);
  EXPECT_EQ(n->Height(), 200);
  EXPECT_FALSE(n->ShowInTaskbar());
  EXPECT_EQ(n->Owner(), p.Haupt);
  ASSERT_EQ(p.Host.Fenster.size(), 2u);
  EXPECT_EQ(p.Host.Fenster[1]->Position, (graphics::Point{120, 120}));

  // Ein Punkt (10, 10) im nativen Fenster bei (500, 300), der Verwalter bei (100, 80).
  n->SetLeft(500);
  n->SetTop(300);
  EXPECT_EQ(p.M->AusNativ(*f, 10, 10), (graphics::Point{410, 230}));

  // Der Host bewegt das Fenster: die Grenzen folgen, relativ zum Verwalter.
  p.Host.Fenster[1]->Position = graphics::Point{250, 180};
  p.Host.Fenster[1]->Melde(FensterAenderungsArt::Lage);
  EXPECT_EQ(f->FloatingBounds(), (graphics::Rect{150, 100, 300, 200}));

  // Zurück eingebettet an derselben Stelle relativ zum Verwalter.
  p.M->SetFloatingWindowMode(DockFloatingWindowMode::Inline);
  EXPECT_FALSE(f->Nativ());
  EXPECT_TRUE(n->IstGeschlossen());
  EXPECT_EQ(f->VisualParent(), p.M->Schwebeebene());
  EXPECT_EQ(f->FloatingBounds(), (graphics::Rect{150, 100, 300, 200}));
}

TEST(NativLage, LagenJenseitsDerGrenzeGeklemmt) {
  Lagenprobe p;
  const Ref<DockFloatingWindow> f = p.M->Float(p.A, graphics::Rect{5e6, -5e6, 300, 200});
  const Ref<Window> n = Lagenprobe::Nativ(*f);
  ASSERT_TRUE(n);
  EXPECT_EQ(n->Left(), 100000);
  EXPECT_EQ(n->Top(), -100000);
}

// Öffnet der Host kein Fenster mehr, bleibt das schwebende Fenster eingebettet; das Abheben gelingt
// trotzdem ganz: der Inhalt ist aktiv, das Fenster steht in der Liste und in der Schwebeebene.
TEST(NativLage, OhneHostfensterBleibtEsEingebettet) {
  Lagenprobe p;
  p.Host.Scheitern = true;
  Ref<DockFloatingWindow> f;
  ASSERT_NO_THROW(f = p.M->Float(p.A));
  EXPECT_FALSE(f->Nativ());
  EXPECT_FALSE(p.A->Gruppe()->IsInNativeWindow());
  EXPECT_EQ(f->VisualParent(), p.M->Schwebeebene());
  EXPECT_EQ(p.M->Fensterliste().size(), 1u);
  EXPECT_EQ(p.M->ActiveContent(), p.A);
  // Das nie gezeigte native Fenster hängt nicht am Hauptfenster.
  EXPECT_TRUE(p.Haupt->OwnedWindows().empty());

  // Der Wechsel des Modus versucht es wieder, sobald der Host Fenster öffnet.
  p.M->SetFloatingWindowMode(DockFloatingWindowMode::Inline);
  p.Host.Scheitern = false;
  p.M->SetFloatingWindowMode(DockFloatingWindowMode::Native);
  EXPECT_TRUE(f->Nativ());
  EXPECT_EQ(p.M->Schwebeebene()->Children().Count(), 0);
  EXPECT_EQ(p.Haupt->OwnedWindows().size(), 1u);
}

// Bricht das Hauptfenster sein Schliessen ab, nachdem die nativen Fenster davon hörten, fragt ein
// späteres Schliessen des nativen Fensters seine Inhalte trotzdem.
TEST(NativLage, AbgebrochenesSchliessenDesBesitzers) {
  Lagenprobe p;
  const Ref<DockFloatingWindow> f = p.M->Float(p.A);
  const Ref<Window> n = Lagenprobe::Nativ(*f);
  ASSERT_TRUE(n);
  base::Abonnement abbruch =
      p.Haupt->Closing().Abonniere([](Window&, CancelEventArgs& e) { e.Cancel = true; });
  EXPECT_FALSE(p.Haupt->Close());
  EXPECT_FALSE(n->IstGeschlossen());
  EXPECT_EQ(p.A->Gruppe(), f->Gruppe());
  abbruch = {};
  EXPECT_TRUE(n->Close());
  EXPECT_FALSE(p.A->Gruppe());
  EXPECT_TRUE(p.M->Fensterliste().empty());
}

}  // namespace
}  // namespace velmor::ui::test
