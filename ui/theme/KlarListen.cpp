#include "ui/theme/KlarListen.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <tuple>

#include "graphics/Brush.h"
#include "ui/controls/items/ComboBoxItem.h"
#include "ui/controls/items/ListBox.h"
#include "ui/controls/items/ListBoxItem.h"
#include "ui/controls/items/Selector.h"
#include "ui/controls/menus/ContextMenu.h"
#include "ui/controls/menus/HeaderedItemsControl.h"
#include "ui/controls/menus/Menu.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Border.h"
#include "ui/core/ContentControl.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/Expander.h"
#include "ui/core/GroupBox.h"
#include "ui/core/HeaderedContentControl.h"
#include "ui/core/Style.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/Grid.h"
#include "ui/theme/KlarGlyphe.h"
#include "ui/theme/KlarVorlagen.h"

namespace velmor::ui {

namespace {

using Farben = Klar::Farben;

template <class T, std::size_t N>
void BindeAn(VorlagenKontext& k, const Ref<UIElement>& ziel, const VelmorProperty<T>* eigenschaft,
             const std::array<const VelmorProperty<>*, N>& ausloeser, VorlagenKontext::Rechnung<T> berechne,
             UebergangRef<T> uebergang = nullptr) {
  std::apply(
      [&](auto... quelle) {
        k.Binde<T>(ziel, eigenschaft, std::move(berechne), std::move(uebergang), quelle...);
      },
      ausloeser);
}

PinselRef P(const Control& c, const RessourcenSchluessel<PinselRef>& schluessel) {
  return KlarVorlagen::Pinsel(c, schluessel);
}

bool Markiert(const Control& c) {
  return c.TypVon().IstEin(ComboBoxItem::KlassenTyp()) && static_cast<const ComboBoxItem&>(c).IsHighlighted();
}

double MarkenBreite(const Control& c) {
  return KlarVorlagen::Mass(c, ThemeMasse::MarkeBreite, 3);
}

struct Satz {
  const bool Bereit = [] {
    TextElement::Bereite();
    for (const Typ* t : {&ListBox::KlassenTyp(), &ListBoxItem::KlassenTyp(), &ComboBoxItem::KlassenTyp(),
                         &Selector::KlassenTyp(), &Menu::KlassenTyp(), &ContextMenu::KlassenTyp(),
                         &MenuItem::KlassenTyp(), &Separator::KlassenTyp(), &Expander::KlassenTyp(),
                         &GroupBox::KlassenTyp(), &DockPanel::KlassenTyp()})
      t->StelleInitialisiert();
    return true;
  }();

  const UebergangRef<PinselRef> Farbwechsel =
      std::make_shared<const Uebergang<PinselRef>>(std::chrono::milliseconds(83), Interpolationen::Pinsel());
  const std::array<const VelmorProperty<>*, 6> EintragZustaende{
      UIElement::IsPointerOverProperty, UIElement::IsFocusedProperty,        UIElement::IsEnabledProperty,
      Selector::IsSelectedProperty,     ComboBoxItem::IsHighlightedProperty, MenuItem::IsSubmenuOpenProperty};
  const std::array<const VelmorProperty<>*, 4> TextZustaende{
      UIElement::IsEnabledProperty, Selector::IsSelectedProperty, TextElement::ForegroundProperty,
      ComboBoxItem::IsHighlightedProperty};

  const ControlTemplateRef EintragVorlage =
      ControlTemplate::Fuer<ListBoxItem>([](ListBoxItem& item, VorlagenKontext& k) {
        return KlarListen::Eintrag(k, ListBoxItem::Zeile(&item, &k));
      });

  const ControlTemplateRef KartenVorlage =
      ControlTemplate::Fuer<Expander>([](Expander&, VorlagenKontext& k) { return KlarListen::Karte(k); });
  // Der Aufbau des Kerns mit halbfetter Überschrift.
  const ControlTemplateRef GruppenVorlage =
      ControlTemplate::Fuer<GroupBox>([](GroupBox&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        Ref<FrameworkElement> wurzel = GroupBox::Aufbau(&k);
        if (wurzel && wurzel->KinderAnzahl() > 0)
          if (Ref<Visual> kopf = wurzel->GetVisualChild(0))
            kopf->SetValue(TextElement::FontWeightProperty, 600, Vorrang::Lokal);
        return wurzel;
      });

