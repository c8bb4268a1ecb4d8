/*
 * Checks how ribbon groups shrink, arrange their entries and move them into a popup when
 * collapsed. The tests put groups into a real Gruppenleiste with a fixed font, set its width, let
 * the layout settle and then read stages and positions. Width limits are measured in that same
 * font instead of being written down as numbers, while heights and gaps are compared with fixed
 * values. The last test covers the content a ribbon button builds from icon and label for each
 * size.
 */
#include "ui/controls/commandbars/RibbonGroup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ui/controls/commandbars/Ribbon.h"
#include "ui/controls/commandbars/RibbonButton.h"
#include "ui/controls/commandbars/tests/Probefenster.h"
#include "ui/controls/commandbars/tests/Ribbonprobe.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/Border.h"
#include "ui/core/Popup.h"
#include "ui/core/Style.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/Canvas.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {
namespace {

using test::Probefenster;
using S = RibbonGroupStufe;

// The default symbol matters to the popup test, which expects to find it again on the button of
// the collapsed group.
Ref<RibbonButton> Knopf(const char* label, const char* symbol = "\u2605") {
  auto k = Neu<RibbonButton>();
  k->SetIcon(std::string(symbol));
  k->SetLabel(std::string(label));
  return k;
}

// Labels repeat after four buttons: with knoepfe = 5 the fifth is "Einfügen" again. The header and
// the labels both affect the measured width.
Ref<RibbonGroup> Gruppe(const char* kopf, int knoepfe = 3) {
  auto g = Neu<RibbonGroup>();
  g->SetHeader(std::string(kopf));
  static const char* const namen[] = {"Einfügen", "Ausschneiden", "Kopieren", "Format"};
  for (int i = 0; i < knoepfe; ++i)
    g->Items().Add(Knopf(namen[i % 4]));
  return g;
}

// With NAN as h the block has no height of its own and takes what the group gives it, for example
// 32 in the single-row display.
Ref<Border> Block(double b, double h = 20) {
  auto e = Neu<Border>();
  e->SetWidth(b);
  e->SetHeight(h);
  return e;
}

// Eine Gruppenleiste mit echter Schrift links oben im Fenster.
struct Leistenfenster : Probefenster {
  Ref<Canvas> Flaeche;
  Ref<Ribbon::Gruppenleiste> Leiste = Neu<Ribbon::Gruppenleiste>();

