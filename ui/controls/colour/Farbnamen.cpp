/*
 * Finds a short spoken name for an HSV colour. Name takes the word table of the language from
 * Fuer, settles black and the greys by value and saturation, and only then looks up the hue band
 * and adds a light or dark form. The tables are built once at first use and handed out by
 * reference. Druckform and the stream operator write such a table as text.
 */
#include "ui/controls/colour/Farbnamen.h"

#include <ostream>

#include "base/Unicode.h"

namespace velmor::ui {

namespace {

std::string Klein(std::string_view ton) {
  return base::KleinEinfach(ton);
}

// German makes one word of prefix and tone, so the tone loses its capital: "Grün" becomes
// "Hellgrün".
std::string HellDe(std::string_view ton) {
  return "Hell" + Klein(ton);
}
std::string DunkelDe(std::string_view ton) {
  return "Dunkel" + Klein(ton);
}
std::string HellEn(std::string_view ton) {
  return "Light " + Klein(ton);
}
std::string DunkelEn(std::string_view ton) {
  return "Dark " + Klein(ton);
}
// French and Italian put the adjective after the tone, which therefore keeps its capital: "Vert
// clair".
std::string HellFr(std::string_view ton) {
  return std::string(ton) + " clair";
}
std::string DunkelFr(std::string_view ton) {
  return std::string(ton) + " foncé";
}
std::string HellIt(std::string_view ton) {
  return std::string(ton) + " chiaro";
}
std::string DunkelIt(std::string_view ton) {
  return std::string(ton) + " scuro";
}

// Three orders matter here. Fuer picks the languages by position, the twelve tones line up with
// kGrenzen, and the greys run from black to white as Name expects.
const std::array<Farbnamen::Sprache, 4>& Sprachen() {
  static const std::array<Farbnamen::Sprache, 4> sprachen = {{
      {"de",
       {"Rot", "Orange", "Gelb", "Gelbgrün", "Grün", "Türkis", "Cyan", "Himmelblau", "Blau", "Violett",
        "Magenta", "Rosa"},
       {"Schwarz", "Dunkelgrau", "Grau", "Hellgrau", "Weiss"},
       HellDe,
       DunkelDe},
      {"en",
       {"Red", "Orange", "Yellow", "Yellow-green", "Green", "Turquoise", "Cyan", "Sky blue", "Blue", "Violet",
        "Magenta", "Pink"},
       {"Black", "Dark grey", "Grey", "Light grey", "White"},
       HellEn,
       DunkelEn},
      {"fr",
       {"Rouge", "Orange", "Jaune", "Vert-jaune", "Vert", "Turquoise", "Cyan", "Bleu ciel", "Bleu", "Violet",
        "Magenta", "Rose"},
       {"Noir", "Gris foncé", "Gris", "Gris clair", "Blanc"},
       HellFr,
       DunkelFr},
      {"it",
       {"Rosso", "Arancione", "Giallo", "Verde-giallo", "Verde", "Turchese", "Ciano", "Azzurro cielo", "Blu",
        "Viola", "Magenta", "Rosa"},
       {"Nero", "Grigio scuro", "Grigio", "Grigio chiaro", "Bianco"},
       HellIt,
       DunkelIt},
  }};
  return sprachen;
}

}  // namespace

const Farbnamen::Sprache& Farbnamen::Fuer(std::string_view sprache) noexcept {
  const auto& s = Sprachen();
  if (sprache == "en")
    return s[1];
  if (sprache == "fr")
    return s[2];
  if (sprache == "it")
    return s[3];
  return s[0];
}

std::string Farbnamen::Name(std::string_view sprache, const graphics::HsvColor& farbe) {
  const Sprache& s = Fuer(sprache);
  // Comes before the saturation test, so a fully saturated blue with V 0.1 is called black and not
  // dark blue.
  if (farbe.V < 0.12)
    return s.Grau[0];
  // Weak saturation counts as grey whatever the hue. The limits are tested from bright to dark: V
  // 0.8 fails 0.92, passes 0.7 and gives light grey.
  if (farbe.S < 0.15) {
    if (farbe.V > 0.92)
      return s.Grau[4];
    if (farbe.V > 0.7)
      return s.Grau[3];
    if (farbe.V > 0.4)
      return s.Grau[2];
    return s.Grau[1];
  }
  // The first limit above H wins: 120 passes 15, 40, 65 and 90 and stops at 150, index 4, green.
  // From 345 on no limit matches and the index stays 0, which closes the circle at red.
  std::size_t index = 0;
  for (std::size_t i = 0; i < kGrenzen.size(); ++i) {
    if (kGrenzen[i] > farbe.H) {
      index = i;
      break;
    }
  }
  const std::string& ton = s.Toene[index];
  if (farbe.V < 0.5)
    return s.Dunkel(ton);
  // Light needs low saturation and high value together: hue 120 with S 0.3 and V 0.9 is
  // "Hellgrün", while the same hue with S 0.9 keeps the plain tone.
  if (farbe.S < 0.45 && farbe.V > 0.8)
    return s.Hell(ton);
  return ton;
}

std::string Druckform(const Farbnamen::Sprache& wert) {
  std::string text = "Sprache { Kennung = " + wert.Kennung + ", Toene = [";
  for (std::size_t i = 0; i < wert.Toene.size(); ++i)
    text += (i ? ", " : "") + wert.Toene[i];
  text += "], Grau = [";
  for (std::size_t i = 0; i < wert.Grau.size(); ++i)
    text += (i ? ", " : "") + wert.Grau[i];
  // The two forms are function pointers, so they are shown by applying them to an ellipsis. Both
  // must be set, since they are called without a test.
  text += "], Hell = " + wert.Hell("…") + ", Dunkel = " + wert.Dunkel("…") + " }";
  return text;
}

std::ostream& operator<<(std::ostream& aus, const Farbnamen::Sprache& wert) {
  return aus << Druckform(wert);
}

}  // namespace velmor::ui
