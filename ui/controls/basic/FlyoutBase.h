#pragma once

// Die Grundlage der Flyouts: ein Eigenschaftsobjekt, kein Element, das eine Fläche neben einem
// Ziel auf der Überlagerungsebene zeigt. Ein Flyout hängt an beliebigen Elementen (an Knöpfen als
// Flyout, an jedem Element als ContextFlyout) und lässt sich nacheinander an verschiedenen Zielen
// zeigen. Es führt den Zustand IsOpen, löst Opening, Opened, Closing und Closed aus, gibt den Fokus
// ans Ziel zurück, wenn er in der Fläche war, und rechnet die Lage.
//
// Was die Fläche ist, bestimmen die Unterklassen: Flyout zeigt ein Element in einem Rahmen (über
// dieser Bibliothek, bei den Menüs), das Menü-Flyout ein Menü. Das Ziel hält das Flyout nur
// schwach; das Flyout hält seinen Eintrag nur, solange er offen ist.

#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "base/Ereignis.h"
#include "graphics/Rect.h"
#include "ui/controls/basic/Knopftypen.h"
#include "ui/core/CancelEventArgs.h"
#include "ui/core/ResourceDictionary.h"
#include "ui/core/Thickness.h"
#include "ui/core/VelmorObject.h"

namespace velmor::ui {

class Border;
class UIElement;
class Visual;

enum class FlyoutPlacementMode : std::uint8_t {
  Auto = 0,
  Top = 1,
  Bottom = 2,
  Left = 3,
  Right = 4,
  Full = 5
};

constexpr std::string_view ArtName(FlyoutPlacementMode) noexcept {
  return "FlyoutPlacementMode";
}
constexpr std::string_view MitgliedsName(FlyoutPlacementMode w) noexcept {
  constexpr std::string_view namen[] = {"Auto", "Top", "Bottom", "Left", "Right", "Full"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

class FlyoutBase : public VelmorObject {
  VELMOR_TYP()
 public:
  // Der Überlagerungseintrag eines offenen Flyout; gebaut bei den Menüs.
  class FlyoutEintrag;

  // Abstand zwischen Ziel und Fläche.
  static constexpr double kAbstand = 4;

  static inline const VelmorProperty<FlyoutPlacementMode>* PlacementProperty;
  static inline const VelmorPropertyKey<bool>* IsOpenPropertyKey;
  static inline const VelmorProperty<bool>* IsOpenProperty;
  static inline const VelmorProperty<FlyoutRef>* ContextFlyoutProperty;

  // Die Schlüssel der Fläche; das eingebaute Thema trägt sie ein. Ohne sie, oder ohne Wert unter
  // ihnen: kein Pinsel, Ecken 8, unten 1 breit.
  static inline const RessourcenSchluessel<PinselRef>* FlaecheSchluessel = nullptr;
  static inline const RessourcenSchluessel<PinselRef>* RandSchluessel = nullptr;
  static inline const RessourcenSchluessel<ui::CornerRadius>* RadiusSchluessel = nullptr;
  static inline const RessourcenSchluessel<bool>* SchattenSchluessel = nullptr;

  FlyoutPlacementMode Placement() const { return GetValue(PlacementProperty); }
  void SetPlacement(FlyoutPlacementMode w) { SetValue(PlacementProperty, w); }
  bool IsOpen() const { return GetValue(IsOpenProperty); }

  // ArgumentNullFehler „element“.
  static void SetContextFlyout(UIElement* element, const FlyoutRef& flyout);
  static FlyoutRef GetContextFlyout(const UIElement& element);

  // Zeigt das Flyout am Ziel, mit der linken oberen Ecke am Punkt (Wurzelkoordinaten), wenn einer
  // gegeben ist. ArgumentNullFehler „ziel“.
  void ZeigeAn(UIElement* ziel, std::optional<graphics::Point> punkt = std::nullopt);
  void Schliesse(bool fokusZurueck, bool abbrechbar);
  // Die Fläche ging von selbst zu (ein Menü schloss sich): ohne Closing.
  void SelbstGeschlossen();

  // Die linke obere Ecke der Fläche auf der Ebene, ungespiegelt; die Ebene klemmt und spiegelt.
  graphics::Point Lage(double breite, double hoehe, double kindBreite, double kindHoehe) const;
  // Schreibt Hintergrund, Rand, Ecken und Randbreiten aus den Ressourcen des Ziels an die Fläche.
  static void GestalteFlaeche(Border& flaeche, UIElement& ziel);
  // Ob der Tastaturfokus im Fenster des Ziels auf dem Behälter oder darin liegt.
  static bool FokusIn(const Visual* behaelter, const UIElement* ziel);

  Ref<UIElement> Ziel() const { return ziel_.lock(); }
  const std::optional<graphics::Point>& Punkt() const noexcept { return punkt_; }

  base::Abonnierbar<FlyoutBase&, EventArgs&>& Opening() noexcept { return opening_; }
  base::Abonnierbar<FlyoutBase&, EventArgs&>& Opened() noexcept { return opened_; }
  base::Abonnierbar<FlyoutBase&, CancelEventArgs&>& Closing() noexcept { return closing_; }
  base::Abonnierbar<FlyoutBase&, EventArgs&>& Closed() noexcept { return closed_; }

 protected:
  // Legt die Fläche auf die Ebene des Ziels; true, wenn sie offen ist. Die Grundlage hat keine.
  virtual bool OeffneAn(UIElement& ziel, std::optional<graphics::Point> punkt);
  // Worin der Fokus liegen muss, damit das Schliessen ihn ans Ziel zurückgibt.
  virtual const Visual* Behaelter() const { return nullptr; }
  // Nimmt die Fläche von der Ebene.
  virtual void SchliesseInhalt() {}

 private:
  static void Einrichten();

  Schwach<UIElement> ziel_;
  std::optional<graphics::Point> punkt_;
  base::Ereignis<FlyoutBase&, EventArgs&> opening_, opened_, closed_;
  base::Ereignis<FlyoutBase&, CancelEventArgs&> closing_;
};

extern template class VelmorProperty<FlyoutPlacementMode>;
extern template class Wertspeicher<FlyoutPlacementMode>;

}  // namespace velmor::ui
