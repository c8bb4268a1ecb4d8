#include "ui/controls/basic/Slider.h"

#include "ui/controls/basic/Bereichsknopf.h"

#include <algorithm>
#include <cmath>

#include "graphics/DrawingContext.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/KeyGesture.h"
#include "ui/layout/DockPanel.h"

namespace velmor::ui {

const Typ& Schiene::KlassenTyp() {
  static const Typ t("Schiene", &FrameworkElement::KlassenTyp(), &Schiene::Einrichten);
  return t;
}
const Typ& Slider::KlassenTyp() {
  static const Typ t("Slider", &RangeBase::KlassenTyp(), &Slider::Einrichten);
  return t;
}

namespace {

template <class T>
void Neuzeichnen(VelmorObject& o, const T&, const T&) {
  static_cast<Visual&>(o).InvalidateVisual();
}

bool GueltigeRichtung(const Orientation& w) {
  return static_cast<std::uint8_t>(w) < 2;
}

// Der Teil der Schiene hinter dem Griff, wenn der Schieberegler keinen Hintergrund hat.
const PinselRef& Ersatzpinsel() {
  static const PinselRef p =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(114, 128, 128, 128));
  return p;
}

}  // namespace

// ---- Schiene ----------------------------------------------------------------------------------

void Schiene::Einrichten() {
  FuellungProperty = VelmorProperty<>::Register<Schiene, PinselRef>(
      "Fuellung", PropertyMetadata<PinselRef>{.Changed = Neuzeichnen<PinselRef>});
  DickeProperty = VelmorProperty<>::Register<Schiene, double>(
      "Dicke", PropertyMetadata<double>{
                   .DefaultValue = 4, .Changed = Neuzeichnen<double>, .Validate = [](const double& w) {
                     return std::isfinite(w) && w >= 0;
                   }});
}

Orientation Schiene::Richtung() const {
  Ref<Visual> v = VisualParent();
  for (std::int32_t i = 0; v && i < kMaxSuche; ++i, v = v->VisualParent())
    if (v->TypVon().IstEin(Slider::KlassenTyp()))
      return static_cast<const Slider&>(*v).Orientation();
  return Lage().Height > Lage().Width ? Orientation::Vertical : Orientation::Horizontal;
}

void Schiene::OnRender(graphics::DrawingContext& kontext) {
  const PinselRef fuellung = Fuellung();
  const double W = Lage().Width, H = Lage().Height, d = Dicke();
  if (!fuellung || !(W > 0) || !(H > 0) || !(d > 0))
    return;
  if (Richtung() == Orientation::Vertical)
    kontext.DrawRoundedRectangle(fuellung, nullptr, graphics::Rect{(W - d) / 2, 0, std::min(d, W), H}, d / 2,
                                 d / 2);
  else
    kontext.DrawRoundedRectangle(fuellung, nullptr, graphics::Rect{0, (H - d) / 2, W, std::min(d, H)}, d / 2,
                                 d / 2);
}

// ---- Slider -----------------------------------------------------------------------------------

