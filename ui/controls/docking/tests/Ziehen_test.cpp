// Ziehen im Testfenster, mit Zeigern und Tasten über die Eingabeverwaltung: die Schwelle, die
// Reiterleiste mit ihrem Band, die Ziele nach Art des Inhalts und der Gruppe, jedes Ziel eines
// kleinen Baums abgelegt (Inhalt und schwebendes Fenster), das Abheben beim Loslassen, Escape,
// fremder Fang und zweiter Zeiger, die Knopfkanten, die Führung neben einem Streifen links und die
// Teilerebene.
//
// Die Druckform der Bäume: eine Gruppe „[…]“ mit den Titeln ihrer Inhalte, eine Dokumentgruppe
// „D[…]“, eine Teilung „H(…)“ oder „V(…)“.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "graphics/Rasterisierer.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/docking/DockAnordnung.h"
#include "ui/controls/docking/DockFloatingWindow.h"
#include "ui/controls/docking/DockManager.h"
#include "ui/controls/docking/DockTabHeader.h"
#include "ui/controls/docking/DockTabStrip.h"
#include "ui/controls/docking/DockTrennerEbene.h"
#include "ui/controls/docking/DockZielEbene.h"
#include "ui/controls/docking/tests/Dockprobe.h"
#include "ui/core/Border.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui::test {
namespace {

std::string Baumtext(const Ref<UIElement>& k) {
  if (!k)
    return "-";
  if (k->TypVon().IstEin(DockTabGroup::KlassenTyp())) {
    const auto& g = static_cast<const DockTabGroup&>(*k);
    return (g.IsDocumentGroup() ? "D[" : "[") + Reihe(g) + "]";
  }
  auto& t = static_cast<DockSplitPanel&>(*k);
  std::string s = t.Orientation() == Orientation::Horizontal ? "H(" : "V(";
  for (std::int32_t i = 0; i < t.Children().Count(); ++i)
    s += (i ? " " : "") + Baumtext(t.Children().Item(i));
  return s + ")";
}

graphics::Point Mitte(const graphics::Rect& r) {
  return {r.X + r.Width / 2, r.Y + r.Height / 2};
}

// Ein Verwalter 800 × 600 mit H([A] D[a b] [B C]).
struct Zugprobe {
  Baukasten B{800, 600};
  Ref<DockManager> M = Neu<DockManager>();
  Ref<DockPane> A = Inhalt<DockPane>("A"), Bp = Inhalt<DockPane>("B"), C = Inhalt<DockPane>("C");
  Ref<DockDocument> a = Inhalt<DockDocument>("a"), b = Inhalt<DockDocument>("b");

