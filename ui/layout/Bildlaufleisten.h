#pragma once

// Die Naht zwischen dem Bildlaufbereich und seinen Leisten. Die Leisten sind Steuerelemente über
// dieser Bibliothek; der Bildlaufbereich kennt von ihnen nur, was er braucht: eine Leiste einer
// Richtung anlegen, ihre Werte aus Ausdehnung, Sichtfeld und Versatz schreiben und hören, wenn der
// Benutzer ihren Wert ändert. Die Bibliothek der Leisten füllt die Naht einmal beim Start; bis
// dahin gibt es keine Leisten, und der Bildlaufbereich rollt ohne sie.

#include <functional>
#include <memory>

#include "ui/core/IVerwerfbar.h"
#include "ui/core/UIElement.h"
#include "ui/layout/Layouttypen.h"

namespace velmor::ui {

class Bildlaufleisten {
 public:
  // Das kleine Rollen einer neuen Leiste (Pfeiltasten, Zeilenknöpfe).
  static constexpr double kZeilenschritt = 16;

  struct Naht {
    // Eine neue Leiste mit Orientation und SmallChange, beide lokal.
    std::function<Ref<UIElement>(Orientation, double zeilenschritt)> Neu;
    // Schreibt Maximum, ViewportSize und LargeChange (beide das Sichtfeld) und Value, lokal.
    std::function<void(UIElement& leiste, double maximum, double sichtfeld, double wert)> Schreibe;
    // Ruft den Beobachter nach jeder Änderung von Value mit dem neuen Wert.
    std::function<std::unique_ptr<IVerwerfbar>(UIElement& leiste, std::function<void(double)> beobachter)>
        AbonniereWert;
  };

  Bildlaufleisten() = delete;

  // Einmal, vor den ersten Leisten; eine zweite, andere Füllung ist ein Fehler. Alle drei
  // Rückrufe müssen gesetzt sein.
  static void Fuelle(Naht naht);
  static bool Gefuellt() noexcept;

  // Eine neue Leiste samt Abonnement ihres Werts; ohne Füllung keine (nullptr, kein Abonnement).
  static Ref<UIElement> NeueLeiste(Orientation richtung, std::function<void(double)> beobachter,
                                   std::unique_ptr<IVerwerfbar>& abo);
  // Führt eine Leiste nach: Maximum = max(Ausdehnung − Sichtfeld, 0), ViewportSize = LargeChange =
  // Sichtfeld, Value = Versatz, gesperrt, solange es nichts zu rollen gibt; alles lokal.
  static void Fuehre(UIElement& leiste, double ausdehnung, double sichtfeld, double versatz);
};

}  // namespace velmor::ui
