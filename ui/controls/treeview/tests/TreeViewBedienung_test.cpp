// Die Baumansicht im Testfenster, bedient über die Eingabeverwaltung: Tasten als Tafel (Modi,
// Seiten, Rechts-nach-links, Leertaste mit Kästchen), Drücke auf Aufklapper, Kästchen und Zeile,
// ein Rechtsklick, der eine Auswahl behält, ein Tabstopp und der Fokus auf eine noch nicht
// verwirklichte Zeile; die Daten der Barrierefreiheit eines Containers nach jeder Änderung, IsExpanded
// zurück an die Ansicht, Rückrufe fremder Threads, Abonnements beim Wiederverwenden und eine
// Ansicht, die ihre Daten nicht am Leben halten.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/popups/ToolTipService.h"
#include "ui/controls/treeview/tests/Baumproben.h"
#include "ui/core/EventManager.h"
#include "ui/core/VorlagenKontext.h"

namespace velmor::ui::test {
namespace {

// a (offen) [a1, a2 (offen) [a21], a3], b [b1], c: die Zeilen a0 a11 a21 a212 a31 b0 c0.
struct Bestand {
  Ref<Baumknoten> a = K("a", true), a1 = K("a1"), a2 = K("a2", true), a21 = K("a21"), a3 = K("a3");
  Ref<Baumknoten> b = K("b"), b1 = K("b1"), c = K("c");
  Ref<ObservableCollection> wurzeln;
  Bestand() {
    Mit(a, {a1, Mit(a2, {a21}), a3});
    Mit(b, {b1});
    wurzeln = Wurzeln({a, b, c});
  }
};

Ref<ObservableCollection> VieleWurzeln(std::int32_t n) {
  std::vector<Ref<Baumknoten>> w;
  for (std::int32_t i = 0; i < n; ++i)
    w.push_back(K("w" + std::to_string(i)));
  return Wurzeln(w);
}

TEST(TreeViewBedienung, TastenAlsTafel) {
  struct Fall {
    const char* name;
    SelectionMode modus;
    std::int32_t von;
    Key taste;
    ModifierKeys m;
    bool behandelt;
    std::int32_t aktuell;
    const char* auswahl;
    const char* zeilen;  // leer: unverändert
  };
  const auto S = SelectionMode::Single, M = SelectionMode::Multiple, E = SelectionMode::Extended;
  const auto O = ModifierKeys::None, C = ModifierKeys::Control, U = ModifierKeys::Shift;
  const std::vector<Fall> faelle = {
      {"Ab", S, 0, Key::Down, O, true, 1, "a1", ""},
      {"Ab am Ende", S, 6, Key::Down, O, true, 6, "c", ""},
      {"Auf am Anfang", S, 0, Key::Up, O, true, 0, "a", ""},
      {"Ende", S, 1, Key::End, O, true, 6, "c", ""},
      {"Pos1", S, 4, Key::Home, O, true, 0, "a", ""},
      {"Umschalt+Ab erweitert", E, 1, Key::Down, U, true, 2, "a1 a2", ""},
      {"Strg+Ab erweitert", E, 1, Key::Down, C, true, 2, "a1", ""},
      {"Links auf zugeklappter Wurzel", S, 5, Key::Left, O, true, 5, "b", ""},
      {"Links klappt zu", S, 0, Key::Left, O, true, 0, "a", "a0 b0 c0"},
      {"Links zum Elter", S, 3, Key::Left, O, true, 2, "a2", ""},
      {"Rechts klappt auf", S, 5, Key::Right, O, true, 5, "b", "a0 a11 a21 a212 a31 b0 b11 c0"},
      {"Rechts ins erste Kind, ohne zu erweitern", E, 2, Key::Right, U, true, 3, "a21", ""},
      {"Rechts auf einem Blatt", S, 6, Key::Right, O, true, 6, "c", ""},
      {"Strg+A einzeln", S, 1, Key::A, C, false, 1, "a1", ""},
      {"Strg+A erweitert", E, 1, Key::A, C, true, 1, "a1 a a2 a21 a3 b c", ""},
      {"Leertaste mehrfach", M, 4, Key::Space, O, true, 4, "", ""},
      {"Umschalt+Leertaste", E, 4, Key::Space, U, false, 4, "a3", ""},
      {"andere Taste", S, 4, Key::Enter, O, false, 4, "a3", ""},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Bestand d;
    Baumfenster w(d.wurzeln, Adapter());
    const std::string vorher = Text(*w.B);
    w.B->SetSelectionMode(f.modus);
    w.Klicke(f.von);
    EXPECT_EQ(w.Tippe(f.taste, f.m), f.behandelt);
    EXPECT_EQ(w.B->Auswahl().Aktuell(), f.aktuell);
    EXPECT_EQ(w.Auswahl(), f.auswahl);
    EXPECT_EQ(Text(*w.B), *f.zeilen ? std::string(f.zeilen) : vorher);
    EXPECT_EQ(w.Tabstopps(), 1);
    EXPECT_EQ(w.Fokus(), w.Item(f.aktuell).get());
  }
}

TEST(TreeViewBedienung, SeitenUndRechtsNachLinks) {
  struct Fall {
    double zeile;
    std::int32_t ziel;
  };
  // 200 Einheiten Sicht: bei Zeilen von 20 neun Zeilen weit, bei 150 eine.
  for (const Fall f : {Fall{20, 9}, Fall{150, 1}}) {
    SCOPED_TRACE(f.zeile);
    Baumfenster w(VieleWurzeln(30), Adapter(), 200, f.zeile);
    w.Klicke(0);
    EXPECT_TRUE(w.Tippe(Key::PageDown));
    EXPECT_EQ(w.B->Auswahl().Aktuell(), f.ziel);
    EXPECT_EQ(w.B->Seite(), f.zeile == 20 ? 9 : 1);
  }
  Bestand d;
  Baumfenster w(d.wurzeln, Adapter());
  w.B->SetFlowDirection(FlowDirection::RightToLeft);
  w.Lege();
  w.Klicke(5);
  EXPECT_TRUE(w.Tippe(Key::Left));  // gespiegelt: klappt b auf
  EXPECT_TRUE(w.B->IstAufgeklappt(d.b));
  EXPECT_TRUE(w.Tippe(Key::Right));  // gespiegelt: klappt b wieder zu
  EXPECT_FALSE(w.B->IstAufgeklappt(d.b));
}

TEST(TreeViewBedienung, DrueckeAufAufklapperKaestchenUndZeile) {
  Bestand d;
  Baumfenster w(d.wurzeln, Adapter({.haken = true}));
  w.B->SetSelectionMode(SelectionMode::Extended);
  std::vector<std::string> meldungen;
  w.B->AddHandler(
      TreeView::SelectionChangedEvent,
      RoutedEventHandler<SelectionChangedEventArgs>([&](VelmorObject&, SelectionChangedEventArgs& e) {
        std::string s = "+";
        for (const auto& o : e.AddedItems())
          s += o->ToString();
        s += " -";
        for (const auto& o : e.RemovedItems())
          s += o->ToString();
        meldungen.push_back(s);
      }),
      false);
  w.Klicke(1);
  w.Klicke(3, ZeigerTasten::Links, ModifierKeys::Control);
  w.Klicke(5, ZeigerTasten::Links, ModifierKeys::Control);
  EXPECT_EQ(w.Auswahl(), "a1 a21 b");
  // Eine Meldung je Handlung, mit den netto neuen und weggefallenen Knoten.
  EXPECT_EQ(meldungen, (std::vector<std::string>{"+a1 -", "+a21 -", "+b -"}));
  // Rechtsklick auf einen gewählten Knoten: die Auswahl bleibt, nur die aktuelle Zeile wandert.
  w.Klicke(3, ZeigerTasten::Rechts);
  EXPECT_EQ(w.Auswahl(), "a1 a21 b");
  EXPECT_EQ(w.B->Auswahl().Aktuell(), 3);
  // Der Aufklapper eines Blatts: nichts ändert sich, der Druck ist trotzdem behandelt.
  const auto blatt = w.Punkt(6, 8);
  EXPECT_TRUE(w.F->Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerGedrueckt, 1, ZeigerArt::Maus,
                                                 ZeigerTasten::Links, ZeigerTasten::Links, ModifierKeys::None,
                                                 0, blatt.X, blatt.Y, 0.5f)));
  w.F->Sende(Los(blatt.X, blatt.Y));
  w.Lege();
  EXPECT_EQ(w.Auswahl(), "a1 a21 b");
  // Der Aufklapper von a2 (Tiefe 1: nach 16 Einheiten Einzug) klappt zu, ohne die Auswahl zu ändern.
  w.Klicke(w.Punkt(2, 16 + 8));
  EXPECT_EQ(Text(*w.B), "a0 a11 a21 a31 b0 c0");
  EXPECT_EQ(w.Auswahl(), "a1 a21 b");
  // Das Kästchen von c (hinter dem Aufklapper): angekreuzt, c wird aktuell, die Auswahl bleibt.
  w.Klicke(w.Punkt(5, 16 + 10));
  EXPECT_EQ(d.c->Haken, std::optional<bool>(true));
  EXPECT_EQ(w.B->Auswahl().Aktuell(), 5);
  EXPECT_EQ(w.Auswahl(), "a1 a21 b");
  // Rechtsklick auf einen nicht gewählten Knoten wählt nur ihn.
  w.Klicke(0, ZeigerTasten::Rechts);
  EXPECT_EQ(w.Auswahl(), "a");
  EXPECT_EQ(meldungen.back(), "+a -a1a21b");
  EXPECT_EQ(w.Tabstopps(), 1);

