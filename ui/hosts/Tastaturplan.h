#pragma once

// Wann eine Bildschirmtastatur erscheint, sich erneuert oder gehen soll. Der Plan sieht jede Meldung
// der Texteingabe; ein blosses Wandern des Caret ändert nichts, ein Wechsel der Tastaturart, der
// Aktion oder der Kennwortflagge erneuert die gezeigte Tastatur. Endet die Texteingabe, bleibt die
// Tastatur stehen, bis ihr Besitzer sie verbirgt (Sichtbar zurücksetzt); bis dahin ist das Verbergen
// nur vorgemerkt, und eine neue Texteingabe erneuert die Tastatur, statt sie neu zu zeigen.

#include <cstdint>

#include "ui/core/EingabeEreignis.h"

namespace velmor::ui {

class Tastaturplan {
 public:
  enum Antwort : std::int32_t { Nichts = 0, Zeigen = 1, Erneuern = 2 };

  static bool WillTastatur(const TexteingabeZustand& zustand) noexcept {
    return zustand.Aktiv && zustand.Tastatur != Tastaturart::Keine;
  }
  std::int32_t Melde(const TexteingabeZustand& zustand) noexcept;
  // Die Tastatur ist weg (das Fenster verbarg sich oder schloss): nichts gezeigt, nichts vorgemerkt.
  void Zuruecksetzen() noexcept {
    sichtbar = false;
    verbergenAusstehend = false;
  }

  bool verbergenAusstehend = false;
  bool sichtbar = false;
  TexteingabeZustand angezeigt;
  TexteingabeZustand zuletzt;
};

}  // namespace velmor::ui
