#pragma once

// Die Zeichenfläche der Seitenkette (PDF-artige Operatoren) und die Seitenszene, in der die
// aufzeichnende Fläche jeden Aufruf als Befehl mit getypten Operanden festhält. Die Operanden
// tragen ihren genauen Typ: eine 64-Bit-Zahl ist kein double, eine int32-Zahl kein Aufzählungswert;
// der Abspieler nimmt nur den genauen Typ an. Die Befehle liegen im Block von Szenenbefehle.

#include "documents/Anzeigeliste.h"
#include "documents/Grafikwerte.h"
#include "documents/ImageGeometry.h"
#include "documents/PageSize.h"
#include "documents/Satz.h"
#include "documents/Szenenbefehle.h"
#include "documents/TextStyle.h"
#include "documents/Verlauf.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace velmor::documents {

struct SzenenWort {
  static constexpr std::string_view kSatzname = "SzenenWort";
  std::string Text;
  double X = 0;
  double Grundlinie = 0;
  std::shared_ptr<const TextStyle> Stil;
};
VELMOR_SATZ(SzenenWort, Text, X, Grundlinie, Stil)

// Eine aufgezeichnete Seite. Die Listen gehören dem Aufzeichner und wachsen mit ihm weiter.
struct Seitenszene {
  Szenenbefehle Befehle;
  std::vector<SzenenWort> Woerter;
  std::shared_ptr<const FontLibrary> Schriftkatalog;
  double Breite = 0;
  double Hoehe = 0;
};

class IZeichenflaeche {
 public:
  virtual ~IZeichenflaeche() = default;
  virtual IZeichenflaeche& Save() = 0;
  virtual IZeichenflaeche& Restore() = 0;
  virtual IZeichenflaeche& ConcatMatrix(double a, double b, double c, double d, double e, double f) = 0;
  virtual IZeichenflaeche& MoveTo(double x, double y) = 0;
  virtual IZeichenflaeche& LineTo(double x, double y) = 0;
  virtual IZeichenflaeche& CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) = 0;
  virtual IZeichenflaeche& ClosePath() = 0;
  virtual IZeichenflaeche& FillPath() = 0;
  virtual IZeichenflaeche& FillPathEvenOdd() = 0;
  virtual IZeichenflaeche& StrokePath() = 0;
  virtual IZeichenflaeche& ClipPath() = 0;
  virtual IZeichenflaeche& ClipPathEvenOdd() = 0;
  virtual IZeichenflaeche& ClipRectangle(double x, double y, double width, double height) = 0;
  virtual IZeichenflaeche& SetFillColor(Zahlenliste komponenten) = 0;
  virtual IZeichenflaeche& SetStrokeColor(Zahlenliste komponenten) = 0;
  virtual IZeichenflaeche& SetLineWidth(double breite) = 0;
  virtual IZeichenflaeche& SetLineCap(LineCap ende) = 0;
  virtual IZeichenflaeche& SetLineJoin(LineJoin stoss) = 0;
  virtual IZeichenflaeche& SetDashPattern(Zahlenliste striche, double phase) = 0;
  virtual IZeichenflaeche& SetOpacity(double deckkraft) = 0;
  virtual IZeichenflaeche& FillWithShading(std::shared_ptr<const Verlauf> verlauf) = 0;
  virtual IZeichenflaeche& DrawImage(Bytebereich bytes, const ImagePlacement& platzierung) = 0;
  virtual IZeichenflaeche& DrawText(std::string text, fonts::StandardFont font, Zahlenliste farbe, double x,
                                    double y, double size) = 0;
};

// Zeichnet nichts, sondern hält jeden Aufruf in Aufrufreihenfolge fest; geprüft wird nichts.
class AufzeichnendeZeichenflaeche final : public IZeichenflaeche {
 public:
  // Ohne Grösse eine A4-Seite.
  explicit AufzeichnendeZeichenflaeche(std::optional<Seitenmass> groesse = std::nullopt,
                                       std::shared_ptr<const FontLibrary> katalog = nullptr);

  // Immer dieselbe Szene; später aufgezeichnete Befehle gehören auch zu ihr.
  const std::shared_ptr<Seitenszene>& Szene() const noexcept { return szene_; }

  IZeichenflaeche& Save() override;
  IZeichenflaeche& Restore() override;
  IZeichenflaeche& ConcatMatrix(double a, double b, double c, double d, double e, double f) override;
  IZeichenflaeche& MoveTo(double x, double y) override;
  IZeichenflaeche& LineTo(double x, double y) override;
  IZeichenflaeche& CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) override;
  IZeichenflaeche& ClosePath() override;
  IZeichenflaeche& FillPath() override;
  IZeichenflaeche& FillPathEvenOdd() override;
  IZeichenflaeche& StrokePath() override;
  IZeichenflaeche& ClipPath() override;
  IZeichenflaeche& ClipPathEvenOdd() override;
  IZeichenflaeche& ClipRectangle(double x, double y, double width, double height) override;
  IZeichenflaeche& SetFillColor(Zahlenliste komponenten) override;
  IZeichenflaeche& SetStrokeColor(Zahlenliste komponenten) override;
  IZeichenflaeche& SetLineWidth(double breite) override;
  IZeichenflaeche& SetLineCap(LineCap ende) override;
  IZeichenflaeche& SetLineJoin(LineJoin stoss) override;
  IZeichenflaeche& SetDashPattern(Zahlenliste striche, double phase) override;
  IZeichenflaeche& SetOpacity(double deckkraft) override;
  IZeichenflaeche& FillWithShading(std::shared_ptr<const Verlauf> verlauf) override;
  IZeichenflaeche& DrawImage(Bytebereich bytes, const ImagePlacement& platzierung) override;
  IZeichenflaeche& DrawText(std::string text, fonts::StandardFont font, Zahlenliste farbe, double x, double y,
                            double size) override;

 private:
  // Ohne Zuteilung je Befehl: die Operanden liegen im Block der Szene.
  template <class... T>
  IZeichenflaeche& Nimm(Szenenbefehlsart art, const T&... operanden) {
    szene_->Befehle.Nimm(art, operanden...);
    return *this;
  }

  std::shared_ptr<Seitenszene> szene_;
  std::shared_ptr<const TextStyle> letzterStil_;
};

}  // namespace velmor::documents
