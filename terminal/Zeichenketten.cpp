// Zeichenketten (OSC, DCS) und Berichte an das Programm. Hier kommen sie an, ohne etwas zu tun;
// Titel, Arbeitsordner, Verweise und die Antworten folgen mit der Anbindung an die Pseudokonsole.

#include "terminal/Emulator.h"

namespace velmor::terminal {

void Emulator::Osc(std::u16string_view) {}

void Emulator::Dcs(std::u16string_view) {}

void Emulator::Fensterbefehl() {}

void Emulator::Geraeteattribute(char32_t) {}

void Emulator::Statusbericht(bool) {}

void Emulator::Modusbericht(bool) {
  // Die Werte stehen schon bereit (PrivatModusWert, AnsiModusWert); nur die Antwort fehlt.
  (void)PrivatModusWert(0);
  (void)AnsiModusWert(0);
}

}  // namespace velmor::terminal
