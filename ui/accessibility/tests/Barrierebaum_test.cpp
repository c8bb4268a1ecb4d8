// Der Stand eines Fensters aus echten Steuerelementen und Stellvertretern: Wurzel und Fenster,
// durchsichtige und verborgene Elemente, Spaltenköpfe, Bilder, Tabellen, Überlagerungen, Fokus,
// Grenzen, die Wache und der Textausschnitt.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "base/Aufgabe.h"
#include "ui/accessibility/tests/Barrieretest.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/windows/Window.h"
#include "ui/core/Border.h"
#include "ui/core/Popup.h"
#include "ui/core/tests/Fehlersenke.h"

namespace velmor::ui::test {
namespace {

using R = AutomationRolle;

// Builds a real TextBlock instead of a probe, so in the column header case the name compared with
// the header comes from an actual control's text.
Ref<TextBlock> Text(const std::string& t) {
  auto b = Neu<TextBlock>();
  b->SetText(t);
  return b;
}

// A tree does nothing until Aktiviere: Stand() is null before it and null again after Deaktiviere.
// In between the tree is the root's observer and counts once in AutomationBeobachtung, and both
// must be undone, or the count would leak into other tests.
TEST(Barrierebaum, WurzelOhneInhalt) {
  auto wurzel = Fensterwurzel::Erzeuge(Neu<Probe>());
  // Takes the Probe out again, so the build meets a root without content and the stand has exactly
  // one node, the root itself.
  wurzel->LoeseInhalt();
  // The layout size given here is what the root's rectangle must report later: 200 by 100 at the
  // origin.
  LayoutManager::Aktualisiere(wurzel.get(), 200, 100);
  auto baum = std::make_shared<Barrierebaum>(wurzel);
  EXPECT_EQ(baum->Stand(), nullptr);
  baum->Aktiviere();
  const auto s = baum->Stand();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->Knoten().size(), 1u);
  const auto& w = s->Wurzel();
  EXPECT_EQ(w.Rolle, R::Fenster);
  EXPECT_EQ(w.Name, "");
  EXPECT_EQ(w.Zustand, AutomationZustand::Aktiv);
  EXPECT_EQ(w.Rechteck(), (graphics::Rect{0, 0, 200, 100}));
  // The root reports Collapsed, while a plain node such as the button in the next test reports
  // LeafNode.
  EXPECT_EQ(w.Klappzustand, ExpandCollapseState::Collapsed);
  // The first build carries number 1. A focus of 0 stands for no focused node.
  EXPECT_EQ(s->Stand(), 1);
  EXPECT_EQ(s->Fokus(), 0);
  EXPECT_EQ(wurzel->Beobachter(), baum);
  EXPECT_EQ(AutomationBeobachtung::Anzahl(), 1);
  baum->Deaktiviere();
  EXPECT_EQ(baum->Stand(), nullptr);
  EXPECT_EQ(wurzel->Beobachter(), nullptr);
  EXPECT_EQ(AutomationBeobachtung::Anzahl(), 0);
  EXPECT_THROW(Barrierebaum(nullptr), base::ArgumentNullFehler);
  // Andere Threads dürfen den Baum weder starten noch abgleichen.
  std::thread([&] { EXPECT_THROW(baum->Aktiviere(), base::UngueltigeOperationFehler); }).join();
}

// A Window used as content gets no node of its own. Its name and, for a dialog, its role and help
// text move onto the root, and its children hang directly below the root.
TEST(Barrierebaum, FensterAlsInhaltWirdDieWurzel) {
  for (const bool dialog : {false, true}) {
    SCOPED_TRACE(dialog);
    // Registered before the window is shown, because the host window is asked for its tree through
    // Barriere() further down and must return one.
    Barrierebaum::RegistriereBeimHost();
    // Takes the dispatcher this thread already has and creates one only if there is none. The
    // local keeps it alive until the round ends.
    const auto dispatcher = Dispatcher::Aktuell() ? Dispatcher::Aktuell() : Dispatcher::Erzeuge();
    HeadlessHost host;
    auto fenster = Neu<Window>();
    fenster->AutomationDaten().SetName("Einstellungen");
    fenster->AutomationDaten().SetHelpText("Wählt die Farben.");
    auto knopf = Neu<Button>();
    knopf->SetWidth(40);
    knopf->SetHeight(20);
    fenster->SetContent(knopf);
    // Only the dialog round produces a task, hence the optional. It is declared after host and
    // fenster, so it is destroyed before them, and it still exists when Close is called.
    std::optional<base::Aufgabe<std::optional<bool>>> ende;
    if (dialog)
      ende.emplace(fenster->ZeigeDialogAsync(&host));
    else
      fenster->Show(&host);
    const auto hf = host.Fenster().at(0);
    hf->Takt(16);
    const auto baum = hf->Barriere();
    ASSERT_NE(baum, nullptr);
    baum->Aktiviere();
    const auto s = baum->Stand();
    const auto& w = s->Wurzel();
    EXPECT_EQ(w.Rolle, dialog ? R::Dialog : R::Fenster);
    EXPECT_EQ(w.Name, "Einstellungen");
    // The help text reaches the root only in the dialog round; a window opened with Show leaves it
    // empty although the same text was set.
    EXPECT_EQ(w.Hilfetext, dialog ? "Wählt die Farben." : "");
    // The window's own id must be unknown to the stand, since it has merged into the root. A
    // second node for it would make a reader meet the window twice.
    EXPECT_FALSE(s->Hat(IdVon(*fenster)));
    const auto* k = s->Knoten(IdVon(*knopf));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Eltern, w.Id);
    EXPECT_EQ(w.Kinder, std::vector<std::int32_t>{k->Id});
    EXPECT_EQ(k->Muster, BarriereMuster::Invoke);
    EXPECT_EQ(k->Klappzustand, ExpandCollapseState::LeafNode);
    EXPECT_TRUE(fenster->Close());
    // Takes back the registration made at the start of the round by putting an empty pointer in
    // its place, so it does not reach into other tests.
    Anschluesse::Registriere(std::shared_ptr<const BarriereAnschluss>());
  }
}

