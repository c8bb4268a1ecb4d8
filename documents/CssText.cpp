/*
 * Tests for a word at a given position, ignoring ASCII case.
 */
#include "documents/CssText.h"

#include "base/Utf.h"

namespace velmor::documents::csstext {

bool BeginntMitOhneFall(std::string_view text, std::size_t stelle, std::string_view wort) noexcept {
  // Checking stelle first keeps the unsigned subtraction from wrapping around.
  return stelle <= text.size() && text.size() - stelle >= wort.size() &&
         base::GleichOhneAsciiFall(text.substr(stelle, wort.size()), wort);
}

}  // namespace velmor::documents::csstext
