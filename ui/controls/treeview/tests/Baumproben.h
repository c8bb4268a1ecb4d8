/*
 * Tests build nested nodes with K and Mit, wrap the roots with Wurzeln and pass them with an
 * Adapter to Baumfenster, which lays the tree out and feeds it made-up keys and clicks. The
 * adapter's steps work on the node fields, so a test can compare view and nodes in both
 * directions. The input helpers end with a layout, so Item, Text and Fokus then show the settled
 * state.
 */
#pragma once

// Für die Tests der Baumansicht: Baumknoten mit beobachtbaren Kinderlisten und Zuständen, Adapter mit
// und ohne Schritte, eine Baumansicht mit Zeilen von 20 Einheiten im Testfenster und die Zeilen als
// kurzer Text („a0 b1“: Name und Tiefe).

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/treeview/Baumdaten.h"
#include "ui/controls/treeview/TreeView.h"
#include "ui/controls/treeview/TreeViewItem.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/INotifyPropertyChanged.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/tests/Eingabebaum.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/Canvas.h"

namespace velmor::ui::test {

class Baumknoten final : public VelmorObject, public INotifyPropertyChanged {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Baumknoten", &VelmorObject::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  explicit Baumknoten(std::string name) : Name(std::move(name)) {}
  std::string ToString() const override { return Name; }
  base::Abonnierbar<const std::string&>& PropertyChanged() override { return geaendert_; }

  // Stores before it raises, so a subscriber that reads the node back sees the new value. Writing
  // the field directly, as K does, raises nothing.
  void SetzeOffen(bool w) {
    Offen = w;
    geaendert_.Loese("Offen");
  }
  void SetzeHaken(std::optional<bool> w) {
    Haken = w;
    geaendert_.Loese("Haken");
  }
  void SetzeSperre(std::optional<std::string> w) {
    Sperre = std::move(w);
    geaendert_.Loese("Sperre");
  }
  // Die Kinderliste, beim ersten Mal angelegt.
  ObservableCollection& Liste() {
    // A leaf keeps a null list until this runs; even a look through Liste() leaves an empty
    // collection behind, so read Kinder to ask whether there is one.
    if (!Kinder)
      Kinder = Neu<ObservableCollection>();
    return *Kinder;
  }

  std::string Name;
  Ref<ObservableCollection> Kinder;
  bool Offen = false;
  std::optional<bool> Haken = false;
  std::optional<std::string> Sperre;
  // Weak, because the parent already holds its children through Kinder; a strong link back would
  // keep both alive for ever.
  Schwach<Baumknoten> Elter;

 private:
  base::Ereignis<const std::string&> geaendert_;
};

inline Ref<Baumknoten> K(std::string name, bool offen = false) {
  auto k = Neu<Baumknoten>(std::move(name));
  k->Offen = offen;
  return k;
}

// Hängt die Kinder an (ihr Elter wird der Baumknoten) und gibt den Baumknoten zurück.
inline Ref<Baumknoten> Mit(Ref<Baumknoten> k, std::vector<Ref<Baumknoten>> kinder) {
  for (auto& c : kinder) {
    // A null child gets no Elter but still goes into the list. A node added under a second parent
    // stays in both lists, and Elter names the later one.
    if (c)
      c->Elter = k;
    k->Liste().Add(c);
  }
  return k;
}

// The writable flags count only when their own step is on: hakenSchreibbar is true by default, yet
// without haken there is no check step at all.
struct Schritte {
  bool aufgeklappt = true;
  bool aufgeklapptSchreibbar = true;
  bool haken = false;
  bool hakenSchreibbar = true;
  bool sperre = false;
  bool eltern = true;
};

inline std::shared_ptr<Baumdaten<Baumknoten>> Adapter(Schritte s = {}) {
  auto b = std::make_shared<Baumdaten<Baumknoten>>([](Baumknoten& k) -> ListeRef { return k.Kinder; });
  if (s.eltern)
    b->ElternVon = [](Baumknoten& k) { return k.Elter.lock(); };
  if (s.aufgeklappt) {
    BindingPath::EinzelStufe<Baumknoten, bool>::Schreiben schreiben;
    if (s.aufgeklapptSchreibbar)
      schreiben = [](Baumknoten& k, const bool& w) { k.SetzeOffen(w); };
    // The same name that SetzeOffen raises; change both together.
    b->Aufgeklappt = BindingPath::Stufe<Baumknoten, bool>(
        "Offen", [](Baumknoten& k) { return k.Offen; }, schreiben);
  }
  if (s.haken) {
    // Left empty without hakenSchreibbar: the step then only reads, and the view keeps a switched
    // state in its own table.
    BindingPath::EinzelStufe<Baumknoten, std::optional<bool>>::Schreiben schreiben;
    if (s.hakenSchreibbar)
      schreiben = [](Baumknoten& k, const std::optional<bool>& w) { k.SetzeHaken(w); };
    b->Haken = BindingPath::Stufe<Baumknoten, std::optional<bool>>(
        "Haken", [](Baumknoten& k) { return k.Haken; }, schreiben);
  }
  if (s.sperre)
    b->Sperre = BindingPath::Stufe<Baumknoten, std::optional<std::string>>(
        "Sperre", [](Baumknoten& k) { return k.Sperre; });
  return b;
}

inline Ref<ObservableCollection> Wurzeln(std::vector<Ref<Baumknoten>> knoten) {
  std::vector<ObjektRef> o(knoten.begin(), knoten.end());
  return Neu<ObservableCollection>(std::move(o));
}

inline std::string Text(const TreeView& b) {
  std::string s;
  // The depth follows the name without a gap: a1 at depth 1 reads "a11", a21 at depth 2 reads
  // "a212".
  for (const auto& z : b.Zeilen())
    s += (s.empty() ? "" : " ") + z.Knoten->ToString() + std::to_string(z.Tiefe);
  return s;
}

// Zeilen von 20 Einheiten, unabhängig von der Schrift.
class Probebaum : public TreeView {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Probebaum", &TreeView::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  void PrepareContainerForItemOverride(UIElement& c, const ObjektRef& e) override {
    // Base first, so the fixed height is set last. Hoehe is read at each preparation; a later
    // change leaves containers already prepared as they are.
    TreeView::PrepareContainerForItemOverride(c, e);
    static_cast<FrameworkElement&>(c).SetHeight(Hoehe);
  }
  double Hoehe = 20;
};

