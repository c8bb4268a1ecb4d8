// Die ListView im Testfenster, Tasten und Zeiger über die Eingabeverwaltung: Gruppen (Titel,
// Anzeige, Auswahl, zugeklappte Schlüssel über ein Neugruppieren, Ablegen in Anzeigeindizes), die
// Ansicht mit einem Besitzer, Tasten als Tafel (zugeklappte Gruppen, Raster, Seiten, rechts nach
// links), die Tabellenansicht (Breiten, Kanten mit gerollten Zeilen, Ziehen, Klicks, verlorener
// Fang, Köpfe als Elemente, Zellvorlagen, Fehler der Wertfunktion) und die Lagen des Panels.

#include <gtest/gtest.h>

#include <string>

#include "ui/controls/items/GridView.h"
#include "ui/controls/items/GridViewHeaderRowPresenter.h"
#include "ui/controls/items/GridViewRowPresenter.h"
#include "ui/controls/items/ListView.h"
#include "ui/controls/items/ListViewGroupHeader.h"
#include "ui/controls/items/ListViewItem.h"
#include "ui/controls/items/ListViewPanel.h"
#include "ui/controls/items/tests/Elementproben.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/text/Zelltext.h"
#include "ui/core/Border.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/core/tests/Eingabebaum.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/Canvas.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui::test {
namespace {

// Zeilen von 20 Einheiten.
class Testansicht : public ListView {
 public:
  // The function-local static is built on first use, so the base type it points to is ready by
  // then.
  static const Typ& KlassenTyp() {
    static const Typ typ("Testansicht", &ListView::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  // The height is set after the base class has prepared the container, so the base cannot
  // overwrite it. The positions expected in the tests rest on it: without groups, row i starts at
  // 20 * i.
  void PrepareContainerForItemOverride(UIElement& c, const ObjektRef& e) override {
    ListView::PrepareContainerForItemOverride(c, e);
    static_cast<FrameworkElement&>(c).SetHeight(20);
  }
};

// Each call creates a new object. Tests that close a group with one T("a") and query it with
// another thereby also check that keys are compared by value.
ObjektRef T(const std::string& s) {
  return Neu<Zeichenkette>(s);
}

std::vector<ObjektRef> Texte(std::initializer_list<const char*> t) {
  std::vector<ObjektRef> v;
  for (const char* s : t)
    v.push_back(T(s));
  return v;
}

// The key is the first byte, not the first character, so the test data starts with ASCII letters.
// An empty text yields an empty key, not nullopt.
Gruppenfunktion ErsterBuchstabe() {
  return [](const ObjektRef& o) -> std::optional<std::string> { return o->ToString().substr(0, 1); };
}

// Puts a list into a 400 x 400 window, laid out and focused once the constructor returns. The
// helpers that send input lay out again afterwards, whereas direct changes to the list need a call
// to Lege before positions are read.
struct Fenster {
  Ref<Canvas> Wurzel = Neu<Canvas>();
  Ref<Testansicht> L = Neu<Testansicht>();
  Ref<ObservableCollection> Liste;
  Ref<Fensterwurzel> W;
  std::unique_ptr<Testfenster> F;

  // breite oder hoehe NaN: unbegrenzt (die Leinwand misst ohne Grenze); ohneBereich: das Panel ist
  // die ganze Vorlage.
  explicit Fenster(std::vector<ObjektRef> elemente, double breite = 200, double hoehe = 200,
                   const std::function<void(ListView&)>& vorher = {}, bool ohneBereich = false) {
    Textanzeige::TrageEin();
    Wurzel->SetWidth(400);
    Wurzel->SetHeight(400);
    if (ohneBereich)
      L->SetTemplate(
          ControlTemplate::Fuer<ListView>([](ListView&, VorlagenKontext& k) -> Ref<FrameworkElement> {
            return ItemsControl::ElementPanel(&k);
          }));
    // Only NaN differs from itself, so this leaves the width unset for an unbounded measure.
    if (breite == breite)
      L->SetWidth(breite);
    if (hoehe == hoehe)
      L->SetHeight(hoehe);
    Liste = Neu<ObservableCollection>(std::move(elemente));
    L->SetItemsSource(Liste);
    // Runs before the list joins the tree, so view, grouping and flow direction already apply to
    // the first layout.
    if (vorher)
      vorher(*L);
    Wurzel->FuegeHinzu(L);
    W = Fensterwurzel::Erzeuge(Wurzel);
    F = std::make_unique<Testfenster>(W, 400, 400);
    Lege();
    F->Eingabe();
    L->Focus();
    Lege();
  }
  void Lege() { LayoutManager::Aktualisiere(W.get(), 400, 400); }
  // Dereferences the panel, which exists only once the template has been applied; the
  // constructor's layout takes care of that.
  ListViewPanel& P() { return *L->Panel(); }
  // Returns whether the key press was handled; the result of the release is dropped.
  bool Tippe(Key k, ModifierKeys m = ModifierKeys::None) {
    const bool r = F->Sende(Taste(k, m));
    F->Sende(Taste(k, m, false));
    Lege();
    return r;
  }
  graphics::Point Mitte(const UIElement& e) {
    return e.LokalZuWurzel().Transform(e.Endlage().Width / 2, e.Endlage().Height / 2);
  }
  // Only realized rows have a container, so the index must be in or near the visible range. The
  // point (5, 5) lies inside a row 20 high. A failed assertion leaves only this helper, not the
  // test.
  void Klicke(std::int32_t index) {
    Ref<UIElement> c = L->Generator().ContainerFromIndex(index);
    ASSERT_TRUE(c) << index;
    const auto p = c->LokalZuWurzel().Transform(5, 5);
    F->Sende(Druck(p.X, p.Y));
    F->Sende(Los(p.X, p.Y));
    Lege();
  }
  // Joins the texts in display order, that is, after grouping. Elemente reads the source list
  // instead, and comparing the two shows whether an operation changed the data or only its
  // arrangement.
  std::string Anzeige() {
    std::string s;
    for (std::int32_t i = 0; i < L->AnzeigeAnzahl(); ++i)
      s += (s.empty() ? "" : " ") + L->LiesElement(i)->ToString();
    return s;
  }
  std::string Elemente() {
    std::string s;
    for (std::int32_t i = 0; i < Liste->Count(); ++i)
      s += (s.empty() ? "" : " ") + Liste->Item(i)->ToString();
    return s;
  }
  std::string Auswahl() {
    std::string s;
    for (auto& o : L->Modell().Gewaehlte())
      s += (s.empty() ? "" : " ") + o->ToString();
    return s;
  }
};

// ---- Gruppen -------------------------------------------------------------------------------------

TEST(ListView, GruppenTitelUndAnzeige) {
  // Groups appear in the order in which their keys first occur, and elements keep their source
  // order within a group: a1 b1 a2 becomes a1 a2 | b1.
  Fenster w(Texte({"a1", "b1", "a2"}));
  w.L->SetGroupBy(ErsterBuchstabe());
  w.Lege();
  ASSERT_EQ(w.L->Gruppen().size(), 2u);
  // Start is a display index: group a covers 0 and 1, so b starts at 2. The title is the key
  // followed by the count.
  EXPECT_EQ(Druckform(w.L->Gruppen()[0]),
            "ListViewGruppe { Schluessel = a, Text = a (2), Start = 0, Anzahl = 2 }");
  EXPECT_EQ(Druckform(w.L->Gruppen()[1]),
            "ListViewGruppe { Schluessel = b, Text = b (1), Start = 2, Anzahl = 1 }");
  EXPECT_EQ(w.Anzeige(), "a1 a2 b1");
  EXPECT_EQ(w.L->LiesElement(1)->ToString(), "a2");
  EXPECT_EQ(w.P().BenutzteKoepfe(), 2);
  EXPECT_EQ(w.P().Koepfe()[1]->Beschriftung()->Text(), "b (1)");

  // With nullopt for each element there is one group without a key. Its title is only the count
  // with its leading space, and the source order is kept. The groups are already there without a
  // new layout.
  w.L->SetGroupBy([](const ObjektRef&) -> std::optional<std::string> { return std::nullopt; });
  ASSERT_EQ(w.L->Gruppen().size(), 1u);
  EXPECT_EQ(w.L->Gruppen()[0].Text, " (3)");
  EXPECT_FALSE(w.L->Gruppen()[0].Schluessel);
  EXPECT_EQ(w.Anzeige(), "a1 b1 a2");

  w.L->SetGroupBy(GruppenfunktionRef());
  w.Lege();
  EXPECT_FALSE(w.L->Gruppiert());
  EXPECT_TRUE(w.L->Gruppen().empty());
  // Ungrouped, the display is the item collection itself and not a copy, hence the comparison of
  // addresses.
  EXPECT_EQ(&w.L->Anzeige(), static_cast<IList*>(&w.L->Items()));
  // Headers no longer needed stay in the panel for reuse; they are collapsed, not removed.
  EXPECT_EQ(w.P().BenutzteKoepfe(), 0);
  EXPECT_EQ(w.P().Koepfe()[0]->Visibility(), Visibility::Collapsed);
}

TEST(ListView, FehlerDerGruppenfunktion) {
  Fenster w(Texte({"a1", "x", "a2"}));
  const auto f = [](const ObjektRef& o) -> std::optional<std::string> {
    if (o->ToString() == "x")
      throw std::runtime_error("kaputt");
    return o->ToString().substr(0, 1);
  };
  {
    // A sink with true marks the error as handled. Grouping then goes on, and the element whose
    // key could not be determined lands in the group without a key.
    Fehlersenke senke(true);
    w.L->SetGroupBy(f);
    EXPECT_EQ(senke.Anzahl(), 1u);
    ASSERT_EQ(w.L->Gruppen().size(), 2u);
    EXPECT_EQ(w.L->Gruppen()[1].Text, " (1)");
    EXPECT_EQ(w.Anzeige(), "a1 a2 x");
  }
  {
    // Unbehandelt läuft der Fehler aus dem Gruppieren (das Melden der Liste fängt ihn danach), die
    // alten Gruppen bleiben.
    Fehlersenke senke(false);
    // The list now holds four elements, but regrouping failed, so the display still shows the
    // three from before.
    w.Liste->Add(T("x"));
    EXPECT_GE(senke.Anzahl(), 1u);
    EXPECT_EQ(w.Anzeige(), "a1 a2 x");
    // Called directly, SetGroupBy passes the exception on to the caller. The new groups must
    // therefore be complete before they replace the old ones.
    EXPECT_THROW(w.L->SetGroupBy([](const ObjektRef&) -> std::optional<std::string> {
      throw std::runtime_error("immer");
    }),
                 std::runtime_error);
    EXPECT_EQ(w.Anzeige(), "a1 a2 x");
    EXPECT_EQ(w.L->Gruppen().size(), 2u);
  }
}

TEST(ListView, AuswahlUndZugeklappteSchluessel) {
  Fenster w(Texte({"a1", "b1", "a2"}));
  w.L->SetSelectionMode(SelectionMode::Extended);
  w.L->SetGroupBy(ErsterBuchstabe());
  w.Lege();
  // Element 2 of the source is a2, which is displayed at index 1. SelectedIndex counts in display
  // order, not in source order.
  w.L->SetSelectedItem(w.Liste->Item(2));
  EXPECT_EQ(w.L->SelectedIndex(), 1);
  // Umschalt+Ab von a2 aus nimmt b1 hinzu, den nächsten angezeigten.
  w.Klicke(1);
  w.Tippe(Key::Down, ModifierKeys::Shift);
  EXPECT_EQ(w.Auswahl(), "a2 b1");
  EXPECT_EQ(w.L->Modell().Aktuell(), 2);

  // Ein Hinzufügen leert die Auswahl nicht, ein neues GroupBy schon.
  w.Liste->Add(T("b2"));
  w.Lege();
  EXPECT_EQ(w.Anzeige(), "a1 a2 b1 b2");
  EXPECT_EQ(w.Auswahl(), "a2 b1");
  // Closing a group changes neither its key nor its elements; the state is held per key, which is
  // what the regroupings below rely on.
  w.L->SchalteGruppe(T("a"));
  w.Lege();
  EXPECT_TRUE(w.L->IstZu(T("a")));
  EXPECT_TRUE(w.P().Abschnitte()[0].Zu);
  // b2 loses its key here, which makes three sections: a, b and the group without a key.
  w.L->SetGroupBy([](const ObjektRef& o) -> std::optional<std::string> {
    const std::string s = o->ToString();
    return s == "b2" ? std::nullopt : std::optional<std::string>(s.substr(0, 1));
  });
  w.Lege();
  EXPECT_EQ(w.Auswahl(), "");
  EXPECT_EQ(w.L->SelectedIndex(), -1);
  // Der Schlüssel a blieb zu; die Gruppe ohne Schlüssel teilt das eine Objekt dafür.
  ASSERT_EQ(w.P().Abschnitte().size(), 3u);
  EXPECT_TRUE(w.P().Abschnitte()[0].Zu);
  EXPECT_FALSE(w.P().Abschnitte()[2].Zu);
  // A null key stands for the group without a key; OhneSchluessel() names the same entry.
  w.L->SchalteGruppe(nullptr);
  EXPECT_TRUE(w.L->IstZu(nullptr));
  EXPECT_TRUE(w.L->IstZu(ListView::OhneSchluessel()));
  // Ohne a1 tritt b zuerst auf: b, a, ohne Schlüssel.
  w.Liste->RemoveAt(0);
  w.Lege();
  ASSERT_EQ(w.Anzeige(), "b1 a2 b2");
  EXPECT_FALSE(w.P().Abschnitte()[0].Zu);
  EXPECT_TRUE(w.P().Abschnitte()[1].Zu);
  EXPECT_TRUE(w.P().Abschnitte()[2].Zu);
  w.L->SchalteGruppe(T("a"));
  EXPECT_FALSE(w.L->IstZu(T("a")));
  // Only the entry for the group without a key is left, since a has been opened again.
  EXPECT_EQ(w.L->ZuAnzahl(), 1u);
}

TEST(ListView, EineAnsichtGehoertEinerListe) {
  Fenster w(Texte({"a"}));
  auto zweite = Neu<ListView>();
  auto g = Neu<GridView>();
  // Setting the view registers the list as its owner; a view has one owner at a time.
  w.L->SetView(g);
  EXPECT_EQ(g->Besitzer(), w.L);
  try {
    zweite->SetView(g);
    FAIL();
  } catch (const base::UngueltigeOperationFehler& f) {
    EXPECT_STREQ(f.what(), "Die Ansicht gehört schon zu einer anderen ListView.");
  }
  // The refused assignment leaves the second list without a view, so the check has to come before
  // the change.
  EXPECT_FALSE(zweite->View());
  w.L->SetView(g);  // dieselbe Liste geht immer
  // Replacing the view releases the old one, and only then can the second list take it over.
  w.L->SetView(Neu<IconView>());
  EXPECT_FALSE(g->Besitzer());
  zweite->SetView(g);
  EXPECT_EQ(g->Besitzer(), zweite);
  // Ungültige Zellmasse weist das Eigenschaftssystem ab.
  auto icon = Neu<IconView>();
  // A cell size must be finite and greater than 0. The refused values leave the default of 96
  // untouched, as the check of Zelle() shows.
  for (const double falsch : {0.0, -1.0, double(INFINITY), double(NAN)})
    EXPECT_THROW(icon->SetItemWidth(falsch), base::ArgumentFehler) << falsch;
  EXPECT_EQ(icon->Zelle(), std::make_pair(96.0, 96.0));
  EXPECT_EQ(Neu<TileView>()->Zelle(), std::make_pair(240.0, 64.0));
}

TEST(ListView, AnsichtWechseltDenInhaltDerContainer) {
  auto g = Neu<GridView>();
  auto spalte = Neu<GridViewColumn>();
  spalte->SetDisplayMemberBinding(
      [](const ObjektRef& o) -> ObjektRef { return T("<" + o->ToString() + ">"); });
  g->Columns().Add(spalte);
  // The view is set before the first layout, so the containers are created as table rows from the
  // start.
  Fenster w(Texte({"a", "b"}), 200, 200, [&](ListView& l) { l.SetView(g); });
  // The same container is held through the changes of view below, which shows that it is refilled
  // and not replaced.
  auto item = std::static_pointer_cast<ListViewItem>(w.L->Generator().ContainerFromIndex(0));
  ASSERT_TRUE(item);
  ASSERT_TRUE(item->Zeile());
  EXPECT_EQ(item->Content(), item->Zeile());
  EXPECT_EQ(static_cast<Zelltext&>(*item->Zeile()->Zelle(0)).Text(), "<a>");
  EXPECT_EQ(static_cast<Zelltext&>(*item->Zeile()->Zelle(0)).TextAlignment(), text::TextAusrichtung::Anfang);
  EXPECT_EQ(item->HorizontalContentAlignment(), HorizontalAlignment::Stretch);
  EXPECT_EQ(w.L->Kopfzeile()->Visibility(), Visibility::Visible);
  w.L->SetView(Neu<IconView>());
  w.Lege();
  // In a cell view the content is the element itself again. The row object stays with the
  // container but is emptied, so it holds no cells of the old view.
  EXPECT_EQ(item->Content()->ToString(), "a");
  EXPECT_EQ(item->Zeile()->Anzahl(), 0);
  EXPECT_EQ(item->HorizontalContentAlignment(), HorizontalAlignment::Center);
  EXPECT_EQ(w.L->Kopfzeile()->Visibility(), Visibility::Collapsed);
  w.L->SetView(Neu<TileView>());
  EXPECT_EQ(item->HorizontalContentAlignment(), HorizontalAlignment::Left);
  // Eine Spalte mehr, eine neue Wertfunktion und ein neuer Kopf frischen Kopf und Zeilen auf; ein
  // zu langer Text wird auf die Höchstlänge des Zelltexts gekürzt, ohne ein Paar zu teilen.
  w.L->SetView(g);
  g->Columns().Add(Neu<GridViewColumn>());
  // The last character needs a surrogate pair, so the text is kMaxZeichen + 1 units long. A cut
  // exactly at the limit would split the pair; the whole pair is dropped and kMaxZeichen - 1 units
  // remain.
  spalte->SetDisplayMemberBinding([](const ObjektRef&) -> ObjektRef {
    return T(std::string(Zelltext::kMaxZeichen - 1, 'x') + "\xF0\x9F\x98\x80");
  });
  spalte->SetHeader("Kopf");
  w.Lege();
  EXPECT_EQ(w.L->Kopfzeile()->Anzahl(), 2);
  EXPECT_EQ(w.L->Kopfzeile()->Kopf(0)->Beschriftung()->Text(), "Kopf");
  // The second column has neither a binding nor a template and still gets its cell.
  EXPECT_EQ(item->Zeile()->Anzahl(), 2);
  EXPECT_EQ(static_cast<Zelltext&>(*item->Zeile()->Zelle(0)).Zeichen().size(),
            static_cast<std::size_t>(Zelltext::kMaxZeichen - 1));
  // Ein neues Zellmass der Ansicht legt neu: 200 fasst zwei Zellen von 96, eine von 150.
  auto icon = Neu<IconView>();
  w.L->SetView(icon);
  w.Lege();
  EXPECT_EQ(w.P().Spalten(), 2);
  // Changing a property of the view in use must invalidate the panel by itself: 200 / 96 gives two
  // columns, 200 / 150 only one.
  icon->SetItemWidth(150);
  icon->SetItemHeight(30);
  w.Lege();
  EXPECT_EQ(w.P().Spalten(), 1);
  EXPECT_DOUBLE_EQ(w.P().Zeilenhoehe(), 30);
}

// Dragging works with display indices, but the move must happen in the source list. Source a1 b1
// a2 b2 is shown as a1 a2 | b1 b2, so the two orders differ.
TEST(ListView, AblegenNebenDemAngezeigtenElement) {
  Fenster w(Texte({"a1", "b1", "a2", "b2"}));
  w.L->SetGroupBy(ErsterBuchstabe());
  w.L->SetCanReorderItems(true);
  w.Lege();
  ASSERT_EQ(w.Anzeige(), "a1 a2 b1 b2");
  w.Klicke(3);
  const auto start = w.L->Generator().ContainerFromIndex(3)->LokalZuWurzel().Transform(5, 5);
  w.F->Sende(Druck(start.X, start.Y));
  // The first move, 10 units with the button held, turns the press into a drag; the second goes to
  // the target.
  w.F->Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Maus, ZeigerTasten::Links,
                                     ZeigerTasten::Keine, ModifierKeys::None, 0, start.X + 10, start.Y,
                                     0.5f));
  // Über die obere Hälfte von a2 (Anzeigeindex 1): b2 landet in der Liste vor a2.
  const auto ziel = w.L->Generator().ContainerFromIndex(1)->LokalZuWurzel().Transform(5, 3);
  w.F->Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Maus, ZeigerTasten::Links,
                                     ZeigerTasten::Keine, ModifierKeys::None, 0, ziel.X, ziel.Y, 0.5f));
  // The release drops b2 in front of a2 in the source: a1 b1 b2 a2. The display stays as it was,
  // because b2 still belongs to group b and follows b1 there.
  w.F->Sende(Los(ziel.X, ziel.Y));
  w.Lege();
  EXPECT_EQ(w.Elemente(), "a1 b1 b2 a2");
  EXPECT_EQ(w.Anzeige(), "a1 a2 b1 b2");
  EXPECT_EQ(w.Auswahl(), "b2");
}

