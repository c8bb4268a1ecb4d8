// Der Teiler im Tabellenpanel im Testfenster: Achse und Verhalten aus den Ausrichtungen, die
// Prüfungen von Ermittle, Ziehen in allen drei Arten (Grenzen, Sternsumme, Schrittweite), die
// Vorschau auf der Überlagerungsebene, Abbrechen, Tasten in beiden Schreibrichtungen, der Bereich
// der Barrierefreiheit, ein Haken, der das Grid ändert, und Ziehen unter Skalierung und Spiegelung.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ui/controls/basic/GridSplitter.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/ResourceDictionary.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/tests/Eingabebaum.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/Canvas.h"

namespace velmor::ui::test {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct Spalte {
  GridLength Laenge;
  double Min = 0;
  double Max = kInf;
};

GridLength Px(double w) {
  return GridLength(w, GridUnitType::Pixel);
}
GridLength St(double w) {
  return GridLength(w, GridUnitType::Star);
}

std::string Text(const GridLength& l) {
  std::string s = std::to_string(l.Value());
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.')
    s.pop_back();
  return l.IsStar() ? s + "*" : l.IsAuto() ? "auto" : s + "px";
}

// Adds nothing to Grid but a type of its own, which is enough for Ermittle to refuse it.
class UnterGrid : public Grid {
  VELMOR_TYP()
};
const Typ& UnterGrid::KlassenTyp() {
  static const Typ t("UnterGrid", &Grid::KlassenTyp());
  return t;
}

// Ein Grid mit Spalten auf einer Leinwand, der Teiler (5 breit, gestreckt in der Höhe) in einer
// Spalte; mit Ebene unter einer Fensterwurzel.
struct Rasterprobe {
  Ref<Canvas> Leinwand = Neu<Canvas>();
  Ref<UIElement> Wurzel;
  std::unique_ptr<Testfenster> Fenster;
  Ref<Grid> G;
  Ref<GridSplitter> S = Neu<GridSplitter>();

  // Builds the tree, then the window on its root, then runs the first layout, so a test starts
  // with arranged columns. With ebene false the canvas itself is the root and there is no overlay
  // layer. An empty spalten leaves the grid without column definitions.
  explicit Rasterprobe(const std::vector<Spalte>& spalten, std::int32_t spalte, bool ebene = true,
                       Ref<Grid> grid = nullptr)
      : G(grid ? grid : Neu<Grid>()) {
    Leinwand->SetWidth(600);
    Leinwand->SetHeight(200);
    for (const Spalte& s : spalten) {
      auto d = Neu<ColumnDefinition>();
      d->SetWidth(s.Laenge);
      d->SetMinWidth(s.Min);
      d->SetMaxWidth(s.Max);
      G->ColumnDefinitions().Add(d);
    }
    // 405 leaves a round 400 beside a splitter column 5 wide: 1* and 3* become 100 and 300.
    G->SetWidth(405);
    G->SetHeight(100);
    Canvas::SetLeft(G.get(), 0);
    Canvas::SetTop(G.get(), 0);
    Leinwand->FuegeHinzu(G);
    S->SetWidth(5);
    Grid::SetColumn(S.get(), spalte);
    G->FuegeHinzu(S);
    if (ebene)
      Wurzel = Fensterwurzel::Erzeuge(Leinwand);
    else
      Wurzel = Leinwand;
    Fenster = std::make_unique<Testfenster>(Wurzel, 600, 200);
    Fenster->Eingabe();
    Layout();
  }

