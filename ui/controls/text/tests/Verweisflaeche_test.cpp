// Die Verweisflächen des Textblocks im Testfenster mit echten Schriften: Stücke über Zeilen, Läufe
// und Trennungen, Zeiger und Tasten über die Eingabeverwaltung, Identität über Neubauten, Fokus
// beim Entfernen, die Grenze von 1000 Flächen, eingeklappte Flächen und die Farben der Verweise.

#include <gtest/gtest.h>

#include <string>

#include "graphics/Brush.h"
#include "text/tests/Goldbild.h"
#include "ui/controls/text/Hyperlink.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Testfenster.h"

namespace velmor::ui {
namespace {

using Lauf = ::velmor::ui::Run;
using Flaeche = TextBlock::Verweisflaeche;

// Held and changed buttons are separate arguments: a press names the left button in both, a
// release only as changed, a move only as held. Pointer id 1 throughout lets press, move and
// release belong together.
EingabeEreignis Zeiger(EingabeArt art, double x, double y, ZeigerTasten tasten, ZeigerTasten geaendert) {
  return EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus, tasten, geaendert, ModifierKeys::None, 0, x, y,
                                 0.5f);
}
EingabeEreignis Runter(double x, double y) {
  return Zeiger(EingabeArt::ZeigerGedrueckt, x, y, ZeigerTasten::Links, ZeigerTasten::Links);
}
// The default is a drag with the left button down. Pass ZeigerTasten::Keine for plain hovering.
EingabeEreignis Hin(double x, double y, ZeigerTasten t = ZeigerTasten::Links) {
  return Zeiger(EingabeArt::ZeigerBewegt, x, y, t, ZeigerTasten::Keine);
}
EingabeEreignis Hoch(double x, double y) {
  return Zeiger(EingabeArt::ZeigerLosgelassen, x, y, ZeigerTasten::Keine, ZeigerTasten::Links);
}
// Sends the key down alone; no key up follows.
EingabeEreignis Taste(Key k) {
  return EingabeEreignis::Taste(true, k, ModifierKeys::None, false, 0);
}

Ref<Hyperlink> Verweis(const std::string& text) {
  auto v = Neu<Hyperlink>();
  v->Inlines().Add(Neu<Lauf>(text));
  return v;
}

// Ein Block im Fenster 400 × 200, Zeilen umbrochen.
struct Aufbau {
  // Declared before the window, whose initialiser uses it.
  Ref<TextBlock> block = Neu<TextBlock>();
  test::Testfenster fenster{block, 400, 200};
  // The layout size used by Lege. It may differ from the window's 400 × 200, so a test can rewrap
  // the text or lay out a far larger area without a new window.
  double breite = 400, hoehe = 200;
  Aufbau() {
    TextElement::SetSchriftbibliothek(*block, test::Testbibliothek());
    TextElement::SetFontFamily(*block, "DejaVu Sans");
    TextElement::SetFontSize(*block, 14);
    block->SetTextWrapping(TextWrapping::Wrap);
    fenster.Eingabe();
  }
  // Measures and arranges the block directly. Call it after each change to the inlines or the size
  // and before reading Flaechen, since the surfaces are brought up to date by layout.
  void Lege() {
    block->Measure(breite, hoehe);
    block->Arrange(0, 0, breite, hoehe);
  }
  // A reference to the block's own list, which follows later layouts. Copy the Ref to hold on to
  // one surface.
  const std::vector<Ref<Flaeche>>& Flaechen() { return block->Verweisflaechen(); }
  // The block is arranged at (0, 0), so its local coordinates serve as window coordinates too. A
  // missing surface or rectangle throws through at() instead of reading past the end.
  graphics::Point Mitte(std::size_t i, std::size_t rechteck = 0) {
    const auto& r = Flaechen().at(i)->Trefferrechtecke().at(rechteck);
    return {r.X + r.Width / 2, r.Y + r.Height / 2};
  }
};

TEST(Verweisflaeche, StueckeAusLaeufen) {
  Aufbau a;
  auto umbrochen = Verweis("ein langer Verweis, der über zwei Zeilen läuft");
  auto zwei = Neu<Hyperlink>();
  zwei->Inlines().Add(Neu<Lauf>("zwei "));
  zwei->Inlines().Add(Neu<Lauf>("Läufe"));
  auto geteilt = Neu<Hyperlink>();
  geteilt->Inlines().Add(Neu<Lauf>("vor"));
  // A line break inside the link gives a further line but no further surface: the block below
  // still counts three surfaces for three links.
  geteilt->Inlines().Add(Neu<LineBreak>());
  geteilt->Inlines().Add(Neu<Lauf>("nach"));
  a.block->Inlines().Add(umbrochen);
  a.block->Inlines().Add(Neu<Lauf>(" Text "));
  a.block->Inlines().Add(zwei);
  a.block->Inlines().Add(Neu<Lauf>(" und "));
  a.block->Inlines().Add(geteilt);
  // Narrow enough to wrap the first link once, hence two hit rectangles and two underlines on a
  // single surface.
  a.breite = 200;
  a.Lege();
  ASSERT_EQ(a.Flaechen().size(), 3u);
  EXPECT_EQ(a.Flaechen()[0]->Verweis(), umbrochen);
  EXPECT_EQ(a.Flaechen()[0]->Trefferrechtecke().size(), 2u);
  EXPECT_EQ(a.Flaechen()[0]->Unterstreichungen().size(), 2u);
  EXPECT_EQ(a.Flaechen()[1]->Verweis(), zwei);
  // The name joins the texts of both runs: "zwei " and "Läufe" give "zwei Läufe".
  EXPECT_EQ(a.Flaechen()[1]->AutomationDaten().Name(), "zwei Läufe");
  EXPECT_EQ(a.Flaechen()[2]->Verweis(), geteilt);
  for (const auto& f : a.Flaechen())
    EXPECT_EQ(f->VisualParent(), a.block);

  // Ein anderes Inline mitten im Verweis teilt ihn in zwei Flächen.
  auto mitte = Neu<Hyperlink>();
  mitte->Inlines().Add(Neu<Lauf>("links"));
  auto innen = Neu<Span>();
  // The inner link sits in a span within the outer one. The expected order is "links", "innen",
  // "rechts", so surfaces 0 and 2 belong to the outer link and 1 to the inner.
  innen->Inlines().Add(Verweis("innen"));
  mitte->Inlines().Add(innen);
  mitte->Inlines().Add(Neu<Lauf>("rechts"));
  a.block->Inlines().Clear();
  a.block->Inlines().Add(mitte);
  a.Lege();
  ASSERT_EQ(a.Flaechen().size(), 3u);
  EXPECT_EQ(a.Flaechen()[0]->Verweis(), mitte);
  EXPECT_EQ(a.Flaechen()[2]->Verweis(), mitte);
  // Each part is named after its own piece, not after the whole link.
  EXPECT_EQ(a.Flaechen()[2]->AutomationDaten().Name(), "rechts");
}

TEST(Verweisflaeche, ZeigerUndTasten) {
  struct Fall {
    const char* name;
    std::vector<EingabeEreignis> folge;  // an der Mitte der Fläche, draussen bei (390, 190)
    int ausgeloest;
  };
  Aufbau a;
  auto v = Verweis("Verweis");
  a.block->Inlines().Add(Neu<Lauf>("Vor dem "));
  a.block->Inlines().Add(v);
  a.Lege();
  ASSERT_EQ(a.Flaechen().size(), 1u);
  // Taken once; nothing in the cases changes the layout, so the point stays on the link.
  const graphics::Point p = a.Mitte(0);
  // Leaving the surface with the button down does not cancel for good: back inside, the release
  // counts again. Enter acts on key down, while the space key does nothing.
  const Fall faelle[] = {
      {"drücken, loslassen", {Runter(p.X, p.Y), Hoch(p.X, p.Y)}, 1},
      {"hinaus, draussen los", {Runter(p.X, p.Y), Hin(390, 190), Hoch(390, 190)}, 0},
      {"hinaus und zurück", {Runter(p.X, p.Y), Hin(390, 190), Hin(p.X, p.Y), Hoch(p.X, p.Y)}, 1},
      {"Enter", {Taste(Key::Enter)}, 1},
      {"Leertaste", {Taste(Key::Space)}, 0},
  };
  int ausgeloest = 0;
  v->AddClick([&](Hyperlink&, RoutedEventArgs&) { ++ausgeloest; });
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    ausgeloest = 0;
    // Enter and space go to the focused element, so focus is set anew for each case.
    ASSERT_TRUE(a.Flaechen()[0]->Focus());
    for (const auto& e : f.folge)
      a.fenster.Sende(e);
    EXPECT_EQ(ausgeloest, f.ausgeloest);
    // Holds for the release at (390, 190) as well: the link has to learn of it although the
    // pointer is elsewhere, or it would stay pressed.
    EXPECT_FALSE(v->Gedrueckt());
  }
  // Über dem Verweis: gedrückt und über ändern die Farbe der Läufe und Linien.
  auto normal = std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 0, 0, 200});
  auto aktiv = std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 200, 0, 0});
  // The brushes are set on the link itself and compared by identity below, so an equal colour from
  // another brush would not pass.
  v->NormalPinsel = normal;
  v->AktivPinsel = aktiv;
  a.fenster.Sende(Hin(p.X, p.Y, ZeigerTasten::Keine));
  EXPECT_TRUE(v->Ueber());
  // Hovering alone keeps the normal brush; the active one needs the press that follows.
  EXPECT_EQ(a.block->Linkfarbe(*v), normal);
  a.fenster.Sende(Runter(p.X, p.Y));
  EXPECT_EQ(a.block->Linkfarbe(*v), aktiv);
  a.fenster.Sende(Hoch(p.X, p.Y));
  a.fenster.Sende(Hin(390, 190, ZeigerTasten::Keine));
  EXPECT_FALSE(v->Ueber());
  v->SetIsEnabled(false);
  // Once disabled, the link's own brushes no longer count and it takes the foreground in effect
  // for the block.
  EXPECT_EQ(a.block->Linkfarbe(*v), TextElement::WirksamerVordergrund(a.block.get()));
  EXPECT_FALSE(a.Flaechen()[0]->IsEnabled());
  // Ein gesperrter Verweis löst auch über die Barrierefreiheit nicht aus.
  ausgeloest = 0;
  // Called directly, past pointer and keyboard, so the disabled state has to be checked in the
  // call itself.
  a.Flaechen()[0]->Ausloesen();
  EXPECT_EQ(ausgeloest, 0);
}

