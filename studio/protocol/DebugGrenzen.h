#pragma once

// Prüft Debug-Konfigurationen und Adapterstarts aus Erweiterungen, bevor die IDE sie benutzt. Jede
// Prüfung antwortet mit einem kurzen deutschen Ablehnungstext oder mit nichts, wenn der Datensatz
// brauchbar ist; die erste verletzte Regel entscheidet. Sie wirft nie für schlechte Eingaben.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "studio/protocol/Debuggen.h"

namespace velmor::studio::protocol {

class DebugGrenzen {
 public:
  static constexpr std::size_t kMaxTyp = 40;
  static constexpr std::size_t kMaxArgumenteBytes = 1048576;
  static constexpr std::size_t kMaxProgramm = 4096;
  static constexpr std::size_t kMaxArgumente = 256;
  static constexpr std::size_t kMaxUmgebung = 256;

  // 1 bis 40 Zeichen aus a–z, 0–9, "." und "-", das erste ein Buchstabe a–z.
  static bool IstTyp(std::string_view typ) noexcept;

  // Art, Anfrage ("launch" oder "attach") und Argumente (ein JSON-Objekt bis 1 MiB).
  static std::optional<std::string> Pruefe(const Verweis<DebugKonfiguration>& konfiguration);
  // Port, Programm, Argumente, Umgebung und eine mitgebrachte Konfiguration.
  static std::optional<std::string> Pruefe(const Verweis<DebugAdapterStart>& start);

  // Die Länge des kompakten JSON-Texts, wie ihn eine Gegenstelle ohne überflüssige Fluchtfolgen
  // schreibt (UTF-8 unverändert). Der rohe Wert behält seinen Quelltext nicht; so zählt Leerraum
  // nicht mit, und der eigene Schreiber, der alles außer ASCII maskiert, verfälscht die Größe nicht.
  static std::size_t KompaktLaenge(const base::JsonWert& wert) noexcept;
};

}  // namespace velmor::studio::protocol
