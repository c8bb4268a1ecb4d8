/*
 * Gives text objects their type entry and equality by content, with TextVon doing the checked cast
 * that Equals relies on.
 */
#include "ui/core/Zeichenkette.h"

namespace velmor::ui {

const Typ& Zeichenkette::KlassenTyp() {
  static const Typ typ("Zeichenkette", &VelmorObject::KlassenTyp());
  return typ;
}

const std::string* Zeichenkette::TextVon(const VelmorObject* objekt) noexcept {
  if (!objekt || &objekt->TypVon() != &KlassenTyp())
    return nullptr;
  return &static_cast<const Zeichenkette*>(objekt)->text_;
}

bool Zeichenkette::Equals(const VelmorObject& anderes) const noexcept {
  // An object of another type yields null and so compares unequal.
  const std::string* text = TextVon(&anderes);
  return text && *text == text_;
}

}  // namespace velmor::ui
