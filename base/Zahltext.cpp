/*
 * Rounds to fixed notation first and trims the text afterwards.
 */
#include "base/Zahltext.h"

#include <fmt/format.h>

namespace velmor::base {

std::string KurzeZahl(double wert, int nachkommastellen) {
  std::string text = fmt::format("{:.{}f}", wert, nachkommastellen < 0 ? 0 : nachkommastellen);
  // Without this check 100 with no decimals would shrink to "1".
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0')
      text.pop_back();
    if (text.back() == '.')
      text.pop_back();
  }
  if (text == "-0")
    text = "0";
  return text;
}

}  // namespace velmor::base
