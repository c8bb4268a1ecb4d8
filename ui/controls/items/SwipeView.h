#pragma once

// Ein Inhaltssteuerelement, dessen Inhalt sich mit dem Zeiger seitwärts ziehen lässt, bis links oder
// rechts ein Streifen mit Aktionen frei liegt. Es verfolgt einen waagrechten Zug, der in ihm
// beginnt, meldet Beginn und Ende eines Wischens, schiebt den Inhalt um den Versatz innerhalb der
// Breiten beider Streifen und hält ein Kontextmenü für dieselben Aktionen (über Wischmenue.h).
//
// Ablauf: geschlossen (Versatz 0) → verfolgt (Zeiger gedrückt) → ziehend (nach kSchwelle Einheiten,
// gefangen, SwipeStarted) → geschlossen beim Loslassen oder verlorenen Fang (SwipeEnded). Ein
// Druck, während ein Zeiger nur verfolgt wird (sein Loslassen ausserhalb kam nie an, denn vor dem
// Ziehen fängt die Ansicht nicht), beginnt von vorn.
//
// Die Streifen sind die ersten zwei visuellen Kinder, vor der Wurzel der Vorlage.

#include <cstdint>
#include <memory>

#include "base/Ereignis.h"
#include "ui/controls/items/Wischmenue.h"
#include "ui/core/CancelEventArgs.h"
#include "ui/core/ContentControl.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {

// Die Aktionen einer Seite; das System legt keine an.
class SwipeItem : public VelmorObject {
  VELMOR_TYP()
};

class SwipeItems : public VelmorObject {
  VELMOR_TYP()
};

using SwipeItemsRef = Ref<SwipeItems>;

extern template class VelmorProperty<SwipeItemsRef>;
extern template class Wertspeicher<SwipeItemsRef>;

class SwipeView : public ContentControl {
  VELMOR_TYP()
 public:
  static constexpr double kSchwelle = 8;

  static inline const VelmorProperty<SwipeItemsRef>* LeftItemsProperty;
  static inline const VelmorProperty<SwipeItemsRef>* RightItemsProperty;
  static inline const VelmorProperty<double>* ThresholdProperty;

  SwipeView();
  void NachDemBau();

  SwipeItemsRef LeftItems() const { return GetValue(LeftItemsProperty); }
  void SetLeftItems(const SwipeItemsRef& w) { SetValue(LeftItemsProperty, w); }
  SwipeItemsRef RightItems() const { return GetValue(RightItemsProperty); }
  void SetRightItems(const SwipeItemsRef& w) { SetValue(RightItemsProperty, w); }
  double Threshold() const { return GetValue(ThresholdProperty); }
  void SetThreshold(double w) { SetValue(ThresholdProperty, w); }

  base::Abonnierbar<SwipeView&, const EventArgs&>& SwipeStarted() noexcept { return gestartet_; }
  base::Abonnierbar<SwipeView&, const EventArgs&>& SwipeEnded() noexcept { return beendet_; }

  void Baue();

  double Versatz() const noexcept { return versatz_; }
  bool Verfolgt() const noexcept { return verfolgt_ != 0; }
  bool Zieht() const noexcept { return zieht_ != 0; }
  const Ref<StackPanel>& LinkerStreifen() const noexcept { return links_; }
  const Ref<StackPanel>& RechterStreifen() const noexcept { return rechts_; }
  IWischmenue* Menue() const noexcept { return menue_.get(); }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();
  void Setze(double versatz);
  void Gedrueckt(PointerEventArgs& e);
  void Bewegt(PointerEventArgs& e);
  void Losgelassen(PointerEventArgs& e);
  void FangVerloren(PointerEventArgs& e);
  bool ImStreifen(const Ref<VelmorObject>& quelle) const;
  void Ende();

  Ref<StackPanel> links_, rechts_;
  std::unique_ptr<IWischmenue> menue_;
  base::Ereignis<SwipeView&, const EventArgs&> gestartet_, beendet_;
  double startVersatz_ = 0;
  double versatz_ = 0;
  std::uint8_t verfolgt_ = 0;
  std::uint32_t zeiger_ = 0;
  double druckX_ = 0, druckY_ = 0;
  std::uint8_t zieht_ = 0;
};

}  // namespace velmor::ui
