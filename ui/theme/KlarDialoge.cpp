// Die Teile der Dialogkarten, die ohne die Daten einer Karte auskommen: der flache Textknopf der
// Karten (eine durchscheinende Akzentfläche nur beim Schweben und Drücken, der Text im Akzent
// daneben) und die Kopfzeile des Expanders der Einzelheiten (Pfeil und Kopf in einer Reihe, ohne
// Inhalt: den Text zeigt die Ansicht der Einzelheiten selbst).

#include "ui/controls/basic/ButtonBase.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Border.h"
#include "ui/core/ContentControl.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/Expander.h"
#include "ui/core/HeaderedContentControl.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/Grid.h"
#include "ui/layout/StackPanel.h"
#include "ui/theme/Klar.h"
#include "ui/theme/KlarGlyphe.h"
#include "ui/theme/KlarVorlagen.h"
#include "ui/theme/Vorlagenhilfen.h"

namespace velmor::ui {

namespace {

using Farben = Klar::Farben;
using vorlagen::BindeAn;

Ref<FrameworkElement> Textknopf(VorlagenKontext& k) {
  auto flaeche = k.Teil("PART_Flaeche", Neu<Border>());
  k.Binde(flaeche, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  BindeAn<PinselRef>(k, flaeche, Border::BackgroundProperty, KlarVorlagen::SchaltflaechenZustaende(),
                     [](Control& c) { return KlarVorlagen::Textflaeche(c); });
  // Der Inhalt liegt neben der Fläche, nicht in ihr: die Fläche färbt nur den Grund.
  Ref<UIElement> inhalt = ContentControl::Darsteller(&k);
  BindeAn<PinselRef>(
      k, inhalt, TextElement::ForegroundProperty, KlarVorlagen::SchaltflaechenZustaende(),
      [](Control& c) { return KlarVorlagen::Pinsel(c, c.IsEnabled() ? Farben::Akzent : Farben::TextAus); });
  auto wurzel = Neu<Grid>();
  wurzel->FuegeHinzu(flaeche);
  wurzel->FuegeHinzu(inhalt);
  wurzel->FuegeHinzu(KlarVorlagen::Fokusrahmen(k));
  return wurzel;
}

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

struct Dialogsatz {
  const bool Bereit = [] {
    TextElement::Bereite();
    for (const Typ* t : {&ButtonBase::KlassenTyp(), &Expander::KlassenTyp(), &KlarGlyphe::KlassenTyp()})
      t->StelleInitialisiert();
    return true;
  }();
  const ControlTemplateRef Knopf =
      ControlTemplate::Fuer<ButtonBase>([](ButtonBase&, VorlagenKontext& k) { return Textknopf(k); });
  const ControlTemplateRef Details =
      ControlTemplate::Fuer<Expander>([](Expander&, VorlagenKontext& k) { return Detailskopf(k); });
};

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

}  // namespace velmor::ui