  void Layout() { LayoutManager::Aktualisiere(Wurzel.get(), 600, 200); }
  // Layout runs before the event so that it meets current positions, and after it so that lengths
  // written by the splitter are arranged for the next check.
  bool Sende(const EingabeEreignis& e) {
    Layout();
    const bool r = Fenster->Sende(e);
    Layout();
    return r;
  }
  // The middle of the 5 by 100 splitter in root coordinates. Going through the transform keeps the
  // press on the splitter when a test scales or mirrors the tree.
  graphics::Point Mitte() const { return S->LokalZuWurzel().Transform(2.5, 50); }
  void Druecke() {
    const graphics::Point p = Mitte();
    Sende(Druck(p.X, p.Y));
  }
  // dx and dy count from start_, not from the previous move: Bewege(10) and then Bewege(20) ends
  // 20 away from the press. Beginne or Ziehe must have set start_ before.
  void Bewege(double dx, double dy = 0) {
    Sende(Zeig(EingabeArt::ZeigerBewegt, start_.X + dx, start_.Y + dy, 1, ZeigerArt::Maus,
               ZeigerTasten::Links));
  }
  void Loslassen(double dx, double dy = 0) { Sende(Los(start_.X + dx, start_.Y + dy)); }
  // start_ is taken before the press, because a direct drag moves the splitter and Mitte would
  // then return another point.
  void Ziehe(double dx, double dy = 0) {
    start_ = Mitte();
    Druecke();
    Bewege(dx, dy);
    Loslassen(dx, dy);
  }
  void Beginne() {
    start_ = Mitte();
    Druecke();
  }
  // Sends key down and key up but returns the answer to the key down, which tells handled keys
  // from ignored ones.
  bool Tippe(Key k, ModifierKeys m = ModifierKeys::None) {
    const bool r = Sende(Taste(k, m));
    Sende(Taste(k, m, false));
    return r;
  }
  std::vector<std::string> Laengen() const {
    std::vector<std::string> r;
    for (const auto& d : G->ColumnDefinitions())
      r.push_back(Text(d.Width()));
    return r;
  }
  std::vector<double> Breiten() const {
    std::vector<double> r;
    for (const auto& d : G->ColumnDefinitions())
      r.push_back(d.ActualSize());
    return r;
  }

  graphics::Point start_;
};

TEST(GridSplitter, AchseUndVerhaltenAusAusrichtung) {
  using HA = HorizontalAlignment;
  using VA = VerticalAlignment;
  using R = GridResizeDirection;
  using B = GridResizeBehavior;
  struct Fall {
    R Richtung;
    B Verhalten;
    HA H;
    VA V;
    double W, Hoehe;
    bool Spalten;
    B Wirksam;
  };
  // With Auto, an alignment other than Stretch fixes the axis: Left, Right and Center mean
  // columns, Top means rows even at 5 by 100. When both stretch, the shape decides: 5 by 100
  // splits columns, 100 by 5 rows. The alignment along that axis then picks the neighbours, so
  // Right gives CurrentAndNext and Left PreviousAndCurrent. An explicit behaviour wins, as in the
  // last row, where Left alone would give PreviousAndCurrent.
  const Fall faelle[] = {
      {R::Auto, B::BasedOnAlignment, HA::Right, VA::Stretch, 5, 100, true, B::CurrentAndNext},
      {R::Auto, B::BasedOnAlignment, HA::Left, VA::Stretch, 5, 100, true, B::PreviousAndCurrent},
      {R::Auto, B::BasedOnAlignment, HA::Center, VA::Stretch, 5, 100, true, B::PreviousAndNext},
      {R::Auto, B::BasedOnAlignment, HA::Stretch, VA::Stretch, 5, 100, true, B::PreviousAndNext},
      {R::Auto, B::BasedOnAlignment, HA::Stretch, VA::Stretch, 100, 5, false, B::PreviousAndNext},
      {R::Auto, B::BasedOnAlignment, HA::Stretch, VA::Top, 5, 100, false, B::PreviousAndCurrent},
      {R::Auto, B::BasedOnAlignment, HA::Stretch, VA::Bottom, 100, 5, false, B::CurrentAndNext},
      {R::Rows, B::BasedOnAlignment, HA::Left, VA::Center, 5, 100, false, B::PreviousAndNext},
      {R::Columns, B::BasedOnAlignment, HA::Stretch, VA::Top, 100, 5, true, B::PreviousAndNext},
      {R::Columns, B::CurrentAndNext, HA::Left, VA::Stretch, 5, 100, true, B::CurrentAndNext},
  };
  for (const Fall& f : faelle) {
    Rasterprobe p({}, 0, false);
    // On the canvas the splitter has no grid around it, so direction and behaviour must come from
    // its own properties and size.
    p.G->Entferne(p.S);
    p.S->SetResizeDirection(f.Richtung);
    p.S->SetResizeBehavior(f.Verhalten);
    p.S->SetHorizontalAlignment(f.H);
    p.S->SetVerticalAlignment(f.V);
    p.S->SetWidth(f.W);
    p.S->SetHeight(f.Hoehe);
    p.Leinwand->FuegeHinzu(p.S);
    p.Layout();
    SCOPED_TRACE(std::string(MitgliedsName(f.H)) + "/" + std::string(MitgliedsName(f.V)));
    EXPECT_EQ(p.S->SpaltenRichtung(), f.Spalten);
    EXPECT_EQ(p.S->IstSpaltenTeiler(), f.Spalten);
    EXPECT_EQ(p.S->WirksamesVerhalten(), f.Wirksam);
    EXPECT_EQ(p.S->StandardCursor(), Cursors::Von(f.Spalten ? CursorArt::SizeWE : CursorArt::SizeNS));
  }
}

TEST(GridSplitter, TrefferflaecheNachThema) {
  struct Fall {
    double Treffer;  // NaN: keine Ressource
    double X;
    bool Trifft;
  };
  const double ohne = std::nan("");
  // The splitter covers 100 to 105 and both edges hit. A theme value of 15 adds (15 - 5) / 2 = 5
  // on either side, giving 95 to 110. Large values are capped: with 100 or 1e9, points 8 outside
  // still hit and points 8.5 outside do not.
  const Fall faelle[] = {
      {ohne, 99.5, false}, {ohne, 100, true},   {ohne, 105, true},  {ohne, 105.5, false}, {15, 95, true},
      {15, 94.5, false},   {15, 110, true},     {15, 110.5, false}, {100, 92, true},      {100, 91.5, false},
      {1e9, 113, true},    {1e9, 113.5, false}, {2, 99.5, false},   {2, 102, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.Treffer) + " bei " + std::to_string(f.X));
    Rasterprobe p({{Px(100)}, {GridLength::Auto()}, {St(1)}}, 1, false);
    if (!std::isnan(f.Treffer))
      p.Leinwand->Resources().Setze(&ThemeMasse::TeilerTreffer, f.Treffer);
    ASSERT_EQ(p.S->LokalZuWurzel().Transform(0, 0).X, 100);
    EXPECT_EQ(p.Wurzel->HitTest(f.X, 50) == p.S, f.Trifft);
    // Quer zur Achse nie verbreitert.
    EXPECT_NE(p.Wurzel->HitTest(102, 100.5), p.S);
  }
}

