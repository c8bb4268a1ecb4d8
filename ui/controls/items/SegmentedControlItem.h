#pragma once

// Ein Segment des Segmentfelds: Sinnbild und Inhalt in einem Rahmen. Seine Lage in der Reihe
// (SegmentLage) lässt das Thema die Enden anders formen als die Fugen; IsPressed zeigt den Druck.
// Ein Segment ohne jeden Namen meldet das einmal beim ersten Zeichnen und arbeitet weiter.

#include <cstdint>
#include <functional>
#include <iterator>
#include <string_view>

#include "ui/core/ContentControl.h"

namespace velmor::ui {

class SegmentedControl;

enum class SegmentLage : std::uint8_t { Einzeln = 0, Erstes = 1, Mitte = 2, Letztes = 3 };

constexpr std::string_view ArtName(SegmentLage) noexcept {
  return "SegmentLage";
}
constexpr std::string_view MitgliedsName(SegmentLage w) noexcept {
  constexpr std::string_view namen[] = {"Einzeln", "Erstes", "Mitte", "Letztes"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

class SegmentedControlItem : public ContentControl {
  VELMOR_TYP()
 public:
  static constexpr const char* kOhneNamen =
      "Ein Segment nur mit Symbol braucht einen Namen (Automation.Name) für den Bildschirmleser.";

  static inline const VelmorProperty<GeometrieRef>* IconProperty;
  static inline const VelmorPropertyKey<SegmentLage>* LagePropertyKey;
  static inline const VelmorProperty<SegmentLage>* LageProperty;
  static inline const VelmorPropertyKey<bool>* IsPressedPropertyKey;
  static inline const VelmorProperty<bool>* IsPressedProperty;

  // Der Peer der Barrierefreiheit (SegmentedControlItemAutomationPeer), eingetragen von ihrer
  // Bibliothek; ohne Eintrag der Peer des Elements.
  using Peerbauer = std::function<Ref<AutomationPeer>(SegmentedControlItem&)>;
  static Peerbauer& PeerHaken();

  SegmentedControlItem();
  void NachDemBau();

  GeometrieRef Icon() const { return GetValue(IconProperty); }
  void SetIcon(const GeometrieRef& w) { SetValue(IconProperty, w); }
  SegmentLage Lage() const { return GetValue(LageProperty); }
  bool IsPressed() const { return GetValue(IsPressedProperty); }

  Ref<SegmentedControl> Besitzer() const noexcept { return besitzer_.lock(); }
  void SetzeBesitzer(const Ref<SegmentedControl>& besitzer) noexcept { besitzer_ = besitzer; }
  void VergissBesitzer() noexcept { besitzer_.reset(); }
  void SetzeLage(SegmentLage lage);
  void SetzeGedrueckt(bool wert);
  bool MitHaken() const;
  bool HatNamen() const;
  void AuswahlGesetzt();

  static Ref<FrameworkElement> Baue(VorlagenKontext* k);

 protected:
  void OnRender(graphics::DrawingContext& kontext) override;
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  ControlTemplateRef StandardVorlage() const override;

 private:
  static void Einrichten();

  Schwach<SegmentedControl> besitzer_;
  bool namensPruefung_ = false;
};

extern template class VelmorProperty<SegmentLage>;
extern template class Wertspeicher<SegmentLage>;

}  // namespace velmor::ui
