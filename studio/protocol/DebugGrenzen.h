#pragma once

// Prüft Debug-Konfigurationen und Adapterstarts aus Erweiterungen, bevor die IDE sie benutzt. Jede
// Prüfung antwortet mit einem kurzen deutschen Ablehnungstext oder mit nichts, wenn der Datensatz
// brauchbar ist; sie wirft nie für schlechte Eingaben.

#include <optional>
#include <string>
#include <string_view>

namespace velmor::studio::protocol {

class DebugGrenzen {
 public:
  static constexpr std::size_t kMaxTyp = 40;

  // 1 bis 40 Zeichen aus a–z, 0–9, "." und "-", das erste ein Buchstabe a–z.
  static bool IstTyp(std::string_view typ) noexcept;
};

}  // namespace velmor::studio::protocol
