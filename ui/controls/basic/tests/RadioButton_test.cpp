// Optionsfelder: Zugehörigkeit zu Gruppen als Tabelle (Elter, Namen, Behältername, Fenster),
// Tabstopps, Pfeiltasten (Umlauf, übersprungene Mitglieder, Umschalttaste, rechts nach links, ein
// einzelnes Mitglied), Entfernen des angekreuzten Mitglieds, eine über den Behälter benannte Gruppe
// beim Namenswechsel und beim Entfernen eines Mitglieds, ein Unchecked-Handler, der mitten im
// Durchlauf ein Feld einer anderen Gruppe ankreuzt, und die Arbeitsliste nach Fehlern.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/basic/RadioButton.h"
#include "ui/controls/basic/tests/Knopfbaum.h"
#include "ui/core/tests/Fehlersenke.h"

namespace velmor::ui::test {
namespace {

// An empty name leaves GroupName unset, so the field can still take its group from its container
// or parent. The name is set before the field joins the tree.
Ref<RadioButton> Feld(Panel& eltern, const std::string& name = {}) {
  auto f = Neu<RadioButton>();
  f->SetWidth(20);
  f->SetHeight(20);
  f->SetTemplate(Flaechenvorlage());
  if (!name.empty())
    f->SetGroupName(name);
  eltern.FuegeHinzu(f);
  return f;
}

void Ordne(UIElement& wurzel) {
  wurzel.Measure(300, 200);
  wurzel.Arrange(0, 0, 300, 200);
}

// Writes one digit per field in the order given, so "010" means just the second is checked.
// IsChecked can also be undetermined; comparing with == true counts that as "0".
std::string Haken(const std::vector<Ref<RadioButton>>& felder) {
  std::string s;
  for (const auto& f : felder)
    s += f->IsChecked() == true ? "1" : "0";
  return s;
}

// Reads the effective value of IsTabStop, whichever level it comes from, and writes "T" or "-" per
// field in the order given.
std::string Stopps(const std::vector<Ref<RadioButton>>& felder) {
  std::string s;
  for (const auto& f : felder)
    s += f->GetValue(UIElement::IsTabStopProperty) ? "T" : "-";
  return s;
}

// Each case clicks the first field and then the last. If both share a group, the second click
// clears the first ("001"); if they don't, both stay checked ("101").
TEST(RadioButton, ZugehoerigkeitZuGruppen) {
  struct Platz {
    int behaelter;
    const char* name;
  };
  struct Fall {
    const char* name;
    // One entry per container, 0 or 1, choosing one of the two root canvases. It needs as many
    // entries as behaelterNamen, because the same index reads both.
    std::vector<int> fensterJeBehaelter;
    std::vector<const char*> behaelterNamen;
    std::vector<Platz> felder;
    std::string haken;  // nach dem Ankreuzen des ersten und dann des letzten Felds
  };
  const Fall faelle[] = {
      {"ohne Namen unter einem Elter", {0}, {""}, {{0, ""}, {0, ""}, {0, ""}}, "001"},
      {"ohne Namen unter zwei Eltern", {0, 0}, {"", ""}, {{0, ""}, {0, ""}, {1, ""}}, "101"},
      {"ein Name in zwei Behältern eines Fensters", {0, 0}, {"", ""}, {{0, "g"}, {1, "g"}}, "01"},
      {"ein Name in zwei Fenstern", {0, 1}, {"", ""}, {{0, "g"}, {1, "g"}}, "11"},
      {"Behältername gilt im ganzen Baum", {0, 0}, {"a", ""}, {{0, ""}, {0, ""}, {1, "a"}}, "001"},
      {"eigener Name vor dem Behälternamen", {0}, {"a"}, {{0, ""}, {0, "b"}}, "11"},
      {"benannte und unbenannte Geschwister", {0}, {""}, {{0, ""}, {0, ""}, {0, "g"}}, "101"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    std::vector<Ref<Canvas>> fenster{Neu<Canvas>(), Neu<Canvas>()};
    std::vector<Ref<Canvas>> behaelter;
    for (std::size_t i = 0; i < f.behaelterNamen.size(); ++i) {
      behaelter.push_back(Neu<Canvas>());
      // The attached name is set only when there is one, so an empty entry tests a container
      // without a group name.
      if (*f.behaelterNamen[i])
        RadioButtonGroup::SetGroupName(behaelter.back().get(), f.behaelterNamen[i]);
      fenster[static_cast<std::size_t>(f.fensterJeBehaelter[i])]->FuegeHinzu(behaelter.back());
    }
    std::vector<Ref<RadioButton>> felder;
    for (const auto& p : f.felder)
      felder.push_back(Feld(*behaelter[static_cast<std::size_t>(p.behaelter)], p.name));
    for (auto& w : fenster)
      Ordne(*w);
    felder.front()->OnClick();
    felder.back()->OnClick();
    EXPECT_EQ(Haken(felder), f.haken);
    // The work list is reached through the class, not through a field, so entries left behind
    // would carry over into the next case.
    EXPECT_EQ(RadioButton::ArbeitslistenLaenge(), 0u);
  }
}

// With nothing checked, every field is a tab stop. Once one is checked, it alone remains a stop,
// unless a local value says otherwise.
TEST(RadioButton, TabstoppsUndAnkreuzenBleibt) {
  auto w = Neu<Canvas>();
  std::vector<Ref<RadioButton>> felder{Feld(*w), Feld(*w), Feld(*w)};
  Ordne(*w);
  EXPECT_EQ(Stopps(felder), "TTT");
  felder[1]->OnClick();
  EXPECT_EQ(Stopps(felder), "-T-");
  felder[1]->OnClick();  // bleibt angekreuzt
  EXPECT_EQ(Haken(felder), "010");
  // Lokal gesetzt gewinnt vor der Stufe Theme.
  felder[2]->SetValue(UIElement::IsTabStopProperty, true);
  // Field 0 becomes the checked stop and field 1 loses its stop. Field 2 keeps the one set
  // locally, hence "T-T" instead of "T--".
  felder[0]->OnClick();
  EXPECT_EQ(Stopps(felder), "T-T");
  // Unbestimmt zählt als nicht angekreuzt.
  felder[0]->SetIsChecked(std::nullopt);
  EXPECT_EQ(Stopps(felder), "TTT");
  EXPECT_EQ(felder[0]->AutomationDaten().Rolle(), AutomationRolle::Optionsfeld);
}

TEST(RadioButton, Pfeiltasten) {
  struct Fall {
    const char* name;
    int anzahl;
    int start;
    Key taste;
    ModifierKeys mod = ModifierKeys::None;
    bool rechtsNachLinks = false;
    // Index of the disabled field; -1 means none. The same holds for the collapsed one below.
    int gesperrt = -1;
    int eingeklappt = -1;
    int ziel = -1;  // -1: unbehandelt, nichts ändert sich
  };
  // With four fields, Down from 3 wraps to 0 and Up from 0 wraps to 3. Right to left swaps just
  // the meaning of Left and Right. In the last row the second of two fields is disabled, so no
  // target remains and the key goes unhandled.
  const Fall faelle[] = {
      {"Down weiter", 4, 1, Key::Down, ModifierKeys::None, false, -1, -1, 2},
      {"Down am Ende läuft um", 4, 3, Key::Down, ModifierKeys::None, false, -1, -1, 0},
      {"Up am Anfang läuft um", 4, 0, Key::Up, ModifierKeys::None, false, -1, -1, 3},
      {"Left zurück", 4, 2, Key::Left, ModifierKeys::None, false, -1, -1, 1},
      {"gesperrtes übersprungen", 4, 0, Key::Down, ModifierKeys::None, false, 1, -1, 2},
      {"eingeklapptes übersprungen", 4, 0, Key::Right, ModifierKeys::None, false, -1, 1, 2},
      {"Umschalt+Down", 4, 0, Key::Down, ModifierKeys::Shift},
      {"rechts nach links: Left vor", 4, 0, Key::Left, ModifierKeys::None, true, -1, -1, 1},
      {"rechts nach links: Right zurück", 4, 0, Key::Right, ModifierKeys::None, true, -1, -1, 3},
      {"allein", 1, 0, Key::Down},
      {"allein nutzbar", 2, 0, Key::Down, ModifierKeys::None, false, 1},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Knopfbaum t;
    auto behaelter = Neu<StackPanel>();
    t.W->FuegeHinzu(behaelter);
    if (f.rechtsNachLinks)
      behaelter->SetFlowDirection(FlowDirection::RightToLeft);
    std::vector<Ref<RadioButton>> felder;
    for (int i = 0; i < f.anzahl; ++i)
      felder.push_back(Feld(*behaelter));
    if (f.gesperrt >= 0)
      felder[static_cast<std::size_t>(f.gesperrt)]->SetIsEnabled(false);
    if (f.eingeklappt >= 0)
      felder[static_cast<std::size_t>(f.eingeklappt)]->SetVisibility(Visibility::Collapsed);
    t.Layout();
    auto& start = *felder[static_cast<std::size_t>(f.start)];
    // The starting field must be both checked and focused, since the arrow key is sent to the
    // focused element and is expected to move check mark and focus together.
    start.SetIsChecked(true);
    ASSERT_TRUE(start.Focus());
    const bool behandelt = t.Sende(Taste(f.taste, true, f.mod));
    EXPECT_EQ(behandelt, f.ziel >= 0);
    // Builds the expected marks: target 2 of 4 gives "0010". An unhandled key leaves the mark at
    // the start, so start 0 of 4 gives "1000".
    std::string erwartet(static_cast<std::size_t>(f.anzahl), '0');
    erwartet[static_cast<std::size_t>(f.ziel >= 0 ? f.ziel : f.start)] = '1';
    EXPECT_EQ(Haken(felder), erwartet);
    if (f.ziel >= 0) {
      EXPECT_EQ(t.F.Eingabe().Fokus(), felder[static_cast<std::size_t>(f.ziel)].get());
    }
  }
}

TEST(RadioButton, EntferntesAngekreuztesGibtDieTabstoppsFrei) {
  auto w = Neu<Canvas>();
  std::vector<Ref<RadioButton>> felder{Feld(*w), Feld(*w), Feld(*w)};
  Ordne(*w);
  felder[1]->OnClick();
  EXPECT_EQ(Stopps(felder), "-T-");
  // Removing the checked field leaves two groups without a conflict: the remaining two have no
  // checked member and are both stops again, and the removed one is a stop by itself.
  w->Children().Remove(felder[1]);
  EXPECT_EQ(Stopps({felder[0], felder[2]}), "TT");
  EXPECT_EQ(Stopps({felder[1]}), "T");
}

// Eine Gruppe, die ihr Behälter benennt: verlässt ihr angekreuztes Mitglied sie, werden die
// übrigen wieder Tabstopps, beim Namenswechsel wie beim Entfernen, auch aus einem Unterbehälter.
TEST(RadioButton, UeberDenBehaelterBenannteGruppeBehaeltEinenTabstopp) {
  enum Weg { Namenswechsel, Entfernen, EntfernenMitUnterbehaelter };
  for (Weg weg : {Namenswechsel, Entfernen, EntfernenMitUnterbehaelter}) {
    SCOPED_TRACE(static_cast<int>(weg));
    auto w = Neu<Canvas>();
    auto behaelter = Neu<Canvas>();
    RadioButtonGroup::SetGroupName(behaelter.get(), "g");
    w->FuegeHinzu(behaelter);
    auto unter = Neu<Canvas>();
    auto x = Feld(*behaelter);
    // So the group has members named in two ways: x and y through the container, z by its own
    // name.
    auto z = Feld(*w, "g");  // dieselbe Gruppe ausserhalb des Behälters
    auto y = Feld(weg == EntfernenMitUnterbehaelter ? *unter : *behaelter);
    // The subcontainer is attached after y has been put into it, so in the third case y gets its
    // group name through an ancestor that arrives later.
    behaelter->FuegeHinzu(unter);
    Ordne(*w);
    // Without this the later checks could pass for a field that was never in the group.
    ASSERT_EQ(y->WirksamerName(), "g");
    y->OnClick();
    EXPECT_EQ(Stopps({x, y, z}), "-T-");
    if (weg == Namenswechsel)
      y->SetGroupName("anders");
    else if (weg == Entfernen)
      behaelter->Children().Remove(y);
    else
      behaelter->Children().Remove(unter);
    EXPECT_EQ(Stopps({x, z}), "TT");
    // Leaving the group doesn't clear y, and neither x nor z is checked in its place.
    EXPECT_EQ(Haken({x, y, z}), "010");
  }
}

// Clicking a[2] clears a[0], whose handler clicks b[1] while the pass over group a is still
// running. Both groups must still end with one checked field and one tab stop.
TEST(RadioButton, UncheckedHandlerKreuztMittenImDurchlaufEineAndereGruppeAn) {
  auto w = Neu<Canvas>();
  std::vector<Ref<RadioButton>> a{Feld(*w, "a"), Feld(*w, "a"), Feld(*w, "a")};
  std::vector<Ref<RadioButton>> b{Feld(*w, "b"), Feld(*w, "b")};
  Ordne(*w);
  a[0]->OnClick();
  b[0]->OnClick();
  // Added after a[0] and b[0] were clicked, so it first runs when a[2] takes the mark from a[0].
  a[0]->AddHandler(
      ToggleButton::UncheckedEvent,
      RoutedEventHandler<RoutedEventArgs>([&](VelmorObject&, RoutedEventArgs&) { b[1]->OnClick(); }));
  a[2]->OnClick();
  EXPECT_EQ(Haken(a), "001");
  EXPECT_EQ(Haken(b), "01");
  EXPECT_EQ(Stopps(a), "--T");
  EXPECT_EQ(Stopps(b), "-T");
  EXPECT_EQ(RadioButton::ArbeitslistenLaenge(), 0u);
}

// An exception from an Unchecked handler must not cut the pass short: the marks, the tab stops and
// the Checked event are completed first, and then the caller gets the error.
TEST(RadioButton, FehlerImDurchlaufKommtDanachUndRaeumtDieListe) {
  Fehlersenke senke(false);
  auto w = Neu<Canvas>();
  std::vector<Ref<RadioButton>> a{Feld(*w, "a"), Feld(*w, "a"), Feld(*w, "a")};
  Ordne(*w);
  a[0]->OnClick();
  a[0]->AddHandler(ToggleButton::UncheckedEvent,
                   RoutedEventHandler<RoutedEventArgs>([](VelmorObject&, RoutedEventArgs&) {
                     throw base::UngueltigeOperationFehler("Unchecked scheitert.");
                   }));
  int checked = 0;
  a[2]->AddHandler(ToggleButton::CheckedEvent,
                   RoutedEventHandler<RoutedEventArgs>([&](VelmorObject&, RoutedEventArgs&) { ++checked; }));
  // The error surfaces from the setter of a[2], although it was thrown in a handler of a[0].
  EXPECT_EQ(Meldung([&] { a[2]->SetIsChecked(true); }), "Unchecked scheitert.");
  // Checked is still raised, exactly once, despite the failure in the other field.
  EXPECT_EQ(checked, 1);
  EXPECT_EQ(Haken(a), "001");
  EXPECT_EQ(Stopps(a), "--T");
  EXPECT_EQ(RadioButton::ArbeitslistenLaenge(), 0u);
}

TEST(RadioButton, GruppennameOhneElement) {
  // A null element is reported by an error that names the parameter, not silently ignored.
  EXPECT_EQ(Meldung([] { RadioButtonGroup::SetGroupName(nullptr, "a"); }),
            "Der Wert von „element“ darf nicht leer sein.");
}

}  // namespace
}  // namespace velmor::ui::test
