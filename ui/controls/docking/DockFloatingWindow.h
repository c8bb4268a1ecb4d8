#pragma once

// Ein schwebendes Fenster des Verwalters: Titelleiste mit dem Titel des gewählten Inhalts, Knöpfe
// zum Zurückdocken und Schliessen, darunter seine eigene Gruppe. Eingebettet liegt es in der
// Schwebeebene des Verwalters; es wird an der Titelleiste verschoben und an den Kanten (6 Pixel)
// in der Grösse gezogen, nie kleiner als 160 × 100. Ein Doppelklick auf die Titelleiste dockt es
// zurück. FloatingBounds steht in den Koordinaten des Verwalters.

#include <cstdint>
#include <limits>

#include "base/Ereignis.h"
#include "ui/core/Control.h"

namespace velmor::ui {

class Border;
class Button;
class DockManager;
class DockTabGroup;
class TextBlock;

class DockFloatingWindow : public Control {
  VELMOR_TYP()
 public:
  static constexpr double kMindestbreite = 160;
  static constexpr double kMindesthoehe = 100;
  // Die Breite der Kanten, an denen gezogen wird.
  static constexpr double kKante = 6;
  enum Kanten : std::uint8_t { Links = 1, Oben = 2, Rechts = 4, Unten = 8 };

  static inline const VelmorProperty<graphics::Rect>* FloatingBoundsProperty;
  static inline const VelmorProperty<bool>* IsActiveProperty;

  DockFloatingWindow(const Ref<DockManager>& verwalter, const Ref<DockTabGroup>& gruppe, double x, double y,
                     double breite, double hoehe);
  ~DockFloatingWindow() override;

  graphics::Rect FloatingBounds() const { return GetValue(FloatingBoundsProperty); }
  void SetFloatingBounds(const graphics::Rect& r) { SetValue(FloatingBoundsProperty, r, Vorrang::Lokal); }
  bool IsActive() const { return GetValue(IsActiveProperty); }
  std::string Title() const;
  Ref<DockManager> Manager() const noexcept { return verwalter_.lock(); }
  const Ref<DockTabGroup>& Gruppe() const noexcept { return gruppe_; }
  // Das native Fenster, das dieses trägt; nichts, solange es eingebettet ist.
  const Ref<VelmorObject>& Nativ() const noexcept { return nativ_; }
  void SetNativ(const Ref<VelmorObject>& nativ);
  // Löst das native Fenster ohne die Folgen von SetNativ.
  void VergissNativ() noexcept { nativ_.reset(); }

  void ZeigeTitelleiste();
  void Aktualisiere();
  void SchliessenGeklickt(VelmorObject& sender, RoutedEventArgs& e);
  void ZurueckGeklickt(VelmorObject& sender, RoutedEventArgs& e);

  std::uint8_t KantenBei(double x, double y) const;
  static graphics::Rect Gezogen(std::uint8_t kanten, const graphics::Rect& lage, double dx, double dy);
  static bool Innerhalb(const Visual* quelle, const Visual* element);

 protected:
  bool HitTestCore(double x, double y) override;
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;

 private:
  static void Einrichten();
  void Gedrueckt(PointerEventArgs& e);
  void Bewegt(PointerEventArgs& e);
  RoutedEventHandler<RoutedEventArgs> SchliessHandler();
  RoutedEventHandler<RoutedEventArgs> ZurueckHandler();

  Schwach<DockManager> verwalter_;
  Ref<Border> titelleiste_;
  Ref<Border> inhalt_;
  Ref<TextBlock> titel_;
  Ref<Button> schliessen_;
  Ref<Button> andocken_;
  Ref<DockTabGroup> gruppe_;
  Ref<VelmorObject> nativ_;
  std::int64_t letzterDruck_ = std::numeric_limits<std::int64_t>::min();
  double druckX_ = 0;
  double druckY_ = 0;
  base::Abonnement wahlAbo_;
};

}  // namespace velmor::ui
