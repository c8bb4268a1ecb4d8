#pragma once

// Setzt eine Umgebungsvariable für die Lebensdauer des Objekts und stellt danach den alten Stand
// wieder her; nullopt entfernt sie für diese Zeit.

#include <cstdlib>
#include <optional>
#include <string>

namespace velmor::base::test {

class Umgebung {
 public:
  Umgebung(const char* name, std::optional<std::string> wert) : name_(name) {
    if (const char* alt = std::getenv(name))
      alt_ = alt;
    if (wert)
      setenv(name, wert->c_str(), 1);
    else
      unsetenv(name);
  }
  ~Umgebung() {
    if (alt_)
      setenv(name_, alt_->c_str(), 1);
    else
      unsetenv(name_);
  }
  Umgebung(const Umgebung&) = delete;
  Umgebung& operator=(const Umgebung&) = delete;

 private:
  const char* name_;
  std::optional<std::string> alt_;
};

}  // namespace velmor::base::test
