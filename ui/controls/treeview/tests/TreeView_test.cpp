// Die Zeilen der Baumansicht: gegen einen rekursiven Lauf in die Tiefe nach jedem Schritt zufälliger
// Auf- und Zuklapp- und Listenänderungen; leere Wurzeln und Kinder, eine Kette über die
// Tiefengrenze, der Schnitt mit dem Auswahlmodell, die Meldung fremder Threads über den gemerkten
// Dispatcher, die Einrückung, KnotenAn, Adapter ohne oder mit nur lesbarem Schritt, Abgleich und
// Aufgeben, der Deckel und Fehler der Daten.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <thread>

#include "ui/controls/treeview/tests/Baumproben.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/tests/Fehlersenke.h"

namespace velmor::ui::test {
namespace {

// Die erwarteten Zeilen: ein rekursiver Lauf über die Daten.
void Erwartet(const Ref<Baumknoten>& k, std::int32_t tiefe, std::string& s, std::int32_t& abos) {
  s += (s.empty() ? "" : " ") + k->Name + std::to_string(tiefe);
  if (!k->Offen)
    return;
  if (k->Kinder)
    ++abos;
  if (!k->Kinder)
    return;
  for (std::int32_t i = 0; i < k->Kinder->Count(); ++i)
    if (auto c = std::static_pointer_cast<Baumknoten>(k->Kinder->Item(i)))
      Erwartet(c, tiefe + 1, s, abos);
}

TEST(TreeView, ZeilenGleichenDemLaufInDieTiefeNachZufaelligenSchritten) {
  std::mt19937 zufall(20261228);
  std::vector<Ref<Baumknoten>> alle;
  std::int32_t nummer = 0;
  const auto neu = [&] {
    auto k = K("n" + std::to_string(nummer++), zufall() % 3 == 0);
    // Jeder Knoten hat von Anfang an seine Liste: eine später angelegte meldete niemandem etwas.
    k->Liste();
    alle.push_back(k);
    return k;
  };
  auto wurzeln = Neu<ObservableCollection>();
  for (int i = 0; i < 4; ++i)
    wurzeln->Add(neu());
  for (int i = 0; i < 60; ++i) {
    auto eltern = alle[zufall() % alle.size()];
    Mit(eltern, {zufall() % 10 == 0 ? nullptr : neu()});
  }
  Baumfenster w(wurzeln, Adapter());
  for (int schritt = 0; schritt < 400; ++schritt) {
    SCOPED_TRACE(schritt);
    const auto art = zufall() % 6;
    if (art == 0 && w.B->ZeilenAnzahl() > 0) {
      // Über die Ansicht auf- oder zuklappen.
      const auto i = static_cast<std::int32_t>(zufall() % w.B->ZeilenAnzahl());
      const auto k = w.B->KnotenAn(i);
      w.B->SetzeAufgeklappt(k, !w.B->IstAufgeklappt(k));
    } else if (art == 1) {
      // In den Daten, für einen gezeigten Container: er hört es über sein Abonnement.
      if (auto item = w.Item(static_cast<std::int32_t>(zufall() % 10)); item && item->Knoten()) {
        auto k = std::static_pointer_cast<Baumknoten>(item->Knoten());
        k->SetzeOffen(!k->Offen);
      }
    } else if (art == 2 || art == 3) {
      auto eltern = alle[zufall() % alle.size()];
      auto& liste = eltern->Liste();
      const auto stelle = static_cast<std::int32_t>(zufall() % (liste.Count() + 1));
      liste.Insert(stelle, zufall() % 8 == 0 ? nullptr : neu());
    } else if (art == 4) {
      auto eltern = alle[zufall() % alle.size()];
      if (eltern->Kinder && eltern->Kinder->Count() > 0)
        eltern->Kinder->RemoveAt(static_cast<std::int32_t>(zufall() % eltern->Kinder->Count()));
    } else {
      auto eltern = alle[zufall() % alle.size()];
      if (eltern->Kinder && eltern->Kinder->Count() > 1)
        eltern->Kinder->Move(static_cast<std::int32_t>(zufall() % eltern->Kinder->Count()),
                             static_cast<std::int32_t>(zufall() % eltern->Kinder->Count()));
    }
    w.Lege();
    std::string erwartet;
    std::int32_t abos = 0;
    for (std::int32_t i = 0; i < wurzeln->Count(); ++i)
      Erwartet(std::static_pointer_cast<Baumknoten>(wurzeln->Item(i)), 0, erwartet, abos);
    ASSERT_EQ(Text(*w.B), erwartet);
    // Abos nur für sichtbare, aufgeklappte Baumknoten mit Kinderliste.
    ASSERT_EQ(static_cast<std::int32_t>(w.B->AboAnzahl()), abos);
    // Die Elternzeile ist die Zeile des Elternknotens, nach Identität gesucht.
    for (std::int32_t i = 0; i < w.B->ZeilenAnzahl(); ++i) {
      const ObjektRef& eltern = w.B->Zeilen()[static_cast<std::size_t>(i)].Eltern;
      ASSERT_EQ(w.B->ElternZeile(i), eltern ? w.B->IndexVon(eltern) : -1) << i;
    }
  }
}

TEST(TreeView, ElternzeileUnterEinerMillionKinder) {
  // Links auf dem letzten von einer Million Kindern geht zur Wurzel; jede Elternzeile ist ein
  // Nachschlagen, auch nach einem Spleiss mitten in den Kindern (rückwärts gesucht wäre die Runde
  // über alle Kinder quadratisch).
  constexpr std::int32_t kKinder = 1'000'000;
  auto wurzel = K("w", true);
  std::vector<ObjektRef> kinder;
  kinder.reserve(kKinder);
  for (std::int32_t i = 0; i < kKinder; ++i)
    kinder.push_back(K("k"));
  wurzel->Kinder = Neu<ObservableCollection>(std::move(kinder));
  auto enkel = K("e");
  Mit(std::static_pointer_cast<Baumknoten>(wurzel->Kinder->Item(kKinder / 2)), {enkel});
  Baumfenster w(Wurzeln({wurzel, K("zweite")}), Adapter());
  ASSERT_EQ(w.B->ZeilenAnzahl(), kKinder + 2);
  const auto pruefe = [&] {
    std::int32_t falsch = 0;
    for (std::int32_t i = 1; i <= w.B->ZeilenAnzahl() - 2; ++i)
      falsch += w.B->ElternZeile(i) != (w.B->TiefeAn(i) == 1 ? 0 : i - 1);
    EXPECT_EQ(falsch, 0);
    EXPECT_EQ(w.B->ElternZeile(w.B->ZeilenAnzahl() - 1), -1);
  };
  pruefe();
  // Ein Enkel in der Mitte aufgeklappt: die Kinder dahinter rücken, ihr Elter bleibt die Wurzel.
  w.B->SetzeAufgeklappt(w.B->KnotenAn(kKinder / 2 + 1), true);
  ASSERT_EQ(w.B->ZeilenAnzahl(), kKinder + 3);
  EXPECT_EQ(w.B->ElternZeile(kKinder / 2 + 2), kKinder / 2 + 1);
  pruefe();
  w.Tippe(Key::End);
  w.Tippe(Key::Up);
  ASSERT_EQ(w.B->FokusIndex(), kKinder + 1);
  w.Tippe(Key::Left);
  EXPECT_EQ(w.B->FokusIndex(), 0);
}

TEST(TreeView, AufbauFaelle) {
  struct Fall {
    const char* name;
    std::function<Ref<ObservableCollection>()> wurzeln;
    const char* zeilen;
  };
  const std::vector<Fall> faelle = {
      {"leere Wurzel",
       [] {
         return Wurzeln({K("a"), nullptr, K("b")});
       },
       "a0 b0"},
      {"leeres Kind",
       [] {
         return Wurzeln({Mit(K("a", true), {K("x"), nullptr, K("y")})});
       },
       "a0 x1 y1"},
      {"zugeklappt",
       [] {
         return Wurzeln({Mit(K("a"), {K("x")}), K("b")});
       },
       "a0 b0"},
      {"verschachtelt",
       [] {
         return Wurzeln({Mit(K("a", true), {Mit(K("b", true), {K("c")}), Mit(K("d"), {K("e")})}), K("f")});
       },
       "a0 b1 c2 d1 f0"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    auto b = Neu<TreeView>();
    b->SetBaum(Adapter());
    b->SetItemsSource(f.wurzeln());
    EXPECT_EQ(Text(*b), f.zeilen);
    for (std::int32_t i = 0; i < b->ZeilenAnzahl(); ++i)
      EXPECT_EQ(b->Anzeige().Item(i), b->KnotenAn(i));
  }
}

TEST(TreeView, KetteUeberDieTiefengrenze) {
  auto wurzel = K("k0", true);
  auto k = wurzel;
  for (int i = 1; i < 1100; ++i) {
    auto c = K("k" + std::to_string(i), true);
    Mit(k, {c});
    k = c;
  }
  auto b = Neu<TreeView>();
  b->SetBaum(Adapter());
  b->SetItemsSource(Wurzeln({wurzel}));
  ASSERT_EQ(b->ZeilenAnzahl(), 1025);
  EXPECT_EQ(b->TiefeAn(1024), 1024);
  EXPECT_EQ(b->KnotenAn(1024)->ToString(), "k1024");
  EXPECT_TRUE(b->IstAufgeklappt(b->KnotenAn(1024)));
  EXPECT_TRUE(b->HatKinder(b->KnotenAn(1024)));
  // Zuklappen und Aufklappen oben bringt dieselbe Kette wieder.
  b->SetzeAufgeklappt(wurzel, false);
  EXPECT_EQ(b->ZeilenAnzahl(), 1);
  b->SetzeAufgeklappt(wurzel, true);
  EXPECT_EQ(b->ZeilenAnzahl(), 1025);
}

TEST(TreeView, ZuklappenVerschiebtDasAuswahlmodell) {
  std::vector<Ref<Baumknoten>> kinder;
  for (int i = 0; i < 500; ++i)
    kinder.push_back(K("c" + std::to_string(i)));
  auto a = Mit(K("a", true), kinder);
  auto b = Neu<TreeView>();
  b->SetBaum(Adapter());
  b->SetSelectionMode(SelectionMode::Extended);
  b->SetItemsSource(Wurzeln({a, K("z")}));
  ASSERT_EQ(b->ZeilenAnzahl(), 502);
  b->Auswahl().Klicke(501, ModifierKeys::None);
  b->Auswahl().Klicke(300, ModifierKeys::Control);
  EXPECT_EQ(b->Auswahl().Aktuell(), 300);
  b->Auswahl().SetzeAktuell(501);
  b->Auswahl().SetzeAnker(501);
  b->SetzeAufgeklappt(a, false);
  EXPECT_EQ(Text(*b), "a0 z0");
  EXPECT_EQ(b->Auswahl().Aktuell(), 1);
  EXPECT_EQ(b->Auswahl().Anker(), 1);
  // Der verborgene Baumknoten bleibt gewählt und erscheint nach dem Aufklappen wieder an seiner Stelle.
  EXPECT_TRUE(b->Auswahl().IstGewaehlt(kinder[299]));
  b->SetzeAufgeklappt(a, true);
  EXPECT_EQ(b->Auswahl().Aktuell(), 501);
  EXPECT_EQ(b->IndexVon(kinder[299]), 300);
}

TEST(TreeView, KnotenAnNenntDenErlaubtenBereich) {
  auto b = Neu<TreeView>();
  b->SetBaum(Adapter());
  for (std::int32_t n : {3, 0}) {
    std::vector<Ref<Baumknoten>> w;
    for (std::int32_t i = 0; i < n; ++i)
      w.push_back(K("w"));
    b->SetItemsSource(Wurzeln(w));
    try {
      b->KnotenAn(5);
      ADD_FAILURE();
    } catch (const base::ArgumentBereichFehler& e) {
      EXPECT_STREQ(e.what(), n == 3 ? "Erlaubt ist 0 bis 2." : "Erlaubt ist 0 bis -1.");
      EXPECT_EQ(e.Parameter(), "index");
      EXPECT_EQ(e.Wert(), "5");
    }
    EXPECT_THROW(b->TiefeAn(-1), base::ArgumentBereichFehler);
    EXPECT_THROW(b->Anzeige().Item(n), base::ArgumentBereichFehler);
  }
  EXPECT_THROW(b->Anzeige().Add(K("x")), base::NichtUnterstuetztFehler);
  EXPECT_TRUE(b->Anzeige().IsReadOnly());
  EXPECT_FALSE(b->Anzeige().IsFixedSize());
  EXPECT_EQ(b->Anzeige().IndexOf(nullptr), -1);
  EXPECT_THROW(b->IstAufgeklappt(nullptr), base::ArgumentNullFehler);
  EXPECT_THROW(b->SetzeAufgeklappt(nullptr, true), base::ArgumentNullFehler);
}

TEST(TreeView, KinderlisteAufFremdemThread) {
  Fehlersenke senke;
  const std::string ende = " gemeldet; der Knoten wird auf dem Thread des Controls neu gelesen.";
  // Ohne Dispatcher beim Aufbau gibt es keinen Weg zurück: die Änderung wird nur gemeldet.
  {
    auto a = Mit(K("a", true), {K("x")});
    auto b = Neu<TreeView>();
    b->SetBaum(Adapter());
    b->SetItemsSource(Wurzeln({a}));
    std::thread([&] { a->Liste().Add(K("y")); }).join();
    EXPECT_EQ(Text(*b), "a0 x1");
    ASSERT_EQ(senke.Anzahl(), 1u);
  }
  auto dispatcher = Dispatcher::Erzeuge();
  {
    auto a = Mit(K("a", true), {K("x")});
    auto b = Neu<TreeView>();
    b->SetBaum(Adapter());
    b->SetItemsSource(Wurzeln({a}));
    std::int32_t fremd = 0;
    std::thread([&] {
      fremd = VelmorObject::AktuellerThread();
      a->Liste().Add(K("y"));
    }).join();
    ASSERT_EQ(senke.Anzahl(), 2u);
    EXPECT_EQ(senke.Meldungen()[1], "Eine Kinderliste hat auf Thread " + std::to_string(fremd) + ende);
    EXPECT_EQ(Text(*b), "a0 x1");
    dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
    EXPECT_EQ(Text(*b), "a0 x1 y1");
    // Ist das Abo inzwischen gelöst (zugeklappt), tut das Nachreichen nichts.
    std::thread([&] { a->Liste().Add(K("z")); }).join();
    b->SetzeAufgeklappt(a, false);
    dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
    EXPECT_EQ(Text(*b), "a0");
  }
  dispatcher->Dispose();
}

TEST(TreeView, EinrueckungPruefenUndNeuVorbereiten) {
  Baumfenster w(Wurzeln({Mit(K("a", true), {Mit(K("b", true), {K("c")})})}), Adapter());
  EXPECT_ANY_THROW(w.B->SetEinrueckung(-1));
  EXPECT_ANY_THROW(w.B->SetEinrueckung(std::numeric_limits<double>::infinity()));
  EXPECT_EQ(w.B->Einrueckung(), 16);
  EXPECT_EQ(w.Item(2)->Einzug(), 32);
  w.B->SetEinrueckung(20);
  w.Lege();
  for (std::int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(w.Item(i)->Tiefe(), i);
    EXPECT_EQ(w.Item(i)->Einzug(), 20.0 * i);
  }
}

TEST(TreeView, EigenerZustandOhneOderMitNurLesbaremSchritt) {
  struct Fall {
    const char* name;
    Schritte schritte;
  };
  const std::vector<Fall> faelle = {
      {"ohne Schritt", {.aufgeklappt = false}},
      // Der lesbare Schritt ohne Schreiben: der eigene Eintrag gilt vor der Antwort der Daten.
      {"nur lesbar", {.aufgeklapptSchreibbar = false}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    auto a = Mit(K("a"), {K("x")});
    auto b = Neu<TreeView>();
    b->SetBaum(Adapter(f.schritte));
    b->SetItemsSource(Wurzeln({a}));
    b->SetzeAufgeklappt(a, true);
    EXPECT_FALSE(a->Offen);
    EXPECT_TRUE(b->IstAufgeklappt(a));
    EXPECT_EQ(Text(*b), "a0 x1");
    EXPECT_EQ(b->EigeneAufgeklappt().count(a), 1u);
    b->SetzeAufgeklappt(a, false);
    EXPECT_EQ(Text(*b), "a0");
    b->SetzeAufgeklappt(a, true);
    // Ein neuer Adapter vergisst die eigenen Einträge.
    b->SetBaum(Adapter(f.schritte));
    EXPECT_TRUE(b->EigeneAufgeklappt().empty());
    EXPECT_EQ(Text(*b), "a0");
  }
  // Nimmt der Schritt das Schreiben, bleibt keine eigene Tafel.
  auto a = Mit(K("a"), {K("x")});
  auto b = Neu<TreeView>();
  b->SetBaum(Adapter());
  b->SetItemsSource(Wurzeln({a}));
  b->SetzeAufgeklappt(a, true);
  EXPECT_TRUE(a->Offen);
  EXPECT_TRUE(b->EigeneAufgeklappt().empty());
}

TEST(TreeView, AbgleichUndAufgeben) {
  // a meldet Kinder, liefert aber nur leere; b ändert sich ohne Meldung.
  auto a = Mit(K("a", true), {nullptr, nullptr});
  auto b = Mit(K("b"), {K("y")});
  Baumfenster w(Wurzeln({a, b}), Adapter());
  EXPECT_EQ(Text(*w.B), "a0 b0");
  EXPECT_EQ(w.B->Aufgegeben().count(a), 1u);
  EXPECT_TRUE(w.B->Abgleich().empty());
  b->Offen = true;
  w.B->SetEinrueckung(17);  // bereitet jeden Container neu vor
  w.Lege();
  EXPECT_EQ(Text(*w.B), "a0 b0 y1");
  EXPECT_TRUE(w.B->Abgleich().empty());
  // Erst ein Neuaufbau versucht a wieder.
  w.B->Neuaufbau();
  EXPECT_TRUE(w.B->Aufgegeben().empty());
  w.Lege();
  EXPECT_EQ(w.B->Aufgegeben().count(a), 1u);
}

TEST(TreeView, DeckelWirdEinmalGemeldet) {
  Fehlersenke senke;
  auto b = Neu<TreeView>();
  b->SetzeDeckel(5);
  b->SetBaum(Adapter());
  std::vector<Ref<Baumknoten>> viele;
  for (int i = 0; i < 3; ++i)
    viele.push_back(Mit(K("w" + std::to_string(i), true), {K("x"), K("y")}));
  b->SetItemsSource(Wurzeln(viele));
  EXPECT_EQ(Text(*b), "w00 x1 y1 w10 x1");
  ASSERT_EQ(senke.Meldungen(),
            std::vector<std::string>{"Mehr als 5 sichtbare Knoten; der Rest wird nicht eingereiht."});
  // Der Schnitt liest nur den Teilbaum des Knotens neu; erst ein Neuaufbau füllt bis zum Deckel.
  b->SetzeAufgeklappt(viele[0], false);
  EXPECT_EQ(Text(*b), "w00 w10 x1");
  b->Neuaufbau();
  EXPECT_EQ(Text(*b), "w00 w10 x1 y1 w20");
  EXPECT_EQ(senke.Anzahl(), 1u);
}

TEST(TreeView, FehlerDerDatenGehenMitNeutralenWertenWeiter) {
  Fehlersenke senke;
  auto a = Mit(K("a", true), {K("x")});
  auto kaputt = K("kaputt", true);
  auto daten = std::make_shared<Baumdaten<Baumknoten>>([](Baumknoten& k) -> ListeRef {
    if (k.Name == "kaputt")
      throw std::runtime_error("Kinder nicht lesbar");
    return k.Kinder;
  });
  daten->Aufgeklappt = BindingPath::Stufe<Baumknoten, bool>("Offen", [](Baumknoten& k) { return k.Offen; });
  auto b = Neu<TreeView>();
  b->SetBaum(daten);
  b->SetItemsSource(Wurzeln({a, kaputt}));
  EXPECT_EQ(Text(*b), "a0 x1 kaputt0");
  EXPECT_FALSE(b->HatKinder(kaputt));
  EXPECT_GE(senke.Anzahl(), 1u);
  EXPECT_EQ(senke.Meldungen().front(), "Kinder nicht lesbar");
}

}  // namespace
}  // namespace velmor::ui::test
