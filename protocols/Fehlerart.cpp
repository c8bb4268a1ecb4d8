#include "protocols/Fehlerart.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#include <typeinfo>

#include "base/Fehler.h"

namespace velmor::protocols {

std::string Fehlerart(const std::exception& fehler) {
  if (const auto* eigen = dynamic_cast<const base::Fehler*>(&fehler))
    return std::string(eigen->TypName());
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(typeid(fehler).name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(typeid(fehler).name());
}

std::string KurzeFehlerart(const std::exception& fehler) {
  std::string name = Fehlerart(fehler);
  // Schablonenargumente dürfen selbst „::“ enthalten; geschnitten wird nur vor ihnen.
  const auto trenner = std::string_view(name).substr(0, name.find('<')).rfind("::");
  if (trenner != std::string_view::npos)
    name.erase(0, trenner + 2);
  return name;
}

}  // namespace velmor::protocols
