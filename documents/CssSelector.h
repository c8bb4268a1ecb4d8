#pragma once

// Die Selektoren, die SVG-Stilblöcke brauchen: Typ, *, Namensraumstrich, #id, .klasse, die
// sieben Attributtests, first-/last-/only-child, nth-child und nth-last-child, ::before und
// ::after, verbunden durch Leerraum, >, + und ~. Ein Selektor wird von rechts nach links gegen
// ein ICssElement geprüft.

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "documents/ICssElement.h"

namespace velmor::documents {

enum class CssAttributeMatch {
  Exists = 0,
  Equals = 1,
  Prefix = 2,
  Suffix = 3,
  Contains = 4,
  Includes = 5,
  DashMatch = 6
};
enum class CssCombinator { None = 0, Descendant = 1, Child = 2, AdjacentSibling = 3, GeneralSibling = 4 };
enum class CssPseudoElement { None = 0, Before = 1, After = 2 };

struct CssAttributeSelector {
  std::string Name;  // klein geschrieben
  CssAttributeMatch Operator = CssAttributeMatch::Exists;
  std::string Value;

  bool Matches(const ICssElement& element) const;
  bool operator==(const CssAttributeSelector&) const = default;
};

// An+B; FromEnd zählt die Stellen vom letzten Geschwister an.
struct CssNthChild {
  int A = 0, B = 0;
  bool FromEnd = false;

  // position zählt ab 1.
  bool Matches(long long position) const noexcept;
  bool operator==(const CssNthChild&) const = default;
};

std::string Druckform(CssAttributeMatch wert);
std::string Druckform(const CssAttributeSelector& wert);
std::string Druckform(const CssNthChild& wert);
std::ostream& operator<<(std::ostream& aus, const CssAttributeSelector& wert);
std::ostream& operator<<(std::ostream& aus, const CssNthChild& wert);

class CssCompoundSelector {
 public:
  std::optional<std::string> Tag;
  std::optional<std::string> Id;
  std::vector<std::string> Classes;
  std::vector<CssAttributeSelector> Attributes;
  std::vector<CssNthChild> NthChildren;
  CssCombinator Combinator = CssCombinator::Descendant;
  CssPseudoElement PseudoElement = CssPseudoElement::None;

  // Das Pseudoelement wird hier nicht geprüft.
  bool Matches(const ICssElement& element) const;
  bool Matches(const ICssElement* element) const;
};

struct CssSpecificity {
  int Ids = 0, Classes = 0, Types = 0;

  int CompareTo(const CssSpecificity& andere) const noexcept;
  auto operator<=>(const CssSpecificity&) const = default;
};

class CssSelector {
 public:
  // Ohne Verbindungen passt der Selektor auf nichts.
  explicit CssSelector(std::vector<CssCompoundSelector> compounds);

  const std::vector<CssCompoundSelector>& Compounds() const noexcept { return compounds_; }
  CssSpecificity Specificity() const noexcept { return specificity_; }
  CssPseudoElement PseudoElement() const noexcept { return pseudo_; }

  // Wirft ArgumentNullFehler "element" ohne Element.
  bool Matches(const ICssElement* element) const;
  bool Matches(const ICssElement& element) const;

 private:
  class Abgleich;

  std::vector<CssCompoundSelector> compounds_;
  CssSpecificity specificity_;
  CssPseudoElement pseudo_ = CssPseudoElement::None;
  // Erst mit zwei zurückgehenden Verbindungen (Nachfahre, Geschwister) kann dasselbe Paar aus
  // Verbindung und Element mehrmals versucht werden; nur dann merkt sich der Abgleich Fehlschläge.
  bool merken_ = false;
};

}  // namespace velmor::documents