TEST(GridSplitter, ErmittleWeistAb) {
  GridSplitter::Teilung t;
  {
    // Standard: rechtsbündig, eigene und nächste Spalte.
    Rasterprobe p({{Px(100)}, {St(1)}}, 0);
    ASSERT_TRUE(p.S->Ermittle(t));
    EXPECT_EQ(t.Erste, p.G->ColumnDefinitions()[0]);
    EXPECT_EQ(t.Zweite, p.G->ColumnDefinitions()[1]);
    EXPECT_EQ(t.Modus, 1);
  }
  {
    Rasterprobe p({{Px(100)}, {St(1)}}, 1);
    EXPECT_FALSE(p.S->Ermittle(t)) << "rechter Rand ohne nächste Spalte";
    p.S->SetHorizontalAlignment(HorizontalAlignment::Left);
    EXPECT_TRUE(p.S->Ermittle(t));
    EXPECT_EQ(t.Erste, p.G->ColumnDefinitions()[0]);
  }
  {
    Rasterprobe p({{Px(100)}, {St(1)}}, 0);
    p.S->SetHorizontalAlignment(HorizontalAlignment::Left);
    EXPECT_FALSE(p.S->Ermittle(t)) << "linker Rand ohne vorige Spalte";
  }
  {
    Rasterprobe p({{Px(100)}, {Px(5)}, {St(1)}}, 1);
    p.S->SetResizeBehavior(GridResizeBehavior::PreviousAndNext);
    // Ermittle refuses a splitter that covers two columns, although a previous column exists. A
    // drag and an arrow key must then leave the lengths alone too, so the block tries both.
    Grid::SetColumnSpan(p.S.get(), 2);
    p.Layout();
    EXPECT_FALSE(p.S->Ermittle(t)) << "Spanne 2";
    const auto vorher = p.Laengen();
    p.Ziehe(30);
    p.S->Focus();
    p.Tippe(Key::Right);
    EXPECT_EQ(p.Laengen(), vorher);
  }
  {
    Rasterprobe p({}, 0);
    EXPECT_FALSE(p.S->Ermittle(t)) << "keine Spalten";
  }
  {
    Rasterprobe p({{Px(100)}, {St(1)}}, 0, true, Neu<UnterGrid>());
    EXPECT_FALSE(p.S->Ermittle(t)) << "Unterklasse";
  }
  {
    Rasterprobe p({}, 0, false);
    p.G->Entferne(p.S);
    p.Leinwand->FuegeHinzu(p.S);
    p.Layout();
    EXPECT_FALSE(p.S->Ermittle(t)) << "Leinwand";
    EXPECT_FALSE(p.S->LiesBereich().Gefunden);
  }
}

