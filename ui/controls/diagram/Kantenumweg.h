#pragma once

// Der Umweg einer rechtwinkligen Kante um Hindernisse: eine A*-Suche über ein dünnes Gitter aus den
// um 8 vergrösserten Kästen, Kosten Weglänge plus 30 je Knick. Zustände merken die Richtung des
// letzten Zugs; die offene Schlange ist ein vierstelliger Min-Heap mit festen Regeln bei Gleichstand,
// damit unter gleich billigen Wegen immer derselbe gefunden wird.

#include <span>
#include <vector>

#include "ui/controls/diagram/Kantenweg.h"

namespace velmor::ui::Kantenumweg {

using Kantenweg::Kasten;
using Kantenweg::Punkt;
using Kantenweg::Punkte;

inline constexpr double Rand = 8;           // Abstand des Umwegs zu jedem Kasten
inline constexpr double Stummellaenge = 8;  // erstes und letztes Stück verlassen den Kasten rechtwinklig
inline constexpr double Knickkosten = 30;
inline constexpr double Seitentoleranz = 1e-9;
inline constexpr double Veraltet = 1e-9;

// Vorschlag (a, b, erster und letzter Punkt des schlichten Wegs); true mit dem Umweg in `aus`.
bool Suche(std::span<const Kasten> hindernisse, Punkte& aus, const Kasten& a, const Kasten& b,
           const Punkt& start, const Punkt& ende);

// Der Punkt 8 vor der Seite von r, auf der p liegt (rechts, links, unten, sonst oben).
Punkt Stummel(const Kasten& r, const Punkt& p) noexcept;
// r um 8 auf jeder Seite vergrössert.
Kasten Gross(const Kasten& r) noexcept;
// Liegt p streng im Innern eines Kastens?
bool Innen(std::span<const Kasten> kaesten, const Punkt& p) noexcept;
// Kreuzt die Strecke p–q das Innere eines Kastens? Waagrecht bei gleichem y, sonst senkrecht bei p.x.
bool Gesperrt(std::span<const Kasten> kaesten, const Punkt& p, const Punkt& q) noexcept;
// Manhattan-Abstand als Schätzung zum Ziel.
double Schaetzung(const Punkt& p, const Punkt& ziel) noexcept;
// Hängt p an und hält den Linienzug knapp: gleiche Punkte fallen weg, ein dritter Punkt auf derselben
// Geraden ersetzt den letzten.
void Fuege(Punkte& weg, const Punkt& p);

}  // namespace velmor::ui::Kantenumweg