  Leistenfenster() : Probefenster(Neu<Canvas>()) {
    // The cast holds because the constructor has just passed a Canvas as content.
    Flaeche = std::static_pointer_cast<Canvas>(Inhalt);
    // The font is set on the common canvas, so that every group placed in the bar is measured with
    // the same one.
    TextElement::SetSchriftbibliothek(*Flaeche, test::Ribbonschrift());
    TextElement::SetFontFamily(*Flaeche, "DejaVu Sans");
    TextElement::SetFontSize(*Flaeche, 12);
    // The window is widened from 600 to 2000 so that pointer positions far to the right, such as x
    // = 1500, still lie inside it.
    B = 2000;
    Flaeche->Children().Add(Leiste);
  }
  void Breite(double b) {
    Leiste->SetWidth(b);
    // Several passes let a stage change that asks for a new layout settle before the test reads
    // anything.
    for (int i = 0; i < 3; ++i)
      Layout();
  }
  std::vector<S> Stufen() const {
    std::vector<S> r;
    // The cast is unchecked, so the bar may hold nothing but RibbonGroup children here.
    for (UIElement& e : Leiste->Children())
      r.push_back(static_cast<RibbonGroup&>(e).Stufe());
    return r;
  }
};

// Die Breite einer einzelnen Gruppe in einer Stufe, in derselben Schrift gemessen.
double BreiteIn(S stufe) {
  // A window of its own keeps the measurement free of other groups. The stage set on the group
  // holds against the bar, so the width belongs to exactly that stage. The header must match the
  // one in the table test, or the limits there no longer fit.
  Leistenfenster w;
  auto g = Gruppe("Zwischenablage");
  g->SetStufe(stufe);
  w.Leiste->Children().Add(g);
  w.Breite(2000);
  return g->Bedarf().Width;
}

// Each limit from the second to the sixth row is the width the row before it needs, less one. Say
// the stages are 100, 60 and 30 wide: 400 fits four large groups, 399 does not, so the last one
// becomes medium and 360 are needed. At 359 the third follows, and so on to 239, where four medium
// groups (240) no longer fit and the last becomes small. Groups shrink from the right, and none
// becomes small while another is still large.
TEST(RibbonGroup, VerkleinerungAlsTafel) {
  const double gross = BreiteIn(S::Gross), mittel = BreiteIn(S::Mittel), klein = BreiteIn(S::Klein);
  // The table needs strictly falling widths; if two stages were equally wide, its limits would no
  // longer separate them.
  ASSERT_GT(gross, mittel);
  ASSERT_GT(mittel, klein);
  struct Fall {
    const char* name;
    double breite;
    std::vector<S> erwartet;
  } const faelle[] = {
      {"breit genug", 4 * gross, {S::Gross, S::Gross, S::Gross, S::Gross}},
      {"knapp zu schmal", 4 * gross - 1, {S::Gross, S::Gross, S::Gross, S::Mittel}},
      {"die dritte folgt", 3 * gross + mittel - 1, {S::Gross, S::Gross, S::Mittel, S::Mittel}},
      {"die zweite folgt", 2 * gross + 2 * mittel - 1, {S::Gross, S::Mittel, S::Mittel, S::Mittel}},
      {"alle mittel", gross + 3 * mittel - 1, {S::Mittel, S::Mittel, S::Mittel, S::Mittel}},
      {"erst dann klein", 4 * mittel - 1, {S::Mittel, S::Mittel, S::Mittel, S::Klein}},
      {"alle klein", 4 * klein, {S::Klein, S::Klein, S::Klein, S::Klein}},
      {"nichts passt", 10, {S::Zugeklappt, S::Zugeklappt, S::Zugeklappt, S::Zugeklappt}},
  };
  // Dieselbe Leiste durch alle Breiten, schmaler und wieder breit: die Stufen beginnen bei jedem
  // Messen neu.
  Leistenfenster w;
  // One window serves all rows, so a stage left over from a narrower row would show up in the
  // next.
  for (int i = 0; i < 4; ++i)
    w.Leiste->Children().Add(Gruppe("Zwischenablage"));
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    w.Breite(f.breite);
    EXPECT_EQ(w.Stufen(), f.erwartet);
    // This holds even at width 10, where the collapsed groups need more than that: the demand the
    // bar reports stays within the width set for it.
    EXPECT_LE(w.Leiste->Bedarf().Width, f.breite);
  }
  w.Breite(4 * gross);
  EXPECT_EQ(w.Stufen(), (std::vector<S>{S::Gross, S::Gross, S::Gross, S::Gross}));
}

// The bar may change only groups whose stage nobody else has set. The second group has a value of
// its own and the last one gets its value from a style; both must keep it at every width, while
// the first and third take up the shrinking.
TEST(RibbonGroup, EigeneStufeBleibtUndFesteStufeBeendetDieRunde) {
  Leistenfenster w;
  for (int i = 0; i < 4; ++i)
    w.Leiste->Children().Add(Gruppe("Gruppe"));
  auto& zweite = static_cast<RibbonGroup&>(*w.Leiste->Children()[1]);
  auto& letzte = static_cast<RibbonGroup&>(*w.Leiste->Children()[3]);
  zweite.SetStufe(S::Klein);
  // Ein Stil hält die Stufe der letzten Gruppe über Theme fest.
  auto stil = Neu<Style>(&RibbonGroup::KlassenTyp());
  stil->Setze(RibbonGroup::StufeProperty, S::Mittel);
  letzte.SetStyle(stil);
  // The widths go down and back up, so a fixed stage has to survive shrinking as well as the fresh
  // start after it.
  for (double b : {3000.0, 400.0, 10.0, 3000.0}) {
    SCOPED_TRACE(b);
    w.Breite(b);
    EXPECT_EQ(zweite.Stufe(), S::Klein);
    EXPECT_EQ(letzte.Stufe(), S::Mittel);
  }
  w.Breite(10);
  const std::vector<S> schmal = w.Stufen();
  EXPECT_EQ(schmal, (std::vector<S>{S::Zugeklappt, S::Klein, S::Zugeklappt, S::Mittel}));
  // Eine ganze Runde ohne Änderung endet: drei Schritte je verkleinerbare Gruppe, nicht mehr.
  EXPECT_EQ(w.Leiste->Schritte(), 6);
}

