// Die Peers des Segmentfelds und seiner Zellen am echten Feld im Fenster mit aktivem Baum.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "ui/accessibility/peers/Bereichspeers.h"
#include "ui/accessibility/peers/tests/Peertest.h"
#include "ui/controls/calendar/Kalenderformat.h"
#include "ui/controls/pickers/Segmentfeld.h"
#include "ui/core/Dispatcher.h"

namespace velmor::ui::test {
namespace {

using base::DateTime;

// The two patterns by which a segment can be changed. Used as a mask, so other patterns a cell may
// offer do not affect the comparison.
constexpr auto kAktionen = M::Value | M::RangeValue;

// The pattern splits into 11 segments, counted from 0: weekday, ", ", day, ".", month, ".", year,
// " ", hour, ":", minute. The even indices therefore hold the date parts and the odd ones literal
// text; the tests address cells by these numbers. 31 March 2024 is a Sunday.
Ref<Segmentfeld> Feld() {
  auto feld = Neu<Segmentfeld>();
  feld->SetKalenderformat(Kalenderformat::Fuer("de-CH"));
  feld->SetMuster(std::string("dddd, dd.MM.yyyy HH:mm"));
  feld->SetWert(DateTime::Aus(2024, 3, 31, 10, 5, 0));
  feld->SetWidth(300);
  feld->SetHeight(24);
  return feld;
}

// Turns a missing cell into an exception, so a wrong index fails the test with a message instead
// of dereferencing null.
Segmentzelle& Zelle(Segmentfeld& feld, int index) {
  auto* z = feld.Zelle(index);
  if (!z)
    throw std::runtime_error("keine Zelle");
  return *z;
}

TEST(Segmentpeers, ZellenNachArt) {
  auto feld = Feld();
  Peerfenster f({feld});
  ASSERT_EQ(feld->ZellenAnzahl(), 11);
  EXPECT_EQ(&PeerVon(*feld)->TypVon(), &SegmentfeldPeer::KlassenTyp());
  struct Fall {
    int Index;
    AutomationRolle Rolle;
    const char* Name;
    BarriereMuster Muster;
    // Position among the editable segments, counted from 1; 0 for the weekday, which cannot be
    // edited.
    std::int32_t Stelle;
    double Wert, Minimum, Maximum;
    const char* Text;
  };
  using R = AutomationRolle;
  const std::vector<Fall> faelle = {
      {0, R::Text, "Sonntag", M::Keine, 0, 0, 0, 0, ""},
      {2, R::Drehfeld, "Tag", kAktionen, 1, 31, 1, 31, "31"},
      {4, R::Drehfeld, "Monat", kAktionen, 2, 3, 1, 12, "03"},
      {6, R::Drehfeld, "Jahr", kAktionen, 3, 2024, 1, 9999, "2024"},
      {8, R::Drehfeld, "Stunde", kAktionen, 4, 10, 0, 23, "10"},
      {10, R::Drehfeld, "Minute", kAktionen, 5, 5, 0, 59, "05"},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    auto& zelle = Zelle(*feld, fall.Index);
    EXPECT_EQ(&PeerVon(zelle)->TypVon(), &SegmentzellePeer::KlassenTyp());
    const auto& k = f.Knoten(zelle);
    EXPECT_EQ(k.Rolle, fall.Rolle);
    EXPECT_EQ(k.Name, fall.Name);
    EXPECT_EQ(k.Muster & kAktionen, fall.Muster);
    EXPECT_EQ(k.Stelle, fall.Stelle);
    // Of the 11 segments, five are literal text and one is the weekday, which leaves 5. The
    // weekday cell reports this size as well, although its own position is 0.
    EXPECT_EQ(k.Satzgroesse, 5);
    EXPECT_EQ(Enthaelt(k.Zustand, AutomationZustand::Fokussierbar), fall.Muster != M::Keine);
    // For the weekday the numeric columns of the table are mere fillers and are not compared.
    if (fall.Muster != M::Keine) {
      EXPECT_EQ(k.Bereich.Wert, fall.Wert);
      EXPECT_EQ(k.Bereich.Minimum, fall.Minimum);
      EXPECT_EQ(k.Bereich.Maximum, fall.Maximum);
      EXPECT_EQ(k.Wert, fall.Text);
      EXPECT_FALSE(k.WertNurLesen);
    }
  }
  // Wörtlicher Text hat keine Rolle; der Stand geht über ihn hinweg.
  EXPECT_EQ(PeerVon(Zelle(*feld, 1))->GetRolle(), AutomationRolle::Keine);
  EXPECT_EQ(PeerVon(Zelle(*feld, 1))->GetName(), "");
  EXPECT_EQ(f.Fenster.Knoten(Zelle(*feld, 1)), nullptr);

  // Der Fokus: die Zelle des aktiven Segments, solange das Feld ihn hat.
  EXPECT_EQ(PeerVon(*feld)->GetFokusNachfahre(), nullptr);
  // Focusing a cell through its peer has to change two things: the field's active segment and the
  // descendant the field names as focused. The other cells must not claim the focus at the same
  // time.
  EXPECT_TRUE(PeerVon(Zelle(*feld, 4))->SetFocus());
  EXPECT_EQ(feld->Aktiv(), 4);
  EXPECT_EQ(PeerVon(*feld)->GetFokusNachfahre(), PeerVon(Zelle(*feld, 4)));
  EXPECT_TRUE(Enthaelt(PeerVon(Zelle(*feld, 4))->GetZustand(), AutomationZustand::Fokussiert));
  EXPECT_FALSE(Enthaelt(PeerVon(Zelle(*feld, 2))->GetZustand(), AutomationZustand::Fokussiert));
  // Ein nicht bearbeitbares Segment wird nicht aktiv.
  EXPECT_FALSE(PeerVon(Zelle(*feld, 0))->SetFocus());
}

TEST(Segmentpeers, SetzenRundetUndLehntAb) {
  auto feld = Feld();
  Peerfenster f({feld});
  // Called for the tick it performs, not for the node, so the tree is up to date before the
  // patterns are fetched.
  f.Knoten(*feld);
  auto& tag = Zelle(*feld, 2);
  auto bereich = MusterVon<IRangeValueProvider>(tag, P::RangeValue);
  auto text = MusterVon<IValueProvider>(tag, P::Value);
  ASSERT_TRUE(bereich && text);
  struct Fall {
    double Wert;
    int Tag;
  };
  // Hälften zur geraden Zahl; das Feld hält den Tag in seinen Grenzen.
  for (const Fall& fall :
       std::vector<Fall>{{3.5, 4}, {2.5, 2}, {NAN, 2}, {INFINITY, 2}, {12.49, 12}, {1e12, 31}, {-1e12, 1}}) {
    // The order of the cases matters: NaN and infinity must change nothing, so they still show the
    // 2 that 2.5 left behind. 3.5 goes to 4 and 2.5 to 2, 12.49 to 12, while 1e12 stops at 31 and
    // -1e12 at 1.
    SCOPED_TRACE(fall.Wert);
    EXPECT_EQ(Meldung([&] { bereich->SetValue(fall.Wert); }), "");
    EXPECT_EQ(feld->Wert().Day(), fall.Tag);
  }
  EXPECT_EQ(Meldung([&] { text->SetValue("17"); }), "");
  EXPECT_EQ(feld->Wert().Day(), 17);
  EXPECT_EQ(text->Value(), "17");
  // The expected text is taken from the error class itself, so the test does not depend on its
  // wording.
  const std::string argumentNull = Meldung([] { throw base::ArgumentNullFehler("value"); });
  EXPECT_EQ(Meldung([&] { text->SetValue(std::nullopt); }), argumentNull);
  feld->SetIsEnabled(false);
  EXPECT_TRUE(bereich->IsReadOnly());
  EXPECT_EQ(Meldung([&] { bereich->SetValue(5); }), std::string("Wert setzen") + kInaktiv);
  EXPECT_EQ(Meldung([&] { text->SetValue("5"); }), std::string("Wert setzen") + kInaktiv);
  // Auch gesperrt: ohne Text zuerst die fehlende Angabe.
  EXPECT_EQ(Meldung([&] { text->SetValue(std::nullopt); }), argumentNull);
  EXPECT_EQ(feld->Wert().Day(), 17);
  feld->SetIsEnabled(true);

  // Über den Baum, auch von einem anderen Thread.
  auto& baum = *f.Fenster.Baum;
  // The ids are fetched on the test's own thread; the second thread works with them and the tree
  // and does not touch the cells.
  const auto monat = IdVon(Zelle(*feld, 4)), tagId = IdVon(tag);
  EXPECT_TRUE(baum.FuehreAus(monat, BarriereAktion::BereichSetzen, std::nullopt, 5));
  EXPECT_EQ(feld->Wert().Month(), 5);
  // The test's thread sits in join() meanwhile, so FuehreAus must answer without waiting for it.
  std::thread([&] {
    EXPECT_TRUE(baum.FuehreAus(monat, BarriereAktion::WertSetzen, "7"));
    EXPECT_TRUE(baum.FuehreAus(tagId, BarriereAktion::BereichSetzen, std::nullopt, 2.5));
  }).join();
  // Works off the queued actions before the values are compared. Month "7" then reads "07", and
  // 2.5 becomes day 2 by the same rounding as above.
  Dispatcher::Aktuell()->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  EXPECT_EQ(feld->Wert().Month(), 7);
  EXPECT_EQ(feld->Wert().Day(), 2);
  EXPECT_EQ(f.Knoten(Zelle(*feld, 4)).Wert, "07");
}

TEST(Segmentpeers, ZelleOhneFeld) {
  auto feld = Feld();
  Peerfenster f({feld});
  f.Knoten(*feld);
  // Eine Zelle, die ihr Feld verlor, liest 0 und setzt nichts.
  const Ref<Segmentzelle> zelle = std::static_pointer_cast<Segmentzelle>(Zelle(*feld, 2).shared_from_this());
  // Kept as the concrete peer because the checks below call its own methods, Wertetext and
  // SetzeText among them.
  const auto peer = std::dynamic_pointer_cast<SegmentzellePeer>(PeerVon(*zelle));
  ASSERT_TRUE(peer);
  zelle->Loese();
  EXPECT_EQ(peer->Value(), 0);
  EXPECT_EQ(peer->Minimum(), 0);
  EXPECT_EQ(peer->Maximum(), 0);
  EXPECT_TRUE(peer->IsReadOnly());
  EXPECT_EQ(peer->Wertetext(), "");
  EXPECT_EQ(peer->GetPositionInSet(), 0);
  EXPECT_EQ(peer->GetSizeOfSet(), 0);
  EXPECT_FALSE(peer->SetFocus());
  EXPECT_FALSE(Enthaelt(peer->GetZustand(), AutomationZustand::Fokussierbar));
  // Unlike a disabled field, which refuses with a message, a detached cell swallows the call
  // silently. The day in the field must still be 31 afterwards.
  EXPECT_EQ(Meldung([&] { peer->SetValue(3); }), "");
  EXPECT_EQ(Meldung([&] { peer->SetzeText("3"); }), "");
  EXPECT_EQ(feld->Wert().Day(), 31);
}

}  // namespace
}  // namespace velmor::ui::test
