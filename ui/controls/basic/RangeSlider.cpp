/*
 * Implements a slider with two thumbs for a lower and an upper value, the track that lays them
 * out, and its default template. Thumb drags, track presses and keys all end in a write to
 * LowerValue or UpperValue; the Coerce callbacks there keep bounds and separation, and the Changed
 * callbacks re-arrange the track and report the pair through Melde. Doppelbahn converts between
 * values and positions, so its conversions and its arrangement must share one geometry. The parts
 * are fetched in OnApplyTemplate and may be null, which the handlers allow for.
 */
#include "ui/controls/basic/RangeSlider.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/basic/Slider.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/KeyGesture.h"
#include "ui/core/Ressourcensuche.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/DockPanel.h"

namespace velmor::ui {

// A null setup callback: this type registers no properties or class handlers of its own.
const Typ& BereichsGriff::KlassenTyp() {
  static const Typ t("BereichsGriff", &Thumb::KlassenTyp(), nullptr);
  return t;
}
const Typ& Doppelbahn::KlassenTyp() {
  static const Typ t("Doppelbahn", &FrameworkElement::KlassenTyp(), nullptr);
  return t;
}
const Typ& RangeSlider::KlassenTyp() {
  static const Typ t("RangeSlider", &Control::KlassenTyp(), &RangeSlider::Einrichten);
  return t;
}

namespace {

// Looks up a size in the theme and takes the fallback when the key is missing or its value is
// negative, NaN or infinite. Zero counts as a valid size.
double Themamass(const FrameworkElement& element, const RessourcenSchluessel<double>& schluessel,
                 double ersatz) {
  double w = 0;
  return SucheRessource(element, schluessel, w) && std::isfinite(w) && w >= 0 ? w : ersatz;
}

bool Endlich(const double& w) {
  return std::isfinite(w);
}
bool Schritt(const double& w) {
  return std::isfinite(w) && w >= 0;
}

}  // namespace

// ---- BereichsGriff ----------------------------------------------------------------------------

BereichsGriff::Peerbauer& BereichsGriff::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

BereichsGriff::BereichsGriff(const Ref<RangeSlider>& besitzer, bool unten)
    : besitzer_(besitzer), unten_(unten) {}

// The hook may be empty or may return null; in both cases the plain element peer is used, so the
// result is never null.
Ref<AutomationPeer> BereichsGriff::OnCreateAutomationPeer() {
  if (const Peerbauer& bauer = PeerHaken())
    if (Ref<AutomationPeer> peer = bauer(*this))
      return peer;
  return std::make_shared<UIElementAutomationPeer>(this);
}

// ---- Doppelbahn -------------------------------------------------------------------------------

Doppelbahn::Doppelbahn(const Ref<RangeSlider>& besitzer, Ref<Border> schiene, Ref<Border> auswahl,
                       Ref<Thumb> unten, Ref<Thumb> oben)
    : besitzer_(besitzer),
      schiene_(std::move(schiene)),
      auswahl_(std::move(auswahl)),
      unten_(std::move(unten)),
      oben_(std::move(oben)) {}

void Doppelbahn::NachDemBau() {
  FrameworkElement::NachDemBau();
  // Keep this order in step with the loop in MeasureOverride, which visits the same four parts; a
  // null part is skipped in both.
  for (const Ref<UIElement>& kind :
       {Ref<UIElement>(schiene_), Ref<UIElement>(auswahl_), Ref<UIElement>(unten_), Ref<UIElement>(oben_)})
    if (kind)
      AddVisualChild(kind);
}

bool Doppelbahn::Senkrecht() const {
  const Ref<RangeSlider> r = Besitzer();
  return r && r->Orientation() == ui::Orientation::Vertical;
}

double Doppelbahn::Dicke() const {
  return Themamass(*this, ThemeMasse::BereichsreglerDicke, RangeSlider::kDicke);
}

// Measures along the axis from the arranged size and the thumbs' desired sizes, so the result is
// meaningful only after a layout pass. Griff is the larger of the two thumb lengths, cut to the
// track length, exactly as T in ArrangeOverride; if the two differed, a press would no longer hit
// the value drawn there.
Doppelbahn::Mass Doppelbahn::Masse() const {
  Mass m;
  const bool senkrecht = Senkrecht();
  m.Laenge = senkrecht ? Lage().Height : Lage().Width;
  for (const Ref<Thumb>& g : {unten_, oben_})
    if (g)
      m.Griff = std::max(m.Griff, senkrecht ? g->Bedarf().Height : g->Bedarf().Width);
  m.Griff = std::min(m.Griff, m.Laenge);
  if (const Ref<RangeSlider> r = Besitzer())
    m.Bereich = r->Maximum() - r->Minimum();
  return m;
}

// Maps a value to its place on the track, from 0 at the start to 1 at the end. With a range of 0
// to 200, the value 50 gives 0.25, or 0.75 when reversed. An empty range counts as 0 before the
// reversal instead of dividing by zero.
double Doppelbahn::Anteil(double wert) const {
  const Ref<RangeSlider> r = Besitzer();
  if (!r)
    return 0;
  const double bereich = r->Maximum() - r->Minimum();
  const double f = bereich > 0 ? std::clamp((wert - r->Minimum()) / bereich, 0.0, 1.0) : 0.0;
  return r->Umgekehrt() ? 1 - f : f;
}

// Inverse of the arrangement: it returns the value whose thumb centre would lie at the point. With
// length 220, thumb 20 and range 0 to 100, position 60 gives (60 - 10) / 200 = 0.25 and so 25, or
// 75 when reversed. A track no longer than its thumb gives fraction 0.
double Doppelbahn::WertBei(double x, double y) const {
  const Ref<RangeSlider> r = Besitzer();
  if (!r)
    return 0;
  const Mass m = Masse();
  const double p = Senkrecht() ? y : x;
  double d = m.Laenge > m.Griff ? (p - m.Griff / 2) / (m.Laenge - m.Griff) : 0;
  // The negated comparison also catches NaN, which a plain d < 0 would let through.
  if (!(d >= 0))
    d = 0;
  else if (d > 1)
    d = 1;
  return r->Minimum() + m.Bereich * (r->Umgekehrt() ? 1 - d : d);
}

// Converts a distance, not a position, so neither Minimum nor the half thumb enters: 40 units on a
// free path of 200 with a range of 100 are worth 20, or -20 when reversed. Without an owner, a
// free path or a range the result is 0, meaning no movement.
double Doppelbahn::WertFuerVerschiebung(double dx, double dy) const {
  const Ref<RangeSlider> r = Besitzer();
  const Mass m = Masse();
  const double weg = Senkrecht() ? dy : dx;
  if (!r || m.Laenge - m.Griff <= 0 || m.Bereich <= 0 || !std::isfinite(weg))
    return 0;
  double w = weg * m.Bereich / (m.Laenge - m.Griff);
  if (r->Umgekehrt())
    w = -w;
  return std::isfinite(w) ? w : 0;
}

// Takes a displacement in root coordinates and turns it into the track's own before converting it.
// Under a scale of 2, a root movement of 40 becomes 20 locally, so the thumb keeps up with the
// pointer.
double Doppelbahn::WertFuerWurzelverschiebung(double dx, double dy) const {
  graphics::Matrix linear = LokalZuWurzel();
  // A displacement has a direction and a length but no origin; leaving the offset in would add the
  // track's position to every drag.
  linear.OffsetX = 0;
  linear.OffsetY = 0;
  graphics::Matrix umgekehrt;
  // For an identity matrix, or one that cannot be inverted, dx and dy are used as they came.
  if (!linear.IsIdentity() && linear.TryInvert(umgekehrt)) {
    const graphics::Point p = umgekehrt.Transform(dx, dy);
    dx = p.X;
    dy = p.Y;
  }
  return WertFuerVerschiebung(dx, dy);
}

// The whole rectangle reacts, including the space beside the thin bar, so a press need not hit the
// bar itself.
bool Doppelbahn::HitTestCore(double x, double y) {
  return graphics::Rect{0, 0, Lage().Width, Lage().Height}.Contains(x, y);
}

// Asks for no length along the axis, which is left to the arrangement, and across it for the
// larger of the bar thickness and the thumbs. The children are measured first because Bedarf is
// read right after.
graphics::Size Doppelbahn::MeasureOverride(double breite, double hoehe) {
  const bool senkrecht = Senkrecht();
  double dicke = Dicke();
  for (const Ref<UIElement>& kind :
       {Ref<UIElement>(schiene_), Ref<UIElement>(auswahl_), Ref<UIElement>(unten_), Ref<UIElement>(oben_)})
    if (kind)
      kind->Measure(breite, hoehe);
  for (const Ref<Thumb>& g : {unten_, oben_})
    if (g)
      dicke = std::max(dicke, senkrecht ? g->Bedarf().Width : g->Bedarf().Height);
  return senkrecht ? graphics::Size{dicke, 0} : graphics::Size{0, dicke};
}

// Places the parts so that the thumb centres run from T/2 to L - T/2 and the thumbs stay inside
// the track. With L = 220, T = 20 and range 0 to 100, the values 25 and 75 give a = 50 and b =
// 150, hence centres at 60 and 160, and the selection starts at 60 with length 100.
graphics::Size Doppelbahn::ArrangeOverride(double breite, double hoehe) {
  const Ref<RangeSlider> r = Besitzer();
  const bool senkrecht = Senkrecht();
  const double L = senkrecht ? hoehe : breite, C = senkrecht ? breite : hoehe;
  double T = 0;
  for (const Ref<Thumb>& g : {unten_, oben_})
    if (g)
      T = std::max(T, senkrecht ? g->Bedarf().Height : g->Bedarf().Width);
  T = std::min(T, L);
  const double F = std::max(L - T, 0.0);
  const double a = r ? Anteil(r->LowerValue()) * F : 0, b = r ? Anteil(r->UpperValue()) * F : 0;
  // The bar is never thicker than the available cross size, which also keeps quer from going
  // negative.
  const double t = std::min(Dicke(), C), quer = (C - t) / 2;
  // Entlang der Achse (versatz, länge), quer (querversatz, dicke).
  const auto lege = [senkrecht](UIElement& e, double versatz, double laenge, double querversatz,
                                double dicke) {
    if (senkrecht)
      e.Arrange(querversatz, versatz, dicke, laenge);
    else
      e.Arrange(versatz, querversatz, laenge, dicke);
  };
  const ui::CornerRadius ecken{t / 2, t / 2, t / 2, t / 2};
  if (schiene_) {
    schiene_->SetCornerRadius(ecken);
    lege(*schiene_, T / 2, F, quer, t);
  }
  if (auswahl_) {
    auswahl_->SetCornerRadius(ecken);
    // In a reversed track the lower value lies behind the upper one (a > b), so the start is the
    // smaller of the two and the length is absolute.
    lege(*auswahl_, std::min(a, b) + T / 2, std::abs(b - a), quer, t);
  }
  const auto griff = [&](const Ref<Thumb>& g, double pos) {
    if (!g)
      return;
    // Thumbs keep their desired size and are centred across the axis; only their position depends
    // on the value.
    const double l = senkrecht ? g->Bedarf().Height : g->Bedarf().Width;
    const double d = senkrecht ? g->Bedarf().Width : g->Bedarf().Height;
    lege(*g, pos, l, (C - d) / 2, d);
  };
  griff(unten_, a);
  griff(oben_, b);
  return graphics::Size{breite, hoehe};
}

// ---- RangeSlider: Eigenschaften und Meldungen -------------------------------------------------

void RangeSlider::Einrichten() {
  const Typ* typ = &KlassenTyp();
  // Thumb's type setup is forced here, before its drag events are passed to the handler
  // registrations below.
  Thumb::KlassenTyp().StelleInitialisiert();
  TextElement::Bereite();
  // Shared by Maximum and MinSeparation. It passes false because neither change requires Maximum
  // to be limited again; only Minimum, which bounds Maximum from below, passes true.
  const auto grenzen = [](VelmorObject& o, const double&, const double&) {
    static_cast<RangeSlider&>(o).GrenzenGeaendert(false);
  };
  const auto wert = [](VelmorObject& o, const double&, const double&) {
    static_cast<RangeSlider&>(o).WertGeaendert();
  };
  MinimumProperty = VelmorProperty<>::Register<RangeSlider, double>(
      "Minimum", PropertyMetadata<double>{
                     .DefaultValue = 0,
                     .Changed = [](VelmorObject& o, const double&,
                                   const double&) { static_cast<RangeSlider&>(o).GrenzenGeaendert(true); },
                     .Validate = Endlich});
  MaximumProperty = VelmorProperty<>::Register<RangeSlider, double>(
      "Maximum", PropertyMetadata<double>{.DefaultValue = 100,
                                          .Changed = grenzen,
                                          .Coerce =
                                              [](VelmorObject& o, const double& w) {
                                                return std::max(w, o.GetValue(RangeSlider::MinimumProperty));
                                              },
                                          .Validate = Endlich});
  // Neither value has a Validate, unlike the bounds: a non-finite input reaches the Coerce
  // callback, which answers with the value currently in force.
  LowerValueProperty = VelmorProperty<>::Register<RangeSlider, double>(
      "LowerValue", PropertyMetadata<double>{.DefaultValue = 0, .Changed = wert, .Coerce = &BegrenzeUnten});
  UpperValueProperty = VelmorProperty<>::Register<RangeSlider, double>(
      "UpperValue", PropertyMetadata<double>{.DefaultValue = 100, .Changed = wert, .Coerce = &BegrenzeOben});
  MinSeparationProperty = VelmorProperty<>::Register<RangeSlider, double>(
      "MinSeparation",
      PropertyMetadata<double>{
          .DefaultValue = 0, .Changed = grenzen, .Coerce = [](VelmorObject&, const double& w) {
            // NaN, infinity and negative distances all become 0, so the limiting code can count on
            // a finite separation that is not negative.
            return std::isfinite(w) && w > 0 ? w : 0.0;
          }});
  SmallChangeProperty = VelmorProperty<>::Register<RangeSlider, double>(
      "SmallChange", PropertyMetadata<double>{.DefaultValue = 1, .Validate = Schritt});
  LargeChangeProperty = VelmorProperty<>::Register<RangeSlider, double>(
      "LargeChange", PropertyMetadata<double>{.DefaultValue = 10, .Validate = Schritt});
  TickFrequencyProperty = VelmorProperty<>::Register<RangeSlider, double>(
      "TickFrequency", PropertyMetadata<double>{.DefaultValue = 1, .Validate = Schritt});
  TickPlacementProperty = VelmorProperty<>::Register<RangeSlider, ui::TickPlacement>(
      "TickPlacement", PropertyMetadata<ui::TickPlacement>{.Validate = [](const ui::TickPlacement& w) {
        return static_cast<std::uint8_t>(w) < 4;
      }});
  IsSnapToTickEnabledProperty = VelmorProperty<>::Register<RangeSlider, bool>("IsSnapToTickEnabled");
  // A new orientation swaps the axis on which the track asks for its thickness, so it must be
  // measured again. Reversing the direction below only moves parts, for which a new arrangement is
  // enough.
  OrientationProperty = VelmorProperty<>::Register<RangeSlider, ui::Orientation>(
      "Orientation",
      PropertyMetadata<ui::Orientation>{
          .DefaultValue = ui::Orientation::Horizontal,
          .Changed =
              [](VelmorObject& o, const ui::Orientation&, const ui::Orientation&) {
                if (const auto& t = static_cast<RangeSlider&>(o).track_)
                  t->InvalidateMeasure();
              },
          .Validate = [](const ui::Orientation& w) { return static_cast<std::uint8_t>(w) < 2; }});
  IsDirectionReversedProperty = VelmorProperty<>::Register<RangeSlider, bool>(
      "IsDirectionReversed", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool&) {
        if (const auto& t = static_cast<RangeSlider&>(o).track_)
          t->InvalidateArrange();
      }});

  EventManager::RegisterClassHandler(typ, Thumb::DragStartedEvent,
                                     RoutedEventHandler<ZiehArgs>(&RangeSlider::ZiehenBeginnt));
  EventManager::RegisterClassHandler(typ, Thumb::DragDeltaEvent,
                                     RoutedEventHandler<ZiehArgs>(&RangeSlider::Gezogen));
  EventManager::RegisterClassHandler(typ, UIElement::KeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>(&RangeSlider::Taste));
  EventManager::RegisterClassHandler(typ, UIElement::PointerPressedEvent,
                                     RoutedEventHandler<PointerEventArgs>(&RangeSlider::AufBahn));
  EventManager::RegisterClassHandler(typ, UIElement::PointerMovedEvent,
                                     RoutedEventHandler<PointerEventArgs>(&RangeSlider::Bewegt));
  EventManager::RegisterClassHandler(typ, UIElement::PointerReleasedEvent,
                                     RoutedEventHandler<PointerEventArgs>(&RangeSlider::Losgelassen));
  EventManager::RegisterClassHandler(typ, UIElement::PointerCaptureLostEvent,
                                     RoutedEventHandler<PointerEventArgs>(&RangeSlider::FangVerloren));
  EventManager::RegisterClassHandler(typ, UIElement::GotFocusEvent,
                                     RoutedEventHandler<RoutedEventArgs>(&RangeSlider::FokusGesehen), true);
}

