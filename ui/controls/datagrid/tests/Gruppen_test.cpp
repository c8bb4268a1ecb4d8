// Gruppen: Baue über echten Spaltenarten (Köpfe, Zählung, Schlüssel mit U+001F, innere Stufen, die an
// jeder äusseren Grenze neu beginnen), Lage und Zuklappen, Neusortieren mit zugeklappter Gruppe,
// neun Spalten, leere Quelle, eine gehende Spalte und die Navigation über zugeklappte Zeilen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/datagrid/DataGridGroupHeader.h"
#include "ui/controls/datagrid/DataGridRow.h"
#include "ui/controls/datagrid/Gruppierung.h"
#include "ui/controls/datagrid/tests/Kopfproben.h"
#include "ui/controls/text/Zelltext.h"
#include "ui/core/ObservableCollection.h"

namespace velmor::ui {
namespace {

using test::Gitterfenster;
using V = std::vector<std::string>;

class GruppenTest : public Gitterfenster {
 protected:
  // Name: Texte nach Wahl, Grösse wie gegeben.
  void BaueNamen(const V& namen, const std::vector<std::int32_t>& groessen) {
    Baue(groessen);
    for (std::size_t i = 0; i < namen.size(); ++i)
      PaketVon(static_cast<std::int32_t>(i)).Name = namen[i];
  }
  std::vector<std::string> Texte(std::int32_t stufe) {
    std::vector<std::string> t;
    for (const Gruppierung::Gruppe& g : gitter->Gruppen()->Stufen[static_cast<std::size_t>(stufe)])
      t.push_back(std::to_string(g.Von) + "-" + std::to_string(g.Bis) + " " + g.Text);
    return t;
  }
};

TEST_F(GruppenTest, BautStufenMitKoepfenUndSchluesseln) {
  BaueNamen({"A", "B", "A"}, {1, 1, 2});
  EXPECT_EQ(gitter->Gruppen(), nullptr);
  gitter->GroupColumns().Add(name);
  EXPECT_EQ(Namen(), (V{"A", "A", "B"}));
  const Gruppierung* g = gitter->Gruppen();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Namen, V{"Name"});
  EXPECT_EQ(Texte(0), (V{"0-2 Name: A (2)", "2-3 Name: B (1)"}));
  EXPECT_EQ(g->Stufen[0][1], (Gruppierung::Gruppe{2, 3, "B", "Name: B (1)"}));
  // Zwei Stufen: die innere beginnt an jeder äusseren Grenze neu, auch bei gleichem Wert.
  gitter->GroupColumns().Add(groesse);
  EXPECT_EQ(Texte(1), (V{"0-1 Grösse: 1 (1)", "1-2 Grösse: 2 (1)", "2-3 Grösse: 1 (1)"}));
  EXPECT_EQ(gitter->Gruppen()->Stufen[1][2].Schluessel,
            "B\x1F"
            "1");
  EXPECT_EQ(gitter->Gruppen()->Suche(1, 1)->Von, 1);
  EXPECT_EQ(gitter->Gruppen()->Suche(2, 1), nullptr);
  // Fremde, doppelte und freie Spalten zählen nicht.
  auto frei = test::Textspalte("Frei", test::NameBindung());
  gitter->GroupColumns().Add(frei);
  gitter->GroupColumns().Add(name);
  EXPECT_EQ(gitter->Gruppen()->StufenZahl(), 2);
}

TEST_F(GruppenTest, ZuklappenVersteckeZeilenUndInnereKoepfe) {
  BaueNamen({"A", "A", "B", "A"}, {1, 2, 1, 2});
  gitter->GroupColumns().Add(name);
  gitter->GroupColumns().Add(groesse);
  using L = Gruppierung::Zeilenlage;
  EXPECT_EQ(gitter->GruppenLage(0), (L{0, 1, true}));
  EXPECT_EQ(gitter->GruppenLage(1), (L{1, 1, true}));   // nur der innere Kopf
  EXPECT_EQ(gitter->GruppenLage(2), (L{2, 1, true}));   // kein Kopf
  gitter->SchalteGruppe(0, 1);                          // A zu
  EXPECT_EQ(gitter->GruppenLage(0), (L{0, 0, false}));  // der eigene Kopf bleibt
  EXPECT_EQ(gitter->GruppenLage(1), (L{1, 0, false}));  // innerer Kopf nicht
  EXPECT_EQ(gitter->GruppenLage(3), (L{0, 1, true}));
  EXPECT_FALSE(gitter->ZeigtZellen(2));
  // Die Navigation überspringt zugeklappte Zeilen.
  EXPECT_EQ(gitter->SichtbareZeile(0, 1), 3);
  EXPECT_EQ(gitter->SichtbareZeile(2, -1), 3);
  // Ein Neusortieren behält den zugeklappten Schlüssel.
  KlickeKopf(an);
  EXPECT_FALSE(gitter->GruppenLage(0).Sichtbar);
  gitter->SchalteGruppe(0, 0);
  EXPECT_TRUE(gitter->GruppenLage(1).Sichtbar);
  EXPECT_EQ(gitter->SichtbareZeile(-5, 1), 0);
  // Ohne Gruppe an der Stelle oder mit zu hoher Stufe nichts.
  gitter->SchalteGruppe(5, 0);
  gitter->SchalteGruppe(0, 99);
  EXPECT_TRUE(gitter->ZugeklappteGruppen().empty());
}

TEST_F(GruppenTest, NeunSpaltenLeereQuelleUndGehendeSpalte) {
  Baue({3, 1, 2});
  for (int i = 0; i < 9; ++i) {
    auto s = test::Textspalte(("S" + std::to_string(i)).c_str(), test::GroesseBindung());
    gitter->Columns().Add(s);
    gitter->GroupColumns().Add(s);
  }
  EXPECT_EQ(gitter->Gruppen()->StufenZahl(), 8);
  EXPECT_EQ(Namen(), (V{"p1", "p2", "p0"}));
  gitter->GroupColumns().Clear();
  EXPECT_EQ(gitter->Gruppen(), nullptr);
  EXPECT_EQ(Namen(), (V{"p0", "p1", "p2"}));

  gitter->GroupColumns().Add(groesse);
  gitter->Columns().Remove(groesse.get());
  EXPECT_EQ(gitter->Gruppen(), nullptr);
  EXPECT_EQ(gitter->GroupColumns().Count(), 1);

  gitter->GroupColumns().Add(name);
  liste->Clear();
  const Gruppierung* g = gitter->Gruppen();
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->StufenZahl(), 1);
  EXPECT_TRUE(g->Stufen[0].empty());
}

