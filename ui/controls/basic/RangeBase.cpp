/*
 * Registers the five range properties and keeps them consistent through their Changed and Coerce
 * callbacks. A new Minimum runs GrenzenGeaendert, which limits Maximum and then Value again; a new
 * Maximum limits Value alone. When the effective Value changes, its Changed callback calls
 * OnValueChanged, which raises ValueChanged.
 */
#include "ui/controls/basic/RangeBase.h"

#include <algorithm>
#include <cmath>

#include "ui/core/AutomationPeer.h"

namespace velmor::ui {

const Typ& RangeBase::KlassenTyp() {
  static const Typ t("RangeBase", &Control::KlassenTyp(), &RangeBase::Einrichten);
  return t;
}

namespace {

bool Endlich(const double& w) {
  return std::isfinite(w);
}
// Zero passes as a step; negative, NaN and infinite steps do not.
bool Schritt(const double& w) {
  return std::isfinite(w) && w >= 0;
}

}  // namespace

void RangeBase::Einrichten() {
  // With Minimum 0, Maximum 1 and Value 0.5, setting Minimum to 3 lifts Maximum to max(1, 3) = 3;
  // Value is then clamped into [3, 3] and becomes 3.
  MinimumProperty = VelmorProperty<>::Register<RangeBase, double>(
      "Minimum", PropertyMetadata<double>{
                     .DefaultValue = 0,
                     .Changed = [](VelmorObject& o, const double&,
                                   const double&) { static_cast<RangeBase&>(o).GrenzenGeaendert(); },
                     .Validate = Endlich});
  MaximumProperty = VelmorProperty<>::Register<RangeBase, double>(
      "Maximum",
      PropertyMetadata<double>{
          .DefaultValue = 1,
          .Changed = [](VelmorObject& o, const double&,
                        const double&) { o.CoerceValue(RangeBase::ValueProperty); },
          .Coerce = [](VelmorObject& o,
                       const double& w) { return std::max(w, o.GetValue(RangeBase::MinimumProperty)); },
          .Validate = Endlich});
  ValueProperty = VelmorProperty<>::Register<RangeBase, double>(
      "Value", PropertyMetadata<double>{
                   .DefaultValue = 0,
                   .Changed = [](VelmorObject& o, const double& alt,
                                 const double& neu) { static_cast<RangeBase&>(o).OnValueChanged(alt, neu); },
                   .Coerce = [](VelmorObject& o,
                                const double& w) { return static_cast<const RangeBase&>(o).Geklemmt(w); },
                   .Validate = Endlich});
  SmallChangeProperty = VelmorProperty<>::Register<RangeBase, double>(
      "SmallChange", PropertyMetadata<double>{.DefaultValue = 0.1, .Validate = Schritt});
  LargeChangeProperty = VelmorProperty<>::Register<RangeBase, double>(
      "LargeChange", PropertyMetadata<double>{.DefaultValue = 1, .Validate = Schritt});
}

RangeBase::PeerFabrik& RangeBase::Peerfabrik() {
  static PeerFabrik fabrik;
  return fabrik;
}

void RangeBase::NachDemBau() {
  // Maximum goes first because the Value written next is clamped against it.
  VelmorObject::SetValue(MaximumProperty, MaximumProperty->StandardFuer(*this), Vorrang::Theme);
  VelmorObject::SetValue(ValueProperty, 0.0, Vorrang::Theme);
  Control::NachDemBau();
}

double RangeBase::Geklemmt(double wert) const {
  // std::clamp is undefined when its upper bound lies below the lower one; the inner max rules
  // that out whatever Maximum returns.
  const double unten = Minimum();
  // Maximum ist schon begrenzt, liegt also nie unter Minimum.
  return std::clamp(wert, unten, std::max(unten, Maximum()));
}

void RangeBase::GrenzenGeaendert() {
  // Maximum has to settle first, since Geklemmt reads it while Value is being limited.
  CoerceValue(MaximumProperty);
  CoerceValue(ValueProperty);
}

void RangeBase::OnValueChanged(double alt, double neu) {
  if (!valueChanged_.HatAbonnenten())
    return;
  const WertGeaendertArgs args{alt, neu};
  valueChanged_.Loese(*this, args);
}

Ref<AutomationPeer> RangeBase::OnCreateAutomationPeer() {
  // An empty std::function tests false, so the result is null until a factory has been entered.
  if (const auto& fabrik = Peerfabrik())
    return fabrik(*this);
  return nullptr;
}

}  // namespace velmor::ui
