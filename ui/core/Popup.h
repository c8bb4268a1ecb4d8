#pragma once

// Schwebender Inhalt über allem anderen im Fenster. Das Popup bleibt im Baum, wo es steht, nimmt
// dort keinen Platz ein und legt sein Kind, solange es offen ist, über einen eigenen Eintrag in die
// Überlagerungsebene der Fensterwurzel. Öffnen ausserhalb eines Fensters ist kein Fehler: es wartet
// bis zum ersten Messen im Fenster. Beim Schliessen bekommt das Element den Fokus zurück, das ihn
// beim Öffnen hatte, aber nur, wenn der Fokus im Popup lag.

#include <cstdint>
#include <string_view>

#include "base/Ereignis.h"
#include "ui/core/OverlayEbene.h"
#include "ui/core/PlacementMode.h"

namespace velmor::ui {

class Popup : public FrameworkElement {
  VELMOR_TYP()
 public:
  class PopupEintrag : public OverlayEintrag {
    VELMOR_TYP()
   public:
    explicit PopupEintrag(const Ref<Popup>& popup);
    graphics::Point Platziere(double breite, double hoehe, double kindBreite, double kindHoehe) override;
    void OnSchliessenVerlangt() override;
    void OnBesitzerVerloren() override;

   private:
    // Schwach: das Popup besitzt seinen Eintrag.
    Schwach<Popup> popup_;
  };

  static inline const VelmorProperty<bool>* IsOpenProperty;
  static inline const VelmorProperty<PlacementMode>* PlacementProperty;
  static inline const VelmorProperty<Ref<VelmorObject>>* PlacementTargetProperty;
  static inline const VelmorProperty<double>* HorizontalOffsetProperty;
  static inline const VelmorProperty<double>* VerticalOffsetProperty;
  static inline const VelmorProperty<bool>* StaysOpenProperty;

  void NachDemBau();

  bool IsOpen() const { return GetValue(IsOpenProperty); }
  void SetIsOpen(bool w) { SetValue(IsOpenProperty, w); }
  PlacementMode Placement() const { return GetValue(PlacementProperty); }
  void SetPlacement(PlacementMode w) { SetValue(PlacementProperty, w); }
  Ref<UIElement> PlacementTarget() const;
  void SetPlacementTarget(const Ref<UIElement>& w);
  double HorizontalOffset() const { return GetValue(HorizontalOffsetProperty); }
  void SetHorizontalOffset(double w) { SetValue(HorizontalOffsetProperty, w); }
  double VerticalOffset() const { return GetValue(VerticalOffsetProperty); }
  void SetVerticalOffset(double w) { SetValue(VerticalOffsetProperty, w); }
  bool StaysOpen() const { return GetValue(StaysOpenProperty); }
  void SetStaysOpen(bool w) { SetValue(StaysOpenProperty, w); }

  const Ref<UIElement>& Child() const noexcept { return eintrag_->Child(); }
  void SetChild(const Ref<UIElement>& kind) { eintrag_->SetChild(kind); }
  const Ref<PopupEintrag>& Eintrag() const noexcept { return eintrag_; }

  // Ohne Argumente, nicht geroutet; von jedem Thread abonnierbar, ausgelöst auf dem UI-Thread.
  base::Abonnierbar<Popup&>& Opened() noexcept { return opened_; }
  base::Abonnierbar<Popup&>& Closed() noexcept { return closed_; }

  void Zeige();
  void Verberge();
  // Die Lage des Kinds in der Überlagerungsebene, vor dem Klemmen und Spiegeln der Ebene.
  graphics::Point Lage(double breite, double hoehe, double kindBreite, double kindHoehe) const;
  static graphics::Rect Huelle(const Visual& element);
  static bool IstIn(const Visual* element, const Visual& eintrag) noexcept;

 protected:
  bool HitTestCore(double x, double y) override;
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  void WeitereNamensKinder(std::vector<Ref<VelmorObject>>& stapel) override;

 private:
  static void Einrichten();
  void LageGeaendert();

  Ref<PopupEintrag> eintrag_;
  // Schwach: ein Element, das inzwischen aus dem Baum ging, soll das Popup nicht am Leben halten.
  Schwach<UIElement> fokusZurueck_;
  base::Ereignis<Popup&> opened_;
  base::Ereignis<Popup&> closed_;
};

}  // namespace velmor::ui
