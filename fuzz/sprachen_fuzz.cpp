// Die eingebauten Sprachen über fremden Zeilen in beliebigen Anfangszuständen: die Abschnitte
// jeder Zeile sind aufsteigend, überlappen nicht, sind nicht leer und enden in der Zeile; die
// Sprache hängt nur an; dieselbe Zeile im selben Zustand gibt dasselbe; der Endzustand einer Zeile
// ist der Anfang der nächsten, und aus einem Zustand, den die Sprache selbst vergibt, wird wieder
// einer, den sie vergibt.
//
// Aufbau: ein Byte wählt die Sprache, vier Bytes sind der Anfangszustand (little-endian), der Rest
// ist der Text: Bytes unter 0x80 als ASCII, die übrigen als Zeichen aus einer kleinen Tafel
// (Surrogate, Leerraum ausserhalb von ASCII, Buchstaben); „\n“ trennt Zeilen.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/Pruefe.h"
#include "ui/controls/code/languages/CSharpSprache.h"
#include "ui/controls/code/languages/JavaScriptSprache.h"
#include "ui/controls/code/languages/JavaSprache.h"
#include "ui/controls/code/languages/JsonSprache.h"
#include "ui/controls/code/languages/YamlSprache.h"

namespace {

using namespace velmor::ui;
using velmor::fuzzziel::Pruefe;

constexpr char16_t kTafel[] = {0xD83D, 0xDE00, 0xDC00, 0x00A0, 0x3000, 0x2028, 0xFEFF, u'ä',
                               0x0301, 0x00DF, 0x4E2D, 0x0130, 0xFFFF, 0x0085, 0x200B, u'\t'};

// Vergibt die Sprache diesen Zustand selbst?
bool Eigen(int sprache, std::int32_t s) {
  const auto u = static_cast<std::uint32_t>(s);
  switch (sprache) {
    case 0:
      return s == 0 || s == 1 || s == 2 ||
             ((u & 0xFF) == 3 && (u >> 8) >= 3 && (u >> 8) <= CSharpSprache::kMaxRohAnfuehrer);
    case 1:
      return s == 0 || s == 1 || s == 2;
    case 2:
    case 3:
      return ((u & 0xFF) <= 2 && (u >> 8) == 0) || ((u & 0xFF) == 3 && (u >> 8) <= 65535);
    case 4:
      return s == 0 || s == 1;
    default:
      return s == 0;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 5)
    return 0;
  const int wahl = daten[0] % 6;
  ICodeSprache* const sprachen[] = {CSharpSprache::Instanz().get(),     JavaSprache::Instanz().get(),
                                    JavaScriptSprache::Instanz().get(), JavaScriptSprache::TypeScript().get(),
                                    JsonSprache::Instanz().get(),       YamlSprache::Instanz().get()};
  ICodeSprache& sprache = *sprachen[wahl];
  std::uint32_t roh = 0;
  std::memcpy(&roh, daten + 1, 4);
  std::int32_t zustand = static_cast<std::int32_t>(roh);

  std::vector<std::u16string> zeilen(1);
  for (std::size_t i = 5; i < groesse; ++i) {
    if (daten[i] == '\n')
      zeilen.emplace_back();
    else
      zeilen.back() += daten[i] < 0x80 ? static_cast<char16_t>(daten[i]) : kTafel[daten[i] % 16];
  }

  const CodeAbschnitt vorher{-7, 3, CodeArt::Makro};
  for (const std::u16string& zeile : zeilen) {
    std::vector<CodeAbschnitt> erste{vorher}, zweite;
    const std::int32_t ende = sprache.Zerlege(zeile, zustand, erste);
    Pruefe(!erste.empty() && erste[0] == vorher);
    std::int64_t bisher = 0;
    for (std::size_t k = 1; k < erste.size(); ++k) {
      const CodeAbschnitt& a = erste[k];
      Pruefe(a.Laenge >= 1 && a.Anfang >= bisher);
      Pruefe(static_cast<std::int64_t>(a.Anfang) + a.Laenge <= static_cast<std::int64_t>(zeile.size()));
      Pruefe(static_cast<std::uint8_t>(a.Art) < kCodeArten);
      bisher = static_cast<std::int64_t>(a.Anfang) + a.Laenge;
    }
    Pruefe(sprache.Zerlege(zeile, zustand, zweite) == ende);
    Pruefe(std::equal(zweite.begin(), zweite.end(), erste.begin() + 1, erste.end()));
    if (Eigen(wahl, zustand))
      Pruefe(Eigen(wahl, ende));
    zustand = ende;
  }
  return 0;
}
