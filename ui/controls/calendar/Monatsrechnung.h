#pragma once

// Rechnen mit Monaten für die Kalender: ein Monat als fortlaufende Zahl (Jahr × 12 + Monat − 1),
// Tage und Monate ohne Ausnahme verschoben; was die Jahre 1 bis 9999 verliesse, gibt nichts.

#include <algorithm>
#include <optional>

#include "base/DateTime.h"

namespace velmor::ui::monate {

inline int Index(base::DateTime d) noexcept {
  return d.Year() * 12 + d.Month() - 1;
}

inline constexpr int kErster = 12;
inline constexpr int kLetzter = 9999 * 12 + 11;

// Der Tag im Monat des Index, auf die Länge des Monats gekürzt.
inline std::optional<base::DateTime> Aus(int index, int tag, base::DateTimeKind art) {
  if (index < kErster || index > kLetzter)
    return std::nullopt;
  const int jahr = index / 12, monat = index % 12 + 1;
  tag = std::clamp(tag, 1, base::DateTime::DaysInMonth(jahr, monat));
  return base::DateTime::Aus(jahr, monat, tag).MitArt(art);
}

inline std::optional<base::DateTime> Plus(base::DateTime d, long long monate) {
  const long long i = Index(d) + monate;
  if (i < kErster || i > kLetzter)
    return std::nullopt;
  return Aus(static_cast<int>(i), d.Day(), d.Kind());
}

inline std::optional<base::DateTime> PlusJahre(base::DateTime d, long long jahre) {
  return Plus(d, jahre * 12);
}

inline base::DateTime Erster(base::DateTime d) {
  return *Aus(Index(d), 1, d.Kind());
}

}  // namespace velmor::ui::monate
