/*
 * Tests two layers of row sources: Listenquelle turns the events of a list into row changes, and
 * SortierteQuelle lays a filtered and sorted mapping over such a source. In that mapping Folge
 * leads from a view row to its base row, and Stellen leads back, with -1 for a hidden row.
 * Typically a test builds a list, wraps it, subscribes, changes the list and compares what was
 * recorded, or compares the mapping with one computed independently. Exceptions from lists,
 * filters, comparers and handlers are expected at Anwendung::UnhandledException, where Senke
 * counts them, so a Senke has to exist before the first of them is thrown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "base/Zufallsfolge.h"
#include "ui/controls/datagrid/Listenquelle.h"
#include "ui/controls/datagrid/Sortierlauf.h"
#include "ui/controls/datagrid/SortierteQuelle.h"
#include "ui/controls/datagrid/tests/Zeilenproben.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/ObservableCollection.h"

namespace velmor::ui {
namespace {

using test::Als;
using test::P;
using A = ZeilenAenderungsArt;

// Marks each exception as handled and counts it. The handler captures this; the atomic member
// rules out copying and moving, so that pointer stays valid as long as the object lives. gemeldet
// stands before abo so that the counter exists before the handler is registered.
struct Senke {
  Senke()
      : abo(Anwendung::UnhandledException().Abonniere([this](UnbehandelteAusnahmeEventArgs& e) {
          ++gemeldet;
          e.Handled = true;
        })) {}
  std::atomic<int> gemeldet{0};
  base::Abonnement abo;
};

// Records changes from its construction on; earlier ones are missing. aenderungen is declared
// before abo because the handler writes into it as soon as the subscription exists.
struct Mitschrift {
  explicit Mitschrift(Zeilenquelle& q)
      : abo(q.Geaendert().Abonniere([this](const ZeilenAenderung& a) { aenderungen.push_back(a); })) {}
  std::vector<ZeilenAenderung> aenderungen;
  base::Abonnement abo;
};

TEST(Listenquelle, ListenaenderungenWerdenZeilenaenderungen) {
  auto liste = Neu<ObservableCollection>(std::vector<ObjektRef>{P("a", 1), P("b", 2), P("c", 3)});
  auto quelle = Listenquelle::Erzeuge(liste);
  Mitschrift m(*quelle);
  // Traced by name, the rows go a b c, then a b c d, e a b c d, e a c d, e f c d and f c d e, and
  // finally none. Move has no row change of its own: it arrives as Entfernt at 0 followed by
  // Eingefuegt at 3, the target index counted after the removal.
  liste->Add(P("d", 4));
  liste->Insert(0, P("e", 5));
  liste->RemoveAt(2);
  liste->Set(1, P("f", 6));
  liste->Move(0, 3);
  liste->Clear();
  EXPECT_EQ(m.aenderungen, (std::vector<ZeilenAenderung>{{A::Eingefuegt, 3, 1},
                                                         {A::Eingefuegt, 0, 1},
                                                         {A::Entfernt, 2, 1},
                                                         {A::Ersetzt, 1, 1},
                                                         {A::Entfernt, 0, 1},
                                                         {A::Eingefuegt, 3, 1},
                                                         {A::Neu, 0, 0}}));
  // Meldungen, die sich nicht Schritt für Schritt anwenden lassen, werden zu Neu.
  auto probe = Neu<test::Probeliste>();
  auto q2 = Listenquelle::Erzeuge(probe);
  Mitschrift m2(*q2);
  const auto e = P("x", 0);
  using NA = NotifyCollectionChangedAction;
  // In turn: an Add without an index, a Remove without elements, a Replace of two by one, and a
  // Move of two elements. The last Replace has equal counts and a valid index, so it stays
  // Ersetzt. Its index 4 lies outside the empty probe, which shows that the translation goes by
  // the event and not by the contents.
  probe->Sende({NA::Add, Objektliste{e}, std::nullopt, -1, -1});
  probe->Sende({NA::Remove, std::nullopt, Objektliste{}, -1, 0});
  probe->Sende({NA::Replace, Objektliste{e}, Objektliste{e, e}, 0, 0});
  probe->Sende({NA::Move, Objektliste{e, e}, Objektliste{e, e}, 0, 1});
  probe->Sende({NA::Replace, Objektliste{e, e}, Objektliste{e, e}, 4, 4});
  EXPECT_EQ(m2.aenderungen,
            (std::vector<ZeilenAenderung>{
                {A::Neu, 0, 0}, {A::Neu, 0, 0}, {A::Neu, 0, 0}, {A::Neu, 0, 0}, {A::Ersetzt, 4, 2}}));
  EXPECT_EQ(Druckform(ZeilenAenderung{A::Entfernt, 2, 1}),
            "ZeilenAenderung { Art = Entfernt, Index = 2, Anzahl = 1 }");
  EXPECT_THROW(Listenquelle::Erzeuge(nullptr), base::ArgumentNullFehler);
}

TEST(Listenquelle, ListeOhneMeldungenUndFehlerDerListe) {
  auto stumm = Neu<test::StummeListe>();
  stumm->Elemente = {P("a", 1)};
  auto q = Listenquelle::Erzeuge(stumm);
  EXPECT_FALSE(q->WeiterleitungDerListe());
  Mitschrift m(*q);
  // A list without events cannot announce its own changes, so here the call itself has to produce
  // Neu.
  q->Neugelesen();
  EXPECT_EQ(m.aenderungen, (std::vector<ZeilenAenderung>{{A::Neu, 0, 0}}));

  Senke senke;
  auto probe = Neu<test::Probeliste>();
  probe->Setze({P("a", 1), P("b", 2), P("c", 3)});
  auto p = Listenquelle::Erzeuge(probe);
  Mitschrift mp(*p);
  p->Neugelesen();  // die Liste meldet selbst
  EXPECT_TRUE(mp.aenderungen.empty());
  EXPECT_EQ(p->Anzahl(), 3);
  probe->ZaehlenWirft = true;
  EXPECT_EQ(p->Anzahl(), 3);  // die zuletzt gelesene Zahl
  EXPECT_EQ(senke.gemeldet, 1);
  probe->ZaehlenWirft = false;
  probe->WirftBei = 1;
  // Filled beforehand so that the check below proves that Zustand empties the reference on an
  // error instead of leaving the old element in it.
  ObjektRef e = P("alt", 0);
  EXPECT_EQ(p->Zustand(1, e), Zeilenzustand::Fehler);
  EXPECT_FALSE(e);
  EXPECT_EQ(p->Zustand(0, e), Zeilenzustand::Vorhanden);
  EXPECT_EQ(Als(e).Name, "a");
  // Index 3 equals the count and -1 lies before the first row. Both give Keine without a report,
  // so the counter reaches 2 through the failing row 1 alone.
  EXPECT_EQ(p->Zustand(3, e), Zeilenzustand::Keine);
  EXPECT_EQ(p->Zustand(-1, e), Zeilenzustand::Keine);
  EXPECT_EQ(senke.gemeldet, 2);
  // A negative count from the list is raised to 0.
  probe->AnzahlErsatz = -4;
  EXPECT_EQ(p->Anzahl(), 0);
  // Ein werfender Handler hält die übrigen nicht auf.
  auto wirft = p->Geaendert().Abonniere([](const ZeilenAenderung&) { throw std::runtime_error("Handler"); });
  // Subscribed after the throwing handler, so its one entry shows that the round went on past the
  // exception. That exception is the third report.
  Mitschrift danach(*p);
  probe->Add(P("d", 4));
  EXPECT_EQ(danach.aenderungen.size(), 1u);
  EXPECT_EQ(senke.gemeldet, 3);
}

TEST(Listenquelle, WeiterleitungStirbtMitDerQuelle) {
  auto liste = Neu<test::Probeliste>();
  auto quelle = Listenquelle::Erzeuge(liste);
  std::weak_ptr<Listenquelle::Weiterleitung> w = quelle->WeiterleitungDerListe();
  EXPECT_TRUE(liste->HatAbonnenten());
  quelle.reset();
  // The list raises one event after its source is gone; the checks for the ended subscription and
  // the expired forwarding come after it.
  liste->Add(P("a", 1));
  EXPECT_FALSE(liste->HatAbonnenten());
  EXPECT_TRUE(w.expired());
  // Trenne bestellt ebenso ab, und die Liste hält keine Quelle am Leben.
  auto q2 = Listenquelle::Erzeuge(liste);
  std::weak_ptr<Listenquelle> schwach = q2;
  q2->Trenne();
  EXPECT_FALSE(liste->HatAbonnenten());
  q2 = Listenquelle::Erzeuge(liste);
  schwach = q2;
  // No event is raised this time: dropping the last reference must be enough, although the list
  // itself lives on.
  q2.reset();
  EXPECT_TRUE(schwach.expired());
}

// The reference result: indexes into e that pass the filter, in sorted order. An empty f keeps all
// rows and an empty v keeps the list order. Sizes 3, 1, 2, 1 sorted ascending give 1, 3, 2, 0,
// where the equal rows 1 and 3 keep their order.
std::vector<std::int32_t> StabilSortiert(const std::vector<ObjektRef>& e,
                                         const SortierteQuelle::Vergleicher& v,
                                         const SortierteQuelle::Filterfunktion& f) {
  std::vector<std::int32_t> idx;
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(e.size()); ++i)
    if (!f || f(e[static_cast<std::size_t>(i)]))
      idx.push_back(i);
  if (v)
    std::stable_sort(idx.begin(), idx.end(), [&](std::int32_t a, std::int32_t b) {
      return v(e[static_cast<std::size_t>(a)], e[static_cast<std::size_t>(b)]) < 0;
    });
  return idx;
}

TEST(SortierteQuelle, GleichtStabilemSortieren) {
  // Subtraction serves as a three-way comparison because the sizes here are small and not
  // negative, so it cannot overflow.
  const SortierteQuelle::Vergleicher nachGroesse = [](const ObjektRef& a, const ObjektRef& b) {
    return Als(a).Groesse - Als(b).Groesse;
  };
  const SortierteQuelle::Vergleicher absteigend = [](const ObjektRef& a, const ObjektRef& b) {
    return Als(b).Groesse - Als(a).Groesse;
  };
  const SortierteQuelle::Vergleicher nachName = [](const ObjektRef& a, const ObjektRef& b) {
    return Als(a).Name.compare(Als(b).Name);
  };
  const SortierteQuelle::Filterfunktion ohneDritte = [](const ObjektRef& a) {
    return Als(a).Groesse % 3 != 0;
  };
  struct Fall {
    SortierteQuelle::Vergleicher v;
    SortierteQuelle::Filterfunktion f;
  };
  // The last case has neither comparer nor filter; a mapping is still expected, namely the
  // identity 0, 1, 2 and so on.
  const Fall faelle[] = {
      {nachGroesse, {}}, {absteigend, {}}, {nachName, ohneDritte}, {{}, ohneDritte}, {{}, {}}};
  // The fixed seed yields the same rows in each run, so a failure can be repeated.
  base::Zufallsfolge z(42);
  for (std::int32_t n : {0, 1, 15, 16, 17, 100, 1000, 5000}) {
    std::vector<ObjektRef> e;
    for (std::int32_t i = 0; i < n; ++i)
      e.push_back(P(std::string(1, static_cast<char>('a' + z.Naechste() % 5)),
                    static_cast<std::int32_t>(z.Naechste() % 20)));
    auto liste = Neu<ObservableCollection>(e);
    for (const Fall& f : faelle) {
      auto sicht = SortierteQuelle::Erzeuge(Listenquelle::Erzeuge(liste), f.v, f.f, nullptr);
      const auto soll = StabilSortiert(e, f.v, f.f);
      ASSERT_TRUE(sicht->Folge());
      EXPECT_EQ(*sicht->Folge(), soll) << n;
      // Stellen has one entry for each base row, hidden ones included. The loop checks that it
      // inverts Folge: if view row 0 shows base row 7, Stellen[7] must be 0.
      ASSERT_EQ(sicht->Stellen()->size(), e.size());
      for (std::size_t k = 0; k < soll.size(); ++k)
        EXPECT_EQ((*sicht->Stellen())[static_cast<std::size_t>(soll[k])], static_cast<std::int32_t>(k));
      EXPECT_EQ(sicht->Anzahl(), static_cast<std::int32_t>(soll.size()));
      ObjektRef x;
      if (!soll.empty()) {
        EXPECT_EQ(sicht->Zustand(0, x), Zeilenzustand::Vorhanden);
        EXPECT_EQ(x, e[static_cast<std::size_t>(soll[0])]);
      }
      // One past the last row. x may still hold the element read above, so this also proves that
      // it is emptied.
      EXPECT_EQ(sicht->Zustand(static_cast<std::int32_t>(soll.size()), x), Zeilenzustand::Keine);
      EXPECT_FALSE(x);
    }
  }
  // Gestapelt: eine Sicht über einer Sicht liest durch beide Folgen.
  std::vector<ObjektRef> e;
  for (std::int32_t i = 0; i < 50; ++i)
    e.push_back(P(std::string(1, static_cast<char>('a' + i % 7)), i % 11));
  auto liste = Neu<ObservableCollection>(e);
  auto unten = SortierteQuelle::Erzeuge(Listenquelle::Erzeuge(liste), nachName, ohneDritte, nullptr);
  auto oben = SortierteQuelle::Erzeuge(unten, absteigend, {}, nullptr);
  // The rows in the order the lower view shows them. The indexes in soll below refer to this
  // vector and not to e, just as the upper view's mapping refers to the rows of the lower one.
  std::vector<ObjektRef> mitte;
  for (std::int32_t i : StabilSortiert(e, nachName, ohneDritte))
    mitte.push_back(e[static_cast<std::size_t>(i)]);
  const auto soll = StabilSortiert(mitte, absteigend, {});
  ASSERT_EQ(oben->Anzahl(), static_cast<std::int32_t>(soll.size()));
  for (std::int32_t k = 0; k < oben->Anzahl(); ++k) {
    ObjektRef x;
    ASSERT_EQ(oben->Zustand(k, x), Zeilenzustand::Vorhanden);
    EXPECT_EQ(x, mitte[static_cast<std::size_t>(soll[static_cast<std::size_t>(k)])]);
  }
}

TEST(SortierteQuelle, ZehnMillionenZeilenUndEineMehr) {
  const auto e = P("gleich", 1);
  std::int64_t vergleiche = 0;
  // Calls each pair equal, so the result must be the base order, and counts its calls to show
  // whether a sort took place.
  const SortierteQuelle::Vergleicher v = [&](const ObjektRef&, const ObjektRef&) {
    ++vergleiche;
    return 0;
  };
  {
    auto sicht = SortierteQuelle::Erzeuge(
        Listenquelle::Erzeuge(Neu<test::GleicheListe>(SortierteQuelle::kMaxZeilen, e)), v, {}, nullptr);
    ASSERT_TRUE(sicht->Folge());
    EXPECT_EQ(sicht->Anzahl(), SortierteQuelle::kMaxZeilen);
    EXPECT_EQ((*sicht->Folge())[12345], 12345);  // gleiche Schlüssel behalten ihre Reihenfolge
    EXPECT_GT(vergleiche, 0);
  }
  vergleiche = 0;
  // One row above the limit the view builds no mapping and passes its base through. Zero
  // comparisons show that the limit takes effect before any sorting begins.
  auto sicht = SortierteQuelle::Erzeuge(
      Listenquelle::Erzeuge(Neu<test::GleicheListe>(SortierteQuelle::kMaxZeilen + 1, e)), v, {}, nullptr);
  EXPECT_FALSE(sicht->Folge());
  EXPECT_FALSE(sicht->Stellen());
  EXPECT_EQ(sicht->Anzahl(), SortierteQuelle::kMaxZeilen + 1);
  EXPECT_EQ(vergleiche, 0);
  // Without a mapping Bilde returns the index itself as long as it lies inside the base. With
  // kMaxZeilen + 1 rows, kMaxZeilen is the last valid index and the next one gives -1.
  EXPECT_EQ(sicht->Bilde(sicht->Folge(), SortierteQuelle::kMaxZeilen), SortierteQuelle::kMaxZeilen);
  EXPECT_EQ(sicht->Bilde(sicht->Folge(), SortierteQuelle::kMaxZeilen + 1), -1);
}

TEST(SortierteQuelle, FehlerVonFilterUndVergleich) {
  Senke senke;
  std::vector<ObjektRef> e;
  for (std::int32_t i = 0; i < 40; ++i)
    e.push_back(P("p" + std::to_string(i), 40 - i));
  auto liste = Neu<ObservableCollection>(e);
  auto basis = Listenquelle::Erzeuge(liste);
  // Ein werfender Filter versteckt nur seine Zeile.
  auto gefiltert = SortierteQuelle::Erzeuge(
      basis, {},
      [](const ObjektRef& o) {
        if (Als(o).Groesse == 5)
          throw std::runtime_error("Filter");
        return true;
      },
      nullptr);
  EXPECT_EQ(gefiltert->Anzahl(), 39);
  EXPECT_EQ((*gefiltert->Stellen())[35], -1);
  EXPECT_EQ(senke.gemeldet, 1);

  // Ein Vergleich, dessen Bindung für ein Element scheitert: eine Meldung, die Sicht reicht durch.
  std::shared_ptr<const IBindingPath<test::Paket, std::int32_t>> pfad =
      BindingPath::Stufe<test::Paket, std::int32_t>("Groesse", [](test::Paket& p) {
        if (p.Groesse == 7)
          throw std::runtime_error("Lesen");
        return p.Groesse;
      });
  auto bindung = Zellbindung<>::Aus(pfad, false);
  // The comparer and the view share this object: the comparer records the failed read in it, and
  // the test finds Abgebrochen set afterwards.
  auto lauf = std::make_shared<Sortierlauf>();
  senke.gemeldet = 0;
  auto sortiert = SortierteQuelle::Erzeuge(
      basis,
      [lauf, bindung](const ObjektRef& a, const ObjektRef& b) {
        return lauf->Vergleiche(bindung.get(), a, b);
      },
      [](const ObjektRef& o) { return Als(o).Groesse > 2; }, lauf);
  EXPECT_EQ(senke.gemeldet, 1);
  EXPECT_TRUE(lauf->Abgebrochen);
  EXPECT_FALSE(sortiert->Folge());
  EXPECT_EQ(sortiert->Anzahl(), 40);  // auch ungefiltert
  // Ein werfender Vergleicher ebenso, mit seinem eigenen Fehler.
  senke.gemeldet = 0;
  // No Sortierlauf is passed here, so the exception comes straight out of the comparer. It still
  // has to end in a single report and no mapping.
  auto wirft = SortierteQuelle::Erzeuge(
      basis,
      [](const ObjektRef&, const ObjektRef&) -> std::int32_t { throw std::runtime_error("Vergleich"); }, {},
      nullptr);
  EXPECT_EQ(senke.gemeldet, 1);
  EXPECT_FALSE(wirft->Folge());
  // A missing binding or base source is a mistake of the caller: it is thrown to the caller.
  EXPECT_THROW(lauf->Vergleiche(nullptr, e[0], e[1]), base::ArgumentNullFehler);
  EXPECT_THROW(SortierteQuelle::Erzeuge(nullptr, {}, {}, nullptr), base::ArgumentNullFehler);
}

TEST(SortierteQuelle, NeubauMeldetNeuMitVorigerFolge) {
  auto liste = Neu<ObservableCollection>(std::vector<ObjektRef>{P("a", 1), P("b", 3), P("c", 2)});
  auto sicht = SortierteQuelle::Erzeuge(
      Listenquelle::Erzeuge(liste),
      [](const ObjektRef& a, const ObjektRef& b) { return Als(b).Groesse - Als(a).Groesse; }, {}, nullptr);
  EXPECT_EQ(*sicht->Folge(), (std::vector<std::int32_t>{1, 2, 0}));
  std::vector<std::vector<std::int32_t>> vorige;
  std::vector<ZeilenAenderung> basis;
  std::vector<ZeilenAenderung> gemeldet;
  // Reads Basisaenderung and VorigeFolge while the notification is running. -9 stands for a
  // missing previous mapping, since it cannot be a row index.
  auto abo = sicht->Geaendert().Abonniere([&](const ZeilenAenderung& a) {
    gemeldet.push_back(a);
    basis.push_back(sicht->Basisaenderung());
    vorige.push_back(sicht->VorigeFolge() ? *sicht->VorigeFolge() : std::vector<std::int32_t>{-9});
  });
  liste->Add(P("d", 5));
  liste->Clear();
  // Subscribers of the view see Neu for both changes, while Basisaenderung keeps what happened
  // below. For the Add, the previous mapping is the one from before the rebuild, {1, 2, 0}; for
  // the Clear there is none.
  EXPECT_EQ(gemeldet, (std::vector<ZeilenAenderung>{{A::Neu, 0, 0}, {A::Neu, 0, 0}}));
  EXPECT_EQ(basis, (std::vector<ZeilenAenderung>{{A::Eingefuegt, 3, 1}, {A::Neu, 0, 0}}));
  EXPECT_EQ(vorige, (std::vector<std::vector<std::int32_t>>{{1, 2, 0}, {-9}}));
  EXPECT_FALSE(sicht->VorigeFolge());
  // An empty mapping differs from a missing one: the view over the emptied list is still built and
  // has no rows, whereas a null Folge means that the base is passed through.
  ASSERT_TRUE(sicht->Folge());
  EXPECT_TRUE(sicht->Folge()->empty());
  EXPECT_TRUE(sicht->Stellen()->empty());
  // Bilde mit und ohne Abbildung.
  const SortierteQuelle::Indexfeld map{4, 7};
  EXPECT_EQ(sicht->Bilde(&map, 1), 7);
  EXPECT_EQ(sicht->Bilde(&map, 2), -1);
  EXPECT_EQ(sicht->Bilde(&map, -1), -1);
  sicht->Trenne();
  // After Trenne a change of the list no longer reaches the view, so the count of notifications
  // stays at 2.
  liste->Add(P("e", 1));
  EXPECT_EQ(gemeldet.size(), 2u);
}

// Ein Arbeitsthread ändert die Liste, während der UI-Thread die Sicht liest: der Neubau läuft auf
// dem Dispatcher, der die Sicht baute, in der Reihenfolge der Änderungen.
TEST(SortierteQuelle, AenderungenEinesArbeitsthreadsBautDerUiThread) {
  // Created on this thread before the view, because the view's rebuilds are to run from its queue.
  auto dispatcher = Dispatcher::Erzeuge();
  const auto ui = VelmorObject::AktuellerThread();
  auto liste = Neu<test::Probeliste>();
  std::vector<ObjektRef> anfang;
  for (std::int32_t i = 0; i < 20; ++i)
    anfang.push_back(P("a", i * 7 % 20));
  liste->Setze(anfang);
  auto sicht = SortierteQuelle::Erzeuge(
      Listenquelle::Erzeuge(liste),
      [](const ObjektRef& a, const ObjektRef& b) { return Als(a).Groesse - Als(b).Groesse; },
      [](const ObjektRef& o) { return Als(o).Groesse % 5 != 0; }, nullptr);
  // Both vectors are filled without a lock. That relies on the handler running on the UI thread,
  // which the check on bauthreads confirms below.
  std::vector<std::int32_t> bauthreads;
  std::vector<std::int32_t> zahlen;
  auto abo = sicht->Geaendert().Abonniere([&](const ZeilenAenderung&) {
    bauthreads.push_back(VelmorObject::AktuellerThread());
    zahlen.push_back(sicht->Basisaenderung().Index);
  });
  constexpr int kNeue = 300;
  std::atomic<bool> fertig{false};
  std::thread arbeiter([&] {
    for (int i = 0; i < kNeue; ++i)
      liste->Add(P("n", i % 37));
    // Set after the last Add has returned, so the reading loop cannot end while the worker is
    // still adding rows.
    fertig = true;
  });
  std::int64_t gelesen = 0;
  // Each pass works off the queue and then reads the whole view while the list keeps growing. Each
  // row must be present and no smaller than the one before it, so the mapping has to fit the
  // elements even when the list is already ahead.
  while (!fertig.load() || dispatcher->Anzahl() > 0) {
    dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
    // Below any size used here, so the first row passes the comparison.
    std::int32_t vorher = -1;
    for (std::int32_t k = 0; k < sicht->Anzahl(); ++k) {
      ObjektRef x;
      ASSERT_EQ(sicht->Zustand(k, x), Zeilenzustand::Vorhanden);
      ASSERT_LE(vorher, Als(x).Groesse);
      vorher = Als(x).Groesse;
      ++gelesen;
    }
  }
  arbeiter.join();
  dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  EXPECT_GT(gelesen, 0);
  // One notification for each Add: rebuilds waiting in the queue are not merged.
  ASSERT_EQ(bauthreads.size(), static_cast<std::size_t>(kNeue));
  EXPECT_TRUE(std::all_of(bauthreads.begin(), bauthreads.end(), [&](std::int32_t t) { return t == ui; }));
  for (int i = 0; i < kNeue; ++i)
    EXPECT_EQ(zahlen[static_cast<std::size_t>(i)], 20 + i);  // in der Reihenfolge des Eintreffens
  // Counts the rows whose size is not a multiple of five. Of the first 20, four drop out and 16
  // remain. The 300 added rows hold eight full rounds of 0 to 36 with eight multiples each, plus 0
  // to 3 with one more, so 235 remain and the view must show 251.
  std::int32_t soll = 0;
  for (std::int32_t i = 0; i < 20; ++i)
    soll += (i * 7 % 20) % 5 != 0;
  for (int i = 0; i < kNeue; ++i)
    soll += (i % 37) % 5 != 0;
  EXPECT_EQ(sicht->Anzahl(), soll);
  abo.Beende();
  // The view is released before the dispatcher that runs its rebuilds is disposed.
  sicht.reset();
  dispatcher->Dispose();
}

}  // namespace
}  // namespace velmor::ui

namespace velmor::ui {
namespace {

// Sortierstufen lesen die Werte vorab; das Ergebnis gleicht dem Vergleich der Stufen über den
// Sortierlauf, auch mit unlesbaren Zeilen und Lesefehlern, die nur zählen, wenn ein Vergleich sie
// braucht.
TEST(SortierteQuelle, StufenGleichenDemVergleichDerStufen) {
  Senke senke;
  // Two columns have a value that cannot be read, size 99 and the name "kaputt"; the third never
  // throws.
  std::shared_ptr<const IBindingPath<test::Paket, std::int32_t>> groesse =
      BindingPath::Stufe<test::Paket, std::int32_t>("Groesse", [](test::Paket& p) {
        if (p.Groesse == 99)
          throw std::runtime_error("Lesen");
        return p.Groesse;
      });
  std::shared_ptr<const IBindingPath<test::Paket, std::string>> name =
      BindingPath::Stufe<test::Paket, std::string>("Name", [](test::Paket& p) {
        if (p.Name == "kaputt")
          throw std::runtime_error("Lesen");
        return p.Name;
      });
  std::shared_ptr<const IBindingPath<test::Paket, bool>> an =
      BindingPath::Stufe<test::Paket, bool>("An", [](test::Paket& p) { return p.An; });
  const std::shared_ptr<const Zellbindung<>> spalten[] = {
      Zellbindung<>::Aus(groesse, false), Zellbindung<>::Aus(name, false), Zellbindung<>::Aus(an, false)};
  base::Zufallsfolge z(7);
  for (int runde = 0; runde < 200; ++runde) {
    const std::int32_t n = static_cast<std::int32_t>(z.Naechste() % 60);
    std::vector<ObjektRef> e;
    for (std::int32_t i = 0; i < n; ++i) {
      // About one row in forty is null and one is of a foreign type. Unreadable names can occur in
      // rounds divisible by 3 and unreadable sizes in rounds divisible by 4, so round 5 has
      // neither and round 12 may have both. That way successful and aborted sorts can both turn
      // up.
      const auto art = z.Naechste() % 40;
      if (art == 0)
        e.push_back(nullptr);
      else if (art == 1)
        e.push_back(Neu<test::StummeListe>());  // ein Element fremden Typs
      else
        e.push_back(P(
            art == 2 && runde % 3 == 0 ? "kaputt" : std::string(1, static_cast<char>('a' + z.Naechste() % 3)),
            art == 3 && runde % 4 == 0 ? 99 : static_cast<std::int32_t>(z.Naechste() % 4),
            z.Naechste() % 2 == 0));
    }
    std::vector<SortierteQuelle::Sortierstufe> stufen;
    // One to three stages, drawn independently, so a column may occur twice, even in opposite
    // directions. The few distinct values leave many ties for the later stages and for the base
    // order.
    const auto zahl = 1 + z.Naechste() % 3;
    for (std::uint64_t k = 0; k < zahl; ++k)
      stufen.push_back({spalten[z.Naechste() % 3],
                        z.Naechste() % 2 ? ListSortDirection::Descending : ListSortDirection::Ascending});
    // Ein Filter, der für manche Zeilen wirft: sie fallen heraus, jede mit einer Meldung.
    const SortierteQuelle::Filterfunktion filter = [](const ObjektRef& o) {
      // The type is tested before Als because null and foreign rows reach this filter as well.
      // They pass it, so the sort has to place them; size 3 is hidden quietly.
      if (o && dynamic_cast<const test::Paket*>(o.get()) && Als(o).Groesse == 2 && Als(o).Name == "c")
        throw std::runtime_error("Filter");
      return !o || dynamic_cast<const test::Paket*>(o.get()) == nullptr || Als(o).Groesse != 3;
    };
    auto basis = Listenquelle::Erzeuge(Neu<ObservableCollection>(e));
    senke.gemeldet = 0;
    auto lauf = std::make_shared<Sortierlauf>();
    auto gewoehnlich =
        SortierteQuelle::Erzeuge(basis, SortierteQuelle::VergleichDerStufen(stufen, lauf), filter, lauf);
    // Erzeuge has already filtered and sorted, so the count is complete here. It is saved before
    // the reset so that the second way starts from zero.
    const int meldungen = senke.gemeldet;
    senke.gemeldet = 0;
    auto vorab = SortierteQuelle::AusStufen(basis, stufen, filter, nullptr);
    // Both ways must first agree on whether a mapping exists at all; two aborted sorts count as
    // equal. The contents are compared only when there is something to dereference.
    ASSERT_EQ(static_cast<bool>(vorab->Folge()), static_cast<bool>(gewoehnlich->Folge())) << runde;
    if (vorab->Folge()) {
      EXPECT_EQ(*vorab->Folge(), *gewoehnlich->Folge()) << runde;
    }
    // Filter errors and read errors are counted together, so reading ahead must not report a
    // failure that the ordinary comparison would not have met.
    EXPECT_EQ(senke.gemeldet.load(), meldungen) << runde;
  }
}

}  // namespace
}  // namespace velmor::ui