// ---- Tasten --------------------------------------------------------------------------------------

TEST(ListView, TastenAlsTafel) {
  enum Art { Gruppen, Symbole, Liste, Lang };
  // von and aktuell are display indices and go on counting through closed groups: with b closed,
  // b1 and b2 keep 2 and 3, so Down from 1 leads to 4.
  struct Fall {
    const char* name;
    Art art;
    const char* zu;  // zugeklappte Gruppen, als Schlüssel
    bool rechtsNachLinks;
    std::int32_t von;
    Key taste;
    bool behandelt;
    std::int32_t aktuell;
  };
  // Gruppen: a1 a2 | b1 b2 | c1; Symbole: 10 Elemente in Zellen von 96 bei 300 (3 Spalten);
  // Liste: 10 Zeilen ohne Ansicht; Lang: 30 Zeilen, 10 sichtbar.
  const std::vector<Fall> faelle = {
      {"Ab über eine zugeklappte Gruppe", Gruppen, "b", false, 1, Key::Down, true, 4},
      {"Ab aus der zugeklappten Gruppe", Gruppen, "b", false, 2, Key::Down, true, 4},
      {"Auf über eine zugeklappte Gruppe", Gruppen, "b", false, 4, Key::Up, true, 1},
      {"Ende mit zugeklappter letzter Gruppe", Gruppen, "c", false, 0, Key::End, true, 3},
      {"Pos1 mit zugeklappter erster Gruppe", Gruppen, "a", false, 4, Key::Home, true, 2},
      {"Ab in der letzten Zeile", Gruppen, "", false, 4, Key::Down, false, 4},
      {"Rechts am Zeilenende", Symbole, "", false, 2, Key::Right, true, 3},
      {"Ab im Raster", Symbole, "", false, 1, Key::Down, true, 4},
      {"Auf im Raster", Symbole, "", false, 4, Key::Up, true, 1},
      {"Ab in die kurze letzte Zeile", Symbole, "", false, 8, Key::Down, true, 9},
      {"Rechts von rechts nach links", Symbole, "", true, 4, Key::Right, true, 3},
      {"Links von rechts nach links", Symbole, "", true, 4, Key::Left, true, 5},
      {"Links in der Liste", Liste, "", false, 4, Key::Left, false, 4},
      {"Rechts in der Liste", Liste, "", false, 4, Key::Right, false, 4},
      {"Seite ab über 10 Zeilen", Lang, "", false, 2, Key::PageDown, true, 11},
      {"Seite ab am Ende", Lang, "", false, 25, Key::PageDown, true, 29},
      {"Seite auf", Lang, "", false, 12, Key::PageUp, true, 3},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    std::vector<ObjektRef> elemente;
    if (f.art == Gruppen)
      elemente = Texte({"a1", "a2", "b1", "b2", "c1"});
    else
      elemente = Zahlen(f.art == Lang ? 30 : 10);
    // A width of 300 gives three columns of 96; with 200, a page holds 10 rows of 20.
    Fenster w(std::move(elemente), f.art == Symbole ? 300 : 200, 200, [&](ListView& l) {
      if (f.art == Gruppen)
        l.SetGroupBy(ErsterBuchstabe());
      if (f.art == Symbole)
        l.SetView(Neu<IconView>());
      if (f.rechtsNachLinks)
        l.SetFlowDirection(FlowDirection::RightToLeft);
    });
    // Each character of zu is one key; an empty text closes nothing.
    for (const char* z = f.zu; *z; ++z)
      w.L->SchalteGruppe(T(std::string(1, *z)));
    w.Lege();
    // The starting point is set through the model, since an element in a closed group has no row
    // that could be clicked.
    w.L->Modell().Klicke(f.von, ModifierKeys::None);
    w.Lege();
    // An unhandled key must return false so that others can still use it, such as Down in the last
    // row. A page moves by its 10 rows less one: 2 + 9 = 11, 12 - 9 = 3, and 25 + 9 is clamped to
    // 29.
    EXPECT_EQ(w.Tippe(f.taste), f.behandelt);
    EXPECT_EQ(w.L->Modell().Aktuell(), f.aktuell);
    EXPECT_EQ(w.L->SelectedIndex(), f.aktuell);
  }
}

