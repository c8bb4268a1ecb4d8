#pragma once

// Für die Tests der Fläche und der Übersichtskarte: eine Leinwand von 400 × 300 als Fensterwurzel
// im Testfenster, Layout vor und nach jedem Ereignis wie ein Bild der Fensterbindung, Eingaben über
// die Eingabeverwaltung des Fensters.

#include <memory>

#include "ui/core/tests/Testfenster.h"
#include "ui/layout/Canvas.h"

namespace velmor::ui::test {

inline EingabeEreignis Tastendruck(Key k, ModifierKeys m = ModifierKeys::None, bool gedrueckt = true) {
  return EingabeEreignis::Taste(gedrueckt, k, m, false, 0);
}

// Eine Leinwand als Fensterwurzel; Layout vor und nach jedem Ereignis wie ein Bild der Fensterbindung.
struct Leinwand {
  Ref<Canvas> Wurzel = Neu<Canvas>();
  std::unique_ptr<Testfenster> Fenster;
  Leinwand() {
    Wurzel->SetWidth(400);
    Wurzel->SetHeight(300);
    Fenster = std::make_unique<Testfenster>(Wurzel, 400, 300);
    Fenster->Eingabe();  // legt die Eingabeverwaltung an, damit Fokus und Fang von Anfang an gehen
  }
  void Layout() { LayoutManager::Aktualisiere(Wurzel.get(), 400, 300); }
  void Lege(const Ref<FrameworkElement>& e, double x, double y, double b, double h) {
    e->SetWidth(b);
    e->SetHeight(h);
    Canvas::SetLeft(e.get(), x);
    Canvas::SetTop(e.get(), y);
    Wurzel->FuegeHinzu(e);
    Layout();
  }
  bool Sende(const EingabeEreignis& e) {
    Layout();
    const bool r = Fenster->Sende(e);
    Layout();
    return r;
  }
  void Tippe(Key k, ModifierKeys m = ModifierKeys::None) {
    Sende(Tastendruck(k, m));
    Sende(Tastendruck(k, m, false));
  }
};

}  // namespace velmor::ui::test
