// Das Datengitter unter dem Thema: echte Spaltenköpfe im Testfenster mit Zeigern über dessen
// Eingabeverwaltung und Zeit auf seiner lenkbaren Uhr (Fläche und Text je Zustand, das Gleiten,
// Sortierpfeil und Innenabstand), ein echtes Gitter mit gewählter Zeile und Goldbilder der Köpfe je
// Theme.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "base/Uhr.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridKopfzeile.h"
#include "ui/controls/datagrid/DataGridRow.h"
#include "ui/controls/datagrid/DataGridSpaltenarten.h"
#include "ui/controls/datagrid/tests/Kopfproben.h"
#include "ui/controls/items/ListBoxItem.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Border.h"
#include "ui/core/LenkbareUhr.h"
#include "ui/core/Symbole.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/theme/Klar.h"
#include "ui/theme/KlarGitter.h"
#include "ui/theme/tests/Themenbuehne.h"

namespace velmor::ui::test {
namespace {

// Carries the element's own box through its transform to the root, where the pointers are sent.
// The size is the arranged one, so a layout pass has to come first.
graphics::Rect ImFenster(const Visual& v) {
  return Visual::Transformiere(v.LokalZuWurzel(), graphics::Rect{0, 0, v.Lage().Width, v.Lage().Height});
}

graphics::Point Mitte(const Visual& v) {
  const graphics::Rect r = ImFenster(v);
  return {r.X + r.Width / 2, r.Y + r.Height / 2};
}

// Köpfe ausserhalb eines Gitters; die Spalten leben so lange wie die Köpfe.
struct Koepfe {
  std::vector<Ref<DataGridTextColumn>> Spalten;

