#pragma once

// Kurze Farbnamen (Hellgrün, Dark blue, Gris clair) in der Sprache der Steuerelementtexte, für
// Bildschirmleser. Zwölf Farbtöne mit ihren oberen Grenzen, fünf Grautöne, helle und dunkle Formen.

#include <array>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "graphics/Color.h"

namespace velmor::ui {

class Farbnamen {
 public:
  Farbnamen() = delete;

  struct Sprache {
    std::string Kennung;  // "de", "en", "fr", "it"
    std::array<std::string, 12> Toene;
    std::array<std::string, 5> Grau;  // Schwarz, Dunkelgrau, Grau, Hellgrau, Weiss
    std::string (*Hell)(std::string_view ton) = nullptr;
    std::string (*Dunkel)(std::string_view ton) = nullptr;

    friend bool operator==(const Sprache&, const Sprache&) = default;
  };

  // Die oberen Grenzen der zwölf Farbtöne in Grad (ausschliesslich); ab 345 wieder Rot.
  static constexpr std::array<double, 12> kGrenzen = {15, 40, 65, 90, 150, 170, 195, 220, 255, 285, 320, 345};

  // "en", "fr" und "it" genau so geschrieben wählen ihre Sprache, alles andere Deutsch.
  static const Sprache& Fuer(std::string_view sprache) noexcept;
  static std::string Name(std::string_view sprache, const graphics::HsvColor& farbe);
};

std::string Druckform(const Farbnamen::Sprache& wert);
std::ostream& operator<<(std::ostream& aus, const Farbnamen::Sprache& wert);

}  // namespace velmor::ui