// A large button fills a column alone, while the other entries stack three to a column. The
// content is 66 high, so a stacked row gets 66 / 3 = 22 and the blocks start at 0, 22 and 44. The
// header text follows at 66 and brings the group to 84.
TEST(RibbonGroup, SpaltenUndGroessen) {
  Leistenfenster w;
  auto g = Neu<RibbonGroup>();
  g->SetHeader(std::string("Absatz"));
  auto a = Knopf("Neu"), b = Knopf("Öffnen");
  auto x = Block(30, NAN), y = Block(40, NAN), z = Block(20, NAN);
  // The vector names the common base type, since buttons and blocks could not share a plain list
  // of initial values.
  for (const Ref<UIElement>& e : std::vector<Ref<UIElement>>{a, b, x, y, z})
    g->Items().Add(e);
  w.Leiste->Children().Add(g);
  w.Breite(2000);
  const auto spalten = g->Spalten();
  ASSERT_EQ(spalten.size(), 3u);
  EXPECT_EQ(spalten[0], std::vector<UIElement*>{a.get()});
  EXPECT_EQ(spalten[1], std::vector<UIElement*>{b.get()});
  EXPECT_EQ(spalten[2], (std::vector<UIElement*>{x.get(), y.get(), z.get()}));
  EXPECT_EQ(a->Size(), RibbonItemSize::Large);
  EXPECT_EQ(a->Lage().Height, 66);
  EXPECT_EQ(a->Lage().X, 4);
  EXPECT_EQ(x->Lage().Y, 0);
  EXPECT_EQ(y->Lage().Y, 22);
  EXPECT_EQ(z->Lage().Y, 44);
  // Columns stand 2 apart, measured from the right edge of the column before.
  EXPECT_EQ(y->Lage().X, b->Lage().X + b->Lage().Width + 2);
  EXPECT_EQ(g->Bedarf().Height, 84);
  EXPECT_EQ(g->Kopftext()->Lage().Y, 66);
  EXPECT_EQ(g->Kopftext()->Text(), "Absatz");
  EXPECT_EQ(g->AutomationDaten().Name(), "Absatz");
  EXPECT_EQ(a->AutomationDaten().Name(), "Neu");

  // Die einzeilige Darstellung: jeder Eintrag eine Spalte, kein Kopftext, 32 hoch.
  g->SetEinzeilig(true);
  w.Breite(2000);
  EXPECT_EQ(g->Spalten().size(), 5u);
  // In a single row the same stage gives a smaller button: the large stage shows medium ones, and
  // the medium stage below shows small ones.
  EXPECT_EQ(a->Size(), RibbonItemSize::Medium);
  EXPECT_EQ(g->Kopftext()->Visibility(), Visibility::Collapsed);
  EXPECT_EQ(g->Bedarf().Height, 32);
  // The bar adds 4 to the height of its group: 32 + 4 = 36.
  EXPECT_EQ(w.Leiste->Bedarf().Height, 36);
  EXPECT_EQ(x->Lage().Height, 32);
  g->SetStufe(S::Mittel);
  EXPECT_EQ(a->Size(), RibbonItemSize::Small);

  // Zusammengeklappte Einträge stehen in keiner Spalte.
  g->SetEinzeilig(false);
  g->SetStufe(S::Klein);
  y->SetVisibility(Visibility::Collapsed);
  ASSERT_EQ(g->Spalten().size(), 2u);
  // At the small stage the buttons no longer claim a column each, so a, b and x fill the first
  // one. The collapsed y takes no place, which leaves z alone in the second; if y were counted, it
  // would stand there before z.
  EXPECT_EQ(g->Spalten()[0], (std::vector<UIElement*>{a.get(), b.get(), x.get()}));
  EXPECT_EQ(g->Spalten()[1], std::vector<UIElement*>{z.get()});
}

