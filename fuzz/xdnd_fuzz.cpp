// Was andere Programme dem XDND des X11-Rückendes schicken: die Werte von XdndEnter, XdndPosition
// und XdndFinished, Typlisten und XdndAware, die Daten eines Abwurfs aus Paaren von Typ und Bytes
// und die Adresse einer Direktablage. Nichts darf über seiner Grenze liegen, kein Text ungültiges
// UTF-8 sein, kein Ordner ein relativer Pfad oder einer mit Nullbyte.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "fuzz/Pruefe.h"
#include "ui/hosts/linux/x11/Xdnd.h"

using namespace velmor;
using namespace velmor::ui;
using fuzzziel::Pruefe;

namespace {

const std::string kTypen[] = {"text/uri-list", "text/plain;charset=utf-8",
                              "UTF8_STRING",   "text/plain",
                              "text/html",     "image/png",
                              "STRING",        ""};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 2)
    return 0;
  const std::uint8_t art = daten[0], zahl = daten[1];
  const std::uint8_t* rest = daten + 2;
  const std::size_t n = groesse - 2;
  switch (art % 4) {
    case 0: {
      Xdnd::Werte l{};
      std::memcpy(l.data(), rest, std::min(n, sizeof l));
      const auto e = Xdnd::LiesEnter(l);
      Pruefe(e.Fassung <= 255 && e.Typen.size() <= 3 && e.Quelle <= 0xFFFFFFFFul);
      for (Atom t : e.Typen)
        Pruefe(t != 0 && t <= 0xFFFFFFFFul);
      const auto o = Xdnd::LiesPosition(l);
      Pruefe(o.X >= 0 && o.X <= 0xFFFF && o.Y >= 0 && o.Y <= 0xFFFF);
      // Was gelesen wurde, packt sich wieder zu demselben.
      const auto zurueck = Xdnd::LiesPosition(Xdnd::Position(o.Quelle, o.X, o.Y, o.Zeit, o.Aktion));
      Pruefe(zurueck.X == o.X && zurueck.Y == o.Y && zurueck.Quelle == o.Quelle &&
             zurueck.Aktion == o.Aktion);
      const auto f = Xdnd::LiesFertig(l, zahl);
      Pruefe(zahl >= 5 || (f.Erfolg && f.Aktion == 0));
      break;
    }
    case 1: {
      std::vector<long> werte(n / sizeof(long));
      if (!werte.empty())
        std::memcpy(werte.data(), rest, werte.size() * sizeof(long));
      const auto* roh = reinterpret_cast<const unsigned char*>(werte.data());
      const int format = zahl & 1 ? 32 : 8;
      const auto typen = Xdnd::Typliste(format, roh, werte.size());
      Pruefe(typen.size() <= Xdnd::kMaxTypen && typen.size() <= werte.size());
      for (Atom t : typen)
        Pruefe(t != 0 && t <= 0xFFFFFFFFul);
      Pruefe(Xdnd::AwareFassung(format, roh, werte.size()) <= Xdnd::kMaxAwareFassung);
      break;
    }
    case 2: {
      // Paare aus Typ (ein Byte) und Länge (ein Byte) mit so vielen Bytes.
      std::vector<std::string> angeboten;
      std::vector<std::pair<std::string, Bytes>> paare;
      for (std::size_t i = 0; i + 2 <= n;) {
        const std::string& typ = kTypen[rest[i] % std::size(kTypen)];
        const std::size_t laenge = std::min<std::size_t>(rest[i + 1], n - i - 2);
        paare.emplace_back(typ, Bytes(rest + i + 2, rest + i + 2 + laenge));
        angeboten.push_back(typ);
        i += 2 + laenge;
      }
      int gelesen = 0;
      const auto d = Xdnd::Ablagedaten(angeboten, [&](const std::string& t) -> std::optional<Bytes> {
        ++gelesen;
        for (const auto& [typ, bytes] : paare)
          if (typ == t)
            return bytes;
        return std::nullopt;
      });
      Pruefe(gelesen <= 2);
      if (const auto text = d.GetText())
        Pruefe(base::IstGueltigesUtf8(*text));
      for (const auto& p : d.GetFiles())
        Pruefe(!p.empty() && p[0] == '/' && p.find('\0') == std::string::npos);
      break;
    }
    default: {
      const auto ordner = Xdnd::Direktziel(std::span(rest, n), "rechner");
      if (ordner) {
        Pruefe(!ordner->empty() && (*ordner)[0] == '/' && ordner->find('\0') == std::string::npos);
        Pruefe(base::IstGueltigesUtf8(*ordner));
      }
      break;
    }
  }
  return 0;
}
