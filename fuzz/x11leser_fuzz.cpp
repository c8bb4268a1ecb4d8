// Was der X-Server und andere Programme dem X11-Rückende schicken: Antworten auf Auswahlen,
// Atomnamen, die Ressourcenzeichenkette, Zustandslisten und Rahmenmasse. Nichts darf über seiner
// Grenze liegen oder ungültiges UTF-8 ergeben.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "fuzz/Pruefe.h"
#include "ui/hosts/linux/x11/X11Fenster.h"
#include "ui/hosts/linux/x11/X11Verbindung.h"

using namespace velmor;
using namespace velmor::ui;
using fuzzziel::Pruefe;

// The first byte chooses one of five readers, the second supplies its small parameters such as
// format or limit, and the rest is the raw data. The cases share no state, and each checks only
// the bounds of its own result.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 2)
    return 0;
  const std::uint8_t art = daten[0], zahl = daten[1];
  const std::uint8_t* rest = daten + 2;
  const std::size_t n = groesse - 2;
  switch (art % 5) {
    case 0: {
      // With 6 the first argument is 2, the format 8 and the limit 18 bytes.
      const auto bytes = LeseAuswahlDaten(zahl & 3, 2, (zahl >> 2) & 1 ? 8 : 32, rest, n, zahl * 3u);
      if (bytes)
        Pruefe(bytes->size() <= zahl * 3u && bytes->size() <= n);
      break;
    }
    case 1: {
      const std::string text(reinterpret_cast<const char*>(rest), n);
      // c_str() supplies the terminator the raw input lacks; the reader gets no length, so an
      // embedded null byte ends the text.
      const std::string name = LeseAtomName(text.c_str());
      Pruefe(base::IstGueltigesUtf8(name));
      break;
    }
    case 2: {
      const std::string text(reinterpret_cast<const char*>(rest), n);
      const double s = SkalierungAusRessourcen(text.c_str());
      Pruefe(s >= 0.25 && s <= 16);
      break;
    }
    case 3: {
      std::vector<Atom> atome(n / sizeof(std::uint16_t));
      // Values 0 to 7 make hits on the four atoms 1 to 4 frequent.
      for (std::size_t i = 0; i < atome.size(); ++i)
        atome[i] = rest[2 * i] % 8;
      const auto z = X11Zustand::Aus(atome.data(), atome.size(), 1, 2, 3, 4);
      Pruefe(static_cast<int>(z) <= 3);
      break;
    }
    default: {
      std::vector<long> werte(n / sizeof(long));
      // Copying avoids reading longs from an unaligned address; leftover bytes are dropped.
      if (!werte.empty())
        std::memcpy(werte.data(), rest, werte.size() * sizeof(long));
      const auto [links, oben] = X11Zustand::Rahmen(zahl & 1 ? 32 : 8, werte.data(), werte.size());
      Pruefe(links >= 0 && links <= 1000 && oben >= 0 && oben <= 1000);
      break;
    }
  }
  return 0;
}
