#pragma once

// Liest die Bytes einer SVG-Datei mit expat in einen SvgElement-Baum, unter den SvgLimits.
// Nichts ausserhalb des Dokuments wird je gelesen: keine externen Entitäten, Parameterentitäten
// werden nie ausgewertet, die DTD wird übergangen, und jeder Entitätsverweis ausser den fünf
// vordefinierten und Zeichenverweisen macht die Datei unlesbar (auch in Attributwerten). Elemente
// fremder Namensräume fallen samt Inhalt weg, ausser unter foreignObject. Offene Elemente liegen auf
// einem Stapel, nie in Rekursion. Jeder Fehler ist ein FormatFehler "SVG: …"; ein Teilbaum wird nie
// zurückgegeben.

#include <memory>
#include <span>

#include "documents/SvgElement.h"
#include "documents/SvgLimits.h"

namespace velmor::documents {

class SvgXmlLoader {
 public:
  static constexpr const char* kSvgNamensraum = "http://www.w3.org/2000/svg";
  static constexpr const char* kXlinkNamensraum = "http://www.w3.org/1999/xlink";

  static std::unique_ptr<SvgElement> Load(std::span<const std::byte> bytes, const SvgLimits& limits = {});
  static std::unique_ptr<SvgElement> Load(std::string_view bytes, const SvgLimits& limits = {});
};

}  // namespace velmor::documents
