// Goldbilder durch den Rasterisierer: Registersteuerelemente mit der Leiste an jeder Seite, eine
// Reiterleiste mitten im Gleiten des Unterstrichs und geteilte Ansichten halb offen in jeder Art.
// Köpfe und Inhalte sind farbige Flächen, damit die Bilder von keiner Schrift abhängen.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "graphics/Brush.h"
#include "ui/controls/navigation/BreadcrumbBar.h"
#include "ui/controls/navigation/NavigationPage.h"
#include "ui/controls/navigation/SelectorBar.h"
#include "ui/controls/navigation/SplitView.h"
#include "ui/controls/navigation/TabControl.h"
#include "ui/controls/navigation/TabStrip.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Border.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Symbole.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/Zeichenkette.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/Canvas.h"

namespace velmor::ui::test {
namespace {

PinselRef Farbe(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, r, g, b});
}

// A block of fixed size, so a header or content takes a known place in the picture without any
// text being measured.
Ref<Border> Flaeche(double b, double h, const PinselRef& farbe) {
  auto f = Neu<Border>();
  f->SetWidth(b);
  f->SetHeight(h);
  f->SetBackground(farbe);
  return f;
}

void Setze(Canvas& c, const Ref<UIElement>& e, double x, double y) {
  Canvas::SetLeft(e.get(), x);
  Canvas::SetTop(e.get(), y);
  c.Children().Add(e);
}

TEST(Reiterbilder, LeisteAnJederSeite) {
  auto wurzelInhalt = Neu<Canvas>();
  const TabStripPlacement lagen[] = {TabStripPlacement::Top, TabStripPlacement::Bottom,
                                     TabStripPlacement::Left, TabStripPlacement::Right};
  const PinselRef koepfe[] = {Farbe(200, 60, 60), Farbe(60, 160, 60), Farbe(60, 90, 200)};
  // The four controls of 140 × 100 stand in two columns: i = 3 lands at x = 10 + 150 = 160 and y =
  // 10 + 110 = 120. The window of 310 × 230 leaves a margin of 10 on the far sides as well.
  for (int i = 0; i < 4; ++i) {
    auto c = Neu<TabControl>();
    c->SetWidth(140);
    c->SetHeight(100);
    c->SetTabStripPlacement(lagen[i]);
    c->SetBackground(Farbe(235, 235, 240));
    c->SetBorderBrush(Farbe(90, 90, 100));
    c->SetBorderThickness(Thickness{1, 1, 1, 1});
    c->SetPadding(Thickness{4, 4, 4, 4});
    for (int k = 0; k < 3; ++k) {
      auto r = Neu<TabItem>();
      r->SetPadding(Thickness{3, 2, 3, 2});
      r->SetHeader(Ref<VelmorObject>(Flaeche(24, 12, koepfe[k])));
      // Header and content share a colour and the content widths are 40, 50 and 60, so a wrong
      // page shows in the picture by colour and by size.
      r->SetContent(Flaeche(40 + 10 * k, 30, koepfe[k]));
      c->Items().Add(r);
    }
    // The middle tab is chosen, so the picture must show the green block of 50 × 30 as content.
    c->SetSelectedIndex(1);
    Setze(*wurzelInhalt, c, 10 + (i % 2) * 150, 10 + (i / 2) * 110);
  }
  auto wurzel = Fensterwurzel::Erzeuge(wurzelInhalt);
  Testfenster t(wurzel, 310, 230);
  ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 310, 230));
  t.Bild();
  VergleicheMitGold("register_lagen", t);
}

