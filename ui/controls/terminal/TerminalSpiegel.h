#pragma once

// Hält einen TerminalPuffer mit einem Emulator gleich: kopiert nur Zellen, die sich unterscheiden,
// so dass unveränderte Zeilen ihren Stand behalten, und folgt dem Rückblick über seine Zähler
// Stück für Stück, auch über Größenwechsel hinweg. Sperrreihenfolge: erst die des Emulators, dann die des
// Puffers.

#include <cstdint>
#include <string_view>

#include "terminal/Emulator.h"
#include "ui/controls/terminal/TerminalPuffer.h"

namespace velmor::ui {

class TerminalSpiegel {
 public:
  // Beide müssen den Spiegel überleben; ArgumentNullFehler „emulator“ oder „puffer“ ohne einen.
  TerminalSpiegel(terminal::Emulator* emulator, TerminalPuffer* puffer);

  // Bringt den Puffer auf den Stand des Emulators; von jedem Thread.
  void Uebertrage();
  // Schreibt eigenen Text (UTF-8) in den Emulator, dann Uebertrage.
  void Schreibe(std::string_view text);

  // Kopiert eine Zeile des Emulators; true, wenn sich das Ziel änderte.
  static bool Kopiere(const terminal::Zeile& quelle, TerminalZeile& ziel);

 private:
  void UebertrageRueckblick();

  terminal::Emulator& emulator_;
  TerminalPuffer& puffer_;
  std::uint64_t stand_ = ~std::uint64_t(0);
  std::uint64_t rueckblickGesamt_ = 0;
  std::uint64_t rueckblickStand_ = ~std::uint64_t(0);
  std::uint64_t rueckblickZurueck_ = 0;
  std::uint64_t pufferEnde_ = 0;  // Verworfen() + lebende Zeilen des Puffers nach dem letzten Mal
  bool gefolgt_ = false;
};

}  // namespace velmor::ui