RangeSlider::Peerbauer& RangeSlider::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

// The slider can take focus but is no tab stop: tabbing reaches the thumbs, and focus landing on
// the slider itself is handed on by FokusGesehen.
RangeSlider::RangeSlider() {
  SetValue(UIElement::FocusableProperty, true);
  SetValue(UIElement::IsTabStopProperty, false);
  AutomationDaten().SetRolle(AutomationRolle::Gruppe);
  // Maximum comes before UpperValue, which is limited by it.
  SetValue(MaximumProperty, 100.0, Vorrang::Theme);
  SetValue(LowerValueProperty, 0.0, Vorrang::Theme);
  SetValue(UpperValueProperty, 100.0, Vorrang::Theme);
}

// Limits the lower value to between Minimum and the upper value less the separation. With range 0
// to 100, upper value 50 and separation 20, a request for 40 yields 30. If the separation does not
// fit, Minimum wins; the test also keeps std::clamp from getting crossed bounds.
double RangeSlider::BegrenzeUnten(VelmorObject& o, const double& x) {
  const auto& r = static_cast<const RangeSlider&>(o);
  if (!std::isfinite(x))
    return r.LowerValue();
  const double min = r.Minimum(), max = r.Maximum();
  const double hoch = std::min(std::min(r.UpperValue(), max) - r.MinSeparation(), max);
  return min > hoch ? min : std::clamp(x, min, hoch);
}

