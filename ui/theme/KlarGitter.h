#pragma once

// Das Aussehen des Datengitters im eingebauten Thema: ein Stil für das Gitter, Stil und Vorlage
// der Spaltenköpfe (Fläche, Inhalt, Sortierpfeil, Trennstrich) und ein Stil für die Zeilen, dessen
// Auslöser gewählten Zeilen die Textfarbe der Auswahl gibt. Alle Stücke entstehen beim ersten
// Gebrauch einmal, halten keine Farbe und kein Mass und gelten für jedes Theme.

#include <array>

#include "ui/core/Animation.h"
#include "ui/core/Control.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/Style.h"
#include "ui/core/Theme.h"

namespace velmor::ui {

class Control;
class FrameworkElement;
class VorlagenKontext;

struct KlarGitter {
  KlarGitter() = delete;

  // Trägt die Stile für DataGrid, DataGridColumnHeader und DataGridRow in dieser Folge in ein
  // Theme im Bau ein; läuft nach den Listen.
  static void Trage(Theme& theme);

  // 83 ms, die Pinsel gemischt.
  static const UebergangRef<PinselRef>& KopfUebergang();
  // IsEnabled, IsPointerOver, IsPressed, Foreground.
  static const std::array<const VelmorProperty<>*, 4>& KopfZustaende();
  static const ControlTemplateRef& KopfVorlage();
  static const Ref<Style>& GitterStil();
  static const Ref<Style>& KopfStil();
  static const Ref<Style>& ZeilenStil();

  // Baut den Spaltenkopf von unten nach oben in einem Grid: Fläche „PART_Flaeche“, Inhalt mit
  // Platz für den Pfeil, Sortierpfeil, Trennstrich rechts.
  static Ref<FrameworkElement> Kopf(VorlagenKontext& k);
  // Freigegeben und entweder unter dem Zeiger oder ein gedrückter Knopf.
  static bool Aktiv(const Control& c);

  // Der Pfeil steht höchstens so weit von der rechten Kante ab.
  static constexpr double kPfeilAbstand = 8;
  static constexpr double kPfeilGroesse = 12;
  // Der Platz, den der Inhalt rechts für den Pfeil frei lässt.
  static constexpr double kPfeilPlatz = 20;
};

}  // namespace velmor::ui
