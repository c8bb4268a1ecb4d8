// Die Liste mit Kästchen im Testfenster, Zeiger und Tasten über die Eingabeverwaltung: Drücke links
// und rechts der Kästchenspalte als Tafel, Leertaste mit und ohne Umschalt, ItemCheck, das zurücknimmt
// oder Ungültiges liefert, Zustände nach Identität (gleiche, aber verschiedene Objekte getrennt,
// dasselbe Objekt zweimal in beiden Zeilen), das Beschneiden nach dem Entfernen und ein Zustand, der
// erst beim Hineinrollen gezeigt wird.

#include <gtest/gtest.h>

#include <string>

#include "base/Fehler.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/items/CheckedListBox.h"
#include "ui/controls/items/CheckedListBoxItem.h"
#include "ui/controls/items/tests/Elementproben.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/tests/Eingabebaum.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/Canvas.h"

namespace velmor::ui::test {
namespace {

// Zeilen von 20 Einheiten.
class Testkliste : public CheckedListBox {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Testkliste", &CheckedListBox::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  void PrepareContainerForItemOverride(UIElement& c, const ObjektRef& e) override {
    CheckedListBox::PrepareContainerForItemOverride(c, e);
    static_cast<FrameworkElement&>(c).SetHeight(20);
  }
};

struct Fenster {
  Ref<Canvas> Wurzel = Neu<Canvas>();
  Ref<Testkliste> L = Neu<Testkliste>();
  Ref<ObservableCollection> Quelle;
  Ref<Fensterwurzel> W;
  std::unique_ptr<Testfenster> F;

  explicit Fenster(std::vector<ObjektRef> elemente) {
    Textanzeige::TrageEin();
    Wurzel->SetWidth(300);
    Wurzel->SetHeight(400);
    L->SetWidth(200);
    L->SetHeight(200);
    Quelle = Neu<ObservableCollection>(std::move(elemente));
    L->SetItemsSource(Quelle);
    Wurzel->FuegeHinzu(L);
    W = Fensterwurzel::Erzeuge(Wurzel);
    F = std::make_unique<Testfenster>(W, 300, 400);
    Lege();
    F->Eingabe();
    L->Focus();
    Lege();
  }
  void Lege() { LayoutManager::Aktualisiere(W.get(), 300, 400); }
  bool Tippe(Key k, ModifierKeys m = ModifierKeys::None) {
    const bool r = F->Sende(Taste(k, m));
    F->Sende(Taste(k, m, false));
    Lege();
    return r;
  }
  void Klicke(std::int32_t index, double x, ModifierKeys m = ModifierKeys::None) {
    Ref<UIElement> c = L->Generator().ContainerFromIndex(index);
    ASSERT_TRUE(c) << index;
    const auto p = c->LokalZuWurzel().Transform(x, 5);
    const auto links = ZeigerTasten::Links;
    F->Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerGedrueckt, 1, ZeigerArt::Maus, links, links, m, 0, p.X,
                                     p.Y, 0.5f));
    F->Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerLosgelassen, 1, ZeigerArt::Maus, ZeigerTasten::Keine,
                                     links, m, 0, p.X, p.Y, 0.5f));
    Lege();
  }
  CheckedListBoxItem* Zeile(std::int32_t index) {
    Ref<UIElement> c = L->Generator().ContainerFromIndex(index);
    return c && &c->TypVon() == &CheckedListBoxItem::KlassenTyp() ? static_cast<CheckedListBoxItem*>(c.get())
                                                                  : nullptr;
  }
  // Was die Zeile zeigt: das Kästchen und die Zustandszeichen der Barrierefreiheit.
  std::string Gezeigt(std::int32_t index) {
    CheckedListBoxItem* z = Zeile(index);
    if (!z || !z->Kaestchen())
      return "ohne Zeile";
    const std::optional<bool> k = z->Kaestchen()->IsChecked();
    const auto zustand = z->AutomationDaten().Zustand();
    std::string s = !k ? "?" : *k ? "x" : "-";
    if ((zustand & AutomationZustand::Angekreuzt) != AutomationZustand::Keiner)
      s += " angekreuzt";
    if ((zustand & AutomationZustand::Unbestimmt) != AutomationZustand::Keiner)
      s += " unbestimmt";
    return s;
  }
};

