// Die Sicht der Elemente: lokale Änderungen mit ihren Meldungen und Fehlern als Tafel, die drei
// Arten von Quellen, der Deckel der Kopie (behandelt und nicht), werfende Listenquellen, Meldungen,
// die die Kopie Schritt für Schritt ändern oder neu lesen lassen, ein Arbeitsthread und eine
// Quelle, die ihre Sammlung überlebt.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ui/controls/items/ItemCollection.h"
#include "ui/controls/items/tests/Elementproben.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/tests/Fehlersenke.h"

namespace velmor::ui::test {
namespace {

// Writes a message as action, new elements@index, old elements@index, with "-" for a missing list.
// Adding 9 at index 3 gives "Add 9@3 -@-1", and a reset gives "Reset -@-1 -@-1". An empty list
// that is present prints as nothing before the @, so it stays distinct from a missing one.
std::string Text(const NotifyCollectionChangedEventArgs& a) {
  auto liste = [](const std::optional<Objektliste>& l) {
    if (!l)
      return std::string("-");
    std::string s;
    for (auto& o : *l)
      s += (s.empty() ? "" : ",") + (o ? o->ToString() : std::string("null"));
    return s;
  };
  return std::string(MitgliedsName(a.Action)) + " " + liste(a.NewItems) + "@" +
         std::to_string(a.NewStartingIndex) + " " + liste(a.OldItems) + "@" +
         std::to_string(a.OldStartingIndex);
}

// Eine Sammlung samt Protokoll: der Rückruf des Besitzers schreibt „B:“, ein Abonnent „A:“.
struct Protokollierte {
  // Declared before S and Abo so that it is destroyed after them: both callbacks write into it,
  // and members go in reverse order.
  std::vector<std::string> Spur;
  Ref<ItemCollection> S;
  base::Abonnement Abo;
  Protokollierte() {
    // Both callbacks hold this, so a Protokollierte has to stay where it was built; a copied or
    // moved one would still write into the first object's Spur.
    S = Neu<ItemCollection>(
        nullptr, [this](const NotifyCollectionChangedEventArgs& a) { Spur.push_back("B:" + Text(a)); });
    Abo = S->CollectionChanged().Abonniere(
        [this](const INotifyCollectionChanged& sender, const NotifyCollectionChangedEventArgs& a) {
          // The subscriber must see the collection itself as sender, even when the change started
          // in a source behind it.
          EXPECT_EQ(&sender, static_cast<INotifyCollectionChanged*>(S.get()));
          Spur.push_back("A:" + Text(a));
        });
  }
  // Reads through Count and Item, so it shows what a user of the collection gets, whether the
  // elements are local, live or copied. It dereferences each element and therefore cannot be used
  // while a null is among them.
  std::string Inhalt() const {
    std::string s;
    for (std::int32_t i = 0; i < S->Count(); ++i)
      s += (s.empty() ? "" : " ") + S->Item(i)->ToString();
    return s;
  }
  std::string Letzte() const { return Spur.empty() ? "" : Spur.back(); }
};

TEST(ItemCollection, LokaleAenderungenMeldenErstDemBesitzer) {
  struct Fall {
    const char* name;
    std::function<void(ItemCollection&)> tue;
    const char* inhalt;
    const char* meldung;  // die des Abonnenten; leer: keine
    const char* fehler;   // leer: keiner
  };
  // Each case starts from a fresh "1 2 3". The boundary lies at the count: Insert at 3 appends,
  // while Insert at 4 throws and leaves content and log untouched. Remove finds its element by
  // value, since Z(3) here is a different object from the stored one, and a value that is not
  // found is neither an error nor a message.
  const std::vector<Fall> faelle = {
      {"Add", [](ItemCollection& s) { EXPECT_EQ(s.Add(Z(9)), 3); }, "1 2 3 9", "Add 9@3 -@-1", ""},
      {"Insert vorn", [](ItemCollection& s) { s.Insert(0, Z(9)); }, "9 1 2 3", "Add 9@0 -@-1", ""},
      {"Insert am Ende", [](ItemCollection& s) { s.Insert(3, Z(9)); }, "1 2 3 9", "Add 9@3 -@-1", ""},
      {"Insert zu weit", [](ItemCollection& s) { s.Insert(4, Z(9)); }, "1 2 3", "",
       "Index ausserhalb der Elemente."},
      {"RemoveAt", [](ItemCollection& s) { s.RemoveAt(1); }, "1 3", "Remove -@-1 2@1", ""},
      {"RemoveAt negativ", [](ItemCollection& s) { s.RemoveAt(-1); }, "1 2 3", "",
       "Index ausserhalb der Elemente."},
      {"Remove gleich nach Wert", [](ItemCollection& s) { s.Remove(Z(3)); }, "1 2", "Remove -@-1 3@2", ""},
      {"Remove fehlt", [](ItemCollection& s) { s.Remove(Z(7)); }, "1 2 3", "", ""},
      {"Clear", [](ItemCollection& s) { s.Clear(); }, "", "Reset -@-1 -@-1", ""},
      {"null erlaubt", [](ItemCollection& s) { s.Add(nullptr); }, "", "Add null@3 -@-1", ""},
      {"Lesen ausserhalb", [](ItemCollection& s) { s.Item(3); }, "1 2 3", "",
       "Index ausserhalb der Elemente."},
      {"Quelle bei Elementen", [](ItemCollection& s) { s.SetzeQuelle(Neu<ObservableCollection>()); }, "1 2 3",
       "", "Items ist nicht leer: vor dem Setzen von ItemsSource zuerst Items leeren."},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Protokollierte p;
    for (int i = 1; i <= 3; ++i)
      p.S->Add(Z(i));
    // The three Adds of the setup have already logged; without this the size check of 2 below
    // would count them too.
    p.Spur.clear();
    std::string fehler;
    try {
      f.tue(*p.S);
    } catch (const std::exception& e) {
      fehler = e.what();
    }
    // An exception ends up as text in fehler, so one comparison covers both outcomes: an empty
    // string on both sides means that nothing was thrown.
    EXPECT_EQ(fehler, f.fehler);
    // Inhalt would dereference the null element; for this case the message check alone shows that
    // the Add took place.
    if (std::string(f.name) != "null erlaubt") {
      EXPECT_EQ(p.Inhalt(), f.inhalt);
    }
    if (*f.meldung) {
      // Exactly one message for each listener, with the same text, and the owner's entry first: by
      // the time a subscriber runs, the owner has already been told.
      ASSERT_EQ(p.Spur.size(), 2u);
      EXPECT_EQ(p.Spur[0], std::string("B:") + f.meldung);
      EXPECT_EQ(p.Spur[1], std::string("A:") + f.meldung);
    } else {
      EXPECT_TRUE(p.Spur.empty());
    }
  }
  // Leere Elemente leeren meldet nichts; mit Quelle sind die Elemente nur lesbar.
  Protokollierte p;
  p.S->Clear();
  EXPECT_TRUE(p.Spur.empty());
  p.S->SetzeQuelle(Neu<ObservableCollection>(Zahlen(2)));
  EXPECT_TRUE(p.S->IsReadOnly() && p.S->IsFixedSize());
  EXPECT_THROW(p.S->Add(Z(1)), base::UngueltigeOperationFehler);
  EXPECT_THROW(p.S->Clear(), base::UngueltigeOperationFehler);
  // Lokale Änderungen nur auf dem Thread des Besitzers.
  std::string fremd;
  // The exception has to be caught inside the thread, since one that leaves a thread function ends
  // the process. The join lets the main thread read fremd without a lock.
  std::thread([&] {
    try {
      p.S->SetzeQuelle(nullptr);
    } catch (const std::exception& e) {
      fremd = e.what();
    }
  }).join();
  EXPECT_NE(fremd.find("darf es nicht ändern"), std::string::npos);
}

TEST(ItemCollection, QuellenLiveKopiertUndErsetzt) {
  Protokollierte p;
  auto liste = Neu<ObservableCollection>(Zahlen(3));
  p.S->SetzeQuelle(liste);
  EXPECT_EQ(p.Spur, (std::vector<std::string>{"B:Reset -@-1 -@-1", "A:Reset -@-1 -@-1"}));
  EXPECT_FALSE(p.S->HatKopie());
  liste->Add(Z(7));  // live gelesen, die Meldung unverändert weiter
  EXPECT_EQ(p.Inhalt(), "0 1 2 7");
  EXPECT_EQ(p.Letzte(), "A:Add 7@3 -@-1");
  // The searched Z(7) is a new object, so a hit at index 3 shows that the search compares with
  // Equals and not by address.
  EXPECT_EQ(p.S->IndexOf(Z(7)), 3);

  // Folge can be enumerated but is no IList, so there is no index to read live through and the
  // collection has to keep a copy.
  auto folge = Neu<Folge>(4);
  p.Spur.clear();
  p.S->SetzeQuelle(folge);
  EXPECT_EQ(p.Spur.size(), 2u);
  EXPECT_TRUE(p.S->HatKopie());
  EXPECT_EQ(p.Inhalt(), "0 1 2 3");
  // OffeneLaeufe rises and falls with the life of an enumerator, so 0 means that the one used for
  // copying has been released.
  EXPECT_EQ(folge->OffeneLaeufe, 0);
  // Die alte Quelle meldet nichts mehr weiter und hat keinen Abonnenten mehr.
  p.Spur.clear();
  liste->Add(Z(8));
  EXPECT_TRUE(p.Spur.empty());
  EXPECT_FALSE(liste->CollectionChanged().HatAbonnenten());

  // Meldungen der Folge ändern die Kopie Schritt für Schritt; was nicht passt, liest sie neu.
  struct Fall {
    NotifyCollectionChangedEventArgs meldung;
    const char* inhalt;
    bool neuGelesen;
  };
  // The cases build on each other, so their order matters. From "0 1 2 3" the first gives "0 9 8 1
  // 2 3", the next takes the 9 out, then 8 becomes 5, and the move from 1 to 4 puts the 5 at the
  // end. The copy now has five elements, so an Add at 6 does not fit and the sequence is read
  // again. It still yields its own four, hence "0 1 2 3" from there on.
  const std::vector<Fall> faelle = {
      {NotifyCollectionChangedEventArgs::Hinzu({Z(9), Z(8)}, 1), "0 9 8 1 2 3", false},
      {NotifyCollectionChangedEventArgs::Weg({Z(9)}, 1), "0 8 1 2 3", false},
      {NotifyCollectionChangedEventArgs::Ersetzt({Z(5)}, {Z(8)}, 1), "0 5 1 2 3", false},
      {NotifyCollectionChangedEventArgs::Verschoben(Z(5), 1, 4), "0 1 2 3 5", false},
      {NotifyCollectionChangedEventArgs::Hinzu({Z(9)}, 6), "0 1 2 3", true},  // hinter dem Ende
      {NotifyCollectionChangedEventArgs::Weg({Z(1), Z(2)}, 3), "0 1 2 3", true},
      {NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction::Move, Objektliste{Z(1), Z(2)},
                                        Objektliste{Z(1), Z(2)}, 0, 2),
       "0 1 2 3", true},  // zwei Elemente verschoben: neu gelesen
      {NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction::Add, std::nullopt, std::nullopt, 0,
                                        -1),
       "0 1 2 3", true},  // Add ohne Elemente
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(Text(f.meldung));
    // Laeufe counts calls of GetEnumerator, so its difference tells a stepwise change (0) from a
    // new read (1), even where the content alone would not.
    const auto laeufe = folge->Laeufe;
    p.Spur.clear();
    folge->Sende(f.meldung);
    EXPECT_EQ(p.Inhalt(), f.inhalt);
    EXPECT_EQ(folge->Laeufe - laeufe, f.neuGelesen ? 1 : 0);
    ASSERT_EQ(p.Spur.size(), 2u);
    // After a new read the original message no longer describes what happened to the copy, so the
    // subscriber gets a Reset in its place.
    EXPECT_EQ(p.Spur[1], "A:" + (f.neuGelesen ? std::string("Reset -@-1 -@-1") : Text(f.meldung)));
  }
  // Ein fremder Absender wird übergangen.
  auto andere = Neu<Folge>(1);
  p.Spur.clear();
  // Fires the event of folge with another object as sender, which Sende cannot do because it
  // passes itself.
  folge->Geaendert.Loese(*andere, NotifyCollectionChangedEventArgs::Reset());
  EXPECT_TRUE(p.Spur.empty());