// ---- Tabellenansicht -----------------------------------------------------------------------------

Ref<GridView> Tabelle(std::initializer_list<double> breiten) {
  // Builds one column per width, titled "Spalte 0", "Spalte 1" and so on. The binding returns the
  // element itself, so the columns show the same text.
  auto g = Neu<GridView>();
  std::int32_t i = 0;
  for (const double b : breiten) {
    auto s = Neu<GridViewColumn>();
    s->SetWidth(b);
    s->SetHeader("Spalte " + std::to_string(i++));
    s->SetDisplayMemberBinding([](const ObjektRef& o) -> ObjektRef { return o; });
    g->Columns().Add(s);
  }
  return g;
}

TEST(GridView, BreitenGekappt) {
  auto g = Tabelle({10, 200000, 50});
  Fenster w(Zahlen(3), 200, 200, [&](ListView& l) { l.SetView(g); });
  // The width of 200000 is capped at 100000, so the sum is 10 + 100000 + 50 = 100060.
  EXPECT_DOUBLE_EQ(g->Gesamtbreite(), 100060);
  auto item = std::static_pointer_cast<ListViewItem>(w.L->Generator().ContainerFromIndex(0));
  ASSERT_TRUE(item && item->Zeile());
  const auto& z = *item->Zeile();
  ASSERT_EQ(z.Anzahl(), 3);
  // A cell is inset by 6 on both sides. The first column is narrower than the 12 needed and gets
  // width 0, not -2; the third starts at 100010 + 6 and has 50 - 12 = 38 left.
  const struct { double x, breite; } erwartet[] = {{6, 0}, {16, 100000 - 12}, {100016, 38}};
  for (std::int32_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(z.Zelle(i)->Endlage().X, erwartet[i].x) << i;
    EXPECT_DOUBLE_EQ(z.Zelle(i)->Endlage().Width, erwartet[i].breite) << i;
  }
  EXPECT_DOUBLE_EQ(z.Bedarf().Width, 100060);
  EXPECT_DOUBLE_EQ(w.P().ExtentSize().Width, 100060);
  // Unlike the cell, the header takes the full column width without an inset.
  EXPECT_DOUBLE_EQ(w.L->Kopfzeile()->Kopf(1)->Endlage().Width, 100000);
}

