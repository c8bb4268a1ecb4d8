// Die Tabellenansicht im Fenster des Headless-Hosts, Zeiger und Tasten über die Eingabeverwaltung: ohne
// Wurzel, ein Testmodell aus zwei Abschnitten, neu gebaut bei einer Zelle und einem Titel, Root zurück auf
// keins beendet jedes Abonnement (und nichts hält das Modell), die Zeilenhöhen, Auf und Ab über
// gesperrte Zeilen, Leertaste, Enter und Klick aktivieren.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ui/controls/items/TableView.h"
#include "ui/controls/items/tests/Elementproben.h"
#include "ui/controls/items/tests/Kopflosfenster.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/tests/Eingabebaum.h"
#include "ui/layout/Canvas.h"

namespace velmor::ui::test {
namespace {

// Sets up a table view in a headless window next to a model of two sections, cells 0 to 2 in the
// first and 3 and 4 in the second. The model is not shown by the fixture; each test that needs
// rows calls SetRoot itself. Input goes through the window, and activated cells leave their index
// in a list. Model changes replace the row objects, so tests fetch rows anew after each change
// instead of keeping them.
struct Tabelle {
  Ref<Canvas> Wurzel = Neu<Canvas>();
  Ref<TableView> T = Neu<TableView>();
  Ref<TableRoot> Modell = Neu<TableRoot>();
  Ref<TableSection> A = Neu<TableSection>("Allgemein");
  Ref<TableSection> B = Neu<TableSection>("Mehr");
  std::vector<Ref<TableCell>> Zellen;
  std::vector<base::Abonnement> abos;
  std::vector<std::int32_t> Aktiviert;
  std::unique_ptr<Kopflosfenster> F;