TEST(GridSplitter, ZiehenNachArt) {
  using B = GridResizeBehavior;
  struct Fall {
    const char* Name;
    std::vector<Spalte> Spalten;
    std::int32_t Index;
    B Verhalten;
    double Schritt;
    double Weg;
    std::vector<std::string> Erwartet;
  };
  // In the first case 1* and 3* are 100 and 300. Moved by 50 they are 150 and 250, and the 4 stars
  // shared in that ratio give 1.5 and 2.5. Where a pixel column meets a star column, only the
  // pixel one is rewritten: in the fourth case it heads from 100 to 10, stops at its minimum 20,
  // and the star stays 1*.
  const Fall faelle[] = {
      {"Sterne halten ihre Summe",
       {{St(1)}, {GridLength::Auto()}, {St(3)}},
       1,
       B::PreviousAndNext,
       1,
       50,
       {"1.5*", "auto", "2.5*"}},
      {"Pixel am Minimum",
       {{Px(100), 50}, {GridLength::Auto()}, {St(1)}},
       1,
       B::PreviousAndNext,
       1,
       -80,
       {"50px", "auto", "1*"}},
      {"Pixel am Maximum",
       {{Px(100), 0, 120}, {GridLength::Auto()}, {St(1)}},
       1,
       B::PreviousAndNext,
       1,
       50,
       {"120px", "auto", "1*"}},
      {"Stern vor Pixel",
       {{St(1)}, {GridLength::Auto()}, {Px(100), 20}},
       1,
       B::PreviousAndNext,
       1,
       90,
       {"1*", "auto", "20px"}},
      {"Schritt 10, 14 wird 10",
       {{Px(100)}, {GridLength::Auto()}, {St(1)}},
       1,
       B::PreviousAndNext,
       10,
       14,
       {"110px", "auto", "1*"}},
      {"Schritt 10, 15 wird 20",
       {{Px(100)}, {GridLength::Auto()}, {St(1)}},
       1,
       B::PreviousAndNext,
       10,
       15,
       {"120px", "auto", "1*"}},
      {"Schritt 10, 25 wird 20",
       {{Px(100)}, {GridLength::Auto()}, {St(1)}},
       1,
       B::PreviousAndNext,
       10,
       25,
       {"120px", "auto", "1*"}},
      {"eigene und nächste", {{Px(100)}, {St(1)}}, 0, B::BasedOnAlignment, 1, 30, {"130px", "1*"}},
      // Die eigene Spalte behält mindestens die Dicke des Teilers.
      {"eigene am Minimum", {{Px(100)}, {St(1)}}, 0, B::BasedOnAlignment, 1, -200, {"5px", "1*"}},
      {"Sterne begrenzt vom Minimum der zweiten",
       {{St(1)}, {GridLength::Auto()}, {St(1), 150}},
       1,
       B::PreviousAndNext,
       1,
       100,
       {"1.25*", "auto", "0.75*"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    Rasterprobe p(f.Spalten, f.Index);
    p.S->SetResizeBehavior(f.Verhalten);
    // With an increment of 10 the distance rounds to a multiple of 10, halves to the even one: 14
    // gives 10, 15 gives 20 because 1.5 becomes 2, and 25 gives 20 because 2.5 becomes 2 as well.
    p.S->SetDragIncrement(f.Schritt);
    p.Layout();
    int verschoben = 0;
    p.S->Verschoben = [&] { ++verschoben; };
    p.Ziehe(f.Weg);
    // Limits apply to sizes before they turn into stars: in the last case 200 and 200 can move
    // only to 250 and 150, which shares 2 stars as 1.25 and 0.75.
    EXPECT_EQ(p.Laengen(), f.Erwartet);
    EXPECT_EQ(verschoben, 1);
  }
}

TEST(GridSplitter, DirektesZiehenSchreibtSofortUndBrichtAb) {
  for (const bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Escape" : "Fangverlust");
    Rasterprobe p({{St(1)}, {GridLength::Auto()}, {St(3)}}, 1);
    p.S->SetResizeBehavior(GridResizeBehavior::PreviousAndNext);
    p.Layout();
    int verschoben = 0;
    p.S->Verschoben = [&] { ++verschoben; };
    p.Beginne();
    // Ohne Layout dazwischen: die Grössen gelten schon beim Schreiben.
    p.Fenster->Sende(
        Zeig(EingabeArt::ZeigerBewegt, p.start_.X + 20, p.start_.Y, 1, ZeigerArt::Maus, ZeigerTasten::Links));
    EXPECT_EQ(p.Breiten(), (std::vector<double>{120, 5, 280}));
    EXPECT_EQ(p.Laengen(), (std::vector<std::string>{"1.2*", "auto", "2.8*"}));
    // Escape and losing the capture to another element are different ways out, but both must
    // restore the lengths from before the press and leave Verschoben uncalled, even when the
    // release follows.
    if (escape) {
      EXPECT_TRUE(p.Tippe(Key::Escape));
    } else {
      auto anderes = Neu<Canvas>();
      p.Leinwand->FuegeHinzu(anderes);
      ASSERT_TRUE(p.Fenster->Eingabe().Fange(anderes.get(), 1));
    }
    p.Layout();
    EXPECT_FALSE(p.S->IsDragging());
    EXPECT_EQ(p.Laengen(), (std::vector<std::string>{"1*", "auto", "3*"}));
    EXPECT_EQ(p.Breiten(), (std::vector<double>{100, 5, 300}));
    p.Loslassen(20);
    EXPECT_EQ(verschoben, 0);
  }
}

TEST(GridSplitter, VorschauAendertErstAmEnde) {
  Rasterprobe p({{Px(100)}, {GridLength::Auto()}, {St(1)}}, 1);
  p.S->SetResizeBehavior(GridResizeBehavior::PreviousAndNext);
  p.S->SetShowsPreview(true);
  p.Layout();
  p.Beginne();
  ASSERT_TRUE(p.S->VorschauIstOffen());
  p.Bewege(40);
  // The move shifts only the bar; the column keeps 100px until the release writes 140px.
  EXPECT_EQ(p.Laengen()[0], "100px");
  // A strong reference, so that the entry's state can still be read after the release has closed
  // it.
  const Ref<GridSplitter::VorschauEintrag> eintrag = p.S->Vorschau();
  ASSERT_TRUE(eintrag && eintrag->IstOffen());
  EXPECT_FALSE(eintrag->Child()->IsHitTestVisible());
  // The splitter starts at 100, so the bar stands at 100 + 40, and it takes the splitter's size of
  // 5 by 100.
  EXPECT_EQ(eintrag->Position.X, 140);
  EXPECT_EQ(eintrag->Child()->Lage().Width, 5);
  EXPECT_EQ(eintrag->Child()->Lage().Height, 100);
  // Das gerasterte Bild: die graue Leiste bei 140 bis 145 über dem weissen Grund, der Teiler selbst
  // zeichnet nichts.
  p.Fenster->Bild();
  const std::uint32_t leiste = p.Fenster->Pixel(142, 50), daneben = p.Fenster->Pixel(150, 50);
  EXPECT_EQ(daneben, Testfenster::kWeiss);
  EXPECT_NE(leiste, Testfenster::kWeiss);
  EXPECT_EQ(leiste & 0xFF, (leiste >> 8) & 0xFF) << "grau";
  // A middle grey near 128 at half opacity over 255 gives (128 + 255) / 2, about 191; the
  // tolerance of 2 absorbs rounding.
  EXPECT_NEAR(static_cast<double>(leiste & 0xFF), 191, 2) << "halbe Deckkraft über Weiss";
  // Der Zeiger trifft nie die Leiste: er geht an den Teiler, der gefangen hat.
  p.Loslassen(40);
  EXPECT_FALSE(p.S->VorschauIstOffen());
  EXPECT_FALSE(eintrag->IstOffen());
  EXPECT_EQ(p.Laengen()[0], "140px");

  // Escape während der Vorschau lässt alles, wie es war.
  p.Beginne();
  // This drag starts from the splitter's new place at 140. Nothing is written while the bar moves,
  // so after Escape the column still has the length of the first drag.
  p.Bewege(-30);
  EXPECT_TRUE(p.Tippe(Key::Escape));
  EXPECT_FALSE(p.S->VorschauIstOffen());
  EXPECT_FALSE(p.S->IsDragging());
  EXPECT_EQ(p.Laengen()[0], "140px");
}

// Die Leiste durch den Rasterisierer: an der Stelle des Wegs, gespiegelt und unter Skalierung.
TEST(GridSplitter, VorschauGleichIhremGoldbild) {
  struct Fall {
    const char* Name;
    bool Gespiegelt;
    // Scales the canvas, so the 40 root units of the move are 40 / 1.25 = 32 in the grid's own
    // units.
    double Faktor;
  };
  const Fall faelle[] = {{"teiler_vorschau", false, 1},
                         {"teiler_vorschau_gespiegelt", true, 1},
                         {"teiler_vorschau_skaliert", false, 1.25}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    Rasterprobe p({{Px(100)}, {GridLength::Auto()}, {St(1)}}, 1);
    p.S->SetResizeBehavior(GridResizeBehavior::PreviousAndNext);
    p.S->SetShowsPreview(true);
    // Ein sichtbares Grid, damit das Bild zeigt, wo die Leiste über ihm liegt.
    p.G->SetBackground(
        std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, 40, 90, 160)));
    // Mirrored, the first column lies at 305 to 405 and the splitter at 300 to 305, so the bar of
    // this picture begins at 340.
    if (f.Gespiegelt)
      p.G->SetFlowDirection(FlowDirection::RightToLeft);
    if (f.Faktor != 1)
      p.Leinwand->SetRenderTransform(graphics::Matrix::CreateScale(f.Faktor, f.Faktor));
    p.Layout();
    p.Beginne();
    p.Bewege(40);
    // Rendered while the drag is still running, because the release closes the bar.
    p.Fenster->Bild();
    VergleicheMitGold(f.Name, *p.Fenster);
    p.Loslassen(40);
  }
}