TEST(GridView, SpaltenGehoerenDerAnsicht) {
  auto g = Tabelle({30, 40});
  auto a = std::static_pointer_cast<GridViewColumn>(g->Columns().Item(0));
  EXPECT_EQ(a->Ansicht(), g);
  for (const double falsch : {-1.0, double(INFINITY), double(NAN)})
    EXPECT_THROW(a->SetWidth(falsch), base::ArgumentFehler);
  // Zero is a valid width, unlike the negative and non-finite values above.
  a->SetWidth(0);
  // Clearing must release each column from the view, or it could not be added again.
  g->Columns().Clear();
  EXPECT_FALSE(a->Ansicht());
  g->Columns().Add(a);
  // The collection accepts an object that is not a column. Spalte answers with null for it, so
  // callers have to check the result, and removing it throws.
  g->Columns().Add(T("keine Spalte"));
  EXPECT_EQ(g->Spalte(1), nullptr);
  EXPECT_THROW(g->Columns().RemoveAt(1), UmwandlungsFehler);
  g->Columns().RemoveAt(0);
  EXPECT_FALSE(a->Ansicht());
}

TEST(GridView, KantenMitGerolltenZeilen) {
  auto g = Tabelle({150, 150, 150});
  Fenster w(Zahlen(5), 200, 200, [&](ListView& l) { l.SetView(g); });
  auto bereich = w.L->GetTemplateChild<ScrollViewer>("PART_ScrollViewer");
  ASSERT_TRUE(bereich);
  // The columns are 450 wide in a viewport of 200, so a horizontal offset of 100 is reached
  // without clamping.
  bereich->ScrolleZu(100, 0);
  w.Lege();
  auto& kopf = *w.L->Kopfzeile();
  // The header does not scroll by itself; it takes over the panel's offset and shifts its children
  // by it, so headers and cells stay aligned.
  EXPECT_DOUBLE_EQ(w.P().Offset().X, 100);
  EXPECT_DOUBLE_EQ(kopf.Versatz(), 100);
  EXPECT_DOUBLE_EQ(kopf.Kopf(0)->Endlage().X, -100);
  // Die erste Kante liegt bei 150 - 100 = 50.
  const struct {
    // The visible edges lie at 150 - 100 = 50 and 300 - 100 = 200. An edge can be grabbed up to
    // and including 4 units to either side: 46 and 54 hit, 45.5 and 54.5 do not.
    double x;
    std::int32_t kante;
  } faelle[] = {{46, 0}, {54, 0}, {45.5, -1}, {54.5, -1}, {200, 1}, {196, 1}, {195.5, -1}};
  for (const auto& f : faelle)
    EXPECT_EQ(kopf.KanteBei(f.x), f.kante) << f.x;
  const graphics::Point ursprung = kopf.LokalZuWurzel().Transform(0, 0);
  const double y = ursprung.Y + 5;
  w.F->Sende(Druck(ursprung.X + 54, y));
  EXPECT_TRUE(kopf.AendertBreite());
  // The width grows by the distance moved, 64 - 54 = 10, to 160. The 4 units between the grab
  // point and the edge must not count, or the column would jump.
  w.F->Sende(Zeig(EingabeArt::ZeigerBewegt, ursprung.X + 64, y, 1, ZeigerArt::Maus, ZeigerTasten::Links));
  EXPECT_DOUBLE_EQ(std::static_pointer_cast<GridViewColumn>(g->Columns().Item(0))->Width(), 160);
  w.F->Sende(Los(ursprung.X + 64, y));
  EXPECT_FALSE(kopf.AendertBreite());
  w.Lege();
  // The edge now lies at 60 and can be grabbed up to 64. The point 74.5 is past that, so the press
  // goes to the second header and does not start a resize.
  w.F->Sende(Druck(ursprung.X + 64.5 + 10, y));
  EXPECT_FALSE(kopf.AendertBreite());
  EXPECT_EQ(kopf.Gedrueckter(), kopf.Kopf(1));
  w.F->Sende(Los(ursprung.X + 64.5 + 10, y));
}

