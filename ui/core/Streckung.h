#pragma once

// Die Streckfaktoren, mit denen Bilder, die Viewbox und die Formen ihren Inhalt in einen Platz
// einpassen. Nie NaN oder unendlich. Dazu die Aufzählungen, die Streckung und Bildabtastung als
// Eigenschaften tragen.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>

#include "graphics/DrawingCommand.h"

namespace velmor::graphics {
constexpr std::string_view ArtName(BitmapScalingMode) noexcept {
  return "BitmapScalingMode";
}
constexpr std::string_view MitgliedsName(BitmapScalingMode w) noexcept {
  constexpr std::string_view namen[] = {"Unspecified", "NearestNeighbor", "Linear", "HighQuality"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}
}  // namespace velmor::graphics

namespace velmor::ui {

enum class Stretch : std::uint8_t { None = 0, Fill = 1, Uniform = 2, UniformToFill = 3 };
enum class StretchDirection : std::uint8_t { UpOnly = 0, DownOnly = 1, Both = 2 };

constexpr std::string_view ArtName(StretchDirection) noexcept {
  return "StretchDirection";
}
constexpr std::string_view MitgliedsName(StretchDirection w) noexcept {
  constexpr std::string_view namen[] = {"UpOnly", "DownOnly", "Both"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}
constexpr std::string_view ArtName(Stretch) noexcept {
  return "Stretch";
}
constexpr std::string_view MitgliedsName(Stretch w) noexcept {
  constexpr std::string_view namen[] = {"None", "Fill", "Uniform", "UniformToFill"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

struct Streckung {
  // Inhalt bw × bh in einem Platz W × H: eine unendliche Achse folgt der anderen, ein unbrauchbarer
  // Inhalt oder ein Platz ohne jede Grenze bleibt bei (1, 1); die Richtung verbietet Vergrössern
  // oder Verkleinern.
  static std::pair<double, double> Faktor(Stretch art, StretchDirection richtung, double bw, double bh,
                                          double breite, double hoehe) noexcept;
  // Die Regel der Formen: vom Platz geht die Konturdicke t ab, eine Geometrie ohne Ausdehnung auf
  // einer Achse bleibt dort ungestreckt und folgt bei Uniform der anderen.
  static std::pair<double, double> FormFaktor(Stretch art, double bw, double bh, double breite, double hoehe,
                                              double dicke) noexcept;
};

}  // namespace velmor::ui
