// Die Ergänzungsbox im Testfenster mit echtem Dispatcher und lenkbarer Uhr, Tasten und Text über
// die Eingabeverwaltung: Filtermodi als Tafel, Mindestlänge, Pause, Ergänzen und Rücktaste, Tasten
// offen und zu, abgebrochenes Auf- und Zuklappen, Fokus ins Popup, Quellen, die sich auf dem
// UI-Thread und auf einem fremden Thread ändern, eine scheiternde Aufzählung, eine zu lange Quelle.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "base/Utf.h"
#include "ui/controls/items/AutoCompleteBox.h"
#include "ui/controls/items/ListBox.h"
#include "ui/controls/items/tests/Elementproben.h"
#include "ui/controls/items/tests/Ergaenzungsbaum.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/LenkbareUhr.h"
#include "ui/core/Popup.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui::test {
namespace {

using namespace std::chrono_literals;

// Drives an auto-completing text box from typed keys to the hits shown in a popup list, together
// with the read-only list that carries those hits. The tests of keys, focus and popup build a
// Boxbaum: t.Fokus() puts the focus on the box first, then Tippe and Taste send input to it, and
// the results are read from the box, its text part, its list part and its popup. The tests of
// filters, limits and errors use a bare AutoCompleteBox and call SetText, which searches without
// opening. Vergehe moves the clock for the delay test, and Ordne lets pending work run before a
// result is read.
TEST(Vorschlagsliste, NurLesbar) {
  auto l = Neu<Vorschlagsliste>();
  l->Fuege(Z(1));
  int meldungen = 0;
  auto abo = l->CollectionChanged().Abonniere(
      [&](const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs& a) {
        EXPECT_EQ(a.Action, NotifyCollectionChangedAction::Reset);
        ++meldungen;
      });
  l->Melde();
  EXPECT_EQ(meldungen, 1);
  EXPECT_TRUE(l->IsReadOnly());
  EXPECT_FALSE(l->IsFixedSize());
  // Z builds a new object on each call, so index 0 shows that IndexOf compares by value and not by
  // identity.
  EXPECT_EQ(l->IndexOf(Z(1)), 0);
  // The writes go through the IList interface. Each has to throw without touching the content,
  // which the count of 1 after the loop confirms.
  IList& liste = *l;
  for (auto& f : std::vector<std::function<void()>>{[&] { liste.Add(Z(2)); }, [&] { liste.Insert(0, Z(2)); },
                                                    [&] { liste.Remove(Z(1)); }, [&] { liste.RemoveAt(0); },
                                                    [&] { liste.Clear(); }}) {
    try {
      f();
      // Reached only when the call returned without throwing. The try block is used because
      // EXPECT_THROW alone would not check the message.
      ADD_FAILURE();
    } catch (const base::UngueltigeOperationFehler& e) {
      EXPECT_STREQ(e.what(), "Die Trefferliste ist nur lesbar.");
    }
  }
  EXPECT_EQ(l->Count(), 1);
  // With one element in the list, index 1 is the first invalid one.
  try {
    (void)l->Item(1);
    ADD_FAILURE();
  } catch (const base::ArgumentFehler& e) {
    EXPECT_EQ(e.Parameter(), "index");
  }
}

TEST(AutoCompleteBox, EigenschaftenPruefen) {
  auto b = Neu<AutoCompleteBox>();
  // Negative lengths collapse to the single value -1, with which typing does not open the list;
  // Mindestlaenge shows that behaviour.
  b->SetMinimumPrefixLength(-7);
  EXPECT_EQ(b->MinimumPrefixLength(), -1);
  // The delay is clamped, not rejected: 30 seconds become 10, and -5 ticks become 0.
  b->SetMinimumPopulateDelay(base::TimeSpan::FromSeconds(30));
  EXPECT_EQ(b->MinimumPopulateDelay().Ticks(), 10 * base::TimeSpan::TicksPerSecond);
  b->SetMinimumPopulateDelay(base::TimeSpan(-5));
  EXPECT_EQ(b->MinimumPopulateDelay().Ticks(), 0);
  // Height, length and filter mode throw on bad values instead of clamping. Infinity is a valid
  // height, NaN is not.
  EXPECT_THROW(b->SetMaxDropDownHeight(-1), base::ArgumentFehler);
  EXPECT_THROW(b->SetMaxDropDownHeight(std::nan("")), base::ArgumentFehler);
  b->SetMaxDropDownHeight(INFINITY);
  EXPECT_THROW(b->SetMaxLength(-1), base::ArgumentFehler);
  EXPECT_THROW(b->SetFilterMode(static_cast<AutoCompleteFilterMode>(14)), base::ArgumentFehler);
  const auto& daten = b->AutomationDaten();
  EXPECT_EQ(daten.Rolle(), AutomationRolle::Kombinationsfeld);
  EXPECT_TRUE(Hat(daten.Zustand(), AutomationZustand::HatPopup | AutomationZustand::Editierbar));
  EXPECT_EQ(daten.LiveSetting(), AutomationLiveSetting::Polite);
}

TEST(AutoCompleteBox, Filtermodi) {
  // Bern/bern and BE/be differ only in case, Ober has the match in the middle, and Äbe has it
  // behind a character that takes two bytes in UTF-8.
  const std::vector<std::string> woerter = {"Bern", "bern", "Berlin", "Ober", "BE", "be", "Äbe"};
  struct Fall {
    AutoCompleteFilterMode modus;
    std::vector<std::string> erwartet;
  };
  using M = AutoCompleteFilterMode;
  // The expected hits stand in source order. None lets all words through, and so does Custom here,
  // where no filter function has been set.
  const std::vector<Fall> faelle = {
      {M::None, woerter},
      {M::StartsWith, {"Bern", "bern", "Berlin", "BE", "be"}},
      {M::StartsWithCaseSensitive, {"bern", "be"}},
      {M::StartsWithOrdinal, {"Bern", "bern", "Berlin", "BE", "be"}},
      {M::StartsWithOrdinalCaseSensitive, {"bern", "be"}},
      {M::Contains, {"Bern", "bern", "Berlin", "Ober", "BE", "be", "Äbe"}},
      {M::ContainsCaseSensitive, {"bern", "Ober", "be", "Äbe"}},
      {M::ContainsOrdinal, {"Bern", "bern", "Berlin", "Ober", "BE", "be", "Äbe"}},
      {M::ContainsOrdinalCaseSensitive, {"bern", "Ober", "be", "Äbe"}},
      {M::Equals, {"BE", "be"}},
      {M::EqualsCaseSensitive, {"be"}},
      {M::EqualsOrdinal, {"BE", "be"}},
      {M::EqualsOrdinalCaseSensitive, {"be"}},
      {M::Custom, woerter},
  };
  for (const auto& f : faelle) {
    // A new box per row, so that no text or hit list carries over from the previous mode.
    auto b = Neu<AutoCompleteBox>();
    b->SetItemsSource(Woerter(woerter));
    b->SetFilterMode(f.modus);
    b->SetText("be");  // sucht ohne zu öffnen
    EXPECT_EQ(Texte(*b->Treffer()), f.erwartet) << MitgliedsName(f.modus);
    EXPECT_FALSE(b->IsDropDownOpen());
  }
  // StartsWith trifft Bern für BE, mit Beachtung der Schreibung nicht.
  auto b = Neu<AutoCompleteBox>();
  b->SetItemsSource(Woerter({"Bern"}));
  b->SetText("BE");
  EXPECT_EQ(b->Treffer()->Count(), 1);
  b->SetFilterMode(M::StartsWithCaseSensitive);
  // Ignoring case, BEr would still be a prefix of Bern, so 0 hits can only come from the new mode.
  b->SetText("BEr");
  EXPECT_EQ(b->Treffer()->Count(), 0);
  EXPECT_EQ(b->AutomationDaten().HelpText(), "Keine Treffer");
}

TEST(AutoCompleteBox, Mindestlaenge) {
  for (const std::int32_t mindestens : {-1, 0, 2}) {
    Boxbaum<> t;
    t.B->SetItemsSource(Woerter({"Bern", "Berlin", "Adler"}));
    t.B->SetMinimumPrefixLength(mindestens);
    t.Fokus();
    t.Tippe("B");
    if (mindestens == 2) {
      EXPECT_FALSE(t.B->IsDropDownOpen());
      // Below the minimum length the typed text selects nothing either.
      EXPECT_EQ(t.B->SelectedItem(), nullptr);
      t.Tippe("e");
      EXPECT_TRUE(t.B->IsDropDownOpen());
      EXPECT_EQ(t.B->Treffer()->Count(), 2);
    } else if (mindestens == 0) {
      EXPECT_TRUE(t.B->IsDropDownOpen());
      EXPECT_EQ(t.B->Treffer()->Count(), 2);
    } else {
      EXPECT_FALSE(t.B->IsDropDownOpen());
      // The log stays empty, whereas opening by typing leaves entries in it, as TastenOffenUndZu
      // shows.
      EXPECT_EQ(t.log, "");
      // Unten öffnet trotzdem, mit allem, was zum leeren letzten Suchtext passt.
      EXPECT_TRUE(t.Taste(Key::Down));
      EXPECT_TRUE(t.B->IsDropDownOpen());
      // Adler counts here. A search for the typed B would have given 2 hits.
      EXPECT_EQ(t.B->Treffer()->Count(), 3);
      EXPECT_TRUE(t.B->Popupteil()->IsOpen());
    }
  }
}

TEST(AutoCompleteBox, PauseVorDemFuellen) {
  for (const auto pause : {0ms, 300ms}) {
    Boxbaum<> t;
    t.B->SetItemsSource(Woerter({"Bern", "Berlin"}));
    t.B->SetMinimumPopulateDelay(base::TimeSpan(pause.count() * base::TimeSpan::TicksPerMillisecond));
    t.Fokus();
    int fuellungen = 0;
    auto abo = t.B->Populating().Abonniere([&](AutoCompleteBox&, PopulatingEventArgs& a) {
      ++fuellungen;
      // Without a delay there is one fill per letter, each with a different search text, so the
      // text is only checked in the delayed case.
      if (pause > 0ms) {
        EXPECT_EQ(a.Suchtext, "Ber");
      }
    });
    for (const char* z : {"B", "e", "r"}) {
      t.Tippe(z);
      // 100 ms between letters is shorter than the 300 ms delay, so each new letter arrives while
      // the wait is still running.
      t.Vergehe(100ms);
    }
    if (pause == 0ms) {
      EXPECT_EQ(fuellungen, 3);
      EXPECT_TRUE(t.B->IsDropDownOpen());
      continue;
    }
    // The letters came at 0, 100 and 200 ms and the clock now stands at 300. A wait counted from
    // the first letter would have ended here; no fill shows that each letter starts it again.
    EXPECT_EQ(fuellungen, 0);
    // 299 ms after the last letter, one short of the delay. The next step of 1 ms reaches it
    // exactly.
    t.Vergehe(199ms);
    EXPECT_EQ(fuellungen, 0);
    t.Vergehe(1ms);
    EXPECT_EQ(fuellungen, 1);
    EXPECT_TRUE(t.B->IsDropDownOpen());
    // The timer fires once per pause and does not repeat.
    t.Vergehe(1000ms);
    EXPECT_EQ(fuellungen, 1);
  }
}

TEST(AutoCompleteBox, ErgaenzenUndRuecktaste) {
  Boxbaum<> t;
  t.B->SetItemsSource(Woerter({"Berlin", "Bern"}));
  // Completion takes the first hit in source order, which is why Berlin stands before Bern in the
  // source.
  t.B->SetIsTextCompletionEnabled(true);
  t.Fokus();
  t.Tippe("be");
  EXPECT_EQ(t.Feld(), "Berlin");
  EXPECT_EQ(t.B->Text(), "Berlin");
  // The two typed characters stay outside the selection and the four added ones are selected, so
  // the next key overwrites them: 2 + 4 = 6, the length of Berlin.
  EXPECT_EQ(t.B->Textteil()->SelectionStart(), 2);
  EXPECT_EQ(t.B->Textteil()->SelectionLength(), 4);
  EXPECT_EQ(t.B->SelectedItem()->ToString(), "Berlin");
  // Das B kam mit der Ergänzung; die Rücktaste nimmt die Auswahl weg und ergänzt nicht wieder.
  t.Taste(Key::Back);
  EXPECT_EQ(t.Feld(), "Be");
  EXPECT_EQ(t.B->Text(), "Be");
  EXPECT_EQ(t.B->SelectedItem(), nullptr);
  t.Tippe("r");
  EXPECT_EQ(t.Feld(), "Berlin");
  // The n replaces the selected "lin", which gives Bern. That is now a full match, so Bern becomes
  // the selected element.
  t.Tippe("n");
  EXPECT_EQ(t.Feld(), "Bern");
  EXPECT_EQ(t.B->SelectedItem()->ToString(), "Bern");
  // With no hits left the popup closes, but the typed text stays as it is.
  t.Tippe("x");
  EXPECT_EQ(t.Feld(), "Bernx");
  EXPECT_EQ(t.B->Treffer()->Count(), 0);
  EXPECT_FALSE(t.B->IsDropDownOpen());
}

TEST(AutoCompleteBox, TastenOffenUndZu) {
  Boxbaum<> t;
  t.B->SetItemsSource(Woerter({"Bern", "Berlin", "Adler"}));
  t.Fokus();
  t.Tippe("Be");
  ASSERT_TRUE(t.B->IsDropDownOpen());
  EXPECT_EQ(t.log, "pop");
  // Unten hebt den ersten Treffer hervor und schreibt seinen Text, ohne zu schliessen.
  EXPECT_TRUE(t.Taste(Key::Down));
  EXPECT_EQ(t.B->Listenteil()->SelectedIndex(), 0);
  EXPECT_EQ(t.Feld(), "Bern");
  EXPECT_TRUE(t.B->HatHervorgehobenen());
  EXPECT_TRUE(t.Taste(Key::Down));
  EXPECT_TRUE(t.Taste(Key::Down));  // am Ende geklemmt
  // There are two hits, so index 1 is the last. Three presses of Down lead to 0, 1 and 1.
  EXPECT_EQ(t.B->Listenteil()->SelectedIndex(), 1);
  EXPECT_EQ(t.Feld(), "Berlin");
  EXPECT_TRUE(t.Taste(Key::Up));
  EXPECT_EQ(t.Feld(), "Bern");
  // Escape bringt den getippten Text zurück und schliesst.
  EXPECT_TRUE(t.Taste(Key::Escape));
  EXPECT_FALSE(t.B->IsDropDownOpen());
  // The box keeps the typed text apart from the text that the arrow keys write; otherwise Berlin
  // or Bern would remain here.
  EXPECT_EQ(t.Feld(), "Be");
  EXPECT_EQ(t.B->SelectedItem(), nullptr);
  EXPECT_FALSE(t.Taste(Key::Escape));  // zu: nicht behandelt
  // F4 öffnet und schliesst, mit jeder Umschalttaste.
  EXPECT_TRUE(t.Taste(Key::F4, ModifierKeys::Alt));
  EXPECT_TRUE(t.B->IsDropDownOpen());
  EXPECT_TRUE(t.Taste(Key::F4));
  EXPECT_FALSE(t.B->IsDropDownOpen());
  // Enter behält das Element und schliesst.
  t.Taste(Key::Down);
  ASSERT_TRUE(t.B->IsDropDownOpen());
  t.Taste(Key::Down);
  t.Taste(Key::Down);
  EXPECT_TRUE(t.Taste(Key::Enter));
  EXPECT_FALSE(t.B->IsDropDownOpen());
  EXPECT_EQ(t.B->SelectedItem()->ToString(), "Berlin");
  EXPECT_EQ(t.Feld(), "Berlin");
  // The caret stands behind the last of the six characters.
  EXPECT_EQ(t.B->Textteil()->CaretIndex(), 6);
  // Tab schliesst und bleibt unbehandelt; der Fokus geht weiter.
  t.Taste(Key::Down);
  ASSERT_TRUE(t.B->IsDropDownOpen());
  t.Taste(Key::Tab);
  EXPECT_FALSE(t.B->IsDropDownOpen());
  EXPECT_EQ(t.F->Eingabe().Fokus(), t.anderes.get());
}

TEST(AutoCompleteBox, AbgebrochenesAufUndZuklappen) {
  Boxbaum<> t;
  t.B->SetItemsSource(Woerter({"Bern"}));
  t.Fokus();
  bool aufHalten = true, zuHalten = false;
  // The handlers copy the flags captured by reference, so the test switches the veto on and off by
  // assigning a variable.
  auto a1 =
      t.B->DropDownOpening().Abonniere([&](AutoCompleteBox&, CancelEventArgs& a) { a.Cancel = aufHalten; });
  auto a2 =
      t.B->DropDownClosing().Abonniere([&](AutoCompleteBox&, CancelEventArgs& a) { a.Cancel = zuHalten; });
  t.Tippe("B");
  EXPECT_FALSE(t.B->IsDropDownOpen());
  // Property and popup are checked separately: after a veto neither may run ahead of the other.
  EXPECT_FALSE(t.B->Popupteil()->IsOpen());
  aufHalten = false;
  t.Taste(Key::F4);
  ASSERT_TRUE(t.B->IsDropDownOpen());
  EXPECT_TRUE(Hat(t.B->AutomationDaten().Zustand(), AutomationZustand::Aufgeklappt));
  zuHalten = true;
  // A refused close has to leave the property true as well, not just the popup open.
  t.Taste(Key::F4);
  EXPECT_TRUE(t.B->IsDropDownOpen());
  EXPECT_TRUE(t.B->Popupteil()->IsOpen());
  zuHalten = false;
  // Closing from code passes through the same DropDownClosing event, so the veto has to be lifted
  // first.
  t.B->SetIsDropDownOpen(false);
  EXPECT_FALSE(t.B->Popupteil()->IsOpen());
  EXPECT_FALSE(Hat(t.B->AutomationDaten().Zustand(), AutomationZustand::Aufgeklappt));
}

TEST(AutoCompleteBox, FokusUndPopup) {
  Boxbaum<> t;
  t.B->SetItemsSource(Woerter({"Bern", "Berlin"}));
  t.Fokus();
  // Focusing the box puts the focus on its inner text part, not on the box itself.
  EXPECT_EQ(t.F->Eingabe().Fokus(), t.B->Textteil().get());
  t.Tippe("B");
  ASSERT_TRUE(t.B->IsDropDownOpen());
  // Der Fokus geht in die Liste im Popup: offen bleiben.
  t.B->Listenteil()->SetValue(UIElement::FocusableProperty, true);
  t.F->Eingabe().Fokussiere(t.B->Listenteil().get());
  t.Ordne();
  EXPECT_TRUE(t.B->IsDropDownOpen());
  // Ein Element ausserhalb schliesst.
  t.F->Eingabe().Fokussiere(t.anderes.get());
  t.Ordne();
  EXPECT_FALSE(t.B->IsDropDownOpen());
  // Schliesst das Popup von sich aus, folgt die Box.
  t.Fokus();
  t.Taste(Key::F4);
  ASSERT_TRUE(t.B->IsDropDownOpen());
  // Clearing the log leaves only what the close itself records: a single entry, so the close is
  // not reported twice.
  t.log.clear();
  t.B->Popupteil()->SetIsOpen(false);
  EXPECT_FALSE(t.B->IsDropDownOpen());
  EXPECT_EQ(t.log, "c");
}

TEST(AutoCompleteBox, KlickInDieListeUebernimmt) {
  Boxbaum<> t;
  t.B->SetItemsSource(Woerter({"Bern", "Berlin"}));
  t.Fokus();
  t.Tippe("B");
  ASSERT_TRUE(t.B->IsDropDownOpen());
  // Row 1 is Berlin, since the hits keep the source order.
  Ref<UIElement> zeile = t.B->Listenteil()->Generator().ContainerFromIndex(1);
  ASSERT_TRUE(zeile);
  // Pointer events carry root coordinates, so the point 5, 5 inside the row has to be converted
  // first.
  const auto p = zeile->LokalZuWurzel().Transform(5, 5);
  t.F->Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerGedrueckt, 1, ZeigerArt::Maus, ZeigerTasten::Links,
                                     ZeigerTasten::Links, ModifierKeys::None, 0, p.X, p.Y, 0.5f));
  t.F->Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerLosgelassen, 1, ZeigerArt::Maus, ZeigerTasten::Keine,
                                     ZeigerTasten::Links, ModifierKeys::None, 0, p.X, p.Y, 0.5f));
  t.Ordne();
  EXPECT_FALSE(t.B->IsDropDownOpen());
  EXPECT_EQ(t.B->SelectedItem()->ToString(), "Berlin");
  EXPECT_EQ(t.Feld(), "Berlin");
  // After the click the focus is on the text part, so typing can go on at once.
  EXPECT_EQ(t.F->Eingabe().Fokus(), t.B->Textteil().get());
}