// Je ein Aufbau und was der Stand daraus macht.
TEST(Barrierebaum, Stand) {
  // One case of the table below. Lauf builds its window into the unique_ptr owned by the loop at
  // the end, so the window outlives the body of the case and is gone before the next one starts.
  struct Fall {
    const char* Name;
    std::function<void(Barrierefenster*&, std::unique_ptr<Barrierefenster>&)> Lauf;
  };
  // Puts the window into the loop's slot and returns a plain pointer for the checks. Most cases
  // query nodes straight afterwards, so the first build must have happened when the constructor
  // returns; elements therefore have to be set up before this call.
  const auto baue = [](std::unique_ptr<Barrierefenster>& f, const Ref<UIElement>& inhalt) {
    f = std::make_unique<Barrierefenster>(inhalt);
    return f.get();
  };
  const std::vector<Fall> faelle = {
      {"verborgene Teilbäume fehlen ganz",
       [&](Barrierefenster*&, std::unique_ptr<Barrierefenster>& f) {
         // innen is itself visible; it must vanish solely because the stack around it is hidden.
         auto innen = Mit(R::Schaltflaeche);
         auto verborgen = Stapel({innen}, R::Gruppe);
         verborgen->SetVisibility(Visibility::Hidden);
         auto weg = Mit(R::Schaltflaeche);
         weg->SetVisibility(Visibility::Collapsed);
         auto da = Mit(R::Schaltflaeche);
         auto* b = baue(f, Stapel({verborgen, weg, da}));
         EXPECT_EQ(b->Knoten(*verborgen), nullptr);
         EXPECT_EQ(b->Knoten(*innen), nullptr);
         EXPECT_EQ(b->Knoten(*weg), nullptr);
         EXPECT_NE(b->Knoten(*da), nullptr);
         // Two nodes are the root and da. The outer Stapel has no role and so adds none.
         EXPECT_EQ(b->Stand()->Knoten().size(), 2u);
       }},
      {"ohne Grösse bleibt der Knoten mit leerem Rechteck",
       [&](Barrierefenster*&, std::unique_ptr<Barrierefenster>& f) {
         auto leer = Mit(R::Gruppe, {}, 0, 0);
         auto voll = Mit(R::Gruppe, {}, 30, 12);
         auto* b = baue(f, Stapel({leer, voll}));
         ASSERT_NE(b->Knoten(*leer), nullptr);
         EXPECT_EQ(b->Knoten(*leer)->Rechteck(), graphics::Rect{});
         EXPECT_EQ(b->Knoten(*voll)->Rechteck().Width, 30);
         EXPECT_EQ(b->Knoten(*voll)->Rechteck().Height, 12);
       }},
      {"Rolle Keine ist durchsichtig, die Kinder rücken auf",
       [&](Barrierefenster*&, std::unique_ptr<Barrierefenster>& f) {
         // durch holds a and, one stack further down, c. Neither stack has a role, so both
         // dissolve and their children move up in document order: gruppe gets a, c, d.
         auto a = Mit(R::Schaltflaeche), c = Mit(R::Schaltflaeche), d = Mit(R::Schaltflaeche);
         auto durch = Stapel({a, Stapel({c})});
         auto gruppe = Stapel({durch, d}, R::Gruppe);
         auto* b = baue(f, Stapel({gruppe}));
         const auto* g = b->Knoten(*gruppe);
         ASSERT_NE(g, nullptr);
         EXPECT_EQ(b->Knoten(*durch), nullptr);
         EXPECT_EQ(g->Kinder, (std::vector<std::int32_t>{IdVon(*a), IdVon(*c), IdVon(*d)}));
         EXPECT_EQ(b->Knoten(*c)->Eltern, g->Id);
         EXPECT_EQ(g->Eltern, b->Stand()->Wurzel().Id);
       }},
      {"ein Spaltenkopf verliert das Textkind mit seinem Namen",
       [&](Barrierefenster*&, std::unique_ptr<Barrierefenster>& f) {
         // The header is named "Datei". The text child with the same name is dropped, since it
         // would be read twice; "Grösse" differs and stays. For allein the sole child matches, so
         // its list of children ends up empty.
         auto gleich = Text("Datei"), anders = Text("Grösse");
         auto kopf = Stapel({gleich, anders}, R::Spaltenkopf,
                            [](Ersatzpeer& p) { p.Name = [] { return std::string("Datei"); }; });
         auto allein = Stapel({Text("Name")}, R::Spaltenkopf,
                              [](Ersatzpeer& p) { p.Name = [] { return std::string("Name"); }; });
         auto* b = baue(f, Stapel({kopf, allein}));
         EXPECT_EQ(b->Knoten(*gleich), nullptr);
         EXPECT_EQ(b->Knoten(*kopf)->Kinder, std::vector<std::int32_t>{IdVon(*anders)});
         EXPECT_EQ(b->Knoten(*kopf)->Name, "Datei");
         EXPECT_TRUE(b->Knoten(*allein)->Kinder.empty());
         EXPECT_EQ(b->Stand()->Knoten().size(), 4u);  // Wurzel, zwei Köpfe und „Grösse“
       }},
      {"ein Bild ohne Namen fehlt, eines mit Namen bleibt",
       [&](Barrierefenster*&, std::unique_ptr<Barrierefenster>& f) {
         auto stumm = Mit(R::Bild);
         auto benannt = Mit(R::Bild);
         benannt->AutomationDaten().SetName("Logo");
         auto* b = baue(f, Stapel({stumm, benannt}));
         EXPECT_EQ(b->Knoten(*stumm), nullptr);
         ASSERT_NE(b->Knoten(*benannt), nullptr);
         EXPECT_EQ(b->Knoten(*benannt)->Name, "Logo");
       }},
      {"Tabellenzeilen und Köpfe nach ihrer Lage",
       [&](Barrierefenster*&, std::unique_ptr<Barrierefenster>& f) {
         const auto stelle = [](R rolle, std::int32_t n) {
           return Mit(rolle, [n](Ersatzpeer& p) { p.Stelle = n; });
         };
         // The positions are deliberately out of order, and an element without a position stands
         // between them, to show what the sorting moves and what it leaves in place.
         auto z3 = stelle(R::Tabellenzeile, 3), z1 = stelle(R::Tabellenzeile, 1),
              z2 = stelle(R::Tabellenzeile, 2);
         auto k2 = stelle(R::Spaltenkopf, 2), k1 = stelle(R::Spaltenkopf, 1);
         auto frei = Mit(R::Text);
         auto tabelle = Stapel({z3, k2, frei, z1, k1, z2}, R::Tabelle);
         auto* b = baue(f, Stapel({tabelle}));
         // In the source, rows sit at places 0, 3 and 5 and headers at 1 and 4. The expected order
         // has the rows sorted over the row places and the headers over the header places, while
         // frei keeps place 2: z1, k1, frei, z2, k2, z3.
         EXPECT_EQ(b->Knoten(*tabelle)->Kinder,
                   (std::vector<std::int32_t>{IdVon(*z1), IdVon(*k1), IdVon(*frei), IdVon(*z2), IdVon(*k2),
                                              IdVon(*z3)}));
         const auto s = b->Stand();
         // The lookup counts from 0 although Stelle counts from 1, so index 1 finds the row and
         // the header with Stelle 2. An index out of range gives null, whereas a missing stand
         // throws.
         EXPECT_EQ(BarriereTabelle::Zeile(s.get(), b->Knoten(*tabelle), 1), b->Knoten(*z2));
         EXPECT_EQ(BarriereTabelle::KopfDerSpalte(s.get(), b->Knoten(*tabelle), 1), b->Knoten(*k2));
         EXPECT_EQ(BarriereTabelle::TabelleVon(s.get(), b->Knoten(*z3)), b->Knoten(*tabelle));
         EXPECT_EQ(BarriereTabelle::Zeile(s.get(), b->Knoten(*tabelle), -1), nullptr);
         EXPECT_THROW(BarriereTabelle::Zeile(nullptr, b->Knoten(*tabelle), 0), base::ArgumentNullFehler);
       }},
      {"eine Überlagerung hängt unter dem Knoten über ihrem Besitzer",
       [&](Barrierefenster*&, std::unique_ptr<Barrierefenster>& f) {
         // The popup sits in a stack without a role inside the list. The stack has no node, so the
         // menu must attach to the next element above it that has one, the list, and come after
         // the regular child.
         auto popup = Neu<Popup>();
         auto inhalt = Mit(R::Menue);
         popup->SetChild(inhalt);
         popup->SetIsOpen(true);
         auto erster = Mit(R::Listeneintrag);
         auto liste = Stapel({erster, Stapel({popup})}, R::Liste);
         auto* b = baue(f, Stapel({liste}));
         b->Takt();
         const auto* l = b->Knoten(*liste);
         ASSERT_NE(l, nullptr);
         ASSERT_NE(b->Knoten(*inhalt), nullptr);
         EXPECT_EQ(l->Kinder, (std::vector<std::int32_t>{IdVon(*erster), IdVon(*inhalt)}));
         EXPECT_EQ(b->Knoten(*inhalt)->Eltern, l->Id);
       }},
      {"Fokus im durchsichtigen Element und höchstens vier Sprünge",
       [&](Barrierefenster*&, std::unique_ptr<Barrierefenster>& f) {
         std::vector<Ref<Probe>> kette;
         for (int i = 0; i < 6; ++i)
           kette.push_back(Mit(R::Listeneintrag));
         // innen can take the focus but has no node because of its role. The stand must then name
         // the nearest node above it, halter, and not report that nothing is focused.
         auto innen = Mit(R::Keine);
         innen->SetValue(UIElement::FocusableProperty, true);
         auto halter = Stapel({innen}, R::Liste);
         std::vector<Ref<UIElement>> alle(kette.begin(), kette.end());
         alle.push_back(halter);
         auto* b = baue(f, Stapel(alle));
         EXPECT_TRUE(innen->Focus());
         b->Takt();
         EXPECT_EQ(b->Stand()->Fokus(), IdVon(*halter));
         // The peers now form a chain from halter through kette[0] to kette[5]. Four jumps are
         // followed: halter to 0, 0 to 1, 1 to 2, 2 to 3, so the focus ends at kette[3]. The bound
         // also ends a chain that runs in a circle.
         halter->Peer()->Nachfahre = kette[0]->Peer();
         for (int i = 0; i < 5; ++i)
           kette[i]->Peer()->Nachfahre = kette[i + 1]->Peer();
         // Nachfahre is a bare field of the peer, so setting it does not tell the tree anything;
         // the rebuild has to be requested by hand.
         b->Baum->MarkiereGeaendert();
         b->Baum->Aktualisiere();
         EXPECT_EQ(b->Stand()->Fokus(), IdVon(*kette[3]));
       }},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    Barrierefenster* b = nullptr;
    std::unique_ptr<Barrierefenster> f;
    fall.Lauf(b, f);
  }
}

