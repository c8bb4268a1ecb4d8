// Aktionen der Hilfstechnik: Annahme gegen den Stand, Ausführung über die Anbieter, erwartete
// Ablehnungen als Ansage, die Schlange anderer Threads.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>

#include "ui/accessibility/tests/Barrieretest.h"
#include "ui/controls/basic/Button.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/tests/Fehlersenke.h"

namespace velmor::ui::test {
namespace {

using Ak = BarriereAktion;
using P = PatternInterface;
using R = AutomationRolle;

// Alle Anbieter an einem Knoten, die Aufrufe mitgeschrieben.
struct Allesprobe : IInvokeProvider,
                    IToggleProvider,
                    IExpandCollapseProvider,
                    ISelectionItemProvider,
                    IScrollItemProvider {
  // One list for all five providers, in call order: the last entry tells which method an action
  // reached, and an empty list proves that none was called.
  std::vector<std::string> Rufe;
  void Invoke() override { Rufe.push_back("Invoke"); }
  // The type needs its ui:: prefix because the method of the same name hides it inside this
  // struct.
  ui::ToggleState ToggleState() const override { return ui::ToggleState::Off; }
  void Toggle() override { Rufe.push_back("Toggle"); }
  ui::ExpandCollapseState ExpandCollapseState() const override { return ui::ExpandCollapseState::Collapsed; }
  void Expand() override { Rufe.push_back("Expand"); }
  void Collapse() override { Rufe.push_back("Collapse"); }
  Ref<UIElement> SelectionContainer() const override { return nullptr; }
  void Select() override { Rufe.push_back("Select"); }
  void AddToSelection() override { Rufe.push_back("Add"); }
  void RemoveFromSelection() override { Rufe.push_back("Remove"); }
  void ScrollIntoView() override { Rufe.push_back("ScrollIntoView"); }
};

// Three elements in one window: voll offers every probe provider, leer offers no pattern but
// answers focus requests, and knopf is a real Button with its own peer. The probes are created
// before voll, whose setup enters them into the peer's table.
struct Aufbau {
  Aufbau()
      : alles(std::make_shared<Allesprobe>()),
        wert(std::make_shared<Wertprobe>()),
        bereich(std::make_shared<Bereichprobe>()),
        bildlauf(std::make_shared<Bildlaufprobe>()),
        text(std::make_shared<Textprobe>()),
        schieber(std::make_shared<Schiebeprobe>()) {
    text->Text = u"Hallo";
    // The lambda captures this, so an Aufbau must not be moved while the peer setup may still run.
    voll = Mit(R::Gruppe, [this](Ersatzpeer& p) {
      for (auto art : {P::Invoke, P::Toggle, P::ExpandCollapse, P::SelectionItem, P::ScrollItem})
        p.Tafel[art] = alles;
      p.Tafel[P::Value] = wert;
      p.Tafel[P::RangeValue] = bereich;
      p.Tafel[P::Scroll] = bildlauf;
      p.Tafel[P::Text] = text;
      p.Tafel[P::Transform] = schieber;
    });
    leer = Mit(R::Text, [](Ersatzpeer& p) { p.Fokusantwort = true; });
    knopf = Neu<Button>();
    knopf->SetWidth(30);
    knopf->SetHeight(20);
    fenster = std::make_unique<Barrierefenster>(Stapel({voll, leer, knopf}));
    vollId = IdVon(*voll);
  }
  // Auch von anderen Threads: die Nummer steht fest.
  std::int32_t Voll() const { return vollId; }
  // An action that takes numbers but no text is called with {} in the second place, which becomes
  // nullopt and not an empty text.
  bool Tu(Ak a, std::optional<std::string_view> t = std::nullopt, double z1 = 0, double z2 = 0) {
    return fenster->Baum->FuehreAus(Voll(), a, t, z1, z2);
  }

