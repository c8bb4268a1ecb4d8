/*
 * Matches selectors against elements from right to left. CssSelector::Matches tests the last
 * compound on the element itself; if that fits, the nested Abgleich follows the combinators
 * leftward through parents and earlier siblings, with Links, Passt and Irgendwo calling one
 * another. A CssAbgleich, when present, stores partial answers and counts the work. Its keys are
 * addresses, so the selectors and elements must stay alive and in place as long as it is used.
 */
#include "documents/CssSelector.h"

#include <limits>
#include <optional>
#include <ostream>
#include <unordered_map>

#include "base/Fehler.h"
#include "documents/CssText.h"
#include "graphics/Zahltext.h"

namespace velmor::documents {

namespace {

// The comparison is exact and respects case. A word that is empty or contains whitespace is never
// found, because the text is split at whitespace.
bool EnthaeltWort(std::string_view text, std::string_view wort) {
  return csstext::FuerJedesWort(text, [&](std::string_view w) { return w == wort; });
}

}  // namespace

std::string Druckform(CssAttributeMatch wert) {
  // The enum value is the index, so the names must stay in the numeric order of CssAttributeMatch.
  static constexpr const char* kNamen[] = {"Exists",   "Equals",   "Prefix",   "Suffix",
                                           "Contains", "Includes", "DashMatch"};
  return kNamen[int(wert)];
}

std::string Druckform(const CssAttributeSelector& w) {
  return "CssAttributeSelector { Name = " + w.Name + ", Operator = " + Druckform(w.Operator) +
         ", Value = " + w.Value + " }";
}

std::string Druckform(const CssNthChild& w) {
  return "CssNthChild { A = " + std::to_string(w.A) + ", B = " + std::to_string(w.B) +
         ", FromEnd = " + graphics::Wahrheitstext(w.FromEnd) + " }";
}

std::ostream& operator<<(std::ostream& aus, const CssAttributeSelector& wert) {
  return aus << Druckform(wert);
}
std::ostream& operator<<(std::ostream& aus, const CssNthChild& wert) {
  return aus << Druckform(wert);
}

bool CssAttributeSelector::Matches(const ICssElement& element) const {
  const auto wert = element.Attribute(Name);
  if (!wert)
    return false;
  const std::string_view v = *wert;
  switch (Operator) {
    case CssAttributeMatch::Exists:
      return true;
    case CssAttributeMatch::Equals:
      return v == Value;
    case CssAttributeMatch::Prefix:
      // Every string starts with the empty string, so without the check an empty Value would fit
      // any element that has the attribute. The same holds for Suffix and Contains.
      return !Value.empty() && v.starts_with(Value);
    case CssAttributeMatch::Suffix:
      return !Value.empty() && v.ends_with(Value);
    case CssAttributeMatch::Contains:
      return !Value.empty() && v.find(Value) != std::string_view::npos;
    case CssAttributeMatch::Includes:
      return !Value.empty() && EnthaeltWort(v, Value);
    case CssAttributeMatch::DashMatch:
      // Value "en" fits "en" and "en-US" but not "english". The length comparison comes first so
      // that v[Value.size()] stays in range.
      return v == Value || (v.size() > Value.size() && v.starts_with(Value) && v[Value.size()] == '-');
  }
  return false;
}

// Solves p = A*n + B for a whole n >= 0. For 2n+1 and p = 5 the difference is 4, so n = 2 fits.
// For -n+3, p = 2 gives n = 1 and fits, while p = 4 gives n = -1 and does not.
bool CssNthChild::Matches(long long p) const noexcept {
  const long long differenz = p - B;
  // With A = 0 only position B fits; the separate case also avoids dividing by zero below.
  if (A == 0)
    return differenz == 0;
  return differenz % A == 0 && differenz / A >= 0;
}

bool CssCompoundSelector::Matches(const ICssElement* element) const {
  if (!element)
    throw base::ArgumentNullFehler("element");
  return Matches(*element);
}

bool CssCompoundSelector::Matches(const ICssElement& e) const {
  // The direct comparisons come first and the walk over the siblings last, so an element that
  // already fails on tag, id, class or attribute never pays for the walk.
  if (Tag && e.Name() != *Tag)
    return false;
  if (Id) {
    const auto id = e.Id();
    if (!id || *id != *Id)
      return false;
  }
  if (!Classes.empty()) {
    const auto klassen = e.Classes();
    for (const auto& k : Classes) {
      bool da = false;
      for (const auto& vorhanden : klassen)
        if (vorhanden == k) {
          da = true;
          break;
        }
      if (!da)
        return false;
    }
  }
  for (const auto& a : Attributes)
    if (!a.Matches(e))
      return false;
  if (NthChildren.empty())
    return true;
  // Positions start at 1 because the element counts itself. The second of five siblings gets
  // vonVorn = 2 and vonHinten = 4; the backward count is made only if some entry uses FromEnd.
  long long vonVorn = 1, vonHinten = 1;
  bool hintenNoetig = false;
  for (const auto* s = e.CssPreviousSibling(); s; s = s->CssPreviousSibling())
    ++vonVorn;
  for (const auto& n : NthChildren)
    hintenNoetig |= n.FromEnd;
  if (hintenNoetig)
    for (const auto* s = e.CssNextSibling(); s; s = s->CssNextSibling())
      ++vonHinten;
  for (const auto& n : NthChildren)
    if (!n.Matches(n.FromEnd ? vonHinten : vonVorn))
      return false;
  return true;
}

// The defaulted comparison goes through Ids, Classes and Types in declaration order, so one id
// outranks twenty classes. Reordering the fields would change the cascade.
int CssSpecificity::CompareTo(const CssSpecificity& andere) const noexcept {
  const auto v = *this <=> andere;
  return v < 0 ? -1 : v > 0 ? 1 : 0;
}

CssSelector::CssSelector(std::vector<CssCompoundSelector> compounds) : compounds_(std::move(compounds)) {
  int zurueck = 0;
  for (const auto& c : compounds_) {
    if (c.Id)
      ++specificity_.Ids;
    // Attribute tests and nth-child entries weigh as much as a class. "g.a > rect:nth-child(2)"
    // gives Ids 0, Classes 2, Types 2. A pseudo-element adds nothing.
    specificity_.Classes += int(c.Classes.size() + c.Attributes.size() + c.NthChildren.size());
    if (c.Tag)
      ++specificity_.Types;
    // The first compound has nothing to its left, yet its Combinator defaults to Descendant, so it
    // must be left out. "a b c" counts 2 and turns the memory on; "a b" counts 1 and does not.
    zurueck += &c != &compounds_.front() &&
               (c.Combinator == CssCombinator::Descendant || c.Combinator == CssCombinator::GeneralSibling);
  }
  merken_ = zurueck >= 2;
  // Only the last compound's pseudo-element describes the whole selector; one on an earlier
  // compound is not looked at.
  if (!compounds_.empty())
    pseudo_ = compounds_.back().PseudoElement;
}

CssAbgleich::CssAbgleich(std::int64_t grenze, std::string praefix)
    : grenze_(grenze), praefix_(std::move(praefix)) {}

// With a limit of 3, three calls pass and the fourth throws. The counter is never reset, so every
// later call on the same object throws too.
void CssAbgleich::Zaehle() {
  if (++arbeit_ <= grenze_)
    return;
  std::string meldung = praefix_.empty() ? "Das" : praefix_ + "das";
  meldung += " Stilblatt verlangt beim Zuordnen seiner Regeln mehr als " + std::to_string(grenze_) +
             " Prüfungen; es wird nicht angewandt.";
  throw base::FormatFehler(meldung);
}

std::size_t CssAbgleich::Streuung::operator()(const Schluessel& s) const noexcept {
  std::size_t h = std::hash<const void*>()(s.Selektor);
  h = h * 1000003u ^ std::hash<const void*>()(s.Element);
  // Art stays below 4, so Index * 4 + Art is distinct for each pair. Collisions cost only time,
  // since equality compares all four fields.
  return h * 31u + s.Index * 4u + s.Art;
}

// Geht von einer passenden Verbindung nach links, von rechts nach links. Für Nachfahren und
// Geschwister heisst "passt irgendwo oberhalb" V(k, e): der Elternteil passt auf Verbindung k samt
// allem links davon, oder V(k, Elternteil). Jeder Wert von Links und V wird je (Verbindung,
// Element) gemerkt, wenn ein Gedächtnis da ist; so wird jedes Paar einmal gerechnet.
class CssSelector::Abgleich {
 public:
  Abgleich(const CssSelector& s, CssAbgleich* gedaechtnis) : s_(s), g_(gedaechtnis) {}

