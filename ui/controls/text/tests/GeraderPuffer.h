#pragma once

// Die gerade Form des Textspeichers von TextPuffer für Vergleichstests: der neue Text wird aus dem
// alten und den Stücken zusammengesetzt, ohne etwas an Ort und Stelle zu rücken.

#include <span>
#include <string>
#include <string_view>

#include "ui/controls/text/TextPuffer.h"

namespace velmor::ui::test {

// Der Text nach den Stücken (aufsteigend, ohne Überlappung): der alte Text bis zu jedem Stück, dann
// dessen Text, am Ende der Rest.
inline std::u16string GeradeErsetzt(std::u16string_view alt, std::span<const TextPuffer::Stueck> stuecke) {
  std::u16string neu;
  std::size_t bei = 0;
  for (const TextPuffer::Stueck& st : stuecke) {
    neu.append(alt.substr(bei, static_cast<std::size_t>(st.Von) - bei));
    neu.append(st.Text);
    bei = static_cast<std::size_t>(st.Bis);
  }
  neu.append(alt.substr(bei));
  return neu;
}

}  // namespace velmor::ui::test
