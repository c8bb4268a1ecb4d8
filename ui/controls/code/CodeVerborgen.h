#pragma once

// Welche Zeilen gefaltete Bereiche verbergen, und die Umrechnung zwischen Zeilen und Reihen (den
// sichtbaren Zeilen, ab 0 gezählt). Die verborgenen Bereiche sind sortiert, getrennt und nie
// benachbart: zwischen zweien steht mindestens eine sichtbare Zeile.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "ui/controls/code/CodeArten.h"

namespace velmor::ui {

class CodeVerborgen {
 public:
  // Baut die Bereiche aus gefalteten Faltbereichen neu (jeder verbirgt die Zeilen nach seiner ersten).
  void Setze(std::span<const CodeFaltbereich> bereiche);
  void Leere() noexcept { bereiche_.clear(); }

  // Zeilen weniger der verborgenen unter zeilen, mindestens 1.
  std::int32_t Reihen(std::int32_t zeilen) const noexcept;
  // Eine verborgene Zeile liegt in der Reihe der sichtbaren Zeile über ihrem Bereich.
  std::int32_t ReiheVon(std::int32_t zeile) const noexcept;
  std::int32_t ZeileVon(std::int32_t reihe) const noexcept;
  // Der Bereich, der die Zeile verbirgt, sonst −1.
  std::int32_t Suche(std::int32_t zeile) const noexcept;
  bool Verborgen(std::int32_t zeile) const noexcept { return Suche(zeile) >= 0; }
  bool Leer() const noexcept { return bereiche_.empty(); }
  // (erste, letzte verborgene Zeile).
  const std::vector<std::pair<std::int32_t, std::int32_t>>& Bereiche() const noexcept { return bereiche_; }

 private:
  std::vector<std::pair<std::int32_t, std::int32_t>> bereiche_;
};

}  // namespace velmor::ui
