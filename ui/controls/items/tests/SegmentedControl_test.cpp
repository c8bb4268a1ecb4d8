// Das Segmentfeld im Testfenster, Zeiger und Tasten über die Eingabeverwaltung: die verlangte
// Auswahl in beiden Modi, Pfeile umlaufend über gesperrte und verborgene Segmente (auch rechts nach
// links), eine gehaltene Leertaste, Loslassen über einem anderen Segment mit Maus und Finger, ein
// verlorener Fang, beide Breitenregeln, die einmalige Meldung eines namenlosen Segments, ein vor dem
// Hinzufügen gewähltes Segment, Lage und Tabstopp.

#include <gtest/gtest.h>

#include <string>

#include "base/Fehler.h"
#include "ui/controls/items/SegmentedControl.h"
#include "ui/controls/items/SegmentedControlItem.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Anwendung.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/Symbole.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/tests/Eingabebaum.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/Canvas.h"

namespace velmor::ui::test {
namespace {

// The minimum width fixes the layout rather than the text, and 30 is the height that Mitte relies
// on when it aims at y = 15.
Ref<SegmentedControlItem> Segment(const std::string& text, double mindestens = 60) {
  auto s = Neu<SegmentedControlItem>();
  s->SetContent(text);
  s->SetValue(FrameworkElement::MinWidthProperty, mindestens);
  s->SetHeight(30);
  return s;
}

// Test bed holding one SegmentedControl on a 600 x 200 canvas. Input goes through the Testfenster,
// so presses, focus and capture take the real route instead of calling the control's handlers.
// State comes back as strings of segment indices in ascending order: "02" means segments 0 and 2,
// "" means none.
struct Feld {
  Ref<Canvas> Wurzel = Neu<Canvas>();
  Ref<SegmentedControl> S = Neu<SegmentedControl>();
  // The test's own index, which does not follow S->Items(). A test that adds a segment must append
  // it here too, or the helpers won't see it. A segment removed from the control stays here and
  // keeps its number.
  std::vector<Ref<SegmentedControlItem>> Segmente;
  Ref<Fensterwurzel> W;
  std::unique_ptr<Testfenster> F;

