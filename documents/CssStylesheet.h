#pragma once

// Ergebnis eines Stilblatts: Regeln in Quellreihenfolge, nicht lesbare Selektoren als Text,
// ungeklärte Medienabfragen, Schlüsselbilder und die Regeln der Startstile. Die Kaskade eines
// Elements gibt die passenden Deklarationen in der Reihenfolge, in der sie anzuwenden sind: erst
// alle normalen, dann alle wichtigen, jeweils nach Spezifität und dann nach Quellreihenfolge.

#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "documents/CssSelector.h"

namespace velmor::documents {

struct CssLimits {
  int MaxTextLength = 1000000;
  int MaxRules = 10000;
  int MaxDeclarations = 256;
  int MaxCompounds = 32;

  static const CssLimits Default;
};

struct CssDeclaration {
  std::string Property;  // klein geschrieben
  std::string Value;     // ohne "!important"
  bool IsImportant = false;

  bool operator==(const CssDeclaration&) const = default;
};

std::string Druckform(const CssDeclaration& wert);
std::ostream& operator<<(std::ostream& aus, const CssDeclaration& wert);

using CssDeclarationList = std::shared_ptr<const std::vector<CssDeclaration>>;

// Alle Selektoren einer Regel teilen ihre Deklarationsliste.
struct CssRule {
  std::shared_ptr<const CssSelector> Selector;
  CssDeclarationList Declarations;
  int Order = 0;

  bool operator==(const CssRule& b) const {
    return Selector == b.Selector && Order == b.Order &&
           (Declarations == b.Declarations ||
            (Declarations && b.Declarations && *Declarations == *b.Declarations));
  }
};

struct CssKeyframe {
  double Offset = 0;  // 0..1
  CssDeclarationList Declarations;

  bool operator==(const CssKeyframe& b) const {
    return Offset == b.Offset && *Declarations == *b.Declarations;
  }
};

struct CssKeyframesRule {
  std::string Name;
  std::vector<CssKeyframe> Keyframes;

  bool operator==(const CssKeyframesRule&) const = default;
};

struct CssCascade {
  std::vector<CssDeclaration> Normal;
  std::vector<CssDeclaration> Important;

  bool Empty() const noexcept { return Normal.empty() && Important.empty(); }
};

class CssStylesheet {
 public:
  CssStylesheet(std::vector<CssRule> rules, std::vector<std::string> unsupportedSelectors,
                std::vector<std::string> unresolvedMediaQueries = {},
                std::map<std::string, CssKeyframesRule> keyframes = {},
                std::vector<CssRule> startingStyleRules = {});

  const std::vector<CssRule>& Rules() const noexcept { return rules_; }
  const std::vector<std::string>& UnsupportedSelectors() const noexcept { return unsupported_; }
  const std::vector<std::string>& UnresolvedMediaQueries() const noexcept { return unresolved_; }
  const std::map<std::string, CssKeyframesRule>& Keyframes() const noexcept { return keyframes_; }
  const std::vector<CssRule>& StartingStyleRules() const noexcept { return starting_; }

  // Das eine geteilte leere Stilblatt.
  static const std::shared_ptr<const CssStylesheet>& Empty();

  // Wirft ArgumentNullFehler "element" ohne Element.
  // Mit abgleich teilen alle Elemente eines Baums Gedächtnis und Arbeitsbudget der Selektoren.
  CssCascade CascadeFor(const ICssElement* element, CssPseudoElement pseudo = CssPseudoElement::None,
                        CssAbgleich* abgleich = nullptr) const;

 private:
  std::vector<CssRule> rules_;
  std::vector<std::string> unsupported_;
  std::vector<std::string> unresolved_;
  std::map<std::string, CssKeyframesRule> keyframes_;
  std::vector<CssRule> starting_;
};

}  // namespace velmor::documents