TEST(Verweisflaeche, IdentitaetFokusUndEntfernen) {
  Aufbau a;
  auto erster = Verweis("erster Verweis");
  auto zweiter = Verweis("zweiter Verweis");
  a.block->Inlines().Add(erster);
  a.block->Inlines().Add(Neu<Lauf>(" zwischen "));
  a.block->Inlines().Add(zweiter);
  a.Lege();
  ASSERT_EQ(a.Flaechen().size(), 2u);
  // Holding both surfaces allows comparing identity after a rebuild and still asking f1 about its
  // state after its removal.
  const Ref<Flaeche> f0 = a.Flaechen()[0], f1 = a.Flaechen()[1];
  ASSERT_TRUE(f1->Focus());
  // The count of rebuilds tells a reused layout from one that was rebuilt and happened to look the
  // same.
  const std::int64_t bauten = a.block->Verweisbauten();

  // Dieselbe Grösse: kein Neubau.
  a.block->InvalidateArrange();
  a.Lege();
  EXPECT_EQ(a.block->Verweisbauten(), bauten);

  // Neue Breite: dieselben Flächen, der Fokus bleibt.
  a.breite = 120;
  a.Lege();
  // Asks just for more than before, since one layout may rebuild more than once.
  EXPECT_GT(a.block->Verweisbauten(), bauten);
  ASSERT_EQ(a.Flaechen().size(), 2u);
  EXPECT_EQ(a.Flaechen()[0], f0);
  EXPECT_EQ(a.Flaechen()[1], f1);
  EXPECT_EQ(a.fenster.Eingabe().Fokus(), f1.get());

  // Der zweite Verweis geht: seine Fläche auch, der Fokus zieht vorher weiter.
  a.block->Inlines().Clear();
  // The same link object returns after Clear. As the surfaces are matched at the next layout and
  // not at the Clear, it gets f0 back.
  a.block->Inlines().Add(erster);
  a.Lege();
  ASSERT_EQ(a.Flaechen().size(), 1u);
  EXPECT_EQ(a.Flaechen()[0], f0);
  // Where the focus goes is left open; it just must not stay on a surface that is no longer in the
  // tree.
  EXPECT_NE(a.fenster.Eingabe().Fokus(), f1.get());
  EXPECT_EQ(f1->VisualParent(), nullptr);
  EXPECT_FALSE(f1->Lebt());

  // Nur Text: keine Fläche mehr.
  a.block->Inlines().Clear();
  a.block->SetText("schlicht");
  a.Lege();
  EXPECT_TRUE(a.Flaechen().empty());
}