  const Ref<Style> ListBoxStil = [] {
    auto stil = Neu<Style>(&ListBox::KlassenTyp());
    stil->Setze(TextElement::ForegroundProperty, &Farben::TextPrimaer)
        .Setze(Control::PaddingProperty, Thickness{0, 2, 0, 2});
    return stil;
  }();
  const Ref<Style> ListBoxItemStil = [this] {
    auto stil = Neu<Style>(&ListBoxItem::KlassenTyp());
    stil->Setze(Control::TemplateProperty, EintragVorlage)
        .Setze(Control::PaddingProperty, &ThemeMasse::ZeileAbstand)
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::ZeileRadius)
        .Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::ZeileHoehe)
        .Setze(Control::HorizontalContentAlignmentProperty, HorizontalAlignment::Left)
        .Setze(Control::VerticalContentAlignmentProperty, VerticalAlignment::Center);
    return stil;
  }();
  const Ref<Style> ExpanderStil = [this] {
    auto stil = Neu<Style>(&Expander::KlassenTyp());
    stil->Setze(Control::TemplateProperty, KartenVorlage)
        .Setze(Control::BackgroundProperty, &Farben::Flaeche)
        .Setze(Control::BorderBrushProperty, &Farben::Rand)
        .Setze(Control::BorderThicknessProperty, Thickness{1, 1, 1, 1})
        .Setze(Control::CornerRadiusProperty, ui::CornerRadius{4, 4, 4, 4})
        .Setze(Control::PaddingProperty, Thickness{16, 16, 16, 16})
        .Setze(TextElement::ForegroundProperty, &Farben::TextPrimaer);
    return stil;
  }();
  const Ref<Style> GroupBoxStil = [this] {
    auto stil = Neu<Style>(&GroupBox::KlassenTyp());
    stil->Setze(Control::TemplateProperty, GruppenVorlage)
        .Setze(Control::BorderBrushProperty, &ThemeFarben::Trennlinie)
        .Setze(Control::BorderThicknessProperty, Thickness{1, 1, 1, 1})
        .Setze(Control::CornerRadiusProperty, ui::CornerRadius{4, 4, 4, 4})
        .Setze(Control::PaddingProperty, Thickness{12, 12, 12, 12})
        .Setze(TextElement::ForegroundProperty, &Farben::TextPrimaer);
    return stil;
  }();
  const Ref<Style> MenuStil = [] {
    auto stil = Neu<Style>(&Menu::KlassenTyp());
    stil->Setze(TextElement::ForegroundProperty, &Farben::TextPrimaer)
        .Setze(Control::PaddingProperty, Thickness{4, 2, 4, 2});
    return stil;
  }();
  const Ref<Style> ContextMenuStil = [] {
    auto stil = Neu<Style>(&ContextMenu::KlassenTyp());
    stil->Setze(Control::BackgroundProperty, &ThemeFarben::KlappFlaeche)
        .Setze(Control::BorderBrushProperty, &ThemeFarben::KlappRand)
        .Setze(Control::BorderThicknessProperty, Thickness{1, 1, 1, 1})
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::KlappRadius)
        .Setze(Control::PaddingProperty, &ThemeMasse::KlappAbstand)
        .Setze(FrameworkElement::MinWidthProperty, 120.0)
        .Setze(TextElement::ForegroundProperty, &Farben::TextPrimaer);
    return stil;
  }();
  const Ref<Style> SeparatorStil = [] {
    auto stil = Neu<Style>(&Separator::KlassenTyp());
    stil->Setze(Control::BackgroundProperty, &ThemeFarben::Trennlinie)
        .Setze(Control::PaddingProperty, Thickness{0, 2, 0, 2});
    return stil;
  }();
};

const Satz& Stuecke() {
  static const Satz satz;
  return satz;
}

}  // namespace

