#include "ui/hosts/linux/Tastenwiederholung.h"

#include <algorithm>

namespace velmor::ui {

void Tastenwiederholung::Setze(std::int32_t rate, std::int32_t v) noexcept {
  intervall = rate > 0 ? 1000 / std::min(rate, kMaxRate) : 0;
  verzoegerung = std::clamp(v, 0, kMaxVerzoegerung);
  if (intervall == 0)
    naechste = kNichts;
}

void Tastenwiederholung::Beginne(std::int32_t t, std::int64_t jetzt) noexcept {
  taste = t;
  naechste = intervall == 0 || jetzt > kNichts - verzoegerung ? kNichts : jetzt + verzoegerung;
}

std::pair<bool, std::int32_t> Tastenwiederholung::Nimm(std::int64_t jetzt) noexcept {
  if (jetzt < naechste)
    return {false, taste};
  // Weniger als ein Intervall zu spät: im Takt bleiben; später: von jetzt an neu zählen.
  const std::int64_t basis = jetzt - naechste < intervall ? naechste : jetzt;
  naechste = basis > kNichts - intervall ? kNichts : basis + intervall;
  return {true, taste};
}

}  // namespace velmor::ui
