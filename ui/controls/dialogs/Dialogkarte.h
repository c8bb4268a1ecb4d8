#pragma once

// Die Karten der Meldungs- und Aufgabendialoge. Ihr Aussehen kommt allein aus dem Thema: es hält
// die einzigen Vorlagen der drei Klassen und setzt darin Knopfreihe, Meldungsinhalt und
// DetailsAnsicht zusammen. Hier stehen nur die Schalter und Tafeln, die jene Vorlagen lesen.

#include <cstdint>
#include <string_view>

#include "ui/core/Control.h"
#include "ui/core/ResourceDictionary.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Symbole.h"

namespace velmor::ui {

// Die Grundlage jeder Dialogkarte; Schwebend (eine Karte über dem Fenster statt in ihm) liest nur
// das Thema.
class Dialogkarte : public Control {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<bool>* SchwebendProperty;

  bool Schwebend() const { return GetValue(SchwebendProperty); }
  void SetSchwebend(bool w) { SetValue(SchwebendProperty, w); }

 private:
  static void Einrichten();
};

// Eine Meldung mit Knöpfen nach Ergebniscodes. Die Karte selbst nimmt keinen Fokus.
class Meldungskarte : public Dialogkarte {
  VELMOR_TYP()
 public:
  // Die Beschriftung des Knopfs eines Ergebniscodes (1 OK, 2 Abbrechen, 3 Beenden, 4 Wiederholen,
  // 5 Ignorieren, 6 Ja, 7 Nein, 10 Erneut versuchen), jeder andere Code „Weiter“.
  static std::string_view Beschriftung(std::int32_t code) noexcept;

 private:
  static void Einrichten();
};

// Eine Aufgabe mit Schwere: sie wählt Sinnbild, Farbe und Überschrift. Nimmt keinen Fokus.
class Aufgabenkarte : public Dialogkarte {
  VELMOR_TYP()
 public:
  struct Symbolwahl {
    // Leer für Schwere 0.
    Symbole::Geometrie Symbol;
    const RessourcenSchluessel<PinselRef>* Farbe = nullptr;
    Standardtext Ueberschrift = Standardtext::Information;
  };
  // 0 ohne Sinnbild, 1 Information, 2 Warnung, 3 Fehler, ab 4 Schild (ab 5 in der Textfarbe der
  // farbigen Kopfbänder); negative wie 0.
  static Symbolwahl Symbol(std::int32_t schwere);

 private:
  static void Einrichten();
};

}  // namespace velmor::ui
