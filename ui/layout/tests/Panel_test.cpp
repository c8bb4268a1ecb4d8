// Das Panel und seine Kindersammlung: Hintergrund, die drei Schritte des Hinzufügens mit ihrer
// Invalidierung, Abweisen durch die Unterklasse, reine Visuals unter den Kindern, Entfernen und
// Leeren, der Durchlauf über einen Stand.

#include <gtest/gtest.h>

#include <vector>

#include "base/Fehler.h"
#include "ui/core/tests/Testbaum.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/core/tests/Testobjekte.h"
#include "ui/layout/Panel.h"
#include "ui/layout/tests/Panelprobe.h"

namespace velmor::ui::test {
namespace {

// Exercises a panel through its child collection and checks after each step what became invalid,
// what was drawn and who owns the child. Pixels are read from a test window larger than the panel,
// so that the edge of the background shows. The table of insertions and removals works on one
// shared panel: its rows build on each other and must keep their order. A picky subclass shows
// when the hook for new children runs compared with invalidation and the actual insertion.
constexpr std::uint32_t kRot = 0xFFFF0000u;

// Both flags must be clear; a change that only affects the arrangement would leave the measure
// valid.
bool LayoutGueltig(const UIElement& e) {
  return !e.MessungUngueltig() && !e.AnordnungUngueltig();
}

// Weist jedes Kind ab, dessen Wunsch breiter als 100 ist.
class Waehlerisch : public Panel {
 public:
  // The static local is created once, on the first call, and names Panel's type as its parent.
  // TypVon must return this same object for the instance to count as this class.
  static const Typ& KlassenTyp() {
    static const Typ typ("Waehlerisch", &Panel::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  std::int32_t Gesehen = 0;

 protected:
  // Counts before looking at the child, so calls with null are seen as well. Null passes through
  // here and is left to the collection to report. The cast assumes that only Blatt children are
  // offered; any other type would be undefined behaviour.
  void PruefeNeuesKind(const Ref<UIElement>& kind) override {
    ++Gesehen;
    if (kind && static_cast<const Blatt&>(*kind).Wunsch.Width > 100)
      throw base::UngueltigeOperationFehler("Zu breit.");
  }
};

TEST(Panel, HintergrundFuelltGenauDieAngeordneteGroesse) {
  struct Fall {
    const char* name;
    bool pinsel;
    double breite, hoehe;
    std::uint32_t innen, aussen;
  };
  const Fall faelle[] = {
      {"mit Pinsel", true, 20, 10, kRot, Testfenster::kWeiss},
      {"ohne Pinsel", false, 20, 10, Testfenster::kWeiss, Testfenster::kWeiss},
      {"Pinsel, Grösse 0 × 0", true, 0, 0, Testfenster::kWeiss, Testfenster::kWeiss},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto panel = Neu<Panel>();
    if (f.pinsel)
      panel->SetBackground(
          std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, 255, 0, 0)));
    // The window is twice as large as the panel in each direction. A panel of 20 × 10 covers x 0
    // to 19 and y 0 to 9, so (19, 9) is its last pixel and (20, 5) and (5, 10) are the first ones
    // outside.
    Testfenster fenster(panel, 40, 20);
    ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), f.breite, f.hoehe));
    fenster.Bild();
    EXPECT_EQ(fenster.Pixel(5, 5), f.innen);
    EXPECT_EQ(fenster.Pixel(19, 9), f.innen);
    EXPECT_EQ(fenster.Pixel(20, 5), f.aussen);
    EXPECT_EQ(fenster.Pixel(5, 10), f.aussen);
  }
}

TEST(Panel, NeuerHintergrundZeichnetNurNeu) {
  auto panel = Neu<Gezaehlt<Panel>>();
  NeuesBlatt(*panel, 5, 5);
  Testfenster fenster(panel, 40, 20);
  ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), 30, 10));
  fenster.Bild();
  // Taken after the first picture, so the rise checked below can only come from the new
  // background.
  const std::int32_t anfragen = fenster.Bildanfragen;
  panel->SetBackground(
      std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, 255, 0, 0)));
  // Checked before the next pass, which would clear the flags and hide an invalidation.
  EXPECT_TRUE(LayoutGueltig(*panel));
  EXPECT_GT(fenster.Bildanfragen, anfragen);
  ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), 30, 10));
  // The second pass at the same size finds nothing to do, so both counters still show only the
  // first one.
  EXPECT_EQ(panel->Messungen, 1);
  EXPECT_EQ(panel->Anordnungen, 1);
  fenster.Bild();
  EXPECT_EQ(fenster.Pixel(25, 5), kRot);
}

