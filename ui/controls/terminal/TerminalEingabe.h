#pragma once

// Was die Terminalansicht dem Programm für Tasten, Mausmeldungen und eingefügten Text schickt:
// reine Funktionen, damit die Ansicht und ihre Tests dieselben Folgen sehen. ESC ist 0x1B, CSI ist
// ESC „[“, SS3 ist ESC „O“.

#include <string>
#include <string_view>

#include "ui/core/EingabeEreignis.h"

namespace velmor::ui {

struct TerminalEingabe {
  // Der Text einer Taste; leer, wenn die Taste allein nichts schickt.
  static std::string Tastenfolge(Key taste, ModifierKeys modifizierer, bool cursortasten, bool ziffernblock,
                                 bool ruecktasteAlsSteuerH);
  // Eine Mausmeldung; Spalte und Zeile ab 0. In der X10-Form (ohne sgr) sind die drei Zeichen nach
  // CSI „M“ einzelne Bytes 32 + Wert bis 255: sie gehen als Bytes an das Programm, nicht als UTF-8.
  static std::string Mausfolge(int knopf, int spalte, int zeile, bool gedrueckt, ModifierKeys modifizierer,
                               bool bewegung, bool sgr);
  // Eingefügter Text, wie er ans Programm geht: CR LF und LF werden CR; DEL, die C1-Steuerzeichen und
  // die C0-Steuerzeichen ausser TAB und CR fallen weg (so kommen aus der Ablage weder Escape-Folgen
  // noch Strg+C); mit Einfügeklammern umrahmt von CSI „200~“ und CSI „201~“. Ungültiges UTF-8 wird
  // U+FFFD.
  static std::string Einfuegetext(std::string_view text, bool klammern);
};

}  // namespace velmor::ui
