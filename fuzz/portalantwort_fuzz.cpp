// Liest beliebige Bytes als Antwort des Desktop-Portals: das erste Byte wählt die Signatur (die
// richtige oder eine aus dem Rest), der Rest ist der Körper. Die Leser werfen nie; sie geben Code 2
// oder ein Ergebnis, das die Grenzen achtet, und jeder gelesene Pfad ist voll.

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/Pruefe.h"
#include "ui/hosts/linux/portal/Portalplan.h"

using velmor::fuzzziel::Pruefe;
using namespace velmor::ui;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse == 0)
    return 0;
  static const std::string kSignaturen[] = {"ua{sv}", "u", "ua{ss}", "a{sv}", ""};
  const auto wahl = daten[0];
  std::string_view rest(reinterpret_cast<const char*>(daten + 1), groesse - 1);
  std::string signatur = kSignaturen[wahl % 5];
  if (wahl >= 0xF0) {
    // Eine Signatur aus den Daten selbst: bis zum ersten Nullbyte, der Rest ist der Körper.
    const auto ende = rest.find('\0');
    signatur = std::string(rest.substr(0, ende));
    rest = ende == std::string_view::npos ? std::string_view() : rest.substr(ende + 1);
  }
  dbus::DBusNachricht m;
  m.Art = dbus::DBusArt::Signal;
  m.Signatur = signatur;
  m.SetzeKoerper(dbus::Bytefolge(reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size()));

  const auto datei = Portalplan::Antwort(m);
  Pruefe(datei.Uris.size() <= Portalplan::kMaxUris);
  Pruefe(datei.Code == 2 || signatur == Portalplan::kAntwortSignatur);
  for (const auto& pfad : Portalplan::Pfade(datei.Uris))
    Pruefe(!pfad.empty() && pfad[0] == '/');
  const auto farbe = Portalplan::FarbAntwort(m);
  Pruefe(!farbe.Farbe || farbe.Farbe->A == 255);
  Portalplan::DruckAntwort(m);
  // Auch der Text selbst als eine Uri.
  for (const auto& pfad : Portalplan::Pfade({std::string(rest)}))
    Pruefe(!pfad.empty() && pfad[0] == '/');
  return 0;
}
