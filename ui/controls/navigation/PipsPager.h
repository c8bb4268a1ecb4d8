#pragma once

// Eine knappe Seitenanzeige: eine Reihe Punkte fester Grösse, der gewählte gross und voll, die
// anderen klein und blass, höchstens MaxVisiblePips in einem Fenster, das der gewählten Seite folgt.
// Mit einem Ziel (einem Selector) folgt der Pager dessen Elementzahl und Auswahl, und ein Klick
// oder Links und Rechts wählen im Ziel. SelectedPageIndex wird nicht gezwungen.

#include <cstdint>

#include "base/Ereignis.h"
#include "ui/controls/navigation/Blasspinsel.h"
#include "ui/core/Control.h"

namespace velmor::ui {

class KeyEventArgs;
class PointerEventArgs;
class Selector;
class SelectionChangedEventArgs;

class PipsPager : public Control {
  VELMOR_TYP()
 public:
  static constexpr double kZelle = 12;
  static constexpr double kHoehe = 18;
  static constexpr double kGross = 10;
  static constexpr double kKlein = 6;

  static inline const VelmorProperty<std::int32_t>* NumberOfPagesProperty;
  static inline const VelmorProperty<std::int32_t>* SelectedPageIndexProperty;
  static inline const VelmorProperty<std::int32_t>* MaxVisiblePipsProperty;

  PipsPager();
  void NachDemBau();

  std::int32_t NumberOfPages() const { return GetValue(NumberOfPagesProperty); }
  void SetNumberOfPages(std::int32_t w) { SetValue(NumberOfPagesProperty, w); }
  std::int32_t SelectedPageIndex() const { return GetValue(SelectedPageIndexProperty); }
  void SetSelectedPageIndex(std::int32_t w) { SetValue(SelectedPageIndexProperty, w); }
  std::int32_t MaxVisiblePips() const { return GetValue(MaxVisiblePipsProperty); }
  void SetMaxVisiblePips(std::int32_t w) { SetValue(MaxVisiblePipsProperty, w); }

  Ref<Selector> Ziel() const { return ziel_.lock(); }
  void SetZiel(const Ref<Selector>& ziel);

  std::int32_t Sichtbar() const;
  std::int32_t ErsterSichtbarer() const;
  std::int32_t PunktBei(double x) const;
  PinselRef Blass(const PinselRef& vordergrund) { return blass_.Von(vordergrund); }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  void OnRender(graphics::DrawingContext& kontext) override;
  bool HitTestCore(double x, double y) override;

 private:
  static void Einrichten();
  static void Druck(VelmorObject& sender, PointerEventArgs& e);
  static void Taste(VelmorObject& sender, KeyEventArgs& e);
  void Neu();
  void Gewaehlt(std::int32_t a);
  // Der Name „Seite … von …“ (leer ohne Seiten); er folgt auch der Seitenzahl.
  void Benenne(std::int32_t a);
  void Uebernimm();
  void AuswahlGeaendert(VelmorObject& sender, SelectionChangedEventArgs& e);
  double Links() const { return (Lage().Width - Sichtbar() * kZelle) / 2; }

  Schwach<Selector> ziel_;
  bool uebernimmt_ = false;
  base::Abonnement elementeAbo_;
  Blasspinsel blass_;
  VelmorObject::Abmeldung<PinselRef> vordergrundAbo_;
};

}  // namespace velmor::ui