TEST(Reiterbilder, UnterstrichImGleiten) {
  auto wurzelInhalt = Neu<Canvas>();
  auto s = Neu<TabStrip>();
  s->SetWidth(220);
  s->SetUnterstrich(Farbe(30, 110, 220));
  s->SetBackground(Farbe(245, 245, 245));
  for (double b : {50.0, 80.0, 60.0}) {
    auto r = Neu<TabStripItem>();
    r->SetContent(Flaeche(b, 16, Farbe(180, 180, 190)));
    r->SetPadding(Thickness{2, 2, 2, 2});
    s->Items().Add(r);
  }
  Setze(*wurzelInhalt, s, 10, 10);
  auto wurzel = Fensterwurzel::Erzeuge(wurzelInhalt);
  Testfenster t(wurzel, 240, 40);
  t.Eingabe();
  // The first layout gives the tabs their places, so the change of selection that follows has a
  // position to move from.
  ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 240, 40));
  s->SetSelectedIndex(2);
  ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 240, 40));
  t.Eingabe().Takt(1000);
  // The frame times are given by hand, 60 ms apart, so a repeated run catches the same point of
  // the glide.
  t.Eingabe().Takt(1060);
  // A glide that had already ended would give a picture of the resting state, so the test stops
  // here before comparing.
  ASSERT_TRUE(s->Gleitet());
  t.Bild();
  VergleicheMitGold("reiterleiste_gleitet", t);
}

TEST(Reiterbilder, GeteilteAnsichtenHalbOffen) {
  auto wurzelInhalt = Neu<Canvas>();
  const SplitViewDisplayMode arten[] = {SplitViewDisplayMode::Overlay, SplitViewDisplayMode::Inline,
                                        SplitViewDisplayMode::CompactOverlay,
                                        SplitViewDisplayMode::CompactInline};
  std::vector<Ref<SplitView>> ansichten;
  for (int i = 0; i < 4; ++i) {
    auto v = Neu<SplitView>();
    v->SetWidth(140);
    v->SetHeight(80);
    v->SetDisplayMode(arten[i]);
    // The last view docks its pane on the right, so the picture covers that side too; the others
    // dock left.
    v->SetPanePlacement(i == 3 ? SplitViewPanePlacement::Right : SplitViewPanePlacement::Left);
    v->SetOpenPaneLength(90);
    v->SetCompactPaneLength(20);
    v->SetPaneBackground(Farbe(60, 90, 200));
    auto inhalt = Neu<Border>();
    inhalt->SetBackground(Farbe(230, 200, 120));
    inhalt->SetChild(Flaeche(30, 30, Farbe(200, 60, 60)));
    v->SetContent(inhalt);
    v->SetPane(Flaeche(10, 10, Farbe(250, 250, 250)));
    ansichten.push_back(v);
    Setze(*wurzelInhalt, v, 10 + (i % 2) * 150, 10 + (i / 2) * 90);
  }
  auto wurzel = Fensterwurzel::Erzeuge(wurzelInhalt);
  Testfenster t(wurzel, 310, 190);
  t.Eingabe();
  ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 310, 190));
  // Opened after a layout in the closed state, so the panes move instead of starting out open.
  for (const auto& v : ansichten)
    v->SetIsPaneOpen(true);
  t.Eingabe().Takt(1000);
  t.Eingabe().Takt(1041);  // etwa halb offen
  ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 310, 190));
  // Asks the first view; the other three are covered by the picture comparison.
  ASSERT_TRUE(ansichten[0]->Bewegt());
  t.Bild();
  VergleicheMitGold("teilung_halb_offen", t);
}

