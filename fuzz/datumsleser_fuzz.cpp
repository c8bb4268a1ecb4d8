// Füttert den Leser getippter Daten und Uhrzeiten mit beliebigen Bytes unter jeder Vorlage. Er wirft
// nie; die Stelle liegt im Text; ein gelesenes Datum liegt in den Jahren 1 bis 9999 um Mitternacht,
// eine gelesene Zeit vor Mitternacht.

#include <cstdint>
#include <string_view>

#include "base/Utf.h"
#include "fuzz/Pruefe.h"
#include "ui/controls/calendar/Datumsleser.h"
#include "ui/controls/calendar/Kalenderformat.h"

using velmor::fuzzziel::Pruefe;
using namespace velmor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 2)
    return 0;
  const auto vorlagen = ui::Kalenderformat::Vorlagen();
  const auto& format = vorlagen[daten[0] % vorlagen.size()];
  const bool zeit = daten[1] & 1;
  const std::string_view text(reinterpret_cast<const char*>(daten + 2), groesse - 2);
  const auto laenge = static_cast<std::int32_t>(base::Utf16Laenge(text));
  if (zeit) {
    base::TimeSpan ergebnis;
    const auto r = ui::Datumsleser::LiesZeit(text, &format, ergebnis);
    Pruefe(r.IstZeit && r.Stelle >= 0 && r.Stelle <= laenge);
    if (r.Erfolg())
      Pruefe(ergebnis >= base::TimeSpan() && ergebnis < base::TimeSpan::FromDays(1) && r.Stelle == laenge);
  } else {
    base::DateTime ergebnis;
    const std::string_view muster[] = {format.KurzesDatum(), format.LangesDatum(), "yyyy-MM-dd", "MM/dd"};
    const auto r = ui::Datumsleser::LiesDatumNachMuster(text, &format, muster[daten[1] >> 1 & 3],
                                                        base::DateTime::Aus(2024, 6, 15), ergebnis);
    Pruefe(!r.IstZeit && r.Stelle >= 0 && r.Stelle <= laenge);
    if (r.Erfolg())
      Pruefe(ergebnis.TimeOfDay() == base::TimeSpan() && r.Stelle == laenge);
    else
      Pruefe(ergebnis == base::DateTime());
    Pruefe(r.Erfolg() == r.Text().empty());
  }
  return 0;
}
