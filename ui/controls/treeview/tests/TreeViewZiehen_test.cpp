// Ziehen und Ablegen der Baumansicht im Testfenster: die Schwelle und was nie ein Ziehen beginnt;
// Verschieben in einem Baum (hinter ein späteres Geschwister, der Index wird korrigiert), in einen
// zugeklappten Knoten, auf das eigene Kind, in eine nur lesbare Liste, in einen zweiten Baum (kopieren)
// und in eine Liste (verschieben); von 12 000 gewählten Knoten werden die ersten 10 000 gezogen.

#include <gtest/gtest.h>

#include "ui/controls/items/ListBox.h"
#include "ui/controls/treeview/tests/Baumproben.h"

namespace velmor::ui::test {
namespace {

// The defaults describe a move with the left button held. The changed-button slot stays Keine
// because a move neither presses nor releases anything.
EingabeEreignis Zug(graphics::Point p, ModifierKeys m = ModifierKeys::None, bool gedrueckt = true) {
  return EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Maus,
                                 gedrueckt ? ZeigerTasten::Links : ZeigerTasten::Keine, ZeigerTasten::Keine,
                                 m, 0, p.X, p.Y, 0.5f);
}
EingabeEreignis Ende(graphics::Point p, ModifierKeys m = ModifierKeys::None) {
  return EingabeEreignis::Zeiger(EingabeArt::ZeigerLosgelassen, 1, ZeigerArt::Maus, ZeigerTasten::Keine,
                                 ZeigerTasten::Links, m, 0, p.X, p.Y, 0.5f);
}

// Joins the entries with single spaces and prints an empty entry as "-", so a gap in the list
// shows up in the comparison instead of vanishing.
std::string Inhalt(const IList& l) {
  std::string s;
  for (std::int32_t i = 0; i < l.Count(); ++i)
    s += (s.empty() ? "" : " ") + (l.Item(i) ? l.Item(i)->ToString() : std::string("-"));
  return s;
}

// Eine Liste, die nur gelesen werden kann.
class FesteListe final : public VelmorObject, public IList {
 public:
  explicit FesteListe(std::vector<ObjektRef> e) : e_(std::move(e)) {}
  std::int32_t Count() const override { return static_cast<std::int32_t>(e_.size()); }
  // A negative index becomes a huge unsigned value in the cast, so at() throws std::out_of_range
  // for it just as for one past the end.
  ObjektRef Item(std::int32_t i) const override { return e_.at(static_cast<std::size_t>(i)); }
  // Compares references, not names: two nodes with the same name stay distinct, and the first
  // match wins.
  std::int32_t IndexOf(const ObjektRef& x) const override {
    for (std::size_t i = 0; i < e_.size(); ++i)
      if (e_[i] == x)
        return static_cast<std::int32_t>(i);
    return -1;
  }
  // All five writing methods throw, so a drop that tried to change this list would raise an error
  // rather than pass unnoticed.
  std::int32_t Add(const ObjektRef&) override { throw base::NichtUnterstuetztFehler(); }
  void Insert(std::int32_t, const ObjektRef&) override { throw base::NichtUnterstuetztFehler(); }
  void Remove(const ObjektRef&) override { throw base::NichtUnterstuetztFehler(); }
  void RemoveAt(std::int32_t) override { throw base::NichtUnterstuetztFehler(); }
  void Clear() override { throw base::NichtUnterstuetztFehler(); }
  bool IsReadOnly() const override { return true; }
  bool IsFixedSize() const override { return true; }

