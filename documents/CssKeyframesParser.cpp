/*
 * Turns the inside of a keyframes block into a flat list of offsets with their declarations.
 * ParseBody cuts the text into groups of a selector list and a braced body, TryParseOffset turns
 * each selector into a fraction from 0 to 1, and the caller's reader parses the body. Frames keep
 * source order and are neither sorted nor merged by offset.
 */
#include "documents/CssKeyframesParser.h"

#include <cmath>
#include <memory>

#include "base/Utf.h"
#include "documents/CssText.h"
#include "graphics/Zahltext.h"

namespace velmor::documents {

std::optional<double> CssKeyframesParser::TryParseOffset(std::string_view text) {
  const std::string klein = base::KleinAscii(text);
  if (klein == "from")
    return 0.0;
  if (klein == "to")
    return 1.0;
  if (!klein.ends_with('%'))
    return std::nullopt;
  double wert;
  // The range applies to the percentage before the division: "50%" gives 0.5, while "120%" and
  // "-1%" are rejected.
  if (!graphics::LiesGleitkomma(std::string_view(klein).substr(0, klein.size() - 1), wert) ||
      !std::isfinite(wert) || wert < 0 || wert > 100)
    return std::nullopt;
  return wert / 100;
}

std::vector<CssKeyframe> CssKeyframesParser::ParseBody(std::string_view text,
                                                       const DeclarationReader& leser) {
  std::vector<CssKeyframe> bilder;
  std::size_t pos = 0;
  while (pos < text.size() && bilder.size() < kMaxKeyframes) {
    const std::size_t auf = text.find('{', pos);
    if (auf == std::string_view::npos)
      break;
    const std::size_t zu = text.find('}', auf + 1);
    if (zu == std::string_view::npos)
      break;
    std::vector<double> stellen;
    bool gueltig = true;
    const std::string_view auswahl = text.substr(pos, auf - pos);
    for (std::size_t anfang = 0;;) {
      const std::size_t komma = auswahl.find(',', anfang);
      // An empty piece, as between the commas of "from,,to", is no offset and therefore rejects
      // the whole group.
      const auto stelle = TryParseOffset(csstext::Trimme(
          auswahl.substr(anfang, komma == std::string_view::npos ? std::string_view::npos : komma - anfang)));
      if (!stelle) {
        gueltig = false;
        break;
      }
      stellen.push_back(*stelle);
      if (komma == std::string_view::npos)
        break;
      anfang = komma + 1;
    }
    if (gueltig) {
      auto alle = leser(text.substr(auf + 1, zu - auf - 1));
      std::erase_if(alle, [](const CssDeclaration& d) { return d.IsImportant; });
      // The offsets of a group share one immutable list: "0%, 50%" yields two frames pointing to
      // the same declarations.
      auto geteilt = std::make_shared<const std::vector<CssDeclaration>>(std::move(alle));
      for (double s : stellen)
        bilder.push_back({s, geteilt});
    }
    pos = zu + 1;
  }
  return bilder;
}

}  // namespace velmor::documents
