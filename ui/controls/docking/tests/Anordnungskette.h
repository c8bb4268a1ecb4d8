#pragma once

// Ein gespeichertes Andockdokument, dessen Wurzel eine Kette von Teilungen ist, die innerste eine
// Gruppe mit dem Inhalt „a“: für die Grenze der Knotentiefe.

#include <cstddef>
#include <string>

namespace velmor::ui::test {

inline std::string Kette(std::size_t tiefe) {
  std::string s = R"({"format": "Velmor.Andocken", "version": 1, "root": )";
  for (std::size_t i = 1; i < tiefe; ++i)
    s += R"({"type": "split", "children": [)";
  s += R"({"type": "group", "items": ["a"]})";
  for (std::size_t i = 1; i < tiefe; ++i)
    s += "]}";
  return s + "}";
}

}  // namespace velmor::ui::test
