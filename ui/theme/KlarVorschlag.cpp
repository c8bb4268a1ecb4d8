// Das Aussehen der Eingabefelder mit Vorschlagsliste: das Ergänzungsfeld (Textfeld des Themas und
// die Klappe auf der Vorschlagsfläche, 4 unter dem Feld) und das Suchfeld (Rahmen, der mit dem
// Fokus des Felds in den Akzent wechselt, die Seite und Farbe der Lupe aus dem Thema). Dazu der
// Stil des Segmentfelds, das die Datums- und Zeitwähler in sich tragen.

#include "ui/controls/items/AutoCompleteBox.h"
#include "ui/controls/items/SearchBox.h"
#include "ui/controls/pickers/Segmentfeld.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Border.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/Popup.h"
#include "ui/core/Style.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/Grid.h"
#include "ui/theme/Klar.h"
#include "ui/theme/KlarVorlagen.h"
#include "ui/theme/Vorlagenhilfen.h"

namespace velmor::ui {

namespace {

using Farben = Klar::Farben;

constexpr double kKlappenAbstand = 4;

// Serves both templates: the search box gets the same popup as the completion box, built by
// AutoCompleteBox on the suggestion surface. The offset is a constant here and no theme key,
// unlike the gap of the picker popups.
Ref<Popup> Klappe(VorlagenKontext& k) {
  Ref<Popup> klappe = AutoCompleteBox::Klappe(&k, KlarVorlagen::Vorschlagsflaeche(k));
  klappe->SetVerticalOffset(kKlappenAbstand);
  return klappe;
}

Ref<FrameworkElement> Ergaenzung(VorlagenKontext& k) {
  auto gitter = Neu<Grid>();
  gitter->FuegeHinzu(k.Teil("PART_TextBox", Neu<TextBox>()));
  gitter->FuegeHinzu(Klappe(k));
  return gitter;
}

// The binding functions receive a plain Control, so the type is checked before the cast. A control
// that is no SearchBox counts as not focused and keeps the resting border colour.
bool Fokussiert(const Control& c) {
  return c.TypVon().IstEin(SearchBox::KlassenTyp()) && static_cast<const SearchBox&>(c).FeldFokussiert();
}

Ref<FrameworkElement> Suche(VorlagenKontext& k) {
  auto rahmen = Neu<Border>();
  rahmen->SetBorderThickness(Thickness{1, 1, 1, 1});
  k.Binde<ui::CornerRadius>(
      rahmen, Border::CornerRadiusProperty,
      [](Control& c) {
        ui::CornerRadius r{4, 4, 4, 4};
        // The fallback of 4 per corner is written out again, so the result does not depend on what
        // a failed lookup left in r.
        return c.TryFindResource(&ThemeMasse::SuchfeldEckenRadius, r) ? r : ui::CornerRadius{4, 4, 4, 4};
      },
      nullptr);
  k.Binde<PinselRef>(
      rahmen, Border::BackgroundProperty,
      [](Control& c) { return KlarVorlagen::Pinsel(c, ThemeFarben::SuchfeldFlaeche); }, nullptr);
  // Kein Übergang: der Rahmen folgt dem Fokus sofort.
  k.Binde<PinselRef>(
      rahmen, Border::BorderBrushProperty,
      [](Control& c) {
        // Focus picks the accent, otherwise the resting border. FeldFokussiertProperty must stay
        // listed as the trigger below, because it is what makes this choice run again when the
        // focus moves.
        return KlarVorlagen::Pinsel(c, Fokussiert(c) ? Farben::Akzent : ThemeFarben::SuchfeldRand);
      },
      nullptr, SearchBox::FeldFokussiertProperty);
  // SearchBox puts the tree together itself. It gets the finished border, two functions that read
  // the side and the colour of the magnifier from the theme at the control they are handed, and
  // the popup.
  return SearchBox::Baue(
      &k, rahmen, [](Control& c) { return vorlagen::Flagge(c, ThemeMasse::SuchsymbolRechts, false); },
      [](Control& c) { return KlarVorlagen::Pinsel(c, ThemeFarben::SuchsymbolFarbe); }, Klappe(k));
}

// Members are initialised in the order of their declaration, and the set relies on it: first the
// types, then the templates, then the styles that read those templates. A style moved above its
// template would read a reference that is not built yet.
struct Vorschlagssatz {
  // The value is always true and carries no meaning. The member exists so that the type
  // initialisation runs before the members below it.
  const bool Bereit = [] {
    TextElement::Bereite();
    for (const Typ* t : {&AutoCompleteBox::KlassenTyp(), &SearchBox::KlassenTyp(), &Segmentfeld::KlassenTyp(),
                         &TextBox::KlassenTyp(), &Popup::KlassenTyp()})
      t->StelleInitialisiert();
    return true;
  }();
  // The lambda captures nothing and uses only the context it is given, so one template can serve
  // any number of boxes.
  const ControlTemplateRef ErgaenzungVorlage = ControlTemplate::Fuer<AutoCompleteBox>(
      [](AutoCompleteBox&, VorlagenKontext& k) { return Ergaenzung(k); });
  const ControlTemplateRef SuchVorlage =
      ControlTemplate::Fuer<SearchBox>([](SearchBox&, VorlagenKontext& k) { return Suche(k); });
  // The lambda is called on the spot; this is captured only to reach the template member declared
  // above.
  const Ref<Style> ErgaenzungStil = [this] {
    auto stil = Neu<Style>(&AutoCompleteBox::KlassenTyp());
    stil->Setze(Control::TemplateProperty, ErgaenzungVorlage);
    return stil;
  }();
  const Ref<Style> SuchStil = [this] {
    auto stil = Neu<Style>(&SearchBox::KlassenTyp());
    stil->Setze(Control::TemplateProperty, SuchVorlage).Setze(FrameworkElement::MinHeightProperty, 32.0);
    return stil;
  }();
  // No template is set, so this needs no access to the other members. The colour goes in as the
  // address of its key and is resolved at the element, which keeps the style free of any one
  // theme.
  const Ref<Style> SegmentStil = [] {
    auto stil = Neu<Style>(&Segmentfeld::KlassenTyp());
    stil->Setze(TextElement::ForegroundProperty, &Farben::TextPrimaer);
    return stil;
  }();
};

// A local static is built once, on the first call, even when several threads arrive together. The
// accessors below can therefore hand out references into it.
const Vorschlagssatz& Satz() {
  static const Vorschlagssatz satz;
  return satz;
}

}  // namespace

const ControlTemplateRef& KlarVorlagen::AutoCompleteBoxVorlage() {
  return Satz().ErgaenzungVorlage;
}
const ControlTemplateRef& KlarVorlagen::SearchBoxVorlage() {
  return Satz().SuchVorlage;
}
const Ref<Style>& KlarVorlagen::AutoCompleteBoxStil() {
  return Satz().ErgaenzungStil;
}
const Ref<Style>& KlarVorlagen::SearchBoxStil() {
  return Satz().SuchStil;
}
const Ref<Style>& KlarVorlagen::SegmentfeldStil() {
  return Satz().SegmentStil;
}

void KlarVorlagen::TrageDatumsfeldStile(Theme& theme) {
  theme.SetzeStil(&Segmentfeld::KlassenTyp(), SegmentfeldStil());
}

// The first theme to get here builds the set through the accessors; later themes are given the
// same style objects.
void KlarVorlagen::TrageVorschlagStile(Theme& theme) {
  theme.SetzeStil(&AutoCompleteBox::KlassenTyp(), AutoCompleteBoxStil());
  theme.SetzeStil(&SearchBox::KlassenTyp(), SearchBoxStil());
}

}  // namespace velmor::ui
