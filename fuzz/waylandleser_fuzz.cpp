// Was ein Wayland-Compositor dem Rückende schickt, so wie die Zuhörer es lesen: Texte mit und ohne
// Nullbyte an ihrer Grenze, Zustandsfelder, Festkommazahlen, und die Registry mit beliebigen
// Schnittstellennamen und Versionen. Nichts darf über seiner Grenze liegen, ungültiges UTF-8
// ergeben oder eine Version ausserhalb von 1 bis zur gewollten binden.

#include <wayland-util.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "fuzz/Pruefe.h"
#include "ui/hosts/linux/wayland/WaylandGlobale.h"
#include "ui/hosts/linux/wayland/WaylandProtokoll.h"
#include "ui/hosts/linux/wayland/WaylandRueckrufe.h"
#include "ui/hosts/linux/wayland/WaylandVerbindung.h"

using namespace velmor;
using namespace velmor::ui;
using fuzzziel::Pruefe;

namespace {

std::uint32_t Zahl(const std::uint8_t* d) {
  std::uint32_t z;
  std::memcpy(&z, d, 4);
  return z;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 9)
    return 0;
  const std::uint8_t art = daten[0];
  const std::uint32_t a = Zahl(daten + 1), b = Zahl(daten + 5);
  const std::uint8_t* rest = daten + 9;
  const std::size_t n = groesse - 9;
  switch (art % 4) {
    case 0: {
      // Ein Text, wie ihn libwayland übergibt: mit Nullbyte nur, wenn die Eingabe es so will.
      const std::int64_t grenze = 1 + a % 20000;
      std::vector<char> puffer(rest, rest + n);
      if (b & 1)
        puffer.push_back('\0');
      if (puffer.empty() || (puffer.back() != '\0' && static_cast<std::int64_t>(puffer.size()) < grenze))
        puffer.push_back('\0');
      const std::string text = WaylandRueckrufe::Text(puffer.data(), grenze);
      Pruefe(base::IstGueltigesUtf8(text));
      Pruefe(static_cast<std::int64_t>(text.size()) <= grenze * 3);
      const auto oder = WaylandRueckrufe::TextOderNichts(puffer.data(), grenze);
      Pruefe(oder && *oder == text);
      break;
    }
    case 1: {
      std::vector<std::uint8_t> feld(rest, rest + n);
      wl_array w{n, n, feld.empty() ? nullptr : feld.data()};
      std::uint32_t ziel[WaylandRueckrufe::kMaxZustaende];
      const std::size_t k = WaylandRueckrufe::Zustaende(&w, ziel);
      Pruefe(k <= WaylandRueckrufe::kMaxZustaende && k <= n / 4);
      Pruefe(k == 0 || std::memcmp(ziel, feld.data(), k * 4) == 0);
      const double f = WaylandRueckrufe::Fest(static_cast<wl_fixed_t>(a));
      Pruefe(std::isfinite(f) && f * 256.0 == static_cast<double>(static_cast<std::int32_t>(a)));
      break;
    }
    case 2: {
      // Die Registry: ein beliebiger Name mit beliebiger Version.
      const std::string name(reinterpret_cast<const char*>(rest), n);
      const std::uint32_t gewollt = WaylandVerbindung::GewollteVersion(name);
      const std::uint32_t v =
          WaylandProtokoll::BindeVersion(a, gewollt == 0 ? 1 : gewollt, static_cast<std::int32_t>(b));
      Pruefe(v >= 1);
      Pruefe(gewollt == 0 || v <= gewollt);
      Pruefe(v <= std::max<std::uint32_t>(1, a));
      break;
    }
    default: {
      // Globale kommen und gehen in beliebiger Folge; nie mehr als 256.
      WaylandGlobale g;
      int proxy = 0;
      for (std::size_t i = 0; i + 1 < n; i += 2) {
        const std::uint32_t name =
            rest[i] | (static_cast<std::uint32_t>(rest[i + 1] & 1) << 8) | (a & 0xFE00);
        if (rest[i + 1] & 0x80) {
          std::string s;
          void* p = &proxy;
          const bool da = g.Entferne(name, s, p);
          Pruefe(da == !s.empty() && (da || p == nullptr));
        } else {
          g.Merke(name, "wl_output", &proxy);
        }
        Pruefe(g.Anzahl() <= WaylandGlobale::kMax);
      }
      break;
    }
  }
  return 0;
}