  std::shared_ptr<Allesprobe> alles;
  std::shared_ptr<Wertprobe> wert;
  std::shared_ptr<Bereichprobe> bereich;
  std::shared_ptr<Bildlaufprobe> bildlauf;
  std::shared_ptr<Textprobe> text;
  std::shared_ptr<Schiebeprobe> schieber;
  Ref<Probe> voll, leer;
  Ref<Button> knopf;
  // Declared after the elements and providers, so it is destroyed before them.
  std::unique_ptr<Barrierefenster> fenster;
  std::int32_t vollId = 0;
};

TEST(BarriereAktionen, JedeAktionRuftIhrenAnbieter) {
  Aufbau a;
  struct Fall {
    Ak Aktion;
    const char* Ruf;
  };
  for (const auto& f : std::vector<Fall>{{Ak::Ausloesen, "Invoke"},
                                         {Ak::Umschalten, "Toggle"},
                                         {Ak::Aufklappen, "Expand"},
                                         {Ak::Zuklappen, "Collapse"},
                                         {Ak::Waehlen, "Select"},
                                         {Ak::ZurAuswahl, "Add"},
                                         {Ak::AusAuswahl, "Remove"},
                                         {Ak::InSichtRollen, "ScrollIntoView"}}) {
    EXPECT_TRUE(a.Tu(f.Aktion));
    EXPECT_EQ(a.alles->Rufe.back(), f.Ruf);
  }
  // Without a text the provider receives "" and no refusal follows, unlike a picker's SetValue,
  // which is called directly with nullopt in other tests.
  EXPECT_TRUE(a.Tu(Ak::WertSetzen));
  EXPECT_TRUE(a.Tu(Ak::WertSetzen, std::string(70000, 'w')));
  // The 70000 characters are cut to 65535, and the ellipsis is added after that, so the provider
  // receives slightly more than the limit.
  EXPECT_EQ(a.wert->Gesetzt, (std::vector<std::string>{"", std::string(65535, 'w') + "…"}));
  EXPECT_TRUE(a.Tu(Ak::TextWaehlen, {}, -3, 1e12));
  EXPECT_TRUE(a.Tu(Ak::TextWaehlen, {}, NAN, 2.9));
  // Numbers arrive as double and are brought into the int32 range: -3 becomes 0, 1e12 becomes
  // 2147483647, NaN becomes 0, and 2.9 loses its fraction and becomes 2.
  EXPECT_EQ(a.text->Gewaehlt, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 2147483647}, {0, 2}}));
  EXPECT_TRUE(a.Tu(Ak::Blaettern, {}, 7, 4));
  EXPECT_TRUE(a.Tu(Ak::Blaettern, {}, NAN, 0.5));
  EXPECT_TRUE(a.Tu(Ak::Blaettern, {}, 3.9, -1));
  using S = ScrollAmount;
  // Each number is cut to a whole one and then read as a ScrollAmount; what does not fit becomes
  // None. So 7 gives None and 4 StepForward, NaN gives None and 0.5 becomes 0, PageBack, and 3.9
  // becomes 3, PageForward, while -1 gives None.
  EXPECT_EQ(a.bildlauf->Schritte,
            (std::vector<std::pair<S, S>>{
                {S::None, S::StepForward}, {S::None, S::PageBack}, {S::PageForward, S::None}}));
  EXPECT_TRUE(a.Tu(Ak::BildlaufSetzen, {}, -1, 40));
  // Unlike with Blaettern, the -1 is passed on unchanged and left to the provider.
  EXPECT_EQ(a.bildlauf->Prozente, (std::vector<std::pair<double, double>>{{-1, 40}}));
  EXPECT_TRUE(a.Tu(Ak::Verschieben, {}, 12, 34));
  EXPECT_EQ(a.schieber->Wege, (std::vector<std::pair<double, double>>{{12, 34}}));
  // Schritte: ohne kleinen Schritt um 1, am Maximum wieder das Maximum.
  a.bereich->Klein = 0;
  a.bereich->Wert = 50;
  EXPECT_TRUE(a.Tu(Ak::Erhoehen));
  a.bereich->Klein = 5;
  EXPECT_TRUE(a.Tu(Ak::Verringern));
  a.bereich->Wert = 100;
  EXPECT_TRUE(a.Tu(Ak::Erhoehen));
  EXPECT_TRUE(a.Tu(Ak::BereichSetzen, {}, 42));
  // Traced: 50 + 1 = 51, then 51 - 5 = 46, which also shows that the probe keeps the value it was
  // given. From 100 a step of 5 would lead to 105 and is held at 100, but the provider is still
  // called. BereichSetzen passes 42 through.
  EXPECT_EQ(a.bereich->Gesetzt, (std::vector<double>{51, 46, 100, 42}));
  // Fokussieren geht an jedem Knoten und gibt die Antwort des Peers.
  EXPECT_TRUE(a.fenster->Baum->FuehreAus(IdVon(*a.leer), Ak::Fokussieren));
  a.leer->Peer()->Fokusantwort = false;
  EXPECT_FALSE(a.fenster->Baum->FuehreAus(IdVon(*a.leer), Ak::Fokussieren));
  // A peer that answers a focus request with false causes no announcement; that is a plain result,
  // not a refusal.
  EXPECT_TRUE(a.fenster->Protokoll().empty());
}

