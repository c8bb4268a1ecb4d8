// Die Dialogkarten im Thema: die Meldungskarte (Sinnbild, Titel und Nachricht im Meldungsinhalt,
// darunter der Fuss mit der Knopfreihe), der flache Textknopf der Karten (eine durchscheinende
// Akzentfläche nur beim Schweben und Drücken, der Text im Akzent daneben) und die Kopfzeile des
// Expanders der Einzelheiten (Pfeil und Kopf in einer Reihe, ohne Inhalt: den Text zeigt die
// Ansicht der Einzelheiten selbst). Rahmen und Ecken fragen die Vorlagen die Karte selbst, neu
// gerechnet, sobald sie schwebt oder nicht mehr.

#include <algorithm>
#include <string>

#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/ButtonBase.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/basic/ProgressBar.h"
#include "ui/controls/basic/RadioButton.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/dialogs/DetailsAnsicht.h"
#include "ui/controls/dialogs/Dialogkarte.h"
#include "ui/controls/dialogs/Knopfreihe.h"
#include "ui/controls/dialogs/Meldungsinhalt.h"
#include "ui/controls/text/SelectableTextBlock.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Border.h"
#include "ui/core/ContentControl.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/Expander.h"
#include "ui/core/HeaderedContentControl.h"
#include "ui/core/Style.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/Grid.h"
#include "ui/layout/ScrollViewer.h"
#include "ui/layout/StackPanel.h"
#include "ui/theme/Klar.h"
#include "ui/theme/KlarGlyphe.h"
#include "ui/theme/KlarVorlagen.h"
#include "ui/theme/Vorlagenhilfen.h"

