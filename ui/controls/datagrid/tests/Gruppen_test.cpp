// Gruppen: Baue über echten Spaltenarten (Köpfe, Zählung, Schlüssel mit U+001F, innere Stufen, die an
// jeder äusseren Grenze neu beginnen), Lage und Zuklappen, Neusortieren mit zugeklappter Gruppe,
// neun Spalten, leere Quelle, eine gehende Spalte und die Navigation über zugeklappte Zeilen.

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/controls/datagrid/DataGridGroupHeader.h"
#include "ui/controls/datagrid/DataGridRow.h"
#include "ui/controls/datagrid/DataGridZeilenkoepfe.h"
#include "ui/controls/datagrid/Gruppierung.h"
#include "ui/controls/datagrid/Sortierlauf.h"
#include "ui/controls/datagrid/tests/Kopfproben.h"
#include "ui/controls/datagrid/tests/Zeilenbereichproben.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Zelltext.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/tests/Goldbild.h"

namespace velmor::ui {
namespace {

using test::Gitterfenster;
using V = std::vector<std::string>;

class GruppenTest : public Gitterfenster {
 protected:
  // Name: Texte nach Wahl, Grösse wie gegeben.
  void BaueNamen(const V& namen, const std::vector<std::int32_t>& groessen, double breite = 400,
                 double hoehe = 300) {
    Baue(groessen, breite, hoehe);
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

// Der Zeilenbereich malt Zeilenauswahl unter die Bänder der Gruppenköpfe (die ihr Band decken),
// gewählte Zellen und den Rahmen der aktuellen Zelle nur in den Zellteil darunter.
TEST_F(GruppenTest, AuswahlUndRahmenUnterDenGruppenkoepfen) {
  BaueNamen({"A", "A", "B"}, {1, 1, 2});
  gitter->GroupColumns().Add(name);
  fenster->Eingabe();
  ASSERT_TRUE(gitter->Focus());
  Layout();
  fenster->Ganz = true;
  const auto px = [&](double x, double y) {
    const graphics::Point p = Z().LokalZuWurzel().Transform(x, y);
    return fenster->Pixel(static_cast<std::int32_t>(p.X), static_cast<std::int32_t>(p.Y));
  };
  constexpr std::uint32_t kKopf = 0xFFEBEBEBu, kAuswahl = 0xFFCCE4F7u, kRahmen = 0xFF0078D7u;
  // Zeile 0: Kopf 0..20, Zellen 20..40; Zeile 1: 40..60; Zeile 2: Kopf 60..80, Zellen 80..100.
  ASSERT_EQ(Z().ZeileLage(2), (std::pair<double, double>{60, 40}));
  const double rechts = Z().Endlage().Width - 10;
  const double mitte = Z().BildX(1) + 80;

  gitter->KlickeZelle(0, 1, false, ModifierKeys::None, true);
  Layout();
  fenster->Bild();
  EXPECT_EQ(px(rechts, 10), kKopf);
  EXPECT_EQ(px(rechts, 30), kAuswahl);
  EXPECT_EQ(px(mitte, 20), kRahmen);  // obere Kante am Zellteil
  EXPECT_EQ(px(mitte, 39), kRahmen);
  EXPECT_EQ(px(mitte, 21), kAuswahl);
  EXPECT_EQ(px(Z().BildX(1), 30), kRahmen);

  gitter->SetSelectionUnit(DataGridSelectionUnit::Cell);
  gitter->KlickeZelle(2, 1, false, ModifierKeys::None, true);
  Layout();
  Z().InvalidateVisual();
  fenster->Bild();
  EXPECT_EQ(px(mitte, 70), kKopf);
  EXPECT_EQ(px(mitte, 90), kAuswahl);
  EXPECT_EQ(px(mitte, 80), kRahmen);
  EXPECT_EQ(px(mitte, 99), kRahmen);
  EXPECT_NE(px(mitte, 30), kAuswahl);

  // Zugeklappt bleibt von Zeile 2 nur ihr Kopf: weder Zellauswahl noch Rahmen darunter.
  gitter->SchalteGruppe(0, 2);
  Layout();
  Z().InvalidateVisual();
  fenster->Bild();
  EXPECT_EQ(Z().ZeileLage(2).second, 20);
  EXPECT_EQ(px(mitte, 70), kKopf);
  EXPECT_NE(px(mitte, 85), kAuswahl);
  EXPECT_NE(px(mitte, 85), kRahmen);
}

// Die Nummer jeder Zeile steht neben ihren Zellen, nicht mittig über dem Band samt Gruppenköpfen,
// auch von rechts nach links und mit einer zugeklappten Gruppe.
TEST_F(GruppenTest, ZeilennummerNebenIhrenZellen) {
  gitter->SetHeadersVisibility(DataGridHeadersVisibility::All);
  gitter->SetValue(DataGrid::ShowRowNumbersProperty, true, Vorrang::Lokal);
  BaueNamen({"A", "B", "A", "C", "B", "A"}, {1, 2, 1, 2, 2, 3}, 360, 300);
  gitter->GroupColumns().Add(name);
  gitter->GroupColumns().Add(groesse);
  Layout();
  const auto imFenster = [](const Visual& v) {
    return Visual::Transformiere(v.LokalZuWurzel(), graphics::Rect{0, 0, v.Lage().Width, v.Lage().Height});
  };
  const auto pruefe = [&](const char* fall, std::int32_t nummern) {
    SCOPED_TRACE(fall);
    const auto& koepfe = static_cast<const DataGridZeilenkoepfe&>(*Z().Zeilenkoepfe());
    ASSERT_EQ(koepfe.NummernBenutzt(), nummern);
    std::int32_t mitKopf = 0;
    for (std::int32_t k = 0; k < koepfe.NummernBenutzt(); ++k) {
      const std::int32_t i = koepfe.ZeileDerNummer(k);
      const DataGridRow* zeile = Z().ZeileZu(i);
      ASSERT_NE(zeile, nullptr);
      mitKopf += zeile->Gruppenkopfhoehe() > 0;
      const graphics::Rect zahl = imFenster(koepfe.Nummer(k));
      const graphics::Rect zelle = imFenster(*zeile->ZelleZu(0));
      EXPECT_DOUBLE_EQ(zahl.Y, zelle.Y) << i;
      EXPECT_DOUBLE_EQ(zahl.Height, zelle.Height) << i;
    }
    EXPECT_GT(mitKopf, 0);
  };
  pruefe("aufgeklappt", 6);
  gitter->SchalteGruppe(1, 3);  // B mit Grösse 2 zu: seine Zeilen haben keine Nummer mehr
  Layout();
  pruefe("zugeklappt", 4);
  gitter->SetValue(FrameworkElement::FlowDirectionProperty, FlowDirection::RightToLeft, Vorrang::Lokal);
  Layout();
  pruefe("rechts nach links", 4);
}

// Ein Gitter mit zwei Gruppenstufen, Zeilennummern, gewählten Zeilen und dem Balken der aktuellen
// Zeile: aufgeklappt, mit einer zugeklappten Gruppe und von rechts nach links.
TEST_F(GruppenTest, Goldbilder) {
  TextElement::SetSchriftbibliothek(*gitter, test::Testbibliothek());
  TextElement::SetFontFamily(*gitter, "DejaVu Sans");
  TextElement::SetFontSize(*gitter, 12);
  gitter->SetHeadersVisibility(DataGridHeadersVisibility::All);
  gitter->SetValue(DataGrid::ShowRowNumbersProperty, true, Vorrang::Lokal);
  BaueNamen({"A", "B", "A", "C", "B", "A"}, {1, 2, 1, 2, 2, 3}, 360, 300);
  fenster->Eingabe();
  ASSERT_TRUE(gitter->Focus());
  gitter->GroupColumns().Add(name);
  gitter->GroupColumns().Add(groesse);
  Layout();
  ASSERT_EQ(Namen(), (V{"A", "A", "A", "B", "B", "C"}));
  gitter->KlickeZelle(1, 0, false, ModifierKeys::None, true);
  gitter->KlickeZelle(4, 0, false, ModifierKeys::Control, true);
  fenster->Ganz = true;
  Layout();
  fenster->Bild();
  test::VergleicheMitGold("gruppengitter", *fenster);

  gitter->SchalteGruppe(0, 0);  // A zu: ihr Kopf bleibt, Zeilen und innere Köpfe gehen
  Layout();
  fenster->Bild();
  test::VergleicheMitGold("gruppengitter_zugeklappt", *fenster);

  gitter->SetValue(FrameworkElement::FlowDirectionProperty, FlowDirection::RightToLeft, Vorrang::Lokal);
  Layout();
  fenster->Bild();
  test::VergleicheMitGold("gruppengitter_rechts_nach_links", *fenster);
}

// Eine feste Folge von Zeilen, wie die Sicht sie dem Gruppieren reicht.
class Feldquelle final : public Zeilenquelle {
 public:
  std::vector<ObjektRef> Zeilen;
  std::int32_t Anzahl() override { return static_cast<std::int32_t>(Zeilen.size()); }
  Zeilenzustand Zustand(std::int32_t index, ObjektRef& element) override {
    element = Zeilen[static_cast<std::size_t>(index)];
    return Zeilenzustand::Vorhanden;
  }
  void Fordere(std::int32_t, std::int32_t) override {}
  void Trenne() override {}
};

// Texte und Kästchen lesen ihre Werte blockweise vorab; eine eigene Spaltenart vergleicht dieselbe
// Bindung Paar für Paar. Über Blockgrenzen, mit fehlenden Werten und mit Lesefehlern, die den Lauf
// abbrechen, müssen Grenzen und Meldungen gleich sein.
TEST(Gruppierung, VorabGeleseneWerteGruppierenWieDieVergleiche) {
  test::Fehlersenke senke;
  // Wirft für „x“, liest „-“ als fehlenden Wert (leeres Element).
  const auto name = Zellbindung<>::Aus(
      std::shared_ptr<const IBindingPath<test::Paket, std::string>>(
          BindingPath::Stufe<test::Paket, std::string>("Name",
                                                       [](test::Paket& p) {
                                                         if (p.Name == "x")
                                                           throw std::runtime_error("Name scheitert");
                                                         return p.Name;
                                                       })),
      false);
  const auto an = test::AnBindung();
  const auto text = test::Textspalte("Name", name);
  auto kaestchen = Neu<DataGridCheckBoxColumn>();
  kaestchen->SetBinding(an);
  auto paarName = test::Testspalte_(GridLength{60, GridUnitType::Pixel});
  paarName->SetBinding(name);
  auto paarAn = test::Testspalte_(GridLength{60, GridUnitType::Pixel});
  paarAn->SetBinding(an);
  const std::vector<DataGridColumn*> vorab{text.get(), kaestchen.get()};
  const std::vector<DataGridColumn*> paarweise{paarName.get(), paarAn.get()};

  std::mt19937 zufall(129);
  for (std::int32_t lauf = 0; lauf < 12; ++lauf) {
    SCOPED_TRACE(lauf);
    Feldquelle q;
    const std::int32_t n = lauf == 0 ? 0 : 9000 + lauf;
    std::string wert = "a";
    bool schalter = false;
    for (std::int32_t r = 0; r < n; ++r) {
      // Läufe, die auch genau an den Blockgrenzen wechseln.
      if (r % 1500 == 0 || r == Gruppierung::kBlock || r == Gruppierung::kBlock + 1 || zufall() % 700 == 0)
        wert = std::string(1, static_cast<char>('a' + zufall() % 3));
      if (zufall() % 300 == 0)
        schalter = !schalter;
      q.Zeilen.push_back(r == 2 * Gruppierung::kBlock && lauf > 6 ? nullptr : test::P(wert, 1, schalter));
    }
    if (lauf > 3 && n > 0)
      static_cast<test::Paket&>(*q.Zeilen[static_cast<std::size_t>(Gruppierung::kBlock * (lauf % 3) + lauf)])
          .Name = "x";
    Sortierlauf l1, l2;
    senke.Meldungen.clear();
    const auto a = Gruppierung::Baue(q, vorab, l1, base::Kultur::Invariant());
    const std::vector<std::string> meldungenA = senke.Meldungen;
    senke.Meldungen.clear();
    const auto b = Gruppierung::Baue(q, paarweise, l2, base::Kultur::Invariant());
    EXPECT_EQ(senke.Meldungen, meldungenA);
    EXPECT_EQ(l1.Abgebrochen, l2.Abgebrochen);
    ASSERT_EQ(a->StufenZahl(), 2);
    ASSERT_EQ(b->StufenZahl(), 2);
    for (std::size_t e = 0; e < 2; ++e) {
      ASSERT_EQ(a->Stufen[e].size(), b->Stufen[e].size()) << e;
      for (std::size_t k = 0; k < a->Stufen[e].size(); ++k) {
        EXPECT_EQ(a->Stufen[e][k].Von, b->Stufen[e][k].Von) << e << " " << k;
        EXPECT_EQ(a->Stufen[e][k].Bis, b->Stufen[e][k].Bis) << e << " " << k;
        EXPECT_EQ(a->Stufen[e][k].Schluessel, b->Stufen[e][k].Schluessel) << e << " " << k;
      }
    }
    if (lauf > 0 && lauf <= 3) {
      EXPECT_GT(a->Stufen[0].size(), 6u);  // die Läufe wirken wirklich
      EXPECT_TRUE(meldungenA.empty());
    }
    if (lauf > 3) {
      EXPECT_EQ(meldungenA, (std::vector<std::string>{"Name scheitert"}));  // einmal, dann abgebrochen
    }
  }
}

}  // namespace
}  // namespace velmor::ui