void Slider::Einrichten() {
  const Typ* typ = &KlassenTyp();
  // Die Ereignisse und Eigenschaften der Teile, an die sich die Klasse hängt.
  ButtonBase::KlassenTyp().StelleInitialisiert();
  Thumb::KlassenTyp().StelleInitialisiert();
  TextElement::Bereite();
  OrientationProperty = VelmorProperty<>::Register<Slider, ui::Orientation>(
      "Orientation", PropertyMetadata<ui::Orientation>{.DefaultValue = ui::Orientation::Horizontal,
                                                       .Validate = GueltigeRichtung});
  IsDirectionReversedProperty = VelmorProperty<>::Register<Slider, bool>("IsDirectionReversed");
  TickFrequencyProperty = VelmorProperty<>::Register<Slider, double>(
      "TickFrequency", PropertyMetadata<double>{.DefaultValue = 1, .Validate = [](const double& w) {
                                                  return std::isfinite(w) && w >= 0;
                                                }});
  TickPlacementProperty = VelmorProperty<>::Register<Slider, ui::TickPlacement>(
      "TickPlacement", PropertyMetadata<ui::TickPlacement>{.Validate = [](const ui::TickPlacement& w) {
        return static_cast<std::uint8_t>(w) < 4;
      }});
  IsSnapToTickEnabledProperty = VelmorProperty<>::Register<Slider, bool>("IsSnapToTickEnabled");
  IsMoveToPointEnabledProperty = VelmorProperty<>::Register<Slider, bool>(
      "IsMoveToPointEnabled", PropertyMetadata<bool>{.DefaultValue = true});
  RangeBase::MaximumProperty->OverrideMetadata(typ, 10.0);

  EventManager::RegisterClassHandler(typ, UIElement::KeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>(&Slider::Taste));
  EventManager::RegisterClassHandler(typ, UIElement::PreviewPointerPressedEvent,
                                     RoutedEventHandler<PointerEventArgs>(&Slider::AufSchiene));
  EventManager::RegisterClassHandler(typ, UIElement::PointerMovedEvent,
                                     RoutedEventHandler<PointerEventArgs>(&Slider::Bewegt));
  EventManager::RegisterClassHandler(typ, UIElement::PointerReleasedEvent,
                                     RoutedEventHandler<PointerEventArgs>(&Slider::Losgelassen));
  EventManager::RegisterClassHandler(typ, UIElement::PointerCaptureLostEvent,
                                     RoutedEventHandler<PointerEventArgs>(&Slider::FangVerloren));
  EventManager::RegisterClassHandler(typ, ButtonBase::ClickEvent,
                                     RoutedEventHandler<RoutedEventArgs>(&Slider::Geklickt));
  EventManager::RegisterClassHandler(typ, Thumb::DragStartedEvent,
                                     RoutedEventHandler<ZiehArgs>(&Slider::ZiehenBeginnt));
  EventManager::RegisterClassHandler(typ, Thumb::DragDeltaEvent,
                                     RoutedEventHandler<ZiehArgs>(&Slider::Gezogen));
}

Slider::Slider() {
  AutomationDaten().SetRolle(AutomationRolle::Schieberegler);
  AutomationDaten().SetAktionen(AutomationAktionen::WertSetzen);
}

double Slider::Eingerastet(double x) const {
  return Eingerastet(x, Minimum(), Maximum(), TickFrequency(), IsSnapToTickEnabled());
}

double Slider::Eingerastet(double x, double unten, double oben, double f, bool einrasten) {
  double v = x;
  if (einrasten && f > 0 && std::isfinite(x))
    // nearbyint rundet in der Standardrundung: bei Gleichstand zur geraden Zahl.
    v = std::nearbyint((x - unten) / f) * f + unten;
  if (!std::isfinite(v))
    v = unten;
  return std::clamp(v, unten, std::max(unten, oben));
}

bool Slider::IstIn(const Visual* element, const Visual* vorfahr) {
  if (!vorfahr)
    return false;
  Ref<const Visual> halt;
  for (std::int32_t i = 0; element && i <= Visual::kMaxTiefe; ++i) {
    if (element == vorfahr)
      return true;
    halt = element->VisualParent();
    element = halt.get();
  }
  return false;
}

void Slider::Taste(VelmorObject& sender, KeyEventArgs& e) {
  auto& s = static_cast<Slider&>(sender);
  const Key taste = Schreibrichtung::Waagrecht(&s, e.Key);
  if (e.Handled || e.Modifikatoren != ModifierKeys::None)
    return;
  double schritt;
  switch (taste) {
    case Key::Home:
      e.Handled = true;
      s.SetValue(s.Minimum());
      return;
    case Key::End:
      e.Handled = true;
      s.SetValue(s.Maximum());
      return;
    case Key::PageUp:
      schritt = s.LargeChange();
      break;
    case Key::PageDown:
      schritt = -s.LargeChange();
      break;
    case Key::Up:
    case Key::Right:
      schritt = s.IsDirectionReversed() ? -s.SmallChange() : s.SmallChange();
      break;
    case Key::Left:
    case Key::Down:
      schritt = s.IsDirectionReversed() ? s.SmallChange() : -s.SmallChange();
      break;
    default:
      return;
  }
  e.Handled = true;
  const double jetzt = s.Value();
  double v = jetzt + schritt;
  if (s.RastetEin()) {
    v = s.Eingerastet(v);
    // Ein kleiner Schritt, der auf denselben Strich zurückfiele, rückt einen ganzen weiter.
    if (v == jetzt && schritt != 0)
      v = s.Eingerastet(jetzt + std::copysign(s.TickFrequency(), schritt));
  }
  s.SetValue(s.Geklemmt(v));
}

void Slider::ZumPunkt(const PointerEventArgs& e) {
  const graphics::Point p = e.PositionIn(track_.get());
  SetValue(Eingerastet(track_->WertBei(p.X, p.Y)));
}

