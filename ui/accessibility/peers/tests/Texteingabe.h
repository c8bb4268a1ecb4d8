#pragma once

// Text vom Bus an die Peers, die ihn lesen: das Zahlenfeld (in einer von drei Kulturen) und das
// Auswahldrehfeld. Heraus darf nur die Ablehnung eines Texts kommen, der keine Zahl ist; danach
// liegt der Wert in den Grenzen und die Stelle unter den Einträgen. Für den Fuzzer und die Tests.
//
// Aufbau: Byte 0 wählt das Feld (gerade: Zahlenfeld, ungerade: Auswahldrehfeld), Byte 1 die
// Kultur des Zahlenfelds (0 keine eigene, 1 invariant, sonst de-DE); der Rest ist der Text.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "base/Fehler.h"
#include "base/Kultur.h"
#include "ui/accessibility/peers/Steuerelementpeers.h"
#include "ui/controls/basic/DomainUpDown.h"
#include "ui/controls/basic/NumericUpDown.h"
#include "ui/core/AutomationMuster.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui::test {

// false, wenn etwas anderes als die erwartete Ablehnung herauskam oder ein Wert aus den Grenzen fiel.
inline bool SetzeTextVomBus(const std::uint8_t* daten, std::size_t groesse) {
  static const std::shared_ptr<Dispatcher> dispatcher =
      Dispatcher::Aktuell() ? Dispatcher::Aktuell() : Dispatcher::Erzeuge();
  Steuerelementpeers::TrageEin();
  if (groesse < 2)
    return true;
  const std::string_view text(reinterpret_cast<const char*>(daten + 2), groesse - 2);
  if (daten[0] % 2 == 0) {
    auto feld = Neu<NumericUpDown>();
    feld->SetMinimum(-5);
    feld->SetMaximum(1e6);
    if (daten[1] == 1)
      feld->SetKultur(base::Kultur::Invariant().Geteilt());
    else if (daten[1] > 1)
      feld->SetKultur(base::Kultur::Fuer("de-DE").Geteilt());
    auto wert = std::dynamic_pointer_cast<IValueProvider>(
        UIElementAutomationPeer::CreatePeerForElement(feld.get())->GetPattern(PatternInterface::Value));
    if (!wert)
      return false;
    try {
      wert->SetValue(text);
    } catch (const base::FormatFehler&) {
      return feld->Value() == 0;
    }
    return std::isfinite(feld->Value()) && feld->Value() >= -5 && feld->Value() <= 1e6 &&
           !wert->Value().empty();
  }
  auto feld = Neu<DomainUpDown>();
  for (const char* w : {"Apfel", "Äpfel", "Birne", "birnen", ""})
    feld->Items().Add(Neu<Zeichenkette>(w));
  auto wert = std::dynamic_pointer_cast<IValueProvider>(
      UIElementAutomationPeer::CreatePeerForElement(feld.get())->GetPattern(PatternInterface::Value));
  if (!wert)
    return false;
  wert->SetValue(text);
  return feld->SelectedIndex() >= -1 && feld->SelectedIndex() < feld->Items().Count();
}

}  // namespace velmor::ui::test