TEST(Panel, HinzufuegenUndEinfuegenMachenDasMessenUngueltig) {
  auto panel = Neu<Waehlerisch>();
  auto a = NeuesBlatt(*panel, 1, 1);
  auto anderes = Neu<Panel>();
  auto fremd = NeuesBlatt(*anderes, 1, 1);
  const auto neu = [](double breite) {
    auto b = Neu<Blatt>();
    b->Wunsch = graphics::Size{breite, 1};
    return b;
  };
  struct Fall {
    const char* name;
    std::function<void()> aufruf;
    std::string meldung;  // leer: gelingt
    bool ungueltig;       // das Messen ist danach ungültig
    std::int32_t anzahl;  // Kinder danach
  };
  std::vector<Fall> faelle;
  faelle.push_back({"Insert am Ende hängt an", [&] { panel->Children().Insert(1, neu(1)); }, "", true, 2});
  // The row before raised the count to 2, so 3 is the first index past the end. The measure is
  // invalid although nothing was inserted: the index is checked after the invalidation.
  faelle.push_back({"Insert hinter dem Ende", [&] { panel->Children().Insert(3, neu(1)); },
                    "Erlaubt ist 0 bis 2.", true, 2});
  // Insert turns null away before invalidating, while Add in the next row fails only afterwards;
  // hence false here and true there.
  faelle.push_back({"Insert ohne Kind", [&] { panel->Children().Insert(0, nullptr); },
                    base::ArgumentNullFehler("kind").what(), false, 2});
  faelle.push_back({"Add ohne Kind", [&] { panel->Children().Add(nullptr); },
                    base::ArgumentNullFehler("kind").what(), true, 2});
  // The parent check also comes after the invalidation. The child stays with its old panel, as the
  // checks at the end confirm.
  faelle.push_back({"Add eines fremden Kinds", [&] { panel->Children().Add(fremd); },
                    "Das Visual hat schon einen Elternteil; zuerst dort entfernen.", true, 2});
  // A refusal by the subclass comes first of all, so the panel keeps both its children and its
  // valid measure.
  faelle.push_back({"Abgewiesen", [&] { panel->Children().Add(neu(500)); }, "Zu breit.", false, 2});
  faelle.push_back(
      {"Abgewiesen beim Einfügen", [&] { panel->Children().Insert(0, neu(500)); }, "Zu breit.", false, 2});
  faelle.push_back(
      {"Remove eines fremden Kinds", [&] { EXPECT_FALSE(panel->Children().Remove(fremd)); }, "", false, 2});
  faelle.push_back({"Remove", [&] { EXPECT_TRUE(panel->Children().Remove(a)); }, "", true, 1});
  // The pass at the start of each row clears the flag, so ungueltig describes this one call. An
  // empty message means that nothing was thrown.
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), 100, 100));
    std::string meldung;
    try {
      f.aufruf();
    } catch (const std::exception& e) {
      meldung = e.what();
    }
    EXPECT_EQ(meldung, f.meldung);
    EXPECT_EQ(panel->MessungUngueltig(), f.ungueltig);
    EXPECT_EQ(panel->Children().Count(), f.anzahl);
  }
  // Seven is the leaf a plus the attempts in the table, without the Insert of null, which never
  // reaches the hook. The Remove calls do not ask it.
  EXPECT_EQ(panel->Gesehen, 7);  // auch das fehlende Kind hat die Prüfung gesehen
  EXPECT_EQ(anderes->Children().IndexOf(fremd.get()), 0);
  EXPECT_EQ(panel->Children().IndexOf(fremd.get()), -1);
  EXPECT_EQ(panel->Children().IndexOf(nullptr), -1);
  EXPECT_EQ(panel->Children().IndexOf(a.get()), -1);
}

