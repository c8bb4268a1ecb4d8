#pragma once

// Schreibt UTF-8 in einen Zelltext über einen Puffer je Thread: ohne Speicheranforderung, höchstens
// Zelltext::kMaxZeichen UTF-16-Einheiten, nie mitten in einem Paar gekürzt. Für Zeilen, Spalten- und
// Gruppenköpfe, die bei jedem Rollen neu beschriftet werden.

#include <array>
#include <string_view>

#include "base/Utf.h"
#include "ui/controls/text/Zelltext.h"

namespace velmor::ui {

inline void SetzeZelltext(Zelltext& feld, std::string_view text) {
  static thread_local std::array<char16_t, Zelltext::kMaxZeichen> puffer;
  const std::size_t n = base::SchreibeUtf16(text, puffer);
  feld.SetzeText(puffer.data(), static_cast<std::int32_t>(n));
}

}  // namespace velmor::ui
