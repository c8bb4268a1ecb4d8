#include "studio/protocol/DebugGrenzen.h"

namespace velmor::studio::protocol {

bool DebugGrenzen::IstTyp(std::string_view typ) noexcept {
  if (typ.empty() || typ.size() > kMaxTyp || typ[0] < 'a' || typ[0] > 'z')
    return false;
  for (char c : typ)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-'))
      return false;
  return true;
}

}  // namespace velmor::studio::protocol