TEST(AutoCompleteBox, BeobachteteQuelle) {
  Boxbaum<> t;
  auto quelle = Woerter({"Bern"});
  t.B->SetItemsSource(quelle);
  t.Fokus();
  t.Tippe("B");
  ASSERT_TRUE(t.B->IsDropDownOpen());
  // A change on the UI thread takes effect at once, without Ordne. Basel matches the current
  // search text B and is appended.
  quelle->Add(Neu<Zeichenkette>("Basel"));
  EXPECT_EQ(Texte(*t.B->Treffer()), (std::vector<std::string>{"Bern", "Basel"}));
  EXPECT_EQ(t.B->Listenteil()->Items().Count(), 2);
  EXPECT_EQ(t.B->AutomationDaten().HelpText(), "2 Vorschläge");

  // Von einem fremden Thread: neu gelesen erst auf dem UI-Thread.
  auto folge = Neu<Folge>(3);
  folge->Einerlei = Neu<Zeichenkette>("Bonn");
  t.B->SetItemsSource(folge);
  // The new source is searched with the text already typed, and Bonn matches B at each position.
  EXPECT_EQ(t.B->Treffer()->Count(), 3);
  // Changing the length tells the box nothing; only the Reset that follows can make it read again.
  folge->Laenge = 5;
  std::thread([&] { folge->Sende(NotifyCollectionChangedEventArgs::Reset()); }).join();
  // The join guarantees that the notification has already been sent. A count still at 3 shows that
  // the other thread did not read the source itself; Ordne then runs the deferred reading.
  EXPECT_EQ(t.B->Treffer()->Count(), 3);
  t.Ordne();
  EXPECT_EQ(t.B->Treffer()->Count(), 5);
  EXPECT_EQ(folge->OffeneLaeufe, 0);

  // Die alte Quelle ist abbestellt, die Box hängt an keiner, wenn sie stirbt.
  EXPECT_FALSE(quelle->CollectionChanged().HatAbonnenten());
  EXPECT_TRUE(folge->CollectionChanged().HatAbonnenten());
  t.B->SetItemsSource(nullptr);
  EXPECT_FALSE(folge->CollectionChanged().HatAbonnenten());
  // Subscribed again on purpose, so that the check after the box's death has a subscription that
  // must disappear.
  t.B->SetItemsSource(folge);
  // The weak reference does not keep the box alive. The tree and t.B hold strong ones, and both
  // have to be released before it can expire.
  Schwach<AutoCompleteBox> schwach = t.B;
  t.inhalt->Children().Clear();
  t.B.reset();
  t.Ordne();
  EXPECT_TRUE(schwach.expired());
  EXPECT_FALSE(folge->CollectionChanged().HatAbonnenten());
}

