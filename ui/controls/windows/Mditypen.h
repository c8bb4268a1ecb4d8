#pragma once

// Die Darstellung eines MdiClient als Werttyp der Eigenschaften, übersetzt in Mditypen.cpp.

#include <cstdint>
#include <iterator>
#include <string_view>

#include "ui/core/Eigenschaftstypen.h"

namespace velmor::ui {

// Reiter: eine Reiterleiste über dem aktiven Kind; Fenster: freie Fenster mit Titelleisten.
enum class MdiDarstellung : std::uint8_t { Reiter = 0, Fenster = 1 };

constexpr std::string_view ArtName(MdiDarstellung) noexcept {
  return "MdiDarstellung";
}
constexpr std::string_view MitgliedsName(MdiDarstellung w) noexcept {
  constexpr std::string_view namen[] = {"Reiter", "Fenster"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

extern template class VelmorProperty<MdiDarstellung>;
extern template class Wertspeicher<MdiDarstellung>;

}  // namespace velmor::ui
