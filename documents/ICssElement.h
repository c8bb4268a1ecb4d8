#pragma once

// Die einzige Sicht der Selektoren auf einen Baum: Name, Id, Klassen, Attribute und die
// Nachbarn. Namen werden genau verglichen; ein Baum hält die Klassen einmal zerlegt bereit.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmor::documents {

class ICssElement {
 public:
  virtual ~ICssElement() = default;

  virtual std::string_view Name() const = 0;
  virtual std::optional<std::string_view> Id() const = 0;
  // Die Wörter des class-Attributs, ohne leere.
  virtual std::span<const std::string> Classes() const = 0;
  virtual std::optional<std::string_view> Attribute(std::string_view name) const = 0;
  virtual const ICssElement* Parent() const = 0;
  virtual const ICssElement* CssPreviousSibling() const = 0;
  virtual const ICssElement* CssNextSibling() const = 0;
};

}  // namespace velmor::documents
