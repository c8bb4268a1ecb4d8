#pragma once

// Ein Knopf, der beim Drücken einmal klickt und dann weiter, solange er gedrückt bleibt: zuerst
// Delay Millisekunden nach dem ersten Bild, dann alle Interval Millisekunden. Er hat keinen Timer:
// er läuft auf dem Bildtakt seines Fensters und zählt die Zeit an den Bildern, die der Host
// liefert. Höchstens vier Klicks je Bild, so dass ein blockierter UI-Thread keinen Schwall auslöst;
// kein Takt legt Speicher an.

#include <cstdint>

#include "ui/controls/basic/ButtonBase.h"
#include "ui/core/TaktTeilnehmer.h"

namespace velmor::ui {

class RepeatButton : public ButtonBase, public ITaktTeilnehmer {
  VELMOR_TYP()
 public:
  static constexpr std::int32_t kMaxVerzoegerung = 60000;
  static constexpr std::int32_t kMaxKlicksJeBild = 4;

  static inline const VelmorProperty<std::int32_t>* DelayProperty;
  static inline const VelmorProperty<std::int32_t>* IntervalProperty;

  std::int32_t Delay() const { return GetValue(DelayProperty); }
  void SetDelay(std::int32_t w) { SetValue(DelayProperty, w); }
  std::int32_t Interval() const { return GetValue(IntervalProperty); }
  void SetInterval(std::int32_t w) { SetValue(IntervalProperty, w); }

  // Scharf stellen und beim Bildtakt des Fensters anmelden; ohne Eingabeverwaltung nur scharf.
  void Starte();
  bool Takt(std::int64_t zeit) override;
  void OnClick() override;

  bool Laeuft() const noexcept { return laeuft_; }

 protected:
  void OnIsPressedChanged(bool neu) override;

 private:
  static void Einrichten();

  std::int64_t startZeit_ = -1;
  std::int64_t naechsterKlick_ = 0;
  bool laeuft_ = false;
};

}  // namespace velmor::ui