TEST(CheckedListBox, DrueckeAlsTafel) {
  struct Fall {
    const char* name;
    double x;
    bool vorherGewaehlt;
    bool checkOnClick;
    ModifierKeys m;
    CheckState danach;
    bool gewaehlt;
  };
  const auto O = ModifierKeys::None, C = ModifierKeys::Control;
  const auto X = CheckState::Checked, U = CheckState::Unchecked;
  const std::vector<Fall> faelle = {
      {"x 27 nicht gewählt", 27, false, false, O, X, true},
      {"x 28 nicht gewählt", 28, false, false, O, U, true},
      {"x 28 schon gewählt", 28, true, false, O, X, true},
      {"x 28 mit CheckOnClick", 28, false, true, O, X, true},
      {"x 0", 0, false, false, O, X, true},
      {"x 27 mit Strg", 27, false, false, C, U, true},
      {"x 27 mit Strg, CheckOnClick", 27, false, true, C, U, true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Fenster w(Zahlen(5));
    w.L->SetCheckOnClick(f.checkOnClick);
    if (f.vorherGewaehlt)
      w.Klicke(2, 100);
    EXPECT_EQ(w.L->GetItemCheckState(2), U);
    w.Klicke(2, f.x, f.m);
    EXPECT_EQ(w.L->GetItemCheckState(2), f.danach);
    EXPECT_EQ(Selector::GetIsSelected(w.Zeile(2)), f.gewaehlt);
    EXPECT_EQ(w.Gezeigt(2), f.danach == X ? "x angekreuzt" : "-");
    for (std::int32_t i : {0, 1, 3, 4})
      EXPECT_EQ(w.L->GetItemCheckState(i), U) << i;
  }
}

TEST(CheckedListBox, LeertasteUndUmschaltregel) {
  Fenster w(Zahlen(5));
  w.Klicke(1, 100);
  ASSERT_EQ(w.L->FokusIndex(), 1);
  // Leertaste schaltet das Element des Fokus und ist behandelt; die Auswahl bleibt.
  EXPECT_TRUE(w.Tippe(Key::Space));
  EXPECT_EQ(w.L->GetItemCheckState(1), CheckState::Checked);
  EXPECT_TRUE(Selector::GetIsSelected(w.Zeile(1)));
  EXPECT_TRUE(w.Tippe(Key::Space));
  EXPECT_EQ(w.L->GetItemCheckState(1), CheckState::Unchecked);
  // Umschalt+Leertaste geht an die Liste weiter, die sie auch nicht behandelt.
  EXPECT_FALSE(w.Tippe(Key::Space, ModifierKeys::Shift));
  EXPECT_EQ(w.L->GetItemCheckState(1), CheckState::Unchecked);
  // Unbestimmt wird angekreuzt.
  w.L->SetItemCheckState(1, CheckState::Indeterminate);
  EXPECT_EQ(w.Gezeigt(1), "? unbestimmt");
  EXPECT_TRUE(w.Tippe(Key::Space));
  EXPECT_EQ(w.L->GetItemCheckState(1), CheckState::Checked);
  EXPECT_EQ(w.Gezeigt(1), "x angekreuzt");
  EXPECT_EQ(CheckedListBox::Umgeschaltet(CheckState::Unchecked), CheckState::Checked);
  EXPECT_EQ(CheckedListBox::Umgeschaltet(CheckState::Indeterminate), CheckState::Checked);
  EXPECT_EQ(CheckedListBox::Umgeschaltet(CheckState::Checked), CheckState::Unchecked);
  // Die Zeile bietet Umschalten neben dem Auswählen an.
  const auto aktionen = w.Zeile(1)->AutomationDaten().Aktionen();
  EXPECT_EQ(aktionen, AutomationAktionen::Auswaehlen | AutomationAktionen::Umschalten);
}

TEST(CheckedListBox, ItemCheckUndFehler) {
  Fenster w(Zahlen(3));
  std::vector<std::string> gesehen;
  std::optional<CheckState> antwort;
  auto abo = w.L->ItemCheck().Abonniere([&](CheckedListBox&, ItemCheckEventArgs& e) {
    gesehen.push_back(std::to_string(e.Index) + ":" + std::to_string(static_cast<int>(e.AlterZustand)) + ">" +
                      std::to_string(static_cast<int>(e.NeuerZustand)));
    if (antwort)
      e.NeuerZustand = *antwort;
  });
  w.L->SetItemCheckState(0, CheckState::Checked);
  EXPECT_EQ(w.Gezeigt(0), "x angekreuzt");
  // Ein Handler, der den alten Zustand zurückgibt, lässt Zustand und Zeile stehen.
  antwort = CheckState::Checked;
  w.L->SetItemCheckState(0, CheckState::Unchecked);
  EXPECT_EQ(w.L->GetItemCheckState(0), CheckState::Checked);
  EXPECT_EQ(w.Gezeigt(0), "x angekreuzt");
  // Ein ungültiger Wert bricht ohne Fehler ab.
  antwort = static_cast<CheckState>(7);
  EXPECT_NO_THROW(w.L->SetItemCheckState(1, CheckState::Indeterminate));
  EXPECT_EQ(w.L->GetItemCheckState(1), CheckState::Unchecked);
  EXPECT_EQ(w.Gezeigt(1), "-");
  EXPECT_EQ(w.L->Angekreuzte(), 1u);
  // Auch der Druck geht durch ItemCheck.
  antwort.reset();
  w.Klicke(2, 10);
  EXPECT_EQ(w.L->GetItemCheckState(2), CheckState::Checked);
  const std::vector<std::string> erwartet = {"0:0>1", "0:1>0", "1:0>2", "2:0>1"};
  EXPECT_EQ(gesehen, erwartet);

  struct Fall {
    std::int32_t index;
    int zustand;
    const char* parameter;
  };
  for (const Fall& f : {Fall{-1, 1, "index"}, Fall{3, 1, "index"}, Fall{0, 3, "zustand"}}) {
    SCOPED_TRACE(f.parameter);
    try {
      w.L->SetItemCheckState(f.index, static_cast<CheckState>(f.zustand));
      ADD_FAILURE() << "kein Fehler";
    } catch (const base::ArgumentBereichFehler& e) {
      EXPECT_EQ(e.Parameter(), f.parameter);
    }
  }
  EXPECT_THROW(w.L->GetItemCheckState(-1), base::ArgumentBereichFehler);
  EXPECT_THROW(w.L->GetItemCheckState(3), base::ArgumentBereichFehler);
  EXPECT_EQ(gesehen.size(), erwartet.size());
  EXPECT_EQ(w.L->GetItemCheckState(0), CheckState::Checked);
}

TEST(CheckedListBox, ZustaendeNachIdentitaet) {
  // Zwei gleiche, aber verschiedene Objekte haben je ihren Zustand.
  const ObjektRef fuenf = Z(5), nochFuenf = Z(5), eins = Z(1);
  Fenster w({fuenf, nochFuenf, eins, fuenf});
  w.L->SetItemCheckState(1, CheckState::Checked);
  EXPECT_EQ(w.L->GetItemCheckState(0), CheckState::Unchecked);
  EXPECT_EQ(w.L->GetItemCheckState(1), CheckState::Checked);
  EXPECT_EQ(w.Gezeigt(0), "-");
  EXPECT_EQ(w.Gezeigt(1), "x angekreuzt");
  // Dasselbe Objekt zweimal: ein Zustand, und beide Zeilen zeigen ihn, auch die spätere, die
  // den Zustand gesetzt bekam.
  w.L->SetItemCheckState(3, CheckState::Indeterminate);
  EXPECT_EQ(w.L->GetItemCheckState(0), CheckState::Indeterminate);
  EXPECT_EQ(w.Gezeigt(0), "? unbestimmt");
  EXPECT_EQ(w.Gezeigt(3), "? unbestimmt");
  w.Klicke(0, 5);
  EXPECT_EQ(w.Gezeigt(0), "x angekreuzt");
  EXPECT_EQ(w.Gezeigt(3), "x angekreuzt");
  EXPECT_EQ(w.L->Angekreuzte(), 2u);
  // Elemente, die keine sind, teilen den einen Schlüssel dafür.
  Fenster ohne({nullptr, Z(2), nullptr});
  ohne.L->SetItemCheckState(0, CheckState::Checked);
  EXPECT_EQ(ohne.L->GetItemCheckState(2), CheckState::Checked);
  EXPECT_EQ(ohne.Gezeigt(2), "x angekreuzt");
  EXPECT_EQ(ohne.L->GetItemCheckState(1), CheckState::Unchecked);
}

TEST(CheckedListBox, BeschneidenNachAenderungen) {
  const std::vector<ObjektRef> z = Zahlen(6);
  Fenster w(z);
  w.L->SetItemCheckState(1, CheckState::Checked);
  w.L->SetItemCheckState(4, CheckState::Indeterminate);
  // Hinzufügen beschneidet nie; Entfernen eines anderen lässt die übrigen stehen.
  w.Quelle->Add(Z(9));
  w.Quelle->RemoveAt(0);
  w.Lege();
  EXPECT_EQ(w.L->Angekreuzte(), 2u);
  EXPECT_EQ(w.L->GetItemCheckState(0), CheckState::Checked);  // z[1] rückte auf 0
  EXPECT_EQ(w.Gezeigt(0), "x angekreuzt");
  // Entfernt und wieder hinzugefügt: das Entfernen selbst nahm den Zustand.
  w.Quelle->Remove(z[1]);
  EXPECT_EQ(w.L->Angekreuzte(), 1u);
  w.Quelle->Insert(0, z[1]);
  w.Lege();
  EXPECT_EQ(w.L->GetItemCheckState(0), CheckState::Unchecked);
  EXPECT_EQ(w.Gezeigt(0), "-");
  // Ein Verschieben behält den Zustand beim Element.
  const std::int32_t vier = w.Quelle->IndexOf(z[4]);
  w.Quelle->Move(vier, 0);
  w.Lege();
  EXPECT_EQ(w.L->GetItemCheckState(0), CheckState::Indeterminate);
  EXPECT_EQ(w.Gezeigt(0), "? unbestimmt");
  w.Quelle->Clear();
  EXPECT_EQ(w.L->Angekreuzte(), 0u);
}

TEST(CheckedListBox, ZustandErscheintBeimHineinrollen) {
  Fenster w(Zahlen(100));
  ASSERT_EQ(w.Zeile(80), nullptr);
  w.L->SetItemCheckState(80, CheckState::Checked);
  w.L->BringIndexIntoView(80);
  w.Lege();
  ASSERT_NE(w.Zeile(80), nullptr);
  EXPECT_EQ(w.Gezeigt(80), "x angekreuzt");
  // Wiederverwendete Container zeigen den Zustand ihres neuen Elements.
  w.L->BringIndexIntoView(0);
  w.Lege();
  for (std::int32_t i = 0; i < 8; ++i)
    EXPECT_EQ(w.Gezeigt(i), "-") << i;
}

}  // namespace
}  // namespace velmor::ui::test