// A collapsed group keeps its entries as hidden children. Opening moves them into the panel of the
// popup and closing brings them back, so an entry has one visual parent at a time and
// DirektGehalten tells on which side it is.
TEST(RibbonGroup, ZugeklappteGruppeZeigtIhreEintraegeImPopup) {
  Leistenfenster w;
  auto g = Gruppe("Bearbeiten", 3);
  w.Leiste->Children().Add(g);
  g->SetStufe(S::Zugeklappt);
  w.Breite(2000);
  EXPECT_GE(g->Bedarf().Width, 56);
  EXPECT_EQ(g->Klappknopf()->Visibility(), Visibility::Visible);
  EXPECT_EQ(*g->Klappknopf()->Label(), "Bearbeiten");
  // Das Sinnbild des ersten Knopfs wird das des Klappknopfs.
  ASSERT_TRUE(Zeichenkette::TextVon(g->Klappknopf()->Icon().get()));
  EXPECT_EQ(*Zeichenkette::TextVon(g->Klappknopf()->Icon().get()), "\u2605");
  // These references keep the entries alive and reachable, even after one has been removed from
  // the group further down.
  std::vector<Ref<UIElement>> eintraege(g->Items().begin(), g->Items().end());
  // The entries are large although the group is collapsed, because the popup shows them at full
  // size.
  for (const auto& e : eintraege)
    EXPECT_EQ(static_cast<RibbonButton&>(*e).Size(), RibbonItemSize::Large);

  for (const auto& e : eintraege)
    EXPECT_EQ(e->Visibility(), Visibility::Hidden) << "zugeklappt verborgen";
  w.Klick(*g->Klappknopf());
  ASSERT_TRUE(g->IsDropDownOpen());
  EXPECT_TRUE(g->Popup()->IsOpen());
  ASSERT_EQ(g->Popupfeld()->Children().Count(), 3);
  for (std::int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(g->Popupfeld()->Children()[i], eintraege[static_cast<std::size_t>(i)]);
    EXPECT_FALSE(g->DirektGehalten(eintraege[static_cast<std::size_t>(i)].get()));
  }
  // Nebeneinander.
  EXPECT_LT(eintraege[0]->Lage().X, eintraege[1]->Lage().X);
  EXPECT_EQ(eintraege[0]->Lage().Y, eintraege[1]->Lage().Y);

  // Ein Druck daneben schliesst, die Einträge kehren zurück.
  w.Zeiger(EingabeArt::ZeigerGedrueckt, {1500, 300});
  w.Zeiger(EingabeArt::ZeigerLosgelassen, {1500, 300});
  EXPECT_FALSE(g->IsDropDownOpen());
  EXPECT_FALSE(g->Popup()->IsOpen());
  EXPECT_EQ(g->Popupfeld()->Children().Count(), 0);
  for (const auto& e : eintraege) {
    EXPECT_EQ(e->Visibility(), Visibility::Hidden);
    EXPECT_TRUE(g->DirektGehalten(e.get()));
    EXPECT_EQ(e->VisualParent().get(), g.get());
  }

  // Öffnen ausserhalb der zugeklappten Stufe bleibt ohne Wirkung.
  g->SetStufe(S::Gross);
  w.Layout();
  EXPECT_EQ(eintraege[1]->Visibility(), Visibility::Visible);
  // The property itself falls back to false, so a caller can't leave it true while the popup stays
  // closed.
  g->SetIsDropDownOpen(true);
  EXPECT_FALSE(g->IsDropDownOpen());
  EXPECT_FALSE(g->Popup()->IsOpen());

  // Ein entfernter Eintrag verlässt Gruppe und Popup.
  g->SetStufe(S::Zugeklappt);
  g->SetIsDropDownOpen(true);
  // The entry is removed while the popup holds it. Closing afterwards must bring back only the
  // entries still in the group, otherwise this one would get a parent again.
  g->Items().RemoveAt(0);
  EXPECT_FALSE(eintraege[0]->VisualParent());
  g->SetIsDropDownOpen(false);
  EXPECT_EQ(g->Popupfeld()->Children().Count(), 0);
  EXPECT_FALSE(eintraege[0]->VisualParent());
  EXPECT_THROW(g->Items().Add(nullptr), base::ArgumentNullFehler);
}