TEST(Panel, ReineVisualsZaehlenUndBleiben) {
  auto panel = Neu<Panel>();
  auto a = NeuesBlatt(*panel, 1, 1);
  auto visual = Neu<NurVisual>();
  // Goes past the child collection and takes position 1, between the two leaves.
  panel->AddVisualChild(visual);
  auto b = NeuesBlatt(*panel, 1, 1);
  auto& kinder = panel->Children();
  // Count and the indexes include the plain visual, while iteration skips it. A loop counter from
  // iterating is therefore no valid index: b comes second but sits at 2.
  EXPECT_EQ(kinder.Count(), 3);
  std::vector<UIElement*> gesehen;
  for (UIElement& e : kinder)
    gesehen.push_back(&e);
  EXPECT_EQ(gesehen, (std::vector<UIElement*>{a.get(), b.get()}));
  EXPECT_EQ(kinder.Item(2), b);
  EXPECT_EQ(kinder.IndexOf(b.get()), 2);
  // Access by index reports the plain visual as an error instead of skipping it or returning null.
  EXPECT_EQ(Meldung<base::UngueltigeOperationFehler>([&] { kinder.Item(1); }), Panel::kReinesVisual);
  EXPECT_EQ(Meldung<base::UngueltigeOperationFehler>([&] { kinder.RemoveAt(1); }), Panel::kReinesVisual);
  // -1 and 3 are the nearest indexes outside, as the count is 3.
  for (const std::int32_t index : {-1, 3}) {
    std::string parameter;
    Meldung<base::ArgumentBereichFehler>([&] { kinder.Item(index); }, &parameter);
    EXPECT_EQ(parameter, "index");
    parameter.clear();
    Meldung<base::ArgumentBereichFehler>([&] { kinder.RemoveAt(index); }, &parameter);
    EXPECT_EQ(parameter, "index");
  }
  ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), 10, 10));
  // Clear removes only what the collection can hand out, so the count drops from 3 to 1 and the
  // visual moves up to position 0.
  kinder.Clear();
  EXPECT_TRUE(panel->MessungUngueltig());
  EXPECT_EQ(kinder.Count(), 1);
  EXPECT_EQ(panel->GetVisualChild(0), visual);
  EXPECT_EQ(a->VisualParent(), nullptr);
  EXPECT_EQ(b->VisualParent(), nullptr);
  // Frei geworden, passen sie in jedes Panel.
  auto zweites = Neu<Panel>();
  zweites->Children().Add(a);
  EXPECT_EQ(zweites->Children().IndexOf(a.get()), 0);
}

TEST(Panel, DurchlaufUeberspringtUndWiederholtNichts) {
  auto panel = Neu<Panel>();
  // Keeps the leaves alive after their removal, so the raw pointers in gesehen stay valid for the
  // comparison.
  std::vector<Ref<Blatt>> blaetter;
  for (int i = 0; i < 5; ++i)
    blaetter.push_back(NeuesBlatt(*panel, i, i));
  std::vector<UIElement*> gesehen;
  auto lauf = panel->Children().GetEnumerator();
  // Before the first MoveNext there is no current element.
  EXPECT_EQ(lauf.Current(), nullptr);
  while (lauf.MoveNext()) {
    gesehen.push_back(lauf.Current());
    // Das laufende entfernen, ein früheres entfernen, ein neues vorn einfügen.
    panel->Children().Remove(std::static_pointer_cast<UIElement>(lauf.Current()->shared_from_this()));
    // In the second step the last leaf leaves the panel before its turn. The run still delivers
    // it, because it follows the state taken at the start.
    if (gesehen.size() == 2)
      panel->Children().RemoveAt(panel->Children().Count() - 1);
    auto neu = Neu<Blatt>();
    // Shifts every index by one in each step. A run that counted positions in the live panel would
    // repeat or skip children.
    panel->Children().Insert(0, neu);
  }
  // Once at the end, the run stays there, even though the panel has children again.
  EXPECT_FALSE(lauf.MoveNext());
  EXPECT_EQ(lauf.Current(), nullptr);
  ASSERT_EQ(gesehen.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_EQ(gesehen[i], blaetter[i].get());
  // Dispose may be called twice, and MoveNext afterwards returns false instead of starting over.
  lauf.Dispose();
  lauf.Dispose();
  EXPECT_FALSE(lauf.MoveNext());
  // Das letzte Blatt fiel schon durch RemoveAt; sein eigenes Remove im Lauf fand nichts mehr.
  EXPECT_EQ(panel->Children().Count(), 5);
  EXPECT_EQ(panel->Children().IndexOf(blaetter[4].get()), -1);
}

}  // namespace
}  // namespace velmor::ui::test