// Die Rechtecke der Knoten entstehen aus dem Weg des Baus; sie müssen bitgleich sein mit dem, was
// LokalZuWurzel jedes Elements für sich ergibt: mit Drehung, Streckung, krummen Verschiebungen,
// gespiegelten Teilbäumen, durchsichtigen Zwischenstufen und einer Überlagerung.
TEST(Barrierebaum, RechteckeWieLokalZuWurzel) {
  std::vector<Ref<Probe>> alle;
  // Registers each probe that is expected to have a node. Elements with the role Keine are built
  // without this helper, so that the count at the end comes out even.
  const auto knoten = [&](AutomationRolle rolle, double b, double h) {
    auto p = Mit(rolle, {}, b, h);
    alle.push_back(p);
    return p;
  };
  // A fixed seed makes every run build the same sequence of numbers, so a failure can be repeated.
  std::uint32_t zufall = 12345;
  const auto wuerfel = [&] {
    zufall = zufall * 1103515245u + 12345u;
    // Gives a value from 0 to 999 divided by 7, thus up to about 142.7. Most sevenths have no
    // exact binary form, so a different order of multiplications would show up in the last bits.
    // The shift drops the low bits, which repeat quickly in a generator of this kind.
    return static_cast<double>((zufall >> 8) % 1000) / 7.0;
  };
  // Mit -0 in der Abbildung: über einen Elter ohne eigene Abbildung muss sie so bleiben, wie
  // LokalZuWurzel sie multipliziert.
  const std::vector<graphics::Matrix> abbildungen = {
      graphics::Matrix::CreateRotation(17.3),    graphics::Matrix::CreateScale(1.37, 0.61),
      graphics::Matrix{1, 0, 0, 1, 0.1, 0.7},    graphics::Matrix{0.3, 0.2, -0.4, 1.1, 3.3, -2.9},
      graphics::Matrix{-1, -0.0, 0, 1, -0.0, 0}, graphics::Matrix{1, 0, -0.0, -1, 0, -0.0}};
  auto wurzel = Stapel({}, R::Keine);
  // Groups 0, 3 and 6 are transparent, the odd groups are mirrored, and groups 6 and 7 take the
  // first two transforms again. Mirroring thus meets both a transparent group, number 3, and
  // groups with nodes.
  for (int g = 0; g < 8; ++g) {
    auto gruppe = Stapel({}, g % 3 == 0 ? R::Keine : R::Gruppe);
    if (g % 3 != 0)
      alle.push_back(gruppe);
    gruppe->SetRenderTransform(abbildungen[static_cast<std::size_t>(g) % abbildungen.size()]);
    if (g % 2 == 1)
      gruppe->SetFlowDirection(FlowDirection::RightToLeft);
    for (int t = 0; t < 5; ++t) {
      // Child 4 has no node of its own but holds a text that has one, so the path to that text
      // leads through a level that leaves no trace in the stand.
      auto k = t == 4 ? Mit(R::Keine, {}, 10 + wuerfel(), 3)
                      : knoten(R::Schaltflaeche, 10 + wuerfel(), 3 + wuerfel() / 10);
      if (t == 2)
        k->SetRenderTransform(graphics::Matrix{1, 0, 0, 1, wuerfel(), -wuerfel()});
      // The child runs against its group, left to right in a mirrored group and the other way
      // round otherwise, so a mirroring is switched on or undone in the middle of the path.
      if (t == 3)
        k->SetFlowDirection(g % 2 == 1 ? FlowDirection::LeftToRight : FlowDirection::RightToLeft);
      if (t == 4)
        k->FuegeHinzu(knoten(R::Text, 5 + wuerfel(), 2));
      gruppe->FuegeHinzu(k);
    }
    wurzel->FuegeHinzu(gruppe);
  }
  // The overlay is attached below the list in the stand, but its place on screen comes from the
  // popup. The menu is rotated as well, so its child checks a path that starts in an overlay and
  // carries a transform.
  auto popup = Neu<Popup>();
  auto menue = knoten(R::Menue, 33.3, 21.7);
  menue->SetRenderTransform(graphics::Matrix::CreateRotation(-8));
  menue->FuegeHinzu(knoten(R::Menueeintrag, 12.5, 4.25));
  popup->SetChild(menue);
  popup->SetIsOpen(true);
  wurzel->FuegeHinzu(Stapel({knoten(R::Schaltflaeche, 7, 7), popup}, R::Liste));
  Barrierefenster b(wurzel);
  b.Takt();
  std::size_t verglichen = 0;
  for (const auto& e : alle) {
    const auto* k = b.Knoten(*e);
    if (!k)
      continue;
    const auto lage = e->Lage();
    // The reference value: the element's own box from its origin with the size from layout,
    // carried into the window for this element alone.
    const auto r = Barrierebaum::ImFenster(*e, {0, 0, lage.Width, lage.Height});
    // Compares bytes, because == would take -0 for 0 and would reject two equal NaN values. The
    // claim is that both ways of computing give the same bits, not merely close numbers.
    EXPECT_EQ(std::memcmp(&k->X, &r.X, sizeof r.X), 0) << k->X << " " << r.X;
    EXPECT_EQ(std::memcmp(&k->Y, &r.Y, sizeof r.Y), 0) << k->Y << " " << r.Y;
    EXPECT_EQ(std::memcmp(&k->Breite, &r.Width, sizeof r.Width), 0) << k->Breite << " " << r.Width;
    EXPECT_EQ(std::memcmp(&k->Hoehe, &r.Height, sizeof r.Height), 0) << k->Hoehe << " " << r.Height;
    ++verglichen;
  }
  // Elements without a node are skipped above, so without this count the loop could pass having
  // compared nothing. Expected are 48: five groups, forty children or grandchildren, two menu
  // nodes and the button beside the popup.
  EXPECT_EQ(verglichen, alle.size());
}