TEST(GridView, ZiehenKlickenUndVerlorenerFang) {
  auto g = Tabelle({30, 100});
  Fenster w(Zahlen(3), 200, 200, [&](ListView& l) { l.SetView(g); });
  std::vector<std::string> klicks;
  // Records the titles of the clicked columns; an empty list proves that a gesture raised no
  // click.
  w.L->AddHandler(ListView::ColumnHeaderClickEvent,
                  RoutedEventHandler<GridViewColumnHeaderClickEventArgs>(
                      [&](VelmorObject&, GridViewColumnHeaderClickEventArgs& e) {
                        klicks.push_back(e.Spalte()->Header()->ToString());
                      }),
                  false);
  auto& kopf = *w.L->Kopfzeile();
  auto erste = std::static_pointer_cast<GridViewColumn>(g->Columns().Item(0));
  const graphics::Point o = kopf.LokalZuWurzel().Transform(0, 0);
  const double y = o.Y + 5;
  const auto ziehe = [&](double x) {
    w.F->Sende(Zeig(EingabeArt::ZeigerBewegt, x, y, 1, ZeigerArt::Maus, ZeigerTasten::Links));
  };
  // 50 nach links von einer Spalte mit 30: 0, nie negativ; kein Klick.
  w.F->Sende(Druck(o.X + 30, y));
  ziehe(o.X - 20);
  EXPECT_DOUBLE_EQ(erste->Width(), 0);
  w.F->Sende(Los(o.X - 20, y));
  EXPECT_TRUE(klicks.empty());
  // Restores the first column, because the positions below rely on its edge at 30.
  erste->SetWidth(30);
  w.Lege();
  // Drücken, hinaus, loslassen: nichts; drücken und im Kopf loslassen: ein Klick.
  w.F->Sende(Druck(o.X + 80, y));
  ziehe(o.X + 80);
  EXPECT_EQ(kopf.Cursor(), nullptr);
  // The pointer leaves the header downwards while the button is held. The capture still delivers
  // the release to the header, which sees that it happened outside.
  w.F->Sende(Zeig(EingabeArt::ZeigerBewegt, o.X + 80, y + 100, 1, ZeigerArt::Maus, ZeigerTasten::Links));
  w.F->Sende(Los(o.X + 80, y + 100));
  EXPECT_TRUE(klicks.empty());
  // Moving by 1 between press and release still counts as a click, as long as the release is over
  // the same header.
  w.F->Sende(Druck(o.X + 80, y));
  w.F->Sende(Los(o.X + 81, y));
  EXPECT_EQ(klicks, std::vector<std::string>{"Spalte 1"});
  // Schweben über einer Kante zeigt den Pfeil.
  w.F->Sende(Zeig(EingabeArt::ZeigerBewegt, o.X + 31, y));
  EXPECT_EQ(kopf.Cursor(), Cursors::Von(CursorArt::SizeWE));
  w.F->Sende(Zeig(EingabeArt::ZeigerBewegt, o.X + 50, y));
  EXPECT_EQ(kopf.Cursor(), nullptr);

  // Verlorener Fang: das Ändern endet ohne Klick, die Breite folgt nicht mehr.
  w.F->Sende(Druck(o.X + 30, y));
  ASSERT_TRUE(kopf.AendertBreite());
  // Takes the capture for pointer 1 away from the header in the middle of the resize. The state
  // must end right here, since a release may never arrive.
  w.F->Eingabe().GibFrei(&kopf, 1);
  EXPECT_FALSE(kopf.AendertBreite());
  ziehe(o.X + 60);
  EXPECT_DOUBLE_EQ(erste->Width(), 30);
  w.F->Sende(Los(o.X + 60, y));
  // The same for a pressed header: with the capture gone it is forgotten, and the later release
  // raises no second click.
  w.F->Sende(Druck(o.X + 80, y));
  ASSERT_EQ(kopf.Gedrueckter(), kopf.Kopf(1));
  w.F->Eingabe().GibFrei(&kopf, 1);
  EXPECT_EQ(kopf.Gedrueckter(), nullptr);
  w.F->Sende(Los(o.X + 80, y));
  EXPECT_EQ(klicks.size(), 1u);
}

