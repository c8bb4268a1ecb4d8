#include "ui/controls/navigation/BreadcrumbBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/commandbars/tests/Probefenster.h"
#include "ui/controls/menus/MenuFlyout.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui {
namespace {

Ref<ObservableCollection> Quelle(int n) {
  auto q = Neu<ObservableCollection>();
  for (int i = 0; i < n; ++i)
    q->Add(Neu<Zeichenkette>("Ordner " + std::to_string(i)));
  return q;
}

struct Pfad : test::Probefenster {
  Ref<BreadcrumbBar> P;
  std::vector<std::pair<ObjektRef, std::int32_t>> Klicks;
  base::Abonnement abo;

  Pfad() : Probefenster(Neu<BreadcrumbBar>()) {
    P = std::static_pointer_cast<BreadcrumbBar>(Inhalt);
    H = 40;
    abo = P->ItemClicked().Abonniere([this](BreadcrumbBar&, const BreadcrumbBarItemClickedEventArgs& a) {
      Klicks.emplace_back(a.Item, a.Index);
    });
  }
  // Knöpfe von 50 Einheiten und ein Knopf „…“ von 20, wie im Beispiel.
  void Feste() {
    for (const auto& k : P->Knoepfe())
      k->SetWidth(50);
    P->Mehrknopf()->SetWidth(20);
  }
  bool Geparkt(const UIElement& e) const { return e.Lage().X < BreadcrumbBar::kGeparkt + 10; }
};

TEST(BreadcrumbBar, LeerUndEinEintrag) {
  Pfad p;
  p.Layout();
  EXPECT_EQ(p.P->AutomationDaten().Rolle(), AutomationRolle::Liste);
  EXPECT_TRUE(p.Geparkt(*p.P->Mehrknopf()));
  EXPECT_FALSE(p.P->Mehrknopf()->GetValue(UIElement::FocusableProperty));
  EXPECT_EQ(p.P->Mehrknopf()->AutomationDaten().Name(), "Weitere Optionen");
  p.P->Measure(600, 40);
  EXPECT_EQ(p.P->Bedarf().Width, 0);
  EXPECT_EQ(p.P->Bedarf().Height, p.P->Mehrknopf()->Bedarf().Height);

  p.P->SetItemsSource(Quelle(0));
  EXPECT_TRUE(p.P->Knoepfe().empty());
  p.P->SetItemsSource(Quelle(1));
  p.B = 10;
  p.Layout();
  ASSERT_EQ(p.P->Knoepfe().size(), 1u);
  EXPECT_TRUE(p.P->Trenner().empty());
  EXPECT_EQ(p.P->Zusammengeklappt(), 0);
  EXPECT_FALSE(p.Geparkt(*p.P->Knoepfe()[0]));
  EXPECT_EQ(TextElement::GetFontWeight(*p.P->Knoepfe()[0]), 600);
  EXPECT_EQ(p.P->Knoepfe()[0]->AutomationDaten().Rolle(), AutomationRolle::Verweis);
}

TEST(BreadcrumbBar, ZusammenklappenNachBreite) {
  struct Fall {
    double breite;
    std::int32_t geklappt;
    double bedarf;
  };
  const Fall faelle[] = {{178, 0, 178}, {177, 1, 148}, {147, 2, 84}, {20, 2, 20}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.breite);
    Pfad p;
    p.P->SetItemsSource(Quelle(3));
    p.Feste();
    p.B = f.breite;
    p.Layout();
    EXPECT_EQ(p.P->Zusammengeklappt(), f.geklappt);
    p.P->Measure(f.breite, 40);
    EXPECT_EQ(p.P->Bedarf().Width, f.bedarf);
    const auto& k = p.P->Knoepfe();
    const auto& t = p.P->Trenner();
    EXPECT_EQ(t[0]->Bedarf().Width, 14);
    EXPECT_EQ(p.Geparkt(*p.P->Mehrknopf()), f.geklappt == 0);
    EXPECT_EQ(p.P->Mehrknopf()->GetValue(UIElement::FocusableProperty), f.geklappt > 0);
    for (std::int32_t i = 0; i < 3; ++i) {
      EXPECT_EQ(p.Geparkt(*k[i]), i < f.geklappt) << i;
      EXPECT_EQ(k[i]->GetValue(UIElement::FocusableProperty), i >= f.geklappt) << i;
    }
    if (f.geklappt == 2) {
      // „…“, Winkel 0, Knopf 2.
      EXPECT_EQ(p.P->Mehrknopf()->Lage().X, 0);
      EXPECT_EQ(t[0]->Lage().X, 22);  // 20 und der Rand 2
      EXPECT_TRUE(p.Geparkt(*t[1]));
      EXPECT_EQ(k[2]->Lage().X, 34);
      p.Layout();
      p.Klick(*p.P->Mehrknopf());
      const Ref<MenuFlyout> m = p.P->LetztesMenue();
      ASSERT_TRUE(m);
      EXPECT_TRUE(m->IsOpen());
      ASSERT_EQ(m->Items().Count(), 2);
      EXPECT_EQ(std::static_pointer_cast<MenuFlyoutItem>(m->Items().Item(0))->Text(), "Ordner 0");
      EXPECT_EQ(std::static_pointer_cast<MenuFlyoutItem>(m->Items().Item(1))->Text(), "Ordner 1");
      // Ein Menüeintrag meldet dasselbe wie sein Knopf.
      p.Klick(*std::static_pointer_cast<MenuFlyoutItem>(m->Items().Item(1)));
      k[1]->OnClick();
      ASSERT_EQ(p.Klicks.size(), 2u);
      EXPECT_EQ(p.Klicks[0], p.Klicks[1]);
      EXPECT_EQ(p.Klicks[0].second, 1);
      EXPECT_EQ(p.Klicks[0].first, p.P->Eintraege()[1]);
    }
  }
  // Unbegrenzte Breite klappt nie.
  Pfad p;
  p.P->SetItemsSource(Quelle(30));
  p.P->Measure(std::numeric_limits<double>::infinity(), 40);
  EXPECT_EQ(p.P->Zusammengeklappt(), 0);
  EXPECT_TRUE(std::isfinite(p.P->Bedarf().Width));
}

