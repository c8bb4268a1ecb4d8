// Füttert JsonLeser mit beliebigen Bytes, streng und mit den Erleichterungen. Was gelesen wurde,
// muss sich kompakt und eingerückt schreiben und streng wieder als derselbe Wert lesen lassen, und
// Pruefe muss genau dann annehmen, wenn Lies annimmt.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/JsonLeser.h"
#include "base/JsonSchreiber.h"
#include "fuzz/Pruefe.h"

using velmor::fuzzziel::Pruefe;

using namespace velmor::base;

namespace {

JsonLeseOptionen Optionen(bool kommentare, bool kommas, bool utf8, std::size_t tiefe) {
  JsonLeseOptionen o;
  o.kommentare = kommentare;
  o.nachgestellteKommas = kommas;
  o.ungueltigesUtf8 = utf8;
  o.maxTiefe = tiefe;
  return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
  const JsonLeseOptionen varianten[] = {
      Optionen(false, false, false, kJsonStandardTiefe),
      Optionen(true, true, false, kJsonStandardTiefe),
      Optionen(true, true, true, 16),
  };
  const JsonLeser streng;
  for (const JsonLeseOptionen& optionen : varianten) {
    const JsonLeser leser(optionen);
    bool geprueft = true;
    try {
      leser.Pruefe(text);
    } catch (const JsonLeseFehler&) {
      geprueft = false;
    }
    JsonWert wert;
    try {
      wert = leser.Lies(text);
    } catch (const JsonLeseFehler& fehler) {
      Pruefe(!geprueft);
      Pruefe(fehler.Meldung().substr(0, 6) == "JSON: ");
      continue;
    }
    Pruefe(geprueft);
    const std::string kompakt = SchreibeKompakt(wert);
    const JsonWert zurueck = streng.Lies(kompakt);
    Pruefe(zurueck == wert);
    Pruefe(SchreibeKompakt(zurueck) == kompakt);
    Pruefe(streng.Lies(SchreibeEingerueckt(wert)) == wert);
  }
  return 0;
}