TEST(Verweisflaeche, EingeklapptAusserhalb) {
  Aufbau a;
  // Without wrapping, the 80 letters at size 14 run well past the width of 400 and push the link
  // out of view.
  a.block->SetTextWrapping(TextWrapping::NoWrap);
  a.block->Inlines().Add(Neu<Lauf>(std::string(80, 'x')));
  auto v = Verweis("weit draussen");
  a.block->Inlines().Add(v);
  a.Lege();
  // The surface still exists, so indices keep matching the links; it merely has no rectangles and
  // is collapsed.
  ASSERT_EQ(a.Flaechen().size(), 1u);
  EXPECT_TRUE(a.Flaechen()[0]->Trefferrechtecke().empty());
  EXPECT_EQ(a.Flaechen()[0]->Visibility(), ui::Visibility::Collapsed);
}

TEST(Verweisflaeche, HoechstensTausendMitEinerMeldung) {
  Aufbau a;
  Fehlersenke senke(true);
  // One link over the limit. The blanks between them keep neighbouring links apart and give places
  // to wrap.
  for (int i = 0; i < 1001; ++i) {
    a.block->Inlines().Add(Verweis("v"));
    a.block->Inlines().Add(Neu<Lauf>(" "));
  }
  // Large enough for all the lines, so the 1000 below comes from the limit and not from clipped
  // text.
  a.breite = 4000;
  a.hoehe = 4000;
  a.Lege();
  EXPECT_EQ(a.Flaechen().size(), 1000u);
  // The new width forces another layout with the same content, which must not repeat the message.
  a.breite = 3000;
  a.Lege();
  ASSERT_EQ(senke.Meldungen().size(), 1u);
  EXPECT_EQ(senke.Meldungen()[0],
            "Der TextBlock hat mehr als 1000 Links; die weiteren sind Text ohne Verweisfläche.");
  // Neuer Inhalt meldet wieder.
  a.block->Inlines().Add(Verweis("noch einer"));
  a.Lege();
  EXPECT_EQ(senke.Anzahl(), 2u);
}

