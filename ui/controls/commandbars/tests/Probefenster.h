/*
 * Drives controls as a user would: the given content sits under a window root, and pointer and key
 * events reach it through the input manager. Each pointer or key call lays out before and after
 * its event, so a test reads settled positions. Zeit rises by one per event, and a test can add to
 * it to put a pause between clicks.
 */
#pragma once

// Ein Fenster für die Tests der Leisten: Wurzel um einen gegebenen Inhalt, Eingabeverwaltung,
// Zeiger und Tasten durch sie, ein Layout in fester Grösse.

#include <cstdint>

#include "ui/controls/text/Textanzeige.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/UIElement.h"

namespace velmor::ui::test {

struct Probefenster {
  double B = 600, H = 400;
  Ref<UIElement> Inhalt;
  Ref<Fensterwurzel> W;
  EingabeVerwaltung V;
  std::int64_t Zeit = 1000;

  // Members are built in declaration order: Inhalt first, since W is made from it and V from W.
  explicit Probefenster(Ref<UIElement> inhalt)
      : Inhalt((Textanzeige::TrageEin(), std::move(inhalt))), W(Fensterwurzel::Erzeuge(Inhalt)), V(W) {}

  void Layout() { LayoutManager::Aktualisiere(W.get(), B, H); }
  UIElement* Fokus() const { return V.Fokus(); }

  static graphics::Point Mitte(const Visual& v) {
    const graphics::Rect r =
        Visual::Transformiere(v.LokalZuWurzel(), graphics::Rect{0, 0, v.Lage().Width, v.Lage().Height});
    return {r.X + r.Width / 2, r.Y + r.Height / 2};
  }
  bool Zeiger(EingabeArt art, graphics::Point p, ZeigerTasten taste = ZeigerTasten::Links,
              ZeigerArt zart = ZeigerArt::Maus) {
    Layout();
    const ZeigerTasten tasten = art == EingabeArt::ZeigerGedrueckt ? taste : ZeigerTasten::Keine;
    const ZeigerTasten geaendert = art == EingabeArt::ZeigerBewegt ? ZeigerTasten::Keine : taste;
    const bool r = V.Verarbeite(
        EingabeEreignis::Zeiger(art, 1, zart, tasten, geaendert, ModifierKeys::None, Zeit++, p.X, p.Y, 0.5f));
    Layout();
    return r;
  }
  // The centre is computed before Zeiger lays out, so v needs an earlier layout. It is computed
  // again for the release because the press may have moved v.
  void Klick(const Visual& v, ZeigerTasten t = ZeigerTasten::Links, ZeigerArt zart = ZeigerArt::Maus) {
    Zeiger(EingabeArt::ZeigerGedrueckt, Mitte(v), t, zart);
    Zeiger(EingabeArt::ZeigerLosgelassen, Mitte(v), t, zart);
  }
  // Returns whether the press was handled; the result of the release is dropped.
  bool Taste(Key k, ModifierKeys m = ModifierKeys::None) {
    Layout();
    const bool r = V.Verarbeite(EingabeEreignis::Taste(true, k, m, false, Zeit++));
    V.Verarbeite(EingabeEreignis::Taste(false, k, m, false, Zeit++));
    Layout();
    return r;
  }
};

}  // namespace velmor::ui::test
