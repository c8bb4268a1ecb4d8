#pragma once

// Zeilenhöhen einer Liste aus echtem Text: die Zeilen der GPL-3 aus Debians base-files, nach 36
// Zeichen umbrochen, je Umbruch eine Grundhöhe mehr. Fehlt die Datei, sind alle Zeilen gleich hoch.

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace velmor::bench {

inline std::vector<double> Lizenzhoehen(double grund) {
  std::vector<double> h;
  std::ifstream ein("/usr/share/common-licenses/GPL-3");
  for (std::string z; std::getline(ein, z);)
    h.push_back(grund * static_cast<double>(std::max<std::size_t>(1, (z.size() + 35) / 36)));
  if (h.empty())
    h.push_back(grund);
  return h;
}

}  // namespace velmor::bench
