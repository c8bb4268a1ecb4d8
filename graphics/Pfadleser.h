#pragma once

// Pfaddaten, die knappe Befehlssprache von Symbolen, Formen und Markup-Werten:
//   [F0|F1] dann Befehle M L H V C S Q T A Z (gross absolut, klein relativ zum aktuellen Punkt),
//   jeder mit Gruppen von Zahlen; ein Befehl wiederholt sich, solange eine Zahl folgt. Zahlen wie
//   "5.", ".5", "-1e-3"; nach einer Zahl höchstens ein Komma; Bogenflaggen sind genau "0" oder "1"
//   und brauchen keinen Trenner ("01"). Ohne F gilt Nonzero.
// Der Leser wirft nie: ein abgelehnter Text ergibt nichts und eine Meldung, die die Stelle des
// ersten Fehlers nennt (in UTF-16-Einheiten ab 0). Gelesen wird an Ort und Stelle, ohne Teiltexte.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/PathGeometry.h"

namespace velmor::graphics {

class PathGeometry::Pfadleser {
 public:
  static constexpr std::size_t kMaxZeichen = 1000000;

  // Die Geometrie und ein leerer fehler, oder nichts und die Meldung.
  static std::shared_ptr<PathGeometry> Lies(std::string_view text, std::string& fehler);
};

}  // namespace velmor::graphics