TEST(BarriereAktionen, AblehnungenOhneAnsage) {
  Aufbau a;
  auto& baum = *a.fenster->Baum;
  // The peer counts the questions put to it. The count must not move, since these requests have to
  // be turned down from the finished state without asking the peer.
  const auto aufrufe = a.leer->Peer()->Fragen;
  EXPECT_FALSE(baum.FuehreAus(IdVon(*a.leer), Ak::Ausloesen));  // ohne Marke
  EXPECT_FALSE(baum.FuehreAus(999999, Ak::Fokussieren));
  // The same value is tried at both entry points, because each has to turn it down by itself.
  EXPECT_FALSE(baum.FuehreAus(a.Voll(), static_cast<Ak>(17)));
  EXPECT_FALSE(baum.FuehreAusHier(a.Voll(), static_cast<Ak>(17)));
  EXPECT_EQ(a.leer->Peer()->Fragen, aufrufe);
  // Focusing needs no pattern at all. The other actions need their own one among those set: Value
  // does not help BereichSetzen, while Scroll next to Value is enough for Blaettern.
  EXPECT_TRUE(Barrierebaum::Passt(BarriereMuster::Keine, Ak::Fokussieren));
  EXPECT_FALSE(Barrierebaum::Passt(BarriereMuster::Value, Ak::BereichSetzen));
  EXPECT_TRUE(Barrierebaum::Passt(BarriereMuster::Scroll | BarriereMuster::Value, Ak::Blaettern));
  baum.Deaktiviere();
  EXPECT_FALSE(baum.FuehreAus(a.Voll(), Ak::Ausloesen));
  // Also covers the call after deactivation: voll does offer Invoke, so a request that got through
  // would have left an entry.
  EXPECT_TRUE(a.alles->Rufe.empty());
}