TEST(GridSplitter, VorschauPinselAusThemaOderStil) {
  Rasterprobe p({{Px(100)}, {GridLength::Auto()}, {St(1)}}, 1);
  p.S->SetResizeBehavior(GridResizeBehavior::PreviousAndNext);
  p.S->SetShowsPreview(true);
  const PinselRef rot =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, 255, 0, 0));
  // Set before the press, since the bar is created when the drag begins. The grid is the
  // splitter's parent, so the lookup has to find the brush outside the splitter itself.
  p.G->Resources().Setze(&ThemeFarben::TeilerVorschau, rot);
  p.Beginne();
  ASSERT_TRUE(p.S->Vorschau());
  EXPECT_EQ(static_cast<Control&>(*p.S->Vorschau()->Child()).Background(), rot);
  p.Loslassen(0);
}

TEST(GridSplitter, OhneEbeneOderMitScheiterndemOeffnenDirekt) {
  {
    // The canvas is the root here, so the bar has no layer to open on. ShowsPreview then has no
    // effect and the move writes the length at once.
    Rasterprobe p({{Px(100)}, {GridLength::Auto()}, {St(1)}}, 1, false);
    p.S->SetResizeBehavior(GridResizeBehavior::PreviousAndNext);
    p.S->SetShowsPreview(true);
    p.Beginne();
    EXPECT_FALSE(p.S->VorschauIstOffen());
    p.Bewege(10);
    EXPECT_EQ(p.Laengen()[0], "110px");
    p.Loslassen(10);
  }
  {
    Rasterprobe p({{Px(100)}, {GridLength::Auto()}, {St(1)}}, 1);
    p.S->SetResizeBehavior(GridResizeBehavior::PreviousAndNext);
    p.S->SetShowsPreview(true);
    // Die Ebene ist voll: das Öffnen scheitert, wird gemeldet, und das Ziehen geht direkt weiter.
    auto& ebene = static_cast<Fensterwurzel&>(*p.Wurzel).Ebene();
    // volle holds the filler entries that occupy the layer up to its limit, so the entry of the
    // preview is one too many.
    std::vector<Ref<OverlayEintrag>> volle;
    for (std::int32_t i = 0; i < OverlayEbene::kMaxEintraege; ++i) {
      volle.push_back(Neu<OverlayEintrag>(p.G));
      ebene.Oeffne(volle.back());
    }
    // Created after the filling and right before the press, so the single error it counts is the
    // failed opening.
    Fehlersenke senke;
    p.Beginne();
    EXPECT_FALSE(p.S->VorschauIstOffen());
    EXPECT_EQ(senke.Anzahl(), 1u);
    p.Bewege(10);
    EXPECT_EQ(p.Laengen()[0], "110px");
    p.Loslassen(10);
    EXPECT_EQ(p.Laengen()[0], "110px");
    ebene.SchliesseAlle();
  }
}

