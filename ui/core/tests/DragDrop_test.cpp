// Ziehen und Ablegen: Effekte nach Umschalttasten und Erlaubtem, die Ereignispaare auf den Zielen,
// Ablehnungen von DoDragDrop, Escape, das Verlassen des Fensters (Übergabe an einen Host, der von
// einem anderen Thread antwortet, oder Abbruch ohne Systemformat), das Ziehbild und Ablagen vom Host.

#include "ui/core/DragDrop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "base/Fehler.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/FrameworkElement.h"
#include "ui/core/IHostZiehen.h"
#include "ui/core/OverlayEbene.h"
#include "ui/core/tests/Eingabebaum.h"
#include "ui/core/tests/Fehlersenke.h"

namespace velmor::ui::test {
namespace {

// The left button counts as still down and no button as changed, which is what a move during a
// drag looks like; the release in PaareZielwechselUndAblegen passes the two the other way round.
EingabeEreignis Zug(double x, double y, ModifierKeys m = ModifierKeys::None, std::uint32_t id = 1) {
  return EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, id, ZeigerArt::Maus, ZeigerTasten::Links,
                                 ZeigerTasten::Keine, m, 0, x, y, 0.5f);
}

Ref<DataObject> Text(std::string_view t = "hallo") {
  auto d = std::make_shared<DataObject>();
  d->SetText(t);
  return d;
}

// Der Eingabebaum mit A und C als Ablagezielen; jedes Ziehereignis kommt ins Protokoll Zieh.
struct Ziehbaum : Eingabebaum {
  // Entries read "name:event" in order of delivery. NimmZieh empties the log, so an expectation
  // covers only what happened since the previous call.
  std::vector<std::string> Zieh;
  // Optional hook that runs inside PreviewDragOver, before DragOver reaches the same target. The
  // handlers look it up when they fire, so a test can set it at any time after construction; while
  // it is empty, Effects stays as the drag proposed it.
  std::function<void(UIElement&, DragEventArgs&)> BeiOver;

  // The handlers capture this, so the tree has to stay at the address where it was built.
  Ziehbaum() {
    A->SetValue(UIElement::AllowDropProperty, true);
    C->SetValue(UIElement::AllowDropProperty, true);
    // Spelling out std::pair in the first entry fixes the element type of the list; the plain
    // braces after it could not be deduced alone. The deduced pair holds a const char* to a
    // literal, so capturing it by value in the handler is enough.
    for (auto* k : {W.get(), A.get(), B.get(), C.get()})
      for (auto [ereignis, was] : {std::pair{UIElement::PreviewDragEnterEvent, "PreviewDragEnter"},
                                   {UIElement::DragEnterEvent, "DragEnter"},
                                   {UIElement::PreviewDragOverEvent, "PreviewDragOver"},
                                   {UIElement::DragOverEvent, "DragOver"},
                                   {UIElement::PreviewDragLeaveEvent, "PreviewDragLeave"},
                                   {UIElement::DragLeaveEvent, "DragLeave"},
                                   {UIElement::PreviewDropEvent, "PreviewDrop"},
                                   {UIElement::DropEvent, "Drop"}})
        k->AddHandler(ereignis,
                      RoutedEventHandler<DragEventArgs>([this, was](VelmorObject& s, DragEventArgs& a) {
                        // The events are routed, so a handler on one element also sees events
                        // aimed at another. Only the element the event is meant for logs it;
                        // otherwise one DragEnter on C could show up again under the elements on
                        // its route.
                        if (a.Source.get() != &s)
                          return;
                        Zieh.push_back(Namen[&s] + ":" + was);
                        // The comparison goes through string_view because two const char* would
                        // compare addresses, not text.
                        if (BeiOver && std::string_view(was) == "PreviewDragOver")
                          BeiOver(static_cast<UIElement&>(s), a);
                      }),
                      true);
  }

