/*
 * Builds the element tree and answers the questions of CSS matching on it: attributes, classes,
 * parent and neighbours. AddChild sets the links that the sibling lookups rely on.
 */
#include "documents/SvgElement.h"

#include "base/Fehler.h"
#include "documents/CssText.h"

namespace velmor::documents {

SvgElement& SvgElement::AddChild(std::unique_ptr<SvgElement> child) {
  if (!child)
    throw base::ArgumentFehler("Das Kind fehlt.", "child");
  // The index must be taken before the push, while the size still equals the new position. The
  // parent owns the child; the way back is a plain pointer.
  child->eltern_ = this;
  child->stelle_ = kinder_.size();
  kinder_.push_back(std::move(child));
  return *kinder_.back();
}

bool SvgElement::SetzeAttribut(std::string name, std::string wert) {
  for (const auto& [n, w] : attribute_)
    if (n == name)
      return false;
  // Reached only for the first "class", since a duplicate has already returned above.
  if (name == "class") {
    klassen_.clear();
    csstext::FuerJedesWort(wert, [&](std::string_view w) {
      klassen_.emplace_back(w);
      return false;
    });
  }
  attribute_.emplace_back(std::move(name), std::move(wert));
  return true;
}

std::optional<std::string_view> SvgElement::Attribute(std::string_view name) const {
  for (const auto& [n, w] : attribute_)
    if (n == name)
      return std::string_view(w);
  return std::nullopt;
}

const ICssElement* SvgElement::CssPreviousSibling() const {
  // Text pieces are children too, so a neighbour can be a "#text" element.
  return eltern_ && stelle_ > 0 ? eltern_->kinder_[stelle_ - 1].get() : nullptr;
}

const ICssElement* SvgElement::CssNextSibling() const {
  return eltern_ && stelle_ + 1 < eltern_->kinder_.size() ? eltern_->kinder_[stelle_ + 1].get() : nullptr;
}

}  // namespace velmor::documents
