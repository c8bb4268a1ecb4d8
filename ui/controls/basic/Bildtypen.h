#pragma once

// Die Werttypen der Bildelemente mit ihrer Wertart: wie ein Bildknopf sein Bild einpasst, wie ein
// Bildfeld sein Bild legt und umrandet, und die Zeichnung, die eine Zeichenansicht malen lässt.
// Übersetzt in Bildtypen.cpp.

#include <cstdint>
#include <iterator>
#include <memory>
#include <string_view>

#include "graphics/Rect.h"
#include "ui/core/Eigenschaftstypen.h"

namespace velmor::ui {

// Wie ein Bildknopf sein Bild in den Inhalt legt (abgebildet auf die Streckart des Bilds).
enum class Aspect : std::uint8_t { AspectFit = 0, AspectFill = 1, Fill = 2, Center = 3 };

constexpr std::string_view ArtName(Aspect) noexcept {
  return "Aspect";
}
constexpr std::string_view MitgliedsName(Aspect w) noexcept {
  constexpr std::string_view namen[] = {"AspectFit", "AspectFill", "Fill", "Center"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

enum class PictureBoxSizeMode : std::uint8_t {
  Normal = 0,
  StretchImage = 1,
  AutoSize = 2,
  CenterImage = 3,
  Zoom = 4
};

constexpr std::string_view ArtName(PictureBoxSizeMode) noexcept {
  return "PictureBoxSizeMode";
}
constexpr std::string_view MitgliedsName(PictureBoxSizeMode w) noexcept {
  constexpr std::string_view namen[] = {"Normal", "StretchImage", "AutoSize", "CenterImage", "Zoom"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

enum class BorderStyle : std::uint8_t { None = 0, FixedSingle = 1, Fixed3D = 2 };

constexpr std::string_view ArtName(BorderStyle) noexcept {
  return "BorderStyle";
}
constexpr std::string_view MitgliedsName(BorderStyle w) noexcept {
  constexpr std::string_view namen[] = {"None", "FixedSingle", "Fixed3D"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

class Zeichenleinwand;

// Was eine Zeichenansicht malt: Zeichne bekommt für jedes Bild eine frische Leinwand und den
// Bereich (0, 0, Breite, Höhe) der Ansicht.
class IDrawable {
 public:
  virtual ~IDrawable() = default;
  virtual void Zeichne(Zeichenleinwand& leinwand, const graphics::Rect& bereich) = 0;
};

using DrawableRef = std::shared_ptr<IDrawable>;

}  // namespace velmor::ui

#define VELMOR_BILDTYPEN(X)           \
  X(::velmor::ui::Aspect)             \
  X(::velmor::ui::PictureBoxSizeMode) \
  X(::velmor::ui::BorderStyle)        \
  X(::velmor::ui::DrawableRef)

namespace velmor::ui {
#define VELMOR_EXTERN_BILDTYP(T)           \
  extern template class VelmorProperty<T>; \
  extern template class Wertspeicher<T>;
VELMOR_BILDTYPEN(VELMOR_EXTERN_BILDTYP)
#undef VELMOR_EXTERN_BILDTYP
}  // namespace velmor::ui
