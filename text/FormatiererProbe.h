#pragma once

// Für Vergleichstests: schaltet die schnellen Wege von TextFormatierer ab (behaltene Arbeitsfelder,
// beim Messen geformte Läufe für das Bauen der Zeilen, Clustertexte ohne Sortieren). Nur für den
// rufenden Thread.

namespace velmor::text::probe {

bool& FormatiererEinfach();

}  // namespace velmor::text::probe