// Ein Baum, der über viele Bauten lebt, schreibt in die Plätze abgelegter Stände; sein Stand muss
// gleich dem sein, den ein frischer Baum beim ersten Bau liest, und seine Ereignisse, die er im Bau
// über die Plätze vergleicht, gleich denen, die Vergleiche aus beiden Ständen liest. Zufällige
// Bäume aus Proben und Elementen mit dem Elementpeer, mit Abbildungen, Schreibrichtungen,
// verborgenen und eingeklappten Elementen, Spaltenköpfen, Tabellen und Bildern, zwischen den Bauten
// verändert; manche Stände halten Leser über mehrere Bauten fest.
TEST(Barrierebaum, NeubauGleichtDemErstenBau) {
  std::uint32_t zufall = 4711;
  // Returns 0 to n - 1. n must not be 0, as the remainder would be undefined, so calls that pass a
  // count of elements first have to know that it is above zero.
  const auto wuerfel = [&](std::uint32_t n) {
    zufall = zufall * 1103515245u + 12345u;
    return (zufall >> 8) % n;
  };
  const R rollen[] = {R::Keine,       R::Gruppe,  R::Text,          R::Bild,
                      R::Spaltenkopf, R::Tabelle, R::Tabellenzeile, R::Schaltflaeche};
  const std::vector<graphics::Matrix> abbildungen = {
      graphics::Matrix::CreateRotation(23.5), graphics::Matrix::CreateScale(0.7, 1.9),
      graphics::Matrix{1, 0, 0, 1, 0.3, -1.1}, graphics::Matrix{0.9, 0.1, -0.2, 1.2, 2.7, 0.4}};
  // Elements are added here and never taken out, so the references keep them alive after they
  // leave the tree. A later change may therefore hit a detached element and have no effect on the
  // stand.
  std::vector<Ref<StackPanel>> alle;
  // Builds a random subtree and enters every element into alle. It calls itself, which is why it
  // is a std::function rather than auto. Depths 0 to 4 are possible, with up to four children per
  // element.
  const std::function<Ref<StackPanel>(int)> baue = [&](int tiefe) {
    const auto rolle = rollen[wuerfel(std::size(rollen))];
    const auto stelle = static_cast<std::int32_t>(wuerfel(5));
    Ref<StackPanel> p;
    // About one element in three is a plain StackPanel with the element peer, the rest are probes
    // with a substitute peer, so both ways of reading a peer occur mixed within one tree.
    if (wuerfel(3) == 0) {
      p = Neu<StackPanel>();
      p->SetWidth(5.0 + wuerfel(40) / 3.0);
      p->SetHeight(2.0 + wuerfel(20) / 7.0);
      p->AutomationDaten().SetRolle(rolle);
    } else {
      // stelle is captured by value because a peer is created on demand, possibly long after this
      // call has returned.
      p = Mit(
          rolle, [stelle](Ersatzpeer& peer) { peer.Stelle = stelle; }, 5.0 + wuerfel(40) / 3.0,
          2.0 + wuerfel(20) / 7.0);
    }
    // The second roll happens only for images and leaves about half of them nameless, so some are
    // dropped and some kept. Other names come from just six values, K0 to K5, so a header and its
    // child often share one and the rule for equal text applies.
    p->AutomationDaten().SetName(rolle == R::Bild && wuerfel(2) ? "" : "K" + std::to_string(wuerfel(6)));
    if (tiefe < 4)
      for (std::uint32_t i = 0, n = wuerfel(5); i < n; ++i)
        p->FuegeHinzu(baue(tiefe + 1));
    alle.push_back(p);
    return p;
  };
  // Makes one random change to one element. Each branch touches something the build reads:
  // transform, direction, visibility, name, live setting, state or the list of children.
  const auto veraendere = [&](StackPanel& p) {
    switch (wuerfel(8)) {
      case 0:
        p.SetRenderTransform(abbildungen[wuerfel(abbildungen.size())]);
        break;
      case 1:
        p.SetFlowDirection(wuerfel(2) ? FlowDirection::RightToLeft : FlowDirection::LeftToRight);
        break;
      case 2:
        p.SetVisibility(wuerfel(2) ? Visibility::Hidden : Visibility::Collapsed);
        break;
      case 3:
        p.SetVisibility(Visibility::Visible);
        break;
      case 4:
        p.AutomationDaten().SetName("N" + std::to_string(wuerfel(4)));
        break;
      case 5:
        // Live setting and name change in one step, so that live regions also get new text and
        // their events turn up often enough for the count at the end.
        p.AutomationDaten().SetLiveSetting(static_cast<AutomationLiveSetting>(wuerfel(3)));
        p.AutomationDaten().SetName("L" + std::to_string(wuerfel(4)));
        break;
      case 6:
        p.AutomationDaten().SetZustand(static_cast<AutomationZustand>(wuerfel(256)));
        break;
      default:
        // Das erste Kind ans Ende: andere Kinder bei gleich vielen Knoten.
        if (p.Children().Count() > 1 && wuerfel(2)) {
          // The child is fetched before the removal, since index 0 belongs to the next one
          // afterwards. The number of nodes stays the same while the order changes, a difference
          // that comparing sizes alone would miss.
          const auto kind = p.Children()[0];
          p.Children().RemoveAt(0);
          p.Children().Add(kind);
        } else if (p.Children().Count() > 0)
          p.Children().RemoveAt(
              static_cast<std::int32_t>(wuerfel(static_cast<std::uint32_t>(p.Children().Count()))));
        else
          p.FuegeHinzu(baue(3));
    }
  };

  auto inhalt = Stapel({});
  for (int i = 0; i < 6; ++i)
    inhalt->FuegeHinzu(baue(0));
  auto dispatcher = Dispatcher::Aktuell() ? Dispatcher::Aktuell() : Dispatcher::Erzeuge();
  // The root is set up directly and not through Barrierefenster, because further trees are
  // attached to the same root below for comparison.
  auto wurzel = Fensterwurzel::Erzeuge(inhalt);
  LayoutManager::Aktualisiere(wurzel.get(), 400, 300);
  auto baum = std::make_shared<Barrierebaum>(wurzel);
  baum->Aktiviere();
  std::vector<std::shared_ptr<const BarriereStand>> gehalten;
  std::size_t verglichen = 0;
  // Counts events by the numeric value of their kind, so the array must have room for the highest
  // kind that can occur.
  std::size_t arten[7] = {};
  for (int runde = 0; runde < 60; ++runde) {
    // The reference goes to the element and not to its place in alle. It therefore stays valid
    // when the change builds new elements and the vector has to grow.
    for (std::uint32_t i = 0, n = 1 + wuerfel(8); i < n; ++i)
      veraendere(*alle[wuerfel(static_cast<std::uint32_t>(alle.size()))]);
    LayoutManager::Aktualisiere(wurzel.get(), 400, 300);
    // Fetched before the build and held through it, so the nodes of the old stand can still be
    // read when both stands are compared.
    const auto vorher = baum->Stand();
    baum->MarkiereGeaendert();
    baum->Aktualisiere();
    const auto stand = baum->Stand();

    // This tree is never activated; it serves as a calculator. Vergleiche derives the events from
    // two finished stands, whereas baum finds them during the build, and both ways must agree in
    // content and order.
    auto schlicht = std::make_shared<Barrierebaum>(wurzel);
    schlicht->Vergleiche(*vorher, *stand);
    auto ereignisse = schlicht->LetzteEreignisse();
    // Vergleiche returns the full list. The build replaces a list above kMaxEreignisse by a single
    // Neuaufbau event on the root, so the expected value has to be cut down in the same way.
    if (ereignisse.size() > Barrierebaum::kMaxEreignisse)
      ereignisse = {{BarriereEreignisArt::Neuaufbau, stand->Wurzel().Id, BarriereEigenschaft::Keine,
                     std::nullopt, AutomationLiveSetting::Off}};
    EXPECT_EQ(baum->LetzteEreignisse(), ereignisse) << "Runde " << runde;
    for (const auto& e : ereignisse)
      ++arten[static_cast<std::size_t>(e.Art)];

    // About every third stand is kept, and in about half of the rounds a random one is let go. The
    // builds thus meet both slots that are free again and slots still in use, released in no fixed
    // order.
    if (wuerfel(3) == 0)
      gehalten.push_back(stand);
    if (!gehalten.empty() && wuerfel(2) == 0)
      gehalten.erase(gehalten.begin() +
                     static_cast<std::ptrdiff_t>(wuerfel(static_cast<std::uint32_t>(gehalten.size()))));

    auto frisch = std::make_shared<Barrierebaum>(wurzel);
    frisch->Aktiviere();
    // Must be fetched before Deaktiviere, after which Stand() returns null. The pointer held here
    // keeps the nodes alive.
    const auto erwartet = frisch->Stand();
    frisch->Deaktiviere();
    // Stops the test on a difference, because the loop below uses one index for both lists and
    // would run past the end of the shorter one.
    ASSERT_EQ(stand->Knoten().size(), erwartet->Knoten().size()) << "Runde " << runde;
    EXPECT_EQ(stand->Fokus(), erwartet->Fokus());
    EXPECT_EQ(stand->Gekuerzt(), erwartet->Gekuerzt());
    for (std::size_t i = 0; i < stand->Knoten().size(); ++i) {
      const auto& k = stand->Knoten()[i];
      const auto& e = erwartet->Knoten()[i];
      ASSERT_EQ(k.Id, e.Id) << "Runde " << runde << ", Stelle " << i;
      // The lookup by id must lead to this very node and not to an equal copy. This catches an
      // index left over from an earlier user of the slots.
      EXPECT_EQ(stand->Knoten(k.Id), &k);
      EXPECT_EQ(k.Eltern, e.Eltern);
      EXPECT_EQ(k.Kinder, e.Kinder);
      EXPECT_EQ(k.Textanfang, e.Textanfang);
      EXPECT_EQ(static_cast<std::uint32_t>(BarriereKnoten::Unterschiede(k, e)), 0u) << "Stelle " << i;
      // Compares four values at once, starting at X, and so relies on Y, Breite and Hoehe
      // following it in memory without a gap.
      EXPECT_EQ(std::memcmp(&k.X, &e.X, 4 * sizeof k.X), 0);
      ++verglichen;
    }
    // Und jedes Rechteck wie LokalZuWurzel des Elements.
    for (const auto& p : alle)
      if (const auto& peer = UIElementAutomationPeer::Gemerkt(*p))
        if (const auto* k = stand->Knoten(static_cast<std::int32_t>(peer->Id()))) {
          const auto lage = p->Lage();
          const auto r = Barrierebaum::ImFenster(*p, {0, 0, lage.Width, lage.Height});
          EXPECT_EQ(std::memcmp(&k->X, &r.X, sizeof r.X), 0);
          EXPECT_EQ(std::memcmp(&k->Y, &r.Y, sizeof r.Y), 0);
          EXPECT_EQ(std::memcmp(&k->Breite, &r.Width, sizeof r.Width), 0);
          EXPECT_EQ(std::memcmp(&k->Hoehe, &r.Height, sizeof r.Height), 0);
        }
  }
  // Guards against an empty success: if the random trees shrank to almost nothing, or one of the
  // four kinds of event hardly occurred, the comparisons above would prove little.
  EXPECT_GT(verglichen, 1000u);
  for (const auto art : {BarriereEreignisArt::KinderGeaendert, BarriereEreignisArt::Entfernt,
                         BarriereEreignisArt::EigenschaftGeaendert, BarriereEreignisArt::LiveGeaendert})
    EXPECT_GT(arten[static_cast<std::size_t>(art)], 3u) << static_cast<int>(art);
  gehalten.clear();
  baum->Deaktiviere();
}

