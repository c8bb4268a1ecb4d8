// Füttert den CSS-Leser mit beliebigem Text und prüft Abgleich und Kaskade über einem kleinen Baum,
// den die ersten Bytes formen. Nichts darf werfen; der Abgleich mit Gedächtnis gibt dasselbe wie
// der einfache ohne, der schnelle Leseweg dasselbe wie der einfache; die Kaskade enthält genau die
// Deklarationen der passenden Regeln, normale und wichtige getrennt; die Grenzen halten.

#include <cstdint>
#include <string_view>

#include "documents/CssParser.h"
#include "documents/tests/Testbaum.h"
#include "fuzz/Pruefe.h"

using velmor::fuzzziel::Pruefe;
using namespace velmor::documents;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 8)
    return 0;
  // Acht Bytes formen zwölf Knoten: Eltern, Name, Klasse, Id, Attribut.
  testbaum::Knoten wurzel;
  wurzel.name = "svg";
  std::vector<testbaum::Knoten*> knoten{&wurzel};
  static const char* kNamen[] = {"a", "b", "g", "rect"};
  static const char* kKlassen[] = {"x", "y", "x y", ""};
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i)
    bits = bits << 8 | daten[i];
  for (int i = 0; i < 12; ++i, bits = bits * 6364136223846793005ULL + 1442695040888963407ULL) {
    auto& eltern = *knoten[(bits >> 40) % knoten.size()];
    auto& k = eltern.Kind(kNamen[(bits >> 50) % 4]);
    if ((bits >> 20) & 1)
      k.Setze("class", kKlassen[(bits >> 21) % 4]);
    if ((bits >> 23) & 1)
      k.Setze("id", (bits >> 24) & 1 ? "x" : "y");
    if ((bits >> 25) & 1)
      k.Setze("t", (bits >> 26) & 1 ? "en-US" : "en");
    knoten.push_back(&k);
  }
  const std::string_view css(reinterpret_cast<const char*>(daten) + 8, groesse - 8);
  CssLimits grenzen;
  grenzen.MaxRules = 50;
  grenzen.MaxDeclarations = 8;
  grenzen.MaxCompounds = 6;
  const auto blatt = CssParser::Parse(
      css, grenzen, (daten[0] & 1) ? std::optional<std::string_view>("screen") : std::nullopt,
      (daten[1] & 1) ? std::optional<double>(800) : std::nullopt);
  Pruefe(blatt->Rules().size() <= 50 && blatt->StartingStyleRules().size() <= 50);
  Pruefe(testbaum::GleicheBlaetter(
      *blatt, *CssParser::ParseEinfach(
                  css, grenzen, (daten[0] & 1) ? std::optional<std::string_view>("screen") : std::nullopt,
                  (daten[1] & 1) ? std::optional<double>(800) : std::nullopt)));
  for (const auto& r : blatt->Rules()) {
    Pruefe(r.Selector->Compounds().size() <= 6 && !r.Declarations->empty() && r.Declarations->size() <= 8);
    for (const auto* k : knoten)
      Pruefe(r.Selector->Matches(k) == testbaum::EinfacherAbgleich(*r.Selector, *k));
  }
  for (const auto* k : knoten)
    for (auto pseudo : {CssPseudoElement::None, CssPseudoElement::Before, CssPseudoElement::After}) {
      const auto kaskade = blatt->CascadeFor(k, pseudo);
      std::size_t normal = 0, wichtig = 0;
      for (const auto& r : blatt->Rules())
        if (r.Selector->PseudoElement() == pseudo && r.Selector->Matches(*k))
          for (const auto& d : *r.Declarations)
            ++(d.IsImportant ? wichtig : normal);
      Pruefe(kaskade.Normal.size() == normal && kaskade.Important.size() == wichtig);
    }
  for (const auto& d : CssParser::ParseInlineDeclarations(css, grenzen))
    Pruefe(!d.Property.empty() && !d.Value.empty());
  return 0;
}