TEST(GridSplitter, TastenInBeidenRichtungen) {
  // The lengths run 100, 110, 100, 90 in both runs; only the arrow that grows the first column
  // changes sides.
  for (const bool rtl : {false, true}) {
    SCOPED_TRACE(rtl ? "rechts nach links" : "links nach rechts");
    Rasterprobe p({{Px(100)}, {GridLength::Auto()}, {St(1)}}, 1);
    p.S->SetResizeBehavior(GridResizeBehavior::PreviousAndNext);
    if (rtl)
      p.G->SetFlowDirection(FlowDirection::RightToLeft);
    p.Layout();
    ASSERT_TRUE(p.S->Focus());
    int verschoben = 0;
    p.S->Verschoben = [&] { ++verschoben; };
    // Die Taste, die zur vorigen Spalte hin zeigt, lässt sie schrumpfen.
    EXPECT_TRUE(p.Tippe(rtl ? Key::Left : Key::Right));
    EXPECT_EQ(p.Laengen()[0], "110px");
    EXPECT_TRUE(p.Tippe(rtl ? Key::Right : Key::Left));
    EXPECT_TRUE(p.Tippe(rtl ? Key::Right : Key::Left));
    EXPECT_EQ(p.Laengen()[0], "90px");
    EXPECT_EQ(verschoben, 3);
    // The splitter takes Up but changes nothing, and Verschoben stays at 3 calls. An arrow with
    // Control is not handled at all.
    EXPECT_TRUE(p.Tippe(Key::Up)) << "quer zur Achse behandelt";
    EXPECT_FALSE(p.Tippe(Key::Right, ModifierKeys::Control));
    EXPECT_EQ(p.Laengen()[0], "90px");
    EXPECT_EQ(verschoben, 3);
    EXPECT_FALSE(p.Tippe(Key::Escape)) << "Escape ohne Ziehen";
  }
}

