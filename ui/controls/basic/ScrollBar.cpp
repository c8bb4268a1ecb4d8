#include "ui/controls/basic/ScrollBar.h"

#include "ui/controls/basic/Bereichsknopf.h"

#include <cmath>
#include <mutex>

#include "ui/controls/basic/Bereichstypen.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Border.h"
#include "ui/layout/Bildlaufleisten.h"
#include "ui/layout/DockPanel.h"

namespace velmor::ui {

const Typ& ScrollBar::KlassenTyp() {
  static const Typ t("ScrollBar", &RangeBase::KlassenTyp(), &ScrollBar::Einrichten);
  return t;
}

namespace {

const PinselRef& Durchsichtig() {
  static const PinselRef p =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(0, 0, 0, 0));
  return p;
}
const PinselRef& Griffgrau() {
  static const PinselRef p =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, 138, 138, 138));
  return p;
}
bool Senkrecht(Control& c) {
  return static_cast<ScrollBar&>(c).Orientation() == Orientation::Vertical;
}

}  // namespace

void ScrollBar::Einrichten() {
  const Typ* typ = &KlassenTyp();
  // Die Ereignisse und Eigenschaften der Teile, an die sich die Klasse hängt.
  ButtonBase::KlassenTyp().StelleInitialisiert();
  Thumb::KlassenTyp().StelleInitialisiert();
  TextElement::Bereite();
  OrientationProperty = VelmorProperty<>::Register<ScrollBar, ui::Orientation>(
      "Orientation",
      PropertyMetadata<ui::Orientation>{
          .DefaultValue = ui::Orientation::Vertical,
          .Changed = [](VelmorObject& o, const ui::Orientation&,
                        const ui::Orientation&) { static_cast<UIElement&>(o).Markiere(true); },
          .Validate = [](const ui::Orientation& w) { return static_cast<std::uint8_t>(w) < 2; }});
  ViewportSizeProperty = VelmorProperty<>::Register<ScrollBar, double>(
      "ViewportSize",
      PropertyMetadata<double>{.Validate = [](const double& w) { return std::isfinite(w) && w >= 0; }});
  UIElement::FocusableProperty->OverrideMetadata(typ, false);
  EventManager::RegisterClassHandler(typ, ButtonBase::ClickEvent,
                                     RoutedEventHandler<RoutedEventArgs>(&ScrollBar::Geklickt));
  EventManager::RegisterClassHandler(typ, Thumb::DragStartedEvent,
                                     RoutedEventHandler<ZiehArgs>(&ScrollBar::ZiehenBeginnt));
  EventManager::RegisterClassHandler(typ, Thumb::DragDeltaEvent,
                                     RoutedEventHandler<ZiehArgs>(&ScrollBar::Gezogen));
}

ScrollBar::ScrollBar() {
  AutomationDaten().SetRolle(AutomationRolle::Bildlaufleiste);
  AutomationDaten().SetAktionen(AutomationAktionen::WertSetzen | AutomationAktionen::Blaettern);
}

void ScrollBar::MeldeBildlaufleistenAn() {
  static std::once_flag einmal;
  std::call_once(einmal, [] {
    Bildlaufleisten::Fuelle(
        {.Neu = [](ui::Orientation richtung, double zeilenschritt) -> Ref<UIElement> {
           auto leiste = Neu<ScrollBar>();
           leiste->SetOrientation(richtung);
           leiste->SetSmallChange(zeilenschritt);
           return leiste;
         },
         .Schreibe =
             [](UIElement& l, double maximum, double sichtfeld, double wert) {
               auto& leiste = static_cast<ScrollBar&>(l);
               leiste.SetMaximum(maximum);
               leiste.SetViewportSize(sichtfeld);
               leiste.SetLargeChange(sichtfeld);
               leiste.SetValue(wert);
             },
         .AbonniereWert = [](UIElement& l,
                             std::function<void(double)> beobachter) -> std::unique_ptr<IVerwerfbar> {
           return std::make_unique<VelmorObject::Abmeldung<double>>(l.Abonniere(
               RangeBase::ValueProperty,
               [b = std::move(beobachter)](VelmorObject&, const double&, const double& neu) { b(neu); }));
         }});
  });
}

void ScrollBar::Geklickt(VelmorObject& sender, RoutedEventArgs& e) {
  auto& b = static_cast<ScrollBar&>(sender);
  double schritt;
  if (Bereichsknopf::Ist(e, b.zurueck_))
    schritt = -b.SmallChange();
  else if (Bereichsknopf::Ist(e, b.vor_))
    schritt = b.SmallChange();
  else if (b.track_ && Bereichsknopf::Ist(e, b.track_->DecreaseRepeatButton()))
    schritt = -b.LargeChange();
  else if (b.track_ && Bereichsknopf::Ist(e, b.track_->IncreaseRepeatButton()))
    schritt = b.LargeChange();
  else
    return;
  e.Handled = true;
  b.SetValue(b.Geklemmt(b.Value() + schritt));
}

