#pragma once

// Das Band, das eine Zeile über ihren Zellen für jede Gruppe zeigt, die bei ihr beginnt: eingerückt
// um 16 je Stufe, mit Pfeil (rechts zugeklappt, unten offen) und dem Text der Gruppe; ein Linksdruck
// klappt die Gruppe auf oder zu. Rechts nach links steht der Text rechtsbündig.

#include <cstdint>
#include <string>

#include "ui/core/FrameworkElement.h"

namespace velmor::ui {

class DataGrid;
class PointerEventArgs;
class Zelltext;

class DataGridGroupHeader : public FrameworkElement {
  VELMOR_TYP()
 public:
  static constexpr double kEinzug = 16;
  explicit DataGridGroupHeader(DataGrid* gitter);
  // Von Neu gerufen: hängt das Textelement an.
  void NachDemBau();

  // Tut nichts, wenn alle fünf gleich blieben; sonst neu messen und zeichnen.
  void Zeige(std::int32_t stufe, std::int32_t ersteZeile, const std::string& text, std::int32_t anzahl,
             bool zugeklappt);
  std::int32_t Stufe() const noexcept { return stufe_; }
  std::int32_t ErsteZeile() const noexcept { return ersteZeile_; }
  bool Zugeklappt() const noexcept { return zugeklappt_; }
  const std::string& Text() const noexcept { return text_; }
  Zelltext& Textelement() const noexcept { return *textElement_; }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  void OnRender(graphics::DrawingContext& kontext) override;
  bool HitTestCore(double x, double y) override;
  graphics::Rect Trefferbereich() const override {
    return graphics::Rect{0, 0, Endlage().Width, Endlage().Height};
  }
  void SchreibrichtungGeaendert() override;

 private:
  static void Einrichten();
  void Gedrueckt(PointerEventArgs& args);

  DataGrid* gitter_;
  Ref<Zelltext> textElement_;
  std::string text_;
  std::int32_t ersteZeile_ = -1;
  std::int32_t stufe_ = -1;
  std::int32_t anzahl_ = 0;
  bool zugeklappt_ = false;
};

}  // namespace velmor::ui