  // With n = 0 the field starts empty, for tests that bring their own segments. The flow direction
  // is set on the canvas, above the control, and reaches it from there.
  explicit Feld(std::int32_t n, bool rnl = false) {
    Textanzeige::TrageEin();
    Wurzel->SetWidth(600);
    Wurzel->SetHeight(200);
    if (rnl)
      Wurzel->SetFlowDirection(FlowDirection::RightToLeft);
    for (std::int32_t i = 0; i < n; ++i) {
      Segmente.push_back(Segment("Teil " + std::to_string(i)));
      S->Items().Add(Segmente.back());
    }
    Canvas::SetLeft(S.get(), 10);
    Canvas::SetTop(S.get(), 10);
    Wurzel->FuegeHinzu(S);
    W = Fensterwurzel::Erzeuge(Wurzel);
    F = std::make_unique<Testfenster>(W, 600, 200);
    // Mitte needs final positions, so a layout pass has to run before the first pointer event.
    Lege();
    F->Eingabe();
  }
  // Uses the same 600 x 200 as the window. The input helpers call it after sending, so the next
  // Mitte and the next expectation see the current layout.
  void Lege() { LayoutManager::Aktualisiere(W.get(), 600, 200); }
  SegmentedControlItem& operator[](std::size_t i) { return *Segmente[i]; }
  // Not the horizontal centre: 20 units in from the segment's own edge, which lies inside even the
  // narrowest segment used here (40), and half the height of 30. The result is in root
  // coordinates, as the pointer events need.
  graphics::Point Mitte(std::size_t i) { return Segmente[i]->LokalZuWurzel().Transform(20, 15); }
  void Druecke(std::size_t i, ZeigerArt art = ZeigerArt::Maus) {
    const auto p = Mitte(i);
    F->Sende(Druck(p.X, p.Y, 1, art));
    Lege();
  }
  // Reports the left button as held, for touch as well, so the move counts as part of a running
  // press.
  void Bewege(std::size_t i, ZeigerArt art = ZeigerArt::Maus) {
    const auto p = Mitte(i);
    F->Sende(Zeig(EingabeArt::ZeigerBewegt, p.X, p.Y, 1, art, ZeigerTasten::Links));
    Lege();
  }
  void Lasse(std::size_t i, ZeigerArt art = ZeigerArt::Maus) {
    const auto p = Mitte(i);
    F->Sende(Los(p.X, p.Y, 1, art));
    Lege();
  }
  void Klicke(std::size_t i) {
    Druecke(i);
    Lasse(i);
  }
  // Sends only the key going down and returns what Sende reports, which the tests read as
  // "handled". The release has to be sent separately with LasseTaste; wiederholung marks an
  // auto-repeat of a held key.
  bool Tippe(Key k, bool wiederholung = false) {
    const bool r = F->Sende(EingabeEreignis::Taste(true, k, ModifierKeys::None, wiederholung, 0));
    Lege();
    return r;
  }
  void LasseTaste(Key k) {
    F->Sende(EingabeEreignis::Taste(false, k, ModifierKeys::None, false, 0));
    Lege();
  }
  std::string Auswahl() {
    std::string s;
    for (std::size_t i = 0; i < Segmente.size(); ++i)
      if (S->Modell().IstGewaehlt(Segmente[i]))
        s += std::to_string(i);
    return s;
  }
  std::string Gedrueckt() {
    std::string s;
    for (std::size_t i = 0; i < Segmente.size(); ++i)
      if (Segmente[i]->IsPressed())
        s += std::to_string(i);
    return s;
  }
  // Compares by identity; -1 means that the focus is on none of the segments, or nowhere.
  std::int32_t FokusIndex() {
    UIElement* f = F->Eingabe().Fokus();
    for (std::size_t i = 0; i < Segmente.size(); ++i)
      if (Segmente[i].get() == f)
        return static_cast<std::int32_t>(i);
    return -1;
  }
};

TEST(SegmentedControl, VerlangteAuswahlInBeidenModi) {
  struct Fall {
    const char* name;
    SelectionMode modus;
    bool verlangt;
    std::vector<int> klicks;
    const char* auswahl;
  };
  const auto S = SelectionMode::Single, M = SelectionMode::Multiple, E = SelectionMode::Extended;
  // The clicks run in order on a fresh field. Multiple with {0, 2, 0, 2} goes "0", "02", "2"; the
  // last click would empty the selection, so it stays "2" when one is required and becomes "" when
  // not. Extended with {0, 1, 2, 1} goes "0", "01", "012", "02": a plain click toggles there and
  // does not replace the selection.
  const std::vector<Fall> faelle = {
      {"einzeln bleibt", S, true, {1, 1}, "1"},
      {"einzeln wechselt", S, true, {1, 2}, "2"},
      {"einzeln frei", S, false, {1, 1}, ""},
      {"mehrfach, das letzte bleibt", M, true, {0, 2, 0, 2}, "2"},
      {"mehrfach frei", M, false, {0, 2, 0, 2}, ""},
      {"erweitert wie mehrfach", E, true, {0, 1, 2, 1}, "02"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Feld w(3);
    EXPECT_TRUE(w.S->IsSelectionRequired());
    w.S->SetSelectionMode(f.modus);
    w.S->SetIsSelectionRequired(f.verlangt);
    // Only Single is announced as an option group; both modes that allow several choices are a
    // plain group.
    EXPECT_EQ(w.S->AutomationDaten().Rolle(),
              f.modus == S ? AutomationRolle::Optionsgruppe : AutomationRolle::Gruppe);
    for (int i : f.klicks)
      w.Klicke(static_cast<std::size_t>(i));
    EXPECT_EQ(w.Auswahl(), f.auswahl);
    EXPECT_EQ(w.Gedrueckt(), "");
    EXPECT_FALSE(w.S->Verfolgt());
  }
  // Der Peer wählt über Waehle und WaehleAb; das letzte verlangte abzuwählen antwortet false.
  Feld w(3);
  w.S->Waehle(w[1], true);
  EXPECT_EQ(w.Auswahl(), "1");
  EXPECT_FALSE(w.S->WaehleAb(w[1]));
  // Segment 0 was not selected, so there is nothing to refuse: the answer is true and the
  // selection stays as it was.
  EXPECT_TRUE(w.S->WaehleAb(w[0]));
  EXPECT_EQ(w.Auswahl(), "1");
  w.S->SetSelectionMode(SelectionMode::Multiple);
  w.S->Waehle(w[2], true);
  EXPECT_EQ(w.Auswahl(), "12");
  EXPECT_TRUE(w.S->WaehleAb(w[1]));
  EXPECT_EQ(w.Auswahl(), "2");
  // With false the new choice replaces the selection, "2" becoming "0"; with true above it was
  // added, "1" becoming "12".
  w.S->Waehle(w[0], false);
  EXPECT_EQ(w.Auswahl(), "0");
}

TEST(SegmentedControl, TastenUmlaufend) {
  struct Fall {
    const char* name;
    bool rnl;
    SelectionMode modus;
    std::size_t von;
    Key taste;
    std::int32_t fokus;
    const char* auswahl;
  };
  const auto S = SelectionMode::Single, M = SelectionMode::Multiple;
  // Segment 0 ist gesperrt, 2 verborgen.
  const std::vector<Fall> faelle = {
      {"rechts am Ende zum ersten brauchbaren", false, S, 4, Key::Right, 1, "1"},
      {"rechts über das verborgene", false, S, 1, Key::Right, 3, "3"},
      {"links am Anfang zum Ende", false, S, 1, Key::Left, 4, "4"},
      {"ab", false, S, 3, Key::Down, 4, "4"},
      {"Pos1", false, S, 4, Key::Home, 1, "1"},
      {"Ende", false, S, 1, Key::End, 4, "4"},
      {"mehrfach: nur der Fokus", false, M, 4, Key::Right, 1, ""},
      {"rechts nach links: rechts geht zurück", true, S, 3, Key::Right, 1, "1"},
      {"rechts nach links: links geht vor", true, S, 3, Key::Left, 4, "4"},
  };
  // Usable segments are 1, 3 and 4. Right from 4 wraps to 0, which is disabled, and goes on to 1;
  // right from 1 skips 2 and lands on 3. In Single the selection follows the focus, while in
  // Multiple the arrow moves the focus alone.
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Feld w(5, f.rnl);
    w.S->SetSelectionMode(f.modus);
    w[0].SetIsEnabled(false);
    w[2].SetVisibility(Visibility::Hidden);
    w.Lege();
    ASSERT_TRUE(w[f.von].Focus());
    EXPECT_TRUE(w.Tippe(f.taste));
    EXPECT_EQ(w.FokusIndex(), f.fokus);
    EXPECT_EQ(w.Auswahl(), f.auswahl);
  }
  // Ohne Elemente wird nichts geteilt.
  Feld leer(0);
  // An empty field answers with -1 and null, so a caller has to check before using either as an
  // index or element.
  EXPECT_EQ(leer.S->Naechstes(-1, 1), -1);
  EXPECT_EQ(leer.S->Halt(), nullptr);
}

TEST(SegmentedControl, GehalteneLeertasteSchaltetEinmal) {
  Feld w(3);
  w.S->SetSelectionMode(SelectionMode::Multiple);
  w.S->SetIsSelectionRequired(false);
  ASSERT_TRUE(w[1].Focus());
  EXPECT_TRUE(w.Tippe(Key::Space));
  EXPECT_TRUE(w.Tippe(Key::Space, true));
  EXPECT_TRUE(w.Tippe(Key::Space, true));
  w.LasseTaste(Key::Space);
  EXPECT_EQ(w.Auswahl(), "1");
  // After the release this is a new press, not a repeat. It toggles segment 1 off as the key goes
  // down, with no release needed.
  EXPECT_TRUE(w.Tippe(Key::Space));
  EXPECT_EQ(w.Auswahl(), "");
}

TEST(SegmentedControl, LoslassenUeberEinemAnderen) {
  struct Fall {
    const char* name;
    ZeigerArt art;
    bool schieber;
    const char* gedruecktUnterwegs;
    const char* auswahl;
  };
  const std::vector<Fall> faelle = {
      {"Maus", ZeigerArt::Maus, true, "", ""},
      {"Finger ohne Schieber", ZeigerArt::Touch, false, "", ""},
      {"Finger mit Schieber", ZeigerArt::Touch, true, "2", "2"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Feld w(3);
    // Set on the control before the press. The press moves along to another segment only if this
    // value is on and the pointer is a finger; the mouse case has it on and still selects nothing.
    w.S->Resources().Setze(&ThemeMasse::SegmentSchieber, f.schieber);
    w.Druecke(0, f.art);
    EXPECT_EQ(w.Gedrueckt(), "0");
    EXPECT_TRUE(w.S->Verfolgt());
    EXPECT_EQ(w.FokusIndex(), 0);
    w.Bewege(2, f.art);
    EXPECT_EQ(w.Gedrueckt(), f.gedruecktUnterwegs);
    w.Lasse(2, f.art);
    // A new field has no selection although one is required: the rule keeps the last choice from
    // being removed but does not make a first one. An abandoned press therefore leaves "".
    EXPECT_EQ(w.Auswahl(), f.auswahl);
    EXPECT_EQ(w.Gedrueckt(), "");
    EXPECT_FALSE(w.S->Verfolgt());
  }
  // Zurück über dem ersten zeigt es wieder gedrückt, und das Loslassen dort wählt.
  Feld w(3);
  w.Druecke(1);
  w.Bewege(2);
  w.Bewege(1);
  EXPECT_EQ(w.Gedrueckt(), "1");
  w.Lasse(1);
  EXPECT_EQ(w.Auswahl(), "1");
}

TEST(SegmentedControl, VerlorenerFang) {
  Feld w(3);
  // Selecting 2 first makes a wrong selection visible: if the later release over 0 still counted,
  // the result would be "0".
  w.Klicke(2);
  w.Druecke(0);
  EXPECT_EQ(w.Gedrueckt(), "0");
  // The capture belongs to the control, not to the pressed segment, and 1 is the same number that
  // Druecke passes along with its press.
  w.F->Eingabe().GibFrei(w.S.get(), 1);
  w.Lege();
  EXPECT_EQ(w.Gedrueckt(), "");
  EXPECT_FALSE(w.S->Verfolgt());
  w.Lasse(0);
  EXPECT_EQ(w.Auswahl(), "2");
  // Danach nimmt es den nächsten Druck wieder an.
  w.Klicke(1);
  EXPECT_EQ(w.Auswahl(), "1");
}

TEST(SegmentedControl, Breitenregeln) {
  // Starts empty because the constructor's segments carry text and share one minimum width. Here
  // the content is empty, so the widths are exactly 40, 60 and 80.
  Feld w(0);
  for (double b : {40.0, 60.0, 80.0}) {
    w.Segmente.push_back(Segment("", b));
    w.S->Items().Add(w.Segmente.back());
  }
  w.Lege();
  // Gleich breit: das breiteste mal die Zahl der sichtbaren.
  EXPECT_EQ(w.S->Host()->Bedarf().Width, 240);
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(w[i].Endlage().Width, 80) << i;
  w[1].SetVisibility(Visibility::Collapsed);
  w.Lege();
  // A collapsed segment drops out of the count: 2 x 80 = 160.
  EXPECT_EQ(w.S->Host()->Bedarf().Width, 160);
  w[1].SetVisibility(Visibility::Visible);
  // Nach Bedarf, mit mehr Platz: der Rest gleich geteilt.
  w.S->SetIsEqualWidth(false);
  // The needs add up to 40 + 60 + 80 = 180, leaving 120 of the 300, or 40 more for each segment:
  // 80, 100 and 120. The third therefore starts at 80 + 100 = 180.
  w.S->SetWidth(300);
  w.Lege();
  EXPECT_EQ(w[0].Endlage().Width, 80);
  EXPECT_EQ(w[1].Endlage().Width, 100);
  EXPECT_EQ(w[2].Endlage().Width, 120);
  EXPECT_EQ(w[2].Endlage().X, 180);
  // NaN stands for an automatic width, so the field falls back to the plain sum of 180.
  w.S->SetValue(FrameworkElement::WidthProperty, std::numeric_limits<double>::quiet_NaN());
  w.Lege();
  EXPECT_EQ(w.S->Host()->Bedarf().Width, 180);
}

TEST(SegmentedControl, NamenlosesSegmentMeldetEinmal) {
  std::vector<std::string> meldungen;
  // Rethrowing is the way to get at the concrete type inside the exception pointer. An error of
  // another type is recorded under a different text, so it fails the comparison below and is not
  // lost.
  auto abo = Anwendung::UnhandledException().Abonniere([&](UnbehandelteAusnahmeEventArgs& e) {
    try {
      std::rethrow_exception(e.Ausnahme);
    } catch (const base::UngueltigeOperationFehler& f) {
      meldungen.push_back(f.what());
    } catch (...) {
      meldungen.push_back("anderer Fehler");
    }
  });
  Feld w(2);
  auto nurSymbol = Neu<SegmentedControlItem>();
  nurSymbol->SetIcon(Symbole::Suche());
  auto benannt = Neu<SegmentedControlItem>();
  benannt->SetIcon(Symbole::Kalender());
  benannt->AutomationDaten().SetName("Kalender");
  w.Segmente.push_back(nurSymbol);
  w.Segmente.push_back(benannt);
  w.S->Items().Add(nurSymbol);
  w.S->Items().Add(benannt);
  w.Lege();
  w.F->Bild();
  // Forces the segment to be drawn again; without it the second Bild might not reach the drawing
  // code, and "only once" would prove nothing.
  nurSymbol->InvalidateVisual();
  w.F->Bild();
  ASSERT_EQ(meldungen.size(), 1u);
  EXPECT_EQ(meldungen[0], SegmentedControlItem::kOhneNamen);
  EXPECT_FALSE(nurSymbol->HatNamen());
  EXPECT_TRUE(benannt->HatNamen());
  // A name can come from text content, as here, or from the automation data, as with the calendar
  // segment. An icon alone does not count.
  EXPECT_TRUE(w[0].HatNamen());
  // Es arbeitet weiter.
  w.Klicke(2);
  EXPECT_EQ(w.Auswahl(), "2");
}

TEST(SegmentedControl, VorGewaehltUndLage) {
  // Vor dem Hinzufügen als gewählt markiert.
  Feld w(2);
  auto vorher = Segment("Vorher");
  // The mark is set while the segment has no owner; the control has to take it over into its model
  // when the segment is added.
  Selector::SetIsSelected(vorher.get(), true);
  w.Segmente.push_back(vorher);
  w.S->Items().Add(vorher);
  w.Lege();
  EXPECT_EQ(w.Auswahl(), "2");
  EXPECT_TRUE(Selector::GetIsSelected(vorher.get()));
  EXPECT_EQ(vorher->Besitzer(), w.S);

  // Markiert, nachdem das Feld es nahm, aber bevor es ein Container wurde.
  auto s = Neu<SegmentedControl>();
  auto a = Segment("A"), b = Segment("B");
  s->Items().Add(a);
  s->Items().Add(b);
  // The owner is set by Add itself, without any layout. That link lets the mark on the next line
  // reach the model, and Remove has to cut it again.
  EXPECT_EQ(b->Besitzer(), s);
  Selector::SetIsSelected(b.get(), true);
  EXPECT_TRUE(s->Modell().IstGewaehlt(b));
  s->Items().Remove(b);
  EXPECT_EQ(b->Besitzer(), nullptr);

  // Lage und genau ein Tabstopp, der der Auswahl folgt.
  const std::vector<SegmentLage> lagen = {SegmentLage::Erstes, SegmentLage::Mitte, SegmentLage::Letztes};
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(w[i].Lage(), lagen[i]) << i;
  // Builds the same kind of index string as Auswahl, so "2" means that the third segment is the
  // single tab stop.
  auto tabstopps = [&] {
    std::string t;
    for (std::size_t i = 0; i < w.Segmente.size(); ++i)
      if (w[i].GetValue(UIElement::IsTabStopProperty))
        t += std::to_string(i);
    return t;
  };
  EXPECT_EQ(tabstopps(), "2");
  w.Klicke(0);
  EXPECT_EQ(tabstopps(), "0");
  w.S->Items().Remove(w.Segmente[1]);
  w.S->Items().Remove(w.Segmente[2]);
  w.Lege();
  // The one segment left is first and last at once and gets a value of its own. Segmente still
  // holds the removed ones, so index 0 remains valid.
  EXPECT_EQ(w[0].Lage(), SegmentLage::Einzeln);
  EXPECT_THROW(SegmentedControl::Baue(nullptr), base::ArgumentNullFehler);
  EXPECT_THROW(SegmentedControlItem::Baue(nullptr), base::ArgumentNullFehler);
}

}  // namespace
}  // namespace velmor::ui::test