TEST(AutoCompleteBox, ScheiterndeQuelleUndTexte) {
  // Created before the source is set, because the reading error is reported during SetItemsSource.
  Fehlersenke senke;
  auto b = Neu<AutoCompleteBox>();
  auto folge = Neu<Folge>(10);
  folge->WirftNach = 4;
  b->SetItemsSource(folge);
  EXPECT_EQ(senke.Anzahl(), 1u);
  // The elements read before the error are kept: 4 of 10. The enumeration has to be closed all the
  // same.
  EXPECT_EQ(b->AbzugAnzahl(), 4);
  EXPECT_EQ(folge->OffeneLaeufe, 0);
  b->SetMinimumPrefixLength(0);
  // Going through x makes the following empty text a real change, and with minimum length 0 it
  // searches and finds all four elements.
  b->SetText("x");
  b->SetText("");
  EXPECT_EQ(b->Treffer()->Count(), 4);
  // Ein Handler, der wirft, wird gemeldet; die Box macht weiter.
  auto abo = b->Populated().Abonniere([](AutoCompleteBox&) { throw std::runtime_error("Handler"); });
  b->SetText("1");
  // One report from the source plus one from the handler.
  EXPECT_EQ(senke.Anzahl(), 2u);
  EXPECT_EQ(b->Treffer()->Count(), 1);
}