  Tabelle() {
    Textanzeige::TrageEin();
    for (std::int32_t i = 0; i < 5; ++i) {
      // The second argument is the cell's own height, 20 to 24. It differs per cell so that a row
      // height can be traced back to its cell once uneven rows are on.
      Zellen.push_back(Neu<TableCell>(Z(i), 20 + i));
      abos.push_back(Zellen.back()->Activated().Abonniere(
          [this, i](TableCell&, const EventArgs&) { Aktiviert.push_back(i); }));
    }
    // The disabled cell sits between enabled ones, so moving in either direction has to jump over
    // it.
    Zellen[2]->SetIsEnabled(false);
    for (std::int32_t i = 0; i < 3; ++i)
      A->Add(Zellen[static_cast<std::size_t>(i)]);
    for (std::int32_t i = 3; i < 5; ++i)
      B->Add(Zellen[static_cast<std::size_t>(i)]);
    Modell->Add(A);
    Modell->Add(B);
    Wurzel->SetWidth(300);
    Wurzel->SetHeight(400);
    T->SetWidth(200);
    T->SetHeight(400);
    Wurzel->FuegeHinzu(T);
    F = std::make_unique<Kopflosfenster>(Wurzel, 300, 400);
  }
  void Lege() { F->Lege(); }
  void Tippe(Key k) {
    F->Sende(Taste(k));
    F->Sende(Taste(k, ModifierKeys::None, false));
    Lege();
  }
  // Counts in Zeilen(), where section titles do not appear; -1 means that no row has the focus.
  std::int32_t Fokus() {
    for (std::size_t i = 0; i < T->Zeilen().size(); ++i)
      if (F->Eingabe().Fokus() == T->Zeilen()[i].get())
        return static_cast<std::int32_t>(i);
    return -1;
  }
};

TEST(TableView, OhneWurzelLeerUndOhneFokus) {
  Tabelle t;
  EXPECT_TRUE(t.T->Zeilen().empty());
  EXPECT_EQ(t.T->Stapel()->Children().Count(), 0);
  EXPECT_EQ(t.T->KinderAnzahl(), 1);
  EXPECT_EQ(t.T->GetVisualChild(0), t.T->Bereich());
  // Without rows there is nothing that could take the focus, so the call reports failure.
  EXPECT_FALSE(t.T->Focus());
  EXPECT_EQ(t.T->AutomationDaten().Rolle(), AutomationRolle::Liste);
}

TEST(TableView, NeuBauBeiZelleUndTitel) {
  Tabelle t;
  t.T->SetRoot(t.Modell);
  t.Lege();
  ASSERT_EQ(t.T->Zeilen().size(), 5u);
  // Zwei Titel und fünf Zeilen.
  EXPECT_EQ(t.T->Stapel()->Children().Count(), 7);
  EXPECT_EQ(t.T->GehoerteAbschnitte(), 2u);
  // Holding the old row keeps its object alive. Otherwise a new row might be created at the same
  // address and the comparison below would see no difference.
  const Ref<TableViewRow> erste = t.T->Zeilen()[0];
  t.B->Add(Neu<TableCell>(Z(9)));
  EXPECT_EQ(t.T->Zeilen().size(), 6u);
  // The cell went into the second section, yet the first row of the first section is a new object
  // too: the whole list is rebuilt, and without a layout call in between.
  EXPECT_NE(t.T->Zeilen()[0], erste);
  const Ref<TableViewRow> zweite = t.T->Zeilen()[0];
  t.A->SetTitle("Neu");
  EXPECT_NE(t.T->Zeilen()[0], zweite);
  // Six rows and two titles would make 8 children. An empty title gets no element of its own,
  // which leaves 7.
  t.B->SetTitle("");
  EXPECT_EQ(t.T->Stapel()->Children().Count(), 7);
  // Ein Abschnitt mehr in der Wurzel.
  t.Modell->Add(Neu<TableSection>());
  EXPECT_EQ(t.T->GehoerteAbschnitte(), 3u);
  EXPECT_EQ(WertVon(t.T->Zeilen()[0]->Content()), 0);
}

TEST(TableView, RootKeinsBeendetJedesAbonnement) {
  // Weak references declared outside the block can tell afterwards whether anything still holds
  // the model or the view.
  Schwach<TableRoot> modell;
  Schwach<TableView> ansicht;
  {
    Tabelle t;
    t.T->SetRoot(t.Modell);
    EXPECT_TRUE(t.T->HoertWurzel());
    EXPECT_TRUE(t.A->CollectionChanged().HatAbonnenten());
    EXPECT_TRUE(t.A->PropertyChanged().HatAbonnenten());
    t.T->SetRoot(nullptr);
    EXPECT_FALSE(t.T->HoertWurzel());
    EXPECT_EQ(t.T->GehoerteAbschnitte(), 0u);
    EXPECT_TRUE(t.T->Zeilen().empty());
    EXPECT_EQ(t.T->Stapel()->Children().Count(), 0);
    for (auto* abschnitt : {t.A.get(), t.B.get()}) {
      EXPECT_FALSE(abschnitt->CollectionChanged().HatAbonnenten());
      EXPECT_FALSE(abschnitt->PropertyChanged().HatAbonnenten());
    }
    EXPECT_FALSE(t.Modell->CollectionChanged().HatAbonnenten());
    // A change to a section that is no longer shown must not bring rows back.
    t.A->Add(Neu<TableCell>());
    EXPECT_TRUE(t.T->Zeilen().empty());
    // Wieder gezeigt: dann stirbt die Ansicht vor dem Modell, das sie nicht hält.
    t.T->SetRoot(t.Modell);
    modell = t.Modell;
    ansicht = t.T;
    Ref<TableRoot> halt = t.Modell;
    // The window, the canvas and the fixture let go of the view in turn. If the subscriptions on
    // the still living model held it as well, it would not be expired below.
    t.F.reset();
    t.Wurzel->Entferne(t.T);
    t.T.reset();
    EXPECT_TRUE(ansicht.expired());
    t.A->Add(Neu<TableCell>());  // trifft keine tote Ansicht
  }
  EXPECT_TRUE(modell.expired());
}

TEST(TableView, Zeilenhoehen) {
  Tabelle t;
  for (double w : {-1.0, 12.5})
    EXPECT_NO_THROW(t.T->SetRowHeight(w)) << w;
  for (double w : {0.0, -2.0, std::nan(""), std::numeric_limits<double>::infinity()})
    EXPECT_ANY_THROW(t.T->SetRowHeight(w)) << w;
  // The rejected values changed nothing: 12.5, the last accepted one, is still set. It was set
  // before there was a root and applies to the rows built later.
  EXPECT_DOUBLE_EQ(t.T->RowHeight(), 12.5);
  t.T->SetRoot(t.Modell);
  EXPECT_DOUBLE_EQ(t.T->Zeilen()[0]->Height(), 12.5);
  t.T->SetRowHeight(-1);
  // -1 is the one negative value allowed and selects the standard height.
  EXPECT_DOUBLE_EQ(t.T->Zeilen()[0]->Height(), TableView::kStandardhoehe);
  t.T->SetHasUnevenRows(true);
  // With uneven rows the cell's own height counts, 20 + 3 for cell 3.
  EXPECT_DOUBLE_EQ(t.T->Zeilen()[3]->Height(), 23);
  t.B->Add(Neu<TableCell>(Z(7), -5));
  // The new cell follows 3 and 4, so its row is index 5. Its height of -5 is not passed on; the
  // row gets NaN, which means no fixed height.
  EXPECT_TRUE(std::isnan(t.T->Zeilen()[5]->Height()));
  t.Lege();
  EXPECT_DOUBLE_EQ(t.T->Zeilen()[1]->Lage().Height, 21);
}

TEST(TableView, TastenUeberGesperrteZeilenUndAktivieren) {
  Tabelle t;
  t.T->SetRoot(t.Modell);
  t.Lege();
  ASSERT_TRUE(t.T->Zeilen()[0]->Focus());
  // Zeile 2 ist gesperrt.
  t.Tippe(Key::Down);
  EXPECT_EQ(t.Fokus(), 1);
  t.Tippe(Key::Down);
  EXPECT_EQ(t.Fokus(), 3);
  // The first press goes from 3 to 4, the second stays there because the focus does not wrap
  // around at the end.
  t.Tippe(Key::Down);
  t.Tippe(Key::Down);
  EXPECT_EQ(t.Fokus(), 4);
  t.Tippe(Key::Up);
  // From 4 the way leads over 3 to 1, past the disabled row 2.
  t.Tippe(Key::Up);
  EXPECT_EQ(t.Fokus(), 1);
  // Moving the focus alone activates nothing.
  EXPECT_TRUE(t.Aktiviert.empty());
  t.Tippe(Key::Space);
  t.Tippe(Key::Enter);
  EXPECT_EQ(t.Aktiviert, (std::vector<std::int32_t>{1, 1}));
  // Ein linker Druck fokussiert und aktiviert.
  const auto p = t.T->Zeilen()[4]->LokalZuWurzel().Transform(5, 5);
  // The point lies 5 units inside row 4, converted to root coordinates because the window takes
  // pointer positions there.
  t.F->Sende(Druck(p.X, p.Y));
  t.F->Sende(Los(p.X, p.Y));
  t.Lege();
  EXPECT_EQ(t.Fokus(), 4);
  EXPECT_EQ(t.Aktiviert, (std::vector<std::int32_t>{1, 1, 4}));
  // Past the last row there is no neighbour, and the search upwards from row 3 skips the disabled
  // one just as the keys do.
  EXPECT_EQ(t.T->Nachbar(*t.T->Zeilen()[4], 1), nullptr);
  EXPECT_EQ(t.T->Nachbar(*t.T->Zeilen()[3], -1), t.T->Zeilen()[1]);
}

}  // namespace
}  // namespace velmor::ui::test
