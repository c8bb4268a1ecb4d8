#pragma once

// Die Schriften der Debian-Pakete, mit denen die Tests der Bibliothek und des Textsatzes arbeiten,
// und eine Bibliothek nur aus ihnen, damit die Tests nicht von allem abhängen, was sonst
// installiert ist.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "text/Schriftbibliothek.h"

namespace velmor::text::test {

inline const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";
inline const std::string kNoto = "/usr/share/fonts/truetype/noto/";
inline const std::string kNotoCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
inline const std::string kDejaVuWoff2 = "/usr/share/fonts/woff2/dejavu/DejaVuSans-Bold.woff2";

// Die Schriften der Ersatzkette und DejaVu Sans.
inline std::vector<std::string> Kettenschriften() {
  return {kNoto + "NotoSans-Regular.ttf",
          kDejaVu + "DejaVuSans.ttf",
          kNotoCjk,
          kNoto + "NotoSansArabic-Regular.ttf",
          kNoto + "NotoSansHebrew-Regular.ttf",
          kNoto + "NotoSansDevanagari-Regular.ttf",
          kNoto + "NotoSansThai-Regular.ttf",
          kNoto + "NotoColorEmoji.ttf"};
}

inline bool AlleDa(const std::vector<std::string>& pfade) {
  for (const std::string& p : pfade)
    if (!std::filesystem::is_regular_file(p))
      return false;
  return true;
}

// Eine Bibliothek aus genau diesen Dateien (Rang 1); nichts, wenn eine fehlt.
inline std::shared_ptr<Schriftbibliothek> BibliothekAus(const std::vector<std::string>& pfade) {
  if (!AlleDa(pfade))
    return nullptr;
  auto b = std::make_shared<Schriftbibliothek>(Schriftbibliothek::kStandardDateibytes, 100, 1000);
  for (const std::string& p : pfade)
    b->Registriere(b->LeseDatei(p), p, 1, false);
  return b;
}

}  // namespace velmor::text::test
