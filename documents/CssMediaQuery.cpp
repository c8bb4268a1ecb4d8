/*
 * Decides whether a media query list applies to a given medium and an optional width. Evaluate
 * splits the list at commas, EvaluateSingle splits one query at "and" and checks its media type,
 * and EvaluateFeature compares one parenthesised width condition. The three-valued result travels
 * back up, so a condition that cannot be decided stays distinct from one that is false. No state
 * is kept between calls.
 */
#include "documents/CssMediaQuery.h"

#include <cmath>
#include <string>

#include "base/Utf.h"
#include "documents/CssText.h"
#include "graphics/Zahltext.h"

namespace velmor::documents {

using csstext::IstLeer;
using csstext::Trimme;

namespace {

bool IstBekannterTyp(std::string_view typ) noexcept {
  for (std::string_view t : {"all", "print", "screen", "speech"})
    if (base::GleichOhneAsciiFall(typ, t))
      return true;
  return false;
}

std::vector<std::string_view> Woerter(std::string_view text) {
  std::vector<std::string_view> woerter;
  csstext::FuerJedesWort(text, [&](std::string_view w) {
    woerter.push_back(w);
    return false;
  });
  return woerter;
}

}  // namespace

// The comma means "or": the first match ends the search. Otherwise one undecided query outweighs
// those that fail, so "print, (hover: hover)" on a screen is Indeterminate. An empty list matches,
// but an empty piece within a longer list does not.
CssMediaResult CssMediaQuery::Evaluate(std::string_view query, std::string_view mediaType,
                                       std::optional<double> breite) {
  query = Trimme(query);
  if (query.empty())
    return CssMediaResult::Matches;
  bool unentschieden = false;
  std::size_t anfang = 0;
  for (;;) {
    const std::size_t komma = query.find(',', anfang);
    const auto stueck = query.substr(anfang, komma == std::string_view::npos ? query.npos : komma - anfang);
    const auto r = EvaluateSingle(Trimme(stueck), mediaType, breite);
    if (r == CssMediaResult::Matches)
      return r;
    unentschieden |= r == CssMediaResult::Indeterminate;
    if (komma == std::string_view::npos)
      break;
    anfang = komma + 1;
  }
  return unentschieden ? CssMediaResult::Indeterminate : CssMediaResult::NoMatch;
}

std::vector<std::string_view> CssMediaQuery::SplitOnAnd(std::string_view text) {
  std::vector<std::string_view> teile;
  std::size_t anfang = 0;
  // A window of five characters slides over the text. After a hit, i += 4 and the loop's ++i
  // together land just behind the trailing space, which therefore cannot open the next " and ".
  for (std::size_t i = 0; i + 5 <= text.size(); ++i)
    if (text[i] == ' ' && text[i + 4] == ' ' && csstext::BeginntMitOhneFall(text, i + 1, "and")) {
      teile.push_back(text.substr(anfang, i - anfang));
      anfang = i + 5;
      i += 4;
    }
  teile.push_back(text.substr(anfang));
  return teile;
}

CssMediaResult CssMediaQuery::EvaluateSingle(std::string_view query, std::string_view mediaType,
                                             std::optional<double> breite) {
  if (query.empty())
    return CssMediaResult::NoMatch;
  const auto teile = SplitOnAnd(query);
  const std::string_view erstes = Trimme(teile[0]);
  bool verneint = false, typPasst = true;
  std::size_t erstesMerkmal = 0;
  if (!erstes.starts_with('(')) {
    auto woerter = Woerter(erstes);
    std::size_t w = 0;
    if (!woerter.empty() && base::GleichOhneAsciiFall(woerter[0], "not"))
      verneint = true, w = 1;
    else if (!woerter.empty() && base::GleichOhneAsciiFall(woerter[0], "only"))
      w = 1;
    // After an optional "not" or "only", exactly one word must remain. "screen print" or a lone
    // "not" is therefore undecidable.
    if (woerter.size() - w != 1)
      return CssMediaResult::Indeterminate;
    const std::string_view typ = woerter[w];
    // An unknown type can never apply, whatever its features say, so its negation holds without
    // looking at them.
    if (!IstBekannterTyp(typ))
      return verneint ? CssMediaResult::Matches : CssMediaResult::NoMatch;
    typPasst = base::GleichOhneAsciiFall(typ, "all") || base::GleichOhneAsciiFall(typ, mediaType);
    erstesMerkmal = 1;
  }
  bool gescheitert = false;
  for (std::size_t i = erstesMerkmal; i < teile.size(); ++i) {
    const auto r = EvaluateFeature(Trimme(teile[i]), breite);
    // One undecidable feature settles the query at once, even if the type or an earlier feature
    // has already failed.
    if (r == CssMediaResult::Indeterminate)
      return r;
    gescheitert |= r == CssMediaResult::NoMatch;
  }
  const bool gilt = typPasst && !gescheitert;
  // The comparison flips the outcome under "not": for "not print" on a screen, gilt is false and
  // verneint is true, which gives Matches.
  return gilt != verneint ? CssMediaResult::Matches : CssMediaResult::NoMatch;
}

CssMediaResult CssMediaQuery::EvaluateFeature(std::string_view merkmal, std::optional<double> breite) {
  if (merkmal.size() < 2 || merkmal.front() != '(' || merkmal.back() != ')')
    return CssMediaResult::Indeterminate;
  const std::string_view innen = merkmal.substr(1, merkmal.size() - 2);
  const std::size_t doppelpunkt = innen.find(':');
  if (doppelpunkt == std::string_view::npos)
    return CssMediaResult::Indeterminate;
  const std::string name = base::KleinAscii(Trimme(innen.substr(0, doppelpunkt)));
  if (name != "min-width" && name != "max-width" && name != "width")
    return CssMediaResult::Indeterminate;
  if (!breite)
    return CssMediaResult::Indeterminate;
  const auto wert = TryParseWidthPx(innen.substr(doppelpunkt + 1));
  if (!wert)
    return CssMediaResult::Indeterminate;
  // An exact width tolerates less than half a pixel: 800.3 fits "width: 800px", 800.5 does not.
  const bool passt = name == "min-width"   ? *breite >= *wert
                     : name == "max-width" ? *breite <= *wert
                                           : std::fabs(*breite - *wert) < 0.5;
  return passt ? CssMediaResult::Matches : CssMediaResult::NoMatch;
}

std::optional<double> CssMediaQuery::TryParseWidthPx(std::string_view text) {
  text = Trimme(text);
  std::size_t n = 0;
  // An exponent letter ends the number, so "1e3px" splits into 1 and the unit "e3px" and is
  // rejected.
  while (n < text.size() &&
         ((text[n] >= '0' && text[n] <= '9') || text[n] == '+' || text[n] == '-' || text[n] == '.'))
    ++n;
  double wert;
  if (n == 0 || !graphics::LiesGleitkomma(text.substr(0, n), wert) || !std::isfinite(wert))
    return std::nullopt;
  const std::string einheit = base::KleinAscii(Trimme(text.substr(n)));
  if (einheit == "px")
    return wert;
  // 600pt becomes 800. Other units and a bare number, including 0, give no value, which
  // EvaluateFeature reports as Indeterminate.
  if (einheit == "pt")
    return wert / 0.75;
  return std::nullopt;
}

}  // namespace velmor::documents