TEST(BarriereAktionen, ErwarteteAblehnungenHoertDerBenutzer) {
  Aufbau a;
  auto& f = *a.fenster;
  const auto knopf = IdVon(*a.knopf);
  struct Fall {
    const char* Name;
    std::function<bool()> Tu;
    std::string Ansage;
    std::int32_t Knoten;
  };
  // The rows leave their changes behind: the button stays disabled, Toggle stays removed and the
  // limits stay swapped. The row with 150 needs the range 0 to 100 and therefore has to run before
  // the one that swaps the limits.
  const std::vector<Fall> faelle = {
      {"gesperrter Knopf",
       [&] {
         a.knopf->SetIsEnabled(false);
         return f.Baum->FuehreAus(knopf, Ak::Ausloesen);
       },
       "Auslösen ist nicht möglich: Das Element ist nicht aktiv.", knopf},
      {"Muster zurückgezogen",
       [&] {
         // The provider disappears after the state was built, so the request is still accepted by
         // the old mark and fails when it is carried out. That is why the user hears about it,
         // while an action without a mark is turned down silently.
         a.voll->Peer()->Tafel.erase(P::Toggle);
         return a.Tu(Ak::Umschalten);
       },
       "Das Element bietet diese Aktion nicht mehr an.", a.Voll()},
      {"Wert ausserhalb", [&] { return a.Tu(Ak::BereichSetzen, {}, 150); }, "Erlaubt ist 0 bis 100.",
       a.Voll()},
      {"vertauschte Grenzen",
       [&] {
         a.bereich->Min = 10;
         a.bereich->Max = 0;
         return a.Tu(Ak::Erhoehen);
       },
       "Das Minimum 10 liegt über dem Maximum 0.", a.Voll()},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    // Empties the log, so that the last entry below comes from this row.
    f.Protokoll();
    EXPECT_FALSE(fall.Tu());
    // Announcements go out with the next frame, not from within FuehreAus.
    f.Takt();
    const auto log = f.Protokoll();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(),
              (BarriereEreignis{BarriereEreignisArt::Meldung, fall.Knoten, BarriereEigenschaft::Keine,
                                fall.Ansage, AutomationLiveSetting::Assertive}));
  }
  // Was keine Ablehnung ist, geht zum Aufrufer.
  struct Kaputt : IInvokeProvider {
    void Invoke() override { throw std::runtime_error("kaputt"); }
  };
  // Replaces the provider under the same pattern, so the mark in the state still fits and the
  // request does get as far as Invoke.
  a.voll->Peer()->Tafel[P::Invoke] = std::make_shared<Kaputt>();
  EXPECT_THROW(a.Tu(Ak::Ausloesen), std::runtime_error);
}

TEST(BarriereAktionen, AndereThreadsReihenEin) {
  Fehlersenke senke;
  Aufbau a;
  auto& baum = *a.fenster->Baum;
  // Written by the thread alone and read after join, so no lock is needed. The bool results are
  // stored as 1 and 0 for the count below.
  std::vector<int> ergebnisse;
  std::thread([&] {
    for (int i = 0; i < 65; ++i)
      ergebnisse.push_back(baum.FuehreAus(a.Voll(), Ak::WertSetzen, std::to_string(i)));
    // A second request beyond the limit, to show that two discarded requests lead to a single
    // report.
    ergebnisse.push_back(baum.FuehreAus(a.Voll(), Ak::WertSetzen, "später"));
  }).join();
  ASSERT_EQ(ergebnisse.size(), 66u);
  EXPECT_EQ(std::count(ergebnisse.begin(), ergebnisse.begin() + 64, 1), 64);
  EXPECT_EQ(ergebnisse[64], 0);
  EXPECT_EQ(ergebnisse[65], 0);
  EXPECT_EQ(senke.Meldungen(), std::vector<std::string>{
                                   "Mehr als 64 Aktionen warten auf das Fenster: weitere werden verworfen."});
  // Up to here the requests are merely queued; a call from another thread must not reach the
  // provider directly.
  EXPECT_TRUE(a.wert->Gesetzt.empty());
  Dispatcher::Aktuell()->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  ASSERT_EQ(a.wert->Gesetzt.size(), 64u);
  // The thread passed temporary strings that are long gone by now, so the queue has to hold its
  // own copies. They come out in the order they went in: "0" to "63" are the 64 accepted ones.
  EXPECT_EQ(a.wert->Gesetzt.front(), "0");
  EXPECT_EQ(a.wert->Gesetzt.back(), "63");
  // Die Schlange ist wieder frei; ein späterer Überlauf bleibt still.
  std::thread([&] {
    // 70 requests are six more than the queue holds, which would be reported again if the report
    // were not limited to the first time.
    for (int i = 0; i < 70; ++i)
      baum.FuehreAus(a.Voll(), Ak::Ausloesen);
  }).join();
  EXPECT_EQ(senke.Anzahl(), 1u);
  // Was vor dem Deaktivieren einging, tut danach nichts.
  baum.Deaktiviere();
  Dispatcher::Aktuell()->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  EXPECT_TRUE(a.alles->Rufe.empty());
}

