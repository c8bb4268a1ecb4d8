// Beliebige Bytes in Emulator::Schreibe mit Zuhörern für Antworten, Titel, Ordner und
// Zwischenablage: jede Antwort ist reines ASCII und kurz, Titel und Verweisziele bleiben in ihren
// Grenzen, die Verweisliste wächst nie über ihre Obergrenze.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Utf.h"
#include "fuzz/Pruefe.h"
#include "terminal/Emulator.h"

using velmor::fuzzziel::Pruefe;
using velmor::terminal::Emulator;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  Emulator e(40, 10, 4);
  auto antwort = e.Antwort().Abonniere([](const std::string& a) {
    Pruefe(!a.empty() && a.size() <= 64);
    for (char c : a)
      Pruefe(static_cast<unsigned char>(c) < 0x80);
  });
  auto titel = e.TitelGeaendert().Abonniere([](const std::string& t) {
    Pruefe(velmor::base::IstGueltigesUtf8(t) && velmor::base::Utf16Laenge(t) <= Emulator::kMaxTitel);
  });
  auto ordner =
      e.OrdnerGeaendert().Abonniere([](const std::string& o) { Pruefe(velmor::base::IstGueltigesUtf8(o)); });
  auto ablage =
      e.Zwischenablage().Abonniere([](const std::string& t) { Pruefe(velmor::base::IstGueltigesUtf8(t)); });
  e.Schreibe(std::string_view(reinterpret_cast<const char*>(daten), groesse));
  Pruefe(velmor::base::Utf16Laenge(e.Titel()) <= Emulator::kMaxTitel);
  Pruefe(e.Verweise().size() <= Emulator::kMaxVerweise);
  for (const auto& v : e.Verweise())
    Pruefe(velmor::base::Utf16Laenge(v) <= Emulator::kMaxVerweis);
  Pruefe(e.AktuellerVerweis() >= 0 && e.AktuellerVerweis() <= int(e.Verweise().size()));
  return 0;
}