// The size decides which parts a button shows, but a part that is missing changes the choice: a
// small button without an icon shows its label, and one with neither has no content at all.
TEST(RibbonGroup, KnopfinhaltJeGroesse) {
  Leistenfenster w;
  auto nurSymbol = Neu<RibbonButton>();
  nurSymbol->SetIcon(std::string("A"));
  nurSymbol->SetSize(RibbonItemSize::Small);
  auto* text = dynamic_cast<TextBlock*>(nurSymbol->Content().get());
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Text(), "A");
  EXPECT_EQ(TextElement::GetFontSize(*text), 14);

  auto leer = Neu<RibbonButton>();
  leer->SetSize(RibbonItemSize::Small);
  EXPECT_FALSE(leer->Content());

  auto nurText = Neu<RibbonToggleButton>();
  nurText->SetLabel(std::string("Fett"));
  nurText->SetSize(RibbonItemSize::Small);
  ASSERT_TRUE(Zeichenkette::TextVon(nurText->Content().get()));
  EXPECT_EQ(*Zeichenkette::TextVon(nurText->Content().get()), "Fett");

  // Gross: Sinnbild 24 über der Beschriftung.
  auto gross = Knopf("Einfügen");
  auto* stapel = dynamic_cast<StackPanel*>(gross->Content().get());
  ASSERT_TRUE(stapel);
  ASSERT_EQ(stapel->Children().Count(), 2);
  EXPECT_EQ(TextElement::GetFontSize(*stapel->Children()[0]), 24);
  EXPECT_EQ(static_cast<TextBlock&>(*stapel->Children()[1]).TextWrapping(), TextWrapping::Wrap);
  gross->SetSize(RibbonItemSize::Medium);
  // The panel is fetched again because a size change may replace the content, and the old pointer
  // must not be used after that.
  stapel = dynamic_cast<StackPanel*>(gross->Content().get());
  ASSERT_TRUE(stapel);
  EXPECT_EQ(stapel->Orientation(), ui::Orientation::Horizontal);
  EXPECT_EQ(TextElement::GetFontSize(*stapel->Children()[0]), 14);

  // Ein Element als Sinnbild bleibt bei jedem Grössenwechsel sichtbar; eines, das anderswo steht,
  // wird nicht genommen.
  auto bild = Block(16, 16);
  auto mitBild = Neu<RibbonButton>();
  mitBild->SetIcon(Ref<VelmorObject>(bild));
  mitBild->SetLabel(std::string("Bild"));
  w.Flaeche->Children().Add(mitBild);
  // An element can have only one visual parent, so each size change must release the icon from the
  // old content before the new content takes it. Small is in the list because there the icon
  // stands without its label.
  for (RibbonItemSize s : {RibbonItemSize::Medium, RibbonItemSize::Small, RibbonItemSize::Large}) {
    mitBild->SetSize(s);
    w.Layout();
    ASSERT_TRUE(bild->VisualParent()) << static_cast<int>(s);
    EXPECT_EQ(bild->Lage().Width, 16);
  }
  auto fremd = Block(16, 16);
  w.Flaeche->Children().Add(fremd);
  auto zweiter = Neu<RibbonButton>();
  zweiter->SetIcon(Ref<VelmorObject>(fremd));
  zweiter->SetSize(RibbonItemSize::Small);
  // The icon already belongs to the canvas. The button leaves it there and, having no label
  // either, stays without content instead of pulling the element out of its place.
  EXPECT_FALSE(zweiter->Content());
  EXPECT_EQ(fremd->VisualParent().get(), w.Flaeche.get());
}

}  // namespace
}  // namespace velmor::ui
