#pragma once

// Die blasse Form eines Pinsels für die nicht gewählten Punkte der Seitenanzeigen: Rot, Grün und
// Blau eines Vollfarbpinsels (sonst 128, 128, 128) mit Alpha 102; das Alpha der Vorlage zählt
// nicht. Der Pinsel bleibt gemerkt, solange die Farbe dieselbe ist.

#include <memory>

#include "graphics/Brush.h"
#include "ui/core/Eigenschaftstypen.h"

namespace velmor::ui {

class Blasspinsel {
 public:
  static constexpr std::uint8_t kAlpha = 102;

  const PinselRef& Von(const PinselRef& vorlage) {
    graphics::Color c{kAlpha, 128, 128, 128};
    if (const auto* voll = dynamic_cast<const graphics::SolidColorBrush*>(vorlage.get())) {
      const graphics::Color v = voll->Color();
      c = graphics::Color{kAlpha, v.R, v.G, v.B};
    }
    if (!pinsel_ || !(farbe_ == c)) {
      farbe_ = c;
      pinsel_ = std::make_shared<graphics::SolidColorBrush>(c);
    }
    return pinsel_;
  }

 private:
  graphics::Color farbe_;
  PinselRef pinsel_;
};

}  // namespace velmor::ui
