#pragma once

// Fügt die Ausgabe-Ereignisse eines Debug-Adapters wieder zu den Zeilen des Programms: die
// Ereignisse einer Kategorie bilden einen Strom, der nur an Zeilenvorschüben geschnitten wird, wie
// das Programm schrieb ("summe", " 6", "\n" ist eine Zeile). Ein Wagenrücklauf vor dem
// Zeilenvorschub fällt weg, auch über zwei Ereignisse hinweg. Wechselt die Kategorie oder wird
// geschlossen, endet der angefangene Rest als eigene Zeile (die Debug-Sitzung schliesst auch, wenn
// eine Weile keine Ausgabe kam). Ein Rest über kMaxRest Bytes endet
// ebenso, damit Ausgabe ohne Zeilenende den Speicher nicht wachsen lässt.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::studio::core {

class Ausgabefuge {
 public:
  static constexpr std::size_t kMaxRest = 65536;

  // Die fertigen Zeilen, jede mit "\n".
  std::vector<std::string> Nimm(std::string_view kategorie, std::string_view text);
  // Der angefangene Rest als Zeile mit "\n", falls es einen gibt.
  std::optional<std::string> Schliesse();
  bool HatRest() const noexcept { return !rest_.empty(); }

 private:
  std::string kategorie_;
  std::string rest_;
};

}  // namespace velmor::studio::core
