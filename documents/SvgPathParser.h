#pragma once

// Pfaddaten des d-Attributs als flache Liste absoluter Segmente aus Zügen, Linien, kubischen
// Kurven und Schlüssen: relative Befehle werden aufgelöst, H und V werden Linien, S und T
// spiegeln den letzten Kontrollpunkt, quadratische Kurven werden kubisch und Bögen zu höchstens
// viertelkreisigen Kubiken (SvgArc). Ein Befehl wiederholt sich, solange Zahlen folgen (nach M als
// L). Bogenflaggen sind ein Zeichen und brauchen keinen Trenner ("a10 10 0 1150 20").
//
// Die Grammatik ist die der SVG-Dokumente, nicht die der Pfaddaten des Zeichenmodells
// (graphics/Pfadleser.h): beliebig viele Kommas als Trenner, keine Füllregel vorneweg, Z ohne
// offene Teilfigur erlaubt, Fehler als "SVG: "-Meldung statt mit Stelle.

#include <cstddef>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmor::documents {

class SvgNumberScanner;

enum class SvgSegmentKind { MoveTo = 0, LineTo = 1, CurveTo = 2, Close = 3 };

// Züge und Linien benutzen nur X, Y; der Schluss hat alle Koordinaten 0.
struct SvgPathSegment {
  SvgSegmentKind Kind = SvgSegmentKind::MoveTo;
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, X = 0, Y = 0;

  static SvgPathSegment Move(double x, double y) noexcept {
    return {SvgSegmentKind::MoveTo, 0, 0, 0, 0, x, y};
  }
  static SvgPathSegment Line(double x, double y) noexcept {
    return {SvgSegmentKind::LineTo, 0, 0, 0, 0, x, y};
  }
  static SvgPathSegment Curve(double x1, double y1, double x2, double y2, double x, double y) noexcept {
    return {SvgSegmentKind::CurveTo, x1, y1, x2, y2, x, y};
  }
  bool operator==(const SvgPathSegment&) const = default;
};

std::string Druckform(SvgSegmentKind wert);
std::string Druckform(const SvgPathSegment& wert);
std::ostream& operator<<(std::ostream& aus, const SvgPathSegment& wert);

class SvgPathParser {
 public:
  // Leere oder nur aus Leerraum bestehende Daten ergeben eine leere Liste. Mehr Segmente als
  // maxSegmente ist ein Fehler (geprüft nach jedem Befehl). Wirft FormatFehler "SVG: …".
  static std::vector<SvgPathSegment> Parse(std::string_view daten, std::size_t maxSegmente);
  // Hängt an ziel an (das vorher geleert wird); so behält ein wiederholter Aufruf sein Feld.
  static void Parse(std::string_view daten, std::size_t maxSegmente, std::vector<SvgPathSegment>& ziel);

  static std::pair<double, double> ReadPoint(SvgNumberScanner& scanner, bool relativ, char befehl, double x,
                                             double y);
  static bool ReadFlag(SvgNumberScanner& scanner);
  // Höchstens 60 Zeichen des Texts, sonst die ersten 60 und "…".
  static std::string Shorten(std::string_view text);
};

}  // namespace velmor::documents