TEST(GridView, KopfAlsElement) {
  auto g = Tabelle({80});
  auto spalte = std::static_pointer_cast<GridViewColumn>(g->Columns().Item(0));
  Fenster w(Zahlen(1), 200, 200, [&](ListView& l) { l.SetView(g); });
  // Held as a reference of its own, so the same header object can be examined after its content
  // has changed.
  const Ref<GridViewColumnHeader> erster = w.L->Kopfzeile()->Kopf(0);
  EXPECT_EQ(erster->Beschriftung()->Text(), "Spalte 0");
  EXPECT_EQ(erster->AutomationDaten().Name(), "Spalte 0");
  auto eigenes = Neu<Border>();
  eigenes->SetHeight(30);
  // An element as header takes the place of the label: it becomes a visual child of the header,
  // and the label's text is emptied.
  spalte->SetHeader(ObjektRef(eigenes));
  w.Lege();
  EXPECT_EQ(erster->Kopfelement(), eigenes);
  EXPECT_EQ(eigenes->VisualParent(), erster);
  EXPECT_EQ(erster->Beschriftung()->Text(), "");
  // The header adds 8 to the element's height of 30; horizontally the element is inset by 6.
  EXPECT_DOUBLE_EQ(erster->Bedarf().Height, 38);
  EXPECT_DOUBLE_EQ(eigenes->Endlage().X, 6);
  // Fällt die Spalte weg, kommt das Element frei und kann Kopf einer anderen werden.
  g->Columns().RemoveAt(0);
  w.Lege();
  EXPECT_EQ(eigenes->VisualParent(), nullptr);
  // The column kept its header element while detached, and the new header can adopt it only
  // because the old one released it.
  g->Columns().Add(spalte);
  w.Lege();
  ASSERT_EQ(w.L->Kopfzeile()->Anzahl(), 1);
  EXPECT_EQ(w.L->Kopfzeile()->Kopf(0)->Kopfelement(), eigenes);
  // Ein Element mit fremdem Elter bleibt, wo es ist, und wird nie Kind des Kopfes.
  const Ref<GridViewColumnHeader>& kopf = w.L->Kopfzeile()->Kopf(0);
  // An element can have only one visual parent. This one already belongs to the canvas, so the
  // header must not take it; it lets go of its previous element all the same.
  auto fremd = Neu<Border>();
  w.Wurzel->FuegeHinzu(fremd);
  spalte->SetHeader(ObjektRef(fremd));
  w.Lege();
  EXPECT_EQ(kopf->Kopfelement(), nullptr);
  EXPECT_EQ(eigenes->VisualParent(), nullptr);
  EXPECT_EQ(fremd->VisualParent(), w.Wurzel);
  EXPECT_EQ(kopf->Beschriftung()->Text(), "");
  spalte->SetHeader("Name");
  w.Lege();
  // Changing back to a text must not detach the other parent's child, as the header never owned
  // it.
  EXPECT_EQ(fremd->VisualParent(), w.Wurzel);
  EXPECT_EQ(kopf->Beschriftung()->Text(), "Name");
  EXPECT_EQ(kopf->GetVisualChild(0), kopf->Beschriftung());
}