  // Sets header and direction on the column first, then builds the head from it and lets
  // Auffrischen take them over. After a later change of the column the caller runs Auffrischen
  // again, as PfeilUndAbstandJeRichtung does. Without a kopf the text „Name“ serves as content.
  Ref<DataGridColumnHeader> Neuer(Baukasten& b, double x, double y, const Ref<VelmorObject>& kopf = nullptr,
                                  std::optional<ListSortDirection> richtung = std::nullopt) {
    Textanzeige::TrageEin();
    auto s = Neu<DataGridTextColumn>();
    s->SetHeader(kopf ? kopf : Neu<Zeichenkette>("Name"));
    s->SetSortDirection(richtung);
    Spalten.push_back(s);
    auto k = Neu<DataGridColumnHeader>(*s);
    k->Auffrischen();
    return b.Lege(k, x, y, 120, 32);
  }
};

// Null means that the part is missing or carries no brush. The tests expect the shared transparent
// brush at rest, so a lost part shows up as a failure.
PinselRef Flaeche(Control& k) {
  auto f = Teil<Border>(k, "PART_Flaeche");
  return f ? f->Background() : nullptr;
}

// Wurzel: Fläche, Inhalt (Rand um den Darsteller), Pfeil, Trennstrich.
Border& Inhalt(Control& k) {
  // The index follows the order of children in the head's template and the cast is unchecked, so a
  // reordering there must be repeated here and in Pfeil.
  return static_cast<Border&>(*k.TemplateWurzel()->GetVisualChild(1));
}
PathIcon& Pfeil(Control& k) {
  return static_cast<PathIcon&>(*k.TemplateWurzel()->GetVisualChild(2));
}
PinselRef Text(Control& k) {
  return Inhalt(k).Child()->GetValue(TextElement::ForegroundProperty);
}

TEST(Gitterkopf, ZustaendeGegenFlaecheUndText) {
  struct Fall {
    const char* Name;
    // For the pointer Druck takes precedence over Ueber: the pressed row sets both, yet only a
    // press is sent.
    bool Ueber, Druck, Aus;
    S Flaeche;  // nullptr: die geteilte durchsichtige Fläche
    S Text;
  };
  const Fall faelle[] = {
      {"ruhig", false, false, false, nullptr, &ThemeFarben::GitterKopfText},
      {"darueber", true, false, false, &ThemeFarben::GitterKopfUeber, &ThemeFarben::ZeileFokusText},
      {"gedrueckt", true, true, false, &ThemeFarben::GitterKopfGedrueckt, &ThemeFarben::ZeileFokusText},
      {"gesperrt darueber", true, false, true, nullptr, &ThemeFarben::GitterKopfText},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    Buehne b;
    Koepfe koepfe;
    auto k = koepfe.Neuer(b.B, 10, 10);
    ASSERT_EQ(k->GetValue(Control::TemplateProperty), KlarGitter::KopfVorlage());
    EXPECT_EQ(k->GetValue(TextElement::FontWeightProperty), 600);
    if (f.Aus)
      k->SetIsEnabled(false);
    b.B.Layout();
    const graphics::Point p = Mitte(*k);
    if (f.Druck)
      b.B.Drueck(p.X, p.Y);
    else if (f.Ueber)
      b.B.Sende(Zeig(EingabeArt::ZeigerBewegt, p.X, p.Y, 1, ZeigerArt::Maus, ZeigerTasten::Keine));
    EXPECT_EQ(k->IsPressed(), f.Druck);
    // The colours glide, so the glide has to run out before they are compared with the end values.
    b.Auslaufen();
    // At rest the brush itself is compared, not just its colour: the head must hold the shared
    // object from ListBoxItem.
    if (f.Flaeche)
      EXPECT_EQ(FarbeVon(Flaeche(*k)), Soll(f.Flaeche));
    else
      EXPECT_EQ(Flaeche(*k), ListBoxItem::Durchsichtig());
    EXPECT_EQ(FarbeVon(Text(*k)), Soll(f.Text));
    // Active is expected exactly in the rows with a surface of their own: hovered and pressed, but
    // not disabled under the pointer.
    EXPECT_EQ(KlarGitter::Aktiv(*k), f.Flaeche != nullptr);
  }
}

TEST(Gitterkopf, DruckGleitetUeber83ms) {
  Buehne b;
  Koepfe koepfe;
  auto k = koepfe.Neuer(b.B, 10, 10);
  // The resting state settles before the press, so that a single glide is measured. After 0 and 40
  // ms it is about half way through its 83; another 50 bring the sum to 90 and the end values must
  // stand.
  b.Auslaufen();
  const graphics::Point p = Mitte(*k);
  b.B.Drueck(p.X, p.Y);
  b.Vergehe(0);
  b.Vergehe(40);
  const auto halb = FarbeVon(Flaeche(*k));
  // An empty value would differ from both ends as well, so it is ruled out before the two
  // comparisons can prove an intermediate colour.
  ASSERT_TRUE(halb);
  EXPECT_NE(halb, Soll(&ThemeFarben::GitterKopfGedrueckt));
  EXPECT_NE(halb, FarbeVon(ListBoxItem::Durchsichtig()));
  EXPECT_NE(FarbeVon(Text(*k)), Soll(&ThemeFarben::ZeileFokusText));
  b.Vergehe(50);
  EXPECT_EQ(FarbeVon(Flaeche(*k)), Soll(&ThemeFarben::GitterKopfGedrueckt));
  EXPECT_EQ(FarbeVon(Text(*k)), Soll(&ThemeFarben::ZeileFokusText));
}

TEST(Gitterkopf, EigenerVordergrundGiltOhneZeiger) {
  Buehne b;
  Koepfe koepfe;
  auto k = koepfe.Neuer(b.B, 10, 10);
  auto rot = Neu<graphics::SolidColorBrush>(Color{255, 200, 0, 0});
  // A local value on the head must win over the theme's text colour while no pointer is on it, so
  // the colour of rot is expected at the presenter and not GitterKopfText.
  k->SetValue(TextElement::ForegroundProperty, PinselRef(rot), Vorrang::Lokal);
  b.Auslaufen();
  EXPECT_EQ(FarbeVon(Text(*k)), rot->Color());
}

TEST(Gitterkopf, PfeilUndAbstandJeRichtung) {
  struct Fall {
    const char* Name;
    std::optional<ListSortDirection> Richtung;
    double Rechts;  // Innenabstand rechts
    double Rand;    // Abstand des Pfeils zur rechten Kante
  };
  // The expected gap equals the right padding up to 8: 12 gives 8, 4 gives 4, 0 gives 0. In the
  // first row the 8 is not looked at, because without a direction the loop moves on early.
  const Fall faelle[] = {
      {"ohne", std::nullopt, 12, 8},
      {"aufsteigend", ListSortDirection::Ascending, 12, 8},
      {"absteigend", ListSortDirection::Descending, 4, 4},
      {"ohne Abstand", ListSortDirection::Ascending, 0, 0},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    Buehne b;
    Koepfe koepfe;
    auto k = koepfe.Neuer(b.B, 10, 10, nullptr, f.Richtung);
    k->SetValue(Control::PaddingProperty, Thickness{12, 0, f.Rechts, 0}, Vorrang::Lokal);
    b.B.Layout();
    PathIcon& pfeil = Pfeil(*k);
    // The room for the arrow sits at the inner border and depends on the direction alone, not on
    // the head's own right padding of 12, 4 or 0.
    EXPECT_EQ(Inhalt(*k).Padding().Right, f.Richtung ? KlarGitter::kPfeilPlatz : 0);
    if (!f.Richtung) {
      EXPECT_EQ(pfeil.Visibility(), Visibility::Collapsed);
      EXPECT_FALSE(pfeil.Data());
      continue;
    }
    EXPECT_EQ(pfeil.Visibility(), Visibility::Visible);
    EXPECT_EQ(pfeil.Data(),
              *f.Richtung == ListSortDirection::Ascending ? Symbole::ChevronOben() : Symbole::ChevronUnten());
    // The arrow lies over the head; taking part in hit testing, it would be hit in place of the
    // head beneath it.
    EXPECT_FALSE(pfeil.IsHitTestVisible());
    const graphics::Rect kopf = ImFenster(*k), p = ImFenster(pfeil);
    EXPECT_DOUBLE_EQ(kopf.X + kopf.Width - (p.X + p.Width), f.Rand);
    EXPECT_DOUBLE_EQ(p.Width, KlarGitter::kPfeilGroesse);
    EXPECT_DOUBLE_EQ(p.Y + p.Height / 2, kopf.Y + kopf.Height / 2);
  }
  // Die Richtung wechselt im laufenden Kopf.
  Buehne b;
  Koepfe koepfe;
  auto k = koepfe.Neuer(b.B, 10, 10);
  // The same head passes through none, descending and none again. On the way back both the arrow
  // and its reserved room have to go.
  koepfe.Spalten[0]->SetSortDirection(ListSortDirection::Descending);
  k->Auffrischen();
  b.B.Layout();
  EXPECT_EQ(Pfeil(*k).Data(), Symbole::ChevronUnten());
  EXPECT_EQ(Inhalt(*k).Padding().Right, KlarGitter::kPfeilPlatz);
  koepfe.Spalten[0]->SetSortDirection(std::nullopt);
  k->Auffrischen();
  b.B.Layout();
  EXPECT_EQ(Pfeil(*k).Visibility(), Visibility::Collapsed);
  EXPECT_EQ(Inhalt(*k).Padding().Right, 0);
}

// Ein echtes Gitter unter dem Thema: Stil des Gitters, Köpfe mit der Vorlage, gewählte Zeilen in
// der Textfarbe der Auswahl.
class GitterUnterThema : public Gitterfenster {
 protected:
  // Das Gitter entstand vor dem Standard; es bekommt sein Theme ausdrücklich.
  GitterUnterThema() {
    Klar::SetzeAlsStandard();
    gitter->SetTheme(Klar::Hell());
  }
  void TearDown() override {
    // The base is torn down first, while the standard theme still applies; then the supplier is
    // withdrawn so that later tests do not start under it.
    Gitterfenster::TearDown();
    Theme::SetzeStandardLieferant(nullptr);
  }
};

TEST_F(GitterUnterThema, GewaehlteZeileTraegtDieAuswahlfarbe) {
  Baue({1, 2, 3});
  EXPECT_EQ(FarbeVon(gitter->Background()), Soll(&ThemeFarben::GitterFlaeche));
  EXPECT_EQ(gitter->BorderThickness(), (Thickness{1, 1, 1, 1}));
  EXPECT_EQ(Kopf(name).GetValue(Control::TemplateProperty), KlarGitter::KopfVorlage());
  EXPECT_GE(Kopf(name).Lage().Height, 32);

  const auto text = [&](std::int32_t i) {
    return FarbeVon(Z().ZeileZu(i)->GetValue(TextElement::ForegroundProperty));
  };
  KlickeZelle(0, 0);
  Layout();
  ASSERT_TRUE(Z().ZeileZu(0)->IsSelected());
  EXPECT_EQ(text(0), Soll(&ThemeFarben::ZeileGewaehltText));
  EXPECT_EQ(text(1), Soll(&Klar::Farben::TextPrimaer));
  KlickeZelle(1, 0);
  Layout();
  EXPECT_EQ(text(0), Soll(&Klar::Farben::TextPrimaer));
  EXPECT_EQ(text(1), Soll(&ThemeFarben::ZeileGewaehltText));

  // Ein Kopfklick sortiert und zeigt den Pfeil.
  KlickeKopf(groesse);
  EXPECT_EQ(Pfeil(Kopf(groesse)).Visibility(), Visibility::Visible);
  EXPECT_EQ(Pfeil(Kopf(name)).Visibility(), Visibility::Collapsed);
}

// Ein ganzes Gitter unter jedem Theme, ohne neuen Bau beim Wechsel: Fläche und Rand des Gitters,
// Köpfe (nach Grösse aufsteigend sortiert, der Kopf „An“ unter dem Zeiger), eine mit der Maus
// gewählte Zeile, dann mit der Pfeiltaste eine Zeile tiefer gewählt, so dass der Tastaturfokus
// gezeigt wird; die Kästchen der Spalte „An“ unter ihrem Themastil.
TEST_F(GitterUnterThema, GoldbilderJeTheme) {
  base::Testuhr uhr0;
  LenkbareUhr uhr(uhr0);
  Baue({30, 10, 20, 40}, 320, 150);
  fenster->Taktuhr = &uhr;
  KlickeKopf(groesse);
  KlickeZelle(0, 0);
  Taste(Key::Down);
  Layout();
  // Ein zweiter Zeiger ohne Taste schwebt über dem Kopf „An“.
  const graphics::Point p = K().LokalZuWurzel().Transform(K().KopfX(2) + 30, K().Kopfhoehe() / 2);
  fenster->Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 2, ZeigerArt::Maus, ZeigerTasten::Keine,
                                         ZeigerTasten::Keine, ModifierKeys::None, zeit, p.X, p.Y, 0.0f));
  Layout();
  ASSERT_TRUE(Kopf(an).GetValue(UIElement::IsPointerOverProperty));
  // Kept from before the first theme change and compared after each one: the new colours must
  // arrive through the existing template.
  const ControlTemplateRef vorlage = Kopf(name).Template();
  struct Bild {
    const char* Name;
    Ref<Theme> T;
  };
  for (const Bild& bild : {Bild{"gitter_hell", Klar::Hell()}, Bild{"gitter_dunkel", Klar::Dunkel()},
                           Bild{"gitter_akzent", Klar::Erzeuge(false, Color{255, 0x10, 0x7C, 0x10})}}) {
    SCOPED_TRACE(bild.Name);
    gitter->SetTheme(bild.T);
    // Five steps of 40 ms make 200, well past a glide of 83; layout and drawing run in each step
    // so that the picture is taken at rest.
    for (int i = 0; i < 5; ++i) {
      uhr.Vergehe(std::chrono::milliseconds(40));
      Layout();
      fenster->Bild();
    }
    EXPECT_EQ(Kopf(name).Template(), vorlage);
    PinselRef flaeche;
    bild.T->Resources().TryGet(&ThemeFarben::GitterFlaeche, flaeche);
    EXPECT_EQ(FarbeVon(gitter->Background()), FarbeVon(flaeche));
    VergleicheMitGold(bild.Name, *fenster);
  }
}

