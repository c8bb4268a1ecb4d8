#pragma once

// Für Vergleichstests: false lässt OverlayEbene::PlatziereAlle die vorgemerkten Einträge platzieren,
// ohne ihre Zeilen vorher zu holen (die gerade Form); true holt sie Stufe für Stufe vor.

namespace velmor::ui {

extern bool overlayVorholen;

}  // namespace velmor::ui
