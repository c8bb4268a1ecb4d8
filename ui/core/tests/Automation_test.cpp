// Die Daten der Barrierefreiheit, ihr Weg zum Baum des Fensters (ein Stellvertreter für den
// Barrierebaum), die Peers mit ihren Mustern und das Anmelden aus mehreren Threads.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "base/Fehler.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/SignalArgs.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Testbaum.h"

namespace velmor::ui::test {
namespace {

// Steht für den Barrierebaum eines Fensters: meldet sich an der Wurzel an und zählt mit.
class Standbaum final : public IFensterbeobachter {
 public:
  bool Aktiv() const override { return aktiv_; }
  void MarkiereGeaendert() override { ++Markiert; }
  void FordereAn() override { ++Anforderungen; }
  void NimmMeldung(UIElement&, const std::string& text, std::int32_t hoeflichkeit) override {
    // Text and politeness are joined into one string so that a test can compare both at once:
    // "Leise" announced as Polite is stored as "Leise/1".
    Meldungen.push_back(text + "/" + std::to_string(hoeflichkeit));
  }

  // Switches the observer on before attaching it and raises the shared count of active trees last.
  // Each call needs a matching Deaktiviere, otherwise the count stays above zero and tests that
  // expect Anzahl() to be 0 fail.
  static std::shared_ptr<Standbaum> Aktiviere(Fensterwurzel& w) {
    auto b = std::make_shared<Standbaum>();
    b->aktiv_ = true;
    w.SetzeBeobachter(b);
    AutomationBeobachtung::Zaehle(+1);
    return b;
  }
  // Undoes Aktiviere in the same order: flag off, observer detached, count lowered by one. The
  // object itself lives on in the caller's pointer, so its counters can still be read afterwards.
  void Deaktiviere(Fensterwurzel& w) {
    aktiv_ = false;
    w.LoeseBeobachter(this);
    AutomationBeobachtung::Zaehle(-1);
  }

  std::int32_t Markiert = 0;
  std::int32_t Anforderungen = 0;
  std::vector<std::string> Meldungen;