  explicit Zugprobe(double breite = 800, double hoehe = 600) : B(breite, hoehe) {
    MitThema();
    B.Lege(M, 0, 0, breite, hoehe);
    B.Fenster->Eingabe();
    M->Show(a);
    M->Show(b);
    M->Show(A, Dock::Left);
    M->Show(Bp, Dock::Right);
    Bp->Gruppe()->Contents().Add(C);
    B.Layout();
  }
  std::string Baum() const { return Baumtext(M->Root()); }
  graphics::Point Reiter(const DockContent& c) {
    const Ref<DockTabGroup> g = c.Gruppe();
    return Mitte(M->LageIn(*g->Reiter()[static_cast<std::size_t>(g->Contents().IndexOf(&c))]));
  }
  graphics::Rect Streifen(const DockContent& c) { return M->LageIn(*c.Gruppe()->Reiterstreifen()); }
  graphics::Point Gruppenmitte(const DockContent& c) { return Mitte(M->LageIn(*c.Gruppe())); }
  // Zieht einen Inhalt an seinem Reiter über die Punkte.
  void Ziehe(const DockContent& c, std::initializer_list<graphics::Point> weg, bool loslassen = true) {
    const graphics::Point s = Reiter(c);
    B.Drueck(s.X, s.Y);
    graphics::Point letzter = s;
    for (const graphics::Point& p : weg) {
      B.Beweg(p.X, p.Y);
      letzter = p;
    }
    if (loslassen)
      B.Lass(letzter.X, letzter.Y);
  }
  // Ein schwebendes Fenster mit einem neuen Inhalt; der Baum bleibt, wie er war.
  Ref<DockFloatingWindow> Schwebend(const Ref<DockContent>& c, const graphics::Rect& lage) {
    M->Show(c, Dock::Bottom);
    const Ref<DockTabGroup> platz = c->Gruppe();
    auto f = M->Float(c, lage);
    M->Entferne(platz);
    B.Layout();
    return f;
  }
};

TEST(Ziehen, SchwelleVonVierPixeln) {
  struct Fall {
    double Dx, Dy;
    bool Begonnen;
  };
  for (const Fall& f : {Fall{3, 0, false}, Fall{0, 3, false}, Fall{3, 3, false}, Fall{4, 0, true},
                        Fall{0, -4, true}, Fall{-4, 2, true}}) {
    SCOPED_TRACE(std::to_string(f.Dx) + "," + std::to_string(f.Dy));
    Zugprobe p;
    const graphics::Point s = p.Reiter(*p.C);
    p.B.Drueck(s.X, s.Y);
    ASSERT_TRUE(p.M->LaufenderZug());
    EXPECT_EQ(p.M->LaufenderZug()->Art, DockManager::Inhaltszug);
    p.B.Beweg(s.X + f.Dx, s.Y + f.Dy);
    EXPECT_EQ(p.M->LaufenderZug()->Begonnen, f.Begonnen);
    p.B.Lass(s.X + f.Dx, s.Y + f.Dy);
    EXPECT_FALSE(p.M->LaufenderZug());
    EXPECT_EQ(p.Baum(), "H([A] D[ab] [BC])");
    EXPECT_TRUE(p.M->Fensterliste().empty());
    EXPECT_EQ(EingabeVerwaltung::Von(p.M.get())->Fang(1), nullptr);
  }
}

TEST(Ziehen, LadenEinerAnordnungBeendetDenLaufendenZug) {
  Zugprobe p;
  const Ref<DockContent> alle[] = {p.A, p.Bp, p.C, p.a, p.b};
  for (const Ref<DockContent>& c : alle)
    c->SetId(c->Title());
  const std::string text = p.M->SaveLayout();
  const graphics::Point m = p.Gruppenmitte(*p.A);
  p.Ziehe(*p.C, {{m.X + 10, m.Y}, m}, false);
  ASSERT_TRUE(p.M->LaufenderZug());
  ASSERT_TRUE(p.M->LaufenderZug()->Begonnen);
  const DockLayoutResult r = p.M->LoadLayout(text, [&](const std::string& id) -> Ref<DockContent> {
    for (const Ref<DockContent>& c : alle)
      if (c->Id() == id)
        return c;
    return nullptr;
  });
  EXPECT_TRUE(r.Success) << r.ToString();
  EXPECT_FALSE(p.M->LaufenderZug());
  EXPECT_TRUE(p.M->AktuelleZiele().empty());
  EXPECT_EQ(EingabeVerwaltung::Von(p.M.get())->Fang(1), nullptr);
  // Das Loslassen danach legt nichts mehr ab.
  p.B.Lass(m.X, m.Y);
  EXPECT_EQ(p.Baum(), "H([A] D[ab] [BC])");
}

TEST(Ziehen, TitelleisteZiehtDenGewaehltenInhalt) {
  Zugprobe p;
  p.C->Gruppe()->SetSelectedContent(p.C);
  p.B.Layout();
  const graphics::Rect g = p.M->LageIn(*p.C->Gruppe());
  p.B.Drueck(g.X + 20, g.Y + 10);
  ASSERT_TRUE(p.M->LaufenderZug());
  EXPECT_EQ(p.M->LaufenderZug()->Inhalt, p.C);
  const graphics::Point m = p.Gruppenmitte(*p.A);
  p.B.Beweg(m.X + 10, m.Y);
  p.B.Beweg(m.X, m.Y);
  p.B.Lass(m.X, m.Y);
  EXPECT_EQ(p.Baum(), "H([AC] D[ab] [B])");
}

TEST(Ziehen, ReiterleisteOrdnetUmBisZwanzigPixelDarunter) {
  Zugprobe p;
  auto D = Inhalt<DockPane>("D");
  p.Bp->Gruppe()->Contents().Add(D);
  p.B.Layout();
  const graphics::Rect r = p.Streifen(*p.Bp);
  const graphics::Point d = p.Reiter(*D);
  // B wandert hinter D, bleibt in der Leiste und zeigt keine Ziele.
  p.Ziehe(*p.Bp, {{d.X, d.Y}, {d.X + 1, r.Y + r.Height + 20}}, false);
  EXPECT_EQ(Reihe(*p.C->Gruppe()), "CDB");
  EXPECT_TRUE(p.M->AktuelleZiele().empty());
  EXPECT_FALSE(p.M->LaufenderZug()->AusserhalbLeiste);
  // Ganz vorn zurück, auch 20 Pixel über der Leiste.
  p.B.Beweg(r.X + 1, r.Y - 20);
  EXPECT_EQ(Reihe(*p.C->Gruppe()), "BCD");
  p.B.Beweg(r.X + 1, r.Y + r.Height + 21);
  EXPECT_TRUE(p.M->LaufenderZug()->AusserhalbLeiste);
  EXPECT_FALSE(p.M->AktuelleZiele().empty());
  // Zurück über der Leiste losgelassen: nichts schwebt, die Ziele sind weg.
  p.B.Beweg(r.X + 1, r.Y + 2);
  p.B.Lass(r.X + 1, r.Y + 2);
  EXPECT_TRUE(p.M->Fensterliste().empty());
  EXPECT_TRUE(p.M->AktuelleZiele().empty());
  EXPECT_EQ(p.Baum(), "H([A] D[ab] [BCD])");
}

TEST(Ziehen, LoslassenAusserhalbHebtAmZeigerAb) {
  Zugprobe p;
  const graphics::Rect gruppe = p.M->LageIn(*p.C->Gruppe());
  const graphics::Point s = p.Reiter(*p.C);
  // Über der Mitte des Dokumentbereichs liegt kein Knopf für Werkzeugfenster unter (300, 500).
  p.Ziehe(*p.C, {{s.X, s.Y + 60}, {300, 500}});
  ASSERT_EQ(p.M->Fensterliste().size(), 1u);
  const auto f = std::static_pointer_cast<DockFloatingWindow>(p.M->Fensterliste()[0].Fenster);
  EXPECT_EQ(f->FloatingBounds(), (graphics::Rect{260, 486, gruppe.Width, gruppe.Height}));
  EXPECT_EQ(Reihe(*f->Gruppe()), "C");
  EXPECT_EQ(p.Baum(), "H([A] D[ab] [B])");
}

TEST(Ziehen, ZieleNachInhaltUndGruppe) {
  Zugprobe p;
  const auto seiten = [](const std::vector<DockDropTarget>& z, const DockTabGroup* g) {
    std::string s;
    for (const DockDropTarget& t : z)
      if (t.Group.get() == g)
        s += t.Side ? "LTRB"[static_cast<int>(*t.Side)] : 'M';
      else if (!t.Group)
        s += 'e';
    return s;
  };
  const Ref<DockTabGroup> werkzeug = p.A->Gruppe(), dok = p.a->Gruppe(), eigen = p.C->Gruppe();
  const std::vector<Ref<DockContent>> nurA{p.A}, nurC{p.C}, dokument{p.a};
  const auto bei = [&](const DockTabGroup& g) { return Mitte(p.M->LageIn(g)); };
  struct Fall {
    const char* Name;
    const std::vector<Ref<DockContent>>& Inhalte;
    const DockTabGroup* Quelle;
    const DockTabGroup& Ueber;
    std::string Erwartet;
  };
  const Fall faelle[] = {
      {"Werkzeug über Dokumenten", nurC, eigen.get(), *dok, "eeeeMLRTB"},
      {"Dokument über Werkzeugen", dokument, dok.get(), *werkzeug, ""},
      {"Dokument über Dokumenten", dokument, dok.get(), *dok, "MLRTB"},
      {"Einziger Inhalt über der eigenen Gruppe", nurA, werkzeug.get(), *werkzeug, "eeeeM"},
      {"Einer von zweien über der eigenen Gruppe", nurC, eigen.get(), *eigen, "eeeeMLRTB"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    const graphics::Point m = bei(f.Ueber);
    const std::vector<DockDropTarget> z = p.M->Ziele(f.Inhalte, f.Quelle, nullptr, m.X, m.Y);
    EXPECT_EQ(seiten(z, &f.Ueber), f.Erwartet);
    // Gewählt ist der mittlere Knopf, wo es ihn gibt.
    const std::int32_t i = DockManager::ZielBei(z, m.X, m.Y);
    if (f.Erwartet.find('M') != std::string::npos)
      EXPECT_FALSE(z[static_cast<std::size_t>(i)].Side);
    else
      EXPECT_EQ(i, -1);
  }

  // Der einzige Inhalt eines schwebenden Fensters: über dem Fenster kein Ziel, nur darunter im Baum.
  // Eine schwebende Gruppe bietet nur die Mitte an, auch mit mehreren Inhalten.
  auto f = p.M->Float(p.b, graphics::Rect{300, 150, 300, 200});
  p.B.Layout();
  const graphics::Point m = bei(*f->Gruppe());
  p.Ziehe(*p.b, {{m.X + 10, m.Y + 10}, {m.X, m.Y}}, false);
  ASSERT_FALSE(p.M->AktuelleZiele().empty());
  for (const DockDropTarget& z : p.M->AktuelleZiele())
    EXPECT_EQ(z.Group, dok);
  p.M->Beende();
  EXPECT_TRUE(p.M->AktuelleZiele().empty());
  EXPECT_EQ(EingabeVerwaltung::Von(p.M.get())->Fang(1), nullptr);
  f->Gruppe()->Contents().Add(Inhalt<DockDocument>("x"));
  p.B.Layout();
  EXPECT_EQ(seiten(p.M->Ziele(nurC, eigen.get(), nullptr, m.X, m.Y), f->Gruppe().get()), "eeeeM");
}

// Welche Ebene ein Ziel zeichnet: die des Verwalters die Ränder und alles ausserhalb nativer Fenster,
// die eines schwebenden Fensters nur die Ziele seiner Gruppe.
TEST(Ziehen, JedeEbeneZeichnetIhreZiele) {
  Zugprobe p;
  auto f = p.M->Float(p.Bp, graphics::Rect{100, 100, 200, 150});
  auto& eigene = static_cast<DockManager::DockZielEbene&>(*p.M->Zielebene());
  const auto fuerFenster = Neu<DockManager::DockZielEbene>(p.M, f);
  const DockDropTarget rand{nullptr, Dock::Left, {}, {}}, baum{p.A->Gruppe(), std::nullopt, {}, {}},
      schwebend{f->Gruppe(), std::nullopt, {}, {}};
  EXPECT_TRUE(eigene.Hier(rand));
  EXPECT_TRUE(eigene.Hier(baum));
  EXPECT_TRUE(eigene.Hier(schwebend));
  EXPECT_FALSE(fuerFenster->Hier(rand));
  EXPECT_FALSE(fuerFenster->Hier(baum));
  EXPECT_TRUE(fuerFenster->Hier(schwebend));
  // Steht die Gruppe in einem nativen Fenster, zeichnet nur dessen Ebene sie.
  f->Gruppe()->SetValue(DockTabGroup::IsInNativeWindowProperty, true, Vorrang::Lokal);
  EXPECT_FALSE(eigene.Hier(schwebend));
  EXPECT_TRUE(fuerFenster->Hier(schwebend));
}

TEST(Ziehen, RandknoepfeNachGroesseUndKnopfkanten) {
  struct Fall {
    double W, H, Hw, Hh;
  };
  for (const Fall& f : {Fall{300, 200, 150, 100}, Fall{1000, 800, 250, 160}}) {
    Zugprobe p(f.W, f.H);
    const std::vector<DockDropTarget> z = p.M->Ziele({p.A}, nullptr, nullptr, -100, -100);
    ASSERT_EQ(z.size(), 4u);
    EXPECT_EQ(z[0].ToString(), "DockDropTarget { Group = , Side = Left, Button = {8, " +
                                   std::to_string(static_cast<int>(f.H / 2 - 16)) +
                                   ", 32, 32}, Preview = {0, 0, " + std::to_string(static_cast<int>(f.Hw)) +
                                   ", " + std::to_string(static_cast<int>(f.H)) + "} }");
    EXPECT_EQ(z[1].Preview, (graphics::Rect{f.W - f.Hw, 0, f.Hw, f.H}));
    EXPECT_EQ(z[2].Preview, (graphics::Rect{0, 0, f.W, f.Hh}));
    EXPECT_EQ(z[3].Preview, (graphics::Rect{0, f.H - f.Hh, f.W, f.Hh}));
    EXPECT_EQ(z[3].Button, (graphics::Rect{f.W / 2 - 16, f.H - 40, 32, 32}));
    // Linke und obere Kante gehören zum Knopf, rechte und untere nicht.
    const graphics::Rect k = z[0].Button;
    EXPECT_EQ(DockManager::ZielBei(z, k.X, k.Y), 0);
    EXPECT_EQ(DockManager::ZielBei(z, k.X + 32, k.Y + 5), -1);
    EXPECT_EQ(DockManager::ZielBei(z, k.X + 5, k.Y + 32), -1);
    EXPECT_EQ(DockManager::ZielBei(z, k.X + 31.9, k.Y + 31.9), 0);
  }
}

// Jedes Ziel über der Gruppe [A], einmal mit dem Inhalt C, einmal mit einem schwebenden Fenster
// aus X und Y abgelegt.
TEST(Ziehen, JedesZielAbgelegt) {
  const char* nachInhalt[] = {
      "H([C] [A] D[ab] [B])",    "H([A] D[ab] [B] [C])",    "V([C] H([A] D[ab] [B]))",
      "V(H([A] D[ab] [B]) [C])", "H([AC] D[ab] [B])",       "H([C] [A] D[ab] [B])",
      "H([A] [C] D[ab] [B])",    "H(V([C] [A]) D[ab] [B])", "H(V([A] [C]) D[ab] [B])",
  };
  for (std::size_t i = 0; i < std::size(nachInhalt); ++i) {
    SCOPED_TRACE(i);
    Zugprobe p;
    const graphics::Point m = p.Gruppenmitte(*p.A);
    std::vector<DockDropTarget> z = p.M->Ziele({p.C}, p.C->Gruppe().get(), nullptr, m.X, m.Y);
    ASSERT_EQ(z.size(), std::size(nachInhalt));
    const graphics::Point k = Mitte(z[i].Button);
    p.Ziehe(*p.C, {{m.X, m.Y}, {k.X, k.Y}});
    EXPECT_EQ(p.Baum(), nachInhalt[i]);
    EXPECT_EQ(p.M->ActiveContent(), p.C);
    EXPECT_TRUE(p.M->Fensterliste().empty());
  }
  const char* nachFenster[] = {
      "H([XY] [A] D[ab] [BC])",    "H([A] D[ab] [BC] [XY])",    "V([XY] H([A] D[ab] [BC]))",
      "V(H([A] D[ab] [BC]) [XY])", "H([AXY] D[ab] [BC])",       "H([XY] [A] D[ab] [BC])",
      "H([A] [XY] D[ab] [BC])",    "H(V([XY] [A]) D[ab] [BC])", "H(V([A] [XY]) D[ab] [BC])",
  };
  for (std::size_t i = 0; i < std::size(nachFenster); ++i) {
    SCOPED_TRACE(i);
    Zugprobe p;
    auto x = Inhalt<DockPane>("X"), y = Inhalt<DockPane>("Y");
    auto f = p.Schwebend(x, graphics::Rect{500, 300, 250, 200});
    f->Gruppe()->Contents().Add(y);
    p.B.Layout();
    ASSERT_EQ(p.Baum(), "H([A] D[ab] [BC])");
    const graphics::Rect fl = p.M->LageIn(*f);
    const graphics::Point s{fl.X + 60, fl.Y + 10};
    const graphics::Point m = p.Gruppenmitte(*p.A);
    const std::vector<DockDropTarget> z = p.M->Ziele({x, y}, nullptr, f->Gruppe().get(), m.X, m.Y);
    ASSERT_EQ(z.size(), std::size(nachFenster));
    const graphics::Point k = Mitte(z[i].Button);
    p.B.Drueck(s.X, s.Y);
    ASSERT_TRUE(p.M->LaufenderZug());
    EXPECT_EQ(p.M->LaufenderZug()->Art, DockManager::Fensterzug);
    p.B.Beweg(m.X, m.Y);
    p.B.Beweg(k.X, k.Y);
    // Das Fenster folgt dem Zeiger.
    EXPECT_EQ(f->FloatingBounds().X, 500 + k.X - s.X);
    ASSERT_TRUE(p.M->GewaehltesZiel());
    EXPECT_EQ(*p.M->GewaehltesZiel(), z[i]);
    p.B.Lass(k.X, k.Y);
    EXPECT_EQ(p.Baum(), nachFenster[i]);
    EXPECT_TRUE(p.M->Fensterliste().empty());
    EXPECT_TRUE(p.M->AktuelleZiele().empty());
  }
}

TEST(Ziehen, InhaltInEineSchwebendeGruppe) {
  Zugprobe p;
  auto x = Inhalt<DockPane>("X");
  auto f = p.Schwebend(x, graphics::Rect{400, 200, 300, 250});
  p.B.Layout();
  const graphics::Point m = Mitte(p.M->LageIn(*f->Gruppe()));
  p.Ziehe(*p.C, {{m.X, m.Y + 30}, {m.X, m.Y}});
  EXPECT_EQ(Reihe(*f->Gruppe()), "XC");
  EXPECT_EQ(p.Baum(), "H([A] D[ab] [B])");
}

TEST(Ziehen, EscapeBeendetJedeArt) {
  // Ein Inhaltszug: der Inhalt bleibt, die Umordnung bleibt.
  {
    Zugprobe p;
    const graphics::Point s = p.Reiter(*p.Bp);
    const graphics::Point c = p.Reiter(*p.C);
    p.Ziehe(*p.Bp, {{c.X + 20, c.Y}, {s.X, s.Y + 200}}, false);
    EXPECT_FALSE(p.M->AktuelleZiele().empty());
    p.B.Tippe(Key::Escape);
    EXPECT_FALSE(p.M->LaufenderZug());
    EXPECT_TRUE(p.M->AktuelleZiele().empty());
    p.B.Lass(s.X, s.Y + 200);
    EXPECT_EQ(p.Baum(), "H([A] D[ab] [CB])");
    EXPECT_TRUE(p.M->Fensterliste().empty());
  }
  // Fensterzug und Grössenzug: das Fenster bleibt, wo und wie gross es zuletzt war.
  for (const bool groesse : {false, true}) {
    SCOPED_TRACE(groesse);
    Zugprobe p;
    auto f = p.M->Float(p.C, graphics::Rect{300, 200, 200, 150});
    p.B.Layout();
    const graphics::Point s = groesse ? graphics::Point{499, 300} : graphics::Point{360, 210};
    p.B.Drueck(s.X, s.Y);
    ASSERT_TRUE(p.M->LaufenderZug());
    EXPECT_EQ(p.M->LaufenderZug()->Art, groesse ? DockManager::Groessenzug : DockManager::Fensterzug);
    const graphics::Point m = p.Gruppenmitte(*p.A);
    p.B.Beweg(m.X, m.Y);
    const graphics::Rect zuletzt = f->FloatingBounds();
    p.B.Tippe(Key::Escape);
    p.B.Lass(m.X, m.Y);
    EXPECT_EQ(f->FloatingBounds(), zuletzt);
    const graphics::Rect erwartet = groesse ? graphics::Rect{300, 200, std::max(160.0, 200 + m.X - s.X), 150}
                                            : graphics::Rect{300 + m.X - s.X, 200 + m.Y - s.Y, 200, 150};
    EXPECT_EQ(zuletzt, erwartet);
    EXPECT_EQ(p.Baum(), "H([A] D[ab] [B])");
    EXPECT_EQ(p.M->Fensterliste().size(), 1u);
  }
  // Ohne Zug fährt Escape ein ausgefahrenes Fenster ein.
  {
    Zugprobe p;
    Bewegung::SetReduziert(p.M.get(), true);
    auto knopf = Neu<Button>();
    p.A->SetValue(ContentControl::ContentProperty, Ref<VelmorObject>(knopf), Vorrang::Lokal);
    p.M->AutoHide(*p.A->Gruppe());
    p.M->FahreAus(*p.A);
    p.B.Layout();
    ASSERT_EQ(p.M->GezeigterInhalt(), p.A);
    ASSERT_TRUE(EingabeVerwaltung::Von(p.M.get())->Fokussiere(knopf.get()));
    p.B.Tippe(Key::Escape);
    EXPECT_FALSE(p.M->GezeigterInhalt());
  }
}

TEST(Ziehen, FremderFangUndZweiterZeiger) {
  Zugprobe p;
  auto fremd = p.B.Lege(Neu<Border>(), 790, 590, 10, 10);
  const graphics::Point s = p.Reiter(*p.C);
  p.Ziehe(*p.C, {{s.X, s.Y + 100}}, false);
  ASSERT_FALSE(p.M->AktuelleZiele().empty());
  const DockManager::Zug vorher = *p.M->LaufenderZug();
  // Ein zweiter Zeiger drückt und zieht: der Zug sieht ihn nicht.
  p.B.Drueck(100, 100, 2);
  p.B.Beweg(400, 300, 2);
  p.B.Lass(400, 300, 2);
  ASSERT_TRUE(p.M->LaufenderZug());
  EXPECT_EQ(p.M->LaufenderZug()->Start, vorher.Start);
  EXPECT_EQ(p.Baum(), "H([A] D[ab] [BC])");
  EXPECT_TRUE(p.M->Fensterliste().empty());
  // Ein anderes Element nimmt den Fang: der Zug endet ohne Ablegen.
  ASSERT_TRUE(EingabeVerwaltung::Von(p.M.get())->Fange(fremd.get(), 1));
  EXPECT_FALSE(p.M->LaufenderZug());
  EXPECT_TRUE(p.M->AktuelleZiele().empty());
  p.B.Lass(s.X, s.Y + 100);
  EXPECT_EQ(p.Baum(), "H([A] D[ab] [BC])");
  EXPECT_TRUE(p.M->Fensterliste().empty());
  // Beende ohne Zug tut nichts; ein Zug ohne Gruppe endet beim nächsten Schritt.
  p.M->Beende();
  p.Ziehe(*p.C, {{s.X, s.Y + 100}}, false);
  p.C->Gruppe()->Contents().Remove(p.C.get());
  p.B.Beweg(s.X, s.Y + 120);
  EXPECT_FALSE(p.M->LaufenderZug());
  EXPECT_EQ(EingabeVerwaltung::Von(p.M.get())->Fang(1), nullptr);
}

TEST(Ziehen, FuehrungNebenDemStreifenLinks) {
  Zugprobe p;
  Bewegung::SetReduziert(p.M.get(), true);
  p.M->AutoHide(*p.A->Gruppe());
  p.B.Layout();
  const graphics::Point versatz = p.M->Mittelversatz();
  ASSERT_GT(versatz.X, 0);
  const graphics::Point m = p.Gruppenmitte(*p.a);
  p.Ziehe(*p.C, {{m.X + 10, m.Y}, {m.X, m.Y}}, false);
  const DockDropTarget* z = p.M->GewaehltesZiel();
  ASSERT_TRUE(z);
  EXPECT_EQ(z->Group, p.a->Gruppe());
  p.B.Fenster->Bild();
  // Die Marke des gewählten Knopfs steht, wo der Zeiger sie fand: in voller Akzentfarbe.
  PinselRef akzent;
  ASSERT_TRUE(p.M->TryFindResource(&Klar::Farben::Akzent, akzent));
  const graphics::Color c = std::static_pointer_cast<graphics::SolidColorBrush>(akzent)->Color();
  const std::uint32_t erwartet = 0xFF000000u | (std::uint32_t{c.R} << 16) | (std::uint32_t{c.G} << 8) | c.B;
  EXPECT_EQ(p.B.Fenster->Pixel(static_cast<std::int32_t>(m.X), static_cast<std::int32_t>(m.Y)), erwartet);
  // Ein schwebendes Fenster steht an seinen Grenzen in Koordinaten des Verwalters.
  p.B.Lass(m.X, m.Y);
  auto f = p.M->Float(p.Bp, graphics::Rect{100, 100, 200, 150});
  p.B.Layout();
  EXPECT_EQ(p.M->LageIn(*f), (graphics::Rect{100, 100, 200, 150}));
}

// Das Bild des Baums ganz neu gemalt, auf Weiss wie das Testfenster.
graphics::PixelFlaeche GanzesBild(Visual& wurzel, std::int32_t breite, std::int32_t hoehe) {
  graphics::PixelFlaeche f(breite, hoehe);
  std::fill(f.Pixel().begin(), f.Pixel().end(), Testfenster::kWeiss);
  graphics::DrawingContext k;
  k.Open(graphics::DrawingList::CreateReusable());
  wurzel.Zeichne(&k);
  const auto liste = k.Close();
  graphics::Rasterisierer r;
  r.Zeichne(liste.get(), &f, graphics::PixelRechteck{0, 0, breite, hoehe}, 1.0);
  return f;
}

// Während eines Zugs meldet die Führung nur Knöpfe, die kamen, gingen oder ihre Wahl wechselten, und
// die Vorschauen: nach jeder Bewegung gleicht das aus den Teilen gemalte Bild Pixel für Pixel dem
// ganz neu gemalten. Im schmalen Verwalter überdecken sich die Knöpfe benachbarter Gruppen.
TEST(Ziehen, FuehrungMeldetNurWasSichAendert) {
  for (const double breite : {800.0, 190.0}) {
    SCOPED_TRACE(breite);
    Zugprobe p(breite, 600);
    const auto b = static_cast<std::int32_t>(breite);
    p.B.Fenster->Bild();
    const graphics::Point s = p.Reiter(*p.C);
    p.B.Drueck(s.X, s.Y);
    p.B.Beweg(s.X, s.Y + 40);
    ASSERT_TRUE(p.M->LaufenderZug() && p.M->LaufenderZug()->Begonnen);
    // Punkte auf den Knöpfen jeder Gruppe und dazwischen, auch am Rand und ausserhalb der Knöpfe.
    std::vector<graphics::Point> weg;
    for (const Ref<DockTabGroup>& g : p.M->Groups()) {
      const graphics::Point m = Mitte(p.M->LageIn(*g));
      for (const graphics::Point d :
           {graphics::Point{0, 0}, {-36, 0}, {36, 0}, {0, -36}, {0, 36}, {0, 0}, {20, 60}})
        weg.push_back({m.X + d.X, m.Y + d.Y});
    }
    for (int i = 0; i < 60; ++i)
      weg.push_back({std::fmod(7.0 + 37.0 * i, breite), std::fmod(11.0 + 53.0 * i, 600.0)});
    weg.push_back({breite / 2, 16});
    weg.push_back({8, 300});
    std::int32_t gewechselt = 0;
    std::int64_t gemalt = 0;
    std::optional<DockDropTarget> vorher;
    for (std::size_t i = 0; i < weg.size(); ++i) {
      p.B.Beweg(weg[i].X, weg[i].Y);
      p.B.Fenster->Bild();
      gemalt += p.B.Fenster->GemaltePixel;
      const DockDropTarget* jetzt = p.M->GewaehltesZiel();
      gewechselt += (jetzt != nullptr) != vorher.has_value() || (jetzt && vorher && !(*jetzt == *vorher));
      vorher = jetzt ? std::optional<DockDropTarget>(*jetzt) : std::nullopt;
      const graphics::PixelFlaeche ganz = GanzesBild(*p.B.Wurzel, b, 600);
      std::int64_t abweichend = 0;
      for (std::size_t k = 0; k < ganz.Pixel().size(); ++k)
        abweichend += ganz.Pixel()[k] != p.B.Fenster->Flaeche().Pixel()[k];
      ASSERT_EQ(abweichend, 0) << "nach Bewegung " << i << " zu " << weg[i].X << ", " << weg[i].Y;
    }
    EXPECT_GT(gewechselt, 10);
    // Sonst prüfte der Vergleich nichts: die Bewegungen malen weit weniger als je das ganze Bild.
    EXPECT_LT(gemalt * 4, static_cast<std::int64_t>(weg.size()) * b * 600);
  }
}

TEST(Ziehen, TeilerebeneHaeltTeilerNachTeilungUndIndex) {
  Zugprobe p;
  auto& ebene = static_cast<DockManager::DockTrennerEbene&>(*p.M->Trennerebene());
  ASSERT_EQ(ebene.Trenner().size(), 2u);
  EXPECT_EQ(ebene.Children().Count(), 2);
  const Ref<DockSplitter> erster = ebene.Trenner()[0];
  ASSERT_TRUE(EingabeVerwaltung::Von(p.M.get())->Fokussiere(erster.get()));
  // Die Teiler liegen über ihren Lücken.
  const auto wurzel = std::static_pointer_cast<DockSplitPanel>(p.M->Root());
  const graphics::Rect luecke = wurzel->TrennerLage(1);
  const graphics::Rect auf = p.M->LageIn(*ebene.Trenner()[1]);
  const graphics::Rect teilung = p.M->LageIn(*wurzel);
  EXPECT_EQ(auf, (graphics::Rect{teilung.X + luecke.X, teilung.Y + luecke.Y, luecke.Width, luecke.Height}));
  // Ein neues Layout ohne Änderung lässt die Kinder der Ebene unberührt.
  p.B.Layout();
  EXPECT_EQ(ebene.Trenner()[0], erster);
  // Leert sich eine Gruppe, bleibt ein Teiler: der erste, mit dem Fokus.
  p.M->MoveTo(p.A, p.a->Gruppe());
  p.B.Layout();
  ASSERT_EQ(ebene.Trenner().size(), 1u);
  EXPECT_EQ(ebene.Children().Count(), 1);
  EXPECT_EQ(ebene.Trenner()[0], erster);
  EXPECT_EQ(EingabeVerwaltung::Von(p.M.get())->Fokus(), erster.get());
}

}  // namespace
}  // namespace velmor::ui::test