struct Baumfenster {
  Ref<Canvas> Wurzel = Neu<Canvas>();
  Ref<Probebaum> B = Neu<Probebaum>();
  Ref<Fensterwurzel> W;
  std::unique_ptr<Testfenster> F;

  explicit Baumfenster(const Ref<ObservableCollection>& wurzeln, BaumdatenRef baum, double hoehe = 200,
                       double zeile = 20) {
    Textanzeige::TrageEin();
    B->Hoehe = zeile;
    Wurzel->SetWidth(300);
    Wurzel->SetHeight(400);
    B->SetWidth(200);
    B->SetHeight(hoehe);
    B->SetBaum(std::move(baum));
    B->SetItemsSource(wurzeln);
    Wurzel->FuegeHinzu(B);
    W = Fensterwurzel::Erzeuge(Wurzel);
    F = std::make_unique<Testfenster>(W, 300, 400);
    Lege();
    F->Eingabe();
    // Sits between two layouts: the first creates the row containers, the second settles what the
    // focus change asked for.
    B->Focus();
    Lege();
  }
  void Lege() { LayoutManager::Aktualisiere(W.get(), 300, 400); }
  bool Tippe(Key k, ModifierKeys m = ModifierKeys::None) {
    const bool r = F->Sende(Taste(k, m));
    F->Sende(Taste(k, m, false));
    Lege();
    return r;
  }
  Ref<TreeViewItem> Item(std::int32_t index) {
    Ref<UIElement> c = B->Generator().ContainerFromIndex(index);
    return c ? std::static_pointer_cast<TreeViewItem>(c) : nullptr;
  }
  // Ein Punkt der Zeile in Fensterkoordinaten: x vom Rand des Containers, y vom Oberrand.
  graphics::Point Punkt(std::int32_t index, double x = 100, double y = 10) {
    Ref<TreeViewItem> c = Item(index);
    // EXPECT, since ASSERT needs a void function: a row without a container records a failure, and
    // the test goes on with the point 0, 0.
    EXPECT_TRUE(c) << index;
    return c ? c->LokalZuWurzel().Transform(x, y) : graphics::Point{0, 0};
  }
  void Klicke(graphics::Point p, ZeigerTasten taste = ZeigerTasten::Links,
              ModifierKeys m = ModifierKeys::None) {
    F->Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerGedrueckt, 1, ZeigerArt::Maus, taste, taste, m, 0, p.X,
                                     p.Y, 0.5f));
    // The press may move rows, for instance by closing a node; the release still goes to the same
    // window point.
    Lege();
    F->Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerLosgelassen, 1, ZeigerArt::Maus, ZeigerTasten::Keine,
                                     taste, m, 0, p.X, p.Y, 0.5f));
    Lege();
  }
  void Klicke(std::int32_t index, ZeigerTasten taste = ZeigerTasten::Links,
              ModifierKeys m = ModifierKeys::None) {
    Klicke(Punkt(index), taste, m);
  }
  std::string Auswahl() {
    std::string s;
    // In the order of selection, not of the rows: a1 clicked, then Ctrl+A, gives "a1 a a2 a21 a3 b
    // c".
    for (auto& o : B->Auswahl().Gewaehlte())
      s += (s.empty() ? "" : " ") + o->ToString();
    return s;
  }
  UIElement* Fokus() { return F->Eingabe().Fokus(); }
  std::int32_t Tabstopps() {
    std::int32_t n = B->GetValue(UIElement::IsTabStopProperty) ? 1 : 0;
    B->Host()->JedesElement([&](UIElement& k) {
      // Adds 1 for each visible container that is a tab stop; hidden ones do not count.
      n += k.GetValue(UIElement::IsTabStopProperty) && k.Visibility() == Visibility::Visible;
    });
    return n;
  }
};

}  // namespace velmor::ui::test
