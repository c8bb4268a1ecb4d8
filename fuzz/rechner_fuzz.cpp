// Der Rechner der Zahlbox über beliebigem Text, in der invarianten und der deutschen Kultur. Er
// wirft nie, hält seine Tiefe (kein Stapelüberlauf) und gibt nur endliche Zahlen.

#include <cmath>
#include <cstdint>
#include <string_view>

#include "base/Kultur.h"
#include "fuzz/Pruefe.h"
#include "ui/controls/basic/NumberBox.h"

using velmor::fuzzziel::Pruefe;
using namespace velmor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
  for (const base::Kultur* k : {&base::Kultur::Invariant(), base::Kultur::Suche("de-DE")}) {
    const std::optional<double> wert = ui::NumberBox::Rechne(text, k);
    if (wert)
      Pruefe(std::isfinite(*wert));
  }
  return 0;
}