// Je Theme eine Reihe Köpfe: ruhig, überfahren, gedrückt, gesperrt, aufsteigend, absteigend und
// gesperrt mit Pfeil. Der Kopfinhalt ist ein Sinnbild, damit kein Schriftbild hineinspielt.
void Male(const char* name, const Ref<Theme>& theme) {
  Klar::SetzeAlsStandard();
  base::Testuhr zeit;
  LenkbareUhr uhr(zeit);
  // Declared after the clock and so destroyed before it, because its window is given a pointer to
  // uhr.
  Baukasten b(400, 130);
  b.Fenster->Taktuhr = &uhr;
  b.Wurzel->SetTheme(theme);
  PinselRef grund;
  theme->Resources().TryGet(&Klar::Farben::FensterHintergrund, grund);
  b.Wurzel->SetBackground(grund);
  Koepfe koepfe;
  const auto bild = [] {
    auto i = Neu<PathIcon>();
    i->SetData(Symbole::Datei());
    i->SetWidth(16);
    i->SetHeight(16);
    return i;
  };
  // Heads 120 wide with a gap of 8 stand at 8, 136 and 264; heads 32 high with the same gap stand
  // at 8, 48 and 88.
  auto ruhig = koepfe.Neuer(b, 8, 8, bild());
  auto ueber = koepfe.Neuer(b, 136, 8, bild());
  auto druck = koepfe.Neuer(b, 264, 8, bild());
  auto aus = koepfe.Neuer(b, 8, 48, bild());
  koepfe.Neuer(b, 136, 48, bild(), ListSortDirection::Ascending);
  koepfe.Neuer(b, 264, 48, bild(), ListSortDirection::Descending);
  auto ausPfeil = koepfe.Neuer(b, 8, 88, bild(), ListSortDirection::Ascending);
  aus->SetIsEnabled(false);
  ausPfeil->SetIsEnabled(false);
  (void)ruhig;
  b.Fenster->Eingabe();
  b.Layout();
  const graphics::Point u = Mitte(*ueber), d = Mitte(*druck);
  // Two pointers put a hovered and a pressed head into the same picture: the hover is sent with
  // number 1, the press with 2.
  b.Sende(Zeig(EingabeArt::ZeigerBewegt, u.X, u.Y, 1, ZeigerArt::Maus, ZeigerTasten::Keine));
  b.Drueck(d.X, d.Y, 2);
  EXPECT_TRUE(druck->IsPressed());
  for (int i = 0; i < 5; ++i) {
    uhr.Vergehe(std::chrono::milliseconds(40));
    b.Layout();
    b.Fenster->Bild();
  }
  VergleicheMitGold(name, *b.Fenster);
  Theme::SetzeStandardLieferant(nullptr);
}

TEST(Goldbilder, GitterkoepfeJeTheme) {
  Male("gitterkopf_hell", Klar::Hell());
  Male("gitterkopf_dunkel", Klar::Dunkel());
  Male("gitterkopf_akzent", Klar::Erzeuge(false, Color{255, 0x10, 0x7C, 0x10}));
}

}  // namespace
}  // namespace velmor::ui::test
