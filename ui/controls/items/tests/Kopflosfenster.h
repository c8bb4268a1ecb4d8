#pragma once

// Für die Tests der Ansichten: ein Inhalt in einem Fenster des Headless-Hosts mit seiner
// Fensterbindung. Eingaben gehen wie vom Host über das Fenster an die Eingabeverwaltung; ein Bild
// ist ein Bildtakt des Fensters. Ob eine Zeiger- oder Tasteneingabe behandelt wurde, liest ein
// Handler am Inhalt, der auch behandelte Ereignisse sieht.

#include <cstdint>
#include <memory>

#include "ui/core/EingabeEreignis.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"

namespace velmor::ui::test {

struct Kopflosfenster {
  Kopflosfenster(const Ref<UIElement>& inhalt, double breite, double hoehe) : breite_(breite), hoehe_(hoehe) {
    FensterOptionen o{std::nullopt, breite, hoehe, true};
    Fenster = Host.ErzeugeHeadlessFenster(&o);
    Bindung = Fensterbindung::Erzeuge(Fenster, inhalt, std::nullopt);
    const auto merke = [this](VelmorObject&, RoutedEventArgs& e) { Behandelt = Behandelt || e.Handled; };
    for (auto* ereignis :
         {UIElement::PointerPressedEvent, UIElement::PointerMovedEvent, UIElement::PointerReleasedEvent})
      inhalt->AddHandler(ereignis, RoutedEventHandler<PointerEventArgs>(merke), true);
    inhalt->AddHandler(UIElement::KeyDownEvent, RoutedEventHandler<KeyEventArgs>(merke), true);
    Lege();
  }
  ~Kopflosfenster() {
    if (Bindung)
      Bindung->Dispose();
  }
  Kopflosfenster(const Kopflosfenster&) = delete;
  Kopflosfenster& operator=(const Kopflosfenster&) = delete;

  // Layout der Wurzel, dann die angeforderten Bilder.
  void Lege() {
    LayoutManager::Aktualisiere(Bindung->Fensterwurzel().get(), breite_, hoehe_);
    for (int i = 0; i < 4 && Fenster->Takt(zeit_ += 16); ++i) {
    }
  }
  // true, wenn ein Handler die Eingabe behandelt hat.
  bool Sende(EingabeEreignis e) {
    Behandelt = false;
    Fenster->Sende(std::move(e));
    Lege();
    return Behandelt;
  }
  EingabeVerwaltung& Eingabe() const { return Bindung->Eingabe(); }

  HeadlessHost Host;
  std::shared_ptr<HeadlessFenster> Fenster;
  std::shared_ptr<Fensterbindung> Bindung;
  bool Behandelt = false;

 private:
  double breite_, hoehe_;
  std::int64_t zeit_ = 0;
};

}  // namespace velmor::ui::test
