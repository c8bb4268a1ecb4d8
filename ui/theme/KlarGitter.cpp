#include "ui/theme/KlarGitter.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

#include "ui/controls/basic/ButtonBase.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridKopfzeile.h"
#include "ui/controls/datagrid/DataGridRow.h"
#include "ui/controls/items/ListBoxItem.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Border.h"
#include "ui/core/ContentControl.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/Symbole.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/Grid.h"
#include "ui/theme/Klar.h"
#include "ui/theme/KlarVorlagen.h"

namespace velmor::ui {

namespace {

using Farben = Klar::Farben;

std::optional<ListSortDirection> Richtung(const Control& c) {
  if (!c.TypVon().IstEin(DataGridColumnHeader::KlassenTyp()))
    return std::nullopt;
  return static_cast<const DataGridColumnHeader&>(c).SortDirection();
}

struct Satz {
  const bool Bereit = [] {
    TextElement::Bereite();
    for (const Typ* t :
         {&DataGrid::KlassenTyp(), &DataGridColumnHeader::KlassenTyp(), &DataGridRow::KlassenTyp(),
          &ButtonBase::KlassenTyp(), &PathIcon::KlassenTyp(), &ListBoxItem::KlassenTyp()})
      t->StelleInitialisiert();
    return true;
  }();

  const UebergangRef<PinselRef> KopfUebergang =
      std::make_shared<const Uebergang<PinselRef>>(std::chrono::milliseconds(83), Interpolationen::Pinsel());
  const std::array<const VelmorProperty<>*, 4> KopfZustaende{
      UIElement::IsEnabledProperty, UIElement::IsPointerOverProperty, ButtonBase::IsPressedProperty,
      TextElement::ForegroundProperty};
  const ControlTemplateRef KopfVorlage = ControlTemplate::Fuer<DataGridColumnHeader>(
      [](DataGridColumnHeader&, VorlagenKontext& k) { return KlarGitter::Kopf(k); });

  const Ref<Style> GitterStil = [] {
    auto stil = Neu<Style>(&DataGrid::KlassenTyp());
    stil->Setze(Control::BackgroundProperty, &ThemeFarben::GitterFlaeche)
        .Setze(Control::BorderBrushProperty, &ThemeFarben::Trennlinie)
        .Setze(Control::BorderThicknessProperty, Thickness{1, 1, 1, 1})
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::ZeileRadius, Ressourcenpruefung::WieFehlend)
        .Setze(TextElement::ForegroundProperty, &Farben::TextPrimaer);
    return stil;
  }();
  const Ref<Style> KopfStil = [this] {
    auto stil = Neu<Style>(&DataGridColumnHeader::KlassenTyp());
    stil->Setze(Control::TemplateProperty, KopfVorlage)
        .Setze(TextElement::ForegroundProperty, &ThemeFarben::GitterKopfText)
        .Setze(TextElement::FontWeightProperty, 600)
        .Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::GitterKopfHoehe,
               Ressourcenpruefung::WieFehlend)
        .Setze(FrameworkElement::HorizontalAlignmentProperty, HorizontalAlignment::Stretch)
        .Setze(FrameworkElement::VerticalAlignmentProperty, VerticalAlignment::Stretch)
        .Setze(Control::HorizontalContentAlignmentProperty, HorizontalAlignment::Left)
        .Setze(Control::VerticalContentAlignmentProperty, VerticalAlignment::Center);
    return stil;
  }();
  const Ref<Style> ZeilenStil = [] {
    auto stil = Neu<Style>(&DataGridRow::KlassenTyp());
    auto gewaehlt = Neu<Trigger>();
    gewaehlt->Und(DataGridRow::IsSelectedProperty, true)
        .Setze(TextElement::ForegroundProperty, &ThemeFarben::ZeileGewaehltText);
    stil->Triggers.Add(gewaehlt);
    return stil;
  }();
};

const Satz& Stuecke() {
  static const Satz satz;
  return satz;
}

template <class T>
void NachRichtung(VorlagenKontext& k, const Ref<UIElement>& ziel, const VelmorProperty<T>* eigenschaft,
                  VorlagenKontext::Rechnung<T> berechne) {
  k.Binde<T>(ziel, eigenschaft, std::move(berechne), nullptr, DataGridColumnHeader::SortDirectionProperty);
}

}  // namespace

const UebergangRef<PinselRef>& KlarGitter::KopfUebergang() {
  return Stuecke().KopfUebergang;
}
const std::array<const VelmorProperty<>*, 4>& KlarGitter::KopfZustaende() {
  return Stuecke().KopfZustaende;
}
const ControlTemplateRef& KlarGitter::KopfVorlage() {
  return Stuecke().KopfVorlage;
}
const Ref<Style>& KlarGitter::GitterStil() {
  return Stuecke().GitterStil;
}
const Ref<Style>& KlarGitter::KopfStil() {
  return Stuecke().KopfStil;
}
const Ref<Style>& KlarGitter::ZeilenStil() {
  return Stuecke().ZeilenStil;
}

