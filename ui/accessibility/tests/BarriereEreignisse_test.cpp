// Vergleich zweier Stände und die Ansagen: was die Abonnenten (hier das Protokoll des
// Headless-Fensters) nach jedem Abgleich bekommen.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "ui/accessibility/tests/Barrieretest.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/tests/Fehlersenke.h"

namespace velmor::ui::test {
namespace {

using A = BarriereEreignisArt;
using E = BarriereEigenschaft;
using R = AutomationRolle;

// Fields that are left out get the values of an event without property, text or urgency. The
// comparisons cover these too, so an event that carries an unexpected text does not match.
BarriereEreignis Ereignis(A art, std::int32_t id, E e = E::Keine,
                          std::optional<std::string> text = std::nullopt,
                          AutomationLiveSetting d = AutomationLiveSetting::Off) {
  return {art, id, e, std::move(text), d};
}

// Ändert etwas und gleicht ab.
void Abgleich(Barrierefenster& f) {
  // Marking comes first because a change inside a probe provider is not seen by the tree on its
  // own. Without the mark, Aktualisiere could keep the old state and find nothing to compare.
  f.Baum->MarkiereGeaendert();
  f.Baum->Aktualisiere();
}

TEST(BarriereEreignisse, Unterschiede) {
  struct Fall {
    const char* Name;
    std::function<void(BarriereKnoten&)> Aendere;
    E Erwartet;
  };
  const std::vector<Fall> faelle = {
      {"nichts", [](BarriereKnoten&) {}, E::Keine},
      {"Rolle", [](BarriereKnoten& k) { k.Rolle = R::Text; }, E::Rolle},
      {"Kennwort zählt zum Zustand", [](BarriereKnoten& k) { k.Kennwort = true; }, E::Zustand},
      {"Muster zählt zum Zustand", [](BarriereKnoten& k) { k.Muster = BarriereMuster::Invoke; }, E::Zustand},
      {"Nur-Lesen zählt zum Wert", [](BarriereKnoten& k) { k.WertNurLesen = true; }, E::Wert},
      {"NaN gleich NaN", [](BarriereKnoten& k) { k.Bereich.Wert = std::nan(""); }, E::Keine},
      {"Bereich", [](BarriereKnoten& k) { k.Bereich.Maximum = 3; }, E::Bereich},
      {"Rechteck", [](BarriereKnoten& k) { k.X = 1; }, E::Rechteck},
      {"Gitter zählt zum Satz", [](BarriereKnoten& k) { k.Gitter = 4; }, E::Satz},
      {"Auswahl in anderer Folge",
       [](BarriereKnoten& k) {
         // The same two numbers as in alt, but swapped: the order of the selection counts as a
         // difference.
         k.Auswahl = {2, 1};
       },
       E::Auswahl},
      {"Name und Text",
       [](BarriereKnoten& k) {
         k.Name = "b";
         k.Text.Caret = 1;
       },
       E::Name | E::Text},
  };
  BarriereKnoten alt;
  alt.Name = "a";
  alt.Auswahl = {1, 2};
  // NaN is unequal to itself, so a plain comparison would report Bereich in every row, even where
  // nothing was changed.
  alt.Bereich.Wert = std::nan("");
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    // Each row changes a fresh copy, so no difference carries over to the next one.
    auto neu = alt;
    f.Aendere(neu);
    EXPECT_EQ(BarriereKnoten::Unterschiede(neu, alt), f.Erwartet);
  }
}

// Der Vergleich fragt zuerst die Stelle hinter dem zuletzt gefundenen Knoten. Er muss dieselben
// Ereignisse in derselben Folge liefern wie das blosse Nachschlagen jedes Knotens im Verzeichnis:
// bei gleicher Ordnung, entfernten, neuen und vertauschten Knoten und doppelten Nummern.
std::vector<BarriereEreignis> Nachgeschlagen(const BarriereStand& alt, const BarriereStand& neu) {
  // The plain model against which the tree's faster comparison is measured. The order is part of
  // the result: first the removed nodes in the old order, then the changes in the new order, and
  // the focus at the end.
  std::vector<BarriereEreignis> liste;
  // A removed node is reported only if its parent still exists. When a whole branch goes, this
  // leaves one event for its topmost node instead of one for every descendant.
  for (const auto& k : alt.Knoten())
    if (!neu.Hat(k.Id) && neu.Hat(k.Eltern))
      liste.push_back(Ereignis(A::Entfernt, k.Id));
  for (const auto& n : neu.Knoten()) {
    // A node without a predecessor gets no event of its own; it shows up through the changed child
    // list of its parent.
    const auto* a = alt.Knoten(n.Id);
    if (!a)
      continue;
    if (n.Kinder != a->Kinder)
      liste.push_back(Ereignis(A::KinderGeaendert, n.Id));
    // Moving or resizing alone is no event, so the rectangle is taken out before the check for
    // differences.
    const auto d = BarriereKnoten::Unterschiede(n, *a) & ~E::Rechteck;
    if (d == E::Keine)
      continue;
    liste.push_back(Ereignis(A::EigenschaftGeaendert, n.Id, d));
    // A live region speaks only when its name or value changes, not on a new state or selection.
    // The value is announced first; the name steps in when the value is empty.
    if (n.Live != AutomationLiveSetting::Off && (Enthaelt(d, E::Name) || Enthaelt(d, E::Wert)))
      liste.push_back(Ereignis(A::LiveGeaendert, n.Id, d, n.Wert.empty() ? n.Name : n.Wert, n.Live));
  }
  // 0 stands for no focused node, so losing the focus is not reported.
  if (neu.Fokus() != 0 && neu.Fokus() != alt.Fokus())
    liste.push_back(Ereignis(A::FokusGeaendert, neu.Fokus()));
  return liste;
}

TEST(BarriereEreignisse, VergleichWieNachschlagen) {
  Barrierefenster f(Stapel({}));
  // A fixed start value and an own generator make every run produce the same 200 rounds, so the
  // round number in a failure is enough to repeat it.
  std::uint32_t zufall = 777;
  const auto wuerfel = [&](std::uint32_t n) {
    zufall = zufall * 1103515245u + 12345u;
    // Drops the low bits, which repeat after short cycles in this kind of generator. n must not be
    // 0.
    return (zufall >> 8) % n;
  };
  for (int runde = 0; runde < 200; ++runde) {
    SCOPED_TRACE(runde);
    std::vector<BarriereKnoten> alt;
    // Gives 2 to 41 nodes. At least two are needed because the erase below draws from anzahl - 1,
    // which must not become 0.
    const auto anzahl = 2 + wuerfel(40);
    for (std::uint32_t i = 0; i < anzahl; ++i) {
      BarriereKnoten k;
      k.Id = static_cast<std::int32_t>(i + 1);
      // Draws from 0 to i + 1, so the parent may be 0, an earlier node or the node itself. The
      // comparison has to cope with links that form no proper tree.
      k.Eltern = static_cast<std::int32_t>(wuerfel(i + 2));
      k.Name = std::string(1, static_cast<char>('a' + wuerfel(3)));
      k.Live = wuerfel(4) == 0 ? AutomationLiveSetting::Polite : AutomationLiveSetting::Off;
      if (wuerfel(3) == 0)
        k.Kinder = {static_cast<std::int32_t>(wuerfel(anzahl) + 1)};
      alt.push_back(k);
    }
    auto neu = alt;
    for (auto& k : neu) {
      // Four of the eight outcomes change something and the others leave the node alone, so
      // unchanged stretches remain on which the quick guess at the next position can succeed.
      switch (wuerfel(8)) {
        case 0:
          k.Name += "x";
          break;
        case 1:
          // Numbers start out at 41 at most, so adding 1000 cannot hit one that is already taken.
          k.Id += 1000;
          break;  // entfernt und neu
        case 2:
          k.Kinder.push_back(1);
          break;
        case 3:
          k.Wert = "w";
          break;
        default:
          break;
      }
    }
    // Swapping comes before erasing, while neu still has anzahl entries and every index drawn here
    // is valid.
    for (std::uint32_t t = wuerfel(3); t > 0; --t)
      std::swap(neu[wuerfel(anzahl)], neu[wuerfel(anzahl)]);
    if (wuerfel(4) == 0)
      neu.erase(neu.begin() + wuerfel(anzahl - 1));
    // Puts an old node in again, often next to one with the same number. neu has at least one
    // entry left here, so the draw is never from 0.
    if (wuerfel(4) == 0)
      neu.insert(neu.begin() + wuerfel(static_cast<std::uint32_t>(neu.size())), alt[wuerfel(anzahl)]);
    if (wuerfel(5) == 0) {
      auto doppelt = alt[wuerfel(anzahl)];  // doppelte Nummer, das Verzeichnis kennt die letzte
      // The changed name makes it visible which of the two nodes the comparison took.
      doppelt.Name += "d";
      alt.push_back(doppelt);
    }
    const BarriereStand a(alt, 1, static_cast<std::int32_t>(wuerfel(3)), false);
    const BarriereStand n(neu, 2, static_cast<std::int32_t>(wuerfel(3)), false);
    // The event list goes on growing over the rounds, so its length is noted and just the part
    // added by this comparison is checked.
    const auto ab = f.Baum->LetzteEreignisse().size();
    f.Baum->Vergleiche(a, n);
    const auto& liste = f.Baum->LetzteEreignisse();
    EXPECT_EQ(std::vector<BarriereEreignis>(liste.begin() + static_cast<std::ptrdiff_t>(ab), liste.end()),
              Nachgeschlagen(a, n));
  }
}

TEST(BarriereEreignisse, AusAenderungenImFenster) {
  auto liste = Stapel({}, R::Liste);
  for (int i = 0; i < 100; ++i)
    liste->FuegeHinzu(Mit(R::Listeneintrag));
  auto live = Mit(R::Text);
  live->AutomationDaten().SetLiveSetting(AutomationLiveSetting::Polite);
  auto wert = std::make_shared<Wertprobe>();
  wert->Inhalt = "1 Datei";
  // The lambda shares the probe with the test, so changing Inhalt later changes what the peer
  // reports.
  live->Einrichten = [wert](Ersatzpeer& p) {
    p.Rolle = R::Text;
    p.Tafel[PatternInterface::Value] = wert;
  };
  auto wandernd = Mit(R::Schaltflaeche);
  auto inhalt = Stapel({liste, live, wandernd});
  Barrierefenster f(inhalt);
  EXPECT_TRUE(f.Protokoll().empty());  // der erste Abgleich vergleicht nichts
  const auto inhaltId = f.Stand()->Wurzel().Id;

  // Nur verschoben: kein Ereignis.
  wandernd->SetMargin(Thickness{5, 0, 0, 0});
  f.Takt();
  EXPECT_TRUE(f.Protokoll().empty());

  // Ein Wert einer Live-Region wird angesagt, ein leerer Wert mit neuem Namen als Name.
  wert->Inhalt = "2 Dateien";
  Abgleich(f);
  // The change itself comes first and the announcement for the live region after it, carrying the
  // new value as its text.
  EXPECT_EQ(f.Protokoll(),
            (std::vector<BarriereEreignis>{Ereignis(A::EigenschaftGeaendert, IdVon(*live), E::Wert),
                                           Ereignis(A::LiveGeaendert, IdVon(*live), E::Wert, "2 Dateien",
                                                    AutomationLiveSetting::Polite)}));
  wert->Inhalt = "";
  live->AutomationDaten().SetName("Fertig");
  f.Takt();
  // Two changes made before one reconciliation arrive as one event with both flags, and likewise
  // as one announcement.
  EXPECT_EQ(f.Protokoll(),
            (std::vector<BarriereEreignis>{Ereignis(A::EigenschaftGeaendert, IdVon(*live), E::Name | E::Wert),
                                           Ereignis(A::LiveGeaendert, IdVon(*live), E::Name | E::Wert,
                                                    "Fertig", AutomationLiveSetting::Polite)}));

  // Eine Liste mit 100 Einträgen geht als ein Entfernt und ein KinderGeaendert.
  inhalt->Children().RemoveAt(0);
  f.Takt();
  // The 100 entries have lost their parent together with the list, so none of them is reported on
  // its own.
  EXPECT_EQ(f.Protokoll(), (std::vector<BarriereEreignis>{Ereignis(A::Entfernt, IdVon(*liste)),
                                                          Ereignis(A::KinderGeaendert, inhaltId)}));

  // 70 geänderte Knoten: ein Neuaufbau.
  for (int i = 0; i < 70; ++i)
    inhalt->FuegeHinzu(Mit(R::Text));
  f.Takt();
  // Throws away the events from adding the 70 nodes, so that the renaming below is seen alone.
  f.Protokoll();
  // With the list removed, live and wandernd are at 0 and 1; the 70 new nodes take the places 2 to
  // 71.
  for (std::int32_t i = 2; i < 72; ++i)
    inhalt->Children()[i]->AutomationDaten().SetName("neu");
  f.Takt();
  // The single rebuild event takes the place of the 70 separate ones and is attached to the root.
  EXPECT_EQ(f.Protokoll(), std::vector<BarriereEreignis>{Ereignis(A::Neuaufbau, inhaltId)});
}

TEST(BarriereEreignisse, Fokus) {
  auto a = Neu<Button>(), b = Neu<Button>();
  for (auto& k : {a, b}) {
    k->SetWidth(30);
    k->SetHeight(20);
  }
  auto stapel = Stapel({a, b});
  Barrierefenster f(stapel);
  ASSERT_TRUE(a->Focus());
  f.Takt();
  EXPECT_EQ(f.Protokoll().back(), Ereignis(A::FokusGeaendert, IdVon(*a)));
  // Fokus ins Leere: kein Ereignis; zurück auf einen Knoten: eines.
  a->SetVisibility(Visibility::Collapsed);
  f.Takt();
  EXPECT_EQ(f.Stand()->Fokus(), 0);
  // Hiding the button may well cause other events, so the log is searched for the focus kind
  // instead of being expected empty.
  for (const auto& e : f.Protokoll())
    EXPECT_NE(e.Art, A::FokusGeaendert);
  ASSERT_TRUE(b->Focus());
  f.Takt();
  EXPECT_EQ(f.Protokoll().back(), Ereignis(A::FokusGeaendert, IdVon(*b)));
}

TEST(BarriereEreignisse, Ansagen) {
  auto knopf = Mit(R::Schaltflaeche);
  auto text = Mit(R::Text);
  auto innen = Stapel({});  // ohne eigenen Knoten: die Ansage hängt am nächsten Vorfahren
  auto gruppe = Stapel({innen}, R::Gruppe);
  Barrierefenster f(Stapel({knopf, text, gruppe}));
  std::int32_t anfragen = 0;
  // The subscription is kept in a variable so that it lasts for the whole test.
  auto abo = f.Baum->AktualisierungAngefordert().Abonniere([&] { ++anfragen; });

  // Dreimal dasselbe: eine Ansage, ohne Neubau.
  for (int i = 0; i < 3; ++i)
    knopf->AutomationDaten().Melde("Gespeichert", AutomationLiveSetting::Polite);
  innen->AutomationDaten().Melde("Innen", AutomationLiveSetting::Assertive);
  // Four announcements lead to one request: as long as a reconciliation is pending, no further one
  // is asked for.
  EXPECT_EQ(anfragen, 1);
  const auto stand = f.Stand();
  // false says that no new state was built, and the same pointer below confirms it; the
  // announcements go out all the same.
  EXPECT_FALSE(f.Baum->Aktualisiere());
  EXPECT_EQ(f.Stand(), stand);
  EXPECT_EQ(f.Protokoll(),
            (std::vector<BarriereEreignis>{
                Ereignis(A::Meldung, IdVon(*knopf), E::Keine, "Gespeichert", AutomationLiveSetting::Polite),
                Ereignis(A::Meldung, IdVon(*gruppe), E::Keine, "Innen", AutomationLiveSetting::Assertive)}));

  // Zwanzig verschiedene: die vier ältesten fallen heraus, je Abgleich kommen vier.
  for (int i = 0; i < 20; ++i)
    f.Baum->NimmMeldung(text.get(), "Zeile " + std::to_string(i), AutomationLiveSetting::Polite);
  // Reset after the queue was filled, so that the count below covers just what Aktualisiere itself
  // asks for.
  anfragen = 0;
  f.Baum->Aktualisiere();
  auto erste = f.Protokoll();
  ASSERT_EQ(erste.size(), 4u);
  EXPECT_EQ(erste[0].Text, "Zeile 4");
  EXPECT_EQ(erste[3].Text, "Zeile 7");
  EXPECT_EQ(anfragen, 1);  // der Rest will ein weiteres Bild
  for (int i = 0; i < 3; ++i)
    f.Baum->Aktualisiere();
  // Three more passes bring 8 to 11, 12 to 15 and 16 to 19, which empties the queue.
  EXPECT_EQ(f.Protokoll().back().Text, "Zeile 19");
  EXPECT_FALSE(f.Baum->Aktualisiere());
  EXPECT_TRUE(f.Protokoll().empty());

  // Nach dem Deaktivieren ist die Schlange leer.
  f.Baum->NimmMeldung(text.get(), "vergessen", AutomationLiveSetting::Polite);
  f.Baum->Deaktiviere();
  f.Baum->Aktiviere();
  EXPECT_TRUE(f.Protokoll().empty());
}

TEST(BarriereEreignisse, EinScheiternderHandlerEndetDasAusloesen) {
  auto knopf = Mit(R::Schaltflaeche);
  Barrierefenster f(Stapel({knopf}));
  // Stays 0 to the end, because the handler subscribed first throws and thereby ends the round
  // before the second one has its turn.
  std::int32_t spaeter = 0;
  auto erster =
      f.Baum->Ereignisse().Abonniere([](const Barrierebaum::StandRef&, const Barrierebaum::EreignisListe&) {
        throw std::runtime_error("Handler");
      });
  auto zweiter = f.Baum->Ereignisse().Abonniere(
      [&](const Barrierebaum::StandRef&, const Barrierebaum::EreignisListe&) { ++spaeter; });
  {
    // The sink decides where the handler's exception goes: while it exists, it collects the
    // message and Aktualisiere returns normally; after this block the exception reaches the
    // caller.
    Fehlersenke senke;
    f.Baum->NimmMeldung(knopf.get(), "a", AutomationLiveSetting::Polite);
    EXPECT_NO_THROW(f.Baum->Aktualisiere());
    EXPECT_EQ(senke.Meldungen(), std::vector<std::string>{"Handler"});
  }
  f.Baum->NimmMeldung(knopf.get(), "b", AutomationLiveSetting::Polite);
  EXPECT_THROW(f.Baum->Aktualisiere(), std::runtime_error);
  // The announcement was taken from the queue before the handlers ran. Otherwise this call would
  // run into the throwing handler again.
  EXPECT_FALSE(f.Baum->Aktualisiere());  // die genommene Ansage kommt nicht wieder
  EXPECT_EQ(spaeter, 0);
}

// Handler kommen und gehen auf anderen Threads, während der UI-Thread abgleicht und meldet.
TEST(BarriereEreignisse, AbonnierenVonAnderenThreads) {
  auto knopf = Mit(R::Schaltflaeche);
  Barrierefenster f(Stapel({knopf}));
  std::atomic<bool> fertig{false};
  // Added to by the handlers as well as by the loops of three threads, hence atomic.
  std::atomic<std::int64_t> gelesen{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 3; ++t)
    threads.emplace_back([&] {
      while (!fertig.load()) {
        // The subscription lasts for one pass of the loop, so handlers are added and removed
        // continually while events go out.
        auto abo = f.Baum->Ereignisse().Abonniere(
            [&](const Barrierebaum::StandRef& s, const Barrierebaum::EreignisListe& l) {
              gelesen += static_cast<std::int64_t>(s->Knoten().size() + l.size());
            });
        if (const auto s = f.Baum->Stand())
          gelesen += s->Wurzel().Id;
      }
    });
  for (int i = 0; i < 300; ++i) {
    // A new name in every round makes sure there is an event to send.
    knopf->AutomationDaten().SetName("Knopf " + std::to_string(i));
    f.Baum->Aktualisiere();
  }
  fertig = true;
  for (auto& t : threads)
    t.join();
  // How many handlers happen to be subscribed during a round depends on timing, so the test asks
  // just for some activity; its main point is that the threads run through without disturbing each
  // other.
  EXPECT_GT(gelesen.load(), 0);
}

}  // namespace
}  // namespace velmor::ui::test
