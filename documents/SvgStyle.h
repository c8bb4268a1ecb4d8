#pragma once

// Der berechnete Stil eines SVG-Elements. Fünf Quellen überschreiben einander, von schwach nach
// stark: Darstellungsattribut, Stilblatt, style-Attribut, wichtige Regeln des Stilblatts,
// wichtige Angaben des style-Attributs. Nur die Eigenschaften unten zählen; alle anderen Namen
// fallen weg. Deckkraft, Sichtbarkeit, Filter und Maske erbt kein Kind, alles andere wird kopiert.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documents/CssStylesheet.h"
#include "documents/Grafikwerte.h"
#include "documents/SvgPaint.h"

namespace velmor::documents {

class SvgElement;

enum class SvgTextAnchor : std::uint8_t { Start = 0, Middle = 1, End = 2 };

struct SvgStyle {
  SvgPaint Fill = SvgPaint::Black();
  SvgPaint Stroke = SvgPaint::None();
  SvgPaint Color = SvgPaint::Black();
  std::shared_ptr<const std::vector<double>> StrokeDashArray;  // leer oder null: durchgezogen
  std::optional<std::string> FontFamily;
  double StrokeWidth = 1;
  double StrokeMiterLimit = 4;
  double StrokeDashOffset = 0;
  double FillOpacity = 1;
  double StrokeOpacity = 1;
  double Opacity = 1;
  double FontSize = 16;
  documents::LineCap LineCap = documents::LineCap::Butt;
  documents::LineJoin LineJoin = documents::LineJoin::Miter;
  SvgTextAnchor TextAnchor = SvgTextAnchor::Start;
  bool FillEvenOdd = false;
  bool ClipEvenOdd = false;
  bool Visible = true;
  bool Bold = false;
  bool Italic = false;
  // Ein Filter oder eine Maske ist angegeben (nicht "none"); wie Deckkraft nicht vererbt.
  bool Filter = false;
  bool Mask = false;

  std::span<const double> DashArray() const noexcept {
    return StrokeDashArray ? std::span<const double>(*StrokeDashArray) : std::span<const double>();
  }

  static const SvgStyle& Default();
  // Wirft ArgumentFehler "stylesheet" ohne Stilblatt; Wertfehler der Farben und Längen laufen
  // durch und beenden die Darstellung.
  // abgleich teilt Gedächtnis und Arbeitsbudget der Selektoren über die ganze Zeichnung.
  static SvgStyle Inherit(const SvgStyle& parent, const SvgElement& element, const CssStylesheet* stylesheet,
                          CssAbgleich* abgleich = nullptr);
  static void Apply(SvgStyle& style, std::string_view name, std::string_view value);
  static bool EndsWithImportant(std::string_view value) noexcept;
  static double ParseOpacity(std::string_view text);
  static std::vector<double> ParseDashArray(std::string_view text);
};

}  // namespace velmor::documents