TEST(BreadcrumbBar, QuelleUndMeldungen) {
  Pfad p;
  const auto a = Quelle(1500);
  p.P->SetItemsSource(a);
  EXPECT_EQ(p.P->Eintraege().size(), 1000u);
  EXPECT_EQ(p.P->Trenner().size(), 999u);
  a->RemoveAt(0);
  EXPECT_EQ(p.P->Eintraege().size(), 1000u);
  const auto b = Quelle(3);
  p.P->SetItemsSource(b);
  const auto alt = p.P->Knoepfe();
  // Die alte Quelle meldet nichts mehr, die neue baut jede Änderung ganz neu.
  a->Clear();
  EXPECT_EQ(p.P->Knoepfe(), alt);
  b->Set(1, Neu<Zeichenkette>("Neu"));
  ASSERT_EQ(p.P->Knoepfe().size(), 3u);
  EXPECT_NE(p.P->Knoepfe()[0], alt[0]);
  EXPECT_EQ(p.P->Eintraege()[1]->ToString(), "Neu");
  EXPECT_EQ(TextElement::GetFontWeight(*p.P->Knoepfe()[1]), TextElement::GetFontWeight(*p.P->Mehrknopf()));
  b->Add(Neu<Zeichenkette>("Letzter"));
  EXPECT_EQ(p.P->Knoepfe().size(), 4u);
  EXPECT_EQ(TextElement::GetFontWeight(*p.P->Knoepfe()[3]), 600);
  p.P->SetItemsSource(nullptr);
  EXPECT_TRUE(p.P->Knoepfe().empty());
  b->Clear();
  EXPECT_TRUE(p.P->Knoepfe().empty());
}

TEST(BreadcrumbBar, Tasten) {
  struct Fall {
    const char* name;
    double breite;
    int von;
    Key taste;
    bool rechtsNachLinks;
    bool behandelt;
    int fokus;
  };
  const Fall faelle[] = {
      {"rechts", 600, 0, Key::Right, false, true, 1},
      {"links", 600, 2, Key::Left, false, true, 1},
      {"rechts am ende", 600, 2, Key::Right, false, false, 2},
      {"links neben geklapptem", 147, 2, Key::Left, false, true, 2},
      {"rtl links", 600, 0, Key::Left, true, true, 1},
      {"andere taste", 600, 1, Key::Up, false, false, 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Pfad p;
    p.P->SetItemsSource(Quelle(3));
    p.Feste();
    if (f.rechtsNachLinks)
      p.P->SetFlowDirection(FlowDirection::RightToLeft);
    p.B = f.breite;
    p.Layout();
    ASSERT_TRUE(p.P->Knoepfe()[f.von]->Focus());
    EXPECT_EQ(p.Taste(f.taste), f.behandelt);
    EXPECT_EQ(p.Fokus(), p.P->Knoepfe()[f.fokus].get());
  }
}

}  // namespace
}  // namespace velmor::ui
