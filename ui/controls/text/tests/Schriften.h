#pragma once

// Echte Schriften aus Debian-Paketen für die Tests der Textanzeige: DejaVu (fonts-dejavu-core und
// -extra), Noto Sans CJK (fonts-noto-cjk), Noto Sans Arabic (fonts-noto-core) und Inter als
// variable Schrift (fonts-inter-variable). Eigene Bibliotheken aus genau diesen Dateien machen die
// Tests unabhängig davon, was sonst auf dem Rechner liegt.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "text/Schriftbibliothek.h"

namespace velmor::ui::test {

inline constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kDejaVuSansFett = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* kDejaVuSansKursiv = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf";
inline constexpr const char* kDejaVuSansLeicht = "/usr/share/fonts/truetype/dejavu/DejaVuSans-ExtraLight.ttf";
inline constexpr const char* kDejaVuSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
inline constexpr const char* kDejaVuSansMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
inline constexpr const char* kNotoCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
inline constexpr const char* kNotoArabisch = "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf";
inline constexpr const char* kInter = "/usr/share/fonts/truetype/inter-vf/Inter.var.ttf";

inline std::shared_ptr<const std::vector<std::uint8_t>> LiesSchrift(const std::string& pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  if (!ein)
    return nullptr;
  return std::make_shared<const std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(ein),
                                                           std::istreambuf_iterator<char>());
}

// Eine Bibliothek aus den genannten Dateien (Rang 1, wie Systemschriften); fehlt eine, scheitert
// der Aufruf mit ihrem Pfad.
inline std::shared_ptr<text::Schriftbibliothek> Bibliothek(const std::vector<std::string>& pfade) {
  auto b = std::make_shared<text::Schriftbibliothek>(text::Schriftbibliothek::kStandardDateibytes,
                                                     text::Schriftbibliothek::kStandardDateien,
                                                     text::Schriftbibliothek::kStandardSchriften);
  for (const auto& pfad : pfade) {
    auto bytes = LiesSchrift(pfad);
    if (!bytes)
      throw std::runtime_error(pfad + " fehlt (Pakete in tools/pakete/textanzeige.txt)");
    b->Registriere(bytes, pfad, 1, false);
  }
  return b;
}

// DejaVu Sans in vier Schnitten, DejaVu Serif, Noto Sans CJK und Arabic, Inter.
inline std::shared_ptr<text::Schriftbibliothek> Testbibliothek() {
  static const auto b = Bibliothek({kDejaVuSans, kDejaVuSansFett, kDejaVuSansKursiv, kDejaVuSansLeicht,
                                    kDejaVuSerif, kDejaVuSansMono, kNotoCjk, kNotoArabisch, kInter});
  return b;
}

}  // namespace velmor::ui::test
