/*
 * Shows progress as a bar, either as a share of the range or as a segment running through the
 * track, and holds helpers meant for progress displays in general. The arrange pass does all the
 * positioning: value, range and mode changes only invalidate it. In the running mode
 * ArrangeOverride registers the runner, Schritt turns the frame time into a phase and invalidates
 * the arrange pass again, and that pass moves the segment. Both template parts must be found
 * before anything is positioned.
 */
#include "ui/controls/basic/ProgressBar.h"

#include <algorithm>

#include "graphics/Brush.h"
#include "graphics/PathGeometry.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Animation.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/Border.h"
#include "ui/core/VorlagenKontext.h"

namespace velmor::ui {

const Typ& ProgressBar::KlassenTyp() {
  static const Typ t("ProgressBar", &RangeBase::KlassenTyp(), &ProgressBar::Einrichten);
  return t;
}

// ---- Gemeinsames der Fortschrittsanzeigen -----------------------------------------------------

bool GanzSichtbar(const Visual* element) {
  // Keeps the parent alive while element points to it as a raw pointer on the way up.
  Ref<const Visual> halt;
  // The walk ends at the root or after kMaxTiefe steps, and both count as visible; so does a null
  // element.
  for (std::int32_t i = 0; element && i <= Visual::kMaxTiefe; ++i) {
    if (element->Visibility() != ui::Visibility::Visible)
      return false;
    halt = element->VisualParent();
    element = halt.get();
  }
  return true;
}

// Maps a time in milliseconds to its place in a 2000 ms round. For 500 ms before the start, -500 %
// 2000 is -500, adding 2000 gives 1500, and the result is 0.75.
double Fortschrittsphase(std::int64_t zeit, std::int64_t start) noexcept {
  constexpr std::int64_t kRunde = 2000;
  // Doppelt genommen, damit auch eine Zeit vor dem Start in [0, 1) landet.
  return static_cast<double>(((zeit - start) % kRunde + kRunde) % kRunde) / kRunde;
}

const PinselRef& Fortschrittsgrau() {
  static const PinselRef p =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(64, 128, 128, 128));
  return p;
}

void Neuordnung::Abonniere(UIElement& anzeige) {
  Reduziert = anzeige.Abonniere(Bewegung::ReduziertProperty(), [](VelmorObject& o, const bool&, const bool&) {
    static_cast<UIElement&>(o).InvalidateArrange();
  });
  const auto neu = [](VelmorObject& o, const double&, const double&) {
    static_cast<UIElement&>(o).InvalidateArrange();
  };
  Minimum = anzeige.Abonniere(RangeBase::MinimumProperty, neu);
  Maximum = anzeige.Abonniere(RangeBase::MaximumProperty, neu);
}

// ---- ProgressBar ------------------------------------------------------------------------------

void ProgressBar::Einrichten() {
  TextElement::Bereite();
  IsIndeterminateProperty = VelmorProperty<>::Register<ProgressBar, bool>(
      "IsIndeterminate", PropertyMetadata<bool>{.Changed = &ProgressBar::ArtGeaendert});
  UIElement::FocusableProperty->OverrideMetadata(&KlassenTyp(), false);
  RangeBase::MaximumProperty->OverrideMetadata(&KlassenTyp(), 100.0);
}

// The hook is created on first use, so it can be filled at any point of start-up without depending
// on the order of static initialisation.
ProgressBar::Peerbauer& ProgressBar::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

const PinselRef& ProgressBar::Grau() {
  return Fortschrittsgrau();
}

// The runner receives a raw pointer to this bar but is shared, so it may outlive it; that is why
// the destructor detaches it.
ProgressBar::ProgressBar() : lauf_(std::make_shared<Lauf>(this)) {
  AutomationDaten().SetRolle(AutomationRolle::Fortschritt);
}

ProgressBar::~ProgressBar() {
  lauf_->Trenne();
}

void ProgressBar::NachDemBau() {
  RangeBase::NachDemBau();
  neuordnung_.Abonniere(*this);
}

void ProgressBar::ArtGeaendert(VelmorObject& o, const bool&, const bool& neu) {
  auto& b = static_cast<ProgressBar&>(o);
  // -1 means that no round has begun; the next Schritt takes its own time as the start.
  b.start_ = -1;
  b.phase_ = 0;
  if (!neu) {
    if (b.track_)
      b.track_->ClearValue(Visual::ClipProperty, Vorrang::Lokal);
    // The clip is gone, so the remembered size must go too. Otherwise a return to the running mode
    // at the same size would skip setting the clip.
    b.clipBreite_ = b.clipHoehe_ = -1;
  }
  b.InvalidateArrange();
}

bool ProgressBar::Schritt(std::int64_t zeit) {
  if (!EingabeVerwaltung::Von(this)) {
    // Abgehängt: die Marke sorgt dafür, dass das Anordnen im nächsten Fenster wieder anmeldet.
    start_ = -1;
    InvalidateArrange();
    return false;
  }
  // Stopping here needs no new arrange, because each condition has its own way back: a mode change
  // goes through ArtGeaendert, reduced motion through neuordnung_, and visibility through
  // SichtbarWieder.
  if (!IsIndeterminate() || Bewegung::GetReduziert(this) || !IstSichtbar()) {
    start_ = -1;
    return false;
  }
  if (start_ < 0)
    start_ = zeit;
  phase_ = Fortschrittsphase(zeit, start_);
  InvalidateArrange();
  return true;
}

