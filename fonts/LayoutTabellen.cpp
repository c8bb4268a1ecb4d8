/*
 * Walks from chosen feature tags to lookup indices and on to the subtables, which a callback
 * receives as absolute positions. Two further readers decode coverage and class definition tables
 * for such callbacks. The TabellenLeser is the shared state: its budget covers the walk and
 * whatever the callback reads through it. When the budget or the data runs out, an exception
 * leaves the walk midway, so a caller keeps what its callback had stored by then.
 */
#include "fonts/LayoutTabellen.h"

#include <algorithm>

namespace velmor::fonts {

std::vector<int> LookupsDerMerkmale(TabellenLeser& leser, std::int64_t tabelle,
                                    const std::set<std::string>& merkmale) {
  const std::int64_t liste = tabelle + leser.U16(tabelle + 6);
  const int anzahl = leser.U16(liste);
  std::vector<int> lookups;
  // One flag for each 16-bit index, so a lookup shared by several features is returned once, at
  // its first mention.
  std::vector<bool> gesehen(65536, false);
  for (int i = 0; i < anzahl; ++i) {
    const std::int64_t satz = liste + 2 + 6 * static_cast<std::int64_t>(i);
    leser.Verbrauche(1);
    if (!merkmale.contains(leser.Tag(satz)))
      continue;
    const std::int64_t merkmal = liste + leser.U16(satz + 4);
    const int indizes = leser.U16(merkmal + 2);
    for (int j = 0; j < indizes; ++j) {
      leser.Verbrauche(1);
      const int index = leser.U16(merkmal + 4 + 2 * static_cast<std::int64_t>(j));
      if (!gesehen[index]) {
        gesehen[index] = true;
        lookups.push_back(index);
      }
    }
  }
  return lookups;
}

void FuerJedeTeiltabelle(TabellenLeser& leser, std::int64_t tabelle, const std::set<std::string>& merkmale,
                         const std::function<void(int typ, std::int64_t teil)>& ziel) {
  const std::vector<int> lookups = LookupsDerMerkmale(leser, tabelle, merkmale);
  const std::int64_t liste = tabelle + leser.U16(tabelle + 8);
  const int anzahl = leser.U16(liste);
  for (int index : lookups) {
    // An index beyond the lookup list is skipped, and the remaining lookups are still visited.
    if (index >= anzahl)
      continue;
    const std::int64_t lookup = liste + leser.U16(liste + 2 + 2 * static_cast<std::int64_t>(index));
    const int typ = leser.U16(lookup);
    const int teile = leser.U16(lookup + 4);
    for (int t = 0; t < teile; ++t) {
      leser.Verbrauche(1);
      ziel(typ, lookup + leser.U16(lookup + 6 + 2 * static_cast<std::int64_t>(t)));
    }
  }
}

void FuerJedeTeiltabelleDesTyps(TabellenLeser& leser, std::int64_t tabelle,
                                const std::set<std::string>& merkmale, int typ, int erweiterungsTyp,
                                const std::function<void(std::int64_t teil)>& ziel) {
  FuerJedeTeiltabelle(leser, tabelle, merkmale, [&](int t, std::int64_t teil) {
    // An extension subtable holds the real type at +2 and a 32-bit offset at +4, counted from
    // itself. One step is followed; an extension that points to another extension is ignored.
    if (t == typ)
      ziel(teil);
    else if (t == erweiterungsTyp && leser.U16(teil + 2) == typ)
      ziel(teil + leser.U32(teil + 4));
  });
}

// The position in the result is the coverage index, so order and duplicates are kept. An unknown
// format gives an empty list.
std::vector<int> LiesCoverage(TabellenLeser& leser, std::int64_t pos) {
  std::vector<int> glyphen;
  const int format = leser.U16(pos);
  const int anzahl = leser.U16(pos + 2);
  if (format == 1) {
    leser.Verbrauche(anzahl);
    leser.Pruefe(pos + 4, 2 * static_cast<std::int64_t>(anzahl));
    glyphen.reserve(static_cast<std::size_t>(anzahl));
    for (int i = 0; i < anzahl; ++i)
      glyphen.push_back(leser.U16(pos + 4 + 2 * static_cast<std::int64_t>(i)));
  } else if (format == 2) {
    for (int i = 0; i < anzahl; ++i) {
      const std::int64_t satz = pos + 4 + 6 * static_cast<std::int64_t>(i);
      const int anfang = leser.U16(satz);
      const int ende = leser.U16(satz + 2);
      // Charged before the loop fills memory: glyphs 10 to 12 cost 4. A reversed range costs 1 and
      // adds nothing.
      leser.Verbrauche(1 + std::max(0, ende - anfang + 1));
      for (int g = anfang; g <= ende; ++g)
        glyphen.push_back(g);
    }
  }
  return glyphen;
}

std::map<int, int> LiesClassDef(TabellenLeser& leser, std::int64_t pos) {
  std::map<int, int> klassen;
  const int format = leser.U16(pos);
  // Class 0 is left out, so a missing glyph means class 0. In overlapping ranges a later non-zero
  // class replaces an earlier one, but a later 0 does not erase it.
  const auto setze = [&](int glyphe, int klasse) {
    if (klasse != 0)
      klassen[glyphe] = klasse;
  };
  if (format == 1) {
    const int start = leser.U16(pos + 2);
    const int anzahl = leser.U16(pos + 4);
    leser.Verbrauche(anzahl);
    for (int i = 0; i < anzahl; ++i)
      setze(start + i, leser.U16(pos + 6 + 2 * static_cast<std::int64_t>(i)));
  } else if (format == 2) {
    const int anzahl = leser.U16(pos + 2);
    for (int i = 0; i < anzahl; ++i) {
      const std::int64_t satz = pos + 4 + 6 * static_cast<std::int64_t>(i);
      const int anfang = leser.U16(satz);
      const int ende = leser.U16(satz + 2);
      const int klasse = leser.U16(satz + 4);
      leser.Verbrauche(1 + std::max(0, ende - anfang + 1));
      for (int g = anfang; g <= ende; ++g)
        setze(g, klasse);
    }
  }
  return klassen;
}

}  // namespace velmor::fonts