void Slider::AufSchiene(VelmorObject& sender, PointerEventArgs& e) {
  auto& s = static_cast<Slider&>(sender);
  if (e.Handled || !s.IsMoveToPointEnabled() || e.GeaenderteTaste != ZeigerTasten::Links || !s.track_)
    return;
  const VelmorObject* q = e.Source.get();
  const auto* quelle =
      q && q->TypVon().IstEin(Visual::KlassenTyp()) ? static_cast<const Visual*>(q) : nullptr;
  if (!IstIn(quelle, s.track_->DecreaseRepeatButton().get()) &&
      !IstIn(quelle, s.track_->IncreaseRepeatButton().get()))
    return;
  e.Handled = true;
  s.ZumPunkt(e);
  EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(&s);
  if (eingabe && eingabe->Fange(&s, e.ZeigerId)) {
    s.zumPunkt_ = true;
    s.zeiger_ = e.ZeigerId;
  }
}

void Slider::Bewegt(VelmorObject& sender, PointerEventArgs& e) {
  auto& s = static_cast<Slider&>(sender);
  if (!s.zumPunkt_ || e.ZeigerId != s.zeiger_)
    return;
  e.Handled = true;
  if (s.track_)
    s.ZumPunkt(e);
}

void Slider::Losgelassen(VelmorObject& sender, PointerEventArgs& e) {
  auto& s = static_cast<Slider&>(sender);
  if (!s.zumPunkt_ || e.ZeigerId != s.zeiger_)
    return;
  e.Handled = true;
  s.zumPunkt_ = false;
  s.zeiger_ = 0;
  if (EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(&s))
    eingabe->GibFrei(&s, e.ZeigerId);
}

void Slider::FangVerloren(VelmorObject& sender, PointerEventArgs& e) {
  auto& s = static_cast<Slider&>(sender);
  if (s.zumPunkt_ && e.ZeigerId == s.zeiger_) {
    s.zumPunkt_ = false;
    s.zeiger_ = 0;
  }
}

void Slider::Geklickt(VelmorObject& sender, RoutedEventArgs& e) {
  auto& s = static_cast<Slider&>(sender);
  if (!s.track_)
    return;
  double schritt;
  if (Bereichsknopf::Ist(e, s.track_->DecreaseRepeatButton()))
    schritt = -s.LargeChange();
  else if (Bereichsknopf::Ist(e, s.track_->IncreaseRepeatButton()))
    schritt = s.LargeChange();
  else
    return;
  e.Handled = true;
  s.SetValue(s.Eingerastet(s.Geklemmt(s.Value() + schritt)));
}

void Slider::ZiehenBeginnt(VelmorObject& sender, ZiehArgs& e) {
  auto& s = static_cast<Slider&>(sender);
  if (!Bereichsknopf::VomGriff(s.track_.get(), e))
    return;
  e.Handled = true;
  s.ziehStart_ = s.Value();
}

void Slider::Gezogen(VelmorObject& sender, ZiehArgs& e) {
  auto& s = static_cast<Slider&>(sender);
  if (!Bereichsknopf::VomGriff(s.track_.get(), e))
    return;
  e.Handled = true;
  s.SetValue(s.Eingerastet(
      s.ziehStart_ + s.track_->WertFuerWurzelverschiebung(e.HorizontaleAenderung, e.VertikaleAenderung)));
}

// ---- Vorlage ----------------------------------------------------------------------------------

Ref<RepeatButton> Slider::Schienenknopf() {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<RepeatButton>([](RepeatButton&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto schiene = Neu<Schiene>();
        k.Binde<PinselRef>(schiene, Schiene::FuellungProperty, Control::BackgroundProperty);
        return schiene;
      });
  return Bereichsknopf::Neu(vorlage);
}

namespace {
PinselRef Vordergrund(Control& c) {
  return TextElement::WirksamerVordergrund(&c);
}
}  // namespace

