// Die Textfunktionen, die Bytes von Eingabemethoden und Compositoren nehmen: Umwandeln und Kürzen,
// das Nachschlagen eines Tastentexts mit Antworten aus den Daten und Folgen von text-input-v3-
// Aktualisierungen in eine Kompositionsfolge. Kein Ergebnis darf ein Surrogatpaar teilen oder über
// seiner Grenze liegen, jede Komposition beginnt vor ihrer ersten Änderung und endet einmal.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/Utf.h"
#include "fuzz/Pruefe.h"
#include "ui/hosts/linux/Kompositionsfolge.h"
#include "ui/hosts/linux/LinuxText.h"

using namespace velmor;
using namespace velmor::ui;
using fuzzziel::Pruefe;

namespace {

struct Leser {
  const std::uint8_t* daten;
  std::size_t groesse;
  std::size_t pos = 0;

  std::uint8_t Byte() { return pos < groesse ? daten[pos++] : 0; }
  std::int32_t Zahl() {
    std::int32_t z = 0;
    for (int i = 0; i < 2; ++i)
      z = (z << 8) | Byte();
    return z;
  }
  std::string Stueck() {
    const std::size_t n = std::min<std::size_t>(Byte() * 8u + Byte() % 8u, groesse - std::min(pos, groesse));
    std::string s(reinterpret_cast<const char*>(daten) + pos, n);
    pos += n;
    return s;
  }
};

void PruefeText(std::string_view text, std::size_t hoechstens) {
  Pruefe(base::IstGueltigesUtf8(text));
  Pruefe(base::Utf16Laenge(text) <= hoechstens);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string_view roh(reinterpret_cast<const char*>(daten), groesse);
  const std::int64_t grenze = groesse ? daten[0] % 64 : 0;

  PruefeText(Textumwandlung::AusUtf8(roh.data(), roh.size(), grenze),
             static_cast<std::size_t>(std::max<std::int64_t>(grenze, 0)));
  const std::size_t kurz = LinuxText::KuerzeUtf8(roh.data(), roh.size(), grenze);
  Pruefe(kurz <= roh.size() && kurz <= static_cast<std::size_t>(grenze));
  Pruefe(kurz == roh.size() || kurz == 0 || (static_cast<unsigned char>(roh[kurz]) & 0xC0) != 0x80);
  const std::int32_t index = Textumwandlung::Utf16Index(roh.data(), roh.size(), grenze);
  // Ein abgeschnittenes Zeichen am Ende zählt nicht, jedes andere wie nach der Ersetzung.
  Pruefe(index >= 0 && static_cast<std::size_t>(index) <=
                           base::Utf16Laenge(roh.substr(0, static_cast<std::size_t>(grenze))));
  PruefeText(LinuxText::KuerzeZeichen(base::BereinigeUtf8(roh), grenze), static_cast<std::size_t>(grenze));

  Leser l{daten, groesse};
  // Ein Nachschlagen, das Längen und Bytes aus den Daten meldet.
  auto nachschlagen = [&l](char* puffer, std::int32_t groesse, bool& ueber) {
    ueber = (l.Byte() & 1) != 0;
    const std::int32_t laenge = l.Zahl() - 0x100;
    const std::string s = l.Stueck();
    std::memcpy(puffer, s.data(), std::min<std::size_t>(s.size(), static_cast<std::size_t>(groesse)));
    return laenge;
  };
  if (const auto text = LinuxText::LeseEingabe(nachschlagen, (l.Byte() & 1) != 0))
    PruefeText(*text, 4096);

  bool offen = false;
  Kompositionsfolge folge([&offen](const EingabeEreignis& e) {
    switch (e.Art) {
      case EingabeArt::KompositionBeginn:
        Pruefe(!offen);
        offen = true;
        break;
      case EingabeArt::KompositionAenderung:
        Pruefe(offen);
        break;
      case EingabeArt::KompositionEnde:
        Pruefe(offen);
        offen = false;
        break;
      case EingabeArt::Text:
        Pruefe(!offen && e.Zeichen >= 32 && e.Zeichen != 127);
        break;
      default:
        Pruefe(false);
    }
    PruefeText(e.KompositionsText, EingabeEreignis::kMaxKomposition);
  });
  TextEingabeV3 v3;
  std::int64_t zeit = 0;
  while (l.pos < l.groesse) {
    switch (l.Byte() % 5) {
      case 0:
        v3.vorlaeufig = l.Stueck();
        break;
      case 1:
        v3.uebernommen = l.Stueck();
        break;
      case 2:
        v3.cursor = l.Zahl() - 0x100;
        break;
      case 3:
        v3.Fertig(&folge, ++zeit);
        break;
      default:
        v3.Verlassen(&folge, ++zeit);
        Pruefe(!offen);
    }
    Pruefe(offen == folge.Aktiv());
  }
  return 0;
}
