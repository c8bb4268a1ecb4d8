#pragma once

// Liest Variationseinstellungen aus Text, wie ihn Oberflächenbeschreibungen schreiben:
// Paare aus Achse und Wert, durch Kommas getrennt, die Achse auch in Anführungszeichen
// ("wght" 650, slnt -10). Der Text kommt von aussen: Unlesbares fällt still weg, höchstens 64
// Teile werden gelesen, und jede Achse muss aus vier druckbaren ASCII-Zeichen bestehen.

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace velmor::text {

class Schriftvariationen {
 public:
  static constexpr int kMaxTeile = 64;
  using Werte = std::map<std::string, double>;

  // Ohne lesbaren Teil die geteilte leere Abbildung.
  static std::shared_ptr<const Werte> Lies(std::string_view text);
  static const std::shared_ptr<const Werte>& Leer();
};

}  // namespace velmor::text
