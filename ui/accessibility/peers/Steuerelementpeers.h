#pragma once

// Trägt die Peers der Steuerelemente in die Haken ihrer Klassen ein. Einmal beim Start, vor dem
// ersten Peer; ein zweiter Aufruf ändert nichts. Bis dahin hat jedes dieser Steuerelemente den
// Elementpeer des Kerns (oder den eingebauten seiner Bibliothek).

namespace velmor::ui {

struct Steuerelementpeers {
  Steuerelementpeers() = delete;

  static void TrageEin();
};

}  // namespace velmor::ui
