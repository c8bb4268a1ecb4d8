// Der Fokus: Verweigerungen, ein LostFocus-Handler, der den Wechsel ablöst, die Tab-Reihenfolge
// nach TabIndex mit Umlauf, gesperrte und zusammengeklappte Behälter, jede Art der
// Pfeiltastennavigation, Fokusbereiche und die Suche mit Budget.

#include <gtest/gtest.h>

#include "ui/core/Fokus.h"
#include "ui/core/tests/Eingabebaum.h"

namespace velmor::ui::test {
namespace {

using V = std::vector<std::string>;

// An element refuses the focus while this property is false, so tests call this before they move
// it. W is not passed in, which keeps the root out of the tab order.
void Fokussierbar(std::initializer_list<UIElement*> elemente) {
  for (auto* e : elemente)
    e->SetValue(UIElement::FocusableProperty, true);
}

TEST(Fokus, VerweigerungenUndLeeren) {
  Eingabebaum t;
  Fokussierbar({t.A.get(), t.B.get(), t.C.get()});
  ASSERT_TRUE(t.V.Fokussiere(t.A.get()));
  // Nimm hands over the events recorded so far and empties the record, so each later check sees
  // just what happened since this call.
  t.Nimm();
  EXPECT_TRUE(t.V.Fokussiere(t.A.get()));  // schon fokussiert: keine Ereignisse
  EXPECT_TRUE(t.Nimm().empty());
  t.B->SetIsEnabled(false);
  // B is refused for being disabled, C further down for not being focusable. A refused move must
  // not touch the current holder: A keeps the focus and no LostFocus is raised.
  EXPECT_FALSE(t.V.Fokussiere(t.B.get()));
  t.C->SetValue(UIElement::FocusableProperty, false);
  EXPECT_FALSE(t.V.Fokussiere(t.C.get()));
  EXPECT_EQ(t.V.Fokus(), t.A.get());
  EXPECT_TRUE(t.Nimm().empty());
  // Null is a valid target that clears the focus. It counts as success and raises LostFocus alone,
  // since nobody gains the focus.
  EXPECT_TRUE(t.V.Fokussiere(nullptr));
  EXPECT_EQ(t.Nimm(), (V{"A:LostFocus"}));
  EXPECT_FALSE(t.A->GetValue(UIElement::IsFocusedProperty));
  EXPECT_FALSE(t.A->HatFokus);
  // Ein fokussiertes Element, das nicht mehr fokussierbar ist, gibt den Fokus an den Elter.
  t.W->SetValue(UIElement::FocusableProperty, true);
  t.A->Focus();
  t.A->SetValue(UIElement::FocusableProperty, false);
  // The parent can take over here because W was made focusable just before.
  EXPECT_EQ(t.V.Fokus(), t.W.get());
  // Zusammenklappen nimmt den Fokus aus dem Teilbaum.
  t.C->SetValue(UIElement::FocusableProperty, true);
  t.C->Focus();
  t.C->SetVisibility(Visibility::Collapsed);
  EXPECT_EQ(t.V.Fokus(), t.W.get());
  // C is focusable again at this point, so it is the collapsed state alone that refuses it.
  EXPECT_FALSE(t.V.Fokussiere(t.C.get()));
}

// The focus is on its way from A to B when the handler of A sends it to C. The inner move wins:
// the outer call returns false, B gets no GotFocus, and A loses the focus once, not twice.
TEST(Fokus, LostFocusHandlerLoestAb) {
  Eingabebaum t;
  Fokussierbar({t.A.get(), t.B.get(), t.C.get()});
  t.A->Focus();
  bool einmal = true;
  t.A->AddHandler(UIElement::LostFocusEvent,
                  RoutedEventHandler<RoutedEventArgs>([&](VelmorObject&, RoutedEventArgs&) {
                    // exchange stores false and returns the old value, so just the first LostFocus
                    // redirects the focus.
                    if (std::exchange(einmal, false))
                      t.C->Focus();
                  }));
  t.Nimm();
  EXPECT_FALSE(t.V.Fokussiere(t.B.get()));
  EXPECT_EQ(t.V.Fokus(), t.C.get());
  EXPECT_EQ(t.Nimm(), (V{"A:LostFocus", "C:GotFocus"}));
}

TEST(Fokus, TabReihenfolgeUndBehaelter) {
  Eingabebaum t;  // Baumfolge W, A, B, C
  Fokussierbar({t.A.get(), t.B.get(), t.C.get()});
  t.A->SetValue(UIElement::TabIndexProperty, 2);
  t.B->SetValue(UIElement::TabIndexProperty, 1);
  t.C->SetValue(UIElement::TabIndexProperty, 1);
  std::vector<UIElement*> folge;
  // Four steps over three stops show the wrap. TabIndex sorts first and tree order breaks ties: B
  // and C share 1, so the order is B, C, then A with 2, then B again.
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(t.V.BewegeFokus(false, true));
    folge.push_back(t.V.Fokus());
  }
  EXPECT_EQ(folge, (std::vector<UIElement*>{t.B.get(), t.C.get(), t.A.get(), t.B.get()}));
  EXPECT_EQ(t.V.SammleTabStopps()[0], (EingabeVerwaltung::TabStopp{t.B.get(), 1, 1}));
  // Ohne Umlauf hält der letzte an.
  t.A->Focus();
  // A has the highest TabIndex and is therefore the last stop.
  EXPECT_FALSE(t.V.BewegeFokus(false, false));
  t.V.Fokussiere(nullptr);
  EXPECT_TRUE(t.V.BewegeFokus(true, true));  // rückwärts ohne Fokus: der letzte
  EXPECT_EQ(t.V.Fokus(), t.A.get());
  // Ein gesperrter Behälter verbirgt seine Nachfahren, ein zusammengeklappter ebenso.
  t.V.Fokussiere(nullptr);
  t.A->SetIsEnabled(false);
  // B lies below A, so disabling A removes both and leaves C, although B itself is still enabled.
  EXPECT_EQ(t.V.SammleTabStopps().size(), 1u);
  t.A->SetIsEnabled(true);
  t.A->SetVisibility(Visibility::Collapsed);
  EXPECT_EQ(t.V.SammleTabStopps().size(), 1u);
  t.C->SetValue(UIElement::IsTabStopProperty, false);
  EXPECT_TRUE(t.V.SammleTabStopps().empty());
  EXPECT_FALSE(t.V.BewegeFokus(false, true));
}

TEST(Fokus, Pfeiltasten) {
  struct Fall {
    KeyboardNavigationMode modus;
    bool vorwaerts;
    int erwartet;  // Index in {x0, x1, x2, danach}, -1: nichts bewegt
  } faelle[] = {
      {KeyboardNavigationMode::Cycle, true, 0},  {KeyboardNavigationMode::Continue, true, 3},
      {KeyboardNavigationMode::Once, true, -1},  {KeyboardNavigationMode::Contained, true, -1},
      {KeyboardNavigationMode::None, true, -1},  {KeyboardNavigationMode::Local, true, -1},
      {KeyboardNavigationMode::Cycle, false, 1},
  };
  // The start is x2, the last of three in the container, so forward moves are decided at its edge:
  // Cycle wraps to x0, Continue leaves for x3 outside, the other modes stay put. Backward, Cycle
  // simply steps to x1.
  for (const auto& f : faelle) {
    auto w = NeuerKnoten(0, 0, 100, 100);
    auto behaelter = NeuerKnoten(0, 0, 100, 50, w.get());
    std::vector<Ref<Knoten>> x;
    for (int i = 0; i < 3; ++i)
      x.push_back(NeuerKnoten(i * 10, 0, 10, 10, behaelter.get()));
    x.push_back(NeuerKnoten(0, 60, 10, 10, w.get()));
    for (auto& k : x)
      k->SetValue(UIElement::FocusableProperty, true);
    x[1]->SetValue(UIElement::IsTabStopProperty, false);  // Pfeile zählen es trotzdem
    EingabeVerwaltung v(w);
    KeyboardNavigation::SetDirectionalNavigation(behaelter.get(), f.modus);
    UIElement* start = x[2].get();
    v.Fokussiere(start);
    const bool bewegt = v.BewegeFokusRichtung(f.vorwaerts);
    EXPECT_EQ(bewegt, f.erwartet >= 0) << int(f.modus);
    EXPECT_EQ(v.Fokus(), f.erwartet >= 0 ? x[static_cast<std::size_t>(f.erwartet)].get() : start)
        << int(f.modus);
  }
  auto w = NeuerKnoten(0, 0, 10, 10);
  // The value 6 names no mode and must be refused when it is set.
  EXPECT_THROW(KeyboardNavigation::SetDirectionalNavigation(w.get(), KeyboardNavigationMode(6)),
               base::Fehler);
  EXPECT_THROW(KeyboardNavigation::SetDirectionalNavigation(nullptr, KeyboardNavigationMode::Cycle),
               base::ArgumentNullFehler);
}

TEST(Fokus, BereicheGebenDenFokusZurueck) {
  Eingabebaum t;
  Fokussierbar({t.A.get(), t.B.get(), t.C.get()});
  FocusManager::SetIsFocusScope(t.C.get(), true);  // C steht für ein Menü
  auto eintrag = NeuerKnoten(100, 0, 10, 10, t.C.get());
  eintrag->SetValue(UIElement::FocusableProperty, true);
  t.B->Focus();
  EXPECT_EQ(FocusManager::GetFocusScope(t.B.get()), t.W.get());
  // Each scope remembers its own focused element. W keeps B even while the entry inside scope C
  // has the focus, and that memory is what FokusZurueck relies on.
  EXPECT_EQ(t.W->GetValue(FocusManager::FocusedElementProperty()).get(), t.B.get());
  eintrag->Focus();
  EXPECT_EQ(FocusManager::GetFocusScope(eintrag.get()), t.C.get());
  // Beim Schliessen: zurück an das, was vor dem Menü fokussiert war.
  EXPECT_TRUE(FocusManager::FokusZurueck(t.C.get()));
  EXPECT_EQ(t.V.Fokus(), t.B.get());
  // Entfernen vergisst.
  t.W->RemoveVisualChild(t.A);
  // B went away together with its ancestor A, so W must not keep pointing at it.
  EXPECT_EQ(t.W->GetValue(FocusManager::FocusedElementProperty()), nullptr);
  EXPECT_THROW(FocusManager::FokusZurueck(nullptr), base::ArgumentNullFehler);
  EXPECT_THROW(FocusManager::SetIsFocusScope(nullptr, true), base::ArgumentNullFehler);
}

// The one focusable child comes last of 10050, so the default budget runs out first and the search
// gives null. With 20000 it is reached.
TEST(Fokus, SucheMitBudget) {
  auto w = NeuerKnoten(0, 0, 10, 10);
  Knoten* eltern = w.get();
  std::vector<Ref<Knoten>> halt;
  for (int i = 0; i < 10050; ++i)
    halt.push_back(NeuerKnoten(0, 0, 1, 1, w.get()));
  halt.back()->SetValue(UIElement::FocusableProperty, true);
  std::int32_t budget = FokusHilfe::kBudget;
  EXPECT_EQ(FokusHilfe::Suche(eltern, budget), nullptr);
  budget = 20000;
  EXPECT_EQ(FokusHilfe::Suche(eltern, budget), halt.back().get());
  halt[5]->SetValue(UIElement::FocusableProperty, true);
  // The sixth child lies well within a budget of 100 and is focusable, but being hidden it is
  // passed over. The visible candidate at the end stays out of reach, so the result is null.
  halt[5]->SetVisibility(Visibility::Hidden);
  budget = 100;
  EXPECT_EQ(FokusHilfe::Suche(eltern, budget), nullptr);
}

}  // namespace
}  // namespace velmor::ui::test