// Farben nach Zustand (normal, besucht, gesperrt), die drei Arten der Unterstreichung und das
// Fokusrechteck nach Tab, als Goldbild über den Rasterisierer.
TEST(Verweisflaeche, FarbenLinienUndFokusAlsGoldbild) {
  const auto farbe = [](std::uint8_t r, std::uint8_t g, std::uint8_t b) -> PinselRef {
    return std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, r, g, b});
  };
  auto block = Neu<TextBlock>();
  TextElement::SetSchriftbibliothek(*block, test::Testbibliothek());
  TextElement::SetFontFamily(*block, "DejaVu Sans");
  TextElement::SetFontSize(*block, 14);
  block->SetTextWrapping(TextWrapping::Wrap);
  // The colours are set on the block, so the image does not depend on the values of the theme.
  // Each state gets a clearly different one.
  block->Resources().Setze(&ThemeFarben::Verweis, farbe(0, 0, 220));
  block->Resources().Setze(&ThemeFarben::VerweisBesucht, farbe(130, 0, 130));
  block->Resources().Setze(&Klar::Farben::TextAus, farbe(150, 150, 150));
  block->Resources().Setze(&Klar::Farben::FokusAussen, farbe(220, 0, 0));
  auto normal = Verweis("normal");
  auto besucht = Verweis("besucht");
  // Set directly, without a click, so that no other state changes along with it.
  besucht->Besucht = true;
  auto aus = Verweis("aus");
  aus->SetIsEnabled(false);
  auto nie = Verweis("nie");
  nie->VerhaltenGesetzt = true;
  nie->Verhalten = LinkBehavior::NeverUnderline;
  auto schwebend = Verweis("schwebend");
  schwebend->VerhaltenGesetzt = true;
  schwebend->Verhalten = LinkBehavior::HoverUnderline;
  for (const auto& v : {normal, besucht, aus, nie, schwebend}) {
    block->Inlines().Add(v);
    block->Inlines().Add(Neu<Lauf>(" "));
  }
  test::Testfenster fenster(block, 220, 44);
  // Has to come before the Tab key: the surfaces that can take focus arise during layout.
  ASSERT_TRUE(LayoutManager::Aktualisiere(block.get(), 220, 44));
  fenster.Sende(Taste(Key::Tab));
  ASSERT_EQ(fenster.Eingabe().Fokus(), block->Verweisflaechen().at(0).get());
  // Focus that came by keyboard shows its rectangle, which then becomes part of the image.
  EXPECT_TRUE(block->Verweisflaechen()[0]->FokusGezeigt());
  fenster.Bild();
  int farbig = 0, abweichend = 0;
  if (text::test::VergleicheGoldbild("verweise_farben.png", fenster.Flaeche(),
                                     [&](std::uint32_t soll, std::uint32_t ist) {
                                       EXPECT_EQ(soll, ist);
                                       // Guards against an empty drawing that matches an equally
                                       // empty golden image.
                                       farbig += ist != test::Testfenster::kWeiss;
                                     })) {
    EXPECT_EQ(abweichend, 0);
    EXPECT_GT(farbig, 0);
  }

  // Schwebt der Zeiger über dem Verweis, kommt seine Linie.
  const auto& flaeche = *block->Verweisflaechen().at(4);
  // Confirms that index 4 is the fifth link, which holds as long as each link makes one surface.
  ASSERT_EQ(flaeche.Verweis(), schwebend);
  const auto& r = flaeche.Trefferrechtecke().at(0);
  fenster.Sende(Hin(r.X + r.Width / 2, r.Y + r.Height / 2, ZeigerTasten::Keine));
  EXPECT_TRUE(schwebend->Ueber());
  fenster.Bild();
  const auto& linie = flaeche.Unterstreichungen().at(0);
  // Samples the middle of the line. The word has no descenders, so ink found there comes from the
  // underline and not from a letter.
  EXPECT_NE(fenster.Pixel(static_cast<int>(linie.X + linie.Width / 2), static_cast<int>(linie.Y)),
            test::Testfenster::kWeiss);
}

