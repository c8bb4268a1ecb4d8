#pragma once

// Für Tests des visuellen Baums: ein Element und ein blosses Visual (kein Element), die ein
// volles Rechteck ihrer Grösse in einer Farbe zeichnen, ihre OnRender-Aufrufe zählen und auf
// Wunsch Rückrufe für OnRender, HitTestCore und SichtbarWieder rufen; die Schreibrichtung lässt
// sich setzen. Dazu Baum, der eine Kette oder Reihe aus ihnen baut.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "graphics/Brush.h"
#include "ui/core/UIElement.h"

namespace velmor::ui::test {

template <class Basis>
class Testknoten : public Basis {
 public:
  static const Typ& KlassenTyp();
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }

  std::shared_ptr<graphics::Brush> Fuellung;
  bool RechtsNachLinks = false;
  std::int32_t Renders = 0;
  std::int32_t Geweckt = 0;
  std::function<void(graphics::DrawingContext&)> BeimRendern;
  std::function<bool(double, double)> Treffer;

  void SetzeFarbe(graphics::Color farbe) { Fuellung = std::make_shared<graphics::SolidColorBrush>(farbe); }
  bool DarstellungRechtsNachLinks() const override { return RechtsNachLinks; }
  using Visual::EigeneZeichnung;

 protected:
  void OnRender(graphics::DrawingContext& kontext) override {
    ++Renders;
    if (Fuellung)
      kontext.DrawRectangle(Fuellung, nullptr, graphics::Rect{0, 0, this->Lage().Width, this->Lage().Height});
    if (BeimRendern)
      BeimRendern(kontext);
  }
  bool HitTestCore(double x, double y) override { return Treffer ? Treffer(x, y) : Basis::HitTestCore(x, y); }
  void SichtbarWieder() override { ++Geweckt; }
};

using Knoten = Testknoten<UIElement>;
using NurVisual = Testknoten<Visual>;

template <>
inline const Typ& Testknoten<UIElement>::KlassenTyp() {
  static const Typ typ("Knoten", &UIElement::KlassenTyp());
  return typ;
}
template <>
inline const Typ& Testknoten<Visual>::KlassenTyp() {
  static const Typ typ("NurVisual", &Visual::KlassenTyp());
  return typ;
}

template <class K = Knoten>
Ref<K> NeuerKnoten(double x, double y, double w, double h, Visual* eltern = nullptr) {
  auto k = Neu<K>();
  k->SetzeLage(x, y, w, h);
  if (eltern)
    eltern->AddVisualChild(k);
  return k;
}

}  // namespace velmor::ui::test
