#pragma once

// Ein Bytestrom aus dem Speicher: gibt seinen Inhalt in Stücken von höchstens `stueck` Bytes je
// Lies heraus (so lassen sich geteilte Lesevorgänge nachstellen), danach Ende oder, auf Wunsch,
// einen Fehler. Was geschrieben wird, sammelt er.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "base/Fehler.h"
#include "base/IBytestrom.h"

namespace velmor::base {

class Speicherstrom final : public IBytestrom {
 public:
  explicit Speicherstrom(std::string_view inhalt,
                         std::size_t stueck = std::numeric_limits<std::size_t>::max(),
                         bool fehlerAmEnde = false)
      : inhalt_(inhalt), stueck_(std::max<std::size_t>(stueck, 1)), fehlerAmEnde_(fehlerAmEnde) {}
  Speicherstrom(std::span<const std::uint8_t> inhalt, std::size_t stueck)
      : Speicherstrom(std::string_view(reinterpret_cast<const char*>(inhalt.data()), inhalt.size()), stueck) {
  }

  std::size_t Lies(std::span<std::byte> ziel) override {
    if (pos_ == inhalt_.size() && fehlerAmEnde_)
      throw EaFehler("Der Speicherstrom ist gebrochen.");
    const std::size_t n = std::min({ziel.size(), stueck_, inhalt_.size() - pos_});
    if (n > 0)
      std::memcpy(ziel.data(), inhalt_.data() + pos_, n);
    pos_ += n;
    return n;
  }
  void Schreibe(std::span<const std::byte> daten) override {
    geschrieben_.append(reinterpret_cast<const char*>(daten.data()), daten.size());
  }
  void Leere() override {}
  void Schliesse() override {}

  const std::string& Geschrieben() const noexcept { return geschrieben_; }

 private:
  std::string inhalt_;
  std::size_t stueck_;
  bool fehlerAmEnde_;
  std::size_t pos_ = 0;
  std::string geschrieben_;
};

}  // namespace velmor::base
