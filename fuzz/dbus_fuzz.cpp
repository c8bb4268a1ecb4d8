// Liest beliebige Bytes als Strom von D-Bus-Nachrichten und überspringt jeden Körper nach seiner
// Signatur; dieselben Bytes gehen als Adresse und als Antwort des Busses in die Anmeldung. Nur
// DBusFormatException darf fliegen; was gelesen wurde, schreibt sich zurück und liest sich gleich.

#include <cstdint>
#include <string_view>

#include "fuzz/Pruefe.h"
#include "ui/hosts/linux/dbus/DBusDraht.h"

using velmor::fuzzziel::Pruefe;
using namespace velmor::ui::dbus;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const Bytefolge bytes(daten, groesse);
  try {
    DBusAdresse::UnixPfad(std::string_view(reinterpret_cast<const char*>(daten), groesse));
  } catch (const DBusFormatException&) {
    Pruefe(false);  // Adressen werfen nie
  }
  try {
    DBusAnmeldung anmeldung(groesse % 2 == 0);
    std::size_t n = 0, gelesen = 0;
    while (gelesen < groesse && anmeldung.Nimm(bytes.subspan(gelesen), n))
      gelesen += n;
  } catch (const DBusFormatException&) {
  }
  std::size_t stelle = 0;
  DBusSchreiber schreiber;
  while (stelle < groesse) {
    DBusNachricht m;
    std::size_t n = 0;
    try {
      if (!DBusNachricht::Lese(bytes.subspan(stelle), 1 << 20, bytes, m, n))
        break;
    } catch (const DBusFormatException&) {
      break;
    }
    Pruefe(n >= 16 && n <= groesse - stelle);
    stelle += n;
    auto leser = m.Leser();
    try {
      std::size_t i = 0;
      while (i < m.Signatur.size())
        leser.UeberspringeEinen(m.Signatur, i, 0);
    } catch (const DBusFormatException&) {
    }
    // Zurückgeschrieben liest sich der Kopf genauso.
    try {
      m.Schreibe(schreiber, m.Koerper());
    } catch (const DBusFormatException&) {
      continue;
    }
    DBusNachricht wieder;
    std::size_t k = 0;
    Pruefe(DBusNachricht::Lese(schreiber.Daten(), 1 << 23, {}, wieder, k));
    Pruefe(wieder.Mitglied == m.Mitglied && wieder.Pfad == m.Pfad && wieder.Signatur == m.Signatur &&
           wieder.AntwortAuf == m.AntwortAuf && wieder.Koerper().size() == m.Koerper().size());
  }
  return 0;
}
