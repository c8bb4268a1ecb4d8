// Zerlegt beliebige Muster und formatiert mit ihnen. Jedes Stück rückt vor und liegt im Muster;
// die Ausgabe in einen kleinen Puffer ist -1 oder ein Anfang der Ausgabe in einen grossen.

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "fuzz/Pruefe.h"
#include "ui/controls/calendar/Kalenderformat.h"
#include "ui/controls/calendar/Musterzerleger.h"

using velmor::fuzzziel::Pruefe;
using namespace velmor;

// Byte 0 picks the format template, the low bit of byte 1 sets volleJahre, and bytes 1 and 2 also
// form the date. The pattern starts at byte 3, so shorter inputs are skipped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 3)
    return 0;
  const auto vorlagen = ui::Kalenderformat::Vorlagen();
  const auto& format = vorlagen[daten[0] % vorlagen.size()];
  const bool volleJahre = daten[1] & 1;
  const std::string_view muster(reinterpret_cast<const char*>(daten + 3), groesse - 3);

  int position = 0;
  ui::Musterteil teil;
  while (ui::Musterzerleger::Naechster(muster, position, volleJahre, teil)) {
    // Ende must lie past Anfang and equal position, so each round moves forward and the loop
    // cannot spin on one spot.
    Pruefe(teil.Ende > teil.Anfang && teil.Ende == position && teil.Ende <= static_cast<int>(muster.size()));
    Pruefe(teil.TextAnfang >= teil.Anfang && teil.TextAnfang <= teil.TextEnde && teil.TextEnde <= teil.Ende);
    if (teil.IstFeld)
      Pruefe(teil.Anzahl >= 1 && teil.Anzahl == teil.TextEnde - teil.TextAnfang);
  }

  // Byte 1 fills both the high and the low byte: 1 and 2 give 0x010201 = 66049 days, which the
  // modulo leaves unchanged.
  const std::int64_t tage = (std::int64_t{daten[1]} << 16 | std::int64_t{daten[2]} << 8 | daten[1]) % 3652059;
  const auto datum = base::DateTime(tage * base::TimeSpan::TicksPerDay + (daten[2] * 339'000'000'000LL));
  static std::array<char, 8192> gross;
  std::array<char, 17> klein;
  const int n = format.Formatiere(datum, muster, gross, volleJahre);
  Pruefe(n >= 0 && n <= static_cast<int>(gross.size()));
  const int m = format.Formatiere(datum, muster, klein, volleJahre);
  // A partial result does not pass: m must equal n, with equal bytes. Testing -1 first also keeps
  // a negative length out of memcmp.
  Pruefe(m == -1 || (m == n && std::memcmp(klein.data(), gross.data(), static_cast<std::size_t>(m)) == 0));
  return 0;
}
