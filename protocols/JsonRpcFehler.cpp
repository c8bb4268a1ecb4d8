#include "protocols/JsonRpcFehler.h"

namespace velmor::protocols {

JsonRpcFehler JsonRpcFehler::Getrennt() {
  return JsonRpcFehler(kGetrennt, "Die Gegenstelle ist getrennt.");
}

JsonRpcFehler JsonRpcFehler::Getrennt(std::string_view grund) {
  return JsonRpcFehler(kGetrennt, "Die Gegenstelle ist getrennt: " + std::string(grund));
}

}  // namespace velmor::protocols
