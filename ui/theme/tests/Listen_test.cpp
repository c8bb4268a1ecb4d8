// Listenzeilen unter dem Thema mit echten Einträgen im Testfenster, Zeiger über dessen
// Eingabeverwaltung und Zeit auf seiner lenkbaren Uhr: Fläche, Marke und Text je Zustand, das
// Gleiten der Fläche, ungültige Masse, Ecken und Ränder, die Akzentregel.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "base/Uhr.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/items/ComboBox.h"
#include "ui/controls/items/ComboBoxItem.h"
#include "ui/controls/items/ListBoxItem.h"
#include "ui/controls/items/Selector.h"
#include "ui/controls/menus/Menu.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Border.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/Expander.h"
#include "ui/core/GroupBox.h"
#include "ui/core/LenkbareUhr.h"
#include "ui/core/Popup.h"
#include "ui/layout/DockPanel.h"
#include "ui/theme/Klar.h"
#include "ui/theme/KlarGlyphe.h"
#include "ui/theme/KlarListen.h"
#include "ui/theme/tests/Themenbuehne.h"

namespace velmor::ui::test {
namespace {

// Die Zeile ist das dritte Kind der Wurzel: Fläche, Marke, Zeile, Fokusrahmen.
FrameworkElement* Zeile(Control& c) {
  // The index follows the order of the template's children and the cast is unchecked, so a
  // template change that reorders them has to change this number too.
  return static_cast<FrameworkElement*>(c.TemplateWurzel()->GetVisualChild(2).get());
}

// Every case starts from a fresh stage, puts the entry into its state and lets the transitions
// finish, so that end values are compared and not colours on their way. Surface, text and mark are
// checked independently because a disabled selected entry loses the first two but keeps the mark.
TEST(Listenzeile, ZustaendeGegenFlaecheMarkeUndText) {
  struct Fall {
    const char* Name;
    bool Klapp, Gewaehlt, Ueber, Markiert, Aus;
    S Flaeche;  // nullptr: keine; Durchsichtig gesondert
    // A transparent surface is a real brush and differs from having none. True therefore asks for
    // the shared brush object itself, while a null key with false asks for no colour.
    bool Leer;  // durchsichtig
    S Text;     // nullptr: der eigene Vordergrund
    bool Marke;
  };
  const Fall faelle[] = {
      {"ruhig", false, false, false, false, false, nullptr, true, nullptr, false},
      {"darueber", false, false, true, false, false, &ThemeFarben::ZeileUeber, false, nullptr, false},
      {"gewaehlt", false, true, false, false, false, &ThemeFarben::ZeileGewaehlt, false,
       &ThemeFarben::ZeileGewaehltText, true},
      {"gewaehlt darueber", false, true, true, false, false, &ThemeFarben::ZeileGewaehltUeber, false,
       &ThemeFarben::ZeileGewaehltText, true},
      {"gewaehlt gesperrt", false, true, false, false, true, nullptr, false, nullptr, true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    Buehne b;
    // Both branches are brought to the common base type, which the rest of the loop works with.
    Ref<ListBoxItem> e = f.Klapp ? Ref<ListBoxItem>(Neu<ComboBoxItem>()) : Neu<ListBoxItem>();
    e->SetContent(Neu<TextBlock>());
    // A colour set in the test itself, so that it shows whether the template leaves the entry's
    // own foreground alone or puts a theme colour over it.
    TextElement::SetForeground(*e, Klar::Pinsel(0xFF445566));
    b.B.Lege(e, 10, 10, 200, 32);
    EXPECT_EQ(e->Template(), KlarListen::EintragVorlage());
    if (f.Gewaehlt)
      e->SetValue(Selector::IsSelectedProperty, true);
    if (f.Ueber)
      b.B.Beweg(50, 20);
    if (f.Aus)
      e->SetIsEnabled(false);
    // Hovering and disabling start transitions; reading the brush before they end would give an
    // intermediate colour.
    b.Auslaufen();
    auto flaeche = Teil<Border>(*e, "PART_Flaeche");
    auto marke = Teil<Border>(*e, "PART_Auswahl");
    ASSERT_TRUE(flaeche && marke);
    if (f.Leer)
      EXPECT_EQ(flaeche->Background(), ListBoxItem::Durchsichtig());
    else
      EXPECT_EQ(FarbeVon(flaeche->Background()), Soll(f.Flaeche));
    // Read at the row inside the template, since the entry itself keeps the foreground that was
    // set on it. The selected text colour takes effect further down the tree.
    EXPECT_EQ(FarbeVon(TextElement::GetForeground(*Zeile(*e))),
              f.Text ? Soll(f.Text) : Color::FromArgb(0xFF, 0x44, 0x55, 0x66));
    // Hidden, not Collapsed: the mark is invisible in unselected rows but keeps its 3 by 16, which
    // the next two checks confirm in every case.
    EXPECT_EQ(marke->Visibility(), f.Marke ? Visibility::Visible : Visibility::Hidden);
    EXPECT_EQ(marke->Width(), 3);
    EXPECT_EQ(marke->Height(), 16);
  }
}

// Selected from the start, so that the transition runs between two theme colours and both ends can
// be named.
TEST(Listenzeile, FlaecheGleitetUeber83ms) {
  Buehne b;
  auto e = Neu<ListBoxItem>();
  e->SetValue(Selector::IsSelectedProperty, true);
  b.B.Lege(e, 10, 10, 200, 32);
  b.Auslaufen();
  auto flaeche = Teil<Border>(*e, "PART_Flaeche");
  ASSERT_TRUE(flaeche);
  ASSERT_EQ(FarbeVon(flaeche->Background()), Soll(&ThemeFarben::ZeileGewaehlt));
  b.B.Beweg(50, 20);
  // The step of 0 ms lets the transition begin at the present time of the clock. After 40 of 83 ms
  // the colour must differ from both ends; after 40 + 50 = 90 ms it must have arrived.
  b.Vergehe(0);
  b.Vergehe(40);
  const auto mitte = FarbeVon(flaeche->Background());
  EXPECT_NE(mitte, Soll(&ThemeFarben::ZeileGewaehlt));
  EXPECT_NE(mitte, Soll(&ThemeFarben::ZeileGewaehltUeber));
  b.Vergehe(50);
  EXPECT_EQ(FarbeVon(flaeche->Background()), Soll(&ThemeFarben::ZeileGewaehltUeber));
}

// Negative, NaN and infinite widths fall back to 3. Zero is a valid width and hides the mark even
// though the entry is selected, and 6 is taken as it stands.
TEST(Listenzeile, MarkenbreiteUngueltigOderNull) {
  struct Fall {
    double Wert, Breite;
    Visibility Sichtbar;
  };
  const Fall faelle[] = {{-1, 3, Visibility::Visible},
                         {kNaN, 3, Visibility::Visible},
                         {0, 0, Visibility::Hidden},
                         {INFINITY, 3, Visibility::Visible},
                         {6, 6, Visibility::Visible}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Wert);
    Buehne b;
    auto e = Neu<ListBoxItem>();
    e->Resources().Setze(&ThemeMasse::MarkeBreite, f.Wert);
    // An invalid height in every case, which must fall back to 16 whatever happens to the width.
    e->Resources().Setze(&ThemeMasse::MarkeHoehe, -2.0);
    e->SetValue(Selector::IsSelectedProperty, true);
    b.B.Lege(e, 10, 10, 200, 32);
    b.Vergehe(1);
    auto marke = Teil<Border>(*e, "PART_Auswahl");
    ASSERT_TRUE(marke);
    EXPECT_EQ(marke->Width(), f.Breite);
    EXPECT_EQ(marke->Height(), 16);
    // The corner radius is half of the width that is really used: 1.5 for 3, 3 for 6 and 0 for 0.
    // An invalid width thus does not reach the corners.
    EXPECT_EQ(marke->CornerRadius().TopLeft, f.Breite / 2);
    EXPECT_EQ(marke->Visibility(), f.Sichtbar);
  }
}

// A value counts as a whole or not at all. One NaN or negative corner discards the three good ones
// too, so no mixture of own and default corners arises. A corner that is merely too large is cut
// back by itself: 5000 becomes 1000 and 5, 6, 7 stay.
TEST(Listenregeln, RadiusUndAbstandFallenGanzZurueck) {
  struct Fall {
    std::optional<ui::CornerRadius> Wert;
    ui::CornerRadius Soll;
  };
  const Fall faelle[] = {{std::nullopt, {1, 2, 3, 4}},
                         {ui::CornerRadius{5, kNaN, 5, 5}, {1, 2, 3, 4}},
                         {ui::CornerRadius{5, 5, -1, 5}, {1, 2, 3, 4}},
                         {ui::CornerRadius{5, 6, 7, 5000}, {5, 6, 7, 1000}}};
  for (const auto& f : faelle) {
    // A bare control outside any stage, so that nothing but its own resources can supply the key.
    // In the first case there is none and the fallback must appear.
    auto c = Neu<Control>();
    if (f.Wert)
      c->Resources().Setze(&ThemeMasse::ZeileRadius, *f.Wert);
    // The fallback has four different numbers, so swapped corners would be noticed.
    EXPECT_EQ(KlarListen::Radius(*c, ThemeMasse::ZeileRadius, 1, 2, 3, 4), f.Soll);
  }
  auto c = Neu<Control>();
  // One infinite edge rejects the whole distance, and 8, 7, 6, 5 comes back. The second value is
  // valid and returns unchanged, edge by edge.
  c->Resources().Setze(&ThemeMasse::ZeileAbstand, Thickness{1, INFINITY, 1, 1});
  EXPECT_EQ(KlarListen::Abstand(*c, ThemeMasse::ZeileAbstand, 8, 7, 6, 5), (Thickness{8, 7, 6, 5}));
  c->Resources().Setze(&ThemeMasse::ZeileAbstand, Thickness{1, 2, 3, 4});
  EXPECT_EQ(KlarListen::Abstand(*c, ThemeMasse::ZeileAbstand, 8, 7, 6, 5), (Thickness{1, 2, 3, 4}));
}

// Three conditions must hold together: the entry is selected, it is enabled, and its selection
// colour equals the accent in all four channels. Each false row of the table breaks exactly one of
// them.
TEST(Listenregeln, AufAkzentNurBeiGleicherVollfarbe) {
  struct Fall {
    std::uint32_t Gewaehlt, Akzent;
    bool Auswahl, Frei, Soll;
  };
  const Fall faelle[] = {{0xFF0078D4, 0xFF0078D4, true, true, true},
                         {0xFF0078D4, 0xFE0078D4, true, true, false},  // Alpha zählt
                         {0xFF0078D4, 0xFF0078D4, false, true, false},
                         {0xFF0078D4, 0xFF0078D4, true, false, false}};
  for (const auto& f : faelle) {
    auto c = Neu<ListBoxItem>();
    // Both colours are set on the entry itself, which needs no stage and no theme for this
    // question.
    c->Resources().Setze(&ThemeFarben::ZeileGewaehlt, Klar::Pinsel(f.Gewaehlt));
    c->Resources().Setze(&Farben::Akzent, Klar::Pinsel(f.Akzent));
    c->SetValue(Selector::IsSelectedProperty, f.Auswahl);
    c->SetIsEnabled(f.Frei);
    EXPECT_EQ(KlarListen::AufAkzent(*c), f.Soll) << std::hex << f.Akzent;
  }
}

// The header lies on the side from which the content unfolds: at the bottom for Up, at the top for
// Down. Right is treated like Down. The arrow turns with the state, and for Up it points the other
// way round than for Down.
TEST(Karte, RichtungenUndZuklappen) {
  struct Fall {
    ExpandDirection Richtung;
    bool Auf;
    GlyphenForm Pfeil;
    ui::Dock Kopfseite;
    ui::CornerRadius KopfEcken;
    Thickness FlaechenRand;
  };
  // The radius given to the expander. It shows on all four header corners while closed; open, the
  // table expects 4 on the outer corners and 0 towards the surface, because header and surface
  // then form one outline.
  const ui::CornerRadius eigen{7, 7, 7, 7};
  // The last column leaves out the edge next to the header, so that no line is drawn between the
  // two. For Down that is the top edge, giving 1, 0, 1, 1; for Up the bottom edge. This does not
  // depend on whether the card is open.
  const Fall faelle[] = {
      {ExpandDirection::Down, true, GlyphenForm::PfeilOben, ui::Dock::Top, {4, 4, 0, 0}, {1, 0, 1, 1}},
      {ExpandDirection::Down, false, GlyphenForm::PfeilUnten, ui::Dock::Top, eigen, {1, 0, 1, 1}},
      {ExpandDirection::Up, true, GlyphenForm::PfeilUnten, ui::Dock::Bottom, {0, 0, 4, 4}, {1, 1, 1, 0}},
      {ExpandDirection::Up, false, GlyphenForm::PfeilOben, ui::Dock::Bottom, eigen, {1, 1, 1, 0}},
      {ExpandDirection::Right, true, GlyphenForm::PfeilOben, ui::Dock::Top, {4, 4, 0, 0}, {1, 0, 1, 1}},
  };
  for (const auto& f : faelle) {
    // Packs direction and state into one number, with the state as its last digit.
    SCOPED_TRACE(static_cast<int>(f.Richtung) * 10 + f.Auf);
    Buehne b;
    auto e = Neu<Expander>();
    e->SetValue(Expander::ExpandDirectionProperty, f.Richtung);
    e->SetValue(Expander::IsExpandedProperty, f.Auf);
    e->SetCornerRadius(eigen);
    e->SetContent(Neu<TextBlock>());
    b.B.Lege(e, 10, 10, 300, 200);
    b.Vergehe(1);
    EXPECT_EQ(e->Template(), KlarListen::KartenVorlage());
    auto kopfzeile = Teil<Border>(*e, "PART_Kopfzeile");
    ASSERT_TRUE(kopfzeile);
    // Surface and arrow are reached by position: the surface is the root's second child, the arrow
    // the first child of the panel inside the header. The casts trust that order.
    auto* wurzel = e->TemplateWurzel().get();
    auto* flaeche = static_cast<Border*>(wurzel->GetVisualChild(1).get());
    auto* reihe = static_cast<DockPanel*>(kopfzeile->Child().get());
    auto* pfeil = static_cast<KlarGlyphe*>(reihe->GetVisualChild(0).get());
    EXPECT_EQ(pfeil->Form(), f.Pfeil);
    EXPECT_EQ(DockPanel::GetDock(kopfzeile.get()), f.Kopfseite);
    EXPECT_EQ(kopfzeile->CornerRadius(), f.KopfEcken);
    EXPECT_EQ(flaeche->BorderThickness(), f.FlaechenRand);
    // Collapsed takes no room, so a closed card consists of its header alone.
    EXPECT_EQ(flaeche->Visibility(), f.Auf ? Visibility::Visible : Visibility::Collapsed);
    EXPECT_EQ(FarbeVon(kopfzeile->Background()), Soll(&Farben::Flaeche));
  }
  // Ein Druck auf die Kopfzeile klappt auf.
  Buehne b;
  // No direction, no radius and no content here; the expander starts closed. Press and release hit
  // the same point in the header, 20 below the card's top edge.
  auto e = b.B.Lege(Neu<Expander>(), 10, 10, 300, 200);
  b.Vergehe(1);
  b.B.Drueck(50, 30);
  b.B.Lass(50, 30);
  EXPECT_TRUE(e->GetValue(Expander::IsExpandedProperty));
}

// The padding of 12 is not set in the test and so must come from the theme. The header part is the
// first child of the template's root and carries the weight itself.
TEST(Gruppenrahmen, UeberschriftHalbfett) {
  Buehne b;
  auto g = Neu<GroupBox>();
  g->SetContent(Neu<TextBlock>());
  b.B.Lege(g, 10, 10, 300, 200);
  b.Vergehe(1);
  EXPECT_EQ(g->Template(), KlarListen::GruppenVorlage());
  auto* kopf = g->TemplateWurzel()->GetVisualChild(0).get();
  EXPECT_EQ(kopf->GetValue(TextElement::FontWeightProperty), 600);
  EXPECT_EQ(g->Padding(), (Thickness{12, 12, 12, 12}));
}

// Follows one surface through its states and shows which wins: open goes to the pressed colour, an
// own background replaces the resting colour, and disabled replaces even the own background.
TEST(Klappfeld, GesperrtOffenUndEigenerHintergrund) {
  Buehne b;
  auto k = Neu<ComboBox>();
  k->Items().Add(Neu<TextBlock>());
  b.B.Lege(k, 10, 10, 200, 32);
  b.Vergehe(1);
  EXPECT_EQ(k->Template(), KlarListen::KlappfeldVorlage());
  auto flaeche = Teil<Border>(*k, "PART_Flaeche");
  auto liste = Teil<Border>(*k, "PART_Liste");
  auto popup = Teil<Popup>(*k, "PART_Popup");
  ASSERT_TRUE(flaeche && liste && popup);
  EXPECT_EQ(FarbeVon(flaeche->Background()), Soll(&Farben::Flaeche));
  EXPECT_EQ(popup->VerticalOffset(), 4);
  EXPECT_EQ(liste->GetValue(FrameworkElement::MinWidthProperty), 0);
  EXPECT_EQ(liste->CornerRadius(), (ui::CornerRadius{8, 8, 8, 8}));  // „Theme.KlappRadius“ im hellen Thema

  // Opening starts a transition. After 40 ms the pressed colour must not be reached yet, after 90
  // ms it must be.
  k->SetIsDropDownOpen(true);
  b.Vergehe(0);
  b.Vergehe(40);
  EXPECT_NE(FarbeVon(flaeche->Background()), Soll(&Farben::FlaecheGedrueckt));
  b.Vergehe(50);
  EXPECT_EQ(FarbeVon(flaeche->Background()), Soll(&Farben::FlaecheGedrueckt));
  // Closed again before the own background is judged, since the open state would put its pressed
  // colour on the surface.
  k->SetIsDropDownOpen(false);
  k->SetBackground(Klar::Pinsel(0xFF203040));
  b.Auslaufen();
  EXPECT_EQ(FarbeVon(flaeche->Background()), Color::FromArgb(0xFF, 0x20, 0x30, 0x40));
  k->SetIsEnabled(false);
  b.Auslaufen();
  EXPECT_EQ(FarbeVon(flaeche->Background()), Soll(&Farben::FlaecheAus));

  // Ein Radius mit einer ungültigen Ecke gibt allen vier die Vorgabe.
  auto zwei = Neu<ComboBox>();
  // The key is set before the field is placed, so the first build of the template already meets
  // the invalid radius.
  zwei->Resources().Setze(&ThemeMasse::KlappRadius, ui::CornerRadius{2, -1, 2, 2});
  b.B.Lege(zwei, 10, 60, 200, 32);
  b.Vergehe(1);
  EXPECT_EQ(Teil<Border>(*zwei, "PART_Liste")->CornerRadius(), (ui::CornerRadius{8, 8, 8, 8}));
}

TEST(Menueeintrag, RolleGesperrtUndText) {
  Buehne b;
  auto m = Neu<MenuItem>();
  m->SetHeader(Neu<TextBlock>());
  b.B.Lege(m, 10, 10, 200, 32);
  b.Vergehe(1);
  EXPECT_EQ(m->Template(), KlarListen::MenueVorlage());
  // Taken by position from the template, as the first child of its root, and used again after the
  // entry is disabled.
  auto* flaeche = static_cast<Border*>(m->TemplateWurzel()->GetVisualChild(0).get());
  // Allein ist er ein Eintrag eines Untermenüs.
  EXPECT_EQ(m->Role(), MenuItemRole::SubmenuItem);
  EXPECT_EQ(flaeche->Margin(), (Thickness{4, 2, 4, 2}));
  EXPECT_EQ(flaeche->Background(), ListBoxItem::Durchsichtig());
  auto* reihe = static_cast<UIElement*>(flaeche->Child().get());
  // The text colour is set on the row inside the surface. Disabling changes this colour, while the
  // surface keeps the same transparent brush object.
  EXPECT_EQ(FarbeVon(TextElement::GetForeground(*reihe)), Soll(&Farben::TextPrimaer));
  m->SetIsEnabled(false);
  b.Auslaufen();
  EXPECT_EQ(FarbeVon(TextElement::GetForeground(*reihe)), Soll(&Farben::TextAus));
  EXPECT_EQ(flaeche->Background(), ListBoxItem::Durchsichtig());
  // In der Menüleiste wechselt die Rolle und mit ihr der Rand.
  auto leiste = Neu<Menu>();
  auto oben = Neu<MenuItem>();
  // Put into the menu before the menu is placed, so the layout below already builds the entry with
  // its role in the bar.
  leiste->Items().Add(oben);
  b.B.Lege(leiste, 10, 60, 300, 32);
  b.Vergehe(1);
  // Stops here if the role is wrong, because the margins that follow depend on it.
  ASSERT_EQ(oben->Role(), MenuItemRole::TopLevelItem);
  // Kept across the next role change and read again there without a new lookup: the entry must
  // adapt its existing parts, not build its template anew.
  auto* obenFlaeche = static_cast<Border*>(oben->TemplateWurzel()->GetVisualChild(0).get());
  EXPECT_EQ(obenFlaeche->Margin(), (Thickness{2, 0, 2, 0}));
  // A child turns the entry from an item into a header. Both roles of the menu bar share the
  // margin 2, 0, 2, 0, unlike the 4, 2, 4, 2 of an entry in a submenu.
  oben->Items().Add(Neu<MenuItem>());
  b.Vergehe(1);
  EXPECT_EQ(oben->Role(), MenuItemRole::TopLevelHeader);
  EXPECT_EQ(obenFlaeche->Margin(), (Thickness{2, 0, 2, 0}));
}

}  // namespace
}  // namespace velmor::ui::test