// Mirror image of BegrenzeUnten: a lower value of 50 with separation 20 holds the upper one at 70
// or above, and Maximum wins when there is not enough room. Each value stops at the other and does
// not push it along.
double RangeSlider::BegrenzeOben(VelmorObject& o, const double& x) {
  const auto& r = static_cast<const RangeSlider&>(o);
  if (!std::isfinite(x))
    return r.UpperValue();
  const double max = r.Maximum();
  const double tief = std::max(r.LowerValue(), r.Minimum()) + r.MinSeparation();
  return max < tief ? max : std::clamp(x, tief, max);
}

// Limits everything again after a bound or the separation has changed, then reports the outcome at
// most once. mitMaximum is true when Minimum changed, since Maximum depends on it.
void RangeSlider::GrenzenGeaendert(bool mitMaximum) {
  // While the counter is above zero, WertGeaendert holds back its report, so subscribers do not
  // see the half-adjusted pairs of this pass.
  ++stapel_;
  try {
    if (mitMaximum)
      CoerceValue(MaximumProperty);
    // Unten zweimal: erst gegen den alten oberen Wert, nach dem oberen noch einmal gegen den neuen.
    CoerceValue(LowerValueProperty);
    CoerceValue(UpperValueProperty);
    // Say 80 and 90 were requested and a Maximum of 50 pressed both to 50. When Maximum returns to
    // 100, the first pass still stops the lower value at the old upper 50, the upper one then
    // returns to 90, and only this pass lets the lower one return to 80.
    CoerceValue(LowerValueProperty);
  } catch (...) {
    // Without this the counter would stay raised after an exception and suppress all later
    // reports.
    --stapel_;
    throw;
  }
  --stapel_;
  // Ein Maximum, das Minimum mitbegrenzt, meldet erst mit dem äusseren Durchgang.
  if (stapel_ == 0)
    Melde();
  if (track_)
    track_->InvalidateArrange();
}

