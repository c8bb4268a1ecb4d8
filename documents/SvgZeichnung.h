#pragma once

// Zeichnet ein SVG-Dokument in einen Rahmen einer Zeichenfläche (y nach oben): Stile, Formen,
// Verläufe als Schattierungen, Text in den Standardschriften, eingebettete Bilder. Was sich nicht
// getreu zeichnen lässt, erscheint einfacher oder fehlt und wird als Befund gezählt; nur kaputte
// oder feindliche Dokumente beenden das Zeichnen mit einem FormatFehler "SVG: …".
//
// Nichts ausserhalb des Dokuments wird gelesen: Bilder nur aus data-Adressen, Verweise nur auf
// "#id" im Dokument. Jede Ausgabe an die Fläche (Pfadsegmente, Textzeichen, Bilddaten, Farbhalte)
// zählt gegen MaxCharacters, damit use-Verweise und geteilte Verläufe keine Ausgabe ohne Grenze
// vervielfachen.

#include <cstddef>
#include <span>

#include "documents/Anzeigeliste.h"
#include "documents/Seitenszene.h"
#include "documents/SvgFinding.h"
#include "documents/SvgLimits.h"

namespace velmor::documents {

class SvgZeichnung {
 public:
  // Ohne Fläche ArgumentNullFehler "flaeche"; ohne Grenzen die Vorgaben. Ein leerer oder nicht
  // endlicher Rahmen zeichnet nichts, das Dokument wird aber geladen.
  static SvgConversionReport Zeichne(std::span<const std::byte> bytes, IZeichenflaeche* flaeche,
                                     bool einpassen, const SvgLimits* limits, double x, double y,
                                     double breite, double hoehe);
  static SvgConversionReport Zeichne(std::string_view bytes, IZeichenflaeche* flaeche, bool einpassen,
                                     const SvgLimits* limits, double x, double y, double breite,
                                     double hoehe);

  class Lauf;
};

class SvgAnzeige {
 public:
  // Die Anzeigeliste der Zeichnung, mit den Befunden unter "SVG: " + Meldung. Ohne Element
  // ArgumentNullFehler "svg"; Fehler des Zeichnens laufen durch.
  static Anzeigeliste Inhalt(const AnzeigeSvg* svg, const SvgLimits& limits = {});
};

}  // namespace velmor::documents
