/*
 * Feeds simulated input into a menu tree that sits in a 600 × 400 root. Tests hang their elements
 * below Inhalt and call the pointer, key and text helpers, which build an event, pass it to the
 * input manager and lay out again, so that menus just opened have a position for the next call.
 * Pointer helpers aim at the centre of an element in root coordinates. One running counter stamps
 * the events.
 */
#pragma once

// Ein Fenster für die Menütests: Wurzel mit Eingabeverwaltung, ein Inhalt, Einträge fester Grösse
// und Zeiger- und Tastenereignisse durch die Eingabeverwaltung.

#include <string>
#include <vector>

#include "ui/controls/menus/ContextMenu.h"
#include "ui/controls/menus/Menu.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/UIElement.h"
#include "ui/core/tests/Feld.h"

namespace velmor::ui::test {

// Ein Eintrag 100 × 20 mit Kopf; Kinder kommen in seine Items.
template <class T = MenuItem>
inline Ref<T> Eintrag(const std::string& kopf, std::vector<Ref<VelmorObject>> kinder = {}) {
  // The fixed size makes positions in the tests predictable: three heads in a row take 300 × 20.
  auto e = Neu<T>();
  e->SetHeader(kopf);
  e->SetWidth(100);
  e->SetHeight(20);
  for (auto& k : kinder)
    e->Items().Add(k);
  return e;
}

struct Menuefenster {
  static constexpr double kB = 600, kH = 400;
  Ref<FrameworkElement> Inhalt = Neu<FrameworkElement>();
  // The order of these members matters: the root takes Inhalt and the input manager takes the
  // root.
  Ref<Fensterwurzel> W = Fensterwurzel::Erzeuge(Inhalt);
  EingabeVerwaltung V{W};
  std::int64_t Zeit = 1000;

  Menuefenster() { Textanzeige::TrageEin(); }

  void Layout() { LayoutManager::Aktualisiere(W.get(), kB, kH); }
  UIElement* Fokus() const { return V.Fokus(); }

  static graphics::Point Mitte(const Visual& v) {
    const graphics::Rect r =
        Visual::Transformiere(v.LokalZuWurzel(), graphics::Rect{0, 0, v.Lage().Width, v.Lage().Height});
    return {r.X + r.Width / 2, r.Y + r.Height / 2};
  }
  bool Zeiger(EingabeArt art, graphics::Point p, ZeigerTasten taste = ZeigerTasten::Links,
              ZeigerArt zart = ZeigerArt::Maus, std::uint32_t id = 1) {
    Layout();
    // The first value says which buttons are down after the event, the second which one changed. A
    // left press gives Links and Links, its release Keine and Links, a move Keine twice.
    const ZeigerTasten tasten = art == EingabeArt::ZeigerGedrueckt ? taste : ZeigerTasten::Keine;
    const ZeigerTasten geaendert = art == EingabeArt::ZeigerBewegt ? ZeigerTasten::Keine : taste;
    const bool r = V.Verarbeite(EingabeEreignis::Zeiger(art, id, zart, tasten, geaendert, ModifierKeys::None,
                                                        Zeit++, p.X, p.Y, 0.5f));
    Layout();
    return r;
  }
  bool Druck(const Visual& v, ZeigerTasten t = ZeigerTasten::Links) {
    // The centre is computed before Zeiger runs its own layout, so the layout has to be current
    // here already.
    Layout();
    return Zeiger(EingabeArt::ZeigerGedrueckt, Mitte(v), t);
  }
  bool Los(const Visual& v, ZeigerTasten t = ZeigerTasten::Links) {
    Layout();
    return Zeiger(EingabeArt::ZeigerLosgelassen, Mitte(v), t);
  }
  bool Ueber(const Visual& v) {
    Layout();
    return Zeiger(EingabeArt::ZeigerBewegt, Mitte(v), ZeigerTasten::Keine);
  }
  void Klick(const Visual& v) {
    Druck(v);
    Los(v);
  }
  bool Taste(Key k, ModifierKeys m = ModifierKeys::None, bool wiederholung = false) {
    Layout();
    const bool r = V.Verarbeite(EingabeEreignis::Taste(true, k, m, wiederholung, Zeit++));
    Layout();
    return r;
  }
  bool TasteLos(Key k, ModifierKeys m = ModifierKeys::None) {
    const bool r = V.Verarbeite(EingabeEreignis::Taste(false, k, m, false, Zeit++));
    Layout();
    return r;
  }
  bool Text(char32_t z, ModifierKeys m = ModifierKeys::None) {
    const bool r = V.Verarbeite(EingabeEreignis::Text(static_cast<std::int32_t>(z), m, Zeit++));
    Layout();
    return r;
  }
};

}  // namespace velmor::ui::test
