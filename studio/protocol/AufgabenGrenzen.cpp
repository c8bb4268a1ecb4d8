#include "studio/protocol/AufgabenGrenzen.h"

#include "base/Unicode.h"
#include "base/Utf.h"

namespace velmor::studio::protocol {

bool AufgabenGrenzen::IstArbeitsbereichMuster(std::string_view text) {
  constexpr std::string_view kPraefix = "arbeitsbereich:";
  if (!text.starts_with(kPraefix))
    return false;
  const std::string_view rest = text.substr(kPraefix.size());
  const std::size_t laenge = base::Utf16Laenge(rest);
  if (laenge < 1 || laenge > kMaxMusterRest || rest.front() == '/' ||
      rest.find("..") != std::string_view::npos || !base::IstGueltigesUtf8(rest))
    return false;
  for (std::size_t pos = 0; pos < rest.size();) {
    const char32_t cp = base::LiesCodepunkt(rest, pos);
    if (!(base::IstBuchstabe(cp) || base::IstZiffer(cp) || cp == U'*' || cp == U'-' || cp == U'.' ||
          cp == U'/' || cp == U'?' || cp == U'_'))
      return false;
  }
  return true;
}

}  // namespace velmor::studio::protocol
