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
  // Für vererbende Eigenschaften: gibt den Wert wert des Elters eltern an das Vererbungskind kind
  // weiter, ohne den allgemeinen Weg über Stufe, Coerce und Änderungsrückruf, und mit genau dessen
  // Wirkung; false, wenn es das für dieses Kind nicht kann (dann geht der allgemeine Weg). Gerufen
  // auf dem Besitzerthread, im Abschnitt und unter der Fehlerbehandlung der Weitergabe des Elters.
  bool (*Weitergabe)(VelmorObject& eltern, VelmorObject& kind, const T& wert, std::int32_t tiefe) = nullptr;
};

}  // namespace velmor::ui