void ScrollBar::ZiehenBeginnt(VelmorObject& sender, ZiehArgs& e) {
  auto& b = static_cast<ScrollBar&>(sender);
  if (!Bereichsknopf::VomGriff(b.track_.get(), e))
    return;
  e.Handled = true;
  b.ziehStart_ = b.Value();
}

void ScrollBar::Gezogen(VelmorObject& sender, ZiehArgs& e) {
  auto& b = static_cast<ScrollBar&>(sender);
  if (!Bereichsknopf::VomGriff(b.track_.get(), e))
    return;
  e.Handled = true;
  b.SetValue(b.Geklemmt(b.ziehStart_ +
                        b.track_->WertFuerWurzelverschiebung(e.HorizontaleAenderung, e.VertikaleAenderung)));
}

Ref<RepeatButton> ScrollBar::Schaltflaeche() {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<RepeatButton>([](RepeatButton&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto rand = Neu<Border>();
        k.Binde<PinselRef>(rand, Border::BackgroundProperty, Control::BackgroundProperty);
        return rand;
      });
  auto knopf = Bereichsknopf::Neu(vorlage);
  knopf->SetBackground(Durchsichtig());
  knopf->SetPadding(Thickness{0, 0, 0, 0});
  return knopf;
}

Ref<Track> ScrollBar::Bahn(VorlagenKontext& k) {
  auto griff = Neu<Thumb>();
  k.Binde<PinselRef>(
      griff, Control::BackgroundProperty,
      [](Control& c) {
        PinselRef p = c.GetValue(TextElement::ForegroundProperty);
        return p ? p : Griffgrau();
      },
      nullptr, TextElement::ForegroundProperty);
  k.Binde<ui::CornerRadius>(griff, Control::CornerRadiusProperty, Control::CornerRadiusProperty);
  auto track = k.Teil("PART_Track", Neu<Track>());
  track->SetThumb(griff);
  track->SetDecreaseRepeatButton(Schaltflaeche());
  track->SetIncreaseRepeatButton(Schaltflaeche());
  k.Binde<ui::Orientation>(track, Track::OrientationProperty, OrientationProperty);
  k.Binde<double>(track, Track::MinimumProperty, RangeBase::MinimumProperty);
  k.Binde<double>(track, Track::MaximumProperty, RangeBase::MaximumProperty);
  k.Binde<double>(track, Track::ValueProperty, RangeBase::ValueProperty);
  k.Binde<double>(track, Track::ViewportSizeProperty, ViewportSizeProperty);
  return track;
}

ControlTemplateRef ScrollBar::StandardVorlage() const {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<ScrollBar>([](ScrollBar&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto tafel = Neu<DockPanel>();
        auto track = Bahn(k);
        auto zurueck = k.Teil("PART_ZeileZurueck", Schaltflaeche());
        auto vor = k.Teil("PART_ZeileVor", Schaltflaeche());
        for (const auto& [knopf, anfang] : {std::pair{zurueck, true}, std::pair{vor, false}}) {
          k.Binde<ui::Dock>(
              knopf, DockPanel::DockProperty,
              [anfang = anfang](Control& c) {
                return anfang ? (Senkrecht(c) ? Dock::Top : Dock::Left)
                              : (Senkrecht(c) ? Dock::Bottom : Dock::Right);
              },
              nullptr, OrientationProperty);
          k.Binde<double>(
              knopf, FrameworkElement::WidthProperty,
              [](Control& c) { return Senkrecht(c) ? NAN : kZeilenknopf; }, nullptr, OrientationProperty);
          k.Binde<double>(
              knopf, FrameworkElement::HeightProperty,
              [](Control& c) { return Senkrecht(c) ? kZeilenknopf : NAN; }, nullptr, OrientationProperty);
        }
        k.Binde<double>(
            tafel, FrameworkElement::WidthProperty,
            [](Control& c) { return Senkrecht(c) ? kZeilenknopf : NAN; }, nullptr, OrientationProperty);
        k.Binde<double>(
            tafel, FrameworkElement::HeightProperty,
            [](Control& c) { return Senkrecht(c) ? NAN : kZeilenknopf; }, nullptr, OrientationProperty);
        k.Binde<PinselRef>(tafel, Panel::BackgroundProperty, Control::BackgroundProperty);
        tafel->FuegeHinzu(zurueck);
        tafel->FuegeHinzu(vor);
        tafel->FuegeHinzu(track);
        return tafel;
      });
  return vorlage;
}

void ScrollBar::OnApplyTemplate() {
  RangeBase::OnApplyTemplate();
  track_ = nullptr;
  zurueck_ = GetTemplateChild<RepeatButton>("PART_ZeileZurueck");
  vor_ = GetTemplateChild<RepeatButton>("PART_ZeileVor");
  // Zuletzt: fehlt der Track und wird das gemeldet, arbeiten die Zeilenknöpfe weiter.
  track_ = GetTemplateChild<ui::Track>("PART_Track", true);
}

}  // namespace velmor::ui
