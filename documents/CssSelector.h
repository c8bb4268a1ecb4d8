#pragma once

// Die Selektoren, die SVG-Stilblöcke brauchen: Typ, *, Namensraumstrich, #id, .klasse, die
// sieben Attributtests, first-/last-/only-child, nth-child und nth-last-child, ::before und
// ::after, verbunden durch Leerraum, >, + und ~. Ein Selektor wird von rechts nach links gegen
// ein ICssElement geprüft.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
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

// Gedächtnis und Arbeitsbudget für das Zuordnen vieler Selektoren zu den Elementen eines Baums
// (einer Zeichnung): was eine Verbindung eines Selektors an einem Element ergab, wird kein zweites
// Mal gerechnet, auch nicht für das nächste Element. So bleibt der Aufwand höchstens Selektoren ×
// Verbindungen × Elemente. Jede Prüfung einer Verbindung und jeder gemerkte Wert zählt; wer mehr
// als die Grenze verlangte, bekommt FormatFehler. Gilt für einen Baum, der sich währenddessen
// nicht ändert, und gehört einem Thread.
class CssAbgleich {
 public:
  static constexpr std::int64_t kMaxArbeit = 20'000'000;
  // praefix steht vor der Meldung (etwa "SVG: "); ohne ihn beginnt sie gross.
  explicit CssAbgleich(std::int64_t grenze = kMaxArbeit, std::string praefix = {});

  std::int64_t Arbeit() const noexcept { return arbeit_; }
  std::int64_t Grenze() const noexcept { return grenze_; }
  // Zählt einen Schritt; über der Grenze FormatFehler.
  void Zaehle();

 private:
  friend class CssSelector;
  struct Schluessel {
    const void* Selektor;
    const ICssElement* Element;
    std::uint32_t Index;
    std::uint32_t Art;
    bool operator==(const Schluessel&) const = default;
  };
  struct Streuung {
    std::size_t operator()(const Schluessel& s) const noexcept;
  };
  std::unordered_map<Schluessel, bool, Streuung> gemerkt_;
  std::int64_t arbeit_ = 0;
  std::int64_t grenze_;
  std::string praefix_;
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
  // Mit dem Gedächtnis und Budget eines Abgleichs über den ganzen Baum; ohne abgleich wie oben.
  bool Matches(const ICssElement& element, CssAbgleich* abgleich) const;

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
