// Baumzeilen unter dem Thema in einer echten Baumansicht im Testfenster, Zeiger und Tasten über
// dessen Eingabeverwaltung und Zeit auf seiner lenkbaren Uhr: Fläche, Marke, Text und Fokusrahmen
// je Zustand, das Gleiten der Fläche auf eine gewählte Zeile, Einrückung und Abstand des Baums bei
// unbrauchbaren Massen in den Ressourcen.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/Uhr.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/items/ListBoxItem.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/treeview/Baumdaten.h"
#include "ui/controls/treeview/TreeView.h"
#include "ui/controls/treeview/TreeViewItem.h"
#include "ui/core/Border.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Zeichenkette.h"
#include "ui/theme/Klar.h"
#include "ui/theme/KlarListen.h"
#include "ui/theme/tests/Themenbuehne.h"

namespace velmor::ui::test {
namespace {

// Ein Baum aus drei Wurzeln ohne Kinder, ganz gezeichnet.
struct Baum {
  Ref<ObservableCollection> Wurzeln = Neu<ObservableCollection>(
      std::vector<ObjektRef>{Neu<Zeichenkette>("a"), Neu<Zeichenkette>("b"), Neu<Zeichenkette>("c")});
  Ref<TreeView> Ansicht = Neu<TreeView>();

