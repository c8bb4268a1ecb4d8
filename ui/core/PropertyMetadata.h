#pragma once

#include <functional>

namespace velmor::ui {

class VelmorObject;

// Die Metadaten einer Eigenschaft; die registrierende Klasse füllt sie einmal, danach ändern sie
// sich nie. Jeder Rückruf darf fehlen.
template <class T>
struct PropertyMetadata {
  T DefaultValue{};
  // Nach jeder Änderung des wirksamen Werts, vor den Abonnenten: (Objekt, alt, neu).
  std::function<void(VelmorObject&, const T&, const T&)> Changed{};
  // Auf den Wert der gewinnenden Stufe angewandt.
  std::function<T(VelmorObject&, const T&)> Coerce{};
  // Weist Werte ab, bevor sie gespeichert werden; gilt auch für Standardwerte.
  std::function<bool(const T&)> Validate{};
  // Der Wert fließt den Vererbungsbaum hinab.
  bool Inherits = false;
  // Ohne gesetzte Stufe wird auch der Standardwert durch Coerce geführt.
  bool CoerceDefault = false;
};

}  // namespace velmor::ui
