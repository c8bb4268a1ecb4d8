// KeyGesture::TryParse über beliebigen Text: es wirft nie, und jede gelesene Geste liest sich aus
// ihrer Textform zurück.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/Pruefe.h"
#include "ui/core/KeyGesture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  using velmor::ui::KeyGesture;
  const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
  KeyGesture g;
  if (!KeyGesture::TryParse(text, g))
    return 0;
  KeyGesture zurueck;
  velmor::fuzzziel::Pruefe(KeyGesture::TryParse(g.ToString(), zurueck));
  velmor::fuzzziel::Pruefe(zurueck == g);
  return 0;
}