// Runs for each effective change of either value. Inside a bounds pass only the arrangement is
// invalidated; GrenzenGeaendert reports afterwards.
void RangeSlider::WertGeaendert() {
  if (track_)
    track_->InvalidateArrange();
  if (stapel_ == 0)
    Melde();
}

// Raises the change event with the last reported pair and the current one, and does nothing if
// they are equal. The comparison covers the case where a bounds pass ends on the values it started
// from.
void RangeSlider::Melde() {
  const double unten = LowerValue(), oben = UpperValue();
  if (unten == gemeldetUnten_ && oben == gemeldetOben_)
    return;
  RangeSliderValuesChangedEventArgs eigenes;
  RangeSliderValuesChangedEventArgs* args = &eigenes;
  // The outermost report reuses one heap object, so repeated drag steps do not allocate arguments.
  // A handler that changes a value re-enters Melde; the nested report then uses the local object,
  // because overwriting the shared one would change the arguments the outer handlers are still
  // reading.
  if (!meldet_) {
    if (!args_)
      args_ = std::make_unique<RangeSliderValuesChangedEventArgs>();
    args = args_.get();
  }
  *args = RangeSliderValuesChangedEventArgs{gemeldetUnten_, gemeldetOben_, unten, oben};
  // The pair is stored before the event is raised, so a nested report starts from what is being
  // announced now and does not announce it twice.
  gemeldetUnten_ = unten;
  gemeldetOben_ = oben;
  const bool vorher = meldet_;
  meldet_ = true;
  // The destructor restores the flag even when a handler throws; otherwise later reports would go
  // on being treated as nested.
  struct Zurueck {
    bool& flagge;
    bool wert;
    ~Zurueck() { flagge = wert; }
  } zurueck{meldet_, vorher};
  valuesChanged_.Loese(*this, *args);
}

