/*
 * Unpacks the .java entries of the JDK archive into one string, trims the surplus at a line break
 * and converts it to UTF-16. The work happens on the first call to JavaText; later calls return
 * the same string.
 */
#pragma once

// Echte Java-Quellen für die Benchmarks des Code-Editors: die ersten 100 000 Zeilen der
// Java-Dateien aus dem src.zip des JDK (Paket openjdk-17-source), in der Reihenfolge des Archivs.

#include <minizip/unzip.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Utf.h"

namespace velmor::bench {

inline constexpr const char* kJavaQuellen = "/usr/lib/jvm/openjdk-17/lib/src.zip";
inline constexpr int kJavaZeilen = 100000;

inline const std::u16string& JavaText() {
  // If the initialiser throws, the static stays uninitialised and the next call tries again.
  static const std::u16string text = [] {
    unzFile zip = unzOpen64(kJavaQuellen);
    if (!zip)
      throw std::runtime_error(std::string(kJavaQuellen) + " fehlt (Paket openjdk-17-source)");
    std::string alles;
    std::size_t zeilen = 0;
    std::vector<char> puffer(1 << 16);
    // The line count is checked only between entries, so the last file is read whole and can
    // overshoot the limit.
    for (int r = unzGoToFirstFile(zip); r == UNZ_OK && zeilen < kJavaZeilen; r = unzGoToNextFile(zip)) {
      char name[1024];
      unz_file_info64 info;
      if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
        continue;
      const std::string n = name;
      if (n.size() < 5 || n.compare(n.size() - 5, 5, ".java") != 0 || unzOpenCurrentFile(zip) != UNZ_OK)
        continue;
      for (int k; (k = unzReadCurrentFile(zip, puffer.data(), static_cast<unsigned>(puffer.size()))) > 0;) {
        alles.append(puffer.data(), static_cast<std::size_t>(k));
        for (int i = 0; i < k; ++i)
          zeilen += puffer[static_cast<std::size_t>(i)] == '\n';
      }
      unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    std::size_t ende = 0;
    for (int z = 0; z < kJavaZeilen - 1 && ende != std::string::npos; ++z)
      ende = alles.find('\n', ende + 1);
    if (ende != std::string::npos)
      alles.resize(ende);
    // Converted only once everything is joined: a multi-byte character may be split between two 64
    // KiB reads.
    return base::Utf8ZuUtf16(alles);
  }();
  return text;
}

}  // namespace velmor::bench