// Der Bau lässt einen Platz, der dem neuen Knoten gleicht, unberührt; gleich heisst dort aber auch
// -0 wie 0. Der Stand muss trotzdem genau den gelesenen Wert tragen, über Bauten, die dieselben
// Plätze wieder beschreiben.
TEST(Barrierebaum, PlatzBehaeltKeineAlteNull) {
  // Both values switch between 0 and -0, but at different times: Wert changes sign every two
  // rounds, and Min is +0 in rounds 0, 3 and 6. So there are builds where one, both or neither of
  // them differs from the last.
  auto bereich = std::make_shared<Bereichprobe>();
  auto p =
      Mit(R::Schieberegler, [&](Ersatzpeer& peer) { peer.Tafel[PatternInterface::RangeValue] = bereich; });
  Barrierefenster f(Stapel({p}));
  for (int runde = 0; runde < 8; ++runde) {
    bereich->Wert = (runde / 2) % 2 ? -0.0 : 0.0;
    bereich->Min = runde % 3 ? -0.0 : 0.0;
    f.Baum->MarkiereGeaendert();
    f.Baum->Aktualisiere();
    const auto* k = f.Knoten(*p);
    ASSERT_NE(k, nullptr);
    // Checks the sign bit, since 0 == -0 is true and a plain comparison would not notice a value
    // left over from an earlier build.
    EXPECT_EQ(std::signbit(k->Bereich.Wert), std::signbit(bereich->Wert)) << "Runde " << runde;
    EXPECT_EQ(std::signbit(k->Bereich.Minimum), std::signbit(bereich->Min)) << "Runde " << runde;
    // Für die Ereignisse bleibt -0 gleich 0.
    for (const auto& e : f.Baum->LetzteEreignisse())
      EXPECT_NE(e.Art, BarriereEreignisArt::EigenschaftGeaendert);
  }
}

// Ein Peer, der vom Elementpeer erbt und nichts anders beantwortet: der Bau fragt ihn wie jeden
// anderen Peer.
class Nachfolger : public UIElementAutomationPeer {
 public:
  using UIElementAutomationPeer::UIElementAutomationPeer;
};

// A StackPanel that differs in its peer alone. This shows that the build goes by the peer's actual
// type and does not take every StackPanel for one with the plain element peer.
class MitNachfolger : public StackPanel {
 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override { return std::make_shared<Nachfolger>(this); }
};

// Was der Bau aus einem Peer liest, auf dem schlichten Weg über seine Getter.
struct Gelesen {
  // The defaults are what a node carries if the peer offers nothing. Fields that the reading below
  // leaves untouched must match the node with exactly these values.
  R Rolle = R::Keine;
  std::string Name, Hilfetext;
  AutomationZustand Zustand = AutomationZustand::Keiner;
  AutomationLiveSetting Live = AutomationLiveSetting::Off;
  bool Kennwort = false;
  BarriereMuster Muster = BarriereMuster::Keine;
  ToggleState Umschaltzustand = ToggleState::Off;
  ExpandCollapseState Klappzustand = ExpandCollapseState::LeafNode;
  AutomationOrientation Ausrichtung = AutomationOrientation::None;
  std::int32_t Ebene = 0, Stelle = 0, Satzgroesse = 0;
  bool operator==(const Gelesen&) const = default;
};

// Lets the test framework print readable values when a comparison fails. Only the length of the
// name is printed, as it may be thousands of characters long.
std::ostream& operator<<(std::ostream& aus, const Gelesen& g) {
  return aus << "Rolle " << static_cast<int>(g.Rolle) << ", Name " << g.Name.size() << " Bytes, Hilfetext \""
             << g.Hilfetext << "\", Zustand " << static_cast<int>(g.Zustand) << ", Live "
             << static_cast<int>(g.Live) << ", Kennwort " << g.Kennwort << ", Muster "
             << static_cast<int>(g.Muster) << ", Umschalten " << static_cast<int>(g.Umschaltzustand)
             << ", Klappen " << static_cast<int>(g.Klappzustand) << ", Ausrichtung "
             << static_cast<int>(g.Ausrichtung) << ", Satz " << g.Ebene << "/" << g.Stelle << "/"
             << g.Satzgroesse;
}

// The reference for the build: it asks one getter after the other and applies the same limits and
// corrections that the node is expected to show. A field added to the node needs a line here, in
// Gelesen and in AusDemKnoten, or it goes unchecked.
Gelesen LiesUeberDieGetter(AutomationPeer& p) {
  Gelesen g;
  g.Rolle = p.GetRolle();
  g.Name = Barrierebaum::Begrenze(p.GetName(), BarriereKnoten::kMaxName);
  g.Hilfetext = Barrierebaum::Begrenze(p.GetHelpText(), BarriereKnoten::kMaxName);
  g.Zustand = p.GetZustand();
  g.Live = p.GetLiveSetting();
  g.Kennwort = p.IsPassword();
  // The orientation is asked for splitters only; for other roles None is expected in the node,
  // whatever the peer would answer.
  if (g.Rolle == R::Teiler)
    g.Ausrichtung = p.GetOrientation();
  // Values below 1 mean not given and become 0: -1 turns into 0, while 3 stays 3.
  const auto satz = [](std::int32_t x) { return x < 1 ? 0 : x; };
  g.Ebene = satz(p.GetLevel());
  g.Stelle = satz(p.GetPositionInSet());
  g.Satzgroesse = satz(p.GetSizeOfSet());
  using P = PatternInterface;
  // GetPattern returns a general pointer that may be null. The cast keeps it null, so a pattern
  // counts as offered only if an object with the right interface comes back.
  const auto toggle = std::dynamic_pointer_cast<IToggleProvider>(p.GetPattern(P::Toggle));
  const auto klapp = std::dynamic_pointer_cast<IExpandCollapseProvider>(p.GetPattern(P::ExpandCollapse));
  if (std::dynamic_pointer_cast<IInvokeProvider>(p.GetPattern(P::Invoke)))
    g.Muster = g.Muster | BarriereMuster::Invoke;
  if (toggle) {
    g.Muster = g.Muster | BarriereMuster::Toggle;
    g.Umschaltzustand = toggle->ToggleState();
  }
  if (klapp) {
    g.Muster = g.Muster | BarriereMuster::ExpandCollapse;
    g.Klappzustand = klapp->ExpandCollapseState();
  }
  // Mehr Muster bietet der Elementpeer nie an; der Bau verlässt sich darauf.
  for (const auto art : {P::Selection, P::Value, P::RangeValue, P::Scroll, P::Grid, P::GridItem,
                         P::SelectionItem, P::Text, P::ScrollItem, P::Table, P::TableItem, P::Transform})
    EXPECT_EQ(p.GetPattern(art), nullptr) << static_cast<int>(art);
  return g;
}

// Fills Gelesen by position, so the order must follow its members. Swapping two of the same type,
// such as Ebene and Stelle, would compile and surface only as a failed comparison.
Gelesen AusDemKnoten(const BarriereKnoten& k) {
  return {k.Rolle,           k.Name,         k.Hilfetext,   k.Zustand, k.Live,   k.Kennwort,   k.Muster,
          k.Umschaltzustand, k.Klappzustand, k.Ausrichtung, k.Ebene,   k.Stelle, k.Satzgroesse};
}