// ---- Werte ------------------------------------------------------------------------------------

double RangeSlider::Eingerastet(double wert) const {
  return Slider::Eingerastet(wert, Minimum(), Maximum(), TickFrequency(), IsSnapToTickEnabled());
}

// Common path for track presses and drags: the value is snapped first and limited afterwards by
// the property. The separation therefore takes precedence over the ticks: with a lower value of 20
// and separation 15, an upper value snapped to 30 ends at 35.
void RangeSlider::Setze(bool oben, double wert) {
  PruefeZugriff();
  // Set before the value is written, so a handler of the change already finds the right active
  // thumb.
  oberAktiv_ = oben;
  SetValue(oben ? UpperValueProperty : LowerValueProperty, Eingerastet(wert));
}

// Returns the span one thumb may cover, for Home and End. With range 0 to 100, values 20 and 80
// and separation 10, the lower thumb gets 0 to 70 and the upper one 30 to 100; too little room
// collapses the span onto the outer bound.
std::pair<double, double> RangeSlider::Grenzen(bool oben) const {
  if (oben)
    return {std::min(LowerValue() + MinSeparation(), Maximum()), Maximum()};
  return {Minimum(), std::max(UpperValue() - MinSeparation(), Minimum())};
}

// Tells which thumb raised the event: 0 for the lower, 1 for the upper, -1 for any other source.
// The handlers use -1 to leave foreign events alone.
int RangeSlider::GriffVon(const RoutedEventArgs& e) const {
  if (!e.Source)
    return -1;
  if (unten_ && e.Source == unten_)
    return 0;
  if (oben_ && e.Source == oben_)
    return 1;
  return -1;
}

// ---- Eingaben ---------------------------------------------------------------------------------

void RangeSlider::Taste(VelmorObject& sender, KeyEventArgs& e) {
  auto& r = static_cast<RangeSlider&>(sender);
  const Key taste = Schreibrichtung::Waagrecht(&r, e.Key);
  if (e.Handled || e.Modifikatoren != ModifierKeys::None)
    return;
  const int griff = r.GriffVon(e);
  if (griff < 0)
    return;
  const bool oben = griff == 1;
  const auto* eigenschaft = oben ? UpperValueProperty : LowerValueProperty;
  // Home and End go to the ends of the thumb's own span and skip the snapping, so they reach a
  // bound that lies between two ticks.
  if (taste == Key::Home || taste == Key::End) {
    e.Handled = true;
    const auto [tief, hoch] = r.Grenzen(oben);
    r.oberAktiv_ = oben;
    r.SetValue(eigenschaft, taste == Key::Home ? tief : hoch);
    return;
  }
  // Reversal flips the sign for the arrow keys only; PageUp raises and PageDown lowers the value
  // in either direction.
  const double klein = r.IsDirectionReversed() ? -r.SmallChange() : r.SmallChange();
  double schritt;
  switch (taste) {
    case Key::PageUp:
      schritt = r.LargeChange();
      break;
    case Key::PageDown:
      schritt = -r.LargeChange();
      break;
    case Key::Up:
    case Key::Right:
      schritt = klein;
      break;
    case Key::Left:
    case Key::Down:
      schritt = -klein;
      break;
    default:
      // Other keys leave before Handled is set and so stay available to other handlers.
      return;
  }
  e.Handled = true;
  const double jetzt = r.GetValue(eigenschaft);
  double v = jetzt + schritt;
  // With tick spacing 10, SmallChange 1 and value 20, the target 21 snaps back to 20 and the key
  // would do nothing; the step is then repeated as 20 + 10 = 30. copysign keeps the direction, and
  // a step of 0 stays put.
  if (r.IsSnapToTickEnabled() && r.TickFrequency() > 0) {
    v = r.Eingerastet(v);
    // Ein Schritt, der auf denselben Strich zurückfiele, rückt einen ganzen weiter.
    if (v == jetzt && schritt != 0)
      v = r.Eingerastet(jetzt + std::copysign(r.TickFrequency(), schritt));
  }
  r.oberAktiv_ = oben;
  // This clamp covers only the outer bounds; the separation from the other thumb is enforced when
  // the property limits the value.
  r.SetValue(eigenschaft, std::clamp(v, r.Minimum(), std::max(r.Minimum(), r.Maximum())));
}

