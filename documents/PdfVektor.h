#pragma once

// Übersetzt die Befehle einer Zeichenliste in den Inhaltstext einer PDF-Seite. Zeichenlisten zählen
// in geräteunabhängigen Einheiten (1/96 Zoll) mit y nach unten, PDF-Seiten in Punkten mit y nach
// oben: jeder Seiteninhalt beginnt mit der einen Abbildung dazwischen. Namen von Bildern,
// Zuständen, Schattierungen, Schriften, Masken und Gruppen kommen vom Schreiber.

#include <string>

#include "documents/PdfSchreiber.h"
#include "graphics/DrawingList.h"
#include "graphics/GlyphRun.h"
#include "graphics/Matrix.h"
#include "graphics/PathGeometry.h"
#include "graphics/Pen.h"

namespace velmor::documents {

class PdfVektor {
 public:
  PdfVektor() = delete;

  // Mehr offene Klammern schreibt der Inhalt nicht; tiefere schreiben nichts, auch nicht ihr Ende.
  static constexpr int kMaxTiefe = 2048;

  enum class Art : std::uint8_t { Zustand, Gruppe, Leer };

  // hoehe ist die Seitenhöhe in Punkten.
  static std::string Seite(const graphics::DrawingList& liste, IPdfMittel& mittel, double hoehe);
  // tiefe: schon offene Klammern ausserhalb (die Inhalte der Masken zählen mit).
  static void Inhalt(std::string& text, const graphics::DrawingList& liste, IPdfMittel& mittel,
                     int tiefe = 0);

  static void Geometrie(std::string& text, const graphics::PathGeometry& geometrie,
                        const std::shared_ptr<graphics::Brush>& pinsel, const graphics::Pen* stift,
                        IPdfMittel& mittel);
  static void Fuelle(std::string& text, const graphics::PathGeometry& geometrie,
                     const std::shared_ptr<graphics::Brush>& pinsel, IPdfMittel& mittel);
  static void Text(std::string& text, const graphics::GlyphRun& lauf,
                   const std::shared_ptr<graphics::Brush>& pinsel, IPdfMittel& mittel);
  static void Pfad(std::string& text, const graphics::PathGeometry& geometrie);
  static std::shared_ptr<const graphics::PathGeometry> NonzeroKopie(
      const std::shared_ptr<graphics::PathGeometry>& geometrie);
  // Leer, wenn der Stift kein Muster zieht.
  static std::string Muster(const graphics::Pen& stift);
  static graphics::Color Farbe(const graphics::Brush* pinsel) noexcept;
  static void Rgb(std::string& text, graphics::Color farbe);
  static void Punkt(std::string& text, double x, double y);
  static void Matrix(std::string& text, const graphics::Matrix& m);
  static void Z(std::string& text, double x);
  static std::string Z(double x);
};

}  // namespace velmor::documents