// Compares nodes made by the build with the plain getters of the same peers. Both are read on one
// thread with no change in between, so any difference comes from the way the build reads.
TEST(Barrierebaum, ElementpeerWieSeineGetter) {
  std::uint32_t zufall = 815;
  const auto wuerfel = [&](std::uint32_t n) {
    zufall = zufall * 1103515245u + 12345u;
    return (zufall >> 8) % n;
  };
  // Drei Ebenen; jedes fünfte Element mit dem abgeleiteten Peer.
  std::vector<Ref<StackPanel>> alle;
  auto inhalt = Neu<StackPanel>();
  alle.push_back(inhalt);
  for (int g = 0; g < 6; ++g) {
    auto gruppe = Neu<StackPanel>();
    for (int i = 0; i < 8; ++i) {
      // Of the eight children in a group, number 4 gets the derived peer, which makes six in the
      // whole tree of 55 elements.
      Ref<StackPanel> e = (i % 5 == 4) ? Ref<StackPanel>(Neu<MitNachfolger>()) : Neu<StackPanel>();
      e->SetWidth(20);
      e->SetHeight(4);
      gruppe->FuegeHinzu(e);
      alle.push_back(e);
    }
    inhalt->FuegeHinzu(gruppe);
    alle.push_back(gruppe);
  }
  const R rollen[] = {R::Keine,  R::Gruppe,      R::Text, R::Schaltflaeche, R::Kontrollkaestchen,
                      R::Teiler, R::Menueeintrag};
  for (const auto& e : alle)
    e->AutomationDaten().SetRolle(rollen[1 + wuerfel(std::size(rollen) - 1)]);
  Barrierefenster f(inhalt);
  // Longer than a node's name may be, so the shortening is compared as well.
  const std::string lang(5000, 'x');
  std::size_t verglichen = 0, mitMuster = 0, fokussiert = 0, inaktiv = 0, fokussierbar = 0;
  for (int runde = 0; runde < 40; ++runde) {
    for (std::uint32_t i = 0, n = 1 + wuerfel(12); i < n; ++i) {
      auto& e = *alle[wuerfel(static_cast<std::uint32_t>(alle.size()))];
      auto& d = e.AutomationDaten();
      switch (wuerfel(9)) {
        case 0:
          d.SetRolle(rollen[wuerfel(std::size(rollen))]);
          break;
        case 1:
          d.SetName(wuerfel(8) == 0 ? lang : wuerfel(3) == 0 ? "" : "N" + std::to_string(wuerfel(5)));
          break;
        case 2:
          d.SetHelpText(wuerfel(2) ? "" : "H" + std::to_string(wuerfel(5)));
          break;
        case 3:
          d.SetZustand(static_cast<AutomationZustand>(wuerfel(4096)));
          break;
        case 4:
          d.SetLiveSetting(static_cast<AutomationLiveSetting>(wuerfel(3)));
          break;
        case 5:
          // Actions and handler are changed independently. There are elements that announce
          // actions without a handler and others that have a handler but no action, and the
          // patterns offered must match the getters in each mixture.
          d.SetAktionen(static_cast<AutomationAktionen>(wuerfel(64)));
          if (wuerfel(2))
            d.SetAktion([](AutomationAktionen) {});
          else
            d.SetAktion({});
          break;
        case 6:
          // Der Inhalt bleibt aktiv, sonst wäre lange alles gesperrt.
          e.SetIsEnabled(&e == inhalt.get() || wuerfel(3) != 0);
          break;
        case 7:
          // Focus is requested even if the element has just been made unfocusable. The refusal is
          // ignored; what counts is that the focus state in the node agrees with the peer
          // afterwards.
          e.SetValue(UIElement::FocusableProperty, wuerfel(3) != 0);
          e.Focus();
          break;
        default:
          e.SetVisibility(wuerfel(4) ? Visibility::Visible : Visibility::Collapsed);
      }
    }
    f.Takt();
    f.Baum->MarkiereGeaendert();
    f.Baum->Aktualisiere();
    const auto stand = f.Stand();
    for (const auto& e : alle) {
      const auto* k = f.Knoten(*e);
      if (!k || k == &stand->Wurzel())
        continue;
      // The remembered peer can be dereferenced without a check, because an element that has a
      // node was given its peer by the build at the latest.
      const auto erwartet = LiesUeberDieGetter(*UIElementAutomationPeer::Gemerkt(*e));
      EXPECT_EQ(AusDemKnoten(*k), erwartet) << "Runde " << runde;
      ++verglichen;
      mitMuster += k->Muster != BarriereMuster::Keine;
      fokussiert += Enthaelt(k->Zustand, AutomationZustand::Fokussiert);
      fokussierbar += Enthaelt(k->Zustand, AutomationZustand::Fokussierbar);
      inaktiv += !Enthaelt(k->Zustand, AutomationZustand::Aktiv);
    }
  }
  // At most 2200 comparisons are possible, 40 rounds with 55 elements. These lower bounds make
  // sure that enough of them took place and that patterns, focus and disabled elements were among
  // them.
  EXPECT_GT(verglichen, 500u);
  EXPECT_GT(mitMuster, 20u);
  EXPECT_GT(fokussiert, 5u);
  EXPECT_GT(fokussierbar, 20u);
  EXPECT_GT(inaktiv, 20u);
}

// The limit counts the root: 10000 groups and the root are one node too many. With one group
// removed it fits exactly, and the group added back exceeds it again.
TEST(Barrierebaum, MehrAlsZehntausendKnotenWerdenEinmalGemeldet) {
  // Set up before the window, since the first build already reports the shortening.
  Fehlersenke senke;
  auto stapel = Stapel({});
  for (int i = 0; i < 10000; ++i)
    stapel->FuegeHinzu(Mit(R::Gruppe, {}, 1, 1));
  Barrierefenster f(stapel);
  const auto s = f.Stand();
  EXPECT_TRUE(s->Gekuerzt());
  EXPECT_EQ(s->Knoten().size(), 10000u);
  ASSERT_EQ(
      senke.Meldungen(),
      std::vector<std::string>{"Der Barrierebaum wurde gekürzt (mehr als 10000 Knoten oder 256 Ebenen)."});
  f.Baum->MarkiereGeaendert();
  f.Baum->Aktualisiere();
  // Still shortened, but no second message. It is reported on the change from complete to
  // shortened, not on each build.
  EXPECT_EQ(senke.Anzahl(), 1u);
  stapel->Children().RemoveAt(0);
  f.Baum->MarkiereGeaendert();
  f.Baum->Aktualisiere();
  EXPECT_FALSE(f.Stand()->Gekuerzt());
  stapel->FuegeHinzu(Mit(R::Gruppe, {}, 1, 1));
  f.Baum->MarkiereGeaendert();
  f.Baum->Aktualisiere();
  EXPECT_TRUE(f.Stand()->Gekuerzt());
  EXPECT_EQ(senke.Anzahl(), 2u);
  // Ohne Handler, der die Meldung nimmt, verlässt sie den Abgleich; der alte Stand bleibt.
  senke.Behandle(false);
  const auto alt = f.Stand();
  // A complete build has to come in between. It makes the message due again; without it the next
  // shortening would stay silent and nothing would be thrown.
  stapel->Children().RemoveAt(0);
  f.Baum->MarkiereGeaendert();
  f.Baum->Aktualisiere();
  stapel->FuegeHinzu(Mit(R::Gruppe, {}, 1, 1));
  f.Baum->MarkiereGeaendert();
  EXPECT_THROW(f.Baum->Aktualisiere(), base::UngueltigeOperationFehler);
}

// The depth counts elements, not nodes. The 300 stacks are transparent and leave no node, yet they
// use up the 256 levels, so the group at the bottom is never reached and the root remains alone.
TEST(Barrierebaum, TiefeUeber256WirdGekuerzt) {
  Fehlersenke senke;
  Ref<UIElement> innen = Mit(R::Gruppe);
  for (int i = 0; i < 300; ++i)
    innen = Stapel({innen});
  Barrierefenster f(innen);
  EXPECT_TRUE(f.Stand()->Gekuerzt());
  EXPECT_EQ(f.Stand()->Knoten().size(), 1u);
  EXPECT_EQ(senke.Anzahl(), 1u);
}

// Two kinds of failure: a getter that throws and a peer that cannot be created. Neither may stop
// the build, and each is reported once for as long as it lasts.
TEST(Barrierebaum, EinScheiternderPeerWirdEinmalGemeldet) {
  Fehlersenke senke;
  // Captured by reference in the name function, so the test can let the same peer fail, recover
  // and fail again.
  bool wirft = true;
  auto knopf = Mit(R::Schaltflaeche, [&](Ersatzpeer& p) {
    p.Name = [&]() -> std::string {
      if (wirft)
        throw base::UngueltigeOperationFehler("Name kaputt.");
      return "Heil";
    };
  });
  // The name that takes over when the peer's own answer throws, so the button does not become
  // nameless.
  knopf->AutomationDaten().SetName("Ersatz");
  auto ohnePeer = Neu<Probe>();
  ohnePeer->PeerScheitert = true;
  ohnePeer->FuegeHinzu(Mit(R::Text));
  Barrierefenster f(Stapel({knopf, ohnePeer}));
  EXPECT_EQ(f.Knoten(*knopf)->Name, "Ersatz");
  EXPECT_EQ(senke.Meldungen(), (std::vector<std::string>{"Name kaputt.", "Peer scheitert."}));
  // Das Kind des Elements ohne Peer steht unter der Wurzel.
  EXPECT_EQ(f.Stand()->Knoten().size(), 3u);
  // The failures persist through three more builds, but the count stays at two.
  for (int i = 0; i < 3; ++i) {
    f.Baum->MarkiereGeaendert();
    f.Baum->Aktualisiere();
  }
  EXPECT_EQ(senke.Anzahl(), 2u);
  wirft = false;
  f.Baum->MarkiereGeaendert();
  f.Baum->Aktualisiere();
  EXPECT_EQ(f.Knoten(*knopf)->Name, "Heil");
  wirft = true;
  f.Baum->MarkiereGeaendert();
  f.Baum->Aktualisiere();
  // Three and not four: the button had recovered and is reported anew, while the element without a
  // peer failed throughout and stays silent.
  EXPECT_EQ(senke.Anzahl(), 3u);  // nach einem heilen Bau wieder gemeldet
}

