/*
 * Converts the semantic tokens of a language server into colour sections with absolute offsets in
 * the text. Abschnitte does the decoding: it takes the line starts from Zeilenanfaenge, translates
 * the legend through Art and then walks the number groups, carrying line and character from token
 * to token. Index uses the same line starts to turn a single position into an offset. No state is
 * kept between calls.
 */
#include "studio/app/Farbtabelle.h"

#include <algorithm>
#include <string>

namespace velmor::studio::app {

using ui::CodeArt;

// For "a\r\nb\rc" the result is {0, 3, 5}. The list is never empty, and a text that ends in a
// break gets a last start equal to its length: "a\n" gives {0, 2}.
std::vector<std::int32_t> Farbtabelle::Zeilenanfaenge(std::u16string_view text) {
  std::vector<std::int32_t> anfaenge{0};
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = text[i];
    if (c == u'\n') {
      anfaenge.push_back(static_cast<std::int32_t>(i + 1));
    } else if (c == u'\r') {
      // Skips the LF of a CR LF pair. Counted twice, it would shift every later line by one.
      if (i + 1 < n && text[i + 1] == u'\n')
        ++i;
      anfaenge.push_back(static_cast<std::int32_t>(i + 1));
    }
  }
  return anfaenge;
}

std::int32_t Farbtabelle::Index(std::u16string_view text, std::span<const std::int32_t> zeilenanfaenge,
                                protocols::Position position) {
  const auto laenge = static_cast<std::int64_t>(text.size());
  if (position.Line < 0)
    return 0;
  const auto zeile = static_cast<std::size_t>(position.Line);
  if (zeile >= zeilenanfaenge.size())
    return static_cast<std::int32_t>(laenge);
  // The starts come from the caller and may not fit this text, so both ends are clamped before
  // text is indexed.
  const std::int64_t anfang = std::clamp<std::int64_t>(zeilenanfaenge[zeile], 0, laenge);
  std::int64_t ende = zeile + 1 < zeilenanfaenge.size()
                          ? std::clamp<std::int64_t>(zeilenanfaenge[zeile + 1], anfang, laenge)
                          : laenge;
  while (ende > anfang && (text[static_cast<std::size_t>(ende - 1)] == u'\n' ||
                           text[static_cast<std::size_t>(ende - 1)] == u'\r'))
    --ende;
  return static_cast<std::int32_t>(anfang + std::clamp<std::int64_t>(position.Character, 0, ende - anfang));
}

// Read-only changes nothing but a variable, which becomes a constant; a read-only property keeps
// its own colour. An unknown name gives nothing, and Abschnitte leaves such a token out.
std::optional<CodeArt> Farbtabelle::Art(std::string_view tokentyp, bool nurLesend) {
  struct Eintrag {
    std::string_view name;
    CodeArt art;
  };
  static constexpr Eintrag kTabelle[] = {
      {"namespace", CodeArt::Namensraum},
      {"type", CodeArt::Typ},
      {"class", CodeArt::Typ},
      {"typeParameter", CodeArt::Typ},
      {"enum", CodeArt::Aufzaehlung},
      {"interface", CodeArt::Schnittstelle},
      {"struct", CodeArt::Struktur},
      {"parameter", CodeArt::Parameter},
      {"variable", CodeArt::Variable},
      {"property", CodeArt::Eigenschaft},
      {"enumMember", CodeArt::Konstante},
      {"function", CodeArt::Funktion},
      {"method", CodeArt::Funktion},
      {"macro", CodeArt::Makro},
      {"keyword", CodeArt::Schluesselwort},
      {"comment", CodeArt::Kommentar},
      {"string", CodeArt::Zeichenkette},
      {"number", CodeArt::Zahl},
      {"operator", CodeArt::Operator},
  };
  for (const auto& e : kTabelle)
    if (e.name == tokentyp)
      return e.art == CodeArt::Variable && nurLesend ? CodeArt::Konstante : e.art;
  return std::nullopt;
}

std::vector<ui::CodeFarbAbschnitt> Farbtabelle::Abschnitte(std::u16string_view text,
                                                           std::span<const std::int32_t> daten,
                                                           const protocols::SemanticTokensLegend& legende) {
  std::vector<ui::CodeFarbAbschnitt> abschnitte;
  const auto anfaenge = Zeilenanfaenge(text);
  const auto laenge = static_cast<std::int64_t>(text.size());

  // Das erste "readonly" der Legende; nur die Bits 0 bis 30 zählen (Bit 31 trüge das Vorzeichen).
  std::int32_t nurLesendBit = -1;
  for (std::size_t i = 0; i < legende.TokenModifiers.size(); ++i)
    if (legende.TokenModifiers[i] == "readonly") {
      if (i < 31)
        nurLesendBit = static_cast<std::int32_t>(i);
      break;
    }

  // Die Arten je Typindex einmal nachgeschlagen.
  std::vector<std::optional<CodeArt>> arten, artenNurLesend;
  arten.reserve(legende.TokenTypes.size());
  // Unknown names get an empty entry too, so that a position in these lists stays equal to the
  // type index the server sends.
  for (const auto& name : legende.TokenTypes) {
    arten.push_back(Art(name, false));
    artenNurLesend.push_back(Art(name, true));
  }

  std::int64_t zeile = 0;
  std::int64_t vorigesZeichen = 0;
  for (std::size_t g = 0; g + 5 <= daten.size(); g += 5) {
    const std::int64_t zeilenabstand = daten[g];
    // The character is relative only within a line. Distances 2 and then 5 on one line give the
    // characters 2 and 7; after a line distance of 1, a 4 means character 4.
    const std::int64_t zeichen = zeilenabstand == 0 ? vorigesZeichen + daten[g + 1] : daten[g + 1];
    zeile += zeilenabstand;
    if (zeile >= static_cast<std::int64_t>(anfaenge.size()))
      break;
    // Has to happen before the checks that skip a token, because the next token counts from this
    // one even when it gets no colour.
    vorigesZeichen = zeichen;
    const std::int32_t typ = daten[g + 3];
    // Eine Zeile vor der ersten (nur bei negativen Abständen) hat keinen Platz im Text.
    if (zeile < 0 || typ < 0 || static_cast<std::size_t>(typ) >= arten.size())
      continue;
    // With "readonly" at bit 2, the modifiers 5 (binary 101) shifted by 2 leave 1, so the token is
    // read-only.
    const bool nurLesend =
        nurLesendBit >= 0 && ((static_cast<std::uint32_t>(daten[g + 4]) >> nurLesendBit) & 1u) != 0;
    const auto art =
        nurLesend ? artenNurLesend[static_cast<std::size_t>(typ)] : arten[static_cast<std::size_t>(typ)];
    if (!art)
      continue;
    // Start and length are clamped to the text, not to the line. In a text of 10 units, line start
    // 6, character 3 and length 5 give the section 9 with length 1.
    const std::int64_t anfang =
        std::clamp<std::int64_t>(anfaenge[static_cast<std::size_t>(zeile)] + zeichen, 0, laenge);
    const std::int64_t laengeToken = std::clamp<std::int64_t>(daten[g + 2], 0, laenge - anfang);
    abschnitte.push_back({static_cast<std::int32_t>(anfang), static_cast<std::int32_t>(laengeToken), *art});
  }
  return abschnitte;
}

}  // namespace velmor::studio::app