  // Presses first, because DoDragDrop refuses to start without a button down. The drag finds its
  // first target at once, so the log already holds four entries for A on return and tests drain it
  // before checking later moves. The default for daten is evaluated per call, so two drags do not
  // share a DataObject. A refused start comes back as an empty pointer.
  std::shared_ptr<ZiehVorgang> Beginne(DragDropEffects erlaubt = DragDropEffects::All,
                                       Ref<DataObject> daten = Text(), double x = 70, double y = 70) {
    V.Verarbeite(Druck(x, y));
    return DragDrop::DoDragDrop(B.get(), daten, erlaubt, nullptr);
  }
  std::vector<std::string> NimmZieh() { return std::exchange(Zieh, {}); }
};

TEST(DragDrop, EffekteNachUmschalttastenUndErlaubtem) {
  using D = DragDropEffects;
  using M = ModifierKeys;
  // Modifiers pick a wish, the allowed set limits it, and one effect is left. Control with All
  // gives Copy, but with only Move allowed it falls back to Move. Control and Shift with Link|Move
  // give Link; with only Copy allowed they give Copy. A handler's choice gets no such fallback:
  // Copy where only Link is allowed ends as None, while Copy|Link under All is narrowed to Copy.
  struct Fall {
    M mod;
    D erlaubt;
    D handler;  // None: der Handler lässt Effects stehen
    D erwartet;
  } const faelle[] = {
      {M::None, D::All, D::None, D::Move},
      {M::Control, D::All, D::None, D::Copy},
      {M::Control, D::Move, D::None, D::Move},
      {M::Control | M::Shift, D::Link | D::Move, D::None, D::Link},
      {M::Control | M::Shift, D::Copy, D::None, D::Copy},
      {M::Shift, D::Copy | D::Link, D::None, D::Copy},
      {M::None, D::All, D::Copy | D::Link, D::Copy},
      {M::None, D::Link, D::Copy, D::None},  // nicht erlaubt
      {M::None, D::None, D::None, D::None},
  };
  for (const auto& f : faelle) {
    Ziehbaum t;
    // Installed before Beginne, since starting the drag already raises PreviewDragOver on A.
    if (f.handler != D::None)
      t.BeiOver = [&](UIElement&, DragEventArgs& a) { a.Effects = f.handler; };
    auto z = t.Beginne(f.erlaubt);
    ASSERT_TRUE(z);
    // The modifiers travel with the move itself, so the effect is worked out anew here, over C,
    // and not taken from the start of the drag.
    t.V.Verarbeite(Zug(150, 50, f.mod));
    EXPECT_EQ(z->Effekt(), f.erwartet) << FlaggenText(f.mod) << " / " << FlaggenText(f.erlaubt);
    z->Abbrechen();
  }
}

// Follows one drag from start to drop. On a change of target the old one gets its leave pair
// before the new one gets enter and over; the drop then replaces the leave, so C sees no DragLeave
// at the end.
TEST(DragDrop, PaareZielwechselUndAblegen) {
  Ziehbaum t;
  auto z = t.Beginne(DragDropEffects::Copy | DragDropEffects::Move);
  ASSERT_TRUE(z);
  EXPECT_EQ(t.V.LokalesZiehen(), z);
  // Der Druck lag auf B in A: A ist sofort das Ziel.
  EXPECT_EQ(t.NimmZieh(), (std::vector<std::string>{"A:PreviewDragEnter", "A:DragEnter", "A:PreviewDragOver",
                                                    "A:DragOver"}));
  // Without modifiers Copy|Move resolves to Move; the next move holds Control, which turns the
  // same allowed set into Copy and changes the cursor with it.
  EXPECT_EQ(t.V.AktuellerCursor(), Cursors::ZiehenVerschieben());
  t.Nimm();
  t.V.Verarbeite(Zug(150, 50, ModifierKeys::Control));
  EXPECT_EQ(t.NimmZieh(), (std::vector<std::string>{"A:PreviewDragLeave", "A:DragLeave", "C:PreviewDragEnter",
                                                    "C:DragEnter", "C:PreviewDragOver", "C:DragOver"}));
  EXPECT_TRUE(t.Nimm().empty()) << "Zeigerereignisse laufen am Ziehen vorbei";
  EXPECT_EQ(t.V.AktuellerCursor(), Cursors::ZiehenKopieren());

  std::vector<DragDropEffects> beendet;
  auto abo = z->Beendet().Abonniere([&](ZiehVorgang&, DragDropEffects e) { beendet.push_back(e); });
  // Fetched while the drag is still running, to show that a task handed out earlier is completed
  // by the drop.
  auto ergebnis = z->Ergebnis();
  // Control is still held on release, so the drop keeps Copy. The position equals that of the last
  // move, and no further over pair comes before the drop.
  EXPECT_TRUE(t.V.Verarbeite(EingabeEreignis::Zeiger(EingabeArt::ZeigerLosgelassen, 1, ZeigerArt::Maus,
                                                     ZeigerTasten::Keine, ZeigerTasten::Links,
                                                     ModifierKeys::Control, 0, 150, 50, 0)));
  EXPECT_EQ(t.NimmZieh(), (std::vector<std::string>{"C:PreviewDrop", "C:Drop"}));
  EXPECT_EQ(beendet, (std::vector<DragDropEffects>{DragDropEffects::Copy}));
  ASSERT_TRUE(ergebnis.IstFertig());
  EXPECT_EQ(ergebnis.Ergebnis(), DragDropEffects::Copy);
  EXPECT_FALSE(t.V.LokalesZiehen());
  // The hover state was not updated by events during the drag, yet it must be right as soon as the
  // drag ends, without waiting for another move.
  EXPECT_EQ(t.V.ZeigerUeber(1), t.C.get());
  EXPECT_EQ(t.V.AktuellerCursor(), Cursors::Arrow());
  z->Abbrechen();  // nach dem Ende ohne Wirkung
  EXPECT_EQ(beendet.size(), 1u);
  EXPECT_TRUE(t.NimmZieh().empty());
}

// Handling the preview suppresses DragOver, which is why C:DragOver is absent from the expected
// list. The Link set in the preview still decides both effect and cursor.
TEST(DragDrop, BehandeltesPreviewDragOverEntscheidetTrotzdem) {
  Ziehbaum t;
  t.BeiOver = [](UIElement&, DragEventArgs& a) {
    a.Effects = DragDropEffects::Link;
    a.Handled = true;
  };
  auto z = t.Beginne();
  t.NimmZieh();
  t.V.Verarbeite(Zug(150, 50));
  EXPECT_EQ(t.NimmZieh(), (std::vector<std::string>{"A:PreviewDragLeave", "A:DragLeave", "C:PreviewDragEnter",
                                                    "C:DragEnter", "C:PreviewDragOver"}));
  EXPECT_EQ(z->Effekt(), DragDropEffects::Link);
  EXPECT_EQ(t.V.AktuellerCursor(), Cursors::ZiehenVerknuepfen());
}

// All effects are allowed here, but the handler sets None. Releasing over such a target must not
// raise Drop; the target gets the leave pair instead, so it can undo what it showed on enter.
TEST(DragDrop, LoslassenOhneEffektLoestDasVerlassenAus) {
  Ziehbaum t;
  t.BeiOver = [](UIElement&, DragEventArgs& a) { a.Effects = DragDropEffects::None; };
  auto z = t.Beginne();
  t.V.Verarbeite(Zug(150, 50));
  EXPECT_EQ(t.V.AktuellerCursor(), Cursors::Von(CursorArt::No));
  t.NimmZieh();
  t.V.Verarbeite(Los(150, 50));
  EXPECT_EQ(t.NimmZieh(), (std::vector<std::string>{"C:PreviewDragLeave", "C:DragLeave"}));
  EXPECT_EQ(z->Endeffekt(), DragDropEffects::None);
}

// Refusals that depend on the state return an empty pointer, while null arguments throw. The steps
// build on each other: no pointer seen yet, then a pointer without a button, then a drag that
// stays running for the checks after it.
TEST(DragDrop, DoDragDropLehntAb) {
  Ziehbaum t;
  EXPECT_FALSE(DragDrop::DoDragDrop(t.B.get(), Text(), DragDropEffects::All, nullptr)) << "kein Zeiger";
  t.V.Verarbeite(Zeig(EingabeArt::ZeigerBewegt, 70, 70));
  EXPECT_FALSE(DragDrop::DoDragDrop(t.B.get(), Text(), DragDropEffects::All, nullptr)) << "keine Taste unten";
  auto z = t.Beginne();
  ASSERT_TRUE(z);
  EXPECT_FALSE(DragDrop::DoDragDrop(t.C.get(), Text(), DragDropEffects::All, nullptr)) << "zweites Ziehen";
  auto allein = NeuerKnoten(0, 0, 10, 10);
  EXPECT_FALSE(DragDrop::DoDragDrop(allein.get(), Text(), DragDropEffects::All, nullptr)) << "kein Fenster";
  // Returns the parameter name carried by the exception, or an empty string if nothing was thrown,
  // so a missing check fails as a plain text difference. Exceptions of other types pass through
  // and fail the test.
  const auto parameter = [](const std::function<void()>& f) {
    try {
      f();
    } catch (const base::ArgumentNullFehler& e) {
      return e.Parameter();
    }
    return std::string();
  };
  // The drag from above is still running, so these throws also show that arguments are checked
  // before the refusal of a second drag.
  EXPECT_EQ(parameter([&] { DragDrop::DoDragDrop(nullptr, Text(), DragDropEffects::All, nullptr); }),
            "quelle");
  EXPECT_EQ(parameter([&] { DragDrop::DoDragDrop(t.B.get(), nullptr, DragDropEffects::All, nullptr); }),
            "daten");
  EXPECT_EQ(
      parameter([&] { ZiehenBeginntEventArgs(nullptr, std::make_shared<std::vector<std::any>>(), {}); }),
      "daten");
  EXPECT_EQ(parameter([&] { ZiehenBeginntEventArgs(Text(), nullptr, {}); }), "eintraege");
}

TEST(DragDrop, FangWirdBeimBeginnGeloest) {
  Ziehbaum t;
  // Pressed by hand instead of through Beginne, because the capture has to be taken between the
  // press and the start of the drag.
  t.V.Verarbeite(Druck(70, 70));
  ASSERT_TRUE(t.V.Fange(t.B.get(), 1));
  t.Nimm();
  auto z = DragDrop::DoDragDrop(t.B.get(), Text(), DragDropEffects::All, nullptr);
  ASSERT_TRUE(z);
  EXPECT_EQ(t.Nimm(), (std::vector<std::string>{"B:PointerCaptureLost"}));
  EXPECT_EQ(t.V.Fang(1), nullptr);
}

// The second Escape is the counter-check: with the drag over, the same key reaches the handler and
// tasten becomes 1, so the earlier 0 means the drag swallowed the key and not that the handler was
// deaf.
TEST(DragDrop, EscapeBrichtAbOhneTastenereignis) {
  Ziehbaum t;
  std::int32_t tasten = 0;
  t.W->AddHandler(UIElement::PreviewKeyDownEvent,
                  RoutedEventHandler<KeyEventArgs>([&](VelmorObject&, KeyEventArgs&) { ++tasten; }), true);
  auto z = t.Beginne();
  t.V.Verarbeite(Zug(150, 50));
  t.NimmZieh();
  EXPECT_TRUE(t.V.Verarbeite(Taste(Key::Escape)));
  EXPECT_EQ(t.NimmZieh(), (std::vector<std::string>{"C:PreviewDragLeave", "C:DragLeave"}));
  EXPECT_FALSE(z->Laeuft());
  EXPECT_EQ(z->Endeffekt(), DragDropEffects::None);
  EXPECT_EQ(tasten, 0);
  t.V.Verarbeite(Taste(Key::Escape));
  EXPECT_EQ(tasten, 1);
}

// Ein Host, der das Ziehen von einem anderen Thread beendet.
struct Testhost : IHostZiehen {
  bool Kann = true;
  // Makes the call itself throw. AntwortFehler is the other kind of failure: the call succeeds and
  // the returned task fails later.
  bool Scheitert = false;
  DragDropEffects Antwort = DragDropEffects::Copy;
  std::exception_ptr AntwortFehler;
  std::int32_t Aufrufe = 0;
  // A jthread joins when it is destroyed or replaced, so the answering thread does not outlive the
  // host. It works on copies of the answer and the error, not on the host's fields.
  std::jthread Antworter;

