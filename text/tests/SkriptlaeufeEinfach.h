/*
 * Cuts a codepoint sequence into consecutive runs of one script, letting neutral characters join
 * the run around them. Brackets are kept on a stack with the script in force at their opening, and
 * that stack outlives a run, so a closing bracket can end a run in another script.
 */
#pragma once

// Die einfache Form von ScriptItemizer::Itemize für Vergleichstests: jede Klammer über die
// Tabelle der Paare gesucht, ohne Vorfilter.

#include <span>
#include <vector>

#include "text/ScriptItemizer.h"
#include "text/UnicodeLaufTabellen.h"

namespace velmor::text::test {

inline std::vector<ScriptRun> SkriptlaeufeEinfach(std::span<const std::int32_t> codepoints) {
  const auto neutral = [](Script s) { return s == Script::Common || s == Script::Inherited; };
  // Pair k gives 2k for its opening and 2k + 1 for its closing bracket, so parity tells the side
  // and a closer looks for its own code minus one.
  const auto paarcode = [](std::int32_t cp) {
    int k = 0;
    for (const auto& paar : tabellen::kKlammerpaare) {
      if (static_cast<std::int32_t>(paar.oeffnend) == cp)
        return 2 * k;
      if (static_cast<std::int32_t>(paar.schliessend) == cp)
        return 2 * k + 1;
      ++k;
    }
    return -1;
  };
  struct Offen {
    int code;
    Script skript;
  };
  std::vector<Offen> stapel;
  std::vector<ScriptRun> laeufe;
  const int n = static_cast<int>(codepoints.size());
  for (int a = 0; a < n;) {
    Script aktuell = Script::Common;
    int i = a;
    for (; i < n; ++i) {
      Script d = ScriptTable::Of(codepoints[i]);
      if (const int code = paarcode(codepoints[i]); code >= 0) {
        if (code % 2 == 0) {
          stapel.push_back({code, aktuell});
        } else {
          for (int j = static_cast<int>(stapel.size()) - 1; j >= 0; --j)
            if (stapel[j].code == code - 1) {
              d = stapel[j].skript;
              stapel.resize(j);
              break;
            }
        }
      }
      if (!neutral(aktuell) && !neutral(d) && aktuell != d)
        break;
      if (aktuell == Script::Common && !neutral(d)) {
        aktuell = d;
        // In "(a" the bracket was stored as Common; it takes the script of a here, so that its
        // closer gets it too.
        for (auto& offen : stapel)
          if (neutral(offen.skript))
            offen.skript = d;
      }
    }
    laeufe.push_back({a, i - a, aktuell});
    a = i;
  }
  return laeufe;
}

}  // namespace velmor::text::test
