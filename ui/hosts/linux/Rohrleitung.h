#pragma once

// Liest einen Deskriptor (eine Röhre, ein Socket) mit Frist: so nimmt die Zwischenablage Daten
// anderer Programme an, ohne an einem Sender zu hängen, der nie schließt.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace velmor::ui {

class Rohrleitung {
 public:
  Rohrleitung() = delete;

  // warte(ms): 1 lesbar, 0 Zeit um, -1 unterbrochen, -2 anderer Fehler.
  using Warte = std::function<int(int)>;
  // lese(puffer): gelesene Bytes (0 am Ende), -1 unterbrochen, -2 anderer Fehler.
  using Lies = std::function<std::int64_t(std::span<std::uint8_t>)>;
  using Uhr = std::function<std::int64_t()>;

  static constexpr std::int64_t kAnfangspuffer = 65536;

  // Die gelesenen Bytes, wenn das Ende der Daten oder hoechstens erreicht ist; nichts, wenn die
  // Frist zuerst abläuft oder Warten oder Lesen scheitert: eine abgebrochene Übertragung gilt
  // nicht als vollständig. Fehlende Funktionen ergeben ArgumentNullFehler.
  static std::optional<std::vector<std::uint8_t>> Lese(const Warte& warte, const Lies& lese,
                                                       std::int64_t hoechstens, std::int64_t frist,
                                                       const Uhr& uhr);
};

}  // namespace velmor::ui