TEST(GridView, ZellvorlageBleibtUndFehlerDerWertfunktion) {
  auto g = Neu<GridView>();
  std::int32_t gebaut = 0;
  auto vorlage = std::make_shared<DataTemplate>([&](const ObjektRef&) -> Ref<UIElement> {
    ++gebaut;
    return Neu<Border>();
  });
  auto mitVorlage = Neu<GridViewColumn>();
  mitVorlage->SetCellTemplate(vorlage);
  auto text = Neu<GridViewColumn>();
  // Fails only for the value 2, so one row object can be filled with and without an error.
  text->SetDisplayMemberBinding([](const ObjektRef& o) -> ObjektRef {
    if (WertVon(o) == 2)
      throw std::runtime_error("kein Wert");
    return o;
  });
  g->Columns().Add(mitVorlage);
  g->Columns().Add(text);
  // The row is used without a list or window; Zeige gets the view and the element directly.
  auto zeile = Neu<GridViewRowPresenter>();
  zeile->Zeige(g.get(), Z(1));
  // Keeps the first cells, so that the checks below can tell reuse from rebuilding by identity.
  const Ref<UIElement> presenter = zeile->Zelle(0), feld = zeile->Zelle(1);
  ASSERT_EQ(&presenter->TypVon(), &ContentPresenter::KlassenTyp());
  EXPECT_EQ(static_cast<Zelltext&>(*feld).Text(), "1");
  {
    Fehlersenke senke(true);
    // The handled error empties only the cell concerned; the template cell before it still
    // receives the new element. An old text left standing would show the value of another row.
    zeile->Zeige(g.get(), Z(2));
    EXPECT_EQ(senke.Anzahl(), 1u);
  }
  EXPECT_EQ(zeile->Zelle(0), presenter);
  EXPECT_EQ(zeile->Zelle(1), feld);
  EXPECT_EQ(WertVon(static_cast<ContentPresenter&>(*presenter).Content()), 2);
  EXPECT_EQ(static_cast<Zelltext&>(*feld).Text(), "");
  {
    Fehlersenke senke(false);
    // Unhandled, the exception reaches the caller of Zeige.
    EXPECT_THROW(zeile->Zeige(g.get(), Z(2)), std::runtime_error);
  }
  // Eine andere Vorlage braucht einen neuen Presenter; ohne Ansicht wird die Zeile leer.
  mitVorlage->SetCellTemplate(std::make_shared<DataTemplate>([](const ObjektRef&) { return Neu<Border>(); }));
  zeile->Zeige(g.get(), Z(3));
  EXPECT_NE(zeile->Zelle(0), presenter);
  // Without a view the cells are also removed as children, so nothing of the last element remains
  // attached.
  zeile->Zeige(nullptr, nullptr);
  EXPECT_EQ(zeile->Anzahl(), 0);
  EXPECT_EQ(zeile->KinderAnzahl(), 0);
  (void)gebaut;
}

// ---- Panel ---------------------------------------------------------------------------------------