// The limit is in UTF-16 units, although the strings are UTF-8. The ellipsis counts towards it:
// 5000 letters become 4095 and "…", 4096 units together. With 4093 letters the pair still fits,
// 4093 + 2 + 1 = 4096.
TEST(Barrierebaum, Begrenze) {
  const std::string a4094(4094, 'a');
  const std::string paar = "\xF0\x9F\x98\x80";  // U+1F600, zwei Einheiten
  struct Fall {
    std::string Text;
    std::string Erwartet;
  };
  const std::vector<Fall> faelle = {
      {"", ""},
      {std::string(4096, 'x'), std::string(4096, 'x')},
      {std::string(5000, 'x'), std::string(4095, 'x') + "…"},
      // Einheit 4094 ist die hohe Hälfte eines Paars: 4094 Einheiten und „…“.
      {a4094 + paar + std::string(900, 'b'), a4094 + "…"},
      {std::string(4093, 'a') + paar + std::string(900, 'b'), std::string(4093, 'a') + paar + "…"},
  };
  for (const auto& f : faelle) {
    const auto r = Barrierebaum::Begrenze(f.Text, 4096);
    EXPECT_EQ(r, f.Erwartet);
    // Measured in units and not with size(): "…" takes three bytes but one unit, and the pair
    // takes four bytes but two units.
    EXPECT_LE(base::Utf16Laenge(r), 4096u);
  }
  // -1 stands for no percentage, which covers NaN and negative input. Values above 100 are capped,
  // and Endlich turns an infinite value into 0.
  EXPECT_EQ(Barrierebaum::Prozent(std::nan("")), -1);
  EXPECT_EQ(Barrierebaum::Prozent(-3), -1);
  EXPECT_EQ(Barrierebaum::Prozent(140), 100);
  EXPECT_EQ(Barrierebaum::Endlich(-INFINITY), 0);
}

// The same cut, this time through a whole build. The pair would fill the last two units and leave
// no room for the ellipsis, so it is dropped whole and the name ends after 4094 letters.
TEST(Barrierebaum, LangeNamenImKnoten) {
  const std::string lang = std::string(4094, 'n') + "\xF0\x9F\x98\x80" + std::string(1000, 'm');
  auto knopf = Mit(R::Schaltflaeche, [&](Ersatzpeer& p) { p.Name = [&] { return lang; }; });
  Barrierefenster f(Stapel({knopf}));
  EXPECT_EQ(f.Knoten(*knopf)->Name, std::string(4094, 'n') + "…");
}

// The node still says that the field offers value and text, but it carries neither the content nor
// length, selection or caret, as these too would reveal something about the password.
TEST(Barrierebaum, KennwortZeigtWederWertNochText) {
  auto wert = std::make_shared<Wertprobe>();
  wert->Inhalt = "geheim";
  auto text = std::make_shared<Textprobe>();
  text->Text = u"geheim";
  text->Caret = 3;
  auto feld = Mit(R::Kennwortfeld, [&](Ersatzpeer& p) {
    p.Kennwort = true;
    p.Tafel[PatternInterface::Value] = wert;
    p.Tafel[PatternInterface::Text] = text;
  });
  Barrierefenster f(Stapel({feld}));
  const auto* k = f.Knoten(*feld);
  EXPECT_TRUE(k->Kennwort);
  EXPECT_EQ(k->Wert, "");
  EXPECT_EQ(k->Text, BarriereText{});
  EXPECT_EQ(k->Muster, BarriereMuster::Value | BarriereMuster::Text);
}

// The limit applies to the entries looked at, not to the ids found. Of 12000, the first 10000 are
// examined; number 5 has no peer and drops out, leaving 9999 ids, the last from entry 9999.
TEST(Barrierebaum, AuswahlHoechstensZehntausend) {
  auto auswahl = std::make_shared<Auswahlprobe>();
  std::vector<Ref<Probe>> halter;
  for (int i = 0; i < 12000; ++i) {
    auto e = Mit(R::Listeneintrag);
    if (i != 5)  // eines ohne Peer wird übersprungen
      e->Peer();
    auswahl->Gewaehlt.push_back(e);
    halter.push_back(e);
  }
  auto liste = Mit(R::Liste, [&](Ersatzpeer& p) { p.Tafel[PatternInterface::Selection] = auswahl; });
  // The window contains just the list. The selected elements are not in the tree, so their ids
  // come from their peers and not from nodes.
  Barrierefenster f(Stapel({liste}));
  const auto* k = f.Knoten(*liste);
  ASSERT_EQ(k->Auswahl.size(), 9999u);
  EXPECT_EQ(k->Auswahl.front(), IdVon(*halter[0]));
  EXPECT_EQ(k->Auswahl.back(), IdVon(*halter[9999]));
  EXPECT_TRUE(k->Mehrfachauswahl);
}

TEST(Barrierebaum, AnbieterFuellenDenKnoten) {
  auto bereich = std::make_shared<Bereichprobe>();
  // Not a finite number, so the node must show 0 in its place; the other fields of the range come
  // through unchanged.
  bereich->Wert = INFINITY;
  auto bildlauf = std::make_shared<Bildlaufprobe>();
  auto teiler = Mit(R::Teiler, {}, 4, 40);
  auto regler =
      Mit(R::Schieberegler, [&](Ersatzpeer& p) { p.Tafel[PatternInterface::RangeValue] = bereich; });
  auto rollend =
      Mit(R::Bildlaufbereich, [&](Ersatzpeer& p) { p.Tafel[PatternInterface::Scroll] = bildlauf; });
  auto umschalter = Neu<ToggleButton>();
  umschalter->SetWidth(20);
  umschalter->SetHeight(20);
  umschalter->SetIsChecked(true);
  Barrierefenster f(Stapel({teiler, regler, rollend, umschalter}));
  EXPECT_EQ(f.Knoten(*teiler)->TeilerAusrichtung(), AutomationOrientation::Vertical);
  EXPECT_EQ(f.Knoten(*regler)->Bereich, (BarriereBereich{0, 0, 100, 1, 10, false}));
  EXPECT_EQ(f.Knoten(*rollend)->Bildlauf, (BarriereBildlauf{100, -1, 50, 100, true, false}));
  const auto* u = f.Knoten(*umschalter);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->Rolle, R::Umschaltflaeche);
  EXPECT_EQ(u->Umschaltzustand, ToggleState::On);
  EXPECT_TRUE(Enthaelt(u->Muster, BarriereMuster::Toggle));
}

TEST(Barrierebaum, LangerTextErscheintAlsFensterUmDasCaret) {
  auto text = std::make_shared<Textprobe>();
  text->Text.assign(200000, u'a');
  for (std::size_t i = 0; i < text->Text.size(); i += 1000)
    text->Text[i] = u'0' + static_cast<char16_t>((i / 1000) % 10);
  auto terminal = Mit(R::Eingabefeld, [&](Ersatzpeer& p) { p.Tafel[PatternInterface::Text] = text; });
  terminal->SetHeight(200);
  terminal->SetWidth(300);
  struct Fall {
    std::int32_t Caret, Anfang, Laenge;
    std::int32_t Fensteranfang;
    BarriereText Erwartet;
  };
  // At most 65536 units are published, with the caret in the middle if possible. For caret 100000
  // the window starts at 67232, so the selection at 99990 becomes 32758. For caret 199990 the end
  // of the text pushes the start to 134464, the caret becomes 65526, and a selection of everything
  // is clipped to the window.
  const std::vector<Fall> faelle = {
      {10, 5, 3, 0, {50, 5, 3, 10, {}}},
      {100000, 99990, 20, 100000 - 32768, {65536, 32758, 20, 32768, {}}},
      {199990, 0, 200000, 200000 - 65536, {65536, 0, 65536, 65526, {}}},
  };
  for (const auto& fall : faelle) {
    text->Caret = fall.Caret;
    text->Anfang = fall.Anfang;
    text->Laenge = fall.Laenge;
    text->Text.resize(fall.Caret == 10 ? 50 : 200000, u'a');
    Barrierefenster f(Stapel({terminal}));
    const auto* k = f.Knoten(*terminal);
    auto erwartet = fall.Erwartet;
    // Taken over from the result, so the comparison leaves the caret's rectangle out.
    erwartet.CaretRechteck = k->Text.CaretRechteck;
    EXPECT_EQ(k->Text, erwartet);
    EXPECT_EQ(k->Textanfang, fall.Fensteranfang);
    // The offsets count UTF-16 units, while Wert is UTF-8, so it is converted back before it is
    // compared with the cut.
    EXPECT_EQ(base::Utf8ZuUtf16(k->Wert), text->Text.substr(fall.Fensteranfang, erwartet.Laenge));
    // The caret's rectangle is derived from the box of the character before it, asked for by its
    // position in the whole text and not in the window.
    EXPECT_EQ(text->Boxen.back(), fall.Caret - 1);
    // Zeichenboxen werden am ganzen Text gefragt; fremde Threads bekommen das Rechteck des Knotens.
    f.Baum->ZeichenRechteck(k->Id, 7);
    EXPECT_EQ(text->Boxen.back(), fall.Fensteranfang + 7);
    graphics::Rect fremd;
    std::thread([&] { fremd = f.Baum->ZeichenRechteck(k->Id, 7); }).join();
    EXPECT_EQ(fremd, k->Rechteck());
    EXPECT_EQ(f.Baum->ZeichenRechteck(999999, 0), graphics::Rect{});
    std::int32_t a = -1, e = -1;
    // Textprobe offers no attributes. The answer is then unknown, and the range shrinks to the
    // offset asked for; the start value -1 shows that both ends were really written.
    EXPECT_FALSE(f.Baum->TextAttribute(k->Id, 3, a, e).first);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(e, 3);
  }
  // Ein Ersatzpaar am Fensteranfang wird nicht halb veröffentlicht.
  text->Text.assign(200000, u'a');
  text->Caret = 100000;
  // The high half lies at 67231 and the low half at 67232, exactly where the window would begin.
  // The start moves on by one to 67233, so the length is 65535 and the caret 100000 - 67233 =
  // 32767.
  text->Text[100000 - 32768 - 1] = 0xD83D;
  text->Text[100000 - 32768] = 0xDE00;
  Barrierefenster f(Stapel({terminal}));
  const auto* k = f.Knoten(*terminal);
  EXPECT_EQ(k->Textanfang, 100000 - 32768 + 1);
  EXPECT_EQ(k->Text.Laenge, 65535);
  EXPECT_EQ(k->Text.Caret, 32767);
}