  bool KannZiehen() override { return Kann; }
  // Deliberately a plain function and not a coroutine: its exceptions leave the call at once
  // instead of being stored in the task, which the case "Aufruf scheitert" depends on.
  base::Aufgabe<DragDropEffects> ZieheHinausAsync(const Ref<DataObject>& daten, DragDropEffects) override {
    if (!daten)
      throw base::ArgumentNullFehler("daten");
    // Counted before the failure below, so a call that throws still shows up as one call.
    ++Aufrufe;
    if (Scheitert)
      throw base::UngueltigeOperationFehler("Das System kann das Ziehen nicht beginnen.");
    base::AufgabenQuelle<DragDropEffects> quelle;
    // The copy of quelle in the thread and the original here refer to the same task, so the caller
    // holds the task while the other thread completes it a few milliseconds later.
    Antworter = std::jthread([quelle, antwort = Antwort, fehler = AntwortFehler]() mutable {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      if (fehler)
        quelle.SetzeFehler(fehler);
      else
        quelle.SetzeErgebnis(antwort);
    });
    return quelle.Aufgabe();
  }
};

// Declare it before the tree: locals are destroyed in reverse order, so the dispatcher then ends
// last. Dispose has to run because a thread may have only one dispatcher, and the table test
// creates a new one per row.
struct MitDispatcher {
  std::shared_ptr<Dispatcher> D = Dispatcher::Erzeuge();
  ~MitDispatcher() { D->Dispose(); }
  // Runs queued work on the calling thread until the condition holds. After ten seconds it gives
  // up without reporting anything, so callers check the state themselves afterwards.
  void WarteAuf(const std::function<bool()>& fertig) {
    const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fertig() && std::chrono::steady_clock::now() < frist) {
      D->Abarbeiten(DispatcherPrioritaet::Hintergrund);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

TEST(DragDrop, UebergabeAnDenHostEndetAufDemUiThread) {
  // The host's answer is cut down to what the drag allowed: Link|Copy against Copy|Move leaves
  // Copy. Either kind of failure ends the drag with None and reports one error to the sink.
  struct Fall {
    const char* name;
    DragDropEffects antwort;
    bool antwortFehler;
    bool scheitert;
    DragDropEffects erwartet;
  } const faelle[] = {
      {"Kopie", DragDropEffects::Copy, false, false, DragDropEffects::Copy},
      {"Verknüpfung nicht erlaubt", DragDropEffects::Link | DragDropEffects::Copy, false, false,
       DragDropEffects::Copy},
      {"Aufgabe scheitert", DragDropEffects::Move, true, false, DragDropEffects::None},
      {"Aufruf scheitert", DragDropEffects::Move, false, true, DragDropEffects::None},
  };
  for (const auto& f : faelle) {
    MitDispatcher md;
    Ziehbaum t;
    auto host = std::make_shared<Testhost>();
    host->Antwort = f.antwort;
    host->Scheitert = f.scheitert;
    if (f.antwortFehler)
      host->AntwortFehler = std::make_exception_ptr(base::UngueltigeOperationFehler("weg"));
    t.V.ZiehenHinaus = host;
    Fehlersenke senke;
    auto z = t.Beginne(DragDropEffects::Copy | DragDropEffects::Move);
    std::thread::id endeThread;
    std::int32_t enden = 0;
    auto abo2 = z->Beendet().Abonniere([&](ZiehVorgang&, DragDropEffects) {
      endeThread = std::this_thread::get_id();
      ++enden;
    });
    t.V.Verarbeite(Zug(150, 50));
    t.NimmZieh();
    EXPECT_TRUE(t.V.Verarbeite(Zug(250, 50)));  // hinaus
    EXPECT_EQ(host->Aufrufe, 1) << f.name;
    EXPECT_EQ(t.NimmZieh(), (std::vector<std::string>{"C:PreviewDragLeave", "C:DragLeave"})) << f.name;
    // If the call itself threw, the drag is already over at this point and there is no handed-over
    // phase to look at.
    if (!f.scheitert) {
      EXPECT_TRUE(z->Uebergeben());
      EXPECT_EQ(t.V.AktuellerCursor(), Cursors::Von(CursorArt::No));
      EXPECT_TRUE(t.V.Verarbeite(Zug(150, 50)));  // verschluckt
      EXPECT_TRUE(t.NimmZieh().empty());
      // The answer is set on the host's thread, but the drag ends only when this thread works
      // through its dispatcher; without the wait it would still be running.
      md.WarteAuf([&] { return !z->Laeuft(); });
    }
    EXPECT_FALSE(z->Laeuft()) << f.name;
    EXPECT_EQ(z->Endeffekt(), f.erwartet) << f.name;
    EXPECT_EQ(enden, 1) << f.name;
    EXPECT_EQ(endeThread, std::this_thread::get_id()) << f.name;
    EXPECT_EQ(senke.Anzahl(), (f.antwortFehler || f.scheitert) ? 1u : 0u) << f.name;
    EXPECT_FALSE(t.V.LokalesZiehen());
  }
}

// The sink leaves errors unhandled, so they come out of Verarbeite, but only after the event
// sequence is complete: DragEnter throws on C and the over pair still follows.
TEST(DragDrop, HandlerfehlerUnterbrechenNichtsUndKommenDanach) {
  MitDispatcher md;
  Ziehbaum t;
  Fehlersenke senke(false);
  auto host = std::make_shared<Testhost>();
  t.V.ZiehenHinaus = host;
  bool werfen = true;
  t.C->AddHandler(UIElement::DragEnterEvent,
                  RoutedEventHandler<DragEventArgs>([&](VelmorObject&, DragEventArgs&) {
                    if (werfen)
                      throw std::runtime_error("DragEnter");
                  }));
  t.C->AddHandler(UIElement::DragLeaveEvent,
                  RoutedEventHandler<DragEventArgs>([&](VelmorObject&, DragEventArgs&) {
                    if (werfen)
                      throw std::runtime_error("DragLeave");
                  }));
  auto z = t.Beginne();
  t.NimmZieh();
  EXPECT_THROW(t.V.Verarbeite(Zug(150, 50)), std::runtime_error);
  EXPECT_EQ(t.NimmZieh(), (std::vector<std::string>{"A:PreviewDragLeave", "A:DragLeave", "C:PreviewDragEnter",
                                                    "C:DragEnter", "C:PreviewDragOver", "C:DragOver"}));
  EXPECT_EQ(z->Ziel(), t.C.get());
  // Ein scheiterndes DragLeave hält die Übergabe nicht auf.
  try {
    t.V.Verarbeite(Zug(250, 50));
    ADD_FAILURE();
  } catch (const std::runtime_error& f) {
    EXPECT_STREQ(f.what(), "DragLeave");
  }
  EXPECT_TRUE(z->Uebergeben());
  EXPECT_EQ(host->Aufrufe, 1);
  // Switched off before the wait, so that nothing raised while the dispatcher runs can throw out
  // of WarteAuf.
  werfen = false;
  md.WarteAuf([&] { return !z->Laeuft(); });
  EXPECT_EQ(z->Endeffekt(), DragDropEffects::Copy);
}

// Here the tree goes away while the host still owes its answer. The drag, the subscription and the
// host live outside the inner block, so a second end would still be counted.
TEST(DragDrop, AbbauDerVerwaltungBeendetEinmal) {
  MitDispatcher md;
  Fehlersenke senke;
  auto host = std::make_shared<Testhost>();
  std::shared_ptr<ZiehVorgang> z;
  std::int32_t enden = 0;
  base::Abonnement abo;
  {
    Ziehbaum t;
    t.V.ZiehenHinaus = host;
    z = t.Beginne();
    abo = z->Beendet().Abonniere([&](ZiehVorgang&, DragDropEffects e) {
      ++enden;
      EXPECT_EQ(e, DragDropEffects::None);
    });
    t.V.Verarbeite(Zug(250, 50));
    ASSERT_TRUE(z->Uebergeben());
  }
  EXPECT_FALSE(z->Laeuft());
  EXPECT_EQ(enden, 1);
  // The join guarantees that the answer has been given, and the wait after it runs whatever that
  // queued. The host answers Copy, yet the drag must stay at None with a single end.
  host->Antworter.join();  // die späte Antwort des Hosts
  md.WarteAuf([&] { return md.D->Anzahl() == 0; });
  EXPECT_EQ(enden, 1);
  EXPECT_EQ(z->Endeffekt(), DragDropEffects::None);
}

TEST(DragDrop, OhneSystemformatBrichtVerlassenAb) {
  Ziehbaum t;
  auto host = std::make_shared<Testhost>();
  t.V.ZiehenHinaus = host;
  auto eigen = std::make_shared<DataObject>();
  // The only content is a format of the application's own, so there is nothing to offer the
  // system: the host is present and willing, but must not be called. With text, the same move to
  // 250,50 would hand the drag over.
  eigen->SetData("Liste.Eintraege", 3);
  auto z = t.Beginne(DragDropEffects::All, eigen);
  t.V.Verarbeite(Zug(150, 50));
  t.NimmZieh();
  // Ausserhalb bleibt es beim Bewegen; erst das Verlassen bricht ab.
  t.V.Verarbeite(Zug(250, 50));
  EXPECT_TRUE(z->Laeuft());
  EXPECT_EQ(t.NimmZieh(), (std::vector<std::string>{"C:PreviewDragLeave", "C:DragLeave"}));
  t.V.Verarbeite(Zeig(EingabeArt::ZeigerVerlassen, 250, 50));
  EXPECT_FALSE(z->Laeuft());
  EXPECT_EQ(host->Aufrufe, 0);
  EXPECT_EQ(z->Endeffekt(), DragDropEffects::None);
}

TEST(DragDrop, ZiehbildInDerUeberlagerung) {
  auto inhalt = Neu<FrameworkElement>();
  auto quelle = Neu<FrameworkElement>();
  quelle->SetWidth(50);
  quelle->SetHeight(50);
  quelle->SetHorizontalAlignment(HorizontalAlignment::Left);
  quelle->SetVerticalAlignment(VerticalAlignment::Top);
  inhalt->AddVisualChild(quelle);
  auto w = Fensterwurzel::Erzeuge(inhalt);
  EingabeVerwaltung v{w};
  // The press below is resolved by position, so the 50 by 50 source needs its place from the
  // layout first.
  ASSERT_TRUE(LayoutManager::Aktualisiere(w.get(), 200, 200));
  v.Verarbeite(Druck(10, 10));
  auto bild = Neu<FrameworkElement>();
  auto z = DragDrop::DoDragDrop(quelle.get(), Text(), DragDropEffects::All, bild);
  ASSERT_TRUE(z && z->Bildeintrag());
  const auto eintrag = z->Bildeintrag();
  EXPECT_TRUE(eintrag->IstOffen());
  EXPECT_EQ(eintrag->Besitzer(), quelle);
  EXPECT_DOUBLE_EQ(eintrag->Opacity(), 0.7);
  // The image stays close to the pointer all the time; if it took part in hit testing, it could be
  // found as the target in place of the element beneath it.
  EXPECT_FALSE(eintrag->IsHitTestVisible());
  EXPECT_FALSE(bild->IsHitTestVisible());
  // The image sits two units right of and below the pointer: 10,10 gives 12,12, and the move to
  // 40,30 gives 42,32.
  EXPECT_EQ(eintrag->Position, (graphics::Point{12, 12}));
  v.Verarbeite(Zug(40, 30));
  EXPECT_EQ(eintrag->Position, (graphics::Point{42, 32}));
  v.Verarbeite(Los(40, 30));
  EXPECT_FALSE(eintrag->IstOffen());
  EXPECT_EQ(eintrag->Child(), nullptr);
  EXPECT_EQ(z->Endeffekt(), DragDropEffects::None);
}

TEST(DragDrop, AblagenVomHost) {
  Ziehbaum t;
  using A = EingabeArt;
  // Leaving out the data stands for a host that sends it only once; the drag then keeps what it
  // received last, as the drop of "zwei" below shows.
  const auto ablage = [&](A art, double x, double y, Ref<DataObject> d = nullptr) {
    return t.V.Verarbeite(
        EingabeEreignis::Ablage(art, std::move(d), DragDropEffects::Copy, ModifierKeys::None, 0, x, y));
  };
  EXPECT_TRUE(ablage(A::AblageDarueber, 150, 50, Text("eins")));
  const auto vorgang = t.V.ZiehenVomHost();
  ASSERT_TRUE(vorgang);
  EXPECT_EQ(vorgang->Quelle(), nullptr);
  EXPECT_EQ(vorgang->ZeigerId(), -1);
  EXPECT_EQ(t.NimmZieh(), (std::vector<std::string>{"C:PreviewDragEnter", "C:DragEnter", "C:PreviewDragOver",
                                                    "C:DragOver"}));
  // Without a target the answer is false, but the drag stays open: vorgang is the same object that
  // later ends with Copy.
  EXPECT_FALSE(ablage(A::AblageDarueber, 190, 150));  // kein Ziel unter W
  EXPECT_EQ(t.NimmZieh(), (std::vector<std::string>{"C:PreviewDragLeave", "C:DragLeave"}));
  std::string abgelegt;
  t.C->AddHandler(UIElement::DropEvent,
                  RoutedEventHandler<DragEventArgs>([&](VelmorObject&, DragEventArgs& a) {
                    abgelegt = a.Daten->GetText().value_or("");
                    // The position is relative to the element asked for: the drop at 120,40
                    // becomes 20,40 within C.
                    EXPECT_EQ(a.GetPosition(t.C.get()), (graphics::Point{20, 40}));
                  }));
  EXPECT_TRUE(ablage(A::AblageDarueber, 120, 40, Text("zwei")));
  EXPECT_TRUE(ablage(A::AblageAbgelegt, 120, 40));
  EXPECT_EQ(abgelegt, "zwei");
  EXPECT_EQ(vorgang->Endeffekt(), DragDropEffects::Copy);
  EXPECT_FALSE(t.V.ZiehenVomHost());

  EXPECT_TRUE(ablage(A::AblageDarueber, 150, 50));
  t.NimmZieh();
  EXPECT_FALSE(ablage(A::AblageVerlassen, 0, 0));
  EXPECT_EQ(t.NimmZieh(), (std::vector<std::string>{"C:PreviewDragLeave", "C:DragLeave"}));
  EXPECT_FALSE(t.V.ZiehenVomHost());

  // Während eines lokalen Ziehens zählen Ablagen vom Host nicht.
  auto z = t.Beginne();
  t.NimmZieh();
  // A refusal without side effects: the result is false, no host drag is created, and the targets
  // of the local drag see no events.
  EXPECT_FALSE(ablage(A::AblageDarueber, 150, 50));
  EXPECT_FALSE(t.V.ZiehenVomHost());
  EXPECT_TRUE(t.NimmZieh().empty());
}

}  // namespace
}  // namespace velmor::ui::test
