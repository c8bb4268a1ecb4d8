#pragma once

// Was Zeit- und Datumszeitwähler teilen: die Ortszeit mit dem Rückfall auf die Uhr des Systems,
// der Text der Segmente mit Obergrenze, die Suche des Fokus im Inhalt einer Klappe.

#include <cstddef>
#include <string>

#include "base/DateTime.h"
#include "ui/controls/calendar/Calendar.h"

namespace velmor::ui {

class Segmentfeld;
class UIElement;
class Visual;

// Die Ortszeit aus der Uhr des Kalenderdienstes. Lässt sie sich nicht bestimmen, geht ein Fehler
// an Anwendung::MeldeAusnahme; nimmt ihn dort jemand an, gilt die Ortszeit der Systemuhr, sonst
// wird er geworfen.
base::DateTime Ortszeit();

// Die Texte der Segmente der Reihe nach, höchstens hoechstens UTF-16-Einheiten: das Anhängen
// endet vor dem ersten Text, der die Grenze überschritte.
std::string Segmenttext(const Segmentfeld& feld, std::size_t hoechstens);

// Liegt element in inhalt oder darunter (höchstens 1024 Eltern weit gesucht)?
bool LiegtIn(const UIElement* element, const Visual* inhalt) noexcept;

// Eine Vorlage ohne Besitz (sie lebt für die Dauer des Prozesses).
inline KalenderformatRef Vorlagenref(const Kalenderformat& f) {
  return KalenderformatRef(KalenderformatRef(), &f);
}

}  // namespace velmor::ui