  // Zurück zu leeren lokalen Elementen.
  p.S->SetzeQuelle(nullptr);
  EXPECT_EQ(p.S->Count(), 0);
  EXPECT_FALSE(p.S->IsReadOnly());
  EXPECT_FALSE(folge->Geaendert.HatAbonnenten());
  // A number is neither a list nor a sequence and is refused as a source.
  EXPECT_THROW(p.S->SetzeQuelle(Z(1)), base::ArgumentFehler);
}

TEST(ItemCollection, LangeFolgeHatDenDeckel) {
  for (const bool behandelt : {true, false}) {
    SCOPED_TRACE(behandelt);
    Fehlersenke senke(behandelt);
    Protokollierte p;
    // One element more than the copy may hold, the smallest length that reaches the cap.
    auto folge = Neu<Folge>(std::int64_t{ItemCollection::kMaxKopie} + 1);
    // Each step hands out this one object; otherwise the copy would hold millions of separate
    // numbers.
    folge->Einerlei = Z(1);
    std::string fehler;
    try {
      p.S->SetzeQuelle(folge);
    } catch (const base::UngueltigeOperationFehler& e) {
      fehler = e.what();
    }
    const std::string meldung =
        "Die Quelle hat mehr als 10000000 Elemente; der Rest wird nicht gezeigt (eine IList wird ohne Deckel "
        "gelesen).";
    // The sink receives the message in both runs; whether it counts as handled decides if
    // SetzeQuelle also throws.
    EXPECT_EQ(fehler, behandelt ? "" : meldung);
    EXPECT_EQ(senke.Meldungen(), std::vector<std::string>{meldung});
    // Auch unbehandelt steht die gekürzte Kopie, der Besitzer weiss davon, und die Weiterleitung hört.
    EXPECT_EQ(p.S->Count(), ItemCollection::kMaxKopie);
    EXPECT_EQ(p.Spur.size(), 2u);
    EXPECT_TRUE(folge->Geaendert.HatAbonnenten());
    EXPECT_EQ(folge->OffeneLaeufe, 0);
    if (!behandelt)
      continue;
    // Ein Add über den Deckel wird neu gelesen, wieder mit dem Deckel.
    p.Spur.clear();
    // The copy is already full, so inserting one more would pass the cap. The whole sequence is
    // read again, and the subscriber sees a Reset instead of the Add.
    folge->Sende(NotifyCollectionChangedEventArgs::Hinzu({Z(2)}, 0));
    EXPECT_EQ(p.S->Count(), ItemCollection::kMaxKopie);
    EXPECT_EQ(p.Letzte(), "A:Reset -@-1 -@-1");
  }
}

