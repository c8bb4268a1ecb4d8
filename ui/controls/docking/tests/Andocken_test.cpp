// Inhalte und ihre Liste: doppeltes Einfügen, Verschieben als Tabelle, Leeren (erst alle gelöst,
// dann der Verwalter je Inhalt), die Wege des Schliessens (auch von einem fremden Thread), die
// Titelfarben und die Namen der Barrierefreiheit.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/Fehler.h"
#include "graphics/Brush.h"
#include "ui/controls/docking/DockFarben.h"
#include "ui/controls/docking/tests/Dockprobe.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui::test {
namespace {

TEST(DockContentCollection, EinfuegenNurAusKeinerGruppe) {
  auto g = Neu<DockTabGroup>();
  auto h = Neu<DockTabGroup>();
  auto a = Neu<DockPane>();
  EXPECT_EQ(a->Title(), "");
  EXPECT_EQ(a->Id(), "");
  EXPECT_TRUE(a->CanClose());
  a->SetTitle("A");
  g->Contents().Add(a);
  EXPECT_EQ(a->Gruppe(), g);
  // The group that already holds A refuses it just as a foreign group does, with the same message,
  // so both run through one loop.
  for (DockTabGroup* ziel : {g.get(), h.get()}) {
    try {
      ziel->Contents().Add(a);
      ADD_FAILURE();
    } catch (const base::UngueltigeOperationFehler& f) {
      EXPECT_STREQ(f.what(), "„A“ steht schon in einer Gruppe; zuerst dort entfernen.");
    }
  }
  // A refused Add must leave both lists as they were: no second entry in g, none in h.
  EXPECT_EQ(g->Contents().Count(), 1);
  EXPECT_EQ(h->Contents().Count(), 0);
  try {
    g->Contents().Add(nullptr);
    ADD_FAILURE();
  } catch (const base::ArgumentNullFehler& f) {
    EXPECT_EQ(f.Parameter(), "item");
  }
  // Replacing an entry in place is not supported; a content changes only through removing and
  // adding, so entry 0 is still A.
  EXPECT_THROW(g->Contents().Set(0, Inhalt("B")), base::NichtUnterstuetztFehler);
  EXPECT_EQ(g->Contents()[0], a);

  // Umziehen: die erste Gruppe bleibt die frühere, auch nachdem der Inhalt anderswo steht.
  ASSERT_TRUE(g->Contents().Remove(a.get()));
  EXPECT_EQ(a->Gruppe(), nullptr);
  h->Contents().Add(a);
  EXPECT_EQ(a->Gruppe(), h);
  EXPECT_EQ(a->FruehereGruppe(), g);
}

TEST(DockContentCollection, VerschiebenAlsTabelle) {
  struct Fall {
    // Nach is the index after the entry has been taken out. {0, 2} lifts A out of ABC, leaves BC
    // and puts A at index 2, which gives BCA. That makes 2 the highest valid target for three
    // entries, and 3 a range error.
    std::int32_t Von, Nach;
    const char* Reihe;  // nullptr: Bereichsfehler
    int Meldungen;
  };
  const Fall faelle[] = {
      {2, 0, "CAB", 1},   {0, 2, "BCA", 1},    {1, 1, "ABC", 0},
      {0, 3, nullptr, 0}, {-1, 0, nullptr, 0}, {0, -1, nullptr, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.Von) + "→" + std::to_string(f.Nach));
    auto g = Neu<DockTabGroup>();
    for (const char* t : {"A", "B", "C"})
      g->Contents().Add(Inhalt(t));
    int meldungen = 0;
    // Subscribed after the three Adds, so the counter holds only what Move raises. A move onto the
    // same place, {1, 1}, must raise nothing.
    auto abo = g->WahlGeaendert().Abonniere([&](DockTabGroup&, EventArgs&) { ++meldungen; });
    if (!f.Reihe) {
      try {
        g->Contents().Move(f.Von, f.Nach);
        ADD_FAILURE();
      } catch (const base::ArgumentBereichFehler& e) {
        // The error names von in all three refused cases, also for {0, 3} and {0, -1}, where only
        // Nach is out of range.
        EXPECT_EQ(e.Parameter(), "von");
      }
      EXPECT_EQ(Reihe(*g), "ABC");
    } else {
      g->Contents().Move(f.Von, f.Nach);
      EXPECT_EQ(Reihe(*g), f.Reihe);
      EXPECT_EQ(meldungen, f.Meldungen);
    }
    // Moving must not pass through a detached state that sticks: each content still names g, after
    // a refused move too.
    for (const Ref<DockContent>& c : g->Contents())
      EXPECT_EQ(c->Gruppe(), g);
  }
}

