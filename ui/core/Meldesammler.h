#pragma once

// Sammelt Schmutzmeldungen und Layoutmarken, die aus den Teilbäumen gewählter Visuals nach oben
// wandern, und gibt sie je Visual einmal weiter. Für Steuerelemente, die in einem Zug viele Zellen
// ändern (ein Kalender beim Blättern): statt jeder Zelle bis zur Wurzel geht jede nur bis zum
// nächsten sammelnden Vorfahren, und der meldet am Ende das Rechteck um alles Gesammelte und die
// vereinigten Marken.
//
// Ein sammelndes Visual nimmt, was aus seinen Kindern kommt, in seinen eigenen Koordinaten: ein
// Rechteck mit Fläche geht in sein Sammelrechteck (eines ohne Fläche oder mit NaN läuft wie sonst
// weiter), eine Marke setzt es sich vor. Markiere hält bei ihm an, bevor es seine eigenen Marken
// setzt. Gib meldet in umgekehrter Reihenfolge des Sammelns (wer zuerst sammelt, zuletzt): so
// sammeln äussere Visuals noch, während innere melden, und jede Meldung geht nur bis zum nächsten
// sammelnden Vorfahren. Über achsentreuen Abbildungen ist das Rechteck um das Gesammelte dasselbe
// wie die Vereinigung der einzelnen Meldungen; über gedrehten deckt es sie.
//
// Bis Gib sehen die Vorfahren eines sammelnden Visuals nichts: weder Schmutzbereich noch Marken
// der Wurzel, und BildAngefordert kommt erst mit Gib. Ändert jemand inzwischen den Baum über einem
// sammelnden Visual, gehen dessen Meldungen an den neuen Ort; der alte wird mit dem Entfernen
// selbst gemeldet und neu gemessen. Nur der Besitzerthread; ein Visual sammelt für höchstens einen
// Sammler, und wer schon sammelt, wird übergangen. Das Feld der Einträge wächst nur: ein Sammler,
// der immer wieder dieselben Visuals sammelt, legt nach dem ersten Mal nichts mehr an.

#include <cstdint>
#include <vector>

#include "graphics/Rect.h"
#include "ui/core/Ref.h"

namespace velmor::ui {

class Visual;

class Meldesammler {
 public:
  Meldesammler() = default;
  Meldesammler(const Meldesammler&) = delete;
  Meldesammler& operator=(const Meldesammler&) = delete;
  // Gibt, was noch gesammelt ist; ein Fehler dabei geht verloren.
  ~Meldesammler();

  // Ab jetzt sammelt v (äussere vor inneren); ohne Wirkung, wenn v schon sammelt.
  void Sammle(Visual& v);
  // Meldet alles Gesammelte, die zuletzt gesammelten zuerst, und beendet das Sammeln. Ein Fehler
  // eines Abonnenten von BildAngefordert verlässt den Aufruf, nachdem alles gemeldet ist.
  void Gib();
  bool Sammelt() const noexcept { return anzahl_ > 0; }

 private:
  friend class Visual;
  friend class UIElement;

  struct Eintrag {
    Ref<Visual> Wer;
    graphics::Rect Bereich;
    bool Markiert = false;
    bool Messen = false;
    bool Neu = false;
  };
  // Für Visual::MeldeIn und UIElement::Markiere.
  void NimmBereich(std::int32_t platz, const graphics::Rect& r) noexcept;
  void NimmMarke(std::int32_t platz, bool messen, bool neu) noexcept;

  std::vector<Eintrag> eintraege_;
  std::int32_t anzahl_ = 0;
};

}  // namespace velmor::ui
