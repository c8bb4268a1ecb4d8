// Der AdornerDecorator und seine Ebene: dasselbe Kind zweimal, ohne Kind, eine leere Ebene meldet
// sich nie, eine gefüllte wird nachgeführt, bis sie leer ist oder die Wurzel wechselt; Lage und
// Sichtbar eines verzierten Elements.

#include <gtest/gtest.h>

#include "ui/core/AdornerLayer.h"
#include "ui/core/Fensterwurzel.h"

namespace velmor::ui::test {
namespace {

struct Zaehler : IAdornerEintrag {
  std::int32_t Gefolgt = 0;
  void Messe(double, double) override {}
  void Ordne(double, double) override {}
  void FolgeElement(AdornerLayer&) override { ++Gefolgt; }
};

TEST(Adorner, KindUndLayout) {
  auto d = AdornerDecorator::Erzeuge();
  auto w = Fensterwurzel::Erzeuge(d);
  ASSERT_TRUE(LayoutManager::Aktualisiere(w.get(), 300, 200));
  // Ohne Kind: Wunsch (0, 0), die Ebene liegt trotzdem über der ganzen Fläche.
  EXPECT_EQ(d->Bedarf(), (graphics::Size{0, 0}));
  EXPECT_EQ(d->Ebene().Lage(), (graphics::Rect{0, 0, 300, 200}));
  EXPECT_EQ(d->Ebene().VisualParent(), d);

  auto kind = Neu<FrameworkElement>();
  kind->SetWidth(120);
  kind->SetHeight(40);
  d->SetChild(kind);
  EXPECT_EQ(d->GetVisualChild(0), kind);  // unter der Ebene
  ASSERT_TRUE(LayoutManager::Aktualisiere(w.get(), 300, 200));
  EXPECT_EQ(d->Bedarf(), (graphics::Size{120, 40}));
  // Dasselbe Kind noch einmal: keine Marke.
  d->SetChild(kind);
  EXPECT_FALSE(d->MessungUngueltig());
  EXPECT_FALSE(d->AnordnungUngueltig());
  d->SetChild(nullptr);
  EXPECT_EQ(kind->VisualParent(), nullptr);
  EXPECT_EQ(d->KinderAnzahl(), 1);
}

TEST(Adorner, MeldenUndNachfuehren) {
  auto d = AdornerDecorator::Erzeuge();
  auto w = Fensterwurzel::Erzeuge(d);
  ASSERT_TRUE(LayoutManager::Aktualisiere(w.get(), 300, 200));
  EXPECT_TRUE(w->AdornerEbenen().empty());  // leer meldet sich nie

  auto z = std::make_shared<Zaehler>();
  d->Ebene().FuegeHinzu(z);
  ASSERT_TRUE(LayoutManager::Aktualisiere(w.get(), 300, 200));
  ASSERT_EQ(w->AdornerEbenen().size(), 1u);
  EXPECT_EQ(z->Gefolgt, 1);
  d->Ebene().Melde();  // schon gemeldet: kein zweites Mal
  EXPECT_EQ(w->AdornerEbenen().size(), 1u);

  // Unter einer anderen Wurzel wird die Ebene beim nächsten Nachlauf fallen gelassen.
  auto andere = Fensterwurzel::Erzeuge(Neu<FrameworkElement>());
  EXPECT_FALSE(d->Ebene().FuehreNach(*andere));
  d->Ebene().Entferne(z.get());
  w->Nachlauf();
  EXPECT_TRUE(w->AdornerEbenen().empty());
  EXPECT_EQ(z->Gefolgt, 1);
}

TEST(Adorner, LageUndSichtbar) {
  auto d = AdornerDecorator::Erzeuge();
  auto w = Fensterwurzel::Erzeuge(d);
  auto kind = Neu<FrameworkElement>();
  kind->SetWidth(50);
  kind->SetHeight(30);
  kind->SetMargin(Thickness{20, 10, 0, 0});
  kind->SetHorizontalAlignment(HorizontalAlignment::Left);
  kind->SetVerticalAlignment(VerticalAlignment::Top);
  d->SetChild(kind);
  w->SetzeEinzuege(0, 24, 0, 0, 0, 0, 0, 0);
  ASSERT_TRUE(LayoutManager::Aktualisiere(w.get(), 300, 200));
  EXPECT_EQ(d->Ebene().Lage(*kind), (graphics::Rect{20, 10, 50, 30}));
  kind->SetVisibility(Visibility::Hidden);
  EXPECT_FALSE(AdornerLayer::Sichtbar(*kind));
  EXPECT_EQ(d->Ebene().Lage(*kind), graphics::Rect{});
  kind->SetVisibility(Visibility::Visible);
  EXPECT_EQ(d->Ebene().Lage(*Neu<FrameworkElement>()), graphics::Rect{});
}

}  // namespace
}  // namespace velmor::ui::test
