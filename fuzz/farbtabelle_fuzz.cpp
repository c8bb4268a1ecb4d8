// Semantische Tokens aus beliebigen Bytes: ein Text, eine Legende und die Zahlen. Jeder Abschnitt
// liegt im Text, keiner hat eine negative Länge, und nichts stürzt ab.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "fuzz/Pruefe.h"
#include "protocols/ServerFaehigkeiten.h"
#include "studio/app/Farbtabelle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  using velmor::fuzzziel::Pruefe;
  using velmor::studio::app::Farbtabelle;
  // Aufbau: ein Byte Textlänge, der Text, ein Byte je für die Zahl der Typen und Modifikatoren
  // (je ein Byte wählt einen Namen), dann die Zahlen zu je vier Bytes.
  static const char* const kNamen[] = {"variable", "property", "readonly", "keyword", "macro",  "x",
                                       "function", "static",   "enum",     "",        "number", "class"};
  std::size_t pos = 0;
  const auto byte = [&]() -> std::uint8_t { return pos < groesse ? daten[pos++] : 0; };
  const std::size_t textlaenge = byte();
  std::string roh;
  for (std::size_t i = 0; i < textlaenge && pos < groesse; ++i)
    roh.push_back(static_cast<char>(byte()));
  const std::u16string text = velmor::base::Utf8ZuUtf16(velmor::base::BereinigeUtf8(roh));
  std::vector<std::string> typen, modifikatoren;
  for (std::size_t i = 0, n = byte() % 40; i < n; ++i)
    typen.emplace_back(kNamen[byte() % std::size(kNamen)]);
  for (std::size_t i = 0, n = byte() % 70; i < n; ++i)
    modifikatoren.emplace_back(kNamen[byte() % std::size(kNamen)]);
  velmor::protocols::SemanticTokensLegend legende;
  legende.TokenTypes = velmor::protocols::Feld<std::string>(typen);
  legende.TokenModifiers = velmor::protocols::Feld<std::string>(modifikatoren);
  std::vector<std::int32_t> zahlen;
  while (pos + 4 <= groesse) {
    std::int32_t z;
    std::memcpy(&z, daten + pos, 4);
    pos += 4;
    zahlen.push_back(z);
  }
  for (const auto& a : Farbtabelle::Abschnitte(text, zahlen, legende)) {
    Pruefe(a.Anfang >= 0 && a.Laenge >= 0);
    Pruefe(static_cast<std::size_t>(a.Anfang) + static_cast<std::size_t>(a.Laenge) <= text.size());
  }
  const auto anfaenge = Farbtabelle::Zeilenanfaenge(text);
  for (std::size_t i = 0; i + 1 < zahlen.size(); i += 2) {
    const auto stelle = Farbtabelle::Index(text, anfaenge, {zahlen[i], zahlen[i + 1]});
    Pruefe(stelle >= 0 && static_cast<std::size_t>(stelle) <= text.size());
  }
  return 0;
}
