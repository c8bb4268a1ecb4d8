#pragma once

// Der Schliessknopf eines Chips: ein randloser kleiner Knopf, der Druck und Klick in einer Zone
// von mindestens 24 × 24 Einheiten um seine Mitte nimmt, für einen Finger 48 × 48. Er nimmt nie
// den Fokus; die Tastatur schliesst über den Chip.

#include <functional>

#include "ui/controls/basic/Button.h"

namespace velmor::ui {

class Chip;

class Schliessknopf : public Button {
  VELMOR_TYP()
 public:
  static constexpr double kZone = 24;
  static constexpr double kZoneTouch = 48;

  // Der Peer der Barrierefreiheit (SchliessknopfAutomationPeer), eingetragen von ihrer Bibliothek;
  // ohne Eintrag der Peer des Elements.
  using Peerbauer = std::function<Ref<AutomationPeer>(Schliessknopf&)>;
  static Peerbauer& PeerHaken();

  Schliessknopf();

  Ref<Chip> ChipVon() const noexcept { return chip_.lock(); }
  void SetzeChip(const Ref<Chip>& chip) noexcept { chip_ = chip; }
  // Ob ein Punkt in eigenen Koordinaten in der Zone der Zeigerart liegt.
  bool InZone(ZeigerArt art, double x, double y) const;

 protected:
  bool HitTestCore(double x, double y) override;
  graphics::Rect Trefferbereich() const override;
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  bool ImKlickbereich(ZeigerArt art, double x, double y) override;

 private:
  static const ControlTemplateRef& Vorlage();

  Schwach<Chip> chip_;
};

}  // namespace velmor::ui
