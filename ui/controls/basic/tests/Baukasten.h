#pragma once

// Für die Tests der Grundsteuerelemente: eine Leinwand als Fensterwurzel im Testfenster, Layout
// wie ein Bild der Fensterbindung, und Zeiger und Tasten über die Eingabeverwaltung des Fensters.

#include <memory>

#include "ui/core/Fensterwurzel.h"
#include "ui/core/tests/Eingabebaum.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/Canvas.h"

namespace velmor::ui::test {

struct Baukasten {
  Ref<Canvas> Wurzel;
  std::unique_ptr<Testfenster> Fenster;
  Ref<Fensterwurzel> Oben;  // nur mit MitUeberlagerung
  double Breite, Hoehe;

  Baukasten(double breite = 400, double hoehe = 300) : Wurzel(Neu<Canvas>()), Breite(breite), Hoehe(hoehe) {
    Wurzel->SetWidth(breite);
    Wurzel->SetHeight(hoehe);
    Fenster = std::make_unique<Testfenster>(Wurzel, static_cast<std::int32_t>(breite),
                                            static_cast<std::int32_t>(hoehe));
  }

  // Legt die Leinwand in eine Fensterwurzel, damit Popups in deren Überlagerungsebene wirklich
  // aufgehen; vor der ersten Eingabe, das Fenster zeigt danach die Fensterwurzel.
  void MitUeberlagerung() {
    Oben = Fensterwurzel::Erzeuge(Wurzel);
    Fenster = std::make_unique<Testfenster>(Oben, static_cast<std::int32_t>(Breite),
                                            static_cast<std::int32_t>(Hoehe));
  }

  // Legt ein Element an eine Stelle der Leinwand.
  template <class T>
  Ref<T> Lege(Ref<T> element, double x, double y, double breite, double hoehe) {
    element->SetWidth(breite);
    element->SetHeight(hoehe);
    Canvas::SetLeft(element.get(), x);
    Canvas::SetTop(element.get(), y);
    Wurzel->FuegeHinzu(element);
    Layout();
    return element;
  }

  void Layout() {
    UIElement* oben = Oben ? static_cast<UIElement*>(Oben.get()) : Wurzel.get();
    LayoutManager::Aktualisiere(oben, Breite, Hoehe);
  }
  bool Sende(const EingabeEreignis& e) {
    Layout();
    const bool r = Fenster->Sende(e);
    Layout();
    return r;
  }
  bool Drueck(double x, double y, std::uint32_t id = 1) { return Sende(Druck(x, y, id)); }
  bool Beweg(double x, double y, std::uint32_t id = 1) {
    return Sende(Zeig(EingabeArt::ZeigerBewegt, x, y, id, ZeigerArt::Maus, ZeigerTasten::Links));
  }
  bool Lass(double x, double y, std::uint32_t id = 1) { return Sende(Los(x, y, id)); }
  bool Tippe(Key k, ModifierKeys m = ModifierKeys::None) {
    const bool r = Sende(Taste(k, m));
    Sende(Taste(k, m, false));
    return r;
  }
};

}  // namespace velmor::ui::test
