#pragma once

// Die Argumente der Eingabeereignisse. Die Eingabeverwaltung hält sie zur Wiederverwendung (Zeiger
// aus einem Stapel je Schachtelungsstufe, die übrigen je Art eines), deshalb sind es schlichte
// Felder, die sie vor jedem Auslösen neu setzt.

#include <cstdint>
#include <string>

#include "graphics/Rect.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/RoutedEvent.h"

namespace velmor::ui {

class Visual;

class PointerEventArgs : public RoutedEventArgs {
 public:
  using RoutedEventArgs::RoutedEventArgs;

  ::velmor::ui::ZeigerArt ZeigerArt = ZeigerArt::Maus;
  ZeigerTasten Tasten = ZeigerTasten::Keine;
  ZeigerTasten GeaenderteTaste = ZeigerTasten::Keine;
  std::uint32_t ZeigerId = 0;
  std::int64_t Zeit = 0;
  float Druck = 0;
  ModifierKeys Modifikatoren = ModifierKeys::None;
  graphics::Point Position;  // in den Koordinaten der Wurzel

  void Uebernimm(const EingabeEreignis& e) noexcept;
  // Die Position im Raum des Elements; (NaN, NaN), wenn seine Kette nicht umkehrbar ist.
  graphics::Point PositionIn(const Visual* element) const;
};

class PointerWheelEventArgs : public PointerEventArgs {
 public:
  using PointerEventArgs::PointerEventArgs;
  double RadX = 0;
  double RadY = 0;
};

class KeyEventArgs : public RoutedEventArgs {
 public:
  using RoutedEventArgs::RoutedEventArgs;
  ::velmor::ui::Key Key = Key::None;
  ModifierKeys Modifikatoren = ModifierKeys::None;
  bool Wiederholung = false;
  std::int64_t Zeit = 0;
};

class TextInputEventArgs : public RoutedEventArgs {
 public:
  using RoutedEventArgs::RoutedEventArgs;
  std::int32_t Zeichen = 0;
  ModifierKeys Modifikatoren = ModifierKeys::None;
  std::int64_t Zeit = 0;
};

enum class KompositionsPhase : std::uint8_t { Beginn = 0, Aenderung = 1, Ende = 2 };

class TextCompositionEventArgs : public RoutedEventArgs {
 public:
  using RoutedEventArgs::RoutedEventArgs;
  KompositionsPhase Phase = KompositionsPhase::Beginn;
  std::string Text;
  std::int32_t Cursor = 0;  // in UTF-16-Einheiten
  std::int64_t Zeit = 0;
};

}  // namespace velmor::ui
