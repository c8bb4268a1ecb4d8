#pragma once

// Eine Ebene für Verzierungen (Adorner) über einem Teilbaum: der AdornerDecorator legt die
// AdornerLayer über sein einziges Kind, so dass Verzierungen der Elemente darin oben liegen, ohne
// an deren Layout teilzunehmen. Eine Ebene mit Einträgen meldet sich bei ihrer Fensterwurzel,
// die sie nach jedem Layout nachführt; eine leere meldet sich nie.
//
// Noch gibt es keine Art von Verzierung: die Liste bleibt leer, die Ebene zeichnet nichts. Was ein
// Eintrag bräuchte, gibt die Ebene schon: Lage (das Rechteck eines Elements in Koordinaten der
// Ebene) und Sichtbar.

#include <memory>
#include <vector>

#include "ui/core/FrameworkElement.h"

namespace velmor::ui {

class Fensterwurzel;

// Was eine Verzierung in der Ebene einmal tut.
class IAdornerEintrag {
 public:
  virtual ~IAdornerEintrag() = default;
  virtual void Messe(double breite, double hoehe) = 0;
  virtual void Ordne(double breite, double hoehe) = 0;
  // Folgt dem verzierten Element nach einem Layout.
  virtual void FolgeElement(class AdornerLayer& ebene) = 0;
};

class AdornerLayer : public FrameworkElement {
  VELMOR_TYP()
 public:
  const std::vector<std::shared_ptr<IAdornerEintrag>>& Eintraege() const noexcept { return eintraege_; }
  void FuegeHinzu(std::shared_ptr<IAdornerEintrag> eintrag);
  void Entferne(const IAdornerEintrag* eintrag);

  bool FuehreNach(Fensterwurzel& wurzel);
  void Melde();
  bool GleicheWurzel(const Visual& anderes) const;
  // Das Rechteck (0, 0, Breite, Höhe) eines Elements in Koordinaten dieser Ebene; leer, wenn es
  // nicht sichtbar ist oder unter einer anderen Wurzel hängt.
  graphics::Rect Lage(const Visual& element) const;
  using Visual::Lage;
  static bool Sichtbar(const Visual& element);

 protected:
  bool HitTestCore(double x, double y) override;
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  std::vector<std::shared_ptr<IAdornerEintrag>> eintraege_;
};

class AdornerDecorator : public FrameworkElement {
  VELMOR_TYP()
  struct Bau {
    explicit Bau() = default;
  };

 public:
  static Ref<AdornerDecorator> Erzeuge();
  explicit AdornerDecorator(Bau);

  const Ref<UIElement>& Child() const noexcept { return child_; }
  void SetChild(const Ref<UIElement>& kind);
  AdornerLayer& Ebene() const noexcept { return *ebene_; }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  Ref<UIElement> child_;
  Ref<AdornerLayer> ebene_;
};

}  // namespace velmor::ui