// Eine Navigationsleiste mit Zurückknopf, Titel, zwei Werkzeugknöpfen (Sinnbild und Text) und „…“.
TEST(Reiterbilder, NavigationsleisteMitWerkzeugen) {
  // Unlike the coloured blocks above, this picture contains text, and the call comes before the
  // first control is made.
  Textanzeige::TrageEin();
  auto wurzelInhalt = Neu<Canvas>();
  auto n = Neu<NavigationPage>();
  n->SetWidth(380);
  n->SetHeight(120);
  n->SetBarBackground(Farbe(225, 230, 240));
  TextElement::SetForeground(*n, Farbe(20, 20, 30));
  // An empty page goes underneath, so that the page pushed later has one to return to and the bar
  // shows its back button.
  auto unten = Neu<ContentPage>();
  (void)n->PushAsync(unten);
  auto seite = Neu<ContentPage>();
  seite->SetTitle("Einstellungen");
  seite->SetContent(Ref<VelmorObject>(Flaeche(60, 30, Farbe(200, 60, 60))));
  // Primary and Default become the two buttons, Secondary goes behind “…”. The tuples must share
  // one type for the list to deduce, hence GeometrieRef() for no icon, where a plain nullptr would
  // not compile.
  for (const auto& [text, reihe, sinnbild] :
       {std::tuple{"Speichern", ToolbarItemOrder::Primary, Symbole::Speichern()},
        std::tuple{"Neu", ToolbarItemOrder::Default, GeometrieRef()},
        std::tuple{"Drucken", ToolbarItemOrder::Secondary, GeometrieRef()}}) {
    auto e = Neu<ToolbarItem>();
    e->Text = text;
    e->Order = reihe;
    e->Icon = sinnbild;
    seite->ToolbarItems().Add(e);
  }
  (void)n->PushAsync(seite);
  Setze(*wurzelInhalt, n, 10, 10);
  auto wurzel = Fensterwurzel::Erzeuge(wurzelInhalt);
  Testfenster t(wurzel, 400, 140);
  ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 400, 140));
  t.Bild();
  VergleicheMitGold("navigationsleiste", t);
}

// Eine Auswahlleiste mit dem Strich unter dem gewählten zweiten Eintrag.
TEST(Reiterbilder, AuswahlleisteMitStrich) {
  Textanzeige::TrageEin();
  auto wurzelInhalt = Neu<Canvas>();
  auto l = Neu<SelectorBar>();
  // The accent colour is set on the bar itself, so the stroke in the picture does not follow the
  // theme.
  l->Resources().Setze(&ThemeFarben::Akzent, Farbe(30, 110, 220));
  TextElement::SetForeground(*l, Farbe(20, 20, 30));
  for (const char* text : {"Alle", "Ungelesen", "Markiert"}) {
    auto e = Neu<SelectorBarItem>();
    e->SetText(text);
    l->Items().Add(e);
  }
  // Just the first entry gets an icon, so the picture shows entries with and without one.
  l->Eintrag(0)->SetIcon(Symbole::Ordner());
  // Must come after the entries are added, since the bar rejects an entry that is not its own.
  l->SetSelectedItem(l->Eintrag(1));
  Setze(*wurzelInhalt, l, 10, 10);
  auto wurzel = Fensterwurzel::Erzeuge(wurzelInhalt);
  Testfenster t(wurzel, 320, 60);
  ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 320, 60));
  t.Bild();
  VergleicheMitGold("auswahlleiste", t);
}

// Eine Pfadleiste, deren erste zwei Einträge in „…“ zusammengeklappt sind.
TEST(Reiterbilder, PfadleisteZusammengeklappt) {
  Textanzeige::TrageEin();
  auto wurzelInhalt = Neu<Canvas>();
  auto p = Neu<BreadcrumbBar>();
  // At a width of 200 the four entries do not all fit, which makes the bar fold the front ones.
  p->SetWidth(200);
  p->SetHeight(30);
  TextElement::SetForeground(*p, Farbe(20, 20, 30));
  auto quelle = Neu<ObservableCollection>();
  for (const char* text : {"home", "anna", "projekte", "velmor"})
    quelle->Add(Neu<Zeichenkette>(text));
  p->SetItemsSource(quelle);
  Setze(*wurzelInhalt, p, 10, 10);
  auto wurzel = Fensterwurzel::Erzeuge(wurzelInhalt);
  Testfenster t(wurzel, 220, 50);
  ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 220, 50));
  // Checks just that something is folded; that it is two entries is held by the picture.
  ASSERT_GT(p->Zusammengeklappt(), 0);
  t.Bild();
  VergleicheMitGold("pfadleiste_geklappt", t);
}

}  // namespace
}  // namespace velmor::ui::test