// Die sichtbaren Gruppenköpfe einer verwirklichten Zeile.
std::vector<DataGridGroupHeader*> KoepfeVon(Visual& zeile) {
  std::vector<DataGridGroupHeader*> k;
  for (std::int32_t i = 0; i < zeile.KinderAnzahl(); ++i) {
    const Ref<Visual> v = zeile.GetVisualChild(i);
    if (v->TypVon().IstEin(DataGridGroupHeader::KlassenTyp()) &&
        v->GetValue(UIElement::VisibilityProperty) == Visibility::Visible)
      k.push_back(static_cast<DataGridGroupHeader*>(v.get()));
  }
  return k;
}

TEST_F(GruppenTest, ZeilenZeigenKoepfeUndKlappenPerDruck) {
  BaueNamen({"A", "A", "B"}, {1, 1, 2});
  gitter->GroupColumns().Add(name);
  gitter->GroupColumns().Add(groesse);
  gitter->GroupColumns().Add(an);
  Layout();
  const auto& zeilen = Z().Verwirklicht();
  ASSERT_GE(zeilen.size(), 3u);
  std::vector<DataGridGroupHeader*> k = KoepfeVon(*zeilen[0]);
  ASSERT_EQ(k.size(), 3u);
  EXPECT_EQ(k[0]->Text(), "Name: A (2)");
  EXPECT_EQ(k[2]->Stufe(), 2);
  EXPECT_EQ(k[2]->Textelement().Endlage().X, 48);
  EXPECT_EQ(zeilen[0]->Endlage().Height, 4 * 20);  // drei Köpfe und die Zellen
  EXPECT_EQ(KoepfeVon(*zeilen[1]).size(), 1u);     // nur An beginnt neu
  // Ein Druck klappt zu: der eigene Kopf bleibt, die inneren und die Zellen gehen.
  Druck(*k[0], 30, 10);
  Los(*k[0], 30, 10);
  Layout();
  k = KoepfeVon(*Z().Verwirklicht()[0]);
  ASSERT_EQ(k.size(), 1u);
  EXPECT_TRUE(k[0]->Zugeklappt());
  EXPECT_EQ(Z().Verwirklicht()[0]->Endlage().Height, 20);
  Druck(*k[0], 30, 10);
  Los(*k[0], 30, 10);
  Layout();
  EXPECT_FALSE(KoepfeVon(*Z().Verwirklicht()[0])[0]->Zugeklappt());
  EXPECT_EQ(KoepfeVon(*Z().Verwirklicht()[0]).size(), 3u);
}

TEST_F(GruppenTest, PfeiltastenUeberspringenZugeklappteZeilen) {
  BaueNamen({"A", "B", "B", "C"}, {1, 2, 3, 4});
  gitter->GroupColumns().Add(name);
  gitter->SchalteGruppe(0, 1);  // B zu
  Layout();
  // Unter dem Gruppenkopf der ersten Zeile liegen ihre Zellen.
  const double y = Z().ZeileLage(0).first + 30;
  Druck(Z(), Z().BildX(1) + 30, y);
  Los(Z(), Z().BildX(1) + 30, y);
  ASSERT_EQ(gitter->CurrentCell().Zeile, 0);
  Taste(Key::Down);
  EXPECT_EQ(gitter->CurrentCell().Zeile, 3);
  Taste(Key::Up);
  EXPECT_EQ(gitter->CurrentCell().Zeile, 0);
}

}  // namespace
}  // namespace velmor::ui