namespace velmor::ui {

namespace {

using Farben = Klar::Farben;
using vorlagen::BindeAn;
using vorlagen::Flagge;

// Gives null for a control that is not a Dialogkarte, so the cast runs after the type check has
// passed and the lambdas in BindeKarte must handle null.
const Dialogkarte* AlsKarte(const Control& c) {
  return c.TypVon().IstEin(Dialogkarte::KlassenTyp()) ? static_cast<const Dialogkarte*>(&c) : nullptr;
}

// Rahmen und Ecken der Karte, neu gerechnet mit Schwebend.
void BindeKarte(VorlagenKontext& k, const Ref<Border>& b, Dialogkarte::Eckenteil teil, bool rahmen) {
  // The lambda receives the templated control, not the border, so one helper serves the root, the
  // footer and the header band. teil is captured by value because the binding is evaluated again
  // after this call has returned. A control that is no card gets zero radii.
  k.Binde<ui::CornerRadius>(
      b, Border::CornerRadiusProperty,
      [teil](Control& c) {
        const Dialogkarte* karte = AlsKarte(c);
        return karte ? karte->Ecken(teil) : ui::CornerRadius{};
      },
      nullptr, Dialogkarte::SchwebendProperty);
  if (!rahmen)
    return;
  k.Binde<PinselRef>(
      b, Border::BorderBrushProperty,
      [](Control& c) -> PinselRef {
        const Dialogkarte* karte = AlsKarte(c);
        return karte ? karte->Rahmenpinsel() : nullptr;
      },
      nullptr, Dialogkarte::SchwebendProperty);
}

text::TextAusrichtung Ausrichtung(const Control& c) {
  return Flagge(c, ThemeMasse::DialogTextMittig, false) ? text::TextAusrichtung::Mitte
                                                        : text::TextAusrichtung::Anfang;
}

// Titles, messages and headings come through here, so they wrap, can be selected and share one
// alignment rule. They leave the Tab order because Tab would otherwise stop at each text on its
// way to the buttons.
Ref<SelectableTextBlock> Textteil(VorlagenKontext& k, const char* name, const std::string& text) {
  auto t = k.Teil(name, Neu<SelectableTextBlock>());
  t->SetValue(UIElement::IsTabStopProperty, false);
  t->SetText(text);
  t->SetTextWrapping(TextWrapping::Wrap);
  k.Binde<text::TextAusrichtung>(
      t, TextBlock::TextAlignmentProperty, [](Control& c) { return Ausrichtung(c); }, nullptr);
  return t;
}

// Title, message, symbol and button codes are read from the card once, while the tree is built,
// and are not bound. Colours, padding, alignment and the title's visibility are bindings and are
// computed from the control again.
Ref<FrameworkElement> Meldung(Meldungskarte& karte, VorlagenKontext& k) {
  auto wurzel = k.Teil("PART_Karte", Neu<Border>());
  wurzel->SetBorderThickness(Thickness{1, 1, 1, 1});
  k.Binde<PinselRef>(
      wurzel, Border::BackgroundProperty,
      [](Control& c) { return KlarVorlagen::Pinsel(c, ThemeFarben::DialogFlaeche); }, nullptr);
  BindeKarte(k, wurzel, Dialogkarte::Eckenteil::Karte, true);
  auto gitter = Neu<Grid>();
  // Row 0 takes the height that is left, row 1 as much as the buttons need. A long message
  // therefore scrolls while the footer keeps its full size.
  for (const GridLength hoehe : {GridLength::Star(1), GridLength::Auto()}) {
    auto zeile = Neu<RowDefinition>();
    zeile->SetHeight(hoehe);
    gitter->RowDefinitions().Add(zeile);
  }
  wurzel->SetChild(gitter);

  auto inhalt = k.Teil("PART_Inhalt", Neu<Border>());
  k.Binde<Thickness>(
      inhalt, Border::PaddingProperty, [](Control& c) { return KlarVorlagen::DialogAbstand(c); }, nullptr);
  auto meldung = Neu<Meldungsinhalt>();
  if (const auto symbol = KlarVorlagen::Symbol(karte))
    meldung->FuegeHinzu(KlarVorlagen::Bild(k, *symbol));
  auto texte = Neu<Grid>();
  // The Star row limits the height of the ScrollViewer below. In an Auto row it would grow as high
  // as its text and have nothing to scroll.
  for (const GridLength hoehe : {GridLength::Auto(), GridLength::Star(1)}) {
    auto zeile = Neu<RowDefinition>();
    zeile->SetHeight(hoehe);
    texte->RowDefinitions().Add(zeile);
  }
  auto titel = Textteil(k, "PART_Titel", karte.Titel());
  TextElement::SetFontWeight(*titel, 600);
  titel->SetMargin(Thickness{0, 0, 0, 8});
  // The card decides whether the title shows. Collapsed, unlike Hidden, also gives up the row's
  // height and the margin of 8, so the message moves up.
  k.Binde<Visibility>(
      titel, Visual::VisibilityProperty,
      [](Control& c) {
        return c.TypVon().IstEin(Meldungskarte::KlassenTyp())
                   ? static_cast<Meldungskarte&>(c).TitelSichtbarkeit()
                   : Visibility::Collapsed;
      },
      nullptr);
  texte->FuegeHinzu(titel);
  auto rolle = Neu<ScrollViewer>();
  rolle->SetVerticalScrollBarVisibility(ScrollBarVisibility::Auto);
  rolle->SetContent(Textteil(k, "PART_Text", karte.Nachricht()));
  Grid::SetRow(rolle.get(), 1);
  texte->FuegeHinzu(rolle);
  meldung->FuegeHinzu(texte);
  inhalt->SetChild(meldung);
  gitter->FuegeHinzu(inhalt);

  auto fuss = k.Teil("PART_Fuss", Neu<Border>());
  Grid::SetRow(fuss.get(), 1);
  k.Binde<PinselRef>(
      fuss, Border::BackgroundProperty,
      [](Control& c) { return KlarVorlagen::Pinsel(c, ThemeFarben::DialogFussFlaeche); }, nullptr);
  k.Binde<Thickness>(
      fuss, Border::PaddingProperty, [](Control& c) { return KlarVorlagen::FussAbstand(c); }, nullptr);
  BindeKarte(k, fuss, Dialogkarte::Eckenteil::Fuss, false);
  auto reihe = Neu<Knopfreihe>();
  // The click handlers hold the card weakly. The card owns its template tree, the tree owns the
  // buttons and the buttons own the handlers, so a strong reference would close a cycle and keep
  // the card alive. shared_from_this needs a card already held by a shared pointer and throws
  // otherwise.
  const Schwach<Meldungskarte> schwach = std::static_pointer_cast<Meldungskarte>(karte.shared_from_this());
  // Buttons appear in the order of Knoepfe(). The code, not the position, decides the roles and is
  // what the card gets back: with codes 1 and 2, default 1 and cancel 2, the first button is the
  // default and the second the cancel button. One code may hold both roles.
  for (const std::int32_t code : karte.Knoepfe()) {
    auto knopf = Neu<Button>();
    knopf->SetContent(Ref<VelmorObject>(Neu<Zeichenkette>(std::string(Meldungskarte::Beschriftung(code)))));
    knopf->SetIsDefault(code == karte.Standardknopf());
    knopf->SetIsCancel(code == karte.Abbruchknopf());
    knopf->SetHorizontalAlignment(HorizontalAlignment::Stretch);
    KlarVorlagen::BindeKnopfregel(k, knopf, code == karte.Standardknopf());
    knopf->AddHandler(ButtonBase::ClickEvent,
                      RoutedEventHandler<RoutedEventArgs>([schwach, code](VelmorObject&, RoutedEventArgs&) {
                        // lock() gives null once the card is gone, and the click is then dropped.
                        // While MeldeKnopf runs, m keeps the card alive even if the report leads
                        // to its closing.
                        if (const Ref<Meldungskarte> m = schwach.lock())
                          m->MeldeKnopf(code);
                      }));
    reihe->FuegeHinzu(knopf);
  }
  fuss->SetChild(reihe);
  gitter->FuegeHinzu(fuss);
  return wurzel;
}

// Fill, content and focus frame lie in the same cell of a grid without rows, stacked in the order
// they are added. The fill stays behind the text, and the focus frame is drawn over both.
Ref<FrameworkElement> Textknopf(VorlagenKontext& k) {
  auto flaeche = k.Teil("PART_Flaeche", Neu<Border>());
  k.Binde(flaeche, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  BindeAn<PinselRef>(k, flaeche, Border::BackgroundProperty, KlarVorlagen::SchaltflaechenZustaende(),
                     [](Control& c) { return KlarVorlagen::Textflaeche(c); });
  // Der Inhalt liegt neben der Fläche, nicht in ihr: die Fläche färbt nur den Grund.
  Ref<UIElement> inhalt = ContentControl::Darsteller(&k);
  // The colour is set on the presenter so that the text inside picks it up by inheritance. Its
  // value depends on the enabled state alone, although the shared trigger list reruns it for other
  // states too.
  BindeAn<PinselRef>(
      k, inhalt, TextElement::ForegroundProperty, KlarVorlagen::SchaltflaechenZustaende(),
      [](Control& c) { return KlarVorlagen::Pinsel(c, c.IsEnabled() ? Farben::Akzent : Farben::TextAus); });
  auto wurzel = Neu<Grid>();
  wurzel->FuegeHinzu(flaeche);
  wurzel->FuegeHinzu(inhalt);
  wurzel->FuegeHinzu(KlarVorlagen::Fokusrahmen(k));
  return wurzel;
}

// Lays out the head of the Expander and nothing else. Opening it reveals no content by itself;
// Details attaches the handlers that show the text.
Ref<FrameworkElement> Detailskopf(VorlagenKontext& k) {
  auto pfeil = Neu<KlarGlyphe>();
  pfeil->SetWidth(12);
  pfeil->SetHeight(12);
  pfeil->SetVerticalAlignment(VerticalAlignment::Center);
  k.Binde<GlyphenForm>(
      pfeil, KlarGlyphe::FormProperty,
      [](Control& c) {
        return c.GetValue(Expander::IsExpandedProperty) ? GlyphenForm::PfeilOben : GlyphenForm::PfeilUnten;
      },
      nullptr, Expander::IsExpandedProperty);
  k.Binde(pfeil, KlarGlyphe::FuellungProperty, TextElement::ForegroundProperty);
  auto reihe = Neu<StackPanel>();
  reihe->SetOrientation(Orientation::Horizontal);
  reihe->SetSpacing(8);
  reihe->FuegeHinzu(pfeil);
  reihe->FuegeHinzu(HeaderedContentControl::Kopfdarsteller(&k));
  // Durchsichtig gefüllt, damit ein Druck überall in der Zeile trifft.
  auto zeile = k.Teil("PART_Kopfzeile", Neu<Border>());
  zeile->SetPadding(Thickness{0, 4, 0, 4});
  zeile->SetBackground(Expander::Durchsichtig());
  zeile->SetChild(reihe);
  return zeile;
}

Ref<Grid> Zeilen(std::initializer_list<GridLength> hoehen) {
  auto gitter = Neu<Grid>();
  for (const GridLength hoehe : hoehen) {
    auto zeile = Neu<RowDefinition>();
    zeile->SetHeight(hoehe);
    gitter->RowDefinitions().Add(zeile);
  }
  return gitter;
}

Ref<StackPanel> Stapel(double abstand) {
  auto s = Neu<StackPanel>();
  s->SetOrientation(Orientation::Vertical);
  s->SetSpacing(abstand);
  return s;
}

// Role and name are set because a picture has no text that a screen reader could read out. A null
// farbe leaves the foreground unbound. The lambda keeps the pointer, not the key, so the key has
// to outlive the template tree, as the static theme keys do.
Ref<PathIcon> Sinnbild(VorlagenKontext& k, const char* name, const Aufgabenkarte::Symbolwahl& wahl,
                       double kante, const RessourcenSchluessel<PinselRef>* farbe) {
  auto bild = k.Teil(name, Neu<PathIcon>());
  bild->SetData(wahl.Symbol);
  bild->SetWidth(kante);
  bild->SetHeight(kante);
  bild->AutomationDaten().SetRolle(AutomationRolle::Bild);
  bild->AutomationDaten().SetName(std::string(Standardtexte::Text(wahl.Ueberschrift)));
  if (farbe)
    k.Binde<PinselRef>(
        bild, TextElement::ForegroundProperty,
        [farbe](Control& c) { return KlarVorlagen::Pinsel(c, *farbe); }, nullptr);
  return bild;
}

Ref<SelectableTextBlock> Ueberschrift(VorlagenKontext& k, const std::string& text) {
  auto t = Textteil(k, "PART_Ueberschrift", text);
  TextElement::SetFontSize(*t, 20);
  TextElement::SetFontWeight(*t, 600);
  return t;
}

// Parts the card must reach later are handed over with Nimm, repeated ones together with their
// position, and VorlageFertig closes the sequence. Optional parts without data are not created, so
// Nimm is not called for them; heading and text exist even when empty.
Ref<FrameworkElement> Aufgabe(Aufgabenkarte& karte, VorlagenKontext& k) {
  using T = Aufgabenkarte::Teilart;
  const Aufgabenkarte::Aufgabe& a = karte.Daten();
  const Aufgabenkarte::Symbolwahl wahl = Aufgabenkarte::Symbol(a.Art);
  // Kinds from 5 up carry the heading in a coloured band, lower ones in the content column. Art 4
  // puts symbol and heading beside the text; Art 5 builds the band and leaves both out of the
  // content.
  const bool band = a.Art >= 5;
  const Schwach<Aufgabenkarte> schwach = std::static_pointer_cast<Aufgabenkarte>(karte.shared_from_this());

  auto wurzel = k.Teil("PART_Karte", Neu<Border>());
  wurzel->SetBorderThickness(Thickness{1, 1, 1, 1});
  k.Binde<PinselRef>(
      wurzel, Border::BackgroundProperty,
      [](Control& c) { return KlarVorlagen::Pinsel(c, ThemeFarben::DialogFlaeche); }, nullptr);
  BindeKarte(k, wurzel, Dialogkarte::Eckenteil::Karte, true);
  // Row numbers stay the same with and without the band: an empty Auto row has no height, so
  // content is always row 1 and the footer always row 2.
  auto gitter = Zeilen({GridLength::Auto(), GridLength::Star(1), GridLength::Auto()});
  wurzel->SetChild(gitter);

  if (band) {
    auto kopf = k.Teil("PART_Kopfband", Neu<Border>());
    const std::int32_t art = a.Art;
    k.Binde<PinselRef>(
        kopf, Border::BackgroundProperty,
        [art](Control& c) { return KlarVorlagen::Pinsel(c, KlarVorlagen::Kopfband(art)); }, nullptr);
    k.Binde<Thickness>(
        kopf, Border::PaddingProperty, [](Control& c) { return KlarVorlagen::DialogAbstand(c); }, nullptr);
    BindeKarte(k, kopf, Dialogkarte::Eckenteil::Band, false);
    auto reihe = Neu<Grid>();
    for (const GridLength breite : {GridLength::Auto(), GridLength::Star(1)}) {
      auto spalte = Neu<ColumnDefinition>();
      spalte->SetWidth(breite);
      reihe->ColumnDefinitions().Add(spalte);
    }
    auto bild = Sinnbild(k, "PART_Kopfsymbol", wahl, 28, &ThemeFarben::DialogKopfbandText);
    bild->SetVerticalAlignment(VerticalAlignment::Center);
    bild->SetMargin(Thickness{0, 0, 12, 0});
    auto titel = Ueberschrift(k, a.Ueberschrift);
    titel->SetVerticalAlignment(VerticalAlignment::Center);
    k.Binde<PinselRef>(
        titel, TextElement::ForegroundProperty,
        [](Control& c) { return KlarVorlagen::Pinsel(c, ThemeFarben::DialogKopfbandText); }, nullptr);
    Grid::SetColumn(titel.get(), 1);
    reihe->FuegeHinzu(bild);
    reihe->FuegeHinzu(titel);
    kopf->SetChild(reihe);
    gitter->FuegeHinzu(kopf);
    karte.Nimm(T::Ueberschrift, titel);
  }

  auto inhalt = k.Teil("PART_Inhalt", Neu<Border>());
  Grid::SetRow(inhalt.get(), 1);
  k.Binde<Thickness>(
      inhalt, Border::PaddingProperty, [](Control& c) { return KlarVorlagen::DialogAbstand(c); }, nullptr);
  auto meldung = Neu<Meldungsinhalt>();
  if (!band && wahl.Symbol) {
    auto bild = Sinnbild(k, "PART_Symbol", wahl, 32, wahl.Farbe);
    bild->SetVerticalAlignment(VerticalAlignment::Top);
    meldung->FuegeHinzu(bild);
  }
  auto stapel = Stapel(8);
  if (!band) {
    auto titel = Ueberschrift(k, a.Ueberschrift);
    stapel->FuegeHinzu(titel);
    karte.Nimm(T::Ueberschrift, titel);
  }
  auto text = Textteil(k, "PART_Text", a.Text);
  stapel->FuegeHinzu(text);
  karte.Nimm(T::Text, text);
  // The details appear at most once: in the content or, with EinzelheitenImFuss, at the end of the
  // footer. Empty details create neither.
  const bool mitDetails = !a.Einzelheiten.empty();
  if (mitDetails && !a.EinzelheitenImFuss)
    stapel->FuegeHinzu(KlarVorlagen::Details(karte, k, a.Einzelheiten));
  if (a.Fortschritt) {
    auto balken = k.Teil("PART_Fortschritt", Neu<ProgressBar>());
    balken->SetMargin(Thickness{0, 4, 0, 4});
    stapel->FuegeHinzu(balken);
    karte.Nimm(T::Fortschritt, balken);
  }
  if (!a.Optionen.empty()) {
    auto optionen = Stapel(4);
    for (std::size_t i = 0; i < a.Optionen.size(); ++i) {
      auto option = Neu<RadioButton>();
      option->SetContent(Ref<VelmorObject>(Neu<Zeichenkette>(a.Optionen[i])));
      const auto stelle = static_cast<std::int32_t>(i);
      // Builds one handler per direction, with the outcome fixed in an. The card hears of an
      // option being chosen and of one being cleared, each with its position: the second of three
      // options reports 1.
      const auto melde = [schwach, stelle](bool an) {
        return RoutedEventHandler<RoutedEventArgs>([schwach, stelle, an](VelmorObject&, RoutedEventArgs&) {
          if (const Ref<Aufgabenkarte> karte = schwach.lock())
            karte->MeldeOption(stelle, an);
        });
      };
      option->AddHandler(ToggleButton::CheckedEvent, melde(true));
      option->AddHandler(ToggleButton::UncheckedEvent, melde(false));
      optionen->FuegeHinzu(option);
      karte.Nimm(T::Option, option, stelle);
    }
    stapel->FuegeHinzu(optionen);
  }
  auto rolle = Neu<ScrollViewer>();
  rolle->SetVerticalScrollBarVisibility(ScrollBarVisibility::Auto);
  rolle->SetContent(stapel);
  meldung->FuegeHinzu(rolle);
  inhalt->SetChild(meldung);
  gitter->FuegeHinzu(inhalt);

  auto fuss = k.Teil("PART_Fuss", Neu<Border>());
  Grid::SetRow(fuss.get(), 2);
  k.Binde<PinselRef>(
      fuss, Border::BackgroundProperty,
      [](Control& c) { return KlarVorlagen::Pinsel(c, ThemeFarben::DialogFussFlaeche); }, nullptr);
  k.Binde<Thickness>(
      fuss, Border::PaddingProperty, [](Control& c) { return KlarVorlagen::FussAbstand(c); }, nullptr);
  BindeKarte(k, fuss, Dialogkarte::Eckenteil::Fuss, false);
  // Whatever belongs in the footer must be in unten before the visibility is taken from its child
  // count further down; a part added later to an empty footer would stay invisible. From top to
  // bottom the order is checkbox, buttons, note, details.
  auto unten = Stapel(8);
  if (!a.Haken.empty()) {
    auto haken = Neu<CheckBox>();
    haken->SetContent(Ref<VelmorObject>(Neu<Zeichenkette>(a.Haken)));
    const auto melde = [schwach](bool an) {
      return RoutedEventHandler<RoutedEventArgs>([schwach, an](VelmorObject&, RoutedEventArgs&) {
        if (const Ref<Aufgabenkarte> karte = schwach.lock())
          karte->MeldeHaken(an);
      });
    };
    haken->AddHandler(ToggleButton::CheckedEvent, melde(true));
    haken->AddHandler(ToggleButton::UncheckedEvent, melde(false));
    unten->FuegeHinzu(haken);
    karte.Nimm(T::Haken, haken);
  }
  // Buttons are told apart by position here, not by a code as in the message card. With Standard 1
  // the second button becomes the default; a value outside the list, such as -1, leaves no default
  // button.
  if (!a.Knoepfe.empty()) {
    auto reihe = Neu<Knopfreihe>();
    for (std::size_t i = 0; i < a.Knoepfe.size(); ++i) {
      const auto stelle = static_cast<std::int32_t>(i);
      auto knopf = Neu<Button>();
      knopf->SetContent(Ref<VelmorObject>(Neu<Zeichenkette>(a.Knoepfe[i])));
      knopf->SetIsDefault(stelle == a.Standard);
      knopf->SetHorizontalAlignment(HorizontalAlignment::Stretch);
      KlarVorlagen::BindeKnopfregel(k, knopf, stelle == a.Standard);
      knopf->AddHandler(ButtonBase::ClickEvent, RoutedEventHandler<RoutedEventArgs>(
                                                    [schwach, stelle](VelmorObject&, RoutedEventArgs&) {
                                                      if (const Ref<Aufgabenkarte> karte = schwach.lock())
                                                        karte->MeldeKnopf(stelle);
                                                    }));
      reihe->FuegeHinzu(knopf);
      karte.Nimm(T::Knopf, knopf, stelle);
    }
    unten->FuegeHinzu(reihe);
  }
  if (!a.Fussnote.empty()) {
    auto zeile = Neu<Grid>();
    zeile->SetMargin(Thickness{0, 4, 0, 0});
    for (const GridLength breite : {GridLength::Auto(), GridLength::Star(1)}) {
      auto spalte = Neu<ColumnDefinition>();
      spalte->SetWidth(breite);
      zeile->ColumnDefinitions().Add(spalte);
    }
    auto bild = Neu<PathIcon>();
    bild->SetData(wahl.Symbol ? wahl.Symbol : Symbole::Info());
    bild->SetWidth(16);
    bild->SetHeight(16);
    bild->SetVerticalAlignment(VerticalAlignment::Top);
    bild->SetMargin(Thickness{0, 1, 8, 0});
    // Not built with Textteil: the note has no binding for its alignment, so it does not follow
    // DialogTextMittig as heading and text do.
    auto note = k.Teil("PART_Fusszeile", Neu<SelectableTextBlock>());
    note->SetValue(UIElement::IsTabStopProperty, false);
    note->SetText(a.Fussnote);
    note->SetTextWrapping(TextWrapping::Wrap);
    TextElement::SetFontSize(*note, 12);
    k.Binde<PinselRef>(
        note, TextElement::ForegroundProperty,
        [](Control& c) { return KlarVorlagen::Pinsel(c, Farben::TextSekundaer); }, nullptr);
    Grid::SetColumn(note.get(), 1);
    zeile->FuegeHinzu(bild);
    zeile->FuegeHinzu(note);
    unten->FuegeHinzu(zeile);
    karte.Nimm(T::Fussbild, bild);
    karte.Nimm(T::Fusstext, note);
    karte.Nimm(T::Fusszeile, zeile);
  }
  if (mitDetails && a.EinzelheitenImFuss)
    unten->FuegeHinzu(KlarVorlagen::Details(karte, k, a.Einzelheiten));
  // Einmal beim Bau entschieden: ein leerer Fuss nimmt keinen Platz.
  fuss->SetVisibility(unten->Children().Count() == 0 ? Visibility::Collapsed : Visibility::Visible);
  fuss->SetChild(unten);
  gitter->FuegeHinzu(fuss);
  // Stays after the last Nimm, including the one inside Details, so that the card has the complete
  // set of parts when this is called.
  karte.VorlageFertig();
  return wurzel;
}

// Members are initialised in the order they are declared, and the code relies on it: Bereit first,
// then the templates, then the styles that read the templates through this. A style declared above
// its template would read a member that does not exist yet.
struct Dialogsatz {
  const bool Bereit = [] {
    TextElement::Bereite();
    for (const Typ* t :
         {&ButtonBase::KlassenTyp(), &Button::KlassenTyp(), &Expander::KlassenTyp(),
          &KlarGlyphe::KlassenTyp(), &Dialogkarte::KlassenTyp(), &Meldungskarte::KlassenTyp(),
          &Aufgabenkarte::KlassenTyp(), &DetailsAnsicht::KlassenTyp(), &ProgressBar::KlassenTyp(),
          &RadioButton::KlassenTyp(), &CheckBox::KlassenTyp(), &ToggleButton::KlassenTyp(),
          &Knopfreihe::KlassenTyp(), &Meldungsinhalt::KlassenTyp(), &SelectableTextBlock::KlassenTyp(),
          &ScrollViewer::KlassenTyp(), &PathIcon::KlassenTyp()})
      t->StelleInitialisiert();
    return true;
  }();
  const ControlTemplateRef Knopf =
      ControlTemplate::Fuer<ButtonBase>([](ButtonBase&, VorlagenKontext& k) { return Textknopf(k); });
  const ControlTemplateRef Details =
      ControlTemplate::Fuer<Expander>([](Expander&, VorlagenKontext& k) { return Detailskopf(k); });
  const ControlTemplateRef MeldungVorlage = ControlTemplate::Fuer<Meldungskarte>(
      [](Meldungskarte& karte, VorlagenKontext& k) { return Meldung(karte, k); });
  const ControlTemplateRef AufgabeVorlage = ControlTemplate::Fuer<Aufgabenkarte>(
      [](Aufgabenkarte& karte, VorlagenKontext& k) { return Aufgabe(karte, k); });
  const Ref<Style> AufgabeStil = [this] {
    auto stil = Neu<Style>(&Aufgabenkarte::KlassenTyp());
    stil->Setze(Control::TemplateProperty, AufgabeVorlage);
    return stil;
  }();
  const Ref<Style> MeldungStil = [this] {
    auto stil = Neu<Style>(&Meldungskarte::KlassenTyp());
    stil->Setze(Control::TemplateProperty, MeldungVorlage);
    return stil;
  }();
};

// Built on the first call, and by language rule just once even if several threads ask together.
// Nothing is built at program start, so no order between static objects of different source files
// is needed.
const Dialogsatz& Satz() {
  static const Dialogsatz satz;
  return satz;
}

}  // namespace

const ControlTemplateRef& KlarVorlagen::DialogknopfVorlage() {
  return Satz().Knopf;
}
const ControlTemplateRef& KlarVorlagen::DetailsVorlage() {
  return Satz().Details;
}
const ControlTemplateRef& KlarVorlagen::MeldungskarteVorlage() {
  return Satz().MeldungVorlage;
}
const Ref<Style>& KlarVorlagen::MeldungskarteStil() {
  return Satz().MeldungStil;
}

const ControlTemplateRef& KlarVorlagen::AufgabenkarteVorlage() {
  return Satz().AufgabeVorlage;
}
const Ref<Style>& KlarVorlagen::AufgabenkarteStil() {
  return Satz().AufgabeStil;
}

// Text button and details head are not registered here: BindeKnopfregel and Details set them on
// individual controls, so this call leaves the theme's styles for buttons and expanders alone.
void KlarVorlagen::TrageDialogStile(Theme& theme) {
  theme.SetzeStil(&Meldungskarte::KlassenTyp(), MeldungskarteStil());
  theme.SetzeStil(&Aufgabenkarte::KlassenTyp(), AufgabenkarteStil());
}

// Pairs an Expander that shows just its head with the text beside it. Opening or closing switches
// the text and the label first and then tells the card. The same function serves content and
// footer; the caller decides where the returned view goes.
Ref<FrameworkElement> KlarVorlagen::Details(Aufgabenkarte& karte, VorlagenKontext& k,
                                            const std::string& detail) {
  auto ansicht = Neu<DetailsAnsicht>();
  const Ref<Expander>& expander = ansicht->Expander();
  expander->SetTemplate(DetailsVorlage());
  expander->SetHeader(std::string(Standardtexte::Text(Standardtext::DetailsEin)));
  ansicht->Text()->SetText(detail);
  const Schwach<Aufgabenkarte> schwach = std::static_pointer_cast<Aufgabenkarte>(karte.shared_from_this());
  const Schwach<DetailsAnsicht> sicht = ansicht;
  // Die Ansicht zeigt den Text, solange der Expander offen ist, und sagt es der Karte.
  const auto melde = [schwach, sicht](bool offen) {
    return RoutedEventHandler<RoutedEventArgs>([schwach, sicht, offen](VelmorObject&, RoutedEventArgs&) {
      if (const Ref<DetailsAnsicht> a = sicht.lock()) {
        a->Text()->SetVisibility(offen ? Visibility::Visible : Visibility::Collapsed);
        a->Expander()->SetHeader(
            std::string(Standardtexte::Text(offen ? Standardtext::DetailsAus : Standardtext::DetailsEin)));
      }
      if (const Ref<Aufgabenkarte> karte = schwach.lock())
        karte->MeldeEinzelheiten(offen);
    });
  };
  expander->AddHandler(Expander::ExpandedEvent, melde(true));
  expander->AddHandler(Expander::CollapsedEvent, melde(false));
  (void)k;
  karte.Nimm(Aufgabenkarte::Teilart::Einzelheiten, ansicht);
  return ansicht;
}

// Compares the whole code, not single bits: 48 gives the warning symbol, while 0 or 17 falls to
// default, gives no value, and Meldung leaves the picture out.
std::optional<KlarVorlagen::Meldungssymbol> KlarVorlagen::Symbol(const Meldungskarte& karte) {
  switch (karte.Symbolcode()) {
    case 16:
      return Meldungssymbol{Symbole::Fehler(), &ThemeFarben::SymbolFehler, Standardtext::Fehler};
    case 32:
      return Meldungssymbol{Symbole::Frage(), &ThemeFarben::SymbolFrage, Standardtext::Frage};
    case 48:
      return Meldungssymbol{Symbole::Warnung(), &ThemeFarben::SymbolWarnung, Standardtext::Warnung};
    case 64:
      return Meldungssymbol{Symbole::Info(), &ThemeFarben::SymbolInfo, Standardtext::Information};
    default:
      return std::nullopt;
  }
}

Ref<FrameworkElement> KlarVorlagen::Bild(VorlagenKontext& k, const Meldungssymbol& symbol) {
  auto bild = k.Teil("PART_Symbol", Neu<PathIcon>());
  bild->SetData(symbol.Bild);
  bild->SetWidth(32);
  bild->SetHeight(32);
  bild->SetVerticalAlignment(VerticalAlignment::Top);
  bild->AutomationDaten().SetRolle(AutomationRolle::Bild);
  bild->AutomationDaten().SetName(std::string(Standardtexte::Text(symbol.Text)));
  // Copied out of symbol because the lambda outlives it: in Meldung the optional that holds it
  // ends with the if statement. A null pointer gives an empty brush.
  const RessourcenSchluessel<PinselRef>* farbe = symbol.Farbe;
  k.Binde<PinselRef>(
      bild, TextElement::ForegroundProperty,
      [farbe](Control& c) { return farbe ? Pinsel(c, *farbe) : PinselRef(); }, nullptr);
  return bild;
}

// When the lookup fails, a fresh default is returned instead of a, so the result does not depend
// on whether the lookup changed a before failing.
Thickness KlarVorlagen::DialogAbstand(const Control& c) {
  Thickness a{24, 24, 24, 24};
  if (!c.TryFindResource(&ThemeMasse::DialogAbstand, a))
    return Thickness{24, 24, 24, 24};
  return a;
}

// Top and bottom are halved but stay at 8 or more; left and right are kept, so the footer lines up
// with the content. 24 on all sides becomes 24, 12, 24, 12; a top of 10 would give 5 and is raised
// to 8.
Thickness KlarVorlagen::FussAbstand(const Control& c) {
  const Thickness a = DialogAbstand(c);
  return Thickness{a.Left, std::max(a.Top / 2, 8.0), a.Right, std::max(a.Bottom / 2, 8.0)};
}

// Two rules with opposite conditions: with text buttons switched on by the theme, each dialog
// button gets the flat template; switched off, the default button gets the accent style and the
// others stay with the theme's button style. The default button never gets both.
void KlarVorlagen::BindeKnopfregel(VorlagenKontext& k, const Ref<Button>& knopf, bool standard) {
  const auto text = [](Control& c) { return Flagge(c, ThemeMasse::DialogTextknoepfe, false); };
  // Gilt die Bedingung nicht, fällt der Wert weg und der Stil des Themas gilt wieder.
  k.Binde<ControlTemplateRef>(
      knopf, Control::TemplateProperty, text, [](Control&) { return DialogknopfVorlage(); }, nullptr);
  if (standard)
    k.Binde<Ref<Style>>(
        knopf, FrameworkElement::StyleProperty, [text](Control& c) { return !text(c); },
        [](Control&) { return AkzentStil(); }, nullptr);
}

}  // namespace velmor::ui
