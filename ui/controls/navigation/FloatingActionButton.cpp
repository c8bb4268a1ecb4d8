#include "ui/controls/navigation/FloatingActionButton.h"

#include <cmath>

#include "ui/core/Border.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/Grid.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {

template class VelmorProperty<FabGroesse>;
template class Wertspeicher<FabGroesse>;

const Typ& FloatingActionButton::KlassenTyp() {
  static const Typ typ("FloatingActionButton", &Button::KlassenTyp(), &FloatingActionButton::Einrichten);
  return typ;
}

void FloatingActionButton::Einrichten() {
  const auto masse = [](VelmorObject& o, const auto&, const auto&) {
    static_cast<FloatingActionButton&>(o).Masse();
  };
  IconProperty = VelmorProperty<>::Register<FloatingActionButton, Ref<VelmorObject>>("Icon");
  GroesseProperty = VelmorProperty<>::Register<FloatingActionButton, FabGroesse>(
      "Groesse", PropertyMetadata<FabGroesse>{
                     .DefaultValue = FabGroesse::Normal,
                     .Changed = masse,
                     .Validate = [](const FabGroesse& w) { return static_cast<std::uint8_t>(w) < 3; }});
  IsExtendedProperty = VelmorProperty<>::Register<FloatingActionButton, bool>(
      "IsExtended", PropertyMetadata<bool>{.DefaultValue = true, .Changed = masse});
}

FloatingActionButton::FloatingActionButton() {
  SetHorizontalAlignment(HorizontalAlignment::Right);
  SetVerticalAlignment(VerticalAlignment::Bottom);
  Masse();
}

FloatingActionButton::~FloatingActionButton() {
  if (const Ref<ScrollViewer> alt = ziel_.lock())
    alt->RemoveHandler(ScrollViewer::ScrollChangedEvent, rollHandler_);
}

double FloatingActionButton::Kante() const {
  switch (Groesse()) {
    case FabGroesse::Klein:
      return 40;
    case FabGroesse::Gross:
      return 96;
    default:
      return 56;
  }
}

double FloatingActionButton::Eckradius() const {
  switch (Groesse()) {
    case FabGroesse::Klein:
      return 12;
    case FabGroesse::Gross:
      return 28;
    default:
      return 16;
  }
}

void FloatingActionButton::Masse() {
  const double kante = Kante(), r = Eckradius();
  SetValue(HeightProperty, kante, Vorrang::Theme);
  SetValue(MinWidthProperty, kante, Vorrang::Theme);
  SetValue(CornerRadiusProperty, ui::CornerRadius{r, r, r, r}, Vorrang::Theme);
  const bool mitText = ZeigtText();
  SetValue(WidthProperty, mitText ? NAN : kante, Vorrang::Theme);
  SetValue(PaddingProperty, mitText ? Thickness{16, 0, 20, 0} : Thickness{}, Vorrang::Theme);
  if (text_)
    text_->SetVisibility(mitText ? Visibility::Visible : Visibility::Collapsed);
}

void FloatingActionButton::OnContentChanged(const Ref<VelmorObject>& neu) {
  Button::OnContentChanged(neu);
  Masse();
}

void FloatingActionButton::SetScrollZiel(const Ref<ScrollViewer>& ziel) {
  PruefeZugriff();
  const Ref<ScrollViewer> alt = ziel_.lock();
  if (alt == ziel)
    return;
  if (alt)
    alt->RemoveHandler(ScrollViewer::ScrollChangedEvent, rollHandler_);
  if (!rollHandler_) {
    const Schwach<FloatingActionButton> selbst =
        std::static_pointer_cast<FloatingActionButton>(shared_from_this());
    rollHandler_ =
        RoutedEventHandler<ScrollChangedEventArgs>([selbst](VelmorObject&, ScrollChangedEventArgs& e) {
          if (const Ref<FloatingActionButton> k = selbst.lock())
            k->Gerollt(e);
        });
  }
  ziel_ = ziel;
  if (ziel)
    ziel->AddHandler(ScrollViewer::ScrollChangedEvent, rollHandler_);
}

void FloatingActionButton::Gerollt(const ScrollChangedEventArgs& e) {
  if (e.VerticalChange > 0)
    SetIsExtended(false);
  else if (e.VerticalChange < 0 || e.VerticalOffset <= 0)
    SetIsExtended(true);
}

ControlTemplateRef FloatingActionButton::StandardVorlage() const {
  static const PinselRef schatten = std::make_shared<graphics::SolidColorBrush>(graphics::Color{42, 0, 0, 0});
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<FloatingActionButton>(
      [](FloatingActionButton& knopf, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto raster = Neu<Grid>();
        auto schattenRahmen = Neu<Border>();
        schattenRahmen->SetBackground(schatten);
        schattenRahmen->SetMargin(Thickness{0, 3, 0, -3});
        k.Binde<ui::CornerRadius>(schattenRahmen, Border::CornerRadiusProperty,
                                  Control::CornerRadiusProperty);
        auto flaeche = Neu<Border>();
        k.Teil("PART_Flaeche", flaeche);
        k.Binde<PinselRef>(flaeche, Border::BackgroundProperty, Control::BackgroundProperty);
        k.Binde<ui::CornerRadius>(flaeche, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
        k.Binde<Thickness>(flaeche, Border::PaddingProperty, Control::PaddingProperty);
        auto stapel = Neu<StackPanel>();
        stapel->SetOrientation(ui::Orientation::Horizontal);
        stapel->SetHorizontalAlignment(HorizontalAlignment::Center);
        auto sinnbild = Neu<ContentPresenter>();
        sinnbild->SetHorizontalAlignment(HorizontalAlignment::Center);
        sinnbild->SetVerticalAlignment(VerticalAlignment::Center);
        k.Binde<Ref<VelmorObject>>(sinnbild, ContentPresenter::ContentProperty, IconProperty);
        auto text = Neu<ContentPresenter>();
        text->SetVerticalAlignment(VerticalAlignment::Center);
        text->SetMargin(Thickness{12, 0, 4, 0});
        k.Binde<Ref<VelmorObject>>(text, ContentPresenter::ContentProperty, ContentControl::ContentProperty);
        stapel->Children().Add(sinnbild);
        stapel->Children().Add(text);
        flaeche->SetChild(stapel);
        raster->Children().Add(schattenRahmen);
        raster->Children().Add(flaeche);
        knopf.text_ = text;
        knopf.Masse();
        return raster;
      });
  return vorlage;
}

}  // namespace velmor::ui
