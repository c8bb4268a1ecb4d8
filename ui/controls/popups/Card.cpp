#include "ui/controls/popups/Card.h"

#include <algorithm>

#include "ui/controls/text/TextElement.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/Border.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/Ressourcensuche.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/Grid.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {

namespace {

PinselRef Fest(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(a, r, g, b));
}

const PinselRef& Weiss() {
  static const PinselRef p = Fest(255, 255, 255, 255);
  return p;
}

const PinselRef& Hellgrau() {
  static const PinselRef p = Fest(255, 229, 229, 229);
  return p;
}

Card& Karte(Control& c) {
  return static_cast<Card&>(c);
}

template <class A>
RoutedEventHandler<A> Klassenhandler(void (Card::*methode)(A&)) {
  return RoutedEventHandler<A>([methode](VelmorObject& s, A& e) { (static_cast<Card&>(s).*methode)(e); });
}

}  // namespace

const Typ& Card::KlassenTyp() {
  static const Typ typ("Card", &ContentControl::KlassenTyp(), &Card::Einrichten);
  return typ;
}

const PinselRef& Card::Schatten(std::int32_t stufe) {
  static const std::array<PinselRef, kMaxElevation + 1> pinsel = [] {
    std::array<PinselRef, kMaxElevation + 1> a;
    for (std::int32_t i = 0; i <= kMaxElevation; ++i)
      a[static_cast<std::size_t>(i)] = Fest(static_cast<std::uint8_t>(kSchattenAlphaJeStufe * i), 0, 0, 0);
    return a;
  }();
  return pinsel[static_cast<std::size_t>(std::clamp<std::int32_t>(stufe, 0, kMaxElevation))];
}

void Card::Einrichten() {
  const Typ* t = &KlassenTyp();
  ClickEvent = EventManager::Register<RoutedEventArgs>("Click", RoutingStrategy::Bubble, t);
  HeaderProperty = VelmorProperty<>::Register<Card, Ref<VelmorObject>>("Header");
  FooterProperty = VelmorProperty<>::Register<Card, Ref<VelmorObject>>("Footer");
  ElevationProperty = VelmorProperty<>::Register<Card, std::int32_t>(
      "Elevation", PropertyMetadata<std::int32_t>{.DefaultValue = 1, .Validate = [](const std::int32_t& w) {
                                                    return w >= 0 && w <= kMaxElevation;
                                                  }});
  IsClickableProperty = VelmorProperty<>::Register<Card, bool>(
      "IsClickable", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool&) {
        static_cast<Card&>(o).KlickbarGeaendert();
      }});
  UIElement::FocusableProperty->OverrideMetadata(t, false);
  Control::PaddingProperty->OverrideMetadata(t, Thickness{16, 16, 16, 16});
  Control::CornerRadiusProperty->OverrideMetadata(t, ui::CornerRadius{8, 8, 8, 8});
  Control::BorderThicknessProperty->OverrideMetadata(t, Thickness{1, 1, 1, 1});

  EventManager::RegisterClassHandler(t, PointerPressedEvent, Klassenhandler(&Card::Gedrueckt));
  EventManager::RegisterClassHandler(t, PointerReleasedEvent, Klassenhandler(&Card::Losgelassen));
  EventManager::RegisterClassHandler(t, PointerCaptureLostEvent, Klassenhandler(&Card::FangVerloren));
  EventManager::RegisterClassHandler(t, KeyDownEvent, Klassenhandler(&Card::Taste));
}

Card::Card() {
  AutomationDaten().SetRolle(AutomationRolle::Gruppe);
}

PinselRef Card::Flaeche() const {
  if (IsClickable() && GetValue(IsPointerOverProperty))
    if (PinselRef p = SuchePinsel(*this, ThemeFarben::FlaecheUeber))
      return p;
  if (PinselRef p = Background())
    return p;
  if (PinselRef p = SuchePinsel(*this, ThemeFarben::Flaeche))
    return p;
  return Weiss();
}

PinselRef Card::Rand() const {
  if (PinselRef p = BorderBrush())
    return p;
  if (PinselRef p = SuchePinsel(*this, ThemeFarben::Rand))
    return p;
  return Hellgrau();
}

