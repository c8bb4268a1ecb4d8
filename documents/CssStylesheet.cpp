/*
 * Holds the finished result of a parsed stylesheet and computes the cascade for one element.
 * CascadeFor collects the rules that fit, sorts them from weakest to strongest and distributes
 * their declarations over the normal and important lists. It changes nothing in the stylesheet.
 */
#include "documents/CssStylesheet.h"

#include <algorithm>
#include <ostream>

#include "base/Fehler.h"
#include "graphics/Zahltext.h"

namespace velmor::documents {

const CssLimits CssLimits::Default{};

std::string Druckform(const CssDeclaration& w) {
  return "CssDeclaration { Property = " + w.Property + ", Value = " + w.Value +
         ", IsImportant = " + graphics::Wahrheitstext(w.IsImportant) + " }";
}

std::ostream& operator<<(std::ostream& aus, const CssDeclaration& wert) {
  return aus << Druckform(wert);
}

CssStylesheet::CssStylesheet(std::vector<CssRule> rules, std::vector<std::string> unsupportedSelectors,
                             std::vector<std::string> unresolvedMediaQueries,
                             std::map<std::string, CssKeyframesRule> keyframes,
                             std::vector<CssRule> startingStyleRules)
    : rules_(std::move(rules)),
      unsupported_(std::move(unsupportedSelectors)),
      unresolved_(std::move(unresolvedMediaQueries)),
      keyframes_(std::move(keyframes)),
      starting_(std::move(startingStyleRules)) {}

const std::shared_ptr<const CssStylesheet>& CssStylesheet::Empty() {
  static const auto leer =
      std::make_shared<const CssStylesheet>(std::vector<CssRule>{}, std::vector<std::string>{});
  return leer;
}

CssCascade CssStylesheet::CascadeFor(const ICssElement* element, CssPseudoElement pseudo,
                                     CssAbgleich* abgleich) const {
  if (!element)
    throw base::ArgumentNullFehler("element");
  CssCascade ergebnis;
  if (rules_.empty())
    return ergebnis;
  std::vector<const CssRule*> passend;
  // The pseudo-element must be equal, so rules for ::before appear only when Before is asked for,
  // and None yields only rules without one. The collected pointers refer into rules_.
  for (const auto& r : rules_)
    if (r.Selector->PseudoElement() == pseudo && r.Selector->Matches(*element, abgleich))
      passend.push_back(&r);
  if (passend.empty())
    return ergebnis;
  // Weak rules come first so that later declarations override them. A "#a" rule with Order 0 still
  // lands after a ".b" rule with Order 5, because Order decides only between equal specificities.
  std::stable_sort(passend.begin(), passend.end(), [](const CssRule* a, const CssRule* b) {
    const int v = a->Selector->Specificity().CompareTo(b->Selector->Specificity());
    return v != 0 ? v < 0 : a->Order < b->Order;
  });
  // Repeated properties are all kept, so the last entry in a list is the one that wins.
  // Declarations must not be null here.
  for (const CssRule* r : passend)
    for (const auto& d : *r->Declarations)
      (d.IsImportant ? ergebnis.Important : ergebnis.Normal).push_back(d);
  return ergebnis;
}

}  // namespace velmor::documents
