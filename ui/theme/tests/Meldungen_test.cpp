// Benachrichtigungskarte, Snackbar, Ergänzungs- und Suchfeld unter dem Thema: echte Steuerelemente
// im Testfenster, Klicks und Fokus über dessen Eingabeverwaltung. Kennfarben je Art, die Nachricht,
// die ohne neuen Bau erscheint, Ecken mit und ohne Schlüssel, die umgekehrten Farben der Snackbar
// je Theme, der Rahmen des Suchfelds nach dem Fokus und die Seite der Lupe.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/basic/ProgressBar.h"
#include "ui/controls/basic/ProgressRing.h"
#include "ui/controls/basic/RadioButton.h"
#include "ui/controls/calendar/Calendar.h"
#include "ui/controls/calendar/Kalenderzellen.h"
#include "ui/controls/dialogs/DetailsAnsicht.h"
#include "ui/controls/dialogs/Dialogkarte.h"
#include "ui/controls/items/AutoCompleteBox.h"
#include "ui/controls/items/SearchBox.h"
#include "ui/controls/pickers/Segmentfeld.h"
#include "ui/controls/popups/Benachrichtigung.h"
#include "ui/controls/popups/Card.h"
#include "ui/controls/text/SelectableTextBlock.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Border.h"
#include "ui/core/DispatcherTimer.h"
#include "ui/core/Expander.h"
#include "ui/core/Popup.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/Grid.h"
#include "ui/layout/StackPanel.h"
#include "ui/theme/Klar.h"
#include "ui/theme/KlarGlyphe.h"
#include "ui/theme/KlarVorlagen.h"
#include "ui/theme/tests/Themabild.h"
#include "ui/theme/tests/Themenbuehne.h"

