#pragma once

// Eine Ansicht, deren Inhalt eine fremde Zeichnung (IDrawable) auf einer je Bild neuen Leinwand
// malt, und die Zeigervorgänge (Druck, Ziehen, Loslassen, Schweben) als schlichte Ereignisse mit
// Lagen in eigenen Koordinaten meldet. Das ganze Rechteck nimmt Zeiger an, auch wo nichts gemalt ist.
//
// Ein Druck mit jeder Taste fängt den Zeiger; solange er gefangen ist, zählen nur seine Ereignisse.
// Jeder Beginn bekommt genau ein Ende: beim Loslassen, und auch wenn der Fang anders verloren geht
// (ein anderes Element fängt, das Fenster verliert den Zeiger), danach beginnt der nächste Druck
// einen neuen Vorgang.

#include <cstdint>
#include <vector>

#include "base/Ereignis.h"
#include "graphics/Rect.h"
#include "ui/controls/basic/Bildtypen.h"
#include "ui/controls/basic/Zeichenleinwand.h"
#include "ui/core/CancelEventArgs.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/FrameworkElement.h"

namespace velmor::ui {

struct TouchEventArgs : EventArgs {
  // Hier immer ein Punkt: die Lage des Zeigers in der Ansicht.
  std::vector<graphics::Point> Points;
  // Die Lage liegt in der Ansicht, die Kanten eingeschlossen.
  bool Inside = false;
};

class GraphicsView : public FrameworkElement {
  VELMOR_TYP()
 public:
  using Ereignis = base::Abonnierbar<GraphicsView&, const TouchEventArgs&>;

  static inline const VelmorProperty<DrawableRef>* DrawableProperty;

  DrawableRef Drawable() const { return GetValue(DrawableProperty); }
  void SetDrawable(const DrawableRef& w) { SetValue(DrawableProperty, w); }

  Ereignis& StartInteraction() noexcept { return start_; }
  Ereignis& DragInteraction() noexcept { return ziehen_; }
  Ereignis& EndInteraction() noexcept { return ende_; }
  Ereignis& StartHoverInteraction() noexcept { return schwebenStart_; }
  Ereignis& MoveHoverInteraction() noexcept { return schweben_; }
  Ereignis& EndHoverInteraction() noexcept { return schwebenEnde_; }

  // Ob ein Zeiger gefangen ist, und welcher.
  bool ZeigerGefangen() const noexcept { return zeigerGefangen_; }
  std::uint32_t ZeigerId() const noexcept { return zeigerId_; }

 protected:
  void OnRender(graphics::DrawingContext& kontext) override;
  bool HitTestCore(double x, double y) override;

 private:
  using Quelle = base::Ereignis<GraphicsView&, const TouchEventArgs&>;
  static void Einrichten();
  void Melde(const Quelle& ereignis, const PointerEventArgs& e);
  void Gedrueckt(PointerEventArgs& e);
  void Bewegt(PointerEventArgs& e);
  void Losgelassen(PointerEventArgs& e);
  void FangVerloren(PointerEventArgs& e);
  void LoeseZeiger() noexcept;

  Quelle start_, ziehen_, ende_, schwebenStart_, schweben_, schwebenEnde_;
  bool zeigerGefangen_ = false;
  std::uint32_t zeigerId_ = 0;
};

}  // namespace velmor::ui
