#pragma once

// Text vom Bus an die Peers, die ihn lesen: das Zahlenfeld (in einer von drei Kulturen), das
// Auswahldrehfeld und eine Zelle des Segmentfelds. Heraus darf nur die Ablehnung eines Texts kommen,
// der keine Zahl ist; danach liegt der Wert in den Grenzen und die Stelle unter den Einträgen. Für
// den Fuzzer und die Tests.
//
// Aufbau: Byte 0 wählt das Feld (gerade: Zahlenfeld; Rest 3 durch 4: Segmentzelle; sonst ungerade:
// Auswahldrehfeld), Byte 1 die Kultur des Zahlenfelds (0 keine eigene, 1 invariant, sonst de-DE)
// oder das Segment; der Rest ist der Text.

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
#include "ui/controls/calendar/Kalenderformat.h"
#include "ui/controls/pickers/Segmentfeld.h"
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
  if (daten[0] % 4 == 3) {
    auto feld = Neu<Segmentfeld>();
    feld->SetKalenderformat(Kalenderformat::Fuer("en-US"));
    feld->SetMuster(std::string("dddd, MMMM d, yy h:mm:ss tt 'Uhr'"));
    const base::DateTime minimum = base::DateTime::Aus(2000, 1, 1, 0, 0, 0);
    const base::DateTime maximum = base::DateTime::Aus(2030, 12, 31, 23, 59, 59);
    feld->SetMinimum(minimum);
    feld->SetMaximum(maximum);
    feld->SetWert(base::DateTime::Aus(2024, 2, 29, 13, 5, 9));
    const int index = daten[1] % feld->SegmentAnzahl();
    auto zelle = Neu<Segmentzelle>(feld.get(), index, feld->SegmentAn(index).Art);
    const auto peer = UIElementAutomationPeer::CreatePeerForElement(zelle.get());
    if (auto wert = std::dynamic_pointer_cast<IValueProvider>(peer->GetPattern(PatternInterface::Value)))
      wert->SetValue(text);
    else if (peer->GetPattern(PatternInterface::RangeValue))
      return false;
    const auto jetzt = feld->Wert().Ticks();
    return jetzt >= minimum.Ticks() && jetzt <= maximum.Ticks();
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