const UebergangRef<PinselRef>& KlarListen::Farbwechsel() {
  return Stuecke().Farbwechsel;
}
const std::array<const VelmorProperty<>*, 6>& KlarListen::EintragZustaende() {
  return Stuecke().EintragZustaende;
}
const std::array<const VelmorProperty<>*, 4>& KlarListen::TextZustaende() {
  return Stuecke().TextZustaende;
}
const ControlTemplateRef& KlarListen::EintragVorlage() {
  return Stuecke().EintragVorlage;
}
const Ref<Style>& KlarListen::ListBoxStil() {
  return Stuecke().ListBoxStil;
}
const Ref<Style>& KlarListen::ListBoxItemStil() {
  return Stuecke().ListBoxItemStil;
}
const ControlTemplateRef& KlarListen::KartenVorlage() {
  return Stuecke().KartenVorlage;
}
const ControlTemplateRef& KlarListen::GruppenVorlage() {
  return Stuecke().GruppenVorlage;
}
const Ref<Style>& KlarListen::ExpanderStil() {
  return Stuecke().ExpanderStil;
}
const Ref<Style>& KlarListen::GroupBoxStil() {
  return Stuecke().GroupBoxStil;
}
const Ref<Style>& KlarListen::MenuStil() {
  return Stuecke().MenuStil;
}
const Ref<Style>& KlarListen::ContextMenuStil() {
  return Stuecke().ContextMenuStil;
}
const Ref<Style>& KlarListen::SeparatorStil() {
  return Stuecke().SeparatorStil;
}

void KlarListen::Trage(Theme& theme) {
  const Satz& s = Stuecke();
  theme.SetzeStil(&ListBox::KlassenTyp(), s.ListBoxStil);
  theme.SetzeStil(&ListBoxItem::KlassenTyp(), s.ListBoxItemStil);
  theme.SetzeStil(&Expander::KlassenTyp(), s.ExpanderStil);
  theme.SetzeStil(&GroupBox::KlassenTyp(), s.GroupBoxStil);
  theme.SetzeStil(&Menu::KlassenTyp(), s.MenuStil);
  theme.SetzeStil(&ContextMenu::KlassenTyp(), s.ContextMenuStil);
  theme.SetzeStil(&Separator::KlassenTyp(), s.SeparatorStil);
}

// ---- Regeln ---------------------------------------------------------------------------------

bool KlarListen::Brauchbar(double wert) noexcept {
  return std::isfinite(wert) && wert >= 0;
}

ui::CornerRadius KlarListen::Radius(const Control& c,
                                    const RessourcenSchluessel<ui::CornerRadius>& schluessel, double a,
                                    double b, double cc, double d) {
  ui::CornerRadius r{a, b, cc, d};
  if (!c.TryFindResource(&schluessel, r))
    r = ui::CornerRadius{a, b, cc, d};
  if (!Brauchbar(r.TopLeft) || !Brauchbar(r.TopRight) || !Brauchbar(r.BottomRight) ||
      !Brauchbar(r.BottomLeft))
    return ui::CornerRadius{a, b, cc, d};
  const auto m = [](double w) { return std::min(w, KlarVorlagen::kMaxMass); };
  return ui::CornerRadius{m(r.TopLeft), m(r.TopRight), m(r.BottomRight), m(r.BottomLeft)};
}

Thickness KlarListen::Abstand(const Control& c, const RessourcenSchluessel<Thickness>& schluessel, double a,
                              double b, double cc, double d) {
  Thickness t{a, b, cc, d};
  if (!c.TryFindResource(&schluessel, t))
    t = Thickness{a, b, cc, d};
  if (!Brauchbar(t.Left) || !Brauchbar(t.Top) || !Brauchbar(t.Right) || !Brauchbar(t.Bottom))
    return Thickness{a, b, cc, d};
  const auto m = [](double w) { return std::min(w, KlarVorlagen::kMaxMass); };
  return Thickness{m(t.Left), m(t.Top), m(t.Right), m(t.Bottom)};
}

bool KlarListen::Gewaehlt(const Control& c) {
  return c.GetValue(Selector::IsSelectedProperty);
}

bool KlarListen::Hervorgehoben(const Control& c) {
  return c.GetValue(UIElement::IsPointerOverProperty) || Markiert(c);
}

bool KlarListen::AufAkzent(const Control& c) {
  if (!c.IsEnabled() || !Gewaehlt(c))
    return false;
  const auto* gewaehlt =
      dynamic_cast<const graphics::SolidColorBrush*>(P(c, ThemeFarben::ZeileGewaehlt).get());
  const auto* akzent = dynamic_cast<const graphics::SolidColorBrush*>(P(c, Farben::Akzent).get());
  return gewaehlt && akzent && gewaehlt->Color() == akzent->Color();
}