TEST(Barrierebaum, TextmerkmaleNurAufDemUiThread) {
  // Adds the attribute interface to the text probe. Its answers depend on the offset passed in, so
  // a missing conversion between window and whole text would show in the results.
  struct Merkmale : Textprobe, ITextAttributeProvider {
    Textattributsatz GetAttributes(std::int32_t offset, std::int32_t& start,
                                   std::int32_t& ende) const override {
      start = offset - 2;
      ende = offset + 3;
      Textattributsatz satz;
      satz.Familie = "DejaVu Sans Mono";
      satz.Gewicht = 700;
      return satz;
    }
    // Lines of 80 characters: offset 34474 lies in the line from 34400 to 34480.
    std::pair<std::int32_t, std::int32_t> GetLine(std::int32_t offset) const override {
      return {offset - offset % 80, offset - offset % 80 + 80};
    }
  };
  auto text = std::make_shared<Merkmale>();
  text->Text.assign(100000, u'x');
  text->Caret = 90000;
  auto feld = Mit(R::Eingabefeld, [&](Ersatzpeer& p) { p.Tafel[PatternInterface::Text] = text; });
  Barrierefenster f(Stapel({feld}));
  const auto* k = f.Knoten(*feld);
  // The caret is near the end, so the window is the last 65536 units and starts at 34464, not half
  // a window before the caret.
  ASSERT_EQ(k->Textanfang, 100000 - 65536);
  std::int32_t a = 0, e = 0;
  // Offset 10 in the window is 34474 in the whole text. The provider answers 34472 to 34477, and
  // less 34464 that gives 8 to 13.
  const auto [bekannt, satz] = f.Baum->TextAttribute(k->Id, 10, a, e);
  EXPECT_TRUE(bekannt);
  EXPECT_EQ(satz.Gewicht, 700);
  EXPECT_EQ(a, 8);
  EXPECT_EQ(e, 13);
  // Zeilen im ganzen Text gefragt, im veröffentlichten Ausschnitt beantwortet.
  const auto zeile = f.Baum->TextZeile(k->Id, 10);
  EXPECT_TRUE(zeile.first);
  const std::int32_t ganz = 100000 - 65536 + 10;
  // The line runs from 34400 to 34480, which is -64 to 16 in the window. The start is negative
  // because the line begins before the published part; it is not clipped.
  EXPECT_EQ(zeile.second, (std::pair<std::int32_t, std::int32_t>{ganz - ganz % 80 - (100000 - 65536),
                                                                 ganz - ganz % 80 + 80 - (100000 - 65536)}));
  // Starts as true, so only an answer from the thread itself can make the check pass.
  bool fremd = true;
  std::thread([&] {
    std::int32_t s = 0, t = 0;
    fremd = f.Baum->TextAttribute(k->Id, 10, s, t).first || f.Baum->TextZeile(k->Id, 10).first;
  }).join();
  EXPECT_FALSE(fremd);
}

// Leser auf anderen Threads halten Stände über viele Bauten fest, während der UI-Thread neu baut und
// dabei in die Plätze abgelegter Stände schreibt: ein gehaltener Stand behält, was er beim Laden
// trug, und erst, wenn ihn der letzte Leser loslässt, darf ein Bau seine Plätze wieder nehmen.
TEST(Barrierebaum, GehalteneStaendeBleibenWieGeladen) {
  std::vector<Ref<UIElement>> texte;
  for (int i = 0; i < 40; ++i) {
    // Die Hälfte mit einem eigenen Peer, die Hälfte mit dem Elementpeer des Kerns.
    if (i % 2) {
      texte.push_back(Mit(R::Text, nullptr, 20, 4));
    } else {
      auto b = Neu<Border>();
      b->SetWidth(20);
      b->SetHeight(4);
      b->AutomationDaten().SetRolle(R::Text);
      texte.push_back(b);
    }
    texte.back()->AutomationDaten().SetName("A" + std::to_string(i));
  }
  Barrierefenster f(Stapel(texte));
  // Writes id, name and number of children of each node into a string of its own. The copy shares
  // no memory with the stand, so a slot overwritten later shows up as a difference.
  const auto abschrift = [](const BarriereStand& s) {
    std::string a;
    for (const auto& k : s.Knoten())
      a += std::to_string(k.Id) + ":" + k.Name + ":" + std::to_string(k.Kinder.size()) + ";";
    return a;
  };
  std::atomic<bool> fertig{false};
  std::atomic<std::int32_t> abweichungen{0}, geprueft{0};
  std::vector<std::thread> leser;
  // The readers let go once they hold more than two, three or four stands. Slots therefore become
  // free at different times, and the builds find some stands released and others still in use.
  for (int t = 0; t < 3; ++t)
    leser.emplace_back([&, t] {
      std::vector<std::pair<Barrierebaum::StandRef, std::string>> gehalten;
      for (std::uint32_t runde = 0; !fertig.load(); ++runde) {
        if (auto s = f.Baum->Stand()) {
          // The copy is made before the pointer is moved into the list, because s is empty
          // afterwards.
          auto a = abschrift(*s);
          gehalten.emplace_back(std::move(s), std::move(a));
        }
        // Ein Stand fällt erst nach ein paar Runden, der älteste zuerst.
        if (gehalten.size() > static_cast<std::size_t>(2 + t)) {
          if (abschrift(*gehalten.front().first) != gehalten.front().second)
            ++abweichungen;
          ++geprueft;
          gehalten.erase(gehalten.begin());
        }
        std::this_thread::yield();
      }
      // Stands still held at the end have outlived the last builds and are checked once more; they
      // do not count towards geprueft.
      for (const auto& [s, a] : gehalten)
        if (abschrift(*s) != a)
          ++abweichungen;
    });
  for (int i = 0; i < 400; ++i) {
    // 7 and 40 have no common factor, so every text gets a new name once in 40 steps, and never in
    // the order of the tree.
    auto& e = *texte[static_cast<std::size_t>(i * 7) % texte.size()];
    e.AutomationDaten().SetName("T" + std::to_string(i));
    // Happens eight times and hits texts 0, 30, 20 and 10 twice each: they disappear in the first
    // half and return in the second. The number of nodes changes, so slots are also dropped and
    // taken up again.
    if (i % 50 == 0)
      e.SetVisibility(e.Visibility() == Visibility::Visible ? Visibility::Collapsed : Visibility::Visible);
    f.Baum->MarkiereGeaendert();
    f.Baum->Aktualisiere();
    // Die Leser sollen zwischen den Bauten zum Zug kommen.
    if (i % 8 == 0)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  // Set after the last build. The readers must be joined before the counters are read, and before
  // the window they ask for stands goes away.
  fertig = true;
  for (auto& t : leser)
    t.join();
  EXPECT_EQ(abweichungen.load(), 0);
  // Without this lower bound the test would also pass if the readers had hardly run.
  EXPECT_GT(geprueft.load(), 20);
}

}  // namespace
}  // namespace velmor::ui::test