  // Ohne Kästchenschritt ist der Teil weggeklappt: ein Druck dort ist ein gewöhnlicher Zeilendruck.
  Bestand e;
  Baumfenster v(e.wurzeln, Adapter());
  EXPECT_EQ(v.Item(6)->GetTemplateChild<Visual>("PART_Kaestchen")->Visibility(), Visibility::Collapsed);
  v.Klicke(v.Punkt(6, 16 + 10));
  EXPECT_EQ(v.Auswahl(), "c");
  EXPECT_EQ(e.c->Haken, std::optional<bool>(false));
}

TEST(TreeViewBedienung, LeertasteMitKaestchen) {
  struct Fall {
    const char* name;
    ModifierKeys m;
    bool ganze;  // vorher b und c gewählt, c aktuell
    bool behandelt;
    const char* haken;  // von b und c
  };
  const std::vector<Fall> faelle = {
      {"einzeln", ModifierKeys::None, false, true, "-x"},
      {"ganze Auswahl", ModifierKeys::None, true, true, "xx"},
      {"Umschalt", ModifierKeys::Shift, true, false, "--"},
      {"Strg wählt", ModifierKeys::Control, false, true, "--"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Bestand d;
    Baumfenster w(d.wurzeln, Adapter({.haken = true}));
    w.B->SetSelectionMode(SelectionMode::Extended);
    w.Klicke(f.ganze ? 5 : 6);
    if (f.ganze)
      w.Klicke(6, ZeigerTasten::Links, ModifierKeys::Control);
    EXPECT_EQ(w.Tippe(Key::Space, f.m), f.behandelt);
    std::string haken;
    for (const auto& k : {d.b, d.c})
      haken += k->Haken == std::optional<bool>(true) ? "x" : "-";
    EXPECT_EQ(haken, f.haken);
  }
}

TEST(TreeViewBedienung, FokusFolgtEinerNochNichtVerwirklichtenZeile) {
  Baumfenster w(VieleWurzeln(30), Adapter());
  w.Klicke(1);
  ASSERT_EQ(w.Fokus(), w.Item(1).get());
  EXPECT_EQ(w.Item(25), nullptr);
  w.B->Auswahl().SetzeAktuell(25);
  w.B->Focus();
  EXPECT_GE(w.B->Fokusziel(), 25);
  w.Lege();
  ASSERT_NE(w.Item(25), nullptr);
  EXPECT_EQ(w.Fokus(), w.Item(25).get());
  EXPECT_EQ(w.B->Fokusziel(), -1);
  EXPECT_EQ(w.Tabstopps(), 1);
}

TEST(TreeViewBedienung, BarrierefreiheitUndZustandDesContainers) {
  Bestand d;
  d.b->SetzeHaken(std::nullopt);
  d.c->Sperre = "Vom Projekt festgelegt";
  Baumfenster w(d.wurzeln, Adapter({.haken = true, .sperre = true}));
  const auto zustand = [&](std::int32_t i) {
    return static_cast<int>(w.Item(i)->AutomationDaten().Zustand());
  };
  auto a = w.Item(0);
  EXPECT_EQ(a->AutomationDaten().Rolle(), AutomationRolle::Baumeintrag);
  EXPECT_EQ(zustand(0), 64);
  EXPECT_EQ(zustand(5), 32);   // b unbestimmt
  EXPECT_EQ(zustand(6), 128);  // c gesperrt
  EXPECT_EQ(w.Item(6)->AutomationDaten().HelpText(), "Vom Projekt festgelegt");
  EXPECT_TRUE(w.Item(6)->IsLocked());
  auto teil = w.Item(6)->GetTemplateChild<FrameworkElement>("PART_Kaestchen");
  ASSERT_NE(teil, nullptr);
  EXPECT_EQ(ToolTipService::LiesText(teil.get()), "Vom Projekt festgelegt");
  auto kaestchen = std::static_pointer_cast<ToggleButton>(std::static_pointer_cast<Border>(teil)->Child());
  EXPECT_FALSE(kaestchen->IsEnabled());
  EXPECT_EQ(kaestchen->IsChecked(), std::optional<bool>(false));
  // Gewählt, angekreuzt, zugeklappt, entsperrt: jede Änderung erreicht die Zustandsbits.
  w.Klicke(0);
  EXPECT_EQ(zustand(0), 64 + 8);
  d.a->SetzeHaken(true);
  w.Lege();
  EXPECT_EQ(zustand(0), 64 + 8 + 16);
  d.a->SetzeOffen(false);
  w.Lege();
  EXPECT_EQ(Text(*w.B), "a0 b0 c0");
  EXPECT_EQ(zustand(0), 8 + 16);
  d.c->SetzeSperre(std::nullopt);
  w.Lege();
  EXPECT_EQ(zustand(2), 0);
  EXPECT_EQ(w.Item(2)->AutomationDaten().HelpText(), "");
  // IsExpanded am Container (etwa aus einem Stil) klappt den Knoten in der Ansicht auf.
  w.Item(1)->SetIsExpanded(true);
  w.Lege();
  EXPECT_EQ(Text(*w.B), "a0 b0 b11 c0");
  EXPECT_TRUE(d.b->Offen);
  EXPECT_EQ(zustand(1) & 64, 64);
  // Ein Rückruf auf einem fremden Thread ändert die Zeile nicht.
  std::thread([&] { d.c->SetzeHaken(true); }).join();
  EXPECT_EQ(w.Item(3)->IsChecked(), std::optional<bool>(false));
  d.c->SetzeHaken(true);
  EXPECT_EQ(w.Item(3)->IsChecked(), std::optional<bool>(true));
}

TEST(TreeViewBedienung, VorlagenbauerPruefenIhreArgumente) {
  auto item = Neu<TreeViewItem>();
  auto k = Neu<VorlagenKontext>(*item);
  const auto parameter = [](const std::function<void()>& f) -> std::string {
    try {
      f();
    } catch (const base::ArgumentNullFehler& e) {
      return e.Parameter();
    }
    return "kein Fehler";
  };
  EXPECT_EQ(parameter([&] { TreeViewItem::Kaestchen(k.get(), nullptr); }), "anzeige");
  EXPECT_EQ(parameter([&] { TreeViewItem::Kaestchen(nullptr, Neu<CheckBox>()); }), "k");
  EXPECT_EQ(parameter([&] { TreeViewItem::Zeile(k.get(), nullptr, {}); }), "zeichen");
  EXPECT_EQ(parameter([&] { TreeViewItem::Zeile(nullptr, Neu<Border>(), {}); }), "k");
}

// Zählt die lebenden Abonnements der Zustände über einen Schritt, der den echten umhüllt.
template <class W>
class Zaehlstufe final : public IBindingPath<Baumknoten, W> {
 public:
  Zaehlstufe(std::shared_ptr<const IBindingPath<Baumknoten, W>> innen,
             std::shared_ptr<std::atomic<int>> lebend)
      : innen_(std::move(innen)), lebend_(std::move(lebend)) {}
  const std::string& Name() const noexcept override { return innen_->Name(); }
  bool TryGet(const std::shared_ptr<Baumknoten>& q, W& w) const override { return innen_->TryGet(q, w); }
  bool TrySet(const std::shared_ptr<Baumknoten>& q, const W& w) const override {
    return innen_->TrySet(q, w);
  }
  std::unique_ptr<IUmhaengbaresAbo> NeuesRestAbo(std::function<void()>) const override { return nullptr; }
  std::unique_ptr<IUmhaengbaresAbo> Abonniere(const std::shared_ptr<Baumknoten>& q,
                                              std::function<void()> r) const override {
    class Abo final : public IUmhaengbaresAbo {
     public:
      Abo(std::unique_ptr<IUmhaengbaresAbo> innen, std::shared_ptr<std::atomic<int>> lebend)
          : innen_(std::move(innen)), lebend_(std::move(lebend)) {
        ++*lebend_;
      }
      ~Abo() override { Dispose(); }
      void Haenge(const Beobachtungsquelle& q) override { innen_->Haenge(q); }
      void Dispose() override {
        if (std::exchange(fertig_, true))
          return;
        innen_->Dispose();
        --*lebend_;
      }

     private:
      std::unique_ptr<IUmhaengbaresAbo> innen_;
      std::shared_ptr<std::atomic<int>> lebend_;
      bool fertig_ = false;
    };
    return std::make_unique<Abo>(innen_->Abonniere(q, std::move(r)), lebend_);
  }

 private:
  std::shared_ptr<const IBindingPath<Baumknoten, W>> innen_;
  std::shared_ptr<std::atomic<int>> lebend_;
};

TEST(TreeViewBedienung, AbonnementsEndenMitDemWiederverwenden) {
  auto lebend = std::make_shared<std::atomic<int>>(0);
  auto daten = Adapter({.haken = true, .sperre = true});
  daten->Aufgeklappt = std::make_shared<Zaehlstufe<bool>>(daten->Aufgeklappt, lebend);
  daten->Haken = std::make_shared<Zaehlstufe<std::optional<bool>>>(daten->Haken, lebend);
  daten->Sperre = std::make_shared<Zaehlstufe<std::optional<std::string>>>(daten->Sperre, lebend);
  auto wurzeln = VieleWurzeln(200);
  Schwach<TreeView> schwach;
  {
    Baumfenster w(wurzeln, daten);
    schwach = w.B;
    const auto gezeigt = [&] {
      int n = 0;
      w.B->Host()->JedesElement([&](UIElement& k) {
        auto& item = static_cast<TreeViewItem&>(k);
        EXPECT_EQ(item.AboAnzahl(), item.Knoten() ? 3 : 0);
        n += item.Knoten() ? 1 : 0;
      });
      return n;
    };
    const int vorher = gezeigt();
    EXPECT_GT(vorher, 0);
    EXPECT_EQ(*lebend, 3 * vorher);
    // Ans Ende und zurück: die Container zeigen andere Knoten, alte Abonnements sind weg.
    w.B->BringIndexIntoView(199);
    w.Lege();
    EXPECT_NE(w.Item(199), nullptr);
    EXPECT_EQ(*lebend, 3 * gezeigt());
    w.B->BringIndexIntoView(0);
    w.Lege();
    EXPECT_EQ(*lebend, 3 * gezeigt());
    // Ein neuer Adapter nimmt alle Abonnements des alten zurück.
    w.B->SetBaum(Adapter());
    w.Lege();
    EXPECT_EQ(*lebend, 0);
    w.B->SetBaum(daten);
    w.Lege();
    EXPECT_GT(*lebend, 0);
  }
  // Daten und Wurzeln leben weiter; sie halten weder die Ansicht noch ihre Container.
  EXPECT_TRUE(schwach.expired());
  EXPECT_EQ(*lebend, 0);
  static_cast<Baumknoten&>(*wurzeln->Item(0)).SetzeOffen(true);
}

}  // namespace
}  // namespace velmor::ui::test