  // Counts before testing, so an exhausted budget stops the work before the next compound is
  // examined.
  bool Passt(std::size_t k, const ICssElement& e) {
    if (g_)
      g_->Zaehle();
    return s_.compounds_[k].Matches(e) && Links(k, e);
  }

  // Die Verbindung i passt auf e; passen auch alle links davon?
  bool Links(std::size_t i, const ICssElement& e) {
    if (i == 0)
      return true;
    if (const auto m = Gemerkt(kLinks, i, e))
      return *m;
    const std::size_t links = i - 1;
    bool passt = false;
    // The combinator is stored on the right-hand compound: in "g > rect" it is compound 1 that
    // carries Child.
    switch (s_.compounds_[i].Combinator) {
      case CssCombinator::Child:
        passt = e.Parent() && Passt(links, *e.Parent());
        break;
      case CssCombinator::AdjacentSibling:
        passt = e.CssPreviousSibling() && Passt(links, *e.CssPreviousSibling());
        break;
      case CssCombinator::Descendant:
        // Any ancestor may be the right one: if the nearest fitting one fails further left, the
        // search continues above it.
        passt = Irgendwo(kVorfahr, links, e, &ICssElement::Parent);
        break;
      case CssCombinator::GeneralSibling:
        passt = Irgendwo(kGeschwister, links, e, &ICssElement::CssPreviousSibling);
        break;
      case CssCombinator::None:
        break;
    }
    Merke(kLinks, i, e, passt);
    return passt;
  }

