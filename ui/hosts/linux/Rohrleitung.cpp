#include "ui/hosts/linux/Rohrleitung.h"

#include <algorithm>
#include <limits>

#include "base/Fehler.h"

namespace velmor::ui {

std::optional<std::vector<std::uint8_t>> Rohrleitung::Lese(const Warte& warte, const Lies& lese,
                                                           std::int64_t hoechstens, std::int64_t frist,
                                                           const Uhr& uhr) {
  if (!warte)
    throw base::ArgumentNullFehler("warte");
  if (!lese)
    throw base::ArgumentNullFehler("lese");
  if (!uhr)
    throw base::ArgumentNullFehler("uhr");
  const std::int64_t start = uhr();
  std::vector<std::uint8_t> puffer(
      static_cast<std::size_t>(std::clamp<std::int64_t>(hoechstens, 0, kAnfangspuffer)));
  std::int64_t gelesen = 0;
  while (gelesen < hoechstens) {
    const std::int64_t rest = start + frist - uhr();
    if (rest < 1)
      return std::nullopt;
    const int w =
        warte(static_cast<int>(std::min<std::int64_t>(rest, std::numeric_limits<std::int32_t>::max())));
    if (w == -1)
      continue;
    if (w == 0 || w < 0)
      return std::nullopt;
    if (gelesen == static_cast<std::int64_t>(puffer.size()))
      puffer.resize(static_cast<std::size_t>(std::min<std::int64_t>(hoechstens, 2 * gelesen)));
    const std::int64_t n = lese(std::span(puffer).subspan(static_cast<std::size_t>(gelesen)));
    if (n > 0) {
      gelesen += n;
    } else if (n == -1) {
      continue;
    } else if (n == 0) {
      break;
    } else {
      return std::nullopt;
    }
  }
  puffer.resize(static_cast<std::size_t>(gelesen));
  return puffer;
}

}  // namespace velmor::ui
