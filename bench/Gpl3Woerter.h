#pragma once

// Die Wörter der GPL-3 aus Debians base-files: echter Fliesstext für Benchmarks, die Text zeichnen.
// Fehlt die Datei, steht ein einziges Wort da.

#include <fstream>
#include <string>
#include <vector>

namespace velmor::bench {

inline const std::vector<std::string>& Gpl3Woerter() {
  static const std::vector<std::string> woerter = [] {
    std::ifstream ein("/usr/share/common-licenses/GPL-3");
    std::vector<std::string> w;
    std::string wort;
    while (ein >> wort)
      w.push_back(wort);
    if (w.empty())
      w.push_back("Velmor");
    return w;
  }();
  return woerter;
}

}  // namespace velmor::bench
