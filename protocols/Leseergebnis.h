#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace velmor::protocols {

enum class LeseArt { Nachricht = 0, Ende = 1, Rahmenfehler = 2 };

// Ausgang eines Aufrufs von NachrichtenLeser::Lies.
struct Leseergebnis {
  LeseArt Art = LeseArt::Ende;
  // Nur bei Nachricht: genau so viele Bytes, wie Content-Length angekündigt hat.
  std::optional<std::vector<std::byte>> Inhalt;
  // Nur bei Rahmenfehler: der deutsche Fehlertext.
  std::optional<std::string> Fehler;

  static Leseergebnis Nachricht(std::vector<std::byte> inhalt) {
    return {LeseArt::Nachricht, std::move(inhalt), std::nullopt};
  }
  static Leseergebnis Ende() { return {LeseArt::Ende, std::nullopt, std::nullopt}; }
  static Leseergebnis Rahmenfehler(std::string fehler) {
    return {LeseArt::Rahmenfehler, std::nullopt, std::move(fehler)};
  }

  bool operator==(const Leseergebnis&) const = default;
};

}  // namespace velmor::protocols
