#include "documents/CssSelector.h"

#include <ostream>
#include <unordered_set>

#include "base/Fehler.h"
#include "documents/CssText.h"
#include "graphics/Zahltext.h"

namespace velmor::documents {

namespace {

bool EnthaeltWort(std::string_view text, std::string_view wort) {
  return csstext::FuerJedesWort(text, [&](std::string_view w) { return w == wort; });
}

}  // namespace

std::string Druckform(CssAttributeMatch wert) {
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
      return !Value.empty() && v.starts_with(Value);
    case CssAttributeMatch::Suffix:
      return !Value.empty() && v.ends_with(Value);
    case CssAttributeMatch::Contains:
      return !Value.empty() && v.find(Value) != std::string_view::npos;
    case CssAttributeMatch::Includes:
      return !Value.empty() && EnthaeltWort(v, Value);
    case CssAttributeMatch::DashMatch:
      return v == Value || (v.size() > Value.size() && v.starts_with(Value) && v[Value.size()] == '-');
  }
  return false;
}

bool CssNthChild::Matches(long long p) const noexcept {
  const long long differenz = p - B;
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

int CssSpecificity::CompareTo(const CssSpecificity& andere) const noexcept {
  const auto v = *this <=> andere;
  return v < 0 ? -1 : v > 0 ? 1 : 0;
}

CssSelector::CssSelector(std::vector<CssCompoundSelector> compounds) : compounds_(std::move(compounds)) {
  int zurueck = 0;
  for (const auto& c : compounds_) {
    if (c.Id)
      ++specificity_.Ids;
    specificity_.Classes += int(c.Classes.size() + c.Attributes.size() + c.NthChildren.size());
    if (c.Tag)
      ++specificity_.Types;
    zurueck += &c != &compounds_.front() &&
               (c.Combinator == CssCombinator::Descendant || c.Combinator == CssCombinator::GeneralSibling);
  }
  merken_ = zurueck >= 2;
  if (!compounds_.empty())
    pseudo_ = compounds_.back().PseudoElement;
}

// Geht von einer passenden Verbindung nach links. Fehlschläge werden je (Verbindung, Element)
// gemerkt, so dass Nachfahren- und Geschwisterschleifen kein Paar zweimal versuchen: der Aufwand
// bleibt höchstens Verbindungen × Elemente × Tiefe, statt mit der Zahl der Verbindungen
// exponentiell zu wachsen.
class CssSelector::Abgleich {
 public:
  Abgleich(const CssSelector& s) : s_(s) {}

  // Die Verbindung i passt auf e; passen auch alle links davon?
  bool Links(std::size_t i, const ICssElement& e) {
    if (i == 0)
      return true;
    if (s_.merken_ && fehlschlaege_.contains(Schluessel(i, e)))
      return false;
    const bool passt = LinksOhneGedaechtnis(i, e);
    if (!passt && s_.merken_)
      fehlschlaege_.insert(Schluessel(i, e));
    return passt;
  }

 private:
  struct Paar {
    std::size_t Index;
    const ICssElement* Element;
    bool operator==(const Paar&) const = default;
  };
  struct PaarHash {
    std::size_t operator()(const Paar& p) const noexcept {
      return std::hash<const void*>()(p.Element) * 31 + p.Index;
    }
  };
  static Paar Schluessel(std::size_t i, const ICssElement& e) { return {i, &e}; }

  bool Versuche(std::size_t i, const ICssElement* kandidat) {
    return kandidat && s_.compounds_[i].Matches(*kandidat) && Links(i, *kandidat);
  }

  bool LinksOhneGedaechtnis(std::size_t i, const ICssElement& e) {
    const std::size_t links = i - 1;
    switch (s_.compounds_[i].Combinator) {
      case CssCombinator::Child:
        return Versuche(links, e.Parent());
      case CssCombinator::AdjacentSibling:
        return Versuche(links, e.CssPreviousSibling());
      case CssCombinator::Descendant:
        for (const auto* a = e.Parent(); a; a = a->Parent())
          if (Versuche(links, a))
            return true;
        return false;
      case CssCombinator::GeneralSibling:
        for (const auto* g = e.CssPreviousSibling(); g; g = g->CssPreviousSibling())
          if (Versuche(links, g))
            return true;
        return false;
      case CssCombinator::None:
        return false;
    }
    return false;
  }

  const CssSelector& s_;
  std::unordered_set<Paar, PaarHash> fehlschlaege_;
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
  Abgleich abgleich(*this);
  return abgleich.Links(compounds_.size() - 1, element);
}

}  // namespace velmor::documents