// A left press on the track moves the nearer thumb to the pointer, focuses it and starts a drag if
// the pointer can be captured. A press during a running track drag is ignored.
void RangeSlider::AufBahn(VelmorObject& sender, PointerEventArgs& e) {
  auto& r = static_cast<RangeSlider&>(sender);
  const Ref<Doppelbahn> track = r.track_;
  if (e.Handled || !track || e.GeaenderteTaste != ZeigerTasten::Links || r.bahnZug_)
    return;
  const VelmorObject* q = e.Source.get();
  // The source may be some other kind of object, so its type is checked before the static cast; a
  // null source is passed on as null.
  const auto* quelle =
      q && q->TypVon().IstEin(Visual::KlassenTyp()) ? static_cast<const Visual*>(q) : nullptr;
  if (!Slider::IstIn(quelle, track.get()))
    return;
  e.Handled = true;
  const graphics::Point p = e.PositionIn(track.get());
  const double v = track->WertBei(p.X, p.Y);
  // Equal distances need a rule. With both thumbs at 50, a press at 70 takes the upper and one at
  // 30 the lower, since the other could not move that way. Midway between the thumbs, the one used
  // last is taken.
  const double abUnten = std::abs(v - r.LowerValue()), abOben = std::abs(v - r.UpperValue());
  bool oben;
  if (abOben != abUnten)
    oben = abOben < abUnten;
  else if (v > r.UpperValue())
    oben = true;
  else if (v >= r.LowerValue())
    oben = r.oberAktiv_;
  else
    oben = false;
  r.Setze(oben, v);
  if (const Ref<Thumb>& g = oben ? r.oben_ : r.unten_)
    g->Focus();
  // The choice is fixed for the whole drag; Bewegt does not look for the nearer thumb again, so
  // the drag cannot jump to the other one when they meet.
  r.bahnZugOben_ = oben;
  EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(&r);
  // Only a successful capture starts the drag. Otherwise the value has still moved once, but later
  // pointer movements are ignored.
  if (eingabe && eingabe->Fange(&r, e.ZeigerId)) {
    r.bahnZug_ = true;
    r.zeiger_ = e.ZeigerId;
  }
}

void RangeSlider::Bewegt(VelmorObject& sender, PointerEventArgs& e) {
  auto& r = static_cast<RangeSlider&>(sender);
  if (!r.bahnZug_ || e.ZeigerId != r.zeiger_)
    return;
  e.Handled = true;
  if (const Ref<Doppelbahn> track = r.track_) {
    // Uses the absolute pointer position, unlike a thumb drag, so the thumb's centre follows the
    // pointer within its limits.
    const graphics::Point p = e.PositionIn(track.get());
    r.Setze(r.bahnZugOben_, track->WertBei(p.X, p.Y));
  }
}

void RangeSlider::Losgelassen(VelmorObject& sender, PointerEventArgs& e) {
  auto& r = static_cast<RangeSlider&>(sender);
  if (!r.bahnZug_ || e.ZeigerId != r.zeiger_)
    return;
  e.Handled = true;
  // The state is cleared before the capture is released, so a capture-lost event raised by that
  // call finds no drag to end.
  r.bahnZug_ = false;
  r.zeiger_ = 0;
  if (EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(&r))
    eingabe->GibFrei(&r, e.ZeigerId);
}

// Ends the drag when the capture is taken away. The value reached so far stays, and there is
// nothing left to release.
void RangeSlider::FangVerloren(VelmorObject& sender, PointerEventArgs& e) {
  auto& r = static_cast<RangeSlider&>(sender);
  if (r.bahnZug_ && e.ZeigerId == r.zeiger_) {
    r.bahnZug_ = false;
    r.zeiger_ = 0;
  }
}

void RangeSlider::ZiehenBeginnt(VelmorObject& sender, ZiehArgs& e) {
  auto& r = static_cast<RangeSlider&>(sender);
  const int griff = r.GriffVon(e);
  if (griff < 0)
    return;
  e.Handled = true;
  r.oberAktiv_ = griff == 1;
  // The start value is kept for the whole drag. Gezogen adds each displacement to it and not to
  // the current value, so rounding by snapping or stopping at a limit does not accumulate.
  r.ziehStart_ = r.oberAktiv_ ? r.UpperValue() : r.LowerValue();
}