// ---- Listenzeile ----------------------------------------------------------------------------

Ref<FrameworkElement> KlarListen::Eintrag(VorlagenKontext& k, const Ref<FrameworkElement>& zeile) {
  const auto& zustand = EintragZustaende();

  auto flaeche = k.Teil("PART_Flaeche", Neu<Border>());
  flaeche->SetMargin(Thickness{4, 2, 4, 2});
  k.Binde(flaeche, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  BindeAn<PinselRef>(
      k, flaeche, Border::BackgroundProperty, zustand,
      [](Control& c) -> PinselRef {
        if (!c.IsEnabled())
          return nullptr;
        if (Gewaehlt(c))
          return P(c, Hervorgehoben(c) ? ThemeFarben::ZeileGewaehltUeber : ThemeFarben::ZeileGewaehlt);
        if (Markiert(c))
          return P(c, ThemeFarben::ZeileFokus);
        if (c.GetValue(UIElement::IsPointerOverProperty))
          return P(c, ThemeFarben::ZeileUeber);
        return ListBoxItem::Durchsichtig();
      },
      Farbwechsel());

  auto marke = k.Teil("PART_Auswahl", Neu<Border>());
  marke->SetMargin(Thickness{4, 0, 0, 0});
  marke->SetHorizontalAlignment(HorizontalAlignment::Left);
  marke->SetVerticalAlignment(VerticalAlignment::Center);
  k.Binde<double>(
      marke, FrameworkElement::WidthProperty, [](Control& c) { return MarkenBreite(c); }, nullptr);
  k.Binde<double>(
      marke, FrameworkElement::HeightProperty,
      [](Control& c) { return KlarVorlagen::Mass(c, ThemeMasse::MarkeHoehe, 16); }, nullptr);
  k.Binde<ui::CornerRadius>(
      marke, Border::CornerRadiusProperty,
      [](Control& c) {
        const double h = MarkenBreite(c) / 2;
        return ui::CornerRadius{h, h, h, h};
      },
      nullptr);
  k.Binde<PinselRef>(
      marke, Border::BackgroundProperty, [](Control& c) { return P(c, ThemeFarben::ZeileMarke); }, nullptr);
  BindeAn<Visibility>(k, marke, Visual::VisibilityProperty, zustand, [](Control& c) {
    return Gewaehlt(c) && MarkenBreite(c) > 0 ? Visibility::Visible : Visibility::Hidden;
  });

  auto wurzel = Neu<Grid>();
  wurzel->FuegeHinzu(flaeche);
  wurzel->FuegeHinzu(marke);
  if (zeile) {
    zeile->SetMargin(Thickness{4, 2, 4, 2});
    if (zeile->TypVon().IstEin(Border::KlassenTyp()))
      // Die Fläche dahinter malt. Die Zeilenklasse bindet denselben Hintergrund schon an den des
      // Eintrags; diese Bindung kommt danach und schreibt bei jedem Wechsel zuletzt.
      k.Binde<PinselRef>(
          zeile, Border::BackgroundProperty, [](Control&) -> PinselRef { return nullptr; }, nullptr,
          Control::BackgroundProperty);
    BindeAn<PinselRef>(k, zeile, TextElement::ForegroundProperty, TextZustaende(), [](Control& c) {
      if (c.IsEnabled() && Gewaehlt(c))
        return P(c, ThemeFarben::ZeileGewaehltText);
      if (c.IsEnabled() && Markiert(c))
        return P(c, ThemeFarben::ZeileFokusText);
      return TextElement::WirksamerVordergrund(&c);
    });
    wurzel->FuegeHinzu(zeile);
  }
  wurzel->FuegeHinzu(KlarVorlagen::Fokusrahmen(k));
  return wurzel;
}

// ---- Karte ----------------------------------------------------------------------------------

namespace {

bool Auf(const Control& c) {
  return c.GetValue(Expander::IsExpandedProperty);
}

bool NachOben(const Control& c) {
  return c.GetValue(Expander::ExpandDirectionProperty) == ExpandDirection::Up;
}

template <class T>
void BindeKarte(VorlagenKontext& k, const Ref<UIElement>& ziel, const VelmorProperty<T>* eigenschaft,
                VorlagenKontext::Rechnung<T> berechne) {
  k.Binde<T>(ziel, eigenschaft, std::move(berechne), nullptr, Expander::IsExpandedProperty,
             Expander::ExpandDirectionProperty);
}

}  // namespace

Ref<FrameworkElement> KlarListen::Karte(VorlagenKontext& k) {
  auto pfeil = Neu<KlarGlyphe>();
  pfeil->SetWidth(12);
  pfeil->SetHeight(12);
  pfeil->SetMargin(Thickness{16, 0, 0, 0});
  pfeil->SetVerticalAlignment(VerticalAlignment::Center);
  DockPanel::SetDock(pfeil.get(), ui::Dock::Right);
  BindeKarte<GlyphenForm>(k, pfeil, KlarGlyphe::FormProperty, [](Control& c) {
    if (NachOben(c))
      return Auf(c) ? GlyphenForm::PfeilUnten : GlyphenForm::PfeilOben;
    return Auf(c) ? GlyphenForm::PfeilOben : GlyphenForm::PfeilUnten;
  });
  k.Binde<PinselRef>(
      pfeil, KlarGlyphe::FuellungProperty, [](Control& c) { return P(c, Farben::TextSekundaer); }, nullptr);

  Ref<ContentPresenter> kopf = HeaderedContentControl::Kopfdarsteller(&k);
  kopf->SetVerticalAlignment(VerticalAlignment::Center);
  auto reihe = Neu<DockPanel>();
  reihe->FuegeHinzu(pfeil);
  reihe->FuegeHinzu(kopf);

  auto kopfzeile = k.Teil("PART_Kopfzeile", Neu<Border>());
  kopfzeile->SetValue(FrameworkElement::MinHeightProperty, 48.0);
  kopfzeile->SetPadding(Thickness{16, 0, 16, 0});
  kopfzeile->SetChild(reihe);
  k.Binde(kopfzeile, Border::BackgroundProperty, Control::BackgroundProperty);
  k.Binde(kopfzeile, Border::BorderBrushProperty, Control::BorderBrushProperty);
  k.Binde(kopfzeile, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
  k.Binde<ui::CornerRadius>(
      kopfzeile, Border::CornerRadiusProperty,
      [](Control& c) {
        if (!Auf(c))
          return c.CornerRadius();
        return NachOben(c) ? ui::CornerRadius{0, 0, 4, 4} : ui::CornerRadius{4, 4, 0, 0};
      },
      nullptr, Expander::IsExpandedProperty, Expander::ExpandDirectionProperty,
      Control::CornerRadiusProperty);
  BindeKarte<ui::Dock>(k, kopfzeile, DockPanel::DockProperty,
                       [](Control& c) { return NachOben(c) ? ui::Dock::Bottom : ui::Dock::Top; });

  auto flaeche = Neu<Border>();
  flaeche->SetChild(ContentControl::Darsteller(&k));
  k.Binde<PinselRef>(
      flaeche, Border::BackgroundProperty, [](Control& c) { return P(c, Farben::AltFlaeche); }, nullptr);
  k.Binde(flaeche, Border::BorderBrushProperty, Control::BorderBrushProperty);
  BindeKarte<Thickness>(k, flaeche, Border::BorderThicknessProperty, [](Control& c) {
    return NachOben(c) ? Thickness{1, 1, 1, 0} : Thickness{1, 0, 1, 1};
  });
  BindeKarte<ui::CornerRadius>(k, flaeche, Border::CornerRadiusProperty, [](Control& c) {
    return NachOben(c) ? ui::CornerRadius{4, 4, 0, 0} : ui::CornerRadius{0, 0, 4, 4};
  });
  BindeKarte<Visibility>(k, flaeche, Visual::VisibilityProperty,
                         [](Control& c) { return Auf(c) ? Visibility::Visible : Visibility::Collapsed; });

  auto wurzel = Neu<DockPanel>();
  wurzel->FuegeHinzu(kopfzeile);
  wurzel->FuegeHinzu(flaeche);
  return wurzel;
}

}  // namespace velmor::ui