void ProgressBar::SichtbarWieder() {
  RangeBase::SichtbarWieder();
  if (!IsIndeterminate())
    return;
  start_ = -1;
  Lauf::Melde(lauf_, *this);
}

void ProgressBar::OnValueChanged(double alt, double neu) {
  InvalidateArrange();
  RangeBase::OnValueChanged(alt, neu);
}

namespace {

template <class T>
void SetzeWennAnders(UIElement& ziel, const VelmorProperty<T>* eigenschaft, const T& wert) {
  if (!Wertart<T>::Gleich(ziel.GetValue(eigenschaft), wert))
    ziel.SetValue(eigenschaft, wert);
}

}  // namespace

graphics::Size ProgressBar::ArrangeOverride(double breite, double hoehe) {
  const graphics::Size groesse = RangeBase::ArrangeOverride(breite, hoehe);
  // The local copies keep both parts alive during the property writes below, even if the members
  // are reassigned meanwhile. The base call comes first so that the track already has its new
  // size.
  const Ref<FrameworkElement> track = track_, indikator = indikator_;
  if (!track || !indikator)
    return groesse;
  const double d = track->Lage().Width;
  if (!IsIndeterminate()) {
    const double min = Minimum(), bereich = Maximum() - min;
    // Value 30 in a range of 20 to 60 gives 10 / 40 = 0.25, so 50 on a track of 200. An empty or
    // reversed range counts as 0.
    const double f = bereich > 0 ? std::clamp((Value() - min) / bereich, 0.0, 1.0) : 0.0;
    SetzeWennAnders(*indikator, FrameworkElement::WidthProperty, f * d);
    // Takes back the shift that the running mode may have left behind.
    SetzeWennAnders(*indikator, Visual::RenderTransformProperty, graphics::Matrix::Identity());
    return groesse;
  }
  const bool ruhig = Bewegung::GetReduziert(this);
  const double phase = ruhig ? 0.5 : phase_;
  SetzeWennAnders(*indikator, FrameworkElement::WidthProperty, 0.4 * d);
  // On a track of 200 the segment is 80 wide. Phase 0 puts it at -80, just outside on the left,
  // phase 0.5 at 60, which is the middle, and towards phase 1 it nears 200, just outside on the
  // right.
  SetzeWennAnders(*indikator, Visual::RenderTransformProperty,
                  graphics::Matrix::CreateTranslation((1.4 * phase - 0.4) * d, 0));
  const double h = track->Lage().Height;
  // This pass runs for each frame of the movement, so the clip geometry is rebuilt only after a
  // change of size.
  if (d != clipBreite_ || h != clipHoehe_) {
    clipBreite_ = d;
    clipHoehe_ = h;
    track->SetClip(graphics::PathGeometry::Rectangle(0, 0, d, h));
  }
  if (!ruhig)
    Lauf::Melde(lauf_, *this);
  return groesse;
}

ControlTemplateRef ProgressBar::StandardVorlage() const {
  // One template serves all bars, so the bindings capture no bar and read from the control handed
  // to them.
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<ProgressBar>([](ProgressBar&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto track = k.Teil("PART_Track", Neu<Border>());
        track->SetValue(FrameworkElement::MinHeightProperty, 4.0);
        k.Binde<PinselRef>(
            track, Border::BackgroundProperty,
            [](Control& c) {
              PinselRef p = c.Background();
              return p ? p : Grau();
            },
            nullptr, Control::BackgroundProperty);
        k.Binde<ui::CornerRadius>(track, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
        auto indikator = k.Teil("PART_Indicator", Neu<Border>());
        indikator->SetHorizontalAlignment(HorizontalAlignment::Left);
        k.Binde<PinselRef>(
            indikator, Border::BackgroundProperty,
            [](Control& c) { return TextElement::WirksamerVordergrund(&c); }, nullptr,
            TextElement::ForegroundProperty);
        k.Binde<ui::CornerRadius>(indikator, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
        track->SetChild(indikator);
        return track;
      });
  return vorlage;
}

void ProgressBar::OnApplyTemplate() {
  RangeBase::OnApplyTemplate();
  // Cleared before the search so that a failed lookup leaves null, which ArrangeOverride checks
  // for, and not a part of the previous template.
  track_ = nullptr;
  indikator_ = nullptr;
  clipBreite_ = clipHoehe_ = -1;
  // Beide Teile werden gesucht (und fehlende gemeldet), auch wenn schon der erste fehlt.
  std::exception_ptr erster;
  try {
    track_ = GetTemplateChild<FrameworkElement>("PART_Track", true);
  } catch (...) {
    erster = std::current_exception();
  }
  try {
    indikator_ = GetTemplateChild<FrameworkElement>("PART_Indicator", true);
  } catch (...) {
    // With two failures the first is the one thrown on, after both lookups have run.
    if (!erster)
      erster = std::current_exception();
  }
  if (erster)
    std::rethrow_exception(erster);
}

Ref<AutomationPeer> ProgressBar::OnCreateAutomationPeer() {
  // An empty hook, or one that returns null, leads to the general element peer.
  if (const Peerbauer& bauer = PeerHaken())
    if (Ref<AutomationPeer> peer = bauer(*this))
      return peer;
  return std::make_shared<UIElementAutomationPeer>(this);
}

}  // namespace velmor::ui
