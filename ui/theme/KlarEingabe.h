#pragma once

// Die Vorlagen und Stile der Eingabefelder im eingebauten Thema: das Textfeld für jede TextBoxBase,
// der Schieberegler mit seinem Griff, der Fortschrittsbalken, der Schalter, das Zahlenfeld
// (NumericUpDown) und die Zahlbox. Jede Farbe und jedes Mass wird
// erst beim Rechnen einer Bindung am Steuerelement nachgeschlagen, so dient ein Satz Vorlagen jedem Theme.
// Die geteilten Stücke entstehen beim ersten Gebrauch in fester Reihenfolge (Übergang, Auslöser,
// Vorlagen, Stile), werden nie ersetzt und nur auf dem UI-Thread gelesen.
//
// Fehlt ein Pinsel, malt die Stelle nichts. Ein Mass, das fehlt, nicht endlich oder negativ ist,
// nimmt die Vorgabe des Bauers, über 1000 zählt es als 1000; eigene Regeln haben nur der Punkt des
// Griffs (ungültig oder höchstens 0: kein Punkt) und die Fokuslinie (eine Dicke von höchstens 0
// blendet sie aus).

#include <array>

#include "ui/core/Animation.h"
#include "ui/core/Control.h"
#include "ui/core/Theme.h"
#include "ui/theme/KlarGlyphe.h"

namespace velmor::ui {

class FrameworkElement;
class RepeatButton;
class Style;
class VorlagenKontext;

struct KlarEingabe {
  KlarEingabe() = delete;

  // Trägt die Stile in ein Theme im Bau ein: TextBoxBase, Slider, ProgressBar, ToggleSwitch,
  // NumericUpDown, NumberBox.
  static void Trage(Theme& theme);

  // ---- Geteilte Stücke ------------------------------------------------------------------------

  // 83 ms, die Pinsel gemischt, linear.
  static const UebergangRef<PinselRef>& Farbwechsel();
  // IsEnabled, IsPointerOver, IsFocused, HasError, Background.
  static const std::array<const VelmorProperty<>*, 5>& FeldZustand();
  // IsEnabled, Foreground, Background.
  static const std::array<const VelmorProperty<>*, 3>& SchienenZustand();
  // IsPointerOver, IsDragging, IsEnabled, Foreground.
  static const std::array<const VelmorProperty<>*, 4>& GriffZustand();
  // AcceptsReturn, TextWrapping.
  static const std::array<const VelmorProperty<>*, 2>& ZeilenZustand();
  // IsEnabled, IsPointerOver, IsChecked.
  static const std::array<const VelmorProperty<>*, 3>& SchalterZustand();

  static const ControlTemplateRef& FeldVorlage();
  static const ControlTemplateRef& ZahlenfeldVorlage();
  static const ControlTemplateRef& ZahlfeldVorlage();
  static const ControlTemplateRef& ReglerVorlage();
  static const ControlTemplateRef& GriffVorlage();
  static const ControlTemplateRef& BalkenVorlage();
  static const ControlTemplateRef& KippschalterVorlage();

  static const Ref<Style>& FeldStil();
  static const Ref<Style>& ReglerStil();
  static const Ref<Style>& BalkenStil();
  static const Ref<Style>& KippschalterStil();
  static const Ref<Style>& ZahlenfeldStil();

  // ---- Bauer ----------------------------------------------------------------------------------

  static Ref<FrameworkElement> Feld(VorlagenKontext& k);
  static Ref<FrameworkElement> Regler(VorlagenKontext& k);
  static Ref<FrameworkElement> Griff(VorlagenKontext& k);
  // Der Fortschrittsbalken: eine dünne Linie im Hintergrund, darüber der Anzeiger (PART_Indicator)
  // im Vordergrund, beide mittig im Gitter PART_Track; Breite und Lage des Anzeigers setzt der
  // Balken selbst.
  static Ref<FrameworkElement> Balken(VorlagenKontext& k);
  static Ref<FrameworkElement> Kippschalter(VorlagenKontext& k);
  // Ein Pfeilknopf 24 × 24 für Zahlen- und Zeitfelder: höchstens 32 breit, nimmt keinen Fokus.
  static Ref<RepeatButton> Pfeilknopf(VorlagenKontext& k, GlyphenForm form);
  // Das Zahlenfeld: rechts der Pfeilknopf nach unten, links davon der nach oben, das Textfeld
  // (mindestens 32 breit) füllt den Rest.
  static Ref<FrameworkElement> Zahlenfeld(VorlagenKontext& k);
  // Die Zahlbox: Kopf oben, rechts zwei Pfeilknöpfe übereinander, das Textfeld füllt den Rest.
  static Ref<FrameworkElement> Zahlfeld(VorlagenKontext& k);

  // ---- Rechnungen -----------------------------------------------------------------------------

  // Der Punkt des Griffs: „Theme.ReglerPunkt“ (12), beim Ziehen 2 kleiner, unter dem Zeiger 2
  // grösser; ungültig oder höchstens 0 gibt 0.
  static double Punkt(const Control& c);
  // Die Ecken einer Linie der Dicke d: rund (d / 2) erst ab einer Dicke über 1.
  static ui::CornerRadius LinienRadius(double d);
  // Angeschaltet: nur ein Umschalter mit IsChecked wahr.
  static bool An(const Control& c);
  // Der Rand des Schalterknopfs: links der Einzug aus Pillenhöhe und Knopf, angeschaltet bis ans
  // rechte Ende; nie negativ.
  static Thickness KnopfRand(const Control& c);
};

}  // namespace velmor::ui
