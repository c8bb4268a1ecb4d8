#pragma once

// Der ziehbare Teil der Bereichssteuerelemente und die Basis der Teiler. Ein Druck der linken
// Taste fängt den Zeiger und beginnt ein Ziehen; jede Bewegung meldet den ganzen Weg seit dem
// Druckpunkt (nie den Schritt seit der letzten Bewegung), in Koordinaten der Fensterwurzel. Der
// Griff bewegt sich nicht selbst: wer die Ereignisse behandelt, ändert einen Wert, und das Layout
// setzt ihn neu. Auf jedes DragStarted folgt genau ein DragCompleted, wie auch das Ziehen endet.

#include <cstdint>
#include <memory>

#include "ui/core/Control.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/GeteilteArgumente.h"

namespace velmor::ui {

class ZiehArgs : public RoutedEventArgs {
 public:
  using RoutedEventArgs::RoutedEventArgs;
  ZiehArgs(const ::velmor::ui::RoutedEvent<>* ereignis, double dx, double dy, bool abgebrochen)
      : RoutedEventArgs(ereignis),
        HorizontaleAenderung(dx),
        VertikaleAenderung(dy),
        Abgebrochen(abgebrochen) {}

  double HorizontaleAenderung = 0;
  double VertikaleAenderung = 0;
  // Nur in DragCompleted: abgebrochen oder Fang verloren.
  bool Abgebrochen = false;
};

class Thumb : public Control {
  VELMOR_TYP()
 public:
  static inline const RoutedEvent<ZiehArgs>* DragStartedEvent;
  static inline const RoutedEvent<ZiehArgs>* DragDeltaEvent;
  static inline const RoutedEvent<ZiehArgs>* DragCompletedEvent;
  static inline const VelmorPropertyKey<bool>* IsDraggingPropertyKey;
  static inline const VelmorProperty<bool>* IsDraggingProperty;

  Thumb() = default;

  bool IsDragging() const { return GetValue(IsDraggingProperty); }
  // Beendet ein laufendes Ziehen als abgebrochen; ohne Ziehen nichts.
  void CancelDrag();

 protected:
  ControlTemplateRef StandardVorlage() const override;

 private:
  static void Einrichten();
  static void Gedrueckt(VelmorObject& sender, PointerEventArgs& e);
  static void Bewegt(VelmorObject& sender, PointerEventArgs& e);
  static void Losgelassen(VelmorObject& sender, PointerEventArgs& e);
  static void FangVerloren(VelmorObject& sender, PointerEventArgs& e);
  // Das gemeinsame Ende: IsDragging false, dann DragCompleted mit neuen Argumenten.
  void Beende(bool abgebrochen, double dx, double dy);

  // Einmal angelegt und für jede Bewegung neu gesetzt; nur ein Auslösen, das in einem Handler
  // desselben Ereignisses geschieht, bekommt eigene Argumente.
  GeteilteArgumente<ZiehArgs> deltaArgs_;
  bool zieht_ = false;
  std::uint32_t zeiger_ = 0;
  double druckX_ = 0;
  double druckY_ = 0;
};

}  // namespace velmor::ui
