#pragma once

// Eine Karte: Inhalt mit wahlweise Kopf und Fuss auf einer gerundeten Fläche mit Schatten, dessen
// Tiefe „Elevation“ folgt (0 bis 5). Eine klickbare Karte nimmt den Fokus, zeigt eine
// Schwebefläche, löst Click bei einem Linksklick (Loslassen in der Karte) oder bei Enter und
// Leertaste aus und gibt sich der Hilfstechnik als Schaltfläche.

#include <array>
#include <cstdint>

#include "ui/core/ContentControl.h"

namespace velmor::ui {

class Card : public ContentControl {
  VELMOR_TYP()
 public:
  static inline const RoutedEvent<RoutedEventArgs>* ClickEvent;
  static inline const VelmorProperty<Ref<VelmorObject>>* HeaderProperty;
  static inline const VelmorProperty<Ref<VelmorObject>>* FooterProperty;
  static inline const VelmorProperty<std::int32_t>* ElevationProperty;
  static inline const VelmorProperty<bool>* IsClickableProperty;

  static constexpr std::int32_t kMaxElevation = 5;
  static constexpr std::uint8_t kSchattenAlphaJeStufe = 14;

  Card();

  Ref<VelmorObject> Header() const { return GetValue(HeaderProperty); }
  void SetHeader(const Ref<VelmorObject>& w) { SetValue(HeaderProperty, w); }
  Ref<VelmorObject> Footer() const { return GetValue(FooterProperty); }
  void SetFooter(const Ref<VelmorObject>& w) { SetValue(FooterProperty, w); }
  std::int32_t Elevation() const { return GetValue(ElevationProperty); }
  void SetElevation(std::int32_t w) { SetValue(ElevationProperty, w); }
  bool IsClickable() const { return GetValue(IsClickableProperty); }
  void SetIsClickable(bool w) { SetValue(IsClickableProperty, w); }

  // Der Schatten einer Stufe (auf 0 bis 5 begrenzt): Schwarz mit Deckkraft 14 je Stufe.
  static const PinselRef& Schatten(std::int32_t stufe);
  // Die Fläche und der Rand, wie die eingebaute Vorlage sie wählt.
  PinselRef Flaeche() const;
  PinselRef Rand() const;

  virtual void OnClick();
  void KlickbarGeaendert();
  void Gedrueckt(PointerEventArgs& e);
  void Losgelassen(PointerEventArgs& e);
  void FangVerloren(PointerEventArgs& e);
  void Taste(KeyEventArgs& e);

  bool DruckLaeuft() const noexcept { return gedrueckt_; }

 protected:
  ControlTemplateRef StandardVorlage() const override;

 private:
  static void Einrichten();

  bool gedrueckt_ = false;
  std::uint32_t zeigerId_ = 0;
};

}  // namespace velmor::ui
