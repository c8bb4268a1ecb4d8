#pragma once

// Die Füllung eines Mediums als Werttyp der Eigenschaften (die Aufzählung gehört den Hosts, deren
// Medienansichten sie nehmen) und der Zustand der Wiedergabe. Übersetzt in Medientypen.cpp.

#include <cstdint>
#include <iterator>
#include <string_view>

#include "ui/core/Eigenschaftstypen.h"
#include "ui/hosts/Dienste.h"

namespace velmor::ui {

enum class MediaElementState : std::uint8_t {
  Closed = 0,
  Opening = 1,
  Playing = 2,
  Paused = 3,
  Stopped = 4,
  Failed = 5
};

constexpr std::string_view ArtName(Medienfuellung) noexcept {
  return "Medienfuellung";
}
constexpr std::string_view MitgliedsName(Medienfuellung w) noexcept {
  constexpr std::string_view namen[] = {"Uniform", "UniformToFill", "Fill", "None"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

extern template class VelmorProperty<Medienfuellung>;
extern template class Wertspeicher<Medienfuellung>;

}  // namespace velmor::ui