 private:
  bool aktiv_ = false;
};

// A small window for the tests: root W over Inhalt over Kind. V is built from W and declared after
// it, so it is destroyed before the window's own reference to the root goes.
struct Fenster {
  Ref<Knoten> Inhalt = Neu<Knoten>();
  Ref<Knoten> Kind = Neu<Knoten>();
  Ref<Fensterwurzel> W;
  std::unique_ptr<EingabeVerwaltung> V;
  Fenster() {
    Inhalt->AddVisualChild(Kind);
    W = Fensterwurzel::Erzeuge(Inhalt);
    V = std::make_unique<EingabeVerwaltung>(W);
  }
};

// A setter notifies only when the stored value really changes. The first SetName, SetRolle and
// SetzeZustand count one each and their repetitions nothing, which gives 3.
TEST(AutomationDaten, GleicheWerteMeldenNichts) {
  auto e = Neu<Knoten>();
  auto& d = e->AutomationDaten();
  EXPECT_EQ(d.Besitzer(), e.get());
  std::int32_t meldungen = 0;
  d.Abonniere([&](AutomationDaten&) { ++meldungen; });

  d.SetName("Speichern");
  d.SetName("Speichern");
  d.SetRolle(AutomationRolle::Schaltflaeche);
  d.SetRolle(AutomationRolle::Schaltflaeche);
  d.SetzeZustand(AutomationZustand::Angekreuzt, true);
  d.SetzeZustand(AutomationZustand::Angekreuzt, true);
  d.SetHelpText("");
  d.SetAktionen(AutomationAktionen::Keine);
  EXPECT_EQ(meldungen, 3);
  EXPECT_EQ(d.Zustand(), AutomationZustand::Angekreuzt);

  // The value 3 lies just past Assertive, which is 2, and is refused with an exception. The
  // refused call notifies nobody, so only the valid one after it takes the count from 3 to 4.
  EXPECT_THROW(d.SetLiveSetting(static_cast<AutomationLiveSetting>(3)), base::ArgumentBereichFehler);
  d.SetLiveSetting(AutomationLiveSetting::Assertive);
  EXPECT_EQ(meldungen, 4);
}

// Subscribers run in the order they subscribed, and an exception in one does not stop the next.
// Each error goes to the sink; if the sink does not treat it as handled, the setter throws the
// first one after all have run.
TEST(AutomationDaten, FehlerEinesAbonnentenHaeltDieAnderenNichtAuf) {
  Fehlersenke senke(false);
  auto e = Neu<Knoten>();
  auto& d = e->AutomationDaten();
  std::vector<int> gelaufen;
  d.Abonniere([&](AutomationDaten&) {
    gelaufen.push_back(1);
    throw base::UngueltigeOperationFehler("eins");
  });
  // The returned handle is kept because Abbestelle needs it to remove exactly this subscriber
  // later.
  const auto zwei = d.Abonniere([&](AutomationDaten&) {
    gelaufen.push_back(2);
    throw base::UngueltigeOperationFehler("zwei");
  });
  d.Abonniere([&](AutomationDaten&) { gelaufen.push_back(3); });
  try {
    d.SetName("x");
    FAIL();
  } catch (const base::UngueltigeOperationFehler& f) {
    EXPECT_STREQ(f.what(), "eins");
  }
  EXPECT_EQ(gelaufen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(senke.Meldungen(), (std::vector<std::string>{"eins", "zwei"}));
  // The name is stored before the subscribers are called, so the new value stands even though
  // SetName has thrown.
  EXPECT_EQ(d.Name(), "x");

  d.Abbestelle(zwei);
  gelaufen.clear();
  // From here the sink counts errors as handled. Subscriber one still throws "eins", but SetName
  // returns normally and subscriber three runs as before.
  senke.Behandle(true);
  EXPECT_NO_THROW(d.SetName("y"));
  EXPECT_EQ(gelaufen, (std::vector<int>{1, 3}));
}

TEST(AutomationBeobachtung, AbmeldenOhneAnmeldungBleibtBeiNull) {
  Fehlersenke senke;
  // The count is shared by all tests in the process, so this only holds if each earlier test has
  // balanced its own calls to Zaehle.
  ASSERT_EQ(AutomationBeobachtung::Anzahl(), 0);
  // Lowering the count at zero leaves it at zero and sends one message to the sink instead of
  // going negative. The balanced +2 and -2 further down add no second message.
  AutomationBeobachtung::Zaehle(-1);
  EXPECT_EQ(AutomationBeobachtung::Anzahl(), 0);
  ASSERT_EQ(senke.Anzahl(), 1u);
  EXPECT_EQ(senke.Meldungen()[0], "Ein Barrierebaum wurde abgemeldet, der nicht angemeldet war.");
  AutomationBeobachtung::Zaehle(+2);
  AutomationBeobachtung::Zaehle(-2);
  EXPECT_EQ(AutomationBeobachtung::Anzahl(), 0);
  EXPECT_EQ(senke.Anzahl(), 1u);
}

TEST(AutomationBeobachtung, AenderungenErreichenNurEinenAktivenBaum) {
  Fenster f;
  // Ohne angemeldeten Baum geht nichts zur Wurzel.
  auto stumm = std::make_shared<Standbaum>();
  // This observer is attached, but its flag is off and the count has not been raised, so neither
  // the change of name nor the announcement reaches it.
  f.W->SetzeBeobachter(stumm);
  f.Kind->AutomationDaten().SetName("a");
  f.Kind->AutomationDaten().Melde("Hallo", AutomationLiveSetting::Polite);
  EXPECT_EQ(stumm->Markiert, 0);
  EXPECT_TRUE(stumm->Meldungen.empty());

  // Takes the place of the silent observer at the root; from here on changes arrive at this one.
  auto baum = Standbaum::Aktiviere(*f.W);
  // The lookup climbs from an element to the root of its window, and the root yields itself.
  EXPECT_EQ(AutomationBeobachtung::Wurzel(f.Kind.get()), f.W);
  EXPECT_EQ(AutomationBeobachtung::Wurzel(f.W.get()), f.W);
  f.Kind->AutomationDaten().SetName("b");
  EXPECT_EQ(baum->Markiert, 1);
  EXPECT_EQ(baum->Anforderungen, 1);
  // Enabled and focusable are properties of the element, not of its automation data, yet changing
  // them marks the tree too: one mark from the name plus these two makes 3.
  f.Kind->SetIsEnabled(false);
  f.Kind->SetValue(UIElement::FocusableProperty, true);
  EXPECT_EQ(baum->Markiert, 3);

  struct Fall {
    const char* Text;
    AutomationLiveSetting Hoeflichkeit;
  };
  // Of the four announcements only the last two arrive, with Polite passed on as 1 and Assertive
  // as 2. Off is never delivered.
  for (const Fall& fall :
       {Fall{"", AutomationLiveSetting::Assertive}, Fall{"Aus", AutomationLiveSetting::Off},
        Fall{"Leise", AutomationLiveSetting::Polite}, Fall{"Laut", AutomationLiveSetting::Assertive}})
    f.Kind->AutomationDaten().Melde(fall.Text, fall.Hoeflichkeit);
  EXPECT_EQ(baum->Meldungen, (std::vector<std::string>{"Leise/1", "Laut/2"}));

  // Ein Element ausserhalb eines Fensters hat keine Wurzel.
  auto frei = Neu<Knoten>();
  EXPECT_EQ(AutomationBeobachtung::Wurzel(frei.get()), nullptr);
  // The count is still 1 here, so the change is not cut short for lack of a tree; it has to cope
  // with finding no root.
  frei->AutomationDaten().SetName("frei");

  baum->Deaktiviere(*f.W);
  EXPECT_EQ(f.W->Beobachter(), nullptr);
  EXPECT_EQ(AutomationBeobachtung::Anzahl(), 0);
  f.Kind->AutomationDaten().SetName("c");
  EXPECT_EQ(baum->Markiert, 3);
}

// An exception thrown by the observer must not reach the code that merely set a name or made an
// announcement. It ends in the sink, one message per failing call.
TEST(AutomationBeobachtung, FehlerDesBaumsGehenAnDieSenke) {
  struct Werfend final : IFensterbeobachter {
    bool Aktiv() const override { return true; }
    void MarkiereGeaendert() override { throw base::UngueltigeOperationFehler("Baum kaputt"); }
    void FordereAn() override {}
    void NimmMeldung(UIElement&, const std::string&, std::int32_t) override {
      throw base::UngueltigeOperationFehler("Meldung kaputt");
    }
  };
  Fehlersenke senke;
  Fenster f;
  auto b = std::make_shared<Werfend>();
  f.W->SetzeBeobachter(b);
  // Werfend has no helper that registers it, so the count is raised and lowered by hand around the
  // two calls.
  AutomationBeobachtung::Zaehle(+1);
  EXPECT_NO_THROW(f.Kind->AutomationDaten().SetName("x"));
  EXPECT_NO_THROW(f.Kind->AutomationDaten().Melde("x", AutomationLiveSetting::Polite));
  AutomationBeobachtung::Zaehle(-1);
  EXPECT_EQ(senke.Meldungen(), (std::vector<std::string>{"Baum kaputt", "Meldung kaputt"}));
}

TEST(AutomationPeer, ZustandUndGetter) {
  Fenster f;
  auto& d = f.Kind->AutomationDaten();
  d.SetRolle(AutomationRolle::Kontrollkaestchen);
  d.SetName("Wort");
  d.SetHelpText("Hilfe");
  d.SetLiveSetting(AutomationLiveSetting::Polite);
  // Die drei untersten Flaggen kommen immer aus dem Element, nie aus den Daten.
  d.SetZustand(AutomationZustand::Fokussiert | AutomationZustand::Angekreuzt);
  f.Kind->SetValue(UIElement::FocusableProperty, true);

  auto peer = UIElementAutomationPeer::CreatePeerForElement(f.Kind.get());
  EXPECT_EQ(peer->Owner(), f.Kind);
  EXPECT_EQ(peer->GetRolle(), AutomationRolle::Kontrollkaestchen);
  EXPECT_EQ(peer->GetName(), "Wort");
  EXPECT_EQ(peer->GetHelpText(), "Hilfe");
  EXPECT_EQ(peer->GetLiveSetting(), AutomationLiveSetting::Polite);
  EXPECT_EQ(peer->GetOrientation(), AutomationOrientation::None);
  // Fokussiert was written into the data but is missing here because the element does not have the
  // focus yet. Angekreuzt passes through from the data, while Aktiv and Fokussierbar come from the
  // element.
  EXPECT_EQ(peer->GetZustand(),
            AutomationZustand::Aktiv | AutomationZustand::Fokussierbar | AutomationZustand::Angekreuzt);
  EXPECT_TRUE(peer->SetFocus());
  EXPECT_TRUE(Enthaelt(peer->GetZustand(), AutomationZustand::Fokussiert));
  // The state is worked out anew on each call, so a peer created earlier reports the lock at once.
  f.Kind->SetIsEnabled(false);
  EXPECT_FALSE(Enthaelt(peer->GetZustand(), AutomationZustand::Aktiv));
  // A second request for the same element returns the same peer. A peer created later for another
  // element gets a higher Id.
  EXPECT_EQ(UIElementAutomationPeer::CreatePeerForElement(f.Kind.get()), peer);

  auto zweiter = UIElementAutomationPeer::CreatePeerForElement(f.Inhalt.get());
  EXPECT_GT(zweiter->Id(), peer->Id());
  EXPECT_THROW(UIElementAutomationPeer::CreatePeerForElement(nullptr), base::ArgumentNullFehler);
}

TEST(AutomationPeer, MusterNachAktionen) {
  auto e = Neu<Knoten>();
  auto& d = e->AutomationDaten();
  auto peer = UIElementAutomationPeer::CreatePeerForElement(e.get());
  std::vector<AutomationAktionen> ausgefuehrt;

  struct Fall {
    AutomationAktionen Aktionen;
    bool MitRueckruf;
    bool Invoke, Expand, Toggle;
  };
  // A pattern is offered only if its action flag is set and a callback is present. Ausloesen
  // without a callback gives nothing, with one it gives Invoke; Auswaehlen and WertSetzen give no
  // pattern even with a callback.
  const Fall faelle[] = {
      {AutomationAktionen::Keine, true, false, false, false},
      {AutomationAktionen::Ausloesen, false, false, false, false},
      {AutomationAktionen::Ausloesen, true, true, false, false},
      {AutomationAktionen::AufZuklappen | AutomationAktionen::Umschalten, true, false, true, true},
      {AutomationAktionen::Auswaehlen | AutomationAktionen::WertSetzen, true, false, false, false},
  };
  for (const auto& fall : faelle) {
    d.SetAktionen(fall.Aktionen);
    // The lambda has to be wrapped in Aktionsrueckruf explicitly, since a bare lambda and nullptr
    // share no common type for the conditional operator.
    d.SetAktion(fall.MitRueckruf ? AutomationDaten::Aktionsrueckruf(
                                       [&](AutomationAktionen a) { ausgefuehrt.push_back(a); })
                                 : nullptr);
    EXPECT_EQ(peer->GetPattern(PatternInterface::Invoke) != nullptr, fall.Invoke);
    EXPECT_EQ(peer->GetPattern(PatternInterface::ExpandCollapse) != nullptr, fall.Expand);
    EXPECT_EQ(peer->GetPattern(PatternInterface::Toggle) != nullptr, fall.Toggle);
    for (auto art : {PatternInterface::Selection, PatternInterface::Value, PatternInterface::Scroll,
                     PatternInterface::Text, PatternInterface::Transform})
      EXPECT_EQ(peer->GetPattern(art), nullptr);
  }

  // Ein Anbieter für alle drei Arten, vom Peer behalten.
  d.SetAktionen(AutomationAktionen::Ausloesen | AutomationAktionen::Umschalten |
                AutomationAktionen::AufZuklappen);
  // The callback from the last table row is still installed, so setting the flags was enough. The
  // variable also keeps the provider alive for the raw pointers taken from it below.
  auto muster = peer->GetPattern(PatternInterface::Invoke);
  EXPECT_EQ(muster, peer->GetPattern(PatternInterface::Toggle));
  auto* toggle = dynamic_cast<IToggleProvider*>(muster.get());
  auto* klappen = dynamic_cast<IExpandCollapseProvider*>(muster.get());
  auto* invoke = dynamic_cast<IInvokeProvider*>(muster.get());
  ASSERT_TRUE(toggle && klappen && invoke);

  EXPECT_EQ(toggle->ToggleState(), ToggleState::Off);
  // SetZustand replaces the whole mask, while SetzeZustand changes a single flag. Unbestimmt alone
  // reads as Indeterminate, but once Angekreuzt is set as well, it wins and the result is On.
  d.SetZustand(AutomationZustand::Unbestimmt);
  EXPECT_EQ(toggle->ToggleState(), ToggleState::Indeterminate);
  d.SetZustand(AutomationZustand::Unbestimmt | AutomationZustand::Angekreuzt);
  EXPECT_EQ(toggle->ToggleState(), ToggleState::On);

  // Zuklappen, wenn zu, und Aufklappen, wenn auf, tun nichts.
  ausgefuehrt.clear();
  klappen->Collapse();
  EXPECT_TRUE(ausgefuehrt.empty());
  klappen->Expand();
  // The callback only records the action and does not open anything, so the test sets the flag
  // itself. Without it the next Expand would fire again and Collapse would do nothing.
  d.SetzeZustand(AutomationZustand::Aufgeklappt, true);
  EXPECT_EQ(klappen->ExpandCollapseState(), ExpandCollapseState::Expanded);
  klappen->Expand();
  klappen->Collapse();
  invoke->Invoke();
  toggle->Toggle();
  // Opening and closing both pass AufZuklappen to the callback. The four entries come from the
  // first Expand, then Collapse, Invoke and Toggle; the second Expand leaves none.
  EXPECT_EQ(ausgefuehrt, (std::vector<AutomationAktionen>{
                             AutomationAktionen::AufZuklappen, AutomationAktionen::AufZuklappen,
                             AutomationAktionen::Ausloesen, AutomationAktionen::Umschalten}));

  // Gesperrt: jede Aktion nennt sich in der Meldung.
  e->SetIsEnabled(false);
  try {
    invoke->Invoke();
    FAIL();
  } catch (const ElementNotEnabledException& f) {
    EXPECT_STREQ(f.what(), "Auslösen ist nicht möglich: Das Element ist nicht aktiv.");
  }
  EXPECT_THROW(toggle->Toggle(), ElementNotEnabledException);
  EXPECT_THROW(ElementNotEnabledException::WennInaktiv(nullptr, "x"), base::ArgumentNullFehler);

  // Zurückgezogenes Angebot nach dem Herausgeben.
  e->SetIsEnabled(true);
  // The provider was handed out while the action was on offer, so it must check again at each
  // call. The element is enabled again first, so that the error comes from the missing callback
  // and not from the lock.
  d.SetAktion(nullptr);
  try {
    invoke->Invoke();
    FAIL();
  } catch (const base::UngueltigeOperationFehler& f) {
    EXPECT_STREQ(f.what(), "Das Element bietet diese Aktion nicht mehr an.");
  }
  d.SetAktion([](AutomationAktionen) {});
  // Now a callback exists but the flag Umschalten does not, and Toggle still throws: both
  // conditions are checked at the call, as they are in GetPattern.
  d.SetAktionen(AutomationAktionen::Ausloesen);
  EXPECT_THROW(toggle->Toggle(), base::UngueltigeOperationFehler);
}

// Ein Element, dessen Peer einem anderen gehört.
class Fremdpeer final : public UIElement {
 public:
  static const Typ& KlassenTyp() {
    static const Typ t("Fremdpeer", &UIElement::KlassenTyp());
    return t;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  Ref<UIElement> Anderes = Neu<Knoten>();
  // Counts how often a peer was requested, which shows whether a rejected one was kept.
  std::int32_t Gefragt = 0;

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override {
    ++Gefragt;
    return Neu<UIElementAutomationPeer>(Anderes.get());
  }
};

TEST(AutomationPeer, FremderPeerWirdJedesMalAbgewiesen) {
  auto e = Neu<Fremdpeer>();
  for (int i = 0; i < 2; ++i) {
    try {
      UIElementAutomationPeer::CreatePeerForElement(e.get());
      FAIL();
    } catch (const base::UngueltigeOperationFehler& f) {
      EXPECT_STREQ(f.what(), "OnCreateAutomationPeer hat einen Peer für ein anderes Element geliefert.");
    }
  }
  // The rejected peer is not stored, so the second round asks the element again and fails with the
  // same message.
  EXPECT_EQ(e->Gefragt, 2);
  EXPECT_THROW(Neu<UIElementAutomationPeer>(nullptr), base::ArgumentNullFehler);
}

// The peer refers to its element without owning it, so the element dies with its last outside
// reference. Afterwards Owner and GetPattern answer with null, while GetName throws.
TEST(AutomationPeer, PeerHaeltSeinElementNicht) {
  auto e = Neu<Knoten>();
  auto peer = UIElementAutomationPeer::CreatePeerForElement(e.get());
  std::weak_ptr<UIElement> schwach = e;
  e.reset();
  EXPECT_TRUE(schwach.expired());
  EXPECT_EQ(peer->Owner(), nullptr);
  EXPECT_THROW(peer->GetName(), base::ObjektVerworfenFehler);
  EXPECT_EQ(peer->GetPattern(PatternInterface::Invoke), nullptr);
}

// Each thread raises the count before lowering it, so the shared count moves between 0 and 8 and
// never falls below zero. A lost update would show as a remainder at the end or as a message in
// the sink.
TEST(AutomationBeobachtung, AnUndAbmeldenAusVielenThreads) {
  Fehlersenke senke;
  constexpr int kThreads = 8, kRunden = 2000;
  std::vector<std::thread> threads;
  // Sized before the threads start, so that each thread appends only to its own inner vector and
  // no lock is needed.
  std::vector<std::vector<std::uint32_t>> ids(kThreads);
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t, &ids] {
      auto e = Neu<Knoten>();
      for (int i = 0; i < kRunden; ++i) {
        AutomationBeobachtung::Zaehle(+1);
        e->AutomationDaten().SetName(std::to_string(i));
        AutomationBeobachtung::Zaehle(-1);
        // Builds the peer directly, because CreatePeerForElement would return the existing one
        // with its old Id. With i at 0, 100 and so on up to 1900, each thread collects 20 Ids, 160
        // in all.
        if (i % 100 == 0)
          ids[t].push_back(Neu<UIElementAutomationPeer>(e.get())->Id());
      }
    });
  // All threads must have finished before the count, the sink and the collected Ids are read.
  for (auto& t : threads)
    t.join();
  EXPECT_EQ(AutomationBeobachtung::Anzahl(), 0);
  EXPECT_EQ(senke.Anzahl(), 0u);
  std::vector<std::uint32_t> alle;
  for (auto& v : ids)
    alle.insert(alle.end(), v.begin(), v.end());
  // Sorting puts equal Ids next to each other, so adjacent_find reaches the end only if no Id was
  // given out twice.
  std::sort(alle.begin(), alle.end());
  EXPECT_EQ(std::adjacent_find(alle.begin(), alle.end()), alle.end());
}

}  // namespace
}  // namespace velmor::ui::test