 private:
  std::vector<ObjektRef> e_;
};

// a (offen) [a1, a2 (offen) [a21], a3], b [b1], fest [f1] (nur lesbar), c: Zeilen 0 bis 7.
struct Bestand {
  Ref<Baumknoten> a = K("a", true), a1 = K("a1"), a2 = K("a2", true), a21 = K("a21"), a3 = K("a3");
  Ref<Baumknoten> b = K("b"), b1 = K("b1"), fest = K("fest"), c = K("c");
  // f1 hangs only in this list, not in the Kinder of fest; the tree reaches it through the Kinder
  // step replaced in the constructor.
  Ref<FesteListe> festeKinder = Neu<FesteListe>(std::vector<ObjektRef>{K("f1")});
  Ref<ObservableCollection> wurzeln;
  std::shared_ptr<Baumdaten<Baumknoten>> daten = Adapter();
  Bestand() {
    // The inner Mit fills a2 first and hands it back as the second child of a. With a and a2 open
    // this gives the rows a 0, a1 1, a2 2, a21 3, a3 4, b 5, fest 6, c 7, which the tests use as
    // numbers.
    Mit(a, {a1, Mit(a2, {a21}), a3});
    Mit(b, {b1});
    wurzeln = Wurzeln({a, b, fest, c});
    // The lambda holds its own reference to the list, so the list lives as long as the adapter.
    // The return type is spelled out because the two branches return different types.
    daten->Kinder = [f = festeKinder](Baumknoten& k) -> ListeRef {
      if (k.Name == "fest")
        return f;
      return k.Kinder;
    };
  }
};

struct Ziehfenster : Baumfenster {
  explicit Ziehfenster(Bestand& d) : Baumfenster(d.wurzeln, d.daten) {
    B->SetCanReorderItems(true);
    B->SetSelectionMode(SelectionMode::Extended);
    // Layout must run after the setters and before Punkt is asked for the position of a row.
    Lege();
  }
  // Drückt auf die Zeile und zieht 10 Einheiten nach unten: das Ziehen läuft.
  void Beginne(std::int32_t zeile) {
    const auto p = Punkt(zeile);
    F->Sende(Druck(p.X, p.Y));
    F->Sende(Zug({p.X, p.Y + 10}));
    // A failed ASSERT leaves only this helper, not the calling test, which then carries on without
    // a running drag.
    ASSERT_NE(B->Ziehen(), nullptr);
  }
};

TEST(TreeViewZiehen, SchwelleUndWasNieBeginnt) {
  Bestand d;
  Ziehfenster w(d);
  w.Klicke(1);
  // Rechte Taste und leere Fläche unter den Zeilen schärfen nichts.
  const auto p = w.Punkt(1);
  w.F->Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerGedrueckt, 1, ZeigerArt::Maus, ZeigerTasten::Rechts,
                                     ZeigerTasten::Rechts, ModifierKeys::None, 0, p.X, p.Y, 0.5f));
  EXPECT_FALSE(w.B->Ziehstart().Aktiv);
  // Releases the right button again, so that the next press starts with no button held.
  w.F->Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerLosgelassen, 1, ZeigerArt::Maus, ZeigerTasten::Keine,
                                     ZeigerTasten::Rechts, ModifierKeys::None, 0, p.X, p.Y, 0.5f));
  // Eight rows of 20 units end at 160, so a local height of 190 lies below the last one.
  const auto leer = w.B->LokalZuWurzel().Transform(100, 190);
  w.F->Sende(Druck(leer.X, leer.Y));
  EXPECT_FALSE(w.B->Ziehstart().Aktiv);
  w.F->Sende(Los(leer.X, leer.Y));
  w.Lege();
  // Selects a1 afresh, so the drag below does not depend on what the presses before it did to the
  // selection.
  w.Klicke(1);
  w.F->Sende(Druck(p.X, p.Y));
  EXPECT_TRUE(w.B->Ziehstart().Aktiv);
  // The diagonal is about 4.24 units long and still starts nothing, while 4 units along one axis
  // do: each axis is measured by itself, not the distance.
  w.F->Sende(Zug({p.X + 3, p.Y - 3}));
  EXPECT_EQ(w.B->Ziehen(), nullptr);
  w.F->Sende(Zug({p.X + 4, p.Y}));
  ASSERT_NE(w.B->Ziehen(), nullptr);
  const auto eintraege = Listenziehen::Eintraege(w.B->Ziehen()->Daten().get());
  ASSERT_NE(eintraege, nullptr);
  EXPECT_EQ(eintraege->Elemente(), std::vector<ObjektRef>{d.a1});
  EXPECT_EQ(w.B->Ziehen()->Daten()->GetText(), "a1");
  w.F->Sende(Ende({p.X + 4, p.Y}));
}