namespace velmor::ui::test {
namespace {

// Asks one particular theme directly, without stage or tree, which makes it usable where a test
// switches between themes. A missing key leaves p null and gives no colour.
std::optional<Color> In(const Ref<Theme>& theme, S k) {
  PinselRef p;
  theme->Resources().TryGet(k, p);
  return FarbeVon(p);
}

// Wurzel der Karte: Grid aus Karte und Fokusrahmen; die Karte hält das Gitter aus Balken, Texten
// und Schliessknopf.
Border& Karte(Control& c) {
  return static_cast<Border&>(*c.TemplateWurzel()->GetVisualChild(0));
}
// Second step of a path by position: the grid inside the card has the bar as its first child and
// the column of texts as its second. The template must have been built, and reordering its
// children breaks these helpers.
Border& Balken(Control& c) {
  return static_cast<Border&>(*Karte(c).Child()->GetVisualChild(0));
}
// Index 0 is the title, 1 the message. Both exist even when the message is empty; it is then
// merely collapsed.
TextBlock& Zeile(Control& c, int i) {
  return static_cast<TextBlock&>(*Karte(c).Child()->GetVisualChild(1)->GetVisualChild(i));
}

// Ein Theme nur mit den Stilen, ohne jeden Schlüssel.
Ref<Theme> NurStile() {
  // Gives controls their templates but no colours and no measures, so whatever a template shows
  // under it is its own fallback value. Every call returns a new theme.
  auto t = Neu<Theme>("Leer");
  KlarVorlagen::Trage(*t);
  return t;
}

// All properties are set before the card is placed, so the first build already sees them. The
// empty message is the default because several tests start from a card that shows only its title.
Ref<NotificationCard> NeueKarte(Buehne& b, NotificationType art, const std::string& nachricht = "") {
  auto k = Neu<NotificationCard>();
  k->SetTitle("Gespeichert");
  k->SetMessage(nachricht);
  k->SetNotificationType(art);
  return b.B.Lege(k, 10, 10, 300, 80);
}

TEST(Benachrichtigung, KennfarbeJeArtUndSofortigerWechsel) {
  struct Fall {
    NotificationType Art;
    S Farbe;
  };
  // The last value names no kind of its own. It must fall back to the accent colour instead of
  // leaving the bar without one.
  const Fall faelle[] = {{NotificationType::Information, &Farben::Akzent},
                         {NotificationType::Success, &Farben::Erfolg},
                         {NotificationType::Warning, &Farben::Warnung},
                         {NotificationType::Error, &Farben::Kritisch},
                         {static_cast<NotificationType>(9), &Farben::Akzent}};
  Buehne b;
  auto k = NeueKarte(b, NotificationType::Information);
  ASSERT_EQ(k->GetValue(Control::TemplateProperty), KlarVorlagen::NotificationCardVorlage());
  EXPECT_EQ(k->GetValue(FrameworkElement::MinWidthProperty), 240);
  // Remembered to prove at the end that four changes of kind altered the existing bar and did not
  // rebuild the tree.
  const Visual* wurzel = k->TemplateWurzel().get();
  for (const auto& f : faelle) {
    SCOPED_TRACE(static_cast<int>(f.Art));
    EXPECT_EQ(FarbeVon(KlarVorlagen::Kennfarbe(*k, f.Art)), Soll(f.Farbe));
    // The unknown value is given to the colour function alone and never set on the card.
    if (static_cast<int>(f.Art) > 3)
      continue;
    // Ohne Vergehen der Uhr: der Balken wechselt sofort.
    k->SetNotificationType(f.Art);
    EXPECT_EQ(FarbeVon(Balken(*k).Background()), Soll(f.Farbe));
  }
  EXPECT_EQ(Balken(*k).Width(), 4);
  EXPECT_EQ(Balken(*k).CornerRadius(), (ui::CornerRadius{2, 2, 2, 2}));
  EXPECT_EQ(k->TemplateWurzel().get(), wurzel);
}

TEST(Benachrichtigung, NachrichtErscheintOhneNeuenBau) {
  Buehne b;
  auto k = NeueKarte(b, NotificationType::Success);
  // These references stay valid during the test only because the tree is kept when the message
  // changes, and the comparison of the roots below checks just that.
  TextBlock& titel = Zeile(*k, 0);
  TextBlock& nachricht = Zeile(*k, 1);
  EXPECT_EQ(titel.Text(), "Gespeichert");
  EXPECT_EQ(titel.GetValue(TextElement::FontWeightProperty), 600);
  EXPECT_EQ(nachricht.GetValue(Visual::VisibilityProperty), Visibility::Collapsed);
  // The height of the text column with the title alone. Once the message is visible it must be
  // larger, which shows that the line takes part in the layout and is not only marked visible.
  const double hoehe = Karte(*k).Child()->GetVisualChild(1)->Lage().Height;
  const Visual* wurzel = k->TemplateWurzel().get();
  k->SetMessage("Die Datei „a.txt“ liegt jetzt im Ordner.");
  b.B.Layout();
  EXPECT_EQ(k->TemplateWurzel().get(), wurzel);
  EXPECT_EQ(nachricht.GetValue(Visual::VisibilityProperty), Visibility::Visible);
  EXPECT_EQ(nachricht.Text(), "Die Datei „a.txt“ liegt jetzt im Ordner.");
  EXPECT_EQ(FarbeVon(nachricht.GetValue(TextElement::ForegroundProperty)), Soll(&Farben::TextSekundaer));
  EXPECT_GT(Karte(*k).Child()->GetVisualChild(1)->Lage().Height, hoehe);
  // An empty message collapses its line again without a layout run in between, since the
  // visibility follows the property directly.
  k->SetMessage("");
  EXPECT_EQ(nachricht.GetValue(Visual::VisibilityProperty), Visibility::Collapsed);
}

TEST(Benachrichtigung, SchliessknopfUndRand) {
  struct Fall {
    const char* Name;
    bool Leer;
    std::optional<ui::CornerRadius> Radius;
    std::optional<bool> Schatten;
    ui::CornerRadius SollRadius;
    double Unten;
  };
  // The bottom edge is 2 where the theme's shadow key applies and 1 where the key is missing or
  // false. The radius of 8 holds with and without the theme, so the template brings the same value
  // as its fallback.
  const Fall faelle[] = {
      {"Thema", false, {}, {}, {8, 8, 8, 8}, 2},
      {"ohne Schlüssel", true, {}, {}, {8, 8, 8, 8}, 1},
      {"eigener Radius, ohne Schatten", false, ui::CornerRadius{3, 4, 5, 6}, false, {3, 4, 5, 6}, 1},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    Buehne b;
    // The keys are set on the root before the card exists; the card finds them by looking up the
    // tree.
    auto& r = b.B.Wurzel->Resources();
    if (f.Leer)
      b.B.Wurzel->SetTheme(NurStile());
    if (f.Radius)
      r.Setze(&ThemeMasse::BenachrichtigungRadius, *f.Radius);
    if (f.Schatten)
      r.Setze(&ThemeMasse::KlappknopfKlappeSchatten, *f.Schatten);
    auto k = NeueKarte(b, NotificationType::Warning);
    EXPECT_EQ(Karte(*k).CornerRadius(), f.SollRadius);
    EXPECT_EQ(Karte(*k).BorderThickness(), (Thickness{1, 1, 1, f.Unten}));
    EXPECT_EQ(Karte(*k).Padding(), (Thickness{12, 12, 12, 12}));
    if (!f.Leer) {
      EXPECT_EQ(FarbeVon(Karte(*k).Background()), Soll(&ThemeFarben::KlappknopfKlappeFlaeche));
      EXPECT_EQ(FarbeVon(Karte(*k).BorderBrush()), Soll(&ThemeFarben::KlappknopfKlappeRand));
    } else {
      // For the surface there is no fallback colour: without the key the card has no background at
      // all.
      EXPECT_EQ(Karte(*k).Background(), nullptr);
    }

    auto zu = Teil<Button>(*k, NotificationCard::kSchliessen);
    ASSERT_TRUE(zu);
    // The named template part and the accessor must deliver the same object.
    EXPECT_EQ(zu.get(), k->Schliessteil().get());
    EXPECT_EQ(zu->Style(), KlarVorlagen::LeistenknopfStil());
    EXPECT_EQ(zu->AutomationDaten().Name(), "Schliessen");
    // Negative margins pull the button into the padding of 12: the top keeps 12 - 4 = 8 and the
    // right side 12 - 6 = 6.
    EXPECT_EQ(zu->Margin(), (Thickness{8, -4, -6, 0}));
    int geschlossen = 0, geklickt = 0;
    k->Schliessrueckruf = [&] { ++geschlossen; };
    // Listens on the card for a click rising from the button. The close button must call the
    // callback once and let no click event through, so a handler for clicks on the card does not
    // react to closing.
    k->AddHandler(ButtonBase::ClickEvent,
                  RoutedEventHandler<RoutedEventArgs>([&](VelmorObject&, RoutedEventArgs&) { ++geklickt; }));
    const graphics::Point p = MitteVon(*zu);
    b.B.Drueck(p.X, p.Y);
    b.B.Lass(p.X, p.Y);
    EXPECT_EQ(geschlossen, 1);
    EXPECT_EQ(geklickt, 0);
  }
}

TEST(Snackbar, UmgekehrteFarbenJeTheme) {
  // The expected colours are read from the theme of the current round. The light theme gives a
  // dark bar and the dark theme a light one, from the same two keys.
  for (const Ref<Theme>& theme : {Klar::Hell(), Klar::Dunkel()}) {
    // The comparison works by identity because Klar::Hell() returns the same theme object on each
    // call.
    SCOPED_TRACE(theme == Klar::Hell() ? "hell" : "dunkel");
    Buehne b;
    Textanzeige::TrageEin();
    b.B.Wurzel->SetTheme(theme);
    auto s = Neu<Snackbar>();
    s->SetMessage("Gelöscht");
    s->SetActionText("Rückgängig");
    b.B.Lege(s, 10, 10, 320, 48);
    ASSERT_EQ(s->GetValue(Control::TemplateProperty), KlarVorlagen::SnackbarVorlage());
    // The width of 320 used here lies between the two limits, so neither of them affects the test.
    EXPECT_EQ(s->GetValue(FrameworkElement::MinWidthProperty), 288);
    EXPECT_EQ(s->GetValue(FrameworkElement::MaxWidthProperty), 568);
    // Here the template's root is the border itself, unlike the notification card, where the
    // border is the root's first child.
    auto& rahmen = static_cast<Border&>(*s->TemplateWurzel());
    EXPECT_EQ(FarbeVon(rahmen.Background()), In(theme, &Farben::TextPrimaer));
    EXPECT_EQ(rahmen.CornerRadius(), (ui::CornerRadius{4, 4, 4, 4}));
    EXPECT_EQ(rahmen.Padding(), (Thickness{16, 6, 16, 6}));
    auto aktion = Teil<Button>(*s, Snackbar::kAktion);
    ASSERT_TRUE(aktion);
    EXPECT_EQ(aktion->GetValue(TextElement::FontWeightProperty), 600);
    EXPECT_EQ(FarbeVon(aktion->GetValue(TextElement::ForegroundProperty)),
              In(theme, &Farben::FensterHintergrund));
    // The message is the first child of the panel in the border; the action is found by its part
    // name.
    auto& nachricht = static_cast<TextBlock&>(*rahmen.Child()->GetVisualChild(0));
    EXPECT_EQ(nachricht.Text(), "Gelöscht");
    EXPECT_EQ(FarbeVon(nachricht.GetValue(TextElement::ForegroundProperty)),
              In(theme, &Farben::FensterHintergrund));
    // Hell und dunkel sind vertauscht: die Fläche der Snackbar ist die Textfarbe des Themas.
    EXPECT_NE(In(theme, &Farben::TextPrimaer), In(theme, &Farben::FensterHintergrund));
    // One press and one release at the same point must give exactly one call.
    int aktionen = 0;
    s->Aktionsrueckruf = [&] { ++aktionen; };
    const graphics::Point p = MitteVon(*aktion);
    b.B.Drueck(p.X, p.Y);
    b.B.Lass(p.X, p.Y);
    EXPECT_EQ(aktionen, 1);
  }
  Buehne b;
  // Set on the root before the bar is built. The own radius must replace the 4 that the loop above
  // expects from the theme.
  b.B.Wurzel->Resources().Setze(&ThemeMasse::SnackbarRadius, ui::CornerRadius{1, 1, 1, 1});
  auto s = b.B.Lege(Neu<Snackbar>(), 10, 10, 320, 48);
  EXPECT_EQ(static_cast<Border&>(*s->TemplateWurzel()).CornerRadius(), (ui::CornerRadius{1, 1, 1, 1}));
}

TEST(Suchfeld, RahmenFolgtDemFokusSofort) {
  Buehne b;
  auto s = b.B.Lege(Neu<SearchBox>(), 10, 10, 240, 32);
  // A second field whose one purpose is to take the focus away from the search field.
  auto anderes = b.B.Lege(Neu<TextBox>(), 10, 100, 240, 32);
  ASSERT_EQ(s->GetValue(Control::TemplateProperty), KlarVorlagen::SearchBoxVorlage());
  EXPECT_EQ(s->GetValue(FrameworkElement::MinHeightProperty), 32);
  auto& rahmen = static_cast<Border&>(*s->TemplateWurzel()->GetVisualChild(0));
  EXPECT_EQ(rahmen.CornerRadius(), (ui::CornerRadius{4, 4, 4, 4}));
  EXPECT_EQ(rahmen.BorderThickness(), (Thickness{1, 1, 1, 1}));
  EXPECT_EQ(FarbeVon(rahmen.Background()), Soll(&ThemeFarben::SuchfeldFlaeche));
  EXPECT_EQ(FarbeVon(rahmen.BorderBrush()), Soll(&ThemeFarben::SuchfeldRand));
  auto feld = Teil<TextBox>(*s, "PART_TextBox");
  ASSERT_TRUE(feld);
  // The click goes into the inner text box, which is what really receives the focus. The frame
  // belongs to the search box around it and has to learn of this.
  const graphics::Point p = MitteVon(*feld);
  b.B.Drueck(p.X, p.Y);
  b.B.Lass(p.X, p.Y);
  // Makes sure that the focus has arrived before the colour is judged; otherwise a failed click
  // would look like a wrong colour.
  ASSERT_TRUE(s->FeldFokussiert());
  EXPECT_EQ(FarbeVon(rahmen.BorderBrush()), Soll(&Farben::Akzent));
  const graphics::Point q = MitteVon(*anderes);
  b.B.Drueck(q.X, q.Y);
  b.B.Lass(q.X, q.Y);
  ASSERT_FALSE(s->FeldFokussiert());
  // Ohne Vergehen der Uhr: kein Übergang.
  EXPECT_EQ(FarbeVon(rahmen.BorderBrush()), Soll(&ThemeFarben::SuchfeldRand));

  auto lupe = Teil<PathIcon>(*s, "PART_Suchsymbol");
  ASSERT_TRUE(lupe);
  // The theme puts the magnifier on the right. The templates' own fallback is the left side, as
  // the next test shows with a theme without keys.
  EXPECT_EQ(DockPanel::GetDock(lupe.get()), Dock::Right);
  EXPECT_EQ(FarbeVon(lupe->GetValue(TextElement::ForegroundProperty)), Soll(&ThemeFarben::SuchsymbolFarbe));
  EXPECT_EQ(s->Popupteil()->VerticalOffset(), 4);
}

TEST(Suchfeld, LupeJeSeiteUndEcken) {
  struct Fall {
    const char* Name;
    bool Leer;
    std::optional<bool> Rechts;
    std::optional<ui::CornerRadius> Ecken;
    bool SollRechts;
    ui::CornerRadius SollEcken;
  };
  // The first row sets false against the theme's right side, so an own key must win over the
  // theme. The second has no key at all and shows the fallbacks, left and radius 4. The third
  // shows that the key alone suffices, without a value from the theme.
  const Fall faelle[] = {
      {"links, eigene Ecken", false, false, ui::CornerRadius{2, 2, 9, 9}, false, {2, 2, 9, 9}},
      {"ohne Schlüssel", true, {}, {}, false, {4, 4, 4, 4}},
      {"rechts", true, true, {}, true, {4, 4, 4, 4}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    Buehne b;
    if (f.Leer)
      b.B.Wurzel->SetTheme(NurStile());
    auto& r = b.B.Wurzel->Resources();
    if (f.Rechts)
      r.Setze(&ThemeMasse::SuchsymbolRechts, *f.Rechts);
    if (f.Ecken)
      r.Setze(&ThemeMasse::SuchfeldEckenRadius, *f.Ecken);
    auto s = b.B.Lege(Neu<SearchBox>(), 10, 10, 240, 32);
    auto lupe = Teil<PathIcon>(*s, "PART_Suchsymbol");
    ASSERT_TRUE(lupe);
    EXPECT_EQ(DockPanel::GetDock(lupe.get()), f.SollRechts ? Dock::Right : Dock::Left);
    // Compares real positions as well. The dock value alone would not prove that the panel has
    // placed the symbol on that side.
    EXPECT_EQ(MitteVon(*lupe).X > MitteVon(*s).X, f.SollRechts);
    EXPECT_EQ(static_cast<Border&>(*s->TemplateWurzel()->GetVisualChild(0)).CornerRadius(), f.SollEcken);
  }
}

// The popup is never opened in this test. Its surface and its list must be there all the same, as
// parts of the template.
TEST(Ergaenzungsfeld, FeldUndKlappeAufDerVorschlagsflaeche) {
  Buehne b;
  auto a = b.B.Lege(Neu<AutoCompleteBox>(), 10, 10, 240, 32);
  ASSERT_EQ(a->GetValue(Control::TemplateProperty), KlarVorlagen::AutoCompleteBoxVorlage());
  auto feld = Teil<TextBox>(*a, "PART_TextBox");
  ASSERT_TRUE(feld);
  // The accessor and the named part must be the same text box.
  EXPECT_EQ(a->Textteil(), feld);
  ASSERT_TRUE(a->Popupteil());
  EXPECT_EQ(a->Popupteil()->VerticalOffset(), 4);
  // A checked cast, because the type of the popup's child is itself one of the things to verify.
  auto* flaeche = dynamic_cast<Border*>(a->Popupteil()->Child().get());
  ASSERT_TRUE(flaeche);
  EXPECT_EQ(FarbeVon(flaeche->Background()), Soll(&ThemeFarben::VorschlagFlaeche));
  EXPECT_EQ(flaeche->Padding(), (Thickness{0, 2, 0, 2}));
  EXPECT_TRUE(a->Listenteil());
}

TEST(Dialogknopf, AkzentflaecheNurBeimSchwebenUndDruecken) {
  struct Fall {
    const char* Name;
    bool Ueber, Druck, Aus;
    std::optional<std::uint8_t> Alpha;
    S Text;
  };
  // Alpha 20 of 255 is about 8 percent of the accent, 31 about 12 percent. No value means no
  // brush, not a transparent one. The disabled row also sends a hover, which must change nothing.
  const Fall faelle[] = {
      {"ruhig", false, false, false, std::nullopt, &Farben::Akzent},
      {"darüber", true, false, false, 20, &Farben::Akzent},
      {"gedrückt", true, true, false, 31, &Farben::Akzent},
      {"gesperrt", true, false, true, std::nullopt, &Farben::TextAus},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    Buehne b;
    Textanzeige::TrageEin();
    auto k = Neu<Button>();
    // Set by hand, because a button without further settings would get the theme's ordinary
    // template.
    k->SetTemplate(KlarVorlagen::DialogknopfVorlage());
    k->SetContent(Ref<VelmorObject>(Neu<Zeichenkette>("Speichern")));
    b.B.Lege(k, 10, 10, 120, 32);
    if (f.Aus)
      k->SetIsEnabled(false);
    const graphics::Point p = MitteVon(*k);
    // A press is sent alone, without a hover before it; the pressed colour must not depend on an
    // earlier move event.
    if (f.Druck)
      b.B.Drueck(p.X, p.Y);
    else if (f.Ueber)
      b.B.Sende(Zeig(EingabeArt::ZeigerBewegt, p.X, p.Y, 1, ZeigerArt::Maus, ZeigerTasten::Keine));
    auto flaeche = Teil<Border>(*k, "PART_Flaeche");
    ASSERT_TRUE(flaeche);
    // Read right after the event, without moving the clock: the surface changes at once here.
    const auto farbe = FarbeVon(flaeche->Background());
    EXPECT_EQ(farbe.has_value(), f.Alpha.has_value());
    if (farbe && f.Alpha) {
      EXPECT_EQ(farbe->A, *f.Alpha);
      EXPECT_EQ(farbe->R, Soll(&Farben::Akzent)->R);
    }
    // Der Inhalt liegt neben der Fläche, nicht in ihr.
    EXPECT_EQ(flaeche->Child(), nullptr);
    // The content is the second child of the template's root, next to the surface. Its colour is
    // checked there, as that is where the disabled text colour arrives.
    auto& inhalt = static_cast<UIElement&>(*k->TemplateWurzel()->GetVisualChild(1));
    EXPECT_EQ(FarbeVon(inhalt.GetValue(TextElement::ForegroundProperty)), Soll(f.Text));
  }
}

TEST(Details, PfeilFolgtDemAufklappen) {
  Buehne b;
  Textanzeige::TrageEin();
  auto e = Neu<Expander>();
  e->SetTemplate(KlarVorlagen::DetailsVorlage());
  e->SetHeader(Ref<VelmorObject>(Neu<Zeichenkette>("Einzelheiten")));
  // An own foreground, which the arrow has to take over as its filling.
  TextElement::SetForeground(*e, std::make_shared<graphics::SolidColorBrush>(Color{255, 10, 20, 30}));
  b.B.Lege(e, 10, 10, 200, 30);
  auto zeile = Teil<Border>(*e, "PART_Kopfzeile");
  ASSERT_TRUE(zeile);
  // The header line is the root of this template, so the expander consists of nothing but the line
  // that can be clicked.
  EXPECT_EQ(zeile.get(), e->TemplateWurzel().get());
  EXPECT_EQ(zeile->Padding(), (Thickness{0, 4, 0, 4}));
  // The reference is used again after the click. The arrow must change its form in place, without
  // a new template.
  auto& pfeil = static_cast<KlarGlyphe&>(*zeile->Child()->GetVisualChild(0));
  EXPECT_EQ(pfeil.Form(), GlyphenForm::PfeilUnten);
  EXPECT_EQ(FarbeVon(pfeil.Fuellung()), (Color{255, 10, 20, 30}));
  const graphics::Point p = MitteVon(*zeile);
  b.B.Drueck(p.X, p.Y);
  b.B.Lass(p.X, p.Y);
  EXPECT_TRUE(e->IsExpanded());
  EXPECT_EQ(pfeil.Form(), GlyphenForm::PfeilOben);
}

}  // namespace
}  // namespace velmor::ui::test

namespace velmor::ui::test {
namespace {

// Default and cancel are fixed to the codes 1 and 2 whatever list is passed. With {1} there is
// thus no cancel button, and with {1, 2, 10} the third button is neither.
Ref<Meldungskarte> NeueMeldung(Buehne& b, std::int32_t symbol, std::vector<std::int32_t> knoepfe = {1, 2},
                               const std::string& titel = "Speichern?") {
  Textanzeige::TrageEin();
  auto m = Neu<Meldungskarte>();
  m->SetTitel(titel);
  m->SetNachricht("Die Datei „main.cpp“ hat ungespeicherte Änderungen.");
  m->SetSymbolcode(symbol);
  m->SetKnoepfe(std::move(knoepfe));
  m->SetStandardknopf(1);
  m->SetAbbruchknopf(2);
  return b.B.Lege(m, 10, 10, 380, 200);
}

// Delivers the buttons from left to right as the footer holds them, or an empty list if the footer
// or its child is absent. The pointers do not own anything and are valid as long as the card keeps
// its tree.
std::vector<Button*> Knoepfe(Meldungskarte& m) {
  std::vector<Button*> r;
  auto fuss = m.GetTemplateChild<Border>("PART_Fuss");
  if (!fuss || !fuss->Child())
    return r;
  Visual& reihe = *fuss->Child();
  for (std::int32_t i = 0; i < reihe.KinderAnzahl(); ++i)
    r.push_back(static_cast<Button*>(reihe.GetVisualChild(i).get()));
  return r;
}

TEST(Meldungskarte, SinnbildJeCode) {
  struct Fall {
    std::int32_t Code;
    S Farbe;
    Standardtext Text;
  };
  // The codes are compared as whole numbers, not as bits: 17 contains 16 and still gives no
  // symbol. In the rows without a colour the text column is not looked at.
  const Fall faelle[] = {{16, &ThemeFarben::SymbolFehler, Standardtext::Fehler},
                         {32, &ThemeFarben::SymbolFrage, Standardtext::Frage},
                         {48, &ThemeFarben::SymbolWarnung, Standardtext::Warnung},
                         {64, &ThemeFarben::SymbolInfo, Standardtext::Information},
                         {0, nullptr, Standardtext::Information},
                         {17, nullptr, Standardtext::Information}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Code);
    Buehne b;
    auto m = NeueMeldung(b, f.Code);
    ASSERT_EQ(m->GetValue(Control::TemplateProperty), KlarVorlagen::MeldungskarteVorlage());
    // Fetched without an assertion, since a missing part is the expected result in two cases.
    auto bild = m->GetTemplateChild<PathIcon>("PART_Symbol");
    EXPECT_EQ(bild != nullptr, f.Farbe != nullptr);
    if (!bild)
      continue;
    EXPECT_EQ(bild->Width(), 32);
    // The symbol carries the standard text for its kind as its accessible name, so its meaning
    // does not rest on colour and shape alone.
    EXPECT_EQ(bild->AutomationDaten().Name(), Standardtexte::Text(f.Text));
    EXPECT_EQ(FarbeVon(bild->GetValue(TextElement::ForegroundProperty)), Soll(f.Farbe));
    EXPECT_TRUE(bild->Data());
  }
}

// The key for text buttons decides the look of the whole row. With it, every button takes the
// dialog template and none the accent style; without it, the default button is accented and the
// others are ordinary. Default, cancel and the reported codes stay the same in both.
TEST(Meldungskarte, KnopfregelUndKlick) {
  for (const bool text : {false, true}) {
    SCOPED_TRACE(text);
    Buehne b;
    b.B.Wurzel->Resources().Setze(&ThemeMasse::DialogTextknoepfe, text);
    // The codes differ from the positions, so the callback can be checked for reporting 10 and not
    // index 2.
    auto m = NeueMeldung(b, 32, {1, 2, 10});
    const auto knoepfe = Knoepfe(*m);
    ASSERT_EQ(knoepfe.size(), 3u);
    for (std::size_t i = 0; i < knoepfe.size(); ++i) {
      Button& k = *knoepfe[i];
      // Position 0 has code 1 and position 1 code 2, the codes that the helper has named as
      // default and cancel.
      EXPECT_EQ(k.IsDefault(), i == 0);
      EXPECT_EQ(k.IsCancel(), i == 1);
      EXPECT_EQ(k.HorizontalAlignment(), HorizontalAlignment::Stretch);
      if (text) {
        EXPECT_EQ(k.GetValue(Control::TemplateProperty), KlarVorlagen::DialogknopfVorlage());
        EXPECT_NE(k.Style(), KlarVorlagen::AkzentStil());
      } else {
        EXPECT_EQ(k.Style() == KlarVorlagen::AkzentStil(), i == 0);
        EXPECT_EQ(k.GetValue(Control::TemplateProperty),
                  i == 0 ? KlarVorlagen::AkzentVorlage() : KlarVorlagen::SchaltflaecheVorlage());
      }
    }
    std::vector<std::int32_t> gemeldet;
    m->Knopfrueckruf = [&](std::int32_t code) { gemeldet.push_back(code); };
    // Clicks do not close or rebuild the card; the pointers collected earlier therefore serve for
    // all three.
    for (Button* k : knoepfe) {
      const graphics::Point p = MitteVon(*k);
      b.B.Drueck(p.X, p.Y);
      b.B.Lass(p.X, p.Y);
    }
    EXPECT_EQ(gemeldet, (std::vector<std::int32_t>{1, 2, 10}));
  }
}

TEST(Meldungskarte, AbstandEckenUndSchweben) {
  struct Fall {
    const char* Name;
    std::optional<Thickness> Abstand;
    Thickness Fuss;
  };
  // The footer keeps the left and right distance and halves top and bottom, but never below 8.
  // From 4 comes 2 and so 8; from 40 and 30 come 20 and 15; the default 24 gives 12.
  const Fall faelle[] = {{"Vorgabe", {}, {24, 12, 24, 12}},
                         {"schmal", Thickness{24, 4, 24, 4}, {24, 8, 24, 8}},
                         {"breit", Thickness{10, 40, 12, 30}, {10, 20, 12, 15}}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    Buehne b;
    if (f.Abstand)
      b.B.Wurzel->Resources().Setze(&ThemeMasse::DialogAbstand, *f.Abstand);
    auto m = NeueMeldung(b, 64);
    EXPECT_EQ(Teil<Border>(*m, "PART_Fuss")->Padding(), f.Fuss);
    // The content area uses the distance unchanged, or 24 on every side without a key.
    EXPECT_EQ(Teil<Border>(*m, "PART_Inhalt")->Padding(), f.Abstand.value_or(Thickness{24, 24, 24, 24}));
  }

  Buehne b;
  b.B.Wurzel->Resources().Setze(&ThemeMasse::DialogTextMittig, true);
  // An empty title and a single button, on a card that does not float: the title line must vanish,
  // and the card must have neither border nor rounded corners.
  auto m = NeueMeldung(b, 64, {1}, "");
  auto karte = Teil<Border>(*m, "PART_Karte");
  auto fuss = Teil<Border>(*m, "PART_Fuss");
  EXPECT_EQ(Teil<SelectableTextBlock>(*m, "PART_Titel")->GetValue(Visual::VisibilityProperty),
            Visibility::Collapsed);
  EXPECT_EQ(Teil<SelectableTextBlock>(*m, "PART_Text")->TextAlignment(), text::TextAusrichtung::Mitte);
  EXPECT_EQ(karte->BorderBrush(), nullptr);
  EXPECT_EQ(karte->CornerRadius(), (ui::CornerRadius{}));
  const Visual* wurzel = m->TemplateWurzel().get();
  const Thickness vorher = fuss->Padding();
  // Floating is switched on the finished card. Border and corners change in place, the footer
  // rounds its two lower corners to fit the card's 8, and its padding stays as it was, because a
  // jump in distance would move the buttons.
  m->SetSchwebend(true);
  EXPECT_EQ(FarbeVon(karte->BorderBrush()), Soll(&ThemeFarben::DialogRand));
  EXPECT_EQ(karte->CornerRadius(), (ui::CornerRadius{8, 8, 8, 8}));
  EXPECT_EQ(fuss->CornerRadius(), (ui::CornerRadius{0, 0, 8, 8}));
  EXPECT_EQ(fuss->Padding(), vorher);
  EXPECT_EQ(m->TemplateWurzel().get(), wurzel);
  // The way back matters too: the corners must return to zero and not keep their floating value.
  m->SetSchwebend(false);
  EXPECT_EQ(fuss->CornerRadius(), (ui::CornerRadius{}));
}

}  // namespace
}  // namespace velmor::ui::test

