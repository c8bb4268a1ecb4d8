#pragma once

// Ein Probefenster mit Fingern zu gesetzten Zeiten und Bildern zu gesetzten Zeiten: Züge gehen
// durch die Eingabeverwaltung und den Gestenverfolger der Wurzel, Bilder durch den Bildtakt.

#include <cstdint>
#include <utility>

#include "ui/controls/commandbars/tests/Probefenster.h"

namespace velmor::ui::test {

struct Gestenprobe : Probefenster {
  using Probefenster::Probefenster;

  bool Finger(EingabeArt art, double x, double y, std::int64_t t, ZeigerArt z = ZeigerArt::Touch) {
    Zeit = t;
    const bool unten = art == EingabeArt::ZeigerGedrueckt || art == EingabeArt::ZeigerBewegt;
    const ZeigerTasten geaendert =
        art == EingabeArt::ZeigerBewegt ? ZeigerTasten::Keine : ZeigerTasten::Links;
    const bool r =
        V.Verarbeite(EingabeEreignis::Zeiger(art, 1, z, unten ? ZeigerTasten::Links : ZeigerTasten::Keine,
                                             geaendert, ModifierKeys::None, t, x, y, 0.5f));
    Layout();
    return r;
  }
  // Ein Zug von (x, y) um (dx, dy) in vier gleichen Schritten zu je schritt ms; losgelassen nach
  // ruhe ms (ab 100 ms Ruhe ohne Geschwindigkeit, also ohne Wurf).
  void Zug(double x, double y, double dx, double dy, std::int64_t t, std::int64_t schritt, std::int64_t ruhe,
           ZeigerArt z = ZeigerArt::Touch) {
    Finger(EingabeArt::ZeigerGedrueckt, x, y, t, z);
    for (int i = 1; i <= 4; ++i)
      Finger(EingabeArt::ZeigerBewegt, x + dx * i / 4, y + dy * i / 4, t + schritt * i, z);
    Finger(EingabeArt::ZeigerLosgelassen, x + dx, y + dy, t + schritt * 4 + ruhe, z);
  }
  // Ein Wurf mit 1000 Einheiten je Sekunde: vier Schritte zu 10 Einheiten alle 10 ms in (rx, ry).
  void Wurf(double x, double y, double rx, double ry, std::int64_t t) {
    Finger(EingabeArt::ZeigerGedrueckt, x, y, t);
    for (int i = 1; i <= 4; ++i)
      Finger(EingabeArt::ZeigerBewegt, x + 10 * i * rx, y + 10 * i * ry, t + 10 * i);
    Finger(EingabeArt::ZeigerLosgelassen, x + 40 * rx, y + 40 * ry, t + 45);
  }
  void Bild(std::int64_t t) {
    Zeit = t;
    V.Takt(t);
    Layout();
  }
  bool Zurueck() {
    EingabeEreignis e;
    e.Art = EingabeArt::Zurueck;
    e.Zeit = Zeit++;
    const bool r = V.Verarbeite(e);
    Layout();
    return r;
  }
};

inline double Auslauf(double t) {
  const double r = 1 - t;
  return 1 - r * r * r;
}

}  // namespace velmor::ui::test
