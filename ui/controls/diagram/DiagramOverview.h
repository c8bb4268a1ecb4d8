#pragma once

// Die Übersichtskarte einer Diagrammfläche: zeichnet das ganze Diagramm verkleinert samt dem
// Rechteck, das die Fläche gerade zeigt, und springt bei Druck und Ziehen dorthin. Ohne Vorlage;
// jedes Bild liest Knoten, Kanten (die zwischengespeicherten Wege der Fläche) und Sicht neu, so
// dass die Karte nach dem nächsten Anordnen der Fläche immer mitzieht.
//
// Abbildung: das Rechteck aus Diagramm und Sicht füllt die Karte mit mindestens 4 Einheiten Rand,
// mittig und im Seitenverhältnis.

#include "base/Ereignis.h"
#include "ui/controls/diagram/DiagramSurface.h"

namespace velmor::ui {

extern template class VelmorProperty<Ref<DiagramSurface>>;
extern template class Wertspeicher<Ref<DiagramSurface>>;

class DiagramOverview : public Control {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<Ref<DiagramSurface>>* SurfaceProperty;
  static constexpr double kRand = 4;

  DiagramOverview();

  Ref<DiagramSurface> Surface() const { return GetValue(SurfaceProperty); }
  void SetSurface(const Ref<DiagramSurface>& w) { SetValue(SurfaceProperty, w); }

  // Nach Rechne: Welt zur Karte und zurück ((0, 0) ohne Massstab).
  graphics::Point WorldToOverview(graphics::Point welt);
  graphics::Point OverviewToWorld(graphics::Point karte);
  // Die Sicht der Fläche in Kartenkoordinaten; leer ohne Fläche oder Massstab.
  graphics::Rect ViewportRect();
  double Massstab() const noexcept { return massstab_; }

  void Rechne();
  graphics::Rect Abbilden(const graphics::Rect& welt) const;
  static graphics::Rect Vereinige(const graphics::Rect& inhalt, const graphics::Rect& sicht);
  void Springe(graphics::Point karte);

 protected:
  void OnRender(graphics::DrawingContext& kontext) override;

 private:
  static void Einrichten();
  void FlaecheGewechselt(const Ref<DiagramSurface>& neu);
  graphics::Point Abbild(graphics::Point welt) const;

  double massstab_ = 0;
  graphics::Point ursprung_{};
  graphics::Point versatz_{};
  bool zieht_ = false;
  std::uint32_t zeiger_ = 0;
  base::Abonnement ansichtAbo_;
  Kantenweg::Punkte weg_;
};

}  // namespace velmor::ui