// Ein Rechteck nur 2 Einheiten hoch bekommt den Rahmen in Stärke 1, auch bei Fokusdicke 2.
TEST(Verweisflaeche, Fokusrahmen) {
  struct Fall {
    graphics::Rect r;
    double t;
    // The bars in the order top, bottom, left, right.
    std::array<graphics::Rect, 4> balken;
  };
  // With thickness 2, the rectangle (10, 20, 30, 12) has its bottom bar at 20 + 12 - 2 = 30 and
  // its right bar at 10 + 30 - 2 = 38. The sides start below the top bar at 22 and are 12 - 4 = 8
  // high, so no bars overlap. A width of 4 equals twice the thickness and already falls back to 1,
  // which leaves 2 units free inside.
  const Fall faelle[] = {
      {{10, 20, 30, 2}, 2, {{{10, 20, 30, 1}, {10, 21, 30, 1}, {10, 21, 1, 0}, {39, 21, 1, 0}}}},
      {{10, 20, 30, 12}, 2, {{{10, 20, 30, 2}, {10, 30, 30, 2}, {10, 22, 2, 8}, {38, 22, 2, 8}}}},
      {{0, 0, 4, 12}, 2, {{{0, 0, 4, 1}, {0, 11, 4, 1}, {0, 1, 1, 10}, {3, 1, 1, 10}}}},
  };
  for (const auto& f : faelle) {
    const auto balken = Flaeche::Fokusrahmen(f.r, f.t);
    for (std::size_t i = 0; i < 4; ++i)
      EXPECT_EQ(balken[i], f.balken[i]) << f.r.Height << " " << i;
  }
}

}  // namespace
}  // namespace velmor::ui
