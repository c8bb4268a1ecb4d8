#pragma once

// Empfänger eines Glyphenumrisses in Schrifteinheiten, y nach oben. Jede Figur ist geschlossen
// gedacht: sie endet beim nächsten MoveTo oder am Ende der Glyphe, einen Schließschritt gibt es
// nicht. Ein Empfänger, der zusätzlich IQuadraticGlyphOutlineSink ist, bekommt TrueType-Kurven
// unverändert, jeder andere ihre genaue kubische Form.

namespace velmor::fonts {

class IGlyphOutlineSink {
 public:
  virtual ~IGlyphOutlineSink() = default;
  virtual void MoveTo(double x, double y) = 0;
  virtual void LineTo(double x, double y) = 0;
  virtual void CubicTo(double x1, double y1, double x2, double y2, double x, double y) = 0;
};

class IQuadraticGlyphOutlineSink {
 public:
  virtual ~IQuadraticGlyphOutlineSink() = default;
  virtual void QuadraticTo(double cx, double cy, double x, double y) = 0;
};

}  // namespace velmor::fonts