TEST(TreeViewZiehen, AblegenInDemselbenBaum) {
  struct Fall {
    const char* name;
    std::int32_t quelle;
    std::int32_t ziel;
    // 2 aims before the row, 17 behind it and 10 into it. The value plays no part when ziel is -1.
    double y;  // im Ziel, von 20
    bool gueltig;
    // Each entry is the name followed by the depth: "a21" is a2 at depth 1, "a212" is a21 at depth
    // 2. It stays empty for refused drops, which are compared with the rows from before.
    const char* zeilen;
    const char* auswahl;
  };
  // In the first case a1 leaves place 0 of [a1, a2, a3] and is to land behind a3, at place 3.
  // Taking it out shifts the others down, so the place becomes 2 and the result is a2, a3, a1.
  // Dropping a2 beside a21 is refused because that place lies in the child list of a2 itself.
  const std::vector<Fall> faelle = {
      {"hinter ein späteres Geschwister", 1, 4, 17, true, "a0 a21 a212 a31 a11 b0 fest0 c0", "a1"},
      {"vor einen Knoten", 4, 1, 2, true, "a0 a31 a11 a21 a212 b0 fest0 c0", "a3"},
      {"in einen zugeklappten Knoten", 7, 5, 10, true, "a0 a11 a21 a212 a31 b0 b11 c1 fest0", "c"},
      {"auf das eigene Kind", 0, 3, 10, false, "", "a"},
      {"neben das eigene Kind", 2, 3, 2, false, "", "a2"},
      {"in eine nur lesbare Liste", 7, 6, 10, false, "", "c"},
      {"unter die Zeilen", 1, -1, 0, true, "a0 a21 a212 a31 b0 fest0 c0 a10", "a1"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    // A drop changes the data, so each case needs its own nodes and window.
    Bestand d;
    Ziehfenster w(d);
    const std::string vorher = Text(*w.B);
    w.Klicke(f.quelle);
    w.Beginne(f.quelle);
    const auto ueber = f.ziel >= 0 ? w.Punkt(f.ziel, 100, f.y) : w.B->LokalZuWurzel().Transform(100, 190);
    w.F->Sende(Zug(ueber));
    EXPECT_EQ(w.B->Marke().Sichtbar(), f.gueltig);
    if (!f.gueltig) {
      EXPECT_EQ(w.B->Ziehen()->Effekt(), DragDropEffects::None);
    }
    if (f.gueltig && f.y == 10) {
      // Ein Kasten über der ganzen Zielzeile, ab ihrem Einzug.
      EXPECT_EQ(w.B->Marke().Linie()->Height(), 20);
      EXPECT_DOUBLE_EQ(w.B->Marke().Ueberlagerung()->Position.Y, w.Punkt(f.ziel, 0, 0).Y);
    }
    // The release is sent for refused targets too; only then does the comparison below prove that
    // nothing was moved.
    w.F->Sende(Ende(ueber));
    w.Lege();
    EXPECT_EQ(Text(*w.B), f.gueltig ? std::string(f.zeilen) : vorher);
    // The dragged node stays selected whether it moved or not, although its row number may have
    // changed.
    EXPECT_EQ(w.Auswahl(), f.auswahl);
    EXPECT_FALSE(w.B->Marke().Sichtbar());
  }
}

TEST(TreeViewZiehen, InEinenZweitenBaumUndInEineListe) {
  struct Fall {
    const char* name;
    bool liste;
    ModifierKeys tasten;
    const char* quelle;  // Kinder von a danach
    const char* ziel;
  };
  const std::vector<Fall> faelle = {
      {"Baum kopiert", false, ModifierKeys::Control, "a1 a2 a3", "x a1"},
      {"Baum verschiebt", false, ModifierKeys::None, "a2 a3", "x a1"},
      {"Liste verschiebt", true, ModifierKeys::None, "a2 a3", "x a1"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Bestand d;
    Ziehfenster w(d);
    auto zielListe = Neu<ObservableCollection>(std::vector<ObjektRef>{K("x")});
    Ref<ItemsControl> zweite;
    if (f.liste) {
      auto l = Neu<ListBox>();
      l->SetItemsSource(zielListe);
      zweite = l;
    } else {
      auto t = Neu<TreeView>();
      t->SetBaum(Adapter());
      t->SetItemsSource(zielListe);
      // Only the tree gets this switch; the ListBox takes the drop with AllowDrop alone.
      t->SetCanReorderItems(true);
      zweite = t;
    }
    zweite->SetWidth(90);
    zweite->SetHeight(200);
    zweite->SetValue(UIElement::AllowDropProperty, true);
    // The second control spans 205 to 295 across, so the drop point at 250 falls inside it.
    Canvas::SetLeft(zweite.get(), 205);
    w.Wurzel->FuegeHinzu(zweite);
    w.Lege();
    w.Klicke(1);
    w.Beginne(1);
    const graphics::Point ueber{250, 150};
    // The modifier is held only from here on. Pressing with Control could already change the
    // selection before the drag starts.
    w.F->Sende(Zug(ueber, f.tasten));
    w.F->Sende(Ende(ueber, f.tasten));
    w.Lege();
    EXPECT_EQ(Inhalt(*d.a->Kinder), f.quelle);
    EXPECT_EQ(Inhalt(*zielListe), f.ziel);
    if (!f.liste) {
      auto& t = static_cast<TreeView&>(*zweite);
      // Compares references: even the copying case puts the same node into the second list, not a
      // duplicate of it.
      EXPECT_EQ(t.SelectedItem(), d.a1);
      EXPECT_EQ(Text(t), "x0 a10");
    }
    w.Wurzel->Entferne(zweite);
  }
}

TEST(TreeViewZiehen, HoechstensZehntausendInZeilenfolge) {
  Baumfenster w(
      [] {
        std::vector<ObjektRef> viele;
        for (int i = 0; i < 12000; ++i)
          viele.push_back(K("w" + std::to_string(i)));
        return Neu<ObservableCollection>(std::move(viele));
      }(),
      Adapter());
  w.B->SetCanReorderItems(true);
  w.B->SetSelectionMode(SelectionMode::Extended);
  w.Klicke(3);
  w.Tippe(Key::A, ModifierKeys::Control);
  ASSERT_EQ(w.B->Auswahl().Zahl(), 12000u);
  const auto p = w.Punkt(3);
  w.F->Sende(Druck(p.X, p.Y));
  w.F->Sende(Zug({p.X, p.Y + 4}));
  ASSERT_NE(w.B->Ziehen(), nullptr);
  const auto eintraege = Listenziehen::Eintraege(w.B->Ziehen()->Daten().get());
  ASSERT_EQ(eintraege->Elemente().size(), 10000u);
  // The order follows the rows, not the clicks: w0 comes first although row 3 was clicked before
  // Control+A.
  EXPECT_EQ(eintraege->Elemente().front()->ToString(), "w0");
  EXPECT_EQ(eintraege->Elemente().back()->ToString(), "w9999");
  // Abgelegt in sich selbst: nichts ändert sich.
  w.F->Sende(Ende({p.X, p.Y + 4}));
  w.Lege();
  // The limit cuts only the dragged entries; the selection keeps all 12000.
  EXPECT_EQ(w.B->Auswahl().Zahl(), 12000u);
  // Ein Klick ohne Ziehen auf einen gewählten Knoten wählt ihn allein, erst beim Loslassen.
  w.F->Sende(Druck(p.X, p.Y));
  // The press merely remembers row 3. Selecting at once would shrink the selection to one node
  // before a drag of all of them could begin.
  EXPECT_EQ(w.B->AusstehenderKlick(), 3);
  EXPECT_EQ(w.B->Auswahl().Zahl(), 12000u);
  w.F->Sende(Los(p.X, p.Y));
  w.Lege();
  EXPECT_EQ(w.Auswahl(), "w3");
}

}  // namespace
}  // namespace velmor::ui::test