// Threads lesen Stände und bitten um Aktionen, während der UI-Thread neu baut und ausführt.
TEST(BarriereAktionen, GleichzeitigMitDemNeubau) {
  // The three threads can fill the queue faster than it is emptied; the sink takes the report of
  // that.
  Fehlersenke senke;
  Aufbau a;
  auto& baum = *a.fenster->Baum;
  std::atomic<bool> fertig{false};
  std::atomic<std::int64_t> angenommen{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 3; ++t)
    threads.emplace_back([&] {
      while (!fertig.load()) {
        // The thread holds its own reference to the state, so the nodes it walks through stay
        // valid while the UI thread puts a new state in place.
        if (const auto s = baum.Stand())
          for (const auto& k : s->Knoten())
            if (baum.FuehreAus(k.Id, Ak::Fokussieren))
              ++angenommen;
        // The result does not matter; the call is there to read the geometry during a rebuild.
        baum.ZeichenRechteck(a.Voll(), 1);
      }
    });
  auto dispatcher = Dispatcher::Aktuell();
  for (int i = 0; i < 200; ++i) {
    // A different name in each round gives the rebuild a real change to take over.
    a.voll->AutomationDaten().SetName(std::to_string(i));
    baum.Aktualisiere();
    // Working off the queue in each round makes room again; otherwise it would stay full after 64
    // requests and the threads would just be turned down.
    dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  }
  // Has to come before join, because the threads loop until they see it.
  fertig = true;
  for (auto& t : threads)
    t.join();
  dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  // How many requests are accepted depends on timing, so no exact number can be expected.
  EXPECT_GT(angenommen.load(), 0);
}

TEST(BarriereAktionen, AblehnungswoerterDerAnbieter) {
  EXPECT_EQ(Ablehnung::Intervall(0, 100), "Erlaubt ist 0 bis 100.");
  EXPECT_EQ(Ablehnung::Intervall(-0.5, 1e21), "Erlaubt ist -0.5 bis 1e+21.");
  // NaN needs its own case: every ordered comparison with it is false, so a check written as
  // "below minimum or above maximum" would let it through.
  for (const double x : std::vector<double>{-1.0, 101.0, NAN, INFINITY}) {
    try {
      Ablehnung::PruefeIntervall("prozent", x, 0, 100);
      ADD_FAILURE() << x;
    } catch (const base::ArgumentBereichFehler& f) {
      EXPECT_EQ(f.Parameter(), "prozent");
      EXPECT_EQ(f.Meldung(), "Erlaubt ist 0 bis 100.");
    }
  }
  // The limits themselves are allowed: 100 is accepted where 101 is refused.
  EXPECT_NO_THROW(Ablehnung::PruefeIntervall("value", 100, 0, 100));
  try {
    Ablehnung::Wert(std::nullopt);
    ADD_FAILURE();
  } catch (const base::ArgumentNullFehler& f) {
    EXPECT_EQ(f.Parameter(), "value");
  }
  try {
    Ablehnung::Unmoeglich(Ablehnung::WertSetzen, "Das Feld ist schreibgeschützt.");
    ADD_FAILURE();
  } catch (const ElementNotEnabledException& f) {
    // The sentence is put together from the action's name, a fixed middle part and the reason, so
    // the reason has to be a full sentence with its own full stop.
    EXPECT_EQ(f.Meldung(), "Wert setzen ist nicht möglich: Das Feld ist schreibgeschützt.");
  }
}

}  // namespace
}  // namespace velmor::ui::test
