#pragma once

// Der Fensterzustand als Werttyp der Eigenschaften: Namen für Texte und Meldungen, übersetzt in
// Fenstertypen.cpp. Die Aufzählung selbst gehört den Hosts, die ihn melden und setzen.

#include <iterator>
#include <string_view>

#include "ui/core/Eigenschaftstypen.h"
#include "ui/hosts/Host.h"

namespace velmor::ui {

constexpr std::string_view ArtName(WindowState) noexcept {
  return "WindowState";
}
constexpr std::string_view MitgliedsName(WindowState w) noexcept {
  constexpr std::string_view namen[] = {"Normal", "Minimized", "Maximized", "FullScreen"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

extern template class VelmorProperty<WindowState>;
extern template class Wertspeicher<WindowState>;

}  // namespace velmor::ui