TEST(ItemCollection, FehlerDerQuelleNachDerFehlerregel) {
  for (const bool behandelt : {true, false}) {
    SCOPED_TRACE(behandelt);
    Fehlersenke senke(behandelt);
    Protokollierte p;
    auto liste = Neu<Wackelliste>(Zahlen(3));
    p.S->SetzeQuelle(liste);
    // The three switches are turned on only after the source is set, so that setting it succeeds.
    // A handled failure yields a neutral value (count 0, element null, index -1), an unhandled one
    // passes through to the caller, and either way the sink counts one report per call, three in
    // total.
    liste->ZaehlenWirft = true;
    if (behandelt)
      EXPECT_EQ(p.S->Count(), 0);
    else
      EXPECT_THROW(p.S->Count(), std::runtime_error);
    liste->ZaehlenWirft = false;
    liste->LesenWirft = true;
    if (behandelt)
      EXPECT_EQ(p.S->Item(1), nullptr);
    else
      EXPECT_THROW(p.S->Item(1), std::runtime_error);
    liste->SuchenWirft = true;
    if (behandelt)
      EXPECT_EQ(p.S->IndexOf(Z(1)), -1);
    else
      EXPECT_THROW(p.S->IndexOf(Z(1)), std::runtime_error);
    EXPECT_EQ(senke.Anzahl(), 3u);

    // Eine Folge, die beim Aufzählen wirft: behandelt bleibt, was gelesen war; sonst bleibt alles.
    auto folge = Neu<Folge>(10);
    // The fifth MoveNext throws, after the elements 0 to 3 have been delivered, so a handled
    // failure leaves "0 1 2 3".
    folge->WirftNach = 4;
    Protokollierte q;
    // A working source of two elements comes first, so that the unhandled run can show the old
    // content surviving a failed replacement, with no message sent.
    q.S->SetzeQuelle(Neu<Folge>(2));
    q.Spur.clear();
    if (behandelt) {
      q.S->SetzeQuelle(folge);
      EXPECT_EQ(q.Inhalt(), "0 1 2 3");
      EXPECT_EQ(q.Spur.size(), 2u);
    } else {
      EXPECT_THROW(q.S->SetzeQuelle(folge), std::runtime_error);
      EXPECT_EQ(q.Inhalt(), "0 1");
      EXPECT_TRUE(q.Spur.empty());
      EXPECT_FALSE(folge->Geaendert.HatAbonnenten());
    }
    EXPECT_EQ(folge->OffeneLaeufe, 0);
  }
  // Ein Fehler eines Abonnenten während einer Meldung der Quelle erreicht die Quelle nie.
  Fehlersenke senke(false);
  Protokollierte p;
  auto liste = Neu<ObservableCollection>();
  p.S->SetzeQuelle(liste);
  auto abo = p.S->CollectionChanged().Abonniere(
      [](const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&) {
        throw std::runtime_error("x");
      });
  // The sink does not handle the error, yet Add must return normally: whoever changes the list is
  // not to pay for a subscriber of the collection. The error still shows up once in the sink.
  EXPECT_NO_THROW(liste->Add(Z(1)));
  EXPECT_EQ(senke.Anzahl(), 1u);
}

