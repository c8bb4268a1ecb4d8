#pragma once

// Die Werttypen der Knöpfe: wann ein Knopf klickt, und der Zeiger auf das Flyout, den er als
// Eigenschaft trägt (den Befehl bringen die Textarten mit). Übersetzt in Knopftypen.cpp.

#include <cstdint>
#include <iterator>
#include <string_view>

#include "ui/controls/text/Textarten.h"
#include "ui/core/Befehl.h"
#include "ui/core/Eigenschaftstypen.h"

namespace velmor::ui {

// Release klickt beim Loslassen, Press schon beim Drücken.
enum class ClickMode : std::uint8_t { Release = 0, Press = 1 };

constexpr std::string_view ArtName(ClickMode) noexcept {
  return "ClickMode";
}
constexpr std::string_view MitgliedsName(ClickMode w) noexcept {
  constexpr std::string_view namen[] = {"Release", "Press"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

class FlyoutBase;
using FlyoutRef = Ref<FlyoutBase>;

}  // namespace velmor::ui

#include "ui/controls/basic/Knopfnaht.h"

#define VELMOR_KNOPFTYPEN(X) \
  X(::velmor::ui::ClickMode) \
  X(::velmor::ui::FlyoutRef)

namespace velmor::ui {
#define VELMOR_EXTERN_KNOPFTYP(T)          \
  extern template class VelmorProperty<T>; \
  extern template class Wertspeicher<T>;
VELMOR_KNOPFTYPEN(VELMOR_EXTERN_KNOPFTYP)
#undef VELMOR_EXTERN_KNOPFTYP
}  // namespace velmor::ui