namespace velmor::ui::test {
namespace {

using Teilart = Aufgabenkarte::Teilart;

// The task is set before the card is placed, so that one build suffices; the tests count the
// builds. The height can be raised for tasks with many parts.
Ref<Aufgabenkarte> NeueAufgabe(Buehne& b, Aufgabenkarte::Aufgabe a, double hoehe = 320) {
  Textanzeige::TrageEin();
  auto k = Neu<Aufgabenkarte>();
  k->SetAufgabe(std::move(a));
  return b.B.Lege(k, 10, 10, 420, hoehe);
}

TEST(Aufgabenkarte, BandOderSinnbildJeArt) {
  struct Fall {
    std::int32_t Art;
    bool Band, Symbol;
    S Bandfarbe, Symbolfarbe;
  };
  // A task shows a symbol beside the text or a coloured band, never both, and kind 0 shows
  // neither. Kinds 1 and 4 share the information colour. On a band the symbol takes the band's
  // text colour instead of a colour of its own.
  const Fall faelle[] = {
      {0, false, false, nullptr, nullptr},
      {1, false, true, nullptr, &ThemeFarben::SymbolInfo},
      {2, false, true, nullptr, &ThemeFarben::SymbolWarnung},
      {3, false, true, nullptr, &ThemeFarben::SymbolFehler},
      {4, false, true, nullptr, &ThemeFarben::SymbolInfo},
      {5, true, false, &ThemeFarben::DialogKopfbandBlau, &ThemeFarben::DialogKopfbandText},
      {8, true, false, &ThemeFarben::DialogKopfbandRot, &ThemeFarben::DialogKopfbandText},
      {9, true, false, &ThemeFarben::DialogKopfbandGruen, &ThemeFarben::DialogKopfbandText},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Art);
    Buehne b;
    Aufgabenkarte::Aufgabe a;
    a.Art = f.Art;
    a.Ueberschrift = "Erstellen";
    a.Text = "Das Ziel ist veraltet.";
    auto k = NeueAufgabe(b, a);
    ASSERT_EQ(k->GetValue(Control::TemplateProperty), KlarVorlagen::AufgabenkarteVorlage());
    auto band = k->GetTemplateChild<Border>("PART_Kopfband");
    EXPECT_EQ(band != nullptr, f.Band);
    // The symbol in the band exists exactly when the band does.
    EXPECT_EQ(k->GetTemplateChild<PathIcon>("PART_Kopfsymbol") != nullptr, f.Band);
    auto symbol = k->GetTemplateChild<PathIcon>("PART_Symbol");
    EXPECT_EQ(symbol != nullptr, f.Symbol);
    if (band) {
      EXPECT_EQ(FarbeVon(band->Background()), Soll(f.Bandfarbe));
    }
    // Takes whichever of the two pictures is present, so one check serves both forms; for kind 0
    // there is none and the block is skipped.
    if (PathIcon* bild = symbol ? symbol.get() : k->GetTemplateChild<PathIcon>("PART_Kopfsymbol").get()) {
      EXPECT_EQ(FarbeVon(bild->GetValue(TextElement::ForegroundProperty)), Soll(f.Symbolfarbe));
    }
    auto titel = Teil<SelectableTextBlock>(*k, "PART_Ueberschrift");
    ASSERT_TRUE(titel);
    // The lookup by kind of part and the lookup by template name must lead to the same object.
    EXPECT_EQ(k->Teil(Teilart::Ueberschrift), titel.get());
    EXPECT_EQ(k->Teil(Teilart::Text), Teil<SelectableTextBlock>(*k, "PART_Text").get());
    EXPECT_EQ(titel->GetValue(TextElement::FontSizeProperty), 20);
    EXPECT_EQ(titel->GetValue(TextElement::FontWeightProperty), 600);
    // Ohne Knöpfe, Kästchen, Fussnote und Einzelheiten im Fuss bleibt der Fuss zu.
    EXPECT_EQ(Teil<Border>(*k, "PART_Fuss")->GetValue(Visual::VisibilityProperty), Visibility::Collapsed);
    // Setting the task and placing the card must together cause one build, not two.
    EXPECT_EQ(k->Bauten(), 1);
  }
}

TEST(Aufgabenkarte, TeileUndMeldungen) {
  Buehne b;
  Aufgabenkarte::Aufgabe a;
  a.Art = 2;
  a.Ueberschrift = "Fortfahren?";
  a.Text = "Zwei Dateien sind schreibgeschützt.";
  a.Einzelheiten = "a.txt\nb.txt";
  // Moves the details into the footer; the last part of this test depends on it.
  a.EinzelheitenImFuss = true;
  a.Fortschritt = 40.0;
  a.Optionen = {"Überspringen", "Ersetzen"};
  a.Haken = "Nicht mehr fragen";
  a.Knoepfe = {"Weiter", "Abbrechen"};
  // An index into the list of buttons, not a code as on the message card.
  a.Standard = 0;
  a.Fussnote = "Schreibschutz im Dateisystem";
  // Taller than the default, because this task fills nearly every part and the clicks below need
  // them inside the card.
  auto k = NeueAufgabe(b, a, 520);
  auto fuss = Teil<Border>(*k, "PART_Fuss");
  EXPECT_EQ(fuss->GetValue(Visual::VisibilityProperty), Visibility::Visible);
  auto* balken = dynamic_cast<ProgressBar*>(k->Teil(Teilart::Fortschritt));
  ASSERT_TRUE(balken);
  EXPECT_EQ(balken->Value(), 40);
  auto* zweite = dynamic_cast<RadioButton*>(k->Teil(Teilart::Option, 1));
  ASSERT_TRUE(zweite);
  // Layout runs before each click, since the previous one may have moved parts, and the point is
  // computed afresh from the result.
  const auto klicke = [&](UIElement& e) {
    b.B.Layout();
    const graphics::Point p = MitteVon(e);
    b.B.Drueck(p.X, p.Y);
    b.B.Lass(p.X, p.Y);
  };
  // The second option first, then the first: this way the choice has to move in both directions,
  // and a selection that merely sticks would be noticed.
  klicke(*zweite);
  EXPECT_EQ(k->GewaehlteOption(), 1);
  klicke(*k->Teil(Teilart::Option, 0));
  EXPECT_EQ(k->GewaehlteOption(), 0);
  klicke(*k->Teil(Teilart::Haken));
  EXPECT_TRUE(k->HakenGesetzt());
  std::vector<std::int32_t> knoepfe;
  k->Knopfrueckruf = [&](std::int32_t i) { knoepfe.push_back(i); };
  klicke(*k->Teil(Teilart::Knopf, 1));
  // The callback reports the position of the button in the list, here 1 for "Abbrechen".
  EXPECT_EQ(knoepfe, (std::vector<std::int32_t>{1}));
  EXPECT_EQ(static_cast<Button*>(k->Teil(Teilart::Knopf, 0))->Style(), KlarVorlagen::AkzentStil());
  auto* note = k->Teil(Teilart::Fusstext);
  ASSERT_TRUE(note);
  EXPECT_EQ(note, Teil<SelectableTextBlock>(*k, "PART_Fusszeile").get());
  EXPECT_EQ(FarbeVon(note->GetValue(TextElement::ForegroundProperty)), Soll(&Farben::TextSekundaer));
  EXPECT_TRUE(k->Teil(Teilart::Fussbild) && k->Teil(Teilart::Fusszeile));
  // Die Einzelheiten im Fuss: aufklappen zeigt den Text und sagt es der Karte.
  auto* details = dynamic_cast<DetailsAnsicht*>(k->Teil(Teilart::Einzelheiten));
  ASSERT_TRUE(details);
  EXPECT_EQ(details->Expander()->GetValue(Control::TemplateProperty), KlarVorlagen::DetailsVorlage());
  EXPECT_EQ(details->Text()->GetValue(Visual::VisibilityProperty), Visibility::Collapsed);
  klicke(*details->Expander());
  EXPECT_TRUE(k->EinzelheitenOffen());
  EXPECT_EQ(details->Text()->GetValue(Visual::VisibilityProperty), Visibility::Visible);
  EXPECT_EQ(details->Text()->Text(), "a.txt\nb.txt");
}

// Joins two independent rules on one card: the key for text buttons, which removes the accent even
// from the default button, and floating, which must alter edges and corners but no distances and
// no band colour.
TEST(Aufgabenkarte, TextknoepfeUndSchweben) {
  Buehne b;
  b.B.Wurzel->Resources().Setze(&ThemeMasse::DialogTextknoepfe, true);
  Aufgabenkarte::Aufgabe a;
  a.Art = 6;
  a.Ueberschrift = "Neu laden";
  a.Knoepfe = {"Ja", "Nein"};
  a.Standard = 0;
  auto k = NeueAufgabe(b, a);
  for (std::int32_t i : {0, 1}) {
    auto* knopf = static_cast<Button*>(k->Teil(Teilart::Knopf, i));
    ASSERT_TRUE(knopf);
    EXPECT_EQ(knopf->GetValue(Control::TemplateProperty), KlarVorlagen::DialogknopfVorlage());
    EXPECT_NE(knopf->Style(), KlarVorlagen::AkzentStil());
  }
  auto karte = Teil<Border>(*k, "PART_Karte");
  auto band = Teil<Border>(*k, "PART_Kopfband");
  auto fuss = Teil<Border>(*k, "PART_Fuss");
  EXPECT_EQ(FarbeVon(band->Background()), Soll(&ThemeFarben::DialogKopfbandGrau));
  // Taken before the switch, so that the later comparison is against the card itself and not
  // against fixed numbers.
  const Thickness abstand = band->Padding();
  const auto bandfarbe = FarbeVon(band->Background());
  k->SetSchwebend(true);
  EXPECT_EQ(FarbeVon(karte->BorderBrush()), Soll(&ThemeFarben::DialogRand));
  // The card's four corners are shared out: the band on top takes the upper two, the footer the
  // lower two. Without this, their square backgrounds would stick out over the rounded card.
  EXPECT_EQ(karte->CornerRadius(), (ui::CornerRadius{8, 8, 8, 8}));
  EXPECT_EQ(band->CornerRadius(), (ui::CornerRadius{8, 8, 0, 0}));
  EXPECT_EQ(fuss->CornerRadius(), (ui::CornerRadius{0, 0, 8, 8}));
  EXPECT_EQ(band->Padding(), abstand);
  EXPECT_EQ(FarbeVon(band->Background()), bandfarbe);
  // Still the first build, so floating has changed the existing parts.
  EXPECT_EQ(k->Bauten(), 1);
}

}  // namespace
}  // namespace velmor::ui::test

