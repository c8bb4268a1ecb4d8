// Beliebige Bytes in einen Emulator, dessen Puffer ein Spiegel nachführt, mit Größenwechseln
// dazwischen: mal ändert die Ansicht zuerst die Größe ihres Puffers (der dabei selbst Zeilen schiebt
// und holt), mal nur der Emulator. Nach jedem Schritt zeigt der Puffer denselben Bildschirm und
// dieselben jüngsten Zeilen des Rückblicks wie der Emulator, so viele, wie er halten darf.
//
// Aufbau der Eingabe: je Schritt ein Kopfbyte; unter 0xE0 ist es die Länge des folgenden Stücks,
// sonst folgen zwei Bytes mit der neuen Spalten- und Zeilenzahl (ab 0xF0 ändert die Ansicht zuerst).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/Pruefe.h"
#include "terminal/Emulator.h"
#include "ui/controls/terminal/TerminalPuffer.h"
#include "ui/controls/terminal/TerminalSpiegel.h"

using velmor::fuzzziel::Pruefe;
using velmor::terminal::Emulator;
using velmor::ui::TerminalPuffer;
using velmor::ui::TerminalSpiegel;
using velmor::ui::TerminalZeile;

namespace {

bool Gleich(const velmor::terminal::Zeile& quelle, const TerminalZeile& ziel) {
  TerminalZeile kopie(0);
  TerminalSpiegel::Kopiere(quelle, kopie);
  return kopie.Zellen == ziel.Zellen && kopie.Umgebrochen == ziel.Umgebrochen &&
         kopie.Groesse == ziel.Groesse &&
         kopie.Text(0, kopie.Breite(), false) == ziel.Text(0, ziel.Breite(), false);
}

void PruefeGleich(const Emulator& e, const TerminalPuffer& p) {
  Pruefe(p.Spalten() == e.Spalten() && p.Zeilen() == e.Zeilen());
  Pruefe(p.AlternativAktiv() == e.AlternativAktiv());
  Pruefe(p.CursorSpalte() == e.CursorSpalte() && p.CursorZeile() == e.CursorZeile());
  for (int i = 0; i < e.Zeilen(); ++i)
    Pruefe(Gleich(*e.Bildschirm()[std::size_t(i)], *p.Bildschirm()[std::size_t(i)]));
  const int n = std::min(e.RueckblickLebend(), p.MaxRueckblick());
  Pruefe(p.RueckblickLebend() == n);
  for (int i = 0; i < n; ++i)
    Pruefe(Gleich(*e.Rueckblick()[std::size_t(e.RueckblickAnfang() + e.RueckblickLebend() - n + i)],
                  *p.Rueckblick()[std::size_t(p.RueckblickAnfang() + i)]));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  Emulator e(20, 6, 8);
  TerminalPuffer p(20, 6, 8);
  TerminalSpiegel s(&e, &p);
  std::size_t i = 0;
  while (i < groesse) {
    const std::uint8_t kopf = daten[i++];
    if (kopf >= 0xE0) {
      if (i + 2 > groesse)
        break;
      const int spalten = 2 + daten[i] % 60, zeilen = 1 + daten[i + 1] % 30;
      i += 2;
      {
        std::lock_guard sperre(e.Sperre());
        if (kopf >= 0xF0)
          p.SetzeGroesse(spalten, zeilen);
        e.SetzeGroesse(spalten, zeilen);
      }
    } else {
      const std::size_t n = std::min<std::size_t>(kopf, groesse - i);
      e.Schreibe(std::string_view(reinterpret_cast<const char*>(daten + i), n));
      i += n;
    }
    s.Uebertrage();
    std::lock_guard sperre(e.Sperre());
    PruefeGleich(e, p);
  }
  return 0;
}
