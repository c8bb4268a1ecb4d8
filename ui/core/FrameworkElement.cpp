/*
 * Surrounds the overridable content layout with size limits, margin, alignment and mirroring, and
 * adds name lookup, reading direction and requests to scroll into view. MeasureCore stores the
 * size before cutting it to the offered space, and ArrangeCore starts from that stored size, so a
 * measure has to come first. Property callbacks choose between a new measure, Markiere(true), and
 * arranging only, Markiere(false). The direction callback also refreshes a cached copy before
 * reporting the change to drawing and overlays.
 */
#include "ui/core/FrameworkElement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "base/Unicode.h"
#include "base/Utf.h"
#include "ui/core/GeraderAnkerweg.h"
#include "ui/core/OverlayEbene.h"

namespace velmor::ui {

namespace {

constexpr double kUnendlich = std::numeric_limits<double>::infinity();

// Turns NaN, infinite and negative results of an override into 0, as std::clamp would let NaN
// through.
double Sauber(double w) noexcept {
  return std::isfinite(w) && w >= 0 ? w : 0;
}

}  // namespace

const Typ& FrameworkElement::KlassenTyp() {
  static const Typ typ("FrameworkElement", &UIElement::KlassenTyp(), &FrameworkElement::Einrichten);
  return typ;
}

// Registers a length whose change forces a new measure. NaN stands for an unset Width or Height,
// infinity for an unlimited maximum; each is accepted only where the flags say so, and negative
// values are refused everywhere.
const VelmorProperty<double>* FrameworkElement::Laenge(std::string_view name, double standard,
                                                       bool nanErlaubt, bool unendlichErlaubt) {
  return VelmorProperty<>::Register<FrameworkElement, double>(
      name, PropertyMetadata<double>{
                .DefaultValue = standard,
                .Changed = [](VelmorObject& o, const double&,
                              const double&) { static_cast<FrameworkElement&>(o).Markiere(true); },
                .Validate =
                    [nanErlaubt, unendlichErlaubt](const double& w) {
                      if (std::isnan(w))
                        return nanErlaubt;
                      if (std::isinf(w))
                        return unendlichErlaubt && w > 0;
                      return w >= 0;
                    }});
}

void FrameworkElement::Einrichten() {
  auto messe = [](VelmorObject& o, const auto&, const auto&) {
    static_cast<FrameworkElement&>(o).Markiere(true);
  };
  // Alignment moves or stretches an element within its slot but does not enter MeasureCore, so
  // arranging again is enough.
  auto ordne = [](VelmorObject& o, const auto&, const auto&) {
    static_cast<FrameworkElement&>(o).Markiere(false);
  };
  DataContextProperty = VelmorProperty<>::Register<FrameworkElement, Ref<VelmorObject>>(
      "DataContext", PropertyMetadata<Ref<VelmorObject>>{.Inherits = true});
  const double nan = std::numeric_limits<double>::quiet_NaN();
  WidthProperty = Laenge("Width", nan, true, false);
  HeightProperty = Laenge("Height", nan, true, false);
  MinWidthProperty = Laenge("MinWidth", 0, false, false);
  MinHeightProperty = Laenge("MinHeight", 0, false, false);
  MaxWidthProperty = Laenge("MaxWidth", kUnendlich, false, true);
  MaxHeightProperty = Laenge("MaxHeight", kUnendlich, false, true);
  MarginProperty = VelmorProperty<>::Register<FrameworkElement, Thickness>(
      "Margin", PropertyMetadata<Thickness>{.Changed = messe,
                                            .Validate = [](const Thickness& t) { return t.IstEndlich(); }});
  HorizontalAlignmentProperty = VelmorProperty<>::Register<FrameworkElement, ui::HorizontalAlignment>(
      "HorizontalAlignment",
      PropertyMetadata<ui::HorizontalAlignment>{
          .DefaultValue = ui::HorizontalAlignment::Stretch,
          .Changed = ordne,
          .Validate = [](const ui::HorizontalAlignment& a) { return static_cast<std::uint8_t>(a) < 4; }});
  VerticalAlignmentProperty = VelmorProperty<>::Register<FrameworkElement, ui::VerticalAlignment>(
      "VerticalAlignment",
      PropertyMetadata<ui::VerticalAlignment>{
          .DefaultValue = ui::VerticalAlignment::Stretch,
          .Changed = ordne,
          .Validate = [](const ui::VerticalAlignment& a) { return static_cast<std::uint8_t>(a) < 4; }});
  NameProperty = VelmorProperty<>::Register<FrameworkElement, std::string>(
      "Name", PropertyMetadata<std::string>{.Validate = [](const std::string& n) { return IstName(n); }});
  TagProperty = VelmorProperty<>::Register<FrameworkElement, Ref<VelmorObject>>("Tag");
  FlowDirectionProperty = VelmorProperty<>::Register<FrameworkElement, ui::FlowDirection>(
      "FlowDirection",
      PropertyMetadata<ui::FlowDirection>{
          .Changed =
              [](VelmorObject& o, const ui::FlowDirection&, const ui::FlowDirection& neu) {
                // Die Vererbung reicht die Richtung auch an blosse Visuals; sie lesen sie nicht.
                if (!o.TypVon().IstEin(FrameworkElement::KlassenTyp()))
                  return;
                auto& e = static_cast<FrameworkElement&>(o);
                // The cached copy must be current before RichtungGeaendert runs, because the
                // mirroring checks rely on it.
                e.richtung_ = neu;
                e.RichtungGeaendert();
              },
          .Validate = [](const ui::FlowDirection& r) { return static_cast<std::uint8_t>(r) < 2; },
          .Inherits = true});
  EinrichtenStile();
  RequestBringIntoViewEvent = EventManager::Register<RequestBringIntoViewEventArgs>(
      "RequestBringIntoView", RoutingStrategy::Bubble, &FrameworkElement::KlassenTyp());
}

// ---- Grössen -------------------------------------------------------------------------------------

std::pair<double, double> FrameworkElement::Grenzen(double wert, double minimum, double maximum) noexcept {
  const double oben = std::max(std::min(std::isnan(wert) ? kUnendlich : wert, maximum), minimum);
  const double unten = std::max(std::min(oben, std::isnan(wert) ? 0 : wert), minimum);
  return {unten, oben};
}

double FrameworkElement::Versatz(std::uint8_t ausrichtung, double platz, double groesse) noexcept {
  switch (ausrichtung) {
    case 0:
      return 0;
    case 1:
      return (platz - groesse) / 2;
    case 2:
      return platz - groesse;
    default:
      // Stretch centres an element that stays smaller than its slot but pins a larger one to the
      // start. For size 140 in 100 this gives 0, whereas centre gives -20 and end -40.
      return groesse > platz ? 0 : (platz - groesse) / 2;
  }
}

// A fixed width overrides the offer: Width 300 with margins of 10 in a space of 200 measures the
// content with 300, keeps 300 in ungekappt_ and reports 200, since 320 is cut to the offer.
graphics::Size FrameworkElement::MeasureCore(double b, double h) {
  const auto [uw, ow] = Grenzen(Width(), GetValue(MinWidthProperty), GetValue(MaxWidthProperty));
  const auto [uh, oh] = Grenzen(Height(), GetValue(MinHeightProperty), GetValue(MaxHeightProperty));
  const Thickness m = Margin();
  const double innenB = std::clamp(std::max(b - m.Waagrecht(), 0.0), uw, ow);
  const double innenH = std::clamp(std::max(h - m.Senkrecht(), 0.0), uh, oh);
  const graphics::Size inhalt = MeasureOverride(innenB, innenH);
  const double cw = std::clamp(Sauber(inhalt.Width), uw, ow);
  const double ch = std::clamp(Sauber(inhalt.Height), uh, oh);
  ungekappt_ = graphics::Size{cw, ch};
  return graphics::Size{std::min(std::max(cw + m.Waagrecht(), 0.0), b),
                        std::min(std::max(ch + m.Senkrecht(), 0.0), h)};
}

void FrameworkElement::ArrangeCore(double x, double y, double b, double h) {
  const Thickness m = Margin();
  const double platzB = std::max(b - m.Left - m.Right, 0.0);
  const double platzH = std::max(h - m.Top - m.Bottom, 0.0);
  const double ow = Grenzen(Width(), GetValue(MinWidthProperty), GetValue(MaxWidthProperty)).second;
  const double oh = Grenzen(Height(), GetValue(MinHeightProperty), GetValue(MaxHeightProperty)).second;
  const auto waag = static_cast<std::uint8_t>(HorizontalAlignment());
  const auto senk = static_cast<std::uint8_t>(VerticalAlignment());
  // Stretch fills the slot but does not go below the measured size or above the limit. A measured
  // 300 in a slot of 180 stays 300 and overflows; a measured 50 without a maximum grows to 180.
  double breite = std::min(waag == 3 ? std::max(platzB, ungekappt_.Width) : ungekappt_.Width, ow);
  double hoehe = std::min(senk == 3 ? std::max(platzH, ungekappt_.Height) : ungekappt_.Height, oh);
  const graphics::Size angeordnet = ArrangeOverride(breite, hoehe);
  // The override may settle on another size, and the offsets below must use it; a non-finite or
  // negative answer leaves the planned size in place.
  if (std::isfinite(angeordnet.Width) && angeordnet.Width >= 0)
    breite = angeordnet.Width;
  if (std::isfinite(angeordnet.Height) && angeordnet.Height >= 0)
    hoehe = angeordnet.Height;
  double lx = x + m.Left + Versatz(waag, platzB, breite);
  const double ly = y + m.Top + Versatz(senk, platzH, hoehe);
  // Ein Elter, der selbst ungespiegelt bleibt, lässt seine Kinder vom Layout spiegeln.
  // Angeordnet wird auf dem Besitzerthread: der Elter über den rohen Zeiger, ohne zu sperren.
  Ref<Visual> halt;
  const Visual* eltern = nullptr;
  if (geraderPlatzierweg) {
    halt = VisualParent();
    eltern = halt.get();
  } else {
    eltern = ElterAmOrt();
  }
  if (eltern && eltern->TypVon().IstEin(FrameworkElement::KlassenTyp())) {
    const auto& fe = static_cast<const FrameworkElement&>(*eltern);
    if (fe.BleibtUngespiegelt() && fe.FlowDirection() == ui::FlowDirection::RightToLeft)
      lx = (x + b + x) - lx - breite;
  }
  const graphics::Rect r = Runde(lx, ly, breite, hoehe);
  SetzeLage(r.X, r.Y, r.Width, r.Height);
}

// Children lie on top of each other: each is offered the full space, and the result is the maximum
// per axis. Needs of 100 by 20 and 40 by 80 give 100 by 80.
graphics::Size FrameworkElement::MeasureOverride(double b, double h) {
  graphics::Size groesste;
  if (KinderAnzahl() == 0)
    return groesste;
  Standgriff griff(*this);
  for (std::int32_t i = 0; i < griff.Anzahl(); ++i) {
    Visual* kind = griff.Kind(i);
    if (!kind || !kind->TypVon().IstEin(UIElement::KlassenTyp()))
      continue;
    auto& e = static_cast<UIElement&>(*kind);
    e.Measure(b, h);
    groesste.Width = std::max(groesste.Width, e.Bedarf().Width);
    groesste.Height = std::max(groesste.Height, e.Bedarf().Height);
  }
  return groesste;
}

graphics::Size FrameworkElement::ArrangeOverride(double b, double h) {
  if (KinderAnzahl() > 0) {
    Standgriff griff(*this);
    for (std::int32_t i = 0; i < griff.Anzahl(); ++i)
      if (Visual* kind = griff.Kind(i); kind && kind->TypVon().IstEin(UIElement::KlassenTyp()))
        static_cast<UIElement&>(*kind).Arrange(0, 0, b, h);
  }
  return graphics::Size{b, h};
}

void FrameworkElement::OnRessourcenGeaendert() {
  // A resource can affect size as well as appearance, so both layout and drawing are renewed.
  Markiere(true);
  InvalidateVisual();
}

// ---- Namen ---------------------------------------------------------------------------------------

bool FrameworkElement::IstName(std::string_view name) {
  bool erstes = true;
  for (std::size_t i = 0; i < name.size();) {
    // LiesCodepunkt moves i forward, hence the loop without an increment. A digit is refused only
    // in first place: "a1" passes, "1a" does not, and the empty name passes.
    const char32_t cp = base::LiesCodepunkt(name, i);
    const bool buchstabe = cp == U'_' || base::IstBuchstabe(cp);
    if (!buchstabe && (erstes || !base::IstZiffer(cp)))
      return false;
    erstes = false;
  }
  return true;
}

Ref<FrameworkElement> FrameworkElement::FindName(std::string_view name) {
  if (name.empty())
    return nullptr;
  std::vector<Ref<VelmorObject>> stapel{shared_from_this()};
  // WeitereNamensKinder can add nodes that are also reachable as visual children; the set keeps
  // them from being searched twice and stops cycles.
  std::unordered_set<const VelmorObject*> besucht;
  while (!stapel.empty()) {
    Ref<VelmorObject> knoten = std::move(stapel.back());
    stapel.pop_back();
    if (!knoten || !besucht.insert(knoten.get()).second)
      continue;
    const Typ& typ = knoten->TypVon();
    if (!typ.IstEin(Visual::KlassenTyp()))
      continue;
    FrameworkElement* fe =
        typ.IstEin(FrameworkElement::KlassenTyp()) ? static_cast<FrameworkElement*>(knoten.get()) : nullptr;
    if (fe && fe->Name() == name)
      return std::static_pointer_cast<FrameworkElement>(knoten);
    // Tested after the name, so a nested name scope can be found itself while its inside stays
    // closed. The starting element is exempt, or a scope could not search its own names.
    if (fe && fe != this && fe->IstNamensbereich())
      continue;
    auto& v = static_cast<Visual&>(*knoten);
    // Pushed in reverse so that the stack hands the children out in their natural order.
    for (std::int32_t i = v.KinderAnzahl(); i-- > 0;)
      stapel.push_back(v.GetVisualChild(i));
    if (fe)
      fe->WeitereNamensKinder(stapel);
  }
  return nullptr;
}

// ---- Schreibrichtung -----------------------------------------------------------------------------

bool FrameworkElement::DarstellungRechtsNachLinks() const {
  // Erst die gemerkte Richtung, dann die Klasse: links nach rechts fragt so kein Besuch des
  // Zeichnens und kein Schritt einer Meldung nach oben mehr als ein Byte.
  return FlowDirection() == ui::FlowDirection::RightToLeft && !BleibtUngespiegelt();
}

void FrameworkElement::SetFlowDirection(ui::FlowDirection w) {
  if (w == ui::FlowDirection::MatchParent)
    ClearValue(FlowDirectionProperty);
  else
    SetValue(FlowDirectionProperty, w);
}

// Looks at the local value only: an inherited direction reads as Inherit, even when the element is
// effectively laid out from right to left.
ui::RightToLeft FrameworkElement::RightToLeft() const {
  ui::FlowDirection lokal;
  if (!TryReadLocalValue(FlowDirectionProperty, lokal))
    return ui::RightToLeft::Inherit;
  return lokal == ui::FlowDirection::RightToLeft ? ui::RightToLeft::Yes : ui::RightToLeft::No;
}

void FrameworkElement::SetRightToLeft(ui::RightToLeft w) {
  switch (w) {
    case ui::RightToLeft::No:
      return SetValue(FlowDirectionProperty, ui::FlowDirection::LeftToRight);
    case ui::RightToLeft::Yes:
      return SetValue(FlowDirectionProperty, ui::FlowDirection::RightToLeft);
    case ui::RightToLeft::Inherit:
      return ClearValue(FlowDirectionProperty);
  }
  // Reached only by a number outside the three enumerators.
  throw base::ArgumentBereichFehler("Unbekannter Wert.", "value", std::to_string(static_cast<int>(w)));
}

void FrameworkElement::RichtungGeaendert() {
  SchreibrichtungGeaendert();
  // The current state covers mirroring being switched on, the earlier state covers it being
  // switched off; checking one alone would miss the other change.
  if (Gespiegelt() || WarGespiegelt())
    MeldeTeilbaum();
  // Die Spiegelung gehört zum Ort im Fenster: Einträge, die ihrem Besitzer folgen, neu platzieren.
  AnkerVerschoben();
  if (TypVon().IstEin(OverlayEintrag::KlassenTyp()))
    static_cast<OverlayEintrag&>(*this).MarkiereVeraltet();
  else if (TypVon().IstEin(OverlayEbene::KlassenTyp()))
    static_cast<OverlayEbene&>(*this).MarkiereAlleVeraltet();
}

// ---- Sichtbar machen -------------------------------------------------------------------------------

void FrameworkElement::BringIntoView() {
  BringIntoView(0, 0, Lage().Width, Lage().Height);
}

void FrameworkElement::BringIntoView(double x, double y, double b, double h) {
  PruefeZugriff();
  // Ranges that are not finite are dropped silently, before an event is raised.
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(b) || !std::isfinite(h))
    return;
  RequestBringIntoViewEventArgs args(RequestBringIntoViewEvent,
                                     std::static_pointer_cast<FrameworkElement>(shared_from_this()),
                                     graphics::Rect{x, y, b, h});
  // The arguments live on the stack, so a handler must not keep their address beyond this call.
  // The event bubbles, which lets a container further up answer the request.
  RaiseEvent(&args);
}

}  // namespace velmor::ui
