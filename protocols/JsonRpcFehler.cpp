#include "protocols/JsonRpcFehler.h"

namespace velmor::protocols {

JsonRpcFehler JsonRpcFehler::Getrennt() {
  return JsonRpcFehler(kGetrennt, "Die Gegenstelle ist getrennt.");
}

}  // namespace velmor::protocols