TEST(ListViewPanel, LagenAlsTafel) {
  // lage is the expected position of the element index within the panel, not the window; the
  // default value means not found.
  struct Fall {
    const char* name;
    std::int32_t anzahl;
    double breite;  // NaN: unbegrenzt
    bool symbole;
    bool gruppen;
    const char* zu;
    std::int32_t spalten;
    double ausdehnungHoehe;
    std::int32_t index;
    ListViewPanel::Platz lage;
  };
  const double U = NAN;
  // The group heights come from headers of 28 and rows of 20. Both open: 28 + 60 + 28 + 60 = 176,
  // and b1 lies at 88 + 28 = 116. With a closed: 28 + 28 + 60 = 116, and b1 moves up to 56. Ten
  // symbols in three columns need four rows, 4 * 96 = 384, and index 9 starts the last one at 288.
  const std::vector<Fall> faelle = {
      {"10 Symbole in 300", 10, 300, true, false, "", 3, 384, 9, {true, 0, 288, 96, 96}},
      {"Symbole in 50", 10, 50, true, false, "", 1, 960, 1, {true, 0, 96, 96, 96}},
      {"Symbole unbegrenzt", 10, U, true, false, "", 4, 288, 5, {true, 96, 96, 96, 96}},
      {"zwei Gruppen offen", 6, 200, false, true, "", 1, 176, 3, {true, 0, 116, 200, 20}},
      {"erste Gruppe zu", 6, 200, false, true, "a", 1, 116, 3, {true, 0, 56, 200, 20}},
      {"in der zugeklappten Gruppe", 6, 200, false, true, "a", 1, 116, 1, {}},
      {"leer", 0, 200, false, false, "", 1, 0, 0, {}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    std::vector<ObjektRef> elemente =
        f.gruppen ? Texte({"a1", "a2", "a3", "b1", "b2", "b3"}) : Zahlen(f.anzahl);
    // The panel is the whole template here, so no scroll area takes away width or height and the
    // numbers hold exactly.
    Fenster w(
        std::move(elemente), f.breite, 400,
        [&](ListView& l) {
          if (f.symbole)
            l.SetView(Neu<IconView>());
          if (f.gruppen)
            l.SetGroupBy(ErsterBuchstabe());
        },
        true);
    for (const char* z = f.zu; *z; ++z)
      w.L->SchalteGruppe(T(std::string(1, *z)));
    w.Lege();
    EXPECT_EQ(w.P().Spalten(), f.spalten);
    EXPECT_DOUBLE_EQ(w.P().ExtentSize().Height, f.ausdehnungHoehe);
    const auto p = w.P().Lage(f.index);
    EXPECT_EQ(p.Gefunden, f.lage.Gefunden);
    if (p.Gefunden) {
      EXPECT_DOUBLE_EQ(p.X, f.lage.X);
      EXPECT_DOUBLE_EQ(p.Y, f.lage.Y);
      EXPECT_DOUBLE_EQ(p.Breite, f.lage.Breite);
      EXPECT_DOUBLE_EQ(p.Hoehe, f.lage.Hoehe);
      Ref<UIElement> c = w.L->Generator().ContainerFromIndex(f.index);
      ASSERT_TRUE(c);
      EXPECT_DOUBLE_EQ(c->Endlage().Y, f.lage.Y);
      // In a cell view the container may be narrower than its cell and is centred in it; in rows
      // it starts at the left edge of its place.
      EXPECT_DOUBLE_EQ(c->Endlage().X, f.lage.X + (f.symbole ? (96 - c->Endlage().Width) / 2 : 0));
    }
    if (f.gruppen) {
      // For an empty text, zu[0] is the terminating zero, meaning open. The second header then
      // follows 28 + 3 * 20 = 88, otherwise directly after the first at 28.
      const double zweiter = f.zu[0] ? 28 : 88;
      ASSERT_EQ(w.P().BenutzteKoepfe(), 2);
      EXPECT_DOUBLE_EQ(w.P().Abschnitte()[1].Oben, zweiter);
      EXPECT_DOUBLE_EQ(w.P().Koepfe()[1]->Endlage().Y, zweiter);
      EXPECT_EQ(w.P().Koepfe()[0]->Zu(), f.zu[0] != 0);
    }
    if (f.anzahl == 0) {
      EXPECT_EQ(w.P().ExtentSize(), (graphics::Size{200, 0}));
      EXPECT_TRUE(w.P().Aktive().empty());
      // An index outside the empty list must not be kept as pending, or it would take effect later
      // when elements arrive.
      w.L->BringIndexIntoView(0);
      EXPECT_EQ(w.P().Ausstehend(), -1);
    }
  }
}

TEST(ListViewPanel, SichtbarMachenUndRollen) {
  // Vor dem ersten Messen: der Index wartet, bis das Panel gemessen ist.
  auto l = Neu<Testansicht>();
  l->SetItemsSource(Neu<ObservableCollection>(Zahlen(100)));
  // Creates the panel without a layout, so it exists but has not been measured yet.
  ASSERT_TRUE(l->ApplyTemplate());
  ASSERT_TRUE(l->Panel());
  l->BringIndexIntoView(50);
  EXPECT_EQ(l->Panel()->Ausstehend(), 50);
  Fenster w(Zahlen(100));
  // Ohne Fokus: die Liste holte sonst ihr fokussiertes Element zurück, sobald es den Bereich verlässt.
  w.F->Eingabe().Fokussiere(nullptr);
  w.L->BringIndexIntoView(50);
  w.Lege();
  // Scrolls only as far as needed: row 50 ends at 51 * 20 = 1020, and less the height of 200 it
  // sits at the bottom edge. Row 3 lies above the visible part and so moves to the top edge, 3 *
  // 20 = 60.
  EXPECT_DOUBLE_EQ(w.P().Offset().Y, 51 * 20 - 200);
  EXPECT_TRUE(w.L->Generator().ContainerFromIndex(50));
  w.L->BringIndexIntoView(3);
  w.Lege();
  EXPECT_DOUBLE_EQ(w.P().Offset().Y, 60);
  // Geklemmt: nie hinter das Ende, und schmaler Inhalt rollt nicht waagrecht.
  w.P().SetOffset({50, 99999});
  EXPECT_EQ(w.P().Offset(), (graphics::Point{0, 2000 - 200}));
  // NaN and negative values both end at 0, so no invalid offset reaches the layout.
  w.P().SetOffset({NAN, -4});
  EXPECT_EQ(w.P().Offset(), (graphics::Point{0, 0}));
  // Fenster: sichtbare 10 Zeilen und je 2 darüber und darunter.
  w.P().SetOffset({0, 400});
  w.Lege();
  ASSERT_FALSE(w.P().Aktive().empty());
  // Row 400 / 20 = 20 is the first visible one, less 2 gives 18. The lower edge at 600 touches row
  // 30, and 2 more give 32.
  EXPECT_EQ(w.P().Aktive().front().Index, 18);
  EXPECT_EQ(w.P().Aktive().back().Index, 32);
  // Containers that scrolled out are kept for reuse, but their number stays bounded.
  EXPECT_LE(w.P().VorratAnzahl(), 6u);
}

TEST(ListViewPanel, HoechstensZweitausendContainer) {
  for (const double hoehe : {double(NAN), 1e7}) {
    SCOPED_TRACE(hoehe);
    // Without a scroll area and with unbounded or huge height, each of the 100000 rows would count
    // as visible. The cap limits the containers to 2000, while the extent still covers the whole
    // list: 100000 * 20 = 2e6.
    Fenster w(Zahlen(100000), 200, hoehe, {}, true);
    EXPECT_EQ(w.P().Aktive().size(), 2000u);
    EXPECT_EQ(w.P().Aktive().back().Index, 1999);
    EXPECT_DOUBLE_EQ(w.P().ExtentSize().Height, 2e6);
  }
}

TEST(ListViewPanel, AusserhalbEinerListView) {
  auto panel = Neu<ListViewPanel>();
  // Without an owning list the panel measures as empty instead of failing, and Weiter reports -1
  // for no target.
  panel->Measure(100, 100);
  EXPECT_EQ(panel->ExtentSize(), (graphics::Size{0, 0}));
  EXPECT_TRUE(panel->Aktive().empty());
  EXPECT_EQ(panel->Weiter(0, 1), -1);
}

TEST(ListViewGroupHeader, ZeigenUndKlick) {
  Fenster w(Texte({"a1", "b1"}), 200, 200, [](ListView& l) {
    l.SetGroupBy(ErsterBuchstabe());
    l.SetFlowDirection(FlowDirection::RightToLeft);
  });
  const Ref<ListViewGroupHeader> kopf = w.P().Koepfe()[0];
  // The label's alignment is physical, Rechts or Links, so it has to be set anew when the flow
  // direction changes; the end of the test checks the way back.
  EXPECT_EQ(kopf->Beschriftung()->TextAlignment(), text::TextAusrichtung::Rechts);
  EXPECT_EQ(kopf->AutomationDaten().Name(), "a (1)");
  EXPECT_EQ(kopf->AutomationDaten().Rolle(), AutomationRolle::Gruppe);
  // The header is 200 wide, and 20 of that are not available to the label.
  EXPECT_DOUBLE_EQ(kopf->Beschriftung()->Endlage().Width, 180);
  const auto p = w.Mitte(*kopf);
  // A click on the header toggles the group through the same state that IstZu queries, and the
  // header object stays the same.
  w.F->Sende(Druck(p.X, p.Y));
  w.F->Sende(Los(p.X, p.Y));
  w.Lege();
  EXPECT_TRUE(w.L->IstZu(T("a")));
  EXPECT_TRUE(kopf->Zu());
  // Group a no longer takes up its row of 20, so the second header moves up from 48 to 28.
  EXPECT_DOUBLE_EQ(w.P().Koepfe()[1]->Endlage().Y, 28);
  w.L->SetFlowDirection(FlowDirection::LeftToRight);
  w.Lege();
  EXPECT_EQ(kopf->Beschriftung()->TextAlignment(), text::TextAusrichtung::Links);
}

}  // namespace
}  // namespace velmor::ui::test