TEST(ItemCollection, AufzaehlungPrueftDieVersion) {
  Protokollierte p;
  for (int i = 0; i < 3; ++i)
    p.S->Add(Z(i));
  // The enumerator is moved once before the Add, so the change falls into a running enumeration.
  // Its next MoveNext must throw rather than go on over changed elements; an enumerator taken
  // afterwards sees the four elements.
  auto lauf = p.S->GetEnumerator();
  ASSERT_TRUE(lauf->MoveNext());
  EXPECT_EQ(WertVon(lauf->Current()), 0);
  p.S->Add(Z(3));
  try {
    lauf->MoveNext();
    ADD_FAILURE();
  } catch (const base::UngueltigeOperationFehler& e) {
    EXPECT_STREQ(e.what(), "Die Elemente wurden während der Aufzählung geändert.");
  }
  std::string alle;
  for (auto l = p.S->GetEnumerator(); l->MoveNext();)
    alle += l->Current()->ToString();
  EXPECT_EQ(alle, "0123");
}

TEST(ItemCollection, ArbeitsthreadGibtEinenResetNachDemNeulesen) {
  // Created on the test thread before the collection, and disposed after the inner block has
  // released the collection and its source.
  auto dispatcher = Dispatcher::Erzeuge();
  {
    Fehlersenke senke(false);
    Protokollierte p;
    auto folge = Neu<Folge>(3);
    p.S->SetzeQuelle(folge);
    p.Spur.clear();
    const auto laeufe = folge->Laeufe;
    std::thread([&] {
      // The length changes before the message goes out, so that a later read finds five elements.
      // The join keeps the two threads from touching the sequence at the same time.
      folge->Laenge = 5;
      folge->Sende(NotifyCollectionChangedEventArgs::Hinzu({Z(3), Z(4)}, 3));
    }).join();
    EXPECT_TRUE(p.Spur.empty());
    ASSERT_EQ(senke.Anzahl(), 1u);
    EXPECT_EQ(senke.Meldungen()[0].rfind("ItemsSource hat auf Thread ", 0), 0u);
    // Until the dispatcher works its queue, the old copy stays in place and no listener hears
    // anything; the thread error goes to the sink alone. The one run of the queue then reads the
    // sequence once and sends one Reset.
    EXPECT_EQ(p.Inhalt(), "0 1 2");
    dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
    EXPECT_EQ(p.Spur, (std::vector<std::string>{"B:Reset -@-1 -@-1", "A:Reset -@-1 -@-1"}));
    EXPECT_EQ(p.Inhalt(), "0 1 2 3 4");
    EXPECT_EQ(folge->Laeufe - laeufe, 1);

    // Ist die Quelle inzwischen ersetzt, tut der Neuaufbau nichts.
    std::thread([&] { folge->Sende(NotifyCollectionChangedEventArgs::Reset()); }).join();
    // The order is the point here: the worker's message is already waiting when the source is
    // replaced, and the queue is worked only afterwards.
    p.S->SetzeQuelle(Neu<ObservableCollection>(Zahlen(1)));
    p.Spur.clear();
    dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
    EXPECT_TRUE(p.Spur.empty());
  }
  dispatcher->Dispose();
}

TEST(ItemCollection, QuelleUeberlebtIhreSammlung) {
  auto liste = Neu<ObservableCollection>(Zahlen(2));
  auto folge = Neu<Folge>(2);
  Schwach<ItemCollection> schwach;
  {
    auto s = Neu<ItemCollection>(nullptr, nullptr);
    auto t = Neu<ItemCollection>(nullptr, nullptr);
    s->SetzeQuelle(liste);
    t->SetzeQuelle(folge);
    schwach = s;
    EXPECT_TRUE(liste->CollectionChanged().HatAbonnenten());
  }
  // The sources live on outside the block, so an expired pointer shows that their subscriptions do
  // not keep the collection alive.
  EXPECT_TRUE(schwach.expired());
  // Both sources report once more after their collections are gone; this must do no harm, and
  // afterwards neither may have a subscriber left.
  liste->Add(Z(3));
  folge->Sende(NotifyCollectionChangedEventArgs::Reset());
  EXPECT_FALSE(liste->CollectionChanged().HatAbonnenten());
  EXPECT_FALSE(folge->Geaendert.HatAbonnenten());
}

}  // namespace
}  // namespace velmor::ui::test
