#pragma once

// Gemeinsames von GPOS und GSUB: die Lookups der gewählten Merkmale, Coverage- und
// Klassentabellen. Jeder gelesene Eintrag zählt gegen das Budget des Lesers.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fonts/TabellenLeser.h"

namespace velmor::fonts {

// Die Lookup-Indizes aller FeatureRecords mit einem der Merkmale, in der Reihenfolge ihres ersten
// Auftretens und jeder nur einmal; Skript und Sprachsystem spielen keine Rolle.
std::vector<int> LookupsDerMerkmale(TabellenLeser& leser, std::int64_t tabelle,
                                    const std::set<std::string>& merkmale);

// Ruft ziel(Lookup-Typ, Position) für jede Teiltabelle jedes Lookups der Merkmale auf, Lookup für
// Lookup in der Reihenfolge von LookupsDerMerkmale; Indizes ab der Lookup-Anzahl zählen nicht.
void FuerJedeTeiltabelle(TabellenLeser& leser, std::int64_t tabelle, const std::set<std::string>& merkmale,
                         const std::function<void(int typ, std::int64_t teil)>& ziel);

// Wie FuerJedeTeiltabelle, aber nur die Teiltabellen eines Lookup-Typs, auch hinter
// Erweiterungs-Lookups (erweiterungsTyp) dieses Typs; ziel bekommt die Position der Teiltabelle.
void FuerJedeTeiltabelleDesTyps(TabellenLeser& leser, std::int64_t tabelle,
                                const std::set<std::string>& merkmale, int typ, int erweiterungsTyp,
                                const std::function<void(std::int64_t teil)>& ziel);

// Format 1 in Reihenfolge, Format 2 Bereich für Bereich ausgeschrieben; sonst leer.
std::vector<int> LiesCoverage(TabellenLeser& leser, std::int64_t pos);

// Glyphe → Klasse; Klasse 0 wird nicht gespeichert, ein späterer Eintrag ersetzt einen früheren.
std::map<int, int> LiesClassDef(TabellenLeser& leser, std::int64_t pos);

}  // namespace velmor::fonts