 private:
  static constexpr std::uint32_t kLinks = 0, kVorfahr = 1, kGeschwister = 2;
  using Schritt = const ICssElement* (ICssElement::*)() const;

  std::optional<bool> Gemerkt(std::uint32_t art, std::size_t i, const ICssElement& e) const {
    if (!g_)
      return std::nullopt;
    const auto it = g_->gemerkt_.find({&s_, &e, static_cast<std::uint32_t>(i), art});
    if (it == g_->gemerkt_.end())
      return std::nullopt;
    return it->second;
  }
  void Merke(std::uint32_t art, std::size_t i, const ICssElement& e, bool wert) {
    if (!g_)
      return;
    // Counting before inserting also bounds the memory: there can never be more entries than the
    // limit allows.
    g_->Zaehle();
    g_->gemerkt_.emplace(CssAbgleich::Schluessel{&s_, &e, static_cast<std::uint32_t>(i), art}, wert);
  }

  // Passt Verbindung k auf einen Vorgänger von e entlang schritt (Eltern oder ältere Geschwister)?
  // Alle unterwegs besuchten Elemente haben dieselbe Antwort und merken sie.
  bool Irgendwo(std::uint32_t art, std::size_t k, const ICssElement& e, Schritt schritt) {
    if (const auto m = Gemerkt(art, k, e))
      return *m;
    // Jede Ebene hat ihren eigenen Weg: Passt ruft Links, das wieder hierher kommen kann.
    std::vector<const ICssElement*> weg;
    if (g_)
      weg.push_back(&e);
    bool passt = false;
    for (const ICssElement* a = (e.*schritt)(); a; a = (a->*schritt)()) {
      // The fitting element is not added to weg, because its own entry would ask about the
      // elements beyond it. If the third step fits, e and the two elements passed on the way are
      // stored as true.
      if (Passt(k, *a)) {
        passt = true;
        break;
      }
      // A stored answer for a already covers everything beyond it, so the walk can end here, with
      // true or false.
      if (const auto m = Gemerkt(art, k, *a)) {
        passt = *m;
        break;
      }
      if (g_)
        weg.push_back(a);
    }
    // If the chain ended without a hit, this stores false for each visited element, and later
    // searches from any of them end at once.
    for (const ICssElement* w : weg)
      Merke(art, k, *w, passt);
    return passt;
  }

  const CssSelector& s_;
  CssAbgleich* g_;
};

bool CssSelector::Matches(const ICssElement* element) const {
  if (!element)
    throw base::ArgumentNullFehler("element");
  return Matches(*element);
}

bool CssSelector::Matches(const ICssElement& element) const {
  if (compounds_.empty() || !compounds_.back().Matches(element))
    return false;
  if (compounds_.size() == 1)
    return true;
  // Ohne zwei zurückgehende Verbindungen wird kein Paar zweimal versucht: dann ohne Gedächtnis.
  if (!merken_) {
    Abgleich abgleich(*this, nullptr);
    return abgleich.Links(compounds_.size() - 1, element);
  }
  // This memory lives for one call only, and its limit is the largest possible number, so the
  // counting does not restrict the match.
  CssAbgleich gedaechtnis(std::numeric_limits<std::int64_t>::max());
  Abgleich abgleich(*this, &gedaechtnis);
  return abgleich.Links(compounds_.size() - 1, element);
}

bool CssSelector::Matches(const ICssElement& element, CssAbgleich* gedaechtnis) const {
  if (!gedaechtnis)
    return Matches(element);
  // The last compound is tested here directly and not through Passt, so it must be counted here;
  // otherwise elements that fail at once would cost no budget.
  gedaechtnis->Zaehle();
  if (compounds_.empty() || !compounds_.back().Matches(element))
    return false;
  Abgleich abgleich(*this, gedaechtnis);
  return abgleich.Links(compounds_.size() - 1, element);
}

}  // namespace velmor::documents