  explicit Baum(Buehne& b) {
    Textanzeige::TrageEin();
    Ansicht->SetBaum(
        std::make_shared<Baumdaten<Zeichenkette>>([](Zeichenkette&) -> ListeRef { return nullptr; }));
    Ansicht->SetItemsSource(Wurzeln);
    b.B.Lege(Ansicht, 10, 10, 200, 150);
    b.Vergehe(1);
  }
  Ref<TreeViewItem> Zeile(std::int32_t i) const {
    return std::dynamic_pointer_cast<TreeViewItem>(Ansicht->Generator().ContainerFromIndex(i));
  }
};

graphics::Point Mitte(const Visual& v) {
  const graphics::Rect r =
      Visual::Transformiere(v.LokalZuWurzel(), graphics::Rect{0, 0, v.Lage().Width, v.Lage().Height});
  return {r.X + r.Width / 2, r.Y + r.Height / 2};
}

// Die Zeile ist das dritte Kind der Wurzel: Fläche, Marke, Zeile, Fokusrahmen.
FrameworkElement& Reihe(Control& c) {
  return static_cast<FrameworkElement&>(*c.TemplateWurzel()->GetVisualChild(2));
}

// Die Baumzeile hat ihr eigenes IsSelected; Fläche, Marke und Text folgen ihm wie in der Liste.
TEST(Baumzeile, ZustaendeGegenFlaecheMarkeTextUndFokus) {
  struct Fall {
    const char* Name;
    bool Gewaehlt, Ueber, Aus, Tastatur;
    S Flaeche;  // nullptr: durchsichtig, mit Leer: keine
    bool Leer;
    S Text;  // nullptr: der eigene Vordergrund
    bool Marke, Fokus;
  };
  const Fall faelle[] = {
      {"ruhig", false, false, false, false, nullptr, false, nullptr, false, false},
      {"darueber", false, true, false, false, &ThemeFarben::ZeileUeber, false, nullptr, false, false},
      {"gewaehlt", true, false, false, false, &ThemeFarben::ZeileGewaehlt, false,
       &ThemeFarben::ZeileGewaehltText, true, false},
      {"gewaehlt darueber", true, true, false, false, &ThemeFarben::ZeileGewaehltUeber, false,
       &ThemeFarben::ZeileGewaehltText, true, false},
      {"gewaehlt gesperrt", true, false, true, false, nullptr, true, nullptr, true, false},
      {"gesperrt darueber", false, true, true, false, nullptr, true, nullptr, false, false},
      {"Tastaturfokus", true, false, false, true, &ThemeFarben::ZeileGewaehlt, false,
       &ThemeFarben::ZeileGewaehltText, true, true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    Buehne b;
    Baum baum(b);
    auto z = baum.Zeile(1);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->Template(), KlarListen::BaumzeilenVorlage());
    TextElement::SetForeground(*z, Klar::Pinsel(0xFF445566));
    if (f.Gewaehlt)
      baum.Ansicht->Auswahl().Klicke(1, ModifierKeys::None);
    if (f.Tastatur) {
      b.B.Tippe(Key::Tab);
      ASSERT_TRUE(z->GetValue(UIElement::IsFocusedProperty));
    }
    if (f.Aus)
      z->SetIsEnabled(false);
    if (f.Ueber) {
      const graphics::Point p = Mitte(*z);
      b.B.Sende(Zeig(EingabeArt::ZeigerBewegt, p.X, p.Y, 1, ZeigerArt::Maus, ZeigerTasten::Keine));
    }
    b.Auslaufen();
    EXPECT_EQ(z->IsSelected(), f.Gewaehlt);
    auto flaeche = Teil<Border>(*z, "PART_Flaeche");
    auto marke = Teil<Border>(*z, "PART_Auswahl");
    auto fokus = Teil<Border>(*z, "PART_Fokus");
    ASSERT_TRUE(flaeche && marke && fokus);
    if (f.Leer)
      EXPECT_EQ(flaeche->Background(), nullptr);
    else if (!f.Flaeche)
      EXPECT_EQ(flaeche->Background(), ListBoxItem::Durchsichtig());
    else
      EXPECT_EQ(FarbeVon(flaeche->Background()), Soll(f.Flaeche));
    EXPECT_EQ(FarbeVon(TextElement::GetForeground(Reihe(*z))),
              f.Text ? Soll(f.Text) : Color::FromArgb(0xFF, 0x44, 0x55, 0x66));
    EXPECT_EQ(marke->Visibility(), f.Marke ? Visibility::Visible : Visibility::Hidden);
    EXPECT_EQ(fokus->Visibility(), f.Fokus ? Visibility::Visible : Visibility::Hidden);
    // Die Nachbarzeile bleibt unberührt.
    EXPECT_EQ(baum.Zeile(0)->GetTemplateChild<Border>("PART_Flaeche")->Background(),
              ListBoxItem::Durchsichtig());
  }
}

// Fährt der Zeiger auf eine gewählte Baumzeile, gleitet die Fläche über 83 ms zur Fläche gewählter
// Zeilen unter dem Zeiger; der Text wechselt nicht.
TEST(Baumzeile, FlaecheGleitetUeber83ms) {
  Buehne b;
  Baum baum(b);
  baum.Ansicht->Auswahl().Klicke(0, ModifierKeys::None);
  b.Auslaufen();
  auto z = baum.Zeile(0);
  auto flaeche = Teil<Border>(*z, "PART_Flaeche");
  ASSERT_TRUE(flaeche);
  ASSERT_EQ(FarbeVon(flaeche->Background()), Soll(&ThemeFarben::ZeileGewaehlt));
  const graphics::Point p = Mitte(*z);
  b.B.Sende(Zeig(EingabeArt::ZeigerBewegt, p.X, p.Y, 1, ZeigerArt::Maus, ZeigerTasten::Keine));
  b.Vergehe(0);
  b.Vergehe(40);
  const auto mitte = FarbeVon(flaeche->Background());
  EXPECT_NE(mitte, Soll(&ThemeFarben::ZeileGewaehlt));
  EXPECT_NE(mitte, Soll(&ThemeFarben::ZeileGewaehltUeber));
  EXPECT_EQ(FarbeVon(TextElement::GetForeground(Reihe(*z))), Soll(&ThemeFarben::ZeileGewaehltText));
  b.Vergehe(50);
  EXPECT_EQ(FarbeVon(flaeche->Background()), Soll(&ThemeFarben::ZeileGewaehltUeber));
}

// Einrückung, Abstand, Ecken und Höhe kommen über Setter aus Schlüsseln, die jedes Element halten
// kann: ein unbrauchbarer Wert in den Ressourcen des Baums lässt den Wert des Themes gelten, ein
// brauchbarer gilt.
TEST(Baumzeile, UnbrauchbareMasseDesBaumsNehmenDieDesThemes) {
  double einzug = 0, hoehe = 0;
  Thickness abstand;
  CornerRadius ecken;
  ASSERT_TRUE(Klar::Hell()->Resources().TryGet(&ThemeMasse::Einrueckung, einzug));
  ASSERT_TRUE(Klar::Hell()->Resources().TryGet(&ThemeMasse::BaumAbstand, abstand));
  ASSERT_TRUE(Klar::Hell()->Resources().TryGet(&ThemeMasse::ZeileRadius, ecken));
  ASSERT_TRUE(Klar::Hell()->Resources().TryGet(&ThemeMasse::ZeileHoehe, hoehe));
  for (const double w : {kNaN, -3.0, 7.0}) {
    SCOPED_TRACE(w);
    Buehne b;
    Baum baum(b);
    const Ref<TreeView>& t = baum.Ansicht;
    // Die Zeilen bestehen schon; das geänderte Wörterbuch des Baums lässt ihre Stile neu lösen.
    EXPECT_NO_THROW({
      t->Resources().Setze(&ThemeMasse::Einrueckung, w);
      t->Resources().Setze(&ThemeMasse::BaumAbstand, Thickness{w, w, w, w});
      t->Resources().Setze(&ThemeMasse::ZeileRadius, CornerRadius{w, w, w, w});
      t->Resources().Setze(&ThemeMasse::ZeileHoehe, w);
    });
    EXPECT_NO_THROW(b.Vergehe(1));
    auto z = baum.Zeile(0);
    ASSERT_TRUE(z);
    const bool gut = w == 7.0;
    EXPECT_EQ(t->Einrueckung(), gut ? 7.0 : einzug);
    EXPECT_EQ(z->Padding(), gut ? (Thickness{7, 7, 7, 7}) : abstand);
    EXPECT_EQ(z->CornerRadius(), gut ? (CornerRadius{7, 7, 7, 7}) : ecken);
    EXPECT_EQ(z->GetValue(FrameworkElement::MinHeightProperty), gut ? 7.0 : hoehe);
    EXPECT_EQ(z->Template(), KlarListen::BaumzeilenVorlage());
  }
}

}  // namespace
}  // namespace velmor::ui::test