TEST(AutoCompleteBox, LangeQuelle) {
  auto b = Neu<AutoCompleteBox>();
  auto folge = Neu<Folge>(150000);
  folge->Einerlei = Neu<Zeichenkette>("Wort");
  b->SetItemsSource(folge);
  // Two limits apply in turn: 150000 elements are cut to 100000 in the snapshot, and 10000 of
  // those at most become hits.
  EXPECT_EQ(b->AbzugAnzahl(), 100000);
  b->SetText("w");
  EXPECT_EQ(b->Treffer()->Count(), 10000);
  EXPECT_EQ(b->AutomationDaten().HelpText(), "10000 Vorschläge");
  // Ein kürzerer Abzug behält die Felder, solange sie nicht viel zu gross sind.
  const std::size_t platz = b->AbzugPlatz();
  b->SetItemsSource(Neu<ObservableCollection>(std::vector<ObjektRef>(30000, folge->Einerlei)));
  EXPECT_EQ(b->AbzugAnzahl(), 30000);
  // 30000 elements need far less than the space kept for 100000, yet the capacity stays the same.
  // Only the drop to 2 elements gives the memory back.
  EXPECT_EQ(b->AbzugPlatz(), platz);
  auto klein = Woerter({"a", "b"});
  b->SetItemsSource(klein);
  EXPECT_EQ(b->AbzugAnzahl(), 2);
  EXPECT_LE(b->AbzugPlatz(), 64u);
}

}  // namespace
}  // namespace velmor::ui::test
