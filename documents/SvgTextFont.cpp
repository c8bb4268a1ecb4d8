/*
 * Reduces a font-family list to one of twelve standard fonts. Resolve walks the names, Classify
 * looks each up in a sorted table, and the first known one decides the family; Pick then adds bold
 * and italic. Unknown names are passed over, and if none is known the result is sans-serif.
 */
#include "documents/SvgTextFont.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/Utf.h"
#include "documents/CssText.h"

namespace velmor::documents {

namespace {

using enum SvgGenericFamily;

// Klein geschrieben und nach Namen geordnet, damit die Suche binär sein kann.
constexpr auto kFamilien = [] {
  // The size must equal the number of entries: too small does not compile, too large leaves empty
  // names in the table.
  std::array<std::pair<std::string_view, SvgGenericFamily>, 41> t{{
      {"serif", Serif},
      {"times", Serif},
      {"times new roman", Serif},
      {"georgia", Serif},
      {"cambria", Serif},
      {"garamond", Serif},
      {"palatino", Serif},
      {"palatino linotype", Serif},
      {"book antiqua", Serif},
      {"constantia", Serif},
      {"dejavu serif", Serif},
      {"liberation serif", Serif},
      {"nimbus roman", Serif},
      {"sans-serif", SansSerif},
      {"arial", SansSerif},
      {"arial narrow", SansSerif},
      {"helvetica", SansSerif},
      {"helvetica neue", SansSerif},
      {"lato", SansSerif},
      {"roboto", SansSerif},
      {"tahoma", SansSerif},
      {"calibri", SansSerif},
      {"verdana", SansSerif},
      {"segoe ui", SansSerif},
      {"noto sans", SansSerif},
      {"open sans", SansSerif},
      {"dejavu sans", SansSerif},
      {"nimbus sans", SansSerif},
      {"trebuchet ms", SansSerif},
      {"liberation sans", SansSerif},
      {"monospace", Monospace},
      {"menlo", Monospace},
      {"monaco", Monospace},
      {"courier", Monospace},
      {"courier new", Monospace},
      {"consolas", Monospace},
      {"lucida console", Monospace},
      {"nimbus mono ps", Monospace},
      {"source code pro", Monospace},
      {"liberation mono", Monospace},
      {"dejavu sans mono", Monospace},
  }};
  // Sorted during compilation, so new entries may go anywhere in the list.
  std::sort(t.begin(), t.end());
  return t;
}();

}  // namespace

// Quotes are stripped from each end separately and need not match; the second trim removes spaces
// that stood inside them.
std::string_view SvgTextFont::NameAus(std::string_view stueck) noexcept {
  stueck = csstext::Trimme(stueck);
  while (!stueck.empty() && (stueck.front() == '"' || stueck.front() == '\''))
    stueck.remove_prefix(1);
  while (!stueck.empty() && (stueck.back() == '"' || stueck.back() == '\''))
    stueck.remove_suffix(1);
  return csstext::Trimme(stueck);
}

// The names are views, not copies, so the text behind them must outlive the result.
std::vector<std::string_view> SvgTextFont::Split(std::optional<std::string_view> liste) {
  std::vector<std::string_view> namen;
  if (liste)
    FuerJedenNamen(*liste, [&](std::string_view n) {
      namen.push_back(n);
      return false;
    });
  return namen;
}

// Only full names match: "Arial Black" makes the search stop at "arial narrow", and the comparison
// then rejects it.
std::optional<SvgGenericFamily> SvgTextFont::Classify(std::string_view name) {
  const std::string klein = base::KleinAscii(name);
  const auto it = std::lower_bound(kFamilien.begin(), kFamilien.end(), std::string_view(klein),
                                   [](const auto& eintrag, std::string_view n) { return eintrag.first < n; });
  if (it == kFamilien.end() || it->first != klein)
    return std::nullopt;
  return it->second;
}

// Relies on the order of StandardFont: blocks of four per family, within them 1 for bold and 2 for
// italic. Monospace in bold italic is 8 + 1 + 2 = 11.
fonts::StandardFont SvgTextFont::Pick(SvgGenericFamily family, bool bold, bool italic) noexcept {
  const int basis = family == Serif ? 4 : family == Monospace ? 8 : 0;
  return fonts::StandardFont(basis + (bold ? 1 : 0) + (italic ? 2 : 0));
}

fonts::StandardFont SvgTextFont::Resolve(std::optional<std::string_view> liste, bool bold, bool italic) {
  SvgGenericFamily familie = SansSerif;
  if (liste)
    FuerJedenNamen(*liste, [&](std::string_view n) {
      const auto art = Classify(n);
      if (art)
        familie = *art;
      // True ends the walk, so "Foo, Georgia, Arial" stops at Georgia and gives a serif font.
      return art.has_value();
    });
  return Pick(familie, bold, italic);
}

}  // namespace velmor::documents