namespace velmor::ui::test {
namespace {

// A type with an entry in the second column must get the very same style object from both themes,
// namely the shared one. A null entry asks for the opposite: two themes, two different style
// objects. Moving a style from one group to the other means changing its row.
TEST(Familienstile, KalenderDialogeUndMeldungenTeilenIhreStileUeberThemes) {
  struct Fall {
    const Typ* T;
    const Ref<Style>* Stil;  // nullptr: je Theme ein eigener Stil
  };
  const Fall faelle[] = {{&Calendar::KlassenTyp(), &KlarVorlagen::CalendarStil()},
                         {&Kalendermonat::KlassenTyp(), &KlarVorlagen::KalendermonatStil()},
                         {&CalendarDayButton::KlassenTyp(), &KlarVorlagen::CalendarDayButtonStil()},
                         {&CalendarButton::KlassenTyp(), &KlarVorlagen::CalendarButtonStil()},
                         {&Meldungskarte::KlassenTyp(), &KlarVorlagen::MeldungskarteStil()},
                         {&Aufgabenkarte::KlassenTyp(), &KlarVorlagen::AufgabenkarteStil()},
                         {&AutoCompleteBox::KlassenTyp(), &KlarVorlagen::AutoCompleteBoxStil()},
                         {&SearchBox::KlassenTyp(), &KlarVorlagen::SearchBoxStil()},
                         {&Segmentfeld::KlassenTyp(), &KlarVorlagen::SegmentfeldStil()},
                         {&NotificationCard::KlassenTyp(), nullptr},
                         {&Snackbar::KlassenTyp(), nullptr},
                         {&Card::KlassenTyp(), nullptr},
                         {&ProgressRing::KlassenTyp(), nullptr}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.T->Name());
    // Both lookups must succeed before they are compared, since two missing styles would count as
    // equal.
    const Ref<Style> hell = Klar::Hell()->StilFuer(f.T), dunkel = Klar::Dunkel()->StilFuer(f.T);
    ASSERT_TRUE(hell && dunkel);
    EXPECT_EQ(hell == dunkel, f.Stil != nullptr);
    if (f.Stil) {
      EXPECT_EQ(hell, *f.Stil);
    }
  }
}

// Ein Themawechsel rechnet jeden Wert neu, ohne dass sich ein Zustand ändert.
TEST(Themawechsel, KartenSnackbarUndSuchfeldRechnenNeu) {
  Buehne b;
  Textanzeige::TrageEin();
  auto karte = NeueKarte(b, NotificationType::Error, "Nachricht");
  auto s = Neu<Snackbar>();
  s->SetMessage("Gelöscht");
  b.B.Lege(s, 10, 100, 320, 48);
  auto suche = b.B.Lege(Neu<SearchBox>(), 10, 160, 240, 32);
  auto meldung = Neu<Meldungskarte>();
  meldung->SetTitel("Titel");
  meldung->SetSymbolcode(48);
  meldung->SetKnoepfe({1});
  b.B.Lege(meldung, 10, 200, 300, 160);
  // The roots of all four templates, taken before the switch. At the end they must be unchanged,
  // so the new colours have to come from recalculated values and not from rebuilt trees.
  const Visual* wurzeln[] = {karte->TemplateWurzel().get(), s->TemplateWurzel().get(),
                             suche->TemplateWurzel().get(), meldung->TemplateWurzel().get()};
  const Ref<Theme> dunkel = Klar::Dunkel();
  // One assignment at the root has to reach every control below it. No property of the controls is
  // touched and the clock does not move.
  b.B.Wurzel->SetTheme(dunkel);
  b.B.Layout();
  // The kind stays Error, so the key stays the same; what changes is the theme that answers it.
  EXPECT_EQ(FarbeVon(Balken(*karte).Background()), In(dunkel, &Farben::Kritisch));
  EXPECT_EQ(FarbeVon(Karte(*karte).Background()), In(dunkel, &ThemeFarben::KlappknopfKlappeFlaeche));
  EXPECT_EQ(FarbeVon(Zeile(*karte, 1).GetValue(TextElement::ForegroundProperty)),
            In(dunkel, &Farben::TextSekundaer));
  EXPECT_EQ(FarbeVon(static_cast<Border&>(*s->TemplateWurzel()).Background()),
            In(dunkel, &Farben::TextPrimaer));
  // The search field has no focus here, so its frame must take the resting colour of the dark
  // theme and not the accent.
  EXPECT_EQ(FarbeVon(static_cast<Border&>(*suche->TemplateWurzel()->GetVisualChild(0)).BorderBrush()),
            In(dunkel, &ThemeFarben::SuchfeldRand));
  EXPECT_EQ(FarbeVon(Teil<Border>(*meldung, "PART_Karte")->Background()),
            In(dunkel, &ThemeFarben::DialogFlaeche));
  EXPECT_EQ(FarbeVon(Teil<PathIcon>(*meldung, "PART_Symbol")->GetValue(TextElement::ForegroundProperty)),
            In(dunkel, &ThemeFarben::SymbolWarnung));
  EXPECT_EQ(karte->TemplateWurzel().get(), wurzeln[0]);
  EXPECT_EQ(s->TemplateWurzel().get(), wurzeln[1]);
  EXPECT_EQ(suche->TemplateWurzel().get(), wurzeln[2]);
  EXPECT_EQ(meldung->TemplateWurzel().get(), wurzeln[3]);
}

}  // namespace
}  // namespace velmor::ui::test
