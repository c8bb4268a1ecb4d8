#pragma once

// Gemeinsames der Schrift-Benchmarks: Schriftdateien der Pakete zur Laufzeit finden (einmal
// gelesen und behalten) und die eine FreeType-Bibliothek des Laufs.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmor::bench {

// Sucht name unter den Schriftordnern des Systems und den weiteren Ordnern; nullptr, wenn er fehlt.
inline const std::vector<std::uint8_t>* Schriftdatei(const std::string& name,
                                                     std::initializer_list<std::string> weitere = {}) {
  static std::map<std::string, std::optional<std::vector<std::uint8_t>>> geladen;
  auto [it, neu] = geladen.try_emplace(name);
  if (neu) {
    std::vector<std::string> wurzeln = {"/usr/local/share/fonts", "/usr/share/fonts"};
    wurzeln.insert(wurzeln.end(), weitere.begin(), weitere.end());
    std::error_code f;
    for (const std::string& wurzel : wurzeln) {
      if (!std::filesystem::is_directory(wurzel, f))
        continue;
      for (std::filesystem::recursive_directory_iterator d(wurzel, f), e; !f && d != e; d.increment(f))
        if (d->path().filename() == name) {
          std::ifstream ein(d->path(), std::ios::binary);
          it->second = std::vector<std::uint8_t>((std::istreambuf_iterator<char>(ein)),
                                                 std::istreambuf_iterator<char>());
          break;
        }
      if (it->second)
        break;
    }
  }
  return it->second ? &*it->second : nullptr;
}

inline FT_Library FreeType() {
  static FT_Library bibliothek = [] {
    FT_Library b = nullptr;
    FT_Init_FreeType(&b);
    return b;
  }();
  return bibliothek;
}

}  // namespace velmor::bench