Ref<Track> Slider::Bahn(VorlagenKontext& k) {
  auto griff = Neu<Thumb>();
  griff->SetWidth(kGriff);
  griff->SetHeight(kGriff);
  griff->SetCornerRadius(ui::CornerRadius{kGriff / 2, kGriff / 2, kGriff / 2, kGriff / 2});
  k.Binde<PinselRef>(griff, Control::BackgroundProperty, Vordergrund, nullptr,
                     TextElement::ForegroundProperty);
  auto vorher = Schienenknopf();
  k.Binde<PinselRef>(vorher, Control::BackgroundProperty, Vordergrund, nullptr,
                     TextElement::ForegroundProperty);
  auto nachher = Schienenknopf();
  k.Binde<PinselRef>(
      nachher, Control::BackgroundProperty,
      [](Control& c) {
        PinselRef p = c.Background();
        return p ? p : Ersatzpinsel();
      },
      nullptr, Control::BackgroundProperty);
  auto track = k.Teil("PART_Track", Neu<Track>());
  track->SetThumb(griff);
  track->SetDecreaseRepeatButton(vorher);
  track->SetIncreaseRepeatButton(nachher);
  k.Binde<ui::Orientation>(track, Track::OrientationProperty, OrientationProperty);
  k.Binde<double>(track, Track::MinimumProperty, RangeBase::MinimumProperty);
  k.Binde<double>(track, Track::MaximumProperty, RangeBase::MaximumProperty);
  k.Binde<double>(track, Track::ValueProperty, RangeBase::ValueProperty);
  k.Binde<bool>(
      track, Track::IsDirectionReversedProperty,
      [](Control& c) { return static_cast<Slider&>(c).Umgekehrt(); }, nullptr, OrientationProperty,
      IsDirectionReversedProperty);
  return track;
}

Ref<TickBar> Slider::Teilstriche(VorlagenKontext& k, ui::TickPlacement lage, Fuellrechnung fuellung) {
  auto striche = Neu<TickBar>();
  striche->SetReservedSpace(kGriff);
  striche->SetMargin(Thickness{0, 0, 0, 0});
  k.Binde<double>(striche, TickBar::MinimumProperty, RangeBase::MinimumProperty);
  k.Binde<double>(striche, TickBar::MaximumProperty, RangeBase::MaximumProperty);
  k.Binde<double>(striche, TickBar::TickFrequencyProperty, TickFrequencyProperty);
  k.Binde<ui::Orientation>(striche, TickBar::OrientationProperty, OrientationProperty);
  k.Binde<bool>(
      striche, TickBar::IsDirectionReversedProperty,
      [](Control& c) { return static_cast<Slider&>(c).Umgekehrt(); }, nullptr, OrientationProperty,
      IsDirectionReversedProperty);
  k.Binde<PinselRef>(striche, TickBar::FillProperty,
                     fuellung ? std::move(fuellung) : Fuellrechnung(Vordergrund), nullptr,
                     TextElement::ForegroundProperty);
  k.Binde<ui::Visibility>(
      striche, Visual::VisibilityProperty,
      [lage](Control& c) {
        const ui::TickPlacement p = static_cast<Slider&>(c).TickPlacement();
        return p == lage || p == ui::TickPlacement::Both ? Visibility::Visible : Visibility::Collapsed;
      },
      nullptr, TickPlacementProperty);
  const auto senkrecht = [](Control& c) {
    return static_cast<Slider&>(c).Orientation() == ui::Orientation::Vertical;
  };
  k.Binde<double>(
      striche, FrameworkElement::WidthProperty, [senkrecht](Control& c) { return senkrecht(c) ? 4.0 : NAN; },
      nullptr, OrientationProperty);
  k.Binde<double>(
      striche, FrameworkElement::HeightProperty, [senkrecht](Control& c) { return senkrecht(c) ? NAN : 4.0; },
      nullptr, OrientationProperty);
  return striche;
}

ControlTemplateRef Slider::StandardVorlage() const {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<Slider>([](Slider&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto tafel = Neu<DockPanel>();
        for (const ui::TickPlacement lage : {ui::TickPlacement::TopLeft, ui::TickPlacement::BottomRight}) {
          auto striche = Teilstriche(k, lage, nullptr);
          const bool vorn = lage == ui::TickPlacement::TopLeft;
          k.Binde<ui::Dock>(
              striche, DockPanel::DockProperty,
              [vorn](Control& c) {
                const bool senkrecht = static_cast<Slider&>(c).Orientation() == ui::Orientation::Vertical;
                return vorn ? (senkrecht ? Dock::Left : Dock::Top) : (senkrecht ? Dock::Right : Dock::Bottom);
              },
              nullptr, OrientationProperty);
          tafel->FuegeHinzu(striche);
        }
        tafel->FuegeHinzu(Bahn(k));
        return tafel;
      });
  return vorlage;
}

void Slider::OnApplyTemplate() {
  RangeBase::OnApplyTemplate();
  zumPunkt_ = false;
  // Erst leeren: fehlt der Teil und wird das gemeldet, arbeitet der Schieberegler ohne Track weiter.
  track_ = nullptr;
  track_ = GetTemplateChild<ui::Track>("PART_Track", true);
}

}  // namespace velmor::ui