ControlTemplateRef Card::StandardVorlage() const {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<Card>([](Card&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto schatten = Neu<Border>();
        k.Binde(schatten, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
        k.Binde<Thickness>(
            schatten, FrameworkElement::MarginProperty,
            [](Control& c) {
              const double e = Karte(c).Elevation();
              return Thickness{0, e, 0, -e};
            },
            nullptr, ElevationProperty);
        k.Binde<PinselRef>(
            schatten, Border::BackgroundProperty, [](Control& c) { return Schatten(Karte(c).Elevation()); },
            nullptr, ElevationProperty);

        auto flaeche = Neu<Border>();
        k.Binde(flaeche, Border::PaddingProperty, Control::PaddingProperty);
        k.Binde(flaeche, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
        k.Binde(flaeche, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
        k.Binde<PinselRef>(
            flaeche, Border::BorderBrushProperty, [](Control& c) { return Karte(c).Rand(); }, nullptr,
            Control::BorderBrushProperty);
        k.Binde<PinselRef>(
            flaeche, Border::BackgroundProperty, [](Control& c) { return Karte(c).Flaeche(); }, nullptr,
            Control::BackgroundProperty, UIElement::IsPointerOverProperty, IsClickableProperty);

        // Der Fokusrahmen: nur bei sichtbarem Tastaturfokus.
        auto fokus = Neu<Border>();
        fokus->SetBorderThickness(Thickness{2, 2, 2, 2});
        fokus->SetIsHitTestVisible(false);
        k.Binde(fokus, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
        k.Binde<PinselRef>(
            fokus, Border::BorderBrushProperty,
            [](Control& c) {
              if (PinselRef p = SuchePinsel(c, ThemeFarben::Akzent))
                return p;
              return Fest(255, 0, 95, 184);
            },
            nullptr);
        k.Binde<ui::Visibility>(
            fokus, Visual::VisibilityProperty,
            [](Control& c) { return c.IsFocusVisible() ? Visibility::Visible : Visibility::Collapsed; },
            nullptr, Control::IsFocusVisibleProperty);

        TextElement::Bereite();
        auto kopf = Neu<ContentPresenter>();
        kopf->SetMargin(Thickness{0, 0, 0, 8});
        TextElement::SetFontWeight(*kopf, 600);
        k.Binde(kopf, ContentPresenter::ContentProperty, HeaderProperty);
        k.Binde<ui::Visibility>(
            kopf, Visual::VisibilityProperty,
            [](Control& c) { return Karte(c).Header() ? Visibility::Visible : Visibility::Collapsed; },
            nullptr, HeaderProperty);

        auto inhalt = k.Teil("PART_Inhalt", Neu<ContentPresenter>());
        k.Binde(inhalt, ContentPresenter::ContentProperty, ContentProperty);
        k.Binde(inhalt, ContentPresenter::ContentTemplateProperty, ContentTemplateProperty);
        k.Binde(inhalt, FrameworkElement::HorizontalAlignmentProperty,
                Control::HorizontalContentAlignmentProperty);

        auto fuss = Neu<ContentPresenter>();
        fuss->SetMargin(Thickness{0, 12, 0, 0});
        k.Binde(fuss, ContentPresenter::ContentProperty, FooterProperty);
        k.Binde<ui::Visibility>(
            fuss, Visual::VisibilityProperty,
            [](Control& c) { return Karte(c).Footer() ? Visibility::Visible : Visibility::Collapsed; },
            nullptr, FooterProperty);

        auto stapel = Neu<StackPanel>();
        stapel->SetOrientation(Orientation::Vertical);
        stapel->FuegeHinzu(kopf);
        stapel->FuegeHinzu(inhalt);
        stapel->FuegeHinzu(fuss);
        flaeche->SetChild(stapel);

        auto raster = Neu<Grid>();
        raster->FuegeHinzu(schatten);
        raster->FuegeHinzu(flaeche);
        raster->FuegeHinzu(fokus);
        return raster;
      });
  return vorlage;
}

void Card::OnClick() {
  RoutedEventArgs args(ClickEvent);
  RaiseEvent(&args);
}

void Card::KlickbarGeaendert() {
  const bool klickbar = IsClickable();
  SetValue(FocusableProperty, klickbar);
  AutomationDaten().SetRolle(klickbar ? AutomationRolle::Schaltflaeche : AutomationRolle::Gruppe);
  AutomationDaten().SetAktionen(klickbar ? AutomationAktionen::Ausloesen : AutomationAktionen::Keine);
}

void Card::Gedrueckt(PointerEventArgs& e) {
  if (!IsClickable() || e.Handled || e.GeaenderteTaste != ZeigerTasten::Links || gedrueckt_)
    return;
  EingabeVerwaltung* v = EingabeVerwaltung::Von(this);
  if (!v || !v->Fange(this, e.ZeigerId))
    return;
  e.Handled = true;
  gedrueckt_ = true;
  zeigerId_ = e.ZeigerId;
}

void Card::Losgelassen(PointerEventArgs& e) {
  if (e.Handled || !gedrueckt_ || e.ZeigerId != zeigerId_ || e.GeaenderteTaste != ZeigerTasten::Links)
    return;
  e.Handled = true;
  gedrueckt_ = false;
  if (EingabeVerwaltung* v = EingabeVerwaltung::Von(this))
    v->GibFrei(this, zeigerId_);
  const graphics::Point p = e.PositionIn(this);
  const bool drin = p.X >= 0 && p.Y >= 0 && p.X <= Lage().Width && p.Y <= Lage().Height;
  if (IsEnabled() && drin)
    OnClick();
}

void Card::FangVerloren(PointerEventArgs& e) {
  if (gedrueckt_ && e.ZeigerId == zeigerId_)
    gedrueckt_ = false;
}

void Card::Taste(KeyEventArgs& e) {
  if (!IsClickable() || e.Handled || e.Source.get() != this || e.Modifikatoren != ModifierKeys::None)
    return;
  if ((e.Key != Key::Enter && e.Key != Key::Space) || e.Wiederholung)
    return;
  e.Handled = true;
  if (IsEnabled())
    OnClick();
}

}  // namespace velmor::ui