TEST(DockContentCollection, LeerenLoestAlleVorDemVerwalter) {
  Verwalterwache w;
  auto g = Neu<DockTabGroup>();
  std::vector<Ref<DockPane>> inhalte = {Inhalt("A"), Inhalt("B"), Inhalt("C")};
  for (const auto& c : inhalte)
    g->Contents().Add(c);
  w.A->Nimm();
  // Runs once per content during Clear. Already at the call for A, the list is empty, the
  // selection is gone and B and C are detached as well, so a manager that inspects the group here
  // never meets a half-cleared one.
  w.A->BeimEntfernen = [&](DockContent&, DockTabGroup& gruppe) {
    EXPECT_EQ(&gruppe, g.get());
    EXPECT_EQ(gruppe.Contents().Count(), 0);
    EXPECT_EQ(gruppe.SelectedContent(), nullptr);
    for (const auto& c : inhalte) {
      EXPECT_EQ(c->Gruppe(), nullptr);
      EXPECT_EQ(c->FruehereGruppe(), g);
    }
  };
  g->Contents().Clear();
  EXPECT_EQ(w.A->Nimm(), (std::vector<std::string>{"Entfernt A", "Entfernt B", "Entfernt C"}));
  // A group without contents takes itself out of the layout.
  EXPECT_EQ(g->Visibility(), Visibility::Collapsed);
}

TEST(DockContent, WegeDesSchliessens) {
  struct Fall {
    const char* Name;
    // DarfNicht turns CanClose off, Bricht lets the Closing handler cancel, and Versteckt gives
    // the content a manager directly instead of through a group.
    bool Dokument, InGruppe, Versteckt, DarfNicht, Bricht;
    bool Ergebnis;
    std::vector<std::string> Log;
  };
  // The log fixes the order: Closing first, then the removal, then remembering the place, and
  // Closed last. A content that may not close does not even raise Closing. A hidden document logs
  // no "Versteckt", since VerstecktGeschlossen takes a DockPane.
  const std::vector<Fall> faelle = {
      {"darf nicht", false, true, false, true, false, false, {}},
      {"abgebrochen", false, true, false, false, true, false, {"Closing"}},
      {"aus der Gruppe",
       false,
       true,
       false,
       false,
       false,
       true,
       {"Closing", "Entfernt X", "Merke X", "Closed"}},
      {"Dokument aus der Gruppe",
       true,
       true,
       false,
       false,
       false,
       true,
       {"Closing", "Entfernt X", "Merke X", "Closed"}},
      {"nirgends", false, false, false, false, false, true, {"Closing", "Closed"}},
      {"ausgeblendet",
       false,
       false,
       true,
       false,
       false,
       true,
       {"Closing", "Versteckt X", "Merke X", "Closed"}},
      {"ausgeblendetes Dokument", true, false, true, false, false, true, {"Closing", "Merke X", "Closed"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    auto g = Neu<DockTabGroup>();
    Ref<DockContent> c = f.Dokument ? Ref<DockContent>(Inhalt<DockDocument>("X")) : Inhalt("X");
    // Nur der Verwalter des Streifens wird ohne Gruppe gefunden; die Gruppe findet ihn über den Haken.
    std::shared_ptr<Attrappe> a = std::make_shared<Attrappe>();
    // Optional, because only rows with a group may have a manager behind the hook. In the other
    // rows the dummy a still collects the events.
    std::optional<Verwalterwache> wache;
    if (f.InGruppe) {
      wache.emplace();
      a = wache->A;
      g->Contents().Add(c);
    }
    if (f.Versteckt)
      c->SetVersteckManager(a);
    c->SetCanClose(!f.DarfNicht);
    // Both handlers write into the manager's own log, so the comparison checks how events and
    // manager calls interleave, not just that they happen.
    auto abo1 = c->Closing().Abonniere([&](DockContent&, CancelEventArgs& e) {
      a->Log.push_back("Closing");
      e.Cancel = f.Bricht;
    });
    auto abo2 = c->Closed().Abonniere([&](DockContent&, EventArgs&) { a->Log.push_back("Closed"); });
    EXPECT_EQ(c->Close(), f.Ergebnis);
    EXPECT_EQ(a->Log, f.Log);
    // Only a refused Close leaves the content in its group: for "abgebrochen" this is true &&
    // !false.
    EXPECT_EQ(c->Gruppe() != nullptr, f.InGruppe && !f.Ergebnis);
  }
}

TEST(DockContent, FehlerImClosingLaesstDenInhaltStehen) {
  auto g = Neu<DockTabGroup>();
  auto c = Inhalt("X");
  g->Contents().Add(c);
  auto abo = c->Closing().Abonniere([](DockContent&, CancelEventArgs&) { throw std::runtime_error("nein"); });
  // The handler's exception passes through Close to the caller, and it does so before anything has
  // been removed.
  EXPECT_ANY_THROW(c->Close());
  EXPECT_EQ(c->Gruppe(), g);
}

TEST(DockContent, SchliessenVonFremdemThread) {
  auto g = Neu<DockTabGroup>();
  auto c = Inhalt("X");
  g->Contents().Add(c);
  bool geworfen = false;
  std::thread t([&] {
    // The exception has to be caught inside the thread, because one that leaves a thread function
    // ends the process.
    try {
      c->Close();
    } catch (const base::UngueltigeOperationFehler&) {
      geworfen = true;
    }
  });
  // The plain bool is read only after join, which orders the write in the thread before the read
  // here.
  t.join();
  EXPECT_TRUE(geworfen);
  EXPECT_EQ(c->Gruppe(), g);
}

TEST(DockFarben, TitelfarbenUndNamen) {
  MitThema();
  auto e = Neu<DockPane>();
  const auto rot = std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, 255, 0, 0));
  // Set on the element itself, so the lookup finds red before the theme's value. Only the active
  // title uses this key; the inactive one resolves to the primary text colour.
  e->Resources().Setze(&ThemeFarben::AndockTitelAktivText, PinselRef(rot));
  EXPECT_EQ(DockFarben::TitelText(*e, true), rot);
  PinselRef primaer;
  ASSERT_TRUE(e->TryFindResource(&Klar::Farben::TextPrimaer, primaer));
  EXPECT_EQ(DockFarben::TitelText(*e, false), primaer);
  PinselRef aktiv;
  ASSERT_TRUE(e->TryFindResource(&ThemeFarben::AndockTitelAktiv, aktiv));
  EXPECT_EQ(DockFarben::Titel(*e, true), aktiv);
  EXPECT_EQ(DockFarben::Name(Standardtext::InhaltSchliessen, "Ausgabe"), "Ausgabe schliessen");
  // An empty title still leaves the separating space at the front.
  EXPECT_EQ(DockFarben::Name(Standardtext::InhaltAusblenden, ""), " automatisch ausblenden");
}

