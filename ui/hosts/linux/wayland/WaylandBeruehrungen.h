#pragma once

// Die Finger auf einem Wayland-Touchgerät: jeder Finger gehört dem Fenster, auf dem er aufsetzte,
// und erscheint dort als Zeiger 100 + id (100 für eine negative id). Höchstens 32 Finger zugleich;
// ein weiterer wird übergangen, und sein Heben sendet nichts. Jedem Heben folgt ein Verlassen, ein
// Abbruch bricht alle Finger ab. Die letzte Lage jedes Fingers steht je Fenster, höchstens 32.

#include <cstdint>
#include <functional>
#include <map>

#include "graphics/Rect.h"
#include "ui/core/EingabeEreignis.h"

namespace velmor::ui {

class WaylandFenster;

class WaylandBeruehrungen {
 public:
  static constexpr std::size_t kMaxFinger = 32;
  static constexpr std::uint32_t kErsteZeigerId = 100;

  // Bekommt jedes Ereignis mit dem Fenster des Fingers; ein Handler kann Fenster schliessen, das
  // Ziel prüft deshalb, ob das Fenster noch lebt.
  using Ziel = std::function<void(WaylandFenster*, const EingabeEreignis&)>;

  // art ist ZeigerGedrueckt, ZeigerBewegt oder ZeigerLosgelassen; fenster gilt nur beim Aufsetzen
  // (nullptr: die Fläche gehört keinem Fenster); beim Heben gilt die Lage nicht.
  void Beruehrung(EingabeArt art, WaylandFenster* fenster, std::int32_t id, double x, double y,
                  ModifierKeys modifikatoren, std::int64_t zeit, const Ziel& gib);
  void Abbruch(ModifierKeys modifikatoren, std::int64_t zeit, const Ziel& gib);
  // Ein Fenster ist fort: seine Finger mit ihm, ohne Ereignis.
  void Entferne(WaylandFenster* fenster);

  static std::uint32_t ZeigerId(std::int32_t id) noexcept;
  std::size_t Anzahl() const noexcept { return beruehrungen.size(); }
  std::size_t Lagen(WaylandFenster* fenster) const noexcept;

 private:
  graphics::Point LetzteLage(WaylandFenster* fenster, std::int32_t id) const noexcept;

  std::map<std::int32_t, WaylandFenster*> beruehrungen;
  std::map<WaylandFenster*, std::map<std::int32_t, graphics::Point>> lagen;
};

}  // namespace velmor::ui