TEST(GridSplitter, BereichDerBarrierefreiheit) {
  // Two upper limits compete: the first column's own maximum of 1000 and the 40 that the star
  // column must keep. The tighter one decides, so SetzeBereich(1000) below is cut to 360 and not
  // refused.
  Rasterprobe p({{Px(100), 30, 1000}, {GridLength::Auto()}, {St(1), 40}}, 1);
  p.S->SetResizeBehavior(GridResizeBehavior::PreviousAndNext);
  p.Layout();
  GridSplitter::Bereich b = p.S->LiesBereich();
  ASSERT_TRUE(b.Gefunden);
  EXPECT_EQ(b.Wert, 100);
  EXPECT_EQ(b.Minimum, 30);
  // Höchstens so weit, dass die Sternspalte ihr Minimum behält: 100 + (300 - 40).
  EXPECT_EQ(b.Maximum, 360);
  p.S->SetzeBereich(1000);
  EXPECT_EQ(p.Laengen()[0], "360px");
  // Arranges the written 360px before the next value is set, so that it starts from current sizes.
  p.Layout();
  p.S->SetzeBereich(60);
  EXPECT_EQ(p.Laengen()[0], "60px");

  // Ohne Obergrenze meldet er den grössten endlichen Wert.
  Rasterprobe q({{Px(100)}, {GridLength::Auto()}, {Px(100)}}, 1);
  q.S->SetResizeBehavior(GridResizeBehavior::PreviousAndNext);
  q.Layout();
  b = q.S->LiesBereich();
  EXPECT_EQ(b.Maximum, std::numeric_limits<double>::max());
  EXPECT_EQ(b.Minimum, 0);
}

