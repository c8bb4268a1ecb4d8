#pragma once

// Wohin ein Lauf einer Aufgabe oder eines Programms seine Ausgabe gibt; die Anwendung setzt es um.
// Es gilt der Vertrag von IStudioOberflaeche: jeder Thread darf rufen, die Arbeit geschieht auf
// dem UI-Thread. Zeile kommt oft und schnell vom Lesethread eines Prozesses; eine Umsetzung
// sammelt die Zeilen und hält höchstens ein Abholen beim UI-Thread offen (ZeilenSchlange.h), ohne
// die Folge zu ändern.

#include <string>

#include "studio/core/AufgabenLauf.h"

namespace velmor::studio::core {

class IAufgabenAusgabe {
 public:
  virtual ~IAufgabenAusgabe() = default;

  // Eine Zeile ohne Zeilenende.
  virtual void Zeile(std::string text) = 0;
  // Der Lauf ist vorbei; die Umsetzung darf es übergehen, Aufrufer verlassen sich nur auf den Ruf.
  virtual void Fertig(const AufgabenLauf& lauf) = 0;
};

}  // namespace velmor::studio::core
