// Fremde Daten aus Zwischenablage und Ziehen in die Formatleser: URI-Listen, Typentabellen,
// XDS-Adressen und UTF-8. Nichts darf werfen; Pfade sind voll und ohne Nullbyte, höchstens 10000
// Zeilen werden gelesen, Text ist gültiges UTF-8 ohne Nullbyte.
//
// Eingabe: die URI-Liste selbst; zugleich als Typentabelle gelesen (Typ, Nullbyte, Bytes, Nullbyte,
// ...) und als XDS-Adresse.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Utf.h"
#include "fuzz/Pruefe.h"
#include "ui/hosts/linux/Ziehformate.h"

using velmor::fuzzziel::Pruefe;
using namespace velmor::ui;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
  const auto [pfade, adressen] = Ziehformate::LiesUriListe(text);
  Pruefe(pfade.size() + adressen.size() <= Ziehformate::kMaxUriZeilen);
  for (const auto& p : pfade)
    Pruefe(!p.empty() && p[0] == '/' && p.find('\0') == std::string::npos);

  Ziehformate::Typen typen;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t trenner = std::min(text.find('\0', pos), text.size());
    const std::string typ(text.substr(pos, trenner - pos));
    pos = trenner + 1;
    const std::size_t ende = std::min(text.find('\0', std::min(pos, text.size())), text.size());
    const std::string_view wert = pos < text.size() ? text.substr(pos, ende - pos) : std::string_view{};
    typen[typ] = Bytes(wert.begin(), wert.end());
    pos = ende + 1;
  }
  const DataObject d = Ziehformate::AusTypen(typen);
  if (auto t = d.GetText())
    Pruefe(velmor::base::IstGueltigesUtf8(*t) && t->find('\0') == std::string::npos);
  for (const auto& p : d.GetFiles())
    Pruefe(!p.empty() && p[0] == '/');
  // Was gelesen wurde, muss sich wieder als Liste schreiben und gleich lesen lassen.
  if (!d.GetFiles().empty()) {
    const auto liste = Ziehformate::Inhalt(d, Ziehformate::kUriListe);
    Pruefe(liste.has_value());
    Pruefe(Ziehformate::AusTypen({{std::string(Ziehformate::kUriListe), *liste}}).GetFiles().size() <=
           d.GetFiles().size());
  }

  if (auto ordner = Ziehformate::XdsZielordner(text, "rechner"))
    Pruefe(!ordner->empty() && (*ordner)[0] == '/');
  const std::string u = Ziehformate::Utf8(Bytes(text.begin(), text.end()));
  Pruefe(velmor::base::IstGueltigesUtf8(u) && u.find('\0') == std::string::npos);
  return 0;
}