TEST(GridSplitter, HakenAendertDasGrid) {
  Rasterprobe p({{Px(100)}, {GridLength::Auto()}, {St(1)}}, 1);
  p.S->SetResizeBehavior(GridResizeBehavior::PreviousAndNext);
  p.Layout();
  std::vector<double> gefragt;
  // Keeps the old first definition alive past Clear, so the test can see that no length was
  // written to it afterwards.
  Ref<ColumnDefinition> alt = p.G->ColumnDefinitions()[0];
  p.S->PruefeVerschiebung = [&](double g) {
    gefragt.push_back(g);
    // The swap happens inside the hook, in the middle of the move that called it, so the columns
    // the drag began with are no longer in the grid when the hook returns.
    if (gefragt.size() == 2) {
      p.G->ColumnDefinitions().Clear();
      for (const double w : {100.0, 5.0, 100.0})
        [&] {
          auto d = Neu<ColumnDefinition>();
          d->SetWidth(Px(w));
          p.G->ColumnDefinitions().Add(d);
        }();
    }
    // Refuses only the first question, 110. The second, 120, is answered with true, so it is the
    // swap and not a refusal that keeps 120px from being written.
    return gefragt.size() != 1 || g != 110;
  };
  int verschoben = 0;
  p.S->Verschoben = [&] { ++verschoben; };
  p.Beginne();
  p.Bewege(10);  // abgewiesen
  EXPECT_EQ(p.Laengen()[0], "100px");
  p.Bewege(20);  // der Haken tauscht die Spalten: nichts wird mehr geschrieben
  // The drag no longer asks: this move does not reach the hook, and gefragt ends with 120.
  p.Bewege(30);
  p.Loslassen(30);
  EXPECT_EQ(gefragt, (std::vector<double>{110, 120}));
  EXPECT_EQ(p.Laengen(), (std::vector<std::string>{"100px", "5px", "100px"}));
  EXPECT_EQ(Text(alt->Width()), "100px");
  EXPECT_EQ(verschoben, 0);
}

TEST(GridSplitter, ZiehenSkaliertUndGespiegelt) {
  {
    Rasterprobe p({{Px(100)}, {GridLength::Auto()}, {St(1)}}, 1);
    p.S->SetResizeBehavior(GridResizeBehavior::PreviousAndNext);
    p.Leinwand->SetRenderTransform(graphics::Matrix::CreateScale(2, 2));
    p.Layout();
    p.Ziehe(40);
    EXPECT_EQ(p.Laengen()[0], "120px") << "40 Wurzeleinheiten sind 20 im Grid";
  }
  {
    Rasterprobe p({{Px(100)}, {GridLength::Auto()}, {St(1)}}, 1);
    p.S->SetResizeBehavior(GridResizeBehavior::PreviousAndNext);
    p.S->SetShowsPreview(true);
    p.G->SetFlowDirection(FlowDirection::RightToLeft);
    p.Layout();
    // Gespiegelt liegt die erste Spalte rechts: nach rechts ziehen lässt sie schrumpfen.
    p.Beginne();
    p.Bewege(30);
    ASSERT_TRUE(p.S->Vorschau());
    const graphics::Matrix m = p.S->LokalZuWurzel();
    // The preview leaves the splitter in place, so m still gives its starting position. Mirroring
    // swaps its corners in root coordinates, so the smaller X is the left edge: 300 before the
    // move, with the bar at 330 after it.
    EXPECT_EQ(p.S->Vorschau()->Position.X, std::min(m.Transform(0, 0).X, m.Transform(5, 100).X) + 30);
    p.Loslassen(30);
    EXPECT_EQ(p.Laengen()[0], "70px");
  }
}

// Ein Fenster, das mitten im Ziehen verschwindet, nimmt Grid und Teiler mit: der Zusammenhang des
// Ziehens hält das Grid nicht fest, das den Teiler hält.
TEST(GridSplitter, FensterWegMittenImZiehen) {
  for (const bool vorschau : {false, true}) {
    SCOPED_TRACE(vorschau ? "mit Vorschau" : "direkt");
    Schwach<Grid> grid;
    Schwach<GridSplitter> teiler;
    Schwach<GridSplitter::VorschauEintrag> eintrag;
    {
      // p dies at the end of this block without a release or Escape, so the drag is still open
      // when the tree goes. The weak references outside keep nothing alive: if the drag held the
      // grid strongly, grid and splitter would keep each other and the checks after the block
      // would fail.
      Rasterprobe p({{Px(100)}, {GridLength::Auto()}, {St(1)}}, 1);
      p.S->SetResizeBehavior(GridResizeBehavior::PreviousAndNext);
      p.S->SetShowsPreview(vorschau);
      p.Layout();
      p.Beginne();
      p.Bewege(20);
      ASSERT_TRUE(p.S->IsDragging());
      // Makes sure the run takes the intended path: the bar must be open with the preview and
      // closed without it.
      ASSERT_EQ(p.S->VorschauIstOffen(), vorschau);
      grid = p.G;
      teiler = p.S;
      eintrag = p.S->Vorschau();
    }
    EXPECT_TRUE(grid.expired());
    EXPECT_TRUE(teiler.expired());
    EXPECT_TRUE(eintrag.expired());
  }
}

}  // namespace
}  // namespace velmor::ui::test
