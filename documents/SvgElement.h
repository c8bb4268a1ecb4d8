#pragma once

// Der geladene SVG-Baum: je Element Name (lokal, ohne Präfix), Attribute in Dokumentreihenfolge,
// die Zeichendaten direkt darin und die Kinder. Textstücke stehen zweimal: im Text des Elternteils
// und als Kind "#text". Nach dem Laden ändert sich der Baum nicht mehr.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "documents/ICssElement.h"

namespace velmor::documents {

class SvgElement : public ICssElement {
 public:
  explicit SvgElement(std::string name) : name_(std::move(name)) {}

  // Wirft ArgumentFehler "child" ohne Kind. Gibt das eingehängte Kind.
  SvgElement& AddChild(std::unique_ptr<SvgElement> child);
  // Falsch, wenn der Schlüssel schon belegt ist: das erste Attribut bleibt.
  bool SetzeAttribut(std::string name, std::string wert);
  void HaengeTextAn(std::string_view text) { text_.append(text); }

  bool IstText() const noexcept { return name_ == "#text"; }
  const std::string& Text() const noexcept { return text_; }
  const std::vector<std::pair<std::string, std::string>>& Attributes() const noexcept { return attribute_; }
  const std::vector<std::unique_ptr<SvgElement>>& Children() const noexcept { return kinder_; }
  const SvgElement* ParentElement() const noexcept { return eltern_; }

  std::string_view Name() const override { return name_; }
  std::optional<std::string_view> Id() const override { return Attribute("id"); }
  std::span<const std::string> Classes() const override { return klassen_; }
  std::optional<std::string_view> Attribute(std::string_view name) const override;
  const ICssElement* Parent() const override { return eltern_; }
  const ICssElement* CssPreviousSibling() const override;
  const ICssElement* CssNextSibling() const override;

 private:
  std::string name_;
  std::vector<std::pair<std::string, std::string>> attribute_;
  std::vector<std::string> klassen_;  // beim Setzen von "class" einmal zerlegt
  std::string text_;
  std::vector<std::unique_ptr<SvgElement>> kinder_;
  SvgElement* eltern_ = nullptr;
  std::size_t stelle_ = 0;  // unter den Kindern des Elternteils
};

}  // namespace velmor::documents
