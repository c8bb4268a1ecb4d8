#include "studio/protocol/Kennungsgrenzen.h"

#include "base/Utf.h"

namespace velmor::studio::protocol {

bool Kennungsgrenzen::IstSchluessel(std::string_view text) noexcept {
  // Ein Zeichen hat höchstens drei UTF-8-Bytes je UTF-16-Einheit: längere Texte fallen ungezählt durch.
  if (text.empty() || text.size() > 3 * kSchluesselMax)
    return false;
  return base::Utf16Laenge(text) <= kSchluesselMax;
}

}  // namespace velmor::studio::protocol