// IstName sagt genau dann ja, wenn der gebaute Name gleich wäre: über Titel und Namen, die sich an
// jeder Stelle um ein Zeichen unterscheiden, gekürzt oder verlängert sind.
TEST(Andocken, IstNameWieDerGebauteName) {
  const Standardtext texte[] = {Standardtext::InhaltSchliessen, Standardtext::InhaltAusblenden,
                                Standardtext::InhaltAndocken, Standardtext::AlleReiter};
  const std::string titel[] = {"", "Ausgabe", "{0}", "Ä{0}ö", "Haltepunkte und Überwachung", "x"};
  int ja = 0, nein = 0;
  for (Standardtext text : texte)
    for (const std::string& t : titel) {
      const std::string name = DockFarben::Name(text, t);
      std::vector<std::string> kandidaten = {name, name + " ", name.substr(0, name.size() / 2), ""};
      // A name of n bytes yields 4 + 2n + 6 candidates. "Ausgabe schliessen" has 18 bytes and
      // therefore 46.
      for (std::size_t i = 0; i < name.size(); ++i) {
        std::string anders = name;
        // The second letter covers names that contain a q, so the changed byte always differs. The
        // loop works on bytes and may split an umlaut; IstName has to say no there too.
        anders[i] = anders[i] == 'q' ? 'r' : 'q';
        kandidaten.push_back(anders);
        kandidaten.push_back(name.substr(0, i) + name.substr(i + 1));
      }
      for (const std::string& t2 : titel)
        kandidaten.push_back(DockFarben::Name(text, t2));
      for (const std::string& k : kandidaten) {
        const bool gleich = k == name;
        EXPECT_EQ(DockFarben::IstName(text, t, k), gleich) << k << " / " << t;
        // The conditional yields one of the two counters itself, so the increment lands in the
        // right one.
        ++(gleich ? ja : nein);
      }
    }
  // Without these two checks the test would also pass if the candidates had produced only one kind
  // of answer.
  EXPECT_GT(ja, 0);
  EXPECT_GT(nein, 100);
}

}  // namespace
}  // namespace velmor::ui::test
