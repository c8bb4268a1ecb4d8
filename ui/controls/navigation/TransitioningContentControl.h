#pragma once

// Ein Inhaltssteuerelement, das bei jedem Wechsel von Content vom alten zum neuen Inhalt übergeht:
// Überblenden, Schieben oder die geteilte Achse (ein kurzes Schieben mit Blende), auf dem Bildtakt
// des Fensters. Zwei Presenter wechseln sich ab; der hereinkommende liegt oben. Der erste Inhalt,
// ein Fenster ohne Eingabeverwaltung, die Dauer 0 und reduzierte Bewegung wechseln sofort.

#include <cstdint>
#include <iterator>
#include <string_view>

#include "base/DateTime.h"
#include "ui/core/ContentControl.h"
#include "ui/core/TaktTeilnehmer.h"

namespace velmor::ui {

class ContentPresenter;
class EingabeVerwaltung;

enum class UebergangsArt : std::uint8_t { Keiner = 0, Ueberblenden = 1, Schieben = 2, GeteilteAchse = 3 };
enum class UebergangsRichtung : std::uint8_t { Links = 0, Rechts = 1, Oben = 2, Unten = 3 };

constexpr std::string_view ArtName(UebergangsArt) noexcept {
  return "UebergangsArt";
}
constexpr std::string_view MitgliedsName(UebergangsArt w) noexcept {
  constexpr std::string_view namen[] = {"Keiner", "Ueberblenden", "Schieben", "GeteilteAchse"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}
constexpr std::string_view ArtName(UebergangsRichtung) noexcept {
  return "UebergangsRichtung";
}
constexpr std::string_view MitgliedsName(UebergangsRichtung w) noexcept {
  constexpr std::string_view namen[] = {"Links", "Rechts", "Oben", "Unten"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

extern template class VelmorProperty<UebergangsArt>;
extern template class Wertspeicher<UebergangsArt>;
extern template class VelmorProperty<UebergangsRichtung>;
extern template class Wertspeicher<UebergangsRichtung>;

class TransitioningContentControl : public ContentControl, public ITaktTeilnehmer {
  VELMOR_TYP()
 public:
  static constexpr std::int32_t kStillstand = 16;
  static constexpr double kAchse = 30;

  static inline const VelmorProperty<UebergangsArt>* UebergangProperty;
  static inline const VelmorProperty<UebergangsRichtung>* RichtungProperty;
  static inline const VelmorProperty<bool>* IsTransitionReversedProperty;
  static inline const VelmorProperty<base::TimeSpan>* DauerProperty;
  static inline const RoutedEvent<RoutedEventArgs>* UebergangBeendetEvent;

  TransitioningContentControl();

  UebergangsArt Uebergang() const { return GetValue(UebergangProperty); }
  void SetUebergang(UebergangsArt w) { SetValue(UebergangProperty, w); }
  UebergangsRichtung Richtung() const { return GetValue(RichtungProperty); }
  void SetRichtung(UebergangsRichtung w) { SetValue(RichtungProperty, w); }
  bool IsTransitionReversed() const { return GetValue(IsTransitionReversedProperty); }
  void SetIsTransitionReversed(bool w) { SetValue(IsTransitionReversedProperty, w); }
  base::TimeSpan Dauer() const { return GetValue(DauerProperty); }
  void SetDauer(base::TimeSpan w) { SetValue(DauerProperty, w); }

  // Beendet einen laufenden Übergang sofort; mit ereignis meldet es UebergangBeendet.
  void BeendeSofort(bool ereignis = true);
  bool Laeuft() const noexcept { return laeuft_; }
  // Die beiden Presenter; der jetzige zeigt den aktuellen Inhalt.
  const Ref<ContentPresenter>& Jetziger() const noexcept { return jetzt_ == 0 ? a_ : b_; }
  const Ref<ContentPresenter>& Anderer() const noexcept { return jetzt_ == 0 ? b_ : a_; }

  bool Takt(std::int64_t jetzt) override;

 protected:
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;
  void OnContentChanged(const Ref<VelmorObject>& neu) override;

 private:
  static void Einrichten();
  static Ref<FrameworkElement> Aufbau(TransitioningContentControl& c, VorlagenKontext& k);
  void Stelle(double p);

  Ref<ContentPresenter> a_, b_;
  int jetzt_ = 0;
  bool laeuft_ = false;
  UebergangsArt art_ = UebergangsArt::Keiner;
  UebergangsRichtung richtung_ = UebergangsRichtung::Links;
  std::int64_t dauer_ = 0;
  bool ersterTakt_ = false;
  std::int64_t startZeit_ = 0;
  std::int32_t stillstand_ = 0;
  EingabeVerwaltung* verwaltung_ = nullptr;
};

}  // namespace velmor::ui