void KlarGitter::Trage(Theme& theme) {
  const Satz& s = Stuecke();
  theme.SetzeStil(&DataGrid::KlassenTyp(), s.GitterStil);
  theme.SetzeStil(&DataGridColumnHeader::KlassenTyp(), s.KopfStil);
  theme.SetzeStil(&DataGridRow::KlassenTyp(), s.ZeilenStil);
}

bool KlarGitter::Aktiv(const Control& c) {
  if (!c.IsEnabled())
    return false;
  if (c.GetValue(UIElement::IsPointerOverProperty))
    return true;
  return c.TypVon().IstEin(ButtonBase::KlassenTyp()) && static_cast<const ButtonBase&>(c).IsPressed();
}

Ref<FrameworkElement> KlarGitter::Kopf(VorlagenKontext& k) {
  const auto& zustand = KopfZustaende();
  const auto binde = [&](const Ref<UIElement>& ziel, const VelmorProperty<PinselRef>* eigenschaft,
                         VorlagenKontext::Rechnung<PinselRef> berechne) {
    k.Binde<PinselRef>(ziel, eigenschaft, std::move(berechne), KopfUebergang(), zustand[0], zustand[1],
                       zustand[2], zustand[3]);
  };

  auto flaeche = k.Teil("PART_Flaeche", Neu<Border>());
  binde(flaeche, Border::BackgroundProperty, [](Control& c) -> PinselRef {
    if (c.IsEnabled() && c.TypVon().IstEin(ButtonBase::KlassenTyp()) &&
        static_cast<ButtonBase&>(c).IsPressed())
      return KlarVorlagen::Pinsel(c, ThemeFarben::GitterKopfGedrueckt);
    if (c.IsEnabled() && c.GetValue(UIElement::IsPointerOverProperty))
      return KlarVorlagen::Pinsel(c, ThemeFarben::GitterKopfUeber);
    return ListBoxItem::Durchsichtig();
  });

  Ref<ContentPresenter> darsteller = ContentControl::Darsteller(&k);
  binde(darsteller, TextElement::ForegroundProperty, [](Control& c) -> PinselRef {
    if (Aktiv(c))
      return KlarVorlagen::Pinsel(c, ThemeFarben::ZeileFokusText);
    return TextElement::WirksamerVordergrund(&c);
  });
  auto inhalt = Neu<Border>();
  inhalt->SetChild(darsteller);
  NachRichtung<Thickness>(k, inhalt, Border::PaddingProperty, [](Control& c) {
    return Richtung(c) ? Thickness{0, 0, kPfeilPlatz, 0} : Thickness{0, 0, 0, 0};
  });

  auto pfeil = Neu<PathIcon>();
  pfeil->SetWidth(kPfeilGroesse);
  pfeil->SetHeight(kPfeilGroesse);
  pfeil->SetHorizontalAlignment(HorizontalAlignment::Right);
  pfeil->SetVerticalAlignment(VerticalAlignment::Center);
  pfeil->SetIsHitTestVisible(false);
  NachRichtung<GeometrieRef>(k, pfeil, PathIcon::DataProperty, [](Control& c) -> GeometrieRef {
    const std::optional<ListSortDirection> r = Richtung(c);
    if (!r)
      return nullptr;
    return *r == ListSortDirection::Ascending ? Symbole::ChevronOben() : Symbole::ChevronUnten();
  });
  NachRichtung<Visibility>(k, pfeil, Visual::VisibilityProperty, [](Control& c) {
    return Richtung(c) ? Visibility::Visible : Visibility::Collapsed;
  });
  k.Binde<Thickness>(
      pfeil, FrameworkElement::MarginProperty,
      [](Control& c) {
        const double rechts = c.GetValue(Control::PaddingProperty).Right;
        // Der Innenabstand ist geprüft; unbrauchbares wird trotzdem nie zu einem Rand.
        const double r = std::isfinite(rechts) ? std::clamp(rechts, 0.0, kPfeilAbstand) : 0.0;
        return Thickness{0, 0, r, 0};
      },
      nullptr, Control::PaddingProperty);

  auto strich = Neu<Border>();
  strich->SetWidth(1);
  strich->SetHorizontalAlignment(HorizontalAlignment::Right);
  strich->SetMargin(Thickness{0, 6, 0, 6});
  strich->SetIsHitTestVisible(false);
  k.Binde<PinselRef>(
      strich, Border::BackgroundProperty,
      [](Control& c) { return KlarVorlagen::Pinsel(c, ThemeFarben::GitterLinie); }, nullptr);

  auto wurzel = Neu<Grid>();
  wurzel->FuegeHinzu(flaeche);
  wurzel->FuegeHinzu(inhalt);
  wurzel->FuegeHinzu(pfeil);
  wurzel->FuegeHinzu(strich);
  return wurzel;
}

}  // namespace velmor::ui