void RangeSlider::Gezogen(VelmorObject& sender, ZiehArgs& e) {
  auto& r = static_cast<RangeSlider&>(sender);
  const int griff = r.GriffVon(e);
  if (griff < 0)
    return;
  e.Handled = true;
  if (const Ref<Doppelbahn> track = r.track_)
    r.Setze(griff == 1,
            r.ziehStart_ + track->WertFuerWurzelverschiebung(e.HorizontaleAenderung, e.VertikaleAenderung));
}

// Focus on a thumb makes it the active one. Focus on the slider itself moves on to the active
// thumb; the event that follows has the thumb as its source, so this does not loop.
void RangeSlider::FokusGesehen(VelmorObject& sender, RoutedEventArgs& e) {
  auto& r = static_cast<RangeSlider&>(sender);
  const int griff = r.GriffVon(e);
  if (griff >= 0)
    r.oberAktiv_ = griff == 1;
  else if (e.Source.get() == &r)
    r.FokusAufAktiven();
}

void RangeSlider::FokusAufAktiven() {
  // Without thumbs nothing happens here; ArrangeOverride tries again once the template has
  // supplied them.
  if (const Ref<Thumb> g = oberAktiv_ ? oben_ : unten_)
    g->Focus();
}

graphics::Size RangeSlider::ArrangeOverride(double breite, double hoehe) {
  const graphics::Size groesse = Control::ArrangeOverride(breite, hoehe);
  // Bekam der Regler Fokus, bevor seine Griffe standen, gibt er ihn jetzt weiter.
  if (GetValue(UIElement::IsFocusedProperty))
    FokusAufAktiven();
  return groesse;
}

// ---- Vorlage ----------------------------------------------------------------------------------

double RangeSlider::Griffgroesse(const FrameworkElement& element) {
  return Themamass(element, ThemeMasse::BereichsreglerGriffGroesse, kGriff);
}

namespace {

PinselRef Vordergrund(Control& c) {
  return TextElement::WirksamerVordergrund(&c);
}

PinselRef SpurAus(Control& c) {
  PinselRef p;
  return SucheRessource<PinselRef>(c, ThemeFarben::BereichsreglerSpurAus, p) ? p : nullptr;
}

}  // namespace

// Builds the tick bar for one side. Everything is bound to the slider, so later property changes
// reach it without a rebuild.
Ref<TickBar> RangeSlider::Teilstriche(VorlagenKontext& k, ui::TickPlacement lage) {
  auto striche = Neu<TickBar>();
  striche->SetMargin(Thickness{0, 0, 0, 0});
  k.Binde<double>(
      striche, TickBar::ReservedSpaceProperty, [](Control& c) { return Griffgroesse(c); }, nullptr);
  k.Binde<double>(striche, TickBar::MinimumProperty, MinimumProperty);
  k.Binde<double>(striche, TickBar::MaximumProperty, MaximumProperty);
  k.Binde<double>(striche, TickBar::TickFrequencyProperty, TickFrequencyProperty);
  k.Binde<ui::Orientation>(striche, TickBar::OrientationProperty, OrientationProperty);
  // The effective direction is computed by Umgekehrt, so both orientation and reversal are listed
  // as triggers.
  k.Binde<bool>(
      striche, TickBar::IsDirectionReversedProperty,
      [](Control& c) { return static_cast<RangeSlider&>(c).Umgekehrt(); }, nullptr, OrientationProperty,
      IsDirectionReversedProperty);
  k.Binde<PinselRef>(
      striche, TickBar::FillProperty,
      [](Control& c) {
        PinselRef p;
        // The foreground steps in both when the theme lacks the colour and when it holds a null
        // brush.
        return SucheRessource<PinselRef>(c, Klar::Farben::TextSekundaer, p) && p ? p : Vordergrund(c);
      },
      nullptr, TextElement::ForegroundProperty);
  // Both bars exist at all times; the one not selected is collapsed and shown again when
  // TickPlacement changes.
  k.Binde<ui::Visibility>(
      striche, Visual::VisibilityProperty,
      [lage](Control& c) {
        const ui::TickPlacement p = static_cast<RangeSlider&>(c).TickPlacement();
        return p == lage || p == ui::TickPlacement::Both ? Visibility::Visible : Visibility::Collapsed;
      },
      nullptr, TickPlacementProperty);
  const auto senkrecht = [](Control& c) {
    return static_cast<RangeSlider&>(c).Orientation() == ui::Orientation::Vertical;
  };
  // The bar is 4 units thick across the axis, and NaN leaves its extent along the axis unset. The
  // height below is the counterpart, so turning the slider swaps the two.
  k.Binde<double>(
      striche, FrameworkElement::WidthProperty, [senkrecht](Control& c) { return senkrecht(c) ? 4.0 : NAN; },
      nullptr, OrientationProperty);
  k.Binde<double>(
      striche, FrameworkElement::HeightProperty, [senkrecht](Control& c) { return senkrecht(c) ? NAN : 4.0; },
      nullptr, OrientationProperty);
  return striche;
}

