#include "protocols/DapGrenzen.h"

#include "base/Utf.h"

namespace velmor::protocols {

std::string DapGrenzen::Kuerze(std::string_view text) {
  // Jedes UTF-8-Byte ergibt höchstens eine UTF-16-Einheit: kurze Texte brauchen kein Zählen.
  if (text.size() <= kTextMax || base::Utf16Laenge(text) <= kTextMax)
    return std::string(text);
  std::string gekuerzt(base::SchneideUtf16(text, kTextMax));
  gekuerzt += "…";
  return gekuerzt;
}

Textwert DapGrenzen::Kuerze(const Textwert& text) {
  if (!text)
    return std::nullopt;
  return Kuerze(std::string_view(*text));
}

}  // namespace velmor::protocols
