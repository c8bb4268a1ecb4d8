// Das Aussehen der Benachrichtigungen: die Karte mit Kennbalken, Titel, Nachricht und
// Schliessknopf auf der Klappfläche des Themas und die Snackbar in umgekehrten Farben (Fläche aus
// dem Primärtext, Text aus dem Fensterhintergrund). Dazu die Stile der Familie, je Theme neu.

#include <string>

#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/ButtonBase.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/basic/ProgressRing.h"
#include "ui/controls/popups/Benachrichtigung.h"
#include "ui/controls/popups/Card.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Border.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/Style.h"
#include "ui/core/Symbole.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/Grid.h"
#include "ui/layout/StackPanel.h"
#include "ui/theme/Klar.h"
#include "ui/theme/KlarVorlagen.h"
#include "ui/theme/Vorlagenhilfen.h"

namespace velmor::ui {

namespace {

using Farben = Klar::Farben;
using vorlagen::Flagge;

// Ein Eckenradius des Themas, wie er steht; fehlt er, standard auf allen Ecken.
ui::CornerRadius Radius(const FrameworkElement& e, const RessourcenSchluessel<ui::CornerRadius>& k,
                        double standard) {
  // The lookup writes straight into r. On a miss the corners are built afresh, so nothing the
  // lookup may have left in r reaches the caller: with a default of 8 the result is 8 on all four
  // corners.
  ui::CornerRadius r{standard, standard, standard, standard};
  if (!e.TryFindResource(&k, r))
    return ui::CornerRadius{standard, standard, standard, standard};
  return r;
}

// Appends one column per width, in list order, so the number later given to Grid::SetColumn is the
// position in this list. It adds to the columns the grid already has and clears none.
void Spalten(Grid& gitter, std::initializer_list<GridLength> breiten) {
  for (const GridLength breite : breiten) {
    auto spalte = Neu<ColumnDefinition>();
    spalte->SetWidth(breite);
    gitter.ColumnDefinitions().Add(spalte);
  }
}

// Builds the visual tree of one card: a grid that stacks the bordered card and the focus frame,
// and inside the card three columns for bar, texts and close button. Fixed sizes are set directly.
// Whatever depends on the control or its theme goes through k.Binde with a function that receives
// the control, so these functions must not capture locals of this call.
Ref<FrameworkElement> Karte(VorlagenKontext& k) {
  auto balken = Neu<Border>();
  balken->SetWidth(4);
  balken->SetMargin(Thickness{0, 0, 12, 0});
  balken->SetCornerRadius(ui::CornerRadius{2, 2, 2, 2});
  // The last argument names the property the colour depends on. Without it the bar would keep its
  // old colour when the notification type changes on a card already built.
  k.Binde<PinselRef>(
      balken, Border::BackgroundProperty,
      [](Control& c) {
        // The binding only hands over a Control, so the type is tested before the static_cast,
        // which would be undefined for another class. Such a control counts as Information and
        // gets the accent colour from Kennfarbe.
        const auto art = c.TypVon().IstEin(NotificationCard::KlassenTyp())
                             ? static_cast<const NotificationCard&>(c).NotificationType()
                             : NotificationType::Information;
        return KlarVorlagen::Kennfarbe(c, art);
      },
      nullptr, NotificationCard::NotificationTypeProperty);

  auto titel = Neu<TextBlock>();
  titel->SetTextWrapping(TextWrapping::Wrap);
  TextElement::SetFontWeight(*titel, 600);
  k.Binde(titel, TextBlock::TextProperty, NotificationCard::TitleProperty);

  // Die Nachricht erscheint und verschwindet mit ihrem Text, ohne neuen Bau der Vorlage.
  auto nachricht = Neu<TextBlock>();
  nachricht->SetTextWrapping(TextWrapping::Wrap);
  nachricht->SetMargin(Thickness{0, 2, 0, 0});
  k.Binde(nachricht, TextBlock::TextProperty, NotificationCard::MessageProperty);
  k.Binde<PinselRef>(
      nachricht, TextElement::ForegroundProperty,
      [](Control& c) { return KlarVorlagen::Pinsel(c, Farben::TextSekundaer); }, nullptr);
  // Collapsed instead of hidden: with an empty message the line and its upper margin of 2 take no
  // space, and the title alone is centred beside the bar.
  k.Binde<Visibility>(
      nachricht, Visual::VisibilityProperty,
      [](Control& c) {
        return c.GetValue(NotificationCard::MessageProperty).empty() ? Visibility::Collapsed
                                                                     : Visibility::Visible;
      },
      nullptr, NotificationCard::MessageProperty);

  // The stack is centred vertically, so a single short line sits in the middle when the close
  // button is taller than the text.
  auto texte = Neu<StackPanel>();
  texte->SetOrientation(Orientation::Vertical);
  texte->SetVerticalAlignment(VerticalAlignment::Center);
  texte->FuegeHinzu(titel);
  texte->FuegeHinzu(nachricht);

  auto kreuz = Neu<PathIcon>();
  kreuz->SetData(Symbole::Schliessen());
  kreuz->SetWidth(12);
  kreuz->SetHeight(12);
  // The button is entered under the part name that NotificationCard defines, not merely added as a
  // child. Renaming or dropping the part breaks the link between the template and its control.
  auto zu = k.Teil(NotificationCard::kSchliessen, Neu<Button>());
  zu->SetContent(Ref<VelmorObject>(kreuz));
  zu->SetVerticalAlignment(VerticalAlignment::Top);
  // Greift oben und rechts in den Innenabstand der Karte.
  zu->SetMargin(Thickness{8, -4, -6, 0});
  zu->SetStyle(KlarVorlagen::LeistenknopfStil());
  // The content is a bare icon without text, so the name for assistive technology has to be set
  // explicitly.
  zu->AutomationDaten().SetName("Schliessen");

  auto gitter = Neu<Grid>();
  // The star column takes what the two Auto columns leave over. This bounds the width of the
  // texts, so long ones wrap instead of pushing the button out. The bar gets no SetColumn call and
  // stays in column 0.
  Spalten(*gitter, {GridLength::Auto(), GridLength::Star(1), GridLength::Auto()});
  Grid::SetColumn(texte.get(), 1);
  Grid::SetColumn(zu.get(), 2);
  gitter->FuegeHinzu(balken);
  gitter->FuegeHinzu(texte);
  gitter->FuegeHinzu(zu);

  auto karte = Neu<Border>();
  // Together with the margin of the button this gives its distance from the border: 12 - 4 = 8 at
  // the top and 12 - 6 = 6 on the right.
  karte->SetPadding(Thickness{12, 12, 12, 12});
  karte->SetChild(gitter);
  k.Binde<PinselRef>(
      karte, Border::BackgroundProperty,
      [](Control& c) { return KlarVorlagen::Pinsel(c, ThemeFarben::KlappknopfKlappeFlaeche); }, nullptr);
  k.Binde<PinselRef>(
      karte, Border::BorderBrushProperty,
      [](Control& c) { return KlarVorlagen::Pinsel(c, ThemeFarben::KlappknopfKlappeRand); }, nullptr);
  // The radius is read from the theme at the control; 8 applies only if the key is missing.
  k.Binde<ui::CornerRadius>(
      karte, Border::CornerRadiusProperty,
      [](Control& c) { return Radius(c, ThemeMasse::BenachrichtigungRadius, 8); }, nullptr);
  // Eine schwerere Unterkante steht für den Schatten.
  k.Binde<Thickness>(
      karte, Border::BorderThicknessProperty,
      [](Control& c) {
        // The order is left, top, right, bottom. With the flag set the card gets 1, 1, 1, 2,
        // otherwise 1 all round; the heavier edge therefore costs one unit of height.
        return Thickness{1, 1, 1, Flagge(c, ThemeMasse::KlappknopfKlappeSchatten, false) ? 2.0 : 1.0};
      },
      nullptr);

  // Both children share the single cell, and the focus frame is added last so that it is drawn
  // over the card and not hidden by its fill.
  auto wurzel = Neu<Grid>();
  wurzel->FuegeHinzu(karte);
  wurzel->FuegeHinzu(KlarVorlagen::Fokusrahmen(k));
  return wurzel;
}

// Builds the snackbar: one bordered row with the message and the action button. The function for
// the text colour captures nothing and can therefore serve two bindings, on the button and on the
// grid.
Ref<FrameworkElement> Leiste(VorlagenKontext& k) {
  const auto fenster = [](Control& c) { return KlarVorlagen::Pinsel(c, Farben::FensterHintergrund); };
  auto nachricht = Neu<TextBlock>();
  nachricht->SetTextWrapping(TextWrapping::Wrap);
  nachricht->SetVerticalAlignment(VerticalAlignment::Center);
  nachricht->SetMargin(Thickness{0, 6, 0, 6});
  k.Binde(nachricht, TextBlock::TextProperty, Snackbar::MessageProperty);

  auto aktion = k.Teil(Snackbar::kAktion, Neu<Button>());
  aktion->SetVerticalAlignment(VerticalAlignment::Center);
  // The negative right margin reaches into the padding of 16 and leaves 8 between the button and
  // the edge.
  aktion->SetMargin(Thickness{12, 0, -8, 0});
  aktion->SetStyle(KlarVorlagen::LeistenknopfStil());
  TextElement::SetFontWeight(*aktion, 600);
  // The button carries the reversed colour itself and does not rely on inheriting it from the
  // grid.
  k.Binde<PinselRef>(aktion, TextElement::ForegroundProperty, fenster, nullptr);
  Grid::SetColumn(aktion.get(), 1);

  auto gitter = Neu<Grid>();
  // The message stays in column 0 by default and takes the remaining width; the action was
  // assigned to column 1 above and needs this second entry.
  Spalten(*gitter, {GridLength::Star(1), GridLength::Auto()});
  // The message has no colour binding of its own and takes this one by inheritance. Without it the
  // text would not follow the reversed surface.
  k.Binde<PinselRef>(gitter, TextElement::ForegroundProperty, fenster, nullptr);
  gitter->FuegeHinzu(nachricht);
  gitter->FuegeHinzu(aktion);

  auto wurzel = Neu<Border>();
  wurzel->SetPadding(Thickness{16, 6, 16, 6});
  k.Binde<ui::CornerRadius>(
      wurzel, Border::CornerRadiusProperty,
      [](Control& c) { return Radius(c, ThemeMasse::SnackbarRadius, 4); }, nullptr);
  k.Binde<PinselRef>(
      wurzel, Border::BackgroundProperty,
      [](Control& c) { return KlarVorlagen::Pinsel(c, Farben::TextPrimaer); }, nullptr);
  wurzel->SetChild(gitter);
  return wurzel;
}

// Holds both templates and the type setup they need. Members are initialised in the order of their
// declaration, so Bereit must stay first.
struct Meldungssatz {
  // The static property fields are filled when a type is set up, as KlarRand::Einrichten does for
  // its own. The types named here are therefore initialised before a template can bind to their
  // properties. A further control type used in these templates belongs in this list.
  const bool Bereit = [] {
    TextElement::Bereite();
    for (const Typ* t : {&NotificationCard::KlassenTyp(), &Snackbar::KlassenTyp(), &Card::KlassenTyp(),
                         &ProgressRing::KlassenTyp(), &TextBlock::KlassenTyp(), &PathIcon::KlassenTyp()})
      t->StelleInitialisiert();
    return true;
  }();
  // The control itself is ignored here, because the bindings receive it later. One template can
  // therefore serve all cards.
  const ControlTemplateRef KartenVorlage =
      ControlTemplate::Fuer<NotificationCard>([](NotificationCard&, VorlagenKontext& k) { return Karte(k); });
  const ControlTemplateRef LeistenVorlage =
      ControlTemplate::Fuer<Snackbar>([](Snackbar&, VorlagenKontext& k) { return Leiste(k); });
};

// The local static is built on the first call, exactly once even with several threads, and the
// references handed out stay valid until the program ends.
const Meldungssatz& Satz() {
  static const Meldungssatz satz;
  return satz;
}

}  // namespace

// Maps the type to a theme colour. Information has no case of its own: it and any value added
// later fall through to the accent.
PinselRef KlarVorlagen::Kennfarbe(const FrameworkElement& e, NotificationType art) {
  switch (art) {
    case NotificationType::Success:
      return Pinsel(e, Farben::Erfolg);
    case NotificationType::Warning:
      return Pinsel(e, Farben::Warnung);
    case NotificationType::Error:
      return Pinsel(e, Farben::Kritisch);
    default:
      return Pinsel(e, Farben::Akzent);
  }
}

// The first call of either template getter builds the whole set, so both templates come into being
// together.
const ControlTemplateRef& KlarVorlagen::NotificationCardVorlage() {
  return Satz().KartenVorlage;
}
const ControlTemplateRef& KlarVorlagen::SnackbarVorlage() {
  return Satz().LeistenVorlage;
}

// Creates new style objects on each call, while the templates inside them are shared between
// themes. Fetching the first template also runs the type setup in Satz, which covers Card and
// ProgressRing before their styles are built below.
void KlarVorlagen::TrageBenachrichtigungsStile(Theme& theme) {
  auto karte = Neu<Style>(&NotificationCard::KlassenTyp());
  karte->Setze(Control::TemplateProperty, NotificationCardVorlage())
      .Setze(FrameworkElement::MinWidthProperty, 240.0);
  theme.SetzeStil(&NotificationCard::KlassenTyp(), karte);

  auto leiste = Neu<Style>(&Snackbar::KlassenTyp());
  // The snackbar grows with its message between 288 and 568; beyond that the text wraps.
  leiste->Setze(Control::TemplateProperty, SnackbarVorlage())
      .Setze(FrameworkElement::MinWidthProperty, 288.0)
      .Setze(FrameworkElement::MaxWidthProperty, 568.0);
  theme.SetzeStil(&Snackbar::KlassenTyp(), leiste);

  auto blatt = Neu<Style>(&Card::KlassenTyp());
  // The address of the key is stored, not a radius, so the value comes from the theme at the
  // element and this style needs no number of its own.
  blatt->Setze(Control::CornerRadiusProperty, &ThemeMasse::KarteRadius, Ressourcenpruefung::WieFehlend);
  theme.SetzeStil(&Card::KlassenTyp(), blatt);

  auto ring = Neu<Style>(&ProgressRing::KlassenTyp());
  ring->Setze(FrameworkElement::WidthProperty, 32.0)
      .Setze(FrameworkElement::HeightProperty, 32.0)
      .Setze(TextElement::ForegroundProperty, &Farben::Akzent);
  theme.SetzeStil(&ProgressRing::KlassenTyp(), ring);
}

}  // namespace velmor::ui