// Assembles the visual tree for a template: thumbs first, because the track takes them in its
// constructor, then the two bars, the track and the tick bars. A null griffvorlage gives plain
// round thumbs.
Ref<FrameworkElement> RangeSlider::Baue(VorlagenKontext& k, const ControlTemplateRef& griffvorlage) {
  const Ref<Control> besitzer = k.Besitzer();
  // The type check has to come before the static cast below and before the bindings, which cast
  // the control to RangeSlider unchecked.
  if (!besitzer || !besitzer->TypVon().IstEin(KlassenTyp()))
    throw base::ArgumentFehler("Die Vorlage gehört keinem Bereichsregler.", "kontext");
  const auto regler = std::static_pointer_cast<RangeSlider>(besitzer);
  const auto griffgroesse = [](Control& c) { return Griffgroesse(c); };
  Ref<BereichsGriff> griffe[2];
  for (int i = 0; i < 2; ++i) {
    auto g = k.Teil(i == 0 ? "PART_LowerThumb" : "PART_UpperThumb", Neu<BereichsGriff>(regler, i == 0));
    if (griffvorlage) {
      g->SetTemplate(griffvorlage);
    } else {
      // Ohne Vorlage des Themas ein runder Griff im Vordergrund, wie beim Schieberegler.
      k.Binde<PinselRef>(g, Control::BackgroundProperty, Vordergrund, nullptr,
                         TextElement::ForegroundProperty);
      k.Binde<ui::CornerRadius>(
          g, Control::CornerRadiusProperty,
          [](Control& c) {
            // Width and height are both bound to the same size, so half of it as corner radius
            // makes a circle.
            const double r = Griffgroesse(c) / 2;
            return ui::CornerRadius{r, r, r, r};
          },
          nullptr);
    }
    k.Binde<double>(g, FrameworkElement::WidthProperty, griffgroesse, nullptr);
    k.Binde<double>(g, FrameworkElement::HeightProperty, griffgroesse, nullptr);
    griffe[i] = g;
  }
  auto schiene = Neu<Border>();
  // When disabled, track and selection both take the same brush from SpurAus; it is null if the
  // theme has none.
  k.Binde<PinselRef>(
      schiene, Border::BackgroundProperty,
      [](Control& c) { return c.IsEnabled() ? c.Background() : SpurAus(c); }, nullptr,
      UIElement::IsEnabledProperty, Control::BackgroundProperty);
  auto auswahl = Neu<Border>();
  k.Binde<PinselRef>(
      auswahl, Border::BackgroundProperty,
      [](Control& c) { return c.IsEnabled() ? Vordergrund(c) : SpurAus(c); }, nullptr,
      UIElement::IsEnabledProperty, TextElement::ForegroundProperty);
  // OnApplyTemplate looks up the track and the thumbs under these names, so a renamed part would
  // leave the slider without it.
  auto track = k.Teil("PART_Track", Neu<Doppelbahn>(regler, schiene, auswahl, griffe[0], griffe[1]));

  auto tafel = Neu<DockPanel>();
  for (const ui::TickPlacement lage : {ui::TickPlacement::TopLeft, ui::TickPlacement::BottomRight}) {
    auto striche = Teilstriche(k, lage);
    const bool vorn = lage == ui::TickPlacement::TopLeft;
    k.Binde<ui::Dock>(
        striche, DockPanel::DockProperty,
        [vorn](Control& c) {
          const bool senkrecht = static_cast<RangeSlider&>(c).Orientation() == ui::Orientation::Vertical;
          return vorn ? (senkrecht ? Dock::Left : Dock::Top) : (senkrecht ? Dock::Right : Dock::Bottom);
        },
        nullptr, OrientationProperty);
    tafel->FuegeHinzu(striche);
  }
  // The track is added last, after the tick bars have been docked to their edges.
  tafel->FuegeHinzu(track);
  return tafel;
}

ControlTemplateRef RangeSlider::StandardVorlage() const {
  // One template serves all sliders; the lambda captures nothing and gets the owner through the
  // context.
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<RangeSlider>(
      [](RangeSlider&, VorlagenKontext& k) -> Ref<FrameworkElement> { return Baue(k, nullptr); });
  return vorlage;
}

void RangeSlider::OnApplyTemplate() {
  Control::OnApplyTemplate();
  // A new template replaces the track being dragged on, so a running drag is ended first. zeiger_
  // is reset only after the release, which still needs the id.
  if (bahnZug_) {
    bahnZug_ = false;
    if (EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this))
      eingabe->GibFrei(this, zeiger_);
    zeiger_ = 0;
  }
  // A template may omit any of these parts; the reference is then null, and the input handlers
  // check for that.
  track_ = GetTemplateChild<Doppelbahn>("PART_Track");
  unten_ = GetTemplateChild<Thumb>("PART_LowerThumb");
  oben_ = GetTemplateChild<Thumb>("PART_UpperThumb");
  for (const Ref<Thumb>& g : {unten_, oben_})
    if (g) {
      // The thumbs are the tab stops in place of the slider, which gives each value its own stop.
      g->SetValue(UIElement::FocusableProperty, true);
      g->SetValue(UIElement::IsTabStopProperty, true);
    }
}

Ref<AutomationPeer> RangeSlider::OnCreateAutomationPeer() {
  if (const Peerbauer& bauer = PeerHaken())
    if (Ref<AutomationPeer> peer = bauer(*this))
      return peer;
  return std::make_shared<UIElementAutomationPeer>(this);
}

}  // namespace velmor::ui
